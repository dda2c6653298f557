#pragma once
// Clip creation: media clips (image, video at the playhead or appended to
// the sequence, audio), colour mattes, shapes and text clips (one by one or
// from an SRT subtitle file, timeline/srt_import.h), the tracks for
// them, files dropped on the timeline or the layer table, the timeline's
// add requests, the text dialog for new and existing text clips, renaming
// clips and tracks, and empty tracks.
//
// Each creation builds one clip record with the plain functions of
// timeline/clip_creation.h and adds it to the project as one edit through
// the project model: the edit makes the clip's track when it needs one,
// stacks the clip with its track, selects it and lets the sequence's length
// follow; the host makes the clip's runtime for it, and the model's
// `changed` brings the timeline, the layer table and the canvas items up to
// it.  Each creation ends with one undo step.  Media without a cached probe
// result is handed to the import queue, which calls the command again with
// the result.
//
// The window builds one controller (a child of the window) and answers it
// through a ClipCreationHost (mainwindow/mainwindow_clip_creation.cpp); the
// controller opens no dialog itself (the host does, unless a test answers
// in its place) and never touches a runtime, a widget or the history.

#include "canvas/canvas_edits.h"
#include "core/host_services.h"
#include "canvas/clip_placement.h"
#include "core/model.h"
#include "core/snapshot_value.h"
#include "media/media_import.h"
#include "project/project_model.h"
#include "timeline/clip_creation.h"

#include <QColor>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace velmora::timeline {

// Message texts of clip creation (source texts, translated when shown).
inline const QString NO_SEQUENCE_TITLE = QStringLiteral("シーケンス未作成");
inline const QString NO_SEQUENCE_TEXT = QStringLiteral("先に動画を1本読み込んでシーケンスを作成してください。");
inline const QString LOCKED_DROP_TEXT = QStringLiteral("ドロップ先レイヤーはロック中のため、新規レイヤーへ追加します。");
inline constexpr int LOCKED_DROP_MESSAGE_MS = 4000;

// A clip an edit adds, with the probe result its runtime takes.
class ClipCreationHost {
public:
    virtual ~ClipCreationHost() = default;

    // ---- the project
    virtual bool has_probe_program() const = 0;  // media can be probed
    virtual bool has_clips() const = 0;
    virtual std::int64_t playhead_ms() const = 0;
    virtual CreationFrame frame() const = 0;
    virtual std::int64_t default_still_duration_ms() const = 0;
    virtual std::int64_t sequence_end_ms() const = 0;
    // The project as the model holds it.
    virtual const ProjectState &state() const = 0;
    // Changes the project through the model as one edit (ProjectModel::apply),
    // its step recorded by `record` (when empty, the step the model's commit
    // host makes of the change).  The runtimes of the clips it adds follow
    // the model's announcement.
    virtual EditResult apply(const QString &label, const ProjectEdit &edit, const EditHint &hint = {},
                             const EditRecorder &record = {}) = 0;
    // The probe result a new clip's source gave, kept where the making of
    // its runtime finds it (no second probe of the source).
    virtual void remember_probe(const LayerState &clip, const VideoInfo &info) = 0;

    // ---- tracks
    virtual bool track_exists(const QString &track_id) const = 0;
    virtual bool track_locked(const QString &track_id) const = 0;
    virtual std::optional<TrackState> track(const QString &track_id) const = 0;
    virtual void rename_track(const QString &track_id, const QString &name) = 0;
    // The new empty track becomes the target.
    virtual void target_track(const QString &track_id) = 0;
    // The layer page's target track, when adding to it is on.
    virtual std::optional<QString> layer_panel_target() = 0;
    virtual std::optional<QString> track_id_at_row(int row) const = 0;

