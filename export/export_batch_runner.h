#pragma once
// The export batch runner: prepares a batch (output folder, preflight, the
// engine plan of every job, names and overwrite checks), then runs its jobs
// one after another inside the progress dialog's loop, one export worker at
// a time, and ends the batch (statuses, export.log, the error log of a
// failed job, the success dialog or the error box).  It owns the batch's
// running state, the engine plan keyed by queue id, the statistics of the
// last built command and the worker hand-off.  Everything it needs of the
// window goes through ExportBatchHost, so the runner runs against a small
// fake in tests.  It never touches the queue table or the settings dialog:
// those are views of the export road (export_road_controller.h), which owns
// the runner and updates them through the runner's host.

#include "engines/export_engine_plan.h"
#include "core/host_services.h"
#include "export/chunk_planning.h"
#include "export/export_batch.h"
#include "export/export_preflight.h"
#include "export/export_queue.h"
#include "export/export_settings.h"
#include "export/chunked_export_worker.h"
#include "export/export_worker.h"
#include "export/output_validation.h"
#include "export/segment_compositor.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QDialog;
class QUrl;
class QWidget;

namespace velmora {

class ExportDialog;

// What the export decisions read of the sequence: the reference media, the
// canvas and the sequence rate.
struct ExportSequenceFacts {
    std::optional<VideoInfo> reference;
    std::int64_t canvas_width = 1920;
    std::int64_t canvas_height = 1080;
    std::int64_t fps_num = 30000;
    std::int64_t fps_den = 1001;
};


// The switch read once when the export road is built: hardware decoding is
// allowed unless NOVUE_DISABLE_HW_DECODE is "1".
bool export_hw_decode_enabled_from_environment();

// What the runner estimates of a job before building its command, from the
// compositor's view of the clips: the composition segments of the range and
// the media inputs the command will carry (one per segment a clip overlaps).
struct ExportJobEstimate {
    std::int64_t segments = 1;
    std::int64_t inputs = 0;
};
ExportJobEstimate estimate_export_job(const SegmentCompositorRequest &request, const MsInterval &range);
// Hardware decoding is worth asking for when some video clip has a source.
bool export_requests_hardware_decode(const SegmentCompositorRequest &request);
// Whether any visible video clip is deinterlaced (all clips, not only the job's).
bool export_uses_deinterlace(const SegmentCompositorRequest &request);

// The two attempts of a single-command job: the primary command and the one
// the worker retries with when the primary fails (none when empty).
struct ExportAttemptPair {
    QStringList primary;
    QString encoder;
    bool hardware_decode = false;
    QString decode_reason;
    QString primary_label;
    QStringList fallback;
    QString fallback_label;
};

// What the worker checks a finished output against: the profile's container
// and codecs, the choice's pixel format, the output rate and size.
OutputExpectations export_output_expectations(const ExportProfile &profile, const ExportEncoderChoice &choice,
                                              const ExportSettings &settings, const ExportSequenceFacts &facts);

class ExportBatchHost {
public:
    virtual ~ExportBatchHost() = default;

    // ---- The project.
    // A sequence with clips; a batch needs one.
    virtual bool has_exportable_sequence() const = 0;
    virtual void recalculate_project_duration() = 0;
    virtual std::int64_t project_duration_ms() const = 0;
    // Changes whenever another project is opened or made; a command built
    // for one project is never run on another.
    virtual std::int64_t project_generation() const = 0;
    // The source paths of the clips, each once, in clip order.
    virtual QStringList source_paths() const = 0;
    // The time spans of the clips (start, end) in clip order.
    virtual std::vector<MsInterval> clip_spans() const = 0;
    // Throws Error with the user's text when a source of the range is
    // missing or changed on disk.
    virtual void assert_sources_ready(const MsInterval &range) = 0;
    virtual ExportSettings export_settings() const = 0;
    virtual ExportSequenceFacts sequence_facts() const = 0;
    // The compositor's view of the clips, tracks, canvas and settings; the
    // runner adds the engine, the planned keys and the cancel check.
    virtual SegmentCompositorRequest segment_compositor_request() const = 0;

    // ---- The queue (a view of the window).
    virtual QList<ExportQueueItem> export_queue() const = 0;
    virtual QueueNaming queue_naming() const = 0;
    // Writes what preparation made of each job (clamped range, corrected
    // name, status) into the queue and redraws its table.
    virtual void apply_prepared_queue_items(const QList<ExportQueueItem> &items) = 0;
    // One job's status in the queue; `refresh` redraws the whole table,
    // otherwise only the job's status cell changes.
    virtual void set_queue_item_status(const QString &queue_id, const QString &status, bool refresh) = 0;
    // The output folder made and remembered; empty after the user was told why not.
    virtual QString resolve_output_dir() = 0;

