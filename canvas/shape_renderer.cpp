/*
 * Draws the simple canvas shapes with QPainter and saves them as transparent PNG files. Loose type
 * names are first normalised to the keys of SHAPE_TYPE_LABELS, and the painting branches on that
 * key. render_shape_png() picks a pixel size, scales the painter so that paint_shape() can work in
 * logical units, and writes the image. The drawing itself knows nothing of pixels or files, so it
 * can serve any painter.
 */
#include "canvas/shape_renderer.h"

#include "core/errors.h"
#include "core/numeric.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace velmora::canvas {

// Accepts null, odd case, surrounding spaces and a few aliases, so " Oval " becomes "ellipse".
// Anything that is not a key of SHAPE_TYPE_LABELS after that falls back to "rectangle".
QString normalize_shape_type(const QVariant &value) {
    QString kind = value.isNull() ? QString() : value.toString().trimmed().toLower();
    if (kind.isEmpty()) return QStringLiteral("rectangle");
    if (kind == QStringLiteral("rect")) kind = QStringLiteral("rectangle");
    else if (kind == QStringLiteral("rounded") || kind == QStringLiteral("roundrect") ||
             kind == QStringLiteral("rounded-rectangle"))
        kind = QStringLiteral("rounded_rectangle");
    else if (kind == QStringLiteral("oval"))
        kind = QStringLiteral("ellipse");
    for (const auto &[key, label] : SHAPE_TYPE_LABELS) {
        if (key == kind) return kind;
    }
    return QStringLiteral("rectangle");
}

QString shape_type_label(const QVariant &value) {
    const QString kind = normalize_shape_type(value);
    for (const auto &[key, label] : SHAPE_TYPE_LABELS) {
        if (key == kind) return label;
    }
    return SHAPE_TYPE_LABELS.front().second;
}

// Example for a 200 x 100 rect at the origin with w = 10: the inset is 5, the head length max(25,
// min(56, 72)) = 56 and its half height max(14, min(36, 30.8)) = 30.8. The tip is at (195, 50) and
// the head's base at x = 139. The floors taken from w keep the head wider than a thick shaft.
ArrowGeometry arrow_geometry(const QRectF &rect, double w) {
    const double inset = w / 2.0;
    const double y = rect.center().y();
    const double left = rect.left() + inset;
    const double right = rect.right() - inset;
    ArrowGeometry g;
    g.head_length = std::max(w * 2.5, std::min(rect.width() * 0.28, rect.height() * 0.72));
    g.shaft_start = QPointF(left, y);
    // The shaft stops at 72% of the head length before the tip, in the example at 195 - 40.32 =
    // 154.68, so it runs into the head and leaves no gap at the base. The max() keeps a short
    // arrow's shaft from running backwards past its start.
    g.shaft_end = QPointF(std::max(left, right - g.head_length * 0.72), y);
    g.head_half_height = std::max(w * 1.4, std::min(rect.height() * 0.36, g.head_length * 0.55));
    g.tip = QPointF(right, y);
    g.upper = QPointF(right - g.head_length, y - g.head_half_height);
    g.lower = QPointF(right - g.head_length, y + g.head_half_height);
    return g;
}

