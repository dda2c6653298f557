/*
 * Turns finished canvas and inspector edits into writes on the project's clip records. Small
 * helpers first bring raw input into range: corners, crops, boxes and the payload of a group
 * transform. The edit functions then look the clip up, check its kind where that matters, test the
 * request, and only then write through the pointer into the records. Position, size and rotation
 * go to a keyframe at the playhead when the clip has keyframes, otherwise to the clip's own
 * fields; mirrors, anchor and warp go to the clip's fields in both cases. The returned result
 * carries the label and ids the caller needs for its undo step.
 */
#include "canvas/canvas_edits.h"

#include "canvas/perspective.h"
#include "core/clip_evaluation.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace velmora::canvas {

bool is_transformable_kind(ClipKind kind) {
    return kind == ClipKind::Base || kind == ClipKind::Color || kind == ClipKind::Image || kind == ClipKind::Shape ||
           kind == ClipKind::Video;
}

// Each kind accepted here is also accepted by is_transformable_kind. A kind named in neither list
// gives false, so a new ClipKind stays shut out until it is added by hand.
bool is_croppable_kind(ClipKind kind) {
    return kind == ClipKind::Base || kind == ClipKind::Image || kind == ClipKind::Video;
}

QList<double> clamp_perspective_values(const QList<double> &values) {
    QList<double> out;
    out.reserve(values.size());
    // The NaN branch is needed because std::clamp gives no guarantee for NaN. Infinities do not
    // survive: they become 0 or 1, just as 1.2 becomes 1 and -0.3 becomes 0.
    for (double value : values) out << (std::isnan(value) ? value : std::clamp(value, 0.0, 1.0));
    return out;
}

std::optional<PerspectivePreset> perspective_preset(const QString &key) {
    // Corners in list order: top-left, top-right, bottom-left, bottom-right.
    if (key == QLatin1String("reset")) return PerspectivePreset{{0, 0, 1, 0, 0, 1, 1, 1}, false};
    // Both top corners move in by 0.15, so the top edge spans 0.7 of the box width while the
    // bottom edge keeps its full width.
    if (key == QLatin1String("top")) return PerspectivePreset{{0.15, 0, 0.85, 0, 0, 1, 1, 1}, true};
    if (key == QLatin1String("bottom")) return PerspectivePreset{{0, 0, 1, 0, 0.15, 1, 0.85, 1}, true};
    // Here the y values move instead: the left edge runs from 0.15 to 0.85 of the height and the
    // right edge stays whole.
    if (key == QLatin1String("left")) return PerspectivePreset{{0, 0.15, 1, 0, 0, 0.85, 1, 1}, true};
    if (key == QLatin1String("right")) return PerspectivePreset{{0, 0, 1, 0.15, 0, 1, 1, 0.85}, true};
    return std::nullopt;
}

std::array<int, 4> clamp_crop_to_source(qint64 left, qint64 top, qint64 right, qint64 bottom, qint64 width,
                                        qint64 height) {
    // clamp(v, lo, hi) = max(lo, min(v, hi)): with a source narrower than 2
    // pixels the upper bound falls below 0 and the crop becomes 0.
    const auto clamp = [](qint64 v, qint64 lo, qint64 hi) { return std::max(lo, std::min(v, hi)); };
    const qint64 l = clamp(left, 0, width - 2);
    // Uses the already clamped left, so the order of these lines decides which side yields. With
    // width 100, left 60 and right 70, left stays 60 and right is cut to 38, leaving 2 pixels.
    const qint64 r = clamp(right, 0, width - l - 2);
    const qint64 t = clamp(top, 0, height - 2);
    const qint64 b = clamp(bottom, 0, height - t - 2);
    // Each value lies between 0 and its source side, so the narrowing to int loses nothing while
    // the sides themselves fit an int.
    return {int(l), int(t), int(r), int(b)};
}

std::optional<QRectF> committed_layer_box(const QRectF &rect) {
    // Must come before the minimum below: std::max(20, NaN) yields 20, so a NaN width would
    // otherwise pass as a valid side.
    if (!std::isfinite(rect.x()) || !std::isfinite(rect.y()) || !std::isfinite(rect.width()) ||
        !std::isfinite(rect.height()))
        return std::nullopt;
    // The position is kept, so a box that is too small grows to the right and downwards: (10, 10,
    // 5, 50) becomes (10, 10, 20, 50).
    return QRectF(rect.x(), rect.y(), std::max(MINIMUM_LAYER_SIDE, rect.width()),
                  std::max(MINIMUM_LAYER_SIDE, rect.height()));
}

