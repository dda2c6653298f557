/*
 * Measures the disk space used by the waveform cache, session caches and session logs, and clears
 * it when the user agrees, on a worker thread so the window stays responsive. Opening the feature
 * starts a snapshot run, whose result fills a dialog; accepting there starts a second, clean-up
 * run that measures, deletes and measures again, and the difference is reported. The controller
 * allows one run at a time, marked by worker_. The thread's finished signal ends each run's
 * bookkeeping, also after a cancelled run, which emits neither a result nor a failure.
 */
#include "services/storage_maintenance_controller.h"

#include "core/clock.h"
#include "i18n/localized_qt.h"
#include "runtime/cache_housekeeping.h"
#include "runtime/safe_fs.h"
#include "runtime/waveform_cache.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace velmora {

namespace {

const QString STORAGE_TITLE = QStringLiteral("ストレージ整理");
const QString STORAGE_CATEGORY = QStringLiteral("storage-maintenance");

// Areas without a snapshot add nothing, so a total can be lower than the real use.
qint64 storage_usage_total(const std::optional<StorageUsage> &usage) {
    if (!usage) return 0;
    qint64 total = 0;
    for (const auto *snapshot : {&usage->waveforms, &usage->session_cache, &usage->session_logs})
        if (*snapshot) total += (*snapshot)->total_bytes;
    return total;
}

}  // namespace

// ---- plain rules -------------------------------------------------------------

StorageMaintenanceRoots storage_maintenance_roots(const QString &sessions_root, const QString &log_directory,
                                                  const QString &application_root, const QString &session_id) {
    const QString log_folder = lexical_path(log_directory);
    const QString parent = path_parent(log_folder);
    // Both sides go through path_key, so the parent folder is compared in one common form.
    const QStringList allowed{path_key(application_root + QStringLiteral("/logs/sessions")),
                              path_key(system_temp_folder() + QStringLiteral("/Velmora/logs/sessions"))};
    // The parent is handed out as the log root only if it is one of the two known session folders
    // and the log folder is named after this session. For example, "logs/sessions/S1" under the
    // application root with session "S1" gives the "sessions" folder and the id "S1".
    if (allowed.contains(path_key(parent)) && path_name(log_folder) == session_id)
        return {sessions_root, parent, path_name(log_folder)};
    // Any other log folder is passed with an empty id: the worker then measures it but prunes
    // nothing in it.
    return {sessions_root, log_folder, QString()};
}

QString format_storage_bytes(qint64 value) {
    static const char *const units[] = {"B", "KB", "MB", "GB", "TB"};
    double amount = double(std::max<qint64>(0, value));
    int unit = 0;
    // Stops at TB, the last unit, however large the value. 1536 is divided once and reads "1.5
    // KB"; 1023 is not divided and is printed below as a whole number of bytes.
    while (amount >= 1024.0 && unit < 4) {
        amount /= 1024.0;
        ++unit;
    }
    if (unit == 0) return QString::number(std::max<qint64>(0, value)) + QStringLiteral(" B");
    return QString::number(amount, 'f', 1) + u' ' + QLatin1String(units[unit]);
}

QStringList storage_snapshot_lines(const std::optional<StorageUsage> &usage) {
    // The table holds pointers into the caller's usage, or null when there is no usage at all, so
    // each area still gets its line.
    const std::pair<QString, const std::optional<UsageSnapshot> *> areas[] = {
        {QStringLiteral("波形キャッシュ"), usage ? &usage->waveforms : nullptr},
        {QStringLiteral("一時キャッシュ"), usage ? &usage->session_cache : nullptr},
        {QStringLiteral("セッションログ"), usage ? &usage->session_logs : nullptr},
    };
    QStringList lines;
    for (const auto &[label, found] : areas) {
        UsageSnapshot snapshot;
        snapshot.complete = false;  // a missing area was not seen
        if (found && *found) snapshot = **found;
        lines << tr_format(QStringLiteral("{0}：{1}（{2}ファイル）{3}"), tr(label), format_storage_bytes(snapshot.total_bytes),
                           snapshot.file_count,
                           snapshot.complete ? QString() : tr(QStringLiteral("（一部を確認できませんでした）")));
    }
    return lines;
}

