// The main window's side of the preview canvas on a real window: the canvas
// size presets, the selection limits read from the environment, lazy items
// that follow the playhead and the selection, the reduction of a large
// selection to its primary, presses on canvas layers, runtimes of online
// and offline video clips, the canvas in place of the empty-project page,
// and the fallback when the scene cannot load.

#include "canvas/canvas_view.h"
#include "canvas/legacy_canvas_view.h"
#include "canvas/quick_canvas_bridge.h"
#include "canvas/transform_layer_item.h"
#include "history/history_controller.h"
#include "mainwindow/app.h"
#include "timeline/layer_table.h"
#include "mainwindow/window_fixture.h"
#include "shell/sequence_settings.h"

#include <QFile>
#include <QPixmap>
#include <QMediaPlayer>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// A window with a 640 x 360 sequence of 60 s and an ffprobe program.
struct CanvasWindow {
    std::unique_ptr<MainWindow> window;
    // The window sits behind a pointer so that this body can clear the saved settings before it is
    // built; a plain member would be constructed first and could start from settings an earlier
    // test left.
    CanvasWindow() {
        test::WindowHome::clear_settings();
        window = std::make_unique<MainWindow>();
        window->sequence_page->canvas_width_spin->setValue(640);
        window->sequence_page->canvas_height_spin->setValue(360);
        // Setting the spin boxes only stages a size. This call is what carries 640 x 360 into the
        // project state, which the preset test relies on when it checks that staged values leave
        // 640 alone.
        window->_apply_canvas_settings(true);
        VideoInfo info;
        info.width = 640;
        info.height = 360;
        info.fps = 30.0;
        info.duration_ms = 60000;
        window->video_info = info;
        test::load_change(*window, [&](ProjectState &state) { state.project_duration_ms = 60000; });
        window->_engines->set_ffprobe_path(QStringLiteral("/usr/bin/ffprobe"));
        // The history is reset last, after the size and the duration are in place, so that undo in
        // a test starts from the finished sequence.
        window->_reset_history();
    }
    MainWindow &w() { return *window; }
    canvas::CanvasView *quick() { return window->_quick_canvas(); }
    // The id must belong to a clip in the map, because value() gives a null pointer for an unknown
    // one and it is dereferenced here. The temporary shared pointer dies at once, so the reference
    // is good only while the map keeps the runtime.
    LayerRuntime &runtime(const QString &id) { return *window->layers.value(id); }
    // A false result means that the clip exists but has no canvas item at the moment; an unknown
    // id is not allowed here either.
    bool has_item(const QString &id) { return window->layers.value(id)->item != nullptr; }
    // Returns the new clip's id, or an empty string when no clip was made, so callers can test for
    // failure with isEmpty().
    QString shape(qint64 start_ms, qint64 end_ms) {
        return window->clip_creation().add_shape(QStringLiteral("rectangle"), start_ms, end_ms).value_or(QString());
    }
};

// Sets environment variables for the life of one test and puts the old
// values back.
class ScopedEnvironment {
public:
    // A null value unsets the variable, while an empty or blank one is still set as given. The old
    // state is recorded before the change. Call this before the window is built, and declare the
    // object before the window, so that the window starts with the new values and is gone before
    // the old ones return.
    void set(const char *name, const QString &value) {
        saved_.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        if (value.isNull()) qunsetenv(name);
        else qputenv(name, value.toUtf8());
    }
    // Going backwards matters when one variable is set twice. Changed from "x" to "1" and then to
    // "2", it has saved "x" and "1"; the reverse order restores "1" first and "x" last, which
    // leaves the value from before the test.
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->was_set) qputenv(it->name, it->value);
            else qunsetenv(it->name);
        }
    }

private:
    struct Saved {
        // Only the pointer is kept, so the text must outlive the ScopedEnvironment. A string
        // literal does, and so does a buffer declared before it.
        const char *name;
        QByteArray value;
        // Needed because qgetenv() returns an empty array both for an unset variable and for an
        // empty one, and the destructor has to tell them apart.
        bool was_set;
    };
    QList<Saved> saved_;
};

}  // namespace

// Each test builds its own window, so no clip or selection passes from one to the next. Qt Test
// pairs a function ending in _data with the one of the same name without the ending and runs the
// latter once per row. Tests that need the Qt Quick canvas skip when it did not start; others
// check the window's own state and add the canvas checks only if it is there.
class TestMainWindowCanvas : public QObject {
    Q_OBJECT
    test::WindowHome home_;

private Q_SLOTS:
    // A failure here stops the whole run, so no test works without a valid home.
    void initTestCase() { QVERIFY(home_.valid()); }

