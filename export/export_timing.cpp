/*
 * Turns the clips of a timeline into the times an export needs: frame-aligned clip intervals,
 * split points inside a range, cuts where transitions go, and the expected length of the result.
 * For a length, the ranges are merged, cuts strictly inside them divide them into groups, and the
 * groups' frame counts are joined with overlaps. Times are whole milliseconds, converted to frames
 * at the timeline's rate, and length totals saturate instead of overflowing. The interval cache
 * and the ready-made cut list in ExportTimeline are optional, and whoever supplies them must keep
 * them in step with the clips and the rate.
 */
#include "export/export_timing.h"

#include "core/numeric.h"
#include "core/sequence_timecode.h"
#include "media/media_values.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

namespace velmora {

namespace tc = sequence_timecode;

// An unknown track id yields null, which the two checks below pass on to the clip.
const TrackState *ExportTimeline::track_of(const LayerState &clip) const { return tracks.value(clip.track_id, nullptr); }

bool ExportTimeline::visual_enabled(const LayerState &clip) const { return clip.visual_enabled_for(track_of(clip)); }

bool ExportTimeline::audio_enabled(const LayerState &clip) const { return clip.audio_enabled_for(track_of(clip)); }

double export_frame_duration_ms(std::int64_t fps_num, std::int64_t fps_den) {
    const auto [num, den] = tc::normalized_rate(fps_num, fps_den);
    return 1000.0 * double(den) / double(num);
}

std::int64_t export_frame_tolerance_ms(std::int64_t fps_num, std::int64_t fps_den) {
    const auto [num, den] = tc::normalized_rate(fps_num, fps_den);
    // ceil(1000 x den / num) in exact arithmetic.
    const i128 ceiling = (i128(1000) * den + num - 1) / num;
    return std::max<std::int64_t>(2, saturate_int64(ceiling));
}

// The clip's place on the timeline with both ends moved to frame times, so that neighbouring clips
// can be compared on the same grid.
MsInterval effective_export_interval(const ExportTimeline &timeline, const LayerState &clip) {
    // Entries are keyed by the clip's address, so a cache must not outlive a change to a clip, its
    // place in memory or the frame rate.
    if (timeline.interval_cache) {
        if (auto it = timeline.interval_cache->find(&clip); it != timeline.interval_cache->end()) return it->second;
    }
    const std::int64_t raw_start = std::max<std::int64_t>(0, clip.start_ms);
    // A clip with no length or a reversed one still gets 1 ms here; the saturating add keeps a
    // huge start from wrapping.
    std::int64_t raw_end = std::max(sat_add(raw_start, 1), clip.end_ms);
    if (clip.has_audio_source()) {
        const std::int64_t capacity = clip.timeline_capacity_ms();
        // A clip with an audio source ends where its capacity runs out; a capacity of zero or less
        // sets no limit.
        if (capacity > 0) raw_end = std::min(raw_end, sat_add(raw_start, capacity));
    }
    const std::int64_t start_frame = tc::frame_index_from_ms(raw_start, timeline.fps_num, timeline.fps_den);
    std::int64_t end_frame = tc::frame_index_from_ms(raw_end, timeline.fps_num, timeline.fps_den);
    // Both ends of a short clip can fall on the same frame index, so the interval is widened to
    // one frame.
    if (end_frame <= start_frame) end_frame = start_frame + 1;
    const MsInterval interval{tc::ms_from_frame_index(start_frame, timeline.fps_num, timeline.fps_den),
                              tc::ms_from_frame_index(end_frame, timeline.fps_num, timeline.fps_den)};
    if (timeline.interval_cache) (*timeline.interval_cache)[&clip] = interval;
    return interval;
}

// Split points for one range, starting with `start` and finishing with `end`. Close points are
// clustered, each cluster is reduced to one frame time, and those times are thinned against their
// neighbours. `collapsed` counts the points merged or dropped on the way.
ExportBoundaries frame_safe_export_boundaries(std::int64_t start, std::int64_t end,
                                              const std::set<std::int64_t> &layer_boundaries,
                                              const std::set<std::int64_t> &transition_cuts, std::int64_t fps_num,
                                              std::int64_t fps_den) {
    ExportBoundaries result;
    if (end <= start) {
        // An empty or reversed range still yields one piece of at least 1 ms, without cuts.
        result.split_times = {start, std::max(sat_add(start, 1), end)};
        return result;
    }
    const std::int64_t tolerance = export_frame_tolerance_ms(fps_num, fps_den);

    // The set also removes a time present in both sources, which therefore does not count as
    // collapsed.
    std::set<std::int64_t> inside;
    for (const auto *source : {&layer_boundaries, &transition_cuts})
        for (std::int64_t t : *source)
            if (t > start && t < end) inside.insert(t);

    // A chain of close points forms one cluster however long it grows.
    std::vector<std::vector<std::int64_t>> clusters;
    for (std::int64_t t : inside) {
        // The gap is measured from the cluster's last point, not its first: with a tolerance of
        // 40, the times 100, 130, 165 and 300 form {100, 130, 165} and {300}.
        if (clusters.empty() || t - clusters.back().back() >= tolerance) clusters.emplace_back();
        clusters.back().push_back(t);
    }

    std::vector<std::int64_t> candidates;
    std::set<std::int64_t> quantized_cuts;
    for (const auto &cluster : clusters) {
        result.collapsed += std::int64_t(cluster.size()) - 1;
        i128 sum = 0;
        for (std::int64_t t : cluster) sum += t;
        const i128 size = i128(cluster.size());
        // A cluster holding transition cuts is represented by the cut nearest its mean, so the cut
        // is not averaged away. For 100, 130, 165 with cuts at 100 and 165, the sum is 395 and the
        // distances are |300 - 395| = 95 and |495 - 395| = 100, so 100 is taken.
        std::optional<std::int64_t> nearest_cut;
        for (std::int64_t t : cluster) {
            if (!transition_cuts.count(t)) continue;
            // |t - mean| compared as |t x size - sum|; the earlier wins a tie.
            const auto distance = [&](std::int64_t v) {
                const i128 d = i128(v) * size - sum;
                return d < 0 ? -d : d;
            };
            if (!nearest_cut || distance(t) < distance(*nearest_cut)) nearest_cut = t;
        }
        std::int64_t representative = 0;
        if (nearest_cut) {
            representative = *nearest_cut;
        } else {
            // The mean rounded with halves to even, exactly.
            i128 q = floor_div(sum, size);
            // Doubling the remainder compares it with one half without fractions: 201 / 2 gives
            // 100, 203 / 2 gives 102.
            const i128 twice_rest = 2 * (sum - q * size);
            if (twice_rest > size || (twice_rest == size && q % 2 != 0)) ++q;
            representative = saturate_int64(q);
        }
        const std::int64_t quantized =
            std::clamp(tc::quantize_ms(representative, fps_num, fps_den), start, end);
        // The range's ends are already split points, so a point that lands on one adds nothing,
        // and a cut there is not reported as effective.
        if (quantized == start || quantized == end) {
            ++result.collapsed;
            continue;
        }
        candidates.push_back(quantized);
        // Recorded by its quantized time, because the steps below no longer see the original one.
        if (nearest_cut) quantized_cuts.insert(quantized);
    }
    std::sort(candidates.begin(), candidates.end());

    std::vector<std::int64_t> kept{start};
    for (std::int64_t t : candidates) {
        // At 30 fps frame times lie 33 or 34 ms apart while the tolerance is 34, so points from
        // separate clusters can still be too close here. A point too near `start` is dropped even
        // if it is a cut, since `start` must stay.
        if (t - kept.back() < tolerance) {
            ++result.collapsed;
            // A cut wins over an ordinary point just before it.
            if (quantized_cuts.count(t) && kept.back() != start && kept.back() != end) kept.back() = t;
        } else if (end - t < tolerance) {
            // The point gives way to `end`, which has to remain the last split time.
            ++result.collapsed;
        } else {
            kept.push_back(t);
        }
    }
    kept.push_back(end);

    // A replacement can move a point closer to its predecessor.
    std::vector<std::int64_t> thinned{kept.front()};
    for (std::size_t i = 1; i + 1 < kept.size(); ++i) {
        if (kept[i] - thinned.back() < tolerance) {
            ++result.collapsed;
            continue;
        }
        thinned.push_back(kept[i]);
    }
    thinned.push_back(end);

    result.split_times = thinned;
    // Cuts are reported from the surviving inner points, so each effective cut is also a split
    // time.
    for (std::size_t i = 1; i + 1 < thinned.size(); ++i)
        if (quantized_cuts.count(thinned[i])) result.effective_cuts.insert(thinned[i]);
    return result;
}

// The shared merge works on doubles, which hold whole milliseconds exactly up to 2^53.
std::vector<MsInterval> merged_export_ranges(const std::vector<MsInterval> &ranges) {
    std::vector<std::pair<double, double>> reals;
    reals.reserve(ranges.size());
    for (const auto &[start, end] : ranges) reals.emplace_back(double(start), double(end));
    return media::merge_ranges(reals);
}

namespace {

// The edges are excluded: a cut at a range's start or end has exported material on one side at
// most, so there is nothing to join.
bool strictly_inside_some(std::int64_t t, const std::vector<MsInterval> &merged) {
    return std::any_of(merged.begin(), merged.end(), [&](const MsInterval &r) { return t > r.first && t < r.second; });
}

// Picture or sound alone is enough; an opacity or volume of 0.0001 or less counts as nothing.
bool contributes(const ExportTimeline &timeline, const LayerState &clip) {
    return (timeline.visual_enabled(clip) && clip.opacity > 0.0001) ||
           (timeline.audio_enabled(clip) && clip.volume > 0.0001);
}

}  // namespace

std::vector<std::int64_t> video_cut_boundaries_for_ranges(const ExportTimeline &timeline,
                                                          const std::vector<MsInterval> &ranges) {
    const std::vector<MsInterval> merged = merged_export_ranges(ranges);
    std::set<std::int64_t> cuts;
    // A supplied list replaces the search through the clips and is merely filtered by range; an
    // empty one means no cuts.
    if (timeline.video_cuts) {
        for (std::int64_t t : *timeline.video_cuts)
            if (strictly_inside_some(t, merged)) cuts.insert(t);
        return {cuts.begin(), cuts.end()};
    }
    struct Placed {
        MsInterval interval;
        QString layer_id;
    };
    // Cuts are sought within a track, so clips that meet on different tracks do not make one.
    std::map<QString, std::vector<Placed>> by_track;
    for (const LayerState *clip : timeline.clips) {
        if (!timeline.visual_enabled(*clip)) continue;
        if (clip->kind != ClipKind::Base && clip->kind != ClipKind::Video) continue;
        by_track[clip->track_id].push_back({effective_export_interval(timeline, *clip), clip->layer_id});
    }
    const std::int64_t tolerance = export_frame_tolerance_ms(timeline.fps_num, timeline.fps_den);
    for (auto &[track_id, placed] : by_track) {
        // The layer id settles equal intervals, which keeps the order independent of the clip
        // list.
        std::sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
            return std::tie(a.interval.first, a.interval.second, a.layer_id) <
                   std::tie(b.interval.first, b.interval.second, b.layer_id);
        });
        for (std::size_t i = 1; i < placed.size(); ++i) {
            const std::int64_t left_end = placed[i - 1].interval.second;
            const std::int64_t right_start = placed[i].interval.first;
            // A small gap or overlap still counts as a cut. At 25 fps, ends at 1000 and starts at
            // 1040 differ by exactly the tolerance of 40, and the midpoint 1020 is then moved to a
            // frame time.
            if (std::llabs(left_end - right_start) > tolerance) continue;
            const double midpoint = (double(left_end) + double(right_start)) / 2.0;
            const std::int64_t cut = tc::quantize_ms(midpoint, timeline.fps_num, timeline.fps_den);
            if (strictly_inside_some(cut, merged)) cuts.insert(cut);
        }
    }
    return {cuts.begin(), cuts.end()};
}

