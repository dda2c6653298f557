#include "canvas/canvas_items_controller.h"

#include <QtGlobal>

#include <algorithm>

namespace velmora::canvas {

CanvasItemsSettings CanvasItemsSettings::from_environment() {
    CanvasItemsSettings settings;
    settings.lazy_items = qEnvironmentVariable("VELMORA_EAGER_CANVAS_ITEMS") != QStringLiteral("1");
    settings.selection_threshold = selection_canvas_threshold(qEnvironmentVariable("VELMORA_SELECTION_CANVAS_THRESHOLD"));
    settings.priority_limit = selection_priority_limit(qEnvironmentVariable("VELMORA_SELECTION_PRIORITY_LIMIT"));
    return settings;
}

void CanvasItemsController::note_materialized(const QString &layer_id) {
    materialized_.insert(layer_id);
    ++materialized_total_;
}

void CanvasItemsController::note_released(const QString &layer_id) {
    materialized_.remove(layer_id);
    ++released_total_;
}

MaterializationPlan CanvasItemsController::plan_materialization(const std::optional<QSet<QString>> &active_ids) {
    MaterializationPlan plan;
    if (!settings_.lazy_items) return plan;
    // Given active ids spare the host the question (value_or would ask it
    // anyway).
    QSet<QString> keep = active_ids ? *active_ids : host_.active_visual_ids();
    for (const QString &id : canvas_selection_.values()) keep.insert(id);
    const QList<QString> made = materialized_.values();
    for (const QString &id : made) {
        const std::optional<CanvasClipFacts> facts = host_.clip_facts(id);
        if (!facts) materialized_.remove(id);
        else if (facts->has_player) keep.insert(id);
    }
    for (const QString &id : keep) {
        const std::optional<CanvasClipFacts> facts = host_.clip_facts(id);
        if (facts && facts->visual && !facts->has_item) plan.make << id;
    }
    for (const QString &id : materialized_.values()) {
        if (!keep.contains(id) && host_.clip_facts(id)) plan.release << id;
    }
    return plan;
}

SelectionVirtualization CanvasItemsController::configure_selection(const QSet<QString> &selected,
                                                                   const std::optional<QString> &primary_id) {
    const QSet<QString> active = host_.active_visual_ids();
    QList<SelectionCandidate> candidates;
    QStringList ordered(selected.begin(), selected.end());
    std::sort(ordered.begin(), ordered.end());
    for (const QString &id : ordered) {
        const std::optional<CanvasClipFacts> facts = host_.clip_facts(id);
        if (!facts) continue;
        candidates << SelectionCandidate{id, facts->visual, active.contains(id), facts->z_index};
    }
    SelectionVirtualization result = virtualize_selection(candidates, primary_id, settings_.lazy_items,
                                                          settings_.selection_threshold, settings_.priority_limit);
    if (result.virtualized) {
        ++virtualized_total_;
        virtualized_max_ = std::max<qint64>(virtualized_max_, selected.size());
    }
    virtualized_ = result.virtualized;
    canvas_selection_.clear();
    for (const QString &id : result.canvas_ids) canvas_selection_.insert(id);
    priority_.clear();
    for (const QString &id : result.priority_ids) priority_.insert(id);
    return result;
}

void CanvasItemsController::clear_selection() {
    canvas_selection_.clear();
    priority_.clear();
    virtualized_ = false;
}

}  // namespace velmora::canvas
