// The preview's background assets following the project: stills asked for
// again when a track's switches change what the canvas shows, proxies and
// stills after an undo or redo of a few clips, and the idle clean-up of the
// proxy bookkeeping once clips are gone.
#include "playback/preview_controller.h"

#include "project/project_model.h"

#include <QFileInfo>

namespace velmora {

void PreviewController::follow_project_change(const ProjectState &state, const ChangeSet &changes) {
    QHash<QString, std::pair<bool, bool>> switches;
    for (const auto &[id, track] : state.tracks) switches.insert(id, {track.audio_enabled, track.video_enabled});
    bool switched = false;
    for (const QString &id : changes.changed_tracks) {
        const auto known = _paused_still_track_switches.constFind(id);
        // A track never announced before may have switched: asking for the
        // stills again costs at most a cached look-up.
        if (known == _paused_still_track_switches.constEnd() || *known != switches.value(id)) {
            switched = true;
            break;
        }
    }
    _paused_still_track_switches = std::move(switches);
    if (!switched || project_playing) return;
    hide_paused_high_res_stills();
    schedule_paused_high_res_stills();
}

void PreviewController::follow_history_patch(const QStringList &unloaded_ids, const QStringList &proxy_ids) {
    for (const QString &id : unloaded_ids) {
        const std::shared_ptr<LayerRuntime> runtime = host_.layers().value(id);
        if (!runtime) continue;
        if (runtime->player) destroy_preview_player(runtime, true);
        runtime->preview_source_path.reset();
    }
    for (const QString &id : proxy_ids) {
        const std::shared_ptr<LayerRuntime> runtime = host_.layers().value(id);
        if (runtime && runtime->state.kind == ClipKind::Video) queue_preview_proxy(runtime);
    }
    if (!project_playing) schedule_paused_high_res_stills();
}

void PreviewController::prune_preview_proxy_keys() {
    const QSet<QString> live = _live_preview_proxy_keys();
    const QString running = preview_proxy_worker ? preview_proxy_worker->property("token").toString() : QString();
    QList<std::pair<QString, QString>> results;
    _preview_proxy_results.for_each([&](const QString &key, const QString &path) { results.append({key, path}); });
    const PreviewProxyKeep keep =
        preview_proxy_keep(_preview_proxy_queue, _preview_proxy_jobs.keys(), results, live, running,
                           [](const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); });
    _preview_proxy_queue = keep.queue;
    for (const QString &key : _preview_proxy_jobs.keys())
        if (!keep.job_keys.contains(key)) _preview_proxy_jobs.remove(key);
    _preview_proxy_enqueued = keep.enqueued;
    for (const QString &key : _preview_proxy_results.keys())
        if (!keep.result_keys.contains(key)) _preview_proxy_results.remove(key);
}

}  // namespace velmora
