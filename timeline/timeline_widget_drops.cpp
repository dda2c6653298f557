// Files dragged from the desktop onto the timeline: while the drag moves the
// widget shows where they would land (a row, or the new-layer band outside
// every row); the drop reports the paths, the time under the pointer and the
// row's track, or no track outside every row.  A locked row refuses both.
#include "timeline/timeline_widget.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace velmora::timeline {

namespace {

constexpr double DROP_BAND_HEIGHT_PX = 24.0;
constexpr double DROP_BAND_GAP_PX = 3.0;

}  // namespace

QStringList TimelineWidget::_local_files(const QDropEvent *event) {
    QStringList paths;
    const QMimeData *data = event ? event->mimeData() : nullptr;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        if (!path.isEmpty()) paths << path;
    }
    return paths;
}

std::optional<QRectF> TimelineWidget::_drop_band_rect() const {
    if (!_drop_track_id) return std::nullopt;
    const QString &marker = *_drop_track_id;
    if (marker != NEW_FRONT_TRACK_ID && marker != NEW_BACK_TRACK_ID && marker != NEW_EXTERNAL_TRACK_ID)
        return std::nullopt;
    const double left = _header_width;
    const double width = _viewport().usable_width();
    if (marker == NEW_FRONT_TRACK_ID) {
        const double top = std::max(0.0, double(_timeline_top) - DROP_BAND_HEIGHT_PX);
        return QRectF(left, top, width, double(_timeline_top) - top);
    }
    return QRectF(left, _tracks_bottom() + DROP_BAND_GAP_PX, width, DROP_BAND_HEIGHT_PX);
}

void TimelineWidget::dragEnterEvent(QDragEnterEvent *event) {
    if (_local_files(event).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void TimelineWidget::dragMoveEvent(QDragMoveEvent *event) {
    if (_local_files(event).isEmpty()) {
        event->ignore();
        return;
    }
    // Only y counts: the header column belongs to its row.
    const int row = _row_at(event->position().y());
    if (row >= 0 && _track_is_locked(row)) {
        _drop_track_id.reset();
        update();
        event->ignore();
        return;
    }
    _drop_track_id = row >= 0 ? timeline_tracks[std::size_t(row)]->track_id : NEW_EXTERNAL_TRACK_ID;
    update();
    event->acceptProposedAction();
}

void TimelineWidget::dragLeaveEvent(QDragLeaveEvent *event) {
    _drop_track_id.reset();
    update();
    ui::QWidget::dragLeaveEvent(event);
}

void TimelineWidget::dropEvent(QDropEvent *event) {
    const QStringList paths = _local_files(event);
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    const int row = _row_at(event->position().y());
    if (row >= 0 && _track_is_locked(row)) {
        _drop_track_id.reset();
        update();
        event->ignore();
        return;
    }
    std::optional<QString> target;
    if (row >= 0) target = timeline_tracks[std::size_t(row)]->track_id;
    // Within the visible span: a drop left of the clip area takes the visible start.
    const std::int64_t ms = _ms_for_x(event->position().x());
    _drop_track_id.reset();
    Q_EMIT media_files_dropped(paths, qint64(ms), target);
    update();
    event->acceptProposedAction();
}

}  // namespace velmora::timeline