// Lengths of the pieces between cuts: a range 0 to 5000 with cuts at 2000 and 3000 gives 2000,
// 1000, 2000.
std::vector<std::int64_t> transition_group_durations_ms(const ExportTimeline &timeline,
                                                        const std::vector<MsInterval> &ranges) {
    const std::vector<MsInterval> merged = merged_export_ranges(ranges);
    const std::vector<std::int64_t> cuts = video_cut_boundaries_for_ranges(timeline, merged);
    std::vector<std::int64_t> durations;
    for (const auto &[start, end] : merged) {
        std::int64_t piece_start = start;
        for (std::int64_t cut : cuts) {
            // The list holds the cuts of all merged ranges, so those outside this one are passed
            // over.
            if (cut <= start || cut >= end) continue;
            if (cut > piece_start) durations.push_back(std::max<std::int64_t>(1, cut - piece_start));
            piece_start = cut;
        }
        if (end > piece_start) durations.push_back(std::max<std::int64_t>(1, end - piece_start));
    }
    return durations;
}

// Frames are counted as differences of frame indices rather than from rounded lengths, so the
// groups of a range add up to its own frame count. Pieces that span no frame are left out, so this
// list can be shorter than the one in milliseconds.
std::vector<std::int64_t> transition_group_frames(const ExportTimeline &timeline, const std::vector<MsInterval> &ranges) {
    const std::vector<MsInterval> merged = merged_export_ranges(ranges);
    const std::vector<std::int64_t> cuts = video_cut_boundaries_for_ranges(timeline, merged);
    const auto frame = [&](std::int64_t ms) { return tc::frame_index_from_ms(ms, timeline.fps_num, timeline.fps_den); };
    std::vector<std::int64_t> frames;
    const auto piece = [&](std::int64_t from, std::int64_t to) {
        if (to > from && frame(to) > frame(from)) frames.push_back(frame(to) - frame(from));
    };
    for (const auto &[start, end] : merged) {
        std::int64_t piece_start = start;
        for (std::int64_t cut : cuts) {
            if (cut <= start || cut >= end) continue;
            piece(piece_start, cut);
            piece_start = cut;
        }
        piece(piece_start, end);
    }
    return frames;
}

