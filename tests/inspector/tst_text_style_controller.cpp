// The text style commands behind a scripted host: which clips a copy and a
// paste take, the locked ones set aside, one undo step, the messages, the
// action state, and the preset bar's save, overwrite, limit, delete and
// apply against a scratch settings file.
#include "inspector/text_style_controller.h"
#include "support/fake_host_services.h"
#include "services/user_preset_store.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::inspector;

namespace {

// Stands in for the window: a test writes the public fields to set what the controller will be
// told, and reads the recorded lists and counters to see what it did. The controller asks through
// the overrides at the time of a command, so changing a field between two calls is enough to
// change the situation.
class ScriptedTextStyleHost final : public TextStyleHost {
public:
    canvas::LayerRecords records;
    QSet<QString> locked;
    QStringList selection;
    // The primary clip is kept apart from the selection list, and nothing here ties them together.
    // A test that needs both has to set both.
    std::optional<QString> primary;
    bool panel_active = false;
    // These rows reach the controller even while panel_active is false. The action state test
    // relies on that: the flag decides whose selection a command takes by default, not whether
    // rows exist.
    QStringList panel_rows;
    std::optional<QString> panel_primary;
    bool blocked = false;
    QString settings_path;
    // Without a value the name prompt returns nothing, as if no name had been given. The prompt is
    // counted either way.
    std::optional<QString> typed_name;
    int name_prompts = 0;
    // The reply to each question. With the default of true, overwrites and deletions go ahead, so
    // those tests need no further setup.
    bool answer = true;
    QStringList warnings, questions, history;
    velmora::testing::FakeHostServices services;
    int locked_messages = 0;

    bool text_panel_selection_active() const override { return panel_active; }
    std::optional<QString> text_panel_primary_id() const override { return panel_primary; }
    QStringList text_panel_selected_ids() const override { return panel_rows; }
    bool text_panel_present() const override { return true; }
    std::optional<QString> selected_layer_id() const override { return primary; }
    QStringList selected_layer_ids() const override { return selection; }
    const LayerState *clip(const QString &id) const override { return records.find(id); }
    bool clip_has_item(const QString &) const override { return true; }
    bool layer_locked(const QString &id) const override { return locked.contains(id); }
    bool edit_blocked() override { return blocked; }
    void show_locked_message() override { ++locked_messages; }
    // The step over the changed clips, as the window's road records it.
    canvas::LayerEditResult run_bulk_edit(const canvas::LayerEdit &edit) override {
        // The edit works directly on the records, so a test can look at the clips right after the
        // command. One call adds at most one history line, and none when nothing changed, which
        // lets the size of the list stand for the number of undo steps.
        canvas::LayerEditResult result = edit(records);
        if (result.changed()) history << result.label + QStringLiteral(": ") + result.changed_ids.join(u',');
        return result;
    }
    void finish_style_paste() override {}
    // Each call opens a new QSettings on the same file, so presets survive from one command to the
    // next only through that file. A test can open its own QSettings on the path to read or alter
    // what the controller stored.
    std::unique_ptr<QSettings> preset_settings() override { return std::make_unique<QSettings>(settings_path, QSettings::IniFormat); }
    std::optional<QString> prompt_preset_name(const QString &, const QString &) override {
        ++name_prompts;
        return typed_name;
    }
    bool ask_question(const QString &title, const QString &text) override {
        questions << title + u'|' + text;
        return answer;
    }
    void show_warning(const QString &, const QString &text) override { warnings << text; }
};

// The clip lasts one second and has a 400 x 200 box. Callers vary only the start, which decides
// paste order, and the font size, which decides how far a paste scales the box.
LayerState styled_text_clip(const QString &id, std::int64_t start_ms, std::int64_t size) {
    LayerState s;
    s.layer_id = id;
    s.name = id.toUpper();
    s.kind = ClipKind::Text;
    s.start_ms = start_ms;
    s.end_ms = start_ms + 1000;
    s.width = 400;
    s.height = 200;
    s.text_style.text = QStringLiteral("x");
    s.text_style.font_size = size;
    return s;
}

}  // namespace

// Each test builds its own host, fills it and puts a controller over it; the host is declared
// first and so outlives the controller. The temporary directory and the serial are the only state
// the tests share.
class TestTextStyleController : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Gives each filled host its own settings file, so presets saved by one test cannot show up in
    // the next.
    int serial = 0;

    // Stands outside the Q_SLOTS section, so Qt Test does not run it as a test of its own.
    void fill(ScriptedTextStyleHost &host) {
        host.settings_path = dir.filePath(QStringLiteral("s%1.ini").arg(++serial));
        // Clip a has twice the font size of the other text clips, so its style visibly changes
        // them when pasted. The start times order the others d, b, c, which is neither the order
        // of insertion nor that of the selections below, so a missing sort would show.
        host.records.insert(QStringLiteral("a"), styled_text_clip(QStringLiteral("a"), 0, 96));
        host.records.insert(QStringLiteral("c"), styled_text_clip(QStringLiteral("c"), 3000, 48));
        host.records.insert(QStringLiteral("b"), styled_text_clip(QStringLiteral("b"), 2000, 48));
        host.records.insert(QStringLiteral("d"), styled_text_clip(QStringLiteral("d"), 1000, 48));
        LayerState video;
        video.layer_id = QStringLiteral("v");
        video.kind = ClipKind::Video;
        host.records.insert(video.layer_id, video);
    }

