/*
 * Holds the per-layer rows of the canvas scene as a list of maps, beside a hash from layerId to
 * row position that lets callers address a layer by id. Changes to an existing row go through
 * update(), which weighs each new value against the stored one with _same_value() and announces
 * the roles that differ in a single dataChanged; add() takes the same path for an id it already
 * holds. Insertions, removals and resets bring the hash up to date before the views hear that the
 * change is over. The role tables and the diff switch at the top are shared by the whole process.
 */
#include "canvas/quick_layer_model.h"

#include "canvas/shader_tools.h"
#include "runtime/cache_housekeeping.h"

#include <QFileInfo>
#include <QMatrix4x4>
#include <QMetaType>
#include <QSet>

#include <cmath>
#include <optional>

namespace velmora::canvas {
namespace {

// Stays empty until _set_qml_diff_sync_enabled() fills it; while it is empty the environment
// variable decides.
std::optional<bool> &diff_sync_override() {
    static std::optional<bool> value;
    return value;
}

// Built once from the order of ROLE_NAMES, by the same formula as roleNames(). Inserting a name in
// the middle of that list shifts the number of every later role.
const QHash<QString, int> &role_numbers() {
    static const QHash<QString, int> numbers = [] {
        QHash<QString, int> out;
        for (int i = 0; i < ROLE_NAMES.size(); ++i) out.insert(ROLE_NAMES.at(i), Qt::UserRole + 1 + i);
        return out;
    }();
    return numbers;
}

// Geometry-like roles move in whole pixels on screen: a hundredth is noise.
const QSet<QString> &coarse_roles() {
    // Whole zIndex steps differ by 1, far above the tolerance, so restacking still gets through.
    static const QSet<QString> roles{QStringLiteral("layerX"),      QStringLiteral("layerY"),
                                     QStringLiteral("layerWidth"),  QStringLiteral("layerHeight"),
                                     QStringLiteral("sourceWidth"), QStringLiteral("sourceHeight"),
                                     QStringLiteral("layerRotation"), QStringLiteral("zIndex")};
    return roles;
}

// Fractions and amounts: a half thousandth is below what the scene shows.
const QSet<QString> &fine_roles() {
    static const QSet<QString> roles{
        QStringLiteral("anchorX"),           QStringLiteral("anchorY"),           QStringLiteral("layerOpacity"),
        QStringLiteral("colorBrightness"),   QStringLiteral("colorContrast"),     QStringLiteral("colorSaturation"),
        QStringLiteral("colorTemperature"),  QStringLiteral("colorTint"),         QStringLiteral("chromaKeySimilarity"),
        QStringLiteral("chromaKeySmoothness"), QStringLiteral("chromaKeySpill"),  QStringLiteral("backgroundBlurStrength"),
        QStringLiteral("dropShadowOpacity"), QStringLiteral("dropShadowBlur"),    QStringLiteral("dropShadowOffsetX"),
        QStringLiteral("dropShadowOffsetY"), QStringLiteral("perspectiveTlX"),    QStringLiteral("perspectiveTlY"),
        QStringLiteral("perspectiveTrX"),    QStringLiteral("perspectiveTrY"),    QStringLiteral("perspectiveBlX"),
        QStringLiteral("perspectiveBlY"),    QStringLiteral("perspectiveBrX"),    QStringLiteral("perspectiveBrY")};
    return roles;
}

// Bool is left out on purpose of the comparison: true against the integer 1 then fails the type
// check in _same_value() and counts as a change.
bool is_number(const QVariant &value) {
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

}  // namespace

QString quick_canvas_resource_root() { return canvas_resource_root(); }

QString quick_canvas_session_cache_dir() {
    static QString folder;
    // A folder removed behind our back (a clean-up, another session's
    // housekeeping) is made again rather than failing every later write.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = session_cache_subdir(QStringLiteral("quick_canvas"));
    return folder;
}

// The override is looked at on each call, the environment just once. An unset variable or any
// value other than "1" leaves diffing on.
bool qml_diff_sync_enabled() {
    if (diff_sync_override()) return *diff_sync_override();
    static const bool enabled = qEnvironmentVariable("NOVUE_DISABLE_QML_DIFF") != QStringLiteral("1");
    return enabled;
}

void _set_qml_diff_sync_enabled(bool enabled) { diff_sync_override() = enabled; }

int layer_role_number(const QString &name) { return role_numbers().value(name, -1); }

// Decides whether update() may drop a value. The order of the tests matters: object pointers
// first, then the tolerances, then validity, exact numbers and types, and last QVariant's own
// comparison.
bool _same_value(const QString &name, const QVariant &old_value, const QVariant &new_value) {
    const bool old_object = old_value.metaType().flags().testFlag(QMetaType::PointerToQObject);
    const bool new_object = new_value.metaType().flags().testFlag(QMetaType::PointerToQObject);
    // Object pointers are compared by address. When just one side holds a pointer, that side is
    // valid, so the result is false and the role is written.
    if (old_object || new_object) {
        if (!old_object || !new_object) return !old_value.isValid() && !new_value.isValid();
        return old_value.value<QObject *>() == new_value.value<QObject *>();
    }
    // The comparison is with the stored value, not the last one offered, so small steps can't
    // drift unseen. With layerX stored as 100.0, an update to 100.006 is skipped, and a following
    // 100.012 is written because it lies 0.012 from the stored 100.0.
    if (qml_diff_sync_enabled() && is_number(old_value) && is_number(new_value)) {
        const double a = old_value.toDouble();
        const double b = new_value.toDouble();
        if (coarse_roles().contains(name)) return std::fabs(a - b) <= 0.01;
        if (fine_roles().contains(name)) return std::fabs(a - b) <= 0.0005;
    }
    // Two unset values are equal; going from unset to set, or back, is a change.
    if (!old_value.isValid() || !new_value.isValid()) return old_value.isValid() == new_value.isValid();
    // Reached by numeric roles without a tolerance, and by all numeric roles while the diff switch
    // is off. Int 5 and double 5.0 are the same here, although their types differ.
    if (is_number(old_value) && is_number(new_value)) return old_value.toDouble() == new_value.toDouble();
    if (old_value.metaType() != new_value.metaType()) return false;
    return old_value == new_value;
}

QuickLayerModel::QuickLayerModel(QObject *parent) : QAbstractListModel(parent) {}

QHash<int, QByteArray> QuickLayerModel::roleNames() const {
    QHash<int, QByteArray> names;
    for (int i = 0; i < ROLE_NAMES.size(); ++i) names.insert(Qt::UserRole + 1 + i, ROLE_NAMES.at(i).toUtf8());
    return names;
}

// The model is flat, so a valid parent, which would be a row, has no children.
int QuickLayerModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

// Turns the role number back into a place in ROLE_NAMES: 258 - 256 - 1 = 1, which is "kind".
// Built-in roles such as Qt::DisplayRole come out negative and give an invalid variant, as does a
// role the row has no entry for.
QVariant QuickLayerModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rows_.size()) return {};
    const int position = role - Qt::UserRole - 1;
    if (position < 0 || position >= ROLE_NAMES.size()) return {};
    return rows_.at(index.row()).value(ROLE_NAMES.at(position));
}

