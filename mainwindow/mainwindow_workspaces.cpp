// Workspaces and responsive layout on the main window: switching the three
// layouts, the settings panel's visibility and pages, the compact chrome,
// the narrow-panel rules, clamping the splitters, and storing and restoring
// the whole layout.  The rules live in shell/workspace_layout.h.

#include "mainwindow/app.h"

#include "canvas/canvas_view.h"
#include "export/export_queue_view.h"
#include "shell/toolbar_icons.h"
#include "shell/workspace_layout.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace velmora {

namespace {

int splitter_extent(const ::QSplitter *splitter) {
    return splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
}

QVariantList size_list(const ::QSplitter *splitter) {
    QVariantList list;
    for (int size : splitter->sizes()) list << size;
    return list;
}

}  // namespace

QString MainWindow::_workspace_settings_prefix(const QString &key) const {
    return workspace_keys::prefix(is_workspace_layout_key(key) ? key : _workspace_layout_key);
}

std::pair<std::pair<int, int>, std::pair<int, int>> MainWindow::_workspace_default_sizes(const QString &key) const {
    const WorkspaceLayoutInfo &info = workspace_layout(is_workspace_layout_key(key) ? key : _workspace_layout_key);
    const auto outer = default_splitter_sizes(splitter_extent(preview_timeline_splitter),
                                              preview_timeline_splitter->handleWidth(), info.outer_ratio, 900);
    const auto inner =
        default_splitter_sizes(splitter_extent(main_splitter), main_splitter->handleWidth(), info.inner_ratio, 760);
    return {outer, inner};
}

void MainWindow::_save_workspace_layout_state(const QString &key) {
    if (!_workspace_layout_ready || _workspace_switching) return;
    const QString layout = is_workspace_layout_key(key) ? key : _workspace_layout_key;
    auto settings = _ui_settings();
    const bool visible = right_panel && !right_panel->isHidden();
    settings->setValue(workspace_keys::panel_visible(layout), visible);
    settings->setValue(workspace_keys::right_tab(layout), right_tabs ? right_tabs->currentIndex() : 0);
    // A hidden panel's splitter sizes are not the layout's sizes: keep the
    // last ones stored with the panel shown.
    if (visible) {
        settings->setValue(workspace_keys::outer_sizes(layout), size_list(preview_timeline_splitter));
        settings->setValue(workspace_keys::inner_sizes(layout), size_list(main_splitter));
    }
    settings->setValue(workspace_keys::CURRENT, layout);
}

void MainWindow::_restore_workspace_sizes(const QString &key, bool use_defaults) {
    if (key != _workspace_layout_key || !preview_timeline_splitter || !main_splitter) return;
    const auto [outer_default, inner_default] = _workspace_default_sizes(key);
    QList<int> outer, inner;
    if (!use_defaults) {
        auto settings = _ui_settings();
        outer = settings_int_list(settings->value(workspace_keys::outer_sizes(key)));
        inner = settings_int_list(settings->value(workspace_keys::inner_sizes(key)));
    }
    auto usable = [](const QList<int> &sizes) { return sizes.size() == 2 && sizes.at(0) + sizes.at(1) > 0; };
    preview_timeline_splitter->setSizes(usable(outer) ? outer : QList<int>{outer_default.first, outer_default.second});
    main_splitter->setSizes(usable(inner) ? inner : QList<int>{inner_default.first, inner_default.second});
    _normalize_splitter_sizes();
    if (!_right_panel_visible && right_panel) right_panel->hide();
    _request_workspace_preview_update();
}

void MainWindow::_request_workspace_preview_update() {
    if (!canvas_view) return;
    canvas_view->updateGeometry();
    canvas_view->update();
    // The Qt Quick canvas draws in its own window: it is asked for a frame.
    if (canvas::CanvasView *quick = _quick_canvas()) quick->request_presentation_update();
}

