// The inspector controller, photo motion and fit: a slow zoom or pan on a
// still image written as two transform keyframes, its removal keeping the
// picture seen at the playhead, and fitting any visual clip's full source
// to the canvas.  Each is one undo step for the clip.
#include "inspector/inspector_controller.h"

#include "core/clip_evaluation.h"
#include "core/model.h"
#include "i18n/localization.h"
#include "inspector/inspector_page.h"
#include "inspector/photo_motion.h"

#include <QImageReader>
#include <QPushButton>

namespace velmora::inspector {

namespace {

const QString KEN_BURNS_TITLE = QStringLiteral("Ken Burns");
// The three labels below name an edit's result through changed_layer, while the title above heads
// the warning and the question.
const QString KEN_BURNS_APPLY_LABEL = QStringLiteral("Ken Burnsプリセットを適用");
const QString KEN_BURNS_CLEAR_LABEL = QStringLiteral("写真モーションを解除");
const QString FIT_LAYER_LABEL = QStringLiteral("レイヤーをキャンバスにフィット");

// Only the rectangle comes from the caller; opacity and rotation are copied from the clip's own
// fields. Two keyframes made from the same clip therefore differ in time and geometry alone, and
// the motion neither fades nor turns the picture.
KeyframeState photo_motion_keyframe(std::int64_t time_ms, const CanvasRect &rect, const LayerState &clip) {
    KeyframeState keyframe;
    keyframe.time_ms = time_ms;
    keyframe.x = rect.x;
    keyframe.y = rect.y;
    keyframe.width = rect.width;
    keyframe.height = rect.height;
    keyframe.opacity = clip.opacity;
    keyframe.rotation = clip.rotation;
    return keyframe;
}

// The image's pixel size from its header alone (no decode); 0 x 0 when it
// cannot be read.
std::pair<double, double> photo_motion_image_size(const QString &path) {
    if (path.isEmpty()) return {0.0, 0.0};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid()) return {0.0, 0.0};
    return {double(size.width()), double(size.height())};
}

}  // namespace

// Connects nothing while there is no page. The buttons must already exist, so the page has to be
// built before this runs.
void InspectorController::connect_photo_motion_controls() {
    InspectorPage *p = page_;
    if (!p) return;
    // The click's checked flag is no preset key: the combo's item is used.
    connect(p->apply_ken_burns_button, &::QPushButton::clicked, this, [this](bool) { apply_ken_burns_preset(); });
    connect(p->clear_ken_burns_button, &::QPushButton::clicked, this, [this](bool) { clear_ken_burns_motion(); });
    connect(p->fit_layer_button, &::QPushButton::clicked, this, [this](bool) { fit_selected_layer(); });
}

// Writes the two keyframes of a preset, replacing all earlier ones. The key is taken from the
// argument, then from the combo, then falls back to "zoom_in". Clips that are not images are
// ignored silently; a locked track or a short clip gets a message.
void InspectorController::apply_ken_burns_preset(const std::optional<QString> &preset_key) {
    const LayerState *selected = host_.selected_clip();
    if (!selected || selected->kind != ClipKind::Image) return;
    if (host_.track_locked(selected->track_id)) {
        host_.show_locked_layer_message();
        return;
    }
    // A clip exactly as long as the minimum passes. The test comes before the question, so nobody
    // confirms a replacement that is then refused.
    if (selected->end_ms - selected->start_ms < KEN_BURNS_MIN_CLIP_MS) {
        host_.show_warning(KEN_BURNS_TITLE, QStringLiteral("クリップが短すぎるためモーションを設定できません。"));
        return;
    }
    if (!selected->keyframes.isEmpty() &&
        !host_.ask_yes_no(KEN_BURNS_TITLE,
                          QStringLiteral("既存の位置・サイズ・不透明度・回転キーフレームをプリセットで置き換えますか？")))
        return;
    // The question ran a nested loop: read the clip again.
    selected = host_.selected_clip();
    // The selection may have changed or vanished while the question was open, so the old pointer
    // must not be used and the kind is tested again.
    if (!selected || selected->kind != ClipKind::Image) return;
    QString key = preset_key.value_or(QString());
    // The item's data holds the key, not its visible text. With no current item the data converts
    // to an empty string and the next line supplies the default.
    if (key.isEmpty() && page_ && page_->ken_burns_combo) key = page_->ken_burns_combo->currentData().toString();
    if (key.isEmpty()) key = QStringLiteral("zoom_in");
    // The base is the clip's own rectangle, not the one animated at the playhead. The edit below
    // leaves these fields alone, so applying presets repeatedly starts from the same rectangle and
    // zooms do not pile up.
    const CanvasRect base{selected->x, selected->y, selected->width, selected->height};
    const auto [start, end] = ken_burns_rects(key, base);
    const QString layer_id = selected->layer_id;
    // start and end are structured bindings, which C++17 lambdas cannot capture directly, hence
    // the copies.
    const canvas::LayerEditResult result = host_.run_edit(
        [&, start = start, end = end](canvas::LayerRecords &records) {
            LayerState *clip = records.find(layer_id);
            if (!clip) return canvas::LayerEditResult{};
            // Keyframe times are on the same scale as the clip's start and end, not relative to
            // the clip: one running from 2000 to 7000 ms gets keyframes at 2000 and 7000, not at 0
            // and 5000.
            clip->keyframes = {photo_motion_keyframe(clip->start_ms, start, *clip),
                               photo_motion_keyframe(clip->end_ms, end, *clip)};
            return canvas::changed_layer(layer_id, KEN_BURNS_APPLY_LABEL, true);
        },
        canvas::LayerEditStep::ChangedClips);
    if (!result.changed()) return;
    host_.apply_clip_to_item(layer_id);
    refresh_keyframe_table();
    load_controls();
    host_.sync_players();
}

