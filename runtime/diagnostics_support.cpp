/*
 * Turns diagnostic facts into log text and works out which hang thresholds are due and how long an
 * idle clean-up waits. The log line and hang record builders escape the texts they are given, so a
 * stray line break cannot split an entry. HangThresholdTracker and the clean-up helpers carry
 * state from call to call without a lock, so calls on the same state must not overlap. ThreadEvent
 * guards its flag with a mutex and can be shared between threads.
 */
#include "runtime/diagnostics_support.h"

#include "runtime/safe_fs.h"

#include <QMap>

#include <algorithm>
#include <chrono>

namespace velmora {

QString performance_log_line(const QDateTime &local_time, const QString &event, const QString &summary) {
    return u'[' + local_time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral("] ") +
           escape_line_breaks(event) + QStringLiteral(" | ") + escape_line_breaks(summary) + u'\n';
}

// A text with both kinds of quote falls back to single quotes and gets a backslash before each
// single one. Every character is tested once, so the backslashes added here are not escaped again.
QString quoted_literal(const QString &text) {
    const QChar quote = (text.contains(u'\'') && !text.contains(u'"')) ? QChar(u'"') : QChar(u'\'');
    QString out(quote);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == quote)
            out += u'\\' + QString(quote);
        else if (u == u'\n')
            out += QStringLiteral("\\n");
        else if (u == u'\r')
            out += QStringLiteral("\\r");
        else if (u == u'\t')
            out += QStringLiteral("\\t");
        else if (u < 0x20 || u == 0x7f)
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else if ((u >= 0x80 && u < 0xa0) || u == 0x2028 || u == 0x2029)
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    out += quote;
    return out;
}

QString format_g(double value) { return QString::asprintf("%g", value); }

// With the heartbeat at 100, a pass at 102.5 returns 2.5 and {2}, and the next at 111 returns 11
// and {10}. If 111 is the first pass of the stall, it returns {2, 10} together.
std::pair<double, QList<double>> HangThresholdTracker::observe(double heartbeat, double now) {
    if (heartbeat != observed_) {
        observed_ = heartbeat;
        dumped_.clear();
    }
    // A heartbeat stamped later than `now` counts as no gap.
    const double gap = std::max(0.0, now - heartbeat);
    QList<double> due;
    for (double threshold : THRESHOLDS) {
        if (gap >= threshold && !dumped_.contains(threshold)) {
            dumped_.append(threshold);
            due.append(threshold);
        }
    }
    return {gap, due};
}

void ThreadEvent::set() {
    {
        // Changing the flag under the mutex keeps a waiter from missing it between its test and
        // its sleep.
        std::lock_guard lock(mutex_);
        set_ = true;
    }
    changed_.notify_all();
}

void ThreadEvent::clear() {
    std::lock_guard lock(mutex_);
    set_ = false;
}

bool ThreadEvent::is_set() const {
    std::lock_guard lock(mutex_);
    return set_;
}

// The flag stays set after a successful wait, so further waits return at once until clear() is
// called.
bool ThreadEvent::wait_for(double seconds) {
    std::unique_lock lock(mutex_);
    // The predicate absorbs spurious wake-ups; a negative time-out becomes a plain check.
    changed_.wait_for(lock, std::chrono::duration<double>(std::max(0.0, seconds)), [this] { return set_; });
    return set_;
}

QString ui_hang_record_text(const QDateTime &local_time, bool shutting_down, double gap_seconds, double threshold,
                            qint64 ui_thread, const QString &phase, const QString &step, const QString &app_name,
                            const QList<ThreadStack> &threads) {
    const auto or_dash = [](const QString &v) { return v.isEmpty() ? QStringLiteral("-") : escape_line_breaks(v); };
    QString text = u'[' + local_time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral("] ") +
                   (shutting_down ? QStringLiteral("shutdown-hang-stack") : QStringLiteral("ui-hang-stack")) +
                   QStringLiteral(" gap=") + QString::number(gap_seconds, 'f', 2) + QStringLiteral("s threshold=") +
                   format_g(threshold) + QStringLiteral("s ui_thread=") + QString::number(ui_thread) +
                   QStringLiteral(" phase=") + or_dash(phase) + QStringLiteral(" step=") + or_dash(step) +
                   QStringLiteral(" | ") + escape_line_breaks(app_name) + u'\n';
    // The 2 s record holds the GUI thread alone; 10, 30 and 120 add the others.
    const bool all_threads = threshold >= 10.0;
    const auto write_thread = [&](const ThreadStack &t) {
        text += QStringLiteral("  --- thread ") + QString::number(t.id) + u' ' +
                (t.name.isEmpty() ? QStringLiteral("unknown") : escape_line_breaks(t.name)) +
                QStringLiteral(" ---\n");
        for (const QString &line : t.lines) text += QStringLiteral("  ") + escape_line_breaks(line) + u'\n';
    };
    // Two passes put the GUI thread first wherever it stands in the list.
    for (const ThreadStack &t : threads)
        if (t.id == ui_thread && t.has_stack) write_thread(t);
    if (all_threads) {
        for (const ThreadStack &t : threads)
            if (t.id != ui_thread && t.has_stack) write_thread(t);
    }
    return text;
}

// The latest reason wins but depth is sticky: a full request followed by a light one stays full
// under the second reason. A delay of 100 becomes 250, 2000 stays, and none gives 650.
int merge_memory_cleanup_request(QString &pending_reason, bool &pending_full, const QString &reason, bool full,
                                 std::optional<int> delay_ms) {
    pending_reason = reason.isEmpty() ? QStringLiteral("idle") : reason;
    pending_full = pending_full || full;
    return delay_ms ? std::max(MEMORY_CLEANUP_MIN_DELAY_MS, *delay_ms) : MEMORY_CLEANUP_DELAY_MS;
}

std::pair<QString, bool> take_memory_cleanup_request(QString &pending_reason, bool &pending_full) {
    // Copied before the reset below, which would otherwise wipe the answer.
    std::pair<QString, bool> taken{pending_reason.isEmpty() ? QStringLiteral("idle") : pending_reason, pending_full};
    pending_reason.clear();
    pending_full = false;
    return taken;
}

QString worker_category_summary(const QStringList &categories) {
    if (categories.isEmpty()) return QStringLiteral("none");
    QMap<QString, int> counts;  // ascending category order
    // Unnamed workers share the count of those really called "worker": {"export", "", "worker"}
    // gives "export:1,worker:2".
    for (const QString &c : categories) counts[c.isEmpty() ? QStringLiteral("worker") : c] += 1;
    QStringList parts;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        parts << it.key() + u':' + QString::number(it.value());
    return parts.join(u',');
}

}  // namespace velmora
