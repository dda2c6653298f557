// The queue tool button, the queue as the only source of the timeline's
// export ranges, and the export dialog's controls as the project's export
// settings (what exports read, what saving records, what loading shows).
#include "mainwindow/app.h"
#include "support/history_fixtures.h"
#include "timeline/timeline_widget.h"
#include "window_fixture.h"

#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace velmora;
using namespace velmora::testing;

namespace {

using Ranges = std::vector<std::pair<std::int64_t, std::int64_t>>;

// A 60 s colour matte on a 30000/1001 sequence; message boxes are answered
// and recorded.
struct QueueFixture {
    // Members are built in declaration order and destroyed in reverse, so home is in place before
    // the MainWindow is constructed and outlives it.
    test::WindowHome home;
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
    QStringList messages;

    // The member initialisers have already run when this body starts, so the window exists while
    // its state is filled in. The one clip is applied first, the rate is then changed on the
    // applied state, and the message answer is installed last.
    QueueFixture() {
        test::WindowHome::clear_settings();
        MainWindow &w = *window;
        VideoInfo info;
        info.width = 1280;
        info.height = 720;
        info.fps = 30000.0 / 1001.0;
        info.duration_ms = 60000;
        // Naming an output file depends on this value being set: the folder and file test resets
        // it and expects no file dialog.
        w.video_info = info;
        ProjectState state;
        add_track(state, make_track(QStringLiteral("t0"), 0));
        LayerState matte = make_clip(QStringLiteral("c1"), ClipKind::Color, QStringLiteral("t0"), 0, 0, 60000);
        add_clip(state, matte);
        recalculate_project_duration(state);
        w._apply_project_state(state, {});
        test::load_change(w, [&](ProjectState &state) {
            state.sequence_fps_num = 30000;
            state.sequence_fps_den = 1001;
        });
        // The duration was computed before the sequence had its 30000/1001 rate, so it is worked
        // out again now that the frame grid has changed.
        w._recalculate_project_duration();
        // Only the title is kept, so tests compare titles and not message texts. The lambda holds
        // this, so a fixture must stay where it was built.
        w.export_road()->set_message_answer([this](int, const QString &title, const QString &, int) {
            messages << title;
            return int(QMessageBox::Ok);
        });
    }
    MainWindow &w() { return *window; }
    // The cast gives null when the window's timeline is of another type, so callers check the
    // result before using it.
    timeline::TimelineWidget *timeline() { return qobject_cast<timeline::TimelineWidget *>(window->timeline.data()); }
};

}  // namespace

