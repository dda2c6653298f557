// User preset bundles (see user_preset_bundle.h).

#include "services/user_preset_bundle.h"

#include "core/errors.h"
#include "core/json_forms.h"
#include "core/value_conversion.h"
#include "i18n/localization.h"
#include "services/portable_json.h"
#include "services/user_preset_record_view.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cmath>
#include <vector>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

namespace {

// The reader stops a little past the bounded tree's depth: a deeper file is
// no bundle, and the reader never recurses far.
constexpr int BUNDLE_READER_MAX_DEPTH = 32;

QString bundle_system_error(const QString &what, const QString &path, int error) {
    return what + QStringLiteral(": ") + QDir::toNativeSeparators(path) + QStringLiteral(" (") +
           QString::fromLocal8Bit(std::strerror(error)) + u')';
}

bool bundle_has_non_finite(const Json &root) {
    std::vector<const Json *> stack{&root};
    while (!stack.empty()) {
        const Json *node = stack.back();
        stack.pop_back();
        if (node->is_number_float() && !std::isfinite(node->get<double>())) return true;
        if (node->is_structured())
            for (const Json &child : *node) stack.push_back(&child);
    }
    return false;
}

// A name in the form a store keeps it.  Normalising cuts at 80 characters,
// and a cut just behind a blank leaves that blank at the end, which the
// store's own normalisation on writing drops.  Taken once, "<79 letters> x"
// and "<79 letters>" would both pass as different names and then one would
// replace the other in the store; taken in the stored form they are the
// same name, and a file written from the result reads back unchanged.
QString bundle_stored_name(const QString &name) {
    return normalized_user_preset_name(normalized_user_preset_name(name));
}

}  // namespace

std::optional<Json> portable_user_preset_record(const UserPresetPayloadChecks &checks, UserPresetKind kind,
                                                const Json &record) {
    if (!record.is_object() || !portable_json_tree_is_safe(record)) return std::nullopt;
    const UserPresetKindInfo &info = user_preset_kind_info(kind);
    const Json *payload = user_preset_record_payload_of(record, QString::fromLatin1(info.record_format));
    if (!payload) return std::nullopt;
    const UserPresetPayloadCheck &check = checks[std::size_t(kind)];
    if (!check) return std::nullopt;
    auto data = check(*payload);
    if (!data || !portable_json_tree_is_safe(*data)) return std::nullopt;
    QString saved_at;
    if (const auto it = record.find("saved_at"); it != record.end() && !it->is_null())
        saved_at = it->is_string() ? json_qstring(*it) : text_form(*it);
    Json out = Json::object();
    out["format"] = info.record_format;
    out["version"] = 1;
    out["saved_at"] = code_point_left(saved_at, 80).toStdString();
    out["data"] = std::move(*data);
    return out;
}

Json user_preset_bundle_data(const UserPresetPayloadChecks &checks, const UserPresetStores &stores,
                             const QString &created_at, const QString &app_version) {
    Json presets = Json::object();
    for (const UserPresetKindInfo &info : USER_PRESET_KINDS()) {
        const Json &store = store_of(stores, info.kind);
        if (store.is_object() && store.size() > std::size_t(USER_PRESET_LIMIT_PER_KIND))
            throw ValueError(BUNDLE_LOCAL_TOO_MANY_MESSAGE);
        Json out = Json::object();
        QSet<QString> seen;
        if (store.is_object())
            for (auto it = store.begin(); it != store.end(); ++it) {
                const QString name = bundle_stored_name(QString::fromStdString(it.key()));
                const QString folded = full_case_folded(name);
                const auto record = portable_user_preset_record(checks, info.kind, it.value());
                if (name.isEmpty() || seen.contains(folded) || !record) throw ValueError(BUNDLE_LOCAL_BROKEN_MESSAGE);
                seen.insert(folded);
                out[name.toStdString()] = *record;
            }
        presets[info.name] = out;
    }
    Json bundle = Json::object();
    bundle["format"] = USER_PRESET_BUNDLE_FORMAT.toStdString();
    bundle["version"] = USER_PRESET_BUNDLE_VERSION;
    bundle["created_at"] = created_at.toStdString();
    bundle["app_version"] = app_version.toStdString();
    bundle["presets"] = presets;
    return bundle;
}

QByteArray encoded_user_preset_bundle(const Json &bundle) {
    if (bundle_has_non_finite(bundle)) throw ValueError(QStringLiteral("使用できない数値が含まれています。"));
    std::string text = json_dump(bundle, 2);
    text += '\n';
    return QByteArray::fromStdString(text);
}

