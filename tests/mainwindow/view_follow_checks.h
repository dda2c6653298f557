#pragma once
// What the timeline widget, the transport and the export actions show,
// against the project model: the widget's duration and marker times (each
// marker's x as the ruler draws it), the slider's range and the total
// duration, and whether the Export buttons can be pressed.

#include "export/export_road_controller.h"
#include "mainwindow/app.h"
#include "project/sequence_timing.h"
#include "shell/main_layout.h"
#include "timeline/timeline_widget.h"

#include <QtTest>

namespace velmora::test {

inline timeline::TimelineWidget *timeline_of(const MainWindow &w) {
    return qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
}

// Compares the shown length, markers and export state with the model;
// `where` names the point of the test in a failure.
inline void verify_views_show_model(MainWindow &w, const QString &where) {
    const ProjectState &state = w.project_model()->state();
    const timeline::TimelineWidget *widget = timeline_of(w);
    QVERIFY2(widget, qPrintable(where));
    const std::int64_t duration = state.project_duration_ms;
    QVERIFY2(widget->duration_ms == duration,
             qPrintable(QStringLiteral("%1: the timeline is %2 ms long, the project %3 ms").arg(where).arg(widget->duration_ms).arg(duration)));
    QVERIFY2(w.transport_bar->position_slider->maximum() == duration,
             qPrintable(QStringLiteral("%1: the transport spans %2 ms, the project %3 ms")
                            .arg(where)
                            .arg(w.transport_bar->position_slider->maximum())
                            .arg(duration)));
    const QString total = _format_project_time(duration, state.sequence_fps_num, state.sequence_fps_den,
                                               state.sequence_timecode_mode);
    QVERIFY2(w.transport_bar->playback_duration_label->text() == total,
             qPrintable(QStringLiteral("%1: the total reads %2, not %3").arg(where, w.transport_bar->playback_duration_label->text(), total)));

    QStringList drawn;
    for (const timeline::TimelineMarker &marker : widget->markers)
        drawn << QStringLiteral("%1@%2 x=%3").arg(marker.marker_id).arg(marker.time_ms).arg(widget->_x_for_ms(double(marker.time_ms)));
    QStringList wanted;
    for (const Marker &marker : state.timeline_markers)
        wanted << QStringLiteral("%1@%2 x=%3").arg(marker.marker_id).arg(marker.time_ms).arg(widget->_x_for_ms(double(marker.time_ms)));
    QVERIFY2(drawn == wanted, qPrintable(QStringLiteral("%1: markers drawn %2, in the project %3")
                                             .arg(where, drawn.join(QStringLiteral(", ")), wanted.join(QStringLiteral(", ")))));

    const bool exportable = w.video_info.has_value() && !state.layers.empty();
    QVERIFY2(w.layout_view->toolbar_export_button->isEnabled() == exportable,
             qPrintable(QStringLiteral("%1: the toolbar's Export is %2 with %3 clips")
                            .arg(where, exportable ? QStringLiteral("disabled") : QStringLiteral("enabled"))
                            .arg(state.layers.size())));
    QVERIFY2(w.export_road()->settings_dialog()->export_dialog_full_button->isEnabled() == exportable,
             qPrintable(QStringLiteral("%1: the dialog's full export is %2 with %3 clips")
                            .arg(where, exportable ? QStringLiteral("disabled") : QStringLiteral("enabled"))
                            .arg(state.layers.size())));
}

}  // namespace velmora::test