void MainWindow::_configure_workspace_structure(const QString &key) {
    const WorkspaceArrangement arrangement = workspace_arrangement(key);
    auto panel = [this](WorkspacePanel which) -> ::QWidget * {
        switch (which) {
        case WorkspacePanel::Preview: return preview_panel;
        case WorkspacePanel::Settings: return right_panel;
        case WorkspacePanel::Timeline: return timeline_panel;
        case WorkspacePanel::TopWorkspace: return top_workspace;
        }
        return nullptr;
    };
    for (::QWidget *w : std::initializer_list<::QWidget *>{preview_panel, right_panel, timeline_panel, top_workspace})
        w->setParent(nullptr);
    top_workspace->setMinimumSize(0, 0);
    preview_timeline_splitter->setOrientation(arrangement.outer_orientation);
    main_splitter->setOrientation(arrangement.inner_orientation);
    main_splitter->addWidget(panel(arrangement.inner_first));
    main_splitter->addWidget(panel(arrangement.inner_second));
    preview_timeline_splitter->addWidget(panel(arrangement.outer_first));
    preview_timeline_splitter->addWidget(panel(arrangement.outer_second));
    preview_timeline_splitter->setStretchFactor(0, arrangement.outer_stretch_first);
    preview_timeline_splitter->setStretchFactor(1, arrangement.outer_stretch_second);
    main_splitter->setStretchFactor(0, arrangement.inner_stretch_first);
    main_splitter->setStretchFactor(1, arrangement.inner_stretch_second);
    for (::QSplitter *splitter : {static_cast<::QSplitter *>(preview_timeline_splitter),
                                  static_cast<::QSplitter *>(main_splitter)}) {
        splitter->setChildrenCollapsible(false);
        splitter->setOpaqueResize(false);
    }
    for (::QWidget *w : std::initializer_list<::QWidget *>{top_workspace, preview_panel, right_panel, timeline_panel})
        w->show();
}

void MainWindow::_apply_workspace_layout(const QString &requested_key, bool save_current, bool use_defaults,
                                         std::optional<bool> panel_visible) {
    const QString key = is_workspace_layout_key(requested_key) ? requested_key : QStringLiteral("standard");
    if (!_workspace_layout_ready) {
        _workspace_layout_key = key;
        return;
    }
    if (_workspace_switching) return;
    if (save_current) _save_workspace_layout_state();
    const bool visible =
        panel_visible.value_or(settings_bool(_ui_settings()->value(workspace_keys::panel_visible(key)), true));

    _workspace_switching = true;
    setUpdatesEnabled(false);
    if (canvas_view) canvas_view->hide();
    try {
        _configure_workspace_structure(key);
        _workspace_layout_key = key;
        _right_panel_visible = visible;
        right_panel->setVisible(visible);
        _ui_settings()->setValue(workspace_keys::CURRENT, key);
    } catch (...) {
        setUpdatesEnabled(true);
        _workspace_switching = false;
        _update_empty_project_state();
        throw;
    }
    setUpdatesEnabled(true);
    _workspace_switching = false;
    // The canvas comes back only as the surface's current page; the start
    // page keeps it hidden until the project has clips.
    if (canvas_view && preview_surface_stack && preview_surface_stack->currentWidget() == canvas_view)
        canvas_view->show();
    _update_empty_project_state();

    const auto tab = settings_whole_number(_ui_settings()->value(workspace_keys::right_tab(key)));
    if (tab && *tab >= 0 && *tab < right_tabs->count()) right_tabs->setCurrentIndex(*tab);
    _update_workspace_controls();
    _apply_responsive_ui(true);
    QTimer::singleShot(0, this, [this, key, use_defaults] { _restore_workspace_sizes(key, use_defaults); });
}

void MainWindow::_set_right_panel_visible(bool visible) {
    if (!_workspace_layout_ready) {
        _right_panel_visible = visible;
        return;
    }
    if (!right_panel->isHidden() == visible) {
        _right_panel_visible = visible;
        _update_workspace_controls();
        return;
    }
    if (!visible) _save_workspace_layout_state();
    _right_panel_visible = visible;
    right_panel->setVisible(visible);
    _update_workspace_controls();
    if (visible) {
        const QString key = _workspace_layout_key;
        QTimer::singleShot(0, this, [this, key] { _restore_workspace_sizes(key); });
    } else {
        _normalize_splitter_sizes();
        _request_workspace_preview_update();
    }
    _ui_settings()->setValue(workspace_keys::panel_visible(_workspace_layout_key), visible);
}

void MainWindow::_reset_current_workspace_layout() {
    auto settings = _ui_settings();
    settings->remove(workspace_keys::outer_sizes(_workspace_layout_key));
    settings->remove(workspace_keys::inner_sizes(_workspace_layout_key));
    settings->setValue(workspace_keys::panel_visible(_workspace_layout_key), true);
    _right_panel_visible = true;
    if (right_panel) right_panel->show();
    _update_workspace_controls();
    const QString key = _workspace_layout_key;
    QTimer::singleShot(0, this, [this, key] { _restore_workspace_sizes(key, true); });
}

