#pragma once
// The export settings dialog: every export setting of the project under its
// row label, the output summary, and the two explicit start buttons (whole
// timeline, queue).  The dialog holds the controls; what the buttons start
// and what the summary says are decided by the window through the plain
// rules below.  File and folder choices go through an injectable chooser so
// that tests never wait in a real modal loop.

#include "document/project_document.h"
#include "export/export_profiles.h"
#include "export/export_queue.h"
#include "i18n/localized_qt.h"
#include "shell/widget_kit.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

namespace velmora {

// Which manual controls may be changed, from the preset, profile, encoder
// choice and rate mode.
struct ExportControlEnabling {
    bool resolution = false;   // also frame rate and loudness processing
    bool encoder = false;
    bool speed_and_rate_mode = false;
    bool audio_bitrate = false;
    bool quality = false;
    bool bitrate = false;
    bool faststart = false;    // false also switches the box off

    bool operator==(const ExportControlEnabling &) const = default;
};
ExportControlEnabling export_control_enabling(const QString &preset_name, const ExportProfile &profile,
                                              const ExportEncoderChoice &choice, const QString &rate_mode);

// The summary texts of the dialog and the queue page.
struct ExportSummaryInput {
    QList<ExportQueueItem> queue;
    QString folder_text;                 // the output folder field, as typed
    QString sequence_name;               // the "シーケンス" row's text
    std::function<QString(std::int64_t)> format_time;  // sequence time text
    std::int64_t project_duration_ms = 0;
};
struct ExportSummaryTexts {
    QString queue_line;                  // translated
    QString folder_line;                 // translated, the folder raw inside
    QString folder_tooltip;
    QString headline;                    // translated or the sequence name
    QString detail_line;                 // translated
    int count = 0;
    QString queue_button_text;           // translated
};
ExportSummaryTexts export_summary_texts(const ExportSummaryInput &input);

// What the summary's "シーケンス" and "基準設定" rows show for the sequence
// as it stands: nothing chosen ("未選択", "－") without one, "画像シーケンス"
// with the canvas settings for a sequence without a reference video, the
// file's name and "解析中…" while a reference video is being probed, else
// the reference file's name with its size, rate, length and audio.
struct ExportSummarySource {
    QString name;               // a source text, or the file name when name_is_file
    bool name_is_file = false;  // a file name is shown as written, never translated
    QString info;               // translated, shown as it is
};
// A reference held offline is named with the note that the sequence is
// restored from its saved values.
ExportSummarySource export_summary_source(const std::optional<QString> &reference_path,
                                          const std::optional<VideoInfo> &reference, const QString &timecode_mode,
                                          bool reference_offline = false);

// A chosen output file name with its last suffix replaced by the profile's
// extension (added when it has none).
QString output_file_name_for_profile(const QString &chosen_file_name, const ExportProfile &profile);

class ExportSettingsDialog : public ui::QDialog {
    Q_OBJECT
public:
    // Answers the folder and save dialogs: title, start folder (and suggested
    // file, filter); an empty answer means cancelled.
    struct Choosers {
        std::function<QString(::QWidget *parent, const QString &title, const QString &folder)> directory;
        std::function<QString(::QWidget *parent, const QString &title, const QString &path, const QString &filter)> save_file;
    };
    static Choosers default_choosers();

    explicit ExportSettingsDialog(::QWidget *parent = nullptr, Choosers choosers = default_choosers());
    // Replaces the folder and save dialogs (the window's tests answer them).
    void set_choosers(Choosers choosers) { _choosers = std::move(choosers); }

    // Selects the item whose source text is `text`; unchanged when none.
    static void set_combo_text(ui::QComboBox *combo, const QString &text);

    // The built-in preset named by the preset pull-down, applied to the
    // controls; "カスタム" changes nothing.  The caller then syncs enabling.
    void apply_preset(const ExportProfile &profile);
    void apply_enabling(const ExportControlEnabling &enabling);
    void apply_summary(const ExportSummaryTexts &texts, bool queue_button_enabled);
    // The "シーケンス", "基準設定" and "タイムライン" rows.
    void show_summary_source(const ExportSummarySource &source, const QString &duration_text);

    // The project's export settings as the controls hold them, laid over
    // `base`: what the dialog does not show (preview quality, paused stills,
    // transition) is kept from `base`.  The encoder is its choice's label.
    OutputSettings settings_over(OutputSettings base) const;
    // Shows stored settings in the controls without any change signal, so
    // that loading a project neither applies a preset nor marks it dirty; a
    // value that is not an item of its pull-down leaves that pull-down as it
    // was.  The caller refreshes the profile-dependent rows and enabling.
    void show_settings(const OutputSettings &settings);

    // The folder dialog; returns the chosen folder (also put into the field).
    std::optional<QString> choose_output_directory(const QString &start_folder);
    // The save dialog for the base name; returns the chosen folder.
    std::optional<QString> choose_output_file(const QString &start_folder, const QString &suggested_name,
                                              const ExportProfile &profile);

    QPointer<WheelSafeComboBox> export_profile_combo;
    QPointer<ui::QLabel> export_profile_note;
    QPointer<WheelSafeComboBox> preset_combo;
    QPointer<ui::QLabel> preset_description;
    QPointer<WheelSafeComboBox> resolution_combo;
    QPointer<WheelSafeComboBox> fps_combo;
    QPointer<WheelSafeComboBox> encoder_combo;
    QPointer<WheelSafeComboBox> export_speed_combo;
    QPointer<WheelSafeComboBox> rate_mode_combo;
    QPointer<WheelSafeSpinBox> quality_spin;
    QPointer<WheelSafeSpinBox> bitrate_spin;
    QPointer<ui::QCheckBox> faststart_checkbox;
    QPointer<ui::QCheckBox> trim_trailing_blank_checkbox;
    QPointer<WheelSafeComboBox> audio_bitrate_combo;
    QPointer<ui::QCheckBox> normalize_checkbox;
    QPointer<ui::QLineEdit> output_dir_edit;
    QPointer<ui::QPushButton> output_browse_button;
    QPointer<ui::QLineEdit> output_name_edit;
    QPointer<ui::QPushButton> output_file_browse_button;
    QPointer<WheelSafeComboBox> export_user_preset_combo;
    QPointer<ui::QPushButton> export_user_preset_apply_button;
    QPointer<ui::QPushButton> export_user_preset_save_button;
    QPointer<ui::QPushButton> export_user_preset_delete_button;
    QPointer<ui::QLabel> output_summary_label;
    QPointer<ui::QLabel> output_summary_detail_label;
    QPointer<ui::QLabel> source_name_label;
    QPointer<ui::QLabel> source_info_label;
    QPointer<ui::QLabel> project_duration_label;
    QPointer<ui::QLabel> encoder_info_label;
    QPointer<ui::QPushButton> close_button;
    QPointer<ui::QPushButton> export_dialog_full_button;
    QPointer<ui::QPushButton> export_dialog_range_button;
    QPointer<ui::QPushButton> export_dialog_queue_button;

private:
    Choosers _choosers;
};

}  // namespace velmora
