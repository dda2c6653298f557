// The timeline widget's hit tests, snapping and selection services, through
// its own geometry and clip index; the decisions are plain functions in
// timeline_hit_testing.h.
#include "timeline/timeline_widget.h"

#include "core/numeric.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace velmora::timeline {

// ---- Hit testing, snapping and selection services ------------------------------------

std::vector<std::int64_t> TimelineWidget::_clip_edge_candidates(const QSet<QString> &excluded_ids) const {
    return clip_edge_candidates(timeline_tracks, duration_ms, excluded_ids);
}

SnapResult TimelineWidget::_snap_pointer_time(double value_ms, Qt::KeyboardModifiers modifiers,
                                              const QSet<QString> &excluded_ids) const {
    // Copies the Qt flags into a plain struct, and the widget's state into a context, so that
    // snap_pointer_time can decide without access to the widget.
    SnapModifiers m;
    m.alt = modifiers.testFlag(Qt::AltModifier);
    m.ctrl = modifiers.testFlag(Qt::ControlModifier);
    m.shift = modifiers.testFlag(Qt::ShiftModifier);
    SnapContext context;
    context.duration_ms = duration_ms;
    context.position_ms = position_ms;
    context.snap_enabled = _timeline_snap_enabled;
    // The radii are in pixels but snapping compares times, so both are converted to milliseconds
    // first.
    context.threshold_ms = _snap_threshold_ms(SNAP_RADIUS_PX);
    context.precision_threshold_ms = _snap_threshold_ms(PRECISION_SNAP_RADIUS_PX);
    return snap_pointer_time(value_ms, m, context, timeline_tracks, excluded_ids);
}

QRectF TimelineWidget::_clip_rect(int row, const TimelineClip &clip) const {
    const double x1 = _x_for_ms(double(clip.start_ms));
    const double x2 = _x_for_ms(double(clip.end_ms));
    const QRectF row_rect = _row_geometry(row);
    // The rectangle is inset 3 pixels from the row's top and bottom, so a 40 pixel row gives a 34
    // pixel clip. The width never drops below 2 pixels: a clip from x 100 to 100.5 still reaches
    // to 102, and so can be seen and hit.
    return QRectF(std::min(x1, x2), row_rect.top() + 3.0, std::max(2.0, std::fabs(x2 - x1)), row_rect.height() - 6.0);
}

// Narrows by time window and row range first, then tests each clip's real rectangle. Locked tracks
// and clips without a layer id are left out.
QSet<QString> TimelineWidget::_selection_ids_in_rect(const QRectF &rect) {
    QSet<QString> ids;
    const auto [start, end] = _time_window_for_rect(rect);
    if (end <= start) return ids;
    const auto [first, last] = _row_range_for_rect(rect);
    for (int row = first; row <= last; ++row) {
        if (_track_is_locked(row)) continue;
        for (const ClipPtr &clip : _clips_for_window(row, start, end)) {
            // The lookup goes by time alone, so this test settles the vertical side: a selection
            // that touches only the 3 pixel margin of a row picks up none of its clips.
            if (!clip->layer_id.isEmpty() && _clip_rect(row, *clip).intersects(rect)) ids.insert(clip->layer_id);
        }
    }
    return ids;
}

QStringList TimelineWidget::_clips_crossing_time(double value_ms) {
    QStringList ids;
    // During a clip drag the index is bypassed and every clip's current times are read directly.
    const bool indexed = _timeline_virtualization_enabled && !_clip_drag;
    // Has to run before the loop, which reads _track_clip_indexes by row number.
    if (indexed) _ensure_timeline_virtual_indexes();
    for (int row = 0; row < int(timeline_tracks.size()); ++row) {
        const TrackPtr &track = timeline_tracks[std::size_t(row)];
        if (track->locked) continue;
        if (indexed) {
            for (const ClipPtr &clip : _track_clip_indexes[std::size_t(row)].crossing(value_ms)) {
                if (!clip->layer_id.isEmpty()) ids << clip->layer_id;
            }
        } else {
            for (const ClipPtr &clip : track->clips) {
                // Both ends are strict: for a clip from 1000 to 5000 ms, a time of 1000 or 5000
                // does not cross it, while 1001 does.
                if (double(clip->start_ms) < value_ms && value_ms < double(clip->end_ms) && !clip->layer_id.isEmpty()) ids << clip->layer_id;
            }
        }
    }
    return ids;
}

