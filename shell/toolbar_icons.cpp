// Vector glyphs of the toolbar icons on the 18-unit design grid.

#include "shell/toolbar_icons.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <functional>
#include <initializer_list>

namespace velmora {

namespace {

// Drawing primitives in grid units.  The painter carries the state pen and
// no brush; a filled part takes a brush of the pen's colour for its own call.
class Glyph {
public:
    // Borrows the painter and copies the colour. The painter has to outlive the Glyph, which holds
    // as long as a Glyph is a local made for one drawing call, as in paint_toolbar_glyph. The
    // colour should equal the pen's, so that filled parts and their outlines look like one shape.
    Glyph(QPainter &painter, const QColor &color) : p_(painter), color_(color) {}

    void line(double x1, double y1, double x2, double y2) { p_.drawLine(QPointF(x1, y1), QPointF(x2, y2)); }
    // The corner radius applies only when it is above zero; otherwise the corners stay square. The
    // pen strokes the edge even when the shape is filled, so a shape reaches half a pen width,
    // about 0.78 units, beyond the given numbers.
    void rect(double x, double y, double w, double h, double r = 0.0, bool filled = false) {
        with_brush(filled, [&] {
            if (r > 0.0)
                p_.drawRoundedRect(QRectF(x, y, w, h), r, r);
            else
                p_.drawRect(QRectF(x, y, w, h));
        });
    }
    void ellipse(double x, double y, double w, double h, bool filled = false) {
        with_brush(filled, [&] { p_.drawEllipse(QRectF(x, y, w, h)); });
    }
    void polygon(std::initializer_list<QPointF> points, bool filled = false) {
        with_brush(filled, [&] { p_.drawPolygon(QPolygonF(QList<QPointF>(points))); });
    }
    void polyline(std::initializer_list<QPointF> points) { p_.drawPolyline(QPolygonF(QList<QPointF>(points))); }
    // Qt measures these angles in sixteenths of a degree, with zero at three o'clock and positive
    // values running counter-clockwise. The rectangle is that of the whole ellipse, not of the
    // visible piece.
    void arc(double x, double y, double w, double h, int start_sixteenths, int span_sixteenths) {
        p_.drawArc(QRectF(x, y, w, h), start_sixteenths, span_sixteenths);
    }
    void plus(double cx_from, double cy, double cx_to, double cx, double cy_from, double cy_to) {
        line(cx_from, cy, cx_to, cy);
        line(cx, cy_from, cx, cy_to);
    }
    // For drawing that the primitives do not cover, such as text or curves. Whoever changes the
    // painter's state through it must put it back, because later strokes of the same glyph use the
    // same painter.
    QPainter &painter() { return p_; }
    const QColor &color() const { return color_; }

private:
    // Runs the drawing call exactly once and before returning, so the lambdas passed in can safely
    // capture their caller's arguments by reference.
    void with_brush(bool filled, const std::function<void()> &draw) {
        if (!filled) {
            draw();
            return;
        }
        // Saving and restoring brings back the empty brush. Without it, every outline drawn after
        // a filled part of the same glyph would be filled too.
        p_.save();
        p_.setBrush(color_);
        draw();
        p_.restore();
    }

