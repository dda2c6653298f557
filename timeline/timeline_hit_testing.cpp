/*
 * Decides what a pointer position means on the timeline, from plain lists, ids and coordinate
 * callbacks passed in by the caller. Nothing is stored between calls and nothing passed in is
 * modified, so each answer depends on its arguments alone. The two pickers work in passes: the
 * primary clip's hits compete first, then those of selected clips, then the rest, and a later pass
 * runs only when the earlier ones found nothing. Snapping takes its targets from
 * clip_edge_candidates and depends on their ascending order, while the gap search merges clip
 * spans and narrows the blank stretch around the time.
 */
#include "timeline/timeline_hit_testing.h"

#include "core/numeric.h"
#include "media/media_values.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace velmora::timeline {

QString clip_hit_mode_name(ClipHitMode mode) {
    switch (mode) {
    case ClipHitMode::Start: return QStringLiteral("start");
    case ClipHitMode::End: return QStringLiteral("end");
    case ClipHitMode::Move: return QStringLiteral("move");
    }
    // Reached only for a value outside the enumerators. With no default case above, a compiler can
    // still warn when a new mode is left out of the switch.
    return QStringLiteral("move");
}

namespace {

// One part of one clip within reach of the pointer. A clip can give up to three of these: on a
// clip drawn from x 100 to 110 with tolerance 7, a pointer at 104 yields Start at distance 4, End
// at distance 6 and Move at distance 0.
struct RawHit {
    ClipPtr clip;
    ClipHitMode mode;
    double distance;
    int paint_rank;
    bool edge() const { return mode != ClipHitMode::Move; }
};

}  // namespace

std::optional<ClipHit> pick_clip_hit(const std::vector<ClipPtr> &candidates, double pointer_x,
                                     const std::function<double(std::int64_t)> &x_for_ms,
                                     const QSet<QString> &selected_ids, const std::optional<QString> &primary_id,
                                     double tolerance_px) {
    std::vector<RawHit> hits;
    int paint_rank = 0;
    // Walks the row backwards because the last candidate is painted on top, so rank 0 is the
    // topmost clip and hits are stored from top to bottom.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it, ++paint_rank) {
        const ClipPtr &clip = *it;
        const double x1 = x_for_ms(clip->start_ms);
        const double x2 = x_for_ms(clip->end_ms);
        // The reach includes the tolerance on both sides, so an edge can be grabbed from just
        // outside its clip. Taking min and max keeps the test valid if the callback returns the
        // two ends in reverse.
        if (pointer_x < std::min(x1, x2) - tolerance_px || pointer_x > std::max(x1, x2) + tolerance_px) continue;
        if (std::fabs(pointer_x - x1) <= tolerance_px) hits.push_back({clip, ClipHitMode::Start, std::fabs(pointer_x - x1), paint_rank});
        if (std::fabs(pointer_x - x2) <= tolerance_px) hits.push_back({clip, ClipHitMode::End, std::fabs(pointer_x - x2), paint_rank});
        if (pointer_x >= std::min(x1, x2) && pointer_x <= std::max(x1, x2)) hits.push_back({clip, ClipHitMode::Move, 0.0, paint_rank});
    }
    if (hits.empty()) return std::nullopt;

    // Nearest edge first, and at equal distance End beats Start before paint rank is considered.
    // Where one clip ends and the next starts at x 100, a pointer at 100 is 0 from both and takes
    // the end of the left clip.
    auto edge_order = [](const RawHit &a, const RawHit &b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        const bool a_end = a.mode == ClipHitMode::End;
        const bool b_end = b.mode == ClipHitMode::End;
        if (a_end != b_end) return a_end;
        return a.paint_rank < b.paint_rank;
    };
    // min_element returns the first of equal hits, so a full tie goes to the one stored earlier:
    // the upper clip, and within a clip Start before End.
    auto best_of = [](std::vector<RawHit> subset, auto order) -> std::optional<ClipHit> {
        if (subset.empty()) return std::nullopt;
        const RawHit &best = *std::min_element(subset.begin(), subset.end(), order);
        return ClipHit{best.clip, best.mode};
    };
    auto filtered = [&hits](auto keep) {
        std::vector<RawHit> subset;
        std::copy_if(hits.begin(), hits.end(), std::back_inserter(subset), keep);
        return subset;
    };

    // The primary clip is matched by id alone and need not be in selected_ids. Its edge wins even
    // when another clip's edge is closer or painted above it.
    if (primary_id) {
        if (auto hit = best_of(filtered([&](const RawHit &h) { return h.edge() && h.clip->layer_id == *primary_id; }), edge_order)) {
            return hit;
        }
    }
    if (auto hit = best_of(filtered([&](const RawHit &h) { return h.edge() && selected_ids.contains(h.clip->layer_id); }), edge_order)) {
        return hit;
    }
    // An edge of a selected clip would have returned above, so body hits are what remain here and
    // paint rank decides between them. This lets a selected clip be dragged even when an
    // unselected one covers it.
    if (auto hit = best_of(filtered([&](const RawHit &h) { return selected_ids.contains(h.clip->layer_id); }),
                           [](const RawHit &a, const RawHit &b) {
                               if (a.edge() != b.edge()) return a.edge();
                               if (a.distance != b.distance) return a.distance < b.distance;
                               return a.paint_rank < b.paint_rank;
                           })) {
        return hit;
    }
    // With no selection involved, paint rank comes first. If the top clip spans x 110 to 200 and a
    // lower one 0 to 150, a pointer at 105 takes the top clip's Start at distance 5, although it
    // lies inside the lower clip's body.
    return best_of(hits, [](const RawHit &a, const RawHit &b) {
        if (a.paint_rank != b.paint_rank) return a.paint_rank < b.paint_rank;
        if (a.edge() != b.edge()) return a.edge();
        return a.distance < b.distance;
    });
}

