// Pointer dispatch of the timeline widget and its gesture classes.
#include "core/numeric.h"
#include "media/media_values.h"
#include "timeline/timeline_interactions.h"
#include "timeline/timeline_widget.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace velmora::timeline {

namespace {

const QString MOVE = QStringLiteral("move");
const QString START = QStringLiteral("start");
const QString END = QStringLiteral("end");
const QString NEW_FRONT = QStringLiteral("__new_front__");
const QString NEW_BACK = QStringLiteral("__new_back__");

}  // namespace

// Defaulted here, where timeline_interactions.h is included, because destroying the _interaction
// pointer needs the complete gesture type.
TimelineWidget::~TimelineWidget() = default;

void TimelineWidget::_restore_tool_cursor() { setCursor(razor_mode ? Qt::CrossCursor : Qt::ArrowCursor); }

// Ctrl toggles the clip, Shift adds it, and a plain click on an unselected clip replaces the
// selection. A plain click on a selected clip changes nothing in the set, so a group survives the
// press that begins to drag it. Ctrl is tested first and therefore wins when both keys are down.
void TimelineWidget::_apply_click_selection(const QString &layer_id, Qt::KeyboardModifiers modifiers) {
    std::optional<QString> primary = layer_id;
    if (modifiers.testFlag(Qt::ControlModifier)) {
        if (selected_layer_ids.contains(layer_id)) {
            selected_layer_ids.remove(layer_id);
            // A clip that was just toggled off cannot be the primary one, so the selection is
            // announced without a primary.
            primary = std::nullopt;
            if (selected_layer_id == layer_id) selected_layer_id.reset();
        } else {
            selected_layer_ids.insert(layer_id);
        }
    } else if (modifiers.testFlag(Qt::ShiftModifier)) {
        selected_layer_ids.insert(layer_id);
    } else if (!selected_layer_ids.contains(layer_id)) {
        selected_layer_ids = {layer_id};
    }
    _emit_selection(primary);
    if (selected_layer_id) Q_EMIT layer_selected(*selected_layer_id);
}

// Alt turns snapping off altogether. Shift adds the playhead as a target even while timeline
// snapping is off, and selects the precision radius in place of the normal one. Without a target
// in reach of these rules the times come back unchanged and without a guide.
ClipSnap TimelineWidget::_snap_clip_values(const QSet<QString> &excluded_ids, const QString &mode, std::int64_t start,
                                           std::int64_t end, Qt::KeyboardModifiers modifiers,
                                           const std::vector<std::int64_t> &moving_edges) const {
    if (modifiers.testFlag(Qt::AltModifier)) return {start, end, std::nullopt};
    const bool playhead = (mode == MOVE || mode == START || mode == END) && modifiers.testFlag(Qt::ShiftModifier);
    if (!_timeline_snap_enabled && !playhead) return {start, end, std::nullopt};
    std::vector<std::int64_t> candidates;
    if (_timeline_snap_enabled) candidates = _clip_edge_candidates(excluded_ids);
    // Both searches need the candidates in ascending order. The playhead goes in at its sorted
    // place and only once: 2500 put into {1000, 4000} gives {1000, 2500, 4000}, while 4000 would
    // add nothing.
    if (playhead && !std::binary_search(candidates.begin(), candidates.end(), position_ms))
        candidates.insert(std::lower_bound(candidates.begin(), candidates.end(), position_ms), position_ms);
    const std::int64_t threshold = _snap_threshold_ms(playhead ? PRECISION_SNAP_RADIUS_PX : SNAP_RADIUS_PX);
    return snap_clip_edges(candidates, threshold, mode, start, end, moving_edges);
}

// ---- Dispatch ---------------------------------------------------------------

