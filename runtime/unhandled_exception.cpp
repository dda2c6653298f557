/*
 * Turns exceptions into text and passes failure descriptions to one process-wide reporter, guarded
 * by a mutex, or to stderr while none is set. Setting an empty function restores the stderr path.
 */
#include "runtime/unhandled_exception.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <typeinfo>

namespace velmora {
namespace {

std::mutex reporter_mutex;
std::function<void(const QString &)> &reporter_slot() {
    static std::function<void(const QString &)> reporter;
    return reporter;
}

QString demangled(const char *name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && text ? text.get() : name);
}

}  // namespace

void set_unhandled_exception_reporter(std::function<void(const QString &)> reporter) {
    std::lock_guard lock(reporter_mutex);
    reporter_slot() = std::move(reporter);
}

void report_unhandled_exception(const QString &description) {
    // The reporter is copied under the lock and called after it is released, so a reporter may
    // itself call these functions without deadlocking.
    std::function<void(const QString &)> reporter;
    {
        std::lock_guard lock(reporter_mutex);
        reporter = reporter_slot();
    }
    if (reporter) {
        reporter(description);
        return;
    }
    std::fprintf(stderr, "%s\n", description.toUtf8().constData());
    std::fflush(stderr);
}

QString describe_exception(std::exception_ptr error) {
    if (!error) return QStringLiteral("unknown failure");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return demangled(typeid(e).name()) + QStringLiteral(": ") + QString::fromUtf8(e.what());
    } catch (...) {
        // Something thrown that is not a std::exception has no what(), so just its type is named:
        // throwing an int gives "int: (no message)".
        const std::type_info *type = abi::__cxa_current_exception_type();
        return (type ? demangled(type->name()) : QStringLiteral("unknown")) + QStringLiteral(": (no message)");
    }
}

}  // namespace velmora
