// Preflight's inputs gathered by the window: the restat of the sources, the
// engine plan built again for the jobs, and the four corners of a
// perspective checked as a quadrilateral.
#include "engines/engine_audit_fixtures.h"
#include "engines/engine_fixtures.h"
#include "mainwindow/app.h"
#include "support/history_fixtures.h"
#include "window_fixture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace velmora;
using namespace velmora::testing;

namespace {

// A 10 s sequence holding the given clips; message boxes are refused.
struct PreflightFixture {
    // Members are built in this order and destroyed in reverse, so the home exists before the
    // window is created and outlives it.
    test::WindowHome home;
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();

    // The track is added before the clips, which name it as t0. The project duration is worked out
    // on the state before it is applied, and again in the window afterwards.
    explicit PreflightFixture(const QList<LayerState> &clips) {
        test::WindowHome::clear_settings();
        MainWindow &w = *window;
        VideoInfo info;
        info.width = 640;
        info.height = 360;
        info.fps = 25.0;
        info.duration_ms = 10000;
        w.video_info = info;
        ProjectState state;
        add_track(state, make_track(QStringLiteral("t0"), 0));
        for (const LayerState &clip : clips) add_clip(state, clip);
        recalculate_project_duration(state);
        w._apply_project_state(state, {});
        w._recalculate_project_duration();
        // Every message box is answered with 0 at once, so none can hold up a test.
        w.export_road()->set_message_answer([](int, const QString &, const QString &, int) { return 0; });
    }
    MainWindow &w() { return *window; }
    // Checks one job, job1, over the first 5 s of the sequence. It may be called repeatedly on the
    // same window; what the runner keeps, such as the engine plan, can be read after the call.
    QList<PreflightIssue> run() {
        return window->export_road()->runner()->collect_preflight_issues(
            dir.path(), {ExportQueueItem{QStringLiteral("job1"), 0, 5000, QStringLiteral("out.mp4")}});
    }
};

// A colour clip needs no source file. It has the size of the reference video and lasts for the
// whole 10 s.
LayerState matte(const QString &id) {
    LayerState clip = make_clip(id, ClipKind::Color, QStringLiteral("t0"), 0, 0, 10000);
    clip.width = 640;
    clip.height = 360;
    return clip;
}

// Keeps the order of the issues. Tests count within one category so that unrelated findings do not
// disturb them.
QList<PreflightIssue> of_category(const QList<PreflightIssue> &issues, const QString &category) {
    QList<PreflightIssue> found;
    for (const PreflightIssue &issue : issues)
        if (issue.category == category) found << issue;
    return found;
}

}  // namespace

