#pragma once
// Export user presets: the output format and encoding settings of the
// export settings dialog saved under a name in the per-user "export" store
// (services/user_preset_store.h) and applied later in any project.  The
// destination folder and file name are never part of a preset.
//
// The controller owns the preset row of the dialog (pull-down, "適用",
// "保存", "削除"): it fills the pull-down from the store, read afresh for
// every operation, and saves, overwrites, deletes and applies presets with
// their questions and messages, all asked through ExportUserPresetHost so
// tests answer them.

#include "core/json.h"
#include "core/host_services.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>

namespace velmora {

class ExportRoadController;
class ExportSettingsDialog;

inline const QString EXPORT_PRESET_RECORD_FORMAT = QStringLiteral("velmora_export_preset_record");

// The encoder choice and profile a payload asks for (rules of the portable
// form, reading every value as text): the encoder key, else the label; the
// profile text, else derived from a CPU encoder, a profile text naming no
// profile giving the standard MP4; an encoder the profile cannot use
// replaced by the profile's default.  (profile key, choice key).
std::pair<QString, QString> resolve_export_preset_choices(const Json &payload);

class ExportUserPresetHost {
public:
    virtual ~ExportUserPresetHost() = default;
    // The "export" store as the settings hold it now, and its write (flushed).
    virtual Json load_store() = 0;
    virtual void save_store(const Json &store) = 0;
    // The name asked for (title, suggested name); none when cancelled.
    virtual std::optional<QString> prompt_name(const QString &title, const QString &suggested) = 0;
    // A Yes/No question, No by default; true for Yes.
    virtual bool ask_question(const QString &title, const QString &text) = 0;
    virtual void show_warning(const QString &title, const QString &text) = 0;
    // Whether the profile passed the engine audit on this computer.
    virtual bool profile_available(const QString &profile_key) const = 0;
    // The encoders the engine audit confirmed.
    virtual QSet<QString> available_encoders() const = 0;
    // The export settings are project state.
    virtual void mark_project_dirty() = 0;
};

class ExportUserPresets : public QObject {
    Q_OBJECT

public:
    ExportUserPresets(ExportUserPresetHost &host, HostServices &services, ExportRoadController &road,
                      QObject *parent = nullptr);

    // Connects the dialog's preset row and fills the pull-down.
    void connect_dialog(ExportSettingsDialog *dialog);

    // The payload of the dialog's current settings.
    Json current_payload() const;
    // Refills the pull-down, keeping (or setting) the selection.
    void refresh_combo(const std::optional<QString> &selected_name = std::nullopt);
    void update_buttons();
    void save_current();
    void delete_selected();
    void apply_selected();

private:
    QString selected_name() const;

    ExportUserPresetHost &host_;
    HostServices &services_;
    QPointer<ExportRoadController> road_;
    QPointer<ExportSettingsDialog> dialog_;
};

}  // namespace velmora