void TimelineWidget::mousePressEvent(QMouseEvent *event) {
    setFocus(Qt::MouseFocusReason);
    // A second press during a running gesture goes to the base class, so it cannot replace the
    // gesture that still waits for its release.
    if (event->button() != Qt::LeftButton || duration_ms <= 0 || _interaction) {
        ui::QWidget::mousePressEvent(event);
        return;
    }
    const QPointF pos = event->position();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    select_marker(std::nullopt);
    _pointer_pos = pos;
    _hover_inspector.reset();
    event->accept();

    // From here the first matching area takes the press, so the order of the tests decides where
    // areas overlap: ruler, row boundary, header button, reorder grip, curves, clip, range handle,
    // blank space.
    if (_embedded_ruler && pos.y() < _timeline_top) {
        _interaction = std::make_unique<RulerScrubInteraction>(*this, pos, modifiers);
        return;
    }
    if (const int boundary = _track_boundary_row_at(pos.y()); boundary >= 0) {
        _interaction = std::make_unique<TrackResizeInteraction>(*this, boundary, pos);
        return;
    }
    if (const auto action = _header_action_at(pos)) {
        Q_EMIT track_toggle_requested(action->first, action->second);
        return;
    }
    const int row = _row_at(pos.y());
    if (row >= 0 && _track_reorder_grip_rect(row).contains(pos)) {
        // A locked row's grip swallows the press: a locked track stays put.
        if (!_track_is_locked(row)) _interaction = std::make_unique<TrackReorderInteraction>(*this, row, pos);
        return;
    }
    // The razor skips the curve handles, so a cut also works where a fade handle or volume line
    // lies over the clip.
    if (!razor_mode && _press_envelope_gesture(pos, modifiers)) return;
    if (const auto hit = _clip_at(pos)) {
        if (razor_mode) {
            // The clip's own edges are left out of snapping. A cut drawn to one of them would fail
            // the strict test below and split nothing.
            const QSet<QString> own = {hit->clip->layer_id};
            const SnapResult snap = _snap_pointer_time(double(_ms_for_x(pos.x())), modifiers, own);
            _snap_guide_ms = snap.guide_ms;
            const std::int64_t time = snap.time_ms;
            // Shift has two effects here: it is passed on to the snapping and it widens the cut to
            // the clips on other tracks.
            if (razor_all_tracks || modifiers.testFlag(Qt::ShiftModifier)) {
                const QStringList ids = _clips_crossing_time(double(time));
                if (!ids.isEmpty()) Q_EMIT clips_split_requested(ids, time);
            } else if (hit->clip->start_ms < time && time < hit->clip->end_ms) {
                Q_EMIT clip_split_requested(hit->clip->layer_id, time);
            }
            update();
            return;
        }
        // The constructor already applies the click selection, so the press still counts as a
        // click when the drag proves invalid and is thrown away.
        auto drag = std::make_unique<ClipDragInteraction>(*this, hit->row, hit->clip, hit->mode, pos, modifiers);
        if (drag->valid()) _interaction = std::move(drag);
        return;
    }
    // Range handles are tried only after the clips, so a handle that lies over a clip cannot be
    // grabbed there.
    if (ranges_editable) {
        if (const auto handle = _find_range_handle(pos.x())) {
            _interaction = std::make_unique<RangeHandleInteraction>(*this, handle->first, handle->second);
            return;
        }
    }
    _interaction = std::make_unique<BlankPressInteraction>(*this, pos, modifiers);
}

void TimelineWidget::mouseMoveEvent(QMouseEvent *event) {
    if (duration_ms <= 0) return;
    _pointer_pos = event->position();
    // The button state is checked as well, so a move without the left button held only hovers and
    // leaves the gesture where it was.
    if (_interaction && event->buttons().testFlag(Qt::LeftButton)) {
        _interaction->move(event->position(), event->modifiers());
        // A blank press that has not yet become a marquee still wants hover feedback, so it falls
        // through to _hover.
        if (!_interaction->moves_as_hover()) return;
    }
    _hover(event->position(), event->modifiers());
}

void TimelineWidget::mouseReleaseEvent(QMouseEvent *event) {
    _schedule_inspector_clear();
    if (!_interaction) {
        ui::QWidget::mouseReleaseEvent(event);
        return;
    }
    // The gesture is taken out first, so a slot that reacts to the signal
    // with a press of its own finds the widget idle.
    std::unique_ptr<TimelineInteraction> gesture = std::move(_interaction);
    gesture->release(event->position(), event->modifiers());
    event->accept();
}

void TimelineWidget::leaveEvent(QEvent *event) {
    _hover_clip_id.reset();
    _hover_inspector.reset();
    // A clip drag keeps its grabbing hand while the pointer is outside; any
    // other cursor belongs to a spot on the widget the pointer has left.
    if (!_clip_drag) _restore_tool_cursor();
    update();
    ui::QWidget::leaveEvent(event);
}

