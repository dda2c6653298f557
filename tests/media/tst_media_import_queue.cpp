// The media import queue on a fake host, with real ffprobe on media made at
// test time: jobs run one job and one file at a time with each clip placed
// after the one before, answers of superseded work are dropped, a file that
// changes under its probe is probed again, the probe cache keeps the most
// recent entries, a cancel drops the waiting jobs, and a changed source
// drops what was derived from it.

#include "core/errors.h"
#include "media/media.h"
#include "media/media_import_queue.h"
#include "media/null_media_import_host.h"
#include "media/source_identity.h"
#include "media_test_helpers.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

using namespace velmora;
using namespace velmora::media;

namespace {

struct CreatedClip {
    ImportClipKind kind;
    QString file;  // file name only
    std::int64_t start_ms;
    std::optional<QString> track;
};

// Every clip takes one second on the track it was asked for ("t-new" when
// none was given).
class FakeHost : public NullMediaImportHost {
public:
    std::optional<QString> ffprobe;
    std::optional<QString> input;
    std::int64_t generation = 1;
    bool blocked = false;
    std::int64_t sequence_end = 0;
    QList<SourcedClip> clips;
    QList<CreatedClip> created;
    QStringList messages;  // "title|text"
    QList<VideoInfo> founded;
    QStringList forgotten;
    int tracks_made = 0;

    std::optional<QString> ffprobe_path() override { return ffprobe; }
    std::optional<QString> input_path() override { return input; }
    std::int64_t project_generation() override { return generation; }
    bool edits_blocked() override { return blocked; }
    std::int64_t sequence_end_ms() override { return sequence_end; }
    bool has_track(const QString &track_id) override { return track_id.startsWith(u't'); }
    QList<SourcedClip> sourced_clips() override { return clips; }
    double now_seconds() override { return 0.0; }
    void advance_project_generation() override { ++generation; }
    void reset_for_reference_video(const QString &path, bool) override {
        input = path;
        services.sequence = false;
    }
    SequenceFounding found_sequence(const VideoInfo &info) override {
        founded << info;
        services.sequence = true;
        return SequenceFounding::Founded;
    }
    std::optional<QString> create_track() override { return QStringLiteral("t-new%1").arg(++tracks_made); }
    std::optional<PlacedClip> create_clip(const ImportClipRequest &request) override {
        if (on_create) on_create();
        created.append({request.kind, QFileInfo(request.path).fileName(), request.start_ms, request.target_track_id});
        const std::int64_t start = request.kind == ImportClipKind::SequenceVideo ? sequence_end : request.start_ms;
        sequence_end = std::max(sequence_end, start + 1000);
        const QString id = QStringLiteral("c%1").arg(created.size());
        clips.append({id, request.kind == ImportClipKind::Image ? ClipKind::Image : ClipKind::Video, request.path, false,
                      request.info && request.info->content_end_pending, request.info ? request.info->duration_ms : 0});
        return PlacedClip{id, start + 1000, request.target_track_id.value_or(QStringLiteral("t1"))};
    }
    void forget_clip_source_state(const QString &layer_id, bool) override { forgotten << layer_id; }
    bool restore_probes_held() override { return held; }
    AppliedSourceProbe apply_source_probe(const SourceProbeResult &result) override {
        applied.append({result.canonical, result.kind, result.info, result.changed});
        return {};
    }
    void source_probe_given_up(const QString &canonical) override { given_up << canonical; }
    // The clips of the source still waiting for their content end take it.
    int apply_content_end(const QString &canonical, const QString &kind, std::int64_t stated_ms,
                          std::int64_t content_end_ms) override {
        content_ends.append({QFileInfo(canonical).fileName(), kind, stated_ms, content_end_ms});
        int taken = 0;
        for (SourcedClip &clip : clips) {
            if (!clip.content_end_pending || clip.probed_duration_ms != stated_ms || canonical_media_path(clip.path) != canonical)
                continue;
            clip.content_end_pending = false;
            ++taken;
        }
        return taken;
    }
    struct ContentEnd {
        QString file;
        QString kind;
        std::int64_t stated_ms = 0;
        std::int64_t content_end_ms = 0;
    };
    QList<ContentEnd> content_ends;
    std::function<void()> on_create;

