#pragma once
// Text style transfer and text style presets: copying a text clip's style
// into the in-process style clipboard, pasting it onto many text clips as
// one undo step, the enabled state of the style actions, and the preset
// bar of the text panel (save, delete, apply named styles).  The host
// answers for the selection, the edit road, history, messages and
// settings; the widgets are handed over by the window once built.

#include "canvas/canvas_edits.h"
#include "core/host_services.h"
#include "inspector/text_style_transfer.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QAbstractButton;
class QComboBox;
class QLabel;
class QSettings;

namespace velmora::inspector {

class TextStyleHost {
public:
    virtual ~TextStyleHost() = default;
    // Whether the text page is in front with rows selected.
    virtual bool text_panel_selection_active() const = 0;
    // The panel's primary text row and its selected visible text rows.
    virtual std::optional<QString> text_panel_primary_id() const = 0;
    virtual QStringList text_panel_selected_ids() const = 0;
    virtual bool text_panel_present() const = 0;
    // The clip selection.
    virtual std::optional<QString> selected_layer_id() const = 0;
    virtual QStringList selected_layer_ids() const = 0;
    virtual const LayerState *clip(const QString &layer_id) const = 0;
    virtual bool clip_has_item(const QString &layer_id) const = 0;
    virtual bool layer_locked(const QString &layer_id) const = 0;
    // Whether a restore or load owns the project (its own message shown).
    virtual bool edit_blocked() = 0;
    virtual void show_locked_message() = 0;
    // Runs the edit over the project model's clip records with each clip's
    // own audio refresh held back, recording one undo step over the clips it
    // changed under the label it returned as the model takes it; the changed
    // clips' items (and a crop display over one of them) follow the model.
    virtual canvas::LayerEditResult run_bulk_edit(const canvas::LayerEdit &edit) = 0;
    // After a paste: the inspector's controls.
    virtual void finish_style_paste() = 0;
    virtual std::unique_ptr<QSettings> preset_settings() = 0;
    // A preset name (normalised), none when cancelled or nothing usable was typed.
    virtual std::optional<QString> prompt_preset_name(const QString &title, const QString &suggested) = 0;
    virtual bool ask_question(const QString &title, const QString &text) = 0;
    virtual void show_warning(const QString &title, const QString &text) = 0;
};

struct TextStyleWidgets {
    QPointer<QAction> copy_action;
    QPointer<QAction> paste_action;
    QPointer<QAbstractButton> panel_copy_button;
    QPointer<QAbstractButton> panel_paste_button;
    QPointer<QLabel> selection_label;
    QPointer<QComboBox> preset_combo;
    QPointer<QAbstractButton> preset_apply_button;
    QPointer<QAbstractButton> preset_save_button;
    QPointer<QAbstractButton> preset_delete_button;
};

class TextStyleController : public QObject {
    Q_OBJECT
public:
    TextStyleController(TextStyleHost &host, HostServices &services, QObject *parent = nullptr);

    // Hands over the widgets and wires the preset bar, once: a later call
    // is ignored, so no button is ever wired twice.
    void attach(const TextStyleWidgets &widgets);
    bool widgets_attached() const { return widgets_attached_; }

    bool use_text_panel_selection() const;
    std::optional<QString> source_layer_id(std::optional<bool> use_text_panel) const;
    QStringList target_layer_ids(std::optional<bool> use_text_panel) const;
    std::optional<TextStylePreset> clipboard_style() const;
    const std::optional<Json> &clipboard_payload() const { return clipboard_; }

    void copy_selected_text_style(std::optional<bool> use_text_panel);
    void paste_text_style_to_selected(std::optional<bool> use_text_panel, const std::optional<Json> &payload = std::nullopt,
                                      const QString &history_label = QString(), const QString &metric_name = QString(),
                                      const QString &success_label = QString());
    void update_text_style_actions();

    void refresh_preset_combo(const std::optional<QString> &selected_name = std::nullopt);
    void update_preset_buttons();
    void save_selected_preset();
    void delete_selected_preset();
    void apply_selected_preset();

private:
    QString chosen_preset_name() const;

    TextStyleHost &host_;
    HostServices &services_;
    TextStyleWidgets widgets_;
    bool widgets_attached_ = false;
    std::optional<Json> clipboard_;
};

}  // namespace velmora::inspector
