/*
 * Turns the clips, tracks and timing settings of one export into the figures that decide on
 * chunking, and finds the times at which a range may be divided. The estimates work on a timeline
 * built on demand, which borrows the clip records and, while a ScopedPlanningIndex is alive, its
 * cached intervals and cuts. With that index set, the range estimates count frame-safe boundaries
 * instead of raw clip ends, so their results can differ from those outside a plan.
 * export_chunk_decision weighs segments, inputs and a memory-based target against the thresholds,
 * while adaptive_split_point divides a range without changing its output length beyond the frame
 * tolerance when transitions are on.
 */
#include "export/chunk_planning.h"

#include "core/numeric.h"
#include "core/sequence_timecode.h"
#include "export/effect_filters.h"
#include "export/export_batch.h"
#include "media/media.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace velmora {

namespace {

bool chunkplan_is_video_kind(const LayerState &clip) { return clip.kind == ClipKind::Base || clip.kind == ClipKind::Video; }

bool chunkplan_is_picture_kind(const LayerState &clip) {
    return clip.kind == ClipKind::Base || clip.kind == ClipKind::Image || clip.kind == ClipKind::Video;
}

// Rounds down for negative sums too, where plain division would round toward zero: -3 and 0 give
// -2, not -1.
std::int64_t chunkplan_midpoint(std::int64_t start, std::int64_t end) {
    const std::int64_t sum = start + end;
    return sum >= 0 ? sum / 2 : -((-sum + 1) / 2);
}

// Buffer sides are charged in steps of 64 pixels: 1080 counts as 1088, 1920 stays as it is, and
// zero or less costs nothing.
std::int64_t chunkplan_round_up_64(std::int64_t value) { return (std::max<std::int64_t>(0, value) + 63) / 64 * 64; }

// The filter memory one clip's effects need while it is on screen.
std::int64_t chunkplan_clip_memory_cost(const LayerState &clip, std::int64_t canvas_w, std::int64_t canvas_h) {
    // Costs add up, since a clip with colour, blur and shadow needs all those nodes at once.
    // Colour is a flat charge per clip, while blur and shadow grow with the area of their work
    // buffers.
    std::int64_t cost = 0;
    if (chunkplan_is_picture_kind(clip) &&
        (std::abs(clip.color_brightness) > 0.0005 || std::abs(clip.color_contrast) > 0.0005 ||
         std::abs(clip.color_saturation) > 0.0005))
        cost += LUTYUV_ESTIMATED_BYTES_PER_NODE;
    // The blur is sized from the canvas and not from the clip, so a small clip can cost as much as
    // a large one. A strength that yields radius 0 is not charged.
    if (chunkplan_is_picture_kind(clip) && clip.background_blur_enabled) {
        const BlurParameters blur = background_blur_export_parameters(canvas_w, canvas_h, clip.background_blur_strength);
        if (blur.radius > 0)
            cost += chunkplan_round_up_64(blur.work_width) * chunkplan_round_up_64(blur.work_height) *
                    GBLUR_ESTIMATED_BYTES_PER_PIXEL;
    }
    if (clip.kind != ClipKind::Text && clip.drop_shadow_enabled && clip.drop_shadow_blur > 0.01) {
        const DropShadowParameters shadow = drop_shadow_export_parameters(clip);
        cost += chunkplan_round_up_64(shadow.work_width) * chunkplan_round_up_64(shadow.work_height) *
                GBLUR_ESTIMATED_BYTES_PER_PIXEL;
    }
    return cost;
}

}  // namespace

std::int64_t export_command_line_length(const QStringList &command) { return windows_command_line_length(command); }

HardwareDecodeDecision export_hardware_decode_policy(bool requested, const QString &encoder, bool uses_deinterlace,
                                                     std::int64_t input_count) {
    // The first matching rule gives the reason, so the order matters: a job that is both
    // deinterlaced and over the input limit reports "deinterlace". An input count equal to the
    // threshold still decodes in hardware.
    if (!requested) return {false, QStringLiteral("not-requested")};
    if (encoder == QLatin1String("h264_qsv")) return {false, QStringLiteral("qsv-encode-reserved")};
    if (uses_deinterlace) return {false, QStringLiteral("deinterlace")};
    if (std::max<std::int64_t>(0, input_count) > EXPORT_HW_DECODE_INPUT_THRESHOLD) return {false, QStringLiteral("input-fanout")};
    return {true, QStringLiteral("hardware-enabled")};
}


