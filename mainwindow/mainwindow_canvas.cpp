// The main window's side of the preview canvas: choosing and building the
// canvas, canvas size and colour, building and wiring the clips' canvas
// items, lazy items (which items to make and release is the canvas items
// controller's plan, canvas/canvas_items_controller.h), the reduction of
// large selections on the canvas, pushing a clip's whole state to its item
// and creating clip runtimes.

#include "mainwindow/app.h"
#include "mainwindow/layer_edit_road.h"
#include "core/errors.h"
#include "media/source_metadata.h"

#include "canvas/canvas_edits.h"
#include "canvas/canvas_view.h"
#include "canvas/legacy_canvas_view.h"
#include "canvas/clip_placement.h"
#include "canvas/transform_layer_item.h"
#include "core/clip_evaluation.h"
#include "i18n/localization.h"
#include "playback/activity_index.h"

#include <QColor>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QStatusBar>

#include <algorithm>
#include <exception>

namespace velmora {


// The canvas items controller's questions, answered from the clips.
class MainWindowCanvasItemsHost final : public canvas::CanvasItemsHost {
public:
    explicit MainWindowCanvasItemsHost(MainWindow &window) : w(window) {}
    QSet<QString> active_visual_ids() override { return w._active_visual_ids_at_playhead(); }
    std::optional<canvas::CanvasClipFacts> clip_facts(const QString &layer_id) const override {
        const std::shared_ptr<LayerRuntime> *runtime = w.layers.find(layer_id);
        if (!runtime || !*runtime) return std::nullopt;
        const LayerRuntime &r = **runtime;
        return canvas::CanvasClipFacts{r.state.has_visual(), r.state.z_index, r.item != nullptr, r.player != nullptr};
    }
    bool make_item(const QString &layer_id) override {
        const std::shared_ptr<LayerRuntime> runtime = w.layers.value(layer_id);
        return runtime && w._materialize_canvas_item(*runtime);
    }
    bool release_item(const QString &layer_id) override {
        const std::shared_ptr<LayerRuntime> runtime = w.layers.value(layer_id);
        return runtime && w._release_canvas_item(*runtime);
    }
    bool begin_bulk_update() override {
        canvas::CanvasView *quick = w._quick_canvas();
        if (quick) quick->begin_bulk_layer_update();
        return quick != nullptr;
    }
    void end_bulk_update() override {
        if (canvas::CanvasView *quick = w._quick_canvas()) quick->end_bulk_layer_update();
    }

private:
    MainWindow &w;
};

std::unique_ptr<canvas::CanvasItemsHost> MainWindow::_make_canvas_items_host(MainWindow &window) {
    return std::make_unique<MainWindowCanvasItemsHost>(window);
}

// ------------------------------------------------------------- the canvas

canvas::CanvasView *MainWindow::_quick_canvas() const { return qobject_cast<canvas::CanvasView *>(canvas_view.data()); }

canvas::CanvasInterface *MainWindow::_canvas() const { return dynamic_cast<canvas::CanvasInterface *>(canvas_view.data()); }

canvas::CanvasClass MainWindow::_canvas_class() const {
    return qobject_cast<canvas::LegacyCanvasView *>(canvas_view.data()) ? canvas::CanvasClass::Legacy
                                                                         : canvas::CanvasClass::Quick;
}

::QWidget *MainWindow::_try_create_quick_canvas() {
    _canvas_items->set_settings(canvas::CanvasItemsSettings::from_environment());
    if (qEnvironmentVariable("NOVUE_LEGACY_PREVIEW") == QStringLiteral("1")) return nullptr;
    canvas::CanvasView *view = nullptr;
    try {
        view = new canvas::CanvasView(nullptr, _quick_canvas_scene_path);
    } catch (const std::exception &error) {
        // The scene did not load: the rest of the run uses the fallback
        // surface, and the performance summary says why.
        // Kept in the source language: the summary translates it when shown.
        _preview->set_fallback_message(velmora::_format_template(
            QStringLiteral("Qt Quick初期化失敗のため従来プレビューへ退避: {0}"), {QString::fromUtf8(error.what())}));
        return nullptr;
    }
    const ProjectState &project = _project_model->state();
    view->set_canvas(double(project.canvas_width), double(project.canvas_height), QColor(project.canvas_color));
    // zoom_changed is wired with the preview controls, where a canvas
    // without it disables the zoom choice.
    connect(view, &canvas::CanvasView::selection_cleared, this, [this] { select_layer(std::nullopt); });
    // Crop results and committed group boxes (crop_changed, crop_finished,
    // group_geometry_changed) are wired with the other signals in
    // _connect_canvas_edit_signals.
    return view;
}

::QWidget *MainWindow::_create_legacy_canvas() {
    auto *view = new canvas::LegacyCanvasView();
    const ProjectState &project = _project_model->state();
    view->set_canvas(double(project.canvas_width), double(project.canvas_height), QColor(project.canvas_color));
    connect(view, &canvas::LegacyCanvasView::selection_cleared, this, [this] { select_layer(std::nullopt); });
    return view;
}

QString MainWindow::_canvas_render_backend_name() const {
    if (canvas::CanvasInterface *shown = _canvas()) return shown->render_backend_name();
    return {};
}

void MainWindow::_finish_canvas_crop_mode() {
    if (canvas::CanvasInterface *shown = _canvas(); shown && shown->crop_mode_active()) shown->finish_crop_mode(true);
}

void MainWindow::_apply_canvas_settings(bool force, bool commit_history) {
    _finish_canvas_crop_mode();
    const ProjectState &project = _project_model->state();
    const qint64 new_width = sequence_page ? qint64(sequence_page->canvas_width_spin->value()) : project.canvas_width;
    const qint64 new_height =
        sequence_page ? qint64(sequence_page->canvas_height_spin->value()) : project.canvas_height;
    const bool scale = force || (sequence_page && sequence_page->scale_layers_checkbox->isChecked());
    const QString colour = sequence_page && sequence_page->pending_canvas_color.isValid()
                               ? sequence_page->pending_canvas_color.name(QColor::HexRgb)
                               : project.canvas_color;
    _resize_canvas(new_width, new_height, colour, scale);
    _refresh_layer_table();
    _load_selected_layer_into_controls();
    if (!force && commit_history) _commit_history(QStringLiteral("キャンバス設定を変更"));
}

void MainWindow::_resize_canvas(qint64 width, qint64 height, const QString &colour, bool scale_clips,
                                const std::function<void(ProjectState &)> &also) {
    // The boxes are scaled here and only here, over the model's clips, from
    // the size the canvas holds now; the new size goes into the same edit.
    // The model's follower then sets the canvas and pushes each scaled box
    // to its item, so an item never keeps a box its record no longer has (a
    // keyframe added next reads the item).
    QStringList scaled;
    _apply_project_edit(
        QString(),
        [&](ProjectState &state) -> std::optional<QString> {
            if (also) also(state);
            if (scale_clips && !state.layers.isEmpty()) {
                const double sx = double(width) / double(std::max<qint64>(1, state.canvas_width));
                const double sy = double(height) / double(std::max<qint64>(1, state.canvas_height));
                if (sx != 1.0 || sy != 1.0) scaled = canvas::scale_layer_boxes(state.layers, sx, sy);
            }
            state.canvas_width = width;
            state.canvas_height = height;
            state.canvas_color = colour;
            return std::nullopt;
        },
        &scaled, caller_records_step);
}

// ------------------------------------------------------------------ items

qint64 MainWindow::_next_z_index() const {
    std::optional<qint64> highest;
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime) highest = std::max<qint64>(highest.value_or(runtime->state.z_index), runtime->state.z_index);
    });
    return highest ? *highest + 1 : 0;
}

