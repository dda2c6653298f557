// The inspector controller, volume part: the decibel box of the audio
// section, its one-level-for-all button, the volume keyframe table with its
// delete button and double-click seek.  The rules live in inspector_volume.*;
// this file moves values between the controls, the clips and the host, one
// undo step per command.  Adding a volume keyframe at the playhead is with
// the other keyframe commands (inspector_keyframe_commands.cpp).

#include "inspector/inspector_controller.h"

#include "core/clip_evaluation.h"
#include "core/model.h"
#include "inspector/inspector_page.h"
#include "inspector/inspector_volume.h"

#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace velmora::inspector {

void InspectorController::connect_volume_controls() {
    InspectorPage *p = page_;
    if (!p) return;
    connect(p->audio_volume_spin, &::QDoubleSpinBox::editingFinished, this,
            [this] { apply_selected_audio_volume_control(); });
    connect(p->apply_audio_volume_selected_button, &::QPushButton::clicked, this,
            [this] { apply_audio_volume_to_selected(); });
    connect(p->delete_audio_keyframe_button, &::QPushButton::clicked, this, [this] { delete_selected_audio_keyframe(); });
    connect(p->audio_keyframe_table, &::QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { seek_to_audio_keyframe(row); });
}

void InspectorController::refresh_audio_keyframe_table() {
    if (!page_) return;
    ::QTableWidget *table = page_->audio_keyframe_table;
    table->setRowCount(0);
    const LayerState *clip = host_.selected_clip();
    if (!clip) return;
    // Rows carry no data of their own: the row number is the keyframe's
    // place in time order, which the delete and the seek rely on.
    const QList<AudioKeyframeState> keyframes = sorted_keyframes(clip->audio_keyframes);
    table->setRowCount(int(keyframes.size()));
    for (int row = 0; row < keyframes.size(); ++row) {
        table->setItem(row, 0, new ::QTableWidgetItem(host_.format_project_time(keyframes[row].time_ms)));
        table->setItem(row, 1, new ::QTableWidgetItem(volume_keyframe_level_text(keyframes[row])));
    }
}

void InspectorController::apply_selected_audio_volume_control() {
    if (host_.updating_controls() || !page_) return;
    const LayerState *clip = host_.selected_clip();
    // A locked clip's box is disabled; a clip without sound has nothing to
    // set.  Neither says anything.
    if (!clip || host_.track_locked(clip->track_id) || !host_.clip_has_audio_stream(clip->layer_id)) return;
    const QString layer_id = clip->layer_id;
    const double gain = _db_to_linear(page_->audio_volume_spin->value());
    const std::int64_t playhead = host_.playhead_ms();
    const LayerEditResult result = host_.run_edit(
        [&](LayerRecords &records) { return set_volume_from_control(records, layer_id, gain, playhead); }, canvas::LayerEditStep::ChangedClips);
    if (!result.changed()) return;
    host_.reapply_clip_audio(layer_id);
    refresh_audio_keyframe_table();
    load_controls();
}

void InspectorController::apply_audio_volume_to_selected() {
    if (!page_) return;
    const double started = services_.now();
    const QStringList requested = host_.selected_clip_ids();
    const QStringList targets = host_.unlocked_clip_ids(requested);
    if (!requested.isEmpty() && targets.isEmpty()) {
        host_.show_locked_layer_message();
        return;
    }
    const double decibels = page_->audio_volume_spin->value();
    // Only the changed clips moved: the step is taken from them alone.
    const LayerEditResult result = host_.run_edit(
        [&](LayerRecords &records) {
            return apply_volume_to_clips(records, targets, decibels, [this](const LayerState &clip) {
                return host_.clip_has_audio_stream(clip.layer_id);
            });
        },
        canvas::LayerEditStep::ChangedClips);
    if (!result.changed()) return;
    for (const QString &id : result.changed_ids) host_.reapply_clip_audio(id);
    refresh_audio_keyframe_table();
    load_controls();
    host_.sync_players();
    services_.record_metric(VOLUME_BATCH_METRIC, started,
                            QStringLiteral("clips=%1 db=%2").arg(result.changed_ids.size()).arg(decibels, 0, 'f', 1),
                            EDIT_METRIC_THRESHOLD_MS);
}

void InspectorController::delete_selected_audio_keyframe() {
    const double started = services_.now();
    const LayerState *clip = host_.selected_clip();
    if (!clip || !page_) return;
    if (host_.track_locked(clip->track_id)) {
        host_.show_locked_layer_message();
        return;
    }
    const QString layer_id = clip->layer_id;
    const int row = page_->audio_keyframe_table->currentRow();
    const LayerEditResult result = host_.run_edit(
        [&](LayerRecords &records) { return remove_audio_keyframe_at_row(records, layer_id, row); }, canvas::LayerEditStep::ChangedClips);
    if (!result.changed()) return;
    refresh_audio_keyframe_table();
    host_.sync_players();
    load_controls();
    services_.record_metric(QStringLiteral("audio-keyframe-delete"), started, QStringLiteral("layer=%1").arg(layer_id),
                            EDIT_METRIC_THRESHOLD_MS);
}

void InspectorController::seek_to_audio_keyframe(int row) {
    const LayerState *clip = host_.selected_clip();
    if (!clip || row < 0) return;
    const QList<AudioKeyframeState> keyframes = sorted_keyframes(clip->audio_keyframes);
    if (row >= keyframes.size()) return;
    host_.seek_to(keyframes[row].time_ms);
}

}  // namespace velmora::inspector
