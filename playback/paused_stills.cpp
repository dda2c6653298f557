// Full-quality stills of the resting playhead: once the playhead has rested
// for a moment, one frame of every visible video clip is decoded from its
// source, one worker at a time and never beside a thumbnail worker, and
// shown over the clip's live (possibly proxied) picture.  The files stay in
// the session cache, bounded by count and bytes, so a return to an earlier
// frame shows at once.
#include "playback/preview_controller.h"

#include "i18n/localization.h"
#include "media/asset_workers.h"
#include "runtime/cache_housekeeping.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

namespace velmora {

namespace {

// The Id128 form is 32 hex digits without braces or dashes, so a request for more than 32 still
// returns 32.
QString paused_still_random_hex(int digits) {
    return QUuid::createUuid().toString(QUuid::Id128).left(digits);
}

bool paused_still_kind(const LayerState &state) {
    return state.kind == ClipKind::Base || state.kind == ClipKind::Video;
}

bool paused_still_file_exists(const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

}  // namespace

// Path, size and modification time together stand for the file's content, so a source overwritten
// in place gets a new identity. The time is scaled from milliseconds to nanoseconds (1500 becomes
// 1500000000) but stays only millisecond-precise. A missing file gives zeros for size and time.
std::tuple<QString, std::int64_t, std::int64_t> PreviewHost::media_identity(const QString &path) {
    const QFileInfo info(path);
    if (!info.exists()) return {canonical_media_path(path), 0, 0};
    return {canonical_media_path(path), info.size(),
            info.lastModified().toMSecsSinceEpoch() * 1000000LL};
}

void PreviewHost::discard_session_cache_file(const QString &path) {
    if (!path.isEmpty()) schedule_session_cache_file_cleanup(path);
}

void PreviewController::read_asset_switches() {
    // Only the exact value 1 switches stills off. The result is kept apart from the enabled flag
    // so that on_paused_still_toggled can refuse to switch them on later.
    _paused_still_forced_off = qgetenv("NOVUE_DISABLE_PAUSED_STILL") == "1";
    _paused_still_enabled = !_paused_still_forced_off;
    _auto_build_preview_proxies = qgetenv("VELMORA_AUTO_BUILD_PREVIEW_PROXIES") == "1";
}

void PreviewController::connect_paused_stills() {
    if (_paused_still_timer)
        connect(_paused_still_timer, &QTimer::timeout, this, &PreviewController::prepare_paused_high_res_stills,
                Qt::UniqueConnection);
}

std::pair<int, int> PreviewController::paused_still_target_size(const LayerRuntime &runtime) const {
    const auto [canvas_w, canvas_h] = host_.canvas_size();
    const std::int64_t w = runtime.video_info ? runtime.video_info->width : 0;
    const std::int64_t h = runtime.video_info ? runtime.video_info->height : 0;
    return velmora::paused_still_target_size(w, h, canvas_w, canvas_h);
}

qint64 PreviewController::paused_still_source_ms(const LayerRuntime &runtime, qint64 position_ms) const {
    return velmora::paused_still_source_ms(runtime.state, position_ms, runtime.video_info ? runtime.video_info->fps : 0.0);
}

// An empty result means the clip has no source path; prepare_paused_high_res_stills then leaves it
// out of the candidates.
QString PreviewController::_paused_still_cache_key(const LayerRuntime &runtime, qint64 source_ms, int width,
                                                   int height) const {
    const QString path = runtime.state.path.value_or(QString());
    if (path.isEmpty()) return {};
    return paused_still_cache_key(host_.media_identity(path), source_ms, width, height,
                                  runtime.state.deinterlace_mode);
}

// Starts or restarts the countdown to prepare_paused_high_res_stills, so a moving playhead keeps
// putting the decode off. A new position also voids all earlier work; a repeat at the same
// position only restarts the timer and leaves queued jobs alone.
void PreviewController::schedule_paused_high_res_stills(int delay_ms) {
    if (services_.shutdown_in_progress() || _preview_suspended_for_export || project_playing || !services_.has_sequence() ||
        !_paused_still_enabled || !host_.paused_still_box_checked())
        return;
    ++_paused_still_request_total;
    const qint64 position = host_.position_ms();
    const bool timer_running = _paused_still_timer && _paused_still_timer->isActive();
    if (_paused_still_last_scheduled_position_ms == position && timer_running) {
        ++_paused_still_request_coalesced;
    } else if (_paused_still_last_scheduled_position_ms != position) {
        // Jobs carry the generation they were made in, and a finished still whose number no longer
        // matches is discarded instead of shown.
        ++_paused_still_generation;
        _paused_still_queue.clear();
        _paused_still_last_signature.reset();
        QString running_token;
        if (auto *worker = qobject_cast<media::PausedStillWorker *>(paused_still_worker.data())) {
            running_token = worker->token;
            if (worker->isRunning()) worker->cancel();
        }
        // The running worker still reports after its cancel, and _on_paused_still_failed needs the
        // job record to find the output file to discard. The job is copied out first because
        // clearing the table would invalidate the found pointer.
        std::optional<PausedStillJob> running_job;
        if (const PausedStillJob *found = _paused_still_jobs.find(running_token)) running_job = *found;
        _paused_still_jobs.clear();
        if (running_job) _paused_still_jobs.insert(running_token, *running_job);
    }
    _paused_still_last_scheduled_position_ms = position;
    if (_paused_still_timer) _paused_still_timer->start(std::max(0, delay_ms));
}

// Drops everything pending but lets a running worker wind down with its job record, as in
// schedule_paused_high_res_stills. The last scheduled position is forgotten too, so the next
// request counts as a new one even at the same playhead.
void PreviewController::cancel_paused_still_requests(bool hide, bool clear_cache) {
    ++_paused_still_generation;
    if (_paused_still_timer) _paused_still_timer->stop();
    _paused_still_queue.clear();
    _paused_still_last_signature.reset();
    _paused_still_last_scheduled_position_ms.reset();
    QString running_token;
    if (auto *worker = qobject_cast<media::PausedStillWorker *>(paused_still_worker.data())) {
        running_token = worker->token;
        if (worker->isRunning()) worker->cancel();
    }
    std::optional<PausedStillJob> running_job;
    if (const PausedStillJob *found = _paused_still_jobs.find(running_token)) running_job = *found;
    _paused_still_jobs.clear();
    if (running_job) _paused_still_jobs.insert(running_token, *running_job);
    if (hide) hide_paused_high_res_stills();
    if (clear_cache) {
        // Files are handed over for cleanup before the map that holds their paths is cleared; the
        // size table must go with it to stay in step.
        _paused_still_cache.for_each([&](const QString &, const QString &path) { host_.discard_session_cache_file(path); });
        _paused_still_cache.clear();
        _paused_still_cache_sizes.clear();
    }
}

void PreviewController::hide_paused_high_res_stills() {
    // Nothing is shown any more: the next request at this playhead must not
    // be taken for the one already answered (a track switched off and on
    // again, or the playhead set where it was, would leave the clips bare).
    _paused_still_last_signature.reset();
    host_.layers().for_each([](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!runtime) return;
        // Without a key the clip no longer matches any job, so a still that finishes late is not
        // put back on it.
        runtime->paused_still_key.reset();
        if (runtime->item) runtime->item->clear_high_res_still();
    });
}

// Does nothing when the clip has no canvas item or the file has gone; the key is then left as it
// was.
void PreviewController::_show_paused_still(LayerRuntime &runtime, const QString &path, const QString &cache_key) {
    if (!runtime.item || !paused_still_file_exists(path)) return;
    runtime.paused_still_key = cache_key;
    runtime.item->set_high_res_still_path(path);
    runtime.item->show_high_res_still(true);
}

// Finds the visible video clips under the playhead, computes a cache key for each, shows the
// stills already cached and queues one job for each remaining key. The guards repeat those of
// schedule_paused_high_res_stills because playback, an export or a shutdown may have begun while
// the timer ran.
void PreviewController::prepare_paused_high_res_stills() {
    if (host_.save_busy() || services_.shutdown_in_progress() || _preview_suspended_for_export || project_playing ||
        !_paused_still_enabled || !host_.paused_still_box_checked() || !host_.ffmpeg_path())
        return;
    const qint64 position = host_.position_ms();
    struct Candidate {
        std::shared_ptr<LayerRuntime> runtime;
        qint64 source_ms = 0;
        int width = 0;
        int height = 0;
        QString key;
    };
    QList<std::shared_ptr<LayerRuntime>> active;
    host_.layers().for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!runtime || !runtime->item || runtime->offline || !paused_still_kind(runtime->state)) return;
        if (runtime->state.path.value_or(QString()).isEmpty()) return;
        if (!runtime->state.visual_enabled_for(host_.track(runtime->state.track_id))) return;
        // The end is exclusive: at 2000 a clip spanning 1000 to 2000 is out and one starting at
        // 2000 is in, so adjoining clips do not both match.
        if (!(runtime->state.start_ms <= position && position < runtime->state.end_ms)) return;
        active << runtime;
    });
    // Jobs are queued in this order, so the clip with the highest z_index is decoded first. The
    // layer id settles ties, which keeps the order independent of the map.
    std::stable_sort(active.begin(), active.end(), [](const auto &a, const auto &b) {
        if (a->state.z_index != b->state.z_index) return a->state.z_index > b->state.z_index;
        return a->state.layer_id > b->state.layer_id;
    });
    QList<Candidate> candidates;
    QSet<QString> candidate_ids;
    QList<std::pair<QString, QString>> signature_items;
    for (const auto &runtime : active) {
        Candidate c{runtime, paused_still_source_ms(*runtime, position), 0, 0, {}};
        std::tie(c.width, c.height) = paused_still_target_size(*runtime);
        c.key = _paused_still_cache_key(*runtime, c.source_ms, c.width, c.height);
        if (c.key.isEmpty()) continue;
        candidates << c;
        candidate_ids.insert(runtime->state.layer_id);
        signature_items.append({runtime->state.layer_id, c.key});
    }
    // Sorting by id keeps stacking order out of the signature, so a change of z_index alone does
    // not start new work. Position 1500 with clip a and key k gives "1500;a=k".
    std::sort(signature_items.begin(), signature_items.end());
    QStringList signature_parts{QString::number(position)};
    for (const auto &[id, key] : signature_items) signature_parts << id + u'=' + key;
    const QString signature = signature_parts.join(u';');
    // The same clips with the same keys were already handled at this position, so their jobs and
    // stills stand and the thumbnail workers get their turn.
    if (_paused_still_last_signature == signature) {
        ++_paused_still_request_coalesced;
        host_.start_next_thumbnail_worker_later();
        return;
    }

    // Raised only after the signature check; raising it earlier would make the jobs of an
    // unchanged request stale.
    ++_paused_still_generation;
    QSet<QString> wanted_keys;
    for (const Candidate &c : candidates) wanted_keys.insert(c.key);
    std::optional<std::pair<QString, PausedStillJob>> preserved;
    if (auto *worker = qobject_cast<media::PausedStillWorker *>(paused_still_worker.data())) {
        const PausedStillJob *job = _paused_still_jobs.find(worker->token);
        // A decode whose frame is still wanted goes on instead of starting over. Its job must take
        // the new generation, or its result would be thrown away on arrival. A worker already
        // asked to stop is not kept, since it may deliver nothing.
        const bool keep = job && worker->isRunning() && !worker->isInterruptionRequested() &&
                          wanted_keys.contains(job->cache_key);
        if (keep) {
            PausedStillJob restamped = *job;
            restamped.generation = _paused_still_generation;
            preserved = std::make_pair(worker->token, restamped);
        } else if (worker->isRunning()) {
            // This worker's job is dropped just below, so if it succeeds all the same, its token
            // is unknown and the file is discarded.
            worker->cancel();
        }
    }
    _paused_still_jobs.clear();
    if (preserved) _paused_still_jobs.insert(preserved->first, preserved->second);
    _paused_still_queue.clear();

    // Clips that are no longer candidates, for example because the playhead left them or their
    // track was hidden, must not keep a still of an earlier frame.
    host_.layers().for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!runtime || !runtime->item || candidate_ids.contains(id)) return;
        runtime->paused_still_key.reset();
        runtime->item->clear_high_res_still();
    });

    QSet<QString> queued_keys;
    for (const Candidate &c : candidates) {
        // Set before the frame exists: _on_paused_still_succeeded uses this key to find the clips
        // waiting for a file, and prune_paused_still_cache uses it to protect entries.
        c.runtime->paused_still_key = c.key;
        if (const QString *cached = _paused_still_cache.find(c.key)) {
            // Copied because the entry is removed and inserted again below, which would leave the
            // pointer dangling.
            const QString path = *cached;
            if (paused_still_file_exists(path)) {
                // Most recently used at the end.
                _paused_still_cache.remove(c.key);
                _paused_still_cache.insert(c.key, path);
                _show_paused_still(*c.runtime, path, c.key);
                continue;
            }
            // The file has vanished from disk, so the entry is forgotten in both tables and the
            // clip goes on to be decoded again.
            _paused_still_cache.remove(c.key);
            _paused_still_cache_sizes.remove(c.key);
        }
        // One decode serves every clip with the same key, whether it is already running or was
        // queued earlier in this loop. Each clip has had its key set above, so the result reaches
        // all of them.
        if ((preserved && preserved->second.cache_key == c.key) || queued_keys.contains(c.key)) {
            ++_paused_still_request_coalesced;
            continue;
        }
        if (_paused_still_session_dir.isEmpty()) continue;
        // The token names this one attempt. The file name has a random part of its own, so a
        // repeated decode of the same key gets a different file, and discarding the output of a
        // cancelled attempt does not remove the newer one.
        const QString token = QString::number(_paused_still_generation) + u':' + c.runtime->state.layer_id + u':' +
                              paused_still_random_hex(8);
        const QString output = QDir(_paused_still_session_dir)
                                   .filePath(c.key + u'_' + paused_still_random_hex(6) + INTERNAL_IMAGE_CACHE_SUFFIX);
        _paused_still_jobs.insert(token, PausedStillJob{_paused_still_generation, c.runtime->state.layer_id, c.key,
                                                        c.runtime->state.path.value_or(QString()), c.source_ms,
                                                        c.width, c.height, output, c.runtime->state.deinterlace_mode});
        _paused_still_queue << token;
        queued_keys.insert(c.key);
    }
    _paused_still_last_signature = signature;
    start_next_paused_still_worker();
}

