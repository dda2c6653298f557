// The effect transfer controller against a fake host: the statuses, the
// metrics with their per-category counts, locked targets set aside, a
// failed settings flush reported instead of the success, and a full preset
// store.
#include "core/model.h"
#include "support/fake_host_services.h"
#include "inspector/effect_transfer_controller.h"
#include "inspector/effects_payload.h"
#include "inspector/inspector_page.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::inspector;

namespace {

// Keeps the presets in memory. load hands out a copy of the store member and save replaces it
// whole, so a test can seed or damage the JSON between two controller calls and the next load sees
// the change.
class FakePresetStore final : public EffectPresetStore {
public:
    Json store = Json::object();
    // This is what save returns. The new value is stored either way, so false imitates a write
    // that reached memory but was not flushed to the settings.
    bool flush_ok = true;
    // The reply given to every name prompt. Left empty, it stands for a prompt that was dismissed
    // without a name.
    std::optional<QString> answer;
    Json load() const override { return store; }
    bool save(const Json &value) override {
        store = value;
        return flush_ok;
    }
    QString normalized_name(const QString &name) const override { return name.simplified(); }
    std::optional<QString> matching_name(const Json &s, const QString &name) const override {
        // The comparison folds case but the result is the stored spelling: with "P" in the store,
        // asking for "p" gives "P". Callers can then use the result directly as a key.
        for (const auto &[key, value] : s.items())
            if (QString::fromStdString(key).toCaseFolded() == name.toCaseFolded()) return QString::fromStdString(key);
        return std::nullopt;
    }
    QStringList sorted_names(const Json &s) const override {
        QStringList names;
        for (const auto &[key, value] : s.items()) names << QString::fromStdString(key);
        return names;
    }
    std::optional<Json> record_payload(const Json &record) const override {
        // Only the outer shape is checked: "data" must be there and be an object. The format
        // inside it is not looked at, so refusing a payload of the wrong format is left to the
        // caller.
        if (record.is_object() && record.contains("data") && record["data"].is_object()) return record["data"];
        return std::nullopt;
    }
    Json make_record(const Json &payload) const override {
        // The fixed "now" keeps a record independent of the clock, so equal payloads give equal
        // records.
        return Json{{"format", "velmora_effect_preset"}, {"version", 1}, {"saved_at", "now"}, {"data", payload}};
    }
    std::optional<QString> prompt_name(const QString &, const QString &) override { return answer; }
};

// Stands in for the window around the controller. Edits act straight on records, while warnings,
// labels and restarts are logged in lists, in call order, for the tests to compare.
class FakeTransferHost final : public EffectTransferHost {
public:
    canvas::LayerRecords records;
    QStringList selection;
    QSet<QString> locked;
    // warnings keeps the text without its title, commits the label of each edit that changed
    // something, and restarted the clip ids, duplicates included.
    QStringList warnings, commits, restarted;
    velmora::testing::FakeHostServices services;
    // No value means the clipboard holds no effects, which differs from an empty byte array.
    std::optional<QByteArray> clipboard;
    FakePresetStore presets;
    int locked_messages = 0;

