#include "services/update_checker.h"

#include "core/errors.h"
#include "services/preferences.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <limits>

namespace velmora {

namespace {

constexpr int UPDATE_NOTES_MAX_CHARACTERS = 4000;
constexpr qint64 UPDATE_CONFIG_MAX_BYTES = 1 << 20;

// The scheme of an address, as an address splitter sees it: a letter, then
// letters, digits, "+", "-" or "." before the first ":".  None for texts
// without one.
std::optional<QString> update_address_scheme(const QString &text) {
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*):"));
    const QRegularExpressionMatch match = scheme.match(text);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1).toLower();
}

QString update_json_text(const Json &value) {
    if (value.is_null()) return {};
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(json_dump(value, -1));
}

// Strict UTF-8: the text, or none when any byte sequence is malformed.
std::optional<QString> update_decode_utf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

QString update_cut_characters(const QString &text, int max_characters) {
    const QList<uint> code_points = text.toUcs4();
    if (code_points.size() <= max_characters) return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(code_points.constData()), max_characters);
}

QByteArray update_read_local_file(const QString &path) {
    const QFileInfo info(path);
    if (info.isDir()) throw IoError(QStringLiteral("Is a directory: ") + path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw IoError(file.errorString() + QStringLiteral(": ") + path);
    QByteArray bytes = file.read(MAX_MANIFEST_BYTES + 1);
    if (file.error() != QFileDevice::NoError) throw IoError(file.errorString() + QStringLiteral(": ") + path);
    return bytes;
}

QByteArray update_read_network(const QUrl &url, double timeout_seconds, const UpdateFetchOptions &options,
                               const std::function<bool()> &interrupted) {
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", UPDATE_USER_AGENT.toLatin1());
    request.setRawHeader("Accept", "application/json");
    // Every hop is looked at: a redirect that leaves "https" ends the read.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(options.max_redirects);
    request.setTransferTimeout(int(std::lround(timeout_seconds * 1000.0)));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!options.extra_ca_certificates.isEmpty()) ssl.addCaCertificates(options.extra_ca_certificates);
    request.setSslConfiguration(ssl);

    QNetworkReply *reply = manager.get(request);
    // Bounded buffering: the body is taken in pieces and the reply aborted
    // as soon as one byte more than the cap has arrived.
    reply->setReadBufferSize(64 * 1024);
    QByteArray body;
    bool too_large = false;
    bool left_https = false;
    bool cancelled = false;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&](const QUrl &target) {
        if (!is_valid_web_url(target.toString(QUrl::FullyEncoded))) {
            left_https = true;
            reply->abort();
            return;
        }
        Q_EMIT reply->redirectAllowed();
    });
    const auto take = [&] {
        if (too_large || left_https) return;
        body += reply->read(MAX_MANIFEST_BYTES + 1 - body.size());
        if (body.size() > MAX_MANIFEST_BYTES) {
            too_large = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (interrupted && interrupted()) {
            cancelled = true;
            reply->abort();
        }
    });
    poll.start();
    if (!reply->isFinished()) loop.exec();
    poll.stop();
    if (!too_large && !left_https && !cancelled && reply->error() == QNetworkReply::NoError) take();
    const QNetworkReply::NetworkError error = reply->error();
    const QString error_text = reply->errorString();
    const QUrl final_url = reply->url();
    delete reply;
    if (left_https) throw ValueError(MANIFEST_HTTPS_REQUIRED_MESSAGE);
    if (too_large) throw ValueError(MANIFEST_TOO_LARGE_MESSAGE);
    if (cancelled) throw IoError(QStringLiteral("cancelled"));
    if (error != QNetworkReply::NoError) throw IoError(error_text);
    if (!is_valid_web_url(final_url.toString(QUrl::FullyEncoded))) throw ValueError(MANIFEST_HTTPS_REQUIRED_MESSAGE);
    return body;
}

}  // namespace

bool is_valid_web_url(const QString &text) {
    const QString trimmed = text.trimmed();
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid()) return false;
    return url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0 && !url.host().isEmpty() &&
           url.userName().isEmpty() && url.password().isEmpty();
}

QString validated_web_url(const QString &text, const QString &error_message) {
    if (!is_valid_web_url(text)) throw ValueError(error_message);
    return text.trimmed();
}

QString normalize_manifest_location(const QString &value, const QString &application_root) {
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty()) return {};
    const QString expanded = expand_user_path(trimmed);
    const std::optional<QString> scheme = update_address_scheme(expanded);
    if (QDir::isAbsolutePath(expanded) || !scheme) {
        return QDir::isAbsolutePath(expanded) ? expanded : QDir(application_root).filePath(expanded);
    }
    if (*scheme == QStringLiteral("file")) return trimmed;
    return validated_web_url(trimmed, MANIFEST_HTTPS_REQUIRED_MESSAGE);
}