    // ---- Engines.
    virtual QString standard_ffmpeg_path() const = 0;
    virtual QString standard_ffprobe_path() const = 0;
    // The engine plan of the jobs under the profile and encoder choice now chosen.
    virtual engines::PlanOutcome plan_export_engines(const std::vector<engines::PlanItem> &items) = 0;
    virtual void show_engine_message(int icon, const engines::PlanMessage &message) = 0;
    // The profile the settings dialog shows (an active plan first).
    virtual QString current_profile_key() const = 0;
    virtual QString restricted_use_detail(const QList<ExportQueueItem> &items) const = 0;
    virtual QString engine_audit_error() const = 0;
    // When tests of the engines that ran out of time are to be made again,
    // starts that check (or waits for the one under way), tells the user,
    // and calls `retry` once it ended; false, and nothing happens, when no
    // test is waiting for that.
    virtual bool recheck_engines_then(std::function<void()> retry) = 0;

    // ---- Preflight.  The leading findings come first and refresh the
    // sources' state (missing sources, a restat that queues the changed
    // sources' probes); the pending probes are asked after them, and the rest
    // of the context (paths, clips, content and encoder questions) is filled
    // after the engine plan was checked.
    virtual QList<PreflightIssue> preflight_leading_issues() = 0;
    // Probes now every source whose clips still carry a stand-in record
    // (restored, not probed yet), so that no job renders from one.
    virtual void settle_stand_in_sources() = 0;
    // Reads now where every source ends whose clips' records do not know it
    // yet (read in the background after a probe), so that a source cut
    // short is measured by what it holds.
    virtual void settle_content_ends() = 0;
    // Sources whose restore-time probe has not finished, by file name.
    virtual QStringList pending_restore_probe_names() const = 0;
    virtual void fill_preflight_context(PreflightContext &context) = 0;

    // ---- Before a batch: the export reads the clips as the user last
    // typed them, on a repaired timeline, and ffmpeg gets the decoders the
    // proxy builder would hold.
    virtual void commit_pending_inspector_edits() = 0;
    // The timeline repair every save and export batch runs first.
    virtual void validate_timeline_state() = 0;
    // Stops the preview proxy work within `wait_ms`; false when it still runs.
    // Without proxy work there is nothing to stop.
    virtual bool stop_preview_proxy_work(int wait_ms) = 0;

    // ---- Worker tracking: each job's worker is registered while it runs.
    virtual void mark_worker_started(QThread *worker, const QString &category, const QString &detail) = 0;
    virtual void record_worker_finished(QThread *worker, const QString &result) = 0;

    // ---- Effects.
    // While ffmpeg runs the preview holds no decoders.
    virtual void suspend_preview_for_export() = 0;
    virtual void resume_preview_after_export() = 0;
    // A message box (QMessageBox icon and buttons, source texts); the pressed button.
    virtual int message(int icon, const QString &title, const QString &text, int buttons, int default_button,
                        const QString &details) = 0;
    // The success box; QMessageBox::Open to open the file (offered for one
    // file only), QMessageBox::Ignore to open the folder, else 0.
    virtual int success_dialog_answer(const QString &title, const QString &text, int completed) = 0;
    virtual bool open_with_desktop(const QUrl &url) = 0;
    // The parent of the progress dialog.
    virtual QWidget *dialog_parent() = 0;
};

// Starts a job's worker in place of the runner's own road; returns an error
// text when it cannot.  Tests drive the notifications themselves.
using ExportWorkerStarter = std::function<std::optional<QString>(const ExportQueueItem &item, const QString &output_path)>;

// The counts of the last built command; the job's log lines and error log read them.
struct ExportCommandStatistics {
    std::int64_t filter_graph_bytes = 0;
    std::int64_t composition_segments = 0;
    std::int64_t input_count = 0;
    std::int64_t transition_count = 0;
    QList<std::int64_t> transition_durations_ms;
    std::int64_t collapsed_boundaries = 0;
    std::int64_t common_filter_estimated_bytes = 0;
    std::int64_t lutyuv_nodes = 0;
    std::int64_t gblur_nodes = 0;
    std::int64_t expected_duration_ms = 0;  // the length the output must have
    QStringList command;
};

// How a job's worker renders, decodes and joins, for the two log lines
// written when the job starts.
struct ExportJobStartNote {
    QString encoder;
    QString final_audio_policy;
    QString final_timestamp_mode;
    bool hardware_decode = false;
    QString decode_modes;    // the decode words of its runs, joined by "+"
    QString decode_reasons;
    std::int64_t chunks = 0;  // 0: one ffmpeg run
    std::int64_t argv_chars = 0;
};

// The engine plan of one batch, each keyed by queue id, and the plan of the
// job that runs now.
struct ExportEnginePlan {
    std::map<QString, engines::EngineSelection> engines;
    std::map<QString, QString> encoders;
    std::map<QString, QString> encoder_choices;
    std::map<QString, QString> profiles;
    std::optional<engines::EngineSelection> active_selection;
    QString active_encoder_override;
    QString active_encoder_choice_key;
    QString active_profile_key;
};

inline const QString EXPORT_LABEL_QUEUE = QStringLiteral("出力キュー");
inline const QString EXPORT_LABEL_TIMELINE = QStringLiteral("タイムライン全体");
inline const QString EXPORT_LABEL_RANGE = QStringLiteral("選択範囲");

class ExportBatchRunner : public QObject {
    Q_OBJECT

public:
    ExportBatchRunner(ExportBatchHost &host, HostServices &services, QObject *parent = nullptr);
    ~ExportBatchRunner() override;

