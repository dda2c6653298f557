#pragma once
// The editing rules behind the inspector's property fields and its one-step
// controls, free of widgets: reading every field back into a clip (times,
// source range, transform or the keyframe at the playhead, anchor, fades,
// four-point corners, crop, audio, text), the crop kept in source pixels,
// resizing about the anchor, the playback rate change with its rescaled
// keyframes, the shape style and the colour matte's automatic name.
//
// The edits at the end of the file run those rules over the project's clip
// records (canvas::LayerRecords, the layers of a ProjectState) from a typed
// request, and answer with a canvas::LayerEditResult: changed with the
// history label and the changed ids, unchanged, or refused with a message.
//
// The inspector glue gathers the control values and the clip's context
// (source size, playhead, engine features), runs the edit inside the project
// model's all-or-nothing apply and records one undo step.  Every function
// that can refuse leaves the clip exactly as it was when it refuses.  Locks
// are the caller's question.

#include "canvas/canvas_edits.h"
#include "core/model.h"
#include "inspector/inspector_rules.h"

#include <QRectF>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace velmora::inspector {

// ---------------------------------------------------------------------------
// Crop and anchor.

// Crop in whole source pixels, clamped in this order so that left wins over
// right and top over bottom, and 2 source pixels stay on each axis:
// left = clamp(left, 0, W-2), right = clamp(right, 0, W-left-2), likewise
// top and bottom.  Geometry is never touched.
void apply_crop_geometry_change(LayerState &state, qint64 source_width, qint64 source_height, qint64 left, qint64 top,
                                qint64 right, qint64 bottom);

// Where the anchor lies inside the full (uncropped) clip box, each 0..1.
// Text and audio clips give (0, 0), so a text box keeps its top-left corner;
// colour mattes and shapes give their anchors; pictures convert the anchor
// of the cropped box into the full source.  Inspector, canvas and export
// share this conversion.
std::pair<double, double> geometry_anchor_factors(const LayerState &state, qint64 source_width, qint64 source_height);

// The proposed box with width and height at least 20 and, for the side
// being resized, x or y moved so the anchor point stays on the canvas.
QRectF geometry_resized_about_anchor(const QRectF &previous, const QRectF &proposed, std::pair<double, double> factors,
                                     bool resize_width, bool resize_height);

// ---------------------------------------------------------------------------
// Applying all fields.

// What the controls hold, in their own units.
struct InspectorFields {
    qint64 start_ms = 0;  // parsed from the time fields
    qint64 end_ms = 0;
    qint64 source_in_ms = 0;  // parsed; read for base, audio and video only
    qint64 source_out_ms = 0;
    QString source_in_text;  // as typed, to tell an untouched field
    QString source_out_text;
    int x = 0, y = 0, width = 20, height = 20;
    int opacity_percent = 100;
    double rotation_degrees = 0.0;
    bool aspect_locked = true;
    double anchor_x_percent = 50.0, anchor_y_percent = 50.0;
    double visual_fade_in_seconds = 0.0, visual_fade_out_seconds = 0.0;
    std::array<int, 8> perspective_percent{0, 0, 100, 0, 0, 100, 100, 100};
    bool perspective_checked = false;
    int crop_left = 0, crop_top = 0, crop_right = 0, crop_bottom = 0;
    bool audio_enabled = false;
    QVariant audio_stream_data;  // stream ordinal, -1 for "no audio"
    double audio_fade_in_seconds = 0.0, audio_fade_out_seconds = 0.0;
    QString text;
    int font_size = 48;
    QString font_family;
    int text_background_opacity_percent = 0;
    QString text_alignment, text_vertical_alignment;  // combo data
    ApplyTrigger trigger = ApplyTrigger::Other;
};

// What the apply needs to know about the clip besides its fields.
struct ApplyContext {
    qint64 playhead_ms = 0;
    qint64 source_width = 1, source_height = 1;  // source pixels
    qint64 source_bound_ms = 1;  // the usable source length, or the sequence length when unknown
    bool has_audio_streams = false;
    bool perspective_available = false;
    QString default_text = QStringLiteral("テキスト");  // already in the interface language
    // The least box height that shows a text (text, size, family, width).
    std::function<int(const QString &, int, const QString &, double)> minimum_text_height;
};

