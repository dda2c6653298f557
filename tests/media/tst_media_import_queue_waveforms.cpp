// The waveform queue of the media import queue on a fake host and a fake
// clock: clips of one source and stream share one job and one payload, the
// clip asked for moves its job to the front, a deleted representative hands
// its job on, starts wait while an import probe or a restore runs, results
// are patched or only cached, and a source waiting for its restore-time
// probe gets no key.  Workers are not started (but for one decode that must
// really end on a real ffmpeg): each test emits their results and reports
// their end.

#include "media/media.h"
#include "media_queue_fakes.h"
#include "media_test_helpers.h"
#include "support/test_support.h"
#include "support/test_time.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <QtTest>

using namespace velmora;
using namespace velmora::media;

namespace {

WaveformWorker *wave_worker(QueueBench &bench) {
    return bench.started.isEmpty() ? nullptr : qobject_cast<WaveformWorker *>(bench.started.last().data());
}

WaveformPeaks peaks() { return WaveformPeaks{QByteArray("\x10\x40\x7f", 3), 40, 75}; }

void finish(QueueBench &bench) { bench.queue.on_waveform_finished(wave_worker(bench)); }

QStringList job_clips(const MediaImportQueue &queue) {
    QStringList ids;
    for (const WaveformJob &job : queue.waveforms.queue) ids << job.layer_id;
    return ids;
}

}  // namespace

