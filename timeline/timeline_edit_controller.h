#pragma once
// The handlers of finished timeline gestures (clip moves and trims, keyframe
// drags, clip opacity and fades), and the rules of the tracks' locks, their
// stacking order and the target track.  Each runs one plain edit of
// clip_edits.h through its host's project model, whose announcement redraws
// the timeline, the layer table, the canvas and the inspector, and whose
// commit records the one history step.  The main window builds one with its host adapter
// (mainwindow_editing.cpp) and wires the timeline's signals to it; the
// tests drive it on a fake host.
//
// A refused or empty edit leaves the project as it was and only redraws
// the timeline rows, which drop the gesture's preview.

#include "core/model.h"
#include "core/host_services.h"
#include "core/snapshot_value.h"
#include "project/project_model.h"
#include "project/project_state.h"
#include "timeline/timeline_requests.h"

#include <QString>
#include <QSet>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velmora::timeline {

// The history label of a clip switched on or off.
inline const QString CLIP_ENABLED_LABEL = QStringLiteral("クリップの有効／無効を変更");

class TimelineEditHost {
public:
    virtual ~TimelineEditHost() = default;
    // True when no edit may run now (a restore, an export, a shutdown); the
    // host has said so itself.
    virtual bool edit_blocked() = 0;
    // The project as its model holds it.
    virtual const ProjectState &state() const = 0;
    // Runs `edit` over the project through its model, all or nothing: the
    // views follow the model's announcement, and an edit that changed
    // anything is recorded once, by `record` when given.  `hint` names the
    // only clips the edit may change and the operation the views' patch
    // timings are named after.
    virtual EditResult apply(const QString &label, const ProjectEdit &edit, const EditHint &hint = {},
                             const EditRecorder &record = {}) = 0;
    // Whether the clip exists, and whether its track is locked.
    virtual bool has_layer(const QString &layer_id) const = 0;
    virtual bool layer_locked(const QString &layer_id) const = 0;
    // Whether the clip's source has an audio stream.
    virtual bool has_audio_stream(const QString &layer_id) const = 0;
    // The clip's canvas thumbnail no longer matches its source time.
    virtual void forget_thumbnail(const QString &layer_id) = 0;
    virtual void recalculate_duration() = 0;
    // The base of a structural step, taken before the edit.
    virtual SnapshotPtr structural_base() = 0;
    virtual void commit(const QString &label) = 0;
    virtual void commit_for_layers(const QString &label, const QStringList &layer_ids) = 0;
    virtual void commit_from_base(const QString &label, const SnapshotPtr &base) = 0;

    // ---- Tracks and the target track --------------------------------------
    virtual bool has_track(const QString &track_id) const = 0;
    // The track's name; empty for an unknown track.
    virtual QString track_name(const QString &track_id) const = 0;
    virtual bool track_locked(const QString &track_id) const = 0;
    // The target track and whether the user (or a document) chose it; the
    // host keeps both, as the documents and the clip creation read them.
    virtual std::optional<QString> target_track() const = 0;
    virtual void set_target_track(const std::optional<QString> &track_id) = 0;
    virtual bool target_explicit() const = 0;
    virtual void set_target_explicit(bool chosen) = 0;
    // The timeline and the layer page show the target.
    virtual void show_target_track(const std::optional<QString> &track_id) = 0;
    virtual void mark_project_dirty() = 0;
    // An active canvas crop is finished (a locked clip keeps no crop frame).
    virtual void finish_canvas_crop() = 0;
    // A status message already translated.
    virtual void show_message(const QString &text, int timeout_ms) = 0;
    // The players and canvas items follow the live project at the playhead
    // (stacking, timing, switches, opacity and fades).
    virtual void sync_players() = 0;
    // Switches the track's video ("video") or sound ("audio") as the track
    // header's buttons do: one step, with the header's own questions.
    virtual void toggle_track_channel(const QString &track_id, const QString &channel) = 0;
    // Moves the playhead (the preview follows).
    virtual void seek_to(std::int64_t position_ms) = 0;
    // Clips moved in time: the thumbnail scheduler looks at what is in view.
    virtual void thumbnail_view_changed() = 0;
    // Seconds on the monotonic clock, and the time an operation took since
    // such a start as a perceived-latency metric, logged past the threshold.
};

