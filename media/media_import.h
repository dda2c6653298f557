#pragma once
// The plain rules of importing media files: which drags and drops are
// accepted, how an empty project starts from dropped files, what each file
// of an import job becomes, the queue of import jobs, the probe cache, and
// how the first video founds the sequence (frame rate, timecode mode,
// canvas, first clip geometry).

#include "core/json.h"
#include "core/model.h"
#include "media/source_relink.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <tuple>

namespace velmora::media {

inline const QString PROJECT_FILE_SUFFIX = QStringLiteral(".velprj");
inline const QSet<QString> LEGACY_PROJECT_SUFFIXES{QStringLiteral(".nvproj"), QStringLiteral(".velmora")};
inline const QString SUBTITLE_SUFFIX = QStringLiteral(".srt");

// Where the files of an import job go.
enum class ImportMode {
    Timeline,             // at a time on a track: images, subtitles, videos and audio
    AppendSequence,       // videos appended to the sequence; anything else skipped silently
    AppendSequenceMedia,  // videos and stills appended to the sequence; the rest skipped with a notice
};

inline constexpr int MAX_CANVAS_WIDTH = 7680;
inline constexpr int MAX_CANVAS_HEIGHT = 4320;
inline constexpr int MIN_CANVAS_SIDE = 64;

// Shown when a dropped or chosen path exists but is not a regular file.
inline constexpr const char *NOT_REGULAR_FILE_TEXT = "通常のファイルではないため読み込めません：{0}";

bool has_video_suffix(const QString &path);
bool has_image_suffix(const QString &path);
bool has_audio_suffix(const QString &path);
bool has_media_suffix(const QString &path);

// Whether a drag of these local paths is accepted: exactly one project
// file, exactly one legacy project file, or only media files.
bool drag_accepts(const QStringList &paths);

// Paths with a home mark expanded and links resolved.
QString resolved_media_path(const QString &path);

// Splits paths into the regular files kept (resolved, in order) and the
// names of paths that exist but are not regular files (folders, FIFOs,
// devices), which are refused.  Missing paths are dropped silently.
struct RegularFileFilter {
    QStringList files;
    QStringList refused;
};
RegularFileFilter keep_regular_files(const QStringList &paths);

// What a drop of local paths on the window asks for.  One regular project
// file is opened (an old format only refused with a notice); anything else is
// narrowed to the regular files with a media suffix, in drop order.
enum class DropAction { LegacyProject, Project, Media };
struct DropPlan {
    DropAction action = DropAction::Media;
    QString project_path;  // the resolved project file
    QStringList refused;   // names of dropped paths that are not regular files
    QStringList media;     // resolved
};
DropPlan plan_drop(const QStringList &paths);

// One queued import job: its files in order, the time (ms, never below 0)
// and track (none: a new or the compatible track) where the first goes.
struct MediaImportJob {
    QStringList paths;
    std::int64_t start_ms = 0;
    std::optional<QString> target_track_id;
    ImportMode mode = ImportMode::Timeline;

    bool operator==(const MediaImportJob &) const = default;
};

// Files in all the queued jobs.
int queued_file_count(const QList<MediaImportJob> &jobs);

// How an empty project starts from media (the reference video and the
// files queued behind it, or a first still and the others).
struct InitialMediaPlan {
    std::optional<QString> reference_video;
    std::optional<QString> first_image;
    QStringList others;  // in order, that one occurrence removed
};
InitialMediaPlan plan_initial_media(const QStringList &paths);

// What one file of an import job becomes.
enum class ImportAction {
    SkipSilently,     // AppendSequence: not a video
    SkipUnjoinable,   // AppendSequenceMedia: neither image nor video
    SkipUnsupported,  // Timeline: unknown type
    AddImage,
    ImportSubtitles,
    ProbeVideo,
    ProbeAudio,
};
ImportAction import_action_for(const QString &path, ImportMode mode);

// Probe cache key: (canonical path, mtime ns, size, kind).
using ProbeCacheKey = std::tuple<QString, std::int64_t, std::int64_t, QString>;
ProbeCacheKey probe_cache_key(const MediaIdentity &identity, const QString &kind);
QString probe_cache_key_text(const ProbeCacheKey &key);

// The JSON form of a probe result kept in the window's probe cache.
Json video_info_to_json(const VideoInfo &info);
VideoInfo video_info_from_json(const Json &value);

// Scales (sw, sh) to touch the box with its aspect kept, no side below 20;
// the box itself for an empty source.
std::pair<double, double> fit_size(double sw, double sh, double bw, double bh);

// "DF" only for a drop-frame source at 30000/1001 or 60000/1001 (within
// 0.001) when the sequence rate supports drop frame; "NDF" otherwise.
QString reference_timecode_mode(const QString &source_mode, double source_fps, std::int64_t sequence_num,
                                std::int64_t sequence_den);

// The canvas a source founds: each side clamped to 64..7680 / 64..4320.
std::pair<std::int64_t, std::int64_t> reference_canvas_size(std::int64_t width, std::int64_t height);

// The first clip fitted and centred in the canvas: (x, y, width, height).
std::tuple<double, double, double, double> first_clip_geometry(std::int64_t source_width, std::int64_t source_height,
                                                               std::int64_t canvas_width, std::int64_t canvas_height);

// The first clip of a new sequence on a reference video.
LayerState first_sequence_clip(const QString &layer_id, const QString &path, const VideoInfo &info,
                               std::int64_t canvas_width, std::int64_t canvas_height);

}  // namespace velmora::media