void MainWindow::_update_workspace_controls() {
    const WorkspaceLayoutInfo &info = workspace_layout(_workspace_layout_key);
    if (workspace_layout_button) {
        if (_compact_ui_active)
            workspace_layout_button->setText(QString());
        else
            workspace_layout_button->setText(info.short_label);
        workspace_layout_button->setToolButtonStyle(_compact_ui_active ? Qt::ToolButtonIconOnly
                                                                       : Qt::ToolButtonTextBesideIcon);
        workspace_layout_button->setIcon(_toolbar_icon(info.icon));
        workspace_layout_button->setIconSize(QSize(17, 17));
        workspace_layout_button->setRawToolTip(
            velmora::tr_format(QStringLiteral("ワークスペース：{0}"), velmora::tr(info.label)));
    }
    workspace_layout_actions.for_each([&](const QString &key, const QPointer<::QAction> &action) {
        if (!action) return;
        const bool blocked = action->blockSignals(true);
        action->setChecked(key == info.key);
        action->blockSignals(blocked);
    });
    const bool visible = right_panel && !right_panel->isHidden();
    if (right_panel_toggle_button) {
        const bool blocked = right_panel_toggle_button->blockSignals(true);
        right_panel_toggle_button->setChecked(visible);
        right_panel_toggle_button->blockSignals(blocked);
        right_panel_toggle_button->setIcon(_toolbar_icon(visible ? QStringLiteral("panel_hide")
                                                                 : QStringLiteral("panel_show")));
        right_panel_toggle_button->setToolTip(visible ? QStringLiteral("設定パネルを非表示")
                                                      : QStringLiteral("設定パネルを表示"));
    }
    if (right_panel_selector) {
        right_panel_selector->setEnabled(visible);
        right_panel_selector->setToolTip(visible ? QStringLiteral("設定パネルに表示する内容を選択します。")
                                                 : QStringLiteral("設定パネルを表示すると内容を選択できます。"));
    }
    if (sequence_panel_button) sequence_panel_button->setEnabled(visible);
    for (const QPointer<::QAction> &action : std::as_const(right_panel_content_actions))
        if (action) action->setEnabled(visible);
    if (right_panel_toggle_action) {
        const bool blocked = right_panel_toggle_action->blockSignals(true);
        right_panel_toggle_action->setChecked(visible);
        right_panel_toggle_action->blockSignals(blocked);
        const QString text = visible ? QStringLiteral("設定パネルを非表示") : QStringLiteral("設定パネルを表示");
        _set_translated_property(right_panel_toggle_action, "text", text);
    }
}

void MainWindow::resizeEvent(QResizeEvent *event) {
    ui::QMainWindow::resizeEvent(event);
    if (_responsive_ui_timer) _responsive_ui_timer->start();
}

void MainWindow::_apply_responsive_ui(bool force) {
    if (!workspace_header) return;
    const bool compact = is_compact_window(size());
    if (compact == _compact_ui_active && !force) {
        _update_compact_preview_controls();
        _update_compact_right_panel();
        return;
    }
    _compact_ui_active = compact;
    const ResponsiveMetrics &m = responsive_metrics(compact);
    root_layout->setContentsMargins(m.root_margins);
    root_layout->setSpacing(m.root_spacing);
    workspace_header->setFixedHeight(m.header_height);
    workspace_header_layout->setContentsMargins(m.header_margins);
    workspace_header_layout->setSpacing(m.header_spacing);
    preview_controls_layout->setContentsMargins(m.transport_margins);
    preview_controls_layout->setSpacing(m.transport_spacing);
    timeline_tool_row->setContentsMargins(m.timeline_tool_margins);
    timeline_tool_row->setSpacing(m.timeline_tool_spacing);
    empty_project_layout->setContentsMargins(m.empty_page_margins);
    right_panel_selector->setMinimumWidth(m.selector_min_width);
    right_panel_selector->setMaximumWidth(m.selector_max_width);
    toolbar_export_button->setText(m.export_button_text ? QStringLiteral("書き出し") : QString());
    toolbar_export_button->setMinimumWidth(m.export_button_min_width);
    toolbar_export_button->setMaximumWidth(m.export_button_max_width);
    workspace_layout_button->setMinimumWidth(m.layout_button_min_width);
    workspace_layout_button->setMaximumWidth(m.layout_button_max_width);
    preview_panel->setMinimumSize(m.preview_min);
    right_panel->setMinimumSize(m.settings_min);
    timeline_panel->setMinimumSize(m.timeline_min);
    top_workspace->setMinimumSize(_workspace_layout_key == QStringLiteral("standard") ? m.top_workspace_standard_min
                                                                                    : m.top_workspace_other_min);
    current_time_edit->setMinimumWidth(m.time_edit_min_width);
    current_time_edit->setMaximumWidth(m.time_edit_max_width);
    _update_workspace_controls();
    _update_compact_preview_controls();
    _update_compact_right_panel();
    _normalize_splitter_sizes();
}

