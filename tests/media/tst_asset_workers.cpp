// The waveform, thumbnail and paused-still workers on real media generated
// at test time, observed through their signals: peaks per 25 ms on the
// material clock, the persistent cache, frames written by ffmpeg, and
// cancellation that leaves no child, no file and no signal.
#include "../runtime/session_env_fixture.h"
#include "media/asset_workers.h"
#include "media_test_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <mutex>

using namespace velmora;
using namespace velmora::media;
using velmora::testing::shell_quoted;
using velmora::testing::write_file;
using velmora::testing::write_script;

namespace {

// An in-memory store handed to a worker through a shared pointer. The mutex guards calls that come
// from the worker's thread. The tests touch the entries without it, but only before the worker
// starts or after its finished signal.
class MemoryCache : public WaveformCacheStore {
public:
    std::optional<WaveformPeaks> load(const QString &token) override {
        std::lock_guard<std::mutex> guard(lock);
        ++loads;
        const auto it = entries.find(token);
        if (it == entries.end()) return std::nullopt;
        // Returns a copy made under the lock, so the caller holds nothing that points into the
        // hash once the lock is released.
        return *it;
    }
    bool enqueue(const QString &token, const WaveformPeaks &payload) override {
        std::lock_guard<std::mutex> guard(lock);
        entries.insert(token, payload);
        // The payload is stored whatever accept says: setting it to false changes only the answer
        // the caller gets, not the entries.
        return accept;
    }
    std::mutex lock;
    QHash<QString, WaveformPeaks> entries;
    int loads = 0;
    bool accept = true;
};

// (width, height) of a baseline or progressive JPEG.
std::pair<int, int> jpeg_size(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {0, 0};
    const QByteArray data = file.readAll();
    // Starts after the two bytes of the start-of-image marker and takes the first FF C0 or FF C2
    // it meets. The bound keeps i + 8, the last byte read for the size, inside the data.
    for (qsizetype i = 2; i + 8 < data.size(); ++i) {
        const auto marker = static_cast<unsigned char>(data[i + 1]);
        if (static_cast<unsigned char>(data[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            const auto byte = [&](qsizetype k) { return int(static_cast<unsigned char>(data[k])); };
            // Both sizes are stored high byte first, height before width, so the pair is swapped
            // on return. A width of 1280 is the bytes 5 and 0: 5 * 256 + 0; a height of 720 is 2
            // and 208: 2 * 256 + 208.
            return {byte(i + 7) * 256 + byte(i + 8), byte(i + 5) * 256 + byte(i + 6)};
        }
    }
    // A file with no frame header gives the same zero size as one that cannot be opened, so a size
    // check on the result also checks that a JPEG was written.
    return {0, 0};
}

// Signal 0 delivers nothing and only asks whether the process exists. The test for a positive pid
// matters because kill takes 0 and negative numbers as process groups, which would look alive. An
// ended child that its parent has not waited for still exists, so a false answer also shows that
// the child was reaped.
bool process_alive(qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) == 0; }

// Gives -1 while the file does not exist and 0 while it is still empty, so callers that poll for a
// value above 0 wait through both states.
qint64 read_pid(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    return file.readAll().trimmed().toLongLong();
}

}  // namespace

// The tests share one temporary folder, the ffmpeg path and one generated clip, all set up in
// initTestCase. The folder lives for the whole run, so each test uses file names of its own in it.
// Workers run on their real threads and are watched through spies that are connected before start,
// so that no signal of a fast worker is missed.
class TestAssetWorkers : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString ffmpeg;
    QString video;  // 1 s, 160x90, one sine stream

private Q_SLOTS:
    // Qt Test runs this first and skips the other tests when it fails, so they use the ffmpeg path
    // and the clip without testing them again.
    void initTestCase() {
        ffmpeg = velmora::testing::find_program(QStringLiteral("ffmpeg"));
        QVERIFY2(!ffmpeg.isEmpty(), "ffmpeg is needed");
        video = dir.filePath(QStringLiteral("clip.mp4"));
        QString error;
        QVERIFY2(velmora::testing::make_test_video(video, 1.0, QStringLiteral("25"), 1, &error), qPrintable(error));
    }

