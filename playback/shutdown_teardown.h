#pragma once
// The media teardown of the shutdown: once every background worker has
// stopped, the preview's native media objects and the canvas are taken
// apart on the GUI thread, one object per turn of the event loop.
//
// It adopts what preview playback still had queued for disposal, then, per
// media holder label ("main", a layer id, "deleted:n:id", "explicit:n:id",
// "detached:n:layer:player"): mutes, pauses and hides (16 ms apart); waits
// behind the presentation fence until the canvas has shown frames without
// them; destroys the players one at a time, each only after Qt reported
// the previous one destroyed (32 ms between labels); waits behind the fence
// again; deletes the freed audio outputs (16 ms apart); shuts the canvas
// down; lets Qt deliver the deferred deletions in three passes and hands
// over to the shutdown's finalisation.  The media backend thus never tears
// down two players at once, nor one the canvas may still be drawing.
//
// The phases, the step, the traces and the posting belong to the shutdown
// sequence and are reached through ShutdownTeardownHost; each step returns
// at once unless its own phase is current, so a late or repeated call is
// harmless.

#include "core/ordered_map.h"
#include "playback/layer_runtime.h"

#include <QAudioOutput>
#include <QList>
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace velmora {

class PreviewController;

inline constexpr int SHUTDOWN_QUIESCE_INTERVAL_MS = 16;
inline constexpr int SHUTDOWN_DETACH_INTERVAL_MS = 32;
inline constexpr int SHUTDOWN_DELETE_INTERVAL_MS = 16;
inline constexpr int SHUTDOWN_FENCE_TIMEOUT_MS = 640;
inline constexpr int SHUTDOWN_DEFERRED_DELETE_PASSES = 3;

class ShutdownTeardownHost {
public:
    virtual ~ShutdownTeardownHost() = default;
    // ---- The shutdown sequence.
    // A shutdown runs and `phase` is its current phase.
    virtual bool in_phase(const QString &phase) const = 0;
    virtual void set_phase(const QString &phase) = 0;
    virtual void set_step(const QString &step) = 0;
    virtual void trace(const QString &event) = 0;
    virtual void post(int delay_ms, std::function<void()> call) = 0;
    virtual void finalize() = 0;
    // ---- The window.
    // The clips, in clip order (the preview's map).
    virtual OrderedMap<QString, std::shared_ptr<LayerRuntime>> &layers() = 0;
    // The performance monitor timer stopped, the application-wide event
    // filters removed.
    virtual void stop_monitor_and_event_filters() = 0;
    // The current export batch's folder and script forgotten (no files go
    // during the shutdown).
    virtual void cleanup_export_artifacts() = 0;
    // Shuts the canvas down when it offers that; the error ("kind: message")
    // when it failed.
    virtual std::optional<QString> shutdown_canvas() = 0;
    virtual void delete_idle_tracked_workers() = 0;
};

class ShutdownMediaTeardown : public QObject {
    Q_OBJECT

public:
    ShutdownMediaTeardown(ShutdownTeardownHost &host, PreviewController &preview, QObject *parent = nullptr);

    // The workers phase has ended: adopt the disposal queues, build the
    // labels and start quiescing.
    void start();
    void process_quiesce_queue();
    void start_detach();
    void process_detach_queue();
    void start_native_delete();
    void process_native_delete_queue();
    void drain_deferred_deletes();

    // Destroys the players one at a time, each awaited until Qt reports it
    // destroyed; empty entries and repeats are dropped.  `completion` runs
    // once, after the last.
    void destroy_media_players(const QList<QPointer<QObject>> &players, std::function<void()> completion);
    // The runtime's preview player and detached audio player destroyed in
    // turn, its media members emptied, its item given no player and its two
    // outputs queued for deletion.
    void detach_runtime(const std::shared_ptr<LayerRuntime> &runtime, std::function<void()> completion);

    // ---- State, read by the window and tests.
    const QStringList &labels() const { return labels_; }
    int deferred_delete_pass() const { return deferred_delete_pass_; }
    qsizetype native_delete_queue_size() const { return native_delete_queue_.size(); }
    qsizetype orphan_count() const { return orphan_runtime_by_label_.size(); }
    qsizetype detached_audio_count() const { return detached_audio_by_label_.size(); }

private:
    std::shared_ptr<LayerRuntime> runtime_for_label(const QString &label) const;
    void quiesce_runtime(LayerRuntime &runtime);
    void finish_detach_label(const QString &label);
    void queue_output_for_delete(QObject *output);
    void destroy_next_player(std::shared_ptr<QList<std::pair<QPointer<QObject>, quintptr>>> players,
                             std::shared_ptr<std::function<void()>> completion);

    ShutdownTeardownHost &host_;
    PreviewController &preview_;
    int deferred_delete_pass_ = 0;
    QStringList labels_;
    QStringList quiesce_queue_;
    QStringList detach_queue_;
    QList<QPointer<QObject>> native_delete_queue_;
    OrderedMap<QString, std::shared_ptr<LayerRuntime>> orphan_runtime_by_label_;
    OrderedMap<QString, std::pair<QPointer<QMediaPlayer>, QPointer<QAudioOutput>>> detached_audio_by_label_;
};

}  // namespace velmora