// ---- The context ------------------------------------------------------------------

ExportPlanningContext::ExportPlanningContext(SegmentCompositorRequest request) : request_(std::move(request)) {}

// The copy carries raw pointers into index_, null for absent members. Use it only while this
// context lives and its index is neither reset nor restored.
SegmentCompositorRequest ExportPlanningContext::request() const {
    SegmentCompositorRequest request = request_;
    request.planning_interval_cache = index_.interval_cache ? &*index_.interval_cache : nullptr;
    request.planning_video_cuts = index_.video_cuts ? &*index_.video_cuts : nullptr;
    return request;
}

// Clips without a state are dropped here, so loops over the timeline need no null check, while
// loops over request_.clips do. Like request(), the result points into index_ and must not outlive
// the index that was set when it was made.
ExportTimeline ExportPlanningContext::timeline() const {
    ExportTimeline timeline;
    for (const ChainClip &clip : request_.clips)
        if (clip.state) timeline.clips.push_back(clip.state);
    timeline.tracks = request_.tracks;
    timeline.fps_num = request_.fps_num;
    timeline.fps_den = request_.fps_den;
    timeline.transition = request_.settings.transition;
    timeline.transition_duration_seconds = request_.settings.transition_duration_seconds;
    timeline.interval_cache = index_.interval_cache ? &*index_.interval_cache : nullptr;
    timeline.video_cuts = index_.video_cuts ? &*index_.video_cuts : nullptr;
    return timeline;
}

bool ExportPlanningContext::uses_deinterlace() const {
    const ExportTimeline line = timeline();
    // Looks at the whole project rather than one range, so a single visible deinterlaced clip
    // anywhere gives true.
    return std::any_of(request_.clips.begin(), request_.clips.end(), [&](const ChainClip &clip) {
        return clip.state && chunkplan_is_video_kind(*clip.state) && line.visual_enabled(*clip.state) &&
               media::deinterlace_filter(clip.state->deinterlace_mode).has_value();
    });
}

bool ExportPlanningContext::requests_hardware_decode() const {
    // Unlike uses_deinterlace, this ignores whether the clip is visible; a non-empty path on a
    // base or video clip is enough.
    return std::any_of(request_.clips.begin(), request_.clips.end(), [](const ChainClip &clip) {
        return clip.state && chunkplan_is_video_kind(*clip.state) && !clip.state->path.value_or(QString()).isEmpty();
    });
}

std::int64_t ExportPlanningContext::frame_tolerance_ms() const {
    return export_frame_tolerance_ms(request_.fps_num, request_.fps_den);
}

std::int64_t ExportPlanningContext::expected_output_duration_ms(std::int64_t start_ms, std::int64_t end_ms) const {
    // The qualifier is needed because the member of the same name hides the free function.
    return velmora::expected_output_duration_ms(timeline(), {MsInterval{start_ms, end_ms}});
}

std::vector<std::int64_t> ExportPlanningContext::segment_boundaries(std::int64_t start_ms, std::int64_t end_ms) const {
    // A negative start becomes 0 and the end is raised past it, so the result has at least two
    // entries. ScopedPlanningIndex relies on that when it takes the first, last and inner ones.
    const std::int64_t start = std::max<std::int64_t>(0, start_ms);
    const std::int64_t end = std::max(start + 1, end_ms);
    const ExportTimeline line = timeline();
    // The set sorts the times and merges equal edges. For the range 0 to 10000 with clips at
    // 2000..5000 and 4000..12000 it ends as 0, 2000, 4000, 5000, 10000, which makes four segments.
    std::set<std::int64_t> boundaries{start, end};
    for (const LayerState *clip : line.clips) {
        if (!(line.visual_enabled(*clip) || line.audio_enabled(*clip))) continue;
        const MsInterval interval = effective_export_interval(line, *clip);
        const std::int64_t from = std::max(start, interval.first);
        const std::int64_t to = std::min(end, interval.second);
        if (to <= from) continue;
        boundaries.insert(from);
        boundaries.insert(to);
    }
    return {boundaries.begin(), boundaries.end()};
}

