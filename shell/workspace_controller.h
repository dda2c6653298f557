#pragma once
// The workspace and responsive-layout state of the window, and the rules
// that apply it to the window's widgets: switching the three layouts,
// showing and hiding the settings panel and choosing its page, the compact
// chrome of small windows and narrow panels, clamping the splitters, and
// storing and restoring the whole layout in the per-user settings.
//
// The main window makes one controller at start-up, hands it the widgets
// once the layout is built (the frame of shell/main_layout.h plus the few
// widgets of other subsystems the rules touch), and forwards its resize
// events.  The controller asks its host for the settings store and the
// window's size and geometry, and reports the effects it cannot cause
// itself (updates of the window, the start page, a preview repaint, a
// settings page that became current).  It owns no widget and decides
// nothing about what the pages hold.  The pure rules (ratios, minimums,
// arrangements, settings keys) live in workspace_layout.h.

#include "core/ordered_map.h"
#include "shell/main_layout.h"
#include "shell/widget_kit.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class QAction;
class QBoxLayout;
class QLabel;
class QSettings;
class QScrollArea;
class QTimer;

namespace velmora {

class WorkspaceHost {
public:
    virtual ~WorkspaceHost() = default;
    // The per-user settings store in which every "v14/" key lives.
    virtual std::unique_ptr<QSettings> settings() const = 0;
    virtual QSize window_size() const = 0;
    virtual QByteArray save_window_geometry() const = 0;
    virtual void restore_window_geometry(const QByteArray &geometry) = 0;
    // Painting of the window is held while a layout switch moves panels.
    virtual void set_window_updates_enabled(bool enabled) = 0;
    // The preview surface shows the start page or the canvas again.
    virtual void update_empty_project_state() = 0;
    // The canvas repaints at its new size.
    virtual void request_preview_update() = 0;
    // The settings panel shows the page of `key` ("layer", "text", ...).
    virtual void settings_page_shown(const QString &key) = 0;
    // The collapsible sections whose state the layout stores.
    virtual OrderedMap<QString, QPointer<InspectorSection>> inspector_sections() const = 0;
    virtual OrderedMap<QString, QPointer<InspectorSection>> sequence_sections() const = 0;
};

// The widgets of other subsystems the rules touch (the frame is the layout
// view).  The window fills it once the layout and the menus are built.
struct WorkspaceWidgets {
    QPointer<::QWidget> canvas_view;
    QPointer<::QWidget> timeline_panel;
    QPointer<QBoxLayout> timeline_tool_row;
    QPointer<::QWidget> sequence_panel_button;
    // The transport row.
    QPointer<QBoxLayout> transport_layout;
    QPointer<::QWidget> back_button;
    QPointer<::QWidget> forward_button;
    QPointer<::QWidget> time_separator_label;
    QPointer<::QWidget> playback_duration_label;
    QPointer<CurrentTimeEdit> current_time_edit;
    // The queue page's notes, shortened on a narrow panel.
    QPointer<::QWidget> queue_export_hint;
    QPointer<::QLabel> queue_output_dir_label;
    // The effects page's scroll area, scrolled to a section it opens.
    QPointer<::QScrollArea> composite_scroll;
    // The View menu's entries (filled by the menu builder).
    QPointer<::QAction> right_panel_toggle_action;
    QList<QPointer<::QAction>> right_panel_content_actions;
};

class WorkspaceController : public QObject {
    Q_OBJECT

public:
    // The controller owns its host (so that the host lives as long as any
    // signal can reach the controller) and reads `view`'s widgets.
    WorkspaceController(std::unique_ptr<WorkspaceHost> host, MainLayoutView *view, QObject *parent = nullptr);

    WorkspaceWidgets widgets;

    // The layout has its widgets: switches apply from now on.
    void set_ready();
    const QString &key() const { return key_; }
    bool ready() const { return ready_; }
    bool right_panel_visible() const { return right_panel_visible_; }
    bool switching() const { return switching_; }
    bool compact() const { return compact_; }
    // Started by resizes and splitter drags; its time-out applies the
    // responsive layout once the window settles.
    QTimer *responsive_timer() const { return responsive_timer_; }

    QString settings_prefix(const QString &key = {}) const;
    std::pair<std::pair<int, int>, std::pair<int, int>> default_sizes(const QString &key = {}) const;
    void save_layout_state(const QString &key = {});
    void restore_sizes(const QString &key, bool use_defaults = false);
    void configure_structure(const QString &key);
    void apply_layout(const QString &key, bool save_current = true, bool use_defaults = false,
                      std::optional<bool> panel_visible = std::nullopt);
    void set_right_panel_visible(bool visible);
    void reset_current_layout();
    void update_controls();
    void apply_responsive_ui(bool force = false);
    void update_compact_preview_controls();
    void update_compact_right_panel();
    void normalize_splitter_sizes();
    int right_tab_index(const QString &key) const;
    void show_right_tab(const QString &key);
    void show_inspector_section(const QString &key);
    void on_right_panel_selector_changed(int index);
    void sync_right_panel_selector(int index);
    void on_right_panel_page_changed(int index);
    bool layer_panel_is_active() const;
    void restore_ui_layout();
    void save_ui_layout();

private:
    // The layout's panel, tab and sizes into `settings` (nothing before the
    // layout is ready or while it switches).
    void save_layout_state_to(QSettings &settings, const QString &key = {});
    std::unique_ptr<WorkspaceHost> host_owner_;
    WorkspaceHost &host_;
    QPointer<MainLayoutView> view_;
    QPointer<QTimer> responsive_timer_;
    QString key_ = QStringLiteral("standard");
    bool ready_ = false;
    bool right_panel_visible_ = true;
    bool switching_ = false;
    bool compact_ = false;
};

}  // namespace velmora