class TimelineEditController {
public:
    // The host outlives the controller.
    TimelineEditController(TimelineEditHost &host, HostServices &services) : host_(host), services_(services) {}
    TimelineEditController(const TimelineEditController &) = delete;
    TimelineEditController &operator=(const TimelineEditController &) = delete;

    // Moves and trims of one or more clips.  The changed clips become the
    // selection; a move onto a new track is one structural step, anything
    // else a step over the changed clips.
    void clips_timing_changed(const ClipTimingRequest &request);
    // One clip's move or trim: refused with the locked message on a locked
    // track, ignored without a sequence or for an unknown clip.
    void layer_timing_changed(const ClipTimingChange &change);
    // A keyframe dragged in time, and with it its opacity.
    void keyframe_value_changed(const QString &layer_id, std::int64_t old_ms, std::int64_t new_ms, double opacity);
    // A keyframe dragged in time only.
    void keyframe_timing_changed(const QString &layer_id, std::int64_t old_ms, std::int64_t new_ms);
    void clip_opacity_changed(const ClipOpacityRequest &request);
    void clip_fade_changed(const ClipFadeRequest &request);
    // The volume line of clips with sound dragged: their gains and keyframe
    // gains as one step, timed as "audio-volume-envelope" (one clip) or
    // "audio-volume-envelope-group"; clips without a probed audio stream or
    // on locked tracks are skipped silently.
    void clip_volume_changed(const ClipVolumeRequest &request);
    // A volume keyframe dragged in time and gain: one step, timed as
    // "audio-keyframe-drag", and the playhead goes to its new time; refused
    // on a locked track or onto another keyframe, which redraws the rows.
    void audio_keyframe_value_changed(const QString &layer_id, std::int64_t old_ms, std::int64_t new_ms, double volume);

    // The locked-track message in the status bar.
    void show_locked_message();
    // Waveform correlation is switched off: the request only says so.
    void audio_sync_requested();

    // ---- Tracks --------------------------------------------------------------
    // Locks or unlocks a track as one step (none when nothing changes); a
    // locked target track stops being the target.
    void set_track_locked(const QString &track_id, bool locked);
    // Swaps the track with its neighbour above (direction > 0) or below as
    // one step; refused with the locked message when either is locked.
    void swap_track_order(const QString &track_id, int direction);
    // Switches a clip on or off as one step, the one road of the layer
    // table's box and the clip's menu; refused with the locked message on a
    // locked track.
    void set_clip_enabled(const QString &layer_id, bool enabled);
    // A check box of the layer table: column 0 switches the clip, columns 3
    // and 4 switch its track's video and sound, column 5 locks its track; a
    // box already at the track's value snaps back.
    void table_check_changed(const QString &layer_id, const QString &track_id, int column, bool checked);

    // ---- Target track ---------------------------------------------------------
    // Makes the track the target (none clears it).  A locked track is
    // refused (announced when `announce`); a change marks the project dirty
    // when `mark_dirty` and is announced when `announce`.
    void set_target_track(const std::optional<QString> &track_id, bool announce = true, bool mark_dirty = true);
    // The target cleared when it is the track, else set to it.
    void toggle_target_track(const QString &track_id);
    // A missing or locked target is dropped (and counts as chosen); the views
    // show the target.
    void sync_target_track();
    // After a load: a valid target stays; a target the document chose
    // explicitly to be none stays none; otherwise the default target.
    void ensure_default_target_track();

private:
    // Both keyframe drags: the move, its messages, the refresh and one step.
    void move_keyframe(const QString &layer_id, std::int64_t old_ms, std::int64_t new_ms, std::optional<double> opacity,
                       const QString &label);

    TimelineEditHost &host_;
    HostServices &services_;
};

}  // namespace velmora::timeline
