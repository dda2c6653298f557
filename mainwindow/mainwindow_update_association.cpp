// Update checks and the project file association on the main window: the
// controllers (services/update_check_controller.h,
// services/association_controller.h) hold the rules; this file gives them a
// host over the window's settings, boxes, status bar and menu switch, and
// keeps the forwarders the menus and the start-up timers call.
#include "mainwindow/app.h"

#include "core/version_info.h"
#include "export/export_road_controller.h"
#include "i18n/localization.h"
#include "runtime/shutdown_sequence.h"
#include "services/association_controller.h"
#include "services/update_check_controller.h"
#include "services/update_offer_box.h"
#include "shell/menu_bar.h"

#include <QDateTime>
#include <QMessageBox>
#include <QSettings>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QUrl>

namespace velmora {

namespace {

// Shows the message through _export_road with a single OK button, so _export_road must exist by
// the time a host calls this. Both hosts below ignore the returned value.
int window_update_message(MainWindow &w, int icon, const QString &title, const QString &text) {
    return w._export_road->message(icon, title, text, QMessageBox::Ok);
}

// Answers the update controller from the window's live state and keeps only a reference to it, so
// the window must outlive the host. The const overrides can still call members that change the
// window, because constness does not reach through the reference.
class WindowUpdateCheckHost : public UpdateCheckHost {
public:
    explicit WindowUpdateCheckHost(MainWindow &window) : w(window) {}

    // The caller owns the returned settings object; the host keeps none between calls.
    std::unique_ptr<QSettings> settings() const override { return w._ui_settings(); }
    QString application_root() const override { return w._application_root; }
    bool private_build() const override { return PRIVATE_BUILD; }
    // The conversion to double comes before the division, so the fraction survives: 1500 ms gives
    // 1.5, not 1.
    double now_epoch_seconds() const override { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0; }
    void show_message(int icon, const QString &title, const QString &text) override {
        window_update_message(w, icon, title, text);
    }
    std::optional<QString> ask_text_line(const QString &title, const QString &label, const QString &current) override {
        return w._ask_text_line(title, label, current);
    }
    bool offer_update(const UpdateOffer &offer) override { return ask_update_offer(&w, offer); }
    bool open_url(const QUrl &url) override { return w._open_with_desktop(url); }
    // An empty checked changes only whether the entry is enabled and leaves its tick as it was.
    // With no menu entry the call does nothing.
    void set_auto_check_action(bool enabled, std::optional<bool> checked) override {
        if (!w.menus || !w.menus->auto_update_check_action) return;
        QAction *action = w.menus->auto_update_check_action;
        action->setEnabled(enabled);
        if (checked) {
            // The stored choice is already written; the switch only follows it.
            const QSignalBlocker block(action);
            // The blocker lasts until the end of this if block, so a slot connected to the action
            // does not take this for a click by the user.
            action->setChecked(*checked);
        }
    }
    void worker_started(QThread *worker, const QString &category) override { w._mark_worker_started(worker, category); }
    void worker_finished(QThread *worker) override { w._record_worker_finished(worker); }

private:
    MainWindow &w;
};

class WindowAssociationHost : public AssociationHost {
public:
    explicit WindowAssociationHost(MainWindow &window) : w(window) {}

    std::unique_ptr<QSettings> settings() const override { return w._ui_settings(); }
    bool ask_question(const QString &title, const QString &text) override {
        // When _question_answer is set it replies in place of the box, and no dialog opens.
        if (w._question_answer) return w._question_answer(title, text);
        // Yes is the default button; any result other than Yes counts as a refusal.
        return ui::QMessageBox::question(&w, title, text, ::QMessageBox::Yes | ::QMessageBox::No, ::QMessageBox::Yes) ==
               ::QMessageBox::Yes;
    }
    void show_message(int icon, const QString &title, const QString &text) override {
        window_update_message(w, icon, title, text);
    }

private:
    MainWindow &w;
};

}  // namespace

// Must run before any forwarder below that uses _update_checks or _association, since those do not
// test for null. Each controller takes ownership of its own host; _host_services is dereferenced
// here and so has to exist first.
void MainWindow::_create_update_and_association_services() {
    _update_checks = new UpdateCheckController(std::make_unique<WindowUpdateCheckHost>(*this), *_host_services, this);
    _association = std::make_unique<AssociationController>(std::make_unique<WindowAssociationHost>(*this), *_host_services);
}

UpdateConfig MainWindow::_effective_update_config() { return _update_checks->effective_config(); }

void MainWindow::_check_for_updates_manually() { _update_checks->check_manually(); }

void MainWindow::_configure_update_source() { _update_checks->configure_source(); }

void MainWindow::_set_auto_update_check_enabled(bool enabled) { _update_checks->set_auto_check_enabled(enabled); }

void MainWindow::_maybe_check_for_updates() { _update_checks->maybe_check(); }

// The velmora:: prefix is needed: without it the name would resolve to this member, which would
// call itself without end.
bool MainWindow::association_supported() { return velmora::association_supported(); }

bool MainWindow::refresh_project_file_association() { return _association->refresh(); }

void MainWindow::_prompt_project_association_once() { _association->prompt_once(); }

void MainWindow::_register_project_file_association() { _association->register_from_menu(); }

void MainWindow::_unregister_project_file_association() { _association->unregister_from_menu(); }

}  // namespace velmora
