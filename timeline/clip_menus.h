#pragma once
// The clip and track context menus as lists of entries: what a menu offers
// for a clip or a track follows from a few facts about it, worked out here
// without a widget; `run_menu_entries` builds the Qt menu from the entries,
// runs it through the given runner (the modal loop, or a test's chooser) and
// answers the chosen entry.  The window's controller carries the command
// out.

#include "core/model.h"
#include "timeline/layer_table_menu.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <optional>
#include <utility>

class QWidget;

namespace velmora::timeline {

enum class MenuCommand {
    None,
    // Clip menu.
    Copy,
    Paste,
    Delete,
    Relink,
    CopyEffects,   // argument: "all" or a category
    PasteEffects,  // argument: "all" or a category
    EditText,
    EditColorMatte,
    EditShape,
    ChromaEnabled,  // checkable
    ChromaPreset,   // argument: "green", "blue", "custom"
    ChromaDetails,
    ChromaReset,
    Deinterlace,  // argument: the mode
    RotateLeft,
    RotateRight,
    FlipHorizontal,  // checkable
    FlipVertical,    // checkable
    ResetRotationFlip,
    ResetAnchor,
    PerspectiveEnabled,  // checkable
    PerspectivePreset,   // argument: the preset name
    PhotoMotion,         // argument: the preset id
    ClearPhotoMotion,
    Crop,
    Fit,
    ResetCrop,
    UnlockTrack,
    ConfirmCrop,
    CancelCrop,
    FitAfterCrop,
    // Track menu.
    AddTrack,
    ToggleTarget,
    ToggleLock,
    RestoreTrackAudio,
    DeleteTrack,
};

struct MenuEntry {
    QString text;  // source text (translated when the menu is built); empty: a separator
    MenuCommand command = MenuCommand::None;
    QString argument;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    bool raw_text = false;      // the text is already final (filled with user data)
    QList<MenuEntry> children;  // a submenu when not empty
    bool is_separator() const { return text.isEmpty() && children.isEmpty(); }
    bool is_submenu() const { return !children.isEmpty(); }
};

// What the clip menu shows of its clip.
struct ClipMenuFacts {
    ClipKind kind = ClipKind::Unknown;
    bool locked = false;          // the clip's track is locked
    bool in_crop_mode = false;    // the canvas crops this clip
    bool clipboard_has_clips = false;
    bool offline = false;
    QList<std::pair<QString, QString>> effect_categories;  // (category, label) the clip offers
    QList<std::pair<QString, QString>> paste_categories;   // offered categories the copied effects carry
    bool effects_payload = false;                          // copied effects exist with a category map
    bool chroma_key_enabled = false;
    QString deinterlace_mode;
    bool flip_horizontal = false;
    bool flip_vertical = false;
    bool perspective_available = false;  // the engine offers the four-point feature
    bool perspective_saved = false;      // the clip carries saved four-point values
    bool perspective_enabled = false;
    bool has_keyframes = false;
    bool has_crop = false;  // a crop margin other than 0
};
QList<MenuEntry> clip_menu_entries(const ClipMenuFacts &facts);

// What the track menu shows; none below the last track.
struct TrackMenuFacts {
    bool is_target = false;
    bool locked = false;
    int muted_audio_members = 0;  // clips known to carry sound with their own sound off
    int member_count = 0;
};
QList<MenuEntry> track_menu_entries(const std::optional<TrackMenuFacts> &track);

// The chosen entry; `checked` is a checkable entry's state after the click.
struct MenuChoice {
    MenuCommand command = MenuCommand::None;
    QString argument;
    bool checked = false;
};
MenuChoice run_menu_entries(QWidget *parent, const QList<MenuEntry> &entries, const QPoint &global_pos,
                            const MenuRunner &run);

// Kind groups of the clip menu.
bool is_visual_media_kind(ClipKind kind);
bool is_transformable_kind(ClipKind kind);

}  // namespace velmora::timeline
