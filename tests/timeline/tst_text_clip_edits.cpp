// Applying the text dialog's values to a text clip, accepting renames, and
// the layer page's placement line.
#include "editing_fixtures.h"
#include "timeline/text_clip_edits.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::timeline;

namespace {

// Runs the text clip helpers on LayerState values built in memory, with box heights supplied by
// small callables instead of fonts. The usual path is to build a clip, take its current values
// with text_style_of, change some of them and hand them to apply_text_edit, which writes them into
// the clip and returns whether it changed. Commits from the panel go through
// apply_text_panel_commit instead, which fits the height but leaves the width alone, and one case
// wraps that call in the undo history. The remaining checks compare the strings and numbers that
// the rename, placement and panel helpers return.
const QString DEFAULT_TEXT = QStringLiteral("テキスト");

// The name deliberately differs from the text, so a check can tell whether the name was kept or
// derived again from the first line. The size of 48 and the 400 x 100 box keep the scaled results
// easy to work out by hand.
LayerState text_clip() {
    LayerState clip;
    clip.layer_id = QStringLiteral("t1");
    clip.kind = ClipKind::Text;
    clip.name = QStringLiteral("Hand-made name");
    clip.text_style.text = QStringLiteral("Hello");
    clip.text_style.font_size = 48;
    clip.width = 400;
    clip.height = 100;
    return clip;
}

// A measurement that only answers a fixed height, so the box arithmetic
// is visible without fonts.
MinimumTextHeight fixed_height(int height) {
    // The height is captured by value because the returned callable outlives this function's
    // parameter. The ignored arguments are the text, the font size, the family and the box width,
    // in that order.
    return [height](const QString &, int, const QString &, double) { return height; };
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name, which then runs once per row.
class TestTextClipEdits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The columns text and size are what the user enters, old_size is stored in the clip
    // beforehand, and minimum is the height the measurement answers. The columns box and name hold
    // the expected result.
    void dialog_values_apply_to_the_clip_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("old_size");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<QString>("name");
        // Doubling the size doubles the box, then the height fits the text.
        QTest::newRow("size doubled") << "Hello" << 96 << 48 << 120 << QSizeF(800, 200) << "Hello";
        // The factor 96 / 48 = 2 gives 800 x 200 first. The measured 350 is more than 200 and so
        // replaces the height, while the 120 of the row above is less and changes nothing.
        QTest::newRow("doubled then grown") << "Hello" << 96 << 48 << 350 << QSizeF(800, 350) << "Hello";
        // Shrinking never goes below 20 pixels a side.
        QTest::newRow("shrunk to the floor") << "Hello" << 8 << 480 << 0 << QSizeF(20, 20) << "Hello";
        // A clip without a stored size is not scaled.
        QTest::newRow("old size zero") << "Hello" << 96 << 0 << 0 << QSizeF(400, 100) << "Hello";
        // Equal sizes give a factor of 1, so the box stays. Only the part before the line break
        // becomes the name.
        QTest::newRow("text changed, rename replaced") << "First line\nsecond" << 48 << 48 << 0 << QSizeF(400, 100)
                                                       << "First line";
        // Line breaks count as blank too. The name comes from the replacement text, not from what
        // was typed.
        QTest::newRow("blank text becomes the default") << "  \n " << 48 << 48 << 0 << QSizeF(400, 100) << DEFAULT_TEXT;
        // The cut affects the name alone; the clip still stores all 60 characters, which the last
        // comparison of the test checks.
        QTest::newRow("long first line cut to 40")
            << QString(60, QLatin1Char('x')) << 48 << 48 << 0 << QSizeF(400, 100) << QString(40, QLatin1Char('x'));
    }
    void dialog_values_apply_to_the_clip() {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(int, old_size);
        QFETCH(int, minimum);
        QFETCH(QSizeF, box);
        QFETCH(QString, name);
        LayerState clip = text_clip();
        // The old size has to be set before the values are taken from the clip, so that the values
        // differ from it only in what the row enters.
        clip.text_style.font_size = old_size;
        TextStyle values = text_style_of(clip);
        values.text = text;
        values.font_size = size;
        // Each row alters the text or the size, so the call has to report a change in all of them.
        QVERIFY(apply_text_edit(clip, values, DEFAULT_TEXT, fixed_height(minimum)));
        // In the shrinking row the factor is 8 / 480 = 1/60, which would leave about 6.7 x 1.7, so
        // both sides end at the floor of 20.
        QCOMPARE(QSizeF(clip.width, clip.height), box);
        QCOMPARE(clip.name, name);
        // The stored size is a 64-bit integer and QCOMPARE wants the same type on both sides,
        // hence the conversion.
        QCOMPARE(clip.text_style.font_size, std::int64_t(size));
        QCOMPARE(clip.text_style.text, text.trimmed().isEmpty() ? DEFAULT_TEXT : text);
    }