void TimelineWidget::_hover(const QPointF &pos, Qt::KeyboardModifiers modifiers) {
    // The curves of a clip come first, as a press would take them; a hit on
    // a clip without an id is passed over there, so it shows nothing here.
    const auto usable = [](const ClipPtr &clip) { return clip && !clip->layer_id.isEmpty(); };
    ClipPtr curve_clip;
    std::optional<Qt::CursorShape> curve_cursor;
    if (const auto hit = _fade_handle_at(pos); hit && usable(hit->clip)) {
        curve_clip = hit->clip;
        curve_cursor = Qt::SizeHorCursor;
    } else if (const auto key = _audio_keyframe_at(pos); key && usable(key->clip)) {
        curve_clip = key->clip;
        curve_cursor = Qt::SizeAllCursor;
    } else if (const auto line = _audio_volume_line_at(pos); line && usable(line->clip)) {
        curve_clip = line->clip;
        curve_cursor = Qt::SizeVerCursor;
    } else if (const auto diamond = _keyframe_at(pos); diamond && usable(diamond->clip)) {
        curve_clip = diamond->clip;
        curve_cursor = Qt::SizeAllCursor;
    } else if (const auto opacity = _opacity_line_at(pos); opacity && usable(opacity->clip)) {
        curve_clip = opacity->clip;
        curve_cursor = Qt::SizeVerCursor;
    }
    const auto clip = _clip_at(pos);
    // A curve hit names the hovered clip ahead of the body hit, so the highlight and the cursor
    // speak of the same clip.
    if (curve_clip) _hover_clip_id = curve_clip->layer_id;
    else _hover_clip_id = clip ? std::optional<QString>(clip->clip->layer_id) : std::nullopt;
    QSet<QString> excluded;
    // Leaves out the clip under the razor just as the press does, so the guide shown while
    // hovering matches the cut a click would make.
    if (razor_mode && _hover_clip_id) excluded.insert(*_hover_clip_id);
    _snap_guide_ms = _snap_pointer_time(double(_ms_for_x(pos.x())), modifiers, excluded).guide_ms;
    const int row = _row_at(pos.y());
    Qt::CursorShape shape = Qt::ArrowCursor;
    // The razor cross outranks the other shapes, since a press on a curve or clip edge would cut
    // and not drag.
    if (razor_mode) shape = Qt::CrossCursor;
    else if (curve_cursor) shape = *curve_cursor;
    else if (_header_action_at(pos)) shape = Qt::PointingHandCursor;
    else if (_track_boundary_row_at(pos.y()) >= 0) shape = Qt::SizeVerCursor;
    else if (row >= 0 && !_track_is_locked(row) && _track_reorder_grip_rect(row).contains(pos)) shape = Qt::SizeVerCursor;
    else if (clip) shape = clip->mode == MOVE ? Qt::OpenHandCursor : Qt::SizeHorCursor;
    setCursor(shape);
    _hover_inspector.reset();
    update();
}

// ---- Ruler scrub --------------------------------------------------------------

RulerScrubInteraction::RulerScrubInteraction(TimelineWidget &widget, const QPointF &pos, Qt::KeyboardModifiers modifiers)
    : TimelineInteraction(widget) {
    // The flag is set before the first seek, so slots that react to the seek signal already see a
    // scrub in progress. Seeking in the constructor makes a plain click on the ruler move the
    // position without any mouse move.
    widget_._ruler_scrub = true;
    seek(pos, modifiers);
}

void TimelineWidget::scrub_ruler_to_x(double x, Qt::KeyboardModifiers modifiers) {
    scrub_ruler_to_ms(_ms_for_x(x), modifiers);
}

// Snaps first and aligns to a frame second, since a snapped clip edge need not lie on a frame. The
// guide goes through the same alignment; otherwise its line could stand beside the position that
// was actually requested.
void TimelineWidget::scrub_ruler_to_ms(std::int64_t pointer_ms, Qt::KeyboardModifiers modifiers) {
    const SnapResult snap = _snap_pointer_time(double(pointer_ms), modifiers);
    const std::int64_t aligned = frame_aligned_ms(double(snap.time_ms));
    _snap_guide_ms = snap.guide_ms ? std::optional<std::int64_t>(frame_aligned_ms(double(*snap.guide_ms))) : std::nullopt;
    Q_EMIT mouse_seek_requested(aligned);
    update();
}

