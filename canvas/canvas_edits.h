#pragma once
// Rules of the edits the user finishes on the preview canvas: which clips a
// canvas gesture may transform or crop, the clamps applied to the values the
// canvas reports, the four-corner warp presets, the selection a click on a
// layer asks for, and the boxes a committed group transform hands out.
//
// Plain functions over values; the main window's canvas edit slots call
// them and commit the results.  Nothing here touches a clip record, an item
// or the history, and nothing raises: malformed input gives an empty or
// unchanged answer.

#include "core/model.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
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

}  // namespace velmora::canvas
