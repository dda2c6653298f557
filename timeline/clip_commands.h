#pragma once
// The everyday clip and track commands as plain edits over a ProjectState:
// splitting clips at a time, deleting clips and whole tracks, moving a track
// to another row, the stored track height, and switching a track's sound
// with the clips whose own sound an old document muted one by one.
//
// Each edit validates first and writes only when it goes through, so a
// refusal leaves the state exactly as it was.  The window's controller
// (clip_command_controller.h) hands the result to the project model,
// redraws nothing by hand and records the history step.

#include "project/project_state.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace velmora::timeline {

// Messages and labels are source texts; "{0}" and "{1}" are filled by
// tr_format when shown, and a history label's count is filled in before the
// step is recorded (the catalogue's patterns translate it).

// ---- Splitting -------------------------------------------------------------
inline const QString SPLIT_OUTSIDE_MESSAGE = QStringLiteral("分割位置はクリップの内側に指定してください。");
constexpr int SPLIT_OUTSIDE_MESSAGE_MS = 3000;
inline const QString SPLIT_ONE_LABEL = QStringLiteral("クリップを分割");
inline const QString SPLIT_MANY_LABEL = QStringLiteral("{0}クリップを一括分割");
inline const QString SPLIT_DONE_MESSAGE = QStringLiteral("クリップを分割しました：{0}");
inline const QString SPLIT_MANY_DONE_MESSAGE = QStringLiteral("{0}クリップを {1} で分割しました。");
constexpr int SPLIT_MANY_DONE_MESSAGE_MS = 4000;
inline const QString NO_CLIP_AT_PLAYHEAD_MESSAGE = QStringLiteral("再生ヘッド位置を通るクリップがありません。");
constexpr int NO_CLIP_AT_PLAYHEAD_MESSAGE_MS = 3000;
inline const QString SPLIT_BOX_TITLE = QStringLiteral("クリップ分割");
inline const QString SPLIT_NO_SELECTION_TEXT = QStringLiteral("タイムライン上のクリップを選択してください。");

// The first 10 hexadecimal digits of a random UUID.
QString new_layer_id();

// Where a cut asked for at `ms` lands: the nearest frame boundary of the
// sequence, as every move and trim does, so no piece starts or ends between
// two frames.
std::int64_t frame_aligned_cut_ms(const ProjectState &state, std::int64_t ms);

enum class SplitOutcome { Missing, Locked, Outside, Split };
struct SplitResult {
    SplitOutcome outcome = SplitOutcome::Missing;
    QString new_id;  // the right part, when split
};
// Splits the clip at `split_ms`: the existing record keeps its id and ends at
// the cut, the right part (new id from `make_id`, appended after the other
// clips; a "base" part becomes "video") starts there.  Refused unless the cut
// lies strictly inside the clip and, for a source-backed clip, the source
// point (rounded with halves to even) strictly inside its source range.
// Keyframes at the cut stay on both parts; the fades at the cut go.
SplitResult split_clip(ProjectState &state, const QString &layer_id, std::int64_t split_ms,
                       const std::function<QString()> &make_id = new_layer_id);

struct SplitManyResult {
    QStringList requested;  // existing clips, first occurrence, given order
    QStringList split_ids;  // the clips that were split
    QStringList new_ids;    // their right parts, in the same order
    bool all_locked = false;  // something was requested and every clip of it is locked
};
// Splits every unlocked requested clip at the time; locked ones are skipped.
SplitManyResult split_clips(ProjectState &state, const QStringList &layer_ids, std::int64_t split_ms,
                            const std::function<QString()> &make_id = new_layer_id);

// The clips, in insertion order, on unlocked tracks that the time crosses
// strictly inside.
QStringList clips_crossing(const ProjectState &state, std::int64_t time_ms);

// ---- Deleting clips ---------------------------------------------------------

// The selection after clips went: the primary alone when it is still there
// (a locked clip the deletion skipped, a clip on another track), else
// nothing.  Never another clip: a second Delete would take away a clip the
// user did not pick, perhaps one out of sight on another track.
void keep_surviving_primary(ProjectState &state);
inline const QString DELETE_SKIPPED_LOCKED_MESSAGE = QStringLiteral("ロック中の{0}クリップを除外して削除します。");
constexpr int DELETE_SKIPPED_LOCKED_MESSAGE_MS = 4000;
inline const QString DELETE_CLIPS_LABEL = QStringLiteral("{0}クリップを削除");

