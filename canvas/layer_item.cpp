/*
 * Brings text styles, shapes and crops into the form the layer items draw, and restores a whole
 * transform through an item's single setters. The normalising functions return new values and
 * leave their input alone, so an item can compare or store the result. Colours of both kinds of
 * content pass through one helper, which falls back on blank or invalid text.
 */
#include "canvas/layer_item.h"

#include <QColor>
#include <QStringList>

#include <algorithm>

namespace velmora::canvas {
namespace {

QString layer_item_colour_name(const QString &value, const QString &fallback) {
    if (value.trimmed().isEmpty()) return fallback;
    const QColor colour(value.trimmed());
    return colour.isValid() ? colour.name(QColor::HexRgb) : fallback;
}

}  // namespace

QRectF visible_crop_rect(double width, double height, double source_width, double source_height, double left,
                         double top, double right, double bottom) {
    // Box units per source pixel; the floor of 1 avoids a division by zero while the source has no
    // size yet.
    const double sx = width / std::max(1.0, source_width);
    const double sy = height / std::max(1.0, source_height);
    // For a 200 x 100 box on a 400 x 200 source the scale is 0.5, so 100 pixels cropped off left
    // and right give x = 50 and width 100.
    return {left * sx, top * sy, std::max(1.0, source_width - left - right) * sx,
            std::max(1.0, source_height - top - bottom) * sy};
}

TextStyle normalized_item_text_style(const TextStyle &style) {
    TextStyle normal = style;
    normal.font_size = std::max(8, static_cast<int>(style.font_size));
    normal.font_color = layer_item_colour_name(style.font_color, QStringLiteral("#000000"));
    normal.text_background_color = layer_item_colour_name(style.text_background_color, QStringLiteral("#000000"));
    normal.text_background_opacity = std::clamp(style.text_background_opacity, 0.0, 1.0);
    return normal;
}

ShapeContent normalized_shape_content(const ShapeContent &content) {
    static const QStringList kinds{QStringLiteral("rectangle"), QStringLiteral("line"), QStringLiteral("arrow"),
                                   QStringLiteral("ellipse"), QStringLiteral("rounded_rectangle")};
    ShapeContent normal;
    // The fallback is the first entry of the list, so rectangle has to stay in front.
    normal.shape_type = kinds.contains(content.shape_type) ? content.shape_type : kinds.constFirst();
    normal.fill_enabled = content.fill_enabled;
    normal.fill_color = layer_item_colour_name(content.fill_color, QStringLiteral("#3b82f6"));
    // A line or arrow has its stroke switched on even when the content says off.
    normal.stroke_enabled = content.stroke_enabled || normal.shape_type == QStringLiteral("line") ||
                            normal.shape_type == QStringLiteral("arrow");
    normal.stroke_color = layer_item_colour_name(content.stroke_color, QStringLiteral("#ffffff"));
    normal.stroke_width = std::clamp(content.stroke_width, 0.5, 200.0);
    normal.corner_radius = std::clamp(content.corner_radius, 0.0, 50.0);
    return normal;
}

void LayerItem::force_transform_resync(const TransformResync &values) {
    // Calls the virtual setters, so each item class applies the values in its own way.
    set_crop(values.crop_left, values.crop_top, values.crop_right, values.crop_bottom);
    set_geometry_values(values.geometry.x(), values.geometry.y(), values.geometry.width(), values.geometry.height());
    set_perspective(values.perspective_enabled, values.perspective_values);
    set_rotation(values.rotation);
    set_flips(values.flip_horizontal, values.flip_vertical);
    set_anchor(values.anchor_x, values.anchor_y);
}

}  // namespace velmora::canvas