    // ---- media
    virtual std::optional<VideoInfo> cached_probe(const QString &path, const QString &kind) = 0;
    // Hands paths to the import queue and starts it on the next turn.
    virtual void queue_import(const QStringList &paths, std::int64_t start_ms, const std::optional<QString> &target,
                              media::ImportMode mode) = 0;
    // The first media of a project without a sequence.
    virtual void start_initial_media(const QStringList &paths, std::int64_t start_ms,
                                     const std::optional<QString> &target, media::ImportMode mode) = 0;
    virtual void load_file(const QString &path) = 0;
    // The picture's size after its source identity was read anew; an
    // invalid size when it cannot be read.
    virtual QSize image_size(const QString &path) = 0;
    // A still sequence founded by this image (canvas, rate, members).
    virtual bool found_still_sequence(const QString &path, std::int64_t duration_ms) = 0;
    // The founding failed: the sequence is taken back.
    virtual void abandon_founding() = 0;
    // The founding succeeded: a fresh project around the new clip.
    virtual void finish_founding() = 0;

    // ---- after a new clip
    virtual void sync_players() = 0;
    virtual void seek(std::int64_t ms) = 0;
    // The window's share of a duration change (an independent sequence's
    // length, the position display); the model already holds the timing.
    virtual void recalculate_duration() = 0;
    virtual void show_inspector_section(const QString &key) = 0;
    virtual void commit(const QString &label) = 0;
    virtual SnapshotPtr snapshot() = 0;
    virtual void commit_from(const QString &label, const SnapshotPtr &before) = 0;

    // ---- existing clips
    virtual std::optional<LayerState> clip(const QString &layer_id) const = 0;
    // Identity of the clip's runtime (an answer after a dialog checks the
    // clip is still the same).
    virtual std::shared_ptr<const void> clip_handle(const QString &layer_id) const = 0;
    virtual bool layer_locked(const QString &layer_id) const = 0;
    virtual std::optional<QString> selected_id() const = 0;
    virtual void run_edit(const canvas::LayerEdit &edit) = 0;
    virtual void commit_clips(const QString &label, const QStringList &layer_ids) = 0;
    virtual void select_clip(const QString &layer_id) = 0;
    virtual void edit_color_matte(const QString &layer_id) = 0;

    // ---- messages and dialogs
    virtual void show_locked_message() = 0;
    // Texts already translated.
    virtual void inform(const QString &title, const QString &text) = 0;
    virtual void warn(const QString &title, const QString &text) = 0;
    virtual void fail(const QString &title, const QString &text) = 0;
    virtual QStringList ask_files(const QString &title, const QString &filter, bool many) = 0;
    virtual std::optional<QColor> ask_color(const QColor &initial, const QString &title) = 0;
    virtual std::optional<TextStyle> ask_text_style(const TextStyle &initial,
                                                                     const QString &title) = 0;
    virtual std::optional<QString> ask_text(const QString &title, const QString &label, const QString &current) = 0;
};

class ClipCreationController : public QObject {
public:
    ClipCreationController(ClipCreationHost &host, HostServices &services, QObject *parent = nullptr)
        : QObject(parent), host_(host), services_(services) {}

    // Test seams, empty in the program: answers in place of the modal
    // colour, open, text and rename dialogs (none: cancelled).
    std::function<std::optional<QColor>(const QColor &)> color_dialog_answer;
    std::function<QStringList(const QString &title, const QString &filter, bool many)> file_dialog_answer;
    std::function<std::optional<TextStyle>(const TextStyle &, const QString &)>
        text_dialog_answer;
    std::function<std::optional<QString>(const QString &title, const QString &label, const QString &current)>
        rename_answer;