void TimelineWidget::end_ruler_scrub() {
    _ruler_scrub = false;
    _snap_guide_ms.reset();
    update();
}

void RulerScrubInteraction::seek(const QPointF &pos, Qt::KeyboardModifiers modifiers) {
    widget_.scrub_ruler_to_x(pos.x(), modifiers);
}

void RulerScrubInteraction::move(const QPointF &pos, Qt::KeyboardModifiers modifiers) { seek(pos, modifiers); }

void RulerScrubInteraction::release(const QPointF &, Qt::KeyboardModifiers) { widget_.end_ruler_scrub(); }

// ---- Track resize -------------------------------------------------------------

TrackResizeInteraction::TrackResizeInteraction(TimelineWidget &widget, int row, const QPointF &pos)
    : TimelineInteraction(widget), row_(row), press_y_(pos.y()), start_height_(widget._track_height_for_row(row)) {
    track_id_ = widget_.timeline_tracks[std::size_t(row)]->track_id;
    widget_._track_resize = Json{{"track_id", track_id_.toStdString()}, {"row", row}, {"press_y", press_y_},
                                 {"start_height", start_height_}};
    widget_.setCursor(Qt::SizeVerCursor);
}

void TrackResizeInteraction::move(const QPointF &pos, Qt::KeyboardModifiers) {
    // With a start height of 60 and a press at y 200, a pointer at 212.4 gives 72.4, rounded to 72
    // and then clamped to the allowed track heights.
    const int height = clamp_track_height(round_half_even_int(double(start_height_) + (pos.y() - press_y_)));
    // The track list can shrink during the drag, so the row is checked again before anything is
    // written.
    if (row_ >= int(widget_.timeline_tracks.size()) || track_id_.isEmpty()) return;
    widget_._track_heights[track_id_] = height;
    // The row geometry is rebuilt from the new height first, before the minimum height is
    // recalculated and the cached drawing is dropped.
    widget_._rebuild_track_geometry_cache();
    widget_._recalculate_timeline_minimum_height();
    widget_.clear_timeline_static_cache();
    widget_.update();
    Q_EMIT widget_.view_state_changed();
}

void TrackResizeInteraction::release(const QPointF &, Qt::KeyboardModifiers) {
    // Reads the height back from the widget, so a press without a move reports the height the row
    // already had.
    const int height = clamp_track_height(widget_._track_height_for_row(row_));
    widget_._track_resize.reset();
    // The waveform cache is dropped once at the end and not on each move.
    widget_.clear_waveform_render_cache();
    widget_._restore_tool_cursor();
    if (!track_id_.isEmpty()) Q_EMIT widget_.track_height_changed(track_id_, height);
}

// ---- Track reorder ------------------------------------------------------------

TrackReorderInteraction::TrackReorderInteraction(TimelineWidget &widget, int row, const QPointF &pos)
    : TimelineInteraction(widget), source_row_(row) {
    track_id_ = widget_.timeline_tracks[std::size_t(row)]->track_id;
    widget_._track_drag = Json{{"track_id", track_id_.toStdString()}, {"source_row", row}, {"press_y", pos.y()}};
    // The drop row starts at the source row, so a release without a move requests no reorder.
    widget_._track_drop_row = row;
    widget_.setCursor(Qt::SizeVerCursor);
}

void TrackReorderInteraction::move(const QPointF &pos, Qt::KeyboardModifiers) {
    const int rows = int(widget_.timeline_tracks.size());
    int candidate = widget_._row_at(pos.y());
    // Outside the rows the nearest end counts: row 0 above the top, otherwise the last row.
    if (candidate < 0) candidate = pos.y() < widget_._timeline_top ? 0 : rows - 1;
    int best = -1;
    for (int row = 0; row < rows; ++row) {
        // Locked rows cannot be drop targets, so the nearest unlocked row is taken. With row 2
        // locked and the pointer on it, rows 1 and 3 are equally near and row 1 wins.
        if (widget_._track_is_locked(row)) continue;
        // Ascending rows: on equal distance the upper row stays.
        if (best < 0 || std::abs(row - candidate) < std::abs(best - candidate)) best = row;
    }
    // Without any unlocked row the track stays at its source, which release treats as no change.
    widget_._track_drop_row = best < 0 ? source_row_ : best;
    widget_.update();
}

