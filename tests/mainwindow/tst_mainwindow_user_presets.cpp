// Text styles and preset backups on a real main window: copying a style
// from the Text page and pasting it onto the selected rows through the
// Edit menu as one undo step (locked rows set aside), the page's preset
// bar, and the File menu's backup entries writing a bundle and reading it
// back into empty settings, refusing a hostile file and a damaged store.
#include "mainwindow/app.h"
#include "services/user_preset_bundle.h"
#include "services/user_preset_store.h"
#include "shell/menu_bar.h"
#include "support/history_fixtures.h"
#include "support/test_support.h"
#include "timeline/text_panel_controller.h"
#include "timeline/text_panel_view.h"
#include "timeline/track_editing.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// The id doubles as the clip's text and name, which is why a status message can be checked for
// 「src」. Every clip lasts 1500 ms and starts with a 400 x 120 box whatever its font size, so a
// changed width can only come from an edit.
LayerState presets_text_clip(const QString &id, const QString &track, std::int64_t start, int size) {
    LayerState clip = make_clip(id, ClipKind::Text, track, 1, start, start + 1500);
    clip.text_style.text = id;
    clip.text_style.font_size = size;
    clip.name = id;
    clip.width = 400;
    clip.height = 120;
    return clip;
}

// Home is declared before the window, so it is destroyed after it. The window sits behind a
// pointer because it must be built in the constructor's body, once the settings are empty.
struct PresetWindow {
    test::WindowHome home_;
    std::unique_ptr<MainWindow> window;
    QStringList boxes;

