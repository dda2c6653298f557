#pragma once
// Where a failure that escapes to the top of a thread is reported.  The GUI
// process's event-dispatch boundary catches what a handler or slot throws and
// hands its description here; the launcher installs the reporter that writes
// the startup error log.  Without a reporter the description goes to stderr.

#include <QString>

#include <exception>
#include <functional>

namespace velmora {

void set_unhandled_exception_reporter(std::function<void(const QString &description)> reporter);
void report_unhandled_exception(const QString &description);
// "<type>: <message>" of a caught exception (the type name demangled).
QString describe_exception(std::exception_ptr error);

}  // namespace velmora
