// The thumbnail scheduler of the media import queue on a fake host and a
// fake clock: request keys, shared jobs and the cache, playback and the
// other holds, the level-of-detail rule, the waiting-queue and cache
// bounds, and the canvas bindings of the clips under the playhead.  Workers
// are never started: each test emits their results and reports their end.

#include "media/media.h"
#include "media_queue_fakes.h"
#include "media_test_helpers.h"
#include "runtime/cache_housekeeping.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::media;

namespace {

ThumbnailWorker *thumb_worker(QueueBench &bench) {
    return bench.started.isEmpty() ? nullptr : qobject_cast<ThumbnailWorker *>(bench.started.last().data());
}

ThumbnailClip video_clip(const QString &id, const QString &path, std::int64_t start_ms, std::int64_t end_ms,
                         std::int64_t source_in_ms = 1000, const QString &track = QStringLiteral("t1")) {
    ThumbnailClip clip;
    clip.layer_id = id;
    clip.track_id = track;
    clip.kind = ClipKind::Video;
    clip.path = path;
    clip.has_item = true;
    clip.has_visual = true;
    clip.visual_enabled = true;
    clip.start_ms = start_ms;
    clip.end_ms = end_ms;
    clip.source_in_ms = source_in_ms;
    return clip;
}

// A timeline of 10 ms a pixel showing 0..window_end: a 1000 ms clip is 100 px.
ThumbnailView view_at(double ms_per_px, double window_end = 100000.0) {
    ThumbnailView view;
    view.window = std::pair<double, double>{0.0, window_end};
    view.timeline_width_px = 1200;
    view.zoom_factor = 10.0 / ms_per_px;
    view.project_duration_ms = 600000;
    view.x_for_ms = [ms_per_px](double ms) -> std::optional<double> { return 170.0 + ms / ms_per_px; };
    return view;
}

void request(QueueBench &bench, const QString &id) {
    const ThumbnailClip *clip = bench.host.thumb(id);
    QVERIFY(clip);
    bench.queue.request_thumbnail(clip->path, clip->seek_seconds(), id);
}

// The worker wrote its JPEG and ended.
void thumbnails_succeed(QueueBench &bench, ThumbnailWorker *worker, const QByteArray &bytes = QByteArray(2048, 'j')) {
    testing::write_file(worker->output_path, bytes);
    Q_EMIT worker->succeeded(worker->token, worker->output_path);
}

}  // namespace