QList<std::pair<QString, QRectF>> group_transform_entries(const QVariant &payload) {
    QList<std::pair<QString, QRectF>> out;
    if (payload.typeId() != QMetaType::QVariantMap) return out;
    const QVariantMap map = payload.toMap();
    // A QVariantMap is sorted by key, so the entries come out in ascending id order with each id
    // at most once.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const int type = it.value().typeId();
        // The type is tested first because toRectF gives an empty rectangle for a value it cannot
        // convert, and committed_layer_box would turn that into a 20 x 20 box at the origin.
        if (it.key().isEmpty() || (type != QMetaType::QRectF && type != QMetaType::QRect)) continue;
        if (const auto box = committed_layer_box(it.value().toRectF())) out.append({it.key(), *box});
    }
    return out;
}

// ---------------------------------------------------------------------------
// Edits over clip records.

LayerEditResult changed_layer(const QString &layer_id, const QString &label, bool keyframed) {
    LayerEditResult result;
    result.outcome = EditOutcome::Changed;
    result.label = label;
    result.changed_ids = {layer_id};
    result.keyframed = keyframed;
    return result;
}

LayerEditResult refused_edit(const QString &message) {
    LayerEditResult result;
    result.outcome = EditOutcome::Refused;
    result.message = message;
    return result;
}

namespace {

// The clip when it exists and can be rotated, mirrored, re-anchored and
// warped; null otherwise.
LayerState *transformable(LayerRecords &layers, const QString &layer_id) {
    // The pointer leads into the records themselves, so a write through it takes effect at once.
    // Callers therefore finish their checks before the first assignment.
    LayerState *clip = layers.find(layer_id);
    return clip && is_transformable_kind(clip->kind) ? clip : nullptr;
}

// One keyframe at whatever time is enough; it need not lie at the playhead.
bool has_transform_keyframes(const LayerState &clip) { return !clip.keyframes.isEmpty(); }

// Stores a committed box the way a single move does.
void store_box(LayerState &clip, const QRectF &box, std::int64_t playhead_ms) {
    if (has_transform_keyframes(clip)) {
        _upsert_geometry_keyframe(clip, playhead_ms, box);
    } else {
        clip.x = box.x();
        clip.y = box.y();
        clip.width = box.width();
        clip.height = box.height();
    }
}

// Reads indexes 0 to 7 without a length check, so the list must hold at least eight values, in the
// order perspective_values returns them.
void store_perspective(LayerState &clip, const QList<double> &clamped) {
    clip.perspective_tl_x = clamped[0];
    clip.perspective_tl_y = clamped[1];
    clip.perspective_tr_x = clamped[2];
    clip.perspective_tr_y = clamped[3];
    clip.perspective_bl_x = clamped[4];
    clip.perspective_bl_y = clamped[5];
    clip.perspective_br_x = clamped[6];
    clip.perspective_br_y = clamped[7];
}

}  // namespace

QRectF shown_layer_box(const LayerState &clip, const std::optional<QRectF> &item_box, std::int64_t playhead_ms) {
    if (item_box) return *item_box;
    const ClipGeometry g = _interpolated_geometry(clip, double(playhead_ms));
    return {g.x, g.y, g.width, g.height};
}

LayerEditResult set_layer_box(LayerRecords &layers, const LayerBoxRequest &request) {
    // The kind is not checked, unlike in the edits that go through transformable: text clips can
    // be moved and resized too.
    LayerState *clip = layers.find(request.layer_id);
    if (!clip) return {};
    const std::optional<QRectF> box = committed_layer_box(request.box);
    if (!box) return refused_edit();
    const bool keyframed = has_transform_keyframes(*clip);
    store_box(*clip, *box, request.playhead_ms);
    return changed_layer(request.layer_id, keyframed ? KEYFRAME_MOVE_RESIZE_LABEL : MOVE_RESIZE_LABEL, keyframed);
}

