// The window's side of the canvas edits (canvas/canvas_edit_controller.h):
// the host adapter that answers the controller from the clips, the canvas
// items and the inspector's transform controls, and the wiring of the
// finished gestures and transform commands to the controller.

#include "mainwindow/app.h"

#include "canvas/canvas_edit_controller.h"
#include "canvas/canvas_view.h"
#include "canvas/legacy_canvas_view.h"
#include "canvas/perspective.h"
#include "canvas/transform_layer_item.h"
#include "core/clip_evaluation.h"
#include "i18n/localization.h"
#include "inspector/inspector_apply.h"
#include "inspector/inspector_page.h"
#include "mainwindow/layer_edit_road.h"

#include <QCursor>
#include <QSignalBlocker>
#include <QStatusBar>

namespace velmora {

namespace {

// Writes a value into a control without letting its signals out. The blocker lives until the
// function returns, so handlers such as those wired in _connect_canvas_edit_signals do not take
// the refresh for a user's edit. A null widget is skipped. Callers name W and V themselves, which
// lets a derived button convert to the class that declares the setter, as setChecked belongs to
// QAbstractButton.
template <typename W, typename V>
void set_if_present_blocked(W *widget, void (W::*setter)(V), V value) {
    if (!widget) return;
    const QSignalBlocker blocker(widget);
    (widget->*setter)(value);
}

// Answers the edit controller's questions and carries out its effects on the window. It keeps no
// data besides the window reference, so each answer reflects the window at the moment of the call.
// The show_ methods for controls change only what the inspector displays, the push_ methods change
// the canvas items, and the run_ methods change the clip records.
class MainWindowCanvasEditHost final : public canvas::CanvasEditHost {
public:
    explicit MainWindowCanvasEditHost(MainWindow &window) : w(window) {}

    // Gives null both for an unknown id and for an entry whose pointer is empty, so callers need a
    // single test. The raw pointer is borrowed from the layers map and is meant for use within the
    // current call.
    LayerRuntime *runtime(const QString &layer_id) const {
        const auto *found = w.layers.find(layer_id);
        return found && *found ? found->get() : nullptr;
    }
    // The optional holds its own LayerState, so the controller can compare it with the clip after
    // an edit has changed the runtime.
    std::optional<LayerState> clip(const QString &layer_id) const override {
        if (LayerRuntime *r = runtime(layer_id)) return r->state;
        return std::nullopt;
    }
    // An empty result covers two cases, an unknown clip and a clip that has no canvas item.
    std::optional<QRectF> item_box(const QString &layer_id) const override {
        LayerRuntime *r = runtime(layer_id);
        if (r && r->item) return r->item->geometry_values();
        return std::nullopt;
    }
    bool layer_locked(const QString &layer_id) const override { return w._layer_is_locked(layer_id); }
    // Asks the inspector's selected runtime, whereas primary_id reads the project model. The two
    // questions go to different sources and should not be swapped.
    std::optional<QString> inspected_layer_id() const override {
        if (LayerRuntime *r = w._inspector_selected_runtime()) return r->state.layer_id;
        return std::nullopt;
    }
    std::int64_t playhead_ms() const override { return w.project_model()->project_position_ms(); }
    bool controls_updating() const override { return w._updating_layer_ui; }
    bool perspective_allowed() const override { return w._inspector->engine_features().perspective; }

    QStringList selected_ids() const override { return QStringList(w.project_model()->selected_layer_ids()); }
    std::optional<QString> primary_id() const override { return w.project_model()->selected_layer_id(); }
    void select_layer(const QString &layer_id) override { w.select_layer(layer_id); }
    void select_layers(const QStringList &layer_ids, const QString &primary_id) override {
        w.select_layers(layer_ids, primary_id);
    }

