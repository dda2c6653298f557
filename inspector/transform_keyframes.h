#pragma once
// Rules of the transform keyframe tools, free of widgets: which keyframe
// commands a selected clip allows, which keyframe counts as "the one at the
// playhead" when deleting, the values a new or updated keyframe takes, the
// table delete, and what the two timeline keyframe buttons do when clicked.
// The window's keyframe glue (mainwindow_keyframes.cpp) calls these; tests
// call them without a window.  Adding itself goes through
// _upsert_geometry_keyframe (core/clip_evaluation.h), which owns the 2 ms
// update rule; nothing here decides where a keyframe is inserted.

#include "canvas/canvas_edits.h"
#include "core/model.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velmora::inspector {

// What the selected clip allows: transform keyframes (visual) and volume
// keyframes (audio).  A missing or locked clip allows neither.
struct KeyframeCapabilities {
    bool visual = false;
    bool audio = false;
    bool operator==(const KeyframeCapabilities &) const = default;
};
// visual: the clip draws pixels; audio: its kind carries a sound source and
// its probe lists at least one audio stream.
KeyframeCapabilities keyframe_capabilities(const LayerState *clip, bool locked, const std::optional<VideoInfo> &probe);

// How far (ms) a keyframe may lie from the playhead's frame and still count
// as the one there for deleting: 0.55 of a frame rounded up, at least 2.
// Worked in whole numbers (550 x den / num, rounded up) so that rates whose
// frame is a whole number of milliseconds do not gain a millisecond from
// binary rounding (25 fps gives 22, not 23).  Both terms count as at least 1.
std::int64_t keyframe_delete_tolerance_ms(std::int64_t fps_num, std::int64_t fps_den);

// Index (in list order) of the keyframe whose time is nearest to target and
// at most tolerance away; the first in list order wins a tie; none when no
// keyframe is close enough.
std::optional<qsizetype> keyframe_index_near(const QList<KeyframeState> &keyframes, std::int64_t target_ms,
                                             std::int64_t tolerance_ms);
std::optional<qsizetype> keyframe_index_near(const QList<AudioKeyframeState> &keyframes, std::int64_t target_ms,
                                             std::int64_t tolerance_ms);

// What the add command writes into the keyframe at the playhead.
struct TransformKeyframeValues {
    QRectF rect;
    double opacity = 1.0;   // 0..1
    double rotation = 0.0;  // degrees
};
// The rectangle is what the canvas item shows when the clip has an item, so
// a clip's first keyframe does not make it jump; without an item it is the
// clip's box at the playhead (its own fields while it has no keyframe).  The
// opacity is the opacity box in percent; the rotation is the rotation box
// for clips that can be rotated in the inspector and the clip's own
// rotation for the others (text), whose rotation box does not apply.
TransformKeyframeValues keyframe_values_for_add(const LayerState &clip, const std::optional<QRectF> &item_rect,
                                                std::int64_t playhead_ms, double opacity_percent,
                                                double rotation_box);

// Removes every transform keyframe whose time is exactly time_ms; returns
// how many went.
qsizetype remove_transform_keyframes_at(LayerState &clip, std::int64_t time_ms);

// The eight cells of a keyframe table row: clock time with milliseconds,
// x, y, width and height without decimals, the rotation with one decimal and
// "°", the opacity in whole percent with "%", and an empty last cell.
QStringList keyframe_table_cells(const KeyframeState &keyframe);

// Enabled state of the timeline panel's keyframe buttons and their
// long-press actions.
struct TimelineKeyframeControls {
    bool buttons = false;            // add and delete buttons: either capability
    bool transform_actions = false;  // the two transform actions
    bool audio_actions = false;      // the two volume actions
    bool operator==(const TimelineKeyframeControls &) const = default;
};
TimelineKeyframeControls timeline_keyframe_controls(const KeyframeCapabilities &capabilities);

