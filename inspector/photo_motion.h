#pragma once
// Plain geometry of the photo motion presets (a slow zoom or pan written as
// two transform keyframes) and of fitting a clip's source to the canvas.

#include <QString>

#include <utility>

namespace velmora::inspector {

struct CanvasRect {
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
    bool operator==(const CanvasRect &) const = default;
};

inline constexpr double KEN_BURNS_ZOOM_FACTOR = 1.15;
inline constexpr double KEN_BURNS_PAN_FACTOR = 1.12;
inline constexpr double KEN_BURNS_MIN_TRAVEL = 8.0;
inline constexpr double KEN_BURNS_TRAVEL_SHARE = 0.055;
inline constexpr qint64 KEN_BURNS_MIN_CLIP_MS = 100;

// Scaled about the centre; each side at least 20.
CanvasRect scaled_centered_rect(const CanvasRect &rect, double factor);
// The start and end rectangles of a motion preset from the clip's base
// rectangle; an unknown key is a zoom in.
std::pair<CanvasRect, CanvasRect> ken_burns_rects(const QString &preset_key, const CanvasRect &base);
// The source scaled to fit inside the canvas, keeping its aspect (each side
// at least 20); the canvas itself when a source side is 0 or less.
std::pair<double, double> fit_size(double source_width, double source_height, double canvas_width,
                                   double canvas_height);
// That size centred on the canvas.
CanvasRect fitted_canvas_rect(double source_width, double source_height, double canvas_width, double canvas_height);

}  // namespace velmora::inspector
