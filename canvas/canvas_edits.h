#pragma once
// Rules of the edits the user finishes on the preview canvas: which clips a
// canvas gesture may transform or crop, the clamps applied to the values the
// canvas reports, the four-corner warp presets, the selection a click on a
// layer asks for, and the boxes a committed group transform hands out.
//
// The second half are the edits themselves, as plain functions over the
// project's clip records (the `layers` of a ProjectState, or any copy of
// them) taking a typed request.  Each is all or nothing: it checks the clip,
// its kind and the request first and writes only when all of them pass, so
// a refusal or a no-op leaves the records exactly as they were.  Locks are
// the caller's question (the track records live elsewhere); the caller
// carries changed records back, pushes them to the items and records one
// undo step under the returned label.
//
// Nothing here touches a canvas item or the history, and nothing raises:
// malformed input gives an empty, unchanged or refused answer.

#include "core/model.h"
#include "core/ordered_map.h"

#include "core/model.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <cstdint>

#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace velmora::canvas {

// Kinds that rotate, mirror, re-anchor and warp (base, colour, image, shape,
// video); text and audio clips ignore those commands.
bool is_transformable_kind(ClipKind kind);
// Kinds whose source picture can be cropped (base, image, video).
bool is_croppable_kind(ClipKind kind);

// Anchors and corner drags closer than this to the stored value are no edit.
inline constexpr double ANCHOR_EPSILON = 0.0005;
// A rotation of at most this magnitude counts as none.
inline constexpr double ROTATION_EPSILON = 0.0001;
// The smallest side a committed box keeps.
inline constexpr double MINIMUM_LAYER_SIDE = 20.0;

// Each value clamped to 0..1 (a NaN stays NaN, so the validity test refuses
// it); the list keeps its length.
QList<double> clamp_perspective_values(const QList<double> &values);

// A four-corner warp preset: the corner list and whether the warp is on
// afterwards.  Keys "reset", "top", "bottom", "left", "right"; any other key
// has none.
struct PerspectivePreset {
    QList<double> corners;
    bool enabled = true;
};
std::optional<PerspectivePreset> perspective_preset(const QString &key);

// A crop (left, top, right, bottom, whole source pixels) clamped to a
// source of width x height so that at least 2 pixels remain on each axis;
// left wins over right and top over bottom.
std::array<int, 4> clamp_crop_to_source(qint64 left, qint64 top, qint64 right, qint64 bottom, qint64 width,
                                        qint64 height);

// The selection a click on a canvas layer asks for.  `base` is the current
// selection without locked clips, in order; `primary` the current primary.
// Ctrl toggles (a clip in a selection of more than one leaves it, otherwise
// it joins and becomes primary); Shift adds and makes primary; a plain click
// inside a multi-selection only moves the primary, so the group stays for a
// group drag; otherwise the clip alone is selected.

// The (layer id, box) entries of a committed group transform, in the
// payload's order: only a map is read, only entries whose value is a
// rectangle with finite values are kept, and each side is at least 20.
QList<std::pair<QString, QRectF>> group_transform_entries(const QVariant &payload);

// A committed single-layer box with finite values and sides of at least 20;
// none when a value is not finite.
std::optional<QRectF> committed_layer_box(const QRectF &rect);

// ---------------------------------------------------------------------------
// Edits over clip records.

// The clips of a project by id, in the order they were added.
using LayerRecords = OrderedMap<QString, LayerState>;

enum class EditOutcome {
    Changed,    // records were written; commit under `label`
    Unchanged,  // nothing to do (unknown clip, wrong kind, same value)
    Refused,    // the request was refused; `message` says why when not empty
};

// What one edit did.  Canvas and inspector edits share it.
struct LayerEditResult {
    EditOutcome outcome = EditOutcome::Unchanged;
    QString message;          // refusal text (source text, translated when shown)
    QString label;            // history label (source text) when changed
    QStringList changed_ids;  // the clips whose records were written
    bool keyframed = false;   // a transform keyframe took the value instead of the clip's own field
    bool changed() const { return outcome == EditOutcome::Changed; }
};

// An edit over the clip records, as the edit road runs it.
using LayerEdit = std::function<LayerEditResult(LayerRecords &)>;

// The undo step the edit road records as the project model takes an edit,
// under the label the edit returned: none (the caller records its own, or
// the edit is a drag preview or a write the user did not make), a step over
// the clips the edit changed, or one over the whole project.
enum class LayerEditStep { CallerRecords, ChangedClips, WholeProject };

// A result naming one changed clip.
LayerEditResult changed_layer(const QString &layer_id, const QString &label, bool keyframed = false);
// A refusal with its (source) message.
LayerEditResult refused_edit(const QString &message = QString());

// History labels of the canvas edits (source texts).
inline const QString MOVE_RESIZE_LABEL = QStringLiteral("レイヤーを移動／サイズ変更");
inline const QString KEYFRAME_MOVE_RESIZE_LABEL = QStringLiteral("キーフレーム位置・サイズを変更");
inline const QString ROTATE_LABEL = QStringLiteral("レイヤーを回転");
inline const QString KEYFRAME_ROTATE_LABEL = QStringLiteral("キーフレーム回転を変更");
inline const QString ROTATE_QUARTER_LABEL = QStringLiteral("レイヤーを90度回転");
inline const QString FLIP_LABEL = QStringLiteral("レイヤーの反転を変更");
inline const QString RESET_ROTATION_FLIP_LABEL = QStringLiteral("回転・反転をリセット");
inline const QString ANCHOR_LABEL = QStringLiteral("アンカーポイントを変更");
inline const QString RESET_ANCHOR_LABEL = QStringLiteral("アンカーポイントを中央へ戻す");
inline const QString PERSPECTIVE_CANVAS_LABEL = QStringLiteral("4点変形を変更");
inline const QString PERSPECTIVE_CONTROLS_LABEL = QStringLiteral("4点変形を数値変更");
inline const QString PERSPECTIVE_TOGGLE_LABEL = QStringLiteral("4点変形を切替");
inline const QString PERSPECTIVE_PRESET_LABEL = QStringLiteral("4点変形プリセットを適用");
// {count} + this: a group transform of that many clips.
inline const QString GROUP_TRANSFORM_LABEL_SUFFIX = QStringLiteral("クリップをグループ変形");
// Refusals of a four-corner shape: from a canvas drag, and from the boxes.
inline const QString CROSSED_CORNERS_MESSAGE = QStringLiteral("四隅が交差する変形は適用できません。");
inline const QString PERSPECTIVE_INVALID_MESSAGE = QStringLiteral("四隅が交差する、または面積が小さすぎる形は設定できません。");

