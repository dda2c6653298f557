// Layer table glue of the main window: builds the table, keeps its rows in
// step with the clips, and routes every selection through select_layers so
// the timeline and the table always show the same clips.  The table and its
// row builder live in timeline/.
#include "canvas/canvas_view.h"
#include "i18n/localization.h"
#include "mainwindow/app.h"
#include "mainwindow/layer_edit_road.h"
#include "history/scoped_flag.h"
#include "timeline/layer_table.h"
#include "timeline/timeline_widget.h"
#include "timeline/track_editing.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStatusBar>
#include <algorithm>

namespace velmora {

namespace {

timeline::LayerTableWidget *table_of(const QPointer<QWidget> &widget) {
    return qobject_cast<timeline::LayerTableWidget *>(widget.data());
}

}  // namespace

::QWidget *MainWindow::_create_layer_table() {
    auto *table = new timeline::LayerTableWidget(0, timeline::LAYER_TABLE_COLUMNS, this);
    table->setHorizontalHeaderLabels(timeline::layer_table_default_headers());
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setMinimumHeight(220);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { _on_layer_table_selection(); });
    connect(table->layer_model, &timeline::LayerTableModel::check_state_changed, this,
            [this](QString layer_id, QString track_id, int column, bool checked) {
                // Copies: the handler rebuilds the model whose row strings
                // the signal's arguments point into.
                _on_layer_table_check_state_changed(layer_id, track_id, column, checked);
            });
    return table;
}

namespace {

// What a refresh needs of the live clips, gathered once: the capabilities
// of each track and the table order (by track as displayed, then start).
struct LayerTableContext {
    QHash<QString, std::pair<bool, bool>> capabilities;  // (has visual, has audio) by track id
    std::vector<const LayerState *> order;
};

LayerTableContext layer_table_context(const OrderedMap<QString, std::shared_ptr<LayerRuntime>> &layers,
                                      const OrderedMap<QString, std::shared_ptr<TrackState>> &tracks) {
    LayerTableContext context;
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!runtime) return;
        const LayerState &clip = runtime->state;
        auto &[visual, audio] = context.capabilities[clip.track_id];
        visual = visual || clip.has_visual();
        audio = audio || (clip.has_audio_source() && runtime->video_info && runtime->video_info->has_audio);
        context.order.push_back(&clip);
    });
    std::vector<const TrackState *> ordered;
    tracks.for_each([&](const QString &, const std::shared_ptr<TrackState> &track) {
        if (track) ordered.push_back(track.get());
    });
    std::stable_sort(ordered.begin(), ordered.end(), [](const TrackState *a, const TrackState *b) { return a->order > b->order; });
    QHash<QString, int> rank;
    for (int i = 0; i < int(ordered.size()); ++i) rank.insert(ordered[std::size_t(i)]->track_id, i);
    const int missing = int(ordered.size());
    // Sort keys computed once per clip, not once per comparison.
    struct Key {
        int rank;
        std::int64_t start;
        const LayerState *clip;
    };
    std::vector<Key> keys;
    keys.reserve(context.order.size());
    for (const LayerState *clip : context.order) keys.push_back({rank.value(clip->track_id, missing), clip->start_ms, clip});
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key &a, const Key &b) { return a.rank != b.rank ? a.rank < b.rank : a.start < b.start; });
    for (std::size_t i = 0; i < keys.size(); ++i) context.order[i] = keys[i].clip;
    return context;
}

timeline::LayerTableRow layer_table_row_for(const MainWindow &w, const LayerState &clip,
                                            const QHash<QString, std::pair<bool, bool>> &capabilities) {
    const auto track = w.tracks.value(clip.track_id);
    const auto [visual, audio] = capabilities.value(clip.track_id);
    return timeline::build_layer_table_row(clip, track.get(), visual, audio,
                                           [&w](std::int64_t ms) { return w._format_project_time(ms); });
}

void copy_row_map(OrderedMap<QString, int> &target, const timeline::LayerTableWidget &table) {
    target.clear();
    const QHash<QString, int> map = table.row_map();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) target.insert_or_assign(it.key(), it.value());
}

}  // namespace

void MainWindow::_refresh_layer_table_patch(const QStringList &changed_ids, const QSet<QString> &affected_track_ids) {
    auto *table = table_of(layer_table);
    if (!table) return;
    if (!workspace || !workspace->layer_panel_is_active()) {
        // Table work waits until the page comes to the front, which rebuilds it once.
        _layer_table_dirty = true;
        return;
    }
    if (_layer_table_dirty) {
        _refresh_layer_table();
        return;
    }
    const ScopedFlag updating(_updating_layer_ui);
    const LayerTableContext context = layer_table_context(layers, tracks);
    QSet<QString> moved(changed_ids.begin(), changed_ids.end());
    QStringList removed;
    std::vector<std::pair<int, timeline::LayerTableRow>> inserted;
    QHash<QString, timeline::LayerTableRow> updated;
    for (int index = 0; index < int(context.order.size()); ++index) {
        const LayerState &clip = *context.order[std::size_t(index)];
        if (moved.contains(clip.layer_id)) {
            inserted.emplace_back(index, layer_table_row_for(*this, clip, context.capabilities));
        } else if (affected_track_ids.contains(clip.track_id)) {
            updated.insert(clip.layer_id, layer_table_row_for(*this, clip, context.capabilities));
        }
    }
    // Clips that keep their row are replaced in place: structural row
    // changes make the view walk all its rows.
    const bool rows_stay = std::all_of(inserted.begin(), inserted.end(), [&](const auto &pair) {
        return table->row_for_layer_id(pair.second.layer_id) == pair.first;
    });
    if (rows_stay) {
        for (auto &[index, row] : inserted) updated.insert(row.layer_id, std::move(row));
    } else {
        for (const QString &id : changed_ids)
            if (table->row_for_layer_id(id) >= 0) removed.append(id);
        table->remove_layer_ids(removed);
        table->insert_rows_data(std::move(inserted));
    }
    if (!updated.isEmpty()) table->update_rows_data(updated);
    ++_layer_table_patch_total;
    _layer_table_patch_rows_total += changed_ids.size() + updated.size();
    copy_row_map(_layer_table_row_by_id, *table);
    _restore_layer_table_selection();
}