class TestMediaImportQueueThumbnails : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString source(const QString &name, const QByteArray &bytes = "video") {
        const QString path = dir_.filePath(name);
        testing::write_file(path, bytes);
        return path;
    }
    // A bench whose canvas allocates the output paths in a folder of its own.
    void prepare(QueueBench &bench) {
        const QString outputs = dir_.filePath(QStringLiteral("out"));
        QDir().mkpath(outputs);
        bench.host.allocation_dir = outputs;
        bench.host.view = view_at(10.0);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // The key names the file's state, the seek in whole milliseconds
    // (halves to even), the deinterlace mode and the still's size.
    void request_keys_follow_the_file_the_seek_and_the_mode() {
        QueueBench bench;
        const QString path = source(QStringLiteral("key.mp4"));
        const QString base = bench.queue.thumbnail_request_key(path, 2.5, QStringLiteral("off"));
        QCOMPARE(base.size(), 40);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(base).hasMatch());
        const MediaIdentity identity = bench.queue.media_identity(path);
        const auto &[canonical, size, mtime] = identity;
        const QString text = QStringLiteral("thumb-request-v4-exact-source-in|%1|%2|%3|2500|off|1280x720")
                                 .arg(canonical)
                                 .arg(size)
                                 .arg(mtime);
        QCOMPARE(base, QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex()));
        QCOMPARE(bench.queue.thumbnail_request_key(path, 2.5005, QStringLiteral("off")), base);  // 2500.5 -> 2500
        QVERIFY(bench.queue.thumbnail_request_key(path, 2.5015, QStringLiteral("off")) != base);  // 2501.5 -> 2502
        QVERIFY(bench.queue.thumbnail_request_key(path, 2.5, QStringLiteral("yadif")) != base);
        QCOMPARE(bench.queue.thumbnail_request_key(path, -3.0, QStringLiteral("off")),
                 bench.queue.thumbnail_request_key(path, 0.0, QStringLiteral("off")));
        // A rewritten file is a new key once its identity is refreshed.
        testing::write_file(path, "a longer video body");
        bench.queue.refresh_media_identity(path);
        QVERIFY(bench.queue.thumbnail_request_key(path, 2.5, QStringLiteral("off")) != base);
        // Requesters seek to the source-in point, never before 0.1 s.
        QCOMPARE(video_clip(QStringLiteral("a"), path, 0, 1000, 0).seek_seconds(), 0.1);
        QCOMPARE(video_clip(QStringLiteral("a"), path, 0, 1000, 50).seek_seconds(), 0.1);
        QCOMPARE(video_clip(QStringLiteral("a"), path, 0, 1000, 2500).seek_seconds(), 2.5);
    }

    // Two clips of one source, source-in and mode share one job and one
    // file; a third is served from the cache with no new job.  Only the clip
    // under the playhead is bound; every clip's timeline record follows.
    void clips_of_one_source_share_one_job_and_one_file() {
        QueueBench bench;
        prepare(bench);
        const QString path = source(QStringLiteral("shared.mp4"));
        bench.host.thumbs = {video_clip(QStringLiteral("a"), path, 0, 1000), video_clip(QStringLiteral("b"), path, 1000, 2000),
                             video_clip(QStringLiteral("c"), path, 2000, 3000),
                             video_clip(QStringLiteral("d"), path, 3000, 4000, 1000)};
        bench.host.thumb(QStringLiteral("d"))->deinterlace_mode = QStringLiteral("yadif");
        request(bench, QStringLiteral("a"));
        request(bench, QStringLiteral("b"));
        QCOMPARE(bench.started.size(), 1);
        ThumbnailWorker *worker = thumb_worker(bench);
        QCOMPARE(worker->seek_seconds, 1.0);
        QCOMPARE(bench.queue.thumbnails.jobs.size(), 1);
        QCOMPARE(bench.queue.thumbnails.jobs.find(worker->token)->layers.values(), (QList<QString>{"a", "b"}));
        QCOMPARE(bench.queue.thumbnails.request_coalesced, 1);
        QCOMPARE(bench.queue.thumbnail_jobs_started(), 1);
        QCOMPARE(bench.queue.thumbnails.visible_started, 1);

        thumbnails_succeed(bench, worker);
        const QString key = worker->token.isEmpty() ? QString() : bench.queue.thumbnails.cache.keys().value(0);
        QCOMPARE(bench.queue.thumbnails.cache.size(), 1);
        QCOMPARE(bench.queue.thumbnails.cache.value(key), worker->output_path);
        QCOMPARE(bench.queue.thumbnails.cache_sizes.value(key), 2048);
        QCOMPARE(bench.host.thumb(QStringLiteral("a"))->cache_key, std::optional<QString>(key));
        QCOMPARE(bench.host.thumb(QStringLiteral("b"))->cache_key, std::optional<QString>(key));
        QCOMPARE(bench.host.bound, QStringList{QStringLiteral("a=") + worker->output_path});  // a is under the playhead
        QCOMPARE(bench.host.thumb_patches, (QList<QStringList>{{"a", "b"}}));
        QCOMPARE(bench.host.patch_prefixes.last(), QStringLiteral("thumbnail-patch"));
        QCOMPARE(bench.host.still_requests, 1);
        bench.queue.on_thumbnail_finished(worker);
        QVERIFY(bench.queue.thumbnails.jobs.isEmpty());
        QVERIFY(bench.host.cleaned.isEmpty());  // a completed job keeps its file

        request(bench, QStringLiteral("c"));
        QCOMPARE(bench.started.size(), 1);
        QCOMPARE(bench.queue.thumbnails.cache_hits, 1);
        QCOMPARE(bench.host.thumb(QStringLiteral("c"))->cache_key, std::optional<QString>(key));
        // Another deinterlace mode is another image.
        bench.clock.settle();
        request(bench, QStringLiteral("d"));
        QCOMPARE(bench.started.size(), 2);
        QCOMPARE(thumb_worker(bench)->deinterlace_mode, QStringLiteral("yadif"));
    }

    // Clips without a canvas item (a reopened project makes items only for
    // the clips it shows) still get their stills for the timeline, from the
    // request and from the sweep of the visible clips; only a clip with an
    // item under the playhead is bound on the canvas.
    void clips_without_a_canvas_item_get_their_timeline_stills() {
        QueueBench bench;
        prepare(bench);
        const QString first = source(QStringLiteral("first.mp4"));
        const QString second = source(QStringLiteral("second.mp4"));
        bench.host.thumbs = {video_clip(QStringLiteral("a"), first, 0, 1000), video_clip(QStringLiteral("b"), second, 1000, 2000)};
        bench.host.thumb(QStringLiteral("a"))->has_item = false;
        bench.host.thumb(QStringLiteral("b"))->has_item = false;
        request(bench, QStringLiteral("a"));
        QCOMPARE(bench.started.size(), 1);
        ThumbnailWorker *worker = thumb_worker(bench);
        thumbnails_succeed(bench, worker);
        QVERIFY(bench.host.thumb(QStringLiteral("a"))->cache_key.has_value());
        QVERIFY(bench.host.bound.isEmpty());  // no item to show it on the canvas
        QCOMPARE(bench.host.thumb_patches.last(), QStringList{QStringLiteral("a")});
        bench.queue.on_thumbnail_finished(worker);

        bench.clock.settle();
        bench.queue.queue_missing_visible_thumbnails();
        QCOMPARE(bench.started.size(), 2);
        worker = thumb_worker(bench);
        QCOMPARE(bench.queue.thumbnails.jobs.find(worker->token)->layers.values(), QList<QString>{QStringLiteral("b")});
        thumbnails_succeed(bench, worker);
        QVERIFY(bench.host.thumb(QStringLiteral("b"))->cache_key.has_value());
        QCOMPARE(bench.host.thumb_patches.last(), QStringList{QStringLiteral("b")});
        QVERIFY(bench.host.bound.isEmpty());
    }

    // During playback a request starts nothing and is counted; pausing asks
    // for the missing visible images again.
    void a_request_during_playback_is_dropped_and_asked_again_after_pause() {
        QueueBench bench;
        prepare(bench);
        bench.host.thumbs = {video_clip(QStringLiteral("a"), source(QStringLiteral("play.mp4")), 0, 1000)};
        bench.host.playing = true;
        request(bench, QStringLiteral("a"));
        QVERIFY(bench.started.isEmpty());
        QVERIFY(bench.queue.thumbnails.jobs.isEmpty());
        QCOMPARE(bench.queue.thumbnails.request_deferred_playback, 1);
        QCOMPARE(bench.queue.thumbnails.request_discarded, 1);
        bench.queue.queue_missing_visible_thumbnails();  // still playing: nothing
        QVERIFY(bench.started.isEmpty());
        bench.host.playing = false;
        bench.queue.queue_missing_visible_thumbnails();
        QCOMPARE(bench.started.size(), 1);
    }

    // Playback cancels the running job; when its worker ends it returns to
    // the front of the queue with its output path and runs first after.
    void playback_cancels_the_running_job_which_returns_to_the_front() {
        QueueBench bench;
        prepare(bench);
        bench.host.thumbs = {video_clip(QStringLiteral("a"), source(QStringLiteral("first.mp4")), 0, 1000),
                             video_clip(QStringLiteral("b"), source(QStringLiteral("second.mp4")), 1000, 2000)};
        request(bench, QStringLiteral("a"));
        request(bench, QStringLiteral("b"));
        ThumbnailWorker *first = thumb_worker(bench);
        const QString output = first->output_path;
        QCOMPARE(bench.queue.thumbnails.queue.size(), 1);
        const QString second_token = bench.queue.thumbnails.queue.first();

        bench.host.playing = true;
        bench.queue.suspend_thumbnails_for_playback();
        QVERIFY(bench.queue.thumbnails.retry_after_playback.contains(first->token));
        const QString first_token = first->token;
        bench.queue.on_thumbnail_finished(first);
        QCOMPARE(bench.queue.thumbnails.queue, (QList<QString>{first_token, second_token}));
        QVERIFY(bench.host.cleaned.isEmpty());
        bench.clock.settle();
        QCOMPARE(bench.started.size(), 1);  // nothing while playing

        bench.host.playing = false;
        bench.queue.start_next_thumbnail_worker();
        QCOMPARE(bench.started.size(), 2);
        QCOMPARE(thumb_worker(bench)->token, first_token);
        QCOMPARE(thumb_worker(bench)->output_path, output);
    }

    // Nothing starts during a save or its dialog, export suspension, a
    // paused still or shutdown; the job waits and starts when the hold ends.
    void held_starts_data() {
        QTest::addColumn<QString>("hold");
        QTest::newRow("save") << QStringLiteral("save");
        QTest::newRow("export") << QStringLiteral("export");
        QTest::newRow("paused still") << QStringLiteral("still");
        QTest::newRow("shutdown") << QStringLiteral("shutdown");
    }
    void held_starts() {
        QFETCH(QString, hold);
        QueueBench bench;
        prepare(bench);
        bench.host.thumbs = {video_clip(QStringLiteral("a"), source(QStringLiteral("held.mp4")), 0, 1000)};
        auto set = [&](bool on) {
            if (hold == u"save") bench.host.saving = on;
            if (hold == u"export") bench.host.exporting = on;
            if (hold == u"still") bench.host.still_busy = on;
            if (hold == u"shutdown") bench.host.services.shutting_down = on;
        };
        set(true);
        request(bench, QStringLiteral("a"));
        bench.queue.start_next_thumbnail_worker();
        bench.queue.on_thumbnail_view_changed();
        bench.clock.settle();
        QVERIFY(bench.started.isEmpty());
        if (hold == u"shutdown") {
            QVERIFY(bench.queue.thumbnails.jobs.isEmpty());  // refused, not held
            return;
        }
        QCOMPARE(bench.queue.thumbnails.queue.size(), 1);
        set(false);
        bench.queue.start_next_thumbnail_worker();
        QCOMPARE(bench.started.size(), 1);
    }

    // Level of detail: wide clips may generate, middling ones use the cache
    // only, narrow ones nothing; the playhead and the selection override the
    // width, and only video clips ever ask.
    void level_of_detail_data() {
        QTest::addColumn<double>("ms_per_px");
        QTest::addColumn<std::int64_t>("playhead");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<int>("mode");
        // The clip lies at 1000..2000 ms.
        QTest::newRow("100 px") << 10.0 << std::int64_t(0) << false << false << 2;
        QTest::newRow("80 px") << 12.5 << std::int64_t(0) << false << false << 2;
        QTest::newRow("50 px") << 20.0 << std::int64_t(0) << false << false << 1;
        QTest::newRow("32 px") << 31.25 << std::int64_t(0) << false << false << 1;
        QTest::newRow("20 px") << 50.0 << std::int64_t(0) << false << false << 0;
        QTest::newRow("narrow under the playhead") << 50.0 << std::int64_t(1500) << false << false << 2;
        QTest::newRow("narrow and selected") << 50.0 << std::int64_t(0) << true << false << 2;
        QTest::newRow("audio") << 10.0 << std::int64_t(1500) << true << true << 0;
    }
    void level_of_detail() {
        QFETCH(double, ms_per_px);
        QFETCH(std::int64_t, playhead);
        QFETCH(bool, selected);
        QFETCH(bool, audio);
        QFETCH(int, mode);
        QueueBench bench;
        prepare(bench);
        bench.host.view = view_at(ms_per_px);
        bench.host.playhead = playhead;
        bench.host.thumbs = {video_clip(QStringLiteral("a"), source(QStringLiteral("lod.mp4")), 1000, 2000)};
        if (audio) bench.host.thumbs[0].kind = ClipKind::Audio;
        if (selected) bench.host.selection = {QStringLiteral("a")};
        QCOMPARE(bench.queue.thumbnail_lod_mode(QStringLiteral("a")), mode);
        request(bench, QStringLiteral("a"));
        QCOMPARE(bench.started.size(), mode == 2 ? 1 : 0);
    }

    // Without x mapping the width comes from the visible window; a refusal
    // is new once per view, a repeat in the same view is counted apart.
    void refusals_are_sorted_into_new_and_repeated() {
        QueueBench bench;
        prepare(bench);
        ThumbnailView view = view_at(10.0, 10000.0);
        view.x_for_ms = {};
        bench.host.view = view;
        // (1200 - 170) px over 10 s: 1000 ms is 103 px, 200 ms is 20.6 px.
        bench.host.thumbs = {video_clip(QStringLiteral("w"), source(QStringLiteral("wide.mp4")), 5000, 6000),
                             video_clip(QStringLiteral("n"), source(QStringLiteral("narrow.mp4")), 5000, 5200)};
        QCOMPARE(bench.queue.thumbnail_clip_width_px(bench.host.thumbs[0], view), 103.0);
        QCOMPARE(bench.queue.thumbnail_lod_mode(QStringLiteral("w")), 2);
        QCOMPARE(bench.queue.thumbnail_lod_mode(QStringLiteral("n")), 0);
        request(bench, QStringLiteral("n"));
        request(bench, QStringLiteral("n"));
        QCOMPARE(bench.queue.thumbnails.lod_suppressed_total, 1);
        QCOMPARE(bench.queue.thumbnails.retry_suppressed_total, 1);
        QCOMPARE(bench.queue.thumbnails.request_total, 0);
        bench.queue.on_thumbnail_view_changed();
        request(bench, QStringLiteral("n"));
        QCOMPARE(bench.queue.thumbnails.lod_suppressed_total, 2);
        // The view change asked for the wide clip only.
        QCOMPARE(bench.queue.thumbnails.latest_token_by_layer.keys(), QList<QString>{"w"});
    }

    // A clip that became too narrow while its job waits loses its place at
    // the next prune; the job goes with its output.  A clip that still
    // qualifies keeps a shared job alive.
    void a_narrowed_clip_loses_its_waiting_job() {
        QueueBench bench;
        prepare(bench);
        const QString path = source(QStringLiteral("narrowed.mp4"));
        bench.host.thumbs = {video_clip(QStringLiteral("a"), path, 1000, 2000)};
        bench.host.saving = true;  // jobs wait
        request(bench, QStringLiteral("a"));
        QCOMPARE(bench.queue.thumbnails.queue.size(), 1);
        const QString output = *bench.queue.thumbnails.jobs.find(bench.queue.thumbnails.queue.first())->output_path;
        bench.host.view = view_at(50.0);  // 20 px
        bench.queue.on_thumbnail_view_changed();
        QVERIFY(bench.queue.thumbnails.queue.isEmpty());
        QVERIFY(bench.queue.thumbnails.jobs.isEmpty());
        QVERIFY(bench.queue.thumbnails.latest_token_by_layer.isEmpty());
        QCOMPARE(bench.host.cleaned, QStringList{output});
        QCOMPARE(bench.queue.thumbnails.request_discarded, 1);

        bench.host.view = view_at(10.0);
        bench.host.thumbs << video_clip(QStringLiteral("b"), path, 3000, 4000);
        request(bench, QStringLiteral("a"));
        request(bench, QStringLiteral("b"));
        QCOMPARE(bench.queue.thumbnails.jobs.size(), 1);
        bench.host.selection = {QStringLiteral("b")};
        bench.host.view = view_at(50.0);
        bench.queue.prune_thumbnail_waiting_queue();
        QCOMPARE(bench.queue.thumbnails.jobs.size(), 1);
        QCOMPARE(bench.queue.thumbnails.jobs.begin()->second.layers.values(), QList<QString>{"b"});
    }

    // Deleting the only clip of a running job cancels the worker and
    // deletes the output at its end; a clip that leaves a shared waiting
    // job leaves it to the other.
    void dropping_clips_from_jobs() {
        QueueBench bench;
        prepare(bench);
        const QString path = source(QStringLiteral("dropped.mp4"));
        bench.host.thumbs = {video_clip(QStringLiteral("a"), path, 0, 1000), video_clip(QStringLiteral("b"), path, 1000, 2000),
                             video_clip(QStringLiteral("c"), source(QStringLiteral("other.mp4")), 2000, 3000)};
        request(bench, QStringLiteral("a"));
        ThumbnailWorker *worker = thumb_worker(bench);
        bench.queue.drop_thumbnail_request_for_layer(QStringLiteral("a"));
        // The record stays until the worker ends, no longer the key's producer.
        QCOMPARE(bench.queue.thumbnails.jobs.size(), 1);
        QVERIFY(bench.queue.thumbnails.token_by_key.isEmpty());
        // b asks meanwhile: a job of its own, not the cancelled one.
        request(bench, QStringLiteral("b"));
        QCOMPARE(bench.queue.thumbnails.jobs.size(), 2);
        bench.queue.on_thumbnail_finished(worker);
        QCOMPARE(bench.host.cleaned, QStringList{worker->output_path});
        QCOMPARE(bench.queue.thumbnails.jobs.size(), 1);

        // b and a second clip of its source share a waiting job.
        bench.host.saving = true;
        bench.clock.settle();
        bench.host.thumbs << video_clip(QStringLiteral("e"), path, 3000, 4000);
        request(bench, QStringLiteral("e"));
        const QString token = bench.queue.thumbnails.latest_token_by_layer.value(QStringLiteral("b"));
        QCOMPARE(bench.queue.thumbnails.latest_token_by_layer.value(QStringLiteral("e")), token);
        bench.queue.drop_thumbnail_request_for_layer(QStringLiteral("b"));
        QVERIFY(bench.queue.thumbnails.jobs.contains(token));
        QCOMPARE(bench.queue.thumbnails.jobs.find(token)->layers.values(), QList<QString>{"e"});
    }

    // A request past 120 waiting jobs prunes the queue: the urgent jobs
    // first, at most 40 background jobs (the oldest), at most 96 in all.
    void the_waiting_queue_is_bounded() {
        QueueBench bench;
        prepare(bench);
        bench.host.saving = true;  // every job waits
        // 50 wide clips outside the visible window (priority 3), then 71
        // inside it (priority 1).
        for (int i = 0; i < 50; ++i) {
            const QString id = QStringLiteral("bg%1").arg(i);
            bench.host.thumbs << video_clip(id, source(id + QStringLiteral(".mp4")), 200000 + i * 1000, 201000 + i * 1000);
        }
        for (int i = 0; i < 71; ++i) {
            const QString id = QStringLiteral("fg%1").arg(i);
            bench.host.thumbs << video_clip(id, source(id + QStringLiteral(".mp4")), i * 1000, i * 1000 + 1000);
        }
        bench.host.playhead = 500000;  // under no clip
        for (const ThumbnailClip &clip : QList<ThumbnailClip>(bench.host.thumbs)) {
            request(bench, clip.layer_id);
            QVERIFY(bench.queue.thumbnails.queue.size() <= 120);
        }
        const QList<QString> queue = bench.queue.thumbnails.queue;
        QCOMPARE(queue.size(), 96);
        QStringList order;
        for (const QString &token : queue) order << bench.queue.thumbnails.jobs.find(token)->layers.values().first();
        for (int i = 0; i < 71; ++i) QCOMPARE(order[i], QStringLiteral("fg%1").arg(i));
        for (int i = 0; i < 25; ++i) QCOMPARE(order[71 + i], QStringLiteral("bg%1").arg(i));
        QCOMPARE(bench.queue.thumbnails.jobs.size(), 96);
        QCOMPARE(bench.queue.thumbnails.request_discarded, 25);
        QCOMPARE(bench.host.cleaned.size(), 25);
        QCOMPARE(bench.queue.thumbnails.latest_token_by_layer.size(), 96);
        // The first start takes the most urgent job.
        bench.host.saving = false;
        bench.queue.start_next_thumbnail_worker();
        QCOMPARE(thumb_worker(bench)->input_path, bench.host.thumb(QStringLiteral("fg0"))->path);
        QCOMPARE(bench.queue.thumbnails.visible_started, 1);
    }

    // The cache keeps 256 files and 96 MiB, evicting the least recent
    // unbound entry; bound images are never evicted, even above the limit.
    void the_cache_is_bounded_except_for_bound_images() {
        QueueBench bench;
        prepare(bench);
        QCOMPARE(bench.queue.thumbnails.cache_limit_items, 256);
        QCOMPARE(bench.queue.thumbnails.cache_limit_bytes, std::int64_t(100663296));
        ThumbnailQueueState &t = bench.queue.thumbnails;
        for (int i = 0; i < 257; ++i) {
            const QString key = QStringLiteral("k%1").arg(i);
            t.cache.insert(key, dir_.filePath(key));
            t.cache_sizes.insert(key, 1000);
        }
        bench.host.thumbs = {video_clip(QStringLiteral("a"), source(QStringLiteral("cached.mp4")), 0, 1000)};
        bench.host.thumbs[0].cache_key = QStringLiteral("k0");
        bench.queue.prune_thumbnail_cache();
        QCOMPARE(t.cache.size(), 256);
        QVERIFY(!t.cache.contains(QStringLiteral("k0")));
        QCOMPARE(bench.host.cleaned, QStringList{dir_.filePath(QStringLiteral("k0"))});
        QCOMPARE(bench.host.thumbs[0].cache_key, std::nullopt);  // its user forgets it
        QCOMPARE(t.cache_evicted, 1);

        // Bytes: two large entries push past 96 MiB; the older goes.
        t.cache_sizes.insert(QStringLiteral("k1"), 60 * 1024 * 1024);
        t.cache_sizes.insert(QStringLiteral("k2"), 60 * 1024 * 1024);
        bench.queue.prune_thumbnail_cache();
        QVERIFY(!t.cache.contains(QStringLiteral("k1")));
        QVERIFY(t.cache.contains(QStringLiteral("k2")));
        QVERIFY(bench.queue.thumbnail_cache_bytes() <= 100663296);

        // Every entry bound: nothing is evicted although over the limit.
        QueueBench full;
        prepare(full);
        for (int i = 0; i < 3; ++i) {
            const QString key = QStringLiteral("b%1").arg(i);
            full.queue.thumbnails.cache.insert(key, dir_.filePath(key));
            full.queue.thumbnails.cache_sizes.insert(key, 50 * 1024 * 1024);
            ThumbnailClip clip = video_clip(QStringLiteral("c%1").arg(i), source(QStringLiteral("bound.mp4")), 0, 1000);
            clip.cache_key = key;
            full.host.thumbs << clip;
            full.queue.thumbnails.bound_layer_ids.insert(clip.layer_id);
        }
        full.queue.prune_thumbnail_cache();
        QCOMPARE(full.queue.thumbnails.cache.size(), 3);
        QCOMPARE(full.queue.thumbnails.cache_evicted, 0);
        full.queue.thumbnails.bound_layer_ids.remove(QStringLiteral("c0"));
        full.queue.prune_thumbnail_cache();
        QCOMPARE(full.queue.thumbnails.cache.keys(), (QList<QString>{"b1", "b2"}));
    }

    // Bindings follow the playhead; a cached file deleted behind the
    // program's back is forgotten and made again at the next view change.
    void bindings_follow_the_playhead_and_vanished_files_are_remade() {
        QueueBench bench;
        prepare(bench);
        bench.host.thumbs = {video_clip(QStringLiteral("a"), source(QStringLiteral("pa.mp4")), 0, 1000),
                             video_clip(QStringLiteral("b"), source(QStringLiteral("pb.mp4")), 1000, 2000)};
        request(bench, QStringLiteral("a"));
        thumbnails_succeed(bench, thumb_worker(bench));
        bench.queue.on_thumbnail_finished(thumb_worker(bench));
        bench.clock.settle();
        request(bench, QStringLiteral("b"));
        ThumbnailWorker *second = thumb_worker(bench);
        thumbnails_succeed(bench, second);
        bench.queue.on_thumbnail_finished(second);
        QCOMPARE(bench.queue.thumbnails.bound_layer_ids, QSet<QString>{QStringLiteral("a")});

        bench.host.playhead = 1500;
        bench.queue.refresh_visible_thumbnail_bindings();
        QCOMPARE(bench.host.unbound, QStringList{QStringLiteral("a")});
        QCOMPARE(bench.host.bound.last(), QStringLiteral("b=") + second->output_path);
        QCOMPARE(bench.queue.thumbnails.bound_layer_ids, QSet<QString>{QStringLiteral("b")});

        QVERIFY(QFile::remove(second->output_path));
        const int before = bench.started.size();
        bench.queue.on_thumbnail_view_changed();
        QCOMPARE(bench.host.thumb(QStringLiteral("b"))->cache_key, std::nullopt);
        QCOMPARE(bench.started.size(), before + 1);
        QCOMPARE(thumb_worker(bench)->input_path, bench.host.thumb(QStringLiteral("b"))->path);
    }

    // A failure is told only while a clip still waits for the job; results
    // during a history restore or for a job gone are dropped to the clean-up.
    void failures_and_late_results() {
        QueueBench bench;
        prepare(bench);
        bench.host.thumbs = {video_clip(QStringLiteral("a"), source(QStringLiteral("fail.mp4")), 0, 1000)};
        request(bench, QStringLiteral("a"));
        ThumbnailWorker *worker = thumb_worker(bench);
        Q_EMIT worker->failed(worker->token, QStringLiteral("decode error"));
        QCOMPARE(bench.host.services.statuses.last().text, QStringLiteral("サムネイル生成を省略: decode error"));
        QCOMPARE(bench.host.services.statuses.last().timeout_ms, 0);
        bench.queue.on_thumbnail_finished(worker);
        QVERIFY(bench.queue.thumbnails.jobs.isEmpty());

        bench.clock.settle();
        request(bench, QStringLiteral("a"));
        worker = thumb_worker(bench);
        bench.host.restoring = true;
        thumbnails_succeed(bench, worker);
        QVERIFY(bench.queue.thumbnails.cache.isEmpty());
        QCOMPARE(bench.host.cleaned.last(), worker->output_path);
        bench.host.restoring = false;
        bench.queue.cancel_thumbnail_requests();
        QVERIFY(bench.queue.thumbnails.jobs.isEmpty());
        const int statuses = bench.host.services.statuses.size();
        Q_EMIT worker->failed(worker->token, QStringLiteral("late"));
        QCOMPARE(bench.host.services.statuses.size(), statuses);
        thumbnails_succeed(bench, worker);
        QVERIFY(bench.queue.thumbnails.cache.isEmpty());
    }

    // Without the canvas's allocator the output is still made in the
    // session cache, where the clean-up accepts it.
    void without_an_allocator_the_output_lies_in_the_session_cache() {
        QueueBench bench;
        bench.host.view = view_at(10.0);
        bench.host.thumbs = {video_clip(QStringLiteral("a"), source(QStringLiteral("alloc.mp4")), 0, 1000)};
        request(bench, QStringLiteral("a"));
        ThumbnailWorker *worker = thumb_worker(bench);
        QVERIFY(worker);
        const QFileInfo output(worker->output_path);
        QVERIFY2(output.isFile(), qPrintable(worker->output_path));
        QCOMPARE(output.absolutePath(), QFileInfo(session_cache_subdir(QStringLiteral("quick_canvas"))).absoluteFilePath());
        QVERIFY(output.fileName().endsWith(INTERNAL_IMAGE_CACHE_SUFFIX));
        QVERIFY(schedule_session_cache_file_cleanup(worker->output_path));
        QTRY_VERIFY(!QFileInfo::exists(worker->output_path));
    }
};

QTEST_MAIN(TestMediaImportQueueThumbnails)
#include "tst_media_import_queue_thumbnails.moc"
