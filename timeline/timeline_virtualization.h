#pragma once
// What keeps timeline painting and hit testing proportional to what is on
// screen: the per-track clip interval index, the least-recently-used cache of
// rendered track images under a pixel budget, the clip detail levels, the
// thinning of keyframe marks, and the one-line summary the performance log
// records.
//
// None of this owns clip data: the index keeps a snapshot of each clip's
// interval and a shared reference to the widget's record, so it must be
// rebuilt whenever the track's clips or their times change.

#include "timeline/timeline_records.h"

#include <QFont>
#include <QImage>
#include <QSet>
#include <QString>
#include <cstdint>
#include <deque>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

namespace velmora::timeline {

// Clips drawn narrower than these get fewer details.
constexpr double COMPACT_CLIP_DETAIL_PX = 8.0;
constexpr double FULL_CLIP_DETAIL_PX = 24.0;
// Device pixels the cached track images may hold together (about 92 MiB).
constexpr std::int64_t STATIC_CACHE_PIXEL_BUDGET = 24'000'000;
// Timing samples kept for the summary.
constexpr std::size_t TIMING_SAMPLE_LIMIT = 240;

// One clip of an index: the shared record, its place in the track's list and
// its interval when the index was built.
struct IndexedClip {
    ClipPtr clip;
    int order = 0;
    std::int64_t start_ms = 0;
    std::int64_t end_ms = 0;
};

// Interval index of one track.  Queries answer in the track's list order, so
// overlapping clips paint and hit-test exactly as a plain scan would.
class TrackClipIndex {
public:
    explicit TrackClipIndex(const std::vector<ClipPtr> &clips = {});

    // Clips intersecting the half-open window [start_ms, end_ms), list order.
    std::vector<ClipPtr> query(double start_ms, double end_ms) const;
    // Clips with start < value < end (read from the records now), list order.
    std::vector<ClipPtr> crossing(double value_ms) const;

    // Non-empty layer ids of the track's clips.
    const QSet<QString> &layer_ids() const { return layer_ids_; }
    // Every clip of the list, also those without a layer id.
    int clip_count() const { return int(records_.size()); }

private:
    std::vector<IndexedClip> records_;           // by (start, order)
    std::vector<std::int64_t> starts_;
    std::vector<std::int64_t> prefix_max_ends_;  // running maximum end
    QSet<QString> layer_ids_;
};

// 0 (bare body), 1 (body and hatches) or 2 (everything) for a clip drawn
// this wide; interactive clips always get everything.
int timeline_clip_detail_level(double clip_width_px, bool interactive = false);

// The keyframe times within [draw_start, draw_end], at most one per pixel of
// the clip rectangle plus one, always keeping the first and the last.
std::vector<std::int64_t> timeline_keyframes_for_rect(const TimelineClip &clip, std::int64_t draw_start,
                                                      std::int64_t draw_end, double clip_width_px);

// Everything a cached track image depends on besides the clips' content,
// which reaches the cache through revisions and invalidation instead.
struct StaticCacheKey {
    QString track_id;
    std::int64_t revision = 0;
    int row_parity = 0;
    bool locked = false;
    double visible_start = 0.0;  // ms, 3 decimals
    double visible_end = 0.0;
    int content_width = 1;
    int row_height = 1;
    double amplitude = 1.0;  // 4 decimals
    std::int64_t fps_num = 30000;
    std::int64_t fps_den = 1001;
    QString font_family;
    double font_point_size = -1.0;  // 2 decimals; -1 when the font is set in pixels
    int font_pixel_size = -1;
    int font_weight = 400;
    double device_pixel_ratio = 1.0;  // 3 decimals

    bool operator==(const StaticCacheKey &) const = default;
    // The sixteen values in order, for logs and tests.
    QString describe() const;
};

struct StaticCacheKeyHash {
    std::size_t operator()(const StaticCacheKey &key) const;
};

// Builds a key with the rounding every element needs.
StaticCacheKey make_static_cache_key(const QString &track_id, std::int64_t revision, int row, bool locked,
                                     double visible_start, double visible_end, double content_width,
                                     double row_height, double amplitude, std::int64_t fps_num,
                                     std::int64_t fps_den, const QFont &font, double device_pixel_ratio);

// Bounded ring of timing samples in ms.
class TimingSamples {
public:
    void add(double ms);
    std::size_t size() const { return samples_.size(); }
    double average() const;
    double percentile95() const;
    double maximum() const;

private:
    std::deque<double> samples_;
};

// Least-recently-used store of track images with its counters and the track
// revisions that make stale images unreachable.
class StaticTrackCache {
public:
    struct Entry {
        QImage image;
        int clip_count = 0;
    };

    // The image under the key, made most recent; counts a hit or a miss.
    const Entry *lookup(const StaticCacheKey &key);
    // Stores an image (replacing the same key), then evicts least recently
    // used images while the pixel total exceeds the budget.  An image larger
    // than the whole budget is evicted at once.
    void store(const StaticCacheKey &key, const QImage &image, int clip_count);
    // Drops every image; counts them as invalidations.
    void clear();
    // Drops the images of these tracks (empty ids ignored).
    void clear_tracks(const QSet<QString> &track_ids);
    // Raises the revision of each non-empty id, then drops its images.
    void invalidate_tracks(const QSet<QString> &track_ids);

    std::int64_t revision(const QString &track_id) const { return revisions_.value(track_id, 0); }
    void bump_revision(const QString &track_id) { revisions_[track_id] = revisions_.value(track_id, 0) + 1; }
    void drop_revision(const QString &track_id) { revisions_.remove(track_id); }
    // Keeps only the revisions of these ids.
    void retain_revisions(const QSet<QString> &track_ids);
    const QHash<QString, std::int64_t> &revisions() const { return revisions_; }

    int size() const { return int(order_.size()); }
    std::int64_t pixels() const { return pixels_; }
    std::int64_t pixel_budget = STATIC_CACHE_PIXEL_BUDGET;

    std::int64_t hits = 0;
    std::int64_t misses = 0;
    std::int64_t invalidations = 0;
    std::int64_t evictions = 0;
    std::int64_t failures = 0;
    std::int64_t rendered_clips = 0;
    std::int64_t compact_clips = 0;
    std::int64_t dynamic_overlay_clips = 0;
    TimingSamples build_samples_ms;

private:
    static std::int64_t pixels_of(const QImage &image);
    void erase(std::list<StaticCacheKey>::iterator it);

    std::list<StaticCacheKey> order_;  // least recent first
    std::unordered_map<StaticCacheKey, std::pair<Entry, std::list<StaticCacheKey>::iterator>, StaticCacheKeyHash> entries_;
    std::int64_t pixels_ = 0;
    QHash<QString, std::int64_t> revisions_;
};

// Counters of the clip index and of the paint pass.
struct VirtualizationStats {
    bool enabled = true;
    std::int64_t total_clips = 0;
    std::int64_t paint_calls = 0;
    std::int64_t rows_considered = 0;
    std::int64_t clips_considered = 0;
    std::int64_t full_scan_fallbacks = 0;
    std::int64_t index_rebuilds = 0;
    TimingSamples paint_samples_ms;
};

// The one-line summary of the performance log.
QString timeline_virtualization_summary(const VirtualizationStats &stats, const StaticTrackCache &cache,
                                        bool static_cache_enabled, int track_count);

}  // namespace velmora::timeline