std::int64_t ExportPlanningContext::estimated_segment_count(std::int64_t start_ms, std::int64_t end_ms) const {
    // Gaps between clips count as segments as well, because they lie between two boundaries like
    // any other stretch.
    return std::max<std::int64_t>(1, std::int64_t(segment_boundaries(start_ms, end_ms).size()) - 1);
}

std::int64_t ExportPlanningContext::estimated_segment_count_for_range(std::int64_t start_ms, std::int64_t end_ms) const {
    end_ms = std::max(start_ms + 1, end_ms);
    if (!index_.segment_boundaries) return estimated_segment_count(start_ms, end_ms);
    const std::vector<std::int64_t> &bounds = *index_.segment_boundaries;
    // Counts the boundaries strictly inside the range; one on either end does not divide it. With
    // 0, 2000, 5000, 10000 and the range 2000 to 10000 only 5000 is inside, so the result is 2.
    const auto inside = std::lower_bound(bounds.begin(), bounds.end(), end_ms) -
                        std::upper_bound(bounds.begin(), bounds.end(), start_ms);
    return std::max<std::int64_t>(0, inside) + 1;
}

std::int64_t ExportPlanningContext::estimated_input_instances_for_range(std::int64_t start_ms, std::int64_t end_ms) const {
    const std::int64_t start = std::max<std::int64_t>(0, start_ms);
    const std::int64_t end = std::max(start + 1, end_ms);
    const ExportTimeline line = timeline();
    // The range ends are added by hand because a chunk may start or stop between two indexed
    // boundaries.
    std::set<std::int64_t> boundaries{start, end};
    if (index_.segment_boundaries) {
        const std::vector<std::int64_t> &bounds = *index_.segment_boundaries;
        for (auto it = std::upper_bound(bounds.begin(), bounds.end(), start); it != bounds.end() && *it < end; ++it)
            boundaries.insert(*it);
    }
    struct Overlap {
        const ChainClip *clip;
        std::int64_t start;
        std::int64_t end;
    };
    std::vector<Overlap> overlaps;
    for (const ChainClip &clip : request_.clips) {
        if (!clip.state || !(line.visual_enabled(*clip.state) || line.audio_enabled(*clip.state))) continue;
        const MsInterval interval = effective_export_interval(line, *clip.state);
        const std::int64_t from = std::max(start, interval.first);
        const std::int64_t to = std::min(end, interval.second);
        if (to <= from) continue;
        // Indexed boundaries are already frame-safe, so raw clip ends are added only without an
        // index. Mixing both could create extra slivers and inflate the count.
        if (!index_.segment_boundaries) {
            boundaries.insert(from);
            boundaries.insert(to);
        }
        overlaps.push_back({&clip, from, to});
    }
    // Counting waits until the cuts of all clips are known, since a later clip's edge can divide
    // the overlap of an earlier one.
    const std::vector<std::int64_t> cuts(boundaries.begin(), boundaries.end());
    if (cuts.size() < 2) return 0;
    std::int64_t inputs = 0;
    for (const Overlap &overlap : overlaps) {
        const LayerState &state = *overlap.clip->state;
        // Text and colour clips are not counted as inputs. A shape is counted even without a path,
        // but other kinds need one.
        if (state.kind == ClipKind::Text || state.kind == ClipKind::Color) continue;
        if (state.path.value_or(QString()).isEmpty() && state.kind != ClipKind::Shape) continue;
        // A clip whose picture is off counts only if its sound is on and its media information
        // lists an audio stream.
        if (!line.visual_enabled(state)) {
            const std::optional<VideoInfo> &media = overlap.clip->media;
            if (!line.audio_enabled(state) || !media || media->audio_streams.empty()) continue;
        }
        // Segment starts are the cuts but the last; ends are the cuts but the first.
        const auto starts_below_end = std::int64_t(std::lower_bound(cuts.begin(), cuts.end() - 1, overlap.end) - cuts.begin());
        const auto ends_at_or_below_start =
            std::int64_t(std::upper_bound(cuts.begin() + 1, cuts.end(), overlap.start) - (cuts.begin() + 1));
        // Segments that begin before the overlap ends, less those already over when it starts, are
        // the ones it touches. With cuts 0, 2000, 5000, 10000 and an overlap of 2000 to 10000,
        // three begin in time and one is over, so the clip needs 2 inputs. This avoids walking the
        // segments for each clip.
        inputs += std::max<std::int64_t>(0, starts_below_end - ends_at_or_below_start);
    }
    return inputs;
}

