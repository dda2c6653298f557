#pragma once
// The media import queue: the running state of the editor's media sources.
// It opens the reference video that founds a sequence (its probe, retried
// when the file changes under it), runs the import jobs one job and one file
// at a time with one probe worker, keeps the probe cache, the source
// identities and the changed-source keys, and owns the queues and caches of
// the assets derived from sources (waveforms, thumbnails, restore-time
// probes, relinks) so that a changed source drops them in one place.
//
// The window builds it and answers MediaImportHost; clips are created by the
// host, never here.  Late answers are made inert by the import generation,
// the project generation, the probe token and the media identity taken
// before the work began.  It refuses to touch widgets: dialogs and the
// status bar are the host's.

#include "core/json.h"
#include "core/host_services.h"
#include "core/model.h"
#include "core/ordered_map.h"
#include "media/asset_workers.h"
#include "media/media_import.h"
#include "media/project_sources.h"
#include "media/source_identity.h"
#include "media/source_relink.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>


namespace velmora::media {

// A clip of the project that reads a source file.
struct SourcedClip {
    QString layer_id;
    ClipKind kind = ClipKind::Unknown;
    QString path;
    // Its media record is still the stand-in a restore made from the saved
    // clip (only kinds that read a probed source have one).
    bool stand_in = false;
    // Its record is probed but where the source's packets end has not been
    // read yet; probed_duration_ms is the length the probe stated.
    bool content_end_pending = false;
    std::int64_t probed_duration_ms = 0;
};

// What the queue asks the host to create for one file.
enum class ImportClipKind {
    Image,          // a still at start_ms on target (as_sequence: appended)
    Video,          // a video clip at start_ms on target
    Audio,          // an audio clip at start_ms on target
    SequenceVideo,  // a video appended to the sequence (start and target unused)
};
struct ImportClipRequest {
    ImportClipKind kind = ImportClipKind::Video;
    QString path;
    std::int64_t start_ms = 0;
    std::optional<QString> target_track_id;
    bool as_sequence = false;           // images only
    std::optional<VideoInfo> info;      // the probe result, for media clips
};
// Where a created clip ended up: the next file of the job follows it.
struct PlacedClip {
    QString layer_id;
    std::int64_t end_ms = 0;
    QString track_id;
};

// How the host took a reference probe's result.
enum class SequenceFounding {
    Founded,           // the first clip is on the timeline
    RestoringProject,  // a pending project load goes on from the probe
    FirstClipFailed,   // the first clip could not be made
};

enum class MessageLevel { Information, Warning, Critical };

// One batched interface refresh after restore-time probes.
struct RestoreProbePublish {
    QStringList published_ids;  // timeline clips patched
    QStringList changed_row_ids;  // layer table rows patched (durations changed)
    QStringList track_ids;
    bool all_columns = false;  // else only the audio column "A"
    QString metric_prefix;
};

// A clip as the waveform queue reads it.
struct WaveformClip {
    QString layer_id;
    QString track_id;
    ClipKind kind = ClipKind::Unknown;
    QString path;
    bool offline = false;
    bool has_audio_source = false;
    // start_time_ms of each audio stream of its probe result, by ordinal;
    // empty without probe data or audio streams.
    QList<std::int64_t> audio_stream_starts_ms;
    int selected_audio_stream = 0;
    std::int64_t source_duration_ms = 0;

    // Not offline, with a source path, a kind with sound and a probed
    // audio stream.
    bool audible() const {
        return !offline && !path.isEmpty() && has_audio_source && !audio_stream_starts_ms.isEmpty();
    }
    int ordinal() const {
        return audio_stream_starts_ms.isEmpty()
                   ? 0
                   : std::clamp(selected_audio_stream, 0, int(audio_stream_starts_ms.size()) - 1);
    }
    std::int64_t stream_start_ms() const {
        return audio_stream_starts_ms.isEmpty() ? 0 : audio_stream_starts_ms.at(ordinal());
    }
};

// A clip as the thumbnail scheduler reads it.
struct ThumbnailClip {
    QString layer_id;
    QString track_id;
    ClipKind kind = ClipKind::Unknown;
    QString path;  // empty without a source path
    bool has_item = false;  // the clip has a canvas item
    bool offline = false;
    bool has_visual = false;
    bool visual_enabled = false;  // enabled, visible, visual, and its track shows video
    std::int64_t start_ms = 0;
    std::int64_t end_ms = 0;
    std::int64_t source_in_ms = 0;
    QString deinterlace_mode = QStringLiteral("off");
    std::optional<QString> cache_key;  // the request key whose cached image the clip uses

