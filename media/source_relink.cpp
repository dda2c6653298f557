/*
 * Gives each media source a stable id and keeps one manifest record per id, so that a project can
 * find its files again after they moved. Paths are normalised by one function and compared in
 * case-normalised form, and stored JSON is read through helpers that turn malformed values into
 * empty or zero ones. Building a manifest groups clips by id and stats their files. Resolving a
 * loaded document tries known paths against the saved size, and the folder search looks for
 * sources by name, type and size. A last check warns when a replacement's metadata differs from
 * the old source's.
 */
#include "media/source_relink.h"

#include "core/numeric.h"
#include "media/media.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora::media {

namespace {

const QString KIND_VIDEO = QStringLiteral("video");
const QString KIND_IMAGE = QStringLiteral("image");
const QString KIND_AUDIO = QStringLiteral("audio");

// Reads a member without inserting it. The result refers into object, or to one shared null when
// the key is absent or object is no object, so it may be used only while object lives unchanged.
const Json &relink_member(const Json &object, const char *key) {
    static const Json null_value;
    if (!object.is_object()) return null_value;
    const auto it = object.find(key);
    return it == object.end() ? null_value : *it;
}

// Null, false, zero and empty strings, arrays and objects are false; everything else is true. A
// string is judged by its length alone, so the texts "0" and "false" count as true.
bool truthy(const Json &value) {
    if (value.is_null()) return false;
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<std::int64_t>() != 0;
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() != 0;
    if (value.is_number_float()) return value.get<double>() != 0.0;
    if (value.is_string()) return !value.get<std::string>().empty();
    return !value.empty();
}

// The record kind of a group of clip kinds.
QString record_kind(const QList<ClipKind> &kinds) {
    for (const ClipKind kind : kinds) {
        if (kind == ClipKind::Base || kind == ClipKind::Video) return KIND_VIDEO;
    }
    if (kinds.contains(ClipKind::Image)) return KIND_IMAGE;
    return KIND_AUDIO;
}

bool is_inside(const QString &case_path, const QString &case_root) {
    if (case_path == case_root) return true;
    const QString prefix = case_root.endsWith(u'/') || case_root.endsWith(u'\\') ? case_root : case_root + u'/';
    return case_path.startsWith(prefix);
}

// Replaces $NAME and ${NAME} by the variable's value; on Windows a second pass does the same for
// %NAME%. An inserted value is not searched again within its pass. With MEDIA set to /mnt/x,
// "$MEDIA/a.mp4" becomes "/mnt/x/a.mp4".
QString expand_environment(const QString &text) {
    static const QRegularExpression reference(QStringLiteral(R"(\$(\w+|\{[^}]*\}))"));
    QString result;
    qsizetype last = 0;
    auto it = reference.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        QString name = match.captured(1);
        if (name.startsWith(u'{')) name = name.mid(1, name.size() - 2);
        result += text.mid(last, match.capturedStart() - last);
        const QByteArray value = qgetenv(name.toLocal8Bit().constData());
        // Asked apart from the value because an unset variable also reads as empty; an unset one
        // must keep its written form instead of vanishing from the path.
        const bool defined = qEnvironmentVariableIsSet(name.toLocal8Bit().constData());
        result += defined ? QString::fromLocal8Bit(value) : match.captured(0);
        last = match.capturedEnd();
    }
    result += text.mid(last);
#ifdef Q_OS_WIN
    static const QRegularExpression windows_reference(QStringLiteral(R"(%([^%]+)%)"));
    QString expanded;
    last = 0;
    auto wit = windows_reference.globalMatch(result);
    while (wit.hasNext()) {
        const auto match = wit.next();
        expanded += result.mid(last, match.capturedStart() - last);
        const QByteArray name = match.captured(1).toLocal8Bit();
        expanded += qEnvironmentVariableIsSet(name.constData()) ? qEnvironmentVariable(name.constData())
                                                                : match.captured(0);
        last = match.capturedEnd();
    }
    expanded += result.mid(last);
    result = expanded;
#endif
    return result;
}

// Null is 0, a boolean is 1 or 0, a fraction is cut toward zero (2.9 gives 2, -2.9 gives -2), and
// a string must be a whole decimal integer after trimming, so "12.5" fails. Failure gives no
// value, which callers can tell from 0.
std::optional<std::int64_t> read_integer(const Json &value) {
    if (value.is_null()) return 0;
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        return v > std::uint64_t(std::numeric_limits<std::int64_t>::max()) ? std::numeric_limits<std::int64_t>::max()
                                                                            : std::int64_t(v);
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // The bound lies just under the largest 64-bit integer, about 9.223e18, because casting a
        // double outside that range is undefined behaviour.
        if (!std::isfinite(v) || std::fabs(v) > 9.2e18) return std::nullopt;
        return std::int64_t(std::trunc(v));
    }
    if (value.is_string()) {
        bool ok = false;
        const qlonglong v = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        if (!ok) return std::nullopt;
        return std::int64_t(v);
    }
    return std::nullopt;
}

