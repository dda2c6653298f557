/*
 * Fills the main window's menu bar in one constructor pass and turns entries into MenuRequest
 * values that go through request() to a single callback. The entries made here are children of the
 * window while their connections use the view as context, so deleting the view silences them
 * without removing them from the menus. The view keeps checked pointers to the entries whose state
 * changes later, such as the paste entries, the language entries and the page entries. Timeline
 * shortcuts are set up by a separate call that takes the panel and its own callbacks, bypassing
 * request(). The dialog methods share one seam: when help_dialog_shown is set, it receives title
 * and text and no modal window opens.
 */
#include "shell/menu_bar.h"

#include "i18n/localization.h"
#include "shell/main_layout.h"
#include "shell/menu_model.h"

#include <QDialogButtonBox>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>
#include <QVBoxLayout>

namespace velmora {

namespace {

// An action of the translated class, added to a menu.
ui::QAction *add_entry(::QMenu *menu, const QString &text, QObject *owner) {
    // The owner is the parent, not the menu: QMenu::addAction does not take ownership, which lets
    // one action sit in two menus.
    auto *action = new ui::QAction(text, owner);
    menu->addAction(action);
    return action;
}

// The platform's bindings of a standard key followed by extra keys, each
// key once: on X11 the Redo binding already holds Ctrl+Shift+Z, and on
// Windows it already holds Ctrl+Y.
QList<QKeySequence> standard_keys_with(QKeySequence::StandardKey key, const QList<QKeySequence> &extra) {
    // The platform's keys come first because setShortcuts treats the first sequence as the primary
    // one, shown beside the entry. If Redo is bound to Ctrl+Shift+Z alone and the extras are
    // Ctrl+Y and Ctrl+Shift+Z, the result is Ctrl+Shift+Z, Ctrl+Y. With no platform binding the
    // extras remain in their given order.
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    for (const QKeySequence &sequence : extra)
        if (!keys.contains(sequence)) keys << sequence;
    return keys;
}

}  // namespace

// The one way out for the menu entries. The callback runs synchronously inside the action's
// signal, and with no callback set the request is dropped without a trace.
void MenuBarView::request(MenuCommand command, const QString &argument, bool checked) {
    if (on_request_) on_request_(MenuRequest{command, argument, checked});
}

// Visits every language entry, so a value that matches none leaves them all unchecked. setChecked
// does not emit triggered, the signal these entries are connected to, so calling this from the
// handler of a SetLanguage request does not send another one. The constructor puts the entries in
// no action group, so a click changes only its own check mark until this runs.
void MenuBarView::check_language(const QString &value) {
    ui_language_actions.for_each([&](const QString &key, const QPointer<::QAction> &action) {
        if (action) action->setChecked(key == value);
    });
}

// Call this once per view: a second call would bind the same keys again, and Qt reports a key
// shared by two active shortcuts as ambiguous instead of emitting activated. Both callbacks must
// be set, since they are called without a check.
void MenuBarView::build_timeline_shortcuts(::QWidget *panel,
                                           std::function<void(const shell::TimelineShortcutSpec &)> run,
                                           std::function<void()> hitch) {
    // The constructor passes the main window as the QObject parent, so this cast gives back that
    // window.
    auto *window = qobject_cast<::QWidget *>(parent());
    for (const shell::TimelineShortcutSpec &spec : shell::timeline_shortcut_table()) {
        auto *shortcut = new QShortcut(shell::shortcut_key_sequence(spec.key), panel ? panel : window);
        // Only while the focus is in the timeline panel: the same keys type
        // text or move the cursor elsewhere.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // The lambda holds its own copies of the callback and the table entry, because it runs
        // long after this loop has ended.
        connect(shortcut, &QShortcut::activated, window, [run, spec] { run(spec); });
        // The list holds plain pointers. The panel or window owns the shortcuts, so an entry is
        // valid only as long as that widget lives.
        timeline_shortcuts.append(shortcut);
    }
    // Parented to the window rather than the panel and given the window context, so it fires
    // wherever the focus is inside the active window. It is appended after the table's shortcuts
    // and is therefore the last element of the list.
    auto *hitch_shortcut = new QShortcut(QKeySequence(shell::HITCH_MARKER_SHORTCUT), window);
    hitch_shortcut->setContext(Qt::WindowShortcut);
    connect(hitch_shortcut, &QShortcut::activated, window, [hitch] { hitch(); });
    timeline_shortcuts.append(hitch_shortcut);
}

// Joins the lines into one body, then either hands it to the seam or blocks in a modal dialog
// until the user closes it. The seam is tested before any widget is made, so a run with the seam
// set never enters exec().
void MenuBarView::show_help_text(const QString &title, const QStringList &lines) {
    const QString body = shell::help_text_body(lines);
    if (help_dialog_shown) {
        help_dialog_shown(title, body);
        return;
    }
    // Lives on the stack although it has a parent: leaving the function destroys it with its
    // children and detaches it from the window.
    ui::QDialog dialog(qobject_cast<::QWidget *>(parent()));
    // The caller has translated the title already.
    dialog.::QDialog::setWindowTitle(title);
    dialog.resize(720, 520);
    auto *layout = new QVBoxLayout(&dialog);
    auto *text = new ui::QPlainTextEdit(&dialog);
    text->setReadOnly(true);
    text->setPlainText(body);
    // The stretch factor gives the text all the spare height when the dialog is enlarged, and the
    // button row keeps its own.
    layout->addWidget(text, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // A Close button has the reject role, so the box emits rejected and not accepted. Without this
    // connection pressing it would not end exec().
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &::QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
}

// Translates the title here because show_help_text sets it as it comes.
void MenuBarView::show_quick_start() {
    show_help_text(velmora::tr(QStringLiteral("クイックスタート")), shell::quick_start_lines());
}

void MenuBarView::show_shortcut_reference() {
    show_help_text(velmora::tr(QStringLiteral("ショートカット一覧")), shell::shortcut_reference_blocks());
}

// Uses the same seam as the help texts but a message box instead of the scrolling dialog, so the
// text is not split into lines first.
void MenuBarView::show_about(const QString &app_name) {
    const QString title = velmora::tr(QStringLiteral("Velmoraについて"));
    const QString text = shell::about_text(app_name);
    if (help_dialog_shown) {
        help_dialog_shown(title, text);
        return;
    }
    ::QMessageBox::about(qobject_cast<::QWidget *>(parent()), title, text);
}

// Title and text are passed on unchanged, so the caller supplies them in the language to be shown.
void MenuBarView::show_information(const QString &title, const QString &text) {
    if (help_dialog_shown) {
        help_dialog_shown(title, text);
        return;
    }
    ::QMessageBox::information(qobject_cast<::QWidget *>(parent()), title, text);
}

// The window and the undo and redo actions must exist, as they are used without a null check; the
// layout may be null. Only the callback is moved out of the inputs, so their other fields stay
// readable in the body. The order of the sections matters: each one takes the next menu title, and
// the Export menu reuses an action made in the File section.
MenuBarView::MenuBarView(::QMainWindow *window, MenuBarInputs inputs)
    : QObject(window), on_request_(std::move(inputs.on_request)) {
    // The actions belong to the window, as the menus' entries always did.
    QObject *owner = window;
    ::QMenuBar *bar = window->menuBar();
    // next_menu keeps its own counter, so the eleven calls below must follow the order of
    // menu_titles() and the list must hold at least eleven titles. Inserting a menu here without
    // adding its title at the same position would shift every later title by one.
    const QStringList &titles = shell::menu_titles();
    auto next_menu = [&, index = 0]() mutable { return bar->addMenu(titles.at(index++)); };
    // An entry whose only effect is one request.
    auto entry = [&](::QMenu *menu, const QString &text, MenuCommand command, const QString &argument = {}) {
        // The command and argument are captured by value, as the lambda outlives this constructor.
        // The triggered signal's checked state is not forwarded, so a checkable entry that needs
        // it makes its own connection.
        ui::QAction *action = add_entry(menu, text, owner);
        connect(action, &::QAction::triggered, this, [this, command, argument] { request(command, argument); });
        return action;
    };

    // File.
    ::QMenu *file_menu = next_menu();
    new_project_action = add_entry(file_menu, QStringLiteral("新規プロジェクト"), owner);
    new_project_action->setShortcut(QKeySequence::New);
    open_project_action = add_entry(file_menu, QStringLiteral("プロジェクトを開く…"), owner);
    open_project_action->setShortcut(QKeySequence::Open);
    recent_projects_menu = file_menu->addMenu(QStringLiteral("最近使ったプロジェクト"));
    // The submenu is created empty. The signal comes just before it is shown, which gives the
    // callback the chance to refill it on every opening.
    connect(recent_projects_menu, &::QMenu::aboutToShow, this,
            [this] { request(MenuCommand::RecentProjectsAboutToShow); });
    file_menu->addSeparator();
    save_project_action = add_entry(file_menu, QStringLiteral("プロジェクトを保存"), owner);
    save_project_action->setShortcut(QKeySequence::Save);
    save_as_project_action = add_entry(file_menu, QStringLiteral("名前を付けて保存…"), owner);
    // Qt binds Save As only on some desktops (GNOME, macOS); the help lists
    // Ctrl+Shift+S everywhere.
    save_as_project_action->setShortcuts(
        standard_keys_with(QKeySequence::SaveAs, {QKeySequence(QStringLiteral("Ctrl+Shift+S"))}));
    file_menu->addSeparator();
    ::QMenu *preset_menu = file_menu->addMenu(QStringLiteral("ユーザープリセット"));
    entry(preset_menu, QStringLiteral("バックアップを書き出す…"), MenuCommand::ExportUserPresets);
    entry(preset_menu, QStringLiteral("バックアップを読み込む…"), MenuCommand::ImportUserPresets);
    file_menu->addSeparator();
    export_current_frame_action = add_entry(file_menu, QStringLiteral("現在フレームを画像として保存…"), owner);
    export_current_frame_action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+E")));
    export_current_frame_action->setStatusTip(QStringLiteral("現在の再生ヘッド位置の合成結果をPNGまたはJPEGで保存します"));

    // Edit.  The undo and redo actions exist since the history was made.
    ::QMenu *edit_menu = next_menu();
    // These two actions were made elsewhere and are only added to the menu. Their shortcuts are
    // replaced and they start disabled whatever their earlier state, so the code that follows the
    // history has to enable them after this constructor.
    edit_menu->addAction(inputs.undo_action);
    inputs.undo_action->setShortcut(QKeySequence::Undo);
    inputs.undo_action->setEnabled(false);
    edit_menu->addAction(inputs.redo_action);
    // The menu, the help table and the toolbar tool tip promise both Ctrl+Y
    // and Ctrl+Shift+Z; only one of them is the platform's own Redo.
    inputs.redo_action->setShortcuts(standard_keys_with(
        QKeySequence::Redo, {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    inputs.redo_action->setEnabled(false);
    edit_menu->addSeparator();
    cut_clips_action = add_entry(edit_menu, QStringLiteral("クリップをカット"), owner);
    cut_clips_action->setShortcut(QKeySequence::Cut);
    cut_clips_action->setStatusTip(QStringLiteral("選択中のクリップをクリップボードへ移し、タイムラインから削除します"));
    copy_clips_action = add_entry(edit_menu, QStringLiteral("クリップをコピー"), owner);
    copy_clips_action->setShortcut(QKeySequence::Copy);
    copy_clips_action->setStatusTip(QStringLiteral("選択中のクリップを属性・キーフレーム・相対位置ごとコピーします"));
    paste_clips_action = add_entry(edit_menu, QStringLiteral("再生ヘッド位置に貼り付け"), owner);
    paste_clips_action->setShortcut(QKeySequence::Paste);
    paste_clips_action->setStatusTip(QStringLiteral("コピーしたクリップ群の先頭を再生ヘッド位置に合わせて貼り付けます"));
    // Starts disabled, and nothing in this class enables it; that is up to the code that knows
    // whether clips were copied. The paste entries for effects and text style follow the same
    // rule.
    paste_clips_action->setEnabled(false);
    edit_menu->addSeparator();
    copy_effects_action = add_entry(edit_menu, QStringLiteral("エフェクトのみをコピー"), owner);
    copy_effects_action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+C")));
    copy_effects_action->setStatusTip(
        QStringLiteral("主選択クリップの基本変形・クロップ・4点変形・不透明度・音量・カラー調整・背景ぼかしをコピーします"));
    paste_effects_action = add_entry(edit_menu, QStringLiteral("選択クリップへエフェクトのみ貼り付け"), owner);
    paste_effects_action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+V")));
    paste_effects_action->setStatusTip(QStringLiteral("コピーしたエフェクトを選択中の全クリップへ貼り付けます"));
    paste_effects_action->setEnabled(false);
    edit_menu->addSeparator();
    copy_text_style_action = add_entry(edit_menu, QStringLiteral("テキスト書式をコピー"), owner);
    copy_text_style_action->setStatusTip(
        QStringLiteral("主選択テキストのフォント・文字サイズ・文字色・背景・揃えだけをコピーします"));
    // Unlike the clip and effect copy entries, this one starts disabled too, so outside code must
    // enable it before a style can be copied.
    copy_text_style_action->setEnabled(false);
    paste_text_style_action = add_entry(edit_menu, QStringLiteral("選択テキストへ書式を貼り付け"), owner);
    paste_text_style_action->setStatusTip(
        QStringLiteral("コピーした書式を選択中の全テキストクリップへ1回のUndo履歴として貼り付けます"));
    paste_text_style_action->setEnabled(false);
    edit_menu->addSeparator();
    // Kept visible but disabled, with no shortcut and no request connected to it here.
    ripple_delete_action = add_entry(edit_menu, QStringLiteral("クリップのリップル削除（一時停止中）"), owner);
    ripple_delete_action->setToolTip(QStringLiteral(
        "安全性を優先し、クリップ選択からのリップル削除は一時停止しています。空白上の右クリックをご利用ください。"));
    ripple_delete_action->setEnabled(false);

    // Clip: the adding entries read the layer page's target track when
    // they fire.
    ::QMenu *clip_menu = next_menu();
    entry(clip_menu, QStringLiteral("動画を末尾に連結…"), MenuCommand::AppendVideo);
    entry(clip_menu, QStringLiteral("動画を現在位置へ追加…"), MenuCommand::AddVideo);
    entry(clip_menu, QStringLiteral("画像を追加…"), MenuCommand::AddImage);
    entry(clip_menu, QStringLiteral("音声を追加…"), MenuCommand::AddAudio);
    entry(clip_menu, QStringLiteral("テキストを追加"), MenuCommand::AddText);
    entry(clip_menu, QStringLiteral("カラーマットを追加"), MenuCommand::AddColorMatte);
    entry(clip_menu, QStringLiteral("SRT字幕を読み込む…"), MenuCommand::ImportSrt);
    ::QMenu *shape_menu = clip_menu->addMenu(QStringLiteral("図形を追加"));
    // The request carries the shape type and never the label, so translating or rewording a label
    // does not affect the callback.
    for (const auto &[shape_type, label] : inputs.shapes) {
        // Bare texts of Qt's menu: the translation filter translates them.
        const QString type = shape_type;
        // The copy made above is what the lambda captures: a reference into the inputs would
        // dangle once the constructor returns. These actions belong to the submenu, not to the
        // window.
        connect(shape_menu->addAction(label), &::QAction::triggered, this,
                [this, type] { request(MenuCommand::AddShape, type); });
    }
    clip_menu->addSeparator();
    entry(clip_menu, QStringLiteral("再生ヘッドで選択を分割"), MenuCommand::SplitSelected);
    entry(clip_menu, QStringLiteral("再生ヘッドで全レイヤーを分割"), MenuCommand::SplitAll);
    entry(clip_menu, QStringLiteral("選択クリップを削除"), MenuCommand::DeleteSelectedClip);

    // Media.
    ::QMenu *media_menu = next_menu();
    // The two returned pointers are kept so that other code can change the entries' state.
    relink_selected_source_action = entry(media_menu, QStringLiteral("選択したオフライン素材を再リンク…"),
                                          MenuCommand::RelinkSelectedSource);
    search_offline_sources_action = entry(media_menu, QStringLiteral("フォルダーからオフライン素材を検索・一括再リンク…"),
                                          MenuCommand::SearchOfflineSources);

    const auto add_page_entry = [&](::QMenu *menu, const QString &text, const QString &key,
                                    const QString &shortcut = {}) {
        // Differs from entry() in two ways: it can set a shortcut, and it records the action in
        // right_panel_content_actions. A page entry made any other way would be missed by code
        // that disables them through that list.
        auto *action = add_entry(menu, text, owner);
        if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut));
        connect(action, &::QAction::triggered, this, [this, key] { request(MenuCommand::ShowPage, key); });
        right_panel_content_actions << action;
        return action;
    };

    // Effects: the last three press the inspector's own buttons.
    ::QMenu *effects_menu = next_menu();
    add_page_entry(effects_menu, QStringLiteral("エフェクト設定を選択"), QStringLiteral("composite"));
    effects_menu->addSeparator();
    // The argument has to equal the object name of a button in the inspector, so renaming the
    // button means changing it here as well.
    entry(effects_menu, QStringLiteral("選択素材をキャンバスにフィット"), MenuCommand::ClickInspectorButton,
          QStringLiteral("fit_layer_button"));
    entry(effects_menu, QStringLiteral("クロップをリセット"), MenuCommand::ClickInspectorButton,
          QStringLiteral("reset_crop_button"));
    perspective_reset_action = add_entry(effects_menu, QStringLiteral("4点変形をリセット"), owner);
    // The feature gating finds the entry by this name.
    perspective_reset_action->setObjectName(QStringLiteral("perspective_reset_action"));
    connect(perspective_reset_action, &::QAction::triggered, this,
            [this] { request(MenuCommand::ClickInspectorButton, QStringLiteral("perspective_reset_button")); });

    // Sequence.
    ::QMenu *sequence_menu = next_menu();
    // These three entries differ only in their text: each sends ShowPage with "sequence", so the
    // callback cannot tell which was chosen.
    add_page_entry(sequence_menu, QStringLiteral("シーケンス設定を選択"), QStringLiteral("sequence"));
    add_page_entry(sequence_menu, QStringLiteral("キャンバス設定を選択"), QStringLiteral("sequence"));
    add_page_entry(sequence_menu, QStringLiteral("フレームレート／タイムコードを選択"), QStringLiteral("sequence"));

    // Timeline.
    ::QMenu *timeline_menu = next_menu();
    entry(timeline_menu, QStringLiteral("選択ツール"), MenuCommand::SelectTool);
    entry(timeline_menu, QStringLiteral("カットツール"), MenuCommand::RazorTool);
    timeline_menu->addSeparator();
    entry(timeline_menu, QStringLiteral("レイヤーを追加"), MenuCommand::AddTrack);
    entry(timeline_menu, QStringLiteral("現在位置へマーカーを追加"), MenuCommand::AddMarker);

    // View.
    ::QMenu *view_menu = next_menu();
    // Only the View menu's page entries carry shortcuts. The "queue" page, for example, also has
    // an entry in the Queue menu, and binding Ctrl+4 there too would make the key ambiguous.
    add_page_entry(view_menu, QStringLiteral("エフェクトを選択"), QStringLiteral("composite"), QStringLiteral("Ctrl+1"));
    add_page_entry(view_menu, QStringLiteral("シーケンスを選択"), QStringLiteral("sequence"), QStringLiteral("Ctrl+2"));
    add_page_entry(view_menu, QStringLiteral("レイヤーを選択"), QStringLiteral("layer"), QStringLiteral("Ctrl+3"));
    add_page_entry(view_menu, QStringLiteral("キューを選択"), QStringLiteral("queue"), QStringLiteral("Ctrl+4"));
    add_page_entry(view_menu, QStringLiteral("テキストを選択"), QStringLiteral("text"), QStringLiteral("Ctrl+5"));
    view_menu->addSeparator();
    ::QMenu *workspace_menu = view_menu->addMenu(QStringLiteral("ワークスペース"));
    // The same action objects as the workspace button's menu.
    if (inputs.layout)
        for (const QString &key : {QStringLiteral("standard"), QStringLiteral("vertical"), QStringLiteral("detail")})
            if (const auto *found = inputs.layout->workspace_layout_actions.find(key); found && *found)
                workspace_menu->addAction(*found);
    workspace_menu->addSeparator();
    right_panel_toggle_action = add_entry(workspace_menu, QStringLiteral("設定パネルを表示"), owner);
    right_panel_toggle_action->setCheckable(true);
    right_panel_toggle_action->setChecked(true);
    // Uses triggered, which follows a user's click but not setChecked. Code that copies the
    // panel's visibility into this entry therefore sends no request back.
    connect(right_panel_toggle_action, &::QAction::triggered, this,
            [this](bool checked) { request(MenuCommand::SetRightPanelVisible, {}, checked); });
    // Without a layout view neither the layout entries nor the reset entry is added, and the
    // submenu holds just the toggle.
    if (inputs.layout && inputs.layout->workspace_reset_action)
        workspace_menu->addAction(inputs.layout->workspace_reset_action);
    view_menu->addSeparator();
    timeline_details_action = entry(view_menu, QStringLiteral("タイムライン設定"), MenuCommand::ShowTimelineDetails);
    view_menu->addSeparator();
    ::QMenu *language_menu = view_menu->addMenu(velmora::tr(QStringLiteral("言語")));
    const QString stored = language_preference();
    // Marks the first option, the only one whose label is looked up in the catalogue.
    bool first = true;
    for (const auto &[value, label] : language_options()) {
        // Qt's own action class: the endonyms must not pass the catalogue.
        auto *action = new ::QAction(first ? velmora::tr(label) : label, owner);
        first = false;
        action->setCheckable(true);
        // Compares with the preference read once before the loop; later changes reach the check
        // marks through check_language().
        action->setChecked(value == stored);
        language_menu->addAction(action);
        const QString language = value;
        connect(action, &::QAction::triggered, this, [this, language] { request(MenuCommand::SetLanguage, language); });
        // The language value is the key that check_language() compares. If a value were listed
        // twice, the later action would replace the earlier one in the map, and the earlier entry
        // would stay in the menu with its mark no longer updated.
        ui_language_actions.insert_or_assign(value, action);
    }

    // Export.
    ::QMenu *export_menu = next_menu();
    // Both entries send the same command without an argument, so they lead to the same handling.
    entry(export_menu, QStringLiteral("書き出し設定…"), MenuCommand::OpenExportSettings);
    entry(export_menu, QStringLiteral("キューの書き出し設定…"), MenuCommand::OpenExportSettings);
    export_menu->addSeparator();
    // The File menu's own action object, so shortcut, status tip and enabled state are shared. A
    // second action with the same key would make Ctrl+Shift+E ambiguous.
    export_menu->addAction(export_current_frame_action);

    // Queue.
    ::QMenu *queue_menu = next_menu();
    add_page_entry(queue_menu, QStringLiteral("キューを選択"), QStringLiteral("queue"));
    queue_menu->addSeparator();
    entry(queue_menu, QStringLiteral("現在位置を開始点に設定"), MenuCommand::SetInPoint);
    entry(queue_menu, QStringLiteral("現在位置を終了点に設定"), MenuCommand::SetOutPoint);
    entry(queue_menu, QStringLiteral("選択範囲をキューに追加"), MenuCommand::AddRangeToQueue);
    entry(queue_menu, QStringLiteral("タイムライン全体を選択"), MenuCommand::SelectFullRange);
    queue_menu->addSeparator();
    entry(queue_menu, QStringLiteral("キューを空にする"), MenuCommand::ClearQueue);

    // Help.
    ::QMenu *help_menu = next_menu();
    // These go out as requests like the rest. The view does not open its own help dialogs from the
    // menu; the callback has to call the matching show method.
    entry(help_menu, QStringLiteral("クイックスタート"), MenuCommand::QuickStart);
    entry(help_menu, QStringLiteral("ショートカット一覧"), MenuCommand::ShortcutReference);
    help_menu->addSeparator();
    // The argument is a short page key, not an address; turning it into a page is left to the
    // callback.
    entry(help_menu, QStringLiteral("公式の使い方ページ"), MenuCommand::OpenOfficialPage, QStringLiteral("help"));
    entry(help_menu, QStringLiteral("サポートページ"), MenuCommand::OpenOfficialPage, QStringLiteral("support"));
    help_menu->addSeparator();
    entry(help_menu, QStringLiteral("ストレージ使用量と整理…"), MenuCommand::StorageMaintenance);
    entry(help_menu, QStringLiteral("現在のセッションログを開く"), MenuCommand::OpenSessionLog);
    entry(help_menu, QStringLiteral("診断情報をコピー"), MenuCommand::CopyDiagnostics);
    help_menu->addSeparator();
    entry(help_menu, QStringLiteral("更新を確認…"), MenuCommand::CheckForUpdates);
    entry(help_menu, QStringLiteral("更新確認の設定…"), MenuCommand::ConfigureUpdateSource);
    auto_update_check_action = add_entry(help_menu, QStringLiteral("起動時に更新を確認"), owner);
    auto_update_check_action->setCheckable(true);
    // Setting the mark before connecting matters because toggled, unlike triggered, also fires
    // when code changes the state. Any later setChecked that flips this entry sends a
    // SetAutoUpdateCheck request.
    auto_update_check_action->setChecked(inputs.auto_update_check);
    // Without a configured source the entry is greyed out but still shows the stored choice.
    auto_update_check_action->setEnabled(inputs.update_source_set);
    // Connected after the initial state, so building the menu stores nothing.
    connect(auto_update_check_action, &::QAction::toggled, this,
            [this](bool checked) { request(MenuCommand::SetAutoUpdateCheck, {}, checked); });
    help_menu->addSeparator();
    auto *register_action =
        entry(help_menu, QStringLiteral(".velprjをVelmoraへ関連付ける…"), MenuCommand::RegisterAssociation);
    // Both association entries follow the same flag, so on a system without support they stay
    // visible but cannot be chosen.
    register_action->setEnabled(inputs.association_supported);
    auto *unregister_action =
        entry(help_menu, QStringLiteral(".velprjの関連付けを解除…"), MenuCommand::UnregisterAssociation);
    unregister_action->setEnabled(inputs.association_supported);
    help_menu->addSeparator();
    entry(help_menu, QStringLiteral("Velmoraについて"), MenuCommand::About);
}

}  // namespace velmora
