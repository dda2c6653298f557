/*
 * Turns the numbers held in the inspector's boxes into one preview on a clip record, for the basic
 * transform and for the corner, fade and shape style groups. Word lookups turn a label's key into
 * an enum; the apply functions then clamp or fit the numbers before storing them. Nothing is
 * remembered between calls except the lookup tables, so the caller passes the clip, the boxes and,
 * for a resize, the box from the start of the drag. The transform and fade functions return what
 * they settled on, so that the boxes can be set to match.
 */
#include "inspector/value_scrub.h"

#include "canvas/canvas_edits.h"
#include "core/clip_evaluation.h"
#include "core/numeric.h"
#include "export/effect_filters.h"
#include "inspector/inspector_apply.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace velmora::inspector {

namespace {

// A NaN, an infinity or a negative number becomes 0 before the rounding; 1.25 s gives 1250 ms.
std::int64_t scrub_seconds_to_ms(double seconds) {
    return round_half_even_int(std::max(0.0, std::isfinite(seconds) ? seconds : 0.0) * 1000.0);
}

}  // namespace

// The match is exact, so "X" in upper case gives None.
BasicScrubField basic_scrub_field_of(const QString &word) {
    static const QHash<QString, BasicScrubField> fields{
        {QStringLiteral("x"), BasicScrubField::X},
        {QStringLiteral("y"), BasicScrubField::Y},
        {QStringLiteral("width"), BasicScrubField::Width},
        {QStringLiteral("height"), BasicScrubField::Height},
        {QStringLiteral("anchor_x"), BasicScrubField::AnchorX},
        {QStringLiteral("anchor_y"), BasicScrubField::AnchorY},
        {QStringLiteral("opacity"), BasicScrubField::Opacity},
        {QStringLiteral("rotation"), BasicScrubField::Rotation},
    };
    return fields.value(word, BasicScrubField::None);
}

QRectF apply_basic_transform_scrub(LayerState &clip, BasicScrubField field, const BasicScrubControls &controls,
                                   const QRectF &previous, std::pair<std::int64_t, std::int64_t> source_size,
                                   std::int64_t playhead_ms) {
    QRectF edited = controls.rect;
    const bool width = field == BasicScrubField::Width;
    const bool height = field == BasicScrubField::Height;
    // The anchor factors are read from the clip before its anchor fields are rewritten further
    // down, so a resize turns about the anchor the clip already had.
    if (width || height) {
        // Only the size boxes keep the anchor point still; a position drag
        // moves the box as the box says.
        edited = geometry_resized_about_anchor(previous, edited,
                                               geometry_anchor_factors(clip, source_size.first, source_size.second),
                                               width, height);
    }
    // Percent to fraction: 45 gives 0.45, and 150 is held at 1.0.
    const double opacity = std::clamp(controls.opacity_percent / 100.0, 0.0, 1.0);
    const bool transformable = canvas::is_transformable_kind(clip.kind);
    // A kind that cannot rotate gets its own rotation written back, so both branches below can
    // store the value without asking again.
    const double rotation = transformable ? controls.rotation : clip.rotation;
    // With keyframes the clip's plain geometry fields are left alone here; only the keyframe at
    // the playhead takes the values.
    if (!clip.keyframes.isEmpty()) {
        _upsert_geometry_keyframe(clip, playhead_ms, edited, opacity, rotation);
    } else {
        clip.x = edited.x();
        clip.y = edited.y();
        clip.width = edited.width();
        clip.height = edited.height();
        clip.opacity = opacity;
        clip.rotation = rotation;
    }
    // The aspect lock and the anchor have no place in the keyframe call, so they go on the clip
    // itself in both cases.
    clip.aspect_locked = controls.aspect_locked;
    if (transformable) {
        clip.anchor_x = std::clamp(controls.anchor_x_percent / 100.0, 0.0, 1.0);
        clip.anchor_y = std::clamp(controls.anchor_y_percent / 100.0, 0.0, 1.0);
    }
    return edited;
}

ScrubGroup scrub_group_of(const QString &key) {
    static const QHash<QString, ScrubGroup> groups{
        {QStringLiteral("crop"), ScrubGroup::Crop},
        {QStringLiteral("perspective"), ScrubGroup::Perspective},
        {QStringLiteral("audio_volume"), ScrubGroup::AudioVolume},
        {QStringLiteral("fades"), ScrubGroup::Fades},
        {QStringLiteral("shape_style"), ScrubGroup::ShapeStyle},
    };
    return groups.value(key, ScrubGroup::Other);
}

