// Saving the frame at the playhead through the real window and the real
// ffmpeg: a clip whose frames carry their own numbers is dropped on the
// window; the saved PNG shows the number of the frame at the playhead, the
// same as the first frame of a video export of that moment; the export
// settings fields and the engine plan come back unchanged and silently; a
// JPEG keeps its ".jpeg"; a failed extraction keeps the old image and
// leaves no staging file; changed sources refuse the save before any plan
// is touched; a window without media says so; a start-up test of the
// encoder that ran out of time delays the save instead of refusing it.
#include "engines/engine_audit_fixtures.h"
#include "export/frame_export.h"
#include "mainwindow/app.h"
#include "support/test_support.h"
#include "support/test_time.h"
#include "real_engine_window.h"
#include "window_fixture.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// An engine folder whose ffmpeg runs the installed one, failing the
// extraction of a single frame when `fail_extraction` is set.
bool frame_window_engine(const QString &folder, bool fail_extraction) {
    QDir().mkpath(folder);
    const QString ffmpeg = QDir(folder).filePath(QStringLiteral("ffmpeg"));
    QFile script(ffmpeg);
    if (!script.open(QIODevice::WriteOnly)) return false;
    QByteArray body = "#!/bin/sh\n";
    if (fail_extraction)
        body += "for a in \"$@\"; do [ \"$a\" = \"-frames:v\" ] && { echo 'extraction refused' >&2; exit 3; }; done\n";
    body += "exec \"" + QFile::encodeName(find_program(QStringLiteral("ffmpeg"))) + "\" \"$@\"\n";
    script.write(body);
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QFile::link(find_program(QStringLiteral("ffprobe")), QDir(folder).filePath(QStringLiteral("ffprobe")));
}

struct FrameExportWindow {
    test::WindowHome home;
    QTemporaryDir engines;
    QTemporaryDir media;
    QTemporaryDir out;
    MainWindow w;
    QStringList messages;
    QStringList dialogs;
    std::optional<FrameExportController::SaveChoice> answer;

    // `libx264_unfinished`: the extension's libx264 test ran out of time at
    // the start.
    bool setup(bool fail_extraction = false, bool libx264_unfinished = false) {
        test::WindowHome::clear_settings();
        // One system build serves both slots, as on Debian: the automatic
        // H.264 choice of the standard MP4 is its libx264.
        if (!frame_window_engine(engines.filePath(QStringLiteral("system")), fail_extraction)) return false;
        EngineSpec lgpl;
        lgpl.listed_filters = COMMON + QStringList{"tpad", "overlay"};
        lgpl.passed_filters = COMMON;
        lgpl.listed_encoders = {"ffv1", "prores_ks", "aac", "libx264"};
        lgpl.passed_encoders = {"ffv1", "prores_ks", "libx264"};
        lgpl.root = engines.filePath(QStringLiteral("system"));
        lgpl.source = SOURCE_SYSTEM;
        EngineSpec gpl = healthy_gpl();
        gpl.passed_encoders = {"libx264"};
        gpl.root = lgpl.root;
        gpl.source = SOURCE_SYSTEM;
        const engines::DualFFmpegAudit audit = make_audit(lgpl, gpl);
        if (libx264_unfinished)
            audit.gpl->encoder_tests["libx264"] =
                engines::CapabilityTest{true, true, false, "exit=-9; timeout; no diagnostic output", 4000.0, true};
        w._engines->set_machine_quiet([] { return false; });
        w._engines->set_audit_call([audit](const QString &, const engines::CancelEvent *) { return audit; });
        if (!QTest::qWaitFor([&] { return bool(w._engines->audit()); }, 10000)) return false;
        w._engines->set_ffmpeg_path(find_program(QStringLiteral("ffmpeg")));
        w._engines->set_ffprobe_path(find_program(QStringLiteral("ffprobe")));
        w.export_road()->set_message_answer([this](int, const QString &title, const QString &text, int) {
            messages << title + u'|' + text;
            return int(QMessageBox::Ok);
        });
        w._engines->set_message_box([this](int, const engines::PlanMessage &message) { messages << QStringLiteral("engine|") + message.text; });
        w.frame_export()->set_save_file_answer([this](const QString &title, const QString &path, const QString &filters) {
            dialogs << title + u'|' + path + u'|' + filters;
            return answer;
        });
        return true;
    }
    bool load_numbered_clip(QString *error) {
        const QString source = media.filePath(QStringLiteral("numbered.mp4"));
        if (!make_numbered_video(source, 75, QStringLiteral("25"), true, error)) return false;
        if (!real_engine::drop_on(w, {source})) return false;
        return QTest::qWaitFor([&] { return testing::imports_idle(*w.media_import) && w.layers.size() == 1; }, 30000);
    }
    QString plan_text() const {
        const ExportEnginePlan &plan = w.export_road()->runner()->engine_plan();
        QStringList parts;
        for (const auto &[id, value] : plan.profiles) parts << id + u'=' + value;
        parts << plan.active_profile_key << plan.active_encoder_choice_key << plan.active_encoder_override
              << QString::number(plan.engines.size()) << QString::number(plan.active_selection.has_value());
        return parts.join(u',');
    }
    QStringList staging_files() const {
        return QDir(out.path()).entryList(QStringList{QStringLiteral("*.partial*")}, QDir::Files | QDir::Hidden);
    }
};

}  // namespace

class TestMainWindowFrameExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        if (find_program(QStringLiteral("ffmpeg")).isEmpty() || find_program(QStringLiteral("ffprobe")).isEmpty())
            QSKIP("ffmpeg and ffprobe are needed");
    }

    // The still at 1.5 s shows frame 37, as the first frame of a video
    // export of that moment does; the proposal names the playhead in the
    // export folder; the settings fields and the plan come back silently.
    void saved_png_is_the_frame_a_video_export_starts_with() {
        FrameExportWindow r;
        QVERIFY(r.setup());
        QString error;
        QVERIFY2(r.load_numbered_clip(&error), qPrintable(error));
        MainWindow &w = r.w;
        ExportSettingsDialog &dialog = *w.export_road()->settings_dialog();
        dialog.output_dir_edit->setText(QStringLiteral("  ") + r.out.path() + QStringLiteral(" "));
        dialog.resolution_combo->setCurrentIndex(dialog.resolution_combo->findText(QStringLiteral("1280×720")));
        dialog.fps_combo->setCurrentIndex(dialog.fps_combo->findText(QStringLiteral("30 fps")));
        const QString plan_before = r.plan_text();
        QSignalSpy resolution_changes(dialog.resolution_combo.data(), &QComboBox::currentIndexChanged);
        QSignalSpy fps_changes(dialog.fps_combo.data(), &QComboBox::currentIndexChanged);
        QSignalSpy resolution_texts(dialog.resolution_combo.data(), &QComboBox::currentTextChanged);
        w._follow_playhead(1500);
        const QString destination = r.out.filePath(QStringLiteral("still.png"));
        r.answer = FrameExportController::SaveChoice{r.out.filePath(QStringLiteral("still.bmp")), QStringLiteral("PNG画像 (*.png)")};

        w.export_current_frame();

        QCOMPARE(r.dialogs, QStringList{QStringLiteral("現在フレームを保存|") +
                                        QDir(r.out.path()).filePath(QStringLiteral("Velmora_frame_00-00-01-500.png")) +
                                        QStringLiteral("|PNG画像 (*.png);;JPEG画像 (*.jpg *.jpeg)")});
        QVERIFY2(r.messages.isEmpty(), qPrintable(r.messages.join(u'\n')));
        QVERIFY(QFileInfo(destination).isFile());
        const ProjectState &project = w._project_state();
        QCOMPARE(QImage(destination).size(), QSize(int(project.canvas_width), int(project.canvas_height)));
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("現在フレームを保存しました: still.png"));
        // The frame at 1.5 s: 37 spans 1480..1520 ms, the encoder may start on 38.
        const QList<int> still = read_frame_numbers(destination, &error);
        QVERIFY2(still == QList<int>{37} || still == QList<int>{38}, qPrintable(error));
        QCOMPARE(dialog.resolution_combo->currentText(), QStringLiteral("1280×720"));
        QCOMPARE(dialog.fps_combo->currentText(), QStringLiteral("30 fps"));
        QCOMPARE(resolution_changes.count() + fps_changes.count() + resolution_texts.count(), 0);
        QCOMPARE(r.plan_text(), plan_before);
        QVERIFY(r.staging_files().isEmpty());
        QCOMPARE(w._remembered_output_directory(), QFileInfo(r.out.path()).absoluteFilePath());

        // A video export of the same moment at the sequence's settings starts
        // with the same frame.
        dialog.resolution_combo->setCurrentIndex(dialog.resolution_combo->findText(SEQUENCE_RESOLUTION_LABEL));
        dialog.fps_combo->setCurrentIndex(dialog.fps_combo->findText(QStringLiteral("シーケンス")));
        const QString video = r.out.filePath(QStringLiteral("moment.mp4"));
        ExportBatchRunner &runner = *w.export_road()->runner();
        const ExportQueueItem item{QStringLiteral("moment"), 1500, 1750, QStringLiteral("moment.mp4")};
        QVERIFY(runner.configure_engine_plan({item}, true));
        runner.activate_engine_for_item(item);
        const auto [command, encoder] = runner.build_export_command(video, {{1500, 1750}});
        QVERIFY2(run_ffmpeg(command.mid(1), &error), qPrintable(error));
        runner.clear_engine_plan();
        QCOMPARE(read_frame_numbers(video, &error).value(0, -2), still.value(0));
    }

    // ".jpeg" is kept and written as a JPEG; the playhead at the very end
    // saves the last frame.
    void jpeg_name_is_kept_and_the_end_saves_the_last_frame() {
        FrameExportWindow r;
        QVERIFY(r.setup());
        QString error;
        QVERIFY2(r.load_numbered_clip(&error), qPrintable(error));
        MainWindow &w = r.w;
        w._follow_playhead(w._project_state().project_duration_ms);
        const QString destination = r.out.filePath(QStringLiteral("last.jpeg"));
        r.answer = FrameExportController::SaveChoice{destination, QStringLiteral("PNG画像 (*.png)")};
        w.export_current_frame();
        QVERIFY2(r.messages.isEmpty(), qPrintable(r.messages.join(u'\n')));
        QFile file(destination);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(3), QByteArray("\xFF\xD8\xFF"));
        file.close();
        QCOMPARE(read_frame_numbers(destination, &error), QList<int>{74});
    }

    // A failed extraction: the old image stays byte for byte, no staging
    // file is left, the failure is said in a box and in the status bar.
    void failed_extraction_keeps_the_old_image() {
        FrameExportWindow r;
        QVERIFY(r.setup(true));
        QString error;
        QVERIFY2(r.load_numbered_clip(&error), qPrintable(error));
        MainWindow &w = r.w;
        const QString destination = r.out.filePath(QStringLiteral("kept.png"));
        QFile old(destination);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old image bytes");
        old.close();
        const QString plan_before = r.plan_text();
        r.answer = FrameExportController::SaveChoice{destination, QStringLiteral("PNG画像 (*.png)")};
        w._follow_playhead(500);
        w.export_current_frame();
        QCOMPARE(r.messages.size(), 1);
        QVERIFY2(r.messages[0].startsWith(QStringLiteral("現在フレームの保存に失敗|")), qPrintable(r.messages[0]));
        QVERIFY2(r.messages[0].contains(QStringLiteral("extraction refused")), qPrintable(r.messages[0]));
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("現在フレームの保存に失敗しました。"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old image bytes"));
        QVERIFY(r.staging_files().isEmpty());
        QCOMPARE(r.plan_text(), plan_before);
        QVERIFY(!QApplication::overrideCursor());
    }

    // A source changed on disk since it was probed refuses the save before
    // the plan is touched; nothing is written.
    void changed_source_refuses_before_the_plan_is_touched() {
        FrameExportWindow r;
        QVERIFY(r.setup());
        QString error;
        QVERIFY2(r.load_numbered_clip(&error), qPrintable(error));
        MainWindow &w = r.w;
        const QString source = r.media.filePath(QStringLiteral("numbered.mp4"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::Append));
        file.write(QByteArray(64, '\0'));
        file.close();
        const QString plan_before = r.plan_text();
        r.answer = FrameExportController::SaveChoice{r.out.filePath(QStringLiteral("refused.png")), QStringLiteral("PNG画像 (*.png)")};
        w.export_current_frame();
        QCOMPARE(r.messages.size(), 1);
        QVERIFY2(r.messages[0].startsWith(QStringLiteral("現在フレームを保存できません|")), qPrintable(r.messages[0]));
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("素材の確認が完了するまで現在フレームを保存できません。"));
        QCOMPARE(r.plan_text(), plan_before);
        QVERIFY(!QFileInfo::exists(r.out.filePath(QStringLiteral("refused.png"))));
    }

    // The start-up test of libx264, the only H.264 encoder, ran out of time:
    // the still is not refused; the test is made again with the real ffmpeg
    // while the status line says so, and the still is saved afterwards.
    void still_waits_for_a_test_that_ran_out_of_time() {
        FrameExportWindow r;
        QVERIFY(r.setup(false, true));
        QString error;
        QVERIFY2(r.load_numbered_clip(&error), qPrintable(error));
        MainWindow &w = r.w;
        QVERIFY(w._engines->recheck_pending());
        const QString destination = r.out.filePath(QStringLiteral("late.png"));
        r.answer = FrameExportController::SaveChoice{destination, QStringLiteral("PNG画像 (*.png)")};
        w._follow_playhead(500);
        w.export_current_frame();
        QVERIFY2(r.messages.isEmpty(), qPrintable(r.messages.join(u'\n')));
        QCOMPARE(w.statusBar()->currentMessage(), engines::RECHECK_EXPORT_STATUS_TEXT);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(destination).isFile(), velmora::testing::scaled_ms(60000));
        QVERIFY2(r.messages.isEmpty(), qPrintable(r.messages.join(u'\n')));
        QTRY_COMPARE(w.statusBar()->currentMessage(), QStringLiteral("現在フレームを保存しました: late.png"));
        QVERIFY(w._engines->audit()->gpl->encoder_available("libx264"));
        QVERIFY(!w._engines->recheck_pending());
        // The frame at 0.5 s: 12 spans 480..520 ms, the encoder may start on 13.
        const QList<int> still = read_frame_numbers(destination, &error);
        QVERIFY2(still == QList<int>{12} || still == QList<int>{13}, qPrintable(error));
    }

    // Without media there is nothing to compose: the user is told and no
    // dialog opens.
    void without_media_the_user_is_told() {
        FrameExportWindow r;
        QVERIFY(r.setup());
        r.w.export_current_frame();
        QCOMPARE(r.messages, QStringList{QStringLiteral("現在フレームを保存|先に素材を読み込んでください。")});
        QVERIFY(r.dialogs.isEmpty());
    }
};

QTEST_MAIN(TestMainWindowFrameExport)
#include "tst_mainwindow_frame_export.moc"
