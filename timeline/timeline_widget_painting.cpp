// The timeline widget's painting: cached track images, the dynamic
// overlays drawn over them, and the least paint pass that shows rows, clips,
// the playhead and the ruler.
#include "timeline/timeline_widget.h"

#include "i18n/localization.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace velmora::timeline {

namespace {

double elapsed_ms(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

}  // namespace

// ---- Cached track images -----------------------------------------------------------

void TimelineWidget::clear_timeline_static_cache(const std::optional<QSet<QString>> &track_ids) {
    if (track_ids) {
        _timeline_static_cache.clear_tracks(*track_ids);
    } else {
        _timeline_static_cache.clear();
    }
}

void TimelineWidget::_invalidate_timeline_static_tracks(const QSet<QString> &track_ids) {
    _timeline_static_cache.invalidate_tracks(track_ids);
}

StaticCacheKey TimelineWidget::_timeline_static_cache_key(int row, const TimelineTrack &track, double visible_start,
                                                          double visible_end, double content_width,
                                                          const QRectF &row_rect) const {
    return make_static_cache_key(track.track_id, _timeline_static_cache.revision(track.track_id), row, track.locked,
                                 visible_start, visible_end, content_width, row_rect.height(), amplitude_scale,
                                 _sequence_fps_num, _sequence_fps_den, font(), devicePixelRatioF());
}

void TimelineWidget::_cache_timeline_static_pixmap(const StaticCacheKey &key, const QImage &image, int clip_count) {
    _timeline_static_cache.store(key, image, clip_count);
}

QColor TimelineWidget::_timeline_clip_color(const TimelineClip &clip) {
    const QColor given(clip.color);
    const bool matte = clip.kind == ClipKind::Text || clip.kind == ClipKind::Color || clip.kind == ClipKind::Shape;
    if (matte) return given.isValid() ? given : QColor(QStringLiteral("#73808d"));
    if (given.isValid()) return given;
    if (clip.kind == ClipKind::Audio || (clip.has_audio_source && !clip.has_visual)) return QColor(QStringLiteral("#3fa46d"));
    if (clip.kind == ClipKind::Image) return QColor(QStringLiteral("#a36bc3"));
    if (clip.has_visual || clip.kind == ClipKind::Base || clip.kind == ClipKind::Video) return QColor(QStringLiteral("#3f95c8"));
    return QColor(QStringLiteral("#73808d"));
}

namespace {

QStringList badge_letters(const TimelineClip &clip) {
    if (clip.kind == ClipKind::Audio) return {QStringLiteral("A")};
    if (clip.kind == ClipKind::Image) return {QStringLiteral("I")};
    if (clip.kind == ClipKind::Text) return {QStringLiteral("T")};
    if (clip.kind == ClipKind::Color) return {QStringLiteral("C")};
    if (clip.kind == ClipKind::Shape) return {QStringLiteral("S")};
    QStringList letters;
    if (clip.has_visual) letters << QStringLiteral("V");
    if (clip.has_audio_source) letters << QStringLiteral("A");
    if (letters.isEmpty()) letters << QStringLiteral("V");
    return letters;
}

void draw_diagonals(QPainter &painter, const QRectF &r, double step, double end_extra, const QColor &color) {
    painter.setPen(QPen(color, 1.0));
    const double h = r.height();
    for (int x = int(r.left() - h); x < int(r.right() + end_extra); x += int(step)) {
        painter.drawLine(QPointF(x, r.bottom()), QPointF(x + h, r.top()));
    }
}

}  // namespace

void TimelineWidget::_draw_timeline_static_clip(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                                std::int64_t draw_start, std::int64_t draw_end, bool locked) {
    const bool enabled = clip.has_visual ? clip.visible : clip.audio_enabled;
    QColor body = _timeline_clip_color(clip).darker(locked ? 175 : (enabled ? 123 : 220));
    body.setAlpha(locked ? 128 : (enabled ? 224 : 140));
    const bool was_smooth = painter.testRenderHint(QPainter::Antialiasing);
    // The fill goes without antialiasing and the smoothed outline covers its
    // edge: a smoothed translucent fill costs several times more, and track
    // images are rebuilt on every zoom and scroll.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(body);
    painter.drawRoundedRect(clip_rect, 4.0, 4.0);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(QStringLiteral("#4a5662")), 1.0));
    painter.drawRoundedRect(clip_rect, 4.0, 4.0);

    const int level = timeline_clip_detail_level(clip_rect.width());
    if (level < 2) ++_timeline_static_cache.compact_clips;
    if (level == 2) {
        const QRectF wave_rect = clip_rect.adjusted(3.0, 3.0, -3.0, -3.0);
        _draw_waveform(painter, clip, wave_rect, false, draw_start, draw_end);
        _draw_audio_volume_envelope(painter, clip, clip_rect, draw_start, draw_end, false);
        _draw_opacity_envelope(painter, clip, clip_rect, draw_start, draw_end, false);
        _draw_fade_envelopes(painter, clip, clip_rect, wave_rect, QStringLiteral("layer"), false);
    }
    if (locked && level >= 1) {
        // Bounded by the track image only, on purpose: the hatch reads as one surface.
        draw_diagonals(painter, clip_rect, 12.0, 0.0, QColor(205, 213, 222, 38));
    }
    if (level == 2) {
        painter.save();
        painter.setClipRect(clip_rect.adjusted(1.0, 1.0, -1.0, -1.0));
        const double thumbnail_width = _draw_timeline_clip_thumbnail(painter, clip, clip_rect, enabled, false);
        const double size = std::min(15.0, std::max(12.0, clip_rect.height() - 8.0));
        double left = clip_rect.left() + 4.0 + thumbnail_width;
        for (const QString &letter : badge_letters(clip)) {
            const QRectF badge(left, clip_rect.top() + 4.0, size, size);
            painter.setPen(QPen(QColor(225, 229, 232, 70), 1.0));
            painter.setBrush(QColor(15, 18, 22, 150));
            painter.drawRoundedRect(badge, 2.0, 2.0);
            painter.setPen(QColor(enabled ? QStringLiteral("#e2e5e8") : QStringLiteral("#8b929a")));
            painter.drawText(badge, Qt::AlignCenter, letter);
            left += size + 3.0;
        }
        painter.setBrush(Qt::NoBrush);
        double rate = std::isfinite(clip.playback_rate) && clip.playback_rate != 0.0 ? clip.playback_rate : 1.0;
        double reserved = 0.0;
        if (std::fabs(rate - 1.0) > 0.001 && clip_rect.width() >= 58.0) {
            painter.setPen(QColor(enabled ? QStringLiteral("#d6dade") : QStringLiteral("#8b929a")));
            painter.drawText(QRectF(clip_rect.right() - 50.0, clip_rect.top() + 3.0, 46.0, 15.0),
                             Qt::AlignRight | Qt::AlignVCenter, QString::number(rate, 'f', 2) + QChar(0x00D7));
            reserved = 52.0;
        }
        const QString name = clip.name.trimmed();
        const double area_left = left + 2.0;
        const double area_width = clip_rect.right() - 5.0 - reserved - area_left;
        if (!name.isEmpty() && area_width >= 22.0) {
            const QRectF area(area_left, clip_rect.top() + 2.0, area_width, 17.0);
            const QString elided = painter.fontMetrics().elidedText(name, Qt::ElideRight, std::max(1, int(area_width)));
            painter.setPen(QColor(8, 10, 13, 190));
            painter.drawText(area.translated(1.0, 1.0), Qt::AlignLeft | Qt::AlignVCenter, elided);
            painter.setPen(QColor(enabled ? QStringLiteral("#d7dbe0") : QStringLiteral("#858c95")));
            painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, elided);
        }
        painter.restore();
    }
    if (!enabled && level >= 1) {
        painter.save();
        painter.setClipRect(clip_rect);
        painter.fillRect(clip_rect, QColor(10, 12, 15, 65));
        draw_diagonals(painter, clip_rect, 10.0, clip_rect.height(), QColor(170, 177, 185, 38));
        painter.restore();
    }
    const std::vector<std::int64_t> keys = timeline_keyframes_for_rect(clip, draw_start, draw_end, clip_rect.width());
    if (!keys.empty()) {
        painter.setPen(QPen(QColor(QStringLiteral("#554a20")), 1.0));
        painter.setBrush(QColor(QStringLiteral("#d8c47b")));
        for (std::int64_t t : keys) {
            const QPointF c(_x_for_ms(double(t)), opacity_y(clip_rect, opacity_at(clip, double(t))));
            const QPointF diamond[4] = {c + QPointF(0, -5), c + QPointF(5, 0), c + QPointF(0, 5), c + QPointF(-5, 0)};
            painter.drawPolygon(diamond, 4);
        }
        painter.setBrush(Qt::NoBrush);
    }
    painter.setRenderHint(QPainter::Antialiasing, was_smooth);
}

