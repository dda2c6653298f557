#pragma once
// The window's menu bar: the eleven menus with their entries, texts,
// shortcuts and status tips, and the actions other code enables, checks or
// connects (the File and Edit actions, the source relink entries, the
// effects menu's perspective reset, the language entries, the update check).
//
// The main window builds one view after its layout (the Edit menu takes the
// history's undo and redo actions, the View menu the workspace button's
// actions).  Every entry the view connects itself becomes one typed request
// handed to the window's callback; the File and Edit actions are connected
// by the window's signal wiring.  The view decides nothing: what a request
// does is the window's business.  It also shows the Help menu's dialogs,
// whose texts are in menu_model.h.

#include "i18n/localized_qt.h"
#include "core/ordered_map.h"
#include "shell/menu_model.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;

namespace velmora {

class MainLayoutView;

enum class MenuCommand {
    RecentProjectsAboutToShow,
    ExportUserPresets,
    ImportUserPresets,
    AppendVideo,
    AddVideo,
    AddImage,
    AddAudio,
    AddText,
    AddColorMatte,
    ImportSrt,
    AddShape,  // argument: the shape type
    SplitSelected,
    SplitAll,
    DeleteSelectedClip,
    RelinkSelectedSource,
    SearchOfflineSources,
    ShowPage,               // argument: the settings page key
    ClickInspectorButton,   // argument: the button's object name
    SelectTool,
    RazorTool,
    AddTrack,
    AddMarker,
    SetRightPanelVisible,   // checked
    ShowTimelineDetails,
    SetLanguage,            // argument: the language value
    OpenExportSettings,
    SetInPoint,
    SetOutPoint,
    AddRangeToQueue,
    SelectFullRange,
    ClearQueue,
    QuickStart,
    ShortcutReference,
    OpenOfficialPage,       // argument: the page key
    StorageMaintenance,
    OpenSessionLog,
    CopyDiagnostics,
    CheckForUpdates,
    ConfigureUpdateSource,
    SetAutoUpdateCheck,     // checked
    RegisterAssociation,
    UnregisterAssociation,
    About,
};

struct MenuRequest {
    MenuCommand command;
    QString argument;
    bool checked = false;
};

// What the menus show that other subsystems know.
struct MenuBarInputs {
    QPointer<ui::QAction> undo_action;
    QPointer<ui::QAction> redo_action;
    QPointer<MainLayoutView> layout;
    // The shape entries (type and source label), in the menu's order.
    std::vector<std::pair<QString, QString>> shapes;
    bool auto_update_check = true;     // the stored choice
    bool update_source_set = false;    // an update manifest is configured
    bool association_supported = false;
    std::function<void(const MenuRequest &)> on_request;
};

class MenuBarView : public QObject {
    Q_OBJECT

public:
    // Builds the menus into `window`'s menu bar.
    MenuBarView(::QMainWindow *window, MenuBarInputs inputs);

    QPointer<::QMenu> recent_projects_menu;
    QPointer<ui::QAction> new_project_action;
    QPointer<ui::QAction> open_project_action;
    QPointer<ui::QAction> save_project_action;
    QPointer<ui::QAction> save_as_project_action;
    QPointer<ui::QAction> export_current_frame_action;  // in the File and the Export menu
    QPointer<ui::QAction> cut_clips_action;
    QPointer<ui::QAction> copy_clips_action;
    QPointer<ui::QAction> paste_clips_action;
    QPointer<ui::QAction> copy_effects_action;
    QPointer<ui::QAction> paste_effects_action;
    QPointer<ui::QAction> copy_text_style_action;
    QPointer<ui::QAction> paste_text_style_action;
    QPointer<ui::QAction> ripple_delete_action;
    QPointer<ui::QAction> relink_selected_source_action;
    QPointer<ui::QAction> search_offline_sources_action;
    QPointer<ui::QAction> perspective_reset_action;
    QPointer<ui::QAction> timeline_details_action;
    QPointer<ui::QAction> auto_update_check_action;
    QPointer<::QAction> right_panel_toggle_action;
    // The entries that open a settings-panel page; the workspace rules
    // disable them while the panel is hidden.
    QList<QPointer<::QAction>> right_panel_content_actions;
    OrderedMap<QString, QPointer<::QAction>> ui_language_actions;
    // Checks the language entry of `value` alone.
    void check_language(const QString &value);

    // The timeline panel's keyboard shortcuts (menu_model.h's table), active
    // only while the focus is inside `panel` (the window when there is no
    // panel), and the window-wide hitch marker key.  `run` gets the entry
    // of the key pressed, `hitch` the hitch key.
    void build_timeline_shortcuts(::QWidget *panel, std::function<void(const shell::TimelineShortcutSpec &)> run,
                                  std::function<void()> hitch);
    QList<QObject *> timeline_shortcuts;

    // The Help menu's dialogs, modal over the window.  Titles come
    // translated; the quick start and the shortcut list are the texts of
    // menu_model.h.
    void show_help_text(const QString &title, const QStringList &lines);
    void show_quick_start();
    void show_shortcut_reference();
    void show_about(const QString &app_name);
    // An information box over the window.
    void show_information(const QString &title, const QString &text);
    // Test seam, empty in the program: shown in place of the modal help and
    // about dialogs and the information boxes (title and text).
    std::function<void(const QString &title, const QString &text)> help_dialog_shown;

private:
    void request(MenuCommand command, const QString &argument = {}, bool checked = false);
    std::function<void(const MenuRequest &)> on_request_;
};

}  // namespace velmora
