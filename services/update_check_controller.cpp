/*
 * Decides when an update check runs and turns its outcome into a message box, a status line or an
 * offer to open the release page. Automatic and manual requests both end in start_check, whose
 * worker answers through queued signals: first the result, then the finish. The worker pointer
 * doubles as the busy mark, and the manual flag chooses between boxes and quiet status lines; both
 * are reset when the worker finishes. The merged configuration is computed anew at each use, so a
 * changed setting takes effect without a restart.
 */
#include "services/update_check_controller.h"

#include "core/errors.h"
#include "core/version_info.h"
#include "i18n/localization.h"
#include "services/preferences.h"

#include <QMessageBox>
#include <QSettings>
#include <QUrl>

#include <algorithm>

namespace velmora {

namespace {

const QString UPDATE_SOURCE_TITLE = QStringLiteral("更新確認の設定");
const QString UPDATE_CHECK_TITLE = QStringLiteral("更新を確認");

// The stored revision: max(0, whole number), 0 when absent or unreadable.
qint64 update_stored_revision(const QVariant &value) {
    if (!value.isValid()) return 0;
    bool ok = false;
    // Read through text, so a number stored as a string is accepted; "12" gives 12, while "3.5"
    // fails to parse and counts as 0.
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::max<qint64>(0, number) : 0;
}

// An address the user may be sent to: valid and "https".
bool update_page_is_openable(const QString &page) {
    if (page.isEmpty()) return false;
    // fromUserInput gives a bare host name the "http" scheme, so an address typed without a scheme
    // fails the test below.
    const QUrl url = QUrl::fromUserInput(page);
    return url.isValid() && url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0 &&
           is_valid_web_url(page);
}

// A failure text for the user: the worker carries source texts, one of them
// with the manifest's schema number after its translated part.
QString update_translated_failure(const QString &message) {
    // The fixed part is looked up on its own, because a text with the number attached would not
    // match a translation key.
    static const QString schema_prefix = QStringLiteral("未対応の更新マニフェストschemaです: ");
    if (message.startsWith(schema_prefix)) return velmora::tr(schema_prefix) + message.mid(schema_prefix.size());
    return velmora::tr(message);
}

}  // namespace

UpdateCheckController::UpdateCheckController(std::unique_ptr<UpdateCheckHost> host, HostServices &services,
                                             QObject *parent)
    : QObject(parent), host_(std::move(host)), services_(services) {
    // Must read host_, since the host parameter has already been moved from.
    config_ = load_update_config(host_->application_root());
}

UpdateCheckController::~UpdateCheckController() {
    if (worker_) {
        // Disconnecting first keeps late results from reaching an object being destroyed. The wait
        // must precede the delete, as destroying a QThread that still runs aborts the program.
        worker_->disconnect(this);
        worker_->cancel();
        worker_->wait();
        delete worker_.data();
    }
}

void UpdateCheckController::reload_config() { config_ = load_update_config(host_->application_root()); }

// Starts from the file's values and lets stored ones override them by their mere presence. Not a
// pure read: it may remove stored sources and write the revision.
UpdateConfig UpdateCheckController::effective_config() {
    UpdateConfig config = config_;
    if (host_->private_build()) {
        // Leaves before the settings are opened, so stored values neither apply nor change here.
        config.manifest_url.clear();
        config.auto_check = false;
        return config;
    }
    auto settings = host_->settings();
    // The file counts as revision 1 at least and an absent stored one as 0, so the first merge
    // with a file source always drops the stored source. With file 3 and stored 2 it is dropped
    // and 3 is written; the next call compares 3 with 3 and keeps what the user entered since.
    const qint64 file_revision = std::max<qint64>(1, config.config_revision);
    const qint64 stored_revision = update_stored_revision(settings->value(UPDATE_CONFIG_REVISION_KEY));
    if (!config.manifest_url.isEmpty() && stored_revision < file_revision) {
        // A newer configuration file replaces the user's own source once.
        settings->remove(UPDATE_MANIFEST_URL_KEY);
        settings->remove(UPDATE_RELEASE_PAGE_URL_KEY);
        settings->setValue(UPDATE_CONFIG_REVISION_KEY, file_revision);
    }
    if (settings->contains(UPDATE_MANIFEST_URL_KEY)) {
        try {
            config.manifest_url =
                normalize_manifest_location(settings->value(UPDATE_MANIFEST_URL_KEY).toString(), host_->application_root());
        } catch (const ValueError &) {
            // The throw came before the assignment, so the file's location stays in force.
            settings->remove(UPDATE_MANIFEST_URL_KEY);
        }
    }
    if (settings->contains(UPDATE_RELEASE_PAGE_URL_KEY)) {
        try {
            config.release_page_url = normalize_release_page_url(settings->value(UPDATE_RELEASE_PAGE_URL_KEY).toString());
        } catch (const ValueError &) {
            settings->remove(UPDATE_RELEASE_PAGE_URL_KEY);
        }
    }
    if (settings->contains(UPDATE_AUTO_CHECK_KEY)) config.auto_check = setting_bool(settings->value(UPDATE_AUTO_CHECK_KEY), true);
    // Comes last so that a stored "on" cannot enable automatic checks without a location.
    if (config.manifest_url.isEmpty()) config.auto_check = false;
    return config;
}

// Nothing is stored until both answers are given and normalised, so cancelling the second prompt
// leaves the old source whole. True means that a location is now set.
bool UpdateCheckController::configure_source() {
    const UpdateConfig current = effective_config();
    const std::optional<QString> manifest_answer = host_->ask_text_line(
        UPDATE_SOURCE_TITLE, QStringLiteral("更新情報のアドレス（https:// で始まるURL、またはファイルのパス）:"), current.manifest_url);
    if (!manifest_answer) return false;
    QString manifest;
    try {
        manifest = normalize_manifest_location(*manifest_answer, host_->application_root());
    } catch (const ValueError &error) {
        host_->show_message(QMessageBox::Warning, UPDATE_SOURCE_TITLE, error.message());
        return false;
    }
    const std::optional<QString> release_answer = host_->ask_text_line(
        UPDATE_SOURCE_TITLE, QStringLiteral("ダウンロードページのアドレス（省略可）:"), current.release_page_url);
    if (!release_answer) return false;
    QString release;
    try {
        release = normalize_release_page_url(*release_answer);
    } catch (const ValueError &error) {
        host_->show_message(QMessageBox::Warning, UPDATE_SOURCE_TITLE, error.message());
        return false;
    }
    {
        auto settings = host_->settings();
        settings->setValue(UPDATE_MANIFEST_URL_KEY, manifest);
        settings->setValue(UPDATE_RELEASE_PAGE_URL_KEY, release);
        // Marks the new source as belonging to the loaded file's revision; otherwise the next
        // merge could take it for an outdated one and remove it.
        settings->setValue(UPDATE_CONFIG_REVISION_KEY, std::max<qint64>(1, config_.config_revision));
        if (manifest.isEmpty()) settings->setValue(UPDATE_AUTO_CHECK_KEY, false);
        settings->sync();
    }
    reload_config();
    // Clearing the source also unticks the switch; setting one only enables it and leaves its tick
    // as it was.
    host_->set_auto_check_action(!manifest.isEmpty(), manifest.isEmpty() ? std::optional<bool>(false) : std::nullopt);
    services_.show_status(manifest.isEmpty() ? QStringLiteral("自動更新確認を無効化しました。")
                                          : QStringLiteral("更新確認の設定を保存しました。"),
                       5000);
    return !manifest.isEmpty();
}

void UpdateCheckController::set_auto_check_enabled(bool enabled) {
    auto settings = host_->settings();
    settings->setValue(UPDATE_AUTO_CHECK_KEY, enabled);
    settings->sync();
}

void UpdateCheckController::maybe_check() {
    if (services_.shutdown_in_progress() || worker_) return;
    const UpdateConfig config = effective_config();
    if (!config.auto_check || config.manifest_url.isEmpty()) return;
    bool ok = false;
    double last = host_->settings()->value(UPDATE_LAST_CHECKED_KEY).toString().trimmed().toDouble(&ok);
    // Without a usable time the check is due at once. An infinite value would otherwise hold back
    // every automatic check.
    if (!ok || !std::isfinite(last)) last = 0.0;
    // At least one hour. With 24 hours the interval is 86400 seconds, so a check made 80000
    // seconds ago still blocks the next.
    const double interval = double(std::max(1, config.check_interval_hours)) * 3600.0;
    // A last check in the future postpones the checks until the interval
    // has passed after it.
    if (host_->now_epoch_seconds() - last < interval) return;
    start_check(false);
}

void UpdateCheckController::check_manually() {
    // The source prompts open only when no location is set; cancelled, refused or empty answers
    // lead to the hint below.
    if (effective_config().manifest_url.isEmpty() && !configure_source()) {
        host_->show_message(QMessageBox::Information, UPDATE_CHECK_TITLE,
                            QStringLiteral("このVelmoraには更新の確認先が設定されていません。\n"
                                           "確認先のアドレスをお持ちの場合は、ヘルプ → 更新確認の設定… から登録してください。"));
        return;
    }
    start_check(true);
}

void UpdateCheckController::start_check(bool manual) {
    if (services_.shutdown_in_progress()) return;
    if (worker_) {
        if (manual) services_.show_status(QStringLiteral("更新を確認中です…"), 4000);
        return;
    }
    const QString location = effective_config().manifest_url.trimmed();
    if (location.isEmpty()) return;
    auto *worker = new UpdateCheckWorker(location, timeout_seconds);
    worker->options = fetch_options;
    // Set before the start, so that a second request meets the busy test above.
    worker_ = worker;
    manual_ = manual;
    host_->worker_started(worker, QStringLiteral("update-check"));
    // Queued delivery runs the handlers on this object's thread in the order of emission, so a
    // result sent before the finish still finds manual_ set.
    connect(worker, &UpdateCheckWorker::succeeded, this, &UpdateCheckController::on_succeeded, Qt::QueuedConnection);
    connect(worker, &UpdateCheckWorker::failed, this, &UpdateCheckController::on_failed, Qt::QueuedConnection);
    connect(worker, &QThread::finished, this, [this, guarded = QPointer<UpdateCheckWorker>(worker)] {
        on_finished(guarded.data());
    }, Qt::QueuedConnection);
    worker->start();
    if (manual) services_.show_status(QStringLiteral("更新を確認しています…"), 0);
}

void UpdateCheckController::cancel() {
    // The pointer stays set until the finish arrives, so no new check can start before then.
    if (worker_) worker_->cancel();
}

void UpdateCheckController::on_succeeded(const UpdateManifest &manifest) {
    if (services_.shutdown_in_progress()) return;
    {
        auto settings = host_->settings();
        // Manual checks count too and postpone the next automatic one.
        settings->setValue(UPDATE_LAST_CHECKED_KEY, host_->now_epoch_seconds());
        settings->sync();
    }
    const UpdateConfig config = effective_config();
    const QString version = manifest.version.isEmpty() ? QString::number(manifest.version_code) : manifest.version;
    QString release_page;
    try {
        // The manifest's page goes before the configured one. If it does not normalise, the page
        // stays empty instead of falling back.
        release_page = normalize_release_page_url(manifest.release_url.isEmpty() ? config.release_page_url
                                                                                  : manifest.release_url);
    } catch (const ValueError &) {
        release_page.clear();
    }
    const QString notes = manifest.notes.trimmed();
    // The numeric code decides, never the version text; an equal code counts as up to date.
    if (manifest.version_code <= UPDATE_SERIAL) {
        if (manual_) {
            host_->show_message(QMessageBox::Information, UPDATE_CHECK_TITLE,
                                velmora::tr(QStringLiteral("現在のバージョンが最新です。")) + QStringLiteral("\n\n") + APP_NAME);
        } else {
            services_.show_status(QStringLiteral("Velmoraは最新です。"), 4000);
        }
        return;
    }
    UpdateOffer offer;
    offer.title = velmora::tr(QStringLiteral("Velmoraの更新"));
    // The version text comes from the manifest: inserted, never translated.
    offer.text = tr_format(QStringLiteral("新しいバージョン {0} を利用できます。"), version);
    offer.informative_text = notes.isEmpty() ? velmora::tr(QStringLiteral("配布ページで更新内容を確認してください。")) : notes;
    offer.release_page = update_page_is_openable(release_page) ? release_page : QString();
    const bool open = offer_prompt ? offer_prompt(offer) : host_->offer_update(offer);
    if (!open) return;
    // Tested again because the prompt may answer yes even when the offer carries no page.
    if (!update_page_is_openable(offer.release_page)) {
        host_->show_message(QMessageBox::Warning, UPDATE_CHECK_TITLE, RELEASE_PAGE_INVALID_MESSAGE);
        return;
    }
    host_->open_url(QUrl(offer.release_page, QUrl::StrictMode));
}

void UpdateCheckController::on_failed(const QString &message) {
    if (services_.shutdown_in_progress()) return;
    // A failed manual check leaves the stored time alone. A failed automatic one records it below,
    // so the next attempt waits the full interval.
    if (manual_) {
        // What happened first, in the user's words; the reader's own reason
        // after it for whoever looks further.
        host_->show_message(QMessageBox::Warning, QStringLiteral("更新確認エラー"),
                            velmora::tr(QStringLiteral("更新情報を取得できませんでした。")) + QStringLiteral("\n\n") +
                                update_translated_failure(message));
        return;
    }
    {
        auto settings = host_->settings();
        settings->setValue(UPDATE_LAST_CHECKED_KEY, host_->now_epoch_seconds());
        settings->sync();
    }
    services_.show_status(tr_format(QStringLiteral("更新確認を省略しました: {0}"), update_translated_failure(message)), 5000);
}

void UpdateCheckController::on_finished(UpdateCheckWorker *worker) {
    // The host is told while the worker still exists; the pointer is null if it was deleted before
    // this call arrived.
    host_->worker_finished(worker);
    if (worker_ == worker) worker_ = nullptr;
    manual_ = false;
    if (worker) worker->deleteLater();
}

}  // namespace velmora
