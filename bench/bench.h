#pragma once
// A tiny benchmark registry: each bench_*.cpp registers named benchmarks,
// velmora_bench runs the ones named on its command line (all by default) and
// prints their figures.  Benchmarks measure; they assert nothing about time.

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>
#include <functional>
#include <vector>

namespace velmora::bench {

struct Benchmark {
    QString name;
    QString description;
    std::function<void(QTextStream &out)> run;
};

std::vector<Benchmark> &registry();

struct Registrar {
    Registrar(const QString &name, const QString &description, std::function<void(QTextStream &)> run) {
        registry().push_back({name, description, std::move(run)});
    }
};

// Milliseconds taken by fn, as a real.
inline double time_ms(const std::function<void()> &fn) {
    QElapsedTimer timer;
    timer.start();
    fn();
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace velmora::bench