    bool video_like() const { return kind == ClipKind::Video || kind == ClipKind::Base; }
    // Every requester seeks to the clip's source-in point, never earlier
    // than 0.1 s into the file.
    double seek_seconds() const { return std::max(0.1, double(source_in_ms) / 1000.0); }
};

// What the timeline shows now, as the thumbnail scheduler needs it.
struct ThumbnailView {
    // The visible time window, when the timeline can tell it.
    std::optional<std::pair<double, double>> window;
    // Tracks whose rows are scrolled into view; absent: rows not filtered.
    std::optional<QSet<QString>> visible_track_ids;
    int timeline_width_px = 0;  // 0 without timeline geometry
    double zoom_factor = 1.0;
    std::int64_t project_duration_ms = 0;
    // The timeline's x of a time, when it can map one.
    std::function<std::optional<double>(double ms)> x_for_ms;
};

// What becomes of a reference probe's answer.
enum class ReferenceDisposition {
    Current,  // taken
    Ignore,   // superseded, interrupted or of another project
    Retry,    // the file changed under the probe: probed again when the worker ends
};

class MediaImportHost {
public:
    virtual ~MediaImportHost() = default;

    // Questions.
    virtual std::optional<QString> ffprobe_path() = 0;
    virtual bool engines_available() { return ffprobe_path().has_value(); }
    virtual std::optional<QString> input_path() = 0;
    virtual std::int64_t project_generation() = 0;
    virtual bool project_load_pending() = 0;
    // Whether edits are refused now (a restore or load runs); no status text.
    virtual bool edits_blocked() = 0;
    virtual std::int64_t sequence_end_ms() = 0;
    virtual bool has_track(const QString &track_id) = 0;
    virtual std::optional<QString> selected_clip_track_id() = 0;
    virtual QList<SourcedClip> sourced_clips() = 0;
    // Every clip as the missing-source and manifest code read it (its
    // record from the project, its offline mark from the preview), in the
    // window's clip order.
    virtual QList<SourceClip> source_clips() = 0;
    virtual std::optional<QString> project_path() = 0;
    virtual double now_seconds() = 0;

    // Effects of opening a reference video.
    virtual void check_dependencies() = 0;
    virtual void advance_project_generation() = 0;
    // The project is emptied for a new reference at path (the document,
    // autosave and export state too unless a load is pending).
    virtual void reset_for_reference_video(const QString &path, bool load_pending) = 0;
    // A current reference probe answered: the offline fall-back of a load
    // is dropped before the result is taken.
    virtual void clear_offline_fallback() = 0;
    virtual SequenceFounding found_sequence(const VideoInfo &info) = 0;
    // The load's offline fall-back; false when no load is pending.
    virtual bool request_offline_fallback(const QString &reason) = 0;
    virtual bool offline_fallback_requested() = 0;
    virtual void finish_offline_fallback() = 0;
    // The pending project load is given up (its data and flags dropped).
    virtual void abandon_pending_project_load() = 0;

    // Effects of importing.
    virtual std::optional<QString> create_track() = 0;
    // Throws with a message meant for the user; none when nothing was made.
    virtual std::optional<PlacedClip> create_clip(const ImportClipRequest &request) = 0;
    virtual void import_subtitles(const QString &path, std::int64_t start_ms,
                                  const std::optional<QString> &target_track_id) = 0;

    // Effects of a changed source.
    virtual void clear_audio_sync_offsets() = 0;
    // Whether restore-time probes wait now (playback, a history or a
    // snapshot restore runs).
    virtual bool restore_probes_held() = 0;
    // A source's fresh probe answered: its clips of that probe kind come
    // online with the information, and the facts it settles in their
    // records (the source's length; an untouched full-source clip stretched
    // to it when the result allows) reach the project model without an undo
    // step (a metadata change replaces the last committed snapshot).  The
    // canvas items and players follow; the sound marks and waveforms of the
    // layer table, timeline and inspector wait for
    // publish_restore_probe_updates.  Answers which clips changed.
    virtual AppliedSourceProbe apply_source_probe(const SourceProbeResult &result) = 0;
    // Where a source's packets end was read: the clips of that probe kind
    // whose record, probed at stated_ms, still waits for it take it (0: the
    // source holds its stated length).  Answers how many clips took it.
    virtual int apply_content_end(const QString &canonical, const QString &kind, std::int64_t stated_ms,
                                  std::int64_t content_end_ms) = 0;
    // The clips that matter now: the selection, the clips with a canvas
    // item or a player, and the clips under the playhead (existing ones).
    virtual QSet<QString> restore_probe_priority_layer_ids() = 0;
    // The batched refresh after restore-time probes: the layer table and
    // timeline rows are patched and the inspector reloads a published
    // selected clip.
    virtual void publish_restore_probe_updates(const RestoreProbePublish &publish) = 0;
    // The preview proxy queue may go on (it waits for restore-time probes).
    virtual void start_next_preview_proxy() = 0;
    // The sequence frame rate restored placeholders take.
    virtual std::pair<int, int> sequence_rate() { return {30, 1}; }

