#pragma once
// The rules of the export queue that do not need the window: safe output
// file names, the automatic names and counters, the in and out marks on the
// sequence's frame grid, and adding a job.  The window feeds them the base
// file name field, the sequence name and the profile in force.

#include "export/export_profiles.h"
#include "export/export_queue.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace velmora {

// What the automatic names are built from.
struct QueueNaming {
    const ExportProfile *profile = nullptr;  // the profile in force; null means the standard MP4 profile
    QString base_text;                       // the export dialog's base file name field, as typed
    QString sequence_stem;                   // the sequence name stem ("slideshow" when there is nothing to name it after)

    const ExportProfile &profile_in_force() const;
};

// The last path component of a value, both "/" and "\" separating on every
// platform, so a name typed on one system means the same file on another.
QString final_path_component(const QString &value);

// True for a name that cannot be one file in a folder on every platform: any
// of < > : " / \ | ? *, a control character, "." or "..", a trailing blank or
// dot, or a reserved device stem (AUX, CON, NUL, PRN, COM1-9, LPT1-9).
bool is_unsafe_output_filename(const QString &name);

// The default name of the job at `index` (from 1): the base's stem (the
// sequence stem and "_edited" when the field is empty), "_", the index as at
// least two digits, and the profile's extension.  A base whose stem is
// unsafe never reaches a file name: the sequence stem stands in for it, and
// "output" when that is unsafe too.
QString queue_default_filename(int index, const QueueNaming &naming);

// A safe name for a typed value: its final component, the default name for
// `fallback_index` when empty or unsafe, with the profile's extension.
QString normalized_queue_filename(const QString &value, int fallback_index, const QueueNaming &naming);

// The file name a marked-range export proposes: the whole export's name
// made safe, with the range added to its stem as "_<start>_<end>" in hours,
// minutes, seconds and milliseconds ("movie_00-00-01-001_00-00-03-003.mp4"),
// so that a range never proposes (or asks to overwrite) the whole export's
// file, and two ranges never share a name.
QString marked_range_filename(const QString &whole_name, std::int64_t start_ms, std::int64_t end_ms,
                              const QueueNaming &naming);

// A safe name that differs, ignoring letter case, from every other job's
// name: the proposal, else its stem with "_02", "_03", ... before the suffix.
QString unique_queue_filename(const QString &proposal, const QList<ExportQueueItem> &queue, const QueueNaming &naming,
                              const std::optional<QString> &ignore_queue_id = std::nullopt);

// Appends a job for the range clamped into 0 .. duration, named by the unique
// form of `filename` (or of the next default name); nothing when the clamped
// range is empty.  Returns the new job.
std::optional<ExportQueueItem> add_export_queue_item(QList<ExportQueueItem> &queue, std::int64_t start_ms,
                                                     std::int64_t end_ms, std::int64_t project_duration_ms,
                                                     const QueueNaming &naming,
                                                     const std::optional<QString> &filename = std::nullopt);

// The playhead on the nearest frame boundary, at most the project duration.
std::int64_t snapped_mark_ms(std::int64_t playhead_ms, std::int64_t fps_num, std::int64_t fps_den,
                             std::int64_t project_duration_ms);

// Why an out mark or a marked range is refused.
enum class MarkRefusal { None, MissingIn, MissingMarks, OutNotAfterIn };

// The out mark for the playhead, or the refusal: no in mark, or a candidate
// that is not after it.
struct OutMarkDecision {
    MarkRefusal refusal = MarkRefusal::None;
    std::int64_t out_ms = 0;
};
OutMarkDecision decide_out_mark(const std::optional<std::int64_t> &in_ms, std::int64_t playhead_ms,
                                std::int64_t fps_num, std::int64_t fps_den, std::int64_t project_duration_ms);

// Both marks snapped again for adding them as a job.
struct MarkedRange {
    MarkRefusal refusal = MarkRefusal::None;
    std::int64_t start_ms = 0;
    std::int64_t end_ms = 0;
};
MarkedRange marked_range(const std::optional<std::int64_t> &in_ms, const std::optional<std::int64_t> &out_ms,
                         std::int64_t fps_num, std::int64_t fps_den);

// The whole timeline as marks: 0 and the duration on the frame grid (the
// duration itself when the grid would give 0).
std::pair<std::int64_t, std::int64_t> full_timeline_marks(std::int64_t project_duration_ms, std::int64_t fps_num,
                                                          std::int64_t fps_den);

// Every status back to waiting, as after undo or redo rebuilt the queue.
void reset_queue_statuses(QList<ExportQueueItem> &queue);

// What the timeline toolbar's queue tool button does in one mode: its icon,
// its label (a source text) and the command a click runs.
enum class QueueToolCommand { SetIn, SetOut, SelectFullTimeline };
struct QueueToolMode {
    QString mode;   // "in", "out" or "full"
    QString icon;   // toolbar icon name
    QString label;  // source text of the tool tip's first line and the menu entry
    QueueToolCommand command = QueueToolCommand::SetIn;
};
// The mode for a stored or requested word; anything but "out" and "full"
// counts as "in", so a stray word never leaves the button without a command.
QueueToolMode queue_tool_mode_for(const QString &mode);

}  // namespace velmora
