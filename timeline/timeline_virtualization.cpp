/*
 * Limits timeline painting to what is in view and keeps rendered track images for reuse.
 * TrackClipIndex finds the clips that overlap a time window by binary search, and the detail level
 * and keyframe thinning cut the work for narrow clips. make_static_cache_key() gathers the inputs
 * that identify a track's image into a rounded key, and StaticTrackCache keeps images under such
 * keys, least recently used first out, within a pixel budget. The counters and timing samples
 * collected along the way end up in timeline_virtualization_summary().
 */
#include "timeline/timeline_virtualization.h"

#include "core/numeric.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace velmora::timeline {

namespace {

// Below every clip end, so the running maximum starts empty.
constexpr std::int64_t PREFIX_MAX_START = -(std::int64_t(1) << 62);

// Makes values that differ only by floating-point noise equal: 1000.00001 and 1000.00004 both
// become 1000 at three decimals, so they give the same cache key.
double rounded_to(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return round_half_even(value * scale) / scale;
}

QString one_decimal(double value) { return QString::number(value, 'f', 1); }

}  // namespace

// The clip pointers must not be null. Start and end are copied, so after a clip's times change the
// index has to be built again; until then query() searches by the old times.
TrackClipIndex::TrackClipIndex(const std::vector<ClipPtr> &clips) {
    records_.reserve(clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const ClipPtr &clip = clips[i];
        records_.push_back({clip, int(i), clip->start_ms, clip->end_ms});
        if (!clip->layer_id.isEmpty()) layer_ids_.insert(clip->layer_id);
    }
    // Sorted by start for the binary search; order keeps the position in the input so that query()
    // can restore it.
    std::stable_sort(records_.begin(), records_.end(), [](const IndexedClip &a, const IndexedClip &b) {
        return a.start_ms != b.start_ms ? a.start_ms < b.start_ms : a.order < b.order;
    });
    starts_.reserve(records_.size());
    prefix_max_ends_.reserve(records_.size());
    // The ends alone need not ascend, but their running maximum does. Clips 0-100, 10-20 and 50-60
    // have ends 100, 20, 60 and running maxima 100, 100, 100.
    std::int64_t running = PREFIX_MAX_START;
    for (const IndexedClip &r : records_) {
        starts_.push_back(r.start_ms);
        running = std::max(running, r.end_ms);
        prefix_max_ends_.push_back(running);
    }
}

// Clips that only touch the window's edge are left out, and an empty or reversed window finds
// nothing. With clips 0-100, 10-20 and 50-60, the window 30..55 gives left 0 and right 3; the loop
// then drops 10-20 and keeps the other two.
std::vector<ClipPtr> TrackClipIndex::query(double start_ms, double end_ms) const {
    std::vector<ClipPtr> result;
    if (end_ms <= start_ms || records_.empty()) return result;
    // Every record before `left` ends at or before the window start, which
    // the running maximum of ends lets a binary search establish.
    const auto left = std::upper_bound(prefix_max_ends_.begin(), prefix_max_ends_.end(), start_ms,
                                       [](double value, std::int64_t end) { return value < double(end); }) -
                      prefix_max_ends_.begin();
    // Records from here on start at or after the window's end, so none of them can overlap.
    const auto right = std::lower_bound(starts_.begin(), starts_.end(), end_ms,
                                        [](std::int64_t start, double value) { return double(start) < value; }) -
                       starts_.begin();
    if (right <= left) return result;
    std::vector<const IndexedClip *> kept;
    for (auto i = left; i < right; ++i) {
        const IndexedClip &r = records_[std::size_t(i)];
        // Still needed between the two bounds: a long early clip holds the running maximum up, so
        // shorter clips after it may have ended before the window.
        if (double(r.end_ms) > start_ms && double(r.start_ms) < end_ms) kept.push_back(&r);
    }
    if (kept.size() > 1) {
        // Back to the order in which the clips were given, which sorting by start had lost.
        std::sort(kept.begin(), kept.end(), [](const IndexedClip *a, const IndexedClip *b) { return a->order < b->order; });
    }
    result.reserve(kept.size());
    for (const IndexedClip *r : kept) result.push_back(r->clip);
    return result;
}

// Finds clips that strictly contain the time, as opposed to starting or ending on it: a clip
// 1000-2000 is crossed at 1500 but not at 1000 or 2000. The 1 ms window only gives query() a
// non-empty range; the test in the loop decides.
std::vector<ClipPtr> TrackClipIndex::crossing(double value_ms) const {
    std::vector<ClipPtr> result;
    for (ClipPtr &clip : query(value_ms, value_ms + 1.0)) {
        if (double(clip->start_ms) < value_ms && value_ms < double(clip->end_ms)) result.push_back(std::move(clip));
    }
    return result;
}

