#pragma once
// The clip volume edits that timeline drags ask for: the volume line of one
// or more clips (their gain and the gains of their volume keyframes) and one
// volume keyframe moved in time and gain.  Plain functions over a project
// state; the edit controller carries the result back and records the step.

#include "core/model.h"
#include "project/project_state.h"
#include "timeline/clip_edits.h"
#include "timeline/timeline_requests.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace velmora::timeline {

inline const QString AUDIO_KEYFRAME_COLLISION_MESSAGE = QStringLiteral("同じ時刻に別の音量キーフレームがあります。");
constexpr int AUDIO_KEYFRAME_COLLISION_MESSAGE_MS = 4000;
inline const QString AUDIO_KEYFRAME_DRAG_LABEL = QStringLiteral("タイムライン上で音量キーフレームを変更");

// Gains and keyframe gains of clips with sound on unlocked tracks whose
// source has an audio stream (`has_audio_stream`).  A keyframe takes the
// gain listed at exactly its time; keyframes are never added, removed or
// moved.  Gains within 0.0001 count as unchanged.
ValueEditResult apply_clip_volume_changes(ProjectState &state, const ClipVolumeRequest &request,
                                          const std::function<bool(const LayerState &)> &has_audio_stream);

// Moves the volume keyframe within 2 ms of old_ms to new_ms clamped into the
// clip and sets its gain (0.001..4).  Refuses a target within 2 ms of another
// keyframe; NoKeyframe when none lies near old_ms; Unchanged when the
// keyframe already has that time and gain.
KeyframeEditResult move_audio_keyframe(ProjectState &state, const QString &layer_id, std::int64_t old_ms,
                                       std::int64_t new_ms, double volume);

}  // namespace velmora::timeline
