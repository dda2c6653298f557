// Effects copied and pasted in the real window: the Edit menu's copy puts
// the clip's effects alone on the system clipboard, the paste lays them onto
// the unlocked selected clips behind each category's kind gate as one undo
// step, a pasted deinterlace restarts a video's preview, and the effects
// page's preset bar saves, applies and deletes named presets in the
// settings store.
#include "inspector/effect_categories.h"
#include "inspector/effects_payload.h"
#include "inspector/inspector_page.h"
#include "inspector_fixture.h"
#include "inspector_round_trip.h"
#include "services/user_preset_store.h"
#include "shell/menu_bar.h"

#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>

using namespace velmora;
using namespace velmora::testing;
using velmora::inspector::effects_payload_category_keys;
using velmora::inspector::read_effects_clipboard_bytes;

namespace {

QString transfer_status(InspectorWindow &f) { return f.w().statusBar()->currentMessage(); }

void lock_transfer_track(InspectorWindow &f, const QString &track_id) {
    ProjectState state = f.w()._project_state();
    state.tracks.at(track_id).locked = true;
    f.w()._apply_project_state(state, {});
    f.w()._reset_history();
}

void select_transfer_clips(InspectorWindow &f, const QStringList &ids) {
    f.w().select_layers(ids, ids.first());
    f.w()._reset_history();
}

QByteArray clipboard_effects() {
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data ? data->data(inspector::EFFECTS_CLIPBOARD_MIME_TYPE) : QByteArray();
}

void put_clipboard_effects(const QByteArray &bytes) {
    auto *data = new QMimeData();
    data->setData(inspector::EFFECTS_CLIPBOARD_MIME_TYPE, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
    QApplication::processEvents();
}

Json stored_effect_presets() {
    QSettings settings = test::WindowHome::settings();
    return load_user_preset_store(settings, UserPresetKind::Effects);
}

void store_effect_presets(const Json &store) {
    QSettings settings = test::WindowHome::settings();
    save_user_preset_store(settings, UserPresetKind::Effects, store);
}

QStringList stored_names(const Json &store) {
    QStringList names;
    for (const auto &[key, value] : store.items()) names << QString::fromStdString(key);
    return names;
}

// The entry `text` of the clip menu's submenu `submenu`, or null.
::QAction *transfer_submenu_entry(::QMenu *menu, const QString &submenu, const QString &text) {
    for (::QAction *action : menu->actions()) {
        if (!action->menu() || action->text() != submenu) continue;
        for (::QAction *entry : action->menu()->actions())
            if (entry->text() == text) return entry;
    }
    return nullptr;
}

// Opens the clip's menu and picks `text` from `submenu`, as a user does.
bool pick_clip_menu_entry(InspectorWindow &f, const QString &layer_id, const QString &submenu, const QString &text) {
    bool offered = false;
    f.w()._context_menu_chooser = [&](::QMenu *menu, const QPoint &) {
        ::QAction *action = transfer_submenu_entry(menu, submenu, text);
        offered = action && action->isEnabled();
        return offered ? action : nullptr;
    };
    f.w()._show_layer_context_menu(layer_id, {});
    return offered;
}

}  // namespace

class TestMainWindowEffectTransfer : public QObject {
    Q_OBJECT

    test::WindowHome home_;

private Q_SLOTS:
    void init() {
        test::WindowHome::clear_settings();
        QGuiApplication::clipboard()->clear();
    }

    void copy_then_paste_onto_unlocked_clips_as_one_step() {
        InspectorWindow f;
        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &c) {
            c.opacity = 0.5;
            c.drop_shadow_enabled = true;
            c.crop_left = 192;  // a tenth of its 1920 px source
        });
        select_for_inspector_edit(f, QStringLiteral("v1"));
        // Clips on the clipboard are replaced by the effects.
        auto *clips = new QMimeData();
        clips->setData(QStringLiteral("application/x-velmora-clips+json"), "{}");
        QGuiApplication::clipboard()->setMimeData(clips);
        QVERIFY(!f.w().menus->paste_effects_action->isEnabled());

        f.w().menus->copy_effects_action->trigger();
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(data->formats(), QStringList{inspector::EFFECTS_CLIPBOARD_MIME_TYPE});
        QVERIFY(transfer_status(f).endsWith(QStringLiteral("をコピーしました。")));
        QVERIFY(transfer_status(f).contains(QStringLiteral("基本変形（位置・サイズ・回転・反転・アンカー）・不透明度・映像フェード・ドロップシャドウ・クロップ")));
        QTRY_VERIFY(f.w().menus->paste_effects_action->isEnabled());

