// The sequence settings controller on a fake host: when the page counts as
// staged, drop frame kept to the rates that have it, the canvas colour
// staged, and the user presets saved, overwritten, deleted and applied
// through the host's store, with every refusal leaving the store alone.
#include "shell/widget_kit.h"
#include "support/fake_host_services.h"
#include "timeline/sequence_settings_controller.h"
#include "timeline/sequence_settings_page.h"

#include <QStandardItemModel>
#include <QTest>

#include <memory>

using namespace velmora;
using namespace velmora::timeline;

namespace {

// Plays the window for the controller. A test sets typed_name, answer and picked before a call and
// reads the lists and counters afterwards. The one answer serves every yes or no question, so a
// test that needs different replies changes it between calls.
class FakeSequenceHost final : public SequenceSettingsHost {
public:
    SequenceSettingsValues applied;
    velmora::testing::FakeHostServices services{true};
    bool restoring = false;
    // The still time in use, in milliseconds. It follows each remember call, while stored_still_ms
    // moves only when the caller asks to persist, so -1 there means that nothing was ever written
    // to the settings.
    int still_ms = 5000;
    int stored_still_ms = -1;  // what reached the settings store
    Json store = Json::object();
    // Without a value the name dialog was cancelled; a blank string is a name that was typed and
    // has to be refused with a warning.
    std::optional<QString> typed_name;
    bool answer = true;
    std::optional<QColor> picked;
    QStringList questions;
    QStringList warnings;
    QList<QColor> offered;
    int shown_again = 0;
    int touched_without_sequence = 0;
    QList<SequenceApplyRequest> requests;
    // Not owned. It has to be set before the controller applies anything, since
    // show_applied_settings and apply_sequence use it without a null check.
    SequenceSettingsPage *page = nullptr;

    SequenceSettingsValues applied_settings() const override { return applied; }
    bool restoring_snapshot() const override { return restoring; }
    int remembered_still_duration_ms() const override { return still_ms; }
    void remember_still_duration_ms(int ms, bool persist) override {
        still_ms = ms;
        if (persist) stored_still_ms = ms;
    }
    Json load_preset_store() const override { return store; }
    void save_preset_store(const Json &value) override { store = value; }
    std::optional<QString> prompt_preset_name(const QString &, const QString &) override { return typed_name; }
    bool ask_question(const QString &title, const QString &) override {
        questions << title;
        return answer;
    }
    void show_warning(const QString &, const QString &text) override { warnings << text; }
    std::optional<QColor> pick_canvas_colour(const QColor &initial) override {
        offered << initial;
        return picked;
    }
    // The count lets a test tell a page put back by the controller from one that was never
    // changed. The pending mark is cleared last, so that a mark left by the widgets' signals while
    // the page is filled does not survive.
    void show_applied_settings() override {
        ++shown_again;
        page->show_settings(applied);
        page->set_pending(false);
    }
    void note_settings_touched_without_sequence() override { ++touched_without_sequence; }
    // The window's side: the request becomes the applied settings.
    void apply_sequence(const SequenceApplyRequest &request) override {
        // The request is kept before its values become the applied ones. From then on
        // applied_settings returns them, so a second apply of the same page finds no difference.
        requests.append(request);
        applied = request.values;
        page->show_settings(applied);
        page->set_pending(false);
    }
};

// The order of the members matters: the controller holds on to the host, its services and the raw
// page pointer, so it is declared last, built last and destroyed first. As the context object of
// the connections below, it also ends them when it goes.
struct SettingsFixture {
    FakeSequenceHost host;
    // The same 5000 ms that the host remembers, so page and host start with equal still times.
    std::unique_ptr<SequenceSettingsPage> page = std::make_unique<SequenceSettingsPage>(5000);
    SequenceSettingsController controller{host, host.services, page.get()};
    SettingsFixture() {
        host.page = page.get();
        controller.connect_page();
        // The page is filled before the connections below exist, so this first filling cannot
        // reach mark_pending through them.
        page->show_settings(host.applied);
        // The window's wiring of the staged widgets.
        SequenceSettingsPage *p = page.get();
        // The page's handler takes the preset by its text, so the index is translated first. This
        // connection does not call mark_pending itself.
        QObject::connect(page->canvas_preset_combo, &::QComboBox::currentIndexChanged, &controller,
                         [p](int index) { p->on_canvas_preset_changed(p->canvas_preset_combo->itemText(index)); });
        // The width is the canvas size wired here, so tests that type a size and expect it to
        // count as staged do it through this spin box.
        QObject::connect(page->canvas_width_spin, &::QSpinBox::valueChanged, &controller,
                         [this] { controller.mark_pending(); });
        QObject::connect(page->sequence_fps_combo, &::QComboBox::currentTextChanged, &controller,
                         [this] { controller.mark_pending(); });
        QObject::connect(page->sequence_timecode_combo, &::QComboBox::currentTextChanged, &controller,
                         [this] { controller.mark_pending(); });
        // The host's store is still empty here. A test that writes to the store directly has to
        // refresh the list again before it can select the entry.
        controller.refresh_preset_combo();
    }
    // Saves the page as it stands under `name`.
    void save_as(const QString &name) {
        // The name stays set after the call, so a later save would get it again; a test that wants
        // a cancelled dialog resets it first.
        host.typed_name = name;
        controller.save_current_preset();
    }
};

// An entry that does not fit the rate stays in the list and is greyed out, so its state is read
// from the item model. The entry must exist: findText gives -1 for a missing one, and there is no
// item at that row.
bool df_enabled(const SequenceSettingsPage &page) {
    auto *model = qobject_cast<QStandardItemModel *>(page.sequence_timecode_combo->model());
    return model->item(page.sequence_timecode_combo->findText(QStringLiteral("DF")))->isEnabled();
}

}  // namespace

