#pragma once
// The layer inspector's controller: it fills the effects page from the
// selected clip, runs the live effect controls (a preview pushes the sliders
// to the clip's canvas item only; the end of the gesture stores them through
// the edit road and makes one undo step), the one-step colour and shape
// controls, and the transform keyframe commands of the inspector and of the
// timeline panel.  It also keeps the inspector's running state: the engine
// features it gates on (with the test override), the colour question (with
// the test prompt) and the slider commits queued to the next turn.
//
// The window builds one controller, hands it the page and an InspectorHost,
// and forwards the few commands menus and other code call.  The controller
// never touches the window, a clip runtime or the history itself: it reads
// the selected clip's record from the host, runs the plain edits of
// inspector_apply.h and transform_keyframes.h over the project through the
// host's edit road, and asks the host to record the step.  Its page follows
// the project model's announcements (`follow_project`) and the engines'
// gates (`follow_engines`) itself: no one asks it to reload.  The
// field apply and playback rate commands need the window's timeline and
// playback state; the controller only reports their requests as signals.

#include "canvas/canvas_edits.h"
#include "core/host_services.h"
#include "engines/engine_controller.h"
#include "inspector/inspector_page.h"
#include "inspector/inspector_rules.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QPushButton;
class QSlider;
class QTableWidget;

namespace velmora {

class ProjectModel;
struct ChangeSet;
struct LayerState;
struct VideoInfo;
namespace canvas {
class LayerItem;
}
}  // namespace velmora

namespace velmora::inspector {

enum class ColourField;  // inspector_apply.h

class InspectorHost {
public:
    virtual ~InspectorHost() = default;

    // Engines, dialogs and messages.
    // The features the installed engines offer now.
    virtual EngineFeatures detected_engine_features() const = 0;
    // Asks the user for a colour (a modal dialog); none when cancelled.
    virtual std::optional<QColor> ask_colour(const QString &title, const QColor &initial) = 0;
    // The editing commands' locked-clip message (the timeline's text).
    virtual void show_locked_layer_message() = 0;
    // The notice for an effect the installed FFmpeg lacks.
    virtual void show_feature_notice(const QString &label) = 0;
    virtual bool project_has_saved_perspective() const = 0;

    // The selected clip.  The record is the one the project model shows: an
    // edit through run_edit or preview_clip updates it in place.  All are
    // null without a clip.
    virtual const LayerState *selected_clip() const = 0;
    virtual canvas::LayerItem *selected_item() const = 0;
    // The selected clip's probed source, when known (empty without a clip).
    virtual const std::optional<VideoInfo> &selected_media() const = 0;
    // The selected clip's source size in pixels (never below 1 x 1).
    virtual std::pair<std::int64_t, std::int64_t> selected_source_dimensions() const = 0;
    virtual bool track_locked(const QString &track_id) const = 0;

    // Time.
    virtual std::int64_t playhead_ms() const = 0;
    virtual std::int64_t quantize_sequence_ms(std::int64_t ms) const = 0;
    virtual std::pair<std::int64_t, std::int64_t> sequence_fps() const = 0;
    virtual QString format_project_time(std::int64_t ms) const = 0;
    virtual void seek_to(std::int64_t ms) = 0;

    // The edit road: runs the edit over the project model's clip records
    // (the inspector's controls are not reloaded from the model meanwhile);
    // the model takes the changed clips all or nothing and `step` is
    // recorded as it takes them.
    virtual canvas::LayerEditResult run_edit(const std::function<canvas::LayerEditResult(canvas::LayerRecords &)> &edit,
                                             canvas::LayerEditStep step = canvas::LayerEditStep::CallerRecords) = 0;
    // After an edit: the clip's canvas item takes its record again, the
    // players resync.
    virtual void apply_clip_to_item(const QString &layer_id) = 0;
    virtual void sync_players() = 0;
    // One undo step: from the whole project, or from the named clips alone.
    virtual void commit_history(const QString &label) = 0;
    virtual void commit_history_for_clips(const QString &label, const QStringList &layer_ids) = 0;
    virtual void mark_project_dirty() = 0;

    // Set while the controls are being filled: their signals then change
    // nothing.  The window's clip list honours the same flag.
    virtual bool updating_controls() const = 0;
    virtual void set_updating_controls(bool updating) = 0;

