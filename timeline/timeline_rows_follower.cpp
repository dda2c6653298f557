#include "timeline/timeline_rows_follower.h"

#include "timeline/timeline_widget.h"

namespace velmora::timeline {

namespace {

// Rows patched or rebuilt are timed past this (ms).
constexpr double ROWS_METRIC_THRESHOLD_MS = 4.0;

}  // namespace

TimelineRowsFollower::TimelineRowsFollower(const ProjectModel &model, TimelineWidget &widget, TimelineRowsHost &host,
                                           HostServices &services)
    : QObject(&widget), model_(&model), widget_(&widget), host_(host), services_(services) {
    connect(&model, &ProjectModel::changed, this, &TimelineRowsFollower::follow);
    // The preview of a gesture the project refused goes: the rows show the
    // project again.
    // project again.  The selection stays the widget's: a click is no edit,
    // so the model may not hold it yet.
    connect(&widget, &TimelineWidget::gesture_not_taken, this, [this] { rebuild({}, {}, false); });
}

void TimelineRowsFollower::show_state() { rebuild({}, {}); }

void TimelineRowsFollower::rebuild(const QString &metric_prefix, const QString &detail, bool with_selection) {
    if (!model_ || !widget_) return;
    const double started = services_.now();
    const ProjectState &state = model_->state();
    widget_->set_timeline_tracks(build_timeline_tracks(state, host_.payload_options()));
    if (with_selection) widget_->set_selected_layers(state.selected_layer_ids, state.selected_layer_id);
    if (!metric_prefix.isEmpty())
        services_.record_metric(metric_prefix + QStringLiteral("-timeline"), started, detail, ROWS_METRIC_THRESHOLD_MS);
    Q_EMIT rows_reshaped();
}

void TimelineRowsFollower::apply(const TimelinePatch &patch, const QString &metric_prefix) {
    const double started = services_.now();
    // A patch that carries nothing is timed, but not sent.
    const bool empty = patch.clip_updates.empty() && patch.removed_layer_ids.isEmpty() && patch.track_updates.empty() &&
                       patch.added_tracks.empty() && patch.removed_track_ids.isEmpty() && patch.track_order.isEmpty();
    if (!empty) widget_->patch_timeline_data(patch);
    services_.record_metric(metric_prefix + QStringLiteral("-timeline"), started, timeline_patch_metric_detail(patch),
                            ROWS_METRIC_THRESHOLD_MS);
}

ViewRebuild view_rebuild_of(const ChangeSet &changes) {
    if (changes.rebuild_views) return ViewRebuild::Whole;
    return changes.whole_state ? ViewRebuild::Redraw : ViewRebuild::Patch;
}

void TimelineRowsFollower::follow(const ChangeSet &changes) {
    // A recalculated duration moves no clip.
    if (!model_ || !widget_ || changes.derived_timing) return;
    const ProjectState &state = model_->state();
    const ViewRebuild asked = view_rebuild_of(changes);
    const QString &prefix = changes.metric_prefix;
    const bool tracks_changed =
        !changes.changed_tracks.isEmpty() || !changes.added_tracks.isEmpty() || !changes.removed_tracks.isEmpty();
    const bool rows_change = changes.structure || tracks_changed;
    const QSet<QString> &touched = changes.changed_clips;
    if (asked == ViewRebuild::Whole) {
        rebuild(prefix, QStringLiteral("mode=full"));
        if (!changes.added_clips.isEmpty()) Q_EMIT clips_arrived();
        return;
    }
    if (!rows_change && touched.isEmpty()) return;

    const QHash<QString, ClipRecord> &shown = widget_->_all_clip_records();
    const TimelinePayloadOptions options = host_.payload_options();
    const QSet<QString> changed = touched - changes.added_clips;
    // Clips added to or removed from rows that all stay (a split, a
    // deletion): the rows are patched, not rebuilt, which cost a 5,000-clip
    // project most of such an edit.
    std::optional<TimelinePatch> membership;
    if (rows_change && !tracks_changed && asked == ViewRebuild::Patch)
        membership = timeline_membership_patch(state, options, changed, changes.added_clips, changes.removed_clips, shown);
    if (membership) {
        apply(*membership, prefix);
    } else if (rows_change && asked == ViewRebuild::Patch) {
        // Rows that change themselves (a track added, removed, locked,
        // switched or renamed, a clip that changed rows): the rows are
        // patched track by track, or rebuilt when many tracks come and go.
        TimelineRowsRequest request;
        request.added_ids = changes.added_clips;
        request.changed_ids = changed;
        request.removed_ids = changes.removed_clips;
        request.affected_track_ids = changes.changed_tracks + changes.added_tracks;
        // The rows a clip left or joined, and those of removed clips.
        for (const QString &id : changed) {
            const auto record = shown.constFind(id);
            const LayerState *clip = state.layers.find(id);
            if (record == shown.constEnd() || !record->track || !clip) continue;
            if (record->track->track_id != clip->track_id)
                request.affected_track_ids << record->track->track_id << clip->track_id;
        }
        for (const QString &id : request.removed_ids) {
            const auto record = shown.constFind(id);
            if (record != shown.constEnd() && record->track) request.affected_track_ids.insert(record->track->track_id);
        }
        // Every clip of a row whose lock or switches changed shows them.
        QStringList shown_tracks;
        for (const TrackPtr &track : widget_->timeline_tracks) {
            if (!track) continue;
            shown_tracks.append(track->track_id);
            const TrackState *now = state.tracks.find(track->track_id);
            if (now && changes.changed_tracks.contains(track->track_id) &&
                (now->locked != track->locked || now->video_enabled != track->video_enabled ||
                 now->audio_enabled != track->audio_enabled))
                request.refresh_member_track_ids.insert(track->track_id);
        }
        const TimelineRowsPatch rows = timeline_rows_patch(state, options, request, shown_tracks);
        if (!rows.patch) {
            rebuild(prefix, QStringLiteral("mode=full structural_tracks=%1").arg(rows.structural_tracks));
        } else {
            apply(*rows.patch, prefix);
            // New rows start at the height the timeline gave them; the
            // target track may have lost its row.
            Q_EMIT rows_reshaped();
        }
    } else if (rows_change) {
        rebuild(prefix, QStringLiteral("mode=full"));
    } else {
        const std::optional<TimelinePatch> patch = timeline_clip_patch(state, options, touched, shown);
        if (patch) apply(*patch, prefix);
        else rebuild(prefix, QStringLiteral("mode=full"));
    }
    if (!changes.added_clips.isEmpty()) Q_EMIT clips_arrived();
}

}  // namespace velmora::timeline
