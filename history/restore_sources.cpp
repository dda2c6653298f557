/*
 * Supplies the default answers a restore uses for media sources, and the rule that stretches an
 * untouched clip to a newly probed duration. The default RestoreSourceServices looks at the disk
 * for paths and file existence but probes nothing; its media information is a placeholder made
 * from the saved clip and marked as not authoritative. Since the restore migrates durations only
 * on authoritative information, these defaults leave saved clip lengths alone.
 */
#include "history/restore_sources.h"

#include "core/numeric.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace velmora {

QString source_kind_for(const LayerState &state) { return source_kind_for(state.kind); }

// Negative saved sizes and durations become 0. An audio clip's size is not copied, and stand_in
// marks the result as not probed.
VideoInfo placeholder_media_info(const LayerState &state) {
    VideoInfo info;
    info.duration_ms = std::max<std::int64_t>(0, state.source_duration_ms);
    if (state.kind != ClipKind::Audio) {
        info.width = std::max<std::int64_t>(0, std::int64_t(state.width));
        info.height = std::max<std::int64_t>(0, std::int64_t(state.height));
    }
    info.has_audio = state.audio_enabled;
    info.stand_in = true;
    return info;
}

namespace {

// Timeline length of a source at a playback rate, never below 1 ms. Halves round to the even
// number: 5 ms at rate 2 is 2.5 and gives 2.
std::int64_t length_for(std::int64_t duration_ms, double rate) {
    return std::max<std::int64_t>(1, round_half_even_int(double(duration_ms) / rate));
}

}  // namespace

// All tests come before the first write, so a false result leaves the clip as it was. Example:
// saved 10000, probed 10020, rate 2, start 1000, end 6000. The length 5000 matches 10000 / 2, so
// source_out_ms becomes 10020 and end_ms becomes 1000 + 5010 = 6010.
bool _migrate_restored_full_source_duration(LayerState &state, std::int64_t authoritative_duration_ms,
                                            bool source_changed) {
    if (source_changed) return false;
    const std::int64_t saved = state.source_duration_ms;
    const std::int64_t fresh = std::max<std::int64_t>(1, authoritative_duration_ms);
    if (saved <= 0 || fresh == saved) return false;
    if (state.source_in_ms != 0 || state.source_out_ms != saved) return false;
    // Tested before the clamp, which would otherwise turn a zero or negative rate into 0.25 and
    // let the clip pass.
    if (!std::isfinite(state.playback_rate) || state.playback_rate <= 0.0) return false;
    const double rate = std::clamp(state.playback_rate, 0.25, 4.0);
    if (state.end_ms - state.start_ms != length_for(saved, rate)) return false;
    state.source_duration_ms = fresh;
    state.source_out_ms = fresh;
    state.end_ms = state.start_ms + length_for(fresh, rate);
    return true;
}

QString RestoreSourceServices::_canonical_media_path(const QString &path) {
    const QFileInfo info(path);
    // Qt returns an empty canonical path when the file does not exist, so an offline source is
    // keyed by its absolute path instead.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

bool RestoreSourceServices::_source_path_is_file(const QString &path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

RestoreMediaInfo RestoreSourceServices::_media_info_for_restore_with_authority(const LayerState &state,
                                                                               const QString &, bool) {
    return {placeholder_media_info(state), false};
}

VideoInfo RestoreSourceServices::_media_info_for_restore(const LayerState &state, const QString &) {
    return placeholder_media_info(state);
}

std::optional<VideoInfo> RestoreSourceServices::_cached_probe_only(const QString &, const QString &) {
    return std::nullopt;
}

bool RestoreSourceServices::restore_probe_enqueued(const SourceKey &) { return false; }

bool RestoreSourceServices::source_changed(const SourceKey &) { return false; }

std::optional<std::int64_t> RestoreSourceServices::live_probe_duration_ms(const QString &) { return std::nullopt; }

std::optional<LayerState> RestoreSourceServices::_create_runtime_from_state(
    LayerState made, const std::optional<VideoInfo> &info_override, bool, std::optional<bool>) {
    // Refusal is an empty result, not an exception; the full restore then lists the clip as
    // dropped and goes on.
    if (made.kind == ClipKind::Unknown) return std::nullopt;
    if (made.kind == ClipKind::Base) made.kind = ClipKind::Video;
    const bool media = made.kind == ClipKind::Video || made.kind == ClipKind::Image ||
                       made.kind == ClipKind::Audio;
    if (media && (!made.path || made.path->isEmpty())) return std::nullopt;
    // Images keep their saved source duration, and so does a clip whose information has no
    // positive duration.
    if ((made.kind == ClipKind::Video || made.kind == ClipKind::Audio) && info_override &&
        info_override->duration_ms > 0) {
        made.source_duration_ms = info_override->duration_ms;
    }
    return made;
}

RestoreSourceServices &default_restore_source_services() {
    // Created on the first call and shared by all later callers, so a state kept in it would be
    // seen by each of them.
    static RestoreSourceServices services;
    return services;
}

}  // namespace velmora