std::optional<std::pair<std::int64_t, std::int64_t>> TimelineWidget::_gap_interval_at(double value_ms, int row) const {
    return gap_interval_at(timeline_tracks, value_ms, row, duration_ms);
}

std::optional<std::pair<QString, QString>> TimelineWidget::_header_action_at(const QPointF &point) const {
    const int row = _row_at(point.y());
    // The row must be checked before it is used as an index, as _row_at gives a negative row for a
    // point on no track.
    if (row < 0 || point.x() >= _header_width) return std::nullopt;
    const TimelineTrack &track = *timeline_tracks[std::size_t(row)];
    // y is made relative to the top of the row, while x is passed as it is, since the header
    // starts at the widget's left edge.
    const auto command = header_action_for(track, point.x(), point.y() - _row_top(row), _track_height_for_row(row));
    if (!command) return std::nullopt;
    return std::make_pair(track.track_id, *command);
}

std::optional<std::pair<int, QString>> TimelineWidget::_find_range_handle(double x) const {
    if (!ranges_editable) return std::nullopt;
    // One viewport serves both the visible bounds and the mapping, so the two agree. The lambda
    // holds it by reference, which is why it is a named local that outlives the call.
    const TimelineViewport viewport = _viewport();
    return find_range_handle(ranges, x, viewport.visible_bounds(), [&viewport](double ms) { return viewport.x_for_ms(ms); },
                             _handle_tolerance_px);
}

// The shared first step of the envelope and fade hit tests: finds the row and time under the point
// and the clips near it. In razor mode, over the header, off the rows or on a locked track it
// returns nothing and leaves row at -1. time_ms is not written in those cases, so callers
// initialise it themselves.
std::vector<ClipPtr> TimelineWidget::_hit_candidates(const QPointF &point, double radius_px, int &row, std::int64_t &time_ms) {
    row = -1;
    if (razor_mode) return {};
    row = _row_at(point.y());
    if (row < 0 || point.x() < _header_width || _track_is_locked(row)) {
        row = -1;
        return {};
    }
    time_ms = _ms_for_x(point.x());
    const std::int64_t tolerance = _snap_threshold_ms(radius_px);
    // The extra millisecond keeps the window from being empty when the tolerance is 0. At 5000 ms
    // with a tolerance of 70 it runs from 4930 to 5071.
    std::vector<ClipPtr> candidates = _clips_for_window(row, double(time_ms - tolerance), double(time_ms + tolerance + 1));
    std::reverse(candidates.begin(), candidates.end());  // the clip painted on top first
    return candidates;
}

// Reports the topmost clip whose volume line passes within 6.5 pixels above or below the point,
// with the pointer's time and the effective volume there.
std::optional<EnvelopeHit> TimelineWidget::_audio_volume_line_at(const QPointF &point) {
    int row = -1;
    std::int64_t t = 0;
    // The range expression is evaluated once, before the first pass, so row and t are already
    // filled in when the body uses them.
    for (const ClipPtr &clip : _hit_candidates(point, 7.0, row, t)) {
        if (!clip->has_audio_source) continue;
        const QRectF r = _clip_rect(row, *clip);
        // Six pixels at each end are kept off the line, and 4 are added above and below. If the
        // wave area is narrower than 12 pixels, left ends up beyond right and no point can match.
        const QRectF area = audio_wave_rect(r).adjusted(6.0, -4.0, -6.0, 4.0);
        if (point.x() < area.left() || point.x() > area.right() || point.y() < area.top() || point.y() > area.bottom()) continue;
        const double effective = audio_effective_volume_at(*clip, double(t));
        if (std::fabs(point.y() - volume_y(r, effective)) <= 6.5) return EnvelopeHit{row, clip, t, effective};
    }
    return std::nullopt;
}

