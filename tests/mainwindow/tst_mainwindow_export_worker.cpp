// The export command and worker glue on the main window: the expectations
// of the profile in force, the text preparation's cancel and project-change
// checks, the single worker slot with its export.log default, and the
// time-stamped batch lines.
#include "core/errors.h"
#include "mainwindow/app.h"
#include "support/history_fixtures.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace velmora;
using namespace velmora::testing;

namespace {

struct WindowFixture {
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
    QTemporaryDir dir;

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
        w._export_log_path = dir.filePath(QStringLiteral("logs/export.log"));
    }
    MainWindow &w() { return *window; }
};

QString read_text(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

class TestMainWindowExportWorker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void expectations_follow_the_profile_in_force() {
        WindowFixture f;
        MainWindow &w = f.w();
        w._apply_output_settings_dict(json_parse(std::string_view(
            R"({"export_profile": "cpu_h264_mp4_gpl", "encoder": "libx264", "fps": "25 fps"})")));
        const OutputExpectations expectations = w._export_output_expectations();
        QCOMPARE(expectations.container, QStringList{QStringLiteral("mp4")});
        QCOMPARE(expectations.video_codec, QStringList{QStringLiteral("h264")});
        QCOMPARE(expectations.audio_codec, QStringList{QStringLiteral("aac")});
        QCOMPARE(expectations.pix_fmt, QStringList{QStringLiteral("yuv420p")});
        QCOMPARE(expectations.frame_rate, QStringLiteral("25/1"));
        QVERIFY(expectations.output_dimensions.has_value());
    }

    void text_preparation_stops_on_cancel_and_project_change() {
        WindowFixture f;
        MainWindow &w = f.w();
        const SegmentCompositorRequest request = w._segment_compositor_request();
        QVERIFY(!request.clips.empty());
        request.keep_responsive();  // nothing to stop yet
        w._export_batch_cancel_requested = true;
        try {
            request.keep_responsive();
            QFAIL("no cancel");
        } catch (const RuntimeError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), EXPORT_CANCELLED_TEXT);
        }
        w._export_batch_cancel_requested = false;
        w._project_generation += 1;
        try {
            request.keep_responsive();
            QFAIL("no project change");
        } catch (const RuntimeError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), EXPORT_PROJECT_CHANGED_MESSAGE);
        }
    }

    void one_worker_at_a_time() {
        WindowFixture f;
        MainWindow &w = f.w();
        ExportWorkerOptions options;
        options.command = {QStringLiteral("/nonexistent/ffmpeg"), f.dir.filePath(QStringLiteral("movie.mp4"))};
        options.output_path = f.dir.filePath(QStringLiteral("movie.mp4"));
        ExportWorker *worker = w._create_export_worker(options);
        QVERIFY(worker);
        QCOMPARE(w._current_export_worker(), worker);
        QVERIFY(!w._create_export_worker(options));
        QVERIFY(!w._pause_export_worker());  // nothing runs
        QSignalSpy completed(worker, &ExportWorker::completed);
        worker->start();
        QTRY_VERIFY(!w.export_worker);  // deleted itself after finishing
        QCOMPARE(completed.count(), 1);
        QCOMPARE(completed.at(0).at(0).toBool(), false);
        // The worker wrote its attempt into the window's export.log.
        QVERIFY(read_text(w._export_log_path).contains(QStringLiteral("Return code: -1002")));
        QVERIFY(w._create_export_worker(options) != nullptr);
        delete w._current_export_worker();
    }

    void session_lines_are_time_stamped() {
        WindowFixture f;
        MainWindow &w = f.w();
        w._append_export_session_log(QStringLiteral("Batch start: 1 item"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\] Batch start: 1 item\\n$"))
                    .match(read_text(w._export_log_path))
                    .hasMatch());
    }
};

QTEST_MAIN(TestMainWindowExportWorker)
#include "tst_mainwindow_export_worker.moc"
