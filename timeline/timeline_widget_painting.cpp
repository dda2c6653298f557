// The timeline widget's painting: the background, the rows with their
// header column, the clips in full or from cached track images, the
// overlays spanning all rows, the embedded ruler and the hover badge.  It
// reads only the copies and view state the widget holds.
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

// Whole nanoseconds are divided as a double, so the samples keep fractions of a millisecond; a
// step of 250000 ns counts as 0.25.
double elapsed_ms(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

}  // namespace

// ---- Cached track images -----------------------------------------------------------

void TimelineWidget::clear_timeline_static_cache(const std::optional<QSet<QString>> &track_ids) {
    // Both caches are always emptied together, because a row can reach the screen through either
    // one: as a whole track image, or on the live path as single clip pictures. Emptying only one
    // would leave the old look on the other path. Without ids every track is dropped; an empty set
    // is still a given set and goes to the per-track branch.
    if (track_ids) {
        _timeline_static_cache.clear_tracks(*track_ids);
        _clip_image_cache.clear_tracks(*track_ids);
    } else {
        _timeline_static_cache.clear();
        _clip_image_cache.clear();
    }
}

void TimelineWidget::_invalidate_timeline_static_tracks(const QSet<QString> &track_ids) {
    _timeline_static_cache.invalidate_tracks(track_ids);
    // A still that arrived changes the pictures of its track's clips.
    _clip_image_cache.clear_tracks(track_ids);
}

// Everything outside the clips that shapes a track image has to enter this key: view bounds, size,
// lock state, waveform scale, sequence rate, font and device scale. The clips are represented only
// by the track's revision, so a changed clip is not noticed through the key unless that revision
// moves or the track is cleared. Selection and hover stay out on purpose of the split drawing:
// they are painted over the image by _draw_timeline_track_dynamic_overlays.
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

// Picks the base colour before any dimming. A valid colour of the clip's own wins for each kind;
// the rest is fallback, and the order of the tests matters. A Video clip that has an audio source
// but no picture meets the audio test first and turns green, not the blue of picture clips. Text,
// colour and shape clips without a valid colour fall back to grey straight away.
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

// Five kinds have a fixed letter. The remaining kinds are labelled by what they carry, so a clip
// with picture and sound gets two badges, V then A. With neither, V is added, so the list is never
// empty and the name in _draw_clip_details always starts after at least one badge.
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

// Diagonals from the bottom left to the top right, h apart horizontally
// where h is the rect's height, starting h left of the rect so its left
// corner is covered too; clipped to the rect by the caller.
void draw_diagonals(QPainter &painter, const QRectF &r, int step, double stop_x, const QColor &color) {
    // Each line runs h to the right while it climbs h, which makes it 45 degrees. With a rect
    // starting at x 100, 40 high and a step of 12, the first line goes from 60 at the bottom to
    // 100 at the top, the next from 72 to 112.
    painter.setPen(QPen(color, 1.0));
    const double h = r.height();
    for (int x = int(r.left() - h); double(x) < stop_x; x += step) {
        painter.drawLine(QPointF(x, r.bottom()), QPointF(x + h, r.top()));
    }
}

void draw_locked_hatch(QPainter &painter, const QRectF &clip_rect) {
    painter.save();
    // Clipped to the body: the hatch of a clip at the visible start must not
    // run into the header column's buttons.
    painter.setClipRect(clip_rect, Qt::IntersectClip);
    // The lines lean to the right, so one that starts at or beyond the right edge would lie wholly
    // outside the body; the loop can stop there.
    draw_diagonals(painter, clip_rect, 12, clip_rect.right(), QColor(205, 213, 222, 38));
    painter.restore();
}

void draw_disabled_veil(QPainter &painter, const QRectF &clip_rect) {
    painter.save();
    painter.setClipRect(clip_rect, Qt::IntersectClip);
    // The veil is translucent and darkens what is already painted. Whatever should look dimmed has
    // to be drawn before this call, and whatever should stay bright after it.
    painter.fillRect(clip_rect, QColor(10, 12, 15, 65));
    draw_diagonals(painter, clip_rect, 10, double(int(clip_rect.right() + clip_rect.height())), QColor(170, 177, 185, 38));
    painter.restore();
}

// A playback rate shown with two decimals and "×"; none at normal speed.
std::optional<QString> speed_label(double rate) {
    // A rate that is infinite or not a number counts as normal speed and so gives no label. The
    // tolerance does the same for tiny deviations: 1.0005 shows nothing, 1.5 shows "1.50×".
    if (!std::isfinite(rate)) rate = 1.0;
    if (std::fabs(rate - 1.0) <= 0.001) return std::nullopt;
    return QString::number(rate, 'f', 2) + QChar(0x00D7);
}

}  // namespace

void TimelineWidget::_draw_timeline_static_clip(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                                std::int64_t draw_start, std::int64_t draw_end, bool locked) {
    // The level is asked for without selection or hover, matching the plain state drawn on the
    // next line, so the counter tells how many clips of a track image came out in the reduced
    // form.
    if (timeline_clip_detail_level(clip_rect.width()) < 2) ++_timeline_static_cache.compact_clips;
    _draw_timeline_clip(painter, clip, clip_rect, draw_start, draw_end, false, false, locked);
}

// Draws a clip directly in three layers: body, waveform, then details on top.
// _draw_clip_from_images repeats the same three layers for its kept picture, with a waveform it
// has already fetched, so a layer added or reordered here must change there too; otherwise a clip
// would look different as soon as it is hovered or selected.
void TimelineWidget::_draw_timeline_clip(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                         std::int64_t draw_start, std::int64_t draw_end, bool selected, bool hovered,
                                         bool locked) {
    _draw_clip_body(painter, clip, clip_rect, selected, hovered, locked);
    // Selection and hover take part in the detail level here and again in _draw_clip_details. Both
    // calls must use the same arguments, or a clip could get a waveform without its labels or the
    // reverse.
    if (timeline_clip_detail_level(clip_rect.width(), selected || hovered) >= 2) {
        _draw_waveform(painter, clip, clip_rect.adjusted(3.0, 3.0, -3.0, -3.0), selected, draw_start, draw_end);
    }
    _draw_clip_details(painter, clip, clip_rect, draw_start, draw_end, selected, hovered, locked);
}