std::optional<EnvelopeHit> TimelineWidget::_audio_keyframe_at(const QPointF &point) {
    int row = -1;
    std::int64_t t = 0;
    for (const ClipPtr &clip : _hit_candidates(point, SNAP_RADIUS_PX, row, t)) {
        if (!clip->has_audio_source) continue;
        const QRectF r = _clip_rect(row, *clip);
        const std::vector<VolumeKeyframe> keys = audio_keyframes(*clip);
        // The diamonds are painted first to last, so going backwards finds the one on top where
        // they overlap.
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
            const double key = double(it->time_ms);
            if (std::fabs(point.x() - _x_for_ms(key)) <= 8.0 &&
                std::fabs(point.y() - volume_y(r, audio_effective_volume_at(*clip, key))) <= 9.0) {
                // Returns the key's own time and stored volume, not the pointer's time or the
                // effective volume, which can differ from the stored one within a fade.
                return EnvelopeHit{row, clip, it->time_ms, it->volume};
            }
        }
    }
    return std::nullopt;
}

std::optional<EnvelopeHit> TimelineWidget::_opacity_line_at(const QPointF &point) {
    int row = -1;
    std::int64_t t = 0;
    for (const ClipPtr &clip : _hit_candidates(point, 7.0, row, t)) {
        if (!clip->has_visual) continue;
        const QRectF r = _clip_rect(row, *clip);
        // Leaves 7 pixels free at each end, so a clip narrower than 14 pixels has no line to grab.
        const QRectF area = r.adjusted(7.0, -1.0, -7.0, 1.0);
        if (point.x() < area.left() || point.x() > area.right() || point.y() < area.top() || point.y() > area.bottom()) continue;
        const double opacity = opacity_at(*clip, double(t));
        if (std::fabs(point.y() - opacity_y(r, opacity)) <= 6.5) return EnvelopeHit{row, clip, t, opacity};
    }
    return std::nullopt;
}

// Walks all of the clip's keyframe times, including those with no opacity value of their own, and
// returns the last one in the list that lies near the point.
std::optional<EnvelopeHit> TimelineWidget::_keyframe_at(const QPointF &point) {
    int row = -1;
    std::int64_t t = 0;
    for (const ClipPtr &clip : _hit_candidates(point, SNAP_RADIUS_PX, row, t)) {
        if (!clip->has_visual) continue;
        const QRectF r = _clip_rect(row, *clip);
        for (auto it = clip->keyframes.rbegin(); it != clip->keyframes.rend(); ++it) {
            const std::int64_t key = *it;
            // Starts from the opacity curve at this time; an opacity keyframe at exactly the same
            // time replaces it with its stored value, clamped. The first match wins.
            double key_opacity = opacity_at(*clip, double(key));
            for (const OpacityKeyframe &k : clip->opacity_keyframes) {
                if (k.time_ms == key) {
                    key_opacity = clamp_opacity(k.opacity);
                    break;
                }
            }
            if (std::fabs(point.x() - _x_for_ms(double(key))) <= 8.0 && std::fabs(point.y() - opacity_y(r, key_opacity)) <= 9.0) {
                return EnvelopeHit{row, clip, key, key_opacity};
            }
        }
    }
    return std::nullopt;
}

