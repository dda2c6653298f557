// Timeline glue of the main window: builds the timeline widget and reads the
// timeline's summary for the performance log.  The timeline panel
// (timeline/timeline_panel.h) holds the widget; the timeline lives in timeline/.
#include "i18n/localization.h"
#include "mainwindow/app.h"
#include "timeline/timeline_geometry.h"
#include "timeline/timeline_widget.h"

#include <exception>

namespace velmora {

::QWidget *MainWindow::_create_timeline_widget() {
    auto *widget = new timeline::TimelineWidget(this);
    // The ruler header takes the in-widget ruler's place, and export ranges
    // are edited in the export queue, not by dragging on the timeline.
    widget->set_embedded_ruler(false);
    widget->set_ranges_editable(false);
    return widget;
}

QString MainWindow::_timeline_runtime_text(bool localized) const {
    const auto word = [localized](const QString &text) { return localized ? velmora::tr(text) : text; };
    const auto *widget = qobject_cast<const timeline::TimelineWidget *>(timeline.data());
    if (!widget) return word(QStringLiteral("未取得"));
    try {
        return widget->timeline_virtualization_summary();
    } catch (const std::exception &) {
        return word(QStringLiteral("取得失敗"));
    }
}

}  // namespace velmora