// Each test that needs a window builds its own QueueFixture, so marks, queue jobs and dialog
// values do not carry over from one test or data row to the next.
class TestMainWindowExportQueue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void queue_tool_modes_data() {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("label");
        QTest::addColumn<qint64>("in_after");
        QTest::addColumn<qint64>("out_after");  // -1: no out mark
        // The playhead stands at 1000 ms, an in mark at 0 beforehand.
        QTest::newRow("in") << "in" << "in" << "開始点を設定（I）" << qint64(1001) << qint64(-1);
        QTest::newRow("out") << "out" << "out" << "終了点を設定（O）" << qint64(0) << qint64(1001);
        // The end is on the frame grid too: 60000 ms is 1798.2 frames, and frame 1798 starts at
        // 59993.27 ms, hence 59993 and not 60000.
        QTest::newRow("full") << "full" << "full" << "タイムライン全体を選択" << qint64(0) << qint64(59993);
        QTest::newRow("unknown word counts as in") << "trim" << "in" << "開始点を設定（I）" << qint64(1001) << qint64(-1);
    }
    void queue_tool_modes() {
        QFETCH(QString, requested);
        QFETCH(QString, mode);
        QFETCH(QString, label);
        QFETCH(qint64, in_after);
        QFETCH(qint64, out_after);
        QueueFixture f;
        MainWindow &w = f.w();
        w._set_queue_tool_mode(QStringLiteral("full"));  // a different mode first: the entries must move
        w._set_queue_tool_mode(requested);
        QCOMPARE(w.export_road()->queue_tool_mode(), mode);
        QCOMPARE(w.timeline_panel->queue_tool_button->accessibleName(), label);
        QCOMPARE(w.timeline_panel->queue_tool_button->toolTip(), label + QStringLiteral("\n長押し：キューツールを選択"));
        QCOMPARE(w.timeline_panel->queue_set_in_action->isChecked(), mode == QLatin1String("in"));
        QCOMPARE(w.timeline_panel->queue_set_out_action->isChecked(), mode == QLatin1String("out"));
        QCOMPARE(w.timeline_panel->queue_select_full_action->isChecked(), mode == QLatin1String("full"));

        // Only the in mark is set; the out mark is passed back as it stands, so the "in" row can
        // still expect none. Without an in mark the "out" row would raise a message instead of
        // setting its mark.
        w.export_road()->set_marks(0, w.export_road()->out_ms());
        w._follow_playhead(1000);
        // Clicking the real button also covers its connection to the command, which the next test
        // calls directly.
        w.timeline_panel->queue_tool_button->click();  // the click runs the mode's command
        QCOMPARE(w.export_road()->in_ms(), std::optional<qint64>(in_after));
        QCOMPARE(w.export_road()->out_ms(), out_after < 0 ? std::nullopt : std::optional<qint64>(out_after));
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join(u',')));
    }

    // No in mark is set here, unlike in the test above, so the command must stop with a message.
    // Comparing the whole list also proves that exactly one box was shown.
    void out_tool_without_in_mark_asks_for_it() {
        QueueFixture f;
        MainWindow &w = f.w();
        w._set_queue_tool_mode(QStringLiteral("out"));
        w._follow_playhead(2000);
        w._execute_queue_tool();
        QCOMPARE(f.messages, QStringList{QStringLiteral("開始点が未指定です")});
        QVERIFY(!w.export_road()->out_ms());
    }

    void the_queue_is_the_only_source_of_the_ranges() {
        QueueFixture f;
        MainWindow &w = f.w();
        timeline::TimelineWidget *widget = f.timeline();
        QVERIFY(widget);
        QVERIFY(w.export_road()->add_queue_item(1000, 5000));
        QVERIFY(w.export_road()->add_queue_item(7000, 9000));
        QCOMPARE(widget->ranges, (Ranges{{1000, 5000}, {7000, 9000}}));
        // Whatever the timeline reports, it is handed the queue's ranges again.
        widget->ranges = {{0, 100}};
        // Assigning the public field emits nothing by itself, so the signal is sent by hand with
        // the same false range. The widget must then be overwritten from the queue, and the
        // project's keep_ranges must not take up 0..100.
        Q_EMIT widget->ranges_changed(Ranges{{0, 100}});
        QCOMPARE(widget->ranges, (Ranges{{1000, 5000}, {7000, 9000}}));
        QCOMPARE(w._project_state().keep_ranges, (Ranges{{1000, 5000}, {7000, 9000}}));
        // The first job deleted on the queue page: the project and the
        // timeline keep the second job's range alone.
        ExportQueueView &page = *w.export_road()->queue_view();
        // The delete button works on the table's selection, so the row has to be selected before
        // the click. Row 0 is the 1000..5000 job, added first.
        page.range_table->selectRow(0);
        QTest::mouseClick(page.delete_range_button, Qt::LeftButton);
        QCOMPARE(w._project_state().export_queue.size(), 1);
        QCOMPARE(w._project_state().keep_ranges, (Ranges{{7000, 9000}}));
        QCOMPARE(widget->ranges, (Ranges{{7000, 9000}}));
    }

    // The choosers stand in for the system dialogs: each call logs its title, start path and
    // filter joined by '|', then returns answer. As answer is captured by reference, changing it
    // between calls changes what the next dialog "returns".
    void choosing_the_folder_and_the_file() {
        QueueFixture f;
        MainWindow &w = f.w();
        ExportSettingsDialog &dialog = *w.export_road()->settings_dialog();
        QTemporaryDir typed;
        QTemporaryDir chosen;
        QStringList asked;
        QString answer;
        ExportSettingsDialog::Choosers choosers;
        choosers.directory = [&](::QWidget *, const QString &title, const QString &folder) {
            asked << title + u'|' + folder;
            return answer;
        };
        choosers.save_file = [&](::QWidget *, const QString &title, const QString &path, const QString &filter) {
            asked << title + u'|' + path + u'|' + filter;
            return answer;
        };
        dialog.set_choosers(choosers);

        // The folder dialog starts in the typed folder while it exists; a
        // cancelled dialog changes nothing.
        dialog.output_dir_edit->setText(typed.path());
        // An empty string is how a chooser reports a cancelled dialog.
        answer.clear();
        w.export_road()->choose_output_directory();
        QCOMPARE(asked, QStringList{QStringLiteral("保存先フォルダを選択|") + typed.path()});
        QCOMPARE(dialog.output_dir_edit->text(), typed.path());
        answer = chosen.path();
        w.export_road()->choose_output_directory();
        QCOMPARE(dialog.output_dir_edit->text(), chosen.path());
        QCOMPARE(w._remembered_output_directory(), chosen.path());

        // A chosen file takes the profile's extension; its folder becomes the
        // folder and the remembered one.
        asked.clear();
        // The folder edit still holds the chosen folder from the step above. Putting the typed one
        // back makes the later change to the chosen folder visible.
        dialog.output_dir_edit->setText(typed.path());
        // Only the last suffix is replaced: "clip.final.mov" becomes "clip.final.mp4" under the
        // default MP4 profile, and the inner ".final" stays.
        answer = QDir(chosen.path()).filePath(QStringLiteral("clip.final.mov"));
        w.export_road()->choose_output_file();
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].startsWith(QStringLiteral("書き出すファイル名を指定|") + typed.path() + u'/'), qPrintable(asked[0]));
        QVERIFY2(asked[0].endsWith(QStringLiteral("_edited.mp4|MP4 (*.mp4)")), qPrintable(asked[0]));
        QCOMPARE(dialog.output_name_edit->text(), QStringLiteral("clip.final.mp4"));
        QCOMPARE(dialog.output_dir_edit->text(), chosen.path());

        // Without a sequence there is nothing to name.
        asked.clear();
        w.video_info.reset();
        w.export_road()->choose_output_file();
        QVERIFY(asked.isEmpty());
    }

    void export_settings_are_the_dialog_controls() {
        QueueFixture f;
        MainWindow &w = f.w();
        ExportSettingsDialog &dialog = *w.export_road()->settings_dialog();
        // Chosen in the dialog: every export decision and the saved document follow.
        dialog.export_profile_combo->setCurrentIndex(dialog.export_profile_combo->findData(HIGH_QUALITY_MOV));
        dialog.output_name_edit->setText(QStringLiteral("movie.mov"));
        QCOMPARE(w.export_road()->export_settings_snapshot().profile_key, HIGH_QUALITY_MOV);
        QCOMPARE(w.export_road()->current_profile_in_force().key, HIGH_QUALITY_MOV);
        QCOMPARE(w.export_road()->runner()->output_expectations().container, QStringList{QStringLiteral("mov")});
        const Json saved = w._output_settings_dict();
        QCOMPARE(saved.at("export_profile").get<std::string>(), std::string("high_quality_mov"));
        QCOMPARE(saved.at("output_name").get<std::string>(), std::string("movie.mov"));

        // Loaded settings are shown in the controls without applying the preset over them.
        w._apply_output_settings_dict(json_parse(std::string_view(
            R"({"export_profile": "lossless_master_mkv", "preset": "カスタム", "fps": "25 fps", "resolution": "1280×720",
                "output_name": "loaded.mkv"})")));
        QCOMPARE(dialog.export_profile_combo->currentData().toString(), LOSSLESS_MASTER_MKV);
        QCOMPARE(dialog.fps_combo->currentText(), QStringLiteral("25 fps"));
        QCOMPARE(dialog.resolution_combo->currentText(), QStringLiteral("1280×720"));
        QCOMPARE(dialog.output_name_edit->text(), QStringLiteral("loaded.mkv"));
        QCOMPARE(w.export_road()->runner()->output_expectations().container, QStringList{QStringLiteral("matroska")});
        // The label "25 fps" reaches the runner as the fraction "25/1".
        QCOMPARE(w.export_road()->runner()->output_expectations().frame_rate, QStringLiteral("25/1"));
        QCOMPARE(w.export_road()->output_dimensions(), (std::pair<std::int64_t, std::int64_t>{1280, 720}));
        QVERIFY(!dialog.encoder_combo->isEnabled());  // one candidate under MKV: the enabling followed the profile

        // A new project puts the controls back to a fresh dialog's values.
        w.document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
            return MainWindow::UnsavedChangesAnswer::Discard;
        };
        w.document()->new_project();
        // The dialog reference taken at the start is read again, so new_project has to reset the
        // existing dialog's controls and not replace the dialog.
        QCOMPARE(dialog.export_profile_combo->currentData().toString(), STANDARD_MP4);
        QCOMPARE(dialog.output_name_edit->text(), QString());
        QCOMPARE(dialog.preset_combo->currentText(), DEFAULT_EXPORT_PRESET_NAME);
        QCOMPARE(dialog.fps_combo->currentText(), QStringLiteral("シーケンス"));
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it;
// without that the meta-object code would be missing at link time.
QTEST_MAIN(TestMainWindowExportQueue)
#include "tst_mainwindow_export_queue.moc"
