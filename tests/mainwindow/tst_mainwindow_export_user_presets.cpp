// Export user presets through the window's export settings dialog: the
// preset row saves under a normalised name, asks before overwriting (a
// case variant takes the new spelling), refuses the 101st preset while an
// overwrite still works, applies a stored preset onto the dialog's
// controls (never the folder; the base name takes the profile's
// extension) and refuses broken or unusable presets without a change.
#include "engines/engine_audit_fixtures.h"
#include "engines/engine_fixtures.h"
#include "export/export_road_controller.h"
#include "export/export_settings_dialog.h"
#include "export/export_user_presets.h"
#include "mainwindow/app.h"
#include "services/user_preset_store.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Sets up one window per test with a faked engine audit and the three user prompts replaced by
// lambdas, so that no modal box blocks a click and each warning or question can be checked
// afterwards. Members are destroyed in reverse order, so the window goes before the engine folder,
// the output folder and the settings home that it was built on.
struct ExportPresetFixture {
    test::WindowHome home;
    QTemporaryDir out;
    QTemporaryDir engine_dir;
    std::unique_ptr<MainWindow> window;
    QStringList warnings;
    QStringList questions;
    // Read when a question is asked, so a test sets it before the click that leads to the
    // question.
    bool answer_yes = true;
    QString typed_name;

    ExportPresetFixture() {
        // Must come before the window is built, so that presets stored by an earlier test are gone
        // when it starts.
        test::WindowHome::clear_settings();
        window = std::make_unique<MainWindow>();
        MainWindow &w = *window;
        make_fake_engine(engine_dir.filePath(QStringLiteral("lgpl")));
        // Only the LGPL engine passes the audit and the other one is missing. That makes a GPL
        // profile unusable here, which the HEVC refusal below depends on.
        EngineSpec lgpl = healthy_lgpl();
        lgpl.root = engine_dir.filePath(QStringLiteral("lgpl"));
        const engines::DualFFmpegAudit audit = make_audit(lgpl, missing_engine());
        // The audit is captured by value because the window calls this after the constructor has
        // returned. The engine folder and the cancel event are ignored, so the result is the same
        // on every call.
        w._engines->set_audit_call([audit](const QString &, const engines::CancelEvent *) { return audit; });
        // Title and text are joined with a bar, so one string comparison checks both.
        w._warning_shown = [this](const QString &title, const QString &text) { warnings << title + u'|' + text; };
        w._question_answer = [this](const QString &title, const QString &text) {
            questions << title + u'|' + text;
            return answer_yes;
        };
        // The optional is filled even for an empty name, so the prompt counts as answered and
        // never as cancelled.
        w._preset_name_prompt = [this](const QString &, const QString &) { return std::optional<QString>(typed_name); };
    }
    MainWindow &w() { return *window; }
    ExportSettingsDialog &dialog() { return *w().export_road()->settings_dialog(); }
    // Reads the settings through its own QSettings object, so the tests compare what was really
    // saved and not what the pull-down shows.
    static Json store() {
        QSettings settings = test::WindowHome::settings();
        return load_user_preset_store(settings, UserPresetKind::Export);
    }
    // Replaces the whole store behind the window's back. The pull-down is not told, so a test that
    // needs the new entries in it calls select() afterwards. It returns void because QVERIFY
    // leaves the function without a value.
    static void write_store(const Json &store) {
        QSettings settings = test::WindowHome::settings();
        QVERIFY(save_user_preset_store(settings, UserPresetKind::Export, store));
    }
    // The name has to be set before the click, since the prompt reads it during the click. The
    // question and the save happen within the same click, so callers check the result straight
    // away.
    void save_as(const QString &name) {
        typed_name = name;
        QTest::mouseClick(dialog().export_user_preset_save_button, Qt::LeftButton);
    }
    // Refills the pull-down with the wanted name as the selection, then compares the item's data,
    // which proves that the entry was found and that the selection did not stay on another item.
    void select(const QString &name) {
        w()._refresh_export_user_preset_combo(name);
        QCOMPARE(dialog().export_user_preset_combo->currentData().toString(), name);
    }
};