    // Waveforms.
    virtual std::optional<QString> ffmpeg_path() = 0;
    // Whether an undo or redo, or a snapshot restore, owns the project now.
    virtual bool history_restore_running() = 0;
    // Every clip in the window's clip order, and one clip.
    virtual QList<WaveformClip> waveform_clips() = 0;
    virtual std::optional<WaveformClip> waveform_clip(const QString &layer_id);
    // The selection, canvas-materialised clips and clips active at the
    // playhead (existing ones); their waveforms go first.
    virtual QSet<QString> waveform_priority_layer_ids() = 0;
    // The timeline shows the clips' waveform keys and payloads anew.
    virtual void patch_waveform_views(const QStringList &layer_ids, const QString &metric_prefix) = 0;
    // Playback runs with more than one clip sounding in the preview.
    virtual bool preview_mixing_audio() = 0;
    // The preview's audible set is emptied and its audio sync starts again.
    virtual void restart_preview_audio_sync() = 0;
    virtual std::shared_ptr<WaveformCacheStore> persistent_waveform_cache() = 0;
    // A source's probe failed after its retry: it is forced offline (already
    // recorded) and the views and players follow.
    virtual void source_probe_given_up(const QString &canonical) = 0;
    // Stops playback work that read the old file: playback pauses, paused
    // stills and preview proxies of the source are dropped.
    virtual void stop_work_on_changed_source(const QString &canonical) = 0;
    // The clip forgets what it derived from its source (thumbnail key,
    // proxy and still, its loaded preview player, and its probe result when
    // forget_probe).
    virtual void forget_clip_source_state(const QString &layer_id, bool forget_probe) = 0;
    // An image clip whose file was replaced in place shows the new picture
    // (read once for all clips of the file).
    virtual void show_replaced_image(const QString &layer_id, const QImage &image) = 0;
    // The layer table rows and timeline clips of the clips whose source was
    // replaced are patched.
    virtual void patch_replaced_source_clips(const QStringList &layer_ids) = 0;

    // Thumbnails.  Every clip that can have a still (one with a source
    // file, or one showing a still already) in the window's clip order, and
    // one clip.
    virtual QList<ThumbnailClip> thumbnail_clips() = 0;
    virtual std::optional<ThumbnailClip> thumbnail_clip(const QString &layer_id);
    virtual std::int64_t playhead_ms() = 0;
    virtual bool playback_running() = 0;
    // The primary selected clip and the canvas's selection priority set.
    virtual QSet<QString> thumbnail_selection_ids() = 0;
    virtual ThumbnailView thumbnail_view() = 0;
    // Work that holds thumbnail starts back: a project save or its dialog,
    // the preview suspended for an export, a paused still being made.
    virtual bool project_save_busy() = 0;
    virtual bool preview_suspended_for_export() = 0;
    virtual bool paused_still_busy() = 0;
    // A fresh file path from the canvas for a key's image; none when the
    // canvas offers no allocator.
    virtual std::optional<QString> allocate_thumbnail_path(const QString &key_prefix) = 0;
    // Hands a cache file to the session clean-up; false leaves it in place.
    virtual bool cleanup_cache_file(const QString &path) = 0;
    virtual void set_clip_thumbnail_key(const QString &layer_id, const std::optional<QString> &key) = 0;
    // The clip's canvas item shows the cached file (never deleting it);
    // show: while playback is stopped.  False when the item refused.
    virtual bool bind_clip_thumbnail(const QString &layer_id, const QString &path, bool show) = 0;
    // The item drops the image so that its texture is released.
    virtual void unbind_clip_thumbnail(const QString &layer_id) = 0;
    // The timeline's clip records name the clips' cached files anew.
    virtual void patch_thumbnail_views(const QStringList &layer_ids, const QString &metric_prefix) = 0;
    virtual void schedule_paused_high_res_stills() = 0;
    virtual void start_next_paused_still_worker() = 0;

    // Missing sources and references.  Exactly the clips named show offline.
    virtual void set_offline_clips(const QSet<QString> &offline_ids) = 0;
    // The clips take the reference ids a rebuilt manifest gave them
    // (clip id, reference id), in one change of the project.
    virtual void give_reference_ids(const QList<std::pair<QString, QString>> &ids) = 0;

    // Feedback.
    virtual void show_message(MessageLevel level, const QString &title, const QString &text) = 0;
    // The non-modal waiting dialog of a probe; its cancel calls
    // MediaImportQueue::cancel_waiting_probe, the worker's end closes it.
    virtual void open_wait_dialog(QThread *worker, const QString &message) = 0;
    virtual void close_wait_dialog(QThread *worker) = 0;
    virtual void set_relink_wait_text(const QString &message) = 0;
    virtual void worker_started(QThread *worker, const QString &category, const QString &detail) = 0;
    virtual void worker_finished(QThread *worker) = 0;
    virtual void record_operation_metric(const QString &category, double started_seconds, const QString &detail,
                                         double threshold_ms) = 0;
};

// The reference probe in flight.
struct ReferenceProbeContext {
    const QThread *worker = nullptr;  // compared only, never used to reach the thread
    std::int64_t generation = 0;  // project generation at the start
    QString path;
    QString canonical;
    MediaIdentity identity;
    int identity_retry_count = 0;
    bool identity_retry_requested = false;
    bool project_load = false;  // started by a project load, which answers it itself
};

// The import probe in flight (or its result waiting for edits to end).
struct MediaProbeContext {
    QString path;
    QString kind;  // "video" or "audio"
    QStringList remaining;
    std::int64_t cursor_ms = 0;
    std::optional<QString> target_track_id;
    ImportMode mode = ImportMode::Timeline;
    std::int64_t generation = 0;  // import generation at the start
    MediaIdentity identity;
    bool identity_retry_requested = false;
    QString token;  // empty for an answer from the cache

