#pragma once
// The timeline marker commands: add at the playhead, rename and delete from
// the ruler's menu, delete the nearest (Shift+M) or the selected one
// (Delete), seek to the previous or next marker, and the user hitch marker
// of the performance metrics.  Each change rewrites the whole list through
// the normalisation (project/marker.h) and records one history step; the
// controller reaches the window only through MarkerHost.

#include "project/marker.h"
#include "project/project_model.h"
#include "project/project_state.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace velmora::timeline {

inline const QString ADD_MARKER_LABEL = QStringLiteral("タイムラインマーカーを追加");
inline const QString RENAME_MARKER_LABEL = QStringLiteral("マーカー名を変更");
inline const QString DELETE_MARKER_LABEL = QStringLiteral("タイムラインマーカーを削除");
// A marker closer than this to the playhead is passed over when seeking.
constexpr std::int64_t MARKER_SEEK_DEAD_ZONE_MS = 2;

// The index of the marker nearest to `time_ms`; the first in list order
// (the earlier one) among equally near ones; none without markers.
std::optional<std::size_t> nearest_marker_index(const MarkerList &markers, std::int64_t time_ms);

// Where seeking from the playhead goes: the latest marker below p - 2 for
// direction < 0, else the earliest above p + 2, wrapping to the last or
// first marker when there is none; none without markers.  The list is
// sorted by time.
std::optional<std::int64_t> marker_seek_target(const MarkerList &markers, std::int64_t playhead_ms, int direction);

// The edits: each changes the state's markers and normalises them against
// the state's duration.  A name that is blank after trimming becomes
// `fallback_name`.
void add_marker(ProjectState &state, std::int64_t time_ms, const QString &name, const QString &fallback_name);
// False when no marker has the id.
bool rename_marker(ProjectState &state, const QString &marker_id, const QString &name, const QString &fallback_name);
bool remove_marker(ProjectState &state, const QString &marker_id);

enum class MarkerAction { Add, Rename, Delete };
// The action word of the ruler's signal; none for any other word.
std::optional<MarkerAction> marker_action_from_word(const QString &word);

class MarkerHost {
public:
    virtual ~MarkerHost() = default;
    // The project as its model holds it.
    virtual const ProjectState &state() const = 0;
    // Runs `edit` through the project model, all or nothing; a change is
    // one history step under the label (the commit host's when `record` is
    // empty).
    virtual EditResult apply(const QString &label, const ProjectEdit &edit, const EditHint &hint = {},
                             const EditRecorder &record = {}) = 0;
    virtual std::int64_t playhead_ms() const = 0;
    virtual bool playing() const = 0;
    virtual void seek(std::int64_t ms) = 0;
    // The name prompt: none when cancelled.
    virtual std::optional<QString> ask_name(const QString &title, const QString &label, const QString &current) = 0;
    // A status message already translated.
    virtual void show_message(const QString &text, int timeout_ms) = 0;
    // The marker the ruler has selected, if any.
    virtual std::optional<Marker> selected_marker() const = 0;
    // The clips' deletion (Delete without a selected marker).
    virtual void delete_selected_clips() = 0;
    virtual bool monitoring_enabled() const = 0;
    virtual void record_hitch_marker(std::int64_t position_ms, bool playing) = 0;
};

class MarkerController {
public:
    explicit MarkerController(MarkerHost &host) : host_(host) {}
    MarkerController(const MarkerController &) = delete;
    MarkerController &operator=(const MarkerController &) = delete;

    // Nothing while the duration is 0; otherwise asks for the name
    // (pre-filled with the next default name) and adds the marker.
    void add_at_playhead();
    // The ruler's "add", "rename" and "delete"; any other word does nothing.
    void marker_action(const QString &action, std::int64_t time_ms, const std::optional<Marker> &marker);
    // Removes the marker nearest to the playhead, without asking.
    void delete_nearest();
    // The selected marker takes precedence over the selected clips.
    void delete_selected_item();
    // direction < 0: previous, else next (with the dead zone and the wrap).
    void seek(int direction);
    void record_hitch();

private:
    // The list's marker with the given one's id, else the nearest to time_ms.
    std::optional<std::size_t> target_index(const MarkerList &markers, std::int64_t time_ms,
                                            const std::optional<Marker> &marker) const;

    MarkerHost &host_;
};

}  // namespace velmora::timeline