// Other leaves the switch and gets the general effect label.
QString scrub_group_label(ScrubGroup group) {
    switch (group) {
    case ScrubGroup::Crop: return QStringLiteral("クロップをドラッグ変更");
    case ScrubGroup::Perspective: return QStringLiteral("4点変形をドラッグ変更");
    case ScrubGroup::AudioVolume: return QStringLiteral("音量をドラッグ変更");
    case ScrubGroup::Fades: return QStringLiteral("フェードをドラッグ変更");
    case ScrubGroup::ShapeStyle: return QStringLiteral("図形の線幅・角丸をドラッグ変更");
    case ScrubGroup::Other: break;
    }
    return QStringLiteral("エフェクト値をドラッグ変更");
}

bool scrub_group_supported(ScrubGroup group, const LayerState &clip, bool has_audio_stream) {
    switch (group) {
    case ScrubGroup::Crop: return canvas::is_croppable_kind(clip.kind);
    case ScrubGroup::Perspective: return canvas::is_transformable_kind(clip.kind);
    // A source alone is not enough: the caller must also have found a sound stream in it.
    case ScrubGroup::AudioVolume: return clip.has_audio_source() && has_audio_stream;
    case ScrubGroup::Fades: return clip.has_visual() || clip.has_audio_source();
    case ScrubGroup::ShapeStyle: return clip.kind == ClipKind::Shape;
    case ScrubGroup::Other: break;
    }
    return false;
}

bool apply_perspective_scrub(LayerState &clip, const std::array<int, 8> &percents) {
    std::array<double, 8> values{};
    // Whole percents become fractions: 25 gives 0.25, 125 is held at 1.0.
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = std::clamp(percents[i] / 100.0, 0.0, 1.0);
    // All eight values are judged together before the first write, so a refused shape never leaves
    // the clip with some corners moved.
    if (!perspective_values_valid(values)) return false;
    // The array runs tl, tr, bl, br with x before y, so percents[5] ends in perspective_bl_y.
    clip.perspective_tl_x = values[0];
    clip.perspective_tl_y = values[1];
    clip.perspective_tr_x = values[2];
    clip.perspective_tr_y = values[3];
    clip.perspective_bl_x = values[4];
    clip.perspective_bl_y = values[5];
    clip.perspective_br_x = values[6];
    clip.perspective_br_y = values[7];
    clip.perspective_enabled = true;
    return true;
}

FadeScrubValues apply_fade_scrub(LayerState &clip, const FadeScrubValues &boxes, bool has_audio_stream) {
    FadeScrubValues shown = boxes;
    // A clip of zero length counts as 1 ms, so the fades are never fitted to an empty range.
    const std::int64_t duration = std::max<std::int64_t>(1, clip.timeline_duration_ms());
    if (clip.has_visual()) {
        const auto [in, out] =
            _normalized_fade_pair(duration, scrub_seconds_to_ms(boxes.visual_in), scrub_seconds_to_ms(boxes.visual_out));
        clip.visual_fade_in_ms = in;
        clip.visual_fade_out_ms = out;
        shown.visual_in = double(in) / 1000.0;
        shown.visual_out = double(out) / 1000.0;
    }
    if (clip.has_audio_source() && has_audio_stream) {
        const auto [in, out] =
            _normalized_fade_pair(duration, scrub_seconds_to_ms(boxes.audio_in), scrub_seconds_to_ms(boxes.audio_out));
        clip.fade_in_ms = in;
        clip.fade_out_ms = out;
        shown.audio_in = double(in) / 1000.0;
        shown.audio_out = double(out) / 1000.0;
    }
    return shown;
}

void apply_shape_style_scrub(LayerState &clip, double stroke_width, double corner_radius) {
    // std::clamp passes a NaN through, because comparisons with it are false, so non-finite input
    // is replaced by the lower bound first. That includes infinity, which gives 0.5 and not 200.
    clip.shape_stroke_width = std::clamp(std::isfinite(stroke_width) ? stroke_width : 0.5, 0.5, 200.0);
    clip.shape_corner_radius = std::clamp(std::isfinite(corner_radius) ? corner_radius : 0.0, 0.0, 50.0);
}

}  // namespace velmora::inspector