    bool edit_blocked() override { return false; }
    void show_warning(const QString &, const QString &text) override { warnings << text; }
    // Every question is answered with yes, so a confirmation does not stop a test.
    bool ask_question(const QString &, const QString &) override { return true; }
    void show_locked_layer_message() override { ++locked_messages; }
    void show_feature_notice(const QString &) override {}
    void show_restricted_notice(const QString &) override {}
    std::optional<QString> primary_clip_id() const override {
        // The first selected id is the primary clip, so the order in which a test fills selection
        // matters. An empty selection has no primary clip.
        return selection.isEmpty() ? std::nullopt : std::optional(selection.first());
    }
    QStringList selected_clip_ids() const override { return selection; }
    const LayerState *clip(const QString &id) const override { return records.find(id); }
    bool clip_locked(const QString &id) const override { return locked.contains(id); }
    // Each clip gets the same context whatever its id, so differences between clips in these tests
    // come from their kind and from the lock.
    EffectClipContext clip_context(const QString &) const override { return {100, 100, true}; }
    EngineFeatures engine_features() const override { return {true, true, true, true, true}; }
    std::pair<std::int64_t, std::int64_t> sequence_fps() const override { return {30, 1}; }
    std::optional<QByteArray> clipboard_effects() const override { return clipboard; }
    void put_effects_on_clipboard(const QByteArray &bytes) override { clipboard = bytes; }
    // The step is recorded as the window's road records it.
    canvas::LayerEditResult run_edit(const canvas::LayerEdit &edit) override {
        canvas::LayerEditResult result = edit(records);
        // An edit that changed nothing leaves no label, so the size of commits counts effective
        // steps and not calls.
        if (result.changed()) commits << result.label;
        return result;
    }
    void restart_deinterlaced_preview(const QString &id) override { restarted << id; }
    void reapply_clip_audio(const QString &) override {}
    void sync_players() override {}
    EffectPresetStore &effect_presets() override { return presets; }
};

// Makes a clip one second long and 100 by 100, with the id as its name. Everything else stays at
// the LayerState defaults, and the tests compare against those to show that a clip was left alone.
LayerState transfer_clip(const QString &id, ClipKind kind) {
    LayerState c;
    c.layer_id = id;
    c.name = id;
    c.kind = kind;
    c.start_ms = 0;
    c.end_ms = 1000;
    c.width = 100;
    c.height = 100;
    return c;
}

}  // namespace