    PresetWindow() {
        test::WindowHome::clear_settings();
        window = std::make_unique<MainWindow>();
        MainWindow &w = *window;
        VideoInfo info;
        info.width = 1280;
        info.height = 720;
        info.fps = 30.0;
        info.duration_ms = 10000;
        w.video_info = info;
        ProjectState state;
        add_track(state, make_track(QStringLiteral("t1"), 0, QStringLiteral("Captions")));
        TrackState locked = make_track(QStringLiteral("t2"), 1, QStringLiteral("Locked"));
        // Clip "c" lives on this track, so any selection that includes it holds one row the paste
        // must leave alone.
        locked.locked = true;
        add_track(state, locked);
        add_clip(state, presets_text_clip(QStringLiteral("src"), QStringLiteral("t1"), 0, 96));
        add_clip(state, presets_text_clip(QStringLiteral("a"), QStringLiteral("t1"), 2000, 48));
        add_clip(state, presets_text_clip(QStringLiteral("b"), QStringLiteral("t1"), 4000, 48));
        add_clip(state, presets_text_clip(QStringLiteral("c"), QStringLiteral("t2"), 3000, 48));
        // Z indices and duration are derived from the tracks and clips, so both are worked out
        // after the last add_clip and before the state goes to the window.
        timeline::sync_track_z_indices(state);
        recalculate_project_duration(state);
        w._apply_project_state(state, {});
        w._recalculate_project_duration();
        w._reset_history();
        // Both hooks only append to the list, as kind, title and text in one string such as
        // "info:title|text", so a test compares a whole box with one QCOMPARE on the last entry.
        w._warning_shown = [this](const QString &title, const QString &text) { boxes << QStringLiteral("warning:") + title + u'|' + text; };
        w._information_shown = [this](const QString &title, const QString &text) { boxes << QStringLiteral("info:") + title + u'|' + text; };
        w.resize(1500, 900);
        w.show();
        w.workspace->show_right_tab(QStringLiteral("text"));
        // The row helpers look clips up by their place on the page, so the page has to be filled
        // first. Four rows are src, a, b and c, the locked one included.
        try_until([this] { return !panel().is_dirty() && panel().row_layer_ids().size() == 4; }, 5000);
    }
    MainWindow &w() { return *window; }
    timeline::TextPanelController &panel() { return *window->_text_panel; }
    timeline::TextPanelView &view() { return *panel().view(); }
    // Selecting with the Select flag adds each row to those before it, and Rows widens the cell to
    // its whole row. Ids must be on the page, as an unknown one gives row -1.
    void select_rows(const QStringList &ids) {
        QTableWidget *table = view().table;
        table->clearSelection();
        for (const QString &id : ids) {
            const int row = int(panel().row_layer_ids().indexOf(id));
            table->setCurrentCell(row, 4, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // The id must name a clip in the window, since the entry found is dereferenced at once.
    const LayerState &clip(const QString &id) { return window->layers.value(id)->state; }
    // Looks exactly two levels down, at the entries of submenus of the top menus, and returns the
    // first whose full text matches, the "…" included. Gives nullptr when none does.
    QAction *file_entry(const QString &text) {
        for (QAction *top : window->menuBar()->actions())
            if (top->menu())
                for (QAction *a : top->menu()->actions())
                    if (a->menu())
                        for (QAction *b : a->menu()->actions())
                            if (b->text() == text) return b;
        return nullptr;
    }
    // The spy is set up before the call, so a restore that finishes at once is already counted and
    // the wait is skipped. Returns the signal's own success flag, or false when no signal comes in
    // time.
    bool run(bool redo) {
        QSignalSpy spy(window->_history.data(), &EditHistoryController::history_restore_finished);
        if (redo) window->history().redo();
        else window->history().undo();
        if (spy.isEmpty() && !spy.wait(scaled_ms(3000))) return false;
        return spy.takeFirst().at(0).toBool();
    }
    // A failing QVERIFY2 returns from this helper only: the failure is recorded, but the calling
    // test goes on to its next line.
    void verify_invariants() {
        const QStringList broken = test::window_invariants(*window);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
    }
};

}  // namespace

// One temporary directory serves all the tests, so each uses file names of its own; each test
// builds a fresh PresetWindow.
class TestMainWindowUserPresets : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    void paste_through_the_edit_menu_is_one_undo_step() {
        PresetWindow f;
        MainWindow &w = f.w();
        // No style has been copied yet, so there is nothing to paste.
        QVERIFY(!f.view().paste_style_button->isEnabled());
        f.select_rows({QStringLiteral("src")});
        QTest::mouseClick(f.view().copy_style_button, Qt::LeftButton);
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("「src」のテキスト書式をコピーしました。"));
        f.select_rows({QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")});
        QCOMPARE(f.view().selection_label->text(), QStringLiteral("テキスト 3件選択"));
        QVERIFY(f.view().paste_style_button->isEnabled());
        // Taken just before the paste, so the checks below count only what the paste adds.
        const int steps = int(w._history->undo_stack().size());
        w.menus->paste_text_style_action->trigger();
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("2件のテキストへ書式を適用しました。（ロック中1件を除外）"));
        QCOMPARE(int(w._history->undo_stack().size()), steps + 1);
        QCOMPARE(w._history->undo_stack().last()->label, QStringLiteral("2テキストクリップへ書式を貼り付け"));
        QCOMPARE(f.clip(QStringLiteral("a")).text_style.font_size, std::int64_t(96));
        // The box grows with the font: 400 x 96 / 48 = 800. The source clip is itself 400 wide, so
        // this width is scaled and not copied.
        QCOMPARE(f.clip(QStringLiteral("a")).width, 800.0);
        QCOMPARE(f.clip(QStringLiteral("c")).text_style.font_size, std::int64_t(48));
        f.verify_invariants();
        // The page's size column follows the model.
        const int row = int(f.panel().row_layer_ids().indexOf(QStringLiteral("b")));
        // Retried because the table may catch up with the model only after events have run.
        QTRY_COMPARE(f.view().table->item(row, 5)->text(), QStringLiteral("96px"));
        QVERIFY(f.run(false));
        QCOMPARE(f.clip(QStringLiteral("a")).text_style.font_size, std::int64_t(48));
        QCOMPARE(f.clip(QStringLiteral("a")).width, 400.0);
        f.verify_invariants();
        QVERIFY(f.run(true));
        QCOMPARE(f.clip(QStringLiteral("b")).text_style.font_size, std::int64_t(96));
        f.verify_invariants();
        // Pasting again finds nothing to change and records nothing.
        w.menus->paste_text_style_action->trigger();
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("選択テキストの書式はすでに同じです。"));
        // Redo had put the first paste back on the stack, so an unchanged steps + 1 means the
        // second one added no step.
        QCOMPARE(int(w._history->undo_stack().size()), steps + 1);
    }

