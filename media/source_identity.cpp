/*
 * Turns media paths into identities, a canonical path with size and modification time, so that
 * callers can tell when a source was replaced on disk. The cache builds on the free functions: a
 * path is first made canonical, then looked up, and only then statted. The remaining functions
 * work on clips and saved project JSON, listing missing sources, collecting the changed keys of
 * manual replacements and describing each source once for relinking. Reference ids join clips to
 * manifest records, and canonical paths join both to identities.
 */
#include "media/source_identity.h"

#include "media/media.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace velmora::media {

namespace {

// Answers a reference to a shared null when the object or key is absent, so lookups can be chained
// without checks between them. A found member is a reference into `object`, which must outlive it.
const Json &identity_member(const Json &object, const char *key) {
    static const Json null_value;
    if (!object.is_object()) return null_value;
    const auto it = object.find(key);
    return it == object.end() ? null_value : *it;
}

bool is_media_kind(ClipKind kind) { return is_media_clip_kind(kind); }

// Clips of these kinds are skipped by missing_source_paths even if they carry a path.
bool never_missing(ClipKind kind) { return kind == ClipKind::Text || kind == ClipKind::Color || kind == ClipKind::Shape; }

}  // namespace

// Base counts as video. Every other kind gives an empty string, which callers must take as "no
// source kind".
QString source_kind_of_clip(ClipKind kind) {
    if (kind == ClipKind::Audio) return QStringLiteral("audio");
    if (kind == ClipKind::Base || kind == ClipKind::Video) return QStringLiteral("video");
    if (kind == ClipKind::Image) return QStringLiteral("image");
    return {};
}

// Works on the text alone: symbolic links are not resolved and the file need not exist. A relative
// path is taken from the process's current directory, so its result depends on when it is called.
QString canonical_media_path(const QString &path) {
    QString text = path;
    if (text.isEmpty()) return {};
    // With home /home/u, "~/a.mp4" becomes /home/u/a.mp4, since mid(1) keeps the slash. A form
    // such as "~bob/a" is left as an ordinary relative name.
    if (text == u"~" || text.startsWith(QStringLiteral("~/"))) text = QDir::homePath() + text.mid(1);
    return case_normalized(QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(text))));
}

// A file that can't be statted still gets an identity, with size and time both 0, so it compares
// unequal to its earlier non-zero one.
MediaIdentity stat_identity(const QString &canonical) {
    const auto info = stat_file(canonical);
    if (!info) return {canonical, 0, 0};
    return {canonical, info->size, info->mtime_ns};
}

// A directory or other non-regular entry counts as absent.
bool source_path_is_file(const QString &path) {
    if (path.isEmpty()) return false;
    const auto info = stat_file(path);
    return info && info->regular;
}

// Remembers the answer per spelling, so a relative path keeps its first resolution even if the
// current directory changes later.
QString MediaIdentityCache::canonical(const QString &path) {
    const auto it = canonical_.constFind(path);
    if (it != canonical_.constEnd()) return *it;
    const QString made = canonical_media_path(path);
    canonical_.insert(path, made);
    // The canonical form maps to itself, so passing a result back in costs no second
    // normalisation.
    if (!canonical_.contains(made)) canonical_.insert(made, made);
    return made;
}

// Stats a file once and then repeats that answer, including the zero identity of a missing file,
// until refresh or fresh replaces it.
MediaIdentity MediaIdentityCache::identity(const QString &path) {
    const QString key = canonical(path);
    const auto it = identities_.constFind(key);
    if (it != identities_.constEnd()) return *it;
    const MediaIdentity made = stat_identity(key);
    identities_.insert(key, made);
    return made;
}

// Compares the file on disk with the cached identity. Take a cached size of 100 and a file now
// gone: lenient mode returns the cached 100 with `changed` false, while strict mode returns size 0
// with `changed` true.
MediaIdentity revalidated_identity(const std::optional<MediaIdentity> &cached, const QString &canonical, bool strict,
                                   bool *changed, bool *readable) {
    if (changed) *changed = false;
    const auto info = stat_file(canonical);
    if (readable) *readable = info.has_value();
    if (!info && !strict) return cached.value_or(MediaIdentity{canonical, 0, 0});
    const MediaIdentity now = info ? MediaIdentity{canonical, info->size, info->mtime_ns} : MediaIdentity{canonical, 0, 0};
    // Without a cached identity there is nothing to compare, so a first look never reports a
    // change.
    if (cached && *cached != now && changed) *changed = true;
    return now;
}

