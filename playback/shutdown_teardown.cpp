// The media teardown of the shutdown (see shutdown_teardown.h).
#include "playback/shutdown_teardown.h"

#include "canvas/layer_item.h"
#include "playback/preview_controller.h"

#include <QCoreApplication>
#include <QEvent>

namespace velmora {

namespace {

const QString TEARDOWN_MAIN_LABEL = QStringLiteral("main");

// The address as a number serves as a key that can still be compared and reported after the object
// itself is gone.
quintptr teardown_identity(const void *object) { return reinterpret_cast<quintptr>(object); }

// One media object of the four is enough. A live clip without any gets no label in `start` and so
// takes no turn in the queues.
bool teardown_holds_media(const LayerRuntime &runtime) {
    return runtime.player || runtime.audio_output || runtime.detached_audio_player || runtime.detached_audio_output;
}

void teardown_mute(QAudioOutput *output) {
    if (output) output->setMuted(true);
}

void teardown_pause(QMediaPlayer *player) {
    if (player) player->pause();
}

}  // namespace

// Host and preview are held by reference, so both must outlive this object.
ShutdownMediaTeardown::ShutdownMediaTeardown(ShutdownTeardownHost &host, PreviewController &preview, QObject *parent)
    : QObject(parent), host_(host), preview_(preview) {}

std::shared_ptr<LayerRuntime> ShutdownMediaTeardown::runtime_for_label(const QString &label) const {
    // Live clips are looked up before adopted runtimes. "main" is handled before this lookup by
    // both callers, and a detached audio label finds nothing here, which sends them on to the
    // detached audio map.
    if (const auto *live = host_.layers().find(label)) return *live;
    return orphan_runtime_by_label_.value(label);
}

// ---- Start: adopt the disposal queues and build the labels -------------------------------

void ShutdownMediaTeardown::start() {
    LayerRuntimeMap &layers = host_.layers();
    QSet<quintptr> live;
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime) live.insert(teardown_identity(runtime.get()));
    });
    // A runtime still in `layers` is handled under its layer id; one in two
    // queues is adopted once, under the first.
    QSet<quintptr> adopted;
    // The counter moves only when a runtime is really adopted: the second one from the deleted
    // queue, at address 4096, becomes "deleted:1:4096". The map's shared pointer keeps the runtime
    // alive after the local `pending` is gone.
    const auto adopt = [&](const std::shared_ptr<LayerRuntime> &runtime, const QString &kind, int &counter) {
        if (!runtime) return;
        const quintptr id = teardown_identity(runtime.get());
        if (live.contains(id) || adopted.contains(id)) return;
        adopted.insert(id);
        orphan_runtime_by_label_.insert(kind + QString::number(counter++) + QLatin1Char(':') + QString::number(id), runtime);
    };
    PreviewController::PendingTeardown pending = preview_.take_pending_teardown();
    int deleted_count = 0;
    for (const auto &runtime : pending.deleted_runtimes) adopt(runtime, QStringLiteral("deleted:"), deleted_count);

    int detached_count = 0;
    for (const DetachedAudioDisposal &entry : pending.detached_audio) {
        const QString label = QStringLiteral("detached:") + QString::number(detached_count++) + QLatin1Char(':') +
                              entry.layer_id + QLatin1Char(':') + QString::number(teardown_identity(entry.player.data()));
        // These entries are guarded pointers, not owners: a player or output destroyed in the
        // meantime reads as null when its label comes up.
        detached_audio_by_label_.insert(label, {entry.player, entry.output});
    }

    int explicit_count = 0;
    for (const auto &runtime : pending.explicit_unloads) adopt(runtime, QStringLiteral("explicit:"), explicit_count);

    host_.stop_monitor_and_event_filters();

    // The list is built once and serves both rounds, quiesce and detach, in the same order: main,
    // live clips, adopted runtimes, detached audio. It must be complete before the first step is
    // posted, since later steps add no labels.
    labels_ = {TEARDOWN_MAIN_LABEL};
    layers.for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime && teardown_holds_media(*runtime)) labels_ << id;
    });
    labels_ << orphan_runtime_by_label_.keys() << detached_audio_by_label_.keys();
    quiesce_queue_ = labels_;
    detach_queue_.clear();
    native_delete_queue_.clear();

    host_.set_phase(QStringLiteral("player-quiesce"));
    host_.set_step(QStringLiteral("queue"));
    host_.trace(QStringLiteral("shutdown-player-quiesce-queue count=") + QString::number(labels_.size()));
    host_.post(0, [this] { process_quiesce_queue(); });
}

