#pragma once
// Ready-drawn pictures of single clips for the rows painted directly, as
// during a drag.  An entry is found again only for an equal clip record drawn
// with the same geometry over the same waveform image (its cache key), so a
// clip changed in place by a gesture, or a waveform image drawn afresh, gives
// a new picture.

#include "timeline/timeline_records.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <cstdint>

namespace velmora::timeline {

// Everything besides the clip record that changes a clip's picture.
// `left_fraction`/`top_fraction` are the clip rectangle's offsets inside its
// first pixel: the same clip a fraction of a pixel further is smoothed
// differently.
struct ClipImageGeometry {
    double width = 0.0;
    double height = 0.0;
    double left_fraction = 0.0;
    double top_fraction = 0.0;
    double pixels_per_ms = 0.0;
    std::int64_t draw_start = 0;
    std::int64_t draw_end = 0;
    bool locked = false;
    QFont font;
    int device_pixel_ratio = 1;
    qint64 waveform_image = 0;  // QImage::cacheKey() of the waveform drawn, 0 for none

    bool operator==(const ClipImageGeometry &) const = default;
};

class ClipImageCache {
public:
    static constexpr std::int64_t PIXEL_BUDGET = 8000000;

    explicit ClipImageCache(std::int64_t pixel_budget = PIXEL_BUDGET) : budget_(pixel_budget) {}

    // The picture of this clip drawn with this geometry; counts a hit or a miss.
    const QImage *lookup(const TimelineClip &clip, const ClipImageGeometry &geometry);
    // Keeps the picture, replacing the clip's earlier one; a picture that
    // would take the cache past its budget is not kept.
    void store(const TimelineClip &clip, const ClipImageGeometry &geometry, QImage image);
    void clear();
    void clear_tracks(const QSet<QString> &track_ids);

    int size() const { return int(entries_.size()); }
    std::int64_t pixels() const { return pixels_; }
    std::int64_t hits() const { return hits_; }
    std::int64_t misses() const { return misses_; }

private:
    struct Entry {
        TimelineClip clip;
        ClipImageGeometry geometry;
        QImage image;
    };
    void erase(QHash<QString, Entry>::iterator it);
    QHash<QString, Entry> entries_;  // by layer id
    std::int64_t budget_;
    std::int64_t pixels_ = 0;
    std::int64_t hits_ = 0;
    std::int64_t misses_ = 0;
};

}  // namespace velmora::timeline
