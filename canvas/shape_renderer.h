#pragma once
// The shape painter shared by the legacy canvas, the export and the menus.
//
// Holds the table of the five shape kinds with their Japanese labels (in
// menu order) and paints a shape into a rectangle.  The export takes one PNG
// per shape clip from `render_shape_png`.  Labels are returned untranslated;
// callers translate them when shown.

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace velmora::canvas {

// The shape kinds with their labels, in menu order.
inline const std::vector<std::pair<QString, QString>> SHAPE_TYPE_LABELS{
    {QStringLiteral("rectangle"), QStringLiteral("長方形")},
    {QStringLiteral("rounded_rectangle"), QStringLiteral("角丸長方形")},
    {QStringLiteral("ellipse"), QStringLiteral("楕円")},
    {QStringLiteral("line"), QStringLiteral("直線")},
    {QStringLiteral("arrow"), QStringLiteral("矢印")},
};

inline const QString DEFAULT_SHAPE_FILL_COLOR = QStringLiteral("#3b82f6");
inline const QString DEFAULT_SHAPE_STROKE_COLOR = QStringLiteral("#ffffff");

// The kind of any value: its text (empty is "rectangle") trimmed and
// lower-cased with aliases resolved; anything outside the table is
// "rectangle".
QString normalize_shape_type(const QVariant &value);
// The Japanese label of the normalised kind.
QString shape_type_label(const QVariant &value);

struct ShapeStyle {
    bool fill_enabled = true;
    QString fill_color = DEFAULT_SHAPE_FILL_COLOR;
    bool stroke_enabled = false;
    QString stroke_color = DEFAULT_SHAPE_STROKE_COLOR;
    double stroke_width = 4.0;    // device-independent units, at least 0.5
    double corner_radius = 12.0;  // percent of the shorter side, 0..50
};

// The parts of an arrow in a rectangle: the shaft is a pen line, the head a
// filled triangle (tip, upper corner, lower corner).
struct ArrowGeometry {
    double head_length = 0.0;
    QPointF shaft_start;
    QPointF shaft_end;
    double head_half_height = 0.0;
    QPointF tip;
    QPointF upper;
    QPointF lower;
};
// stroke_width is taken as given (the painter passes max(0.5, width)).
ArrowGeometry arrow_geometry(const QRectF &rect, double stroke_width);

// Paints the shape into rect and leaves the painter's state as it was.
void paint_shape(QPainter &painter, const QRectF &rect, const QString &shape_type, const ShapeStyle &style = {});

// The pixel size of the PNG below: the (rounded, at least 1) logical size
// times scale (1..4), each axis 2..4096 pixels.
QSize shape_png_pixel_size(double width, double height, double scale = 2.0);

// Writes the shape as a transparent PNG of shape_png_pixel_size, painted
// over the whole logical size; returns the path.
// Throws IoError "図形PNGを保存できませんでした: {path}" when it cannot be saved.
QString render_shape_png(const QString &path, double width, double height, const QString &shape_type,
                         const ShapeStyle &style = {}, double scale = 2.0);

}  // namespace velmora::canvas
