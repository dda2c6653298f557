// Preferences, recent projects and help services on the main window: the
// stored values live in services/; this file reaches the settings store,
// the menus, the start screen and the desktop.
#include "mainwindow/app.h"

#include "core/version_info.h"
#include "i18n/localization.h"
#include "services/help_services.h"
#include "services/preferences.h"
#include "services/recent_projects.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>
#include <QUrl>

namespace velmora {

bool MainWindow::_setting_bool(const QVariant &value, bool default_value) { return setting_bool(value, default_value); }

QString MainWindow::_default_output_directory() const { return default_output_directory(); }

std::optional<QString> MainWindow::_existing_directory(const QString &value) { return existing_directory(value); }

QString MainWindow::_remembered_output_directory() const {
    auto settings = _ui_settings();
    return remembered_output_directory(*settings);
}

void MainWindow::_remember_output_directory(const QString &value) {
    auto settings = _ui_settings();
    remember_output_directory(*settings, value);
}

bool MainWindow::_open_with_desktop(const QUrl &url) {
    if (_desktop_open) return _desktop_open(url);
    return QDesktopServices::openUrl(url);
}

// ---- Recent projects -----------------------------------------------------------------

QStringList MainWindow::_recent_project_paths() const {
    auto settings = _ui_settings();
    return recent_project_paths(*settings);
}

void MainWindow::_store_recent_project_paths(const QStringList &paths) {
    auto settings = _ui_settings();
    store_recent_project_paths(*settings, paths);
}

void MainWindow::_remember_recent_project(const QString &path) {
    {
        auto settings = _ui_settings();
        if (!remember_recent_project(*settings, path)) return;
    }
    _refresh_recent_project_views();
}

void MainWindow::_remove_recent_project(const QString &value) {
    {
        auto settings = _ui_settings();
        remove_recent_project(*settings, value);
    }
    _refresh_recent_project_views();
}

void MainWindow::_clear_recent_projects() {
    {
        auto settings = _ui_settings();
        clear_recent_projects(*settings);
    }
    _refresh_recent_project_views();
    statusBar()->showMessage(QStringLiteral("最近使ったプロジェクトを消去しました。"), 3500);
}

void MainWindow::_refresh_recent_project_views() {
    _refresh_recent_projects_menu();
    _refresh_recent_projects_start_screen();
}

void MainWindow::_refresh_recent_projects_menu() {
    if (!recent_projects_menu) return;
    recent_projects_menu->clear();
    const QStringList paths = _recent_project_paths();
    if (paths.isEmpty()) {
        recent_projects_menu->addAction(QStringLiteral("履歴はありません"))->setEnabled(false);
    } else {
        for (const QString &path : paths) {
            auto *action = new ::QAction(recent_project_display_name(path), recent_projects_menu);
            action->setToolTip(path);
            connect(action, &::QAction::triggered, this, [this, path] { _open_recent_project(path); });
            recent_projects_menu->addAction(action);
        }
    }
    recent_projects_menu->addSeparator();
    auto *clear = recent_projects_menu->addAction(QStringLiteral("履歴を消去"));
    clear->setEnabled(!paths.isEmpty());
    connect(clear, &::QAction::triggered, this, [this] { _clear_recent_projects(); });
}

void MainWindow::_refresh_recent_projects_start_screen() {
    if (!layout_view->empty_recent_projects_group || !layout_view->empty_recent_projects_layout) return;
    while (QLayoutItem *item = layout_view->empty_recent_projects_layout->takeAt(0)) {
        if (::QWidget *widget = item->widget()) widget->deleteLater();
        delete item;
    }
    const QStringList paths = _recent_project_paths().mid(0, RECENT_PROJECTS_START_LIMIT);
    if (paths.isEmpty()) {
        layout_view->empty_recent_projects_group->hide();
        return;
    }
    for (const QString &path : paths) {
        auto *button = new ::QPushButton(recent_project_display_name(path), layout_view->empty_recent_projects_group);
        button->setObjectName(QStringLiteral("recentProjectButton"));
        button->setToolTip(path);
        connect(button, &::QPushButton::clicked, this, [this, path] { _open_recent_project(path); });
        layout_view->empty_recent_projects_layout->addWidget(button);
    }
    layout_view->empty_recent_projects_group->show();
}

bool MainWindow::_recent_project_transition_busy() const {
    return _shutting_down() || _autosave_loading_project || _reference_probe_running() || _media_import_busy();
}

bool MainWindow::_open_recent_project(const QString &value) {
    const auto path = normalized_recent_project_path(value);
    if (!path) return false;
    if (_recent_project_transition_busy()) {
        _export_message(QMessageBox::Information, QStringLiteral("プロジェクト復元中"),
                        QStringLiteral("プロジェクトの復元または素材解析が完了してから、もう一度操作してください。"), QMessageBox::Ok);
        return false;
    }
    if (!QFileInfo(*path).isFile()) {
        _handle_missing_recent_project(*path);
        return false;
    }
    if (!_confirm_project_transition(QStringLiteral("別のプロジェクトを開く"))) return false;
    // canvas: an interactive crop in progress is finished here, keeping the
    // crop, once the canvas offers it.
    return _load_project_from_path(*path, false);
}

void MainWindow::_handle_missing_recent_project(const QString &path) {
    int answer = 0;
    if (const auto &answer_seam = _export_road->message_answer()) {
        answer = answer_seam(QMessageBox::Warning, QStringLiteral("最近使ったプロジェクト"),
                                        QStringLiteral("最近使ったプロジェクトが見つかりません。"),
                                        QMessageBox::Open | QMessageBox::Discard | QMessageBox::Cancel);
    } else {
        ::QMessageBox box(this);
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
        if (box.clickedButton() == locate) answer = QMessageBox::Open;
        else if (box.clickedButton() == remove) answer = QMessageBox::Discard;
    }
    if (answer == QMessageBox::Discard) {
        _remove_recent_project(path);
    } else if (answer == QMessageBox::Open) {
        const QString chosen = ::QFileDialog::getOpenFileName(this, velmora::tr(QStringLiteral("プロジェクトの場所を指定")),
                                                              QFileInfo(path).path(), QStringLiteral("Velmora Project (*.velprj)"));
        if (chosen.isEmpty() || !chosen.toLower().endsWith(PROJECT_EXTENSION)) return;
        if (_open_recent_project(chosen)) _remove_recent_project(path);
    }
}

// ---- Help ------------------------------------------------------------------------------

QString MainWindow::_official_site_url(const QString &section) { return official_site_url(section, active_language()); }

void MainWindow::_open_official_page(const QString &section) {
    QUrl url;
    try {
        url = QUrl(_official_site_url(section));
    } catch (const ValueError &) {
    }
    if (!is_official_site_address(url) || !_open_with_desktop(url))
        _export_message(QMessageBox::Warning, QStringLiteral("ヘルプ"), QStringLiteral("公式ページを開けませんでした。"), QMessageBox::Ok);
}

void MainWindow::_open_current_session_log_directory() {
    if (QFileInfo(_log_directory).isDir() && _open_with_desktop(QUrl::fromLocalFile(_log_directory))) return;
    _export_message(QMessageBox::Warning, QStringLiteral("ヘルプ"), QStringLiteral("ログフォルダーを開けませんでした。"), QMessageBox::Ok);
}

QString MainWindow::_sanitized_diagnostic_summary() const {
    DiagnosticFacts facts;
    facts.ui_language = active_language();
    facts.session_id = qEnvironmentVariable("VELMORA_SESSION_ID");
    facts.canvas_width = canvas_width;
    facts.canvas_height = canvas_height;
    facts.fps_num = sequence_fps_num;
    facts.fps_den = sequence_fps_den;
    facts.timecode_mode = sequence_timecode_mode;
    facts.clip_count = layers.size();
    facts.track_count = tracks.size();
    facts.ffmpeg_audit = _engines->audit_pending() ? QStringLiteral("pending")
                         : _engines->audit()        ? QStringLiteral("ready")
                                                       : QStringLiteral("unavailable");
    return sanitized_diagnostic_summary(facts);
}

void MainWindow::_copy_sanitized_diagnostics() {
    if (QClipboard *clipboard = QGuiApplication::clipboard()) clipboard->setText(_sanitized_diagnostic_summary());
    statusBar()->showMessage(QStringLiteral("診断情報をクリップボードへコピーしました。"), 4000);
}

}  // namespace velmora