// Unlike the other hit tests, this one collects every handle in reach from all candidates and lets
// pick_fade_handle choose, because the choice also depends on which clips are selected.
std::optional<FadeHandleAt> TimelineWidget::_fade_handle_at(const QPointF &point) {
    int row = -1;
    std::int64_t t = 0;
    std::vector<FadeHandleHit> hits;
    int paint_rank = 0;
    for (const ClipPtr &clip : _hit_candidates(point, 11.0, row, t)) {
        const QRectF r = _clip_rect(row, *clip);
        // Candidates come topmost first, so rank 0 is the clip painted on top. Clips without a
        // handle in reach still use up a rank.
        const int rank = paint_rank++;
        for (const bool audio : {false, true}) {
            if (audio ? !clip->has_audio_source : !clip->has_visual) continue;
            // The handles sit where they are painted: on fades that overlap,
            // both at the point where the scaled-down pair meets.
            const auto [fade_in, fade_out] = normalized_fades(*clip, audio ? FadeChannel::Audio : FadeChannel::Visual);
            const std::pair<FadeEdge, std::int64_t> handles[2] = {{FadeEdge::In, sat_add(clip->start_ms, fade_in)},
                                                                  {FadeEdge::Out, sat_sub(clip->end_ms, fade_out)}};
            for (const auto &[edge, time] : handles) {
                const double hx = _x_for_ms(double(time));
                const double hy = audio ? volume_y(r, audio_effective_volume_at(*clip, double(time)))
                                        : opacity_y(r, opacity_at(*clip, double(time)));
                const double dx = std::fabs(point.x() - hx);
                const double dy = std::fabs(point.y() - hy);
                // The reach is a square of 9 pixels each way, and the distance is the sum of both
                // offsets: a point 3 pixels right of and 4 below a handle scores 7.
                if (dx <= 9.0 && dy <= 9.0) hits.push_back({clip, edge, audio, dx + dy, rank});
            }
        }
    }
    const auto best = pick_fade_handle(hits, selected_layer_ids, selected_layer_id);
    if (!best) return std::nullopt;
    // All candidates come from one row, so row is right whichever hit was chosen.
    return FadeHandleAt{row, best->clip, best->edge == FadeEdge::In ? QStringLiteral("in") : QStringLiteral("out"),
                        best->audio ? QStringLiteral("audio") : QStringLiteral("visual")};
}

void TimelineWidget::_set_hover_inspector(const QString &text, const QPointF &anchor, const QString &accent) {
    // Each new text gets a new serial, which makes any clear scheduled for an earlier text do
    // nothing.
    ++_inspector_serial;
    _hover_inspector = HoverInspector{text, anchor, accent};
    update();
}

void TimelineWidget::_schedule_inspector_clear(int delay_ms) {
    if (!_hover_inspector) return;
    // The clear remembers the serial it was scheduled for. If that was 5 and a new text has since
    // raised it to 6, the callback returns without touching the newer text.
    const std::int64_t serial = _inspector_serial;
    QPointer<TimelineWidget> self(this);
    auto clear = [self, serial] {
        // A newer value set meanwhile keeps showing; an injected clock may
        // fire after the widget is gone.
        if (!self || serial != self->_inspector_serial) return;
        self->_hover_inspector.reset();
        self->update();
    };
    // Negative delays become 0. With QTimer, passing this as the context also drops the callback
    // if the widget is destroyed first.
    if (_inspector_clear_timer) _inspector_clear_timer(std::max(0, delay_ms), std::move(clear));
    else QTimer::singleShot(std::max(0, delay_ms), this, std::move(clear));
}

void TimelineWidget::_draw_zigzag_segment(QPainter &painter, const QPointF &a, const QPointF &b, const QPen &pen,
                                          double wavelength, double amplitude) {
    // Set without save and restore, so the pen stays on the painter; callers that draw something
    // else afterwards must set their own.
    painter.setPen(pen);
    painter.drawPolyline(zigzag_points(a, b, wavelength, amplitude));
}

void TimelineWidget::_draw_value_badge(QPainter &painter, const QPointF &anchor, const QString &text, const QString &accent) {
    painter.save();
    QFont badge_font = painter.font();
    // One point smaller than the current font but not below 7.5: 10 becomes 9, and 8 becomes 7.5.
    // A font sized in pixels reports -1 here and also ends up at 7.5.
    badge_font.setPointSizeF(std::max(7.5, badge_font.pointSizeF() - 1.0));
    painter.setFont(badge_font);
    // Must be built from the reduced font, or the badge would be sized for larger text than is
    // drawn in it.
    const QFontMetricsF metrics(badge_font);
    const QRectF r = value_badge_rect(anchor, metrics.horizontalAdvance(text), metrics.height(), QSizeF(size()), _header_width);
    painter.setPen(QPen(QColor(accent), 1.0));
    painter.setBrush(QColor(20, 24, 31, 232));
    painter.drawRoundedRect(r, 4.0, 4.0);
    // The accent pen was for the outline only; the text needs its own colour.
    painter.setPen(QColor(QStringLiteral("#f5f7fa")));
    painter.drawText(r.adjusted(6.0, 1.0, -6.0, -1.0), Qt::AlignCenter, text);
    painter.restore();
}

}  // namespace velmora::timeline