// Starts at most one worker. When a guard returns early the queue stays as it is, and a later call
// picks it up; a still worker makes that call itself when it finishes.
void PreviewController::start_next_paused_still_worker() {
    if (host_.save_busy() || services_.shutdown_in_progress() || _preview_suspended_for_export ||
        host_.thumbnail_worker_running() || paused_still_worker)
        return;
    const auto ffmpeg = host_.ffmpeg_path();
    while (!_paused_still_queue.isEmpty()) {
        const QString token = _paused_still_queue.takeFirst();
        const PausedStillJob *found = _paused_still_jobs.find(token);
        if (!found) continue;
        const PausedStillJob job = *found;
        // Stale jobs are skipped here, as is every job once playback has begun or when ffmpeg is
        // missing. The loop goes on until a worker starts or the queue is empty.
        if (job.generation != _paused_still_generation || project_playing || !ffmpeg) {
            _paused_still_jobs.remove(token);
            host_.discard_session_cache_file(job.output_path);
            continue;
        }
        // The worker takes its time in seconds: a source_ms of 1500 becomes 1.5.
        auto *worker = new media::PausedStillWorker(*ffmpeg, job.source_path, double(job.source_ms) / 1000.0, token,
                                                    job.output_path, job.width, job.height, job.deinterlace_mode,
                                                    this);
        // Set before the start, so any further call returns at the guard until
        // _on_paused_still_finished clears it.
        paused_still_worker = worker;
        host_.mark_worker_started(worker, QStringLiteral("paused-still"),
                                  QStringLiteral("layer=") + job.layer_id + QStringLiteral(" source_ms=") +
                                      QString::number(job.source_ms));
        connect(worker, &media::FrameWorkerBase::succeeded, this, &PreviewController::_on_paused_still_succeeded);
        connect(worker, &media::FrameWorkerBase::failed, this, &PreviewController::_on_paused_still_failed);
        // The thread's end is reported after success, failure and cancel alike, so cleanup and the
        // start of the next job hang on this signal and not on the two above.
        connect(worker, &QThread::finished, this, [this, worker] { _on_paused_still_finished(worker); });
        worker->start();
        return;
    }
    // Reached only when the queue ran dry without starting a worker, so thumbnails can have the
    // slot.
    host_.start_next_thumbnail_worker_later();
}

