// The inspector controller, third part: the wiring of the property fields
// and one-step controls, and the one-step commands of text and shape clips
// (a colour, the shape style), each stored through the host's edit road as
// one undo step of the changed clip.  The field apply, crop reset,
// deinterlace, playback rate and colour matte commands are the window's:
// the wiring reports them as signals.

#include "inspector/inspector_controller.h"

#include "canvas/shape_renderer.h"
#include "core/model.h"
#include "i18n/localization.h"
#include "inspector/inspector_apply.h"
#include "inspector/inspector_page.h"

#include <QSlider>

namespace velmora::inspector {

using canvas::LayerEditResult;

// ---------------------------------------------------------------------------
// Wiring.

void InspectorController::connect_apply_controls() {
    // Call this once per page. The connections are not unique ones, so a second call would make
    // each control send its request twice.
    InspectorPage *p = page_;
    if (!p) return;
    // The lambda takes no arguments, so signals that carry an index, a check state or a text can
    // all connect to it; Qt drops the values they send. The receiver of the request has to read
    // the controls itself.
    const auto apply = [this] { Q_EMIT fields_apply_requested(ApplyTrigger::Other); };
    // W and H resize about the anchor: their connections say so, so that no
    // other road into the apply (the X box, a save, an export) compensates.
    connect(p->layer_width_spin, &::QSpinBox::editingFinished, this,
            [this] { Q_EMIT fields_apply_requested(ApplyTrigger::Width); });
    connect(p->layer_height_spin, &::QSpinBox::editingFinished, this,
            [this] { Q_EMIT fields_apply_requested(ApplyTrigger::Height); });
    // Whole-number and decimal boxes share only the base class QAbstractSpinBox, which is where
    // editingFinished lives; the casts let one loop connect both. The signal comes on Return or
    // when the box loses the focus, so typing 120 makes one request instead of one for each of 1,
    // 12 and 120.
    for (::QAbstractSpinBox *box : {static_cast<::QAbstractSpinBox *>(p->layer_x_spin.data()),
                                    static_cast<::QAbstractSpinBox *>(p->layer_y_spin.data()),
                                    static_cast<::QAbstractSpinBox *>(p->layer_opacity_spin.data()),
                                    static_cast<::QAbstractSpinBox *>(p->layer_rotation_spin.data()),
                                    static_cast<::QAbstractSpinBox *>(p->anchor_x_spin.data()),
                                    static_cast<::QAbstractSpinBox *>(p->anchor_y_spin.data()),
                                    static_cast<::QAbstractSpinBox *>(p->crop_left_spin.data()),
                                    static_cast<::QAbstractSpinBox *>(p->crop_top_spin.data()),
                                    static_cast<::QAbstractSpinBox *>(p->crop_right_spin.data()),
                                    static_cast<::QAbstractSpinBox *>(p->crop_bottom_spin.data()),
                                    static_cast<::QAbstractSpinBox *>(p->audio_fade_in_spin.data()),
                                    static_cast<::QAbstractSpinBox *>(p->audio_fade_out_spin.data()),
                                    static_cast<::QAbstractSpinBox *>(p->visual_fade_in_spin.data()),
                                    static_cast<::QAbstractSpinBox *>(p->visual_fade_out_spin.data()),
                                    static_cast<::QAbstractSpinBox *>(p->font_size_spin.data())})
        connect(box, &::QAbstractSpinBox::editingFinished, this, apply);
    // The time fields listen to returnPressed alone: leaving the field without Return sends no
    // request.
    for (::QLineEdit *edit : {static_cast<::QLineEdit *>(p->layer_start_edit.data()),
                              static_cast<::QLineEdit *>(p->layer_end_edit.data()),
                              static_cast<::QLineEdit *>(p->source_in_edit.data()),
                              static_cast<::QLineEdit *>(p->source_out_edit.data())})
        connect(edit, &::QLineEdit::returnPressed, this, apply);
    // toggled and currentIndexChanged also fire when code changes a control, unless its signals
    // are blocked. This lambda does not test updating_controls(), so a receiver must be ready for
    // a request that comes from a fill of the page.
    connect(p->aspect_lock_checkbox, &::QCheckBox::toggled, this, apply);
    connect(p->audio_enabled_checkbox, &::QCheckBox::toggled, this, apply);
    // The stream choice is stored by the apply; the media code's switch of
    // the playing stream joins here when it arrives.
    connect(p->audio_stream_combo, &::QComboBox::currentIndexChanged, this, apply);
    connect(p->reset_crop_button, &::QPushButton::clicked, this, [this] { Q_EMIT crop_reset_requested(); });

    // The hidden text group mirrors the selected text clip.
    connect(p->apply_text_button, &::QPushButton::clicked, this, apply);
    connect(p->font_family_combo, &::QComboBox::currentTextChanged, this, apply);
    connect(p->text_alignment_combo, &::QComboBox::currentIndexChanged, this, apply);
    connect(p->text_vertical_alignment_combo, &::QComboBox::currentIndexChanged, this, apply);
    // sliderReleased comes once, when the drag ends, so a drag makes one request and not one for
    // each value it passes.
    connect(p->text_background_opacity_slider, &::QSlider::sliderReleased, this, apply);
    connect(p->font_size_preset_combo, &::QComboBox::currentIndexChanged, this,
            [this] { apply_font_size_preset(); });
    connect(p->font_color_button, &::QPushButton::clicked, this, [this] { choose_font_color(); });
    connect(p->text_background_color_button, &::QPushButton::clicked, this, [this] { choose_text_background_color(); });

    connect(p->deinterlace_combo, &::QComboBox::currentIndexChanged, this,
            [this](int index) {
                // The mode is the window's to store: the clip's players and
                // proxies follow it.
                if (host_.updating_controls() || !page_) return;
                // An index of -1, as after the list is cleared, has no item data and reports an
                // empty mode string; set_selected_deinterlace_mode normalizes whatever mode it is
                // given.
                Q_EMIT deinterlace_requested(page_->deinterlace_combo->itemData(index).toString());
            });
    connect(p->apply_playback_rate_button, &::QPushButton::clicked, this, [this] { Q_EMIT playback_rate_apply_requested(); });
    connect(p->reset_playback_rate_button, &::QPushButton::clicked, this, [this] { Q_EMIT playback_rate_reset_requested(); });

    // One handler serves all five controls because the commit reads the whole set each time,
    // whichever control fired.
    const auto shape = [this] { commit_shape_controls(); };
    connect(p->shape_type_combo, &::QComboBox::currentIndexChanged, this, shape);
    connect(p->shape_fill_enabled_checkbox, &::QCheckBox::toggled, this, shape);
    connect(p->shape_stroke_enabled_checkbox, &::QCheckBox::toggled, this, shape);
    connect(p->shape_stroke_width_spin, &::QDoubleSpinBox::editingFinished, this, shape);
    connect(p->shape_corner_radius_spin, &::QDoubleSpinBox::editingFinished, this, shape);
    connect(p->shape_fill_color_button, &::QPushButton::clicked, this, [this] { choose_shape_fill_color(); });
    connect(p->shape_stroke_color_button, &::QPushButton::clicked, this, [this] { choose_shape_stroke_color(); });
    connect(p->color_matte_button, &::QPushButton::clicked, this, [this] { Q_EMIT matte_colour_requested(); });
}

// ---------------------------------------------------------------------------
// Text clips.

void InspectorController::apply_font_size_preset() {
    // Without this test, filling the combo from a clip would count as the user's choice and send
    // an apply request.
    if (host_.updating_controls() || !page_) return;
    bool ok = false;
    const int size = page_->font_size_preset_combo->currentData().toInt(&ok);
    // An entry whose data is not a number leaves the size box as it is and requests nothing.
    if (!ok) return;
    page_->font_size_spin->setValue(size);
    // setValue does not emit editingFinished, so the size box's own connection stays silent and
    // the request has to be sent here. The value is set first, so the receiver finds the new size
    // in the box.
    Q_EMIT fields_apply_requested(ApplyTrigger::Other);
}

// The two text colours differ only in their field, dialog title and label.
void InspectorController::choose_text_colour(ColourField field, const QString &title, const QString &label) {
    // The kind and the lock are checked before the dialog opens, so the user is not asked for a
    // colour that would then be refused. A cancelled dialog ends the command without an edit or an
    // undo step.
    const LayerState *clip = host_.selected_clip();
    if (!clip || clip->kind != ClipKind::Text) return;
    if (host_.track_locked(clip->track_id)) {
        host_.show_locked_layer_message();
        return;
    }
    const auto colour = pick_colour(title, QColor(colour_field(*clip, field)));
    if (!colour) return;
    // The colour is stored as lower-case #rrggbb, which carries no alpha. The opacity of a text
    // background has its own slider and is not touched here. The request names the kind and the
    // field, which is all that separates the two text commands from the two shape ones.
    const ColourRequest request{clip->layer_id, ClipKind::Text, field, colour->name().toLower(), label};
    const LayerEditResult result =
        host_.run_edit([&](canvas::LayerRecords &records) { return set_layer_colour(records, request); }, canvas::LayerEditStep::ChangedClips);
    // The canvas item follows the project model's change.
    if (result.changed()) load_controls();
}

void InspectorController::choose_font_color() {
    choose_text_colour(ColourField::Font, QStringLiteral("文字色"), QStringLiteral("文字色を変更"));
}

void InspectorController::choose_text_background_color() {
    choose_text_colour(ColourField::TextBackground, QStringLiteral("テキスト背景色"),
                       QStringLiteral("テキスト背景色を変更"));
}

// ---------------------------------------------------------------------------
// Shape clips.

void InspectorController::commit_shape_controls() {
    // load_controls changes these same controls. The flag keeps such a fill from being stored as
    // an edit while only some of the controls hold the clip's values.
    if (host_.updating_controls() || !page_) return;
    const LayerState *clip = host_.selected_clip();
    if (!clip || clip->kind != ClipKind::Shape) return;
    if (host_.track_locked(clip->track_id)) {
        host_.show_locked_layer_message();
        // The user has already changed a control by the time the lock is seen, so the page is
        // filled from the clip again to take that change back. The colour commands need no such
        // refill: they refuse before anything on the page has changed.
        load_controls();
        return;
    }
    InspectorPage *p = page_;
    const LayerState &s = *clip;
    const QString layer_id = s.layer_id;
    // The old type's label is taken before the edit. The record is updated in place, so the same
    // read afterwards would give the label of the new type.
    const QString previous_label = canvas::shape_type_label(s.shape_type);
    const QString key = normalized_shape_type(p->shape_type_combo->currentData().toString());
    // All five values are gathered before the edit runs, so the edit works from one fixed set and
    // does not read the page.
    const ShapeControls controls{key, p->shape_fill_enabled_checkbox->isChecked(),
                                 p->shape_stroke_enabled_checkbox->isChecked(), p->shape_stroke_width_spin->value(),
                                 p->shape_corner_radius_spin->value()};
    // The result is not used: the shape controls' state is brought in line with the chosen type
    // even when the edit changed nothing.
    host_.run_edit(
        [&](canvas::LayerRecords &records) {
            return apply_shape_controls(records, layer_id, controls, {previous_label, velmora::tr(previous_label)},
                                        velmora::tr(canvas::shape_type_label(key)));
        },
        canvas::LayerEditStep::ChangedClips);
    // The item, the clip's row and its track follow the model's change.
    update_shape_control_state(key);
}

// This runs like choose_text_colour, with one difference at the end: only the button that was
// pressed is repainted, and the page as a whole is not reloaded from here. That is why the caller
// passes the button and its text prefix.
void InspectorController::choose_shape_colour(QPushButton *button, ColourField field, const QString &title,
                                              const QString &prefix, const QString &label) {
    const LayerState *clip = host_.selected_clip();
    if (!clip || clip->kind != ClipKind::Shape) return;
    if (host_.track_locked(clip->track_id)) {
        host_.show_locked_layer_message();
        return;
    }
    const auto colour = pick_colour(title, QColor(colour_field(*clip, field)));
    if (!colour) return;
    const ColourRequest request{clip->layer_id, ClipKind::Shape, field, colour->name().toLower(), label};
    const LayerEditResult result =
        host_.run_edit([&](canvas::LayerRecords &records) { return set_layer_colour(records, request); }, canvas::LayerEditStep::ChangedClips);
    // The colour is read from the clip again rather than taken from the dialog. The host updates
    // the selected record in place, so the button shows what was really stored.
    if (result.changed()) set_shape_color_button(button, prefix, colour_field(*clip, field));
}

void InspectorController::choose_shape_fill_color() {
    // The page has to be tested here, since the button is read from it before choose_shape_colour
    // can check anything.
    if (!page_) return;
    choose_shape_colour(page_->shape_fill_color_button, ColourField::ShapeFill, QStringLiteral("図形の塗り色"),
                        QStringLiteral("塗り"), QStringLiteral("図形の塗り色を変更"));
}

void InspectorController::choose_shape_stroke_color() {
    // As with the fill colour, a missing page ends the command before its button is read.
    if (!page_) return;
    choose_shape_colour(page_->shape_stroke_color_button, ColourField::ShapeStroke, QStringLiteral("図形の線色"),
                        QStringLiteral("線"), QStringLiteral("図形の線色を変更"));
}

}  // namespace velmora::inspector