struct DeleteResult {
    QStringList deleted_ids;
    int skipped_locked = 0;
    QStringList affected_track_ids;  // in the order the deleted clips name them
    bool nothing_selected = false;  // no existing clip was asked for
    // Nothing but the deleted clips, the selection and the duration changed:
    // tracks, the other clips' stacking, markers, keep ranges and the export
    // queue are as they were.  The undo step then needs only the deleted
    // clips' records.
    bool only_clips_removed = false;
};
// The ids to delete: the selection, or the primary alone when the selection
// is empty; existing clips only.
QStringList deletion_candidates(const ProjectState &state);
// Deletes the given existing clips that are not on locked tracks.  The
// selection keeps only a surviving primary (keep_surviving_primary); track
// orders are renumbered densely and empty tracks stay.  Nothing changes when every clip is locked.
DeleteResult delete_clips(ProjectState &state, const QStringList &layer_ids);

// ---- Deleting a track -------------------------------------------------------
inline const QString TRACK_DELETE_LABEL = QStringLiteral("レイヤーを削除");
inline const QString TRACK_DELETE_QUESTION =
    QStringLiteral("レイヤー「{0}」と、その中の素材 {1}件を削除します。\nよろしいですか？");
// "レイヤーを削除（素材 {0}件を含む）" for a positive count, else "レイヤーを削除",
// as a source text with its number filled in by the caller's tr_format.
QString track_delete_action_label(int member_count);
QStringList track_member_ids(const ProjectState &state, const QString &track_id);

struct TrackDeleteResult {
    bool deleted = false;
    QStringList member_ids;
    bool target_cleared = false;
};
// Removes the track with its clips.  The selection keeps only a surviving
// primary (keep_surviving_primary).
// The target is cleared when it was this track.
TrackDeleteResult delete_track(ProjectState &state, const QString &track_id,
                               std::optional<QString> &target_track_id);

// ---- Track rows and heights -------------------------------------------------
inline const QString TRACK_DRAG_REORDER_LABEL = QStringLiteral("タイムライン上でレイヤーをドラッグ並べ替え");
enum class TrackMoveOutcome { Missing, Locked, TooFew, SameRow, Moved };
// Moves the track to `target_row` (counted from the top, clamped to the
// rows); the tracks in between shift by one row, locked ones too.  Refused
// when the track or the track on the target row is locked.
TrackMoveOutcome move_track_to_row(ProjectState &state, const QString &track_id, int target_row);

inline const QString TABLE_REORDER_LABEL = QStringLiteral("レイヤーパネルでレイヤー順を変更");
inline const QString TABLE_REORDER_LOCKED_MESSAGE =
    QStringLiteral("ロック中のレイヤーがあるため、レイヤー順の変更を中止しました。");
constexpr int TABLE_REORDER_LOCKED_MESSAGE_MS = 4500;
enum class TableOrderOutcome { Unchanged, Locked, Reordered };
// The layer table's rows dragged into a new order (clip ids, top first): the
// tracks take the order in which the clips name them; tracks without clips
// keep their order value.  Refused when the order differs and any track is
// locked.
TableOrderOutcome order_tracks_from_table(ProjectState &state, const QStringList &top_to_bottom_ids);

constexpr int TRACK_HEIGHT_MIN = 48;
constexpr int TRACK_HEIGHT_MAX = 180;
int clamp_track_height(int height_px);

// ---- Track sound ------------------------------------------------------------
inline const QString TRACK_AUDIO_LABEL = QStringLiteral("レイヤーの音声を切替");
inline const QString TRACK_AUDIO_RESTORE_LABEL = QStringLiteral("レイヤー内の全クリップ音声をON");
enum class TrackAudioChoice { RestoreAll, TrackOnly, Cancel };

// Whether a clip is known to carry sound (an audio clip always; a video only
// when its probe lists an audio stream and it is online and not pending).
using KnownAudio = std::function<bool(const LayerState &)>;
// The clips of the track known to carry sound, by (start, end, id).
QStringList track_audio_restore_members(const ProjectState &state, const QString &track_id, const KnownAudio &known);
// Switching the track's sound on asks first when the track is off and
// unlocked, some member is known to carry sound and every clip with an audio
// source on it has its own sound off.
bool track_audio_needs_prompt(const ProjectState &state, const QString &track_id, const KnownAudio &known);
// Sets the track's sound; the given clips that are still restore members and
// have their own sound off are switched on too.  Answers those clips.
QStringList apply_track_audio_state(ProjectState &state, const QString &track_id, bool enabled,
                                    const QStringList &restore_ids, const KnownAudio &known);

}  // namespace velmora::timeline
