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
    // The sources whose restore-time probe is queued, running or waiting for
    // its retry.
    std::vector<const LayerState *> clips;
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime) clips.push_back(&runtime->state);
    });
    return pending_restore_probe_source_names(clips, [&](const QString &path, const QString &kind) {
        return media_import && media_import->restore_probe_pending(media_import->canonical_media_path(path), kind);
    });
}

}  // namespace velmora