    bool operator==(const MediaProbeContext &) const = default;
};

// Relinking offline sources: the workers of the search and of the manual
// relink probe (the relink controller runs them; the queue counts the probe
// as import work), and the counter that invalidates scheduled recovery
// prompts.
struct RelinkState {
    QPointer<QThread> offline_search_worker;
    QPointer<QThread> manual_relink_probe_worker;
    std::int64_t offline_recovery_prompt_generation = 0;
};

// A later step of the queue: run after delay_ms on the event loop by
// default; tests hand in a fake clock that runs it when they advance it.
using ScheduleStep = std::function<void(int delay_ms, std::function<void()> step)>;
// Starts a worker the queue made and connected; tests keep it unstarted
// and drive its signals and its end themselves.
using StartWorker = std::function<void(QThread *worker)>;

// A single-shot timer over the queue's scheduler: a restart replaces the
// pending shot, a stop drops it.
class StepTimer {
public:
    explicit StepTimer(int interval) : interval_ms(interval) {}
    int interval_ms;
    bool active() const { return active_; }
    void start(const ScheduleStep &schedule, std::function<void()> step);
    void stop() {
        active_ = false;
        ++arm_;
    }

private:
    bool active_ = false;
    std::uint64_t arm_ = 0;
};

// A failed restore-time probe is tried once more after a pause; the second
// failure gives the source up (offline).
inline constexpr int RESTORE_PROBE_TRANSIENT_RETRY_LIMIT = 1;
inline constexpr int RESTORE_PROBE_TRANSIENT_RETRY_DELAY_MS = 1500;
// While playback or a restore holds the queue, it is looked at this often.
inline constexpr int RESTORE_PROBE_HOLD_RETRY_MS = 650;
// The batched interface refresh waits this long after the queue drained;
// once deferred by playback or a restore, every later flush waits longer.
inline constexpr int RESTORE_PROBE_UI_FLUSH_MS = 220;
inline constexpr int RESTORE_PROBE_UI_FLUSH_DEFERRED_MS = 450;
// Waveform starts put off for more urgent work are tried again this often.
inline constexpr int WAVEFORM_RETRY_MS = 1200;

// One restore-time probe of a changed or restored source.
struct RestoreProbeJob {
    QString token;
    QString canonical;  // also the path probed
    QString kind;       // "video" or "audio"
    std::int64_t generation = 0;          // import generation when queued
    std::int64_t restore_generation = 0;  // restore generation when queued
    MediaIdentity identity;               // of the file when queued
    bool allow_full_source_duration_migration = false;
    int failure_retry_count = 0;
    bool failure_retry_requested = false;
    bool operator==(const RestoreProbeJob &) const = default;
};
struct RestoreProbeState {
    bool async_enabled = true;
    QPointer<QThread> worker;
    std::optional<RestoreProbeJob> running;
    QList<RestoreProbeJob> queue;
    QSet<QString> enqueued;
    std::int64_t generation = 0;
    OrderedSet<QString> pending_layer_ids;
    OrderedSet<QString> pending_track_ids;
    OrderedSet<QString> pending_timing_ids;
    std::int64_t completed_total = 0;
    std::int64_t failed_total = 0;
    StepTimer retry_timer{RESTORE_PROBE_HOLD_RETRY_MS};  // runs start_next_restore_source_probe
    StepTimer ui_flush_timer{RESTORE_PROBE_UI_FLUSH_MS};  // runs flush_restore_probe_ui_updates
};

// While an import, a reference probe or a restore-time probe runs, the
// content-end checks wait and are looked at again this often.
inline constexpr int CONTENT_END_CHECK_HOLD_MS = 400;

// One check of where a probed source's packets end.
struct ContentEndJob {
    QString path;        // canonical
    QString kind;        // "video" or "audio"
    QString cache_key;   // the probe cache key of the record it completes
    std::int64_t stated_ms = 0;
    QString token;       // set when its worker starts
    bool operator==(const ContentEndJob &) const = default;
};
struct ContentEndCheckState {
    QPointer<QThread> worker;
    std::optional<ContentEndJob> running;
    QList<ContentEndJob> queue;
    StepTimer hold_timer{CONTENT_END_CHECK_HOLD_MS};  // runs start_next_content_end_check
};

// One waveform to generate, started with its representative clip's values;
// key is the worker's token.
struct WaveformJob {
    QString layer_id;
    QString key;
    QString path;
    int ordinal = 0;
    std::int64_t source_duration_ms = 0;
    bool operator==(const WaveformJob &) const = default;
};
struct WaveformQueueState {
    QPointer<QThread> worker;
    // The current worker was told to stop: its result is dropped, so its key
    // is free to be asked for again while it winds down.
    bool worker_cancelled = false;
    QList<WaveformJob> queue;
    QSet<QString> enqueued;
    OrderedMap<QString, WaveformPeaks> cache;  // payloads by key, shared by every clip of the key
    OrderedMap<QString, QString> layer_keys;  // clip id -> key
    std::int64_t persistent_hits = 0;
    std::int64_t persistent_misses = 0;
    std::int64_t persistent_writes = 0;
    std::int64_t persistent_write_drops = 0;
    bool retry_scheduled = false;
    std::int64_t start_deferred_total = 0;
    std::int64_t start_total = 0;
};

// One shared thumbnail generation request; its token keys it.
struct ThumbnailJob {
    QString token;
    QString path;
    double seek_seconds = 0.0;
    std::optional<QString> output_path;
    QString deinterlace_mode;
    QString request_key;
    OrderedSet<QString> layers;  // clips waiting for it
    std::int64_t sequence = 0;
    bool completed = false;
};

// The view a clip's last refused request saw: a repeat with the same
// signature is counted apart from a new refusal.
struct ThumbnailLodSignature {
    std::int64_t view_generation = 0;
    double window_start = 0.0;
    double window_end = 0.0;
    int width_px = 0;
    double zoom = 1.0;
    std::int64_t start_ms = 0;
    std::int64_t end_ms = 0;
    std::int64_t source_in_ms = 0;
    QString deinterlace_mode;
    bool operator==(const ThumbnailLodSignature &) const = default;
};

struct ThumbnailQueueState {
    QList<QPointer<QThread>> workers;  // at most one
    QList<QString> queue;  // tokens of waiting jobs, front first
    OrderedMap<QString, ThumbnailJob> jobs;  // by token
    OrderedMap<QString, QString> latest_token_by_layer;
    OrderedMap<QString, QString> token_by_key;
    QSet<QString> retry_after_playback;
    std::int64_t job_sequence = 0;
    int queue_limit = 96;
    int background_queue_limit = 40;
    OrderedMap<QString, QString> cache;  // image path by request key, least recent first
    OrderedMap<QString, std::int64_t> cache_sizes;  // bytes by request key
    int cache_limit_items = 256;
    std::int64_t cache_limit_bytes = 100663296;
    QSet<QString> bound_layer_ids;
    double generate_min_width_px = 80.0;
    double cache_only_min_width_px = 32.0;
    OrderedMap<QString, ThumbnailLodSignature> lod_suppressed;
    std::int64_t view_generation = 0;
    std::int64_t request_total = 0;
    std::int64_t request_coalesced = 0;
    std::int64_t request_discarded = 0;
    std::int64_t request_deferred_playback = 0;
    std::int64_t cache_hits = 0;
    std::int64_t cache_misses = 0;
    std::int64_t cache_evicted = 0;
    std::int64_t inherited_total = 0;
    std::int64_t visible_started = 0;
    std::int64_t background_started = 0;
    std::int64_t lod_suppressed_total = 0;
    std::int64_t retry_suppressed_total = 0;
};

// Past this many waiting jobs a request prunes the queue.
inline constexpr int THUMBNAIL_QUEUE_PRUNE_SLACK = 24;
// The still's size fixed in every thumbnail request key.
inline const QString THUMBNAIL_REQUEST_SIZE = QStringLiteral("1280x720");
inline const QString THUMBNAIL_SKIPPED_TEXT = QStringLiteral("サムネイル生成を省略: {0}");

// The size of a file in bytes; 0 when absent or unreadable.
std::int64_t cache_file_size(const std::optional<QString> &path);
// The thumbnail request key: SHA-1 over the source's identity (canonical
// path, size, modification time in ns), the seek time in whole
// milliseconds, the deinterlace mode and the still's size.
QString thumbnail_request_key_text(const MediaIdentity &identity, double seek_seconds, const QString &deinterlace_mode);
// A fresh empty file for a thumbnail in the session cache's canvas folder,
// whose files the session clean-up accepts; used when the canvas offers no
// path of its own.  Empty when it cannot be made.
QString session_thumbnail_output_path(const QString &key_prefix);

class MediaImportQueue : public QObject {
    Q_OBJECT

public:
    MediaImportQueue(MediaImportHost &host, HostServices &services, QObject *parent = nullptr);
    // The queue's running workers are asked to stop and waited for: no
    // thread outlives the queue that owns it.
    ~MediaImportQueue() override;