QString normalize_release_page_url(const QString &value) {
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty()) return {};
    return validated_web_url(trimmed, RELEASE_PAGE_INVALID_MESSAGE);
}

std::optional<qint64> update_whole_number(const Json &value) {
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        if (number > std::uint64_t(std::numeric_limits<qint64>::max())) return std::nullopt;
        return qint64(number);
    }
    if (value.is_number_float()) {
        const double number = std::trunc(value.get<double>());
        // 2^63 is the first value past the range; the lowest is exact.
        if (!std::isfinite(number) || number >= 9223372036854775808.0 || number < -9223372036854775808.0)
            return std::nullopt;
        return qint64(number);
    }
    if (!value.is_string()) return std::nullopt;
    const std::string &text = value.get_ref<const std::string &>();
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    if (at == text.size()) return std::nullopt;
    std::uint64_t magnitude = 0;
    const std::uint64_t limit = negative ? std::uint64_t(std::numeric_limits<qint64>::max()) + 1
                                         : std::uint64_t(std::numeric_limits<qint64>::max());
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9') return std::nullopt;
        const std::uint64_t digit = std::uint64_t(c - '0');
        if (magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (negative) return magnitude == limit ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
    return qint64(magnitude);
}

bool update_truth_value(const Json &value) {
    if (value.is_null()) return false;
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0.0;
    if (value.is_string() || value.is_array() || value.is_object()) return !value.empty();
    return true;
}

UpdateConfig load_update_config(const QString &application_root) {
    Json raw = Json::object();
    raw["manifest_url"] = "";
    raw["release_page_url"] = "";
    raw["auto_check"] = true;
    raw["check_interval_hours"] = 24;
    raw["config_revision"] = 1;

    QFile file(QDir(application_root).filePath(UPDATE_CONFIG_FILE_NAME));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.read(UPDATE_CONFIG_MAX_BYTES + 1);
        // The program never writes this file: a marked, oversized or
        // malformed one is the deployer's fault and leaves the defaults.
        if (file.error() == QFileDevice::NoError && bytes.size() <= UPDATE_CONFIG_MAX_BYTES &&
            !bytes.startsWith("\xEF\xBB\xBF") && update_decode_utf8(bytes)) {
            try {
                const Json parsed = json_parse(std::string_view(bytes.constData(), std::size_t(bytes.size())));
                if (parsed.is_object()) {
                    for (auto it = parsed.begin(); it != parsed.end(); ++it) raw[it.key()] = it.value();
                }
            } catch (const std::exception &) {
                // Defaults stay in force.
            }
        }
    }
    const QString env_manifest = qEnvironmentVariable("VELMORA_UPDATE_MANIFEST_URL").trimmed();
    if (!env_manifest.isEmpty()) raw["manifest_url"] = env_manifest.toStdString();
    const QString env_release = qEnvironmentVariable("VELMORA_RELEASE_PAGE_URL").trimmed();
    if (!env_release.isEmpty()) raw["release_page_url"] = env_release.toStdString();

    UpdateConfig config;
    const std::optional<qint64> hours = update_whole_number(raw["check_interval_hours"]);
    config.check_interval_hours = hours ? int(std::clamp<qint64>(*hours, 1, 720)) : 24;
    const std::optional<qint64> revision = update_whole_number(raw["config_revision"]);
    config.config_revision = revision ? std::max<qint64>(1, *revision) : 1;
    config.auto_check = update_truth_value(raw["auto_check"]);
    const Json &manifest = raw["manifest_url"];
    try {
        if (!manifest.is_null() && !manifest.is_string()) throw ValueError(MANIFEST_HTTPS_REQUIRED_MESSAGE);
        config.manifest_url = normalize_manifest_location(update_json_text(manifest), application_root);
    } catch (const ValueError &) {
        config.manifest_url.clear();
        config.auto_check = false;
    }
    const Json &release = raw["release_page_url"];
    try {
        if (!release.is_null() && !release.is_string()) throw ValueError(RELEASE_PAGE_INVALID_MESSAGE);
        config.release_page_url = normalize_release_page_url(update_json_text(release));
    } catch (const ValueError &) {
        config.release_page_url.clear();
    }
    if (config.manifest_url.isEmpty()) config.auto_check = false;
    return config;
}

