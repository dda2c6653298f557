#pragma once
// The small stills drawn at the left end of video clips on the timeline.
//
// The stills are JPEG files another part of the program writes; the clip
// records name them.  Reading and scaling a file is too slow for a paint,
// and a QPixmap may only be made on the GUI thread, so this keeps ready
// pixmaps in memory, decodes missing ones one at a time on a pool of one
// thread, turns each result into a pixmap on the GUI thread and tells the
// widget which tracks to repaint, at most once per 16 ms.  A paint only
// looks a pixmap up; a miss queues a decode and shows nothing until it is
// ready.  Each view change replaces the waiting work by what is in view, so
// fast navigation never leaves a long list of decodes for places no longer
// shown, and results decoded for an older view are dropped.

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QRunnable>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <optional>

namespace velmora::timeline {

// What a paint wants: the file (white space trimmed) at a size.  It names
// the wish, whatever the file holds now.
struct ThumbnailRequest {
    QString path;
    int width = 0;
    int height = 0;
    bool operator==(const ThumbnailRequest &) const = default;
};
inline std::size_t qHash(const ThumbnailRequest &r, std::size_t seed = 0) {
    return qHashMulti(seed, r.path, r.width, r.height);
}
// No request for an empty path; sizes are at least 1.
std::optional<ThumbnailRequest> thumbnail_request_key(const QString &path, int width, int height);

// What a ready pixmap was made from: the request and the file's state when
// it was read, so a file rewritten in place gets a new key.
struct ThumbnailCacheKey {
    QString path;
    std::int64_t modified_ns = 0;
    std::int64_t size = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ThumbnailCacheKey &) const = default;
};
inline std::size_t qHash(const ThumbnailCacheKey &k, std::size_t seed = 0) {
    return qHashMulti(seed, k.path, k.modified_ns, k.size, k.width, k.height);
}

// One decode's answer; a failure has a null image and a zero file state.
struct ThumbnailDecodeResult {
    ThumbnailRequest request;
    std::int64_t generation = 0;
    std::int64_t modified_ns = 0;
    std::int64_t size = 0;
    QImage image;
};

// Reads the file's state, loads it and scales it into the requested box
// keeping its aspect ratio.  Safe on any thread; never throws.
ThumbnailDecodeResult decode_timeline_thumbnail(const ThumbnailRequest &request, std::int64_t generation);

// Carries results from the pool thread to the GUI thread (queued).
class ThumbnailDecodeSignals : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void finished(const velmora::timeline::ThumbnailDecodeResult &result);
};

// One decode on the pool.  It touches nothing but the file and its own
// values, and reports through the preloader's signal object, which lives
// until the pool has finished.
class ThumbnailDecodeTask : public QRunnable {
public:
    ThumbnailDecodeTask(ThumbnailRequest request, std::int64_t generation, ThumbnailDecodeSignals *signals)
        : request(std::move(request)), generation(generation), signals_(signals) {}
    void run() override;
    const ThumbnailRequest request;
    const std::int64_t generation;

private:
    ThumbnailDecodeSignals *signals_;
};

class TimelineThumbnailPreloader : public QObject {
    Q_OBJECT
public:
    static constexpr int CACHE_LIMIT = 1024;
    static constexpr int PUBLISH_INTERVAL_MS = 16;
    // Hands a made task to whatever runs it: the pool in the program;
    // tests keep it to run it when they choose.
    using StartDecode = std::function<void(std::unique_ptr<ThumbnailDecodeTask> task)>;

    explicit TimelineThumbnailPreloader(QObject *parent = nullptr);
    // Waits for a decode still running on the pool.
    ~TimelineThumbnailPreloader() override;

    // A ready pixmap, or a null one after queueing the request (a failed
    // request is not queued again here).
    QPixmap pixmap(const QString &path, int width, int height, const QString &track_id = {});
    // Queues a decode unless the request is ready; `track_id` is repainted
    // when it is.  A failed request is queued again only with retry_failed.
    void queue(const QString &path, const QString &track_id, int width, int height, bool retry_failed);
    // A new view: the waiting work goes and results of the decode in flight
    // will be dropped.  Ready pixmaps and failures stay.
    void begin_refresh();
    // The tracks were replaced: as begin_refresh, and failures are forgotten
    // and repaints not yet published dropped.
    void reset();

    // Dispatch, finish and publish steps, run by the timers and the queued
    // result; public so tests can step them.
    void process_next();
    void finish(const ThumbnailDecodeResult &result);
    void publish();

    void set_start_decode(StartDecode start) { start_decode_ = std::move(start); }

    // State, read by tests and the benchmark.
    bool ready(const ThumbnailRequest &request) const;
    bool pending(const ThumbnailRequest &request) const { return pending_.contains(request); }
    bool failed(const ThumbnailRequest &request) const { return failed_.contains(request); }
    bool decode_active() const { return decode_request_.has_value(); }
    int cached_count() const { return int(cache_.size()); }
    int queued_count() const { return int(queue_.size()); }
    std::int64_t generation() const { return generation_; }
    std::int64_t decodes_started() const { return decodes_started_; }
    std::int64_t stale_results() const { return stale_results_; }
    std::int64_t publishes() const { return publishes_; }
    const QTimer &publish_timer() const { return publish_timer_; }
    const QSet<QString> &tracks_to_publish() const { return publish_tracks_; }

Q_SIGNALS:
    // Tracks whose stills became ready since the last publish.
    void tracks_ready(const QSet<QString> &track_ids);

private:
    using CacheList = std::list<std::pair<ThumbnailCacheKey, QPixmap>>;
    // The ready pixmap of a key, marked most recent; null when absent.
    QPixmap touch(const ThumbnailCacheKey &key);
    void drop(const ThumbnailCacheKey &key);
    void store(const ThumbnailCacheKey &key, const QPixmap &pixmap);
    void prune();
    void schedule_next();

    // Least recent first.
    CacheList cache_;
    QHash<ThumbnailCacheKey, CacheList::iterator> cache_index_;
    QHash<ThumbnailRequest, ThumbnailCacheKey> ready_keys_;
    std::deque<ThumbnailRequest> queue_;
    QSet<ThumbnailRequest> pending_;
    QSet<ThumbnailRequest> failed_;
    QHash<ThumbnailRequest, QSet<QString>> tracks_by_request_;
    QTimer preload_timer_;
    QTimer publish_timer_;
    QSet<QString> publish_tracks_;
    std::optional<ThumbnailRequest> decode_request_;
    QSet<QString> decode_track_ids_;
    std::optional<ThumbnailCacheKey> decode_previous_key_;
    std::int64_t generation_ = 0;
    std::int64_t decodes_started_ = 0;
    std::int64_t stale_results_ = 0;
    std::int64_t publishes_ = 0;
    ThumbnailDecodeSignals signals_;
    QThreadPool pool_;
    StartDecode start_decode_;
};

}  // namespace velmora::timeline

Q_DECLARE_METATYPE(velmora::timeline::ThumbnailDecodeResult)
