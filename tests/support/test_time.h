#pragma once
// Deadlines of the tests on a machine of any speed.  Every wait on an
// external process (ffmpeg, ffprobe, a launched program) or on real playback
// is multiplied by one factor, read once from VELMORA_TEST_TIME_SCALE or, when
// that is unset, from the machine's load: a busy or small machine runs the
// same tests with longer deadlines, and a quick one loses nothing, since a wait ends as soon as its condition holds.  Behaviour
// that is itself about time (timers, debouncing, time-outs of the program)
// runs on an injected clock instead and is never scaled.

#include <QDeadlineTimer>

#include <functional>

namespace velmora::testing {

// The factor a test run applies to its deadlines when the environment names
// none: generous, because a deadline that passes too early fails a sound
// test, while one that is long only delays the report of a broken one.
inline constexpr double DEFAULT_TIME_SCALE = 4.0;
// Name of the environment variable holding the factor.
inline constexpr char TIME_SCALE_VARIABLE[] = "VELMORA_TEST_TIME_SCALE";

// The most a machine's load lengthens the default factor.
inline constexpr double MAX_LOAD_TIME_FACTOR = 4.0;

// The factor: VELMORA_TEST_TIME_SCALE when it holds a positive number, else
// DEFAULT_TIME_SCALE times load_time_factor() of the one-minute load average
// when the process starts.
double time_scale();
// How much longer waits take on a machine whose run queue holds
// `load_average` tasks for `cpus` processors: the oversubscription, at least
// 1 and at most MAX_LOAD_TIME_FACTOR; 1 when either figure is unusable.
double load_time_factor(double load_average, int cpus);
// The factor parsed from a variable's text; DEFAULT_TIME_SCALE when the text
// is empty, not a number, or not above zero.
double parse_time_scale(const QByteArray &text);

// A wait of `ms` milliseconds as this machine needs it (at least `ms` when
// the factor is at least one; never below 1 ms for a positive `ms`).
int scaled_ms(int ms);
// A bound a check keeps below `limit_ms`, the time the fault it looks for
// would take (a child it must not wait for, a grace it must not wait out):
// scaled_ms(ms), but never `limit_ms` or more.
int scaled_ms_below(int ms, int limit_ms);
// A deadline `ms` scaled milliseconds from now.
QDeadlineTimer scaled_deadline(int ms);

// Processes events until `done` holds, the scaled `timeout_ms` has passed, or
// the running test has already failed.  Returns whether `done` holds.
bool try_until(const std::function<bool()> &done, int timeout_ms);

}  // namespace velmora::testing