UpdateManifest validate_manifest(const Json &value) {
    if (!value.is_object())
        throw ValueError(QStringLiteral("更新マニフェストのルートがオブジェクトではありません。"));
    const std::optional<qint64> schema = value.contains("schema") ? update_whole_number(value["schema"]) : qint64(1);
    const std::optional<qint64> code =
        value.contains("version_code") ? update_whole_number(value["version_code"]) : std::nullopt;
    if (!schema || !code) throw ValueError(QStringLiteral("schemaまたはversion_codeが不正です。"));
    const qint64 schema_number = *schema;
    const qint64 code_number = *code;
    if (schema_number != 1)
        throw ValueError(QStringLiteral("未対応の更新マニフェストschemaです: ") + QString::number(schema_number));
    if (code_number < 1) throw ValueError(QStringLiteral("version_codeは1以上である必要があります。"));

    UpdateManifest manifest;
    manifest.schema = 1;
    manifest.version_code = code_number;
    manifest.version = value.contains("version") ? update_json_text(value["version"]) : QString();
    if (manifest.version.isEmpty()) manifest.version = QString::number(code_number);
    if (value.contains("release_url") && !value["release_url"].is_null()) {
        if (!value["release_url"].is_string()) throw ValueError(RELEASE_PAGE_INVALID_MESSAGE);
        const QString release = update_json_text(value["release_url"]).trimmed();
        if (!release.isEmpty()) manifest.release_url = validated_web_url(release, RELEASE_PAGE_INVALID_MESSAGE);
    }
    const QString notes = value.contains("notes") ? update_json_text(value["notes"]).trimmed() : QString();
    manifest.notes = update_cut_characters(notes, UPDATE_NOTES_MAX_CHARACTERS);
    return manifest;
}

UpdateManifest parse_manifest(const QByteArray &bytes) {
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF")) view = view.sliced(3);
    if (!update_decode_utf8(view)) throw ValueError(QStringLiteral("invalid UTF-8 in the update manifest"));
    Json parsed;
    try {
        parsed = json_parse(std::string_view(view.data(), std::size_t(view.size())));
    } catch (const JsonParseError &error) {
        throw ValueError(QString::fromUtf8(error.what()));
    }
    return validate_manifest(parsed);
}

QByteArray read_manifest_bytes(const QString &location, double timeout_seconds, const UpdateFetchOptions &options,
                               const std::function<bool()> &interrupted) {
    const QString trimmed = location.trimmed();
    const std::optional<QString> scheme = update_address_scheme(trimmed);
    QByteArray bytes;
    if (scheme && (*scheme == QStringLiteral("http") || *scheme == QStringLiteral("https"))) {
        const QString checked = validated_web_url(trimmed, MANIFEST_HTTPS_REQUIRED_MESSAGE);
        bytes = update_read_network(QUrl(checked, QUrl::StrictMode), timeout_seconds, options, interrupted);
    } else if (scheme && *scheme == QStringLiteral("file")) {
        const QUrl url(trimmed);
        if (!url.isValid() || !url.isLocalFile()) throw IoError(QStringLiteral("not a local file address: ") + trimmed);
        bytes = update_read_local_file(url.toLocalFile());
    } else {
        bytes = update_read_local_file(expand_user_path(trimmed));
    }
    if (bytes.size() > MAX_MANIFEST_BYTES) throw ValueError(MANIFEST_TOO_LARGE_MESSAGE);
    return bytes;
}

UpdateCheckWorker::UpdateCheckWorker(const QString &manifest_url, double timeout_seconds, QObject *parent)
    : QThread(parent), manifest_url_(manifest_url.trimmed()),
      timeout_seconds_(std::clamp(std::isfinite(timeout_seconds) ? timeout_seconds : 4.0, 2.0, 8.0)) {
    qRegisterMetaType<velmora::UpdateManifest>();
}

void UpdateCheckWorker::run() {
    if (isInterruptionRequested()) return;
    UpdateManifest manifest;
    try {
        if (manifest_url_.isEmpty()) throw ValueError(MANIFEST_NOT_SET_MESSAGE);
        const QByteArray bytes =
            read_manifest_bytes(manifest_url_, timeout_seconds_, options, [this] { return isInterruptionRequested(); });
        if (isInterruptionRequested()) return;
        manifest = parse_manifest(bytes);
    } catch (const std::exception &error) {
        if (!isInterruptionRequested()) Q_EMIT failed(QString::fromUtf8(error.what()));
        return;
    }
    if (!isInterruptionRequested()) Q_EMIT succeeded(manifest);
}

}  // namespace velmora
