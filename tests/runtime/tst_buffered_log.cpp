// Bounded background line writer: ordering, dropping, closing and failures.
#include "runtime/buffered_log.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace velmora;

namespace {

// An unreadable or missing file gives the same empty string as an empty one, so a comparison with
// non-empty text also proves that the file exists.
QString read_text(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

QString numbered(int i) { return QStringLiteral("line-%1\n").arg(i); }

// The range is half open: numbered_range(0, 3) gives line-0 to line-2, and numbered_range(1, 128)
// is a full queue of 128 lines without its oldest.
QString numbered_range(int from, int to) {
    QString text;
    for (int i = from; i < to; ++i) text += numbered(i);
    return text;
}

// The pattern is anchored without the multiline option, so it matches only when the report is the
// very first text. Capture 1 is the count. The match takes in the line feed, so capturedLength()
// is the offset at which the ordinary lines begin.
const QRegularExpression DROPPED_LINE(
    QStringLiteral("^\\[\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\] performance-log-dropped count=(\\d+)\n"));

}  // namespace

// The slots share no fields; each sets up its own files and writer. Lines go through append() into
// a bounded queue that a background thread writes out, so a test reads the file after close() or
// destruction has let that thread finish, or reads a pipe up to its end.
class TestBufferedLog : public QObject {
    Q_OBJECT

    // A named pipe holds the writer thread in its file opening until the test
    // opens the reading end, so the queue can be filled without a race.
    QString make_fifo(const QTemporaryDir &dir) {
#ifdef Q_OS_UNIX
        const QString path = dir.filePath(QStringLiteral("pipe.log"));
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) == 0) return path;
#endif
        // Reached without named pipes or when mkfifo fails. Callers turn the empty path into a
        // skip, not a failure.
        Q_UNUSED(dir);
        return QString();
    }

