// The text rasteriser: layout sizes and limits, the raster cache, the text
// box (shadow, flips, background) and the text export asset, the animated
// one run through the real ffmpeg.  Expectations are computed from the same
// font metrics with a pinned installed family, never from hard-coded glyph
// sizes.

#include "canvas/canvas_fixtures.h"
#include "canvas/text_renderer.h"
#include "core/errors.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace velmora;
using namespace velmora::canvas;
using velmora::canvas::testing::write_script;

namespace {

// Installed by the package list (fonts-dejavu-core).
const QString FAMILY = QStringLiteral("DejaVu Sans");

// Pixel size, not point size, keeps the result independent of the screen's resolution. The other
// tests use this value as the height of one line.
double empty_line_height(int size) {
    QFont font(FAMILY);
    font.setPixelSize(size);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return QFontMetricsF(font).height();
}

// The bounding box of pixels whose alpha is above 8.
QRect opaque_bounds(const QImage &image) {
    // Uniting a null rectangle with a pixel yields just that pixel, so the box grows from the
    // first hit. An image without such pixels returns an empty rectangle, which callers can test
    // for.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb requires a 32-bit image format, which the text renderer's images
        // have.
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) > 8) bounds = bounds.united(QRect(x, y, 1, 1));
        }
    }
    return bounds;
}

// Font size 32 matters beyond the glyphs: the padding is half the font size, so the tests built on
// this style expect a pad of 16.
TextBoxStyle style_with(const QString &text) {
    TextBoxStyle style;
    style.text.text = text;
    style.text.font_size = 32;
    style.text.font_family = FAMILY;
    style.text.font_color = QStringLiteral("#ffffff");
    return style;
}

// The box and the rotation are constant over the segment, so the request describes a static asset
// until a test replaces one of the two functions or adds keys.
TextAssetRequest asset_request(const QString &root, const QString &ffmpeg) {
    TextAssetRequest request;
    request.root = root;
    request.style = style_with(QStringLiteral("Hello"));
    request.start_ms = 0;
    request.end_ms = 1000;
    request.fps_num = 30;
    request.fps_den = 1;
    request.geometry_at = [](double) { return QRectF(10, 10, 200, 80); };
    request.rotation_at = [](double) { return 0.0; };
    request.ffmpeg = ffmpeg;
    return request;
}

// A box whose width grows during the segment: an animated asset.
void make_animated(TextAssetRequest &request) {
    // The keys agree with the function: at t = 40 the width is 120 + 40 = 160. That key lies
    // inside the segment even when a test shortens it to 66 ms.
    request.geometry_at = [](double t) { return QRectF(0, 0, 120 + t, 60); };
    request.transform_keys = {{0, 0, 0, 120, 60, 0}, {40, 0, 0, 160, 60, 0}};
}

TextBoxOptions rotated(double degrees) {
    TextBoxOptions options;
    options.rotation = degrees;
    return options;
}

