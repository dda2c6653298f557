#pragma once
// The user's services of the editor as one object: the recent-projects menu
// and the start screen's list, the remembered export folder, the help pages
// and the desktop's opener of files, folders and addresses.
//
// The window builds one and answers its host; the menu builder hands it the
// "最近使ったプロジェクト" menu.  The stored values and their rules stay in
// preferences.h, recent_projects.h and help_services.h; this object only
// joins them to the settings store, the menu, the start screen and the
// message boxes.  Opening a project is the document's business: it asks the
// host, and refuses nothing the host does not refuse.

#include "core/host_services.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QMenu;
class QSettings;
class QUrl;
class QWidget;

namespace velmora {

class UserServicesHost {
public:
    virtual ~UserServicesHost() = default;

    // The per-user settings store in which every "v14/" key lives.
    virtual std::unique_ptr<QSettings> settings() const = 0;
    virtual QWidget *dialog_parent() = 0;

    // Opening a recent project: whether a restore, a probe or an import
    // stands in the way, the unsaved-changes question, the load itself.
    virtual bool project_transition_busy() const = 0;
    virtual bool confirm_project_transition(const QString &action_text) = 0;
    // An interactive crop on the canvas ends, keeping the crop, before
    // another project replaces the clip it works on.
    virtual void finish_canvas_crop() = 0;
    virtual bool open_project(const QString &path) = 0;

    // The window's message boxes (QMessageBox icon, source-text title and
    // text, standard buttons): the pressed button.  `answer_message` is the
    // tests' answer when one is set, else none and the caller shows its own box.
    virtual std::optional<int> answer_message(int icon, const QString &title, const QString &text, int buttons) = 0;
    virtual int show_message(int icon, const QString &title, const QString &text, int buttons) = 0;

    // The start screen's group of recent projects and its layout; null
    // before the layout is built.
    virtual QWidget *start_screen_group() = 0;
    virtual QBoxLayout *start_screen_layout() = 0;
};

class UserServices : public QObject {
    Q_OBJECT

public:
    // The services own their host (the window hands over its adapter).
    UserServices(std::unique_ptr<UserServicesHost> host, HostServices &services, QObject *parent = nullptr);
    ~UserServices() override;

    // ---- The export folder --------------------------------------------------
    QString remembered_output_directory() const;
    void remember_output_directory(const QString &value);

    // ---- Recent projects ----------------------------------------------------
    QStringList recent_project_paths() const;
    void store_recent_project_paths(const QStringList &paths);
    void remember_recent_project(const QString &path);
    void remove_recent_project(const QString &value);
    void clear_recent_projects();
    // The menu and the start screen.
    void refresh_views();
    void refresh_menu();
    void refresh_start_screen();
    void set_recent_projects_menu(QMenu *menu);
    QMenu *recent_projects_menu() const;
    // A listed project opened; a missing one offers to locate or forget it.
    bool open_recent_project(const QString &value);
    void handle_missing_recent_project(const QString &path);

    // ---- Help and the desktop -----------------------------------------------
    bool open_with_desktop(const QUrl &url);
    void open_official_page(const QString &section);
    void open_log_directory(const QString &folder);

    // Test seam, empty in the program: the desktop's opener of files, folders
    // and web addresses; answers whether it opened the address.
    std::function<bool(const QUrl &url)> desktop_open;

private:
    std::unique_ptr<UserServicesHost> owned_host_;
    UserServicesHost &host_;
    HostServices &services_;
    QPointer<QObject> recent_projects_menu_;
};

}  // namespace velmora
