#pragma once
// A fake clock and a fake host for the media import queue's restore-time
// probes, waveform queue and thumbnail scheduler.  The queue's later steps run on the fake clock
// when a test advances it, and its workers are made but never started: the
// test emits their results and reports their end itself, so every step is
// deterministic and no test depends on the machine's speed.

#include "media/media_import_queue.h"
#include "media/null_media_import_host.h"
#include "media/source_identity.h"

#include <QSet>
#include <QThread>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using namespace velmora;
using namespace velmora::media;

// Single shots due at a fake time, run in due order (then in order made).
class FakeClock {
public:
    std::int64_t now_ms = 0;

    ScheduleStep scheduler() {
        return [this](int delay_ms, std::function<void()> step) {
            shots_.push_back({now_ms + std::max(0, delay_ms), next_++, std::move(step)});
        };
    }
    // Runs every shot due within the next `ms`, the ones they schedule too.
    void advance(std::int64_t ms) {
        const std::int64_t target = now_ms + ms;
        for (;;) {
            auto due = std::min_element(shots_.begin(), shots_.end(), [](const Shot &a, const Shot &b) {
                return a.due_ms != b.due_ms ? a.due_ms < b.due_ms : a.order < b.order;
            });
            if (due == shots_.end() || due->due_ms > target) break;
            now_ms = due->due_ms;
            std::function<void()> step = std::move(due->step);
            shots_.erase(due);
            step();
        }
        now_ms = target;
    }
    void settle() { advance(0); }

private:
    struct Shot {
        std::int64_t due_ms;
        std::uint64_t order;
        std::function<void()> step;
    };
    std::vector<Shot> shots_;
    std::uint64_t next_ = 0;
};

// One clip of the fake project: what sourced_clips and waveform_clips say.
struct FakeClip {
    FakeClip(QString id_, ClipKind kind_, QString path_, QString track_ = QStringLiteral("t1"),
             std::optional<VideoInfo> info_ = std::nullopt, bool offline_ = false, int stream_ = 0)
        : id(std::move(id_)), kind(kind_), path(std::move(path_)), track(std::move(track_)), info(std::move(info_)),
          offline(offline_), stream(stream_) {}
    QString id;
    ClipKind kind = ClipKind::Video;
    QString path;
    QString track = QStringLiteral("t1");
    std::optional<VideoInfo> info;  // the clip's probe result
    bool offline = false;
    int stream = 0;
    std::int64_t source_duration_ms = 1000;
};

class FakeQueueHost : public NullMediaImportHost {
public:
    std::optional<QString> ffprobe = QStringLiteral("/nonexistent/ffprobe");
    std::optional<QString> ffmpeg = QStringLiteral("/nonexistent/ffmpeg");
    QList<FakeClip> clips;
    bool held = false;       // playback or a restore holds the restore probes
    bool restoring = false;  // a history or snapshot restore runs
    bool mixing = false;
    QSet<QString> priority;
    QList<SourceProbeResult> applied;
    QList<RestoreProbePublish> published;
    QStringList given_up;
    QStringList metrics;
    QList<QStringList> patches;  // clip ids per waveform patch
    QStringList patch_prefixes;
    int audio_sync_restarts = 0;
    int proxy_starts = 0;
    // Durations the applied probe gives each clip id (else the info's).
    std::function<AppliedSourceProbe(const SourceProbeResult &)> apply;

    std::optional<QString> ffprobe_path() override { return ffprobe; }
    std::optional<QString> ffmpeg_path() override { return ffmpeg; }
    std::optional<QString> input_path() override { return std::nullopt; }
    std::int64_t project_generation() override { return 1; }
    std::int64_t sequence_end_ms() override { return 0; }
    bool has_track(const QString &) override { return true; }
    QList<SourcedClip> sourced_clips() override {
        QList<SourcedClip> out;
        for (const FakeClip &clip : clips) out.append({clip.id, clip.kind, clip.path});
        return out;
    }
    double now_seconds() override { return 0.0; }
    void reset_for_reference_video(const QString &, bool) override {}
    SequenceFounding found_sequence(const VideoInfo &) override { return SequenceFounding::Founded; }
    std::optional<QString> create_track() override { return std::nullopt; }
    std::optional<PlacedClip> create_clip(const ImportClipRequest &) override { return std::nullopt; }

    bool restore_probes_held() override { return held || restoring; }
    bool history_restore_running() override { return restoring; }
    AppliedSourceProbe apply_source_probe(const SourceProbeResult &result) override {
        applied << result;
        if (apply) return apply(result);
        AppliedSourceProbe out;
        for (FakeClip &clip : clips) {
            const QString kind = source_kind_for(clip.kind);
            if (kind != result.kind || canonical_media_path(clip.path) != result.canonical) continue;
            clip.info = result.info;
            clip.offline = false;
            out.touched_ids << clip.id;
            if (!out.track_ids.contains(clip.track)) out.track_ids << clip.track;
        }
        return out;
    }
    void source_probe_given_up(const QString &canonical) override { given_up << canonical; }
    QSet<QString> restore_probe_priority_layer_ids() override { return priority; }
    void publish_restore_probe_updates(const RestoreProbePublish &publish) override { published << publish; }
    void start_next_preview_proxy() override { ++proxy_starts; }
    void record_operation_metric(const QString &category, double, const QString &detail, double) override {
        metrics << category + u' ' + detail;
    }