struct ApplyOutcome {
    bool refused = false;
    QString warning_title;  // source texts
    QString warning_text;
    QStringList warning_values;  // for {0} in the text
    // A crossing four-point shape: the glue reloads the controls.
    bool reload_controls = false;
    bool fades_fitted = false;
    // A W or H edit moved x or y: the boxes show these.
    std::optional<QPointF> compensated_position;
};

// Reads every field into the clip.  A refusal (end not after start, source
// range outside the source, a crossing four-point shape) returns the
// warning and leaves the clip unchanged.  Fields take their controls'
// precision on every apply.
ApplyOutcome apply_inspector_fields(LayerState &state, const InspectorFields &fields, const ApplyContext &context);

// ---------------------------------------------------------------------------
// One-step controls.

// "off", "auto", "tff" or "bff"; anything else (empty included) is "off".
QString normalized_deinterlace_mode(const QString &value);
// The FFmpeg filter of the clip's deinterlace mode (normalized first); none
// for "off".
std::optional<QString> ffmpeg_deinterlace_filter(const LayerState &state);

// Sets the rate (clamped 0.25..4): the clip's length follows its source
// span, transform and volume keyframes keep their place in proportion, the
// fades are fitted to the new length.  False (and nothing changed) when the
// rate is already within 0.0001.
bool apply_playback_rate(LayerState &state, double rate);

struct ShapeControls {
    QString type;  // the combo's data
    bool fill_checked = false;
    bool stroke_checked = false;
    double stroke_width = 4.0;
    double corner_radius = 0.0;
};
// Writes the style; a line or arrow always strokes and never fills.  A clip
// still named after its previous type (`automatic_names`) takes
// `new_type_name`; a name the user gave stays.
void apply_shape_controls(LayerState &state, const ShapeControls &controls, const QStringList &automatic_names,
                          const QString &new_type_name);

// The name a recoloured colour matte takes: the new automatic name when the
// current one is automatic ("カラーマット #RRGGBB", in the source or the
// interface language), else the current name.
QString recoloured_matte_name(const QString &current_name, const QString &previous_colour, const QString &new_colour,
                              const QString &translated_word);

// ---------------------------------------------------------------------------
// Edits over clip records.

using canvas::LayerEditResult;
using canvas::LayerRecords;

// History labels of the inspector edits (source texts).
inline const QString FIELDS_LABEL = QStringLiteral("レイヤー設定を変更");
inline const QString CANVAS_CROP_LABEL = QStringLiteral("プレビュー上でクロップ");
inline const QString RESET_CROP_LABEL = QStringLiteral("クロップをリセット");
inline const QString DEINTERLACE_LABEL = QStringLiteral("インターレース解除を変更");
inline const QString SHAPE_LABEL = QStringLiteral("図形設定を変更");
inline const QString MATTE_COLOUR_LABEL = QStringLiteral("カラーマット色を変更");
inline const QString COLOR_ADJUST_LABEL = QStringLiteral("カラー調整を変更");
inline const QString COLOR_RESET_LABEL = QStringLiteral("カラー調整をリセット");
inline const QString CHROMA_LABEL = QStringLiteral("クロマキーを変更");
inline const QString CHROMA_RESET_LABEL = QStringLiteral("クロマキーをリセット");
inline const QString BACKGROUND_BLUR_LABEL = QStringLiteral("背景ぼかし埋めを変更");
inline const QString DROP_SHADOW_LABEL = QStringLiteral("ドロップシャドウを変更");
inline const QString DROP_SHADOW_RESET_LABEL = QStringLiteral("ドロップシャドウをリセット");
// {0}: clip count, {1}: the rate with two decimals.
inline const QString PLAYBACK_RATE_LABEL_TEMPLATE = QStringLiteral("{0}クリップの再生速度を{1}倍に変更");

