// Preview quality and proxies: under a light profile each large video
// source may be previewed from a small H.264 proxy, built in the background
// one source at a time, never while playing, saving, exporting or while the
// engine audit or restore probes run, and swapped into clips only while
// stopped and only where the clip is not on screen.  Export always reads
// the sources.
#include "playback/preview_controller.h"

#include "i18n/localization.h"
#include "media/preview_proxy_worker.h"
#include "shell/window_layout.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

namespace velmora {

namespace {

// Decides which clips preview from a proxy, builds the missing ones and hands the results to the
// clips. Work is identified by a key made of media identity, profile and deinterlace mode, so
// clips that agree on all three share one build. queue_preview_proxy files a job and its key,
// start_next_preview_proxy turns the front key into a worker, and the worker's finished signal
// triggers the next start. Results are kept by key and applied by
// _apply_available_preview_proxies, while playback pauses the running build or sends it back to
// the queue.
bool preview_proxy_kind(const LayerState &state) {
    return state.kind == ClipKind::Base || state.kind == ClipKind::Video;
}

bool preview_proxy_file_exists(const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// Up to 15 significant digits without trailing zeros, so 30.0 is written as 30 and 29.97 stays
// 29.97.
QString preview_proxy_fps_text(double fps) { return QString::number(fps, 'g', 15); }

}  // namespace

// An empty quality text counts as the first entry of the quality list. No value means that the
// chosen quality has no proxy profile, and callers then leave the clips on their sources.
std::optional<PreviewProfile> PreviewController::_preview_proxy_profile() const {
    const QString text = host_.preview_quality_text();
    return preview_profile_for_quality(text.isEmpty() ? PREVIEW_QUALITY_ITEMS().front() : text);
}

std::optional<std::tuple<int, int, double>> PreviewController::preview_profile() const {
    const auto profile = _preview_proxy_profile();
    if (!profile) return std::nullopt;
    return std::make_tuple(profile->width, profile->height, profile->fps);
}

double PreviewController::_expected_frame_rate(double reference_fps) const {
    return expected_preview_frame_rate(_preview_proxy_profile(), reference_fps);
}

void PreviewController::update_metrics_frame_budget() {
    host_.set_expected_frame_rate(_expected_frame_rate(host_.reference_frame_rate()));
}

// The order matters. The old queue and jobs are cleared before queue_all_preview_proxies fills
// them for the new profile, and players are destroyed and paths reset before sync_overlay_players
// runs, so no clip keeps a file chosen for the old quality. Finished results are kept: their keys
// contain the profile, so switching back can reuse them.
void PreviewController::on_preview_quality_changed() {
    update_metrics_frame_budget();
    cancel_preview_proxy_queue(5000);
    cancel_paused_still_requests(true);
    // The runtimes are collected first, so that destroying players does not happen in the middle
    // of the walk over the layers.
    QList<std::shared_ptr<LayerRuntime>> runtimes;
    host_.layers().for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime) runtimes << runtime;
    });
    for (const auto &runtime : runtimes) {
        if (runtime->player && runtime->media_loaded) destroy_preview_player(runtime, false);
        runtime->preview_source_path.reset();
    }
    queue_all_preview_proxies(QStringLiteral("preview-quality-change"));
    sync_overlay_players(host_.position_ms(), true);
    schedule_paused_high_res_stills();
    host_.schedule_memory_cleanup(QStringLiteral("preview-quality-change"));
}

QString PreviewController::preview_proxy_key(const QString &path, const PreviewProfile &profile,
                                              const QString &deinterlace_mode) {
    // The full qualification is needed because this member hides the free function of the same
    // name.
    return ::velmora::preview_proxy_key(host_.media_identity(path), profile, deinterlace_mode);
}

QString PreviewController::_preferred_proxy_encoder() const {
    return preferred_proxy_encoder(host_.available_encoders());
}

