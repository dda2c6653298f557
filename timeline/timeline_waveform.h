#pragma once
// Waveform images of timeline clips.
//
// A clip's decoded peaks (one byte per 1/points_per_second s of its source)
// are drawn as one image per clip, visible range, size, amplitude scale,
// selection and audio settings.  Each pixel column shows the loudest peak
// of its slice, scaled by the gain the clip applies there (volume
// keyframes and fades), so the picture shows what is heard.  The images
// live in a least-recently-used cache with a pixel budget: a repaint of an
// unchanged view is a lookup.

#include "core/model.h"
#include "timeline/timeline_records.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <list>
#include <optional>

namespace velmora::timeline {

// The peaks and pixels one clip's visible range covers.
struct WaveformSlice {
    int first = 0;   // first peak index
    int last = 0;    // one past the last peak index
    int width = 1;   // pixel columns
    int height = 1;  // pixel rows
};
// Where the range draw_start..draw_end of the clip lies in its peaks, and
// how many pixels the rectangle gives it; nothing when there are no peaks,
// the rectangle has no width or the range lies beyond the decoded peaks.
// The peak level (0..255) the clip plays at a sequence time, for the preview's
// audio sync: none without peaks or a positive point rate, outside the clip
// (its end excluded), before the source's start or beyond the peaks.
std::optional<int> waveform_peak_at(const LayerState &clip, const WaveformPeaks &waveform, std::int64_t project_ms);

std::optional<WaveformSlice> waveform_slice(const TimelineClip &clip, const QRectF &rect, std::int64_t draw_start,
                                            std::int64_t draw_end);

// Everything an image depends on.
struct WaveformImageKey {
    QString identity;
    int first = 0;
    int last = 0;
    int width = 0;
    int height = 0;
    std::int64_t amplitude_milli = 0;
    bool selected = false;
    std::int64_t draw_start = 0;
    std::int64_t draw_end = 0;
    QString audio_signature;
    bool operator==(const WaveformImageKey &) const = default;
};
inline std::size_t qHash(const WaveformImageKey &k, std::size_t seed = 0) {
    return qHashMulti(seed, k.identity, k.first, k.last, k.width, k.height, k.amplitude_milli, k.selected,
                      k.draw_start, k.draw_end, k.audio_signature);
}
// The clip's waveform cache key, or for peaks without one an identity of
// the buffer itself: "legacy:", its address, length and first and last
// bytes.  An address names a buffer only while that buffer lives, so the
// cache keeps every such buffer referenced by the image made from it
// (see WaveformRenderCache::store).
QString waveform_identity(const TimelineClip &clip);
WaveformImageKey waveform_image_key(const TimelineClip &clip, const WaveformSlice &slice, double amplitude_scale,
                                    bool selected, std::int64_t draw_start, std::int64_t draw_end);

// The image of one slice: transparent, one line per column centred
// vertically, "#dce3ea" when selected else "#aeb8c2".  A peak of 255 at
// amplitude scale 1 fills the height less a pixel on each side; louder
// drawn peaks are cut at the edge, and volumes above 1 are drawn as 1.
QImage render_waveform_image(const TimelineClip &clip, const WaveformSlice &slice, double amplitude_scale,
                             bool selected, std::int64_t draw_start, std::int64_t draw_end);

// Images by key, least recently used first, within a pixel budget.
class WaveformRenderCache {
public:
    static constexpr std::int64_t PIXEL_BUDGET = 6000000;

    // The image of a key, made most recent; counts a hit or a miss.
    const QImage *lookup(const WaveformImageKey &key);
    // Stores the image as most recent, then evicts the least recent ones
    // while over budget (an image larger than the budget is not kept).
    // `source` is held as long as the entry: a key naming its buffer by
    // address must not match a later buffer allocated at the same place.
    void store(const WaveformImageKey &key, const QImage &image, const QByteArray &source = {});
    // Empties the cache; the counters stay.
    void clear();
    int size() const { return int(entries_.size()); }
    std::int64_t pixels() const { return pixels_; }
    std::int64_t hits() const { return hits_; }
    std::int64_t misses() const { return misses_; }
    // "{0}件 / hit {1}%": images held and the hit rate in whole percent;
    // translated when `localized`.
    QString summary(bool localized = false) const;

private:
    struct Entry {
        WaveformImageKey key;
        QImage image;
        QByteArray source;
    };
    using Entries = std::list<Entry>;
    void erase(Entries::iterator it);
    Entries entries_;
    QHash<WaveformImageKey, Entries::iterator> index_;
    std::int64_t pixels_ = 0;
    std::int64_t hits_ = 0;
    std::int64_t misses_ = 0;
};

}  // namespace velmora::timeline