    void run_edit(const canvas::LayerEdit &edit, canvas::LayerEditStep step) override { run_layer_edit(w, edit, step); }
    // Builds the same request type the inspector's crop edit uses, so a crop drawn on the canvas
    // goes through set_layer_crop too. The array is in the order left, top, right, bottom: {10,
    // 20, 30, 40} crops 10 from the left and 40 from the bottom. An unknown clip is ignored.
    void run_crop_edit(const QString &layer_id, const std::array<int, 4> &crop) override {
        LayerRuntime *r = runtime(layer_id);
        if (!r) return;
        inspector::CropRequest request;
        request.layer_id = layer_id;
        // The source size travels with the four margins, and one call fills both width and height.
        std::tie(request.source_width, request.source_height) = w._source_dimensions(*r);
        request.left = crop[0];
        request.top = crop[1];
        request.right = crop[2];
        request.bottom = crop[3];
        // The lambda borrows request by reference, so it is valid only until this method returns.
        run_layer_edit(w, [&](canvas::LayerRecords &records) { return inspector::set_layer_crop(records, request); });
    }
    // The history entry is a separate call from run_crop_edit, so the controller decides when crop
    // changes become an undo step.
    void commit_crop() override { w._commit_history(inspector::CANVAS_CROP_LABEL); }

    void push_state(const QString &layer_id) override {
        if (LayerRuntime *r = runtime(layer_id)) w._apply_state_to_runtime(*r);
    }
    void push_rotation_flip(const QString &layer_id) override {
        if (LayerRuntime *r = runtime(layer_id)) w._apply_rotation_flip_to_runtime(*r);
    }
    // The anchor comes from the caller and goes straight to the item, while the rotation and
    // perspective pushes read the runtime's state. The caller must therefore pass the same values
    // it stored.
    void push_anchor(const QString &layer_id, double anchor_x, double anchor_y) override {
        LayerRuntime *r = runtime(layer_id);
        if (r && r->item) r->item->set_anchor(anchor_x, anchor_y);
    }
    void push_perspective(const QString &layer_id) override {
        if (LayerRuntime *r = runtime(layer_id)) w._apply_perspective_to_runtime(*r);
    }

    void sync_players() override { w._sync_overlay_players(w.project_model()->project_position_ms(), true); }
    void schedule_paused_stills() override { w._schedule_paused_high_res_stills(); }
    // Reloads the controls from the selected clip, which replaces a value the user entered with
    // the one the clip really has.
    void restore_refused_controls() override { w._load_selected_layer_into_controls(); }
    void show_rotation(double degrees) override {
        if (inspector::InspectorPage *p = w.inspector_page)
            set_if_present_blocked<::QDoubleSpinBox, double>(p->layer_rotation_spin, &::QDoubleSpinBox::setValue, degrees);
    }
    // Anchors are fractions of the clip while the spin boxes show percentages, so 0.5 is displayed
    // as 50.
    void show_anchor(double anchor_x, double anchor_y) override {
        if (inspector::InspectorPage *p = w.inspector_page) {
            set_if_present_blocked<::QDoubleSpinBox, double>(p->anchor_x_spin, &::QDoubleSpinBox::setValue, anchor_x * 100.0);
            set_if_present_blocked<::QDoubleSpinBox, double>(p->anchor_y_spin, &::QDoubleSpinBox::setValue, anchor_y * 100.0);
        }
    }
    // The flip buttons are wired to set_selected_flip through toggled. Without the blocking,
    // unchecking a pressed button here would start a further flip edit in the middle of the reset.
    void show_transform_reset() override {
        if (inspector::InspectorPage *p = w.inspector_page) {
            set_if_present_blocked<::QDoubleSpinBox, double>(p->layer_rotation_spin, &::QDoubleSpinBox::setValue, 0.0);
            set_if_present_blocked<::QAbstractButton, bool>(p->flip_horizontal_button, &::QAbstractButton::setChecked, false);
            set_if_present_blocked<::QAbstractButton, bool>(p->flip_vertical_button, &::QAbstractButton::setChecked, false);
        }
    }
    // Checks the box silently, because its toggled signal would otherwise call
    // toggle_selected_perspective again.
    void show_perspective_on() override {
        if (inspector::InspectorPage *p = w.inspector_page)
            set_if_present_blocked<::QAbstractButton, bool>(p->perspective_checkbox, &::QAbstractButton::setChecked, true);
    }
    // Reads the spin boxes back as fractions, in the order of perspective_spins. No inspector page
    // gives an empty optional, which differs from a list of zeros.
    std::optional<QList<double>> perspective_control_values() const override {
        inspector::InspectorPage *p = w.inspector_page;
        if (!p) return std::nullopt;
        QList<double> values;
        // A spin box showing 25 yields 0.25. One that no longer exists yields 0.0 instead of being
        // left out, so the later values keep their positions in the list.
        for (const QPointer<WheelSafeSpinBox> &spin : p->perspective_spins) values << (spin ? spin->value() / 100.0 : 0.0);
        return values;
    }

