// Timeline painting at full detail: a 1600 px wide view of 20 tracks with 50
// clips each, every clip 28 px wide (just past the width where waveform,
// guides and labels are drawn) with peaks, five opacity and five volume
// keyframes and fades at both ends.  Painted directly, as during a drag,
// with empty caches, then again with the waveform images kept, and from warm
// track images.  The repeated direct paint must stay within a 60 Hz frame
// and find every waveform image in the cache.
#include "bench/bench.h"
#include "timeline/timeline_widget.h"

#include <QImage>
#include <QRegion>

namespace {

using namespace velmora::timeline;
using velmora::ClipKind;

constexpr int ROWS = 20;
constexpr int CLIPS_PER_ROW = 50;
constexpr int PAINT_VIEW_WIDTH = 1600;
constexpr double CLIP_PX = 28.0;
constexpr std::int64_t PAINT_CLIP_MS = 1000;
constexpr int POINTS_PER_SECOND = 100;
constexpr int PAINT_REPEATS = 10;

std::vector<TrackPtr> generate_paint_tracks() {
    QByteArray peaks(POINTS_PER_SECOND * int(PAINT_CLIP_MS / 1000) * CLIPS_PER_ROW, Qt::Uninitialized);
    for (int i = 0; i < peaks.size(); ++i) peaks[i] = char((i * 37) % 256);
    std::vector<TrackPtr> tracks;
    for (int row = 0; row < ROWS; ++row) {
        auto track = std::make_shared<TimelineTrack>();
        track->track_id = QStringLiteral("track_%1").arg(row);
        track->name = QStringLiteral("L%1").arg(row + 1);
        for (int i = 0; i < CLIPS_PER_ROW; ++i) {
            auto clip = std::make_shared<TimelineClip>();
            clip->layer_id = QStringLiteral("clip_%1_%2").arg(row).arg(i);
            clip->track_id = track->track_id;
            clip->name = QStringLiteral("クリップ %1").arg(i);
            clip->kind = ClipKind::Video;
            clip->has_visual = true;
            clip->has_audio_source = true;
            clip->start_ms = i * PAINT_CLIP_MS;
            clip->end_ms = clip->start_ms + PAINT_CLIP_MS;
            clip->source_in_ms = i * PAINT_CLIP_MS;
            clip->waveform = WaveformPeaks{peaks, POINTS_PER_SECOND, PAINT_CLIP_MS * CLIPS_PER_ROW};
            clip->waveform_key = QStringLiteral("source_%1").arg(row);
            for (int k = 0; k < 5; ++k) {
                const std::int64_t t = clip->start_ms + 100 + k * 200;
                clip->keyframes.push_back(t);
                clip->opacity_keyframes.push_back({t, 0.2 + 0.15 * k});
                clip->audio_keyframes.push_back({t, 0.1 + 0.2 * k});
            }
            clip->visual_fade_in_ms = clip->audio_fade_in_ms = 200;
            clip->visual_fade_out_ms = clip->audio_fade_out_ms = 300;
            track->clips.push_back(clip);
        }
        tracks.push_back(track);
    }
    return tracks;
}

QString paint_fixed(double value) { return QString::number(value, 'f', 3); }

}  // namespace

static velmora::bench::Registrar timeline_paint_bench{
    QStringLiteral("timeline-paint"),
    QStringLiteral("1600 px timeline of 20 rows x 50 full-detail clips with waveforms, keyframes and fades: direct "
                   "paint with empty caches, repeated, and from track images"),
    [](QTextStream &out) {
        TimelineWidget widget;
        widget.setAttribute(Qt::WA_DontShowOnScreen);
        widget.set_embedded_ruler(false);
        widget.resize(PAINT_VIEW_WIDTH, 400);
        widget.show();
        const double content_width = double(PAINT_VIEW_WIDTH) - widget._header_width - 10.0;
        // A whole-sequence view in which each clip is 28 px wide.
        widget.set_duration(std::int64_t(content_width / CLIP_PX * double(PAINT_CLIP_MS)));
        widget.set_timeline_tracks(generate_paint_tracks());
        widget.resize(PAINT_VIEW_WIDTH, int(widget._tracks_bottom()) + 8);
        QImage target(widget.size(), QImage::Format_ARGB32_Premultiplied);
        const auto paint = [&] { widget.render(&target, QPoint(), QRegion(widget.rect()), {}); };

        // Direct path: what every paint does while a gesture changes clip pixels.
        widget._timeline_static_cache_enabled = false;
        double cold = 0.0;
        for (int r = 0; r < PAINT_REPEATS; ++r) {
            widget.clear_waveform_render_cache();
            widget.clear_timeline_static_cache();
            cold += velmora::bench::time_ms(paint);
        }
        const std::int64_t hits_before = widget.waveform_render_cache().hits();
        const std::int64_t misses_before = widget.waveform_render_cache().misses();
        double warm = 0.0;
        for (int r = 0; r < PAINT_REPEATS; ++r) warm += velmora::bench::time_ms(paint);
        const std::int64_t hits = widget.waveform_render_cache().hits() - hits_before;
        const std::int64_t lookups = hits + widget.waveform_render_cache().misses() - misses_before;

        widget._timeline_static_cache_enabled = true;
        paint();  // builds the track images
        double from_images = 0.0;
        for (int r = 0; r < PAINT_REPEATS; ++r) from_images += velmora::bench::time_ms(paint);

        out << "clips=" << ROWS * CLIPS_PER_ROW << "\n";
        out << "paint_cold_ms=" << paint_fixed(cold / PAINT_REPEATS) << "\n";
        out << "paint_warm_ms=" << paint_fixed(warm / PAINT_REPEATS) << "\n";
        out << "paint_static_ms=" << paint_fixed(from_images / PAINT_REPEATS) << "\n";
        out << "waveform_hit_pct=" << QString::number(lookups > 0 ? 100.0 * double(hits) / double(lookups) : 0.0, 'f', 1)
            << "\n";
        out << "waveform_cache_pixels=" << widget.waveform_render_cache().pixels() << "\n";
    }};
