// The picture at a cut: the outgoing clip's last frame is held above the
// incoming item until a decoded frame from after the boundary has reached
// the incoming item and the canvas has presented it (a thumbnail bridges a
// slow decoder); then the outgoing player, the tail, lives a little longer
// and is released.  Every wait is a single-shot timer step that checks its
// token or deadline first, so a stale step falls through.
#include "playback/preview_controller.h"

#include "core/clip_evaluation.h"
#include "playback/cut_rules.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

namespace velmora {

// State of one hand-off, shared by its timer steps through a shared_ptr. The item pointers serve
// to recognise the items and are compared, not dereferenced, since an item may be gone when a step
// runs.
struct CutVisualHandoff {
    QString outgoing_id;
    QString incoming_id;
    const canvas::LayerItem *outgoing_item = nullptr;
    const canvas::LayerItem *incoming_item = nullptr;
    qint64 token = 0;
    // The incoming clip's frame serial when the hand-off was set up; a frame counts as new only if
    // its serial is higher.
    qint64 baseline_serial = 0;
    // Where in its source the incoming clip stands at the cut.
    qint64 boundary_source_ms = 0;
    // Clock values here are in seconds; differences are multiplied by 1000 where milliseconds are
    // needed.
    double started_at = 0.0;
    double bridge_at = 0.0;
    double live_timeout_at = 0.0;