qint64 storage_freed_bytes(const StorageMaintenanceResult &result) {
    // Caches may grow between the two measurements, so a negative difference is shown as 0.
    // Without a second measurement its total is 0 and the whole first total would count as freed,
    // so this is meant for finished clean-up runs.
    return std::max<qint64>(0, storage_usage_total(result.before) - storage_usage_total(result.after));
}

qint64 storage_unfinished_items(const StorageMaintenanceResult &result) {
    qint64 count = 0;
    // Steps that were not run have no report and add nothing.
    for (const auto *report : {&result.waveform_report, &result.session_report, &result.log_report})
        if (*report) count += (*report)->errors + (*report)->skipped_entries;
    return count;
}

// ---- the worker --------------------------------------------------------------

StorageMaintenanceWorker::StorageMaintenanceWorker(const QString &mode_, std::shared_ptr<PersistentWaveformCache> cache,
                                                   const QString &sessions_root,
                                                   const std::optional<QString> &log_root, const QString &log_id,
                                                   bool session_protected, bool log_protected, QObject *parent)
    : QThread(parent),
      mode(mode_),
      waveform_cache(std::move(cache)),
      session_cache_directory(sessions_root),
      log_sessions_directory(log_root),
      log_session_id(log_id),
      session_cache_activity_protected(session_protected),
      log_activity_protected(log_protected) {
    // The result crosses from the worker thread to the controller's thread in a queued signal,
    // which needs the type known to Qt's meta-object system.
    qRegisterMetaType<velmora::StorageMaintenanceResult>();
}

void StorageMaintenanceWorker::cancel() {
    // requestInterruption() does nothing for a thread that is not running yet, so the worker's own
    // flag is what keeps an early cancel.
    cancel_event_.store(true);
    requestInterruption();
}

bool StorageMaintenanceWorker::_cancelled() const { return cancel_event_.load() || isInterruptionRequested(); }

StorageUsage StorageMaintenanceWorker::_snapshot() const {
    // The same test is passed into each folder scan, so a cancel can take effect inside a long
    // scan and not only between areas.
    const CancelTest cancelled = [this] { return _cancelled(); };
    StorageUsage usage;
    usage.session_logs = log_sessions_directory
                             ? cache_usage_snapshot(*log_sessions_directory, DEFAULT_USAGE_MAX_ENTRIES,
                                                    DEFAULT_USAGE_MAX_DEPTH, cancelled)
                             : UsageSnapshot{};
    usage.waveforms = waveform_cache ? cache_usage_snapshot(waveform_cache->root(), WAVEFORM_USAGE_MAX_ENTRIES,
                                                            WAVEFORM_USAGE_MAX_DEPTH, cancelled)
                                     : UsageSnapshot{};
    usage.session_cache =
        cache_usage_snapshot(session_cache_directory, DEFAULT_USAGE_MAX_ENTRIES, DEFAULT_USAGE_MAX_DEPTH, cancelled);
    return usage;
}

void StorageMaintenanceWorker::run() {
    const CancelTest cancelled = [this] { return _cancelled(); };
    const auto stamp = [this] { setProperty("_velmora_run_completed_at", monotonic_seconds()); };
    try {
        if (before_run) before_run();
        StorageMaintenanceResult result;
        result.before = _snapshot();
        // After a cancel the run ends silently, so a half-measured usage is never reported as a
        // result. The same check follows the longer steps below.
        if (_cancelled()) return;
        if (mode == STORAGE_MODE_CLEANUP) {
            // Clearing goes through the cache object, not through its folder directly, with a time
            // limit and the cancel test. Without a cache the report stays empty.
            result.waveform_report =
                waveform_cache ? waveform_cache->clear(WAVEFORM_CLEAR_TIMEOUT_SECONDS, cancelled) : CleanupReport{};
            if (_cancelled()) return;
            // Without this run's own lease another instance could not tell
            // this session apart from an ended one: nothing is touched then.
            result.session_report =
                session_cache_activity_protected
                    ? cleanup_owned_session_caches(session_cache_directory, current_session_id(), 0, cancelled)
                    : CleanupReport{0, 0, 0, 0, 1, 1};
            result.log_report = CleanupReport{};
            // Pruning needs both a log root and a session id; the id names the running session's
            // own logs. The empty id from storage_maintenance_roots therefore leaves the logs
            // alone.
            if (log_sessions_directory && !log_session_id.isEmpty()) {
                result.log_report = log_activity_protected
                                        ? prune_old_session_logs(*log_sessions_directory, log_session_id, 10, cancelled)
                                        : CleanupReport{0, 0, 0, 0, 1, 1};
            }
            if (_cancelled()) return;
            // Only a clean-up run measures twice; a snapshot run leaves this second usage and the
            // reports unset.
            result.after = _snapshot();
        }
        if (_cancelled()) return;
        stamp();
        Q_EMIT result_ready(mode, result);
    } catch (const std::exception &error) {
        // An error raised while stopping is dropped, since nobody waits for a cancelled run's
        // outcome.
        if (_cancelled()) return;
        stamp();
        Q_EMIT failed(mode, QString::fromUtf8(error.what()));
    }
}