// Takes charge of the finished file: it either enters the cache or is handed over for cleanup, on
// every path. The conditions are checked again because the playhead, the switch or the clips may
// have changed during the decode.
void PreviewController::_on_paused_still_succeeded(const QString &token, const QString &image_path) {
    if (host_.project_restore_busy()) {
        host_.discard_session_cache_file(image_path);
        return;
    }
    const PausedStillJob *found = _paused_still_jobs.find(token);
    if (!found) {
        host_.discard_session_cache_file(image_path);
        return;
    }
    const PausedStillJob job = *found;
    const qint64 position = host_.position_ms();
    QList<std::shared_ptr<LayerRuntime>> showing;
    if (job.generation == _paused_still_generation && !project_playing && _paused_still_enabled &&
        host_.paused_still_box_checked()) {
        host_.layers().for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
            // Matching goes by key and not by the job's layer id, so clips that share a frame are
            // all served by one file.
            if (!runtime || runtime->paused_still_key != job.cache_key) return;
            if (!runtime->state.visual_enabled_for(host_.track(runtime->state.track_id))) return;
            if (!(runtime->state.start_ms <= position && position < runtime->state.end_ms)) return;
            showing << runtime;
        });
    }
    if (showing.isEmpty()) {
        host_.discard_session_cache_file(image_path);
        return;
    }
    // A file that an earlier decode left under this key is replaced. The path comparison keeps the
    // new file from being discarded when both are the same.
    if (const QString *old = _paused_still_cache.find(job.cache_key); old && *old != image_path)
        host_.discard_session_cache_file(*old);
    // Removed first so that the insert puts the key at the recently used end.
    _paused_still_cache.remove(job.cache_key);
    _paused_still_cache.insert(job.cache_key, image_path);
    _paused_still_cache_sizes.insert(job.cache_key, std::max<qint64>(0, QFileInfo(image_path).size()));
    for (const auto &runtime : showing) _show_paused_still(*runtime, image_path, job.cache_key);
    prune_paused_still_cache();
}

