// The main window: construction, start-up order, diagnostics and worker
// tracking, under the offscreen platform.

#include "core/version_info.h"
#include "i18n/localized_qt.h"
#include "mainwindow/app.h"
#include "i18n/localization.h"
#include "media/media.h"
#include "runtime/buffered_log.h"
#include "runtime/cache_housekeeping.h"
#include "runtime/perceived_metrics.h"
#include "runtime/performance_monitor.h"
#include "support/test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QtTest>

#include <atomic>

using namespace velmora;

namespace {

// A worker that runs until released.
class HeldWorker : public QThread {
public:
    // Starts with no permits, so run() blocks in acquire() until a test releases one.
    QSemaphore gate;
    void run() override { gate.acquire(); }
    int finished_receivers() const { return receivers(SIGNAL(finished())); }
};

// A clock the test moves by hand.
struct ManualClock {
    // Held through a shared pointer because the tests declare the clock after the window: it is
    // destroyed first, while the window still keeps the function from fn(). The atomic allows a
    // read from another thread.
    std::shared_ptr<std::atomic<double>> now = std::make_shared<std::atomic<double>>(1000.0);
    std::function<double()> fn() const {
        // Copies the shared pointer instead of capturing this, so the function stays valid without
        // the ManualClock.
        return [now = now] { return now->load(); };
    }
    void set(double t) { now->store(t); }
};

// Called once before a test's own action to discard what construction recorded, and again
// afterwards to read just what the action added.
QStringList drain(MainWindow &w) { return w._diagnostics->metrics().drain_events(2000); }

// The live monitor label in the status bar.
QLabel *live_label(MainWindow &w) { return w.findChild<QLabel *>(QStringLiteral("performanceLiveLabel")); }

// Gives the window a hand-driven clock.  The watchdog and the heartbeat
// timer are stopped first: they would otherwise compare the real clock with
// the hand-driven heartbeat.
void use_clock(MainWindow &w, std::function<double()> clock) {
    w._diagnostics->stop_watchdog();
    w._diagnostics->heartbeat_timer()->stop();
    w._monotonic_clock = std::move(clock);
}

}  // namespace

// Each test builds its own window, but all share one temporary home, one log file and the process
// environment. A test that changes a variable or the language therefore puts it back, as early as
// it can: a failing QVERIFY returns at once and would skip a later restore.
class TestMainWindow : public QObject {
    Q_OBJECT

private:
    QTemporaryDir home_;
    QString log_dir_;