// ---- Quiesce: mute, pause, hide ----------------------------------------------------------

void ShutdownMediaTeardown::quiesce_runtime(LayerRuntime &runtime) {
    // Both outputs are muted before either player is paused, and null members are passed over by
    // the helpers.
    teardown_mute(runtime.audio_output);
    teardown_mute(runtime.detached_audio_output);
    teardown_pause(runtime.player);
    teardown_pause(runtime.detached_audio_player);
    if (runtime.item) runtime.item->setVisible(false);
}

void ShutdownMediaTeardown::process_quiesce_queue() {
    if (!host_.in_phase(QStringLiteral("player-quiesce"))) return;
    if (quiesce_queue_.isEmpty()) {
        host_.trace(QStringLiteral("shutdown-player-quiesce-complete"));
        // The phase changes before the wait is registered, because `start_detach` returns without
        // effect unless the cooldown phase is current when the fence calls back.
        host_.set_phase(QStringLiteral("player-cooldown"));
        host_.set_step(QStringLiteral("wait-hide-swap"));
        QList<QPointer<QMediaPlayer>> players;
        host_.layers().for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
            if (runtime && runtime->player) players << runtime->player;
        });
        // Adopted runtimes are no longer among the live clips, so their players have to be added
        // to the fence's list separately.
        orphan_runtime_by_label_.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
            if (runtime && runtime->player) players << runtime->player;
        });
        // The fence may answer after this object has been destroyed; the guarded pointer turns
        // that call into nothing.
        const QPointer<ShutdownMediaTeardown> self(this);
        preview_.wait_for_preview_retirement_boundary(
            [self] {
                if (self) self->start_detach();
            },
            QStringLiteral("shutdown-hide"), players, 2, SHUTDOWN_FENCE_TIMEOUT_MS);
        return;
    }
    // Each call takes one label and posts the next call, so three labels need four calls, the last
    // of which finds the queue empty and ends the phase.
    const QString label = quiesce_queue_.takeFirst();
    host_.set_step(label);
    host_.trace(QStringLiteral("shutdown-player-quiesce-begin ") + label);
    if (label == TEARDOWN_MAIN_LABEL) {
        teardown_mute(preview_.window_audio_output());
        teardown_pause(preview_.window_player());
    } else if (const auto runtime = runtime_for_label(label)) {
        quiesce_runtime(*runtime);
    } else if (const auto *detached = detached_audio_by_label_.find(label)) {
        teardown_mute(detached->second);
        teardown_pause(detached->first);
    }
    host_.trace(QStringLiteral("shutdown-player-quiesce-complete ") + label);
    host_.post(SHUTDOWN_QUIESCE_INTERVAL_MS, [this] { process_quiesce_queue(); });
}

// ---- Detach: players destroyed one at a time ---------------------------------------------

void ShutdownMediaTeardown::start_detach() {
    if (!host_.in_phase(QStringLiteral("player-cooldown"))) return;
    host_.set_phase(QStringLiteral("player-detach"));
    // Quiescing emptied its own copy of the labels, so the second round starts from the full list
    // again.
    detach_queue_ = labels_;
    host_.set_step(QStringLiteral("queue"));
    host_.trace(QStringLiteral("shutdown-player-detach-queue count=") + QString::number(labels_.size()));
    host_.post(0, [this] { process_detach_queue(); });
}

// The paths for main, runtimes, detached audio and labels without a holder all end here. A path
// that missed this call would stop the queue, as nothing else posts the next label.
void ShutdownMediaTeardown::finish_detach_label(const QString &label) {
    host_.trace(QStringLiteral("shutdown-player-detach-complete ") + label);
    host_.post(SHUTDOWN_DETACH_INTERVAL_MS, [this] { process_detach_queue(); });
}

void ShutdownMediaTeardown::queue_output_for_delete(QObject *output) {
    // Outputs wait here until the whole detach round and its fence are over; a guarded pointer is
    // kept because one may be destroyed before its turn.
    if (output) native_delete_queue_ << QPointer<QObject>(output);
}

