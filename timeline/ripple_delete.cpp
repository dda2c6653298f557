/*
 * Removes time intervals from the whole project and closes the holes they leave. Intervals are
 * merged first, then tried on a copy of the clips, and only when every cut leaves usable source
 * ranges is the real state changed. The real pass maps the markers once through all intervals,
 * then works from the latest interval to the earliest, adjusting clips, export queue, duration
 * floor and playhead for each. Intervals are half-open, and all times given by the caller refer to
 * the timeline before the removal. The planning functions at the end only read the state.
 */
#include "timeline/ripple_delete.h"

#include "core/numeric.h"
#include "media/media_values.h"
#include "timeline/clip_commands.h"
#include "timeline/track_editing.h"

#include <QSet>

#include <algorithm>

namespace velmora::timeline {

namespace {

// How a clip [a, b) lies against the removed [s, e).
enum class RippleCase { Before, After, Inside, Spanning, TailInside, HeadInside };

// The order of the tests matters, as each relies on the earlier ones having failed. With [2000,
// 5000) removed, a clip ending at 2000 is Before and one starting at 5000 is After, so clips that
// merely touch the interval are not cut. A clip of exactly [2000, 5000) is Inside, [1000, 6000) is
// Spanning, [1000, 3000) is TailInside and [4000, 6000) is HeadInside.
RippleCase ripple_case_of(std::int64_t a, std::int64_t b, std::int64_t s, std::int64_t e) {
    if (b <= s) return RippleCase::Before;
    if (a >= e) return RippleCase::After;
    if (s <= a && b <= e) return RippleCase::Inside;
    if (a < s && b > e) return RippleCase::Spanning;
    if (a < s) return RippleCase::TailInside;  // s < b <= e
    return RippleCase::HeadInside;             // s <= a < e < b
}

struct RippleBounds {
    std::int64_t s = 0;
    std::int64_t e = 1;
    std::int64_t d() const { return e - s; }
};

// The result is never empty: a negative start becomes 0, and an end at or before the start becomes
// start plus 1, so (5000, 5000) gives [5000, 5001).
RippleBounds ripple_bounds(std::int64_t start_ms, std::int64_t end_ms) {
    RippleBounds bounds;
    bounds.s = std::max<std::int64_t>(0, start_ms);
    bounds.e = std::max(bounds.s + 1, end_ms);
    return bounds;
}

// The predicate sees the original time; the shift is applied afterwards to a copy, so the source
// list is untouched.
template <class Keyframe>
QList<Keyframe> ripple_keyframes_where(const QList<Keyframe> &all, const std::function<bool(std::int64_t)> &keep,
                                       std::int64_t shift_ms = 0) {
    QList<Keyframe> out;
    for (Keyframe k : all) {
        if (!keep(k.time_ms)) continue;
        k.time_ms -= shift_ms;
        out.append(k);
    }
    return out;
}

template <class Keyframe>
void ripple_shift_keyframes(QList<Keyframe> &all, std::int64_t shift_ms) {
    for (Keyframe &k : all) k.time_ms -= shift_ms;
}

// Applies one interval's cases to the clips.  With `check_sources` a
// source-backed clip whose cut would leave an empty or reversed source
// range answers false at once, the state half changed: the check runs it
// on a copy only.
bool ripple_apply_interval_to_clips(ProjectState &state, const RippleBounds &bounds, bool check_sources,
                                    RippleClipChanges *changes, const std::function<QString()> &make_id) {
    const std::int64_t s = bounds.s;
    const std::int64_t e = bounds.e;
    const std::int64_t d = bounds.d();
    QStringList inside;
    // Right parts wait here until the loop ends, because inserting into the map while a reference
    // to one of its clips is in use could invalidate it.
    std::vector<LayerState> right_parts;
    // Over the clips as they stand: right parts made here are not visited.
    const QStringList ids = state.layers.keys();
    for (const QString &id : ids) {
        // The lookup cannot fail: the ids come from this map, and no clip is removed before the
        // loop is over.
        LayerState &clip = *state.layers.find(id);
        // These values are read up front, since the cases below overwrite the clip's fields and
        // still need the old ones.
        const std::int64_t a = clip.start_ms;
        const std::int64_t b = clip.end_ms;
        const bool sourced = clip.has_audio_source();
        const std::int64_t in = clip.source_in_ms;
        const std::int64_t out = clip.source_out_ms;
        switch (ripple_case_of(a, b, s, e)) {
        case RippleCase::Before:
            break;
        case RippleCase::After:
            // Keyframes hold timeline times, not times relative to the clip, so they must move by
            // the same amount as the clip.
            clip.start_ms -= d;
            clip.end_ms -= d;
            ripple_shift_keyframes(clip.keyframes, d);
            ripple_shift_keyframes(clip.audio_keyframes, d);
            break;
        case RippleCase::Inside:
            inside.append(id);
            break;
        case RippleCase::Spanning: {
            // Both offsets are measured from the old clip start. For a clip [1000, 9000) with
            // source in 0 and [3000, 5000) removed, the offsets are taken at 2000 and 4000. If a
            // timeline millisecond uses one source millisecond, the left part ends at source 2000
            // and the right one begins at 4000, placed at [3000, 7000).
            const std::int64_t left_out = in + clip.source_offset_for_timeline_ms(s - a);
            const std::int64_t right_in = in + clip.source_offset_for_timeline_ms(e - a);
            // Each part must keep some source: the left needs an end after its start, the right a
            // start before its end.
            if (sourced && check_sources && !(in < left_out && right_in < out)) return false;
            // Copied before the left part is trimmed, so the right part inherits every setting,
            // including the left's id, which is read again when the part is inserted.
            LayerState right = clip;
            // The left part remains the Base clip, so a cut does not produce a second one.
            if (right.kind == ClipKind::Base) right.kind = ClipKind::Video;
            right.start_ms = s;
            right.end_ms = b - d;
            if (sourced) {
                right.source_in_ms = right_in;
                right.source_out_ms = out;
                clip.source_out_ms = left_out;
            }
            // The cut is a hard edge, as a split's: the fade-in stays on the
            // left part and the fade-out on the right, and no fade runs into
            // the cut from either side (a music clip would otherwise fade out
            // and back in where the gap was).  The repair fits what is left
            // into each part's length.
            clip.fade_out_ms = 0;
            clip.visual_fade_out_ms = 0;
            right.fade_in_ms = 0;
            right.visual_fade_in_ms = 0;
            // The right part's keyframes must be picked before the left list is trimmed below,
            // which drops them. With [3000, 5000) removed, a keyframe at 6000 moves to 4000, one
            // at 5000 lands on the cut at 3000, and one at 4000 goes to neither part.
            right.keyframes = ripple_keyframes_where(clip.keyframes, [e](std::int64_t t) { return t >= e; }, d);
            right.audio_keyframes =
                ripple_keyframes_where(clip.audio_keyframes, [e](std::int64_t t) { return t >= e; }, d);
            clip.keyframes = ripple_keyframes_where(clip.keyframes, [s](std::int64_t t) { return t <= s; });
            clip.audio_keyframes = ripple_keyframes_where(clip.audio_keyframes, [s](std::int64_t t) { return t <= s; });
            clip.end_ms = s;
            right_parts.push_back(std::move(right));
            break;
        }
        case RippleCase::TailInside: {
            if (sourced) {
                // The minimum keeps the trimmed clip from reaching beyond its former source end
                // when the computed offset is larger.
                const std::int64_t new_out = std::min(out, in + clip.source_offset_for_timeline_ms(s - a));
                if (check_sources && !(new_out > in)) return false;
                clip.source_out_ms = new_out;
            }
            clip.end_ms = s;
            clip.keyframes = ripple_keyframes_where(clip.keyframes, [s](std::int64_t t) { return t <= s; });
            clip.audio_keyframes = ripple_keyframes_where(clip.audio_keyframes, [s](std::int64_t t) { return t <= s; });
            break;
        }
        case RippleCase::HeadInside: {
            if (sourced) {
                // The source start advances by what the lost head used. A clip [4000, 9000) with
                // [3000, 5000) removed loses its first 1000 ms and ends up at [3000, 7000), with
                // its later content now starting at the cut.
                const std::int64_t new_in = in + clip.source_offset_for_timeline_ms(e - a);
                if (check_sources && !(new_in < out)) return false;
                clip.source_in_ms = new_in;
            }
            clip.start_ms = s;
            clip.end_ms = b - d;
            clip.keyframes = ripple_keyframes_where(clip.keyframes, [e](std::int64_t t) { return t >= e; }, d);
            clip.audio_keyframes =
                ripple_keyframes_where(clip.audio_keyframes, [e](std::int64_t t) { return t >= e; }, d);
            break;
        }
        }
    }
    if (!inside.isEmpty()) {
        // One pass: the map re-indexes once, not per clip.
        const QSet<QString> gone(inside.begin(), inside.end());
        // Survivors are moved over in their old order, and the old map is replaced afterwards, so
        // its moved-from clips are never read.
        InsertionOrderedMap<LayerState> kept;
        kept.reserve(state.layers.size() - gone.size());
        for (auto &[id, clip] : state.layers)
            if (!gone.contains(id)) kept.insert_or_assign(id, std::move(clip));
        state.layers = std::move(kept);
    }
    for (LayerState &right : right_parts) {
        QString right_id = make_id ? make_id() : new_layer_id();
        // A clash with an existing id (vanishingly rare for random ids) draws again.
        while (right_id.isEmpty() || state.layers.contains(right_id)) right_id = new_layer_id();
        // The copy still carries the id of the clip it was cut from; it must be saved before the
        // new id overwrites it.
        const QString left_id = right.layer_id;
        right.layer_id = right_id;
        state.layers.insert_or_assign(right_id, std::move(right));
        if (changes) {
            changes->added_ids.append(right_id);
            changes->right_to_left.insert(right_id, left_id);
        }
    }
    if (changes) changes->removed_ids.append(inside);
    return true;
}

}  // namespace

RippleIntervals merge_ripple_intervals(const RippleIntervals &intervals) {
    std::vector<std::pair<double, double>> given;
    given.reserve(intervals.size());
    for (const auto &[start, end] : intervals) given.emplace_back(double(start), double(end));
    const std::vector<media::MsRange> merged = media::merge_ranges(given, 5);
    // Callers walk this list forwards to add up removed time and backwards to cut from the end, so
    // both depend on ascending order without overlaps.
    return RippleIntervals(merged.begin(), merged.end());
}

// With [1000, 2000) and [4000, 5000) removed, 3000 becomes 2000 and 6000 becomes 4000. A time
// inside an interval falls back to where its start ends up: 4500 becomes 3000, as 1000 ms went
// before it.
std::int64_t time_after_removed_intervals(double value_ms, const RippleIntervals &intervals) {
    const std::int64_t t = std::max<std::int64_t>(0, round_half_even_int(value_ms));
    std::int64_t removed = 0;
    for (const auto &[given_start, given_end] : merge_ripple_intervals(intervals)) {
        const std::int64_t start = std::max<std::int64_t>(0, given_start);
        const std::int64_t end = std::max(start, given_end);
        if (t >= end) {
            removed += end - start;
            continue;
        }
        if (start < t) return std::max<std::int64_t>(0, start - removed);
        // The intervals ascend, so once one starts at or after the time, no later one can affect
        // it.
        break;
    }
    return std::max<std::int64_t>(0, t - removed);
}

int shift_markers_for_removed_intervals(ProjectState &state, const RippleIntervals &intervals) {
    const RippleIntervals merged = merge_ripple_intervals(intervals);
    if (merged.empty() || state.timeline_markers.empty()) return 0;
    int moved = 0;
    for (Marker &marker : state.timeline_markers) {
        const std::int64_t old_ms = std::max<std::int64_t>(0, marker.time_ms);
        const std::int64_t new_ms = time_after_removed_intervals(double(old_ms), merged);
        // Compared with the stored time, not the clamped one, so a marker lifted from below 0
        // counts as moved too. Markers inside the same interval end up at the same time; nothing
        // is dropped here.
        if (new_ms == marker.time_ms) continue;
        marker.time_ms = new_ms;
        ++moved;
    }
    return moved;
}

void shift_export_queue_for_removed_interval(ProjectState &state, std::int64_t start_ms, std::int64_t end_ms) {
    const std::int64_t s = start_ms;
    const std::int64_t e = end_ms;
    const std::int64_t d = e - s;
    QList<ExportQueueItem> kept;
    for (ExportQueueItem item : state.export_queue) {
        std::int64_t l = item.start_ms;
        std::int64_t r = item.end_ms;
        // The cases mirror those of the clips, except that an item around the interval stays one
        // item and only gets shorter: with [2000, 5000) removed, [1000, 8000) becomes [1000,
        // 5000).
        if (r <= s) {
            // before the interval: unchanged
        } else if (l >= e) {
            l -= d;
            r -= d;
        } else if (l < s && r > e) {
            r -= d;
        } else if (l < s) {  // s < r <= e
            r = s;
        } else if (r > e) {  // s <= l < e < r
            l = s;
            r -= d;
        } else {
            continue;  // wholly inside: dropped
        }
        // Drops an item whose range is empty or reversed, including one that came in that way.
        if (r <= l) continue;
        item.start_ms = l;
        item.end_ms = r;
        // Set on every kept item, also on one before the interval whose times did not change.
        item.status = EXPORT_STATUS_WAITING_AFTER_RIPPLE;
        kept.append(item);
    }
    state.export_queue = kept;
    // Must follow the assignment, because the keep ranges are derived from the new queue.
    sync_keep_ranges_from_queue(state);
}

bool can_ripple_remove_intervals(const ProjectState &state, const RippleIntervals &intervals) {
    const RippleIntervals merged = merge_ripple_intervals(intervals);
    if (merged.empty()) return false;
    // The clip pass changes only the layers, so the trial needs no markers, queue or playhead.
    ProjectState copy;
    copy.layers = state.layers;
    copy.tracks = state.tracks;
    // Fixed ids: the copy's right parts only need to be told apart.
    int made = 0;
    // Using its own counter also means the trial draws nothing from the caller's id generator,
    // whose sequence then starts with the real pass.
    const auto copy_id = [&made] { return QStringLiteral("ripple-check-%1").arg(++made); };
    // Runs latest first like the real removal, so a clip cut by several intervals is tested on the
    // same successive parts.
    for (auto it = merged.rbegin(); it != merged.rend(); ++it)
        if (!ripple_apply_interval_to_clips(copy, ripple_bounds(it->first, it->second), true, nullptr, copy_id))
            return false;
    return true;
}

bool ripple_remove_interval(ProjectState &state, std::int64_t start_ms, std::int64_t end_ms, bool preflighted,
                            RippleClipChanges &changes, const std::function<QString()> &make_id) {
    const RippleBounds bounds = ripple_bounds(start_ms, end_ms);
    // The check is skipped only when the caller has already run it on the whole set. Markers are
    // not touched here; ripple_remove_intervals shifts them.
    if (!preflighted && !can_ripple_remove_intervals(state, {{bounds.s, bounds.e}})) return false;
    ripple_apply_interval_to_clips(state, bounds, false, &changes, make_id);
    shift_export_queue_for_removed_interval(state, bounds.s, bounds.e);
    state.sequence_duration_floor_ms = std::max<std::int64_t>(0, state.sequence_duration_floor_ms - bounds.d());
    // With [3000, 5000) removed, a playhead at 7000 goes to 5000, one at 4000 falls back to 3000,
    // and one at 3000 or earlier stays.
    if (state.project_position_ms >= bounds.e) state.project_position_ms -= bounds.d();
    else if (state.project_position_ms > bounds.s) state.project_position_ms = bounds.s;
    return true;
}

RippleResult ripple_remove_intervals(ProjectState &state, const RippleIntervals &intervals,
                                     const std::function<QString()> &make_id) {
    RippleResult result;
    if (intervals.empty()) return result;
    result.merged = merge_ripple_intervals(intervals);
    // The last exit before the state changes; the result then still says not removed, which is how
    // the caller learns of the refusal.
    if (result.merged.empty() || !can_ripple_remove_intervals(state, result.merged)) return result;
    // Maps through all intervals at once from the original marker times, so it belongs outside the
    // loop; repeating it per interval would subtract twice.
    result.markers_moved = shift_markers_for_removed_intervals(state, result.merged);
    // The latest first: the earlier intervals' times stay valid.
    for (auto it = result.merged.rbegin(); it != result.merged.rend(); ++it) {
        ripple_remove_interval(state, it->first, it->second, true, result.clips, make_id);
        result.removed_ms += it->second - it->first;
    }
    // The merged intervals lie more than 5 ms apart, so a right part made by
    // a later interval lies after every earlier one: it moves, never goes.
    keep_surviving_primary(state);
    validate_timeline_state(state);
    recalculate_project_duration(state);
    result.removed = true;
    return result;
}

QStringList clips_cut_by_removal(const ProjectState &state, const RippleInterval &interval) {
    QStringList out;
    // Lists every clip that overlaps the interval, also one lying wholly inside that will vanish.
    // Clips that only touch an edge are left out.
    for (const auto &[id, clip] : state.layers)
        if (clip.start_ms < interval.second && clip.end_ms > interval.first) out.append(id);
    return out;
}

GapRipplePlan plan_gap_ripple(const ProjectState &state, std::int64_t start_ms, std::int64_t end_ms) {
    GapRipplePlan plan;
    const std::int64_t s = std::max<std::int64_t>(0, start_ms);
    // The end is held to the project duration. A start beyond it, such as 9000 in a project of
    // 8000, gives an end below the start and so no gap.
    const std::int64_t e = std::min(state.project_duration_ms, std::max(s, end_ms));
    plan.interval = {s, e};
    for (const auto &[id, clip] : state.layers) {
        // Any clip ending after the start would be cut or moved, so one on a locked track blocks
        // the ripple, whichever track was clicked. This is tested before the empty gap, so Locked
        // wins when both apply.
        if (clip.end_ms > s && track_is_locked(state, clip.track_id)) {
            plan.check = GapRippleCheck::Locked;
            return plan;
        }
    }
    plan.check = e <= s ? GapRippleCheck::NoGap : GapRippleCheck::Ready;
    return plan;
}

}  // namespace velmora::timeline
