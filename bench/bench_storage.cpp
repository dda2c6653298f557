// Storage: loading a 64 MiB waveform record against reading and hashing the
// same file, queueing a write on a full queue, pruning 2049 records, and
// measuring a 100000-entry tree against a plain lstat walk.
#include "bench/bench.h"
#include "runtime/storage_maintenance.h"
#include "runtime/waveform_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <condition_variable>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace velmora;

// 67,108,864 bytes, one byte for each waveform point.
constexpr qint64 STORAGE_BENCH_RECORD_BYTES = 64LL * 1024 * 1024;
constexpr int STORAGE_BENCH_ENQUEUE_CALLS = 2000;
constexpr int STORAGE_BENCH_TREE_FOLDERS = 100;
constexpr int STORAGE_BENCH_FILES_PER_FOLDER = 999;  // 100 folders + 99900 files: 100000 entries

// The baseline for loading a record: the whole file is read into memory and then hashed with
// SHA-256. The callers drop the digest, since only the time matters; a file that cannot be opened
// gives an empty array.
QByteArray storage_bench_read_and_hash(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Counts everything below the folder, but not the folder itself; a folder that cannot be opened
// adds 0. lstat reports a symbolic link as a link, so links are counted and not followed, and a
// link cycle cannot trap the walk.
qint64 storage_bench_plain_walk(const QByteArray &folder) {
    qint64 entries = 0;
    DIR *dir = ::opendir(folder.constData());
    if (!dir) return 0;
    std::vector<QByteArray> subfolders;
    while (const dirent *entry = ::readdir(dir)) {
        // Without this test the recursion would enter the same folder again through "." and climb
        // out of the tree through "..".
        if (qstrcmp(entry->d_name, ".") == 0 || qstrcmp(entry->d_name, "..") == 0) continue;
        const QByteArray path = folder + '/' + entry->d_name;
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0) continue;
        ++entries;
        if (S_ISDIR(st.st_mode)) subfolders.push_back(path);
    }
    ::closedir(dir);
    // Subfolders are visited after closedir, so only one directory handle is open at a time
    // however deep the tree is.
    for (const QByteArray &sub : subfolders) entries += storage_bench_plain_walk(sub);
    return entries;
}

