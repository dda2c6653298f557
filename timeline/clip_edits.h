#pragma once
// The edits that finished timeline gestures ask for, as plain functions over
// a ProjectState: frame-aligned moves across time and tracks, start and end
// trims bounded by the source, keyframe moves, base opacity with its
// keyframes, and fade lengths.
//
// Each function takes a typed gesture request (unknown clips are ignored),
// validates and computes every new clip record first and only then writes
// them, so a refusal or an exception leaves the state exactly as it was.
// Clips on locked tracks are skipped.  Request times are clamped to the
// timeline limits before any arithmetic.  The caller repairs nothing: the
// timing edit runs the repair itself.

#include "core/json.h"
#include "project/project_state.h"
#include "timeline/timeline_requests.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <set>

namespace velmora::timeline {

// Track markers a move may name instead of a track id.
inline const QString NEW_FRONT_TRACK = QStringLiteral("__new_front__");
inline const QString NEW_BACK_TRACK = QStringLiteral("__new_back__");

struct TimingEditResult {
    QStringList changed_ids;         // in request order
    QSet<QString> affected_track_ids;
    QStringList created_track_ids;
    std::set<ClipDragMode> modes;    // the modes of the changed entries
    QStringList thumbnail_reset_ids; // start-trimmed video clips: their first frame changed
    QString label;                   // history label, source text
    bool tracks_created() const { return !created_track_ids.isEmpty(); }
};
// Applies the changes of a timing request and, when anything changed,
// repairs the state.  Moves shift every clip by the frame
// delta of the first move entry and land on frame boundaries of the
// state's sequence rate; trims quantise the dragged edge.  A media clip
// whose source length is unknown (0) is bounded by nothing on that side.
TimingEditResult apply_clips_timing_changes(ProjectState &state, const ClipTimingRequest &request);

// One-clip timing from a click without movement; the same rules.
TimingEditResult apply_layer_timing_change(ProjectState &state, const ClipTimingChange &change);

enum class KeyframeEditOutcome { Missing, Locked, NoKeyframe, Collision, Unchanged, Changed };
struct KeyframeEditResult {
    KeyframeEditOutcome outcome = KeyframeEditOutcome::Missing;
    std::int64_t target_ms = 0;
    QString message;  // the refusal to show, when there is one
};
inline const QString KEYFRAME_COLLISION_MESSAGE =
    QStringLiteral("同じ時刻に別のキーフレームがあるため、移動を取り消しました。");
constexpr int KEYFRAME_COLLISION_MESSAGE_MS = 5000;
inline const QString KEYFRAME_MOVE_LABEL = QStringLiteral("タイムライン上でキーフレームを移動・不透明度変更");
inline const QString KEYFRAME_TIMING_LABEL = QStringLiteral("タイムライン上でキーフレームを移動");
// Moves the visual keyframe within 2 ms of old_ms to new_ms (clamped into the
// clip, not frame-rounded) and, when given, sets its opacity (0..1).
// Refuses a target within 2 ms of another keyframe.
KeyframeEditResult move_visual_keyframe(ProjectState &state, const QString &layer_id, std::int64_t old_ms,
                                        std::int64_t new_ms, std::optional<double> opacity);

struct ValueEditResult {
    QStringList changed_ids;
    QStringList channels;  // fades only: "audio", "visual", sorted
    QString label;
};
// Base opacity and opacity keyframe values of visual clips.
ValueEditResult apply_clip_opacity_changes(ProjectState &state, const ClipOpacityRequest &request);
// Fade pairs, fitted to the clip length.  `has_audio_stream` answers whether
// the clip's probed source lists an audio stream (audio fades need one).
ValueEditResult apply_clip_fade_changes(ProjectState &state, const ClipFadeRequest &request,
                                        const std::function<bool(const LayerState &)> &has_audio_stream);

// A request time clamped to +-TIMELINE_MAX_MS, or the fallback when none.
std::int64_t request_ms(const std::optional<std::int64_t> &value, std::int64_t fallback);

}  // namespace velmora::timeline
