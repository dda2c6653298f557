// The persistent waveform cache on a real folder: the record format, every
// check of a record read back, the bounded writer queue, pruning, clearing
// and closing.
#include "core/resource_utils.h"
#include "runtime/session_env_fixture.h"
#include "runtime/waveform_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <fcntl.h>
#include <sys/stat.h>

using namespace velmora;
using namespace velmora::testing;

namespace {

// One byte per peak, with the count derived from the duration: 10000 ms at 40 points per second
// gives 400 peaks, and 100 ms gives 4. Duration and peak count therefore agree unless a test
// changes one on purpose.
WaveformPayload sample_payload(qint64 duration_ms = 10000, qint64 points = 40) {
    QByteArray peaks(qsizetype(duration_ms * points / 1000), '\0');
    // The step of 7 makes neighbouring peaks differ, so shifted or cut payloads do not compare
    // equal by chance.
    for (qsizetype i = 0; i < peaks.size(); ++i) peaks[i] = char(i * 7 % 256);
    return {peaks, points, duration_ms};
}

// Holds the writer inside its commit until released.
struct WriterGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int arrived = 0;
    // Runs on the writer's side. The arrival is counted and announced before waiting, so the test
    // can tell that the writer is inside. Once open is set it stays set, and later commits pass
    // straight through.
    void pass() {
        std::unique_lock lock(mutex);
        ++arrived;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
    }
    // The predicate also covers a writer that arrived before this call. After 20 seconds without
    // an arrival it returns false, so a stuck writer fails the test instead of hanging it.
    bool wait_arrived() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return arrived > 0; });
    }
    void release() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

// A record whose digest is right for whatever metadata and peaks it holds,
// so that the metadata checks themselves are what refuses it.
QByteArray record_with(const QByteArray &metadata, const QByteArray &peaks) {
    // Only the header of this encoded record is used. It already carries the right payload length
    // for the peaks; the points and duration given here go away with the truncation.
    QByteArray record = _encode_record({peaks, 40, 1});
    record.truncate(_WAVEFORM_HEADER_SIZE);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The length 34 is the 33 characters of the text plus its terminating zero byte, which is part
    // of the hashed data. With 33 the digest would not match and every record built here would be
    // refused for the wrong reason.
    hash.addData(QByteArrayView("Velmora waveform cache payload v1", 34));
    hash.addData(metadata);
    hash.addData(peaks);
    // Writes the metadata length big-endian into bytes 12 to 19. A length of 61 leaves seven zero
    // bytes and puts 0x3d into byte 19.
    for (int i = 0; i < 8; ++i) record[12 + i] = char((quint64(metadata.size()) >> (8 * (7 - i))) & 0xff);
    // The digest fills bytes 28 to 59, the end of the 60-byte header, and covers the prefix, the
    // metadata and the peaks in that order.
    record.replace(28, 32, hash.result());
    return record + metadata + peaks;
}

// Fills from the last byte backwards, so the lowest eight bits land at the highest offset. For
// 4097 (0x1001) at offset 12 with width 8, byte 19 becomes 0x01, byte 18 becomes 0x10 and the rest
// zero.
void put_be(QByteArray &bytes, int offset, quint64 value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        bytes[offset + i] = char(value & 0xff);
        value >>= 8;
    }
}

bool write_bytes(const QString &path, const QByteArray &bytes) { return write_text_file(path, bytes); }

// Sets access and modification time to the same whole second. Pruning goes by age, so the tests
// give records fixed times instead of waiting between writes. A link would have its own times
// changed, not its target's.
void set_file_mtime(const QString &path, qint64 seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
}

