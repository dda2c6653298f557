// What the export runner reads of the main window for a job's command: the
// expectations of the window's settings and the compositor request of its
// clips, with the window's project generation (the runner's own worker slot
// and log lines are tests/export/tst_export_batch_runner.cpp).
#include "core/errors.h"
#include "mainwindow/window_fixture.h"
#include "mainwindow/app.h"
#include "support/history_fixtures.h"

#include <QtTest>
#include <memory>

using namespace velmora;
using namespace velmora::testing;

namespace {

struct WorkerWindowFixture {
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();

    WorkerWindowFixture() {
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

class TestMainWindowExportWorker : public QObject {
    Q_OBJECT
    // Settings, autosaves and logs in a home of this run: an autosave left in
    // the user's profile would be offered as a recovery whose prompt waits.
    test::WindowHome home_;
private Q_SLOTS:
    // Each window starts from an empty profile: an earlier window's autosave
    // would otherwise come back as a recovery prompt.
    void init() { test::WindowHome::clear_settings(); }
    void expectations_follow_the_profile_in_force() {
        WorkerWindowFixture f;
        MainWindow &w = f.w();
        w._apply_output_settings_dict(json_parse(std::string_view(
            R"({"export_profile": "cpu_h264_mp4_gpl", "encoder": "libx264", "fps": "25 fps"})")));
        const OutputExpectations expectations = w.export_road()->runner()->output_expectations();
        QCOMPARE(expectations.container, QStringList{QStringLiteral("mp4")});
        QCOMPARE(expectations.video_codec, QStringList{QStringLiteral("h264")});
        QCOMPARE(expectations.audio_codec, QStringList{QStringLiteral("aac")});
        QCOMPARE(expectations.pix_fmt, QStringList{QStringLiteral("yuv420p")});
        QCOMPARE(expectations.frame_rate, QStringLiteral("25/1"));
        QVERIFY(expectations.output_dimensions.has_value());
    }

    void text_preparation_stops_when_another_project_opens() {
        WorkerWindowFixture f;
        MainWindow &w = f.w();
        const SegmentCompositorRequest request = w.export_road()->runner()->segment_compositor_request();
        QVERIFY(!request.clips.empty());
        QCOMPARE(request.canvas_width, w._project_state().canvas_width);
        QCOMPARE(request.ffmpeg_path, w._engines->ffmpeg_path().value_or(QString()));
        request.keep_responsive();  // nothing to stop yet
        w.document()->advance_generation();
        try {
            request.keep_responsive();
            QFAIL("no project change");
        } catch (const RuntimeError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), EXPORT_PROJECT_CHANGED_MESSAGE);
        }
    }
};

QTEST_MAIN(TestMainWindowExportWorker)
#include "tst_mainwindow_export_worker.moc"