    // The custom row expects the 700 x 500 that the test types in before choosing; the fixed
    // presets must overwrite those numbers and lock both fields.
    void presets_fill_or_free_the_size_fields_data() {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("custom") << QStringLiteral("カスタム") << true << 700 << 500;
        QTest::newRow("light") << QStringLiteral("854×480（軽量）") << false << 854 << 480;
        QTest::newRow("vertical 4K") << QStringLiteral("2160×3840（9:16・4K縦動画）") << false << 2160 << 3840;
    }
    void presets_fill_or_free_the_size_fields() {
        QFETCH(QString, preset);
        QFETCH(bool, editable);
        QFETCH(int, width);
        QFETCH(int, height);
        CanvasWindow f;
        QStringList listed;
        for (int i = 0; i < f.w().sequence_page->canvas_preset_combo->count(); ++i) listed << f.w().sequence_page->canvas_preset_combo->itemText(i);
        const QStringList expected{QStringLiteral("1280×720（16:9）"),
                                   QStringLiteral("1920×1080（16:9）"),
                                   QStringLiteral("3840×2160（16:9・4K UHD）"),
                                   QStringLiteral("1080×1920（9:16・縦動画）"),
                                   QStringLiteral("2160×3840（9:16・4K縦動画）"),
                                   QStringLiteral("720×1280（9:16・軽量）"),
                                   QStringLiteral("1080×1080（正方形）"),
                                   QStringLiteral("854×480（軽量）"),
                                   QStringLiteral("カスタム")};
        // Comparing whole lists fixes the order and the number of presets as well as their texts.
        QCOMPARE(listed, expected);
        // Away from the row first, so the choice below is a change.
        f.w().sequence_page->canvas_preset_combo->setCurrentText(QStringLiteral("1920×1080（16:9）"));
        // No preset in the list has this size, so the outcome tells whether the choice kept the
        // numbers (custom) or replaced them, as with 854 x 480.
        f.w().sequence_page->canvas_width_spin->setValue(700);
        f.w().sequence_page->canvas_height_spin->setValue(500);
        f.w().sequence_page->canvas_preset_combo->setCurrentText(preset);
        QCOMPARE(f.w().sequence_page->canvas_width_spin->isEnabled(), editable);
        QCOMPARE(f.w().sequence_page->canvas_height_spin->isEnabled(), editable);
        QCOMPARE(f.w().sequence_page->canvas_width_spin->value(), width);
        QCOMPARE(f.w().sequence_page->canvas_height_spin->value(), height);
        // Nothing is applied until the user applies the page.
        QCOMPARE(f.w()._project_state().canvas_width, 640);
        if (f.quick()) QCOMPARE(f.quick()->canvas_width, 640);
    }