// Every field of the inspector into one clip (apply_inspector_fields).
// Changed under FIELDS_LABEL when any stored value moved; a refusal carries
// its warning in `outcome` and leaves the records as they were.
struct FieldsApplyResult {
    LayerEditResult edit;
    ApplyOutcome outcome;
};
FieldsApplyResult apply_inspector_fields(LayerRecords &layers, const QString &layer_id, const InspectorFields &fields,
                                         const ApplyContext &context);

// Whether a clip edited from `before` to `after` needs the forced pass of
// the preview players: its time span, source range, rate, sound, opacity,
// fades or keyframes moved (what the players and the pass read).  A move,
// resize, crop, shape or text change alone is drawn by the clip's canvas
// item, which follows the project model.
bool player_pass_needed(const LayerState &before, const LayerState &after);

// A crop (apply_crop_geometry_change) of a clip whose source is
// source_width x source_height pixels.  Changed under `label` whenever the
// clip exists (a finished canvas crop is recorded even when it ends where
// it began; the history drops an empty step).
struct CropRequest {
    QString layer_id;
    qint64 source_width = 1, source_height = 1;
    qint64 left = 0, top = 0, right = 0, bottom = 0;
    QString label = CANVAS_CROP_LABEL;
};
LayerEditResult set_layer_crop(LayerRecords &layers, const CropRequest &request);

// The colour fields the inspector's colour buttons set.
enum class ColourField { Font, TextBackground, ShapeFill, ShapeStroke };
// The clip's colour text of that field.
QString &colour_field(LayerState &clip, ColourField field);
const QString &colour_field(const LayerState &clip, ColourField field);

// A colour field of a clip of `kind` ("#rrggbb" as given); unchanged for a
// clip of another kind, changed under `label` otherwise.
struct ColourRequest {
    QString layer_id;
    ClipKind kind = ClipKind::Unknown;
    ColourField field = ColourField::Font;
    QString colour;
    QString label;
};
LayerEditResult set_layer_colour(LayerRecords &layers, const ColourRequest &request);

// The deinterlace mode of a base or video clip (normalized first);
// unchanged when the normalized mode is already stored.
LayerEditResult set_layer_deinterlace_mode(LayerRecords &layers, const QString &layer_id, const QString &requested);

// apply_playback_rate for each named clip with a source range (base, audio,
// video); the label counts the clips that changed.  Unchanged when none did.
LayerEditResult apply_playback_rate(LayerRecords &layers, const QStringList &layer_ids, double rate);

// apply_shape_controls on a shape clip; changed under SHAPE_LABEL when a
// stored value moved.
LayerEditResult apply_shape_controls(LayerRecords &layers, const QString &layer_id, const ShapeControls &controls,
                                     const QStringList &automatic_names, const QString &new_type_name);

// A colour matte's new colour with its automatic name (recoloured_matte_name);
// unchanged when the colour is the stored one.
LayerEditResult recolour_matte(LayerRecords &layers, const QString &layer_id, const QString &colour,
                               const QString &translated_word);

// The effect commits and resets.  A clip outside the effect's kinds is
// unchanged.  A commit is named changed whenever the clip takes the effect
// (the slider's last value is recorded; an equal step records nothing); a
// reset is unchanged when there is nothing to reset.
LayerEditResult commit_color_adjustments(LayerRecords &layers, const QString &layer_id, const ColorSliders &sliders,
                                         const EngineFeatures &features);
LayerEditResult reset_color_adjustments(LayerRecords &layers, const QString &layer_id, const EngineFeatures &features);
LayerEditResult commit_chroma_key(LayerRecords &layers, const QString &layer_id, const ChromaControls &controls);
LayerEditResult reset_chroma_key(LayerRecords &layers, const QString &layer_id);
LayerEditResult commit_background_blur(LayerRecords &layers, const QString &layer_id, bool enabled, int strength);
LayerEditResult commit_drop_shadow(LayerRecords &layers, const QString &layer_id, const ShadowControls &controls);
LayerEditResult reset_drop_shadow(LayerRecords &layers, const QString &layer_id);

}  // namespace velmora::inspector
