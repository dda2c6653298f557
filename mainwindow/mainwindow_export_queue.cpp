// The queue tool of the timeline toolbar, the timeline's export ranges, and
// the export dialog's controls as the project's export settings.  The rules
// live in export/export_queue_marks and export/export_settings_dialog; this
// file connects them to the window's members.
#include "mainwindow/app.h"

#include "i18n/localization.h"
#include "shell/toolbar_icons.h"
#include "timeline/timeline_widget.h"

namespace velmora {

// ---- Queue tool ---------------------------------------------------------------------

void MainWindow::_set_queue_tool_mode(const QString &mode) {
    const QueueToolMode tool = queue_tool_mode_for(mode);
    timeline_panel->queue_tool_mode = tool.mode;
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

void MainWindow::_execute_queue_tool() {
    switch (queue_tool_mode_for(timeline_panel->queue_tool_mode).command) {
    case QueueToolCommand::SetIn:
        set_in_point();
        break;
    case QueueToolCommand::SetOut:
        set_out_point();
        break;
    case QueueToolCommand::SelectFullTimeline:
        select_full_timeline_range();
        break;
    }
}

// ---- Export ranges on the timeline ---------------------------------------------------

void MainWindow::_on_timeline_ranges_changed(const std::vector<std::pair<std::int64_t, std::int64_t>> &ranges) {
    // The queue is the only source of the ranges: whatever the timeline
    // reports, it is handed the queue's ranges again.
    (void)ranges;
    _sync_keep_ranges_from_queue();
}

// ---- Export settings held by the dialog ----------------------------------------------

OutputSettings MainWindow::_output_settings_with_export_controls() const {
    if (!_export_settings_panel) return _output_settings_state;
    return _export_settings_panel->settings_over(_output_settings_state);
}

void MainWindow::_show_output_settings_in_export_dialog() {
    if (!_export_settings_panel) return;
    _export_settings_panel->show_settings(_output_settings_state);
    // The rows of the loaded profile, its note and the enabling follow the
    // profile now shown; the handler also renormalises the queue's names.
    _on_export_profile_changed();
}

}  // namespace velmora
