#pragma once
// The window's update checks: the effective configuration (the file beside
// the executable merged with the user's stored source), the source
// configuration dialog, the automatic check after start-up, the manual check
// and the result boxes.  At most one UpdateCheckWorker runs at a time; this
// controller owns it and deletes it after its `finished`.
//
// The host answers the settings store, the prompts and the desktop; the
// version and notes of a manifest are shown untranslated as plain text, and
// the release page opens only on the user's click and only over "https".

#include "services/update_checker.h"
#include "core/host_services.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QSettings;
class QThread;
class QUrl;

namespace velmora {

// What the update box offers.  `text` and `informative_text` are final
// (already translated, manifest texts untranslated); `release_page` empty
// means no "配布ページを開く" button.
struct UpdateOffer {
    QString title;
    QString text;
    QString informative_text;
    QString release_page;
};

class UpdateCheckHost {
public:
    virtual ~UpdateCheckHost() = default;
    virtual std::unique_ptr<QSettings> settings() const = 0;
    virtual QString application_root() const = 0;
    virtual bool private_build() const = 0;
    // Seconds since the epoch.
    virtual double now_epoch_seconds() const = 0;
    // Source texts; the host translates them when it shows them.
    virtual void show_message(int icon, const QString &title, const QString &text) = 0;
    // The one-line input; none when cancelled.
    virtual std::optional<QString> ask_text_line(const QString &title, const QString &label, const QString &current) = 0;
    // The update box; true when the user chose to open the release page.
    virtual bool offer_update(const UpdateOffer &offer) = 0;
    virtual bool open_url(const QUrl &url) = 0;
    // The menu switch "起動時に更新を確認", when it exists.
    virtual void set_auto_check_action(bool enabled, std::optional<bool> checked) = 0;
    // Worker tracking of the runtime frame.
    virtual void worker_started(QThread *worker, const QString &category) = 0;
    virtual void worker_finished(QThread *worker) = 0;
};

inline const QString UPDATE_MANIFEST_URL_KEY = QStringLiteral("updates/manifest_url");
inline const QString UPDATE_RELEASE_PAGE_URL_KEY = QStringLiteral("updates/release_page_url");
inline const QString UPDATE_CONFIG_REVISION_KEY = QStringLiteral("updates/config_revision");
inline const QString UPDATE_AUTO_CHECK_KEY = QStringLiteral("updates/auto_check");
inline const QString UPDATE_LAST_CHECKED_KEY = QStringLiteral("updates/last_checked_epoch");

class UpdateCheckController : public QObject {
    Q_OBJECT

public:
    UpdateCheckController(std::unique_ptr<UpdateCheckHost> host, HostServices &services, QObject *parent = nullptr);
    // A running worker is cancelled and waited for (its read ends within
    // the network time-out).
    ~UpdateCheckController() override;

    // The configuration loaded at construction (and after each source change).
    const UpdateConfig &loaded_config() const { return config_; }
    void reload_config();
    // The loaded configuration merged with the user's settings; drops stored
    // values that no longer normalise, and stored sources older than the
    // file's revision.
    UpdateConfig effective_config();

    bool configure_source();
    void set_auto_check_enabled(bool enabled);
    void maybe_check();
    void check_manually();
    void start_check(bool manual);

    UpdateCheckWorker *worker() const { return worker_; }
    bool manual() const { return manual_; }
    // Cancels the running check; nothing is reported afterwards.
    void cancel();

    // How long one check may take before it counts as failed.
    static constexpr double TIMEOUT_SECONDS = 4.0;
    double timeout_seconds = TIMEOUT_SECONDS;

    // Test seams, empty in the program: trust for a local test server, and
    // the answer of the update box.
    UpdateFetchOptions fetch_options;
    std::function<bool(const UpdateOffer &offer)> offer_prompt;

    void on_succeeded(const UpdateManifest &manifest);
    void on_failed(const QString &message);
    void on_finished(UpdateCheckWorker *worker);

private:
    std::unique_ptr<UpdateCheckHost> host_;
    HostServices &services_;
    UpdateConfig config_;
    QPointer<UpdateCheckWorker> worker_;
    bool manual_ = false;
};

}  // namespace velmora
