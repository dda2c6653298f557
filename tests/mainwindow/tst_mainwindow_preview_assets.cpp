// The preview's background assets in the real window: full-quality stills
// of the resting playhead (debounce, shared jobs, the bounded cache, the
// option and its failures) and preview proxies (building off by default,
// a real proxy checked by ffprobe, playback priority, a build that will not
// stop, a quality change).  Media are generated here with ffmpeg.
#include "canvas/transform_layer_item.h"
#include "media/preview_proxy_worker.h"
#include "support/test_time.h"
#include "support/history_fixtures.h"
#include "support/test_support.h"
#include "window_fixture.h"

#include <QFile>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStatusBar>
#include <QDeadlineTimer>
#include <QtTest>

#include <atomic>

using namespace velmora;
using namespace velmora::testing;

namespace {

// A proxy build that only waits: until cancelled (a busy machine may take
// seconds between a test's steps, so the bound is long), or, told to ignore
// cancellation, for four seconds, so that the test process can end.
class PreviewAssetsWaitingWorker : public media::PreviewProxyWorker {
public:
    // The base class gets made-up paths and one fixed profile, because run() is replaced below and
    // reads none of them, so no ffmpeg process starts. The key is the argument that tells builds
    // apart, and the tests compare it with the queue.
    PreviewAssetsWaitingWorker(const QString &key, bool ignore_cancel, QObject *parent)
        : media::PreviewProxyWorker(QStringLiteral("/bin/false"), QStringLiteral("/tmp/x.mp4"), key,
                                    QStringLiteral("/tmp/x-proxy.mp4"), 1000, 480, 270, 15.0,
                                    QStringLiteral("libx264"), QStringLiteral("off"), std::nullopt, parent),
          ignore_cancel_(ignore_cancel) {}
    // Qt aborts the process when a running QThread is destroyed. The wait has to sit in this
    // destructor and not in a base class, since run() still reads ignore_cancel_, which belongs to
    // this class. With ignore_cancel set it can block for up to four seconds.
    ~PreviewAssetsWaitingWorker() override { wait(); }

protected:
    // Polls every 10 ms in place of encoding. A cancelled run reports itself through
    // cancelled(token) before it returns; a run that reaches its bound returns with no signal of
    // its own, so a test must not expect a finished proxy from this worker.
    void run() override {
        // Only the cancellable wait grows with the machine's time scale. The stubborn one keeps
        // its plain 4000 ms, because the destructor has to sit it out.
        const QDeadlineTimer bound(ignore_cancel_ ? 4000 : velmora::testing::scaled_ms(30000));
        while (!bound.hasExpired()) {
            if (!ignore_cancel_ && isInterruptionRequested()) {
                Q_EMIT cancelled(token);
                return;
            }
            QThread::msleep(10);
        }
    }

private:
    // Fixed at construction, before the thread can start, so run() reads it without a lock.
    bool ignore_cancel_ = false;
};

// Runs ffprobe to its end and returns its standard output with the outer white space removed; line
// breaks between entries stay, and callers split on them. The exit code is not looked at: a probe
// that fails to start or prints nothing yields an empty string, which then fails the caller's
// comparison.
QString preview_assets_probe(const QString &path, const QStringList &arguments) {
    QProcess probe;
    probe.start(find_program(QStringLiteral("ffprobe")), QStringList{QStringLiteral("-v"), QStringLiteral("error")} +
                                                              arguments + QStringList{path});
    probe.waitForFinished(30000);
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

// A stopped window with a sequence and the given video clips (all on t0,
// 0..4000 ms) whose sources are `path`, probed as `width` x `height`.
std::unique_ptr<MainWindow> preview_assets_window(const QStringList &ids, const QString &path, int width, int height,
                                                  int canvas_w = 1920, int canvas_h = 1080) {
    auto w = std::make_unique<MainWindow>();
    ProjectState state;
    add_track(state, make_track(QStringLiteral("t0"), 0));
    qint64 z = 1;
    for (const QString &id : ids) add_clip(state, make_clip(id, ClipKind::Video, QStringLiteral("t0"), z++, 0, 4000, path));
    test::open_test_project(*w, state, canvas_w, canvas_h, 4000);
    // The lambda's state parameter hides the local of the same name. The change therefore goes to
    // the project that the window has loaded, not to the local one, which has already been handed
    // over.
    test::load_change(*w, [&](ProjectState &state) {
        state.canvas_width = canvas_w;
        state.canvas_height = canvas_h;
    });
    // The media record is written by hand rather than probed, so a test can claim any size for a
    // file: one below passes 602 x 338 for a file that is really 1920 x 1080. The rate and length
    // fit the UHD clip only; a test that needs the three seconds of the other file sets them on
    // its clip.
    for (const QString &id : ids) {
        VideoInfo info;
        info.width = width;
        info.height = height;
        info.fps = 10.0;
        info.duration_ms = 1000;
        w->layers.value(id)->video_info = info;
    }
    // The window gets the same binaries that the test itself finds, so stills and proxies are made
    // with the ffmpeg that generated the media.
    w->_engines->set_ffmpeg_path(find_program(QStringLiteral("ffmpeg")));
    w->_engines->set_ffprobe_path(find_program(QStringLiteral("ffprobe")));
    return w;
}

// Reads the row that the canvas item holds and wants both the flag and a file to show. A null item
// or another kind of item makes the cast null and gives false, so a bare "not shown" also holds
// where there is no such canvas item. The shown-window tests check the cast first and skip for
// that reason.
bool still_shown(const LayerRuntime &runtime) {
    auto *item = dynamic_cast<canvas::TransformLayerItem *>(runtime.item.get());
    return item && item->_row().value(QStringLiteral("useStill")).toBool() &&
           !item->_row().value(QStringLiteral("stillUrl")).toString().isEmpty();
}

}  // namespace

class TestMainWindowPreviewAssets : public QObject {
    Q_OBJECT
    test::WindowHome home_;
    QTemporaryDir dir_;
    // One second of 3840 x 2160 at 10 fps, so a clip position past 1000 ms has no frame behind it.
    QString uhd_;
    // Three seconds of 1920 x 1080 at 30 fps with two separate sound streams.
    QString hd_two_audio_;

