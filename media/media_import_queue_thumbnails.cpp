// The thumbnail scheduler of the media import queue: every video clip
// needs a still of its source-in frame.  Requests become shared jobs, one
// per request key, ordered by how visible their clips are; one worker runs
// at a time and never during playback, saving, export or a paused still;
// finished images live in a bounded least-recently-used cache, and only the
// clips under the playhead hold an image on the canvas so that the scene
// keeps textures for a handful of clips however many the timeline shows.
#include "media/media_import_queue.h"

#include "core/numeric.h"
#include "i18n/localization.h"
#include "media/media_queue_helpers.h"
#include "media/source_identity.h"
#include "runtime/cache_housekeeping.h"
#include "runtime/safe_fs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace velmora::media {

using namespace queue_detail;

namespace {

// The thumbnail worker a queue entry holds, while it is alive.
ThumbnailWorker *thumb_worker(const QPointer<QThread> &worker) { return qobject_cast<ThumbnailWorker *>(worker.data()); }

// Both tests are strict, so clips that merely touch the window do not count: a clip of 0 to 1000
// ms and a window of 1000 to 5000 ms give 1000 > 1000, which is false.
bool overlaps(const ThumbnailClip &clip, const std::pair<double, double> &window) {
    return double(clip.end_ms) > window.first && double(clip.start_ms) < window.second;
}

// The value is moved out before the removal, because found points into the map. Putting the entry
// back afterwards gives its key the newest place, which is how the image cache keeps its order of
// use.
template <class V>
std::optional<V> take_entry(OrderedMap<QString, V> &map, const QString &key) {
    V *found = map.find(key);
    if (!found) return std::nullopt;
    std::optional<V> out = std::move(*found);
    map.remove(key);
    return out;
}

// The scale sets the step that is kept: with scale 10 a value of 12.34 becomes 123.4, rounds to
// 123 and comes back as 12.3.
double round_to(double value, double scale) { return round_half_even(value * scale) / scale; }

}  // namespace

// A missing path, an empty one and a file that is gone all count as 0 bytes, so the sum over the
// cache needs no error case.
std::int64_t cache_file_size(const std::optional<QString> &path) {
    if (!path || path->isEmpty()) return 0;
    const QFileInfo info(*path);
    return info.exists() ? std::max<std::int64_t>(0, info.size()) : 0;
}

