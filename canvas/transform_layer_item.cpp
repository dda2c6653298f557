/*
 * Holds the display state of one canvas layer and mirrors it into a row of the Quick layer model.
 * A typical setter clamps its input, lets _unchanged decide whether the call can stop, stores the
 * fields and passes the changed roles to _update; _row returns the state as one whole row. Fields
 * have to be stored before _update runs, because during a bulk change the passed values are
 * dropped and only the fields remain. Pictures reach the scene as URLs of session cache files, and
 * the files this layer owns are handed to cleanup by _disown_and_clean or release_cached_assets.
 * For video, the thumbnail and still flags are set ahead of playback and cleared as frames arrive.
 */
#include "canvas/transform_layer_item.h"

#include "canvas/quick_canvas_host.h"
#include "canvas/quick_layer_model.h"
#include "canvas/text_renderer.h"
#include "core/errors.h"
#include "core/numeric.h"
#include "runtime/cache_housekeeping.h"

#include <QColor>
#include <QDir>
#include <QMediaPlayer>
#include <QUrl>
#include <QUuid>
#include <QVideoFrame>

#include <algorithm>
#include <cmath>

namespace velmora::canvas {
namespace {

// The limit itself counts as near. A NaN on either side is never near, so it reads as a change.
bool near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

// The text pictures are session cache files read back at once by the scene:
// the lightest compression (zlib level 1 in Qt's scale) writes them several
// times faster than the default, and a text picture, mostly transparent,
// stays small.
constexpr int TEXT_ASSET_PNG_QUALITY = 80;

// An empty path has to stay an empty string, because the URL fields are tested with isEmpty to
// learn whether a picture exists.
QString file_url(const QString &path) { return path.isEmpty() ? QString() : QUrl::fromLocalFile(path).toString(); }

// "#" and six lower-case hexadecimal digits of a valid colour, else fallback.
QString colour_name(const QString &value, const QString &fallback) {
    // An empty or blank string takes the fallback, as does a name QColor cannot read.
    if (value.trimmed().isEmpty()) return fallback;
    const QColor colour(value.trimmed());
    // The result has one spelling per colour, so the setters can compare colours as strings: "
    // #0F0 " and "#00FF00" both become "#00ff00". Alpha is dropped.
    return colour.isValid() ? colour.name(QColor::HexRgb) : fallback;
}

// Stored as a QObject pointer, not as QMediaPlayer, so the role has one type whether a player is
// set or null.
QVariant player_value(QMediaPlayer *player) { return QVariant::fromValue<QObject *>(player); }

// The order is the index order of _perspective_values: x before y, corners top left, top right,
// bottom left, bottom right. Index 2 is perspectiveTrX, for instance. Reordering one list without
// the other would send values to the wrong corners.
const QStringList CORNER_ROLES{QStringLiteral("perspectiveTlX"), QStringLiteral("perspectiveTlY"),
                               QStringLiteral("perspectiveTrX"), QStringLiteral("perspectiveTrY"),
                               QStringLiteral("perspectiveBlX"), QStringLiteral("perspectiveBlY"),
                               QStringLiteral("perspectiveBrX"), QStringLiteral("perspectiveBrY")};

}  // namespace

// Builds a name from the cleaned layer id, the purpose and a random part. The id "clip 1/a" with
// purpose "text" gives "clip_1_a_text_", then eight hex digits and the cache suffix. The random
// part gives a redrawn picture a new file and thus a new URL, so the URL role really changes.
QString canvas_asset_file_name(const QString &layer_id, const QString &purpose) {
    QString safe;
    for (const QChar c : layer_id) {
        // Only ASCII letters, digits, underscore and hyphen pass. Path separators and dots become
        // underscores, so an id cannot lead out of the cache folder; a character outside the basic
        // plane becomes two underscores, one per UTF-16 unit.
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'_' || c == u'-';
        safe += plain ? c : u'_';
        // Tested after the append, so the cleaned id ends at exactly 64 characters at most.
        if (safe.size() >= 64) break;
    }
    // An empty id still needs a readable stem; the random part keeps two such layers apart.
    if (safe.isEmpty()) safe = QStringLiteral("layer");
    // Id128 is the UUID as 32 hex digits without braces or hyphens, so the first eight characters
    // are all hex digits.
    const QString random = QUuid::createUuid().toString(QUuid::Id128).left(8).toLower();
    return safe + u'_' + purpose + u'_' + random + INTERNAL_IMAGE_CACHE_SUFFIX;
}

// The box and the source have different least sizes: a 10 by 5 source gives a 20 by 20 box but
// keeps 10 by 5 as its source size.
TransformLayerItem::TransformLayerItem(const QString &id, double width, double height, ClipKind item_kind,
                                       QObject *parent)
    : QObject(parent), LayerItem(id, item_kind), _diff_sync_enabled(qml_diff_sync_enabled()) {
    // With the constant as first argument, std::max also returns 20 for a NaN width.
    _width = std::max(20.0, width);
    _height = std::max(20.0, height);
    _source_width = std::max(1.0, width);
    _source_height = std::max(1.0, height);
}

TransformLayerItem::~TransformLayerItem() = default;

// ---- pushing -------------------------------------------------------------------

void TransformLayerItem::_attach(QuickCanvasHost *view) { _view = view; }
// After this the setters still store their fields, but _update sends nothing; such changes show
// only in a row taken from _row later.
void TransformLayerItem::_detach() { _view = nullptr; }

// The one way from the setters to the model. Without a view, or with a view that has no model yet,
// the values are dropped quietly and the fields keep the state.
void TransformLayerItem::_update(const RoleValues &values) {
    if (!_view) return;
    // Inside a bulk change single roles are not sent; the host is told that its rows need
    // rebuilding, which replaces many small updates.
    if (_view->bulk_depth() > 0) {
        _view->mark_rows_rebuild_pending();
        return;
    }
    if (QuickLayerModel *model = _view->layer_model()) model->update(layer_id, values);
}

// Callers store the new box, crop and corners first and ask for the matrix afterwards, as it is
// derived from those fields.
QVariant TransformLayerItem::_matrix_value() const { return QVariant::fromValue(perspective_matrix()); }

// The corners are fractions from 0 to 1 and are applied to the size of the visible, cropped part
// of the box. A new box size or crop therefore alters the matrix although the corners stay the
// same, which is why set_geometry_values and set_crop send it again while perspective is on. With
// perspective off the result is a default transform.
PerspectiveTransform TransformLayerItem::_perspective_matrix() const {
    if (!_perspective_enabled) return {};
    const QRectF visible = visible_local_rect();
    return perspective_transform_for(_perspective_values, visible.width(), visible.height());
}

// The crop edges count source pixels while the box has its own size, so both sizes are needed to
// place the crop inside the box.
QRectF TransformLayerItem::visible_local_rect() const {
    return visible_crop_rect(_width, _height, _source_width, _source_height, _crop_left, _crop_top, _crop_right,
                             _crop_bottom);
}

// The keys are the role names the setters push. A new role has to be added here as well as to its
// setter, or a row built from this map would lack it.
QVariantMap TransformLayerItem::_row() const {
    QVariantMap row;
    row.insert(QStringLiteral("layerId"), layer_id);
    // The base layer is shown as a video layer, so the scene never receives a separate kind name
    // for it.
    row.insert(QStringLiteral("kind"), clip_kind_name(kind == ClipKind::Base ? ClipKind::Video : kind));
    row.insert(QStringLiteral("layerX"), _x);
    row.insert(QStringLiteral("layerY"), _y);
    row.insert(QStringLiteral("layerWidth"), _width);
    row.insert(QStringLiteral("layerHeight"), _height);
    row.insert(QStringLiteral("sourceWidth"), _source_width);
    row.insert(QStringLiteral("sourceHeight"), _source_height);
    row.insert(QStringLiteral("cropLeft"), _crop_left);
    row.insert(QStringLiteral("cropTop"), _crop_top);
    row.insert(QStringLiteral("cropRight"), _crop_right);
    row.insert(QStringLiteral("cropBottom"), _crop_bottom);
    row.insert(QStringLiteral("layerOpacity"), _opacity);
    row.insert(QStringLiteral("layerVisible"), _visible);
    row.insert(QStringLiteral("layerRotation"), _rotation);
    row.insert(QStringLiteral("flipHorizontal"), _flip_horizontal);
    row.insert(QStringLiteral("flipVertical"), _flip_vertical);
    row.insert(QStringLiteral("anchorX"), _anchor_x);
    row.insert(QStringLiteral("anchorY"), _anchor_y);
    row.insert(QStringLiteral("colorBrightness"), _brightness);
    row.insert(QStringLiteral("colorContrast"), _contrast);
    row.insert(QStringLiteral("colorSaturation"), _saturation);
    row.insert(QStringLiteral("colorTemperature"), _temperature);
    row.insert(QStringLiteral("colorTint"), _tint);
    row.insert(QStringLiteral("chromaKeyEnabled"), _chroma_enabled);
    row.insert(QStringLiteral("chromaKeyColor"), _chroma_color);
    row.insert(QStringLiteral("chromaKeySimilarity"), _chroma_similarity);
    row.insert(QStringLiteral("chromaKeySmoothness"), _chroma_smoothness);
    row.insert(QStringLiteral("chromaKeySpill"), _chroma_spill);
    row.insert(QStringLiteral("backgroundBlurEnabled"), _blur_enabled);
    row.insert(QStringLiteral("backgroundBlurStrength"), _blur_strength);
    row.insert(QStringLiteral("dropShadowEnabled"), _shadow_enabled);
    row.insert(QStringLiteral("dropShadowOpacity"), _shadow_opacity);
    row.insert(QStringLiteral("dropShadowBlur"), _shadow_blur);
    row.insert(QStringLiteral("dropShadowOffsetX"), _shadow_offset_x);
    row.insert(QStringLiteral("dropShadowOffsetY"), _shadow_offset_y);
    row.insert(QStringLiteral("perspectiveEnabled"), _perspective_enabled);
    // Walks both lists by the same index; _perspective_values must hold eight entries, which
    // set_perspective checks before it stores a new list.
    for (int i = 0; i < 8; ++i) row.insert(CORNER_ROLES.at(i), _perspective_values.at(i));
    row.insert(QStringLiteral("perspectiveMatrix"), _matrix_value());
    row.insert(QStringLiteral("transformRevision"), _transform_revision);
    row.insert(QStringLiteral("zIndex"), _z);
    row.insert(QStringLiteral("selected"), _selected);
    row.insert(QStringLiteral("primarySelected"), _primary_selected);
    row.insert(QStringLiteral("aspectLocked"), _aspect_locked);
    row.insert(QStringLiteral("locked"), _locked);
    row.insert(QStringLiteral("imageUrl"), _image_url);
    row.insert(QStringLiteral("thumbnailUrl"), _thumbnail_url);
    row.insert(QStringLiteral("useThumbnail"), _use_thumbnail);
    row.insert(QStringLiteral("stillUrl"), _still_url);
    row.insert(QStringLiteral("useStill"), _use_still);
    row.insert(QStringLiteral("textValue"), _text.text);
    // Sent as an int, the same form set_text pushes and _refresh_text_asset lays out with.
    row.insert(QStringLiteral("fontSize"), int(_text.font_size));
    row.insert(QStringLiteral("fontColor"), _text.font_color);
    row.insert(QStringLiteral("fontFamily"), _text.font_family);
    row.insert(QStringLiteral("textAlignment"), text_alignment_word(_text.text_alignment));
    row.insert(QStringLiteral("textVerticalAlignment"), text_vertical_alignment_word(_text.text_vertical_alignment));
    row.insert(QStringLiteral("textBackgroundColor"), _text.text_background_color);
    row.insert(QStringLiteral("textImageUrl"), _text_image_url);
    row.insert(QStringLiteral("textShadowUrl"), _text_shadow_url);
    row.insert(QStringLiteral("textImageWidth"), _text_image_width);
    row.insert(QStringLiteral("textImageHeight"), _text_image_height);
    row.insert(QStringLiteral("textBlockHeight"), _text_block_height);
    row.insert(QStringLiteral("textPadding"), _text_padding);
    row.insert(QStringLiteral("textBackgroundOpacity"), _text.text_background_opacity);
    row.insert(QStringLiteral("matteColor"), _matte_color);
    row.insert(QStringLiteral("shapeType"), _shape.shape_type);
    row.insert(QStringLiteral("shapeFillEnabled"), _shape.fill_enabled);
    row.insert(QStringLiteral("shapeFillColor"), _shape.fill_color);
    row.insert(QStringLiteral("shapeStrokeEnabled"), _shape.stroke_enabled);
    row.insert(QStringLiteral("shapeStrokeColor"), _shape.stroke_color);
    row.insert(QStringLiteral("shapeStrokeWidth"), _shape.stroke_width);
    row.insert(QStringLiteral("shapeCornerRadius"), _shape.corner_radius);
    row.insert(QStringLiteral("cropMode"), _crop_mode);
    row.insert(QStringLiteral("playerObject"), player_value(_player.data()));
    return row;
}

// ---- transform setters ------------------------------------------------------------

void TransformLayerItem::set_geometry_values(double x, double y, double width, double height) {
    // The least box side is 20. The comparison below uses the raised value, so changing the
    // request from 5 to 12 is no change at all.
    const double w = std::max(20.0, width);
    const double h = std::max(20.0, height);
    // The comparison is with the stored value, which stays put when a call is skipped, so small
    // steps add up: two moves of 0.006 leave x alone at first, then differ by 0.012 and are
    // stored.
    if (_unchanged(near(x, _x, 0.01) && near(y, _y, 0.01) && near(w, _width, 0.01) && near(h, _height, 0.01))) return;
    _x = x;
    _y = y;
    _width = w;
    _height = h;
    RoleValues values{{QStringLiteral("layerX"), _x},
                      {QStringLiteral("layerY"), _y},
                      {QStringLiteral("layerWidth"), _width},
                      {QStringLiteral("layerHeight"), _height}};
    // The matrix depends on the box size, so a resize with perspective on must carry a new one in
    // the same update as the box.
    if (_perspective_enabled) values.append({QStringLiteral("perspectiveMatrix"), _matrix_value()});
    _update(values);
    // Comes after the width is stored, because the text wraps at it. Other kinds return at once,
    // and a move or a change of height alone finds the same key and draws nothing.
    _refresh_text_asset();
}

// Changes the fields only: the model is not told and no text picture is drawn. The same least size
// of 20 holds, so the later readers of the fields see a box like the one set_geometry_values would
// store.
void TransformLayerItem::_store_geometry_without_push(const QRectF &box) {
    _x = box.x();
    _y = box.y();
    _width = std::max(20.0, box.width());
    _height = std::max(20.0, box.height());
}

void TransformLayerItem::set_source_size(double width, double height) {
    // At least 1 in each direction, which keeps the source size usable as a divisor.
    const double w = std::max(1.0, width);
    const double h = std::max(1.0, height);
    if (_unchanged(near(w, _source_width, 0.01) && near(h, _source_height, 0.01))) return;
    _source_width = w;
    _source_height = h;
    _update({{QStringLiteral("sourceWidth"), w}, {QStringLiteral("sourceHeight"), h}});
}

void TransformLayerItem::set_crop(double left_value, double top_value, double right_value, double bottom_value) {
    // Cuts toward zero, so 12.9 becomes 12 and -0.5 becomes 0. The limit of 2e9 keeps the value
    // inside the range of int, since converting a larger double would be undefined.
    const auto whole = [](double v) { return int(std::clamp(std::trunc(v), -2e9, 2e9)); };
    // Counting the source as at least 2 pixels keeps the upper bound sw - 2 from going below 0,
    // which std::clamp requires.
    const int sw = std::max<int>(2, int(round_half_even_int(_source_width)));
    const int sh = std::max<int>(2, int(round_half_even_int(_source_height)));
    // Left is settled before right and top before bottom, so the first edge wins and at least 2
    // pixels stay visible. With a source 100 wide, left 90 and right 30, left stays 90 and right
    // is cut to 8.
    const int left = std::clamp(whole(left_value), 0, sw - 2);
    const int right = std::clamp(whole(right_value), 0, sw - left - 2);
    const int top = std::clamp(whole(top_value), 0, sh - 2);
    const int bottom = std::clamp(whole(bottom_value), 0, sh - top - 2);
    if (_unchanged(left == _crop_left && top == _crop_top && right == _crop_right && bottom == _crop_bottom)) return;
    _crop_left = left;
    _crop_top = top;
    _crop_right = right;
    _crop_bottom = bottom;
    RoleValues values{{QStringLiteral("cropLeft"), left},
                      {QStringLiteral("cropTop"), top},
                      {QStringLiteral("cropRight"), right},
                      {QStringLiteral("cropBottom"), bottom}};
    // The crop changes the size of the visible part, and the perspective matrix is made for that
    // size.
    if (_perspective_enabled) values.append({QStringLiteral("perspectiveMatrix"), _matrix_value()});
    _update(values);
}

void TransformLayerItem::setOpacity(double opacity) {
    // Out of range opacity is limited, not refused: 1.5 is stored as 1.
    const double value = std::clamp(opacity, 0.0, 1.0);
    if (_unchanged(near(value, _opacity, 0.0005))) return;
    _opacity = value;
    _update({{QStringLiteral("layerOpacity"), value}});
}

void TransformLayerItem::setVisible(bool visible) {
    if (_unchanged(visible == _visible)) return;
    _visible = visible;
    _update({{QStringLiteral("layerVisible"), visible}});
}

void TransformLayerItem::setZValue(double value) {
    // Two z values that lie no more than 0.01 apart count as the same position in the stack.
    if (_unchanged(near(value, _z, 0.01))) return;
    _z = value;
    _update({{QStringLiteral("zIndex"), value}});
}

void TransformLayerItem::set_rotation(double rotation) {
    // Angles are not wrapped: 0 and 360 are different values here, and the scene receives the
    // number as given.
    if (_unchanged(near(rotation, _rotation, 0.001))) return;
    _rotation = rotation;
    _update({{QStringLiteral("layerRotation"), rotation}});
}

void TransformLayerItem::set_flips(bool horizontal, bool vertical) {
    if (_unchanged(horizontal == _flip_horizontal && vertical == _flip_vertical)) return;
    _flip_horizontal = horizontal;
    _flip_vertical = vertical;
    _update({{QStringLiteral("flipHorizontal"), horizontal}, {QStringLiteral("flipVertical"), vertical}});
}

void TransformLayerItem::set_anchor(double anchor_x, double anchor_y) {
    const double ax = std::clamp(anchor_x, 0.0, 1.0);
    const double ay = std::clamp(anchor_y, 0.0, 1.0);
    // The anchor is a fraction of the box, so it uses the fine tolerance of 0.0005 where positions
    // use 0.01.
    if (_unchanged(near(ax, _anchor_x, 0.0005) && near(ay, _anchor_y, 0.0005))) return;
    _anchor_x = ax;
    _anchor_y = ay;
    _update({{QStringLiteral("anchorX"), ax}, {QStringLiteral("anchorY"), ay}});
}

void TransformLayerItem::set_aspect_locked(bool locked) {
    if (_unchanged(locked == _aspect_locked)) return;
    _aspect_locked = locked;
    _update({{QStringLiteral("aspectLocked"), locked}});
}

void TransformLayerItem::setSelected(bool selected_value, bool primary) {
    // A locked layer cannot become selected, and only a selected layer can be primary. For a
    // locked layer setSelected(true, true) therefore comes out as false, false and usually changes
    // nothing.
    const bool is_selected = selected_value && !_locked;
    const bool is_primary = primary && is_selected;
    if (_unchanged(is_selected == _selected && is_primary == _primary_selected)) return;
    _selected = is_selected;
    _primary_selected = is_primary;
    _update({{QStringLiteral("selected"), is_selected}, {QStringLiteral("primarySelected"), is_primary}});
}

void TransformLayerItem::set_locked(bool locked) {
    if (_unchanged(locked == _locked)) return;
    _locked = locked;
    // Unlocking does not bring back the selection or the crop mode that locking took away; the
    // user has to select the layer again.
    if (!locked) {
        _update({{QStringLiteral("locked"), false}});
        return;
    }
    // Keeps the rule that a locked layer is not selected. Crop mode ends too, and the four roles
    // go out in one update so the scene is not told of the lock without the rest.
    _selected = false;
    _primary_selected = false;
    _crop_mode = false;
    _update({{QStringLiteral("locked"), true},
             {QStringLiteral("selected"), false},
             {QStringLiteral("primarySelected"), false},
             {QStringLiteral("cropMode"), false}});
}

void TransformLayerItem::_set_crop_mode(bool active) {
    if (_unchanged(active == _crop_mode)) return;
    _crop_mode = active;
    _update({{QStringLiteral("cropMode"), active}});
}

void TransformLayerItem::set_color_adjustments(double brightness, double contrast, double saturation,
                                               double temperature, double tint) {
    // Each of the five values is limited to -1..1 before it is compared or stored.
    const double b = std::clamp(brightness, -1.0, 1.0), c = std::clamp(contrast, -1.0, 1.0),
                 s = std::clamp(saturation, -1.0, 1.0), t = std::clamp(temperature, -1.0, 1.0),
                 n = std::clamp(tint, -1.0, 1.0);
    // The group is compared as a whole, so a change in one value stores and sends all five.
    if (_unchanged(near(b, _brightness, 0.0005) && near(c, _contrast, 0.0005) && near(s, _saturation, 0.0005) &&
                   near(t, _temperature, 0.0005) && near(n, _tint, 0.0005)))
        return;
    _brightness = b;
    _contrast = c;
    _saturation = s;
    _temperature = t;
    _tint = n;
    _update({{QStringLiteral("colorBrightness"), b},
             {QStringLiteral("colorContrast"), c},
             {QStringLiteral("colorSaturation"), s},
             {QStringLiteral("colorTemperature"), t},
             {QStringLiteral("colorTint"), n}});
}

void TransformLayerItem::set_chroma_key(bool enabled, const QString &color, double similarity, double smoothness,
                                        double spill) {
    // Falls back to pure green for an empty or unreadable colour. The comparison below works on
    // this normalised name, so a difference in letter case is not a change.
    const QString key = colour_name(color, QStringLiteral("#00ff00"));
    const double si = std::clamp(similarity, 0.0, 1.0), sm = std::clamp(smoothness, 0.0, 1.0),
                 sp = std::clamp(spill, 0.0, 1.0);
    if (_unchanged(enabled == _chroma_enabled && key == _chroma_color && near(si, _chroma_similarity, 0.0005) &&
                   near(sm, _chroma_smoothness, 0.0005) && near(sp, _chroma_spill, 0.0005)))
        return;
    _chroma_enabled = enabled;
    _chroma_color = key;
    _chroma_similarity = si;
    _chroma_smoothness = sm;
    _chroma_spill = sp;
    _update({{QStringLiteral("chromaKeyEnabled"), enabled},
             {QStringLiteral("chromaKeyColor"), key},
             {QStringLiteral("chromaKeySimilarity"), si},
             {QStringLiteral("chromaKeySmoothness"), sm},
             {QStringLiteral("chromaKeySpill"), sp}});
}

void TransformLayerItem::set_background_blur(bool enabled, double strength) {
    const double value = std::clamp(strength, 0.0, 1.0);
    if (_unchanged(enabled == _blur_enabled && near(value, _blur_strength, 0.0005))) return;
    _blur_enabled = enabled;
    _blur_strength = value;
    _update({{QStringLiteral("backgroundBlurEnabled"), enabled}, {QStringLiteral("backgroundBlurStrength"), value}});
}

void TransformLayerItem::set_drop_shadow(bool enabled, double opacity, double blur, double offset_x, double offset_y) {
    // Limits are 0..1 for the opacity, 0..64 for the blur and -500..500 for each offset.
    const double o = std::clamp(opacity, 0.0, 1.0), b = std::clamp(blur, 0.0, 64.0),
                 dx = std::clamp(offset_x, -500.0, 500.0), dy = std::clamp(offset_y, -500.0, 500.0);
    // The opacity is a fraction and is compared at 0.0005, the blur and offsets at 0.01. A text
    // layer needs no new picture after this, since neither of its pictures depends on these
    // values.
    if (_unchanged(enabled == _shadow_enabled && near(o, _shadow_opacity, 0.0005) && near(b, _shadow_blur, 0.01) &&
                   near(dx, _shadow_offset_x, 0.01) && near(dy, _shadow_offset_y, 0.01)))
        return;
    _shadow_enabled = enabled;
    _shadow_opacity = o;
    _shadow_blur = b;
    _shadow_offset_x = dx;
    _shadow_offset_y = dy;
    _update({{QStringLiteral("dropShadowEnabled"), enabled},
             {QStringLiteral("dropShadowOpacity"), o},
             {QStringLiteral("dropShadowBlur"), b},
             {QStringLiteral("dropShadowOffsetX"), dx},
             {QStringLiteral("dropShadowOffsetY"), dy}});
}

void TransformLayerItem::set_perspective(bool enabled, const QList<double> &values) {
    // Both loops below index eight values, so a list of another length is ignored as a whole.
    if (values.size() != 8) return;
    QList<double> clamped;
    // Infinity and NaN are passed on as they are. Clamping would turn infinity into an ordinary 1
    // and hide it from the validity check on the next line.
    for (double value : values) clamped << (std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : value);
    // An invalid set of corners drops the whole call, the enabled flag included, and the earlier
    // corners stay in force.
    if (!_perspective_values_valid(clamped)) return;
    bool same = enabled == _perspective_enabled;
    for (int i = 0; i < 8 && same; ++i) same = near(clamped[i], _perspective_values[i], 0.0005);
    if (_unchanged(same)) return;
    // Flag and corners are both stored before _matrix_value is asked for, otherwise the pushed
    // matrix would belong to the old shape.
    _perspective_enabled = enabled;
    _perspective_values = clamped;
    RoleValues pushed{{QStringLiteral("perspectiveEnabled"), enabled}};
    for (int i = 0; i < 8; ++i) pushed.append({CORNER_ROLES.at(i), clamped[i]});
    pushed.append({QStringLiteral("perspectiveMatrix"), _matrix_value()});
    _update(pushed);
}

void TransformLayerItem::force_transform_resync(const TransformResync &values) {
    // Does not ask _unchanged: the values are stored and pushed even when they equal the present
    // ones, for a scene whose own copy may have drifted from the fields.
    _x = values.geometry.x();
    _y = values.geometry.y();
    _width = std::max(20.0, values.geometry.width());
    _height = std::max(20.0, values.geometry.height());
    // The crop is taken as stored in the document, without set_crop's clamps.
    _crop_left = values.crop_left;
    _crop_top = values.crop_top;
    _crop_right = values.crop_right;
    _crop_bottom = values.crop_bottom;
    // Same treatment as in set_perspective: finite values are limited to 0..1, others go on
    // unaltered to the check.
    QList<double> corners;
    for (double value : values.perspective_values) corners << (std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : value);
    if (_perspective_values_valid(corners)) {
        _perspective_values = corners;
        _perspective_enabled = values.perspective_enabled;
    } else {
        // Here invalid corners are not just ignored as in set_perspective. The layer goes back to
        // the default corners with perspective off, so nothing of its earlier shape survives a
        // resync.
        _perspective_values = DEFAULT_PERSPECTIVE_VALUES;
        _perspective_enabled = false;
    }
    _rotation = values.rotation;
    _flip_horizontal = values.flip_horizontal;
    _flip_vertical = values.flip_vertical;
    _anchor_x = std::clamp(values.anchor_x, 0.0, 1.0);
    _anchor_y = std::clamp(values.anchor_y, 0.0, 1.0);
    // Gives the row one role that differs after each resync, so the scene can notice it even when
    // the geometry roles hold the same numbers as before.
    ++_transform_revision;
    RoleValues pushed{{QStringLiteral("layerX"), _x},
                      {QStringLiteral("layerY"), _y},
                      {QStringLiteral("layerWidth"), _width},
                      {QStringLiteral("layerHeight"), _height},
                      {QStringLiteral("cropLeft"), _crop_left},
                      {QStringLiteral("cropTop"), _crop_top},
                      {QStringLiteral("cropRight"), _crop_right},
                      {QStringLiteral("cropBottom"), _crop_bottom},
                      {QStringLiteral("perspectiveEnabled"), _perspective_enabled}};
    for (int i = 0; i < 8; ++i) pushed.append({CORNER_ROLES.at(i), _perspective_values[i]});
    // Sent whether or not perspective is on, so switching it off here also replaces the old matrix
    // with the default one.
    pushed.append({QStringLiteral("perspectiveMatrix"), _matrix_value()});
    pushed.append({QStringLiteral("layerRotation"), _rotation});
    pushed.append({QStringLiteral("flipHorizontal"), _flip_horizontal});
    pushed.append({QStringLiteral("flipVertical"), _flip_vertical});
    pushed.append({QStringLiteral("anchorX"), _anchor_x});
    pushed.append({QStringLiteral("anchorY"), _anchor_y});
    pushed.append({QStringLiteral("transformRevision"), _transform_revision});
    _update(pushed);
    // A text picture wraps at the box width: a new width needs a new picture.
    _refresh_text_asset();
}

void TransformLayerItem::set_canvas_size(double width, double height) {
    // Stored for this item only; nothing goes to the model. The lower limit of 1 keeps the size
    // above zero.
    _canvas_width = std::max(1.0, width);
    _canvas_height = std::max(1.0, height);
}

void TransformLayerItem::set_snap_enabled(bool enabled) { _snap_enabled = enabled; }

// ---- content ----------------------------------------------------------------------

void TransformLayerItem::_disown_and_clean(const QString &path) {
    // The removal reports whether the path was owned, so a shared file is left alone and an owned
    // one is handed to cleanup only once.
    if (_cached_asset_paths.remove(path)) schedule_session_cache_file_cleanup(path);
}

// Writes the picture under a new name and returns its URL. A null pixmap or a failed save gives an
// empty string, which the callers store as having no picture.
QString TransformLayerItem::_cache_pixmap(const QPixmap &pixmap, const QString &purpose) {
    if (pixmap.isNull()) return {};
    const QString path = QDir(quick_canvas_session_cache_dir()).filePath(canvas_asset_file_name(layer_id, purpose));
    if (!pixmap.save(path, "PNG")) return {};
    // Ownership starts only after the save worked, so the set does not gain names of files that
    // failed to save.
    _own(path);
    return file_url(path);
}

void TransformLayerItem::set_player(QMediaPlayer *player) {
    if (_unchanged(player == _player.data())) return;
    _player = player;
    // Frames of the former player say nothing about the new one. With the flag cleared,
    // begin_video_frame_wait and show_thumbnail can put the thumbnail up again until the new
    // player delivers.
    _has_live_video_frame = false;
    _visual_bridge_active = false;
    _update({{QStringLiteral("playerObject"), player_value(player)}});
}

void TransformLayerItem::set_image(const QPixmap &pixmap) {
    // Each call writes a new file, without a comparison against the old picture. The earlier file
    // stays owned until release_cached_assets.
    _image_url = _cache_pixmap(pixmap, QStringLiteral("image"));
    _update({{QStringLiteral("imageUrl"), _image_url}});
    // The crop and the perspective are worked out from the source size, so it follows the picture.
    // A null pixmap is 0 by 0 and is stored as 1 by 1.
    set_source_size(pixmap.width(), pixmap.height());
}

void TransformLayerItem::set_thumbnail(const QPixmap &pixmap) {
    // Sets only what the thumbnail is, not whether it shows; begin_video_frame_wait,
    // show_thumbnail and begin_visual_bridge decide that.
    _thumbnail_url = _cache_pixmap(pixmap, QStringLiteral("thumb"));
    _update({{QStringLiteral("thumbnailUrl"), _thumbnail_url}});
}

void TransformLayerItem::set_thumbnail_path(const QString &path) {
    const QString url = file_url(path);
    if (_unchanged(url == _thumbnail_url)) return;
    // The layer takes the file over: release_cached_assets may hand it to cleanup, so no other
    // layer should depend on it. For a file used by several layers there is
    // set_thumbnail_path_shared.
    if (!path.isEmpty()) _own(path);
    _thumbnail_url = url;
    _update({{QStringLiteral("thumbnailUrl"), url}});
}

void TransformLayerItem::set_thumbnail_path_shared(const QString &path) {
    // Like set_thumbnail_path but without _own, so this call does not make the layer responsible
    // for the file.
    const QString url = file_url(path);
    if (_unchanged(url == _thumbnail_url)) return;
    _thumbnail_url = url;
    _update({{QStringLiteral("thumbnailUrl"), url}});
}

void TransformLayerItem::clear_thumbnail_source() {
    // Clears the URL and the flag together, as a shown thumbnail without a URL would leave nothing
    // to draw. An owned file stays owned.
    if (_unchanged(_thumbnail_url.isEmpty() && !_use_thumbnail)) return;
    _thumbnail_url.clear();
    _use_thumbnail = false;
    _update({{QStringLiteral("thumbnailUrl"), QString()}, {QStringLiteral("useThumbnail"), false}});
}

// Only makes up a path in the session cache folder; no file is created and no layer owns it yet.
QString TransformLayerItem::allocate_thumbnail_path(const QString &id) {
    return QDir(quick_canvas_session_cache_dir()).filePath(canvas_asset_file_name(id, QStringLiteral("thumb")));
}

void TransformLayerItem::set_high_res_still_path(const QString &path) {
    // The file is not taken over with _own, so its lifetime remains with the caller.
    const QString url = file_url(path);
    if (_unchanged(url == _still_url)) return;
    _still_url = url;
    _update({{QStringLiteral("stillUrl"), url}});
}

void TransformLayerItem::show_high_res_still(bool show) {
    // A still can only show once it has a path, so set_high_res_still_path has to come first;
    // asking earlier stores false and is not remembered.
    const bool value = show && !_still_url.isEmpty();
    if (_unchanged(value == _use_still)) return;
    _use_still = value;
    _update({{QStringLiteral("useStill"), value}});
}

void TransformLayerItem::clear_high_res_still() {
    if (_unchanged(_still_url.isEmpty() && !_use_still)) return;
    _still_url.clear();
    _use_still = false;
    _update({{QStringLiteral("stillUrl"), QString()}, {QStringLiteral("useStill"), false}});
}

void TransformLayerItem::set_text(const TextStyle &style) {
    // The item lays out the size as an int, at least 8 (as the row shows it).
    const TextStyle normal = normalized_item_text_style(style);
    // An equal style is skipped only if a picture has been made. Without the key test a first call
    // with the default style, or a call after release_cached_assets, would return here and leave
    // the layer with no picture.
    if (_unchanged(normal == _text && _text_asset_key.has_value())) return;
    _text = normal;
    _update({{QStringLiteral("textValue"), _text.text},
             {QStringLiteral("fontSize"), int(_text.font_size)},
             {QStringLiteral("fontColor"), _text.font_color},
             {QStringLiteral("fontFamily"), _text.font_family},
             {QStringLiteral("textAlignment"), text_alignment_word(_text.text_alignment)},
             {QStringLiteral("textVerticalAlignment"), text_vertical_alignment_word(_text.text_vertical_alignment)},
             {QStringLiteral("textBackgroundColor"), _text.text_background_color},
             {QStringLiteral("textBackgroundOpacity"), _text.text_background_opacity}});
    // The new style is already stored and pushed. A change of background or vertical alignment
    // alone ends at the key test, since the scene gets those as roles of their own.
    _refresh_text_asset();
}

// Draws the text and its shadow as two picture files and swaps them in for the old pair. Fields,
// key and ownership change only after both files are written, so a refusal by render_text_block or
// a failed save leaves the former pair in place.
void TransformLayerItem::_refresh_text_asset() {
    if (kind != ClipKind::Text) return;
    const int size = int(_text.font_size);
    // Lists what the pictures depend on. The width enters as the rounded wrap width: 300.2 and
    // 300.4 both give 300, so dragging by fractions of a pixel draws nothing new. Anything added
    // to the render calls below must be added here too, or a change to it would keep the old
    // picture.
    const QVariantList key{_text.text, size, _text.font_family, _text.font_color, text_width(_width),
                           text_alignment_word(_text.text_alignment)};
    if (_text_asset_key && *_text_asset_key == key) return;
    // Throws ValueError when the block would be too large. The caller has stored and pushed its
    // own change by then, so only the picture lags behind.
    const TextRaster raster = render_text_block(_text.text, size, _text.font_family, _text.font_color, _width,
                                                _text.text_alignment);
    // The same layout in black. Opacity, blur and offset are not painted in but travel as roles,
    // so one shadow picture serves them all.
    const TextRaster shadow = render_text_block(_text.text, size, _text.font_family, QStringLiteral("#000000"),
                                                _width, _text.text_alignment);
    const QDir folder(quick_canvas_session_cache_dir());
    const QString text_path = folder.filePath(canvas_asset_file_name(layer_id, QStringLiteral("text")));
    const QString shadow_path = folder.filePath(canvas_asset_file_name(layer_id, QStringLiteral("textshadow")));
    if (!raster.image.save(text_path, "PNG", TEXT_ASSET_PNG_QUALITY) ||
        !shadow.image.save(shadow_path, "PNG", TEXT_ASSET_PNG_QUALITY)) {
        // Reached when either file cannot be written, because the scene needs the pair to match.
        throw IoError(TEXT_PREVIEW_SAVE_FAILED_MESSAGE);
    }
    // The old pair is given up only now that its replacement exists on disk.
    for (const QString &old : std::as_const(_text_asset_paths)) _disown_and_clean(old);
    _text_asset_paths = {text_path, shadow_path};
    _own(text_path);
    _own(shadow_path);
    // Set after the saves: a key stored earlier would make the next call believe the picture was
    // there.
    _text_asset_key = key;
    _text_image_url = file_url(text_path);
    _text_shadow_url = file_url(shadow_path);
    // Size, block height and padding are taken from the coloured picture alone and describe the
    // shadow as well, which is laid out with the same text, font and width.
    _text_image_width = raster.image.width();
    _text_image_height = raster.image.height();
    _text_block_height = raster.block_height;
    _text_padding = raster.padding;
    _update({{QStringLiteral("textImageUrl"), _text_image_url},
             {QStringLiteral("textShadowUrl"), _text_shadow_url},
             {QStringLiteral("textImageWidth"), _text_image_width},
             {QStringLiteral("textImageHeight"), _text_image_height},
             {QStringLiteral("textBlockHeight"), _text_block_height},
             {QStringLiteral("textPadding"), _text_padding}});
}

void TransformLayerItem::set_color_matte(const QString &color) {
    // An empty or unreadable colour gives black, and the normalised name makes the comparison
    // below independent of spelling.
    const QString value = colour_name(color, QStringLiteral("#000000"));
    if (_unchanged(value == _matte_color)) return;
    _matte_color = value;
    _update({{QStringLiteral("matteColor"), value}});
}

void TransformLayerItem::set_shape(const ShapeContent &content) {
    // Normalised before the comparison, so input that differs only in ways the normalising removes
    // pushes nothing.
    const ShapeContent normal = normalized_shape_content(content);
    if (_unchanged(normal == _shape)) return;
    _shape = normal;
    _update({{QStringLiteral("shapeType"), _shape.shape_type},
             {QStringLiteral("shapeFillEnabled"), _shape.fill_enabled},
             {QStringLiteral("shapeFillColor"), _shape.fill_color},
             {QStringLiteral("shapeStrokeEnabled"), _shape.stroke_enabled},
             {QStringLiteral("shapeStrokeColor"), _shape.stroke_color},
             {QStringLiteral("shapeStrokeWidth"), _shape.stroke_width},
             {QStringLiteral("shapeCornerRadius"), _shape.corner_radius}});
}

void TransformLayerItem::begin_video_frame_wait() {
    // Puts the thumbnail up while the player has not delivered a frame. With no thumbnail, or once
    // a frame has come, it does nothing; the first valid frame takes the thumbnail down again in
    // _on_video_frame_changed.
    if (_thumbnail_url.isEmpty() || _has_live_video_frame) return;
    if (_unchanged(_use_thumbnail)) return;
    _use_thumbnail = true;
    _update({{QStringLiteral("useThumbnail"), true}});
}

void TransformLayerItem::show_thumbnail(bool show, bool force) {
    // Hiding the thumbnail also ends a bridge, otherwise the flag would go on protecting a
    // thumbnail shown later.
    if (!show) _visual_bridge_active = false;
    // Without force a live frame wins: show true and force false after a frame has arrived gives
    // false, so the call then hides a thumbnail that is up. With force the thumbnail covers the
    // live picture, but a URL is needed in both cases.
    const bool value = show && !_thumbnail_url.isEmpty() && (force || !_has_live_video_frame);
    if (_unchanged(value == _use_thumbnail)) return;
    _use_thumbnail = value;
    _update({{QStringLiteral("useThumbnail"), value}});
}

// Keeps the thumbnail over the video while frames go on arriving. Returns false and changes
// nothing when there is no thumbnail, so the caller knows that nothing covers the layer.
bool TransformLayerItem::begin_visual_bridge() {
    if (_thumbnail_url.isEmpty()) return false;
    _visual_bridge_active = true;
    if (!_use_thumbnail) {
        _use_thumbnail = true;
        _update({{QStringLiteral("useThumbnail"), true}});
    }
    return true;
}

void TransformLayerItem::end_visual_bridge() {
    // The thumbnail goes down whether or not a live frame has arrived in the meantime, so the
    // caller chooses the moment.
    _visual_bridge_active = false;
    if (_use_thumbnail) {
        _use_thumbnail = false;
        _update({{QStringLiteral("useThumbnail"), false}});
    }
}

void TransformLayerItem::_on_video_frame_changed(const QVideoFrame *frame, bool playback_active) {
    // An invalid frame does not count as arrived. A null pointer does: it reports a frame without
    // handing it over.
    if (frame && !frame->isValid()) return;
    _has_live_video_frame = true;
    // Counts each accepted frame, so a caller can compare two readings to see whether a new one
    // came. set_player does not reset it.
    ++_live_video_frame_serial;
    // Frames arrive often, and usually nothing covers the video, so the work ends here. The flag
    // and the counter are updated above so that they also hold in that case.
    if (!_use_thumbnail && !_use_still) return;
    RoleValues values;
    // During a bridge the thumbnail stays up although frames arrive; end_visual_bridge takes it
    // down.
    if (_use_thumbnail && !_visual_bridge_active) {
        _use_thumbnail = false;
        values.append({QStringLiteral("useThumbnail"), false});
    }
    // A frame that arrives without playback, as after a seek while paused, leaves the still in
    // place; only running playback replaces it.
    if (_use_still && playback_active) {
        _use_still = false;
        values.append({QStringLiteral("useStill"), false});
    }
    if (!values.isEmpty()) _update(values);
}

void TransformLayerItem::release_cached_assets(bool delete_files) {
    // With false the files stay on disk and the layer merely forgets them, which suits a caller
    // that still needs them. Shared thumbnails and stills were not recorded by their setters, so
    // those calls do not expose them to cleanup.
    if (delete_files) {
        for (const QString &path : std::as_const(_cached_asset_paths)) schedule_session_cache_file_cleanup(path);
    }
    _cached_asset_paths.clear();
    // Only the fields are cleared and nothing is pushed, so a row already in the model keeps its
    // old URLs until the caller removes or rebuilds it.
    _image_url.clear();
    _thumbnail_url.clear();
    _still_url.clear();
    _text_image_url.clear();
    _text_shadow_url.clear();
    _use_thumbnail = false;
    _use_still = false;
    // Without this reset set_text with an unchanged style would return early, and the layer would
    // stay without a text picture after a release.
    _text_asset_key.reset();
    _text_asset_paths.clear();
}

}  // namespace velmora::canvas
