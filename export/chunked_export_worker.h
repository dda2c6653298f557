#pragma once
// The chunked export worker: carries out a chunk plan on its own thread.
// Every chunk is rendered by its own ffmpeg run (a fresh encoder session),
// with a bounded retry (software decoding after a failed hardware run, then
// one run more after a stall or a memory failure), and is checked at once:
// container, streams, frame rate, start and length, and stream-copy
// compatibility with the first chunk.  Only chunks that pass are joined, by
// the plan's final command, into the hidden staging file beside the
// destination; the joined file is validated and committed like a
// single-pass output.
//
// It is the single-pass worker with another body: the attempt runner,
// watchdog, process handle, pause, resume, cancel, the output checks and the
// commit are ExportWorker's.  The destination is touched only by the commit.

#include "export/chunk_plan.h"
#include "export/export_worker.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace velmora {

struct ChunkedExportWorkerOptions {
    std::vector<ExportChunkStage> stages;
    QStringList final_command;  // names output_path as its destination
    QString output_path;
    std::int64_t total_duration_ms = 1;  // progress base of the join
    QString ffprobe_path;                // empty: no chunk or output probe
    std::optional<std::int64_t> expected_duration_ms;
    QString diagnostic_log_path;
    OutputExpectations expectations;
    std::function<double()> clock;
    // Pause before a memory retry, in seconds (tests shorten it).
    double memory_retry_delay_seconds = 1.0;
};

// The worker's options for a plan: its stages and join, the destination,
// and the plan's length as the progress base and the expected length.
ChunkedExportWorkerOptions chunked_export_worker_options(const ChunkedExportPlan &plan, const QString &output_path,
                                                         const QString &ffprobe_path,
                                                         const OutputExpectations &expectations);

// (route taken, video concat list, error): the MP4 route joins the chunk
// video by copy and the audio from the sidecars, so the video list must name
// each chunk's exact video length.
struct Mp4SidecarRoute {
    bool taken = false;
    QString video_list;
    QString error;
};

class ChunkedExportWorker : public ExportWorker {
    Q_OBJECT
public:
    explicit ChunkedExportWorker(ChunkedExportWorkerOptions options, QObject *parent = nullptr);

    const std::vector<ExportChunkStage> &stages() const { return stages_; }
    std::optional<std::int64_t> chunk_actual_duration_total_ms() const { return chunk_actual_duration_total_ms_; }

    Mp4SidecarRoute mp4_sidecar_video_concat_path() const;

    // "-f concat ... -i <list>" inputs in command order; RuntimeError when a
    // list cannot be found or is not absolute.
    static QStringList concat_demuxer_inputs(const QStringList &command);
    static bool has_command_option(const QStringList &command, const QString &option, const QString &value);
    static bool is_memory_error(const QString &message);
    // The one video stream's frame count; RuntimeError otherwise.
    static std::int64_t signature_video_nb_frames(const ChunkConcatSignature &signature);
    // Rewrites the plan's video list with each chunk's exact length from its
    // frame count: (microsecond durations, total frames).  RuntimeError, and
    // the list untouched, when it is not exactly the list the plan wrote.
    static std::pair<std::vector<std::int64_t>, std::int64_t> write_video_frame_duration_concat(
        const QString &list_path, const std::vector<ExportChunkStage> &stages, const std::vector<std::int64_t> &frame_counts,
        const ExactRational &frame_rate);
    static void remove_stage_outputs(const QString &output, const QString &sidecar);

protected:
    void run() override;

private:
    void run_chunks();

    std::vector<ExportChunkStage> stages_;
    QStringList plan_final_command_;
    double memory_retry_delay_seconds_ = 1.0;
    std::optional<std::int64_t> chunk_actual_duration_total_ms_;
};

}  // namespace velmora
