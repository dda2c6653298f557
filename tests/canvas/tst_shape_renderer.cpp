// The shape painter: kind normalisation, the arrow geometry, what is filled
// and stroked, the corner radius clamp and the PNG sizes.

#include "canvas/shape_renderer.h"
#include "core/errors.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace velmora;
using namespace velmora::canvas;

namespace {

// Paints one shape that fills a transparent image, so any pixel with alpha above 0 came from the
// shape. A null image is the sign that the painter's state was not restored.
QImage painted(const QString &kind, const ShapeStyle &style, QSize size = QSize(100, 60)) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // 0.7 differs from the default of 1, so a renderer that resets the opacity instead of
    // restoring it is noticed. Colour checks on these images therefore test for zero or above
    // zero, not for full values.
    painter.setOpacity(0.7);
    paint_shape(painter, QRectF(QPointF(0, 0), QSizeF(size)), kind, style);
    // The painter's state is as it was.
    if (painter.opacity() != 0.7 || painter.testRenderHint(QPainter::Antialiasing)) return {};
    return image;
}

// The tolerance applies to each axis on its own and absorbs the rounding of the decimal factors in
// the geometry.
bool shape_near(const QPointF &a, const QPointF &b) { return std::fabs(a.x() - b.x()) < 1e-3 && std::fabs(a.y() - b.y()) < 1e-3; }

}  // namespace

