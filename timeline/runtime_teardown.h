#pragma once
// The teardown of one removed clip's runtime, the same for every road that
// removes clips (deletion, track deletion, a ripple, an undo): its players are handed to the playback-safe disposal, its canvas
// item leaves the canvas, and its id leaves the thumbnail, waveform and
// playback bookkeeping.  Each step may fail on its own; the teardown goes
// on, the clip is gone in every case, and the failures become one
// diagnostic line.  The window implements the host (mainwindow/); tests
// drive it with a failing one.

#include <QList>
#include <QString>

#include <exception>

namespace velmora::timeline {

// The host stands for one runtime the window holds: a clip without one has
// nothing to tear down and is never handed over.
class RuntimeTeardownHost {
public:
    virtual ~RuntimeTeardownHost() = default;
    // Playback already retires this runtime's players (an explicit unload or
    // a retirement under way): that retirement removes the item too.
    virtual bool retirement_owned_by_playback(const QString &layer_id) const = 0;
    // Whether the runtime holds a player, an audio output, a detached audio
    // player or a detached audio output.
    virtual bool holds_players(const QString &layer_id) const = 0;
    // Queues the playback-safe disposal of the runtime's players, which
    // hides its canvas item at once and removes it later; answers whether
    // it was queued.
    virtual bool queue_player_disposal(const QString &layer_id) = 0;
    virtual bool has_canvas_item(const QString &layer_id) const = 0;
    virtual void remove_canvas_item(const QString &layer_id) = 0;
    // The runtime lets go of its item, whether or not the canvas took it away.
    virtual void clear_canvas_item(const QString &layer_id) = 0;
    // The id leaves the materialised canvas items and the clip runtimes.
    virtual void forget_runtime(const QString &layer_id) = 0;
    virtual void drop_thumbnail_request(const QString &layer_id) = 0;
    // Takes the clip's waveform key out of the map (empty when it had none).
    virtual QString take_waveform_key(const QString &layer_id) = 0;
    // Hands a queued waveform job of the key to another clip of its source.
    virtual void reassign_waveform_job(const QString &layer_id, const QString &key) = 0;
    virtual void forget_playback_memberships(const QString &layer_id) = 0;
    virtual void mark_activity_index_dirty() = 0;
    virtual bool performance_monitor_enabled() const = 0;
    virtual void log_performance(const QString &line) = 0;
};

struct TeardownFailure {
    QString stage;  // "retirement", "canvas", "thumbnail" or "waveform"
    QString type;   // the failure's type name
    QString message;
};

// Tears the clip's runtime down; answers the failures
// collected on the way, which are also logged as one
// "runtime-delete-cleanup-error" line while the monitor is on.
QList<TeardownFailure> delete_runtime_without_refresh(RuntimeTeardownHost &host, const QString &layer_id);

// "runtime-delete-cleanup-error layer={id} stage:type:message;..."
QString teardown_failure_line(const QString &layer_id, const QList<TeardownFailure> &failures);

}  // namespace velmora::timeline
