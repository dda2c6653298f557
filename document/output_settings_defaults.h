#pragma once
// The export and preview settings a new project starts with, and the
// profile, encoder and preset tables the output-settings applier needs to
// migrate and resolve stored values.  The export code builds on the
// document, not the other way round, so the document keeps the tables its
// applier reads here, in one place.
//
// Plain values only; nothing here reads the engine audit, so a profile or
// encoder the installed engine cannot offer is still resolved.

#include "document/project_document.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace velmora {

// One built-in export preset: the values its selection puts into the
// export controls.  "カスタム" has none of them.
struct ExportPresetValues {
    QString name;
    std::optional<QString> resolution;
    std::optional<QString> fps;
    std::optional<QString> rate_mode;
    std::optional<std::int64_t> quality;
    std::optional<std::int64_t> bitrate;
    std::optional<QString> audio_bitrate;
    std::optional<bool> normalize;
};

// The seven built-in presets in the preset box's order; nothing for an
// unknown name.
const QList<ExportPresetValues> &builtin_export_presets();
std::optional<ExportPresetValues> builtin_export_preset(const QString &name);

// The source texts each combo box of the output settings offers, by the
// document key that stores it ("preset", "resolution", "fps", "encoder",
// "export_speed", "preview_quality", "rate_mode", "audio_bitrate",
// "transition"); empty for any other key.
QStringList output_settings_choices(const char *key);

// The five export profiles and twelve encoder choices as the applier needs
// them: older encoder labels are accepted, an unknown profile text means the
// standard MP4 profile.
class StandardOutputSettingsCatalog : public OutputSettingsCatalog {
public:
    std::optional<EncoderChoiceRef> encoder_choice(const QString &text) const override;
    QString export_profile(const QString &text) const override;
    QList<EncoderChoiceRef> profile_encoders(const QString &profile_key) const override;
};

// Applies stored output settings to the settings the controls hold now, as
// the controls would take them: legacy names migrated, the preset first
// (its values filled in, later stored values overriding them), each combo
// only with a text it offers, numbers and switches with their defaults when
// absent.  The output folder is taken only when `folder_exists` says so.
// The stored object is never changed.
struct AppliedOutputSettings {
    OutputSettings settings;
    QString requested_profile_key;
    QString requested_encoder_key;
};
AppliedOutputSettings apply_output_settings(const OutputSettings &current, const Json &stored,
                                            const std::function<bool(const QString &)> &folder_exists);

}  // namespace velmora