// Hidden files are listed too, so a temporary file with a leading dot cannot escape the checks for
// leftovers.
QStringList files_in(const QString &folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

class TestTextRenderer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Without the family Qt would silently pick another font and the size checks would fail
        // for no visible reason. A failure here keeps the other test functions from running.
        QVERIFY2(QFontDatabase::families().contains(FAMILY), "the pinned test font is not installed");
    }
    // Runs before every test function and every data row, so the entry and byte counts of the
    // cache start from zero each time.
    void init() { clear_text_raster_cache(); }

    // Widths are limited to 20..16384 and a half goes to the even neighbour: 20.5 becomes 20 but
    // 21.5 becomes 22. Ordinary rounding would give 21 for the first.
    void wrap_width_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("wrap");
        QTest::newRow("below the minimum") << 10.0 << 20;
        QTest::newRow("above the maximum") << 100000.0 << 16384;
        QTest::newRow("half to even down") << 20.5 << 20;
        QTest::newRow("half to even up") << 21.5 << 22;
        QTest::newRow("fraction") << 300.4 << 300;
    }
    void wrap_width() {
        QFETCH(double, width);
        QFETCH(int, wrap);
        QCOMPARE(text_width(width), wrap);
    }

    void layout_heights_follow_the_font_metrics() {
        const double line = empty_line_height(32);
        // An empty text is one line high, not zero, so a box around it keeps a usable height.
        QCOMPARE(text_block_height(QString(), 32, FAMILY, 400), line);
        const double two = text_block_height(QStringLiteral("a\nb"), 32, FAMILY, 400);
        // A carriage return with a line feed counts as one break. If it counted as two, the height
        // would be that of the text with a blank line below, which is one line more.
        QCOMPARE(text_block_height(QStringLiteral("a\r\nb"), 32, FAMILY, 400), two);
        QCOMPARE(text_block_height(QStringLiteral("a\rb"), 32, FAMILY, 400), two);
        // The blank line in the middle takes part in the layout and adds exactly one empty line.
        QCOMPARE(text_block_height(QStringLiteral("a\n\nb"), 32, FAMILY, 400), two + line);
        // Font sizes are clamped to 8..1000.
        QCOMPARE(text_block_height(QStringLiteral("x"), 4, FAMILY, 400), text_block_height(QStringLiteral("x"), 8, FAMILY, 400));
        QCOMPARE(text_block_height(QStringLiteral("x"), 5000, FAMILY, 400),
                 text_block_height(QStringLiteral("x"), 1000, FAMILY, 400));
        // A long word wraps anywhere when it does not fit the wrap width.
        QVERIFY(text_block_height(QString(40, u'W'), 32, FAMILY, 100) > 3 * line);
    }

    // A text naming no family, or the Windows font a document stored, lays
    // out in this system's default family, which is installed: the same
    // pixels as that family named outright (the font matcher's stand-in
    // for an unknown name drew something else).
    void stored_default_family_lays_out_in_an_installed_font() {
        const QString chosen = default_text_family();
        QVERIFY2(QFontDatabase::families().contains(chosen), qPrintable(chosen));
        // Where the stored Windows family is not installed, the default has to be some other name;
        // where it is installed, the two may be equal.
        if (!QFontDatabase::families().contains(DEFAULT_TEXT_FAMILY)) QVERIFY(chosen != DEFAULT_TEXT_FAMILY);
        // A family that a text names explicitly comes back unchanged; only an empty name or the
        // stored default is replaced.
        QCOMPARE(text_layout_family(QStringLiteral("DejaVu Serif")), QStringLiteral("DejaVu Serif"));
        // Japanese, Latin letters and digits together, so glyphs that come from a fallback font
        // are compared as well.
        const QString text = QStringLiteral("字幕 Title 123");
        const QImage named = render_text_block(text, 40, chosen, QStringLiteral("#fff"), 400).image;
        for (const QString &stored : {QString(), DEFAULT_TEXT_FAMILY}) {
            const QImage drawn = render_text_block(text, 40, stored, QStringLiteral("#fff"), 400).image;
            // Comparing the sizes first gives a readable message when the layout differs, before
            // the pixels are compared.
            QCOMPARE(drawn.size(), named.size());
            QVERIFY2(drawn == named, qPrintable(QStringLiteral("\"%1\" did not lay out as %2").arg(stored, chosen)));
        }
    }

    void block_image_size_and_cache() {
        const TextRaster first = render_text_block(QStringLiteral("Hi there"), 40, FAMILY, QStringLiteral("#fff"), 300);
        // The padding is half the font size, 40 / 2 = 20, and lies on both sides: the image is 300
        // + 40 wide and 40 higher than the block.
        QCOMPARE(first.padding, 20);
        QCOMPARE(first.image.width(), 300 + 40);
        // The block height may be a fraction; rounding it up keeps the last row of pixels inside
        // the image.
        QCOMPARE(first.image.height(), int(std::ceil(first.block_height)) + 40);
        QCOMPARE(first.image.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(text_raster_cache_entries(), 1);
        // The three- and six-digit forms of one colour share the entry.
        const TextRaster again = render_text_block(QStringLiteral("Hi there"), 40, FAMILY, QStringLiteral("#ffffff"), 300);
        // Copies of a QImage that share their data have the same cacheKey, and a freshly drawn
        // image gets a new one. Equal keys therefore prove that the cache answered, which equal
        // pixels would not.
        QCOMPARE(again.image.cacheKey(), first.image.cacheKey());
        QCOMPARE(text_raster_cache_entries(), 1);
        // The cache is charged the plain byte size of the image. A second entry for the same
        // colour would double this number.
        QCOMPARE(text_raster_cache_bytes(), first.image.sizeInBytes());
        // Another colour is another entry; the text is painted in it.
        const TextRaster red = render_text_block(QStringLiteral("Hi there"), 40, FAMILY, QStringLiteral("#ff0000"), 300);
        QVERIFY(red.image.cacheKey() != first.image.cacheKey());
        QCOMPARE(text_raster_cache_entries(), 2);
        const QRect inked = opaque_bounds(red.image);
        QVERIFY(!inked.isEmpty());
        // The glyphs start inside the padding, which leaves the margin on the left free.
        QVERIFY(inked.left() >= red.padding);
        // Small font: the padding is at least 2.
        QCOMPARE(render_text_block(QStringLiteral("a"), 3, FAMILY, QStringLiteral("#fff"), 50).padding, 4);
    }

    void images_over_the_budget_are_not_cached() {
        // 16584 x (block + 200) pixels at 4 bytes is far above 16 MiB.
        const TextRaster big = render_text_block(QStringLiteral("Big"), 200, FAMILY, QStringLiteral("#fff"), 16384);
        // The caller still receives the complete image; it is only kept out of the cache, where it
        // would push out everything else and still break the limit.
        QVERIFY(big.image.sizeInBytes() > _CACHE_LIMIT_BYTES);
        QCOMPARE(text_raster_cache_entries(), 0);
        QCOMPARE(text_raster_cache_bytes(), 0);
    }

    void cache_evicts_least_recently_used() {
        // Returns the key of the image, so calling it twice tells whether the entry survived: the
        // same key means a hit, a new key means the text was drawn again.
        auto block = [](int i) {
            return render_text_block(QString::number(i), 100, FAMILY, QStringLiteral("#fff"), 4000).image.cacheKey();
        };
        // One digit on one line always gives the same image size, so this single measurement holds
        // for every entry of the test. The call also puts "0" into the cache.
        const qint64 cost = render_text_block(QStringLiteral("0"), 100, FAMILY, QStringLiteral("#fff"), 4000).image.sizeInBytes();
        // The number of entries is worked out from the measured size because the font's line
        // height decides it.
        const int fitting = int(_CACHE_LIMIT_BYTES / cost);
        // The test needs entries 0 and 1 in the cache together, otherwise touching one could not
        // save it at the other's cost.
        QVERIFY(fitting >= 2);
        QList<qint64> keys{block(0)};
        for (int i = 1; i < fitting; ++i) keys << block(i);
        QCOMPARE(text_raster_cache_entries(), fitting);
        // Touch entry 0, then add one more: entry 1 (least recently used) goes.
        block(0);
        // This entry does not fit beside the others, so one of them has to go. The count stays the
        // same because all entries cost the same.
        block(fitting);
        QCOMPARE(text_raster_cache_entries(), fitting);
        QVERIFY(text_raster_cache_bytes() <= _CACHE_LIMIT_BYTES);
        // The survivor has to be checked before entry 1: asking for the evicted text draws it
        // again, and that would push out another entry.
        QCOMPARE(block(0), keys[0]);
        QVERIFY(block(1) != keys[1]);
    }

    void oversized_block_is_refused() {
        QString text;
        // Thirty lines at font size 1000 and the widest wrap would need an image of hundreds of
        // millions of pixels.
        for (int i = 0; i < 30; ++i) text += QStringLiteral("line\n");
        try {
            // The block is refused with an exception and not made smaller, so a caller has to be
            // ready for ValueError.
            render_text_block(text, 1000, FAMILY, QStringLiteral("#fff"), 16384);
            QFAIL("no refusal");
        } catch (const ValueError &error) {
            QCOMPARE(error.message(), TEXT_BLOCK_TOO_LARGE_MESSAGE);
        }
    }

    // Centre gives (100 - 40) / 2 = 30 and bottom gives 100 - 40 = 60. A block taller than its box
    // would give a negative value, -30 or -60, which is raised to 0 so that the text starts at the
    // top edge and only its end runs over.
    void vertical_offset_data() {
        QTest::addColumn<double>("box");
        QTest::addColumn<double>("block");
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<double>("offset");
        QTest::newRow("top") << 100.0 << 40.0 << "top" << 0.0;
        QTest::newRow("center") << 100.0 << 40.0 << "center" << 30.0;
        QTest::newRow("bottom") << 100.0 << 40.0 << "bottom" << 60.0;
        QTest::newRow("unknown is top") << 100.0 << 40.0 << "middle" << 0.0;
        QTest::newRow("taller block centred") << 40.0 << 100.0 << "center" << 0.0;
        QTest::newRow("taller block bottom") << 40.0 << 100.0 << "bottom" << 0.0;
    }
    void vertical_offset() {
        QFETCH(double, box);
        QFETCH(double, block);
        QFETCH(QString, alignment);
        QFETCH(double, offset);
        // The word passes through the parser first, so the row with an unknown word also fixes
        // that the parser falls back to top.
        QCOMPARE(vertical_text_offset(box, block, text_vertical_alignment_from_word(alignment)), offset);
    }

    void minimum_box_height() {
        // One line of 20 pixel text with its margin of 16 needs far less than 70, so this result
        // is the lower limit.
        QCOMPARE(minimum_text_box_height(QStringLiteral("a"), 20, FAMILY), 70);
        const QString many = QStringLiteral("1\n2\n3\n4\n5\n6");
        const double block = text_block_height(many, 48, FAMILY, 400);
        // Six lines at size 48 exceed that limit, so the measured height decides: rounded up, plus
        // 16.
        QCOMPARE(minimum_text_box_height(many, 48, FAMILY, 400), int(std::ceil(block)) + 16);
    }

    void box_pixel_limit() {
        TextBoxOptions exact;
        // 7000 x 5000 is exactly 35,000,000 pixels, the largest size still accepted. One more row
        // gives 35,007,000 and is refused.
        exact.cell_size = QSize(7000, 5000);
        exact.padding = 10;
        // The given cell size decides the image size, although the box is only 100 x 50.
        QCOMPARE(render_text_box(style_with(QStringLiteral("x")), 100, 50, exact).image.size(), QSize(7000, 5000));
        TextBoxOptions over = exact;
        over.cell_size = QSize(7000, 5001);
        try {
            render_text_box(style_with(QStringLiteral("x")), 100, 50, over);
            QFAIL("no refusal");
        } catch (const ValueError &error) {
            QCOMPARE(error.message(), TEXT_BOX_TOO_LARGE_MESSAGE);
        }
    }

    void shadow_threshold_adds_no_margin() {
        TextBoxStyle style = style_with(QStringLiteral("Shade"));
        style.drop_shadow_enabled = true;
        style.drop_shadow_offset_x = 8;
        style.drop_shadow_offset_y = 6;
        style.drop_shadow_opacity = 0.0005;
        // The bound is strict: an opacity of 0.0005 still counts as no shadow, while 0.0006 counts
        // as one. Offsets alone do not make a shadow visible.
        QVERIFY(!text_shadow_visible(style));
        const TextBoxImage plain = render_text_box(style, 300, 80);
        QCOMPARE(plain.pad, 16);  // the block padding only
        style.drop_shadow_opacity = 0.0006;
        QVERIFY(text_shadow_visible(style));
        // The shadow adds the length of its offset on every side: the root of 8 x 8 + 6 x 6 is 10.
        // A length does not change with rotation, so the margin is enough whichever way the shadow
        // points.
        QCOMPARE(render_text_box(style, 300, 80).pad, 16 + 10);
    }

    void shadow_lies_on_the_canvas_offset_after_rotation() {
        // The offset is given on the canvas, but the image is drawn in the box's own axes, so the
        // offset is turned back by the rotation. At 90 degrees (8, 0) becomes (0, -8): up in the
        // box points right once the box is turned.
        const QPointF local = text_shadow_local_offset(8, 0, 90);
        QVERIFY(std::fabs(local.x()) < 1e-9);
        QVERIFY(std::fabs(local.y() + 8) < 1e-9);
        // The rendered shadow of an invisible text sits 8 pixels above where
        // the text itself is drawn, relative to the box corner.
        TextBoxStyle text = style_with(QStringLiteral("Shade"));
        const TextBoxImage reference = render_text_box(text, 300, 80, rotated(90.0));
        TextBoxStyle shadow_only = text;
        // The first two digits are the alpha, so the text itself is invisible and every visible
        // pixel belongs to the shadow. The shadow keeps its own opacity and does not fade with the
        // text.
        shadow_only.text.font_color = QStringLiteral("#00ffffff");
        shadow_only.drop_shadow_enabled = true;
        shadow_only.drop_shadow_opacity = 1.0;
        shadow_only.drop_shadow_offset_x = 8;
        const TextBoxImage shadowed = render_text_box(shadow_only, 300, 80, rotated(90.0));
        QCOMPARE(shadowed.pad, reference.pad + 8);
        // The two images have different pads, so each result is moved by its own pad. Both
        // rectangles are then measured from the corner of the box and can be compared directly.
        const QRect text_box = opaque_bounds(reference.image).translated(-reference.pad, -reference.pad);
        const QRect shadow_box = opaque_bounds(shadowed.image).translated(-shadowed.pad, -shadowed.pad);
        QCOMPARE(shadow_box, text_box.translated(0, -8));
    }

    void flips_mirror_the_box() {
        TextBoxStyle style = style_with(QStringLiteral("Flip me"));
        // A translucent background makes the edges of the box visible, so the comparison covers
        // the box and its padding along with the glyphs.
        style.text.text_background_opacity = 0.25;
        const QImage plain = render_text_box(style, 300, 100).image;
        style.flip_horizontal = true;
        // The flip applies to the finished box: every pixel must match a mirrored copy of the
        // plain image. The arguments of mirrored() are horizontal, then vertical.
        QCOMPARE(render_text_box(style, 300, 100).image, plain.mirrored(true, false));
        // Switched off again so that the vertical flip is tested alone.
        style.flip_horizontal = false;
        style.flip_vertical = true;
        QCOMPARE(render_text_box(style, 300, 100).image, plain.mirrored(false, true));
    }

    void background_fills_the_box() {
        // An empty text leaves the background as the only thing painted.
        TextBoxStyle style = style_with(QString());
        style.text.text_background_color = QStringLiteral("#ff0000");
        style.text.text_background_opacity = 0.5;
        const TextBoxImage box = render_text_box(style, 200, 60);
        const QColor inside = box.image.pixelColor(box.pad + 100, box.pad + 50);
        // pixelColor() undoes the premultiplication, so red reads 255 even though the stored pixel
        // is half transparent.
        QCOMPARE(inside.red(), 255);
        // 0.5 x 255 = 127.5, so the alpha may land on either side depending on the rounding.
        QVERIFY(std::abs(inside.alpha() - 128) <= 1);
        // One pixel outside the corner is still clear: the background covers the box and leaves
        // the padding alone.
        QCOMPARE(box.image.pixelColor(box.pad - 1, box.pad - 1).alpha(), 0);
    }

    // ---- export asset ----

    void frame_counts_data() {
        // Frames are the duration times the rate, rounded up, and at least one. 1000 ms at
        // 30000/1001 is 29.97 and gives 30; 34 ms at 30 is 1.02 and gives 2; an empty segment
        // still gives 1. A duration of exactly 25 frames must not gain one through rounding.
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<qint64>("frames");
        QTest::newRow("one second NTSC") << qint64(0) << qint64(1000) << qint64(30000) << qint64(1001) << qint64(30);
        QTest::newRow("empty segment") << qint64(500) << qint64(500) << qint64(30) << qint64(1) << qint64(1);
        QTest::newRow("partial frame rounds up") << qint64(0) << qint64(34) << qint64(30) << qint64(1) << qint64(2);
        QTest::newRow("exact frames") << qint64(100) << qint64(1100) << qint64(25) << qint64(1) << qint64(25);
    }
    void frame_counts() {
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(qint64, frames);
        QCOMPARE(text_asset_frame_count(start, end, num, den), frames);
    }

    void ffmpeg_arguments_are_exact() {
        // Raw frames carry no header, so pixel format, size and rate have to stand before -i,
        // where they describe the piped input. The rate stays a fraction to keep 30000/1001 exact.
        // FFV1 is lossless, and bgra on the output side keeps the alpha channel.
        QCOMPARE(text_asset_ffmpeg_arguments(QSize(1240, 332), 30000, 1001, QStringLiteral("/x/out.nut")),
                 (QStringList{"-y", "-v", "error", "-nostdin", "-f", "rawvideo", "-pixel_format", "bgra", "-video_size",
                              "1240x332", "-framerate", "30000/1001", "-i", "pipe:0", "-an", "-c:v", "ffv1", "-level",
                              "3", "-pix_fmt", "bgra", "-f", "nut", "/x/out.nut"}));
    }

    void asset_names_are_digests_of_the_signature() {
        // The two values hold the same data with their keys inserted in a different order. Their
        // names must agree, or equal styles would be rendered twice.
        Json a = Json::array({Json{{"b", 1}, {"a", "テキスト"}}, 10.5});
        Json b = Json::array({Json{{"a", "テキスト"}, {"b", 1}}, 10.5});
        QCOMPARE(text_asset_file_name(a, false), text_asset_file_name(b, false));
        // The anchors force the whole name to match: 24 lowercase hex digits between the prefix
        // and the extension.
        QVERIFY(QRegularExpression(QStringLiteral("\\Atext_[0-9a-f]{24}\\.velcache\\z")).match(text_asset_file_name(a, false)).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("\\Atext_[0-9a-f]{24}\\.nut\\z")).match(text_asset_file_name(a, true)).hasMatch());
        // A single changed number has to change the name, otherwise an export would pick up an
        // asset made for a different box.
        QVERIFY(text_asset_file_name(a, false) != text_asset_file_name(Json::array({a[0], 10.25}), false));
    }

    // The style's JSON enters the asset names, so a clip's style must give
    // the same text as it always has: the flat keys, the size as an int and
    // the alignments as their words.
    void text_box_style_json_is_pinned() {
        TextBoxStyle style;
        style.text.text = QStringLiteral("二行の\nテキスト");
        style.text.font_size = 72;
        style.text.font_family = QStringLiteral("Noto Sans");
        style.text.font_color = QStringLiteral("#ff0000");
        style.text.text_alignment = TextAlignment::Center;
        style.text.text_vertical_alignment = TextVerticalAlignment::Bottom;
        style.text.text_background_color = QStringLiteral("#102030");
        style.text.text_background_opacity = 0.5;
        style.drop_shadow_enabled = true;
        style.drop_shadow_opacity = 0.25;
        style.drop_shadow_offset_x = -4.0;
        style.drop_shadow_offset_y = 6.5;
        style.flip_vertical = true;
        // The comparison is on text, so it fixes the order of the keys and the form of the numbers
        // too: 72 without a decimal point, but -4.0 with one.
        QCOMPARE(QString::fromStdString(style.to_json().dump()),
                 QStringLiteral(R"({"text":"二行の\nテキスト","font_size":72,"font_family":"Noto Sans","font_color":"#ff0000",)"
                                R"("text_alignment":"center","text_vertical_alignment":"bottom",)"
                                R"("text_background_color":"#102030","text_background_opacity":0.5,)"
                                R"("drop_shadow_enabled":true,"drop_shadow_opacity":0.25,"drop_shadow_offset_x":-4.0,)"
                                R"("drop_shadow_offset_y":6.5,"flip_horizontal":false,"flip_vertical":true})"));
        // Pins the complete way from style to name. If this changes, assets that are already on
        // disk are no longer found under their names and get rendered again.
        QCOMPARE(text_asset_file_name(Json::array({style.to_json(), 300.0, 80.0, 0.0}), false),
                 QStringLiteral("text_dc53a2df42649f95e7cc21f1.velcache"));
    }

    void static_asset_when_only_position_moves() {
        QTemporaryDir dir;
        // The nested folder does not exist and has to be created. The missing ffmpeg shows that a
        // static asset is made without running it.
        TextAssetRequest request = asset_request(dir.filePath(QStringLiteral("assets/deep")), QStringLiteral("/nonexistent/ffmpeg"));
        // The box travels but keeps its size of 200 x 80. Position is not part of the picture, so
        // one image serves the whole segment.
        request.geometry_at = [](double t) { return QRectF(t, t / 2, 200, 80); };
        request.transform_keys = {{0, 0, 0, 200, 80, 0}, {500, 500, 250, 200, 80, 0}};
        const TextAsset asset = prepare_text_asset(request);
        QVERIFY(!asset.animated);
        QVERIFY(asset.path.endsWith(QStringLiteral(".velcache")));
        QCOMPARE(QFileInfo(asset.path).absolutePath(), QDir(request.root).absolutePath());
        // The extension says nothing about the content, so the format has to be named: the file is
        // a PNG.
        QImage saved(asset.path, "PNG");
        QCOMPARE(saved.size(), QSize(asset.width, asset.height));
        QCOMPARE(asset.pad, 16);
        // The finished asset is the only file in the folder, so no temporary file is left beside
        // it.
        QCOMPARE(files_in(request.root), QStringList{QFileInfo(asset.path).fileName()});
        // A repeated export reuses the file.
        const QDateTime written = QFileInfo(asset.path).lastModified();
        // The same request leads to the same name, and the unchanged modification time below shows
        // that the file was not written again.
        QCOMPARE(prepare_text_asset(request).path, asset.path);
        QCOMPARE(QFileInfo(asset.path).lastModified(), written);
    }

    void animation_decision_data() {
        QTest::addColumn<bool>("shadow");
        QTest::addColumn<bool>("width_key");
        QTest::addColumn<bool>("rotation_key");
        QTest::addColumn<bool>("keys_at_ends");
        QTest::addColumn<bool>("animated");
        QTest::newRow("width change") << false << true << false << false << true;
        // Rotation is not drawn into the image, so by itself it needs no animation. With a shadow
        // it does, because the shadow's direction inside the box turns with the angle.
        QTest::newRow("rotation without shadow") << false << false << true << false << false;
        QTest::newRow("rotation with shadow") << true << false << true << false << true;
        QTest::newRow("keys only at the ends") << false << true << false << true << false;
    }
    void animation_decision() {
        QFETCH(bool, shadow);
        QFETCH(bool, width_key);
        QFETCH(bool, rotation_key);
        QFETCH(bool, keys_at_ends);
        QFETCH(bool, animated);
        QTemporaryDir dir;
        TextAssetRequest request = asset_request(dir.path(), QStringLiteral("/nonexistent/ffmpeg"));
        request.style.drop_shadow_enabled = shadow;
        // The shadow's values are set for every row; whether it is enabled alone decides if it
        // counts.
        request.style.drop_shadow_opacity = 0.5;
        request.style.drop_shadow_offset_x = 4;
        // Values change only at the key in the middle (500 ms); with keys at
        // the ends the segment is 0..500 and the box is sampled at 0 and 500
        // only, where it is the same.
        // The values differ only at the key times 500 (inside) or -100 and
        // 2000 (outside the segment 0..1000).
        const QList<double> changes = keys_at_ends ? QList<double>{-100, 2000} : QList<double>{500};
        // A step that differs only at the key times: looking at the two ends of the segment would
        // miss a change at 500, so the decision has to evaluate the functions at the keys in
        // between.
        auto changed_at = [=](double t) {
            for (double c : changes) {
                if (std::fabs(t - c) < 1e-9) return true;
            }
            return false;
        };
        request.geometry_at = [=](double t) { return QRectF(0, 0, (width_key && changed_at(t)) ? 300 : 200, 80); };
        request.rotation_at = [=](double t) { return (rotation_key && changed_at(t)) ? 30.0 : 0.0; };
        // These keys hold nothing but a time. Sizes and angles must therefore come from
        // geometry_at and rotation_at, not from the key rows. The keys at -100 and 2000 lie
        // outside 0..1000 and have to be ignored, although the box differs there.
        request.transform_keys = keys_at_ends ? std::vector<std::vector<double>>{{-100}, {0}, {1000}, {2000}}
                                              : std::vector<std::vector<double>>{{500}};
        if (!animated) {
            QVERIFY(!prepare_text_asset(request).animated);
            return;
        }
        // The missing ffmpeg proves the animated road was taken.
        try {
            // An IoError is the expected end. If the call returns, the request was treated as
            // static or ran without an encoder, and QFAIL reports it.
            prepare_text_asset(request);
            QFAIL("the animated asset ran without ffmpeg");
        } catch (const IoError &) {
        }
        // An encoder that cannot be started must not leave an empty or partial file, which a later
        // export might find.
        QVERIFY(files_in(dir.path()).isEmpty());
    }

    void animated_asset_through_ffmpeg() {
        const QString ffmpeg = velmora::testing::find_program(QStringLiteral("ffmpeg"));
        const QString ffprobe = velmora::testing::find_program(QStringLiteral("ffprobe"));
        // Both programs are needed: one makes the asset, the other reads it back independently.
        if (ffmpeg.isEmpty() || ffprobe.isEmpty()) QSKIP("ffmpeg is not installed");
        QTemporaryDir dir;
        TextAssetRequest request = asset_request(dir.path(), ffmpeg);
        make_animated(request);
        // 66 ms at 30 fps is 1.98 frames, which rounds up to 2. The key at 40 ms stays inside the
        // shorter segment.
        request.end_ms = 66;  // two frames at 30 fps
        // The real encoder starts and drains slowly on a busy machine.
        request.frame_timeout_ms = velmora::testing::scaled_ms(request.frame_timeout_ms);
        request.exit_timeout_ms = velmora::testing::scaled_ms(request.exit_timeout_ms);
        int responsive_calls = 0;
        // The callback lets the caller keep its interface alive during a long encode; the test
        // only asks that it is called at least once.
        request.keep_responsive = [&] { ++responsive_calls; };
        const TextAsset asset = prepare_text_asset(request);
        QVERIFY(asset.animated);
        QVERIFY(asset.path.endsWith(QStringLiteral(".nut")));
        QVERIFY(responsive_calls >= 1);
        QCOMPARE(asset.pad, 16);
        // All frames of a video share one size, so the widest box of the segment sets it: 120 + 66
        // = 186, plus 16 on each side, makes 218.
        QCOMPARE(asset.width, text_width(120 + 66) + 2 * asset.pad);  // the widest box, at the end
        QCOMPARE(files_in(dir.path()), QStringList{QFileInfo(asset.path).fileName()});
        QProcess probe;
        // -count_frames makes ffprobe read the whole stream and report nb_read_frames, so the
        // number checked below is of frames really stored. ffprobe writes it as a string in its
        // JSON.
        probe.start(ffprobe, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                              QStringLiteral("-show_streams"), QStringLiteral("-of"), QStringLiteral("json"), asset.path});
        QVERIFY(probe.waitForFinished(velmora::testing::scaled_ms(30000)));
        const QJsonObject stream =
            QJsonDocument::fromJson(probe.readAllStandardOutput()).object().value(QStringLiteral("streams")).toArray().at(0).toObject();
        QCOMPARE(stream.value(QStringLiteral("codec_name")).toString(), QStringLiteral("ffv1"));
        QCOMPARE(stream.value(QStringLiteral("pix_fmt")).toString(), QStringLiteral("bgra"));
        QCOMPARE(stream.value(QStringLiteral("width")).toInt(), asset.width);
        QCOMPARE(stream.value(QStringLiteral("height")).toInt(), asset.height);
        QCOMPARE(stream.value(QStringLiteral("nb_read_frames")).toString(), QStringLiteral("2"));

        // A non-empty file of that name is reused without ffmpeg; an empty
        // one is made again.
        request.ffmpeg = QStringLiteral("/nonexistent/ffmpeg");
        // Works although this ffmpeg does not exist, and with the same path as before, so the
        // program's location is not part of the name.
        QCOMPARE(prepare_text_asset(request).path, asset.path);
        // An empty file under the final name stands for an asset that was never completed. It must
        // not count as finished, so a working ffmpeg is set again for the next call.
        QFile(asset.path).resize(0);
        request.ffmpeg = ffmpeg;
        QCOMPARE(prepare_text_asset(request).path, asset.path);
        QVERIFY(QFileInfo(asset.path).size() > 0);
    }

    void asset_failures_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("cancel_after");  // keep_responsive throws on this call, 0: never
        // The exec replaces the shell with sleep, so stopping the process stops the sleep itself.
        // Nobody reads the input, so the pipe fills up and the writer has to give up.
        QTest::newRow("stalled writer") << QByteArray("exec sleep 30") << TEXT_ASSET_STALLED_MESSAGE << 0;
        // Here cat takes all frames until the input is closed and only then does the process hang,
        // so writing succeeds and the wait for the exit runs out.
        QTest::newRow("no exit after input closed") << QByteArray("cat >/dev/null\nexec sleep 30")
                                                    << TEXT_ASSET_TIMEOUT_MESSAGE << 0;
        // The text the encoder wrote to its error stream becomes the message as it is, with its
        // line break.
        QTest::newRow("non-zero exit") << QByteArray("cat >/dev/null\necho 'encoder exploded' >&2\nexit 3")
                                       << QStringLiteral("encoder exploded\n") << 0;
        // The second call throws, which is after the export has begun and before it is complete.
        QTest::newRow("cancelled") << QByteArray("cat >/dev/null") << QStringLiteral("cancelled by the user") << 2;
    }
    void asset_failures() {
        QFETCH(QByteArray, script);
        QFETCH(QString, message);
        QFETCH(int, cancel_after);
        QTemporaryDir tools;
        QTemporaryDir dir;
        TextAssetRequest request = asset_request(dir.path(), write_script(tools.path(), QStringLiteral("ffmpeg"), script));
        // Without a changing box the request would be static, and the script standing in for
        // ffmpeg would not be started.
        make_animated(request);
        // Big frames fill the pipe when nobody reads it.
        request.style.text.font_size = 200;
        // Only the wait a row is about is short: a busy machine may take long
        // to pass the frames to `cat`, which is no stall.
        request.frame_timeout_ms = message == TEXT_ASSET_STALLED_MESSAGE ? 300 : 60000;
        // Each limit is 300 ms only in the row that expects it to run out; in the others 60
        // seconds keep it from being the cause of a failure.
        request.exit_timeout_ms = message == TEXT_ASSET_TIMEOUT_MESSAGE ? 300 : 60000;
        int calls = 0;
        request.keep_responsive = [&] {
            // The counter is 1 on the first call, so a cancel_after of 0 never matches and those
            // rows are not cancelled.
            if (++calls == cancel_after) throw RuntimeError("cancelled by the user");
        };
        try {
            prepare_text_asset(request);
            QFAIL("no failure");
        } catch (const Error &error) {
            // An exception thrown by the callback reaches the caller with its message unchanged,
            // just like the renderer's own errors. Catching the common base class lets one handler
            // serve all rows.
            QCOMPARE(error.message(), message);
        }
        // However the run ended, neither the finished name nor a temporary file may remain, or a
        // later export could reuse a broken asset.
        QVERIFY2(files_in(dir.path()).isEmpty(), qPrintable(files_in(dir.path()).join(u',')));
    }
};

// Fonts and font metrics need a GUI application object, which QTEST_MAIN creates before the first
// slot runs.
QTEST_MAIN(TestTextRenderer)
#include "tst_text_renderer.moc"
