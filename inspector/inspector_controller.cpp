#include "inspector/inspector_controller.h"

#include "core/clip_evaluation.h"
#include "core/model.h"
#include "inspector/transform_keyframes.h"

#include <QSlider>
#include <QTableWidget>
#include <QTimer>

namespace velmora::inspector {

InspectorController::InspectorController(InspectorHost &host, QObject *parent) : QObject(parent), host_(host) {}

EngineFeatures InspectorController::engine_features() const {
    if (features_override) return *features_override;
    return host_.detected_engine_features();
}

std::optional<QColor> InspectorController::pick_colour(const QString &title, const QColor &initial) {
    if (colour_prompt) return colour_prompt(title, initial);
    return host_.ask_colour(title, initial);
}

void InspectorController::show_locked_message() {
    host_.show_status(INSPECTOR_LOCKED_MESSAGE, INSPECTOR_LOCKED_MESSAGE_MS);
}

void InspectorController::queue_slider_commit(QSlider *slider, std::function<void()> commit) {
    // The action arrives before the slider takes its value: commit on the
    // next turn, and leave a drag to its release.
    QPointer<QSlider> guarded(slider);
    QTimer::singleShot(0, this, [guarded, commit = std::move(commit)] {
        if (guarded && guarded->isSliderDown()) return;
        commit();
    });
}

void InspectorController::fill_keyframe_table(QTableWidget &table, const LayerState *clip) {
    table.setRowCount(0);
    if (!clip) return;
    const QList<KeyframeState> keyframes = sorted_keyframes(clip->keyframes);
    table.setRowCount(int(keyframes.size()));
    for (int row = 0; row < keyframes.size(); ++row) {
        const QStringList cells = keyframe_table_cells(keyframes[row]);
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            // Every cell knows its keyframe's time, so a row can be found
            // again whichever cell the user picked.
            item->setData(Qt::UserRole, qlonglong(keyframes[row].time_ms));
            table.setItem(row, column, item);
        }
    }
}

}  // namespace velmora::inspector
