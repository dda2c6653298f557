#pragma once
// The sequence settings page's rules, free of widgets: the canvas presets,
// the preview audio sync options, the still sequence defaults, when the page
// counts as pending, the scaling of clips to a new canvas size, and the
// sequence user presets' payload (the store itself is
// services/user_preset_store.h).  The
// main window's page reads and writes its widgets and settings around these.

#include "core/json.h"
#include "core/model.h"
#include "services/user_preset_store.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>

namespace velmora {

struct CanvasPreset {
    QString name;               // source text shown in the preset combo
    std::optional<QSize> size;  // none: free size ("カスタム")
};
const QList<CanvasPreset> &CANVAS_PRESETS();
inline const QString CUSTOM_CANVAS_PRESET = QStringLiteral("カスタム");
// The first preset name whose size equals the size, else "カスタム".
QString canvas_preset_name_for_size(int width, int height);
// The size of a preset name, none for "カスタム" or an unknown name.
std::optional<QSize> canvas_preset_size(const QString &name);

struct AudioSyncOption {
    QString label;  // source text
    QString key;
};
const QList<AudioSyncOption> &PREVIEW_AUDIO_SYNC_OPTIONS();
bool is_preview_audio_sync_key(const QString &key);
// The label of a mode (lower-cased; empty counts as "auto"); the label of
// "auto" for any other text.
QString audio_sync_accuracy_label(const QString &mode);
// The key forced by VELMORA_AUDIO_SYNC_MODE (trimmed, lower-cased), when it
// is one of the four keys.
std::optional<QString> forced_audio_sync_mode(const QString &environment_value);

// Still sequence defaults and the still display time's range.
constexpr int DEFAULT_STILL_SEQUENCE_WIDTH = 1920;
constexpr int DEFAULT_STILL_SEQUENCE_HEIGHT = 1080;
constexpr std::int64_t DEFAULT_STILL_SEQUENCE_FPS_NUM = 30;
constexpr std::int64_t DEFAULT_STILL_SEQUENCE_FPS_DEN = 1;
inline const QString DEFAULT_STILL_SEQUENCE_TIMECODE_MODE = QStringLiteral("NDF");
constexpr int DEFAULT_STILL_DURATION_MS = 5000;
constexpr int MIN_STILL_DURATION_MS = 100;
constexpr int MAX_STILL_DURATION_MS = 3600000;
// Canvas size limits of the page's spin boxes.
constexpr int MIN_CANVAS_SIDE = 64;
constexpr int MAX_CANVAS_WIDTH = 7680;
constexpr int MAX_CANVAS_HEIGHT = 4320;
// The settings key of the still display time.
inline const QString STILL_DURATION_SETTINGS_KEY = QStringLiteral("v14/stills/default_duration_ms");

// A still duration to whole milliseconds (halves to even), 5000 when it
// cannot be read, clamped to 100..3600000.
int normalized_still_duration_ms(const Json &value);

// The frame-rate pair of a preset label, none for a label that is no preset.
std::optional<std::pair<std::int64_t, std::int64_t>> fps_pair_for_label(const QString &label);
// The mode kept for a rate: "DF" only where the rate supports drop frame.
QString timecode_mode_for_rate(const QString &mode, std::int64_t fps_num, std::int64_t fps_den);
// A colour as "#" and six lower-case hexadecimal digits.
QString colour_key(const QColor &colour);

// The sequence settings of the page or the applied ones.
struct SequenceSettingsValues {
    int width = 1280;
    int height = 720;
    QString color = QStringLiteral("#000000");
    std::int64_t fps_num = 30000;
    std::int64_t fps_den = 1001;
    QString timecode_mode = QStringLiteral("NDF");
    QString audio_sync = QStringLiteral("auto");
    bool operator==(const SequenceSettingsValues &) const = default;
};
// Whether the page differs from the applied settings (size, colour, rate,
// mode or audio sync key; colours compared in their key form).
bool sequence_settings_pending(const SequenceSettingsValues &page, const SequenceSettingsValues &applied);

// Multiplies a clip's x and width by sx and its y and height by sy, and the
// same fields of every keyframe.  Nothing else of the clip changes.
void scale_layer_geometry(LayerState &layer, double sx, double sy);

// The history label of an applied page (a filled source template).
QString sequence_settings_history_label(int width, int height, const QString &fps_label, const QString &mode,
                                        const QString &audio_sync_label);

// ---- Sequence user presets ------------------------------------------------
inline const QString SEQUENCE_PRESET_FORMAT = QStringLiteral("velmora_sequence_still_preset");
inline const QString SEQUENCE_PRESET_RECORD_FORMAT = QStringLiteral("velmora_sequence_still_preset_record");
inline const QString SEQUENCE_PRESET_SETTINGS_KEY = QStringLiteral("v14/user_presets/sequence_still_v1");
constexpr int MAX_SEQUENCE_USER_PRESETS = USER_PRESET_LIMIT_PER_KIND;

// The payload of page values (the page's rate, mode, size, colour and still
// duration).
Json sequence_user_preset_payload(const SequenceSettingsValues &page, int still_duration_ms);
// A normalised payload, or none when it is not a valid sequence still
// preset (wrong format, missing or unreadable fields, a rate that is no
// preset, "DF" at a rate without drop frame, a size outside the page's
// ranges, a colour Qt cannot parse).
std::optional<Json> normalized_sequence_user_preset_payload(const Json &payload);
// The record stored under a name.
Json sequence_user_preset_record(const Json &payload, const QString &saved_at);

}  // namespace velmora
