// The Text page on the main window: the host adapter of the page's
// controller (timeline/text_panel_controller.h), which answers from the
// project model and the window's selection and carries the page's edits
// down the window's clip edit road, and the builder that adds the page
// and lets it follow the model.
#include "mainwindow/app.h"
#include "mainwindow/layer_edit_road.h"

#include "timeline/clip_creation_controller.h"
#include "timeline/text_panel_controller.h"

namespace velmora {

namespace {

class WindowTextPanelHost final : public timeline::TextPanelHost {
public:
    explicit WindowTextPanelHost(MainWindow &window)
        : w_(window), panel_(std::make_unique<timeline::TextPanelController>(*this, *window._host_services)) {}
    timeline::TextPanelController *panel() const { return panel_.get(); }

    const ProjectState &project() const override { return w_.project_model()->state(); }
    QString format_time(std::int64_t ms) const override { return w_._format_project_time(ms); }
    bool page_shown() const override {
        const MainLayoutView *view = w_.layout_view;
        return view && view->right_tabs && w_.workspace && view->right_tabs->isVisible() &&
               view->right_tabs->currentIndex() == w_.workspace->right_tab_index(QStringLiteral("text"));
    }
    QStringList selected_layer_ids() const override { return w_.project_model()->selected_layer_ids(); }
    std::optional<QString> primary_layer_id() const override { return w_.project_model()->selected_layer_id(); }
    void select_layer(const std::optional<QString> &layer_id) override { w_.select_layer(layer_id); }
    bool layer_locked(const QString &layer_id) const override { return w_._layer_is_locked(layer_id); }
    void show_locked_message() override { w_._show_locked_layer_message(); }
    bool edit_clip(const QString &layer_id, const QString &label,
                   const std::function<bool(LayerState &)> &edit) override {
        if (w_._edit_operation_blocked()) return false;
        // The model's announcement brings the canvas item, the timeline, the
        // layer table, the inspector and this page up to the edit; the step
        // is the clip's alone.
        const canvas::LayerEditResult result = run_layer_edit(
            w_,
            [&](canvas::LayerRecords &records) {
                LayerState *held = records.find(layer_id);
                return held && edit(*held) ? canvas::changed_layer(layer_id, label) : canvas::LayerEditResult{};
            },
            canvas::LayerEditStep::ChangedClips);
        return result.changed();
    }
    void sync_players() override { w_._sync_overlay_players(w_.project_model()->project_position_ms(), true); }
    void open_text_dialog(const QString &layer_id) override { w_.clip_creation().on_layer_edit_requested(layer_id); }
    void seek(std::int64_t ms) override { w_.seek_to_position(ms); }
    // The style bar counts and acts on the page's selection: it is looked
    // at again only when that selection or its primary changed, not on
    // every rebuild or echo of the window's selection.
    void update_style_actions() override {
        QStringList ids = panel_->selected_layer_ids();
        std::optional<QString> primary = panel_->selected_layer_id();
        if (style_bar_seen_ && ids == style_bar_ids_ && primary == style_bar_primary_) return;
        style_bar_seen_ = true;
        style_bar_ids_ = std::move(ids);
        style_bar_primary_ = std::move(primary);
        w_._update_text_style_actions();
    }
    void add_text() override {
        TextLayerOptions options;
        options.open_editor = true;
        options.target_track_id = w_._layer_panel_target_track_id();
        w_.clip_creation().add_text(options);
    }
    void import_srt() override {
        w_._clip_creation->import_srt(QString(), w_.project_model()->project_position_ms(), w_._layer_panel_target_track_id());
    }
    void copy_style() override { w_.copy_selected_text_style(true); }
    void paste_style() override { w_.paste_text_style_to_selected(true); }

private:
    MainWindow &w_;
    bool style_bar_seen_ = false;
    QStringList style_bar_ids_;
    std::optional<QString> style_bar_primary_;
    // Owned here, so that the controller and every connection to it end
    // before this host does: the window's widgets outlive its members, and
    // an inline editor still open then commits as the window hides.
    std::unique_ptr<timeline::TextPanelController> panel_;
};

}  // namespace

void MainWindow::_build_text_tab() {
    auto host = std::make_unique<WindowTextPanelHost>(*this);
    _text_panel = host->panel();
    _text_panel_host = std::move(host);
    layout_view->right_tabs->addTab(_text_panel->create_view(), QStringLiteral("テキスト"));
    connect(_project_model, &ProjectModel::changed, _text_panel, &timeline::TextPanelController::follow_project_change);
}

void MainWindow::_refresh_text_panel() {
    if (_text_panel) _text_panel->refresh();
}

}  // namespace velmora
