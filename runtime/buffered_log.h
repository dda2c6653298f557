#pragma once
// Bounded, non-blocking line appender.  The calling thread only queues complete
// lines; one background thread creates the folder, opens the file and writes
// the lines in batches.  Under pressure lines are dropped and counted instead
// of growing memory or stalling the caller, and the count is written to the
// file as its own line.

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace velmora {

class BufferedLineWriter {
public:
    // Name of the writer thread.  Linux limits thread names to 15 bytes, so
    // the operating system sees WRITER_THREAD_SHORT_NAME there.
    static constexpr const char *WRITER_THREAD_NAME = "velmora-performance-log";
    static constexpr const char *WRITER_THREAD_SHORT_NAME = "velmora-perflog";

    static constexpr int MIN_QUEUE_CAPACITY = 128;
    static constexpr double MIN_FLUSH_INTERVAL_SECONDS = 0.02;

    // Starts the writer thread and returns at once; the caller's thread does
    // no file-system work.
    explicit BufferedLineWriter(const QString &path, int queue_limit = 4096, int batch_limit = 256,
                                double flush_interval_seconds = 0.25);
    // Closes with the default time-out unless the owner closed already.  A
    // thread that has not finished is left to end on its own; it owns
    // everything it still touches.
    ~BufferedLineWriter();

    BufferedLineWriter(const BufferedLineWriter &) = delete;
    BufferedLineWriter &operator=(const BufferedLineWriter &) = delete;

    // Queues one line (which carries its own "\n").  True when it was queued;
    // false when the writer is closed or the queue is full (the latter counts
    // as dropped).
    bool append(const QString &line);

    // Stops accepting lines, asks the thread to write what is queued and end,
    // and waits for it at most the time-out.  Never throws.
    void close(double timeout_seconds = 0.75);

    // Lines refused or displaced since the count was last written.
    std::int64_t dropped_count() const;

    QString path() const;
    int queue_capacity() const;
    int batch_limit() const;
    double flush_interval_seconds() const;

private:
    struct Shared;
    static void _run(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> _shared;
    std::atomic<bool> _close_requested{false};
    std::mutex _thread_mutex;  // guards _thread (join/detach happen once)
    std::thread _thread;
};

}  // namespace velmora
