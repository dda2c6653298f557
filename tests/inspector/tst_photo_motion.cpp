// Geometry of the photo motion presets and of fitting a source to the canvas.
#include "inspector/photo_motion.h"

#include <QTest>

using namespace velmora::inspector;

namespace {

// The tolerance is absolute because factors such as 1.12 and 1.15 have no exact binary form, so a
// computed 1920 * 1.12 need not equal the literal 2150.4. A NaN in a field makes its comparison
// false, so the rectangles count as different.
bool photo_motion_close(const CanvasRect &a, const CanvasRect &b) {
    return qAbs(a.x - b.x) < 1e-6 && qAbs(a.y - b.y) < 1e-6 && qAbs(a.width - b.width) < 1e-6 &&
           qAbs(a.height - b.height) < 1e-6;
}

}  // namespace

// The test columns store their cells through Qt's type system, which is how addColumn and QFETCH
// can carry a CanvasRect. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(velmora::inspector::CanvasRect)

class TestPhotoMotion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void presets_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<CanvasRect>("base");
        QTest::addColumn<CanvasRect>("start");
        QTest::addColumn<CanvasRect>("end");
        const CanvasRect hd{0, 0, 1920, 1080};
        // The zoom grows the base by 15 % about its centre: 1920 * 1.15 = 2208 and half of the
        // extra 288 gives x = -144, while 1080 * 1.15 = 1242 gives y = -81.
        QTest::newRow("zoom in") << QStringLiteral("zoom_in") << hd << hd << CanvasRect{-144, -81, 2208, 1242};
        QTest::newRow("zoom out") << QStringLiteral("zoom_out") << hd << CanvasRect{-144, -81, 2208, 1242} << hd;
        // A pan holds one size, 12 % over the base (2150.4 x 1209.6), which centred would sit at x
        // = -115.2. It travels 5.5 % of the width, 105.6 px, to either side of that: from -220.8
        // to -9.6. The y stays at -64.8.
        QTest::newRow("pan right") << QStringLiteral("pan_right") << hd << CanvasRect{-220.8, -64.8, 2150.4, 1209.6}
                                   << CanvasRect{-9.6, -64.8, 2150.4, 1209.6};
        QTest::newRow("pan left") << QStringLiteral("pan_left") << hd << CanvasRect{-9.6, -64.8, 2150.4, 1209.6}
                                  << CanvasRect{-220.8, -64.8, 2150.4, 1209.6};
        QTest::newRow("unknown key zooms in") << QStringLiteral("spin") << hd << hd
                                              << CanvasRect{-144, -81, 2208, 1242};
        // 5.5 % of 100 px is below the least travel of 8 px.
        QTest::newRow("narrow image travels 8") << QStringLiteral("pan_right") << CanvasRect{10, 10, 100, 50}
                                                << CanvasRect{-4, 7, 112, 56} << CanvasRect{12, 7, 112, 56};
        // Offset base: the centre stays where it was.
        QTest::newRow("offset base") << QStringLiteral("zoom_in") << CanvasRect{100, 200, 400, 200}
                                     << CanvasRect{100, 200, 400, 200} << CanvasRect{70, 185, 460, 230};
    }
    void presets() {
        QFETCH(QString, key);
        QFETCH(CanvasRect, base);
        QFETCH(CanvasRect, start);
        QFETCH(CanvasRect, end);
        const auto [got_start, got_end] = ken_burns_rects(key, base);
        // The message prints the computed rectangle, since a bare boolean failure would not show
        // which side is off. A failed start ends the row before the end is checked.
        QVERIFY2(photo_motion_close(got_start, start), qPrintable(QStringLiteral("start x=%1 y=%2 w=%3 h=%4")
                                                                      .arg(got_start.x).arg(got_start.y)
                                                                      .arg(got_start.width).arg(got_start.height)));
        QVERIFY2(photo_motion_close(got_end, end), qPrintable(QStringLiteral("end x=%1 y=%2 w=%3 h=%4")
                                                                  .arg(got_end.x).arg(got_end.y)
                                                                  .arg(got_end.width).arg(got_end.height)));
    }

    void scaling_keeps_the_centre_and_twenty_pixels() {
        // 10 * 1.15 = 11.5 is below the minimum side, so both sides become 20 and the origin moves
        // to -5 to keep the centre at 5.
        QVERIFY(photo_motion_close(scaled_centered_rect({0, 0, 10, 10}, 1.15), CanvasRect{-5, -5, 20, 20}));
        // The minimum applies to each side alone: the width halves to 100, while the height of 5
        // is raised to 20, which changes the proportions.
        QVERIFY(photo_motion_close(scaled_centered_rect({0, 0, 200, 10}, 0.5), CanvasRect{50, -5, 100, 20}));
    }

    void fit_data() {
        QTest::addColumn<double>("source_w");
        QTest::addColumn<double>("source_h");
        QTest::addColumn<CanvasRect>("rect");
        // The smaller ratio wins: min(1920 / 4000, 1080 / 3000) = 0.36 gives 1440 x 1080, and the
        // spare 480 px is split into x = 240.
        QTest::newRow("4:3 photo in 16:9") << 4000.0 << 3000.0 << CanvasRect{240, 0, 1440, 1080};
        QTest::newRow("wide panorama") << 4000.0 << 1000.0 << CanvasRect{0, 300, 1920, 480};
        QTest::newRow("small image is enlarged") << 192.0 << 108.0 << CanvasRect{0, 0, 1920, 1080};
        QTest::newRow("unreadable image fills the canvas") << 0.0 << 0.0 << CanvasRect{0, 0, 1920, 1080};
        // At a ratio of 0.192 the height would be 0.192 px. It is raised to 20 and centred again,
        // y = (1080 - 20) / 2 = 530.
        QTest::newRow("a sliver keeps 20 px") << 10000.0 << 1.0 << CanvasRect{0, 530, 1920, 20};
    }
    void fit() {
        QFETCH(double, source_w);
        QFETCH(double, source_h);
        QFETCH(CanvasRect, rect);
        QVERIFY(photo_motion_close(fitted_canvas_rect(source_w, source_h, 1920, 1080), rect));
    }
};

QTEST_APPLESS_MAIN(TestPhotoMotion)
#include "tst_photo_motion.moc"
