/*
 * Collects timing samples and turns them into summaries and event lines. A record call typically
 * puts its value both in a rolling store, which keeps the newest samples, and in the current
 * window, which take_window_summary() empties; values that pass a limit also queue an event for
 * drain_events(). GcPauseTracker times a collection between its start and stop callbacks and
 * passes the result to record_gc(). Nothing here takes a lock, so calls on one metrics object must
 * not overlap.
 */
#include "runtime/perceived_metrics.h"

#include "core/numeric.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

QString two_decimals(double value) { return QString::number(value, 'f', 2); }

// Negative durations (and NaN) count as 0.
double non_negative(double value) { return value > 0.0 ? value : 0.0; }

QString flag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

// A zero duration is left out, so a user marker shows only its time, category and detail.
QString metric_event_line(const MetricEvent &event) {
    QString line = QStringLiteral("at=") + event.wall_clock + QLatin1Char(' ') + event.category;
    if (event.duration_ms > 0.0) line += QStringLiteral(" duration=") + two_decimals(event.duration_ms) + QStringLiteral("ms");
    if (!event.detail.isEmpty()) line += QLatin1Char(' ') + event.detail;
    return line;
}

// Appends first and then drops from the front, so the newest value pushes out the oldest.
void RollingSamples::append(double value) {
    _values.push_back(value);
    while (_values.size() > _capacity) _values.pop_front();
}

PerceivedPerformanceMetrics::PerceivedPerformanceMetrics(WallClock wall_clock) : _wall_clock(std::move(wall_clock)) {
    // The fallback lets _queue_event() call the clock without testing it.
    if (!_wall_clock) _wall_clock = local_now;
}

// Calling this with an unchanged state also drops the last swap, so the gap in progress is not
// recorded.
void PerceivedPerformanceMetrics::set_playback_active(bool active) {
    _playback_active = active;
    // The first frame after a change never counts as a gap.
    _last_swap.reset();
}

void PerceivedPerformanceMetrics::set_expected_frame_rate(std::optional<double> fps) {
    double rate = fps.value_or(0.0);
    // NaN has to be replaced before the clamp, which would pass it through. A negative rate is not
    // replaced but clamped to 1, giving an interval of 1000 ms; 50 fps gives 20 ms.
    if (rate == 0.0 || std::isnan(rate)) rate = DEFAULT_FRAME_RATE;
    rate = std::clamp(rate, 1.0, 240.0);
    _expected_frame_interval_ms = 1000.0 / rate;
}

// Timestamps are in seconds and gaps in milliseconds: swaps at 5.00 and 5.10 record 100. A
// timestamp that runs backwards records 0.
void PerceivedPerformanceMetrics::record_qml_swap(double timestamp) {
    if (!_playback_active) {
        _last_swap.reset();
        return;
    }
    const std::optional<double> previous = _last_swap;
    // Stored before the early return, so that the first swap becomes the base for the second.
    _last_swap = timestamp;
    if (!previous) return;
    const double gap = non_negative((timestamp - *previous) * 1000.0);
    _qml_frame_ms.append(gap);
    _window.qml_frame_ms.push_back(gap);
    // At 50 fps twice the interval is 40 ms; the floor takes over whenever it is the larger, which
    // keeps high frame rates from queuing an event for tiny gaps.
    if (gap >= std::max(FRAME_GAP_FLOOR_MS, 2.0 * _expected_frame_interval_ms)) {
        _queue_event(QStringLiteral("qml-frame-gap"), gap,
                     QStringLiteral("playback=1 expected_ms=") + two_decimals(_expected_frame_interval_ms));
    }
}

// There is no lower limit here: each call queues an event, and the caller decides what counts as a
// stall. UI_FREEZE_MS only changes the category.
void PerceivedPerformanceMetrics::record_ui_stall(double gap_ms, bool playback, std::int64_t position_ms) {
    const double value = non_negative(gap_ms);
    _ui_stall_ms.append(value);
    _window.ui_stall_ms.push_back(value);
    const QString category = value >= UI_FREEZE_MS ? QStringLiteral("ui-freeze") : QStringLiteral("ui-stall");
    _queue_event(category, value,
                 QStringLiteral("playback=%1 position_ms=%2").arg(flag(playback)).arg(position_ms));
}

void PerceivedPerformanceMetrics::record_hard_seek(const QString &reason, double drift_ms, const QString &layer_id,
                                                   double target_ms, double current_ms, bool is_master,
                                                   double call_ms) {
    // The sign is dropped, so 40 ms ahead and 40 ms behind count alike in the percentiles.
    const double drift = std::isnan(drift_ms) ? 0.0 : std::fabs(drift_ms);
    _hard_seek_drifts_ms.append(drift);
    _window.hard_seek_drifts_ms.push_back(drift);
    const double call = non_negative(call_ms);
    const QString detail = QStringLiteral("reason=") + reason + QStringLiteral(" layer=") + layer_id +
                           QStringLiteral(" master=") + flag(is_master) + QStringLiteral(" drift_ms=") +
                           two_decimals(drift) + QStringLiteral(" current=") +
                           QString::number(saturating_int64(current_ms)) + QStringLiteral(" target=") +
                           QString::number(saturating_int64(target_ms)) + QStringLiteral(" call_ms=") +
                           two_decimals(call);
    // The event's duration is the time the seek call took; the drift appears only in the detail.
    _queue_event(QStringLiteral("hard-seek"), call, detail);
}