void MainWindow::_update_compact_preview_controls() {
    if (!preview_panel) return;
    const int width = preview_panel->width();
    const bool five = show_five_second_buttons(width, _compact_ui_active);
    const bool total = show_total_duration(width, _compact_ui_active);
    if (back_button) back_button->setVisible(five);
    if (forward_button) forward_button->setVisible(five);
    if (time_separator_label) time_separator_label->setVisible(total);
    if (playback_duration_label) playback_duration_label->setVisible(total);
    if (current_time_edit)
        current_time_edit->setToolTip(
            total ? QStringLiteral("現在の再生時間です。クリックして直接入力し、Enterで移動します。\n"
                                   "通常の入力欄と同様にCtrl+C／Ctrl+Vでコピー・貼り付けできます。")
                  : QStringLiteral("現在時間（総時間は狭幅表示のため省略中）です。直接入力してEnterで移動できます。"));
}

void MainWindow::_update_compact_right_panel() {
    if (!right_panel) return;
    const bool narrow = right_panel_is_narrow(right_panel->width());
    if (ExportQueueView *queue = _export_road->queue_view()) {
        queue->queue_export_hint->setVisible(!narrow);
        queue->queue_output_dir_label->setWordWrap(narrow);
    }
}

void MainWindow::_normalize_splitter_sizes() {
    auto normalize = [](::QSplitter *splitter, const SplitterMinimums &minimums) {
        if (!splitter || splitter->count() != 2) return;
        if (!splitter->widget(0)->isVisibleTo(splitter) || !splitter->widget(1)->isVisibleTo(splitter)) return;
        const auto sizes =
            normalize_splitter_pair(splitter_extent(splitter) - splitter->handleWidth(), minimums, splitter->sizes());
        if (sizes) splitter->setSizes({sizes->first, sizes->second});
    };
    normalize(preview_timeline_splitter, outer_splitter_minimums(_workspace_layout_key, _compact_ui_active));
    normalize(main_splitter, inner_splitter_minimums(_workspace_layout_key, _compact_ui_active));
}

int MainWindow::_right_tab_index(const QString &key) const {
    if (!right_tabs) return -1;
    const QString label = right_panel_source_label(key);
    for (int i = 0; i < right_tabs->count(); ++i)
        if (right_tabs->tabText(i) == label) return i;
    return -1;
}

void MainWindow::_show_right_tab(const QString &key) {
    const int index = _right_tab_index(key);
    if (index < 0) return;
    right_tabs->setCurrentIndex(index);
    if (right_panel && !right_panel->isHidden()) right_tabs->setFocus();
    _save_workspace_layout_state();
}

void MainWindow::_show_inspector_section(const QString &key) {
    if (!inspector_sections.contains(key)) return;
    _set_right_panel_visible(true);
    _show_right_tab(QStringLiteral("composite"));
    QPointer<InspectorSection> section = inspector_sections.value(key);
    if (!section) return;
    section->set_expanded(true);
    QTimer::singleShot(0, this, [this, section] {
        if (section && _composite_scroll) _composite_scroll->ensureWidgetVisible(section, 0, 18);
    });
}

void MainWindow::_on_right_panel_selector_changed(int index) {
    if (index < 0 || !right_panel_selector) return;
    const QString key = right_panel_selector->itemData(index).toString();
    if (!key.isEmpty()) _show_right_tab(key);
}

void MainWindow::_sync_right_panel_selector(int index) {
    if (!right_panel_selector || !right_tabs) return;
    const QString label = index >= 0 && index < right_tabs->count() ? right_tabs->tabText(index) : QString();
    const auto key = right_panel_key_for_label(label);
    if (!key) return;
    const int item = right_panel_selector->findData(*key);
    if (item < 0) return;
    const bool blocked = right_panel_selector->blockSignals(true);
    right_panel_selector->setCurrentIndex(item);
    right_panel_selector->blockSignals(blocked);
}

void MainWindow::_on_right_panel_page_changed(int index) {
    if (index < 0) return;
    if (index == _right_tab_index(QStringLiteral("layer")) && _layer_table_dirty)
        QTimer::singleShot(0, this, [this] {
            if (_layer_table_dirty) _refresh_layer_table();  // once, however many signals asked
        });
    else if (index == _right_tab_index(QStringLiteral("text")) && _text_panel_dirty)
        QTimer::singleShot(0, this, [this] { _refresh_text_panel(); });
}

