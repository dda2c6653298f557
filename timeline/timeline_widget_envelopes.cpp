// The guides drawn inside a clip: the opacity line, the volume line with its
// keyframe diamonds, and the fade guides with their handles.  They sit where
// the hit tests look for them, so what the user grabs is what is drawn.
#include "timeline/timeline_widget.h"

#include "core/numeric.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace velmora::timeline {

namespace {

// Sorted times without repeats.
std::vector<std::int64_t> sorted_unique(std::vector<std::int64_t> times) {
    // std::unique drops only equal neighbours, so the sort has to come first: {0, 1000, 500, 500}
    // becomes {0, 500, 1000}.
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

// Both ends are excluded because the callers already put draw_start and draw_end in their lists.
bool strictly_inside(std::int64_t t, std::int64_t start, std::int64_t end) { return t > start && t < end; }

void draw_diamond(QPainter &painter, const QPointF &centre, double radius) {
    // Top, right, bottom, left: the corners go round the outline in order, so the polygon doesn't
    // cross itself. A radius of 5 makes a diamond 10 pixels wide and tall.
    const QPointF corners[4] = {centre + QPointF(0.0, -radius), centre + QPointF(radius, 0.0),
                                centre + QPointF(0.0, radius), centre + QPointF(-radius, 0.0)};
    painter.drawPolygon(corners, 4);
}

}  // namespace

// Samples the opacity at both ends of the drawn window and at each keyframe between them, then
// joins the samples with straight lines. Without keyframes inside the window, the line has just
// its two end points.
void TimelineWidget::_draw_opacity_envelope(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                            std::int64_t draw_start, std::int64_t draw_end, bool interactive) {
    if (!clip.has_visual) return;
    std::vector<std::int64_t> times{draw_start, draw_end};
    for (const OpacityKeyframe &k : clip.opacity_keyframes) {
        if (strictly_inside(k.time_ms, draw_start, draw_end)) times.push_back(k.time_ms);
    }
    times = sorted_unique(std::move(times));
    // Equal window ends collapse into one time, and a single point makes no line.
    if (times.size() < 2) return;
    QPolygonF line;
    line.reserve(qsizetype(times.size()));
    for (std::int64_t t : times) line << QPointF(_x_for_ms(double(t)), opacity_y(clip_rect, opacity_at(clip, double(t))));
    painter.save();
    // IntersectClip narrows whatever clip the caller has set instead of replacing it; the restore
    // at the end brings the caller's clip, pen and brush back.
    painter.setClipRect(clip_rect, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(interactive ? QPen(QColor(QStringLiteral("#b8e8ff")), 1.8) : QPen(QColor(190, 225, 242, 155), 1.1));
    painter.drawPolyline(line);
    painter.restore();
}

// Gathers the times where the volume curve can bend (window ends, keyframes, fade ends and steps
// within each fade), joins them with zigzag segments, then paints the keyframe diamonds on top.
void TimelineWidget::_draw_audio_volume_envelope(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                                 std::int64_t draw_start, std::int64_t draw_end, bool interactive) {
    if (!clip.has_audio_source) return;
    const auto [fade_in, fade_out] = normalized_fades(clip, FadeChannel::Audio);
    const std::vector<VolumeKeyframe> keys = audio_keyframes(clip);
    std::vector<std::int64_t> times{draw_start, draw_end};
    for (const VolumeKeyframe &k : keys) {
        if (strictly_inside(k.time_ms, draw_start, draw_end)) times.push_back(k.time_ms);
    }
    // For a clip from 2000 to 10000 ms with fades of 1000 and 500 ms, these are 3000 and 9500. The
    // curve can have a corner there, so both become sample times when they fall inside the window.
    const std::int64_t fade_in_end = clip.start_ms + fade_in;
    const std::int64_t fade_out_start = clip.end_ms - fade_out;
    if (strictly_inside(fade_in_end, draw_start, draw_end)) times.push_back(fade_in_end);
    if (strictly_inside(fade_out_start, draw_start, draw_end)) times.push_back(fade_out_start);
    // Eighths of each fade: enough to show the linear gain ramp as the curve
    // it makes on the decibel scale, without a point per pixel.
    for (const auto &[begin, length] : {std::pair{clip.start_ms, fade_in}, std::pair{fade_out_start, fade_out}}) {
        if (length <= 0) continue;
        for (int i = 1; i <= 7; ++i) {
            // Only the seven inner steps are added, since the fade's two ends are already covered
            // by the lines above. A 1000 ms fade gets steps at 125, 250 and so on up to 875. In a
            // fade of a few milliseconds several steps round to the same time, and sorted_unique
            // removes the repeats.
            const std::int64_t t = begin + round_half_even_int(double(length) * i / 8.0);
            if (strictly_inside(t, draw_start, draw_end)) times.push_back(t);
        }
    }
    times = sorted_unique(std::move(times));
    // Line and diamonds share this mapping, so a diamond sits on the line even within a fade.
    // _audio_volume_line_at and _audio_keyframe_at measure against the same effective volume.
    const auto point_at = [&](std::int64_t t) {
        return QPointF(_x_for_ms(double(t)), volume_y(clip_rect, audio_effective_volume_at(clip, double(t))));
    };
    painter.save();
    painter.setClipRect(clip_rect, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    if (times.size() >= 2) {
        const QPen pen = interactive ? QPen(QColor(QStringLiteral("#79f2a6")), 1.8) : QPen(QColor(121, 242, 166, 160), 1.1);
        // Each segment starts where the last one ended, so every time is evaluated once and the
        // line has no breaks.
        QPointF previous = point_at(times.front());
        for (std::size_t i = 1; i < times.size(); ++i) {
            const QPointF next = point_at(times[i]);
            _draw_zigzag_segment(painter, previous, next, pen);
            previous = next;
        }
    }
    // _draw_zigzag_segment leaves its own pen set on the painter, so the diamonds' outline must be
    // set after the line is done.
    painter.setPen(QPen(QColor(QStringLiteral("#145c2d")), 1.0));
    painter.setBrush(QColor(QStringLiteral("#9cffbd")));
    for (const VolumeKeyframe &k : keys) {
        // The window ends count here, unlike in strictly_inside: a key exactly on draw_start adds
        // no extra line point but still gets its diamond.
        if (k.time_ms < draw_start || k.time_ms > draw_end) continue;
        draw_diamond(painter, point_at(k.time_ms), 5.0);
    }
    painter.restore();
}

// Paints back to front: the visual shades with their ramps, the audio shades, and last the
// handles, so that no shade covers a handle.
void TimelineWidget::_draw_fade_envelopes(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                          const QRectF &wave_rect, const QString &track_kind, bool interactive) {
    Q_UNUSED(track_kind);
    const auto [visual_in, visual_out] = normalized_fades(clip, FadeChannel::Visual);
    const auto [audio_in, audio_out] = normalized_fades(clip, FadeChannel::Audio);
    // The clip's own ends, which may lie outside the view: a ramp keeps its
    // slope however much of it is scrolled away.
    const double start_x = _x_for_ms(double(clip.start_ms));
    const double end_x = _x_for_ms(double(clip.end_ms));
    const double top = clip_rect.top();
    const double bottom = clip_rect.bottom();
    const auto opacity_point = [&](std::int64_t t) {
        return QPointF(_x_for_ms(double(t)), opacity_y(clip_rect, opacity_at(clip, double(t))));
    };
    const auto volume_point = [&](std::int64_t t) {
        return QPointF(_x_for_ms(double(t)), volume_y(clip_rect, audio_effective_volume_at(clip, double(t))));
    };
    // A fade of zero length puts these times on the clip's own start or end. The shades then are
    // skipped, but the handles still use the times.
    const std::int64_t visual_in_end = clip.start_ms + visual_in;
    const std::int64_t visual_out_start = clip.end_ms - visual_out;
    const std::int64_t audio_in_end = clip.start_ms + audio_in;
    const std::int64_t audio_out_start = clip.end_ms - audio_out;

    painter.save();
    painter.setClipRect(clip_rect, Qt::IntersectClip);
    // The shades are filled without antialiasing (the ramp line drawn over
    // their sloped edge is smoothed): a smoothed fill as tall as the clip is
    // blended in several spans a line, which the raster engine hands to its
    // thread pool batch by batch, costing more than the fill itself.
    const bool was_smooth = painter.testRenderHint(QPainter::Antialiasing);
    // Puts back the caller's antialiasing hint after each fill, so the ramp lines drawn between
    // fills keep it.
    const auto fill_shade = [&](const QPointF *points, int count) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawPolygon(points, count);
        painter.setRenderHint(QPainter::Antialiasing, was_smooth);
    };
    if (clip.has_visual) {
        const QPen ramp(QColor(QStringLiteral("#ffd166")), 1.5);
        const QColor shade(0, 0, 0, 82);
        if (visual_in > 0) {
            const QPointF fade = opacity_point(visual_in_end);
            // Covers the area above the ramp: the full clip height at the clip's start, narrowing
            // to the gap between the top edge and the opacity line where the fade ends.
            const QPointF area[4] = {{start_x, top}, {start_x, bottom}, fade, {fade.x(), top}};
            painter.setPen(Qt::NoPen);
            painter.setBrush(shade);
            fill_shade(area, 4);
            painter.setPen(ramp);
            painter.drawLine(QPointF(start_x, bottom), fade);
        }
        if (visual_out > 0) {
            const QPointF fade = opacity_point(visual_out_start);
            const QPointF area[4] = {{fade.x(), top}, fade, {end_x, bottom}, {end_x, top}};
            painter.setPen(Qt::NoPen);
            painter.setBrush(shade);
            fill_shade(area, 4);
            painter.setPen(ramp);
            painter.drawLine(fade, QPointF(end_x, bottom));
        }
    }
    // wave_rect only decides whether the shades are drawn at all; their shape is measured in
    // clip_rect, as the volume line is.
    if (clip.audio_enabled && wave_rect.height() > 3.0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(34, 125, 72, 76));
        if (audio_in > 0) {
            const QPointF fade = volume_point(audio_in_end);
            // The audio shade is the triangle below the ramp, where the visual one fills the area
            // above it.
            const QPointF area[3] = {{start_x, bottom}, fade, {fade.x(), bottom}};
            fill_shade(area, 3);
        }
        if (audio_out > 0) {
            const QPointF fade = volume_point(audio_out_start);
            const QPointF area[3] = {fade, {fade.x(), bottom}, {end_x, bottom}};
            fill_shade(area, 3);
        }
    }
    // Handles are drawn for zero-length fades too, at the clip's ends, where _fade_handle_at also
    // finds them. One centred on an edge of clip_rect shows only its inner half, because of the
    // clipping set above.
    if (interactive) {
        const auto handle = [&](const QPointF &centre, const char *fill, const char *outline) {
            painter.setPen(QPen(QColor(QLatin1String(outline)), 1.0));
            painter.setBrush(QColor(QLatin1String(fill)));
            painter.drawEllipse(centre, 4.0, 4.0);
        };
        if (clip.has_visual) {
            handle(opacity_point(visual_in_end), "#ffe082", "#5d4b00");
            handle(opacity_point(visual_out_start), "#ffe082", "#5d4b00");
        }
        // Tests has_audio_source, as _fade_handle_at does, and not audio_enabled, which governs
        // the shades. The two conditions must stay alike, or a handle could be seen but not
        // grabbed.
        if (clip.has_audio_source) {
            handle(volume_point(audio_in_end), "#7ff0a5", "#164d2a");
            handle(volume_point(audio_out_start), "#7ff0a5", "#164d2a");
        }
    }
    painter.restore();
}

}  // namespace velmora::timeline