    // ---- A batch.
    // Plans, prepares and runs the jobs; returns once the progress dialog
    // has closed (at once when a check refused the batch).
    void start_batch(const QList<ExportQueueItem> &items, const QString &label, bool queue_batch = false);
    bool prepare_batch(QList<ExportQueueItem> items, bool queue_batch);
    QList<PreflightIssue> collect_preflight_issues(const QString &folder, const QList<ExportQueueItem> &items);
    bool run_preflight(const QString &folder, const QList<ExportQueueItem> &items);
    std::optional<PreflightContext::SpaceEstimate> preflight_space_estimate(const QList<ExportQueueItem> &jobs,
                                                                            std::int64_t free_bytes);
    void start_next_item();
    // The worker's notifications for the running job.
    void on_worker_phase(const QString &queue_id, const QString &phase);
    void on_worker_progress(const QString &queue_id, int percent);
    void on_worker_completed(bool success, const QString &message);
    // The worker whose thread ended; the current worker when none is given.
    void on_worker_finished(QThread *finished = nullptr);
    // The progress dialog's buttons.
    void pause_batch();
    void resume_batch();
    void cancel_batch();

    // ---- The engine plan.
    // With `retry`: when the plan fails while tests of the engines that ran
    // out of time are to be made again, no failure is shown; the check runs
    // and `retry` is called once it ended (it plans without a retry).
    bool configure_engine_plan(const QList<ExportQueueItem> &items, bool show_error,
                               std::function<void()> retry = {});
    // Makes the job's planned engine, encoder, choice and profile the active
    // ones; RuntimeError when the plan lost the job.
    void activate_engine_for_item(const ExportQueueItem &item);
    void clear_engine_plan();
    // Whether the plan covers the jobs under the profile in force.
    bool engine_plan_holds(const QList<ExportQueueItem> &items) const;
    QString active_ffmpeg_path() const;
    QString active_ffprobe_path() const;
    // The one encoder a single job may retry with under the active engine.
    QString single_export_fallback_encoder(const QString &primary_encoder) const;
    // The active ffmpeg, or a description of the missing planned one.
    QString diagnostic_ffmpeg_path() const;
    const ExportEnginePlan &engine_plan() const { return plan_; }
    // Puts a saved plan back whole (a frame export borrows the plan and
    // returns it as it found it).
    void restore_engine_plan(const ExportEnginePlan &plan) { plan_ = plan; }
    const QString &active_profile_key() const { return plan_.active_profile_key; }
    const QString &active_encoder_choice_key() const { return plan_.active_encoder_choice_key; }
    const QString &active_encoder_override() const { return plan_.active_encoder_override; }
    // Test seam: a planned job as the batch would activate it.
    void set_active_plan(const QString &profile_key, const QString &choice_key, const QString &encoder_override);

