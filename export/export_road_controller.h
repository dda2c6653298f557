#pragma once
// The export road: what the user does before and around a batch.  The
// controller keeps the in and out marks and the queue tool's mode, runs the
// queue commands (add the marked range, delete a job, clear, rename a
// cell), names the jobs, owns the export settings dialog and the queue page,
// resolves the output folder, builds the whole-timeline job and starts the
// batches of the two start buttons.  It owns the batch runner
// (export_batch_runner.h) with the runner's host, so that one object stands
// for the whole road on the window.
//
// The export queue itself is project data: the controller edits the live
// queue the host hands it and asks the host to commit each change as one
// undo step; it never keeps a copy.  Everything it needs of the window goes
// through ExportRoadHost, so the road runs against a small fake in tests.
// It refuses nothing silently: every refusal is a message box with the
// program's texts, answered by the test seam when one is set.

#include "engines/engine_controller.h"
#include "core/host_services.h"
#include "export/export_batch_runner.h"
#include "export/export_checks.h"
#include "export/export_settings.h"
#include "export/export_timing.h"
#include "export/export_queue.h"
#include "export/export_queue_marks.h"
#include "export/export_queue_view.h"
#include "export/export_settings_dialog.h"
#include "project/project_model.h"

#include <QList>
#include <QObject>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QTabWidget;
class QTableWidgetItem;
class QWidget;

namespace velmora {

class ExportRoadHost {
public:
    virtual ~ExportRoadHost() = default;

    // ---- The sequence.
    virtual bool has_clips() const = 0;
    virtual std::int64_t position_ms() const = 0;
    // Moves the playhead and redraws what shows it.
    virtual void move_playhead(std::int64_t position_ms) = 0;
    virtual std::int64_t duration_ms() const = 0;
    virtual void recalculate_duration() = 0;
    virtual std::int64_t fps_num() const = 0;
    virtual std::int64_t fps_den() const = 0;
    virtual QString timecode_mode() const = 0;
    virtual QString sequence_name_stem() const = 0;

    // ---- What the export model reads of the project.
    // The clips' records in clip order; they stay the host's.
    virtual std::vector<const LayerState *> clip_states() const = 0;
    // The same clips, each with its probed source and source size (which
    // may read an image file's header: asked only by the checks).
    virtual std::vector<ExportCheckClip> check_clips() const = 0;
    // The tracks by id; the records stay the host's.
    virtual QHash<QString, const TrackState *> tracks() const = 0;
    virtual std::optional<VideoInfo> reference_video() const = 0;
    // The reference video's file; none for a sequence without one.
    virtual std::optional<QString> reference_path() const = 0;
    // The reference video is held offline (it failed its probe or is
    // missing): the sequence stands on the saved values.
    virtual bool reference_offline() const = 0;
    virtual std::int64_t canvas_width() const = 0;
    virtual std::int64_t canvas_height() const = 0;
    virtual QString canvas_color() const = 0;
    // The output settings as saved (the dialog's controls over the stored ones).
    virtual Json output_settings() const = 0;
    virtual QSet<QString> available_encoders() const = 0;
    // Sources whose restore probe still runs, by name.
    virtual QStringList pending_probe_names() const = 0;
    // Restats the sources and refreshes the missing ones: a changed source
    // has its re-probe queued by the restat itself.
    virtual SourceReadiness check_source_readiness() = 0;

    // ---- The project's queue and what follows it.
    // The queue as the project holds it; the road never changes it in place.
    virtual const QList<ExportQueueItem> &export_queue() const = 0;
    // Hands the road's new queue to the project as one change, the keep
    // ranges following it; the step is the road's own `commit_history`.
    virtual void set_export_queue(const QList<ExportQueueItem> &queue) = 0;
    // The timeline's ranges follow the queue.
    virtual void sync_keep_ranges() = 0;
    virtual void commit_history(const QString &label) = 0;
    virtual void show_marks(const std::optional<qint64> &in_ms, const std::optional<qint64> &out_ms) = 0;

    // ---- Engines: what the profile and encoder rows are gated by.
    virtual engines::EncoderAvailability encoder_availability() const = 0;
    virtual bool engine_audit_pending() const = 0;

    // ---- Output folders (the user's preferences).
    virtual QString remembered_output_directory() const = 0;
    virtual QString default_output_directory() const = 0;
    virtual void remember_output_directory(const QString &folder) = 0;
    virtual std::optional<QString> existing_directory(const QString &text) const = 0;
    // "~" and variables expanded.
    virtual QString expanded_path(const QString &text) const = 0;

    // ---- Effects.
    virtual void set_toolbar_export_enabled(bool enabled) = 0;
    // The parent of the road's message boxes and dialogs.
    virtual QWidget *dialog_parent() = 0;
};

class ExportRoadController : public QObject {
    Q_OBJECT

public:
    // Test seam, empty in the program: answers the road's message boxes
    // (icon, source-text title and text, buttons) with the pressed button.
    using MessageAnswer = std::function<int(int icon, const QString &title, const QString &text, int buttons)>;