    // The button's text colour turns on the HSL lightness of the picked colour, the mean of its
    // largest and smallest channel. #203040 gives (64 + 32) / 2 = 48 and takes white text; #f0e0d0
    // gives (240 + 208) / 2 = 224 and takes black. The two greys pin the border between 127 and
    // 128.
    void the_canvas_colour_is_staged_with_a_readable_button_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("text_colour");
        QTest::newRow("dark") << QStringLiteral("#203040") << QStringLiteral("#ffffff");
        QTest::newRow("light") << QStringLiteral("#f0e0d0") << QStringLiteral("#000000");
        QTest::newRow("lightness 127 is dark") << QStringLiteral("#7f7f7f") << QStringLiteral("#ffffff");
        QTest::newRow("lightness 128 is light") << QStringLiteral("#808080") << QStringLiteral("#000000");
    }
    void the_canvas_colour_is_staged_with_a_readable_button() {
        QFETCH(QString, picked);
        QFETCH(QString, text_colour);
        CanvasWindow f;
        QList<QColor> offered;
        // Replacing the dialog hook keeps a modal dialog from blocking the run, and lets the test
        // record the colour each choice starts from.
        f.w()._canvas_color_dialog = [&](const QColor &start) -> std::optional<QColor> {
            offered << start;
            return QColor(picked);
        };
        f.w().sequence_settings().choose_canvas_color();
        QCOMPARE(offered, QList<QColor>{QColor(QStringLiteral("#000000"))});
        // The button shows the colour in upper case, but the project later holds it as picked, in
        // lower case; hence the toUpper() here and its absence after applying.
        QCOMPARE(f.w().sequence_page->canvas_color_button->text(), QStringLiteral("背景色：") + picked.toUpper());
        QVERIFY2(f.w().sequence_page->canvas_color_button->styleSheet().contains(QStringLiteral("color:") + text_colour),
                 qPrintable(f.w().sequence_page->canvas_color_button->styleSheet()));
        QVERIFY(f.w().sequence_page->apply_sequence_button->isEnabled());   // staged, not applied
        QCOMPARE(f.w()._project_state().canvas_color, QStringLiteral("#000000"));
        // The next choice starts from the staged colour; a cancel keeps it.
        f.w()._canvas_color_dialog = [&](const QColor &start) -> std::optional<QColor> {
            offered << start;
            return std::nullopt;
        };
        f.w().sequence_settings().choose_canvas_color();
        // The project still holds #000000 at this point, so only the staged colour can have
        // supplied this start value.
        QCOMPARE(offered.last(), QColor(picked));
        QCOMPARE(f.w().sequence_page->canvas_color_button->text(), QStringLiteral("背景色：") + picked.toUpper());
        // Applying gives the canvas the colour.
        f.w()._apply_canvas_settings(false, false);
        QCOMPARE(f.w()._project_state().canvas_color, picked);
        if (f.quick()) QCOMPARE(f.quick()->bridge()->backgroundColor(), picked);
    }

    // A null string leaves the variable unset, which gives the defaults 64 and 16. Small numbers
    // are raised to a floor: 3 becomes 8 and 0 becomes 4.
    void selection_limits_from_the_environment_data() {
        QTest::addColumn<QString>("threshold");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("eager");
        QTest::addColumn<int>("expected_threshold");
        QTest::addColumn<int>("expected_limit");
        QTest::addColumn<bool>("lazy");
        QTest::newRow("unset") << QString() << QString() << QString() << 64 << 16 << true;
        QTest::newRow("below the floors") << QStringLiteral("3") << QStringLiteral("0") << QString() << 8 << 4 << true;
        QTest::newRow("taken as given") << QStringLiteral("20") << QStringLiteral("6") << QStringLiteral("1") << 20 << 6
                                        << false;
        // A blank threshold counts as unset and gives 64. "yes" does not switch eager items on, so
        // the items stay lazy; the row above shows that "1" does.
        QTest::newRow("empty") << QStringLiteral(" ") << QString() << QStringLiteral("yes") << 64 << 16 << true;
    }
    void selection_limits_from_the_environment() {
        QFETCH(QString, threshold);
        QFETCH(QString, limit);
        QFETCH(QString, eager);
        QFETCH(int, expected_threshold);
        QFETCH(int, expected_limit);
        QFETCH(bool, lazy);
        // Declared before the window on purpose: the variables must be set when the window starts,
        // and locals are destroyed in reverse order, so they are restored only after the window is
        // gone.
        ScopedEnvironment env;
        env.set("VELMORA_SELECTION_CANVAS_THRESHOLD", threshold);
        env.set("VELMORA_SELECTION_PRIORITY_LIMIT", limit);
        env.set("VELMORA_EAGER_CANVAS_ITEMS", eager);
        CanvasWindow f;
        QCOMPARE(f.w().canvas_items().settings().selection_threshold, expected_threshold);
        QCOMPARE(f.w().canvas_items().settings().priority_limit, expected_limit);
        QCOMPARE(f.w().canvas_items().lazy_items(), lazy);
    }

    // A limit that is no whole number ends the window's start-up with a
    // message naming the variable (the entry turns it into exit code 1).
    void selection_limits_that_are_no_whole_numbers_fail_the_start_data() {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QString>("value");
        QTest::newRow("threshold") << QByteArray("VELMORA_SELECTION_CANVAS_THRESHOLD") << QStringLiteral("many");
        // A fraction must be refused and not cut down to 1.
        QTest::newRow("priority limit") << QByteArray("VELMORA_SELECTION_PRIORITY_LIMIT") << QStringLiteral("1.5");
    }
    void selection_limits_that_are_no_whole_numbers_fail_the_start() {
        QFETCH(QByteArray, variable);
        QFETCH(QString, value);
        ScopedEnvironment env;
        env.set(variable.constData(), value);
        // Stays empty if the constructor throws nothing, and then the check at the end fails too.
        // One check thus covers both a missing error and an error that does not name the variable.
        QString message;
        try {
            MainWindow w;
        } catch (const std::exception &error) {
            message = QString::fromUtf8(error.what());
        }
        QVERIFY2(message.contains(QString::fromLatin1(variable)), qPrintable(message));
    }

    // The memory summary counts what the canvas keeps in the session cache
    // and what the layer table holds, not fixed zeros.
    void memory_summary_counts_canvas_files_and_table_rows() {
        CanvasWindow f;
        MainWindow &w = f.w();
        const QString first = f.shape(0, 3000);
        QVERIFY(!first.isEmpty());
        // A second clip over the same span, so that the row count expected below is 2 and cannot
        // be mistaken for a flag or a fixed 1.
        QVERIFY(!f.shape(0, 3000).isEmpty());
        // The table fills its rows when they are asked for.
        w._refresh_layer_table();
        const auto *table = dynamic_cast<const timeline::LayerTableWidget *>(w.layer_table.data());
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 2);
        const QString text = w._performance_runtime_text(false);
        // The spaces at both ends pin the whole field, so that a count such as 12 or a longer
        // number cannot match by accident. The size is cut to whole KB by integer division, as the
        // summary must do for the texts to agree.
        const QString rows = QStringLiteral(" table-model=2/%1KB ").arg(table->estimated_payload_bytes() / 1024);
        QVERIFY2(text.contains(rows), qPrintable(text));
        // The table half is already checked by now, so it still counts on machines where the rest
        // is skipped.
        if (!f.quick()) QSKIP("the Qt Quick canvas did not start here");
        // An item that keeps a picture in the session cache.
        if (!f.has_item(first)) w._materialize_canvas_item(f.runtime(first));
        QPixmap picture(64, 64);
        picture.fill(Qt::green);
        f.runtime(first).item->set_image(picture);
        QVERIFY(f.quick()->qml_cache_file_count() > 0);
        // The summary is built afresh, because the first text was made before the picture reached
        // the cache.
        const QString text_with_files = w._performance_runtime_text(false);
        const QString files = QStringLiteral(" qml-files=%1/%2KB ")
                                  .arg(f.quick()->qml_cache_file_count())
                                  .arg(f.quick()->qml_cache_file_bytes() / 1024);
        QVERIFY2(text_with_files.contains(files), qPrintable(text_with_files));
    }

    // The clip runs from 1000 to 3000 with opacity 0.8. A fade in of 1000 ms is half done at 1500,
    // so 0.8 x 0.5 = 0.4. The end does not belong to the clip: at 3000 it is already hidden, with
    // opacity 0. A clip inside its span but switched off keeps 0.8 and is merely not visible, so
    // visibility and opacity must be checked apart.
    void a_pushed_state_shows_the_clip_as_the_playhead_sees_it_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<qint64>("playhead");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<double>("opacity");
        QTest::newRow("inside") << QString() << qint64(1500) << true << 0.8;
        QTest::newRow("halfway through the fade in") << QStringLiteral("fade") << qint64(1500) << true << 0.4;
        QTest::newRow("at its end") << QString() << qint64(3000) << false << 0.0;
        QTest::newRow("before its start") << QString() << qint64(999) << false << 0.0;
        QTest::newRow("clip switched off") << QStringLiteral("disabled") << qint64(1500) << false << 0.8;
        QTest::newRow("track picture off") << QStringLiteral("track hidden") << qint64(1500) << false << 0.8;
        QTest::newRow("players being retired") << QStringLiteral("retiring") << qint64(1500) << false << 0.8;
    }
    void a_pushed_state_shows_the_clip_as_the_playhead_sees_it() {
        QFETCH(QString, change);
        QFETCH(qint64, playhead);
        QFETCH(bool, visible);
        QFETCH(double, opacity);
        CanvasWindow f;
        const QString id = f.shape(1000, 3000);
        if (change == QStringLiteral("track hidden"))
            test::load_track_change(f.w(), f.runtime(id).state.track_id,
                                    [](TrackState &track) { track.video_enabled = false; });
        test::load_clip_change(f.w(), id, [&](LayerState &s) {
            s.opacity = 0.8;
            s.z_index = 7;
            if (change == QStringLiteral("fade")) s.visual_fade_in_ms = 1000;
            if (change == QStringLiteral("disabled")) s.enabled = false;
        });
        if (change == QStringLiteral("retiring")) f.w()._preview->set_bulk_retirement_requested_for_test(true);
        // The playhead moves before the state is pushed, since the push works out visibility and
        // fade for the current position.
        f.w()._follow_playhead(playhead);
        f.w()._apply_state_to_runtime(f.runtime(id));
        canvas::LayerItem *item = f.runtime(id).item.get();
        QCOMPARE(item->is_visible(), visible);
        QVERIFY2(std::abs(item->opacity() - opacity) < 1e-9, qPrintable(QString::number(item->opacity())));
        // An opacity that was never recorded reads as -1 here, which no expected value equals, so
        // a missing record fails the check.
        QCOMPARE(f.runtime(id).last_visual_opacity.value_or(-1), item->opacity());
        if (f.quick()) QCOMPARE(f.quick()->layer_model()->value(id, QStringLiteral("zIndex")).toDouble(), 7.0);
        f.w()._preview->set_bulk_retirement_requested_for_test(false);
    }

    void items_follow_the_playhead() {
        CanvasWindow f;
        const QString early = f.shape(0, 1000);
        const QString late = f.shape(2000, 3000);
        // A selected clip keeps its item wherever the playhead is, so the selection is cleared to
        // see the playhead's effect alone.
        f.w().select_layer(std::nullopt);
        QVERIFY(f.has_item(early));
        QVERIFY2(!f.has_item(late), "a clip away from the playhead and unselected has no item");

        f.w()._set_project_position(2500);
        QVERIFY(f.has_item(late));
        QVERIFY(!f.has_item(early));
        QVERIFY(f.runtime(late).item->is_visible());
        // The window's runtimes, the list of materialized ids and the scene's model each record
        // which items exist; this and the checks below hold them to the same answer.
        QVERIFY(!f.w().canvas_items().materialized_ids().contains(early));
        if (f.quick()) {
            QVERIFY(f.quick()->layer_item(late));
            QVERIFY(!f.quick()->layer_model()->has_layer(early));
        }

        // Selecting a clip away from the playhead gives it an item; letting
        // go of the selection releases it again.
        f.w().select_layer(early);
        QVERIFY(f.has_item(early));
        // Having an item and being shown are separate: the playhead is still at 2500, outside this
        // clip's 0 to 1000.
        QVERIFY(!f.runtime(early).item->is_visible());
        f.w().select_layer(std::nullopt);
        QVERIFY(!f.has_item(early));
        // The early clip alone accounts for two releases, one when the playhead left it and one
        // when it was deselected. The check is a lower bound because other releases may be counted
        // too.
        QVERIFY(f.w().canvas_items().released_total() >= 2);
    }

    // Many items made and released in one pass go to the scene as one
    // rebuild; the scene's rows must still be exactly the items kept.
    void many_items_follow_the_playhead_at_once() {
        CanvasWindow f;
        QStringList early, late;
        for (int i = 0; i < 30; ++i) early << f.shape(0, 1000);
        for (int i = 0; i < 30; ++i) late << f.shape(2000, 3000);
        f.w().select_layer(std::nullopt);
        // Checks the runtime and the scene's model for every id in both lists. It returns a bool
        // because QVERIFY would only leave the lambda, not the test.
        const auto rows_match = [&](const QStringList &kept, const QStringList &gone) {
            for (const QString &id : kept) {
                if (!f.has_item(id)) return false;
                if (f.quick() && !f.quick()->layer_model()->has_layer(id)) return false;
            }
            for (const QString &id : gone) {
                if (f.has_item(id)) return false;
                if (f.quick() && f.quick()->layer_model()->has_layer(id)) return false;
            }
            return true;
        };
        QVERIFY(rows_match(early, late));
        f.w()._set_project_position(2500);
        QVERIFY(rows_match(late, early));
        if (f.quick()) {
            // The lookups above cannot see a duplicate or stray row; the exact count can.
            QCOMPARE(f.quick()->layer_model()->rowCount(), 30);
            // Every bulk update that was opened must have been closed again by the time the
            // playhead call returns.
            QCOMPARE(f.quick()->bulk_depth(), 0);
        }
        f.w()._set_project_position(500);
        QVERIFY(rows_match(early, late));
    }

    void a_clip_with_a_player_or_in_crop_mode_keeps_its_item() {
        CanvasWindow f;
        if (!f.quick()) QSKIP("Qt Quick could not start here");
        const QString cropped = f.shape(0, 1000);
        const QString playing = f.shape(0, 1000);
        f.w().select_layer(std::nullopt);
        f.quick()->start_crop_mode(f.runtime(cropped).item.get());
        // No media is loaded. The pointer in the runtime is enough to count as a player, and it is
        // taken out again below, before this local goes out of scope.
        QMediaPlayer player;
        f.runtime(playing).player = &player;

        f.w()._set_project_position(5000);
        QVERIFY2(f.has_item(cropped), "the cropped clip lost its item");
        QVERIFY2(f.has_item(playing), "a clip with a player lost its item");
        // Asking directly for the release must be refused as well, with false as the answer, and
        // not just the pass that follows the playhead.
        QVERIFY(!f.w()._release_canvas_item(f.runtime(playing)));

        f.runtime(playing).player = nullptr;
        f.quick()->finish_crop_mode(true);
        // The position is the same as before. Only the reasons for keeping the two items have
        // gone, so this shows that they, and not the position, held the items.
        f.w()._set_project_position(5000);
        QVERIFY(!f.has_item(cropped));
        QVERIFY(!f.has_item(playing));
    }

    void eager_items_stay_with_their_clips() {
        ScopedEnvironment env;
        env.set("VELMORA_EAGER_CANVAS_ITEMS", QStringLiteral("1"));
        CanvasWindow f;
        // The clip is away from the playhead and will be unselected, the very case in which a lazy
        // item would not exist.
        const QString late = f.shape(5000, 6000);
        f.w().select_layer(std::nullopt);
        f.w()._set_project_position(0);
        QVERIFY(f.has_item(late));
    }

    void a_large_selection_puts_only_the_primary_on_the_canvas() {
        CanvasWindow f;
        QStringList ids;
        // 40 clips at the playhead, 30 after it: 70 in all, above 64.
        for (int i = 0; i < 40; ++i) ids << f.shape(0, 1000);
        for (int i = 0; i < 30; ++i) ids << f.shape(5000, 6000);
        // A clip that could not be made comes back as an empty string, so one look covers all 70
        // calls.
        QVERIFY(!ids.contains(QString()));
        // Because this clip lies after the playhead, it can only owe its item to being the
        // primary. At index 69 it also stays outside the loop below, which covers the other 29
        // late clips.
        const QString primary = ids.last();   // after the playhead
        f.w().select_layers(ids, primary);

        QVERIFY(f.w().canvas_items().selection_virtualized());
        QCOMPARE(f.w().project_model()->selected_layer_ids().size(), 70);   // the timeline keeps all
        QCOMPARE(f.w().canvas_items().canvas_selection_ids().values(), QList<QString>{primary});
        // The priority list is filled to its default limit of 16 and no further, even though 40
        // selected clips are at the playhead.
        QCOMPARE(f.w().canvas_items().priority_ids().size(), 16);
        QVERIFY(f.w().canvas_items().priority_ids().contains(primary));
        QCOMPARE(f.w().canvas_items().virtualized_max(), 70);
        // Items: the primary and the clips at the playhead, none of the rest.
        for (int i = 40; i < 69; ++i) QVERIFY2(!f.has_item(ids[i]), qPrintable(ids[i]));
        QVERIFY(f.has_item(primary));
        QVERIFY(f.w().statusBar()->currentMessage().contains(QStringLiteral("大規模選択")));
        if (f.quick()) {
            int selected = 0;
            for (canvas::TransformLayerItem *item : f.quick()->layer_items()) selected += item->is_selected() ? 1 : 0;
            QCOMPARE(selected, 1);
            QVERIFY(f.quick()->layer_item(primary)->is_primary_selected());
            // With a single clip selected on the canvas there is no group to drag, although the
            // project model still holds 70.
            QVERIFY(!f.quick()->bridge()->groupSelectionActive());
        }

        // At the threshold the selection is whole again.
        f.w().select_layers(ids.mid(0, 64), ids.first());
        // Reduction starts above the threshold, not at it: 64 selected clips stay whole where 70
        // did not.
        QVERIFY(!f.w().canvas_items().selection_virtualized());
        QCOMPARE(f.w().canvas_items().canvas_selection_ids().size(), 64);
        QVERIFY(f.w().statusBar()->currentMessage().contains(QStringLiteral("水色枠")));
        if (f.quick()) QVERIFY(f.quick()->bridge()->groupSelectionActive());
    }

    void presses_on_canvas_layers_follow_the_canvas_rules() {
        CanvasWindow f;
        if (!f.quick()) QSKIP("Qt Quick could not start here");
        const QString a = f.shape(0, 1000);
        const QString b = f.shape(0, 1000);
        const QString locked = f.shape(0, 1000);
        // A lock belongs to the track, so the presses on the other two clips below depend on their
        // being on tracks of their own.
        test::load_track_change(f.w(), f.runtime(locked).state.track_id, [&](TrackState &track) { track.locked = true; });
        f.w()._apply_state_to_runtime(f.runtime(locked));
        canvas::QuickCanvasBridge *bridge = f.quick()->bridge();

        // The bridge is called directly in place of a real mouse press. Its second argument
        // carries the keyboard modifiers as an int, with 0 for none.
        bridge->selectLayer(a, 0);
        QCOMPARE(f.w().project_model()->selected_layer_ids(), QList<QString>{a});
        bridge->selectLayer(b, int(Qt::ShiftModifier));
        QCOMPARE(f.w().project_model()->selected_layer_ids(), (QList<QString>{a, b}));
        // The clip added with Shift becomes the primary, while the first one stays selected.
        QCOMPARE(f.w().project_model()->selected_layer_id(), std::optional<QString>(b));
        QVERIFY(f.quick()->layer_item(a)->is_selected() && f.quick()->layer_item(b)->is_primary_selected());
        QVERIFY(bridge->groupSelectionActive());
        // A plain press inside the group keeps it for a group drag.
        bridge->selectLayer(a, 0);
        QCOMPARE(f.w().project_model()->selected_layer_ids().size(), 2);
        // The group keeps both clips, but the pressed one takes over as primary.
        QCOMPARE(f.w().project_model()->selected_layer_id(), std::optional<QString>(a));
        // Ctrl takes a clip out of the group.
        bridge->selectLayer(a, int(Qt::ControlModifier));
        QCOMPARE(f.w().project_model()->selected_layer_ids(), QList<QString>{b});
        // A locked clip is never selected from the canvas.
        f.w()._on_canvas_selection_requested(locked, 0);
        // This request goes straight to the window's handler and not through the bridge, so it is
        // the window itself that must refuse the locked clip. The earlier selection has to survive
        // the refusal.
        QCOMPARE(f.w().project_model()->selected_layer_ids(), QList<QString>{b});
        // A press on the empty canvas clears the selection everywhere.
        bridge->clearSelection();
        QVERIFY(f.w().project_model()->selected_layer_ids().isEmpty());
        QVERIFY(!f.w().project_model()->selected_layer_id());
        QVERIFY(!f.quick()->layer_item(b)->is_selected());
    }

    void selecting_another_clip_keeps_a_running_crop() {
        CanvasWindow f;
        if (!f.quick()) QSKIP("Qt Quick could not start here");
        const QString a = f.shape(0, 1000);
        const QString b = f.shape(0, 1000);
        f.w().select_layer(a);
        // The spy is connected before the crop starts, so that an end signalled too early is
        // counted as well.
        QSignalSpy finished(f.quick(), &canvas::CanvasView::crop_finished);
        f.quick()->start_crop_mode(f.runtime(a).item.get());
        f.w().select_layer(a);   // the cropped clip stays primary: crop goes on
        QCOMPARE(finished.size(), 0);
        f.w().select_layer(b);
        // The crop ends exactly once, when the primary moves to another clip.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][2].toBool(), true);
        QVERIFY(!f.quick()->crop_mode_active());
    }

    void video_runtimes_online_and_offline_data() {
        QTest::addColumn<bool>("exists");
        QTest::newRow("online") << true;
        QTest::newRow("missing file") << false;
    }
    // A clip an edit adds enters the model with what its runtime's making
    // settles (its missing track, "base" read as "video", the probed source
    // length): the runtime holds exactly the model's record, and undo and
    // redo take the track with the clip.
    void video_runtimes_online_and_offline() {
        QFETCH(bool, exists);
        CanvasWindow f;
        MainWindow &w = f.w();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("clip.mp4"));
        // The file stays empty. That it exists is enough to make the clip online, since its size
        // and length come from the probe result stored below.
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        LayerState state;
        state.layer_id = QStringLiteral("v1");
        state.kind = ClipKind::Base;   // the old kind becomes "video"
        state.path = path;
        state.track_id = QStringLiteral("track_gone");
        state.start_ms = 0;
        state.end_ms = 4000;
        state.source_in_ms = 2500;
        state.source_out_ms = 6500;
        // Deliberately different from the 12000 ms of the probe, so that the length found later
        // tells which source was used: the probe when online, this saved value when offline.
        state.source_duration_ms = 9000;
        state.width = 320;
        state.height = 180;
        if (exists) {
            // The source's probe result, as an import leaves it cached.
            VideoInfo probed;
            probed.width = 1280;
            probed.height = 720;
            probed.duration_ms = 12000;
            // Must happen before the edit, because the runtime is made during the edit and an
            // empty file has nothing to probe.
            w.media_import->remember_probe_result(path, QStringLiteral("video"), probed);
        }
        // Taken before the edit so that the checks below measure the difference, whatever the
        // window asked for at start-up.
        const qint64 proxy_requests = w._preview->diagnostics().proxy_request_total;
        // A program that is never run: the job must only be recorded.
        w._engines->set_ffmpeg_path(QStringLiteral("/nonexistent/ffmpeg"));
        // The starter does nothing, so no worker thread runs and the thumbnail job is still in the
        // table when the test looks it up.
        w.media_import->set_worker_starter([](QThread *) {});
        const ProjectState before = w._project_state();
        const EditResult added = w._apply_project_edit(QStringLiteral("追加"), [&](ProjectState &project) {
            project.layers.insert_or_assign(state.layer_id, state);
            return std::optional<QString>();
        });
        QVERIFY(added.applied);
        const ProjectState after = w._project_state();
        // Refers into the local copy of the state, so it stays as it was through the undo and
        // serves as the reference for the redo.
        const LayerState &held = after.layers.at("v1");
        QCOMPARE(held.kind, ClipKind::Video);
        QVERIFY(after.tracks.contains(QStringLiteral("track_gone")));   // the missing track joins the edit
        QCOMPARE(held.source_duration_ms, exists ? 12000 : 9000);
        QVERIFY(!held.source_reference_id.isEmpty());
        // The helper returns the broken invariants as texts; comparing with an empty list prints
        // them when there are some.
        QCOMPARE(test::window_invariants(w), QStringList());
        const std::shared_ptr<LayerRuntime> runtime = w.layers.value(QStringLiteral("v1"));
        QVERIFY(runtime);
        QCOMPARE(runtime->offline, !exists);
        QVERIFY(runtime->video_info);
        QVERIFY(runtime->item);
        if (exists) {
            // The size is that of the probed source, not the 320 x 180 at which the clip is
            // placed.
            QCOMPARE(runtime->item->source_size(), QSizeF(1280, 720));
            // Its thumbnail job seeks to the source-in point.
            const QString token = w.media_import->thumbnails.latest_token_by_layer.value(QStringLiteral("v1"));
            const media::ThumbnailJob *job = w.media_import->thumbnails.jobs.find(token);
            QVERIFY(job);
            // The source-in point of 2500 ms, given in seconds.
            QCOMPARE(job->seek_seconds, 2.5);
            // Its proxy is asked for (1280 x 720 is above the lightest profile).
            QCOMPARE(w._preview->diagnostics().proxy_request_total, proxy_requests + 1);
        } else {
            // A placeholder from the saved clip; nothing is asked of the media.
            QCOMPARE(runtime->video_info->duration_ms, 9000);
            QVERIFY(w.media_import->thumbnails.jobs.isEmpty());
            QCOMPARE(w._preview->diagnostics().proxy_request_total, proxy_requests);
        }
        // False asks for an undo and true for a redo.
        QVERIFY(test::run_history(w, false));
        QVERIFY(!w._project_state().layers.contains(QStringLiteral("v1")));
        QVERIFY(!w._project_state().tracks.contains(QStringLiteral("track_gone")));
        // Undo must leave the very tracks there were before, neither keeping the added one nor
        // dropping another.
        QCOMPARE(w._project_state().tracks.keys(), before.tracks.keys());
        QCOMPARE(test::window_invariants(w), QStringList());
        QVERIFY(test::run_history(w, true));
        // The whole record is compared, so redo must bring back the settled values (kind, source
        // length, source reference) and not the raw state that was first handed in.
        QVERIFY(w._project_state().layers.at("v1") == held);
        QVERIFY(w._project_state().tracks.contains(QStringLiteral("track_gone")));
        QCOMPARE(test::window_invariants(w), QStringList());
    }

    void an_unreadable_image_has_no_item() {
        CanvasWindow f;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("broken.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        LayerState state;
        state.layer_id = QStringLiteral("img");
        state.kind = ClipKind::Image;
        state.path = path;
        state.start_ms = 0;
        state.end_ms = 1000;
        state.width = 100;
        state.height = 100;
        // The runtime is made straight from a state, without an edit. A picture that cannot be
        // read still yields a runtime; only its item is missing, and the id must not be listed as
        // materialized.
        const std::shared_ptr<LayerRuntime> runtime = f.w()._create_runtime_from_state(state);
        QVERIFY(runtime);
        QVERIFY(!runtime->item);
        QVERIFY(!f.w().canvas_items().materialized_ids().contains(QStringLiteral("img")));
    }

    void undo_and_redo_move_the_canvas_item() {
        CanvasWindow f;
        const QString id = f.shape(0, 1000);
        // Without this reset, the making of the shape could be an undo step too; with it, the only
        // step is the move.
        f.w()._reset_history();
        const double before = f.runtime(id).state.x;
        test::load_clip_change(f.w(), id, [&](LayerState &s) { s.x = before + 150; });
        // The change above is only loaded into the project; this commit turns it into a step that
        // undo can take back.
        f.w()._commit_history_for_layer_ids(QStringLiteral("移動"), {id});
        QCOMPARE(f.runtime(id).item->geometry_values().x(), before + 150);
        auto run = [&](bool redo) {
            // The spy has to exist before the call. A restore that finishes at once has already
            // signalled, and wait() would then run into its timeout, so the count is looked at
            // first.
            QSignalSpy finished(f.w()._history.data(), &EditHistoryController::history_restore_finished);
            if (redo) f.w().history().redo();
            else f.w().history().undo();
            return !finished.isEmpty() || finished.wait(velmora::testing::scaled_ms(3000));
        };
        QVERIFY(run(false));
        QCOMPARE(f.runtime(id).state.x, before);
        // The state and the canvas item are checked apart, because a restore could put back the
        // state and leave the picture where it was.
        QCOMPARE(f.runtime(id).item->geometry_values().x(), before);
        if (f.quick())
            QCOMPARE(f.quick()->layer_model()->value(id, QStringLiteral("layerX")).toDouble(), before);
        QVERIFY(run(true));
        QCOMPARE(f.runtime(id).item->geometry_values().x(), before + 150);
    }

    void the_preview_shows_the_canvas_once_clips_exist() {
        CanvasWindow f;
        // A project without clips shows its own page in the stack and has the preview controls
        // disabled.
        QCOMPARE(f.w().layout_view->preview_surface_stack->currentWidget(), f.w().layout_view->empty_project_widget.data());
        QVERIFY(!f.w().transport_bar->preview_controls->isEnabled());
        const QString id = f.shape(0, 1000);
        QCOMPARE(f.w().layout_view->preview_surface_stack->currentWidget(), f.w().canvas_view.data());
        QVERIFY(f.w().transport_bar->preview_controls->isEnabled());
        if (f.quick()) QVERIFY(!f.quick()->_container_widget()->isHidden());
        // The last clip gone: the page again, with the canvas's native
        // window hidden so it cannot cover the page.
        f.w().layers.remove(id);
        // The clip was taken straight out of the map, which bypasses the usual edit path, so the
        // page has to be brought up to date by hand.
        f.w()._update_empty_project_state();
        QCOMPARE(f.w().layout_view->preview_surface_stack->currentWidget(), f.w().layout_view->empty_project_widget.data());
        QVERIFY(!f.w().transport_bar->preview_controls->isEnabled());
        if (f.quick()) QVERIFY(f.quick()->_container_widget()->isHidden());
    }

    void a_broken_scene_falls_back_with_its_reason() {
        QTemporaryDir dir;
        const QString broken = dir.filePath(QStringLiteral("Broken.qml"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nItem { not qml }\n");
        file.close();
        test::WindowHome::clear_settings();
        MainWindow::_quick_canvas_scene_path = broken;
        MainWindow window;
        // The path is static and shared by all windows, so it is cleared as soon as this one is
        // built; otherwise every later window would load the broken scene too.
        MainWindow::_quick_canvas_scene_path.clear();
        QVERIFY(window._quick_canvas() == nullptr);
        QVERIFY(window.canvas_view);
        // There is still a canvas view, but of another class, which is what makes _quick_canvas()
        // return null.
        QVERIFY(!qobject_cast<canvas::CanvasView *>(window.canvas_view.data()));
        const QString expected_start =
            QStringLiteral("Qt Quick初期化失敗のため従来プレビューへ退避: Qt Quick preview failed to load:\n");
        // Only the fixed beginning is compared in full. What follows holds the loader's own error
        // text with a temporary path, so the next check merely looks for the file name.
        QVERIFY2(window._preview->fallback_message().startsWith(expected_start), qPrintable(window._preview->fallback_message()));
        QVERIFY2(window._preview->fallback_message().contains(QStringLiteral("Broken.qml")),
                 qPrintable(window._preview->fallback_message()));
        // The start-up status (performance summary) tells the user why.
        window._show_performance_status();
        QVERIFY2(window.statusBar()->currentMessage().contains(QStringLiteral("従来プレビューへ退避: Qt Quick preview failed")),
                 qPrintable(window.statusBar()->currentMessage()));
        // The editor goes on without the Qt Quick canvas: clips are made.
        window.video_info = VideoInfo{};
        window.video_info->width = 640;
        window.video_info->height = 360;
        window.video_info->duration_ms = 10000;
        test::load_change(window, [&](ProjectState &state) { state.project_duration_ms = 10000; });
        const std::optional<QString> shape = window.clip_creation().add_shape(QStringLiteral("rectangle"));
        QVERIFY(shape);
        // ... on the graphics-view canvas, whose item shows the clip.
        auto *legacy = qobject_cast<canvas::LegacyCanvasView *>(window.canvas_view.data());
        QVERIFY(legacy);
        canvas::LayerItem *item = window.layers.value(*shape)->item.get();
        QVERIFY(item);
        // The item must be in the same scene that the view displays, or the clip would exist
        // without being seen.
        QCOMPARE(dynamic_cast<canvas::LegacyTransformLayerItem *>(item)->scene(), legacy->scene());
    }
};

// Provides main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindowCanvas)
#include "tst_mainwindow_canvas.moc"
