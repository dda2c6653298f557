/*
 * Decides what dropped or listed paths become and how a first video shapes a new sequence; the
 * functions keep no state between calls. A drop goes through plan_drop(), which resolves the
 * paths, picks out a lone project file and otherwise filters with keep_regular_files() and the
 * media suffixes. Files of a job are then classed one by one by import_action_for(), and probe
 * results are keyed by probe_cache_key() and turned to JSON and back. The sizing functions build
 * on fit_size(), whose result first_clip_geometry() centres and first_sequence_clip() writes into
 * a layer.
 */
#include "media/media_import.h"

#include "core/sequence_timecode.h"
#include "media/media.h"
#include "media/source_identity.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace velmora::media {

bool has_video_suffix(const QString &path) { return VIDEO_EXTENSIONS.contains(path_suffix(path)); }
bool has_image_suffix(const QString &path) { return IMAGE_EXTENSIONS.contains(path_suffix(path)); }
bool has_audio_suffix(const QString &path) { return AUDIO_EXTENSIONS.contains(path_suffix(path)); }
bool has_media_suffix(const QString &path) { return ALL_MEDIA_EXTENSIONS.contains(path_suffix(path)); }

// Judges by suffix alone and does not stat the paths, so a drag can be accepted here and still be
// narrowed or refused by plan_drop() when it lands.
bool drag_accepts(const QStringList &paths) {
    if (paths.size() == 1) {
        const QString suffix = path_suffix(paths.first());
        if (suffix == PROJECT_FILE_SUFFIX || LEGACY_PROJECT_SUFFIXES.contains(suffix)) return true;
    }
    // std::all_of is true for an empty range, so without this test an empty drag would be
    // accepted.
    if (paths.isEmpty()) return false;
    return std::all_of(paths.begin(), paths.end(), has_media_suffix);
}

QString resolved_media_path(const QString &path) {
    QString text = path;
    // Cuts off just the tilde and keeps the slash: "~/a.mp4" becomes the home path plus "/a.mp4",
    // and "~" alone becomes the home path. A form such as "~name/a.mp4" is left as written.
    if (text == u"~" || text.startsWith(QStringLiteral("~/"))) text = QDir::homePath() + text.mid(1);
    const QFileInfo info(text);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath() is empty when the file does not exist. The cleaned absolute path is
    // returned then, so a missing file still has a stable path to be compared and named by.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

RegularFileFilter keep_regular_files(const QStringList &paths) {
    RegularFileFilter out;
    for (const QString &path : paths) {
        const QString resolved = resolved_media_path(path);
        const auto info = stat_file(resolved);
        if (!info) continue;
        if (info->regular) {
            out.files << resolved;
        } else {
            out.refused << path_file_name(resolved);
        }
    }
    return out;
}

DropPlan plan_drop(const QStringList &dropped) {
    DropPlan plan;
    QStringList paths;
    // Resolving comes before the suffix tests, so a link is judged by its target: a link of any
    // name that leads to a ".velprj" file opens as a project.
    for (const QString &path : dropped) paths << resolved_media_path(path);
    // A lone path that fails the file test goes on to the general filter below, even when its
    // suffix is that of a project.
    if (paths.size() == 1 && source_path_is_file(paths.first())) {
        const QString suffix = path_suffix(paths.first());
        if (LEGACY_PROJECT_SUFFIXES.contains(suffix) || suffix == PROJECT_FILE_SUFFIX) {
            plan.action = suffix == PROJECT_FILE_SUFFIX ? DropAction::Project : DropAction::LegacyProject;
            plan.project_path = paths.first();
            return plan;
        }
    }
    const RegularFileFilter regular = keep_regular_files(paths);
    plan.refused = regular.refused;
    for (const QString &path : regular.files)
        if (has_media_suffix(path)) plan.media << path;
    return plan;
}

int queued_file_count(const QList<MediaImportJob> &jobs) {
    int count = 0;
    for (const MediaImportJob &job : jobs) count += int(job.paths.size());
    return count;
}

// A video wins over an image wherever it stands: {a.png, b.mp4, c.mp4} gives b.mp4 as the
// reference and {a.png, c.mp4} as the others. With neither kind present, say with audio files
// alone, the whole plan stays empty, others included.
InitialMediaPlan plan_initial_media(const QStringList &paths) {
    InitialMediaPlan plan;
    qsizetype chosen = -1;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (has_video_suffix(paths.at(i))) {
            plan.reference_video = paths.at(i);
            chosen = i;
            break;
        }
    }
    if (chosen < 0) {
        for (qsizetype i = 0; i < paths.size(); ++i) {
            if (has_image_suffix(paths.at(i))) {
                plan.first_image = paths.at(i);
                chosen = i;
                break;
            }
        }
    }
    if (chosen < 0) return plan;
    plan.others = paths;
    // Removal goes by index, not by value, so a path listed twice keeps its second entry and is
    // imported again.
    plan.others.removeAt(chosen);
    return plan;
}