void paint_shape(QPainter &painter, const QRectF &rect, const QString &shape_type, const ShapeStyle &style) {
    const QString kind = normalize_shape_type(shape_type);
    const double w = std::max(0.5, style.stroke_width);
    const QColor fill = QColor::isValidColorName(style.fill_color) ? QColor(style.fill_color)
                                                                  : QColor(DEFAULT_SHAPE_FILL_COLOR);
    const QColor stroke_color = QColor::isValidColorName(style.stroke_color) ? QColor(style.stroke_color)
                                                                            : QColor(DEFAULT_SHAPE_STROKE_COLOR);
    const bool line_like = kind == QStringLiteral("line") || kind == QStringLiteral("arrow");
    const bool stroked = line_like || style.stroke_enabled;
    const bool filled = !line_like && style.fill_enabled;
    // A stroke is centred on its outline, so half of it would fall outside rect without this
    // inset.
    const double inset = stroked ? w / 2.0 : 0.0;
    const QRectF body = rect.adjusted(inset, inset, -inset, -inset);
    // Returns before painter.save(), so the painter is left untouched. A 10 wide rect with a
    // stroke of 12 leaves a body of -2 and draws nothing; lines and arrows face the same test.
    if (body.width() <= 0.0 || body.height() <= 0.0) return;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(stroke_color, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(stroked ? pen : QPen(Qt::NoPen));
    painter.setBrush(filled ? QBrush(fill) : QBrush(Qt::NoBrush));
    if (kind == QStringLiteral("rectangle")) {
        painter.drawRect(body);
    } else if (kind == QStringLiteral("ellipse")) {
        painter.drawEllipse(body);
    } else if (kind == QStringLiteral("rounded_rectangle")) {
        // The corner radius is a percentage of the shorter side: 20 on a 200 x 100 body gives a
        // radius of 20. The limit of 50 gives half the shorter side, which rounds the ends fully.
        const double radius = std::min(body.width(), body.height()) * std::clamp(style.corner_radius, 0.0, 50.0) / 100.0;
        painter.drawRoundedRect(body, radius, radius, Qt::AbsoluteSize);
    } else if (kind == QStringLiteral("line")) {
        const double y = rect.center().y();
        painter.drawLine(QPointF(rect.left() + inset, y), QPointF(rect.right() - inset, y));
    } else {
        // Every kind without a branch above ends here, so a new key in SHAPE_TYPE_LABELS is drawn
        // as an arrow until it gets its own branch.
        const ArrowGeometry g = arrow_geometry(rect, w);
        painter.drawLine(g.shaft_start, g.shaft_end);
        QPainterPath head;
        head.moveTo(g.tip);
        head.lineTo(g.upper);
        head.lineTo(g.lower);
        head.closeSubpath();
        // fillPath() ignores the pen, so the head gets no outline and keeps exactly the size
        // worked out above.
        painter.fillPath(head, stroke_color);
    }
    painter.restore();
}

// A scale that is NaN or infinite counts as 1, and one below 1 is raised to 1. Each axis is
// limited separately: 3000 x 1000 at scale 2 gives 4096 x 2000, which changes the proportions of
// the bitmap.
QSize shape_png_pixel_size(double width, double height, double scale) {
    const double logical_width = std::max(1.0, round_half_even(width));
    const double logical_height = std::max(1.0, round_half_even(height));
    const double factor = std::clamp(std::isfinite(scale) ? scale : 1.0, 1.0, 4.0);
    return {int(std::clamp(round_half_even(logical_width * factor), 2.0, 4096.0)),
            int(std::clamp(round_half_even(logical_height * factor), 2.0, 4096.0))};
}

QString render_shape_png(const QString &path, double width, double height, const QString &shape_type,
                         const ShapeStyle &style, double scale) {
    const double logical_width = std::max(1.0, round_half_even(width));
    const double logical_height = std::max(1.0, round_half_even(height));
    const QSize pixels = shape_png_pixel_size(width, height, scale);
    const int pixel_width = pixels.width();
    const int pixel_height = pixels.height();
    QImage image(pixel_width, pixel_height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before anything is painted on it.
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is saved. The two scale factors are separate
        // because of the limit on each axis: in the 3000 x 1000 case they are about 1.365 and 2,
        // so the whole shape still fits the bitmap.
        QPainter painter(&image);
        painter.scale(pixel_width / logical_width, pixel_height / logical_height);
        paint_shape(painter, QRectF(0, 0, logical_width, logical_height), shape_type, style);
    }
    const QString failure = QStringLiteral("図形PNGを保存できませんでした: %1").arg(path);
    // mkpath() also succeeds when the folder already exists, so just a real failure to create it
    // throws here.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) throw IoError(failure);
    if (!image.save(path, "PNG")) throw IoError(failure);
    return path;
}

}  // namespace velmora::canvas
