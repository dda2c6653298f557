// The GUI entry end to end: the application object, the window built with
// the command-line document, the localization line, and the loop ending when
// the window is destroyed.

#include "core/version_info.h"
#include "mainwindow/app.h"
#include "mainwindow/gui_application.h"
#include "mainwindow/gui_entry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Runs the GUI entry once, in this process, against a temporary home and a small project file. A
// start-up hook fires while the entry builds its application object and queues an inspection,
// which the entry's own event loop runs later. The inspection notes failures in the shared list
// and closes the window, which lets the loop end. Only then does main() read the log, print the
// failures and choose the exit code. The paths must be stored before the entry is called, because
// the inspection reads them.
QString g_log_dir;
QString g_document;
QStringList g_failures;
bool g_checked = false;

void check(bool ok, const char *what) {
    if (!ok) g_failures << QString::fromLatin1(what);
}

// Runs inside the entry once its application object exists: looks at the
// window after start-up, then closes it.
void inspect_running_gui() {
    // The hook runs inside the application constructor, before any window exists, so the checks
    // wait 400 ms in the event loop.
    QTimer::singleShot(400, [] {
        velmora::MainWindow *window = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *mw = qobject_cast<velmora::MainWindow *>(w)) window = mw;
        check(window != nullptr, "main window exists");
        check(qobject_cast<velmora::GuiApplication *>(QCoreApplication::instance()) != nullptr, "GuiApplication in use");
        check(!QGuiApplication::quitOnLastWindowClosed(), "quit on last window closed is off");
        check(QGuiApplication::highDpiScaleFactorRoundingPolicy() == Qt::HighDpiScaleFactorRoundingPolicy::PassThrough,
              "pass-through rounding");
        check(QCoreApplication::applicationName() == velmora::APP_NAME, "application name");
        if (window) {
            check(window->isVisible(), "window shown");
            check(window->_startup_trace.contains(QStringLiteral("open:") + g_document), "document reached the opening road");
            // Another top-level window stays open: only the main window's
            // destruction ends the loop.
            auto *other = new QWidget;
            other->show();
            QObject::connect(window, &QObject::destroyed, other, &QObject::deleteLater);
            window->close();
        }
        // Set even when no window was found, so main() can tell a failed check from an inspection
        // that never ran.
        g_checked = true;
    });
}
Q_COREAPP_STARTUP_FUNCTION(inspect_running_gui)

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    if (!dir.isValid()) return 2;
    g_log_dir = dir.filePath(QStringLiteral("logs"));
    qputenv("VELMORA_SESSION_LOG_DIR", g_log_dir.toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    g_document = dir.filePath(QStringLiteral("My Project.velprj"));
    {
        QFile f(g_document);
        if (!f.open(QIODevice::WriteOnly)) return 2;
        f.write(R"({"format": "velmora_project", "version": 25, "snapshot": {}})");
    }
    // The quotes are part of the argument itself, while the inspection expects the bare path in
    // the trace: the entry has to strip them. The space in the file name must survive too.
    const QByteArray quoted = "\"" + g_document.toUtf8() + "\"";
    QByteArray program(argv[0]), skip("--some-switch");
    // The arrays behind these pointers are locals of main() and outlive the call. The closing null
    // is not counted, so count is 3.
    char *args[] = {program.data(), skip.data(), const_cast<char *>(quoted.constData()), nullptr};
    int count = 3;
    const int code = velmora::run_gui_application(count, args);

    check(code == 0, "loop code 0");
    check(g_checked, "start-up inspection ran");
    QFile log(g_log_dir + QStringLiteral("/performance.log"));
    const QString text = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    check(text.contains(QStringLiteral("] localization requested=")) && text.contains(QStringLiteral(" catalogs=")) &&
              text.contains(QStringLiteral(" patterns=")),
          "localization line written");
    for (const QString &f : g_failures) std::fprintf(stderr, "FAIL: %s\n", qPrintable(f));
    if (g_failures.isEmpty()) std::fprintf(stdout, "PASS: GUI entry\n");
    // 0 means passed and 1 a failed check; 2 is returned earlier when the temporary folder or
    // project file cannot be made.
    return g_failures.isEmpty() ? 0 : 1;
}
