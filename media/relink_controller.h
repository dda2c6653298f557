#pragma once
// Relinking offline sources: the manual relink of one source to a file the
// user picks (checked by a probe against what is known of the old source),
// the folder search that relinks every source with one convincing match,
// the recovery offer after a project opened with missing media, and the
// application both end in, which waits for the preview players of the
// affected clips to retire, checks each candidate's identity once more and
// rewrites all clips of a source as one undo step.
//
// The controller owns the running state (probe and search workers, their
// contexts, the pending relink); the window answers RelinkHost and shows
// every dialog through RelinkPrompts, so tests choose files and folders,
// answer boxes and cancel progress without a modal loop.  Probes, stills
// and waveforms of relinked sources are the import queue's own requests.

#include "core/json.h"
#include "core/host_services.h"
#include "core/model.h"
#include "core/ordered_map.h"
#include "media/media_import_queue.h"
#include "media/source_relink.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>

#include <cstdint>
#include <functional>
#include <optional>

namespace velmora::media {

// One clip as relinking reads it, in the window's clip order.
struct RelinkClip {
    LayerState state;  // source_reference_id ensured
    bool offline = false;
    std::optional<VideoInfo> info;  // the clip's probe result, when known
    bool has_item = false;          // the clip has a canvas item
    // The clip holds a preview player, an audio output, a detached audio
    // player or a detached audio output.
    bool native_media = false;
    // The clip is queued for an explicit unload or its player is retiring.
    bool retiring = false;
};

// What application writes into one clip.
struct ClipRelink {
    QString layer_id;
    QString reference_id;
    QString path;                     // normalised absolute candidate
    std::optional<VideoInfo> cached;  // a cached probe result of the file
};

// Counters a relink request carries along (the search's or the manual one).
struct RelinkReport {
    qint64 matched = 0;
    qint64 ambiguous = 0;
    qint64 unresolved = 0;
    qint64 scanned = 0;
    qint64 errors = 0;
    bool automatic = false;
    qint64 source_changed = 0;

    static RelinkReport manual() { return {1, 0, 0, 0, 0, false, 1}; }
};

// The progress dialogs relinking shows (one of each at a time).
enum class RelinkProgress { ManualProbe, OfflineSearch };

// The choice of the recovery box offered after a restore.
enum class RecoveryChoice { ProjectFolder, OtherFolder, Later };

// Every dialog relinking opens.  Texts are source texts (the window's
// translated boxes translate them when shown) except where the controller
// filled a template, which it translated already.  File names and paths
// are shown as plain text, never as rich text.
class RelinkPrompts {
public:
    virtual ~RelinkPrompts() = default;

    // An open-file dialog; none when cancelled.
    virtual std::optional<QString> choose_file(const QString &title, const QString &folder,
                                               const QString &filter) = 0;
    // A folder dialog; none when cancelled.  folder may be empty.
    virtual std::optional<QString> choose_folder(const QString &title, const QString &folder) = 0;
    virtual void message(MessageLevel level, const QString &title, const QString &text) = 0;
    // Yes and Cancel with Cancel the default: whether Yes was pressed.
    virtual bool ask_yes_cancel(const QString &title, const QString &text) = 0;
    // The warning box of a candidate unlike the old source: whether the
    // accepting button was pressed (the rejecting one is the default).
    virtual bool confirm_warnings(const QString &title, const QString &text, const QString &informative,
                                  const QString &details, const QString &accept_label,
                                  const QString &reject_label) = 0;
    // The recovery box; the project-folder button is the default and
    // enabled only when project_folder_enabled.
    virtual RecoveryChoice offer_recovery(const QString &title, const QString &text, const QString &informative,
                                          const QString &details, bool project_folder_enabled) = 0;
    // A window-modal busy progress dialog shown at once, neither closing
    // nor resetting by itself; its cancel button calls cancelled.  A new
    // one of the same kind replaces the old.
    virtual void open_progress(RelinkProgress which, const QString &title, const QString &text,
                               const QString &cancel_label, std::function<void()> cancelled) = 0;
    virtual void set_progress_text(RelinkProgress which, const QString &text) = 0;
    // Closes the dialog; tolerates one that is already gone.
    virtual void close_progress(RelinkProgress which) = 0;
};

class RelinkHost {
public:
    virtual ~RelinkHost() = default;

