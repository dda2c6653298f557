/*
 * Keeps at most one drawn picture per layer id and hands it back while both clip record and
 * geometry still compare equal. A running pixel total is kept in step with the entries: storing
 * adds to it, and erasing, clearing or dropping tracks takes pixels off again.
 */
#include "timeline/clip_image_cache.h"

namespace velmora::timeline {

namespace {

std::int64_t pixels_of(const QImage &image) { return std::int64_t(image.width()) * image.height(); }

}  // namespace

const QImage *ClipImageCache::lookup(const TimelineClip &clip, const ClipImageGeometry &geometry) {
    auto it = entries_.find(clip.layer_id);
    if (it == entries_.end() || !(it->geometry == geometry) || !(it->clip == clip)) {
        ++misses_;
        return nullptr;
    }
    ++hits_;
    return &it->image;
}

void ClipImageCache::store(const TimelineClip &clip, const ClipImageGeometry &geometry, QImage image) {
    // The old picture goes first, so its pixels count as free for the new one, and a refused
    // picture leaves the clip without an entry.
    if (auto it = entries_.find(clip.layer_id); it != entries_.end()) erase(it);
    const std::int64_t pixels = pixels_of(image);
    if (pixels_ + pixels > budget_) return;
    pixels_ += pixels;
    entries_.insert(clip.layer_id, Entry{clip, geometry, std::move(image)});
}

void ClipImageCache::clear() {
    entries_.clear();
    pixels_ = 0;
}

void ClipImageCache::clear_tracks(const QSet<QString> &track_ids) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (track_ids.contains(it->clip.track_id)) {
            pixels_ -= pixels_of(it->image);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void ClipImageCache::erase(QHash<QString, Entry>::iterator it) {
    pixels_ -= pixels_of(it->image);
    entries_.erase(it);
}

}  // namespace velmora::timeline