QString PreviewController::_proxy_cache_directory() {
    // The folder is looked up again when it has disappeared since the last call. An empty result
    // means that none could be had, and _preview_proxy_cache_root then still holds the last folder
    // that worked.
    if (_preview_proxy_cache_dir.isEmpty() || !QFileInfo(_preview_proxy_cache_dir).isDir())
        _preview_proxy_cache_dir = preview_proxy_cache_directory(host_.application_root(), host_.user_cache_root());
    if (!_preview_proxy_cache_dir.isEmpty()) _preview_proxy_cache_root = _preview_proxy_cache_dir;
    return _preview_proxy_cache_dir;
}

// The keys that the present clips would ask for under the present profile. With no profile the set
// is empty, so a build that finishes then counts as an orphan.
QSet<QString> PreviewController::_live_preview_proxy_keys() {
    QSet<QString> keys;
    const auto profile = _preview_proxy_profile();
    if (!profile) return keys;
    host_.layers().for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!runtime || !preview_proxy_kind(runtime->state)) return;
        const QString path = runtime->state.path.value_or(QString());
        if (!path.isEmpty()) keys.insert(preview_proxy_key(path, *profile, runtime->state.deinterlace_mode));
    });
    return keys;
}

// Either gives the clip a finished proxy, sends it back to its source, or makes sure that one
// build for its key is queued or running. A clip that does not qualify loses its proxy path, so an
// old one cannot linger after the clip or the quality changed.
void PreviewController::queue_preview_proxy(const std::shared_ptr<LayerRuntime> &runtime) {
    if (!runtime) return;
    const auto profile = _preview_proxy_profile();
    const QString path = runtime->state.path.value_or(QString());
    if (!profile || runtime->offline || path.isEmpty() || !host_.source_path_is_file(path) ||
        !preview_proxy_kind(runtime->state)) {
        runtime->preview_source_path.reset();
        return;
    }
    // Only known dimensions can rule a proxy out. While the video info is missing or has a zero
    // size, the clip goes on as if it wanted one.
    if (runtime->video_info && runtime->video_info->width > 0 && runtime->video_info->height > 0 &&
        !preview_proxy_wanted(runtime->video_info->width, runtime->video_info->height, *profile)) {
        runtime->preview_source_path.reset();
        return;
    }
    ++_preview_proxy_request_total;
    const QString key = preview_proxy_key(path, *profile, runtime->state.deinterlace_mode);
    // A recorded result counts only while its file is still on disk. If it was removed, the clip
    // falls through and the proxy is built again.
    if (const QString *result = _preview_proxy_results.find(key); result && preview_proxy_file_exists(*result)) {
        runtime->preview_source_path = *result;
        return;
    }
    if (!_auto_build_preview_proxies) {
        ++_preview_proxy_autobuild_skip_total;
        return;
    }
    if (!_preview_proxy_jobs.find(key)) {
        // The clip's own source duration wins, then the probed one, and the result is at least 1.
        // A clip with 0 and a probed 8000 gives 8000; with neither known the job gets 1 ms, not
        // zero.
        const qint64 duration = std::max<qint64>(
            1, runtime->state.source_duration_ms > 0 ? runtime->state.source_duration_ms
                                                     : (runtime->video_info ? runtime->video_info->duration_ms : 0));
        _preview_proxy_jobs.insert(key, PreviewProxyJob{host_.canonical_media_path(path), duration, profile->width,
                                                        profile->height, profile->fps,
                                                        runtime->state.deinterlace_mode});
    }
    // The worker's token is checked as well as the set, because cancel_preview_proxy_queue empties
    // the set while a worker may still be running.
    const bool building = preview_proxy_worker && preview_proxy_worker->property("token").toString() == key;
    if (building || _preview_proxy_enqueued.contains(key)) {
        ++_preview_proxy_request_coalesced;
    } else {
        _preview_proxy_enqueued.insert(key);
        _preview_proxy_queue.append(key);
    }
    // Called for a coalesced request too; it returns by itself when a worker exists or something
    // else holds building back.
    start_next_preview_proxy();
}