// For a known id the row is merged, not replaced: roles missing from the new map keep their old
// values. Rows without an id are appended each time, since nothing can match them.
void QuickLayerModel::add(const QVariantMap &row) {
    const QString layer_id = row.value(QStringLiteral("layerId")).toString();
    if (!layer_id.isEmpty() && index_.contains(layer_id)) {
        RoleValues values;
        for (auto it = row.constBegin(); it != row.constEnd(); ++it) values.append({it.key(), it.value()});
        update(layer_id, values);
        return;
    }
    const int position = int(rows_.size());
    beginInsertRows(QModelIndex(), position, position);
    rows_.append(row);
    if (!layer_id.isEmpty()) index_.insert(layer_id, position);
    endInsertRows();
}

void QuickLayerModel::remove(const QString &layer_id) {
    const auto found = index_.constFind(layer_id);
    if (found == index_.constEnd()) return;
    const int position = found.value();
    beginRemoveRows(QModelIndex(), position, position);
    rows_.removeAt(position);
    // Every row behind the removed one has moved up, so the stored positions are stale until this
    // runs. It comes before endRemoveRows() because slots run by that call may look layers up by
    // id.
    reindex();
    endRemoveRows();
}

void QuickLayerModel::clear() {
    if (rows_.isEmpty()) return;
    beginResetModel();
    rows_.clear();
    index_.clear();
    endResetModel();
}

void QuickLayerModel::replace_all(const QList<QVariantMap> &rows) {
    beginResetModel();
    rows_ = rows;
    reindex();
    endResetModel();
}

// When two rows carry the same layerId, the later one wins the index entry; the earlier row stays
// in the list but can't be reached by id.
void QuickLayerModel::reindex() {
    index_.clear();
    for (int i = 0; i < rows_.size(); ++i) {
        const QString layer_id = rows_.at(i).value(QStringLiteral("layerId")).toString();
        if (!layer_id.isEmpty()) index_.insert(layer_id, i);
    }
}

// All values are stored before the signal goes out, so a reader woken by dataChanged sees the
// finished row. For an unknown name, an unchanged value and a changed value in one call, calls,
// skipped, batches and roles each rise by 1; the unknown name is not counted.
void QuickLayerModel::update(const QString &layer_id, const RoleValues &values) {
    const auto found = index_.constFind(layer_id);
    if (found == index_.constEnd()) return;
    ++calls_;
    const int position = found.value();
    QVariantMap &row = rows_[position];
    QList<int> changed;
    for (const auto &[name, value] : values) {
        const int role = layer_role_number(name);
        if (role < 0) continue;
        if (_same_value(name, row.value(name), value)) {
            ++skipped_;
            continue;
        }
        row.insert(name, value);
        // A name may occur twice in values; its role is still announced once.
        if (!changed.contains(role)) changed.append(role);
    }
    if (changed.isEmpty()) return;
    ++batches_;
    roles_ += changed.size();
    const QModelIndex at = index(position);
    Q_EMIT dataChanged(at, at, changed);
}

// The default covers an unknown layer or a key missing from the row. A key stored with an invalid
// variant returns that variant instead.
QVariant QuickLayerModel::value(const QString &layer_id, const QString &key, const QVariant &default_value) const {
    const auto found = index_.constFind(layer_id);
    if (found == index_.constEnd()) return default_value;
    const QVariantMap &row = rows_.at(found.value());
    const auto it = row.constFind(key);
    return it == row.constEnd() ? default_value : it.value();
}

QVariantMap QuickLayerModel::sync_stats() const {
    return {{QStringLiteral("calls"), calls_},
            {QStringLiteral("batches"), batches_},
            {QStringLiteral("roles"), roles_},
            {QStringLiteral("skipped"), skipped_}};
}

void QuickLayerModel::reset_sync_stats() {
    calls_ = 0;
    batches_ = 0;
    roles_ = 0;
    skipped_ = 0;
}

}  // namespace velmora::canvas
