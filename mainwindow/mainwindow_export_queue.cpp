// The queue tool of the timeline toolbar and the timeline's export ranges.
// The tool's mode and commands live in the export road controller
// (export/export_road_controller.h); this file keeps the toolbar button and
// its menu entries, which the window's builder owns.
#include "mainwindow/app.h"

#include "i18n/localization.h"
#include "shell/toolbar_icons.h"
#include "timeline/timeline_widget.h"

namespace velmora {

// ---- Queue tool ---------------------------------------------------------------------

void MainWindow::_set_queue_tool_mode(const QString &mode) {
    const QueueToolMode tool = _export_road->set_queue_tool_mode(mode);
    if (timeline_panel->queue_tool_button) {
        timeline_panel->queue_tool_button->setIcon(_toolbar_icon(tool.icon));
        const QString label = velmora::tr(tool.label);
        _set_raw_property(timeline_panel->queue_tool_button, "accessibleName", label);
        timeline_panel->queue_tool_button->setProperty(RAW_TOOLTIP_PROPERTY, true);
        _set_raw_property(timeline_panel->queue_tool_button, "toolTip",
                          label + u'\n' + velmora::tr(QStringLiteral("長押し：キューツールを選択")));
    }
    const std::pair<::QAction *, QString> entries[] = {{timeline_panel->queue_set_in_action, QStringLiteral("in")},
                                                       {timeline_panel->queue_set_out_action, QStringLiteral("out")},
                                                       {timeline_panel->queue_select_full_action, QStringLiteral("full")}};
    for (const auto &[action, entry_mode] : entries)
        if (action) action->setChecked(entry_mode == tool.mode);
}

void MainWindow::_execute_queue_tool() { _export_road->execute_queue_tool(); }

// ---- Export ranges on the timeline ---------------------------------------------------

void MainWindow::_on_timeline_ranges_changed(const std::vector<std::pair<std::int64_t, std::int64_t>> &ranges) {
    // The queue is the only source of the ranges: whatever the timeline
    // reports, it is handed the queue's ranges again.
    (void)ranges;
    _sync_keep_ranges_from_queue();
}

}  // namespace velmora
