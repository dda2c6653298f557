#pragma once
// The list model the Qt Quick canvas scene reads every per-layer value from,
// and the canvas module's settings.
//
// One row per visual clip, a map from role name to value.  Rows are fed by
// the layer items (role by role, only what changed) and by the canvas
// bridge when the scene commits a gesture; the scene only reads.  Unknown
// layer ids and unknown role names are ignored silently.  GUI thread only.

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace velmora::canvas {

// ---- module settings -------------------------------------------------------

// The folder the scene "QuickCanvas.qml" and the compiled shaders live in.
QString quick_canvas_resource_root();
// The session cache subfolder "quick_canvas", created and registered for
// clean-up on first use; throws IoError when no session cache can be made.
QString quick_canvas_session_cache_dir();
// False when NOVUE_DISABLE_QML_DIFF is "1" (read once).
bool qml_diff_sync_enabled();
// Tests switch the module value; items copy it when constructed.
void _set_qml_diff_sync_enabled(bool enabled);

// The 81 role names in role-number order: Qt::UserRole + 1 + index
// (257 for layerId up to 337 for playerObject).
inline const QStringList ROLE_NAMES{
    QStringLiteral("layerId"), QStringLiteral("kind"), QStringLiteral("layerX"), QStringLiteral("layerY"),
    QStringLiteral("layerWidth"), QStringLiteral("layerHeight"), QStringLiteral("sourceWidth"),
    QStringLiteral("sourceHeight"), QStringLiteral("cropLeft"), QStringLiteral("cropTop"),
    QStringLiteral("cropRight"), QStringLiteral("cropBottom"), QStringLiteral("layerOpacity"),
    QStringLiteral("layerVisible"), QStringLiteral("layerRotation"), QStringLiteral("flipHorizontal"),
    QStringLiteral("flipVertical"), QStringLiteral("anchorX"), QStringLiteral("anchorY"),
    QStringLiteral("colorBrightness"), QStringLiteral("colorContrast"), QStringLiteral("colorSaturation"),
    QStringLiteral("colorTemperature"), QStringLiteral("colorTint"), QStringLiteral("chromaKeyEnabled"),
    QStringLiteral("chromaKeyColor"), QStringLiteral("chromaKeySimilarity"), QStringLiteral("chromaKeySmoothness"),
    QStringLiteral("chromaKeySpill"), QStringLiteral("backgroundBlurEnabled"),
    QStringLiteral("backgroundBlurStrength"), QStringLiteral("dropShadowEnabled"),
    QStringLiteral("dropShadowOpacity"), QStringLiteral("dropShadowBlur"), QStringLiteral("dropShadowOffsetX"),
    QStringLiteral("dropShadowOffsetY"), QStringLiteral("perspectiveEnabled"), QStringLiteral("perspectiveTlX"),
    QStringLiteral("perspectiveTlY"), QStringLiteral("perspectiveTrX"), QStringLiteral("perspectiveTrY"),
    QStringLiteral("perspectiveBlX"), QStringLiteral("perspectiveBlY"), QStringLiteral("perspectiveBrX"),
    QStringLiteral("perspectiveBrY"), QStringLiteral("perspectiveMatrix"), QStringLiteral("transformRevision"),
    QStringLiteral("zIndex"), QStringLiteral("selected"), QStringLiteral("primarySelected"),
    QStringLiteral("aspectLocked"), QStringLiteral("locked"), QStringLiteral("imageUrl"),
    QStringLiteral("thumbnailUrl"), QStringLiteral("useThumbnail"), QStringLiteral("stillUrl"),
    QStringLiteral("useStill"), QStringLiteral("textValue"), QStringLiteral("fontSize"), QStringLiteral("fontColor"),
    QStringLiteral("fontFamily"), QStringLiteral("textAlignment"), QStringLiteral("textVerticalAlignment"),
    QStringLiteral("textBackgroundColor"), QStringLiteral("textImageUrl"), QStringLiteral("textShadowUrl"),
    QStringLiteral("textImageWidth"), QStringLiteral("textImageHeight"), QStringLiteral("textBlockHeight"),
    QStringLiteral("textPadding"), QStringLiteral("textBackgroundOpacity"), QStringLiteral("matteColor"),
    QStringLiteral("shapeType"), QStringLiteral("shapeFillEnabled"), QStringLiteral("shapeFillColor"),
    QStringLiteral("shapeStrokeEnabled"), QStringLiteral("shapeStrokeColor"), QStringLiteral("shapeStrokeWidth"),
    QStringLiteral("shapeCornerRadius"), QStringLiteral("cropMode"), QStringLiteral("playerObject")};
// The role number of a name, or -1.
int layer_role_number(const QString &name);

// Role name and value pairs in the order they are applied.
using RoleValues = QList<QPair<QString, QVariant>>;

// Whether two role values count as the same (tolerances apply while the diff
// switch is on).
bool _same_value(const QString &name, const QVariant &old_value, const QVariant &new_value);

class QuickLayerModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit QuickLayerModel(QObject *parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Appends a copy of the row, or updates the row with the same layerId.
    void add(const QVariantMap &row);
    void remove(const QString &layer_id);
    void clear();
    // One model reset; rows with an empty layerId are kept but not indexed.
    void replace_all(const QList<QVariantMap> &rows);
    // The diff update: stores changed values and emits one dataChanged.
    void update(const QString &layer_id, const RoleValues &values);
    QVariant value(const QString &layer_id, const QString &key, const QVariant &default_value = {}) const;
    bool has_layer(const QString &layer_id) const { return index_.contains(layer_id); }
    int row_of(const QString &layer_id) const { return index_.value(layer_id, -1); }

    // "calls", "batches", "roles", "skipped".
    QVariantMap sync_stats() const;
    void reset_sync_stats();

private:
    void reindex();

    QList<QVariantMap> rows_;
    QHash<QString, int> index_;
    qint64 calls_ = 0;
    qint64 batches_ = 0;
    qint64 roles_ = 0;
    qint64 skipped_ = 0;
};

}  // namespace velmora::canvas