void PerceivedPerformanceMetrics::record_seek_recovery(const QString &reason, const QString &layer_id,
                                                       double latency_ms, std::int64_t target_ms,
                                                       std::int64_t position_ms) {
    const QString detail = QStringLiteral("reason=") + reason + QStringLiteral(" layer=") + layer_id +
                           QStringLiteral(" target=") + QString::number(target_ms) + QStringLiteral(" position=") +
                           QString::number(position_ms);
    // A threshold of 0 queues an event for every recovery, since recorded values are never
    // negative.
    record_operation(QStringLiteral("seek-recovered"), latency_ms, detail, 0.0);
}

void PerceivedPerformanceMetrics::record_gc(int generation, double duration_ms, std::int64_t collected,
                                            std::int64_t uncollectable) {
    const double value = non_negative(duration_ms);
    _gc_pause_ms.append(value);
    _window.gc_pause_ms.push_back(value);
    // Shorter pauses still count in the summaries but queue no event.
    if (value >= GC_EVENT_MS) {
        _queue_event(QStringLiteral("gc-pause"), value,
                     QStringLiteral("generation=%1 collected=%2 uncollectable=%3")
                         .arg(generation)
                         .arg(collected)
                         .arg(uncollectable));
    }
}

void PerceivedPerformanceMetrics::record_operation(const QString &category, double duration_ms,
                                                   const QString &detail, double event_threshold_ms) {
    const double value = non_negative(duration_ms);
    // try_emplace creates the category's store on first use and otherwise returns the existing
    // one. Each new category adds a store, so variable text belongs in `detail`.
    _operation_ms.try_emplace(category, OPERATION_CAPACITY).first->second.append(value);
    _window.operation_ms[category].push_back(value);
    if (value >= event_threshold_ms) _queue_event(category, value, detail);
}

void PerceivedPerformanceMetrics::record_manual_marker(std::int64_t position_ms, bool playing) {
    _queue_event(QStringLiteral("user-hitch-marker"), 0.0,
                 QStringLiteral("playback=%1 position_ms=%2").arg(flag(playing)).arg(position_ms));
}

// The time is taken when the event is queued, so a line drained later still shows when it
// happened. Once PENDING_EVENT_LIMIT is passed the oldest events are lost.
void PerceivedPerformanceMetrics::_queue_event(const QString &category, double duration_ms, const QString &detail) {
    MetricEvent event{category, non_negative(duration_ms), detail,
                      _wall_clock().toString(QStringLiteral("HH:mm:ss.zzz"))};
    _pending_events.push_back(std::move(event));
    while (_pending_events.size() > PENDING_EVENT_LIMIT) _pending_events.pop_front();
}

// Events leave oldest first, and those beyond `limit` wait for the next call. A limit of 0 or less
// takes none.
QStringList PerceivedPerformanceMetrics::drain_events(int limit) {
    QStringList lines;
    for (int i = 0; i < limit && !_pending_events.empty(); ++i) {
        lines << metric_event_line(_pending_events.front());
        _pending_events.pop_front();
    }
    return lines;
}

// Nearest-rank percentile, so the result is a recorded sample and not an interpolation. For 30
// values and 0.95, ceil(28.5) - 1 = 28 picks the 29th smallest. The vector is taken by value
// because sorting must not disturb the caller's order.
double PerceivedPerformanceMetrics::_percentile(std::vector<double> values, double percentile) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double n = static_cast<double>(values.size());
    const double rank = std::ceil(percentile * n) - 1.0;
    const double last = n - 1.0;
    // A percentile of 0 gives rank -1, which the clamp lifts to the first value. NaN is caught
    // beforehand, since converting it to an index is undefined.
    const double index = std::isnan(rank) ? 0.0 : std::clamp(rank, 0.0, last);
    return values[static_cast<std::size_t>(index)];
}