// No window is shared: each test function and each data row builds its own PreflightFixture, so a
// changed clip, file or audit cannot leak into the next.
class TestMainWindowExportPreflight : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void a_source_changed_on_disk_comes_first() {
        QTemporaryDir media;
        const QString path = media.filePath(QStringLiteral("source.png"));
        QImage picture(32, 18, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(path));
        LayerState still = make_clip(QStringLiteral("i1"), ClipKind::Image, QStringLiteral("t0"), 0, 0, 10000);
        still.path = path;
        still.width = 640;
        still.height = 360;
        PreflightFixture f({still});
        MainWindow &w = f.w();
        w.media_import->media_identity(path);  // the identity the import recorded
        const QString changed = QStringLiteral("変更された素材を読み込み直しています。完了後にもう一度書き出してください。");
        // value(0) gives a default issue when the list is empty, so this also holds when preflight
        // finds nothing.
        QVERIFY(f.run().value(0).summary != changed);
        picture = QImage(64, 36, QImage::Format_RGB32);  // the file grows: a new identity
        picture.fill(Qt::blue);
        QVERIFY(picture.save(path));
        const QList<PreflightIssue> issues = f.run();
        QVERIFY(!issues.isEmpty());
        // The whole issue is compared: severity, category, summary and, as the detail, the
        // canonical path of the changed file.
        QCOMPARE(issues.first(), (PreflightIssue{"error", "素材", changed, w.media_import->canonical_media_path(path)}));
        // An image needs no re-probe: the change is reported once.
        QVERIFY(f.run().value(0).summary != changed);
    }

    // Corners are fractions of the clip's box, from 0 to 1. An empty summary means that no issue
    // is expected.
    void perspective_corners_form_a_quadrilateral_data() {
        QTest::addColumn<QList<double>>("corners");  // tl x y, tr x y, bl x y, br x y
        QTest::addColumn<QString>("summary");
        QTest::newRow("the clip box") << QList<double>{0, 0, 1, 0, 0, 1, 1, 1} << QString();
        // The left edge runs from (1, 0) to (0, 1) and the right edge from (0, 0) to (1, 1), so
        // they cross at (0.5, 0.5).
        QTest::newRow("top corners swapped: the edges cross")
            << QList<double>{1, 0, 0, 0, 0, 1, 1, 1} << QStringLiteral("matte: 四隅が交差する、または面積が小さすぎます。");
        // The edges do not cross, but the area is 1 × 0.005, half a percent of the box.
        QTest::newRow("a sliver below the smallest area")
            << QList<double>{0, 0, 1, 0, 0, 0.005, 1, 0.005} << QStringLiteral("matte: 四隅が交差する、または面積が小さすぎます。");
        // The shape itself is sound, so the -0.2 is reported as out of range and not as a
        // crossing.
        QTest::newRow("a usable quad reaching outside the box")
            << QList<double>{-0.2, 0, 1, 0, 0, 1, 1, 1} << QStringLiteral("matte: 4点変形の座標が範囲外です。");
    }
    void perspective_corners_form_a_quadrilateral() {
        QFETCH(QList<double>, corners);
        QFETCH(QString, summary);
        LayerState clip = matte(QStringLiteral("m1"));
        clip.name = QStringLiteral("matte");
        clip.perspective_enabled = true;
        clip.perspective_tl_x = corners[0];
        clip.perspective_tl_y = corners[1];
        clip.perspective_tr_x = corners[2];
        clip.perspective_tr_y = corners[3];
        clip.perspective_bl_x = corners[4];
        clip.perspective_bl_y = corners[5];
        clip.perspective_br_x = corners[6];
        clip.perspective_br_y = corners[7];
        PreflightFixture f({clip});
        const QList<PreflightIssue> found = of_category(f.run(), QStringLiteral("4点変形"));
        if (summary.isEmpty()) {
            QCOMPARE(found.size(), 0);
        } else {
            // A bad quadrilateral gives one issue, not one for each corner.
            QCOMPARE(found.size(), 1);
            QCOMPARE(found[0].summary, summary);
            QVERIFY(found[0].is_error());
        }
    }

    void engine_plan_that_cannot_be_built_is_an_error() {
        PreflightFixture f({matte(QStringLiteral("m1"))});
        MainWindow &w = f.w();
        const engines::DualFFmpegAudit audit = make_audit(missing_engine(), missing_engine());
        w._engines->set_audit_call([audit](const QString &, const engines::CancelEvent *) { return audit; });
        // The audit result arrives through the event loop, so the test waits until the window
        // holds it before setting the error text.
        QTRY_VERIFY(w._engines->audit());
        w._engines->set_audit_error(QStringLiteral("audit went wrong"));
        // QFAIL returns only from this lambda, but the failure is still recorded against the test.
        w._engines->set_message_box([](int, const engines::PlanMessage &) { QFAIL("preflight never shows the engine dialog"); });
        const QList<PreflightIssue> found = of_category(f.run(), QStringLiteral("FFmpegエンジン"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].summary, QStringLiteral("必要なLGPL／GPL書き出しエンジンを選択できません。"));
        QVERIFY(found[0].detail.endsWith(QStringLiteral("audit went wrong")));
        // A plan that could not be built leaves no engines behind for the batch.
        QVERIFY(w.export_road()->runner()->engine_plan().engines.empty());

        // With a usable engine the plan is built for the jobs and kept for the batch.
        QTemporaryDir engine;
        make_fake_engine(engine.filePath(QStringLiteral("lgpl")));
        // The specification has to point at the folder where the fake engine was just made. The
        // GPL engine stays missing: the LGPL one is enough for this job.
        EngineSpec lgpl = healthy_lgpl();
        lgpl.root = engine.filePath(QStringLiteral("lgpl"));
        const engines::DualFFmpegAudit healthy = make_audit(lgpl, missing_engine());
        // The result is handed straight to the success handler, without running an audit. The
        // earlier error then no longer blocks the plan.
        w._engines->on_audit_succeeded(std::make_shared<engines::DualFFmpegAudit>(healthy));
        QVERIFY(of_category(f.run(), QStringLiteral("FFmpegエンジン")).isEmpty());
        // The plan is keyed by the job's id, the one that run() gives its queue item.
        QCOMPARE(w.export_road()->runner()->engine_plan().engines.count(QStringLiteral("job1")), size_t(1));
    }
};

QTEST_MAIN(TestMainWindowExportPreflight)
#include "tst_mainwindow_export_preflight.moc"
