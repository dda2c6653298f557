#pragma once
// The edit requests that finished timeline gestures send: clip moves and
// trims, base opacity with its keyframe values, fade lengths, volume, ripple
// deletes and audio sync.  The timeline widget builds them, its signals carry
// them, and the edit functions of clip_edits.h and the window's handlers take
// them.  They are plain values: no JSON, and no rule beyond the field
// defaults; what a request may change is decided by the edit functions.

#include "timeline/timeline_envelope.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>

namespace velmora::timeline {

// Which part of a clip a timing drag moves.
enum class ClipDragMode { Move, Start, End };

// One clip's timing change.  A time left out stands for the clip's own
// value when the edit runs (a click without movement sends none).
struct ClipTimingChange {
    QString layer_id;
    ClipDragMode mode = ClipDragMode::Move;
    std::optional<std::int64_t> orig_start;
    std::optional<std::int64_t> orig_end;
    std::optional<std::int64_t> new_start;
    std::optional<std::int64_t> new_end;
    QString source_track_id;
    // A track id, a new-track marker of clip_edits.h, or empty for the
    // clip's own track.
    QString target_track_id;

    bool operator==(const ClipTimingChange &) const = default;
};

// The clips a timing drag changed, in drag order.
struct ClipTimingRequest {
    QList<ClipTimingChange> changes;

    bool operator==(const ClipTimingRequest &) const = default;
};

// The base opacity of a clip and new values of some of its opacity
// keyframes, by keyframe time.  No opacity keeps the clip's.
struct ClipOpacityChange {
    QString layer_id;
    std::optional<double> opacity;
    QList<std::pair<std::int64_t, double>> keyframe_opacities;  // (time_ms, opacity)

    bool operator==(const ClipOpacityChange &) const = default;
};

struct ClipOpacityRequest {
    QList<ClipOpacityChange> changes;

    bool operator==(const ClipOpacityRequest &) const = default;
};

// The channel of a fade change is timeline_envelope.h's FadeChannel.
struct ClipFadeChange {
    QString layer_id;
    std::int64_t fade_in_ms = 0;
    std::int64_t fade_out_ms = 0;
    FadeChannel channel = FadeChannel::Visual;

    bool operator==(const ClipFadeChange &) const = default;
};

struct ClipFadeRequest {
    QList<ClipFadeChange> changes;

    bool operator==(const ClipFadeRequest &) const = default;
};

// The volume of clips, linear gain, with the clip's whole list of volume
// keyframes (time_ms, gain) as it stands after the change.
struct ClipVolumeChange {
    QString layer_id;
    double volume = 1.0;
    QList<std::pair<std::int64_t, double>> audio_keyframes;

    bool operator==(const ClipVolumeChange &) const = default;
};

struct ClipVolumeRequest {
    QList<ClipVolumeChange> changes;

    bool operator==(const ClipVolumeRequest &) const = default;
};

// What a ripple delete closes: a blank gap between clips, or (a form the
// timeline does not send at present) the selected clips.
enum class RippleDeleteMode { Gap, Selection };

// A ripple delete asked for on the timeline: for a gap, the blank span
// start_ms..end_ms (whole ms) that later clips move back over.
struct RippleDeleteRequest {
    RippleDeleteMode mode = RippleDeleteMode::Gap;
    std::int64_t start_ms = 0;
    std::int64_t end_ms = 0;

    bool operator==(const RippleDeleteRequest &) const = default;
};

// Clips whose sound is to be lined up, around a sequence position.
struct AudioSyncRequest {
    QStringList layer_ids;
    std::int64_t position_ms = 0;

    bool operator==(const AudioSyncRequest &) const = default;
};

// The drag mode a timeline hit word names ("move", "start", "end"); any
// other word moves.
ClipDragMode clip_drag_mode_of(const QString &word);

// Registers the requests for queued connections and signal spies.
void register_timeline_request_types();

}  // namespace velmora::timeline

Q_DECLARE_METATYPE(velmora::timeline::ClipTimingChange)
Q_DECLARE_METATYPE(velmora::timeline::ClipTimingRequest)
Q_DECLARE_METATYPE(velmora::timeline::ClipOpacityRequest)
Q_DECLARE_METATYPE(velmora::timeline::ClipFadeRequest)
Q_DECLARE_METATYPE(velmora::timeline::ClipVolumeRequest)
Q_DECLARE_METATYPE(velmora::timeline::RippleDeleteRequest)
Q_DECLARE_METATYPE(velmora::timeline::AudioSyncRequest)