void PreviewController::_on_paused_still_failed(const QString &token, const QString &message) {
    if (const PausedStillJob *job = _paused_still_jobs.find(token)) host_.discard_session_cache_file(job->output_path);
    // Otherwise the next request at this playhead would pass for an answered one and the frame
    // would not be tried again.
    _paused_still_last_signature.reset();
    // The message appears once, however many clips fail, until the switch is turned on again.
    if (_paused_still_failure_reported || services_.shutdown_in_progress()) return;
    _paused_still_failure_reported = true;
    services_.show_status(velmora::tr_format_values(QStringLiteral("停止時の高精細静止画を省略しました: {0}"),
                                                {velmora::tr(message)}),
                      5000);
}

// Last step of each worker, after its success or failure has been handled, so the job record can
// go now. Only the current worker frees the slot and starts the next one; the pointer must be
// cleared before that, as start_next_paused_still_worker returns while it is set.
void PreviewController::_on_paused_still_finished(QThread *worker) {
    host_.record_worker_finished(worker);
    const bool current = paused_still_worker == worker;
    if (current) paused_still_worker = nullptr;
    if (auto *still = qobject_cast<media::PausedStillWorker *>(worker)) _paused_still_jobs.remove(still->token);
    worker->deleteLater();
    if (current && !services_.shutdown_in_progress())
        QTimer::singleShot(0, this, [this] { start_next_paused_still_worker(); });
}

