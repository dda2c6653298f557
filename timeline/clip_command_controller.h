#pragma once
// The window's clip and track commands: splitting (razor, playhead, all
// tracks), deleting the selection or a track, the clip and track context
// menus, the track switches, the track drag and the stored track height.
// Each command runs one plain edit of clip_commands.h over the project
// through its model, all or nothing (the model's announcement redraws the
// views and makes or drops the clip runtimes), and records one history
// step.
//
// The window builds one with its host adapter
// (mainwindow_clip_commands.cpp); the tests drive it on a fake host.

#include "history/history_controller.h"
#include "core/host_services.h"
#include "project/project_model.h"
#include "project/project_state.h"
#include "timeline/clip_commands.h"
#include "timeline/clip_menus.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::timeline {

// The step of a removal of `removed` clips (a deletion, a cut) that also
// moved markers, export jobs or the stacking: structural over the clips,
// patching those project fields.
SnapshotCommitOptions removal_commit_options(int removed);

class ClipCommandHost {
public:
    virtual ~ClipCommandHost() = default;
    // ---- Project and history
    // True when no edit may run now; the host has said so itself.
    virtual bool edit_blocked() = 0;
    // The project as its model holds it.
    virtual const ProjectState &state() const = 0;
    // Runs `edit` over the project through its model, all or nothing: the
    // views follow the model's announcement, and an edit that changed
    // anything is recorded once, by `record` when given.  `hint` (read once
    // the edit has run) names the only clips that may differ besides added
    // and removed ones.
    virtual EditResult apply(const QString &label, const ProjectEdit &edit, const EditHint &hint = {},
                             const EditRecorder &record = {}) = 0;
    // Autosave snapshots wait out a quiet period after an edit.
    virtual void mark_edit_operation() = 0;
    virtual SnapshotPtr structural_base() = 0;
    virtual SnapshotPtr editable_snapshot() = 0;
    virtual void commit(const QString &label) = 0;
    virtual void commit_targeted(const QString &label, const SnapshotPtr &base, const QStringList &changed_ids,
                                 const QStringList &added_ids) = 0;
    // One step for clips of `base` that were removed and nothing else.
    virtual void commit_removal(const QString &label, const SnapshotPtr &base, const QStringList &removed_ids) = 0;
    virtual void commit_from_base(const QString &label, const SnapshotPtr &base,
                                  const SnapshotCommitOptions &options) = 0;
    // The history mode of the last committed step ("structural", ...).
    virtual QString last_commit_mode() const = 0;
    virtual bool restoring_snapshot() const = 0;
    virtual void mark_project_dirty() = 0;

    // ---- Messages, diagnostics
    // A status message already translated (filled templates).
    virtual void show_message(const QString &text, int timeout_ms) = 0;
    virtual void show_information(const QString &title, const QString &text) = 0;
    // A yes/no question, No the default; true for Yes.
    virtual bool ask(const QString &title, const QString &text) = 0;
    virtual TrackAudioChoice ask_track_audio_restore(const QString &track_name, int member_count) = 0;
    // A performance log line; dropped while the monitor is off.
    virtual void log_performance(const QString &line) = 0;
    virtual QString format_time(std::int64_t ms) const = 0;

    // ---- Playback, selection, canvas
    virtual std::int64_t playhead() const = 0;
    virtual bool playing() const = 0;
    virtual void pause_playback() = 0;
    virtual void sync_players(bool force_state) = 0;
    // A track's picture or sound switched: the cut hand-offs in flight
    // (held frames, or the overlapping sounds at a cut) are dropped before
    // the players follow the new switches.
    virtual void cancel_cut_visual_handoffs() = 0;
    virtual void cancel_cut_audio_crossfade() = 0;
    virtual void select_layer(const std::optional<QString> &layer_id) = 0;
    virtual void select_layers(const QStringList &layer_ids, const std::optional<QString> &primary) = 0;
    // The right part of a split takes over what the left part already has:
    // the decoder when the playhead is in it, the waveform and the thumbnail.
    virtual void inherit_split_media(const QString &left_id, const QString &right_id, std::int64_t split_ms) = 0;
    // The clip the canvas crops, if any; ending crop mode.
    virtual std::optional<QString> crop_layer_id() const = 0;
    virtual void finish_crop(bool accepted) = 0;
    virtual void start_crop(const QString &layer_id) = 0;
    virtual void fit_selected() = 0;
    virtual void set_export_enabled(bool enabled) = 0;
    virtual void schedule_memory_cleanup(const QString &reason) = 0;

