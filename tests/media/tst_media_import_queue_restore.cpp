// Restore-time source probes of the media import queue on a fake host and a
// fake clock: rebuilt clips get metadata at once, one probe per source runs
// at a time, results are applied and published in one batch, a failing
// source is retried once and then given up, probes and the batch wait while
// playback runs, and a new restore leaves the old work inert.  Workers are
// never started: each test emits their results and reports their end.

#include "media/media.h"
#include "media_queue_fakes.h"
#include "media_test_helpers.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace velmora;
using namespace velmora::media;

namespace {

const QString RETRY_TEXT =
    QStringLiteral("オンライン素材の読み込みが一時的に完了しなかったため、1500ミリ秒後に再確認します（1/1）。");

LayerState saved_clip(const QString &id, ClipKind kind, const QString &path) {
    LayerState state;
    state.layer_id = id;
    state.kind = kind;
    state.path = path;
    state.start_ms = 0;
    state.end_ms = 1000;
    state.source_duration_ms = 1000;
    state.source_out_ms = 1000;
    state.width = 320;
    state.height = 180;
    return state;
}

// The probe workers started so far (waveform workers start beside them
// once results arrive).
QList<MediaProbeWorker *> probes(QueueBench &bench) {
    QList<MediaProbeWorker *> found;
    for (const QPointer<QThread> &worker : bench.started)
        if (auto *probe = qobject_cast<MediaProbeWorker *>(worker.data())) found << probe;
    return found;
}

MediaProbeWorker *probe_worker(QueueBench &bench) {
    const QList<MediaProbeWorker *> found = probes(bench);
    return found.isEmpty() ? nullptr : found.last();
}

// The running probe answers with info, then ends.
void succeed(QueueBench &bench, const VideoInfo &info) {
    MediaProbeWorker *worker = probe_worker(bench);
    QVERIFY(worker);
    Q_EMIT worker->succeeded(worker->token(), worker->kind(), info);
    bench.queue.on_restore_probe_finished(worker);
}

void fail(QueueBench &bench, const QString &message) {
    MediaProbeWorker *worker = probe_worker(bench);
    QVERIFY(worker);
    Q_EMIT worker->failed(worker->token(), worker->kind(), message);
    bench.queue.on_restore_probe_finished(worker);
}

}  // namespace

class TestMediaImportQueueRestore : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString file(const QString &name, const QByteArray &data = "media") {
        const QString path = dir_.filePath(name);
        testing::write_file(path, data);
        return path;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Forty clips over two sources: a placeholder for each at once, two
    // probes one after the other, and one interface refresh after both, 220
    // ms after the queue drained.
    void forty_clips_over_two_sources_probe_in_turn_and_refresh_once() {
        QueueBench bench;
        const QString a = file(QStringLiteral("forty-a.mp4"));
        const QString b = file(QStringLiteral("forty-b.mp4"));
        for (int i = 0; i < 40; ++i) {
            const QString id = QStringLiteral("c%1").arg(i);
            const QString path = i % 2 ? b : a;
            bench.host.clips.append({id, ClipKind::Video, path, QStringLiteral("t%1").arg(i % 4)});
            const auto found = bench.queue.media_info_for_restore(saved_clip(id, ClipKind::Video, path), QStringLiteral("video"), true);
            QVERIFY(!found.authoritative);
            QCOMPARE(found.info.duration_ms, 1000);
        }
        QCOMPARE(bench.queue.restore_probes.queue.size(), 2);
        QVERIFY(bench.queue.restore_probe_pending(canonical_media_path(a), QStringLiteral("video")));

        bench.clock.settle();
        QCOMPARE(probes(bench).size(), 1);
        QCOMPARE(probe_worker(bench)->input_path(), canonical_media_path(a));
        bench.clock.advance(5000);
        QCOMPARE(probes(bench).size(), 1);  // one probe at a time
        succeed(bench, probed_info(1200));
        QCOMPARE(bench.host.applied.size(), 1);
        QVERIFY(bench.host.applied[0].allow_full_source_duration_migration);
        QVERIFY(!bench.host.applied[0].changed);
        QVERIFY(!bench.queue.restore_probe_pending(canonical_media_path(a), QStringLiteral("video")));
        bench.clock.settle();
        QCOMPARE(probes(bench).size(), 2);
        QCOMPARE(probe_worker(bench)->input_path(), canonical_media_path(b));
        QVERIFY(bench.host.published.isEmpty());  // not while the queue runs
        succeed(bench, probed_info(900));
        bench.clock.advance(219);
        QVERIFY(bench.host.published.isEmpty());
        bench.clock.advance(1);
        QCOMPARE(bench.host.published.size(), 1);
        QCOMPARE(bench.host.published[0].track_ids.size(), 4);
        QCOMPARE(bench.host.published[0].metric_prefix, QStringLiteral("restore-probe-batch"));
        QVERIFY(!bench.host.published[0].all_columns);  // only the audio column without duration changes
        bench.clock.advance(10000);
        QCOMPARE(bench.host.published.size(), 1);
        QCOMPARE(bench.queue.restore_probes.completed_total, 2);
        QCOMPARE(bench.host.services.log_lines.size(), 2);
        QCOMPARE(bench.host.services.log_lines[0], QStringLiteral("restore-probe-applied path=forty-a.mp4 kind=video layers=20 "
                                                   "duration_migrated=0 duration_metadata=0"));
        QCOMPARE(bench.host.metrics.size(), 1);
        QVERIFY(bench.host.metrics[0].startsWith(QStringLiteral("restore-probe-ui-flush sources_done=2 affected=40")));
        QCOMPARE(bench.host.proxy_starts, 1);
        // The result is cached: the next rebuild of a clip trusts it.
        const auto again = bench.queue.media_info_for_restore(saved_clip(QStringLiteral("c0"), ClipKind::Video, a), QStringLiteral("video"));
        QVERIFY(again.authoritative);
        QCOMPARE(again.info.duration_ms, 1200);
    }

