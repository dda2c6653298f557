// Text style transfer and preset backups on the main window: the window's
// answers to the text style controller (inspector/text_style_controller.h)
// and to the backup controller (services/user_preset_bundle_controller.h),
// and the forwarders of the menu entries and text page buttons.
#include "mainwindow/app.h"
#include "mainwindow/layer_edit_road.h"

#include "canvas/canvas_interface.h"
#include "export/export_road_controller.h"
#include "engines/engine_controller.h"
#include "engines/export_engine_plan.h"
#include "export/export_user_presets.h"
#include "i18n/localization.h"
#include "inspector/user_preset_payload_checks.h"
#include "shell/menu_bar.h"
#include "timeline/text_panel_controller.h"
#include "timeline/text_panel_view.h"

#include <QSettings>
#include <QStatusBar>

namespace velmora {

namespace {

// Used by the name prompt and the bundle host. When _information_shown is set it receives the text
// and no box opens; otherwise exec holds the caller until the box is closed.
void user_presets_show_information(MainWindow &w, const QString &title, const QString &text) {
    if (w._information_shown) {
        w._information_shown(title, text);
        return;
    }
    ui::QMessageBox box(&w);
    box.setIcon(::QMessageBox::Information);
    box.setWindowTitle(title);
    // Preset names and paths are the user's: shown as plain text.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

// The preset name asked for (the test seam answers in tests); a name that
// normalises to nothing is refused here with its message.
std::optional<QString> user_presets_prompt_name(MainWindow &w, const QString &title, const QString &suggested) {
    // Stays empty when the user cancels, which is not the same as typing nothing: a cancel returns
    // silently, an empty name gets the message.
    std::optional<QString> typed;
    if (w._preset_name_prompt) {
        typed = w._preset_name_prompt(title, suggested);
    } else {
        bool ok = false;
        // The field starts with the normalised suggestion, while the hook above receives the
        // suggestion as it came.
        const QString text = ui::QInputDialog::getText(&w, title, USER_PRESET_NAME_LABEL, ::QLineEdit::Normal,
                                                       normalized_user_preset_name(suggested), &ok);
        if (ok) typed = text;
    }
    if (!typed) return std::nullopt;
    // Names from the hook and from the dialog both pass through here, so callers never get a name
    // that has not been normalised.
    const QString name = normalized_user_preset_name(*typed);
    if (name.isEmpty()) {
        user_presets_show_information(w, title, velmora::tr(USER_PRESET_EMPTY_NAME_MESSAGE));
        return std::nullopt;
    }
    return name;
}

// Lets the export preset code reach settings, dialogs and encoder state without knowing the
// window. It holds a plain reference, so it must not be used after the window is gone.
class WindowExportUserPresetHost final : public ExportUserPresetHost {
public:
    explicit WindowExportUserPresetHost(MainWindow &window) : w_(window) {}
    // The store is read from the settings on each call; nothing is cached in the host.
    Json load_store() override { return load_user_preset_store(*w_._ui_settings(), UserPresetKind::Export); }
    void save_store(const Json &store) override {
        // A failed save ends in a warning to the user only. The function returns nothing, so the
        // caller goes on as after a successful save.
        if (!save_user_preset_store(*w_._ui_settings(), UserPresetKind::Export, store))
            w_._show_warning(QStringLiteral("書き出しプリセット"), velmora::tr(USER_PRESET_FLUSH_FAILED_MESSAGE));
    }
    std::optional<QString> prompt_name(const QString &title, const QString &suggested) override {
        return user_presets_prompt_name(w_, title, suggested);
    }
    bool ask_question(const QString &title, const QString &text) override { return w_._ask_question(title, text); }
    void show_warning(const QString &title, const QString &text) override { w_._show_warning(title, text); }
    bool profile_available(const QString &profile_key) const override {
        // The key is first turned into a planned profile, which is then checked against the
        // encoder availability that _engines reports at this moment.
        return engines::profile_is_available(engines::plan_profile(profile_key), w_._engines->encoder_availability());
    }
    QSet<QString> available_encoders() const override { return w_._engines->available_encoders(); }
    void mark_project_dirty() override { w_.document()->mark_project_dirty(); }

private:
    MainWindow &w_;
};

// Gives the text style controller two views of the selection, the text panel's own and the project
// model's, plus the clip lookups and the edit road. Answers are read from the window on each call,
// so they follow a panel or clip that appears or goes away later.
class WindowTextStyleHost final : public inspector::TextStyleHost {
public:
    explicit WindowTextStyleHost(MainWindow &window) : w_(window) {}

    bool text_panel_selection_active() const override {
        const MainLayoutView *view = w_.layout_view;
        // The page can only count as active when the panel, the layout, the tabs and the workspace
        // all exist and the tabs are visible. The null tests come first because the next lines
        // dereference these pointers.
        if (!w_._text_panel || !view || !view->right_tabs || !w_.workspace || !view->right_tabs->isVisible()) return false;
        // The tab is found by its key rather than a fixed number, so the order of the tabs may
        // change. An open text page with nothing selected still counts as inactive.
        return view->right_tabs->currentIndex() == w_.workspace->right_tab_index(QStringLiteral("text")) &&
               !w_._text_panel->selected_layer_ids(false).isEmpty();
    }
    std::optional<QString> text_panel_primary_id() const override {
        // Without a panel the answer is empty, the same as for a panel that reports no selected
        // layer.
        return w_._text_panel ? w_._text_panel->selected_layer_id() : std::nullopt;
    }
    QStringList text_panel_selected_ids() const override {
        return w_._text_panel ? w_._text_panel->selected_layer_ids() : QStringList();
    }
    // A panel whose view has not been made yet counts as absent.
    bool text_panel_present() const override { return w_._text_panel && w_._text_panel->view(); }
    std::optional<QString> selected_layer_id() const override { return w_.project_model()->selected_layer_id(); }
    QStringList selected_layer_ids() const override { return w_.project_model()->selected_layer_ids(); }
    // The lookup yields a pointer to the stored clip pointer, so both levels are tested: an
    // unknown id and an empty entry each give null. The result points into the clip itself; the
    // caller does not own it and must not keep it once the clip may be removed.
    const LayerState *clip(const QString &layer_id) const override {
        const auto *found = w_.layers.find(layer_id);
        return found && *found ? &(*found)->state : nullptr;
    }
    bool clip_has_item(const QString &layer_id) const override {
        const auto *found = w_.layers.find(layer_id);
        // Goes one step further than clip(): a clip can have state and still have no item, and
        // then the answer is false.
        return found && *found && (*found)->item;
    }
    bool layer_locked(const QString &layer_id) const override { return w_._layer_is_locked(layer_id); }
    bool edit_blocked() override { return w_._edit_operation_blocked(); }
    void show_locked_message() override { w_._show_locked_layer_message(); }
    canvas::LayerEditResult run_bulk_edit(const canvas::LayerEdit &edit) override {
        // Each clip's push skips its audio track choice while the flag is up.
        ScopedFlag bulk(w_._bulk_restore_in_progress);
        // Set only after the guard has been built on the flag, and before the edit starts. Keep
        // this order, and keep the guard in scope until run_layer_edit has returned.
        w_._bulk_restore_in_progress = true;
        return run_layer_edit(w_, edit, canvas::LayerEditStep::ChangedClips);
    }
    void finish_style_paste() override { w_._load_selected_layer_into_controls(); }
    std::unique_ptr<QSettings> preset_settings() override { return w_._ui_settings(); }
    std::optional<QString> prompt_preset_name(const QString &title, const QString &suggested) override {
        return user_presets_prompt_name(w_, title, suggested);
    }
    bool ask_question(const QString &title, const QString &text) override { return w_._ask_question(title, text); }
    void show_warning(const QString &title, const QString &text) override { w_._show_warning(title, text); }

private:
    MainWindow &w_;
};

// Supplies the dialogs and settings for moving presets in and out of bundle files. A cancelled
// file dialog becomes an empty optional, so the controller never has to treat an empty path as a
// choice.
class WindowUserPresetBundleHost final : public UserPresetBundleHost {
public:
    explicit WindowUserPresetBundleHost(MainWindow &window) : w_(window) {}
    std::unique_ptr<QSettings> preset_settings() override { return w_._ui_settings(); }
    std::optional<QString> choose_bundle_save_path(const QString &title, const QString &start_path,
                                                   const QString &filters) override {
        // The dialog returns an empty string on cancel, which the next line turns into nullopt.
        const QString path = ui::QFileDialog::getSaveFileName(&w_, title, start_path, filters);
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }
    std::optional<QString> choose_bundle_open_path(const QString &title, const QString &filters) override {
        const QString path = ui::QFileDialog::getOpenFileName(&w_, title, QString(), filters);
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }
    // Blocks until one of four buttons is chosen and maps it to a policy. The text is set as plain
    // text, so markup in it is not interpreted.
    PresetImportPolicy ask_import_conflict_policy(const QString &title, const QString &text) override {
        ui::QMessageBox box(&w_);
        box.setIcon(::QMessageBox::Question);
        box.setWindowTitle(title);
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        ::QPushButton *skip = box.addButton(QStringLiteral("スキップ（推奨）"), ::QMessageBox::AcceptRole);
        ::QPushButton *overwrite = box.addButton(QStringLiteral("既存プリセットを上書き"), ::QMessageBox::DestructiveRole);
        ::QPushButton *rename = box.addButton(QStringLiteral("別名で追加"), ::QMessageBox::ActionRole);
        ::QPushButton *cancel = box.addButton(QStringLiteral("キャンセル"), ::QMessageBox::RejectRole);
        // Enter takes skip, while Escape or closing the box takes cancel.
        box.setDefaultButton(skip);
        box.setEscapeButton(cancel);
        box.exec();
        // Buttons are compared by pointer, so translated or changed captions do not affect the
        // result. The box owns them and is still alive here.
        const QAbstractButton *clicked = box.clickedButton();
        if (clicked == skip) return PresetImportPolicy::Skip;
        if (clicked == overwrite) return PresetImportPolicy::Overwrite;
        if (clicked == rename) return PresetImportPolicy::Rename;
        // Covers the cancel button and also the case where no button was recorded, so overwriting
        // or renaming needs an explicit click.
        return PresetImportPolicy::Cancel;
    }
    void show_bundle_information(const QString &title, const QString &text) override {
        user_presets_show_information(w_, title, text);
    }
    void show_bundle_warning(const QString &title, const QString &text) override { w_._show_warning(title, text); }

private:
    MainWindow &w_;
};

}  // namespace

// Works in two stages. A call made before the menus or the text page exist creates the controller
// without widgets; the first call after both exist attaches them, and later calls skip both steps.
// Callers should therefore go through this accessor rather than use _text_styles directly.
inspector::TextStyleController &MainWindow::text_styles() {
    if (!_text_styles) {
        // The host comes first because the controller is built on a reference to it; the window
        // keeps the host in its own member.
        _text_style_host = std::make_unique<WindowTextStyleHost>(*this);
        _text_styles = new inspector::TextStyleController(*_text_style_host, *_host_services, this);
    }
    // The widgets are handed over once the menus and the text page exist.
    if (!_text_styles->widgets_attached() && menus && menus->copy_text_style_action && _text_panel && _text_panel->view()) {
        // These are pointers to widgets the menus and the page already hold; nothing is created
        // here, and filling the struct passes no ownership.
        const timeline::TextPanelView *page = _text_panel->view();
        inspector::TextStyleWidgets widgets;
        widgets.copy_action = menus->copy_text_style_action.data();
        widgets.paste_action = menus->paste_text_style_action.data();
        widgets.panel_copy_button = page->copy_style_button.data();
        widgets.panel_paste_button = page->paste_style_button.data();
        widgets.selection_label = page->selection_label.data();
        widgets.preset_combo = page->user_preset_combo.data();
        widgets.preset_apply_button = page->user_preset_apply_button.data();
        widgets.preset_save_button = page->user_preset_save_button.data();
        widgets.preset_delete_button = page->user_preset_delete_button.data();
        _text_styles->attach(widgets);
    }
    return *_text_styles;
}

// Created on first use. The connection is made inside the same branch, so there is exactly one;
// outside it, each call would add another and an import would refill the preset lists several
// times.
UserPresetBundleController &MainWindow::user_preset_bundles() {
    if (!_user_preset_bundles) {
        _user_preset_bundle_host = std::make_unique<WindowUserPresetBundleHost>(*this);
        _user_preset_bundles =
            new UserPresetBundleController(*_user_preset_bundle_host, inspector::user_preset_payload_checks(), this);
        // Every preset bar refills after an import.
        connect(_user_preset_bundles, &UserPresetBundleController::user_preset_stores_replaced, this,
                [this] { _refresh_all_user_preset_combos(); });
    }
    return *_user_preset_bundles;
}

// An empty use_text_panel is passed on as it is, which leaves the choice between panel and project
// selection to the controller.
void MainWindow::copy_selected_text_style(std::optional<bool> use_text_panel) {
    text_styles().copy_selected_text_style(use_text_panel);
}

void MainWindow::paste_text_style_to_selected(std::optional<bool> use_text_panel) {
    text_styles().paste_text_style_to_selected(use_text_panel);
}

// Also reached from the clipboard update, so this call may be the one that creates the controller
// or attaches its widgets.
void MainWindow::_update_text_style_actions() { text_styles().update_text_style_actions(); }

void MainWindow::_refresh_text_style_user_preset_combo(const std::optional<QString> &selected_name) {
    text_styles().refresh_preset_combo(selected_name);
}

// Runs after a bundle import, when the stores have been replaced underneath the lists. No name is
// passed to the text style and export lists, so both use their default selection argument.
void MainWindow::_refresh_all_user_preset_combos() {
    _refresh_text_style_user_preset_combo();
    _refresh_effect_user_preset_combo();
    if (_sequence_settings) _sequence_settings->refresh_preset_combo();
    _refresh_export_user_preset_combo();
}

// Needs _export_road, which the constructor takes by reference. The host is created first for the
// same reason as in text_styles().
ExportUserPresets &MainWindow::export_user_presets() {
    if (!_export_user_presets) {
        _export_user_preset_host = std::make_unique<WindowExportUserPresetHost>(*this);
        _export_user_presets = new ExportUserPresets(*_export_user_preset_host, *_host_services, *_export_road, this);
    }
    return *_export_user_presets;
}

void MainWindow::_refresh_export_user_preset_combo(const std::optional<QString> &selected_name) {
    // The test keeps the accessor from dereferencing a missing _export_road, so a refresh that
    // comes before it exists does nothing.
    if (_export_road) export_user_presets().refresh_combo(selected_name);
}

void MainWindow::_export_user_preset_bundle() { user_preset_bundles().export_user_preset_bundle(); }

void MainWindow::_import_user_preset_bundle() { user_preset_bundles().import_user_preset_bundle(); }

}  // namespace velmora
