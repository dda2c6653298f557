#include "timeline/runtime_teardown.h"

#include "history/history_controller.h"

#include <functional>

namespace velmora::timeline {

namespace {

// Runs one step; a failure is noted under its stage and the teardown goes on.
template <class Step>
void guarded(QList<TeardownFailure> &failures, const QString &stage, Step &&step) {
    try {
        step();
    } catch (const std::exception &error) {
        failures.append({stage, error_kind_name(error), QString::fromUtf8(error.what())});
    } catch (...) {
        failures.append({stage, QStringLiteral("Exception"), QString()});
    }
}

}  // namespace

QString teardown_failure_line(const QString &layer_id, const QList<TeardownFailure> &failures) {
    QStringList parts;
    for (const TeardownFailure &f : failures) parts.append(f.stage + u':' + f.type + u':' + f.message);
    return QStringLiteral("runtime-delete-cleanup-error layer=%1 ").arg(layer_id) + parts.join(u';');
}

QList<TeardownFailure> delete_runtime_without_refresh(RuntimeTeardownHost &host, const QString &layer_id) {
    QList<TeardownFailure> failures;

    // Players: a retirement already under way owns them (and the item);
    // otherwise they are queued for a disposal that never cuts a frame or a
    // sound off mid-way.
    bool retirement_queued = false;
    guarded(failures, QStringLiteral("retirement"), [&] {
        if (host.retirement_owned_by_playback(layer_id)) retirement_queued = true;
        else if (host.holds_players(layer_id)) retirement_queued = host.queue_player_disposal(layer_id);
    });

    // The canvas item goes now unless the retirement takes it away with
    // the players it shows.
    if (!retirement_queued && host.has_canvas_item(layer_id)) {
        guarded(failures, QStringLiteral("canvas"), [&] { host.remove_canvas_item(layer_id); });
        host.clear_canvas_item(layer_id);
    }

    host.forget_runtime(layer_id);
    guarded(failures, QStringLiteral("thumbnail"), [&] { host.drop_thumbnail_request(layer_id); });
    guarded(failures, QStringLiteral("waveform"), [&] {
        const QString key = host.take_waveform_key(layer_id);
        if (!key.isEmpty()) host.reassign_waveform_job(layer_id, key);
    });
    host.forget_playback_memberships(layer_id);
    host.mark_activity_index_dirty();

    if (!failures.isEmpty() && host.performance_monitor_enabled())
        host.log_performance(teardown_failure_line(layer_id, failures));
    return failures;
}

}  // namespace velmora::timeline