    QPainter &p_;
    QColor color_;
};

// Draws a marker centred on x = m, so the previous and next icons can shift it aside for their
// arrows. With m = 9 the head spans 6.4 to 11.6. The stem starts at 6.0, above the head's tip at
// 6.5, so no gap shows between them.
void marker_at(Glyph &g, double m) {
    g.polygon({{m - 2.6, 2.8}, {m + 2.6, 2.8}, {m, 6.5}}, true);
    g.line(m, 6.0, m, 15.3);
}

void queue_brackets(Glyph &g) {
    g.line(3.2, 3, 3.2, 15);
    g.line(14.8, 3, 14.8, 15);
}

void scissors(Glyph &g) {
    g.ellipse(2.3, 10.8, 4, 4);
    g.ellipse(2.3, 3.2, 4, 4);
    g.line(5.8, 6.2, 15.2, 14.5);
    g.line(5.8, 12.0, 15.2, 3.4);
    g.line(10.1, 9.0, 15.6, 9.0);
}

// The frame ends at x = 2.2 + 10.8 = 13.0, which leaves the right edge of the grid for the plus
// signs its callers add.
void media_frame(Glyph &g) {
    g.rect(2.2, 4.0, 10.8, 10, 1.2);
    g.polygon({{6.0, 6.4}, {10.2, 9.0}, {6.0, 11.6}}, true);
}

void corner_plus(Glyph &g) {
    g.line(13.8, 11.5, 13.8, 16.0);
    g.line(11.5, 13.8, 16.0, 13.8);
}

void seek_five(Glyph &g) {
    // 560 / 16 is 35 degrees and 4560 / 16 is 285, so the arc runs from 35 to 320 degrees and
    // leaves 75 open. Both seek icons share it and differ only in their arrowheads.
    g.arc(3, 3.2, 12, 11.6, 560, 4560);
    QPainter &p = g.painter();
    QFont font = p.font();
    font.setBold(true);
    // A pixel size is scaled by the painter like any other length, so the digit is 7 grid units
    // high at every icon size; a point size would also depend on the device's resolution.
    font.setPixelSize(7);
    p.save();
    p.setFont(font);
    p.drawText(QRectF(5, 6, 8, 7), Qt::AlignCenter, QStringLiteral("5"));
    p.restore();
}

void workspace_frame(Glyph &g) { g.rect(2, 2.4, 14, 13.2, 1.2); }

void panel_frame(Glyph &g) {
    g.rect(2.2, 2.8, 13.6, 12.4, 1.2);
    g.line(10.8, 2.8, 10.8, 15.2);
}

// The diamond goes down first in the state colour and the minus or plus is drawn over it in one
// fixed colour, so the mark stands out from the fill. In the other order the fill would cover the
// mark.
void keyframe_diamond(Glyph &g, bool with_plus) {
    g.polygon({{9, 2.8}, {14.2, 9}, {9, 15.2}, {3.8, 9}}, true);
    QPainter &p = g.painter();
    // This has to be a copy: the pen is replaced two lines further on, and the original is needed
    // at the end to put the state pen back.
    const QPen state_pen = p.pen();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(TOOLBAR_ICON_KEYFRAME_MARK, 1.7));  // Qt's default square caps
    g.line(6.3, 9, 11.7, 9);
    if (with_plus) g.line(9, 6.3, 9, 11.7);
    p.setPen(state_pen);
}

using GlyphFn = std::function<void(Glyph &)>;

// The single list of icons: a new icon is one more entry here, and both the name list and the
// lookup are derived from it. It is a list, not a hash, so that toolbar_icon_names keeps this
// order. Names must be unique, because in the lookup a later duplicate would replace the earlier
// one while the name list showed both.
const QList<std::pair<QString, GlyphFn>> &glyph_table() {
    static const QList<std::pair<QString, GlyphFn>> table = {
        {QStringLiteral("select"),
         [](Glyph &g) {
             g.polygon({{3.4, 2.4}, {3.7, 14.7}, {7.0, 11.5}, {9.5, 16.0}, {12.0, 14.6}, {9.5, 10.4}, {14.0, 10.0}},
                       true);
         }},
        {QStringLiteral("cut"), [](Glyph &g) { scissors(g); }},
        {QStringLiteral("cut_all"),
         [](Glyph &g) {
             scissors(g);
             g.line(10.4, 2.0, 16.1, 2.0);
             g.line(10.4, 16.0, 16.1, 16.0);
         }},
        {QStringLiteral("layer_add"),
         [](Glyph &g) {
             g.rect(2.2, 5.5, 10.5, 8, 1.2);
             g.rect(4.7, 3.0, 10.5, 8, 1.2);
             corner_plus(g);
         }},
        {QStringLiteral("media_add"),
         [](Glyph &g) {
             media_frame(g);
             corner_plus(g);
         }},
        {QStringLiteral("video_add"),
         [](Glyph &g) {
             media_frame(g);
             corner_plus(g);
         }},
        {QStringLiteral("append_video"),
         [](Glyph &g) {
             media_frame(g);
             g.line(13.8, 5.0, 13.8, 13.0);
             g.line(11.2, 9.0, 16.0, 9.0);
         }},
        {QStringLiteral("image_add"),
         [](Glyph &g) {
             g.rect(2.4, 3.2, 13.2, 11.8, 1.2);
             g.ellipse(4.2, 5.0, 2.4, 2.4);
             g.polyline({{3.8, 13.0}, {7.5, 9.0}, {10.0, 11.2}, {12.1, 8.6}, {15.0, 12.6}});
         }},
        {QStringLiteral("audio_add"),
         [](Glyph &g) {
             g.line(6.2, 4.0, 13.2, 2.8);
             g.line(6.2, 4.0, 6.2, 12.5);
             g.line(13.2, 2.8, 13.2, 10.8);
             g.ellipse(2.8, 10.8, 4.2, 3.3);
             g.ellipse(9.8, 9.1, 4.2, 3.3);
         }},
        {QStringLiteral("text_add"),
         [](Glyph &g) {
             g.line(4.0, 3.2, 14.0, 3.2);
             g.line(9.0, 3.2, 9.0, 14.8);
             g.line(6.1, 14.8, 11.9, 14.8);
         }},
        {QStringLiteral("color_add"),
         [](Glyph &g) {
             g.rect(3, 3, 12, 12, 1.4);
             g.rect(5.3, 5.3, 7.4, 7.4, 0.0, true);
         }},
        {QStringLiteral("shape_add"),
         [](Glyph &g) {
             g.rect(2.8, 4.2, 8.2, 8.2);
             g.ellipse(8.0, 2.7, 7, 7);
             g.line(10.8, 12.5, 15.2, 15.0);
         }},
        {QStringLiteral("subtitle_add"),
         [](Glyph &g) {
             g.rect(2.3, 4.0, 13.4, 10, 1.2);
             g.line(4.2, 10.0, 13.8, 10.0);
             g.line(5.5, 12.0, 12.5, 12.0);
         }},
        {QStringLiteral("rename"),
         [](Glyph &g) {
             g.line(4.0, 14.0, 13.6, 4.4);
             g.line(11.8, 3.0, 15.0, 6.2);
             g.line(3.2, 14.8, 6.2, 14.0);
         }},
        {QStringLiteral("delete"),
         [](Glyph &g) {
             g.rect(4.1, 5.0, 9.8, 10.2, 1.0);
             g.line(3.0, 5.0, 15.0, 5.0);
             g.line(6.3, 2.8, 11.7, 2.8);
             g.line(7.0, 7.2, 7.0, 13.0);
             g.line(11.0, 7.2, 11.0, 13.0);
         }},
        {QStringLiteral("marker"),
         [](Glyph &g) {
             marker_at(g, 9);
             g.line(12.0, 12.7, 16.0, 12.7);
             g.line(14.0, 10.7, 14.0, 14.7);
         }},
        {QStringLiteral("marker_prev"),
         [](Glyph &g) {
             marker_at(g, 12);
             g.line(8.5, 9.0, 2.5, 9.0);
             g.line(2.5, 9.0, 5.3, 6.2);
             g.line(2.5, 9.0, 5.3, 11.8);
         }},
        {QStringLiteral("marker_next"),
         [](Glyph &g) {
             marker_at(g, 6);
             g.line(9.5, 9.0, 15.5, 9.0);
             g.line(15.5, 9.0, 12.7, 6.2);
             g.line(15.5, 9.0, 12.7, 11.8);
         }},
        {QStringLiteral("snap"),
         [](Glyph &g) {
             // The path is left open at the top and there is no brush, so only the U shape is
             // stroked. With a brush set, Qt would close and fill it.
             QPainterPath path(QPointF(3, 4));
             path.lineTo(3, 10);
             path.cubicTo(QPointF(3, 15), QPointF(15, 15), QPointF(15, 10));
             path.lineTo(15, 4);
             g.painter().drawPath(path);
             g.line(3, 4, 7, 4);
             g.line(11, 4, 15, 4);
             g.line(3, 6.6, 7, 6.6);
             g.line(11, 6.6, 15, 6.6);
         }},
        {QStringLiteral("play"), [](Glyph &g) { g.polygon({{5, 3}, {15, 9}, {5, 15}}, true); }},
        {QStringLiteral("pause"),
         [](Glyph &g) {
             g.rect(4.2, 3.2, 3.4, 11.6, 0.7, true);
             g.rect(10.4, 3.2, 3.4, 11.6, 0.7, true);
         }},
        {QStringLiteral("frame_back"),
         [](Glyph &g) {
             g.rect(3, 3, 1.8, 12, 0.0, true);
             g.polygon({{13.5, 3.3}, {13.5, 14.7}, {5.5, 9.0}}, true);
         }},
        {QStringLiteral("frame_forward"),
         [](Glyph &g) {
             // Mirrors frame_back about x = 9, each x becoming 18 - x: the bar's 3 to 4.8 turns
             // into 13.2 to 15, and the triangle's tip moves from 5.5 to 12.5. Change the two
             // together.
             g.rect(13.2, 3, 1.8, 12, 0.0, true);
             g.polygon({{4.5, 3.3}, {4.5, 14.7}, {12.5, 9.0}}, true);
         }},
        {QStringLiteral("seek_back_5"),
         [](Glyph &g) {
             seek_five(g);
             g.polygon({{3.2, 4.0}, {7.0, 3.5}, {5.0, 7.0}}, true);
         }},
        {QStringLiteral("seek_forward_5"),
         [](Glyph &g) {
             seek_five(g);
             g.polygon({{14.8, 4.0}, {11.0, 3.5}, {13.0, 7.0}}, true);
         }},
        {QStringLiteral("camera"),
         [](Glyph &g) {
             g.rect(2.4, 5.2, 13.2, 9.4, 1.4);
             g.rect(5.2, 3.2, 4.8, 3.2, 0.8);
             g.ellipse(6.2, 7.1, 5.6, 5.6);
         }},
        {QStringLiteral("gear"),
         [](Glyph &g) {
             g.ellipse(5.2, 5.2, 7.6, 7.6);
             g.ellipse(7.4, 7.4, 3.2, 3.2);
             g.line(9, 2, 9, 5);
             g.line(9, 13, 9, 16);
             g.line(2, 9, 5, 9);
             g.line(13, 9, 16, 9);
             g.line(4, 4, 6.1, 6.1);
             g.line(11.9, 11.9, 14, 14);
             g.line(14, 4, 11.9, 6.1);
             g.line(6.1, 11.9, 4, 14);
         }},
        {QStringLiteral("composite"),
         [](Glyph &g) {
             g.rect(2.2, 5.0, 9.2, 9, 1.2);
             g.rect(6.6, 2.8, 9.2, 9, 1.2);
             g.line(8.0, 8.0, 12.8, 8.0);
         }},
        {QStringLiteral("layers"),
         [](Glyph &g) {
             for (double y : {4.0, 8.0, 12.0}) g.rect(2.5, y, 13, 3.1, 0.9);
         }},
        {QStringLiteral("queue"),
         [](Glyph &g) {
             // Here y is the middle of a row, so the 2.2 unit bullet starts 1.1 above it to line
             // up with its stroke.
             for (double y : {4.6, 9.0, 13.4}) {
                 g.ellipse(2.4, y - 1.1, 2.2, 2.2);
                 g.line(6.2, y, 15.2, y);
             }
         }},
        {QStringLiteral("export"),
         [](Glyph &g) {
             g.line(9, 2.5, 9, 11);
             g.line(5.8, 7.8, 9, 11);
             g.line(12.2, 7.8, 9, 11);
             g.line(3, 13.8, 15, 13.8);
             g.line(3, 11.6, 3, 15.2);
             g.line(15, 11.6, 15, 15.2);
         }},
        {QStringLiteral("sequence"),
         [](Glyph &g) {
             g.rect(2.3, 3.3, 13.4, 11.4, 1.2);
             g.line(5, 3.4, 5, 14.6);
             g.line(13, 3.4, 13, 14.6);
             for (double y : {5.3, 9.0, 12.7}) {
                 g.rect(3.2, y - 0.7, 1.4, 1.4);
                 g.rect(13.4, y - 0.7, 1.4, 1.4);
             }
         }},
        {QStringLiteral("queue_in"),
         [](Glyph &g) {
             queue_brackets(g);
             g.polygon({{4.2, 4.0}, {10.8, 7.2}, {4.2, 10.4}}, true);
         }},
        {QStringLiteral("queue_out"),
         [](Glyph &g) {
             queue_brackets(g);
             g.polygon({{13.8, 4.0}, {7.2, 7.2}, {13.8, 10.4}}, true);
         }},
        {QStringLiteral("queue_full"),
         [](Glyph &g) {
             queue_brackets(g);
             g.line(5, 5, 13, 5);
             g.line(13, 5, 13, 13);
             g.line(13, 13, 5, 13);
             g.line(5, 13, 5, 5);
         }},
        {QStringLiteral("queue_add"),
         [](Glyph &g) {
             queue_brackets(g);
             g.line(6.2, 9, 11.8, 9);
             g.line(9, 6.2, 9, 11.8);
         }},
        {QStringLiteral("workspace_standard"),
         [](Glyph &g) {
             workspace_frame(g);
             g.line(2, 10.2, 16, 10.2);
             g.line(11, 2.4, 11, 10.2);
         }},
        {QStringLiteral("workspace_vertical"),
         [](Glyph &g) {
             workspace_frame(g);
             g.line(8, 2.4, 8, 15.6);
             g.line(8, 8, 16, 8);
         }},
        {QStringLiteral("workspace_detail"),
         [](Glyph &g) {
             workspace_frame(g);
             g.line(10, 2.4, 10, 15.6);
             g.line(2, 8.2, 10, 8.2);
         }},
        {QStringLiteral("panel_hide"),
         [](Glyph &g) {
             panel_frame(g);
             g.polyline({{13.8, 7.0}, {11.7, 9.0}, {13.8, 11.0}});
         }},
        {QStringLiteral("panel_show"),
         [](Glyph &g) {
             panel_frame(g);
             g.polyline({{11.8, 7.0}, {13.9, 9.0}, {11.8, 11.0}});
         }},
        {QStringLiteral("keyframe_add"), [](Glyph &g) { keyframe_diamond(g, true); }},
        {QStringLiteral("keyframe_delete"), [](Glyph &g) { keyframe_diamond(g, false); }},
        {QStringLiteral("undo"),
         [](Glyph &g) {
             // Starts at 55 degrees and sweeps 255 counter-clockwise, ending at 310.
             g.arc(3, 3.2, 12, 11.5, 55 * 16, 255 * 16);
             g.polygon({{2.5, 5.8}, {7.2, 4.4}, {5.8, 9.0}}, true);
         }},
        {QStringLiteral("redo"),
         [](Glyph &g) {
             // The mirror of undo: the start becomes 180 - 55 = 125 degrees, and the negative span
             // makes the sweep run clockwise.
             g.arc(3, 3.2, 12, 11.5, 125 * 16, -255 * 16);
             g.polygon({{15.5, 5.8}, {10.8, 4.4}, {12.2, 9.0}}, true);
         }},
    };
    return table;
}

// Built once from the table on first use, so painting finds its glyph by hash instead of searching
// the list.
const QHash<QString, GlyphFn> &glyph_index() {
    static const QHash<QString, GlyphFn> index = [] {
        QHash<QString, GlyphFn> map;
        for (const auto &[name, fn] : glyph_table()) map.insert(name, fn);
        return map;
    }();
    return index;
}

// Expects a size of at least 1, which _toolbar_icon ensures; a pixmap of size zero is null and
// cannot be painted on.
QPixmap glyph_pixmap(const QString &name, int size, const QColor &color) {
    QPixmap pixmap(size, size);
    // A new pixmap holds undefined pixels, so it is cleared first; the glyph covers only part of
    // it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Maps the 18 unit grid onto the pixmap, pen width included: at size 36 the factor is 2 and a
    // 1.55 stroke becomes 3.1 pixels. Dividing by 18.0 keeps the fraction; with integers, 24 / 18
    // would be 1.
    painter.scale(size / 18.0, size / 18.0);
    paint_toolbar_glyph(painter, name, color);
    // Painting ends here so that no painter is still active on the pixmap when it is returned.
    painter.end();
    return pixmap;
}

}  // namespace