UserPresetStores decoded_user_preset_bundle(const UserPresetPayloadChecks &checks, const QByteArray &bytes) {
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF")) body.remove(0, 3);
    if (!QByteArrayView(body).isValidUtf8()) throw ValueError(BUNDLE_INVALID_UTF8_MESSAGE);
    Json root;
    try {
        root = json_parse_standard(std::string_view(body.constData(), std::size_t(body.size())), BUNDLE_READER_MAX_DEPTH);
    } catch (const JsonNonStandardNumberError &error) {
        throw ValueError(velmora::tr(BUNDLE_BAD_NUMBER_MESSAGE).replace(QStringLiteral("{0}"), QString::fromStdString(error.token())));
    } catch (const JsonTooDeepError &) {
        throw ValueError(BUNDLE_NOT_A_BUNDLE_MESSAGE);
    } catch (const JsonParseError &error) {
        throw ValueError(QString::fromStdString(error.what()));
    }
    const auto member = [&](const char *key) -> const Json * {
        const auto it = root.find(key);
        return it == root.end() ? nullptr : &*it;
    };
    if (!root.is_object()) throw ValueError(BUNDLE_NOT_A_BUNDLE_MESSAGE);
    const Json *format = member("format");
    const Json *version = member("version");
    const Json *presets = member("presets");
    if (!format || !format->is_string() || json_qstring(*format) != USER_PRESET_BUNDLE_FORMAT || !version ||
        !portable_bounded_int(*version, USER_PRESET_BUNDLE_VERSION, USER_PRESET_BUNDLE_VERSION) || !presets ||
        !presets->is_object())
        throw ValueError(BUNDLE_NOT_A_BUNDLE_MESSAGE);
    // The preset counts are read before the tree is walked: a backup that
    // holds too many presets says so, even when so many presets also break
    // the tree's bounds (more than a thousand members, or too many nodes).
    for (const UserPresetKindInfo &info : USER_PRESET_KINDS()) {
        const auto kind_it = presets->find(info.name);
        if (kind_it != presets->end() &&
            (!kind_it->is_object() || kind_it->size() > std::size_t(USER_PRESET_LIMIT_PER_KIND)))
            throw ValueError(BUNDLE_TOO_MANY_MESSAGE);
    }
    if (!portable_json_tree_is_safe(root)) throw ValueError(BUNDLE_NOT_A_BUNDLE_MESSAGE);

    UserPresetStores stores;
    for (const UserPresetKindInfo &info : USER_PRESET_KINDS()) {
        Json &out = store_of(stores, info.kind);
        out = Json::object();
        const auto kind_it = presets->find(info.name);
        if (kind_it == presets->end()) continue;
        QSet<QString> seen;
        for (auto it = kind_it->begin(); it != kind_it->end(); ++it) {
            const QString name = bundle_stored_name(QString::fromStdString(it.key()));
            const QString folded = full_case_folded(name);
            if (name.isEmpty() || seen.contains(folded)) throw ValueError(BUNDLE_BROKEN_PRESET_MESSAGE);
            auto record = portable_user_preset_record(checks, info.kind, it.value());
            if (!record) throw ValueError(BUNDLE_BROKEN_PRESET_MESSAGE);
            seen.insert(folded);
            out[name.toStdString()] = std::move(*record);
        }
    }
    return stores;
}

QString unique_imported_preset_name(const Json &store, const QString &requested) {
    QSet<QString> taken;
    if (store.is_object())
        for (auto it = store.begin(); it != store.end(); ++it)
            taken.insert(full_case_folded(normalized_user_preset_name(QString::fromStdString(it.key()))));
    if (!taken.contains(full_case_folded(requested))) return requested;
    for (int n = 2; n <= 101; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        // The cut may end in a blank; the candidate is normalised so that
        // the name stored is the name every later read sees.
        const QString cut = code_point_left(requested, std::max<qsizetype>(1, USER_PRESET_NAME_MAX_LENGTH - suffix.size()));
        const QString candidate = normalized_user_preset_name(cut + suffix);
        if (!taken.contains(full_case_folded(candidate))) return candidate;
    }
    return QString();
}

int user_preset_import_conflicts(const UserPresetStores &current, const UserPresetStores &imported) {
    int conflicts = 0;
    for (const UserPresetKindInfo &info : USER_PRESET_KINDS()) {
        const Json &incoming = store_of(imported, info.kind);
        if (!incoming.is_object()) continue;
        for (auto it = incoming.begin(); it != incoming.end(); ++it)
            if (matching_user_preset_name(store_of(current, info.kind), QString::fromStdString(it.key()))) ++conflicts;
    }
    return conflicts;
}

