/*
 * Computes the limits, snapped positions and provisional in-points of a clip drag, without
 * changing a clip or keeping state between calls. Trim bounds intersect the ranges of the grouped
 * clips, with source time turned into timeline time by one rate rule. Snapping works on plain edge
 * times and knows nothing of those bounds, so a caller that wants both must combine them. The
 * in-point preview applies the same rate rule in the opposite direction.
 */
#include "timeline/clip_drag.h"

#include "core/numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora::timeline {

namespace {

// A rate of 0 has to become 1.0 before the clamp, which would otherwise turn it into 0.25. A
// negative rate does end at 0.25.
double clamped_rate(double rate) {
    if (!std::isfinite(rate) || rate == 0.0) rate = 1.0;
    return std::clamp(rate, 0.25, 4.0);
}

}  // namespace

std::int64_t source_headroom_timeline_ms(std::int64_t source_ms, double rate) {
    // Rounding down keeps the trim inside the media: 1000 ms at rate 3 gives 333 ms, which uses
    // 999 ms of source.
    return std::max<std::int64_t>(0, std::int64_t(std::floor(double(std::max<std::int64_t>(0, source_ms)) / clamped_rate(rate))));
}

std::pair<std::int64_t, std::int64_t> trim_delta_bounds(const std::vector<DragGroupRecord> &group, const QString &mode,
                                                        std::int64_t sequence_duration_ms) {
    std::int64_t lower = std::numeric_limits<std::int64_t>::min();
    std::int64_t upper = std::numeric_limits<std::int64_t>::max();
    for (const DragGroupRecord &r : group) {
        const std::int64_t d = std::max<std::int64_t>(1, r.orig_end - r.orig_start);
        std::int64_t lo = 0, hi = 0;
        if (mode == QStringLiteral("start")) {
            lo = -r.orig_start;
            // A clip starting at 1000 with its in-point at 500 and rate 2 can open to the left by
            // 250 ms, not by 1000.
            if (r.has_source) lo = std::max(lo, -source_headroom_timeline_ms(r.source_in_ms, r.playback_rate));
            hi = d - 1;
        } else {
            lo = -(d - 1);
            hi = r.has_source ? source_headroom_timeline_ms(r.source_duration_ms - r.source_out_ms, r.playback_rate)
                              : std::max<std::int64_t>(0, sequence_duration_ms - r.orig_end);
        }
        // The group shares one delta, so the tightest clip decides on both sides.
        lower = std::max(lower, lo);
        upper = std::min(upper, hi);
    }
    if (group.empty()) return {0, 0};
    return {lower, upper};
}

ClipSnap snap_clip_edges(const std::vector<std::int64_t> &candidates, std::int64_t threshold_ms, const QString &mode,
                         std::int64_t start, std::int64_t end, const std::vector<std::int64_t> &moving_edges) {
    ClipSnap result{start, end, std::nullopt};
    if (candidates.empty()) return result;
    if (mode == QStringLiteral("move")) {
        const std::vector<std::int64_t> edges = moving_edges.empty() ? std::vector<std::int64_t>{start, end} : moving_edges;
        std::optional<std::pair<std::int64_t, std::int64_t>> best;  // (candidate, edge)
        std::int64_t best_score = std::numeric_limits<std::int64_t>::max();
        for (const std::int64_t c : candidates) {
            for (const std::int64_t e : edges) {
                const std::int64_t score = std::llabs(c - e);
                if (score < best_score) {
                    best_score = score;
                    best = std::make_pair(c, e);
                }
            }
        }
        // Only the best pair is tried: if it would put the start below 0, nothing snaps. Start
        // 960, end 1960, candidate 1000 and threshold 50 give 1000 to 2000 with the guide at 1000.
        if (best && best_score <= threshold_ms && start + (best->first - best->second) >= 0) {
            const std::int64_t shift = best->first - best->second;
            return {start + shift, end + shift, best->first};
        }
        return result;
    }
    const std::int64_t edge = mode == QStringLiteral("start") ? start : end;
    std::int64_t nearest = candidates.front();
    for (const std::int64_t c : candidates)
        if (std::llabs(c - edge) < std::llabs(nearest - edge)) nearest = c;  // ascending: ties keep the lower
    if (std::llabs(nearest - edge) > threshold_ms) return result;
    if (mode == QStringLiteral("start") && nearest < end) return {nearest, end, nearest};
    if (mode == QStringLiteral("end") && nearest > start) return {start, nearest, nearest};
    return result;
}

std::int64_t provisional_source_in_ms(const DragGroupRecord &record, std::int64_t new_start) {
    // The same rate rule as the headroom, so the in-point shown while
    // dragging never runs ahead of the bound that stops the drag.
    const double rate = clamped_rate(record.playback_rate);
    // At rate 2, a start dragged from 1000 to 1250 takes an in-point of 500 to 1000.
    const std::int64_t shift = round_half_even_int(double(new_start - record.orig_start) * rate);
    const std::int64_t limit = record.source_out_ms > record.source_in_ms ? record.source_out_ms : record.source_duration_ms;
    std::int64_t upper = std::max<std::int64_t>(0, limit - 1);
    if (limit <= 0) upper = std::numeric_limits<std::int64_t>::max();  // unknown length bounds nothing
    return std::clamp<std::int64_t>(record.source_in_ms + shift, 0, upper);
}

}  // namespace velmora::timeline
