// The export model on the main window: the window's settings, plan members,
// clips, tracks and canvas reach the export decisions.
#include "core/errors.h"
#include "mainwindow/window_fixture.h"
#include "mainwindow/app.h"
#include "core/sequence_timecode.h"
#include "export/export_settings_dialog.h"
#include "media/media_values.h"
#include "i18n/localization.h"
#include "support/history_fixtures.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Builds a real MainWindow around a small project and checks what its export side decides from the
// window's state: encoder options, output size and rate, cut points, where content ends and
// whether the project may be exported. A test creates its own fixture, changes the window through
// settings, a project edit or a planned job, then reads the answer back from export_road(). The
// dialog test goes the other way, through a click on the toolbar button. Tests share only the
// settings home, which init() clears before each one.
struct WindowFixture {
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();

    WindowFixture() {
        MainWindow &w = *window;
        VideoInfo info;
        info.width = 1280;
        info.height = 720;
        info.fps = 30.0;
        info.duration_ms = 6000;
        w.video_info = info;
        w._apply_project_state(small_project(), {});
        w._recalculate_project_duration();
    }
    MainWindow &w() { return *window; }
};

}  // namespace

// QtTest calls init() before each test function and again before each data row. The home is a
// member while the fixtures are locals, so it outlives every window opened here.
class TestMainWindowExport : public QObject {
    Q_OBJECT
    // Settings, autosaves and logs in a home of this run: an autosave left in
    // the user's profile would be offered as a recovery whose prompt waits.
    test::WindowHome home_;
private Q_SLOTS:
    // Each window starts from an empty profile: an earlier window's autosave
    // would otherwise come back as a recovery prompt.
    void init() { test::WindowHome::clear_settings(); }
    // The header's export button, clicked on a timeline with clips, opens
    // the dialog whose summary names the sequence: the reference file, its
    // settings and the timeline's length, never the empty-project
    // placeholders.  In English nothing on the dialog is left Japanese or in
    // full-width punctuation: the default choices included.
    void export_dialog_summary_shows_the_sequence_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("Japanese") << "ja";
        QTest::newRow("English") << "en";
    }
    // The labels are compared right after the click, so the dialog has to open, be read and close
    // while the click is still being handled.
    void export_dialog_summary_shows_the_sequence() {
        QFETCH(QString, language);
        LocalizationSources sources;
        sources.root = QCoreApplication::applicationDirPath() + QStringLiteral("/../translations");
        sources.preference = language;
        bootstrap_localization(QCoreApplication::instance(), sources);
        // A failed QVERIFY returns from the function early, so the language is put back by a
        // destructor. It is declared before the fixture and therefore destroyed after it: the
        // window is already gone when Japanese is loaded again.
        struct BackToJapanese {
            LocalizationSources sources;
            ~BackToJapanese() {
                sources.preference = QStringLiteral("ja");
                bootstrap_localization(QCoreApplication::instance(), sources);
            }
        } back{sources};

        WindowFixture f;
        MainWindow &w = f.w();
        w.input_path = QStringLiteral("/media/velmora-test/interview.mp4");
        w._set_export_enabled(true);
        QVERIFY(w._project_state().project_duration_ms >= 6000);
        QAbstractButton *button = w.layout_view->toolbar_export_button;
        QVERIFY(button->isEnabled());

        ExportSettingsDialog *dialog = w.export_road()->settings_dialog();
        QVERIFY(dialog);
        QStringList shown;
        QString name, info, duration, headline;
        // This has to be queued before the click, which does not return while the dialog runs its
        // own event loop. The texts are copied into locals, and reject() then ends the dialog so
        // that the test can go on.
        QTimer::singleShot(0, dialog, [&] {
            name = dialog->source_name_label->text();
            info = dialog->source_info_label->text();
            duration = dialog->project_duration_label->text();
            headline = dialog->output_summary_label->text();
            for (QLabel *label : dialog->findChildren<QLabel *>()) shown << label->text();
            for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>()) shown << b->text();
            for (QGroupBox *group : dialog->findChildren<QGroupBox *>()) shown << group->title();
            // Every choice of a combo box is gathered, not just the current one. The object name
            // in brackets tells which box a stray text came from.
            for (QComboBox *combo : dialog->findChildren<QComboBox *>())
                for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i) + QStringLiteral(" [") + combo->objectName() + u']';
            dialog->reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(name, QStringLiteral("interview.mp4"));
        QCOMPARE(headline, QStringLiteral("interview.mp4"));
        // For the fixture this begins "1280×720 / 30.000 fps". Only the start of the label is
        // compared here, because its ending about the audio depends on the language and is checked
        // below.
        const QString facts = QStringLiteral("%1×%2 / %3 fps\n%4 / ")
                                  .arg(w.video_info->width)
                                  .arg(w.video_info->height)
                                  .arg(w.video_info->fps, 0, 'f', 3)
                                  .arg(media::format_ms(double(w.video_info->duration_ms)));
        QVERIFY2(info.startsWith(facts), qPrintable(info + QStringLiteral(" <> ") + facts));
        const ProjectState &project = w._project_state();
        // The length is formatted with the sequence's own rate and timecode mode, not with the 30
        // fps of the reference video.
        QCOMPARE(duration, sequence_timecode::format_timecode(project.project_duration_ms, project.sequence_fps_num,
                                                               project.sequence_fps_den, project.sequence_timecode_mode));
        QVERIFY2(duration != QStringLiteral("00:00:00.000"), qPrintable(duration));
        // Japanese text is expected in this row, so it stops before the scan for leftovers.
        if (language == u"ja") {
            QVERIFY2(info.endsWith(QStringLiteral("音声なし")), qPrintable(info));
            return;
        }
        QVERIFY2(info.endsWith(QStringLiteral("No audio")), qPrintable(info));
        // Kana, kanji and full-width punctuation; "×" and "…" are shared.
        static const QRegularExpression japanese(
            QStringLiteral("[\\x{3000}-\\x{303f}\\x{3040}-\\x{30ff}\\x{3400}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
        // All offending texts are collected first, so a single failure lists every one of them.
        QStringList mixed;
        for (const QString &text : shown)
            if (japanese.match(text).hasMatch()) mixed << text;
        QVERIFY2(mixed.isEmpty(), qPrintable(mixed.join(QStringLiteral(" | "))));
    }

    // The settings arrive as the display strings of the dialog and come out as ffmpeg values:
    // "854×480" becomes the pair 854 and 480, "25 fps" becomes 25.0 and the filter fps=25/1, and
    // quality 20 becomes -crf 20.
    void applied_settings_choose_the_encoder() {
        WindowFixture f;
        MainWindow &w = f.w();
        w._apply_output_settings_dict(json_parse(std::string_view(
            R"({"export_profile": "cpu_hevc_mp4_gpl", "encoder": "CPU / libx265", "export_speed": "標準",
                "rate_mode": "画質指定", "quality": 20, "resolution": "854×480", "fps": "25 fps"})")));
        w._engines->set_available_encoders({"libx265"});
        const SelectedEncoder selected = w.export_road()->current_selected_encoder();
        QCOMPARE(selected.base_options, (QStringList{"-c:v", "libx265", "-preset", "fast", "-tag:v", "hvc1"}));
        QCOMPARE(w.export_road()->current_rate_control_options(selected.encoder), (QStringList{"-crf", "20"}));
        QCOMPARE(w.export_road()->output_dimensions(), std::make_pair(std::int64_t(854), std::int64_t(480)));
        QCOMPARE(w.export_road()->output_fps(), 25.0);
        QVERIFY(w.export_road()->current_video_output_filters("yuv420p").contains("fps=25/1"));
    }

    // While a plan is active its profile and encoder win over the dialog's. The dialog asks for
    // ProRes here, yet the planned job gets H.264.
    void planned_job_overrides_the_dialog() {
        WindowFixture f;
        MainWindow &w = f.w();
        w._apply_output_settings_dict(json_parse(std::string_view(R"({"export_profile": "high_quality_mov"})")));
        w._engines->set_available_encoders({"prores_ks"});
        QCOMPARE(w.export_road()->current_selected_encoder().encoder, QStringLiteral("prores_ks"));
        // The planned encoder name is trimmed and lower-cased before use. It is also taken
        // although the list of available encoders holds only prores_ks.
        w.export_road()->runner()->set_active_plan(STANDARD_MP4, "auto_h264", " H264_QSV ");
        QCOMPARE(w.export_road()->current_selected_encoder().base_options, (QStringList{"-c:v", "h264_qsv", "-preset", "veryfast"}));
        // Without a named encoder the choice falls back to the available ones. The list still
        // holds only prores_ks, so automatic H.264 finds nothing and throws.
        w.export_road()->runner()->set_active_plan(STANDARD_MP4, "auto_h264", QString());
        try {
            w.export_road()->current_selected_encoder();
            QFAIL("no H.264 encoder was audited");
        } catch (const RuntimeError &e) {
            QVERIFY(e.message().startsWith("標準LGPL版で実機利用できるH.264エンコーダーがありません。"));
        }
    }

    void sequence_and_clips_reach_the_timing() {
        WindowFixture f;
        MainWindow &w = f.w();
        // A frame lasts 1001/30 = 33.37 ms, which is rounded up to whole milliseconds.
        QCOMPARE(w.export_road()->frame_tolerance_ms(), 34);  // the default 30000/1001
        QCOMPARE(w.export_road()->effective_content_end_ms(), 6000);
        // v1 and v2 meet on track t0 at 4000, on the frame grid at 4004.
        QCOMPARE(w.export_road()->video_cut_boundaries({{0, 6000}}), (std::vector<std::int64_t>{4004}));
        // Both flags go off, so neither the picture nor the sound of t0 can count as content.
        test::load_change(w, [](ProjectState &state) {
            state.tracks.find(QStringLiteral("t0"))->video_enabled = false;
            state.tracks.find(QStringLiteral("t0"))->audio_enabled = false;
        });
        QCOMPARE(w.export_road()->effective_content_end_ms(), 3000);  // only the text on t1 is left
        // The item starts exactly where the content ends, at 3000: touching the end does not count
        // as having content.
        QVERIFY(!w.export_road()->queue_item_has_content(ExportQueueItem{"q", 3000, 6000, "x.mp4", {}}));
    }

    // The planning caches are optionals: one that holds a value is believed without a check, an
    // empty one makes the window compute the answer. The planted values differ from the real ones
    // to show which was used.
    void planning_indexes_are_used_while_present() {
        WindowFixture f;
        MainWindow &w = f.w();
        const LayerState &v1 = w.layers.value("v1")->state;
        w.export_road()->planning_interval_cache().emplace();
        // The key is the address of the layer's state, so v1 must be a reference to the window's
        // own object; a copy would not be found.
        w.export_road()->planning_interval_cache()->insert({&v1, MsInterval{10, 20}});
        QCOMPARE(w.export_road()->effective_interval(v1), MsInterval(10, 20));
        w.export_road()->planning_video_cuts() = std::vector<std::int64_t>{1500};
        QCOMPARE(w.export_road()->video_cut_boundaries({{0, 6000}}), (std::vector<std::int64_t>{1500}));
        // Once the caches are emptied the real interval returns, with its end on the same 4004 ms
        // frame boundary as the cut.
        w.export_road()->planning_interval_cache().reset();
        w.export_road()->planning_video_cuts().reset();
        QCOMPARE(w.export_road()->effective_interval(v1), MsInterval(0, 4004));
    }

    void safety_validation_reads_the_window() {
        WindowFixture f;
        MainWindow &w = f.w();
        // The unchanged project has to pass first; an exception here would fail the test.
        w.export_road()->validate_project({{0, 3000}});
        test::load_change(w, [&](ProjectState &state) { state.canvas_width = 15; });
        QVERIFY_THROWS_EXCEPTION(RuntimeError, w.export_road()->validate_project({{0, 3000}}));
        // The canvas width is repaired in the same change, so the next error can only be about the
        // opacity, where 3.0 means 300%.
        test::load_change(w, [&](ProjectState &state) {
            state.canvas_width = 1280;
            state.layers.find(QStringLiteral("x1"))->opacity = 3.0;
        });
        try {
            w.export_road()->validate_project({{0, 3000}});
            QFAIL("the opacity is out of range");
        } catch (const RuntimeError &e) {
            QVERIFY2(e.message().endsWith("x1 / 現在値: 不透明度が0～100%の範囲外です。"), qPrintable(e.message()));
        }
        w.video_info.reset();
        QVERIFY_THROWS_EXCEPTION(RuntimeError, w.export_road()->validate_project({{0, 3000}}));
    }
};

QTEST_MAIN(TestMainWindowExport)
#include "tst_mainwindow_export.moc"