    struct Applied {
        QString canonical;
        QString kind;
        VideoInfo info;
        bool changed = false;
    };
    bool held = false;
    QList<Applied> applied;
    QStringList given_up;
    void show_message(MessageLevel, const QString &title, const QString &text) override {
        messages << title + u'|' + text;
    }
};

void make_image(const QString &path) {
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(path));
}

bool idle(const MediaImportQueue &queue) {
    return !queue.reference_probe_worker() && !queue.media_probe_worker() && !queue.processing_job() &&
           queue.pending_jobs().isEmpty();
}

QStringList files_of(const QList<CreatedClip> &clips) {
    QStringList out;
    for (const CreatedClip &clip : clips) out << clip.file;
    return out;
}

}  // namespace

class TestMediaImportQueue : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString ffprobe_;
    QString video_;   // 1 s with audio
    QString video2_;  // 1 s without audio

    QString at(const QString &name) const { return dir_.filePath(name); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        testing::require_ffprobe(&ffprobe_);
        video_ = at(QStringLiteral("a.mp4"));
        video2_ = at(QStringLiteral("b.mp4"));
        QVERIFY(testing::make_test_video(video_, 1.0, QStringLiteral("25"), 1));
        QVERIFY(testing::make_test_video(video2_, 1.0, QStringLiteral("25"), 0));
    }

    // Two jobs of stills: the second starts only when the first has placed
    // all its files, each file after the one before on the same track.
    void jobs_run_one_job_and_one_file_at_a_time() {
        FakeHost host;
        MediaImportQueue queue(host, host.services);
        QStringList first, second;
        for (int i = 0; i < 2; ++i) {
            first << at(QStringLiteral("f%1.png").arg(i));
            second << at(QStringLiteral("s%1.png").arg(i));
            make_image(first.last());
            make_image(second.last());
        }
        queue.queue_job(first, 500, QStringLiteral("t1"));
        queue.queue_job(second, 0, std::nullopt);
        QCOMPARE(host.services.status_texts().last(), QStringLiteral("素材解析中のため、4件を安全に待機しています。"));
        queue.start_next_job();
        QVERIFY(queue.processing_job());
        QCOMPARE(queue.pending_jobs().size(), 1);
        queue.start_next_job();  // refused: a job is running
        QCOMPARE(queue.pending_jobs().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(idle(queue), 10000);
        QCOMPARE(files_of(host.created), (QStringList{"f0.png", "f1.png", "s0.png", "s1.png"}));
        QCOMPARE(host.created[0].start_ms, 500);
        QCOMPARE(host.created[0].track, std::optional<QString>("t1"));
        QCOMPARE(host.created[1].start_ms, 1500);
        QCOMPARE(host.created[1].track, std::optional<QString>("t1"));
        // Without a target the first still gets a new track; the next follows it.
        QCOMPARE(host.created[2].track, std::optional<QString>("t-new1"));
        QCOMPARE(host.created[3].track, std::optional<QString>("t-new1"));
        QCOMPARE(host.created[3].start_ms, 1000);
    }

    // What each mode does with a file it cannot take.
    void skipped_files_are_announced_by_mode_data() {
        QTest::addColumn<ImportMode>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::newRow("timeline: unknown type") << ImportMode::Timeline << "notes.txt"
                                                << "未対応ファイルを省略しました：notes.txt";
        QTest::newRow("sequence media: audio") << ImportMode::AppendSequenceMedia << "s.wav"
                                               << "シーケンスへ連結できない素材を省略しました：s.wav";
        QTest::newRow("sequence: still, silently") << ImportMode::AppendSequence << "i.png" << "";
    }
    void skipped_files_are_announced_by_mode() {
        QFETCH(ImportMode, mode);
        QFETCH(QString, name);
        QFETCH(QString, status);
        FakeHost host;
        MediaImportQueue queue(host, host.services);
        testing::write_file(at(name), "x");
        queue.queue_job({at(name)}, 0, std::nullopt, mode);
        host.services.statuses.clear();
        queue.start_next_job();
        QTRY_VERIFY_WITH_TIMEOUT(idle(queue), 10000);
        QVERIFY(host.created.isEmpty());
        QCOMPARE(host.services.status_texts().isEmpty() ? QString() : host.services.status_texts().first(), status);
    }

    // A real probe: the video is placed with its probe result, which goes
    // into the cache under the file's identity, and the job waits while
    // edits are refused.
    void probed_video_is_placed_and_cached() {
        FakeHost host;
        host.ffprobe = ffprobe_;
        MediaImportQueue queue(host, host.services);
        host.blocked = true;
        queue.queue_job({video_}, 2000, QStringLiteral("t2"));
        queue.start_next_job();
        QTest::qWait(200);
        QVERIFY(host.created.isEmpty());
        QVERIFY(queue.processing_job());
        host.blocked = false;
        QTRY_VERIFY_WITH_TIMEOUT(idle(queue) && host.created.size() == 1, 30000);
        QCOMPARE(int(host.created[0].kind), int(ImportClipKind::Video));
        QCOMPARE(host.created[0].start_ms, 2000);
        const std::optional<VideoInfo> cached = queue.cached_probe_only(video_, QStringLiteral("video"));
        QVERIFY(cached);
        QCOMPARE(cached->width, 160);
        QVERIFY(cached->has_audio);
    }

    // A cancel advances the generation: the running probe's answer and the
    // waiting jobs are dropped, and nothing is placed.
    void cancel_drops_waiting_jobs_and_the_late_answer() {
        FakeHost host;
        host.ffprobe = ffprobe_;
        testing::write_script(at(QStringLiteral("ffprobe-slow")),
                              "sleep 1\nexec " + testing::shell_quoted(ffprobe_) + " \"$@\"");
        host.ffprobe = at(QStringLiteral("ffprobe-slow"));
        MediaImportQueue queue(host, host.services);
        queue.queue_job({video_}, 0, std::nullopt);
        queue.queue_job({video2_}, 0, std::nullopt);
        queue.start_next_job();
        QTRY_VERIFY_WITH_TIMEOUT(queue.media_probe_worker() != nullptr, 10000);
        QPointer<QThread> worker = queue.media_probe_worker();
        const std::int64_t before = queue.import_generation();
        queue.cancel_pending_imports();
        QCOMPARE(queue.import_generation(), before + 1);
        QVERIFY(queue.pending_jobs().isEmpty());
        QVERIFY(!queue.processing_job());
        QVERIFY(!queue.media_probe_context());
        QVERIFY(worker->isInterruptionRequested());
        QTRY_VERIFY_WITH_TIMEOUT(!queue.media_probe_worker(), 20000);
        QTest::qWait(100);
        QVERIFY(host.created.isEmpty());
        QVERIFY(!queue.import_busy());
    }

    // The file is rewritten by the first probe run: its answer is dropped and
    // the file probed again, and the clip has the new content.
    void file_changed_under_its_probe_is_probed_again() {
        FakeHost host;
        const QString changing = at(QStringLiteral("changing.mp4"));
        QVERIFY(QFile::copy(video2_, changing));
        const QString marker = at(QStringLiteral("changed-once"));
        const QString counter = at(QStringLiteral("runs"));
        testing::write_script(at(QStringLiteral("ffprobe-changing")),
                              "echo run >> " + testing::shell_quoted(counter) + "\nif [ ! -e " +
                                  testing::shell_quoted(marker) + " ]; then touch " + testing::shell_quoted(marker) +
                                  "; cp " + testing::shell_quoted(video_) + " " + testing::shell_quoted(changing) +
                                  "; fi\nexec " + testing::shell_quoted(ffprobe_) + " \"$@\"");
        host.ffprobe = at(QStringLiteral("ffprobe-changing"));
        int runs_at_create = -1;
        host.on_create = [&] {
            QFile runs(counter);
            runs_at_create = runs.open(QIODevice::ReadOnly) ? int(runs.readAll().count('\n')) : 0;
        };
        MediaImportQueue queue(host, host.services);
        queue.queue_job({changing}, 0, std::nullopt);
        queue.start_next_job();
        QTRY_VERIFY_WITH_TIMEOUT(idle(queue) && host.created.size() == 1, 30000);
        // Two probes, one ffprobe run each (the file's end is read after
        // the import).
        QCOMPARE(runs_at_create, 2);
        QVERIFY(host.services.status_texts().contains(
            QStringLiteral("素材の内容が変わったため、最新の状態をもう一度確認しています：changing.mp4")));
        const std::optional<VideoInfo> cached = queue.cached_probe_only(changing, QStringLiteral("video"));
        QVERIFY(cached && cached->has_audio);  // the copy of the video with audio
    }

    // A video without a usable frame rate is placed all the same, and the
    // user is told that it follows the sequence's rate; audio has no rate.
    void video_without_a_usable_rate_is_placed_with_a_warning() {
        FakeHost host;
        host.ffprobe = ffprobe_;
        MediaImportQueue queue(host, host.services);
        const QStringList names{QStringLiteral("no-rate.mp4"), QStringLiteral("absurd-rate.mp4"),
                                QStringLiteral("rated.mp4"), QStringLiteral("voice.wav")};
        const QList<double> rates{0.0, 90000.0, 25.0, 0.0};
        QStringList paths;
        for (int i = 0; i < names.size(); ++i) {
            const QString file = at(names[i]);
            testing::write_file(file, "not probed: the cache answers");
            VideoInfo info;
            info.duration_ms = 1000;
            info.fps = rates[i];
            queue.remember_probe_result(file, names[i].endsWith(QLatin1String(".wav")) ? QStringLiteral("audio")
                                                                                        : QStringLiteral("video"),
                                        info);
            paths << file;
        }
        queue.queue_job(paths, 0, QStringLiteral("t1"));
        queue.start_next_job();
        QTRY_VERIFY_WITH_TIMEOUT(idle(queue), 10000);
        QCOMPARE(files_of(host.created), names);
        const QString warning = QStringLiteral("フレームレートを読み取れない素材です。シーケンスのフレームレートで扱います：%1");
        QStringList warnings;
        for (const QString &status : host.services.status_texts())
            if (status.startsWith(warning.left(10))) warnings << status;
        QCOMPARE(warnings, (QStringList{warning.arg(names[0]), warning.arg(names[1])}));
    }

    // A file cut short and a whole one imported together: each import waits
    // for one ffprobe run, the content ends are read only after the job,
    // and only the file cut short is told, with what it holds; its cache
    // entry is complete afterwards.
    void a_source_cut_short_is_told_after_its_import_and_a_whole_one_is_not() {
        const QString cut = at(QStringLiteral("cut.mp4"));
        QString error;
        QVERIFY2(testing::make_cut_short_video(cut, 10.0, 0.1, &error), qPrintable(error));
        const QString count = at(QStringLiteral("import-runs"));
        QFile::remove(count);
        testing::write_script(at(QStringLiteral("ffprobe-counting")),
                              "echo x >> " + testing::shell_quoted(count) + "\nexec " + testing::shell_quoted(ffprobe_) + " \"$@\"");
        const auto runs = [&] {
            QFile file(count);
            return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
        };
        FakeHost host;
        host.ffprobe = at(QStringLiteral("ffprobe-counting"));
        QList<int> runs_at_create;
        host.on_create = [&] { runs_at_create << runs(); };
        MediaImportQueue queue(host, host.services);
        queue.queue_job({cut, video_}, 0, QStringLiteral("t1"));
        queue.start_next_job();
        QTRY_VERIFY_WITH_TIMEOUT(idle(queue) && host.created.size() == 2, 30000);
        QCOMPARE(runs_at_create, (QList<int>{1, 2}));
        QTRY_VERIFY_WITH_TIMEOUT(!queue.content_end_check_busy() && host.content_ends.size() == 2, 30000);
        QCOMPARE(host.content_ends[0].file, QStringLiteral("cut.mp4"));
        QCOMPARE(host.content_ends[0].kind, QStringLiteral("video"));
        QVERIFY2(std::abs(host.content_ends[0].stated_ms - 10000) <= 100, qPrintable(QString::number(host.content_ends[0].stated_ms)));
        const std::int64_t end = host.content_ends[0].content_end_ms;
        QVERIFY2(end > 0 && end < 5000, qPrintable(QString::number(end)));
        QCOMPARE(host.content_ends[1].file, QStringLiteral("a.mp4"));
        QCOMPARE(host.content_ends[1].content_end_ms, std::int64_t(0));
        const QString report = QStringLiteral("素材が記録上の長さより前で終わっています：cut.mp4（記録 %1 ms / 読み取れるのは %2 ms まで）")
                                   .arg(host.content_ends[0].stated_ms)
                                   .arg(end);
        QCOMPARE(host.services.status_texts().count(report), 1);
        QCOMPARE(host.services.status_texts().filter(QStringLiteral("素材が記録上の長さより前で終わっています")).size(), 1);
        const std::optional<VideoInfo> cached = queue.cached_probe_only(cut, QStringLiteral("video"));
        QVERIFY(cached && !cached->content_end_pending);
        QCOMPARE(cached->content_end_ms, end);
        const std::optional<VideoInfo> whole = queue.cached_probe_only(video_, QStringLiteral("video"));
        QVERIFY(whole && !whole->content_end_pending && whole->content_end_ms == 0);
        // Importing the same files again reads nothing more.
        const int before = runs();
        queue.queue_job({cut, video_}, 0, QStringLiteral("t1"));
        queue.start_next_job();
        QTRY_VERIFY_WITH_TIMEOUT(idle(queue) && host.created.size() == 4, 30000);
        QVERIFY(!queue.content_end_check_busy());
        QCOMPARE(runs(), before);
    }

    // The export's checks read, at once, every source whose clips still wait
    // for their content end: the file cut short is marked and told, the
    // whole one is not, a missing one is left to the missing-source check,
    // and a check waiting in the background for the same record is dropped.
    void settling_reads_every_pending_source_at_once() {
        const QString cut = at(QStringLiteral("cut-settle.mp4"));
        QString error;
        QVERIFY2(testing::make_cut_short_video(cut, 10.0, 0.1, &error), qPrintable(error));
        const VideoInfo cut_info = probe_video(ffprobe_, cut);
        const VideoInfo whole_info = probe_video(ffprobe_, video_);
        QVERIFY(cut_info.content_end_pending && whole_info.content_end_pending);
        FakeHost host;
        host.ffprobe = ffprobe_;
        MediaImportQueue queue(host, host.services);
        // The background check is made but never runs: the test answers for it.
        queue.set_worker_starter([](QThread *) {});
        host.clips = {{QStringLiteral("c1"), ClipKind::Video, cut, false, true, cut_info.duration_ms},
                      {QStringLiteral("c2"), ClipKind::Video, cut, false, true, cut_info.duration_ms},
                      {QStringLiteral("c3"), ClipKind::Video, video_, false, true, whole_info.duration_ms},
                      {QStringLiteral("c4"), ClipKind::Video, at(QStringLiteral("gone.mp4")), false, true, 1000},
                      {QStringLiteral("c5"), ClipKind::Video, video_, false, false, whole_info.duration_ms}};
        queue.remember_probe_result(cut, QStringLiteral("video"), cut_info);
        queue.remember_probe_result(video_, QStringLiteral("video"), whole_info);
        auto *background = qobject_cast<ContentEndWorker *>(queue.content_end_checks.worker.data());
        QVERIFY(background);
        QCOMPARE(queue.content_end_checks.queue.size(), 1);  // the whole file waits behind it
        queue.settle_content_end_checks();
        QVERIFY(queue.content_end_checks.queue.isEmpty());
        QCOMPARE(host.content_ends.size(), 2);
        QCOMPARE(host.content_ends[0].file, QStringLiteral("cut-settle.mp4"));
        QVERIFY2(host.content_ends[0].content_end_ms > 0 && host.content_ends[0].content_end_ms < 5000,
                 qPrintable(QString::number(host.content_ends[0].content_end_ms)));
        QCOMPARE(host.content_ends[1].file, QStringLiteral("a.mp4"));
        QCOMPARE(host.content_ends[1].content_end_ms, std::int64_t(0));
        QCOMPARE(host.services.status_texts().filter(QStringLiteral("素材が記録上の長さより前で終わっています：cut-settle.mp4")).size(), 1);
        for (const SourcedClip &clip : host.clips)
            QCOMPARE(clip.content_end_pending, clip.layer_id == u"c4");
        const std::optional<VideoInfo> cached = queue.cached_probe_only(cut, QStringLiteral("video"));
        QVERIFY(cached && !cached->content_end_pending);
        QCOMPARE(cached->content_end_ms, host.content_ends[0].content_end_ms);
        // The background answer for the same record comes late: nothing is
        // told twice.
        Q_EMIT background->checked(background->token(), host.content_ends[0].content_end_ms);
        QCOMPARE(host.services.status_texts().filter(QStringLiteral("素材が記録上の長さより前で終わっています")).size(), 1);
    }

    // The probe cache keeps the most recent entries; a lookup makes an
    // entry recent again.
    void probe_cache_keeps_the_most_recent() {
        FakeHost host;
        MediaImportQueue queue(host, host.services);
        const int limit = queue.probe_cache_limit();
        const QString file = at(QStringLiteral("cache.png"));
        make_image(file);
        VideoInfo remembered;
        remembered.duration_ms = 4242;
        queue.remember_probe_result(file, QStringLiteral("video"), remembered);
        for (int i = 0; i < limit; ++i) {
            VideoInfo info;
            info.duration_ms = i;
            queue.store_probe_cache_entry(QStringLiteral("/k/%1").arg(i), info);
            if (i == limit / 2) QVERIFY(queue.cached_probe_only(file, QStringLiteral("video")));
        }
        QCOMPARE(queue.caches().probe_infos.size(), qsizetype(limit));
        QCOMPARE(queue.cached_probe_only(file, QStringLiteral("video")), std::optional<VideoInfo>(remembered));
        QVERIFY(!queue.caches().probe_infos.contains(QStringLiteral("/k/0")));
        QVERIFY(queue.caches().probe_infos.contains(QStringLiteral("/k/1")));
        // Another kind is another entry.
        QVERIFY(!queue.cached_probe_only(file, QStringLiteral("audio")));
        // The synchronous probe of restores answers from the cache once it
        // has probed, and refuses without ffprobe.
        host.ffprobe = ffprobe_;
        const VideoInfo probed = queue.cached_media_probe(video2_, QStringLiteral("video"));
        QCOMPARE(probed.width, 160);
        host.ffprobe = at(QStringLiteral("no-such-ffprobe"));
        QCOMPARE(queue.cached_media_probe(video2_, QStringLiteral("video")), probed);
        host.ffprobe.reset();
        QVERIFY_THROWS_EXCEPTION(RuntimeError, queue.cached_media_probe(file, QStringLiteral("audio")));
    }

    // The reference probe founds the sequence; files queued while it runs
    // follow it once it is done, appended to the sequence.
    void reference_probe_founds_and_queued_files_follow() {
        FakeHost host;
        host.ffprobe = ffprobe_;
        host.services.sequence = false;
        MediaImportQueue queue(host, host.services);
        QVERIFY(queue.load_file(video_));
        QVERIFY(queue.reference_probe_running());
        QCOMPARE(host.input, std::optional<QString>(QFileInfo(video_).canonicalFilePath()));
        QVERIFY(!queue.load_file(video2_));  // queued behind the running probe
        QCOMPARE(host.services.status_texts().last(), QStringLiteral("別の動画を解析中です。追加素材は完了後に読み込みます。"));
        QTRY_VERIFY_WITH_TIMEOUT(idle(queue) && host.created.size() == 1, 30000);
        QCOMPARE(host.founded.size(), 1);
        QCOMPARE(host.founded.first().width, 160);
        QCOMPARE(queue.references.saved_reference_media["width"].get<int>(), 160);
        QCOMPARE(int(host.created.first().kind), int(ImportClipKind::SequenceVideo));
        QCOMPARE(host.created.first().file, QStringLiteral("b.mp4"));
    }

    // A failed reference probe drops the files waiting behind it and says
    // how many.
    void reference_probe_failure_reports_the_waiting_files() {
        FakeHost host;
        host.services.sequence = false;
        const QString broken = at(QStringLiteral("broken.mp4"));
        testing::write_file(broken, QByteArray(4096, 'x'));
        testing::write_script(at(QStringLiteral("ffprobe-late")),
                              "sleep 1\nexec " + testing::shell_quoted(ffprobe_) + " \"$@\"");
        host.ffprobe = at(QStringLiteral("ffprobe-late"));
        MediaImportQueue queue(host, host.services);
        QVERIFY(queue.load_file(broken));
        QVERIFY(queue.start_initial_media({video2_}, 0, std::nullopt, ImportMode::AppendSequence));
        QCOMPARE(queue.pending_jobs().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!queue.reference_probe_worker() && !host.messages.isEmpty(), 20000);
        QVERIFY(host.messages.first().startsWith(QStringLiteral("解析エラー|")));
        QVERIFY2(host.messages.first().endsWith(QStringLiteral("\n\n待機していた素材 1件も追加していません。")),
                 qPrintable(host.messages.first()));
        QVERIFY(queue.pending_jobs().isEmpty());
        QVERIFY(host.founded.isEmpty());
        QVERIFY(host.created.isEmpty());
    }

    // An answer of a project that was replaced meanwhile is dropped.
    void reference_answer_of_an_older_project_is_dropped() {
        FakeHost host;
        host.services.sequence = false;
        testing::write_script(at(QStringLiteral("ffprobe-late2")),
                              "sleep 1\nexec " + testing::shell_quoted(ffprobe_) + " \"$@\"");
        host.ffprobe = at(QStringLiteral("ffprobe-late2"));
        MediaImportQueue queue(host, host.services);
        QVERIFY(queue.load_file(video_));
        ++host.generation;  // another document took over
        QTRY_VERIFY_WITH_TIMEOUT(!queue.reference_probe_worker(), 20000);
        QVERIFY(host.founded.isEmpty());
        QVERIFY(host.messages.isEmpty());
    }

    // A source rewritten in place: its probe results, waveforms and clip
    // state go, it is reported as changed until probed again, and an
    // untouched project reports nothing.
    void rewritten_source_drops_what_was_derived_from_it() {
        FakeHost host;
        MediaImportQueue queue(host, host.services);
        const QString source = at(QStringLiteral("src.mp4"));
        QVERIFY(QFile::copy(video_, source));
        host.clips = {{QStringLiteral("v"), ClipKind::Video, source},
                      {QStringLiteral("o"), ClipKind::Video, video2_}};
        queue.remember_probe_result(source, QStringLiteral("video"), VideoInfo{});
        queue.remember_probe_result(video2_, QStringLiteral("video"), VideoInfo{});
        queue.waveforms.layer_keys.insert(QStringLiteral("v"), QStringLiteral("wave"));
        queue.waveforms.cache.insert(QStringLiteral("wave"), WaveformPeaks{QByteArray("\x10"), 40, 25});
        WaveformJob job;
        job.layer_id = QStringLiteral("v");
        job.key = QStringLiteral("wave");
        queue.waveforms.queue.append(job);
        QVERIFY(queue.refresh_project_source_identities().isEmpty());
        QVERIFY(host.forgotten.isEmpty());

        QFile::remove(source);
        QVERIFY(QFile::copy(video2_, source));
        struct timespec times[2] = {{0, UTIME_NOW}, {1900000000, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(source).constData(), times, 0);
        const QString canonical = queue.canonical_media_path(source);
        QCOMPARE(queue.refresh_project_source_identities(), QStringList{canonical});
        QCOMPARE(host.forgotten, QStringList{QStringLiteral("v")});
        QVERIFY(!queue.cached_probe_only(source, QStringLiteral("video")));
        QVERIFY(queue.cached_probe_only(video2_, QStringLiteral("video")));  // another file keeps its entry
        QVERIFY(queue.waveforms.cache.isEmpty());
        QVERIFY(queue.waveforms.queue.isEmpty());
        QVERIFY(!queue.waveforms.layer_keys.contains(QStringLiteral("v")));
        QVERIFY(queue.source_refresh_pending(ClipKind::Video, source));
        QVERIFY(!queue.source_refresh_pending(ClipKind::Video, video2_));
        // Reported until the fresh probe removes the key.
        QCOMPARE(queue.refresh_project_source_identities(), QStringList{canonical});
        queue.changed_sources().clear();
        QVERIFY(queue.refresh_project_source_identities().isEmpty());
    }

    // The re-probe of a rewritten source: queued once however often the
    // project is revalidated, held while playback runs, then the new file's
    // information reaches the host, the source leaves the changed and the
    // pending sets, and the project reports nothing any more.
    void rewritten_source_is_probed_again_once_and_released() {
        FakeHost host;
        host.ffprobe = ffprobe_;
        MediaImportQueue queue(host, host.services);
        const QString source = at(QStringLiteral("again.mp4"));
        QVERIFY(QFile::copy(video_, source));
        host.clips = {{QStringLiteral("v1"), ClipKind::Video, source}, {QStringLiteral("v2"), ClipKind::Video, source}};
        QVERIFY(queue.refresh_project_source_identities().isEmpty());
        QFile::remove(source);
        QVERIFY(QFile::copy(video2_, source));
        struct timespec times[2] = {{0, UTIME_NOW}, {1900000000, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(source).constData(), times, 0);
        const QString canonical = queue.canonical_media_path(source);
        host.held = true;
        QCOMPARE(queue.refresh_project_source_identities(), QStringList{canonical});
        QCOMPARE(queue.refresh_project_source_identities(), QStringList{canonical});
        QVERIFY(queue.restore_probe_pending(canonical, QStringLiteral("video")));
        QCOMPARE(queue.restore_probes.queue.size(), 1);  // one job for both clips and both calls
        QTest::qWait(100);
        QVERIFY(!queue.restore_probes.worker);  // held while playback runs

        host.held = false;
        QTRY_VERIFY_WITH_TIMEOUT(!queue.restore_probe_pending(canonical, QStringLiteral("video")), 20000);
        QCOMPARE(host.applied.size(), 1);
        QCOMPARE(host.applied[0].canonical, canonical);
        QCOMPARE(host.applied[0].kind, QStringLiteral("video"));
        QVERIFY(host.applied[0].changed);
        QVERIFY(host.applied[0].info.audio_streams.isEmpty());  // the new file has no sound
        QVERIFY(!queue.source_refresh_pending(ClipKind::Video, source));
        QVERIFY(queue.cached_probe_only(source, QStringLiteral("video")));
        QVERIFY(queue.refresh_project_source_identities().isEmpty());
        QCOMPARE(queue.restore_probes.completed_total, 1);
        QTRY_VERIFY(!queue.restore_probes.worker);
    }

    // A probe that keeps failing: the first failure is retried after the
    // pause with the source still pending; the second gives it up (offline,
    // said so) and the source is no longer pending.
    void failing_reprobe_is_retried_once_then_given_up() {
        FakeHost host;
        const QString fake = at(QStringLiteral("failing-ffprobe"));
        testing::write_script(fake, "echo 'broken stream' >&2\nexit 1");
        host.ffprobe = fake;
        MediaImportQueue queue(host, host.services);
        const QString source = at(QStringLiteral("unreadable-later.mp4"));
        QVERIFY(QFile::copy(video_, source));
        host.clips = {{QStringLiteral("v"), ClipKind::Video, source}};
        QVERIFY(queue.refresh_project_source_identities().isEmpty());
        testing::write_file(source, "rewritten");
        const QString canonical = queue.canonical_media_path(source);
        QCOMPARE(queue.refresh_project_source_identities(), QStringList{canonical});

        const QString retry = QStringLiteral(
            "オンライン素材の読み込みが一時的に完了しなかったため、1500ミリ秒後に再確認します（1/1）。");
        QTRY_VERIFY_WITH_TIMEOUT(host.services.status_texts().contains(retry), 20000);
        QVERIFY(queue.restore_probe_pending(canonical, QStringLiteral("video")));
        QVERIFY(host.given_up.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!host.given_up.isEmpty(), 20000);
        QCOMPARE(host.given_up, QStringList{canonical});
        QVERIFY(host.services.status_texts().last().startsWith(QStringLiteral("素材情報のバックグラウンド更新を省略しました: ")));
        QVERIFY(queue.references.forced_offline_paths.contains(canonical));
        QCOMPARE(queue.restore_probes.failed_total, 1);
        QVERIFY(host.applied.isEmpty());
        QTRY_VERIFY(!queue.restore_probe_pending(canonical, QStringLiteral("video")));
    }
};

QTEST_MAIN(TestMediaImportQueue)
#include "tst_media_import_queue.moc"