void TimelineWidget::_draw_clip_body(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                     bool selected, bool hovered, bool locked) {
    // A clip with a picture is judged by its visibility alone, so muting its sound does not dim
    // the body. Only a clip without a picture follows audio_enabled.
    const bool enabled = clip.has_visual ? clip.visible : clip.audio_enabled;
    // Locked is tested first and hides the difference between enabled and disabled. QColor::darker
    // takes percent, so 123 divides the brightness by 1.23 and 220 by 2.2.
    QColor body = _timeline_clip_color(clip).darker(locked ? 175 : (enabled ? 123 : 220));
    body.setAlpha(locked ? 128 : (selected ? 248 : (enabled ? 224 : 140)));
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
    if (selected) {
        painter.setPen(QPen(QColor(QStringLiteral("#f1f4f6")), 2.0));
    } else if (hovered) {
        painter.setPen(QPen(QColor(QStringLiteral("#a5b1bd")), 1.2));
    } else {
        painter.setPen(QPen(QColor(QStringLiteral("#4a5662")), 1.0));
    }
    painter.drawRoundedRect(clip_rect, 4.0, 4.0);
    // The caller's painter goes on to draw other things, so the antialiasing hint is put back to
    // what it was on entry rather than to a fixed value.
    painter.setRenderHint(QPainter::Antialiasing, was_smooth);
}

void TimelineWidget::_draw_clip_details(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                        std::int64_t draw_start, std::int64_t draw_end, bool selected, bool hovered,
                                        bool locked) {
    const bool enabled = clip.has_visual ? clip.visible : clip.audio_enabled;
    const bool was_smooth = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int level = timeline_clip_detail_level(clip_rect.width(), selected || hovered);
    // Below level 2 there is no room for envelopes, still, badges or name, and the method leaves
    // early with only the keyframe marks. Level 1 still shows the locked hatch and the disabled
    // veil; at level 0 the body colour alone carries those states. The early return has to restore
    // the antialiasing hint itself, since it skips the end of the method.
    if (level < 2) {
        if (level == 1 && locked) draw_locked_hatch(painter, clip_rect);
        if (level == 1 && !enabled) draw_disabled_veil(painter, clip_rect);
        _draw_timeline_keyframe_marks(painter, clip, clip_rect, draw_start, draw_end, false);
        painter.setRenderHint(QPainter::Antialiasing, was_smooth);
        return;
    }

    const QRectF wave_rect = clip_rect.adjusted(3.0, 3.0, -3.0, -3.0);
    // A locked clip shows its envelopes but in the non-interactive form, even while it is selected
    // or hovered.
    const bool interactive = (selected || hovered) && !locked;
    _draw_audio_volume_envelope(painter, clip, clip_rect, draw_start, draw_end, interactive);
    _draw_opacity_envelope(painter, clip, clip_rect, draw_start, draw_end, interactive);
    _draw_fade_envelopes(painter, clip, clip_rect, wave_rect, QStringLiteral("layer"), interactive);
    // The hatch comes before the still, the badges and the name, so these are painted over it and
    // stay readable on a locked clip.
    if (locked) draw_locked_hatch(painter, clip_rect);

    painter.save();
    // Content is cut one pixel inside the body so that a long label or the still cannot paint over
    // the outline. The clip holds until the matching restore; the veil, the selection bars and the
    // keyframe marks come after it because they use the full rectangle or reach past it.
    painter.setClipRect(clip_rect.adjusted(1.0, 1.0, -1.0, -1.0), Qt::IntersectClip);
    const double thumbnail_width = _draw_timeline_clip_thumbnail(painter, clip, clip_rect, enabled, selected);
    // Badges follow the clip's height within 12 to 15 px: a clip 20 px high gives 12, one of 22
    // gives 14, and from 23 on it stays at 15.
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
    double reserved = 0.0;
    // The label takes the strip from 50 to 4 px before the right edge, and 52 px are then withheld
    // from the name so the two cannot overlap. On a clip narrower than 58 px the label is left out
    // and nothing is reserved.
    if (const std::optional<QString> speed = speed_label(clip.playback_rate); speed && clip_rect.width() >= 58.0) {
        painter.setPen(QColor(enabled ? QStringLiteral("#d6dade") : QStringLiteral("#8b929a")));
        painter.drawText(QRectF(clip_rect.right() - 50.0, clip_rect.top() + 3.0, 46.0, 15.0),
                         Qt::AlignRight | Qt::AlignVCenter, *speed);
        reserved = 52.0;
    }
    const QString name = clip.name.trimmed();
    const double name_left = left + 2.0;
    // For a clip 120 px wide at x 0, with one 15 px badge, no still and a speed label, the badges
    // end at 22, the name starts at 24 and gets 120 - 5 - 52 - 24 = 39 px. The result can be
    // negative on a crowded clip; the test for 22 px below catches that too.
    const double name_width = clip_rect.right() - 5.0 - reserved - name_left;
    if (!name.isEmpty() && name_width >= 22.0) {
        const QRectF area(name_left, clip_rect.top() + 2.0, name_width, 17.0);
        const QString elided = painter.fontMetrics().elidedText(name, Qt::ElideRight, int(name_width));
        painter.setPen(QColor(8, 10, 13, 190));
        // The dark copy, shifted by one pixel, must go first: it is the shadow that keeps the name
        // readable on light clip colours and stills.
        painter.drawText(area.translated(1.0, 1.0), Qt::AlignLeft | Qt::AlignVCenter, elided);
        painter.setPen(QColor(enabled ? QStringLiteral("#d7dbe0") : QStringLiteral("#858c95")));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, elided);
    }
    painter.restore();

    // Placed after the labels and the still so that they fade with the body, and before the
    // selection bars and keyframe marks so that those keep their full strength on a disabled clip.
    if (!enabled) draw_disabled_veil(painter, clip_rect);
    if (selected) {
        // The bars keep 5 px free above and below, so a clip 54 px high gets bars of 44. The
        // minimum of 4 keeps the height positive on very low rows.
        const double bar_height = std::max(4.0, clip_rect.height() - 10.0);
        const QColor bar(QStringLiteral("#e1e4e7"));
        painter.fillRect(QRectF(clip_rect.left() + 1.0, clip_rect.top() + 5.0, 3.0, bar_height), bar);
        painter.fillRect(QRectF(clip_rect.right() - 4.0, clip_rect.top() + 5.0, 3.0, bar_height), bar);
    }
    _draw_timeline_keyframe_marks(painter, clip, clip_rect, draw_start, draw_end, true);
    painter.setRenderHint(QPainter::Antialiasing, was_smooth);
}