    // ---- creation: each returns the new clip's id, or none (cancelled,
    // refused, failed or handed to the import queue).  An empty path asks
    // with a file dialog.
    std::optional<QString> add_video(const QString &path = QString(), std::optional<std::int64_t> start_ms = std::nullopt,
                                     const std::optional<QString> &target = std::nullopt,
                                     const std::optional<VideoInfo> &info_override = std::nullopt);
    std::optional<QString> add_audio(const QString &path = QString(), std::optional<std::int64_t> start_ms = std::nullopt,
                                     const std::optional<QString> &target = std::nullopt,
                                     const std::optional<VideoInfo> &info_override = std::nullopt);
    std::optional<QString> append_video(const QString &path = QString(),
                                        const std::optional<VideoInfo> &info_override = std::nullopt);
    std::optional<QString> add_image(const QString &path = QString(), std::optional<std::int64_t> start_ms = std::nullopt,
                                     const std::optional<QString> &target = std::nullopt, bool as_sequence = false,
                                     std::optional<QVariant> duration_ms = std::nullopt);
    std::optional<QString> add_color_matte(std::optional<std::int64_t> start_ms = std::nullopt,
                                           std::optional<std::int64_t> end_ms = std::nullopt,
                                           const QString &color = QString(),
                                           const std::optional<QString> &target = std::nullopt,
                                           bool open_color_dialog = true);
    std::optional<QString> add_shape(const QString &shape_type = QStringLiteral("rectangle"),
                                     std::optional<std::int64_t> start_ms = std::nullopt,
                                     std::optional<std::int64_t> end_ms = std::nullopt,
                                     const std::optional<QString> &target = std::nullopt);
    std::optional<QString> add_text(const TextLayerOptions &options);
    // The cues of an SRT file (asked for when `filename` is empty) as text
    // clips on the target track when it exists and is unlocked, else on one
    // new persistent subtitle track, shifted by `start_offset_ms` and cut
    // at the sequence end; one undo step for the whole import.
    void import_srt(const QString &filename, std::int64_t start_offset_ms,
                    const std::optional<QString> &target_track_id);
    void add_empty_track();

    // ---- drops and add requests
    // Dropped paths expanded and resolved; only regular files stay (the
    // others are named in the status bar, missing ones dropped silently).
    QStringList dropped_media_files(const QStringList &paths);
    // The given track, else the layer page's target; none (announced) when
    // that track is locked, so that the drop lands on a new track.
    std::optional<QString> unlocked_drop_target(const std::optional<QString> &given);
    void on_timeline_files_dropped(const QStringList &paths, std::int64_t ms, const std::optional<QString> &track_id);
    void on_layer_files_dropped(const QVariant &paths, const std::optional<QString> &target_track_id = std::nullopt);
    void on_layer_files_dropped_to_row(const QStringList &paths, int row);
    void add_paths_at(const QStringList &paths, std::int64_t start_ms, const std::optional<QString> &target);
    void on_text_add_requested(const std::optional<QString> &track_id);
    void on_color_matte_add_requested(const std::optional<QString> &track_id);
    void on_shape_add_requested(const std::optional<QString> &track_id, const QString &shape);

    // ---- existing clips
    void edit_text(const std::optional<QString> &layer_id);
    // Double click on a clip: the editor of its kind, after the click ended.
    void on_layer_edit_requested(const QString &layer_id);
    void rename_selected_layer();
    void rename_selected_track();

private:
    // The target of an add request; `refused` when it is locked (the locked
    // message has been shown).
    std::optional<QString> add_target(const std::optional<QString> &track_id, bool &refused);
    QString ask_file(const QString &title, const QString &filter);
    // The file a command adds: `given`, else the one the user chooses; made
    // absolute, and refused (with the message) when it names a folder, a pipe
    // or a device; a missing file passes and becomes an offline clip.
    std::optional<QString> file_to_add(const QString &given, const QString &title, const QString &filter);
    std::optional<TextStyle> ask_text_style(const TextStyle &initial,
                                                             const QString &title);
    std::optional<QString> ask_rename(const QString &title, const QString &label, const QString &current);
    // A path that exists but is no regular file is refused with a warning.
    bool refuse_irregular_path(const QString &path);
    // Adds the clip `build` makes in the project (its track chosen or made
    // there) as one edit: the clip takes its source reference, stacks with
    // its track and is selected, and the sequence's length follows.  The
    // step is recorded by `record`; `fail_text` is shown (under
    // `fail_title`) when the model refuses the edit.  `info`, the source's
    // probe result, is kept for the making of the clip's runtime.  The
    // clip's id, or none when nothing was added.
    std::optional<QString> place(const std::function<LayerState(ProjectState &)> &build,
                                 const std::optional<VideoInfo> &info, const QString &label, const EditRecorder &record,
                                 const QString &fail_title = QString(), const QString &fail_text = QString());
    // The recorder of a step of the whole project (host commit).
    EditRecorder whole_step();

    ClipCreationHost &host_;
    HostServices &services_;
};

}  // namespace velmora::timeline
