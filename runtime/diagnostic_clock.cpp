/*
 * Wraps std::chrono::steady_clock and QDateTime as plain functions; wall clock changes leave
 * measured intervals unaffected.
 */
#include "runtime/diagnostic_clock.h"

#include <chrono>

namespace velmora {

double monotonic_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

QDateTime local_now() { return QDateTime::currentDateTime(); }

}  // namespace velmora