    // ---- The timeline's view and the sequence (a ripple keeps what the
    // user sees where the removal puts it)
    // The start of the timeline's visible span; none when it cannot be read.
    virtual std::optional<double> view_start_ms() const = 0;
    virtual void set_view_start_ms(std::int64_t start_ms) = 0;
    virtual int vertical_scroll() const = 0;
    // Held to the scroll bar's maximum after the rows changed.
    virtual void set_vertical_scroll(int value) = 0;
    // The playhead set again with forced player state; the view stays.
    virtual void set_playhead_keeping_view(std::int64_t ms) = 0;
    // A right part plays the same stream as its left part: it takes that
    // waveform when it is cached, else asks for its own.
    virtual void reuse_waveform(const QString &left_id, const QString &right_id) = 0;

    // ---- Tracks
    virtual std::optional<QString> target_track() const = 0;
    virtual void clear_target_track_quietly() = 0;
    virtual void toggle_target_track(const QString &track_id) = 0;
    virtual void set_track_locked(const QString &track_id, bool locked) = 0;
    virtual void add_empty_track() = 0;
    virtual void store_track_height(const QString &track_id, int height_px) = 0;
    // Whether the clip is known to carry sound (see KnownAudio).
    virtual bool known_audio(const LayerState &clip) const = 0;
    // Restored clips whose waveform is missing are asked for one.
    virtual void request_waveforms(const QStringList &layer_ids) = 0;

    // ---- Menus
    // Runs the entries as a modal menu; the chosen entry.
    virtual MenuChoice run_menu(const QList<MenuEntry> &entries, const QPoint &global_pos) = 0;
    // What the clip menu shows beyond the clip's record: the clipboard, the
    // runtime's offline state, the engine's four-point feature, effects.
    virtual void fill_clip_menu_facts(const QString &layer_id, ClipMenuFacts &facts) const = 0;
    // Carries out a clip menu entry that belongs to another room (clipboard,
    // text dialog, inspector commands).
    virtual void run_clip_menu_command(const QString &layer_id, const MenuChoice &choice) = 0;
};

class ClipCommandController {
public:
    ClipCommandController(ClipCommandHost &host, HostServices &services) : host_(host), services_(services) {}
    ClipCommandController(const ClipCommandController &) = delete;
    ClipCommandController &operator=(const ClipCommandController &) = delete;

    // ---- Splitting
    // A cut lands on the sequence frame nearest the requested time
    // (frame_aligned_cut_ms); the pieces and the message use that time.
    void split_clip_at(const QString &layer_id, std::int64_t requested_ms);
    void split_clips_at(const QStringList &layer_ids, std::int64_t requested_ms);
    void split_selected_at_playhead();
    void split_all_at_playhead();

    // ---- Deleting
    void delete_selected_layer();
    void delete_track(const QString &track_id);

    // ---- Menus
    void show_layer_context_menu(const QString &layer_id, const QPoint &global_pos);
    void show_track_context_menu(const QString &track_id, const QPoint &global_pos);

    // ---- Track controls
    void track_toggle(const QString &track_id, const QString &channel);
    // Answers the number of clips whose sound was switched back on.
    int apply_track_audio_state(const QString &track_id, bool enabled, const QStringList &restore_ids,
                                const QString &history_label);
    void track_reorder(const QString &track_id, int target_row);
    void track_height_changed(const QString &track_id, int height_px);
    // The layer table's rows dragged into a new order (clip ids, top first).
    void table_order_changed(const QStringList &top_to_bottom_ids);

private:
    // The splits of both commands through the model: `split` splits clips of
    // the state and names the clips it split and the right parts it made;
    // the part that stands last (or first) becomes the selection.  Every
    // part stays, also one whose source cannot be read (its runtime is
    // offline).  One step over the requested clips' `base`, labelled by
    // `label` from the count of parts.  Answers the new ids.
    QStringList run_splits(const QStringList &requested,
                           const std::function<void(ProjectState &, QStringList &split_ids, QStringList &new_ids)> &split,
                           bool select_last, const SnapshotPtr &base, const std::function<QString(qsizetype)> &label,
                           QStringList &kept_split_ids);
    void show_locked_message();

    ClipCommandHost &host_;
    HostServices &services_;
};

}  // namespace velmora::timeline
