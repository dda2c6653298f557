// Preferences, recent projects and help services on the main window: the
// user services (services/user_services.h) own the recent-project menu and
// the start screen's list, the export folder memory and the desktop opener;
// this file gives them a host over the window and keeps the diagnostics
// summary, which reads every room.
#include "mainwindow/app.h"

#include "core/version_info.h"
#include "i18n/localization.h"
#include "services/help_services.h"
#include "services/preferences.h"
#include "services/recent_projects.h"
#include "services/user_services.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGroupBox>
#include <QSettings>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>
#include <QUrl>

namespace velmora {

namespace {

// The user services' view of the live window.
class WindowUserServicesHost : public UserServicesHost {
public:
    // Keeps a plain reference, so the window must outlive this host, whose ownership
    // _create_user_services passes to the services.
    explicit WindowUserServicesHost(MainWindow &window) : w(window) {}

    std::unique_ptr<QSettings> settings() const override { return w._ui_settings(); }
    QWidget *dialog_parent() override { return &w; }
    // One busy condition is enough: a shutdown, a project load, a running reference probe or a
    // media import each makes the answer true.
    bool project_transition_busy() const override {
        return w._shutting_down() || w._document->loading_project() || w._reference_probe_running() ||
               w._media_import_busy();
    }
    bool confirm_project_transition(const QString &action_text) override {
        return w.document()->confirm_transition(action_text);
    }
    void finish_canvas_crop() override { w._finish_canvas_crop_mode(); }
    bool open_project(const QString &path) override { return w._project_load()->load_from_path(path, false); }
    // An empty optional means that no answer is installed, which keeps that case distinct from
    // every button value an installed answer can return.
    std::optional<int> answer_message(int icon, const QString &title, const QString &text, int buttons) override {
        // The export road holds the tests' answer of the window's boxes.
        if (!w._export_road || !w._export_road->message_answer()) return std::nullopt;
        // The first call fetches the stored answer function and the second pair of parentheses
        // runs it.
        return w._export_road->message_answer()(icon, title, text, buttons);
    }
    int show_message(int icon, const QString &title, const QString &text, int buttons) override {
        return w._export_road->message(icon, title, text, buttons);
    }
    // Null as long as there is no layout view, so callers have to check the result; the same holds
    // for start_screen_layout.
    QWidget *start_screen_group() override {
        return w.layout_view ? w.layout_view->empty_recent_projects_group.data() : nullptr;
    }
    QBoxLayout *start_screen_layout() override {
        return w.layout_view ? w.layout_view->empty_recent_projects_layout.data() : nullptr;
    }

private:
    MainWindow &w;
};

}  // namespace

// Has to run before the forwarding methods below, which use _services without a check.
// _host_services must already exist, as it is dereferenced here.
void MainWindow::_create_user_services() {
    _services = new UserServices(std::make_unique<WindowUserServicesHost>(*this), *_host_services, this);
}

// Does not go through _services, so unlike _remembered_output_directory it can be called before
// the services are created.
QString MainWindow::_default_output_directory() const { return default_output_directory(); }

QString MainWindow::_remembered_output_directory() const { return _services->remembered_output_directory(); }

void MainWindow::_remember_output_directory(const QString &value) { _services->remember_output_directory(value); }

bool MainWindow::_open_with_desktop(const QUrl &url) { return _services->open_with_desktop(url); }

void MainWindow::_remember_recent_project(const QString &path) { _services->remember_recent_project(path); }

void MainWindow::_refresh_recent_project_views() { _services->refresh_views(); }

void MainWindow::_open_official_page(const QString &section) { _services->open_official_page(section); }

void MainWindow::_open_current_session_log_directory() { _services->open_log_directory(_log_directory); }

// Collects settings, counts and states from the live window and leaves the wording to
// sanitized_diagnostic_summary. No file path, clip name or project name is put into the facts;
// keep to that when adding a field, because the resulting text is placed on the clipboard.
QString MainWindow::_sanitized_diagnostic_summary() const {
    DiagnosticFacts facts;
    facts.ui_language = active_language();
    // Gives an empty string when the variable is not set, so the summary can be built without a
    // session id.
    facts.session_id = qEnvironmentVariable("VELMORA_SESSION_ID");
    const ProjectState &project = _project_model->state();
    facts.canvas_width = project.canvas_width;
    facts.canvas_height = project.canvas_height;
    facts.fps_num = project.sequence_fps_num;
    facts.fps_den = project.sequence_fps_den;
    facts.timecode_mode = project.sequence_timecode_mode;
    facts.clip_count = layers.size();
    facts.track_count = _project_model->state().tracks.size();
    // Pending is tested first because an audit that is still running may have no result yet and
    // would then read as unavailable. Once it is no longer pending, a result gives "ready" and a
    // missing one "unavailable".
    facts.ffmpeg_audit = _engines->audit_pending() ? QStringLiteral("pending")
                         : _engines->audit()        ? QStringLiteral("ready")
                                                       : QStringLiteral("unavailable");
    return sanitized_diagnostic_summary(facts);
}

// Builds the summary anew on each call, so the copied text describes the project as it stands at
// that moment.
void MainWindow::_copy_sanitized_diagnostics() {
    if (QClipboard *clipboard = QGuiApplication::clipboard()) clipboard->setText(_sanitized_diagnostic_summary());
    statusBar()->showMessage(QStringLiteral("診断情報をクリップボードへコピーしました。"), 4000);
}

}  // namespace velmora
