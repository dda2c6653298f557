#pragma once
// The controllers' tests' stand-in for the window's shared services: plain
// fields a test sets (sequence present, shutdown begun, the clock) and lists
// of what the controller reported (metrics).  One object per test fixture,
// handed to the controller beside its fake host.

#include "core/host_services.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

namespace velmora::testing {

class FakeHostServices : public HostServices {
public:
    struct Metric {
        QString category;
        double started_at = 0.0;  // seconds of `now`
        QString detail;
        double threshold_ms = 0.0;
    };

    explicit FakeHostServices(bool sequence_exists = false) : sequence(sequence_exists) {}

    bool sequence = false;
    std::atomic<bool> shutting_down{false};  // the hang watchdog reads it from its thread
    // The clock `now` reads; a test replaces it to step time by hand.
    std::function<double()> clock = [] { return 0.0; };
    QList<Metric> metrics;

    double now() const override { return clock(); }
    void record_metric(const QString &category, double started_at, const QString &detail,
                       double threshold_ms) override {
        metrics.append({category, started_at, detail, threshold_ms});
    }
    bool has_sequence() const override { return sequence; }
    bool shutdown_in_progress() const override { return shutting_down; }

    QStringList metric_categories() const {
        QStringList categories;
        for (const Metric &metric : metrics) categories << metric.category;
        return categories;
    }
    // Each metric as "category detail" (trimmed when the detail is empty).
    QStringList metric_lines() const {
        QStringList lines;
        for (const Metric &metric : metrics) lines << (metric.category + u' ' + metric.detail).trimmed();
        return lines;
    }
};

}  // namespace velmora::testing
