#pragma once
// The GUI process's application object.  It is the one place where a
// failure escaping an event handler or slot is caught: the failure is
// reported and the event loop goes on.

#include <QApplication>

#include <exception>
#include <functional>

namespace velmora {

// Receives the description of a failure that escaped an event handler
// (its type, message and whatever the platform can tell).
using UnhandledExceptionReporter = std::function<void(const QString &description)>;

// The reporter in use; by default it writes the startup error log
// (write_startup_error_log) and the description to standard error.  The
// launcher may install its own.
void set_unhandled_exception_reporter(UnhandledExceptionReporter reporter);
void report_unhandled_exception(const QString &description);

// Writes the session's startup error log ("startup_error_<session id>.log"
// in VELMORA_SESSION_LOG_DIR, else in the system temporary folder),
// replacing the file; falls back to standard error.  Never fails.
void write_startup_error_log(const QString &stage, const QString &details);

// "<type>: <message>" of the exception being handled.
QString describe_current_exception();

class GuiApplication : public QApplication {
    Q_OBJECT
public:
    GuiApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

}  // namespace velmora
