/*
 * Turns a timeline and its export ranges into one ffmpeg command line with a single filter graph.
 * The ranges are merged and checked, then split into segments at clip edges and picture cuts; each
 * segment opens its own inputs and yields one picture label and one sound label. Segments are
 * concatenated into groups, groups are joined end to end or by transitions, and the result passes
 * through the output filters to the encoder. Clips are tied to inputs and assets by their
 * LayerState pointer, and to ffmpeg by a running input number that must match the order of the
 * "-i" arguments. Sources and the memory estimate are checked before the first asset is written,
 * and a refusal is thrown as an exception.
 */
#include "export/segment_compositor.h"

#include "canvas/shape_renderer.h"
#include "canvas/text_renderer.h"
#include "core/clip_evaluation.h"
#include "core/errors.h"
#include "core/numeric.h"
#include "core/sequence_timecode.h"
#include "i18n/localization.h"
#include "media/media.h"
#include "media/stability.h"
#include "runtime/cache_housekeeping.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace velmora {

namespace {

// The loudness normaliser's analysis frame at its default settings.  FFmpeg
// 5.1's dynaudnorm crashes on a sound shorter than one frame when the AAC
// encoder takes its output, so such a sound is padded with silence to one
// frame before the filter; the trim after it cuts the padding off again.
constexpr std::int64_t NORMALISER_FRAME_MS = 500;

// How far before its first frame a transition's offset is written.
constexpr std::int64_t TRANSITION_OFFSET_LEAD_US = 1000;

QString fixed_figure(double value, int decimals) { return QString::number(value, 'f', decimals); }

// Reads at most the first six hex digits after an optional "#", so "#FFCC00" becomes "0xffcc00"
// and digits beyond the sixth are dropped. Text that does not read as hex gives black, "0x000000",
// instead of an error.
QString hex_colour(const QString &value) {
    QString digits = value.trimmed();
    if (digits.startsWith(QLatin1Char('#'))) digits = digits.mid(1);
    bool ok = false;
    const uint rgb = digits.left(6).toUInt(&ok, 16);
    return QStringLiteral("0x%1").arg(ok ? rgb : 0u, 6, 16, QLatin1Char('0')).toLower();
}

// Four decimals, so 12.34567 becomes 12.3457. Rounding keeps tiny floating-point differences from
// changing the digest in a shape's file name.
double round4(double value) { return std::round(value * 10000.0) / 10000.0; }

// Maps the stored Japanese choice to the name of an xfade transition. A choice that is not listed
// falls back to a plain fade; the caller handles TRANSITION_NONE before it gets here.
QString transition_name(const QString &choice) {
    if (choice == QStringLiteral("暗転")) return QStringLiteral("fadeblack");
    if (choice == QStringLiteral("左ワイプ")) return QStringLiteral("wipeleft");
    if (choice == QStringLiteral("右ワイプ")) return QStringLiteral("wiperight");
    return QStringLiteral("fade");
}

// The kinds whose picture or sound is read from the clip's own path. Text and shapes are rendered
// to asset files first, and a colour clip is drawn inside the graph without an input.
bool needs_file_input(const LayerState &clip) {
    return clip.kind == ClipKind::Base || clip.kind == ClipKind::Video ||
           clip.kind == ClipKind::Image || clip.kind == ClipKind::Audio;
}

bool is_video_kind(const LayerState &clip) {
    return clip.kind == ClipKind::Base || clip.kind == ClipKind::Video;
}

// A clip without media information counts as silent, so callers need no null check of their own.
bool has_audio_streams(const ChainClip &clip) { return clip.media && !clip.media->audio_streams.isEmpty(); }

// Where a base or video input is seeked for a source window that starts at
// source_ms.  Window starts are sums of whole milliseconds, so a time meant
// to be a source frame's start can lie up to a millisecond or two after it;
// a seek there would skip that frame (the decoder keeps only frames at or
// after the seek point) and the picture would run a frame ahead of the
// timeline.  Such a seek is moved back onto the frame's start.
double picture_seek_ms(const ChainClip &clip, std::int64_t source_ms) {
    // At 30000/1001 fps a frame lasts about 33.367 ms. For source_ms = 34 the slack is 2, floor(36
    // / 33.367) is 1 and the frame starts at 33.367, so the seek moves back by 0.633 ms; an
    // absolute seek of 34 ms becomes 33.366 ms.
    const double seek = double(absolute_media_seek_ms(clip.media, source_ms));
    if (!clip.media || !(clip.media->fps > 0.0)) return seek;
    const double frame_ms = 1000.0 / clip.media->fps;
    // A quarter of a frame caps the slack at high rates, so that the seek cannot reach back over a
    // real part of a short frame. At 240 fps a frame lasts 4.17 ms and the slack is 1.04 ms
    // instead of 2.
    const double slack = std::min(2.0, frame_ms / 4.0);
    const double frame_start = std::floor((double(source_ms) + slack) / frame_ms) * frame_ms;
    // Two cases keep the plain seek. The slack may have reached the next frame, which starts at or
    // after source_ms and so is not skipped: 33 ms at 29.97 fps finds the frame at 33.367. Or the
    // time lies well inside a frame, as 50 ms does, where the distance of 16.6 ms is no rounding
    // error.
    if (frame_start >= double(source_ms) || double(source_ms) - frame_start > slack) return seek;
    // Whole microseconds at or before the frame's start, as the seek is written.
    return std::floor((seek - (double(source_ms) - frame_start)) * 1000.0) / 1000.0;
}

// Gathers what the planning functions need from the request. The clips are passed on as their
// LayerState pointers, so the timeline looks at the same objects as the request and must not
// outlive them.
ExportTimeline compositor_timeline(const SegmentCompositorRequest &request) {
    ExportTimeline timeline;
    for (const ChainClip &clip : request.clips) timeline.clips.push_back(clip.state);
    timeline.tracks = request.tracks;
    timeline.fps_num = request.fps_num;
    timeline.fps_den = request.fps_den;
    timeline.transition = request.settings.transition;
    timeline.transition_duration_seconds = request.settings.transition_duration_seconds;
    timeline.interval_cache = request.planning_interval_cache;
    timeline.video_cuts = request.planning_video_cuts;
    return timeline;
}

}  // namespace