// The box a keyframe written at the playhead keeps: what the clip's canvas
// item shows when it has one, else the box interpolated there.
QRectF shown_layer_box(const LayerState &clip, const std::optional<QRectF> &item_box, std::int64_t playhead_ms);

// A finished move or resize of one clip.  A keyframed clip takes the box in
// the keyframe at the playhead, any other clip in its own fields (sides at
// least 20).  Refused: a box with a value that is not finite.
struct LayerBoxRequest {
    QString layer_id;
    QRectF box;
    std::int64_t playhead_ms = 0;
};
LayerEditResult set_layer_box(LayerRecords &layers, const LayerBoxRequest &request);

// A finished group transform: the boxes of several clips at once, each
// stored as set_layer_box would.  Clips not in the records are skipped,
// clips named in locked_ids are left alone.  changed_ids names every clip
// the payload named that exists (the undo step looks at all of them);
// changed_count and keyframed_count count the records that really changed.
struct GroupTransformRequest {
    QList<std::pair<QString, QRectF>> entries;  // from group_transform_entries
    QSet<QString> locked_ids;
    std::int64_t playhead_ms = 0;
};
struct GroupTransformResult {
    LayerEditResult edit;
    qint64 changed_count = 0;
    qint64 keyframed_count = 0;
};
GroupTransformResult apply_group_transform(LayerRecords &layers, const GroupTransformRequest &request);

// Rotation of a transformable clip.  `degrees` is absolute when `relative`
// is false (a canvas rotation handle), else added to the rotation shown at
// the playhead (the quarter-turn buttons).  A keyframed clip takes it in
// the keyframe at the playhead with the box the item shows.  Refused: a
// rotation that is not finite.  The rotation written is in `rotation`.
struct RotationRequest {
    QString layer_id;
    double degrees = 0.0;
    bool relative = false;
    std::int64_t playhead_ms = 0;
    std::optional<QRectF> item_box;
};
struct RotationResult {
    LayerEditResult edit;
    double rotation = 0.0;
};
RotationResult set_layer_rotation(LayerRecords &layers, const RotationRequest &request);

enum class FlipAxis { Horizontal, Vertical };
// "horizontal" is the horizontal axis; any other word the vertical one.
FlipAxis flip_axis_of(const QString &word);
// Mirrors a transformable clip on one axis; unchanged when it already is.
LayerEditResult set_layer_flip(LayerRecords &layers, const QString &layer_id, FlipAxis axis, bool wanted);

// Puts the rotation at the playhead to 0 (in the keyframe there for a
// keyframed clip that is rotated) and both mirrors off; unchanged when the
// clip is neither rotated nor mirrored.
LayerEditResult reset_layer_rotation_flip(LayerRecords &layers, const QString &layer_id, std::int64_t playhead_ms,
                                          const std::optional<QRectF> &item_box);

// The anchor of a transformable clip, each clamped to 0..1.  Refused
// without a message: a value that is not finite.  Unchanged: within
// ANCHOR_EPSILON of the stored anchor on both axes.
LayerEditResult set_layer_anchor(LayerRecords &layers, const QString &layer_id, double anchor_x, double anchor_y,
                                 const QString &label = ANCHOR_LABEL);

// The four corners of a clip in list order (top-left, top-right,
// bottom-left, bottom-right; x then y, each 0..1 of the box).
QList<double> perspective_values(const LayerState &clip);

// Stores a corner list in the clip's eight corner fields: each value is
// clamped to 0..1 first; a list that then fails _perspective_values_valid
// leaves the clip as it was and gives false.  The warp switch is not touched.
bool _set_perspective_values(LayerState &clip, const QList<double> &values);

// Sets the corners and switches the warp on.  The corners are clamped to
// 0..1 first; a crossing or too small shape is refused with `refusal` and
// nothing changes.
struct PerspectiveRequest {
    QString layer_id;
    QList<double> values;
    QString label = PERSPECTIVE_CANVAS_LABEL;
    QString refusal = CROSSED_CORNERS_MESSAGE;
};
LayerEditResult set_layer_perspective(LayerRecords &layers, const PerspectiveRequest &request);
// Switches the warp of a transformable clip; unchanged when it already is.
LayerEditResult set_layer_perspective_enabled(LayerRecords &layers, const QString &layer_id, bool wanted);
// Applies a preset (perspective_preset); unchanged for an unknown key.
LayerEditResult apply_layer_perspective_preset(LayerRecords &layers, const QString &layer_id, const QString &key);

// Scales every clip's box and keyframe boxes by sx and sy (a canvas resize
// that scales its clips); the ids of the clips it scaled.
QStringList scale_layer_boxes(LayerRecords &layers, double sx, double sy);

}  // namespace velmora::canvas