void PreviewController::queue_all_preview_proxies(const QString &reason) {
    // With previews suspended for export, or with automatic building off, the clips keep the paths
    // they have.
    if (_preview_suspended_for_export) return;
    if (!_auto_build_preview_proxies) {
        ++_preview_proxy_autobuild_skip_total;
        // Written whatever the monitor setting: why nothing is built is the
        // first question on a slow machine.
        services_.append_performance_log(QStringLiteral("preview-proxy-autobuild-skipped reason=") + reason +
                                     QStringLiteral(" layers=") + QString::number(host_.layers().size()) +
                                     QStringLiteral(" total=") + QString::number(_preview_proxy_autobuild_skip_total));
        return;
    }
    const auto profile = _preview_proxy_profile();
    QSet<QString> seen;
    QList<std::shared_ptr<LayerRuntime>> runtimes;
    host_.layers().for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime) runtimes << runtime;
    });
    for (const auto &runtime : runtimes) {
        const QString path = runtime->state.path.value_or(QString());
        if (!profile || runtime->offline || path.isEmpty() || !host_.source_path_is_file(path) ||
            !preview_proxy_kind(runtime->state)) {
            runtime->preview_source_path.reset();
            continue;
        }
        const QString key = preview_proxy_key(path, *profile, runtime->state.deinterlace_mode);
        if (const QString *result = _preview_proxy_results.find(key); result && preview_proxy_file_exists(*result)) {
            runtime->preview_source_path = *result;
            continue;
        }
        // Three clips of one file with the same deinterlace mode lead to one queue_preview_proxy
        // call and two coalesced requests. The other two receive the file when the finished proxy
        // is applied to all clips.
        if (seen.contains(key)) {
            ++_preview_proxy_request_coalesced;
            continue;
        }
        seen.insert(key);
        queue_preview_proxy(runtime);
    }
}