    // The rows fit a magnitude scaled by 255 / 32767 and rounded. 16384 gives 127.504, so 128; 64
    // gives 0.498, so 0; 65 gives 0.506, so 1. The negative end is one larger than the positive,
    // yet -32768 gives 255.008 and still lands on 255, within one byte.
    void block_peaks_table_data() {
        QTest::addColumn<int>("sample");
        QTest::addColumn<int>("peak");
        QTest::newRow("half") << 16384 << 128;
        QTest::newRow("quiet") << 64 << 0;
        QTest::newRow("just audible") << 65 << 1;
        QTest::newRow("max") << 32767 << 255;
        QTest::newRow("min") << -32768 << 255;
    }
    void block_peaks_table() {
        QFETCH(int, sample);
        QFETCH(int, peak);
        // 200 bytes are 100 samples of 16 bits, which is 25 ms at 4 kHz. The sample under test is
        // the sixth, at bytes 10 and 11, low byte first: 16384 is 0x4000, stored as 00 40. The
        // 13-byte call below therefore still covers it, as the last whole sample.
        QByteArray block(200, '\0');
        block[10] = char(sample & 0xFF);
        block[11] = char((sample >> 8) & 0xFF);
        QCOMPARE(waveform_block_peak(block.constData(), block.size()), peak);
        QCOMPARE(waveform_block_peak(block.constData(), 0), 0);
        QCOMPARE(waveform_block_peak(block.constData(), 13), peak);  // the odd trailing byte is ignored
    }

    void alignment_to_the_material_clock() {
        const QByteArray decoded(400, char(9));
        // A start 200 ms late is 200 / 25 = 8 silent peaks in front. With the 400 decoded peaks
        // that makes 408, cut back to the 10000 / 25 = 400 that the duration allows.
        const QByteArray late = align_waveform_peaks(decoded, 200, 10000);
        QCOMPARE(late.size(), 400);
        QCOMPARE(late.left(8), QByteArray(8, '\0'));
        QCOMPARE(late.at(8), char(9));
        // A start of -100 ms means 4 peaks lie before the material's zero. Of the 400 peaks 396
        // remain, 6 ones and 390 twos, and 4 zeros at the end restore the length.
        const QByteArray early = align_waveform_peaks(QByteArray(10, char(1)) + QByteArray(390, char(2)), -100, 10000);
        QCOMPARE(early.size(), 400);
        QCOMPARE(early.left(6), QByteArray(6, char(1)));  // the first 4 of 10 dropped
        QCOMPARE(early.right(4), QByteArray(4, '\0'));    // then filled up to 400
        // 1000 ms early asks for 40 peaks to be dropped where only 3 exist, so nothing is left. A
        // duration of 0 sets no length to fill up to, and the result stays empty.
        QCOMPARE(align_waveform_peaks(QByteArray(3, char(1)), -1000, 0), QByteArray());
        // A crafted duration cannot ask for more than the cap.
        QCOMPARE(align_waveform_peaks(QByteArray(), 0, std::numeric_limits<std::int64_t>::max()).size(),
                 qsizetype(WAVEFORM_MAX_DURATION_MS / 25));
        // The silence put in front is bounded as well. Without the cap, this start would ask for
        // about 3.7e17 zero bytes.
        QCOMPARE(align_waveform_peaks(QByteArray(), std::numeric_limits<std::int64_t>::max(), 0).size(),
                 qsizetype(WAVEFORM_MAX_DURATION_MS / 25));
    }