    void the_measurement_sees_the_new_text_in_the_current_width() {
        LayerState clip = text_clip();
        TextStyle values = text_style_of(clip);
        values.text = QStringLiteral("A\nB");
        values.font_size = 96;
        values.font_family = QStringLiteral("Noto Sans");
        // Stays empty if the measurement is never called, so the comparison below also proves that
        // the call took place.
        QString seen;
        apply_text_edit(clip, values, DEFAULT_TEXT, [&](const QString &text, int size, const QString &family, double width) {
            seen = QStringLiteral("%1|%2|%3|%4").arg(text).arg(size).arg(family).arg(width);
            return 0;
        });
        // The width was scaled first: 400 x 96 / 48.
        QCOMPARE(seen, QStringLiteral("A\nB|96|Noto Sans|800"));
    }

    void style_values_are_stored_and_an_unchanged_dialog_changes_nothing() {
        LayerState clip = text_clip();
        const LayerState before = clip;
        // A measurement of 9999 would raise the height from 100 at once if it were applied, so
        // this shows that equal values leave the box alone however tall the text is said to be.
        QVERIFY(!apply_text_edit(clip, text_style_of(clip), DEFAULT_TEXT, fixed_height(9999)));
        QVERIFY2(clip == before, "the hand-made name and the box stay");

        TextStyle values = text_style_of(clip);
        values.font_color = QStringLiteral("#ff0000");
        values.text_background_color = QStringLiteral("#00ff00");
        values.text_background_opacity = 0.5;
        values.text_alignment = TextAlignment::Center;
        values.text_vertical_alignment = TextVerticalAlignment::Bottom;
        values.font_family = QStringLiteral("Serif");
        // Text and size are as before and the minimum is 0, so the style fields alone must make
        // the call report a change.
        QVERIFY(apply_text_edit(clip, values, DEFAULT_TEXT, fixed_height(0)));
        QCOMPARE(clip.text_style.font_color, QStringLiteral("#ff0000"));
        QCOMPARE(clip.text_style.text_background_color, QStringLiteral("#00ff00"));
        QCOMPARE(clip.text_style.text_background_opacity, 0.5);
        QCOMPARE(clip.text_style.text_alignment, TextAlignment::Center);
        QCOMPARE(clip.text_style.text_vertical_alignment, TextVerticalAlignment::Bottom);
        QCOMPARE(clip.text_style.font_family, QStringLiteral("Serif"));
        // Any change derives the name again from the first line.
        QCOMPARE(clip.name, QStringLiteral("Hello"));
    }