std::optional<FadeHandleHit> pick_fade_handle(const std::vector<FadeHandleHit> &hits,
                                              const QSet<QString> &selected_ids,
                                              const std::optional<QString> &primary_id) {
    // `best` points into the caller's list while searching, and the winner is returned as a copy.
    // An empty list or no match gives none, which sends the caller on to the next pass.
    auto best_where = [&hits](auto keep) -> std::optional<FadeHandleHit> {
        const FadeHandleHit *best = nullptr;
        for (const FadeHandleHit &h : hits) {
            if (!keep(h)) continue;
            // Strictly better only, so the first found keeps a tie.
            if (!best || h.distance < best->distance ||
                (h.distance == best->distance && h.paint_rank < best->paint_rank)) {
                best = &h;
            }
        }
        return best ? std::optional<FadeHandleHit>(*best) : std::nullopt;
    };
    if (primary_id) {
        if (auto hit = best_where([&](const FadeHandleHit &h) { return h.clip->layer_id == *primary_id; })) return hit;
    }
    if (auto hit = best_where([&](const FadeHandleHit &h) { return selected_ids.contains(h.clip->layer_id); })) return hit;
    return best_where([](const FadeHandleHit &) { return true; });
}

std::optional<QString> header_action_for(const TimelineTrack &track, double x, double local_y, int row_height) {
    // The button band is 20 px high and its top stays within 21 to 29. A row height of 48 gives
    // 25, so the band covers 25 to 45; a height of 60 would give 37 and is held at 29.
    const double control_top = std::max(21, std::min(29, row_height - 23));
    if (local_y < control_top || local_y > control_top + 20.0) return std::nullopt;
    if (x >= 5 && x <= 28) return track.has_visual ? std::optional<QString>(QStringLiteral("video")) : std::nullopt;
    if (x >= 32 && x <= 55) return track.has_audio ? std::optional<QString>(QStringLiteral("audio")) : std::nullopt;
    if (x >= 59 && x <= 82) return QStringLiteral("lock");
    // A locked track offers no target command, while its lock button above still answers so that
    // the track can be unlocked.
    if (x >= 86 && x <= 109) return track.locked ? std::nullopt : std::optional<QString>(QStringLiteral("target"));
    return std::nullopt;
}

std::optional<std::pair<int, QString>> find_range_handle(const std::vector<std::pair<std::int64_t, std::int64_t>> &ranges,
                                                         double x, std::pair<double, double> visible,
                                                         const std::function<double(double)> &x_for_ms,
                                                         double tolerance_px) {
    std::optional<std::pair<int, QString>> best;
    double best_distance = 0.0;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const std::pair<double, QString> ends[2] = {{double(ranges[i].first), QStringLiteral("start")},
                                                     {double(ranges[i].second), QStringLiteral("end")}};
        for (const auto &[time, side] : ends) {
            // Ends outside the visible span are skipped before their x is computed; an end exactly
            // on the border still counts.
            if (time < visible.first || time > visible.second) continue;
            const double distance = std::fabs(x_for_ms(time) - x);
            if (distance > tolerance_px) continue;
            // The strict comparison keeps the first found on a tie: the lower range index, and for
            // a range of zero length its start.
            if (!best || distance < best_distance) {
                best = std::make_pair(int(i), side);
                best_distance = distance;
            }
        }
    }
    return best;
}