struct PathFacts {
    bool file = false;
    std::int64_t size = -1;
};

}  // namespace

// Returns the last extension with its dot, in lower case: "a.b.MP4" gives ".mp4". A dot at the
// very start does not begin a suffix, so ".mp4" gives an empty text, as does a name without a dot.
QString path_suffix(const QString &path) {
    const QString name = path_file_name(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0) return {};
    // A name of dots only ("...") has no suffix either.
    bool only_dots = true;
    for (qsizetype i = 0; i < dot; ++i) {
        if (name.at(i) != u'.') {
            only_dots = false;
            break;
        }
    }
    if (only_dots) return {};
    return name.mid(dot).toLower();
}

QString path_file_name(const QString &path) {
    qsizetype cut = path.lastIndexOf(u'/');
#ifdef Q_OS_WIN
    cut = std::max(cut, path.lastIndexOf(u'\\'));
#endif
    return path.mid(cut + 1);
}

// The form in which paths are compared and used as keys. On Windows, slash direction and letter
// case stop mattering; elsewhere the text is unchanged and two spellings that differ in case stay
// two paths.
QString case_normalized(const QString &path) {
#ifdef Q_OS_WIN
    return QString(path).replace(u'/', u'\\').toLower();
#else
    return path;
#endif
}

// Upper case comes first so that letters which expand there meet their written-out form:
// "Straße.mp4" and "STRASSE.MP4" both become "strasse.mp4". Unlike paths, names are folded on
// every platform, so the folder search ignores their case everywhere.
QString fold_file_name(const QString &name) { return name.toUpper().toLower().toCaseFolded(); }

