/*
 * Computes playback rates, the timer interval, the playhead target of a tick and the effect of
 * transport keys, without changing what it is given. Rates meant for a table search or a clamp
 * first pass through readable(), so a NaN or infinite one becomes 1x. A tick starts from the wall
 * clock, may switch to the audio master, and is then held at the playhead and cut off at the
 * duration, in that order.
 */
#include "playback/transport.h"

#include "core/clock.h"
#include "core/numeric.h"

#include <algorithm>
#include <cmath>

namespace velmora {

const QList<double> &transport_playback_rates() {
    static const QList<double> rates{1.0, 2.0, 3.0, 4.0};
    return rates;
}

namespace {

// Has to run before std::clamp, which would hand a NaN straight through.
double readable(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

int nearest_index(double rate, const QList<double> &rates) {
    int best = 0;
    for (int i = 1; i < rates.size(); ++i) {
        // Strictly nearer only: a tie keeps the lower entry.
        if (std::abs(rates[i] - rate) < std::abs(rates[best] - rate)) best = i;
    }
    return best;
}

}  // namespace

// A rate between entries is snapped to the nearest one before stepping: 2.4 counts as 2, so up
// gives 3 and down gives 1.
double transport_rate_step(double current_rate, int direction) {
    const auto &rates = transport_playback_rates();
    const int index = nearest_index(readable(current_rate, 1.0), rates);
    if (direction > 0) return rates[(index + 1) % rates.size()];
    if (direction < 0) return rates[std::max(0, index - 1)];
    return rates[index];
}

double normalize_transport_rate(double rate, const QList<double> &rates) {
    if (rates.isEmpty()) return 1.0;
    return rates[nearest_index(readable(rate, 1.0), rates)];
}

int transport_timer_interval_ms(double rate, int base_interval_ms) {
    const double transport = std::clamp(readable(rate, 1.0), 1.0, 4.0);
    // With a base of 50, rate 3 gives 17 ms; rate 4 gives 12.5, rounded to 12 and raised to 16.
    return int(std::max<std::int64_t>(16, round_half_even_int(base_interval_ms / transport)));
}

double transport_actual_playback_rate(double clip_rate, double sync_correction, double transport_rate) {
    const double clip = std::clamp(readable(clip_rate, 1.0), 0.25, 4.0);
    const double correction = std::clamp(readable(sync_correction, 1.0), 0.5, 1.5);
    const double transport = std::clamp(readable(transport_rate, 1.0), 1.0, 4.0);
    // The product can leave the range although each factor is inside its own: 4 × 4 × 1.5 is 24
    // and becomes 16.
    return std::clamp(clip * transport * correction, 0.25, 16.0);
}

QString shortest_number_text(double value) {
    // The size test keeps the cast to an integer in range and also turns infinity away.
    if (value == std::trunc(value) && std::abs(value) < 1e15) return QString::number(std::int64_t(value));
    return QString::number(value, 'g', 15);
}

QString transport_rate_text(double rate) {
    return shortest_number_text(std::clamp(readable(rate, 1.0), 1.0, 4.0)) + QStringLiteral("×");
}

MonotonicSource default_monotonic_source() { return [] { return monotonic_seconds(); }; }

// Expects a finite rate. Origin 2000, 1.5 seconds elapsed and rate 2 give 2000 + 3000 = 5000.
std::int64_t PlaybackClock::wall_target(double now, double transport_rate) const {
    const std::int64_t elapsed = round_half_even_int((now - started_at) * 1000.0);
    return sat_add(origin_ms, round_half_even_int(double(elapsed) * transport_rate));
}

TickDecision playback_tick_target(const PlaybackClock &clock, double now, double transport_rate,
                                  std::int64_t duration_ms, const std::optional<AudioMasterSample> &master,
                                  std::optional<std::int64_t> playhead_ms) {
    TickDecision decision;
    const std::int64_t wall = clock.wall_target(now, transport_rate);
    decision.target_ms = wall;
    if (master) {
        // The floor of 0.25 rules out division by zero. A player at 7000 with source start 4000,
        // rate 2 and clip start 10000 maps to 11500 on the timeline.
        const double rate = std::max(0.25, readable(master->clip_playback_rate, 1.0));
        const std::int64_t media =
            sat_add(master->clip_start_ms,
                    round_half_even_int(double(master->player_position_ms - master->source_in_ms) / rate));
        const bool inside = media >= master->clip_start_ms - AUDIO_MASTER_SPAN_MARGIN_MS &&
                            media <= master->clip_end_ms + AUDIO_MASTER_SPAN_MARGIN_MS;
        if (inside && std::abs(media - wall) < AUDIO_MASTER_MAX_DISAGREEMENT_MS) {
            decision.target_ms = media;
            decision.follows_master = true;
        }
    }
    // Comes before the end test, so a playhead already at the duration still ends playback.
    if (playhead_ms && decision.target_ms < *playhead_ms) decision.target_ms = *playhead_ms;
    if (decision.target_ms >= duration_ms) {
        decision.target_ms = duration_ms;
        decision.reaches_end = true;
    }
    return decision;
}

TransportKeyResult transport_space(const TransportState &state) {
    return {state.playing ? TransportKeyEffect::PausePlayback : TransportKeyEffect::StartPlayback, false};
}

TransportKeyResult transport_l(const TransportState &state) {
    const double next = transport_rate_step(state.rate, +1);
    // Paused means 1x, so L while paused always moves to 2x and then starts.
    return {TransportKeyEffect::RateChanged, !state.playing && std::abs(next - state.rate) > 0.001};
}

TransportKeyResult transport_j(const TransportState &state) {
    const double previous = transport_rate_step(state.rate, -1);
    // At 1x a step down stays on the first entry, and that missing difference is how the minimum
    // is recognised.
    if (std::abs(previous - state.rate) <= 0.001) return {TransportKeyEffect::RateAtMinimum, false};
    return {TransportKeyEffect::RateChanged, false};
}

TransportKeyResult transport_k(const TransportState &state) {
    return {state.playing ? TransportKeyEffect::PausePlayback : TransportKeyEffect::None, false};
}

}  // namespace velmora
