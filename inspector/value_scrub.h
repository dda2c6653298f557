#pragma once
// Rules of dragging an inspector value label, free of widgets.  A drag
// previews its values on the clip (the record and its canvas item, no
// history) at most once per coalescing period and ends in one undo step for
// that clip.  There are two families: the basic transform (position, size,
// anchor, opacity, rotation) and the effect value groups (crop, the four
// corners, volume, fades, shape stroke and corner radius).
//
// The functions here write one preview into a clip record from the values
// the spin boxes hold; the controller reads the boxes, keeps the drag's
// state and pushes the record to the canvas.

#include "core/model.h"

#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace velmora::inspector {

// How long previews are coalesced: at most one preview per period.
inline constexpr int SCRUB_PREVIEW_PERIOD_MS = 16;

// ---- Basic transform ----------------------------------------------------------

// The field a basic transform label drags ("x", "y", "width", "height",
// "anchor_x", "anchor_y", "opacity", "rotation"); any other word is None.
enum class BasicScrubField { None, X, Y, Width, Height, AnchorX, AnchorY, Opacity, Rotation };
BasicScrubField basic_scrub_field_of(const QString &word);

inline const QString BASIC_SCRUB_LABEL = QStringLiteral("基本変形をドラッグ変更");

// What the transform boxes hold, in their own units.
struct BasicScrubControls {
    QRectF rect;                   // x, y, width, height boxes
    double opacity_percent = 100;  // 0..100
    double rotation = 0.0;         // degrees
    bool aspect_locked = true;
    double anchor_x_percent = 50.0, anchor_y_percent = 50.0;
};

// One basic transform preview written into the clip.  For "width" and
// "height" the box is resized about the anchor point from `previous` (the
// clip's box when the drag began) along the dragged axis only; the other
// fields take the boxes as they stand.  A keyframed clip takes box, opacity
// and rotation in its keyframe at the playhead; others in their own fields.
// Kinds that cannot rotate keep their rotation and anchor.  Returns the box
// written, whose x and y the position boxes then show.
QRectF apply_basic_transform_scrub(LayerState &clip, BasicScrubField field, const BasicScrubControls &controls,
                                   const QRectF &previous, std::pair<std::int64_t, std::int64_t> source_size,
                                   std::int64_t playhead_ms);

// ---- Effect value groups ----------------------------------------------------------

// The group a label belongs to ("crop", "perspective", "audio_volume",
// "fades", "shape_style"); another word is Other.
enum class ScrubGroup { Crop, Perspective, AudioVolume, Fades, ShapeStyle, Other };
ScrubGroup scrub_group_of(const QString &key);
// The undo label of a group's drag.
QString scrub_group_label(ScrubGroup group);
// Whether a group's drag may start on this clip: crop on base, image and
// video; the corners on the transformable kinds; volume on clips with a
// sound stream; fades on clips with pixels or sound; stroke and radius on
// shapes.  Other groups never.
bool scrub_group_supported(ScrubGroup group, const LayerState &clip, bool has_audio_stream);

// The status text after a corner drag that ended on a crossing shape.
inline const QString SCRUB_INVALID_CORNERS_MESSAGE =
    QStringLiteral("四隅が交差する値は適用せず、直前の有効な4点変形へ戻しました。");
inline constexpr int SCRUB_INVALID_CORNERS_MESSAGE_MS = 3500;

// The four corners from the boxes (whole percent): stored with the warp on
// when they form a valid shape; false, and the clip unchanged, otherwise.
bool apply_perspective_scrub(LayerState &clip, const std::array<int, 8> &percents);

// The fade boxes in seconds.
struct FadeScrubValues {
    double visual_in = 0.0, visual_out = 0.0, audio_in = 0.0, audio_out = 0.0;
};
// Each pair converted to whole milliseconds and fitted to the clip's
// length (at least 1 ms): the picture pair for a clip with pixels, the sound
// pair for a clip with a sound stream.  Returns the stored pairs in seconds
// for the boxes to show (the pairs not stored come back as given).
FadeScrubValues apply_fade_scrub(LayerState &clip, const FadeScrubValues &boxes, bool has_audio_stream);

// Stroke width clamped to 0.5..200, corner radius to 0..50.
void apply_shape_style_scrub(LayerState &clip, double stroke_width, double corner_radius);

}  // namespace velmora::inspector
