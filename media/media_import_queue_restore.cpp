// Restore-time source probes of the media import queue: clips rebuilt from
// saved state get metadata at once (the probe cache, or a placeholder from
// the saved clip) and one background probe per source key runs, one at a
// time; results reach every clip of the source, and the layer table,
// timeline and inspector follow in one batch once the queue has drained.
// A pending source key is the contract with export, waveforms, proxies and
// the preview: they treat its source as not yet known.
#include "media/media_import_queue.h"

#include "core/errors.h"
#include "i18n/localization.h"
#include "media/media.h"
#include "media/media_queue_helpers.h"
#include "media/source_identity.h"
#include "media/source_metadata.h"

#include <QElapsedTimer>

#include <algorithm>

namespace velmora::media {

using namespace queue_detail;

// A job queued for an earlier restore holds its source's key, so the newer
// restore's clips, which asked while it was held, got no job of their own:
// the key is released and, while any clip still carries a stand-in record,
// the source is queued again for the current restore.
void MediaImportQueue::requeue_stale_restore_probe(const RestoreProbeJob &job) {
    // A current job for the same source holds the key itself.
    for (const RestoreProbeJob &queued : restore_probes.queue) {
        if (queued.canonical == job.canonical && queued.kind == job.kind && restore_job_current(queued)) return;
    }
    if (restore_probes.running && restore_probes.running->canonical == job.canonical && restore_probes.running->kind == job.kind &&
        restore_job_current(*restore_probes.running))
        return;
    restore_probes.enqueued.remove(changed_key_text({job.canonical, job.kind}));
    if (services_.shutdown_in_progress()) return;
    for (const SourcedClip &clip : host_.sourced_clips()) {
        const QString kind = source_kind_for(clip.kind);
        if (clip.stand_in && kind == job.kind && canonical_media_path(clip.path) == job.canonical) {
            queue_restore_source_probe(job.canonical, job.kind, job.allow_full_source_duration_migration);
            return;
        }
    }
}

QStringList MediaImportQueue::settle_stand_in_records() {
    QStringList given_up;
    QSet<QString> settled;
    for (const SourcedClip &clip : host_.sourced_clips()) {
        if (!clip.stand_in || services_.shutdown_in_progress()) continue;
        const QString kind = source_kind_for(clip.kind);
        const QString canonical = canonical_media_path(clip.path);
        const QString key = changed_key_text({canonical, kind});
        // A source changed on disk is re-read by its own probe and reported
        // as changed until then.
        if (settled.contains(key) || changed_sources_.contains(key) || references.forced_offline_paths.contains(canonical) ||
            !source_path_is_file(canonical))
            continue;
        settled.insert(key);
        try {
            const VideoInfo info = cached_media_probe(canonical, kind);
            // No duration migration here: the clip's length must not change
            // under an export the user has already started.
            host_.apply_source_probe({canonical, kind, info, false, false});
            services_.append_performance_log(QStringLiteral("stand-in-record-settled path=%1 kind=%2").arg(file_name(canonical), kind));
        } catch (const Error &error) {
            references.forced_offline_paths.insert(canonical);
            host_.source_probe_given_up(canonical);
            services_.append_performance_log(QStringLiteral("stand-in-record-probe-failed path=%1 kind=%2 message=%3")
                                             .arg(file_name(canonical), kind, QString::fromUtf8(error.what()).simplified()));
            given_up << file_name(canonical);
        }
    }
    return given_up;
}

bool MediaImportQueue::restore_probe_pending(const QString &canonical, const QString &kind) const {
    return restore_probes.enqueued.contains(changed_key_text({canonical, kind}));
}

bool MediaImportQueue::restore_job_current(const RestoreProbeJob &job) const {
    return job.generation == import_generation_ && job.restore_generation == restore_probes.generation;
}

bool MediaImportQueue::restore_ui_updates_waiting() const {
    return !restore_probes.pending_layer_ids.isEmpty() || !restore_probes.pending_track_ids.isEmpty() ||
           !restore_probes.pending_timing_ids.isEmpty();
}

MediaImportQueue::RestoreMetadata MediaImportQueue::media_info_for_restore(const LayerState &state,
                                                                           const QString &kind,
                                                                           bool allow_full_source_duration_migration) {
    const QString probe_kind = kind == AUDIO_KIND ? AUDIO_KIND : VIDEO_KIND;
    // A pair, not a structured binding: lambdas cannot capture bindings
    // with every compiler the fuzz builds use.
    const std::pair<int, int> rate = host_.sequence_rate();
    const auto placeholder = [&] { return placeholder_media_info(state, probe_kind, rate.first, rate.second); };
    if (!state.path || state.path->isEmpty() || !source_path_is_file(*state.path)) return {placeholder(), false};
    if (!restore_probes.async_enabled) return {cached_media_probe(*state.path, probe_kind), true};
    if (const std::optional<VideoInfo> cached = cached_probe_only(*state.path, probe_kind)) {
        // A check dropped with the previous document is asked for again.
        queue_content_end_check(*state.path, probe_kind, *cached);
        return {*cached, true};
    }
    queue_restore_source_probe(*state.path, probe_kind, allow_full_source_duration_migration);
    return {placeholder(), false};
}

void MediaImportQueue::queue_restore_source_probe(const QString &path, const QString &kind,
                                                  bool allow_full_source_duration_migration, int retry_count) {
    const QString probe_kind = kind == AUDIO_KIND ? AUDIO_KIND : VIDEO_KIND;
    const QString canonical = canonical_media_path(path);
    const QString key = changed_key_text({canonical, probe_kind});
    if (!restore_probes.async_enabled && !changed_sources_.contains(key)) return;
    // Only a regular file: ffprobe would block on a FIFO or a device.
    if (!host_.ffprobe_path() || services_.shutdown_in_progress() || !source_path_is_file(canonical)) return;
    if (restore_probes.enqueued.contains(key)) return;
    restore_probes.enqueued.insert(key);
    RestoreProbeJob job;
    job.token = new_token();
    job.canonical = canonical;
    job.kind = probe_kind;
    job.generation = import_generation_;
    job.restore_generation = restore_probes.generation;
    job.identity = media_identity(canonical);
    job.allow_full_source_duration_migration = allow_full_source_duration_migration;
    job.failure_retry_count = std::max(0, retry_count);
    restore_probes.queue.append(job);
    later(0, [this] { start_next_restore_source_probe(); });
}

void MediaImportQueue::start_next_restore_source_probe() {
    if (services_.shutdown_in_progress()) return;
    if (host_.restore_probes_held()) {
        // Looked at again until playback or the restore is over.
        if (!restore_probes.queue.isEmpty() && !restore_probes.retry_timer.active())
            restore_probes.retry_timer.start(schedule_, [this] { start_next_restore_source_probe(); });
        return;
    }
    restore_probes.retry_timer.stop();
    // A worker still referenced (running, or finished but not yet handled)
    // continues the queue from its finished handler.
    if (restore_probes.worker) return;
    restore_probes.running.reset();
    std::optional<RestoreProbeJob> next;
    while (!restore_probes.queue.isEmpty()) {
        RestoreProbeJob job = restore_probes.queue.takeFirst();
        if (restore_job_current(job)) {
            next = job;
            break;
        }
        requeue_stale_restore_probe(job);
    }
    if (!next) {
        if (restore_ui_updates_waiting()) restore_probes.ui_flush_timer.start(schedule_, [this] { flush_restore_probe_ui_updates(); });
        return;
    }
    const std::optional<QString> ffprobe = host_.ffprobe_path();
    if (!ffprobe) {
        restore_probes.enqueued.remove(changed_key_text({next->canonical, next->kind}));
        return;
    }
    auto *worker = new MediaProbeWorker(*ffprobe, next->canonical, next->kind, next->token, this);
    restore_probes.worker = worker;
    restore_probes.running = next;
    host_.worker_started(worker, QStringLiteral("restore-probe"),
                         QStringLiteral("kind=%1 path=%2").arg(next->kind, file_name(next->canonical)));
    connect(worker, &MediaProbeWorker::succeeded, this,
            [this, worker](const QString &token, const QString &, const VideoInfo &info) {
                on_restore_probe_succeeded(worker, token, info);
            });
    connect(worker, &MediaProbeWorker::failed, this,
            [this, worker](const QString &token, const QString &, const QString &message) {
                on_restore_probe_failed(worker, token, message);
            });
    connect(worker, &ProbeWorkerBase::waiting, this,
            [this, worker](const QString &message) { on_probe_waiting(worker, message); });
    connect(worker, &QThread::finished, this, [this, worker] { on_restore_probe_finished(worker); });
    start_worker_(worker);
}

void MediaImportQueue::on_restore_probe_succeeded(QThread *worker, const QString &token, const VideoInfo &info) {
    if (!restore_probes.running || restore_probes.running->token != token || !restore_job_current(*restore_probes.running) ||
        services_.shutdown_in_progress() || worker != restore_probes.worker)
        return;
    const RestoreProbeJob job = *restore_probes.running;
    // A result for an older version of the file is dropped; the finished
    // handler queues the source again.
    if (refresh_media_identity(job.canonical) != job.identity) return;
    references.forced_offline_paths.remove(job.canonical);
    const QString key = changed_key_text({job.canonical, job.kind});
    const bool changed = changed_sources_.contains(key) || references.manual_relink_changed_sources.contains(key);
    remember_probe_result(job.canonical, job.kind, info);
    if (changed && job.kind == VIDEO_KIND) {
        const std::optional<QString> input = host_.input_path();
        if (input && !input->isEmpty() && canonical_media_path(*input) == job.canonical) {
            references.saved_reference_media = Json{{"duration_ms", info.duration_ms},
                                                    {"width", info.width},
                                                    {"height", info.height},
                                                    {"audio_stream_count", std::int64_t(info.audio_streams.size())}};
        }
    }
    // The changed-source key goes first: the host's views ask whether the
    // source still waits for a refresh.
    changed_sources_.remove(key);
    const AppliedSourceProbe applied =
        host_.apply_source_probe({job.canonical, job.kind, info, changed, job.allow_full_source_duration_migration});
    for (const QString &id : applied.touched_ids) {
        if (info.audio_streams.isEmpty()) waveforms.layer_keys.remove(id);
        // A replaced file's clips decode their sound anew.
        else if (changed) request_layer_waveform(id);
    }
    for (const QString &id : applied.touched_ids) restore_probes.pending_layer_ids.insert(id);
    for (const QString &id : applied.track_ids) restore_probes.pending_track_ids.insert(id);
    for (const QString &id : applied.duration_updated_ids) restore_probes.pending_timing_ids.insert(id);
    ++restore_probes.completed_total;
    services_.append_performance_log(QStringLiteral("restore-probe-applied path=%1 kind=%2 layers=%3 duration_migrated=%4 "
                                                "duration_metadata=%5")
                                     .arg(file_name(job.canonical), job.kind)
                                     .arg(applied.touched_ids.size())
                                     .arg(applied.migrated_ids.size())
                                     .arg(applied.duration_updated_ids.size()));
}

void MediaImportQueue::on_restore_probe_failed(QThread *worker, const QString &token, const QString &message) {
    if (!restore_probes.running || restore_probes.running->token != token || !restore_job_current(*restore_probes.running) ||
        services_.shutdown_in_progress())
        return;
    if (!restore_probes.worker || worker != restore_probes.worker || restore_probes.worker->isInterruptionRequested())
        return;
    const RestoreProbeJob job = *restore_probes.running;
    if (refresh_media_identity(job.canonical) != job.identity) return;
    if (job.failure_retry_count < RESTORE_PROBE_TRANSIENT_RETRY_LIMIT) {
        // The finished handler schedules the retry; the source stays pending.
        restore_probes.running->failure_retry_count = job.failure_retry_count + 1;
        restore_probes.running->failure_retry_requested = true;
        services_.show_status(
            velmora::tr_format_values(
                QStringLiteral("オンライン素材の読み込みが一時的に完了しなかったため、{0}ミリ秒後に再確認します（{1}/{2}）。"),
                {QString::number(RESTORE_PROBE_TRANSIENT_RETRY_DELAY_MS), QString::number(job.failure_retry_count + 1),
                 QString::number(RESTORE_PROBE_TRANSIENT_RETRY_LIMIT)}),
            std::max(5000, RESTORE_PROBE_TRANSIENT_RETRY_DELAY_MS + 2500));
        return;
    }
    ++restore_probes.failed_total;
    references.forced_offline_paths.insert(job.canonical);
    for (const SourcedClip &clip : host_.sourced_clips()) {
        if (!clip.path.isEmpty() && canonical_media_path(clip.path) == job.canonical)
            waveforms.layer_keys.remove(clip.layer_id);
    }
    host_.source_probe_given_up(job.canonical);
    services_.show_status(velmora::tr_format(QStringLiteral("素材情報のバックグラウンド更新を省略しました: {0}"),
                                         velmora::tr(message)),
                      5000);
}

void MediaImportQueue::on_restore_probe_finished(QThread *worker) {
    host_.worker_finished(worker);
    std::optional<RestoreProbeJob> job;
    const bool current_worker = worker && restore_probes.worker == worker;
    if (current_worker) job = restore_probes.running;
    const bool retry = job && job->failure_retry_requested;
    if (job && job->restore_generation == restore_probes.generation && !retry)
        restore_probes.enqueued.remove(changed_key_text({job->canonical, job->kind}));
    const bool stale = job && !retry && !restore_job_current(*job);
    if (current_worker) {
        restore_probes.worker.clear();
        restore_probes.running.reset();
    }
    if (worker) worker->deleteLater();
    if (services_.shutdown_in_progress()) return;
    if (stale) requeue_stale_restore_probe(*job);
    if (retry) {
        // The key stays pending through the pause: whatever waits for the
        // source keeps waiting.
        const RestoreProbeJob copy = *job;
        later(RESTORE_PROBE_TRANSIENT_RETRY_DELAY_MS, [this, copy] { enqueue_restore_probe_retry(copy); });
    }
    later(0, [this] { request_all_layer_waveforms(); });
    if (!retry && job && restore_job_current(*job) &&
        changed_sources_.contains(changed_key_text({job->canonical, job->kind})) &&
        refresh_media_identity(job->canonical) != job->identity) {
        // The file changed again before its result could be taken.
        queue_restore_source_probe(job->canonical, job->kind, job->allow_full_source_duration_migration);
    }
    if (!restore_probes.queue.isEmpty()) {
        later(0, [this] { start_next_restore_source_probe(); });
    } else if (restore_ui_updates_waiting()) {
        restore_probes.ui_flush_timer.start(schedule_, [this] { flush_restore_probe_ui_updates(); });
    }
}

void MediaImportQueue::enqueue_restore_probe_retry(const RestoreProbeJob &copy) {
    if (services_.shutdown_in_progress() || !restore_job_current(copy) || copy.canonical.isEmpty()) return;
    const QString key = changed_key_text({copy.canonical, copy.kind});
    if (!restore_probes.enqueued.contains(key)) return;
    for (const RestoreProbeJob &queued : restore_probes.queue) {
        if (queued.canonical == copy.canonical && queued.kind == copy.kind) return;
    }
    bool used = false;
    for (const SourcedClip &clip : host_.sourced_clips()) {
        const QString kind = source_kind_of_clip(clip.kind);
        if ((kind == VIDEO_KIND || kind == AUDIO_KIND) && kind == copy.kind && !clip.path.isEmpty() &&
            canonical_media_path(clip.path) == copy.canonical) {
            used = true;
            break;
        }
    }
    if (!used) {
        restore_probes.enqueued.remove(key);
        return;
    }
    const MediaIdentity identity = refresh_media_identity(copy.canonical);
    RestoreProbeJob job = copy;
    job.token = new_token();
    job.generation = import_generation_;
    job.restore_generation = restore_probes.generation;
    // A file that changed meanwhile gets its attempts anew.
    job.failure_retry_count = identity == copy.identity ? copy.failure_retry_count : 0;
    job.identity = identity;
    job.failure_retry_requested = false;
    restore_probes.queue.append(job);
    later(0, [this] { start_next_restore_source_probe(); });
}

void MediaImportQueue::flush_restore_probe_ui_updates() {
    if (services_.shutdown_in_progress()) return;
    if (host_.restore_probes_held()) {
        // From the first deferral on every flush waits the longer time.
        restore_probes.ui_flush_timer.interval_ms = RESTORE_PROBE_UI_FLUSH_DEFERRED_MS;
        restore_probes.ui_flush_timer.start(schedule_, [this] { flush_restore_probe_ui_updates(); });
        return;
    }
    const QStringList touched = restore_probes.pending_layer_ids.values();
    const QStringList tracks = restore_probes.pending_track_ids.values();
    const QStringList timing = restore_probes.pending_timing_ids.values();
    restore_probes.pending_layer_ids.clear();
    restore_probes.pending_track_ids.clear();
    restore_probes.pending_timing_ids.clear();
    if (touched.isEmpty() && tracks.isEmpty() && timing.isEmpty()) return;
    const double started = host_.now_seconds();
    // The timeline repaints only the clips that matter now; a clip whose
    // length changed is shown wherever it is.
    const QSet<QString> priority = host_.restore_probe_priority_layer_ids();
    QStringList published;
    for (const QString &id : touched)
        if (priority.contains(id)) published << id;
    for (const QString &id : timing)
        if (!published.contains(id)) published << id;
    if (!tracks.isEmpty()) {
        RestoreProbePublish publish;
        publish.published_ids = published;
        publish.changed_row_ids = timing;
        publish.track_ids = tracks;
        publish.all_columns = !timing.isEmpty();
        publish.metric_prefix = QStringLiteral("restore-probe-batch");
        host_.publish_restore_probe_updates(publish);
    }
    host_.record_operation_metric(QStringLiteral("restore-probe-ui-flush"), started,
                                  QStringLiteral("sources_done=%1 affected=%2 published=%3 timing=%4 tracks=%5")
                                      .arg(restore_probes.completed_total)
                                      .arg(touched.size())
                                      .arg(published.size())
                                      .arg(timing.size())
                                      .arg(tracks.size()),
                                  4.0);
    later(0, [this] { request_all_layer_waveforms(); });
    later(0, [this] { host_.start_next_preview_proxy(); });
}

void MediaImportQueue::cancel_restore_source_probes() {
    ++restore_probes.generation;
    restore_probes.retry_timer.stop();
    restore_probes.ui_flush_timer.stop();
    restore_probes.queue.clear();
    restore_probes.enqueued.clear();
    restore_probes.pending_layer_ids.clear();
    restore_probes.pending_track_ids.clear();
    restore_probes.pending_timing_ids.clear();
    QThread *worker = restore_probes.worker.data();
    if (!worker) {
        restore_probes.running.reset();
        return;
    }
    if (worker->isRunning()) {
        // Released by its finished handler, where the old restore generation
        // keeps it from touching keys a newer job may have put back.
        worker->requestInterruption();
        return;
    }
    restore_probes.worker.clear();
    restore_probes.running.reset();
    worker->deleteLater();
}

}  // namespace velmora::media