    // ---- Volume and value drags ---------------------------------------------
    // The defaults answer as a window without clips would.
    // Every selected clip's id in selection order; the primary one alone
    // when the selection set is empty.
    virtual QStringList selected_clip_ids() const = 0;
    // Those of the ids whose clips exist on unlocked tracks, in order.
    virtual QStringList unlocked_clip_ids(const QStringList &ids) const = 0;
    // Whether the clip's probed source lists at least one sound stream.
    virtual bool clip_has_audio_stream(const QString &layer_id) const = 0;
    // The clip's gain, fades and stream reach its preview player again, at
    // the playhead.
    virtual void reapply_clip_audio(const QString &layer_id) = 0;
    // A value drag's preview: runs `edit` over the clip's record in the
    // project model without an undo step (its canvas item, player and rows
    // follow the model; the controls keep what the user holds in them).
    // False, with nothing changed, when the clip is gone or the edit
    // returned false.
    virtual bool preview_clip(const QString &layer_id, const std::function<bool(LayerState &)> &edit) = 0;
    // The notice for a restricted engine feature ("perspective").
    virtual void show_restricted_notice(const QString &feature) = 0;
    virtual void schedule_paused_stills() = 0;

    // ---- One-step clip commands -----------------------------------------------
    // Any clip's live record by id; null when there is none.
    virtual const LayerState *clip(const QString &layer_id) const = 0;
    // Makes the clip the whole selection and its primary clip.
    virtual void select_clip(const QString &layer_id) = 0;
    // Shows the inspector section under that key ("shape", ...).
    virtual void show_inspector_section(const QString &key) = 0;
    // After a deinterlace change: proxies and paused stills are keyed by the
    // mode, so the clip's loaded player and proxy go, a new proxy is queued
    // and the players' pass loads the clip again.
    virtual void restart_clip_preview(const QString &layer_id) = 0;
    // Photo motion and fit: a Yes/No question (No the default), a warning
    // box, the canvas size and the sequence's reference picture size.
    virtual bool ask_yes_no(const QString &title, const QString &text) = 0;
    virtual void show_warning(const QString &title, const QString &text) = 0;
    virtual std::pair<double, double> canvas_size() const { return {1280.0, 720.0}; }
    virtual std::optional<std::pair<double, double>> sequence_picture_size() const = 0;
};

// The text shown when a locked clip refuses an inspector edit, and for how long.
inline const QString INSPECTOR_LOCKED_MESSAGE =
    QStringLiteral("ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。");
inline constexpr int INSPECTOR_LOCKED_MESSAGE_MS = 4500;

class InspectorController : public QObject {
    Q_OBJECT

public:
    // The hidden transition setting the export and the document read: the
    // choice's text and its duration in seconds, as the controls hold them.
    std::pair<QString, double> transition_setting() const;
    // Shows a stored transition setting without marking the project changed.
    void show_transition_setting(const QString &choice, double seconds);

    InspectorController(InspectorHost &host, HostServices &services, QObject *parent = nullptr);

    // Test seams, empty in the program: the features the inspector asks
    // about, and the colour question.
    std::optional<EngineFeatures> features_override;
    std::function<std::optional<QColor>(const QString &title, const QColor &initial)> colour_prompt;

    // The override when set, else what the host detects.
    EngineFeatures engine_features() const;
    // The prompt when set, else the host's dialog.
    std::optional<QColor> pick_colour(const QString &title, const QColor &initial);
    void show_locked_message();

    // Runs `commit` on the next turn of the event loop, when the slider has
    // taken its value, unless the slider is still held down (its release
    // commits then).
    void queue_slider_commit(QSlider *slider, std::function<void()> commit);
    // Whether the user is in the middle of changing a control of the page: a
    // slider held down, a value label being dragged, or a slider step whose
    // commit waits for the next turn.
    bool gesture_in_progress() const;
    // Runs `reload` (a refill of the page from the clip) now, or once no
    // gesture holds a control.  A refill in the middle of a drag would put
    // the clip's old value back under the pointer, and the release would
    // then commit it: the user's change would be lost.  A newer reload
    // replaces one still waiting.
    void reload_when_idle(std::function<void()> reload);

    // Fills the keyframe table with the clip's transform keyframes in time
    // order, one row each; every cell carries its keyframe's time (ms) as
    // user data.  Empty without a clip.
    static void fill_keyframe_table(QTableWidget &table, const LayerState *clip);

