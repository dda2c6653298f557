/*
 * Works out plain rectangles for two jobs: the start and end frames of a photo motion, and a
 * source centred in a canvas. Both motion frames are derived from one base rectangle, and the
 * fitted rectangle is built from the size that fit_size returns. Nothing is kept between calls.
 */
#include "inspector/photo_motion.h"

#include <algorithm>

namespace velmora::inspector {

CanvasRect scaled_centered_rect(const CanvasRect &rect, double factor) {
    // The minimum is applied per side, so a thin rectangle can change its aspect: 100 by 10 at
    // 1.15 gives 115 by 20.
    const double width = std::max(20.0, rect.width * factor);
    const double height = std::max(20.0, rect.height * factor);
    const double centre_x = rect.x + rect.width / 2.0;
    const double centre_y = rect.y + rect.height / 2.0;
    return {centre_x - width / 2.0, centre_y - height / 2.0, width, height};
}

std::pair<CanvasRect, CanvasRect> ken_burns_rects(const QString &preset_key, const CanvasRect &base) {
    const double travel = std::max(KEN_BURNS_MIN_TRAVEL, base.width * KEN_BURNS_TRAVEL_SHARE);
    const auto shifted = [](CanvasRect rect, double dx) {
        rect.x += dx;
        return rect;
    };
    if (preset_key == QStringLiteral("zoom_out")) return {scaled_centered_rect(base, KEN_BURNS_ZOOM_FACTOR), base};
    if (preset_key == QStringLiteral("pan_right") || preset_key == QStringLiteral("pan_left")) {
        const CanvasRect scaled = scaled_centered_rect(base, KEN_BURNS_PAN_FACTOR);
        const double direction = preset_key == QStringLiteral("pan_right") ? 1.0 : -1.0;
        // The ends lie two travels apart. A base 1000 wide at x 0 scales to 1120 and shifts by 55,
        // so pan_right goes from x -115 to -5.
        return {shifted(scaled, -direction * travel), shifted(scaled, direction * travel)};
    }
    return {base, scaled_centered_rect(base, KEN_BURNS_ZOOM_FACTOR)};
}

std::pair<double, double> fit_size(double source_width, double source_height, double canvas_width,
                                   double canvas_height) {
    if (source_width <= 0.0 || source_height <= 0.0) return {canvas_width, canvas_height};
    const double scale = std::min(canvas_width / source_width, canvas_height / source_height);
    return {std::max(20.0, source_width * scale), std::max(20.0, source_height * scale)};
}

CanvasRect fitted_canvas_rect(double source_width, double source_height, double canvas_width, double canvas_height) {
    const auto [width, height] = fit_size(source_width, source_height, canvas_width, canvas_height);
    return {(canvas_width - width) / 2.0, (canvas_height - height) / 2.0, width, height};
}

}  // namespace velmora::inspector