    // Opening media.  load_file answers whether the reference probe started
    // (a refusal has been shown or announced).
    bool load_file(const QString &path);
    // An empty project starts from these files: the first video is the
    // reference and the others follow it, else the first image founds a
    // still sequence.  False when nothing could start (said so).
    bool start_initial_media(const QStringList &paths, std::int64_t start_ms,
                             const std::optional<QString> &target_track_id, ImportMode mode);
    void start_reference_probe(const QString &path, int retry_count = 0);
    // A project load's reference probe, answered by the load itself.
    void adopt_project_load_probe(QThread *worker, const QString &path);
    // Forgets the reference probe when worker is the current one.
    bool release_reference_probe(QThread *worker);
    bool reference_probe_running() const;
    QThread *reference_probe_worker() const { return reference_worker_.data(); }

    // The job queue.
    void queue_job(const QStringList &paths, std::int64_t start_ms, const std::optional<QString> &target_track_id,
                   ImportMode mode = ImportMode::Timeline);
    void start_next_job();
    bool import_busy() const;
    void cancel_pending_imports();
    // Drops the waiting jobs and the running job's place (a new document).
    void clear_jobs();
    // Drops the waiting jobs only (a load takes the project over).
    void clear_pending_jobs() { jobs_.clear(); }
    // Everything derived from the old clips goes with them: imports,
    // relinks, restore-time probes, waveforms, thumbnails, identities and
    // changed sources (the project is being emptied).
    void clear_for_new_document();
    const QList<MediaImportJob> &pending_jobs() const { return jobs_; }
    bool processing_job() const { return processing_job_; }
    QThread *media_probe_worker() const { return media_worker_.data(); }
    const std::optional<MediaProbeContext> &media_probe_context() const { return media_context_; }
    std::int64_t import_generation() const { return import_generation_; }
    void advance_import_generation() { ++import_generation_; }

