// The timeline's painting: the tick series of its time axis, rows and
// header column, clip bodies at each detail level, the guides inside clips,
// the overlays over all rows, and a rendered timeline with its ruler
// header.  Widgets are rendered off screen and sampled at a few pixels.
#include "timeline/timeline_header_widget.h"
#include "timeline/timeline_widget.h"
#include "core/sequence_timecode.h"
#include "support/test_support.h"
#include "timeline_fixtures.h"

#include <QDir>
#include <QPainter>
#include <QTest>
#include <stdexcept>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::timeline::testing;

namespace {

// 1000 usable pixels in the clip area; with 10 s on screen, 10 ms a pixel.
constexpr int PAINTING_WIDGET_WIDTH = 1000 + 128 + 10;
constexpr double CONTENT_LEFT = 128.0;

std::unique_ptr<TimelineWidget> make_painting_widget(std::int64_t duration = 10000, bool embedded_ruler = false) {
    auto w = std::make_unique<TimelineWidget>();
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->set_embedded_ruler(embedded_ruler);
    w->resize(PAINTING_WIDGET_WIDTH, 400);
    w->show();
    w->set_duration(duration);
    return w;
}

QColor pixel(const QImage &image, double x, double y) { return image.pixelColor(int(x), int(y)); }

// The colour `over` gives when painted onto `under`.
QColor blended(const QColor &under, const QColor &over) {
    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
    one.fill(under);
    QPainter painter(&one);
    painter.fillRect(QRect(0, 0, 1, 1), over);
    painter.end();
    return one.pixelColor(0, 0);
}

bool painting_near(const QColor &a, const QColor &b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

ClipPtr image_clip(const QString &id, std::int64_t start, std::int64_t end) {
    ClipPtr c = clip(id, start, end);
    c->kind = ClipKind::Image;
    c->has_visual = true;
    c->name = QString();
    return c;
}

// How many pixels of column x between y0 and y1 satisfy the test.
int count_in_column(const QImage &image, int x, int y0, int y1, const std::function<bool(const QColor &)> &test) {
    int n = 0;
    for (int y = y0; y < y1; ++y) n += test(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

// The first pixel of a grid over the rectangle and its surroundings where
// the two images differ by more than rounding, or empty.
QString differing_pixel_around(const QImage &a, const QImage &b, const QRectF &r) {
    for (int y = int(r.top()) - 6; y <= int(r.bottom()) + 6; y += 3) {
        for (int x = int(r.left()) - 6; x <= int(r.right()) + 6; x += 7) {
            if (!painting_near(pixel(a, x, y), pixel(b, x, y), 2)) {
                return QStringLiteral("%1,%2: %3 %4").arg(x).arg(y).arg(pixel(a, x, y).name(), pixel(b, x, y).name());
            }
        }
    }
    return {};
}

bool pinkish(const QColor &c) { return c.red() > c.green() + 40 && c.blue() > c.green() + 30; }

}  // namespace

class TestTimelinePainting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- tick series -------------------------------------------------------------

    void millisecond_series_data() {
        QTest::addColumn<double>("span");
        QTest::addColumn<double>("width");
        QTest::addColumn<std::int64_t>("major");
        QTest::addColumn<std::int64_t>("minor");
        QTest::newRow("60 s in 1000 px") << 60000.0 << 1000.0 << std::int64_t(10000) << std::int64_t(2000);
        QTest::newRow("15 s step, not 20 s") << 120000.0 << 1000.0 << std::int64_t(15000) << std::int64_t(3000);
        QTest::newRow("30 s step, not 50 s") << 240000.0 << 1000.0 << std::int64_t(30000) << std::int64_t(6000);
        QTest::newRow("100 h in 500 px: 5 h at most") << 360000000.0 << 500.0 << std::int64_t(18000000)
                                                      << std::int64_t(3600000);
        QTest::newRow("2 ms has a 1 ms minor") << 10.0 << 1000.0 << std::int64_t(2) << std::int64_t(1);
        QTest::newRow("exact fit keeps the step") << 10000.0 << 112.0 << std::int64_t(10000) << std::int64_t(2000);
        QTest::newRow("zero width reads as one pixel") << 1.0 << 0.0 << std::int64_t(200) << std::int64_t(40);
    }
    void millisecond_series() {
        QFETCH(double, span);
        QFETCH(double, width);
        QFETCH(std::int64_t, major);
        QFETCH(std::int64_t, minor);
        QCOMPARE(nice_timeline_tick_ms(span, width), major);
        QCOMPARE(minor_timeline_tick_ms(major), minor);
    }

    void frame_steps() {
        const QList<QPair<double, std::int64_t>> cases = {{1.2, 2}, {3.35, 5}, {11.0, 20}, {24.8, 50},
                                                          {0.3, 1}, {10.0, 10}, {1.0, 1}};
        for (const auto &[raw, step] : cases) QCOMPARE(nice_frame_step(raw), step);
        // A target under 48 px is raised to 48.
        QCOMPARE(nice_timeline_tick_ms(1000.0, 1000.0, 10.0), std::int64_t(50));
    }

    // The frame ruler holds from 4.5 px a frame; majors and minors are
    // counted from frame 0, not from the visible start.
    void frame_ruler() {
        const auto one_second = visible_frame_ruler(0.0, 1000.0, 1000.0, 30000, 1001);
        QVERIFY(one_second);
        QCOMPARE(one_second->major_step, std::int64_t(5));
        QCOMPARE(one_second->minor_step, std::int64_t(1));
        QVERIFY(one_second->frames.front() == (RulerFrame{0, 0}));
        QCOMPARE(one_second->frames.size(), std::size_t(31));  // frames 0..30, frame 30 at 1001 ms
        QVERIFY(!visible_frame_ruler(0.0, 10000.0, 1000.0, 30000, 1001));
        // 4.5 px a frame exactly holds, just under does not.
        QVERIFY(visible_frame_ruler(0.0, 1000.0, 135.0, 30, 1));
        QVERIFY(!visible_frame_ruler(0.0, 1000.0, 134.9, 30, 1));

        // A panned view: ticks stay on multiples of the step from frame 0.
        const auto panned = ruler_tick_series(1234.0, 2234.0, 1000.0, 30, 1, [](double ms) { return ms; });
        QVERIFY(panned.frame_ruler);
        QCOMPARE(panned.frame_ruler->major_step, std::int64_t(5));
        QVERIFY(!panned.grid.empty());
        for (const auto &[x, major] : panned.grid) {
            QVERIFY(major);  // a major step of 5 gives majors only
            const std::int64_t index = sequence_frame(x, 30);
            QCOMPARE(index % 5, std::int64_t(0));
        }
        // 112 px or more a frame: every frame labelled, no grid lines.
        const auto wide = ruler_tick_series(0.0, 100.0, 1000.0, 30, 1, [](double ms) { return ms; });
        QVERIFY(wide.frame_ruler);
        QCOMPARE(wide.frame_ruler->major_step, std::int64_t(1));
        QVERIFY(wide.grid.empty());
    }

    void millisecond_grid() {
        // 60 s in 1000 px from 1 s: minors every 2 s, majors on multiples of 10 s.
        const auto series = ruler_tick_series(1000.0, 61000.0, 1000.0, 30000, 1001, [](double ms) { return ms; });
        QVERIFY(!series.frame_ruler);
        QCOMPARE(series.major_ms, std::int64_t(10000));
        QVERIFY(!series.grid.empty());
        QCOMPARE(series.grid.front().first, 2000.0);
        for (const auto &[t, major] : series.grid) {
            QCOMPARE(std::int64_t(t) % 2000, std::int64_t(0));
            QCOMPARE(major, std::int64_t(t) % 10000 == 0);
        }
        // One minor past the end is still listed, for lines at the right edge.
        QCOMPARE(series.grid.back().first, 62000.0);
    }

    // ---- rows and header column ------------------------------------------------------

    void row_and_header_colours_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("row_fill");
        QTest::addColumn<QString>("header_fill");
        QTest::newRow("even") << 0 << false << false << "#171e25" << "#273039";
        QTest::newRow("odd") << 1 << false << false << "#131a21" << "#273039";
        QTest::newRow("selected") << 1 << true << false << "#222c35" << "#303a44";
        QTest::newRow("locked wins") << 0 << true << true << "#10161c" << "#202830";
    }
    void row_and_header_colours() {
        QFETCH(int, row);
        QFETCH(bool, selected);
        QFETCH(bool, locked);
        QFETCH(QString, row_fill);
        QFETCH(QString, header_fill);
        auto w = make_painting_widget();
        std::vector<TrackPtr> tracks{track("t1", {clip("a", 5000, 6000)}), track("t2", {clip("b", 5000, 6000)})};
        tracks[std::size_t(row)]->locked = locked;
        w->set_timeline_tracks(tracks);
        if (selected) w->set_selected_layers({row == 0 ? QStringLiteral("a") : QStringLiteral("b")});
        const QImage shown = w->grab().toImage();
        const QRectF r = w->_row_geometry(row);
        // Between two grid lines (every 40 px) and away from the clip.
        QCOMPARE(pixel(shown, CONTENT_LEFT + 20, r.center().y()).name(), row_fill);
        QCOMPARE(pixel(shown, CONTENT_LEFT - 4, r.top() + 15).name(), header_fill);
        QCOMPARE(pixel(shown, CONTENT_LEFT - 3, r.top() + 15).name(), QStringLiteral("#56616d"));
        QCOMPARE(pixel(shown, 1, r.top() + 15).name(), selected ? QStringLiteral("#a8b0b9") : header_fill);
    }

    // Header buttons: unavailable, active in their own colour, inactive; the
    // lock in its own look; an unnamed track shows "Track".
    void header_buttons() {
        auto w = make_painting_widget();
        TrackPtr t = track("t1");
        t->name = QString();
        t->video_enabled = true;
        t->has_visual = true;
        t->audio_enabled = false;
        t->has_audio = true;
        TrackPtr locked = track("t2");
        locked->locked = true;
        locked->has_visual = false;
        w->set_timeline_tracks({t, locked});
        w->set_target_track_id(QStringLiteral("t1"));
        const QImage shown = w->grab().toImage();
        const double y0 = w->_row_geometry(0).top() + 29.0 + 3.0;  // 86 px rows: buttons 29 px down
        const double y1 = w->_row_geometry(1).top() + 29.0 + 3.0;
        QCOMPARE(pixel(shown, 5 + 3, y0).name(), QStringLiteral("#496d8a"));   // V active
        QCOMPARE(pixel(shown, 32 + 3, y0).name(), QStringLiteral("#343a42"));  // A available, off
        QCOMPARE(pixel(shown, 86 + 3, y0).name(), QStringLiteral("#2f78b7"));  // T: the target track
        QCOMPARE(pixel(shown, 5 + 3, y1).name(), QStringLiteral("#1d2127"));   // V without pictures
        QCOMPARE(pixel(shown, 59 + 3, y1).name(), QStringLiteral("#766449"));  // lock, locked
        QCOMPARE(pixel(shown, 86 + 3, y1).name(), QStringLiteral("#1d2127"));  // T unavailable when locked
        // The name "Track" is drawn: some pixel of its box differs from the header fill.
        bool text = false;
        for (int x = 25; x < 80 && !text; ++x) {
            for (int y = int(w->_row_geometry(0).top()) + 8; y < int(w->_row_geometry(0).top()) + 20; ++y) {
                text = text || pixel(shown, x, y).name() != QStringLiteral("#273039");
            }
        }
        QVERIFY(text);
    }

    // ---- clips -----------------------------------------------------------------

    // The body colour by state over the row fill, as drawn directly (during
    // a drag; track images add their own selection tint).
    void clip_bodies_data() {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("darker");
        QTest::addColumn<int>("alpha");
        QTest::newRow("plain") << false << false << true << 123 << 224;
        QTest::newRow("selected") << true << false << true << 123 << 248;
        QTest::newRow("hidden") << false << false << false << 220 << 140;
        QTest::newRow("locked, even selected") << true << true << true << 175 << 128;
    }
    void clip_bodies() {
        QFETCH(bool, selected);
        QFETCH(bool, locked);
        QFETCH(bool, visible);
        QFETCH(int, darker);
        QFETCH(int, alpha);
        auto w = make_painting_widget();
        w->_timeline_static_cache_enabled = false;
        ClipPtr c = image_clip("a", 2000, 6000);
        c->visible = visible;
        TrackPtr t = track("t1", {c});
        t->locked = locked;
        w->set_timeline_tracks({t});
        if (selected) w->set_selected_layers({QStringLiteral("a")});
        const QImage shown = w->grab().toImage();
        const QRectF r = w->_clip_rect(0, *c);
        QColor body = QColor(QStringLiteral("#a36bc3")).darker(darker);
        body.setAlpha(alpha);
        QColor under(locked ? QStringLiteral("#10161c") : (selected ? QStringLiteral("#222c35") : QStringLiteral("#171e25")));
        // Away from the grid lines (x 40 px apart from the content left) and the badges.
        const QPointF probe(CONTENT_LEFT + 300.0 + 20.0, r.bottom() - 12.0);
        QColor expected = blended(under, body);
        if (!visible) expected = blended(expected, QColor(10, 12, 15, 65));
        if (!visible || locked) {
            // The veil's and hatch's lines run diagonally; find a pixel between them.
            bool found = false;
            for (int dx = 0; dx < 12 && !found; ++dx) found = painting_near(pixel(shown, probe.x() + dx, probe.y()), expected);
            QVERIFY2(found, qPrintable(expected.name()));
        } else {
            QVERIFY2(painting_near(pixel(shown, probe.x(), probe.y()), expected),
                     qPrintable(pixel(shown, probe.x(), probe.y()).name() + u' ' + expected.name()));
        }
        // A selected clip carries its bars; an unselected one does not.
        QCOMPARE(pixel(shown, r.left() + 2, r.center().y()).name() == QStringLiteral("#e1e4e7"), selected);
        QCOMPARE(pixel(shown, r.right() - 3, r.center().y()).name() == QStringLiteral("#e1e4e7"), selected);
    }

    void clip_colour_rule_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("supplied");
        QTest::addColumn<bool>("visual");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QString>("colour");
        QTest::newRow("shape keeps its colour") << int(ClipKind::Shape) << "#123456" << true << false << "#123456";
        QTest::newRow("text with an invalid colour") << int(ClipKind::Text) << "nonsense" << true << false << "#73808d";
        QTest::newRow("video with a colour") << int(ClipKind::Video) << "#654321" << true << true << "#654321";
        QTest::newRow("audio") << int(ClipKind::Audio) << "" << false << true << "#3fa46d";
        QTest::newRow("sound-only video") << int(ClipKind::Video) << "" << false << true << "#3fa46d";
        QTest::newRow("image") << int(ClipKind::Image) << "" << true << false << "#a36bc3";
        QTest::newRow("video") << int(ClipKind::Video) << "" << true << false << "#3f95c8";
        QTest::newRow("unknown without pictures") << int(ClipKind::Unknown) << "" << false << false << "#73808d";
    }
    void clip_colour_rule() {
        QFETCH(int, kind);
        QFETCH(QString, supplied);
        QFETCH(bool, visual);
        QFETCH(bool, audio);
        QFETCH(QString, colour);
        TimelineClip c;
        c.kind = ClipKind(kind);
        c.color = supplied;
        c.has_visual = visual;
        c.has_audio_source = audio;
        QCOMPARE(TimelineWidget::_timeline_clip_color(c).name(), colour);
    }