    void preset_bar_saves_and_applies() {
        PresetWindow f;
        MainWindow &w = f.w();
        f.select_rows({QStringLiteral("src")});
        // Blanks at the ends and a line break inside: the name is stored as "Big Title", with the
        // inner run of blanks turned into one space.
        w._preset_name_prompt = [](const QString &, const QString &) { return std::optional<QString>(QStringLiteral(" Big \n Title ")); };
        QVERIFY(f.view().user_preset_save_button->isEnabled());
        QTest::mouseClick(f.view().user_preset_save_button, Qt::LeftButton);
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("テキスト書式プリセット「Big Title」を保存しました。"));
        // The saved preset is also the chosen one, and the apply button further down relies on
        // that; the refused save in between leaves the choice as it is.
        QCOMPARE(f.view().user_preset_combo->currentData().toString(), QStringLiteral("Big Title"));
        // Blanks only: refused with its information box.
        w._preset_name_prompt = [](const QString &, const QString &) { return std::optional<QString>(QStringLiteral(" \n ")); };
        QTest::mouseClick(f.view().user_preset_save_button, Qt::LeftButton);
        QCOMPARE(f.boxes.last(), QStringLiteral("info:テキスト書式プリセットを保存|プリセット名を入力してください。"));
        f.select_rows({QStringLiteral("a")});
        QVERIFY(f.view().user_preset_apply_button->isEnabled());
        QTest::mouseClick(f.view().user_preset_apply_button, Qt::LeftButton);
        QCOMPARE(w._history->undo_stack().last()->label, QStringLiteral("テキスト書式プリセット「Big Title」を適用"));
        QCOMPARE(f.clip(QStringLiteral("a")).text_style.font_size, std::int64_t(96));
        f.verify_invariants();
    }

    void backup_written_and_read_back_through_the_file_menu() {
        PresetWindow f;
        MainWindow &w = f.w();
        f.select_rows({QStringLiteral("src")});
        w._preset_name_prompt = [](const QString &, const QString &) { return std::optional<QString>(QStringLiteral("Title")); };
        QTest::mouseClick(f.view().user_preset_save_button, Qt::LeftButton);
        const QString chosen = dir.filePath(QStringLiteral("backup"));
        // Answers only the dialog with the expected title; any other gets no path, and the checks
        // on the written file would then fail.
        w.user_preset_bundles().bundle_save_path_prompt = [&](const QString &title, const QString &start) {
            Q_UNUSED(start);
            return title == QStringLiteral("ユーザープリセットのバックアップを書き出す") ? std::optional<QString>(chosen) : std::nullopt;
        };
        QAction *write = f.file_entry(QStringLiteral("バックアップを書き出す…"));
        QVERIFY(write);
        write->trigger();
        // The chosen name had no extension, so the export adds its own.
        const QString path = chosen + QStringLiteral(".velmora-presets.json");
        QCOMPARE(f.boxes.last(), QStringLiteral("info:ユーザープリセット|バックアップを書き出しました。\n\n") + path);
        QVERIFY(QFileInfo(path).isFile());

        // Into empty settings: no question, everything added, the bar refilled.
        test::WindowHome::clear_settings();
        // The settings were emptied behind the window's back, so the bar has to be told to read
        // them again. One entry remains with no presets stored, hence 2 after the first import and
        // 3 after the second.
        w._refresh_text_style_user_preset_combo();
        QCOMPARE(f.view().user_preset_combo->count(), 1);
        int asked = 0;
        // Counts the questions as well as answering them: 0 while no name clashes, 1 once "Title"
        // is already there.
        w.user_preset_bundles().import_policy_answer = [&](const QString &) {
            ++asked;
            return PresetImportPolicy::Rename;
        };
        w.user_preset_bundles().bundle_open_path_prompt = [&](const QString &) { return std::optional<QString>(path); };
        f.file_entry(QStringLiteral("バックアップを読み込む…"))->trigger();
        QCOMPARE(asked, 0);
        QCOMPARE(f.boxes.last(), QStringLiteral("info:ユーザープリセット|バックアップを読み込みました。\n\n追加: 1件\n上書き: 0件\n別名: 0件\nスキップ: 0件"));
        QCOMPARE(f.view().user_preset_combo->count(), 2);
        // Again: one conflict, renamed.
        f.file_entry(QStringLiteral("バックアップを読み込む…"))->trigger();
        QCOMPARE(asked, 1);
        QSettings settings = test::WindowHome::settings();
        const Json store = load_user_preset_store(settings, UserPresetKind::TextStyles);
        // Rename keeps the stored "Title" and adds the imported one beside it under a numbered
        // name.
        QVERIFY(store.contains("Title (2)"));
        QCOMPARE(f.view().user_preset_combo->count(), 3);
    }

    void hostile_file_and_damaged_store_change_nothing() {
        PresetWindow f;
        MainWindow &w = f.w();
        const QString hostile = dir.filePath(QStringLiteral("nan.json"));
        QFile file(hostile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // NaN is not valid JSON. It stands in the effects section, so the effects key is the one
        // checked below; the settings started empty, and only the import could have created it.
        file.write(R"({"format": "velmora_user_preset_bundle", "version": 1, "presets": {"effects": {"x": NaN}}})");
        file.close();
        w.user_preset_bundles().bundle_open_path_prompt = [&](const QString &) { return std::optional<QString>(hostile); };
        f.file_entry(QStringLiteral("バックアップを読み込む…"))->trigger();
        QCOMPARE(f.boxes.last(), QStringLiteral("warning:ユーザープリセット|バックアップを読み込めませんでした。\n\n使用できない数値です: NaN"));
        QVERIFY(!test::WindowHome::settings().contains(QStringLiteral("v14/user_presets/effects_v1")));

        // A hand-damaged local record: no file is written.
        QSettings settings = test::WindowHome::settings();
        // Both format marks are in place but the style is empty, so the damage lies in the content
        // and not in the JSON syntax.
        settings.setValue(QStringLiteral("v14/user_presets/text_styles_v1"),
                          QStringLiteral(R"({"bad":{"format":"velmora_text_style_preset_record","data":{"format":"velmora_text_style","style":{}}}})"));
        settings.sync();
        const QString chosen = dir.filePath(QStringLiteral("never.json"));
        // A usable path is given, so a missing file afterwards comes from the refusal and not from
        // a cancelled dialog.
        w.user_preset_bundles().bundle_save_path_prompt = [&](const QString &, const QString &) { return std::optional<QString>(chosen); };
        f.file_entry(QStringLiteral("バックアップを書き出す…"))->trigger();
        QCOMPARE(f.boxes.last(), QStringLiteral("warning:ユーザープリセット|バックアップを書き出せませんでした。\n\n壊れたユーザープリセットがあるためバックアップできません。"));
        QVERIFY(!QFileInfo::exists(chosen));
        // Hidden files are listed too, so a half-written temporary file would show up here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tmp")), QStringList());
    }
};

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindowUserPresets)
#include "tst_mainwindow_user_presets.moc"
