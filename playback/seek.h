#pragma once
// Seek planning: where each kind of seek lands, the debounce that turns a
// burst of seeks into one forced synchronisation, and where a seek that
// waited for the media to load is finally applied.

#include <QList>
#include <cstdint>
#include <optional>
#include <utility>

namespace velmora {

inline constexpr int PREVIEW_SEEK_DEBOUNCE_MS = 70;
// Edit-point jumps skip points closer than this to the playhead.
inline constexpr std::int64_t EDIT_POINT_TOLERANCE_MS = 2;

std::int64_t clamp_playhead(std::int64_t position_ms, std::int64_t duration_ms);

// A seek snapped to the sequence frame grid; at or beyond the duration the
// exact end, which need not lie on a frame.
std::int64_t frame_seek_target(std::int64_t position_ms, std::int64_t duration_ms, std::int64_t fps_numerator,
                               std::int64_t fps_denominator);
// The time of the frame `frame_count` frames from the playhead's frame (not before frame 0).
std::int64_t frame_step_target(std::int64_t playhead_ms, int frame_count, std::int64_t fps_numerator,
                               std::int64_t fps_denominator);

// The next (direction > 0) or previous edit point: 0, the duration, every
// keep range's ends and every clip's ends.
std::int64_t edit_point_target(std::int64_t playhead_ms, int direction, std::int64_t duration_ms,
                               const QList<std::pair<std::int64_t, std::int64_t>> &keep_ranges,
                               const QList<std::pair<std::int64_t, std::int64_t>> &clip_spans);

// The debounce on an explicit clock: every request moves the deadline to
// 70 ms after it, so a burst is flushed once, at its last position.
class SeekCoalescer {
public:
    void request(std::int64_t position_ms, std::int64_t now_ms);
    // The position to flush when the deadline has passed (and forgets it).
    std::optional<std::int64_t> take_due(std::int64_t now_ms);
    std::optional<std::int64_t> pending() const { return _pending; }
    std::int64_t deadline_ms() const { return _deadline_ms; }
    void clear() { _pending.reset(); }

private:
    std::optional<std::int64_t> _pending;
    std::int64_t _deadline_ms = 0;
};

// The source position a pending seek is applied at once the media is
// loaded: not below 0 and, when the clip has an out-point after its
// in-point, before the out-point.
std::int64_t pending_seek_target(std::int64_t pending_ms, std::int64_t source_in_ms, std::int64_t source_out_ms);

}  // namespace velmora