void TrackReorderInteraction::release(const QPointF &, Qt::KeyboardModifiers) {
    // The target is copied out before the drag state is cleared, and the signal comes last, so a
    // slot that rebuilds the tracks meets a widget with no drag in progress.
    const int drop = widget_._track_drop_row.value_or(source_row_);
    widget_._track_drag.reset();
    widget_._track_drop_row.reset();
    widget_._restore_tool_cursor();
    widget_.update();
    if (drop != source_row_) Q_EMIT widget_.track_reorder_requested(track_id_, drop);
}

// ---- Range handles --------------------------------------------------------------

RangeHandleInteraction::RangeHandleInteraction(TimelineWidget &widget, int index, const QString &edge)
    : TimelineInteraction(widget), index_(index), edge_(edge) {
    widget_._drag_target = std::make_pair(index, edge);
    widget_.setCursor(Qt::SizeHorCursor);
}

void RangeHandleInteraction::move(const QPointF &pos, Qt::KeyboardModifiers) {
    // The ranges may have been replaced since the press, which would leave the index out of
    // bounds.
    if (index_ < 0 || index_ >= int(widget_.ranges.size())) return;
    const std::int64_t t = widget_._ms_for_x(pos.x());
    // A reference into the list: the range is changed in place, so the repaint shows it at once,
    // but listeners hear of it only on release.
    auto &[start, end] = widget_.ranges[std::size_t(index_)];
    // The dragged edge stops 1 ms short of the other, so a range cannot become empty or turn
    // around. For 1000 to 5000, dragging the start to 6000 gives 4999 and dragging the end to 200
    // gives 1001.
    if (edge_ == START) start = std::max<std::int64_t>(0, std::min(t, end - 1));
    else end = std::max(start + 1, t);
    widget_.update();
}

void RangeHandleInteraction::release(const QPointF &, Qt::KeyboardModifiers) {
    widget_._drag_target.reset();
    // Ranges may overlap while a handle is dragged. They are merged only now, because merging can
    // shorten the list and index_ must keep pointing at the same range until the gesture ends.
    std::vector<std::pair<double, double>> raw;
    for (const auto &[start, end] : widget_.ranges) raw.emplace_back(double(start), double(end));
    widget_.ranges.clear();
    for (const auto &[start, end] : media::merge_ranges(raw)) widget_.ranges.emplace_back(start, end);
    Q_EMIT widget_.ranges_changed(widget_.ranges);
    widget_.setCursor(Qt::ArrowCursor);
    widget_.update();
}

// ---- Blank press, marquee and click-seek ------------------------------------------

BlankPressInteraction::BlankPressInteraction(TimelineWidget &widget, const QPointF &pos, Qt::KeyboardModifiers modifiers)
    : TimelineInteraction(widget), press_(pos), press_modifiers_(modifiers), base_selection_(widget.selected_layer_ids) {
    widget_._blank_press = pos;
    widget_._blank_press_modifiers = modifiers;
    widget_._marquee_base_selection = base_selection_;
}

// Uses the keys held at the press, so pressing or releasing Ctrl or Shift midway does not switch a
// marquee between adding and replacing.
bool BlankPressInteraction::additive() const {
    return press_modifiers_.testFlag(Qt::ControlModifier) || press_modifiers_.testFlag(Qt::ShiftModifier);
}

bool BlankPressInteraction::moves_as_hover() const { return !widget_._marquee_start.has_value(); }

void BlankPressInteraction::move(const QPointF &pos, Qt::KeyboardModifiers) {
    if (!widget_._marquee_start) {
        // Below 5 pixels of horizontal plus vertical travel the press remains a click: 2 right and
        // 2 down is 4 and does nothing, 3 and 2 starts the marquee.
        if ((pos - press_).manhattanLength() < 5.0) return;
        // The rectangle is anchored at the press, not where the threshold was passed, so no part
        // of the travel is lost.
        widget_._marquee_start = press_;
    }
    widget_._marquee_current = pos;
    const QSet<QString> inside = widget_._selection_ids_in_rect(QRectF(*widget_._marquee_start, pos).normalized());
    // Rebuilt from the base on each move, so a clip the rectangle leaves is dropped again unless
    // it was selected before. With A selected, Shift and a rectangle over B give A and B; without
    // Shift only B.
    widget_.selected_layer_ids = additive() ? base_selection_ | inside : inside;
    if (!inside.isEmpty()) {
        // The primary clip must lie in the rectangle. It is kept if it does; otherwise some clip
        // inside takes over, and which one is open because a QSet has no fixed order.
        if (!widget_.selected_layer_id || !inside.contains(*widget_.selected_layer_id))
            widget_.selected_layer_id = *inside.constBegin();
    } else if (!widget_.selected_layer_id || !widget_.selected_layer_ids.contains(*widget_.selected_layer_id)) {
        widget_.selected_layer_id = widget_.selected_layer_ids.isEmpty()
                                        ? std::nullopt
                                        : std::optional<QString>(*widget_.selected_layer_ids.constBegin());
    }
    widget_.update();
}