    // The waiting notice of a probe worker and its cancel.
    void on_probe_waiting(QThread *worker, const QString &message);
    void cancel_waiting_probe(QThread *worker);

    // The probe cache (most recently used last, at most probe_cache_limit).
    QString probe_cache_key(const QString &path, const QString &kind);
    std::optional<VideoInfo> cached_probe_only(const QString &path, const QString &kind);
    // From the cache, else a synchronous probe (throws RuntimeError without
    // ffprobe, and the probe's errors).
    VideoInfo cached_media_probe(const QString &path, const QString &kind);
    void store_probe_cache_entry(const QString &key, const VideoInfo &info);
    void remember_probe_result(const QString &path, const QString &kind, const VideoInfo &info);
    int probe_cache_limit() const { return probe_cache_limit_; }
    // Drops the oldest entries past the limit (the idle memory cleanup).
    void trim_probe_cache();

    // Source identities and what a change invalidates.
    QString canonical_media_path(const QString &path);
    MediaIdentity media_identity(const QString &path);
    MediaIdentity refresh_media_identity(const QString &path);
    MediaIdentity fresh_reference_probe_identity(const QString &path);
    void invalidate_source_derived_state(const QString &canonical);
    // Revalidates every project source; answers the sorted canonical paths
    // that changed and are not read again yet (an image is reported once).
    QStringList refresh_project_source_identities();
    bool source_refresh_pending(ClipKind clip_kind, const std::optional<QString> &path);
    // Playback is refused (with a status message) while changed sources are
    // read again.
    bool playback_blocked_by_changed_sources();

    // Missing sources and the document's source references, over the
    // host's clips.  The missing paths (sorted, as the clips name them) are
    // recorded and marked offline on their clips, and answered.
    QStringList refresh_missing_sources();
    // The manifest is rebuilt from the media clips (as a save writes it);
    // clips whose reference id it changed take the new one, and the
    // reference naming the sequence's video follows.
    void refresh_source_reference_manifest();
    // One descriptor per source reference after a manifest refresh (with
    // offline_only, of offline clips only).
    Json source_descriptors(bool offline_only);
    // The clip ids sharing each source reference.
    OrderedMap<QString, QStringList> source_reference_groups(bool offline_only = false);
    // The changed-source keys ("canonical\nkind") still to be read again.
    QSet<QString> &changed_sources() { return changed_sources_; }
    // Metadata for a clip being rebuilt from saved state, at once: nothing
    // but the placeholder for a clip without a regular file; with
    // background probes off the probe cache or a synchronous probe (whose
    // errors reach the caller); a probe cache hit; else the placeholder and
    // one background probe queued for the source.  `authoritative` tells
    // whether the duration may be trusted.
    struct RestoreMetadata {
        VideoInfo info;
        bool authoritative = false;
    };
    RestoreMetadata media_info_for_restore(const LayerState &state, const QString &kind,
                                           bool allow_full_source_duration_migration = false);
    // Queues one background probe of the source (one job per source key; a
    // later request while it is pending adds nothing, whatever its flags).
    // Only a regular file is probed: a FIFO or a device would block ffprobe.
    void queue_restore_source_probe(const QString &path, const QString &kind,
                                    bool allow_full_source_duration_migration = false, int retry_count = 0);
    void start_next_restore_source_probe();
    // Every queued, waiting and running restore-time probe is dropped; a
    // running worker is only asked to stop.
    void cancel_restore_source_probes();
    // Whether the source ("canonical\nkind") waits for its probe.
    bool restore_probe_pending(const QString &canonical, const QString &kind) const;
    // Probes, on this thread, every source whose clips still carry a stand-in
    // record and applies each result as a restore probe would; a source that
    // cannot be probed is given up (offline).  Returns the given-up names.
    QStringList settle_stand_in_records();
    void requeue_stale_restore_probe(const RestoreProbeJob &job);