void MainWindow::_wire_layer_item(canvas::LayerItem *layer) {
    if (!layer) return;
    const auto wire = [this](auto *item) {
        using Item = std::remove_pointer_t<decltype(item)>;
        connect(item, &Item::double_clicked, this,
                [this](const QString &layer_id) { _clip_creation->on_layer_edit_requested(layer_id); });
        connect(item, &Item::context_menu_requested, this,
                [this](const QString &layer_id, const QPoint &global_pos) { _show_layer_context_menu(layer_id, global_pos); });
    };
    if (auto *quick = dynamic_cast<canvas::TransformLayerItem *>(layer)) {
        wire(quick);
        connect(quick, &canvas::TransformLayerItem::selection_requested, this,
                [this](const QString &layer_id, int modifiers) { _on_canvas_selection_requested(layer_id, modifiers); });
    } else if (auto *legacy = dynamic_cast<canvas::LegacyTransformLayerItem *>(layer)) {
        wire(legacy);
        // Without modifier bits a press on the graphics-view item is a plain
        // single selection.
        connect(legacy, &canvas::LegacyTransformLayerItem::selected, this,
                [this](const QString &layer_id) { _on_canvas_selection_requested(layer_id, 0); });
    }
    // Finished transform gestures (geometry, rotation, anchor, perspective)
    // become undo steps.
    _wire_layer_item_edits(layer);
}

