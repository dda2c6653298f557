// Layer table glue of the main window: the host adapter of the table's
// controller (timeline/layer_table_controller.h), which builds the table and
// keeps its rows in step with the clips, and select_layers, through which
// every selection passes so the timeline and the table always show the same
// clips.
#include "canvas/canvas_view.h"
#include "i18n/localization.h"
#include "mainwindow/app.h"
#include "mainwindow/layer_edit_road.h"
#include "mainwindow/timeline_payload_options.h"
#include "timeline/layer_table.h"
#include "timeline/layer_table_controller.h"
#include "timeline/timeline_widget.h"
#include "timeline/track_editing.h"

#include <QStatusBar>

namespace velmora {

namespace {

// The window as the host of the layer table controller.
class WindowLayerTableHost final : public timeline::LayerTableHost {
public:
    // Keeps a plain reference, so the window must outlive the host.
    explicit WindowLayerTableHost(MainWindow &window) : w_(window) {}
    // Each entry points at the clip's live state rather than a copy, so the result is for
    // immediate use and must not be kept across a change to the clips. Null runtimes are skipped,
    // which means the list can be shorter than the reserved size.
    std::vector<timeline::LayerTableClip> table_clips() const override {
        std::vector<timeline::LayerTableClip> clips;
        clips.reserve(std::size_t(w_.layers.size()));
        w_.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
            if (runtime)
                clips.push_back({&runtime->state, runtime->video_info && runtime->video_info->has_audio});
        });
        return clips;
    }
    // These too are pointers into the live project state, good only until the tracks change.
    std::vector<const TrackState *> table_tracks() const override {
        std::vector<const TrackState *> tracks;
        for (const auto &[id, track] : w_.project_model()->state().tracks) tracks.push_back(&track);
        return tracks;
    }
    QString format_time(std::int64_t ms) const override { return w_._format_project_time(ms); }
    bool table_page_active() const override { return w_.workspace && w_.workspace->layer_panel_is_active(); }
    std::optional<QString> selected_layer_id() const override { return w_.project_model()->selected_layer_id(); }
    bool updating_rows() const override { return w_._updating_layer_ui; }
    // This is the same flag the inspector's apply commands test, so while rows are being filled
    // those commands return without editing.
    void set_updating_rows(bool updating) override { w_._updating_layer_ui = updating; }
    // Passing true for the table origin keeps select_layers from writing the selection back into
    // the table that has just reported it.
    void layer_chosen(const QString &layer_id) override { w_.select_layers({layer_id}, layer_id, true); }
    void check_state_changed(const QString &layer_id, const QString &track_id, int column, bool checked) override {
        // Filling the rows also sets check boxes; without this guard such a change would be taken
        // for a user's edit.
        if (w_._updating_layer_ui) return;
        w_._timeline_edits->table_check_changed(layer_id, track_id, column, checked);
    }

private:
    MainWindow &w_;
};

}  // namespace

std::unique_ptr<timeline::LayerTableHost> MainWindow::_make_layer_table_host(MainWindow &window) {
    return std::make_unique<WindowLayerTableHost>(window);
}

::QWidget *MainWindow::_create_layer_table() { return _layer_table_rows->create_table(this); }

void MainWindow::_refresh_layer_table() { _layer_table_rows->refresh(); }

void MainWindow::_refresh_layer_table_patch(const QStringList &changed_ids, const QSet<QString> &affected_track_ids) {
    _layer_table_rows->patch(changed_ids, affected_track_ids);
}

// Unknown ids and repeats are dropped and the order is kept: with x unknown, b, x, b, a becomes b,
// a. A primary outside the result is replaced by its first clip, here b; an empty result has no
// primary.
void MainWindow::select_layers(const QStringList &layer_ids, const std::optional<QString> &primary_id, bool from_table) {
    QStringList selection;
    for (const QString &id : layer_ids)
        if (layers.contains(id) && !selection.contains(id)) selection.append(id);
    std::optional<QString> primary = primary_id && selection.contains(*primary_id) ? primary_id : std::nullopt;
    if (!primary && !selection.isEmpty()) primary = selection.first();
    // Crop mode is settled before the new selection is stored, and the selection is stored before
    // the views and controls below are refreshed from it.
    _finish_crop_mode_for_selection(primary);
    _follow_selection(primary, selection);
    _sync_canvas_selection();  // canvas share; says so itself when it reduces the selection
    if (auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data())) widget->set_selected_layers(selection, primary);
    if (!from_table) _layer_table_rows->restore_selection();
    if (_text_panel) _text_panel->sync_selection();
    // The hint is left out for a virtualized selection, so it does not replace a message the
    // canvas sync may have just shown.
    if (selection.size() > 1 && !_canvas_items->selection_virtualized()) {
        statusBar()->showMessage(tr_format(QStringLiteral("{0}クリップを選択中。プレビュー上の水色枠で配置を保ったまま移動・拡大縮小できます。"),
                                           qint64(selection.size())));
    }
    // Runs after the selection is stored, since the controls and the keyframe buttons read the
    // selected clip from the window, not from these arguments.
    _load_selected_layer_into_controls();
    _update_timeline_keyframe_buttons();
    _refresh_layer_add_context();
    // The clip the user turns to has its waveform first.
    if (primary && media_import) media_import->request_layer_waveform(*primary);
}

std::optional<QString> MainWindow::_layer_id_from_table_row(int row) const { return _layer_table_rows->layer_id_at(row); }

std::optional<QString> MainWindow::_track_id_from_table_row(int row) const { return _layer_table_rows->track_id_at(row); }

}  // namespace velmora
