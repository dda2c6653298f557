// Timeline glue of the main window: the hidden zoom selector and the
// timeline's zoom kept in step, the stacking-order swap of one track, the
// switched-off audio sync request, and the paste entries that follow what
// the system clipboard holds.
#include "i18n/localization.h"
#include "mainwindow/app.h"
#include "shell/widget_kit.h"
#include "timeline/clipboard_types.h"
#include "timeline/timeline_geometry.h"
#include "timeline/timeline_widget.h"
#include "timeline/track_order.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velmora {

namespace {

timeline::TimelineWidget *timeline_widget_of(const QPointer<QWidget> &widget) {
    return qobject_cast<timeline::TimelineWidget *>(widget.data());
}

// Waveform correlation is off until it proves stable; the preview's own
// drift correction keeps running meanwhile.
const QString AUDIO_SYNC_PAUSED_MESSAGE =
    QStringLiteral("音声波形の自動同期は安定性確認のため一時停止中です。プレビューのドリフト補正は継続しています。");
constexpr int AUDIO_SYNC_PAUSED_MESSAGE_MS = 6000;

}  // namespace

void MainWindow::_apply_timeline_zoom() {
    auto *widget = timeline_widget_of(timeline);
    if (!widget || !timeline_zoom_combo) return;
    const int index = timeline_zoom_combo->currentIndex();
    if (index < 0 || index >= int(timeline::ZOOM_STEPS.size())) return;
    widget->set_zoom_factor(timeline::ZOOM_STEPS[std::size_t(index)]);
}

void MainWindow::_sync_zoom_combo(double factor) {
    if (!timeline_zoom_combo) return;
    // Blocked, or the combo would hand the rounded step back to the
    // timeline and undo a zoom between two steps.
    const bool blocked = timeline_zoom_combo->blockSignals(true);
    timeline_zoom_combo->setCurrentIndex(timeline::nearest_zoom_step(factor));
    timeline_zoom_combo->blockSignals(blocked);
}

void MainWindow::_on_timeline_audio_sync_requested(const timeline::AudioSyncRequest &) {
    _show_editing_status(AUDIO_SYNC_PAUSED_MESSAGE, AUDIO_SYNC_PAUSED_MESSAGE_MS);
}

void MainWindow::_on_timeline_track_order(const QString &given_track_id, int direction) {
    // A copy: the id may belong to a timeline row that the refresh rebuilds.
    const QString track_id = given_track_id;
    if (_edit_operation_blocked()) return;
    ProjectState state = _live_project_state();
    const timeline::TrackSwapResult result = timeline::swap_track_with_neighbour(state, track_id, direction);
    if (result.outcome == timeline::TrackSwapOutcome::Locked) {
        _show_locked_layer_message();
        return;
    }
    if (result.outcome != timeline::TrackSwapOutcome::Swapped) return;
    _apply_project_state(state, {});
    _sync_overlay_players(project_position_ms, true);
    _commit_history(timeline::TRACK_ORDER_SWAP_LABEL);
}

void MainWindow::_update_clipboard_actions() {
    if (!menus || !menus->paste_clips_action) return;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const timeline::ClipboardOffers offers = timeline::clipboard_offers(clipboard ? clipboard->mimeData() : nullptr);
    menus->paste_clips_action->setEnabled(offers.clips);
    if (auto *widget = timeline_widget_of(timeline)) widget->set_clip_paste_available(offers.clips);
    if (menus->paste_effects_action) menus->paste_effects_action->setEnabled(offers.effects);
    _update_text_style_actions();
}

}  // namespace velmora