const QStringList &toolbar_icon_names() {
    static const QStringList names = [] {
        QStringList list;
        for (const auto &entry : glyph_table()) list << entry.first;
        return list;
    }();
    return names;
}

// Draws in grid units, so the caller scales the painter beforehand. The painter's pen and brush
// are replaced and not restored; a caller that needs its own must save them.
void paint_toolbar_glyph(QPainter &painter, const QString &name, const QColor &color) {
    const auto it = glyph_index().constFind(name);
    // An unknown name draws nothing and raises no error, so _toolbar_icon then returns an icon of
    // fully transparent pixmaps.
    if (it == glyph_index().constEnd()) return;
    QPen pen(color, 1.55, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    Glyph glyph(painter, color);
    (*it)(glyph);
}

// Renders the glyph once for each pairing of normal or disabled with off or on. For the active and
// selected modes, which get no pixmap here, Qt falls back on these.
QIcon _toolbar_icon(const QString &name, int size) {
    QIcon icon;
    // A size of 0 or -5 becomes 1, so the pixmaps are never null.
    const int px = std::max(1, size);
    icon.addPixmap(glyph_pixmap(name, px, TOOLBAR_ICON_NORMAL_OFF), QIcon::Normal, QIcon::Off);
    icon.addPixmap(glyph_pixmap(name, px, TOOLBAR_ICON_NORMAL_ON), QIcon::Normal, QIcon::On);
    icon.addPixmap(glyph_pixmap(name, px, TOOLBAR_ICON_DISABLED_OFF), QIcon::Disabled, QIcon::Off);
    icon.addPixmap(glyph_pixmap(name, px, TOOLBAR_ICON_DISABLED_ON), QIcon::Disabled, QIcon::On);
    return icon;
}

}  // namespace velmora