QSet<QString> MainWindow::_active_visual_ids_at_playhead() {
    const qint64 playhead = _project_model->project_position_ms();
    QSet<QString> candidates;
    bool indexed = false;
    try {
        if (auto ids = _preview->indexed_active_ids(playhead)) {
            candidates = std::move(*ids);
            indexed = true;
        }
    } catch (const std::exception &) {
        // A broken index costs a scan, never the canvas.
    }
    if (!indexed) {
        layers.for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
            if (runtime && runtime->state.start_ms <= playhead && playhead < runtime->state.end_ms) candidates.insert(id);
        });
    }
    QSet<QString> out;
    for (const QString &id : candidates) {
        const std::shared_ptr<LayerRuntime> *runtime = layers.find(id);
        if (!runtime || !*runtime) continue;
        const LayerState &s = (*runtime)->state;
        if (s.visual_enabled_for(_project_model->stored_state().tracks.find(s.track_id))) out.insert(id);
    }
    return out;
}

void MainWindow::_finish_crop_mode_for_selection(const std::optional<QString> &primary_id) {
    canvas::CanvasInterface *quick = _canvas();
    if (!quick || !quick->crop_mode_active()) return;
    // Cropping belongs to one clip: selecting another one keeps the crop.
    if (!primary_id || quick->crop_layer_id() != *primary_id) quick->finish_crop_mode(true);
}

void MainWindow::_sync_canvas_selection() {
    QSet<QString> values;
    for (const QString &id : _project_model->selected_layer_ids()) values.insert(id);
    const std::optional<QString> primary = _project_model->selected_layer_id();
    const canvas::SelectionVirtualization reduced = _canvas_items->configure_selection(values, primary);
    const QStringList &canvas_ids = reduced.canvas_ids;
    const QStringList &priority = reduced.priority_ids;
    _refresh_canvas_materialization();
    const std::optional<QString> canvas_primary =
        primary && canvas_ids.contains(*primary) ? primary : std::nullopt;
    if (canvas::CanvasView *quick = _quick_canvas()) {
        quick->set_selection(canvas_ids, canvas_primary);
    } else {
        // A canvas without group selection marks only the primary.
        layers.for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
            if (runtime && runtime->item) {
                const bool primary = canvas_primary && *canvas_primary == id;
                runtime->item->setSelected(primary, primary);
            }
        });
    }
    if (_canvas_items->selection_virtualized()) {
        const qint64 selected = qint64(_project_model->selected_layer_ids().size());
        statusBar()->showMessage(velmora::tr_format(QStringLiteral("{0}クリップを選択中。大規模選択のためプレビュー操作は主選択のみ表示し、削除・移動などのタイムライン操作は全選択へ適用します。"),
                                                    selected));
        _record_operation_metric(QStringLiteral("selection-virtualized"), _now(),
                                 QStringLiteral("selected=%1 canvas=%2 priority=%3 materialized=%4")
                                     .arg(selected)
                                     .arg(canvas_ids.size())
                                     .arg(priority.size())
                                     .arg(_canvas_items->materialized_ids().size()),
                                 0.0);
    }
}

bool MainWindow::_materialize_canvas_item(LayerRuntime &runtime) {
    if (runtime.item || !runtime.state.has_visual()) return runtime.item != nullptr;
    const LayerState &s = runtime.state;
    if (s.kind == ClipKind::Image && s.path && !s.path->isEmpty()) media_import->media_identity(*s.path);
    std::optional<QSizeF> video_size;
    if (runtime.video_info) video_size = QSizeF(double(runtime.video_info->width), double(runtime.video_info->height));
    QString error;
    std::unique_ptr<canvas::LayerItem> item = canvas::build_layer_item(s, video_size, &error, _canvas_class());
    // A text picture that cannot be made leaves the item without it.
    if (!error.isEmpty()) statusBar()->showMessage(velmora::tr(error), 5000);
    if (!item) return false;
    _wire_layer_item(item.get());
    runtime.item = std::move(item);
    if (canvas::CanvasInterface *shown = _canvas()) shown->add_layer_item(runtime.item.get());
    if (runtime.player && !_preview->preview_runtime_native_calls_blocked(runtime)) runtime.item->set_player(runtime.player);
    _canvas_items->note_materialized(runtime.state.layer_id);
    _apply_state_to_runtime(runtime, true);
    // A cached still is bound again only when the clip is under the playhead.
    if (runtime.thumbnail_cache_key) {
        const QString key = *runtime.thumbnail_cache_key;
        if (const std::optional<QString> cached = media_import->touch_thumbnail_cache(key))
            media_import->apply_thumbnail_cache(runtime.state.layer_id, key, *cached);
    }
    return true;
}