    // At 24 px a clip shows its badges; at 23 px only its body, unless it
    // is selected (drawn in full on the direct path; track images keep the
    // narrow form and only overlay the selection).
    void detail_threshold_data() {
        QTest::addColumn<bool>("images");
        QTest::newRow("track images") << true;
        QTest::newRow("direct") << false;
    }
    void detail_threshold() {
        QFETCH(bool, images);
        auto w = make_painting_widget();
        w->_timeline_static_cache_enabled = images;
        ClipPtr wide = image_clip("wide", 1000, 1240);     // 24 px
        ClipPtr narrow = image_clip("narrow", 3000, 3230);  // 23 px
        ClipPtr chosen = image_clip("chosen", 5000, 5230);  // 23 px, selected
        w->set_timeline_tracks({track("t1", {wide, narrow, chosen})});
        w->set_selected_layers({QStringLiteral("chosen")});
        const QImage shown = w->grab().toImage();
        const auto badge_drawn = [&](const ClipPtr &c) {
            const QRectF r = w->_clip_rect(0, *c);
            // The badge's dark fill at its top left, inside its outline,
            // against the body below it.
            const QColor inside = pixel(shown, r.left() + 7, r.top() + 9);
            const QColor body = pixel(shown, r.left() + 7, r.bottom() - 8);
            return inside.lightness() < body.lightness() - 25;
        };
        QVERIFY(badge_drawn(wide));
        QVERIFY(!badge_drawn(narrow));
        QCOMPARE(badge_drawn(chosen), !images);
    }