QString PerceivedPerformanceMetrics::_frame_summary(const std::vector<double> &values) const {
    // The budget is the one in force now, so gaps recorded before a rate change are also judged by
    // the new rate.
    const double budget = _expected_frame_interval_ms;
    QString text = QStringLiteral("qml-frame n=%1 budget=%2ms").arg(values.size()).arg(two_decimals(budget));
    // Needed before max_element below, whose result cannot be dereferenced for an empty range.
    if (values.empty()) return text;
    const auto count_above = [&values](double limit) {
        return std::count_if(values.begin(), values.end(), [limit](double v) { return v > limit; });
    };
    // The counts overlap: with a budget of 20 ms the limits are 25, 40 and 80, and a gap of 90
    // counts in all three. The last limit is a fixed 500 ms.
    text += QStringLiteral(" p95=%1ms p99=%2ms max=%3ms >1.25x=%4 >2x=%5 >4x=%6 >500=%7")
                .arg(two_decimals(_percentile(values, 0.95)), two_decimals(_percentile(values, 0.99)),
                     two_decimals(*std::max_element(values.begin(), values.end())))
                .arg(count_above(1.25 * budget))
                .arg(count_above(2.0 * budget))
                .arg(count_above(4.0 * budget))
                .arg(count_above(500.0));
    return text;
}

QString PerceivedPerformanceMetrics::_simple_summary(const QString &name, const std::vector<double> &values) {
    QString text = name + QStringLiteral(" n=") + QString::number(values.size());
    if (values.empty()) return text;
    // Only the literal goes through arg(), so a percent sign in a category name stays as it is.
    text += QStringLiteral(" p95=%1ms p99=%2ms max=%3ms")
                .arg(two_decimals(_percentile(values, 0.95)), two_decimals(_percentile(values, 0.99)),
                     two_decimals(*std::max_element(values.begin(), values.end())));
    return text;
}

QString PerceivedPerformanceMetrics::_summary(const std::vector<double> &frames, const std::vector<double> &stalls,
                                              const std::vector<double> &drifts,
                                              const std::vector<double> &gc) const {
    return QStringList{_frame_summary(frames), _simple_summary(QStringLiteral("ui-stall"), stalls),
                       _simple_summary(QStringLiteral("hard-seek-drift"), drifts),
                       _simple_summary(QStringLiteral("gc"), gc)}
        .join(QStringLiteral(" | "));
}

// Reads the rolling stores without emptying them, so it can be called at any time; operation
// samples are not part of it.
QString PerceivedPerformanceMetrics::rolling_summary() const {
    return _summary(_qml_frame_ms.values(), _ui_stall_ms.values(), _hard_seek_drifts_ms.values(),
                    _gc_pause_ms.values());
}

// Each call covers only the samples since the previous one, so two callers would split the data
// between them. Rolling stores and pending events are untouched.
QString PerceivedPerformanceMetrics::take_window_summary() {
    QStringList parts{_summary(_window.qml_frame_ms, _window.ui_stall_ms, _window.hard_seek_drifts_ms,
                               _window.gc_pause_ms)};
    // Categories in code-point order of their text.
    std::vector<const std::pair<const QString, std::vector<double>> *> categories;
    // Pointers avoid copying the sample vectors, but they refer into the window, so the parts must
    // be built before it is reset.
    for (const auto &entry : _window.operation_ms) categories.push_back(&entry);
    std::sort(categories.begin(), categories.end(),
              [](const auto *a, const auto *b) { return a->first.toUcs4() < b->first.toUcs4(); });
    for (const auto *entry : categories) parts << _simple_summary(entry->first, entry->second);
    _window = Windows{};
    return parts.join(QStringLiteral(" | "));
}

// Null means that nothing was recorded under this category. Otherwise the result points into the
// live store, not at a copy.
const RollingSamples *PerceivedPerformanceMetrics::operation_ms(const QString &category) const {
    const auto it = _operation_ms.find(category);
    return it == _operation_ms.end() ? nullptr : &it->second;
}

GcPauseTracker::GcPauseTracker(PerceivedPerformanceMetrics &metrics, MonotonicClock clock)
    : _metrics(metrics), _clock(std::move(clock)) {
    if (!_clock) _clock = monotonic_seconds;
}

void GcPauseTracker::install() {
    // No collector to register with: nothing to do.
}

void GcPauseTracker::uninstall() {
    // Nothing was registered; there is nothing to undo.
}

// Start and stop are paired by generation, with -1 standing in when none is given. A start at
// 10.000 and a stop at 10.012 record 12 ms; a second start before the stop replaces the first.
void GcPauseTracker::_callback(const QString &phase, const GcCollectionInfo &info) {
    const int generation = info.generation.value_or(-1);
    if (phase == QLatin1String("start")) {
        _start_times[generation] = _clock();
    } else if (phase == QLatin1String("stop")) {
        const auto it = _start_times.find(generation);
        // A stop without a start has no duration to report and is ignored.
        if (it == _start_times.end()) return;
        const double started = it->second;
        // Erasing the entry keeps a repeated stop from being measured against the same start.
        _start_times.erase(it);
        _metrics.record_gc(generation, (_clock() - started) * 1000.0, info.collected.value_or(0),
                           info.uncollectable.value_or(0));
    }
}

}  // namespace velmora