// The mode is tested first, since the same file can have different fates: an audio file is probed
// in Timeline mode, skipped with a notice in AppendSequenceMedia and skipped silently in
// AppendSequence. The image test stands before the video one, so a suffix found in both sets would
// give a still.
ImportAction import_action_for(const QString &path, ImportMode mode) {
    const bool video = has_video_suffix(path);
    if (mode == ImportMode::AppendSequence) return video ? ImportAction::ProbeVideo : ImportAction::SkipSilently;
    if (mode == ImportMode::AppendSequenceMedia) {
        if (has_image_suffix(path)) return ImportAction::AddImage;
        return video ? ImportAction::ProbeVideo : ImportAction::SkipUnjoinable;
    }
    if (has_image_suffix(path)) return ImportAction::AddImage;
    if (path_suffix(path) == SUBTITLE_SUFFIX) return ImportAction::ImportSubtitles;
    if (video) return ImportAction::ProbeVideo;
    if (has_audio_suffix(path)) return ImportAction::ProbeAudio;
    return ImportAction::SkipUnsupported;
}

ProbeCacheKey probe_cache_key(const MediaIdentity &identity, const QString &kind) {
    // The second and third members of the identity change places here to give the order documented
    // at ProbeCacheKey.
    return {std::get<0>(identity), std::get<2>(identity), std::get<1>(identity), kind};
}

QString probe_cache_key_text(const ProbeCacheKey &key) {
    // The path comes first and is closed by a newline, as in "/m/a.mp4", time, size, kind on four
    // lines. MediaImportQueue::invalidate_source_derived_state() relies on this to find the
    // entries of one file by prefix.
    return std::get<0>(key) + u'\n' + QString::number(std::get<1>(key)) + u'\n' + QString::number(std::get<2>(key)) +
           u'\n' + std::get<3>(key);
}

// The key names must match those in video_info_from_json(). A name changed on one side alone
// raises no error: the field just reads back as zero, false or empty.
Json video_info_to_json(const VideoInfo &info) {
    Json streams = Json::array();
    for (const AudioStreamInfo &stream : info.audio_streams) {
        streams.push_back(Json{{"ordinal", stream.ordinal},
                               {"stream_index", stream.stream_index},
                               {"codec", stream.codec.toStdString()},
                               {"channels", stream.channels},
                               {"sample_rate", stream.sample_rate},
                               {"start_time_ms", stream.start_time_ms},
                               {"duration_ms", stream.duration_ms},
                               {"language", stream.language.toStdString()},
                               {"title", stream.title.toStdString()}});
    }
    return Json{{"duration_ms", info.duration_ms},
                {"width", info.width},
                {"height", info.height},
                {"fps", info.fps},
                {"has_audio", info.has_audio},
                {"audio_streams", streams},
                {"source_timecode_mode", info.source_timecode_mode.toStdString()},
                {"source_rotation_degrees", info.source_rotation_degrees},
                {"coded_width", info.coded_width},
                {"coded_height", info.coded_height},
                {"timeline_origin_ms", info.timeline_origin_ms},
                {"pixel_format", info.pixel_format.toStdString()},
                {"color_space", info.color_space.toStdString()},
                {"color_range", info.color_range.toStdString()}};
}

// Tolerates older or partial entries: a value that is not an object gives a default VideoInfo, and
// a missing key gives zero, false or an empty text.
VideoInfo video_info_from_json(const Json &value) {
    VideoInfo info;
    if (!value.is_object()) return info;
    const auto integer = [](const Json &object, const char *key) -> std::int64_t {
        const auto it = object.find(key);
        // is_number() also admits floating-point values, and these lose their fraction: 12.9 is
        // read as 12.
        return it != object.end() && it->is_number() ? it->get<std::int64_t>() : 0;
    };
    const auto text = [](const Json &object, const char *key) {
        const auto it = object.find(key);
        return it != object.end() ? json_qstring(*it) : QString();
    };
    info.duration_ms = integer(value, "duration_ms");
    info.width = integer(value, "width");
    info.height = integer(value, "height");
    info.fps = value.value("fps", 0.0);
    info.has_audio = value.value("has_audio", false);
    if (const auto streams = value.find("audio_streams"); streams != value.end() && streams->is_array()) {
        for (const Json &stream : *streams) {
            AudioStreamInfo made;
            made.ordinal = integer(stream, "ordinal");
            made.stream_index = integer(stream, "stream_index");
            made.codec = text(stream, "codec");
            made.channels = integer(stream, "channels");
            made.sample_rate = integer(stream, "sample_rate");
            made.start_time_ms = integer(stream, "start_time_ms");
            made.duration_ms = integer(stream, "duration_ms");
            made.language = text(stream, "language");
            made.title = text(stream, "title");
            info.audio_streams.append(made);
        }
    }
    info.source_timecode_mode = text(value, "source_timecode_mode");
    info.source_rotation_degrees = value.value("source_rotation_degrees", 0.0);
    info.coded_width = integer(value, "coded_width");
    info.coded_height = integer(value, "coded_height");
    info.timeline_origin_ms = integer(value, "timeline_origin_ms");
    info.pixel_format = text(value, "pixel_format");
    info.color_space = text(value, "color_space");
    info.color_range = text(value, "color_range");
    return info;
}