// Qt Test runs each private slot as a test, except one ending in _data, which supplies the rows
// for its namesake. The tests each build their own SettingsFixture, so no store, page or answer
// carries over, not even between rows.
class TestSequenceSettingsController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void the_page_is_pending_only_while_it_differs_from_the_applied_settings() {
        SettingsFixture f;
        QVERIFY(!f.page->is_pending());
        f.page->canvas_preset_combo->setCurrentText(CUSTOM_CANVAS_PRESET);
        f.page->canvas_width_spin->setValue(1300);
        QVERIFY(f.page->is_pending());
        QVERIFY(f.page->apply_sequence_button->isEnabled());
        QVERIFY(!f.page->sequence_apply_hint->isHidden());
        // 1280 is the applied width. Going back to it clears the mark, so pending is the result of
        // comparing values and not a flag that any edit sets for good.
        f.page->canvas_width_spin->setValue(1280);
        QVERIFY(!f.page->is_pending());
        QVERIFY(!f.page->apply_sequence_button->isEnabled());

        // A snapshot being restored moves the widgets without staging.
        f.host.restoring = true;
        // 1400 differs from the applied 1280, so the page can stay clean only because the host
        // says that a snapshot is being restored.
        f.page->canvas_width_spin->setValue(1400);
        QVERIFY(!f.page->is_pending());
    }

    void drop_frame_is_kept_to_the_rates_that_have_it() {
        SettingsFixture f;
        QVERIFY(df_enabled(*f.page));  // 29.97 fps
        f.page->sequence_timecode_combo->setCurrentText(QStringLiteral("DF"));
        QVERIFY(f.page->is_pending());
        f.page->sequence_fps_combo->setCurrentText(QStringLiteral("30 fps"));
        // The choice itself moves to NDF, besides the DF entry being disabled; otherwise the combo
        // would go on showing a mode that 30 fps does not have.
        QCOMPARE(f.page->sequence_timecode_combo->currentText(), QStringLiteral("NDF"));
        QVERIFY(!df_enabled(*f.page));
        // The third element of the tuple is the mode. What the controller would apply has to agree
        // with what the combo shows.
        QCOMPARE(std::get<2>(f.controller.staged_rate_and_mode()), QStringLiteral("NDF"));
        f.page->sequence_fps_combo->setCurrentText(QStringLiteral("59.94 fps"));
        QVERIFY(df_enabled(*f.page));
    }

    void the_canvas_colour_is_staged_and_a_cancel_keeps_it() {
        SettingsFixture f;
        f.host.picked = QColor(QStringLiteral("#336699"));
        f.controller.choose_canvas_color();
        // The dialog opens on the staged colour. Nothing is staged yet, so that is the applied
        // black; the second call below is offered #336699 instead.
        QCOMPARE(f.host.offered, QList<QColor>{QColor(QStringLiteral("#000000"))});
        QCOMPARE(f.page->canvas_color_button->text(), QStringLiteral("背景色：#336699"));
        QVERIFY(f.page->is_pending());
        // Choosing a colour only stages it; the applied settings keep the old one until an apply.
        QCOMPARE(f.host.applied.color, QStringLiteral("#000000"));
        // No value means that the colour dialog was cancelled.
        f.host.picked.reset();
        f.controller.choose_canvas_color();
        QCOMPARE(f.host.offered.last(), QColor(QStringLiteral("#336699")));
        QCOMPARE(f.page->pending_canvas_color, QColor(QStringLiteral("#336699")));
    }

    void saving_stores_the_staged_page_under_a_normalised_name() {
        SettingsFixture f;
        f.page->canvas_preset_combo->setCurrentText(QStringLiteral("1080×1920（9:16・縦動画）"));
        f.page->default_still_duration_spin->setValue(2.5);
        // The spaces in front and the line break at the end are dropped, while the space inside
        // the name stays.
        f.save_as(QStringLiteral("  縦 動画\n"));
        QCOMPARE(f.page->sequence_user_preset_combo->currentText(), QStringLiteral("縦 動画"));
        QVERIFY(f.page->sequence_user_preset_apply_button->isEnabled());
        QVERIFY(f.page->sequence_user_preset_delete_button->isEnabled());
        QCOMPARE(f.host.store.size(), std::size_t(1));
        // The store holds a record around the payload. The helper gives an empty optional for a
        // record it does not accept, so it is checked before it is read.
        const auto payload =
            user_preset_record_payload(f.host.store.at("縦 動画"), SEQUENCE_PRESET_RECORD_FORMAT);
        QVERIFY(payload);
        QCOMPARE((*payload)["canvas"]["width"].get<std::int64_t>(), std::int64_t(1080));
        // The spin box counts seconds and the record milliseconds: 2.5 becomes 2500.
        QCOMPARE((*payload)["still_duration_ms"].get<std::int64_t>(), std::int64_t(2500));
        QCOMPARE(f.host.services.status_texts().last(), QStringLiteral("シーケンス・静止画プリセット「縦 動画」を保存しました。"));
    }

    void a_refused_save_leaves_the_store_alone_data() {
        QTest::addColumn<QString>("case_name");
        QTest::newRow("cancelled") << "cancelled";
        QTest::newRow("blank name") << "blank";
        QTest::newRow("overwrite declined") << "declined";
        QTest::newRow("store full") << "full";
    }
    void a_refused_save_leaves_the_store_alone() {
        QFETCH(QString, case_name);
        SettingsFixture f;
        // Every case starts with one saved entry, so there is something in the store that a
        // refused save could damage.
        f.save_as(QStringLiteral("Fast"));
        if (case_name == QLatin1String("full")) {
            const Json record = f.host.store.at("Fast");
            // Starting at 1 leaves room for "Fast": the loop adds one entry fewer than the limit,
            // so the store ends exactly full. With a limit of 100 that is 99 copies and the first
            // entry.
            for (int i = 1; i < MAX_SEQUENCE_USER_PRESETS; ++i)
                f.host.store[QStringLiteral("p%1").arg(i).toStdString()] = record;
        }
        // Taken after the filling, so that the comparison at the end covers the full store too.
        const Json before = f.host.store;
        f.host.warnings.clear();
        f.host.answer = false;
        // The page now differs from the saved entry, so a record written by mistake would differ
        // in its content and not just in its name.
        f.page->sequence_fps_combo->setCurrentText(QStringLiteral("60 fps"));
        if (case_name == QLatin1String("cancelled")) {
            f.host.typed_name.reset();
            f.controller.save_current_preset();
        } else if (case_name == QLatin1String("blank")) {
            f.save_as(QStringLiteral(" \n "));
            QCOMPARE(f.host.warnings, QStringList{QStringLiteral("プリセット名を入力してください。")});
        } else if (case_name == QLatin1String("declined")) {
            f.save_as(QStringLiteral("fast"));  // the same name without regard to case
            QCOMPARE(f.host.questions, QStringList{QStringLiteral("シーケンス・静止画プリセットを上書き")});
        } else {
            // A new name needs one more place, which the full store does not have; an overwrite
            // would not add to the count.
            f.save_as(QStringLiteral("new one"));
            QCOMPARE(f.host.warnings, QStringList{QStringLiteral("保存できるプリセットは100件までです。")});
        }
        QVERIFY2(f.host.store == before, f.host.store.dump().c_str());
    }

    void an_accepted_overwrite_replaces_the_entry_under_the_new_spelling() {
        SettingsFixture f;
        f.save_as(QStringLiteral("Fast"));
        f.page->sequence_fps_combo->setCurrentText(QStringLiteral("60 fps"));
        f.save_as(QStringLiteral("fast"));
        // One entry, not two: the record under "Fast" has to go when the one under "fast" is
        // written, because names that differ only in case are the same preset.
        QCOMPARE(f.host.store.size(), std::size_t(1));
        QVERIFY(f.host.store.contains("fast"));
        const auto payload = user_preset_record_payload(f.host.store.at("fast"), SEQUENCE_PRESET_RECORD_FORMAT);
        // 60 comes from the second save; the first one held the numerator 30000 of 29.97 fps.
        QCOMPARE((*payload)["sequence"]["fps_num"].get<std::int64_t>(), std::int64_t(60));
    }

    void deleting_asks_first() {
        SettingsFixture f;
        f.save_as(QStringLiteral("gone"));
        f.host.answer = false;
        // Saving has left "gone" selected, so there is no need to choose it. The refusal keeps it
        // selected as well, and the second call acts on the same entry.
        f.controller.delete_selected_preset();
        QCOMPARE(f.host.store.size(), std::size_t(1));
        f.host.answer = true;
        f.controller.delete_selected_preset();
        QCOMPARE(f.host.store.size(), std::size_t(0));
        // Index 0 is the entry that stands for no preset, which is why the apply button is off
        // again.
        QCOMPARE(f.page->sequence_user_preset_combo->currentIndex(), 0);
        QVERIFY(!f.page->sequence_user_preset_apply_button->isEnabled());
        QCOMPARE(f.host.services.status_texts().last(), QStringLiteral("シーケンス・静止画プリセット「gone」を削除しました。"));
    }

    void applying_a_preset_stages_and_applies_it() {
        SettingsFixture f;
        f.page->sequence_fps_combo->setCurrentText(QStringLiteral("25 fps"));
        f.page->default_still_duration_spin->setValue(2.0);
        f.save_as(QStringLiteral("pal"));
        // The page goes back to the applied 29.97 fps, so that the 25 fps found later can come
        // only from the preset.
        f.page->show_settings(f.host.applied);
        f.page->set_pending(false);
        // Differs from the preset's 2.0 s and from the host's 5.0 s, so each possible source of
        // the final still time would show.
        f.page->default_still_duration_spin->setValue(7.0);

        f.controller.apply_selected_preset();
        QCOMPARE(f.host.requests.size(), 1);
        QCOMPARE(f.host.applied.fps_num, std::int64_t(25));
        // This value starts at -1, so 2000 proves that the preset's still time was persisted and
        // not merely shown.
        QCOMPARE(f.host.stored_still_ms, 2000);
        QCOMPARE(f.host.services.status_texts().last(), QStringLiteral("シーケンス・静止画プリセット「pal」を適用しました。"));
    }

    void a_preset_the_host_does_not_take_gives_back_the_still_time() {
        SettingsFixture f;
        f.page->sequence_fps_combo->setCurrentText(QStringLiteral("60 fps"));
        f.page->default_still_duration_spin->setValue(1.0);
        f.save_as(QStringLiteral("fast"));
        f.page->show_settings(f.host.applied);
        f.page->default_still_duration_spin->setValue(3.0);
        // Makes 3000 ms the value in use and the stored one, the state that the refused preset has
        // to give back.
        f.controller.persist_still_duration();
        f.host.answer = false;  // the rate question

        // The preset carries 60 fps and 1.0 s. The new rate raises the question, and the refusal
        // has to undo the still time as well, although that is no part of the sequence's rate.
        f.controller.apply_selected_preset();
        QCOMPARE(f.host.questions, QStringList{QStringLiteral("シーケンス設定を変更")});
        QCOMPARE(f.host.shown_again, 1);
        QCOMPARE(f.host.applied.fps_num, std::int64_t(30000));
        // The still time lives in three places, the host's value, the settings store and the spin
        // box, and each is checked to be back at 3 seconds.
        QCOMPARE(f.host.still_ms, 3000);
        QCOMPARE(f.host.stored_still_ms, 3000);
        QCOMPARE(f.page->default_still_duration_spin->value(), 3.0);
        QCOMPARE(f.host.services.status_texts().last(), QStringLiteral("シーケンス・静止画プリセットの適用を取り消しました。"));
    }

    void applying_carries_the_staged_page_out_once() {
        SettingsFixture f;
        f.page->canvas_preset_combo->setCurrentText(QStringLiteral("1920×1080（16:9）"));
        f.page->audio_sync_accuracy_combo->setCurrentIndex(3);
        f.controller.apply();
        QCOMPARE(f.host.requests.size(), 1);
        const SequenceApplyRequest &r = f.host.requests.first();
        QCOMPARE(r.values.width, 1920);
        QCOMPARE(r.values.height, 1080);
        // The request carries the width from before the change, because by now the host's applied
        // settings already hold the new one.
        QCOMPARE(r.old_width, 1280);
        QVERIFY2(r.scale_clips, "the page scales clips by default");
        QVERIFY(r.sync_changed);
        QVERIFY2(f.host.questions.isEmpty(), "only a new rate or mode is asked about");
        // The same page again changes nothing and only clears the pending state.
        f.controller.apply();
        QCOMPARE(f.host.requests.size(), 1);
        QVERIFY(!f.page->is_pending());
    }

    void a_new_rate_is_asked_about_only_with_a_sequence() {
        SettingsFixture f;
        f.host.answer = false;
        f.page->sequence_fps_combo->setCurrentText(QStringLiteral("25 fps"));
        f.controller.apply();
        QCOMPARE(f.host.questions.size(), 1);
        QVERIFY(f.host.requests.isEmpty());
        QCOMPARE(f.page->sequence_fps_combo->currentText(), QStringLiteral("29.97 fps"));

        // The answer is still no. Without a sequence the apply goes through all the same, and the
        // count of questions stays at 1, so nothing was asked.
        f.host.services.sequence = false;
        f.page->sequence_fps_combo->setCurrentText(QStringLiteral("25 fps"));
        f.controller.apply();
        QCOMPARE(f.host.questions.size(), 1);
        QCOMPARE(f.host.requests.size(), 1);
        QCOMPARE(f.host.requests.first().values.fps_num, std::int64_t(25));
        // Nothing to change without a sequence still counts as the user's choice.
        f.controller.apply();
        // The page equals the applied 25 fps by now, so no request is sent and the host is told of
        // the choice through this call instead.
        QCOMPARE(f.host.touched_without_sequence, 1);
    }

    void a_broken_preset_is_refused_with_a_warning() {
        SettingsFixture f;
        Json record = sequence_user_preset_record(f.controller.current_preset_payload(), QStringLiteral("x"));
        // Only a value inside the payload is spoiled, while the record around it stays well
        // formed, so it is the check of the data that has to refuse it.
        record["data"]["sequence"]["fps_num"] = 7;  // no preset rate
        f.host.store["broken"] = record;
        f.controller.refresh_preset_combo(QStringLiteral("broken"));
        // The broken entry can still be listed and selected; its data is judged when it is
        // applied.
        QCOMPARE(f.page->selected_preset_name(), QStringLiteral("broken"));
        f.controller.apply_selected_preset();
        QCOMPARE(f.host.warnings, QStringList{QStringLiteral("プリセットデータが壊れているため適用できません。")});
        QVERIFY(f.host.requests.isEmpty());
    }
};

// The page is made of widgets, which need a QApplication; this macro creates one when Qt Widgets
// is in use.
QTEST_MAIN(TestSequenceSettingsController)
#include "tst_sequence_settings_controller.moc"