// QString::toUtf8 would replace a lone surrogate, giving two differently broken names the same
// bytes and so the same digest in source_reference_id. A proper pair is joined into one four-byte
// character: U+1F600 gives F0 9F 98 80.
QByteArray utf8_surrogate_pass(const QString &text) {
    QByteArray out;
    out.reserve(text.size() * 3);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t code = text.at(i).unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            code = QChar::surrogateToUcs4(char16_t(code), text.at(i + 1).unicode());
            ++i;
        }
        if (code < 0x80) {
            out.append(char(code));
        } else if (code < 0x800) {
            out.append(char(0xC0 | (code >> 6)));
            out.append(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            // Lone surrogates land here too, in their three-byte form.
            out.append(char(0xE0 | (code >> 12)));
            out.append(char(0x80 | ((code >> 6) & 0x3F)));
            out.append(char(0x80 | (code & 0x3F)));
        } else {
            out.append(char(0xF0 | (code >> 18)));
            out.append(char(0x80 | ((code >> 12) & 0x3F)));
            out.append(char(0x80 | ((code >> 6) & 0x3F)));
            out.append(char(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

QString _bounded_text(const QString &value, int limit) {
    return value.trimmed().left(std::max(1, limit));
}

// False-like values give an empty text, so a numeric 0 reads as absent while the string "0" is
// kept. Other non-strings give their JSON text, except true, which gives "True".
QString _bounded_text(const Json &value, int limit) {
    if (!truthy(value)) return {};
    QString text;
    if (value.is_string()) {
        text = QString::fromStdString(value.get<std::string>());
    } else if (value.is_boolean()) {
        text = QStringLiteral("True");
    } else {
        text = QString::fromStdString(json_dump(value, -1));
    }
    return _bounded_text(text, limit);
}

// Missing, negative and unreadable values all end as 0, so 0 means unknown as well as a real zero;
// the code below treats a zero size as nothing to check against.
std::int64_t _safe_nonnegative_int(const Json &value) {
    const auto read = read_integer(value);
    return read ? std::max<std::int64_t>(0, *read) : 0;
}

// Unlike _safe_nonnegative_int this keeps absent and 0 apart. Null is turned away before
// read_integer, which would read it as 0, and negative values count as absent too.
std::optional<std::int64_t> _optional_nonnegative_int(const Json &value) {
    if (value.is_null()) return std::nullopt;
    if (value.is_string() && QString::fromStdString(value.get<std::string>()).trimmed().isEmpty()) return std::nullopt;
    const auto read = read_integer(value);
    if (!read || *read < 0) return std::nullopt;
    return read;
}

// The order of the steps matters: variables are expanded before the tilde, the tilde before the
// test for a relative path, and cleaning comes last to fold the ".." that joining can bring in.
// With base /proj, "../m/a.mp4" gives "/m/a.mp4". Without a base, a relative path is taken from
// the working directory. Whether the file exists is not checked.
QString normalized_absolute_path(const QString &value, const QString &base) {
    QString text = _bounded_text(value, 4096);
    if (text.isEmpty()) return {};
    text = expand_environment(text);
    if (text == u"~" || text.startsWith(QStringLiteral("~/"))
#ifdef Q_OS_WIN
        || text.startsWith(QStringLiteral("~\\"))
#endif
    ) {
        text = QDir::homePath() + text.mid(1);
    }
    if (QDir::isRelativePath(text) && !base.isEmpty()) text = QDir(base).filePath(text);
    QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(text));
#ifndef Q_OS_WIN
    // Parent segments above the root stay at the root.
    while (absolute.startsWith(QStringLiteral("/../"))) absolute = absolute.mid(3);
    if (absolute == u"/..") absolute = QStringLiteral("/");
#endif
    return QDir::toNativeSeparators(absolute);
}

QString normalized_absolute_path(const Json &value, const QString &base) {
    return normalized_absolute_path(_bounded_text(value, 4096), base);
}

// Depends on the path alone, not on the file's content: "src_" and the first 24 hex digits of a
// SHA-1 over the case-normalised path. Two spellings that normalise alike therefore share an id.
QString source_reference_id(const QString &path) {
    const QString normalized = normalized_absolute_path(path);
    if (normalized.isEmpty()) return {};
    const QByteArray digest =
        QCryptographicHash::hash(utf8_surrogate_pass(case_normalized(normalized)), QCryptographicHash::Sha1);
    return QStringLiteral("src_") + QString::fromLatin1(digest.toHex().left(24));
}

// A stored id wins over the path, which lets a clip keep its record after its file moved.
// Characters other than ASCII letters, digits, "_" and "-" are dropped, so "a b/c" becomes "abc".
// Only when nothing is left is the id derived from the path, and it is empty if the path is empty
// too.
QString normalize_reference_id(const Json &stored, const QString &path) {
    const QString text = _bounded_text(stored, 80);
    QString cleaned;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' ||
            u == u'-') {
            cleaned.append(c);
        }
    }
    cleaned = cleaned.left(64);
    if (!cleaned.isEmpty()) return cleaned;
    return source_reference_id(path);
}

// Audio clips also accept video files, since their sound can come from a video's audio track.
// Kinds without a case of their own accept the full media set.
QSet<QString> compatible_extensions(ClipKind kind) {
    switch (kind) {
    case ClipKind::Image: return IMAGE_EXTENSIONS;
    case ClipKind::Base:
    case ClipKind::Video: return VIDEO_EXTENSIONS;
    case ClipKind::Audio: return AUDIO_EXTENSIONS + VIDEO_EXTENSIONS;
    default: return ALL_MEDIA_EXTENSIONS;
    }
}

QSet<QString> compatible_extensions(const QString &kind) {
    const QString k = kind.toLower();
    if (k == KIND_IMAGE) return IMAGE_EXTENSIONS;
    if (k == u"base" || k == KIND_VIDEO) return VIDEO_EXTENSIONS;
    if (k == KIND_AUDIO) return AUDIO_EXTENSIONS + VIDEO_EXTENSIONS;
    return ALL_MEDIA_EXTENSIONS;
}

// The result is empty when there is no project folder, when the target lies outside it and when
// the target is the folder itself. For /proj and /proj/media/a.mp4 it is "media/a.mp4", which
// still holds after the whole folder is moved.
QString safe_project_relative_path(const QString &path, const std::optional<QString> &project_folder) {
    if (!project_folder) return {};
    const QString folder = normalized_absolute_path(*project_folder);
    const QString target = normalized_absolute_path(path);
    if (folder.isEmpty() || target.isEmpty()) return {};
    if (!is_inside(case_normalized(target), case_normalized(folder))) return {};
    QString relative = QDir(QDir::fromNativeSeparators(folder)).relativeFilePath(QDir::fromNativeSeparators(target));
    if (relative.isEmpty() || relative == u"." || relative == u".." || relative.startsWith(QStringLiteral("../")))
        return {};
    return relative;
}

// The text is joined and cleaned first and tested against the root afterwards, since ".." can lead
// out of it: with root /proj, "../x.mp4" becomes /x.mp4 and is refused. An absolute text is not
// joined and must itself point inside the root.
QString _relative_candidate(const QString &root, const QString &relative) {
    const QString text = _bounded_text(relative, 4096);
    if (text.isEmpty()) return {};
    const QString normalized_root = normalized_absolute_path(root);
    if (normalized_root.isEmpty()) return {};
    const QString candidate = normalized_absolute_path(text, normalized_root);
    if (candidate.isEmpty() || !is_inside(case_normalized(candidate), case_normalized(normalized_root))) return {};
    return candidate;
}

// Keeps the given order and the first spelling of each path. Callers put the newest path in front,
// so the oldest ones are lost at the MAX_REFERENCE_HISTORY limit. Entries that normalise to
// nothing take up no place.
QStringList _history_values(const Json &value) {
    QStringList out;
    if (!value.is_array()) return out;
    QSet<QString> seen;
    for (const Json &entry : value) {
        const QString path = normalized_absolute_path(entry);
        if (path.isEmpty()) continue;
        const QString key = case_normalized(path);
        if (seen.contains(key)) continue;
        seen.insert(key);
        out << path;
        if (out.size() >= MAX_REFERENCE_HISTORY) break;
    }
    return out;
}

StatMetadata _stat_metadata(const QString &path) {
    const auto info = stat_file(path);
    if (!info) return {};
    return {std::max<std::int64_t>(0, info->size), std::max<std::int64_t>(0, info->mtime_ns)};
}

namespace {

Json json_list(const QStringList &values) {
    Json list = Json::array();
    for (const QString &v : values) list.push_back(v.toStdString());
    return list;
}

Json make_record(const QString &absolute, const QString &relative, const QStringList &history, std::int64_t size,
                 std::int64_t mtime, const QString &filename, const QString &suffix, const QString &kind,
                 bool manual) {
    Json record = Json::object();
    record["absolute_path"] = absolute.toStdString();
    record["relative_path"] = relative.toStdString();
    record["path_history"] = json_list(history);
    record["file_size"] = size;
    record["mtime_ns"] = mtime;
    record["filename"] = filename.toStdString();
    record["suffix"] = suffix.toStdString();
    record["kind"] = kind.toStdString();
    record["manual_replacement"] = manual;
    return record;
}

// The folder that holds the project file. A project without a path gives no value, and then
// relative paths are neither written nor tried.
std::optional<QString> project_folder_of(const std::optional<QString> &project_file_path) {
    if (!project_file_path || project_file_path->isEmpty()) return std::nullopt;
    const QString absolute = normalized_absolute_path(*project_file_path);
    if (absolute.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(QFileInfo(absolute).absolutePath());
}

}  // namespace

// Rebuilds the records one by one, so that later code finds each field present and of its expected
// type. Entries that are no objects or get no id are dropped. If two keys clean to the same id,
// the later entry replaces the earlier.
Json normalize_reference_manifest(const Json &value) {
    Json manifest = Json::object();
    if (!value.is_object()) return manifest;
    int read = 0;
    for (auto it = value.begin(); it != value.end(); ++it) {
        // Counts entries read, not entries kept, so the work stays bounded even when many are
        // dropped.
        if (read++ >= MAX_REFERENCE_COUNT) break;
        const Json &entry = it.value();
        if (!entry.is_object()) continue;
        QString absolute = normalized_absolute_path(relink_member(entry, "absolute_path"));
        if (absolute.isEmpty()) absolute = normalized_absolute_path(relink_member(entry, "path"));
        const QString id = normalize_reference_id(Json(it.key()), absolute);
        if (id.isEmpty()) continue;
        QString filename = _bounded_text(relink_member(entry, "filename"), 512);
        if (filename.isEmpty()) filename = path_file_name(absolute).left(512);
        QString suffix = _bounded_text(relink_member(entry, "suffix"), 32).toLower();
        if (suffix.isEmpty()) suffix = path_suffix(absolute).left(32);
        manifest[id.toStdString()] = make_record(
            absolute, _bounded_text(relink_member(entry, "relative_path"), 4096).replace(u'\\', u'/'),
            _history_values(relink_member(entry, "path_history")), _safe_nonnegative_int(relink_member(entry, "file_size")),
            _safe_nonnegative_int(relink_member(entry, "mtime_ns")), filename, suffix,
            _bounded_text(relink_member(entry, "kind"), 16).toLower(), truthy(relink_member(entry, "manual_replacement")));
    }
    return manifest;
}

// Edits the items in place: each media clip with a path gets its id and normalised path written
// back, so clips and manifest name the same sources; other items stay untouched. Earlier records
// supply history, fallback sizes and the manual flag, and those whose id no clip uses are not
// carried over.
Json build_source_reference_manifest(Json &items, const std::optional<QString> &project_file_path,
                                     const Json &existing) {
    const std::optional<QString> project_folder = project_folder_of(project_file_path);
    const Json previous = normalize_reference_manifest(existing);

    struct Group {
        QString path;
        QList<ClipKind> kinds;
    };
    // The list keeps the order in which ids are first met, and the hash gives the place in it. The
    // first clip's path stands for the whole group; later clips add only their kind.
    QList<std::pair<QString, Group>> groups;
    QHash<QString, int> group_index;
    if (items.is_array()) {
        for (Json &item : items) {
            if (!item.is_object()) continue;
            const ClipKind kind = clip_kind_from_name(json_qstring(relink_member(item, "kind")));
            if (!is_media_clip_kind(kind)) continue;
            const QString path = normalized_absolute_path(relink_member(item, "path"));
            if (path.isEmpty()) continue;
            const QString id = normalize_reference_id(relink_member(item, "source_reference_id"), path);
            item["source_reference_id"] = id.toStdString();
            item["path"] = path.toStdString();
            auto found = group_index.find(id);
            if (found == group_index.end()) {
                group_index.insert(id, int(groups.size()));
                groups.append({id, Group{path, {kind}}});
            } else {
                groups[*found].second.kinds << kind;
            }
        }
    }

    Json manifest = Json::object();
    for (const auto &[id, group] : groups) {
        const std::string key = id.toStdString();
        const Json &old = previous.contains(key) ? previous[key] : Json::object();
        Json history = relink_member(old, "path_history").is_array() ? relink_member(old, "path_history") : Json::array();
        const QString old_path = json_qstring(relink_member(old, "absolute_path"));
        // The source now has another path, so the former one goes to the front of the history,
        // where resolving can try it later. A mere change of case on Windows is no move.
        if (!old_path.isEmpty() && case_normalized(old_path) != case_normalized(group.path))
            history.insert(history.begin(), old_path.toStdString());
        const StatMetadata meta = _stat_metadata(group.path);
        // Size and time fall back one by one. When the file cannot be reached its last known
        // values stay in the record, since without a size a later search could not verify any
        // candidate.
        const std::int64_t size = meta.size ? meta.size : _safe_nonnegative_int(relink_member(old, "file_size"));
        const std::int64_t mtime = meta.mtime_ns ? meta.mtime_ns : _safe_nonnegative_int(relink_member(old, "mtime_ns"));
        manifest[key] = make_record(group.path, safe_project_relative_path(group.path, project_folder),
                                    _history_values(history), size, mtime, path_file_name(group.path).left(512),
                                    path_suffix(group.path).left(32), record_kind(group.kinds),
                                    truthy(relink_member(old, "manual_replacement")));
    }
    return manifest;
}

// Points a loaded document at the files found now. Clips are grouped by id, one path is chosen per
// group, and it is written to all clips of that group; the records, the missing list and the
// reference path are then replaced to agree with it. A document that is no object is left alone.
ResolutionSummary resolve_project_document_sources(Json &document, const QString &project_path) {
    ResolutionSummary summary;
    if (!document.is_object()) return summary;
    const std::optional<QString> project_folder = project_folder_of(project_path);
    const QString base = project_folder.value_or(QString());
    const Json stored = normalize_reference_manifest(relink_member(document, "source_references"));

    struct Group {
        // Pointers into the layers array, valid because that array is not resized while the groups
        // are in use.
        QList<Json *> clips;
        QList<ClipKind> kinds;
    };
    QList<std::pair<QString, Group>> groups;
    QHash<QString, int> group_index;
    QHash<QString, QString> id_by_clip_path;
    Json *snapshot = document.contains("snapshot") && document["snapshot"].is_object() ? &document["snapshot"] : nullptr;
    Json *layers = snapshot && snapshot->contains("layers") && (*snapshot)["layers"].is_array() ? &(*snapshot)["layers"]
                                                                                               : nullptr;
    if (layers) {
        for (Json &clip : *layers) {
            if (!clip.is_object()) continue;
            const ClipKind kind = clip_kind_from_name(json_qstring(relink_member(clip, "kind")));
            if (!is_media_clip_kind(kind)) continue;
            const QString path = normalized_absolute_path(relink_member(clip, "path"), base);
            const QString id = normalize_reference_id(relink_member(clip, "source_reference_id"), path);
            // A clip with a stored id but no path goes on, since its record may still lead to a
            // file.
            if (id.isEmpty()) continue;
            clip["source_reference_id"] = id.toStdString();
            clip["path"] = path.toStdString();
            auto found = group_index.find(id);
            if (found == group_index.end()) {
                group_index.insert(id, int(groups.size()));
                groups.append({id, Group{{&clip}, {kind}}});
            } else {
                groups[*found].second.clips << &clip;
                groups[*found].second.kinds << kind;
            }
            // Noted before any path is replaced, so that the saved reference path can be looked up
            // below by the path its clip had on loading.
            if (!path.isEmpty()) id_by_clip_path.insert(case_normalized(path), id);
        }
    }

    QHash<QString, PathFacts> facts;
    auto facts_of = [&facts](const QString &path) -> PathFacts {
        const QString key = case_normalized(path);
        auto it = facts.find(key);
        if (it != facts.end()) return *it;
        PathFacts made;
        if (const auto info = stat_file(path)) {
            made.file = info->regular;
            made.size = info->size;
        }
        facts.insert(key, made);
        return made;
    };

    Json records = Json::object();
    QStringList missing;
    for (const auto &[id, group] : groups) {
        const std::string key = id.toStdString();
        const Json &old = stored.contains(key) ? stored[key] : Json::object();
        const QString current = normalized_absolute_path(relink_member(*group.clips.first(), "path"), base);
        const QString kind = record_kind(group.kinds);
        QSet<QString> allowed = compatible_extensions(group.kinds.first());
        // The file must suit every clip of the group, so the sets are intersected: an audio clip
        // together with a video clip leaves only the video extensions.
        for (const ClipKind k : group.kinds) allowed &= compatible_extensions(k);
        const std::int64_t expected = _safe_nonnegative_int(relink_member(old, "file_size"));

        QStringList candidates;
        QSet<QString> seen;
        auto add_candidate = [&](const QString &path) {
            const QString normalized = normalized_absolute_path(path, base);
            if (normalized.isEmpty() || seen.contains(case_normalized(normalized))) return;
            seen.insert(case_normalized(normalized));
            candidates << normalized;
        };
        // The order is the preference, as the first accepted candidate wins: the clip's own path,
        // the saved place relative to the project folder, then the earlier paths, newest first.
        add_candidate(current);
        if (project_folder) add_candidate(_relative_candidate(*project_folder, json_qstring(relink_member(old, "relative_path"))));
        const QStringList stored_history = _history_values(relink_member(old, "path_history"));
        for (const QString &path : stored_history) add_candidate(path);

        auto accepted = [&](const QString &candidate) {
            if (candidate.isEmpty() || !allowed.contains(path_suffix(candidate))) return false;
            // With no saved size nothing shows that a file elsewhere is the same one, so only the
            // clip's own path may pass, on existence and type alone.
            if (expected == 0 && case_normalized(candidate) != case_normalized(current)) return false;
            const PathFacts f = facts_of(candidate);
            if (!f.file) return false;
            // A known size must match exactly, at the clip's own path too: with 5000 bytes saved,
            // a file of 5001 bytes there is refused, and the source is listed as missing unless
            // another candidate fits.
            return expected == 0 || f.size == expected;
        };
        QString resolved = current;
        for (const QString &candidate : candidates) {
            if (accepted(candidate)) {
                resolved = candidate;
                break;
            }
        }
        const bool exists = accepted(resolved);
        const bool substituted = !resolved.isEmpty() && !current.isEmpty() && resolved != current;
        if (substituted) ++summary.resolved_count;
        for (Json *clip : group.clips) (*clip)["path"] = resolved.toStdString();

        Json history = json_list(stored_history);
        if (!current.isEmpty() && current != resolved) history.insert(history.begin(), current.toStdString());
        StatMetadata meta;
        // Statted only when accepted; otherwise the numbers of a different file at that path would
        // overwrite the saved size by which the right one can still be recognised.
        if (exists) meta = _stat_metadata(resolved);
        const std::int64_t size = meta.size ? meta.size : _safe_nonnegative_int(relink_member(old, "file_size"));
        const std::int64_t mtime = meta.mtime_ns ? meta.mtime_ns : _safe_nonnegative_int(relink_member(old, "mtime_ns"));
        const QString filename =
            resolved.isEmpty() ? json_qstring(relink_member(old, "filename")) : path_file_name(resolved).left(512);
        const QString suffix = resolved.isEmpty() ? json_qstring(relink_member(old, "suffix")) : path_suffix(resolved).left(32);
        // A substitution sets manual_replacement, and a flag already set is kept.
        records[key] = make_record(resolved, safe_project_relative_path(resolved, project_folder),
                                   _history_values(history), size, mtime, filename, suffix, kind,
                                   truthy(relink_member(old, "manual_replacement")) || substituted);
        if (!resolved.isEmpty() && !exists) missing << resolved;
    }

    QString reference_value = _bounded_text(relink_member(document, "reference_path"), 4096);
    if (reference_value.isEmpty()) reference_value = _bounded_text(relink_member(document, "base_path"), 4096);
    QString reference_path = normalized_absolute_path(reference_value, base);
    QString reference_id = normalize_reference_id(relink_member(document, "reference_source_id"), reference_path);
    // A stored reference id counts only if a record has it. Failing that, the reference path is
    // matched against the clip paths as they were before resolving.
    if (reference_id.isEmpty() || !records.contains(reference_id.toStdString()))
        reference_id = id_by_clip_path.value(case_normalized(reference_path));
    if (!reference_id.isEmpty() && records.contains(reference_id.toStdString())) {
        const QString record_path = json_qstring(records[reference_id.toStdString()]["absolute_path"]);
        if (!record_path.isEmpty()) reference_path = record_path;
        document["reference_source_id"] = reference_id.toStdString();
    }
    document["reference_path"] = reference_path.toStdString();
    document["base_path"] = reference_path.toStdString();
    // Must come before the move below, which takes the records away.
    summary.reference_count = int(records.size());
    document["source_references"] = std::move(records);
    // Two ids may end at one path, so repeats go before the count is taken; sorting makes the
    // saved list independent of clip order.
    missing.removeDuplicates();
    std::sort(missing.begin(), missing.end());
    document["missing_sources"] = json_list(missing);
    summary.missing_count = int(missing.size());
    return summary;
}

namespace {

// "{0}", "{1}" … replaced by the values; the filled text is translated by
// the caller through the template's pattern.
QString fill_template(QString text, const QStringList &values) {
    for (int i = int(values.size()) - 1; i >= 0; --i) text.replace(QStringLiteral("{%1}").arg(i), values.at(i));
    return text;
}

}  // namespace

// A property is compared only when it is known on both sides, so absent or unreadable values give
// no warning, and neither does a 0 among durations and picture sizes. For audio 0 is a real count:
// going from 1 stream to 0 warns.
QStringList manual_relink_metadata_warnings(const Json &previous, const Json &candidate) {
    const Json &old = previous.is_object() ? previous : Json::object();
    const Json &now = candidate.is_object() ? candidate : Json::object();
    QStringList warnings;
    const auto old_duration = _optional_nonnegative_int(relink_member(old, "duration_ms"));
    const auto new_duration = _optional_nonnegative_int(relink_member(now, "duration_ms"));
    if (old_duration && new_duration && *old_duration > 0 && *new_duration > 0) {
        // The larger of a fixed minimum and a share of the old duration, so short sources do not
        // warn about tiny differences. A difference equal to the threshold still passes.
        const std::int64_t threshold =
            std::max<std::int64_t>(RELINK_DURATION_MIN_DIFFERENCE_MS,
                                   round_half_even_int(double(*old_duration) * RELINK_DURATION_DIFFERENCE_RATIO));
        if (std::llabs(*new_duration - *old_duration) > threshold) {
            warnings << fill_template(QString::fromUtf8(RELINK_DURATION_WARNING),
                                      {QString::number(double(*old_duration) / 1000.0, 'f', 3),
                                       QString::number(double(*new_duration) / 1000.0, 'f', 3)});
        }
    }
    const auto ow = _optional_nonnegative_int(relink_member(old, "width"));
    const auto oh = _optional_nonnegative_int(relink_member(old, "height"));
    const auto nw = _optional_nonnegative_int(relink_member(now, "width"));
    const auto nh = _optional_nonnegative_int(relink_member(now, "height"));
    if (ow && oh && nw && nh && *ow > 0 && *oh > 0 && *nw > 0 && *nh > 0) {
        // Exact integer forms of |new - old| / old > ratio, so that a
        // difference of exactly the ratio never warns through rounding.
        const long double w_old = *ow, h_old = *oh, w_new = *nw, h_new = *nh;
        // Multiplying by 5 tests for more than a fifth: from 1000 to 1200 gives 200 * 5 = 1000 and
        // no warning, while 1201 gives 1005 and warns.
        const bool width_differs = std::fabs(w_new - w_old) * 5 > w_old;
        const bool height_differs = std::fabs(h_new - h_old) * 5 > h_old;
        // The aspect may change by 3 percent. From 1920x1080 to 1920x1040 the left side is 76800 *
        // 100 = 7680000 and the right side 3 * 1040 * 1920 = 5990400, so it warns although neither
        // side changed by a fifth.
        const bool aspect_differs = std::fabs(w_new * h_old - w_old * h_new) * 100 > 3 * h_new * w_old;
        if (width_differs || height_differs || aspect_differs) {
            warnings << fill_template(QString::fromUtf8(RELINK_RESOLUTION_WARNING),
                                      {QString::number(*ow), QString::number(*oh), QString::number(*nw),
                                       QString::number(*nh)});
        }
    }
    const auto old_audio = _optional_nonnegative_int(relink_member(old, "audio_stream_count"));
    const auto new_audio = _optional_nonnegative_int(relink_member(now, "audio_stream_count"));
    if (old_audio && new_audio && *old_audio != *new_audio) {
        warnings << fill_template(QString::fromUtf8(RELINK_AUDIO_WARNING),
                                  {QString::number(*old_audio), QString::number(*new_audio)});
    }
    return warnings;
}

std::optional<QString> OfflineSearchResult::match_for(const QString &id) const {
    for (const auto &[key, path] : matches) {
        if (key == id) return path;
    }
    return std::nullopt;
}

namespace {

// One source to look for. Any of the folded names, taken from its path, history and saved file
// name, may match; direct is set when the file was found at its saved relative place.
struct Descriptor {
    QString id;
    QSet<QString> names;
    std::int64_t size = 0;
    QSet<QString> allowed;
    std::optional<std::pair<QString, StatMetadata>> direct;
};

struct Listed {
    QString path;
    std::int64_t size = 0;
    std::int64_t mtime_ns = 0;
};

}  // namespace

// Works in three stages: read the descriptors and try their saved relative places, walk the tree
// collecting files with a wanted name, then judge those files for each source. A name alone is
// never enough, as type and exact size must agree too. An empty folder skips the walk and leaves
// the sources unresolved.
OfflineSearchResult search_offline_sources(const QString &folder, const Json &descriptors,
                                           const CancelledPredicate &cancelled, const ProgressCallback &progress) {
    OfflineSearchResult result;
    const QString root = normalized_absolute_path(folder);
    auto is_cancelled = [&] { return cancelled && cancelled(); };
    // Returns the counts reached but no matches, so a cancelled search cannot pass for a finished
    // one.
    auto cancel_now = [&result] {
        OfflineSearchResult out;
        out.cancelled = true;
        out.scanned = result.scanned;
        out.errors = result.errors;
        return out;
    };

    QList<Descriptor> wanted_sources;
    QSet<QString> wanted_names;
    if (descriptors.is_array()) {
        int read = 0;
        for (const Json &entry : descriptors) {
            if (read++ >= MAX_REFERENCE_COUNT) break;
            if (!entry.is_object()) continue;
            const QString absolute = normalized_absolute_path(relink_member(entry, "absolute_path"));
            Descriptor d;
            d.id = normalize_reference_id(relink_member(entry, "reference_id"), absolute);
            if (d.id.isEmpty()) continue;
            auto add_name = [&d](const QString &path) {
                const QString name = fold_file_name(path_file_name(path));
                if (!name.isEmpty()) d.names.insert(name);
            };
            add_name(absolute);
            for (const QString &path : _history_values(relink_member(entry, "path_history"))) add_name(path);
            add_name(_bounded_text(relink_member(entry, "filename"), 512));
            d.size = _safe_nonnegative_int(relink_member(entry, "file_size"));
            d.allowed = compatible_extensions(_bounded_text(relink_member(entry, "kind"), 16).toLower());
            if (!root.isEmpty() && d.size > 0) {
                const QString direct = _relative_candidate(root, json_qstring(relink_member(entry, "relative_path")));
                if (!direct.isEmpty() && d.allowed.contains(path_suffix(direct))) {
                    const auto info = stat_file(direct);
                    if (info && info->regular && info->size == d.size)
                        d.direct = std::make_pair(direct, StatMetadata{info->size, info->mtime_ns});
                }
            }
            // The union of all names lets the walk pass over other files with one lookup and no
            // stat.
            wanted_names += d.names;
            wanted_sources << d;
        }
    }

    QHash<QString, QList<Listed>> listed;
    QStringList pending{root};
    while (!pending.isEmpty() && !root.isEmpty()) {
        const QString current = pending.takeLast();
        if (is_cancelled()) return cancel_now();
        QDirIterator it(current, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        QStringList subfolders;
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            const QString name = info.fileName();
            // A linked folder is not entered, so a link that points back up cannot make the walk
            // endless.
            if (info.isDir() && !info.isSymLink()) {
                if (!OFFLINE_SEARCH_SKIPPED_FOLDERS.contains(fold_file_name(name))) subfolders << info.filePath();
                continue;
            }
            ++result.scanned;
            if (result.scanned % 128 == 0 && is_cancelled()) return cancel_now();
            if ((result.scanned == 1 || result.scanned % 250 == 0) && progress)
                progress(result.scanned, QDir::toNativeSeparators(current));
            const QString folded = fold_file_name(name);
            if (!wanted_names.contains(folded)) continue;
            const QString path = QDir::toNativeSeparators(QDir::cleanPath(info.absoluteFilePath()));
            const auto stat = stat_file(path);
            if (!stat) {
                ++result.errors;
                continue;
            }
            listed[folded].append({path, stat->size, stat->mtime_ns});
        }
        // Top-down: sub-folders are read after their parent, in name order.
        std::sort(subfolders.begin(), subfolders.end(), std::greater<>());
        // The list is used as a stack, hence the descending sort: folders a, b and c are added as
        // c, b, a and taken off as a, b, c, each with its whole subtree before the next.
        pending << subfolders;
    }
    if (is_cancelled()) return cancel_now();

    for (const Descriptor &d : wanted_sources) {
        // A file already verified at the saved place settles the source; copies elsewhere in the
        // tree do not make it ambiguous.
        if (d.direct) {
            result.matches.append({d.id, d.direct->first});
            result.match_identities.append(
                {d.id, MediaIdentity{case_normalized(d.direct->first), d.direct->second.size, d.direct->second.mtime_ns}});
            continue;
        }
        // Without a saved size a file of the same name could be any recording, so no guess is
        // made.
        if (d.size <= 0) {
            result.unresolved << d.id;
            continue;
        }
        QList<Listed> verified;
        QSet<QString> seen;
        for (const QString &name : d.names) {
            for (const Listed &candidate : listed.value(name)) {
                const QString key = case_normalized(candidate.path);
                if (seen.contains(key)) continue;
                seen.insert(key);
                if (!d.allowed.contains(path_suffix(candidate.path))) continue;
                if (!d.names.contains(fold_file_name(path_file_name(candidate.path)))) continue;
                if (candidate.size != d.size) continue;
                verified << candidate;
            }
        }
        // The names come from a hash set in no fixed order. Sorting gives the ambiguous list, and
        // the choice of paths kept under its limit, the same order on each run.
        std::sort(verified.begin(), verified.end(), [](const Listed &a, const Listed &b) {
            return case_normalized(a.path) < case_normalized(b.path);
        });
        if (verified.isEmpty()) {
            result.unresolved << d.id;
        } else if (verified.size() == 1) {
            result.matches.append({d.id, verified.first().path});
            // The identity holds the size and time seen during the walk, so a later stat can show
            // whether the file has changed since.
            result.match_identities.append(
                {d.id, MediaIdentity{case_normalized(verified.first().path), verified.first().size,
                                     verified.first().mtime_ns}});
        } else {
            // Several files fit equally well, so none is chosen and at most MAX_AMBIGUOUS_PATHS of
            // them are reported for the id.
            QStringList paths;
            for (int i = 0; i < verified.size() && i < MAX_AMBIGUOUS_PATHS; ++i) paths << verified.at(i).path;
            result.ambiguous.append({d.id, paths});
        }
    }
    return result;
}

}  // namespace velmora::media