void BlankPressInteraction::release(const QPointF &pos, Qt::KeyboardModifiers modifiers) {
    // Read before the resets below, which would erase the difference between a marquee and a
    // click.
    const bool marquee = widget_._marquee_start.has_value();
    widget_._blank_press.reset();
    widget_._marquee_start.reset();
    widget_._marquee_current.reset();
    if (marquee) {
        // Moves change the selection silently; it is announced once here.
        widget_._emit_selection(widget_.selected_layer_id);
    } else {
        // A click with Ctrl or Shift keeps the selection and only seeks.
        if (!additive()) {
            widget_.selected_layer_ids.clear();
            widget_.selected_layer_id.reset();
            widget_._emit_selection(std::nullopt);
        }
        // The seek follows the position and keys at the release, whereas additive goes by the keys
        // at the press.
        const SnapResult snap = widget_._snap_pointer_time(double(widget_._ms_for_x(pos.x())), modifiers);
        Q_EMIT widget_.mouse_seek_requested(widget_.frame_aligned_ms(double(snap.time_ms)));
    }
    widget_.update();
}

// ---- Clip move and trim -------------------------------------------------------------

ClipDragInteraction::ClipDragInteraction(TimelineWidget &widget, int row, const ClipPtr &clip, const QString &mode,
                                         const QPointF &pos, Qt::KeyboardModifiers modifiers)
    : TimelineInteraction(widget), layer_id_(clip->layer_id), mode_(mode), primary_row_(row) {
    const SnapResult snap = widget_._snap_pointer_time(double(widget_._ms_for_x(pos.x())), modifiers);
    // Later moves measure their distance from this snapped time, not from the raw pointer time.
    press_ms_ = snap.time_ms;
    widget_._snap_guide_ms = snap.guide_ms;
    // Must run before the group is collected, because the group is read from the selection this
    // click produces.
    widget_._apply_click_selection(layer_id_, modifiers);

    QStringList ids;
    // The pressed clip goes first, followed by the rest of the selection. If Ctrl has just
    // deselected it, it is dragged alone.
    if (widget_.selected_layer_ids.contains(layer_id_)) {
        ids.append(layer_id_);
        for (const QString &id : widget_.selected_layer_ids)
            if (id != layer_id_) ids.append(id);
    } else {
        ids.append(layer_id_);
    }
    const auto &records = widget_._all_clip_records();
    // Leaves before _clip_drag is set and with an empty group, which primary and move_body cannot
    // work with. Past this point the group holds at least the pressed clip.
    if (!records.contains(layer_id_)) return;
    for (const QString &id : ids) {
        const auto it = records.constFind(id);
        if (it == records.constEnd()) continue;
        const TimelineClip &c = *it->clip;
        // Keeps the values from the press next to the pointer to the live clip. Moves overwrite
        // the clip but calculate from the record, so offsets do not pile up.
        DragGroupRecord r;
        r.layer_id = id;
        r.clip = it->clip;
        r.orig_start = c.start_ms;
        r.orig_end = c.end_ms;
        r.source_track_id = it->track ? it->track->track_id : c.track_id;
        r.row = it->row;
        r.track_kind = it->track && !it->track->kind.isEmpty() ? it->track->kind : QStringLiteral("video");
        r.source_duration_ms = c.source_duration_ms;
        r.source_in_ms = c.source_in_ms;
        r.source_out_ms = c.source_out_ms;
        // A rate of zero is read as normal speed.
        r.playback_rate = c.playback_rate == 0.0 ? 1.0 : c.playback_rate;
        r.has_source = c.source_duration_ms != 0;
        group_.push_back(r);
    }
    const DragGroupRecord &p = primary();
    // Starts with new times equal to the old ones, so a release without a move reports unchanged
    // timing.
    ClipTimingChange press;
    press.layer_id = layer_id_;
    press.mode = clip_drag_mode_of(mode_);
    press.orig_start = p.orig_start;
    press.orig_end = p.orig_end;
    press.new_start = p.orig_start;
    press.new_end = p.orig_end;
    press.source_track_id = p.source_track_id;
    press.target_track_id = p.source_track_id;
    widget_._clip_drag = ClipDragState{press, {}};
    widget_.setCursor(mode_ == MOVE ? Qt::ClosedHandCursor : Qt::SizeHorCursor);
}