// ---- the controller ----------------------------------------------------------

StorageMaintenanceController::StorageMaintenanceController(std::unique_ptr<StorageMaintenanceHost> host,
                                                           HostServices &services,
                                                           std::shared_ptr<PersistentWaveformCache> waveform_cache,
                                                           QObject *parent)
    : QObject(parent), host_(std::move(host)), services_(services), persistent_waveform_cache_(std::move(waveform_cache)) {}

// The worker is a child of this object, and Qt aborts the program when a running QThread is
// destroyed, so the thread gets up to ten seconds to end first.
StorageMaintenanceController::~StorageMaintenanceController() { cancel_worker(10000); }

void StorageMaintenanceController::close(int wait_ms) {
    // A run still going is cancelled: its results would reach no window.
    cancel_worker(wait_ms);
    // The order matters: the worker shares this cache, so it is told to stop and waited for before
    // the cache is closed.
    if (persistent_waveform_cache_) persistent_waveform_cache_->close(WAVEFORM_CLOSE_TIMEOUT_SECONDS);
}

bool StorageMaintenanceController::cancel_worker(int wait_ms) {
    // With no run in progress there is nothing to wait for. Otherwise the result is false when the
    // thread outlasts wait_ms. worker_ is not cleared here; that is left to the finished handler.
    if (!worker_) return true;
    worker_->cancel();
    return worker_->wait(QDeadlineTimer(wait_ms));
}

int StorageMaintenanceController::message(int icon, const QString &title, const QString &text) {
    // The host may answer in place of the user, and then no box is shown.
    if (const std::optional<int> answer = host_->answer_message(icon, title, text, QMessageBox::Ok)) return *answer;
    ::QMessageBox box(host_->dialog_parent());
    box.setIcon(QMessageBox::Icon(icon));
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    return box.exec();
}

void StorageMaintenanceController::open_storage_maintenance() { start_storage_maintenance_worker(STORAGE_MODE_SNAPSHOT); }

void StorageMaintenanceController::start_storage_maintenance_worker(const QString &mode) {
    // A second request is refused while worker_ is set, so two runs never delete in the same
    // folders at once through this controller.
    if (worker_) {
        message(QMessageBox::Information, velmora::tr(STORAGE_TITLE), velmora::tr(QStringLiteral("ストレージの確認または整理を実行しています。")));
        return;
    }
    StorageMaintenanceRoots roots;
    try {
        // The roots are fetched before a worker exists, so a failure here leaves nothing to undo.
        roots = host_->storage_maintenance_roots();
    } catch (const std::exception &) {
        message(QMessageBox::Warning, velmora::tr(STORAGE_TITLE), velmora::tr(QStringLiteral("ストレージ情報を確認できませんでした。")));
        return;
    }
    // The lease states are read once, here, and handed over as fixed values; the worker does not
    // ask the host again during its run.
    auto *worker = new StorageMaintenanceWorker(mode, persistent_waveform_cache_, roots.sessions_root,
                                                roots.log_root, roots.log_session_id, host_->session_cache_lease_held(),
                                                host_->log_lease_held(), this);
    worker->before_run = worker_before_run;
    // Set before the thread starts, so a request arriving in the meantime already meets the guard
    // above.
    worker_ = worker;
    host_->worker_started(worker, STORAGE_CATEGORY, QStringLiteral("mode=") + mode);
    // The signals are connected before start(), or a very short run could finish unnoticed. With
    // this object as the receiver, the handlers run on its thread and may open dialogs.
    connect(worker, &StorageMaintenanceWorker::result_ready, this,
            &StorageMaintenanceController::on_storage_maintenance_result);
    connect(worker, &StorageMaintenanceWorker::failed, this, &StorageMaintenanceController::on_storage_maintenance_failed);
    connect(worker, &QThread::finished, this, [this, worker] { on_storage_maintenance_finished(worker); });
    services_.show_status(mode == STORAGE_MODE_CLEANUP ? QStringLiteral("不要データを安全に整理しています…")
                                                    : QStringLiteral("ストレージ使用量を確認しています…"),
                       0);
    worker->start();
}

