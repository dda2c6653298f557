#pragma once
// What the Qt Quick layer items and the canvas bridge need of the canvas
// that owns them: its layer model, its bulk-update state, its items and its
// snapping switch.  The Qt Quick canvas view implements it; tests use a
// small fake.  GUI thread only.

#include <QList>
#include <QString>

namespace velmora::canvas {

class QuickLayerModel;
class TransformLayerItem;

class QuickCanvasHost {
public:
    virtual ~QuickCanvasHost() = default;
    // The model the scene reads; never null while an item is attached.
    virtual QuickLayerModel *layer_model() = 0;
    // Above 0 while the canvas applies a bulk layer update.
    virtual int bulk_depth() const = 0;
    // Asks the canvas to rebuild every row from its items when the bulk
    // update ends.
    virtual void mark_rows_rebuild_pending() = 0;
    // The registered items in registration order; the canvas owns them.
    virtual QList<TransformLayerItem *> layer_items() const = 0;
    virtual TransformLayerItem *layer_item(const QString &layer_id) const = 0;
    // The canvas snapping switch.
    virtual bool snap_enabled() const = 0;
};

}  // namespace velmora::canvas