// Size and modification time are part of the key, so a source overwritten in place gets a new key
// and its older still is no longer found. The seek counts in whole milliseconds and never below
// zero: 1.2344 s gives 1234.4, rounds to 1234 and shares the still of 1.234 s.
QString thumbnail_request_key_text(const MediaIdentity &identity, double seek_seconds, const QString &deinterlace_mode) {
    const auto &[canonical, size, mtime_ns] = identity;
    const QStringList fields{QStringLiteral("thumb-request-v4-exact-source-in"),
                             canonical,
                             QString::number(size),
                             QString::number(mtime_ns),
                             QString::number(round_half_even_int(std::max(0.0, seek_seconds) * 1000.0)),
                             deinterlace_mode,
                             THUMBNAIL_REQUEST_SIZE};
    // The digest makes a key of fixed length in plain hex digits, so that its first 16 characters
    // can go into a file name whatever the source path contains.
    return QString::fromLatin1(
        QCryptographicHash::hash(fields.join(u'|').toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Gives the path of a new empty file, or an empty string when the folder or the file could not be
// made. Exceptions end here, so callers only have to test for the empty result.
QString session_thumbnail_output_path(const QString &key_prefix) {
    try {
        // The canvas folder of the session cache: its files are deleted by
        // the session clean-up on request and with the session at exit.
        const QString folder = session_cache_subdir(QStringLiteral("quick_canvas"));
        for (int attempt = 0; attempt < 16; ++attempt) {
            const QString random = QUuid::createUuid().toString(QUuid::Id128).left(8);
            const QString path = QDir(folder).filePath(QStringLiteral("thumb_") + key_prefix + u'_' + random +
                                                       INTERNAL_IMAGE_CACHE_SUFFIX);
            // Creating the file claims the name before a worker writes to it, so two jobs with the
            // same key prefix cannot end up with one output. When the creation reports false, the
            // next round draws another random part.
            if (create_file_exclusive(path, QByteArray())) return path;
        }
    } catch (const std::exception &) {
    }
    return {};
}

// Walks the whole clip list for one id. Code that looks up many layers at once should take
// thumbnail_clip_map instead.
std::optional<ThumbnailClip> MediaImportHost::thumbnail_clip(const QString &layer_id) {
    for (const ThumbnailClip &clip : thumbnail_clips())
        if (clip.layer_id == layer_id) return clip;
    return std::nullopt;
}

// ------------------------------------------------------------ scheduling

QString MediaImportQueue::thumbnail_request_key(const QString &path, double seek_seconds, const QString &deinterlace_mode) {
    return thumbnail_request_key_text(media_identity(path), seek_seconds, deinterlace_mode);
}

// A snapshot by layer id: it does not follow later changes of the project, so take it anew for
// each pass.
OrderedMap<QString, ThumbnailClip> MediaImportQueue::thumbnail_clip_map() {
    OrderedMap<QString, ThumbnailClip> clips;
    for (const ThumbnailClip &clip : host_.thumbnail_clips()) clips.insert(clip.layer_id, clip);
    return clips;
}

// The view's own time mapping is preferred, as it gives real positions. It needs both ends of the
// clip; if either is unknown, the width is estimated from the share of the window that the clip
// fills.
double MediaImportQueue::thumbnail_clip_width_px(const ThumbnailClip &clip, const ThumbnailView &view) const {
    if (view.x_for_ms) {
        const std::optional<double> end = view.x_for_ms(double(clip.end_ms));
        const std::optional<double> start = view.x_for_ms(double(clip.start_ms));
        if (end && start) return std::abs(*end - *start);
    }
    if (view.window && view.timeline_width_px > 0) {
        const double span = std::max(1.0, view.window->second - view.window->first);
        // For example, a timeline of 1170 px leaves 1000 usable px, and a clip of 2000 ms in a
        // window of 10000 ms then measures 1000 * 2000 / 10000 = 200 px. The lower bounds of 1
        // here and on the span keep the result from turning negative and the division from meeting
        // zero.
        const double usable = std::max(1, view.timeline_width_px - 170);
        return usable * double(std::max<std::int64_t>(0, clip.end_ms - clip.start_ms)) / span;
    }
    return 0.0;
}

// Level 2 allows a new job. Levels 1 and 0 do not, though request_thumbnail looks into the cache
// before it asks for the level, so a narrow clip still gets an image that is already there.
int MediaImportQueue::thumbnail_lod_mode(const ThumbnailClip &clip, const ThumbnailView &view,
                                         const QSet<QString> &selection) {
    if (!clip.video_like()) return 0;
    const std::int64_t playhead = host_.playhead_ms();
    // The end is exclusive: with clips of 0 to 1000 ms and 1000 to 2000 ms, a playhead at 1000
    // lies on the second one only. The same test stands in thumbnail_binding_targets and
    // apply_thumbnail_cache, and the three must agree.
    const bool under_playhead = clip.visual_enabled && clip.start_ms <= playhead && playhead < clip.end_ms;
    if (under_playhead || selection.contains(clip.layer_id)) return 2;
    const double width = thumbnail_clip_width_px(clip, view);
    if (width >= thumbnails.generate_min_width_px) return 2;
    if (width >= thumbnails.cache_only_min_width_px) return 1;
    return 0;
}

int MediaImportQueue::thumbnail_lod_mode(const QString &layer_id) {
    const std::optional<ThumbnailClip> clip = host_.thumbnail_clip(layer_id);
    if (!clip) return 0;
    return thumbnail_lod_mode(*clip, host_.thumbnail_view(), host_.thumbnail_selection_ids());
}

// Selection plays no part here: a selected clip away from the playhead may get a job, but no image
// on the canvas.
QSet<QString> MediaImportQueue::thumbnail_binding_targets(const QList<ThumbnailClip> &clips) {
    const std::int64_t playhead = host_.playhead_ms();
    QSet<QString> targets;
    for (const ThumbnailClip &clip : clips)
        if (clip.has_item && clip.video_like() && clip.visual_enabled && clip.start_ms <= playhead &&
            playhead < clip.end_ms)
            targets.insert(clip.layer_id);
    return targets;
}

// Collects the clips whose stills should come first: the binding targets, the selection, and the
// clips in the window and on visible tracks that reach level 2. Selected clips skip the window,
// track and type tests, so callers that need a video clip must test for it themselves.
QSet<QString> MediaImportQueue::thumbnail_priority_targets(const QList<ThumbnailClip> &clips, const ThumbnailView &view,
                                                           const QSet<QString> &binding_targets) {
    const QSet<QString> selection = host_.thumbnail_selection_ids();
    QSet<QString> wanted = binding_targets;
    wanted.unite(selection);
    // Without a window the whole project counts as visible. The minimum of 1 ms lets a clip that
    // starts at 0 overlap even when the project length is still 0.
    const std::pair<double, double> window =
        view.window ? *view.window : std::pair<double, double>{0.0, double(std::max<std::int64_t>(1, view.project_duration_ms))};
    for (const ThumbnailClip &clip : clips) {
        if (!clip.video_like() || !clip.has_visual || !overlaps(clip, window)) continue;
        // No track set means that tracks are not filtered; an empty set, by contrast, leaves every
        // clip out of this loop.
        if (view.visible_track_ids && !view.visible_track_ids->contains(clip.track_id)) continue;
        if (thumbnail_lod_mode(clip, view, selection) == 2) wanted.insert(clip.layer_id);
    }
    // The selection may hold ids that are not among these clips, so only ids found in the list are
    // handed on.
    QSet<QString> existing;
    for (const ThumbnailClip &clip : clips)
        if (wanted.contains(clip.layer_id)) existing.insert(clip.layer_id);
    return existing;
}

// Gathers what the ranking needs in one go, so that a loop over many jobs does not ask the host
// again for each of them.
MediaImportQueue::ThumbnailPriorityContext MediaImportQueue::thumbnail_priority_context() {
    const QList<ThumbnailClip> clips = host_.thumbnail_clips();
    const ThumbnailView view = host_.thumbnail_view();
    ThumbnailPriorityContext context;
    context.binding_targets = thumbnail_binding_targets(clips);
    context.priority_targets = thumbnail_priority_targets(clips, view, context.binding_targets);
    context.window =
        view.window ? *view.window : std::pair<double, double>{0.0, double(std::max<std::int64_t>(1, view.project_duration_ms))};
    return context;
}

// Lower numbers go first: 0 for a binding target, 1 for a priority target, 2 for another clip in
// the window, 3 for a clip outside it and 4 for a layer without a clip. Binding targets are tested
// first because they belong to the priority targets too.
int MediaImportQueue::thumbnail_layer_priority(const QString &layer_id, const ThumbnailPriorityContext &context,
                                               const OrderedMap<QString, ThumbnailClip> &clips) const {
    if (context.binding_targets.contains(layer_id)) return 0;
    if (context.priority_targets.contains(layer_id)) return 1;
    const ThumbnailClip *clip = clips.find(layer_id);
    if (!clip) return 4;
    if (context.window && overlaps(*clip, *context.window)) return 2;
    return 3;
}

// A shared job is as urgent as its most urgent clip: one clip under the playhead with 0 and one
// far away with 3 give 0. A job without layers keeps the 4.
int MediaImportQueue::thumbnail_job_priority(const ThumbnailJob &job, const ThumbnailPriorityContext &context,
                                             const OrderedMap<QString, ThumbnailClip> &clips) const {
    int best = 4;
    for (const QString &layer_id : job.layers.values())
        best = std::min(best, thumbnail_layer_priority(layer_id, context, clips));
    return best;
}

// Builds the context and the clip map on each call, so it suits a single job; loops should build
// both once and use the other overload.
int MediaImportQueue::thumbnail_job_priority(const ThumbnailJob &job) {
    return thumbnail_job_priority(job, thumbnail_priority_context(), thumbnail_clip_map());
}

// Keeps count of requests turned down for their level of detail. The signature tells a repeat from
// a new case: the same clip in the same view raises only the retry counter. It blocks nothing
// itself, as request_thumbnail returns after this call either way.
void MediaImportQueue::suppress_thumbnail_lod_request(const ThumbnailClip &clip, const ThumbnailView &view) {
    const std::pair<double, double> window =
        view.window ? *view.window : std::pair<double, double>{0.0, double(view.project_duration_ms)};
    // The window is rounded to a tenth of a millisecond and the zoom to four decimals, so tiny
    // floating-point differences do not pass for a new view. The generation rises with each view
    // change, which makes older signatures differ.
    const ThumbnailLodSignature signature{thumbnails.view_generation,
                                          round_to(window.first, 10.0),
                                          round_to(window.second, 10.0),
                                          view.timeline_width_px,
                                          round_to(view.zoom_factor, 10000.0),
                                          clip.start_ms,
                                          clip.end_ms,
                                          clip.source_in_ms,
                                          clip.deinterlace_mode};
    const ThumbnailLodSignature *stored = thumbnails.lod_suppressed.find(clip.layer_id);
    if (stored && *stored == signature) {
        ++thumbnails.retry_suppressed_total;
        return;
    }
    thumbnails.lod_suppressed.insert(clip.layer_id, signature);
    ++thumbnails.lod_suppressed_total;
}

// Takes a request through the cache, the level of detail and the playback test, then joins a job
// with the same key or makes a new one. A layer waits for one token at a time, held in
// latest_token_by_layer, and results of any other token are ignored for it.
void MediaImportQueue::request_thumbnail(const QString &path, double seek_seconds, const QString &layer_id) {
    ThumbnailQueueState &t = thumbnails;
    if (services_.shutdown_in_progress() || !host_.ffmpeg_path()) return;
    const std::optional<ThumbnailClip> clip = host_.thumbnail_clip(layer_id);
    // The timeline draws the still of every clip, with or without a canvas
    // item (a reopened project makes items only for the clips it shows):
    // only binding the still to the canvas needs the item.
    if (!clip || clip->offline || path.isEmpty() || !source_path_is_file(path)) return;
    const QString key = thumbnail_request_key(path, seek_seconds, clip->deinterlace_mode);
    // This comes before the level and playback tests because a cached image costs no worker:
    // narrow clips get it, and so do requests made during playback.
    if (const std::optional<QString> cached = touch_thumbnail_cache(key)) {
        ++t.request_total;
        ++t.cache_hits;
        ++t.request_coalesced;
        t.lod_suppressed.remove(layer_id);
        apply_thumbnail_cache(layer_id, key, *cached);
        return;
    }
    const ThumbnailView view = host_.thumbnail_view();
    if (thumbnail_lod_mode(*clip, view, host_.thumbnail_selection_ids()) < 2) {
        suppress_thumbnail_lod_request(*clip, view);
        return;
    }
    t.lod_suppressed.remove(layer_id);
    ++t.request_total;
    ++t.cache_misses;
    if (host_.playback_running()) {
        // Pausing asks for the missing images again.
        ++t.request_deferred_playback;
        ++t.request_discarded;
        return;
    }
    const QString waiting = t.latest_token_by_layer.value(layer_id);
    const QString producer = t.token_by_key.value(key);
    // Another clip may already wait for the same still, for instance two clips of one source with
    // the same source-in. The layer joins that job, after leaving an older one it waited for. If
    // it waits here already, nothing changes but the counter.
    if (!producer.isEmpty() && t.jobs.contains(producer)) {
        if (!waiting.isEmpty() && waiting != producer) detach_layer_from_thumbnail_job(layer_id, waiting);
        t.jobs.find(producer)->layers.insert(layer_id);
        t.latest_token_by_layer.insert(layer_id, producer);
        ++t.request_coalesced;
        return;
    }
    // Handles a layer that has a job of its own which the key index did not lead to. The same key
    // leaves it waiting; another key, say after the source-in moved, takes the layer off the
    // outdated job before a new one is made.
    if (const ThumbnailJob *current = waiting.isEmpty() ? nullptr : t.jobs.find(waiting)) {
        if (current->request_key == key) {
            ++t.request_coalesced;
            return;
        }
        detach_layer_from_thumbnail_job(layer_id, waiting);
        ++t.request_coalesced;
    }
    ++t.job_sequence;
    ThumbnailJob job;
    job.token = QStringLiteral("thumb:") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    job.path = path;
    // Clamped like the seek in the key, so that the key and the frame asked for stay in step when
    // the value is negative.
    job.seek_seconds = std::max(0.0, seek_seconds);
    job.deinterlace_mode = clip->deinterlace_mode;
    job.request_key = key;
    job.layers.insert(layer_id);
    job.sequence = t.job_sequence;
    std::optional<QString> output = host_.allocate_thumbnail_path(key.left(16));
    if (!output || output->isEmpty()) {
        // Without the canvas's allocator the file still goes where the
        // session clean-up reaches it, never into a folder nobody empties.
        const QString made = session_thumbnail_output_path(key.left(16));
        if (!made.isEmpty()) output = made;
    }
    // This can still be unset or empty if neither way gave a path; the job is queued all the same
    // and the worker is handed the value as it is.
    job.output_path = output;
    // Copied before the job is moved into the map, since its own token must not be read after
    // that.
    const QString token = job.token;
    // The record, the layer index, the key index and the queue belong together: a token missing
    // from one of them would be pruned, made twice or not run. remove_thumbnail_job is the
    // counterpart that undoes all four.
    t.jobs.insert(token, std::move(job));
    t.latest_token_by_layer.insert(layer_id, token);
    t.token_by_key.insert(key, token);
    t.queue.append(token);
    // While a worker runs, start_next_thumbnail_worker returns before its own pruning, so this
    // call is what bounds the queue then. The slack spares a full sort on each request.
    if (t.queue.size() > t.queue_limit + THUMBNAIL_QUEUE_PRUNE_SLACK) prune_thumbnail_waiting_queue();
    start_next_thumbnail_worker();
}

// An entry whose thread was deleted gives a null worker and is passed over.
bool MediaImportQueue::thumbnail_token_running(const QString &token) const {
    for (const QPointer<QThread> &worker : thumbnails.workers)
        if (const ThumbnailWorker *running = thumb_worker(worker); running && running->token == token) return true;
    return false;
}

// A cancelled worker still counts until on_thumbnail_finished drops its entry, so a cancel does
// not make room for the next worker at once.
bool MediaImportQueue::thumbnail_worker_running() const {
    return std::any_of(thumbnails.workers.begin(), thumbnails.workers.end(),
                       [](const QPointer<QThread> &worker) { return !worker.isNull(); });
}

// Takes one clip off a job and ends the job only when no other clip waits for it. The layer index
// is cleared only if it still names this token, as the layer may have moved on to a newer one.
void MediaImportQueue::detach_layer_from_thumbnail_job(const QString &layer_id, const QString &token) {
    ThumbnailQueueState &t = thumbnails;
    ThumbnailJob *job = t.jobs.find(token);
    if (!job) return;
    job->layers.remove(layer_id);
    if (t.latest_token_by_layer.value(layer_id) == token) t.latest_token_by_layer.remove(layer_id);
    if (!job->layers.isEmpty()) return;
    if (thumbnail_token_running(token)) {
        // The record stays until the worker ends; a new request of the
        // key makes a job of its own meanwhile.
        if (t.token_by_key.value(job->request_key) == token) t.token_by_key.remove(job->request_key);
        // Cancelling only asks the worker to stop. on_thumbnail_finished later removes the record
        // and, unless the image was stored, its output file.
        for (const QPointer<QThread> &worker : t.workers)
            if (ThumbnailWorker *running = thumb_worker(worker); running && running->token == token) running->cancel();
        return;
    }
    remove_thumbnail_job(token, true);
}

// Drops a job from every index. The indexes are cleared only where they still name this token,
// because a newer job may have taken over the key or the layer. Pass false for delete_output once
// the cache holds the image, or the cached file would go too.
void MediaImportQueue::remove_thumbnail_job(const QString &token, bool delete_output) {
    ThumbnailQueueState &t = thumbnails;
    const std::optional<ThumbnailJob> job = take_entry(t.jobs, token);
    t.retry_after_playback.remove(token);
    t.queue.removeAll(token);
    if (!job) return;
    if (t.token_by_key.value(job->request_key) == token) t.token_by_key.remove(job->request_key);
    for (const QString &layer_id : job->layers.values())
        if (t.latest_token_by_layer.value(layer_id) == token) t.latest_token_by_layer.remove(layer_id);
    if (delete_output && job->output_path) host_.cleanup_cache_file(*job->output_path);
}

// Rebuilds the waiting queue in three steps: drop tokens and layers that no longer count, sort the
// rest by visibility, then cut to the limits. Jobs removed here are not kept for later; their
// clips have to ask again.
void MediaImportQueue::prune_thumbnail_waiting_queue() {
    ThumbnailQueueState &t = thumbnails;
    const OrderedMap<QString, ThumbnailClip> clips = thumbnail_clip_map();
    const ThumbnailView view = host_.thumbnail_view();
    const QSet<QString> selection = host_.thumbnail_selection_ids();
    QSet<QString> seen;
    QList<QString> survivors;
    // A copy is walked because remove_thumbnail_job takes tokens out of t.queue during the loop.
    const QList<QString> walked = t.queue;
    for (const QString &token : walked) {
        if (seen.contains(token) || thumbnail_token_running(token) || !t.jobs.contains(token)) continue;
        seen.insert(token);
        ThumbnailJob *job = t.jobs.find(token);
        for (const QString &layer_id : job->layers.values()) {
            const ThumbnailClip *clip = clips.find(layer_id);
            // A layer keeps its place only if its clip still exists with the same source, still
            // waits for this very token and is still worth a new image in the current view.
            const bool keeps = clip && clip->path == job->path &&
                               t.latest_token_by_layer.value(layer_id) == token &&
                               thumbnail_lod_mode(*clip, view, selection) == 2;
            if (keeps) continue;
            job->layers.remove(layer_id);
            if (t.latest_token_by_layer.value(layer_id) == token) t.latest_token_by_layer.remove(layer_id);
        }
        if (job->layers.isEmpty()) {
            remove_thumbnail_job(token, true);
            ++t.request_discarded;
            continue;
        }
        survivors << token;
    }
    // Built after the layers were sorted out, so a job is ranked by the clips that really still
    // wait for it.
    const ThumbnailPriorityContext context = thumbnail_priority_context();
    QList<std::pair<int, QString>> ranked;
    for (const QString &token : survivors) ranked.append({thumbnail_job_priority(*t.jobs.find(token), context, clips), token});
    // Within one rank the older request goes first, by its sequence number.
    std::stable_sort(ranked.begin(), ranked.end(), [&](const auto &a, const auto &b) {
        if (a.first != b.first) return a.first < b.first;
        return t.jobs.find(a.second)->sequence < t.jobs.find(b.second)->sequence;
    });
    QList<QString> kept;
    int background = 0;
    for (const auto &[priority, token] : ranked) {
        // Ranks 3 and 4 are clips outside the window or gone. They have a limit of their own, and
        // because the list is sorted the earliest of them stay: with a limit of 4 and six such
        // jobs, the last two are dropped.
        if (priority >= 3) {
            if (background >= t.background_queue_limit) {
                remove_thumbnail_job(token, true);
                ++t.request_discarded;
                continue;
            }
            ++background;
        }
        kept << token;
    }
    // Cuts from the end, where the least visible and, within a rank, the newest jobs stand.
    while (kept.size() > t.queue_limit) {
        remove_thumbnail_job(kept.takeLast(), true);
        ++t.request_discarded;
    }
    t.queue = kept;
}

// Starts at most one worker and may be called at any time: if something stands in the way it
// returns with the queue untouched. Whatever ends such a hold must call it again, as nothing here
// polls.
void MediaImportQueue::start_next_thumbnail_worker() {
    ThumbnailQueueState &t = thumbnails;
    if (host_.project_save_busy() || services_.shutdown_in_progress() || host_.preview_suspended_for_export() ||
        host_.playback_running() || thumbnail_worker_running() || host_.paused_still_busy())
        return;
    const std::optional<QString> ffmpeg = host_.ffmpeg_path();
    if (!ffmpeg) return;
    // Besides cleaning up, this sorts the queue, so the first token taken below is the most
    // visible one.
    prune_thumbnail_waiting_queue();
    while (!t.queue.isEmpty()) {
        const QString token = t.queue.takeFirst();
        ThumbnailJob *job = t.jobs.find(token);
        if (!job) continue;
        if (job->layers.isEmpty()) {
            remove_thumbnail_job(token, true);
            continue;
        }
        // The order is settled already; this value only serves the log line and the counters.
        const int priority = thumbnail_job_priority(*job, thumbnail_priority_context(), thumbnail_clip_map());
        auto *worker = new ThumbnailWorker(*ffmpeg, job->path, job->seek_seconds, token, job->output_path,
                                           job->deinterlace_mode.isEmpty() ? QStringLiteral("off") : job->deinterlace_mode,
                                           this);
        host_.worker_started(worker, QStringLiteral("thumbnail"),
                             QStringLiteral("layer=%1 shared=%2 priority=%3 seek=%4s")
                                 .arg(job->layers.values().constFirst())
                                 .arg(job->layers.size())
                                 .arg(priority)
                                 .arg(job->seek_seconds, 0, 'f', 3));
        connect(worker, &ThumbnailWorker::succeeded, this,
                [this](const QString &done, const QString &image) { on_thumbnail_succeeded(done, image); });
        connect(worker, &ThumbnailWorker::failed, this,
                [this](const QString &done, const QString &message) { on_thumbnail_failed(done, message); });
        // Deleted by the window's worker registry before this end arrived:
        // the queue still drops the gone worker and moves on.
        connect(worker, &QThread::finished, this,
                [this, guarded = QPointer<QThread>(worker)] { on_thumbnail_finished(guarded.data()); });
        // The counters draw the line earlier than the queue limit does: rank 2, a clip in the
        // window that is no priority target, counts as background here but not in
        // prune_thumbnail_waiting_queue.
        if (priority <= 1) {
            ++t.visible_started;
        } else {
            ++t.background_started;
        }
        // Entered before the start, so that the running tests and the finish handler find the
        // worker from its first moment on.
        t.workers.append(worker);
        start_worker_(worker);
        return;
    }
}

// Decides who owns the finished file: it either enters the cache or is handed to the clean-up,
// apart from the shutdown case, which leaves it alone. The job record stays until
// on_thumbnail_finished.
void MediaImportQueue::on_thumbnail_succeeded(const QString &token, const QString &image_path) {
    ThumbnailQueueState &t = thumbnails;
    if (services_.shutdown_in_progress()) return;
    if (host_.history_restore_running()) {
        // The job goes when its worker ends; the clips may be rebuilt.
        host_.cleanup_cache_file(image_path);
        return;
    }
    // A worker cancelled for playback may have finished its image all the same. Without its mark
    // the finish handler drops the job instead of running it a second time.
    t.retry_after_playback.remove(token);
    ThumbnailJob *job = t.jobs.find(token);
    if (!job) {
        host_.cleanup_cache_file(image_path);
        return;
    }
    QStringList valid;
    // A clip may have been removed, given another source or moved to a newer request while the
    // worker ran; such clips must not get this image.
    for (const QString &layer_id : job->layers.values()) {
        const std::optional<ThumbnailClip> clip = host_.thumbnail_clip(layer_id);
        if (clip && clip->path == job->path && t.latest_token_by_layer.value(layer_id) == token)
            valid << layer_id;
    }
    if (valid.isEmpty() || !QFileInfo::exists(image_path)) {
        host_.cleanup_cache_file(image_path);
        return;
    }
    const QString key = job->request_key;
    // A key can already hold an image in another file. That file is deleted before its entry is
    // replaced, since nothing would name it afterwards.
    const QString older = t.cache.value(key);
    if (!older.isEmpty() && older != image_path) host_.cleanup_cache_file(older);
    t.cache.remove(key);
    t.cache.insert(key, image_path);
    t.cache_sizes.insert(key, cache_file_size(image_path));
    // Tells on_thumbnail_finished to leave the output file alone, as the cache now refers to it.
    job->completed = true;
    bool bound = false;
    // The call stands before the or on purpose: with bound in front, the first success would skip
    // the remaining clips.
    for (const QString &layer_id : valid) bound = apply_thumbnail_cache(layer_id, key, image_path) || bound;
    // Runs after the binding, so that the new image counts as protected if a clip on the canvas
    // shows it.
    prune_thumbnail_cache();
    host_.patch_thumbnail_views(valid, QStringLiteral("thumbnail-patch"));
    if (bound && !host_.playback_running()) host_.schedule_paused_high_res_stills();
}

void MediaImportQueue::on_thumbnail_failed(const QString &token, const QString &message) {
    if (services_.shutdown_in_progress()) return;
    const ThumbnailJob *job = thumbnails.jobs.find(token);
    if (!job) return;
    // A job whose clips have all left it, for instance after a detach cancelled it, fails without
    // a message to the user.
    const bool waited = std::any_of(job->layers.values().begin(), job->layers.values().end(), [&](const QString &id) {
        return thumbnails.latest_token_by_layer.value(id) == token;
    });
    if (waited) services_.show_status(velmora::tr_format(THUMBNAIL_SKIPPED_TEXT, velmora::tr(message)), 0);
}

// Runs at the end of each worker, whether it succeeded, failed or was cancelled, and settles the
// fate of its job. The pointer is null when the thread was already deleted; then there is no token
// and only the dead entries are cleared.
void MediaImportQueue::on_thumbnail_finished(QThread *finished) {
    ThumbnailQueueState &t = thumbnails;
    host_.worker_finished(finished);
    QString token;
    if (auto *worker = qobject_cast<ThumbnailWorker *>(finished)) token = worker->token;
    t.workers.removeIf([finished](const QPointer<QThread> &worker) { return worker.isNull() || worker.data() == finished; });
    const ThumbnailJob *job = token.isEmpty() ? nullptr : t.jobs.find(token);
    if (job && t.retry_after_playback.contains(token) && !job->layers.isEmpty()) {
        // Cancelled for playback: it runs again first, with its output path.
        t.retry_after_playback.remove(token);
        if (!t.queue.contains(token)) t.queue.prepend(token);
    } else if (job) {
        // An image that reached the cache keeps its file; for a failed, cancelled or rejected one
        // the output goes with the record.
        remove_thumbnail_job(token, !job->completed);
    }
    if (finished) finished->deleteLater();
    if (services_.shutdown_in_progress()) return;
    // A still that waits starts first; its worker then holds thumbnails
    // back until it ends.
    later(0, [this] { host_.start_next_paused_still_worker(); });
    later(0, [this] { start_next_thumbnail_worker(); });
}

// Marks the running job for another run and cancels its worker; on_thumbnail_finished then puts
// the token back into the queue. Waiting jobs stay where they are, because
// start_next_thumbnail_worker does nothing during playback.
void MediaImportQueue::suspend_thumbnails_for_playback() {
    ThumbnailQueueState &t = thumbnails;
    for (const QPointer<QThread> &worker : QList<QPointer<QThread>>(t.workers)) {
        ThumbnailWorker *running = thumb_worker(worker);
        if (!running) continue;
        const ThumbnailJob *job = t.jobs.find(running->token);
        // A job that no clip waits for gets no mark and is removed when its worker ends.
        if (job && !job->layers.isEmpty()) t.retry_after_playback.insert(running->token);
        running->cancel();
    }
}

// Forgets all jobs first and cancels the workers last. A worker that still delivers finds no
// record, so on_thumbnail_succeeded discards its image. The worker entries stay until their finish
// signal, and the cache is not touched.
void MediaImportQueue::cancel_thumbnail_requests() {
    ThumbnailQueueState &t = thumbnails;
    t.queue.clear();
    // The keys are copied because each removal changes the map.
    for (const QString &token : QList<QString>(t.jobs.keys())) remove_thumbnail_job(token, true);
    t.jobs.clear();
    t.latest_token_by_layer.clear();
    t.token_by_key.clear();
    t.retry_after_playback.clear();
    for (const QPointer<QThread> &worker : QList<QPointer<QThread>>(t.workers))
        if (ThumbnailWorker *running = thumb_worker(worker)) running->cancel();
}

// Clears what the queue remembers of a layer. The host is not asked to unbind anything;
// clear_thumbnail_binding does that.
void MediaImportQueue::drop_thumbnail_request_for_layer(const QString &layer_id) {
    const QString waiting = thumbnails.latest_token_by_layer.value(layer_id);
    if (!waiting.isEmpty()) detach_layer_from_thumbnail_job(layer_id, waiting);
    thumbnails.bound_layer_ids.remove(layer_id);
    thumbnails.lod_suppressed.remove(layer_id);
}

// Asks for a still for each priority clip that has neither a cached image nor a job. Calling it
// repeatedly is harmless, as clips already served or waiting are passed over.
void MediaImportQueue::queue_missing_visible_thumbnails() {
    if (host_.playback_running() || services_.shutdown_in_progress() || host_.preview_suspended_for_export() ||
        !host_.ffmpeg_path())
        return;
    const ThumbnailPriorityContext context = thumbnail_priority_context();
    for (const ThumbnailClip &clip : host_.thumbnail_clips()) {
        if (!context.priority_targets.contains(clip.layer_id) || !clip.video_like() || clip.path.isEmpty()) continue;
        // The lookup also renews the image's place in the cache, so stills of priority clips are
        // evicted later than others.
        if (clip.cache_key && touch_thumbnail_cache(*clip.cache_key)) continue;
        const QString waiting = thumbnails.latest_token_by_layer.value(clip.layer_id);
        if (!waiting.isEmpty() && thumbnails.jobs.contains(waiting)) continue;
        request_thumbnail(clip.path, clip.seek_seconds(), clip.layer_id);
    }
}

// The order matters: bindings are brought up to date first, then outdated jobs go, and only then
// are new ones requested for the current view. Playback stops it before the requests, but bindings
// and pruning still follow the view.
void MediaImportQueue::on_thumbnail_view_changed() {
    if (services_.shutdown_in_progress()) return;
    ++thumbnails.view_generation;
    QSet<QString> existing;
    for (const ThumbnailClip &clip : host_.thumbnail_clips()) existing.insert(clip.layer_id);
    // Suppression entries of removed clips would otherwise pile up; the copy of the keys allows
    // removal during the loop.
    for (const QString &layer_id : QList<QString>(thumbnails.lod_suppressed.keys()))
        if (!existing.contains(layer_id)) thumbnails.lod_suppressed.remove(layer_id);
    refresh_visible_thumbnail_bindings();
    prune_thumbnail_waiting_queue();
    if (host_.playback_running()) return;
    queue_missing_visible_thumbnails();
    later(0, [this] { start_next_thumbnail_worker(); });
}

// ------------------------------------------------------------ the cache

std::optional<QString> MediaImportQueue::touch_thumbnail_cache(const QString &key) {
    // Taking the entry out and inserting it again moves the key to the newest end. If the file has
    // vanished, the entry stays out and its size goes too, so the lookup counts as a miss and the
    // byte total stays right.
    const std::optional<QString> path = take_entry(thumbnails.cache, key);
    if (!path) return std::nullopt;
    if (!QFileInfo::exists(*path)) {
        thumbnails.cache_sizes.remove(key);
        return std::nullopt;
    }
    thumbnails.cache.insert(key, *path);
    return path;
}

// Returns true only when the host really bound the image to a canvas item; merely naming the still
// for the timeline gives false. force_bind skips the playhead test for callers that have checked
// the targets themselves.
bool MediaImportQueue::apply_thumbnail_cache(const QString &layer_id, const QString &key, const QString &path,
                                             bool force_bind) {
    const std::optional<ThumbnailClip> clip = host_.thumbnail_clip(layer_id);
    if (!clip || !QFileInfo::exists(path)) return false;
    // The key names the still on the timeline; the canvas shows it only
    // through an item.
    host_.set_clip_thumbnail_key(layer_id, key);
    if (!clip->has_item) return false;
    const std::int64_t playhead = host_.playhead_ms();
    const bool target = clip->video_like() && clip->visual_enabled && clip->start_ms <= playhead && playhead < clip->end_ms;
    if (!force_bind && !target) return false;
    if (!host_.bind_clip_thumbnail(layer_id, path, !host_.playback_running())) return false;
    // This mark is what keeps the image from eviction and lets refresh_visible_thumbnail_bindings
    // release it later.
    thumbnails.bound_layer_ids.insert(layer_id);
    return true;
}

// Gives added clips an image at once, borrowed from a clip of the same source. The source-in is
// not compared, so the still may show another frame than the new clip's first one.
void MediaImportQueue::inherit_thumbnails_for_added_clips(const QStringList &added_ids) {
    if (added_ids.isEmpty()) return;
    const QSet<QString> added(added_ids.begin(), added_ids.end());
    const QList<ThumbnailClip> clips = host_.thumbnail_clips();
    // The first still key per source among the clips that were there.
    QHash<QString, QString> key_by_source;
    for (const ThumbnailClip &clip : clips) {
        if (added.contains(clip.layer_id) || clip.path.isEmpty() || !clip.cache_key) continue;
        // Canonical paths let two spellings of the same file match.
        const QString source = canonical_media_path(clip.path);
        if (!key_by_source.contains(source)) key_by_source.insert(source, *clip.cache_key);
    }
    for (const ThumbnailClip &clip : clips) {
        if (!added.contains(clip.layer_id) || clip.path.isEmpty()) continue;
        const QString key = key_by_source.value(canonical_media_path(clip.path));
        if (key.isEmpty()) continue;
        const std::optional<QString> path = touch_thumbnail_cache(key);
        if (!path) continue;
        host_.set_clip_thumbnail_key(clip.layer_id, key);
        apply_thumbnail_cache(clip.layer_id, key, *path);
        ++thumbnails.inherited_total;
    }
}

// The clip keeps its still key, so the timeline can go on naming the image and a later refresh can
// bind it again.
void MediaImportQueue::clear_thumbnail_binding(const QString &layer_id) {
    host_.unbind_clip_thumbnail(layer_id);
    thumbnails.bound_layer_ids.remove(layer_id);
}

// Makes the bindings match the playhead: first it releases clips that are no longer targets, then
// it binds the ones that are. A clip that no longer exists only loses its mark, as there is
// nothing left to unbind.
void MediaImportQueue::refresh_visible_thumbnail_bindings() {
    const QList<ThumbnailClip> clips = host_.thumbnail_clips();
    const QSet<QString> targets = thumbnail_binding_targets(clips);
    QSet<QString> existing;
    for (const ThumbnailClip &clip : clips) existing.insert(clip.layer_id);
    // Walks a copy, since the loop removes ids from the set itself.
    for (const QString &layer_id : QSet<QString>(thumbnails.bound_layer_ids)) {
        if (targets.contains(layer_id)) continue;
        if (existing.contains(layer_id)) {
            clear_thumbnail_binding(layer_id);
        } else {
            thumbnails.bound_layer_ids.remove(layer_id);
        }
    }
    for (const ThumbnailClip &clip : clips) {
        if (!targets.contains(clip.layer_id) || !clip.has_item || !clip.cache_key) continue;
        if (const std::optional<QString> path = touch_thumbnail_cache(*clip.cache_key)) {
            apply_thumbnail_cache(clip.layer_id, *clip.cache_key, *path, true);
        } else {
            // The image is gone from the cache, so the clip must stop naming it.
            host_.set_clip_thumbnail_key(clip.layer_id, std::nullopt);
        }
    }
    // Images released above have lost their protection and can be evicted now if the cache is over
    // a limit.
    prune_thumbnail_cache();
}

std::int64_t MediaImportQueue::thumbnail_cache_bytes() const {
    std::int64_t total = 0;
    for (const auto &[key, size] : thumbnails.cache_sizes) total += std::max<std::int64_t>(0, size);
    return total;
}

// Evicts from the least recently used end until both limits hold, the number of images and their
// total size. Images bound to the canvas are passed over: with a limit of two and the keys A, B
// and C in order of use, A bound, it is B that goes.
void MediaImportQueue::prune_thumbnail_cache() {
    ThumbnailQueueState &t = thumbnails;
    if (t.cache.size() <= t.cache_limit_items && thumbnail_cache_bytes() <= t.cache_limit_bytes) return;
    const QList<ThumbnailClip> clips = host_.thumbnail_clips();
    QSet<QString> protected_keys;
    for (const ThumbnailClip &clip : clips)
        if (t.bound_layer_ids.contains(clip.layer_id) && clip.cache_key) protected_keys.insert(*clip.cache_key);
    while (t.cache.size() > t.cache_limit_items || thumbnail_cache_bytes() > t.cache_limit_bytes) {
        QString victim;
        for (const auto &[key, path] : t.cache)
            if (!protected_keys.contains(key)) {
                victim = key;
                break;
            }
        // Every image left is bound: the cache stays above its limit until
        // bindings are released.
        if (victim.isEmpty()) break;
        const QString path = take_entry(t.cache, victim).value_or(QString());
        t.cache_sizes.remove(victim);
        // Several clips can share one key, so each clip that names the victim is told before the
        // file is cleaned up.
        for (const ThumbnailClip &clip : clips) {
            if (clip.cache_key != victim) continue;
            host_.set_clip_thumbnail_key(clip.layer_id, std::nullopt);
            if (t.bound_layer_ids.contains(clip.layer_id)) clear_thumbnail_binding(clip.layer_id);
        }
        host_.cleanup_cache_file(path);
        ++t.cache_evicted;
    }
}

// Clips let go of their keys and bindings before the files are cleaned up, so none is left naming
// a deleted image. Jobs in the queue or running are not affected and can fill the cache again;
// cancel_thumbnail_requests ends those.
void MediaImportQueue::clear_thumbnail_cache() {
    ThumbnailQueueState &t = thumbnails;
    for (const ThumbnailClip &clip : host_.thumbnail_clips()) {
        if (clip.cache_key) host_.set_clip_thumbnail_key(clip.layer_id, std::nullopt);
        if (t.bound_layer_ids.contains(clip.layer_id)) host_.unbind_clip_thumbnail(clip.layer_id);
    }
    for (const auto &[key, path] : t.cache) host_.cleanup_cache_file(path);
    t.cache.clear();
    t.cache_sizes.clear();
    t.bound_layer_ids.clear();
}

}  // namespace velmora::media