std::optional<std::int64_t> ExportPlanningContext::adaptive_split_point(std::int64_t start, std::int64_t end,
                                                                        std::optional<std::int64_t> preferred_ms) const {
    const std::int64_t tolerance = frame_tolerance_ms();
    // Both halves must be longer than the tolerance, so a range of two tolerances or less has no
    // room for a split.
    if (end - start <= 2 * tolerance) return std::nullopt;
    // The wish of the caller is clamped strictly inside the range; without one the middle is used.
    // The target only ranks candidates and is not itself promised as the result.
    const std::int64_t target =
        std::clamp(preferred_ms.value_or(chunkplan_midpoint(start, end)), start + 1, end - 1);
    const ExportTimeline line = timeline();
    std::set<std::int64_t> layer_boundaries;
    for (const LayerState *clip : line.clips) {
        if (!(line.visual_enabled(*clip) || line.audio_enabled(*clip))) continue;
        const MsInterval interval = effective_export_interval(line, *clip);
        for (const std::int64_t edge : {interval.first, interval.second})
            if (edge > start && edge < end) layer_boundaries.insert(edge);
    }
    const std::vector<std::int64_t> cut_list = video_cut_boundaries_for_ranges(line, {MsInterval{start, end}});
    const std::set<std::int64_t> transition_cuts(cut_list.begin(), cut_list.end());
    const ExportBoundaries safe =
        frame_safe_export_boundaries(start, end, layer_boundaries, transition_cuts, request_.fps_num, request_.fps_den);
    std::vector<std::int64_t> candidates;
    // The first and last split times are the range ends, which would leave an empty half, so only
    // the inner ones are candidates.
    if (safe.split_times.size() > 2) candidates.assign(safe.split_times.begin() + 1, safe.split_times.end() - 1);
    // Nearest to the target first, and the earlier time on a tie, which keeps the choice
    // repeatable.
    const auto by_distance = [target](std::int64_t a, std::int64_t b) {
        return std::make_tuple(std::llabs(a - target), a) < std::make_tuple(std::llabs(b - target), b);
    };
    const auto quantized = [&](std::int64_t ms) {
        return sequence_timecode::quantize_ms(ms, request_.fps_num, request_.fps_den);
    };

    if (line.transition != TRANSITION_NONE && !safe.effective_cuts.empty()) {
        const std::vector<std::int64_t> cuts(safe.effective_cuts.begin(), safe.effective_cuts.end());
        const std::int64_t requested =
            std::max<std::int64_t>(1, std::int64_t(round_half_even(line.transition_duration_seconds * 1000.0)));
        // Clearance on each side of a cut: a 500 ms transition asks for 1000 ms, unless two frame
        // tolerances are more.
        const std::int64_t margin = std::max(2 * tolerance, 2 * requested);
        const std::int64_t whole = expected_output_duration_ms(start, end);
        // Two checks are needed. The nearest cut on either side must be at least the margin away,
        // and a point on a cut fails with distance 0. Then the expected lengths of both halves
        // must add up to that of the whole within the tolerance, otherwise the split would alter a
        // transition's overlap and the joined length.
        const auto preserves = [&](std::int64_t point) {
            const auto at_or_above = std::lower_bound(cuts.begin(), cuts.end(), point);
            if (at_or_above != cuts.end() && *at_or_above - point < margin) return false;
            if (at_or_above != cuts.begin() && point - *(at_or_above - 1) < margin) return false;
            const std::int64_t halves = expected_output_duration_ms(start, point) + expected_output_duration_ms(point, end);
            return std::llabs(halves - whole) <= tolerance;
        };
        // Existing clip edges are tried first, because a split there adds no new segment boundary.
        // Effective transition cuts are left out.
        std::vector<std::int64_t> plain;
        for (const std::int64_t candidate : candidates)
            if (!safe.effective_cuts.count(candidate)) plain.push_back(candidate);
        std::sort(plain.begin(), plain.end(), by_distance);
        for (const std::int64_t candidate : plain)
            if (preserves(candidate)) return candidate;
        // When no clip edge fits, each gap between neighbouring cuts offers its point nearest the
        // target. Take the range 0 to 30000, a cut at 10000, margin 1000 and target 15000: the
        // gaps offer about 9000 and 15000, and 15000 is tried first.
        std::vector<std::int64_t> anchors{start};
        anchors.insert(anchors.end(), cuts.begin(), cuts.end());
        anchors.push_back(end);
        std::set<std::int64_t> kept;
        for (std::size_t i = 0; i + 1 < anchors.size(); ++i) {
            const std::int64_t left = anchors[i], right = anchors[i + 1];
            const std::int64_t lower = left + (safe.effective_cuts.count(left) ? margin : tolerance);
            const std::int64_t upper = right - (safe.effective_cuts.count(right) ? margin : tolerance);
            if (upper <= lower) continue;
            const std::int64_t point = quantized(std::clamp(target, lower, upper));
            // Rounding to the frame grid can move the point out of its gap or too near a range
            // end, so the limits are checked again after it.
            if (point > start + tolerance && point < end - tolerance && point >= lower && point <= upper) kept.insert(point);
        }
        std::vector<std::int64_t> ordered(kept.begin(), kept.end());
        std::sort(ordered.begin(), ordered.end(), by_distance);
        for (const std::int64_t point : ordered)
            if (preserves(point)) return point;
        // Gives up rather than falling through to the plain search below, which knows nothing of
        // transitions and could cut into one.
        return std::nullopt;
    }
    if (!candidates.empty()) return *std::min_element(candidates.begin(), candidates.end(), by_distance);
    // No clip edge lies inside, for example within one long clip, so the clip itself is divided at
    // the grid point for the target.
    const std::int64_t point = quantized(target);
    if (point <= start + tolerance || point >= end - tolerance) return std::nullopt;
    return point;
}

