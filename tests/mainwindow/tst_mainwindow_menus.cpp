// The main window's menus, shortcuts, help, wiring and wheel routing on a
// real window.  The dialogs the handlers open are answered here and listed
// in `answered()`.
//
// Keyboard shortcuts need an active window: under `./test.sh` the window
// runs on the Xvfb display named by VELMORA_TEST_DISPLAY; without one those
// cases are skipped.
#include "i18n/localization.h"
#include "support/test_support.h"
#include "document/autosave.h"
#include "document/project_save.h"
#include "export/export_profiles.h"
#include "mainwindow/app.h"
#include "timeline/text_panel_controller.h"
#include "timeline/text_panel_view.h"
#include "canvas/canvas_view.h"
#include "shell/menu_model.h"
#include "timeline/timeline_widget.h"
#include "export/frame_export.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QAbstractButton>
#include <QRegularExpression>
#include <QMenuBar>
#include <QMimeData>
#include <QMessageBox>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QScrollBar>
#include <QWheelEvent>

using namespace velmora;

namespace {

// The message boxes and dialogs the window opened since it was made.
QStringList &answered() {
    static QStringList calls;
    return calls;
}

std::unique_ptr<MainWindow> make_window(bool show = false) {
    auto w = std::make_unique<MainWindow>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->menus->help_dialog_shown = [](const QString &, const QString &) {};
    // The export road's message boxes (the frame export without media says
    // so) and the frame export's save dialog are answered and listed.
    w->export_road()->set_message_answer([](int, const QString &title, const QString &, int) {
        answered() << QStringLiteral("message:") + title;
        return int(QMessageBox::Ok);
    });
    w->frame_export()->set_save_file_answer([](const QString &title, const QString &, const QString &) {
        answered() << QStringLiteral("save-dialog:") + title;
        return std::optional<FrameExportController::SaveChoice>();
    });
    if (show) {
        w->resize(1480, 920);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
        QTest::qWaitFor([&] { return w->_startup_trace.contains(QStringLiteral("_restore_ui_layout")); }, 3000);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    answered().clear();
    return w;
}

QMenu *menu_titled(MainWindow &w, const QString &title) {
    for (QAction *action : w.menuBar()->actions())
        if (action->menu() && action->menu()->title() == title) return action->menu();
    return nullptr;
}

// The entries of a menu: texts, "-" for a separator, ">" + title for a submenu.
QStringList entries(const QMenu *menu) {
    QStringList out;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator()) out << QStringLiteral("-");
        else if (action->menu()) out << QStringLiteral(">") + action->menu()->title();
        else out << action->text();
    }
    return out;
}

QAction *entry(MainWindow &w, const QString &menu, const QString &text) {
    QMenu *m = menu_titled(w, menu);
    if (!m) return nullptr;
    for (QAction *action : m->actions())
        if (action->text() == text) return action;
    return nullptr;
}

bool active_window(MainWindow &w) {
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w, 3000);
}

void wheel(QWidget *target, QPoint local, QPoint angle, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// Gives the window a sequence of `duration_ms` at 25 fps (640 × 360), so that
// the real clip creation and playback handlers act.
void give_sequence(MainWindow &w, qint64 duration_ms) {
    VideoInfo info;
    info.width = 640;
    info.height = 360;
    info.fps = 25.0;
    info.duration_ms = duration_ms;
    w.video_info = info;
    test::load_change(w, [&](ProjectState &state) {
        state.sequence_fps_num = 25;
        state.sequence_fps_den = 1;
        state.project_duration_ms = duration_ms;
    });
}

}  // namespace

namespace {
// A handler's visible result: "status:" a status text, "razor" the razor
// tool, else the dialogs it opened.
void check_reached(MainWindow &w, const QString &call) {
    if (call.startsWith(QStringLiteral("status:"))) {
        QCOMPARE(w.statusBar()->currentMessage(), call.mid(7));
    } else if (call == QStringLiteral("razor")) {
        QVERIFY(qobject_cast<timeline::TimelineWidget *>(w.timeline.data())->razor_mode);
    } else {
        QCOMPARE(answered(), QStringList{call});
    }
}
}  // namespace

class TestMainWindowMenus : public QObject {
    Q_OBJECT

private:
    test::WindowHome home_;

private Q_SLOTS:
    void initTestCase() { QVERIFY(home_.valid()); }
    void init() { test::WindowHome::clear_settings(); }

    void menu_bar_order() {
        auto w = make_window();
        QStringList titles;
        for (QAction *action : w->menuBar()->actions()) titles << action->text();
        QCOMPARE(titles, (QStringList{"ファイル", "編集", "クリップ", "素材", "エフェクト", "シーケンス", "タイムライン", "表示",
                                      "書き出し", "キュー", "ヘルプ"}));
    }