    // Shows the window and imports the UHD clip through the empty page's
    // button, as a user does; its runtime once it has an item and its media
    // record, else null.
    std::shared_ptr<LayerRuntime> show_with_uhd_clip(MainWindow &w) {
        // The callers keep the window on the stack, so close() must not delete it.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.resize(1480, 920);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w)) return nullptr;
        // Answers the file dialog at once with the UHD clip; a real modal dialog would block the
        // click below until somebody closed it.
        w._media_file_dialog = [this] { return QStringList{uhd_}; };
        QTest::mouseClick(w.layout_view->empty_load_video_button, Qt::LeftButton);
        // Takes whichever runtime the iteration meets first, which is unambiguous because ready()
        // also asks for exactly one layer.
        const auto first_clip = [&w]() -> std::shared_ptr<LayerRuntime> {
            std::shared_ptr<LayerRuntime> found;
            w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &r) {
                if (!found) found = r;
            });
            return found;
        };
        // The item and the media record need not arrive together, so both are awaited. A runtime
        // without its record would have no source size to work from.
        const auto ready = [&] {
            return w.layers.size() == 1 && first_clip() && first_clip()->item && first_clip()->video_info;
        };
        // Spins the event loop while it waits, which lets the import deliver its results. A
        // timeout gives null, and the callers check for that before they use the runtime.
        if (!QTest::qWaitFor(ready, 60000)) return nullptr;
        return first_clip();
    }

