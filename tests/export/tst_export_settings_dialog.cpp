// The export settings dialog: its default state, the preset and profile
// enabling rules, the queue button's text, and the chosen file's extension.
#include "export/export_settings.h"
#include "export/export_settings_dialog.h"

#include <QApplication>
#include <QTest>

using namespace velmora;

namespace {
// Replaces the file dialogs with prepared answers, so no test waits for a person. The callbacks
// keep a pointer to this object, so it must outlive any use of them: a test that passes
// Answers().choosers() must not open a chooser, because the temporary is gone once the dialog is
// built.
struct Answers {
    QString directory;
    QString save_file;
    QStringList asked;
    ExportSettingsDialog::Choosers choosers() {
        ExportSettingsDialog::Choosers c;
        c.directory = [this](::QWidget *, const QString &title, const QString &) {
            asked.append(title);
            return directory;
        };
        // Title, suggested path and filter are joined with "|" into one entry, so a single
        // comparison checks all that the user would have been shown. An empty save_file plays the
        // part of a cancelled dialog.
        c.save_file = [this](::QWidget *, const QString &title, const QString &path, const QString &filter) {
            asked.append(title + u'|' + path + u'|' + filter);
            return save_file;
        };
        return c;
    }
};

// Works out the enabling from what the controls hold at this moment and applies it. Call it after
// the preset, profile, encoder and rate mode are set, or the locks will belong to the earlier
// values.
ExportControlEnabling sync(ExportSettingsDialog &dialog) {
    const ExportProfile &profile = export_profile(dialog.export_profile_combo->currentData().toString());
    // An encoder entry whose data matches no choice falls back to the profile's default, so the
    // rules have a choice to work on.
    const ExportEncoderChoice choice =
        encoder_choice(dialog.encoder_combo->currentData().toString()).value_or(default_encoder_choice(profile));
    const ExportControlEnabling enabling =
        export_control_enabling(dialog.preset_combo->currentText(), profile, choice, dialog.rate_mode_combo->currentText());
    dialog.apply_enabling(enabling);
    return enabling;
}
}  // namespace

