// The inspector controller, one-step clip commands: the crop reset and the
// shape and colour matte commands of the clip menu and the inspector.  Each
// runs its plain edit (inspector_apply.h) through the host's edit road and
// records one undo step for the clip alone; the clip's canvas item, its row
// and its track follow the project model's change.

#include "inspector/inspector_controller.h"

#include "core/model.h"
#include "i18n/localization.h"
#include "inspector/inspector_apply.h"

namespace velmora::inspector {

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
    const LayerEditResult result = host_.run_edit([&](LayerRecords &records) { return set_layer_crop(records, request); });
    host_.refresh_crop_overlay();
    load_controls();
    if (result.changed()) host_.commit_history_for_clips(result.label, {request.layer_id});
}

void InspectorController::edit_shape_layer(const std::optional<QString> &layer_id) {
    const LayerState *selected = host_.selected_clip();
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
    const QColor current(clip->matte_color);
    host_.select_clip(id);
    const auto colour = pick_colour(QStringLiteral("カラーマット色"), current);
    if (!colour) return;
    const QString chosen = colour->name().toLower();
    const LayerEditResult result = host_.run_edit([&](LayerRecords &records) {
        return recolour_matte(records, id, chosen, velmora::tr(QStringLiteral("カラーマット")));
    });
    if (!result.changed()) return;
    load_controls();
    host_.commit_history_for_clips(result.label, {id});
}

}  // namespace velmora::inspector