Json identity_to_json(const MediaIdentity &identity) {
    return Json::array({std::get<0>(identity).toStdString(), std::get<1>(identity), std::get<2>(identity)});
}

// Accepts exactly the [path, size, mtime] array that identity_to_json writes. A fractional number
// is refused, not rounded.
std::optional<MediaIdentity> identity_from_json(const Json &value) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_string() || !value[1].is_number_integer() ||
        !value[2].is_number_integer())
        return std::nullopt;
    return MediaIdentity{json_qstring(value[0]), value[1].get<std::int64_t>(), value[2].get<std::int64_t>()};
}

// The lenient look: an unreadable file keeps its known identity, so a brief loss of a drive is not
// reported as a change.
MediaIdentity MediaIdentityCache::refresh(const QString &path, bool *changed) {
    const QString key = canonical(path);
    const auto it = identities_.constFind(key);
    const std::optional<MediaIdentity> cached =
        it != identities_.constEnd() ? std::optional<MediaIdentity>(*it) : std::nullopt;
    bool readable = false;
    const MediaIdentity now = revalidated_identity(cached, key, false, changed, &readable);
    // Storing the zero identity here would make the file look changed once it is readable again.
    if (readable) identities_.insert(key, now);
    return now;
}

// The strict look: an unreadable file overwrites the cached entry with zeros, so its disappearance
// is itself a change.
MediaIdentity MediaIdentityCache::fresh(const QString &path, bool *changed) {
    const QString key = canonical(path);
    const auto it = identities_.constFind(key);
    const std::optional<MediaIdentity> cached =
        it != identities_.constEnd() ? std::optional<MediaIdentity>(*it) : std::nullopt;
    const MediaIdentity now = revalidated_identity(cached, key, true, changed);
    identities_.insert(key, now);
    return now;
}

// Returns paths as the clips spell them, sorted so clip order doesn't matter. Duplicates are
// dropped by spelling, so two spellings of one missing file are both listed. `forced_offline` must
// hold canonical paths.
QStringList missing_source_paths(const QList<SourceClip> &clips, const QSet<QString> &forced_offline) {
    QSet<QString> seen;
    QStringList missing;
    QHash<QString, bool> exists;
    for (const SourceClip &clip : clips) {
        if (clip.path.isEmpty() || never_missing(clip.kind) || seen.contains(clip.path)) continue;
        seen.insert(clip.path);
        const bool present = !forced_offline.contains(canonical_media_path(clip.path)) && source_path_is_file(clip.path);
        if (!present) missing << clip.path;
    }
    std::sort(missing.begin(), missing.end());
    return missing;
}

// Empty for a clip without a media kind or path; source_reference_descriptors leaves such clips
// out.
QString ensured_reference_id(const SourceClip &clip) {
    if (!is_media_kind(clip.kind) || clip.path.isEmpty()) return {};
    return normalize_reference_id(json_from(clip.source_reference_id), clip.path);
}

QString changed_key_text(const ChangedSourceKey &key) { return key.first + u'\n' + key.second; }

ChangedSourceKey changed_key_from_text(const QString &text) {
    // Splits at the last newline because a path may itself contain one, while a kind doesn't:
    // "/a\nb\nvideo" gives "/a\nb" and "video".
    const qsizetype cut = text.lastIndexOf(u'\n');
    if (cut < 0) return {text, QString()};
    return {text.left(cut), text.mid(cut + 1)};
}

