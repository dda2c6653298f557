/*
 * Supplies timeline stills from memory and decodes missing ones in the background. A miss in
 * pixmap() goes through queue() to preload_timer_, whose process_next() hands one task to the
 * pool; the result comes back as a queued signal to finish(), which stores the pixmap and starts
 * publish_timer_ for the repaint signal. ready_keys_ maps a request to the file state it was
 * decoded from, and cache_index_ maps that state to its place in the least-recent-first list
 * cache_. generation_ ties a result to the view that asked for it, and decode_request_ marks the
 * single decode in flight.
 */
#include "timeline/timeline_thumbnails.h"

#include "media/media.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace velmora::timeline {

// Trimming makes paths that differ only in outer white space one request, so they share their
// pending, failed and ready entries.
std::optional<ThumbnailRequest> thumbnail_request_key(const QString &path, int width, int height) {
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return ThumbnailRequest{trimmed, std::max(1, width), std::max(1, height)};
}

ThumbnailDecodeResult decode_timeline_thumbnail(const ThumbnailRequest &request, std::int64_t generation) {
    ThumbnailDecodeResult result{request, generation, 0, 0, QImage()};
    try {
        // The file's time to the nanosecond: a still rewritten within the
        // same millisecond still gets a new key.
        const std::optional<media::FileStat> stat = media::stat_file(request.path);
        // A failed stat does not stop the load; the zeros simply become part of the key.
        const std::int64_t modified_ns = stat ? stat->mtime_ns : 0;
        const std::int64_t size = stat ? stat->size : 0;
        // Loaded after the file's state was read: if the file is rewritten in between, the key
        // holds the older time and the next decode gets a different one.
        QImage image(request.path);
        // A file that cannot be loaded gives a null image, not an exception; finish() treats it as
        // a failed decode.
        if (!image.isNull()) {
            image = image.scaled(request.width, request.height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        result.modified_ns = modified_ns;
        result.size = size;
        result.image = image;
    } catch (const std::exception &) {
        result = ThumbnailDecodeResult{request, generation, 0, 0, QImage()};
    }
    return result;
}

// Runs on the pool thread; the queued connection moves the result to the preloader's thread.
void ThumbnailDecodeTask::run() { Q_EMIT signals_->finished(decode_timeline_thumbnail(request, generation)); }

TimelineThumbnailPreloader::TimelineThumbnailPreloader(QObject *parent) : QObject(parent) {
    // A queued connection copies its arguments into an event, which needs the type registered with
    // the meta-object system.
    qRegisterMetaType<ThumbnailDecodeResult>();
    pool_.setMaxThreadCount(1);
    pool_.setObjectName(QStringLiteral("velmora-timeline-thumbnails"));
    preload_timer_.setSingleShot(true);
    preload_timer_.setInterval(0);
    connect(&preload_timer_, &QTimer::timeout, this, &TimelineThumbnailPreloader::process_next);
    publish_timer_.setSingleShot(true);
    publish_timer_.setInterval(PUBLISH_INTERVAL_MS);
    connect(&publish_timer_, &QTimer::timeout, this, &TimelineThumbnailPreloader::publish);
    // Queued even though the signal object lives on this thread: a result
    // is handled on a later turn of the event loop, never inside a dispatch.
    connect(&signals_, &ThumbnailDecodeSignals::finished, this, &TimelineThumbnailPreloader::finish,
            Qt::QueuedConnection);
    start_decode_ = [this](std::unique_ptr<ThumbnailDecodeTask> task) {
        // The pool deletes the task after run(), so ownership is released to it here.
        task->setAutoDelete(true);
        pool_.start(task.release());
    };
}

TimelineThumbnailPreloader::~TimelineThumbnailPreloader() {
    // The running task reports through signals_, which must outlive it.
    pool_.waitForDone();
}

// A ready key alone is not enough: the pixmap it names must still be in the cache.
bool TimelineThumbnailPreloader::ready(const ThumbnailRequest &request) const {
    const auto key = ready_keys_.constFind(request);
    return key != ready_keys_.constEnd() && cache_index_.contains(*key);
}

QPixmap TimelineThumbnailPreloader::touch(const ThumbnailCacheKey &key) {
    const auto found = cache_index_.constFind(key);
    if (found == cache_index_.constEnd()) return {};
    // splice() relinks the node without invalidating iterators, so the one held in cache_index_
    // stays correct.
    cache_.splice(cache_.end(), cache_, *found);
    return cache_.back().second;
}

// Leaves ready_keys_ alone, so callers must see to the request that named this key.
void TimelineThumbnailPreloader::drop(const ThumbnailCacheKey &key) {
    const auto found = cache_index_.constFind(key);
    if (found == cache_index_.constEnd()) return;
    // The list node goes first, because its iterator is read from the index entry that is erased
    // next.
    cache_.erase(*found);
    cache_index_.erase(found);
}

void TimelineThumbnailPreloader::store(const ThumbnailCacheKey &key, const QPixmap &pixmap) {
    // Without this a repeated key would get a second list node and the index would lose track of
    // the first.
    drop(key);
    cache_.emplace_back(key, pixmap);
    cache_index_.insert(key, std::prev(cache_.end()));
}

void TimelineThumbnailPreloader::prune() {
    while (int(cache_.size()) > CACHE_LIMIT) {
        // Copied, because pop_front() destroys the original while the key is still needed to clear
        // ready_keys_.
        const ThumbnailCacheKey evicted = cache_.front().first;
        cache_index_.remove(evicted);
        cache_.pop_front();
        for (auto it = ready_keys_.begin(); it != ready_keys_.end();) {
            it = it.value() == evicted ? ready_keys_.erase(it) : std::next(it);
        }
    }
}

// A still that is already ready counts as used and returns early, without noting the track. A
// request still pending is not added to queue_ a second time.
void TimelineThumbnailPreloader::queue(const QString &path, const QString &track_id, int width, int height,
                                       bool retry_failed) {
    const std::optional<ThumbnailRequest> request = thumbnail_request_key(path, width, height);
    if (!request) return;
    if (retry_failed) {
        failed_.remove(*request);
    } else if (failed_.contains(*request)) {
        return;
    }
    if (const auto key = ready_keys_.constFind(*request); key != ready_keys_.constEnd()) {
        if (!touch(*key).isNull()) return;
    }
    if (!track_id.isEmpty()) tracks_by_request_[*request].insert(track_id);
    if (!pending_.contains(*request)) {
        pending_.insert(*request);
        queue_.push_back(*request);
    }
    // While a decode runs the timer is left alone; finish() starts it again through
    // schedule_next().
    if (!decode_active() && !preload_timer_.isActive()) preload_timer_.start(0);
}

QPixmap TimelineThumbnailPreloader::pixmap(const QString &path, int width, int height, const QString &track_id) {
    const std::optional<ThumbnailRequest> request = thumbnail_request_key(path, width, height);
    if (!request) return {};
    const auto key = ready_keys_.constFind(*request);
    if (key == ready_keys_.constEnd()) {
        queue(path, track_id, width, height, false);
        return {};
    }
    const QPixmap found = touch(*key);
    if (found.isNull()) {
        // The pixmap behind this key is gone, so the key is forgotten and the request starts over
        // as a plain miss.
        ready_keys_.erase(key);
        queue(path, track_id, width, height, false);
        return {};
    }
    return found;
}

// decode_request_ is kept on purpose: decode_active() stays true until the running decode reports,
// so no second one starts beside it. Its result then fails the generation test in finish().
void TimelineThumbnailPreloader::begin_refresh() {
    ++generation_;
    preload_timer_.stop();
    queue_.clear();
    pending_.clear();
    tracks_by_request_.clear();
}

// cache_ and ready_keys_ survive, so stills that are still wanted show without a new decode.
void TimelineThumbnailPreloader::reset() {
    begin_refresh();
    failed_.clear();
    publish_timer_.stop();
    publish_tracks_.clear();
}

void TimelineThumbnailPreloader::process_next() {
    if (decode_active() || queue_.empty()) return;
    const ThumbnailRequest request = queue_.front();
    queue_.pop_front();
    // Set before the task starts, since this is what makes decode_active() true.
    decode_request_ = request;
    decode_track_ids_ = tracks_by_request_.take(request);
    // The request stays pending while it is decoded; its ready key is taken
    // so that a failed or dropped decode leaves no stale still behind.
    if (const auto key = ready_keys_.constFind(request); key != ready_keys_.constEnd()) {
        decode_previous_key_ = *key;
        ready_keys_.erase(key);
    } else {
        decode_previous_key_.reset();
    }
    ++decodes_started_;
    start_decode_(std::make_unique<ThumbnailDecodeTask>(request, generation_, &signals_));
}

void TimelineThumbnailPreloader::finish(const ThumbnailDecodeResult &result) {
    // The decode fields are cleared before any return, so schedule_next() sees no active decode on
    // every path.
    const std::optional<ThumbnailRequest> request = std::exchange(decode_request_, std::nullopt);
    const QSet<QString> track_ids = std::exchange(decode_track_ids_, {});
    const std::optional<ThumbnailCacheKey> previous_key = std::exchange(decode_previous_key_, std::nullopt);
    // pending_ is not touched for a stale result: begin_refresh() emptied it, and the new view may
    // have queued the same request since.
    if (result.generation != generation_ || !request || result.request != *request) {
        ++stale_results_;
        schedule_next();
        return;
    }
    pending_.remove(*request);
    if (result.image.isNull()) {
        failed_.insert(*request);
        if (previous_key) drop(*previous_key);
        schedule_next();
        return;
    }
    const ThumbnailCacheKey key{request->path, result.modified_ns, result.size, request->width, request->height};
    QPixmap pixmap;
    // A pixmap already held for this exact file state is reused instead of converting the image
    // again. It is copied before drop() destroys its entry.
    if (const auto found = cache_index_.constFind(key); found != cache_index_.constEnd() && !(*found)->second.isNull()) {
        pixmap = (*found)->second;
        drop(key);
    } else {
        pixmap = QPixmap::fromImage(result.image);
    }
    if (!pixmap.isNull()) {
        failed_.remove(*request);
        // The file changed since the last decode, so the pixmap of its old state is removed.
        if (previous_key && *previous_key != key) drop(*previous_key);
        store(key, pixmap);
        ready_keys_.insert(*request, key);
        // Runs after store(), which put the new pixmap at the recent end, so older ones are
        // evicted first.
        prune();
        publish_tracks_.unite(track_ids);
        // A running timer is not restarted: stills finishing close together share one publish, and
        // a steady stream cannot keep pushing it back.
        if (!track_ids.isEmpty() && !publish_timer_.isActive()) publish_timer_.start();
    } else {
        if (previous_key) drop(*previous_key);
        failed_.insert(*request);
    }
    schedule_next();
}

void TimelineThumbnailPreloader::schedule_next() {
    if (!queue_.empty() && !decode_active() && !preload_timer_.isActive()) preload_timer_.start(0);
}

void TimelineThumbnailPreloader::publish() {
    // Emptied before the signal, so tracks added while slots run wait for the next publish.
    const QSet<QString> tracks = std::exchange(publish_tracks_, {});
    if (tracks.isEmpty()) return;
    ++publishes_;
    Q_EMIT tracks_ready(tracks);
}

}  // namespace velmora::timeline