    QList<WaveformClip> waveform_clips() override {
        QList<WaveformClip> out;
        for (const FakeClip &clip : clips) {
            WaveformClip made;
            made.layer_id = clip.id;
            made.track_id = clip.track;
            made.kind = clip.kind;
            made.path = clip.path;
            made.offline = clip.offline;
            made.has_audio_source = clip.kind == ClipKind::Video || clip.kind == ClipKind::Audio;
            if (clip.info)
                for (const AudioStreamInfo &stream : clip.info->audio_streams) made.audio_stream_starts_ms << stream.start_time_ms;
            made.selected_audio_stream = clip.stream;
            made.source_duration_ms = clip.source_duration_ms;
            out << made;
        }
        return out;
    }
    QSet<QString> waveform_priority_layer_ids() override { return priority; }
    void patch_waveform_views(const QStringList &ids, const QString &prefix) override {
        patches << ids;
        patch_prefixes << prefix;
    }
    bool preview_mixing_audio() override { return mixing; }
    void restart_preview_audio_sync() override { ++audio_sync_restarts; }

    // Thumbnails: the clips the scheduler sees, the playhead, the view and
    // the seams that hold starts back.
    QList<ThumbnailClip> thumbs;
    std::int64_t playhead = 0;
    bool playing = false;
    QSet<QString> selection;
    ThumbnailView view;
    bool saving = false;
    bool exporting = false;
    bool still_busy = false;
    QString allocation_dir;  // empty: the canvas offers no allocator
    int allocations = 0;
    QStringList cleaned;
    QStringList bound;  // "id=path" of every bind
    QStringList unbound;
    QList<QStringList> thumb_patches;
    int still_requests = 0;

    QList<ThumbnailClip> thumbnail_clips() override { return thumbs; }
    std::int64_t playhead_ms() override { return playhead; }
    bool playback_running() override { return playing; }
    QSet<QString> thumbnail_selection_ids() override { return selection; }
    ThumbnailView thumbnail_view() override { return view; }
    bool project_save_busy() override { return saving; }
    bool preview_suspended_for_export() override { return exporting; }
    bool paused_still_busy() override { return still_busy; }
    std::optional<QString> allocate_thumbnail_path(const QString &prefix) override {
        if (allocation_dir.isEmpty()) return std::nullopt;
        return allocation_dir + u'/' + prefix + u'_' + QString::number(++allocations) + QStringLiteral(".velcache");
    }
    bool cleanup_cache_file(const QString &path) override {
        cleaned << path;
        return true;
    }
    void set_clip_thumbnail_key(const QString &id, const std::optional<QString> &key) override {
        if (ThumbnailClip *clip = thumb(id)) clip->cache_key = key;
    }
    bool bind_clip_thumbnail(const QString &id, const QString &path, bool) override {
        bound << id + u'=' + path;
        return true;
    }
    void unbind_clip_thumbnail(const QString &id) override { unbound << id; }
    void patch_thumbnail_views(const QStringList &ids, const QString &prefix) override {
        thumb_patches << ids;
        patch_prefixes << prefix;
    }
    void schedule_paused_high_res_stills() override { ++still_requests; }
    ThumbnailClip *thumb(const QString &id) {
        for (ThumbnailClip &found : thumbs)
            if (found.layer_id == id) return &found;
        return nullptr;
    }

    void show_message(MessageLevel, const QString &, const QString &) override {}

    FakeClip *clip(const QString &id) {
        for (FakeClip &found : clips)
            if (found.id == id) return &found;
        return nullptr;
    }
};

// Probe information with `streams` audio streams starting at `start_ms`.
inline VideoInfo probed_info(std::int64_t duration_ms, int streams = 1, std::int64_t start_ms = 0) {
    VideoInfo info;
    info.duration_ms = duration_ms;
    info.width = 160;
    info.height = 90;
    info.fps = 25.0;
    for (int i = 0; i < streams; ++i) {
        AudioStreamInfo stream;
        stream.ordinal = i;
        stream.stream_index = i + 1;
        stream.start_time_ms = start_ms;
        info.audio_streams << stream;
    }
    info.has_audio = streams > 0;
    return info;
}

// The queue on a fake clock with workers kept unstarted.
struct QueueBench {
    FakeQueueHost host;
    FakeClock clock;
    MediaImportQueue queue{host, host.services};
    QList<QPointer<QThread>> started;

    QueueBench() {
        queue.set_scheduler(clock.scheduler());
        queue.set_worker_starter([this](QThread *worker) { started << worker; });
    }
};

}  // namespace
