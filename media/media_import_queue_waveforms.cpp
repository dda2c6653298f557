// The waveform queue of the media import queue: every audible clip gets the
// key of the audio stream it plays, decoded payloads are kept under that key
// so any number of clips cut from one source share one, one job per missing
// key waits in the queue, one worker runs at a time, the clips the user works
// with go first, and starts wait while undo, restores or media probes run.
#include "media/media_import_queue.h"

#include "i18n/localization.h"
#include "media/media_queue_helpers.h"
#include "media/source_identity.h"
#include "media/source_metadata.h"

#include <algorithm>

namespace velmora::media {

using namespace queue_detail;

QString MediaImportQueue::waveform_cache_key(const QString &path, int ordinal, std::int64_t audio_start_ms) {
    const auto [canonical, size, mtime_ns] = media_identity(path);
    return waveform_cache_key_text(canonical, ordinal, size, mtime_ns, audio_start_ms);
}

const WaveformPeaks *MediaImportQueue::layer_waveform(const QString &layer_id) const {
    const QString key = waveforms.layer_keys.value(layer_id);
    return key.isEmpty() ? nullptr : waveforms.cache.find(key);
}

bool MediaImportQueue::waveform_restore_probe_pending(const WaveformClip &clip) const {
    if (clip.path.isEmpty()) return false;
    const QString kind = source_kind_for(clip.kind);
    const QString *canonical = caches_.canonical_paths.find(clip.path);
    return restore_probe_pending(canonical ? *canonical : media::canonical_media_path(clip.path), kind);
}

// A worker counts as running until its end was handled, not merely until
// its thread ended: its result and its end are still on their way through
// the event queue then, and a second decode of its key started meanwhile
// would replace it, so that its result is dropped as stale and the source
// decoded twice.  One made but not yet started (or kept unstarted by a test)
// blocks the next start as well.
bool MediaImportQueue::waveform_worker_running() const { return !waveforms.worker.isNull(); }

// The key the current worker decodes, until its end was handled; none
// once it was told to stop.
QString MediaImportQueue::running_waveform_key() const {
    const auto *running = qobject_cast<const WaveformWorker *>(waveforms.worker.data());
    return running && !waveforms.worker_cancelled ? running->token : QString();
}

void MediaImportQueue::cancel_waveform_requests() {
    waveforms.queue.clear();
    waveforms.enqueued.clear();
    if (auto *running = qobject_cast<WaveformWorker *>(waveforms.worker.data())) {
        running->cancel();
        waveforms.worker_cancelled = true;
    }
}

void MediaImportQueue::request_layer_waveform(const QString &layer_id) {
    const std::optional<WaveformClip> clip = host_.waveform_clip(layer_id);
    if (!clip) {
        waveforms.layer_keys.remove(layer_id);
        return;
    }
    if (!clip->audible()) {
        const bool had_key = waveforms.layer_keys.remove(layer_id);
        if (had_key) host_.patch_waveform_views({layer_id}, QStringLiteral("waveform-key-patch"));
        return;
    }
    if (waveform_restore_probe_pending(*clip)) {
        waveforms.layer_keys.remove(layer_id);
        return;
    }
    const QString key = waveform_cache_key(clip->path, clip->ordinal(), clip->stream_start_ms());
    waveforms.layer_keys.insert(layer_id, key);
    if (waveforms.cache.contains(key)) {
        host_.patch_waveform_views({layer_id}, QStringLiteral("waveform-key-patch"));
        return;
    }
    if (running_waveform_key() == key) return;
    const WaveformJob job{layer_id, key, clip->path, clip->ordinal(), clip->source_duration_ms};
    if (waveforms.enqueued.contains(key)) {
        const auto found = std::find_if(waveforms.queue.begin(), waveforms.queue.end(),
                                        [&](const WaveformJob &queued) { return queued.key == key; });
        if (found != waveforms.queue.end()) {
            // The clip asked for now is the one the user works with: its
            // job goes first.
            waveforms.queue.erase(found);
            waveforms.queue.prepend(job);
            return;
        }
        waveforms.enqueued.remove(key);
    }
    waveforms.queue.append(job);
    waveforms.enqueued.insert(key);
    start_next_waveform_worker();
}

void MediaImportQueue::request_all_layer_waveforms() {
    const QSet<QString> priority = host_.waveform_priority_layer_ids();
    const QList<WaveformClip> clips = host_.waveform_clips();
    QHash<QPair<QString, int>, QString> key_by_stream;
    OrderedMap<QString, WaveformJob> candidates;  // by key, in walk order
    const QString running_key = running_waveform_key();
    QStringList cached_ids;
    for (const WaveformClip &clip : clips) {
        if (!clip.audible() || waveform_restore_probe_pending(clip)) {
            waveforms.layer_keys.remove(clip.layer_id);
            continue;
        }
        const int ordinal = clip.ordinal();
        const QPair<QString, int> stream{canonical_media_path(clip.path), ordinal};
        auto found = key_by_stream.constFind(stream);
        if (found == key_by_stream.constEnd())
            found = key_by_stream.insert(stream, waveform_cache_key(clip.path, ordinal, clip.stream_start_ms()));
        const QString key = *found;
        waveforms.layer_keys.insert(clip.layer_id, key);
        if (waveforms.cache.contains(key)) {
            cached_ids << clip.layer_id;
            continue;
        }
        if (waveforms.enqueued.contains(key)) continue;
        const WaveformJob job{clip.layer_id, key, clip.path, ordinal, clip.source_duration_ms};
        if (WaveformJob *kept = candidates.find(key)) {
            if (priority.contains(clip.layer_id) && !priority.contains(kept->layer_id)) *kept = job;
        } else {
            candidates.insert(key, job);
        }
    }
    QList<WaveformJob> ordered;
    for (const auto &[key, job] : candidates)
        if (priority.contains(job.layer_id)) ordered << job;
    for (const auto &[key, job] : candidates)
        if (!priority.contains(job.layer_id)) ordered << job;
    for (const WaveformJob &job : ordered) {
        if (job.key == running_key || waveforms.enqueued.contains(job.key)) continue;
        waveforms.queue.append(job);
        waveforms.enqueued.insert(job.key);
    }
    if (!cached_ids.isEmpty()) host_.patch_waveform_views(cached_ids, QStringLiteral("waveform-key-patch"));
    start_next_waveform_worker();
}

QString MediaImportQueue::waveform_representative_layer_id(const QString &key, const QString &preferred) {
    QStringList candidates{preferred};
    for (const auto &[id, recorded] : waveforms.layer_keys)
        if (recorded == key && id != preferred) candidates << id;
    for (const QString &id : candidates) {
        if (id.isEmpty() || waveforms.layer_keys.value(id) != key) continue;
        const std::optional<WaveformClip> clip = host_.waveform_clip(id);
        if (clip && clip->audible()) return id;
    }
    return QString();
}

void MediaImportQueue::reassign_queued_waveform_representative(const QString &removed_layer_id, const QString &key) {
    const QString heir = waveform_representative_layer_id(key, QString());
    if (heir.isEmpty()) return;  // the job is skipped when its turn comes
    const std::optional<WaveformClip> clip = host_.waveform_clip(heir);
    if (!clip) return;
    for (WaveformJob &job : waveforms.queue) {
        if (job.layer_id != removed_layer_id || job.key != key) continue;
        job = WaveformJob{heir, key, clip->path, clip->ordinal(), clip->source_duration_ms};
    }
}

bool MediaImportQueue::waveform_higher_priority_work_active() {
    return host_.history_restore_running() || reference_probe_running() || worker_running(media_worker_);
}

void MediaImportQueue::schedule_waveform_retry() {
    if (waveforms.retry_scheduled || services_.shutdown_in_progress()) return;
    waveforms.retry_scheduled = true;
    later(WAVEFORM_RETRY_MS, [this] {
        waveforms.retry_scheduled = false;
        start_next_waveform_worker();
    });
}

void MediaImportQueue::start_next_waveform_worker() {
    if (services_.shutdown_in_progress()) return;
    const std::optional<QString> ffmpeg = host_.ffmpeg_path();
    if (!ffmpeg || waveform_worker_running()) return;
    if (!waveforms.queue.isEmpty() && waveform_higher_priority_work_active()) {
        ++waveforms.start_deferred_total;
        schedule_waveform_retry();
        return;
    }
    while (!waveforms.queue.isEmpty()) {
        const WaveformJob job = waveforms.queue.takeFirst();
        waveforms.enqueued.remove(job.key);
        const QString representative = waveform_representative_layer_id(job.key, job.layer_id);
        if (representative.isEmpty()) continue;
        if (waveforms.cache.contains(job.key)) continue;
        const std::optional<WaveformClip> clip = host_.waveform_clip(representative);
        if (!clip || waveform_restore_probe_pending(*clip)) continue;
        const int ordinal = clip->ordinal();
        const std::int64_t audio_start_ms = clip->stream_start_ms();
        const QString key = waveform_cache_key(clip->path, ordinal, audio_start_ms);
        if (key != job.key) {
            // The clip's stream or its start moved since the job was queued:
            // never decode under the old key.
            waveforms.layer_keys.insert(representative, key);
            request_layer_waveform(representative);
            if (waveform_worker_running()) return;
            continue;
        }
        auto *worker = new WaveformWorker(*ffmpeg, clip->path, ordinal, key, clip->source_duration_ms, audio_start_ms,
                                          host_.persistent_waveform_cache(), this);
        host_.worker_started(worker, QStringLiteral("waveform"),
                             QStringLiteral("layer=%1 stream=%2 path=%3")
                                 .arg(representative)
                                 .arg(ordinal)
                                 .arg(file_name(clip->path)));
        connect(worker, &WaveformWorker::succeeded, this,
                [this, worker](const QString &token, const WaveformPeaks &payload) {
                    on_waveform_succeeded(worker, token, payload);
                });
        connect(worker, &WaveformWorker::failed, this,
                [this, worker](const QString &token, const QString &message) { on_waveform_failed(worker, token, message); });
        // The window's worker registry may delete a finished worker before
        // this end arrives; the queue then only moves on.
        connect(worker, &QThread::finished, this, [this, guarded = QPointer<QThread>(worker)] {
            if (guarded) {
                on_waveform_finished(guarded);
            } else if (!waveform_worker_running() && !services_.shutdown_in_progress()) {
                waveforms.worker_cancelled = false;
                start_next_waveform_worker();
            }
        });
        ++waveforms.start_total;
        waveforms.worker = worker;
        waveforms.worker_cancelled = false;
        start_worker_(worker);
        services_.show_status(velmora::tr(QStringLiteral("音声波形を生成しています：")) + file_name(clip->path), 0);
        return;
    }
}

void MediaImportQueue::on_waveform_finished(QThread *finished) {
    QThread *worker = finished ? finished : waveforms.worker.data();
    host_.worker_finished(worker);
    if (auto *wave = qobject_cast<WaveformWorker *>(worker)) {
        if (wave->persistent_cache_hit) {
            ++waveforms.persistent_hits;
        } else if (wave->persistent_cache) {
            ++waveforms.persistent_misses;
        }
        if (wave->persistent_cache_write_attempted) {
            if (wave->persistent_cache_write_queued) ++waveforms.persistent_writes;
            else ++waveforms.persistent_write_drops;
        }
    }
    const bool current = worker && worker == waveforms.worker;
    if (current) {
        waveforms.worker.clear();
        waveforms.worker_cancelled = false;
    }
    if (worker) worker->deleteLater();
    if (current && !services_.shutdown_in_progress()) start_next_waveform_worker();
}

void MediaImportQueue::on_waveform_succeeded(QThread *worker, const QString &token, const WaveformPeaks &payload) {
    if (services_.shutdown_in_progress() || !worker || worker != waveforms.worker || waveforms.worker_cancelled ||
        worker->isInterruptionRequested())
        return;
    if (host_.history_restore_running()) {
        // The clips are being rebuilt: the payload waits in the cache for
        // the requests that follow the restore.
        if (!payload.peaks.isEmpty()) waveforms.cache.insert(token, payload);
        return;
    }
    QStringList showing;
    for (const auto &[id, key] : waveforms.layer_keys)
        if (key == token) showing << id;
    if (showing.isEmpty() || payload.peaks.isEmpty()) return;
    waveforms.cache.insert(token, payload);
    host_.patch_waveform_views(showing, QStringLiteral("waveform-patch"));
    if (host_.preview_mixing_audio()) host_.restart_preview_audio_sync();
    services_.show_status(velmora::tr(QStringLiteral("時間固定方式で音声波形を更新しました。")), 2500);
}

void MediaImportQueue::on_waveform_failed(QThread *worker, const QString &token, const QString &message) {
    Q_UNUSED(token);
    if (services_.shutdown_in_progress() || !worker || worker != waveforms.worker || waveforms.worker_cancelled ||
        worker->isInterruptionRequested())
        return;
    // The clip keeps its key without a payload and is decoded again at its
    // next request.
    services_.show_status(velmora::tr_format(QStringLiteral("波形生成を省略: {0}"), velmora::tr(message)), 5000);
}

}  // namespace velmora::media