    // ---- The page -----------------------------------------------------------
    // The page the controller fills and listens to; the window builds it.
    void set_page(InspectorPage *page) { page_ = page; }
    InspectorPage *page() const { return page_; }
    // Connects the effect controls, the property fields and the one-step
    // controls of the page (once).
    void connect_page();
    // Connects the keyframe section's buttons and table (once).
    void connect_keyframe_controls();
    // Fills every control from the selected clip at the playhead, enabled by
    // kind, engine features and the track lock; with no clip, empties and
    // disables them.
    void load_controls();
    // The page follows the model: an announced change of the selected
    // clip's record fills the controls from it again, unless the inspector
    // is making that edit itself (`keeping_controls`), when they keep what
    // the user holds in them.  Once, after the owner's own follower of the
    // model (the selected clip is read through the host).
    void follow_project(const ProjectModel &model);
    void on_project_changed(const ChangeSet &changes);
    // The page follows the engines' gates: the controls they enable are
    // filled again, once no gesture holds one.
    void follow_engines(const engines::EngineController &engines);
    // Set for the length of an edit the inspector makes itself.
    bool &keeping_controls() { return keeping_controls_; }
    void refresh_keyframe_table();
    void refresh_audio_keyframe_table();

    // ---- Effects: preview (the canvas item only), commit (one step), reset.
    // A preview answers whether the controls may be stored.
    bool preview_color_adjustments();
    void commit_color_adjustments();
    void reset_color_adjustments();
    bool preview_chroma_key();
    void commit_chroma_key();
    void reset_chroma_key();
    void apply_chroma_key_preset(int index);
    void choose_chroma_key_color();
    // "green", "blue" or "custom" (which asks for the colour).
    void set_chroma_key_preset(const QString &preset);
    bool preview_background_blur();
    void commit_background_blur();
    bool preview_drop_shadow();
    void commit_drop_shadow();
    void reset_drop_shadow();

    // ---- One-step controls of text and shape clips ----------------------------
    void choose_font_color();
    void choose_text_background_color();
    void apply_font_size_preset();
    void commit_shape_controls();
    void choose_shape_fill_color();
    void choose_shape_stroke_color();

    // ---- Volume keyframes ------------------------------------------------------
    // The volume keyframe at the playhead (kept inside the selected clip)
    // takes the volume box's level: one near it is updated, else one is
    // added; one undo step.  A locked clip shows the locked-layer message; a
    // clip without a probed audio stream is left alone silently.
    void add_or_update_audio_keyframe();

    // ---- Transform keyframes --------------------------------------------------
    void add_or_update_keyframe();
    void delete_selected_keyframe();
    void seek_to_keyframe(int row);
    // (transform keyframes allowed, volume keyframes allowed) for the
    // selected clip; both false without a clip or on a locked track.
    std::pair<bool, bool> selected_keyframe_capabilities() const;
    // Index, in the selected clip's stored list, of the keyframe of that kind
    // ("audio": volume, else transform) that counts as the one at the
    // playhead's frame; none without a clip or such a keyframe.
    std::optional<qsizetype> keyframe_at_playhead(const QString &kind) const;
    // The timeline panel's keyframe buttons and their long-press actions.
    void add_timeline_keyframe_auto();
    void delete_timeline_keyframe_auto();
    void add_timeline_keyframe(const QString &kind);
    void delete_timeline_keyframe(const QString &kind);

    // ---- Audio volume ------------------------------------------------------------
    // The volume box edited: the selected clip's gain, or its volume
    // keyframe at the playhead; one undo step for that clip.  Locked clips
    // and clips without a sound stream are left alone silently.
    void apply_selected_audio_volume_control();
    // The box's level for every selected clip with sound on an unlocked
    // track, dropping their volume keyframes; one undo step.
    void apply_audio_volume_to_selected();
    // Deletes the volume keyframe of the table's current row.
    void delete_selected_audio_keyframe();
    // Double-click on a row: the playhead goes to that keyframe.
    void seek_to_audio_keyframe(int row);

    // ---- Value drags on the labels ------------------------------------------------
    // Previews are coalesced to one per SCRUB_PREVIEW_PERIOD_MS; the end of a
    // drag records one undo step for its clip.
    void begin_basic_transform_scrub(const QString &field);
    void queue_basic_transform_scrub_preview();
    void flush_basic_transform_scrub_preview();
    void finish_basic_transform_scrub();
    void begin_effect_value_scrub(const QString &group);
    void queue_effect_value_scrub_preview(const QString &group);
    void flush_effect_value_scrub_preview();
    void finish_effect_value_scrub(const QString &group);
    // The running drags (none while idle) and how many previews reached a
    // clip so far.
    const std::optional<QString> &basic_transform_scrub_layer_id() const { return basic_scrub_layer_id_; }
    const std::optional<QString> &effect_value_scrub_kind() const { return effect_scrub_kind_; }
    const std::optional<QString> &effect_value_scrub_layer_id() const { return effect_scrub_layer_id_; }
    qint64 scrub_preview_count() const { return scrub_preview_count_; }

