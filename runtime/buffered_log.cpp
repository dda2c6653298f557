#include "runtime/buffered_log.h"

#include "runtime/diagnostic_clock.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

#if defined(Q_OS_LINUX) || defined(Q_OS_MACOS)
#include <pthread.h>
#endif

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace velmora {

namespace {

// Waits are bounded so that absurd settings cannot overflow the clock.
std::chrono::duration<double> bounded_wait(double seconds) {
    constexpr double longest = 365.0 * 24 * 3600;
    return std::chrono::duration<double>(seconds > 0 ? std::min(seconds, longest) : 0.0);  // NaN: no wait
}

// A queue entry: a line, or the stop marker that `close` puts in.
struct QueueItem {
    bool stop = false;
    QString line;
};

// First-in first-out queue of fixed capacity, safe for several producers and
// one consumer.  Nothing here ever waits for room: a full queue refuses.
class BoundedQueue {
public:
    explicit BoundedQueue(std::size_t capacity) : _capacity(capacity) {}

    bool try_put(QueueItem item) {
        {
            std::lock_guard lock(_mutex);
            if (_items.size() >= _capacity) return false;
            _items.push_back(std::move(item));
        }
        _ready.notify_one();
        return true;
    }

    std::optional<QueueItem> try_get() {
        std::lock_guard lock(_mutex);
        return _pop_locked();
    }

    std::optional<QueueItem> get(std::chrono::duration<double> timeout) {
        std::unique_lock lock(_mutex);
        _ready.wait_for(lock, timeout, [this] { return !_items.empty(); });
        return _pop_locked();
    }

private:
    std::optional<QueueItem> _pop_locked() {
        if (_items.empty()) return std::nullopt;
        QueueItem item = std::move(_items.front());
        _items.pop_front();
        return item;
    }

    const std::size_t _capacity;
    std::mutex _mutex;
    std::condition_variable _ready;
    std::deque<QueueItem> _items;
};

void name_current_thread() {
#if defined(Q_OS_LINUX)
    pthread_setname_np(pthread_self(), BufferedLineWriter::WRITER_THREAD_SHORT_NAME);
#elif defined(Q_OS_MACOS)
    pthread_setname_np(BufferedLineWriter::WRITER_THREAD_NAME);
#endif
}

std::filesystem::path native_path(const QString &path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// The log file, owned by the writer thread alone.  A C stream keeps the
// thread free of Qt objects; text mode gives the platform's line ends.
class AppendFile {
public:
    AppendFile() = default;
    AppendFile(const AppendFile &) = delete;
    AppendFile &operator=(const AppendFile &) = delete;
    ~AppendFile() { close(); }

    bool open(const QString &path) {
        std::error_code error;
        const std::filesystem::path target = native_path(QFileInfo(path).absoluteFilePath());
        std::filesystem::create_directories(target.parent_path(), error);
        if (error) return false;
#ifdef Q_OS_WIN
        _stream = _wfopen(target.c_str(), L"a");
#else
        // Created 0600 like every other log, and never through a link
        // planted under its name.  The open may block (a named pipe): this
        // is the writer thread, which nothing waits for without a limit.
        const int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        _stream = ::fdopen(fd, "a");
        if (!_stream) ::close(fd);
#endif
        return _stream != nullptr;
    }

    bool write(const QByteArray &bytes) {
        if (!_stream) return false;
        const std::size_t size = static_cast<std::size_t>(bytes.size());
        return std::fwrite(bytes.constData(), 1, size, _stream) == size && std::fflush(_stream) == 0;
    }

    void close() {
        if (_stream) std::fclose(_stream);  // an error while closing changes nothing now
        _stream = nullptr;
    }

private:
    std::FILE *_stream = nullptr;
};

QString dropped_line(std::int64_t count) {
    return QStringLiteral("[%1] performance-log-dropped count=%2\n")
        .arg(local_now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .arg(count);
}

}  // namespace

// Everything the writer thread touches lives here, shared between the writer
// object and the thread, so that a thread outliving a timed-out close never
// reaches freed memory.
struct BufferedLineWriter::Shared {
    Shared(QString p, int queue_limit, int batch, double flush)
        : path(std::move(p)),
          capacity(std::max(MIN_QUEUE_CAPACITY, queue_limit)),
          batch_limit(std::max(1, batch)),
          flush_interval(std::isfinite(flush) ? std::max(MIN_FLUSH_INTERVAL_SECONDS, flush)
                                              : MIN_FLUSH_INTERVAL_SECONDS),
          queue(static_cast<std::size_t>(capacity)) {}

    const QString path;
    const int capacity;
    const int batch_limit;
    const double flush_interval;

    BoundedQueue queue;

    mutable std::mutex state_lock;  // guards dropped and closed
    std::int64_t dropped = 0;
    bool closed = false;

    std::mutex done_mutex;
    std::condition_variable done_cv;
    bool finished = false;

    std::int64_t take_dropped() {
        std::lock_guard lock(state_lock);
        const std::int64_t count = dropped;
        dropped = 0;
        return count;
    }
};

BufferedLineWriter::BufferedLineWriter(const QString &path, int queue_limit, int batch_limit,
                                       double flush_interval_seconds)
    : _shared(std::make_shared<Shared>(path, queue_limit, batch_limit, flush_interval_seconds)) {
    try {
        _thread = std::thread(&BufferedLineWriter::_run, _shared);
    } catch (...) {
        // No thread: the writer is closed from the start.
        std::lock_guard lock(_shared->state_lock);
        _shared->closed = true;
        std::lock_guard done(_shared->done_mutex);
        _shared->finished = true;
    }
}

BufferedLineWriter::~BufferedLineWriter() {
    // An owner that closed already chose how long to wait; do not wait twice.
    if (!_close_requested.load()) close();
    std::lock_guard lock(_thread_mutex);
    if (!_thread.joinable()) return;
    bool finished = false;
    {
        std::lock_guard done(_shared->done_mutex);
        finished = _shared->finished;
    }
    if (finished)
        _thread.join();
    else
        _thread.detach();  // it holds its own share of the state and ends by itself
}

void BufferedLineWriter::_run(std::shared_ptr<Shared> shared) {
    name_current_thread();
    AppendFile file;
    try {
        const bool ok = file.open(shared->path);
        const std::chrono::duration<double> interval = bounded_wait(shared->flush_interval);
        bool stop = !ok;
        std::vector<QString> batch;
        while (!stop) {
            batch.clear();
            if (std::optional<QueueItem> first = shared->queue.get(interval)) {
                if (first->stop)
                    stop = true;
                else
                    batch.push_back(std::move(first->line));
            }
            while (!stop && static_cast<int>(batch.size()) < shared->batch_limit) {
                std::optional<QueueItem> item = shared->queue.try_get();
                if (!item) break;
                if (item->stop)
                    stop = true;
                else
                    batch.push_back(std::move(item->line));
            }
            if (const std::int64_t dropped = shared->take_dropped(); dropped != 0)
                batch.insert(batch.begin(), dropped_line(dropped));
            if (batch.empty()) continue;
            QByteArray bytes;
            for (const QString &line : batch) bytes += line.toUtf8();
            if (!file.write(bytes)) break;
        }
    } catch (...) {
        // Any failure ends logging silently; the flag below refuses later lines.
    }
    {
        std::lock_guard lock(shared->state_lock);
        shared->closed = true;
    }
    file.close();
    {
        std::lock_guard lock(shared->done_mutex);
        shared->finished = true;
    }
    shared->done_cv.notify_all();
}

bool BufferedLineWriter::append(const QString &line) {
    // The closed check and the insertion happen under one lock, so no line
    // can slip in behind the stop marker and be lost while reported queued.
    std::lock_guard lock(_shared->state_lock);
    if (_shared->closed) return false;
    if (!_shared->queue.try_put(QueueItem{false, line})) {
        ++_shared->dropped;
        return false;
    }
    return true;
}

void BufferedLineWriter::close(double timeout_seconds) {
    _close_requested.store(true);
    try {
        bool signal = false;
        {
            std::lock_guard lock(_shared->state_lock);
            if (!_shared->closed) {
                _shared->closed = true;
                signal = true;
            }
        }
        if (signal && !_shared->queue.try_put(QueueItem{true, {}})) {
            // Make room for the marker by giving up the oldest line.
            if (std::optional<QueueItem> oldest = _shared->queue.try_get(); oldest && !oldest->stop) {
                std::lock_guard lock(_shared->state_lock);
                ++_shared->dropped;
            }
            if (!_shared->queue.try_put(QueueItem{true, {}})) return;
        }
        std::lock_guard thread_lock(_thread_mutex);
        if (_thread.joinable() && _thread.get_id() == std::this_thread::get_id()) return;

        bool finished = false;
        {
            std::unique_lock lock(_shared->done_mutex);
            const auto done = [this] { return _shared->finished; };
            if (std::isinf(timeout_seconds) && timeout_seconds > 0) {
                _shared->done_cv.wait(lock, done);
            } else {
                _shared->done_cv.wait_for(lock, bounded_wait(timeout_seconds), done);
            }
            finished = _shared->finished;
        }
        if (finished && _thread.joinable()) _thread.join();
    } catch (...) {
        // Closing is best effort and never reports.
    }
}

std::int64_t BufferedLineWriter::dropped_count() const {
    std::lock_guard lock(_shared->state_lock);
    return _shared->dropped;
}

QString BufferedLineWriter::path() const { return _shared->path; }
int BufferedLineWriter::queue_capacity() const { return _shared->capacity; }
int BufferedLineWriter::batch_limit() const { return _shared->batch_limit; }
double BufferedLineWriter::flush_interval_seconds() const { return _shared->flush_interval; }

}  // namespace velmora