// A width equal to a limit belongs to the higher level. An interactive clip gets level 2 however
// narrow it is.
int timeline_clip_detail_level(double clip_width_px, bool interactive) {
    if (interactive) return 2;
    if (clip_width_px < COMPACT_CLIP_DETAIL_PX) return 0;
    if (clip_width_px < FULL_CLIP_DETAIL_PX) return 1;
    return 2;
}

// Relies on clip.keyframes being in ascending order. Both ends of the drawn range are included.
std::vector<std::int64_t> timeline_keyframes_for_rect(const TimelineClip &clip, std::int64_t draw_start,
                                                      std::int64_t draw_end, double clip_width_px) {
    const std::vector<std::int64_t> &keys = clip.keyframes;
    if (keys.empty()) return {};
    const auto first = std::lower_bound(keys.begin(), keys.end(), draw_start);
    const auto last = std::upper_bound(keys.begin(), keys.end(), draw_end);
    // Also catches a reversed range, where the upper bound can lie before the lower one.
    if (last <= first) return {};
    std::vector<std::int64_t> inside(first, last);
    if (inside.size() <= 1) return inside;
    // About one keyframe per pixel column: 3.2 px gives 4 + 1 = 5. The result is at least 2, so
    // limit - 1 below is never zero.
    const std::size_t limit = std::size_t(std::ceil(std::max(1.0, clip_width_px))) + 1;
    if (inside.size() <= limit) return inside;
    const std::size_t count = inside.size();
    std::vector<std::int64_t> thinned;
    std::size_t previous = count;  // none yet
    for (std::size_t i = 0; i < limit; ++i) {
        // Spreads the picks evenly over the list and keeps the first and last keyframe: 9
        // keyframes with a limit of 5 give positions 0, 2, 4, 6 and 8.
        const std::size_t position = std::min<std::size_t>(
            count - 1, std::size_t(round_half_even(double(i) * double(count - 1) / double(limit - 1))));
        if (position == previous) continue;
        thinned.push_back(inside[position]);
        previous = position;
    }
    return thinned;
}

// The decimals match the rounding in make_static_cache_key(), so the text loses nothing that tells
// two such keys apart. A field added to the key needs a place here and in the hash as well.
QString StaticCacheKey::describe() const {
    return QStringList{track_id,
                       QString::number(revision),
                       QString::number(row_parity),
                       locked ? QStringLiteral("true") : QStringLiteral("false"),
                       QString::number(visible_start, 'f', 3),
                       QString::number(visible_end, 'f', 3),
                       QString::number(content_width),
                       QString::number(row_height),
                       QString::number(amplitude, 'f', 4),
                       QString::number(fps_num),
                       QString::number(fps_den),
                       font_family,
                       QString::number(font_point_size, 'f', 2),
                       QString::number(font_pixel_size),
                       QString::number(font_weight),
                       QString::number(device_pixel_ratio, 'f', 3)}
        .join(u'|');
}

std::size_t StaticCacheKeyHash::operator()(const StaticCacheKey &key) const {
    std::size_t h = qHash(key.track_id);
    // h is shifted and added in again at each step, so the order of the mix() calls is part of the
    // result.
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<std::int64_t>()(key.revision));
    // With a parity of 0 or 1 the four combinations map to 0..3 without overlap.
    mix(std::size_t(key.row_parity) * 2 + (key.locked ? 1 : 0));
    mix(std::hash<double>()(key.visible_start));
    mix(std::hash<double>()(key.visible_end));
    // Different widths cannot give the same sum as long as row heights stay below 65599.
    mix(std::size_t(key.content_width) * 65599u + std::size_t(key.row_height));
    mix(std::hash<double>()(key.amplitude));
    mix(std::hash<std::int64_t>()(key.fps_num * 131 + key.fps_den));
    mix(qHash(key.font_family));
    mix(std::hash<double>()(key.font_point_size));
    mix(std::size_t(key.font_pixel_size) * 1009u + std::size_t(key.font_weight));
    mix(std::hash<double>()(key.device_pixel_ratio));
    return h;
}

