// The inspector controller, one-step clip commands: the crop reset, the
// deinterlace mode and the shape and colour matte commands of the clip menu
// and the inspector.  Each
// runs its plain edit (inspector_apply.h) through the host's edit road and
// records one undo step for the clip alone; the clip's canvas item, its row
// and its track follow the project model's change.

#include "inspector/inspector_controller.h"

#include "core/model.h"
#include "i18n/localization.h"
#include "inspector/control_access.h"
#include "inspector/inspector_apply.h"

namespace velmora::inspector {

// The request names only the clip, its source size and the undo label. No crop edge is set here,
// so the result rests on the defaults of CropRequest. The lock is tested before the kind, so a
// locked clip shows the message even if its kind has no frame effects.
void InspectorController::reset_selected_crop() {
    const LayerState *clip = host_.selected_clip();
    if (!clip) return;
    if (host_.track_locked(clip->track_id)) {
        host_.show_locked_layer_message();
        return;
    }
    if (!has_frame_effects(clip->kind)) return;
    CropRequest request;
    request.layer_id = clip->layer_id;
    std::tie(request.source_width, request.source_height) = host_.selected_source_dimensions();
    request.label = RESET_CROP_LABEL;
    host_.run_edit([&](LayerRecords &records) { return set_layer_crop(records, request); },
                   canvas::LayerEditStep::ChangedClips);
    // The edit's result is not looked at: the page is refilled from the clip even when the edit
    // changed nothing.
    load_controls();
}

void InspectorController::set_selected_deinterlace_mode(const QString &requested) {
    const LayerState *clip = host_.selected_clip();
    if (!clip || (clip->kind != ClipKind::Base && clip->kind != ClipKind::Video)) return;
    if (host_.track_locked(clip->track_id)) {
        host_.show_locked_layer_message();
        return;
    }
    const QString mode = normalized_deinterlace_mode(requested);
    // Both sides are normalized before they are compared, so a stored mode that differs only in
    // spelling makes no undo step and no preview restart.
    if (mode == normalized_deinterlace_mode(clip->deinterlace_mode)) return;
    const double started = services_.now();
    // The id is copied because it is still needed after the edit, for the preview restart and the
    // metric.
    const QString layer_id = clip->layer_id;
    const LayerEditResult result = host_.run_edit(
        [&](LayerRecords &records) { return set_layer_deinterlace_mode(records, layer_id, mode); },
        canvas::LayerEditStep::ChangedClips);
    if (!result.changed()) return;
    if (page_) {
        // findData answers -1 for a mode the list lacks; the first entry is shown then.
        const int index = page_->deinterlace_combo->findData(mode);
        set_blocked<::QComboBox, int>(page_->deinterlace_combo, &::QComboBox::setCurrentIndex, index >= 0 ? index : 0);
    }
    host_.restart_clip_preview(layer_id);
    services_.record_metric(QStringLiteral("deinterlace-change"), started,
                            QStringLiteral("layer=") + layer_id + QStringLiteral(" mode=") + mode,
                            EDIT_METRIC_THRESHOLD_MS);
    services_.show_status(QStringLiteral("インターレース解除を更新しました。プロキシ使用時は準備完了後に再生へ反映します。"), {}, 4500);
}

void InspectorController::edit_shape_layer(const std::optional<QString> &layer_id) {
    const LayerState *selected = host_.selected_clip();
    // A given id wins over the selection, even an empty one, since value_or only replaces a
    // missing id. With neither, the empty id goes to the lookup and a null answer ends the
    // command.
    const QString id = layer_id.value_or(selected ? selected->layer_id : QString());
    const LayerState *clip = host_.clip(id);
    if (!clip || clip->kind != ClipKind::Shape) return;
    host_.select_clip(id);
    host_.show_inspector_section(QStringLiteral("shape"));
}

void InspectorController::edit_color_matte_layer(const std::optional<QString> &layer_id) {
    const LayerState *selected = host_.selected_clip();
    const QString id = layer_id.value_or(selected ? selected->layer_id : QString());
    const LayerState *clip = host_.clip(id);
    if (!clip || clip->kind != ClipKind::Color) return;
    if (host_.track_locked(clip->track_id)) {
        host_.show_locked_layer_message();
        return;
    }
    // The colour is read before the selection changes and the dialog opens; after that only the id
    // is used, not the record. Cancelling the dialog leaves the clip selected.
    const QColor current(clip->matte_color);
    host_.select_clip(id);
    const auto colour = pick_colour(QStringLiteral("カラーマット色"), current);
    if (!colour) return;
    // name() writes #rrggbb without alpha: red 255, green 128, blue 0 becomes "#ff8000".
    const QString chosen = colour->name().toLower();
    const LayerEditResult result = host_.run_edit(
        [&](LayerRecords &records) {
            return recolour_matte(records, id, chosen, velmora::tr(QStringLiteral("カラーマット")));
        },
        canvas::LayerEditStep::ChangedClips);
    if (result.changed()) load_controls();
}

}  // namespace velmora::inspector
