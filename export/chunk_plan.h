#pragma once
// Building a chunked export plan: the job's range cut into chunk ranges on
// the frame grid (by length, segment count and input count), one compositor
// command per chunk, each measured and split again while its command line or
// its inputs are too many and a split helps, the join files written into the
// job's temporary folder (the chunk concat lists and a manifest for people),
// and the final ffmpeg command that joins the chunk files by stream copy of
// the video.  MP4 jobs with AAC take their audio from exact-sample FLAC
// sidecars of the chunks, encoded once in the join.
//
// Runs on the GUI thread.  The compositor is passed in, so tests can count
// and refuse builds; a failure raises RuntimeError with the user's text and
// returns no partial plan (files already written stay in the folder, which
// goes with the job).

#include "export/chunk_planning.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace velmora {

inline const QString EXPORT_CHUNK_CONCAT_LIST = QStringLiteral("concat_list.txt");
inline const QString EXPORT_CHUNK_AUDIO_CONCAT_LIST = QStringLiteral("audio_concat_list.txt");
inline const QString EXPORT_CHUNK_MANIFEST = QStringLiteral("chunk_manifest.txt");

// One chunk render, in timeline order.
struct ExportChunkStage {
    QStringList command;           // primary decode path
    QStringList fallback_command;  // software decoding; empty unless the primary decodes in hardware
    QString output_path;           // chunk file in the temporary folder
    QString audio_sidecar_path;    // FLAC sidecar (MP4 with AAC), else empty
    MsInterval range{0, 0};
    std::int64_t duration_ms = 1;  // expected output length (transitions overlap)
    QString label;                 // "HH:MM:SS.mmm ～ HH:MM:SS.mmm"
    QString filter_script;
    std::int64_t filter_bytes = 0;
    std::int64_t segments = 0;
    std::int64_t inputs = 0;
    std::int64_t argv_chars = 0;   // the longer of command and fallback
    bool hardware_decode = false;
    QString decode_mode = QStringLiteral("software");
    QString decode_reason;
    QString avoid_negative_ts = QStringLiteral("disabled");
    std::int64_t collapsed_boundaries = 0;
    QList<std::int64_t> transition_durations_ms;
};

struct ChunkedExportPlan {
    std::vector<ExportChunkStage> stages;  // at least one
    QStringList final_command;
    QString encoder;
    std::vector<MsInterval> chunk_ranges;
    // Totals over the kept stages, for the job's log lines.
    std::int64_t filter_bytes = 0;
    std::int64_t segments = 0;
    std::int64_t inputs = 0;
    std::int64_t collapsed_boundaries = 0;
    QList<std::int64_t> transition_durations_ms;
    std::int64_t planned_duration_ms = 1;  // sum of max(1, stage duration)
    QString final_audio_policy;
    QString final_timestamp_mode;
};

// One compositor build of a chunk: arguments, encoder and what it measured.
struct ChunkCompositorBuild {
    QStringList arguments;
    QString encoder;
    SegmentCompositorStatistics statistics;
};
using ChunkCompositor =
    std::function<ChunkCompositorBuild(const QString &output_path, const MsInterval &range, const SegmentCompositorOptions &options)>;

struct ChunkPlanRequest {
    QString output_path;
    ExportQueueItem item;
    QString temp_dir;
    bool requested_hw_decode = false;
    const ExportProfile *profile = nullptr;
    QString encoder;       // the selected encoder every stage must use
    QString pixel_format;  // the encoder choice's, else the profile's
    std::int64_t fps_num = 30000;  // output frame rate
    std::int64_t fps_den = 1001;
    bool normalize_audio = false;
    bool faststart = false;
    QString audio_bitrate = QStringLiteral("192 kbps");
    QString ffmpeg_path;
    bool windows_argv_rules = EXPORT_WINDOWS_ARGV_RULES_DEFAULT;
    // Longest chunk; tests and the benchmark shorten it.
    std::int64_t chunk_length_ms = EXPORT_CHUNK_LENGTH_MS;
    std::function<void(const QString &)> session_log;      // export.log lines
    std::function<void(const QString &)> performance_log;  // performance log events
};

// The program's compositor for a plan: each build is made from the
// context's request, so it sees the planning index while the plan is built.
ChunkCompositor planning_compositor(ExportPlanningContext &planning);

// The path as a concat list names it: absolute, "/" for "\", and each "'"
// written as "'\''".
QString ffconcat_path(const QString &path);
// "file '<path>'" LF per path: the list the plan writes.
QString chunk_concat_list_text(const QStringList &paths);

// Builds the plan inside the planning index of the job (restored afterwards,
// also on failure).  Throws RuntimeError with the user's text.
ChunkedExportPlan build_chunked_export_plan(ExportPlanningContext &context, const ChunkPlanRequest &request,
                                            const ChunkCompositor &compositor);

}  // namespace velmora
