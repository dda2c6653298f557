// What the export model asks of the window's sources: the restore probes
// still running.  The model itself (the
// snapshots the export decisions read) is the export road controller's
// (export/export_road_model.cpp).
#include "mainwindow/app.h"

#include "export/effect_filters.h"
#include "history/restore_sources.h"
#include "media/media_import_queue.h"

#include <QFileInfo>

namespace velmora {

// ---- Source and safety checks ----------------------------------------------------------

QStringList MainWindow::_pending_restore_probe_source_names() const {
    // The sources whose restore-time probe is queued, running or waiting for
    // its retry.
    std::vector<const LayerState *> clips;
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime) clips.push_back(&runtime->state);
    });
    // A clip whose record is still a stand-in counts as pending even when no
    // probe is queued for it: nothing may render from a guessed record.
    QSet<QString> stand_in_keys;
    if (media_import) {
        for (const media::SourcedClip &clip : _media_import_host->sourced_clips()) {
            const QString canonical = media_import->canonical_media_path(clip.path);
            // A missing file is reported as missing, not as pending.
            if (clip.stand_in && !media_import->references.forced_offline_paths.contains(canonical) && QFileInfo(canonical).isFile())
                stand_in_keys.insert(canonical + u'\n' + source_kind_for(clip.kind));
        }
    }
    return pending_restore_probe_source_names(clips, [&](const QString &path, const QString &kind) {
        if (!media_import) return false;
        const QString canonical = media_import->canonical_media_path(path);
        return media_import->restore_probe_pending(canonical, kind) || stand_in_keys.contains(canonical + u'\n' + kind);
    });
}

}  // namespace velmora
