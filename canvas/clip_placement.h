#pragma once
// Where new clips land on the canvas and how long generated clips last:
// the plain rules behind the main window's clip creation commands, and the
// limits of what a large selection puts on the canvas.  No widgets; every
// size is in canvas pixels, every time in milliseconds.

#include "core/text_style.h"

#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velmora::canvas {

inline constexpr std::int64_t DEFAULT_TEXT_DURATION_MS = 5000;
inline constexpr int TEXT_NAME_MAX_CHARS = 40;

// A source of (source_w, source_h) fitted into fraction x the canvas and
// centred.  Fractions: 0.36 for images, 0.42 for overlay videos, 1.0 for
// clips of the main sequence.
QRectF fitted_media_box(double source_w, double source_h, double canvas_w, double canvas_h, double fraction);

// The shape key as creation takes it: the text trimmed ("rectangle" when
// empty), and "rectangle" unless it is a key of the shape table (no aliases).
QString creation_shape_key(const QString &shape_type);
// The default box of a new shape, centred on a canvas of at least 1 x 1.
QRectF default_shape_box(const QString &shape_key, double canvas_w, double canvas_h);
// Line and arrow are stroked and unfilled; the other shapes filled.
bool shape_is_stroked_line(const QString &shape_key);

// The box of a new text clip: at (0.1 W, 0.1 H), width max(300, 0.5 W),
// height max(0.12 H, minimum_height).
QRectF default_text_box(double canvas_w, double canvas_h, double minimum_height);
// The box of an imported subtitle: width max(300, 0.8 W) centred, height
// max(0.12 H, minimum_height), its bottom 0.05 H above the canvas's bottom
// (its top never above the canvas).  Below the title a new text clip gets
// at the top, not over it.
QRectF subtitle_text_box(double canvas_w, double canvas_h, double minimum_height);
inline constexpr double SUBTITLE_WIDTH_FRACTION = 0.8;
inline constexpr double SUBTITLE_BOTTOM_MARGIN_FRACTION = 0.05;

// The end of a generated clip started at start_ms without a given end: the
// sequence end when that lies less than five seconds after the start, else
// five seconds after the start.
std::int64_t default_text_end_ms(std::int64_t start_ms, std::int64_t project_duration_ms);
// The end of a generated clip: a given end is kept at least one past the
// start; none gives default_text_end_ms.
std::int64_t generated_clip_end_ms(std::int64_t start_ms, std::optional<std::int64_t> end_ms,
                                   std::int64_t project_duration_ms);

// The name of a text clip: its first line trimmed, or default_name when
// blank; at most 40 code points (a surrogate pair counts once).
QString text_clip_name(const QString &text, const QString &default_name);

// The resolved style of a new text clip.  Clamps and normalises: empty text
// becomes default_text, size 8..500, colours "#rrggbb" (invalid: the
// default), a blank family or the stored default "Meiryo" this system's
// default family (default_text_family), opacity 0..1 (not a number: 0).
TextStyle resolve_text_style(const TextStyle &given, const QString &default_text);

// "#rrggbb" when the text is a valid colour, else none.
std::optional<QString> normalized_hex_color(const QString &text);

// ---- selection on the canvas ------------------------------------------------

// VELMORA_SELECTION_CANVAS_THRESHOLD: 64 when unset or empty, at least 8.
// Raises ValueError naming the variable when the text is not a whole number.
int selection_canvas_threshold(const QString &value);
// VELMORA_SELECTION_PRIORITY_LIMIT: 16 when unset or empty, at least 4.
// Raises ValueError naming the variable when the text is not a whole number.
int selection_priority_limit(const QString &value);

// One selected clip as the virtualisation sees it.
struct SelectionCandidate {
    QString layer_id;
    bool visual = false;
    bool active = false;   // visible at the playhead
    std::int64_t z_index = 0;
};
struct SelectionVirtualization {
    bool virtualized = false;
    QStringList canvas_ids;     // the clips selected on the canvas
    QStringList priority_ids;   // the clips whose media work comes first
};
// Above the threshold only the primary (when visual) is selected on the
// canvas; the priority set adds active visual clips by descending z and
// then id, up to limit in total.  Otherwise the canvas takes every visual
// clip and the priority set is the whole selection.
SelectionVirtualization virtualize_selection(const QList<SelectionCandidate> &selected,
                                             const std::optional<QString> &primary_id, bool lazy_items,
                                             int threshold, int limit);

}  // namespace velmora::canvas