// The dialog is never shown. The tests set its controls from code and read back their text and
// enabled state, neither of which needs a visible window.
class TestExportSettingsDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A named preset owns the values it sets, so the user may not edit them one by one. The
    // controls outside the preset stay open, and the queue button is off while nothing is queued.
    void default_state_locks_manual_controls() {
        Answers answers;
        ExportSettingsDialog dialog(nullptr, answers.choosers());
        // The preset is applied before sync, because sync reads the rate mode that the preset has
        // just set.
        dialog.apply_preset(export_profile(STANDARD_MP4));
        sync(dialog);
        QCOMPARE(dialog.preset_combo->currentText(), DEFAULT_EXPORT_PRESET_NAME);
        QCOMPARE(dialog.audio_bitrate_combo->currentText(), QStringLiteral("160 kbps"));
        QVERIFY(dialog.normalize_checkbox->isChecked());
        // The list needs its element type written out: the controls are pointers to different
        // widget classes, and no common type could be deduced from them.
        for (::QWidget *control : std::initializer_list<::QWidget *>{
                 dialog.resolution_combo, dialog.fps_combo, dialog.encoder_combo, dialog.export_speed_combo,
                 dialog.rate_mode_combo, dialog.quality_spin, dialog.bitrate_spin, dialog.audio_bitrate_combo,
                 dialog.normalize_checkbox})
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        // Fast start and the trimming of a trailing blank are not part of a preset's values, so
        // they stay editable under a named preset. Fast start also depends on the profile, and MP4
        // allows it.
        QVERIFY(dialog.faststart_checkbox->isEnabled());
        QVERIFY(dialog.trim_trailing_blank_checkbox->isEnabled());
        QVERIFY(!dialog.export_dialog_queue_button->isEnabled());
        QCOMPARE(dialog.export_dialog_queue_button->text(), QStringLiteral("キューを書き出す（0件）"));
    }

    // Moving from a named preset to the custom one is how a user starts fine-tuning, so the custom
    // preset must keep the values in place and only open the controls.
    void sd_preset_then_custom_unlocks_bitrate() {
        ExportSettingsDialog dialog(nullptr, Answers().choosers());
        ExportSettingsDialog::set_combo_text(dialog.preset_combo, QStringLiteral("480p（SD・軽量）"));
        dialog.apply_preset(export_profile(STANDARD_MP4));
        QCOMPARE(dialog.rate_mode_combo->currentText(), RATE_MODE_BITRATE);
        // The value left by the SD preset is kept for comparison. If the custom preset had values
        // of its own, the second apply_preset would overwrite it.
        const int quality = dialog.quality_spin->value();
        ExportSettingsDialog::set_combo_text(dialog.preset_combo, CUSTOM_EXPORT_PRESET_NAME);
        dialog.apply_preset(export_profile(STANDARD_MP4));
        QCOMPARE(dialog.quality_spin->value(), quality);  // custom keeps every value
        sync(dialog);
        // Only the control that belongs to the rate mode opens. The SD preset left the mode on
        // bitrate, so the bitrate is editable and the quality stays locked even under the custom
        // preset.
        QVERIFY(dialog.bitrate_spin->isEnabled());
        QVERIFY(!dialog.quality_spin->isEnabled());
        QVERIFY(dialog.resolution_combo->isEnabled());
        // Text that the list lacks must leave the selection alone. Setting an index of -1 instead
        // would clear the combo box and leave no preset at all.
        ExportSettingsDialog::set_combo_text(dialog.preset_combo, QStringLiteral("no such preset"));
        QCOMPARE(dialog.preset_combo->currentText(), CUSTOM_EXPORT_PRESET_NAME);
    }

    // The rate column stands for the speed, quality and bitrate controls together, as these
    // profiles lock all three. MOV still lets the user pick an encoder, while MKV locks that as
    // well.
    void profile_rules_data() {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("encoder");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<bool>("rate");
        QTest::addColumn<bool>("faststart");
        QTest::newRow("MOV") << HIGH_QUALITY_MOV << true << false << false << false;
        QTest::newRow("MKV") << LOSSLESS_MASTER_MKV << false << false << false << false;
    }
    void profile_rules() {
        QFETCH(QString, profile);
        QFETCH(bool, encoder);
        QFETCH(bool, audio);
        QFETCH(bool, rate);
        QFETCH(bool, faststart);
        ExportSettingsDialog dialog(nullptr, Answers().choosers());
        dialog.export_profile_combo->setCurrentIndex(dialog.export_profile_combo->findData(profile));
        // The encoder is set to match the profile, because sync reads both from the combo boxes
        // and the rules are meant for a pair that belongs together.
        dialog.encoder_combo->setCurrentIndex(dialog.encoder_combo->findData(default_encoder_choice(export_profile(profile)).key));
        // With the custom preset the preset itself locks nothing, so whatever is still disabled is
        // the profile's doing.
        ExportSettingsDialog::set_combo_text(dialog.preset_combo, CUSTOM_EXPORT_PRESET_NAME);
        sync(dialog);
        QCOMPARE(dialog.encoder_combo->isEnabled(), encoder);
        QCOMPARE(dialog.audio_bitrate_combo->isEnabled(), audio);
        QCOMPARE(dialog.export_speed_combo->isEnabled(), rate);
        QCOMPARE(dialog.quality_spin->isEnabled(), rate);
        QCOMPARE(dialog.bitrate_spin->isEnabled(), rate);
        QCOMPARE(dialog.faststart_checkbox->isEnabled(), faststart);
        // Disabling the box is not enough: it must also lose its tick, or the dialog would show an
        // option that the profile does not use.
        QVERIFY(!dialog.faststart_checkbox->isChecked());
    }

    void summary_and_queue_button() {
        ExportSettingsDialog dialog(nullptr, Answers().choosers());
        ExportSummaryInput input;
        // The two numbers are a start and an end in milliseconds. The last item ends before it
        // starts and adds nothing to the total: 1000 + 500 + 0 = 1500. Adding 100 - 900 would give
        // 700.
        input.queue = {ExportQueueItem{"a", 0, 1000, "a.mp4"}, ExportQueueItem{"b", 0, 500, "b.mp4"},
                       ExportQueueItem{"c", 900, 100, "c.mp4"}};
        // A folder of blanks counts as not set, so the line shows the placeholder and the tooltip
        // stays empty.
        input.folder_text = QStringLiteral("  ");
        input.sequence_name = QStringLiteral("未選択");
        // The time format is passed in, so the test can print bare milliseconds and compare the
        // sums directly.
        input.format_time = [](std::int64_t ms) { return QString::number(ms); };
        input.project_duration_ms = 4000;
        const ExportSummaryTexts texts = export_summary_texts(input);
        QCOMPARE(texts.queue_line, QStringLiteral("3件 / 合計 1500"));
        QCOMPARE(texts.folder_line, QStringLiteral("保存先：未設定"));
        QVERIFY(texts.folder_tooltip.isEmpty());
        QCOMPARE(texts.headline, QStringLiteral("素材を読み込むと出力情報を表示します"));
        QCOMPARE(texts.detail_line, QStringLiteral("タイムライン 4000  /  キュー 3件"));
        dialog.apply_summary(texts, true);
        QCOMPARE(dialog.export_dialog_queue_button->text(), QStringLiteral("キューを書き出す（3件）"));
        QVERIFY(dialog.export_dialog_queue_button->isEnabled());
        input.queue.clear();
        // An empty queue gets a sentence of its own in place of a count and total of zero.
        QCOMPARE(export_summary_texts(input).queue_line, QStringLiteral("キューは空です"));
    }

    // The summary's sequence rows follow the project: placeholders without
    // a sequence, the canvas settings for one without a reference video,
    // else the reference file with its size, rate, length and audio.
    void summary_source_rows_data() {
        // The path and the reference together make four states: neither is no sequence, a path
        // alone is a file still being probed, a reference alone is an independent sequence, and
        // both are a finished file.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("has_reference");
        QTest::addColumn<double>("fps");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("name_is_file");
        QTest::addColumn<QString>("info");
        QTest::newRow("no sequence") << QString() << false << 0.0 << false << "未選択" << false << "－";
        QTest::newRow("reference being probed") << "/media/a/opening.mp4" << false << 0.0 << false << "opening.mp4" << true
                                                << "解析中…";
        // Only the independent sequence shows the NDF label passed in and leaves out the length
        // and audio, because there is no file to take them from.
        QTest::newRow("no reference video") << QString() << true << 30.0 << false << "画像シーケンス" << false
                                            << "1920×1080 / 30.000 fps NDF\n基準動画を使用しない独立シーケンス";
        // The rate is printed with three decimals, so 29.97002997 reads 29.970, and the 12000 ms
        // of the reference read 00:00:12.000.
        QTest::newRow("reference with audio") << "/media/a/interview.mp4" << true << 29.97002997 << true << "interview.mp4"
                                              << true << "1920×1080 / 29.970 fps\n00:00:12.000 / 音声あり";
        QTest::newRow("reference without audio") << "/media/a/b.mov" << true << 25.0 << false << "b.mov" << true
                                                 << "1920×1080 / 25.000 fps\n00:00:12.000 / 音声なし";
        // A rate of zero means unknown and is written out as such, since "0.000 fps" would look
        // like a measured value.
        QTest::newRow("unknown rate") << "/media/a/c.mkv" << true << 0.0 << false << "c.mkv" << true
                                      << "1920×1080 / fps不明\n00:00:12.000 / 音声なし";
    }
    void summary_source_rows() {
        QFETCH(QString, path);
        QFETCH(bool, has_reference);
        QFETCH(double, fps);
        QFETCH(bool, audio);
        QFETCH(QString, name);
        QFETCH(bool, name_is_file);
        QFETCH(QString, info);
        std::optional<VideoInfo> reference;
        if (has_reference) {
            reference = VideoInfo{};
            reference->width = 1920;
            reference->height = 1080;
            reference->fps = fps;
            reference->duration_ms = 12000;
            reference->has_audio = audio;
        }
        // The table cannot hold an optional simply, so an empty path stands for none. The function
        // itself receives a real std::nullopt.
        const std::optional<QString> reference_path = path.isEmpty() ? std::nullopt : std::optional<QString>(path);
        const ExportSummarySource source = export_summary_source(reference_path, reference, QStringLiteral("NDF"));
        QCOMPARE(source.name, name);
        QCOMPARE(source.name_is_file, name_is_file);
        QCOMPARE(source.info, info);

        ExportSettingsDialog dialog(nullptr, Answers().choosers());
        // The dialog shows the texts as they were built, and the project's length comes in
        // separately because it is not part of the source.
        dialog.show_summary_source(source, QStringLiteral("00:00:12.000"));
        QCOMPARE(dialog.source_name_label->text(), name);
        QCOMPARE(dialog.source_info_label->text(), info);
        QCOMPARE(dialog.project_duration_label->text(), QStringLiteral("00:00:12.000"));
    }

    // A reference held offline: the sequence stands on its saved values,
    // which the summary says instead of the placeholder's figures.
    void offline_reference_is_named_as_offline() {
        VideoInfo placeholder;
        placeholder.width = 1280;
        placeholder.height = 720;
        placeholder.fps = 25.0;
        // The same path and reference without the last argument would give the size and rate rows.
        // With it the name is still the file's, but the info gives way to the offline notice and
        // none of the placeholder's numbers appear.
        const ExportSummarySource source =
            export_summary_source(QStringLiteral("/media/a/ref.mp4"), placeholder, QStringLiteral("NDF"), true);
        QCOMPARE(source.name, QStringLiteral("ref.mp4"));
        QVERIFY(source.name_is_file);
        QCOMPARE(source.info, QStringLiteral("基準素材はオフラインです。保存済みのシーケンス情報で復元します。"));
        // Without a reference file (an independent sequence) the flag says nothing.
        QCOMPARE(export_summary_source(std::nullopt, placeholder, QStringLiteral("NDF"), true).name,
                 QStringLiteral("画像シーケンス"));
    }

    // Loading settings into the dialog and reading them back must lose nothing. Otherwise opening
    // the dialog and closing it again would change a project.
    void stored_settings_round_trip_through_the_controls() {
        ExportSettingsDialog dialog;
        OutputSettings stored;
        stored.export_profile = QStringLiteral("high_quality_mov");
        stored.preset = QStringLiteral("カスタム");
        stored.resolution = QStringLiteral("1280×720");
        stored.fps = QStringLiteral("25 fps");
        stored.encoder = QStringLiteral("ProRes 422 HQ");
        stored.export_speed = QStringLiteral("画質優先");
        stored.rate_mode = QStringLiteral("ビットレート指定");
        stored.quality = 30;
        stored.bitrate = 8000;
        stored.faststart = false;
        stored.trim_trailing_blank = false;
        stored.audio_bitrate = QStringLiteral("320 kbps");
        stored.normalize = false;
        stored.output_dir = QStringLiteral("/tmp/out");
        stored.output_name = QStringLiteral("movie.mov");
        // The dialog has no controls for the preview quality or the transition, so these texts
        // need not be real values. They can only come back through the base passed to
        // settings_over.
        stored.preview_quality = QStringLiteral("not shown here");
        stored.transition = QStringLiteral("not shown either");
        int changes = 0;
        // The counters are connected after construction, so they count only what show_settings
        // causes. A change signal from any combo box would mean that handlers could run and apply
        // a preset over the stored values.
        for (::QComboBox *combo : dialog.findChildren<::QComboBox *>())
            connect(combo, &::QComboBox::currentIndexChanged, &dialog, [&changes] { ++changes; });
        dialog.show_settings(stored);
        QCOMPARE(changes, 0);  // no preset applied, nothing marked dirty
        QCOMPARE(dialog.export_profile_combo->currentData().toString(), QStringLiteral("high_quality_mov"));
        // As no change signal is sent, the description does not follow the combo box by itself, so
        // show_settings has to update it.
        QCOMPARE(dialog.preset_description->text(), export_preset(CUSTOM_EXPORT_PRESET_NAME)->description);
        // What the controls hold is what the dialog gives back; what it does
        // not show comes from the base.
        QCOMPARE(dialog.settings_over(stored), stored);
        OutputSettings other;
        // With a fresh base, the fields the dialog shows come from its controls and the two it
        // does not show come from the new base, so nothing of the earlier settings is carried
        // along.
        const OutputSettings over = dialog.settings_over(other);
        QCOMPARE(over.preview_quality, other.preview_quality);
        QCOMPARE(over.transition, other.transition);
        QCOMPARE(over.encoder, stored.encoder);
        QCOMPARE(over.output_name, stored.output_name);
    }

    void values_the_pulldowns_lack_leave_them_unchanged() {
        ExportSettingsDialog dialog;
        // The starting state is read from the dialog itself, so the test does not depend on what
        // the defaults are.
        const OutputSettings before = dialog.settings_over(OutputSettings{});
        OutputSettings stored = before;
        // Four values that no list contains are put in, and the rest stay as the dialog gave them.
        // Any difference at the end therefore comes from the way unknown values are handled.
        stored.export_profile = QStringLiteral("no_such_profile");
        stored.resolution = QStringLiteral("1x1");
        stored.encoder = QStringLiteral("no such encoder");
        stored.audio_bitrate = QStringLiteral("7 kbps");
        dialog.show_settings(stored);
        QCOMPARE(dialog.settings_over(OutputSettings{}), before);
    }

    // The chosen path is split into a folder and a name, and the name's extension follows the
    // profile whatever the user typed, so the extension and the container agree.
    void chosen_file_takes_the_profile_extension() {
        Answers answers;
        answers.save_file = QStringLiteral("/tmp/films/clip.final.mov");
        ExportSettingsDialog dialog(nullptr, answers.choosers());
        const auto folder = dialog.choose_output_file(QStringLiteral("/tmp"), QStringLiteral("seq_edited.mp4"),
                                                      export_profile(STANDARD_MP4));
        QCOMPARE(folder, std::optional<QString>(QStringLiteral("/tmp/films")));
        // Only the last suffix is replaced: "clip.final.mov" becomes "clip.final.mp4". Cutting at
        // the first dot would lose ".final".
        QCOMPARE(dialog.output_name_edit->text(), QStringLiteral("clip.final.mp4"));
        QCOMPARE(dialog.output_dir_edit->text(), QStringLiteral("/tmp/films"));
        // The folder and the suggested name are joined into one starting path. value(0) gives an
        // empty string if no dialog was asked for, so the comparison fails without a crash.
        QCOMPARE(answers.asked.value(0), QStringLiteral("書き出すファイル名を指定|/tmp/seq_edited.mp4|MP4 (*.mp4)"));
        // A name without a suffix gets one added, so "noext" becomes "noext.mov".
        QCOMPARE(output_file_name_for_profile(QStringLiteral("noext"), export_profile(HIGH_QUALITY_MOV)), QStringLiteral("noext.mov"));
        answers.save_file.clear();  // cancelled: nothing changes
        // The empty answer gives an empty optional, so the caller can tell a cancelled dialog from
        // a chosen folder, and the suggested "/x" and "y.mp4" do not reach the fields.
        QVERIFY(!dialog.choose_output_file(QStringLiteral("/x"), QStringLiteral("y.mp4"), export_profile(STANDARD_MP4)));
        QCOMPARE(dialog.output_name_edit->text(), QStringLiteral("clip.final.mp4"));
        // The directory chooser changes the folder field and returns the same path, so the caller
        // need not read it back from the dialog.
        answers.directory = QStringLiteral("/srv/out");
        QCOMPARE(dialog.choose_output_directory(QStringLiteral("/tmp")), std::optional<QString>(QStringLiteral("/srv/out")));
        QCOMPARE(dialog.output_dir_edit->text(), QStringLiteral("/srv/out"));
    }
};

// Widgets need a QApplication, which this macro creates because QtWidgets is included. The test
// therefore needs a display or a Qt platform plugin that does without one.
QTEST_MAIN(TestExportSettingsDialog)
#include "tst_export_settings_dialog.moc"