std::tuple<QRectF, std::int64_t, std::int64_t> TimelineWidget::_visible_clip_rect(const TimelineClip &clip,
                                                                                  const QRectF &row_rect,
                                                                                  double visible_start,
                                                                                  double visible_end) const {
    const std::int64_t draw_start = std::max(clip.start_ms, std::int64_t(visible_start));
    const std::int64_t draw_end = std::min(clip.end_ms, std::int64_t(visible_end));
    if (draw_end <= draw_start) return {QRectF(), draw_start, draw_end};
    const double x1 = _x_for_ms(double(draw_start));
    const double x2 = _x_for_ms(double(draw_end));
    return {QRectF(x1, row_rect.top() + 3.0, std::max(2.0, x2 - x1), row_rect.height() - 6.0), draw_start, draw_end};
}

std::pair<QImage, int> TimelineWidget::_render_timeline_track_static_pixmap(int row, const TimelineTrack &track,
                                                                           const QRectF &row_rect, double content_left,
                                                                           double content_width,
                                                                           const GridTicks &grid_ticks,
                                                                           double visible_start, double visible_end) {
    QElapsedTimer timer;
    timer.start();
    const int logical_width = std::max(1, int(std::ceil(content_width)));
    const int logical_height = std::max(1, int(std::ceil(row_rect.height())));
    const double ratio = std::max(1.0, devicePixelRatioF());
    QImage image(std::max(1, int(std::ceil(logical_width * ratio))), std::max(1, int(std::ceil(logical_height * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    int clip_count = 0;
    {
        QPainter painter(&image);
        struct SampleOnExit {
            StaticTrackCache &cache;
            QElapsedTimer &timer;
            QPainter &painter;
            ~SampleOnExit() {
                painter.end();
                cache.build_samples_ms.add(elapsed_ms(timer));
            }
        } sample{_timeline_static_cache, timer, painter};
        painter.setFont(font());
        painter.translate(-content_left, -row_rect.top());
        const int top = int(row_rect.top());
        const int bottom = int(row_rect.bottom());
        // Grid and bottom lines lie on whole pixels: drawn without
        // antialiasing they stay crisp and cost a fraction of the smoothed path.
        for (const auto &[x, major] : grid_ticks) {
            painter.setPen(QPen(QColor(120, 132, 145, major ? 48 : 24), 1.0));
            painter.drawLine(QPoint(int(x), top), QPoint(int(x), bottom));
        }
        painter.setPen(QPen(QColor(QStringLiteral("#3a444f")), 1.0));
        painter.drawLine(QPoint(int(content_left), bottom), QPoint(int(content_left + content_width), bottom));
        painter.setRenderHint(QPainter::Antialiasing);
        const std::vector<ClipPtr> clips = _clips_for_window(row, visible_start, visible_end);
        clip_count = int(clips.size());
        for (const ClipPtr &clip : clips) {
            const auto [rect, draw_start, draw_end] = _visible_clip_rect(*clip, row_rect, visible_start, visible_end);
            if (rect.isNull()) continue;
            _draw_timeline_static_clip(painter, *clip, rect, draw_start, draw_end, track.locked);
        }
    }
    return {image, clip_count};
}

std::pair<QImage, int> TimelineWidget::_timeline_track_static_pixmap(int row, const TimelineTrack &track,
                                                                    const QRectF &row_rect, double content_left,
                                                                    double content_width, const GridTicks &grid_ticks,
                                                                    double visible_start, double visible_end) {
    const StaticCacheKey key = _timeline_static_cache_key(row, track, visible_start, visible_end, content_width, row_rect);
    if (const StaticTrackCache::Entry *entry = _timeline_static_cache.lookup(key)) return {entry->image, 0};
    auto [image, clip_count] = _render_timeline_track_static_pixmap(row, track, row_rect, content_left, content_width,
                                                                    grid_ticks, visible_start, visible_end);
    _timeline_static_cache.rendered_clips += clip_count;
    _cache_timeline_static_pixmap(key, image, clip_count);
    return {image, clip_count};
}

void TimelineWidget::_draw_clip_overlay(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                        std::int64_t draw_start, std::int64_t draw_end, bool selected, bool hovered,
                                        bool locked) {
    Q_UNUSED(hovered);
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(235, 240, 246, 22));
        painter.drawRoundedRect(clip_rect, 4.0, 4.0);
        _draw_waveform(painter, clip, clip_rect.adjusted(3.0, 3.0, -3.0, -3.0), true, draw_start, draw_end);
    }
    if (!locked) {
        const QRectF wave_rect = clip_rect.adjusted(3.0, 3.0, -3.0, -3.0);
        _draw_audio_volume_envelope(painter, clip, clip_rect, draw_start, draw_end, true);
        _draw_opacity_envelope(painter, clip, clip_rect, draw_start, draw_end, true);
        _draw_fade_envelopes(painter, clip, clip_rect, wave_rect, QStringLiteral("layer"), true);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(selected ? QPen(QColor(QStringLiteral("#d5d9dd")), 2.0) : QPen(QColor(QStringLiteral("#7d8791")), 1.2));
    painter.drawRoundedRect(clip_rect, 4.0, 4.0);
    if (selected) {
        const double bar_height = std::max(4.0, clip_rect.height() - 10.0);
        const QColor bar(QStringLiteral("#e1e4e7"));
        painter.fillRect(QRectF(clip_rect.left() + 1.0, clip_rect.top() + 5.0, 3.0, bar_height), bar);
        painter.fillRect(QRectF(clip_rect.right() - 4.0, clip_rect.top() + 5.0, 3.0, bar_height), bar);
    }
}

int TimelineWidget::_draw_timeline_track_dynamic_overlays(QPainter &painter, int row, const QRectF &row_rect,
                                                         double visible_start, double visible_end,
                                                         const QRectF &dirty_rect, bool locked) {
    QSet<QString> candidates = selected_layer_ids;
    if (_hover_clip_id) candidates.insert(*_hover_clip_id);
    if (_timeline_virtualization_enabled && row >= 0 && row < int(_track_clip_indexes.size())) {
        _ensure_timeline_virtual_indexes();
        candidates.intersect(_track_clip_indexes[std::size_t(row)].layer_ids());
    }
    int count = 0;
    for (const QString &id : candidates) {
        auto record = _clip_records_by_id.constFind(id);
        if (record == _clip_records_by_id.constEnd() || record->row != row || !record->clip) continue;
        const auto [rect, draw_start, draw_end] = _visible_clip_rect(*record->clip, row_rect, visible_start, visible_end);
        if (rect.isNull() || !rect.intersects(dirty_rect)) continue;
        const bool selected = selected_layer_ids.contains(id);
        const bool hovered = _hover_clip_id == id && !locked;
        if (!selected && !hovered) continue;
        ++count;
        _draw_clip_overlay(painter, *record->clip, rect, draw_start, draw_end, selected, hovered, locked);
    }
    _timeline_static_cache.dynamic_overlay_clips += count;
    return count;
}

QString TimelineWidget::timeline_virtualization_summary() const {
    return timeline::timeline_virtualization_summary(_virtual_stats, _timeline_static_cache,
                                                     _timeline_static_cache_enabled, int(timeline_tracks.size()));
}

TimelineWidget::GridTicks TimelineWidget::_grid_ticks() const {
    static constexpr std::int64_t STEPS[] = {10,    20,    50,     100,    200,    500,    1000,    2000,
                                             5000,  10000, 15000,  30000,  60000,  120000, 300000,  600000,
                                             900000, 1800000, 3600000, 7200000};
    GridTicks ticks;
    const auto [vs, ve] = _visible_bounds();
    const double px_per_ms = _viewport().usable_width() / std::max(1.0, ve - vs);
    std::int64_t major = STEPS[std::size(STEPS) - 1];
    for (std::int64_t step : STEPS) {
        if (double(step) * px_per_ms >= 90.0) {
            major = step;
            break;
        }
    }
    const std::int64_t minor = double(major) * px_per_ms / 5.0 >= 12.0 ? std::max<std::int64_t>(1, major / 5) : major;
    for (std::int64_t t = std::int64_t(std::floor(vs / double(minor))) * minor; double(t) <= ve; t += minor) {
        if (double(t) < vs) continue;
        ticks.emplace_back(_x_for_ms(double(t)), t % major == 0);
    }
    return ticks;
}

// ---- Clip stills ---------------------------------------------------------------------

void TimelineWidget::_refresh_timeline_thumbnail_preloads_for_visible_window(bool retry_failed) {
    if (!_timeline_thumbnails) return;  // still being built
    _timeline_thumbnails->begin_refresh();
    if (timeline_tracks.empty() || duration_ms <= 0) return;
    const auto [visible_start, visible_end] = _visible_bounds();
    const double length = std::max(1.0, visible_end - visible_start);
    const double margin = length * TIMELINE_THUMBNAIL_PRELOAD_MARGIN_FRACTION;
    const double range_start = std::max(0.0, visible_start - margin);
    const double range_end = std::min(double(duration_ms), visible_end + margin);
    const double content_width = std::max(1.0, double(width()) - _header_width - 10.0);
    const double scale = content_width / length;
    for (int row = 0; row < int(timeline_tracks.size()); ++row) {
        const QString &track_id = timeline_tracks[std::size_t(row)]->track_id;
        for (const ClipPtr &clip : _clips_for_window(row, range_start, range_end)) {
            if (!clip || (clip->kind != ClipKind::Base && clip->kind != ClipKind::Video) || !clip->has_visual) continue;
            const double on_screen = double(std::max<std::int64_t>(0, clip->end_ms - clip->start_ms)) * scale;
            if (on_screen < TIMELINE_THUMBNAIL_MIN_CLIP_WIDTH) continue;
            _timeline_thumbnails->queue(clip->thumbnail_path, track_id, TIMELINE_THUMBNAIL_WIDTH,
                                        TIMELINE_THUMBNAIL_HEIGHT, retry_failed);
        }
    }
}

double TimelineWidget::_draw_timeline_clip_thumbnail(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                                     bool enabled, bool selected) {
    if ((clip.kind != ClipKind::Base && clip.kind != ClipKind::Video) || !clip.has_visual ||
        clip.thumbnail_path.trimmed().isEmpty() || clip_rect.width() < TIMELINE_THUMBNAIL_MIN_CLIP_WIDTH ||
        clip_rect.height() < 30.0) {
        return 0.0;
    }
    const double box_height = std::min(double(TIMELINE_THUMBNAIL_HEIGHT), std::max(18.0, clip_rect.height() - 8.0));
    const double box_width = std::min({double(TIMELINE_THUMBNAIL_WIDTH), std::max(30.0, box_height * 16.0 / 9.0),
                                       clip_rect.width() - 8.0});
    const QPixmap pixmap = _timeline_thumbnail_pixmap(clip.thumbnail_path, int(box_width), int(box_height), clip.track_id);
    if (pixmap.isNull()) return 0.0;
    const QRectF box(clip_rect.left() + 4.0, clip_rect.top() + 4.0, box_width, box_height);
    painter.save();
    painter.setClipRect(clip_rect.adjusted(1.0, 1.0, -1.0, -1.0), Qt::IntersectClip);
    QColor fill(8, 12, 16);
    fill.setAlpha(enabled ? 205 : 150);
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(selected ? QStringLiteral("#b5c0ca") : QStringLiteral("#66727d")), 1.0));
    painter.drawRoundedRect(box, 2.5, 2.5);
    const double ratio = pixmap.devicePixelRatio() > 0.0 ? pixmap.devicePixelRatio() : 1.0;
    const QSizeF logical(pixmap.width() / ratio, pixmap.height() / ratio);
    painter.setOpacity(enabled ? 0.96 : 0.48);
    painter.drawPixmap(QRectF(box.center().x() - logical.width() / 2.0, box.center().y() - logical.height() / 2.0,
                              logical.width(), logical.height()),
                       pixmap, QRectF(pixmap.rect()));
    painter.restore();
    return box_width + 4.0;
}

// ---- Waveforms ---------------------------------------------------------------------

void TimelineWidget::_draw_waveform(QPainter &painter, const TimelineClip &clip, const QRectF &rect, bool selected,
                                    std::int64_t draw_start, std::int64_t draw_end) {
    const std::optional<WaveformSlice> slice = waveform_slice(clip, rect, draw_start, draw_end);
    if (!slice) return;
    const QImage image = _waveform_pixmap(clip, *slice, selected, draw_start, draw_end);
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setOpacity(clip.audio_enabled ? (selected ? 0.92 : 0.78) : (selected ? 0.30 : 0.22));
    painter.drawImage(QRectF(rect.left(), rect.top(), slice->width, slice->height), image);
    painter.restore();
}

QImage TimelineWidget::_waveform_pixmap(const TimelineClip &clip, const WaveformSlice &slice, bool selected,
                                        std::int64_t draw_start, std::int64_t draw_end) {
    const WaveformImageKey key = waveform_image_key(clip, slice, amplitude_scale, selected, draw_start, draw_end);
    if (const QImage *cached = _waveform_render_cache.lookup(key)) return *cached;
    const QImage image = render_waveform_image(clip, slice, amplitude_scale, selected, draw_start, draw_end);
    _waveform_render_cache.store(key, image);
    return image;
}

// ---- Painting --------------------------------------------------------------------
// The least painting that shows rows, clips, the playhead and the ruler; the
// detailed looks come through the seams declared in the header.

void TimelineWidget::_draw_row_background(QPainter &painter, int row, const QRectF &row_rect) {
    painter.fillRect(row_rect, row % 2 == 0 ? QColor(24, 30, 37) : QColor(21, 26, 32));
    if (target_track_id && row < int(timeline_tracks.size()) && timeline_tracks[std::size_t(row)]->track_id == *target_track_id) {
        painter.fillRect(QRectF(0.0, row_rect.top(), 3.0, row_rect.height()), QColor(QStringLiteral("#ffd166")));
    }
}

void TimelineWidget::_draw_track_header(QPainter &painter, int row, const TimelineTrack &track, const QRectF &row_rect) {
    const QRectF header(0.0, row_rect.top(), _header_width, row_rect.height());
    painter.fillRect(header, QColor(30, 37, 45));
    painter.setPen(QColor(QStringLiteral("#d7dbe0")));
    painter.drawText(QRectF(26.0, row_rect.top() + 3.0, _header_width - 30.0, 17.0), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(track.name, Qt::ElideRight, int(_header_width - 30.0)));
    const double control_top = row_rect.top() + std::max(21, std::min(29, int(row_rect.height()) - 23));
    const struct {
        double x;
        QString label;
        bool on;
        bool available;
    } buttons[] = {{5.0, QStringLiteral("V"), track.video_enabled, track.has_visual},
                   {32.0, QStringLiteral("A"), track.audio_enabled, track.has_audio},
                   {59.0, QStringLiteral("L"), track.locked, true},
                   {86.0, QStringLiteral("T"), target_track_id == track.track_id, !track.locked}};
    for (const auto &b : buttons) {
        const QRectF r(b.x, control_top, 23.0, 20.0);
        painter.setPen(QPen(QColor(90, 102, 115), 1.0));
        painter.setBrush(b.on && b.available ? QColor(63, 149, 200, 150) : QColor(15, 18, 22, 150));
        painter.drawRoundedRect(r, 3.0, 3.0);
        painter.setPen(QColor(b.available ? QStringLiteral("#e2e5e8") : QStringLiteral("#5d646c")));
        painter.drawText(r, Qt::AlignCenter, b.label);
    }
    painter.setBrush(Qt::NoBrush);
    Q_UNUSED(row);
}

void TimelineWidget::_draw_row_live(QPainter &painter, int row, const TimelineTrack &track, const QRectF &row_rect,
                                    const GridTicks &grid_ticks, double window_start, double window_end,
                                    const QRectF &dirty) {
    const int top = int(row_rect.top());
    const int bottom = int(row_rect.bottom());
    for (const auto &[x, major] : grid_ticks) {
        painter.setPen(QPen(QColor(120, 132, 145, major ? 48 : 24), 1.0));
        painter.drawLine(QPointF(int(x), top), QPointF(int(x), bottom));
    }
    painter.setPen(QPen(QColor(QStringLiteral("#3a444f")), 1.0));
    painter.drawLine(QPointF(int(_header_width), bottom), QPointF(int(_header_width + _viewport().usable_width()), bottom));
    const auto [vs, ve] = _visible_bounds();
    const std::vector<ClipPtr> clips = _clips_for_window(row, window_start, window_end);
    _virtual_stats.clips_considered += std::int64_t(clips.size());
    painter.save();
    painter.setClipRect(QRectF(_header_width, row_rect.top(), _viewport().usable_width(), row_rect.height()));
    for (const ClipPtr &clip : clips) {
        const auto [rect, draw_start, draw_end] = _visible_clip_rect(*clip, row_rect, vs, ve);
        if (rect.isNull() || !rect.intersects(dirty)) continue;
        _draw_timeline_static_clip(painter, *clip, rect, draw_start, draw_end, track.locked);
        const bool selected = selected_layer_ids.contains(clip->layer_id);
        const bool hovered = _hover_clip_id == clip->layer_id && !track.locked;
        if (selected || hovered) _draw_clip_overlay(painter, *clip, rect, draw_start, draw_end, selected, hovered, track.locked);
    }
    painter.restore();
}

void TimelineWidget::_draw_embedded_ruler(QPainter &painter) {
    const QRectF ruler(0.0, 0.0, double(width()), double(_ruler_height));
    painter.fillRect(ruler, QColor(20, 25, 31));
    painter.setPen(QColor(QStringLiteral("#aab3bc")));
    for (const auto &[x, major] : _grid_ticks()) {
        painter.drawLine(QPointF(x, ruler.bottom() - (major ? 14.0 : 6.0)), QPointF(x, ruler.bottom()));
        if (major) {
            painter.drawText(QPointF(x + 3.0, ruler.bottom() - 18.0), _format_ruler_time(_ms_for_x(x)));
        }
    }
}

void TimelineWidget::_draw_hover_value(QPainter &painter) {
    if (!_hover_inspector) return;
    _draw_value_badge(painter, _hover_inspector->anchor, _hover_inspector->text,
                      _hover_inspector->accent.isEmpty() ? QStringLiteral("#ffffff") : _hover_inspector->accent);
}

void TimelineWidget::paintEvent(QPaintEvent *event) {
    QElapsedTimer timer;
    timer.start();
    const QRect dirty = _visible_paint_rect(event->region().boundingRect());
    QPainter painter(this);
    painter.setClipRect(dirty);
    painter.fillRect(dirty, QColor(QStringLiteral("#0f1419")));
    const GridTicks grid_ticks = _grid_ticks();
    const auto [vs, ve] = _visible_bounds();
    const double content_left = _header_width;
    const double content_width = _viewport().usable_width();

    int first = 0;
    int last = int(timeline_tracks.size()) - 1;
    double window_start = vs;
    double window_end = ve;
    if (_timeline_virtualization_enabled) {
        std::tie(first, last) = _row_range_for_rect(QRectF(dirty));
        std::tie(window_start, window_end) = _time_window_for_rect(QRectF(dirty));
    }
    ++_virtual_stats.paint_calls;
    _virtual_stats.rows_considered += std::max(0, last - first + 1);
    // Decided once per paint: a failure part way keeps later rows on the same path.
    const bool use_cache = _timeline_static_cache_enabled && _timeline_virtualization_enabled && !_timeline_live_paint_required();

    for (int row = first; row <= last; ++row) {
        const TrackPtr track = timeline_tracks[std::size_t(row)];
        const QRectF row_rect = _row_geometry(row);
        _draw_row_background(painter, row, row_rect);
        _draw_track_header(painter, row, *track, row_rect);
        bool drawn = false;
        if (use_cache) {
            try {
                if (_static_cache_fault) _static_cache_fault(row);
                const auto [image, clip_count] = _timeline_track_static_pixmap(row, *track, row_rect, content_left, content_width,
                                                                               grid_ticks, vs, ve);
                painter.drawImage(QPointF(content_left, row_rect.top()), image);
                if (_drop_track_id == track->track_id) {
                    painter.fillRect(QRectF(content_left, row_rect.top(), content_width, row_rect.height()), QColor(125, 145, 165, 38));
                }
                _draw_timeline_track_dynamic_overlays(painter, row, row_rect, vs, ve, QRectF(dirty), track->locked);
                _virtual_stats.clips_considered += clip_count;
                drawn = true;
            } catch (const std::exception &error) {
                ++_timeline_static_cache.failures;
                _timeline_static_cache_enabled = false;
                clear_timeline_static_cache();
                const QByteArray line = QStringLiteral("timeline static cache disabled after error: %1\n").arg(QString::fromUtf8(error.what())).toUtf8();
                std::fputs(line.constData(), stdout);
                std::fflush(stdout);
            }
        }
        if (!drawn) {
            _draw_row_live(painter, row, *track, row_rect, grid_ticks, window_start, window_end, QRectF(dirty));
            if (_drop_track_id == track->track_id) {
                painter.fillRect(QRectF(content_left, row_rect.top(), content_width, row_rect.height()), QColor(125, 145, 165, 38));
            }
        }
    }

    // Drawn over all rows and never cached.
    const double rows_bottom = _tracks_bottom();
    if (const auto band = _drop_band_rect()) {
        painter.fillRect(*band, QColor(125, 145, 165, 70));
        painter.setPen(QColor(230, 236, 242));
        painter.drawText(*band, Qt::AlignCenter, velmora::tr(QStringLiteral("ここに素材をドロップして新規レイヤーを作成")));
    }
    auto shade = [&](double from_ms, double to_ms, const QColor &color) {
        const double x1 = std::max(content_left, _x_for_ms(from_ms));
        const double x2 = std::min(content_left + content_width, _x_for_ms(to_ms));
        if (x2 > x1) painter.fillRect(QRectF(x1, _timeline_top, x2 - x1, rows_bottom - _timeline_top), color);
    };
    if (in_ms && out_ms && *out_ms > *in_ms) shade(double(*in_ms), double(*out_ms), QColor(255, 209, 102, 24));
    for (const auto &[start, end] : ranges) shade(double(start), double(end), QColor(121, 242, 166, 18));
    for (const TimelineMarker &marker : markers) {
        const double x = _x_for_ms(double(marker.time_ms));
        if (x < content_left || x > content_left + content_width) continue;
        painter.setPen(QPen(QColor(marker.color), _selected_marker_id == marker.marker_id ? 2.0 : 1.0));
        painter.drawLine(QPointF(x, _timeline_top), QPointF(x, rows_bottom));
    }
    if (_snap_guide_ms && double(*_snap_guide_ms) >= vs && double(*_snap_guide_ms) <= ve) {
        const double x = _x_for_ms(double(*_snap_guide_ms));
        painter.setPen(QPen(QColor(255, 224, 130, 200), 1.0, Qt::DashLine));
        painter.drawLine(QPointF(x, 0.0), QPointF(x, double(height())));
    }
    if (_embedded_ruler) _draw_embedded_ruler(painter);
    const double playhead_x = _x_for_ms(double(position_ms));
    if (playhead_x >= content_left && playhead_x <= content_left + content_width) {
        painter.setPen(QPen(QColor(QStringLiteral("#ff5a5f")), 1.5));
        painter.drawLine(QPointF(playhead_x, 0.0), QPointF(playhead_x, double(height())));
    }
    _draw_hover_value(painter);
    painter.end();
    _virtual_stats.paint_samples_ms.add(elapsed_ms(timer));
}

}  // namespace velmora::timeline