    // Goes from wait-sink to present- plus the kind, and to wait-live when a thumbnail has been
    // shown or refused. The polling tests the present- prefix alone.
    QString stage = QStringLiteral("wait-sink");
    // Set once the thumbnail's presentation is complete or has timed out, not when it is
    // requested.
    bool bridge = false;
    bool outgoing_hidden = false;
    std::optional<double> sink_at;
    std::optional<double> presentation_started_at;
    qint64 presentation_serial = 0;
    QString presentation_kind;
    bool bridge_timeout_logged = false;
};

namespace {

constexpr int CUT_PRESENT_POLL_MS = 4;
constexpr int CUT_BRIDGE_SLOW_POLL_MS = 80;
constexpr int CUT_TAIL_RETRY_MS = 16;

double faded_opacity_at(const LayerState &state, qint64 position_ms) {
    // The end is exclusive, so a clip from 1000 to 2000 asked at 2000 is sampled at 1999 instead
    // of past its fade. The inner max keeps the clamp's bounds in order for a clip without length.
    const qint64 sample = std::clamp<qint64>(position_ms, state.start_ms, std::max<qint64>(state.start_ms, state.end_ms - 1));
    const double opacity = _interpolated_opacity(state, double(sample)) *
                           _fade_factor(double(sample), state.start_ms, state.end_ms, state.visual_fade_in_ms,
                                        state.visual_fade_out_ms);
    return std::clamp(opacity, 0.0, 1.0);
}

}  // namespace

// ---------------------------------------------------------------------------
// Queries and small operations

bool PreviewController::_runtime_has_live_video_frame(const LayerRuntime &runtime) {
    // A clip without a picture has no frame to wait for and counts as live.
    if (!runtime.state.has_visual()) return true;
    if (!runtime.item) return false;
    return runtime.item->has_live_video_frame();
}

qint64 PreviewController::_canvas_presentation_serial() const {
    // A canvas that reports no serial reads as 0 on each call, so a wait for a higher serial then
    // ends by its timeout.
    return std::max<qint64>(0, host_.presentation_serial().value_or(0));
}

void PreviewController::_request_canvas_presentation() { host_.request_presentation_update(); }

bool PreviewController::_runtime_has_bridge_thumbnail(const LayerRuntime &runtime) {
    return runtime.item && runtime.item->has_thumbnail_source();
}

// False means the bridge could not be started or there is no item; ending a bridge on an existing
// item reports true.
bool PreviewController::_set_runtime_visual_bridge(LayerRuntime &runtime, bool active) {
    if (!runtime.item) return false;
    if (active) return runtime.item->begin_visual_bridge();
    runtime.item->end_visual_bridge();
    return true;
}

void PreviewController::_restore_cut_outgoing_z(LayerRuntime &runtime) {
    if (runtime.item) runtime.item->setZValue(double(runtime.state.z_index));
}

void PreviewController::_restore_cut_incoming_visual(LayerRuntime &runtime) {
    if (!runtime.item) return;
    // The clip may have been left or switched off while the hand-off ran, and it must not be shown
    // again then. The stored opacity is cleared because it no longer describes a shown item.
    if (!_active_preview_ids.contains(runtime.state.layer_id) || !_layer_visual_enabled(runtime)) {
        runtime.item->setVisible(false);
        runtime.last_visual_opacity.reset();
        return;
    }
    // Uses the current position, not that of the cut, because a fade may have moved on while the
    // hand-off was waiting.
    const double opacity = faded_opacity_at(runtime.state, host_.position_ms());
    runtime.item->setVisible(true);
    runtime.item->setOpacity(opacity);
    runtime.last_visual_opacity = opacity;
}

// Sound is stopped first and regardless of the picture, so a clip without an item or with its
// visuals off is still muted and paused.
void PreviewController::hold_outgoing_cut_frame(const std::shared_ptr<LayerRuntime> &outgoing, qint64 position_ms) {
    if (!outgoing) return;
    LayerRuntime &r = *outgoing;
    if (r.audio_output) {
        r.audio_output->setMuted(true);
        r.last_audio_muted = true;
    }
    if (r.player) r.player->pause();
    if (!r.item || !_layer_visual_enabled(r)) return;
    // The paused player's last frame stays, at the opacity of the clip's
    // last millisecond.
    const double opacity = faded_opacity_at(r.state, position_ms);
    r.item->setVisible(true);
    r.item->setOpacity(opacity);
    r.last_visual_opacity = opacity;
}

// ---------------------------------------------------------------------------
// Visual hand-off

void PreviewController::schedule_cut_visual_handoff(const std::shared_ptr<LayerRuntime> &outgoing,
                                                    const std::shared_ptr<LayerRuntime> &incoming,
                                                    qint64 position_ms) {
    if (!outgoing || !incoming || !outgoing->item || !incoming->item) return;
    if (!_layer_visual_enabled(*outgoing) || !_layer_visual_enabled(*incoming)) return;
    auto handoff = std::make_shared<CutVisualHandoff>();
    handoff->outgoing_id = outgoing->state.layer_id;
    handoff->incoming_id = incoming->state.layer_id;
    handoff->outgoing_item = outgoing->item.get();
    handoff->incoming_item = incoming->item.get();
    // Read before the first poll, so frames that were delivered during preroll do not pass for new
    // ones.
    handoff->baseline_serial = _runtime_live_video_frame_serial(*incoming);
    handoff->boundary_source_ms = _preview_target_position_for_state(incoming->state, double(position_ms));
    handoff->started_at = services_.now();
    handoff->bridge_at = handoff->started_at + double(_preview_cut_visual_bridge_delay_ms) / 1000.0;
    handoff->live_timeout_at = handoff->started_at + double(_preview_cut_visual_live_timeout_ms) / 1000.0;
    handoff->token = ++_preview_cut_visual_generation;
    // Keyed by the outgoing clip: a newer hand-off for the same clip replaces the entry, and steps
    // of the older one then fail the token comparison. Hand-offs of other clips keep their own
    // entries and go on.
    _preview_cut_visual_waits.insert_or_assign(handoff->outgoing_id, CutVisualWait{handoff->incoming_id, handoff->token});
    // The held frame covers the incoming item until its frame is drawn.
    outgoing->item->setZValue(double(std::max(outgoing->state.z_index, incoming->state.z_index)) + 0.5);
    incoming->item->setVisible(true);
    // Transparent until _cut_handoff_start_presentation restores the clip's real opacity.
    incoming->item->setOpacity(0.0);
    incoming->last_visual_opacity = 0.0;
    // A zero delay lets the caller finish its work on the cut before the first poll runs from the
    // event loop.
    QTimer::singleShot(0, this, [this, handoff] { _cut_handoff_poll(handoff); });
}

// Run at the start of each step, since anything may have changed between two timers. Callers
// answer none by finishing the hand-off as cancelled.
std::optional<PreviewController::CutRuntimePair> PreviewController::_cut_handoff_valid_pair(
    const std::shared_ptr<CutVisualHandoff> &h) {
    const auto *wait = _preview_cut_visual_waits.find(h->outgoing_id);
    if (!wait || wait->incoming_id != h->incoming_id || wait->token != h->token) return std::nullopt;
    const auto *out_found = host_.layers().find(h->outgoing_id);
    const auto *in_found = host_.layers().find(h->incoming_id);
    if (!out_found || !*out_found || !in_found || !*in_found) return std::nullopt;
    const auto outgoing = *out_found;
    const auto incoming = *in_found;
    // The same id can belong to a rebuilt runtime with another item, for which the z value and
    // opacity set at the start do not hold.
    if (outgoing->item.get() != h->outgoing_item || incoming->item.get() != h->incoming_item) return std::nullopt;
    // Stopping playback or moving off the incoming clip ends the hand-off as well.
    if (!_active_preview_ids.contains(h->incoming_id) || !project_playing) return std::nullopt;
    if (!_layer_visual_enabled(*outgoing) || !_layer_visual_enabled(*incoming)) return std::nullopt;
    return CutRuntimePair{outgoing, incoming};
}

void PreviewController::_cut_handoff_poll(const std::shared_ptr<CutVisualHandoff> &h) {
    const auto pair = _cut_handoff_valid_pair(h);
    if (!pair) {
        _cut_handoff_finish(h, QStringLiteral("cancelled"));
        return;
    }
    LayerRuntime &incoming = *pair->second;
    const double now = services_.now();
    const qint64 serial = _runtime_live_video_frame_serial(incoming);
    const qint64 source = incoming.player ? incoming.player->position() : -1;
    const bool source_ready = source >= h->boundary_source_ms - CUT_SOURCE_READY_TOLERANCE_MS;
    // Both are needed: a new serial alone may be a late frame from before the boundary, and the
    // position alone does not show that a frame reached the item.
    const bool sink_ready = serial > h->baseline_serial && source_ready;
    // Records the first time only, so the logged delay and the counter are not affected by later
    // polls.
    if (sink_ready && !h->sink_at) {
        h->sink_at = now;
        ++_preview_cut_visual_sink_total;
        if (host_.performance_monitor_enabled())
            services_.append_performance_log(cut_visual_sink_frame_line(h->outgoing_id, h->incoming_id,
                                                                    (now - h->started_at) * 1000.0, serial, source,
                                                                    h->boundary_source_ms));
    }
    // The presentation has its own chain of timers; going on here would start a second one for the
    // same hand-off.
    if (h->stage.startsWith(QLatin1String("present-"))) return;
    if (sink_ready) {
        _cut_handoff_start_presentation(h, QStringLiteral("live"));
        return;
    }
    // A live frame was tested first, so the thumbnail is used only if the decoder is still late
    // after the bridge delay.
    if (!h->bridge && now >= h->bridge_at && _runtime_has_bridge_thumbnail(incoming)) {
        _cut_handoff_start_presentation(h, QStringLiteral("bridge"));
        return;
    }
    // With a thumbnail on screen the timeout does not end the hand-off. It is counted once, and
    // polling goes on at the slower pace until a live frame arrives or the pair is no longer
    // valid.
    if (now >= h->live_timeout_at && h->bridge) {
        if (!h->bridge_timeout_logged) {
            h->bridge_timeout_logged = true;
            ++_preview_cut_visual_bridge_timeout_total;
            if (host_.performance_monitor_enabled())
                services_.append_performance_log(
                    cut_visual_bridge_timeout_line(h->outgoing_id, h->incoming_id, (now - h->started_at) * 1000.0));
        }
        QTimer::singleShot(CUT_BRIDGE_SLOW_POLL_MS, this, [this, h] { _cut_handoff_poll(h); });
        return;
    }
    // Without a thumbnail the incoming item is presented as it is, so a decoder that delivers
    // nothing cannot keep the old frame up for good.
    if (now >= h->live_timeout_at) {
        _cut_handoff_start_presentation(h, QStringLiteral("live-timeout"));
        return;
    }
    QTimer::singleShot(int(_preview_cut_visual_poll_interval_ms), this, [this, h] { _cut_handoff_poll(h); });
}

void PreviewController::_cut_handoff_start_presentation(const std::shared_ptr<CutVisualHandoff> &h,
                                                        const QString &kind) {
    const auto pair = _cut_handoff_valid_pair(h);
    if (!pair) {
        _cut_handoff_finish(h, QStringLiteral("cancelled"));
        return;
    }
    LayerRuntime &incoming = *pair->second;
    if (kind == QLatin1String("bridge")) {
        // The bridge flag is still false here, so the next poll may try the thumbnail again or go
        // on to the live timeout.
        if (!_set_runtime_visual_bridge(incoming, true)) {
            h->stage = QStringLiteral("wait-live");
            QTimer::singleShot(int(_preview_cut_visual_poll_interval_ms), this, [this, h] { _cut_handoff_poll(h); });
            return;
        }
        ++_preview_cut_visual_bridge_total;
    } else {
        // An earlier thumbnail has to go before the item's live picture is presented.
        _set_runtime_visual_bridge(incoming, false);
    }
    _restore_cut_incoming_visual(incoming);
    h->stage = QStringLiteral("present-") + kind;
    h->presentation_kind = kind;
    h->presentation_started_at = services_.now();
    // Read after the item was changed and before the update is requested, so a higher serial means
    // a presentation that came after the change.
    h->presentation_serial = _canvas_presentation_serial();
    _request_canvas_presentation();
    if (host_.performance_monitor_enabled())
        services_.append_performance_log(
            cut_visual_present_request_line(h->outgoing_id, h->incoming_id, kind, h->presentation_serial));
    QTimer::singleShot(0, this, [this, h] { _cut_handoff_poll_presentation(h); });
}

void PreviewController::_cut_handoff_poll_presentation(const std::shared_ptr<CutVisualHandoff> &h) {
    if (!_cut_handoff_valid_pair(h)) {
        _cut_handoff_finish(h, QStringLiteral("cancelled"));
        return;
    }
    if (_canvas_presentation_serial() > h->presentation_serial) {
        _cut_handoff_presentation_complete(h, h->presentation_kind);
        return;
    }
    const double waited_ms = (services_.now() - h->presentation_started_at.value_or(services_.now())) * 1000.0;
    // Keeps a canvas that does not present from stalling the cut. The suffix leaves the start of
    // the kind intact, so a timed-out bridge is still recognised as a bridge in the completion.
    if (waited_ms >= double(_preview_cut_visual_present_timeout_ms)) {
        _cut_handoff_presentation_complete(h, h->presentation_kind + QStringLiteral("-present-timeout"));
        return;
    }
    QTimer::singleShot(CUT_PRESENT_POLL_MS, this, [this, h] { _cut_handoff_poll_presentation(h); });
}

void PreviewController::_cut_handoff_presentation_complete(const std::shared_ptr<CutVisualHandoff> &h,
                                                           const QString &kind) {
    const bool bridge = kind.startsWith(QLatin1String("bridge"));
    const auto pair = _cut_handoff_valid_pair(h);
    if (!pair) {
        _cut_handoff_finish(h, QStringLiteral("cancelled"));
        return;
    }
    // Counts presentations that ended by timeout too.
    ++_preview_cut_visual_presented_total;
    if (host_.performance_monitor_enabled())
        services_.append_performance_log(cut_visual_presented_line(
            h->outgoing_id, h->incoming_id, kind,
            (services_.now() - h->presentation_started_at.value_or(services_.now())) * 1000.0, _canvas_presentation_serial()));
    // Done for a thumbnail as well, since it now covers the cut. The wait entry remains in that
    // case, which holds back the tail release until a live frame has followed.
    _cut_handoff_hide_outgoing(h, *pair->first);
    if (bridge) {
        h->bridge = true;
        h->stage = QStringLiteral("wait-live");
        QTimer::singleShot(int(_preview_cut_visual_poll_interval_ms), this, [this, h] { _cut_handoff_poll(h); });
        return;
    }
    _cut_handoff_finish(h, QStringLiteral("post-boundary-presented"));
}

void PreviewController::_cut_handoff_hide_outgoing(const std::shared_ptr<CutVisualHandoff> &h, LayerRuntime &outgoing) {
    // The outgoing item is dealt with once per hand-off, so the live presentation that follows a
    // bridge does not touch it again.
    if (h->outgoing_hidden) return;
    _restore_cut_outgoing_z(outgoing);
    // A clip that has become active again stays visible and merely gets its own z value back.
    if (outgoing.item && !(_active_preview_ids.contains(outgoing.state.layer_id) && _layer_visual_enabled(outgoing)))
        outgoing.item->setVisible(false);
    h->outgoing_hidden = true;
}

void PreviewController::_cut_handoff_finish(const std::shared_ptr<CutVisualHandoff> &h, const QString &reason) {
    const auto *wait = _preview_cut_visual_waits.find(h->outgoing_id);
    // A replaced or cancelled hand-off must not touch items a newer one may be using. Since the
    // entry is removed next, a second call for the same hand-off also ends here.
    if (!wait || wait->incoming_id != h->incoming_id || wait->token != h->token) return;
    _preview_cut_visual_waits.remove(h->outgoing_id);
    const auto *in_found = host_.layers().find(h->incoming_id);
    const auto incoming = in_found ? *in_found : nullptr;
    if (incoming) {
        _set_runtime_visual_bridge(*incoming, false);
        _restore_cut_incoming_visual(*incoming);
    }
    const auto *out_found = host_.layers().find(h->outgoing_id);
    if (out_found && *out_found) {
        _cut_handoff_hide_outgoing(h, **out_found);
        // Repeated because the call above returns early when the outgoing item was hidden before.
        _restore_cut_outgoing_z(**out_found);
    }
    if (host_.performance_monitor_enabled()) {
        const double now = services_.now();
        services_.append_performance_log(cut_visual_handoff_line(
            h->outgoing_id, h->incoming_id, reason, (now - h->started_at) * 1000.0,
            h->sink_at ? (*h->sink_at - h->started_at) * 1000.0 : -1.0, h->bridge, h->baseline_serial,
            incoming ? _runtime_live_video_frame_serial(*incoming) : -1));
    }
}

void PreviewController::cancel_cut_visual_handoffs() {
    ++_preview_cut_visual_generation;
    // The entries are copied and cleared before the items are restored. Timer steps still queued
    // then find no entry and return without changing or logging anything.
    const auto waits = _preview_cut_visual_waits;
    _preview_cut_visual_waits.clear();
    for (const auto &[outgoing_id, wait] : waits) {
        const auto *in_found = host_.layers().find(wait.incoming_id);
        if (in_found && *in_found) {
            _set_runtime_visual_bridge(**in_found, false);
            _restore_cut_incoming_visual(**in_found);
        }
        const auto *out_found = host_.layers().find(outgoing_id);
        if (out_found && *out_found) {
            LayerRuntime &outgoing = **out_found;
            _restore_cut_outgoing_z(outgoing);
            // The same rule as in _cut_handoff_hide_outgoing: an outgoing clip that is active with
            // its visuals on stays on screen.
            if (outgoing.item && !(_active_preview_ids.contains(outgoing_id) && _layer_visual_enabled(outgoing)))
                outgoing.item->setVisible(false);
        }
    }
}

// ---------------------------------------------------------------------------
// Tail release

void PreviewController::schedule_cut_tail_release(const std::shared_ptr<LayerRuntime> &outgoing,
                                                  const std::shared_ptr<LayerRuntime> &incoming, bool handoff_ready) {
    if (!outgoing || !outgoing->player) return;
    // Whether the incoming clip was ready at the cut selects how long the tail is kept.
    const qint64 delay = handoff_ready ? _preview_cut_release_delay_ms : _preview_cut_unready_release_delay_ms;
    const double deadline = services_.now() + double(delay) / 1000.0;
    const QString layer_id = outgoing->state.layer_id;
    const QString incoming_id = incoming ? incoming->state.layer_id : QString();
    _preview_cut_tail_ids.insert(layer_id);
    // The deadline also serves as a token: scheduling the same clip again stores another value,
    // and the older timer no longer matches it.
    _preview_cut_release_deadlines.insert_or_assign(layer_id, deadline);
    const QPointer<QMediaPlayer> player = outgoing->player;
    QTimer::singleShot(int(delay), this, [this, layer_id, incoming_id, player, handoff_ready, deadline] {
        _cut_tail_release_when_safe(layer_id, incoming_id, player, handoff_ready, deadline);
    });
}

void PreviewController::_cut_tail_release_when_safe(const QString &layer_id, const QString &incoming_id,
                                                    const QPointer<QMediaPlayer> &player, bool handoff_ready,
                                                    double deadline) {
    const auto *stored = _preview_cut_release_deadlines.find(layer_id);
    // Exact comparison works here because the value is passed along unchanged through the timers,
    // not computed anew.
    if (!stored || *stored != deadline) return;
    // Gives up the release without evicting the player.
    const auto forget = [&] {
        _preview_cut_release_deadlines.remove(layer_id);
        _preview_cut_tail_ids.remove(layer_id);
    };
    const auto *found = host_.layers().find(layer_id);
    const auto runtime = found ? *found : nullptr;
    // The runtime was removed or has another player by now, and that one must not be evicted in
    // place of the old.
    if (!runtime || runtime->player.isNull() || runtime->player.data() != player.data()) {
        forget();
        return;
    }
    // The clip is being shown again or prepared for another cut, so its player is still needed.
    if (_active_preview_ids.contains(layer_id) || runtime->cut_preroll_active) {
        forget();
        return;
    }
    const auto *in_found = host_.layers().find(incoming_id);
    const auto incoming = in_found ? *in_found : nullptr;
    // Affects the reported reason only; the release does not wait for the incoming clip to be
    // live.
    const bool incoming_live = incoming && _active_preview_ids.contains(incoming_id) && incoming->player &&
                               (!_layer_visual_enabled(*incoming) || _runtime_has_live_video_frame(*incoming));
    // Passes the same deadline on, so the retried step still matches the stored one.
    const auto retry = [&](int ms) {
        QTimer::singleShot(ms, this, [this, layer_id, incoming_id, player, handoff_ready, deadline] {
            _cut_tail_release_when_safe(layer_id, incoming_id, player, handoff_ready, deadline);
        });
    };
    // The held picture still depends on this clip. Tested before the deadline, so a long hand-off
    // can keep the tail beyond it.
    if (_preview_cut_visual_waits.contains(layer_id)) {
        retry(CUT_TAIL_RETRY_MS);
        return;
    }
    const double now = services_.now();
    if (now < deadline) {
        // Covers a timer that fires early. A rest of 0.4 ms would be cut to 0, so at least 1 ms is
        // waited.
        retry(std::max(1, int((deadline - now) * 1000.0)));
        return;
    }
    const QString reason = cut_tail_release_reason(handoff_ready, incoming_live);
    // The clip is taken off the screen and out of the tail, preload and preroll sets before its
    // player is queued for eviction, so none of them still lists it at that point.
    _preview_cut_release_deadlines.remove(layer_id);
    if (runtime->item) runtime->item->setVisible(false);
    _preview_cut_tail_ids.remove(layer_id);
    _preview_preloaded_ids.remove(layer_id);
    _preview_hot_preroll_ids.remove(layer_id);
    queue_preview_player_eviction(runtime, QStringLiteral("cut-tail-") + reason);
    ++_preview_hot_tail_release_total;
    if (reason == QLatin1String("timeout")) ++_preview_cut_timeout_release_total;
    if (host_.performance_monitor_enabled())
        services_.append_performance_log(cut_tail_release_line(layer_id, incoming_id, reason));
}

}  // namespace velmora
