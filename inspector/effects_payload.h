#pragma once
// The effects payload: a clip's effect settings grouped by category (see
// effect_categories.h), with every time as a ratio of the clip's length and
// every crop as a ratio of the source size, so that it can be laid onto a
// clip of another length or resolution.  This file builds it from a clip,
// tells which categories a clip offers, reads it back from clipboard bytes
// (upgrading the older flat layout), and holds the two numeric tools the
// writer and the appliers share: the time ratio and the sampling of ratio
// points.
//
// A payload read back here has not been checked strictly: it may come from
// another program.  The reader only bounds its size and depth; the appliers
// (effect_appliers.h) take every value with a default and a clamp.  A
// number that is not finite (a JSON NaN, a text "inf", 1e400) never reads
// as a number here, so it cannot reach a clip.

#include "core/json.h"
#include "inspector/effect_categories.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velmora {
struct LayerState;
}

namespace velmora::inspector {

// Largest clipboard text read back, in bytes, and deepest nesting: a
// payload the program writes is a few kilobytes and four levels deep.
inline constexpr qsizetype EFFECTS_CLIPBOARD_MAX_BYTES = 8 * 1024 * 1024;
inline constexpr int EFFECTS_CLIPBOARD_MAX_DEPTH = 64;

// ---- Reading members -----------------------------------------------------------

// A JSON number unchanged, true/false as 1/0, a text holding a decimal
// number (blanks around it allowed); none for anything else and for every
// value that is not finite.
std::optional<double> effect_number(const Json &value);
// A number cut toward zero, true/false as 1/0, or a text holding a whole
// number; none otherwise (and for values that are not finite).
std::optional<std::int64_t> effect_integer(const Json &value);

// ---- Ratios and sampling ---------------------------------------------------------

// (time - start) / max(1, duration), clamped to 0..1.
double effect_ratio(std::int64_t time_ms, std::int64_t start_ms, std::int64_t duration_ms);

struct RatioPoint {
    double ratio = 0.0;  // 0..1
    double value = 0.0;
};
// Points sorted by ratio, equal ratios keeping their order.
void sort_ratio_points(QList<RatioPoint> &points);
// Piecewise-linear value of sorted points at a ratio (clamped to 0..1): the
// first value at or before the first point, the last at or after the last,
// otherwise interpolated in the first enclosing pair; the fallback without
// points.
double sample_ratio_points(const QList<RatioPoint> &points, double ratio, double fallback);
// The readable points of a JSON list: each object's "ratio" (0 when absent,
// clamped to 0..1) and "value" (the fallback when absent); items that are
// no object, or whose ratio or value does not read, are left out.  Sorted.
QList<RatioPoint> read_ratio_points(const Json &points, double fallback);
// read_ratio_points, then sample_ratio_points.
double sample_effect_points(const Json &points, double ratio, double fallback);

// ---- What a clip offers -----------------------------------------------------------

struct EffectClipFacts {
    bool perspective_usable = false;  // the engine offers the four-point warp now
    bool has_audio_stream = false;    // the clip's probe lists at least one audio stream
};
// The categories the clip offers, in availability order.  Perspective needs
// the warp usable or saved on the clip; audio needs a probed audio stream.
QList<EffectCategory> available_effect_categories(const LayerState &clip, const EffectClipFacts &facts);

// ---- Writing ---------------------------------------------------------------------

// A version 3 payload of the chosen categories, written in writer order
// whatever order they come in (the shape category only for a shape clip).
// `source_width` and `source_height` are the source size of the crop
// ratios (each taken as at least 1).
Json build_effects_payload(const LayerState &clip, const QList<EffectCategory> &categories, std::int64_t source_width,
                           std::int64_t source_height);
// Compact UTF-8 JSON text, non-ASCII characters written as themselves.
QByteArray effects_payload_bytes(const Json &payload);

// ---- Reading ---------------------------------------------------------------------

// A payload in category layout: unchanged when its "categories" object has
// at least one object member, else upgraded from the flat layout (version
// 2); none when it is not an effects payload or carries no category.
std::optional<Json> effects_payload_in_category_layout(const Json &payload);
// The clipboard bytes decoded (UTF-8), parsed within the size and depth
// bounds, and brought to category layout; none on any failure.
std::optional<Json> read_effects_clipboard_bytes(const QByteArray &bytes);

// The member names of the payload's "categories" in their own order.
QStringList effects_payload_category_keys(const Json &payload);

// The labels of keys (untranslated source texts; a key that is no category
// is its own label).
QStringList effect_category_source_labels(const QStringList &keys);

}  // namespace velmora::inspector
