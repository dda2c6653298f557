// Timeline glue of the main window: the hidden zoom selector and the
// timeline's zoom kept in step (timeline/timeline_panel.h), the track order
// swap and the audio sync request (timeline/timeline_edit_controller.h),
// and the paste entries that follow what the system clipboard holds.
#include "i18n/localization.h"
#include "mainwindow/app.h"
#include "shell/widget_kit.h"
#include "timeline/clipboard_types.h"
#include "timeline/timeline_geometry.h"
#include "timeline/timeline_widget.h"
#include "timeline/timeline_edit_controller.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velmora {

namespace {

// The cast gives null both for an empty pointer and for a widget of another class, so callers need
// one test only.
timeline::TimelineWidget *timeline_widget_of(const QPointer<QWidget> &widget) {
    return qobject_cast<timeline::TimelineWidget *>(widget.data());
}

}  // namespace

// Like the panel forwarders below, this does nothing while there is no timeline_panel, so a signal
// that comes early is harmless.
void MainWindow::_apply_timeline_zoom() {
    if (timeline_panel) timeline_panel->apply_zoom_step();
}

void MainWindow::_apply_waveform_scale() {
    if (timeline_panel) timeline_panel->apply_waveform_scale();
}

void MainWindow::_sync_zoom_combo(double factor) {
    if (timeline_panel) timeline_panel->show_zoom_factor(factor);
}

void MainWindow::_sync_timeline_horizontal_scrollbar() {
    if (timeline_panel) timeline_panel->sync_navigator();
}

void MainWindow::_on_timeline_horizontal_scrollbar_changed(int value) {
    if (timeline_panel) timeline_panel->pan_to_navigator_value(value);
}

void MainWindow::_on_timeline_navigation_zoom_span_requested(int span_ms) {
    // The project position is read at the moment of the call and handed over with the span, both
    // in milliseconds.
    if (timeline_panel) timeline_panel->zoom_to_navigator_span(span_ms, _project_model->project_position_ms());
}

// The request's content is dropped: the controller only learns that a sync was asked for.
void MainWindow::_on_timeline_audio_sync_requested(const timeline::AudioSyncRequest &) {
    _timeline_edits->audio_sync_requested();
}

void MainWindow::_on_timeline_track_order(const QString &track_id, int direction) {
    _timeline_edits->swap_track_order(track_id, direction);
}

// One reading of the clipboard decides both paste entries. Without a paste_clips_action nothing
// below runs, the text style update included.
void MainWindow::_update_clipboard_actions() {
    if (!menus || !menus->paste_clips_action) return;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    // A missing clipboard is passed on as null mime data, the same way as a clipboard that returns
    // none.
    const timeline::ClipboardOffers offers = timeline::clipboard_offers(clipboard ? clipboard->mimeData() : nullptr);
    menus->paste_clips_action->setEnabled(offers.clips);
    // The widget gets the same answer as the menu entry, so the two cannot disagree about pasting
    // clips.
    if (auto *widget = timeline_widget_of(timeline)) widget->set_clip_paste_available(offers.clips);
    if (menus->paste_effects_action) menus->paste_effects_action->setEnabled(offers.effects);
    _update_text_style_actions();
}

}  // namespace velmora
