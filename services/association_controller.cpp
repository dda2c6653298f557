/*
 * Connects the association functions to what the user sees: the methods pass the public
 * `environment` to them and turn the outcome into a return value or a box. The start-up question
 * checks and sets a stored flag before it registers anything, while the menu entries ignore that
 * flag and act at once. Only the menu entries report success; a registration after the question
 * shows a box just on failure.
 */
#include "services/association_controller.h"

#include "services/preferences.h"

#include <QMessageBox>
#include <QSettings>

namespace velmora {

namespace {
const QString ASSOCIATION_TITLE = QStringLiteral("プロジェクトファイルの関連付け");
}  // namespace

AssociationController::AssociationController(std::unique_ptr<AssociationHost> host, HostServices &services)
    : host_(std::move(host)), services_(services) {}

bool AssociationController::refresh() { return refresh_project_file_association(environment); }

void AssociationController::prompt_once() {
    if (environment.private_build || services_.shutdown_in_progress() || !association_supported() ||
        qEnvironmentVariable(ASSOCIATION_DISABLE_PROMPT_ENV.toLatin1().constData()) == u"1")
        return;
    {
        // The inner block destroys the settings object before the box opens, so it is not held
        // while the user decides.
        auto settings = host_->settings();
        if (setting_bool(settings->value(ASSOCIATION_PROMPTED_KEY), false)) return;
        // Stored before asking, so the question comes at most once whatever
        // happens to the box.
        settings->setValue(ASSOCIATION_PROMPTED_KEY, true);
        settings->sync();
        // Checked after the flag is stored: a user whose files already open here is not asked
        // later either, even if the association goes away.
        if (is_project_file_associated(environment)) return;
    }
    const bool yes = host_->ask_question(
        ASSOCIATION_TITLE, QStringLiteral(".velprjファイルをダブルクリックでVelmoraから開けるようにしますか？\n\n"
                                          "管理者権限は不要で、現在のWindowsユーザーにだけ登録されます。"));
    if (!yes) return;
    const AssociationResult result = register_project_file_association(environment);
    if (!result.first) host_->show_message(QMessageBox::Warning, ASSOCIATION_TITLE, result.second);
}

void AssociationController::register_from_menu() {
    const AssociationResult result = register_project_file_association(environment);
    host_->show_message(result.first ? QMessageBox::Information : QMessageBox::Warning, ASSOCIATION_TITLE, result.second);
}

void AssociationController::unregister_from_menu() {
    const AssociationResult result = unregister_project_file_association(environment);
    host_->show_message(result.first ? QMessageBox::Information : QMessageBox::Warning, ASSOCIATION_TITLE, result.second);
}

}  // namespace velmora