std::int64_t ExportPlanningContext::chunk_segment_target(std::int64_t start_ms, std::int64_t end_ms) const {
    // Keeps the blur sizing from seeing a zero or negative canvas.
    const std::int64_t canvas_w = std::max<std::int64_t>(2, request_.canvas_width);
    const std::int64_t canvas_h = std::max<std::int64_t>(2, request_.canvas_height);
    const ExportTimeline line = timeline();
    // (time, 0 for an end and 1 for a start, signed cost): ends sort first at equal times.
    std::vector<std::tuple<std::int64_t, int, std::int64_t>> events;
    for (const LayerState *clip : line.clips) {
        if (!line.visual_enabled(*clip)) continue;
        const MsInterval interval = effective_export_interval(line, *clip);
        const std::int64_t from = std::max(start_ms, interval.first);
        const std::int64_t to = std::min(end_ms, interval.second);
        if (to <= from) continue;
        const std::int64_t cost = chunkplan_clip_memory_cost(*clip, canvas_w, canvas_h);
        // Clips without costly effects cannot raise the peak, so they add no events.
        if (cost <= 0) continue;
        events.emplace_back(from, 1, cost);
        events.emplace_back(to, 0, -cost);
    }
    if (events.empty()) return EXPORT_CHUNK_SEGMENT_TARGET;
    // The end-before-start order keeps back-to-back clips from counting as simultaneous: if one
    // costing 100 stops at 5000 and another costing 100 starts there, the peak is 100, not 200.
    std::sort(events.begin(), events.end());
    std::int64_t total = 0, peak = 0;
    for (const auto &[time, order, delta] : events) {
        total = std::max<std::int64_t>(0, total + delta);
        peak = std::max(peak, total);
    }
    return chunk_segment_target_for_peak(peak);
}

std::int64_t chunk_segment_target_for_peak(std::int64_t peak_bytes) {
    if (peak_bytes <= 0) return EXPORT_CHUNK_SEGMENT_TARGET;
    // With the limits given in the header the budget is 375809638 bytes, about 358 MiB. A peak of
    // 8 MiB then allows 44 segments; a peak above the budget divides to 0 and is raised to 1, and
    // a very small one is capped at 500.
    const auto budget = std::int64_t(std::floor(double(COMMON_FILTER_MEMORY_LIMIT_BYTES - COMMON_FILTER_MEMORY_BASE_BYTES) / 1.75 * 0.7));
    return std::max<std::int64_t>(1, std::min(EXPORT_CHUNK_SEGMENT_TARGET, budget / peak_bytes));
}