bool MainWindow::_release_canvas_item(LayerRuntime &runtime) {
    // A clip with a player keeps its item: the scene shows the player's
    // frames through it.
    if (!runtime.item || runtime.player) return false;
    const QString id = runtime.state.layer_id;
    if (!_canvas_items->may_release(id)) return false;
    canvas::CanvasInterface *quick = _canvas();
    if (quick && quick->crop_layer_id() == id) return false;
    if (quick) quick->remove_layer_item(runtime.item.get());
    runtime.item.reset();
    runtime.last_visual_opacity.reset();
    runtime.paused_still_key.reset();
    media_import->thumbnails.bound_layer_ids.remove(id);
    _canvas_items->note_released(id);
    return true;
}

void MainWindow::_refresh_canvas_materialization(const std::optional<QSet<QString>> &active_ids) {
    _canvas_items->refresh_materialization(active_ids);
}

void MainWindow::_apply_state_to_runtime(LayerRuntime &runtime, bool force_transform_resync) {
    const LayerState &s = runtime.state;
    if (canvas::LayerItem *item = runtime.item.get()) {
        const TrackState *holding = _project_model->stored_state().tracks.find(s.track_id);
        const std::int64_t playhead = _project_model->project_position_ms();
        const bool active = s.start_ms <= playhead && playhead < s.end_ms;
        item->setVisible(active && s.visual_enabled_for(holding) && !_preview->preview_runtime_native_calls_blocked(runtime) &&
                         !_runtime_source_refresh_pending(runtime));
        if (const std::optional<QString> error = canvas::push_item_content(*item, s))
            statusBar()->showMessage(velmora::tr(*error), 5000);
        // The inspector's pushes clamp the values and switch an effect off
        // for kinds it does not apply to.
        inspector::push_color_adjustments(*item, s);
        inspector::push_chroma_key(*item, s);
        inspector::push_background_blur(*item, s);
        inspector::push_drop_shadow(*item, s);
        const ProjectState &project = _project_model->stored_state();
        const canvas::ItemPlacement placement{_project_model->project_position_ms(), holding && holding->locked,
                                              force_transform_resync, double(project.canvas_width),
                                              double(project.canvas_height)};
        runtime.last_visual_opacity = canvas::push_item_transform(*item, s, placement);
    }
    if (!_bulk_restore_in_progress) {
        const std::shared_ptr<LayerRuntime> *shared = layers.find(s.layer_id);
        if (shared && shared->get() == &runtime) _preview->apply_audio_track_selection(*shared, true, _project_model->project_position_ms());
    }
}

