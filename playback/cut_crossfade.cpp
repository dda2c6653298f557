// The sound at a cut whose incoming clip passed the gate: for a few
// milliseconds both outputs play at half their level, then the outgoing one
// is muted and paused and the incoming clip gets its regular gain.  A newer
// cross-fade or a cancel raises the generation, which voids an older finish.
#include "playback/preview_controller.h"

#include "core/clip_evaluation.h"
#include "playback/cut_rules.h"

#include <QTimer>
#include <algorithm>

namespace velmora {

namespace {

// Ids to find the runtimes again when the timer fires, with the outputs that were set at the
// start. The QPointers turn null if an output is deleted, so the finish can tell it from a
// replacement.
struct CutCrossfadeEntry {
    QString outgoing_id;
    QString incoming_id;
    QPointer<QAudioOutput> outgoing_output;
    QPointer<QAudioOutput> incoming_output;
    double target = 0.0;
};

// Muted before it is paused, and the stored mute flag is set along with the output so the two
// agree.
void mute_and_pause_crossfade(LayerRuntime &runtime) {
    if (runtime.audio_output) {
        runtime.audio_output->setMuted(true);
        runtime.last_audio_muted = true;
    }
    if (runtime.player) runtime.player->pause();
}

}  // namespace

// A held or detached incoming clip is refused because preview_output_muted silences its own
// output, which leaves nothing to blend in.
bool PreviewController::cut_audio_pair_eligible(const LayerRuntime &outgoing, const LayerRuntime &incoming) const {
    return outgoing.audio_output && incoming.audio_output && _layer_audio_enabled(outgoing) &&
           _layer_audio_enabled(incoming) && !incoming.audio_sync_hold &&
           !_preview_detached_audio_ids.contains(incoming.state.layer_id);
}

void PreviewController::start_cut_audio_crossfade(const QList<CutRuntimePair> &pairs, qint64 position_ms) {
    if (pairs.isEmpty()) return;
    // Raised once for the whole batch and before the pairs are checked, so an older finish is void
    // even if no pair here qualifies. An empty list has already returned and leaves a running
    // cross-fade alone.
    const qint64 generation = ++_preview_cut_audio_generation;
    QList<CutCrossfadeEntry> pending;
    for (const auto &[outgoing, incoming] : pairs) {
        if (!outgoing || !incoming || !cut_audio_pair_eligible(*outgoing, *incoming)) continue;
        const LayerState &s = incoming->state;
        // The same product as in preview_audio_level but not clamped, which is why the hard switch
        // below clamps it itself.
        const double gain = _interpolated_volume(s, double(position_ms)) *
                            _fade_factor(double(position_ms), s.start_ms, s.end_ms, s.fade_in_ms, s.fade_out_ms);
        const double outgoing_volume = outgoing->audio_output ? outgoing->audio_output->volume() : 0.0;
        const CutCrossfadeLevels levels = cut_crossfade_levels(gain, outgoing_volume);
        if (levels.silent) {
            // A fade-in from silence: nothing to overlap.
            if (incoming->audio_output) {
                incoming->audio_output->setMuted(true);
                incoming->last_audio_muted = true;
            }
            mute_and_pause_crossfade(*outgoing);
            continue;
        }
        if (!outgoing->audio_output || !incoming->audio_output) {
            // An output went away: a hard switch instead.
            mute_and_pause_crossfade(*outgoing);
            if (incoming->audio_output) {
                incoming->audio_output->setVolume(float(std::clamp(gain, 0.0, 1.0)));
                incoming->audio_output->setMuted(false);
                incoming->last_audio_volume = std::clamp(gain, 0.0, 1.0);
                incoming->last_audio_muted = false;
            }
            continue;
        }
        outgoing->audio_output->setMuted(false);
        incoming->audio_output->setMuted(false);
        outgoing->audio_output->setVolume(float(levels.outgoing));
        incoming->audio_output->setVolume(float(levels.incoming));
        // The stored values follow the direct writes above, so a later comparison with them sees
        // what the outputs were really given.
        outgoing->last_audio_muted = false;
        incoming->last_audio_muted = false;
        outgoing->last_audio_volume = levels.outgoing;
        incoming->last_audio_volume = levels.incoming;
        // Marks the outgoing clip as still sounding past its end, which is how
        // cancel_cut_audio_crossfade finds it.
        _preview_cut_tail_ids.insert(outgoing->state.layer_id);
        pending.append({outgoing->state.layer_id, incoming->state.layer_id, outgoing->audio_output,
                        incoming->audio_output, levels.incoming * 2.0});
    }
    // Pairs that were silent or switched hard are already settled and need no timer.
    if (pending.isEmpty()) return;
    _preview_hot_preroll_audio_crossfade_total += pending.size();
    // The entries are copied into the step because the local list is gone by then. With this as
    // the context object, Qt drops the call if the controller is destroyed first.
    QTimer::singleShot(int(_preview_cut_audio_crossfade_ms), Qt::PreciseTimer, this, [this, generation, pending] {
        if (_preview_cut_audio_generation != generation) return;
        // The two sides are checked separately, so a removed or rebuilt outgoing clip does not
        // stop the incoming one from getting its regular gain. An output that no longer is the one
        // set above is left untouched.
        for (const CutCrossfadeEntry &entry : pending) {
            const auto *out_found = host_.layers().find(entry.outgoing_id);
            if (out_found && *out_found && (*out_found)->audio_output &&
                (*out_found)->audio_output.data() == entry.outgoing_output.data())
                mute_and_pause_crossfade(**out_found);
            const auto *in_found = host_.layers().find(entry.incoming_id);
            if (in_found && *in_found && (*in_found)->audio_output &&
                (*in_found)->audio_output.data() == entry.incoming_output.data())
                apply_audio_track_selection(*in_found, false, host_.position_ms());
        }
    });
}

void PreviewController::cancel_cut_audio_crossfade() {
    // This voids the pending finish, which would have silenced the outgoing clips, so the loop
    // below has to do it at once.
    ++_preview_cut_audio_generation;
    // The ids stay in the set; the tail release in cut_handoff.cpp takes them out.
    const QStringList tails = _preview_cut_tail_ids.values();
    for (const QString &id : tails) {
        const auto *found = host_.layers().find(id);
        if (!found || !*found || preview_runtime_native_calls_blocked(**found)) continue;
        mute_and_pause_crossfade(**found);
    }
}

// Pending tail releases keep their deadlines. With the visual waits cleared, they are no longer
// held back by a hand-off.
void PreviewController::cancel_cut_handoffs_for_track_members() {
    cancel_cut_visual_handoffs();
    cancel_cut_audio_crossfade();
}

}  // namespace velmora
