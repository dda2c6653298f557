#pragma once
// The segment compositor: turns timeline ranges into one ffmpeg argument
// list that renders them into one output file (and optionally an exact
// length FLAC sidecar).  Each range is cut into composition segments at
// every clip edge on the frame grid; each segment is composed on its own
// clock from zero (canvas colour, every covering clip overlaid bottom-up
// from an input seeked to exactly the span it needs, the clips' sound mixed
// over silence), segments join by concatenation, and groups that meet at a
// video cut join by a crossfade or wipe when the transition setting asks.
//
// Runs on the GUI thread.  Writes the filter script, shape images and text
// assets, but starts no ffmpeg itself; the caller runs the command through
// the export worker.  Every refusal is a RuntimeError with the user's text;
// every source path is checked (canonical, absolute, a regular file) before
// it becomes an input.

#include "core/model.h"
#include "export/compositor_chains.h"
#include "export/effect_filters.h"
#include "export/export_checks.h"
#include "export/export_profiles.h"
#include "export/export_settings.h"
#include "export/export_timing.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace velmora {


inline const QString EXPORT_SEQUENCE_MISSING_MESSAGE = QStringLiteral("書き出しに必要なシーケンス情報がありません。");
inline const QString EXPORT_NOTHING_TO_EXPORT_MESSAGE = QStringLiteral("書き出す素材がありません。");
inline const QString EXPORT_PLAN_MISMATCH_MESSAGE = QStringLiteral("書き出し形式とエンコーダーの固定計画が一致しません。");
inline const QString EXPORT_SEGMENT_TOO_SHORT_MESSAGE =
    QStringLiteral("書き出し範囲が1フレーム未満です。範囲を1フレーム以上に広げてください。");
inline const QString EXPORT_PROJECT_CHANGED_MESSAGE = QStringLiteral("プロジェクトが変更されたため、書き出しを中止しました。");
inline const QString EXPORT_SOURCE_NOT_REGULAR_MESSAGE = QStringLiteral("書き出す素材ファイルを読み込めません: {0}");
inline const QString EXPORT_OUTPUT_FOLDER_CONTROL_MESSAGE =
    QStringLiteral("書き出し先フォルダーのパスに制御文字が含まれているため、書き出せません。");

// What the compositor needs of the sequence, the clips and the settings.
// The clip records are owned by the caller and outlive the call.
struct SegmentCompositorRequest {
    QString ffmpeg_path;                   // the export engine's ffmpeg
    std::optional<VideoInfo> sequence_info;  // the sequence's reference media
    std::vector<ChainClip> clips;          // in clip map order (interval filled by the builder)
    QHash<QString, const TrackState *> tracks;
    std::int64_t fps_num = 30000;
    std::int64_t fps_den = 1001;
    std::int64_t canvas_width = 1920;
    std::int64_t canvas_height = 1080;
    QString canvas_color = QStringLiteral("#000000");
    std::int64_t project_duration_ms = 0;
    ExportSettings settings;               // the export settings controls
    QString active_profile_key;            // the planned profile; empty outside a batch
    QString active_choice_key;             // the planned encoder choice
    QString encoder_override;              // the planned encoder
    QSet<QString> available_encoders;      // encoders that passed the engine's test
    int processor_count = 0;               // 0: unknown
    // Called while text assets are prepared; throws to abort (cancel, the
    // shutdown or a project change).
    std::function<void()> keep_responsive;
    // Receives performance log events.
    std::function<void(const QString &)> performance_log;
    // The chunk planner's index while it builds one plan (owned by it):
    // export intervals by clip record and the job's video cuts.
    std::unordered_map<const LayerState *, MsInterval> *planning_interval_cache = nullptr;
    const std::vector<std::int64_t> *planning_video_cuts = nullptr;
};

// The optional named arguments of a build.
struct SegmentCompositorOptions {
    bool hardware_decode = false;
    QString filter_script_path;           // empty: the graph goes on the command line
    std::optional<bool> normalize_audio;  // none: the settings decide
    std::optional<bool> faststart;
    bool qsv_stable_mode = false;
    // "auto" lets the muxer decide: MP4 and MOV keep the encoder delay in an
    // edit list, so the first frame plays at zero and the audio stays in step.
    // "make_zero" shifted both streams by that delay (two frames of x264,
    // the AAC priming) and made the file longer than its range.
    QString avoid_negative_ts = QStringLiteral("auto");
    QString audio_sidecar_path;           // empty: no sidecar
    // None: the output's pixel format decides.  Set, the picture is composed
    // in that layout whatever the output (to compare the two layouts).
    std::optional<CompositeLayout> composite_layout;
};

// Statistics of the last built command.
struct SegmentCompositorStatistics {
    std::int64_t collapsed_boundaries = 0;
    FilterMemoryEstimate memory;
    std::int64_t filter_graph_bytes = 0;
    std::int64_t composition_segments = 0;
    std::int64_t input_count = 0;
    std::vector<std::int64_t> transition_durations_ms;
    std::int64_t transition_count = 0;
};

struct SegmentCompositorResult {
    QStringList arguments;  // ffmpeg first
    QString video_encoder;
    QString filter_graph;
    std::int64_t expected_duration_ms = 1;  // the length the output must have
};

// Builds the command; statistics are written into *statistics as they
// become known (the first ones before the memory guard can refuse).
SegmentCompositorResult build_export_command(const SegmentCompositorRequest &request, const QString &output_path,
                                             const std::vector<MsInterval> &ranges,
                                             const SegmentCompositorOptions &options = {},
                                             SegmentCompositorStatistics *statistics = nullptr);

// The canonical absolute path of a regular file, or a RuntimeError naming
// the path (missing, a folder, a device).
QString checked_source_path(const QString &path);
// Refuses (RuntimeError) an output path whose folder holds a control
// character: such names cannot be shown or typed back safely.
void check_output_folder_path(const QString &output_path);

// "shape_" + layer id + "_" + 16 hex digits of the style digest + the
// internal image suffix.
QString shape_asset_file_name(const LayerState &clip);

}  // namespace velmora