void run_storage_bench(QTextStream &out) {
    QTemporaryDir dir;
    const QString base = dir.path();

    // 1. One 64 MiB record: load against read and hash.
    {
        PersistentWaveformCache cache({base + QStringLiteral("/wave")});
        // Left uninitialized because the loop below writes every byte. The pattern is i * 31 cut
        // to eight bits, so byte 9 is 279 - 256 = 23, and it repeats every 256 bytes.
        QByteArray peaks(STORAGE_BENCH_RECORD_BYTES, Qt::Uninitialized);
        for (qsizetype i = 0; i < peaks.size(); ++i) peaks[i] = char(i * 31);
        // At 40 points a second one byte covers 25 ms, hence the duration of 25 times the byte
        // count.
        cache.enqueue(QStringLiteral("big"), {peaks, 40, STORAGE_BENCH_RECORD_BYTES * 25});
        // enqueue only hands the record over; the file has to be on disk before it is read
        // directly below.
        cache.flush(120.0);
        const QString path = cache.path_for(QStringLiteral("big"));
        storage_bench_read_and_hash(path);  // warm the page cache for both
        // Alternated, best of three each: a busy machine disturbs single runs.
        bool loaded = false;
        // The starting value is larger than any real run, so the first round always replaces it
        // and std::min keeps the fastest of the three.
        double load_ms = 1e12;
        double read_hash_ms = 1e12;
        for (int round = 0; round < 3; ++round) {
            load_ms = std::min(load_ms, bench::time_ms([&] { loaded = cache.load(QStringLiteral("big")).has_value(); }));
            read_hash_ms = std::min(read_hash_ms, bench::time_ms([&] { storage_bench_read_and_hash(path); }));
        }
        out << "load_ms=" << QString::number(load_ms, 'f', 2) << "\n";
        out << "read_hash_ms=" << QString::number(read_hash_ms, 'f', 2) << "\n";
        out << "load_ok=" << (loaded ? 1 : 0) << "\n";
    }

    // 2. Queueing on a full queue (the writer held inside its first write).
    {
        PersistentWaveformCache cache({base + QStringLiteral("/queue")});
        std::mutex mutex;
        std::condition_variable changed;
        bool inside = false;
        bool release = false;
        // Runs on the writer's side: it reports that a write has begun and then blocks until
        // release is set. The wait gives up the mutex while it sleeps, which lets this thread lock
        // it to read inside and later to set release. As release stays true, later writes pass
        // straight through.
        cache.set_commit_hook([&] {
            std::unique_lock lock(mutex);
            inside = true;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
        });
        const WaveformPayload payload{QByteArray(24000, '\x40'), 40, 600000};  // ten minutes of peaks
        cache.enqueue(QStringLiteral("held"), payload);
        {
            // Filling starts only once the writer is stuck. Otherwise it could keep taking records
            // out while the loop below adds them, and the timed calls might not meet a full queue.
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return inside; });
        }
        for (int i = 0; i < DEFAULT_WAVEFORM_CACHE_QUEUE_LIMIT; ++i) cache.enqueue(QStringLiteral("q%1").arg(i), payload);
        const double total_ms = bench::time_ms([&] {
            for (int i = 0; i < STORAGE_BENCH_ENQUEUE_CALLS; ++i) cache.enqueue(QStringLiteral("full"), payload);
        });
        // Microseconds per call: a total of 10 ms over 2000 calls prints 5.00.
        out << "enqueue_full_us=" << QString::number(total_ms * 1000.0 / STORAGE_BENCH_ENQUEUE_CALLS, 'f', 2) << "\n";
        out << "enqueue_dropped=" << cache.writer_snapshot().dropped << "\n";
        cache.clear(1.0);
        {
            // The flag changes under the mutex, so the writer cannot miss the notification between
            // testing the flag and going to sleep.
            std::lock_guard lock(mutex);
            release = true;
        }
        changed.notify_all();
        // Comes after the release, since a writer still held in the hook could not finish. The
        // hook also refers to the mutex, the condition variable and the flags, which are declared
        // after the cache and destroyed before it, so the writer has to be done with them before
        // this block ends.
        cache.close(10.0);
    }

    // 3. A prune of 2049 records.
    {
        const QString root = base + QStringLiteral("/prune");
        QDir().mkpath(root);
        // One encoded record serves all 2049 files, 400 points at 40 a second being 10,000 ms.
        // Only the names differ, each made from the digest of its index.
        const QByteArray record = _encode_record({QByteArray(400, '\x20'), 40, 10000});
        for (int i = 0; i < 2049; ++i) {
            QFile file(root + u'/' + waveform_cache_digest(QByteArray::number(i)) + QStringLiteral(".vwave"));
            if (file.open(QIODevice::WriteOnly)) file.write(record);
        }
        PersistentWaveformCache cache({root});
        CleanupReport report;
        const double prune_ms = bench::time_ms([&] { report = cache.prune(); });
        out << "prune_ms=" << QString::number(prune_ms, 'f', 2) << "\n";
        out << "prune_removed=" << report.removed_files << "\n";
    }

    // 4. A tree of 100000 entries: the bounded snapshot against a plain walk.
    {
        const QString root = base + QStringLiteral("/tree");
        for (int f = 0; f < STORAGE_BENCH_TREE_FOLDERS; ++f) {
            const QString folder = root + QStringLiteral("/d%1").arg(f);
            QDir().mkpath(folder);
            for (int i = 0; i < STORAGE_BENCH_FILES_PER_FOLDER; ++i) {
                // Opening with O_CREAT and closing at once leaves an empty file, which is enough
                // because the comparison is about entries, not contents.
                const int fd = ::open(QFile::encodeName(folder + QStringLiteral("/f%1").arg(i)).constData(),
                                      O_WRONLY | O_CREAT, 0600);
                if (fd >= 0) ::close(fd);
            }
        }
        storage_bench_plain_walk(QFile::encodeName(root));  // warm the directory cache for both
        UsageSnapshot snapshot;
        const double snapshot_ms = bench::time_ms([&] { snapshot = cache_usage_snapshot(root); });
        // With every file created the walk returns 100 * (1 + 999) = 100,000, the root folder not
        // being counted.
        qint64 walked = 0;
        const double walk_ms = bench::time_ms([&] { walked = storage_bench_plain_walk(QFile::encodeName(root)); });
        out << "snapshot_ms=" << QString::number(snapshot_ms, 'f', 2) << "\n";
        out << "walk_ms=" << QString::number(walk_ms, 'f', 2) << "\n";
        out << "snapshot_entries=" << snapshot.file_count + snapshot.directory_count << "\n";
        out << "snapshot_complete=" << (snapshot.complete ? 1 : 0) << "\n";
        out << "walk_entries=" << walked << "\n";
    }
}

}  // namespace

static velmora::bench::Registrar storage_bench{
    QStringLiteral("storage"),
    QStringLiteral("waveform record load vs read and hash, enqueue on a full queue, prune of 2049 records, "
                   "usage snapshot of 100000 entries vs a plain lstat walk"),
    run_storage_bench};