namespace {

// Room around a clip's picture for what reaches past its rectangle: the
// outline's half pixel and the keyframe diamonds on its edges.
constexpr int CLIP_IMAGE_MARGIN = 7;

QImage blank_clip_image(int width, int height, int ratio) {
    QImage image(width * ratio, height * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised memory. Without this fill the margin around the clip and
    // the translucent parts of its body would show random pixels.
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

// Paints a plain clip, neither selected nor hovered, from a kept picture and builds that picture
// on a miss. The result must match what _draw_timeline_clip would paint at the same place;
// therefore each input that changes the pixels belongs either to the clip passed to the cache or
// to the geometry filled in below. When pictures cannot be used the clip is drawn directly.
void TimelineWidget::_draw_clip_from_images(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                            std::int64_t draw_start, std::int64_t draw_end, bool locked) {
    const double ratio = devicePixelRatioF();
    const bool kept_form = std::floor(ratio) == ratio && ratio >= 1.0 && ratio <= 4.0;
    // A mark being dragged is drawn in its own style; fractional scales
    // would place the pictures between device pixels.
    const bool dragging_mark = _keyframe_drag && _keyframe_drag->is_object() &&
                               json_qstring(_keyframe_drag->value("layer_id", Json())) == clip.layer_id;
    if (!kept_form || dragging_mark) {
        _draw_timeline_clip(painter, clip, clip_rect, draw_start, draw_end, false, false, locked);
        return;
    }
    // The waveform image is looked up on every paint: the picture is kept
    // only for the very image it was drawn with.
    const QRectF wave_rect = clip_rect.adjusted(3.0, 3.0, -3.0, -3.0);
    std::optional<WaveformSlice> slice;
    QImage waveform;
    if (timeline_clip_detail_level(clip_rect.width()) >= 2) {
        // A clip without a slice, or too narrow for one to be asked for, keeps an empty waveform
        // image and gets 0 as its waveform key further down, so such pictures are still cached and
        // no waveform is drawn into them.
        slice = waveform_slice(clip, wave_rect, draw_start, draw_end);
        if (slice) waveform = _waveform_pixmap(clip, *slice, false, draw_start, draw_end);
    }
    const double left = std::floor(clip_rect.left());
    const double top = std::floor(clip_rect.top());
    // The picture is blitted at whole pixels, so the fractional part of the position is baked into
    // it and must be part of the key. With a left edge of 210.25 the fraction is 0.25 and the
    // picture starts at 210 - 7 = 203; the same clip at 300.25 can reuse it if all else agrees,
    // but at 300.5 it needs another picture.
    ClipImageGeometry geometry;
    geometry.width = clip_rect.width();
    geometry.height = clip_rect.height();
    geometry.left_fraction = clip_rect.left() - left;
    geometry.top_fraction = clip_rect.top() - top;
    // The scale is taken as the distance between two times a million milliseconds apart. The long
    // base keeps the rounding error per millisecond small, and the difference describes the zoom
    // rather than where a single time lies.
    geometry.pixels_per_ms = (_x_for_ms(1000000.0) - _x_for_ms(0.0)) / 1000000.0;
    geometry.draw_start = draw_start;
    geometry.draw_end = draw_end;
    geometry.locked = locked;
    geometry.font = font();
    geometry.device_pixel_ratio = int(ratio);
    // QImage gives a new cache key to different image contents, so a waveform that was rendered
    // again leads to a new clip picture instead of one showing the old peaks.
    geometry.waveform_image = slice ? waveform.cacheKey() : 0;
    const QPointF origin(left - CLIP_IMAGE_MARGIN, top - CLIP_IMAGE_MARGIN);

    if (const QImage *kept = _clip_image_cache.lookup(clip, geometry)) {
        painter.drawImage(origin, *kept);
        return;
    }
    // The fraction is added before rounding up, because the clip starts that far inside the first
    // pixel. A width of 40.75 with a fraction of 0.5 needs 42 pixels, not 41, plus 7 on each side:
    // 56.
    const int width = int(std::ceil(geometry.left_fraction + clip_rect.width())) + 2 * CLIP_IMAGE_MARGIN;
    const int height = int(std::ceil(geometry.top_fraction + clip_rect.height())) + 2 * CLIP_IMAGE_MARGIN;
    QImage image = blank_clip_image(width, height, int(ratio));
    {
        // The inner block ends the painter before the image is drawn and stored. An image that is
        // still being painted on must not be used as a source or handed over.
        QPainter image_painter(&image);
        image_painter.setFont(font());
        image_painter.setRenderHint(QPainter::Antialiasing);
        // The drawing methods work in widget coordinates and compute positions with _x_for_ms.
        // Shifting the painter by the origin lets them run unchanged, with the clip landing inside
        // the picture's margin.
        image_painter.translate(-origin);
        _draw_clip_body(image_painter, clip, clip_rect, false, false, locked);
        // The image fetched above is used instead of calling _draw_waveform, so that what is
        // painted is exactly the image whose key went into the geometry.
        if (slice) _draw_waveform_image(image_painter, clip, wave_rect, false, *slice, waveform);
        _draw_clip_details(image_painter, clip, clip_rect, draw_start, draw_end, false, false, locked);
    }
    painter.drawImage(origin, image);
    // Storing comes last because it moves the image away; after this line it can no longer be
    // drawn.
    _clip_image_cache.store(clip, geometry, std::move(image));
}

void TimelineWidget::_draw_timeline_keyframe_marks(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                                   std::int64_t draw_start, std::int64_t draw_end, bool full_detail) {
    // The helper decides which keyframes of the drawn span get a mark, given the width at hand. A
    // clip without any in that span leaves the painter untouched.
    const std::vector<std::int64_t> keys = timeline_keyframes_for_rect(clip, draw_start, draw_end, clip_rect.width());
    if (keys.empty()) return;
    // The mark being dragged stands out, but only where the clip is drawn in
    // full: a compact clip shows every mark alike.
    std::optional<std::int64_t> dragged;
    if (full_detail && _keyframe_drag && _keyframe_drag->is_object() &&
        json_qstring(_keyframe_drag->value("layer_id", Json())) == clip.layer_id) {
        const Json &time = _keyframe_drag->value("new_time", Json());
        // The drag state is JSON and its time may be stored as an integer or as a floating point
        // number; the latter is cut to whole milliseconds, so 1500.9 becomes 1500. A missing time
        // leaves no mark emphasised. The loop compares for equality, so only a keyframe at exactly
        // this time gets the drag style.
        if (time.is_number()) dragged = time.is_number_integer() ? time.get<std::int64_t>() : std::int64_t(time.get<double>());
    }
    for (std::int64_t t : keys) {
        const bool drag_style = dragged && *dragged == t;
        // The normal mark reaches 5 px from its centre and fits with its outline into the 7 px
        // margin of a kept clip picture. The dragged one reaches 7 px before its 2 px outline is
        // counted, and it does not have to fit: _draw_clip_from_images draws that clip directly.
        // Enlarging the normal mark means enlarging CLIP_IMAGE_MARGIN as well.
        const double r = drag_style ? 7.0 : 5.0;
        painter.setPen(drag_style ? QPen(QColor(QStringLiteral("#ffffff")), 2.0) : QPen(QColor(QStringLiteral("#554a20")), 1.0));
        painter.setBrush(QColor(drag_style ? QStringLiteral("#fff3b0") : QStringLiteral("#d8c47b")));
        // The height follows the clip's opacity at that time, so a mark sits on the opacity curve
        // and lies on the clip's top or bottom edge at the extremes.
        const QPointF c(_x_for_ms(double(t)), opacity_y(clip_rect, opacity_at(clip, double(t))));
        const QPointF diamond[4] = {c + QPointF(0, -r), c + QPointF(r, 0), c + QPointF(0, r), c + QPointF(-r, 0)};
        painter.drawPolygon(diamond, 4);
    }
    painter.setBrush(Qt::NoBrush);
}

std::tuple<QRectF, std::int64_t, std::int64_t> TimelineWidget::_visible_clip_rect(const TimelineClip &clip,
                                                                                  const QRectF &row_rect,
                                                                                  double visible_start,
                                                                                  double visible_end) const {
    // Cuts the clip to the view, in whole milliseconds: a clip from 1000 to 5000 in a view from
    // 2000.7 to 4000.2 gives 2000 to 4000. The times are returned next to the rectangle because
    // waveform, envelopes and marks must cover the same span as the body.
    const std::int64_t draw_start = std::max(clip.start_ms, std::int64_t(visible_start));
    const std::int64_t draw_end = std::min(clip.end_ms, std::int64_t(visible_end));
    // A clip that ends where the view starts, or has no length, gives a null rectangle. Callers
    // test for that before drawing; the times returned with it are not a valid span.
    if (draw_end <= draw_start) return {QRectF(), draw_start, draw_end};
    const double x1 = _x_for_ms(double(draw_start));
    const double x2 = _x_for_ms(double(draw_end));
    // Very short clips are widened to 2 px so they remain visible, which means the rectangle can
    // reach slightly past the clip's real end. A row 60 px high gives a body of 54, set 3 px in
    // from both edges.
    return {QRectF(x1, row_rect.top() + 3.0, std::max(2.0, x2 - x1), row_rect.height() - 6.0), draw_start, draw_end};
}

std::pair<QImage, int> TimelineWidget::_render_timeline_track_static_pixmap(int row, const TimelineTrack &track,
                                                                           const QRectF &row_rect, double content_left,
                                                                           double content_width,
                                                                           const GridTicks &grid_ticks,
                                                                           double visible_start, double visible_end) {
    QElapsedTimer timer;
    timer.start();
    // Sizes are rounded up twice, first to logical and then to device pixels, so no column is lost
    // at fractional scales: a width of 800.4 at a ratio of 1.5 becomes 801, then 1202 device
    // pixels. The minimum of 1 avoids a null image, on which no painter could start.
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
        // Declared after the painter, this object is destroyed before it. It ends the painter
        // itself so that the time for finishing the image is in the sample, and being a destructor
        // it also records the sample when drawing throws.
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
        // The image holds only the content area of one row. Moving its origin to the row's corner
        // lets the clips be drawn with the same widget coordinates as on the live path; paintEvent
        // later places the image back at that corner.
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
        // The count covers every clip the window query returned, also those skipped below for
        // having no visible part.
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
    // A hit reports zero clips, since none was drawn; paintEvent adds this number to the clips
    // considered, so repaints from the cache do not raise that statistic. On a miss the image is
    // stored only after rendering succeeded, so an exception leaves no partial entry behind.
    if (const StaticTrackCache::Entry *entry = _timeline_static_cache.lookup(key)) return {entry->image, 0};
    auto [image, clip_count] = _render_timeline_track_static_pixmap(row, track, row_rect, content_left, content_width,
                                                                    grid_ticks, visible_start, visible_end);
    _timeline_static_cache.rendered_clips += clip_count;
    _cache_timeline_static_pixmap(key, image, clip_count);
    return {image, clip_count};
}

// Adds the selected or hovered look on top of a clip that the track image already shows in its
// plain state. It therefore adds layers instead of redrawing the body: a faint wash and the
// brighter waveform for a selection, the interactive envelopes when unlocked, and a new outline
// over the old one.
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
    // The caller passes only clips that are selected or hovered, so not selected means hovered
    // here; the hover flag itself is not needed.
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
    // Starts from the selected and hovered ids instead of walking the row's clips, so the cost
    // follows the size of the selection, not of the track. The track's index then narrows the set
    // to this row before any rectangle is computed.
    QSet<QString> candidates = selected_layer_ids;
    if (_hover_clip_id) candidates.insert(*_hover_clip_id);
    if (_timeline_virtualization_enabled && row >= 0 && row < int(_track_clip_indexes.size())) {
        _ensure_timeline_virtual_indexes();
        candidates.intersect(_track_clip_indexes[std::size_t(row)].layer_ids());
    }
    int count = 0;
    for (const QString &id : candidates) {
        auto record = _clip_records_by_id.constFind(id);
        // The record is checked against the row even after the narrowing above, because that step
        // is skipped when virtualization is off or the row has no index.
        if (record == _clip_records_by_id.constEnd() || record->row != row || !record->clip) continue;
        const auto [rect, draw_start, draw_end] = _visible_clip_rect(*record->clip, row_rect, visible_start, visible_end);
        if (rect.isNull() || !rect.intersects(dirty_rect)) continue;
        const bool selected = selected_layer_ids.contains(id);
        // Hover does not count on a locked track, but a selection does: its clip still gets the
        // wash, outline and bars, only without the envelopes.
        const bool hovered = _hover_clip_id == id && !locked;
        if (!selected && !hovered) continue;
        ++count;
        _draw_clip_overlay(painter, *record->clip, rect, draw_start, draw_end, selected, hovered, locked);
    }
    _timeline_static_cache.dynamic_overlay_clips += count;
    return count;
}

QString TimelineWidget::timeline_virtualization_summary() const {
    // The namespace must be spelled out: inside the class the plain name finds this member, which
    // hides the free function of the same name.
    return timeline::timeline_virtualization_summary(_virtual_stats, _timeline_static_cache,
                                                     _timeline_static_cache_enabled, int(timeline_tracks.size()));
}


RulerTickSeries TimelineWidget::_ruler_tick_series() const {
    const auto [vs, ve] = _visible_bounds();
    const TimelineViewport viewport = _viewport();
    // The lambda refers to the local viewport, so it is valid only during this call. Using one
    // viewport for the width and for all positions keeps the ticks consistent with each other.
    return ruler_tick_series(vs, ve, viewport.usable_width(), _sequence_fps_num, _sequence_fps_den,
                             [&viewport](double ms) { return viewport.x_for_ms(ms); });
}


// ---- Clip stills ---------------------------------------------------------------------

void TimelineWidget::_refresh_timeline_thumbnail_preloads_for_visible_window(bool retry_failed) {
    if (!_timeline_thumbnails) return;  // still being built
    // Begun before the test for an empty timeline, so a timeline that has just lost its tracks
    // also starts a new round, one in which nothing is queued.
    _timeline_thumbnails->begin_refresh();
    if (timeline_tracks.empty() || duration_ms <= 0) return;
    const auto [visible_start, visible_end] = _visible_bounds();
    const double length = std::max(1.0, visible_end - visible_start);
    const double margin = length * TIMELINE_THUMBNAIL_PRELOAD_MARGIN_FRACTION;
    // The margin widens the view on both sides so stills are requested before their clips scroll
    // in, but the range is kept within 0 and the duration.
    const double range_start = std::max(0.0, visible_start - margin);
    const double range_end = std::min(double(duration_ms), visible_end + margin);
    const double content_width = std::max(1.0, double(width()) - _header_width - 10.0);
    const double scale = content_width / length;
    for (int row = 0; row < int(timeline_tracks.size()); ++row) {
        const QString &track_id = timeline_tracks[std::size_t(row)]->track_id;
        for (const ClipPtr &clip : _clips_for_window(row, range_start, range_end)) {
            if (!clip || (clip->kind != ClipKind::Base && clip->kind != ClipKind::Video) || !clip->has_visual) continue;
            // Measured on the clip's full length, not on its visible part, so a long clip that
            // only peeks into the view is still queued. With 900 px for a view of 60 s the scale
            // is 0.015 px per ms, and a clip of 4 s counts as 60 px.
            const double on_screen = double(std::max<std::int64_t>(0, clip->end_ms - clip->start_ms)) * scale;
            if (on_screen < TIMELINE_THUMBNAIL_MIN_CLIP_WIDTH) continue;
            _timeline_thumbnails->queue(clip->thumbnail_path, track_id, TIMELINE_THUMBNAIL_WIDTH,
                                        TIMELINE_THUMBNAIL_HEIGHT, retry_failed);
        }
    }
}

double TimelineWidget::_draw_timeline_clip_thumbnail(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                                     bool enabled, bool selected) {
    // Returns how far the badges must move to the right, so each way out without a picture returns
    // 0 and the labels start at the clip's edge. The kind and picture tests match those of the
    // preload; the width here is that of the visible part, so a clip scrolled mostly out of view
    // loses its still.
    if ((clip.kind != ClipKind::Base && clip.kind != ClipKind::Video) || !clip.has_visual ||
        clip.thumbnail_path.trimmed().isEmpty() || clip_rect.width() < TIMELINE_THUMBNAIL_MIN_CLIP_WIDTH ||
        clip_rect.height() < 30.0) {
        return 0.0;
    }
    const double box_height = std::min(double(TIMELINE_THUMBNAIL_HEIGHT), std::max(18.0, clip_rect.height() - 8.0));
    // The box is 16:9 from its height: 27 px high gives 48 wide. The width is further limited to
    // the clip's width less 8 px, which leaves 4 px free on either side.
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
    // A pixmap's width and height are device pixels. Dividing by its ratio gives the size on
    // screen, which is then centred in the box, so a still of another shape keeps its proportions
    // and the dark fill shows beside it.
    const double ratio = pixmap.devicePixelRatio() > 0.0 ? pixmap.devicePixelRatio() : 1.0;
    const QSizeF logical(pixmap.width() / ratio, pixmap.height() / ratio);
    painter.setOpacity(enabled ? 0.96 : 0.48);
    painter.drawPixmap(QRectF(box.center().x() - logical.width() / 2.0, box.center().y() - logical.height() / 2.0,
                              logical.width(), logical.height()),
                       pixmap, QRectF(pixmap.rect()));
    painter.restore();
    // The box starts 4 px inside the clip and the caller adds those itself; the 4 px here are the
    // gap after the box. A box 48 px wide ends at 52 and the first badge starts at 56.
    return box_width + 4.0;
}

// ---- Waveforms ---------------------------------------------------------------------

void TimelineWidget::_draw_waveform(QPainter &painter, const TimelineClip &clip, const QRectF &rect, bool selected,
                                    std::int64_t draw_start, std::int64_t draw_end) {
    const std::optional<WaveformSlice> slice = waveform_slice(clip, rect, draw_start, draw_end);
    // No slice means there is nothing to draw for this span, and no image is looked up or
    // rendered.
    if (!slice) return;
    _draw_waveform_image(painter, clip, rect, selected, *slice, _waveform_pixmap(clip, *slice, selected, draw_start, draw_end));
}

void TimelineWidget::_draw_waveform_image(QPainter &painter, const TimelineClip &clip, const QRectF &rect, bool selected,
                                          const WaveformSlice &slice, const QImage &image) {
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    // Muted sound keeps a faint waveform instead of losing it. The opacity is applied while
    // drawing, so switching the sound on or off can reuse the same waveform image.
    painter.setOpacity(clip.audio_enabled ? (selected ? 0.92 : 0.78) : (selected ? 0.30 : 0.22));
    painter.drawImage(QRectF(rect.left(), rect.top(), slice.width, slice.height), image);
    painter.restore();
}

QImage TimelineWidget::_waveform_pixmap(const TimelineClip &clip, const WaveformSlice &slice, bool selected,
                                        std::int64_t draw_start, std::int64_t draw_end) {
    // The selected state is part of the key as it also goes into the rendering: a clip that gets
    // selected needs a second image next to its plain one.
    const WaveformImageKey key = waveform_image_key(clip, slice, amplitude_scale, selected, draw_start, draw_end);
    if (const QImage *cached = _waveform_render_cache.lookup(key)) return *cached;
    const QImage image = render_waveform_image(clip, slice, amplitude_scale, selected, draw_start, draw_end);
    // Peaks without a waveform key are named by their buffer's address; the
    // entry keeps that buffer alive so no other buffer can take the address.
    _waveform_render_cache.store(key, image, clip.waveform_key.isEmpty() ? clip.waveform.peaks : QByteArray());
    return image;
}


// ---- Painting --------------------------------------------------------------------

namespace {

// One track header button: a rounded rect with its label centred.
void draw_header_control(QPainter &painter, const QRectF &rect, const QString &label, bool active, bool available,
                         const QColor &active_color) {
    QColor fill(QStringLiteral("#343a42"));
    QColor text(QStringLiteral("#929aa4"));
    QColor border(QStringLiteral("#444b54"));
    // Unavailable is tested before active, so a button that is switched on still looks disabled
    // when the track has nothing for it, such as V on a track without a picture.
    if (!available) {
        fill = QColor(QStringLiteral("#1d2127"));
        text = QColor(QStringLiteral("#59616b"));
        border = QColor(QStringLiteral("#30353c"));
    } else if (active) {
        fill = active_color;
        text = QColor(QStringLiteral("#edf0f2"));
        border = active_color.lighter(125);
    }
    painter.setPen(QPen(border, 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, 3.0, 3.0);
    painter.setPen(text);
    painter.drawText(rect, Qt::AlignCenter, label);
    painter.setBrush(Qt::NoBrush);
}

void draw_lock_control(QPainter &painter, const QRectF &rect, bool locked) {
    const QColor fill(locked ? QStringLiteral("#766449") : QStringLiteral("#343a42"));
    painter.setPen(QPen(QColor(locked ? QStringLiteral("#a88b5d") : QStringLiteral("#444b54")), 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, 3.0, 3.0);
    painter.setPen(QPen(QColor(locked ? QStringLiteral("#f0d8a6") : QStringLiteral("#9aa2ab")), 1.4));
    painter.setBrush(Qt::NoBrush);
    // The shackle: the upper half of a 9 px circle (angles in 1/16 degree).
    painter.drawArc(QRectF(rect.left() + 7.0, rect.top() + 3.5, 9.0, 9.0), 0, 180 * 16);
    // The same fill as the button is set again because the shackle was drawn without one. The body
    // starts 1 px below the ends of the arc; the pen's square caps and the body's outline close
    // that gap.
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect.left() + 5.5, rect.top() + 9.0, 12.0, 8.0), 1.8, 1.8);
    painter.setBrush(Qt::NoBrush);
}

QColor marker_color(const QString &text) {
    const QColor color(text);
    // Missing and unreadable colours both fall back to the same yellow, so a marker is never drawn
    // in the black of an invalid QColor.
    return !text.isEmpty() && color.isValid() ? color : QColor(QStringLiteral("#d1b85b"));
}

}  // namespace

bool TimelineWidget::_track_has_selected_clip(int row, const TimelineTrack &track) {
    if (selected_layer_ids.isEmpty()) return false;
    // With an index the selected ids are looked up in the track's id set, which is cheaper than
    // walking a long track. During a clip drag, or for a row the index does not cover, the track's
    // own clip list is read instead.
    if (_timeline_virtualization_enabled && !_clip_drag) {
        _ensure_timeline_virtual_indexes();
        if (row >= 0 && row < int(_track_clip_indexes.size())) {
            const QSet<QString> &ids = _track_clip_indexes[std::size_t(row)].layer_ids();
            for (const QString &id : selected_layer_ids) {
                if (ids.contains(id)) return true;
            }
            return false;
        }
    }
    for (const ClipPtr &clip : track.clips) {
        if (clip && selected_layer_ids.contains(clip->layer_id)) return true;
    }
    return false;
}

void TimelineWidget::_draw_track_row(QPainter &painter, int row, const TimelineTrack &track, const QRectF &row_rect,
                                     bool selected_track) {
    const bool locked = track.locked;
    // The three fills are set in rising priority: the stripe of even and odd rows, then selected,
    // then locked. A locked track with a selected clip thus looks locked, but still gets the light
    // bar at its left edge below.
    QColor fill(row % 2 == 0 ? QStringLiteral("#171e25") : QStringLiteral("#131a21"));
    if (selected_track) fill = QColor(QStringLiteral("#222c35"));
    if (locked) fill = QColor(QStringLiteral("#10161c"));
    painter.fillRect(row_rect, fill);

    const double top = row_rect.top();
    QColor header_fill(selected_track ? QStringLiteral("#303a44") : QStringLiteral("#273039"));
    if (locked) header_fill = QColor(QStringLiteral("#202830"));
    painter.fillRect(QRectF(0.0, top, _header_width - 2.0, row_rect.height()), header_fill);
    painter.fillRect(QRectF(_header_width - 3.0, top, 1.0, row_rect.height()), QColor(QStringLiteral("#56616d")));
    if (selected_track) painter.fillRect(QRectF(0.0, top, 3.0, row_rect.height()), QColor(QStringLiteral("#a8b0b9")));

    painter.setPen(QPen(QColor(QStringLiteral("#818b96")), 1.0));
    for (double dy : {8.0, 12.0, 16.0}) painter.drawLine(QPointF(8.0, top + dy), QPointF(18.0, top + dy));

    const QString name = track.name.isEmpty() ? QStringLiteral("Track") : track.name;
    painter.setPen(QColor(selected_track ? QStringLiteral("#d0d4d9") : QStringLiteral("#b8bec6")));
    painter.drawText(QRectF(25.0, top + 3.0, _header_width - 31.0, 22.0), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(name, Qt::ElideRight, int(_header_width - 34.0)));

    // The buttons move up on low rows but stay clear of the name: a row 60 px high puts them at
    // 29, one of 48 at 25, and below 44 they stay at 21.
    const double button_top = top + std::max(21.0, std::min(29.0, row_rect.height() - 23.0));
    const auto button = [button_top](double x) { return QRectF(x, button_top, 23.0, 20.0); };
    draw_header_control(painter, button(5.0), QStringLiteral("V"), track.video_enabled, track.has_visual,
                        QColor(QStringLiteral("#496d8a")));
    draw_header_control(painter, button(32.0), QStringLiteral("A"), track.audio_enabled, track.has_audio,
                        QColor(QStringLiteral("#47745b")));
    draw_lock_control(painter, button(59.0), locked);
    draw_header_control(painter, button(86.0), QStringLiteral("T"), target_track_id == track.track_id, !locked,
                        QColor(QStringLiteral("#2f78b7")));

    // The boundary lights up when the pointer is over it, and also while this row is being
    // resized, so it stays lit when the pointer runs ahead of the edge during the drag.
    bool boundary_active = _track_boundary_row_at(_pointer_pos.y()) == row;
    if (_track_resize && _track_resize->is_object()) {
        const Json &resized = _track_resize->value("row", Json());
        boundary_active = boundary_active || (resized.is_number_integer() && resized.get<int>() == row);
    }
    const double band = boundary_active ? 2.0 : 1.0;
    painter.fillRect(QRectF(0.0, row_rect.bottom() - band, double(width()), band),
                     QColor(boundary_active ? QStringLiteral("#727d88") : QStringLiteral("#30353c")));
}

// Paints a row's content straight onto the widget, without a track image. The grid and the bottom
// line repeat those of _render_timeline_track_static_pixmap; the two have to stay alike, or rows
// would change their look when the cache is switched off or bypassed.
void TimelineWidget::_draw_row_live(QPainter &painter, int row, const TimelineTrack &track, const QRectF &row_rect,
                                    const GridTicks &grid_ticks, double window_start, double window_end,
                                    const QRectF &dirty) {
    const double content_left = _header_width;
    const double content_width = _viewport().usable_width();
    const bool was_smooth = painter.testRenderHint(QPainter::Antialiasing);
    // Whole-pixel lines: crisp and cheap without antialiasing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int top = int(row_rect.top());
    const int bottom = int(row_rect.bottom());
    for (const auto &[x, major] : grid_ticks) {
        painter.setPen(QPen(QColor(120, 132, 145, major ? 48 : 24), 1.0));
        painter.drawLine(QPoint(int(x), top), QPoint(int(x), bottom));
    }
    painter.setPen(QPen(QColor(QStringLiteral("#3a444f")), 1.0));
    painter.drawLine(QPoint(int(content_left), bottom), QPoint(int(content_left + content_width), bottom));
    painter.setRenderHint(QPainter::Antialiasing, was_smooth);

    const auto [vs, ve] = _visible_bounds();
    // The clips are fetched for the window being repainted, yet their rectangles are cut to the
    // whole view. Cutting them to the repainted part would give each partial repaint another
    // geometry, shift what depends on the width, and miss the kept clip pictures.
    const std::vector<ClipPtr> clips = _clips_for_window(row, window_start, window_end);
    _virtual_stats.clips_considered += std::int64_t(clips.size());
    for (const ClipPtr &clip : clips) {
        const auto [rect, draw_start, draw_end] = _visible_clip_rect(*clip, row_rect, vs, ve);
        if (rect.isNull() || !rect.intersects(dirty)) continue;
        const bool selected = selected_layer_ids.contains(clip->layer_id);
        const bool hovered = _hover_clip_id == clip->layer_id && !track.locked;
        // The kept pictures hold only the plain look, so a selected or hovered clip is drawn
        // directly in full.
        if (selected || hovered) {
            _draw_timeline_clip(painter, *clip, rect, draw_start, draw_end, selected, hovered, track.locked);
        } else {
            _draw_clip_from_images(painter, *clip, rect, draw_start, draw_end, track.locked);
        }
    }
}

void TimelineWidget::_draw_embedded_ruler(QPainter &painter, const RulerTickSeries &ticks) {
    const double content_left = _header_width;
    const double content_width = _viewport().usable_width();
    painter.fillRect(QRectF(0.0, 0.0, double(width()), double(_ruler_height)), QColor(QStringLiteral("#171d23")));
    const double base = double(_ruler_height) - 16.0;
    painter.setPen(QPen(QColor(QStringLiteral("#7f8995")), 1.0));
    painter.drawLine(QPointF(content_left, base), QPointF(content_left + content_width, base));
    const auto label = [&](double x, std::int64_t ms, const QColor &color) {
        painter.setPen(color);
        painter.drawText(QRectF(x - 45.0, 3.0, 90.0, 20.0), Qt::AlignCenter, _format_ruler_time(ms));
    };
    if (const std::optional<FrameRuler> &frames = ticks.frame_ruler) {
        for (const auto &[index, time] : frames->frames) {
            const double x = _x_for_ms(double(time));
            // Ticks are sorted by frame index, not by time. With a major step of 10 and a minor
            // step of 5, frame 20 gets a 10 px tick and a label, frame 25 a 5 px tick and frame 23
            // one of 2 px. Both steps must be above zero, as they are used as divisors.
            const bool major = index % frames->major_step == 0;
            const bool minor = !major && index % frames->minor_step == 0;
            const double tick = major ? 10.0 : (minor ? 5.0 : 2.0);
            painter.setPen(QPen(QColor(major ? QStringLiteral("#939ca6") : (minor ? QStringLiteral("#56606b")
                                                                                  : QStringLiteral("#48515b"))),
                                1.0));
            painter.drawLine(QPointF(x, base - tick), QPointF(x, base + 3.0));
            if (major) label(x, time, QColor(QStringLiteral("#aeb5bd")));
        }
    } else {
        const QColor major_color(QStringLiteral("#939ca6"));
        for (const auto &[x, major] : ticks.grid) {
            if (major) {
                painter.setPen(QPen(major_color, 1.0));
                painter.drawLine(QPointF(x, base - 5.0), QPointF(x, base + 5.0));
                // The grid carries only x positions, so the time for the label is read back from
                // x; the frame ruler above has the time and computes x from it.
                label(x, _ms_for_x(x), major_color);
            } else {
                painter.setPen(QPen(QColor(QStringLiteral("#56606b")), 1.0));
                painter.drawLine(QPointF(x, base), QPointF(x, base + 3.0));
            }
        }
    }
    if (razor_mode) {
        painter.setPen(QColor(QStringLiteral("#d8bd74")));
        painter.drawText(QRectF(4.0, 3.0, 84.0, 20.0), Qt::AlignCenter,
                         razor_all_tracks ? velmora::tr(QStringLiteral("カット 全")) : velmora::tr(QStringLiteral("カット C")));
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
    // The clip, the row range and the time window below are all derived from this one rectangle.
    // An update of several separate areas is handled as the box around them.
    const QRect dirty = _visible_paint_rect(event->region().boundingRect());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(dirty);
    painter.fillRect(rect(), QColor(QStringLiteral("#0f1419")));

    const auto [vs, ve] = _visible_bounds();
    const double content_left = _header_width;
    const double content_width = _viewport().usable_width();
    // Once per paint, shared by the ruler, the grid and the track images.
    const RulerTickSeries ticks = _ruler_tick_series();

    int first = 0;
    // Without tracks this is -1, so the row loop does not run and the count of rows considered
    // stays at 0.
    int last = int(timeline_tracks.size()) - 1;
    double window_start = vs;
    double window_end = ve;
    // With virtualization on, only the rows and times touching the repainted area are visited. The
    // cached path still builds its track images for the full view from vs to ve, since an image
    // made for part of it could not serve the next paint.
    if (_timeline_virtualization_enabled) {
        std::tie(first, last) = _row_range_for_rect(QRectF(dirty));
        std::tie(window_start, window_end) = _time_window_for_rect(QRectF(dirty));
    }
    ++_virtual_stats.paint_calls;
    _virtual_stats.rows_considered += std::max(0, last - first + 1);
    // Decided once per paint: a failure part way keeps later rows on the same path.
    const bool use_cache = _timeline_static_cache_enabled && _timeline_virtualization_enabled && !_timeline_live_paint_required();

    if (_embedded_ruler) _draw_embedded_ruler(painter, ticks);

    for (int row = first; row <= last; ++row) {
        const TrackPtr track = timeline_tracks[std::size_t(row)];
        const QRectF row_rect = _row_geometry(row);
        // A track counts as selected here when it holds at least one selected clip.
        _draw_track_row(painter, row, *track, row_rect, _track_has_selected_clip(row, *track));
        const QRectF content(content_left, row_rect.top(), content_width, row_rect.height());
        const bool drop_here = _drop_track_id == track->track_id;
        bool drawn = false;
        if (use_cache) {
            try {
                if (_static_cache_fault) _static_cache_fault(row);
                const auto [image, clip_count] = _timeline_track_static_pixmap(row, *track, row_rect, content_left, content_width,
                                                                               ticks.grid, vs, ve);
                painter.drawImage(QPointF(content_left, row_rect.top()), image);
                if (drop_here) painter.fillRect(content, QColor(125, 145, 165, 38));
                _draw_timeline_track_dynamic_overlays(painter, row, row_rect, vs, ve, QRectF(dirty), track->locked);
                _virtual_stats.clips_considered += clip_count;
                // Set only after the image and its overlays were painted. If anything above
                // throws, the row is drawn again on the live path below, so a failure does not
                // leave it empty.
                drawn = true;
            } catch (const std::exception &error) {
                ++_timeline_static_cache.failures;
                // This switches the cache off for the paints to come, because use_cache was
                // already fixed for this one. Both image caches are emptied as well, so nothing
                // from the failed state is used again.
                _timeline_static_cache_enabled = false;
                clear_timeline_static_cache();
                const QByteArray line = (QStringLiteral("timeline static cache disabled after error: ") +
                                         QString::fromUtf8(error.what()) + u'\n')
                                            .toUtf8();
                std::fputs(line.constData(), stdout);
                std::fflush(stdout);
            }
        }
        if (!drawn) {
            if (drop_here) painter.fillRect(content, QColor(125, 145, 165, 38));
            painter.save();
            // Clip borders and handles stay out of the header column.
            painter.setClipRect(content, Qt::IntersectClip);
            _draw_row_live(painter, row, *track, row_rect, ticks.grid, window_start, window_end, QRectF(dirty));
            painter.restore();
        }
    }

    // Overlays over all rows, never cached.
    const bool has_tracks = !timeline_tracks.empty();
    double tracks_bottom = _tracks_bottom();
    if (_drop_track_id && (*_drop_track_id == NEW_BACK_TRACK_ID || *_drop_track_id == NEW_FRONT_TRACK_ID ||
                           *_drop_track_id == NEW_EXTERNAL_TRACK_ID)) {
        // A new front track is offered in the 24 px above the first row, held at 0 if there is
        // less room; the other two kinds share the place 3 px below the last row.
        const double y = *_drop_track_id == NEW_FRONT_TRACK_ID ? std::max(0.0, double(_timeline_top) - 24.0)
                                                               : tracks_bottom + 3.0;
        const QRectF band(content_left, y, std::max(1.0, double(width()) - content_left - 10.0), 24.0);
        painter.fillRect(band, QColor(125, 145, 165, 48));
        painter.setPen(QColor(QStringLiteral("#c1c7cf")));
        painter.drawText(band, Qt::AlignCenter, velmora::tr(QStringLiteral("ここに素材をドロップして新規レイヤーを作成")));
    }
    if (!has_tracks) {
        painter.setPen(QColor(QStringLiteral("#747e89")));
        painter.drawText(QRectF(content_left, 20.0, double(width()) - content_left, 80.0), Qt::AlignCenter,
                         velmora::tr(QStringLiteral("素材を読み込むと、ここにクリップと音声波形が表示されます")));
        // With no rows to measure, a fixed bottom gives the range shading and the mark lines below
        // something to span.
        tracks_bottom = 100.0;
    }
    const double overlay_top = _timeline_top;
    const double overlay_height =
        std::max(double(_track_height_for_row(0)), tracks_bottom - overlay_top - double(_track_gap));
    const auto shade = [&](double from_ms, double to_ms) {
        // A range is cut to the view before it is converted to pixels, and one that lies outside
        // it ends up with its end before its start and is skipped. A very short one is widened to
        // 1 px so it does not vanish when zoomed out.
        const double from = std::max(from_ms, vs);
        const double to = std::min(to_ms, ve);
        if (!(to > from)) return;
        const double x1 = _x_for_ms(from);
        const double x2 = _x_for_ms(to);
        painter.fillRect(QRectF(x1, overlay_top, std::max(1.0, x2 - x1), overlay_height), QColor(86, 158, 214, 52));
    };
    // The area between the marks is shaded only when both exist in the right order; the lines
    // further down are drawn for each mark on its own.
    if (in_ms && out_ms && *out_ms > *in_ms) shade(double(*in_ms), double(*out_ms));
    for (const auto &[start, end] : ranges) shade(double(start), double(end));
    const auto within_view = [&](double ms) { return ms >= vs && ms <= ve; };
    const auto mark_line = [&](std::int64_t ms, const char *color) {
        const double x = _x_for_ms(double(ms));
        painter.setPen(QPen(QColor(QLatin1String(color)), 2.0));
        painter.drawLine(QPointF(x, overlay_top), QPointF(x, tracks_bottom));
    };
    if (in_ms && within_view(double(*in_ms))) mark_line(*in_ms, "#58b789");
    if (out_ms && within_view(double(*out_ms))) mark_line(*out_ms, "#d2a15d");
    for (const TimelineMarker &marker : markers) {
        if (!within_view(double(marker.time_ms))) continue;
        const bool selected = _selected_marker_id == marker.marker_id;
        const QColor color = marker_color(marker.color);
        const double x = _x_for_ms(double(marker.time_ms));
        painter.setPen(QPen(selected ? color.lighter(135) : color, selected ? 2.2 : 1.2, Qt::DashLine));
        painter.drawLine(QPointF(x, overlay_top), QPointF(x, tracks_bottom));
    }
    if (has_tracks && duration_ms > 0 && within_view(double(position_ms))) {
        const double x = _x_for_ms(double(position_ms));
        painter.setPen(QPen(QColor(QStringLiteral("#df5c61")), 2.0));
        // The playhead starts at 0 and so crosses the ruler, while marks and markers start below
        // it. Drawn after them, it stays on top where they share a position.
        painter.drawLine(QPointF(x, 0.0), QPointF(x, tracks_bottom + 2.0));
    }
    if (_track_drag && _track_drop_row && has_tracks) {
        // The limit is only valid with at least one track, which the condition above guarantees.
        // With three tracks a drop row of 5 is shown at row 2.
        const int drop_row = std::clamp(*_track_drop_row, 0, int(timeline_tracks.size()) - 1);
        const QRectF drop_rect = _row_geometry(drop_row);
        painter.fillRect(drop_rect, QColor(165, 177, 190, 24));
        painter.setPen(QPen(QColor(QStringLiteral("#aab3bd")), 3.0));
        painter.drawLine(QPointF(0.0, drop_rect.top()), QPointF(double(width()), drop_rect.top()));
    }
    if (_marquee_start && _marquee_current) {
        // Dragging up or to the left puts the current point before the start and would give
        // negative sizes; normalized swaps the corners so the fill and the frame cover the same
        // area.
        const QRectF marquee = QRectF(*_marquee_start, *_marquee_current).normalized();
        painter.fillRect(marquee, QColor(38, 151, 232, 14));
        painter.setPen(QPen(QColor(74, 184, 247, 235), 1.4, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(marquee);
    }
    if (_snap_guide_ms && within_view(double(*_snap_guide_ms))) {
        const double x = _x_for_ms(double(*_snap_guide_ms));
        painter.setPen(QPen(QColor(QStringLiteral("#d77ec7")), 1.5, Qt::DashLine));
        painter.drawLine(QPointF(x, overlay_top), QPointF(x, tracks_bottom));
    }
    // Last of all, so that no line or range covers the value being read.
    _draw_hover_value(painter);
    // The painter is ended by hand so that the time it takes to finish is part of the sample added
    // next.
    if (painter.isActive()) painter.end();
    _virtual_stats.paint_samples_ms.add(elapsed_ms(timer));
}

}  // namespace velmora::timeline
