// Where a probed source's packets really end.  A probe reads only the
// header, so a file cut short (a download or copy that stopped) still states
// its whole length; reading its end costs a second ffprobe run, which would
// double every import.  That run is made here instead, after the probe and
// one source at a time while no import or probe waits for ffprobe, and the
// export's checks read any source still unread before they measure a clip.

#include "media/media_import_queue.h"

#include "i18n/localization.h"
#include "media/media.h"
#include "media/media_queue_helpers.h"
#include "media/source_identity.h"

#include <QSet>

namespace velmora::media {

using namespace queue_detail;

void MediaImportQueue::queue_content_end_check(const QString &path, const QString &kind, const VideoInfo &info) {
    if (!info.content_end_pending || info.duration_ms <= 0 || services_.shutdown_in_progress()) return;
    const QString canonical = canonical_media_path(path);
    const QString key = probe_cache_key(canonical, kind);
    const auto same = [&](const ContentEndJob &job) { return job.cache_key == key && job.stated_ms == info.duration_ms; };
    if (content_end_checks.running && same(*content_end_checks.running)) return;
    if (std::any_of(content_end_checks.queue.begin(), content_end_checks.queue.end(), same)) return;
    content_end_checks.queue.append({canonical, kind, key, info.duration_ms, QString()});
    start_next_content_end_check();
}

void MediaImportQueue::start_next_content_end_check() {
    if (services_.shutdown_in_progress()) return;
    // A worker still referenced goes on from its finished handler.
    if (content_end_checks.worker) return;
    if (content_end_checks.queue.isEmpty()) {
        content_end_checks.hold_timer.stop();
        return;
    }
    // The import road and the restore-time probes come first: a check
    // started beside them would make them wait for the disk and the CPU.
    if (import_busy() || reference_worker_ || restore_probes.worker || !restore_probes.queue.isEmpty()) {
        if (!content_end_checks.hold_timer.active())
            content_end_checks.hold_timer.start(schedule_, [this] { start_next_content_end_check(); });
        return;
    }
    content_end_checks.hold_timer.stop();
    const std::optional<QString> ffprobe = host_.ffprobe_path();
    // Without ffprobe the records stay pending; the export reads them once
    // it has one.
    if (!ffprobe) {
        content_end_checks.queue.clear();
        return;
    }
    ContentEndJob job = content_end_checks.queue.takeFirst();
    job.token = new_token();
    auto *worker = new ContentEndWorker(*ffprobe, job.path, job.stated_ms, job.token, this);
    content_end_checks.worker = worker;
    content_end_checks.running = job;
    host_.worker_started(worker, QStringLiteral("content-end"),
                         QStringLiteral("kind=%1 path=%2").arg(job.kind, file_name(job.path)));
    connect(worker, &ContentEndWorker::checked, this,
            [this, worker](const QString &token, qint64 content_end_ms) { on_content_end_checked(worker, token, content_end_ms); });
    connect(worker, &QThread::finished, this, [this, worker] { on_content_end_worker_finished(worker); });
    start_worker_(worker);
}

void MediaImportQueue::on_content_end_checked(QThread *worker, const QString &token, std::int64_t content_end_ms) {
    if (services_.shutdown_in_progress() || !worker || worker != content_end_checks.worker || worker->isInterruptionRequested() ||
        !content_end_checks.running || content_end_checks.running->token != token)
        return;
    complete_content_end(*content_end_checks.running, content_end_ms);
}

void MediaImportQueue::on_content_end_worker_finished(QThread *worker) {
    host_.worker_finished(worker);
    if (worker && content_end_checks.worker == worker) {
        content_end_checks.worker.clear();
        content_end_checks.running.reset();
    }
    if (worker) worker->deleteLater();
    start_next_content_end_check();
}

void MediaImportQueue::cancel_content_end_checks() {
    content_end_checks.queue.clear();
    content_end_checks.hold_timer.stop();
    // Its answer is dropped; the finished handler releases it.
    content_end_checks.running.reset();
    if (content_end_checks.worker) content_end_checks.worker->requestInterruption();
}

void MediaImportQueue::complete_content_end(const ContentEndJob &job, std::int64_t content_end_ms) {
    // A file replaced since its probe gets a probe and a check of its own.
    if (probe_cache_key(job.path, job.kind) != job.cache_key) return;
    if (VideoInfo *cached = caches_.probe_infos.find(job.cache_key);
        cached && cached->content_end_pending && cached->duration_ms == job.stated_ms) {
        cached->content_end_ms = content_end_ms;
        cached->content_end_pending = false;
    }
    // Told once, when clips of the project took it: a second check of the
    // same record, or one of a source no clip uses any more, says nothing.
    const int clips = host_.apply_content_end(job.path, job.kind, job.stated_ms, content_end_ms);
    if (clips > 0 && content_end_ms > 0) report_early_end(job.path, job.stated_ms, content_end_ms);
}

void MediaImportQueue::settle_content_end_checks() {
    const std::optional<QString> ffprobe = host_.ffprobe_path();
    if (!ffprobe) return;
    QSet<QString> settled;
    for (const SourcedClip &clip : host_.sourced_clips()) {
        if (!clip.content_end_pending || clip.probed_duration_ms <= 0 || services_.shutdown_in_progress()) continue;
        const QString kind = clip.kind == ClipKind::Audio ? AUDIO_KIND : VIDEO_KIND;
        const QString canonical = canonical_media_path(clip.path);
        // Missing and offline sources are the checks' own findings.
        if (references.forced_offline_paths.contains(canonical) || !source_path_is_file(canonical)) continue;
        ContentEndJob job{canonical, kind, probe_cache_key(canonical, kind), clip.probed_duration_ms, QString()};
        const QString settled_key = job.cache_key + u'\n' + QString::number(job.stated_ms);
        if (settled.contains(settled_key)) continue;
        settled.insert(settled_key);
        content_end_checks.queue.removeIf([&](const ContentEndJob &queued) {
            return queued.cache_key == job.cache_key && queued.stated_ms == job.stated_ms;
        });
        std::int64_t content_end_ms = 0;
        try {
            content_end_ms = read_early_content_end_ms(nullptr, *ffprobe, canonical, job.stated_ms);
        } catch (const std::exception &) {
            continue;
        }
        complete_content_end(job, content_end_ms);
        services_.append_performance_log(QStringLiteral("content-end-settled path=%1 kind=%2 content_end_ms=%3")
                                         .arg(file_name(canonical), kind)
                                         .arg(content_end_ms));
    }
}

// A source cut short imports (its readable part can be used) but is named
// once its end is known; the export's checks refuse a clip using more than
// it holds.
void MediaImportQueue::report_early_end(const QString &path, std::int64_t stated_ms, std::int64_t content_end_ms) {
    if (content_end_ms <= 0) return;
    services_.append_performance_log(QStringLiteral("source-ends-early path=%1 stated_ms=%2 content_end_ms=%3")
                                     .arg(file_name(path))
                                     .arg(stated_ms)
                                     .arg(content_end_ms));
    services_.show_status(velmora::tr_format_values(
                          QStringLiteral("素材が記録上の長さより前で終わっています：{0}（記録 {1} ms / 読み取れるのは {2} ms まで）"),
                          {file_name(path), QString::number(stated_ms), QString::number(content_end_ms)}),
                      12000);
}

}  // namespace velmora::media
