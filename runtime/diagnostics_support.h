#pragma once
// Plain building blocks of the run-time diagnostics (DiagnosticsMonitor): the
// performance log line, the hang watchdog's threshold bookkeeping and record
// text, the idle memory clean-up request, and the few thread-shared values
// the watchdog reads.  Nothing here touches a widget, so tests call it
// directly and the watchdog thread may use it.

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace velmora {

// "[YYYY-MM-DD HH:MM:SS] " event " | " summary "\n"; the event and the
// summary are escaped with escape_line_breaks (runtime/safe_fs.h).
QString performance_log_line(const QDateTime &local_time, const QString &event, const QString &summary);

// A text written as a quoted literal: single quotes, or double quotes when
// the text holds a single quote and no double quote; backslashes, the
// enclosing quote and control characters escaped.
QString quoted_literal(const QString &text);

// "%g" of a number (shortest form, six significant digits).
QString format_g(double value);

// Which hang thresholds a watchdog pass has to dump.  The heartbeat value is
// the GUI thread's last heartbeat time; a changed value means the GUI thread
// came back, which arms every threshold again.
class HangThresholdTracker {
public:
    static constexpr double THRESHOLDS[] = {2.0, 10.0, 30.0, 120.0};

    explicit HangThresholdTracker(double heartbeat_at_start) : observed_(heartbeat_at_start) {}
    // One watchdog pass at `now`: returns the gap in seconds and the
    // thresholds (ascending) reached for the first time in this stall.
    std::pair<double, QList<double>> observe(double heartbeat, double now);

private:
    double observed_;
    QList<double> dumped_;
};

// A text shared between the GUI thread (which replaces it as a whole) and
// the watchdog thread (which reads it).
class LockedText {
public:
    explicit LockedText(QString initial = {}) : value_(std::move(initial)) {}
    QString get() const {
        QMutexLocker lock(&mutex_);
        return value_;
    }
    void set(const QString &value) {
        QMutexLocker lock(&mutex_);
        value_ = value;
    }
    LockedText &operator=(const QString &value) {
        set(value);
        return *this;
    }

private:
    mutable QMutex mutex_;
    QString value_;
};

// A set/clear flag that a thread can wait on with a time-out.
class ThreadEvent {
public:
    void set();
    void clear();
    bool is_set() const;
    // Waits at most `seconds`; returns whether the event is set.
    bool wait_for(double seconds);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool set_ = false;
};

// One thread of a hang record: identifier, name and call stack lines,
// outermost call first.
struct ThreadStack {
    qint64 id = 0;
    QString name;
    QStringList lines;
    bool has_stack = false;
};

// The whole text of one hang record: the header line and the threads (the
// GUI thread first, the others only from the 10 s threshold on).
QString ui_hang_record_text(const QDateTime &local_time, bool shutting_down, double gap_seconds, double threshold,
                            qint64 ui_thread, const QString &phase, const QString &step, const QString &app_name,
                            const QList<ThreadStack> &threads);

// The idle memory clean-up's request bookkeeping: requests merge into one
// run; a full request makes the merged run full.
constexpr int MEMORY_CLEANUP_DELAY_MS = 650;
constexpr int MEMORY_CLEANUP_MIN_DELAY_MS = 250;
constexpr int MEMORY_CLEANUP_BUSY_RETRY_MS = 1500;

// Records a request into the pending reason ("idle" when empty) and depth;
// returns the timer interval to (re)start.
int merge_memory_cleanup_request(QString &pending_reason, bool &pending_full, const QString &reason, bool full,
                                 std::optional<int> delay_ms = std::nullopt);
// Takes the pending reason ("idle" when empty) and depth and resets both.
std::pair<QString, bool> take_memory_cleanup_request(QString &pending_reason, bool &pending_full);

// "none", or "category:count" pairs in ascending category order joined by
// ","; an empty category counts as "worker".
QString worker_category_summary(const QStringList &categories);

}  // namespace velmora
