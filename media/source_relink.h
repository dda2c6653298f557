#pragma once
// Source references: a stable id for every distinct source file of a
// project, the manifest that remembers where each source was (absolute and
// project-relative paths, earlier paths, size, time), the load-time
// resolution that finds moved sources again, the folder search for offline
// sources, and the warnings shown when a relink candidate looks unlike the
// source it replaces.
//
// Everything here is stateless and reads only the file system.  Documents
// and manifests are plain JSON values; malformed content is absorbed (wrong
// types count as absent, texts are bounded), never reported.

#include "core/json.h"
#include "core/model.h"

#include <QHash>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>

namespace velmora::media {

// The clip kinds that read a media file.
inline bool is_media_clip_kind(ClipKind kind) {
    return kind == ClipKind::Base || kind == ClipKind::Audio || kind == ClipKind::Image || kind == ClipKind::Video;
}
inline const QSet<QString> VIDEO_EXTENSIONS{QStringLiteral(".avi"), QStringLiteral(".m4v"), QStringLiteral(".mkv"),
                                            QStringLiteral(".mov"), QStringLiteral(".mp4"), QStringLiteral(".webm")};
inline const QSet<QString> IMAGE_EXTENSIONS{QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".png"),
                                            QStringLiteral(".jpeg"), QStringLiteral(".webp")};
inline const QSet<QString> AUDIO_EXTENSIONS{QStringLiteral(".aac"), QStringLiteral(".m4a"), QStringLiteral(".mp3"),
                                            QStringLiteral(".ogg"), QStringLiteral(".wav"), QStringLiteral(".wma"),
                                            QStringLiteral(".flac"), QStringLiteral(".opus")};
inline const QSet<QString> ALL_MEDIA_EXTENSIONS = VIDEO_EXTENSIONS + IMAGE_EXTENSIONS + AUDIO_EXTENSIONS;

inline constexpr int MAX_REFERENCE_HISTORY = 12;
inline constexpr int MAX_REFERENCE_COUNT = 10000;
inline constexpr std::int64_t RELINK_DURATION_MIN_DIFFERENCE_MS = 2000;
inline constexpr double RELINK_DURATION_DIFFERENCE_RATIO = 0.05;
inline constexpr double RELINK_DIMENSION_DIFFERENCE_RATIO = 0.2;
inline constexpr double RELINK_ASPECT_DIFFERENCE_RATIO = 0.03;
inline constexpr int MAX_AMBIGUOUS_PATHS = 8;

// Relink warnings ({0}… filled in; translated by the caller when shown).
inline constexpr const char *RELINK_DURATION_WARNING = "尺が大きく異なります：旧素材 {0}秒 / 候補 {1}秒";
inline constexpr const char *RELINK_RESOLUTION_WARNING = "解像度が大きく異なります：旧素材 {0}×{1} / 候補 {2}×{3}";
inline constexpr const char *RELINK_AUDIO_WARNING = "音声ストリーム数が異なります：旧素材 {0} / 候補 {1}";

// Lower-cased last dot-suffix of a file name (".mp4"); empty when the name
// has none or only begins with a dot.
QString path_suffix(const QString &path);
// Final name of a path.
QString path_file_name(const QString &path);

// The form every comparison of source paths uses: lower case with
// backslashes on Windows, unchanged elsewhere.
QString case_normalized(const QString &path);

// Case folding of file names for the offline search.  The rule: the full
// upper-case mapping (which expands "ß" to "SS" and the Latin ligatures to
// their letters), then lower case, then Unicode simple case folding.  It
// equals full Unicode case folding for every cased letter the names of media
// files use in practice ("Straße" and "STRASSE" fold alike).
QString fold_file_name(const QString &name);

// UTF-8 bytes of a path for hashing.  Paths are Qt strings: names that are
// not valid UTF-8 on disk were decoded by Qt with each bad byte replaced, so
// their ids derive from that decoded text.  A lone UTF-16 surrogate (which
// only a foreign file name can carry) is encoded in its three-byte form
// instead of being dropped, so two such names never share an id.
QByteArray utf8_surrogate_pass(const QString &text);

// Bounded values of stored content.
QString _bounded_text(const Json &value, int limit = 4096);
QString _bounded_text(const QString &value, int limit = 4096);
std::int64_t _safe_nonnegative_int(const Json &value);
std::optional<std::int64_t> _optional_nonnegative_int(const Json &value);

// Normalised absolute path: environment references and a leading "~"
// expanded, joined to the base folder when relative, made absolute against
// the working directory and cleaned.  Never touches the file system.
QString normalized_absolute_path(const QString &value, const QString &base = QString());
QString normalized_absolute_path(const Json &value, const QString &base = QString());

QString source_reference_id(const QString &path);
QString normalize_reference_id(const Json &stored, const QString &path = QString());
QSet<QString> compatible_extensions(const QString &kind);
// The same for a clip kind.
QSet<QString> compatible_extensions(ClipKind kind);
QString safe_project_relative_path(const QString &path, const std::optional<QString> &project_folder);
QString _relative_candidate(const QString &root, const QString &relative);
QStringList _history_values(const Json &value);

struct StatMetadata {
    std::int64_t size = 0;
    std::int64_t mtime_ns = 0;
};
// Size and modification time (ns), both 0 when the stat fails.
StatMetadata _stat_metadata(const QString &path);

Json normalize_reference_manifest(const Json &value);

// items: objects with layer_id, kind, path, source_reference_id; accepted
// items get their cleaned id and normalised path written back.
Json build_source_reference_manifest(Json &items, const std::optional<QString> &project_file_path,
                                     const Json &existing);

struct ResolutionSummary {
    int resolved_count = 0;
    int missing_count = 0;
    int reference_count = 0;
};
ResolutionSummary resolve_project_document_sources(Json &document, const QString &project_path);

QStringList manual_relink_metadata_warnings(const Json &previous, const Json &candidate);

// The media identity triple (case-normalised path, size, mtime ns).
using MediaIdentity = std::tuple<QString, std::int64_t, std::int64_t>;

struct OfflineSearchResult {
    bool cancelled = false;
    QList<std::pair<QString, QString>> matches;                  // id -> path, descriptor order
    QList<std::pair<QString, MediaIdentity>> match_identities;   // id -> identity
    QList<std::pair<QString, QStringList>> ambiguous;            // id -> at most 8 paths
    QStringList unresolved;
    qint64 scanned = 0;
    qint64 errors = 0;

    std::optional<QString> match_for(const QString &id) const;
};

// Folders the search never enters (compared case-folded).
inline const QSet<QString> OFFLINE_SEARCH_SKIPPED_FOLDERS{QStringLiteral("logs"), QStringLiteral("cache"),
                                                          QStringLiteral(".git"), QStringLiteral("__pycache__"),
                                                          QStringLiteral(".venv")};

using CancelledPredicate = std::function<bool()>;
using ProgressCallback = std::function<void(qint64 count, const QString &folder)>;

OfflineSearchResult search_offline_sources(const QString &folder, const Json &descriptors,
                                           const CancelledPredicate &cancelled = {},
                                           const ProgressCallback &progress = {});

}  // namespace velmora::media

Q_DECLARE_METATYPE(velmora::media::OfflineSearchResult)
