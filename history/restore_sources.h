#pragma once
// What the two restore roads ask of media sources and clip runtimes.  The
// window answers from its probe caches, restore-time probes and runtime
// factory; the defaults answer from the disk and the saved clip alone, which
// is enough for a project whose sources are not probed yet.

#include "core/model.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>

namespace velmora {

// (canonical path, "audio" or "video")
using SourceKey = std::pair<QString, QString>;

// The probe kind a clip's source is read as (source_kind_for of its kind).
QString source_kind_for(const LayerState &state);

// Probe information for a restored clip and whether it came from a real
// probe rather than a placeholder built from the saved clip.
struct RestoreMediaInfo {
    VideoInfo info;
    bool authoritative = false;
};

// Placeholder information built from what the clip saved.
VideoInfo placeholder_media_info(const LayerState &state);

// Sets source_duration_ms and source_out_ms to the authoritative duration
// (at least 1) and end_ms to start_ms + max(1, round(new / rate)), only for
// an untouched full-source clip: the source did not change, the saved
// duration is positive and differs, source_in_ms is 0, source_out_ms equals
// the saved duration, the rate is finite and positive (clamped to 0.25..4)
// and the timeline length equals max(1, round(saved / rate)).  Returns
// whether the clip changed.
bool _migrate_restored_full_source_duration(LayerState &state, std::int64_t authoritative_duration_ms,
                                            bool source_changed);

class RestoreSourceServices {
public:
    virtual ~RestoreSourceServices() = default;

    // Canonical text of a source path.
    virtual QString _canonical_media_path(const QString &path);
    // Whether the path names an existing regular file.
    virtual bool _source_path_is_file(const QString &path);
    // Probe information for a clip being rebuilt; may queue a restore-time
    // probe and answer with a placeholder.  May throw (a synchronous probe).
    virtual RestoreMediaInfo _media_info_for_restore_with_authority(const LayerState &state, const QString &kind,
                                                                    bool allow_full_source_duration_migration);
    // Probe information for a clip added back by a patch.
    virtual VideoInfo _media_info_for_restore(const LayerState &state, const QString &kind);
    // The cached probe result for the file's current identity, without
    // probing; nothing when none or when the file cannot be examined.
    virtual std::optional<VideoInfo> _cached_probe_only(const QString &path, const QString &kind);
    // Whether the source waits for a restore-time probe.
    virtual bool restore_probe_enqueued(const SourceKey &key);
    // Whether the source changed identity or was replaced by a manual relink
    // since the project was loaded.
    virtual bool source_changed(const SourceKey &key);
    // The probed duration of a live clip's source, when the clip has probe
    // information and is not offline.
    virtual std::optional<std::int64_t> live_probe_duration_ms(const QString &layer_id);

    // Makes the clip's runtime and returns the state the runtime holds
    // (kind "base" turned into "video", source duration taken from the
    // information for audio and video clips), or nothing when no runtime can
    // be made: a media clip without a path or an unknown kind.  The state is
    // taken by value: a rebuild hands its records over instead of copying
    // each clip on the way.
    virtual std::optional<LayerState> _create_runtime_from_state(LayerState state,
                                                                 const std::optional<VideoInfo> &info_override,
                                                                 bool materialize_item,
                                                                 std::optional<bool> source_exists_override);
};

// The default answers, shared where a caller passes none.
RestoreSourceServices &default_restore_source_services();

}  // namespace velmora
