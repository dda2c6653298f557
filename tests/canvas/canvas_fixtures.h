#pragma once
// A small canvas host for the layer item and bridge tests: one layer model,
// items in registration order, a bulk-update depth and a snapping switch.

#include "canvas/quick_canvas_host.h"
#include "canvas/quick_layer_model.h"
#include "canvas/transform_layer_item.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace velmora::canvas::testing {

// The layer model's sync counters as sync_stats() reports them.
inline QVariantMap stats(qint64 calls, qint64 batches, qint64 roles, qint64 skipped) {
    return {{QStringLiteral("calls"), calls},
            {QStringLiteral("batches"), batches},
            {QStringLiteral("roles"), roles},
            {QStringLiteral("skipped"), skipped}};
}

// An executable shell script standing in for an external tool.
inline QString write_script(const QString &folder, const QString &name, const QByteArray &body) {
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

class FakeCanvasHost : public QuickCanvasHost {
public:
    QuickLayerModel model;
    int depth = 0;
    int rebuild_requests = 0;
    bool snapping = true;
    std::vector<std::unique_ptr<TransformLayerItem>> items;

    // Creates an item, attaches it and adds its row, as the canvas does.
    TransformLayerItem *add(const QString &id, double width = 200, double height = 100,
                            ClipKind kind = ClipKind::Video) {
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