// Returns the path with links resolved, so the file that is tested is the one ffmpeg opens. A
// missing file has an empty canonical path and is refused together with folders and other
// non-regular files; the message names the path as the user gave it.
QString checked_source_path(const QString &path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (path.isEmpty() || canonical.isEmpty() || !QFileInfo(canonical).isFile() || !QFileInfo(canonical).isAbsolute())
        throw RuntimeError(tr_format(EXPORT_SOURCE_NOT_REGULAR_MESSAGE, path));
    const auto stat = media::stat_file(canonical);
    if (!stat) throw RuntimeError(tr_format(EXPORT_SOURCE_NOT_REGULAR_MESSAGE, path));
    return canonical;
}

// Only the folder is tested, not the file name. A relative output path is made absolute first, so
// control characters in the working folder, such as a line break, are refused as well.
void check_output_folder_path(const QString &output_path) {
    const QString folder = QFileInfo(output_path).absolutePath();
    for (const QChar c : folder)
        if (c.category() == QChar::Other_Control) throw RuntimeError(tr(EXPORT_OUTPUT_FOLDER_CONTROL_MESSAGE));
}

// The name carries a digest of all the values the renderer draws from, so a changed style or size
// gets a new file and an unchanged one can be reused. A property newly drawn by the renderer must
// be added here too, or an outdated picture would be picked up. The layer id keeps the files of
// two equal shapes apart.
QString shape_asset_file_name(const LayerState &clip) {
    nlohmann::json style;  // a std::map underneath: the keys come out sorted
    style["type"] = clip.shape_type.toStdString();
    style["fill"] = clip.shape_fill_enabled;
    style["fill_color"] = clip.shape_fill_color.toStdString();
    style["stroke"] = clip.shape_stroke_enabled;
    style["stroke_color"] = clip.shape_stroke_color.toStdString();
    style["stroke_width"] = round4(clip.shape_stroke_width);
    style["corner_radius"] = round4(clip.shape_corner_radius);
    style["width"] = round4(clip.width);
    style["height"] = round4(clip.height);
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(style.dump()), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("shape_") + clip.layer_id + QLatin1Char('_') + QString::fromLatin1(digest.left(16)) +
           INTERNAL_IMAGE_CACHE_SUFFIX;
}

