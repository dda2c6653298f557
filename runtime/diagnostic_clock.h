#pragma once
// Time sources of the diagnostics: a monotonic clock in seconds for measuring
// durations and the local wall clock for time stamps.  Both are plain
// functions so that tests can drive time without sleeping.

#include <QDateTime>
#include <functional>

namespace velmora {

using MonotonicClock = std::function<double()>;
using WallClock = std::function<QDateTime()>;

// High-resolution monotonic clock in seconds (arbitrary origin).
double monotonic_seconds();

// Current local date and time.
QDateTime local_now();

}  // namespace velmora