const DragGroupRecord &ClipDragInteraction::primary() const {
    for (const DragGroupRecord &r : group_)
        if (r.layer_id == layer_id_) return r;
    return group_.front();
}

QSet<QString> ClipDragInteraction::group_ids() const {
    QSet<QString> ids;
    for (const DragGroupRecord &r : group_) ids.insert(r.layer_id);
    return ids;
}

bool ClipDragInteraction::snapping(Qt::KeyboardModifiers modifiers) const {
    // Agrees with the rules of _snap_clip_values: Shift snaps even with timeline snapping off, and
    // Alt overrides both.
    return (widget_._timeline_snap_enabled || modifiers.testFlag(Qt::ShiftModifier)) && !modifiers.testFlag(Qt::AltModifier);
}

void ClipDragInteraction::move(const QPointF &pos, Qt::KeyboardModifiers modifiers) {
    if (mode_ == MOVE) move_body(pos, modifiers);
    else trim(pos, modifiers);
    widget_.update();
}

// Stores the changes of the whole group and mirrors the pressed clip's entry into press. It
// dereferences _clip_drag, so it may run only between the constructor and release.
void ClipDragInteraction::publish(QList<ClipTimingChange> changes) {
    ClipDragState &drag = *widget_._clip_drag;
    for (const ClipTimingChange &change : changes) {
        if (change.layer_id != layer_id_) continue;
        drag.press.new_start = change.new_start;
        drag.press.new_end = change.new_end;
        drag.press.target_track_id = change.target_track_id;
    }
    drag.changes = std::move(changes);
}

void ClipDragInteraction::move_body(const QPointF &pos, Qt::KeyboardModifiers modifiers) {
    std::int64_t delta = widget_._ms_for_x(pos.x()) - press_ms_;
    std::int64_t min_start = group_.front().orig_start, max_end = group_.front().orig_end;
    for (const DragGroupRecord &r : group_) {
        min_start = std::min(min_start, r.orig_start);
        max_end = std::max(max_end, r.orig_end);
    }
    // Stops the whole group when its earliest clip reaches 0, which keeps the spacing between
    // clips. With the earliest start at 800, a delta of -1000 becomes -800.
    delta = std::max(-min_start, delta);
    if (snapping(modifiers)) {
        // Offers both edges of each clip, not only the outer ones, so a clip in the middle of the
        // group can snap too.
        std::vector<std::int64_t> edges;
        for (const DragGroupRecord &r : group_) {
            edges.push_back(r.orig_start + delta);
            edges.push_back(r.orig_end + delta);
        }
        // The group's own ids are excluded, as its clips move along and would otherwise attract
        // themselves.
        const ClipSnap snap = widget_._snap_clip_values(group_ids(), MOVE, min_start + delta, max_end + delta, modifiers, edges);
        // Only the correction is added: a start of 800 with delta 150 stands at 950, and a snap to
        // 1000 turns the delta into 200 for the whole group.
        delta += snap.start - (min_start + delta);
        widget_._snap_guide_ms = snap.guide_ms;
    } else {
        widget_._snap_guide_ms.reset();
    }

    const int rows = int(widget_.timeline_tracks.size());
    const int target_row = widget_._row_at(pos.y());
    QString new_track;
    if (target_row < 0) {
        if (pos.y() < widget_._timeline_top) new_track = NEW_FRONT;
        else if (rows > 0 && pos.y() >= widget_._tracks_bottom()) new_track = NEW_BACK;
    }
    // Other clips move by as many rows as the pressed one. If no row is under the pointer the
    // shift is 0.
    const int shift = target_row >= 0 ? target_row - primary_row_ : 0;

    QList<ClipTimingChange> changes;
    for (const DragGroupRecord &r : group_) {
        QString target = r.source_track_id;
        if (!new_track.isEmpty()) {
            target = new_track;
        } else {
            const int row = r.row + shift;
            // A clip whose shifted row is locked or does not exist keeps its own track while the
            // others still change. With four rows and a shift of 1, a clip in row 3 stays there.
            if (row >= 0 && row < rows && !widget_._track_is_locked(row)) target = widget_.timeline_tracks[std::size_t(row)]->track_id;
        }
        const std::int64_t start = r.orig_start + delta, end = r.orig_end + delta;
        // Written straight into the live clip, so the repaint shows the drag before anyone has
        // accepted the change.
        r.clip->start_ms = start;
        r.clip->end_ms = end;
        if (r.layer_id == layer_id_) widget_._drop_track_id = target;
        changes.append(ClipTimingChange{r.layer_id, ClipDragMode::Move, r.orig_start, r.orig_end, start, end,
                                        r.source_track_id, target});
    }
    publish(std::move(changes));
}

