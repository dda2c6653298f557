// The plain rules of cut continuity (cut_rules.h).
#include "playback/cut_rules.h"

#include <QMetaEnum>
#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// nearbyint follows the current floating-point rounding mode, which by default sends halves to the
// even neighbour: 2.5 gives 2 and 3.5 gives 4, where std::round would give 3 and 4.
qint64 round_half_even_cut(double value) { return qint64(std::nearbyint(value)); }

// The lower limit keeps the rate above zero, so available_cut_preroll_lead_ms can divide by it. A
// stored rate of 0 or below counts as 0.25.
double clamped_cut_rate(double rate) { return std::clamp(rate, 0.25, 4.0); }

// An empty mode and the word "off" give the same key text, so a clip with no mode set shares its
// key with one that is switched off.
QString deinterlace_word_for_key(const QString &mode) { return mode.isEmpty() ? QStringLiteral("off") : mode; }

}  // namespace

// ---------------------------------------------------------------------------
// Switches

std::optional<qint64> parse_whole_number_text(const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    bool ok = false;
    // Base 10 is fixed, so "010" is ten and "0x10" is refused. A fraction, trailing letters or a
    // number too large for 64 bits clears ok as well, and the caller then sees no value. A sign is
    // accepted; the callers' clamps deal with negative numbers.
    const qint64 value = trimmed.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

// A whole number outside the range moves to the nearest limit instead of falling back to the
// default: "100" gives 500 and "99999" gives 15000, while "abc" gives 5000.
qint64 preload_horizon_from_text(const std::optional<QString> &text) {
    if (!text) return 5000;
    const auto value = parse_whole_number_text(*text);
    if (!value) return 5000;
    return std::clamp<qint64>(*value, 500, 15000);
}

// No value here means that the lead is learned from samples. The lower limit of 300 lies under
// HOT_PREROLL_MIN_MS, and adaptive_cut_preroll_lead_ms hands a fixed lead back unchanged, so a
// fixed lead may be shorter than any learned one.
std::optional<qint64> hot_preroll_fixed_from_text(const std::optional<QString> &text) {
    if (!text) return std::nullopt;
    const auto value = parse_whole_number_text(*text);
    if (!value) return std::nullopt;
    return std::clamp<qint64>(*value, 300, 2500);
}

qint64 cut_crossfade_ms_from_text(const std::optional<QString> &text) {
    // The default goes through the same parse as a given text. "0" is a valid setting and stays 0,
    // and a negative number is raised to 0.
    const auto value = parse_whole_number_text(text.value_or(QStringLiteral("8")));
    if (!value) return 8;
    return std::clamp<qint64>(*value, 0, 20);
}

// With the pre-roll on, the result is never below 2500, even for a smaller configured horizon,
// because the largest lead must fit inside it. A larger configured horizon is kept.
qint64 effective_preload_horizon_ms(qint64 configured_ms, bool hot_preroll_enabled, double transport_rate) {
    if (!hot_preroll_enabled) return configured_ms;
    // A transport below 1 counts as 1, since slowing down must not shrink the horizon under the
    // largest lead.
    const double transport = std::clamp(transport_rate, 1.0, 4.0);
    // At transport 3 the lead needs 2500 * 3 = 7500 ms of timeline, which widens a configured 5000
    // to 7500. At transport 1 it needs 2500, and 5000 stands.
    const qint64 widened = std::min<qint64>(15000, round_half_even_cut(double(HOT_PREROLL_MAX_MS) * transport));
    return std::max(configured_ms, widened);
}

// ---------------------------------------------------------------------------
// Lead

qint64 adaptive_cut_preroll_lead_ms(const QList<double> &samples, const std::optional<qint64> &fixed_ms) {
    // The fixed lead wins over all samples and skips the clamp at the end; its range was already
    // set when the text was read.
    if (fixed_ms) return *fixed_ms;
    qint64 lead = HOT_PREROLL_DEFAULT_MS;
    if (!samples.isEmpty()) {
        // The sort works on a copy because the caller's list must stay in arrival order:
        // append_cut_preroll_sample drops the oldest sample from its front.
        QList<double> sorted = samples;
        std::sort(sorted.begin(), sorted.end());
        const qsizetype n = sorted.size();
        // Nearest-rank percentile, turned into a zero-based index. With 24 samples 0.95 * 24 =
        // 22.8 rounds up to 23, so index 22, the second largest, is taken. With 19 or fewer the
        // largest sample is taken, so one slow start sets the lead until more samples arrive.
        const qsizetype index = std::clamp<qsizetype>(qsizetype(std::ceil(0.95 * double(n))) - 1, 0, n - 1);
        lead = round_half_even_cut(sorted[index] + double(HOT_PREROLL_MARGIN_MS));
    }
    // A percentile of 400 plus the margin of 300 gives 700 and is raised to 800; 2300 plus 300
    // gives 2600 and is cut to 2500. The default of 1500 passes through unchanged.
    return std::clamp(lead, HOT_PREROLL_MIN_MS, HOT_PREROLL_MAX_MS);
}

// New samples go to the end and old ones leave from the front, so the list must not be reordered
// between calls. The loop also shortens a list that arrives several entries over the limit.
void append_cut_preroll_sample(QList<double> &samples, double elapsed_ms) {
    // The upper limit bounds what one stalled start can add, and the lower one keeps zero and
    // negative times out of the percentile.
    samples.append(std::clamp(elapsed_ms, 1.0, 5000.0));
    while (samples.size() > HOT_PREROLL_SAMPLE_LIMIT) samples.removeFirst();
}

qint64 available_cut_preroll_lead_ms(bool hot_preroll_enabled, const LayerState &state,
                                     const std::optional<qint64> &request_lead_ms, qint64 adaptive_lead_ms,
                                     double transport_rate) {
    if (!hot_preroll_enabled) return 0;
    const double rate = clamped_cut_rate(state.playback_rate);
    // Source time before the in point, turned into timeline time: 3000 ms of source at rate 2
    // lasts 1500 ms. Rounding down keeps the start from falling before the beginning of the file.
    // An in point at 0 leaves no room, and the lead becomes 0.
    const qint64 available = qint64(std::floor(double(std::max<std::int64_t>(0, state.source_in_ms)) / rate));
    qint64 requested = 0;
    // A request lead of zero or less counts as not set. A positive one is used as it stands, while
    // the adaptive lead is wall time and must be scaled to timeline time: 1500 ms at transport 2
    // covers 3000 ms of timeline. A transport below 1 does not shorten it.
    if (request_lead_ms && *request_lead_ms > 0)
        requested = *request_lead_ms;
    else
        requested = round_half_even_cut(double(adaptive_lead_ms) * std::max(1.0, transport_rate));
    // The available time is never negative, so the limits of this clamp stay in order.
    return std::clamp<qint64>(requested, 0, available);
}

qint64 cut_preroll_expected_source_ms(const LayerState &state, qint64 boundary_ms, qint64 position_ms) {
    // Past the boundary the remaining time is held at 0, so the result stays at the in point
    // instead of running on into the clip.
    const qint64 remaining = std::max<qint64>(0, boundary_ms - position_ms);
    const double rate = clamped_cut_rate(state.playback_rate);
    // With the in point at 4000, rate 1.5 and 1000 ms left, the player should be at 4000 - 1500 =
    // 2500. If the source does not reach back that far, the expected position waits at 0.
    qint64 position = std::max<qint64>(0, state.source_in_ms - round_half_even_cut(double(remaining) * rate));
    // An out point at or before the in point counts as not set and gives no limit.
    if (state.source_out_ms > state.source_in_ms) position = std::min<qint64>(position, state.source_out_ms - 1);
    return position;
}

// ---------------------------------------------------------------------------
// Keys

QString cut_preroll_profile_key(const QString &canonical_path, const LayerState &state) {
    // The layer and the in and out points are left out, so different cuts of one file share their
    // samples. Three decimals put nearly equal rates together: 1.0001 and 1.0004 both become
    // "1.000". A negative audio stream counts as stream 0.
    return QStringList{canonical_path, deinterlace_word_for_key(state.deinterlace_mode),
                       QString::number(std::max<std::int64_t>(0, state.selected_audio_stream)),
                       QString::number(clamped_cut_rate(state.playback_rate), 'f', 3)}
        .join(u'|');
}

QString cut_preroll_source_key(const QString &canonical_path, const LayerState &state) {
    // The layer and the in and out points tie this key to one clip, and six decimals let a small
    // rate change show. The timeline start is not part of it; the gate catches a moved clip by
    // comparing the boundary with the clip start.
    return QStringList{state.layer_id,
                       canonical_path,
                       QString::number(state.source_in_ms),
                       QString::number(state.source_out_ms),
                       deinterlace_word_for_key(state.deinterlace_mode),
                       QString::number(std::max<std::int64_t>(0, state.selected_audio_stream)),
                       QString::number(clamped_cut_rate(state.playback_rate), 'f', 6)}
        .join(u'|');
}

// ---------------------------------------------------------------------------
// Adjacency and ranking

std::shared_ptr<LayerRuntime> adjacent_cut_outgoing(const QList<std::shared_ptr<LayerRuntime>> &candidates,
                                                    const LayerRuntime &incoming) {
    std::shared_ptr<LayerRuntime> best;
    // Holds a meaningful distance only once best is set, which is why the comparison below tests
    // best first.
    qint64 best_distance = 0;
    for (const auto &candidate : candidates) {
        if (!candidate || candidate->state.track_id != incoming.state.track_id) continue;
        // The absolute value lets a small gap and a small overlap both count as a cut.
        const qint64 distance = std::abs(qint64(candidate->state.end_ms) - qint64(incoming.state.start_ms));
        if (distance > CUT_ADJACENT_TOLERANCE_MS) continue;
        // The strict comparison keeps the earlier candidate on a tie. For a start at 1000 and ends
        // at 998, 1001 and 999, the second replaces the first, and the third, also 1 ms away, does
        // not replace the second.
        if (!best || distance < best_distance) {
            best = candidate;
            best_distance = distance;
        }
    }
    return best;
}

// Visibility decides first and the audio master only splits each half, so a visual clip that
// follows some other clip still gets a lower number than an unseen clip after the audio master.
int hot_candidate_class(bool visual_enabled, bool outgoing_is_audio_master) {
    if (visual_enabled) return outgoing_is_audio_master ? 0 : 1;
    return outgoing_is_audio_master ? 2 : 3;
}

// ---------------------------------------------------------------------------
// Gate

qint64 cut_gate_hard_limit_ms(qint64 activation_drift_ms, double rate_sync_hard_seek_ms) {
    // The fraction of the threshold is cut off, not rounded. Taking the larger value keeps the
    // hard limit from falling below the soft one: 200 against a soft limit of 260 gives 260.
    return std::max(activation_drift_ms, qint64(rate_sync_hard_seek_ms));
}

// The checks run in order and the first that applies names the reason, so moving one changes both
// the log and whether the latch is cleared. Failures that mean the request no longer fits its clip
// or player clear the latch; those that only mean "not yet" keep it, so that a later call can
// still pass.
CutGateVerdict evaluate_cut_handoff_gate(const CutGateInput &in) {
    const auto fail = [](const char *reason, bool clear) {
        return CutGateVerdict{false, QString::fromLatin1(reason), clear, true};
    };
    const auto pass = [](const char *reason) { return CutGateVerdict{true, QString::fromLatin1(reason), false, true}; };
    // This must come first: a blocked runtime is reported neither as a missing player nor as a
    // stale request, it keeps its latch, and it is the only verdict that asks for no log line.
    if (in.native_calls_blocked) return CutGateVerdict{false, QStringLiteral("player-retiring"), false, false};
    if (!in.has_player) return fail("player-reassigned", true);
    if (!in.active) return fail("not-active", false);
    // An absent boundary has to be caught before the next check reads its value.
    if (!in.boundary_ms) return fail("generation-changed", true);
    if (*in.boundary_ms != in.clip_start_ms) return fail("generation-changed", true);
    // An empty identity fails even when the current key is empty too, so two unset strings never
    // pass as a match.
    if (in.source_identity.isEmpty() || in.source_identity != in.current_source_key)
        return fail("generation-changed", true);
    // Token 0 stands for no token, so two unset tokens do not count as the same player.
    if (in.player_token == 0 || in.player_token != in.current_player_token) return fail("player-reassigned", true);
    if (in.generation <= 0) return fail("generation-changed", true);
    if (!in.media_loaded) return fail("player-reassigned", true);
    // Both failures without readiness keep the latch and differ only in the reason. With a
    // baseline of 12, a live serial of 12 says that no new frame has come; 13 says that a frame
    // has come but the latch is not set.
    if (!in.ready && in.visual_enabled && in.live_serial <= in.baseline_serial) return fail("no-fresh-frame", false);
    if (!in.ready) return fail("no-ready-latch", false);
    // Readiness earned under another generation belongs to another request and must not carry
    // over.
    if (in.ready_generation != in.generation) return fail("generation-changed", true);
    // The frame that set the latch must be newer than the baseline, and the live serial must not
    // have fallen behind it. With baseline 40 and ready frame 42, a live serial of 42 passes and
    // 41 fails. Clips without a visible picture skip this.
    if (in.visual_enabled && !(in.ready_frame_serial > in.baseline_serial && in.live_serial >= in.ready_frame_serial))
        return fail("no-fresh-frame", true);
    // Drift equal to the limit still passes. The value is compared without taking its absolute, so
    // it has to arrive as a magnitude.
    if (in.drift_ms > in.hard_limit_ms) return fail("drift-hard-limit", true);
    // From here on the gate passes and only the reason varies. With the default limits a drift of
    // 1201 has already failed and one of 900 passes as soft drift, unless buffering, tested first,
    // gives its name.
    if (in.status == QMediaPlayer::BufferingMedia) return pass("buffering-media");
    if (in.drift_ms > in.soft_limit_ms) return pass("soft-drift");
    if (in.playback_state != QMediaPlayer::PlayingState) return pass("player-state-transient");
    return pass("latched-ready");
}

// ---------------------------------------------------------------------------
// Split transfer

bool split_transfer_eligible(const SplitTransferInput &in) {
    // Both layer pointers are read right below, so this must stay ahead of every other check.
    if (!in.outgoing || !in.incoming) return false;
    const LayerState &out = *in.outgoing;
    const LayerState &inc = *in.incoming;
    // 1-3. Switch, blocks, transport, players.
    if (!in.continuity_enabled || in.outgoing_blocked || in.incoming_blocked) return false;
    // allow_paused lifts two demands at once: that the transport is playing and, further down,
    // that the outgoing media is loaded.
    if (!in.playing && !in.allow_paused) return false;
    // The player moves from one runtime to another, so the two must differ, the outgoing one must
    // have a player to give, and the incoming one must not hold its own.
    if (in.same_runtime || !in.outgoing_has_player) return false;
    if (!in.outgoing_loaded && !in.allow_paused) return false;
    if (in.incoming_has_player || in.detached_audio) return false;
    // 4-7. Track, kind, something to play.
    if (out.track_id.isEmpty() || out.track_id != inc.track_id) return false;
    if (!inc.enabled || inc.kind != out.kind) return false;
    // Audio switched on is not enough by itself; the file must also have an audio stream, or the
    // continuation would have nothing to play.
    if (!in.incoming_visual_enabled && !(in.incoming_audio_enabled && in.incoming_has_audio_stream)) return false;
    if (inc.kind != ClipKind::Base && inc.kind != ClipKind::Audio && inc.kind != ClipKind::Video) return false;
    // 8-9. The same media, or the outgoing's proxy handed on.
    if (!out.path || !inc.path || out.path->isEmpty() || inc.path->isEmpty()) return false;
    if (in.outgoing_canonical_path != in.incoming_canonical_path) return false;
    // These are the paths in effect, which may be those of proxies, while the check above compares
    // the media itself. An absent one on either side rules the transfer out.
    if (in.outgoing_effective_canonical.isEmpty() || in.incoming_effective_canonical.isEmpty()) return false;
    // Different effective files are accepted in one direction only: the outgoing side has a proxy
    // and the incoming side has none yet. The reverse is refused.
    if (in.outgoing_effective_canonical != in.incoming_effective_canonical &&
        !(in.outgoing_has_proxy && !in.incoming_has_proxy))
        return false;
    // 10-13. Touching on the timeline and in the source, decoded alike.
    if (std::abs(qint64(out.end_ms) - qint64(inc.start_ms)) > CUT_ADJACENT_TOLERANCE_MS) return false;
    // The source side allows 50 ms where the timeline allows 2: an out point of 4000 and an in
    // point of 4040 still join, 4051 does not.
    if (std::abs(qint64(out.source_out_ms) - qint64(inc.source_in_ms)) > 50) return false;
    // The rates are compared unclamped; the tolerance only absorbs floating-point noise, so 1.0
    // and 1.00001 already count as different.
    if (std::abs(out.playback_rate - inc.playback_rate) > 0.000001) return false;
    // Stream and mode are compared as stored, without the folding done for the keys, so an empty
    // mode and "off" do not match here.
    return out.selected_audio_stream == inc.selected_audio_stream && out.deinterlace_mode == inc.deinterlace_mode;
}

// ---------------------------------------------------------------------------
// Tail and cross-fade

QString cut_tail_release_reason(bool handoff_ready, bool incoming_live) {
    // The ready hand-off takes precedence over a live incoming clip; "timeout" remains when
    // neither holds.
    if (handoff_ready) return QStringLiteral("ready-tail");
    return incoming_live ? QStringLiteral("frame-ready") : QStringLiteral("timeout");
}

CutCrossfadeLevels cut_crossfade_levels(double incoming_gain_times_fade, double outgoing_volume) {
    const double target = std::clamp(incoming_gain_times_fade, 0.0, 1.0);
    // A target this close to zero is treated as silence, and both levels are returned as 0 so that
    // the caller has no overlap to play.
    if (target <= 0.0001) return {true, 0.0, 0.0};
    // Each side reaches at most 0.5, so the two together never exceed full level. A target of 0.8
    // against an outgoing volume of 1.5 gives 0.4 and, after the clamp to 1, 0.5.
    return {false, std::clamp(outgoing_volume, 0.0, 1.0) / 2.0, target / 2.0};
}

// ---------------------------------------------------------------------------
// Log lines

QString cut_boundary_text(const std::optional<qint64> &boundary_ms) {
    return boundary_ms ? QString::number(*boundary_ms) : QStringLiteral("none");
}

QString media_status_name(QMediaPlayer::MediaStatus status) {
    // valueToKey returns null for a number outside the enum, and fromLatin1 turns that into an
    // empty string, so the log line keeps its key with nothing after it.
    return QString::fromLatin1(QMetaEnum::fromType<QMediaPlayer::MediaStatus>().valueToKey(status));
}

QString playback_state_name(QMediaPlayer::PlaybackState state) {
    return QString::fromLatin1(QMetaEnum::fromType<QMediaPlayer::PlaybackState>().valueToKey(state));
}

// Keys and values are written as they are, without quotes or escapes, so a value that contains a
// space reads like two fields.
QString cut_log_line(const QString &event, const QList<std::pair<QString, QString>> &fields) {
    QString line = event;
    for (const auto &[key, value] : fields) line += u' ' + key + u'=' + value;
    return line;
}

// The unit is part of the text: 12.5 becomes "12.50ms". The other numbers in these log lines carry
// no unit.
QString cut_duration_text(double ms) { return QString::number(ms, 'f', 2) + QStringLiteral("ms"); }

namespace {
QString n_cut(qint64 value) { return QString::number(value); }
QString pair_cut(qint64 a, qint64 b) { return n_cut(a) + u'/' + n_cut(b); }
}  // namespace

QString cut_preroll_start_line(const QString &layer, const std::optional<qint64> &boundary, qint64 lead,
                               qint64 source, qint64 generation) {
    return cut_log_line(QStringLiteral("cut-hot-preroll-start"), {{QStringLiteral("layer"), layer},
                                                                  {QStringLiteral("boundary"), cut_boundary_text(boundary)},
                                                                  {QStringLiteral("lead"), n_cut(lead)},
                                                                  {QStringLiteral("source"), n_cut(source)},
                                                                  {QStringLiteral("generation"), n_cut(generation)}});
}

QString cut_preroll_correction_line(const QString &layer, const QString &reason, int count, qint64 generation,
                                    qint64 target, qint64 current, qint64 frame_base) {
    return cut_log_line(QStringLiteral("cut-hot-preroll-correction"),
                        {{QStringLiteral("layer"), layer},
                         {QStringLiteral("reason"), reason},
                         {QStringLiteral("count"), n_cut(count)},
                         {QStringLiteral("generation"), n_cut(generation)},
                         {QStringLiteral("target"), n_cut(target)},
                         {QStringLiteral("current"), n_cut(current)},
                         {QStringLiteral("frame-base"), n_cut(frame_base)}});
}

QString cut_latch_set_line(const QString &layer, qint64 generation, qint64 serial, qint64 baseline,
                           const std::optional<qint64> &boundary, QMediaPlayer::MediaStatus status, qint64 drift) {
    // The reason is fixed, and the frame field shows the serial against the baseline it had to
    // exceed, as in "frame=42/40".
    return cut_log_line(QStringLiteral("cut-ready-latch-set"), {{QStringLiteral("layer"), layer},
                                                                {QStringLiteral("reason"), QStringLiteral("fresh-frame")},
                                                                {QStringLiteral("generation"), n_cut(generation)},
                                                                {QStringLiteral("frame"), pair_cut(serial, baseline)},
                                                                {QStringLiteral("boundary"), cut_boundary_text(boundary)},
                                                                {QStringLiteral("status"), media_status_name(status)},
                                                                {QStringLiteral("drift"), n_cut(drift)}});
}

QString cut_latch_clear_line(const QString &layer, const QString &reason, qint64 previous_ready_generation,
                             qint64 generation, qint64 previous_ready_frame, qint64 baseline,
                             const std::optional<qint64> &boundary) {
    // The generation field puts the one that had been ready before the current one, so
    // "generation=3/4" shows a latch left over from an earlier request.
    return cut_log_line(QStringLiteral("cut-ready-latch-clear"),
                        {{QStringLiteral("layer"), layer},
                         {QStringLiteral("reason"), reason},
                         {QStringLiteral("generation"), pair_cut(previous_ready_generation, generation)},
                         {QStringLiteral("frame"), pair_cut(previous_ready_frame, baseline)},
                         {QStringLiteral("boundary"), cut_boundary_text(boundary)}});
}

QString cut_latch_keep_line(const QString &layer, const QString &reason, qint64 generation, qint64 ready_frame,
                            qint64 baseline, const std::optional<qint64> &boundary, const QString &detail) {
    QString line = cut_log_line(QStringLiteral("cut-ready-latch-keep"),
                                {{QStringLiteral("layer"), layer},
                                 {QStringLiteral("reason"), reason},
                                 {QStringLiteral("generation"), n_cut(generation)},
                                 {QStringLiteral("frame"), pair_cut(ready_frame, baseline)},
                                 {QStringLiteral("boundary"), cut_boundary_text(boundary)}});
    // The detail is appended as it is, so the caller has to bring it in key=value form; an empty
    // one leaves no trailing blank.
    if (!detail.isEmpty()) line += u' ' + detail;
    return line;
}

namespace {
// Shared by the pass and fail lines so that their fields stay in the same order. The frame field
// holds three serials, live, ready and baseline: "frame=42/41/40" means that one frame has come
// since the latch was set.
QList<std::pair<QString, QString>> gate_fields_cut(const CutGateLogFields &f, bool with_hard) {
    QList<std::pair<QString, QString>> fields{{QStringLiteral("layer"), f.layer},
                                              {QStringLiteral("reason"), f.reason},
                                              {QStringLiteral("generation"), pair_cut(f.ready_generation, f.generation)},
                                              {QStringLiteral("status"), media_status_name(f.status)},
                                              {QStringLiteral("playback"), playback_state_name(f.playback)},
                                              {QStringLiteral("drift"), n_cut(f.drift)}};
    // The hard limit is added here, not at the end, so that it stands right beside the drift it is
    // compared with.
    if (with_hard) fields.append({QStringLiteral("hard"), n_cut(f.hard)});
    fields.append({QStringLiteral("current"), n_cut(f.current)});
    fields.append({QStringLiteral("target"), n_cut(f.target)});
    fields.append({QStringLiteral("frame"), n_cut(f.live) + u'/' + n_cut(f.ready_frame) + u'/' + n_cut(f.baseline)});
    return fields;
}
}  // namespace

QString cut_gate_pass_line(const CutGateLogFields &f) {
    return cut_log_line(QStringLiteral("cut-handoff-gate-pass"), gate_fields_cut(f, false));
}

QString cut_gate_fail_line(const CutGateLogFields &f) {
    return cut_log_line(QStringLiteral("cut-handoff-gate-fail"), gate_fields_cut(f, true));
}

QString cut_visual_sink_frame_line(const QString &outgoing, const QString &incoming, double duration_ms,
                                   qint64 serial, qint64 source, qint64 target) {
    return cut_log_line(QStringLiteral("cut-visual-sink-frame"), {{QStringLiteral("outgoing"), outgoing},
                                                                  {QStringLiteral("incoming"), incoming},
                                                                  {QStringLiteral("duration"), cut_duration_text(duration_ms)},
                                                                  {QStringLiteral("serial"), n_cut(serial)},
                                                                  {QStringLiteral("source"), n_cut(source)},
                                                                  {QStringLiteral("target"), n_cut(target)}});
}

// The line carries no duration, but its outgoing, incoming, kind and serial fields recur in the
// presented line, so a request can be matched with its presentation in the log.
QString cut_visual_present_request_line(const QString &outgoing, const QString &incoming, const QString &kind,
                                        qint64 serial) {
    return cut_log_line(QStringLiteral("cut-visual-present-request"), {{QStringLiteral("outgoing"), outgoing},
                                                                       {QStringLiteral("incoming"), incoming},
                                                                       {QStringLiteral("kind"), kind},
                                                                       {QStringLiteral("serial"), n_cut(serial)}});
}

QString cut_visual_presented_line(const QString &outgoing, const QString &incoming, const QString &kind,
                                  double duration_ms, qint64 serial) {
    return cut_log_line(QStringLiteral("cut-visual-qml-presented"),
                        {{QStringLiteral("outgoing"), outgoing},
                         {QStringLiteral("incoming"), incoming},
                         {QStringLiteral("kind"), kind},
                         {QStringLiteral("duration"), cut_duration_text(duration_ms)},
                         {QStringLiteral("serial"), n_cut(serial)}});
}

QString cut_visual_bridge_timeout_line(const QString &outgoing, const QString &incoming, double elapsed_ms) {
    return cut_log_line(QStringLiteral("cut-visual-bridge-timeout"), {{QStringLiteral("outgoing"), outgoing},
                                                                      {QStringLiteral("incoming"), incoming},
                                                                      {QStringLiteral("elapsed"), cut_duration_text(elapsed_ms)}});
}

QString cut_visual_handoff_line(const QString &outgoing, const QString &incoming, const QString &reason,
                                double elapsed_ms, double sink_ms, bool bridge, qint64 baseline, qint64 serial) {
    // A negative sink time means that there is no duration to show, and every such value is
    // written as a plain "-1" without decimals or unit. The bridge flag is written as 1 or 0.
    return cut_log_line(QStringLiteral("cut-visual-handoff"),
                        {{QStringLiteral("outgoing"), outgoing},
                         {QStringLiteral("incoming"), incoming},
                         {QStringLiteral("reason"), reason},
                         {QStringLiteral("elapsed"), cut_duration_text(elapsed_ms)},
                         {QStringLiteral("sink"), sink_ms < 0 ? QStringLiteral("-1") : cut_duration_text(sink_ms)},
                         {QStringLiteral("bridge"), bridge ? QStringLiteral("1") : QStringLiteral("0")},
                         {QStringLiteral("baseline"), n_cut(baseline)},
                         {QStringLiteral("serial"), n_cut(serial)}});
}

QString cut_tail_release_line(const QString &layer, const QString &incoming, const QString &reason) {
    return cut_log_line(QStringLiteral("cut-hot-tail-release"), {{QStringLiteral("layer"), layer},
                                                                 {QStringLiteral("incoming"), incoming},
                                                                 {QStringLiteral("reason"), reason}});
}

}  // namespace velmora
