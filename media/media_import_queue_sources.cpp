// The import queue's share of the project's sources: the missing sources and
// offline marks, the document's source reference manifest and the playback
// refusal while changed sources are read again.

#include "media/media_import_queue.h"

#include "i18n/localization.h"
#include "media/project_sources.h"
#include "media/source_relink.h"

namespace velmora::media {

bool MediaImportQueue::playback_blocked_by_changed_sources() {
    if (refresh_project_source_identities().isEmpty()) return false;
    services_.show_status(velmora::tr(QStringLiteral("変更された素材を読み込み直しています。完了後にもう一度再生してください。")));
    return true;
}

QStringList MediaImportQueue::refresh_missing_sources() {
    QSet<QString> forced;
    for (const QString &path : references.forced_offline_paths) forced.insert(canonical_media_path(path));
    const QList<SourceClip> clips = host_.source_clips();
    const QStringList missing = missing_source_paths(clips, forced);
    const QSet<QString> missing_set(missing.begin(), missing.end());
    references.missing_sources.clear();
    for (const QString &path : missing) references.missing_sources.insert(path);
    QSet<QString> offline;
    for (const SourceClip &clip : clips)
        if (shown_offline(clip, missing_set)) offline.insert(clip.layer_id);
    host_.set_offline_clips(offline);
    return missing;
}

void MediaImportQueue::refresh_source_reference_manifest() {
    const QList<SourceClip> clips = host_.source_clips();
    Json items = source_reference_items(clips);
    const Json manifest = build_source_reference_manifest(items, host_.project_path(), references.manifest);
    // The ids the manifest gave reach the clips through the project, so the
    // views follow it; most saves change none and pay nothing.
    const QList<std::pair<QString, QString>> changed = changed_reference_ids(clips, items);
    if (!changed.isEmpty()) host_.give_reference_ids(changed);
    references.manifest = manifest;
    references.reference_source_id = reference_source_id_for(manifest, references.reference_source_id, host_.input_path());
}

Json MediaImportQueue::source_descriptors(bool offline_only) {
    refresh_source_reference_manifest();
    return source_reference_descriptors(host_.source_clips(), offline_only, references.manifest);
}

OrderedMap<QString, QStringList> MediaImportQueue::source_reference_groups(bool offline_only) {
    return group_by_source_reference(host_.source_clips(), offline_only);
}

}  // namespace velmora::media
