#pragma once
// What the window benchmarks do before they time anything.

#include "engines/engine_controller.h"
#include "mainwindow/app.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

namespace velmora::bench {

// The window's start-up work ends before anything is timed: the engines'
// audit runs ffmpeg many times from a worker, and every process started
// makes the window's next writes to its (large) memory copy pages, which
// multiplied the timed figures by up to a hundred. Deletions the set-up
// queued (released canvas items) are carried out too. Gives up waiting for
// the audit after `wait_ms`.
inline void settle_window(MainWindow &window, qint64 wait_ms) {
    QElapsedTimer waited;
    waited.start();
    const auto busy = [&] {
        const engines::EngineController &engines = *window._engines;
        // The hardware encoder test starts a moment after the engine audit
        // ends: the window has settled only when that one is done too.
        return engines.audit_pending() || engines.audit_worker() || engines.hardware_audit_pending() ||
               engines.hardware_audit_worker();
    };
    while (busy() && waited.elapsed() < wait_ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace velmora::bench
