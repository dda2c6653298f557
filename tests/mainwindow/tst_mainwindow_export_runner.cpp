// The batch runner through the real window and the real ffmpeg: media
// imported by a drop, two ranges marked and queued on the timeline, the
// queue exported with the progress dialog running modally.  The first job
// must come out validated and playable; the second, whose source was
// overwritten in place (same size and time, so no restat notices), must fail
// in ffmpeg and leave its error log and filter script copy beside its output.
#include "engines/engine_audit_fixtures.h"
#include "mainwindow/app.h"
#include "runtime/buffered_log.h"
#include "support/test_support.h"
#include "real_engine_window.h"
#include "window_fixture.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <memory>

using namespace velmora;
using namespace velmora::testing;
using namespace velmora::testing::real_engine;

namespace {

// Overwrites every byte of the file and puts its modification time back: the
// identity (size, time) is the one the import recorded, the content is not
// a video any more.
bool spoil_in_place(const QString &path) {
    const std::filesystem::path native = QFile::encodeName(path).toStdString();
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(native, error);  // to the nanosecond
    if (error) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return false;
    file.write(QByteArray(file.size(), '\0'));
    file.close();
    std::filesystem::last_write_time(native, modified, error);
    return !error;
}

}  // namespace

class TestMainWindowExportRunner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void two_job_queue_through_the_real_window_and_ffmpeg() {
        if (!engines_installed()) QSKIP("ffmpeg and ffprobe are needed");
        const ExportFolders folders;
        const QTemporaryDir &media = folders.media, &out = folders.out;
        const QString first_source = media.filePath(QStringLiteral("first.mp4"));
        const QString second_source = media.filePath(QStringLiteral("second.mp4"));
        QString error;
        QVERIFY2(make_test_video(first_source, 1.0, QStringLiteral("25"), 1, &error), qPrintable(error));
        QVERIFY2(make_test_video(second_source, 1.0, QStringLiteral("25"), 1, &error), qPrintable(error));
        RealEngineWindow r;
        QVERIFY(r.setup());
        MainWindow &w = r.w;
        QStringList &messages = r.messages;
        QTemporaryDir &engines = r.engines;

        // The user's road: drop the media, pick the settings, mark two ranges.
        QVERIFY(import_dropped(w, {first_source, second_source}, 2));
        ExportSettingsDialog &dialog = choose_h264_output(w, out.path(), QStringLiteral("clip.mp4"));
        for (const auto &[in, out_ms] : {std::pair<qint64, qint64>{0, 1000}, {1000, 2000}}) {
            w._follow_playhead(in);
            w.set_in_point();
            w._follow_playhead(out_ms);
            w.set_out_point();
            w.add_selected_range_to_queue();
        }
        QCOMPARE(w._project_state().export_queue.size(), 2);
        QCOMPARE(w._project_state().export_queue[0].filename, QStringLiteral("clip_01.mp4"));
        QCOMPARE(w._project_state().export_queue[1].filename, QStringLiteral("clip_02.mp4"));
        QVERIFY(spoil_in_place(QFileInfo(second_source).canonicalFilePath()));

        // The error view waits for the user; close it once it is shown.
        QTimer closer;
        closer.setInterval(50);
        // While a job renders, its worker is one of the window's tracked workers.
        bool export_worker_tracked = false;
        QObject::connect(&closer, &QTimer::timeout, &w, [&w, &export_worker_tracked] {
            if (w._diagnostics->active_worker_category_summary().contains(QStringLiteral("export"))) export_worker_tracked = true;
            auto *progress = qobject_cast<ExportDialog *>(w.export_road()->runner()->dialog());
            if (progress && progress->is_finished() && progress->isVisible()) progress->close_button()->click();
        });
        closer.start();
        // Both start buttons close the settings dialog first and start on the next turn.
        dialog.export_dialog_queue_button->setEnabled(true);
        dialog.export_dialog_queue_button->click();
        const auto jobs = [&w]() -> const QList<ExportQueueItem> & { return w._project_state().export_queue; };
        const auto state = [&] {
            return (QStringList{jobs()[0].status, jobs()[1].status} + messages +
                    QStringList{preflight_detail_text(w.export_road()->runner()->collect_preflight_issues(out.path(), jobs()))})
                .join(u'\n');
        };
        QTRY_VERIFY2_WITH_TIMEOUT(jobs()[1].status == EXPORT_STATUS_FAILED && !w.export_road()->runner()->dialog(), qPrintable(state()),
                                  60000);
        closer.stop();
        QVERIFY2(!messages.join(u'\n').contains(QStringLiteral("書き出し前検査")), qPrintable(messages.join(u'\n')));
        QCOMPARE(w._project_state().export_queue[0].status, EXPORT_STATUS_DONE);

