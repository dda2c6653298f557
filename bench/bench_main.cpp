// velmora_bench [--list] [name ...]
#include "bench/bench.h"

#include <QApplication>
#include <QStringList>

namespace velmora::bench {
std::vector<Benchmark> &registry() {
    static std::vector<Benchmark> benchmarks;
    return benchmarks;
}
}  // namespace velmora::bench

int main(int argc, char **argv) {
    // Some benchmarks paint widgets; without a display they paint off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList wanted = app.arguments().mid(1);
    if (wanted.contains(QStringLiteral("--list"))) {
        for (const auto &b : velmora::bench::registry()) out << b.name << "\t" << b.description << "\n";
        return 0;
    }
    int ran = 0;
    for (const auto &b : velmora::bench::registry()) {
        if (!wanted.isEmpty() && !wanted.contains(b.name)) continue;
        out << "== " << b.name << ": " << b.description << "\n";
        out.flush();
        b.run(out);
        out.flush();
        ++ran;
    }
    if (ran == 0) {
        out << "no benchmark matched; use --list\n";
        return 2;
    }
    return 0;
}