GroupTransformResult apply_group_transform(LayerRecords &layers, const GroupTransformRequest &request) {
    GroupTransformResult result;
    QStringList existing;
    for (const auto &[id, box] : request.entries) {
        LayerState *clip = layers.find(id);
        if (!clip) continue;
        // Noted before the lock test, so a locked clip is still named in changed_ids although it
        // is not written.
        existing << id;
        if (request.locked_ids.contains(id)) continue;
        // A full copy is compared afterwards, because a box that equals the stored one must not
        // count as a change.
        const LayerState before = *clip;
        const bool keyframed = has_transform_keyframes(*clip);
        // The box is stored as given, with no finite or minimum test here; group_transform_entries
        // has to have done that.
        store_box(*clip, box, request.playhead_ms);
        if (*clip == before) continue;
        ++result.changed_count;
        if (keyframed) ++result.keyframed_count;
    }
    // With nothing changed the edit keeps its default Unchanged outcome and an empty id list, even
    // if clips were found.
    if (result.changed_count == 0) return result;
    result.edit.outcome = EditOutcome::Changed;
    result.edit.changed_ids = existing;
    result.edit.keyframed = result.keyframed_count > 0;
    // Counts real changes only: three clips of which one is locked and one did not move give a
    // label starting with 1.
    result.edit.label = QString::number(result.changed_count) + GROUP_TRANSFORM_LABEL_SUFFIX;
    return result;
}

RotationResult set_layer_rotation(LayerRecords &layers, const RotationRequest &request) {
    RotationResult result;
    LayerState *clip = transformable(layers, request.layer_id);
    if (!clip) return result;
    if (!std::isfinite(request.degrees)) {
        result.edit = refused_edit();
        return result;
    }
    const double position = double(request.playhead_ms);
    // A relative turn starts from the rotation at the playhead, not from the clip's own field: a
    // clip at 30 there turns by 90 to 120. The sum is not wrapped, so 300 plus 90 is stored as
    // 390.
    const double rotation = request.relative ? _interpolated_rotation(*clip, position) + request.degrees : request.degrees;
    // Tested again because the sum can be non-finite although the requested degrees were finite.
    if (!std::isfinite(rotation)) {
        result.edit = refused_edit();
        return result;
    }
    const bool keyframed = has_transform_keyframes(*clip);
    if (keyframed) {
        const QRectF rect = shown_layer_box(*clip, request.item_box, request.playhead_ms);
        // The box and the opacity at the playhead are passed along so that the keyframe keeps what
        // is in force there and only the rotation differs.
        _upsert_geometry_keyframe(*clip, request.playhead_ms, rect, _interpolated_opacity(*clip, position), rotation);
    } else {
        clip->rotation = rotation;
    }
    result.rotation = rotation;
    const QString label = request.relative ? ROTATE_QUARTER_LABEL : keyframed ? KEYFRAME_ROTATE_LABEL : ROTATE_LABEL;
    result.edit = changed_layer(request.layer_id, label, keyframed);
    return result;
}

FlipAxis flip_axis_of(const QString &word) {
    return word == QLatin1String("horizontal") ? FlipAxis::Horizontal : FlipAxis::Vertical;
}

LayerEditResult set_layer_flip(LayerRecords &layers, const QString &layer_id, FlipAxis axis, bool wanted) {
    LayerState *clip = transformable(layers, layer_id);
    if (!clip) return {};
    // The reference lets the comparison and the write below use the same field. Mirrors are not
    // keyframed, so the clip's own flag is written even when it has keyframes.
    bool &field = axis == FlipAxis::Horizontal ? clip->flip_horizontal : clip->flip_vertical;
    if (field == wanted) return {};
    field = wanted;
    return changed_layer(layer_id, FLIP_LABEL);
}

LayerEditResult reset_layer_rotation_flip(LayerRecords &layers, const QString &layer_id, std::int64_t playhead_ms,
                                          const std::optional<QRectF> &item_box) {
    LayerState *clip = transformable(layers, layer_id);
    if (!clip) return {};
    const double position = double(playhead_ms);
    const bool rotated = std::fabs(_interpolated_rotation(*clip, position)) > ROTATION_EPSILON;
    if (!rotated && !clip->flip_horizontal && !clip->flip_vertical) return {};
    const bool keyframed = has_transform_keyframes(*clip);
    // A keyframed clip that is only mirrored gets no keyframe here; just its flags are cleared.
    // Without keyframes the rotation field is set to 0 even when it was within the epsilon.
    if (keyframed && rotated) {
        const QRectF rect = shown_layer_box(*clip, item_box, playhead_ms);
        _upsert_geometry_keyframe(*clip, playhead_ms, rect, _interpolated_opacity(*clip, position), 0.0);
    } else if (!keyframed) {
        clip->rotation = 0.0;
    }
    clip->flip_horizontal = false;
    clip->flip_vertical = false;
    return changed_layer(layer_id, RESET_ROTATION_FLIP_LABEL, keyframed);
}

