/*
 * Turns the inspector's control values into changes on clips, at two levels. The lower functions
 * hold the rules and work on a single LayerState; the upper ones find a clip by id in the
 * LayerRecords, check its kind, run a rule and answer with a LayerEditResult. The field apply
 * passes through timing, source range, picture, crop, audio, fades and text in that order, on a
 * copy that replaces the clip at the end, so a refusal halfway leaves nothing behind. Some edits
 * compare the clip before and after and report no change when they match, while the effect commits
 * write in place and report a change without comparing. An id that finds no clip yields an empty
 * result, or is skipped in the playback rate batch.
 */
#include "inspector/inspector_apply.h"

#include "canvas/canvas_edits.h"
#include "canvas/clip_placement.h"
#include "canvas/text_renderer.h"
#include "core/clip_evaluation.h"
#include "core/numeric.h"
#include "export/effect_filters.h"
#include "i18n/localization.h"
#include "inspector/inspector_rules.h"
#include "media/media_values.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace velmora::inspector {

namespace {

// Has to run before std::clamp, not after it: a NaN fails both comparisons of a clamp and would
// come out unchanged.
double finite_or(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

// The kinds that take rotation, anchor and four-point corners from the controls. Text has a
// picture too but is left out, so it keeps its stored rotation and anchor.
bool is_transformable(ClipKind kind) {
    return kind == ClipKind::Base || kind == ClipKind::Video || kind == ClipKind::Image ||
           kind == ClipKind::Color || kind == ClipKind::Shape;
}

// The kinds whose length is tied to a stretch of source time. Both the source fields and the
// playback rate batch go by this, so a kind added here becomes subject to both.
bool has_source_range(ClipKind kind) {
    return kind == ClipKind::Base || kind == ClipKind::Audio || kind == ClipKind::Video;
}

// Seconds with two decimals, as the fade boxes show them, to milliseconds.
qint64 seconds_to_ms(double seconds) { return round_half_even_int(finite_or(seconds, 0.0) * 1000.0); }

// The order is top-left, top-right, bottom-left, bottom-right, x before y.
// InspectorFields::perspective_percent is copied index by index into this order, so the two must
// change together; its default 0,0, 100,0, 0,100, 100,100 is the unwarped box.
void set_perspective(LayerState &s, const std::array<double, 8> &v) {
    s.perspective_tl_x = v[0];
    s.perspective_tl_y = v[1];
    s.perspective_tr_x = v[2];
    s.perspective_tr_y = v[3];
    s.perspective_bl_x = v[4];
    s.perspective_bl_y = v[5];
    s.perspective_br_x = v[6];
    s.perspective_br_y = v[7];
}

}  // namespace

void apply_crop_geometry_change(LayerState &state, qint64 source_width, qint64 source_height, qint64 left, qint64 top,
                                qint64 right, qint64 bottom) {
    // The edges go in ahead of the source size here, while this function takes the size first. All
    // of these are plain integers, so a swapped pair would still compile.
    const std::array<int, 4> crop = canvas::clamp_crop_to_source(left, top, right, bottom, source_width, source_height);
    state.crop_left = crop[0];
    state.crop_top = crop[1];
    state.crop_right = crop[2];
    state.crop_bottom = crop[3];
}

// The anchor is stored relative to the cropped box, but the clip box stands for the whole source.
// With a 1000 pixel wide source cropped by 200 left and 300 right, the visible part is 500 wide,
// and an anchor of 0.5 gives (200 + 250) / 1000 = 0.45.
std::pair<double, double> geometry_anchor_factors(const LayerState &state, qint64 source_width, qint64 source_height) {
    if (!is_transformable(state.kind)) return {0.0, 0.0};
    const double ax = std::clamp(finite_or(state.anchor_x, 0.5), 0.0, 1.0);
    const double ay = std::clamp(finite_or(state.anchor_y, 0.5), 0.0, 1.0);
    if (state.kind == ClipKind::Color || state.kind == ClipKind::Shape) return {ax, ay};
    const double w = double(std::max<qint64>(1, source_width));
    const double h = double(std::max<qint64>(1, source_height));
    // A stored crop can exceed the size passed in; the floor of 1 keeps the visible part from
    // becoming zero or negative, and the final clamp keeps the factor inside the box.
    const double crop_w = std::max(1.0, double(source_width - state.crop_left - state.crop_right));
    const double crop_h = std::max(1.0, double(source_height - state.crop_top - state.crop_bottom));
    const double fx = (double(state.crop_left) + crop_w * ax) / w;
    const double fy = (double(state.crop_top) + crop_h * ay) / h;
    return {std::clamp(fx, 0.0, 1.0), std::clamp(fy, 0.0, 1.0)};
}

// The anchor's canvas position is worked out from the previous box, then the new size is laid back
// from it. With x 100, width 200 and factor 0.5 the anchor is at 200; a new width of 300 gives x =
// 200 - 150 = 50, and the anchor is still at 200.
QRectF geometry_resized_about_anchor(const QRectF &previous, const QRectF &proposed, std::pair<double, double> factors,
                                     bool resize_width, bool resize_height) {
    double x = proposed.x();
    double y = proposed.y();
    const double w = std::max(20.0, proposed.width());
    const double h = std::max(20.0, proposed.height());
    // An axis that is not being resized, or whose size did not really change, keeps the proposed
    // position, so a typed x or y is not overwritten by rounding.
    if (resize_width && std::abs(w - previous.width()) > 0.000001)
        x = previous.x() + previous.width() * factors.first - w * factors.first;
    if (resize_height && std::abs(h - previous.height()) > 0.000001)
        y = previous.y() + previous.height() * factors.second - h * factors.second;
    return {x, y, w, h};
}

ApplyOutcome apply_inspector_fields(LayerState &state, const InspectorFields &fields, const ApplyContext &context) {
    ApplyOutcome outcome;
    // Everything is worked out on a copy: a refusal at any step leaves the
    // clip as it was, including times typed in the same apply.
    LayerState s = state;
    const ClipKind kind = s.kind;

    // Timing.
    const qint64 start = std::max<qint64>(0, fields.start_ms);
    // The floors come before the comparison: fields of 0 and 0 become 0 and 1 and pass as a clip
    // of one millisecond, while 5 and 5 are refused.
    const qint64 end = std::max<qint64>(1, fields.end_ms);
    if (end <= start) {
        outcome.refused = true;
        outcome.warning_title = QStringLiteral("レイヤー時刻");
        outcome.warning_text = QStringLiteral("タイムライン終了は開始より後に指定してください。");
        return outcome;
    }
    // The end is provisional for clips with a source range: the next block can pull it in when the
    // source is too short for it.
    s.start_ms = start;
    s.end_ms = end;

    // Source range.
    if (has_source_range(kind)) {
        const qint64 bound = std::max<qint64>(1, context.source_bound_ms);
        const qint64 stored_in = state.source_in_ms;
        const qint64 stored_out = state.source_out_ms;
        const bool stored_valid = 0 <= stored_in && stored_in < stored_out && stored_out <= bound;
        // Either the parsed times equal the stored ones, or the typed texts are what the stored
        // times format to. The second test covers a parsed value that differs from the stored one
        // although the user changed nothing.
        const bool untouched = (fields.source_in_ms == stored_in && fields.source_out_ms == stored_out) ||
                               (fields.source_in_text.trimmed() == media::format_ms(double(stored_in)) &&
                                fields.source_out_text.trimmed() == media::format_ms(double(stored_out)));
        // A stored range the file no longer holds (a relinked, shorter
        // source) stays as it is while the user leaves its fields alone.
        if (!(untouched && !stored_valid)) {
            const qint64 in = fields.source_in_ms;
            const qint64 out = fields.source_out_ms;
            // An empty range is refused, but an out point exactly at the bound is accepted.
            if (!(0 <= in && in < out && out <= bound)) {
                outcome.refused = true;
                outcome.warning_title = QStringLiteral("素材範囲");
                outcome.warning_text = QStringLiteral("素材の範囲内で開始・終了位置を指定してください。\n素材長: {0} ms");
                outcome.warning_values = {QString::number(bound)};
                return outcome;
            }
            // The timeline length may not exceed what the source range can play at the clip's
            // rate. A range of 0 to 10000 at rate 2 gives 5000 ms, so a length of 8000 is cut to
            // 5000, while one of 3000 stays. The floor on the rate also rules out a division by
            // zero.
            const double rate = std::max(0.25, finite_or(s.playback_rate, 1.0));
            const qint64 available = std::max<qint64>(1, round_half_even_int(double(out - in) / rate));
            if (s.end_ms - s.start_ms > available) s.end_ms = s.start_ms + available;
            s.source_in_ms = in;
            s.source_out_ms = out;
        }
    }

    // Picture.
    if (s.has_visual()) {
        const double position = double(context.playhead_ms);
        // The comparison base is the clip as it was before this apply, read from `state` and not
        // from the copy, whose times may already have changed.
        const ClipGeometry current = _interpolated_geometry(state, position);
        const QRectF current_rect(current.x, current.y, current.width, current.height);
        QRectF edited(fields.x, fields.y, fields.width, fields.height);
        if (fields.trigger != ApplyTrigger::Other) {
            // The anchor factors also come from `state`, so when anchor and size change in one
            // apply, the resize still turns about the old anchor. For a clip with keyframes the
            // box held in place is the one interpolated at the playhead.
            edited = geometry_resized_about_anchor(
                current_rect, edited, geometry_anchor_factors(state, context.source_width, context.source_height),
                fields.trigger == ApplyTrigger::Width, fields.trigger == ApplyTrigger::Height);
            outcome.compensated_position = edited.topLeft();
        }
        const double opacity = fields.opacity_percent / 100.0;
        double rotation = is_transformable(kind) ? fields.rotation_degrees : s.rotation;
        if (!s.keyframes.isEmpty()) {
            // Only a change beyond half a step of the boxes writes the
            // keyframe, so rereading what the boxes show records nothing.
            const double current_opacity = _interpolated_opacity(state, position);
            const double current_rotation = _interpolated_rotation(state, position);
            // A text clip cannot be rotated here: it keeps the rotation its
            // keyframes give, or every apply would rewrite them.
            if (!is_transformable(kind)) rotation = current_rotation;
            // The boxes hold whole pixels, whole percents and tenths of a degree. An interpolated
            // x of 100.4 shown as 100 differs by 0.4 and counts as unmoved; typing 101 differs by
            // 0.6 and counts as a move.
            const bool moved = std::abs(edited.x() - current.x) > 0.51 || std::abs(edited.y() - current.y) > 0.51 ||
                               std::abs(edited.width() - current.width) > 0.51 ||
                               std::abs(edited.height() - current.height) > 0.51 ||
                               std::abs(opacity - current_opacity) > 0.005 ||
                               std::abs(rotation - current_rotation) > 0.05;
            // Box, opacity and rotation go in together, so a change to one of them records all of
            // them at the playhead. The clip's own x, y, size, opacity and rotation are not
            // assigned in this branch.
            if (moved) _upsert_geometry_keyframe(s, context.playhead_ms, edited, opacity, rotation);
        } else {
            s.x = edited.x();
            s.y = edited.y();
            s.width = edited.width();
            s.height = edited.height();
            s.opacity = opacity;
            s.rotation = rotation;
        }
        s.aspect_locked = fields.aspect_locked;
        if (is_transformable(kind)) {
            s.anchor_x = std::clamp(fields.anchor_x_percent / 100.0, 0.0, 1.0);
            s.anchor_y = std::clamp(fields.anchor_y_percent / 100.0, 0.0, 1.0);
        }
        // Both fades are stored as typed here and fitted further down, once the clip's length is
        // settled.
        s.visual_fade_in_ms = seconds_to_ms(fields.visual_fade_in_seconds);
        s.visual_fade_out_ms = seconds_to_ms(fields.visual_fade_out_seconds);
        if (is_transformable(kind) && context.perspective_available) {
            std::array<double, 8> corners{};
            // The corners are checked and stored even while the four-point box is unchecked, so
            // switching it off keeps the shape, and a crossing shape is refused in either state.
            for (int i = 0; i < 8; ++i) corners[i] = fields.perspective_percent[i] / 100.0;
            if (!perspective_values_valid(corners)) {
                outcome.refused = true;
                outcome.reload_controls = true;
                outcome.warning_title = QStringLiteral("4点変形");
                outcome.warning_text = QStringLiteral("四隅が交差する、または面積が小さすぎる形は設定できません。");
                // A width or height edit may already have set this. The clip keeps its old box
                // after the refusal, so the controls must not be given a position that was not
                // stored.
                outcome.compensated_position.reset();
                return outcome;
            }
            set_perspective(s, corners);
            s.perspective_enabled = fields.perspective_checked;
        }
    }

    // Crop.
    if (has_frame_effects(kind)) {
        // The left and top edges are limited first and the opposite ones get what remains. With a
        // width of 1920, left 1900 and right 100, left stays 1900 and right becomes 1920 - 1900 -
        // 2 = 18.
        const qint64 w = context.source_width;
        const qint64 h = context.source_height;
        const qint64 left = std::min<qint64>(fields.crop_left, std::max<qint64>(0, w - 2));
        const qint64 right = std::min<qint64>(fields.crop_right, std::max<qint64>(0, w - left - 2));
        const qint64 top = std::min<qint64>(fields.crop_top, std::max<qint64>(0, h - 2));
        const qint64 bottom = std::min<qint64>(fields.crop_bottom, std::max<qint64>(0, h - top - 2));
        apply_crop_geometry_change(s, w, h, left, top, right, bottom);
    }

    // Audio.
    if (context.has_audio_streams) {
        s.audio_enabled = fields.audio_enabled;
        bool ok = false;
        // Data that is no number, and the -1 of the "no audio" entry, are both stored as stream 0,
        // so a negative ordinal does not reach the clip. Whether sound is on is held by
        // audio_enabled.
        const qlonglong stream = fields.audio_stream_data.toLongLong(&ok);
        s.selected_audio_stream = ok && stream >= 0 ? stream : 0;
        s.fade_in_ms = seconds_to_ms(fields.audio_fade_in_seconds);
        s.fade_out_ms = seconds_to_ms(fields.audio_fade_out_seconds);
    }
    // Must follow the source range step, which can shorten the clip, and both pairs of fade
    // assignments; fitted earlier, the fades could be too long for the final length.
    outcome.fades_fitted = _normalize_state_fades(s);

    // Text.
    if (kind == ClipKind::Text) {
        TextStyle &t = s.text_style;
        // Only a text with no characters takes the default; one made of blanks is kept. The clip's
        // name is then derived from the text chosen here.
        t.text = fields.text.isEmpty() ? context.default_text : fields.text;
        s.name = canvas::text_clip_name(t.text, context.default_text);
        // The box grows with the letters: going from size 48 to 96 turns a 300 x 80 box into 600 x
        // 160. This has to happen before the new size is stored, since the factor needs the old
        // one; an old size of zero or less skips the scaling.
        if (fields.font_size != t.font_size && t.font_size > 0) {
            const double factor = double(fields.font_size) / double(t.font_size);
            s.width = std::max(20.0, s.width * factor);
            s.height = std::max(20.0, s.height * factor);
        }
        t.font_size = fields.font_size;
        const QString family = fields.font_family.trimmed();
        t.font_family = family.isEmpty() ? canvas::default_text_family() : family;
        t.text_background_opacity = fields.text_background_opacity_percent / 100.0;
        // Runs after the font and the width are final, because the least height depends on both.
        // It can raise the height but not lower it.
        if (context.minimum_text_height)
            s.height = std::max(s.height, double(context.minimum_text_height(t.text, int(t.font_size), t.font_family, s.width)));
        // The combo data are the alignments' words; another word is "left" / "top".
        t.text_alignment = text_alignment_from_word(fields.text_alignment);
        t.text_vertical_alignment = text_vertical_alignment_from_word(fields.text_vertical_alignment);
    }

    // The one place where the caller's clip is written; each refusal has returned before it.
    state = s;
    return outcome;
}

QString normalized_deinterlace_mode(const QString &value) {
    // Case is ignored but blanks are not trimmed: "TFF" gives "tff", while " tff" gives "off".
    const QString mode = value.isEmpty() ? QStringLiteral("off") : value.toLower();
    if (mode == QLatin1String("auto") || mode == QLatin1String("tff") || mode == QLatin1String("bff")) return mode;
    return QStringLiteral("off");
}

std::optional<QString> ffmpeg_deinterlace_filter(const LayerState &state) {
    return media::deinterlace_filter(normalized_deinterlace_mode(state.deinterlace_mode));
}

// The start stays fixed and the end moves. A source span of 10000 ms at rate 2 gives a length of
// 5000 ms. Because the length comes from the span and not from the old length, rounding does not
// build up: 10000 at rate 3 is 3333, and back at rate 1 it is 10000 again.
bool apply_playback_rate(LayerState &state, double rate) {
    rate = std::clamp(finite_or(rate, 1.0), 0.25, 4.0);
    // A stored rate that is zero or not finite counts as 1, so asking for 1 on such a clip is no
    // change. The test comes before the first write, which is what lets a false result mean an
    // untouched clip.
    double old_rate = finite_or(state.playback_rate, 1.0);
    if (old_rate == 0.0) old_rate = 1.0;
    old_rate = std::clamp(old_rate, 0.25, 4.0);
    if (std::abs(old_rate - rate) <= 0.0001) return false;
    const qint64 start = state.start_ms;
    const qint64 old_duration = std::max<qint64>(1, state.end_ms - start);
    const qint64 span = std::max<qint64>(1, state.source_play_duration_ms());
    const qint64 new_duration = std::max<qint64>(1, round_half_even_int(double(span) / rate));
    state.playback_rate = rate;
    state.end_ms = start + new_duration;
    // Keyframe times lie on the timeline, so the start is taken off before scaling. When 10000 ms
    // become 5000, a keyframe 2500 ms after the start moves to 1250 ms after it. Keyframes outside
    // the old span land on its nearer end.
    const auto rescale = [&](qint64 time_ms) {
        const double r = std::clamp(double(time_ms - start) / double(old_duration), 0.0, 1.0);
        return start + round_half_even_int(r * double(new_duration));
    };
    for (KeyframeState &k : state.keyframes) k.time_ms = rescale(k.time_ms);
    for (AudioKeyframeState &k : state.audio_keyframes) k.time_ms = rescale(k.time_ms);
    _normalize_state_fades(state);
    return true;
}

void apply_shape_controls(LayerState &state, const ShapeControls &controls, const QStringList &automatic_names,
                          const QString &new_type_name) {
    // Normalized first, because the test for a line or arrow and the stored type must both see the
    // same key.
    const QString key = normalized_shape_type(controls.type);
    const bool line_like = is_line_like_shape(key);
    state.shape_type = key;
    state.shape_fill_enabled = controls.fill_checked && !line_like;
    state.shape_stroke_enabled = controls.stroke_checked || line_like;
    state.shape_stroke_width = std::clamp(finite_or(controls.stroke_width, 0.5), 0.5, 200.0);
    state.shape_corner_radius = std::clamp(finite_or(controls.corner_radius, 0.0), 0.0, 50.0);
    // The match is exact, so a name the user has extended, even by one character, is kept.
    if (automatic_names.contains(state.name)) state.name = new_type_name;
}

// An automatic name matches in the source language or the interface language, but the result is
// written with the translated word. With the word "Matte" and a change from #ff0000 to #00ff00,
// both "カラーマット #FF0000" and "Matte #FF0000" become "Matte #00FF00".
QString recoloured_matte_name(const QString &current_name, const QString &previous_colour, const QString &new_colour,
                              const QString &translated_word) {
    const QString previous = previous_colour.toUpper();
    const QStringList automatic = {QStringLiteral("カラーマット ") + previous, translated_word + u' ' + previous};
    if (!automatic.contains(current_name)) return current_name;
    return translated_word + u' ' + new_colour.toUpper();
}

// ---------------------------------------------------------------------------
// Edits over clip records.

namespace {

// Runs `change` on a copy of the clip and stores the copy only when a value
// moved, so that an edit that changes nothing leaves the records untouched.
template <class Change>
LayerEditResult edit_if_moved(LayerRecords &layers, const QString &layer_id, const QString &label, Change &&change) {
    LayerState *clip = layers.find(layer_id);
    if (!clip) return {};
    LayerState edited = *clip;
    change(edited);
    // The records are written after this comparison, so equal values cause neither a store nor a
    // history step.
    if (edited == *clip) return {};
    *clip = std::move(edited);
    return canvas::changed_layer(layer_id, label);
}

}  // namespace

// The outcome is filled in even when the edit reports no change, so the caller can still act on
// fitted fades or a compensated position. A refusal returns before the records are touched.
FieldsApplyResult apply_inspector_fields(LayerRecords &layers, const QString &layer_id, const InspectorFields &fields,
                                         const ApplyContext &context) {
    FieldsApplyResult result;
    LayerState *clip = layers.find(layer_id);
    if (!clip) return result;
    LayerState edited = *clip;
    result.outcome = apply_inspector_fields(edited, fields, context);
    if (result.outcome.refused) {
        result.edit = canvas::refused_edit(result.outcome.warning_text);
        return result;
    }
    // Compared in the document's form: the fields a save writes.
    if (edited.to_dict() == clip->to_dict()) return result;
    *clip = std::move(edited);
    result.edit = canvas::changed_layer(layer_id, FIELDS_LABEL);
    return result;
}

LayerEditResult set_layer_crop(LayerRecords &layers, const CropRequest &request) {
    LayerState *clip = layers.find(request.layer_id);
    if (!clip) return {};
    apply_crop_geometry_change(*clip, request.source_width, request.source_height, request.left, request.top,
                               request.right, request.bottom);
    return canvas::changed_layer(request.layer_id, request.label);
}

// The returned reference points into the clip, so assigning through it edits the clip, and it
// lives no longer than the clip does. There is no default case, which lets a compiler warn when a
// new ColourField is not handled.
QString &colour_field(LayerState &clip, ColourField field) {
    switch (field) {
    case ColourField::Font: return clip.text_style.font_color;
    case ColourField::TextBackground: return clip.text_style.text_background_color;
    case ColourField::ShapeFill: return clip.shape_fill_color;
    case ColourField::ShapeStroke: break;
    }
    return clip.shape_stroke_color;
}

const QString &colour_field(const LayerState &clip, ColourField field) {
    // The cast is sound because the other overload merely picks a member and writes nothing; it
    // has to stay that way.
    return colour_field(const_cast<LayerState &>(clip), field);
}

LayerEditResult set_layer_colour(LayerRecords &layers, const ColourRequest &request) {
    LayerState *clip = layers.find(request.layer_id);
    // colour_field returns a member for a clip of any kind, so this check is what keeps, say, a
    // font colour from being written into a shape.
    if (!clip || clip->kind != request.kind) return {};
    colour_field(*clip, request.field) = request.colour;
    return canvas::changed_layer(request.layer_id, request.label);
}

LayerEditResult set_layer_deinterlace_mode(LayerRecords &layers, const QString &layer_id, const QString &requested) {
    LayerState *clip = layers.find(layer_id);
    if (!clip || (clip->kind != ClipKind::Base && clip->kind != ClipKind::Video)) return {};
    const QString mode = normalized_deinterlace_mode(requested);
    // Both sides are normalized, so a clip storing an empty or unknown mode already counts as
    // "off", and asking for "off" records no step.
    if (mode == normalized_deinterlace_mode(clip->deinterlace_mode)) return {};
    clip->deinterlace_mode = mode;
    return canvas::changed_layer(layer_id, DEINTERLACE_LABEL);
}

LayerEditResult apply_playback_rate(LayerRecords &layers, const QStringList &layer_ids, double rate) {
    LayerEditResult result;
    for (const QString &id : layer_ids) {
        LayerState *clip = layers.find(id);
        // Missing clips and kinds without a source range are passed over and the rest still
        // change. An id listed twice is counted once, since its second turn finds the rate already
        // set.
        if (!clip || !has_source_range(clip->kind)) continue;
        if (apply_playback_rate(*clip, rate)) result.changed_ids << id;
    }
    if (result.changed_ids.isEmpty()) return result;
    result.outcome = canvas::EditOutcome::Changed;
    result.label = tr_format(PLAYBACK_RATE_LABEL_TEMPLATE, result.changed_ids.size(), QString::number(rate, 'f', 2));
    return result;
}

LayerEditResult apply_shape_controls(LayerRecords &layers, const QString &layer_id, const ShapeControls &controls,
                                     const QStringList &automatic_names, const QString &new_type_name) {
    const LayerState *clip = layers.find(layer_id);
    if (!clip || clip->kind != ClipKind::Shape) return {};
    // The style goes through a copy and a comparison because normalizing and clamping can turn
    // different control values into what the clip already stores.
    return edit_if_moved(layers, layer_id, SHAPE_LABEL, [&](LayerState &edited) {
        apply_shape_controls(edited, controls, automatic_names, new_type_name);
    });
}

LayerEditResult recolour_matte(LayerRecords &layers, const QString &layer_id, const QString &colour,
                               const QString &translated_word) {
    LayerState *clip = layers.find(layer_id);
    if (!clip || clip->kind != ClipKind::Color) return {};
    // Passing the stored text through QColor brings forms such as "#F00" or "red" to "#ff0000".
    // The new colour is compared as plain text, so it has to arrive as lower-case "#rrggbb" for an
    // equal colour to be recognised.
    const QString current = QColor(clip->matte_color).name().toLower();
    if (colour == current) return {};
    clip->name = recoloured_matte_name(clip->name, current, colour, translated_word);
    clip->matte_color = colour;
    return canvas::changed_layer(layer_id, MATTE_COLOUR_LABEL);
}

namespace {

template <class Change>
LayerEditResult commit_effect(LayerRecords &layers, const QString &layer_id, bool (*accepts)(ClipKind),
                              const QString &label, Change &&change) {
    LayerState *clip = layers.find(layer_id);
    if (!clip || !accepts(clip->kind)) return {};
    // Changes the stored clip directly and reports a change without comparing, so a reset that
    // should stay silent must test for that before calling.
    change(*clip);
    return canvas::changed_layer(layer_id, label);
}

}  // namespace

LayerEditResult commit_color_adjustments(LayerRecords &layers, const QString &layer_id, const ColorSliders &sliders,
                                         const EngineFeatures &features) {
    return commit_effect(layers, layer_id, has_frame_effects, COLOR_ADJUST_LABEL,
                         [&](LayerState &clip) { apply_color_preview(clip, sliders, features); });
}

LayerEditResult reset_color_adjustments(LayerRecords &layers, const QString &layer_id, const EngineFeatures &features) {
    const LayerState *clip = layers.find(layer_id);
    // Tested up front, since commit_effect would report a change even for a clip that already has
    // the default values.
    if (!clip || color_reset_is_noop(*clip, features)) return {};
    return commit_effect(layers, layer_id, has_frame_effects, COLOR_RESET_LABEL,
                         [&](LayerState &edited) { apply_color_reset(edited, features); });
}

LayerEditResult commit_chroma_key(LayerRecords &layers, const QString &layer_id, const ChromaControls &controls) {
    return commit_effect(layers, layer_id, has_frame_effects, CHROMA_LABEL,
                         [&](LayerState &clip) { apply_chroma_preview(clip, controls); });
}

LayerEditResult reset_chroma_key(LayerRecords &layers, const QString &layer_id) {
    const LayerState *clip = layers.find(layer_id);
    if (!clip || chroma_is_default(*clip)) return {};
    return commit_effect(layers, layer_id, has_frame_effects, CHROMA_RESET_LABEL,
                         [](LayerState &edited) { apply_chroma_reset(edited); });
}

LayerEditResult commit_background_blur(LayerRecords &layers, const QString &layer_id, bool enabled, int strength) {
    return commit_effect(layers, layer_id, has_frame_effects, BACKGROUND_BLUR_LABEL,
                         [&](LayerState &clip) { apply_background_blur_preview(clip, enabled, strength); });
}

LayerEditResult commit_drop_shadow(LayerRecords &layers, const QString &layer_id, const ShadowControls &controls) {
    // The shadow goes by has_picture, where the colour, chroma and blur edits go by
    // has_frame_effects.
    return commit_effect(layers, layer_id, has_picture, DROP_SHADOW_LABEL,
                         [&](LayerState &clip) { apply_drop_shadow_preview(clip, controls); });
}

LayerEditResult reset_drop_shadow(LayerRecords &layers, const QString &layer_id) {
    return commit_effect(layers, layer_id, has_picture, DROP_SHADOW_RESET_LABEL,
                         [](LayerState &clip) { apply_drop_shadow_reset(clip); });
}

// Compares the listed fields through tuples of references, so no keyframe list is copied. A new
// field that the players read must be added here, or editing it alone will not ask for the pass.
// Position and size are absent, yet moving a clip with keyframes still counts, because the move
// changes its keyframe list.
bool player_pass_needed(const LayerState &before, const LayerState &after) {
    const auto read = [](const LayerState &c) {
        return std::tie(c.path, c.track_id, c.start_ms, c.end_ms, c.z_index, c.source_duration_ms, c.source_in_ms,
                        c.source_out_ms, c.playback_rate, c.opacity, c.visible, c.enabled, c.deinterlace_mode,
                        c.audio_enabled, c.selected_audio_stream, c.volume, c.fade_in_ms, c.fade_out_ms,
                        c.visual_fade_in_ms, c.visual_fade_out_ms, c.keyframes, c.audio_keyframes);
    };
    return read(before) != read(after);
}

}  // namespace velmora::inspector