// Builds the key for one track image. Inputs are reduced to the precision kept in the key, so tiny
// differences find the same image while a change of revision, size, font or scale misses.
StaticCacheKey make_static_cache_key(const QString &track_id, std::int64_t revision, int row, bool locked,
                                     double visible_start, double visible_end, double content_width,
                                     double row_height, double amplitude, std::int64_t fps_num,
                                     std::int64_t fps_den, const QFont &font, double device_pixel_ratio) {
    StaticCacheKey key;
    key.track_id = track_id;
    key.revision = revision;
    // Only odd or even matters, so moving a track by two rows keeps its image. The extra + 2
    // handles negative rows: -1 % 2 is -1 in C++, which becomes 1.
    key.row_parity = ((row % 2) + 2) % 2;
    key.locked = locked;
    key.visible_start = rounded_to(visible_start, 3);
    key.visible_end = rounded_to(visible_end, 3);
    // Rounded up so that a fractional width is covered in full: 99.2 becomes 100. Zero and
    // negative sizes become 1.
    key.content_width = std::max(1, int(std::ceil(content_width)));
    key.row_height = std::max(1, int(std::ceil(row_height)));
    key.amplitude = rounded_to(amplitude, 4);
    key.fps_num = fps_num;
    key.fps_den = fps_den;
    key.font_family = font.family();
    // Qt reports a point size of -1 for a font sized in pixels; such fonts are told apart by
    // font_pixel_size instead.
    key.font_point_size = font.pointSizeF() > 0 ? rounded_to(font.pointSizeF(), 2) : -1.0;
    key.font_pixel_size = font.pixelSize();
    key.font_weight = int(font.weight());
    key.device_pixel_ratio = rounded_to(device_pixel_ratio, 3);
    return key;
}

// Keeps a sliding window: once the limit is passed the oldest sample goes, so the figures describe
// recent work only.
void TimingSamples::add(double ms) {
    samples_.push_back(ms);
    while (samples_.size() > TIMING_SAMPLE_LIMIT) samples_.pop_front();
}

double TimingSamples::average() const {
    if (samples_.empty()) return 0.0;
    return std::accumulate(samples_.begin(), samples_.end(), 0.0) / double(samples_.size());
}

double TimingSamples::percentile95() const {
    if (samples_.empty()) return 0.0;
    // Sorts a copy, because add() relies on samples_ staying in order of arrival.
    std::vector<double> sorted(samples_.begin(), samples_.end());
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // Picks an existing sample without interpolating: with 20 samples 19 * 0.95 = 18.05 gives
    // index 18, the second largest.
    const std::size_t index = std::min(n - 1, std::size_t(round_half_even(double(n - 1) * 0.95)));
    return sorted[index];
}

double TimingSamples::maximum() const {
    if (samples_.empty()) return 0.0;
    return *std::max_element(samples_.begin(), samples_.end());
}

// A null image counts as one pixel, so each entry has a cost. The sides are widened before they
// are multiplied, which avoids int overflow.
std::int64_t StaticTrackCache::pixels_of(const QImage &image) {
    return std::int64_t(std::max(1, image.width())) * std::int64_t(std::max(1, image.height()));
}

// Removes an entry from the map and the order list together and takes its pixels off the total. It
// counts neither an eviction nor an invalidation; the callers do that.
void StaticTrackCache::erase(std::list<StaticCacheKey>::iterator it) {
    auto found = entries_.find(*it);
    if (found != entries_.end()) {
        // Must come before the map entry is erased, as the image's size is read from it.
        pixels_ -= pixels_of(found->second.first.image);
        entries_.erase(found);
    }
    order_.erase(it);
}

// A hit moves the key to the recent end. The returned pointer refers to the entry inside the
// cache, so use it before a store() or clear that may remove that entry.
const StaticTrackCache::Entry *StaticTrackCache::lookup(const StaticCacheKey &key) {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        ++misses;
        return nullptr;
    }
    ++hits;
    order_.splice(order_.end(), order_, found->second.second);
    return &found->second.first;
}

void StaticTrackCache::store(const StaticCacheKey &key, const QImage &image, int clip_count) {
    // Replacing an image goes through erase() so that the old pixels leave the total; it is not
    // counted as an eviction.
    if (auto found = entries_.find(key); found != entries_.end()) erase(found->second.second);
    order_.push_back(key);
    entries_.emplace(key, std::make_pair(Entry{image, std::max(0, clip_count)}, std::prev(order_.end())));
    pixels_ += pixels_of(image);
    // Evicts from the least recent end. An image larger than the whole budget pushes out the
    // others and then itself, so a lookup() right after store() can still miss.
    while (!order_.empty() && pixels_ > pixel_budget) {
        erase(order_.begin());
        ++evictions;
    }
}

void StaticTrackCache::clear() {
    // Counted before the list is emptied. The revisions are left as they are.
    invalidations += std::int64_t(order_.size());
    order_.clear();
    entries_.clear();
    pixels_ = 0;
}