        // Three targets: the image and the other video change, the text
        // clip's track is locked.
        lock_transfer_track(f, QStringLiteral("t1"));
        select_transfer_clips(f, {QStringLiteral("v2"), QStringLiteral("i1"), QStringLiteral("x1")});
        const Json before = inspector_window_snapshot(f);
        const LayerState text_before = f.clip(QStringLiteral("x1"));
        f.w().menus->paste_effects_action->trigger();

        QCOMPARE(f.steps(), 1);
        QVERIFY2(f.last_label().startsWith(QStringLiteral("2クリップへ基本変形")), qPrintable(f.last_label()));
        QVERIFY(f.last_label().endsWith(QStringLiteral("を貼り付け")));
        QCOMPARE(f.clip(QStringLiteral("v2")).opacity, 0.5);
        QCOMPARE(f.clip(QStringLiteral("i1")).opacity, 0.5);
        QVERIFY(f.clip(QStringLiteral("i1")).drop_shadow_enabled);
        // The crop travels as a ratio: a tenth of the 640 px source of v2.
        QCOMPARE(f.clip(QStringLiteral("v2")).crop_left, qint64(64));
        QVERIFY(f.clip(QStringLiteral("x1")) == text_before);
        QVERIFY(transfer_status(f).startsWith(QStringLiteral("2クリップへ")));
        verify_inspector_window_sound(f);
        verify_inspector_round_trip(f, before, inspector_window_snapshot(f));

