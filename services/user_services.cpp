/*
 * Joins the stored recent projects and export folder to the menu, the start screen and the message
 * boxes, and opens help pages and folders through the desktop. Access to stored values takes a
 * settings object from the host for that one call and passes it to the free function of the same
 * name. Remembering, removing or clearing a project writes the list first, then rebuilds both
 * views from what is stored. Entries in those views lead back into open_recent_project, which for
 * a missing file can change the list and rebuild them again.
 */
#include "services/user_services.h"

#include "core/errors.h"
#include "core/version_info.h"
#include "i18n/localization.h"
#include "services/help_services.h"
#include "services/preferences.h"
#include "services/recent_projects.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

namespace velmora {

UserServices::UserServices(std::unique_ptr<UserServicesHost> host, HostServices &services, QObject *parent)
    : QObject(parent), owned_host_(std::move(host)), host_(*owned_host_), services_(services) {}

UserServices::~UserServices() = default;

// ---- The export folder ---------------------------------------------------------------

QString UserServices::remembered_output_directory() const {
    // The velmora:: prefix is needed: the member of the same name hides the free function, and a
    // plain call would look only at the member.
    auto settings = host_.settings();
    return velmora::remembered_output_directory(*settings);
}

void UserServices::remember_output_directory(const QString &value) {
    auto settings = host_.settings();
    velmora::remember_output_directory(*settings, value);
}

// ---- Recent projects -----------------------------------------------------------------

QStringList UserServices::recent_project_paths() const {
    auto settings = host_.settings();
    return velmora::recent_project_paths(*settings);
}

// Only writes the list; the menu and the start screen keep their old entries until one of the
// refresh methods runs.
void UserServices::store_recent_project_paths(const QStringList &paths) {
    auto settings = host_.settings();
    velmora::store_recent_project_paths(*settings, paths);
}

void UserServices::remember_recent_project(const QString &path) {
    {
        // The inner block destroys this settings object before refresh_views takes others to read
        // the list back. A false result skips the refresh and leaves the views as they are.
        auto settings = host_.settings();
        if (!velmora::remember_recent_project(*settings, path)) return;
    }
    refresh_views();
}

void UserServices::remove_recent_project(const QString &value) {
    {
        auto settings = host_.settings();
        velmora::remove_recent_project(*settings, value);
    }
    refresh_views();
}

void UserServices::clear_recent_projects() {
    {
        auto settings = host_.settings();
        velmora::clear_recent_projects(*settings);
    }
    refresh_views();
    services_.show_status(QStringLiteral("最近使ったプロジェクトを消去しました。"), 3500);
}

void UserServices::refresh_views() {
    refresh_menu();
    refresh_start_screen();
}

// Only keeps the pointer; refresh_menu has to follow to fill the menu. The QPointer turns null
// when the menu is deleted, so the getter then gives null and refresh_menu returns at once.
void UserServices::set_recent_projects_menu(QMenu *menu) { recent_projects_menu_ = menu; }

QMenu *UserServices::recent_projects_menu() const { return qobject_cast<QMenu *>(recent_projects_menu_.data()); }

void UserServices::refresh_menu() {
    QMenu *menu = recent_projects_menu();
    if (!menu) return;
    menu->clear();
    const QStringList paths = recent_project_paths();
    if (paths.isEmpty()) {
        menu->addAction(QStringLiteral("履歴はありません"))->setEnabled(false);
    } else {
        for (const QString &path : paths) {
            auto *action = new ::QAction(recent_project_display_name(path), menu);
            action->setToolTip(path);
            connect(action, &::QAction::triggered, this, [this, path] { open_recent_project(path); });
            menu->addAction(action);
        }
    }
    menu->addSeparator();
    auto *clear = menu->addAction(QStringLiteral("履歴を消去"));
    clear->setEnabled(!paths.isEmpty());
    connect(clear, &::QAction::triggered, this, [this] { clear_recent_projects(); });
}

void UserServices::refresh_start_screen() {
    QWidget *group = host_.start_screen_group();
    QBoxLayout *layout = host_.start_screen_layout();
    if (!group || !layout) return;
    // takeAt hands the item to the caller, so it is deleted here, but its widget goes through
    // deleteLater. The refresh can run inside a button's own click, when its project is missing
    // and the user drops it from the list, and that button must survive until the signal returns.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (::QWidget *widget = item->widget()) widget->deleteLater();
        delete item;
    }
    const QStringList paths = recent_project_paths().mid(0, RECENT_PROJECTS_START_LIMIT);
    if (paths.isEmpty()) {
        group->hide();
        return;
    }
    for (const QString &path : paths) {
        auto *button = new ::QPushButton(recent_project_display_name(path), group);
        button->setObjectName(QStringLiteral("recentProjectButton"));
        button->setToolTip(path);
        connect(button, &::QPushButton::clicked, this, [this, path] { open_recent_project(path); });
        layout->addWidget(button);
    }
    group->show();
}