UserPresetStores merged_user_preset_stores(const UserPresetStores &current, const UserPresetStores &imported,
                                           PresetImportPolicy policy, PresetImportCounts &counts) {
    UserPresetStores merged = current;
    for (const UserPresetKindInfo &info : USER_PRESET_KINDS()) {
        Json &store = store_of(merged, info.kind);
        if (!store.is_object()) store = Json::object();
        const Json &incoming = store_of(imported, info.kind);
        if (!incoming.is_object()) continue;
        for (auto it = incoming.begin(); it != incoming.end(); ++it) {
            const QString name = QString::fromStdString(it.key());
            const auto stored = matching_user_preset_name(store, name);
            QString target;
            if (!stored) {
                target = name;
                ++counts.added;
            } else if (policy == PresetImportPolicy::Skip) {
                ++counts.skipped;
                continue;
            } else if (policy == PresetImportPolicy::Rename) {
                target = unique_imported_preset_name(store, name);
                if (target.isEmpty()) throw ValueError(BUNDLE_RENAME_FAILED_MESSAGE);
                ++counts.renamed;
            } else {
                target = *stored;
                ++counts.overwritten;
            }
            const std::string key = target.toStdString();
            if (store.size() >= std::size_t(USER_PRESET_LIMIT_PER_KIND) && !store.contains(key))
                throw ValueError(BUNDLE_IMPORT_OVER_LIMIT_MESSAGE);
            store[key] = it.value();
        }
    }
    return merged;
}

QString user_preset_bundle_default_file_name(const QDateTime &local_time) {
    return local_time.toString(QStringLiteral("'Velmora_presets_'yyyyMMdd_HHmmss'.velmora-presets.json'"));
}

QString user_preset_bundle_output_path(const QString &chosen) {
    if (chosen.toLower().endsWith(QStringLiteral(".json"))) return chosen;
    return chosen + QStringLiteral(".velmora-presets.json");
}

QByteArray read_user_preset_bundle_file(const QString &path) {
    const QByteArray native = QFile::encodeName(path);
    // Non-blocking, so that a named pipe put in the file's place cannot hang
    // the open; it is refused as not regular right after.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw IoError(bundle_system_error(QStringLiteral("ファイルを開けません"), path, errno));
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw IoError(bundle_system_error(QStringLiteral("ファイルを開けません"), path, errno));
    if (!S_ISREG(info.st_mode)) throw IoError(QStringLiteral("通常のファイルではありません: ") + QDir::toNativeSeparators(path));
    if (info.st_size > USER_PRESET_BUNDLE_MAX_BYTES) throw ValueError(BUNDLE_TOO_LARGE_MESSAGE);
    QByteArray bytes;
    bytes.resize(USER_PRESET_BUNDLE_MAX_BYTES + 1);
    qint64 total = 0;
    while (total < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + total, std::size_t(bytes.size() - total));
        if (got < 0) {
            if (errno == EINTR) continue;
            throw IoError(bundle_system_error(QStringLiteral("ファイルを読み込めません"), path, errno));
        }
        if (got == 0) break;
        total += got;
    }
    if (total > USER_PRESET_BUNDLE_MAX_BYTES) throw ValueError(BUNDLE_TOO_LARGE_MESSAGE);
    bytes.truncate(total);
    return bytes;
}

void write_user_preset_bundle_file(const QString &path, const QByteArray &bytes) {
    const QFileInfo output(path);
    const QString folder = output.absolutePath();
    if (!QDir().mkpath(folder)) throw IoError(QStringLiteral("フォルダーを作成できません: ") + QDir::toNativeSeparators(folder));
    const QString temporary = folder + u'/' + u'.' + output.fileName() + u'.' +
                              QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".tmp");
    const QByteArray native_temporary = QFile::encodeName(temporary);
    // Exclusive creation: never through a file or link already there.
    const int fd = ::open(native_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) throw IoError(bundle_system_error(QStringLiteral("一時ファイルを作成できません"), temporary, errno));
    bool written = false;
    int error = 0;
    {
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                error = errno;
                break;
            }
            done += put;
        }
        if (done == bytes.size() && ::fsync(fd) == 0) written = true;
        else if (!error) error = errno;
    }
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(native_temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(native_temporary.constData());
        throw IoError(bundle_system_error(QStringLiteral("ファイルを書き込めません"), path, error));
    }
}

}  // namespace velmora