class TestMediaImportQueueWaveforms : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString file(const QString &name) {
        const QString path = dir_.filePath(name);
        testing::write_file(path, "sound");
        return path;
    }
    // `count` clips of one source with one audio stream, ids prefix0...
    void add_clips(QueueBench &bench, const QString &prefix, const QString &path, int count, ClipKind kind = ClipKind::Video) {
        for (int i = 0; i < count; ++i)
            bench.host.clips.append({prefix + QString::number(i), kind, path, QStringLiteral("t%1").arg(i % 2), probed_info(1000)});
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Ten clips cut from one source share one job and one payload, and all
    // ten are patched when it arrives, with the update text for 2500 ms.
    void ten_clips_of_one_stream_share_one_job_and_payload() {
        QueueBench bench;
        add_clips(bench, QStringLiteral("c"), file(QStringLiteral("ten.wav")), 10);
        bench.queue.request_all_layer_waveforms();
        QCOMPARE(bench.started.size(), 1);
        QVERIFY(bench.queue.waveforms.queue.isEmpty());
        WaveformWorker *worker = wave_worker(bench);
        QCOMPARE(worker->token, bench.queue.waveforms.layer_keys.value(QStringLiteral("c0")));
        QCOMPARE(bench.host.services.statuses.last().text, QStringLiteral("音声波形を生成しています：ten.wav"));
        for (int i = 0; i < 10; ++i) bench.queue.request_layer_waveform(QStringLiteral("c%1").arg(i));
        QCOMPARE(bench.started.size(), 1);  // its key is being decoded
        QVERIFY(bench.queue.waveforms.queue.isEmpty());

        Q_EMIT worker->succeeded(worker->token, peaks());
        QCOMPARE(bench.queue.waveforms.cache.size(), 1);
        QCOMPARE(bench.host.patches.size(), 1);
        QCOMPARE(bench.host.patches[0].size(), 10);
        QCOMPARE(bench.host.patch_prefixes[0], QStringLiteral("waveform-patch"));
        QCOMPARE(bench.host.services.statuses.last().text, QStringLiteral("時間固定方式で音声波形を更新しました。"));
        QCOMPARE(bench.host.services.statuses.last().timeout_ms, 2500);
        for (int i = 0; i < 10; ++i) QVERIFY(bench.queue.layer_waveform(QStringLiteral("c%1").arg(i)));
        finish(bench);
        QCOMPARE(bench.started.size(), 1);
        QCOMPARE(bench.queue.waveforms.start_total, 1);
    }

    // Another audio stream is another key and another job; the other clips
    // of the source keep theirs.
    void another_stream_is_another_job() {
        QueueBench bench;
        const QString path = file(QStringLiteral("streams.mkv"));
        bench.host.clips.append({QStringLiteral("a"), ClipKind::Video, path, QStringLiteral("t1"), probed_info(1000, 2)});
        bench.host.clips.append({QStringLiteral("b"), ClipKind::Video, path, QStringLiteral("t1"), probed_info(1000, 2), false, 1});
        bench.host.clips.append({QStringLiteral("c"), ClipKind::Video, path, QStringLiteral("t1"), probed_info(1000, 2), false, 7});
        bench.queue.request_all_layer_waveforms();
        const QString first = bench.queue.waveforms.layer_keys.value(QStringLiteral("a"));
        const QString second = bench.queue.waveforms.layer_keys.value(QStringLiteral("b"));
        QVERIFY(first != second);
        QCOMPARE(bench.queue.waveforms.layer_keys.value(QStringLiteral("c")), second);  // 7 clamps to the last stream
        QCOMPARE(job_clips(bench.queue), QStringList{QStringLiteral("b")});
    }

    // Asking for one clip whose key waits moves its job to the front.
    void selected_clip_moves_its_job_to_the_front() {
        QueueBench bench;
        bench.host.restoring = true;  // nothing starts meanwhile
        for (const QString &name : {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")})
            add_clips(bench, name, file(name + QStringLiteral(".wav")), 2);
        bench.queue.request_all_layer_waveforms();
        QCOMPARE(job_clips(bench.queue), (QStringList{QStringLiteral("x0"), QStringLiteral("y0"), QStringLiteral("z0")}));
        bench.queue.request_layer_waveform(QStringLiteral("z1"));
        QCOMPARE(job_clips(bench.queue), (QStringList{QStringLiteral("z1"), QStringLiteral("x0"), QStringLiteral("y0")}));
        QCOMPARE(bench.queue.waveforms.enqueued.size(), 3);
        bench.host.restoring = false;
        bench.clock.advance(1200);
        QCOMPARE(wave_worker(bench)->input_path, dir_.filePath(QStringLiteral("z.wav")));
    }

    // Priority clips' jobs are queued first, each represented by a
    // priority clip where the key has one.
    void priority_clips_go_first() {
        QueueBench bench;
        bench.host.restoring = true;
        add_clips(bench, QStringLiteral("p"), file(QStringLiteral("p.wav")), 2);
        add_clips(bench, QStringLiteral("q"), file(QStringLiteral("q.wav")), 2);
        bench.host.priority = {QStringLiteral("q1")};
        bench.queue.request_all_layer_waveforms();
        QCOMPARE(job_clips(bench.queue), (QStringList{QStringLiteral("q1"), QStringLiteral("p0")}));
    }

    // Deleting the representative hands the job to another clip of the
    // key; deleting the last one makes the job be skipped.
    void deleted_representative_hands_the_job_on() {
        QueueBench bench;
        bench.host.restoring = true;
        add_clips(bench, QStringLiteral("d"), file(QStringLiteral("hand.wav")), 2);
        bench.queue.request_all_layer_waveforms();
        const QString key = bench.queue.waveforms.layer_keys.value(QStringLiteral("d0"));
        bench.host.clips.removeFirst();
        bench.queue.waveforms.layer_keys.remove(QStringLiteral("d0"));
        bench.queue.reassign_queued_waveform_representative(QStringLiteral("d0"), key);
        QCOMPARE(job_clips(bench.queue), QStringList{QStringLiteral("d1")});

        bench.host.clips.clear();
        bench.queue.waveforms.layer_keys.remove(QStringLiteral("d1"));
        bench.queue.reassign_queued_waveform_representative(QStringLiteral("d1"), key);
        QCOMPARE(job_clips(bench.queue), QStringList{QStringLiteral("d1")});  // left as it is
        bench.host.restoring = false;
        bench.clock.advance(1200);
        QVERIFY(bench.started.isEmpty());  // skipped without a message
        QVERIFY(bench.queue.waveforms.queue.isEmpty());
        QVERIFY(bench.queue.waveforms.enqueued.isEmpty());
    }

    // While more urgent work runs no worker starts; the start is retried
    // every 1200 ms (one retry pending at a time) until it has ended.
    void starts_wait_for_urgent_work_in_1200_ms_steps() {
        QueueBench bench;
        bench.host.restoring = true;
        add_clips(bench, QStringLiteral("u"), file(QStringLiteral("urgent.wav")), 1);
        bench.queue.request_all_layer_waveforms();
        bench.queue.start_next_waveform_worker();
        QCOMPARE(bench.queue.waveforms.start_deferred_total, 2);
        bench.clock.advance(1199);
        QVERIFY(bench.started.isEmpty());
        bench.clock.advance(1);  // the retry finds the work still running
        QCOMPARE(bench.queue.waveforms.start_deferred_total, 3);
        QVERIFY(bench.queue.waveforms.retry_scheduled);
        bench.host.restoring = false;
        bench.clock.advance(1199);
        QVERIFY(bench.started.isEmpty());
        bench.clock.advance(1);
        QCOMPARE(bench.started.size(), 1);
    }

    // The media import probe is such work: while it runs no waveform
    // starts.  Its ffprobe waits for a gate file, so the probe runs exactly
    // as long as the test wants.
    void import_probe_holds_the_starts() {
        QString ffprobe;
        testing::require_ffprobe(&ffprobe);
        const QString video = dir_.filePath(QStringLiteral("import.mp4"));
        QVERIFY(testing::make_test_video(video, 1.0, QStringLiteral("25"), 1));
        const QString gate = dir_.filePath(QStringLiteral("gate"));
        const QString gated = dir_.filePath(QStringLiteral("gated-ffprobe"));
        testing::write_script(gated, "while [ ! -e " + testing::shell_quoted(gate) + " ]; do sleep 0.05; done\nexec " +
                                         testing::shell_quoted(ffprobe) + " \"$@\"");
        QueueBench bench;
        bench.host.ffprobe = gated;
        bench.queue.queue_job({video}, 0, QStringLiteral("t1"));
        bench.queue.start_next_job();
        QTRY_VERIFY_WITH_TIMEOUT(bench.queue.media_probe_worker(), 10000);
        add_clips(bench, QStringLiteral("i"), file(QStringLiteral("held.wav")), 1);
        bench.queue.request_all_layer_waveforms();
        QVERIFY(bench.started.isEmpty());
        bench.clock.advance(3600);
        QVERIFY(bench.started.isEmpty());
        QCOMPARE(bench.queue.waveforms.start_deferred_total, 4);
        testing::write_file(gate, "open");
        QTRY_VERIFY_WITH_TIMEOUT(!bench.queue.media_probe_worker() || bench.queue.media_probe_worker()->isFinished(), 20000);
        // The probe's answer, posted before its thread ended, is handled
        // here: it may queue the read of the source's end, which is no
        // waveform.
        QCoreApplication::processEvents();
        bench.clock.advance(1200);
        const auto waveform_starts = std::count_if(bench.started.begin(), bench.started.end(), [](const QPointer<QThread> &worker) {
            return qobject_cast<WaveformWorker *>(worker.data()) != nullptr;
        });
        QCOMPARE(waveform_starts, 1);
    }

    // A payload that arrives while a snapshot is being restored is cached,
    // not patched; the requests after the restore find it.
    void payload_during_a_restore_is_cached_not_patched() {
        QueueBench bench;
        add_clips(bench, QStringLiteral("r"), file(QStringLiteral("restore.wav")), 2);
        bench.queue.request_all_layer_waveforms();
        WaveformWorker *worker = wave_worker(bench);
        const QString key = worker->token;
        bench.host.restoring = true;
        bench.queue.waveforms.layer_keys.clear();  // the clips are being rebuilt
        Q_EMIT worker->succeeded(key, peaks());
        QVERIFY(bench.queue.waveforms.cache.contains(key));
        QVERIFY(bench.host.patches.isEmpty());
        bench.host.restoring = false;
        finish(bench);
        bench.queue.request_all_layer_waveforms();
        QCOMPARE(bench.host.patches.size(), 1);
        QCOMPARE(bench.host.patch_prefixes[0], QStringLiteral("waveform-key-patch"));
        QCOMPARE(bench.host.patches[0].size(), 2);
        QCOMPARE(bench.started.size(), 1);
    }

    // Results of a worker that is not current, or interrupted, change
    // nothing; a failure shows the skip text for 5000 ms and leaves the key
    // without a payload.  A payload during playback with several clips
    // sounding restarts the preview's audio sync.
    void stale_results_are_dropped_and_failures_said() {
        QueueBench bench;
        add_clips(bench, QStringLiteral("s"), file(QStringLiteral("stale.wav")), 1);
        bench.queue.request_all_layer_waveforms();
        WaveformWorker *worker = wave_worker(bench);
        WaveformWorker other(QStringLiteral("ffmpeg"), worker->input_path, 0, worker->token);
        Q_EMIT other.succeeded(worker->token, peaks());
        Q_EMIT other.failed(worker->token, QStringLiteral("x"));
        QVERIFY(bench.queue.waveforms.cache.isEmpty());
        const int statuses = bench.host.services.statuses.size();
        Q_EMIT worker->failed(worker->token, QStringLiteral("decode error"));
        QCOMPARE(bench.host.services.statuses.size(), statuses + 1);
        QCOMPARE(bench.host.services.statuses.last().text, QStringLiteral("波形生成を省略: decode error"));
        QCOMPARE(bench.host.services.statuses.last().timeout_ms, 5000);
        QVERIFY(bench.queue.waveforms.layer_keys.contains(QStringLiteral("s0")));
        QVERIFY(!bench.queue.layer_waveform(QStringLiteral("s0")));
        finish(bench);
        bench.queue.request_layer_waveform(QStringLiteral("s0"));  // decoded again at its next request
        QCOMPARE(bench.started.size(), 2);
        bench.host.mixing = true;
        Q_EMIT wave_worker(bench)->succeeded(wave_worker(bench)->token, peaks());
        QCOMPARE(bench.host.audio_sync_restarts, 1);
    }

    // A clip whose source waits for its restore-time probe gets no key and
    // no job; the probe's end asks for its waveform again.  A clip that is
    // offline or has no audio stream gets no key either.
    void source_awaiting_its_restore_probe_gets_no_key() {
        QueueBench bench;
        const QString path = file(QStringLiteral("pending.mp4"));
        add_clips(bench, QStringLiteral("w"), path, 1);
        bench.host.clips.append({QStringLiteral("off"), ClipKind::Audio, file(QStringLiteral("off.wav")), QStringLiteral("t1"),
                                 probed_info(1000), true});
        bench.host.clips.append({QStringLiteral("mute"), ClipKind::Video, file(QStringLiteral("mute.mp4")), QStringLiteral("t1"),
                                 probed_info(1000, 0)});
        bench.queue.queue_restore_source_probe(path, QStringLiteral("video"));
        bench.queue.request_all_layer_waveforms();
        bench.queue.request_layer_waveform(QStringLiteral("w0"));
        QVERIFY(bench.queue.waveforms.layer_keys.isEmpty());
        QVERIFY(bench.queue.waveforms.queue.isEmpty());
        QVERIFY(bench.started.isEmpty());

        bench.clock.settle();
        auto *probe = qobject_cast<MediaProbeWorker *>(bench.started.last().data());
        QVERIFY(probe);
        Q_EMIT probe->succeeded(probe->token(), probe->kind(), probed_info(1000));
        bench.queue.on_restore_probe_finished(probe);
        bench.clock.settle();
        QVERIFY(bench.queue.waveforms.layer_keys.contains(QStringLiteral("w0")));
        QCOMPARE(bench.queue.waveforms.layer_keys.size(), 1);
        QVERIFY(wave_worker(bench));
    }

    // A decode whose thread has ended while its result still waits in the
    // event queue is the current one until its end is handled: a request
    // meanwhile (a restore probe's end asks for every clip) neither starts a
    // second decode of its key nor makes its result be dropped.  Run on a
    // real ffmpeg so the thread really ends before the queue hears of it.
    void ended_decode_stays_current_until_its_end_is_handled() {
        const QString ffmpeg = testing::find_program(QStringLiteral("ffmpeg"));
        if (ffmpeg.isEmpty()) QSKIP("ffmpeg not found");
        const QString video = dir_.filePath(QStringLiteral("ended.mp4"));
        QVERIFY(testing::make_test_video(video, 1.0, QStringLiteral("25"), 1));
        QueueBench bench;
        bench.host.ffmpeg = ffmpeg;
        add_clips(bench, QStringLiteral("e"), video, 2);
        bench.queue.request_all_layer_waveforms();
        QCOMPARE(bench.started.size(), 1);
        WaveformWorker *worker = wave_worker(bench);
        const QString key = worker->token;
        worker->start();
        QVERIFY(worker->wait(testing::scaled_deadline(20000)));

        bench.queue.request_all_layer_waveforms();
        bench.queue.request_layer_waveform(QStringLiteral("e1"));
        QCOMPARE(bench.started.size(), 1);
        QVERIFY(bench.queue.waveforms.queue.isEmpty());
        QVERIFY(bench.queue.waveforms.enqueued.isEmpty());

        QVERIFY(testing::try_until([&] { return !bench.queue.waveforms.worker; }, 20000));
        QVERIFY(bench.queue.waveforms.cache.contains(key));
        QVERIFY(bench.queue.layer_waveform(QStringLiteral("e0")));
        QVERIFY(bench.queue.layer_waveform(QStringLiteral("e1")));
        QCOMPARE(bench.started.size(), 1);
        QCOMPARE(bench.queue.waveforms.start_total, 1);
    }

    // The clips rebuilt after a restore ask for the key of the decode the
    // restore stopped: it is queued again and runs once the stopped worker
    // has ended, whose own result is dropped.
    void a_stopped_decode_frees_its_key() {
        QueueBench bench;
        add_clips(bench, QStringLiteral("s"), file(QStringLiteral("stopped.wav")), 2);
        bench.queue.request_all_layer_waveforms();
        QCOMPARE(bench.started.size(), 1);
        WaveformWorker *stopped = wave_worker(bench);
        const QString key = stopped->token;

        bench.queue.cancel_waveform_requests();
        bench.queue.request_layer_waveform(QStringLiteral("s0"));
        QVERIFY(bench.queue.waveforms.enqueued.contains(key));
        QCOMPARE(bench.started.size(), 1);  // one worker at a time

        Q_EMIT stopped->succeeded(key, peaks());  // a late result of the stopped decode
        QVERIFY(!bench.queue.waveforms.cache.contains(key));
        finish(bench);
        QCOMPARE(bench.started.size(), 2);
        QCOMPARE(wave_worker(bench)->token, key);
    }

    // A job whose clip's stream start moved after queueing is not run under
    // its old key: the clip is asked for under the new one, and only one
    // worker runs.
    void moved_stream_start_is_decoded_under_its_new_key() {
        QueueBench bench;
        bench.host.restoring = true;
        add_clips(bench, QStringLiteral("m"), file(QStringLiteral("moved.wav")), 1);
        bench.queue.request_all_layer_waveforms();
        const QString old_key = bench.queue.waveforms.layer_keys.value(QStringLiteral("m0"));
        bench.host.clip(QStringLiteral("m0"))->info = probed_info(1000, 1, 250);
        bench.host.restoring = false;
        bench.clock.advance(1200);
        QCOMPARE(bench.started.size(), 1);
        QVERIFY(wave_worker(bench)->token != old_key);
        QVERIFY(wave_worker(bench)->token.endsWith(QStringLiteral("::audio-start=250")));
        QCOMPARE(wave_worker(bench)->audio_start_ms, 250);
        QVERIFY(bench.queue.waveforms.queue.isEmpty());
    }
};

QTEST_MAIN(TestMediaImportQueueWaveforms)
#include "tst_media_import_queue_waveforms.moc"
