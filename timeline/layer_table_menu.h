#pragma once
// The layer table's context menu: on an empty row, the add submenu (video,
// image, audio); on a clip's row, rename, relink (offline media only),
// rename the track, target, enable, lock and delete.  Builds the menu with
// the program's texts and icons, runs it (through the given runner, which
// the window points at its test seam or the modal loop) and answers the
// command chosen.  The window carries the command out; nothing here edits.

#include <QPoint>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace velmora::timeline {

enum class LayerMenuCommand {
    None,
    AddVideo,
    AddImage,
    AddAudio,
    Rename,
    Relink,
    RenameTrack,
    ToggleTarget,
    ToggleEnabled,
    ToggleLock,
    Delete,
};

// What the menu shows of the row's clip; none for an empty row.
struct LayerMenuFacts {
    bool offline_media = false;  // an offline media clip: relinking is offered
    bool track_is_target = false;
    bool track_locked = false;
    bool clip_enabled = true;
};

// Runs the menu at the global position and answers its chosen action (null
// when closed without one).
using MenuRunner = std::function<QAction *(QMenu &menu, const QPoint &global_pos)>;

LayerMenuCommand run_layer_table_menu(QWidget *parent, const LayerMenuFacts *clip, const QPoint &global_pos,
                                      const MenuRunner &run);

}  // namespace velmora::timeline