// Each slot builds its own host and controller, so no state passes from one test to the next. The
// controller is declared after the host and the page, and is therefore destroyed before them.
class TestEffectTransferController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paste_counts_each_category() {
        FakeTransferHost host;
        // The first element names std::pair so that the braced ones after it can take the same
        // type.
        for (const auto &[id, kind] : {std::pair{"v", ClipKind::Video}, {"i", ClipKind::Image}, {"t", ClipKind::Text},
                                       {"x", ClipKind::Video}})
            host.records.insert(id, transfer_clip(id, kind));
        // The locked clip is a video like "v", so its exclusion can come only from the lock and
        // not from its kind.
        host.locked = {QStringLiteral("x")};
        host.selection = {"v", "i", "t", "x"};
        // "extra" is a category without a counter of its own. It checks that an unfamiliar key
        // still shows up in the label and in the metric's category list.
        host.clipboard = R"({"format":"velmora_effects","categories":{"crop":{"left_ratio":0.5},"visual":{"opacity":0.5},"extra":{}}})";
        EffectTransferController controller(host, host.services);
        controller.paste_effects_to_selected(QStringLiteral("all"));
        QCOMPARE(host.services.status_texts().first(), QStringLiteral("ロック中の1クリップを除外して貼り付けます。"));
        QCOMPARE(host.commits, QStringList{"3クリップへクロップ・不透明度・映像フェード・extraを貼り付け"});
        QCOMPARE(host.services.metric_lines().size(), 1);
        // Three of the four clips remain once "x" is set aside. visual counts v, i and t, which
        // makes 3, while crop counts only v and i, which makes 2, because a text clip takes no
        // crop. "extra" is listed but has no count.
        QCOMPARE(host.services.metric_lines().first(),
                 QStringLiteral("effects-paste clips=3 categories=crop+visual+extra transform=0 crop=2 perspective=0 "
                                "shape=0 visual=3 audio=0 color=0 chroma=0 blur=0 shadow=0 deinterlace=0"));
        // 1.0 is the untouched default; had the paste reached the locked clip, the pasted 0.5
        // would be here.
        QCOMPARE(host.records.find("x")->opacity, 1.0);
        // The text clip is one of the three pasted to, yet the crop must pass it by while the
        // opacity applies.
        QCOMPARE(host.records.find("t")->crop_left, std::int64_t(0));
        // The payload has no deinterlace category, so there is no reason to restart a preview.
        QVERIFY(host.restarted.isEmpty());
    }

    void copy_writes_only_the_requested_category() {
        FakeTransferHost host;
        host.records.insert("v", transfer_clip("v", ClipKind::Video));
        host.selection = {"v"};
        EffectTransferController controller(host, host.services);
        controller.copy_selected_effects(QStringLiteral("crop"));
        // QVERIFY leaves the test when it fails, so the dereference below is reached only with a
        // value.
        QVERIFY(host.clipboard);
        // The bytes go back through the real reader, which also proves that a copied payload is
        // one that paste would accept.
        const std::optional<Json> payload = read_effects_clipboard_bytes(*host.clipboard);
        QVERIFY(payload);
        QCOMPARE(effects_payload_category_keys(*payload), QStringList{"crop"});
        QCOMPARE(host.services.metric_lines(), QStringList{"effects-copy layer=v categories=crop"});
        QCOMPARE(host.services.status_texts().last(), QStringLiteral("「v」のクロップをコピーしました。"));
        // "all" on nothing selected.
        host.selection.clear();
        controller.copy_selected_effects(QStringLiteral("all"));
        QCOMPARE(host.services.status_texts().last(), QStringLiteral("エフェクトをコピーするクリップを選択してください。"));
    }

    void save_reports_a_failed_flush() {
        FakeTransferHost host;
        host.records.insert("v", transfer_clip("v", ClipKind::Video));
        host.selection = {"v"};
        host.presets.answer = QStringLiteral("mine");
        host.presets.flush_ok = false;
        EffectTransferController controller(host, host.services);
        controller.save_selected_preset();
        QCOMPARE(host.services.status_texts().last(), QStringLiteral("設定を保存できませんでした。"));
        host.presets.flush_ok = true;
        // The first attempt already put "mine" in the fake store, so this second save meets an
        // existing name. Only the flush result was changed in between.
        controller.save_selected_preset();
        // Only the start of the message is compared; what follows the opening bracket is left
        // open.
        QVERIFY(host.services.status_texts().last().startsWith(QStringLiteral("エフェクトプリセット「mine」を保存しました（")));
    }

    void preset_apply_counts_chosen_categories() {
        FakeTransferHost host;
        host.records.insert("v", transfer_clip("v", ClipKind::Video));
        host.records.insert("a", transfer_clip("a", ClipKind::Audio));
        host.selection = {"v", "a"};
        // The store is filled before the preset bar is connected, so the combo box can list "P"
        // from the start. The crop member is a string on purpose: it must drop out of the label,
        // the categories and the counts.
        host.presets.store["P"] = Json{
            {"data", Json{{"format", "velmora_effects"},
                          {"categories", Json{{"deinterlace", Json{{"mode", "auto"}}}, {"audio", Json{{"volume", 2}}},
                                              {"crop", "not an object"}}}}}};
        InspectorPage page;
        EffectTransferController controller(host, host.services);
        controller.set_page(&page);
        controller.connect_preset_bar();
        // One preset gives two entries, because index 0 is an entry that stands for no preset.
        // That is why the apply button is disabled until index 1 is chosen.
        QCOMPARE(page.effect_user_preset_combo->count(), 2);
        QVERIFY(!page.effect_user_preset_apply_button->isEnabled());
        page.effect_user_preset_combo->setCurrentIndex(1);
        QVERIFY(page.effect_user_preset_apply_button->isEnabled());
        controller.apply_selected_preset();
        QCOMPARE(host.commits, QStringList{"2クリップへエフェクトプリセット「P」を適用"});
        // audio counts both clips, but deinterlace counts only the video. The categories are
        // listed with audio first although the record stores deinterlace first, so the order does
        // not follow the stored JSON.
        QCOMPARE(host.services.metric_lines(), QStringList{"effect-preset-apply clips=2 preset=P categories=audio+deinterlace "
                                           "counts=audio:2,deinterlace:1"});
        QCOMPARE(host.records.find("v")->deinterlace_mode, QStringLiteral("auto"));
        QCOMPARE(host.records.find("a")->volume, 2.0);
        // Only the clip that took the deinterlace mode restarts its preview; the audio clip does
        // not.
        QCOMPARE(host.restarted, QStringList{"v"});

        // A record whose data lacks the format is refused whole.
        host.presets.store["P"]["data"].erase("format");
        controller.apply_selected_preset();
        // The data is still an object, so record_payload returns it; the refusal comes from the
        // format check that follows.
        QCOMPARE(host.warnings, QStringList{"プリセットデータが壊れているため適用できません。"});
        // Still the one step from the first apply: the refused preset adds none, even though its
        // categories are intact.
        QCOMPARE(host.commits.size(), 1);
    }
};

// InspectorPage holds widgets, which need a full QApplication, and QTEST_MAIN supplies one when Qt
// Widgets is in use.
QTEST_MAIN(TestEffectTransferController)
#include "tst_effect_transfer_controller.moc"
