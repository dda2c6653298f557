#pragma once
// The storage maintenance road: the Help menu's "ストレージ使用量と整理…"
// measures, on a worker thread, what the waveform cache, the session caches
// and the session logs take; a dialog shows it and offers a clean-up, which
// runs on the same kind of worker and reports what was freed.  Sources,
// projects and exported files are never touched.
//
// The window builds one controller and answers its host; the measuring and
// cleaning rules themselves are runtime/storage_maintenance.h and
// runtime/waveform_cache.h.

#include "runtime/storage_maintenance.h"
#include "core/host_services.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace velmora {

class PersistentWaveformCache;

inline const QString STORAGE_MODE_SNAPSHOT = QStringLiteral("snapshot");
inline const QString STORAGE_MODE_CLEANUP = QStringLiteral("cleanup");
inline constexpr int WAVEFORM_USAGE_MAX_ENTRIES = 4096;
inline constexpr int WAVEFORM_USAGE_MAX_DEPTH = 2;
inline constexpr double WAVEFORM_CLEAR_TIMEOUT_SECONDS = 0.75;
// What the cache's queued writes get when the window closes.
inline constexpr double WAVEFORM_CLOSE_TIMEOUT_SECONDS = 0.75;

// The three measured areas; a missing one counts as empty and incomplete.
struct StorageUsage {
    std::optional<UsageSnapshot> waveforms;
    std::optional<UsageSnapshot> session_cache;
    std::optional<UsageSnapshot> session_logs;
};

struct StorageMaintenanceResult {
    std::optional<StorageUsage> before;
    // Clean-up runs only.
    std::optional<CleanupReport> waveform_report;
    std::optional<CleanupReport> session_report;
    std::optional<CleanupReport> log_report;
    std::optional<StorageUsage> after;
};

// Where the worker looks: the sessions root, the log root (the log sessions
// root when this run's log folder lies in one of the launcher's places,
// else this run's log folder alone) and the log session id (empty when logs
// may not be pruned).
struct StorageMaintenanceRoots {
    QString sessions_root;
    std::optional<QString> log_root;
    QString log_session_id;
};

StorageMaintenanceRoots storage_maintenance_roots(const QString &sessions_root, const QString &log_directory,
                                                  const QString &application_root, const QString &session_id);
// "0 B", "1023 B", "1.0 KB", "1.5 KB", "1024.0 KB", "1.0 MB" ... up to "TB";
// a negative value counts as 0.
QString format_storage_bytes(qint64 value);
// The three translated usage lines, waveforms first.
QStringList storage_snapshot_lines(const std::optional<StorageUsage> &usage);
// What a clean-up freed: never below 0.
qint64 storage_freed_bytes(const StorageMaintenanceResult &result);
// Errors and skipped entries of the three reports.
qint64 storage_unfinished_items(const StorageMaintenanceResult &result);

class StorageMaintenanceWorker : public QThread {
    Q_OBJECT

public:
    StorageMaintenanceWorker(const QString &mode, std::shared_ptr<PersistentWaveformCache> waveform_cache,
                             const QString &session_cache_directory, const std::optional<QString> &log_sessions_directory,
                             const QString &log_session_id, bool session_cache_activity_protected = true,
                             bool log_activity_protected = true, QObject *parent = nullptr);

    const QString mode;
    const std::shared_ptr<PersistentWaveformCache> waveform_cache;
    const QString session_cache_directory;
    const std::optional<QString> log_sessions_directory;
    const QString log_session_id;
    const bool session_cache_activity_protected;
    const bool log_activity_protected;

    void cancel();
    bool _cancelled() const;
    StorageUsage _snapshot() const;

    // Test seam: runs on the worker thread before the first measurement.
    std::function<void()> before_run;

Q_SIGNALS:
    void result_ready(const QString &mode, const velmora::StorageMaintenanceResult &result);
    void failed(const QString &mode, const QString &message);

protected:
    void run() override;

private:
    std::atomic<bool> cancel_event_{false};
};

class StorageMaintenanceHost {
public:
    virtual ~StorageMaintenanceHost() = default;

    // Throws (file-system, run-time or value errors) when they cannot be determined.
    virtual StorageMaintenanceRoots storage_maintenance_roots() = 0;
    virtual bool session_cache_lease_held() = 0;
    virtual bool log_lease_held() = 0;
    // The worker tracking of the diagnostics.
    virtual void worker_started(QThread *worker, const QString &category, const QString &detail) = 0;
    virtual void worker_finished(QThread *worker) = 0;
    // The tests' answer of a message box (icon, title, text, QMessageBox
    // buttons), or none to show the real box.
    virtual std::optional<int> answer_message(int icon, const QString &title, const QString &text, int buttons) = 0;
    virtual QWidget *dialog_parent() = 0;
};

class StorageMaintenanceController : public QObject {
    Q_OBJECT

public:
    // The controller owns the persistent waveform cache it measures and
    // clears; the window hands the same cache to the waveform workers.
    StorageMaintenanceController(std::unique_ptr<StorageMaintenanceHost> host, HostServices &services,
                                 std::shared_ptr<PersistentWaveformCache> waveform_cache, QObject *parent = nullptr);
    // A worker still running is cancelled and waited for.
    ~StorageMaintenanceController() override;

    const std::shared_ptr<PersistentWaveformCache> &persistent_waveform_cache() const { return persistent_waveform_cache_; }
    // When the window closes: a running worker is cancelled and waited for
    // at most `wait_ms`, then the cache's queued writes get
    // WAVEFORM_CLOSE_TIMEOUT_SECONDS; what is still queued is abandoned and
    // the next run decodes it again.
    void close(int wait_ms);

    // The Help menu entry: a measuring run.
    void open_storage_maintenance();
    void start_storage_maintenance_worker(const QString &mode);
    // Modal: the usage and the clean-up button; true when cleaning was chosen.
    bool show_storage_usage_dialog(const std::optional<StorageUsage> &usage);
    void on_storage_maintenance_result(const QString &mode, const velmora::StorageMaintenanceResult &result);
    void on_storage_maintenance_failed(const QString &mode, const QString &message);
    void on_storage_maintenance_finished(StorageMaintenanceWorker *worker);

    StorageMaintenanceWorker *worker() const { return worker_; }
    // Cancels a running worker and waits at most `wait_ms` for it.
    bool cancel_worker(int wait_ms);

    // Test seam: handed to every worker as its `before_run`.
    std::function<void()> worker_before_run;

private:
    int message(int icon, const QString &title, const QString &text);

    std::unique_ptr<StorageMaintenanceHost> host_;
    HostServices &services_;
    std::shared_ptr<PersistentWaveformCache> persistent_waveform_cache_;
    QPointer<StorageMaintenanceWorker> worker_;
};

}  // namespace velmora

Q_DECLARE_METATYPE(velmora::StorageMaintenanceResult)
