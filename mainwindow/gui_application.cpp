#include "mainwindow/gui_application.h"

#include "core/errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSaveFile>

#include <cstdio>
#include <cxxabi.h>
#include <typeinfo>

namespace velmora {

namespace {

QMutex g_reporter_mutex;
UnhandledExceptionReporter &reporter_slot() {
    static UnhandledExceptionReporter reporter;
    return reporter;
}

QString demangle(const char *name) {
    int status = 0;
    char *text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    QString result = (status == 0 && text) ? QString::fromLocal8Bit(text) : QString::fromLocal8Bit(name);
    std::free(text);
    return result;
}

void write_to_stderr(const QString &text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    if (!text.endsWith(u'\n')) std::fputc('\n', stderr);
    std::fflush(stderr);
}

bool write_replacing(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) return false;
    return file.commit();
}

}  // namespace

void set_unhandled_exception_reporter(UnhandledExceptionReporter reporter) {
    QMutexLocker lock(&g_reporter_mutex);
    reporter_slot() = std::move(reporter);
}

void report_unhandled_exception(const QString &description) {
    UnhandledExceptionReporter reporter;
    {
        QMutexLocker lock(&g_reporter_mutex);
        reporter = reporter_slot();
    }
    try {
        if (reporter) {
            reporter(description);
        } else {
            write_startup_error_log(QStringLiteral("Unhandled GUI exception"), description);
            write_to_stderr(description);
        }
    } catch (...) {
        // Reporting must never end the program.
    }
}

void write_startup_error_log(const QString &stage, const QString &details) {
    QString text;
    try {
        text = QStringLiteral("Time: ") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
               QStringLiteral("\nStage: ") + stage + QStringLiteral("\n\n") + details;
        if (!text.endsWith(u'\n')) text += u'\n';
        const QByteArray bytes = text.toUtf8();
        const QString session = qEnvironmentVariable("VELMORA_SESSION_ID");
        const QString id = session.isEmpty() ? QStringLiteral("unknown") : session;
        const QString log_dir = qEnvironmentVariable("VELMORA_SESSION_LOG_DIR").trimmed();
        if (!log_dir.isEmpty() && QDir().mkpath(log_dir) &&
            write_replacing(QDir(log_dir).filePath(QStringLiteral("startup_error_") + id + QStringLiteral(".log")), bytes))
            return;
        if (write_replacing(QDir::temp().filePath(QStringLiteral("velmora_startup_error_") + id + QStringLiteral(".log")),
                            bytes))
            return;
        write_to_stderr(text);
    } catch (...) {
    }
}

QString describe_current_exception() {
    try {
        throw;
    } catch (const Error &error) {
        return demangle(typeid(error).name()) + QStringLiteral(": ") + error.message();
    } catch (const std::exception &error) {
        return demangle(typeid(error).name()) + QStringLiteral(": ") + QString::fromLocal8Bit(error.what());
    } catch (...) {
        const std::type_info *type = abi::__cxa_current_exception_type();
        return (type ? demangle(type->name()) : QStringLiteral("unknown exception")) +
               QStringLiteral(": (no message)");
    }
}

GuiApplication::GuiApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuiApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        report_unhandled_exception(describe_current_exception());
        return false;
    }
}

}  // namespace velmora
