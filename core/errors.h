#pragma once
// The error kinds the editor raises.  Each carries the exact text that the
// caller shows to the user or writes to a log, in UTF-8.

#include <QString>
#include <stdexcept>
#include <string>

namespace velmora {

class Error : public std::runtime_error {
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()) {}
    explicit Error(const std::string &message) : std::runtime_error(message) {}
    explicit Error(const char *message) : std::runtime_error(message) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// A value that cannot be used as given (bad user input, malformed text).
class ValueError : public Error { using Error::Error; };
// A stored value that cannot be converted to the type its field needs.
class ConversionError : public ValueError { using ValueError::ValueError; };
// A failure of an operation at run time (a missing program, a broken state).
class RuntimeError : public Error { using Error::Error; };
// A failure reading or writing a file or talking to a child process.
class IoError : public Error { using Error::Error; };
// A child process that did not finish in its time.
class TimeoutError : public Error { using Error::Error; };

}  // namespace velmora
