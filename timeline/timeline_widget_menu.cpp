// The right click and the double click of the timeline widget: the track
// and clip menus are asked of the editing controller (the widget only
// names the track or clip), the empty-area menu is the widget's own, and a
// double click on a clip asks for that clip's editor.
#include "timeline/timeline_interactions.h"
#include "timeline/timeline_widget.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <algorithm>

namespace velmora::timeline {

void TimelineWidget::contextMenuEvent(QContextMenuEvent *event) {
    event->accept();
    if (duration_ms <= 0) return;
    const QPointF pos = event->pos();
    const QPoint global_pos = event->globalPos();
    const int row = _row_at(pos.y());
    const std::optional<QString> track_id =
        row >= 0 ? std::optional<QString>(timeline_tracks[std::size_t(row)]->track_id) : std::nullopt;
    if (pos.x() < _header_width) {
        // Below the rows the controller gets an empty id: its menu offers
        // what fits no particular track.
        Q_EMIT track_context_menu_requested(track_id.value_or(QString()), global_pos);
        return;
    }
    if (pos.y() < _timeline_top) return;
    if (_track_is_locked(row)) {
        Q_EMIT track_context_menu_requested(*track_id, global_pos);
        return;
    }
    if (const auto hit = _clip_at(pos)) {
        const QString id = hit->clip->layer_id;
        // A clip of a multi-selection keeps the selection, so the menu acts
        // on the whole group; any other clip becomes the selection first.
        if (!selected_layer_ids.contains(id)) {
            selected_layer_ids = {id};
            _emit_selection(id);
            if (selected_layer_id) Q_EMIT layer_selected(*selected_layer_id);
        }
        Q_EMIT layer_context_menu_requested(id, global_pos);
        return;
    }

    const std::int64_t click_ms = std::clamp<std::int64_t>(_ms_for_x(pos.x()), 0, duration_ms);
    const auto gap = _gap_interval_at(double(click_ms), row);
    const auto chosen = run_timeline_menu(this, empty_area_menu_entries(_clip_paste_available, gap), global_pos, menu_runner);
    if (!chosen) return;
    // The add entries place at the playhead, not at the click: the click
    // only chose the track.
    switch (chosen->command) {
    case TimelineMenuCommand::Paste:
        Q_EMIT clip_paste_requested();
        break;
    case TimelineMenuCommand::AddText:
        Q_EMIT text_add_requested(position_ms, track_id);
        break;
    case TimelineMenuCommand::AddColorMatte:
        Q_EMIT color_matte_add_requested(position_ms, track_id);
        break;
    case TimelineMenuCommand::AddShape:
        Q_EMIT shape_add_requested(position_ms, track_id, chosen->shape_type);
        break;
    case TimelineMenuCommand::RippleDeleteGap:
        if (gap) Q_EMIT ripple_delete_requested(RippleDeleteRequest{RippleDeleteMode::Gap, gap->first, gap->second});
        break;
    default:
        break;
    }
}

void TimelineWidget::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && duration_ms > 0) {
        if (const auto hit = _clip_at(event->position())) {
            // The second press of the double click may have started a clip
            // drag, an opacity keyframe drag or a blank press: they end here
            // without a signal, so the clip neither moves nor loses its
            // selection.
            // An opacity keyframe drag puts its keyframe back first.
            _cancel_gesture_on_double_click();
            if (_interaction && (_clip_drag || _keyframe_drag || _blank_press)) _interaction.reset();
            _clip_drag.reset();
            _keyframe_drag.reset();
            _blank_press.reset();
            _marquee_start.reset();
            _marquee_current.reset();
            _drop_track_id.reset();
            _snap_guide_ms.reset();
            _restore_tool_cursor();
            update();
            event->accept();
            Q_EMIT layer_edit_requested(hit->clip->layer_id);
            return;
        }
    }
    // Anything else is a press again (Qt's default).
    ui::QWidget::mouseDoubleClickEvent(event);
}

}  // namespace velmora::timeline