    // The decoder's output arrives in pipe-sized pieces that split blocks
    // anywhere; the peaks must not depend on where.
    void peak_reader_matches_whole_blocks_whatever_the_chunking_data() {
        // Odd sizes put the two bytes of one sample into different feeds. 65536 is more than the
        // 2100 bytes of input, so that row hands over everything in one call.
        QTest::addColumn<int>("chunk");
        QTest::newRow("byte by byte") << 1;
        QTest::newRow("odd pieces") << 7;
        QTest::newRow("one short of a block") << 199;
        QTest::newRow("exact blocks") << 200;
        QTest::newRow("one past a block") << 201;
        QTest::newRow("pipe buffer") << 65536;
    }
    void peak_reader_matches_whole_blocks_whatever_the_chunking() {
        QFETCH(int, chunk);
        // 10.5 blocks: block k holds one sample of k * 3000, the half block 1000.
        QByteArray pcm(2100, '\0');
        for (int k = 0; k <= 10; ++k) {
            const int sample = k < 10 ? k * 3000 : 1000;
            // The sample sits at the third place of its block, the rest being zeros. The values
            // rise to 27000 for block 9, so neighbouring blocks have different peaks and a block
            // cut at the wrong place shows up in the comparison.
            pcm[k * 200 + 4] = char(sample & 0xFF);
            pcm[k * 200 + 5] = char((sample >> 8) & 0xFF);
        }
        WaveformPeakReader reader;
        for (qsizetype at = 0; at < pcm.size(); at += chunk)
            reader.feed(pcm.constData() + at, std::min<qsizetype>(chunk, pcm.size() - at));
        QCOMPARE(reader.peaks().size(), 10);  // the half block waits for the end
        reader.finish();
        // The expected bytes come from waveform_block_peak over the uncut buffer. Its scale is
        // pinned by block_peaks_table, so this test depends only on how the reader joins the
        // pieces. The last block is measured over its own 100 bytes.
        QByteArray expected;
        for (int k = 0; k < 10; ++k) expected.append(char(waveform_block_peak(pcm.constData() + k * 200, 200)));
        expected.append(char(waveform_block_peak(pcm.constData() + 2000, 100)));
        QCOMPARE(reader.peaks(), expected);
        QVERIFY(!reader.full());
    }

    void peak_reader_is_bounded_by_its_count() {
        WaveformPeakReader reader(3);
        // 1050 bytes are five blocks and a quarter, while the reader may keep three peaks. Neither
        // the second feed nor the finish, which would otherwise flush a partial block, may add a
        // fourth.
        const QByteArray loud(200 * 5 + 50, char(0x7f));
        reader.feed(loud.constData(), loud.size());
        QVERIFY(reader.full());
        reader.feed(loud.constData(), loud.size());
        reader.finish();
        QCOMPARE(reader.peaks().size(), 3);
        // The count limit and the duration limit describe the same length at 25 ms a peak, so
        // changing one of them alone fails here.
        QCOMPARE(WAVEFORM_MAX_PEAKS, qsizetype(WAVEFORM_MAX_DURATION_MS / 25));
    }