// Can be called at any time: when a condition is not met it returns with the queue untouched. A
// worker counts as present until its finished signal has been handled, and that is what limits
// building to one at a time.
void PreviewController::start_next_preview_proxy() {
    if (host_.save_busy() || services_.shutdown_in_progress() || _preview_suspended_for_export ||
        host_.encoder_audit_busy() || project_playing || host_.restore_probes_busy() || preview_proxy_worker ||
        _preview_proxy_queue.isEmpty())
        return;
    const auto ffmpeg = host_.ffmpeg_path();
    if (!ffmpeg) return;
    // The key leaves the queue here but stays in _preview_proxy_enqueued during the build, so that
    // new requests for it are coalesced. The success, failure and cancel handlers take it out.
    const QString key = _preview_proxy_queue.takeFirst();
    const PreviewProxyJob *found = _preview_proxy_jobs.find(key);
    if (!found) {
        _preview_proxy_enqueued.remove(key);
        // The next key is tried from the event loop, not by recursion, so a row of keys without
        // jobs does not deepen the stack.
        QTimer::singleShot(0, this, [this] { start_next_preview_proxy(); });
        return;
    }
    const PreviewProxyJob job = *found;
    const QString encoder = _preferred_proxy_encoder();
    if (encoder.isEmpty()) {
        // The key goes back to the front and stays marked as enqueued, so it keeps its turn for a
        // later call, when an encoder may be known.
        _preview_proxy_queue.prepend(key);
        services_.show_status(velmora::tr(QStringLiteral("プロキシ用エンコーダーの実機確認を待っています。")), 4000);
        return;
    }
    const QString folder = _proxy_cache_directory();
    if (folder.isEmpty()) {
        _preview_proxy_enqueued.remove(key);
        services_.show_status(velmora::tr_format_values(QStringLiteral("プロキシ生成を省略し元素材でプレビューします: {0}"),
                                                    {velmora::tr(QString::fromUtf8(media::PROXY_FOLDER_FAILED_TEXT))}),
                          6000);
        return;
    }
    const QString output = QDir(folder).filePath(key + QStringLiteral(".mp4"));
    media::PreviewProxyWorker *worker =
        _preview_proxy_worker_factory
            ? _preview_proxy_worker_factory(key, job, output, encoder)
            : new media::PreviewProxyWorker(*ffmpeg, job.source_path, key, output, job.duration_ms, job.width,
                                            job.height, job.fps, encoder, job.deinterlace_mode, host_.ffprobe_path(),
                                            this);
    if (!worker->parent()) worker->setParent(this);
    // The token ties the worker to its key. Queueing, suspending and resuming read it back to
    // learn what is being built.
    worker->setProperty("token", key);
    // Stored before the signals are connected and the thread starts, because the handlers accept
    // signals only from the worker held here.
    preview_proxy_worker = worker;
    const QString name = QFileInfo(job.source_path).fileName();
    host_.mark_worker_started(worker, QStringLiteral("preview-proxy"),
                              QStringLiteral("path=") + name + QStringLiteral(" profile=") +
                                  QString::number(job.width) + u'x' + QString::number(job.height) + u'@' +
                                  preview_proxy_fps_text(job.fps) + QStringLiteral(" deint=") + job.deinterlace_mode);
    connect(worker, &media::PreviewProxyWorker::progress, this, [this, worker](const QString &token, int percent) {
        if (_is_current_preview_proxy_signal(worker)) _on_preview_proxy_progress(token, percent);
    });
    connect(worker, &media::PreviewProxyWorker::succeeded, this,
            [this, worker](const QString &token, const QString &path) {
                if (_is_current_preview_proxy_signal(worker)) _on_preview_proxy_succeeded(token, path);
            });
    connect(worker, &media::PreviewProxyWorker::failed, this,
            [this, worker](const QString &token, const QString &message) {
                if (_is_current_preview_proxy_signal(worker)) _on_preview_proxy_failed(token, message);
            });
    connect(worker, &media::PreviewProxyWorker::cancelled, this, [this, worker](const QString &token) {
        if (_is_current_preview_proxy_signal(worker)) _on_preview_proxy_cancelled(token);
    });
    // Connected without the current-worker test, since a worker that is no longer current must
    // still be recorded as finished and deleted.
    connect(worker, &QThread::finished, this, [this, worker] { _on_preview_proxy_finished(worker); });
    services_.show_status(velmora::tr(QStringLiteral("プレビュープロキシを準備中: ")) + name +
                          velmora::tr(QStringLiteral("（編集・書き出しは継続できます）")),
                      0);
    worker->start();
}

bool PreviewController::_is_current_preview_proxy_signal(QObject *sender) const {
    return !sender || sender == preview_proxy_worker.data();
}

void PreviewController::_on_preview_proxy_progress(const QString &token, int percent) {
    const PreviewProxyJob *job = _preview_proxy_jobs.find(token);
    // Cancelling the queue clears the jobs, so progress that arrives late finds none and does not
    // overwrite the status text.
    if (!job) return;
    services_.show_status(velmora::tr(QStringLiteral("プレビュープロキシ生成中 ")) + QString::number(percent) +
                          QStringLiteral("%: ") + QFileInfo(job->source_path).fileName(),
                      0);
}