QStringList stored_names() { return sorted_user_preset_names(ExportPresetFixture::store()); }

// Lays the given fields over a bare format and version, so a test names only the settings it cares
// about. A field called format or version would replace the default.
Json export_payload(const Json &fields) {
    Json payload = Json{{"format", "velmora_export_preset"}, {"version", 1}};
    for (auto it = fields.begin(); it != fields.end(); ++it) payload[it.key()] = *it;
    return payload;
}

}  // namespace

class TestMainWindowExportUserPresets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A name typed with line breaks and repeated blanks is stored with
    // single blanks; a case variant asks to overwrite and keeps the new
    // spelling; "No" changes nothing.
    void save_normalises_and_overwrites_a_case_variant() {
        ExportPresetFixture f;
        f.save_as(QStringLiteral("  My\n  Preset "));
        QCOMPARE(stored_names(), QStringList{QStringLiteral("My Preset")});
        QCOMPARE(f.dialog().export_user_preset_combo->currentText(), QStringLiteral("My Preset"));
        QVERIFY(f.dialog().export_user_preset_apply_button->isEnabled());
        QCOMPARE(f.w().statusBar()->currentMessage(), QStringLiteral("書き出しプリセット「My Preset」を保存しました。"));
        // The stored entry has two levels: an outer record with its own format, and the preset's
        // payload under "data".
        const Json record = f.store().at("My Preset");
        QCOMPARE(json_qstring(record.at("format")), QStringLiteral("velmora_export_preset_record"));
        QCOMPARE(json_qstring(record.at("data").at("format")), QStringLiteral("velmora_export_preset"));
        QVERIFY(!record.at("data").contains("output_dir"));

        // The typed name differs from the stored one only in case. The question quotes the stored
        // spelling, "My Preset", not the typed one.
        f.answer_yes = false;
        f.save_as(QStringLiteral("MY preset"));
        QCOMPARE(f.questions, QStringList{QStringLiteral("書き出しプリセットを上書き|「My Preset」を現在の設定で上書きしますか？")});
        QCOMPARE(stored_names(), QStringList{QStringLiteral("My Preset")});

        f.answer_yes = true;
        f.save_as(QStringLiteral("MY preset"));
        QCOMPARE(stored_names(), QStringList{QStringLiteral("MY preset")});
        QCOMPARE(f.dialog().export_user_preset_combo->currentText(), QStringLiteral("MY preset"));
        QVERIFY(f.warnings.isEmpty());
    }

    // With 100 presets a new name is refused; an existing one (any case)
    // is still overwritten after the question.
    void the_hundred_and_first_is_refused_while_overwriting_works() {
        ExportPresetFixture f;
        Json full = Json::object();
        // One payload without settings serves all the entries, because only their names and number
        // matter here.
        const Json record = user_preset_record(UserPresetKind::Export, export_payload(Json::object()), QString());
        // The number is padded to three digits, so i = 7 gives "p007", the entry that "P007"
        // overwrites below.
        for (int i = 0; i < USER_PRESET_LIMIT_PER_KIND; ++i)
            full[QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0')).toStdString()] = record;
        // The pull-down is not refreshed after this, so the refusal shows that saving counts the
        // stored presets and not the items on show.
        f.write_store(full);
        f.save_as(QStringLiteral("extra"));
        QCOMPARE(f.warnings, QStringList{QStringLiteral("書き出しプリセット|保存できるプリセットは100件までです。")});
        QCOMPARE(stored_names().size(), USER_PRESET_LIMIT_PER_KIND);
        QVERIFY(!stored_names().contains(QStringLiteral("extra")));

        // Replaces "p007", so the count stays at the limit. One question in total also shows that
        // "extra" was refused without asking.
        f.save_as(QStringLiteral("P007"));
        QCOMPARE(f.questions.size(), 1);
        QCOMPARE(stored_names().size(), USER_PRESET_LIMIT_PER_KIND);
        QVERIFY(stored_names().contains(QStringLiteral("P007")));
        QVERIFY(!stored_names().contains(QStringLiteral("p007")));
    }

    // A MOV preset: the built-in pull-down ends on "カスタム", the profile
    // and the pull-downs follow the payload (a legacy resolution label
    // read as the sequence's), fast start stays off and disabled, the
    // folder is kept and the base name takes ".mov".
    void applying_a_mov_preset_sets_the_dialog_but_not_the_folder() {
        ExportPresetFixture f;
        // The audit arrives through the event loop, and whether a profile may be applied depends
        // on it, so the test waits for it before the click.
        QTRY_VERIFY(f.w()._engines->audit());
        ExportSettingsDialog &d = f.dialog();
        // Both fields get known values first: the folder must survive the preset, while the name
        // must change from "clip.mp4" to "clip.mov".
        d.output_dir_edit->setText(f.out.path());
        d.output_name_edit->setText(QStringLiteral("clip.mp4"));
        // The tags in the name show whether it is displayed literally. The payload asks for fast
        // start on purpose: the MOV profile has to win over it.
        f.write_store(Json{{"Master <b>MOV</b>",
                            user_preset_record(UserPresetKind::Export,
                                               export_payload(Json{{"export_profile", "high_quality_mov"},
                                                                   {"resolution", "キャンバス"},
                                                                   {"fps", "25 fps"},
                                                                   {"quality", 30},
                                                                   {"faststart", true},
                                                                   {"normalize", false}}),
                                               QString())}});
        f.select(QStringLiteral("Master <b>MOV</b>"));
        QTest::mouseClick(d.export_user_preset_apply_button, Qt::LeftButton);
        QVERIFY2(f.warnings.isEmpty(), qPrintable(f.warnings.join(u'\n')));
        QCOMPARE(d.preset_combo->currentText(), QStringLiteral("カスタム"));
        QCOMPARE(d.export_profile_combo->currentData().toString(), QStringLiteral("high_quality_mov"));
        QCOMPARE(d.resolution_combo->currentText(), QStringLiteral("シーケンスの解像度"));
        QCOMPARE(d.fps_combo->currentText(), QStringLiteral("25 fps"));
        QCOMPARE(d.quality_spin->value(), 30);
        QVERIFY(!d.normalize_checkbox->isChecked());
        QVERIFY(!d.faststart_checkbox->isChecked());
        QVERIFY(!d.faststart_checkbox->isEnabled());
        QCOMPARE(d.output_dir_edit->text(), f.out.path());
        QCOMPARE(d.output_name_edit->text(), QStringLiteral("clip.mov"));
        QCOMPARE(d.preset_description->text(), QStringLiteral("ユーザープリセット「Master <b>MOV</b>」"));
        QCOMPARE(d.preset_description->textFormat(), Qt::PlainText);
        QCOMPARE(f.w().statusBar()->currentMessage(),
                 QStringLiteral("書き出しプリセット「Master <b>MOV</b>」を適用しました。"));
    }

    // Refusals change nothing: a record without a payload, and a profile
    // the engine audit did not pass here (derived from "libx265").
    void unusable_presets_are_refused_without_a_change_data() {
        // The entry is the raw JSON stored under the name "bad"; the warning is the expected title
        // and text joined with a bar.
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("warning");
        QTest::newRow("record without data")
            << QByteArray(R"({"format":"velmora_export_preset_record","version":1,"data":"x"})")
            << QStringLiteral("書き出しプリセット|プリセットデータが壊れているため適用できません。");
        // The outer record is valid here, but its payload carries the format of another kind of
        // preset.
        QTest::newRow("record of another kind")
            << QByteArray(R"({"format":"velmora_export_preset_record","version":1,"data":{"format":"velmora_text_style"}})")
                                      << QStringLiteral("書き出しプリセット|プリセットデータが壊れているため適用できません。");
        // A bare payload without the outer record. It is still read as a preset, since the refusal
        // names the profile found from the encoder key and does not call the data broken.
        QTest::newRow("hevc without its engine")
            << QByteArray(R"({"format":"velmora_export_preset","encoder_key":"libx265","quality":40})")
            << QStringLiteral("書き出し形式を使用できません|このプリセットは「CPU HEVC MP4（GPL）」を使用します。\n\n"
                              "設定値とプリセットは保持されていますが、必要なFFmpeg実処理試験に合格するまで新しいプロジェクトへは適用しません。");
    }
    void unusable_presets_are_refused_without_a_change() {
        QFETCH(QByteArray, entry);
        QFETCH(QString, warning);
        ExportPresetFixture f;
        QTRY_VERIFY(f.w()._engines->audit());
        ExportSettingsDialog &d = f.dialog();
        f.write_store(Json{{"bad", Json::parse(entry.toStdString())}});
        f.select(QStringLiteral("bad"));
        // Taken after the selection and before the click, so the comparisons below see only what
        // applying did.
        const QString profile = d.export_profile_combo->currentData().toString();
        const int quality = d.quality_spin->value();
        const QString preset = d.preset_combo->currentText();
        QTest::mouseClick(d.export_user_preset_apply_button, Qt::LeftButton);
        QCOMPARE(f.warnings, QStringList{warning});
        QCOMPARE(d.export_profile_combo->currentData().toString(), profile);
        QCOMPARE(d.quality_spin->value(), quality);
        QCOMPARE(d.preset_combo->currentText(), preset);
        // A refused preset stays in the store; it is not removed as broken.
        QCOMPARE(stored_names(), QStringList{QStringLiteral("bad")});
    }

    // Deleting asks; the selection falls back to the placeholder, which
    // leaves only "保存" enabled.  A preset gone from the store meanwhile
    // just disappears from the pull-down.
    void delete_asks_and_falls_back_to_the_placeholder() {
        ExportPresetFixture f;
        f.save_as(QStringLiteral("one"));
        f.save_as(QStringLiteral("two"));
        ExportSettingsDialog &d = f.dialog();
        // Saving leaves the newest preset, "two", selected, so "one" has to be chosen first.
        f.select(QStringLiteral("one"));
        QTest::mouseClick(d.export_user_preset_delete_button, Qt::LeftButton);
        QCOMPARE(f.questions.last(), QStringLiteral("書き出しプリセットを削除|「one」を削除しますか？"));
        QCOMPARE(stored_names(), QStringList{QStringLiteral("two")});
        QCOMPARE(d.export_user_preset_combo->currentIndex(), 0);
        QCOMPARE(d.export_user_preset_combo->currentText(), QStringLiteral("プリセットを選択"));
        QVERIFY(!d.export_user_preset_apply_button->isEnabled());
        QVERIFY(!d.export_user_preset_delete_button->isEnabled());
        QVERIFY(d.export_user_preset_save_button->isEnabled());
        QCOMPARE(f.w().statusBar()->currentMessage(), QStringLiteral("書き出しプリセット「one」を削除しました。"));

        f.select(QStringLiteral("two"));
        // Empties the store while the pull-down still offers "two", so the delete button works on
        // an entry that no longer exists.
        f.write_store(Json::object());
        const qsizetype asked = f.questions.size();
        QTest::mouseClick(d.export_user_preset_delete_button, Qt::LeftButton);
        QCOMPARE(f.questions.size(), asked);
        // Only the placeholder is left, and the unchanged question count shows that nothing was
        // asked.
        QCOMPARE(d.export_user_preset_combo->count(), 1);
    }
};

QTEST_MAIN(TestMainWindowExportUserPresets)
#include "tst_mainwindow_export_user_presets.moc"