    // The refresh publishes the clips that matter now and every clip whose
    // duration changed; with durations changed the table patches all columns.
    void refresh_publishes_priority_and_retimed_clips() {
        QueueBench bench;
        const QString a = file(QStringLiteral("publish.mp4"));
        for (const QString &id : {QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r")})
            bench.host.clips.append({id, ClipKind::Video, a});
        bench.host.priority = {QStringLiteral("p")};
        bench.host.apply = [](const SourceProbeResult &) {
            return AppliedSourceProbe{{QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r")},
                                      {QStringLiteral("t1")}, {}, {QStringLiteral("r")}};
        };
        bench.queue.queue_restore_source_probe(a, QStringLiteral("video"));
        bench.clock.settle();
        succeed(bench, probed_info(800));
        bench.clock.advance(220);
        QCOMPARE(bench.host.published.size(), 1);
        QCOMPARE(bench.host.published[0].published_ids, (QStringList{QStringLiteral("p"), QStringLiteral("r")}));
        QCOMPARE(bench.host.published[0].changed_row_ids, QStringList{QStringLiteral("r")});
        QVERIFY(bench.host.published[0].all_columns);
    }

    // Failing twice: the retry text filled 1500, 1, 1 for 5000 ms with the
    // source still pending, the second probe 1500 ms later, then the
    // source is given up (offline) with the skip text.
    void source_failing_twice_is_retried_once_then_given_up() {
        QueueBench bench;
        const QString a = file(QStringLiteral("failing.mp4"));
        const QString canonical = canonical_media_path(a);
        bench.host.clips.append({QStringLiteral("v"), ClipKind::Video, a});
        bench.queue.waveforms.layer_keys.insert(QStringLiteral("v"), QStringLiteral("wave"));
        bench.queue.queue_restore_source_probe(a, QStringLiteral("video"));
        bench.clock.settle();
        fail(bench, QStringLiteral("broken"));
        QCOMPARE(bench.host.services.statuses.size(), 1);
        QCOMPARE(bench.host.services.statuses[0].text, RETRY_TEXT);
        QCOMPARE(bench.host.services.statuses[0].timeout_ms, 5000);
        QVERIFY(bench.queue.restore_probe_pending(canonical, QStringLiteral("video")));
        QVERIFY(bench.host.given_up.isEmpty());

        bench.clock.advance(1499);
        QCOMPARE(probes(bench).size(), 1);
        QVERIFY(bench.queue.restore_probe_pending(canonical, QStringLiteral("video")));
        bench.clock.advance(1);
        QCOMPARE(probes(bench).size(), 2);
        fail(bench, QStringLiteral("broken"));
        QCOMPARE(bench.host.given_up, QStringList{canonical});
        QCOMPARE(bench.host.services.statuses.last().text, QStringLiteral("素材情報のバックグラウンド更新を省略しました: broken"));
        QCOMPARE(bench.host.services.statuses.last().timeout_ms, 5000);
        QVERIFY(bench.queue.references.forced_offline_paths.contains(canonical));
        QVERIFY(!bench.queue.waveforms.layer_keys.contains(QStringLiteral("v")));
        QCOMPARE(bench.queue.restore_probes.failed_total, 1);
        QVERIFY(!bench.queue.restore_probe_pending(canonical, QStringLiteral("video")));
        bench.clock.advance(5000);
        QCOMPARE(probes(bench).size(), 2);
        QVERIFY(bench.host.applied.isEmpty());
    }

    // A file replaced during the retry wait starts its attempts anew: after
    // its next failure it is retried again instead of given up.
    void file_replaced_during_the_wait_gets_two_new_attempts() {
        QueueBench bench;
        const QString a = file(QStringLiteral("replaced.mp4"));
        bench.host.clips.append({QStringLiteral("v"), ClipKind::Video, a});
        bench.queue.queue_restore_source_probe(a, QStringLiteral("video"));
        bench.clock.settle();
        fail(bench, QStringLiteral("broken"));
        testing::write_file(a, "a longer replacement file");
        bench.clock.advance(1500);
        QCOMPARE(bench.queue.restore_probes.running->failure_retry_count, 0);
        fail(bench, QStringLiteral("broken"));
        QVERIFY(bench.host.given_up.isEmpty());
        QCOMPARE(bench.host.services.statuses.last().text, RETRY_TEXT);
        bench.clock.advance(1500);
        fail(bench, QStringLiteral("broken"));
        QCOMPARE(bench.host.given_up.size(), 1);
    }

    // A retry whose source no clip uses any more releases the key.
    void retry_of_an_unused_source_releases_it() {
        QueueBench bench;
        const QString a = file(QStringLiteral("unused.mp4"));
        bench.host.clips.append({QStringLiteral("v"), ClipKind::Video, a});
        bench.queue.queue_restore_source_probe(a, QStringLiteral("video"));
        bench.clock.settle();
        fail(bench, QStringLiteral("broken"));
        bench.host.clips.clear();
        bench.clock.advance(1500);
        QCOMPARE(probes(bench).size(), 1);
        QVERIFY(!bench.queue.restore_probe_pending(canonical_media_path(a), QStringLiteral("video")));
    }

    // While playback runs the probes wait, looked at every 650 ms; the
    // first probe starts at the first look after playback stopped.
    void probes_wait_during_playback() {
        QueueBench bench;
        const QString a = file(QStringLiteral("playing.mp4"));
        bench.host.clips.append({QStringLiteral("v"), ClipKind::Video, a});
        bench.host.held = true;
        bench.queue.queue_restore_source_probe(a, QStringLiteral("video"));
        bench.clock.advance(1300);
        QVERIFY(probes(bench).isEmpty());
        QVERIFY(bench.queue.restore_probes.retry_timer.active());
        bench.clock.advance(100);  // 1400: playback stops
        bench.host.held = false;
        bench.clock.advance(549);
        QVERIFY(probes(bench).isEmpty());
        bench.clock.advance(1);  // the look at 1950
        QCOMPARE(probes(bench).size(), 1);
    }

    // The batch waits while playback runs; from its first deferral on every
    // flush waits 450 ms instead of 220 ms.
    void refresh_deferred_once_waits_longer_from_then_on() {
        QueueBench bench;
        const QString a = file(QStringLiteral("defer-a.mp4"));
        const QString b = file(QStringLiteral("defer-b.mp4"));
        bench.host.clips.append({QStringLiteral("v"), ClipKind::Video, a});
        bench.host.clips.append({QStringLiteral("w"), ClipKind::Video, b});
        bench.queue.queue_restore_source_probe(a, QStringLiteral("video"));
        bench.clock.settle();
        succeed(bench, probed_info(1000));
        bench.host.held = true;
        bench.clock.advance(220);
        QVERIFY(bench.host.published.isEmpty());
        bench.host.held = false;
        bench.clock.advance(449);
        QVERIFY(bench.host.published.isEmpty());
        bench.clock.advance(1);
        QCOMPARE(bench.host.published.size(), 1);

        bench.queue.queue_restore_source_probe(b, QStringLiteral("video"));
        bench.clock.settle();
        succeed(bench, probed_info(1000));
        bench.clock.advance(449);
        QCOMPARE(bench.host.published.size(), 1);
        bench.clock.advance(1);
        QCOMPARE(bench.host.published.size(), 2);
    }

    // A new restore (or a reopened project) cancels: the old probe's late
    // result and end touch nothing, not even the key a new job put back.
    void new_restore_leaves_old_work_inert() {
        QueueBench bench;
        const QString a = file(QStringLiteral("reopen.mp4"));
        bench.host.clips.append({QStringLiteral("v"), ClipKind::Video, a});
        bench.queue.queue_restore_source_probe(a, QStringLiteral("video"));
        bench.clock.settle();
        QPointer<MediaProbeWorker> old = probe_worker(bench);
        QVERIFY(old);
        const RestoreProbeJob old_job = *bench.queue.restore_probes.running;
        bench.queue.cancel_restore_source_probes();
        // Kept as a running worker is, until its end: the cancel only asks
        // it to stop.
        bench.queue.restore_probes.worker = old.data();
        bench.queue.restore_probes.running = old_job;
        bench.queue.queue_restore_source_probe(a, QStringLiteral("video"));
        Q_EMIT old->succeeded(old->token(), old->kind(), probed_info(5000));
        QVERIFY(bench.host.applied.isEmpty());
        bench.queue.on_restore_probe_finished(old);
        QVERIFY(bench.queue.restore_probe_pending(canonical_media_path(a), QStringLiteral("video")));
        bench.clock.settle();
        QCOMPARE(probes(bench).size(), 2);
        succeed(bench, probed_info(700));
        QCOMPARE(bench.host.applied.size(), 1);
        QCOMPARE(bench.host.applied[0].info.duration_ms, 700);
    }

    // Only a regular file is probed: a FIFO keeps its placeholder (no job,
    // no blocked ffprobe), and so does a missing file.
    void fifo_and_missing_file_keep_the_placeholder() {
        QueueBench bench;
        const QString fifo = dir_.filePath(QStringLiteral("pipe.mp4"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        for (const QString &path : {fifo, dir_.filePath(QStringLiteral("gone.mp4"))}) {
            const auto found = bench.queue.media_info_for_restore(saved_clip(QStringLiteral("f"), ClipKind::Video, path),
                                                                  QStringLiteral("video"));
            QVERIFY(!found.authoritative);
            QCOMPARE(found.info.width, 320);
            bench.queue.queue_restore_source_probe(path, QStringLiteral("video"));
        }
        QVERIFY(bench.queue.restore_probes.queue.isEmpty());
        QVERIFY(bench.queue.restore_probes.enqueued.isEmpty());
    }

    // With background probes switched off a rebuilt clip is probed at once
    // (the probe cache first) and trusted; a source replaced on disk is
    // still probed in the background.
    void probes_switched_off_probe_synchronously() {
        QString ffprobe;
        testing::require_ffprobe(&ffprobe);
        const QString video = dir_.filePath(QStringLiteral("sync.mp4"));
        QVERIFY(testing::make_test_video(video, 1.0, QStringLiteral("25"), 1));
        QueueBench bench;
        bench.host.ffprobe = ffprobe;
        bench.queue.restore_probes.async_enabled = false;
        const auto found = bench.queue.media_info_for_restore(saved_clip(QStringLiteral("s"), ClipKind::Video, video),
                                                              QStringLiteral("video"));
        QVERIFY(found.authoritative);
        QCOMPARE(found.info.width, 160);
        QVERIFY(bench.queue.restore_probes.queue.isEmpty());
        const QString canonical = canonical_media_path(video);
        bench.queue.changed_sources().insert(changed_key_text({canonical, QStringLiteral("video")}));
        bench.queue.queue_restore_source_probe(video, QStringLiteral("video"));
        QCOMPARE(bench.queue.restore_probes.queue.size(), 1);
    }
};

QTEST_MAIN(TestMediaImportQueueRestore)
#include "tst_media_import_queue_restore.moc"
