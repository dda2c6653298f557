#pragma once
// The plain rules of cut continuity: how far ahead clips are preloaded,
// how long before a cut the incoming clip's hidden player starts (the lead,
// learned from earlier pre-rolls or fixed), where that player must be at
// each moment, which clip pairs form a cut, the keys that say what a player
// decodes, the hand-off gate's verdict, whether a split's player may pass to
// its continuation, and the log lines of all this.  No window, no players:
// values in, values out.

#include "core/model.h"
#include "playback/layer_runtime.h"

#include <QList>
#include <QMediaPlayer>
#include <QString>
#include <memory>
#include <optional>

namespace velmora {

// ---- Switches read from the environment once -----------------------------

// A whole number (blanks around it allowed); none for anything else.
std::optional<qint64> parse_whole_number_text(const QString &text);
// VELMORA_PRELOAD_HORIZON_MS: 500..15000, 5000 when unset or not whole.
qint64 preload_horizon_from_text(const std::optional<QString> &text);
// VELMORA_HOT_PREROLL_MS: 300..2500, none when unset, empty or not whole.
std::optional<qint64> hot_preroll_fixed_from_text(const std::optional<QString> &text);
// VELMORA_CUT_AUDIO_CROSSFADE_MS: 0..20, 8 when unset or not whole.
qint64 cut_crossfade_ms_from_text(const std::optional<QString> &text);

constexpr qint64 HOT_PREROLL_DEFAULT_MS = 1500;
constexpr qint64 HOT_PREROLL_MIN_MS = 800;
constexpr qint64 HOT_PREROLL_MAX_MS = 2500;
constexpr qint64 HOT_PREROLL_MARGIN_MS = 300;
constexpr int HOT_PREROLL_SAMPLE_LIMIT = 24;
constexpr qint64 HOT_PREROLL_MIN_LEAD_MS = 80;     // less lead than this is no pre-roll
constexpr qint64 CUT_ADJACENT_TOLERANCE_MS = 2;
constexpr qint64 CUT_PREMATERIALIZE_MS = 750;     // the incoming item exists this long before its cut
constexpr qint64 COLD_PRELOAD_SEEK_TOLERANCE_MS = 100;
constexpr qint64 CUT_SOURCE_READY_TOLERANCE_MS = 180;

// The horizon for the transport rate: widened with hot pre-roll so that a
// fast transport still sees the largest lead ahead.
qint64 effective_preload_horizon_ms(qint64 configured_ms, bool hot_preroll_enabled, double transport_rate);

// ---- Lead -----------------------------------------------------------------

// Wall-time lead of a profile: the fixed lead when set; otherwise the 95th
// percentile of the samples plus the margin (1500 without samples), kept
// within 800..2500.
qint64 adaptive_cut_preroll_lead_ms(const QList<double> &samples, const std::optional<qint64> &fixed_ms);
// Appends one sample (clamped to 1..5000 ms), dropping the oldest beyond 24.
void append_cut_preroll_sample(QList<double> &samples, double elapsed_ms);
// The timeline lead a clip can have: the request's lead when it has one,
// else the adaptive lead times the transport, never more than the source
// before the in point can fill.  0 with hot pre-roll off.
qint64 available_cut_preroll_lead_ms(bool hot_preroll_enabled, const LayerState &state,
                                     const std::optional<qint64> &request_lead_ms, qint64 adaptive_lead_ms,
                                     double transport_rate);
// Where a player running toward the cut is at a timeline position: the in
// point minus the remaining time scaled by the clip rate; at the boundary
// exactly the in point.
qint64 cut_preroll_expected_source_ms(const LayerState &state, qint64 boundary_ms, qint64 position_ms);

// ---- Keys -----------------------------------------------------------------

// Clips that decode the same file the same way share readiness samples.
QString cut_preroll_profile_key(const QString &canonical_path, const LayerState &state);
// What one pre-roll request protects: any edit that changes it voids it.
QString cut_preroll_source_key(const QString &canonical_path, const LayerState &state);

// ---- Adjacency ------------------------------------------------------------

// The outgoing clip of a cut: on the incoming clip's track, its end within
// 2 ms of the incoming start, the nearest; the first of equals.
std::shared_ptr<LayerRuntime> adjacent_cut_outgoing(const QList<std::shared_ptr<LayerRuntime>> &candidates,
                                                    const LayerRuntime &incoming);

// ---- Hot candidate ranking --------------------------------------------------

// 0 visual after the audio master, 1 visual, 2 after the audio master, 3 others.
int hot_candidate_class(bool visual_enabled, bool outgoing_is_audio_master);

// ---- The hand-off gate ------------------------------------------------------

struct CutGateInput {
    bool native_calls_blocked = false;
    bool has_player = false;
    bool active = false;
    std::optional<qint64> boundary_ms;
    qint64 clip_start_ms = 0;
    QString source_identity;
    QString current_source_key;
    std::uint64_t player_token = 0;
    std::uint64_t current_player_token = 0;
    qint64 generation = 0;
    qint64 ready_generation = 0;
    bool media_loaded = false;
    bool ready = false;
    bool visual_enabled = false;
    qint64 live_serial = 0;
    qint64 baseline_serial = 0;
    qint64 ready_frame_serial = 0;
    qint64 drift_ms = 0;
    qint64 hard_limit_ms = 1200;
    qint64 soft_limit_ms = 260;
    QMediaPlayer::MediaStatus status = QMediaPlayer::NoMedia;
    QMediaPlayer::PlaybackState playback_state = QMediaPlayer::StoppedState;
};

struct CutGateVerdict {
    bool passed = false;
    QString reason;
    bool clear_latch = false;
    bool log = true;  // the blocked runtime fails silently
};

// The first of the gate's eighteen checks that applies.
CutGateVerdict evaluate_cut_handoff_gate(const CutGateInput &input);

// The hard limit of the gate: the larger of the soft limit and the periodic
// hard-seek threshold.
qint64 cut_gate_hard_limit_ms(qint64 activation_drift_ms, double rate_sync_hard_seek_ms);

// ---- Split transfer ---------------------------------------------------------

struct SplitTransferInput {
    bool continuity_enabled = true;
    bool outgoing_blocked = false;
    bool incoming_blocked = false;
    bool playing = false;
    bool allow_paused = false;
    bool same_runtime = false;
    bool outgoing_has_player = false;
    bool outgoing_loaded = false;
    bool incoming_has_player = false;
    bool detached_audio = false;  // either side holds a detached audio player
    const LayerState *outgoing = nullptr;
    const LayerState *incoming = nullptr;
    bool incoming_visual_enabled = false;
    bool incoming_audio_enabled = false;
    bool incoming_has_audio_stream = false;
    QString outgoing_canonical_path;
    QString incoming_canonical_path;
    QString outgoing_effective_canonical;  // empty when the effective path is absent
    QString incoming_effective_canonical;
    bool outgoing_has_proxy = false;
    bool incoming_has_proxy = false;
};

// Whether a split's live player may pass to its continuation.
bool split_transfer_eligible(const SplitTransferInput &input);

// ---- Tail release and cross-fade ------------------------------------------

QString cut_tail_release_reason(bool handoff_ready, bool incoming_live);

struct CutCrossfadeLevels {
    bool silent = false;        // the incoming clip starts silent: both muted, no overlap
    double outgoing = 0.0;      // the two halves of the overlap
    double incoming = 0.0;
};
// The overlap's levels: half of each side's level, the incoming target
// (gain times fade) clamped to 0..1 first.
CutCrossfadeLevels cut_crossfade_levels(double incoming_gain_times_fade, double outgoing_volume);

// ---- Log lines --------------------------------------------------------------

// An absent request boundary in a log line.
QString cut_boundary_text(const std::optional<qint64> &boundary_ms);
QString media_status_name(QMediaPlayer::MediaStatus status);
QString playback_state_name(QMediaPlayer::PlaybackState state);
// "<event> key=value key=value ...", in the order given.
QString cut_log_line(const QString &event, const QList<std::pair<QString, QString>> &fields);
// Durations of the visual hand-off lines: two decimals and "ms".
QString cut_duration_text(double ms);

// The lines of the pre-roll request, the ready latch and the gate.
QString cut_preroll_start_line(const QString &layer, const std::optional<qint64> &boundary, qint64 lead,
                               qint64 source, qint64 generation);
QString cut_preroll_correction_line(const QString &layer, const QString &reason, int count, qint64 generation,
                                    qint64 target, qint64 current, qint64 frame_base);
QString cut_latch_set_line(const QString &layer, qint64 generation, qint64 serial, qint64 baseline,
                           const std::optional<qint64> &boundary, QMediaPlayer::MediaStatus status, qint64 drift);
QString cut_latch_clear_line(const QString &layer, const QString &reason, qint64 previous_ready_generation,
                             qint64 generation, qint64 previous_ready_frame, qint64 baseline,
                             const std::optional<qint64> &boundary);
QString cut_latch_keep_line(const QString &layer, const QString &reason, qint64 generation, qint64 ready_frame,
                            qint64 baseline, const std::optional<qint64> &boundary, const QString &detail);
struct CutGateLogFields {
    QString layer;
    QString reason;
    qint64 ready_generation = 0;
    qint64 generation = 0;
    QMediaPlayer::MediaStatus status = QMediaPlayer::NoMedia;
    QMediaPlayer::PlaybackState playback = QMediaPlayer::StoppedState;
    qint64 drift = 0;
    qint64 hard = 0;
    qint64 current = 0;
    qint64 target = 0;
    qint64 live = 0;
    qint64 ready_frame = 0;
    qint64 baseline = 0;
};
QString cut_gate_pass_line(const CutGateLogFields &f);
QString cut_gate_fail_line(const CutGateLogFields &f);

// The lines of the visual hand-off and the tail release.
QString cut_visual_sink_frame_line(const QString &outgoing, const QString &incoming, double duration_ms,
                                   qint64 serial, qint64 source, qint64 target);
QString cut_visual_present_request_line(const QString &outgoing, const QString &incoming, const QString &kind,
                                        qint64 serial);
QString cut_visual_presented_line(const QString &outgoing, const QString &incoming, const QString &kind,
                                  double duration_ms, qint64 serial);
QString cut_visual_bridge_timeout_line(const QString &outgoing, const QString &incoming, double elapsed_ms);
QString cut_visual_handoff_line(const QString &outgoing, const QString &incoming, const QString &reason,
                                double elapsed_ms, double sink_ms, bool bridge, qint64 baseline, qint64 serial);
QString cut_tail_release_line(const QString &layer, const QString &incoming, const QString &reason);

}  // namespace velmora
