/*
 * Implements the host side of the preview controller with no behaviour of its own: queries return
 * a fixed value and notifications have empty bodies. A test derives from the class, overrides the
 * hooks it wants to observe and leaves the rest alone. No hook remembers what an earlier call told
 * it, so a setter never changes what a later query answers. Each hook is marked override, so a
 * signature changed in the interface fails to build here rather than going unanswered.
 */
#pragma once
// A preview host that answers every hook the window must give with the
// quiet answer (nothing running, nothing to show), so that each test's fake
// states only what it watches.  The services the controller is built with
// ride along (a sequence exists, no shutdown).

#include "playback/preview_controller.h"
#include "support/fake_host_services.h"

namespace velmora::testing {

class NullPreviewHost : public velmora::PreviewHost {
public:
    // Held by value and public: a test can adjust it directly, and it lives exactly as long as the
    // host, so whatever refers to it must be gone before the host is.
    FakeHostServices services{true};

    bool project_restore_busy() const override { return false; }
    bool source_reload_pending(const LayerRuntime &) override { return false; }
    bool playback_blocked_by_changed_sources() override { return false; }
    void update_position_ui(bool preserve_timeline_view) override {}
    void update_transport_ui() override {}
    void show_playing_state(bool playing) override {}
    void playback_active_changed(bool active) override {}
    void active_clips_changed() override {}
    void materialize_canvas_items(const QSet<QString> &active_ids) override {}
    void release_canvas_item(LayerRuntime &) override {}
    void set_canvas_playback_active(bool) override {}
    QVariantMap canvas_sync_stats() const override { return {}; }
    void reset_canvas_sync_stats() override {}
    // An absent serial is distinct from serial 0; a test that follows presentation has to override
    // this.
    std::optional<qint64> presentation_serial() const override { return std::nullopt; }
    void request_presentation_update() override {}
    void freeze_canvas_for_export() override {}
    void clear_canvas_export_freeze() override {}
    bool performance_monitor_enabled() const override { return false; }
    QString runtime_statistics_text() const override { return {}; }
    void record_operation_metric(const QString &category, double started_at, const QString &detail, double threshold_ms) override {}
    void record_playback_tick(double elapsed_ms) override {}
    void record_preview_seek(double elapsed_ms) override {}
    void record_hard_seek(const QString &reason, double drift_ms, const QString &layer_id, double target_ms, double current_ms, bool is_master, double call_ms) override {}
    void record_seek_recovery(const QString &reason, const QString &layer_id, double latency_ms, qint64 target_ms, qint64 position_ms) override {}
    std::optional<AudioPeaks> waveform_for_layer(const QString &layer_id) const override { return std::nullopt; }
    // The path comes back as given, without touching the disk, so tests can compare the strings
    // they wrote.
    QString canonical_media_path(const QString &path) const override { return path; }
    QString effective_audio_sync_accuracy() const override { return AUDIO_SYNC_AUTO; }
    void prepare_cut_bridge_thumbnail(LayerRuntime &) override {}
    std::optional<QString> ffmpeg_path() const override { return std::nullopt; }
    std::optional<QString> ffprobe_path() const override { return std::nullopt; }
    QSet<QString> available_encoders() const override { return {}; }
    bool save_busy() const override { return false; }
    bool encoder_audit_busy() const override { return false; }
    bool restore_probes_busy() const override { return false; }
    bool thumbnail_worker_running() const override { return false; }
    void start_next_thumbnail_worker_later() override {}
    // The one yes-or-no hook that answers true. It stays true after uncheck_paused_still_box(),
    // whose body is empty.
    bool paused_still_box_checked() const override { return true; }
    void uncheck_paused_still_box() override {}
    void mark_worker_started(QThread *worker, const QString &category, const QString &detail) override {}
    void record_worker_finished(QThread *worker) override {}
    void schedule_memory_cleanup(const QString &reason) override {}
    void set_expected_frame_rate(double fps) override {}
    // Stays 0.0 whatever set_expected_frame_rate() was told; override it where a real rate
    // matters.
    double reference_frame_rate() const override { return 0.0; }
    QString preview_quality_text() const override { return {}; }
    QString user_cache_root() const override { return {}; }
    QString application_root() const override { return {}; }
    void note_heartbeat() override {}
};

}  // namespace velmora::testing
