#include "canvas/canvas_edits.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace velmora::canvas {

bool is_transformable_kind(ClipKind kind) {
    return kind == ClipKind::Base || kind == ClipKind::Color || kind == ClipKind::Image || kind == ClipKind::Shape ||
           kind == ClipKind::Video;
}

bool is_croppable_kind(ClipKind kind) {
    return kind == ClipKind::Base || kind == ClipKind::Image || kind == ClipKind::Video;
}

QList<double> clamp_perspective_values(const QList<double> &values) {
    QList<double> out;
    out.reserve(values.size());
    for (double value : values) out << (std::isnan(value) ? value : std::clamp(value, 0.0, 1.0));
    return out;
}

std::optional<PerspectivePreset> perspective_preset(const QString &key) {
    // Corners in list order: top-left, top-right, bottom-left, bottom-right.
    if (key == QLatin1String("reset")) return PerspectivePreset{{0, 0, 1, 0, 0, 1, 1, 1}, false};
    if (key == QLatin1String("top")) return PerspectivePreset{{0.15, 0, 0.85, 0, 0, 1, 1, 1}, true};
    if (key == QLatin1String("bottom")) return PerspectivePreset{{0, 0, 1, 0, 0.15, 1, 0.85, 1}, true};
    if (key == QLatin1String("left")) return PerspectivePreset{{0, 0.15, 1, 0, 0, 0.85, 1, 1}, true};
    if (key == QLatin1String("right")) return PerspectivePreset{{0, 0, 1, 0.15, 0, 1, 1, 0.85}, true};
    return std::nullopt;
}

std::array<int, 4> clamp_crop_to_source(qint64 left, qint64 top, qint64 right, qint64 bottom, qint64 width,
                                        qint64 height) {
    // clamp(v, lo, hi) = max(lo, min(v, hi)): with a source narrower than 2
    // pixels the upper bound falls below 0 and the crop becomes 0.
    const auto clamp = [](qint64 v, qint64 lo, qint64 hi) { return std::max(lo, std::min(v, hi)); };
    const qint64 l = clamp(left, 0, width - 2);
    const qint64 r = clamp(right, 0, width - l - 2);
    const qint64 t = clamp(top, 0, height - 2);
    const qint64 b = clamp(bottom, 0, height - t - 2);
    return {int(l), int(t), int(r), int(b)};
}

std::optional<QRectF> committed_layer_box(const QRectF &rect) {
    if (!std::isfinite(rect.x()) || !std::isfinite(rect.y()) || !std::isfinite(rect.width()) ||
        !std::isfinite(rect.height()))
        return std::nullopt;
    return QRectF(rect.x(), rect.y(), std::max(MINIMUM_LAYER_SIDE, rect.width()),
                  std::max(MINIMUM_LAYER_SIDE, rect.height()));
}

QList<std::pair<QString, QRectF>> group_transform_entries(const QVariant &payload) {
    QList<std::pair<QString, QRectF>> out;
    if (payload.typeId() != QMetaType::QVariantMap) return out;
    const QVariantMap map = payload.toMap();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const int type = it.value().typeId();
        if (it.key().isEmpty() || (type != QMetaType::QRectF && type != QMetaType::QRect)) continue;
        if (const auto box = committed_layer_box(it.value().toRectF())) out.append({it.key(), *box});
    }
    return out;
}

}  // namespace velmora::canvas