    QString read_performance_log(MainWindow &w) {
        // Closes the writer before reading, so that buffered lines reach the file; call this after
        // the last action whose line is wanted. The writer is null once the session is finished. A
        // file that cannot be opened reads as an empty string.
        if (auto *writer = w._diagnostics->log_writer()) writer->close(2.0);
        QFile file(log_dir_ + QStringLiteral("/performance.log"));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll());
    }
    // Some tests count lines over the whole file, so lines left by an earlier window would spoil
    // the numbers.
    void reset_log() { QFile::remove(log_dir_ + QStringLiteral("/performance.log")); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(home_.isValid());
        // The data, config and log folders are redirected before the first window is built, which
        // keeps the tests away from the user's own settings and logs.
        qputenv("XDG_DATA_HOME", home_.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
        log_dir_ = home_.filePath("session-logs");
        qputenv("VELMORA_SESSION_LOG_DIR", ("  " + log_dir_ + "  ").toUtf8());  // trimmed by the window
        // A value inherited from the shell could switch the monitor off, and most diagnostics
        // tests need it running.
        qunsetenv("NOVUE_DISABLE_PERF_MONITOR");
    }
    void init() { reset_log(); }

    void window_settings() {
        MainWindow w;
        QCOMPARE(w.windowTitle(), APP_NAME);
        QCOMPARE(w.size(), QSize(1480, 920));
        QCOMPARE(w.minimumSize(), QSize(960, 680));
        // With this attribute a closed window deletes itself. Tests that hold the window on the
        // stack must not close it; closing_destroys_the_window() uses the heap for that reason.
        QVERIFY(w.testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(w.acceptDrops());
        QCOMPARE(w._log_directory, log_dir_);
        QVERIFY(w._diagnostics->log_writer());
        QVERIFY(!w.wheel_router->native_filter());
        QVERIFY(w._session_activity_lease && w._session_activity_lease->held());
        QVERIFY(w._log_activity_lease);
        QCOMPARE(w._clipboard_generation.size(), 32);
        QVERIFY(w.document()->autosave_session_id().startsWith(QString::number(QCoreApplication::applicationPid()) + u'_'));
        // section() from field 1 returns everything after the first underscore: "4711_abcdefghij"
        // gives "abcdefghij", 10 characters. The line above has already fixed the part before it
        // as the process id.
        QCOMPARE(w.document()->autosave_session_id().section(u'_', 1).size(), 10);
        QVERIFY(w._preview->window_player());
        // The output exists only with an audio device (none makes the media
        // backend fail).
        QCOMPARE(w._preview->window_audio_output() != nullptr, !QMediaDevices::audioOutputs().isEmpty());
        if (w._preview->window_audio_output()) QCOMPARE(w._preview->window_audio_output()->volume(), 0.8f);
        // No timer of the window runs except the two monitor timers.
        QVERIFY(!w._diagnostics->memory_cleanup_timer()->isActive());
        QVERIFY(!w._preview->clock_timer()->isActive());
        QCOMPARE(w._preview->clock_timer()->interval(), 50);
        QCOMPARE(w._preview->clock_timer()->timerType(), Qt::PreciseTimer);
        QVERIFY(w._diagnostics->monitor_timer()->isActive());
        QVERIFY(w._diagnostics->heartbeat_timer()->isActive());
        QVERIFY(w._diagnostics->watchdog_running());
    }

    void construction_and_startup_order() {
        const QString project = home_.filePath(QStringLiteral("doc.velprj"));
        {
            QFile file(project);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(R"({"format": "velmora_project", "version": 25, "snapshot": {}})");
        }
        MainWindow w(project);
        QStringList steps;
        for (int i = 1; i <= 28; ++i) steps << QStringLiteral("step:%1").arg(i);
        // Steps 1 to 27 come first, then the four calls, and step 28 closes the list. The whole
        // trace is compared, so an added, missing or moved step fails here.
        QStringList expected_at_construction = steps.mid(0, 27);
        expected_at_construction << QStringLiteral("_check_dependencies") << QStringLiteral("_apply_preset")
                                 << QStringLiteral("_on_export_profile_changed")
                                 << QStringLiteral("_apply_canvas_settings") << QStringLiteral("step:28");
        QCOMPARE(w._startup_trace, expected_at_construction);

        // Listed in the order of scheduling, each with its delay, which is not the order of
        // running: the status line is fifth here but waits 250, so the recovery check behind it
        // with delay 0 runs first.
        const QList<std::pair<QString, int>> schedule{
            {QStringLiteral("_update_empty_project_state"), 0},
            {QStringLiteral("_refresh_layer_add_context"), 0},
            {QStringLiteral("_restore_ui_layout"), 0},
            {QStringLiteral("_detect_encoders"), 0},
            {QStringLiteral("_show_performance_status"), 250},
            {QStringLiteral("_handle_startup_recovery"), 0},
            {QStringLiteral("refresh_project_file_association"), 1000},
            {QStringLiteral("_maybe_check_for_updates"), 5000},
            {QStringLiteral("_prompt_project_association_once"), 7000}};
        QCOMPARE(w._startup_schedule, schedule);

        // Taken before the event loop has had a chance to run, so mid(base) below holds only what
        // the scheduled calls added.
        const qsizetype base = w._startup_trace.size();
        QTRY_VERIFY_WITH_TIMEOUT(w._startup_trace.contains(QStringLiteral("_show_performance_status")), 3000);
        // On a busy machine the later timers may already have fired as well:
        // the order up to the status is what counts.
        const QStringList ran = w._startup_trace.mid(base);
        // Cuts the list just after the status entry: found at index 6, it leaves the seven entries
        // expected here. The document opens straight after the recovery check and before the
        // status.
        QCOMPARE(ran.mid(0, ran.indexOf(QStringLiteral("_show_performance_status")) + 1),
                 (QStringList{QStringLiteral("_update_empty_project_state"), QStringLiteral("_refresh_layer_add_context"),
                              QStringLiteral("_restore_ui_layout"), QStringLiteral("_detect_encoders"),
                              QStringLiteral("_handle_startup_recovery"), QStringLiteral("open:") + project,
                              QStringLiteral("_show_performance_status")}));
        // The pending start-up file is cleared once it has been opened.
        QVERIFY(!w.document()->startup_file());
        // The start-up status: the configuration summary goes to the
        // "startup" line of the performance log, not to the status bar.
        QVERIFY2(!w.statusBar()->currentMessage().contains(APP_NAME), qPrintable(w.statusBar()->currentMessage()));
        const QString log = read_performance_log(w);
        QVERIFY2(log.contains(QStringLiteral("] startup launch-mode=")), qPrintable(log));
    }

    // A video named on the command line opens as the reference video once
    // the start-up has checked for a recovery.
    void startup_video_opens_as_the_reference() {
        const QString video = home_.filePath(QStringLiteral("start clip.mp4"));
        QString error;
        QVERIFY2(velmora::testing::make_test_video(video, 1.0, QStringLiteral("25"), 1, &error), qPrintable(error));
        MainWindow w(video);
        QTRY_VERIFY_WITH_TIMEOUT(w._startup_trace.contains(QStringLiteral("open:") + video), 5000);
        // Both sides are made canonical, so a temporary folder reached through a symbolic link
        // still compares equal.
        const QString canonical = QFileInfo(video).canonicalFilePath();
        // input_path is an optional that is filled while the event loop runs. Until then
        // value_or() gives an empty string, whose canonical path is empty too, and the macro tries
        // again for up to 30 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(w.input_path.value_or(QString())).canonicalFilePath(), canonical, 30000);
        QVERIFY(!w.document()->startup_file());
    }

    void no_document_means_nothing_opened() {
        MainWindow w;
        // With a document the "open:" entry directly follows the recovery check, so the trace is
        // searched only after that check has run.
        QTRY_VERIFY(w._startup_trace.contains(QStringLiteral("_handle_startup_recovery")));
        for (const QString &entry : w._startup_trace) QVERIFY(!entry.startsWith(QStringLiteral("open:")));
    }

    void finds_the_standard_engine_on_this_system() {
        // No engine folder ships beside a source-tree build, so the system's
        // own ffmpeg and ffprobe serve as the standard engine.
        const QString system_ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
        // A machine without ffprobe skips the test rather than failing it, since there is no
        // engine to find.
        if (system_ffprobe.isEmpty()) QSKIP("ffprobe is not installed");
        MainWindow w;
        QVERIFY(w._engines->ffmpeg_path() && w._engines->ffprobe_path());
        // The expected path is resolved through symbolic links because the engine's path is stored
        // in that form.
        QCOMPARE(*w._engines->ffprobe_path(), QFileInfo(system_ffprobe).canonicalFilePath());
        QVERIFY(QFileInfo(*w._engines->ffmpeg_path()).isExecutable());
    }

    // Without an engine on any road the user is told why, without the
    // constructor waiting for an answer.
    void missing_engine_is_explained() {
        const QByteArray saved_path = qgetenv("PATH");
        // Points the search path at a folder the fixture does not create, so neither tool can be
        // found there.
        qputenv("PATH", home_.filePath("no-tools").toUtf8());
        MainWindow w;
        // Put back right after construction and before the first check, since a failing check
        // would return and leave the later tests without their tools.
        qputenv("PATH", saved_path);
        QVERIFY(!w._engines->ffmpeg_path() || !w._engines->ffprobe_path());
        QMessageBox *shown = nullptr;
        // The message box is looked up among the window's children. Finding it here, after the
        // constructor has returned, shows that the constructor did not wait for an answer.
        for (QMessageBox *box : w.findChildren<QMessageBox *>()) {
            if (box->windowTitle() == QStringLiteral("FFmpegが見つかりません")) shown = box;
        }
        QVERIFY(shown);
        QVERIFY2(shown->text().startsWith(QStringLiteral("検索パス（PATH）上に ffmpeg と ffprobe の両方を含むフォルダがありません。")),
                 qPrintable(shown->text()));
        QVERIFY(shown->text().contains(QStringLiteral("ffprobe")));
        shown->close();
    }

    // Started in English, the performance summary is one translated line:
    // its whole template has a catalogue entry, so nothing falls back to
    // pattern matching and comes out half Japanese.
    void performance_summary_in_english_is_whole() {
        LocalizationSources sources;
        sources.root = QCoreApplication::applicationDirPath() + QStringLiteral("/../translations");
        // Switches the whole process to English, so the window has to be built after this call and
        // the language set back afterwards.
        sources.preference = QStringLiteral("en");
        bootstrap_localization(QCoreApplication::instance(), sources);
        QString text;
        {
            MainWindow w;
            // The text is copied out and the window destroyed at the end of this block, before the
            // language changes again.
            text = w._performance_summary(true);
        }
        // A status composed in the code is translated through its pattern.
        const QString length = velmora::tr(QStringLiteral("タイムライン長: 00:00:05.000"));
        // Japanese returns before the checks: the other tests compare Japanese texts and would
        // fail if an early return left English in place.
        sources.preference = QStringLiteral("ja");
        bootstrap_localization(QCoreApplication::instance(), sources);
        QVERIFY2(text.startsWith(QStringLiteral("Version: ")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(" | Performance monitor: 2 s sampling + perceived metrics | ")), qPrintable(text));
        // Matches hiragana and katakana (3040 to 30ff) and CJK ideographs (3400 to 9fff). A single
        // such character means that part of the line stayed untranslated.
        static const QRegularExpression japanese(QStringLiteral("[\\x{3040}-\\x{30ff}\\x{3400}-\\x{9fff}]"));
        QVERIFY2(!japanese.match(text).hasMatch(), qPrintable(text));
        QCOMPARE(length, QStringLiteral("Timeline length: 00:00:05.000"));
    }

    void closing_destroys_the_window() {
        // Made with new because the window deletes itself. The QPointer turns null at that moment,
        // which is what the wait below looks for.
        QPointer<MainWindow> w = new MainWindow;
        // The run's lock files go with the window.
        QStringList lock_files;
        for (const auto &lease : {w->_session_activity_lease, w->_log_activity_lease}) {
            // Only the paths are kept: the leases belong to the window, and the files must be
            // looked up after it has gone.
            if (lease && lease->held()) lock_files << lease->path();
        }
        QVERIFY(!lock_files.isEmpty());
        for (const QString &lock : lock_files) QVERIFY2(QFileInfo::exists(lock), qPrintable(lock));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QSignalSpy destroyed(w.data(), &QObject::destroyed);
        // Refused at first: the window goes once the shutdown has run.
        QVERIFY(!w->close());
        // The first close() only starts the shutdown, so the event loop has to run until the
        // window is deleted, for up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!w, 20000);
        QCOMPARE(destroyed.count(), 1);
        for (const QString &lock : lock_files) QVERIFY2(!QFileInfo::exists(lock), qPrintable(lock));
        // Read directly, since read_performance_log() needs a living window to reach the writer.
        QFile file(log_dir_ + QStringLiteral("/performance.log"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString log = QString::fromUtf8(file.readAll());
        QVERIFY2(log.contains(QStringLiteral("] session-end-request cpu=")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("MB | tick avg=")));
        QVERIFY(log.contains(QStringLiteral("] session-end-complete | バージョン: ")));
    }

    void session_end_closes_the_diagnostics() {
        MainWindow w;
        // Never started, so it counts as stopped from the outset. It has no parent, and the
        // QPointer shows when finish_session() has led to its deletion.
        QPointer<HeldWorker> done = new HeldWorker;
        w._mark_worker_started(done, QStringLiteral("probe"));
        w._diagnostics->metrics().record_operation(QStringLiteral("paste-total"), 30.0, QStringLiteral("clips=1"), 0.0);
        // Switched on so that the check after log_session_end_request() proves the request
        // switches it off, not that it was never on.
        w._diagnostics->metrics().set_playback_active(true);
        w._diagnostics->log_session_end_request();
        QVERIFY(!w._diagnostics->metrics().playback_active());
        w._diagnostics->finish_session();
        QVERIFY(!w._diagnostics->log_writer());
        QVERIFY(!w._diagnostics->gc_pause_tracker().installed());
        QCOMPARE(w._diagnostics->tracked_worker_count(), 0);
        QVERIFY(!w._diagnostics->watchdog_running());
        QVERIFY(!w._diagnostics->heartbeat_timer()->isActive());
        QVERIFY(!w._diagnostics->monitor_timer()->isActive());
        QTRY_VERIFY(!done);  // a stopped worker is let go
        // The writer is gone by now; the call must cope with that and leave no line, as the last
        // check of this test confirms.
        w._append_performance_log(QStringLiteral("after-end"));
        QFile file(log_dir_ + QStringLiteral("/performance.log"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString log = QString::fromUtf8(file.readAll());
        QVERIFY(log.contains(QStringLiteral("] metrics-events-final | at=")));
        QVERIFY(log.contains(QStringLiteral(" paste-total duration=30.00ms clips=1 | バージョン")));
        // Events still waiting at the end, such as the 30 ms paste recorded above, have to be
        // written before the line that closes the session.
        QVERIFY(log.indexOf(QStringLiteral("metrics-events-final")) < log.indexOf(QStringLiteral("session-end-complete")));
        QVERIFY(!log.contains(QStringLiteral("after-end")));
    }

    void monitor_tick() {
        MainWindow w;
        ManualClock clock;
        use_clock(w, clock.fn());
        // Only the update_monitor() calls below may produce lines, since the test counts them
        // exactly.
        w._diagnostics->monitor_timer()->stop();
        ProcessPerformanceSampler::Sources sources;
        // Shared because the sampler keeps these functions and the window outlives the test's
        // later locals.
        auto wall = std::make_shared<double>(500.0);
        auto cpu = std::make_shared<double>(0.0);
        sources.monotonic = [wall] { return *wall; };
        sources.cpu_seconds = [cpu] { return *cpu; };
        sources.rss_bytes = [] { return std::int64_t(300) * 1048576; };
        sources.processors = 2;
        w._diagnostics->set_sampler(std::make_shared<ProcessPerformanceSampler>(sources));
        // Both log marks start at the sampler's own time of 500, so the first tick at 502 is too
        // early for a metrics-window line.
        w._diagnostics->set_log_marks(500.0, 500.0);
        drain(w);
        // Two ticks of 10 and 30 ms give the average of 20.0 and the 95th percentile of 30.0 in
        // the label, and "late=0/2" in the tooltip.
        w._diagnostics->record_playback_tick(10.0);
        w._diagnostics->record_playback_tick(30.0);
        w._diagnostics->metrics().record_operation(QStringLiteral("cut-clips"), 12.0, QStringLiteral("n=1"), 0.0);

        *wall = 502.0;
        *cpu = 1.0;  // 1 s of CPU in 2 s on 2 processors: 25 %
        w._diagnostics->update_monitor();
        QCOMPARE(live_label(w)->text(),
                 QStringLiteral("CPU 25.0% | RAM 300MB | Tick 20.0/30.0ms | Player 0/0/0"));
        QVERIFY(live_label(w)->toolTip().startsWith(QStringLiteral("tick avg=20.00ms p95=30.00ms late=0/2")));

        *wall = 510.0;  // 10 s after the last window line; not playing: no runtime line
        w._diagnostics->update_monitor();
        // Playback starts after the tick at 510, which is why that tick wrote a metrics-window
        // line but no runtime line.
        w._preview->set_playing_for_test(true);
        *wall = 519.0;  // playing, but only 9 s since the last window line
        w._diagnostics->update_monitor();
        *wall = 520.5;
        w._diagnostics->update_monitor();
        const QString log = read_performance_log(w);
        QVERIFY2(log.contains(QStringLiteral("] metrics-events | at=")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral(" cut-clips duration=12.00ms n=1 | バージョン")));
        // The marks move with each line: 510 is 10 s after 500, 519 is only 9 s after 510, and
        // 520.5 is 10.5 s after it.
        QCOMPARE(log.count(QStringLiteral("] metrics-window cpu=")), 2);  // at 510 and 520.5
        // The CPU clock stands still at 1.0 after the first tick, so later samples show 0.00%.
        QVERIFY(log.contains(QStringLiteral("] metrics-window cpu=0.00% rss=300.0MB | qml-frame n=0")));
        QCOMPARE(log.count(QStringLiteral("] runtime cpu=")), 1);  // at 519 only: not playing at 510, 1.5 s later at 520.5
        QVERIFY(log.contains(QStringLiteral("] runtime cpu=0.00% rss=300.0MB | tick avg=20.00ms")));
    }

    // The start-up status speaks to the user: the configuration summary
    // stays in the log; only a preview fallback is shown.
    void startup_status_shows_the_preview_fallback() {
        MainWindow w;
        // Saved before the call, so the comparison shows that without a fallback the status bar is
        // left exactly as it was.
        const QString hint = w.statusBar()->currentMessage();
        w._show_performance_status();
        QCOMPARE(w.statusBar()->currentMessage(), hint);
        QVERIFY2(!hint.contains(QStringLiteral("バージョン")), qPrintable(hint));
        w._preview->set_fallback_message(QStringLiteral("Qt Quick preview failed to load: x"));
        w._show_performance_status();
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Qt Quick preview failed to load: x"));
        QVERIFY(read_performance_log(w).contains(QStringLiteral("] startup launch-mode=")));
    }

    void startup_line_format() {
        // An odd value that must appear unchanged between quotes in the line, while the unset
        // QSG_RHI_BACKEND appears as <auto>. The variables stay set until the line has been
        // written.
        qputenv("QT_FFMPEG_DECODING_HW_DEVICE_TYPES", ",");
        qputenv("NOVUE_LAUNCH_MODE", "supervised");
        qunsetenv("QSG_RHI_BACKEND");
        MainWindow w;
        w._show_performance_status();
        qunsetenv("QT_FFMPEG_DECODING_HW_DEVICE_TYPES");
        qunsetenv("NOVUE_LAUNCH_MODE");
        const QString log = read_performance_log(w);
        static const QRegularExpression line(
            QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\] startup launch-mode=supervised "
                           "qsg-request=<auto> video-decode-request=',' \\| バージョン: (.+) \\| プレビュー描画: .* \\| "
                           "プロキシ: 480x270 / 15fps / GOP約1秒 \\| 先読み: 5秒 \\| 再生処理: アクティブ窓 \\| QML同期: 差分通知 \\| "
                           "タイムライン: 仮想化 \\| 性能計測: 2秒計測\\+体感計測 \\| 書き出しデコード: "
                           "QSVはSW / その他HW\\+退避$"),
            QRegularExpression::MultilineOption);
        const auto match = line.match(log);
        QVERIFY2(match.hasMatch(), qPrintable(log));
        QCOMPARE(match.captured(1), APP_NAME);
    }

    void performance_monitor_disabled() {
        qputenv("NOVUE_DISABLE_PERF_MONITOR", "1");
        MainWindow w;
        // The variable only needs to be set while the window is built; clearing it here keeps the
        // later tests' monitors running.
        qunsetenv("NOVUE_DISABLE_PERF_MONITOR");
        QVERIFY(!w._diagnostics->enabled());
        QVERIFY(!w._diagnostics->monitor_timer()->isActive());
        QVERIFY(!w._diagnostics->heartbeat_timer()->isActive());
        QVERIFY(!w._diagnostics->watchdog_running());
        QVERIFY(!w._diagnostics->gc_pause_tracker().installed());
        QCOMPARE(live_label(w)->text(), QStringLiteral("性能計測: OFF"));
        ManualClock clock;
        use_clock(w, clock.fn());
        const double started = 1000.0;
        clock.set(1000.5);
        // The duration is still worked out and returned, 0.5 s as 500 ms, but no event is
        // recorded, as the empty drain() shows.
        QCOMPARE(w._record_operation_metric(QStringLiteral("paste-total"), started, {}, 0.0), 500.0);
        QVERIFY(drain(w).isEmpty());
        // A tick passed to the disabled monitor is dropped, so the total stays 0.
        w._diagnostics->record_playback_tick(80.0);
        QCOMPARE(w._diagnostics->tick_total(), 0);
        // The clean-up still runs but writes no line; the startup line is kept.
        w._schedule_memory_cleanup(QStringLiteral("cut-clips"));
        w._diagnostics->run_idle_memory_cleanup();
        QVERIFY(w._diagnostics->memory_cleanup_last_summary().startsWith(QStringLiteral("cut-clips: cache wave=0")));
        w._show_performance_status();
        const QString log = read_performance_log(w);
        QVERIFY(log.contains(QStringLiteral("] startup ")));
        QVERIFY(log.contains(QStringLiteral("性能計測: OFF")));
        QVERIFY(!log.contains(QStringLiteral("memory-cleanup")));
    }

    void other_values_leave_the_monitor_on() {
        // Only the value "1" is shown to switch the monitor off; "true" has to leave it on.
        qputenv("NOVUE_DISABLE_PERF_MONITOR", "true");
        MainWindow w;
        qunsetenv("NOVUE_DISABLE_PERF_MONITOR");
        QVERIFY(w._diagnostics->enabled());
        QVERIFY(w._diagnostics->watchdog_running());
    }

    // A probe worker stamps its completion in its own field, not in the
    // property; the window's metrics read it from there.
    void probe_worker_completion_reaches_the_metrics() {
        MainWindow w;
        ManualClock clock;
        use_clock(w, clock.fn());
        drain(w);
        // Never started, so the missing program does not matter: the test stamps the completion
        // time by hand.
        media::ProbeWorker probe(QStringLiteral("/nonexistent/ffprobe"), QStringLiteral("a.mp4"));
        clock.set(2000.0);
        w._mark_worker_started(&probe, QStringLiteral("probe"), QStringLiteral("path=a.mp4"));
        // Started at 2000, completed at 2000.25 and reported at 2000.5: 250 ms of running, then
        // 250 ms until the finished signal was handled. Reading the property instead of this field
        // would lose that split.
        probe._velmora_run_completed_at.store(2000.25);
        clock.set(2000.5);
        w._record_worker_finished(&probe, QStringLiteral("finished"));
        const QStringList events = drain(w);
        QCOMPARE(events.size(), 3);
        QVERIFY2(events[0].contains(QStringLiteral(" worker-probe-run duration=250.00ms")), qPrintable(events[0]));
        QVERIFY(events[1].contains(QStringLiteral(" worker-probe-signal-delay duration=250.00ms")));
        // The probe is a local declared after the window and is destroyed first, so the window
        // must drop its pointer to it now.
        w._diagnostics->forget_tracked_workers();
    }

    // The window's answers to the clean-up: playback postpones it, and the
    // probe cache is pruned to its limit, oldest first.
    void memory_cleanup_waits_for_playback_and_prunes_the_probe_cache() {
        MainWindow w;
        ManualClock clock;
        use_clock(w, clock.fn());
        w._schedule_memory_cleanup(QStringLiteral("history-differential"));
        w._preview->set_playing_for_test(true);
        // During playback the clean-up only sets its timer to 1500 ms. The summary still reads as
        // not run, and the reason given at scheduling is kept for the run further down.
        w._diagnostics->run_idle_memory_cleanup();
        QCOMPARE(w._diagnostics->memory_cleanup_timer()->interval(), 1500);
        QCOMPARE(w._diagnostics->memory_cleanup_last_summary(), QStringLiteral("未実行"));
        w._preview->set_playing_for_test(false);
        // (An undo or redo in progress postpones it too; the history tests
        // cover that through the controller.)

        for (int i = 0; i < 130; ++i) w.media_import->caches().probe_infos.insert(QStringLiteral("k%1").arg(i), VideoInfo());
        w._diagnostics->run_idle_memory_cleanup();
        // Of the 130 entries k0 to k129, 128 may stay, so k0 and k1 go and k2 becomes the first.
        // This relies on keys() returning the order of insertion.
        QCOMPARE(w.media_import->caches().probe_infos.size(), 128);
        QCOMPARE(w.media_import->caches().probe_infos.keys().first(), QStringLiteral("k2"));  // oldest dropped
        const QString summary = w._diagnostics->memory_cleanup_last_summary();
        QVERIFY2(summary.startsWith(QStringLiteral("history-differential: cache wave=0 probe=128 ")), qPrintable(summary));
        QVERIFY(read_performance_log(w).contains(QStringLiteral("] memory-cleanup history-differential: cache wave=0")));
    }

    // The hang record reads the window's shutdown state.
    void hang_record_names_the_shutdown_phase() {
        MainWindow w;
        // Stopped so that the watchdog cannot add a record of its own beside the one made below.
        w._diagnostics->stop_watchdog();
        // The writer is closed before the record is made, yet the record must reach the file: it
        // may not depend on the buffered writer.
        if (auto *writer = w._diagnostics->log_writer()) writer->close(2.0);
        w._shutdown->set_in_progress(true);
        w._shutdown->set_phase(QStringLiteral("workers"));
        w._diagnostics->write_hang_stack(11.0, 10.0);
        // Takes the shutdown state back before the window is destroyed, as no real shutdown was
        // under way.
        w._shutdown->set_in_progress(false);
        const QString log = read_performance_log(w);
        // A gap of 11 s against a threshold of 10 s. No step was set, hence "step=-", and the
        // newline at the end proves that the record is a complete line.
        QVERIFY2(log.contains(QStringLiteral("shutdown-hang-stack gap=11.00s threshold=10s ui_thread=") +
                              QString::number(w._diagnostics->ui_thread_ident()) +
                              QStringLiteral(" phase=workers step=- | ") + APP_NAME + u'\n'),
                 qPrintable(log));
    }

    void runtime_text_shape() {
        MainWindow w;
        // A new window with no media and no playback gives zeros, which lets the test compare the
        // fixed text and order of the fields.
        const QString text = w._performance_runtime_text(false);
        QVERIFY2(text.startsWith(QStringLiteral("tick avg=0.00ms p95=0.00ms late=0/0 | transport=1x changes=0 | "
                                                "seek avg=0.00ms | players active=0 loaded=0 objects=0")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral(" | clips=0 candidates=0 | waveform=0件 / hit 0% | qml calls=0 roles=0 "
                                             "skipped=0 | timeline=ON rows=0.0/0 clips=0.0/0 ")));
        QVERIFY(text.contains(QStringLiteral(" | cache wave=0 probe=0 ")));
        QVERIFY(text.contains(QStringLiteral(" | history=0/0 full/diff/struct=0/0/0 payload-layers=0 changed=0 "
                                             "fallback=0[-] | requests still=0/coal=0 ")));
        // The frame budget is the start-up preview quality's rate (15 fps).
        QVERIFY(text.contains(QStringLiteral(" workers=none | qml-frame n=0 budget=66.67ms | ui-stall n=0")));
    }

    void history_fallback_labels_in_summary() {
        MainWindow w;
        HistoryCommand full;
        full.mode = HISTORY_MODE_SNAPSHOT;
        // Counted in the order d, b, a, c: equal counts keep that order.
        for (const char *label : {"d", "b", "a", "c", "b", "d"})
            w._history->_record_history_representation(QString::fromLatin1(label), full);
        // The total of 6 covers every label, but only the three most frequent are named: d and b
        // twice, then a. The label c has the same count as a but came later, so it is left out.
        QVERIFY2(history_runtime_summary(w._history.data()).endsWith(QStringLiteral(" fallback=6[d:2,b:2,a:1]")),
                 qPrintable(history_runtime_summary(w._history.data())));
    }
};

// Supplies main() with the application object that the windows need and that the translation test
// passes to bootstrap_localization().
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