bool MainWindow::_layer_panel_is_active() const {
    return right_panel && !right_panel->isHidden() && right_tabs &&
           right_tabs->currentIndex() == _right_tab_index(QStringLiteral("layer"));
}

// Timeline editing rebuilds the text list; until then a refresh only marks
// it current.  The layer table refresh lives in mainwindow_layer_table.cpp.
void MainWindow::_refresh_text_panel() { _text_panel_dirty = false; }

void MainWindow::_restore_ui_layout() {
    auto settings = _ui_settings();
    const QByteArray geometry = settings->value(workspace_keys::WINDOW_GEOMETRY).toByteArray();
    if (!geometry.isEmpty()) restoreGeometry(geometry);
    QString key = settings->value(workspace_keys::CURRENT, QStringLiteral("standard")).toString();
    if (!is_workspace_layout_key(key)) key = QStringLiteral("standard");
    const bool has_sizes = !settings_int_list(settings->value(workspace_keys::outer_sizes(key))).isEmpty();
    const bool panel_visible = settings_bool(settings->value(workspace_keys::panel_visible(key)), true);
    _apply_workspace_layout(key, false, !has_sizes, panel_visible);

    if (key == QStringLiteral("standard") && !has_sizes) {
        const QVariant outer_state = settings->value(workspace_keys::LEGACY_OUTER_STATE);
        const QVariant inner_state = settings->value(workspace_keys::LEGACY_INNER_STATE);
        QTimer::singleShot(0, this, [this, outer_state, inner_state] {
            bool restored = false;
            if (outer_state.typeId() == QMetaType::QByteArray && !outer_state.toByteArray().isEmpty())
                restored |= preview_timeline_splitter->restoreState(outer_state.toByteArray());
            if (inner_state.typeId() == QMetaType::QByteArray && !inner_state.toByteArray().isEmpty())
                restored |= main_splitter->restoreState(inner_state.toByteArray());
            _normalize_splitter_sizes();
            if (restored) _save_workspace_layout_state(QStringLiteral("standard"));
        });
    }
    if (!settings->contains(workspace_keys::right_tab(key))) {
        const int index = _right_tab_index(settings->value(workspace_keys::RIGHT_TAB, QStringLiteral("composite")).toString());
        if (index >= 0) right_tabs->setCurrentIndex(index);
    }
    _sync_right_panel_selector(right_tabs->currentIndex());
    if (!panel_visible) _set_right_panel_visible(false);
    inspector_sections.for_each([&](const QString &section_key, const QPointer<InspectorSection> &section) {
        if (section)
            section->set_expanded(
                settings_bool(settings->value(workspace_keys::inspector_section(section_key)), section->is_expanded()));
    });
    sequence_sections.for_each([&](const QString &section_key, const QPointer<InspectorSection> &section) {
        if (section)
            section->set_expanded(
                settings_bool(settings->value(workspace_keys::sequence_section(section_key)), section->is_expanded()));
    });
    QTimer::singleShot(0, this, [this] { _normalize_splitter_sizes(); });
}

void MainWindow::_save_ui_layout() {
    if (!main_splitter) return;
    _save_workspace_layout_state();
    auto settings = _ui_settings();
    settings->setValue(workspace_keys::WINDOW_GEOMETRY, saveGeometry());
    settings->setValue(workspace_keys::CURRENT, _workspace_layout_key);
    if (_workspace_layout_key == QStringLiteral("standard") && right_panel && !right_panel->isHidden()) {
        settings->setValue(workspace_keys::LEGACY_OUTER_STATE, preview_timeline_splitter->saveState());
        settings->setValue(workspace_keys::LEGACY_INNER_STATE, main_splitter->saveState());
    }
    QString key = QStringLiteral("composite");
    if (right_tabs && right_tabs->count() > 0)
        key = right_panel_key_for_label(right_tabs->tabText(right_tabs->currentIndex())).value_or(key);
    settings->setValue(workspace_keys::RIGHT_TAB, key);
    inspector_sections.for_each([&](const QString &section_key, const QPointer<InspectorSection> &section) {
        if (section) settings->setValue(workspace_keys::inspector_section(section_key), section->is_expanded());
    });
    sequence_sections.for_each([&](const QString &section_key, const QPointer<InspectorSection> &section) {
        if (section) settings->setValue(workspace_keys::sequence_section(section_key), section->is_expanded());
    });
    settings->sync();
}

}  // namespace velmora
