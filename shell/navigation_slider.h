#pragma once
// The timeline navigator: an overview slider under the timeline whose handle
// shows the visible part of the sequence.  Dragging the body pans, dragging
// an edge asks for a new visible span, and a wheel notch asks for one zoom
// step.  Narrow views are widened by a fourth-root law so that the handle
// stays visible and draggable at every zoom step up to 16384x.
//
// The navigator never changes the timeline itself: it emits the wanted span
// or step, and the main window's timeline code answers with a new view
// through `set_timeline_view` (which never feeds back a value change).

#include "i18n/localized_qt.h"

#include <QRectF>
#include <cstdint>
#include <optional>
#include <QString>

namespace velmora {

// Geometry of the navigator as plain functions of its width (px) and the
// timeline's duration and span (ms).
namespace navigator {
// The handle width for a visible span.
double visual_handle_width(double width_px, double duration_ms, double span_ms);
// The span (ms) an edge drag to a handle width asks for.
std::int64_t span_for_visual_handle_width(double width_px, double duration_ms, double handle_width_px);
// The handle rectangle for a slider value.
QRectF handle_rect(double width_px, double height_px, double duration_ms, double span_ms, int value);
// The normalized slider value of a view, 0 to NORMALIZED_MAX.
int value_for_view(double duration_ms, double start_ms, double span_ms);
}  // namespace navigator

class TimelineNavigationSlider : public ui::QSlider {
    Q_OBJECT
public:
    static constexpr int NORMALIZED_MAX = 1000000;

    explicit TimelineNavigationSlider(::QWidget *parent = nullptr);

    // Takes the timeline's duration, visible start and span (ms).  Does
    // nothing when none moved by more than 0.5 ms and the value is already
    // right; the value is set with signals blocked.
    void set_timeline_view(double duration_ms, double start_ms, double span_ms);
    // The visible start (ms) a slider value stands for (the current value
    // when absent).
    std::int64_t view_start_ms(std::optional<int> value = std::nullopt) const;

    double _visual_handle_width() const;
    std::int64_t _span_for_visual_handle_width(double handle_width_px) const;
    QRectF _resolved_handle_rect() const;
    // "left", "right" or empty.
    QString _resize_edge_at(double x) const;
    void _set_from_handle_left(double left);

    double duration_ms() const { return _duration_ms; }
    double start_ms() const { return _start_ms; }
    double span_ms() const { return _span_ms; }
    bool dragging() const { return _dragging; }
    const QString &resize_edge() const { return _resize_edge; }
    QRectF painted_handle_rect() const { return _handle_rect; }

Q_SIGNALS:
    void zoom_span_requested(int span_ms);
    void zoom_step_requested(int direction);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double _duration_ms = 0.0;
    double _start_ms = 0.0;
    double _span_ms = 0.0;
    QRectF _handle_rect;
    double _drag_offset = 0.0;
    bool _dragging = false;
    QString _resize_edge;
    QRectF _resize_origin_rect;
};

}  // namespace velmora
