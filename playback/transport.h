#pragma once
// The playback clock and the J/K/L transport: rate tables, clock intervals,
// the rate a native player is given, and the playhead target of a tick.
// Plain values and functions; the window's glue owns the timer.

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace velmora {

inline constexpr int TRANSPORT_BASE_INTERVAL_MS = 50;
// The playhead follows the audio master only while it lies inside its clip
// widened by this margin on each side...
inline constexpr std::int64_t AUDIO_MASTER_SPAN_MARGIN_MS = 100;
// ...and differs from the wall clock by less than this.
inline constexpr std::int64_t AUDIO_MASTER_MAX_DISAGREEMENT_MS = 1800;

const QList<double> &transport_playback_rates();  // 1, 2, 3, 4

// The next (direction > 0, wrapping 4 -> 1), previous (direction < 0,
// staying at 1) or nearest (0) table rate.
double transport_rate_step(double current_rate, int direction);
// The table rate nearest to `rate` (the first on a tie).
double normalize_transport_rate(double rate, const QList<double> &rates = transport_playback_rates());
// Clock interval for a rate: max(16, round(base / rate)) with the rate in 1..4.
int transport_timer_interval_ms(double rate, int base_interval_ms = TRANSPORT_BASE_INTERVAL_MS);
// Rate for a native player: clip (0.25..4) x transport (1..4) x correction
// (0.5..1.5), within 0.25..16.
double transport_actual_playback_rate(double clip_rate, double sync_correction, double transport_rate);
// Two rates closer than this are the same rate.
inline constexpr double TRANSPORT_RATE_EPSILON = 0.001;
// The rate in shortest form followed by "×": "1×", "2×", "1.5×".
QString transport_rate_text(double rate);
QString shortest_number_text(double value);

// Seconds of a monotonic clock; production uses the program's clock, tests
// hand in their own.
using MonotonicSource = std::function<double()>;
MonotonicSource default_monotonic_source();

// The clock anchor: the playhead at the anchor and the monotonic time then.
struct PlaybackClock {
    std::int64_t origin_ms = 0;
    double started_at = 0.0;

    void anchor(std::int64_t position_ms, double now) {
        origin_ms = position_ms;
        started_at = now;
    }
    // origin + round(round((now - anchor) x 1000) x rate), halves to even.
    std::int64_t wall_target(double now, double transport_rate) const;
};

// What the audio master player reports on a tick, when it is playing with
// loaded media.
struct AudioMasterSample {
    std::int64_t player_position_ms = 0;
    std::int64_t clip_start_ms = 0;
    std::int64_t clip_end_ms = 0;
    std::int64_t source_in_ms = 0;
    double clip_playback_rate = 1.0;
};

struct TickDecision {
    std::int64_t target_ms = 0;
    bool follows_master = false;
    bool reaches_end = false;  // the caller sets the playhead to the duration and pauses
};

// The playhead target of one tick: the wall clock, or the master's media
// position when it is inside its span and agrees with the wall clock.
// `playhead_ms` is the playhead before the tick: playing never moves it
// back.  A master that reports a position behind it (the clip entering at a
// cut, whose player took over as master a little behind the playhead)
// holds the playhead where it is until it catches up, instead of taking it
// back across the cut, which would make the clip leave again and the
// outgoing one return.
TickDecision playback_tick_target(const PlaybackClock &clock, double now, double transport_rate,
                                  std::int64_t duration_ms, const std::optional<AudioMasterSample> &master,
                                  std::optional<std::int64_t> playhead_ms = std::nullopt);

// The transport's states and what Space, J, K and L do to them.  The
// window applies the returned effects (timer, players, status texts).
struct TransportState {
    bool playing = false;
    double rate = 1.0;
    int interval_ms = TRANSPORT_BASE_INTERVAL_MS;
};

enum class TransportKeyEffect {
    None,             // nothing happens (no sequence, or an unchanged rate)
    StartPlayback,    // start playing at `rate`
    PausePlayback,    // pause; the rate returns to 1x
    RateChanged,      // the rate changed while playing or before a start
    RateAtMinimum,    // J at 1x: the status bar says so
};

struct TransportKeyResult {
    TransportKeyEffect effect = TransportKeyEffect::None;
    // L while paused sets the rate and then starts playback.
    bool then_start = false;
};

// Each returns what the key does without changing anything; the window
// then applies it to its own members.
TransportKeyResult transport_space(const TransportState &state);
TransportKeyResult transport_l(const TransportState &state);
TransportKeyResult transport_j(const TransportState &state);
TransportKeyResult transport_k(const TransportState &state);

}  // namespace velmora