    // Owns both hosts; the runner is made at once and logs to
    // `export_log_path`.
    ExportRoadController(std::unique_ptr<ExportRoadHost> host, std::unique_ptr<ExportBatchHost> batch_host,
                         HostServices &services, const QString &export_log_path, QObject *parent = nullptr);
    ~ExportRoadController() override;

    ExportBatchRunner *runner() const { return runner_.get(); }
    ExportSettingsDialog *settings_dialog() const { return dialog_; }
    ExportQueueView *queue_view() const { return view_; }

    // ---- Views.  The dialog is parented to `parent`; the page is added to
    // `tabs` as "キュー".
    ExportSettingsDialog *build_settings_dialog(QWidget *parent);
    ExportQueueView *build_queue_page(::QTabWidget *tabs);

    // ---- Messages.
    void set_message_answer(MessageAnswer answer) { message_answer_ = std::move(answer); }
    const MessageAnswer &message_answer() const { return message_answer_; }
    // A message box (QMessageBox icon and buttons, source texts); the pressed button.
    int message(int icon, const QString &title, const QString &text, int buttons, int default_button = 0,
                const QString &details = {});
    // The batch's success box: QMessageBox::Open to open the file (offered
    // for one file only), QMessageBox::Ignore to open the folder, else 0.
    int success_dialog_answer(const QString &title, const QString &text, int completed);

    // ---- Marks and the queue tool.
    std::optional<qint64> in_ms() const { return in_ms_; }
    std::optional<qint64> out_ms() const { return out_ms_; }
    // Sets both marks as they are (a new project, a load, a rollback), no
    // snapping and no message; the timeline and the range button follow.
    void set_marks(std::optional<qint64> in_ms, std::optional<qint64> out_ms);
    void set_in_point();
    void set_out_point();
    void select_full_timeline_range();
    // Both marks gone, the timeline told.
    void clear_marks();
    const QString &queue_tool_mode() const { return queue_tool_mode_; }
    // The mode's record; its word is kept.
    QueueToolMode set_queue_tool_mode(const QString &mode);
    void execute_queue_tool();

    // ---- The queue.
    QueueNaming queue_naming() const;
    // The default name of the job at `index` (from 1) under the current
    // profile, output name and sequence.
    QString queue_default_filename(int index) const;
    // A video opened as the new reference: the output folder field shows the
    // remembered folder and the name field the video's stem, "_edited" and
    // the profile's extension.
    void show_output_for_reference_video(const QString &video_path);
    QString normalized_queue_filename(const QString &value, int fallback_index) const;
    QString unique_queue_filename(const QString &proposal, const std::optional<QString> &ignore_queue_id = std::nullopt) const;
    // Adds a job over the range with a unique name; none for an empty range.
    std::optional<ExportQueueItem> add_queue_item(std::int64_t start_ms, std::int64_t end_ms,
                                                  const std::optional<QString> &filename = std::nullopt);
    void add_selected_range_to_queue();
    void delete_selected_range();
    void clear_export_queue();
    // Every job renamed to the profile's extension (after a profile change).
    void renormalize_queue_filenames();
    // The ranges, the table and the summaries follow the queue.
    void refresh_queue();
    // Writes what batch preparation made of each job (clamped range,
    // corrected name, status) into the queue and redraws it.
    void apply_prepared_queue_items(const QList<ExportQueueItem> &items);
    // One job's status; `refresh` redraws everything, otherwise only its cell.
    void set_queue_item_status(const QString &queue_id, const QString &status, bool refresh);

    // ---- The profile and encoder rows of the dialog
    // (export_road_choices.cpp).  The profile and encoder choice of the
    // running job's plan first, else the dialog's rows.
    engines::PlanProfile current_plan_profile() const;
    engines::PlanEncoderChoice current_plan_encoder_choice() const;
    // Rows enabled, hidden and selected as the engines allow.
    void refresh_profile_choice_state();
    void refresh_encoder_choice_state();
    // The dialog's profile changed: encoder rows, the note, the file name,
    // the queue's names, the enabling and the summaries follow.
    void on_profile_changed();
    // A new project: the standard MP4 profile and the automatic encoder, the
    // rows and the gated controls refreshed.
    void select_default_choices();
    QString requested_encoder_key() const;
    // The profile and encoder a loaded project asked for (empty for a new
    // project); their rows stay selectable while the audit has not
    // confirmed them.
    void set_requested_choices(const QString &profile_key, const QString &encoder_key) {
        requested_profile_key_ = profile_key;
        requested_encoder_key_ = encoder_key;
    }
    const QString &requested_profile_key() const { return requested_profile_key_; }
    const QString &requested_choice_encoder_key() const { return requested_encoder_key_; }

