#pragma once
// Ripple delete as plain edits over a ProjectState: a stretch of time is
// taken out of the whole sequence.  Clips after it move earlier by its
// length, clips crossing it are trimmed or cut in two (the right part a new
// clip), clips inside it go; the markers, the export queue ranges, the
// duration floor and the playhead follow.
//
// Every source-backed clip must keep a non-empty source range through the
// whole removal: that is checked on a copy first, so a refused ripple
// leaves the state exactly as it was.  The ripple controller
// (ripple_controller.h) hands the result to the project model, makes the
// right parts' runtimes and records the one history step.

#include "project/project_state.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace velmora::timeline {

// Messages and labels are source texts, translated when shown.
inline const QString RIPPLE_BOX_TITLE = QStringLiteral("リップル削除");
inline const QString RIPPLE_NO_GAP_TEXT = QStringLiteral("削除できる空白区間がありません。");
inline const QString RIPPLE_LOCKED_MESSAGE =
    QStringLiteral("ロック中のレイヤーが移動対象になるため、空白のリップル削除を中止しました。");
constexpr int RIPPLE_LOCKED_MESSAGE_MS = 5000;
// Asked before a gap ripple that would shorten, split or delete clips (the
// blank is blank only on the clicked track); No is the default.
inline const QString RIPPLE_CUTS_OTHERS_TEXT = QStringLiteral(
    "空白 {0} を全レイヤーから詰めると、ほかのレイヤーのクリップ {1}件が短くなるか、分割または削除されます。\nよろしいですか？");
inline const QString RIPPLE_GAP_LABEL = QStringLiteral("空白をリップル削除");
inline const QString RIPPLE_DONE_MESSAGE = QStringLiteral("リップル削除：{0} を全レイヤーから詰めました{1}。");
inline const QString RIPPLE_MARKERS_FOLLOWED_MESSAGE = QStringLiteral("／マーカー {0}件を追従");
constexpr int RIPPLE_DONE_MESSAGE_MS = 5000;
// The clip-based ripple is switched off; its two roads only say so.
inline const QString RIPPLE_SELECTION_PAUSED_MESSAGE =
    QStringLiteral("クリップ選択からのリップル削除は一時停止中です。空白上を右クリックしてください。");
constexpr int RIPPLE_SELECTION_PAUSED_MESSAGE_MS = 5000;
inline const QString RIPPLE_CLIPS_PAUSED_MESSAGE = QStringLiteral(
    "クリップのリップル削除は一時停止中です。空白部分を右クリックして「空白をリップル削除」を使用してください。");
constexpr int RIPPLE_CLIPS_PAUSED_MESSAGE_MS = 6000;

// A stretch of timeline milliseconds [first, second).
using RippleInterval = std::pair<std::int64_t, std::int64_t>;
using RippleIntervals = std::vector<RippleInterval>;

// The intervals merged: empty and reversed ones dropped, bounds raised to 0,
// sorted, and one starting at most 5 ms after the previous end joined to it.
RippleIntervals merge_ripple_intervals(const RippleIntervals &intervals);

// Where a time lands once the intervals are gone: a time inside one lands
// on its start, a time at its start stays.  The value is rounded (halves to
// even) and never below 0.
std::int64_t time_after_removed_intervals(double value_ms, const RippleIntervals &intervals);

// Moves every marker through the removal (never deleting one); answers how
// many moved.
int shift_markers_for_removed_intervals(ProjectState &state, const RippleIntervals &intervals);

// Moves, cuts or drops the export queue's ranges for one removed interval
// (bounds already clamped); every job that stays waits again with the
// status "待機", and the keep ranges follow the queue.
void shift_export_queue_for_removed_interval(ProjectState &state, std::int64_t start_ms, std::int64_t end_ms);

// True when every source-backed clip keeps a valid source range through
// the removal of all the intervals, taken from the latest to the earliest
// as the removal does; false for an empty list.  Nothing is changed.
bool can_ripple_remove_intervals(const ProjectState &state, const RippleIntervals &intervals);

// What one removal did to the clips.
struct RippleClipChanges {
    QStringList removed_ids;                // clips that lay inside an interval
    QStringList added_ids;                  // right parts, in the order they were made
    QHash<QString, QString> right_to_left;  // each right part's clip it was cut from
};

// Removes one interval [start_ms, end_ms) (bounds taken as max(0, start)
// and at least one past it).  Unless `preflighted`, the source check runs
// for this interval first and a refusal answers false with nothing
// changed.  Right parts get ids from `make_id` and are appended.
bool ripple_remove_interval(ProjectState &state, std::int64_t start_ms, std::int64_t end_ms, bool preflighted,
                            RippleClipChanges &changes, const std::function<QString()> &make_id);

// A whole ripple over the state: the markers moved, the merged intervals
// removed from the latest to the earliest, only a surviving primary kept
// selected (keep_surviving_primary), the repair and the duration.
struct RippleResult {
    bool removed = false;  // false: refused, the state untouched
    RippleIntervals merged;
    std::int64_t removed_ms = 0;  // total length of the merged intervals
    int markers_moved = 0;
    RippleClipChanges clips;
};
RippleResult ripple_remove_intervals(ProjectState &state, const RippleIntervals &intervals,
                                     const std::function<QString()> &make_id);

// The tests of a gap ripple before anything changes.
enum class GapRippleCheck { Locked, NoGap, Ready };
struct GapRipplePlan {
    GapRippleCheck check = GapRippleCheck::NoGap;
    RippleInterval interval;  // the gap held to 0..duration
};
// Locked when a clip on a locked track ends after the gap's start (it would
// be moved, trimmed, cut or deleted), tested before the gap's own length.
GapRipplePlan plan_gap_ripple(const ProjectState &state, std::int64_t start_ms, std::int64_t end_ms);

// The clips a removal of the interval shortens, splits or deletes (every
// clip that overlaps it), in insertion order; clips wholly before or after
// it only stay or move.
QStringList clips_cut_by_removal(const ProjectState &state, const RippleInterval &interval);

}  // namespace velmora::timeline
