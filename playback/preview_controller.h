#pragma once
// The preview controller: owns the transport (playing state, J/K/L rates,
// the playback clock and its timer), seeks and their debounce, the activity
// index, the preview player pool with its waits, retirements and counters,
// and the synchronisation pass that gives active clips their players.
// The window builds it, hands it a PreviewHost over the live project and
// its widgets, gives it its timers, and asks it through named operations
// (preview_window_operations.cpp); the controller never touches a widget
// and never reads the window.  The plain decisions it applies live beside
// it (transport.h, seek.h, player_pool.h, sync_plan.h, activity_index.h).
//
// The steps of the pass and the work around it live in files of their own
// beside preview_controller.cpp: split transfer (split_transfer.cpp), the
// preload window (preload_window.cpp), cut pre-rolls, hand-offs and
// cross-fades (cut_preroll.cpp, cut_handoff.cpp, cut_crossfade.cpp), drift
// correction (preview_drift.cpp), player teardown and retirement
// (player_teardown.cpp, preview_retirement.cpp), and the sound (stream,
// level, audio master, sync hold, detached players) in preview_audio.cpp.

#include "core/json.h"
#include "core/host_services.h"
#include "core/model.h"
#include "core/ordered_map.h"
#include "playback/audio_sync.h"
#include "playback/layer_runtime.h"
#include "playback/preview_assets.h"