    // Questions.
    virtual std::optional<QString> ffprobe_path() = 0;
    virtual std::optional<QString> selected_clip_id() = 0;
    // Every clip in the window's clip order, with ensured reference ids.
    virtual QList<RelinkClip> relink_clips() = 0;
    // Looks at the disk for every clip's source anew: the sources missing
    // now become the queue's list (`references.missing_sources`) and their
    // clips go offline, the others online.
    virtual void find_missing_sources() = 0;
    // The offline source descriptors of the clips offline now.
    virtual Json offline_source_descriptors() = 0;
    virtual std::optional<QString> project_path() = 0;
    virtual std::optional<QString> input_path() = 0;
    virtual std::pair<int, int> sequence_rate() { return {30, 1}; }

    // Effects.
    virtual void pause_playback() = 0;
    // Each clip's player is destroyed safely, its still shown meanwhile.
    virtual void retire_players(const QStringList &layer_ids) = 0;
    // The "before" state of an undo step; calling the answer commits the
    // step under the label.
    virtual std::function<void(const QString &label)> begin_history_step() = 0;
    // Rewrites each clip's path and reference id (and, with a cached probe
    // result, its source length) as one edit of the project, which `commit`
    // records under `label`; resets each clip's runtime (offline off,
    // nothing loaded, no preview source, seek, still or thumbnail key, no
    // detached audio), gives a picture clip's item the new image and takes
    // a cached probe result as the clip's metadata.  The canvas items at
    // the playhead, the players and the paused stills follow the new
    // sources.
    virtual void relink_clip_sources(const QList<ClipRelink> &relinks, const QString &label,
                                     const std::function<void(const QString &label)> &commit) = 0;
    // The reference video moved: the sequence's input path and its label.
    virtual void set_reference_video_path(const QString &path) = 0;
    // The source manifest (`references.manifest`) is rebuilt from the
    // clips, as a save does.
    virtual void rebuild_source_manifest() = 0;
    virtual void queue_preview_proxies(const QString &reason) = 0;
    virtual void worker_started(QThread *worker, const QString &category, const QString &detail) = 0;
    virtual void worker_finished(QThread *worker) = 0;
};

// The file dialog filter of a clip kind.
QString source_dialog_filter(ClipKind kind);
// Relink metadata of a probe result: duration, size, audio stream count.
Json relink_metadata_from_info(const VideoInfo &info);
// Whether the clip's probe information is the synthetic one an all-offline
// restore made (never used as old-source metadata).
bool relink_info_is_placeholder(const RelinkClip &clip, std::pair<int, int> sequence_rate);
// What is known of the old source, worth warning about: the clips'
// prevailing duration when they agree, the first real probe's size and audio
// streams, and the saved reference media metadata for the reference video.
Json manual_relink_previous_metadata(const QList<RelinkClip> &clips, bool reference_source,
                                     const Json &saved_reference_metadata, std::pair<int, int> sequence_rate);
// A count written with comma thousands separators ("12,345").
QString comma_grouped(qint64 value);
// The report shown after an application.
QString relink_report_text(int sources, int clips, const RelinkReport &report);

inline constexpr int RELINK_POLL_MS = 50;
inline constexpr double RELINK_RETIRE_DEADLINE_S = 12.0;
inline const QString RELINK_LABEL = QStringLiteral("素材を再リンク");
inline const QString BATCH_RELINK_LABEL = QStringLiteral("オフライン素材を一括再リンク");

class RelinkController : public QObject {
    Q_OBJECT

public:
    RelinkController(RelinkHost &host, HostServices &services, RelinkPrompts &prompts, MediaImportQueue &queue,
                     QObject *parent = nullptr);
    ~RelinkController() override;

    // The user's actions.
    void relink_selected_offline_source();
    void search_and_relink_offline_sources(const std::optional<QString> &folder = std::nullopt);
    // After a restored project was committed.
    void schedule_missing_source_recovery_prompt();
    void offer_missing_source_relink_after_restore(std::int64_t generation);

