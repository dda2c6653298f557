#pragma once
// The save command: where a project is written, synchronously or through
// one background writer with at most one waiting request, and what a
// finished write may still change once the project has been replaced.
//
// The window implements ProjectSaveHost (dialogs, widgets, its members)
// and forwards the writer's three signals to the controller.

#include "core/host_services.h"
#include "core/json.h"
#include "core/deferred_snapshot.h"
#include "core/snapshot_value.h"
#include "document/project_document.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace velmora {

inline const QString PROJECT_FILE_FILTER = QStringLiteral("Velmora Project (*.velprj)");
inline const QString PROJECT_SAVE_DIALOG_TITLE = QStringLiteral("プロジェクトを保存");
inline const QString SAVE_ERROR_TITLE = QStringLiteral("保存エラー");

// One asynchronous save: what to write where, and what the project looked
// like when it was asked for.
struct ProjectSaveRequest {
    QString token;          // 32 lower-case hexadecimal digits of a random UUID
    QString output_path;
    DocumentPtr document;
    // The snapshot section, when the document leaves it to the writer (see
    // ProjectSaveHost::take_document_snapshot); empty when the document holds it.
    DeferredSnapshot snapshot;
    std::int64_t revision = 0;      // the autosave revision (edit count) at request time
    QString previous_project_path;  // empty when there was none
};

struct ProjectSaveContext {
    QString target_path;
    std::int64_t revision = 0;
    QString previous_project_path;
    std::int64_t generation = 0;
};

// The save state a load checkpoint keeps, so that a rolled-back load gives
// saves still running or waiting for a running write back to the restored
// project.
struct ProjectSaveCheckpoint {
    std::optional<ProjectSaveRequest> pending;
    QHash<QString, ProjectSaveContext> contexts;
    std::int64_t generation = 0;
};

// What the save command needs of the window.  Texts handed over are the
// Japanese source texts; templates carry {0}, {1} for the arguments.
class ProjectSaveHost {
public:
    virtual ~ProjectSaveHost() = default;
    // A document is being opened (a load owns the project or a document waits).
    virtual bool project_load_in_progress() const = 0;
    // Applies the inspector's pending values and repairs the timeline state.
    virtual void prepare_for_save() = 0;
    // The save dialog with everything around it (pausing and resuming the
    // background work, the heartbeat, the dialog metric); nothing when
    // cancelled.
    virtual std::optional<QString> choose_save_path(const QString &proposed_path) = 0;
    virtual QString default_save_path() const = 0;
    // The project path (empty: none); the header naming the project follows
    // the document's announcement of it.
    virtual QString project_path() const = 0;
    virtual void set_project_path(const QString &path) = 0;
    // The manual-save document (project_path already names the target); may
    // raise IoError, ValueError.
    virtual Json build_document() = 0;
    // The snapshot the last build_document left out of the document for the
    // writer to make and put in, or nothing when the document holds its own.
    // Taking it clears it.
    virtual DeferredSnapshot take_document_snapshot() { return {}; }
    virtual std::int64_t autosave_revision() const = 0;
    virtual void remember_recent_project(const QString &path) = 0;
    // Discards this run's autosave and the file the project was recovered from.
    virtual void discard_autosave_and_recovery_source() = 0;
    virtual void set_manual_save_dirty(bool dirty) = 0;
    virtual void show_information(const QString &title, const QString &text) = 0;
    virtual void show_critical(const QString &title, const QString &text) = 0;
    virtual QString translate(const QString &text) const = 0;
    // Enables Save / Save As exactly when not busy; when busy stops the
    // paused-still timer.
    virtual void apply_save_busy(bool busy) = 0;
    // Makes a ProjectSaveWorker for the request (keep_backup true), registers
    // it ("project-save", ProjectSaveController::worker_detail), connects its
    // signals to the controller's three slots and starts it.
    virtual void start_save_worker(const ProjectSaveRequest &request) = 0;
    // After the last write: schedules the thumbnail, proxy and waveform
    // workers and the paused stills on the next event-loop turn.
    virtual void resume_background_work() = 0;
    virtual void record_metric(const QString &category, double elapsed_ms, const QString &detail, double threshold_ms) = 0;
};

class ProjectSaveController {
public:
    ProjectSaveController(ProjectSaveHost &host, HostServices &services) : host_(host), services_(services) {}

    // The Save (save_as false) and Save As commands; synchronous for the
    // unsaved-changes prompts.  True when written (synchronous) or a write
    // was started or queued; false when refused, cancelled or failed.
    bool save_project(bool save_as = false, bool synchronous = false);

    // The writer's signals.
    void on_save_succeeded(const QString &token, const QString &output_path, double duration_ms);
    void on_save_failed(const QString &token, const QString &output_path, const QString &message, double duration_ms);
    void on_save_finished(const QString &token);

    // The project is being replaced (document opened, new project, new
    // independent sequence, new reference video): a waiting request is
    // dropped; a running write finishes but no longer touches the project.
    void advance_generation();
    std::int64_t generation() const { return generation_; }

    ProjectSaveCheckpoint capture_checkpoint() const;
    // After a rolled-back load: the context of a write still running and
    // the request waiting for it come back, contexts of the checkpoint's
    // generation taking the current one; a request whose write ended during
    // the load is dropped unwritten.
    void restore_checkpoint(const ProjectSaveCheckpoint &checkpoint);

    bool save_in_progress() const { return in_progress_; }
    bool worker_running() const { return !running_token_.isEmpty(); }
    const std::optional<ProjectSaveRequest> &pending() const { return pending_; }
    bool has_context(const QString &token) const { return contexts_.contains(token); }

    std::int64_t request_total() const { return request_total_; }
    std::int64_t coalesced_total() const { return coalesced_total_; }
    std::int64_t completed_total() const { return completed_total_; }
    std::int64_t failed_total() const { return failed_total_; }

    // "revision=… layers=… path=<file name>" for worker tracking.
    static QString worker_detail(const ProjectSaveRequest &request);

private:
    void start_write(const ProjectSaveRequest &request);
    void set_busy(bool busy);

    ProjectSaveHost &host_;
    HostServices &services_;
    QString running_token_;
    std::optional<ProjectSaveRequest> pending_;
    QHash<QString, ProjectSaveContext> contexts_;
    std::int64_t generation_ = 0;
    bool in_progress_ = false;
    std::int64_t request_total_ = 0;
    std::int64_t coalesced_total_ = 0;
    std::int64_t completed_total_ = 0;
    std::int64_t failed_total_ = 0;
};

// A random UUID as 32 lower-case hexadecimal digits.
QString new_save_token();

// The file stem (the name without its last extension) of a path.
QString file_stem(const QString &path);
// The path with its last extension replaced by ".velprj" (appended when it
// has none); a path already ending in ".velprj" in any case stays.
QString with_project_extension(const QString &path);

// A clip as the naming rules see it.
struct ClipNamingInfo {
    std::int64_t start_ms = 0;
    std::int64_t z_index = 0;
    QString name;
    QString path;  // empty when the clip has no source file
};

// Stem for default output names: the reference video's, else the project
// file's, else that of the first clip (by start, z index, lower-case name)
// whose source path has a non-empty stem, else "slideshow".
QString sequence_name_stem(const QString &input_path, const QString &project_path,
                           const std::vector<ClipNamingInfo> &clips);

// The path the save dialog proposes.
QString default_project_save_path(const QString &project_path, const QString &input_path,
                                  const std::vector<ClipNamingInfo> &clips, const QString &remembered_output_dir);

}  // namespace velmora