private Q_SLOTS:
    void settings_are_clamped() {
        QTemporaryDir dir;
        // Each value lies below its minimum: capacity 1 becomes 128, batch 0 becomes 1 and
        // interval 0.0 becomes 0.02. The queue tests below rely on the 128.
        BufferedLineWriter small(dir.filePath("a.log"), 1, 0, 0.0);
        QCOMPARE(small.queue_capacity(), 128);
        QCOMPARE(small.batch_limit(), 1);
        QCOMPARE(small.flush_interval_seconds(), 0.02);
        BufferedLineWriter defaults(dir.filePath("b.log"));
        QCOMPARE(defaults.queue_capacity(), 4096);
        QCOMPARE(defaults.batch_limit(), 256);
        QCOMPARE(defaults.flush_interval_seconds(), 0.25);
        QCOMPARE(defaults.path(), dir.filePath("b.log"));
    }

    void lines_are_appended_in_order() {
        QTemporaryDir dir;
        const QString path = dir.filePath("nested/deeper/performance.log");
        QVERIFY(QDir().mkpath(dir.filePath("nested/deeper")));
        {
            // The file has content before the writer starts, so a writer that truncated on opening
            // would lose "earlier run".
            QFile existing(path);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("earlier run\n");
        }
        // Batches of 7 split the 301 lines into at least 43 writes, so the order must hold across
        // batch borders. The capacity of 1024 takes all lines even if the thread has written none
        // yet.
        BufferedLineWriter writer(path, 1024, 7, 0.02);
        const QString japanese = QStringLiteral("書き出し完了 ✓\n");
        QVERIFY(writer.append(japanese));
        for (int i = 0; i < 300; ++i) QVERIFY(writer.append(numbered(i)));
        // Accepted lines may still be in the queue, so the file is read only after the close has
        // waited for the thread.
        writer.close(10.0);
        QCOMPARE(read_text(path), "earlier run\n" + japanese + numbered_range(0, 300));
        QCOMPARE(writer.dropped_count(), std::int64_t(0));
    }

    void folders_are_created_with_parents() {
        QTemporaryDir dir;
        // Nothing here makes x/y/z; the writer has to create the whole chain itself.
        const QString path = dir.filePath("x/y/z/performance.log");
        BufferedLineWriter writer(path, 128, 256, 0.02);
        QVERIFY(writer.append("one\n"));
        writer.close(10.0);
        QCOMPARE(read_text(path), QStringLiteral("one\n"));
    }

    // The log is private to its user and never written through a link
    // planted under its name.
    void log_is_created_private_and_never_through_a_link() {
        QTemporaryDir dir;
        const QString path = dir.filePath("performance.log");
        {
            BufferedLineWriter writer(path, 128, 256, 0.02);
            QVERIFY(writer.append("one\n"));
            writer.close(10.0);
        }
        // Only the group and other bits are masked out and compared with no permissions, so the
        // owner's bits do not matter.
        QCOMPARE(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                  QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        const QString victim = dir.filePath("victim.txt");
        {
            QFile file(victim);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("untouched");
        }
        const QString linked = dir.filePath("linked.log");
        QVERIFY(QFile::link(victim, linked));
        BufferedLineWriter writer(linked, 128, 256, 0.02);
        // The result is left unchecked, since the test is about the content of the link's target
        // and not about whether this line was accepted.
        writer.append("planted\n");
        writer.close(10.0);
        QCOMPARE(read_text(victim), QStringLiteral("untouched"));
    }

    void destruction_writes_what_is_queued() {
        QTemporaryDir dir;
        const QString path = dir.filePath("destroyed.log");
        {
            // No close() is called here: leaving the scope must write both lines before the file
            // is read below.
            BufferedLineWriter writer(path, 128, 256, 10.0);  // long idle wait: the stop marker must wake it
            QVERIFY(writer.append("first\n"));
            QVERIFY(writer.append("second\n"));
        }
        QCOMPARE(read_text(path), QStringLiteral("first\nsecond\n"));
    }

    void append_after_close_is_refused_without_counting() {
        QTemporaryDir dir;
        BufferedLineWriter writer(dir.filePath("p.log"));
        writer.close();
        QVERIFY(!writer.append("late\n"));
        // The count is for lines lost to a full queue; a refusal by a closed writer leaves it at
        // zero.
        QCOMPARE(writer.dropped_count(), std::int64_t(0));
        writer.close();  // a second close only waits
        QVERIFY(!writer.append("later\n"));
    }

    void full_queue_drops_and_reports() {
        QTemporaryDir dir;
        const QString fifo = make_fifo(dir);
        if (fifo.isEmpty()) QSKIP("named pipes are not available");
        // The requested capacity of 1 is raised to 128, so exactly 128 lines fit while the pipe
        // has no reader, and the next three are refused and counted.
        BufferedLineWriter writer(fifo, 1, 50, 0.02);
        for (int i = 0; i < 128; ++i) QVERIFY(writer.append(numbered(i)));
        QVERIFY(!writer.append("refused\n"));
        QVERIFY(!writer.append("refused\n"));
        QVERIFY(!writer.append("refused\n"));
        QCOMPARE(writer.dropped_count(), std::int64_t(3));

        QFile reader(fifo);
        // Opening the reading end lets the thread's own opening return. The loop below reads the
        // raw descriptor, so QFile must not hold back bytes in a buffer of its own.
        QVERIFY(reader.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        // Let the thread drain the queue before closing, so that the close
        // itself displaces nothing.
        QByteArray bytes;
        // line-127 is the last accepted line, so its arrival means the queue is drained. End of
        // file or an error leaves the loop, and the checks below then judge what came.
        while (!bytes.endsWith(numbered(127).toUtf8())) {
            char chunk[4096];
            const auto count = ::read(reader.handle(), chunk, sizeof(chunk));  // returns what is there
            if (count <= 0) break;
            bytes.append(chunk, count);
        }
        writer.close(10.0);
        // Fetches whatever the thread wrote between the last raw read and its end.
        bytes += reader.readAll();
        const QString text = QString::fromUtf8(bytes);
        const QRegularExpressionMatch match = DROPPED_LINE.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text.left(200)));
        QCOMPARE(match.captured(1), QStringLiteral("3"));
        // The report precedes the 128 lines although the refusals came after them, so the rest of
        // the text is the complete accepted range.
        QCOMPARE(text.mid(match.capturedLength()), numbered_range(0, 128));
        // Writing the report resets the count, so the same drops are not reported twice.
        QCOMPARE(writer.dropped_count(), std::int64_t(0));
    }

    void close_on_a_full_queue_displaces_the_oldest_line() {
        QTemporaryDir dir;
        const QString fifo = make_fifo(dir);
        if (fifo.isEmpty()) QSKIP("named pipes are not available");
        BufferedLineWriter writer(fifo, 1, 256, 0.02);
        for (int i = 0; i < 128; ++i) QVERIFY(writer.append(numbered(i)));
        // The stop marker needs a slot in a queue that holds 128 lines, so line-0 gives way. That
        // makes one drop and leaves line-1 to line-127.
        writer.close(0.0);  // the thread is still opening: returns at once
        QCOMPARE(writer.dropped_count(), std::int64_t(1));
        // This refusal must not raise the count; the report read below still says 1.
        QVERIFY(!writer.append("late\n"));

        QFile reader(fifo);
        QVERIFY(reader.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(reader.readAll());  // until the writer ends
        const QRegularExpressionMatch match = DROPPED_LINE.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text.left(200)));
        QCOMPARE(match.captured(1), QStringLiteral("1"));
        QCOMPARE(text.mid(match.capturedLength()), numbered_range(1, 128));
    }

    void thread_outlives_a_timed_out_close_safely() {
        QTemporaryDir dir;
        const QString fifo = make_fifo(dir);
        if (fifo.isEmpty()) QSKIP("named pipes are not available");
        {
            BufferedLineWriter writer(fifo, 128, 256, 0.02);
            QVERIFY(writer.append("kept\n"));
            // With one line in 128 slots the stop marker finds room, so nothing is displaced and
            // no dropped report precedes "kept".
            writer.close(0.0);
        }  // destroyed while its thread still waits in the file opening
        QFile reader(fifo);
        QVERIFY(reader.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(reader.readAll()), QStringLiteral("kept\n"));
    }

    void folder_that_cannot_be_created_closes_the_writer() {
        QTemporaryDir dir;
        // A regular file stands where a parent folder is needed, so creating the folders fails
        // whatever rights the user has.
        QFile blocker(dir.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        BufferedLineWriter writer(dir.filePath("blocker/logs/performance.log"), 128, 256, 0.02);
        // The macro evaluates the append again on each try. Early probes may be accepted until the
        // thread has met the failure, so the count is noted afterwards instead of being expected
        // to be a fixed number.
        QTRY_VERIFY_WITH_TIMEOUT(!writer.append("probe\n"), 5000);
        const std::int64_t dropped = writer.dropped_count();
        QVERIFY(!writer.append("after failure\n"));
        QCOMPARE(writer.dropped_count(), dropped);
        QVERIFY(!QFileInfo::exists(dir.filePath("blocker/logs")));
    }

    void failing_write_closes_the_writer() {
        if (!QFileInfo::exists("/dev/full")) QSKIP("no device that refuses writes");
        // This device can be opened but refuses writes as if the disk were full, so the failure
        // arises in the thread after append() has already accepted the line.
        BufferedLineWriter writer("/dev/full", 128, 256, 0.02);
        QVERIFY(writer.append("cannot be stored\n"));
        QTRY_VERIFY_WITH_TIMEOUT(!writer.append("probe\n"), 5000);
        writer.close(5.0);
        QVERIFY(!writer.append("after failure\n"));
    }

    void concurrent_appends_lose_nothing_below_capacity() {
        QTemporaryDir dir;
        const QString path = dir.filePath("concurrent.log");
        constexpr int THREADS = 4;
        constexpr int PER_THREAD = 250;
        // Room for every line and the stop marker: under load the writer may
        // not have drained anything when close() runs, and a full queue at
        // close() displaces the oldest line by design.
        BufferedLineWriter writer(path, 2 * THREADS * PER_THREAD, 16, 0.02);
        std::vector<std::thread> threads;
        // Refusals are counted atomically and checked after the join, which keeps the test macros
        // on the test's own thread.
        std::atomic<int> refused{0};
        for (int t = 0; t < THREADS; ++t) {
            threads.emplace_back([&writer, &refused, t] {
                for (int i = 0; i < PER_THREAD; ++i)
                    if (!writer.append(QStringLiteral("t%1 %2\n").arg(t).arg(i))) ++refused;
            });
        }
        // All producers must be done before close(), because a closed writer refuses further
        // lines.
        for (std::thread &thread : threads) thread.join();
        writer.close(10.0);
        QCOMPARE(refused.load(), 0);
        QCOMPARE(writer.dropped_count(), std::int64_t(0));

        const QStringList lines = read_text(path).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), THREADS * PER_THREAD);
        // Holds the number expected next from each producer. For "t2 17", mid(1) and split give 2
        // and 17, so next[2] must be 17. A gap, a repeat or a swap within one producer fails; the
        // mixing of producers is free.
        std::vector<int> next(THREADS, 0);
        for (const QString &line : lines) {
            const QStringList parts = line.mid(1).split(' ');
            QCOMPARE(parts.size(), 2);
            const int t = parts[0].toInt();
            QCOMPARE(parts[1].toInt(), next[t]);  // each producer's order is kept
            ++next[t];
        }
    }

    void writer_thread_is_named() {
#ifndef Q_OS_LINUX
        QSKIP("thread names are read from /proc");
#else
        QTemporaryDir dir;
        BufferedLineWriter writer(dir.filePath("named.log"));
        // Each thread has a folder under /proc/self/task whose comm file holds its name and a line
        // feed. A thread that ends between the listing and the reading yields an empty text, which
        // does not match.
        const auto named_thread_exists = [] {
            const QStringList tasks = QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            for (const QString &task : tasks) {
                if (read_text("/proc/self/task/" + task + "/comm").trimmed() ==
                    QLatin1String(BufferedLineWriter::WRITER_THREAD_SHORT_NAME))
                    return true;
            }
            return false;
        };
        // The new thread may not carry its name yet when the constructor returns, so the check is
        // repeated.
        QTRY_VERIFY_WITH_TIMEOUT(named_thread_exists(), 5000);
        // Linux keeps 15 bytes of a thread name plus the terminating zero, so a longer constant
        // could not be found as written.
        QVERIFY(qstrlen(BufferedLineWriter::WRITER_THREAD_SHORT_NAME) <= 15);
        writer.close(5.0);
        QVERIFY(!named_thread_exists());
#endif
    }
};

QTEST_GUILESS_MAIN(TestBufferedLog)
#include "tst_buffered_log.moc"
