#pragma once
// Update checks: the update configuration beside the executable, the rules
// for manifest locations and release pages, the manifest's validation and
// the worker thread that fetches one manifest.
//
// Everything a manifest carries is untrusted: it is read under a byte cap
// that is enforced while reading, only over "https" (redirects included) or
// from a local file, with certificates verified; nothing from it is run or
// saved, and its version code is compared as a whole number only.  The
// window's side (settings, menus, message boxes) is update_check_controller.h.

#include "core/json.h"

#include <QList>
#include <QMetaType>
#include <QSslCertificate>
#include <QString>
#include <QThread>

#include <cstdint>
#include <functional>
#include <optional>

namespace velmora {

inline constexpr qint64 MAX_MANIFEST_BYTES = 524288;
inline const QString UPDATE_CONFIG_FILE_NAME = QStringLiteral("update_config.json");
inline const QString UPDATE_USER_AGENT = QStringLiteral("Velmora-Update-Checker/1.0");

inline const QString MANIFEST_HTTPS_REQUIRED_MESSAGE = QStringLiteral("更新情報のアドレスには https のURLを使用してください。");
inline const QString RELEASE_PAGE_INVALID_MESSAGE = QStringLiteral("配布ページURLが不正です。");
inline const QString MANIFEST_TOO_LARGE_MESSAGE = QStringLiteral("更新マニフェストが大きすぎます。");
inline const QString MANIFEST_NOT_SET_MESSAGE = QStringLiteral("更新マニフェストURLが設定されていません。");

// The update configuration after loading: every value already converted.
struct UpdateConfig {
    QString manifest_url;       // empty, or a normalised manifest location
    QString release_page_url;   // empty, or an "https" address
    bool auto_check = true;     // false whenever manifest_url is empty
    int check_interval_hours = 24;  // 1 .. 720
    qint64 config_revision = 1;     // at least 1
    bool operator==(const UpdateConfig &) const = default;
};

// A validated manifest.
struct UpdateManifest {
    qint64 schema = 1;
    qint64 version_code = 0;  // at least 1
    QString version;          // never empty: the version code when the manifest had none
    QString release_url;      // empty or an "https" address
    QString notes;            // trimmed, at most 4000 characters
    bool operator==(const UpdateManifest &) const = default;
};

// The trimmed text when it is an "https" address with a host and without
// user name or password; raises ValueError with `error_message` otherwise.
QString validated_web_url(const QString &text, const QString &error_message);
// The same test as a question.
bool is_valid_web_url(const QString &text);

// Empty, a local path (a leading "~" expanded, a relative path joined to
// `application_root`), a "file" address unchanged, or an "https" address;
// raises ValueError "更新情報のアドレスには https のURLを使用してください。" for any
// other address ("http" included).
QString normalize_manifest_location(const QString &value, const QString &application_root);
// Empty or a checked "https" address; raises ValueError "配布ページURLが不正です。".
QString normalize_release_page_url(const QString &value);

// "update_config.json" in `application_root` over the defaults, then the
// environment (VELMORA_UPDATE_MANIFEST_URL, VELMORA_RELEASE_PAGE_URL).  A
// missing, unreadable, non-UTF-8, byte-order-marked or malformed file leaves
// the defaults; invalid values fall back.  Never raises.
UpdateConfig load_update_config(const QString &application_root);

// Whole number of a JSON value: a number (a fraction cut toward zero) or a
// text of ASCII decimal digits with an optional sign; none for anything
// else (truth values, texts with other characters or blanks, values past
// 64 bits, non-finite reals).
std::optional<qint64> update_whole_number(const Json &value);
// The truth of a configuration value: false for false, null, 0, "", [] and
// {}, true for everything else.
bool update_truth_value(const Json &value);

// The manifest of a parsed JSON value; raises ValueError with the user's
// message.
UpdateManifest validate_manifest(const Json &value);
// The manifest of its bytes: UTF-8 with or without a byte-order mark, then
// JSON, then validate_manifest.  Decoder and parser faults raise with their
// own text.
UpdateManifest parse_manifest(const QByteArray &bytes);

// Test-only options of the worker: certificate authorities trusted besides
// the system's.  The program never sets them.
struct UpdateFetchOptions {
    QList<QSslCertificate> extra_ca_certificates;
    int max_redirects = 5;
};

// The manifest's bytes: "https" with redirects that stay on "https",
// "file" addresses and local paths; reads at most one byte past the cap and
// raises ValueError "更新マニフェストが大きすぎます。" past it; network and file
// errors raise IoError with their own text.  `interrupted` is polled while
// waiting for the network.
QByteArray read_manifest_bytes(const QString &location, double timeout_seconds, const UpdateFetchOptions &options = {},
                               const std::function<bool()> &interrupted = {});

// One manifest fetch on its own thread.  It reports once, through
// `succeeded` or `failed`, unless interruption was requested; `cancel`
// requests interruption and the read ends within the time-out.  The owner
// deletes the worker after `finished`.
class UpdateCheckWorker : public QThread {
    Q_OBJECT

public:
    UpdateCheckWorker(const QString &manifest_url, double timeout_seconds = 4.0, QObject *parent = nullptr);
    QString manifest_url() const { return manifest_url_; }
    double timeout_seconds() const { return timeout_seconds_; }
    void cancel() { requestInterruption(); }
    UpdateFetchOptions options;  // set before start

Q_SIGNALS:
    void succeeded(const velmora::UpdateManifest &manifest);
    void failed(const QString &message);

protected:
    void run() override;

private:
    QString manifest_url_;
    double timeout_seconds_;
};

}  // namespace velmora

Q_DECLARE_METATYPE(velmora::UpdateManifest)