// One replaced source can yield several keys, for instance a video and an audio key when clips of
// both kinds share its reference id. Images yield none.
QSet<QString> manual_replacement_changed_keys(const Json &manifest, const Json &document) {
    QSet<QString> keys;
    if (!manifest.is_object()) return keys;
    const Json &layers = identity_member(identity_member(document, "snapshot"), "layers");
    for (auto it = manifest.begin(); it != manifest.end(); ++it) {
        const Json &record = it.value();
        if (!record.is_object() || !identity_member(record, "manual_replacement").is_boolean() ||
            !identity_member(record, "manual_replacement").get<bool>())
            continue;
        const QString id = QString::fromStdString(it.key());
        const QString record_path = json_qstring(identity_member(record, "absolute_path"));
        bool contributed = false;
        if (layers.is_array()) {
            for (const Json &clip : layers) {
                if (json_qstring(identity_member(clip, "source_reference_id")) != id) continue;
                const QString kind = source_kind_of_clip(clip_kind_from_name(json_qstring(identity_member(clip, "kind"))));
                if (kind != u"audio" && kind != u"video") continue;
                // The clip's own path wins over the manifest's, which only fills a gap.
                QString path = json_qstring(identity_member(clip, "path"));
                if (path.isEmpty()) path = record_path;
                if (path.isEmpty()) continue;
                keys.insert(changed_key_text({canonical_media_path(path), kind}));
                contributed = true;
            }
        }
        const QString record_kind = json_qstring(identity_member(record, "kind"));
        // Only a record that no clip turned into a key falls back to its own path and kind.
        if (!contributed && !record_path.isEmpty() && (record_kind == u"audio" || record_kind == u"video"))
            keys.insert(changed_key_text({canonical_media_path(record_path), record_kind}));
    }
    return keys;
}

// Zero or unusable numbers are left out, so an absent key means "unknown".
Json saved_reference_media_metadata(const Json &reference_media) {
    Json out = Json::object();
    if (!reference_media.is_object()) return out;
    for (const char *key : {"duration_ms", "width", "height"}) {
        const auto value = _optional_nonnegative_int(identity_member(reference_media, key));
        if (value && *value > 0) out[key] = *value;
    }
    const Json &has_audio = identity_member(reference_media, "has_audio");
    // A saved `has_audio` of true gives no stream count, so only false can be translated, to 0.
    if (has_audio.is_boolean() && !has_audio.get<bool>()) out["audio_stream_count"] = 0;
    return out;
}

// Groups clips by reference id, in order of first appearance. With `offline_only`, online clips
// are dropped before grouping, so `clip_count` and the path come from offline clips alone.
Json source_reference_descriptors(const QList<SourceClip> &clips, bool offline_only, const Json &manifest) {
    struct Group {
        // Points into the caller's list, which stays untouched for the whole call.
        QList<const SourceClip *> clips;
    };
    QList<std::pair<QString, Group>> groups;
    QHash<QString, int> index;
    for (const SourceClip &clip : clips) {
        const QString id = ensured_reference_id(clip);
        if (id.isEmpty() || (offline_only && !clip.offline)) continue;
        auto it = index.find(id);
        if (it == index.end()) {
            index.insert(id, int(groups.size()));
            groups.append({id, Group{{&clip}}});
        } else {
            groups[*it].second.clips << &clip;
        }
    }
    Json out = Json::array();
    for (const auto &[id, group] : groups) {
        const Json &record = identity_member(manifest, id.toStdString().c_str());
        QList<ClipKind> kinds;
        for (const SourceClip *clip : group.clips) kinds << clip->kind;
        // Video outranks image and image outranks audio, so a source used by one video and two
        // audio clips is described as video.
        QString kind = QStringLiteral("audio");
        if (kinds.contains(ClipKind::Base) || kinds.contains(ClipKind::Video))
            kind = QStringLiteral("video");
        else if (kinds.contains(ClipKind::Image))
            kind = QStringLiteral("image");
        QString absolute = group.clips.first()->path;
        if (absolute.isEmpty()) absolute = json_qstring(identity_member(record, "absolute_path"));
        const Json &history = identity_member(record, "path_history");
        out.push_back(Json{{"reference_id", id.toStdString()},
                           {"absolute_path", absolute.toStdString()},
                           {"relative_path", json_qstring(identity_member(record, "relative_path")).toStdString()},
                           {"path_history", history.is_array() ? history : Json::array()},
                           {"file_size", _safe_nonnegative_int(identity_member(record, "file_size"))},
                           {"mtime_ns", _safe_nonnegative_int(identity_member(record, "mtime_ns"))},
                           {"filename", json_qstring(identity_member(record, "filename")).toStdString()},
                           {"kind", kind.toStdString()},
                           {"clip_count", qint64(group.clips.size())}});
    }
    return out;
}

}  // namespace velmora::media