// Builds the command but does not run it. It does touch the disk: shape pictures, text assets and
// the filter script are written on the way. The statistics pointer may be null; when given, it is
// cleared first and filled step by step, so after an exception it holds what was known up to that
// point, such as the memory estimate behind a refusal.
SegmentCompositorResult build_export_command(const SegmentCompositorRequest &request, const QString &output_path,
                                             const std::vector<MsInterval> &ranges,
                                             const SegmentCompositorOptions &options,
                                             SegmentCompositorStatistics *statistics) {
    SegmentCompositorStatistics local_statistics;
    SegmentCompositorStatistics &stats = statistics ? *statistics : local_statistics;
    stats = {};

    // Preparation.
    if (request.ffmpeg_path.isEmpty() || !request.sequence_info) throw RuntimeError(tr(EXPORT_SEQUENCE_MISSING_MESSAGE));
    // Text, colour and shape clips count without a path because their picture is generated; the
    // other kinds need a non-empty one.
    const bool anything = std::any_of(request.clips.begin(), request.clips.end(), [](const ChainClip &c) {
        return (c.state->path && !c.state->path->isEmpty()) || c.state->kind == ClipKind::Text ||
               c.state->kind == ClipKind::Color || c.state->kind == ClipKind::Shape;
    });
    if (!anything) throw RuntimeError(tr(EXPORT_NOTHING_TO_EXPORT_MESSAGE));
    check_output_folder_path(output_path);
    // From here on the merged ranges stand in for the caller's. Validation, expected length, cuts
    // and segments must all be computed from the same list, or the trims at the end would not fit
    // the joined segments.
    const std::vector<MsInterval> merged = merged_export_ranges(ranges);
    ExportCheckContext check_context;
    check_context.has_reference_video = true;
    check_context.canvas_width = request.canvas_width;
    check_context.canvas_height = request.canvas_height;
    check_context.project_duration_ms = request.project_duration_ms;
    for (const ChainClip &clip : request.clips) check_context.clips.push_back({clip.state, clip.media, clip.source_size});
    validate_export_project(check_context, merged);

    const ExportProfile &profile = profile_in_force(request.active_profile_key, request.settings);
    const ExportEncoderChoice choice = encoder_choice_in_force(request.active_choice_key, request.settings, profile);
    // The remembered encoder choice may belong to another profile. Such a pair is refused here,
    // before files are written.
    if (!profile.video_encoder_candidates.contains(choice.key)) throw RuntimeError(tr(EXPORT_PLAN_MISMATCH_MESSAGE));
    SelectedEncoder selected = selected_encoder(
        {profile, choice, request.encoder_override, request.available_encoders, request.settings.export_speed});
    // A pixel format set by the encoder choice wins over the profile's. The value is used for the
    // compositing layout, the output filters and "-pix_fmt", which have to agree.
    const QString pixel_format = choice.pixel_format.isEmpty() ? profile.pixel_format : choice.pixel_format;
    // The stable mode limits Quick Sync to one frame in flight and turns look-ahead off. The
    // options have to be appended before base_options is copied into the arguments further down.
    if (selected.encoder == QLatin1String("h264_qsv") && options.qsv_stable_mode)
        selected.base_options << QStringLiteral("-async_depth") << QStringLiteral("1") << QStringLiteral("-look_ahead")
                              << QStringLiteral("0");

    const ExportTimeline timeline = compositor_timeline(request);
    // This one length drives the picture trim, both sound trims, the sidecar's sample count and
    // the final "-t", and it is returned to the caller.
    const std::int64_t expected_ms = expected_output_duration_ms(timeline, merged);
    const QString expected_text = seconds_text(expected_ms / 1000.0);
    // An unknown processor count is taken as 4, and the result is held between 2 and 12: one
    // processor gives 2 threads, 32 give 12.
    const int processors = request.processor_count > 0 ? request.processor_count : 4;
    const QString threads = QString::number(std::clamp(processors, 2, 12));

    // Ordered clips, bottom layer first; the sort is stable so equal z keep clip map order.
    std::vector<ChainClip> ordered;
    // Clips that are neither seen nor heard are left out here, so their edges do not split
    // segments and their files are not opened or checked.
    for (const ChainClip &clip : request.clips)
        if (timeline.visual_enabled(*clip.state) || timeline.audio_enabled(*clip.state)) ordered.push_back(clip);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ChainClip &a, const ChainClip &b) { return a.state->z_index < b.state->z_index; });
    QHash<QString, MsInterval> intervals;
    // The loop takes references because the interval is stored in the ordered copies;
    // segmentation, the overlap test and the source windows all read it from there.
    for (ChainClip &clip : ordered) {
        clip.interval = effective_export_interval(timeline, *clip.state);
        intervals.insert(clip.state->layer_id, clip.interval);
    }
    // Every source is a canonical absolute regular file before it becomes an input.
    std::map<const LayerState *, QString> source_paths;
    // Checking every source now means a bad file stops the export before shapes or text are
    // rendered.
    for (const ChainClip &clip : ordered)
        if (needs_file_input(*clip.state) && clip.state->path && !clip.state->path->isEmpty())
            source_paths[clip.state] = checked_source_path(*clip.state->path);

    // Segmentation.
    std::set<std::int64_t> layer_boundaries;
    // With a split at clip starts and ends, a segment can build its chains from just the clips
    // that overlap it.
    for (const ChainClip &clip : ordered) layer_boundaries.insert({clip.interval.first, clip.interval.second});
    const std::vector<std::int64_t> cut_list = video_cut_boundaries_for_ranges(timeline, merged);
    const std::set<std::int64_t> cuts(cut_list.begin(), cut_list.end());
    // A span in milliseconds whose end is the next segment's start. Segments with the same group
    // number are joined without a transition.
    struct Segment {
        std::int64_t start, end, group;
    };
    // A new group starts with every range and at every effective cut inside one. For a range of 0
    // to 10000 ms with a layer edge at 2000 and a cut at 6000, the segments are 0–2000 and
    // 2000–6000 in group 0 and 6000–10000 in group 1, so a transition can fall at 6000 but not at
    // 2000.
    std::vector<Segment> segments;
    std::int64_t group = -1;
    for (const MsInterval &range : merged) {
        ++group;
        const ExportBoundaries boundaries = frame_safe_export_boundaries(range.first, range.second, layer_boundaries, cuts,
                                                                         request.fps_num, request.fps_den);
        stats.collapsed_boundaries += boundaries.collapsed;
        for (std::size_t k = 0; k + 1 < boundaries.split_times.size(); ++k) {
            const std::int64_t left = boundaries.split_times[k], right = boundaries.split_times[k + 1];
            if (right <= left) continue;
            // A cut exactly at the range's start does not count, since the range has already
            // opened a group there and the number would be spent on an empty one.
            if (left != range.first && boundaries.effective_cuts.count(left)) ++group;
            segments.push_back({left, right, group});
        }
    }

    // Memory guard.
    std::vector<const LayerState *> ordered_states;
    for (const ChainClip &clip : ordered) ordered_states.push_back(clip.state);
    std::vector<MsInterval> segment_spans;
    for (const Segment &segment : segments) segment_spans.push_back({segment.start, segment.end});
    // The estimate is made from the plan alone, before asset files exist. Reaching the warning
    // threshold only writes a log line; the export is refused only above the hard limit.
    stats.memory = estimate_common_filter_memory(ordered_states, intervals, segment_spans, request.canvas_width,
                                                 request.canvas_height, &request.tracks);
    if (stats.memory.guarded_bytes >= COMMON_FILTER_MEMORY_WARNING_BYTES && request.performance_log)
        request.performance_log(QStringLiteral("export-common-filter-memory estimated_mib=%1 limit_mib=1024 lutyuv_nodes=%2 "
                                               "gblur_nodes=%3")
                                    .arg(fixed_figure(stats.memory.guarded_bytes / 1048576.0, 1))
                                    .arg(stats.memory.color_nodes)
                                    .arg(stats.memory.blur_nodes));
    if (stats.memory.guarded_bytes > COMMON_FILTER_MEMORY_LIMIT_BYTES)
        throw RuntimeError(QStringList{
            tr(QStringLiteral("この書き出しは色調補正／背景ぼかし／ドロップシャドウのFFmpegフィルターが同時に多数生成され、安全メモリ上限を超えます。")),
            QString(), tr_format(QStringLiteral("色調補正: {0} ノード"), stats.memory.color_nodes),
            tr_format(QStringLiteral("ぼかし系エフェクト: {0} ノード"), stats.memory.blur_nodes),
            tr_format(QStringLiteral("安全側推定: {0} MiB （上限 1024 MiB）"), fixed_figure(stats.memory.guarded_bytes / 1048576.0, 0)),
            QString(),
            tr(QStringLiteral("OSの応答停止を防ぐため開始しませんでした。書き出し範囲を分けるか、該当エフェクトを減らしてください。"))}
                               .join(QLatin1Char('\n')));

    // The list starts with the program itself. "-nostdin" keeps ffmpeg from reading the parent's
    // console input, and "-y" lets it write over an existing output without asking.
    QStringList arguments{request.ffmpeg_path,        QStringLiteral("-y"),       QStringLiteral("-hide_banner"),
                          QStringLiteral("-loglevel"), QStringLiteral("error"),    QStringLiteral("-nostdin"),
                          QStringLiteral("-filter_complex_threads"), threads,     QStringLiteral("-filter_threads"),
                          threads,                    QStringLiteral("-fflags"),  QStringLiteral("+genpts")};

    // Asset folders.
    QString shape_folder, text_folder;
    // With a filter script the assets lie beside it, so the files of one job stay together.
    // Without one they go to a common folder under the system's temporary path, where a later
    // export can find the same shape again.
    if (!options.filter_script_path.isEmpty()) {
        const QString base = QFileInfo(options.filter_script_path).absolutePath();
        shape_folder = QDir(base).filePath(QStringLiteral("shape_assets"));
        text_folder = QDir(base).filePath(QStringLiteral("text_assets"));
    } else {
        const QString base = QDir(QDir::tempPath()).filePath(QStringLiteral("Velmora"));
        shape_folder = QDir(base).filePath(QStringLiteral("shape_export_assets"));
        text_folder = QDir(base).filePath(QStringLiteral("text_assets"));
    }
    std::map<const LayerState *, QString> shape_paths;
    for (const ChainClip &clip : ordered) {
        if (clip.state->kind != ClipKind::Shape || !timeline.visual_enabled(*clip.state)) continue;
        QDir().mkpath(shape_folder);
        const QString path = QDir(shape_folder).filePath(shape_asset_file_name(*clip.state));
        // A missing file also reports size 0, so both a missing and an empty picture are rendered.
        // A non-empty one is reused as it is, which holds because its name includes the style
        // digest.
        if (QFileInfo(path).size() <= 0) {
            canvas::ShapeStyle style;
            style.fill_enabled = clip.state->shape_fill_enabled;
            style.fill_color = clip.state->shape_fill_color;
            style.stroke_enabled = clip.state->shape_stroke_enabled;
            style.stroke_color = clip.state->shape_stroke_color;
            style.stroke_width = clip.state->shape_stroke_width;
            style.corner_radius = clip.state->shape_corner_radius;
            // Sizes are rounded to whole pixels but not below 1, so a width of 0.4 still gives a
            // picture one pixel wide.
            canvas::render_shape_png(path, std::max(1.0, std::round(clip.state->width)),
                                     std::max(1.0, std::round(clip.state->height)), clip.state->shape_type, style);
        }
        shape_paths[clip.state] = path;
    }

    // The rate stays a fraction, such as 30000/1001, because a rounded decimal would drift away
    // from the sequence grid over a long export.
    const QString fps_text = QStringLiteral("%1/%2").arg(request.fps_num).arg(std::max<std::int64_t>(1, request.fps_den));
    const QString canvas_colour = hex_colour(request.canvas_color);
    // The layer chains get this layout through the context, and the output filters are told about
    // it again below; both must work from the same value.
    const CompositeLayout layout = options.composite_layout.value_or(composite_layout_for(pixel_format));
    QStringList graph;
    // The number ffmpeg will give the next input. Each "-i" added to the arguments must be matched
    // by exactly one increment, or all later chains would read the wrong file.
    std::int64_t input_count = 0;
    // Each segment opens its inputs anew: a video that spans three segments is opened three times,
    // each time with its own seek and length.
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment &segment = segments[i];
        const MsInterval span{segment.start, segment.end};
        // Touching is not overlapping: a clip that ends at 2000 ms is not part of the segment that
        // starts at 2000.
        const auto overlaps = [&](const ChainClip &clip) {
            return std::min(clip.interval.second, span.second) - std::max(clip.interval.first, span.first) > 0;
        };
        // Inputs of this segment, in clip order.
        std::map<const LayerState *, std::int64_t> inputs;
        std::map<const LayerState *, TextInputInfo> text_inputs;
        // Milliseconds of source decoded ahead of the wanted window, noted only for inputs whose
        // seek was moved back onto a frame's start.
        std::map<const LayerState *, double> input_leads;
        for (const ChainClip &clip : ordered) {
            const LayerState &state = *clip.state;
            if (state.kind == ClipKind::Text) {
                if (!timeline.visual_enabled(state) || !overlaps(clip)) continue;
                canvas::TextBoxStyle style;
                style.text = state.text_style;
                style.drop_shadow_enabled = state.drop_shadow_enabled;
                style.drop_shadow_opacity = state.drop_shadow_opacity;
                style.drop_shadow_offset_x = state.drop_shadow_offset_x;
                style.drop_shadow_offset_y = state.drop_shadow_offset_y;
                style.flip_horizontal = state.flip_horizontal;
                style.flip_vertical = state.flip_vertical;
                // The renderer works on a copy, so edits made while it yields cannot change an asset half way.
                const auto copy = std::make_shared<LayerState>(state);
                canvas::TextAssetRequest text_request;
                text_request.root = text_folder;
                text_request.style = style;
                // The asset covers this segment only, so a text clip that spans several segments
                // gets one request for each.
                text_request.start_ms = segment.start;
                text_request.end_ms = segment.end;
                text_request.fps_num = request.fps_num;
                text_request.fps_den = request.fps_den;
                text_request.geometry_at = [copy](double position) {
                    const ClipGeometry g = _interpolated_geometry(*copy, position);
                    return QRectF(g.x, g.y, g.width, g.height);
                };
                text_request.rotation_at = [copy](double position) { return _interpolated_rotation(*copy, position); };
                text_request.ffmpeg = request.ffmpeg_path;
                for (const KeyframeState &key : sorted_keyframes(copy->keyframes))
                    text_request.transform_keys.push_back(
                        {double(key.time_ms), key.x, key.y, key.width, key.height, key.rotation});
                // A clip without keyframes still passes one key: its fixed geometry, placed at the
                // segment's start.
                if (text_request.transform_keys.empty())
                    text_request.transform_keys.push_back(
                        {double(segment.start), copy->x, copy->y, copy->width, copy->height, copy->rotation});
                text_request.keep_responsive = request.keep_responsive;
                const canvas::TextAsset asset = canvas::prepare_text_asset(text_request);
                // Only a still asset is given the sequence rate here. The option must stand before
                // "-i", since ffmpeg applies input options to the input that follows them.
                if (!asset.animated) arguments << QStringLiteral("-framerate") << fps_text;
                arguments << QStringLiteral("-i") << media::ffprobe_input_argument(asset.path);
                text_inputs[clip.state] = {input_count, asset.pad, asset.animated, asset.width, asset.height};
                inputs[clip.state] = input_count++;
                continue;
            }
            QString file;
            if (state.kind == ClipKind::Shape) {
                auto found = shape_paths.find(clip.state);
                if (found != shape_paths.end()) file = found->second;
            } else if (auto found = source_paths.find(clip.state); found != source_paths.end()) {
                file = found->second;
            }
            // A clip skipped here gets no entry in inputs, and the picture and sound loops below
            // take the missing entry as their sign to leave it out.
            if (file.isEmpty() || state.kind == ClipKind::Color || !overlaps(clip)) continue;
            // Picture and sound are decided separately: a hidden video with audible sound is still
            // opened, and an audio clip is not opened for a picture.
            const bool wants_picture = timeline.visual_enabled(state) && state.kind != ClipKind::Audio;
            const bool wants_sound = timeline.audio_enabled(state) && has_audio_streams(clip);
            if (!wants_picture && !wants_sound) continue;
            if (state.kind == ClipKind::Image || state.kind == ClipKind::Shape) {
                arguments << QStringLiteral("-framerate") << QStringLiteral("1") << QStringLiteral("-i")
                          << media::ffprobe_input_argument(file);
            } else {
                const MsInterval overlap{std::max(clip.interval.first, span.first), std::min(clip.interval.second, span.second)};
                // The part of the source that this segment plays from the clip. Without one no
                // input is added, and so no number is used up.
                const auto window = overlap_source_window(clip, overlap);
                if (!window) continue;
                if (options.hardware_decode && is_video_kind(state))
                    arguments << QStringLiteral("-hwaccel") << QStringLiteral("auto");
                // Only a video whose picture is shown uses the frame-aligned seek; sound is not
                // bound to frames and keeps the exact window start.
                const double window_seek = double(absolute_media_seek_ms(clip.media, window->first));
                const double seek =
                    wants_picture && is_video_kind(state) ? picture_seek_ms(clip, window->first) : window_seek;
                // With "-seek_timestamp 1" the "-ss" value is a timestamp of the file itself, not
                // an offset from its start, which is why absolute seek times are used. The length
                // grows by whatever the seek moved back: a window of 1000 ms with a seek of 33.366
                // instead of 34 is read for 1000.634 ms and ends at the same source time.
                arguments << QStringLiteral("-seek_timestamp") << QStringLiteral("1") << QStringLiteral("-ss")
                          << seconds_text(seek / 1000.0) << QStringLiteral("-t")
                          << seconds_text((window->second - window->first + (window_seek - seek)) / 1000.0)
                          << QStringLiteral("-accurate_seek") << QStringLiteral("-fflags") << QStringLiteral("+genpts")
                          << QStringLiteral("-i") << media::ffprobe_input_argument(file);
                if (window_seek > seek) input_leads[clip.state] = window_seek - seek;
            }
            inputs[clip.state] = input_count++;
        }

        // Picture.
        SegmentChainContext context;
        context.segment = static_cast<std::int64_t>(i);
        context.start_ms = segment.start;
        context.end_ms = segment.end;
        // Counting as a difference of frame indices makes neighbouring segments add up exactly,
        // where rounding each length alone could gain or lose a frame. At 30 fps, 2000 to 6000 ms
        // gives 180 - 60 = 120 frames.
        context.frame_count = sequence_timecode::frame_index_from_ms(segment.end, request.fps_num, request.fps_den) -
                              sequence_timecode::frame_index_from_ms(segment.start, request.fps_num, request.fps_den);
        // A segment without a whole frame would put an empty stream into the joins below, so the
        // export stops here.
        if (context.frame_count <= 0) throw RuntimeError(tr(EXPORT_SEGMENT_TOO_SHORT_MESSAGE));
        context.fps_text = fps_text;
        context.fps_num = request.fps_num;
        context.fps_den = request.fps_den;
        context.canvas_width = request.canvas_width;
        context.canvas_height = request.canvas_height;
        context.canvas_label = QStringLiteral("segcanvas%1").arg(i);
        context.layout = layout;
        context.input_lead_ms = std::move(input_leads);
        const QString duration = seconds_text(context.duration_seconds());
        // The canvas comes first as the background; the clips then follow in ascending z order,
        // each laid over what is already there.
        graph << canvas_statement(context, canvas_colour);
        std::int64_t composited = 0;
        for (const ChainClip &clip : ordered) {
            const LayerState &state = *clip.state;
            if (!timeline.visual_enabled(state) || !overlaps(clip) || state.kind == ClipKind::Audio) continue;
            // Chain numbers start at 1 and advance only when a layer was really added, so a chain
            // that produced nothing leaves its number to the next clip.
            const std::int64_t chain = composited + 1;
            if (state.kind == ClipKind::Color) {
                append_color_matte_chain(graph, context, clip, chain);
                ++composited;
            } else if (state.kind == ClipKind::Text) {
                if (!text_inputs.count(clip.state)) continue;
                append_text_chain(graph, context, clip, chain, text_inputs[clip.state]);
                ++composited;
            } else if (inputs.count(clip.state)) {
                if (append_layer_chain(graph, context, clip, chain, inputs[clip.state])) ++composited;
            }
        }
        // The picture of a segment is exactly its frames on the sequence grid,
        // so that the joined segments keep every frame where the preview has it.
        graph << QStringLiteral("[%1]trim=end_frame=%2,setpts=PTS-STARTPTS,fps=%3,settb=AVTB[segv%4]")
                     .arg(context.canvas_label)
                     .arg(context.frame_count)
                     .arg(fps_text)
                     .arg(i);
        // Sound: the silence is always the first mix input.
        graph << QStringLiteral("anullsrc=r=48000:cl=stereo:d=%1[segsilence%2]").arg(duration).arg(i);
        // Counts only chains that were really appended. The mix below rebuilds the labels from 0
        // up to this count, so a gap in the numbering would name a label that does not exist.
        std::int64_t sound_chains = 0;
        for (const ChainClip &clip : ordered) {
            if (!timeline.audio_enabled(*clip.state) || !has_audio_streams(clip) || !overlaps(clip) ||
                !inputs.count(clip.state) || clip.state->kind == ClipKind::Text)
                continue;
            if (append_sound_chain(graph, context, clip, sound_chains, inputs[clip.state])) ++sound_chains;
        }
        // A segment without sound still delivers its silence, because the concat and crossfade
        // steps expect a sound label from every segment.
        if (sound_chains == 0) {
            graph << QStringLiteral("[segsilence%1]anull[sega%1]").arg(i);
        } else {
            // The silence spans the whole segment, so the mix lasts that long even when the clips'
            // sound ends early. Two sound chains make three inputs. Amix runs with normalize=0, so
            // levels do not drop as clips are added, and the limiter catches the peaks of the sum.
            QString mix = QStringLiteral("[segsilence%1]").arg(i);
            for (std::int64_t k = 0; k < sound_chains; ++k) mix += QStringLiteral("[seg%1aud%2]").arg(i).arg(k);
            // The limiter looks 5 ms ahead and, uncompensated, delays its
            // output by as much: the segment's sound would start late with
            // silence and lose its last 5 ms to the trim, a hole at every
            // segment boundary.  With the delay compensated its output lines
            // up with its input sample for sample, to the end.
            graph << mix + QStringLiteral("amix=inputs=%1:duration=longest:dropout_transition=0:normalize=0,"
                                          "alimiter=limit=0.98:latency=1,atrim=duration=%2,asetpts=PTS-STARTPTS[sega%3]")
                               .arg(sound_chains + 1)
                               .arg(duration)
                               .arg(i);
        }
    }

    // Joining.
    const auto frame_of = [&](std::int64_t ms) {
        return sequence_timecode::frame_index_from_ms(ms, request.fps_num, request.fps_den);
    };
    struct Group {
        QString video, audio;
        std::int64_t frames = 0;  // the group's picture frames on the sequence grid
    };
    std::vector<Group> groups;
    // Collects the segments of each group and sums their frames, which later place the
    // transitions. A group number without segments is skipped, and a group of one uses its
    // segment's labels directly.
    for (std::int64_t g = 0; g <= group; ++g) {
        std::vector<std::size_t> members;
        std::int64_t frames = 0;
        for (std::size_t i = 0; i < segments.size(); ++i)
            if (segments[i].group == g) {
                members.push_back(i);
                frames += frame_of(segments[i].end) - frame_of(segments[i].start);
            }
        if (members.empty()) continue;
        if (members.size() == 1) {
            groups.push_back({QStringLiteral("segv%1").arg(members[0]), QStringLiteral("sega%1").arg(members[0]), frames});
            continue;
        }
        QString video, audio;
        for (std::size_t m : members) {
            video += QStringLiteral("[segv%1]").arg(m);
            audio += QStringLiteral("[sega%1]").arg(m);
        }
        // Picture and sound go through separate concat filters. A joint one would pad the shorter
        // sound of a segment to the length of its picture.
        graph << video + QStringLiteral("concat=n=%1:v=1:a=0[rangev%2]").arg(members.size()).arg(g);
        graph << audio + QStringLiteral("concat=n=%1:v=0:a=1[rangea%2]").arg(members.size()).arg(g);
        groups.push_back({QStringLiteral("rangev%1").arg(g), QStringLiteral("rangea%1").arg(g), frames});
    }
    // The null filters only rename the labels: whichever way the groups are joined, the output
    // chains read [vcat] and [acat].
    if (groups.size() == 1) {
        graph << QStringLiteral("[%1]null[vcat]").arg(groups[0].video) << QStringLiteral("[%1]anull[acat]").arg(groups[0].audio);
    } else if (groups.size() > 1 && request.settings.transition == TRANSITION_NONE) {
        QString video, audio;
        for (const Group &g : groups) {
            video += QStringLiteral("[%1]").arg(g.video);
            audio += QStringLiteral("[%1]").arg(g.audio);
        }
        graph << video + QStringLiteral("concat=n=%1:v=1:a=0[vcat]").arg(groups.size());
        graph << audio + QStringLiteral("concat=n=%1:v=0:a=1[acat]").arg(groups.size());
    } else if (groups.size() > 1) {
        const QString name = transition_name(request.settings.transition);
        // Offsets and overlaps are whole frames of the sequence grid (the
        // rule of the expected output length), so the picture after every
        // transition shows each source frame at its own frame of the file.
        std::vector<std::int64_t> group_frames;
        for (const Group &g : groups) group_frames.push_back(g.frames);
        // One overlap is needed for each joint, so overlap_frames[j - 1] belongs to the joint
        // between groups j - 1 and j.
        const TransitionFrameJoin join = transition_frame_join(
            group_frames, request.settings.transition_duration_seconds, request.fps_num, request.fps_den);
        // Negative times are written as 0. This happens when a transition starts on the first
        // frame, where the lead would put the offset at -1000 microseconds.
        const auto span_text = [&](std::int64_t microseconds) {
            return seconds_text(double(std::max<std::int64_t>(0, microseconds)) / 1e6);
        };
        // Every group's picture holds its last frame twice more.  A transition
        // whose outgoing picture ends exactly where it ends drops its last
        // frame, and the end it reports for its own output is not its last
        // frame's end, so a following transition or rate conversion would
        // lose frames too.  With held frames each transition ends on a frame
        // of its own, the held frames of a group are the outgoing tail of
        // the next transition, and those of the last group lie past the
        // expected length, where the output trim cuts them.
        for (std::size_t j = 0; j < groups.size(); ++j) {
            graph << QStringLiteral("[%1]tpad=stop_mode=clone:stop=2[vxfin%2]").arg(groups[j].video).arg(j);
            groups[j].video = QStringLiteral("vxfin%1").arg(j);
        }
        // Frames of the joined output so far, without the held ones. With groups of 90 and 60
        // frames and an overlap of 15 at 30 fps, the transition starts at frame 75, its offset is
        // written as 2.499 s, and the count becomes 90 + 60 - 15 = 135.
        std::int64_t running = groups[0].frames;
        QString video = groups[0].video, audio = groups[0].audio;
        for (std::size_t j = 1; j < groups.size(); ++j) {
            const std::int64_t overlap = join.overlap_frames[j - 1];
            const std::int64_t overlap_us = frame_span_us(overlap, request.fps_num, request.fps_den);
            // The transition starts on the frame at the offset.  The offset is
            // written a millisecond before that frame, so that the rounding of
            // the frames' times to microseconds cannot move it a frame later;
            // its last blended frame then is the incoming group's frame at
            // the overlap's end, where it shows unblended.
            const std::int64_t offset_us =
                frame_span_us(running - overlap, request.fps_num, request.fps_den) - TRANSITION_OFFSET_LEAD_US;
            graph << QStringLiteral("[%1][%2]xfade=transition=%3:duration=%4:offset=%5[vxf%6]")
                         .arg(video, groups[j].video, name, span_text(overlap_us), span_text(offset_us))
                         .arg(j);
            // A crossfade of no length would fall back to the filter's
            // default of 44100 samples: without an overlap the sound joins
            // end to end.
            if (overlap > 0)
                graph << QStringLiteral("[%1][%2]acrossfade=d=%3:c1=tri:c2=tri[axf%4]")
                             .arg(audio, groups[j].audio, span_text(overlap_us))
                             .arg(j);
            else
                graph << QStringLiteral("[%1][%2]concat=n=2:v=0:a=1[axf%3]").arg(audio, groups[j].audio).arg(j);
            running += groups[j].frames - overlap;
            // The result of this joint is the outgoing side of the next, so the transitions form a
            // chain and cannot be built out of order.
            video = QStringLiteral("vxf%1").arg(j);
            audio = QStringLiteral("axf%1").arg(j);
            // Rounded to the nearest millisecond, but at least 1. A joint without overlap is
            // recorded as 1 ms and is included in the transition count.
            stats.transition_durations_ms.push_back(std::max<std::int64_t>(1, (overlap_us + 500) / 1000));
        }
        graph << QStringLiteral("[%1]null[vcat]").arg(video) << QStringLiteral("[%1]anull[acat]").arg(audio);
    }

    // Output chains.
    OutputFilterSettings output_settings;
    output_settings.resolution = request.settings.resolution;
    output_settings.fps = request.settings.fps;
    output_settings.pixel_format = pixel_format;
    output_settings.reference = request.sequence_info;
    output_settings.sequence_fps_num = request.fps_num;
    output_settings.sequence_fps_den = request.fps_den;
    // Tells the output filters in which form the composited picture arrives; it has to follow the
    // layout the layer chains were built with.
    output_settings.composite_in_bt709 = layout == CompositeLayout::Yuv420;
    // The trim stands before the output filters, so scaling and rate conversion see only the
    // expected length and none of the held frames.
    graph << QStringLiteral("[vcat]trim=duration=%1,setpts=PTS-STARTPTS,%2[vout]")
                 .arg(expected_text, video_output_filters(output_settings).join(QLatin1Char(',')));
    QStringList sound{QStringLiteral("atrim=duration=") + expected_text, QStringLiteral("asetpts=PTS-STARTPTS")};
    // An option that is set overrides the project's setting in either direction. The sound is
    // trimmed before the normaliser, so it analyses only what is exported, and again after it,
    // because the padding makes short sounds longer: 300 ms is padded to 500, normalised and cut
    // back to 300.
    if (options.normalize_audio.value_or(request.settings.normalize)) {
        if (expected_ms < NORMALISER_FRAME_MS)
            sound << QStringLiteral("apad=whole_dur=") + seconds_text(NORMALISER_FRAME_MS / 1000.0);
        sound << QStringLiteral("dynaudnorm");
    }
    sound << QStringLiteral("atrim=duration=") + expected_text << QStringLiteral("asetpts=PTS-STARTPTS");
    // A graph label can be used only once, so with a sidecar the finished sound is split in two.
    // The sidecar is cut by samples instead of time: at 48 kHz a millisecond has 48 samples, so
    // 2000 ms gives 96000, and its timestamps are counted anew from the sample number.
    if (options.audio_sidecar_path.isEmpty()) {
        graph << QStringLiteral("[acat]%1[aout]").arg(sound.join(QLatin1Char(',')));
    } else {
        graph << QStringLiteral("[acat]%1[aexact]").arg(sound.join(QLatin1Char(',')))
              << QStringLiteral("[aexact]asplit=2[aout][asidecar_pre]")
              << QStringLiteral("[asidecar_pre]atrim=end_sample=%1,asetpts=N/SR/TB[asidecar]")
                     .arg(std::max<std::int64_t>(1, expected_ms * 48));
    }
    const QString graph_text = graph.join(QLatin1Char(';'));
    stats.filter_graph_bytes = graph_text.toUtf8().size();
    stats.composition_segments = static_cast<std::int64_t>(segments.size());
    stats.input_count = input_count;
    stats.transition_count = static_cast<std::int64_t>(stats.transition_durations_ms.size());

    // Passing the graph as a file keeps a long one clear of the system's limit on command line
    // length. The file object closes at the end of this block, so the script is complete before
    // the caller can start ffmpeg.
    if (!options.filter_script_path.isEmpty()) {
        QDir().mkpath(QFileInfo(options.filter_script_path).absolutePath());
        QFile script(options.filter_script_path);
        const QByteArray bytes = graph_text.toUtf8();
        if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate) || script.write(bytes) != bytes.size())
            throw IoError(tr_format(QStringLiteral("フィルタースクリプトを書き込めませんでした: {0}"), options.filter_script_path));
        arguments << QStringLiteral("-filter_complex_script") << options.filter_script_path;
    } else {
        arguments << QStringLiteral("-filter_complex") << graph_text;
    }
    // From here to output_path everything is an option of the first output, because ffmpeg applies
    // output options to the next file named. An option added after the path would land on the
    // sidecar or on nothing.
    arguments << QStringLiteral("-map") << QStringLiteral("[vout]") << QStringLiteral("-map") << QStringLiteral("[aout]");
    // "-map_metadata -1" keeps the sources' tags out of the export.
    arguments << QStringLiteral("-map_metadata") << QStringLiteral("-1") << selected.base_options
              << rate_control_options(selected.encoder, choice, request.settings.rate_mode, request.settings.quality,
                                      request.settings.bitrate_kbps)
              << QStringLiteral("-pix_fmt") << pixel_format << QStringLiteral("-c:a") << profile.audio_encoder
              << profile.audio_options;
    // Only AAC is given a bit rate; other audio encoders run with the profile's own options.
    if (profile.audio_encoder == QLatin1String("aac"))
        arguments << QStringLiteral("-b:a") << audio_bitrate_argument(request.settings.audio_bitrate);
    arguments << QStringLiteral("-fps_mode") << QStringLiteral("cfr") << QStringLiteral("-avoid_negative_ts")
              << (options.avoid_negative_ts.isEmpty() ? QStringLiteral("auto") : options.avoid_negative_ts)
              << QStringLiteral("-max_muxing_queue_size") << QStringLiteral("4096") << QStringLiteral("-threads")
              << QStringLiteral("0") << QStringLiteral("-t") << expected_text;
    // Both must agree: the option or setting asks for it, and the profile has to allow it.
    if (options.faststart.value_or(request.settings.faststart) && profile.faststart_allowed)
        arguments << QStringLiteral("-movflags") << QStringLiteral("+faststart");
    // Progress goes to standard output for the caller to read. The muxer is named outright, so the
    // container does not depend on the suffix of the output path.
    arguments << QStringLiteral("-progress") << QStringLiteral("pipe:1") << QStringLiteral("-nostats") << QStringLiteral("-f")
              << profile.muxer << output_path;
    // The sidecar is a second output of the same run. It needs its own maps and codec options
    // because those of the first output do not carry over; picture, subtitles and data are
    // switched off.
    if (!options.audio_sidecar_path.isEmpty())
        arguments << QStringLiteral("-map") << QStringLiteral("[asidecar]") << QStringLiteral("-map_metadata")
                  << QStringLiteral("-1") << QStringLiteral("-vn") << QStringLiteral("-sn") << QStringLiteral("-dn")
                  << QStringLiteral("-c:a") << QStringLiteral("flac") << QStringLiteral("-compression_level:a")
                  << QStringLiteral("5") << QStringLiteral("-sample_fmt") << QStringLiteral("s16") << QStringLiteral("-ar")
                  << QStringLiteral("48000") << QStringLiteral("-f") << QStringLiteral("flac") << options.audio_sidecar_path;
    return {arguments, selected.encoder, graph_text, expected_ms};
}

}  // namespace velmora
