/*
 * Builds clip and track records as plain values, then offers the steps that place them in a
 * ProjectState. The builders start from new_clip_record and overwrite only what their kind needs,
 * so a field they leave alone keeps its LayerState default. Placing has an order: the track id and
 * the z value are written into the record, so both must be settled before a builder runs, and
 * add_new_clip comes last with the finished record. The builders change no project state;
 * ensure_track, compatible_track and add_new_clip do.
 */
#include "timeline/clip_creation.h"

#include "canvas/shape_renderer.h"
#include "canvas/text_renderer.h"
#include "i18n/localization.h"
#include "timeline/track_editing.h"

#include <QHash>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <algorithm>

namespace velmora::timeline {

namespace {

void set_box(LayerState &state, const QRectF &box) {
    state.x = box.x();
    state.y = box.y();
    state.width = box.width();
    state.height = box.height();
}

// Shared start of the video and audio records. The clip lasts at least 1 ms even when the probe
// reports no length, while source_duration_ms keeps the probed value: start 2000 with duration 0
// gives end 2001 and source duration 0. Box, role, source range and sound switch are left to the
// caller.
LayerState media_record(ClipKind kind, const MediaClipRequest &request) {
    LayerState state = new_clip_record(kind, QFileInfo(request.path).fileName(), request.track_id);
    state.path = request.path;
    state.start_ms = request.start_ms;
    state.end_ms = request.start_ms + std::max<std::int64_t>(1, request.info.duration_ms);
    state.z_index = request.z_index;
    state.source_duration_ms = request.info.duration_ms;
    state.volume = 1.0;
    return state;
}

}  // namespace

LayerState new_clip_record(ClipKind kind, const QString &name, const QString &track_id) {
    LayerState state;
    // Id128 prints the UUID as 32 hexadecimal digits without braces or hyphens, so the first ten
    // characters are all digits of the id.
    state.layer_id = QUuid::createUuid().toString(QUuid::Id128).left(10);
    state.name = name;
    state.kind = kind;
    state.track_id = track_id;
    state.opacity = 1.0;
    state.visible = true;
    return state;
}

LayerState overlay_video_record(const MediaClipRequest &request, const CreationFrame &frame) {
    LayerState state = media_record(ClipKind::Video, request);
    set_box(state, canvas::fitted_media_box(double(request.info.width), double(request.info.height), frame.canvas_width,
                                            frame.canvas_height, 0.42));
    state.source_in_ms = 0;
    // Taken from the clip's length on the timeline, not from the probe, so the source range shares
    // its 1 ms minimum.
    state.source_out_ms = state.end_ms - state.start_ms;
    state.audio_enabled = request.info.has_audio;
    state.selected_audio_stream = 0;
    state.aspect_locked = true;
    return state;
}

// Needs no CreationFrame because the box does not depend on the canvas. The sound switch is set
// without consulting has_audio.
LayerState audio_clip_record(const MediaClipRequest &request) {
    LayerState state = media_record(ClipKind::Audio, request);
    set_box(state, QRectF(0, 0, 20, 20));
    state.source_out_ms = state.end_ms - state.start_ms;
    state.audio_enabled = true;
    state.aspect_locked = false;
    return state;
}

LayerState sequence_video_record(const MediaClipRequest &request, const CreationFrame &frame) {
    LayerState state = media_record(ClipKind::Video, request);
    set_box(state, canvas::fitted_media_box(double(request.info.width), double(request.info.height), frame.canvas_width,
                                            frame.canvas_height, 1.0));
    state.timeline_role = QStringLiteral("sequence");
    state.source_out_ms = request.info.duration_ms;
    state.audio_enabled = request.info.has_audio;
    state.aspect_locked = true;
    return state;
}

// A still has no source range or sound to fill in, so its length comes only from the request, and
// duration_ms is used as given with no minimum applied.
LayerState image_clip_record(const ImageClipRequest &request, const CreationFrame &frame) {
    LayerState state = new_clip_record(ClipKind::Image, QFileInfo(request.path).fileName(), request.track_id);
    state.path = request.path;
    set_box(state, canvas::fitted_media_box(request.size.width(), request.size.height(), frame.canvas_width,
                                            frame.canvas_height, request.sequence ? 1.0 : 0.36));
    state.timeline_role = request.sequence ? QStringLiteral("sequence") : QStringLiteral("overlay");
    state.start_ms = request.start_ms;
    state.end_ms = request.start_ms + request.duration_ms;
    state.z_index = request.z_index;
    state.aspect_locked = true;
    return state;
}

LayerState color_matte_record(const QColor &color, const GeneratedClipRequest &request, const CreationFrame &frame) {
    // HexRgb leaves out the alpha, so a half-transparent red is named "#FF0000" and stored as
    // "#ff0000".
    const QString upper = color.name(QColor::HexRgb).toUpper();
    LayerState state = new_clip_record(
        ClipKind::Color, velmora::tr(QStringLiteral("カラーマット")) + QLatin1Char(' ') + upper, request.track_id);
    set_box(state, QRectF(0, 0, frame.canvas_width, frame.canvas_height));
    state.start_ms = request.start_ms;
    state.end_ms = canvas::generated_clip_end_ms(request.start_ms, request.end_ms, frame.project_duration_ms);
    state.z_index = request.z_index;
    state.matte_color = upper.toLower();
    state.aspect_locked = true;
    return state;
}

LayerState shape_clip_record(const QString &shape_type, const GeneratedClipRequest &request, const CreationFrame &frame) {
    // The label, the box and the line test below all use this one key, so they cannot disagree
    // about the shape.
    const QString key = canvas::creation_shape_key(shape_type);
    LayerState state = new_clip_record(ClipKind::Shape, velmora::tr(canvas::shape_type_label(key)), request.track_id);
    set_box(state, canvas::default_shape_box(key, frame.canvas_width, frame.canvas_height));
    state.start_ms = request.start_ms;
    state.end_ms = canvas::generated_clip_end_ms(request.start_ms, request.end_ms, frame.project_duration_ms);
    state.z_index = request.z_index;
    state.aspect_locked = false;
    // Fill and stroke are switched as opposites. Both colours are written either way, so the side
    // that is off already has one if it is enabled later.
    const bool line = canvas::shape_is_stroked_line(key);
    state.shape_type = key;
    state.shape_fill_enabled = !line;
    state.shape_fill_color = QStringLiteral("#3b82f6");
    state.shape_stroke_enabled = line;
    state.shape_stroke_color = QStringLiteral("#ffffff");
    state.shape_stroke_width = 4.0;
    state.shape_corner_radius = 12.0;
    return state;
}

LayerState text_clip_record(const TextStyle &style, const QString &default_text,
                            const GeneratedClipRequest &request, const CreationFrame &frame, TextPlacement placement) {
    LayerState state = new_clip_record(ClipKind::Text, canvas::text_clip_name(style.text, default_text), request.track_id);
    const bool subtitle = placement == TextPlacement::Subtitle;
    // The text height below is measured at this width, so it must be known first. For a title, a
    // 1280 wide canvas gives 640, while a 500 wide one gives 250 and is raised to 300.
    const double box_width =
        std::max(300.0, (subtitle ? canvas::SUBTITLE_WIDTH_FRACTION : 0.5) * frame.canvas_width);
    const int minimum = canvas::minimum_text_box_height(style.text, int(style.font_size), style.font_family, box_width);
    set_box(state, subtitle ? canvas::subtitle_text_box(frame.canvas_width, frame.canvas_height, double(minimum))
                            : canvas::default_text_box(frame.canvas_width, frame.canvas_height, double(minimum)));
    state.start_ms = request.start_ms;
    state.end_ms = canvas::generated_clip_end_ms(request.start_ms, request.end_ms, frame.project_duration_ms);
    state.z_index = request.z_index;
    state.aspect_locked = false;
    // The style is stored as received; default_text only helps to name the clip and never fills in
    // an empty text.
    state.text_style = style;
    return state;
}

// Starting next_order at 0 means an empty list, or one with only negative orders, yields order 0;
// orders 0, 1 and 5 yield 6. A given name or order is taken as it is, even if another track
// already has it.
TrackState new_track_record(const QList<TrackState> &existing, const QString &name, const QString &track_id,
                            std::optional<std::int64_t> order) {
    TrackState track;
    track.track_id = track_id.isEmpty() ? new_track_id() : track_id;
    std::int64_t next_order = 0;
    QSet<QString> names;
    for (const TrackState &other : existing) {
        next_order = std::max<std::int64_t>(next_order, other.order + 1);
        names.insert(other.name);
    }
    if (name.isEmpty()) {
        // Fills the first gap: with "L1" and "L3" taken, the new track becomes "L2".
        int number = 1;
        while (names.contains(QStringLiteral("L%1").arg(number))) ++number;
        track.name = QStringLiteral("L%1").arg(number);
    } else {
        track.name = name;
    }
    track.order = order.value_or(next_order);
    return track;
}

// A track that already exists is returned untouched, and name and order are then ignored. An
// unknown but non-empty id is kept for the new track.
QString ensure_track(ProjectState &state, const QString &track_id, const QString &name,
                     std::optional<std::int64_t> order) {
    if (!track_id.isEmpty() && state.tracks.contains(track_id)) return track_id;
    QList<TrackState> existing;
    for (const auto &[id, track] : state.tracks) existing << track;
    TrackState track = new_track_record(existing, name, track_id, order);
    // Copied before the move below, since the track's own id cannot be relied on afterwards.
    const QString id = track.track_id;
    state.tracks.insert_or_assign(id, std::move(track));
    return id;
}

// No target, an unknown one and a locked one all end the same way: ensure_track gets an empty id
// and adds a track. Repeated calls without a usable target therefore add one track each.
QString compatible_track(ProjectState &state, const std::optional<QString> &target) {
    // Every track holds every kind of clip.
    if (target) {
        const TrackState *track = state.tracks.find(*target);
        if (track && !track->locked) return *target;
    }
    return ensure_track(state);
}

std::int64_t next_z_index(const ProjectState &state) {
    // Optional rather than starting at 0, so negative values count properly: clips at -5 and -3
    // give -2.
    std::optional<std::int64_t> highest;
    for (const auto &[id, clip] : state.layers) highest = std::max(highest.value_or(clip.z_index), clip.z_index);
    return highest ? *highest + 1 : 0;
}

std::optional<std::pair<QString, std::int64_t>> sequence_track(const ProjectState &state) {
    for (const auto &[id, clip] : state.layers)
        if (clip.is_sequence()) return std::pair{clip.track_id, clip.z_index};
    return std::nullopt;
}

void add_new_clip(ProjectState &state, const LayerState &clip, QStringList &restacked) {
    // The z values must be recorded before the insertion and sync_track_z_indices, which may
    // rewrite them; afterwards there would be nothing to compare with.
    QHash<QString, std::int64_t> before;
    before.reserve(state.layers.size());
    for (const auto &[id, held] : state.layers) before.insert(id, held.z_index);
    state.layers.insert_or_assign(clip.layer_id, clip);
    // The new clip was given a z above every other clip; it stacks with its
    // track, like every clip already there.
    sync_track_z_indices(state);
    // A clip with a fresh id has no entry in the snapshot, so it is not reported as restacked. The
    // list is appended to and not cleared, so one list can gather the results of several calls.
    for (const auto &[id, held] : state.layers) {
        const auto old = before.constFind(id);
        if (old != before.constEnd() && *old != held.z_index) restacked << id;
    }
    // The primary and the selection list are set together so that they name the same clip.
    state.selected_layer_id = clip.layer_id;
    state.selected_layer_ids = {clip.layer_id};
}

}  // namespace velmora::timeline
