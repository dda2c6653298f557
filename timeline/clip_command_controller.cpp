/*
 * Carries out splitting, deleting and the track controls, and runs the context menus that lead to
 * them. Most edits follow one path: check locks, take a base for the history, run a plain rule
 * inside the host's apply, then let the recorder move the players or views and write the step.
 * Single and multiple splits share run_splits, and the menus end in the same delete and audio
 * methods that other callers use. Boxes and menus can run an event loop, so ids are copied
 * beforehand and the project is looked up again where it is needed afterwards.
 */
#include "timeline/clip_command_controller.h"

#include "i18n/localization.h"
#include "timeline/track_editing.h"

#include <algorithm>

namespace velmora::timeline {

SnapshotCommitOptions removal_commit_options(int removed) {
    SnapshotCommitOptions options;
    // The limit grows with the deletion but never drops below 64: removing 10 clips gives 64,
    // removing 100 gives 108.
    options.max_structural_layers = std::max(64, removed + 8);
    options.max_structural_tracks = 0;
    // Differences in z_index are left out of these steps. delete_track builds its own options
    // without this entry, because its step has to keep the z values.
    options.ignored_layer_fields = {"z_index"};
    // Project fields a deletion may touch besides the clips themselves.
    options.patchable_project_fields = {"markers", "keep_ranges", "export_queue"};
    return options;
}

namespace {

constexpr double SPLIT_METRIC_THRESHOLD_MS = 8.0;
constexpr double DELETE_METRIC_THRESHOLD_MS = 8.0;
const QString TRACK_VIDEO_TOGGLED = QStringLiteral("レイヤーの{0}を切り替えました。");
const QString TRACK_VIDEO_LABEL = QStringLiteral("レイヤーの映像を切替");
constexpr int TRACK_TOGGLE_MESSAGE_MS = 1800;
const QString TRACK_AUDIO_RESTORED = QStringLiteral("レイヤー「{0}」の音声と波形を{1}件復帰しました。");
constexpr int TRACK_AUDIO_RESTORED_MS = 3500;
const QString TRACK_AUDIO_TOGGLED = QStringLiteral("レイヤーの音声を切り替えました。");
const QString TRACK_AUDIO_ALL_QUESTION =
    QStringLiteral("レイヤー「{0}」にある{1}件のクリップ音声をすべてONにします。\nよろしいですか？");

// A history label with its count filled in (labels are kept as source texts).
QString fill_count(const QString &label, qsizetype count) {
    // QString::replace edits in place, so it works on a copy and the shared label constant keeps
    // its "{0}". A label with a count of 3 is returned with "3" in that place, still untranslated.
    return QString(label).replace(QStringLiteral("{0}"), QString::number(count));
}

KnownAudio known_of(const ClipCommandHost &host) {
    // The returned check keeps a reference to the host and must not outlive it. The callers below
    // build a new one for each rule they run.
    return [&host](const LayerState &clip) { return host.known_audio(clip); };
}

}  // namespace

void ClipCommandController::show_locked_message() {
    services_.show_status(LOCKED_LAYER_MESSAGE, {}, LOCKED_LAYER_MESSAGE_MS);
}

// ---- Splitting ------------------------------------------------------------------

QStringList ClipCommandController::run_splits(
    const QStringList &requested, const std::function<void(ProjectState &, QStringList &, QStringList &)> &split,
    bool select_last, const SnapshotPtr &base, const std::function<QString(qsizetype)> &label,
    QStringList &kept_split_ids) {
    // The split callback fills two lists that must run in step: split_ids[i] is the clip that was
    // cut and new_ids[i] its right part. The media hand-over at the end pairs them by index, so a
    // callback that adds to one list has to add to the other.
    QStringList split_ids;
    QStringList new_ids;
    QHash<QString, std::int64_t> right_starts;
    const auto select = [select_last](ProjectState &state, const QStringList &ids) {
        // With no new part the selection stays as it was.
        if (ids.isEmpty()) return;
        const QString chosen = select_last ? ids.last() : ids.first();
        state.selected_layer_id = chosen;
        state.selected_layer_ids = {chosen};
    };
    // Every part stays in the project: a right part whose source cannot be
    // read gets an offline runtime, as a clip restored without its source.
    host_.apply(
        QString(),
        [&](ProjectState &state) -> std::optional<QString> {
            // Runs inside the edit, so the start times below are read from the same state the
            // parts were just made in. The list of requested clips is handed to apply as the clips
            // that may differ.
            split(state, split_ids, new_ids);
            for (qsizetype i = 0; i < new_ids.size(); ++i) {
                // A new id without a clip gets no entry, and the later lookup then yields 0.
                if (const LayerState *right = state.layers.find(new_ids[i])) right_starts.insert(new_ids[i], right->start_ms);
            }
            select(state, new_ids);
            return std::nullopt;
        },
        &requested,
        [&](const QString &, const ChangeSet &) {
            // The step names the cut clips as changed and the right parts as added. It is skipped
            // when there is no base, as without a sequence, or when nothing was split.
            if (base && !new_ids.isEmpty()) host_.commit_targeted(label(new_ids.size()), base, split_ids, new_ids);
        });
    kept_split_ids = split_ids;
    // Done after apply has returned and before the callers sync the players, so each right part
    // has been offered its left part's media by then.
    for (qsizetype i = 0; i < new_ids.size(); ++i)
        host_.inherit_split_media(split_ids[i], new_ids[i], right_starts.value(new_ids[i]));
    return new_ids;
}

void ClipCommandController::split_clip_at(const QString &given_layer_id, std::int64_t requested_ms) {
    // A copy, because the reference may point into the project itself: split_selected_at_playhead
    // passes the project's own selected id, and the split changes the selection.
    const QString layer_id = given_layer_id;
    const double started = services_.now();
    if (host_.edit_blocked()) return;
    // From here on the aligned time is used, for the cut and for the message. With frames 40 ms
    // apart, a request for 1030 ms cuts at 1040 ms.
    const std::int64_t split_ms = frame_aligned_cut_ms(host_.state(), requested_ms);
    // A locked clip is turned away before the edit is marked or a base is taken.
    if (layer_is_locked(host_.state(), layer_id)) {
        show_locked_message();
        return;
    }
    host_.mark_edit_operation();
    SnapshotPtr base;
    // Must be taken before run_splits changes the model. It stays null without a sequence, and
    // run_splits then records no step.
    if (services_.has_sequence()) base = host_.structural_base();
    const double model_started = services_.now();
    // The right part becomes the selection, and the step is recorded from
    // the base with the split clip and its new part.
    QStringList split_ids;
    const QStringList new_ids = run_splits(
        {layer_id},
        [&](ProjectState &state, QStringList &splits, QStringList &made) {
            const SplitResult result = split_clip(state, layer_id, split_ms);
            // Any other outcome leaves both lists empty, which the caller sees as no new part and
            // reports with the outside message.
            if (result.outcome != SplitOutcome::Split) return;
            splits = {layer_id};
            made = {result.new_id};
        },
        false, base, [](qsizetype) { return SPLIT_ONE_LABEL; }, split_ids);
    services_.record_metric(QStringLiteral("split-model"), model_started, QStringLiteral("requested=1"),
                            SPLIT_METRIC_THRESHOLD_MS);
    // Reached when the cut did not go through the clip. The model metric is already recorded, but
    // the players are not synced.
    if (new_ids.isEmpty()) {
        services_.show_status(SPLIT_OUTSIDE_MESSAGE, {}, SPLIT_OUTSIDE_MESSAGE_MS);
        return;
    }
    const double sync_started = services_.now();
    host_.sync_players(true);
    services_.record_metric(QStringLiteral("split-preview-sync"), sync_started, {}, SPLIT_METRIC_THRESHOLD_MS);
    host_.show_message(tr_format(SPLIT_DONE_MESSAGE, host_.format_time(split_ms)), 0);
    services_.record_metric(QStringLiteral("split-total"), started, QStringLiteral("created=1"), SPLIT_METRIC_THRESHOLD_MS);
}

void ClipCommandController::split_clips_at(const QStringList &layer_ids, std::int64_t requested_ms) {
    const double started = services_.now();
    if (host_.edit_blocked()) return;
    // Marked before the locks are known, since split_clips finds out about them only inside the
    // edit.
    host_.mark_edit_operation();
    const std::int64_t split_ms = frame_aligned_cut_ms(host_.state(), requested_ms);
    SnapshotPtr base;
    if (services_.has_sequence()) base = host_.structural_base();
    const double model_started = services_.now();
    SplitManyResult result;
    qsizetype unlocked_count = 0;
    QStringList split_ids;
    const QStringList new_ids = run_splits(
        layer_ids,
        [&](ProjectState &state, QStringList &splits, QStringList &made) {
            result = split_clips(state, layer_ids, split_ms);
            // Leaving both lists empty keeps the selection and the history as they were; the
            // locked message follows after the edit.
            if (result.all_locked) return;
            // Only the metric uses this count. With 5 clips requested, 1 of them locked and 3
            // crossed by the cut, it reads requested=4 created=3.
            unlocked_count = unlocked_layer_ids(state, result.requested).size();
            splits = result.split_ids;
            made = result.new_ids;
        },
        true, base, [](qsizetype count) { return fill_count(SPLIT_MANY_LABEL, count); }, split_ids);
    // Has to come before the test for an empty result, because new_ids is empty in this case too
    // and the wrong message would be shown.
    if (result.all_locked) {
        show_locked_message();
        return;
    }
    services_.record_metric(QStringLiteral("split-model"), model_started,
                            QStringLiteral("requested=%1 created=%2")
                                .arg(unlocked_count)
                                .arg(new_ids.size()),
                            SPLIT_METRIC_THRESHOLD_MS);
    if (new_ids.isEmpty()) {
        services_.show_status(SPLIT_OUTSIDE_MESSAGE, {}, SPLIT_OUTSIDE_MESSAGE_MS);
        return;
    }
    const double sync_started = services_.now();
    host_.sync_players(true);
    services_.record_metric(QStringLiteral("split-preview-sync"), sync_started, {}, SPLIT_METRIC_THRESHOLD_MS);
    host_.show_message(tr_format(SPLIT_MANY_DONE_MESSAGE, new_ids.size(),
                                 host_.format_time(split_ms)),
                       SPLIT_MANY_DONE_MESSAGE_MS);
    services_.record_metric(QStringLiteral("split-total"), started, QStringLiteral("created=%1").arg(new_ids.size()),
                            SPLIT_METRIC_THRESHOLD_MS);
}

void ClipCommandController::split_selected_at_playhead() {
    if (host_.edit_blocked()) return;
    const ProjectState &state = host_.state();
    // A primary id whose clip is gone is treated like no selection.
    if (!state.selected_layer_id || !state.layers.contains(*state.selected_layer_id)) {
        host_.show_information(SPLIT_BOX_TITLE, SPLIT_NO_SELECTION_TEXT);
        return;
    }
    // The playhead goes in as it is; split_clip_at moves it to the frame and checks the lock.
    split_clip_at(*state.selected_layer_id, host_.playhead());
}

void ClipCommandController::split_all_at_playhead() {
    if (host_.edit_blocked()) return;
    // The clips the cut crosses where it will land: on the frame nearest
    // the playhead, which may lie on an edge the playhead itself is beside.
    const ProjectState &state = host_.state();
    // With frames 40 ms apart and the playhead at 1030, the cut lands on 1040. A clip ending at
    // 1040 contains the playhead but would not be divided, so the test uses the aligned time.
    const QStringList crossing = clips_crossing(state, frame_aligned_cut_ms(state, host_.playhead()));
    if (crossing.isEmpty()) {
        services_.show_status(NO_CLIP_AT_PLAYHEAD_MESSAGE, {}, NO_CLIP_AT_PLAYHEAD_MESSAGE_MS);
        return;
    }
    // split_clips_at aligns the playhead with the same function, so the cut falls where the
    // crossing test looked as long as the playhead has not moved.
    split_clips_at(crossing, host_.playhead());
}

// ---- Deleting ---------------------------------------------------------------------

void ClipCommandController::delete_selected_layer() {
    if (host_.edit_blocked()) return;
    const double started = services_.now();
    // An active crop is committed as its own step before anything goes.
    if (host_.crop_layer_id()) host_.finish_crop(true);
    // Read after the crop is finished, so the candidates come from the project as that step left
    // it.
    const QStringList candidates = deletion_candidates(host_.state());
    if (candidates.isEmpty()) return;
    const QStringList unlocked = unlocked_layer_ids(host_.state(), candidates);
    if (unlocked.isEmpty()) {
        show_locked_message();
        return;
    }
    // With 5 candidates of which 3 are unlocked, the message speaks of 2 skipped clips. The label
    // and metric further down count result.deleted_ids instead.
    const int skipped = int(candidates.size() - unlocked.size());
    if (skipped > 0)
        host_.show_message(tr_format(DELETE_SKIPPED_LOCKED_MESSAGE, skipped),
                           DELETE_SKIPPED_LOCKED_MESSAGE_MS);
    if (host_.playing()) host_.pause_playback();
    DeleteResult result;
    SnapshotPtr base;
    // Clips that may differ besides the removed ones: none, or every clip
    // when the stacking moved.
    QStringList maybe_changed;
    // The selection the deletion leaves is the model's; the rows, the table
    // and the canvas follow its announcement.
    const EditResult applied = host_.apply(
        QString(),
        [&](ProjectState &state) -> std::optional<QString> {
            // Must run before the base is chosen, since only its result tells whether nothing but
            // clips went.
            result = delete_clips(state, candidates);
            // The model still holds the project before the deletion.  A
            // deletion that only took clips away is recorded from the
            // committed state and the deleted clips' records; anything else
            // it touched (markers, the export queue, stacking) takes a whole
            // copy of the project before the change.
            if (services_.has_sequence())
                base = result.only_clips_removed ? host_.structural_base() : host_.editable_snapshot();
            // apply was given the address of this list, so filling it inside the edit is in time.
            // The keys are read after the deletion and name the remaining clips.
            if (!result.only_clips_removed) maybe_changed = state.layers.keys();
            return std::nullopt;
        },
        &maybe_changed,
        [&](const QString &, const ChangeSet &) {
            // The step waits for the players (the deleted clips' go).
            host_.sync_players(true);
            const int n = int(result.deleted_ids.size());
            // Leaving here skips the performance line as well, since no step was written that it
            // could describe.
            if (!base) return;
            if (result.only_clips_removed) {
                host_.commit_removal(fill_count(DELETE_CLIPS_LABEL, n), base, result.deleted_ids);
            } else {
                host_.commit_from_base(fill_count(DELETE_CLIPS_LABEL, n), base, removal_commit_options(n));
            }
            // The commit mode is that of the last step, so it has to be read right after the
            // commit above.
            host_.log_performance(
                QStringLiteral("history-delete-structural operation=delete removed=%1 shifted=0 structural=%2")
                    .arg(n)
                    .arg(host_.last_commit_mode() == QStringLiteral("structural") ? 1 : 0));
        });
    const int n = int(result.deleted_ids.size());
    // Export is switched off once the last clip is gone.
    host_.set_export_enabled(!host_.state().layers.isEmpty());
    // The recorder runs only for an edit that changed something. When nothing changed it has not
    // synced the players, so that is made up for here.
    if (applied.changes.empty()) host_.sync_players(true);
    host_.schedule_memory_cleanup(QStringLiteral("delete-clips"));
    services_.record_metric(QStringLiteral("delete-total"), started, QStringLiteral("clips=%1").arg(n),
                            DELETE_METRIC_THRESHOLD_MS);
}

void ClipCommandController::delete_track(const QString &given_track_id) {
    const QString track_id = given_track_id;
    // The pointer leads into the project and is used only up to the question box. After the box
    // the id alone is used.
    const TrackState *track = host_.state().tracks.find(track_id);
    if (!track) return;
    if (track->locked) {
        show_locked_message();
        return;
    }
    // An empty track has nothing to lose and is deleted without a question.
    const QStringList members = track_member_ids(host_.state(), track_id);
    if (!members.isEmpty() &&
        !host_.ask(TRACK_DELETE_LABEL,
                   tr_format(TRACK_DELETE_QUESTION, track->name, members.size())))
        return;
    // The box ran an event loop: read the project again.
    if (!host_.state().tracks.contains(track_id)) return;
    SnapshotPtr base;
    // A whole copy, because deleting a track touches more than clips: the other tracks are
    // renumbered and the z values follow.
    if (services_.has_sequence()) base = host_.editable_snapshot();
    // Counted before the edit, because the recorder runs when the track is already gone.
    const std::int64_t tracks_before = host_.state().tracks.size();
    std::optional<QString> target = host_.target_track();
    TrackDeleteResult result;
    // The clips' z values follow the renumbered tracks: every clip may differ.
    const QStringList every_clip = host_.state().layers.keys();
    host_.apply(
        TRACK_DELETE_LABEL,
        [&](ProjectState &state) -> std::optional<QString> {
            // The namespace is spelled out because the member function of the same name would
            // otherwise hide the plain rule.
            result = timeline::delete_track(state, track_id, target);
            return std::nullopt;
        },
        &every_clip,
        [&](const QString &label, const ChangeSet &) {
            // The target track is kept by the host, not in the project, so the rule only reports
            // that it has to go and the host clears it here.
            if (result.target_cleared) host_.clear_target_track_quietly();
            host_.select_layer(host_.state().selected_layer_id);
            host_.set_export_enabled(!host_.state().layers.isEmpty());
            host_.sync_players(true);
            if (!base) return;
            SnapshotCommitOptions options;
            // Both limits leave some room above the real sizes: 100 member clips give 108, and 12
            // tracks give 14. Small edits get the minimum of 64 clips and 8 tracks.
            options.max_structural_layers = std::max(64, int(result.member_ids.size()) + 8);
            // The clips' z values stay in the step: undo must give back the
            // stacking the track had.
            options.max_structural_tracks = std::max(8, int(tracks_before) + 2);
            host_.commit_from_base(label, base, options);
        });
    // A track that was not deleted leaves nothing to clean up.
    if (!result.deleted) return;
    host_.schedule_memory_cleanup(QStringLiteral("delete-track"));
}

// ---- Menus ----------------------------------------------------------------------------

void ClipCommandController::show_layer_context_menu(const QString &given_layer_id, const QPoint &global_pos) {
    const QString layer_id = given_layer_id;
    const LayerState *clip = host_.state().layers.find(layer_id);
    if (!clip) return;
    // Opening the menu on a clip of the current selection keeps that selection; on another clip it
    // selects that clip alone. Commands that act on the selection depend on this.
    if (host_.state().selected_layer_ids.contains(layer_id)) host_.select_layers(host_.state().selected_layer_ids, layer_id);
    else host_.select_layer(layer_id);
    const ProjectState &state = host_.state();
    // Selecting goes through the host and may change what the project holds, so the earlier
    // pointer is not used again.
    clip = state.layers.find(layer_id);
    if (!clip) return;

    // The menu is built from copied values, so no pointer into the project has to survive while it
    // is open.
    ClipMenuFacts facts;
    facts.kind = clip->kind;
    facts.locked = layer_is_locked(state, layer_id);
    // Without an active crop the empty id compares unequal, and this is false.
    facts.in_crop_mode = host_.crop_layer_id() == layer_id;
    facts.chroma_key_enabled = clip->chroma_key_enabled;
    facts.deinterlace_mode = clip->deinterlace_mode;
    facts.flip_horizontal = clip->flip_horizontal;
    facts.flip_vertical = clip->flip_vertical;
    facts.perspective_enabled = clip->perspective_enabled;
    facts.has_keyframes = !clip->keyframes.isEmpty();
    // A crop on a single side is enough.
    facts.has_crop = clip->crop_left != 0 || clip->crop_top != 0 || clip->crop_right != 0 || clip->crop_bottom != 0;
    host_.fill_clip_menu_facts(layer_id, facts);
    // Copied before the menu opens, for the unlock command that may follow it.
    const QString track_id = clip->track_id;

    const MenuChoice choice = host_.run_menu(clip_menu_entries(facts), global_pos);
    switch (choice.command) {
    case MenuCommand::None:
        return;
    case MenuCommand::UnlockTrack:
        host_.set_track_locked(track_id, false);
        return;
    case MenuCommand::ConfirmCrop:
        host_.finish_crop(true);
        return;
    case MenuCommand::CancelCrop:
        host_.finish_crop(false);
        return;
    case MenuCommand::FitAfterCrop:
        // The crop is committed first, so that fitting works with the cropped clip.
        host_.finish_crop(true);
        host_.fit_selected();
        return;
    case MenuCommand::Delete:
        // Deletes the whole selection, not just the clip under the pointer: with three clips
        // selected and the menu opened on one of them, all three are candidates.
        delete_selected_layer();
        return;
    case MenuCommand::Crop:
        host_.start_crop(layer_id);
        return;
    case MenuCommand::Fit:
        host_.fit_selected();
        return;
    default:
        // Commands without a case here go to the host with the whole choice, including whatever it
        // carries besides the command.
        host_.run_clip_menu_command(layer_id, choice);
        return;
    }
}

void ClipCommandController::show_track_context_menu(const QString &given_track_id, const QPoint &global_pos) {
    const QString track_id = given_track_id;
    const ProjectState &state = host_.state();
    // An empty or unknown id leaves the facts unset, and the menu is then built without a track.
    const TrackState *track = track_id.isEmpty() ? nullptr : state.tracks.find(track_id);
    std::optional<TrackMenuFacts> facts;
    QStringList muted;
    if (track) {
        facts = TrackMenuFacts{};
        facts->is_target = host_.target_track() == track_id;
        facts->locked = track->locked;
        // Collects the clips whose audio could be restored but is switched off now. Their number
        // feeds the menu entry and the question, and the list itself is what gets restored.
        for (const QString &id : track_audio_restore_members(state, track_id, known_of(host_)))
            if (!state.layers.at(id).audio_enabled) muted.append(id);
        facts->muted_audio_members = int(muted.size());
        facts->member_count = int(track_member_ids(state, track_id).size());
    }
    const MenuChoice choice = host_.run_menu(track_menu_entries(facts), global_pos);
    switch (choice.command) {
    case MenuCommand::AddTrack:
        host_.add_empty_track();
        return;
    case MenuCommand::ToggleTarget:
        host_.toggle_target_track(track_id);
        return;
    case MenuCommand::ToggleLock:
        // Reads the facts without a test, so track_menu_entries may offer this command only when
        // it was given facts. The new lock state is the opposite of the one the menu showed.
        host_.set_track_locked(track_id, !facts->locked);
        return;
    case MenuCommand::RestoreTrackAudio: {
        // Looked up again because the track may have gone or been locked while the menu was open.
        const TrackState *current = host_.state().tracks.find(track_id);
        if (!current) return;
        if (current->locked) {
            show_locked_message();
            return;
        }
        if (!host_.ask(QStringLiteral("音声設定"), tr_format(TRACK_AUDIO_ALL_QUESTION, current->name, muted.size())))
            return;
        // Passing true switches on the track's own audio together with the listed clips.
        apply_track_audio_state(track_id, true, muted, TRACK_AUDIO_RESTORE_LABEL);
        return;
    }
    case MenuCommand::DeleteTrack:
        delete_track(track_id);
        return;
    default:
        return;
    }
}

// ---- Track controls ------------------------------------------------------------------

void ClipCommandController::track_toggle(const QString &given_track_id, const QString &channel) {
    const QString track_id = given_track_id;
    const ProjectState &state = host_.state();
    const TrackState *track = state.tracks.find(track_id);
    if (!track) return;
    // A channel name that matches none of the four branches does nothing.
    if (channel == QStringLiteral("target")) {
        host_.toggle_target_track(track_id);
    } else if (channel == QStringLiteral("lock")) {
        host_.set_track_locked(track_id, !track->locked);
    } else if (channel == QStringLiteral("video")) {
        SnapshotPtr base;
        if (services_.has_sequence()) base = host_.editable_snapshot();
        // The switch belongs to the track, so apply is told that no clip may differ.
        const QStringList none;
        host_.apply(
            TRACK_VIDEO_LABEL,
            [&](ProjectState &next) -> std::optional<QString> {
                // Relies on the lookup at the top of the method: no box runs between the two, so
                // the track is taken to be present.
                next.tracks.find(track_id)->video_enabled = !next.tracks.find(track_id)->video_enabled;
                return std::nullopt;
            },
            &none,
            [&](const QString &label, const ChangeSet &) {
                host_.cancel_cut_visual_handoffs();
                host_.sync_players(false);
                host_.show_message(tr_format(TRACK_VIDEO_TOGGLED, velmora::tr(QStringLiteral("映像"))),
                                   TRACK_TOGGLE_MESSAGE_MS);
                if (base) host_.commit_from_base(label, base, {});
            });
    } else if (channel == QStringLiteral("audio")) {
        const bool enabling = !track->audio_enabled;
        // The name is copied so that it stays valid while the question box is open.
        const QString track_name = track->name;
        QStringList restore;
        // Asked only when the audio is being switched on; switching off goes straight to the edit
        // with nothing to restore.
        if (enabling && track_audio_needs_prompt(state, track_id, known_of(host_))) {
            const QStringList known = track_audio_restore_members(state, track_id, known_of(host_));
            switch (host_.ask_track_audio_restore(track_name, int(known.size()))) {
            case TrackAudioChoice::Cancel:
                // The switch the user clicked shows the project again by itself.
                return;
            case TrackAudioChoice::RestoreAll: {
                // The box ran an event loop: keep those still members.
                const QStringList current = track_audio_restore_members(host_.state(), track_id, known_of(host_));
                // Walks the clips the user was asked about, not the current members. If A, B and C
                // were offered and the track now holds B, C and D, only B and C are restored.
                for (const QString &id : known)
                    if (current.contains(id)) restore.append(id);
                break;
            }
            case TrackAudioChoice::TrackOnly:
                break;
            }
        }
        // The label tells the two kinds of step apart: with an empty list, as after TrackOnly, it
        // names the track switch alone.
        apply_track_audio_state(track_id, enabling, restore, restore.isEmpty() ? TRACK_AUDIO_LABEL : TRACK_AUDIO_RESTORE_LABEL);
    }
}

int ClipCommandController::apply_track_audio_state(const QString &track_id, bool enabled, const QStringList &restore_ids,
                                                   const QString &history_label) {
    // The track may have vanished while a box was open. This check also protects the recorder,
    // which looks the track up by id for its message.
    if (!host_.state().tracks.contains(track_id)) return 0;
    SnapshotPtr base;
    if (services_.has_sequence()) base = host_.editable_snapshot();
    QStringList restored;
    host_.apply(
        history_label,
        [&](ProjectState &state) -> std::optional<QString> {
            // The restored clips are the ones that may differ. apply holds the address of this
            // list, so it is filled before the changes are worked out from it.
            restored = timeline::apply_track_audio_state(state, track_id, enabled, restore_ids, known_of(host_));
            return std::nullopt;
        },
        &restored,
        [&](const QString &label, const ChangeSet &) {
            host_.cancel_cut_audio_crossfade();
            host_.sync_players(false);
            // Clips that got their audio back need their waveforms again; the list is empty when
            // only the track was switched.
            host_.request_waveforms(restored);
            if (!restored.isEmpty())
                host_.show_message(tr_format(TRACK_AUDIO_RESTORED, host_.state().tracks.at(track_id).name, restored.size()),
                                   TRACK_AUDIO_RESTORED_MS);
            else services_.show_status(TRACK_AUDIO_TOGGLED, {}, TRACK_TOGGLE_MESSAGE_MS);
            if (base) host_.commit_from_base(label, base, {});
        });
    // Switching a track the project already has as asked changes nothing:
    // the switch the user clicked shows the project again by itself.
    return int(restored.size());
}

void ClipCommandController::track_reorder(const QString &given_track_id, int target_row) {
    const QString track_id = given_track_id;
    // Starts as Moved, so the locked message appears only when the rule itself reports a lock.
    TrackMoveOutcome outcome = TrackMoveOutcome::Moved;
    // The clips' stacking follows the tracks: every clip may differ.
    const QStringList every_clip = host_.state().layers.keys();
    host_.apply(
        TRACK_DRAG_REORDER_LABEL,
        [&](ProjectState &state) -> std::optional<QString> {
            outcome = move_track_to_row(state, track_id, target_row);
            return std::nullopt;
        },
        &every_clip,
        [&](const QString &label, const ChangeSet &) {
            host_.sync_players(true);
            // A whole-project step takes no base, so none is prepared before the edit.
            host_.commit(label);
        });
    // Checked after apply, because a refused move changes nothing and the recorder is then not
    // called.
    if (outcome == TrackMoveOutcome::Locked) show_locked_message();
}

void ClipCommandController::table_order_changed(const QStringList &top_to_bottom_ids) {
    TableOrderOutcome outcome = TableOrderOutcome::Reordered;
    // Reordering tracks can move the stacking of any clip, so all of them are named as possibly
    // changed.
    const QStringList every_clip = host_.state().layers.keys();
    host_.apply(
        TABLE_REORDER_LABEL,
        [&](ProjectState &state) -> std::optional<QString> {
            outcome = order_tracks_from_table(state, top_to_bottom_ids);
            return std::nullopt;
        },
        &every_clip,
        [&](const QString &label, const ChangeSet &) {
            // The selection is set again from the project once the new order is in place, before
            // the step is written.
            host_.select_layer(host_.state().selected_layer_id);
            host_.commit(label);
        });
    // The table puts a refused row drag back by itself.
    if (outcome == TableOrderOutcome::Locked) services_.show_status(TABLE_REORDER_LOCKED_MESSAGE, {}, TABLE_REORDER_LOCKED_MESSAGE_MS);
}

void ClipCommandController::track_height_changed(const QString &track_id, int height_px) {
    if (track_id.isEmpty()) return;
    // The height is clamped before it is stored, so a drag beyond the limits ends at the limit.
    host_.store_track_height(track_id, clamp_track_height(height_px));
    // Track heights go around apply and get no history step here, so the project is marked as
    // changed by hand. While a snapshot is being restored this is left out, as the heights then
    // come from the snapshot and not from the user.
    if (services_.has_sequence() && !host_.restoring_snapshot()) host_.mark_project_dirty();
}

}  // namespace velmora::timeline