std::vector<std::int64_t> clip_edge_candidates(const std::vector<TrackPtr> &tracks, std::int64_t duration_ms,
                                               const QSet<QString> &excluded_ids) {
    // The set sorts and removes repeats, so two clips meeting at 2000 give one candidate. Both
    // timeline ends are present even without clips.
    std::set<std::int64_t> times{0, duration_ms};
    for (const TrackPtr &track : tracks) {
        for (const ClipPtr &clip : track->clips) {
            if (excluded_ids.contains(clip->layer_id)) continue;
            times.insert(clip->start_ms);
            times.insert(clip->end_ms);
        }
    }
    return {times.begin(), times.end()};
}

SnapResult snap_pointer_time(double value_ms, const SnapModifiers &modifiers, const SnapContext &context,
                             const std::vector<TrackPtr> &tracks, const QSet<QString> &excluded_ids) {
    const std::int64_t v = std::clamp<std::int64_t>(saturating_int64(value_ms), 0, std::max<std::int64_t>(0, context.duration_ms));
    const bool precision = modifiers.ctrl || modifiers.shift;
    // Tested before the precision case, so Alt wins when held together with Ctrl or Shift. The
    // time is still clamped to the timeline.
    if (modifiers.alt) return {v, std::nullopt};
    if (!context.snap_enabled && !precision) return {v, std::nullopt};
    // The exclusion applies in precision mode only; plain snapping passes an empty set and keeps
    // the edges of the excluded clips as targets.
    std::vector<std::int64_t> candidates = clip_edge_candidates(tracks, context.duration_ms, precision ? excluded_ids : QSet<QString>{});
    if (precision) {
        // Inserted at its sorted place, because the tie rule below needs ascending candidates. A
        // repeat of an existing edge does no harm.
        candidates.insert(std::lower_bound(candidates.begin(), candidates.end(), context.position_ms), context.position_ms);
    }
    std::optional<std::int64_t> nearest;
    for (std::int64_t c : candidates) {
        // Candidates are ascending, so a strict comparison keeps the earlier time on a tie.
        if (!nearest || std::llabs(c - v) < std::llabs(*nearest - v)) nearest = c;
    }
    const std::int64_t threshold = precision ? context.precision_threshold_ms : context.threshold_ms;
    // The threshold is inclusive and the guide is set only when a snap happens. With v 1000,
    // candidates 990 and 1010 and a threshold of 15, both are 10 away and the result is 990.
    if (nearest && std::llabs(*nearest - v) <= threshold) return {*nearest, *nearest};
    return {v, std::nullopt};
}

std::optional<std::pair<std::int64_t, std::int64_t>> gap_interval_at(const std::vector<TrackPtr> &tracks,
                                                                     double value_ms, int row,
                                                                     std::int64_t duration_ms) {
    const double v = std::clamp(value_ms, 0.0, double(std::max<std::int64_t>(0, duration_ms)));
    std::vector<std::pair<double, double>> intervals;
    auto collect = [&intervals](const TrackPtr &track) {
        for (const ClipPtr &clip : track->clips) {
            // Clips without a positive length occupy nothing and cannot split a gap.
            if (clip->end_ms > clip->start_ms) intervals.emplace_back(double(clip->start_ms), double(clip->end_ms));
        }
    };
    if (row >= 0 && row < int(tracks.size())) {
        collect(tracks[std::size_t(row)]);
    } else {
        // With an out-of-range row the clips of all tracks are pooled, so the gap found is blank
        // on every track.
        for (const TrackPtr &track : tracks) collect(track);
    }
    const std::vector<media::MsRange> occupied = media::merge_ranges(intervals);
    std::int64_t left = 0;
    std::int64_t right = duration_ms;
    bool right_found = false;
    for (const auto &[start, end] : occupied) {
        // Spans are half-open: a clip's start belongs to the clip, its end to the gap after it.
        // With clips at 0-1000 and 3000-4000 and a duration of 5000, time 1000 gives (1000, 3000),
        // 3000 gives none, and 4500 gives (4000, 5000).
        if (double(start) <= v && v < double(end)) return std::nullopt;
        if (double(end) <= v) left = std::max(left, end);
        if (double(start) >= v && (!right_found || start < right)) {
            right = start;
            right_found = true;
        }
    }
    // Covers an empty timeline and a time at the very end, where the last clip's end and the
    // duration coincide.
    if (right - left <= 0) return std::nullopt;
    return std::make_pair(left, right);
}

}  // namespace velmora::timeline
