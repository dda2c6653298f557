#pragma once
// The services every controller asks of the program around it, whatever its
// subsystem: the status line, the clock, operation metrics and the
// performance log, whether a sequence exists and whether shutdown has begun.  The window builds one object once and hands it
// to each controller at construction, beside the controller's own small host
// interface; a host interface keeps only the questions and effects that
// belong to its subsystem.  Tests give controllers one shared fake
// (tests/support/fake_host_services.h).
//
// Every member is asked on the GUI thread, except `shutdown_in_progress`,
// which the hang watchdog also asks from its own thread while the GUI thread
// is stuck; none of them blocks, opens a box or changes the project.

#include <QString>
#include <QStringList>

namespace velmora {

// The threshold of the metrics of interactive edits (inspector changes,
// effect and style transfers, clipboard commands): an edit the user waits
// for is worth a log line well below the general 20 ms.
inline constexpr double EDIT_METRIC_THRESHOLD_MS = 8.0;

class HostServices {
public:
    virtual ~HostServices() = default;

    // Shows `text` in the window's status line for `timeout_ms` (0: until
    // the next message).  The line shows a text the caller translated as it
    // is; a Japanese source text it translates itself.
    virtual void show_status(const QString &text, int timeout_ms = 0) = 0;
    // Shows `source_template` translated into the user's language, "{0}",
    // "{1}" … filled with `arguments` (never translated themselves).
    virtual void show_status(const QString &source_template, const QStringList &arguments, int timeout_ms) = 0;

    // Seconds on the program's monotonic clock (arbitrary origin): the clock
    // every metric, worker stamp and time-out compares against.
    virtual double now() const = 0;

    // Records a timed operation that started at `started_at` (seconds of
    // `now`) and ends now: kept in the latency metrics and written to the
    // performance log when it took at least `threshold_ms`.  `detail` is
    // key=value words.
    virtual void record_metric(const QString &category, double started_at, const QString &detail,
                               double threshold_ms) = 0;

    // Appends one line to this run's performance log; dropped while the
    // performance monitor is off.
    virtual void append_performance_log(const QString &line) = 0;

    // A sequence exists: the first video was read and fixed the sequence's
    // size and rate (the reference video information is present).
    virtual bool has_sequence() const = 0;

    // The window's shutdown has begun: no new work starts and late results
    // are dropped.  Stays true until the process ends.  Safe to ask from any
    // thread.
    virtual bool shutdown_in_progress() const = 0;
};

}  // namespace velmora