enum class KeyframeKind { None, Transform, Volume };
// The kind a plain click of the timeline add button adds: transform for a
// visual clip, else volume for a clip with sound, else none.
KeyframeKind auto_add_kind(const KeyframeCapabilities &capabilities);
// The kind a plain click of the timeline delete button deletes: a transform
// keyframe at the playhead first, then a volume keyframe at the playhead,
// then whichever kind the clip can have (so that the delete reports that
// none is there); none when the clip allows neither.
KeyframeKind auto_delete_kind(const KeyframeCapabilities &capabilities, bool transform_at_playhead,
                              bool volume_at_playhead);
// The kind named by the timeline actions' word: "audio" is volume, any
// other word transform.
KeyframeKind keyframe_kind_of(const QString &word);

// Status texts (source texts, translated when shown) and history labels.
inline constexpr int KEYFRAME_STATUS_MS = 3000;
inline const QString KEYFRAME_ADD_NO_CLIP_MESSAGE = QStringLiteral("キーフレームを追加できるクリップを選択してください。");
inline const QString KEYFRAME_DELETE_NO_CLIP_MESSAGE = QStringLiteral("キーフレームを削除できるクリップを選択してください。");
inline const QString KEYFRAME_NO_AUDIO_MESSAGE = QStringLiteral("選択クリップには音声がありません。");
inline const QString KEYFRAME_NO_VISUAL_MESSAGE = QStringLiteral("選択クリップには映像キーフレームを追加できません。");
// {0}: the translated kind word of keyframe_kind_word.
inline const QString KEYFRAME_NONE_AT_PLAYHEAD_TEMPLATE = QStringLiteral("現在位置に{0}キーフレームがありません。");
// "音量" for volume keyframes, "変形" for transform keyframes.
QString keyframe_kind_word(KeyframeKind kind);

inline const QString KEYFRAME_UPSERT_LABEL = QStringLiteral("キーフレームを追加／更新");
inline const QString KEYFRAME_TABLE_DELETE_LABEL = QStringLiteral("キーフレームを削除");
inline const QString TRANSFORM_KEYFRAME_DELETE_LABEL = QStringLiteral("変形キーフレームを削除");
inline const QString VOLUME_KEYFRAME_DELETE_LABEL = QStringLiteral("音量キーフレームを削除");
inline const QString VOLUME_KEYFRAME_UPSERT_LABEL = QStringLiteral("音量キーフレームを追加／更新");
// A volume keyframe this close (ms) to a time is the one at that time.
inline constexpr std::int64_t VOLUME_KEYFRAME_NEAR_MS = 2;

// ---------------------------------------------------------------------------
// Keyframe edits over clip records (see inspector_apply.h for the contract).

// Adds or updates the transform keyframe at the playhead of a visual clip
// with the given values (keyframe_values_for_add); unchanged for a missing
// clip or one without pixels.
canvas::LayerEditResult upsert_transform_keyframe(canvas::LayerRecords &layers, const QString &layer_id,
                                                  std::int64_t playhead_ms, const TransformKeyframeValues &values);
// Adds or updates the volume keyframe at time_ms of a clip with a sound
// source: the first keyframe in list order within VOLUME_KEYFRAME_NEAR_MS
// takes the gain (clamped to 0.001..4), keeping its time; without one a
// keyframe (time_ms, gain) is added and the list sorted by time (stable).  Always written, also with the gain it had; unchanged
// for a missing clip or one without a sound source.
canvas::LayerEditResult upsert_volume_keyframe(canvas::LayerRecords &layers, const QString &layer_id,
                                               std::int64_t time_ms, double gain);
// Removes the transform keyframes at exactly time_ms (the keyframe table's
// delete); unchanged when there is none.
canvas::LayerEditResult remove_transform_keyframes_at(canvas::LayerRecords &layers, const QString &layer_id,
                                                      std::int64_t time_ms);
// Removes the keyframe of the kind at a list index (the timeline's delete at
// the playhead); unchanged for an index outside the list or kind None.
canvas::LayerEditResult remove_keyframe_at_index(canvas::LayerRecords &layers, const QString &layer_id,
                                                 KeyframeKind kind, qsizetype index);

}  // namespace velmora::inspector