private Q_SLOTS:
    // A skip here skips every test of the class, since each of them needs the generated media.
    // ffprobe is not asked for at this point because only the test of the real proxy reads its
    // output.
    void initTestCase() {
        QVERIFY(home_.valid());
        if (find_program(QStringLiteral("ffmpeg")).isEmpty()) QSKIP("ffmpeg is needed");
        uhd_ = dir_.filePath(QStringLiteral("uhd.mp4"));
        QString error;
        // The picture is twice the test canvas in each direction, so a still of 1920 x 1080 can
        // only have come from scaling to the canvas and not from copying the source size.
        QVERIFY2(run_ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("testsrc2=size=3840x2160:rate=10"), QStringLiteral("-t"),
                             QStringLiteral("1"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                             QStringLiteral("-preset"), QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"),
                             QStringLiteral("yuv420p"), uhd_},
                            &error),
                 qPrintable(error));
        hd_two_audio_ = dir_.filePath(QStringLiteral("hd_two_audio.mp4"));
        // The three streams are mapped by hand because ffmpeg by default picks a single audio
        // stream, which would drop one of the two tones and leave the proxy test with nothing to
        // tell.
        QVERIFY2(run_ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("testsrc2=size=1920x1080:rate=30"), QStringLiteral("-f"),
                             QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=f=440"),
                             QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("sine=f=880"), QStringLiteral("-t"), QStringLiteral("3"),
                             QStringLiteral("-map"), QStringLiteral("0"), QStringLiteral("-map"), QStringLiteral("1"),
                             QStringLiteral("-map"), QStringLiteral("2"), QStringLiteral("-c:v"),
                             QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                             QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"),
                             QStringLiteral("aac"), hd_two_audio_},
                            &error),
                 qPrintable(error));
    }
    // Runs before each test, so a quality or still option stored by one window does not become the
    // starting state of the next.
    void init() { test::WindowHome::clear_settings(); }

    // ---- Paused stills ---------------------------------------------------

    // Two clips showing the same frame at the same size make one job and
    // both show its file; the still has the size its canvas asks for.
    void clips_of_one_frame_share_one_still() {
        // Both clips have the same source, the same place on the timeline and the same canvas,
        // which is what lets them arrive at one key.
        auto w = preview_assets_window({QStringLiteral("a"), QStringLiteral("b")}, uhd_, 3840, 2160);
        w->_follow_playhead(500);
        // Called directly, past the debounce timer, so the job count can be read right after the
        // call.
        w->_preview->prepare_paused_high_res_stills();
        QCOMPARE(w->_preview->diagnostics().still_job_count, 1);
        // The still waits for the clips' thumbnail worker, which hands over when done.
        QTRY_VERIFY_WITH_TIMEOUT(w->_preview->paused_still_cache().size() == 1 && !w->_preview->still_worker_thread(), 60000);
        const auto a = w->layers.value(QStringLiteral("a"));
        const auto b = w->layers.value(QStringLiteral("b"));
        // Checked before the comparison, because two unset optionals would also be equal.
        QVERIFY(a->paused_still_key);
        QCOMPARE(a->paused_still_key, b->paused_still_key);
        QCOMPARE(w->_preview->paused_still_cache().size(), 1);
        const QString file = *w->_preview->paused_still_cache().find(*a->paused_still_key);
        QVERIFY(file.endsWith(QStringLiteral(".velcache")));
        QImageReader reader(file);
        // The .velcache suffix names no image format, so the reader has to recognise the format
        // from the file's bytes.
        reader.setDecideFormatFromContent(true);
        // The source is 3840 x 2160 and the canvas 1920 x 1080; the still follows the canvas.
        QCOMPARE(reader.size(), QSize(1920, 1080));
        QVERIFY(still_shown(*a));
        QVERIFY(still_shown(*b));

        // The same request again is answered from the signature, no job.
        const qint64 coalesced = w->_preview->diagnostics().still_request_coalesced;
        w->_preview->prepare_paused_high_res_stills();
        QCOMPARE(w->_preview->diagnostics().still_request_coalesced, coalesced + 1);
        // A coalesced request must leave no worker behind, otherwise each repeat at a resting
        // playhead would decode the same frame again.
        QVERIFY(!w->_preview->still_worker_thread());

        // Moving the playhead hides the stills at once; coming back shows the
        // cached file without a decode.
        w->_set_project_position(700);
        QVERIFY(!still_shown(*a));
        // The key goes together with the picture. A clip's key protects its file from eviction, so
        // one left behind would keep a file that nobody shows.
        QVERIFY(!a->paused_still_key);
        w->_set_project_position(500);
        w->_preview->prepare_paused_high_res_stills();
        // Back at 500 ms the key is the same as before, so the cached file answers and the picture
        // is there without any wait.
        QVERIFY(!w->_preview->still_worker_thread());
        QVERIFY(still_shown(*a));
    }

    // A repeat at the same position keeps the generation and adds one to the coalesced count; a
    // new position raises the generation by one. Here the requests at 300, 300 and 600 ms give the
    // generations g, g and g + 1.
    void debounce_restarts_at_the_same_playhead() {
        auto w = preview_assets_window({QStringLiteral("a")}, uhd_, 3840, 2160);
        const QTimer *timer = w->_preview->paused_still_timer();
        w->_follow_playhead(300);
        w->_schedule_paused_high_res_stills();
        QVERIFY(timer->isActive());
        // The delay used when the caller names none; the call with 80 further down overrides it
        // for that request.
        QCOMPARE(timer->interval(), 420);
        const qint64 generation = w->_preview->paused_still_generation();
        const qint64 coalesced = w->_preview->diagnostics().still_request_coalesced;
        w->_schedule_paused_high_res_stills();
        QCOMPARE(w->_preview->paused_still_generation(), generation);
        // The repeat is counted as coalesced even though the debounce runs on, so this counter
        // tells a merged request from a new one.
        QCOMPARE(w->_preview->diagnostics().still_request_coalesced, coalesced + 1);
        w->_follow_playhead(600);
        w->_schedule_paused_high_res_stills(80);
        QCOMPARE(w->_preview->paused_still_generation(), generation + 1);
        QCOMPARE(timer->interval(), 80);
        // Playback cancels the request.
        w->_preview->set_playing_for_test(true);
        w->_preview->cancel_paused_still_requests(false);
        // Two things are checked while playing: the pending request is dropped, and a new one is
        // refused and does not arm the timer again.
        QVERIFY(!timer->isActive());
        w->_schedule_paused_high_res_stills();
        QVERIFY(!timer->isActive());
        w->_preview->set_playing_for_test(false);
    }

    // Past 32 files the least recently shown one goes, but never a still
    // that a clip shows.
    void cache_evicts_least_recent_unprotected_still() {
        auto w = preview_assets_window({QStringLiteral("a")}, uhd_, 3840, 2160);
        PreviewController &p = *w->_preview;
        for (int i = 0; i < 33; ++i) {
            const QString file = dir_.filePath(QStringLiteral("still%1.velcache").arg(i));
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("x");
            out.close();
            p.add_paused_still_for_test(QStringLiteral("k%1").arg(i), file, 1);
        }
        // k0 is the oldest entry and would be the first to go. Held by the clip it is passed over
        // and k1 goes instead. This also relies on adding an entry not pruning by itself, or k0
        // would be gone before it is held.
        w->layers.value(QStringLiteral("a"))->paused_still_key = QStringLiteral("k0");
        p.prune_paused_still_cache();
        QCOMPARE(p.paused_still_cache().size(), 32);
        QVERIFY(p.paused_still_cache().find(QStringLiteral("k0")));
        QVERIFY(!p.paused_still_cache().find(QStringLiteral("k1")));
        QCOMPARE(p.counters().paused_still_cache_evicted, 1);
        QCOMPARE(p.paused_still_cache_bytes(), 32);
        // Every clip showing its still: nothing more goes, even above the limit.
        p.set_paused_still_cache_limit_for_test(0);
        // The loop reads the cache and inserts into the layers, so it does not disturb the
        // container it walks. Each new runtime carries a key and no item; k0 ends up held twice,
        // by clip a and by p_k0.
        p.paused_still_cache().for_each([&](const QString &key, const QString &) {
            auto runtime = std::make_shared<LayerRuntime>();
            runtime->paused_still_key = key;
            w->layers.insert(QStringLiteral("p_") + key, runtime);
        });
        p.prune_paused_still_cache();
        // A limit of 0 asks for all 32 to go, yet each one is held by a clip, so protection
        // outranks the limit and the cache may stay above it.
        QCOMPARE(p.paused_still_cache().size(), 32);
    }

    // The first failure writes to the status bar, and later ones stay silent until the option is
    // switched off and on again. That keeps a source that cannot be decoded from repeating its
    // message at each pause.
    void failure_is_reported_once_per_enabling() {
        // Past the end of the one-second source: ffmpeg gives no frame.
        auto w = preview_assets_window({QStringLiteral("a")}, uhd_, 3840, 2160);
        // 3500 ms lies inside the clip's 0..4000 ms but far past the single second of its source.
        w->_follow_playhead(3500);
        // A still does not start while the thumbnail workers run, and fail_once expects a still
        // worker directly after its request. The pointers are QPointers, so each turns null by
        // itself when its thread object is deleted.
        QTRY_VERIFY_WITH_TIMEOUT(std::none_of(w->media_import->thumbnails.workers.begin(),
                                              w->media_import->thumbnails.workers.end(),
                                              [](const QPointer<QThread> &t) { return !t.isNull(); }),
                                 30000);
        // One complete failing request. The message is cleared first, so whatever the bar holds
        // afterwards was written during this request and not by an earlier one.
        const auto fail_once = [&] {
            w->statusBar()->clearMessage();
            w->_preview->prepare_paused_high_res_stills();
            QVERIFY(w->_preview->still_worker_thread());
            QTRY_VERIFY_WITH_TIMEOUT(!w->_preview->still_worker_thread(), 20000);
            // Delivers what is still queued at the moment the worker pointer turns null, before
            // the caller reads the status bar.
            QCoreApplication::processEvents();
        };
        fail_once();
        // Only the fixed beginning is compared, since the reason after the colon depends on the
        // failure.
        QVERIFY2(w->statusBar()->currentMessage().startsWith(QStringLiteral("停止時の高精細静止画を省略しました: ")),
                 qPrintable(w->statusBar()->currentMessage()));
        // Either outcome is accepted: no key at all, or a key with no file behind it. What must
        // not happen is a cache entry for a frame that was never written.
        QVERIFY(!w->layers.value(QStringLiteral("a"))->paused_still_key ||
                !w->_preview->paused_still_cache().find(*w->layers.value(QStringLiteral("a"))->paused_still_key));
        // The signature was forgotten: the same request runs again, silently.
        fail_once();
        // Empty because fail_once cleared the bar and the second failure added nothing.
        QCOMPARE(w->statusBar()->currentMessage(), QString());
        // Switching the option off and on reports the next failure again.
        // Every message shown is recorded: on a slow machine another one (an
        // autosave's) can follow the failure's before it is looked at.
        QSignalSpy shown(w->statusBar(), &QStatusBar::messageChanged);
        // The check box calls its slot directly, so the message can be compared on the next line
        // without waiting.
        w->transport_bar->paused_still_checkbox->setChecked(false);
        QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("停止時の高精細静止画を無効にしました。"));
        // Nothing below asks for a still explicitly, so switching the option on has to make a
        // request itself for the awaited failure to happen.
        w->transport_bar->paused_still_checkbox->setChecked(true);
        QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("停止時の高精細静止画を有効にしました。"));
        // Looks through every message the spy has recorded; its first argument is the text shown.
        const auto reported = [&shown] {
            return std::any_of(shown.begin(), shown.end(), [](const QList<QVariant> &message) {
                return message.at(0).toString().startsWith(QStringLiteral("停止時の高精細静止画を省略しました: "));
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(reported(), 25000);
    }

    // The variable is set only while the window is constructed and removed at once, so windows of
    // later tests do not see it. The checks run after the removal, which shows that the value is
    // taken at construction and kept.
    void environment_forces_the_option_off() {
        qputenv("NOVUE_DISABLE_PAUSED_STILL", "1");
        auto w = preview_assets_window({QStringLiteral("a")}, uhd_, 3840, 2160);
        qunsetenv("NOVUE_DISABLE_PAUSED_STILL");
        QVERIFY(!w->transport_bar->paused_still_checkbox->isEnabled());
        QVERIFY(!w->transport_bar->paused_still_checkbox->isChecked());
        QVERIFY(!w->_preview->paused_still_enabled());
        // A disabled check box still accepts setChecked from code, for instance when a document's
        // settings are applied. The window therefore has to turn the box back by itself, and the
        // preview has to stay off with it.
        w->transport_bar->paused_still_checkbox->setChecked(true);
        QVERIFY(!w->transport_bar->paused_still_checkbox->isChecked());
        QVERIFY(!w->_preview->paused_still_enabled());
        // Even with a delay of 0 an accepted request would leave the timer active until the event
        // loop runs, so an inactive timer here means that the request was refused.
        w->_schedule_paused_high_res_stills(0);
        QVERIFY(!w->_preview->paused_still_timer()->isActive());
    }

    // ---- Preview proxies ---------------------------------------------------

    void without_the_switch_nothing_is_built_and_each_call_logs() {
        // Each refused call adds one to the skip total, whether it names a single clip or all of
        // them, and the log lines carry that running total.
        auto w = preview_assets_window({QStringLiteral("a")}, hd_two_audio_, 1920, 1080);
        QVERIFY(!w->_preview->auto_build_preview_proxies());
        // A usable encoder is provided so that a missing one cannot be the reason why nothing is
        // built.
        w->_engines->set_available_encoders({QStringLiteral("libx264")});
        const qint64 skipped = w->_preview->diagnostics().proxy_autobuild_skip_total;
        w->_queue_preview_proxy(w->layers.value(QStringLiteral("a")));
        QVERIFY(!w->_preview->proxy_worker_thread());
        QVERIFY(w->_preview->diagnostics().proxy_queue_length == 0);
        QCOMPARE(w->_preview->diagnostics().proxy_autobuild_skip_total, skipped + 1);
        w->_preview->queue_all_preview_proxies(QStringLiteral("project-restore"));
        w->_preview->queue_all_preview_proxies();
        // The clip keeps playing from its own source, since no proxy path was set.
        QVERIFY(!w->layers.value(QStringLiteral("a"))->preview_source_path);
        const QString log = QDir(w->_log_directory).filePath(QStringLiteral("performance.log"));
        // The log may not exist yet, so the first wait is for a file with content. The second
        // reads the whole text again on each try, because the two lines may not arrive together.
        QTRY_VERIFY_WITH_TIMEOUT(QFile(log).open(QIODevice::ReadOnly) &&
                                     QFile(log).size() > 0,
                                 5000);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QFile file(log);
                if (!file.open(QIODevice::ReadOnly)) return false;
                const QString text = QString::fromUtf8(file.readAll());
                // The single-clip call above took the total to skipped + 1, so the restore call
                // logs + 2 and the call without a reason logs + 3 under the name automatic.
                return text.contains(QStringLiteral("preview-proxy-autobuild-skipped reason=project-restore layers=1 total=%1").arg(skipped + 2)) &&
                       text.contains(QStringLiteral("preview-proxy-autobuild-skipped reason=automatic layers=1 total=%1").arg(skipped + 3));
            }(),
            10000);
    }

    // A 1080p clip with two sound streams under the lightest profile: a
    // 480 x 270, 15 fps proxy with a key frame every 15 frames and both
    // streams, swapped into the clip while stopped (the playhead is
    // elsewhere).  A new deinterlace mode makes a new key and leaves it.
    void real_proxy_is_built_and_swapped_in() {
        if (find_program(QStringLiteral("ffprobe")).isEmpty()) QSKIP("ffprobe is needed");
        auto w = preview_assets_window({QStringLiteral("a")}, hd_two_audio_, 1920, 1080);
        // The project is made longer than its clip: 6000 ms lies inside the 8000 ms project but
        // past the clip's end at 4000 ms. The clip is then not under the playhead while its source
        // is swapped.
        test::load_change(*w, [&](ProjectState &state) { state.project_duration_ms = 8000; });
        w->_follow_playhead(6000);
        w->_preview->set_auto_build_preview_proxies(true);
        // Unpackaged, the cache sits beside the sources: keep the test's
        // proxies in its own folder.
        const QString proxy_dir = dir_.filePath(QStringLiteral("proxies"));
        QVERIFY(QDir().mkpath(proxy_dir));
        w->_preview->set_proxy_cache_dir(proxy_dir);
        // Names one software encoder, so the result does not hang on the hardware encoders of the
        // machine.
        w->_engines->set_available_encoders({QStringLiteral("libx264")});
        // Sets the file's true length on the clip, because the window helper wrote 1000 ms into
        // the media record.
        test::load_clip_change(*w, QStringLiteral("a"), [](LayerState &clip) { clip.source_duration_ms = 3000; });
        const auto runtime = w->layers.value(QStringLiteral("a"));
        w->_queue_preview_proxy(runtime);
        QVERIFY(w->_preview->proxy_worker_thread());
        const QString key = w->_preview->preview_proxy_key(hd_two_audio_, PreviewProfile{480, 270, 15.0});
        // The worker carries the proxy key as its token, so a result can be matched to its source
        // and settings.
        QCOMPARE(w->_preview->proxy_worker_thread()->property("token").toString(), key);
        QTRY_VERIFY_WITH_TIMEOUT(w->_preview->preview_proxy_results().find(key), 120000);
        const QString proxy = *w->_preview->preview_proxy_results().find(key);
        // The file is named after its key, so different settings give different files and none
        // overwrites another.
        QCOMPARE(QFileInfo(proxy).fileName(), key + QStringLiteral(".mp4"));
        QCOMPARE(QFileInfo(proxy).absolutePath(), QFileInfo(dir_.filePath(QStringLiteral("proxies"))).absoluteFilePath());
        QCOMPARE(runtime->preview_source_path, proxy);
        // The csv writer without its section name prints the bare fields, and ffprobe gives a rate
        // as a fraction, hence 15/1 and not 15.
        QCOMPARE(preview_assets_probe(proxy, {QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                                              QStringLiteral("-show_entries"), QStringLiteral("stream=width,height,r_frame_rate"),
                                              QStringLiteral("-of"), QStringLiteral("csv=p=0")}),
                 QStringLiteral("480,270,15/1"));
        // One line comes out per sound stream, so the line count is the stream count.
        QCOMPARE(preview_assets_probe(proxy, {QStringLiteral("-select_streams"), QStringLiteral("a"),
                                              QStringLiteral("-show_entries"), QStringLiteral("stream=index"),
                                              QStringLiteral("-of"), QStringLiteral("csv=p=0")})
                     .split(u'\n', Qt::SkipEmptyParts)
                     .size(),
                 2);
        // With nokey the decoder passes key frames only, one time stamp per line. Three seconds at
        // 15 fps are 45 frames, and a key frame every 15 puts them at about 0, 1 and 2 seconds.
        const QStringList keys = preview_assets_probe(proxy, {QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                                                              QStringLiteral("-skip_frame"), QStringLiteral("nokey"),
                                                              QStringLiteral("-show_entries"), QStringLiteral("frame=pts_time"),
                                                              QStringLiteral("-of"), QStringLiteral("csv=p=0")})
                                     .split(u'\n', Qt::SkipEmptyParts);
        // The size check also guards the index below: it leaves the test before keys[1] is read
        // from a list that is too short.
        QVERIFY2(keys.size() >= 3, qPrintable(keys.join(u' ')));
        // The tolerance of 0.1 s is one and a half frames at 15 fps, enough for a shifted start
        // but far from a key frame interval of another length.
        QVERIFY(qAbs(keys[1].toDouble() - 1.0) < 0.1);

        // A new deinterlace mode names a new proxy; the old file stays.
        const QString other = w->_preview->preview_proxy_key(hd_two_audio_, PreviewProfile{480, 270, 15.0},
                                                              QStringLiteral("auto"));
        // Only the key is computed for the second mode; no build is started, so the file of the
        // first key has to be untouched.
        QVERIFY(other != key);
        QVERIFY(QFileInfo::exists(proxy));
    }

    // The pause and resume calls are replaced by recorders that report success, so the test checks
    // the order of the calls and the state of the controller while the waiting thread simply runs
    // on.
    void playback_pauses_the_build_and_stop_resumes_it() {
        auto w = preview_assets_window({QStringLiteral("a")}, hd_two_audio_, 1920, 1080);
        PreviewController &p = *w->_preview;
        p.set_auto_build_preview_proxies(true);
        w->_engines->set_available_encoders({QStringLiteral("libx264")});
        p.set_proxy_worker_factory_for_test([&](const QString &key, const PreviewProxyJob &, const QString &,
                                                   const QString &) {
            return new PreviewAssetsWaitingWorker(key, false, &p);
        });
        QStringList calls;
        p.set_proxy_pause_calls_for_test([&](QThread *) { calls << QStringLiteral("pause"); return true; },
                                         [&](QThread *) { calls << QStringLiteral("resume"); return true; });
        w->_queue_preview_proxy(w->layers.value(QStringLiteral("a")));
        QVERIFY(p.proxy_worker_thread());
        // Playback pauses a running build, so the thread has to be up before the toggle below.
        QTRY_VERIFY(p.proxy_worker_thread()->isRunning());
        p.toggle_playback();
        QVERIFY(p.playing());
        QCOMPARE(calls, QStringList{QStringLiteral("pause")});
        QCOMPARE(p.counters().proxy_pause_total, 1);
        QCOMPARE(w->statusBar()->currentMessage(),
                 QStringLiteral("再生を優先するため、プロキシ生成を一時停止しました。停止後に続きから再開します。"));
        p.pause_project_playback();
        // Exactly one pause and one resume, in that order; an extra resume would show up in the
        // list.
        QCOMPARE(calls, (QStringList{QStringLiteral("pause"), QStringLiteral("resume")}));
        QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("プレビュープロキシ生成を続きから再開しました。"));
        QVERIFY(!p.proxy_suspended_for_playback());
        // Ends the waiting build before the window and the locals captured by the hooks go out of
        // scope. The worker looks for the request every 10 ms, well within the 5000 ms allowed.
        QVERIFY(p.cancel_preview_proxy_queue(5000));
    }

    // Where pausing fails the build is cancelled and its key goes back to
    // the front of the queue, to start again after playback.
    void a_build_that_cannot_pause_is_cancelled_and_requeued() {
        auto w = preview_assets_window({QStringLiteral("a")}, hd_two_audio_, 1920, 1080);
        PreviewController &p = *w->_preview;
        p.set_auto_build_preview_proxies(true);
        w->_engines->set_available_encoders({QStringLiteral("libx264")});
        // Gets one entry for each worker the factory makes, so its size counts the builds and its
        // entries show which key each one had.
        QStringList started;
        p.set_proxy_worker_factory_for_test([&](const QString &key, const PreviewProxyJob &, const QString &,
                                                   const QString &) {
            started << key;
            return new PreviewAssetsWaitingWorker(key, false, &p);
        });
        // Returning false tells the controller that the pause did not take, which sends it to the
        // cancel and requeue path checked below.
        p.set_proxy_pause_calls_for_test([](QThread *) { return false; }, {});
        w->_queue_preview_proxy(w->layers.value(QStringLiteral("a")));
        QTRY_VERIFY(p.proxy_worker_thread() && p.proxy_worker_thread()->isRunning());
        const QString key = started.value(0);
        p.toggle_playback();
        QCOMPARE(p.counters().proxy_cancel_restart_total, 1);
        // The queue gives the order and the enqueued set answers whether a key is waiting. Both
        // must have the key again, or the two would disagree about the same build.
        QCOMPARE(p.proxy_queue(), QList<QString>{key});
        QVERIFY(p.proxy_enqueued().contains(key));
        QCOMPARE(w->statusBar()->currentMessage(),
                 QStringLiteral("再生を優先するため、プロキシ生成を停止しました。停止後に再開します。"));
        // Nothing starts while playing.
        QTRY_VERIFY(!p.proxy_worker_thread());
        // By now the old worker is gone and a key is waiting, so playback is what still holds the
        // second build back.
        QCOMPARE(started.size(), 1);
        // The window's own engine audit may have replaced the encoder list meanwhile.
        w->_engines->set_available_encoders({QStringLiteral("libx264")});
        p.pause_project_playback();
        QTRY_COMPARE(started.size(), 2);
        // The second build has the same key as the first, so it is the cancelled job that starts
        // again.
        QCOMPARE(started.value(1), key);
        QVERIFY(p.cancel_preview_proxy_queue(5000));
    }

    // The worker ignores cancellation for four seconds and the cancel waits only 50 ms, so the
    // call has to give up and return false. The waiting work is dropped all the same; only the
    // running thread is left, and the worker's destructor waits for it.
    void a_build_that_will_not_stop_refuses_the_cancel() {
        auto w = preview_assets_window({QStringLiteral("a")}, hd_two_audio_, 1920, 1080);
        PreviewController &p = *w->_preview;
        p.set_auto_build_preview_proxies(true);
        w->_engines->set_available_encoders({QStringLiteral("libx264")});
        p.set_proxy_worker_factory_for_test([&](const QString &key, const PreviewProxyJob &, const QString &,
                                                   const QString &) { return new PreviewAssetsWaitingWorker(key, true, &p); });
        w->_queue_preview_proxy(w->layers.value(QStringLiteral("a")));
        // A thread that had not started yet could be dropped at once, and the refusal would not be
        // reached.
        QTRY_VERIFY(p.proxy_worker_thread() && p.proxy_worker_thread()->isRunning());
        QVERIFY(!p.cancel_preview_proxy_queue(50));
        QCOMPARE(w->statusBar()->currentMessage(),
                 QStringLiteral("バックグラウンド処理を安全に停止しています。操作は継続できます。"));
        QVERIFY(p.proxy_queue().isEmpty());
        QVERIFY(p.proxy_jobs().isEmpty());
    }

    // The request is kept, not refused: its key stays queued without a worker until a usable
    // encoder is known, and the status bar says what is being waited for.
    void no_encoder_waits_with_its_key_in_front() {
        auto w = preview_assets_window({QStringLiteral("a")}, hd_two_audio_, 1920, 1080);
        PreviewController &p = *w->_preview;
        p.set_auto_build_preview_proxies(true);
        // The list is not empty, but mpeg4 is not an encoder that proxies are built with, so the
        // test tells "nothing usable" apart from "nothing reported".
        w->_engines->set_available_encoders({QStringLiteral("mpeg4")});
        w->_queue_preview_proxy(w->layers.value(QStringLiteral("a")));
        QVERIFY(!p.proxy_worker_thread());
        QCOMPARE(p.proxy_queue().size(), 1);
        QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("プロキシ用エンコーダーの実機確認を待っています。"));
    }

    // Small sources are never proxied; the source profile proxies nothing.
    void quality_decides_what_is_proxied() {
        auto w = preview_assets_window({QStringLiteral("a")}, hd_two_audio_, 602, 338);
        PreviewController &p = *w->_preview;
        const auto runtime = w->layers.value(QStringLiteral("a"));
        // This counter moves for each source found worth a proxy, even though automatic building
        // is off here, so the size decision can be tested without any build.
        const qint64 requests = p.counters().proxy_request_total;
        w->_queue_preview_proxy(runtime);
        QCOMPARE(p.counters().proxy_request_total, requests + 1);  // 602 x 338 is over the lightest limit
        // Only the claimed width changes, from 602 to 600, while the height stays 338. That is
        // enough to bring the source down to the limit, and the counter stands still.
        runtime->video_info->width = 600;
        w->_queue_preview_proxy(runtime);
        QCOMPARE(p.counters().proxy_request_total, requests + 1);
        // A proxy in use is dropped when the quality becomes the source.
        runtime->video_info->width = 1920;
        // The file need not exist; what matters is that the clip's proxy path is cleared.
        runtime->preview_source_path = QStringLiteral("/tmp/velmora-old-proxy.mp4");
        // Changing the combo box runs its slot at once, so the profile and the clip can be checked
        // directly afterwards.
        w->transport_bar->preview_quality_combo->setCurrentText(QStringLiteral("元動画"));
        QVERIFY(!runtime->preview_source_path);
        QVERIFY(!p.preview_profile());
        // The width is 1920 again, so size would allow a proxy; the missing profile is what stops
        // the request.
        w->_queue_preview_proxy(runtime);
        QCOMPARE(p.counters().proxy_request_total, requests + 1);
        w->transport_bar->preview_quality_combo->setCurrentIndex(1);
        // The profile is an optional tuple of width, height and frame rate; the source quality
        // leaves it empty.
        QCOMPARE(p.preview_profile(), std::make_optional(std::make_tuple(640, 360, 20.0)));
    }

    // ---- The callers around the preview ------------------------------------

    // The save dialog drops pending still requests but keeps the shown
    // stills; a cancelled dialog asks for stills again.  A proxy asked for
    // while the save runs starts once the write has ended.
    void save_holds_background_work_and_restarts_it() {
        auto w = preview_assets_window({QStringLiteral("a")}, uhd_, 3840, 2160);
        PreviewController &p = *w->_preview;
        // The window's own engine audit holds proxy builds back until its
        // hardware test ends: let it end first.
        QTRY_VERIFY_WITH_TIMEOUT(!w->_engines->audit_pending() && !w->_engines->audit_worker() &&
                                     !w->_engines->hardware_audit_pending() && !w->_engines->hardware_audit_worker(),
                                 180000);
        const auto runtime = w->layers.value(QStringLiteral("a"));
        w->_follow_playhead(300);
        w->_schedule_paused_high_res_stills();
        QVERIFY(p.paused_still_timer()->isActive());
        // A made-up key with no file behind it. It serves as a marker: code that hides the stills
        // clears it, so its survival shows that nothing was hidden.
        runtime->paused_still_key = QStringLiteral("shown");
        const qint64 generation = p.paused_still_generation();
        // These start with values that the checks below reject, so a dialog that is never called
        // fails the test instead of passing unnoticed.
        bool timer_in_dialog = true;
        std::optional<QString> key_in_dialog;
        qint64 generation_in_dialog = 0;
        // Runs in the middle of save_project and records the preview's state at that moment.
        // Returning no path stands for a user who cancels.
        w->document()->project_file_dialog = [&](bool, const QString &) -> std::optional<QString> {
            timer_in_dialog = p.paused_still_timer()->isActive();
            key_in_dialog = runtime->paused_still_key;
            generation_in_dialog = p.paused_still_generation();
            return std::nullopt;
        };
        QVERIFY(!w->document()->save_project(true));
        QVERIFY(!timer_in_dialog);
        QCOMPARE(key_in_dialog, std::optional<QString>(QStringLiteral("shown")));
        // The generation has moved on as well, so a request made before the dialog no longer
        // carries the current number.
        QVERIFY(generation_in_dialog > generation);
        // Cancelled: the stills are asked for again at the playhead.
        QVERIFY(p.paused_still_timer()->isActive());
        // The new request is for 300 ms, where the playhead stood before the dialog opened.
        QCOMPARE(p.paused_still_last_scheduled_position_ms(), std::optional<qint64>(300));

        p.set_auto_build_preview_proxies(true);
        w->_engines->set_available_encoders({QStringLiteral("libx264")});
        QStringList started;
        p.set_proxy_worker_factory_for_test([&](const QString &key, const PreviewProxyJob &, const QString &,
                                                   const QString &) {
            started << key;
            return new PreviewAssetsWaitingWorker(key, false, &p);
        });
        // This time the dialog returns a path, and the proxy is asked for from within it, when the
        // save is already under way.
        w->document()->project_file_dialog = [&](bool, const QString &) -> std::optional<QString> {
            // Nothing starts while the dialog is open.
            w->_queue_preview_proxy(runtime);
            return dir_.filePath(QStringLiteral("held.velprj"));
        };
        QVERIFY(w->document()->save_project(true));
        // When save_project returns, the key is queued but no worker has been made. The build
        // starts once the event loop runs, which the wait below sees to.
        QVERIFY(started.isEmpty());
        QCOMPARE(p.proxy_queue().size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 20000);
        // A completed save asks for the stills again, just as a cancelled one does.
        QVERIFY(p.paused_still_timer()->isActive());
        QVERIFY(p.cancel_preview_proxy_queue(5000));
    }

    // A track's picture or sound switched while stopped hides the stills
    // and asks for new ones; a lock changes nothing shown.
    void track_switches_hide_and_ask_for_stills() {
        auto w = preview_assets_window({QStringLiteral("a")}, uhd_, 3840, 2160);
        PreviewController &p = *w->_preview;
        const auto runtime = w->layers.value(QStringLiteral("a"));
        w->_follow_playhead(300);
        // Sets a known state before each switch, with the timer stopped and a marker key in place,
        // so what is seen afterwards comes from that one switch and not from the one before.
        const auto shown_then_toggle = [&](const QString &channel) {
            p.stop_paused_still_timer();
            runtime->paused_still_key = QStringLiteral("shown");
            w->_on_timeline_track_toggle(QStringLiteral("t0"), channel);
        };
        shown_then_toggle(QStringLiteral("lock"));
        QCOMPARE(runtime->paused_still_key, std::optional<QString>(QStringLiteral("shown")));
        QVERIFY(!p.paused_still_timer()->isActive());
        // Takes the lock off again, so the switches that follow act on an unlocked track.
        shown_then_toggle(QStringLiteral("lock"));
        // The picture is switched twice and the sound once, so both directions of the picture
        // switch are covered and the track leaves the loop with its picture as it was. The channel
        // name goes into the failure text to tell the rounds apart.
        for (const QString &channel : {QStringLiteral("video"), QStringLiteral("audio"), QStringLiteral("video")}) {
            shown_then_toggle(channel);
            QVERIFY2(!runtime->paused_still_key, qPrintable(channel));
            QVERIFY2(p.paused_still_timer()->isActive(), qPrintable(channel));
        }
        // An undo of a switch is a switch too.
        shown_then_toggle(QStringLiteral("video"));
        p.stop_paused_still_timer();
        runtime->paused_still_key = QStringLiteral("shown");
        // Read before the undo so that the wait below can see the value flip, whichever way it
        // stood.
        const bool video_before_undo = w->project_model()->state().tracks.find(QStringLiteral("t0"))->video_enabled;
        w->history().undo();
        // The undo is not complete when the call returns. The test waits for the flag to change
        // and then for the history to go idle, because the preview may be updated after the
        // project state.
        QTRY_VERIFY(w->project_model()->state().tracks.find(QStringLiteral("t0"))->video_enabled != video_before_undo);
        QTRY_VERIFY(!w->_history->history_busy());
        QVERIFY(!runtime->paused_still_key);
        QVERIFY(p.paused_still_timer()->isActive());
        // While playing the stills stay until live video arrives.
        p.set_playing_for_test(true);
        p.stop_paused_still_timer();
        runtime->paused_still_key = QStringLiteral("shown");
        w->_on_timeline_track_toggle(QStringLiteral("t0"), QStringLiteral("video"));
        // Hiding the still at this point would leave a gap with neither still nor live picture.
        // The timer stays off too, since stills belong to a stopped playhead.
        QCOMPARE(runtime->paused_still_key, std::optional<QString>(QStringLiteral("shown")));
        QVERIFY(!p.paused_still_timer()->isActive());
        p.set_playing_for_test(false);
    }

    // A full restore first hides the stills and tells a running build to
    // stop without waiting for it; the rebuilt project asks for proxies.
    void full_restore_stops_proxies_then_asks_again() {
        auto w = preview_assets_window({QStringLiteral("a")}, uhd_, 3840, 2160);
        PreviewController &p = *w->_preview;
        const auto runtime = w->layers.value(QStringLiteral("a"));
        p.set_auto_build_preview_proxies(true);
        w->_engines->set_available_encoders({QStringLiteral("libx264")});
        p.set_proxy_worker_factory_for_test([&](const QString &key, const PreviewProxyJob &, const QString &,
                                                   const QString &) { return new PreviewAssetsWaitingWorker(key, false, &p); });
        w->_queue_preview_proxy(runtime);
        QTRY_VERIFY(p.proxy_worker_thread() && p.proxy_worker_thread()->isRunning());
        runtime->paused_still_key = QStringLiteral("shown");
        QElapsedTimer blocked;
        blocked.start();
        w->_history->host().cancel_background_work_for_full_restore();
        // The bound is for the call alone; the worker may still be winding down when it returns.
        QVERIFY(blocked.elapsed() < 2000);
        QVERIFY(!runtime->paused_still_key);
        QVERIFY(p.proxy_queue().isEmpty());
        QVERIFY(p.proxy_jobs().isEmpty());
        // The worker's end is awaited separately, because the call above only asks it to stop.
        QTRY_VERIFY(!p.proxy_worker_thread());

        // With building off, the restored project's request shows up as a counted and logged skip,
        // so it can be checked without a real build.
        p.set_auto_build_preview_proxies(false);
        const qint64 skipped = p.counters().proxy_autobuild_skip_total;
        // Restores the project from its own current snapshot: the content stays the same, but the
        // whole rebuild path runs.
        w->_restore_snapshot(w->_editable_snapshot(), {}, false);
        // (The window's own engine audit may ask too, meanwhile.)
        QVERIFY(p.counters().proxy_autobuild_skip_total > skipped);
        const QString log = QDir(w->_log_directory).filePath(QStringLiteral("performance.log"));
        // The total is left out of the search text because another request may have raised it
        // meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QFile file(log);
                return file.open(QIODevice::ReadOnly) &&
                       QString::fromUtf8(file.readAll())
                           .contains(QStringLiteral("preview-proxy-autobuild-skipped reason=project-restore layers=1 total="));
            }(),
            10000);
    }

    // The idle clean-up forgets the proxies of removed clips and bounds the
    // still cache.
    void idle_cleanup_prunes_proxies_and_stills() {
        auto w = preview_assets_window({QStringLiteral("a")}, uhd_, 3840, 2160);
        PreviewController &p = *w->_preview;
        const PreviewProfile profile{480, 270, 15.0};
        // Both keys use the same profile and differ only in the source. The window's one clip uses
        // the UHD file, and no clip uses the other.
        const QString live = p.preview_proxy_key(uhd_, profile);
        const QString dead = p.preview_proxy_key(hd_two_audio_, profile);
        for (const QString &key : {live, dead}) {
            const QString file = dir_.filePath(key + QStringLiteral(".mp4"));
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("x");
            // Fills the result, the job, the queue and the enqueued set for one key, so the
            // clean-up has something to remove from each of them.
            p.add_proxy_work_for_test(key, PreviewProxyJob{}, file);
        }
        for (int i = 0; i < 33; ++i) {
            const QString file = dir_.filePath(QStringLiteral("idle%1.velcache").arg(i));
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("x");
            p.add_paused_still_for_test(QStringLiteral("i%1").arg(i), file, 1);
        }
        w->_diagnostics->run_idle_memory_cleanup();
        // The four containers have to lose the dead key together. A key left in the queue without
        // its job, for example, would point at work that no longer exists.
        QCOMPARE(p.preview_proxy_results().keys(), QList<QString>{live});
        QCOMPARE(p.proxy_jobs().keys(), QList<QString>{live});
        QCOMPARE(p.proxy_queue(), QList<QString>{live});
        QCOMPARE(p.proxy_enqueued(), QSet<QString>{live});
        QCOMPARE(p.paused_still_cache().size(), 32);
        // No clip holds a still here, so of the 33 entries i0 to i32 the oldest one goes.
        QVERIFY(!p.paused_still_cache().find(QStringLiteral("i0")));
    }

    // A document's preview quality and still option reach the transport
    // bar, whose slots apply them; a save writes what the bar shows.
    void document_settings_reach_the_preview_widgets() {
        auto w = preview_assets_window({QStringLiteral("a")}, uhd_, 3840, 2160);
        PreviewController &p = *w->_preview;
        // The document's name for the source quality differs from the combo box's label; it is
        // mapped to that label, and saving writes the label.
        w->_apply_output_settings_dict(
            json_parse(QStringLiteral(R"({"preview_quality": "元素材", "paused_high_res_still": false})")));
        QCOMPARE(w->transport_bar->preview_quality_combo->currentText(), QStringLiteral("元動画"));
        QVERIFY(!p.preview_profile());
        QVERIFY(!w->transport_bar->paused_still_checkbox->isChecked());
        QVERIFY(!p.paused_still_enabled());
        Json saved = w->_output_settings_dict();
        QCOMPARE(QString::fromStdString(saved["preview_quality"].get<std::string>()), QStringLiteral("元動画"));
        QCOMPARE(saved["paused_high_res_still"].get<bool>(), false);

        // Missing keys: the lightest profile and the option on.
        w->_apply_output_settings_dict(json_parse(QStringLiteral("{}")));
        // A document without these keys must not keep what the previous one set, so the source
        // quality and the switched-off option from above are both replaced.
        QCOMPARE(p.preview_profile(), std::make_optional(std::make_tuple(480, 270, 15.0)));
        QVERIFY(p.paused_still_enabled());
        w->transport_bar->preview_quality_combo->setCurrentIndex(2);
        saved = w->_output_settings_dict();
        // The saved value is the label of the combo box and not its index, so the label text is
        // part of the document format.
        QCOMPARE(QString::fromStdString(saved["preview_quality"].get<std::string>()),
                 QStringLiteral("標準プロキシ（960×540 / 24fps）"));
        QCOMPARE(saved["paused_high_res_still"].get<bool>(), true);
    }

    // ---- The shown window, as a user sees it -----------------------------

    void paused_uhd_clip_shows_its_still_and_playback_replaces_it() {
        MainWindow w;
        const auto runtime = show_with_uhd_clip(w);
        QVERIFY(runtime);
        // Without this kind of item still_shown is false throughout, and the wait below could only
        // time out.
        if (!dynamic_cast<canvas::TransformLayerItem *>(runtime->item.get())) QSKIP("the Qt Quick canvas is needed");
        w._set_project_position(500);
        QVERIFY(!still_shown(*runtime));
        // Moving the playhead is enough to arm the debounce in the shown window; no test hook asks
        // for the still.
        QVERIFY(w._preview->paused_still_timer()->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(still_shown(*runtime), 30000);
        const QString file = *w._preview->paused_still_cache().find(*runtime->paused_still_key);
        QImageReader reader(file);
        reader.setDecideFormatFromContent(true);
        QCOMPARE(reader.size(), QSize(1920, 1080));
        // Playback: the live picture takes over from the still.
        w._preview->toggle_playback();
        // The still may stay for a while after playback starts, until live video arrives, so its
        // going is awaited and not checked at once.
        QTRY_VERIFY_WITH_TIMEOUT(!still_shown(*runtime), 20000);
        w._preview->pause_project_playback();
        // The import has changed the project, so closing may ask about unsaved changes. The hook
        // answers in place of a modal question that would block the test.
        w.document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
            return MainWindow::UnsavedChangesAnswer::Discard;
        };
        w.close();
    }

    // Switching the clip's track picture off takes its still away at once;
    // switching it on shows the still again after the debounce, from the
    // cache.
    void track_picture_switch_in_the_shown_window() {
        MainWindow w;
        const auto runtime = show_with_uhd_clip(w);
        QVERIFY(runtime);
        if (!dynamic_cast<canvas::TransformLayerItem *>(runtime->item.get())) QSKIP("the Qt Quick canvas is needed");
        w._set_project_position(500);
        QTRY_VERIFY_WITH_TIMEOUT(still_shown(*runtime), 30000);
        const qint64 cached = w._preview->paused_still_cache().size();
        // The import chose the track, so its id is taken from the clip and not written out here.
        w._on_timeline_track_toggle(runtime->state.track_id, QStringLiteral("video"));
        QVERIFY(!still_shown(*runtime));
        QVERIFY(w._preview->paused_still_timer()->isActive());
        w._on_timeline_track_toggle(runtime->state.track_id, QStringLiteral("video"));
        // Switching the picture on does not bring the still back directly; it goes through the
        // debounce like any other request.
        QVERIFY(!still_shown(*runtime));
        QTRY_VERIFY_WITH_TIMEOUT(still_shown(*runtime), 20000);
        // The count of cached files is unchanged, so the still came back under its old key and no
        // second file was made for the same frame.
        QCOMPARE(w._preview->paused_still_cache().size(), cached);
        w.document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
            return MainWindow::UnsavedChangesAnswer::Discard;
        };
        w.close();
    }
};

// Creates the application object and runs the test slots in the order they are declared. The moc
// file has to be included below because the Q_OBJECT class lives in this source file and not in a
// header.
QTEST_MAIN(TestMainWindowPreviewAssets)
#include "tst_mainwindow_preview_assets.moc"