    // One badge per letter of the clip's kind, the first after the still.
    void kind_badges_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("visual");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<int>("badges");
        QTest::newRow("video with sound: V A") << int(ClipKind::Video) << true << true << 2;
        QTest::newRow("video without sound: V") << int(ClipKind::Video) << true << false << 1;
        QTest::newRow("neither: V") << int(ClipKind::Base) << false << false << 1;
        QTest::newRow("audio: A") << int(ClipKind::Audio) << false << true << 1;
        QTest::newRow("shape: S") << int(ClipKind::Shape) << true << false << 1;
    }
    void kind_badges() {
        QFETCH(int, kind);
        QFETCH(bool, visual);
        QFETCH(bool, audio);
        QFETCH(int, badges);
        auto w = make_painting_widget();
        ClipPtr c = clip("a", 2000, 6000);
        c->kind = ClipKind(kind);
        c->has_visual = visual;
        c->has_audio_source = audio;
        c->name = QString();
        w->set_timeline_tracks({track("t1", {c})});
        const QImage shown = w->grab().toImage();
        const QRectF r = w->_clip_rect(0, *c);
        const double size = std::min(15.0, std::max(12.0, r.height() - 8.0));
        int drawn = 0;
        for (int i = 0; i < 3; ++i) {
            const double x = r.left() + 4.0 + i * (size + 3.0) + 3.0;
            // The badge's dark fill above the volume lane, against the body below.
            const QColor inside = pixel(shown, x, r.top() + 6);
            const QColor body = pixel(shown, x, r.top() + 21);
            drawn += inside.lightness() < body.lightness() - 25 ? 1 : 0;
        }
        QCOMPARE(drawn, badges);
    }

    // The hatch of a locked clip at the visible start stays inside the body
    // and never runs into the header column.
    void locked_hatch_stays_inside_the_clip() {
        for (const bool images : {true, false}) {
            auto w = make_painting_widget();
            w->_timeline_static_cache_enabled = images;
            ClipPtr c = image_clip("a", 0, 3000);
            TrackPtr t = track("t1", {c});
            t->locked = true;
            w->set_timeline_tracks({t});
            const QImage shown = w->grab().toImage();
            const QRectF r = w->_clip_rect(0, *c);
            for (int y = int(r.top()) + 4; y < int(r.bottom()) - 4; y += 3) {
                QCOMPARE(pixel(shown, CONTENT_LEFT - 5, y).name(), QStringLiteral("#202830"));
            }
            QSet<QString> colours;
            for (int x = int(r.left()) + 100; x < int(r.left()) + 124; ++x) colours << pixel(shown, x, r.center().y()).name();
            QVERIFY2(colours.size() >= 2, "the hatch lines show");
        }
    }

    // The mark being dragged is drawn larger and lighter; others plain.
    void keyframe_marks() {
        auto w = make_painting_widget();
        ClipPtr c = image_clip("a", 1000, 6000);
        c->keyframes = {2000, 4000};
        c->opacity = 0.5;
        w->set_timeline_tracks({track("t1", {c})});
        const QRectF r = w->_clip_rect(0, *c);
        const double y = opacity_y(r, 0.5);
        QImage shown = w->grab().toImage();
        QCOMPARE(pixel(shown, w->_x_for_ms(2000), y).name(), QStringLiteral("#d8c47b"));
        w->_keyframe_drag = Json{{"layer_id", "a"}, {"new_time", 4000}};
        shown = w->grab().toImage();
        QCOMPARE(pixel(shown, w->_x_for_ms(2000), y).name(), QStringLiteral("#d8c47b"));
        QCOMPARE(pixel(shown, w->_x_for_ms(4000), y).name(), QStringLiteral("#fff3b0"));
        // Radius 7: 6 px to the side is still the mark; the plain one ends before.
        QVERIFY(pixel(shown, w->_x_for_ms(4000) + 4, y).lightness() > 150);
        QVERIFY(pixel(shown, w->_x_for_ms(2000) + 6, y).name() != QStringLiteral("#d8c47b"));
    }

    // ---- guides inside clips ---------------------------------------------------

    // The opacity line sits at the clip's opacity and is brighter and wider
    // on an interactive clip; fade shading and handles follow the
    // normalised fades, handles only while interactive.
    void opacity_line_and_fades() {
        auto w = make_painting_widget();
        ClipPtr plain = image_clip("p", 1000, 5000);
        plain->opacity = 0.5;
        ClipPtr c = image_clip("a", 1000, 5000);
        c->opacity = 0.5;
        c->visual_fade_in_ms = 3000;  // with 3000 out on 4000 ms: 2000 and 2000
        c->visual_fade_out_ms = 3000;
        w->set_timeline_tracks({track("t0", {plain}), track("t1", {c})});
        const QRectF p = w->_clip_rect(0, *plain);
        const auto line_blue = [&](const QImage &image) {
            int best = 0;
            for (int y = int(opacity_y(p, 0.5)) - 2; y <= int(opacity_y(p, 0.5)) + 2; ++y) {
                best = std::max(best, pixel(image, w->_x_for_ms(2000), y).blue());
            }
            return best;
        };
        QImage shown = w->grab().toImage();
        const int quiet_line = line_blue(shown);
        QVERIFY(quiet_line > pixel(shown, w->_x_for_ms(2000), p.bottom() - 12).blue() + 30);
        w->set_selected_layers({QStringLiteral("p")});
        QVERIFY(line_blue(w->grab().toImage()) > quiet_line + 20);  // "#b8e8ff", wider
        w->set_selected_layers({});

        const QRectF r = w->_clip_rect(1, *c);
        const double x_mid = w->_x_for_ms(3000);
        const double y_line = opacity_y(r, 0.5);
        shown = w->grab().toImage();
        // Shade above the fade-in ramp near the clip start, none under it.
        const QColor body = pixel(shown, x_mid, r.bottom() - 10);
        const QColor shaded = pixel(shown, w->_x_for_ms(1300), r.top() + 12);
        QVERIFY2(shaded.lightness() < body.lightness() - 8, qPrintable(shaded.name() + u' ' + body.name()));
        // The ramp meets the opacity line at 2000 ms from the start (3000 ms).
        const QColor at_peak = pixel(shown, x_mid, y_line);
        QVERIFY(at_peak.red() > 150);
        // No handles while not interactive.
        QVERIFY(pixel(shown, x_mid, y_line).name() != QStringLiteral("#ffe082"));

        w->set_selected_layers({QStringLiteral("a")});
        shown = w->grab().toImage();
        QCOMPARE(pixel(shown, x_mid, y_line).name(), QStringLiteral("#ffe082"));
    }

    // The volume line reads the effective gain on a -60..0 dB lane: a clip
    // louder than unity sits at the lane's top; its keyframes are diamonds.
    void volume_line_and_keyframes() {
        auto w = make_painting_widget();
        ClipPtr loud = clip("loud", 1000, 5000);
        loud->kind = ClipKind::Audio;
        loud->has_visual = false;
        loud->has_audio_source = true;
        loud->audio_volume = 2.0;
        ClipPtr keyed = clip("keyed", 1000, 5000);
        keyed->kind = ClipKind::Audio;
        keyed->has_visual = false;
        keyed->has_audio_source = true;
        keyed->audio_keyframes = {{3000, 0.001}};
        w->set_timeline_tracks({track("t1", {loud}), track("t2", {keyed})});
        const QImage shown = w->grab().toImage();
        const QRectF r = w->_clip_rect(0, *loud);
        const double top = volume_y(r, 1.0);
        QCOMPARE(top, audio_wave_rect(r).top());
        const auto greenish = [](const QColor &p) { return p.green() > p.red() + 60 && p.green() > 150; };
        QVERIFY(count_in_column(shown, int(w->_x_for_ms(2000)), int(top) - 3, int(top) + 4, greenish) >= 1);
        const QRectF k = w->_clip_rect(1, *keyed);
        QCOMPARE(pixel(shown, w->_x_for_ms(3000), volume_y(k, 0.001)).name(), QStringLiteral("#9cffbd"));
    }

    // ---- overlays --------------------------------------------------------------

    void playhead_marks_and_guides() {
        auto w = make_painting_widget();
        w->set_timeline_tracks({track("t1"), track("t2")});
        w->set_position(5000, false);  // x 628
        w->set_marks(2000, 8000);
        w->_snap_guide_ms = 7000;      // x 828
        const QImage shown = w->grab().toImage();
        const double bottom = w->_tracks_bottom();
        // The playhead: 2 px, from the very top to 2 px below the tracks.
        QCOMPARE(pixel(shown, 627, 3).name(), QStringLiteral("#df5c61"));
        QCOMPARE(pixel(shown, 628, 3).name(), QStringLiteral("#df5c61"));
        QVERIFY(pixel(shown, 626, 3).name() != QStringLiteral("#df5c61"));
        QVERIFY(pixel(shown, 629, 3).name() != QStringLiteral("#df5c61"));
        QCOMPARE(pixel(shown, 628, bottom + 1).name(), QStringLiteral("#df5c61"));
        QVERIFY(pixel(shown, 628, bottom + 3).name() != QStringLiteral("#df5c61"));
        QCOMPARE(pixel(shown, 328, 100).name(), QStringLiteral("#58b789"));
        QCOMPARE(pixel(shown, 928, 100).name(), QStringLiteral("#d2a15d"));
        // The in/out range tints the rows between the marks.
        QVERIFY(pixel(shown, 500, 50) != pixel(shown, 200, 50));
        // The snap guide: pink and dashed, drawn down the rows only.
        const int pink = count_in_column(shown, 828, int(w->_timeline_top), int(bottom), pinkish);
        QVERIFY2(pink > 10 && pink < int(bottom - w->_timeline_top) - 10, qPrintable(QString::number(pink)));
        QVERIFY(!pinkish(pixel(shown, 828, 3)));
        QVERIFY(!pinkish(pixel(shown, 825, 100)));
    }

    // Without tracks: the hint, and no playhead; without duration neither.
    void empty_timeline() {
        auto w = make_painting_widget();
        w->set_position(5000, false);
        const QImage shown = w->grab().toImage();
        QCOMPARE(pixel(shown, 628, 3).name(), QStringLiteral("#0f1419"));
        QCOMPARE(pixel(shown, 628, 200).name(), QStringLiteral("#0f1419"));
        int hint = 0;
        for (int x = 300; x < 1000; ++x) hint += pixel(shown, x, 60).name() != QStringLiteral("#0f1419") ? 1 : 0;
        QVERIFY(hint > 0);
    }

    // Two markers at one time: both lines drawn, the selected one lighter
    // and wider; an invalid colour is drawn in the default.
    void markers() {
        auto w = make_painting_widget();
        w->set_timeline_tracks({track("t1")});
        w->set_markers({Json{{"marker_id", "m1"}, {"time_ms", 3000}, {"color", "#ff0000"}},
                        Json{{"marker_id", "m2"}, {"time_ms", 6000}, {"color", "not a colour"}}});
        QImage shown = w->grab().toImage();
        const auto reddish = [](const QColor &p) { return p.red() > 150 && p.green() < 90; };
        const auto yellowish = [](const QColor &p) { return p.red() > 100 && p.green() > 90 && p.blue() < p.green() - 20; };
        QVERIFY(count_in_column(shown, 428, 8, 90, reddish) > 5);
        QVERIFY(count_in_column(shown, 728, 8, 90, yellowish) + count_in_column(shown, 727, 8, 90, yellowish) > 5);
        const int plain_width = count_in_column(shown, 429, 8, 90, reddish) + count_in_column(shown, 427, 8, 90, reddish);
        w->select_marker(w->markers.front());
        shown = w->grab().toImage();
        const auto light = [](const QColor &p) { return p.red() > 200 && p.green() > 30 && p.green() < 120; };
        const int selected_width = count_in_column(shown, 429, 8, 90, light) + count_in_column(shown, 427, 8, 90, light);
        QVERIFY2(selected_width > plain_width, qPrintable(QString::number(selected_width) + u' ' + QString::number(plain_width)));
    }

    // The embedded ruler's band and the razor's mark in it.
    void embedded_ruler() {
        auto w = make_painting_widget(10000, true);
        w->set_timeline_tracks({track("t1")});
        QImage shown = w->grab().toImage();
        QCOMPARE(pixel(shown, 5, 30).name(), QStringLiteral("#171d23"));
        QCOMPARE(w->_row_geometry(0).top(), 68.0);
        const auto yellow = [](const QColor &p) { return p.red() > 120 && p.blue() < p.red() - 40; };
        int razor = 0;
        for (int x = 4; x < 88; ++x) razor += count_in_column(shown, x, 3, 23, yellow);
        QCOMPARE(razor, 0);
        w->set_razor_mode(true);
        shown = w->grab().toImage();
        for (int x = 4; x < 88; ++x) razor += count_in_column(shown, x, 3, 23, yellow);
        QVERIFY(razor > 0);
    }

    // A track image that fails is drawn directly in the same paint.
    void failing_track_image_row_still_shows_its_clip() {
        auto w = make_painting_widget();
        ClipPtr a = image_clip("a", 2000, 6000);
        ClipPtr b = image_clip("b", 2000, 6000);
        w->set_timeline_tracks({track("t1", {a}), track("t2", {b})});
        w->_static_cache_fault = [](int row) {
            if (row == 0) throw std::runtime_error("broken");
        };
        const QImage shown = w->grab().toImage();
        const QColor first = pixel(shown, 448, w->_clip_rect(0, *a).bottom() - 12);
        const QColor second = pixel(shown, 448, w->_clip_rect(1, *b).bottom() - 12);
        QVERIFY2(first.name() != QStringLiteral("#171e25"), qPrintable(first.name()));
        QVERIFY(second.name() != QStringLiteral("#131a21"));
        QVERIFY(!w->_timeline_static_cache_enabled);
    }

    // Rows painted directly (as during a drag) draw unselected clips from
    // kept pictures: the picture matches the clip drawn straight onto the
    // widget, is reused while the clip stays the same and is drawn afresh
    // when a gesture changes the clip in place.
    void direct_paint_keeps_clip_pictures_only_while_they_match() {
        auto w = make_painting_widget();
        ClipPtr c = clip("a", 1000, 5000);
        c->kind = ClipKind::Video;
        c->has_visual = true;
        c->has_audio_source = true;
        c->opacity = 0.5;
        c->opacity_keyframes = {{2000, 0.25}, {4000, 0.75}};
        c->visual_fade_in_ms = 500;
        c->waveform = WaveformPeaks{QByteArray(400, char(90)), 100, 4000};
        c->waveform_key = QStringLiteral("source");
        w->set_timeline_tracks({track("t0", {c})});
        w->_timeline_static_cache_enabled = false;

        // Drawn straight onto the widget: a mark being dragged skips the pictures.
        w->_keyframe_drag = Json{{"layer_id", "a"}};
        const QImage direct = w->grab().toImage();
        QCOMPARE(w->clip_image_cache().size(), 0);
        w->_keyframe_drag.reset();
        const QImage kept = w->grab().toImage();
        QCOMPARE(w->clip_image_cache().size(), 1);
        const QRectF r = w->_clip_rect(0, *c);
        QCOMPARE(differing_pixel_around(kept, direct, r), QString());
        const std::int64_t hits = w->clip_image_cache().hits();
        QCOMPARE(w->grab().toImage(), kept);
        QCOMPARE(w->clip_image_cache().hits(), hits + 1);

        // Changed in place, as the level drags do: drawn afresh, as the
        // changed clip looks when drawn straight onto the widget.
        c->opacity_keyframes = {{2000, 0.25}, {4000, 0.25}};
        const QImage moved = w->grab().toImage();
        QVERIFY(moved != kept);
        w->_keyframe_drag = Json{{"layer_id", "a"}};
        const QImage moved_direct = w->grab().toImage();
        w->_keyframe_drag.reset();
        QCOMPARE(differing_pixel_around(moved, moved_direct, r), QString());
        QCOMPARE(w->clip_image_cache().size(), 1);
    }

    void clip_picture_cache_budget_and_tracks() {
        TimelineClip a;
        a.layer_id = QStringLiteral("a");
        a.track_id = QStringLiteral("t1");
        TimelineClip b = a;
        b.layer_id = QStringLiteral("b");
        b.track_id = QStringLiteral("t2");
        ClipImageGeometry g;
        g.width = 10.0;
        ClipImageCache cache(150);
        cache.store(a, g, QImage(10, 10, QImage::Format_ARGB32_Premultiplied));
        cache.store(b, g, QImage(10, 10, QImage::Format_ARGB32_Premultiplied));  // past the budget: not kept
        QCOMPARE(cache.size(), 1);
        QCOMPARE(cache.pixels(), 100);
        QVERIFY(cache.lookup(a, g));
        QVERIFY(!cache.lookup(b, g));
        ClipImageGeometry wider = g;
        wider.width = 11.0;
        QVERIFY(!cache.lookup(a, wider));
        TimelineClip renamed = a;
        renamed.name = QStringLiteral("x");
        QVERIFY(!cache.lookup(renamed, g));
        // A smaller picture for the same clip replaces the earlier one.
        cache.store(a, g, QImage(5, 5, QImage::Format_ARGB32_Premultiplied));
        QCOMPARE(cache.pixels(), 25);
        cache.store(b, g, QImage(10, 10, QImage::Format_ARGB32_Premultiplied));
        QCOMPARE(cache.size(), 2);
        cache.clear_tracks({QStringLiteral("t1")});
        QCOMPARE(cache.size(), 1);
        QCOMPARE(cache.pixels(), 100);
        QVERIFY(cache.lookup(b, g));
    }

    // Over-long fade pairs shrink together; the fade-in is rounded halves
    // to even and the fade-out takes the rest.
    void fade_pairs_are_normalised_data() {
        QTest::addColumn<std::int64_t>("length");
        QTest::addColumn<std::int64_t>("fade_in");
        QTest::addColumn<std::int64_t>("fade_out");
        QTest::addColumn<std::int64_t>("in");
        QTest::addColumn<std::int64_t>("out");
        QTest::newRow("3000 + 3000 on 4000") << std::int64_t(4000) << std::int64_t(3000) << std::int64_t(3000)
                                             << std::int64_t(2000) << std::int64_t(2000);
        QTest::newRow("1001 + 3000 on 3000") << std::int64_t(3000) << std::int64_t(1001) << std::int64_t(3000)
                                             << std::int64_t(751) << std::int64_t(2249);
        QTest::newRow("2.5 rounds to even, down") << std::int64_t(5) << std::int64_t(5) << std::int64_t(5)
                                                  << std::int64_t(2) << std::int64_t(3);
        QTest::newRow("3.5 rounds to even, up") << std::int64_t(7) << std::int64_t(9) << std::int64_t(7)
                                                << std::int64_t(4) << std::int64_t(3);
        QTest::newRow("each limited to the clip first") << std::int64_t(1000) << std::int64_t(5000) << std::int64_t(-20)
                                                        << std::int64_t(1000) << std::int64_t(0);
    }
    void fade_pairs_are_normalised() {
        QFETCH(std::int64_t, length);
        QFETCH(std::int64_t, fade_in);
        QFETCH(std::int64_t, fade_out);
        QFETCH(std::int64_t, in);
        QFETCH(std::int64_t, out);
        TimelineClip c;
        c.start_ms = 1000;
        c.end_ms = 1000 + length;
        c.visual_fade_in_ms = c.audio_fade_in_ms = fade_in;
        c.visual_fade_out_ms = c.audio_fade_out_ms = fade_out;
        QCOMPARE(normalized_fades(c, FadeChannel::Visual), std::make_pair(in, out));
        QCOMPARE(normalized_fades(c, FadeChannel::Audio), std::make_pair(in, out));
    }

    // An image larger than the whole budget is drawn, then not kept.
    void oversized_waveform_drawn_but_not_kept() {
        auto w = make_painting_widget();
        TimelineClip c;
        c.start_ms = 0;
        c.end_ms = 1000;
        c.has_audio_source = true;
        c.waveform = WaveformPeaks{QByteArray(40, char(255)), 40, 1000};
        c.waveform_key = QStringLiteral("big");
        QImage canvas(3000, 2500, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        w->_draw_waveform(painter, c, QRectF(0, 0, 3000, 2500), false, 0, 1000);
        painter.end();
        QVERIFY(canvas.pixelColor(1500, 1250).lightness() > 100);
        QCOMPARE(w->waveform_render_cache().size(), 0);
        QCOMPARE(w->waveform_render_cache().pixels(), 0);
        QCOMPARE(w->waveform_render_cache().misses(), 1);
    }

    // ---- waveform identity -----------------------------------------------------

    // Peaks without a waveform key are known by their buffer's address; a
    // later buffer of the same size and bytes must not take over the image
    // of a freed one, so the cache keeps the buffer alive.
    void legacy_waveform_identity_never_matches_another_buffer() {
        auto w = make_painting_widget();
        const WaveformSlice slice{0, 40, 50, 30};
        const auto make_peaks = [] {
            QByteArray peaks(4096, char(40));
            peaks[2000] = char(200);
            return peaks;
        };
        TimelineClip first;
        first.start_ms = 0;
        first.end_ms = 1000;
        first.has_audio_source = true;
        first.waveform = WaveformPeaks{make_peaks(), 40, 1000};
        const QString identity = waveform_identity(first);
        QVERIFY(identity.startsWith(QStringLiteral("legacy:")));
        w->_waveform_pixmap(first, slice, false, 0, 1000);
        first.waveform.peaks = QByteArray();  // the clip lets go of its buffer
        for (int i = 0; i < 20; ++i) {
            TimelineClip later = first;
            later.waveform.peaks = make_peaks();
            QVERIFY(waveform_identity(later) != identity);
        }
        // Once the image has aged out, the buffer may go.
        w->clear_waveform_render_cache();
    }

    // ---- artefact --------------------------------------------------------------

    // A populated timeline with its ruler header above it, for a person to look at.
    void rendered_timeline_artefact() {
        auto w = make_painting_widget(20000);
        w->resize(PAINTING_WIDGET_WIDTH, 420);
        QByteArray peaks(800, Qt::Uninitialized);
        for (int i = 0; i < peaks.size(); ++i) peaks[i] = char(60 + (i * 53) % 190);
        ClipPtr video = clip("v", 500, 9000);
        video->kind = ClipKind::Video;
        video->has_visual = true;
        video->has_audio_source = true;
        video->name = QStringLiteral("インタビュー");
        video->waveform = WaveformPeaks{peaks, 40, 20000};
        video->waveform_key = QStringLiteral("v-wave");
        video->visual_fade_in_ms = 1500;
        video->audio_fade_out_ms = 2000;
        video->keyframes = {3000, 6000};
        video->opacity_keyframes = {{3000, 1.0}, {6000, 0.4}};
        ClipPtr fast = clip("f", 9500, 14000);
        fast->kind = ClipKind::Video;
        fast->has_visual = true;
        fast->playback_rate = 2.0;
        fast->name = QStringLiteral("早送り");
        ClipPtr title = clip("t", 2000, 7000);
        title->kind = ClipKind::Text;
        title->has_visual = true;
        title->color = QStringLiteral("#c46a3c");
        title->name = QStringLiteral("タイトル");
        ClipPtr music = clip("m", 0, 16000);
        music->kind = ClipKind::Audio;
        music->has_audio_source = true;
        music->name = QStringLiteral("BGM");
        music->waveform = WaveformPeaks{peaks, 40, 20000};
        music->waveform_key = QStringLiteral("m-wave");
        music->audio_keyframes = {{4000, 1.0}, {12000, 0.05}};
        TrackPtr locked = track("L3", {image_clip("i", 3000, 12000)});
        locked->locked = true;
        w->set_timeline_tracks({track("V2", {title}), track("V1", {video, fast}), locked, track("A1", {music})});
        w->set_selected_layers({QStringLiteral("v")});
        w->set_target_track_id(QStringLiteral("V1"));
        w->set_position(8000, false);
        w->set_marks(1000, 15000);
        w->set_markers({Json{{"marker_id", "m1"}, {"time_ms", 4500}, {"color", "#e0b040"}}});
        TimelineHeaderWidget header(w.get());
        header.setAttribute(Qt::WA_DontShowOnScreen);
        header.resize(PAINTING_WIDGET_WIDTH, TimelineHeaderWidget::RULER_HEIGHT);
        header.show();
        QImage both(PAINTING_WIDGET_WIDTH, header.height() + w->height(), QImage::Format_ARGB32_Premultiplied);
        both.fill(Qt::black);
        QPainter painter(&both);
        painter.drawImage(0, 0, header.grab().toImage());
        const QImage timeline = w->grab().toImage();
        painter.drawImage(0, header.height(), timeline);
        painter.end();
        const QString folder = QDir(velmora::testing::build_dir()).filePath(QStringLiteral("artefacts"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(both.save(QDir(folder).filePath(QStringLiteral("timeline.png"))));
        // The selected clip carries its bars in the rendered picture.
        const QRectF v = w->_clip_rect(1, *video);
        QCOMPARE(pixel(both, v.left() + 2, header.height() + v.center().y()).name(), QStringLiteral("#e1e4e7"));
    }

private:
    static std::int64_t sequence_frame(double ms, std::int64_t fps) {
        return sequence_timecode::frame_index_from_ms(ms, fps, 1);
    }
};

QTEST_MAIN(TestTimelinePainting)
#include "tst_timeline_painting.moc"