void ShutdownMediaTeardown::process_detach_queue() {
    if (!host_.in_phase(QStringLiteral("player-detach"))) return;
    if (detach_queue_.isEmpty()) {
        host_.trace(QStringLiteral("players-detached"));
        // Labels remove their own entries as they are detached; this drops whatever is left before
        // the wait for the canvas.
        orphan_runtime_by_label_ = {};
        detached_audio_by_label_ = {};
        host_.set_phase(QStringLiteral("player-detach-swap"));
        host_.set_step(QStringLiteral("wait-detach-swap"));
        const QPointer<ShutdownMediaTeardown> self(this);
        preview_.wait_for_preview_retirement_boundary(
            [self] {
                if (self) self->start_native_delete();
            },
            QStringLiteral("shutdown-detach"), {}, 2, SHUTDOWN_FENCE_TIMEOUT_MS);
        return;
    }
    const QString label = detach_queue_.takeFirst();
    host_.set_step(label);
    host_.trace(QStringLiteral("shutdown-player-detach-begin ") + label);
    if (label == TEARDOWN_MAIN_LABEL) {
        // Guarded copies are taken because the completion runs in a later turn, when the player is
        // gone and the output may be too.
        const QPointer<QMediaPlayer> player = preview_.window_player();
        const QPointer<QAudioOutput> output = preview_.window_audio_output();
        if (player) {
            // A null receiver and method remove every connection of the named signal. Only these
            // four are cut: `destroyed` must stay connected for the wait on the player's end to
            // work.
            QObject::disconnect(player, &QMediaPlayer::positionChanged, nullptr, nullptr);
            QObject::disconnect(player, &QMediaPlayer::durationChanged, nullptr, nullptr);
            QObject::disconnect(player, &QMediaPlayer::playbackStateChanged, nullptr, nullptr);
            QObject::disconnect(player, &QMediaPlayer::errorOccurred, nullptr, nullptr);
        }
        teardown_mute(output);
        destroy_media_players({QPointer<QObject>(player.data())}, [this, output, label] {
            queue_output_for_delete(output);
            finish_detach_label(label);
        });
        return;
    }
    if (const auto runtime = runtime_for_label(label)) {
        // The local shared pointer keeps an adopted runtime alive past this removal, and the
        // completion inside `detach_runtime` then holds it. For a live clip the removal finds
        // nothing.
        orphan_runtime_by_label_.remove(label);
        detach_runtime(runtime, [this, label] { finish_detach_label(label); });
        return;
    }
    if (const auto *found = detached_audio_by_label_.find(label)) {
        // The pair is copied, not referenced, since the next line removes the entry it came from.
        const auto [player, output] = *found;
        detached_audio_by_label_.remove(label);
        teardown_mute(output);
        destroy_media_players({QPointer<QObject>(player.data())}, [this, output, label] {
            queue_output_for_delete(output);
            finish_detach_label(label);
        });
        return;
    }
    // A label whose holder has disappeared since `start` still has to finish, or the labels behind
    // it would never be reached.
    finish_detach_label(label);
}

void ShutdownMediaTeardown::detach_runtime(const std::shared_ptr<LayerRuntime> &runtime, std::function<void()> completion) {
    // The four pointers are read now, while the members are emptied only after both players are
    // gone. Until then the runtime still shows what it held.
    const QPointer<QMediaPlayer> player = runtime->player;
    const QPointer<QAudioOutput> output = runtime->audio_output;
    const QPointer<QMediaPlayer> detached = runtime->detached_audio_player;
    const QPointer<QAudioOutput> detached_output = runtime->detached_audio_output;
    if (player) preview_._disconnect_preview_player_signals(player);
    teardown_mute(output);
    teardown_mute(detached_output);
    destroy_media_players(
        {QPointer<QObject>(player.data()), QPointer<QObject>(detached.data())},
        [this, runtime, output, detached_output, completion = std::move(completion)] {
            // The captured shared pointer guarantees that the runtime exists here, even if the
            // clip map or the adopted map has dropped it meanwhile.
            runtime->player = nullptr;
            runtime->audio_output = nullptr;
            runtime->detached_audio_player = nullptr;
            runtime->detached_audio_output = nullptr;
            runtime->media_loaded = false;
            runtime->detached_audio_loaded = false;
            if (runtime->item) {
                try {
                    // An exception escaping here would skip the queuing of the outputs and the
                    // completion, and so halt the teardown at this label.
                    runtime->item->set_player(nullptr);
                } catch (...) {
                }
            }
            queue_output_for_delete(output);
            queue_output_for_delete(detached_output);
            if (completion) completion();
        });
}

void ShutdownMediaTeardown::destroy_media_players(const QList<QPointer<QObject>> &players, std::function<void()> completion) {
    // The queue and the completion are shared because the chain runs over several event loop
    // turns, long after this call returns. A list of A, null, A becomes just A; an empty one still
    // reaches the completion, one post later.
    auto queue = std::make_shared<QList<std::pair<QPointer<QObject>, quintptr>>>();
    QSet<quintptr> seen;
    for (const QPointer<QObject> &player : players) {
        if (!player) continue;
        const quintptr id = teardown_identity(player.data());
        if (seen.contains(id)) continue;
        seen.insert(id);
        queue->append({player, id});
    }
    auto done = std::make_shared<std::function<void()>>(std::move(completion));
    host_.post(0, [this, queue, done] { destroy_next_player(queue, done); });
}

