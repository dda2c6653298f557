/*
 * Finds, adds, renames and removes timeline markers, and drives those edits from the user's
 * commands. The free functions work on a marker list or project state alone; the controller reads
 * the host's state, prompts where a name is needed, and passes the edit to the host's apply as a
 * lambda. Inside such a lambda a marker is looked up again by its id, because indices and
 * iterators do not outlast an edit that rebuilds the list. Each successful edit function ends by
 * normalising the markers.
 */
#include "timeline/marker_commands.h"

#include "i18n/localization.h"
#include "media/media_values.h"

#include <algorithm>
#include <cstdlib>

namespace velmora::timeline {

namespace {
// A marker edit changes no clip: the model compares none of them.
const QStringList MARKERS_ONLY;
}  // namespace

std::optional<std::size_t> nearest_marker_index(const MarkerList &markers, std::int64_t time_ms) {
    std::optional<std::size_t> best;
    std::uint64_t best_distance = 0;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        // Unsigned distance: no overflow at the ends of the integer range.
        const std::int64_t t = markers[i].time_ms;
        // The larger value is always the minuend, so the result never wraps: from -10 to 15 gives
        // 25, and even the lowest to the highest 64-bit value fits.
        const std::uint64_t distance = t >= time_ms ? std::uint64_t(t) - std::uint64_t(time_ms)
                                                    : std::uint64_t(time_ms) - std::uint64_t(t);
        // The strict comparison keeps the first of two equals: with markers at 1000 and 2000 and a
        // time of 1500, index 0 stays.
        if (!best || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

std::optional<std::int64_t> marker_seek_target(const MarkerList &markers, std::int64_t playhead_ms, int direction) {
    if (markers.empty()) return std::nullopt;
    if (direction < 0) {
        // Takes the maximum of all markers below the limit. With markers at 1000, 2000 and 3000
        // and the playhead at 2001, the limit is 1999, so 2000 is passed over and 1000 is found.
        // Without the dead zone, repeated seeking could stick on the marker just reached.
        std::optional<std::int64_t> found;
        for (const Marker &marker : markers)
            if (marker.time_ms < playhead_ms - MARKER_SEEK_DEAD_ZONE_MS) found = std::max(found.value_or(marker.time_ms), marker.time_ms);
        // The wrap relies on the list being sorted: from 500 in the same example nothing lies
        // below, so the target is 3000.
        return found ? *found : markers.back().time_ms;
    }
    // A direction of 0 also lands here. From 1998 the limit is 2000, which the strict comparison
    // excludes, so the target is 3000.
    std::optional<std::int64_t> found;
    for (const Marker &marker : markers)
        if (marker.time_ms > playhead_ms + MARKER_SEEK_DEAD_ZONE_MS) found = std::min(found.value_or(marker.time_ms), marker.time_ms);
    return found ? *found : markers.front().time_ms;
}

namespace {

// Assigns a whole new list, so any iterator, index or reference into the old one is stale
// afterwards.
void normalize(ProjectState &state) {
    state.timeline_markers = normalize_markers(state.timeline_markers, state.project_duration_ms);
}

// Gives end() for an unknown id; callers must test for it before dereferencing.
MarkerList::iterator find_marker(MarkerList &markers, const QString &marker_id) {
    return std::find_if(markers.begin(), markers.end(), [&](const Marker &m) { return m.marker_id == marker_id; });
}

}  // namespace

void add_marker(ProjectState &state, std::int64_t time_ms, const QString &name, const QString &fallback_name) {
    Marker marker;
    marker.marker_id = new_marker_id();
    marker.time_ms = time_ms;
    marker.name = name.trimmed().isEmpty() ? fallback_name : name.trimmed();
    marker.color = DEFAULT_MARKER_COLOR;
    state.timeline_markers.push_back(std::move(marker));
    normalize(state);
}

bool rename_marker(ProjectState &state, const QString &marker_id, const QString &name, const QString &fallback_name) {
    auto it = find_marker(state.timeline_markers, marker_id);
    if (it == state.timeline_markers.end()) return false;
    it->name = name.trimmed().isEmpty() ? fallback_name : name.trimmed();
    normalize(state);
    return true;
}

bool remove_marker(ProjectState &state, const QString &marker_id) {
    auto it = find_marker(state.timeline_markers, marker_id);
    if (it == state.timeline_markers.end()) return false;
    state.timeline_markers.erase(it);
    normalize(state);
    return true;
}

std::optional<MarkerAction> marker_action_from_word(const QString &word) {
    if (word == QLatin1String("add")) return MarkerAction::Add;
    if (word == QLatin1String("rename")) return MarkerAction::Rename;
    if (word == QLatin1String("delete")) return MarkerAction::Delete;
    return std::nullopt;
}

// ---------------------------------------------------------------- controller

void MarkerController::add_at_playhead() {
    if (host_.state().project_duration_ms <= 0) return;
    // The proposed number is the count plus one: with three markers the fourth default name is
    // offered. It also replaces a blank answer.
    const QString fallback = default_marker_name(std::int64_t(host_.state().timeline_markers.size()) + 1);
    const std::optional<QString> name = host_.ask_name(QStringLiteral("マーカーを追加"), QStringLiteral("名前"), fallback);
    if (!name) return;
    // Read after the prompt has closed, so the marker lands where the playhead stands at that
    // moment.
    const std::int64_t playhead = host_.playhead_ms();
    host_.apply(ADD_MARKER_LABEL, [&](ProjectState &state) -> std::optional<QString> {
        add_marker(state, playhead, *name, fallback);
        return std::nullopt;
    }, &MARKERS_ONLY);
}

std::optional<std::size_t> MarkerController::target_index(const MarkerList &markers, std::int64_t time_ms,
                                                          const std::optional<Marker> &marker) const {
    if (marker) {
        // The id decides when it is still in the list; otherwise the search falls through to the
        // nearest marker by time.
        for (std::size_t i = 0; i < markers.size(); ++i)
            if (markers[i].marker_id == marker->marker_id) return i;
    }
    return nearest_marker_index(markers, time_ms);
}

void MarkerController::marker_action(const QString &action, std::int64_t time_ms, const std::optional<Marker> &marker) {
    const std::optional<MarkerAction> kind = marker_action_from_word(action);
    if (!kind) return;
    if (*kind == MarkerAction::Add) {
        // The seek must come first: the add takes its time from the playhead, not from time_ms.
        host_.seek(time_ms);
        add_at_playhead();
        return;
    }
    const std::optional<std::size_t> index = target_index(host_.state().timeline_markers, time_ms, marker);
    if (!index) return;
    // A copy, not a reference, since the id and name are needed across the prompt and while the
    // edit replaces the list.
    const Marker target = host_.state().timeline_markers[*index];
    if (*kind == MarkerAction::Rename) {
        // Numbered by position in the list, so the marker at index 2 falls back to the third
        // default name.
        const QString fallback = default_marker_name(std::int64_t(*index) + 1);
        const std::optional<QString> name = host_.ask_name(QStringLiteral("マーカー名を変更"), QStringLiteral("名前"),
                                                           target.name.isEmpty() ? fallback : target.name);
        if (!name) return;
        host_.apply(RENAME_MARKER_LABEL, [&](ProjectState &state) -> std::optional<QString> {
            // If the id is no longer there, the rename returns false and leaves the state as it
            // was.
            rename_marker(state, target.marker_id, *name, fallback);
            return std::nullopt;
        }, &MARKERS_ONLY);
        return;
    }
    host_.apply(DELETE_MARKER_LABEL, [&](ProjectState &state) -> std::optional<QString> {
        remove_marker(state, target.marker_id);
        return std::nullopt;
    }, &MARKERS_ONLY);
}

void MarkerController::delete_nearest() {
    const std::optional<std::size_t> index = nearest_marker_index(host_.state().timeline_markers, host_.playhead_ms());
    if (!index) return;
    // The id is copied out before the edit, which erases the marker that holds it.
    const QString marker_id = host_.state().timeline_markers[*index].marker_id;
    host_.apply(DELETE_MARKER_LABEL, [&](ProjectState &state) -> std::optional<QString> {
        remove_marker(state, marker_id);
        return std::nullopt;
    }, &MARKERS_ONLY);
}

void MarkerController::delete_selected_item() {
    if (const std::optional<Marker> marker = host_.selected_marker()) {
        marker_action(QStringLiteral("delete"), marker->time_ms, marker);
        return;
    }
    host_.delete_selected_clips();
}

void MarkerController::seek(int direction) {
    const ProjectState &state = host_.state();
    const std::optional<std::int64_t> target = marker_seek_target(state.timeline_markers, host_.playhead_ms(), direction);
    if (!target) {
        host_.show_message(tr(QStringLiteral("タイムラインマーカーがありません。")), 2500);
        return;
    }
    host_.seek(*target);
}

void MarkerController::record_hitch() {
    if (!host_.monitoring_enabled()) {
        host_.show_message(tr(QStringLiteral("性能計測がOFFのため、引っかかりマーカーを記録できません。")), 3500);
        return;
    }
    // Read once, so the recorded marker and the message show the same time.
    const std::int64_t position = host_.playhead_ms();
    host_.record_hitch_marker(position, host_.playing());
    host_.show_message(tr_format(QStringLiteral("引っかかりマーカーを記録しました：{0}"), media::format_ms(double(position))), 3500);
}

}  // namespace velmora::timeline
