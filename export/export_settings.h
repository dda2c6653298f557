#pragma once
// The export settings as values, and what they become on an FFmpeg command
// line: the encoder in force with its base and rate-control arguments, the
// encoder a single export may fall back to, the output frame size and the
// output frame rate (as a real for estimates, as an exact ratio for the
// filter graph, chunk planning and validation).
//
// The settings dialog's controls hold these values; the window takes a
// snapshot (ExportSettings) and the functions here decide from it alone, so
// they need no window.  Failures are RuntimeError carrying the Japanese text
// that the caller shows (translated) to the user; the size and rate functions
// never fail and fall back as documented.

#include "core/json.h"
#include "core/model.h"
#include "document/project_document.h"
#include "export/export_profiles.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>

namespace velmora {

inline const QString EXPORT_SPEED_FAST = QStringLiteral("速度優先（推奨）");
inline const QString EXPORT_SPEED_STANDARD = QStringLiteral("標準");
inline const QString EXPORT_SPEED_QUALITY = QStringLiteral("画質優先");
inline const QString RATE_MODE_QUALITY = QStringLiteral("画質指定");
inline const QString RATE_MODE_BITRATE = QStringLiteral("ビットレート指定");
inline const QString FPS_LABEL_SEQUENCE = QStringLiteral("シーケンス");
inline const QString SOURCE_MEDIA_LABEL = QStringLiteral("元動画");
inline const QString TRANSITION_NONE = QStringLiteral("なし");

// The items of the settings pull-downs, in their order.
const QStringList &EXPORT_RESOLUTION_ITEMS();
const QStringList &EXPORT_FPS_ITEMS();
const QStringList &EXPORT_SPEED_ITEMS();
const QStringList &EXPORT_RATE_MODE_ITEMS();
const QStringList &EXPORT_AUDIO_BITRATE_ITEMS();
const QStringList &TRANSITION_ITEMS();

// A snapshot of the export settings controls (stored source texts), with the
// values the controls hold once a window is built.
struct ExportSettings {
    QString profile_key = STANDARD_MP4;
    QString preset = DEFAULT_EXPORT_PRESET_NAME;
    QString resolution = SEQUENCE_RESOLUTION_LABEL;
    QString fps = FPS_LABEL_SEQUENCE;
    QString encoder = QStringLiteral("auto_h264");  // a choice key, label or older label
    QString export_speed = EXPORT_SPEED_FAST;       // empty: the dialog was never built
    QString rate_mode = RATE_MODE_QUALITY;
    std::int64_t quality = 22;                      // 0..51
    std::int64_t bitrate_kbps = 2500;               // 200..100000
    bool faststart = true;
    bool trim_trailing_blank = true;
    QString audio_bitrate = QStringLiteral("160 kbps");
    bool normalize = true;
    QString transition = TRANSITION_NONE;
    double transition_duration_seconds = 0.5;       // 0.05..5.0
    QString output_dir;
    QString output_name;

    // Reads the output settings object of a project document as loading a
    // project applies it (older names migrated, an encoder that does not
    // fit the profile replaced by the profile's default); a value that is
    // not an item of its pull-down leaves the default, numbers are held to
    // their ranges.
    static ExportSettings from_output_settings(const Json &settings);

