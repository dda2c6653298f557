#include "canvas/canvas_interface.h"

#include <QVariantMap>

namespace velmora::canvas {
namespace {

// Numbers only: texts and truth values that would convert are no guides.
std::optional<double> snap_guide_number(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

}  // namespace

SnapGuides snap_guides_from(const QVariant &data) {
    const QVariantMap map = data.typeId() == QMetaType::QVariantMap ? data.toMap() : QVariantMap();
    return {snap_guide_number(map.value(QStringLiteral("x"))), snap_guide_number(map.value(QStringLiteral("y")))};
}

}  // namespace velmora::canvas
