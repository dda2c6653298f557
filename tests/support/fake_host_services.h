#pragma once
// The controllers' tests' stand-in for the window's shared services: plain
// fields a test sets (sequence present, shutdown begun, the clock) and lists
// of what the controller reported (status messages, metrics, log lines).  One object per test fixture,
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
    struct Status {
        QString text;          // as given: a shown text or a source template
        QStringList arguments;  // the template's values; empty for a shown text
        int timeout_ms = 0;
    };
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
    QList<Status> statuses;
    QList<Metric> metrics;
    QStringList log_lines;
    // Called after each status or log line is kept, for a test that orders
    // them among its host's own effects.
    std::function<void(const Status &)> on_status;
    std::function<void(const QString &)> on_log_line;

    void show_status(const QString &text, int timeout_ms) override { keep_status({text, {}, timeout_ms}); }
    void show_status(const QString &source_template, const QStringList &arguments, int timeout_ms) override {
        keep_status({source_template, arguments, timeout_ms});
    }
    double now() const override { return clock(); }
    void record_metric(const QString &category, double started_at, const QString &detail,
                       double threshold_ms) override {
        metrics.append({category, started_at, detail, threshold_ms});
    }
    void append_performance_log(const QString &line) override {
        log_lines << line;
        if (on_log_line) on_log_line(line);
    }
    bool has_sequence() const override { return sequence; }
    bool shutdown_in_progress() const override { return shutting_down; }

    // Each status as the line would show it in Japanese: a template with its
    // "{n}" filled in.
    QStringList status_texts() const {
        QStringList texts;
        for (const Status &status : statuses) {
            QString text = status.text;
            for (int i = 0; i < status.arguments.size(); ++i)
                text.replace(QStringLiteral("{%1}").arg(i), status.arguments[i]);
            texts << text;
        }
        return texts;
    }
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

private:
    void keep_status(const Status &status) {
        statuses.append(status);
        if (on_status) on_status(status);
    }
};

}  // namespace velmora::testing