bool UserServices::open_recent_project(const QString &value) {
    const auto path = normalized_recent_project_path(value);
    if (!path) return false;
    if (host_.project_transition_busy()) {
        host_.show_message(QMessageBox::Information, QStringLiteral("プロジェクト復元中"),
                           QStringLiteral("プロジェクトの復元または素材解析が完了してから、もう一度操作してください。"), QMessageBox::Ok);
        return false;
    }
    // Checked before the unsaved-changes question, so a vanished file leads to the
    // locate-or-forget dialog without the user first being asked about the current project.
    if (!QFileInfo(*path).isFile()) {
        handle_missing_recent_project(*path);
        return false;
    }
    if (!host_.confirm_project_transition(QStringLiteral("別のプロジェクトを開く"))) return false;
    // Runs only once the user has agreed to leave the project, so a declined change leaves the
    // crop as it is.
    host_.finish_canvas_crop();
    return host_.open_project(*path);
}

void UserServices::handle_missing_recent_project(const QString &path) {
    int answer = 0;
    // The host gets source text and may answer in place of a dialog; only when it gives none is
    // the box below built, with its texts translated here.
    if (const std::optional<int> given = host_.answer_message(
            QMessageBox::Warning, QStringLiteral("最近使ったプロジェクト"),
            QStringLiteral("最近使ったプロジェクトが見つかりません。"),
            QMessageBox::Open | QMessageBox::Discard | QMessageBox::Cancel)) {
        answer = *given;
    } else {
        ::QMessageBox box(host_.dialog_parent());
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(velmora::tr(QStringLiteral("最近使ったプロジェクト")));
        box.setText(velmora::tr(QStringLiteral("最近使ったプロジェクトが見つかりません。")));
        box.setInformativeText(path);
        auto *locate = box.addButton(velmora::tr(QStringLiteral("場所を指定…")), QMessageBox::AcceptRole);
        auto *remove = box.addButton(velmora::tr(QStringLiteral("一覧から削除")), QMessageBox::DestructiveRole);
        auto *cancel = box.addButton(velmora::tr(QStringLiteral("キャンセル")), QMessageBox::RejectRole);
        box.setDefaultButton(locate);
        box.setEscapeButton(cancel);
        box.exec();
        // Custom buttons are told apart by pointer and mapped to the same codes the host answers
        // with. Cancel or Escape leaves the answer at 0, which matches neither branch below, so
        // nothing changes.
        if (box.clickedButton() == locate) answer = QMessageBox::Open;
        else if (box.clickedButton() == remove) answer = QMessageBox::Discard;
    }
    if (answer == QMessageBox::Discard) {
        remove_recent_project(path);
    } else if (answer == QMessageBox::Open) {
        const QString chosen = ::QFileDialog::getOpenFileName(host_.dialog_parent(),
                                                              velmora::tr(QStringLiteral("プロジェクトの場所を指定")),
                                                              QFileInfo(path).path(), QStringLiteral("Velmora Project (*.velprj)"));
        if (chosen.isEmpty() || !chosen.toLower().endsWith(PROJECT_EXTENSION)) return;
        // The old entry goes only after the chosen project has opened; if the user declines the
        // change or loading fails, it stays listed.
        if (open_recent_project(chosen)) remove_recent_project(path);
    }
}

// ---- Help and the desktop ------------------------------------------------------------

bool UserServices::open_with_desktop(const QUrl &url) {
    if (desktop_open) return desktop_open(url);
    return QDesktopServices::openUrl(url);
}

void UserServices::open_official_page(const QString &section) {
    QUrl url;
    try {
        // A ValueError leaves the address empty. The address is tested before it reaches the
        // desktop, and a failure at either stage ends in the same single warning.
        url = QUrl(official_site_url(section, active_language()));
    } catch (const ValueError &) {
    }
    if (!is_official_site_address(url) || !open_with_desktop(url))
        host_.show_message(QMessageBox::Warning, QStringLiteral("ヘルプ"), QStringLiteral("公式ページを開けませんでした。"),
                           QMessageBox::Ok);
}

void UserServices::open_log_directory(const QString &folder) {
    if (QFileInfo(folder).isDir() && open_with_desktop(QUrl::fromLocalFile(folder))) return;
    host_.show_message(QMessageBox::Warning, QStringLiteral("ヘルプ"), QStringLiteral("ログフォルダーを開けませんでした。"),
                       QMessageBox::Ok);
}

}  // namespace velmora
