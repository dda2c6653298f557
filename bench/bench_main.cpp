// velmora_bench [--list] [name ...]: the named benchmarks, or all but those that
// run only when named.
#include "bench/bench.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

namespace velmora::bench {
std::vector<Benchmark> &registry() {
    static std::vector<Benchmark> benchmarks;
    return benchmarks;
}
}  // namespace velmora::bench

namespace {

// No benchmark asks anything: a question left open holds the run until
// someone answers, and a figure taken while a box was up measured the box.
// A modal box that opens all the same is answered with its escape and
// reported as an "unexpected_box=" line, and the run ends with a failing
// status.  Progress dialogs are the work being measured, not questions.
class BenchBoxGuard : public QObject {
public:
    explicit BenchBoxGuard(QTextStream &out) : out_(out) {}
    int boxes = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Show) return false;
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (!dialog || dialog->windowModality() == Qt::NonModal || qobject_cast<QProgressDialog *>(dialog) ||
            dialog->objectName() == QLatin1String("exportProgressDialog"))
            return false;
        ++boxes;
        QString text = dialog->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) text += QStringLiteral(" | ") + box->text();
        out_ << "unexpected_box=" << text.simplified() << "\n";
        out_.flush();
        QTimer::singleShot(0, dialog, [box = QPointer<QDialog>(dialog)] {
            if (box) box->reject();
        });
        return false;
    }

private:
    QTextStream &out_;
};

}  // namespace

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
    // The settings live under the configuration home, so a benchmark
    // neither reads the user's choices nor leaves its own behind.
    QTemporaryDir home;
    if (home.isValid()) {
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
        qputenv("XDG_STATE_HOME", home.filePath(QStringLiteral("state")).toUtf8());
        // A log folder named by the caller is kept, so that a run can be read afterwards.
        if (qEnvironmentVariableIsEmpty("VELMORA_SESSION_LOG_DIR"))
            qputenv("VELMORA_SESSION_LOG_DIR", home.filePath(QStringLiteral("logs")).toUtf8());
    }
    // Fresh settings have never asked the once-only file association
    // question, so a window would ask it seven seconds after it opened and
    // wait for an answer; nor does a benchmark touch the desktop's
    // association files.
    qputenv("VELMORA_DISABLE_ASSOCIATION_PROMPT", "1");
    qputenv("VELMORA_DISABLE_ASSOCIATION_MAINTENANCE", "1");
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
    BenchBoxGuard box_guard(out);
    app.installEventFilter(&box_guard);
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
    if (box_guard.boxes > 0) {
        out << "unexpected_boxes=" << box_guard.boxes << "\n";
        return 3;
    }
    return 0;
}