    // ---- One-step clip commands -----------------------------------------------
    // The selected clip's crop back to none: one step for the clip.
    void reset_selected_crop();
    // The selected video clip's deinterlace mode (normalized): one step.
    void set_selected_deinterlace_mode(const QString &requested);
    // Selects the shape clip (the selected one without an id) and shows the
    // shape section.
    void edit_shape_layer(const std::optional<QString> &layer_id);
    // Asks for the colour matte clip's new colour (the selected one without
    // an id); a new colour recolours it, renames an automatic name and makes
    // one step.  A locked clip shows the locked-layer message.
    void edit_color_matte_layer(const std::optional<QString> &layer_id);

    // ---- Photo motion and fit (inspector_photo_motion.cpp) -----------------
    // Two transform keyframes (start and end of the selected image clip)
    // from a motion preset: the key given, else the combo's.  Asks before
    // replacing keyframes; refuses clips shorter than 100 ms.
    void apply_ken_burns_preset(const std::optional<QString> &preset_key = std::nullopt);
    // The picture at the playhead becomes the image clip's own box, opacity
    // and rotation; its transform keyframes go.
    void clear_ken_burns_motion();
    // The selected clip's full source fitted inside the canvas, centred; a
    // keyframed clip gets the box at the playhead's keyframe.
    void fit_selected_layer();
    void connect_photo_motion_controls();

Q_SIGNALS:
    // Commands that need the window's timeline and playback state.  The
    // field apply names the control whose signal started it.
    void fields_apply_requested(velmora::inspector::ApplyTrigger trigger);
    void crop_reset_requested();
    void deinterlace_requested(const QString &mode);
    void playback_rate_apply_requested();
    void playback_rate_reset_requested();
    void matte_colour_requested();

private:
    bool keeping_controls_ = false;
    // The selected clip when an effect preview may run on it (see
    // effect_preview_verdict); a refusal shows the lock message or the
    // engine notice under `feature_label`, and answers null.
    const LayerState *effect_preview_clip(const EffectPreviewGuard &guard, const QString &feature_label = {});
    // The selected clip when its track is unlocked; a locked one shows the
    // inspector's message and answers null.
    const LayerState *unlocked_clip_or_message();
    // The selected clip when its track is unlocked; a locked one shows the
    // editing commands' message and answers null.
    const LayerState *unlocked_clip_or_layer_message();
    void update_text_background_opacity_label(int value);
    void sync_transition_enabled();
    void update_chroma_color_button(const QString &colour);
    void set_chroma_controls_enabled(bool supported);
    static void set_shape_color_button(QPushButton *button, const QString &prefix, const QString &colour);
    void update_shape_control_state(const std::optional<QString> &shape_type = std::nullopt);
    void connect_apply_controls();
    void choose_text_colour(ColourField field, const QString &title, const QString &label);
    void choose_shape_colour(QPushButton *button, ColourField field, const QString &title,
                             const QString &prefix, const QString &label);
    // Shared tail of the keyframe commands whose edit the road recorded as
    // the clip's step: tables, canvas item, players, controls.
    void finish_keyframe_edit(const LayerState &clip, bool volume);

    InspectorHost &host_;
    HostServices &services_;
    QPointer<InspectorPage> page_;
    int pending_slider_commits_ = 0;
    std::function<void()> idle_reload_;
    QTimer *idle_reload_timer_ = nullptr;
    // ---- Volume and value drags ---------------------------------------------------
    void connect_volume_controls();
    void connect_scrub_labels();
    // The end of either drag: the clip list and timeline row, the tables and
    // the controls follow, then one undo step for the clip.
    void finish_scrub_on(const QString &layer_id, const QString &label);
    std::optional<QString> basic_scrub_layer_id_;
    std::optional<QString> basic_scrub_field_;
    std::optional<QRectF> basic_scrub_start_geometry_;
    bool basic_scrub_preview_pending_ = false;
    std::optional<QString> effect_scrub_kind_;
    std::optional<QString> effect_scrub_layer_id_;
    bool effect_scrub_preview_pending_ = false;
    bool effect_scrub_invalid_ = false;
    qint64 scrub_preview_count_ = 0;
};

// Pushes a clip's effect values to its canvas item.  Kinds outside an
// effect get it switched off, whatever the stored values say.  `shown` is
// the stored record or a slider preview that is not stored yet.
void push_color_adjustments(canvas::LayerItem &item, const LayerState &shown);
void push_chroma_key(canvas::LayerItem &item, const LayerState &shown);
void push_background_blur(canvas::LayerItem &item, const LayerState &shown);
void push_drop_shadow(canvas::LayerItem &item, const LayerState &shown);

}  // namespace velmora::inspector
