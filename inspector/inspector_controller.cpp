/*
 * Holds the controller's shared machinery: delayed reloads and commits, the colour and feature
 * questions, and the filling of the keyframe table. A slider step raises a counter until its
 * commit runs on the next event loop turn, and gesture_in_progress reads that counter beside the
 * sliders and labels being held. reload_when_idle asks the same question and, while the answer is
 * yes, parks the reload in a single slot that a timer polls. Both run on the event loop of the
 * controller's thread, so the counter and the slot need no lock.
 */
#include "inspector/inspector_controller.h"

#include "core/clip_evaluation.h"
#include "core/model.h"
#include "inspector/transform_keyframes.h"

#include <QSlider>
#include <QTableWidget>
#include <QTimer>

namespace velmora::inspector {

// How often a waiting reload looks again whether the gesture has ended.
constexpr int IDLE_RELOAD_POLL_MS = 50;

InspectorController::InspectorController(InspectorHost &host, HostServices &services, QObject *parent)
    : QObject(parent), host_(host), services_(services) {
    idle_reload_timer_ = new QTimer(this);
    idle_reload_timer_->setInterval(IDLE_RELOAD_POLL_MS);
    connect(idle_reload_timer_, &QTimer::timeout, this, [this] {
        if (gesture_in_progress()) return;
        idle_reload_timer_->stop();
        // The slot is emptied before the reload runs, so a reload that queues another one does not
        // have its request wiped afterwards.
        if (auto reload = std::exchange(idle_reload_, nullptr)) reload();
    });
}

bool InspectorController::gesture_in_progress() const {
    // A queued commit counts as a gesture though nothing is held down: a refill now would
    // overwrite the new value before the commit could read it.
    if (pending_slider_commits_ > 0) return true;
    if (!page_) return false;
    for (const QAbstractSlider *slider : page_->findChildren<QAbstractSlider *>())
        if (slider->isSliderDown()) return true;
    for (const ScrubbableValueLabel *label : page_->findChildren<ScrubbableValueLabel *>())
        if (label->scrubbing()) return true;
    return false;
}

void InspectorController::reload_when_idle(std::function<void()> reload) {
    if (!gesture_in_progress()) {
        // A reload that can run at once also drops an older one still waiting.
        idle_reload_timer_->stop();
        idle_reload_ = nullptr;
        reload();
        return;
    }
    idle_reload_ = std::move(reload);
    // A running timer is left alone. Starting it again would reset its 50 ms, and requests
    // arriving faster than that could put the reload off without end.
    if (!idle_reload_timer_->isActive()) idle_reload_timer_->start();
}

EngineFeatures InspectorController::engine_features() const {
    if (features_override) return *features_override;
    return host_.detected_engine_features();
}

std::optional<QColor> InspectorController::pick_colour(const QString &title, const QColor &initial) {
    if (colour_prompt) return colour_prompt(title, initial);
    return host_.ask_colour(title, initial);
}

void InspectorController::show_locked_message() {
    services_.show_status(INSPECTOR_LOCKED_MESSAGE, {}, INSPECTOR_LOCKED_MESSAGE_MS);
}

void InspectorController::queue_slider_commit(QSlider *slider, std::function<void()> commit) {
    // The action arrives before the slider takes its value: commit on the
    // next turn, and leave a drag to its release.
    QPointer<QSlider> guarded(slider);
    ++pending_slider_commits_;
    QTimer::singleShot(0, this, [this, guarded, commit = std::move(commit)] {
        // The count drops before the early return, so a step that turns into a drag does not leave
        // it raised and block reloads for good.
        --pending_slider_commits_;
        if (guarded && guarded->isSliderDown()) return;
        commit();
    });
}

void InspectorController::fill_keyframe_table(QTableWidget &table, const LayerState *clip) {
    // Setting the row count to zero deletes the old items, so no row of the previous clip stays
    // behind when there is no clip.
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
            // The table takes ownership of the item.
            table.setItem(row, column, item);
        }
    }
}

}  // namespace velmora::inspector