        // The first output: committed, the profile's codecs, the range's length, every frame decodable.
        const QString first_output = out.filePath(QStringLiteral("clip_01.mp4"));
        const QJsonObject probed = probe_json(first_output);
        QVERIFY2(!probed.isEmpty(), "the first output cannot be probed");
        QStringList codecs;
        for (const auto stream : probed.value(QStringLiteral("streams")).toArray())
            codecs << stream.toObject().value(QStringLiteral("codec_name")).toString();
        QCOMPARE(codecs, (QStringList{"h264", "aac"}));
        const double seconds = probed.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble();
        QVERIFY2(seconds > 0.9 && seconds < 1.15, qPrintable(QString::number(seconds)));
        QVERIFY(decodes_cleanly(first_output));

        // The second: no output, no staging file, and the error log with its companion.
        const QString second_output = out.filePath(QStringLiteral("clip_02.mp4"));
        QVERIFY(!QFileInfo::exists(second_output));
        const QStringList leftovers = QDir(out.path()).entryList({QStringLiteral(".clip_02*")}, QDir::Files | QDir::Hidden);
        QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u',')));
        const QString log = read_text(out.filePath(QStringLiteral("clip_02.export_error.log")));
        QVERIFY2(log.startsWith(QStringLiteral("Velmora export queue error\n\nOutput: ") + second_output + QStringLiteral("\n\nError:\n")),
                 qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("\nFFmpeg engine: GPL\nFFmpeg binary: ") + engines.filePath(QStringLiteral("gpl/ffmpeg"))));
        const QString script_copy = out.filePath(QStringLiteral("clip_02.export_filter_complex.txt"));
        QVERIFY(QFileInfo(script_copy).isFile());
        QVERIFY(log.contains(QStringLiteral("\nFilter graph: ") + script_copy + u'\n'));
        const QStringList lines = log.split(u'\n');
        QCOMPARE(lines.last(), QString());  // ends with a line break
        QCOMPARE(lines.at(lines.size() - 3), QStringLiteral("Command:"));
        QVERIFY(lines.at(lines.size() - 2).contains(second_output));

        // The session log tells the batch's story.
        const QString session = read_text(w.export_road()->runner()->export_log_path());
        QVERIFY(session.contains(QStringLiteral("Export batch started: label=出力キュー items=2 output_dir=") + out.path()));
        QVERIFY(session.contains(QStringLiteral("Export item completed: output=clip_01.mp4")));
        QVERIFY(session.contains(QStringLiteral("Export item failed: output=clip_02.mp4 detail=")));
        QVERIFY(session.contains(QStringLiteral("Export batch finished: success=0 cancelled=0 completed=1/2")));
        QVERIFY(session.contains(QStringLiteral("Export item started: index=1/2 output=") + first_output +
                                 QStringLiteral(" range_ms=0-1000 duration_ms=1000 effective_ms=1000 profile=cpu_h264_mp4_gpl")));
        // Video sources ask for hardware decoding; the failing job retried in software.
        QVERIFY(session.contains(QStringLiteral("\nFFmpeg attempt: libx264 / hardware decode\n")));
        QVERIFY(session.contains(QStringLiteral("\nFallback: libx264 / hardware decode -> libx264 / software decode fallback; ")));
        QVERIFY(session.contains(QStringLiteral("\nFFmpeg attempt: libx264 / software decode fallback\n")));
        QVERIFY(export_worker_tracked);
        QCOMPARE(w._diagnostics->active_worker_category_summary().contains(QStringLiteral("export")), false);

        // And the performance log its events, in order; the preview comes
        // back on the turn after the dialog closed.
        QTRY_VERIFY(!w._preview->suspended_for_export());
        QVERIFY(w._diagnostics->log_writer());
        w._diagnostics->log_writer()->close(2.0);
        const QString performance = read_text(QDir(w._log_directory).filePath(QStringLiteral("performance.log")));
        qsizetype at = 0;
        for (const QString &event : {QStringLiteral("export-preview-suspended"), QStringLiteral("export_queue_start index=1 output=clip_01.mp4"),
                                     QStringLiteral("export_process_start label=libx264 / hardware decode pid="),
                                     QStringLiteral("export_process_end label=Full video/audio decode validation code=0 "),
                                     QStringLiteral("export_queue_success output=clip_01.mp4"),
                                     QStringLiteral("export_queue_start index=2 output=clip_02.mp4"),
                                     QStringLiteral("export_queue_failed output=clip_02.mp4 message="),
                                     QStringLiteral("export-dialog-closed preview-resume-queued"),
                                     QStringLiteral("export-preview-resume-complete")}) {
            const qsizetype found = performance.indexOf(event, at);
            QVERIFY2(found >= 0, qPrintable(event));
            at = found;
        }
    }
    // "元動画" renders at the source's own rate, and the output check expects
    // that rate: a 15 fps source comes out at 15 fps and the job completes.
    void source_rate_job_through_the_real_window() {
        if (!engines_installed()) QSKIP("ffmpeg and ffprobe are needed");
        const ExportFolders folders;
        const QTemporaryDir &media = folders.media, &out = folders.out;
        const QString source = media.filePath(QStringLiteral("slow.mp4"));
        QString error;
        QVERIFY2(make_test_video(source, 1.0, QStringLiteral("15"), 1, &error), qPrintable(error));
        RealEngineWindow r;
        QVERIFY(r.setup());
        MainWindow &w = r.w;
        QVERIFY(import_dropped(w, {source}, 1));
        ExportSettingsDialog &dialog = choose_h264_output(w, out.path(), QStringLiteral("source_rate.mp4"));
        const int source_rate = dialog.fps_combo->findText(QStringLiteral("元動画"));
        QVERIFY(source_rate >= 0);
        dialog.fps_combo->setCurrentIndex(source_rate);
        dialog.export_dialog_full_button->setEnabled(true);
        dialog.export_dialog_full_button->click();
        const QString output = out.filePath(QStringLiteral("source_rate.mp4"));
        QTRY_VERIFY2_WITH_TIMEOUT(!w.export_road()->runner()->dialog() && !w.export_road()->runner()->worker() && QFileInfo::exists(output),
                                  qPrintable(r.messages.join(u'\n')), 60000);
        const QString session = read_text(w.export_road()->runner()->export_log_path());
        QVERIFY2(session.contains(QStringLiteral("Export batch finished: success=1")), qPrintable(session.right(2000)));
        QString rate;
        for (const auto stream : probe_json(output).value(QStringLiteral("streams")).toArray())
            if (stream.toObject().value(QStringLiteral("codec_type")).toString() == QStringLiteral("video"))
                rate = stream.toObject().value(QStringLiteral("r_frame_rate")).toString();
        QCOMPARE(rate, QStringLiteral("15/1"));
    }
    // The progress dialog's buttons, pressed as a user would, reach the
    // ffmpeg that renders: pause holds the progress, resume moves it on, and
    // a confirmed cancel ends the job at once, keeping the file that was
    // already at the destination.
    void pause_resume_and_cancel_from_the_progress_dialog() {
        if (!engines_installed()) QSKIP("ffmpeg and ffprobe are needed");
        const ExportFolders folders;
        const QTemporaryDir &media = folders.media, &out = folders.out;
        const QString source = media.filePath(QStringLiteral("long.mp4"));
        QString error;
        QVERIFY2(make_test_video(source, 30.0, QStringLiteral("25"), 1, &error), qPrintable(error));
        RealEngineWindow r;
        QVERIFY(r.setup(true));
        MainWindow &w = r.w;
        QVERIFY(import_dropped(w, {source}, 1));
        ExportSettingsDialog &dialog = choose_h264_output(w, out.path(), QStringLiteral("kept.mp4"));
        const QString destination = out.filePath(QStringLiteral("kept.mp4"));
        const QByteArray previous("an earlier export the user keeps");
        {
            QFile existing(destination);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write(previous);
        }
        ExportBatchRunner *runner = w.export_road()->runner();
        const auto progress = [runner] {
            auto *d = qobject_cast<ExportDialog *>(runner->dialog());
            return d ? d->progress_bar()->value() : -1;
        };
        // The user's hands, stepped by a timer inside the progress dialog's
        // own loop: wait for progress, pause, watch it hold, resume, watch it
        // move, cancel.
        enum class Step { Rendering, Paused, Holding, Resumed, Cancelled, Failed };
        Step step = Step::Rendering;
        int held = -1;
        QElapsedTimer since;
        QString failure;
        QTimer hands;
        hands.setInterval(50);
        QObject::connect(&hands, &QTimer::timeout, &w, [&] {
            auto *d = qobject_cast<ExportDialog *>(runner->dialog());
            if (!d || !runner->worker()) return;
            switch (step) {
            case Step::Rendering:
                if (progress() < 2) return;
                QTest::mouseClick(d->pause_button(), Qt::LeftButton);
                step = runner->paused() && d->is_paused() ? Step::Paused : Step::Failed;
                if (step == Step::Failed) failure = QStringLiteral("the pause was not accepted");
                since.start();
                return;
            case Step::Paused:  // reports read before the pause still arrive
                if (since.elapsed() < velmora::testing::scaled_ms(400)) return;
                held = progress();
                since.start();
                step = Step::Holding;
                return;
            case Step::Holding:
                if (progress() != held) {
                    failure = QStringLiteral("progress moved while paused: %1 -> %2").arg(held).arg(progress());
                    step = Step::Failed;
                    return;
                }
                if (since.elapsed() < 1500) return;
                QTest::mouseClick(d->pause_button(), Qt::LeftButton);  // now the resume button
                step = runner->paused() ? Step::Failed : Step::Resumed;
                if (step == Step::Failed) failure = QStringLiteral("the resume was not accepted");
                return;
            case Step::Resumed:
                if (progress() <= held) return;
                QTest::mouseClick(d->cancel_button(), Qt::LeftButton);
                step = Step::Cancelled;
                return;
            case Step::Cancelled:
                return;
            case Step::Failed:
                runner->cancel_batch();
                return;
            }
        });
        hands.start();
        dialog.export_dialog_full_button->setEnabled(true);
        dialog.export_dialog_full_button->click();
        // The batch starts on the turn after the settings dialog closed.
        QTRY_VERIFY_WITH_TIMEOUT(read_text(runner->export_log_path()).contains(QStringLiteral("Export batch finished:")) &&
                                     !runner->dialog() && !runner->worker(),
                                 120000);
        hands.stop();
        QVERIFY2(step == Step::Cancelled, qPrintable(failure + QStringLiteral(" | ") + r.messages.join(u'|') + QStringLiteral(" | ") +
                                                     read_text(runner->export_log_path()).right(1500)));
        QVERIFY(r.messages.filter(QStringLiteral("一時停止できません")).isEmpty());
        QVERIFY(r.messages.filter(QStringLiteral("書き出しを一時停止|")).size() == 1);
        QVERIFY(r.messages.filter(QStringLiteral("書き出しをキャンセル|")).size() == 1);
        QFile kept(destination);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), previous);
        const QStringList leftovers = QDir(out.path()).entryList({QStringLiteral(".kept*")}, QDir::Files | QDir::Hidden);
        QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u',')));
        const QString session = read_text(runner->export_log_path());
        QVERIFY(session.contains(QStringLiteral("Export item cancelled: output=kept.mp4")));
        QVERIFY(session.contains(QStringLiteral("Export batch finished: success=0 cancelled=1")));
    }
};

QTEST_MAIN(TestMainWindowExportRunner)
#include "tst_mainwindow_export_runner.moc"
