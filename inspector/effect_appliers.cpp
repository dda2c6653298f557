/*
 * Writes the members of an effects payload onto a clip, one applier per category, and reports for
 * each whether the clip ended up different. apply_effect_category picks the applier, while
 * effect_category_fits_clip tells which categories suit a clip's kind and has to be asked
 * separately. Appliers share the small readers at the top, which treat an absent member and an
 * unreadable one differently, so a partial payload can be applied over existing settings. Keyframe
 * points arrive as ratios of the clip's length and go through effect_ratio_time to become times on
 * the sequence. Categories held back by the feature flags in the context leave their mark in the
 * notices.
 */
#include "inspector/effect_appliers.h"

#include "canvas/canvas_edits.h"
#include "canvas/perspective.h"
#include "canvas/shape_renderer.h"
#include "core/clip_evaluation.h"
#include "core/model.h"
#include "core/numeric.h"
#include "core/sequence_timecode.h"
#include "core/value_conversion.h"
#include "export/effect_filters.h"
#include "i18n/localization.h"
#include "inspector/effects_payload.h"
#include "inspector/inspector_apply.h"

#include <QColor>

#include <algorithm>
#include <map>
#include <set>

namespace velmora::inspector {

namespace {

// A member read as a number: the current value when absent; `ok` false when
// present but unreadable.
struct ApplierNumber {
    bool ok = true;
    // Holds the current value even when `ok` is false, so a caller may either reject the payload
    // or carry on with the old value.
    double value = 0.0;
};
ApplierNumber applier_number(const Json &object, const char *key, double current) {
    const auto found = object.find(key);
    // Absent counts as readable, so callers that reject on `ok` still accept a payload that leaves
    // members out.
    if (found == object.end()) return {true, current};
    const std::optional<double> number = effect_number(*found);
    return number ? ApplierNumber{true, *number} : ApplierNumber{false, current};
}

// The same contract as ApplierNumber, for whole milliseconds. The fade readers use `value` without
// testing `ok`, which works because an unreadable member leaves the current fade there.
struct ApplierInteger {
    bool ok = true;
    std::int64_t value = 0;
};
ApplierInteger applier_integer(const Json &object, const char *key, std::int64_t current) {
    const auto found = object.find(key);
    if (found == object.end()) return {true, current};
    const std::optional<std::int64_t> number = effect_integer(*found);
    return number ? ApplierInteger{true, *number} : ApplierInteger{false, current};
}

// Has no unreadable case, unlike the number readers: whatever is present is turned into a yes or
// no by truth_value, and only an absent member keeps `current`.
bool applier_truth(const Json &object, const char *key, bool current) {
    const auto found = object.find(key);
    return found == object.end() ? current : truth_value(*found);
}

// Writes a readable number, clamped, into the field; an unreadable member
// leaves it.
void applier_clamped(const Json &object, const char *key, double &field, double lo, double hi) {
    // An absent member reads as the field's own value and is then clamped too, so a stored value
    // outside the range is pulled in. A stroke width of 0.2 with a lower bound of 0.5 becomes 0.5
    // even if the payload never mentions it, and the caller then reports a change.
    const ApplierNumber read = applier_number(object, key, field);
    if (read.ok) field = std::clamp(read.value, lo, hi);
}

// "#rrggbb" of a colour Qt's parser accepts; none otherwise.
std::optional<QString> applier_colour(const Json &value) {
    if (!value.is_string()) return std::nullopt;
    const QColor colour(QString::fromStdString(value.get<std::string>()));
    if (!colour.isValid()) return std::nullopt;
    // HexRgb drops any alpha, so "#80ff0000" comes out as "#ff0000" and "red" gives the same. The
    // single lower-case spelling keeps the callers' before-and-after comparison from depending on
    // how the payload wrote the colour.
    return colour.name(QColor::HexRgb).toLower();
}

// Time to value of a list of ratio points, each mapped onto the clip's span;
// a later point mapping to the same time replaces the earlier one.
std::map<std::int64_t, double> applier_mapped_points(const LayerState &clip, const Json &points, double fallback,
                                                     double lo, double hi, const EffectApplyContext &context) {
    // Keyed by time, so callers get the points in time order whatever their order in the payload.
    std::map<std::int64_t, double> mapped;
    // Anything but a list yields no points. The audio applier turns that into a clip without
    // volume keyframes.
    if (!points.is_array()) return mapped;
    for (const Json &item : points) {
        if (!item.is_object()) continue;
        const ApplierNumber ratio = applier_number(item, "ratio", 0.0);
        const ApplierNumber value = applier_number(item, "value", fallback);
        // One bad point is skipped and the rest still count. A point without a ratio sits at the
        // clip's start, and one without a value takes `fallback`.
        if (!ratio.ok || !value.ok) continue;
        mapped[effect_ratio_time(clip, ratio.value, context)] = std::clamp(value.value, lo, hi);
    }
    return mapped;
}

// The kinds that take rotation, mirroring and anchor from a transform, and that accept perspective
// at all.
bool applier_transformable(ClipKind kind) {
    return kind == ClipKind::Base || kind == ClipKind::Color || kind == ClipKind::Image || kind == ClipKind::Shape ||
           kind == ClipKind::Video;
}

// Narrower than applier_transformable: colour and shape clips are left out, so crop, colour,
// chroma and blur don't apply to them.
bool applier_frame_effects(ClipKind kind) {
    return kind == ClipKind::Base || kind == ClipKind::Image || kind == ClipKind::Video;
}

}  // namespace

// Turns a ratio of the clip's length into a sequence time in three steps: scale and round to a
// millisecond, snap to the frame grid, then hold within the clip. For a clip from 1000 to 3000 ms,
// ratio 0.25 gives an offset of 500 and a raw time of 1500 before snapping. Distinct ratios can
// land on one time.
std::int64_t effect_ratio_time(const LayerState &clip, double ratio, const EffectApplyContext &context) {
    const std::int64_t start = clip.start_ms;
    // A clip whose end lies before its start is treated as ending at its start. That keeps the
    // bounds of the final clamp in order, which std::clamp requires, and every ratio then gives
    // the start.
    const std::int64_t end = std::max(clip.start_ms, clip.end_ms);
    const std::int64_t duration = std::max<std::int64_t>(1, clip.end_ms - clip.start_ms);
    const double offset = double(duration) * std::clamp(ratio, 0.0, 1.0);
    // Ratios outside 0 to 1 were already pulled in, so 1.5 acts as 1.0. Halves round to the even
    // neighbour: a 5 ms clip at ratio 0.5 has an offset of 2.5, which becomes 2.
    const std::int64_t raw = sat_add(start, round_half_even_int(offset));
    const std::int64_t snapped = sequence_timecode::quantize_ms(raw, context.fps_num, context.fps_den);
    // Has to come after the snap, since the clip's edges need not lie on the frame grid and the
    // nearest frame may be outside the clip.
    return std::clamp(snapped, start, end);
}

// Sets the base geometry and rebuilds the whole keyframe list from the payload's points, keeping
// the opacity already animated on the clip. One unreadable base member rejects the payload before
// the clip is touched, whereas an unreadable keyframe only drops that keyframe. The false returned
// for a rejection is the same as for no change.
bool apply_transform_effect_payload(LayerState &clip, const Json &transform, const EffectApplyContext &context) {
    const ApplierNumber x = applier_number(transform, "x", clip.x);
    const ApplierNumber y = applier_number(transform, "y", clip.y);
    const ApplierNumber width = applier_number(transform, "width", clip.width);
    const ApplierNumber height = applier_number(transform, "height", clip.height);
    const ApplierNumber rotation = applier_number(transform, "rotation", clip.rotation);
    if (!x.ok || !y.ok || !width.ok || !height.ok || !rotation.ok) return false;
    // Sizes are floored at 20 here, again for each point, and again after sampling, so neither the
    // base nor a keyframe gets a smaller box. A width of 5 is stored as 20.
    const double base_width = std::max(20.0, width.value);
    const double base_height = std::max(20.0, height.value);

    // The points, one series per member, sorted by ratio.
    struct TransformPoint {
        // Keeps all members of one point together through the sort; they are split into separate
        // series only afterwards.
        double ratio, x, y, width, height, rotation;
    };
    QList<TransformPoint> points;
    const auto keyframes_member = transform.find("keyframes");
    if (keyframes_member != transform.end() && keyframes_member->is_array()) {
        for (const Json &item : *keyframes_member) {
            if (!item.is_object()) continue;
            const ApplierNumber r = applier_number(item, "ratio", 0.0);
            // A point that leaves a member out takes the payload's base value, not what the clip's
            // old keyframes showed at that time.
            const ApplierNumber px = applier_number(item, "x", x.value);
            const ApplierNumber py = applier_number(item, "y", y.value);
            const ApplierNumber pw = applier_number(item, "width", base_width);
            const ApplierNumber ph = applier_number(item, "height", base_height);
            const ApplierNumber pr = applier_number(item, "rotation", rotation.value);
            if (!r.ok || !px.ok || !py.ok || !pw.ok || !ph.ok || !pr.ok) continue;
            points.append({std::clamp(r.value, 0.0, 1.0), px.value, py.value, std::max(20.0, pw.value),
                           std::max(20.0, ph.value), pr.value});
        }
    }
    // Stable, so points with equal ratios keep the payload's order among themselves.
    std::stable_sort(points.begin(), points.end(),
                     [](const TransformPoint &a, const TransformPoint &b) { return a.ratio < b.ratio; });
    QList<RatioPoint> xs, ys, widths, heights, rotations;
    for (const TransformPoint &p : points) {
        xs.append({p.ratio, p.x});
        ys.append({p.ratio, p.y});
        widths.append({p.ratio, p.width});
        heights.append({p.ratio, p.height});
        rotations.append({p.ratio, p.rotation});
    }

    // Taken once nothing can reject the payload any more. Opacity and times below are read from
    // this copy, and the result is judged against it.
    const LayerState before = clip;
    // Opacity lives on the same keyframes: existing times keep the opacity
    // the clip shows there now.
    std::map<std::int64_t, double> kept_opacity;
    // The union of old keyframe times and new point times. Old times stay because opacity may be
    // animated on them, even where the payload has no point there; a time found in both gives one
    // keyframe.
    std::set<std::int64_t> times;
    for (const KeyframeState &k : before.keyframes) {
        kept_opacity.emplace(k.time_ms, _interpolated_opacity(before, double(k.time_ms)));
        times.insert(k.time_ms);
    }
    for (const TransformPoint &p : points) times.insert(effect_ratio_time(before, p.ratio, context));

    const std::int64_t duration = std::max<std::int64_t>(1, before.end_ms - before.start_ms);
    QList<KeyframeState> rebuilt;
    for (std::int64_t t : times) {
        // Geometry is sampled at the ratio of the keyframe's final time, not at the point's own
        // ratio, because snapping may have moved it. Old times without a point of their own get
        // their geometry from the new series in the same way.
        const double r = effect_ratio(t, before.start_ms, duration);
        // An existing time takes its stored opacity as it was; a time new to the clip takes the
        // opacity interpolated there, held within 0 to 1, so adding a position keyframe doesn't
        // discard the fade running through it.
        const auto kept = kept_opacity.find(t);
        const double opacity = kept != kept_opacity.end()
                                   ? kept->second
                                   : std::clamp(_interpolated_opacity(before, double(t)), 0.0, 1.0);
        rebuilt.append(KeyframeState{t, sample_ratio_points(xs, r, x.value), sample_ratio_points(ys, r, y.value),
                                     std::max(20.0, sample_ratio_points(widths, r, base_width)),
                                     std::max(20.0, sample_ratio_points(heights, r, base_height)), opacity,
                                     sample_ratio_points(rotations, r, rotation.value)});
    }

    clip.x = x.value;
    clip.y = y.value;
    clip.width = base_width;
    clip.height = base_height;
    // A text box keeps its own rotation, mirroring and anchor.
    if (applier_transformable(clip.kind)) {
        clip.rotation = rotation.value;
        clip.flip_horizontal = applier_truth(transform, "flip_horizontal", clip.flip_horizontal);
        clip.flip_vertical = applier_truth(transform, "flip_vertical", clip.flip_vertical);
        // An unreadable anchor_x skips anchor_y as well, while an absent one counts as readable
        // and lets anchor_y be applied alone.
        const ApplierNumber anchor_x = applier_number(transform, "anchor_x", clip.anchor_x);
        if (anchor_x.ok) {
            clip.anchor_x = std::clamp(anchor_x.value, 0.0, 1.0);
            const ApplierNumber anchor_y = applier_number(transform, "anchor_y", clip.anchor_y);
            if (anchor_y.ok) clip.anchor_y = std::clamp(anchor_y.value, 0.0, 1.0);
        }
    }
    clip.aspect_locked = applier_truth(transform, "aspect_locked", clip.aspect_locked);
    // Replaces the list outright, in time order as the set delivered it. With no old keyframes and
    // no points it is empty.
    clip.keyframes = rebuilt;

    // Keyframes are compared in sorted order, so a clip whose list was merely stored in another
    // order doesn't count as changed.
    return clip.x != before.x || clip.y != before.y || clip.width != before.width || clip.height != before.height ||
           clip.rotation != before.rotation || clip.flip_horizontal != before.flip_horizontal ||
           clip.flip_vertical != before.flip_vertical || clip.aspect_locked != before.aspect_locked ||
           clip.anchor_x != before.anchor_x || clip.anchor_y != before.anchor_y ||
           sorted_keyframes(clip.keyframes) != sorted_keyframes(before.keyframes);
}

// Turns the edge ratios into source pixels and hands them to apply_crop_geometry_change together,
// so the clip's crop is replaced as a whole. An unreadable edge rejects the payload before
// anything is written.
bool apply_crop_effect_payload(LayerState &clip, const Json &crop, const EffectApplyContext &context) {
    // The floor of 1 keeps a source of unknown or zero size from passing an empty side on to the
    // geometry change.
    const std::int64_t width = std::max<std::int64_t>(1, context.source_width);
    const std::int64_t height = std::max<std::int64_t>(1, context.source_height);
    // A missing edge is no crop on that side, whatever the clip had.
    const ApplierNumber left = applier_number(crop, "left_ratio", 0.0);
    const ApplierNumber top = applier_number(crop, "top_ratio", 0.0);
    const ApplierNumber right = applier_number(crop, "right_ratio", 0.0);
    const ApplierNumber bottom = applier_number(crop, "bottom_ratio", 0.0);
    if (!left.ok || !top.ok || !right.ok || !bottom.ok) return false;
    const auto edge = [](double ratio, std::int64_t side) {
        // A ratio of 0.25 on a side of 1920 gives 480 pixels. The cap of 0.999 turns a ratio of
        // 1.0 on that side into 1918, so a strip remains. Each edge is limited by itself; opposite
        // edges aren't weighed against each other here.
        return round_half_even_int(std::clamp(ratio, 0.0, 0.999) * double(side));
    };
    const std::array<std::int64_t, 4> before{clip.crop_left, clip.crop_top, clip.crop_right, clip.crop_bottom};
    apply_crop_geometry_change(clip, width, height, edge(left.value, width), edge(top.value, height),
                               edge(right.value, width), edge(bottom.value, height));
    // Compares the four stored edges, not the requested ones, so a request that ends in the same
    // crop reports no change.
    return before != std::array<std::int64_t, 4>{clip.crop_left, clip.crop_top, clip.crop_right, clip.crop_bottom};
}

bool apply_perspective_effect_payload(LayerState &clip, const Json &perspective, const EffectApplyContext &context,
                                      EffectApplyNotices &notices) {
    if (!context.features.perspective) {
        // Set as soon as the payload holds this category, even if its values would have changed
        // nothing.
        notices.perspective_restricted = true;
        return false;
    }
    // Starts from the clip's current corners, so a payload with only "enabled" can switch the
    // effect without resending them. The validity check below covers these values too.
    QList<double> values = canvas::perspective_values(clip);
    const auto member = perspective.find("values");
    if (member != perspective.end()) {
        // All or nothing: a list of another length, or one unreadable number in it, rejects the
        // payload, since a partly replaced set would mix old and new corners. The clip is still
        // untouched at this point.
        if (!member->is_array() || member->size() != 8) return false;
        values.clear();
        for (const Json &item : *member) {
            const std::optional<double> number = effect_number(item);
            if (!number) return false;
            values.append(*number);
        }
    }
    if (!canvas::_perspective_values_valid(values)) return false;
    const LayerState before = clip;
    clip.perspective_enabled = applier_truth(perspective, "enabled", clip.perspective_enabled);
    canvas::_set_perspective_values(clip, values);
    return clip.perspective_enabled != before.perspective_enabled ||
           canvas::perspective_values(clip) != canvas::perspective_values(before);
}

// Changes the shape's type and styling, and renames the clip along with it if its name was still
// an automatic one. Unreadable colours and numbers leave their fields alone and don't stop the
// others.
bool apply_shape_effect_payload(LayerState &clip, const Json &shape) {
    if (clip.kind != ClipKind::Shape) return false;
    const LayerState before = clip;
    const auto is_shape_key = [](const QString &type) {
        return std::any_of(canvas::SHAPE_TYPE_LABELS.begin(), canvas::SHAPE_TYPE_LABELS.end(),
                           [&](const auto &entry) { return entry.first == type; });
    };
    const QString current_label = canvas::shape_type_label(clip.shape_type);
    // Collected before the type changes, because it must describe the old type. Both the plain
    // label and its translation count as automatic, so a clip named under either still follows the
    // type, while any other name is kept.
    const QStringList automatic_names{current_label, velmora::tr(current_label)};

    const auto type_member = shape.find("type");
    QString type = type_member != shape.end() ? json_qstring(*type_member) : QString();
    // An unknown type falls back to the clip's own, and to a rectangle only if that one isn't in
    // the table either. The stored type is therefore a known key from here on.
    if (type.isEmpty() || !is_shape_key(type)) type = is_shape_key(clip.shape_type) ? clip.shape_type : QStringLiteral("rectangle");
    clip.shape_type = type;
    const bool line_like = type == QLatin1String("line") || type == QLatin1String("arrow");
    // Lines and arrows are drawn by their stroke alone, so fill is forced off and stroke forced on
    // whatever the payload says. A line sent with "fill_enabled" true still ends up unfilled.
    clip.shape_fill_enabled = !line_like && applier_truth(shape, "fill_enabled", clip.shape_fill_enabled);
    clip.shape_stroke_enabled = line_like || applier_truth(shape, "stroke_enabled", clip.shape_stroke_enabled);
    if (const auto fill = shape.find("fill_color"); fill != shape.end())
        if (const auto colour = applier_colour(*fill)) clip.shape_fill_color = *colour;
    if (const auto stroke = shape.find("stroke_color"); stroke != shape.end())
        if (const auto colour = applier_colour(*stroke)) clip.shape_stroke_color = *colour;
    applier_clamped(shape, "stroke_width", clip.shape_stroke_width, 0.5, 200.0);
    applier_clamped(shape, "corner_radius", clip.shape_corner_radius, 0.0, 50.0);
    if (automatic_names.contains(clip.name)) clip.name = velmora::tr(canvas::shape_type_label(type));

    return clip.shape_type != before.shape_type || clip.shape_fill_enabled != before.shape_fill_enabled ||
           clip.shape_fill_color != before.shape_fill_color || clip.shape_stroke_enabled != before.shape_stroke_enabled ||
           clip.shape_stroke_color != before.shape_stroke_color || clip.shape_stroke_width != before.shape_stroke_width ||
           clip.shape_corner_radius != before.shape_corner_radius || clip.name != before.name;
}

// Sets the base opacity, the fades and the opacity on the keyframes. Opacity shares its keyframes
// with geometry, so points are merged into the existing list instead of replacing it as volume
// points do.
bool apply_opacity_effect_payload(LayerState &clip, const Json &visual, const EffectApplyContext &context) {
    const LayerState before = clip;
    applier_clamped(visual, "opacity", clip.opacity, 0.0, 1.0);
    const double opacity = clip.opacity;
    const std::int64_t duration = std::max<std::int64_t>(1, clip.end_ms - clip.start_ms);
    const ApplierInteger fade_in = applier_integer(visual, "fade_in_ms", clip.visual_fade_in_ms);
    const ApplierInteger fade_out = applier_integer(visual, "fade_out_ms", clip.visual_fade_out_ms);
    // Both fades are normalized together against the clip's length, so a payload that changes just
    // one of them may alter the other as well.
    std::tie(clip.visual_fade_in_ms, clip.visual_fade_out_ms) =
        _normalized_fade_pair(duration, fade_in.value, fade_out.value);

    const auto points_member = visual.find("opacity_keyframes");
    const Json no_points = Json::array();
    const Json &points = points_member != visual.end() ? *points_member : no_points;
    QList<RatioPoint> series = read_ratio_points(points, opacity);
    if (series.isEmpty()) {
        // Without opacity points the opacity becomes constant: every keyframe takes the base value
        // but stays in place, since it also carries position, size and rotation.
        for (KeyframeState &k : clip.keyframes) k.opacity = opacity;
    } else {
        for (RatioPoint &p : series) p.value = std::clamp(p.value, 0.0, 1.0);
        // The same points in two forms: `series` is sampled at keyframes that lie between points,
        // `mapped` holds the values at the snapped times.
        const std::map<std::int64_t, double> mapped = applier_mapped_points(clip, points, opacity, 0.0, 1.0, context);
        QList<KeyframeState> added;
        for (const auto &[time, value] : mapped) {
            const bool exists = std::any_of(clip.keyframes.begin(), clip.keyframes.end(),
                                            [t = time](const KeyframeState &k) { return k.time_ms == t; });
            if (exists) continue;
            // A keyframe needs a full geometry, so a new one takes what the clip shows at that
            // time. This leaves the motion's course through it as it was while only opacity gains
            // a point.
            const ClipGeometry g = _interpolated_geometry(clip, double(time));
            // Gathered in a separate list, so that each existence test and interpolation sees the
            // clip's original keyframes and not those just added.
            added.append(KeyframeState{time, g.x, g.y, g.width, g.height, value,
                                       _interpolated_rotation(clip, double(time))});
        }
        for (KeyframeState &k : clip.keyframes) {
            // The exact value wins over sampling: snapping can shift a point slightly off its
            // ratio, and sampling at the shifted time could miss the value asked for.
            const auto exact = mapped.find(k.time_ms);
            k.opacity = exact != mapped.end()
                            ? exact->second
                            : std::clamp(sample_ratio_points(series, effect_ratio(k.time_ms, clip.start_ms, duration),
                                                             opacity),
                                         0.0, 1.0);
        }
        clip.keyframes.append(added);
        // New keyframes were appended at the end, so the list has to be put back in time order.
        std::stable_sort(clip.keyframes.begin(), clip.keyframes.end(),
                         [](const KeyframeState &a, const KeyframeState &b) { return a.time_ms < b.time_ms; });
    }
    return clip.opacity != before.opacity || clip.visual_fade_in_ms != before.visual_fade_in_ms ||
           clip.visual_fade_out_ms != before.visual_fade_out_ms || clip.keyframes != before.keyframes;
}

// Two feature flags guard two groups of members independently, so one group can be applied while
// the other is withheld.
bool apply_color_effect_payload(LayerState &clip, const Json &color, const EffectApplyContext &context,
                                EffectApplyNotices &notices) {
    const LayerState before = clip;
    const auto holds_any = [&](std::initializer_list<const char *> keys) {
        return std::any_of(keys.begin(), keys.end(), [&](const char *key) { return color.contains(key); });
    };
    if (context.features.color_adjust) {
        applier_clamped(color, "brightness", clip.color_brightness, -1.0, 1.0);
        applier_clamped(color, "contrast", clip.color_contrast, -1.0, 1.0);
        applier_clamped(color, "saturation", clip.color_saturation, -1.0, 1.0);
    } else if (holds_any({"brightness", "contrast", "saturation"})) {
        notices.add_common(QStringLiteral("カラー調整"));
    }
    if (context.features.temperature_tint) {
        applier_clamped(color, "temperature", clip.color_temperature, -1.0, 1.0);
        applier_clamped(color, "tint", clip.color_tint, -1.0, 1.0);
    } else if (holds_any({"temperature", "tint"})) {
        notices.add_common(QStringLiteral("色温度・色かぶり"));
    }
    return clip.color_brightness != before.color_brightness || clip.color_contrast != before.color_contrast ||
           clip.color_saturation != before.color_saturation || clip.color_temperature != before.color_temperature ||
           clip.color_tint != before.color_tint;
}

// Each member is applied by itself, and nothing here rejects the payload as a whole.
bool apply_chroma_effect_payload(LayerState &clip, const Json &chroma) {
    const LayerState before = clip;
    clip.chroma_key_enabled = applier_truth(chroma, "enabled", clip.chroma_key_enabled);
    if (const auto colour = chroma.find("color"); colour != chroma.end())
        clip.chroma_key_color = normalized_chroma_color(json_qstring(*colour));
    // An unreadable value takes the control's default, as the loader does.
    const auto chroma_value = [&](const char *key, double &field, double fallback) {
        const auto found = chroma.find(key);
        if (found == chroma.end()) return;
        // An absent member has already returned and keeps its value; only a present but unreadable
        // one falls back. An unreadable "similarity" is thus passed on as 0.4, where
        // applier_clamped would have kept the old setting.
        field = clamp_chroma_value(effect_number(*found).value_or(fallback), fallback);
    };
    chroma_value("similarity", clip.chroma_key_similarity, 0.4);
    chroma_value("smoothness", clip.chroma_key_smoothness, 0.08);
    chroma_value("spill", clip.chroma_key_spill, 0.1);
    return clip.chroma_key_enabled != before.chroma_key_enabled || clip.chroma_key_color != before.chroma_key_color ||
           clip.chroma_key_similarity != before.chroma_key_similarity ||
           clip.chroma_key_smoothness != before.chroma_key_smoothness || clip.chroma_key_spill != before.chroma_key_spill;
}

bool apply_blur_effect_payload(LayerState &clip, const Json &blur, const EffectApplyContext &context,
                               EffectApplyNotices &notices) {
    // Unlike the colour groups, the notice is given whatever the payload holds, and nothing is
    // applied.
    if (!context.features.background_blur) {
        notices.add_common(QStringLiteral("背景ぼかし"));
        return false;
    }
    const LayerState before = clip;
    clip.background_blur_enabled = applier_truth(blur, "enabled", clip.background_blur_enabled);
    applier_clamped(blur, "strength", clip.background_blur_strength, 0.0, 1.0);
    return clip.background_blur_enabled != before.background_blur_enabled ||
           clip.background_blur_strength != before.background_blur_strength;
}

bool apply_shadow_effect_payload(LayerState &clip, const Json &shadow, const EffectApplyContext &context,
                                 EffectApplyNotices &notices) {
    if (!context.features.drop_shadow) {
        notices.add_common(QStringLiteral("ドロップシャドウ"));
        return false;
    }
    // Taken after the feature check; from here on each member stands alone, and an unreadable one
    // doesn't hold back the rest.
    const LayerState before = clip;
    clip.drop_shadow_enabled = applier_truth(shadow, "enabled", clip.drop_shadow_enabled);
    applier_clamped(shadow, "opacity", clip.drop_shadow_opacity, 0.0, 1.0);
    applier_clamped(shadow, "blur", clip.drop_shadow_blur, 0.0, 64.0);
    applier_clamped(shadow, "offset_x", clip.drop_shadow_offset_x, -500.0, 500.0);
    applier_clamped(shadow, "offset_y", clip.drop_shadow_offset_y, -500.0, 500.0);
    return clip.drop_shadow_enabled != before.drop_shadow_enabled ||
           clip.drop_shadow_opacity != before.drop_shadow_opacity || clip.drop_shadow_blur != before.drop_shadow_blur ||
           clip.drop_shadow_offset_x != before.drop_shadow_offset_x ||
           clip.drop_shadow_offset_y != before.drop_shadow_offset_y;
}

bool apply_deinterlace_effect_payload(LayerState &clip, const Json &deinterlace) {
    const auto mode = deinterlace.find("mode");
    // Without a mode there is nothing to set, so the clip keeps the one it has.
    if (mode == deinterlace.end()) return false;
    const QString before = clip.deinterlace_mode;
    // The mode is stored in normalized form, and the comparison uses that form, so another
    // spelling of the same mode isn't a change.
    clip.deinterlace_mode = normalized_deinterlace_mode(json_qstring(*mode));
    return clip.deinterlace_mode != before;
}

// Sets the volume and fades and replaces the volume keyframes completely.
bool apply_audio_effect_payload(LayerState &clip, const Json &audio, const EffectApplyContext &context) {
    const LayerState before = clip;
    // Comes before the points are mapped, because a point without a value takes the volume as just
    // set. The lower bound is 0.001, so a payload volume of 0 is stored as 0.001.
    applier_clamped(audio, "volume", clip.volume, 0.001, 4.0);
    const std::int64_t duration = std::max<std::int64_t>(1, clip.end_ms - clip.start_ms);
    const ApplierInteger fade_in = applier_integer(audio, "fade_in_ms", clip.fade_in_ms);
    const ApplierInteger fade_out = applier_integer(audio, "fade_out_ms", clip.fade_out_ms);
    std::tie(clip.fade_in_ms, clip.fade_out_ms) = _normalized_fade_pair(duration, fade_in.value, fade_out.value);
    const auto points = audio.find("volume_keyframes");
    const std::map<std::int64_t, double> mapped =
        points != audio.end() ? applier_mapped_points(clip, *points, clip.volume, 0.001, 4.0, context)
                              : std::map<std::int64_t, double>{};
    // Cleared even if the payload has no "volume_keyframes": leaving the member out removes the
    // existing ones, while leaving out a fade keeps it.
    clip.audio_keyframes.clear();
    for (const auto &[time, value] : mapped) clip.audio_keyframes.append(AudioKeyframeState{time, value});
    return clip.volume != before.volume || clip.fade_in_ms != before.fade_in_ms ||
           clip.fade_out_ms != before.fade_out_ms || clip.audio_keyframes != before.audio_keyframes;
}

// Decides from the clip alone whether a category makes sense for it, without looking at feature
// flags; those are checked inside the appliers. `has_audio_stream` comes from the caller and
// matters only for audio.
bool effect_category_fits_clip(EffectCategory category, const LayerState &clip, bool has_audio_stream) {
    const ClipKind kind = clip.kind;
    switch (category) {
    case EffectCategory::Transform:
    case EffectCategory::Visual:
    case EffectCategory::Shadow: return clip.has_visual();
    case EffectCategory::Crop:
    case EffectCategory::Color:
    case EffectCategory::Chroma:
    case EffectCategory::Blur: return applier_frame_effects(kind);
    case EffectCategory::Perspective: return applier_transformable(kind);
    case EffectCategory::Shape: return kind == ClipKind::Shape;
    case EffectCategory::Deinterlace: return kind == ClipKind::Base || kind == ClipKind::Video;
    // Both are needed: the clip must be of a sort that carries sound, and the caller must have
    // found a stream.
    case EffectCategory::Audio: return clip.has_audio_source() && has_audio_stream;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new category isn't handled.
    return false;
}

// Doesn't check that the category fits the clip, so callers should ask effect_category_fits_clip
// first; only the shape applier turns down a wrong kind by itself. True means the clip changed,
// while false covers no change, a rejected payload and a withheld feature alike, the last told
// apart through `notices`.
bool apply_effect_category(EffectCategory category, LayerState &clip, const Json &value,
                           const EffectApplyContext &context, EffectApplyNotices &notices) {
    switch (category) {
    case EffectCategory::Transform: return apply_transform_effect_payload(clip, value, context);
    case EffectCategory::Crop: return apply_crop_effect_payload(clip, value, context);
    case EffectCategory::Perspective: return apply_perspective_effect_payload(clip, value, context, notices);
    case EffectCategory::Shape: return apply_shape_effect_payload(clip, value);
    case EffectCategory::Visual: return apply_opacity_effect_payload(clip, value, context);
    case EffectCategory::Color: return apply_color_effect_payload(clip, value, context, notices);
    case EffectCategory::Chroma: return apply_chroma_effect_payload(clip, value);
    case EffectCategory::Blur: return apply_blur_effect_payload(clip, value, context, notices);
    case EffectCategory::Shadow: return apply_shadow_effect_payload(clip, value, context, notices);
    case EffectCategory::Deinterlace: return apply_deinterlace_effect_payload(clip, value);
    case EffectCategory::Audio: return apply_audio_effect_payload(clip, value, context);
    }
    return false;
}

}  // namespace velmora::inspector
