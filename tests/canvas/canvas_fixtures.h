#pragma once
// A small canvas host for the layer item and bridge tests: one layer model,
// items in registration order, a bulk-update depth and a snapping switch.

#include "canvas/quick_canvas_host.h"
#include "canvas/quick_layer_model.h"
#include "canvas/transform_layer_item.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <vector>

namespace velmora::canvas::testing {

class FakeCanvasHost : public QuickCanvasHost {
public:
    QuickLayerModel model;
    int depth = 0;
    int rebuild_requests = 0;
    bool snapping = true;
    std::vector<std::unique_ptr<TransformLayerItem>> items;

    // Creates an item, attaches it and adds its row, as the canvas does.
    TransformLayerItem *add(const QString &id, double width = 200, double height = 100,
                            const QString &kind = QStringLiteral("video")) {
        items.push_back(std::make_unique<TransformLayerItem>(id, width, height, kind));
        TransformLayerItem *item = items.back().get();
        item->_attach(this);
        model.add(item->_row());
        return item;
    }

    QuickLayerModel *layer_model() override { return &model; }
    int bulk_depth() const override { return depth; }
    void mark_rows_rebuild_pending() override { ++rebuild_requests; }
    QList<TransformLayerItem *> layer_items() const override {
        QList<TransformLayerItem *> out;
        for (const auto &item : items) out << item.get();
        return out;
    }
    TransformLayerItem *layer_item(const QString &layer_id) const override {
        for (const auto &item : items) {
            if (item->layer_id == layer_id) return item.get();
        }
        return nullptr;
    }
    bool snap_enabled() const override { return snapping; }
};

}  // namespace velmora::canvas::testing
