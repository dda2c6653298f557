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

namespace velmora::test {

inline QString logged_metric_events(MainWindow &w) {
    QStringList lines = w._diagnostics->metrics().drain_events(100000);
    if (auto *writer = w._diagnostics->log_writer()) writer->close(velmora::testing::scaled_ms(2000) / 1000.0);
    QFile file(QDir(w._log_directory).filePath(QStringLiteral("performance.log")));
    if (file.open(QIODevice::ReadOnly)) lines << QString::fromUtf8(file.readAll());
    return lines.join(u'\n');
}

// Makes every timed step of the window pass its threshold: its clock moves
// 50 ms a reading.  The watchdog and the heartbeat, which compare that
// clock with the real one, stop first.
inline void step_metric_clock(MainWindow &w) {
    w._diagnostics->stop_watchdog();
    if (w._diagnostics->heartbeat_timer()) w._diagnostics->heartbeat_timer()->stop();
    auto now = std::make_shared<double>(1000.0);
    w._monotonic_clock = [now] { return *now += 0.05; };
}

}  // namespace velmora::test