    void menu_entries() {
        auto w = make_window();
        QCOMPARE(entries(menu_titled(*w, "ファイル")),
                 (QStringList{"新規プロジェクト", "プロジェクトを開く…", ">最近使ったプロジェクト", "-", "プロジェクトを保存",
                              "名前を付けて保存…", "-", ">ユーザープリセット", "-", "現在フレームを画像として保存…"}));
        QCOMPARE(entries(menu_titled(*w, "編集")),
                 (QStringList{"元に戻す", "やり直す", "-", "クリップをカット", "クリップをコピー", "再生ヘッド位置に貼り付け", "-",
                              "エフェクトのみをコピー", "選択クリップへエフェクトのみ貼り付け", "-", "テキスト書式をコピー",
                              "選択テキストへ書式を貼り付け", "-", "クリップのリップル削除（一時停止中）"}));
        QCOMPARE(entries(menu_titled(*w, "クリップ")),
                 (QStringList{"動画を末尾に連結…", "動画を現在位置へ追加…", "画像を追加…", "音声を追加…", "テキストを追加",
                              "カラーマットを追加", "SRT字幕を読み込む…", ">図形を追加", "-", "再生ヘッドで選択を分割",
                              "再生ヘッドで全レイヤーを分割", "選択クリップを削除"}));
        QCOMPARE(entries(menu_titled(*w, "表示")),
                 (QStringList{"エフェクトを選択", "シーケンスを選択", "レイヤーを選択", "キューを選択", "テキストを選択", "-",
                              ">ワークスペース", "-", "タイムライン設定", "-", ">言語"}));
        QCOMPARE(entries(menu_titled(*w, "書き出し")),
                 (QStringList{"書き出し設定…", "キューの書き出し設定…", "-", "現在フレームを画像として保存…"}));
        QCOMPARE(entries(menu_titled(*w, "キュー")),
                 (QStringList{"キューを選択", "-", "現在位置を開始点に設定", "現在位置を終了点に設定", "選択範囲をキューに追加",
                              "タイムライン全体を選択", "-", "キューを空にする"}));
        const QStringList help = entries(menu_titled(*w, "ヘルプ"));
        QCOMPARE(help.first(), QStringLiteral("クイックスタート"));
        QCOMPARE(help.last(), QStringLiteral("Velmoraについて"));
        QCOMPARE(help.size(), 18);
        // The workspace submenu reuses the workspace button's actions.
        QMenu *workspace = nullptr;
        for (QAction *a : menu_titled(*w, "表示")->actions())
            if (a->menu() && a->menu()->title() == "ワークスペース") workspace = a->menu();
        QVERIFY(workspace);
        QCOMPARE(workspace->actions().at(0), w->layout_view->workspace_layout_actions.value(QStringLiteral("standard")).data());
        QCOMPARE(workspace->actions().at(4), w->workspace->widgets.right_panel_toggle_action.data());
        QCOMPARE(w->workspace->widgets.right_panel_content_actions.size(), 10);
        // The shape entries in the table's order.
        QMenu *shapes = nullptr;
        for (QAction *a : menu_titled(*w, "クリップ")->actions())
            if (a->menu()) shapes = a->menu();
        QCOMPARE(entries(shapes), (QStringList{"長方形", "角丸長方形", "楕円", "直線", "矢印"}));
    }

    void initial_states() {
        auto w = make_window();
        struct Row {
            QPointer<ui::QAction> action;
            bool enabled;
        };
        const QList<Row> rows = {{w->undo_action, false},          {w->redo_action, false},
                                 {w->menus->save_project_action, true},   {w->menus->save_as_project_action, true},
                                 {w->menus->paste_clips_action, false},   {w->menus->paste_effects_action, false},
                                 {w->menus->copy_text_style_action, false}, {w->menus->paste_text_style_action, false},
                                 {w->menus->ripple_delete_action, false}, {w->menus->cut_clips_action, true},
                                 {w->menus->copy_effects_action, true},   {w->menus->perspective_reset_action, true}};
        for (const Row &row : rows) {
            QVERIFY(row.action);
            QCOMPARE(row.action->isEnabled(), row.enabled);
        }
        QVERIFY(w->workspace->widgets.right_panel_toggle_action->isChecked());
        // No update source; the association has its per-user form here.
        QVERIFY(!w->menus->auto_update_check_action->isEnabled());
        QVERIFY(entry(*w, "ヘルプ", ".velprjをVelmoraへ関連付ける…")->isEnabled());
        QVERIFY(entry(*w, "ヘルプ", ".velprjの関連付けを解除…")->isEnabled());
        // The toolbar buttons mirror the history actions from the start.
        QVERIFY(!w->timeline_panel->toolbar_undo_button->isEnabled());
        QVERIFY(!w->timeline_panel->toolbar_redo_button->isEnabled());
        // The clipboard state was asked for once at start; it ends in the
        // text style entries' update.
        auto fresh = std::make_unique<MainWindow>();
        fresh->setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(fresh->_text_panel->view()->selection_label->text(), QStringLiteral("テキスト未選択"));
    }