    void renames_are_accepted_only_when_they_change_something_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("expected");   // empty: nothing stored
        QTest::newRow("new name trimmed") << "  Intro  " << true << "Intro";
        QTest::newRow("same name") << "Clip" << true << "";
        QTest::newRow("same after trimming") << " Clip " << true << "";
        QTest::newRow("blank") << "   " << true << "";
        // The entry differs from the current name, so it is the cancel alone that keeps it from
        // being stored.
        QTest::newRow("cancelled") << "Intro" << false << "";
    }
    void renames_are_accepted_only_when_they_change_something() {
        QFETCH(QString, entry);
        QFETCH(bool, accepted);
        QFETCH(QString, expected);
        const std::optional<QString> name = accepted_rename(QStringLiteral("Clip"), entry, accepted);
        // A missing result is turned into an empty string so that one column can describe both
        // outcomes.
        QCOMPARE(name.value_or(QString()), expected);
    }

    void placement_line_names_the_target_or_a_new_track() {
        // Stands in for the translation function. The angle brackets show which part of the result
        // went through it.
        const auto marked = [](const QString &text) { return QStringLiteral("<%1>").arg(text); };
        // With false as the first argument the line announces a new layer, and the track name
        // passed along does not appear.
        QCOMPARE(layer_add_placement_text(false, QStringLiteral("L2"), marked), QStringLiteral("<新規レイヤー>"));
        // The track name is user text: never passed through translation.
        QCOMPARE(layer_add_placement_text(true, QStringLiteral("L2"), marked), QStringLiteral("T: L2"));
        // Without a target there is no user text in the line, so the whole of it goes through
        // translation.
        QCOMPARE(layer_add_placement_text(true, std::nullopt, marked), QStringLiteral("<T: 未指定→新規レイヤー>"));
    }

    void panel_preview_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("preview");
        // The separator is an arrow with a blank on both sides, so an empty line shows up as two
        // blanks between two arrows.
        QTest::newRow("lines joined, empty line kept") << "A\n\nB" << QStringLiteral("A ↵  ↵ B");
        QTest::newRow("lines trimmed, CR LF") << "  A  \r\n\tB " << QStringLiteral("A ↵ B");
        QTest::newRow("empty text") << "" << DEFAULT_TEXT;
        QTest::newRow("120 characters stay") << QString(120, u'x') << QString(120, u'x');
        // The limit is 120 characters. One more and the text is cut to 117 plus a single ellipsis
        // character, 118 in all.
        QTest::newRow("121 characters are cut") << QString(121, u'x') << QString(117, u'x') + QChar(0x2026);
        QTest::newRow("markup shown as it is") << "<b>{1}</b>" << "<b>{1}</b>";
    }
    void panel_preview() {
        QFETCH(QString, text);
        QFETCH(QString, preview);
        QCOMPARE(text_panel_preview(text, DEFAULT_TEXT), preview);
    }

    void panel_counter_search_and_delay() {
        QCOMPARE(text_panel_counter(12, 12, false), QStringLiteral("12件"));
        // The last argument switches to the form with the matching rows before the total.
        QCOMPARE(text_panel_counter(3, 12, true), QStringLiteral("3/12件"));
        const QStringList cells{"00:00:01;00", "00:00:03;00", "Ｌ1", "Hello World", "48px"};
        QVERIFY(text_panel_row_matches(QStringLiteral("  WORLD "), cells));  // trimmed, case-folded
        QVERIFY(text_panel_row_matches(QStringLiteral("48px"), cells));
        QVERIFY(text_panel_row_matches(QStringLiteral("px 0"), QStringList{"48px", "0"}));  // across a blank
        QVERIFY(!text_panel_row_matches(QStringLiteral("absent"), cells));
        // An empty search matches the row, so clearing the field brings the rows back.
        QVERIFY(text_panel_row_matches(QString(), cells));
        // A given time of 100 is raised to 240, while 400 yields 420, so the delay is longer than
        // the given time in both cases.
        QCOMPARE(text_panel_inline_edit_delay_ms(100), 240);
        QCOMPARE(text_panel_inline_edit_delay_ms(400), 420);
    }

    void committed_text_is_normalised() {
        // CR LF has to become one line break, not two, and a lone CR counts as a break as well.
        QCOMPARE(normalized_committed_text(QStringLiteral("a\r\nb\rc"), DEFAULT_TEXT), QStringLiteral("a\nb\nc"));
        QCOMPARE(normalized_committed_text(QStringLiteral(" \n\t"), DEFAULT_TEXT), DEFAULT_TEXT);
    }

    // A ten-line text committed into a 70-pixel box raises its height and
    // keeps its width; the name becomes the first line cut to 40; the edit
    // applies, undoes and redoes as one step.  The unchanged text records
    // nothing.
    void panel_commit_round_trips() {
        velmora::timeline::testing::EditFixture f;
        LayerState &x1 = f.state().layers.at("x1");
        x1.height = 70;
        x1.text_style.text = QStringLiteral("old");
        // The history is reset after the clip was prepared, so that undo leads back to the
        // 70-pixel box with the old text.
        f.history->_reset_history();
        const QString first = QString(50, u'n');
        QStringList lines{first};
        for (int i = 1; i < 10; ++i) lines << QStringLiteral("line %1").arg(i);
        velmora::timeline::testing::round_trip(f, [&] {
            // Nine breaks make ten lines, and 10 x 30 = 300 is above the 70 of the box. The commit
            // gets CR LF breaks, which must be gone from the stored text.
            QVERIFY(apply_text_panel_commit(f.state().layers.at("x1"), lines.join(QStringLiteral("\r\n")), DEFAULT_TEXT,
                                            [](const QString &text, int, const QString &, double) { return int(text.count(u'\n') + 1) * 30; }));
            f.history->_commit_history_for_layer_ids(TEXT_PANEL_EDIT_LABEL, {"x1"});
        }, [&](const ProjectState &s) {
            const LayerState &clip = s.layers.at("x1");
            QCOMPARE(clip.height, 300.0);
            QCOMPARE(clip.width, 320.0);
            QCOMPARE(clip.name, QString(40, u'n'));
            QVERIFY(!clip.text_style.text.contains(u'\r'));
        });
        LayerState &clip = f.state().layers.at("x1");
        // The stored text already has plain line breaks, so committing it again is no change and
        // the call returns false.
        QVERIFY(!apply_text_panel_commit(clip, clip.text_style.text, DEFAULT_TEXT, fixed_height(0)));
        // A box already tall enough keeps its height.
        clip.height = 999;
        QVERIFY(apply_text_panel_commit(clip, QStringLiteral("short"), DEFAULT_TEXT, fixed_height(30)));
        QCOMPARE(clip.height, 999.0);
        QVERIFY(apply_text_panel_commit(clip, QStringLiteral("   "), DEFAULT_TEXT, fixed_height(30)));
        QCOMPARE(clip.text_style.text, DEFAULT_TEXT);
    }
};

// Supplies main() and the application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestTextClipEdits)
#include "tst_text_clip_edits.moc"