        // The same paste again changes nothing and makes no step.
        f.w()._reset_history();
        f.w().menus->paste_effects_action->trigger();
        QCOMPARE(f.steps(), 0);
        QCOMPARE(transfer_status(f), QStringLiteral("選択クリップに適用できるエフェクトがないか、設定値がすでに同じです。"));
    }

    void refusals_leave_clips_and_clipboard() {
        InspectorWindow f;
        // An audio clip whose source has no audio stream offers nothing.
        f.w().layers.value(QStringLiteral("a1"))->video_info->audio_streams.clear();
        select_for_inspector_edit(f, QStringLiteral("a1"));
        f.w().copy_selected_effects(QStringLiteral("all"));
        QCOMPARE(transfer_status(f), QStringLiteral("選択クリップには指定したエフェクトがありません。"));
        QVERIFY(clipboard_effects().isEmpty());
        // A text clip offers no crop.
        select_for_inspector_edit(f, QStringLiteral("x1"));
        f.w().copy_selected_effects(QStringLiteral("crop"));
        QCOMPARE(transfer_status(f), QStringLiteral("選択クリップには指定したエフェクトがありません。"));
        QVERIFY(clipboard_effects().isEmpty());
        f.w().copy_selected_effects(QStringLiteral("shadow"));
        QVERIFY(!clipboard_effects().isEmpty());

        // Pasting a category the clipboard lacks, and a clipboard of another program.
        f.w().paste_effects_to_selected(QStringLiteral("crop"));
        QCOMPARE(transfer_status(f), QStringLiteral("クリップボードに指定したエフェクトがありません。"));
        put_clipboard_effects(R"({"format":"velmora_effects","categories":{"visual":{"opacity":"nan"}}})");
        select_for_inspector_edit(f, QStringLiteral("v1"));
        f.w().paste_effects_to_selected(QStringLiteral("all"));
        QCOMPARE(f.clip(QStringLiteral("v1")).opacity, 1.0);
        QCOMPARE(f.steps(), 0);
        put_clipboard_effects("not json");
        f.w().paste_effects_to_selected(QStringLiteral("all"));
        QCOMPARE(transfer_status(f), QStringLiteral("貼り付け可能なVelmoraエフェクトがありません。"));
        // Every target locked: the locked-clip message, nothing changed.
        put_clipboard_effects(R"({"format":"velmora_effects","categories":{"visual":{"opacity":0.2}}})");
        lock_transfer_track(f, QStringLiteral("t0"));
        select_for_inspector_edit(f, QStringLiteral("v1"));
        f.w().paste_effects_to_selected(QStringLiteral("all"));
        QCOMPARE(f.clip(QStringLiteral("v1")).opacity, 1.0);
        QVERIFY(transfer_status(f).startsWith(QStringLiteral("ロック中のレイヤーは編集できません。")));
    }

    void pasted_deinterlace_restarts_the_video_preview() {
        InspectorWindow f;
        // Only the opacity differs; the deinterlace mode is already the same.
        put_clipboard_effects(
            R"({"format":"velmora_effects","categories":{"visual":{"opacity":0.3},"deinterlace":{"mode":"off"},"audio":{"volume":2}}})");
        select_transfer_clips(f, {QStringLiteral("v2"), QStringLiteral("i1")});
        // A proxy request decides the clip's preview source anew; these
        // sources are no files, so a requested clip loses the stale one.
        const QString stale = QStringLiteral("/nonexistent/stale-proxy.mp4");
        f.w().layers.at(QStringLiteral("v2"))->preview_source_path = stale;
        f.w().layers.at(QStringLiteral("i1"))->preview_source_path = stale;
        f.w().paste_effects_to_selected(QStringLiteral("all"));
        QCOMPARE(f.clip(QStringLiteral("v2")).opacity, 0.3);
        QVERIFY(!f.w().layers.at(QStringLiteral("v2"))->preview_source_path);
        QCOMPARE(f.w().layers.at(QStringLiteral("i1"))->preview_source_path, std::optional<QString>(stale));
        // v2 has no audio stream: the audio category passes it by.
        QCOMPARE(f.clip(QStringLiteral("v2")).volume, 1.0);
        QCOMPARE(f.last_label(), QStringLiteral("2クリップへ不透明度・映像フェード・インターレース解除・音量・音声フェードを貼り付け"));
    }

    void clip_menu_offers_the_clips_categories() {
        InspectorWindow f;
        select_for_inspector_edit(f, QStringLiteral("x1"));
        f.w().copy_selected_effects(QStringLiteral("all"));
        timeline::ClipMenuFacts facts;
        f.w()._clip_command_host->fill_clip_menu_facts(QStringLiteral("v1"), facts);
        QCOMPARE(facts.effect_categories.size(), 10);
        QVERIFY(facts.effects_payload);
        QStringList paste;
        for (const auto &[key, label] : facts.paste_categories) paste << key;
        QCOMPARE(paste, (QStringList{"transform", "visual", "shadow"}));
        f.w()._clip_command_host->fill_clip_menu_facts(QStringLiteral("a1"), facts);
        QVERIFY(facts.paste_categories.isEmpty());
    }

    void clip_menu_copies_and_pastes_one_category() {
        InspectorWindow f;
        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &c) {
            c.crop_top = 108;  // a tenth of its 1080 px source
            c.opacity = 0.5;
        });
        QVERIFY(!pick_clip_menu_entry(f, QStringLiteral("v2"), QStringLiteral("エフェクトを貼り付け"),
                                      QStringLiteral("クロップ")));
        QVERIFY(pick_clip_menu_entry(f, QStringLiteral("v1"), QStringLiteral("エフェクトをコピー"), QStringLiteral("クロップ")));
        const std::optional<Json> copied = read_effects_clipboard_bytes(clipboard_effects());
        QVERIFY(copied);
        QCOMPARE(effects_payload_category_keys(*copied), QStringList{"crop"});

        f.w()._reset_history();
        const Json before = inspector_window_snapshot(f);
        QVERIFY(pick_clip_menu_entry(f, QStringLiteral("v2"), QStringLiteral("エフェクトを貼り付け"), QStringLiteral("クロップ")));
        QCOMPARE(f.clip(QStringLiteral("v2")).crop_top, qint64(36));  // a tenth of 360 px
        QCOMPARE(f.clip(QStringLiteral("v2")).opacity, 1.0);
        QCOMPARE(f.last_label(), QStringLiteral("1クリップへクロップを貼り付け"));
        verify_inspector_round_trip(f, before, inspector_window_snapshot(f));
    }

    void preset_bar_saves_applies_and_deletes() {
        InspectorWindow f;
        inspector::InspectorPage &page = f.page();
        QStringList warnings;
        QStringList questions;
        f.w()._warning_shown = [&](const QString &, const QString &text) { warnings << text; };
        f.w()._question_answer = [&](const QString &, const QString &text) {
            questions << text;
            return true;
        };
        // Only the placeholder: apply and delete stay disabled.
        QCOMPARE(page.effect_user_preset_combo->count(), 1);
        QVERIFY(!page.effect_user_preset_apply_button->isEnabled());
        QVERIFY(!page.effect_user_preset_delete_button->isEnabled());

        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &c) { c.opacity = 0.25; });
        select_for_inspector_edit(f, QStringLiteral("v1"));
        QString typed = QStringLiteral("Title");
        f.w()._preset_name_prompt = [&](const QString &, const QString &) { return typed; };
        QTest::mouseClick(page.effect_user_preset_save_button, Qt::LeftButton);
        QCOMPARE(stored_names(stored_effect_presets()), QStringList{"Title"});
        QCOMPARE(page.effect_user_preset_combo->currentData().toString(), QStringLiteral("Title"));
        QVERIFY(transfer_status(f).startsWith(QStringLiteral("エフェクトプリセット「Title」を保存しました（基本変形")));

        // Another letter case asks, then stands at the end in its own letters.
        typed = QStringLiteral("Other");
        QTest::mouseClick(page.effect_user_preset_save_button, Qt::LeftButton);
        typed = QStringLiteral("title");
        QTest::mouseClick(page.effect_user_preset_save_button, Qt::LeftButton);
        QCOMPARE(questions, QStringList{"「Title」を現在の設定で上書きしますか？"});
        QCOMPARE(stored_names(stored_effect_presets()), (QStringList{"Other", "title"}));

        // Apply the preset onto the image clip: one step under its name.
        select_transfer_clips(f, {QStringLiteral("i1")});
        page.effect_user_preset_combo->setCurrentIndex(page.effect_user_preset_combo->findData(QStringLiteral("title")));
        QVERIFY(page.effect_user_preset_apply_button->isEnabled());
        const Json before = inspector_window_snapshot(f);
        QTest::mouseClick(page.effect_user_preset_apply_button, Qt::LeftButton);
        QCOMPARE(f.clip(QStringLiteral("i1")).opacity, 0.25);
        QCOMPARE(f.last_label(), QStringLiteral("1クリップへエフェクトプリセット「title」を適用"));
        verify_inspector_round_trip(f, before, inspector_window_snapshot(f));

        // Delete asks and removes it; the first item is selected again.
        QTest::mouseClick(page.effect_user_preset_delete_button, Qt::LeftButton);
        QCOMPARE(stored_names(stored_effect_presets()), QStringList{"Other"});
        QCOMPARE(page.effect_user_preset_combo->currentIndex(), 0);
        QVERIFY(warnings.isEmpty());
    }

    void preset_refusals() {
        InspectorWindow f;
        inspector::InspectorPage &page = f.page();
        QStringList warnings;
        f.w()._warning_shown = [&](const QString &, const QString &text) { warnings << text; };
        f.w()._question_answer = [](const QString &, const QString &) { return true; };
        // A full store refuses a new name; a record without a format refuses apply.
        Json store = Json::object();
        for (int i = 0; i < 100; ++i)
            store[QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0')).toStdString()] =
                Json{{"format", "velmora_effect_preset"}, {"version", 1}, {"saved_at", ""}, {"data", Json::object()}};
        store_effect_presets(store);
        f.w()._refresh_effect_user_preset_combo(QStringLiteral("P000"));
        QCOMPARE(page.effect_user_preset_combo->count(), 101);
        QCOMPARE(page.effect_user_preset_combo->currentData().toString(), QStringLiteral("p000"));
        select_for_inspector_edit(f, QStringLiteral("v1"));
        f.w()._preset_name_prompt = [](const QString &, const QString &) { return QStringLiteral("new one"); };
        QTest::mouseClick(page.effect_user_preset_save_button, Qt::LeftButton);
        QCOMPARE(warnings, QStringList{"保存できるプリセットは100件までです。"});
        QCOMPARE(stored_effect_presets().size(), std::size_t(100));

        QTest::mouseClick(page.effect_user_preset_apply_button, Qt::LeftButton);
        QCOMPARE(warnings.last(), QStringLiteral("プリセットデータが壊れているため適用できません。"));
        QCOMPARE(f.steps(), 0);

        // Blanks only: the prompt refuses the name itself.
        QStringList information;
        f.w()._information_shown = [&](const QString &, const QString &text) { information << text; };
        f.w()._preset_name_prompt = [](const QString &, const QString &) { return QStringLiteral(" \n "); };
        QTest::mouseClick(page.effect_user_preset_save_button, Qt::LeftButton);
        QCOMPARE(information, QStringList{"プリセット名を入力してください。"});

        // A name that is no longer stored only refills the combo.
        store_effect_presets(Json::object());
        QTest::mouseClick(page.effect_user_preset_delete_button, Qt::LeftButton);
        QCOMPARE(page.effect_user_preset_combo->count(), 1);
    }
};

QTEST_MAIN(TestMainWindowEffectTransfer)
#include "tst_mainwindow_effect_transfer.moc"
