// velmora_bench [--list] [name ...]: the named benchmarks, or all but those that
// run only when named.
#include "bench/bench.h"

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QTemporaryDir>

namespace velmora::bench {
std::vector<Benchmark> &registry() {
    static std::vector<Benchmark> benchmarks;
    return benchmarks;
}
}  // namespace velmora::bench

int main(int argc, char **argv) {
    // The test script's X server, when named, is the display of the
    // benchmarks that show windows.
    const QByteArray test_display = qgetenv("VELMORA_TEST_DISPLAY");
    if (!test_display.isEmpty()) {
        qputenv("DISPLAY", test_display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    // Some benchmarks paint widgets; without a display they paint off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The windows of the benchmarks keep settings, autosaves and logs in a
    // home of their own: an autosave a window left in the user's profile
    // would be offered as a recovery to the next run, whose modal prompt
    // then waits for an answer no benchmark gives.
    QTemporaryDir home;
    if (home.isValid()) {
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        // A log folder named by the caller is kept, so that a run can be read afterwards.
        if (qEnvironmentVariableIsEmpty("VELMORA_SESSION_LOG_DIR"))
            qputenv("VELMORA_SESSION_LOG_DIR", home.filePath(QStringLiteral("logs")).toUtf8());
    }
    // The program's preview decodes with FFmpeg: the launcher names that
    // media backend, and so must the benchmarks that build players, or Qt
    // picks another one that this program was never meant to run on.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList wanted = app.arguments().mid(1);
    if (wanted.contains(QStringLiteral("--list"))) {
        for (const auto &b : velmora::bench::registry())
            out << b.name << "\t" << b.description << (b.named_only ? " (only when named)" : "") << "\n";
        return 0;
    }
    int ran = 0;
    for (const auto &b : velmora::bench::registry()) {
        if (!wanted.isEmpty() && !wanted.contains(b.name)) continue;
        if (wanted.isEmpty() && b.named_only) continue;
        out << "== " << b.name << ": " << b.description << "\n";
        out.flush();
        b.run(out);
        out.flush();
        // A window a benchmark closed hands parts of itself (the canvas's
        // Qt Quick view) to deferred deletion.  Deleted here, while the
        // application still runs, they stop their image loader cleanly;
        // left to the application's destructor, the view's engine waits
        // forever for that loader's thread.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        ++ran;
    }
    if (ran == 0) {
        out << "no benchmark matched; use --list\n";
        return 2;
    }
    return 0;
}