private Q_SLOTS:
    void paste_skips_locked_clips_in_one_step() {
        ScriptedTextStyleHost host;
        fill(host);
        TextStyleController controller(host, host.services);
        host.primary = QStringLiteral("a");
        controller.copy_selected_text_style(std::nullopt);
        // The message names the clip by its name, "A", not by its id, "a".
        QCOMPARE(host.services.status_texts().last(), QStringLiteral("「A」のテキスト書式をコピーしました。"));
        // Three targets (the video is no target), one locked; sorted by start.
        host.selection = {QStringLiteral("c"), QStringLiteral("v"), QStringLiteral("b"), QStringLiteral("d")};
        host.primary = QStringLiteral("c");
        host.locked = {QStringLiteral("d")};
        // The list still holds the locked clip d, as locks are only taken out during the paste.
        // The order follows the starts 1000, 2000 and 3000, not the selection.
        QCOMPARE(controller.target_layer_ids(std::nullopt), (QStringList{"d", "b", "c"}));
        controller.paste_text_style_to_selected(std::nullopt);
        // Both changed clips share a single step, and its count of 2 leaves out the locked clip.
        QCOMPARE(host.history, QStringList{"2テキストクリップへ書式を貼り付け: b,c"});
        QCOMPARE(host.services.status_texts().last(), QStringLiteral("2件のテキストへ書式を適用しました。（ロック中1件を除外）"));
        QCOMPARE(host.services.metric_lines(), QStringList{"text-style-paste clips=2 locked=1 materialized=2"});
        QCOMPARE(host.records.find(QStringLiteral("b"))->text_style.font_size, std::int64_t(96));
        // The box follows the font size: 400 * 96 / 48 = 800.
        QCOMPARE(host.records.find(QStringLiteral("b"))->width, 800.0);
        // The locked clip keeps its own size, so the lock protects the data and not just the
        // message.
        QCOMPARE(host.records.find(QStringLiteral("d"))->text_style.font_size, std::int64_t(48));
        // The same paste again changes nothing and records nothing.
        controller.paste_text_style_to_selected(std::nullopt);
        QCOMPARE(host.services.status_texts().last(), QStringLiteral("選択テキストの書式はすでに同じです。"));
        QCOMPARE(host.history.size(), 1);
    }

    void paste_refusals() {
        ScriptedTextStyleHost host;
        fill(host);
        TextStyleController controller(host, host.services);
        // Nothing has been copied yet, so a valid target alone is not enough and the paste reports
        // the missing style.
        host.selection = {QStringLiteral("b")};
        controller.paste_text_style_to_selected(std::nullopt);
        QCOMPARE(host.services.status_texts().last(), QStringLiteral("貼り付け可能なVelmoraテキスト書式がありません。"));
        host.primary = QStringLiteral("a");
        controller.copy_selected_text_style(std::nullopt);
        host.primary.reset();
        host.selection = {QStringLiteral("d")};
        host.locked = {QStringLiteral("d")};
        controller.paste_text_style_to_selected(std::nullopt);
        // When the lock leaves no target at all, the host's locked message is shown instead of a
        // paste with nothing in it.
        QCOMPARE(host.locked_messages, 1);
        host.selection = {QStringLiteral("v")};
        controller.paste_text_style_to_selected(std::nullopt);
        QCOMPARE(host.services.status_texts().last(), QStringLiteral("書式の貼り付け先テキストを選択してください。"));
        host.blocked = true;
        host.selection = {QStringLiteral("b")};
        // Taken after the earlier refusals, which added their own messages. A blocked edit ends
        // silently, so the count must stay the same.
        const int before = host.services.status_texts().size();
        controller.paste_text_style_to_selected(std::nullopt);
        QCOMPARE(host.services.status_texts().size(), before);
        QVERIFY(host.history.isEmpty());
        // No text source: the copy says so and keeps the clipboard.
        host.primary = QStringLiteral("v");
        // The host is still blocked here, yet the copy gives its message: copying edits nothing
        // and does not stop at the block.
        controller.copy_selected_text_style(false);
        QCOMPARE(host.services.status_texts().last(), QStringLiteral("書式をコピーするテキストクリップを選択してください。"));
        QVERIFY(controller.clipboard_style());
    }

    void the_panel_selection_wins_while_the_text_page_shows_rows() {
        ScriptedTextStyleHost host;
        fill(host);
        TextStyleController controller(host, host.services);
        host.primary = QStringLiteral("a");
        host.panel_active = true;
        host.panel_rows = {QStringLiteral("c"), QStringLiteral("b")};
        host.panel_primary = QStringLiteral("c");
        // With no explicit argument the active panel decides, so its primary c wins over the
        // host's primary a.
        QCOMPARE(controller.source_layer_id(std::nullopt), std::optional<QString>(QStringLiteral("c")));
        // Panel rows are not sorted by time: c starts at 3000 and b at 2000, yet c stays first.
        QCOMPARE(controller.target_layer_ids(std::nullopt), (QStringList{"c", "b"}));  // row order
        // An explicit false overrides the active panel and takes the host's own selection.
        QCOMPARE(controller.source_layer_id(false), std::optional<QString>(QStringLiteral("a")));
    }

    void action_state_follows_the_clipboard_and_selection() {
        ScriptedTextStyleHost host;
        fill(host);
        TextStyleController controller(host, host.services);
        QAction copy, paste;
        QPushButton panel_copy, panel_paste, apply, save, remove;
        QLabel label;
        QComboBox combo;
        // The order is positional: copy and paste actions, panel copy and paste buttons, label,
        // combo, then apply, save and remove. Tests that need only the preset bar pass null for
        // the first five.
        controller.attach({&copy, &paste, &panel_copy, &panel_paste, &label, &combo, &apply, &save, &remove});
        host.primary = QStringLiteral("a");
        host.panel_rows = {QStringLiteral("b"), QStringLiteral("c")};
        host.panel_primary = QStringLiteral("b");
        // Changing the host's fields notifies nobody, so the state has to be refreshed by hand
        // before it is checked.
        controller.update_text_style_actions();
        QVERIFY(copy.isEnabled());
        QVERIFY(!paste.isEnabled());
        QVERIFY(panel_copy.isEnabled());
        QVERIFY(!panel_paste.isEnabled());  // nothing copied since start
        QCOMPARE(label.text(), QStringLiteral("テキスト 2件選択"));
        controller.copy_selected_text_style(false);
        // No refresh is called in between: the copy itself updates the actions once the clipboard
        // is filled.
        QVERIFY(paste.isEnabled());
        QVERIFY(panel_paste.isEnabled());
        host.panel_rows.clear();
        host.panel_primary.reset();
        host.primary = QStringLiteral("v");
        controller.update_text_style_actions();
        // The primary is now a video, which has no text style to copy. The filled clipboard makes
        // no difference to this action.
        QVERIFY(!copy.isEnabled());
        QCOMPARE(label.text(), QStringLiteral("テキスト未選択"));
    }

    // The window hands the widgets over whenever it asks for the
    // controller; only the first hand-over wires them, or one click would
    // save twice.
    void the_preset_bar_is_wired_once() {
        ScriptedTextStyleHost host;
        fill(host);
        TextStyleController controller(host, host.services);
        QComboBox combo, later_combo;
        QPushButton apply, save, remove, later_save;
        QVERIFY(!controller.widgets_attached());
        controller.attach({nullptr, nullptr, nullptr, nullptr, nullptr, &combo, &apply, &save, &remove});
        QVERIFY(controller.widgets_attached());
        controller.attach({nullptr, nullptr, nullptr, nullptr, nullptr, &combo, &apply, &save, &remove});
        controller.attach({nullptr, nullptr, nullptr, nullptr, nullptr, &later_combo, &apply, &later_save, &remove});
        host.panel_rows = {QStringLiteral("a")};
        host.panel_primary = QStringLiteral("a");
        host.typed_name = QStringLiteral("Title");
        controller.update_preset_buttons();
        // A click on a disabled button does nothing, so the click below would prove nothing unless
        // the panel row had enabled it.
        QVERIFY(save.isEnabled());
        QTest::mouseClick(&save, Qt::LeftButton);
        // A second connection from the repeated attach would have raised this to 2.
        QCOMPARE(host.name_prompts, 1);
        QCOMPARE(host.services.status_texts(), QStringList{"テキスト書式プリセット「Title」を保存しました。"});
        QCOMPARE(combo.currentData().toString(), QStringLiteral("Title"));
        QCOMPARE(later_combo.count(), 0);
        // Makes sure the click can reach the button, so that the unchanged prompt count shows a
        // missing connection and not a disabled widget.
        later_save.setEnabled(true);
        QTest::mouseClick(&later_save, Qt::LeftButton);
        QCOMPARE(host.name_prompts, 1);
    }

    void presets_save_overwrite_limit_delete_apply() {
        ScriptedTextStyleHost host;
        fill(host);
        TextStyleController controller(host, host.services);
        QComboBox combo;
        QPushButton apply, save, remove;
        controller.attach({nullptr, nullptr, nullptr, nullptr, nullptr, &combo, &apply, &save, &remove});
        host.panel_rows = {QStringLiteral("a")};
        host.panel_primary = QStringLiteral("a");
        host.typed_name = QStringLiteral("Title");
        controller.save_selected_preset();
        host.typed_name = QStringLiteral("other");
        controller.save_selected_preset();
        // Two names that differ in more than case are saved without a question.
        QVERIFY(host.questions.isEmpty());
        // "title" over "Title": asks, then stands at the end and "Title" is gone.
        host.typed_name = QStringLiteral("title");
        controller.save_selected_preset();
        QCOMPARE(host.questions, QStringList{"テキスト書式プリセットを上書き|「Title」を現在の書式で上書きしますか？"});
        QSettings settings(host.settings_path, QSettings::IniFormat);
        Json store = load_user_preset_store(settings, UserPresetKind::TextStyles);
        QCOMPARE(QString::fromStdString(std::prev(store.end()).key()), QStringLiteral("title"));
        QVERIFY(!store.contains("Title"));
        QCOMPARE(json_qstring(store.at("title").at("format")), QStringLiteral("velmora_text_style_preset_record"));
        QCOMPARE(combo.currentData().toString(), QStringLiteral("title"));
        // Entry 0 is a prompt and no preset, so the presets start at index 1.
        QCOMPARE(combo.itemText(0), QStringLiteral("プリセットを選択"));

        // A 101st name is refused; an overwrite still works.
        for (int i = 0; i < 98; ++i) store[QStringLiteral("p%1").arg(i).toStdString()] = store.at("title");
        QVERIFY(save_user_preset_store(settings, UserPresetKind::TextStyles, store));
        host.typed_name = QStringLiteral("new one");
        controller.save_selected_preset();
        QCOMPARE(host.warnings, QStringList{"保存できるプリセットは100件までです。"});
        // Differs from "other" only in case, so it replaces that entry. The count stays at 100 and
        // no second warning appears.
        host.typed_name = QStringLiteral("OTHER");
        controller.save_selected_preset();
        QCOMPARE(host.warnings.size(), 1);

        // Apply onto the panel's rows, one step under the preset's name.
        host.panel_rows = {QStringLiteral("b")};
        // The lookup ignores case, so "TITLE" selects the stored "title".
        controller.refresh_preset_combo(QStringLiteral("TITLE"));
        QVERIFY(apply.isEnabled());
        controller.apply_selected_preset();
        QCOMPARE(host.history.last(), QStringLiteral("テキスト書式プリセット「title」を適用: b"));
        QCOMPARE(host.services.status_texts().last(), QStringLiteral("1件のテキストへ書式プリセット「title」を適用しました。"));
        // Only the first word, the name of the metric, is compared; the figures after it are left
        // open.
        QCOMPARE(host.services.metric_lines().last().section(u' ', 0, 0), QStringLiteral("text-style-preset-apply"));

        // A record of another tag is broken data.
        store = load_user_preset_store(settings, UserPresetKind::TextStyles);
        store["title"]["format"] = "velmora_effect_preset";
        save_user_preset_store(settings, UserPresetKind::TextStyles, store);
        // The combo was not refreshed after the change, so the apply must read the record from the
        // settings at this moment to notice the wrong tag.
        controller.apply_selected_preset();
        QCOMPARE(host.warnings.last(), QStringLiteral("プリセットデータが壊れているため適用できません。"));

        // Delete asks, removes, and selects the first entry; a preset gone
        // meanwhile only refills the list.
        controller.delete_selected_preset();
        QCOMPARE(host.questions.last(), QStringLiteral("テキスト書式プリセットを削除|「title」を削除しますか？"));
        QCOMPARE(combo.currentIndex(), 0);
        // The record still carries the wrong tag, so deletion works on a preset that can no longer
        // be applied.
        QVERIFY(!load_user_preset_store(settings, UserPresetKind::TextStyles).contains("title"));
        // Puts an entry in the combo that the store does not have, as when a preset vanished after
        // the list was filled. The delete must then ask nothing and rebuild the list without it.
        combo.addItem(QStringLiteral("ghost"), QStringLiteral("ghost"));
        combo.setCurrentIndex(combo.count() - 1);
        const int asked = host.questions.size();
        controller.delete_selected_preset();
        QCOMPARE(host.questions.size(), asked);
        QCOMPARE(combo.findData(QStringLiteral("ghost")), -1);
    }
};

// The tests create buttons, combos and labels, which need a QApplication.
QTEST_MAIN(TestTextStyleController)
#include "tst_text_style_controller.moc"