void PreviewController::_on_preview_proxy_succeeded(const QString &token, const QString &proxy_path) {
    _preview_proxy_enqueued.remove(token);
    // The clips or the quality may have changed during the build. A proxy that no clip would ask
    // for now is not recorded as a result, and the cleanup is scheduled instead.
    if (!_live_preview_proxy_keys().contains(token)) {
        host_.schedule_memory_cleanup(QStringLiteral("orphan-proxy-finished"));
        return;
    }
    _preview_proxy_results.insert(token, proxy_path);
    // The result is recorded already; the flag remembers that the clips still have to be switched
    // to it.
    if (project_playing) {
        _pending_proxy_swap = true;
        services_.show_status(
            velmora::tr(QStringLiteral("プレビュープロキシの準備が完了しました。停止時に安全に切り替えます。")), 4000);
        return;
    }
    const bool changed = _apply_available_preview_proxies();
    services_.show_status(velmora::tr(QStringLiteral("プレビュープロキシの準備が完了しました。書き出しには元素材を使用します。")),
                      4000);
    if (changed) sync_overlay_players(host_.position_ms(), true);
}

void PreviewController::_on_preview_proxy_failed(const QString &token, const QString &message) {
    // The job stays in the table but the key is free again, so a later request can queue another
    // attempt.
    _preview_proxy_enqueued.remove(token);
    services_.show_status(velmora::tr_format_values(QStringLiteral("プロキシ生成を省略し元素材でプレビューします: {0}"),
                                                {velmora::tr(message)}),
                      6000);
}

void PreviewController::_on_preview_proxy_cancelled(const QString &token) {
    // A build cancelled for playback is back at the front of the queue.
    if (!_preview_proxy_queue.contains(token)) _preview_proxy_enqueued.remove(token);
}

void PreviewController::_on_preview_proxy_finished(QThread *worker) {
    host_.record_worker_finished(worker);
    // Only the current worker clears the pointer and the pause flag, so a late signal from an
    // earlier one cannot disturb its successor. Clearing comes before the next start, which would
    // otherwise return because a worker is still set.
    const bool current = preview_proxy_worker == worker;
    if (current) {
        preview_proxy_worker = nullptr;
        _preview_proxy_suspended_for_playback = false;
    }
    worker->deleteLater();
    if (current && !project_playing && !services_.shutdown_in_progress())
        QTimer::singleShot(0, this, [this] { start_next_preview_proxy(); });
}

// Returns whether a clip changed its file, which tells the caller to sync the players.
// _pending_proxy_swap stays set when a swap had to wait, because of playback, a bulk retirement or
// a clip on screen.
bool PreviewController::_apply_available_preview_proxies() {
    if (_preview_bulk_retirement_in_progress || project_playing) {
        _pending_proxy_swap = true;
        return false;
    }
    const auto profile = _preview_proxy_profile();
    if (!profile) {
        _pending_proxy_swap = false;
        return false;
    }
    const qint64 position = host_.position_ms();
    bool changed = false;
    bool deferred = false;
    QList<std::shared_ptr<LayerRuntime>> runtimes;
    host_.layers().for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime) runtimes << runtime;
    });
    for (const auto &runtime : runtimes) {
        const QString path = runtime->state.path.value_or(QString());
        if (!preview_proxy_kind(runtime->state) || path.isEmpty()) continue;
        const QString *result =
            _preview_proxy_results.find(preview_proxy_key(path, *profile, runtime->state.deinterlace_mode));
        if (!result || !preview_proxy_file_exists(*result) || runtime->preview_source_path == *result) continue;
        // The end is exclusive: a clip from 1000 to 3000 is on screen at 2999 but not at 3000. A
        // clip whose visuals are disabled is not on screen at any position.
        const bool on_screen = runtime->state.visual_enabled_for(host_.track(runtime->state.track_id)) &&
                               runtime->state.start_ms <= position && position < runtime->state.end_ms;
        if (on_screen) {
            deferred = true;
            continue;
        }
        // The loaded player still has the old file open, so it is destroyed before the path
        // changes.
        if (runtime->player && runtime->media_loaded) destroy_preview_player(runtime, false);
        runtime->preview_source_path = *result;
        changed = true;
    }
    _pending_proxy_swap = deferred;
    return changed;
}