bool StorageMaintenanceController::show_storage_usage_dialog(const std::optional<StorageUsage> &usage) {
    const QString title = velmora::tr(QStringLiteral("ストレージ使用量と整理"));
    const QString text = velmora::tr(QStringLiteral("Velmoraが使用している一時データの容量です。"));
    const QString informative =
        storage_snapshot_lines(usage).join(u'\n') + QStringLiteral("\n\n") +
        velmora::tr(QStringLiteral("整理すると、波形キャッシュと終了済みセッションの一時データを削除し、")) +
        velmora::tr(QStringLiteral("ログは現在の回と直近10回分を残します。素材、プロジェクト、書き出したファイルは削除しません。"));
    // A host's answer counts as consent only when it is Apply; the real box below compares the
    // clicked button instead, since its buttons are custom ones.
    if (const std::optional<int> answer = host_->answer_message(QMessageBox::Information, title, text + u'\n' + informative,
                                                                QMessageBox::Apply | QMessageBox::Close))
        return *answer == QMessageBox::Apply;
    ::QMessageBox box(host_->dialog_parent());
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setInformativeText(informative);
    ::QPushButton *clean = box.addButton(velmora::tr(QStringLiteral("不要データを整理")), QMessageBox::ActionRole);
    ::QPushButton *close = box.addButton(velmora::tr(QStringLiteral("閉じる")), QMessageBox::RejectRole);
    // Enter and Escape both lead to closing, so deleting takes a deliberate click or selection.
    box.setDefaultButton(close);
    box.setEscapeButton(close);
    box.exec();
    return box.clickedButton() == clean;
}

void StorageMaintenanceController::on_storage_maintenance_result(const QString &mode,
                                                                 const velmora::StorageMaintenanceResult &result) {
    // Results may still be queued when shutdown begins; no dialog is opened then.
    if (services_.shutdown_in_progress()) return;
    // A snapshot run fills only the "before" usage, so that is what the dialog shows.
    if (mode != STORAGE_MODE_CLEANUP) {
        services_.show_status(QStringLiteral("ストレージ使用量を確認しました。"), 3000);
        if (show_storage_usage_dialog(result.before)) {
            // The dialog has closed; the clean-up starts on the next turn.
            QTimer::singleShot(0, this, [this] { start_storage_maintenance_worker(STORAGE_MODE_CLEANUP); });
        }
        return;
    }
    QString text = tr_format(QStringLiteral("{0}の不要データを整理しました。"), format_storage_bytes(storage_freed_bytes(result)));
    // Leftover items, such as files in use, only add a hint: the run still counts as completed.
    if (storage_unfinished_items(result) > 0)
        text += QStringLiteral("\n\n") + velmora::tr(QStringLiteral("削除できなかった項目があります。使用中の項目は次回以降に整理できます。"));
    text += QStringLiteral("\n\n") + velmora::tr(QStringLiteral("必要になったキャッシュは自動で作り直されます。"));
    message(QMessageBox::Information, velmora::tr(STORAGE_TITLE), text);
    services_.show_status(QStringLiteral("ストレージの整理が完了しました。"), 4000);
}

void StorageMaintenanceController::on_storage_maintenance_failed(const QString &, const QString &) {
    if (services_.shutdown_in_progress()) return;
    // The worker's own text stays in the logs: it may name private paths.
    message(QMessageBox::Warning, velmora::tr(STORAGE_TITLE),
            velmora::tr(QStringLiteral("ストレージの確認または整理を完了できませんでした。素材やプロジェクトには影響ありません。")));
}

void StorageMaintenanceController::on_storage_maintenance_finished(StorageMaintenanceWorker *worker) {
    // The host is told first, while the pointer still names a live object.
    host_->worker_finished(worker);
    // worker_ is cleared only if it still names this worker, so a late signal cannot release the
    // guard of a newer run.
    if (worker_ == worker) worker_ = nullptr;
    // Deletion waits for the event loop, because this handler is called from one of the worker's
    // own signals.
    if (worker) worker->deleteLater();
}

}  // namespace velmora