LayerEditResult set_layer_anchor(LayerRecords &layers, const QString &layer_id, double anchor_x, double anchor_y,
                                 const QString &label) {
    LayerState *clip = transformable(layers, layer_id);
    if (!clip) return {};
    // Has to precede the clamp, which would turn an infinite value into a valid 0 or 1.
    if (!std::isfinite(anchor_x) || !std::isfinite(anchor_y)) return refused_edit();
    const double ax = std::clamp(anchor_x, 0.0, 1.0);
    const double ay = std::clamp(anchor_y, 0.0, 1.0);
    // Compares the clamped values, so a drag to 1.3 with 1.0 stored is no edit. A move on one axis
    // alone is enough to write both.
    if (std::fabs(ax - clip->anchor_x) <= ANCHOR_EPSILON && std::fabs(ay - clip->anchor_y) <= ANCHOR_EPSILON) return {};
    clip->anchor_x = ax;
    clip->anchor_y = ay;
    return changed_layer(layer_id, label);
}

QList<double> perspective_values(const LayerState &clip) {
    return {clip.perspective_tl_x, clip.perspective_tl_y, clip.perspective_tr_x, clip.perspective_tr_y,
            clip.perspective_bl_x, clip.perspective_bl_y, clip.perspective_br_x, clip.perspective_br_y};
}

bool _set_perspective_values(LayerState &clip, const QList<double> &values) {
    const QList<double> clamped = clamp_perspective_values(values);
    // Judges the clamped corners, since those are what gets stored; clamping can itself flatten a
    // shape that was valid outside the box.
    if (!_perspective_values_valid(clamped)) return false;
    store_perspective(clip, clamped);
    return true;
}

LayerEditResult set_layer_perspective(LayerRecords &layers, const PerspectiveRequest &request) {
    LayerState *clip = transformable(layers, request.layer_id);
    if (!clip) return {};
    // The corners are stored before the switch is set, so a refused shape also leaves the warp on
    // or off as it was.
    if (!_set_perspective_values(*clip, request.values)) return refused_edit(request.refusal);
    clip->perspective_enabled = true;
    return changed_layer(request.layer_id, request.label);
}

LayerEditResult set_layer_perspective_enabled(LayerRecords &layers, const QString &layer_id, bool wanted) {
    LayerState *clip = transformable(layers, layer_id);
    if (!clip || clip->perspective_enabled == wanted) return {};
    // The corner fields stay untouched, so switching the warp off and on again brings back the
    // same shape.
    clip->perspective_enabled = wanted;
    return changed_layer(layer_id, PERSPECTIVE_TOGGLE_LABEL);
}

LayerEditResult apply_layer_perspective_preset(LayerRecords &layers, const QString &layer_id, const QString &key) {
    LayerState *clip = transformable(layers, layer_id);
    const std::optional<PerspectivePreset> chosen = perspective_preset(key);
    if (!clip || !chosen) return {};
    clip->perspective_enabled = chosen->enabled;
    // No validity test is needed, as the corners come from the fixed lists in perspective_preset.
    // For "reset" this stores the full rectangle with the warp off.
    store_perspective(*clip, clamp_perspective_values(chosen->corners));
    return changed_layer(layer_id, PERSPECTIVE_PRESET_LABEL);
}

QStringList scale_layer_boxes(LayerRecords &layers, double sx, double sy) {
    QStringList ids;
    for (const QString &id : layers.keys()) {
        // Clips of each kind are scaled, with no minimum side applied: with sx 0.5, x 200 and
        // width 30 become 100 and 15. Anchor and warp corners are fractions of the box and need no
        // scaling.
        LayerState &clip = layers.at(id);
        clip.x *= sx;
        clip.width *= sx;
        clip.y *= sy;
        clip.height *= sy;
        // Done in addition to the clip's own fields, so both sources of the box stay in the same
        // canvas scale.
        for (KeyframeState &key : clip.keyframes) {
            key.x *= sx;
            key.width *= sx;
            key.y *= sy;
            key.height *= sy;
        }
        ids << id;
    }
    return ids;
}

}  // namespace velmora::canvas