    // ---- The job's command and worker.
    // The compositor request of the host with the active engine and plan.
    SegmentCompositorRequest segment_compositor_request() const;
    // One ffmpeg command for the ranges (arguments, video encoder); the
    // statistics land in last_statistics().  Throws RuntimeError with the user's text.
    std::pair<QStringList, QString> build_export_command(const QString &output_path, const std::vector<MsInterval> &ranges,
                                                         const SegmentCompositorOptions &options = {});
    // The primary command of a single job under the hardware decode policy
    // (rebuilt with software decoding when it measured more inputs than
    // hardware decoding allows) and its fallback.  Throws RuntimeError with
    // the user's text.
    ExportAttemptPair build_single_export_attempts(const QString &output_path, const std::vector<MsInterval> &ranges,
                                                   const QString &filter_script_path, bool requested_hw_decode,
                                                   const QString &selected_encoder, std::int64_t estimated_inputs,
                                                   bool qsv_stable_mode);
    // Whether jobs may ask for hardware decoding (read once at construction;
    // tests set it).
    bool hw_decode_enabled() const { return hw_decode_enabled_; }
    void set_hw_decode_enabled(bool enabled) { hw_decode_enabled_ = enabled; }
    // The output expectations of the profile and encoder choice in force.
    OutputExpectations output_expectations() const;
    std::optional<QString> start_worker_for_item(const ExportQueueItem &item, const QString &output_path);
    // Creates the one export worker of a job (not started; the caller
    // connects its signals, then starts it).  Its `finished` ends the job and
    // deletes it.  Null while another worker exists.
    ExportWorker *create_worker(ExportWorkerOptions options);
    ExportWorker *create_chunked_worker(ChunkedExportWorkerOptions options);
    // Longest chunk of a chunked plan (tests and the benchmark shorten it),
    // and whether the Windows command-line rules act (the build platform).
    void set_chunk_length_ms(std::int64_t ms) { chunk_length_ms_ = ms; }
    void set_windows_argv_rules(bool on) { windows_argv_rules_ = on; }
    // The chunked plan of the job being planned, for its log lines and the worker.
    ChunkedExportPlan build_chunked_plan(ExportPlanningContext &planning, const ExportQueueItem &item,
                                         const QString &output_path, bool requested_hw_decode, const QString &encoder);
    ExportWorker *current_worker() const;
    QThread *worker() const { return worker_; }
    bool pause_worker();
    bool resume_worker();
    void cancel_worker();
    // The shutdown: the batch finds its cancel request set.
    void request_cancel_for_shutdown() { cancel_requested_ = true; }
    // The batch's temporary folder and script forgotten (during the
    // shutdown no files go: the session clean-up takes them).
    void forget_current_artifacts() { cleanup_current_artifacts(); }
    void set_worker_starter(ExportWorkerStarter starter) { worker_starter_ = std::move(starter); }

    // ---- Logs.
    void set_export_log_path(const QString &path) { export_log_path_ = path; }
    const QString &export_log_path() const { return export_log_path_; }
    // A "[yyyy-MM-dd HH:mm:ss] " stamped line in export.log.
    void append_session_log(const QString &text);
    void write_error_log(const QString &output_path, const QString &message);
    const ExportCommandStatistics &last_statistics() const { return statistics_; }

    // ---- State, read by the window and by tests.
    bool preview_suspended() const { return preview_suspended_; }
    bool cancel_requested() const { return cancel_requested_; }
    bool paused() const { return paused_; }
    QDialog *dialog() const;
    const QList<ExportQueueItem> &batch_items() const { return items_; }
    int batch_index() const { return index_; }
    const QString &output_dir() const { return output_dir_; }
    const QString &label() const { return label_; }
    const QString &current_temp_dir() const { return current_temp_dir_; }

private:
    // The batch's first steps: false while nothing can be exported or a
    // batch runs.
    bool ready_for_batch();
    // start_batch once the plan holds.
    void start_planned_batch(const QList<ExportQueueItem> &items, const QString &label, bool queue_batch);
    void set_item_status(const QString &queue_id, const QString &status, bool refresh = true);
    void finish_batch(bool success, const QString &message, const QString &details = {});
    void show_success_dialog(int completed, int total, const QStringList &paths);
    void suspend_preview();
    void resume_preview();
    std::optional<QString> create_temp_dir();
    void cleanup_current_artifacts();
    ExportDialog *progress_dialog() const;
    ExportWorker *adopt_worker(ExportWorker *worker);
    void connect_and_start(ExportWorker *worker, const ExportQueueItem &item);
    // Writes the job's start lines, then creates (create_job_worker) and
    // starts its worker; the message when no worker could be made.
    std::optional<QString> start_job_worker(const ExportQueueItem &item, const QString &output_path, const QString &ffmpeg,
                                            const ExportJobStartNote &note,
                                            const std::function<ExportWorker *()> &create_job_worker);
    std::optional<QString> start_chunked_worker(const ExportQueueItem &item, const QString &output_path,
                                                const ChunkedExportPlan &plan, const QString &ffmpeg, const QString &ffprobe);

    ExportBatchHost &host_;
    HostServices &services_;
    ExportWorkerStarter worker_starter_;
    QString export_log_path_;
    bool preview_suspended_ = false;
    bool hw_decode_enabled_ = true;
    std::int64_t chunk_length_ms_ = EXPORT_CHUNK_LENGTH_MS;
    bool windows_argv_rules_ = EXPORT_WINDOWS_ARGV_RULES_DEFAULT;

    QList<ExportQueueItem> items_;
    int index_ = 0;
    std::int64_t total_ms_ = 0;
    std::int64_t completed_ms_ = 0;
    bool cancel_requested_ = false;
    bool paused_ = false;
    QString label_;
    QString output_dir_;
    std::optional<WorkerResult> pending_result_;
    QString current_output_;
    QString current_temp_dir_;
    QString current_filter_script_;

    ExportEnginePlan plan_;
    ExportCommandStatistics statistics_;
    QPointer<QThread> worker_;
    QPointer<QDialog> dialog_;
};

}  // namespace velmora
