/*
 * Turns the edited project into a document and writes it to disk, either at once on the calling
 * thread or through a worker that runs one write at a time. A worker save moves from building the
 * document, through a running write or a single waiting slot, to a success or failure report and
 * then a finish report, which starts the waiting request. The token of a request ties those
 * reports to its entry in contexts_, so the finish report must come last because it removes that
 * entry. A generation number keeps the outcome of a save from an earlier project away from the
 * current one. The path helpers choose names and default locations for the file.
 */
#include "document/project_save.h"

#include "document/document_writer.h"
#include "core/errors.h"
#include "core/version_info.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

namespace velmora {
namespace {

QString file_name_of(const QString &path) { return QFileInfo(path).fileName(); }

// The position of a name's last extension dot, or -1 (a leading dot
// starts a hidden name, not an extension).
qsizetype extension_dot(const QString &name) {
    // A dot at either end of the name does not count: "cut.v2.mp4" gives 6, while ".hidden" and
    // "name." both give -1.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 && dot < name.size() - 1 ? dot : -1;
}

// A missing or wrongly shaped snapshot counts as 0 layers instead of raising, as the number goes
// only into metrics and worker details.
qsizetype layer_count(const Json &document) {
    const auto snapshot = document.find("snapshot");
    if (snapshot == document.end() || !snapshot->is_object()) return 0;
    const auto layers = snapshot->find("layers");
    return layers != snapshot->end() && layers->is_array() ? qsizetype(layers->size()) : 0;
}

// Orders by start time, then by z index. With by_name the lower-cased name settles what is left;
// without it the stable sort keeps the order of the input. The result points into `clips`, so it
// must not outlive that vector.
std::vector<const ClipNamingInfo *> clips_in_order(const std::vector<ClipNamingInfo> &clips, bool by_name) {
    std::vector<const ClipNamingInfo *> out;
    for (const ClipNamingInfo &clip : clips) out.push_back(&clip);
    std::stable_sort(out.begin(), out.end(), [by_name](const ClipNamingInfo *a, const ClipNamingInfo *b) {
        if (a->start_ms != b->start_ms) return a->start_ms < b->start_ms;
        if (a->z_index != b->z_index) return a->z_index < b->z_index;
        return by_name && a->name.toLower() < b->name.toLower();
    });
    return out;
}

}  // namespace

// Id128 gives 32 hexadecimal digits without braces or dashes. The token is the key of the save in
// contexts_, so every request needs a fresh one.
QString new_save_token() { return QUuid::createUuid().toString(QUuid::Id128).toLower(); }

QString file_stem(const QString &path) {
    const QString name = file_name_of(path);
    const qsizetype dot = extension_dot(name);
    return dot < 0 ? name : name.left(dot);
}

// A path that already has the project extension, in whatever letter case, comes back untouched.
// Otherwise only the last extension is replaced, so "/a/cut.v2.mp4" keeps "/a/cut.v2" and gets the
// project extension.
QString with_project_extension(const QString &path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = extension_dot(name);
    if (dot >= 0 && name.mid(dot).toLower() == PROJECT_EXTENSION) return path;
    const QString renamed = (dot < 0 ? name : name.left(dot)) + PROJECT_EXTENSION;
    // Cutting the name off the original string keeps the directory part exactly as the caller
    // wrote it.
    return path.left(path.size() - name.size()) + renamed;
}

// The input video names the sequence before the project file does, the reverse of the order in
// default_project_save_path. Clips without a path or with an empty stem are passed over.
QString sequence_name_stem(const QString &input_path, const QString &project_path,
                           const std::vector<ClipNamingInfo> &clips) {
    if (!input_path.isEmpty()) return file_stem(input_path);
    if (!project_path.isEmpty()) return file_stem(project_path);
    for (const ClipNamingInfo *clip : clips_in_order(clips, true)) {
        if (!clip->path.isEmpty() && !file_stem(clip->path).isEmpty()) return file_stem(clip->path);
    }
    return QStringLiteral("slideshow");
}

QString default_project_save_path(const QString &project_path, const QString &input_path,
                                  const std::vector<ClipNamingInfo> &clips, const QString &remembered_output_dir) {
    if (!project_path.isEmpty()) return with_project_extension(project_path);
    if (!input_path.isEmpty()) return with_project_extension(input_path);
    for (const ClipNamingInfo *clip : clips_in_order(clips, false)) {
        if (!clip->path.isEmpty()) return with_project_extension(clip->path);
    }
    // Both paths are empty here and no clip has one, so the name comes out as "slideshow" in the
    // remembered output directory.
    return QDir(remembered_output_dir).filePath(sequence_name_stem(input_path, project_path, clips) + PROJECT_EXTENSION);
}

QString ProjectSaveController::worker_detail(const ProjectSaveRequest &request) {
    return QStringLiteral("revision=%1 layers=%2 path=%3")
        .arg(request.revision)
        .arg(request.snapshot ? qsizetype(request.snapshot.layer_count)
                              : request.document ? layer_count(*request.document) : 0)
        .arg(file_name_of(request.output_path));
}

// True from a synchronous save means the file has been written. Otherwise it means only that the
// write was started or is waiting, and the outcome arrives through on_save_succeeded or
// on_save_failed. False means that nothing was written or queued.
bool ProjectSaveController::save_project(bool save_as, bool synchronous) {
    if (host_.project_load_in_progress()) {
        host_.show_information(QStringLiteral("プロジェクト復元中"),
                               QStringLiteral("プロジェクトの復元が完了してから保存してください。"));
        return false;
    }
    if (!services_.has_sequence()) {
        host_.show_information(QStringLiteral("プロジェクト保存"), QStringLiteral("先にシーケンスを作成してください。"));
        return false;
    }
    host_.prepare_for_save();

    QString target = host_.project_path();
    if (save_as || target.isEmpty()) {
        const std::optional<QString> chosen = host_.choose_save_path(host_.default_save_path());
        if (!chosen || chosen->isEmpty()) return false;
        target = *chosen;
    }
    target = with_project_extension(target);

    // A synchronous write does not pass through the waiting slot, so it could overlap the worker's
    // write. The refusal comes before the project path changes, which leaves nothing to undo.
    if (synchronous && worker_running()) {
        host_.show_information(QStringLiteral("プロジェクト保存"),
                               QStringLiteral("現在の保存処理が完了してから、もう一度操作してください。"));
        return false;
    }

    // The new path is in place before the document is built. The old one is kept so that a failed
    // build or write can put it back.
    const QString previous = host_.project_path();
    host_.set_project_path(target);

    QElapsedTimer build_timer;
    build_timer.start();
    Json document;
    DeferredSnapshot snapshot;
    try {
        document = host_.build_document();
        snapshot = host_.take_document_snapshot();
    } catch (const Error &error) {
        host_.set_project_path(previous);
        host_.show_critical(SAVE_ERROR_TITLE, error.message());
        return false;
    }
    const double build_ms = double(build_timer.nsecsElapsed()) / 1.0e6;
    // Counted now because a worker save moves both the document and the snapshot into its request.
    const qsizetype layers = snapshot ? qsizetype(snapshot.layer_count) : layer_count(document);
    host_.record_metric(QStringLiteral("project-save-snapshot"), build_ms,
                        QStringLiteral("layers=%1 sync=%2").arg(layers).arg(synchronous ? 1 : 0), 8.0);

    if (synchronous) {
        QElapsedTimer write_timer;
        write_timer.start();
        try {
            // A prompt waits for this write: the snapshot is made here.
            if (snapshot.stream) {
                atomic_write_project_json(target, document, true, snapshot.stream());
            } else {
                // `made` owns the snapshot and has to live until the write returns, since the
                // writer gets a bare pointer.
                const SnapshotPtr made = snapshot ? snapshot.make() : nullptr;
                atomic_write_project_json(target, document, true, made.get());
            }
        } catch (const Error &error) {
            host_.set_project_path(previous);
            host_.record_metric(QStringLiteral("project-save-write-failed"), double(write_timer.nsecsElapsed()) / 1.0e6,
                                error.message(), 0.0);
            host_.show_critical(SAVE_ERROR_TITLE, error.message());
            return false;
        }
        host_.record_metric(QStringLiteral("project-save-write"), double(write_timer.nsecsElapsed()) / 1.0e6,
                            QStringLiteral("layers=%1 snapshot=%2ms sync=1").arg(layers).arg(build_ms, 0, 'f', 2), 8.0);
        // The autosave goes only after the write has returned without an error, so a failed save
        // still leaves it for recovery.
        host_.remember_recent_project(target);
        host_.discard_autosave_and_recovery_source();
        host_.set_manual_save_dirty(false);
        services_.show_status(QStringLiteral("プロジェクトを保存しました：{0}"), {target}, 0);
        return true;
    }

    // The revision stored here is compared with the current one when the write ends, which shows
    // whether edits came in meanwhile. The previous path travels along for a failure to restore.
    ++request_total_;
    ProjectSaveRequest request{new_save_token(), target, std::make_shared<const Json>(std::move(document)),
                               std::move(snapshot), host_.autosave_revision(), previous};
    contexts_.insert(request.token, ProjectSaveContext{target, request.revision, previous, generation_});
    // One request at most waits behind the running write. If A is running and B and then C arrive,
    // B loses its context and is never written, coalesced_total_ rises by one, and C is written
    // after A.
    if (worker_running()) {
        // Only a request that replaces a waiting one saves a write.
        if (pending_) {
            contexts_.remove(pending_->token);
            ++coalesced_total_;
        }
        pending_ = std::move(request);
        services_.show_status(QStringLiteral("保存待ちの内容を最新状態へ更新しました：{0}"), {file_name_of(target)}, 3500);
        return true;
    }
    start_write(request);
    return true;
}

void ProjectSaveController::start_write(const ProjectSaveRequest &request) {
    running_token_ = request.token;
    set_busy(true);
    services_.show_status(QStringLiteral("プロジェクトを保存しています：{0}"), {file_name_of(request.output_path)}, 0);
    host_.start_save_worker(request);
}

void ProjectSaveController::set_busy(bool busy) {
    in_progress_ = busy;
    host_.apply_save_busy(busy);
}

// A token without a context is ignored and not counted. The context is copied out, so the host
// calls below cannot invalidate it.
void ProjectSaveController::on_save_succeeded(const QString &token, const QString &output_path, double duration_ms) {
    const auto it = contexts_.constFind(token);
    if (it == contexts_.constEnd()) return;
    const ProjectSaveContext context = *it;
    ++completed_total_;
    const std::int64_t current = host_.autosave_revision();
    host_.record_metric(QStringLiteral("project-save-write"), duration_ms,
                        QStringLiteral("revision=%1 current=%2 path=%3")
                            .arg(context.revision)
                            .arg(current)
                            .arg(file_name_of(output_path)),
                        8.0);
    host_.remember_recent_project(output_path);
    // The file exists whichever project is open now, so it has already joined the recent list. The
    // dirty flag and the autosave belong to the current project, and are touched only if neither
    // the project nor its path has changed since the save was requested.
    if (context.generation != generation_ || host_.project_path() != context.target_path) return;
    // Saved at revision 12 with 12 still current, the project is clean. With 13 current the file
    // holds older content, so the autosave stays and the project remains dirty.
    if (context.revision == current) {
        host_.discard_autosave_and_recovery_source();
        host_.set_manual_save_dirty(false);
        services_.show_status(QStringLiteral("プロジェクトを保存しました：{0}"), {output_path}, 5000);
    } else {
        host_.set_manual_save_dirty(true);
        services_.show_status(QStringLiteral("プロジェクトを保存しました（保存開始後の変更は未保存です）：{0}"), {output_path},
                          6000);
    }
}

// Unlike a success, a failure is counted and recorded before the token is looked up, so one
// without a context still shows in the metrics.
void ProjectSaveController::on_save_failed(const QString &token, const QString &output_path, const QString &message,
                                           double duration_ms) {
    ++failed_total_;
    host_.record_metric(QStringLiteral("project-save-write-failed"), duration_ms,
                        QStringLiteral("path=%1 message=%2").arg(file_name_of(output_path), message), 0.0);
    const auto it = contexts_.constFind(token);
    if (it == contexts_.constEnd()) return;
    const ProjectSaveContext context = *it;
    // The failed save belonged to an earlier project: a status line reports it, and the current
    // project's path and dirty flag stay as they are.
    if (context.generation != generation_) {
        if (!services_.shutdown_in_progress()) {
            services_.show_status(QStringLiteral("以前のプロジェクトの保存に失敗しました：{0} / {1}"),
                              {output_path, host_.translate(message)}, 10000);
        }
        return;
    }
    if (host_.project_path() != context.target_path) return;
    // After a failed save from A to B the path returns to A. With another request waiting the path
    // stays, because that write may still succeed and its result is accepted only if the project
    // path matches its target.
    if (!pending_) host_.set_project_path(context.previous_project_path);
    host_.set_manual_save_dirty(true);
    if (!services_.shutdown_in_progress()) host_.show_critical(SAVE_ERROR_TITLE, host_.translate(message));
}

// Runs after the success or failure handler of the same token, which both need the context removed
// here. The busy state holds across a follow-up write and ends, with background work resumed, only
// when nothing more is started.
void ProjectSaveController::on_save_finished(const QString &token) {
    contexts_.remove(token);
    if (running_token_ == token) running_token_.clear();
    std::optional<ProjectSaveRequest> next = std::move(pending_);
    // Moving from an optional leaves it engaged, so without the reset pending_ would still look
    // like a waiting request.
    pending_.reset();
    // The waiting request starts only if its context is still there and of the current generation;
    // during shutdown it is dropped.
    if (next && contexts_.contains(next->token) && contexts_.value(next->token).generation == generation_ &&
        !services_.shutdown_in_progress()) {
        start_write(*next);
        return;
    }
    if (next) contexts_.remove(next->token);
    set_busy(false);
    if (!services_.shutdown_in_progress()) host_.resume_background_work();
}

// Called when the project changes hands. The waiting request is dropped, while the running write
// keeps its context with the old generation, so its result is still reported but no longer alters
// project state.
void ProjectSaveController::advance_generation() {
    ++generation_;
    if (pending_) {
        contexts_.remove(pending_->token);
        pending_.reset();
    }
}

ProjectSaveCheckpoint ProjectSaveController::capture_checkpoint() const { return {pending_, contexts_, generation_}; }

void ProjectSaveController::restore_checkpoint(const ProjectSaveCheckpoint &checkpoint) {
    // Only what is still in flight comes back.  The write that ran when the
    // load started binds its result to the restored project again, and the
    // request that waited for it waits again, but only while that write is
    // still running: once it has ended (during the load) nothing would start
    // the request but the end of some later write, which would then put the
    // document from before the load over a newer file.  A dropped request is
    // what a save in the load's place leaves too: nothing waiting.
    const bool request_has_writer = checkpoint.pending && worker_running();
    QHash<QString, ProjectSaveContext> restored;
    for (auto it = checkpoint.contexts.constBegin(); it != checkpoint.contexts.constEnd(); ++it) {
        // running_token_ is the present one, not a saved one: once the write from the checkpoint
        // has ended, its context matches nothing and is left out.
        const bool running = it.key() == running_token_;
        const bool waiting = request_has_writer && it.key() == checkpoint.pending->token;
        if (!running && !waiting) continue;
        ProjectSaveContext context = it.value();
        // The generation is not turned back, so contexts of the checkpoint's project move up to
        // the present number. With a checkpoint at 3 and now 4, a context of 3 becomes 4, while
        // one of 2 was already foreign then and stays so.
        if (context.generation == checkpoint.generation) context.generation = generation_;
        restored.insert(it.key(), context);
    }
    // The request and its context return together, because on_save_finished drops a waiting
    // request whose token has no context.
    pending_ = request_has_writer ? checkpoint.pending : std::nullopt;
    contexts_ = std::move(restored);
}

}  // namespace velmora