    void current_frame_action_is_shared() {
        auto w = make_window();
        QAction *in_file = entry(*w, "ファイル", "現在フレームを画像として保存…");
        QAction *in_export = entry(*w, "書き出し", "現在フレームを画像として保存…");
        QVERIFY(in_file);
        QCOMPARE(in_file, in_export);
        QCOMPARE(in_file, w->menus->export_current_frame_action.data());
        QCOMPARE(in_file->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+E")));
        QCOMPARE(in_file->statusTip(), QStringLiteral("現在の再生ヘッド位置の合成結果をPNGまたはJPEGで保存します"));
        in_export->trigger();
        QCOMPARE(answered(), QStringList{"message:現在フレームを保存"});
    }

    void redo_holds_ctrl_shift_z_once() {
        auto w = make_window();
        const QList<QKeySequence> keys = w->redo_action->shortcuts();
        QCOMPARE(keys.count(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))), 1);
        for (const QKeySequence &key : QKeySequence::keyBindings(QKeySequence::Redo)) QVERIFY(keys.contains(key));
        QCOMPARE(w->undo_action->shortcut(), QKeySequence(QKeySequence::Undo));
    }

    void menu_entries_reach_their_handlers_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("call");
        QTest::newRow("split all") << "クリップ" << "再生ヘッドで全レイヤーを分割"
                                   << "status:再生ヘッド位置を通るクリップがありません。";
        QTest::newRow("razor") << "タイムライン" << "カットツール" << "razor";
        QTest::newRow("copy effects") << "編集" << "エフェクトのみをコピー"
                                      << "status:エフェクトをコピーするクリップを選択してください。";
    }
    void menu_entries_reach_their_handlers() {
        QFETCH(QString, menu);
        QFETCH(QString, text);
        QFETCH(QString, call);
        auto w = make_window();
        QAction *action = entry(*w, menu, text);
        QVERIFY2(action, qPrintable(text));
        action->trigger();
        check_reached(*w, call);
    }

    // The media entries ask for their files; cancelling adds nothing.
    void media_entries_ask_for_files() {
        auto w = make_window();
        give_sequence(*w, 60000);
        w->_engines->set_ffprobe_path(QStringLiteral("/usr/bin/ffprobe"));
        QStringList asked;
        w->clip_creation().file_dialog_answer = [&asked](const QString &title, const QString &, bool) {
            asked << title;
            return QStringList();
        };
        entry(*w, "クリップ", "動画を末尾に連結…")->trigger();
        entry(*w, "クリップ", "動画を現在位置へ追加…")->trigger();
        entry(*w, "クリップ", "SRT字幕を読み込む…")->trigger();
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked.last(), QStringLiteral("SRT字幕を読み込み"));
        QCOMPARE(w->layers.size(), 0);
    }

    // The shape submenu passes its type: the second entry makes a rounded
    // rectangle on the sequence.
    void shape_entries_pass_their_type() {
        auto w = make_window();
        give_sequence(*w, 60000);
        QMenu *shapes = nullptr;
        for (QAction *a : menu_titled(*w, "クリップ")->actions())
            if (a->menu()) shapes = a->menu();
        QVERIFY(shapes);
        shapes->actions().at(1)->trigger();
        QCOMPARE(w->layers.size(), 1);
        QString kind;
        w->layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
            kind = runtime->state.shape_type;
        });
        QCOMPARE(kind, QStringLiteral("rounded_rectangle"));
    }

    // Save keeps the known file even when its signal carries a checked
    // flag; save-as always asks for a file.
    void save_and_save_as_entries() {
        auto w = make_window();
        give_sequence(*w, 60000);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("known.velprj"));
        w->document()->set_project_path(path);
        QList<bool> asked;
        w->document()->project_file_dialog = [&asked](bool save, const QString &) -> std::optional<QString> {
            asked << save;
            return std::nullopt;
        };
        Q_EMIT w->menus->save_project_action->triggered(true);
        QTRY_VERIFY(!w->document()->save().save_in_progress() && !w->document()->project_save_worker());
        QVERIFY(asked.isEmpty());
        QVERIFY(QFileInfo::exists(path));
        w->menus->save_as_project_action->trigger();
        QCOMPARE(asked, QList<bool>{true});
        QCOMPARE(w->document()->project_path().value_or(QString()), path);
    }

    void ripple_entry_only_says_it_is_switched_off() {
        auto w = make_window();
        // Disabled for the user; reached anyway, it changes nothing.
        w->menus->ripple_delete_action->setEnabled(true);
        w->menus->ripple_delete_action->trigger();
        QCOMPARE(w->statusBar()->currentMessage(),
                 QStringLiteral("クリップのリップル削除は一時停止中です。空白部分を右クリックして「空白をリップル削除」を使用してください。"));
        QVERIFY(answered().isEmpty());
    }

    void page_entries_show_their_pages() {
        auto w = make_window(true);
        QVERIFY(w);
        entry(*w, "表示", "キューを選択")->trigger();
        QCOMPARE(w->layout_view->right_tabs->currentIndex(), w->workspace->right_tab_index(QStringLiteral("queue")));
        entry(*w, "エフェクト", "エフェクト設定を選択")->trigger();
        QCOMPARE(w->layout_view->right_tabs->currentIndex(), w->workspace->right_tab_index(QStringLiteral("composite")));
        // Hiding the panel disables the ten page entries and relabels the toggle.
        w->workspace->widgets.right_panel_toggle_action->trigger();
        QVERIFY(!w->workspace->widgets.right_panel_toggle_action->isChecked());
        QCOMPARE(w->workspace->widgets.right_panel_toggle_action->text(), QStringLiteral("設定パネルを表示"));
        for (const auto &action : w->workspace->widgets.right_panel_content_actions) QVERIFY(!action->isEnabled());
        w->workspace->widgets.right_panel_toggle_action->trigger();
        QCOMPARE(w->workspace->widgets.right_panel_toggle_action->text(), QStringLiteral("設定パネルを非表示"));
        for (const auto &action : w->workspace->widgets.right_panel_content_actions) QVERIFY(action->isEnabled());
    }

    void help_texts() {
        auto w = make_window();
        QStringList shown;
        w->menus->help_dialog_shown = [&](const QString &title, const QString &text) { shown << title << text; };
        entry(*w, "ヘルプ", "クイックスタート")->trigger();
        QCOMPARE(shown.at(0), QStringLiteral("クイックスタート"));
        QCOMPARE(shown.at(1).split(QStringLiteral("\n\n")).size(), 5);
        shown.clear();
        entry(*w, "ヘルプ", "ショートカット一覧")->trigger();
        QCOMPARE(shown.at(0), QStringLiteral("ショートカット一覧"));
        QCOMPARE(shown.at(1).split(QStringLiteral("\n\n")).size(), 8);
        shown.clear();
        entry(*w, "ヘルプ", "Velmoraについて")->trigger();
        QCOMPARE(shown.at(0), QStringLiteral("Velmoraについて"));
        QVERIFY(shown.at(1).startsWith(APP_NAME + QStringLiteral("\n\n")));
        QVERIFY(shown.at(1).endsWith(shell::OFFICIAL_SITE_ROOT + u'/'));
    }

    void language_menu() {
        auto w = make_window();
        const auto options = language_options();
        QCOMPARE(w->menus->ui_language_actions.size(), qsizetype(options.size()));
        // Endonyms as written; the stored preference ("system") is checked.
        QCOMPARE(w->menus->ui_language_actions.value(QStringLiteral("ja"))->text(), QStringLiteral("日本語"));
        QVERIFY(w->menus->ui_language_actions.value(QStringLiteral("system"))->isChecked());
        QStringList boxes;
        w->menus->help_dialog_shown = [&](const QString &title, const QString &) { boxes << title; };
        // The stored value again: no information box.
        w->menus->ui_language_actions.value(QStringLiteral("system"))->trigger();
        QVERIFY(boxes.isEmpty());
        QVERIFY(w->menus->ui_language_actions.value(QStringLiteral("system"))->isChecked());
        // Another language: stored, the check moves, the user is told.
        w->menus->ui_language_actions.value(QStringLiteral("en"))->trigger();
        QCOMPARE(boxes, QStringList{"言語設定"});
        QCOMPARE(language_preference(), QStringLiteral("en"));
        int checked = 0;
        w->menus->ui_language_actions.for_each([&](const QString &key, const QPointer<QAction> &action) {
            if (action->isChecked()) {
                ++checked;
                QCOMPARE(key, QStringLiteral("en"));
            }
        });
        QCOMPARE(checked, 1);
        // The interface keeps its language until the next start.
        QCOMPARE(entry(*w, "ヘルプ", "クイックスタート")->text(), QStringLiteral("クイックスタート"));
    }

    void english_interface() {
        LocalizationSources sources;
        sources.preference = QStringLiteral("en");
        sources.system_ui_languages = QStringList{};
        bootstrap_localization(QCoreApplication::instance(), sources);
        {
            auto w = make_window();
            // Only the automatic entry is translated; endonyms stay as written.
            QCOMPARE(w->menus->ui_language_actions.value(QStringLiteral("system"))->text(),
                     QStringLiteral("Automatic (system display language)"));
            QCOMPARE(w->menus->ui_language_actions.value(QStringLiteral("ja"))->text(), QStringLiteral("日本語"));
            QCOMPARE(w->menus->ui_language_actions.value(QStringLiteral("en"))->text(), QStringLiteral("English"));
            QCOMPARE(w->menus->export_current_frame_action->text(), QStringLiteral("Save current frame as image…"));
            QCOMPARE(w->undo_action->text(), QStringLiteral("Undo"));
            // The frame export's file types are named in the interface's language.
            QCOMPARE(frame_export_filters(), QStringLiteral("PNG image (*.png);;JPEG image (*.jpg *.jpeg)"));
            QStringList shown;
            w->menus->help_dialog_shown = [&](const QString &title, const QString &text) { shown << title << text; };
            w->menus->show_shortcut_reference();
            QCOMPARE(shown.at(0), QStringLiteral("Keyboard shortcuts"));
            // Key names stay; only the mouse words are translated.
            QVERIFY2(shown.at(1).contains(QStringLiteral("Move view left or right \u2014 Ctrl+wheel / Shift+wheel / horizontal wheel")),
                     qPrintable(shown.at(1)));
            QVERIFY(shown.at(1).startsWith(QStringLiteral("【File】\nNew project \u2014 Ctrl+N")));
        }
        sources.preference = QStringLiteral("ja");
        bootstrap_localization(QCoreApplication::instance(), sources);
    }

    void wiring_of_controls_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("call");
        QTest::newRow("frame export") << "export_current_frame_button" << "message:現在フレームを保存";
        QTest::newRow("select tool") << "select_tool_button" << "status:選択ツール：再生ヘッドもクリップ端へ吸着します。";
        QTest::newRow("split") << "split_playhead_button" << "info:クリップ分割";
    }
    void wiring_of_controls() {
        QFETCH(QString, member);
        QFETCH(QString, call);
        auto w = make_window();
        QPointer<QAbstractButton> button;
        const QHash<QString, QAbstractButton *> buttons = {
            {"play_button", w->transport_bar->play_button},
            {"back_button", w->transport_bar->back_button},
            {"forward_button", w->transport_bar->forward_button},
            {"frame_back_button", w->transport_bar->frame_back_button},
            {"frame_forward_button", w->transport_bar->frame_forward_button},
            {"export_current_frame_button", w->transport_bar->export_current_frame_button},
            {"toolbar_export_button", w->layout_view->toolbar_export_button},
            {"select_tool_button", w->timeline_panel->select_tool_button},
            {"add_track_button", w->timeline_panel->add_track_button},
            {"previous_marker_button", w->timeline_panel->previous_marker_button},
            {"next_marker_button", w->timeline_panel->next_marker_button},
            {"queue_add_button", w->timeline_panel->queue_add_button},
            {"split_playhead_button", w->timeline_panel->split_playhead_button}};
        button = buttons.value(member);
        QVERIFY(button);
        // The preview row is off until a clip exists; the wiring is checked
        // without one.
        w->transport_bar->preview_controls->setEnabled(true);
        button->setEnabled(true);
        MainWindow *window = &*w;
        window->_information_shown = [window](const QString &title, const QString &) {
            answered() << QStringLiteral("info:") + title;
        };
        button->click();
        check_reached(*w, call);
    }

    // The transport buttons reach the playback clock: five seconds either
    // way and one frame either way from the middle of a 20 s sequence.
    void transport_buttons_move_the_playhead_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<qint64>("expected_ms");
        QTest::newRow("back") << "back_button" << qint64(5000);
        QTest::newRow("forward") << "forward_button" << qint64(15000);
        QTest::newRow("frame back") << "frame_back_button" << qint64(9960);
        QTest::newRow("frame forward") << "frame_forward_button" << qint64(10040);
    }
    void transport_buttons_move_the_playhead() {
        QFETCH(QString, member);
        QFETCH(qint64, expected_ms);
        auto w = make_window();
        give_sequence(*w, 20000);
        w->seek_to_position(10000);
        const QHash<QString, QAbstractButton *> buttons = {{"back_button", w->transport_bar->back_button},
                                                           {"forward_button", w->transport_bar->forward_button},
                                                           {"frame_back_button", w->transport_bar->frame_back_button},
                                                           {"frame_forward_button", w->transport_bar->frame_forward_button}};
        QAbstractButton *button = buttons.value(member);
        QVERIFY(button);
        w->transport_bar->preview_controls->setEnabled(true);
        button->setEnabled(true);
        button->click();
        QCOMPARE(w->project_model()->project_position_ms(), expected_ms);
    }

    void wiring_of_actions_and_timeline() {
        auto w = make_window();
        w->timeline_panel->razor_all_action->trigger();
        w->timeline_panel->queue_set_out_action->trigger();
        auto *widget = qobject_cast<timeline::TimelineWidget *>(w->timeline.data());
        QVERIFY(widget);
        Q_EMIT widget->clip_split_requested(QStringLiteral("clip_1"), 1500);
        Q_EMIT widget->seek_requested(2500);
        // The scope activates the razor; the split of an unknown clip is refused.
        QVERIFY(widget->razor_mode && widget->razor_all_tracks);
        QVERIFY(answered().isEmpty());
        QCOMPARE(w->export_road()->queue_tool_mode(), QStringLiteral("out"));
        // A view change updates the navigator at once, the thumbnails on the
        // next turn.
        answered().clear();
        const std::int64_t views_before = w->media_import->thumbnails.view_generation;
        Q_EMIT widget->view_state_changed();
        // The navigator stays hidden while the whole timeline is in view.
        QVERIFY(answered().isEmpty());
        QVERIFY(w->timeline_panel->timeline_horizontal_scroll->isHidden());
        QCOMPARE(w->media_import->thumbnails.view_generation, views_before);
        // (Hiding the navigator lets the timeline grow: that view change
        // counts too.)
        QTRY_VERIFY(w->media_import->thumbnails.view_generation >= views_before + 1);
        // The window's own player reports its errors in the status bar, to
        // stay; an empty text says nothing.
        QVERIFY(w->_preview->window_player());
        Q_EMIT w->_preview->window_player()->errorOccurred(QMediaPlayer::ResourceError, QStringLiteral("no decoder"));
        QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("プレビュー再生エラー: no decoder"));
        w->statusBar()->clearMessage();
        Q_EMIT w->_preview->window_player()->errorOccurred(QMediaPlayer::ResourceError, QString());
        QVERIFY(w->statusBar()->currentMessage().isEmpty());
    }

    void toolbar_history_buttons_follow_the_actions() {
        auto w = make_window();
        w->undo_action->setEnabled(true);
        QVERIFY(w->timeline_panel->toolbar_undo_button->isEnabled());
        w->undo_action->setEnabled(false);
        QVERIFY(!w->timeline_panel->toolbar_undo_button->isEnabled());
    }

    void legacy_canvas_disables_the_zoom_choice() {
        // The fallback canvas offers no zoom signal.
        qputenv("NOVUE_LEGACY_PREVIEW", "1");
        auto w = make_window();
        qunsetenv("NOVUE_LEGACY_PREVIEW");
        QVERIFY(w->canvas_view);
        QVERIFY(w->canvas_view->metaObject()->indexOfSignal("zoom_changed(double)") < 0);
        // Its own switch: the preview row as a whole is off until a clip exists.
        QVERIFY(!w->transport_bar->preview_zoom_combo->isEnabledTo(w->transport_bar->preview_zoom_combo->parentWidget()));
    }

    void quick_canvas_zoom_moves_the_zoom_choice() {
        auto w = make_window();
        canvas::CanvasView *quick = w->_quick_canvas();
        if (!quick) QSKIP("no Qt Quick canvas on this platform");
        QVERIFY(w->transport_bar->preview_zoom_combo->isEnabledTo(w->transport_bar->preview_zoom_combo->parentWidget()));
        QSignalSpy picked(w->transport_bar->preview_zoom_combo.data(), &::QComboBox::currentIndexChanged);
        Q_EMIT quick->zoom_changed(1.9);  // the nearest entry is 200 %
        QCOMPARE(w->transport_bar->preview_zoom_combo->currentData().toDouble(), 2.0);
        QVERIFY(picked.isEmpty());  // following the canvas is no user choice
    }

    // Every export and preview setting marks the project dirty for autosave,
    // also when it is changed by the program (a preset, a loaded project).
    void settings_mark_the_project_dirty() {
        auto w = make_window();
        give_sequence(*w, 60000);
        ExportSettingsDialog *d = w->export_road()->settings_dialog();
        QVERIFY(d);
        const auto next = [](QComboBox *combo) {
            QVERIFY2(combo->count() > 1, qPrintable(combo->objectName()));
            combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
        };
        const auto step = [](QSpinBox *spin) { spin->setValue(spin->value() < spin->maximum() ? spin->value() + 1 : spin->value() - 1); };
        const struct {
            const char *control;
            std::function<void()> change;
        } rows[] = {
            {"export_profile_combo", [&] { next(d->export_profile_combo); }},
            {"preset_combo", [&] { next(d->preset_combo); }},
            {"resolution_combo", [&] { next(d->resolution_combo); }},
            {"fps_combo", [&] { next(d->fps_combo); }},
            {"encoder_combo", [&] { next(d->encoder_combo); }},
            {"export_speed_combo", [&] { next(d->export_speed_combo); }},
            {"preview_quality_combo", [&] { next(w->transport_bar->preview_quality_combo); }},
            {"rate_mode_combo", [&] { next(d->rate_mode_combo); }},
            {"audio_bitrate_combo", [&] { next(d->audio_bitrate_combo); }},
            {"quality_spin", [&] { step(d->quality_spin); }},
            {"bitrate_spin", [&] { step(d->bitrate_spin); }},
            {"paused_still_checkbox", [&] { w->transport_bar->paused_still_checkbox->toggle(); }},
            {"normalize_checkbox", [&] { d->normalize_checkbox->toggle(); }},
            {"faststart_checkbox", [&] { d->faststart_checkbox->toggle(); }},
            {"trim_trailing_blank_checkbox", [&] { d->trim_trailing_blank_checkbox->toggle(); }},
            {"output_dir_edit", [&] { d->output_dir_edit->setText(QStringLiteral("/tmp/velmora-dirty-check")); }},
            {"output_name_edit", [&] { d->output_name_edit->setText(QStringLiteral("dirty-check.mp4")); }},
        };
        for (const auto &row : rows) {
            const std::int64_t before = w->document()->autosave().revision();
            row.change();
            QVERIFY2(w->document()->autosave().revision() > before, row.control);
        }
        // A change of the current row's flags repeats Qt's text signal with
        // the same text: not a change of the setting.
        std::int64_t before = w->document()->autosave().revision();
        auto *model = qobject_cast<QStandardItemModel *>(d->export_profile_combo->model());
        QVERIFY(model);
        QStandardItem *current = model->item(d->export_profile_combo->currentIndex());
        current->setEnabled(!current->isEnabled());
        current->setEnabled(!current->isEnabled());
        QCOMPARE(w->document()->autosave().revision(), before);
        // The user preset chooser is not a setting of the project.
        before = w->document()->autosave().revision();
        d->export_user_preset_combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        d->export_user_preset_combo->setCurrentIndex(1);
        QCOMPARE(w->document()->autosave().revision(), before);
    }

    // A new export preset is applied before the project is marked dirty: the
    // first dirty mark already sees the preset's settings.
    void preset_applies_before_the_dirty_mark() {
        auto w = make_window();
        give_sequence(*w, 60000);
        ExportSettingsDialog *d = w->export_road()->settings_dialog();
        QVERIFY(d);
        int target = -1;
        for (int i = 0; i < d->preset_combo->count() && target < 0; ++i) {
            const QString name = d->preset_combo->itemText(i);
            if (i != d->preset_combo->currentIndex() && name != CUSTOM_EXPORT_PRESET_NAME && export_preset(name) &&
                !export_preset(name)->description.isEmpty())
                target = i;
        }
        QVERIFY(target >= 0);
        w->document()->set_manual_save_dirty(false);
        const QString old_description = d->preset_description->text();
        QStringList seen;
        connect(w.get(), &QWidget::windowTitleChanged, this, [&] { seen << d->preset_description->text(); });
        d->preset_combo->setCurrentIndex(target);
        QVERIFY(!seen.isEmpty());
        QVERIFY(d->preset_description->text() != old_description);
        QCOMPARE(seen.first(), d->preset_description->text());
    }

    void timeline_shortcuts_need_the_timeline_focus() {
        if (qgetenv("QT_QPA_PLATFORM") != "xcb") QSKIP("keyboard shortcuts need the Xvfb display of ./test.sh");
        auto w = make_window(true);
        QVERIFY(w);
        if (!active_window(*w)) QSKIP("the window could not be activated");
        QCOMPARE(w->menus->timeline_shortcuts.size(), 28);
        // Focus in the settings panel: timeline keys do nothing.
        give_sequence(*w, 60000);
        w->layout_view->right_tabs->setFocus();
        QTest::keyClick(w->layout_view->right_tabs, Qt::Key_L);
        QTest::keyClick(w->layout_view->right_tabs, Qt::Key_I);
        QCOMPARE(w->_preview->transport_playback_rate(), 1.0);
        QVERIFY2(!w->statusBar()->currentMessage().contains(QStringLiteral("開始点")),
                 qPrintable(w->statusBar()->currentMessage()));
        // The window-wide diagnostic key acts anywhere.
        QTest::keyClick(w->layout_view->right_tabs, Qt::Key_H, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY2(w->statusBar()->currentMessage().contains(QStringLiteral("引っかかりマーカー")),
                 qPrintable(w->statusBar()->currentMessage()));
        // Focus in the timeline: the keys act.
        w->timeline->setFocusPolicy(Qt::StrongFocus);
        w->timeline->setFocus();
        QTRY_VERIFY(w->timeline->hasFocus());
        // The transport keys drive the real playback clock on a 60 s sequence.
        give_sequence(*w, 60000);
        w->seek_to_position(10000);
        QTest::keyClick(w->timeline, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(w->project_model()->project_position_ms(), qint64(9800));
        QTest::keyClick(w->timeline, Qt::Key_Space);
        QVERIFY(w->_preview->playing());
        QTest::keyClick(w->timeline, Qt::Key_Space);
        QVERIFY(!w->_preview->playing());
        QTest::keyClick(w->timeline, Qt::Key_C);
        QTest::keyClick(w->timeline, Qt::Key_Delete);
        QVERIFY(qobject_cast<timeline::TimelineWidget *>(w->timeline.data())->razor_mode);
        QTest::keyClick(w->timeline, Qt::Key_Home);
        QCOMPARE(w->project_model()->project_position_ms(), qint64(0));
        // End: the duration of the moment of the key press.
        test::load_change(*w, [&](ProjectState &state) { state.project_duration_ms = 12000; });
        QTest::keyClick(w->timeline, Qt::Key_End);
        QCOMPARE(w->project_model()->project_position_ms(), qint64(12000));
        test::load_change(*w, [&](ProjectState &state) { state.project_duration_ms = 47000; });
        QTest::keyClick(w->timeline, Qt::Key_End);
        QCOMPARE(w->project_model()->project_position_ms(), qint64(47000));
        // F2 belongs to the layer table but acts while the window is active.
        QVERIFY(w->rename_layer_shortcut);
        QCOMPARE(w->rename_layer_shortcut->context(), Qt::WindowShortcut);
        // A selected clip to rename; the rename asks through its input.
        QVERIFY(w->clip_creation().add_shape(QStringLiteral("rectangle")));
        QStringList renames;
        w->clip_creation().rename_answer = [&renames](const QString &title, const QString &, const QString &) {
            renames << title;
            return std::optional<QString>();
        };
        // Qt offers a widget's shortcuts only while the widget is shown.
        w->workspace->show_right_tab(QStringLiteral("layer"));
        QTRY_VERIFY(w->layer_table->isVisible());
        w->timeline->setFocus();
        QTest::keyClick(w->timeline, Qt::Key_F2);
        QCOMPARE(renames, QStringList{QStringLiteral("素材名を変更")});
        // Window-wide menu shortcuts.
        answered().clear();
        QTest::keyClick(w->timeline, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        // A shape clip exists: the save dialog opens.
        QCOMPARE(answered(), QStringList{"save-dialog:現在フレームを保存"});
    }

    // Every key the shortcut list shows is bound in the window: to an entry
    // of the menus (which act window-wide), to a timeline shortcut, or to
    // one of the window's own shortcuts.  The keys of the scene and mouse
    // sections belong to their widgets and are tested with them.
    void listed_shortcuts_are_bound() {
        auto w = make_window();
        QList<QKeySequence> bound;
        for (QAction *action : w->findChildren<QAction *>()) bound << action->shortcuts();
        for (QShortcut *shortcut : w->findChildren<QShortcut *>()) bound << shortcut->keys();
        QStringList listed;
        for (const QString &block : shell::shortcut_reference_blocks()) {
            if (block.startsWith(QStringLiteral("【場面別")) || block.contains(QStringLiteral("マウス"))) continue;
            for (const QString &line : block.split(u'\n').mid(1)) {
                const int dash = line.indexOf(QStringLiteral(" \u2014 "));
                if (dash < 0) continue;
                for (QString key : line.mid(dash + 3).split(QStringLiteral(" / "))) {
                    key.replace(QStringLiteral("←"), QStringLiteral("Left")).replace(QStringLiteral("→"), QStringLiteral("Right"));
                    key.replace(QStringLiteral("↑"), QStringLiteral("Up")).replace(QStringLiteral("↓"), QStringLiteral("Down"));
                    key.replace(QStringLiteral("PageUp"), QStringLiteral("PgUp")).replace(QStringLiteral("PageDown"), QStringLiteral("PgDown"));
                    listed << key;
                }
            }
        }
        QCOMPARE(listed.size(), 47);
        QStringList missing;
        for (const QString &key : listed)
            if (!bound.contains(QKeySequence(key))) missing << key;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
        // Save As is the entry's own key, not only the platform's binding.
        QVERIFY(w->menus->save_as_project_action->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+S"))));
    }

    // The inspector's fields keep their keys while they hold typing: a space
    // is no part of a number and leaves the field as it was; undo inside a
    // field undoes its typing, else the project's last step; Return commits;
    // Escape drops the typing and leaves the field for the timeline.
    void inspector_fields_keep_their_keys() {
        if (qgetenv("QT_QPA_PLATFORM") != "xcb") QSKIP("keyboard shortcuts need the Xvfb display of ./test.sh");
        auto w = make_window(true);
        QVERIFY(w);
        if (!active_window(*w)) QSKIP("the window could not be activated");
        give_sequence(*w, 60000);
        const std::optional<QString> id = w->clip_creation().add_shape(QStringLiteral("rectangle"));
        QVERIFY(id);
        w->select_layers({*id}, *id);
        w->workspace->show_right_tab(QStringLiteral("composite"));
        QSpinBox *spin = w->inspector_page->layer_x_spin;
        QTRY_VERIFY(spin->isVisible() && spin->isEnabled());
        const auto clip_x = [&] { return w->layers.value(*id)->state.x; };
        const double x0 = clip_x();
        const QString shown = spin->text();
        const int steps = int(w->_history->undo_stack().size());
        const auto focus_field = [&] {
            spin->setFocus(Qt::MouseFocusReason);
            QTRY_VERIFY(spin->hasFocus());
            spin->selectAll();
        };

        // A space leaves the number alone.
        focus_field();
        QTest::keyClick(spin, Qt::Key_Space);
        QCOMPARE(spin->text(), shown);
        // Typing, then undo: the field's own typing goes, the project stays.
        QTest::keyClicks(spin, QStringLiteral("12"));
        QVERIFY(spin->text() != shown);
        for (int i = 0; i < 3 && spin->text() != shown; ++i) QTest::keyClick(spin, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(spin->text(), shown);
        QCOMPARE(w->layers.size(), 1);
        // Escape drops the typing and hands the keys back to the timeline.
        QTest::keyClicks(spin, QStringLiteral("7"));
        QTest::keyClick(spin, Qt::Key_Escape);
        QTRY_VERIFY(w->timeline->hasFocus());
        QCOMPARE(spin->text(), shown);
        QCOMPARE(clip_x(), x0);
        QCOMPARE(int(w->_history->undo_stack().size()), steps);
        // Return commits one step; undo in the field, which holds no typing
        // now, undoes that step of the project.
        focus_field();
        QTest::keyClicks(spin, QStringLiteral("33"));
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(clip_x(), 33.0);
        QCOMPARE(int(w->_history->undo_stack().size()), steps + 1);
        QVERIFY(spin->hasFocus());
        QTest::keyClick(spin, Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(clip_x(), x0);
        QTRY_COMPARE(spin->text(), shown);
    }

    void page_shortcuts_follow_the_panel() {
        if (qgetenv("QT_QPA_PLATFORM") != "xcb") QSKIP("keyboard shortcuts need the Xvfb display of ./test.sh");
        auto w = make_window(true);
        QVERIFY(w);
        if (!active_window(*w)) QSKIP("the window could not be activated");
        QTest::keyClick(w.get(), Qt::Key_4, Qt::ControlModifier);
        QCOMPARE(w->layout_view->right_tabs->currentIndex(), w->workspace->right_tab_index(QStringLiteral("queue")));
        w->workspace->widgets.right_panel_toggle_action->trigger();
        const int before = w->layout_view->right_tabs->currentIndex();
        QTest::keyClick(w.get(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(w->layout_view->right_tabs->currentIndex(), before);
    }

    void wheel_routing() {
        auto w = make_window(true);
        QVERIFY(w);
        auto *widget = qobject_cast<timeline::TimelineWidget *>(w->timeline.data());
        QVERIFY(widget);
        QVERIFY(w->timeline_panel->timeline_header && w->timeline_panel->timeline_header->isVisible());
        // An empty timeline declines: the wheel goes on to the widgets.
        const double empty_centre = widget->view_center_ms;
        wheel(w->timeline_panel->timeline_header, QPoint(300, 10), QPoint(120, 0), Qt::NoModifier);
        QCOMPARE(widget->view_center_ms, empty_centre);

        widget->set_duration(100000);
        widget->set_zoom_factor(8.0, 50000.0);
        // Let the window settle first: a pending layout pass may move the
        // view, and the keys of earlier cases must not count as held.
        QTest::keyRelease(w.get(), Qt::Key_Control, Qt::NoModifier);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        // Horizontal wheel over the ruler pans without modifiers.
        double before = widget->view_center_ms;
        wheel(w->timeline_panel->timeline_header, QPoint(300, 10), QPoint(120, 0), Qt::NoModifier);
        QVERIFY(widget->view_center_ms > before);
        // Plain vertical wheel over the tracks is never routed.
        before = widget->view_center_ms;
        const double zoom = widget->zoom_factor;
        wheel(w->timeline_panel->timeline_scroll->viewport(), QPoint(300, 20), QPoint(0, 120), Qt::NoModifier);
        QCOMPARE(widget->view_center_ms, before);
        QCOMPARE(widget->zoom_factor, zoom);
        // Ctrl+wheel over the settings panel is not routed.
        wheel(w->layout_view->right_tabs, QPoint(20, 20), QPoint(0, 120), Qt::ControlModifier);
        QCOMPARE(widget->view_center_ms, before);
        // Alt over the ruler zooms at the pointer, measured in timeline x.
        const QPoint ruler_point(400, 10);
        const QPoint in_timeline = widget->mapFromGlobal(w->timeline_panel->timeline_header->mapToGlobal(ruler_point));
        const qint64 anchor_ms = widget->_ms_for_x(in_timeline.x());
        wheel(w->timeline_panel->timeline_header, ruler_point, QPoint(0, 120), Qt::AltModifier);
        QCOMPARE(widget->zoom_factor, zoom * 2);
        QVERIFY(std::fabs(widget->_x_for_ms(double(anchor_ms)) - in_timeline.x()) <= 2.0);
        // The native route is Windows-only.
        QVERIFY(!w->_handle_native_timeline_wheel(120, true));
    }

    // The edges of the wheel routing: hidden targets, places outside the
    // timeline, the tracks body and the modifiers gathered for an event.
    void wheel_routing_edges() {
        auto w = make_window(true);
        QVERIFY(w);
        auto *widget = qobject_cast<timeline::TimelineWidget *>(w->timeline.data());
        QVERIFY(widget);
        widget->set_duration(100000);
        widget->set_zoom_factor(8.0, 50000.0);
        QTest::keyRelease(w.get(), Qt::Key_Control, Qt::NoModifier);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();

        // Over the tracks body the anchor is the viewport x, which is the
        // timeline x: Alt zooms there.
        QWidget *viewport = w->timeline_panel->timeline_scroll->viewport();
        const QPoint body_point(500, 20);
        const auto [over_body, body_x] = w->wheel_router->target_at(viewport->mapToGlobal(body_point));
        QVERIFY(over_body);
        QCOMPARE(body_x, double(widget->mapFromGlobal(viewport->mapToGlobal(body_point)).x()));
        const qint64 anchor_ms = widget->_ms_for_x(body_x);
        const double zoom = widget->zoom_factor;
        wheel(viewport, body_point, QPoint(0, 120), Qt::AltModifier);
        QCOMPARE(widget->zoom_factor, zoom * 2);
        QVERIFY(std::fabs(widget->_x_for_ms(double(anchor_ms)) - body_x) <= 2.0);
        // Shift pans over the body as well.
        double centre = widget->view_center_ms;
        wheel(viewport, body_point, QPoint(0, -120), Qt::ShiftModifier);
        QVERIFY(widget->view_center_ms != centre);

        // Ctrl over the preview is not routed: no target under the pointer.
        QWidget *preview = w->transport_bar->preview_controls;
        QVERIFY(preview && preview->isVisible());
        const QPoint preview_point(preview->width() / 2, preview->height() / 2);
        QVERIFY(!w->wheel_router->target_at(preview->mapToGlobal(preview_point)).over);
        centre = widget->view_center_ms;
        const double zoom_now = widget->zoom_factor;
        wheel(preview, preview_point, QPoint(0, 120), Qt::ControlModifier);
        wheel(preview, preview_point, QPoint(0, 120), Qt::AltModifier);
        QCOMPARE(widget->view_center_ms, centre);
        QCOMPARE(widget->zoom_factor, zoom_now);

        // A hidden ruler is no target: its place is not taken for the
        // timeline (asked before the layout moves anything into it).
        const QPoint ruler_global = w->timeline_panel->timeline_header->mapToGlobal(QPoint(300, 5));
        QVERIFY(w->wheel_router->target_at(ruler_global).over);
        w->timeline_panel->timeline_header->hide();
        const bool body_there = viewport->rect().contains(viewport->mapFromGlobal(ruler_global)) ||
                                widget->rect().contains(widget->mapFromGlobal(ruler_global));
        QVERIFY(!body_there);
        QVERIFY(!w->wheel_router->target_at(ruler_global).over);
        w->timeline_panel->timeline_header->show();

        // Off Windows no native modifiers are gathered: an event's own
        // modifiers decide.
        QCOMPARE(shell::native_wheel_modifiers(), Qt::KeyboardModifiers());
        const QWheelEvent plain(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ShiftModifier,
                                Qt::NoScrollPhase, false);
        QCOMPARE(w->wheel_router->effective_modifiers(plain), Qt::KeyboardModifiers(Qt::ShiftModifier));
    }

    // With the tracks scrolled down, the timeline widget reaches up past its
    // viewport over the preview; Ctrl and Alt with the wheel there still
    // leave the timeline alone, and the visible tracks still take them.
    void wheel_over_the_preview_with_scrolled_tracks() {
        auto w = make_window(true);
        QVERIFY(w);
        auto *widget = qobject_cast<timeline::TimelineWidget *>(w->timeline.data());
        QVERIFY(widget);
        for (int i = 0; i < 40; ++i) w->_create_track(QStringLiteral("T%1").arg(i));
        w->_refresh_layer_tracks();
        widget->set_duration(100000);
        widget->set_zoom_factor(8.0, 50000.0);
        QTest::keyRelease(w.get(), Qt::Key_Control, Qt::NoModifier);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        QScrollBar *tracks = w->timeline_panel->timeline_scroll->verticalScrollBar();
        QVERIFY(tracks->maximum() > 0);
        tracks->setValue(tracks->maximum());
        QCoreApplication::processEvents();

        QWidget *preview = w->transport_bar->preview_controls;
        QVERIFY(preview && preview->isVisible());
        const QPoint preview_point(preview->width() / 2, preview->height() / 2);
        const QPoint global = preview->mapToGlobal(preview_point);
        // The fixture shows the fault: the widget's whole rectangle covers
        // the preview here.
        QVERIFY(widget->rect().contains(widget->mapFromGlobal(global)));
        const double centre = widget->view_center_ms;
        const double zoom = widget->zoom_factor;
        wheel(preview, preview_point, QPoint(0, -120), Qt::ControlModifier);
        wheel(preview, preview_point, QPoint(0, 120), Qt::AltModifier);
        QCOMPARE(widget->view_center_ms, centre);
        QCOMPARE(widget->zoom_factor, zoom);

        QWidget *viewport = w->timeline_panel->timeline_scroll->viewport();
        wheel(viewport, QPoint(viewport->width() / 2, viewport->height() / 2), QPoint(0, -120), Qt::ControlModifier);
        QVERIFY(widget->view_center_ms > centre);
    }
};

int main(int argc, char **argv) {
    // A real X server when the test script provides one: shortcuts need an
    velmora::testing::use_test_display();
    QApplication app(argc, argv);
    TestMainWindowMenus test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_menus.moc"
