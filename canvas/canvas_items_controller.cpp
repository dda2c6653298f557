/*
 * Keeps track of which clips hold a canvas item, plans which to make or drop, and turns clip
 * records into items. A selection passes through configure_selection, whose reduced result
 * plan_materialization then reads, so it must be stored before a refresh for the selected clips to
 * get their items. The refresh only asks the host to act; the made set and the totals follow when
 * the note_ methods are called. The functions after the controller's methods work on a LayerState
 * and an item alone and share none of that state.
 */
#include "canvas/canvas_items_controller.h"

#include "canvas/legacy_transform_layer_item.h"
#include "canvas/transform_layer_item.h"
#include "core/clip_evaluation.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QtGlobal>

#include <exception>

#include <algorithm>

namespace velmora::canvas {

// Only the exact text "1" turns lazy items off; an unset variable, "0" or "true" leaves them on.
CanvasItemsSettings CanvasItemsSettings::from_environment() {
    CanvasItemsSettings settings;
    settings.lazy_items = qEnvironmentVariable("VELMORA_EAGER_CANVAS_ITEMS") != QStringLiteral("1");
    settings.selection_threshold = selection_canvas_threshold(qEnvironmentVariable("VELMORA_SELECTION_CANVAS_THRESHOLD"));
    settings.priority_limit = selection_priority_limit(qEnvironmentVariable("VELMORA_SELECTION_PRIORITY_LIMIT"));
    return settings;
}

// The set holds an id once while the total grows with each call, so a clip made, released and made
// again counts as two.
void CanvasItemsController::note_materialized(const QString &layer_id) {
    materialized_.insert(layer_id);
    ++materialized_total_;
}

void CanvasItemsController::note_released(const QString &layer_id) {
    materialized_.remove(layer_id);
    ++released_total_;
}

MaterializationPlan CanvasItemsController::plan_materialization(const std::optional<QSet<QString>> &active_ids) {
    MaterializationPlan plan;
    // With eager items the host is not asked at all, and ids of vanished clips stay in the made
    // set.
    if (!settings_.lazy_items) return plan;
    // Given active ids spare the host the question (value_or would ask it
    // anyway).
    QSet<QString> keep = active_ids ? *active_ids : host_.active_visual_ids();
    // Selected clips are kept even when the playhead is not on them, so they can still be handled
    // on the canvas.
    for (const QString &id : canvas_selection_.values()) keep.insert(id);
    // The ids are copied first, because the loop removes entries from materialized_ while it runs.
    const QList<QString> made = materialized_.values();
    for (const QString &id : made) {
        const std::optional<CanvasClipFacts> facts = host_.clip_facts(id);
        if (!facts) materialized_.remove(id);
        else if (facts->has_player) keep.insert(id);
    }
    // A kept id may belong to a clip that draws nothing, has gone, or already has its item; none
    // of these is made.
    for (const QString &id : keep) {
        const std::optional<CanvasClipFacts> facts = host_.clip_facts(id);
        if (facts && facts->visual && !facts->has_item) plan.make << id;
    }
    // With a, b and c made, a active, b selected and c without a player, only c is released. If c
    // had a player, the loop above would have put it in keep.
    for (const QString &id : materialized_.values()) {
        if (!keep.contains(id) && host_.clip_facts(id)) plan.release << id;
    }
    return plan;
}

void CanvasItemsController::refresh_materialization(const std::optional<QSet<QString>> &active_ids) {
    // The plan is complete before the first host call, so changes the host notes in the made set
    // while working do not disturb these loops.
    const MaterializationPlan plan = plan_materialization(active_ids);
    // Many releases at once (the first selection after a large paste or
    // load releases thousands) go to the scene as one rebuild: row by row,
    // each removal renumbers the rows and updates every delegate, which took
    // seconds on a 5,000-clip project.  New items are appended, which no
    // other delegate notices: made one by one they spare the rebuild of
    // every item there is (a group of fifty selected after a move).
    const bool bulk = plan.release.size() > CANVAS_BULK_MATERIALIZATION_ROWS && host_.begin_bulk_update();
    for (const QString &id : plan.make) host_.make_item(id);
    for (const QString &id : plan.release) host_.release_item(id);
    // Ends only a rebuild that was really begun: with 16 releases the host is not asked for one,
    // with 17 it is asked and may answer false.
    if (bulk) host_.end_bulk_update();
}

// Replaces the stored canvas selection but makes and releases nothing itself; the items follow at
// the next refresh_materialization.
SelectionVirtualization CanvasItemsController::configure_selection(const QSet<QString> &selected,
                                                                   const std::optional<QString> &primary_id) {
    const QSet<QString> active = host_.active_visual_ids();
    QList<SelectionCandidate> candidates;
    // A QSet has no fixed order, so the ids are sorted to give the same selection the same
    // candidate order every time.
    QStringList ordered(selected.begin(), selected.end());
    std::sort(ordered.begin(), ordered.end());
    for (const QString &id : ordered) {
        const std::optional<CanvasClipFacts> facts = host_.clip_facts(id);
        if (!facts) continue;
        candidates << SelectionCandidate{id, facts->visual, active.contains(id), facts->z_index};
    }
    SelectionVirtualization result = virtualize_selection(candidates, primary_id, settings_.lazy_items,
                                                          settings_.selection_threshold, settings_.priority_limit);
    if (result.virtualized) {
        ++virtualized_total_;
        // The peak counts the whole selection handed in, before the reduction: 300 clips and later
        // 120 leave it at 300.
        virtualized_max_ = std::max<qint64>(virtualized_max_, selected.size());
    }
    virtualized_ = result.virtualized;
    canvas_selection_.clear();
    for (const QString &id : result.canvas_ids) canvas_selection_.insert(id);
    priority_.clear();
    for (const QString &id : result.priority_ids) priority_.insert(id);
    return result;
}

// The running totals and the made set stay as they are; forget_all empties the latter.
void CanvasItemsController::clear_selection() {
    canvas_selection_.clear();
    priority_.clear();
    virtualized_ = false;
}

// ---------------------------------------------------------------- items

namespace {

ShapeContent shape_content_of(const LayerState &state) {
    ShapeContent content;
    content.shape_type = state.shape_type;
    content.fill_enabled = state.shape_fill_enabled;
    content.fill_color = state.shape_fill_color;
    content.stroke_enabled = state.shape_stroke_enabled;
    content.stroke_color = state.shape_stroke_color;
    content.stroke_width = state.shape_stroke_width;
    content.corner_radius = state.shape_corner_radius;
    return content;
}

// The corners go tl, tr, bl, br, each x before y. Both ways of pushing a transform use this list,
// so they cannot disagree on the order.
QList<double> perspective_values_of(const LayerState &s) {
    return {s.perspective_tl_x, s.perspective_tl_y, s.perspective_tr_x, s.perspective_tr_y,
            s.perspective_bl_x, s.perspective_bl_y, s.perspective_br_x, s.perspective_br_y};
}

std::unique_ptr<LayerItem> new_layer_item(CanvasClass item_class, const LayerState &s, ClipKind item_kind) {
    if (item_class == CanvasClass::Legacy)
        return std::make_unique<LegacyTransformLayerItem>(s.layer_id, s.width, s.height, item_kind);
    return std::make_unique<TransformLayerItem>(s.layer_id, s.width, s.height, item_kind);
}

}  // namespace

std::unique_ptr<LayerItem> build_layer_item(const LayerState &s, const std::optional<QSizeF> &video_size,
                                            QString *error, CanvasClass item_class) {
    if (!s.has_visual()) return nullptr;
    const ClipKind kind = s.kind;
    // Any other kind that passed the visual check gets a video item.
    const ClipKind item_kind =
        (kind == ClipKind::Image || kind == ClipKind::Text || kind == ClipKind::Color || kind == ClipKind::Shape)
            ? kind
            : ClipKind::Video;
    if (item_kind == ClipKind::Image) {
        if (!s.path || s.path->isEmpty()) return nullptr;
        // The picture is read before an item exists, so an unreadable file gives no item, and
        // `error` stays untouched.
        const QImage image = QImageReader(*s.path).read();
        if (image.isNull()) return nullptr;
        std::unique_ptr<LayerItem> item = new_layer_item(item_class, s, item_kind);
        item->set_image(QPixmap::fromImage(image));
        return item;
    }
    std::unique_ptr<LayerItem> item = new_layer_item(item_class, s, item_kind);
    try {
        if (item_kind == ClipKind::Text) {
            item->set_text(s.text_style);
        } else if (item_kind == ClipKind::Color) {
            item->set_color_matte(s.matte_color);
        } else if (item_kind == ClipKind::Shape) {
            item->set_shape(shape_content_of(s));
            // Each side is held to at least 1, so a width of 0.4 becomes 1.0 and the source size
            // is never zero.
            item->set_source_size(std::max(1.0, s.width), std::max(1.0, s.height));
        } else if (video_size) {
            item->set_source_size(video_size->width(), video_size->height());
        }
    } catch (const std::exception &failure) {
        // A text picture that cannot be made leaves the item without it.
        if (error) *error = QString::fromUtf8(failure.what());
    }
    return item;
}

// Image and video clips have no generated content, so for them nothing is pushed and the answer is
// none, the same as for success.
std::optional<QString> push_item_content(LayerItem &item, const LayerState &s) {
    try {
        if (s.kind == ClipKind::Text) {
            item.set_text(s.text_style);
        } else if (s.kind == ClipKind::Color) {
            item.set_color_matte(s.matte_color);
        } else if (s.kind == ClipKind::Shape) {
            item.set_shape(shape_content_of(s));
        }
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    }
    return std::nullopt;
}

double push_item_transform(LayerItem &item, const LayerState &s, const ItemPlacement &placement) {
    const double position = double(placement.playhead_ms);
    item.set_aspect_locked(s.aspect_locked);
    item.set_locked(placement.track_locked);
    const ClipGeometry g = _interpolated_geometry(s, position);
    const double rotation = _interpolated_rotation(s, position);
    // Both branches carry the same set of values, so a transform value added to one must be added
    // to the other, or a restore and an ordinary update would show the clip differently.
    if (placement.force_resync) {
        TransformResync values;
        values.geometry = QRectF(g.x, g.y, g.width, g.height);
        values.crop_left = int(s.crop_left);
        values.crop_top = int(s.crop_top);
        values.crop_right = int(s.crop_right);
        values.crop_bottom = int(s.crop_bottom);
        values.perspective_enabled = s.perspective_enabled;
        values.perspective_values = perspective_values_of(s);
        values.rotation = rotation;
        values.flip_horizontal = s.flip_horizontal;
        values.flip_vertical = s.flip_vertical;
        values.anchor_x = s.anchor_x;
        values.anchor_y = s.anchor_y;
        item.force_transform_resync(values);
    } else {
        item.set_crop(double(s.crop_left), double(s.crop_top), double(s.crop_right), double(s.crop_bottom));
        item.set_geometry_values(g.x, g.y, g.width, g.height);
        item.set_perspective(s.perspective_enabled, perspective_values_of(s));
        item.set_rotation(rotation);
        item.set_flips(s.flip_horizontal, s.flip_vertical);
        item.set_anchor(s.anchor_x, s.anchor_y);
    }
    // Keyframed opacity and fade multiply: 0.8 halfway through a fade with factor 0.5 shows and
    // returns 0.4.
    const double opacity = _interpolated_opacity(s, position) *
                           _fade_factor(position, s.start_ms, s.end_ms, s.visual_fade_in_ms, s.visual_fade_out_ms);
    item.setOpacity(opacity);
    item.setZValue(double(s.z_index));
    item.set_canvas_size(placement.canvas_width, placement.canvas_height);
    return opacity;
}

}  // namespace velmora::canvas