qint64 PreviewController::paused_still_cache_bytes() const {
    qint64 total = 0;
    _paused_still_cache_sizes.for_each([&](const QString &, qint64 size) { total += size; });
    return total;
}

// Evicts cached stills until the count and byte limits allow the rest, sparing the keys that clips
// hold now. Entries are listed in cache order, where recent use moves a key to the end.
void PreviewController::prune_paused_still_cache() {
    QSet<QString> protected_keys;
    host_.layers().for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime && runtime->paused_still_key) protected_keys.insert(*runtime->paused_still_key);
    });
    QList<std::pair<QString, std::int64_t>> entries;
    _paused_still_cache.for_each([&](const QString &key, const QString &) {
        const qint64 *size = _paused_still_cache_sizes.find(key);
        entries.append({key, size ? *size : 0});
    });
    // The evictions come back as a separate list, so the cache is not changed while it is being
    // walked.
    for (const QString &key : paused_still_evictions(entries, protected_keys, _paused_still_cache_limit,
                                                     _paused_still_cache_limit_bytes)) {
        if (const QString *path = _paused_still_cache.find(key)) host_.discard_session_cache_file(*path);
        _paused_still_cache.remove(key);
        _paused_still_cache_sizes.remove(key);
        ++_paused_still_cache_evicted;
    }
}

void PreviewController::on_paused_still_toggled(bool checked) {
    // When stills are forced off, the box is unticked again and the request is handled as a
    // switch-off.
    if (checked && _paused_still_forced_off) {
        host_.uncheck_paused_still_box();
        checked = false;
    }
    if (!checked) {
        _paused_still_enabled = false;
        cancel_paused_still_requests(true);
        host_.start_next_thumbnail_worker_later();
        services_.show_status(velmora::tr(QStringLiteral("停止時の高精細静止画を無効にしました。")), 2500);
        return;
    }
    // Must come before the scheduling call, which returns at once while stills are disabled.
    _paused_still_enabled = true;
    _paused_still_failure_reported = false;
    schedule_paused_high_res_stills(0);
    services_.show_status(velmora::tr(QStringLiteral("停止時の高精細静止画を有効にしました。")), 2500);
}

}  // namespace velmora
