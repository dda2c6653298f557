#pragma once
// The fixed catalogue of what an export can produce: the container profiles,
// the video encoder choices each profile allows, the built-in presets of the
// export settings, the planning limits of the compositor and the chunk
// planner, output file naming and a size estimate for planning.
//
// Plain constant data with lookups; it depends on nothing but core, so the
// engine selection (engines/) and every export planner can share it.  The
// tables are built once and never change, so any thread may read them.
// Labels are Japanese source texts, translated only when shown; keys are what
// projects and presets store.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace velmora {

// A labelled FFmpeg video encoder with fixed arguments.
struct ExportEncoderChoice {
    QString key;                 // stable identifier stored in projects and presets
    QString label;               // shown (translated); never used as the identifier
    QString codec;               // FFmpeg encoder name, or "auto" for the automatic H.264 choice
    QStringList ffmpeg_options;  // fixed arguments that follow the base arguments
    QString pixel_format;        // forced output pixel format; empty: the profile's
    QString license_requirement = QStringLiteral("lgpl");  // "lgpl" or "gpl"
    bool rate_control = true;    // speed, rate mode, quality and bitrate apply

    bool operator==(const ExportEncoderChoice &) const = default;
};

// One container and codec combination.
struct ExportProfile {
    QString key;
    QString label;
    QString extension;                     // with the leading dot
    QString muxer;                         // given to "-f"
    QStringList video_encoder_candidates;  // choice keys; the first is the default
    QString audio_encoder;
    QStringList audio_options;
    QString pixel_format;
    bool faststart_allowed = false;
    bool lossless = false;
    QString chunk_extension;
    QString final_concat = QStringLiteral("stream_copy");
    std::set<QString> validation_format_names;  // ffprobe format names of the container family
    std::set<QString> validation_video_codecs;
    std::set<QString> validation_audio_codecs;
    QString license_requirement = QStringLiteral("lgpl");

    // "MP4", "MOV" and "MKV" for the three standard profiles, the label for
    // the GPL ones: what the profile pull-down and every message show.
    QString ui_label() const;
    // "MP4 (*.mp4)": the file dialog filter.
    QString file_filter() const;

    bool operator==(const ExportProfile &) const = default;
};

inline const QString STANDARD_MP4 = QStringLiteral("standard_mp4");
inline const QString HIGH_QUALITY_MOV = QStringLiteral("high_quality_mov");
inline const QString LOSSLESS_MASTER_MKV = QStringLiteral("lossless_master_mkv");
inline const QString CPU_H264_MP4_GPL = QStringLiteral("cpu_h264_mp4_gpl");
inline const QString CPU_HEVC_MP4_GPL = QStringLiteral("cpu_hevc_mp4_gpl");

// The twelve encoder choices in pull-down order.
const std::vector<ExportEncoderChoice> &ENCODER_CHOICES();
// The five profiles in pull-down order, and their keys in that order.
const std::vector<ExportProfile> &EXPORT_PROFILES();
const QStringList &PROFILE_ORDER();

// Long label to key, label to key and the labels older documents stored
// ("CPU / libx264") to key, each in table order.
const QList<std::pair<QString, QString>> &PROFILE_LABEL_TO_KEY();
const QList<std::pair<QString, QString>> &ENCODER_LABEL_TO_KEY();
const QList<std::pair<QString, QString>> &LEGACY_ENCODER_LABEL_TO_KEY();

// The order in which the automatic H.264 choice takes the first working
// encoder of the standard engine.
const QStringList &LGPL_H264_ENCODER_PRIORITY();

// Planning limits of the compositor and the chunk planner.
constexpr std::int64_t LUTYUV_ESTIMATED_BYTES_PER_NODE = 589824;
constexpr std::int64_t GBLUR_ESTIMATED_BYTES_PER_PIXEL = 72;
constexpr std::int64_t DROP_SHADOW_MAX_WORK_EDGE = 1920;
constexpr std::int64_t COMMON_FILTER_MEMORY_BASE_BYTES = 134217728;
constexpr std::int64_t COMMON_FILTER_MEMORY_WARNING_BYTES = 536870912;
constexpr std::int64_t COMMON_FILTER_MEMORY_LIMIT_BYTES = 1073741824;
constexpr std::int64_t WINDOWS_EXPORT_ARGV_TARGET = 24000;
constexpr std::int64_t WINDOWS_EXPORT_ARGV_HARD_LIMIT = 30000;
constexpr std::int64_t EXPORT_RUNTIME_INPUT_FANOUT_CAP = 35;
constexpr std::int64_t EXPORT_HW_DECODE_INPUT_THRESHOLD = 12;
constexpr std::int64_t EXPORT_ADAPTIVE_SPLIT_DEPTH_LIMIT = 32;

// One built-in export preset: the values it puts into the export settings.
// Every value is missing for "カスタム", which only unlocks the controls.
struct ExportPreset {
    QString name;
    QString description;
    std::optional<QString> resolution;
    std::optional<QString> fps;
    std::optional<QString> rate_mode;
    std::optional<std::int64_t> quality;
    std::optional<std::int64_t> bitrate_kbps;
    std::optional<QString> audio_bitrate;
    std::optional<bool> normalize;
};

// The seven presets in pull-down order; the first is the default.
const std::vector<ExportPreset> &PRESETS();
inline const QString DEFAULT_EXPORT_PRESET_NAME = QStringLiteral("標準（シーケンスの解像度・推奨）");
inline const QString CUSTOM_EXPORT_PRESET_NAME = QStringLiteral("カスタム");
// The preset of that name, or nothing.
const ExportPreset *export_preset(const QString &name);

// The profile a text names: the trimmed text as a key, else as a long label;
// anything else (empty included) gives the standard MP4 profile.
const ExportProfile &export_profile(const QString &value);
// The choice a text names: the trimmed text as a key, a current label or a
// label of an older release; nothing when unknown.
std::optional<ExportEncoderChoice> encoder_choice(const QString &value);
// The choice of the profile's first candidate.
ExportEncoderChoice default_encoder_choice(const ExportProfile &profile);

// The output file name for a typed name: its last path component's stem (or
// the fallback stem when either is empty) with the profile's extension.
QString normalized_output_filename(const QString &value, const ExportProfile &profile,
                                   const QString &fallback_stem);

// A conservative planning figure of the output size in bytes, no guarantee.
std::int64_t estimated_output_bytes(const ExportProfile &profile, std::int64_t duration_ms, std::int64_t width,
                                    std::int64_t height, double fps, const QString &encoder_key,
                                    std::int64_t video_bitrate_kbps = 0, std::int64_t audio_bitrate_kbps = 192);

}  // namespace velmora
