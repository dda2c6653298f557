/*
 * Gives the media import queue a counterpart that does nothing: the getters return false, zero, no
 * value, a null pointer or an empty list, and the commands have empty bodies, so no call changes
 * state. A fake derives from it and overrides the hooks it scripts or records, as FakeQueueHost
 * does, and inherits the rest. Hooks such as ffprobe_path, sourced_clips and create_clip are not
 * answered here, so the derived fake supplies them. The one piece of state is the services member,
 * which QueueBench passes to the queue's constructor next to the host.
 */
#pragma once
// An import host that answers every hook the window must give with the
// quiet answer (nothing running, nothing to show), so that each test's fake
// states only what it watches.  The services the queue is built with ride
// along (a sequence exists, no shutdown).

#include "media/media_import_queue.h"
#include "support/fake_host_services.h"

namespace velmora::media {

// Each hook is marked override, so a signature changed in MediaImportHost stops the build here
// instead of leaving a quiet answer that nothing calls.
class NullMediaImportHost : public MediaImportHost {
public:
    velmora::testing::FakeHostServices services{true};

    bool project_load_pending() override { return false; }
    bool edits_blocked() override { return false; }
    std::optional<QString> selected_clip_track_id() override { return std::nullopt; }
    QList<SourceClip> source_clips() override { return {}; }
    std::optional<QString> project_path() override { return std::nullopt; }
    void set_offline_clips(const QSet<QString> &offline_ids) override {}
    void give_reference_ids(const QList<std::pair<QString, QString>> &ids) override {}
    void check_dependencies() override {}
    void advance_project_generation() override {}
    void clear_offline_fallback() override {}
    // The refusal agrees with offline_fallback_requested below, which also says false: asking does
    // not change what a later check sees.
    bool request_offline_fallback(const QString &reason) override { return false; }
    bool offline_fallback_requested() override { return false; }
    void finish_offline_fallback() override {}
    void abandon_pending_project_load() override {}
    void import_subtitles(const QString &path, std::int64_t start_ms, const std::optional<QString> &target_track_id) override {}
    void clear_audio_sync_offsets() override {}
    bool restore_probes_held() override { return false; }
    AppliedSourceProbe apply_source_probe(const SourceProbeResult &result) override { return {}; }
    int apply_content_end(const QString &, const QString &, std::int64_t, std::int64_t) override { return 0; }
    QSet<QString> restore_probe_priority_layer_ids() override { return {}; }
    void publish_restore_probe_updates(const RestoreProbePublish &publish) override {}
    void start_next_preview_proxy() override {}
    // A fake whose test needs a program path overrides this, as FakeQueueHost does with a path
    // under /nonexistent.
    std::optional<QString> ffmpeg_path() override { return std::nullopt; }
    bool history_restore_running() override { return false; }
    QList<WaveformClip> waveform_clips() override { return {}; }
    QSet<QString> waveform_priority_layer_ids() override { return {}; }
    void patch_waveform_views(const QStringList &layer_ids, const QString &metric_prefix) override {}
    bool preview_mixing_audio() override { return false; }
    void restart_preview_audio_sync() override {}
    // A null store, so the pointer has to be tested before load or enqueue is called on it.
    // FakeQueueHost inherits this answer.
    std::shared_ptr<WaveformCacheStore> persistent_waveform_cache() override { return nullptr; }
    void source_probe_given_up(const QString &canonical) override {}
    void stop_work_on_changed_source(const QString &canonical) override {}
    void forget_clip_source_state(const QString &layer_id, bool forget_probe) override {}
    void show_replaced_image(const QString &layer_id, const QImage &image) override {}
    void patch_replaced_source_clips(const QStringList &layer_ids) override {}
    QList<ThumbnailClip> thumbnail_clips() override { return {}; }
    std::int64_t playhead_ms() override { return 0; }
    bool playback_running() override { return false; }
    QSet<QString> thumbnail_selection_ids() override { return {}; }
    ThumbnailView thumbnail_view() override { return {}; }
    bool project_save_busy() override { return false; }
    bool preview_suspended_for_export() override { return false; }
    bool paused_still_busy() override { return false; }
    // The same answer FakeQueueHost gives while its allocation_dir is empty: there is no allocator
    // to name a file.
    std::optional<QString> allocate_thumbnail_path(const QString &key_prefix) override { return std::nullopt; }
    // False because nothing is deleted here. A fake that wants the cleanup to count as done has to
    // say so itself.
    bool cleanup_cache_file(const QString &path) override { return false; }
    void set_clip_thumbnail_key(const QString &layer_id, const std::optional<QString> &key) override {}
    bool bind_clip_thumbnail(const QString &layer_id, const QString &path, bool show) override { return false; }
    void unbind_clip_thumbnail(const QString &layer_id) override {}
    void patch_thumbnail_views(const QStringList &layer_ids, const QString &metric_prefix) override {}
    void schedule_paused_high_res_stills() override {}
    void start_next_paused_still_worker() override {}
    // No dialog is opened, so no test blocks on one, and the calls to open and close need not be
    // paired.
    void open_wait_dialog(QThread *worker, const QString &message) override {}
    void close_wait_dialog(QThread *worker) override {}
    void set_relink_wait_text(const QString &message) override {}
    // The worker pointer is not kept, so it cannot dangle here after the thread is deleted.
    void worker_started(QThread *worker, const QString &category, const QString &detail) override {}
    void worker_finished(QThread *worker) override {}
    void record_operation_metric(const QString &category, double started_seconds, const QString &detail, double threshold_ms) override {}
};

}  // namespace velmora::media