TransitionFrameJoin transition_frame_join(const std::vector<std::int64_t> &group_frames, double transition_seconds,
                                          std::int64_t fps_num, std::int64_t fps_den) {
    TransitionFrameJoin join;
    if (group_frames.empty()) return join;
    // A zero, negative or tiny transition setting still asks for one frame.
    const std::int64_t requested_ms = std::max<std::int64_t>(1, round_half_even_int(transition_seconds * 1000.0));
    const std::int64_t requested = std::max<std::int64_t>(1, tc::frame_index_from_ms(requested_ms, fps_num, fps_den));
    join.total_frames = group_frames.front();
    for (std::size_t i = 1; i < group_frames.size(); ++i) {
        // An overlap takes at most half of the next group and half of what is joined so far. At 25
        // fps with 0.4 s (10 frames), groups of 50, 12 and 60 overlap by 6 and 10, giving 56 and
        // then 106 frames. A one-frame group gets an overlap of 0, which is still listed so that
        // the entries match the joins.
        const std::int64_t overlap = std::min({requested, group_frames[i] / 2, join.total_frames / 2});
        join.overlap_frames.push_back(overlap);
        join.total_frames = sat_add(join.total_frames, group_frames[i] - overlap);
    }
    return join;
}

// Rounded down to whole microseconds, with a negative count taken as zero; 106 frames at 25 fps
// give 4240000. The wide type keeps the product from overflowing.
std::int64_t frame_span_us(std::int64_t frames, std::int64_t fps_num, std::int64_t fps_den) {
    const auto [num, den] = tc::normalized_rate(fps_num, fps_den);
    return saturate_int64(floor_div(i128(std::max<std::int64_t>(0, frames)) * den * 1000000, i128(num)));
}