// Pausing keeps the work done so far and is tried first. If it is unsupported or fails, the build
// is cancelled and starts over after playback.
void PreviewController::_suspend_preview_proxy_for_playback() {
    auto *worker = qobject_cast<media::PreviewProxyWorker *>(preview_proxy_worker.data());
    if (!worker || !worker->isRunning()) return;
    const auto pause = [&] { return _preview_proxy_pause_call ? _preview_proxy_pause_call(worker) : worker->pause(); };
    if (_preview_proxy_pause_supported && pause()) {
        _preview_proxy_suspended_for_playback = true;
        ++_preview_proxy_pause_total;
        services_.show_status(velmora::tr(QStringLiteral(
                              "再生を優先するため、プロキシ生成を一時停止しました。停止後に続きから再開します。")),
                          3500);
        return;
    }
    const QString key = worker->property("token").toString();
    // Requeued before the cancel, because the cancel handler keeps a key enqueued only if it finds
    // it in the queue. A key whose job was cleared meanwhile is not put back.
    if (_preview_proxy_jobs.find(key) && !_preview_proxy_queue.contains(key)) {
        _preview_proxy_queue.prepend(key);
        _preview_proxy_enqueued.insert(key);
    }
    ++_preview_proxy_cancel_restart_total;
    worker->cancel();
    services_.show_status(
        velmora::tr(QStringLiteral("再生を優先するため、プロキシ生成を停止しました。停止後に再開します。")), 3500);
}

// Acts only on a build that was paused; one that was cancelled for playback is waiting in the
// queue instead. If the worker cannot resume, its key returns to the front and the worker is
// cancelled, and its finished signal then starts the build afresh.
void PreviewController::_resume_preview_proxy_after_playback() {
    if (!_preview_proxy_suspended_for_playback) return;
    _preview_proxy_suspended_for_playback = false;
    auto *worker = qobject_cast<media::PreviewProxyWorker *>(preview_proxy_worker.data());
    if (!worker) return;
    const bool resumed =
        worker->isRunning() && (_preview_proxy_resume_call ? _preview_proxy_resume_call(worker) : worker->resume());
    if (resumed) {
        services_.show_status(velmora::tr(QStringLiteral("プレビュープロキシ生成を続きから再開しました。")), 2500);
        return;
    }
    const QString key = worker->property("token").toString();
    if (_preview_proxy_jobs.find(key) && !_preview_proxy_queue.contains(key)) _preview_proxy_queue.prepend(key);
    _preview_proxy_enqueued.insert(key);
    ++_preview_proxy_cancel_restart_total;
    worker->cancel();
}

// Forgets the waiting work, then stops the running worker. True means that no worker runs any
// more, false that it was still running when the wait ended. Even after true, preview_proxy_worker
// stays set until the finished signal is handled, so builds queued right afterwards start from
// there.
bool PreviewController::cancel_preview_proxy_queue(int wait_for_stop_ms) {
    _preview_proxy_queue.clear();
    _preview_proxy_enqueued.clear();
    _preview_proxy_jobs.clear();
    auto *worker = qobject_cast<media::PreviewProxyWorker *>(preview_proxy_worker.data());
    if (!worker || !worker->isRunning()) return true;
    // A paused worker is resumed before the cancel, so that the wait below is not spent on one
    // that stands still.
    if (_preview_proxy_suspended_for_playback) {
        if (_preview_proxy_resume_call)
            _preview_proxy_resume_call(worker);
        else
            worker->resume();
        _preview_proxy_suspended_for_playback = false;
    }
    worker->cancel();
    // An intended block of the GUI thread: bounded, and told to the watchdog.
    const bool stopped = worker->wait(QDeadlineTimer(std::max(0, wait_for_stop_ms)));
    host_.note_heartbeat();
    if (!stopped) {
        services_.show_status(velmora::tr(QStringLiteral("バックグラウンド処理を安全に停止しています。操作は継続できます。")),
                          4000);
        return false;
    }
    return true;
}

}  // namespace velmora
