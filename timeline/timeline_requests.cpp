/*
 * Maps hit words to drag modes and makes the request structs known to Qt's meta-type system.
 */
#include "timeline/timeline_requests.h"

namespace velmora::timeline {

// The match is exact and case-sensitive: "Start" or an empty word gives Move.
ClipDragMode clip_drag_mode_of(const QString &word) {
    if (word == QLatin1String("start")) return ClipDragMode::Start;
    if (word == QLatin1String("end")) return ClipDragMode::End;
    return ClipDragMode::Move;
}

// Calling it again is harmless, as Qt keeps the existing registration.
void register_timeline_request_types() {
    qRegisterMetaType<ClipTimingChange>();
    qRegisterMetaType<ClipTimingRequest>();
    qRegisterMetaType<ClipOpacityRequest>();
    qRegisterMetaType<ClipFadeRequest>();
    qRegisterMetaType<ClipVolumeRequest>();
    qRegisterMetaType<RippleDeleteRequest>();
    qRegisterMetaType<AudioSyncRequest>();
}

}  // namespace velmora::timeline