void ClipDragInteraction::trim(const QPointF &pos, Qt::KeyboardModifiers modifiers) {
    std::int64_t delta = widget_._ms_for_x(pos.x()) - press_ms_;
    // One range of deltas serves the whole group, so the clips are trimmed by the same amount and
    // stop together.
    const auto [lower, upper] = trim_delta_bounds(group_, mode_, widget_.duration_ms);
    // The init captures are needed because C++17 does not let a lambda capture structured bindings
    // directly.
    const auto clamp_delta = [lower = lower, upper = upper](std::int64_t d) { return std::max(lower, std::min(d, upper)); };
    delta = clamp_delta(delta);
    if (snapping(modifiers)) {
        // Only the dragged edge of the pressed clip seeks a snap; the others take over the
        // resulting delta.
        const DragGroupRecord &p = primary();
        const std::int64_t start = mode_ == START ? p.orig_start + delta : p.orig_start;
        const std::int64_t end = mode_ == END ? p.orig_end + delta : p.orig_end;
        const ClipSnap snap = widget_._snap_clip_values(group_ids(), mode_, start, end, modifiers);
        // Clamped again, since a snap can overshoot the limit: with an upper bound of 500, a delta
        // of 480 plus a snap of 40 ends at 500.
        delta = clamp_delta(delta + (mode_ == START ? snap.start - start : snap.end - end));
        widget_._snap_guide_ms = snap.guide_ms;
    } else {
        widget_._snap_guide_ms.reset();
    }
    QList<ClipTimingChange> changes;
    for (const DragGroupRecord &r : group_) {
        const std::int64_t start = mode_ == START ? r.orig_start + delta : r.orig_start;
        const std::int64_t end = mode_ == END ? r.orig_end + delta : r.orig_end;
        r.clip->start_ms = start;
        r.clip->end_ms = end;
        // Trimming the start also shifts where the source begins. The value is calculated from the
        // press record and the new start, so repeated moves do not add up.
        if (mode_ == START && r.has_source) r.clip->source_in_ms = provisional_source_in_ms(r, start);
        changes.append(ClipTimingChange{r.layer_id, clip_drag_mode_of(mode_), r.orig_start, r.orig_end, start, end,
                                        r.source_track_id, r.source_track_id});
    }
    publish(std::move(changes));
}

void ClipDragInteraction::release(const QPointF &, Qt::KeyboardModifiers) {
    // Moving the value out leaves the optional engaged, hence the reset after it. The state is
    // copied first because the signals below still need it.
    ClipDragState drag = std::move(*widget_._clip_drag);
    widget_._clip_drag.reset();
    // The drag changed clip times in place, so the index and the cached drawing built from the old
    // times are discarded.
    widget_._mark_timeline_virtual_index_dirty();
    widget_.clear_timeline_static_cache();
    widget_._drop_track_id.reset();
    widget_._snap_guide_ms.reset();
    widget_._restore_tool_cursor();
    widget_.update();
    widget_.send_gesture([&] {
        // The list is empty only if no move arrived; then the unchanged press timing is reported.
        // Otherwise the group goes out as one request, so a receiver can handle it as a unit.
        if (!drag.changes.isEmpty()) {
            Q_EMIT widget_.clips_timing_changed(ClipTimingRequest{drag.changes});
        } else {
            Q_EMIT widget_.layer_timing_changed(drag.press);
        }
    });
}

}  // namespace velmora::timeline