    // ---- Settings dialog and summaries.
    void set_export_enabled(bool enabled);
    bool export_enabled() const { return export_enabled_; }
    // The export actions follow the project model from now on: they are
    // enabled exactly while a sequence with clips exists (an undo that
    // brings the only clip back gives the export back), and the range
    // button follows the duration.
    void follow_project(ProjectModel &model);
    // The profile and encoder rows follow the engines' announcements: the
    // encoders an audit found, and the gates it settled.
    void follow_engines(const engines::EngineController &engines);
    void refresh_summary();
    // Source labels a project load shows while it restores offline, in
    // place of those the project gives, until cleared (none) when the load
    // ends.  An empty name keeps the project's name; the info is a source
    // text.
    void set_load_source_labels(const std::optional<ExportSummarySource> &labels);
    void open_settings_dialog();
    void apply_preset();
    void sync_setting_enabled_state();
    void choose_output_directory();
    void choose_output_file();
    // The stored settings with the dialog's controls laid over them.
    OutputSettings settings_over(const OutputSettings &stored) const;
    // Shows stored settings in the dialog's controls; the profile's rows follow.
    void show_settings(const OutputSettings &stored);
    // The output folder field as typed, empty without a dialog.
    QString output_folder_text() const;
    // Whether exports decode with hardware where it is safe (the runner's
    // switch, read once when the road is built).
    bool hw_decode_enabled() const { return runner_->hw_decode_enabled(); }

    // ---- Folder, whole timeline and the start buttons.
    // The output folder made and remembered, or empty after an error box.
    QString resolve_output_dir();
    std::optional<ExportQueueItem> build_full_timeline_item();
    // The range between the in and out marks as one job named after the
    // whole-timeline job's name and the range (marked_range_filename); none
    // (after a message box) without a range.
    std::optional<ExportQueueItem> build_marked_range_item();
    void start_full_export_from_settings_dialog();
    void start_range_export_from_settings_dialog();
    void start_queue_export_from_settings_dialog();
    // Runs the whole queue as one batch.
    void start_export();

    // ---- The export model: snapshots of what the export decisions read
    // (export_road_model.cpp); every decision is made by the functions of
    // export_timing.h, export_checks.h and export_settings.h.
    ExportSettings export_settings_snapshot() const;
    ExportTimeline export_timeline() const;
    ExportCheckContext export_check_context() const;
    // The profile and encoder choice of the running job's plan, else the settings'.
    const ExportProfile &current_profile_in_force() const;
    ExportEncoderChoice current_encoder_choice_in_force() const;
    SelectedEncoder current_selected_encoder() const;
    QStringList current_rate_control_options(const QString &encoder) const;
    std::pair<std::int64_t, std::int64_t> output_dimensions() const;
    double output_fps() const;
    QStringList current_video_output_filters(const QString &pixel_format) const;
    std::int64_t frame_tolerance_ms() const;
    MsInterval effective_interval(const LayerState &clip) const;
    std::vector<std::int64_t> video_cut_boundaries(const std::vector<MsInterval> &ranges) const;
    std::int64_t effective_content_end_ms() const;
    bool queue_item_has_content(const ExportQueueItem &item) const;
    // Throw Error with the user's text.
    void validate_project(const std::vector<MsInterval> &ranges) const;
    void assert_sources_ready(const std::vector<MsInterval> &ranges);
    // The source paths of the clips, each once, in clip order.
    QStringList source_paths() const;
    // The time spans of the clips (start, end) in clip order.
    std::vector<MsInterval> clip_spans() const;
    // The compositor's view of the clips, tracks, canvas and settings; the
    // runner adds the engine, the planned keys and the cancel check.
    SegmentCompositorRequest segment_compositor_request() const;

    // Planning indexes the chunk planner sets while it builds one plan and
    // restores afterwards: export intervals by clip record, and video cuts.
    std::optional<std::unordered_map<const LayerState *, MsInterval>> &planning_interval_cache() const {
        return planning_interval_cache_;
    }
    std::optional<std::vector<std::int64_t>> &planning_video_cuts() { return planning_video_cuts_; }
    const std::optional<std::vector<std::int64_t>> &planning_video_cuts() const { return planning_video_cuts_; }

private:
    QString time_text(std::int64_t ms) const;
    // The dialog's range button follows the marks and the export state.
    void refresh_range_button();
    void on_filename_edited(::QTableWidgetItem *item);
    void seek_to_row(int row);
    // Gives the project a new queue.  The road shows what it hands over
    // itself (a running job's status on its row alone, a renamed job in the
    // cell being edited), so its own announcement is not followed.
    void hand_queue(const QList<ExportQueueItem> &queue);

    std::unique_ptr<ExportRoadHost> host_;
    std::unique_ptr<ExportBatchHost> batch_host_;
    HostServices &services_;
    // After the hosts: it goes first, while they still stand.
    std::unique_ptr<ExportBatchRunner> runner_;
    QPointer<ExportSettingsDialog> dialog_;
    QPointer<ExportQueueView> view_;
    MessageAnswer message_answer_;
    std::optional<qint64> in_ms_;
    std::optional<qint64> out_ms_;
    QString queue_tool_mode_ = QStringLiteral("in");
    QString requested_profile_key_;
    QString requested_encoder_key_;
    bool export_enabled_ = false;
    bool handing_queue_ = false;
    std::optional<ExportSummarySource> load_source_labels_;
    QPointer<ProjectModel> model_;
    mutable std::optional<std::unordered_map<const LayerState *, MsInterval>> planning_interval_cache_;
    std::optional<std::vector<std::int64_t>> planning_video_cuts_;
};

}  // namespace velmora
