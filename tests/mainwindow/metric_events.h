#pragma once
// The metric events a window timed past their thresholds: those the
// performance log already took and those still waiting for the next write.
// Ends the window's log, so a test reads it last.
#include "mainwindow/app.h"
#include "runtime/buffered_log.h"
#include "runtime/diagnostics_monitor.h"
#include "runtime/perceived_metrics.h"
#include "support/test_time.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QThread>
#include <QUuid>

namespace velmora::test {

// Where the performance log stood when the test began to count: what the
// window wrote before (its start and the test's set-up, which a busy machine
// makes slow enough to pass thresholds) is not read.
inline constexpr char METRIC_LOG_MARK[] = "velmora_test_metric_log_mark";

inline QString performance_log_path(MainWindow &w) {
    return QDir(w._log_directory).filePath(QStringLiteral("performance.log"));
}

inline QString logged_metric_events(MainWindow &w) {
    QStringList lines = w._diagnostics->metrics().drain_events(100000);
    if (auto *writer = w._diagnostics->log_writer()) writer->close(velmora::testing::scaled_ms(2000) / 1000.0);
    QFile file(performance_log_path(w));
    if (file.open(QIODevice::ReadOnly)) {
        file.seek(w.property(METRIC_LOG_MARK).toLongLong());
        lines << QString::fromUtf8(file.readAll());
    }
    return lines.join(u'\n');
}

// Writes a line of its own through the window's log writer and waits until
// the file holds it: the writer keeps the order of its lines, so everything
// queued before is in the file then, and the test reads from there on.
inline void mark_metric_log(MainWindow &w) {
    auto *writer = w._diagnostics->log_writer();
    if (!writer) return;
    const QByteArray mark = "test-mark " + QUuid::createUuid().toByteArray(QUuid::Id128) + '\n';
    if (!writer->append(QString::fromLatin1(mark))) return;
    // The writer is a thread of its own: the wait turns no event loop, so
    // that nothing the test set up moves on meanwhile.
    qint64 end = -1;
    const QDeadlineTimer deadline = velmora::testing::scaled_deadline(5000);
    while (end < 0 && !deadline.hasExpired()) {
        QFile file(performance_log_path(w));
        if (file.open(QIODevice::ReadOnly)) {
            const qsizetype at = file.readAll().indexOf(mark);
            if (at >= 0) end = qint64(at + mark.size());
        }
        if (end < 0) QThread::msleep(5);
    }
    if (end >= 0) w.setProperty(METRIC_LOG_MARK, end);
}

// Makes every timed step of the window pass its threshold: its clock moves
// 50 ms a reading.  The watchdog, the heartbeat and the monitor, which
// compare that clock with the real one or carry the events to the log, stop
// first, and the log is marked: the test reads what comes after.
inline void step_metric_clock(MainWindow &w) {
    w._diagnostics->stop_watchdog();
    if (w._diagnostics->heartbeat_timer()) w._diagnostics->heartbeat_timer()->stop();
    if (w._diagnostics->monitor_timer()) w._diagnostics->monitor_timer()->stop();
    mark_metric_log(w);
    auto now = std::make_shared<double>(1000.0);
    w._monotonic_clock = [now] { return *now += 0.05; };
}

}  // namespace velmora::test
