#pragma once
// The two checks that guard every render.  Source readiness runs just before
// a job starts: a source that changed or went missing since the batch was
// prepared stops the export.  Safety validation runs inside command
// composition and at the end of source readiness: the canvas, the ranges and
// every clip's sizes, rotation, opacity, crop and source range must be within
// the limits the filters are known to handle.
//
// Both decide from values the caller gathers (the window restats the sources
// first) and change nothing.  A failure is a RuntimeError whose Japanese text
// lists what is wrong; the caller shows it translated.

#include "core/model.h"
#include "export/export_timing.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace velmora {

// Findings and paths listed in one message, at most.
constexpr int EXPORT_CHECK_MESSAGE_LIMIT = 12;
// Canvas limits of an export.
constexpr std::int64_t EXPORT_CANVAS_MIN_SIDE = 16;
constexpr std::int64_t EXPORT_CANVAS_MAX_SIDE = 8192;
constexpr std::int64_t EXPORT_CANVAS_MAX_PIXELS = 35000000;

// One clip as the checks see it.
struct ExportCheckClip {
    const LayerState *state = nullptr;
    std::optional<VideoInfo> probed;           // the clip's probed source, when known
    std::pair<std::int64_t, std::int64_t> source_size{1, 1};  // source_dimensions of the clip
};

struct ExportCheckContext {
    bool has_reference_video = false;          // a sequence exists
    std::vector<ExportCheckClip> clips;        // in clip map order
    std::int64_t canvas_width = 0;
    std::int64_t canvas_height = 0;
    std::int64_t project_duration_ms = 0;
    QStringList pending_probe_names;           // sources whose restore probe is still running
};

// The clip's source pixel size: the canvas for a colour matte, its own box
// for a shape, the probed size, an image file's size, else the reference
// video's; each side at least 1.
std::pair<std::int64_t, std::int64_t> source_dimensions(const LayerState &clip, const std::optional<VideoInfo> &probed,
                                                        std::int64_t canvas_width, std::int64_t canvas_height,
                                                        const std::optional<VideoInfo> &reference);

// File names (no folder), unique and in clip order, of the base, video and
// audio clips' sources whose restore probe is pending.  `is_pending` gets the
// source path and "audio" for audio clips, "video" otherwise.
QStringList pending_restore_probe_source_names(const std::vector<const LayerState *> &clips,
                                               const std::function<bool(const QString &path, const QString &kind)> &is_pending);

// Whether a clip's source span lies in a source of the given known length.
// An out point not after the in point means the span follows the clip's
// length (the compositor reads to the source's end), so only the in point
// can then lie outside.  Preflight and the safety check share this rule.
bool source_span_within(std::int64_t source_in_ms, std::int64_t source_out_ms, std::int64_t source_duration_ms);

// The findings of the safety validation, in order (all of them).  Throws
// RuntimeError before any limit is tested when there is no sequence or a
// restore probe is pending.
QStringList export_safety_findings(const ExportCheckContext &context, const std::vector<MsInterval> &ranges);

// Throws RuntimeError listing the first twelve findings when there is any.
void validate_export_project(const ExportCheckContext &context, const std::vector<MsInterval> &ranges);

// What the restat of the sources found.
struct SourceReadiness {
    QStringList changed_paths;
    QStringList missing_paths;
};

// Throws RuntimeError for changed sources, else for missing ones (each
// listing the first twelve paths), else runs the safety validation.
void assert_export_sources_ready(const SourceReadiness &sources, const ExportCheckContext &context,
                                 const std::vector<MsInterval> &ranges);

}  // namespace velmora