    // Tells only whether a canvas exists. Whether the particular clip can be shown in crop mode is
    // asked through has_item.
    bool crop_available() const override { return w._canvas() != nullptr; }
    bool has_item(const QString &layer_id) const override {
        LayerRuntime *r = runtime(layer_id);
        return r && r->item;
    }
    void pause_playback() override {
        if (w._preview->playing()) w._pause_project_playback();
    }
    // Needs a canvas, a known clip and an item for it, and does nothing if one of them is absent.
    // The canvas receives a plain pointer while the runtime goes on holding the item.
    void start_crop_mode(const QString &layer_id) override {
        LayerRuntime *r = runtime(layer_id);
        if (canvas::CanvasInterface *shown = w._canvas(); shown && r && r->item) shown->start_crop_mode(r->item.get());
    }

    void show_locked_message() override { w._show_locked_layer_message(); }
    void show_restricted_notice(const QString &feature) override { w._engines->show_restricted_feature_notice(feature); }
    void show_warning(const QString &title, const QString &text) override { ui::QMessageBox::warning(&w, title, text); }
    void log(const QString &line) override { w._append_performance_log(line); }

private:
    // A reference without ownership, so the host must not be used after the window is gone.
    MainWindow &w;
};

}  // namespace

// The host class is local to this source, so the rest of the program gets it only through the
// CanvasEditHost interface. The caller owns the result.
std::unique_ptr<canvas::CanvasEditHost> MainWindow::_make_canvas_edit_host(MainWindow &window) {
    return std::make_unique<MainWindowCanvasEditHost>(window);
}

// Sends the flag and the values together, also when perspective is off, so the item holds the
// clip's current values in either case.
void MainWindow::_apply_perspective_to_runtime(LayerRuntime &runtime) {
    if (runtime.item) runtime.item->set_perspective(runtime.state.perspective_enabled, canvas::perspective_values(runtime.state));
}

void MainWindow::_apply_rotation_flip_to_runtime(LayerRuntime &runtime) {
    // Only these two pushes: the rest of the item is already right.
    if (!runtime.item) return;
    // The angle is evaluated at the playhead, because rotation can vary over the clip's time. The
    // flips below have no time dependence and are taken from the state as they are.
    runtime.item->set_rotation(_interpolated_rotation(runtime.state, double(_project_model->project_position_ms())));
    runtime.item->set_flips(runtime.state.flip_horizontal, runtime.state.flip_vertical);
}

// ---------------------------------------------------------------- wiring

void MainWindow::_wire_layer_item_edits(canvas::LayerItem *layer) {
    // A clip may come without a canvas item, in which case there is nothing to wire.
    if (!layer) return;
    // The lambdas below keep this plain pointer. The controller must exist before the items are
    // wired and must stay the same object for as long as they can emit.
    canvas::CanvasEditController *edits = _canvas_edit.get();
    // connect needs the concrete class to name its signals, so this generic lambda is instantiated
    // once for each item type and both get the same four connections.
    const auto wire = [this, edits](auto *item) {
        using Item = std::remove_pointer_t<decltype(item)>;
        connect(item, &Item::geometry_changed, this,
                [edits](const QString &id, const QRectF &rect) { edits->on_canvas_item_geometry_changed(id, rect); });
        connect(item, &Item::rotation_changed, this,
                [edits](const QString &id, double degrees) { edits->on_canvas_item_rotation_changed(id, degrees); });
        connect(item, &Item::anchor_changed, this,
                [edits](const QString &id, double ax, double ay) { edits->on_canvas_item_anchor_changed(id, ax, ay); });
        connect(item, &Item::perspective_changed, this,
                [edits](const QString &id, const QList<double> &values) { edits->on_canvas_item_perspective_changed(id, values); });
    };
    // The interface pointer is cast to find out which canvas made the item. An item of another
    // type gets no connections.
    if (auto *quick = dynamic_cast<canvas::TransformLayerItem *>(layer)) wire(quick);
    else if (auto *legacy = dynamic_cast<canvas::LegacyTransformLayerItem *>(layer)) wire(legacy);
}

// Meant to run once, after the controller, the canvas and the inspector page exist. Each run adds
// new lambda connections, so a second run would make one click perform its edit twice.
void MainWindow::_connect_canvas_edit_signals() {
    canvas::CanvasEditController *edits = _canvas_edit.get();
    if (canvas::CanvasView *quick = _quick_canvas()) {
        connect(quick, &canvas::CanvasView::crop_changed, this,
                [edits](const QString &id, const QList<int> &crop) { edits->on_crop_changed(id, crop); });
        connect(quick, &canvas::CanvasView::crop_finished, this,
                [edits](const QString &id, const QList<int> &crop, bool accepted) {
                    // A cancelled crop is reported as well, with accepted false, so the controller
                    // can end the gesture in both cases.
                    edits->on_crop_finished(id, crop, accepted);
                });
        connect(quick, &canvas::CanvasView::group_geometry_changed, this,
                [edits](const QVariantMap &rects) { edits->on_group_geometry_changed(QVariant(rects)); });
        // Declared by the canvas for a right click on the crop overlay; such
        // a click arrives as the item's context-menu request today.
        connect(quick, &canvas::CanvasView::crop_context_requested, this, [this](const QString &id, const QList<int> &) {
            // This signal carries the crop values but no position, so the menu opens at the mouse
            // pointer.
            _show_layer_context_menu(id, QCursor::pos());
        });
    } else if (auto *legacy = qobject_cast<canvas::LegacyCanvasView *>(canvas_view.data())) {
        connect(legacy, &canvas::LegacyCanvasView::crop_changed, this,
                [edits](const QString &id, const QList<int> &crop) { edits->on_crop_changed(id, crop); });
        connect(legacy, &canvas::LegacyCanvasView::crop_finished, this,
                [edits](const QString &id, const QList<int> &crop, bool accepted) {
                    edits->on_crop_finished(id, crop, accepted);
                });
        // A right click on the crop overlay brings the clip's menu where the
        // user clicked.
        connect(legacy, &canvas::LegacyCanvasView::crop_context_requested, this,
                [this](const QString &id, const QPoint &global_point) { _show_layer_context_menu(id, global_point); });
    }
    // The canvas is wired before this test, so its gestures work even when there is no inspector
    // page.
    inspector::InspectorPage *p = inspector_page;
    if (!p) return;
    connect(p->rotate_left_button, &::QPushButton::clicked, this, [edits] { edits->rotate_selected_layer(-90.0); });
    connect(p->rotate_right_button, &::QPushButton::clicked, this, [edits] { edits->rotate_selected_layer(90.0); });
    // toggled also fires when code changes the button, not only on a click. That is why the host's
    // show_transform_reset sets these buttons with their signals blocked.
    connect(p->flip_horizontal_button, &::QPushButton::toggled, this,
            [edits](bool checked) { edits->set_selected_flip(QStringLiteral("horizontal"), checked); });
    connect(p->flip_vertical_button, &::QPushButton::toggled, this,
            [edits](bool checked) { edits->set_selected_flip(QStringLiteral("vertical"), checked); });
    connect(p->reset_transform_button, &::QPushButton::clicked, this, [edits] { edits->reset_selected_rotation_flip(); });
    connect(p->reset_anchor_button, &::QPushButton::clicked, this, [edits] { edits->reset_selected_anchor(); });
    connect(p->perspective_checkbox, &::QCheckBox::toggled, this,
            [edits](bool checked) { edits->toggle_selected_perspective(checked); });
    // editingFinished comes on Enter or loss of focus, so typing a number does not make an edit
    // for every digit. The slot gets no value, and the host offers the whole set through
    // perspective_control_values.
    for (const QPointer<WheelSafeSpinBox> &spin : p->perspective_spins)
        connect(spin, &::QSpinBox::editingFinished, this, [edits] { edits->apply_perspective_controls(); });
    const std::pair<::QPushButton *, const char *> presets[] = {{p->perspective_reset_button, "reset"},
                                                                {p->perspective_top_button, "top"},
                                                                {p->perspective_bottom_button, "bottom"},
                                                                {p->perspective_left_button, "left"},
                                                                {p->perspective_right_button, "right"}};
    for (const auto &[button, key] : presets) {
        // The lambda captures this QString by value, so the key is still there when the button is
        // clicked long after the loop has ended.
        const QString preset = QString::fromLatin1(key);
        connect(button, &::QPushButton::clicked, this, [edits, preset] { edits->apply_perspective_preset(preset); });
    }
}

}  // namespace velmora
