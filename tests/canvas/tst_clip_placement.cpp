// Where new clips land: media boxes, shape and text boxes on two canvas
// sizes, generated clip ends, text names and styles, and the reduction of a
// large selection on the canvas.

#include "canvas/clip_placement.h"
#include "canvas/text_renderer.h"
#include "core/errors.h"

#include <QTest>

#include <cmath>

using namespace velmora::canvas;
using velmora::TextAlignment;
using velmora::TextStyle;
using velmora::TextVerticalAlignment;

namespace {

// Expected boxes are written as short decimals while the code under test multiplies fractions, so
// an exact comparison would fail on rounding.
bool placement_near(double a, double b) { return std::abs(a - b) < 0.01; }

}  // namespace

// Checks the placement functions by their results alone, without a canvas or a window. A slot
// ending in _data fills the table for the slot of the same name, which then runs once per row, so
// column names and types must match the QFETCH lines.
class TestClipPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The fraction sets a box of that share of the canvas; the source is scaled to fit it with its
    // proportions kept, then centred.
    void media_boxes_data() {
        QTest::addColumn<double>("sw");
        QTest::addColumn<double>("sh");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QRectF>("expected");
        // The box is 0.36 of 1920 x 1080, or 691.2 x 388.8. The height limits a square, so 100 x
        // 100 grows to 388.8 x 388.8 and x is (1920 - 388.8) / 2 = 765.6.
        QTest::newRow("small image enlarged") << 100.0 << 100.0 << 0.36 << QRectF(765.6, 345.6, 388.8, 388.8);
        // Source and canvas are both 16:9, so the picture fills its box: 0.42 x 1920 = 806.4 wide,
        // with (1920 - 806.4) / 2 = 556.8 left on each side.
        QTest::newRow("4K video overlay") << 3840.0 << 2160.0 << 0.42 << QRectF(556.8, 313.2, 806.4, 453.6);
        QTest::newRow("4K video appended") << 3840.0 << 2160.0 << 1.0 << QRectF(0, 0, 1920, 1080);
        // With no size there are no proportions to keep, so the whole 691.2 x 388.8 box is used,
        // centred; a zero must not end in a division.
        QTest::newRow("no source size takes the box") << 0.0 << 0.0 << 0.36 << QRectF(614.4, 345.6, 691.2, 388.8);
    }
    void media_boxes() {
        QFETCH(double, sw);
        QFETCH(double, sh);
        QFETCH(double, fraction);
        QFETCH(QRectF, expected);
        const QRectF box = fitted_media_box(sw, sh, 1920, 1080, fraction);
        QVERIFY2(placement_near(box.x(), expected.x()) && placement_near(box.y(), expected.y()) && placement_near(box.width(), expected.width()) &&
                     placement_near(box.height(), expected.height()),
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    }

    // Every expected box is centred on its canvas. The two canvas sizes show where a size follows
    // the canvas and where a fixed bound takes over.
    void shape_boxes_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<double>("cw");
        QTest::addColumn<double>("ch");
        QTest::addColumn<QRectF>("expected");
        // On the small canvas a rectangle gets 34% of the width and 30% of the height. Those
        // shares would be 652.8 x 324 here, yet 360 x 220 is expected, so the size is capped.
        QTest::newRow("rectangle") << "rectangle" << 1920.0 << 1080.0 << QRectF(780, 430, 360, 220);
        QTest::newRow("rounded") << "rounded_rectangle" << 1920.0 << 1080.0 << QRectF(780, 430, 360, 220);
        QTest::newRow("ellipse") << "ellipse" << 1920.0 << 1080.0 << QRectF(810, 430, 300, 220);
        // The height is 5.5% of 1080, or 59.4, and y is (1080 - 59.4) / 2 = 510.3. The same share
        // of 360 would be 19.8, but the small line expects 36, so it does not shrink in
        // proportion.
        QTest::newRow("line") << "line" << 1920.0 << 1080.0 << QRectF(780, 510.3, 360, 59.4);
        QTest::newRow("arrow") << "arrow" << 1920.0 << 1080.0 << QRectF(780, 486, 360, 108);
        QTest::newRow("small rectangle") << "rectangle" << 640.0 << 360.0 << QRectF(211.2, 126, 217.6, 108);
        QTest::newRow("small line") << "line" << 640.0 << 360.0 << QRectF(211.2, 162, 217.6, 36);
        QTest::newRow("small arrow") << "arrow" << 640.0 << 360.0 << QRectF(211.2, 144, 217.6, 72);
        // An unknown or empty word is not an error: it gets the rectangle's box.
        QTest::newRow("unknown word") << "oval" << 1920.0 << 1080.0 << QRectF(780, 430, 360, 220);
        QTest::newRow("empty word") << "" << 1920.0 << 1080.0 << QRectF(780, 430, 360, 220);
    }
    void shape_boxes() {
        QFETCH(QString, word);
        QFETCH(double, cw);
        QFETCH(double, ch);
        QFETCH(QRectF, expected);
        // The word is normalised first and the box looked up with the result, so these rows cover
        // both functions in sequence.
        const QString key = creation_shape_key(word);
        const QRectF box = default_shape_box(key, cw, ch);
        QVERIFY2(placement_near(box.x(), expected.x()) && placement_near(box.y(), expected.y()) && placement_near(box.width(), expected.width()) &&
                     placement_near(box.height(), expected.height()),
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    }

    // Blanks around a known word are dropped, but a synonym such as "circle" is treated like any
    // unknown word and becomes a rectangle.
    void shape_keys_take_no_aliases() {
        QCOMPARE(creation_shape_key(QStringLiteral(" ellipse ")), QStringLiteral("ellipse"));
        QCOMPARE(creation_shape_key(QStringLiteral("circle")), QStringLiteral("rectangle"));
        QVERIFY(shape_is_stroked_line(QStringLiteral("arrow")));
        QVERIFY(!shape_is_stroked_line(QStringLiteral("ellipse")));
    }

    void text_box() {
        // The corner sits at a tenth of each side, 192 and 108, and the width is half of 1920. The
        // height is 12% of 1080, or 129.6, because the 70 passed in is less.
        const QRectF big = default_text_box(1920, 1080, 70);
        QCOMPARE(big.topLeft(), QPointF(192, 108));
        QCOMPARE(big.width(), 960.0);
        QVERIFY(placement_near(big.height(), 129.6));
        // A third argument above the 129.6 share wins, so the box grows to 300.
        QCOMPARE(default_text_box(1920, 1080, 300).height(), 300.0);
        // Half of 400 would be 200; the expected 300 shows the lower bound on the width.
        QCOMPARE(default_text_box(400, 300, 10).width(), 300.0);
    }

    // A new text lasts 5000 ms but is cut at the end of the sequence, provided it starts before
    // that end.
    void default_text_end_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("end");
        // 58000 + 5000 = 63000 runs past the sequence, so the end is cut to 60000.
        QTest::newRow("near the end") << qint64(58000) << qint64(60000) << qint64(60000);
        // Cutting here would leave a clip of no length, so the full 5000 ms are kept and the end
        // lies beyond the sequence.
        QTest::newRow("at the end") << qint64(60000) << qint64(60000) << qint64(65000);
        QTest::newRow("early") << qint64(10000) << qint64(60000) << qint64(15000);
        QTest::newRow("empty sequence") << qint64(0) << qint64(0) << qint64(5000);
        // A negative start counts as 0, hence 5000 and not 4950.
        QTest::newRow("negative start") << qint64(-50) << qint64(0) << qint64(5000);
    }
    void default_text_end() {
        QFETCH(qint64, start);
        QFETCH(qint64, duration);
        QFETCH(qint64, end);
        QCOMPARE(default_text_end_ms(start, duration), end);
    }

    void given_ends_stay_after_the_start() {
        // An end at 500 lies before the start at 1000; it is moved to one millisecond after the
        // start so that the clip never has zero or negative length.
        QCOMPARE(generated_clip_end_ms(1000, 500, 60000), 1001);
        QCOMPARE(generated_clip_end_ms(1000, 8000, 60000), 8000);
        // Without a given end the default length applies: 1000 + 5000 = 6000.
        QCOMPARE(generated_clip_end_ms(1000, std::nullopt, 60000), 6000);
    }

    void text_names() {
        QCOMPARE(text_clip_name(QString(60, QLatin1Char('a')), QStringLiteral("テキスト")).size(), 40);
        // Forty code points, not forty UTF-16 units: an emoji counts once and
        // is never cut in half.
        const QString smile = QString::fromUcs4(U"\U0001F600");
        const QString emoji = text_clip_name(smile.repeated(45), QStringLiteral("テキスト"));
        QCOMPARE(emoji, smile.repeated(40));
        // 39 letters and two emoji are 41 code points. The cut falls after the first emoji,
        // leaving 40 code points in 41 units.
        const QString mixed = text_clip_name(QString(39, QLatin1Char('a')) + smile + smile, QStringLiteral("テキスト"));
        QCOMPARE(mixed, QString(39, QLatin1Char('a')) + smile);
        // Only the first line can supply the name. It is blank here, so the fallback is used even
        // though the second line has text.
        QCOMPARE(text_clip_name(QStringLiteral("   \nsecond line"), QStringLiteral("テキスト")), QStringLiteral("テキスト"));
        QCOMPARE(text_clip_name(QStringLiteral("  Hello  \nworld"), QStringLiteral("テキスト")), QStringLiteral("Hello"));
    }

    // Feeds in values that are blank, out of range or unreadable and expects each replaced by a
    // usable one, while valid choices such as the alignments pass through. Later checks change one
    // field of the same style and resolve it again.
    void text_style_is_resolved() {
        TextStyle given;
        given.text = QString();
        given.font_size = 900;
        given.font_color = QStringLiteral("#ABCDEF");
        given.font_family = QStringLiteral("  ");
        given.text_alignment = TextAlignment::Right;
        given.text_vertical_alignment = TextVerticalAlignment::Center;
        given.text_background_color = QStringLiteral("not a colour");
        given.text_background_opacity = 3.0;
        const TextStyle out = resolve_text_style(given, QStringLiteral("テキスト"));
        QCOMPARE(out.text, QStringLiteral("テキスト"));
        // Font sizes are held between 8 and 500: 900 comes down to 500 here, and 2 goes up to 8
        // below.
        QCOMPARE(out.font_size, std::int64_t(500));
        QCOMPARE(out.font_color, QStringLiteral("#abcdef"));
        QCOMPARE(out.font_family, default_text_family());
        // The stored default names a family this system may lack: a new
        // clip takes the installed one; any other family stays as given.
        given.font_family = QStringLiteral("Meiryo");
        QCOMPARE(resolve_text_style(given, QString()).font_family, default_text_family());
        given.font_family = QStringLiteral(" Some Family ");
        QCOMPARE(resolve_text_style(given, QString()).font_family, QStringLiteral("Some Family"));
        QCOMPARE(out.text_alignment, TextAlignment::Right);
        QCOMPARE(out.text_vertical_alignment, TextVerticalAlignment::Center);
        // A colour that cannot be read becomes black, whereas a valid one is kept in lower case.
        QCOMPARE(out.text_background_color, QStringLiteral("#000000"));
        QCOMPARE(out.text_background_opacity, 1.0);
        given.font_size = 2;
        QCOMPARE(resolve_text_style(given, QString()).font_size, std::int64_t(8));
        // NaN compares false with both bounds, so a plain clamp would let it through; it has to
        // come out as 0, a background that does not show.
        given.text_background_opacity = std::nan("");
        QCOMPARE(resolve_text_style(given, QString()).text_background_opacity, 0.0);
    }

    // Each row gives one text to both readers. The threshold never goes below 8 and the priority
    // limit never below 4, so 3 becomes 8 and 4, while 100 passes both unchanged. Blank text
    // counts as unset and yields 64 and 16.
    void selection_limits_from_the_environment_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<int>("limit");
        QTest::newRow("unset") << QString() << 64 << 16;
        QTest::newRow("small") << QStringLiteral("3") << 8 << 4;
        QTest::newRow("zero") << QStringLiteral("0") << 8 << 4;
        QTest::newRow("large") << QStringLiteral("100") << 100 << 100;
        QTest::newRow("empty") << QStringLiteral("  ") << 64 << 16;
        QTest::newRow("blanks around") << QStringLiteral(" 20 ") << 20 << 20;
    }
    void selection_limits_from_the_environment() {
        QFETCH(QString, value);
        QFETCH(int, threshold);
        QFETCH(int, limit);
        QCOMPARE(selection_canvas_threshold(value), threshold);
        QCOMPARE(selection_priority_limit(value), limit);
    }

    // Text that is no whole number is refused, naming the variable, instead
    // of quietly taking the default.
    void selection_limits_refuse_other_text_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("word") << QStringLiteral("many");
        QTest::newRow("fraction") << QStringLiteral("1.5");
        QTest::newRow("number and unit") << QStringLiteral("20px");
    }
    void selection_limits_refuse_other_text() {
        QFETCH(QString, value);
        // Calls one reader and returns the text of its ValueError. If nothing is thrown the result
        // is empty, and the contains() checks then fail.
        const auto message = [&](int (*read)(const QString &)) -> QString {
            try {
                read(value);
            } catch (const velmora::ValueError &error) {
                return QString::fromUtf8(error.what());
            }
            return {};
        };
        const QString threshold = message(&selection_canvas_threshold);
        QVERIFY2(threshold.contains(QStringLiteral("VELMORA_SELECTION_CANVAS_THRESHOLD")) && threshold.contains(value),
                 qPrintable(threshold));
        const QString limit = message(&selection_priority_limit);
        QVERIFY2(limit.contains(QStringLiteral("VELMORA_SELECTION_PRIORITY_LIMIT")), qPrintable(limit));
    }

    void large_selections_put_only_the_primary_on_the_canvas() {
        QList<SelectionCandidate> selected;
        // 65 candidates are one more than the threshold of 64. Only c03 is not visual, and the z
        // value runs from 0 to 4 in turn, so many items share the highest one and the id has to
        // decide.
        for (int i = 0; i < 65; ++i)
            selected << SelectionCandidate{QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0')), i != 3, true, i % 5};
        const auto big = virtualize_selection(selected, QStringLiteral("c10"), true, 64, 16);
        QVERIFY(big.virtualized);
        QCOMPARE(big.canvas_ids, QStringList{QStringLiteral("c10")});
        QCOMPARE(big.priority_ids.size(), 16);
        // c10 has z 10 % 5 = 0 and would sort low; it comes first only because it is the primary.
        QCOMPARE(big.priority_ids.first(), QStringLiteral("c10"));
        QCOMPARE(big.priority_ids.at(1), QStringLiteral("c04"));   // highest z, then id
        QVERIFY(!big.priority_ids.contains(QStringLiteral("c03")));   // not visual

        // A non-visual primary leaves the canvas empty.
        QVERIFY(virtualize_selection(selected, QStringLiteral("c03"), true, 64, 16).canvas_ids.isEmpty());
        // Eager items or a selection at the threshold keep everything.
        const auto eager = virtualize_selection(selected, QStringLiteral("c10"), false, 64, 16);
        QVERIFY(!eager.virtualized);
        // The canvas takes the 64 visual items without c03, while the priority list keeps all 65
        // and ignores the limit of 16.
        QCOMPARE(eager.canvas_ids.size(), 64);
        QCOMPARE(eager.priority_ids.size(), 65);
        // With one item removed the count is exactly 64, which shows that reduction starts above
        // the threshold and not at it.
        selected.removeLast();
        QVERIFY(!virtualize_selection(selected, QStringLiteral("c10"), true, 64, 16).virtualized);
    }
};

QTEST_MAIN(TestClipPlacement)
#include "tst_clip_placement.moc"