void ShutdownMediaTeardown::destroy_next_player(std::shared_ptr<QList<std::pair<QPointer<QObject>, quintptr>>> players,
                                                std::shared_ptr<std::function<void()>> completion) {
    if (players->isEmpty()) {
        if (*completion) (*completion)();
        return;
    }
    const auto [player, id] = players->takeFirst();
    const QPointer<ShutdownMediaTeardown> self(this);
    // The object is checked twice: when the player's end is reported and again when the posted
    // call runs, as it may be destroyed between the two.
    auto next = [self, players, completion] {
        if (self) self->host_.post(0, [self, players, completion] {
            if (self) self->destroy_next_player(players, completion);
        });
    };
    if (!player) {
        // Gone already: it counts as destroyed now.
        host_.set_step(QStringLiteral("destroy:-"));
        // The guarded pointer is null by now, so the controller is told by the address saved when
        // the queue was built.
        preview_._on_retiring_preview_player_destroyed(id);
        next();
        return;
    }
    host_.set_step(QStringLiteral("destroy:") + QString::fromLatin1(player->metaObject()->className()));
    // The next player is touched only once Qt has reported this one
    // destroyed.
    preview_.track_retiring_preview_player(player, std::move(next));
    // This only requests the deletion, which happens once control is back in the event loop. The
    // tracking is registered first so that the report cannot be missed.
    player->deleteLater();
}

// ---- Delete: the freed outputs, the canvas, the idle workers ---------------------------------

void ShutdownMediaTeardown::start_native_delete() {
    if (!host_.in_phase(QStringLiteral("player-detach-swap"))) return;
    host_.set_phase(QStringLiteral("player-delete"));
    host_.set_step(QStringLiteral("queue"));
    host_.trace(QStringLiteral("shutdown-player-delete-queue count=") + QString::number(native_delete_queue_.size()));
    host_.post(0, [this] { process_native_delete_queue(); });
}

void ShutdownMediaTeardown::process_native_delete_queue() {
    if (!host_.in_phase(QStringLiteral("player-delete"))) return;
    // Outputs already gone are skipped without costing a turn; a living one is requested for
    // deletion and ends the call. With one dead and one living entry, the first call handles both
    // and the second goes on to the canvas.
    while (!native_delete_queue_.isEmpty()) {
        const QPointer<QObject> object = native_delete_queue_.takeFirst();
        if (!object) continue;
        host_.set_step(QString::fromLatin1(object->metaObject()->className()));
        object->deleteLater();
        host_.post(SHUTDOWN_DELETE_INTERVAL_MS, [this] { process_native_delete_queue(); });
        return;
    }
    host_.trace(QStringLiteral("players-delete-requested"));
    host_.cleanup_export_artifacts();
    std::optional<QString> canvas_error;
    // A thrown error is brought into the same text form as a returned one. Either is only traced:
    // the workers and the deferred deletions must still get their turn.
    try {
        canvas_error = host_.shutdown_canvas();
    } catch (const std::exception &error) {
        canvas_error = QString::fromLatin1(typeid(error).name()) + QStringLiteral(": ") + QString::fromUtf8(error.what());
    }
    if (canvas_error) host_.trace(QStringLiteral("canvas-error ") + *canvas_error);
    host_.trace(QStringLiteral("canvas-detached"));
    host_.delete_idle_tracked_workers();
    host_.set_phase(QStringLiteral("deferred-delete"));
    host_.set_step(QStringLiteral("deferred-delete"));
    deferred_delete_pass_ = 0;
    host_.post(0, [this] { drain_deferred_deletes(); });
}

void ShutdownMediaTeardown::drain_deferred_deletes() {
    if (!host_.in_phase(QStringLiteral("deferred-delete"))) return;
    ++deferred_delete_pass_;
    // With a null receiver this delivers the pending deferred deletions of all objects in this
    // thread at once. Destructors may request further deletions, which a later pass picks up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The counter was raised above, so passes 1 and 2 post another and pass 3 goes on to the
    // finalisation, itself posted to run in a turn of its own.
    if (deferred_delete_pass_ < SHUTDOWN_DEFERRED_DELETE_PASSES) {
        host_.post(0, [this] { drain_deferred_deletes(); });
        return;
    }
    host_.trace(QStringLiteral("deferred-delete-complete"));
    host_.post(0, [this] { host_.finalize(); });
}

}  // namespace velmora
