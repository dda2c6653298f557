/*
 * Arranges the preview, settings and timeline panels in an outer and an inner splitter, and keeps
 * each layout's sizes, panel visibility and settings tab in the host's settings. A layout change
 * goes through apply_layout, which saves the old layout, rebuilds the splitters while switching_
 * blocks saves and nested changes, refreshes controls and minimums, and leaves the sizes to a
 * queued restore_sizes. Until set_ready has been called, layout and visibility requests are only
 * remembered and layout saves are skipped. key_, compact_ and right_panel_visible_ are the state
 * the steps share, so they must be updated before the steps that read them. The window's size
 * class and the panel widths separately decide which controls fit.
 */
#include "shell/workspace_controller.h"

#include "i18n/localization.h"
#include "shell/toolbar_icons.h"
#include "shell/workspace_layout.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStackedLayout>
#include <QTimer>

namespace velmora {

namespace {

// The length along which the splitter divides its children: a 1200 x 700 splitter gives 1200 when
// horizontal and 700 when vertical.
int splitter_extent(const ::QSplitter *splitter) {
    return splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
}

QVariantList size_list(const ::QSplitter *splitter) {
    QVariantList list;
    for (int size : splitter->sizes()) list << size;
    return list;
}

}  // namespace

// host_ is a reference to the object that host_owner_ holds, so host_owner_ has to be initialised
// first, and the host lives as long as the controller.
WorkspaceController::WorkspaceController(std::unique_ptr<WorkspaceHost> host, MainLayoutView *view, QObject *parent)
    : QObject(parent), host_owner_(std::move(host)), host_(*host_owner_), view_(view) {
    // A single-shot timer restarts its wait when started again, so a burst of starts less than 80
    // ms apart ends in one apply_responsive_ui call.
    responsive_timer_ = new QTimer(this);
    responsive_timer_->setInterval(80);
    responsive_timer_->setSingleShot(true);
    connect(responsive_timer_, &QTimer::timeout, this, [this] { apply_responsive_ui(); });
}

// Only lifts the guard. A layout key or panel visibility remembered earlier is not applied here;
// that takes a following apply_layout or restore_ui_layout.
void WorkspaceController::set_ready() { ready_ = true; }

QString WorkspaceController::settings_prefix(const QString &key) const {
    return workspace_keys::prefix(is_workspace_layout_key(key) ? key : key_);
}

// The key selects only the ratios. The lengths come from the splitters as they are now, so the
// layout's orientations and geometry must already be in place, and both splitters must exist;
// restore_sizes checks that before calling.
std::pair<std::pair<int, int>, std::pair<int, int>> WorkspaceController::default_sizes(const QString &key) const {
    const WorkspaceLayoutInfo &info = workspace_layout(is_workspace_layout_key(key) ? key : key_);
    const auto outer = default_splitter_sizes(splitter_extent(view_->preview_timeline_splitter),
                                              view_->preview_timeline_splitter->handleWidth(), info.outer_ratio, 900);
    const auto inner =
        default_splitter_sizes(splitter_extent(view_->main_splitter), view_->main_splitter->handleWidth(),
                               info.inner_ratio, 760);
    return {outer, inner};
}

void WorkspaceController::save_layout_state(const QString &key) { save_layout_state_to(*host_.settings(), key); }

void WorkspaceController::save_layout_state_to(QSettings &settings, const QString &key) {
    // During a switch the splitters are between two arrangements, and sizes read then would be
    // filed under a layout they do not belong to.
    if (!ready_ || switching_) return;
    const QString layout = is_workspace_layout_key(key) ? key : key_;
    // isHidden reports an explicit hide of the panel itself, so the panel still counts as shown
    // while the whole window is not on screen.
    const bool visible = view_->right_panel && !view_->right_panel->isHidden();
    settings.setValue(workspace_keys::panel_visible(layout), visible);
    settings.setValue(workspace_keys::right_tab(layout), view_->right_tabs ? view_->right_tabs->currentIndex() : 0);
    // A hidden panel's splitter sizes are not the layout's sizes: keep the
    // last ones stored with the panel shown.
    if (visible) {
        settings.setValue(workspace_keys::outer_sizes(layout), size_list(view_->preview_timeline_splitter));
        settings.setValue(workspace_keys::inner_sizes(layout), size_list(view_->main_splitter));
    }
    settings.setValue(workspace_keys::CURRENT, layout);
}

void WorkspaceController::restore_sizes(const QString &key, bool use_defaults) {
    // Calls arrive through queued timers, so another layout may have been applied in the meantime.
    // A call for a layout that is no longer current is dropped rather than forcing its sizes on
    // the new one.
    if (key != key_ || !view_->preview_timeline_splitter || !view_->main_splitter) return;
    const auto [outer_default, inner_default] = default_sizes(key);
    QList<int> outer, inner;
    if (!use_defaults) {
        auto settings = host_.settings();
        outer = settings_int_list(settings->value(workspace_keys::outer_sizes(key)));
        inner = settings_int_list(settings->value(workspace_keys::inner_sizes(key)));
    }
    // A stored list needs exactly two entries with a positive sum: {0, 600} is accepted, while {},
    // {0, 0} or three entries give the defaults. With use_defaults both lists stay empty and so
    // take the same path.
    auto usable = [](const QList<int> &sizes) { return sizes.size() == 2 && sizes.at(0) + sizes.at(1) > 0; };
    view_->preview_timeline_splitter->setSizes(usable(outer) ? outer
                                                             : QList<int>{outer_default.first, outer_default.second});
    view_->main_splitter->setSizes(usable(inner) ? inner : QList<int>{inner_default.first, inner_default.second});
    normalize_splitter_sizes();
    // right_panel_visible_ has the last word here, so restoring sizes does not leave a panel on
    // screen that the layout keeps hidden.
    if (!right_panel_visible_ && view_->right_panel) view_->right_panel->hide();
    host_.request_preview_update();
}

// Rebuilds both splitters from the arrangement of the layout. Its four slots have to name the four
// panels once each: a panel left out would keep no parent after the detaching below and would be
// shown as a window of its own at the end.
void WorkspaceController::configure_structure(const QString &key) {
    const WorkspaceArrangement arrangement = workspace_arrangement(key);
    auto panel = [this](WorkspacePanel which) -> ::QWidget * {
        switch (which) {
        case WorkspacePanel::Preview: return view_->preview_panel;
        case WorkspacePanel::Settings: return view_->right_panel;
        case WorkspacePanel::Timeline: return widgets.timeline_panel;
        case WorkspacePanel::TopWorkspace: return view_->top_workspace;
        }
        return nullptr;
    };
    // All panels are detached before any is added, so the order of the addWidget calls alone
    // decides which one has index 0 and which index 1, the indexes the stretch factors refer to.
    for (::QWidget *w : std::initializer_list<::QWidget *>{view_->preview_panel, view_->right_panel,
                                                           widgets.timeline_panel, view_->top_workspace})
        w->setParent(nullptr);
    // Drops the minimum of the previous layout; apply_responsive_ui sets the one for the new key
    // afterwards.
    view_->top_workspace->setMinimumSize(0, 0);
    view_->preview_timeline_splitter->setOrientation(arrangement.outer_orientation);
    view_->main_splitter->setOrientation(arrangement.inner_orientation);
    view_->main_splitter->addWidget(panel(arrangement.inner_first));
    view_->main_splitter->addWidget(panel(arrangement.inner_second));
    view_->preview_timeline_splitter->addWidget(panel(arrangement.outer_first));
    view_->preview_timeline_splitter->addWidget(panel(arrangement.outer_second));
    view_->preview_timeline_splitter->setStretchFactor(0, arrangement.outer_stretch_first);
    view_->preview_timeline_splitter->setStretchFactor(1, arrangement.outer_stretch_second);
    view_->main_splitter->setStretchFactor(0, arrangement.inner_stretch_first);
    view_->main_splitter->setStretchFactor(1, arrangement.inner_stretch_second);
    for (::QSplitter *splitter : {static_cast<::QSplitter *>(view_->preview_timeline_splitter),
                                  static_cast<::QSplitter *>(view_->main_splitter)}) {
        // A drag cannot shrink a panel to nothing, and with opaque resizing off the panels are
        // resized once, on release, instead of at each mouse move.
        splitter->setChildrenCollapsible(false);
        splitter->setOpaqueResize(false);
    }
    // setParent hides a widget, so each panel has to be shown again. This includes the settings
    // panel, which is why apply_layout sets that panel's visibility only after this method.
    for (::QWidget *w : std::initializer_list<::QWidget *>{view_->top_workspace, view_->preview_panel,
                                                           view_->right_panel, widgets.timeline_panel})
        w->show();
}

// Switches to a layout; an unknown key means "standard". Before set_ready only the key is kept.
// panel_visible, when given, overrides the stored visibility, and use_defaults makes the queued
// restore_sizes ignore stored sizes.
void WorkspaceController::apply_layout(const QString &requested_key, bool save_current, bool use_defaults,
                                         std::optional<bool> panel_visible) {
    const QString key = is_workspace_layout_key(requested_key) ? requested_key : QStringLiteral("standard");
    if (!ready_) {
        key_ = key;
        return;
    }
    if (switching_) return;
    // Has to come before the rebuild: the save reads the live splitters and files them under key_,
    // which both still describe the old layout.
    if (save_current) save_layout_state();
    const bool visible =
        panel_visible.value_or(settings_bool(host_.settings()->value(workspace_keys::panel_visible(key)), true));

    switching_ = true;
    host_.set_window_updates_enabled(false);
    if (widgets.canvas_view) widgets.canvas_view->hide();
    try {
        configure_structure(key);
        // Set only after configure_structure has returned, so an exception from it leaves the
        // previous key current. The handler turns window updates back on and clears switching_
        // before rethrowing, as otherwise later switches and saves would all be refused.
        key_ = key;
        right_panel_visible_ = visible;
        view_->right_panel->setVisible(visible);
        host_.settings()->setValue(workspace_keys::CURRENT, key);
    } catch (...) {
        host_.set_window_updates_enabled(true);
        switching_ = false;
        host_.update_empty_project_state();
        throw;
    }
    host_.set_window_updates_enabled(true);
    switching_ = false;
    // The canvas comes back only as the surface's current page; the start
    // page keeps it hidden until the project has clips.
    if (widgets.canvas_view && view_->preview_surface_stack &&
        view_->preview_surface_stack->currentWidget() == widgets.canvas_view)
        widgets.canvas_view->show();
    host_.update_empty_project_state();

    // A stored index outside the present tabs is ignored: with four tabs, -1 or 4 leaves the
    // current tab selected.
    const auto tab = settings_whole_number(host_.settings()->value(workspace_keys::right_tab(key)));
    if (tab && *tab >= 0 && *tab < view_->right_tabs->count()) view_->right_tabs->setCurrentIndex(*tab);
    update_controls();
    // Forced because the size class has usually not changed, while the minimum of top_workspace
    // was reset by configure_structure and depends on the new key.
    apply_responsive_ui(true);
    // Deferred to the event loop so that the new parents and orientations can be laid out before
    // restore_sizes measures the splitters. With this as the context object, the call is dropped
    // if the controller is destroyed first.
    QTimer::singleShot(0, this, [this, key, use_defaults] { restore_sizes(key, use_defaults); });
}

void WorkspaceController::set_right_panel_visible(bool visible) {
    if (!ready_) {
        right_panel_visible_ = visible;
        return;
    }
    // The panel is already in the wanted state, so only the flag and the controls are brought in
    // line; nothing is saved and no sizes are touched.
    if (!view_->right_panel->isHidden() == visible) {
        right_panel_visible_ = visible;
        update_controls();
        return;
    }
    // Saved while the panel is still shown, because save_layout_state_to stores splitter sizes
    // only then. These are the sizes that come back when the panel is shown again.
    if (!visible) save_layout_state();
    right_panel_visible_ = visible;
    view_->right_panel->setVisible(visible);
    update_controls();
    if (visible) {
        const QString key = key_;
        QTimer::singleShot(0, this, [this, key] { restore_sizes(key); });
    } else {
        normalize_splitter_sizes();
        host_.request_preview_update();
    }
    // Comes last on purpose: when hiding, the save above has just stored the visibility as true,
    // and this replaces it with false.
    host_.settings()->setValue(workspace_keys::panel_visible(key_), visible);
}

// Forgets the sizes of the current layout, shows the panel and queues the default sizes. The
// arrangement and the stored tab stay as they are, and the defaults themselves reach the settings
// only with a later save.
void WorkspaceController::reset_current_layout() {
    auto settings = host_.settings();
    settings->remove(workspace_keys::outer_sizes(key_));
    settings->remove(workspace_keys::inner_sizes(key_));
    settings->setValue(workspace_keys::panel_visible(key_), true);
    right_panel_visible_ = true;
    if (view_->right_panel) view_->right_panel->show();
    update_controls();
    const QString key = key_;
    QTimer::singleShot(0, this, [this, key] { restore_sizes(key, true); });
}

// Brings buttons, actions and selector in line with key_, compact_ and the panel's real hidden
// state. Callers therefore change those first and call this afterwards.
void WorkspaceController::update_controls() {
    const WorkspaceLayoutInfo &info = workspace_layout(key_);
    if (view_->workspace_layout_button) {
        if (compact_)
            view_->workspace_layout_button->setText(QString());
        else
            view_->workspace_layout_button->setText(info.short_label);
        view_->workspace_layout_button->setToolButtonStyle(compact_ ? Qt::ToolButtonIconOnly
                                                                       : Qt::ToolButtonTextBesideIcon);
        view_->workspace_layout_button->setIcon(_toolbar_icon(info.icon));
        view_->workspace_layout_button->setIconSize(QSize(17, 17));
        // The text is already translated and filled in, so it is set raw and not looked up a
        // second time.
        view_->workspace_layout_button->setRawToolTip(
            velmora::tr_format(QStringLiteral("ワークスペース：{0}"), velmora::tr(info.label)));
    }
    view_->workspace_layout_actions.for_each([&](const QString &key, const QPointer<::QAction> &action) {
        if (!action) return;
        // setChecked would emit the toggle signals as if the user had clicked. Signals are blocked
        // around it, and the former blocking state is put back instead of simply unblocking.
        const bool blocked = action->blockSignals(true);
        action->setChecked(key == info.key);
        action->blockSignals(blocked);
    });
    const bool visible = view_->right_panel && !view_->right_panel->isHidden();
    if (view_->right_panel_toggle_button) {
        const bool blocked = view_->right_panel_toggle_button->blockSignals(true);
        view_->right_panel_toggle_button->setChecked(visible);
        view_->right_panel_toggle_button->blockSignals(blocked);
        view_->right_panel_toggle_button->setIcon(_toolbar_icon(visible ? QStringLiteral("panel_hide")
                                                                 : QStringLiteral("panel_show")));
        view_->right_panel_toggle_button->setToolTip(visible ? QStringLiteral("設定パネルを非表示")
                                                      : QStringLiteral("設定パネルを表示"));
    }
    if (view_->right_panel_selector) {
        view_->right_panel_selector->setEnabled(visible);
        view_->right_panel_selector->setToolTip(visible ? QStringLiteral("設定パネルに表示する内容を選択します。")
                                                 : QStringLiteral("設定パネルを表示すると内容を選択できます。"));
    }
    if (widgets.sequence_panel_button) widgets.sequence_panel_button->setEnabled(visible);
    for (const QPointer<::QAction> &action : std::as_const(widgets.right_panel_content_actions))
        if (action) action->setEnabled(visible);
    if (widgets.right_panel_toggle_action) {
        const bool blocked = widgets.right_panel_toggle_action->blockSignals(true);
        widgets.right_panel_toggle_action->setChecked(visible);
        widgets.right_panel_toggle_action->blockSignals(blocked);
        const QString text = visible ? QStringLiteral("設定パネルを非表示") : QStringLiteral("設定パネルを表示");
        _set_translated_property(widgets.right_panel_toggle_action, "text", text);
    }
}

// Applies the compact or the normal metrics for the window size. When the size class is unchanged
// and force is false, only the parts that depend on panel widths are updated, since those can
// change within one class.
void WorkspaceController::apply_responsive_ui(bool force) {
    if (!view_->workspace_header) return;
    const bool compact = is_compact_window(host_.window_size());
    if (compact == compact_ && !force) {
        update_compact_preview_controls();
        update_compact_right_panel();
        return;
    }
    // Stored before anything else because update_controls, the two compact updates and
    // normalize_splitter_sizes all read it.
    compact_ = compact;
    const ResponsiveMetrics &m = responsive_metrics(compact);
    view_->root_layout->setContentsMargins(m.root_margins);
    view_->root_layout->setSpacing(m.root_spacing);
    view_->workspace_header->setFixedHeight(m.header_height);
    view_->workspace_header_layout->setContentsMargins(m.header_margins);
    view_->workspace_header_layout->setSpacing(m.header_spacing);
    widgets.transport_layout->setContentsMargins(m.transport_margins);
    widgets.transport_layout->setSpacing(m.transport_spacing);
    widgets.timeline_tool_row->setContentsMargins(m.timeline_tool_margins);
    widgets.timeline_tool_row->setSpacing(m.timeline_tool_spacing);
    view_->empty_project_layout->setContentsMargins(m.empty_page_margins);
    view_->right_panel_selector->setMinimumWidth(m.selector_min_width);
    view_->right_panel_selector->setMaximumWidth(m.selector_max_width);
    view_->toolbar_export_button->setText(m.export_button_text ? QStringLiteral("書き出し") : QString());
    view_->toolbar_export_button->setMinimumWidth(m.export_button_min_width);
    view_->toolbar_export_button->setMaximumWidth(m.export_button_max_width);
    view_->workspace_layout_button->setMinimumWidth(m.layout_button_min_width);
    view_->workspace_layout_button->setMaximumWidth(m.layout_button_max_width);
    view_->preview_panel->setMinimumSize(m.preview_min);
    view_->right_panel->setMinimumSize(m.settings_min);
    widgets.timeline_panel->setMinimumSize(m.timeline_min);
    view_->top_workspace->setMinimumSize(key_ == QStringLiteral("standard") ? m.top_workspace_standard_min
                                                                                    : m.top_workspace_other_min);
    widgets.current_time_edit->setMinimumWidth(m.time_edit_min_width);
    widgets.current_time_edit->setMaximumWidth(m.time_edit_max_width);
    update_controls();
    update_compact_preview_controls();
    update_compact_right_panel();
    // Runs last, as the splitter minimums depend on the size class just set and the present sizes
    // may no longer satisfy them.
    normalize_splitter_sizes();
}

// Hides the five-second buttons and the total duration according to the panel's width and the size
// class. The separator goes with the duration so that it does not stand alone, and the time
// field's tool tip then says that the total is left out.
void WorkspaceController::update_compact_preview_controls() {
    if (!view_->preview_panel) return;
    const int width = view_->preview_panel->width();
    const bool five = show_five_second_buttons(width, compact_);
    const bool total = show_total_duration(width, compact_);
    if (widgets.back_button) widgets.back_button->setVisible(five);
    if (widgets.forward_button) widgets.forward_button->setVisible(five);
    if (widgets.time_separator_label) widgets.time_separator_label->setVisible(total);
    if (widgets.playback_duration_label) widgets.playback_duration_label->setVisible(total);
    if (widgets.current_time_edit)
        widgets.current_time_edit->setToolTip(
            total ? QStringLiteral("現在の再生時間です。クリックして直接入力し、Enterで移動します。\n"
                                   "通常の入力欄と同様にCtrl+C／Ctrl+Vでコピー・貼り付けできます。")
                  : QStringLiteral("現在時間（総時間は狭幅表示のため省略中）です。直接入力してEnterで移動できます。"));
}

// In a narrow panel the export hint is dropped and the output folder label wraps, so neither needs
// the full width.
void WorkspaceController::update_compact_right_panel() {
    if (!view_->right_panel) return;
    const bool narrow = right_panel_is_narrow(view_->right_panel->width());
    if (widgets.queue_export_hint) widgets.queue_export_hint->setVisible(!narrow);
    if (widgets.queue_output_dir_label) widgets.queue_output_dir_label->setWordWrap(narrow);
}

void WorkspaceController::normalize_splitter_sizes() {
    auto normalize = [](::QSplitter *splitter, const SplitterMinimums &minimums) {
        if (!splitter || splitter->count() != 2) return;
        // With one child hidden there is no pair to balance. isVisibleTo asks about the child
        // relative to the splitter, so the check also works before the window is shown.
        if (!splitter->widget(0)->isVisibleTo(splitter) || !splitter->widget(1)->isVisibleTo(splitter)) return;
        // The handle takes part of the length: a splitter 1006 px long with a 6 px handle has 1000
        // px to share. Without a result the present sizes are kept.
        const auto sizes =
            normalize_splitter_pair(splitter_extent(splitter) - splitter->handleWidth(), minimums, splitter->sizes());
        if (sizes) splitter->setSizes({sizes->first, sizes->second});
    };
    normalize(view_->preview_timeline_splitter, outer_splitter_minimums(key_, compact_));
    normalize(view_->main_splitter, inner_splitter_minimums(key_, compact_));
}

// Finds a page by comparing tab texts with the source label for the key, so renaming a tab without
// changing right_panel_source_label makes this return -1. Of two tabs with the same text the first
// is found.
int WorkspaceController::right_tab_index(const QString &key) const {
    if (!view_->right_tabs) return -1;
    const QString label = right_panel_source_label(key);
    for (int i = 0; i < view_->right_tabs->count(); ++i)
        if (view_->right_tabs->tabText(i) == label) return i;
    return -1;
}

void WorkspaceController::show_right_tab(const QString &key) {
    const int index = right_tab_index(key);
    if (index < 0) return;
    view_->right_tabs->setCurrentIndex(index);
    // The tab is selected even while the panel is hidden, so it is ready when the panel returns,
    // but focus moves only to a page that can be seen.
    if (view_->right_panel && !view_->right_panel->isHidden()) view_->right_tabs->setFocus();
    save_layout_state();
}

// Brings one section into view: show the panel, select its page, expand the section, then scroll.
// An unknown key returns before anything changes.
void WorkspaceController::show_inspector_section(const QString &key) {
    const OrderedMap<QString, QPointer<InspectorSection>> sections = host_.inspector_sections();
    if (!sections.contains(key)) return;
    set_right_panel_visible(true);
    show_right_tab(QStringLiteral("composite"));
    QPointer<InspectorSection> section = sections.value(key);
    if (!section) return;
    section->set_expanded(true);
    // Scrolling waits for the event loop so that the expanded section can take its new height. The
    // section may be deleted by then, hence the second check through the QPointer.
    QTimer::singleShot(0, this, [this, section] {
        if (section && widgets.composite_scroll) widgets.composite_scroll->ensureWidgetVisible(section, 0, 18);
    });
}

void WorkspaceController::on_right_panel_selector_changed(int index) {
    if (index < 0 || !view_->right_panel_selector) return;
    const QString key = view_->right_panel_selector->itemData(index).toString();
    if (!key.isEmpty()) show_right_tab(key);
}

// The counterpart of on_right_panel_selector_changed: it moves the selector to match the tab. An
// index outside the tabs or a label without a key or item leaves the selector alone.
void WorkspaceController::sync_right_panel_selector(int index) {
    if (!view_->right_panel_selector || !view_->right_tabs) return;
    const QString label = index >= 0 && index < view_->right_tabs->count() ? view_->right_tabs->tabText(index) : QString();
    const auto key = right_panel_key_for_label(label);
    if (!key) return;
    const int item = view_->right_panel_selector->findData(*key);
    if (item < 0) return;
    // Without the block the new index would come back as a user choice and run show_right_tab,
    // which takes the focus and saves the layout.
    const bool blocked = view_->right_panel_selector->blockSignals(true);
    view_->right_panel_selector->setCurrentIndex(item);
    view_->right_panel_selector->blockSignals(blocked);
}

void WorkspaceController::on_right_panel_page_changed(int index) {
    // right_tab_index returns -1 for a missing page, so a negative index has to be rejected first;
    // otherwise it would match and report the missing "layer" page as shown.
    if (index < 0) return;
    if (index == right_tab_index(QStringLiteral("layer")))
        host_.settings_page_shown(QStringLiteral("layer"));
    else if (index == right_tab_index(QStringLiteral("text")))
        host_.settings_page_shown(QStringLiteral("text"));
}

// The panel keeps its current tab while hidden, so the tab index alone does not tell whether the
// page is in use.
bool WorkspaceController::layer_panel_is_active() const {
    return view_->right_panel && !view_->right_panel->isHidden() && view_->right_tabs &&
           view_->right_tabs->currentIndex() == right_tab_index(QStringLiteral("layer"));
}

void WorkspaceController::restore_ui_layout() {
    auto settings = host_.settings();
    const QByteArray geometry = settings->value(workspace_keys::WINDOW_GEOMETRY).toByteArray();
    // The window geometry comes first because the splitter sizes applied later are fitted to the
    // window's size.
    if (!geometry.isEmpty()) host_.restore_window_geometry(geometry);
    QString key = settings->value(workspace_keys::CURRENT, QStringLiteral("standard")).toString();
    if (!is_workspace_layout_key(key)) key = QStringLiteral("standard");
    const bool has_sizes = !settings_int_list(settings->value(workspace_keys::outer_sizes(key))).isEmpty();
    const bool panel_visible = settings_bool(settings->value(workspace_keys::panel_visible(key)), true);
    // save_current is false: the splitters do not hold the user's sizes yet, and saving them now
    // would overwrite the stored ones.
    apply_layout(key, false, !has_sizes, panel_visible);

    if (key == QStringLiteral("standard") && !has_sizes) {
        const QVariant outer_state = settings->value(workspace_keys::LEGACY_OUTER_STATE);
        const QVariant inner_state = settings->value(workspace_keys::LEGACY_INNER_STATE);
        // Queued after the restore_sizes call of apply_layout, so a legacy state replaces the
        // defaults set there. If one was restored and the panel is shown, the save stores its
        // sizes under the layout's own keys, and the next start finds them and skips this branch.
        QTimer::singleShot(0, this, [this, outer_state, inner_state] {
            bool restored = false;
            if (outer_state.typeId() == QMetaType::QByteArray && !outer_state.toByteArray().isEmpty())
                restored |= view_->preview_timeline_splitter->restoreState(outer_state.toByteArray());
            if (inner_state.typeId() == QMetaType::QByteArray && !inner_state.toByteArray().isEmpty())
                restored |= view_->main_splitter->restoreState(inner_state.toByteArray());
            normalize_splitter_sizes();
            if (restored) save_layout_state(QStringLiteral("standard"));
        });
    }
    // apply_layout has already selected a tab stored for this layout. Only without one does the
    // shared entry count, which holds a page key rather than an index.
    if (!settings->contains(workspace_keys::right_tab(key))) {
        const int index =
            right_tab_index(settings->value(workspace_keys::RIGHT_TAB, QStringLiteral("composite")).toString());
        if (index >= 0) view_->right_tabs->setCurrentIndex(index);
    }
    // Called directly because selecting a tab that is already current emits no change signal, and
    // the selector could then show another page.
    sync_right_panel_selector(view_->right_tabs->currentIndex());
    if (!panel_visible) set_right_panel_visible(false);
    host_.inspector_sections().for_each([&](const QString &section_key, const QPointer<InspectorSection> &section) {
        if (section)
            section->set_expanded(
                settings_bool(settings->value(workspace_keys::inspector_section(section_key)), section->is_expanded()));
    });
    host_.sequence_sections().for_each([&](const QString &section_key, const QPointer<InspectorSection> &section) {
        if (section)
            section->set_expanded(
                settings_bool(settings->value(workspace_keys::sequence_section(section_key)), section->is_expanded()));
    });
    // Queued last, so it runs after the size restores above and corrects whatever sizes they left.
    QTimer::singleShot(0, this, [this] { normalize_splitter_sizes(); });
}

void WorkspaceController::save_ui_layout() {
    if (!view_->main_splitter) return;
    // One settings object for everything, so the file is written once.
    auto settings = host_.settings();
    // This returns without writing when the controller is not ready or is switching; the window
    // geometry and the entries below are written either way.
    save_layout_state_to(*settings);
    settings->setValue(workspace_keys::WINDOW_GEOMETRY, host_.save_window_geometry());
    settings->setValue(workspace_keys::CURRENT, key_);
    // Written only for the standard layout with the panel shown, since restore_ui_layout reads
    // these states back only for "standard".
    if (key_ == QStringLiteral("standard") && view_->right_panel && !view_->right_panel->isHidden()) {
        settings->setValue(workspace_keys::LEGACY_OUTER_STATE, view_->preview_timeline_splitter->saveState());
        settings->setValue(workspace_keys::LEGACY_INNER_STATE, view_->main_splitter->saveState());
    }
    // The page is stored by key, so the entry survives a change in tab order. Without tabs, or for
    // a label that has no key, it stays "composite".
    QString key = QStringLiteral("composite");
    if (view_->right_tabs && view_->right_tabs->count() > 0)
        key = right_panel_key_for_label(view_->right_tabs->tabText(view_->right_tabs->currentIndex())).value_or(key);
    settings->setValue(workspace_keys::RIGHT_TAB, key);
    host_.inspector_sections().for_each([&](const QString &section_key, const QPointer<InspectorSection> &section) {
        if (section) settings->setValue(workspace_keys::inspector_section(section_key), section->is_expanded());
    });
    host_.sequence_sections().for_each([&](const QString &section_key, const QPointer<InspectorSection> &section) {
        if (section) settings->setValue(workspace_keys::sequence_section(section_key), section->is_expanded());
    });
    // Writes the pending values out now instead of leaving it to the event loop or the destruction
    // of the settings object.
    settings->sync();
}

}  // namespace velmora