std::int64_t expected_output_duration_ms(const ExportTimeline &timeline, const std::vector<MsInterval> &ranges) {
    // Without a transition nothing overlaps, so the merged ranges simply add up.
    if (timeline.transition == QStringLiteral("なし")) {
        std::int64_t total = 0;
        for (const auto &[start, end] : merged_export_ranges(ranges)) total = sat_add(total, std::max<std::int64_t>(1, end - start));
        return std::max<std::int64_t>(1, total);
    }
    const std::vector<std::int64_t> groups = transition_group_frames(timeline, ranges);
    if (groups.empty()) return 1;
    if (groups.size() == 1) {
        // One group is a plain range: the file is as long as the range.
        std::int64_t total = 0;
        // There may be several lengths for the one group, because pieces without a frame are
        // missing from `groups`; all of them are summed to reach the full range.
        for (const std::int64_t d : transition_group_durations_ms(timeline, ranges)) total = sat_add(total, d);
        return std::max<std::int64_t>(1, total);
    }
    const TransitionFrameJoin join =
        transition_frame_join(groups, timeline.transition_duration_seconds, timeline.fps_num, timeline.fps_den);
    return std::max<std::int64_t>(1, frame_span_us(join.total_frames, timeline.fps_num, timeline.fps_den) / 1000);
}

// The latest end among clips that can be seen or heard, as stored and not frame-aligned; 0 when
// there are none. Disabled, transparent or silent clips do not extend it.
std::int64_t effective_export_content_end_ms(const ExportTimeline &timeline) {
    std::int64_t content_end = 0;
    for (const LayerState *clip : timeline.clips)
        if (contributes(timeline, *clip)) content_end = std::max(content_end, std::max<std::int64_t>(0, clip->end_ms));
    return content_end;
}

bool queue_item_has_export_content(const ExportTimeline &timeline, const ExportQueueItem &item) {
    return std::any_of(timeline.clips.begin(), timeline.clips.end(), [&](const LayerState *clip) {
        // Touching is not overlapping: a clip that ends exactly at the item's start does not
        // count.
        return clip->end_ms > item.start_ms && clip->start_ms < item.end_ms && contributes(timeline, *clip);
    });
}

// The smallest positive length wins, and zero or less means unknown: 10000 saved, 9800 probed and
// no content end give 9800. The result is 0 when none is known.
std::int64_t effective_source_duration_ms(const LayerState &clip, const std::optional<VideoInfo> &probed) {
    std::int64_t best = 0;
    // A source cut short holds only up to its content end, whatever its
    // header and the saved clip say.
    for (std::int64_t candidate : {clip.source_duration_ms, probed ? probed->duration_ms : std::int64_t(0),
                                   probed ? probed->content_end_ms : std::int64_t(0)})
        if (candidate > 0 && (best == 0 || candidate < best)) best = candidate;
    return best;
}

}  // namespace velmora