class TestShapeRenderer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kinds_normalise_data() {
        // The column is a QVariant and not a string, so that a null value can be a row of its own.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("kind");
        QTest::newRow("oval with blanks") << QVariant(QStringLiteral("  Oval ")) << "ellipse";
        QTest::newRow("capitals") << QVariant(QStringLiteral("ROUNDED")) << "rounded_rectangle";
        QTest::newRow("roundrect") << QVariant(QStringLiteral("roundrect")) << "rounded_rectangle";
        QTest::newRow("hyphenated") << QVariant(QStringLiteral("rounded-rectangle")) << "rounded_rectangle";
        QTest::newRow("rect") << QVariant(QStringLiteral("rect")) << "rectangle";
        QTest::newRow("empty") << QVariant(QString()) << "rectangle";
        QTest::newRow("null") << QVariant() << "rectangle";
        QTest::newRow("outside the table") << QVariant(QStringLiteral("triangle")) << "rectangle";
        QTest::newRow("arrow") << QVariant(QStringLiteral("Arrow")) << "arrow";
    }
    void kinds_normalise() {
        QFETCH(QVariant, value);
        QFETCH(QString, kind);
        QCOMPARE(normalize_shape_type(value), kind);
    }

    void table_order_and_labels() {
        QStringList kinds;
        // The order of this table is part of what is tested: the comparison below fails if two
        // kinds swap places.
        for (const auto &[kind, label] : SHAPE_TYPE_LABELS) kinds << kind;
        QCOMPARE(kinds, (QStringList{"rectangle", "rounded_rectangle", "ellipse", "line", "arrow"}));
        // Labels are looked up after normalisation: the alias "oval" gets the label of the
        // ellipse, and an unknown word gets the label of the rectangle.
        QCOMPARE(shape_type_label(QStringLiteral("oval")), QStringLiteral("楕円"));
        QCOMPARE(shape_type_label(QStringLiteral("nothing")), QStringLiteral("長方形"));
    }

    void arrow_geometry_matches_the_rule() {
        // With stroke 4 both ends move in by 2, so the shaft starts at x = 2 and the tip is at 200
        // - 2 = 198. The head base lies 28.8 behind the tip, at 169.2, and spreads 14.4 to each
        // side of y = 20, which gives 5.6 and 34.4. The shaft ends at 177.264, past the base and
        // inside the head, so no gap shows between them.
        const ArrowGeometry g = arrow_geometry(QRectF(0, 0, 200, 40), 4);
        QVERIFY(std::fabs(g.head_length - 28.8) < 1e-3);
        QVERIFY(shape_near(g.shaft_start, QPointF(2, 20)));
        QVERIFY(shape_near(g.shaft_end, QPointF(177.264, 20)));
        QVERIFY(std::fabs(g.head_half_height - 14.4) < 1e-3);
        QVERIFY(shape_near(g.tip, QPointF(198, 20)));
        QVERIFY(shape_near(g.upper, QPointF(169.2, 5.6)));
        QVERIFY(shape_near(g.lower, QPointF(169.2, 34.4)));
    }

    void line_like_kinds_are_stroked_never_filled() {
        ShapeStyle style;
        // Stroke is off, fill is red and stroke is green, so the colour channel of a pixel tells
        // which of the two settings painted it.
        style.stroke_enabled = false;
        style.fill_color = QStringLiteral("#ff0000");
        style.stroke_color = QStringLiteral("#00ff00");
        const QImage line = painted(QStringLiteral("line"), style);
        QVERIFY(!line.isNull());
        // (50, 30) is the centre of the 100 x 60 box, where the horizontal line runs. The pixel
        // checked next is 25 pixels above it.
        QVERIFY(qGreen(line.pixel(50, 30)) > 0);      // stroked although stroke is off
        QCOMPARE(qAlpha(line.pixel(50, 5)), 0);       // nothing filled
        const QImage arrow = painted(QStringLiteral("arrow"), style);
        QCOMPARE(qRed(arrow.pixel(90, 30)), 0);       // the head is in the stroke colour
        QVERIFY(qGreen(arrow.pixel(90, 30)) > 0);
        const QImage rect = painted(QStringLiteral("rectangle"), style);
        // The same style on a closed shape gives the opposite result: its centre takes the fill
        // colour.
        QVERIFY(qRed(rect.pixel(50, 30)) > 0);
    }

    void zero_stroke_and_tiny_boxes() {
        ShapeStyle style;
        style.stroke_enabled = true;
        style.stroke_width = 0;   // acts as 0.5
        QVERIFY(qAlpha(painted(QStringLiteral("rectangle"), style).pixel(50, 30)) > 0);
        style.stroke_width = 20;  // wider than the box: nothing is drawn
        // A 20 pixel stroke has no room in a 10 x 10 box, so the shape is left out completely and
        // not drawn beyond the edges.
        const QImage tiny = painted(QStringLiteral("rectangle"), style, QSize(10, 10));
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) QCOMPARE(qAlpha(tiny.pixel(x, y)), 0);
    }

    void corner_radius_is_clamped() {
        ShapeStyle over;
        over.corner_radius = 80;
        ShapeStyle fifty;
        fifty.corner_radius = 50;
        // A radius of 80 must give the same pixels as 50, so values above 50 have no further
        // effect.
        QCOMPARE(painted(QStringLiteral("rounded_rectangle"), over), painted(QStringLiteral("rounded_rectangle"), fifty));
        ShapeStyle under;
        under.corner_radius = -5;
        // A negative radius acts as 0, and a rounded rectangle without radius must match the plain
        // rectangle pixel for pixel.
        QCOMPARE(painted(QStringLiteral("rounded_rectangle"), under), painted(QStringLiteral("rectangle"), ShapeStyle{}));
    }

    // 3000 x 2 = 6000 is cut to 4096 while the height stays 100 x 2 = 200, so each axis is limited
    // alone and the proportions may change. Scale 0.5 acts as 1 and scale 10 as 4, giving 50 x 4 =
    // 200. For the tiny box 0.4 x 2 = 0.8 would be less than a pixel, yet the result is 2.
    void png_sizes_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSize>("size");
        QTest::newRow("clamped axis") << 3000.0 << 100.0 << 2.0 << QSize(4096, 200);
        QTest::newRow("scale below 1") << 50.0 << 20.0 << 0.5 << QSize(50, 20);
        QTest::newRow("scale above 4") << 50.0 << 20.0 << 10.0 << QSize(200, 80);
        QTest::newRow("tiny") << 0.4 << 0.4 << 2.0 << QSize(2, 2);
    }
    void png_sizes() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, scale);
        QFETCH(QSize, size);
        QTemporaryDir dir;
        // Neither folder exists yet, so the renderer has to create the whole path before it saves.
        const QString path = dir.filePath(QStringLiteral("new/folder/shape.png"));
        ShapeStyle style;
        QCOMPARE(render_shape_png(path, width, height, QStringLiteral("ellipse"), style, scale), path);
        // Naming the format makes the load succeed only for real PNG data.
        const QImage image(path, "PNG");
        QCOMPARE(image.size(), size);
        QVERIFY(image.hasAlphaChannel());
    }

    void unwritable_png_fails_with_the_path() {
        QTemporaryDir dir;
        // A regular file stands where a folder is needed, so nothing can be created below it.
        const QString blocker = dir.filePath(QStringLiteral("file"));
        // The temporary QFile is destroyed at the end of this statement, which closes it and
        // leaves an empty file behind.
        QFile(blocker).open(QIODevice::WriteOnly);
        const QString path = blocker + QStringLiteral("/shape.png");
        try {
            render_shape_png(path, 10, 10, QStringLiteral("rectangle"));
            QFAIL("no failure");
        } catch (const IoError &error) {
            QCOMPARE(error.message(), QStringLiteral("図形PNGを保存できませんでした: ") + path);
        }
    }
};

// Painting text or images needs an application object, which QTEST_MAIN creates before the slots
// run.
QTEST_MAIN(TestShapeRenderer)
#include "tst_shape_renderer.moc"