    // Where a probed source's packets end (a file cut short) is read after
    // its probe, in the background: one source at a time, while no import,
    // reference probe or restore-time probe runs.  The result completes the
    // probe cache entry and the clips' records, and an early end is told.
    void queue_content_end_check(const QString &path, const QString &kind, const VideoInfo &info);
    void start_next_content_end_check();
    // The waiting checks are dropped and a running one is asked to stop.
    void cancel_content_end_checks();
    // Reads now, on this thread, every source whose clips still wait for
    // their content end (the export's checks run next).
    void settle_content_end_checks();
    bool content_end_check_busy() const { return content_end_checks.worker || !content_end_checks.queue.isEmpty(); }
    void on_content_end_checked(QThread *worker, const QString &token, std::int64_t content_end_ms);
    void on_content_end_worker_finished(QThread *worker);
    void report_early_end(const QString &path, std::int64_t stated_ms, std::int64_t content_end_ms);
    // The restore probe worker's end (connected to its finished signal).
    void on_restore_probe_finished(QThread *worker);
    // The batched interface refresh of the clips applied results touched.
    void flush_restore_probe_ui_updates();

    // Waveforms: one job per waveform cache key, one worker at a time.
    QString waveform_cache_key(const QString &path, int ordinal, std::int64_t audio_start_ms = 0);
    void request_layer_waveform(const QString &layer_id);
    void request_all_layer_waveforms();
    void start_next_waveform_worker();
    // A deleted clip's queued jobs go to another clip of the same key.
    void reassign_queued_waveform_representative(const QString &removed_layer_id, const QString &key);
    // The waveform worker's end (connected to its finished signal).
    void on_waveform_finished(QThread *worker);
    // Forgets every waiting decode and stops the running one, whose key may
    // then be asked for again at once (the clips rebuilt after a restore).
    void cancel_waveform_requests();
    // The idle clean-up's share: only live clips keep a waveform key, only
    // jobs of a live clip still wanting that key stay queued, and payloads
    // no live clip uses go.
    void prune_waveforms(const QSet<QString> &live_layer_ids);
    // The payload a clip shows, when its key is decoded.
    const WaveformPeaks *layer_waveform(const QString &layer_id) const;

    // Thumbnails: one shared job per request key, one worker at a time and
    // never during playback, saving or export, a bounded least-recently
    // used cache of the images, bound only to the clips under the playhead.
    QString thumbnail_request_key(const QString &path, double seek_seconds, const QString &deinterlace_mode);
    void request_thumbnail(const QString &path, double seek_seconds, const QString &layer_id);
    void start_next_thumbnail_worker();
    void on_thumbnail_view_changed();
    void queue_missing_visible_thumbnails();
    void refresh_visible_thumbnail_bindings();
    void prune_thumbnail_waiting_queue();
    void prune_thumbnail_cache();
    // The cached path of a key, made the most recent; none when absent or
    // its file vanished (the entry is then forgotten).
    std::optional<QString> touch_thumbnail_cache(const QString &key);
    // Records the key on the clip; binds the image when force_bind or the
    // clip is under the playhead.  Answers whether it was bound.
    bool apply_thumbnail_cache(const QString &layer_id, const QString &key, const QString &path, bool force_bind = false);
    void clear_thumbnail_binding(const QString &layer_id);
    void drop_thumbnail_request_for_layer(const QString &layer_id);
    // Clips added back to the project (an undo or redo) take the still of
    // their source from a clip already there while the cache still holds
    // its file, so no thumbnail work starts for them; each counts in
    // `inherited_total`.
    void inherit_thumbnails_for_added_clips(const QStringList &added_ids);
    // Playback starts or the save dialog opens: the running job is
    // cancelled and returns to the front of the queue when its worker ends.
    void suspend_thumbnails_for_playback();
    void cancel_thumbnail_requests();
    void clear_thumbnail_cache();
    std::int64_t thumbnail_cache_bytes() const;
    // The thumbnail worker's end (connected to its finished signal).
    void on_thumbnail_finished(QThread *worker);
    // 0 no request, 1 cache only, 2 may generate.
    int thumbnail_lod_mode(const QString &layer_id);
    double thumbnail_clip_width_px(const ThumbnailClip &clip, const ThumbnailView &view) const;
    // Lower is more urgent: 0 under the playhead ... 4 gone.
    int thumbnail_job_priority(const ThumbnailJob &job);
    // Workers started so far, visible and background together.
    std::int64_t thumbnail_jobs_started() const { return thumbnails.visible_started + thumbnails.background_started; }

    // How later steps are scheduled and workers started (tests step both).
    void set_scheduler(ScheduleStep schedule) { schedule_ = std::move(schedule); }
    void set_worker_starter(StartWorker start) { start_worker_ = std::move(start); }

    SourceCaches &caches() { return caches_; }
    const SourceCaches &caches() const { return caches_; }
    // Forgets the identities and changed sources of the previous project.
    void forget_project_sources();

    // The document's source references (read from the document as loaded).
    void install_source_reference_manifest(const Json &document);

