// Forwarders of the preview's background assets (playback/preview_proxies.cpp,
// playback/paused_stills.cpp): the quality combo, the paused-still box and
// the calls other window code makes when clips or their sources change.
#include "mainwindow/app.h"

namespace velmora {

void MainWindow::_queue_preview_proxy(const std::shared_ptr<LayerRuntime> &runtime) {
    _preview->queue_preview_proxy(runtime);
}
void MainWindow::_schedule_paused_high_res_stills(std::optional<int> delay_ms) {
    _preview->schedule_paused_high_res_stills(delay_ms.value_or(PAUSED_STILL_DEFAULT_DELAY_MS));
}

}  // namespace velmora
