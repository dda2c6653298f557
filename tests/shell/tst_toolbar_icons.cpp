// Toolbar icons: every glyph drawn in its four state colours, unknown names,
// scaling and the keyframe marks that keep their dark colour.

#include "shell/toolbar_icons.h"

#include <QImage>
#include <QPixmap>
#include <QtTest>

using namespace velmora;

namespace {

// ARGB32 is not premultiplied, so the colours of translucent pixels stay comparable, and two
// images compared with each other share one format. The size is that of the requested pixmap; to
// avoid rescaling, pass the size the icon was made with.
QImage pixmap_of(const QIcon &icon, QIcon::Mode mode, QIcon::State state, int size = 18) {
    return icon.pixmap(QSize(size, size), mode, state).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Number of pixels that are (nearly) opaque and of exactly the colour.
int pixels_of_colour(const QImage &image, const QColor &colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The threshold of 250 shuts out the antialiased rim, where the glyph covers a pixel
            // only partly.
            if (c.alpha() >= 250 && c.red() == colour.red() && c.green() == colour.green() && c.blue() == colour.blue())
                ++count;
        }
    return count;
}

// Unlike pixels_of_colour(), this counts faint edge pixels too: any alpha above 0 is enough. A
// result of 0 therefore means a completely empty image.
int opaque_pixels(const QImage &image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
    return count;
}

}  // namespace

class TestToolbarIcons : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void all_names_are_known() {
        // The count is pinned, so adding or removing a glyph means changing this number as well.
        QCOMPARE(toolbar_icon_names().size(), 45);
        QVERIFY(toolbar_icon_names().contains(QStringLiteral("queue_full")));
        QVERIFY(toolbar_icon_names().contains(QStringLiteral("redo")));
    }

    void every_glyph_in_each_state_colour_data() {
        QTest::addColumn<QString>("name");
        // The rows come from the list itself, so a new name is tested without touching this
        // function. newRow() copies the tag, which lets the temporary UTF-8 buffer go.
        for (const QString &name : toolbar_icon_names()) QTest::newRow(name.toUtf8().constData()) << name;
    }
    void every_glyph_in_each_state_colour() {
        QFETCH(QString, name);
        // At twice the size the 1.55-unit pen covers whole pixels everywhere.
        const QIcon icon = _toolbar_icon(name, 36);
        // Pairs each combination of mode and check state with the colour expected for it. A
        // checkable button asks for On while it is checked.
        const struct {
            QIcon::Mode mode;
            QIcon::State state;
            QColor colour;
        } states[] = {{QIcon::Normal, QIcon::Off, TOOLBAR_ICON_NORMAL_OFF},
                      {QIcon::Normal, QIcon::On, TOOLBAR_ICON_NORMAL_ON},
                      {QIcon::Disabled, QIcon::Off, TOOLBAR_ICON_DISABLED_OFF},
                      {QIcon::Disabled, QIcon::On, TOOLBAR_ICON_DISABLED_ON}};
        for (const auto &s : states) {
            const QImage image = pixmap_of(icon, s.mode, s.state, 36);
            QCOMPARE(image.size(), QSize(36, 36));
            // One solid pixel is enough. Demanding that colour everywhere would fail on the
            // keyframe glyphs, which also hold a dark mark.
            QVERIFY2(pixels_of_colour(image, s.colour) > 0,
                     qPrintable(QStringLiteral("%1 has no pixel of %2").arg(name, s.colour.name())));
        }
    }

    void filled_play_triangle_covers_its_centre() {
        const QImage image = pixmap_of(_toolbar_icon(QStringLiteral("play")), QIcon::Normal, QIcon::Off);
        // rgb() leaves the alpha out of the comparison, so this checks the colour alone. The
        // corner in the next line is checked through its alpha instead.
        QCOMPARE(image.pixelColor(8, 9).rgb(), TOOLBAR_ICON_NORMAL_OFF.rgb());
        QCOMPARE(image.pixelColor(1, 1).alpha(), 0);
    }

    void unknown_name_is_transparent() {
        const QIcon icon = _toolbar_icon(QStringLiteral("no_such_icon"));
        // Walks through all four combinations, since a fallback drawing might show up in just one
        // of them.
        for (auto mode : {QIcon::Normal, QIcon::Disabled})
            for (auto state : {QIcon::Off, QIcon::On}) QCOMPARE(opaque_pixels(pixmap_of(icon, mode, state)), 0);
    }

    void size_scales_the_glyph() {
        const QImage small = pixmap_of(_toolbar_icon(QStringLiteral("play")), QIcon::Normal, QIcon::Off);
        const QImage large = pixmap_of(_toolbar_icon(QStringLiteral("play"), 36), QIcon::Normal, QIcon::Off, 36);
        QCOMPARE(large.size(), QSize(36, 36));
        // Twice the scale paints about four times the area.
        const double ratio = double(opaque_pixels(large)) / double(opaque_pixels(small));
        // Doubling both sides of 18 gives 2 × 2 = 4 times the area. The rim of partly covered
        // pixels grows more slowly than the inside, so the ratio may be off by 20 percent: 3.2 to
        // 4.8.
        QVERIFY2(ratio > 3.2 && ratio < 4.8, qPrintable(QString::number(ratio)));
        // (16, 18) is the point (8, 9) of the small play glyph, doubled.
        QCOMPARE(large.pixelColor(16, 18).rgb(), TOOLBAR_ICON_NORMAL_OFF.rgb());
    }

    void keyframe_marks_stay_dark_when_disabled() {
        for (const QString name : {QStringLiteral("keyframe_add"), QStringLiteral("keyframe_delete")}) {
            const QIcon icon = _toolbar_icon(name, 36);
            // Disabled is the mode in which the diamond changes colour, so a mark that wrongly
            // followed it would show here.
            const QImage disabled = pixmap_of(icon, QIcon::Disabled, QIcon::Off, 36);
            // The minus runs through the diamond's centre in both glyphs.
            QCOMPARE(disabled.pixelColor(18, 18).rgb(), TOOLBAR_ICON_KEYFRAME_MARK.rgb());
            // The diamond itself must still take the disabled colour; without this check a glyph
            // that ignored the mode altogether would pass.
            QVERIFY(pixels_of_colour(disabled, TOOLBAR_ICON_DISABLED_OFF) > 0);
        }
        // Only the add glyph has the vertical bar of the plus.
        const QImage add = pixmap_of(_toolbar_icon(QStringLiteral("keyframe_add"), 36), QIcon::Normal, QIcon::Off, 36);
        const QImage del =
            pixmap_of(_toolbar_icon(QStringLiteral("keyframe_delete"), 36), QIcon::Normal, QIcon::Off, 36);
        // (18, 14) is four pixels above the centre: on the upright of the plus in the add glyph,
        // but on the bare diamond in the delete glyph.
        QCOMPARE(add.pixelColor(18, 14).rgb(), TOOLBAR_ICON_KEYFRAME_MARK.rgb());
        QCOMPARE(del.pixelColor(18, 14).rgb(), TOOLBAR_ICON_NORMAL_OFF.rgb());
    }

    void video_add_draws_the_media_add_glyph() {
        // QImage equality compares the pixels, so the two names must give identical drawings both
        // checked and unchecked.
        for (auto state : {QIcon::Off, QIcon::On})
            QCOMPARE(pixmap_of(_toolbar_icon(QStringLiteral("video_add")), QIcon::Normal, state),
                     pixmap_of(_toolbar_icon(QStringLiteral("media_add")), QIcon::Normal, state));
    }
};

QTEST_MAIN(TestToolbarIcons)
#include "tst_toolbar_icons.moc"
