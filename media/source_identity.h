#pragma once
// The editor's view of source files: canonical media paths and media
// identities (canonical path, size, modification time), cached so that no
// playback tick touches the file system, and revalidated only at user
// operation boundaries.  A change under the same path is reported to the
// owner, which then drops everything it derived from the old file.

#include "core/json.h"
#include "core/ordered_map.h"
#include "core/model.h"
#include "media/source_relink.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::media {

// (canonical path, "audio" / "video" / "image")
using ChangedSourceKey = std::pair<QString, QString>;

// The source kind a clip reads its file as: "audio" for audio clips, "video"
// for base and video clips, "image" for images; empty for clips that have no
// source file.
QString source_kind_of_clip(ClipKind kind);

// The canonical media path: "~" expanded, made absolute, cleaned and put in
// its case-normalised form; links are not resolved and the disk is not
// touched.
QString canonical_media_path(const QString &path);

// What stat says now: the zero identity (canonical, 0, 0) when it fails.
MediaIdentity stat_identity(const QString &canonical);

// Whether the value names an existing regular file (links followed).
bool source_path_is_file(const QString &path);

// The identity after a re-stat, given what was cached.  Without strict, a
// failed stat keeps the cached identity (a file briefly unreachable is not
// a change); with strict it is the zero identity and compares like any
// other.  *changed is set when a cached identity existed and differs;
// *readable tells whether the stat succeeded.
MediaIdentity revalidated_identity(const std::optional<MediaIdentity> &cached, const QString &canonical, bool strict,
                                   bool *changed, bool *readable = nullptr);

// The JSON form kept in the window's identity map: [path, size, mtime].
Json identity_to_json(const MediaIdentity &identity);
std::optional<MediaIdentity> identity_from_json(const Json &value);

// An in-memory identity cache (the window keeps the same maps as members).
class MediaIdentityCache {
public:
    QString canonical(const QString &path);
    // Cached; stats the canonical path once on a miss (a failed stat is
    // cached too).
    MediaIdentity identity(const QString &path);
    // Re-stats at an operation boundary.  A failed stat keeps the cached
    // identity (a file briefly unreachable is not a change).  *changed is set
    // when a cached identity existed and differs.
    MediaIdentity refresh(const QString &path, bool *changed = nullptr);
    // As refresh, but a failed stat is the zero identity and counts as a
    // change: results are accepted only when this still equals the identity
    // taken before the work.
    MediaIdentity fresh(const QString &path, bool *changed = nullptr);

    void clear_identities() { identities_.clear(); }
    void clear_all() {
        identities_.clear();
        canonical_.clear();
    }
    bool contains(const QString &canonical) const { return identities_.contains(canonical); }

private:
    QHash<QString, QString> canonical_;
    QHash<QString, MediaIdentity> identities_;
};

// The clip list the missing-source and manifest code read.
struct SourceClip {
    QString layer_id;
    ClipKind kind = ClipKind::Unknown;
    QString path;
    QString source_reference_id;
    bool offline = false;
};

// Sorted path texts of media clips whose file is missing or forced offline
// (forced_offline holds canonical paths).  Text, colour and shape clips are
// never missing.
QStringList missing_source_paths(const QList<SourceClip> &clips, const QSet<QString> &forced_offline);

// The ensured reference id of one clip: cleaned or derived for media clips
// with a path, empty for every other clip.
QString ensured_reference_id(const SourceClip &clip);

// The changed-source keys that a manifest's manual replacements stand for
// (audio and video sources only), from the document's snapshot clips.
QSet<QString> manual_replacement_changed_keys(const Json &manifest, const Json &document);
// The text form under which a changed-source key is kept in a set.
QString changed_key_text(const ChangedSourceKey &key);
ChangedSourceKey changed_key_from_text(const QString &text);

// The relink metadata kept from a document's reference_media.
Json saved_reference_media_metadata(const Json &reference_media);

// One offline source descriptor per group of clips sharing an id.
// (with offline_only, of offline clips only).
Json source_reference_descriptors(const QList<SourceClip> &clips, bool offline_only, const Json &manifest);

// The caches a project load keeps aside and puts back when it fails.
struct SourceCaches {
    OrderedMap<QString, QString> canonical_paths;   // any spelling -> canonical path
    OrderedMap<QString, MediaIdentity> identities;  // canonical path -> identity
    OrderedMap<QString, VideoInfo> probe_infos;     // probe cache key text -> result, oldest first
};

// The document's source references and the project's offline state.
struct SourceReferenceState {
    Json manifest;  // the document's "source_references" object, as saved (null before any)
    QString reference_source_id;
    Json saved_reference_media;  // the document's "reference_media" (null before any)
    QSet<QString> forced_offline_paths;            // canonical paths
    QSet<QString> manual_relink_changed_sources;   // changed-source key texts
    OrderedSet<QString> missing_sources;           // paths as the clips name them
};

}  // namespace velmora::media