// The smaller of the two ratios is used so that both sides fit. A 1920x1080 source in a 1080x1920
// box has ratios 0.5625 and 1.78 and becomes 1080x607.5. The floor of 20 is applied to each side
// after scaling, so a very thin source loses its aspect: 10000x10 in 1000x1000 scales to 1000x1
// and is returned as 1000x20.
std::pair<double, double> fit_size(double sw, double sh, double bw, double bh) {
    if (sw <= 0 || sh <= 0) return {bw, bh};
    const double s = std::min(bw / sw, bh / sh);
    return {std::max(20.0, sw * s), std::max(20.0, sh * s)};
}

QString reference_timecode_mode(const QString &source_mode, double source_fps, std::int64_t sequence_num,
                                std::int64_t sequence_den) {
    const bool drop_frame_source = source_mode.toUpper() == u"DF";
    // The tolerance lets in rounded rates: 29.97 is about 0.00003 away from 30000/1001. A true 30
    // fps is about 0.03 away and stays out.
    const bool ntsc_rate =
        std::fabs(source_fps - 30000.0 / 1001.0) <= 0.001 || std::fabs(source_fps - 60000.0 / 1001.0) <= 0.001;
    return drop_frame_source && ntsc_rate && sequence_timecode::supports_drop_frame(sequence_num, sequence_den) ? QStringLiteral("DF")
                                                                                           : QStringLiteral("NDF");
}

// The sides are clamped separately, so the proportions can change: 10000x5000 gives 7680x4320. An
// unknown size of 0x0 gives 64x64.
std::pair<std::int64_t, std::int64_t> reference_canvas_size(std::int64_t width, std::int64_t height) {
    return {std::clamp<std::int64_t>(width, MIN_CANVAS_SIDE, MAX_CANVAS_WIDTH),
            std::clamp<std::int64_t>(height, MIN_CANVAS_SIDE, MAX_CANVAS_HEIGHT)};
}

std::tuple<double, double, double, double> first_clip_geometry(std::int64_t source_width, std::int64_t source_height,
                                                               std::int64_t canvas_width, std::int64_t canvas_height) {
    const auto [w, h] = fit_size(double(source_width), double(source_height), double(canvas_width),
                                 double(canvas_height));
    // Half of the space left over goes on each side. A 1080x1920 source in a 1920x1080 canvas is
    // fitted to 607.5x1080 and placed at x = 656.25, y = 0.
    return {(double(canvas_width) - w) / 2.0, (double(canvas_height) - h) / 2.0, w, h};
}

LayerState first_sequence_clip(const QString &layer_id, const QString &path, const VideoInfo &info,
                               std::int64_t canvas_width, std::int64_t canvas_height) {
    LayerState state;
    const auto [x, y, w, h] = first_clip_geometry(info.width, info.height, canvas_width, canvas_height);
    state.layer_id = layer_id;
    state.name = path_file_name(path);
    state.kind = ClipKind::Video;
    state.path = path;
    state.timeline_role = QStringLiteral("sequence");
    state.track_id = QStringLiteral("track_v1");
    state.x = x;
    state.y = y;
    state.width = w;
    state.height = h;
    state.opacity = 1.0;
    state.visible = true;
    // The timeline span and the source span both run from 0 to duration_ms, so the clip shows the
    // whole source once. Changing one pair alone would break that match.
    state.start_ms = 0;
    state.end_ms = info.duration_ms;
    state.z_index = 0;
    state.source_duration_ms = info.duration_ms;
    state.source_in_ms = 0;
    state.source_out_ms = info.duration_ms;
    state.audio_enabled = info.has_audio;
    state.selected_audio_stream = 0;
    state.volume = 1.0;
    return state;
}

}  // namespace velmora::media