    // An hour of 4 kHz mono decodes to 28.8 MB of PCM, far more than any
    // output buffer; sound only in its last seconds must still reach the
    // peaks at the end, where a dropped stretch would leave zero padding.
    void long_source_keeps_its_peaks_to_the_very_end() {
        const QString wav = dir.filePath(QStringLiteral("hour.wav"));
        QString error;
        // The volume filter works out its expression once per audio frame: gain 0 before 3590 s
        // and 1 from there on. The sound therefore starts at a frame border near 3590 s, not at an
        // exact sample.
        QVERIFY2(velmora::testing::run_ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                               QStringLiteral("sine=frequency=440:sample_rate=4000"),
                                               QStringLiteral("-af"),
                                               QStringLiteral("volume='if(gte(t,3590),1,0)':eval=frame"),
                                               QStringLiteral("-t"), QStringLiteral("3600"), QStringLiteral("-ac"),
                                               QStringLiteral("1"), QStringLiteral("-c:a"), QStringLiteral("pcm_s16le"),
                                               wav},
                                              &error),
                 qPrintable(error));
        WaveformWorker worker(ffmpeg, wav, 0, QStringLiteral("hour"), 3600000, 0);
        QSignalSpy succeeded(&worker, &WaveformWorker::succeeded);
        QSignalSpy finished(&worker, &QThread::finished);
        worker.start();
        // A wait on the spy sees only a new emission. A worker that ended before this line would
        // make it time out, so the spy is checked for a recorded signal first. The other tests
        // wait in the same way.
        QVERIFY(!finished.isEmpty() || finished.wait(120000));
        QCOMPARE(succeeded.size(), 1);
        const QByteArray peaks = succeeded.first().at(1).value<WaveformPeaks>().peaks;
        // 3600000 ms at 25 ms a peak. The length alone proves little, since missing peaks are
        // filled with zeros up to the duration; the checks on the tail below tell the two apart.
        QCOMPARE(peaks.size(), 144000);
        QCOMPARE(peaks.at(1000), '\0');                                   // silent start
        QCOMPARE(peaks.at(143000), '\0');                                 // 3575 s: still silent
        // From 3590.5 s to the end: the sine (an eighth of full scale), every
        // 25 ms of it.
        const QByteArray tail = peaks.mid(143620);
        // Peak 143620 stands for 3590.5 s, half a second after the gain opens, which leaves room
        // for the frame border. From there to 144000 there are 380 peaks, or 9.5 s.
        QCOMPARE(tail.size(), 380);
        // An eighth of full scale is a peak of about 32, so a limit of 10 leaves a margin and
        // still rejects padding. The cast is needed because a plain char may be signed and would
        // turn peaks above 127 negative. The failure text gives the number of zero peaks.
        QVERIFY2(std::all_of(tail.begin(), tail.end(), [](char peak) { return static_cast<unsigned char>(peak) > 10; }),
                 qPrintable(QString::number(tail.count('\0'))));
    }

    void waveform_from_real_audio_with_late_start() {
        auto cache = std::make_shared<MemoryCache>();
        // The arguments after the token are the duration, 1000 ms, and the start, 200 ms. They
        // give 1000 / 25 = 40 peaks, of which the first 200 / 25 = 8 are silence put in front;
        // peak 10, read below, lies past them.
        WaveformWorker worker(ffmpeg, video, 0, QStringLiteral("tok"), 1000, 200, cache);
        QSignalSpy succeeded(&worker, &WaveformWorker::succeeded);
        QSignalSpy finished(&worker, &QThread::finished);
        worker.start();
        QVERIFY(!finished.isEmpty() || finished.wait(velmora::testing::scaled_ms(30000)));
        QCOMPARE(succeeded.size(), 1);
        QCOMPARE(succeeded.first().at(0).toString(), QStringLiteral("tok"));
        const auto payload = succeeded.first().at(1).value<WaveformPeaks>();
        QCOMPARE(payload.peaks.size(), 40);
        QCOMPARE(payload.peaks.left(8), QByteArray(8, '\0'));
        QVERIFY(static_cast<unsigned char>(payload.peaks.at(10)) > 0);  // the sine is audible
        QCOMPARE(payload.duration_ms, 1000);
        QCOMPARE(payload.points_per_second, 40);
        // The store starts empty, so the worker misses, decodes and then offers its result. The
        // write counts as queued because MemoryCache accepts by default.
        QVERIFY(!worker.persistent_cache_hit);
        QVERIFY(worker.persistent_cache_write_attempted);
        QVERIFY(worker.persistent_cache_write_queued);
        QVERIFY(cache->entries.contains(QStringLiteral("tok")));
        QVERIFY(worker_run_completed_at(&worker).has_value());
    }

    void waveform_without_duration_keeps_every_peak() {
        WaveformWorker worker(ffmpeg, video);
        // With no token given, the worker builds one from the path, two colons and the audio
        // stream index, here 0.
        QCOMPARE(worker.token, QFileInfo(video).absoluteFilePath() + QStringLiteral("::0"));
        QSignalSpy succeeded(&worker, &WaveformWorker::succeeded);
        QSignalSpy finished(&worker, &QThread::finished);
        worker.start();
        QVERIFY(!finished.isEmpty() || finished.wait(velmora::testing::scaled_ms(30000)));
        QCOMPARE(succeeded.size(), 1);
        const auto payload = succeeded.first().at(1).value<WaveformPeaks>();
        // With no duration there is no padding or cutting to an exact 40, so the count is whatever
        // the decoder delivers for about one second, and a small range is allowed. The reported
        // duration then follows from the count: 40 peaks would give 1000 ms.
        QVERIFY(payload.peaks.size() >= 39 && payload.peaks.size() <= 42);
        QCOMPARE(payload.duration_ms, std::int64_t(payload.peaks.size()) * 25);
    }

    // Without a token of its own the worker names the source by its real
    // path: through a link and directly, the same cache entry.
    void default_waveform_token_resolves_links() {
        const QString link = dir.filePath(QStringLiteral("through-link.mp4"));
        // QFile::link does not replace an existing file, so the name has to be free first.
        QFile::remove(link);
        QVERIFY(QFile::link(video, link));
        const QString real = QFileInfo(video).canonicalFilePath();
        QCOMPARE(WaveformWorker(ffmpeg, link, 1).token, real + QStringLiteral("::1"));
        QCOMPARE(WaveformWorker(ffmpeg, video, 1).token, real + QStringLiteral("::1"));
        // A file that does not exist has no canonical path, as Qt returns an empty string for it.
        // The token must then fall back to the cleaned absolute path, with "sub/.." folded away,
        // or all missing files would share one token.
        const QString missing = dir.filePath(QStringLiteral("sub/../missing.wav"));
        QCOMPARE(WaveformWorker(ffmpeg, missing).token, dir.filePath(QStringLiteral("missing.wav")) + QStringLiteral("::0"));
    }

    void persistent_cache_hit_starts_no_ffmpeg() {
        auto cache = std::make_shared<MemoryCache>();
        // Three peaks at 40 a second are 75 ms, which matches the duration the worker is given
        // below.
        cache->entries.insert(QStringLiteral("k"), WaveformPeaks{QByteArray(3, char(7)), 40, 75});
        const QString marker = dir.filePath(QStringLiteral("ran"));
        const QString fake = dir.filePath(QStringLiteral("fake_ffmpeg_hit"));
        write_script(fake, "touch " + shell_quoted(marker));
        WaveformWorker worker(fake, video, 0, QStringLiteral("k"), 75, 0, cache);
        QSignalSpy succeeded(&worker, &WaveformWorker::succeeded);
        QSignalSpy finished(&worker, &QThread::finished);
        worker.start();
        QVERIFY(!finished.isEmpty() || finished.wait(velmora::testing::scaled_ms(10000)));
        QCOMPARE(succeeded.size(), 1);
        QCOMPARE(succeeded.first().at(1).value<WaveformPeaks>().peaks, QByteArray(3, char(7)));
        QVERIFY(worker.persistent_cache_hit);
        // A payload that came from the store is not written back to it.
        QVERIFY(!worker.persistent_cache_write_attempted);
        QVERIFY(!QFile::exists(marker));
    }

    void waveform_failure_texts() {
        const QString silent = dir.filePath(QStringLiteral("fake_ffmpeg_fail"));
        // The program fails without writing a word, so the worker has no error output to pass on
        // and must use its own fixed text.
        write_script(silent, "exit 3");
        WaveformWorker quiet(silent, video, 0, QStringLiteral("t"));
        QSignalSpy failed(&quiet, &WaveformWorker::failed);
        QSignalSpy finished(&quiet, &QThread::finished);
        quiet.start();
        QVERIFY(!finished.isEmpty() || finished.wait(velmora::testing::scaled_ms(10000)));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(1).toString(), QString::fromUtf8(WAVEFORM_FAILED_TEXT));

        // No audio stream: ffmpeg's own error text.
        const QString mute = dir.filePath(QStringLiteral("mute.mp4"));
        QVERIFY(velmora::testing::make_test_video(mute, 0.5, QStringLiteral("25"), 0));
        WaveformWorker none(ffmpeg, mute, 0, QStringLiteral("t"));
        QSignalSpy none_failed(&none, &WaveformWorker::failed);
        QSignalSpy none_finished(&none, &QThread::finished);
        none.start();
        QVERIFY(!none_finished.isEmpty() || none_finished.wait(velmora::testing::scaled_ms(30000)));
        QCOMPARE(none_failed.size(), 1);
        QVERIFY(!none_failed.first().at(1).toString().isEmpty());
        // The wording depends on the ffmpeg in use, so the test asks only for a text that is not
        // empty and is not the fixed one.
        QVERIFY(none_failed.first().at(1).toString() != QString::fromUtf8(WAVEFORM_FAILED_TEXT));
    }

    void waveform_cancel_leaves_no_child_and_no_signal() {
        const QString pid_file = dir.filePath(QStringLiteral("wave.pid"));
        const QString fake = dir.filePath(QStringLiteral("fake_ffmpeg_slow"));
        // The shell writes its own pid and then exec turns it into sleep under the same pid. The
        // number in the file is thus the very child the worker started. Without exec, sleep would
        // be a second process that the pid check could not see.
        write_script(fake, "echo $$ > " + shell_quoted(pid_file) + "\nexec sleep 60");
        WaveformWorker worker(fake, video, 0, QStringLiteral("t"), 1000);
        QSignalSpy succeeded(&worker, &WaveformWorker::succeeded);
        QSignalSpy failed(&worker, &WaveformWorker::failed);
        QSignalSpy finished(&worker, &QThread::finished);
        worker.start();
        QTRY_VERIFY_WITH_TIMEOUT(read_pid(pid_file) > 0, 10000);
        const qint64 pid = read_pid(pid_file);
        // Shows that the child runs before the cancel; without this the check for a dead process
        // at the end could pass for a child that had ended by itself.
        QVERIFY(process_alive(pid));
        worker.cancel();
        QVERIFY(!finished.isEmpty() || finished.wait(velmora::testing::scaled_ms(10000)));
        // A cancelled run ends with the thread's finished signal alone: it reports neither a
        // result nor an error.
        QCOMPARE(succeeded.size() + failed.size(), 0);
        QVERIFY(!process_alive(pid));
        // The process pointer is read under its lock, as the worker's own thread uses it too. The
        // guard is declared after the worker, so it is released before the worker is destroyed.
        std::lock_guard<std::mutex> guard(worker._process_lock);
        QVERIFY(!worker._process);
    }

    void thumbnail_from_real_video() {
        // The thumbs folder is not made here, so the run succeeds only if the worker creates the
        // missing parent folder.
        const QString output = dir.filePath(QStringLiteral("thumbs/one.jpg"));
        ThumbnailWorker worker(ffmpeg, video, 0.5, QStringLiteral("th"), output);
        QSignalSpy succeeded(&worker, &ThumbnailWorker::succeeded);
        QSignalSpy finished(&worker, &QThread::finished);
        worker.start();
        QVERIFY(!finished.isEmpty() || finished.wait(velmora::testing::scaled_ms(30000)));
        QCOMPARE(succeeded.size(), 1);
        QCOMPARE(succeeded.first().at(0).toString(), QStringLiteral("th"));
        QCOMPARE(succeeded.first().at(1).toString(), output);
        // 160x90 enlarged eight times is 1280x720, so a small source is scaled up to the box, not
        // left at its own size.
        QCOMPARE(jpeg_size(output), std::make_pair(1280, 720));  // fitted to the box, aspect kept
        // The position of 0.5 s is passed to ffmpeg with three decimals.
        QVERIFY(worker.command().contains(QStringLiteral("0.500")));
    }

    void thumbnail_default_output_is_private() {
        // Comes before the workers because their default output path is chosen on construction and
        // is expected under these folders.
        velmora::testing::IsolatedUserFolders folders;
        ThumbnailWorker worker(ffmpeg, video, 0.0, QStringLiteral("th"));
        const QFileInfo output(worker.output_path);
        QVERIFY(output.fileName().startsWith(QStringLiteral("novue_editor_thumb_")));
        QVERIFY(output.fileName().endsWith(QStringLiteral(".velcache")));
        QVERIFY(output.absoluteFilePath().startsWith(folders.base));
        QVERIFY(!output.absolutePath().startsWith(folders.tmp + QStringLiteral("/novue")));
        // Masks the folder's permissions to reading and writing by others; an empty set must
        // remain.
        QCOMPARE(QFileInfo(output.absolutePath()).permissions() & (QFile::ReadOther | QFile::WriteOther),
                 QFileDevice::Permissions());
        // A second request with the same inputs never shares the file.
        ThumbnailWorker again(ffmpeg, video, 0.0, QStringLiteral("th"));
        QVERIFY(again.output_path != worker.output_path);
        QSignalSpy succeeded(&worker, &ThumbnailWorker::succeeded);
        QSignalSpy finished(&worker, &QThread::finished);
        worker.start();
        QVERIFY(!finished.isEmpty() || finished.wait(velmora::testing::scaled_ms(30000)));
        QCOMPARE(succeeded.size(), 1);
        // Although the file is named .velcache, its content must be a JPEG with a readable frame
        // header.
        QVERIFY(jpeg_size(worker.output_path).first > 0);
    }

    void paused_still_exact_size_and_failure_removes_output() {
        const QString output = dir.filePath(QStringLiteral("stills/s.jpg"));
        // Asks for 3x1 and gets 3x2: a height below 2 is raised to 2, while the odd width stays as
        // it is, so sizes are not rounded to even numbers.
        PausedStillWorker worker(ffmpeg, video, 0.2, QStringLiteral("ps"), output, 3, 1);
        QCOMPARE(worker.width, 3);
        QCOMPARE(worker.height, 2);
        QSignalSpy succeeded(&worker, &PausedStillWorker::succeeded);
        QSignalSpy finished(&worker, &QThread::finished);
        worker.start();
        QVERIFY(!finished.isEmpty() || finished.wait(velmora::testing::scaled_ms(30000)));
        QCOMPARE(succeeded.size(), 1);
        QCOMPARE(jpeg_size(output), std::make_pair(3, 2));

        const QString fake = dir.filePath(QStringLiteral("fake_ffmpeg_empty"));
        // The loop runs through the arguments and keeps the last one, which is the output path.
        // The script creates that file empty and reports success, so an exit code of 0 is not
        // enough: the worker must notice the empty file, fail and remove it.
        write_script(fake, "for a; do last=$a; done\n: > \"$last\"\nexit 0");
        const QString empty = dir.filePath(QStringLiteral("stills/empty.jpg"));
        PausedStillWorker broken(fake, video, 0.0, QStringLiteral("ps"), empty, 64, 36);
        QSignalSpy failed(&broken, &PausedStillWorker::failed);
        QSignalSpy broken_finished(&broken, &QThread::finished);
        broken.start();
        QVERIFY(!broken_finished.isEmpty() || broken_finished.wait(velmora::testing::scaled_ms(10000)));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(1).toString(), QString::fromUtf8(PAUSED_STILL_FAILED_TEXT));
        QVERIFY(!QFile::exists(empty));
    }

    // The JPEGs the canvas shows while stopped, read as every image reader
    // reads a JPEG, against ffmpeg's own decode of a BT.709-tagged source:
    // within 3 levels per channel on every bar.
    void frames_keep_the_source_colours_data() {
        QTest::addColumn<bool>("still");
        QTest::newRow("paused still") << true;
        QTest::newRow("thumbnail") << false;
    }
    void frames_keep_the_source_colours() {
        QFETCH(bool, still);
        const QString bars = dir.filePath(QStringLiteral("bars709.mp4"));
        QString error;
        // Both rows read the same source, and the first one to run creates it.
        if (!QFileInfo::exists(bars)) QVERIFY2(velmora::testing::make_bt709_bars_video(bars, 2.0, &error), qPrintable(error));
        const QString output = dir.filePath(still ? QStringLiteral("stills/bars.jpg") : QStringLiteral("thumbs/bars.jpg"));
        // Held as a QThread because the test needs only start and finished, which both workers
        // inherit from it.
        std::unique_ptr<QThread> worker;
        if (still) worker = std::make_unique<PausedStillWorker>(ffmpeg, bars, 1.0, QStringLiteral("c"), output, 320, 180);
        else worker = std::make_unique<ThumbnailWorker>(ffmpeg, bars, 1.0, QStringLiteral("c"), output);
        QSignalSpy finished(worker.get(), &QThread::finished);
        worker->start();
        QVERIFY(!finished.isEmpty() || finished.wait(velmora::testing::scaled_ms(30000)));
        // Converting an image that failed to load gives a null image again, so the null check can
        // follow the conversion.
        const QImage frame = QImage(output).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!frame.isNull());
        const QImage reference = velmora::testing::decode_rgb_frame(bars, 1.0);
        QCOMPARE(reference.size(), QSize(320, 180));
        QStringList wrong;
        for (const auto &[name, at] : velmora::testing::bars_sample_points()) {
            // The sample points are fractions of the frame, because the two pictures can differ in
            // size: a still has the requested 320x180, a thumbnail is fitted to a larger box. At x
            // = 0.5 a frame 1280 wide is read at 640 and the reference at 160.
            const QColor seen = velmora::testing::mean_colour(frame, QPoint(int(at.x() * frame.width()), int(at.y() * frame.height())));
            const QColor expected = velmora::testing::mean_colour(reference, QPoint(int(at.x() * 320), int(at.y() * 180)));
            // Deviating bars are collected and not failed one by one, so the message names each of
            // them with the colour seen and the colour expected.
            if (velmora::testing::colour_difference(seen, expected) > 3)
                wrong << QStringLiteral("%1 %2 for %3").arg(name, seen.name(), expected.name());
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    void frame_workers_cancelled_leave_no_file_child_or_signal() {
        const QString pid_file = dir.filePath(QStringLiteral("frame.pid"));
        const QString fake = dir.filePath(QStringLiteral("fake_ffmpeg_frame"));
        // The script writes to the output path, its last argument, before it writes its pid. Once
        // the pid can be read the output file already exists, so its absence at the end proves
        // that the cancel removed it.
        write_script(fake, "for a; do last=$a; done\necho x > \"$last\"\necho $$ > " + shell_quoted(pid_file) +
                               "\nexec sleep 60");
        const QString thumb = dir.filePath(QStringLiteral("cancel/t.jpg"));
        const QString still = dir.filePath(QStringLiteral("cancel/s.jpg"));
        ThumbnailWorker thumbnail(fake, video, 0.0, QStringLiteral("a"), thumb);
        PausedStillWorker paused(fake, video, 0.0, QStringLiteral("b"), still, 10, 10);
        for (FrameWorkerBase *worker : {static_cast<FrameWorkerBase *>(&thumbnail), static_cast<FrameWorkerBase *>(&paused)}) {
            // Both rounds use one pid file. If it stayed, the second round would read the first
            // child's pid at once and cancel before its own child was up.
            QFile::remove(pid_file);
            QSignalSpy succeeded(worker, &FrameWorkerBase::succeeded);
            QSignalSpy failed(worker, &FrameWorkerBase::failed);
            QSignalSpy finished(worker, &QThread::finished);
            worker->start();
            QTRY_VERIFY_WITH_TIMEOUT(read_pid(pid_file) > 0, 10000);
            const qint64 pid = read_pid(pid_file);
            worker->cancel();
            QVERIFY(!finished.isEmpty() || finished.wait(velmora::testing::scaled_ms(10000)));
            QCOMPARE(succeeded.size() + failed.size(), 0);
            QVERIFY(!process_alive(pid));
        }
        // Checked after both workers have finished, when nothing can write to these paths any
        // more.
        QVERIFY(!QFile::exists(thumb));
        QVERIFY(!QFile::exists(still));
    }

    void frame_output_through_a_link_is_refused() {
        const QString victim = dir.filePath(QStringLiteral("victim.txt"));
        write_file(victim, "keep me");
        const QString link = dir.filePath(QStringLiteral("linked/out.jpg"));
        // The link itself has to be placed in this folder, so here the test makes the folder and
        // does not leave it to the worker.
        QDir().mkpath(QFileInfo(link).absolutePath());
        QVERIFY(QFile::link(victim, link));
        // Runs the real ffmpeg on a good source, so the link is the only thing that can make it
        // fail. Had the worker followed it, the target would now hold a picture and not its text.
        PausedStillWorker worker(ffmpeg, video, 0.0, QStringLiteral("l"), link, 16, 16);
        QSignalSpy failed(&worker, &PausedStillWorker::failed);
        QSignalSpy finished(&worker, &QThread::finished);
        worker.start();
        QVERIFY(!finished.isEmpty() || finished.wait(velmora::testing::scaled_ms(10000)));
        QCOMPARE(failed.size(), 1);
        QFile check(victim);
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), QByteArray("keep me"));
    }

    void thumbnail_failure_keeps_stderr_text() {
        const QString fake = dir.filePath(QStringLiteral("fake_ffmpeg_err"));
        // The spaces around the message must be trimmed from the reported text. This is the
        // counterpart of a program that fails silently: when there is error output, it is passed
        // on in place of a fixed text.
        write_script(fake, "echo '  broken input  ' >&2\nexit 1");
        ThumbnailWorker worker(fake, video, 0.0, QStringLiteral("x"), dir.filePath(QStringLiteral("e/t.jpg")));
        QSignalSpy failed(&worker, &ThumbnailWorker::failed);
        QSignalSpy finished(&worker, &QThread::finished);
        worker.start();
        QVERIFY(!finished.isEmpty() || finished.wait(velmora::testing::scaled_ms(10000)));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("broken input"));
    }
};

// Runs with a core application only, so no display is needed; QImage works without a GUI
// application. The include below is required because a class with Q_OBJECT is defined in a source
// file, and its generated code has to be compiled along with it.
QTEST_GUILESS_MAIN(TestAssetWorkers)
#include "tst_asset_workers.moc"