// Empty ids are ignored, and a set with nothing else in it leaves the cache untouched.
void StaticTrackCache::clear_tracks(const QSet<QString> &track_ids) {
    QSet<QString> ids;
    for (const QString &id : track_ids) {
        if (!id.isEmpty()) ids.insert(id);
    }
    if (ids.isEmpty()) return;
    for (auto it = order_.begin(); it != order_.end();) {
        // Taken before erase() invalidates the current iterator.
        auto next = std::next(it);
        if (ids.contains(it->track_id)) {
            erase(it);
            ++invalidations;
        }
        it = next;
    }
}

// Calls bump_revision() for each id even when the track has no cached image; clear_tracks() then
// removes the images and counts them.
void StaticTrackCache::invalidate_tracks(const QSet<QString> &track_ids) {
    QSet<QString> ids;
    for (const QString &id : track_ids) {
        if (!id.isEmpty()) ids.insert(id);
    }
    if (ids.isEmpty()) return;
    for (const QString &id : ids) bump_revision(id);
    clear_tracks(ids);
}

// Forgets the revisions of tracks outside the set, so the table does not grow with removed tracks.
// Cached images are not touched, and an empty set erases every revision.
void StaticTrackCache::retain_revisions(const QSet<QString> &track_ids) {
    for (auto it = revisions_.begin(); it != revisions_.end();) {
        if (track_ids.contains(it.key())) {
            ++it;
        } else {
            it = revisions_.erase(it);
        }
    }
}

QString timeline_virtualization_summary(const VirtualizationStats &stats, const StaticTrackCache &cache,
                                        bool static_cache_enabled, int track_count) {
    // At least 1, so the per-paint averages are defined before the first paint.
    const double calls = double(std::max<std::int64_t>(1, stats.paint_calls));
    const std::int64_t lookups = cache.hits + cache.misses;
    // A whole percentage: 45 hits and 15 misses give 75. With no lookups yet it is 0.
    const std::int64_t hit_rate = lookups > 0 ? round_half_even_int(double(cache.hits) * 100.0 / double(lookups)) : 0;
    // Counts four bytes per pixel: one 1920 x 1080 image is 2073600 * 4 / 1048576, shown as 7.9.
    const double megabytes = double(cache.pixels()) * 4.0 / 1048576.0;
    QString s;
    s += stats.enabled ? QStringLiteral("ON") : QStringLiteral("OFF");
    // The average number of rows looked at per paint, set against the number of tracks; the clips
    // figure is formed the same way.
    s += QStringLiteral(" rows=") + one_decimal(double(stats.rows_considered) / calls);
    s += u'/' + QString::number(track_count);
    s += QStringLiteral(" clips=") + one_decimal(double(stats.clips_considered) / calls);
    s += u'/' + QString::number(stats.total_clips);
    s += QStringLiteral(" index=") + QString::number(stats.index_rebuilds);
    s += QStringLiteral(" fallback=") + QString::number(stats.full_scan_fallbacks);
    s += QStringLiteral(" static=") + (static_cache_enabled ? QStringLiteral("ON") : QStringLiteral("OFF"));
    s += u':' + QString::number(cache.size());
    s += u'/' + QString::number(hit_rate);
    s += QStringLiteral("%/") + one_decimal(megabytes);
    // The build count is the number of missed lookups, followed by the clips rendered.
    s += QStringLiteral("MB build=") + QString::number(cache.misses);
    s += u'/' + QString::number(cache.rendered_clips);
    // Average, 95th percentile and maximum, in that order; the paint times at the end follow the
    // same pattern.
    s += QStringLiteral(" cold=") + one_decimal(cache.build_samples_ms.average());
    s += u'/' + one_decimal(cache.build_samples_ms.percentile95());
    s += u'/' + one_decimal(cache.build_samples_ms.maximum());
    s += QStringLiteral("ms compact=") + QString::number(cache.compact_clips);
    s += QStringLiteral(" dyn=") + QString::number(cache.dynamic_overlay_clips);
    s += QStringLiteral(" inv=") + QString::number(cache.invalidations);
    s += QStringLiteral(" evict=") + QString::number(cache.evictions);
    s += QStringLiteral(" fail=") + QString::number(cache.failures);
    s += QStringLiteral(" paint=") + one_decimal(stats.paint_samples_ms.average());
    s += u'/' + one_decimal(stats.paint_samples_ms.percentile95());
    s += u'/' + one_decimal(stats.paint_samples_ms.maximum());
    s += QStringLiteral("ms");
    return s;
}

}  // namespace velmora::timeline
