/*
 * Takes a request to close a gap through planning, consent, the edit and the follow-up of the
 * views. The gap path asks plan_gap_ripple whether it may go on, asks the user when clips on other
 * tracks would lose content, and hands the clamped interval to finish_ripple_delete. There, view
 * positions and the base snapshot are taken before the edit, the edit fills a result shared by
 * reference, and the recorder callback uses that result to restore the views and commit the step.
 * The metric and the closing message come last.
 */
#include "timeline/ripple_controller.h"

#include "i18n/localization.h"

#include <algorithm>
#include <cmath>

namespace velmora::timeline {

namespace {

constexpr double RIPPLE_METRIC_THRESHOLD_MS = 8.0;

// Clips present before and after whose record differs.
int ripple_shifted_count(const ProjectState &before, const ProjectState &after) {
    // Walks the later project, so removed clips are never counted, and new right parts are skipped
    // because their ids are missing from the earlier one.
    int shifted = 0;
    for (const auto &[id, clip] : after.layers) {
        const LayerState *old = before.layers.find(id);
        if (old && !(*old == clip)) ++shifted;
    }
    return shifted;
}

}  // namespace

void RippleController::on_request(const RippleDeleteRequest &request) {
    switch (request.mode) {
    case RippleDeleteMode::Gap:
        ripple_delete_gap(request.start_ms, request.end_ms);
        return;
    case RippleDeleteMode::Selection:
        services_.show_status(RIPPLE_SELECTION_PAUSED_MESSAGE, {}, RIPPLE_SELECTION_PAUSED_MESSAGE_MS);
        return;
    }
}

void RippleController::ripple_delete_gap(std::int64_t start_ms, std::int64_t end_ms) {
    // Planning only reads the state; up to the call of finish_ripple_delete, every return leaves
    // the project unchanged.
    const GapRipplePlan plan = plan_gap_ripple(host_.state(), start_ms, end_ms);
    switch (plan.check) {
    case GapRippleCheck::Locked:
        services_.show_status(RIPPLE_LOCKED_MESSAGE, {}, RIPPLE_LOCKED_MESSAGE_MS);
        return;
    case GapRippleCheck::NoGap:
        host_.show_information(RIPPLE_BOX_TITLE, RIPPLE_NO_GAP_TEXT);
        return;
    case GapRippleCheck::Ready:
        break;
    }
    // The blank is blank on the clicked track only: a clip on another track
    // that overlaps it loses that stretch.  That is asked, not just reported.
    if (const QStringList cut = clips_cut_by_removal(host_.state(), plan.interval); !cut.isEmpty()) {
        const QString question = tr_format(RIPPLE_CUTS_OTHERS_TEXT,
                                           host_.format_time(plan.interval.second - plan.interval.first), cut.size());
        if (!host_.ask(RIPPLE_BOX_TITLE, question)) return;
    }
    // Passes the planned interval, not the raw arguments, because the plan has held it to the
    // sequence.
    finish_ripple_delete({plan.interval}, RIPPLE_GAP_LABEL);
}

void RippleController::finish_ripple_delete(const RippleIntervals &intervals, const QString &label) {
    // Started ahead of the checks, so the recorded time includes the trial run on a copy.
    const double started = services_.now();
    if (intervals.empty()) return;
    const RippleIntervals merged = merge_ripple_intervals(intervals);
    if (merged.empty()) return;
    // Checked before playback is paused, so a refused removal does not interrupt it.
    if (!can_ripple_remove_intervals(host_.state(), merged)) {
        host_.show_information(RIPPLE_BOX_TITLE, RIPPLE_NO_GAP_TEXT);
        return;
    }
    if (host_.playing()) host_.pause_playback();

    // Scroll and view start are read now, because the edit redraws the views and these values
    // could no longer be recovered.
    const int scroll = host_.vertical_scroll();
    const std::optional<double> view_start = host_.view_start_ms();
    std::optional<std::int64_t> mapped_view_start;
    // The finite test keeps NaN and infinity away from llround, whose result for them is
    // unspecified. With [2000, 5000) removed, a view start of 10000 maps to 7000 and one of 3000
    // to 2000.
    if (view_start && std::isfinite(*view_start))
        mapped_view_start = time_after_removed_intervals(double(std::llround(*view_start)), merged);
    SnapshotPtr base;
    // Must be taken before the edit, since it is the state the history step starts from. Without a
    // sequence it stays null, and the recorder then skips the commit.
    if (services_.has_sequence()) base = host_.editable_snapshot();

    const std::function<QString()> make_id = make_layer_id ? make_layer_id : std::function<QString()>(new_layer_id);
    RippleResult result;
    // Every clip after the blank moves: each may differ.
    const QStringList every_clip = host_.state().layers.keys();
    // Set inside the edit and read later by both the recorder and the metric, so it has to outlive
    // the two lambdas.
    int shifted = 0;
    // The model takes the new project; each right part's runtime reuses its
    // left part's probe result, and one whose source cannot be read is
    // offline: a ripple never loses content.  The step is recorded once the
    // views and the playhead follow.
    host_.apply(
        label,
        [&](ProjectState &state) -> std::optional<QString> {
            result = ripple_remove_intervals(state, merged, make_id);
            // Nothing was changed in this case; the test after apply reports it to the user.
            if (!result.removed) return std::nullopt;
            // The model still holds the project before the ripple.
            shifted = ripple_shifted_count(host_.state(), state);
            return std::nullopt;
        },
        &every_clip,
        [&](const QString &step_label, const ChangeSet &) {
            // The new parts exist in the host by now, so each can take over the waveform of the
            // clip it was cut from.
            for (const QString &id : result.clips.added_ids) host_.reuse_waveform(result.clips.right_to_left.value(id), id);
            host_.select_layers(host_.state().selected_layer_ids, host_.state().selected_layer_id);
            // The playhead goes first without moving the view, then the mapped view start and the
            // old scroll are set on top.
            host_.set_playhead_keeping_view(host_.state().project_position_ms);
            if (mapped_view_start) host_.set_view_start_ms(*mapped_view_start);
            host_.set_vertical_scroll(scroll);
            // A ripple can remove the last clip, when it lies wholly inside the gap on another
            // track.
            host_.set_export_enabled(!host_.state().layers.isEmpty());
            if (!base) return;
            const int removed = int(result.clips.removed_ids.size());
            const int added = int(result.clips.added_ids.size());
            SnapshotCommitOptions options;
            // The limit grows with the edit: 30 added and 40 removed give 78, while small edits
            // keep 64.
            options.max_structural_layers = std::max(64, added + removed + 8);
            options.max_structural_tracks = 0;
            options.ignored_layer_fields = {"z_index"};
            options.patchable_project_fields = {"markers", "keep_ranges", "export_queue", "sequence_duration_ms"};
            host_.commit_from_base(step_label, base, options);
            host_.log_performance(
                QStringLiteral("history-ripple-delete-structural removed=%1 added=%2 shifted=%3 structural=%4")
                    .arg(removed)
                    .arg(added)
                    .arg(shifted)
                    .arg(host_.last_commit_mode() == QStringLiteral("structural") ? 1 : 0));
        });
    // Also covers an edit that never ran, as the result starts out as not removed.
    if (!result.removed) {
        host_.show_information(RIPPLE_BOX_TITLE, RIPPLE_NO_GAP_TEXT);
        return;
    }
    if (result.markers_moved > 0)
        host_.log_performance(QStringLiteral("ripple-markers-shifted count=%1 removed_ms=%2")
                                  .arg(result.markers_moved)
                                  .arg(result.removed_ms));
    const int removed = int(result.clips.removed_ids.size());
    const int added = int(result.clips.added_ids.size());
    services_.record_metric(QStringLiteral("ripple-delete-total"), started,
                            QStringLiteral("removed=%1 added=%2 shifted=%3 markers=%4")
                                .arg(removed)
                                .arg(added)
                                .arg(shifted)
                                .arg(result.markers_moved),
                            RIPPLE_METRIC_THRESHOLD_MS);
    // Left empty when no marker moved, so the message then has nothing in that place.
    const QString markers_part =
        result.markers_moved > 0 ? tr_format(RIPPLE_MARKERS_FOLLOWED_MESSAGE, result.markers_moved) : QString();
    host_.show_message(tr_format(RIPPLE_DONE_MESSAGE, host_.format_time(result.removed_ms), markers_part),
                       RIPPLE_DONE_MESSAGE_MS);
}

void RippleController::ripple_delete_selected() {
    if (host_.edit_blocked()) return;
    services_.show_status(RIPPLE_CLIPS_PAUSED_MESSAGE, {}, RIPPLE_CLIPS_PAUSED_MESSAGE_MS);
}

}  // namespace velmora::timeline