std::optional<ClipSource> MainWindow::_clip_source(const LayerState &state,
                                                  const std::optional<VideoInfo> &info_override,
                                                  std::optional<bool> source_exists_override) {
    const ClipKind kind = state.kind == ClipKind::Base ? ClipKind::Video : state.kind;
    const bool generated = kind == ClipKind::Text || kind == ClipKind::Color || kind == ClipKind::Shape;
    if (!generated && (!state.path || state.path->isEmpty())) return std::nullopt;
    ClipSource source;
    if (!generated) {
        const bool exists = source_exists_override.has_value() ? *source_exists_override
                                                               : media::source_path_is_file(*state.path);
        source.offline = !exists;
    }
    source.info = info_override;
    const bool timed_media = kind == ClipKind::Video || kind == ClipKind::Audio;
    if (timed_media && !source.info) {
        const QString kind_name = clip_kind_name(kind);
        if (source.offline || !_engines->ffprobe_path()) {
            // A placeholder from the saved clip.  Without a probe program the
            // clip is still kept (with its saved values) rather than dropped,
            // so restoring a project or an undo step never loses clips;
            // creation commands refuse earlier without one.
            const ProjectState &project = _project_model->stored_state();
            source.info =
                media::placeholder_media_info(state, kind_name, project.sequence_fps_num, project.sequence_fps_den);
            source.placeholder = true;
        } else if (std::optional<VideoInfo> cached = media_import->cached_probe_only(*state.path, kind_name)) {
            source.info = std::move(cached);
        } else {
            // Another clip of the same source (a split's left part, the clip
            // a paste copied) already knows it: no new probe runs.  A stand-in
            // (its source's probe is still queued) serves too; that probe
            // settles every clip of the source.
            for (const auto &[id, runtime] : layers) {
                if (!runtime || runtime->offline || !runtime->video_info) continue;
                const LayerState &other = runtime->state;
                if (other.path != state.path || source_kind_for(other.kind) != source_kind_for(kind)) continue;
                if (!source.info || source.info->stand_in) source.info = runtime->video_info;
                if (!source.info->stand_in) break;
            }
            if (!source.info) {
                try {
                    source.info = media_import->cached_media_probe(*state.path, kind_name);
                } catch (const Error &) {
                    // A source the probe cannot read leaves the clip in the
                    // project with an offline runtime, as a restore keeps a
                    // clip whose source is missing: the user can relink it.
                    source.offline = true;
                    const ProjectState &project = _project_model->stored_state();
                    source.info = media::placeholder_media_info(state, kind_name, project.sequence_fps_num,
                                                                project.sequence_fps_den);
                }
            }
            // The stand-in is the saved clip's own length, not a probe's.
            source.placeholder = source.info->stand_in;
        }
    } else if (!timed_media && !generated && kind != ClipKind::Image) {
        source.info.reset();
    }
    return source;
}

void MainWindow::_normalize_clip_record(LayerState &state, const ClipSource &source) {
    _ensure_state_source_reference_id(state);
    if (state.kind == ClipKind::Base) state.kind = ClipKind::Video;
    const bool timed_media = state.kind == ClipKind::Video || state.kind == ClipKind::Audio;
    if (timed_media && source.info && !source.placeholder) state.source_duration_ms = source.info->duration_ms;
}

void MainWindow::_admit_new_clips(ProjectState &state, const QStringList &added_ids) {
    for (const QString &id : added_ids) {
        // A restore made this clip's runtime with the record it hands over.
        if (layers.contains(id)) continue;
        LayerState *clip = state.layers.find(id);
        if (!clip) continue;
        // Inside an edit the clip's missing track joins the same edit; a
        // restore brings its own tracks.
        if (_project_model->applying() && !state.tracks.contains(clip->track_id)) {
            QList<TrackState> existing;
            for (const auto &[track_id, held] : state.tracks) existing << held;
            const TrackState made = timeline::new_track_record(existing, QString(), clip->track_id, std::nullopt);
            state.tracks.insert_or_assign(made.track_id, made);
            clip->track_id = made.track_id;
        }
        const std::optional<ClipSource> source = _clip_source(*clip, std::nullopt, std::nullopt);
        if (!source) continue;
        _normalize_clip_record(*clip, *source);
        _admitted_sources.insert(id, *source);
    }
}

std::shared_ptr<LayerRuntime> MainWindow::_create_runtime_from_state(LayerState state,
                                                                     const std::optional<VideoInfo> &info_override,
                                                                     bool materialize_item,
                                                                     std::optional<bool> source_exists_override) {
    std::optional<ClipSource> source;
    if (!info_override && !source_exists_override) {
        if (const auto found = _admitted_sources.constFind(state.layer_id); found != _admitted_sources.constEnd())
            source = *found;
    }
    if (!source) source = _clip_source(state, info_override, source_exists_override);
    if (!source) return nullptr;
    _normalize_clip_record(state, *source);
    const bool offline = source->offline;
    auto runtime = std::make_shared<LayerRuntime>();
    runtime->state = std::move(state);
    runtime->video_info = source->info;
    runtime->offline = offline;
    const LayerState &made = runtime->state;
    layers.insert(made.layer_id, runtime);
    if ((materialize_item || !_canvas_items->lazy_items()) && made.has_visual()) _materialize_canvas_item(*runtime);
    _preview->mark_timeline_activity_index_dirty();
    _apply_state_to_runtime(*runtime);
    if (made.kind == ClipKind::Video && !offline && !_bulk_restore_in_progress) {
        if (runtime->item) _start_thumbnail_worker(runtime, std::max(0.1, double(made.source_in_ms) / 1000.0));
        _queue_preview_proxy(runtime);
        if (!_preview->playing() && runtime->item) _schedule_paused_high_res_stills();
    }
    return runtime;
}

}  // namespace velmora
