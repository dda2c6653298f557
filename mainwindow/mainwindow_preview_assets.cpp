// Forwarders of the preview's background assets (playback/preview_proxies.cpp,
// playback/paused_stills.cpp): the quality combo, the paused-still box and
// the calls other window code makes when clips or their sources change.
#include "mainwindow/app.h"

namespace velmora {

void MainWindow::_queue_preview_proxy(const std::shared_ptr<LayerRuntime> &runtime) {
    _preview->_queue_preview_proxy(runtime);
}
void MainWindow::_schedule_paused_high_res_stills(std::optional<int> delay_ms) {
    _preview->_schedule_paused_high_res_stills(delay_ms.value_or(PAUSED_STILL_DEFAULT_DELAY_MS));
}
void MainWindow::_cancel_paused_still_requests(bool hide_current) {
    _preview->_cancel_paused_still_requests(hide_current);
}
void MainWindow::_on_preview_quality_changed() { _preview->_on_preview_quality_changed(); }
void MainWindow::_on_paused_still_toggled(bool checked) { _preview->_on_paused_still_toggled(checked); }

}  // namespace velmora
