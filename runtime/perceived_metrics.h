#pragma once
// Observation-only store of perceived latency: frame presentation gaps during
// playback, GUI-thread stalls, preview hard seeks, collector pauses and timed
// operations by category.  It keeps bounded rolling lists for live summaries,
// windows that collect every sample between two window summaries, and a
// bounded queue of notable events that the performance monitor drains into the
// performance log.  It does no file I/O and is used from the GUI thread only.

#include "runtime/diagnostic_clock.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace velmora {

// One notable sample waiting to be logged.
struct MetricEvent {
    QString category;
    double duration_ms = 0.0;  // at least 0
    QString detail;
    QString wall_clock;  // local "HH:MM:SS.mmm" of the moment it was queued
};

// Text form of a drained event:
// "at=<clock> <category>[ duration=<ms>ms][ <detail>]".
QString metric_event_line(const MetricEvent &event);

// A list that keeps only its newest values up to a capacity.
class RollingSamples {
public:
    explicit RollingSamples(std::size_t capacity) : _capacity(capacity) {}
    void append(double value);
    std::vector<double> values() const { return {_values.begin(), _values.end()}; }
    std::size_t size() const { return _values.size(); }
    std::size_t capacity() const { return _capacity; }

private:
    std::size_t _capacity;
    std::deque<double> _values;
};

class PerceivedPerformanceMetrics {
public:
    static constexpr std::size_t QML_FRAME_CAPACITY = 3600;
    static constexpr std::size_t UI_STALL_CAPACITY = 300;
    static constexpr std::size_t HARD_SEEK_CAPACITY = 600;
    static constexpr std::size_t GC_PAUSE_CAPACITY = 300;
    static constexpr std::size_t OPERATION_CAPACITY = 300;
    static constexpr std::size_t PENDING_EVENT_LIMIT = 2000;
    static constexpr double DEFAULT_FRAME_RATE = 30.0;
    static constexpr double FRAME_GAP_FLOOR_MS = 100.0;
    static constexpr double UI_FREEZE_MS = 500.0;
    static constexpr double GC_EVENT_MS = 5.0;
    static constexpr double DEFAULT_OPERATION_THRESHOLD_MS = 20.0;

    explicit PerceivedPerformanceMetrics(WallClock wall_clock = local_now);

    void set_playback_active(bool active);
    // An absent or zero rate means 30 fps; the rate is clamped to 1 … 240.
    void set_expected_frame_rate(std::optional<double> fps);

    void record_qml_swap(double timestamp);
    void record_ui_stall(double gap_ms, bool playback, std::int64_t position_ms);
    void record_hard_seek(const QString &reason, double drift_ms, const QString &layer_id, double target_ms,
                          double current_ms, bool is_master, double call_ms = 0.0);
    void record_seek_recovery(const QString &reason, const QString &layer_id, double latency_ms,
                              std::int64_t target_ms, std::int64_t position_ms);
    void record_gc(int generation, double duration_ms, std::int64_t collected, std::int64_t uncollectable);
    void record_operation(const QString &category, double duration_ms, const QString &detail = QString(),
                          double event_threshold_ms = DEFAULT_OPERATION_THRESHOLD_MS);
    void record_manual_marker(std::int64_t position_ms, bool playing);

    // Removes up to `limit` of the oldest pending events and returns their lines.
    QStringList drain_events(int limit = 80);

    QString rolling_summary() const;
    // Summary over everything since the previous call; empties the windows.
    QString take_window_summary();

    // Nearest-rank percentile (p in 0 … 1); 0 for an empty list.
    static double _percentile(std::vector<double> values, double percentile);

    bool playback_active() const { return _playback_active; }
    double expected_frame_interval_ms() const { return _expected_frame_interval_ms; }
    std::size_t pending_event_count() const { return _pending_events.size(); }
    const std::deque<MetricEvent> &pending_events() const { return _pending_events; }

    const RollingSamples &qml_frame_ms() const { return _qml_frame_ms; }
    const RollingSamples &ui_stall_ms() const { return _ui_stall_ms; }
    const RollingSamples &hard_seek_drifts_ms() const { return _hard_seek_drifts_ms; }
    const RollingSamples &gc_pause_ms() const { return _gc_pause_ms; }
    // Rolling durations of one operation category; nullptr when never used.
    const RollingSamples *operation_ms(const QString &category) const;

private:
    struct Windows {
        std::vector<double> qml_frame_ms;
        std::vector<double> ui_stall_ms;
        std::vector<double> hard_seek_drifts_ms;
        std::vector<double> gc_pause_ms;
        std::map<QString, std::vector<double>> operation_ms;
    };

    void _queue_event(const QString &category, double duration_ms, const QString &detail);
    QString _frame_summary(const std::vector<double> &values) const;
    static QString _simple_summary(const QString &name, const std::vector<double> &values);
    QString _summary(const std::vector<double> &frames, const std::vector<double> &stalls,
                     const std::vector<double> &drifts, const std::vector<double> &gc) const;

    WallClock _wall_clock;
    bool _playback_active = false;
    std::optional<double> _last_swap;
    double _expected_frame_interval_ms = 1000.0 / DEFAULT_FRAME_RATE;

    RollingSamples _qml_frame_ms{QML_FRAME_CAPACITY};
    RollingSamples _ui_stall_ms{UI_STALL_CAPACITY};
    RollingSamples _hard_seek_drifts_ms{HARD_SEEK_CAPACITY};
    RollingSamples _gc_pause_ms{GC_PAUSE_CAPACITY};
    std::map<QString, RollingSamples> _operation_ms;
    Windows _window;
    std::deque<MetricEvent> _pending_events;
};

// Information a collector hands over at the start and end of a collection.
struct GcCollectionInfo {
    std::optional<int> generation;
    std::optional<std::int64_t> collected;
    std::optional<std::int64_t> uncollectable;
};

// Measures collector pauses and reports them to the metrics.  This program
// runs without a garbage collector, so there is nothing to register with:
// install() and uninstall() have no effect and the "gc" summaries read
// "gc n=0".  The callback is kept so that a collector hook, should one ever
// exist, only has to call it with "start" and "stop".
class GcPauseTracker {
public:
    explicit GcPauseTracker(PerceivedPerformanceMetrics &metrics, MonotonicClock clock = monotonic_seconds);

    void install();
    void uninstall();
    bool installed() const { return _installed; }

    // Collector notification: phase "start" or "stop"; other phases are ignored.
    void _callback(const QString &phase, const GcCollectionInfo &info);

private:
    PerceivedPerformanceMetrics &_metrics;
    MonotonicClock _clock;
    std::map<int, double> _start_times;
    bool _installed = false;
};

}  // namespace velmora
