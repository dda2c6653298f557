#pragma once
// A tiny benchmark registry: each bench_*.cpp registers named benchmarks,
// velmora_bench runs the ones named on its command line (all by default) and
// prints their figures.  Benchmarks measure; they assert nothing about time.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QString>
#include <QTextStream>
#include <functional>
#include <vector>

namespace velmora::bench {

struct Benchmark {
    QString name;
    QString description;
    std::function<void(QTextStream &out)> run;
    // Long benchmarks that need a display run only when named.
    bool named_only = false;
};

std::vector<Benchmark> &registry();

struct Registrar {
    enum Selection { WithAll, NamedOnly };
    Registrar(const QString &name, const QString &description, std::function<void(QTextStream &)> run,
              Selection selection = WithAll) {
        registry().push_back({name, description, std::move(run), selection == NamedOnly});
    }
};

// Milliseconds taken by fn, as a real.
inline double time_ms(const std::function<void()> &fn) {
    QElapsedTimer timer;
    timer.start();
    fn();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Runs the event loop until done() holds or timeout_ms pass; whether it
// held.  Each turn is a loop of its own, so deferred deletions and queued
// calls are delivered as in the program's own loop.
inline bool wait_until(const std::function<bool()> &done, int timeout_ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeout_ms) return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

}  // namespace velmora::bench
