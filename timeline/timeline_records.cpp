/*
 * Copies, merges and orders track records whose clips sit behind shared pointers.
 */
#include "timeline/timeline_records.h"

#include <algorithm>

namespace velmora::timeline {

TimelineTrack TimelineTrack::deep_copy() const {
    TimelineTrack copy = *this;
    // The record copy still shares its clips, so each pointer, which must not be null, gets a clip
    // of its own.
    for (ClipPtr &clip : copy.clips) clip = std::make_shared<TimelineClip>(*clip);
    return copy;
}

void TimelineTrack::merge_fields(const TimelineTrack &update) {
    // Set aside first, because the whole-record assignment overwrites clips too.
    std::vector<ClipPtr> own = std::move(clips);
    *this = update;
    clips = std::move(own);
}

void sort_track_clips(std::vector<ClipPtr> &clips) {
    std::stable_sort(clips.begin(), clips.end(), [](const ClipPtr &a, const ClipPtr &b) {
        if (a->start_ms != b->start_ms) return a->start_ms < b->start_ms;
        if (a->end_ms != b->end_ms) return a->end_ms < b->end_ms;
        return a->layer_id < b->layer_id;
    });
}

}  // namespace velmora::timeline