    bool operator==(const ExportSettings &) const = default;
};

// The catalogue of profiles and encoders as loading stored settings asks it.
class ExportProfileCatalog : public OutputSettingsCatalog {
public:
    std::optional<EncoderChoiceRef> encoder_choice(const QString &text) const override;
    QString export_profile(const QString &text) const override;
    QList<EncoderChoiceRef> profile_encoders(const QString &profile_key) const override;
};

// The profile in force: the active (planned) key when not empty, else the
// dialog's, looked up by export_profile.
const ExportProfile &profile_in_force(const QString &active_profile_key, const ExportSettings &settings);
// The choice in force: the active key when it names a choice, else the
// dialog's encoder text, else the profile's default.
ExportEncoderChoice encoder_choice_in_force(const QString &active_choice_key, const ExportSettings &settings,
                                            const ExportProfile &profile);

// What decides the encoder of one command.
struct EncoderRequest {
    ExportProfile profile;
    ExportEncoderChoice choice;
    QString encoder_override;          // the planned encoder; empty outside a batch
    QSet<QString> available_encoders;  // names whose real encode test passed
    QString export_speed;              // empty: "速度優先（推奨）"
};

struct SelectedEncoder {
    QString encoder;
    QStringList base_options;  // "-c:v", the encoder, its own and the fixed arguments
    bool operator==(const SelectedEncoder &) const = default;
};

// The candidates of the automatic H.264 choice, best first: the standard
// engine's order, then the CPU encoder of the extension engine, which is
// the one Debian's FFmpeg build offers.
const QStringList &AUTO_H264_ENCODER_CANDIDATES();

// The encoder in force and its base arguments.  Throws RuntimeError when the
// choice does not belong to the profile, when no automatic H.264 encoder
// works, or when the chosen encoder did not pass the audit.
SelectedEncoder selected_encoder(const EncoderRequest &request);

// "-c:v", the encoder, its arguments for the speed word and, when the choice
// is given and its codec is this encoder, the choice's fixed arguments.
// Throws RuntimeError for an unknown encoder and for ProRes or FFV1 without
// their fixed arguments.
QStringList encoder_base_options(const QString &encoder, const ExportEncoderChoice *choice,
                                 const QString &export_speed);

// Rate-control arguments of the encoder under the settings; none for ProRes
// and FFV1, or when the choice in force is this encoder and has no rate
// control.
QStringList rate_control_options(const QString &encoder, const ExportEncoderChoice &choice_in_force,
                                 const QString &rate_mode, std::int64_t quality, std::int64_t bitrate_kbps);

// The engine of the active plan, as the fallback needs it.
struct ActiveEngine {
    bool is_gpl = false;
    QSet<QString> available_encoders;  // encoders that passed this engine's test
};

// The one encoder a single standard MP4 export with the automatic choice may
// retry with; empty for every other profile or choice, or without an engine.
QString single_export_fallback_encoder(const QString &primary_encoder, const ExportProfile &profile,
                                       const ExportEncoderChoice &choice, const std::optional<ActiveEngine> &engine);

// A resolution item such as "1280×720" (an "x" is accepted too), split at the
// first separator; nothing when the text has none.  Each side is made even.
std::optional<std::pair<std::int64_t, std::int64_t>> parse_resolution_label(const QString &label);

// Whether a resolution item keeps the canvas size: the sequence resolution
// and its older label "キャンバス".
bool keeps_sequence_resolution(const QString &label);

// An even pixel size of at least 2: odd values grow by one, so content is
// padded and never shrunk.
std::int64_t even_dimension(std::int64_t value);

// The output size: the source's for "元動画" with a reference video, a typed
// size, else the canvas; each made even.
std::pair<std::int64_t, std::int64_t> export_output_dimensions(const QString &resolution,
                                                               const std::optional<VideoInfo> &reference,
                                                               std::int64_t canvas_width, std::int64_t canvas_height);

// The output rate as a real, at least 1.0, for estimates.
double export_output_fps(const QString &fps_label, const std::optional<VideoInfo> &reference,
                         std::int64_t sequence_num, std::int64_t sequence_den);

// The exact output rate as (numerator, denominator).  "元動画" takes the
// first preset within 0.001 of the source rate, else the nearest fraction
// with a denominator of at most 100000; anything unknown gives the sequence
// rate.
std::pair<std::int64_t, std::int64_t> normalized_export_fps_ratio(const QString &fps_label, std::int64_t sequence_num,
                                                                  std::int64_t sequence_den, double source_fps = 0.0);

// "160 kbps" -> "160k", the value of "-b:a".
QString audio_bitrate_argument(const QString &audio_bitrate_label);

}  // namespace velmora