#include <QAudioOutput>
#include <QHash>
#include <QList>
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace velmora {

struct SplitTransferInput;
struct PoolBudget;
namespace media {
class PreviewProxyWorker;
}

class TimelineActivityIndex;
struct ChangeSet;
struct ShutdownRetirementState;
struct ProjectState;

using LayerRuntimeMap = OrderedMap<QString, std::shared_ptr<LayerRuntime>>;

// What the preview asks of the program around it and the few effects it
// causes there.  The window implements it over its members and widgets;
// tests implement it over plain values.
class PreviewHost {
public:
    virtual ~PreviewHost() = default;

    // The live project.  `layers()` is the window's clip map, in clip order;
    // the controller writes only the preview fields of its runtimes.
    virtual LayerRuntimeMap &layers() = 0;
    virtual const TrackState *track(const QString &track_id) const = 0;
    virtual qint64 duration_ms() const = 0;
    // The playhead.  The project model keeps it beside the selection as
    // view state; the controller reads and moves it only through the host.
    virtual qint64 position_ms() const = 0;
    virtual void set_position_ms(qint64 position_ms) = 0;
    virtual qint64 fps_numerator() const = 0;
    virtual qint64 fps_denominator() const = 0;
    virtual QList<std::pair<qint64, qint64>> keep_ranges() const = 0;

    // Flags and questions of other subsystems.
    // An undo, redo, snapshot restore or bulk restore owns the project.
    virtual bool project_restore_busy() const = 0;
    // The clip's source changed on disk and awaits its re-probe: the preview
    // keeps its player unloaded meanwhile.
    virtual bool source_reload_pending(const LayerRuntime &) = 0;
    virtual bool source_path_is_file(const QString &path) const = 0;
    // A media import job runs: its clips arrive one by one, each moving the
    // playhead or adding a clip under it.  While paused the preview makes no
    // player then (the clips show their stills) and sets up the ones the
    // playhead needs once the job is done.
    virtual bool media_import_running() const { return false; }
    // Refuses playback (and tells the user) while changed sources await a decision.
    virtual bool playback_blocked_by_changed_sources() = 0;

    // Effects on the window.
    virtual void update_position_ui(bool preserve_timeline_view) = 0;
    virtual void update_transport_ui() = 0;               // rate label and play button tooltip
    virtual void show_playing_state(bool playing) = 0;    // play or pause icon
    virtual void playback_active_changed(bool active) = 0;
    // The clips with an active player changed: the thumbnails bound on the
    // canvas follow the playhead (and, while paused, missing ones are asked for).
    virtual void active_clips_changed() = 0;
    // Lazy canvas items follow the playhead: the named clips keep or get
    // their items, the others let theirs go.
    virtual void materialize_canvas_items(const QSet<QString> &active_ids) = 0;
    // Makes the clip's canvas item when it has none (a lazily made item):
    // the pass needs it before the clip's player loads, so that the
    // player's first frame has a sink to reach.  Whether the clip has one.
    virtual bool materialize_canvas_item(LayerRuntime &runtime) { return runtime.item != nullptr; }
    // Drops an evicted clip's lazily made item (a selected or cropped clip
    // keeps it).
    virtual void release_canvas_item(LayerRuntime &) = 0;
    // The canvas tells whether playback runs (its frame accounting differs).
    virtual void set_canvas_playback_active(bool) = 0;
    // The Qt Quick canvas's counts of model pushes for one playback run
    // ("calls", "batches", "roles", "skipped"); empty on the graphics-view
    // canvas.  Reset when a run starts, logged when it stops.
    virtual QVariantMap canvas_sync_stats() const = 0;
    virtual void reset_canvas_sync_stats() = 0;
    // The canvas's count of presented frames, none without a canvas that
    // counts them; and a request for a new frame.
    virtual std::optional<qint64> presentation_serial() const = 0;
    virtual void request_presentation_update() = 0;
    // The Qt parent of new preview players.
    virtual QObject *player_parent() = 0;
    // While an export runs the canvas keeps its last picture.
    virtual void freeze_canvas_for_export() = 0;
    virtual void clear_canvas_export_freeze() = 0;

    // Diagnostics.
    virtual bool performance_monitor_enabled() const = 0;
    // The runtime statistics text of the performance log's summary.
    virtual QString runtime_statistics_text() const = 0;
    virtual void record_operation_metric(const QString &category, double started_at, const QString &detail,
                                         double threshold_ms) = 0;
    virtual void record_playback_tick(double elapsed_ms) = 0;
    virtual void record_preview_seek(double elapsed_ms) = 0;

    // ---- Drift correction and player retirement -----------------------------
    // The perceived metrics of hard seeks and of the time they take to land.
    virtual void record_hard_seek(const QString &reason, double drift_ms, const QString &layer_id, double target_ms,
                                  double current_ms, bool is_master, double call_ms) = 0;
    virtual void record_seek_recovery(const QString &reason, const QString &layer_id, double latency_ms,
                                      qint64 target_ms, qint64 position_ms) = 0;
    // Takes a retired clip's canvas item off the canvas and lets go of it.
    // False when the canvas refused; the item then stays where it is.
    virtual bool remove_canvas_item(LayerRuntime &runtime) {
        runtime.item.reset();
        return true;
    }
    // ---- Preview sound -----------------------------------------------------
    // The clip's cached waveform peaks, none while not made.
    virtual std::optional<AudioPeaks> waveform_for_layer(const QString &layer_id) const = 0;
    // The normalised absolute path every source cache uses.
    virtual QString canonical_media_path(const QString &path) const = 0;
    // "auto", "high", "standard" or "off": the forced word or the sequence's.
    virtual QString effective_audio_sync_accuracy() const = 0;
    // ---- Cut continuity ----------------------------------------------------
    // Binds the clip's in-point thumbnail, when the thumbnail cache already
    // holds it, to its item for the cut's visual bridge; unbinds a stale one.
    // Never asks for a new thumbnail: nothing decodes during playback.
    virtual void prepare_cut_bridge_thumbnail(LayerRuntime &) = 0;
    // Whether an audio device exists: outputs (and detached players) are
    // made only then.
    virtual bool audio_output_available() const;

    // ---- Background preview assets (paused_stills.cpp, preview_proxies.cpp)
    // The standard engine's programs and the encoders its audit found.
    virtual std::optional<QString> ffmpeg_path() const = 0;
    virtual std::optional<QString> ffprobe_path() const = 0;
    virtual QSet<QString> available_encoders() const = 0;
    // A project save runs or its dialog is open.
    virtual bool save_busy() const = 0;
    // The hardware encoder audit is pending or its worker exists.
    virtual bool encoder_audit_busy() const = 0;
    // A restore probe runs or restore probes are queued.
    virtual bool restore_probes_busy() const = 0;
    // Thumbnails and paused stills never decode at once: whether a thumbnail
    // worker runs, and a request to start the next one on a later turn.
    virtual bool thumbnail_worker_running() const = 0;
    virtual void start_next_thumbnail_worker_later() = 0;
    // The canvas size in pixels; 0 when unknown.
    virtual std::pair<qint64, qint64> canvas_size() const { return {0, 0}; }
    // (canonical path, size, mtime ns) of a source, cached by the media side.
    virtual std::tuple<QString, std::int64_t, std::int64_t> media_identity(const QString &path);
    // The paused-still box: whether it is checked, and unchecking it
    // without its signal.
    virtual bool paused_still_box_checked() const = 0;
    virtual void uncheck_paused_still_box() = 0;
    // Worker bookkeeping of the diagnostics, and the idle memory clean-up.
    virtual void mark_worker_started(QThread *worker, const QString &category, const QString &detail) = 0;
    virtual void record_worker_finished(QThread *worker) = 0;
    virtual void schedule_memory_cleanup(const QString &reason) = 0;
    // Hands a session cache file to the background clean-up.
    virtual void discard_session_cache_file(const QString &path);
    // The frame rate the performance metrics expect.
    virtual void set_expected_frame_rate(double fps) = 0;
    // The sequence's frame rate when known, else 0.
    virtual double reference_frame_rate() const = 0;
    // The preview quality item in force (the combo's text; empty: the default).
    virtual QString preview_quality_text() const = 0;
    // The user's cache folder (the proxies' fallback home) and the
    // program's folder (their first home).
    virtual QString user_cache_root() const = 0;
    virtual QString application_root() const = 0;
    // After an intended block of the GUI thread: the hang watchdog learns
    // the thread is back and reports no hang for it.
    virtual void note_heartbeat() = 0;
};

// A preview proxy build: what the proxy worker is given for one key.
struct PreviewProxyJob {
    QString source_path;
    qint64 duration_ms = 1;  // the clip's source duration, at least 1
    int width = 0;
    int height = 0;
    double fps = 0.0;
    QString deinterlace_mode = QStringLiteral("off");
};

// A full-quality still of the resting playhead, for one clip's frame.
struct PausedStillJob {
    qint64 generation = 0;  // of _paused_still_generation when made
    QString layer_id;
    QString cache_key;
    QString source_path;
    qint64 source_ms = 0;
    int width = 0;
    int height = 0;
    QString output_path;
    QString deinterlace_mode = QStringLiteral("off");
};

// The pending visual hand-off of an outgoing clip: the incoming clip it
// waits for and the hand-off's token (of _preview_cut_visual_generation).
struct CutVisualWait {
    QString incoming_id;
    qint64 token = 0;
};

struct CutVisualHandoff;

// A detached audio player (or its output alone) waiting to be deleted.
struct DetachedAudioDisposal {
    QPointer<QMediaPlayer> player;
    QPointer<QAudioOutput> output;
    QString layer_id;
};

// What the performance summary and the runtime line read of the preview.
struct PreviewDiagnostics {
    // (width, height, frame rate) of the proxy profile in force; none for the source itself.
    std::optional<std::tuple<int, int, double>> proxy_profile;
    bool preload_enabled = true;
    qint64 preload_horizon_ms = 0;
    bool active_window_enabled = true;  // candidates from the activity index, not every clip
    int last_candidate_count = 0;
    qint64 proxy_result_count = 0;
    qint64 proxy_request_total = 0;
    qint64 proxy_request_coalesced = 0;
    qint64 proxy_pause_total = 0;
    qint64 proxy_cancel_restart_total = 0;
    qint64 still_cache_count = 0;
    qint64 still_cache_bytes = 0;
    qint64 still_cache_evicted = 0;
    qint64 still_request_total = 0;
    qint64 still_request_coalesced = 0;
    qint64 still_job_count = 0;
    qint64 proxy_queue_length = 0;
    qint64 proxy_autobuild_skip_total = 0;
    // The player pool's totals.
    qint64 player_created_total = 0;
    qint64 player_destroyed_total = 0;
    qint64 player_transfer_total = 0;  // players handed across a cut
    qint64 player_transfer_failed_total = 0;
    qint64 player_allocation_blocked_total = 0;
    int allocation_active_count_hint = 0;  // active clips the last pass sized the pool for
};

// The preview's running totals, as the diagnostics, benchmarks and tests
// read them: one copy, taken at once.
struct PreviewCounters {
    qint64 transport_rate_change_total = 0;
    qint64 player_created_total = 0;
    qint64 player_destroyed_total = 0;
    qint64 player_allocation_blocked_total = 0;
    qint64 player_allocation_retry_total = 0;
    qint64 cut_visual_sink_total = 0;
    qint64 cut_visual_presented_total = 0;
    qint64 cut_visual_bridge_total = 0;
    qint64 cut_visual_bridge_timeout_total = 0;
    qint64 player_transfer_total = 0;
    qint64 player_transfer_failed_total = 0;
    qint64 cut_preload_hit_total = 0;
    qint64 cut_preload_miss_total = 0;
    qint64 hot_preroll_started_total = 0;
    qint64 hot_preroll_ready_total = 0;
    qint64 hot_preroll_hit_total = 0;
    qint64 hot_preroll_miss_total = 0;
    qint64 hot_preroll_slot_blocked_total = 0;
    qint64 hot_preroll_audio_crossfade_total = 0;
    qint64 hot_preroll_correction_total = 0;
    qint64 hot_preroll_final_correction_total = 0;
    qint64 hot_preroll_backlog_preserved_total = 0;
    qint64 hot_preroll_handoff_total = 0;
    qint64 hot_tail_release_total = 0;
    qint64 cut_boundary_hold_total = 0;
    qint64 cut_deferred_evict_total = 0;
    qint64 cut_timeout_release_total = 0;
    qint64 sync_candidate_total = 0;
    qint64 proxy_pause_total = 0;
    qint64 proxy_cancel_restart_total = 0;
    qint64 proxy_request_total = 0;
    qint64 proxy_request_coalesced = 0;
    qint64 proxy_lightweight_skip_total = 0;
    qint64 proxy_autobuild_skip_total = 0;
    qint64 paused_still_request_total = 0;
    qint64 paused_still_request_coalesced = 0;
    qint64 paused_still_cache_evicted = 0;
};

inline const QString PREVIEW_RATE_AT_MINIMUM_TEXT = QStringLiteral("プレビュー再生速度は1×です。");

class PreviewController : public QObject {
    Q_OBJECT

    // First of the members: set by the owning constructor, it ends after
    // everything that may still ask it.
    std::unique_ptr<PreviewHost> owned_host_;

public:
    PreviewController(PreviewHost &host, HostServices &services, QObject *parent = nullptr);
    // The controller owns `host` (the window's adapter).
    PreviewController(std::unique_ptr<PreviewHost> host, HostServices &services, QObject *parent = nullptr);

    // Reads NOVUE_DISABLE_ACTIVE_WINDOW_INDEX and connects the clock and
    // seek timers (set by the window before).
    void connect_timers();

    // ---- What the window sets up and asks ---------------------------------
    // The timers the window makes (the seek debounce 70 ms, the audio sync
    // hold 20 ms, the still delay 420 ms; the clock precise at 50 ms),
    // given before `connect_paused_stills` and `connect_timers`.
    void set_timers(QTimer *seek, QTimer *audio_sync, QTimer *paused_still);
    void set_clock_timer(QTimer *clock) { project_timer = clock; }
    int timer_base_interval_ms() const { return _project_timer_base_interval_ms; }
    QTimer *clock_timer() const { return project_timer; }
    // The clock's interval now (shorter at higher rates), the base without a clock.
    int tick_interval_ms() const { return project_timer ? project_timer->interval() : _project_timer_base_interval_ms; }
    bool playing() const { return project_playing; }
    // The window's own player, and its output (none without an audio
    // device), set at 0.8 volume.
    void set_window_player(QMediaPlayer *window_player, QAudioOutput *output);
    QMediaPlayer *window_player() const { return player; }
    QAudioOutput *window_audio_output() const { return audio_output; }
    void stop_window_player() {
        if (player) player->stop();
    }
    // The background workers of proxies and paused stills, while they run.
    QThread *proxy_worker_thread() const { return preview_proxy_worker; }
    QThread *still_worker_thread() const { return paused_still_worker; }
    // Where proxies live first.
    void set_proxy_cache_root(const QString &path) { _preview_proxy_cache_root = path; }
    // The stills' folder in this session's cache; without it no still is
    // made (the live picture stays).
    void make_paused_still_session_dir();
    // The message shown in place of the canvas when it could not be built,
    // kept in the source language.
    void set_fallback_message(const QString &text) { _preview_fallback_message = text; }
    const QString &fallback_message() const { return _preview_fallback_message; }
    double transport_playback_rate() const { return _transport_playback_rate; }
    bool suspended_for_export() const { return _preview_suspended_for_export; }
    // The clips active at the playhead, as the pass last saw them.
    const OrderedSet<QString> &active_preview_ids() const { return _active_preview_ids; }
    const OrderedSet<QString> &active_timeline_ids() const { return _active_timeline_ids; }
    // The clips the activity index finds at `position_ms` (brought up to
    // date first); none when no index could be built.
    std::optional<QSet<QString>> indexed_active_ids(qint64 position_ms);
    // The clip's players are being destroyed (an explicit unload or a retirement).
    bool runtime_retiring(quintptr runtime_id) const {
        return _preview_explicit_unload_runtime_ids.contains(runtime_id) ||
               _preview_retiring_runtime_ids.contains(runtime_id);
    }
    // Several clips play sound together.
    bool mixing_audio() const { return project_playing && _preview_active_audio_ids.size() > 1; }
    // The set of clips with live sound starts empty: the next pass pushes
    // every clip's audio state again; with `resync`, sources are matched
    // again as at a start.
    void forget_active_audio(bool resync = false);
    // The audio sync's sets, holds, detached players and status go; with
    // `resync` while playing, a forced pass on the next turn matches the
    // clips again.
    void reset_audio_sync(bool resync);
    // "auto", "high", "standard", "off", or empty: the word forced by the environment.
    void set_audio_sync_forced_mode(const QString &mode) { _preview_audio_sync_forced_mode = mode; }
    const QString &audio_sync_forced_mode() const { return _preview_audio_sync_forced_mode; }
    // The measured offsets between sources, kept across a project load's
    // checkpoint and dropped with the sources they were measured on.
    const OrderedMap<QString, Json> &audio_sync_offset_cache() const { return _preview_audio_sync_offset_cache; }
    void restore_audio_sync_offset_cache(const OrderedMap<QString, Json> &cache) {
        _preview_audio_sync_offset_cache = cache;
    }
    void clear_audio_sync_offsets() { _preview_audio_sync_offset_cache.clear(); }
    // The paused-still switch and whether the program forces it off.
    bool paused_still_enabled() const { return _paused_still_enabled; }
    bool paused_still_forced_off() const { return _paused_still_forced_off; }
    // A still is decoded or waits for its delay.
    bool paused_still_busy() const {
        return paused_still_worker || (_paused_still_timer && _paused_still_timer->isActive());
    }
    // Pending stills wait: their delay stops (the requests stay).
    void stop_paused_still_timer() {
        if (_paused_still_timer) _paused_still_timer->stop();
    }
    // A source file changed on disk: its stills are dropped and hidden, its
    // proxies forgotten (clips showing one go back to the source) and a
    // running build of one of them stops.
    void forget_source_work(const QString &canonical_path);
    // Before a document's clips go: deferred evictions and player syncs,
    // cut pre-roll sets and release deadlines are forgotten.
    void forget_pending_player_work();
    // The players of `runtimes` are taken apart before their clips go (see
    // `detach_preview_runtimes_for_bulk_clear`), each handed to the
    // deleted-clip disposal.
    void retire_runtimes_for_clear(const QList<std::shared_ptr<LayerRuntime>> &runtimes, const QString &label);
    // No clip is active or preloaded and the index is empty and current.
    void forget_active_clips();
    // A deleted clip leaves every set of active, preloaded, cut and audio work.
    void forget_clip(const QString &layer_id);

    // ---- Shutdown's share ----
    // Nothing pending runs any more: the clock stops, seeks, still and
    // proxy queues, cut hand-offs, deferred evictions and player syncs are
    // dropped (the generations move on, so late answers are ignored).
    void drop_pending_work_for_shutdown();
    // Playback is over without a pause's work: the flag drops and the
    // window's own output is muted.
    void mark_stopped_for_shutdown();
    // What retirements still run (players, runtimes, unloads, disposals).
    ShutdownRetirementState retirement_state() const;
    void clear_paused_still_cache() {
        _paused_still_cache = {};
        _paused_still_cache_sizes = {};
    }
    // Proxies are built without being asked (VELMORA_AUTO_BUILD_PREVIEW_PROXIES).
    bool auto_build_preview_proxies() const { return _auto_build_preview_proxies; }
    void set_auto_build_preview_proxies(bool on) { _auto_build_preview_proxies = on; }
    // The folder proxies are written to; made on first use when not given.
    void set_proxy_cache_dir(const QString &path) { _preview_proxy_cache_dir = path; }
    // Built proxies by key, and paused stills by cache key: file paths.
    const OrderedMap<QString, QString> &preview_proxy_results() const { return _preview_proxy_results; }
    const OrderedMap<QString, QString> &paused_still_cache() const { return _paused_still_cache; }
    qint64 paused_still_generation() const { return _paused_still_generation; }
    const QTimer *paused_still_timer() const { return _paused_still_timer; }
    const QTimer *seek_timer() const { return _preview_seek_timer; }
    // A seek burst waits for its flush.
    bool seek_pending() const { return _pending_preview_seek_ms.has_value(); }
    // Players whose sync waits for a free slot: (position, generation) of
    // the clip's deferred sync; the generation of the last pass.
    std::optional<std::pair<qint64, qint64>> pending_player_sync(const QString &layer_id) const {
        const auto *found = _preview_pending_player_sync.find(layer_id);
        return found ? std::optional<std::pair<qint64, qint64>>(*found) : std::nullopt;
    }
    bool player_syncs_pending() const { return !_preview_pending_player_sync.isEmpty(); }
    qint64 sync_generation() const { return _preview_sync_generation; }
    // Visual hand-offs at cuts wait for their incoming clip's frame.
    bool cut_visual_handoffs_pending() const { return !_preview_cut_visual_waits.isEmpty(); }
    // A bulk detach (a project clear or a whole restore) was asked for or runs.
    bool bulk_retirement_running() const {
        return _preview_bulk_retirement_requested || _preview_bulk_retirement_in_progress;
    }
    // The sound: the audio master, the clips playing sound, the clips whose
    // sound waits for the sync hold, the synchronised group, the clips on
    // detached players, and the sync state last shown.
    const std::optional<QString> &audio_master_id() const { return _preview_audio_master_id; }
    const OrderedSet<QString> &active_audio_ids() const { return _preview_active_audio_ids; }
    const OrderedSet<QString> &audio_sync_pending_ids() const { return _preview_audio_sync_pending_ids; }
    const OrderedSet<QString> &audio_sync_group_ids() const { return _preview_audio_sync_group_ids; }
    const OrderedSet<QString> &detached_audio_ids() const { return _preview_detached_audio_ids; }
    const QString &audio_sync_status_token() const { return _preview_audio_sync_last_status_token; }

    // ---- What tests and benchmarks observe ----------------------------------
    PreviewCounters counters() const;
    std::optional<qint64> pending_seek_ms() const { return _pending_preview_seek_ms; }
    qint64 playback_origin_ms() const { return _playback_origin_ms; }
    double playback_started_at() const { return _playback_started_at; }
    std::uint64_t last_player_serial() const { return _preview_player_serial_last; }
    const OrderedMap<QString, std::pair<qint64, qint64>> &pending_player_syncs() const {
        return _preview_pending_player_sync;
    }
    bool bulk_retirement_requested() const { return _preview_bulk_retirement_requested; }
    bool bulk_retirement_in_progress() const { return _preview_bulk_retirement_in_progress; }
    const std::optional<std::tuple<qint64, bool, std::optional<QString>>> &bulk_parked_sync() const {
        return _preview_bulk_parked_sync;
    }
    // The teardown queues: idle players waiting for eviction, clips whose
    // players are unloaded on request, deleted clips and detached sound.
    const QList<std::tuple<QString, QString, std::shared_ptr<LayerRuntime>>> &deferred_eviction_queue() const {
        return _preview_deferred_eviction_queue;
    }
    const OrderedSet<QString> &deferred_eviction_ids() const { return _preview_deferred_eviction_ids; }
    bool deferred_eviction_scheduled() const { return _preview_deferred_eviction_scheduled; }
    const QList<std::pair<std::shared_ptr<LayerRuntime>, bool>> &explicit_unload_queue() const {
        return _preview_explicit_unload_queue;
    }
    const QSet<quintptr> &explicit_unload_runtime_ids() const { return _preview_explicit_unload_runtime_ids; }
    bool explicit_unload_active() const { return _preview_explicit_unload_active; }
    const QSet<quintptr> &retiring_player_tokens() const { return _preview_retiring_player_tokens; }
    const QList<std::shared_ptr<LayerRuntime>> &deleted_runtime_queue() const { return _deleted_preview_runtime_queue; }
    bool deleted_runtime_disposal_active() const { return _deleted_preview_runtime_disposal_active; }
    const QList<DetachedAudioDisposal> &detached_audio_disposal_queue() const { return _detached_audio_disposal_queue; }
    bool detached_audio_disposal_active() const { return _detached_audio_disposal_active; }
    // Cut continuity: outgoing clips still playing past a cut and when they
    // are released, the visual hand-offs waiting for their incoming frame,
    // and the measured pre-roll times.
    const OrderedSet<QString> &cut_tail_ids() const { return _preview_cut_tail_ids; }
    const OrderedMap<QString, double> &cut_release_deadlines() const { return _preview_cut_release_deadlines; }
    const OrderedMap<QString, CutVisualWait> &cut_visual_waits() const { return _preview_cut_visual_waits; }
    const OrderedMap<QString, QList<double>> &hot_preroll_samples() const { return _preview_hot_preroll_samples; }
    qint64 cut_visual_generation() const { return _preview_cut_visual_generation; }
    qint64 cut_audio_generation() const { return _preview_cut_audio_generation; }
    // Proxy builds waiting (keys, front first), their jobs, and whether the
    // running build is paused for playback.
    const QList<QString> &proxy_queue() const { return _preview_proxy_queue; }
    const OrderedMap<QString, PreviewProxyJob> &proxy_jobs() const { return _preview_proxy_jobs; }
    const QSet<QString> &proxy_enqueued() const { return _preview_proxy_enqueued; }
    bool proxy_suspended_for_playback() const { return _preview_proxy_suspended_for_playback; }
    // What the last paused-still request was for.
    const std::optional<QString> &paused_still_last_signature() const { return _paused_still_last_signature; }
    std::optional<qint64> paused_still_last_scheduled_position_ms() const {
        return _paused_still_last_scheduled_position_ms;
    }

    // ---- Test seams --------------------------------------------------------
    // Stand in for states a test cannot bring about on its own terms
    // (playing without the clock, a bulk detach asked for, a clip's players
    // in retirement, clips left in the sets of an earlier pass, work queued
    // by a worker that never ran) and for tuning values the environment sets.
    // Playing as far as every check is concerned, without the clock running.
    void set_playing_for_test(bool playing) { project_playing = playing; }
    void set_transport_rate_for_test(double rate) { _transport_playback_rate = rate; }
    void set_suspended_for_export_for_test(bool suspended) { _preview_suspended_for_export = suspended; }
    void set_bulk_retirement_requested_for_test(bool requested) { _preview_bulk_retirement_requested = requested; }
    void set_bulk_retirement_in_progress_for_test(bool running) { _preview_bulk_retirement_in_progress = running; }
    void set_explicit_unload_active_for_test(bool active) { _preview_explicit_unload_active = active; }
    void set_deleted_runtime_disposal_active_for_test(bool active) { _deleted_preview_runtime_disposal_active = active; }
    void set_runtime_retiring_for_test(quintptr runtime_id, bool retiring) {
        if (retiring)
            _preview_retiring_runtime_ids.insert(runtime_id);
        else
            _preview_retiring_runtime_ids.remove(runtime_id);
    }
    void fill_audio_sync_sets_for_test(const QString &held_id, const QString &detached_id) {
        _preview_audio_sync_pending_ids.insert(held_id);
        _preview_detached_audio_ids.insert(detached_id);
        _preview_audio_sync_group_ids.insert(held_id);
    }
    void mark_active_for_test(const QString &layer_id) { _active_preview_ids.insert(layer_id); }
    void mark_hot_preroll_for_test(const QString &layer_id) { _preview_hot_preroll_ids.insert(layer_id); }
    void mark_cut_tail_for_test(const QString &layer_id) { _preview_cut_tail_ids.insert(layer_id); }
    void set_cut_release_deadline_for_test(const QString &layer_id, double deadline) {
        _preview_cut_release_deadlines.insert_or_assign(layer_id, deadline);
    }
    void set_cut_visual_wait_for_test(const QString &outgoing_id, const CutVisualWait &wait) {
        _preview_cut_visual_waits.insert_or_assign(outgoing_id, wait);
    }
    void clear_cut_visual_waits_for_test() { _preview_cut_visual_waits.clear(); }
    void set_pending_player_sync_for_test(const QString &layer_id, qint64 position_ms, qint64 generation) {
        _preview_pending_player_sync.insert_or_assign(layer_id, std::pair<qint64, qint64>{position_ms, generation});
    }
    void set_audio_master_for_test(const std::optional<QString> &layer_id) { _preview_audio_master_id = layer_id; }
    void set_audio_active_for_test(const QString &layer_id, bool active);
    void set_audio_sync_group_member_for_test(const QString &layer_id, bool member);
    void set_detached_audio_for_test(const QString &layer_id, bool detached);
    void set_audible_sync_enabled_for_test(bool enabled) { _preview_audible_sync_enabled = enabled; }
    void set_hot_preroll_enabled_for_test(bool enabled) { _preview_hot_preroll_enabled = enabled; }
    void set_hot_preroll_fixed_ms_for_test(std::optional<qint64> lead_ms) { _preview_hot_preroll_fixed_ms = lead_ms; }
    void set_cut_audio_crossfade_ms_for_test(qint64 ms) { _preview_cut_audio_crossfade_ms = ms; }
    void set_max_loaded_players_for_test(int players) { _preview_max_loaded_players = players; }
    void set_allocation_hints_for_test(int active_count, int reserve_slots) {
        _preview_allocation_active_count_hint = active_count;
        _preview_allocation_reserve_slots_hint = reserve_slots;
    }
    // A proxy build queued (with its finished file when `result_path` is
    // not empty), as a worker would have left it.
    void add_proxy_work_for_test(const QString &key, const PreviewProxyJob &job, const QString &result_path = {});
    void add_paused_still_for_test(const QString &cache_key, const QString &path, qint64 bytes);
    void set_paused_still_cache_limit_for_test(int count) { _paused_still_cache_limit = count; }
    void set_paused_still_last_signature_for_test(const std::optional<QString> &signature) {
        _paused_still_last_signature = signature;
    }
    // The teardown queues as a run of retirements would have left them.
    void fill_teardown_queues_for_test(const QList<std::shared_ptr<LayerRuntime>> &deleted,
                                       const QList<std::pair<std::shared_ptr<LayerRuntime>, bool>> &explicit_unloads,
                                       const QSet<quintptr> &explicit_unload_ids,
                                       const QList<DetachedAudioDisposal> &detached) {
        _deleted_preview_runtime_queue = deleted;
        _preview_explicit_unload_queue = explicit_unloads;
        _preview_explicit_unload_runtime_ids = explicit_unload_ids;
        _detached_audio_disposal_queue = detached;
    }

    // ---- Transport ---------------------------------------------------------
    void toggle_playback();                    // Space
    void increase_transport_playback_rate();  // L
    void decrease_transport_playback_rate();  // J
    void pause_project_playback();            // K, and every pause before edits
    // While ffmpeg runs the preview holds no decoders: pending syncs are
    // dropped, playback pauses, the canvas keeps its last picture and every
    // loaded player is handed to the playback teardown.
    void suspend_for_export();
    // The players come back at the playhead; the frozen picture stays a
    // little longer (350 ms) while they catch up.
    void resume_after_export();
    // Returns false (refreshing the rate display) when the rate is unchanged.
    bool set_transport_playback_rate(double rate, const QString &reason);
    void on_project_playback_tick();

    // ---- Playhead and seeks ------------------------------------------------
    // The playback side of moving the playhead: the host's position, its
    // display, and a synchronisation pass.
    void set_project_position(qint64 position_ms, bool force_players = true,
                               bool preserve_timeline_view = false);
    // Moves the playhead at once and flushes the players once a burst ends.
    void seek_to_position(qint64 position_ms);
    void seek_to_frame_position(qint64 position_ms);
    void seek_to_frame_position_from_mouse(qint64 position_ms);
    void seek_relative(qint64 offset_ms);
    void seek_frames(int frame_count);
    void seek_edit_point(int direction);
    void flush_preview_seek();

    // ---- Activity index ----------------------------------------------------
    void mark_timeline_activity_index_dirty() { _timeline_activity_index_dirty = true; }
    void rebuild_timeline_activity_index();

    // ---- The synchronisation pass and the player pool ----------------------
    void sync_overlay_players(qint64 position_ms, bool force_state = false,
                               const std::optional<QString> &preferred_pending_id = std::nullopt);
    bool ensure_preview_player(const std::shared_ptr<LayerRuntime> &runtime, bool required = false,
                               std::optional<qint64> sync_position_ms = std::nullopt,
                               std::optional<qint64> sync_generation = std::nullopt, bool cut_preroll = false);
    int preview_effective_loaded_cap(std::optional<int> active_count = std::nullopt,
                                     std::optional<int> reserve_slots = std::nullopt) const;
    int preview_player_hard_cap() const;
    bool preview_runtime_native_calls_blocked(const LayerRuntime &runtime) const;
    bool preview_player_eviction_backlogged() const;
    // Deleted clips, explicit unloads or retirements still hold players.
    bool players_still_releasing() const;
    void on_preview_media_status_changed(const QString &layer_id, QMediaPlayer::MediaStatus status,
                                          std::uint64_t player_serial);
    void check_preview_import_hold();
    bool preview_players_held_for_import() const { return _preview_import_hold_scheduled; }
    void schedule_pending_preview_sync_retry();
    void retry_pending_preview_player_sync();
    // Steps of the pass: split transfer at cuts, the sound, the preload
    // window with its cut pre-rolls, the detached players' drive, and the
    // cancelling of every pre-roll.
    QSet<QString> transfer_contiguous_preview_players(const QSet<QString> &previous_ids,
                                                      const QSet<QString> &active_ids);
    void preview_preload_step(qint64 position_ms, const QStringList &active_player_ids, QStringList &preloaded_ids,
                              QStringList &hot_preroll_ids, QStringList &prematerialized_ids);
    void apply_audio_track_selection(const std::shared_ptr<LayerRuntime> &runtime, bool allow_stream_switch,
                                      qint64 position_ms);
    void sync_detached_preview_audio(qint64 position_ms, bool force_state, const QStringList &entered_ids,
                                     bool periodic_drift_check);
    void cancel_all_cut_prerolls(const QString &reason = QStringLiteral("cancelled"));

    // ---- Cut continuity --------------------------------------------------
    // Reads the preload, cut continuity, hot pre-roll and cross-fade
    // switches (called once when the controller is wired).
    void read_cut_continuity_switches();
    // Lead, keys and samples (cut_preroll.cpp).
    QString cut_preroll_profile_key(const LayerRuntime &runtime) const;
    QString cut_preroll_source_key(const LayerRuntime &runtime) const;
    qint64 adaptive_cut_preroll_lead_ms(const LayerRuntime &runtime);
    void record_cut_preroll_readiness(const LayerRuntime &runtime, double elapsed_ms);
    // Request, latch and gate (cut_preroll.cpp).
    bool update_cut_preroll_ready(const std::shared_ptr<LayerRuntime> &runtime,
                                  std::optional<qint64> position_ms = std::nullopt);
    bool issue_cut_preroll_correction(const std::shared_ptr<LayerRuntime> &runtime, qint64 target_ms,
                                      qint64 current_ms, const QString &reason);
    std::pair<bool, QString> evaluate_cut_handoff_gate(const std::shared_ptr<LayerRuntime> &runtime,
                                                       qint64 target_ms, qint64 current_ms,
                                                       QMediaPlayer::MediaStatus status,
                                                       QMediaPlayer::PlaybackState playback_state);
    // Visual hand-off and tail release (cut_handoff.cpp).
    void hold_outgoing_cut_frame(const std::shared_ptr<LayerRuntime> &outgoing, qint64 position_ms);
    void schedule_cut_visual_handoff(const std::shared_ptr<LayerRuntime> &outgoing,
                                     const std::shared_ptr<LayerRuntime> &incoming, qint64 position_ms);
    void schedule_cut_tail_release(const std::shared_ptr<LayerRuntime> &outgoing,
                                   const std::shared_ptr<LayerRuntime> &incoming, bool handoff_ready);
    void cancel_cut_visual_handoffs();
    // Audio cross-fade (cut_crossfade.cpp).
    bool cut_audio_pair_eligible(const LayerRuntime &outgoing, const LayerRuntime &incoming) const;
    void start_cut_audio_crossfade(
        const QList<std::pair<std::shared_ptr<LayerRuntime>, std::shared_ptr<LayerRuntime>>> &pairs,
        qint64 position_ms);
    void cancel_cut_audio_crossfade();
    // An undo or redo changed which clips play on which track: the pending
    // visual hand-offs and the running cross-fade belong to the old layout.
    void cancel_cut_handoffs_for_track_members();
    // Split transfer (split_transfer.cpp).
    bool transfer_contiguous_preview_player(const std::shared_ptr<LayerRuntime> &outgoing,
                                             const std::shared_ptr<LayerRuntime> &incoming,
                                             bool allow_paused = false);

    // ---- Player teardown (player_teardown.cpp) -----------------------------
    // Idle players leave one at a time: queued, quiesced (muted, paused,
    // item hidden), fenced, then destroyed producer first.  Returns whether
    // the eviction was queued; refused for active, protected, queued or
    // retiring clips.
    bool queue_preview_player_eviction(const std::shared_ptr<LayerRuntime> &runtime, const QString &reason);
    void track_retiring_preview_player(QObject *player, std::function<void()> completion = {});
    // Runs `callback` once, on a later turn, after the canvas presented
    // `minimum_swaps` more frames and every given player left PlayingState,
    // or after the time-out.
    void wait_for_preview_retirement_boundary(std::function<void()> callback, const QString &label,
                                              const QList<QPointer<QMediaPlayer>> &players = {},
                                              int minimum_swaps = 2, int timeout_ms = 480);
    // Destroys every player of `runtimes` (and of the teardown queues)
    // before a project clear drops them; blocks in nested event loops that
    // exclude user input.  Returns the runtimes handled; throws Error on
    // re-entry or when earlier retirements never finish.
    QList<std::shared_ptr<LayerRuntime>> detach_preview_runtimes_for_bulk_clear(
        const QList<std::shared_ptr<LayerRuntime>> &runtimes, const QString &label);

    // ---- Drift correction (preview_drift.cpp) ------------------------------
    // Sets the rate correction (near 1.0, within the largest adjustment) on
    // the clip's player; nothing for a retiring clip, and a clip without a
    // player only returns to 1.0.
    void set_preview_playback_rate(const std::shared_ptr<LayerRuntime> &runtime, double rate,
                                   const QString &reason = {}, std::optional<double> max_adjustment = std::nullopt);
    // Back to 1.0; also pushes a new transport or clip rate to the player.
    void reset_preview_playback_rate(const std::shared_ptr<LayerRuntime> &runtime);
    // Repositions the player and starts measuring how long the seek takes
    // to land.  Drift seeks ("periodic-drift") keep a cool-down per player.
    bool hard_seek_preview_player(const std::shared_ptr<LayerRuntime> &runtime, qint64 target_ms,
                                  const QString &reason, bool is_master);
    void on_preview_position_changed(const QString &layer_id, qint64 position_ms,
                                     const QPointer<QMediaPlayer> &source_player);
    // The pass's drift rules for one active clip holding a player; the
    // signed drift is target minus player position.
    void apply_preview_drift_rules(const std::shared_ptr<LayerRuntime> &runtime, qint64 target_ms,
                                   qint64 signed_drift_ms, bool forced, bool entered, bool prepared_cut,
                                   bool periodic_due, bool is_master);

    // ---- Explicit unloads and deleted clips (preview_retirement.cpp) ------
    // A live clip's players must go (proxy or quality change, relink, ...):
    // muted, paused and hidden now, destroyed in turn.  The thumbnail shows
    // meanwhile when `show_fallback` is set.
    void destroy_preview_player(const std::shared_ptr<LayerRuntime> &runtime, bool show_fallback = true);
    // A deleted clip's players: muted and hidden now, destroyed once the
    // project is paused and no restore runs.  True when a retirement now
    // owns them (queued here, or a running bulk detach); the canvas item is
    // then removed by that retirement.
    bool queue_deleted_preview_runtime_disposal(const std::shared_ptr<LayerRuntime> &runtime);

    // ---- Paused high-resolution stills (paused_stills.cpp) ----------------
    // Reads NOVUE_DISABLE_PAUSED_STILL and VELMORA_AUTO_BUILD_PREVIEW_PROXIES
    // (before the preview widgets are built); connects the still timer.
    void read_asset_switches();
    void connect_paused_stills();
    std::pair<int, int> paused_still_target_size(const LayerRuntime &runtime) const;
    qint64 paused_still_source_ms(const LayerRuntime &runtime, qint64 position_ms) const;
    void schedule_paused_high_res_stills(int delay_ms = 420);
    void cancel_paused_still_requests(bool hide = false, bool clear_cache = false);
    void hide_paused_high_res_stills();
    void prepare_paused_high_res_stills();
    void start_next_paused_still_worker();
    qint64 paused_still_cache_bytes() const;
    void prune_paused_still_cache();
    void on_paused_still_toggled(bool checked);

    // ---- Following the project (preview_asset_upkeep.cpp) -----------------
    // A track's sound or picture switched while stopped: the stills shown
    // may no longer be what the canvas shows, so they go and new ones are
    // asked for.  The slot of the project model's change signal.
    void follow_project_change(const ProjectState &state, const ChangeSet &changes);
    // An undo or redo of a few clips: clips whose deinterlace mode changed
    // lose their player and proxy; the video clips named get their proxy
    // asked for again; while stopped, stills are asked for.
    void follow_history_patch(const QStringList &unloaded_ids, const QStringList &proxy_ids);
    // The idle memory clean-up's share: the proxy queue, jobs, marks and
    // results keep only keys of the clips that are still there (and the
    // running build's); proxy files on disk stay.
    void prune_preview_proxy_keys();

    // ---- Preview quality and proxies (preview_proxies.cpp) ----------------
    QString preview_proxy_key(const QString &path, const PreviewProfile &profile,
                               const QString &deinterlace_mode = QStringLiteral("off"));
    void update_metrics_frame_budget();
    // Slot of the quality combo: everything previewed restarts under the new profile.
    void on_preview_quality_changed();
    void queue_preview_proxy(const std::shared_ptr<LayerRuntime> &runtime);
    void queue_all_preview_proxies(const QString &reason = QStringLiteral("automatic"));
    void start_next_preview_proxy();
    bool cancel_preview_proxy_queue(int wait_for_stop_ms = 5000);
    // Test seams: the proxy worker made in place of the real one, and how a
    // proxy worker is paused and resumed (the real worker's pause and resume
    // when empty).
    using PreviewProxyWorkerFactory = std::function<media::PreviewProxyWorker *(
        const QString &key, const PreviewProxyJob &job, const QString &output, const QString &encoder)>;
    void set_proxy_worker_factory_for_test(PreviewProxyWorkerFactory factory) {
        _preview_proxy_worker_factory = std::move(factory);
    }
    void set_proxy_pause_calls_for_test(std::function<bool(QThread *)> pause, std::function<bool(QThread *)> resume) {
        _preview_proxy_pause_call = std::move(pause);
        _preview_proxy_resume_call = std::move(resume);
    }

    // ---- Queries read by the diagnostics -----------------------------------
    // (width, height, frame rate) of the proxy profile in force; none for
    // the source itself.
    std::optional<std::tuple<int, int, double>> preview_profile() const;
    int preview_live_player_count() const;
    // Clips whose runtime holds a player with its media loaded.
    int preview_loaded_player_count() const;

    PreviewDiagnostics diagnostics() const;
    // The runtime line's parts about the transport ("transport=...") and
    // the player pool with its cut continuity ("players active=...").
    QString transport_runtime_text() const;
    QString players_runtime_text() const;

    // ---- Preview sound (preview_audio.cpp) ---------------------------------
    // The pass's own sound steps (the audio step, the clip's stream, volume
    // and mute, the detached players' drive) stand with the pass.

    QString audio_sync_offset_cache_key(const LayerRuntime &reference, const LayerRuntime &candidate) const;
    void cache_preview_audio_offset_result(const QString &key, const AudioOffsetMatch &value);
    std::optional<AudioOffsetMatch> audio_sync_similarity_offset(const LayerRuntime &reference,
                                                                 const LayerRuntime &candidate, qint64 position_ms);
    AudioSyncMatches matching_preview_audio_sync_offsets(const QStringList &audio_ids,
                                                         const std::optional<QString> &master_id, qint64 position_ms);
    // Shows a sync state once: nothing while the token is the last shown.
    void show_preview_audio_sync_status(const QString &token, const QString &message);
    // Detached audio players.
    void ensure_detached_audio_player(const std::shared_ptr<LayerRuntime> &runtime);
    void destroy_detached_audio_player(const std::shared_ptr<LayerRuntime> &runtime);
    // The sync hold.
    void arm_preview_audio_sync(const QStringList &audio_ids, const std::optional<QString> &master_id,
                                bool hold_master = false);
    void clear_preview_audio_sync_hold(const std::optional<QStringList> &layer_ids = std::nullopt);
    void check_preview_audio_sync_release();

private:
    // =======================================================================
    // The pass's own steps and the bookkeeping behind the operations above,
    // under the same headings: used by the controller's files in playback/
    // only.
    // =======================================================================
    // ShutdownMediaTeardown adopts the teardown queues and retires the players at shutdown.
    friend class ShutdownMediaTeardown;
    // ---- Shutdown's adoption of the teardown queues -------------------------
    // Every runtime and detached player still waiting in a retirement queue,
    // handed over at once; the queues and their scheduling marks are empty
    // afterwards.
    struct PendingTeardown {
        QList<std::shared_ptr<LayerRuntime>> deleted_runtimes;
        QList<DetachedAudioDisposal> detached_audio;
        QList<std::shared_ptr<LayerRuntime>> explicit_unloads;
    };
    PendingTeardown take_pending_teardown();

    // ---- Transport ---------------------------------------------------------
    void _apply_transport_rate_to_players(const QString &reason);
    double _transport_actual_playback_rate(double clip_rate, double sync_correction = 1.0) const;

    // ---- Activity index ----------------------------------------------------
    void ensure_timeline_activity_index();

    // ---- The synchronisation pass and the player pool ----------------------
    void _ensure_preview_loaded(const std::shared_ptr<LayerRuntime> &runtime, bool cut_preroll = false);
    void _trim_preview_cache(const QSet<QString> &active_layer_ids);
    // The pool's slots as the switches and the tuning set them.
    PoolBudget _pool_budget() const;
    bool _preview_primary_player_retirement_in_progress() const;
    QString _effective_preview_media_path(const LayerRuntime &runtime) const;
    void _connect_preview_player_signals(const std::shared_ptr<LayerRuntime> &runtime, QMediaPlayer *player);
    void _disconnect_preview_player_signals(QMediaPlayer *player);
    // A paused clip the playhead wants while an import runs: it shows its
    // still and waits; a check every IMPORT_HOLD_POLL_MS runs one pass at
    // the playhead once the import is done.
    void _hold_preview_player_for_import(const std::shared_ptr<LayerRuntime> &runtime);
    void _defer_preview_player_sync(const std::shared_ptr<LayerRuntime> &runtime, qint64 position_ms,
                                    qint64 generation);
    void _preview_audio_step(const QStringList &audible_ids, qint64 position_ms, bool force_state, bool playing);

    // ---- Cut continuity --------------------------------------------------
    bool _layer_visual_enabled(const LayerRuntime &runtime) const;
    // Preload window (preload_window.cpp).
    qint64 _effective_preview_preload_horizon_ms() const;
    // Lead, keys and samples (cut_preroll.cpp).
    qint64 _cut_preroll_available_lead_ms(const LayerRuntime &runtime);
    static qint64 _runtime_live_video_frame_serial(const LayerRuntime &runtime);
    void _prepare_cut_bridge_thumbnail(LayerRuntime &runtime);
    // Request, latch and gate (cut_preroll.cpp).
    bool _start_or_update_cut_preroll(const std::shared_ptr<LayerRuntime> &runtime, qint64 boundary_ms,
                                      qint64 timeline_position_ms);
    bool _clear_cut_ready_latch(LayerRuntime &runtime, const QString &reason, bool log_event = true);
    void _keep_cut_ready_latch(LayerRuntime &runtime, const QString &reason, const QString &detail = {});
    void _reset_cut_preroll_runtime(const std::shared_ptr<LayerRuntime> &runtime, bool pause_player = true,
                                    bool mute_audio = true, bool clear_pending = true,
                                    const QString &reason = QStringLiteral("player-reassigned"));
    // Visual hand-off and tail release (cut_handoff.cpp).
    static bool _runtime_has_live_video_frame(const LayerRuntime &runtime);
    qint64 _canvas_presentation_serial() const;
    void _request_canvas_presentation();
    static bool _runtime_has_bridge_thumbnail(const LayerRuntime &runtime);
    static bool _set_runtime_visual_bridge(LayerRuntime &runtime, bool active);
    static void _restore_cut_outgoing_z(LayerRuntime &runtime);
    void _restore_cut_incoming_visual(LayerRuntime &runtime);
    // The timer steps of one visual hand-off and of one tail release.
    using CutRuntimePair = std::pair<std::shared_ptr<LayerRuntime>, std::shared_ptr<LayerRuntime>>;
    std::optional<CutRuntimePair> _cut_handoff_valid_pair(const std::shared_ptr<CutVisualHandoff> &handoff);
    void _cut_handoff_poll(const std::shared_ptr<CutVisualHandoff> &handoff);
    void _cut_handoff_start_presentation(const std::shared_ptr<CutVisualHandoff> &handoff, const QString &kind);
    void _cut_handoff_poll_presentation(const std::shared_ptr<CutVisualHandoff> &handoff);
    void _cut_handoff_presentation_complete(const std::shared_ptr<CutVisualHandoff> &handoff, const QString &kind);
    void _cut_handoff_hide_outgoing(const std::shared_ptr<CutVisualHandoff> &handoff, LayerRuntime &outgoing);
    void _cut_handoff_finish(const std::shared_ptr<CutVisualHandoff> &handoff, const QString &reason);
    void _cut_tail_release_when_safe(const QString &layer_id, const QString &incoming_id,
                                     const QPointer<QMediaPlayer> &player, bool handoff_ready, double deadline);
    // Split transfer (split_transfer.cpp).
    bool _can_transfer_contiguous_preview_player(const std::shared_ptr<LayerRuntime> &outgoing,
                                                 const std::shared_ptr<LayerRuntime> &incoming,
                                                 bool allow_paused = false);
    // Whether `incoming` will take over `outgoing`'s player at their cut once
    // `outgoing` plays (it is still to come): such a continuation gets no
    // player of its own beforehand, or it could not take the running one.
    bool _will_continue_split_player(const std::shared_ptr<LayerRuntime> &outgoing,
                                     const std::shared_ptr<LayerRuntime> &incoming);
    SplitTransferInput _split_transfer_input(const LayerRuntime &outgoing, const LayerRuntime &incoming,
                                             bool allow_paused);
    // While the player of a clip runs on into the next piece of its split,
    // the clip's item keeps its last frame instead of showing the next
    // piece's: `hold` limits the player's frames to the clip's source out
    // point, otherwise every frame is shown.
    void _hold_player_frames_at_clip_end(LayerRuntime &runtime, bool hold);

    // ---- Player teardown (player_teardown.cpp) -----------------------------
    void _process_preview_player_eviction_queue();
    void _finish_preview_player_eviction(const QString &layer_id, const QString &reason,
                                         const std::shared_ptr<LayerRuntime> &runtime);
    void _schedule_next_preview_player_eviction();
    // The one destruction every retirement uses: the player is deleted and
    // awaited while the item still holds it, then the runtime and item let
    // go of it, a second fence passes and the outputs go.
    void _destroy_preview_player_playback_safe(const std::shared_ptr<LayerRuntime> &runtime, bool clear_global_state,
                                               const QString &reason,
                                               std::function<void()> before_native_delete = {},
                                               std::function<void()> completion = {});
    void _on_retiring_preview_player_destroyed(quintptr token);
    // The clip's ids leave the per-clip sets of cut and audio work.
    void _forget_preview_clip_memberships(const QString &layer_id);

    // ---- Drift correction (preview_drift.cpp) ------------------------------
    void _complete_preview_seek_recovery(const std::shared_ptr<LayerRuntime> &runtime, qint64 position_ms);

    // ---- Explicit unloads and deleted clips (preview_retirement.cpp) ------
    void _process_explicit_preview_unload_queue();
    void _finish_explicit_preview_unload(const std::shared_ptr<LayerRuntime> &runtime, bool show_fallback);
    void _process_deleted_preview_runtime_disposal();
    void _detach_deleted_preview_runtime_disposal();
    void _finish_deleted_preview_runtime_disposal();

    // ---- Paused high-resolution stills (paused_stills.cpp) ----------------
    QString _paused_still_cache_key(const LayerRuntime &runtime, qint64 source_ms, int width, int height) const;
    void _show_paused_still(LayerRuntime &runtime, const QString &path, const QString &cache_key);
    void _on_paused_still_succeeded(const QString &token, const QString &image_path);
    void _on_paused_still_failed(const QString &token, const QString &message);
    void _on_paused_still_finished(QThread *worker);

    // ---- Preview quality and proxies (preview_proxies.cpp) ----------------
    std::optional<PreviewProfile> _preview_proxy_profile() const;
    double _expected_frame_rate(double reference_fps) const;
    QString _preferred_proxy_encoder() const;
    QString _proxy_cache_directory();
    bool _apply_available_preview_proxies();
    void _suspend_preview_proxy_for_playback();
    void _resume_preview_proxy_after_playback();
    void _on_preview_proxy_progress(const QString &token, int percent);
    void _on_preview_proxy_succeeded(const QString &token, const QString &proxy_path);
    void _on_preview_proxy_failed(const QString &token, const QString &message);
    void _on_preview_proxy_cancelled(const QString &token);
    void _on_preview_proxy_finished(QThread *worker);
    bool _is_current_preview_proxy_signal(QObject *sender) const;
    // Keys of every base and video clip with a path under the profile.
    QSet<QString> _live_preview_proxy_keys();

    // ---- Preview sound (preview_audio.cpp) ---------------------------------
    // Reads the audible and detached sync switches and connects the hold's
    // 20 ms timer.
    void _connect_preview_audio_sync();
    bool _layer_audio_enabled(const LayerRuntime &runtime) const;
    Json _audio_sync_cache_state_key(const LayerRuntime &runtime) const;
    AudioSyncMatches _limit_high_precision_audio_matches(const AudioSyncMatches &matches,
                                                         const std::optional<QString> &master_id) const;
    // Stop's share: holds released, sync sets and status token emptied,
    // detached players destroyed.
    void _stop_preview_audio_sync();
    // Detached audio players.
    void trim_detached_audio_players(const QSet<QString> &keep_ids);
    void _process_detached_audio_disposal();
    void _finish_detached_audio_disposal(const QPointer<QAudioOutput> &output, const QString &layer_id);

private:
    // =======================================================================
    // State.  The window, the playback code beside the controller and the
    // tests ask for it through the operations above.  The switches hold their
    // values for an empty environment.  The playback
    // code reads their environment switches (preload, active window,
    // audible and detached sync, cut continuity, hot pre-roll, cross-fade,
    // forced sync mode) when it is built.
    // =======================================================================

    // Transport and clock.
    bool project_playing = false;
    QList<double> _transport_playback_rates{1.0, 2.0, 3.0, 4.0};
    double _transport_playback_rate = 1.0;
    qint64 _transport_rate_change_total = 0;
    int _project_timer_base_interval_ms = 50;
    qint64 _playback_origin_ms = 0;
    double _playback_started_at = 0.0;
    QPointer<QTimer> project_timer;  // made by the window, precise, 50 ms
    // The window's own player and its audio output (none without a device).
    QPointer<QMediaPlayer> player;
    QPointer<QAudioOutput> audio_output;

    // Seeks.
    QPointer<QTimer> _preview_seek_timer;  // single shot, 70 ms
    std::optional<qint64> _pending_preview_seek_ms;

    // The message shown in place of the canvas when it could not be built.
    QString _preview_fallback_message;
    // Set while an export runs: no player is made or synchronised.
    bool _preview_suspended_for_export = false;

    // Player pool and teardown.
    std::uint64_t _preview_player_serial_last = 0;  // serials of preview players, never reused
    qint64 _preview_use_counter = 0;
    int _preview_max_loaded_players = 8;
    qint64 _preview_player_created_total = 0;
    qint64 _preview_player_destroyed_total = 0;
    QSet<quintptr> _preview_retiring_player_tokens;
    QHash<quintptr, QList<std::function<void()>>> _preview_retiring_player_callbacks;
    QSet<quintptr> _preview_retiring_runtime_ids;
    QList<std::pair<std::shared_ptr<LayerRuntime>, bool>> _preview_explicit_unload_queue;
    QSet<quintptr> _preview_explicit_unload_runtime_ids;
    bool _preview_explicit_unload_active = false;
    bool _preview_bulk_retirement_requested = false;
    bool _preview_bulk_retirement_in_progress = false;
    // The last pass asked for during a bulk detach: (position, forced,
    // preferred id), replayed once it ends.
    std::optional<std::tuple<qint64, bool, std::optional<QString>>> _preview_bulk_parked_sync;
    OrderedMap<QString, std::pair<qint64, qint64>> _preview_pending_player_sync;  // id -> (position, generation)
    bool _preview_pending_sync_retry_scheduled = false;
    bool _preview_import_hold_scheduled = false;  // a check of the import hold is queued
    qint64 _preview_sync_generation = 0;
    int _preview_allocation_active_count_hint = 0;
    int _preview_allocation_reserve_slots_hint = 0;
    qint64 _preview_player_allocation_blocked_total = 0;
    qint64 _preview_player_allocation_retry_total = 0;
    QList<std::tuple<QString, QString, std::shared_ptr<LayerRuntime>>> _preview_deferred_eviction_queue;
    OrderedSet<QString> _preview_deferred_eviction_ids;
    bool _preview_deferred_eviction_scheduled = false;
    QList<std::shared_ptr<LayerRuntime>> _deleted_preview_runtime_queue;
    bool _deleted_preview_runtime_disposal_scheduled = false;
    bool _deleted_preview_runtime_disposal_active = false;
    QList<DetachedAudioDisposal> _detached_audio_disposal_queue;
    bool _detached_audio_disposal_scheduled = false;
    bool _detached_audio_disposal_active = false;

    // Preload, hot pre-roll and cut continuity.
    qint64 _preview_preload_horizon_ms = 5000;
    OrderedSet<QString> _preview_preloaded_ids;
    bool _preview_preload_enabled = true;
    bool _preview_cut_continuity_enabled = true;
    bool _preview_hot_preroll_enabled = true;
    std::optional<qint64> _preview_hot_preroll_fixed_ms;
    qint64 _preview_hot_preroll_default_ms = 1500;
    qint64 _preview_hot_preroll_min_ms = 800;
    qint64 _preview_hot_preroll_max_ms = 2500;
    qint64 _preview_hot_preroll_margin_ms = 300;
    OrderedMap<QString, QList<double>> _preview_hot_preroll_samples;  // at most 24 samples each
    qint64 _preview_hot_preroll_last_lead_ms = 1500;
    int _preview_hot_preroll_slots = 1;
    int _preview_cut_burst_slots = 1;
    qint64 _preview_hot_preroll_activation_drift_ms = 260;
    qint64 _preview_hot_preroll_final_correction_window_ms = 650;
    int _preview_hot_preroll_max_corrections = 2;
    qint64 _preview_hot_preroll_correction_cooldown_ms = 180;
    qint64 _preview_cut_audio_crossfade_ms = 8;
    qint64 _preview_cut_release_delay_ms = 360;
    qint64 _preview_cut_unready_release_delay_ms = 500;
    OrderedSet<QString> _preview_hot_preroll_ids;
    // Active clips whose running player the next piece of their split will
    // take over at the cut (rebuilt by every playing pass's preload step).
    QSet<QString> _preview_split_handover_ids;
    OrderedSet<QString> _preview_cut_tail_ids;
    OrderedMap<QString, double> _preview_cut_release_deadlines;
    qint64 _preview_cut_visual_bridge_delay_ms = 550;
    qint64 _preview_cut_visual_present_timeout_ms = 650;
    qint64 _preview_cut_visual_live_timeout_ms = 2500;
    qint64 _preview_cut_visual_generation = 0;
    OrderedMap<QString, CutVisualWait> _preview_cut_visual_waits;
    qint64 _preview_cut_visual_sink_total = 0;
    qint64 _preview_cut_visual_presented_total = 0;
    qint64 _preview_cut_visual_bridge_total = 0;
    qint64 _preview_cut_visual_bridge_timeout_total = 0;
    qint64 _preview_cut_audio_generation = 0;
    qint64 _preview_player_transfer_total = 0;
    qint64 _preview_player_transfer_failed_total = 0;
    qint64 _preview_cut_preload_hit_total = 0;
    qint64 _preview_cut_preload_miss_total = 0;
    qint64 _preview_hot_preroll_started_total = 0;
    qint64 _preview_hot_preroll_ready_total = 0;
    qint64 _preview_hot_preroll_hit_total = 0;
    qint64 _preview_hot_preroll_miss_total = 0;
    qint64 _preview_hot_preroll_slot_blocked_total = 0;
    qint64 _preview_hot_preroll_audio_crossfade_total = 0;
    qint64 _preview_hot_preroll_correction_total = 0;
    qint64 _preview_hot_preroll_final_correction_total = 0;
    qint64 _preview_hot_preroll_backlog_preserved_total = 0;
    qint64 _preview_hot_preroll_handoff_total = 0;
    qint64 _preview_hot_tail_release_total = 0;
    qint64 _preview_cut_boundary_hold_total = 0;
    qint64 _preview_cut_deferred_evict_total = 0;
    qint64 _preview_cut_timeout_release_total = 0;
    qint64 _preview_cut_visual_poll_interval_ms = 8;

    // Activity and the pass's bookkeeping.
    OrderedSet<QString> _active_preview_ids;
    OrderedSet<QString> _active_timeline_ids;
    std::shared_ptr<TimelineActivityIndex> _timeline_activity_index;
    bool _timeline_activity_index_dirty = true;
    bool _preview_active_window_enabled = true;
    int _preview_last_candidate_count = 0;
    qint64 _preview_sync_ticks = 0;
    qint64 _preview_sync_candidate_total = 0;
    qint64 _preview_sync_candidate_max = 0;

    // Drift and audio sync.
    double _preview_last_drift_sync = 0.0;
    std::optional<QString> _preview_audio_master_id;
    double _preview_drift_interval_seconds = 0.25;
    double _preview_rate_sync_deadzone_ms = 80.0;
    double _preview_rate_sync_hard_seek_ms = 1200.0;
    double _preview_rate_sync_max_adjustment = 0.03;
    double _preview_hard_seek_cooldown_seconds = 2.0;
    bool _preview_audible_sync_enabled = true;
    double _preview_audible_sync_deadzone_ms = 24.0;
    double _preview_audible_sync_hard_seek_ms = 420.0;
    double _preview_audible_sync_max_adjustment = 0.015;
    double _preview_audible_sync_fallback_adjustment = 0.005;
    double _preview_audible_sync_release_timeout_ms = 520.0;
    OrderedSet<QString> _preview_active_audio_ids;
    OrderedSet<QString> _preview_audio_sync_group_ids;
    bool _preview_detached_audio_enabled = true;
    OrderedSet<QString> _preview_detached_audio_ids;
    OrderedMap<QString, double> _preview_audio_sync_offsets;
    OrderedMap<QString, double> _preview_audio_sync_scores;
    int _preview_audio_sync_max_clips = 4;
    // Kept as the project load checkpoint stores it.
    OrderedMap<QString, Json> _preview_audio_sync_offset_cache;
    int _preview_audio_sync_offset_cache_limit = 128;
    QString _preview_audio_sync_forced_mode;
    QString _preview_audio_sync_last_status_token;
    double _preview_audio_offset_last_scan = 0.0;
    OrderedSet<QString> _preview_audio_sync_pending_ids;
    double _preview_audio_sync_started_at = 0.0;
    bool _preview_audio_sync_starting = false;
    QPointer<QTimer> _preview_audio_sync_timer;  // 20 ms, precise

    // Preview proxies.
    QString _preview_proxy_cache_root;
    // Whether pausing a build is tried (off as on Windows).
    bool _preview_proxy_pause_supported = true;
    PreviewProxyWorkerFactory _preview_proxy_worker_factory;
    std::function<bool(QThread *)> _preview_proxy_pause_call;
    std::function<bool(QThread *)> _preview_proxy_resume_call;
    QPointer<QThread> preview_proxy_worker;
    bool _preview_proxy_suspended_for_playback = false;
    qint64 _preview_proxy_pause_total = 0;
    qint64 _preview_proxy_cancel_restart_total = 0;
    qint64 _preview_proxy_request_total = 0;
    qint64 _preview_proxy_request_coalesced = 0;
    QList<QString> _preview_proxy_queue;  // keys, front first
    OrderedMap<QString, PreviewProxyJob> _preview_proxy_jobs;
    QSet<QString> _preview_proxy_enqueued;
    OrderedMap<QString, QString> _preview_proxy_results;
    bool _auto_build_preview_proxies = false;
    qint64 _preview_proxy_lightweight_skip_total = 0;
    qint64 _preview_proxy_autobuild_skip_total = 0;
    bool _pending_proxy_swap = false;

    // Paused high-resolution stills.
    bool _paused_still_forced_off = false;
    bool _paused_still_enabled = true;
    QPointer<QTimer> _paused_still_timer;  // single shot, 420 ms
    QPointer<QThread> paused_still_worker;
    qint64 _paused_still_generation = 0;
    QList<QString> _paused_still_queue;  // job tokens, first in first out
    OrderedMap<QString, PausedStillJob> _paused_still_jobs;
    std::optional<QString> _paused_still_last_signature;
    std::optional<qint64> _paused_still_last_scheduled_position_ms;
    qint64 _paused_still_request_total = 0;
    qint64 _paused_still_request_coalesced = 0;
    OrderedMap<QString, QString> _paused_still_cache;
    OrderedMap<QString, qint64> _paused_still_cache_sizes;
    int _paused_still_cache_limit = 32;
    qint64 _paused_still_cache_limit_bytes = 201326592;
    qint64 _paused_still_cache_evicted = 0;
    bool _paused_still_failure_reported = false;
    QString _paused_still_session_dir;
    QString _preview_proxy_cache_dir;  // made on first use
    // Each track's (sound, picture) switches as last announced.
    QHash<QString, std::pair<bool, bool>> _paused_still_track_switches;

    PreviewHost &host_;
    HostServices &services_;
};

}  // namespace velmora
