// What the export model asks of the window's sources: the restore probes
// still running.  The model itself (the
// snapshots the export decisions read) is the export road controller's
// (export/export_road_model.cpp).
#include "mainwindow/app.h"

#include "export/effect_filters.h"
#include "history/restore_sources.h"

namespace velmora {

// ---- Source and safety checks ----------------------------------------------------------

QStringList MainWindow::_pending_restore_probe_source_names() const {
    // media: the restore-time probes answer through the same source services
    // as the restore roads; until they exist no probe is ever pending.
    RestoreSourceServices sources;
    std::vector<const LayerState *> clips;
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime) clips.push_back(&runtime->state);
    });
    return pending_restore_probe_source_names(clips, [&](const QString &path, const QString &kind) {
        return sources.restore_probe_enqueued({sources._canonical_media_path(path), kind});
    });
}

}  // namespace velmora