// Counts finished records only: the name filter leaves out temporary files and foreign files such
// as notes.txt.
QStringList record_files(const QString &root) {
    return QDir(root).entryList({QStringLiteral("*.vwave")}, QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

// Each test makes its own temporary folder. Writes happen in the background, so a test calls
// flush() before it looks at files or at the completed and failed counts.
class TestWaveformCache : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void a_record_round_trips_under_its_digest() {
        QTemporaryDir dir;
        PersistentWaveformCache cache({dir.path() + QStringLiteral("/wave")});
        const QString identity = QStringLiteral("/media/秘密の素材.mp4::0::12345");
        const WaveformPayload payload = sample_payload();
        QVERIFY(cache.enqueue(identity, payload));
        // Without this the record might not be on disk yet when it is read below.
        QVERIFY(cache.flush(10.0));
        const QString path = cache.path_for(identity);
        QCOMPARE(QFileInfo(path).fileName(), waveform_cache_digest(identity) + QStringLiteral(".vwave"));
        const QByteArray bytes = read_text_file(path);
        // 60 bytes of header, 61 of metadata and 400 peaks make 521.
        QCOMPARE(bytes.size(), 521);
        // The metadata starts right after the header. Its exact bytes are pinned: keys in
        // alphabetical order and no white space.
        QCOMPARE(bytes.mid(60, 61), QByteArray(R"({"duration_ms":10000,"peak_count":400,"points_per_second":40})"));
        // The identity holds a media path. Neither the record nor its file name may show it; the
        // name carries only the digest.
        QVERIFY(!bytes.contains(identity.toUtf8()));
        QVERIFY(!bytes.contains("media"));
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
        QCOMPARE(cache.load(identity), std::optional<WaveformPayload>(payload));
        // Text and its UTF-8 bytes name the same record.
        QCOMPARE(cache.load(identity.toUtf8()), std::optional<WaveformPayload>(payload));
        QCOMPARE(cache.writer_snapshot().completed, 1);
    }

    void unpaired_surrogates_keep_their_own_key() {
        const QString lone = QStringLiteral("a") + QChar(char16_t(0xD800)) + QStringLiteral("b");
        // The lone surrogate is hashed as the three bytes ED A0 80. The literal is split before
        // "b" because \x80b would be read as one longer hex escape.
        QCOMPARE(waveform_cache_digest(lone), waveform_cache_digest(QByteArray("a\xED\xA0\x80" "b")));
        // An ordinary UTF-8 conversion would turn the lone surrogate into U+FFFD, and two
        // different identities would then share one record.
        QVERIFY(waveform_cache_digest(lone) != waveform_cache_digest(QStringLiteral("a\uFFFDb")));
        const QString pair = QString::fromUcs4(U"x\U0001F600");
        QCOMPARE(waveform_cache_digest(pair), waveform_cache_digest(pair.toUtf8()));
        QCOMPARE(waveform_cache_digest(QByteArray()).size(), 64);
    }

    // Each row breaks one bound and keeps the other values acceptable, so a refusal points at that
    // bound.
    void invalid_payloads_are_refused_data() {
        QTest::addColumn<qint64>("peak_bytes");
        QTest::addColumn<qint64>("points");
        QTest::addColumn<qint64>("duration");
        QTest::newRow("no peaks") << qint64(0) << qint64(40) << qint64(0);
        // One byte more than the largest entry allowed by default.
        QTest::newRow("over 64 MiB") << DEFAULT_WAVEFORM_CACHE_MAX_ENTRY_BYTES + 1 << qint64(40) << qint64(1);
        QTest::newRow("0 points per second") << qint64(4) << qint64(0) << qint64(100);
        QTest::newRow("100001 points per second") << qint64(4) << qint64(100001) << qint64(100);
        QTest::newRow("negative duration") << qint64(4) << qint64(40) << qint64(-1);
    }
    void invalid_payloads_are_refused() {
        QFETCH(qint64, peak_bytes);
        QFETCH(qint64, points);
        QFETCH(qint64, duration);
        QTemporaryDir dir;
        PersistentWaveformCache cache({dir.path()});
        QVERIFY(!cache.enqueue(QStringLiteral("id"), {QByteArray(peak_bytes, 'x'), points, duration}));
        const WaveformWriterSnapshot snapshot = cache.writer_snapshot();
        // A refused payload leaves no trace in the counters: it does not even count as dropped,
        // which is kept for a full queue.
        QCOMPARE(snapshot.accepted + snapshot.dropped + snapshot.pending, 0);
        // The check comes before the writer is started, so a cache that was only offered bad
        // payloads has no writer.
        QVERIFY(!snapshot.writer_alive);
        // The bounds themselves are accepted.
        QVERIFY(_normalize_waveform({QByteArray(1, 'x'), 100000, _MAX_SIGNED_63}, 1).has_value());
    }

    void corrupted_records_are_misses_and_deleted_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray peaks = sample_payload().peaks;
        const QByteArray good = _encode_record(sample_payload());
        // The unchanged record must decode first; otherwise the rows below would prove nothing
        // about their own change.
        QVERIFY(_decode_record_bytes(good).has_value());
        // Copies the good record and overwrites one big-endian field. The digest is not
        // recomputed, unlike in record_with().
        const auto mutate = [&](int offset, quint64 value, int width) {
            QByteArray bytes = good;
            put_be(bytes, offset, value, width);
            return bytes;
        };
        // One byte short of a complete header.
        QTest::newRow("59 bytes") << good.left(59);
        QTest::newRow("wrong magic") << mutate(0, 'X', 1);
        QTest::newRow("version 2") << mutate(8, 2, 2);
        QTest::newRow("reserved 1") << mutate(10, 1, 2);
        QTest::newRow("metadata length 0") << mutate(12, 0, 8);
        QTest::newRow("metadata length 4097") << mutate(12, 4097, 8);
        // The record really holds 400 peaks, so a stated length of 399 no longer adds up to the
        // file's size.
        QTest::newRow("payload length off") << mutate(20, 399, 8);
        QTest::newRow("trailing byte") << good + 'x';
        // The last peak is 399 * 7 % 256 = 233, or 0xe9, so 0xee is a real change that the digest
        // must notice.
        QTest::newRow("peak byte changed") << mutate(good.size() - 1, 0xee, 1);
        // Flipping all eight bits makes sure that the byte differs, whatever the digest happens to
        // be.
        QTest::newRow("digest changed") << mutate(28, quint8(good[28]) ^ 0xffu, 1);
        // From here on the rows use record_with(), so length and digest are right and only the
        // metadata can be the reason. A parser that silently keeps one of two equal keys would
        // accept this one.
        QTest::newRow("repeated key")
            << record_with(R"({"duration_ms":10000,"peak_count":400,"points_per_second":40,"points_per_second":40})", peaks);
        QTest::newRow("fourth key")
            << record_with(R"({"duration_ms":10000,"extra":1,"peak_count":400,"points_per_second":40})", peaks);
        QTest::newRow("peak count one off")
            << record_with(R"({"duration_ms":10000,"peak_count":401,"points_per_second":40})", peaks);
        // Equal to 40 in value, but not written as an integer.
        QTest::newRow("points as 40.0")
            << record_with(R"({"duration_ms":10000,"peak_count":400,"points_per_second":40.0})", peaks);
        QTest::newRow("points as true")
            << record_with(R"({"duration_ms":10000,"peak_count":400,"points_per_second":true})", peaks);
        // The number is 2 to the power of 63, one more than a signed 64-bit integer can hold.
        QTest::newRow("duration beyond 63 bits")
            << record_with(R"({"duration_ms":9223372036854775808,"peak_count":400,"points_per_second":40})", peaks);
        QTest::newRow("a key missing") << record_with(R"({"duration_ms":10000,"peak_count":400})", peaks);
        // The two bytes after the object are a no-break space in UTF-8. An ordinary literal is
        // needed here, since a raw one would keep \xc2 as text.
        QTest::newRow("not ASCII")
            << record_with("{\"duration_ms\":10000,\"peak_count\":400,\"points_per_second\":40}\xc2\xa0", peaks);
        QTest::newRow("text after the object")
            << record_with(R"({"duration_ms":10000,"peak_count":400,"points_per_second":40}x)", peaks);
        QTest::newRow("an array") << record_with("[1,2,3]", peaks);
    }
    void corrupted_records_are_misses_and_deleted() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        PersistentWaveformCache cache({dir.path()});
        const QString path = cache.path_for(QStringLiteral("id"));
        // The bytes go to the place where the cache looks for "id", past the queue and its checks.
        QVERIFY(write_bytes(path, bytes));
        QVERIFY(!cache.load(QStringLiteral("id")).has_value());
        // Deleting the record lets a later write start afresh instead of meeting the same bad file
        // on each load.
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!_decode_record_bytes(bytes).has_value());
    }

    void lenient_but_valid_metadata_is_read() {
        const QByteArray peaks = sample_payload().peaks;
        // White space, another key order and an escaped key are still JSON.
        const std::optional<WaveformPayload> read = _decode_record_bytes(
            record_with(R"( { "points_per_second" : 40 , "peak_count":400, "duration\u005fms":10000 } )", peaks));
        QVERIFY(read.has_value());
        QCOMPARE(read->duration_ms, 10000);
    }

    void a_link_is_a_miss_and_stays() {
        QTemporaryDir dir;
        const QString root = dir.path() + QStringLiteral("/wave");
        PersistentWaveformCache cache({root});
        QVERIFY(cache.enqueue(QStringLiteral("real"), sample_payload()));
        QVERIFY(cache.flush(10.0));
        const QString elsewhere = dir.path() + QStringLiteral("/elsewhere.vwave");
        // The link's target is a complete, valid record, so only the link itself can cause the
        // miss.
        QVERIFY(QFile::copy(cache.path_for(QStringLiteral("real")), elsewhere));
        const QString linked = cache.path_for(QStringLiteral("linked"));
        QVERIFY(QFile::link(elsewhere, linked));
        QVERIFY(!cache.load(QStringLiteral("linked")).has_value());
        // Unlike a corrupted record, the link is not deleted, and neither is its target.
        QVERIFY(QFileInfo(linked).isSymLink());
        QVERIFY(QFileInfo::exists(elsewhere));
        // A root that is a link is missing for reading and unusable for writing.
        QVERIFY(QFile::link(root, dir.path() + QStringLiteral("/root-link")));
        PersistentWaveformCache through_link({dir.path() + QStringLiteral("/root-link")});
        QVERIFY(!through_link.load(QStringLiteral("real")).has_value());
        // Accepting a write says nothing about the folder: the root is judged when the writer
        // commits, and the refusal shows up as a failed write.
        QVERIFY(through_link.enqueue(QStringLiteral("new"), sample_payload()));
        QVERIFY(through_link.flush(10.0));
        QCOMPARE(through_link.writer_snapshot().failed, 1);
        // Nothing may have reached the real folder through the linked root.
        QVERIFY(!QFileInfo::exists(cache.path_for(QStringLiteral("new"))));
    }

    void a_full_queue_drops_the_next_write() {
        QTemporaryDir dir;
        PersistentWaveformCache cache({dir.path()});
        WriterGate gate;
        cache.set_commit_hook([&gate] { gate.pass(); });
        QVERIFY(cache.enqueue(QStringLiteral("first"), sample_payload()));
        // The first write must have left the queue before it is filled, or it would take one of
        // the 64 places and the count below would be off by one.
        QVERIFY(gate.wait_arrived());
        for (int i = 0; i < 64; ++i) QVERIFY(cache.enqueue(QStringLiteral("id%1").arg(i), sample_payload()));
        QVERIFY(!cache.enqueue(QStringLiteral("dropped"), sample_payload()));
        WaveformWriterSnapshot snapshot = cache.writer_snapshot();
        QCOMPARE(snapshot.queued, 64);
        // Pending counts the 64 queued writes and the one held in its commit. The dropped write is
        // in neither pending nor accepted.
        QCOMPARE(snapshot.pending, 65);
        QCOMPARE(snapshot.dropped, 1);
        QCOMPARE(snapshot.accepted, 65);
        QVERIFY(snapshot.writer_alive);
        // The hook refers to the gate, which is declared after the cache and so destroyed before
        // it. Hook and waiting writer must both be done with it before the test ends.
        cache.set_commit_hook({});
        gate.release();
        QVERIFY(cache.flush(30.0));
        snapshot = cache.writer_snapshot();
        QCOMPARE(snapshot.completed, 65);
        QCOMPARE(record_files(dir.path()).size(), 65);
    }

    void pruning_keeps_the_item_and_size_bounds() {
        QTemporaryDir dir;
        const QString root = dir.path();
        PersistentWaveformCache cache({root});
        const QByteArray record = _encode_record(sample_payload(100));
        // One record more than the 2048 that are kept, with times one second apart and far in the
        // past, so that the record written later is the newest.
        for (int i = 0; i < 2049; ++i) {
            const QString name = waveform_cache_digest(QByteArray::number(i)) + QStringLiteral(".vwave");
            write_bytes(root + u'/' + name, record);
            set_file_mtime(root + u'/' + name, 1000000 + i);
        }
        // The two oldest share their time: the name sorting first goes first.
        const QString a = root + u'/' + waveform_cache_digest(QByteArray::number(0)) + QStringLiteral(".vwave");
        const QString b = root + u'/' + waveform_cache_digest(QByteArray::number(1)) + QStringLiteral(".vwave");
        set_file_mtime(a, 10);
        set_file_mtime(b, 10);
        const QString first_name = std::min(a, b);
        const QString second_name = std::max(a, b);
        const QString foreign = root + QStringLiteral("/notes.txt");
        write_bytes(foreign, "mine");
        // Named like a temporary file left by an interrupted write: a dot, 64 characters, a dot,
        // 32 characters and .tmp. Pruning removes it, while notes.txt matches no name of the cache
        // and stays.
        const QString temp = root + u'/' + u'.' + QString(64, u'a') + u'.' + QString(32, u'b') + QStringLiteral(".tmp");
        write_bytes(temp, "half");
        QVERIFY(cache.enqueue(QStringLiteral("new"), sample_payload(100)));
        QVERIFY(cache.flush(30.0));
        // 2049 old records and the new one make 2050, so exactly two must go: the pair with time
        // 10.
        QCOMPARE(record_files(root).size(), 2048);
        QVERIFY(!QFileInfo::exists(first_name));
        QVERIFY(!QFileInfo::exists(second_name));
        QVERIFY(!QFileInfo::exists(temp));
        QVERIFY(QFileInfo::exists(foreign));
        QVERIFY(QFileInfo::exists(cache.path_for(QStringLiteral("new"))));

        // A size bound of three records keeps the three newest.
        QTemporaryDir small_dir;
        PersistentWaveformCache small({small_dir.path(), 3 * record.size() + 1});
        for (int i = 0; i < 5; ++i) {
            QVERIFY(small.enqueue(QStringLiteral("s%1").arg(i), sample_payload(100)));
            QVERIFY(small.flush(10.0));
            // Done after the flush, because the commit gives the record the present time. While
            // pruning, the newest record is thus always the one just written: s3 pushes out s0
            // (1000), then s4 pushes out s1 (1001).
            set_file_mtime(small.path_for(QStringLiteral("s%1").arg(i)), 1000 + i);
        }
        QCOMPARE(record_files(small_dir.path()).size(), 3);
        QVERIFY(!QFileInfo::exists(small.path_for(QStringLiteral("s0"))));
        QVERIFY(!QFileInfo::exists(small.path_for(QStringLiteral("s1"))));
        // A load marks a record as used: it outlives newer ones.
        set_file_mtime(small.path_for(QStringLiteral("s2")), 500);
        // Without the new time from this load, s2 at 500 would be the oldest and the next to go.
        // With it, s3 at 1003 is.
        QVERIFY(small.load(QStringLiteral("s2")).has_value());
        QVERIFY(small.enqueue(QStringLiteral("s5"), sample_payload(100)));
        QVERIFY(small.flush(10.0));
        QVERIFY(QFileInfo::exists(small.path_for(QStringLiteral("s2"))));
        QVERIFY(!QFileInfo::exists(small.path_for(QStringLiteral("s3"))));
    }

    void clear_drops_queued_writes_and_empties_the_folder() {
        QTemporaryDir dir;
        PersistentWaveformCache cache({dir.path()});
        QVERIFY(cache.enqueue(QStringLiteral("kept-before"), sample_payload()));
        // This record is on disk before the gate is installed, so there is something to remain
        // when clearing gives up and something to remove when it succeeds.
        QVERIFY(cache.flush(10.0));
        write_bytes(dir.path() + QStringLiteral("/notes.txt"), "mine");
        WriterGate gate;
        cache.set_commit_hook([&gate] { gate.pass(); });
        QVERIFY(cache.enqueue(QStringLiteral("busy"), sample_payload()));
        QVERIFY(gate.wait_arrived());
        QVERIFY(cache.enqueue(QStringLiteral("queued"), sample_payload()));
        // The writer holds the maintenance lock longer than the time-out.
        QCOMPARE(cache.clear(0.1), (CleanupReport{0, 0, 0, 0, 1, 0}));
        // The clear that timed out removed no file, yet it had already dropped the queued write.
        QCOMPARE(record_files(dir.path()).size(), 1);
        QCOMPARE(cache.writer_snapshot().failed, 1);  // the queued write
        // A cancellation stops the wait too.
        QCOMPARE(cache.clear(5.0, [] { return true; }), (CleanupReport{0, 0, 0, 0, 1, 0}));
        cache.set_commit_hook({});
        // The busy write continues only now, after clear() has moved the generation on, and so
        // must not be stored.
        gate.release();
        QVERIFY(cache.flush(10.0));
        // The busy write was of an old generation: it failed too.
        QCOMPARE(cache.writer_snapshot().failed, 2);
        QCOMPARE(cache.writer_snapshot().completed, 1);
        const CleanupReport cleared = cache.clear(1.0);
        QCOMPARE(cleared.removed_files, 1);
        // The size of kept-before, the same 521 bytes as in the round trip.
        QCOMPARE(cleared.removed_bytes, 521);
        QVERIFY(record_files(dir.path()).isEmpty());
        QVERIFY(QFileInfo::exists(dir.path() + QStringLiteral("/notes.txt")));
        // The cache keeps working.
        QVERIFY(cache.enqueue(QStringLiteral("after"), sample_payload()));
        QVERIFY(cache.flush(10.0));
        QVERIFY(cache.load(QStringLiteral("after")).has_value());
        // Three calls of clear() were made, and the two that gave up count as well.
        QCOMPARE(cache.writer_snapshot().generation, 3);
    }

    // The fuzzer's seeds are records as this encoder writes them.
    void fuzz_seeds_are_encoder_output() {
        // Holds each byte value once, so no peak value is left out of the seeds.
        QByteArray ramp(256, '\0');
        for (int i = 0; i < 256; ++i) ramp[i] = char(i);
        const QList<std::pair<QString, WaveformPayload>> seeds{
            {QStringLiteral("ten_seconds.vwave"), sample_payload()},
            {QStringLiteral("one_peak.vwave"), {QByteArray(1, '\x80'), 1, 0}},
            {QStringLiteral("wide_bounds.vwave"), {ramp, 100000, _MAX_SIGNED_63}},
        };
        for (const auto &[name, payload] : seeds) {
            const QByteArray file = read_text_file(application_root() + QStringLiteral("/tests/fuzz/corpus_waveform/") + name);
            // A change to the record format makes this fail until the seed files are written anew
            // with the encoder.
            QCOMPARE(file, _encode_record(payload));
            QCOMPARE(_decode_record_bytes(file), std::optional<WaveformPayload>(payload));
        }
    }

    void close_edge_cases() {
        QTemporaryDir dir;
        {
            PersistentWaveformCache idle({dir.path()});
            QVERIFY(idle.close(0.0));  // no writer was ever started
            // Closing is final even when no writer ever ran: later writes are refused, and clear()
            // gives the same report as when it could not get the lock.
            QVERIFY(!idle.enqueue(QStringLiteral("x"), sample_payload()));
            QCOMPARE(idle.clear(), (CleanupReport{0, 0, 0, 0, 1, 0}));
        }
        {
            PersistentWaveformCache running({dir.path()});
            QVERIFY(running.enqueue(QStringLiteral("a"), sample_payload()));
            QVERIFY(running.flush(10.0));
            QVERIFY(running.writer_snapshot().writer_alive);
            QVERIFY(!running.close(0.0));  // the stop marker is queued, the writer not yet ended
            QVERIFY(QTest::qWaitFor([&] { return !running.writer_snapshot().writer_alive; }, 10000));
            QVERIFY(running.close(1.0));  // a second close only waits again
            // Closing ends writing only; records on disk can still be read.
            QVERIFY(running.load(QStringLiteral("a")).has_value());
            QVERIFY(!running.enqueue(QStringLiteral("b"), sample_payload()));
        }
        {
            PersistentWaveformCache pending({dir.path()});
            WriterGate gate;
            pending.set_commit_hook([&gate] { gate.pass(); });
            QVERIFY(pending.enqueue(QStringLiteral("p1"), sample_payload()));
            QVERIFY(gate.wait_arrived());
            QVERIFY(pending.enqueue(QStringLiteral("p2"), sample_payload()));
            // With no time to wait, close() returns while p1 is still held in the gate. Neither p1
            // nor the queued p2 may be stored afterwards, so both count as failed.
            QVERIFY(!pending.close(0.0));
            gate.release();
            // The gate is destroyed before the cache at the end of this block, so the writer must
            // have ended by then.
            QVERIFY(QTest::qWaitFor([&] { return !pending.writer_snapshot().writer_alive; }, 10000));
            const WaveformWriterSnapshot snapshot = pending.writer_snapshot();
            QCOMPARE(snapshot.failed, 2);
            QCOMPARE(snapshot.pending, 0);
            QVERIFY(!QFileInfo::exists(pending.path_for(QStringLiteral("p2"))));
        }
    }
};

// No test needs a window, so a core application is enough. The class is declared in this source
// file, so its moc output is included below it.
QTEST_GUILESS_MAIN(TestWaveformCache)
#include "tst_waveform_cache.moc"