void MainWindow::_refresh_layer_table() {
    auto *table = table_of(layer_table);
    _layer_table_dirty = false;
    if (!table) return;
    const ScopedFlag updating(_updating_layer_ui);
    const LayerTableContext context = layer_table_context(layers, tracks);
    std::vector<timeline::LayerTableRow> rows;
    rows.reserve(context.order.size());
    for (const LayerState *clip : context.order) rows.push_back(layer_table_row_for(*this, *clip, context.capabilities));
    table->setUpdatesEnabled(false);
    table->set_rows(std::move(rows));
    table->setUpdatesEnabled(true);
    ++_layer_table_full_refresh_total;
    _layer_table_full_refresh_rows_total += table->rowCount();
    copy_row_map(_layer_table_row_by_id, *table);
    _restore_layer_table_selection();
    _update_empty_project_state();
}

void MainWindow::_restore_layer_table_selection() {
    auto *table = table_of(layer_table);
    if (!table) return;
    const ScopedFlag syncing(_syncing_layer_table_selection);
    table->select_layer_id(selected_layer_id);
}

void MainWindow::select_layers(const QStringList &layer_ids, const std::optional<QString> &primary_id, bool from_table) {
    QStringList selection;
    for (const QString &id : layer_ids)
        if (layers.contains(id) && !selection.contains(id)) selection.append(id);
    std::optional<QString> primary = primary_id && selection.contains(*primary_id) ? primary_id : std::nullopt;
    if (!primary && !selection.isEmpty()) primary = selection.first();
    _finish_crop_mode_for_selection(primary);
    selected_layer_ids.clear();
    for (const QString &id : selection) selected_layer_ids.insert(id);
    selected_layer_id = primary;
    _sync_canvas_selection();  // canvas share; says so itself when it reduces the selection
    if (auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data())) widget->set_selected_layers(selection, primary);
    if (!from_table) _restore_layer_table_selection();
    if (selection.size() > 1 && !_canvas_items->selection_virtualized()) {
        statusBar()->showMessage(tr_format(QStringLiteral("{0}クリップを選択中。プレビュー上の水色枠で配置を保ったまま移動・拡大縮小できます。"),
                                           qint64(selection.size())));
    }
    _load_selected_layer_into_controls();
    _update_timeline_keyframe_buttons();
    _refresh_layer_add_context();
}

void MainWindow::_on_layer_table_selection() {
    if (_syncing_layer_table_selection || _updating_layer_ui) return;
    auto *table = table_of(layer_table);
    if (!table || !table->selectionModel()) return;
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    if (const auto id = table->layer_id_at(rows.first().row())) select_layers({*id}, *id, true);
}

void MainWindow::_on_layer_table_check_state_changed(const QString &layer_id, const QString &track_id, int column,
                                                     bool checked) {
    if (_updating_layer_ui) return;
    if (column == 0) {
        const auto runtime = layers.value(layer_id);
        if (!runtime) return;
        if (_layer_is_locked(layer_id)) {
            _refresh_layer_table();  // the box snaps back
            _show_locked_layer_message();
            return;
        }
        if (runtime->state.enabled == checked) return;
        SnapshotPtr before;
        if (video_info) before = std::make_shared<EditableSnapshot>(_editable_snapshot());
        run_layer_edit(*this, [&](canvas::LayerRecords &records) {
            LayerState *clip = records.find(layer_id);
            if (!clip) return canvas::LayerEditResult{};
            clip->enabled = checked;
            return canvas::changed_layer(layer_id, QStringLiteral("クリップの有効／無効を変更"));
        });
        _refresh_layer_table();
        _refresh_layer_tracks();
        if (before) _commit_history_from_snapshots(QStringLiteral("クリップの有効／無効を変更"), before);
        return;
    }
    const auto track = tracks.value(track_id);
    if (!track) return;
    if (column == 5 && track->locked != checked) {
        _set_track_locked(track_id, checked);
        return;
    }
    // Track switches belong to the track tools; a box set to the value the
    // track already has is re-sent from the model.
    _refresh_layer_table();
}

std::optional<QString> MainWindow::_layer_id_from_table_row(int row) const {
    auto *table = table_of(layer_table);
    return table ? table->layer_id_at(row) : std::nullopt;
}

std::optional<QString> MainWindow::_track_id_from_table_row(int row) const {
    auto *table = table_of(layer_table);
    return table ? table->track_id_at(row) : std::nullopt;
}

}  // namespace velmora