    // State the other subsystems' queues keep here, so that a changed source
    // drops it in one place.
    SourceReferenceState references;
    RelinkState relinks;
    RestoreProbeState restore_probes;
    ContentEndCheckState content_end_checks;
    WaveformQueueState waveforms;
    ThumbnailQueueState thumbnails;

Q_SIGNALS:
    // Media work was cancelled (imports, relinks, searches): whoever runs
    // work on the old clips lets go of it.
    void media_work_cancelled();

private:
    ReferenceDisposition reference_disposition(QThread *worker);
    bool current_reference_sender(QThread *worker);
    void on_reference_probe_succeeded(QThread *worker, const VideoInfo &info);
    void on_reference_probe_failed(QThread *worker, const QString &message);
    void on_reference_probe_finished(QThread *worker);
    void handle_reference_probe_failure(const QString &message);

    void continue_job(const QStringList &paths, std::int64_t cursor_ms, const std::optional<QString> &target,
                      ImportMode mode, std::int64_t generation);
    void continue_later(const QStringList &paths, std::int64_t cursor_ms, const std::optional<QString> &target,
                        ImportMode mode, std::int64_t generation, int delay_ms);
    void start_media_probe_worker(const MediaProbeContext &context, const QString &ffprobe, const QString &detail);
    void on_media_probe_succeeded(const QString &token, const QString &kind, const VideoInfo &info);
    void on_media_probe_failed(const QString &token, const QString &kind, const QString &message);
    void on_media_probe_finished(QThread *worker);
    void request_identity_retry(const MediaProbeContext &context);
    void restart_media_probe();
    void complete_media_probe_import(const MediaProbeContext &context, const VideoInfo &info);
    void finish_job(std::int64_t generation);
    // Records a content end read for the job's source, when the file is
    // still the one probed, and tells an early end to the user.
    void complete_content_end(const ContentEndJob &job, std::int64_t content_end_ms);

    std::optional<MediaIdentity> cached_identity(const QString &canonical) const;

    void later(int delay_ms, std::function<void()> step) { schedule_(delay_ms, std::move(step)); }
    bool restore_job_current(const RestoreProbeJob &job) const;
    bool restore_ui_updates_waiting() const;
    void on_restore_probe_succeeded(QThread *worker, const QString &token, const VideoInfo &info);
    void on_restore_probe_failed(QThread *worker, const QString &token, const QString &message);
    void enqueue_restore_probe_retry(const RestoreProbeJob &copy);

    bool waveform_restore_probe_pending(const WaveformClip &clip) const;
    bool waveform_higher_priority_work_active();
    QString waveform_representative_layer_id(const QString &key, const QString &preferred);
    void schedule_waveform_retry();
    bool waveform_worker_running() const;
    QString running_waveform_key() const;
    void on_waveform_succeeded(QThread *worker, const QString &token, const WaveformPeaks &payload);
    void on_waveform_failed(QThread *worker, const QString &token, const QString &message);

    // The clips counted as visible, the clips under the playhead and the
    // time window, computed once for a prune or a start.
    struct ThumbnailPriorityContext {
        QSet<QString> priority_targets;
        QSet<QString> binding_targets;
        std::optional<std::pair<double, double>> window;
    };
    ThumbnailPriorityContext thumbnail_priority_context();
    int thumbnail_layer_priority(const QString &layer_id, const ThumbnailPriorityContext &context,
                                 const OrderedMap<QString, ThumbnailClip> &clips) const;
    int thumbnail_job_priority(const ThumbnailJob &job, const ThumbnailPriorityContext &context,
                               const OrderedMap<QString, ThumbnailClip> &clips) const;
    OrderedMap<QString, ThumbnailClip> thumbnail_clip_map();
    QSet<QString> thumbnail_binding_targets(const QList<ThumbnailClip> &clips);
    QSet<QString> thumbnail_priority_targets(const QList<ThumbnailClip> &clips, const ThumbnailView &view,
                                             const QSet<QString> &binding_targets);
    int thumbnail_lod_mode(const ThumbnailClip &clip, const ThumbnailView &view, const QSet<QString> &selection);
    void suppress_thumbnail_lod_request(const ThumbnailClip &clip, const ThumbnailView &view);
    void detach_layer_from_thumbnail_job(const QString &layer_id, const QString &token);
    void remove_thumbnail_job(const QString &token, bool delete_output);
    bool thumbnail_token_running(const QString &token) const;
    bool thumbnail_worker_running() const;
    void on_thumbnail_succeeded(const QString &token, const QString &image_path);
    void on_thumbnail_failed(const QString &token, const QString &message);

    MediaImportHost &host_;
    HostServices &services_;
    QList<MediaImportJob> jobs_;
    bool processing_job_ = false;
    QPointer<QThread> reference_worker_;
    std::optional<ReferenceProbeContext> reference_context_;
    QPointer<QThread> media_worker_;
    std::optional<MediaProbeContext> media_context_;
    std::int64_t import_generation_ = 0;
    SourceCaches caches_;
    int probe_cache_limit_ = 128;
    QSet<QString> changed_sources_;
    ScheduleStep schedule_;
    StartWorker start_worker_;
};

}  // namespace velmora::media
