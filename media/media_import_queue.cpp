/*
 * Brings media files into the sequence one at a time and keeps the caches that depend on their
 * contents. A reference probe founds the sequence; jobs wait in jobs_ meanwhile, then
 * start_next_job() takes one and continue_job() walks its files through timer steps that carry the
 * remaining paths, the cursor and the track. Video and audio need a probe result, from the cache
 * or a worker, before complete_media_probe_import() places them. Generations, tokens and worker
 * pointers weed out late callbacks. File identities are compared around each probe, and a change
 * discards what was derived from the old contents.
 */
#include "media/media_import_queue.h"

#include "core/errors.h"
#include "i18n/localization.h"
#include "media/asset_workers.h"
#include "media/media.h"
#include "media/media_limits.h"
#include "media/media_queue_helpers.h"
#include "media/media_values.h"
#include "media/source_identity.h"

#include <QFileInfo>
#include <QImageReader>
#include <QTimer>
#include <QUuid>

#include <algorithm>

namespace velmora::media {

using namespace queue_detail;

namespace {

QString exception_text(const std::exception &error) { return QString::fromUtf8(error.what()); }

}  // namespace

// The single-shot timer has this object as its context, so a scheduled step is dropped when the
// queue is destroyed first.
MediaImportQueue::MediaImportQueue(MediaImportHost &host, HostServices &services, QObject *parent)
    : QObject(parent),
      host_(host),
      services_(services),
      schedule_([this](int delay_ms, std::function<void()> step) { QTimer::singleShot(delay_ms, this, std::move(step)); }),
      start_worker_([](QThread *worker) { worker->start(); }) {}

// Asks the listed workers to stop before waiting for the first of them, so they wind down side by
// side and not one after another. Each wait is limited to 30 seconds. The QPointers turn null for
// workers already deleted, hence the tests.
MediaImportQueue::~MediaImportQueue() {
    if (auto *wave = qobject_cast<WaveformWorker *>(waveforms.worker.data())) wave->cancel();
    QList<QPointer<QThread>> workers{media_worker_, restore_probes.worker, content_end_checks.worker, waveforms.worker,
                                     relinks.manual_relink_probe_worker};
    for (const QPointer<QThread> &worker : thumbnails.workers)
        if (auto *thumb = qobject_cast<ThumbnailWorker *>(worker.data())) {
            thumb->cancel();
            workers << worker;
        }
    for (const QPointer<QThread> &worker : workers)
        if (worker) worker->requestInterruption();
    for (const QPointer<QThread> &worker : workers)
        if (worker) worker->wait(30000);
}

// Scans the list from the front and returns a copy of the first match, so the result does not
// depend on the lifetime of the list.
std::optional<WaveformClip> MediaImportHost::waveform_clip(const QString &layer_id) {
    for (const WaveformClip &clip : waveform_clips())
        if (clip.layer_id == layer_id) return clip;
    return std::nullopt;
}

// Starting again replaces a step that has not run yet. Each start takes a new number: after two
// starts the first callback holds 1 while arm_ is 2, so it returns without effect. The callback
// keeps a pointer to this timer, which must therefore outlive the scheduled call.
void StepTimer::start(const ScheduleStep &schedule, std::function<void()> step) {
    const std::uint64_t arm = ++arm_;
    active_ = true;
    schedule(interval_ms, [this, arm, step = std::move(step)] {
        if (!active_ || arm != arm_) return;
        // Cleared before the step runs, so that the step itself may call start() again without its
        // new arm being switched off here.
        active_ = false;
        step();
    });
}

// ---------------------------------------------------------------------------
// Opening media and the reference probe
// ---------------------------------------------------------------------------

bool MediaImportQueue::load_file(const QString &file_name_text) {
    // The checks come before the reset further down, so a false return has not discarded jobs or
    // references. One of them still has an effect: while a reference probe runs, the file is
    // queued behind it.
    const QString path = resolved_media_path(file_name_text);
    if (!source_path_is_file(path) || !has_video_suffix(path)) {
        host_.show_message(MessageLevel::Warning, QStringLiteral("読み込みエラー"),
                           QStringLiteral("対応する動画ファイルを指定してください。"));
        return false;
    }
    if (!host_.engines_available()) {
        host_.check_dependencies();
        return false;
    }
    if (reference_probe_running()) {
        // Queued behind the running probe, so that the message is true.
        queue_job({path}, 0, std::nullopt, ImportMode::AppendSequence);
        services_.show_status(velmora::tr(QStringLiteral("別の動画を解析中です。追加素材は完了後に読み込みます。")), 5000);
        return false;
    }
    // import_busy() does not cover the reference probe, which is why that case has its own test
    // above.
    if (import_busy()) {
        services_.show_status(velmora::tr(QStringLiteral("追加素材の解析が完了してから別の動画を開いてください。")),
                          5000);
        return false;
    }
    // Read once and kept, so the generation step, the reset and the clearing of the references all
    // follow the same answer.
    const bool load_pending = host_.project_load_pending();
    // Has to come before start_reference_probe(), which records the generation in its context.
    // Results of a probe started under the previous number are then ignored by
    // reference_disposition().
    if (!load_pending) host_.advance_project_generation();
    jobs_.clear();
    processing_job_ = false;
    host_.reset_for_reference_video(path, load_pending);
    if (!load_pending) {
        // A pending load keeps the references its document brought.
        references.missing_sources.clear();
        references.manifest = Json::object();
        references.reference_source_id.clear();
        references.saved_reference_media = Json::object();
    }
    services_.show_status(velmora::tr(QStringLiteral("動画情報を解析しています…")));
    start_reference_probe(path);
    return true;
}

// start_ms, target_track_id and mode matter just while a reference probe is running, when the
// whole list is queued as given. Otherwise the first video or still founds the sequence and the
// rest is appended to it.
bool MediaImportQueue::start_initial_media(const QStringList &paths, std::int64_t start_ms,
                                           const std::optional<QString> &target_track_id, ImportMode mode) {
    if (reference_probe_running()) {
        queue_job(paths, start_ms, target_track_id, mode);
        return true;
    }
    const InitialMediaPlan plan = plan_initial_media(paths);
    if (plan.reference_video) {
        // load_file() empties jobs_, so the other files must be queued after it. They need no
        // start here, since on_reference_probe_succeeded() sets the queue going.
        if (!load_file(*plan.reference_video)) return false;
        // The start time of 0 is only a lower bound: in this mode continue_job() raises the cursor
        // to the end of the sequence.
        if (!plan.others.isEmpty()) queue_job(plan.others, 0, std::nullopt, ImportMode::AppendSequenceMedia);
        return true;
    }
    if (!plan.first_image) {
        host_.show_message(MessageLevel::Information, QStringLiteral("シーケンス未作成"),
                           QStringLiteral("新規プロジェクトでは、最初に動画または画像を読み込んでください。"));
        return false;
    }
    // A still needs no probe, so its clip is created at once and the other files follow from its
    // end on its track.
    ImportClipRequest request;
    request.kind = ImportClipKind::Image;
    request.path = *plan.first_image;
    request.as_sequence = true;
    const std::optional<PlacedClip> placed = host_.create_clip(request);
    if (!placed) return false;
    if (!plan.others.isEmpty()) {
        queue_job(plan.others, placed->end_ms, placed->track_id, ImportMode::AppendSequenceMedia);
        // No probe will finish in this branch to start the queue, so it is started here, after the
        // caller has returned.
        QTimer::singleShot(0, this, [this] { start_next_job(); });
    }
    return true;
}

bool MediaImportQueue::reference_probe_running() const {
    return reference_worker_ && reference_worker_->isRunning();
}

void MediaImportQueue::start_reference_probe(const QString &path, int retry_count) {
    const std::optional<QString> ffprobe = host_.ffprobe_path();
    if (!ffprobe) return;
    // Taken before the worker opens the file. If the identity differs when the result arrives, the
    // file changed in between and the result may describe the old contents.
    const MediaIdentity identity = fresh_reference_probe_identity(path);
    auto *worker = new ProbeWorker(*ffprobe, path, this);
    reference_worker_ = worker;
    ReferenceProbeContext context;
    context.worker = worker;
    context.generation = host_.project_generation();
    context.path = path;
    context.canonical = std::get<0>(identity);
    context.identity = identity;
    context.identity_retry_count = std::max(0, retry_count);
    // The context is stored before the worker starts, because the handlers judge each result
    // against it.
    reference_context_ = context;
    host_.worker_started(worker, QStringLiteral("probe"),
                         QStringLiteral("path=%1 identity-retry=%2").arg(file_name(path)).arg(std::max(0, retry_count)));
    // The lambdas carry the worker they belong to, so a late signal from a replaced worker fails
    // the comparison with reference_worker_.
    connect(worker, &ProbeWorker::succeeded, this,
            [this, worker](const VideoInfo &info) { on_reference_probe_succeeded(worker, info); });
    connect(worker, &ProbeWorker::failed, this,
            [this, worker](const QString &message) { on_reference_probe_failed(worker, message); });
    connect(worker, &ProbeWorkerBase::waiting, this,
            [this, worker](const QString &message) { on_probe_waiting(worker, message); });
    connect(worker, &QThread::finished, this, [this, worker] { on_reference_probe_finished(worker); });
    worker->start();
}

// Registers a worker that the project load runs and answers for itself, so no signals are
// connected here. While it runs, reference_probe_running() holds back jobs and other videos; the
// project_load mark keeps the handlers of this class from acting on it.
void MediaImportQueue::adopt_project_load_probe(QThread *worker, const QString &path) {
    reference_worker_ = worker;
    ReferenceProbeContext context;
    context.worker = worker;
    context.generation = host_.project_generation();
    context.path = path;
    context.project_load = true;
    reference_context_ = context;
}

// Changes nothing and returns false for a worker that is not the registered one, so a late release
// cannot drop a newer probe.
bool MediaImportQueue::release_reference_probe(QThread *worker) {
    if (!worker || reference_worker_ != worker) return false;
    reference_worker_.clear();
    reference_context_.reset();
    return true;
}

// Decides what a result is worth. Ignore means it no longer concerns the project: another worker,
// a shutdown, an interruption, a new project generation or another input path. Retry means the
// path still fits but the file behind it has changed. With no context there is nothing to compare
// and the answer is Current.
ReferenceDisposition MediaImportQueue::reference_disposition(QThread *worker) {
    if (!reference_context_) return ReferenceDisposition::Current;
    QThread *emitter = worker ? worker : reference_worker_.data();
    // A load's own probe is answered by the load, never here.
    if (!emitter || emitter != reference_worker_ || reference_context_->project_load ||
        emitter != reference_context_->worker)
        return ReferenceDisposition::Ignore;
    if (services_.shutdown_in_progress() || emitter->isInterruptionRequested()) return ReferenceDisposition::Ignore;
    const std::optional<QString> input = host_.input_path();
    if (reference_context_->generation != host_.project_generation() || !input) return ReferenceDisposition::Ignore;
    // Both sides are in canonical form, so a link or another spelling of the same file does not
    // count as a change of input.
    if (canonical_media_path(*input) != reference_context_->canonical) return ReferenceDisposition::Ignore;
    const MediaIdentity now = fresh_reference_probe_identity(*input);
    // The identity call above can invalidate state and reach the host, so the context is tested
    // again before it is used.
    if (reference_context_ && now == reference_context_->identity) return ReferenceDisposition::Current;
    // Just a mark: the worker may still be running, and on_reference_probe_finished() reads it to
    // start the next probe.
    if (reference_context_) reference_context_->identity_retry_requested = true;
    services_.show_status(velmora::tr(QStringLiteral("オンラインファイルの取得を待って、最新の状態を確認しています…")),
                      6000);
    return ReferenceDisposition::Retry;
}

bool MediaImportQueue::current_reference_sender(QThread *worker) {
    if (services_.shutdown_in_progress()) return false;
    if (worker && (worker != reference_worker_ || worker->isInterruptionRequested())) return false;
    // Asking is not free of effects: when the file has changed, this call marks the retry and
    // shows its notice.
    return reference_disposition(worker) == ReferenceDisposition::Current;
}

void MediaImportQueue::on_reference_probe_succeeded(QThread *worker, const VideoInfo &info) {
    if (!current_reference_sender(worker)) return;
    host_.clear_offline_fallback();
    const std::optional<QString> input = host_.input_path();
    // The file has just been read, so an earlier forced offline state no longer holds.
    if (input) references.forced_offline_paths.remove(canonical_media_path(*input));
    // Negative values are raised to 0, so the saved metadata holds no negative duration or size.
    references.saved_reference_media = Json{{"duration_ms", std::max<std::int64_t>(0, info.duration_ms)},
                                            {"width", std::max<std::int64_t>(0, info.width)},
                                            {"height", std::max<std::int64_t>(0, info.height)},
                                            {"audio_stream_count", std::int64_t(info.audio_streams.size())}};
    if (input) remember_probe_result(*input, VIDEO_KIND, info);
    // A founded sequence releases the waiting jobs, a project being restored leaves them in the
    // queue, and a first clip that could not be made is treated like a failed probe, which drops
    // them.
    switch (host_.found_sequence(info)) {
    case SequenceFounding::Founded:
        // The worker thread may not have ended when this fires. start_next_job() then returns
        // without taking a job, and on_reference_probe_finished() makes another attempt.
        QTimer::singleShot(0, this, [this] { start_next_job(); });
        return;
    case SequenceFounding::RestoringProject:
        return;
    case SequenceFounding::FirstClipFailed:
        handle_reference_probe_failure(QStringLiteral("最初の動画クリップを作成できませんでした。"));
        return;
    }
}

void MediaImportQueue::on_reference_probe_failed(QThread *worker, const QString &message) {
    // A failure on a file that changed meanwhile is not reported: the check answers Retry, and the
    // probe is run again once the worker has finished.
    if (!current_reference_sender(worker)) return;
    handle_reference_probe_failure(message);
}

void MediaImportQueue::handle_reference_probe_failure(const QString &message) {
    // Counted before the jobs are dropped, since the message tells how many files went with them.
    const int waiting = queued_file_count(jobs_);
    jobs_.clear();
    const QString dropped = velmora::tr_count(QStringLiteral("待機していた素材 {0}件も追加していません。"), waiting, waiting);
    // When the host accepts the fallback, only a status is shown here;
    // on_reference_probe_finished() completes it after the thread has ended. Otherwise a pending
    // load is abandoned and the error is shown in a message.
    if (host_.request_offline_fallback(message)) {
        QString text =
            velmora::tr(QStringLiteral("基準素材を解析できないため、保存済みの編集状態をオフラインで復元します。"));
        if (waiting > 0) text += u' ' + dropped;
        services_.show_status(text, 8000);
        return;
    }
    host_.abandon_pending_project_load();
    QString text = velmora::tr(message);
    if (waiting > 0) text += QStringLiteral("\n\n") + dropped;
    host_.show_message(MessageLevel::Critical, QStringLiteral("解析エラー"), text);
}

// Runs after the result handlers and settles what comes next, in this order: a marked retry, a
// requested offline fallback, then the waiting jobs. The first that applies returns, so a retry
// keeps jobs waiting for the new result.
void MediaImportQueue::on_reference_probe_finished(QThread *worker) {
    host_.worker_finished(worker);
    // The context and reference_worker_ are tested separately, and both may already belong to a
    // newer probe. Values are copied out first because the context is reset below.
    const bool mine = reference_context_ && !reference_context_->project_load && reference_context_->worker == worker;
    const bool retry = mine && reference_context_->identity_retry_requested;
    const std::int64_t generation = mine ? reference_context_->generation : -1;
    const int retry_count = mine ? reference_context_->identity_retry_count : 0;
    const QString path = mine ? reference_context_->path : QString();
    const bool interrupted = !worker || worker->isInterruptionRequested();
    const bool was_current = worker && reference_worker_ == worker;
    if (was_current) reference_worker_.clear();
    if (mine) reference_context_.reset();
    const bool shutdown = services_.shutdown_in_progress();

    const std::optional<QString> input = host_.input_path();
    // The retry is dropped if the user cancelled or if the project or its input changed since the
    // probe began; the path to probe is then no longer the wanted one.
    if (was_current && retry && !interrupted && generation == host_.project_generation() && input &&
        canonical_media_path(*input) == canonical_media_path(path) && !shutdown) {
        start_reference_probe(*input, retry_count + 1);
        return;
    }
    if (was_current && host_.offline_fallback_requested() && !shutdown) {
        host_.finish_offline_fallback();
        return;
    }
    if (services_.has_sequence() && !jobs_.isEmpty() && !shutdown) QTimer::singleShot(0, this, [this] { start_next_job(); });
}

// ---------------------------------------------------------------------------
// The job queue
// ---------------------------------------------------------------------------

void MediaImportQueue::queue_job(const QStringList &paths, std::int64_t start_ms,
                                 const std::optional<QString> &target_track_id, ImportMode mode) {
    // Paths that are not regular files are left out here without a notice, and a job with nothing
    // left is not queued. The method only appends: starting the queue is up to the caller or to
    // the end of the current probe or job.
    const QStringList kept = keep_regular_files(paths).files;
    if (kept.isEmpty()) return;
    jobs_.append({kept, std::max<std::int64_t>(0, start_ms), target_track_id, mode});
    // Counts the files of all waiting jobs, not just the ones added now.
    const int waiting = queued_file_count(jobs_);
    services_.show_status(velmora::tr_count(QStringLiteral("素材解析中のため、{0}件を安全に待機しています。"), waiting, waiting));
}

// May be called at any time and from several timers: when a condition fails it returns with the
// jobs still queued. Whatever was in the way has to call again when it ends, as finish_job() and
// on_reference_probe_finished() do.
void MediaImportQueue::start_next_job() {
    if (services_.shutdown_in_progress() || processing_job_ || !services_.has_sequence() || reference_probe_running() ||
        worker_running(media_worker_) || jobs_.isEmpty())
        return;
    const MediaImportJob job = jobs_.takeFirst();
    // Stays set over all the timer steps of the job, until finish_job() or a cancellation clears
    // it, so that two jobs do not interleave their clips.
    processing_job_ = true;
    continue_job(job.paths, job.start_ms, job.target_track_id, job.mode, import_generation_);
}

void MediaImportQueue::continue_later(const QStringList &paths, std::int64_t cursor_ms,
                                      const std::optional<QString> &target, ImportMode mode, std::int64_t generation,
                                      int delay_ms) {
    // The arguments are captured by value, since the caller's are gone when the timer fires. Going
    // through the event loop also keeps a long list from nesting one call per file and lets the
    // window stay responsive between files.
    QTimer::singleShot(delay_ms, this, [this, paths, cursor_ms, target, mode, generation] {
        continue_job(paths, cursor_ms, target, mode, generation);
    });
}

// Handles the first path and passes on the rest, so the progress of a job lives in the arguments.
// With {a.png, b.mp4} at 1000 and the still placed up to 6000, the next step gets {b.mp4} and
// 6000. When a probe is needed, the step ends and the same values wait in a MediaProbeContext.
void MediaImportQueue::continue_job(const QStringList &paths, std::int64_t cursor_ms,
                                    const std::optional<QString> &target, ImportMode mode, std::int64_t generation) {
    // A step from a cancelled import ends here without finish_job(), because the cancellation has
    // already reset the flags and a newer job may own them.
    if (generation != import_generation_) return;
    if (services_.shutdown_in_progress()) {
        finish_job(generation);
        return;
    }
    // The file is not consumed: the same step is tried again every 80 ms until edits are allowed.
    if (host_.edits_blocked()) {
        continue_later(paths, cursor_ms, target, mode, generation, 80);
        return;
    }
    // The success signal of the previous file can arrive before its thread has ended, so this step
    // may come too early and waits in steps of 20 ms.
    if (worker_running(media_worker_)) {
        continue_later(paths, cursor_ms, target, mode, generation, 20);
        return;
    }
    if (paths.isEmpty()) {
        finish_job(generation);
        return;
    }
    const QString path = resolved_media_path(paths.first());
    const QStringList remaining = paths.mid(1);
    const QString name = file_name(path);
    const auto go_on = [this, remaining, mode, generation](std::int64_t cursor, const std::optional<QString> &track) {
        continue_later(remaining, cursor, track, mode, generation, 0);
    };
    // Declared outside the try block so that the handler at the end can go on from the cursor as
    // raised inside it.
    std::int64_t cursor = cursor_ms;
    try {
        // The end is read anew for each file, since earlier clips or edits may have moved it. A
        // cursor of 0 with a sequence ending at 9000 becomes 9000; a later cursor is kept.
        if (mode == ImportMode::AppendSequenceMedia) cursor = std::max<std::int64_t>(cursor, host_.sequence_end_ms());
        QString kind;
        // Only the two probe cases leave the switch by break; the others schedule the next step
        // and return.
        switch (import_action_for(path, mode)) {
        case ImportAction::SkipSilently:
            go_on(cursor, target);
            return;
        case ImportAction::SkipUnjoinable:
            services_.show_status(
                velmora::tr_format(QStringLiteral("シーケンスへ連結できない素材を省略しました：{0}"), name), 4000);
            go_on(cursor, target);
            return;
        case ImportAction::SkipUnsupported:
            services_.show_status(velmora::tr_format(QStringLiteral("未対応ファイルを省略しました：{0}"), name), 4000);
            go_on(cursor, target);
            return;
        case ImportAction::AddImage: {
            const bool as_sequence = mode == ImportMode::AppendSequenceMedia;
            std::optional<QString> track = target;
            // In Timeline mode the wanted track may be absent or deleted by now, and the still
            // then gets a new one. Appending to the sequence passes the target on unchanged.
            if (!as_sequence && !(track && host_.has_track(*track))) track = host_.create_track();
            ImportClipRequest request;
            request.kind = ImportClipKind::Image;
            request.path = path;
            request.start_ms = cursor;
            request.target_track_id = track;
            request.as_sequence = as_sequence;
            if (const std::optional<PlacedClip> placed = host_.create_clip(request)) {
                // The next file starts where this clip ends, on the track it was given.
                go_on(placed->end_ms, placed->track_id);
            } else {
                go_on(cursor, target);
            }
            return;
        }
        case ImportAction::ImportSubtitles: {
            host_.import_subtitles(path, cursor, target);
            std::optional<QString> track = target;
            // Without a target the files that follow go to the track of the clip selected after
            // the subtitle import. The cursor does not move, so they start at the same time as the
            // subtitles.
            if (!track) track = host_.selected_clip_track_id();
            go_on(cursor, track);
            return;
        }
        case ImportAction::ProbeVideo:
            kind = VIDEO_KIND;
            break;
        case ImportAction::ProbeAudio:
            kind = AUDIO_KIND;
            break;
        }
        MediaProbeContext context;
        context.path = path;
        context.kind = kind;
        context.remaining = remaining;
        context.cursor_ms = cursor;
        context.target_track_id = target;
        context.mode = mode;
        context.generation = generation;
        // Must precede the cache lookup. It renews the cached identity from which the lookup
        // builds its key, so a file that was rewritten since its last probe misses the old entry.
        context.identity = fresh_reference_probe_identity(path);
        if (const std::optional<VideoInfo> cached = cached_probe_only(path, kind)) {
            // On a cache hit the context goes along as an argument and is not stored in
            // media_context_.
            complete_media_probe_import(context, *cached);
            return;
        }
        const std::optional<QString> ffprobe = host_.ffprobe_path();
        // Caught below like any other error of this file: it is skipped with a notice and the job
        // goes on.
        if (!ffprobe) throw RuntimeError(QStringLiteral("ffprobe が見つかりません。"));
        // The token ties the worker's signals to this context; the handlers drop a signal whose
        // token is another.
        context.token = new_token();
        media_context_ = context;
        start_media_probe_worker(context, *ffprobe, QStringLiteral("kind=%1 path=%2").arg(kind, name));
        services_.show_status(velmora::tr_format(QStringLiteral("素材を解析しています：{0}"), name));
    } catch (const std::exception &error) {
        // One file that fails does not end the job. The next one takes its place at the same
        // cursor.
        services_.show_status(velmora::tr_format(QStringLiteral("素材の追加を省略しました：{0} / {1}"), name,
                                             velmora::tr(exception_text(error))),
                          7000);
        go_on(cursor, target);
    }
}

// The caller must have stored the same context in media_context_ first: the success and failure
// handlers match the token of the signal against it.
void MediaImportQueue::start_media_probe_worker(const MediaProbeContext &context, const QString &ffprobe,
                                                const QString &detail) {
    auto *worker = new MediaProbeWorker(ffprobe, context.path, context.kind, context.token, this);
    media_worker_ = worker;
    host_.worker_started(worker, QStringLiteral("media-probe"), detail);
    connect(worker, &MediaProbeWorker::succeeded, this, &MediaImportQueue::on_media_probe_succeeded);
    connect(worker, &MediaProbeWorker::failed, this, &MediaImportQueue::on_media_probe_failed);
    connect(worker, &ProbeWorkerBase::waiting, this,
            [this, worker](const QString &message) { on_probe_waiting(worker, message); });
    connect(worker, &QThread::finished, this, [this, worker] { on_media_probe_finished(worker); });
    worker->start();
}

void MediaImportQueue::on_media_probe_succeeded(const QString &token, const QString &kind, const VideoInfo &info) {
    if (!media_context_ || media_context_->generation != import_generation_ || media_context_->token != token) return;
    // A copy, because the calls below can replace or reset media_context_ while its values are
    // still needed.
    const MediaProbeContext context = *media_context_;
    // The result may describe the former contents, so it is neither cached nor placed, and the
    // file is probed again.
    if (fresh_reference_probe_identity(context.path) != context.identity) {
        request_identity_retry(context);
        return;
    }
    references.forced_offline_paths.remove(canonical_media_path(context.path));
    remember_probe_result(context.path, kind, info);
    complete_media_probe_import(context, info);
}

void MediaImportQueue::request_identity_retry(const MediaProbeContext &context) {
    if (context.generation != import_generation_ || services_.shutdown_in_progress()) return;
    // The context is stored again because complete_media_probe_import() can come here with one
    // from a cache hit, which was not in media_context_.
    MediaProbeContext marked = context;
    marked.identity_retry_requested = true;
    media_context_ = marked;
    services_.show_status(
        velmora::tr_format(QStringLiteral("素材の内容が変わったため、最新の状態をもう一度確認しています：{0}"),
                           file_name(context.path)),
        6000);
    // A running worker restarts the context when it finishes.
    if (!worker_running(media_worker_)) QTimer::singleShot(0, this, [this] { restart_media_probe(); });
}

void MediaImportQueue::restart_media_probe() {
    if (services_.shutdown_in_progress() || !media_context_ || media_context_->generation != import_generation_ ||
        worker_running(media_worker_))
        return;
    // Paths, cursor, track and mode stay as they were, so the file keeps its place in the job. The
    // identity is taken anew and the retry mark cleared, or the restarted probe would at once be
    // judged outdated.
    MediaProbeContext restarted = *media_context_;
    restarted.identity = fresh_reference_probe_identity(restarted.path);
    restarted.identity_retry_requested = false;
    const std::optional<QString> ffprobe = host_.ffprobe_path();
    if (!source_path_is_file(restarted.path) || !ffprobe) {
        // The failure handler accepts only the token of the stored context, so both are set before
        // it is called directly. The identity taken just above also keeps it from asking for
        // another retry as long as the file stays the same.
        restarted.token = new_token();
        media_context_ = restarted;
        on_media_probe_failed(restarted.token, restarted.kind, QStringLiteral("素材ファイルを読み込めません。"));
        return;
    }
    if (const std::optional<VideoInfo> cached = cached_probe_only(restarted.path, restarted.kind)) {
        media_context_ = restarted;
        complete_media_probe_import(restarted, *cached);
        return;
    }
    restarted.token = new_token();
    media_context_ = restarted;
    start_media_probe_worker(restarted, *ffprobe,
                             QStringLiteral("identity-retry kind=%1 path=%2").arg(restarted.kind, file_name(restarted.path)));
}

// Places the clip for a probed file, whether the result came from a worker or from the cache. It
// can be entered several times for one file, since it calls itself again while edits are blocked;
// the generation test at the top ends that loop after a cancellation.
void MediaImportQueue::complete_media_probe_import(const MediaProbeContext &context, const VideoInfo &info) {
    const std::int64_t generation = context.generation;
    if (generation != import_generation_) return;
    if (services_.shutdown_in_progress()) {
        // The stored context is cleared only if it is this one, so that of another file is left
        // alone.
        if (media_context_ && *media_context_ == context) media_context_.reset();
        finish_job(generation);
        return;
    }
    if (host_.edits_blocked()) {
        QTimer::singleShot(80, this, [this, context, info] { complete_media_probe_import(context, info); });
        return;
    }
    // Checked here once more, as the file may have changed during the waits above or since the
    // cached result was made.
    if (fresh_reference_probe_identity(context.path) != context.identity) {
        request_identity_retry(context);
        return;
    }
    // From here on the file counts as answered: a late signal finds no matching context and cannot
    // add it a second time.
    media_context_.reset();
    std::int64_t cursor = context.cursor_ms;
    std::optional<QString> target = context.target_track_id;
    try {
        ImportClipRequest request;
        request.path = context.path;
        request.start_ms = cursor;
        request.target_track_id = target;
        request.info = info;
        // import_action_for() lets only videos through to a probe in these two modes, so there is
        // no audio case to tell apart.
        if (context.mode == ImportMode::AppendSequence || context.mode == ImportMode::AppendSequenceMedia) {
            request.kind = ImportClipKind::SequenceVideo;
        } else if (context.kind == AUDIO_KIND) {
            request.kind = ImportClipKind::Audio;
        } else {
            request.kind = ImportClipKind::Video;
        }
        // Without a placed clip the cursor and the track stay as they were, and the next file
        // takes the place.
        if (const std::optional<PlacedClip> placed = host_.create_clip(request)) {
            cursor = placed->end_ms;
            target = placed->track_id;
            // Without a rate of its own the clip follows the sequence's;
            // the user is told rather than left to find out in the export.
            if (context.kind != AUDIO_KIND && !usable_source_fps(info.fps))
                services_.show_status(velmora::tr_format(SOURCE_UNUSABLE_FPS_TEXT, file_name(context.path)), 7000);
        }
    } catch (const std::exception &error) {
        services_.show_status(velmora::tr_format(QStringLiteral("素材の追加を省略しました：{0} / {1}"),
                                             file_name(context.path), velmora::tr(exception_text(error))),
                          7000);
    }
    // Reached after an error too, so a file that cannot be placed is passed over and the job runs
    // on to finish_job().
    continue_later(context.remaining, cursor, target, context.mode, generation, 0);
}

// Called by the worker's signal, and directly by restart_media_probe() and cancel_waiting_probe().
// The file is given up, and the rest of the job continues from its cursor and track.
void MediaImportQueue::on_media_probe_failed(const QString &token, const QString &kind, const QString &message) {
    (void)kind;
    if (!media_context_ || media_context_->generation != import_generation_ || media_context_->token != token) return;
    const MediaProbeContext context = *media_context_;
    // A cancelled probe must not be retried, even if the file has changed, or the cancellation
    // would start the same wait again.
    const bool cancelled = media_worker_ && media_worker_->isInterruptionRequested();
    if (!cancelled && !services_.shutdown_in_progress() &&
        fresh_reference_probe_identity(context.path) != context.identity) {
        request_identity_retry(context);
        return;
    }
    media_context_.reset();
    services_.show_status(velmora::tr_format(QStringLiteral("素材解析を省略しました：{0} / {1}"), file_name(context.path),
                                         velmora::tr(message)),
                      7000);
    continue_later(context.remaining, context.cursor_ms, context.target_track_id, context.mode, context.generation, 0);
}

void MediaImportQueue::on_media_probe_finished(QThread *worker) {
    host_.worker_finished(worker);
    // The pointer may already belong to a newer worker, which must stay registered.
    if (worker && media_worker_ == worker) media_worker_.clear();
    // A retry asked for while the thread was still running is carried out here. It goes through a
    // timer, so the restart begins after this handler has returned.
    if (media_context_ && media_context_->identity_retry_requested && media_context_->generation == import_generation_ &&
        !services_.shutdown_in_progress())
        QTimer::singleShot(0, this, [this] { restart_media_probe(); });
}

void MediaImportQueue::finish_job(std::int64_t generation) {
    // The late end of a cancelled job must not clear the flag or the context of the job that
    // followed it.
    if (generation != import_generation_) return;
    processing_job_ = false;
    media_context_.reset();
    if (!jobs_.isEmpty() && !services_.shutdown_in_progress()) QTimer::singleShot(0, this, [this] { start_next_job(); });
}

bool MediaImportQueue::import_busy() const {
    return processing_job_ || !jobs_.isEmpty() || worker_running(media_worker_) ||
           worker_running(relinks.manual_relink_probe_worker);
}

// Empties the queue but does not raise the generation or stop a worker, so steps already scheduled
// still run. cancel_pending_imports() deals with those as well.
void MediaImportQueue::clear_jobs() {
    jobs_.clear();
    processing_job_ = false;
}

void MediaImportQueue::cancel_pending_imports() {
    // Raised first: timer steps and probe results that carry the old number are then dropped when
    // they arrive.
    ++import_generation_;
    ++relinks.offline_recovery_prompt_generation;
    if (relinks.offline_search_worker) relinks.offline_search_worker->requestInterruption();
    if (relinks.manual_relink_probe_worker) relinks.manual_relink_probe_worker->requestInterruption();
    jobs_.clear();
    processing_job_ = false;
    media_context_.reset();
    // Only a request, with no wait. media_worker_ stays set until on_media_probe_finished(), so
    // new jobs are held back while the old thread winds down.
    if (media_worker_) media_worker_->requestInterruption();
    cancel_restore_source_probes();
    Q_EMIT media_work_cancelled();
}

// Works from live layers to their keys and from these to the peaks. Layers can share a key: if two
// use the same one and the first is deleted, the peaks stay for the second. A worker already
// running is not touched.
void MediaImportQueue::prune_waveforms(const QSet<QString> &live_layer_ids) {
    OrderedMap<QString, QString> kept_keys;
    QSet<QString> used;
    waveforms.layer_keys.for_each([&](const QString &layer_id, const QString &key) {
        if (!live_layer_ids.contains(layer_id)) return;
        kept_keys.insert_or_assign(layer_id, key);
        used.insert(key);
    });
    waveforms.layer_keys = std::move(kept_keys);
    QList<WaveformJob> queue;
    for (const WaveformJob &job : std::as_const(waveforms.queue)) {
        const QString *key = waveforms.layer_keys.find(job.layer_id);
        // A job is kept only if its layer still asks for the same key; the layer may be gone or
        // may have moved on to another source.
        if (key && *key == job.key) queue.append(job);
    }
    waveforms.queue = std::move(queue);
    // Rebuilt from the kept queue so that the two agree. A key left behind without a job would
    // look queued although nothing would compute it.
    waveforms.enqueued.clear();
    for (const WaveformJob &job : std::as_const(waveforms.queue)) waveforms.enqueued.insert(job.key);
    OrderedMap<QString, WaveformPeaks> cache;
    waveforms.cache.for_each([&](const QString &key, const WaveformPeaks &peaks) {
        if (used.contains(key)) cache.insert_or_assign(key, peaks);
    });
    waveforms.cache = std::move(cache);
}

void MediaImportQueue::clear_for_new_document() {
    // Work is cancelled before the caches are emptied, so that late results of the old document
    // have less chance to refill them.
    cancel_pending_imports();
    ++import_generation_;
    ++relinks.offline_recovery_prompt_generation;
    clear_jobs();
    cancel_restore_source_probes();
    cancel_content_end_checks();

    if (waveforms.worker) {
        waveforms.worker->requestInterruption();
        waveforms.worker_cancelled = true;
        // The wait is limited to 1.5 seconds so that a slow worker cannot hold up the new document
        // for longer. The cancelled mark is set before it, as the thread may outlast the wait.
        waveforms.worker->wait(1500);
    }
    waveforms.queue.clear();
    waveforms.enqueued.clear();
    waveforms.cache.clear();
    waveforms.layer_keys.clear();
    cancel_thumbnail_requests();
    clear_thumbnail_cache();

    // The files of the new document are thus read for their identity again. The probe results can
    // stay, since their keys contain the identity and match only the same contents.
    caches_.identities.clear();
    changed_sources_.clear();
    references.manual_relink_changed_sources.clear();
}

// ---------------------------------------------------------------------------
// Waiting notice of the probe workers
// ---------------------------------------------------------------------------

void MediaImportQueue::on_probe_waiting(QThread *worker, const QString &message) {
    // Such notices can arrive after the worker was cancelled or has ended, and would then open a
    // dialog for a wait that is over.
    if (services_.shutdown_in_progress() || !worker || worker->isInterruptionRequested() || !worker->isRunning()) return;
    if (worker != reference_worker_ && worker != media_worker_ && worker != relinks.manual_relink_probe_worker &&
        worker != restore_probes.worker)
        return;
    services_.show_status(velmora::tr(message));
    // A relink shows the text in its own place, so no separate wait dialog is opened for it.
    if (worker == relinks.manual_relink_probe_worker) {
        host_.set_relink_wait_text(message);
        return;
    }
    host_.open_wait_dialog(worker, message);
}

void MediaImportQueue::cancel_waiting_probe(QThread *worker) {
    if (!worker) return;
    if (!worker->isRunning()) {
        host_.close_wait_dialog(worker);
        return;
    }
    // Requested before the failure handler is called below, which looks at this state to tell a
    // cancellation from a failure and so does not probe the file again.
    worker->requestInterruption();
    host_.close_wait_dialog(worker);
    const QString message = QStringLiteral("素材の読み込みをキャンセルしました。");
    if (worker == media_worker_ && media_context_) {
        // The job moves on at once and does not wait for the worker's own signal. When that comes
        // it finds the context gone or its token changed, and continue_job() holds the next file
        // until the thread has ended.
        on_media_probe_failed(media_context_->token, media_context_->kind, message);
    } else if (worker == reference_worker_) {
        jobs_.clear();
        // The worker's own failure signal will be turned away as interrupted, so the choice
        // between fallback and abandoning the load has to be made here.
        if (host_.request_offline_fallback(message)) {
            services_.show_status(
                velmora::tr(QStringLiteral("素材取得を中止し、保存済みの編集状態をオフラインで復元します。")), 6000);
        } else {
            host_.abandon_pending_project_load();
            services_.show_status(velmora::tr(message), 5000);
        }
    } else if (worker == restore_probes.worker) {
        services_.show_status(velmora::tr(message), 5000);
    }
}

// ---------------------------------------------------------------------------
// The probe cache
// ---------------------------------------------------------------------------

QString MediaImportQueue::probe_cache_key(const QString &path, const QString &kind) {
    // Uses the remembered identity, which may be out of date. Callers that need the current file
    // call fresh_reference_probe_identity() first. The namespace is spelled out because this
    // method hides the free function of the same name.
    return probe_cache_key_text(media::probe_cache_key(media_identity(path), kind));
}

std::optional<VideoInfo> MediaImportQueue::cached_probe_only(const QString &path, const QString &kind) {
    const QString key = probe_cache_key(path, kind);
    const VideoInfo *found = caches_.probe_infos.find(key);
    if (!found) return std::nullopt;
    // Copied before the removal, since the pointer refers to the entry inside the map.
    const VideoInfo entry = *found;
    // A lookup makes the entry the most recent.
    caches_.probe_infos.remove(key);
    caches_.probe_infos.insert(key, entry);
    return entry;
}

void MediaImportQueue::store_probe_cache_entry(const QString &key, const VideoInfo &info) {
    // Removed first so that a key stored again moves to the end as the newest. Trimming takes keys
    // from the front.
    caches_.probe_infos.remove(key);
    caches_.probe_infos.insert(key, info);
    trim_probe_cache();
}

// Drops the entries unused for longest. With a limit of 2 and a, b stored, adding c drops a; had a
// been looked up in between, b would go. A negative limit counts as 0 and empties the cache.
void MediaImportQueue::trim_probe_cache() {
    while (caches_.probe_infos.size() > std::max(0, probe_cache_limit_)) caches_.probe_infos.take_first_key();
}

void MediaImportQueue::remember_probe_result(const QString &path, const QString &kind, const VideoInfo &info) {
    store_probe_cache_entry(probe_cache_key(path, kind), info);
    queue_content_end_check(path, kind, info);
}

// Probes in the calling thread and blocks until the result is there. Without ffprobe it throws,
// and as that is tested first, this holds even when an entry is cached. Errors of the probe itself
// pass to the caller.
VideoInfo MediaImportQueue::cached_media_probe(const QString &path, const QString &kind) {
    const std::optional<QString> ffprobe = host_.ffprobe_path();
    if (!ffprobe) throw RuntimeError(QStringLiteral("ffprobe が見つかりません。"));
    if (const std::optional<VideoInfo> cached = cached_probe_only(path, kind)) return *cached;
    const double started = host_.now_seconds();
    const VideoInfo info =
        kind == AUDIO_KIND ? probe_audio(*ffprobe, path, 30.0) : probe_video(*ffprobe, path, 30.0);
    host_.record_operation_metric(QStringLiteral("ffprobe-sync-restore"), started,
                                  QStringLiteral("kind=%1 path=%2").arg(kind, file_name(path)), 8.0);
    remember_probe_result(path, kind, info);
    return info;
}

// ---------------------------------------------------------------------------
// Source identities and invalidation
// ---------------------------------------------------------------------------

QString MediaImportQueue::canonical_media_path(const QString &path) {
    if (const QString *known = caches_.canonical_paths.find(path)) return *known;
    const QString made = media::canonical_media_path(path);
    caches_.canonical_paths.insert(path, made);
    // The canonical path is also entered under itself, so a later call with a path that is already
    // resolved needs no further look at the disk.
    if (!caches_.canonical_paths.contains(made)) caches_.canonical_paths.insert(made, made);
    return made;
}

std::optional<MediaIdentity> MediaImportQueue::cached_identity(const QString &canonical) const {
    const MediaIdentity *cached = caches_.identities.find(canonical);
    return cached ? std::optional<MediaIdentity>(*cached) : std::nullopt;
}

// Reads the file system only on the first request for a path and may therefore return an identity
// that no longer fits. refresh_media_identity() and fresh_reference_probe_identity() compare with
// the file as it is now.
MediaIdentity MediaImportQueue::media_identity(const QString &path) {
    const QString canonical = canonical_media_path(path);
    if (const std::optional<MediaIdentity> cached = cached_identity(canonical)) return *cached;
    const MediaIdentity made = stat_identity(canonical);
    caches_.identities.insert(canonical, made);
    return made;
}

MediaIdentity MediaImportQueue::refresh_media_identity(const QString &path) {
    const QString canonical = canonical_media_path(path);
    bool changed = false;
    bool readable = false;
    const MediaIdentity now = revalidated_identity(cached_identity(canonical), canonical, false, &changed, &readable);
    // A failed stat leaves the cache as it was: a file briefly unreachable
    // is not a change.
    if (readable) caches_.identities.insert(canonical, now);
    // Comes after the new identity is stored, so that lookups made during the invalidation see it
    // and not the old one.
    if (changed) invalidate_source_derived_state(canonical);
    return now;
}

MediaIdentity MediaImportQueue::fresh_reference_probe_identity(const QString &path) {
    const QString canonical = canonical_media_path(path);
    bool changed = false;
    const MediaIdentity now = revalidated_identity(cached_identity(canonical), canonical, true, &changed);
    // Stored whether or not the file could be read, unlike in refresh_media_identity(). A probe
    // then compares its start and its end against what was really found each time.
    caches_.identities.insert(canonical, now);
    if (changed) invalidate_source_derived_state(canonical);
    return now;
}

void MediaImportQueue::invalidate_source_derived_state(const QString &canonical) {
    // Disk caches stay: their keys hold the identity, which has changed.
    const QString prefix = canonical + u'\n';
    // The newline closes the path in the prefix, so "/m/a.mp4" does not also match the entries of
    // "/m/a.mp4x".
    for (const QString &key : caches_.probe_infos.keys()) {
        if (key.startsWith(prefix)) caches_.probe_infos.remove(key);
    }
    host_.clear_audio_sync_offsets();

    QList<SourcedClip> affected;
    for (const SourcedClip &clip : host_.sourced_clips()) {
        if (!clip.path.isEmpty() && canonical_media_path(clip.path) == canonical) affected << clip;
    }
    // A file no clip uses has no layer state to renew; dropping its probe results and the sync
    // offsets was enough.
    if (affected.isEmpty()) return;

    host_.stop_work_on_changed_source(canonical);

    // Collected before the loop over the clips further down removes their layer keys, after which
    // the cached peaks could no longer be found.
    QSet<QString> waveform_keys;
    for (const SourcedClip &clip : affected) {
        const QString key = waveforms.layer_keys.value(clip.layer_id);
        if (!key.isEmpty()) waveform_keys.insert(key);
    }
    waveforms.queue.erase(std::remove_if(waveforms.queue.begin(), waveforms.queue.end(),
                                         [&](const WaveformJob &job) { return waveform_keys.contains(job.key); }),
                          waveforms.queue.end());
    for (const QString &key : waveform_keys) {
        waveforms.enqueued.remove(key);
        waveforms.cache.remove(key);
    }
    if (auto *running = qobject_cast<WaveformWorker *>(waveforms.worker.data())) {
        // The token of a waveform worker is the key it computes, so a worker busy with another
        // source keeps running.
        if (waveform_keys.contains(running->token)) {
            running->cancel();
            waveforms.worker_cancelled = true;
        }
    }

    QSet<QString> probe_kinds;
    // Unset until the first image clip is met. The picture is decoded once and the outcome shared
    // by the other clips of the same file.
    std::optional<bool> image_readable;
    QImage replaced_image;
    QStringList affected_ids;
    for (const SourcedClip &clip : affected) {
        affected_ids << clip.layer_id;
        waveforms.layer_keys.remove(clip.layer_id);
        // The clip's still showed the old file: its wait and its binding go.
        drop_thumbnail_request_for_layer(clip.layer_id);
        clear_thumbnail_binding(clip.layer_id);
        const QString kind = source_kind_of_clip(clip.kind);
        const bool probed = kind == VIDEO_KIND || kind == AUDIO_KIND;
        host_.forget_clip_source_state(clip.layer_id, probed);
        if (probed) {
            changed_sources_.insert(changed_key_text({canonical, kind}));
            probe_kinds.insert(kind);
        } else if (kind == u"image") {
            if (!image_readable) {
                // Decoding the whole picture is both the test whether the new file is usable and
                // the source of what the canvas shows. If it fails, the path is forced offline
                // until it can be read again.
                QImageReader reader(clip.path);
                replaced_image = reader.read();
                image_readable = !replaced_image.isNull();
                if (*image_readable) {
                    references.forced_offline_paths.remove(canonical);
                } else {
                    references.forced_offline_paths.insert(canonical);
                }
            }
            changed_sources_.insert(changed_key_text({canonical, kind}));
            // The canvas shows what the export will read.
            if (*image_readable) host_.show_replaced_image(clip.layer_id, replaced_image);
        }
    }
    host_.patch_replaced_source_clips(affected_ids);
    // One probe per kind is enough, however many clips use the file. A file used for both picture
    // and sound gets two.
    for (const QString &kind : {VIDEO_KIND, AUDIO_KIND}) {
        if (probe_kinds.contains(kind)) queue_restore_source_probe(canonical, kind);
    }
}

// Returns the canonical paths of the project's changed sources, including marks left from earlier
// calls. Video and audio marks are not removed here, so such a source is reported and its probe
// queued again at the next call if the mark still stands.
QStringList MediaImportQueue::refresh_project_source_identities() {
    QStringList paths;
    QSet<QString> project;
    for (const SourcedClip &clip : host_.sourced_clips()) {
        if (clip.path.isEmpty()) continue;
        const QString canonical = canonical_media_path(clip.path);
        if (project.contains(canonical)) continue;
        project.insert(canonical);
        paths << clip.path;
    }
    // A separate pass after the paths are gathered, because a refresh can patch clips through the
    // host while their list would still be in use.
    for (const QString &path : paths) refresh_media_identity(path);
    QSet<QString> changed;
    QStringList images;
    // Works on a copy of the marks, so the set may change during the loop. Marks of files outside
    // the project are passed over and stay in the set.
    for (const QString &text : QStringList(changed_sources_.values())) {
        const ChangedSourceKey key = changed_key_from_text(text);
        if (!project.contains(key.first)) continue;
        changed.insert(key.first);
        if (key.second == AUDIO_KIND || key.second == VIDEO_KIND) {
            queue_restore_source_probe(key.first, key.second);
        } else if (key.second == u"image") {
            images << text;
        }
    }
    // An image needs no probe: it is reported once.
    for (const QString &text : images) changed_sources_.remove(text);
    QStringList sorted(changed.begin(), changed.end());
    // A hash set has no fixed order; sorting gives the caller the same list for the same changes.
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// True while a changed video or audio source is still marked. Images give false at once, as they
// wait for no probe.
bool MediaImportQueue::source_refresh_pending(ClipKind clip_kind, const std::optional<QString> &path) {
    if (!path || path->isEmpty()) return false;
    const QString kind = source_kind_of_clip(clip_kind);
    if (kind != VIDEO_KIND && kind != AUDIO_KIND) return false;
    return changed_sources_.contains(changed_key_text({canonical_media_path(*path), kind}));
}

// ---------------------------------------------------------------------------
// Source references
// ---------------------------------------------------------------------------

void MediaImportQueue::install_source_reference_manifest(const Json &document) {
    const Json stored = document.is_object() && document.contains("source_references") ? document["source_references"]
                                                                                        : Json();
    // Installed before the rest, since the changed keys are worked out from the normalized
    // manifest and the reference id is checked against it below.
    references.manifest = normalize_reference_manifest(stored);
    references.manual_relink_changed_sources = manual_replacement_changed_keys(references.manifest, document);
    references.saved_reference_media = saved_reference_media_metadata(
        document.is_object() && document.contains("reference_media") ? document["reference_media"] : Json());
    QString reference_path = _bounded_text(document.value("reference_path", Json()));
    // The second key is tried only when the first yields no text. The path found is also handed to
    // the normalization of the reference id.
    if (reference_path.isEmpty()) reference_path = _bounded_text(document.value("base_path", Json()));
    const QString id = normalize_reference_id(document.value("reference_source_id", Json()), reference_path);
    // An id that the manifest does not contain is dropped, so that a stored reference id has an
    // entry behind it when it is set here.
    references.reference_source_id =
        !id.isEmpty() && references.manifest.contains(id.toStdString()) ? id : QString();
}

}  // namespace velmora::media