// Removes every keyframe of an image clip, including those not made by a preset, and stores the
// state at the playhead as the clip's fixed values.
void InspectorController::clear_ken_burns_motion() {
    const LayerState *selected = host_.selected_clip();
    if (!selected || selected->kind != ClipKind::Image || selected->keyframes.isEmpty()) return;
    if (host_.track_locked(selected->track_id)) {
        host_.show_locked_layer_message();
        return;
    }
    const QString layer_id = selected->layer_id;
    const double position = double(host_.playhead_ms());
    const canvas::LayerEditResult result = host_.run_edit(
        [&](canvas::LayerRecords &records) {
            LayerState *clip = records.find(layer_id);
            if (!clip) return canvas::LayerEditResult{};
            // All three values are sampled before any field is written or the list is cleared,
            // because they are computed from the clip itself. With keyframes at 2000 and 7000 ms
            // and the playhead at 4500, the clip keeps the look it has at 4500.
            const ClipGeometry geometry = _interpolated_geometry(*clip, position);
            const double opacity = _interpolated_opacity(*clip, position);
            const double rotation = _interpolated_rotation(*clip, position);
            clip->x = geometry.x;
            clip->y = geometry.y;
            clip->width = geometry.width;
            clip->height = geometry.height;
            clip->opacity = opacity;
            clip->rotation = rotation;
            clip->keyframes.clear();
            return canvas::changed_layer(layer_id, KEN_BURNS_CLEAR_LABEL);
        },
        canvas::LayerEditStep::ChangedClips);
    if (!result.changed()) return;
    host_.apply_clip_to_item(layer_id);
    refresh_keyframe_table();
    load_controls();
}

// Works on clips of any kind. The source size comes from the media record, else the image header,
// else the sequence picture, and finally the canvas size itself.
void InspectorController::fit_selected_layer() {
    const LayerState *selected = host_.selected_clip();
    if (!selected) return;
    if (host_.track_locked(selected->track_id)) {
        host_.show_locked_layer_message();
        return;
    }
    const auto [canvas_w, canvas_h] = host_.canvas_size();
    std::pair<double, double> source{0.0, 0.0};
    if (const auto &media = host_.selected_media(); media) {
        source = {double(media->width), double(media->height)};
    } else if (selected->kind == ClipKind::Image) {
        source = photo_motion_image_size(selected->path.value_or(QString()));
    } else if (const auto sequence = host_.sequence_picture_size()) {
        source = *sequence;
    } else {
        source = {canvas_w, canvas_h};
    }
    // The source can be 0 x 0 here, for instance when an image has no path or an unreadable
    // header, so fitted_canvas_rect must accept zero sizes.
    const CanvasRect rect = fitted_canvas_rect(source.first, source.second, canvas_w, canvas_h);
    const QRectF box(rect.x, rect.y, rect.width, rect.height);
    const QString layer_id = selected->layer_id;
    const std::int64_t playhead = host_.playhead_ms();
    const canvas::LayerEditResult result = host_.run_edit(
        [&](canvas::LayerRecords &records) {
            LayerState *clip = records.find(layer_id);
            if (!clip) return canvas::LayerEditResult{};
            // A keyframed clip gets the fitted box at the playhead and its own fields stay as they
            // were; without keyframes the fields are set directly.
            const bool keyframed = !clip->keyframes.isEmpty();
            if (keyframed) {
                _upsert_geometry_keyframe(*clip, playhead, box);
            } else {
                clip->x = rect.x;
                clip->y = rect.y;
                clip->width = rect.width;
                clip->height = rect.height;
            }
            return canvas::changed_layer(layer_id, FIT_LAYER_LABEL, keyframed);
        },
        canvas::LayerEditStep::ChangedClips);
    if (!result.changed()) return;
    // The canvas item may be absent, in which case only the record, the table and the controls are
    // updated.
    if (canvas::LayerItem *item = host_.selected_item()) item->set_geometry_values(rect.x, rect.y, rect.width, rect.height);
    refresh_keyframe_table();
    load_controls();
}

}  // namespace velmora::inspector
