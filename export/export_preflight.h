#pragma once
// Preflight: one look at a whole batch before anything is rendered.  Every
// problem that can be seen in advance becomes a finding, an error (the batch
// cannot start) or a warning (the user decides).  Nothing here raises for a
// finding and nothing is changed; the window gathers the values, shows the
// findings and lets the batch preparation make the announced name fixes.

#include "core/model.h"
#include "export/export_queue.h"
#include "export/export_queue_marks.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace velmora {

struct PreflightIssue {
    QString severity;  // "error" or "warning"
    QString category;  // category word, translated when shown
    QString summary;   // one line, translated when shown
    QString detail;    // extra lines, translated when shown (untranslatable text stays as it is)

    bool is_error() const { return severity == QLatin1String("error"); }
    bool operator==(const PreflightIssue &) const = default;
};

constexpr std::int64_t PREFLIGHT_LOW_SPACE_BYTES = 536870912;
constexpr int PREFLIGHT_LONG_PATH_CHARS = 240;

// The free space of the folder's file system (statvfs), or the system's
// error text.
struct FreeSpace {
    std::optional<std::int64_t> bytes;
    QString error;
};
FreeSpace read_free_space(const QString &folder);
// Whether the process may create files in the folder.
bool folder_is_writable(const QString &folder);
// What the output folder's path names: nothing, a folder, something else,
// or a file system error (a path through a file, a loop of links, no
// permission to look) with the system's text.
struct FolderState {
    enum class Kind { Missing, Folder, Other, Error };
    Kind kind = Kind::Missing;
    QString error;
};
FolderState read_folder_state(const QString &folder);

// One clip as preflight sees it.
struct PreflightClip {
    const LayerState *state = nullptr;
    QString canonical_path;                     // the source's canonical media path, empty when none
    bool forced_offline = false;
    std::optional<VideoInfo> probed;            // probe information of the source, when known
    std::int64_t effective_source_duration_ms = 0;
    std::int64_t timeline_capacity_ms = 0;      // source play length at the playback rate
    std::pair<std::int64_t, std::int64_t> source_size{1, 1};
    bool track_audio_enabled = true;
    bool perspective_quad_valid = true;         // the four corners form a usable quadrilateral
};

struct PreflightContext {
    QList<PreflightIssue> leading;              // changed sources, pending probes, engine choice (in that order)
    QString ffmpeg_path;                        // the configured standard program, empty when unset
    QString ffprobe_path;
    bool ffmpeg_exists = false;
    bool ffprobe_exists = false;
    std::int64_t clip_count = 0;
    std::int64_t project_duration_ms = 0;
    std::int64_t canvas_width = 0;
    std::int64_t canvas_height = 0;
    std::int64_t frame_tolerance_ms = 2;
    QStringList missing_sources;                // from project load
    QList<PreflightClip> clips;                 // in clip map order
    QString output_folder;
    QList<ExportQueueItem> jobs;
    QueueNaming naming;
    // Whether any clip overlapping the range is visible or audible.
    std::function<bool(std::int64_t start_ms, std::int64_t end_ms)> range_has_content;
    // The folder checks' file system view; tests replace them.
    std::function<FreeSpace(const QString &)> free_space = read_free_space;
    std::function<bool(const QString &)> writable = folder_is_writable;
    std::function<FolderState(const QString &)> folder_state = read_folder_state;
    // The encoder in force, or the error text when it cannot be determined.
    std::function<std::optional<QString>(QString *error)> selected_encoder;
    // The output size estimate given the free space: minimum and recommended
    // bytes and the estimate detail text; nothing when it cannot be made.
    struct SpaceEstimate {
        double minimum_bytes = 0;
        double recommended_bytes = 0;
        QString detail;
    };
    std::function<std::optional<SpaceEstimate>(const QList<ExportQueueItem> &valid_jobs, std::int64_t free_bytes)> estimate;
};

// Every finding in order: the leading ones, the global ones, the output
// folder, each clip, each job, duplicate names, the encoder and disk space.
QList<PreflightIssue> collect_export_preflight_issues(const PreflightContext &context);

// "HH:MM:SS.mmm".
QString preflight_time_text(std::int64_t ms);

// The dialog's expandable detail text: per finding the marker, the
// category, the summary and the indented detail, separated by empty lines.
QString preflight_detail_text(const QList<PreflightIssue> &issues);

// The preflight message box for a list of findings; nothing when there are
// none.  Errors block: a critical box with only OK.  Warnings alone ask
// whether to go on, with No as the default so that Enter never starts an
// export the user has not read about.  Texts are translated; the buttons are
// QMessageBox standard buttons.
struct PreflightDialog {
    bool blocking = false;
    int icon = 0;            // QMessageBox::Icon
    QString text;            // the headline and, on a new line, the informative text
    QString details;         // preflight_detail_text of the findings
    int buttons = 0;
    int default_button = 0;
};
std::optional<PreflightDialog> preflight_dialog(const QList<PreflightIssue> &issues);

// The minimum and recommended space for an estimate, as the window's
// estimate step computes them.
std::pair<double, double> preflight_space_bounds(double estimated_bytes, double sidecar_bytes, bool any_chunked);

// The leading findings, each given what the window found.
// Sources whose identity changed since they were probed (their re-probes are
// already queued): one error listing the paths.
std::optional<PreflightIssue> changed_sources_issue(const QStringList &changed_paths);
// Sources whose restore-time probe has not finished: one error listing
// their names (the export would read sources it does not know yet).
std::optional<PreflightIssue> pending_restore_probe_preflight_issue(const QStringList &pending_names);
// The engine plan could not be built: the restricted feature uses of the
// jobs (one "• ..." line each) and, on a further line, the audit's error.
PreflightIssue engine_plan_issue(const QString &restricted_uses_detail, const QString &audit_error);

// What the space estimate is made of: the output settings in force and, per
// job whose range is not empty, its length and whether it will be rendered
// in chunks (chunks need room for the parts and the joined file at once).
struct SpaceEstimateInput {
    const ExportProfile *profile = nullptr;   // null: the standard MP4 profile
    QString encoder_choice_key;
    std::int64_t width = 0;
    std::int64_t height = 0;
    double fps = 30.0;
    std::int64_t video_kbps = 0;              // 0 unless a bitrate is set for an encoder with rate control
    std::int64_t audio_kbps = 192;
    QList<std::pair<std::int64_t, bool>> jobs;  // (length in ms, chunked)
    double sidecar_bytes = 0;                 // audio scratch space of the chunked jobs
};
// Minimum and recommended bytes and the detail line "形式: … / 現在の空き: … GB"
// (translated pieces, sizes in GiB with one decimal).
PreflightContext::SpaceEstimate preflight_space_estimate(const SpaceEstimateInput &input, std::int64_t free_bytes);
// The audio bitrate item's first word as kbps, 192 when it is not a number.
std::int64_t audio_kbps_of(const QString &audio_bitrate_item);

}  // namespace velmora
