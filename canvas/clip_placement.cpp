/*
 * Works out the boxes, end times, names and styles of new clips from plain numbers and text, and
 * decides how much of a large selection the canvas takes on. The functions keep no state between
 * calls, so their results follow from their arguments, apart from the font family lookup. Bad
 * input mostly falls back or is clamped; the exception is a selection limit that is not a whole
 * number, which throws. The callers read the two limits first and pass them to
 * virtualize_selection as threshold and limit.
 */
#include "canvas/clip_placement.h"

#include "canvas/shape_renderer.h"
#include "canvas/text_renderer.h"
#include "core/errors.h"
#include "media/media_import.h"

#include <QColor>

#include <algorithm>
#include <limits>
#include <cmath>

namespace velmora::canvas {

QRectF fitted_media_box(double source_w, double source_h, double canvas_w, double canvas_h, double fraction) {
    const double box_w = canvas_w * fraction;
    const double box_h = canvas_h * fraction;
    const auto [w, h] = media::fit_size(source_w, source_h, box_w, box_h);
    // Centred on the whole canvas, whatever the fraction: a fitted width of 400 on a canvas 1920
    // wide gives x = 760.
    return {(canvas_w - w) / 2.0, (canvas_h - h) / 2.0, w, h};
}

QString creation_shape_key(const QString &shape_type) {
    const QString key = shape_type.trimmed().isEmpty() ? QStringLiteral("rectangle") : shape_type.trimmed();
    // The comparison is exact after trimming, so " arrow " is found but "Arrow" ends as a
    // rectangle.
    for (const auto &[known, label] : SHAPE_TYPE_LABELS) {
        if (known == key) return key;
    }
    return QStringLiteral("rectangle");
}

bool shape_is_stroked_line(const QString &shape_key) {
    return shape_key == QStringLiteral("line") || shape_key == QStringLiteral("arrow");
}

QRectF default_shape_box(const QString &shape_key, double canvas_w, double canvas_h) {
    const double W = std::max(1.0, canvas_w);
    const double H = std::max(1.0, canvas_h);
    // Small canvases scale the box and large ones meet the cap: 1920 x 1080 gives 360 x 220 at
    // (780, 430), while 640 x 360 gives 217.6 x 108.
    double w = std::min(360.0, 0.34 * W);
    double h = std::min(220.0, 0.3 * H);
    if (shape_key == QStringLiteral("ellipse")) {
        w = std::min(300.0, 0.28 * W);
    } else if (shape_key == QStringLiteral("line")) {
        // Lines and arrows replace the height with a floor instead of a cap, so a flat shape keeps
        // some height: a line gets 59.4 on a 1080 canvas and 36 on a 360 one.
        h = std::max(36.0, 0.055 * H);
    } else if (shape_key == QStringLiteral("arrow")) {
        h = std::max(72.0, 0.1 * H);
    }
    return {(W - w) / 2.0, (H - h) / 2.0, w, h};
}

QRectF default_text_box(double canvas_w, double canvas_h, double minimum_height) {
    const double w = std::max(300.0, 0.5 * canvas_w);
    return {0.1 * canvas_w, 0.1 * canvas_h, w, std::max(0.12 * canvas_h, minimum_height)};
}

QRectF subtitle_text_box(double canvas_w, double canvas_h, double minimum_height) {
    const double w = std::max(300.0, SUBTITLE_WIDTH_FRACTION * canvas_w);
    const double h = std::max(0.12 * canvas_h, minimum_height);
    // On a 1080 canvas with h = 129.6 the top is 1026 - 129.6 = 896.4. When the text needs more
    // than 0.95 of the height, the top stays at 0 and the bottom margin gives way.
    const double y = std::max(0.0, (1.0 - SUBTITLE_BOTTOM_MARGIN_FRACTION) * canvas_h - h);
    return {(canvas_w - w) / 2.0, y, w, h};
}

std::int64_t default_text_end_ms(std::int64_t start_ms, std::int64_t project_duration_ms) {
    const std::int64_t s = std::max<std::int64_t>(0, start_ms);
    const std::int64_t e = std::max<std::int64_t>(0, project_duration_ms);
    // With a sequence of 10000, a start at 8000 ends at 10000 and a start at 3000 ends at 8000. A
    // start at or past the sequence end has nothing left to fill and takes the full five seconds,
    // 10000 giving 15000.
    if (e - s > 0 && e - s < DEFAULT_TEXT_DURATION_MS) return e;
    return s + DEFAULT_TEXT_DURATION_MS;
}

std::int64_t generated_clip_end_ms(std::int64_t start_ms, std::optional<std::int64_t> end_ms,
                                   std::int64_t project_duration_ms) {
    // A given end equal to or before the start would make an empty or negative clip; start 1000
    // with end 1000 becomes 1001.
    if (end_ms) return std::max(start_ms + 1, *end_ms);
    return default_text_end_ms(start_ms, project_duration_ms);
}

QString text_clip_name(const QString &text, const QString &default_name) {
    // Later lines are not searched: text that opens with a line break takes the default name.
    const QString first = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    const QString name = first.isEmpty() ? default_name : first;
    // Counted in characters the user sees as one (code points), so a name
    // of emoji or rare CJK characters is never cut inside a surrogate pair.
    qsizetype units = 0;
    // Units advance by two for a whole surrogate pair and by one otherwise, so 40 emoji of one
    // pair each keep 80 units. An unpaired surrogate counts as one point.
    for (int points = 0; units < name.size() && points < TEXT_NAME_MAX_CHARS; ++points)
        units += name.at(units).isHighSurrogate() && units + 1 < name.size() && name.at(units + 1).isLowSurrogate() ? 2 : 1;
    return name.left(units);
}

std::optional<QString> normalized_hex_color(const QString &text) {
    const QColor colour(text.trimmed());
    if (!colour.isValid()) return std::nullopt;
    // QColor also reads colour names and short forms, so "red" comes back as "#ff0000"; an alpha
    // part is dropped.
    return colour.name(QColor::HexRgb).toLower();
}

TextStyle resolve_text_style(const TextStyle &given, const QString &default_text) {
    // Starting from a copy carries over the fields that are not normalised below.
    TextStyle out = given;
    out.text = given.text.isEmpty() ? default_text : given.text;
    out.font_size = std::clamp<std::int64_t>(given.font_size, 8, 500);
    out.font_color = normalized_hex_color(given.font_color).value_or(QStringLiteral("#ffffff"));
    // A new clip names a family this system has: the stored default (or
    // none) becomes the installed family it lays out with.
    out.font_family = text_layout_family(given.font_family.trimmed());
    out.text_background_color = normalized_hex_color(given.text_background_color).value_or(QStringLiteral("#000000"));
    // The finite test comes first because clamp lets a NaN through, its comparisons being false.
    // An infinite value also becomes 0, not 1.
    out.text_background_opacity =
        std::isfinite(given.text_background_opacity) ? std::clamp(given.text_background_opacity, 0.0, 1.0) : 0.0;
    return out;
}

namespace {

// An empty value takes the default; any other text must be a whole number,
// else the start-up fails naming the variable, rather than running with a
// limit the user did not ask for.
int whole_number_or(const QString &value, int fallback, const char *variable) {
    const QString text = value.trimmed();
    if (text.isEmpty()) return fallback;
    bool ok = false;
    // Parsed as 64 bits so that a large number is clamped to the int range below: 5000000000
    // becomes 2147483647. Text beyond 64 bits fails the parse and throws like any other bad text.
    const qlonglong number = text.toLongLong(&ok);
    if (!ok)
        throw ValueError(QStringLiteral("%1 must be a whole number, not \"%2\"").arg(QLatin1String(variable), value));
    return int(std::clamp<qlonglong>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int selection_canvas_threshold(const QString &value) {
    return std::max(8, whole_number_or(value, 64, "VELMORA_SELECTION_CANVAS_THRESHOLD"));
}

int selection_priority_limit(const QString &value) {
    return std::max(4, whole_number_or(value, 16, "VELMORA_SELECTION_PRIORITY_LIMIT"));
}

SelectionVirtualization virtualize_selection(const QList<SelectionCandidate> &selected,
                                             const std::optional<QString> &primary_id, bool lazy_items,
                                             int threshold, int limit) {
    SelectionVirtualization out;
    QStringList visual;
    QStringList all;
    for (const SelectionCandidate &candidate : selected) {
        all << candidate.layer_id;
        if (candidate.visual) visual << candidate.layer_id;
    }
    // The threshold itself still counts as small: with 64, a selection of 64 is taken whole and
    // one of 65 is virtualized. Without lazy items the size does not matter, and limit is not
    // applied.
    out.virtualized = lazy_items && selected.size() > threshold;
    if (!out.virtualized) {
        out.canvas_ids = visual;
        out.priority_ids = all;
        return out;
    }
    // The primary goes first and need not be active. A primary without a visual leaves the canvas
    // selection empty.
    if (primary_id && visual.contains(*primary_id)) out.canvas_ids << *primary_id;
    out.priority_ids = out.canvas_ids;
    QList<SelectionCandidate> active;
    for (const SelectionCandidate &candidate : selected) {
        if (candidate.active && candidate.visual && !out.priority_ids.contains(candidate.layer_id)) active << candidate;
    }
    // The id breaks ties because std::sort does not keep the input order of equal elements; clips
    // on the same z would otherwise have no fixed place at the cut.
    std::sort(active.begin(), active.end(), [](const SelectionCandidate &a, const SelectionCandidate &b) {
        if (a.z_index != b.z_index) return a.z_index > b.z_index;
        return a.layer_id < b.layer_id;
    });
    for (const SelectionCandidate &candidate : active) {
        // The primary already counts towards the limit: with a limit of 4 and a visual primary, at
        // most three more clips join.
        if (out.priority_ids.size() >= limit) break;
        out.priority_ids << candidate.layer_id;
    }
    return out;
}

}  // namespace velmora::canvas