// ---- The planning index ---------------------------------------------------------------

ScopedPlanningIndex::ScopedPlanningIndex(ExportPlanningContext &context, std::int64_t start_ms, std::int64_t end_ms)
    : context_(context), saved_(context.index()) {
    ExportPlanningIndex &index = context_.index();
    // An empty cache goes in and the other members are cleared first, so the values below are
    // worked out for this range and not read from an enclosing plan.
    index.interval_cache.emplace();
    index.video_cuts.reset();
    index.segment_boundaries.reset();
    const std::vector<std::int64_t> raw = context_.segment_boundaries(start_ms, end_ms);
    index.segment_boundaries = raw;
    // Taken after the cache is in place, so it shares the new cache, but before the cuts are
    // stored, so its cut list is still null while the cuts are being computed.
    const ExportTimeline line = context_.timeline();
    const std::int64_t start = raw.front(), end = raw.back();
    index.video_cuts = video_cut_boundaries_for_ranges(line, {MsInterval{start, end}});
    const std::set<std::int64_t> layer(raw.begin() + 1, raw.end() - 1);
    const std::set<std::int64_t> cuts(index.video_cuts->begin(), index.video_cuts->end());
    const ExportBoundaries safe =
        frame_safe_export_boundaries(start, end, layer, cuts, line.fps_num, line.fps_den);
    // Replaces the raw clip edges stored above, so later range estimates count the frame-safe
    // boundaries.
    index.segment_boundaries = safe.split_times;
}

// Requests and timelines taken during the scope point at the index being replaced here, so they
// must not be used afterwards. The context has to outlive this object.
ScopedPlanningIndex::~ScopedPlanningIndex() { context_.index() = std::move(saved_); }

// ---- Decisions ---------------------------------------------------------------------------

bool should_use_long_export_mode(std::int64_t duration_ms, const QString &encoder, std::int64_t segment_count,
                                 std::int64_t segment_target, const ExportProfile &profile) {
    // Length does not matter once there are too many segments: with a target of 500, 500 segments
    // may still run whole but 501 may not.
    if (segment_count > std::max<std::int64_t>(1, segment_target)) return true;
    // Tested before the profile, so the limit for this encoder also holds for the two master
    // profiles.
    if (encoder == QLatin1String("h264_qsv")) return duration_ms >= 2700000;
    if (profile.key == HIGH_QUALITY_MOV || profile.key == LOSSLESS_MASTER_MKV) return duration_ms >= 1800000;
    return duration_ms >= 7200000;
}

ExportChunkDecision export_chunk_decision(const ExportPlanningContext &context, const ExportQueueItem &item,
                                          const QString &encoder, const ExportProfile &profile) {
    ExportChunkDecision decision;
    decision.segments = context.estimated_segment_count(item.start_ms, item.end_ms);
    decision.inputs = context.estimated_input_instances_for_range(item.start_ms, item.end_ms);
    decision.segment_target = context.chunk_segment_target(item.start_ms, item.end_ms);
    decision.long_mode =
        should_use_long_export_mode(item.duration_ms(), encoder, decision.segments, decision.segment_target, profile);
    // Too many inputs force chunks even for a short job. long_mode then stays false, so a caller
    // can tell the two causes apart.
    decision.chunked = decision.long_mode || decision.inputs > EXPORT_RUNTIME_INPUT_FANOUT_CAP;
    return decision;
}

bool export_profile_uses_audio_sidecars(const ExportProfile &profile) {
    return profile.muxer == QLatin1String("mp4") && profile.audio_encoder == QLatin1String("aac");
}

std::int64_t estimated_mp4_audio_sidecar_bytes(const ExportProfile &profile,
                                               const std::vector<std::int64_t> &chunked_durations_ms) {
    if (!export_profile_uses_audio_sidecars(profile)) return 0;
    std::int64_t raw = 0;
    // 192 bytes per millisecond is 48 samples of two channels at two bytes each. A duration of
    // zero or less is charged as 1 ms.
    for (const std::int64_t duration : chunked_durations_ms) raw += std::max<std::int64_t>(1, duration) * 192;
    // Adds the 5 % in whole numbers and rounds up: 1 ms gives 192 bytes, which becomes 202 and not
    // 201.
    return (raw * 105 + 99) / 100;
}

}  // namespace velmora