    // The two layers every relink goes through.
    void request_source_relinks(const OrderedMap<QString, QString> &relinks, const QString &label,
                                const RelinkReport &report,
                                const OrderedMap<QString, MediaIdentity> &expected = {});
    void poll_pending_source_relinks();
    void apply_source_relinks(const OrderedMap<QString, QString> &relinks, const QString &label,
                              const std::optional<RelinkReport> &report,
                              const OrderedMap<QString, MediaIdentity> &expected = {});

    // The manual probe (its signals are connected here; the end is
    // connected to on_manual_probe_finished).
    void start_manual_relink_probe(const QString &reference_id, const QString &candidate, ClipKind kind,
                                   const Json &expected);
    void on_manual_probe_succeeded(QThread *worker, const QString &token, const VideoInfo &info);
    void on_manual_probe_failed(QThread *worker, const QString &token, const QString &message);
    void on_manual_probe_finished(QThread *worker);

    // The folder search.
    void on_search_progress(QThread *worker, qint64 count, const QString &folder);
    void on_search_succeeded(QThread *worker, const OfflineSearchResult &result);
    void on_search_failed(QThread *worker, const QString &message);
    void on_search_finished(QThread *worker);

    // Media work was cancelled (all clips cleared, shutdown): running
    // probes and searches are interrupted and forgotten, a pending relink
    // is dropped.
    void cancel_media_work();
    // The waiting text of the manual probe's worker.
    void set_manual_probe_wait_text(const QString &text);

    bool relink_pending() const { return pending_.has_value(); }
    QThread *manual_probe_worker() const { return probe_worker_.data(); }
    QThread *search_worker() const { return search_worker_.data(); }

    // Seams: how later steps run (the poll and zero-delay shots), the
    // monotonic clock the deadline reads, and how workers start.
    void set_scheduler(ScheduleStep schedule) { schedule_ = std::move(schedule); }
    void set_clock(std::function<double()> now) { now_ = std::move(now); }
    void set_worker_starter(StartWorker start) { start_worker_ = std::move(start); }
    // Tests answer the dialogs themselves; the prompts must outlive the
    // controller or be replaced before they go.
    void set_prompts(RelinkPrompts &prompts) { prompts_ = &prompts; }

private:
    struct ProbeContext {
        QString token;
        std::int64_t generation = 0;
        QString reference_id;
        QString candidate;
        ClipKind kind = ClipKind::Video;
        QString probe_kind;
        Json expected;
        MediaIdentity identity;
        bool restart_requested = false;
        // The user cancelled: a thread that already ended ignores an
        // interruption request, so its late answer is refused by this mark.
        bool cancelled = false;
    };
    struct PendingRelink {
        OrderedMap<QString, QString> relinks;
        OrderedMap<QString, MediaIdentity> identities;
        QString label;
        RelinkReport report;
        QStringList layer_ids;
        double deadline = 0.0;
    };
    struct SearchContext {
        std::int64_t generation = 0;
        QString root;
        int source_count = 0;
        OrderedMap<QString, QString> preflight_matches;
        OrderedMap<QString, MediaIdentity> preflight_identities;
        bool cancelled = false;  // as for the probe
    };

    bool probe_signal_current(QThread *worker, const QString &token);
    bool identity_is_current(const ProbeContext &context);
    void restart_changed_probe();
    void close_probe_dialog();
    bool confirm_warnings(const QString &candidate, const QStringList &warnings);
    void request_manual(const ProbeContext &context);
    bool search_signal_current(QThread *worker);
    void close_search_dialog();
    void later(int delay_ms, std::function<void()> step) { schedule_(delay_ms, std::move(step)); }

    RelinkHost &host_;
    HostServices &services_;
    RelinkPrompts *prompts_;
    MediaImportQueue &queue_;
    // Mirrored in the queue's RelinkState (the probe counts as import work);
    // kept here too because the queue may be gone when the controller goes.
    QPointer<QThread> probe_worker_;
    QPointer<QThread> search_worker_;
    std::optional<ProbeContext> probe_context_;
    std::optional<PendingRelink> pending_;
    std::optional<SearchContext> search_context_;
    ScheduleStep schedule_;
    std::function<double()> now_;
    StartWorker start_worker_;
};

}  // namespace velmora::media
