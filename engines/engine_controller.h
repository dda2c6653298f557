#pragma once
// The FFmpeg engines of one window: the standard engine's programs (or why
// none was found), the start-up audit of both engines and the lazy hardware
// encoder test in their workers, the tests that ran out of time made again,
// the encoders the export may use, the project's restricted-feature warning
// and the throttled feature notices.
//
// A start-up test that ran out of time (a loaded machine) is no verdict:
// its feature shows as being checked, and the test is made again with the
// longest bounds the audit accepts, in the background once the machine is
// quieter (or at the latest a minute on), or at once when the feature is
// needed: an export, a still, a refused control.  An export waits for that
// check and then goes on by itself.
// The window builds one EngineController and answers it through EngineHost;
// the controller decides what the engines allow and announces it: the gated
// controls and the export rows follow its signals.  It never touches a widget, so tests run it on a fake host.

#include "engines/audit_workers.h"
#include "core/host_services.h"
#include "engines/export_engine_plan.h"
#include "engines/feature_gating.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velmora::engines {

// How often the background check looks whether the machine is quiet, and
// how long it waits for that at most.
inline constexpr int BACKGROUND_RECHECK_POLL_MS = 5000;
inline constexpr double BACKGROUND_RECHECK_LATEST_SECONDS = 60.0;

inline const QString RECHECK_EXPORT_STATUS_TEXT =
    QStringLiteral("時間内に終わらなかったFFmpegの確認をやり直しています。終わりしだい書き出しを続けます。");
inline const QString RECHECK_FEATURE_STATUS_TEXT =
    QStringLiteral("時間内に終わらなかったFFmpegの確認をやり直しています。しばらくお待ちください。");
inline const QString RECHECK_DONE_STATUS_TEXT = QStringLiteral("FFmpegの確認をやり直しました。");
// An export asked for while the start-up audit still runs (a loaded
// machine takes tens of seconds for it) waits for the audit.
inline const QString AUDIT_WAIT_EXPORT_STATUS_TEXT =
    QStringLiteral("FFmpegの機能を実機確認中です。終わりしだい書き出しを続けます。");

// The icon of a message box, with the values of QMessageBox::Icon.
enum class MessageIcon { Warning = 2, Critical = 3 };

// What the controller asks of the window.  All calls come on the GUI thread.
class EngineHost {
public:
    virtual ~EngineHost() = default;
    // The UI language's text of a source text.
    virtual QString translate(const QString &text) const = 0;
    // The template translated, then "{0}", "{1}" … filled with `values`.
    virtual QString translate_format(const QString &template_text, const QStringList &values) const = 0;
    // The worker registry of the diagnostics.
    virtual void mark_worker_started(QThread *worker, const QString &category, const QString &detail) = 0;
    virtual void record_worker_finished(QThread *worker) = 0;
    virtual void append_log(const QString &event) = 0;
    // The clips as the gating and planning code sees them.
    virtual std::vector<GatedClip> gated_clips() const = 0;
    // The encoder summary line of the export panel (already translated).
    virtual void show_encoder_info(const QString &text) = 0;
    // A message box: modal (`wait` true) or opened without waiting.
    virtual void show_message(MessageIcon icon, const PlanMessage &message, bool wait) = 0;
    // The preview's proxies wait for the encoder set: an audit that found
    // it asks for them, and the end of the hardware test lets the next one
    // start.
    virtual void queue_preview_proxies(const QString &reason) = 0;
    virtual void start_next_preview_proxy() = 0;
};

class EngineController : public QObject {
    Q_OBJECT

Q_SIGNALS:
    // What the engines allow may have changed (an audit started, ended or
    // failed, or the project's use of restricted features was checked): the
    // gated controls follow `feature_gates()`.
    void features_changed();
    // The encoders found changed: the export profile and encoder rows follow.
    void export_choices_changed();

public:
    // `host` and `services` outlive the controller.
    EngineController(EngineHost &host, HostServices &services, QString application_root, QObject *parent = nullptr);
    // The controller owns `host` (the window's adapter).
    EngineController(std::unique_ptr<EngineHost> host, HostServices &services, QString application_root,
                     QObject *parent = nullptr);
    EngineHost &host() const { return host_; }
    // Cancels the audit workers and waits for them.
    ~EngineController() override;

    // ---- the standard engine -------------------------------------------
    // Looks for the standard engine's programs; none found keeps why.  A
    // discovery that refuses its configuration counts as none.
    void resolve_standard_engine(bool packaged);
    const std::optional<QString> &ffmpeg_path() const { return ffmpeg_path_; }
    const std::optional<QString> &ffprobe_path() const { return ffprobe_path_; }
    void set_ffmpeg_path(std::optional<QString> path) { ffmpeg_path_ = std::move(path); }
    void set_ffprobe_path(std::optional<QString> path) { ffprobe_path_ = std::move(path); }
    const QString &missing_reason() const { return missing_reason_; }
    // Warns (without waiting) when a program of the standard engine is
    // missing, with the reason and the missing names.
    void check_dependencies();

    // ---- the audits ----------------------------------------------------
    // Starts the audit of both engines in a worker (not during the shutdown
    // or while one runs); the summary says it is checking meanwhile.
    void detect_encoders();
    void on_audit_succeeded(const DualAuditPtr &audit);
    void on_audit_failed(const QString &message);
    // Tests the hardware encoders of the standard engine one at a time;
    // without a standard engine nothing is tested.
    void start_lazy_hardware_encoder_audit();
    void on_hardware_encoder_result(const QString &engine_key, const QString &encoder, const CapabilityTest &result);
    void on_hardware_encoder_failed(const QString &engine_key, const QString &encoder, const QString &message);
    // Cancels and waits for the audit workers.
    void stop_workers();

    // ---- tests that ran out of time ------------------------------------
    // The audit holds tests that ran out of time and may still pass.
    bool recheck_pending() const;
    QThread *recheck_worker() const { return recheck_worker_; }
    // Makes those tests again in a worker, unless one runs already or there
    // is nothing to make again.
    void start_recheck();
    // When tests that ran out of time are to be made again (or are being
    // made), starts that check, says so on the status line and calls
    // `action` once it ended; a later request replaces an action that has
    // not run yet.  While the start-up audit still runs, `action` waits for
    // it instead, and then for the check of whatever the audit left
    // unfinished.  False, and nothing happens, when there is nothing to
    // wait for.
    bool recheck_then(std::function<void()> action);
    // The summary line from the encoders found, then the export rows.
    void update_encoder_audit_ui();

    const DualAuditPtr &audit() const { return audit_; }
    bool audit_pending() const { return audit_pending_; }
    const QString &audit_error() const { return audit_error_; }
    void set_audit_error(const QString &message) { audit_error_ = message; }
    bool hardware_audit_pending() const { return hardware_audit_pending_; }
    QThread *audit_worker() const { return audit_worker_; }
    QThread *hardware_audit_worker() const { return hardware_audit_worker_; }
    const QSet<QString> &available_encoders() const { return available_encoders_; }
    void set_available_encoders(const QSet<QString> &encoders) { available_encoders_ = encoders; }

    // Seams, empty in the program: the audit call, the runner of the lazy
    // hardware encoder tests and of the tests made again, whether the
    // machine is quiet enough for a check in the background (empty: the
    // load average below the processor count), and a stand-in for the
    // message boxes.
    void set_audit_call(DualAuditCall call) { audit_call_ = std::move(call); }
    void set_hardware_encoder_runner(Runner runner) { hardware_runner_ = std::move(runner); }
    void set_recheck_runner(Runner runner) { recheck_runner_ = std::move(runner); }
    void set_machine_quiet(std::function<bool()> quiet) { machine_quiet_ = std::move(quiet); }
    void set_background_recheck_poll_ms(int interval_ms) { background_recheck_poll_ms_ = interval_ms; }
    void set_message_box(std::function<void(int icon, const PlanMessage &)> box) { message_box_ = std::move(box); }
    // The message through the stand-in when set, else the host's box.
    void show_message(MessageIcon icon, const PlanMessage &message, bool wait = true);

    // ---- what the engines allow ----------------------------------------
    CapabilityMap capabilities() const { return engine_capabilities(audit_.get()); }
    bool restricted_feature_available(const QString &feature) const;
    bool ffmpeg_feature_available(const QString &feature) const;
    bool project_has_saved_perspective() const;
    FeatureGates feature_gates() const;
    EncoderAvailability encoder_availability() const;
    // The restricted features the clips use, within the export ranges when
    // given; `include_inactive` counts hidden and disabled clips too.
    std::vector<RestrictedFeatureUse> restricted_feature_uses(
        const std::optional<std::vector<TimeRange>> &ranges = std::nullopt, bool include_inactive = false) const;
    QString restricted_use_detail(const std::vector<RestrictedFeatureUse> &uses) const;
    QStringList required_filters(const std::optional<std::vector<TimeRange>> &ranges = std::nullopt) const;
    // The planning context of the audit in force.
    PlanContext plan_context() const;
    EngineChoice select_export_engine(const std::vector<TimeRange> &ranges, const QString &requested_encoder) const;

    // ---- warnings and notices ------------------------------------------
    // Once the audit is in: warns once per set of restricted features the
    // project uses and this machine lacks.
    void warn_if_project_uses_unavailable_restricted_features();
    // A committed load or a new project: the next warning shows again.
    // A new project: its restricted features are warned about again, and
    // the gates that follow the project's clips (a saved perspective) are
    // announced.
    void reset_restricted_warning() {
        warning_signature_.clear();
        restricted_warning_rechecked_ = false;
        Q_EMIT features_changed();
    }
    const QList<std::pair<QString, QString>> &restricted_warning_signature() const { return warning_signature_; }
    void set_restricted_warning_signature(const QList<std::pair<QString, QString>> &signature) {
        warning_signature_ = signature;
    }
    // Status notices when a restricted or a common engine feature cannot be
    // changed; at most one each half second.  When the feature is only
    // waiting for a test that ran out of time, that test is made again and
    // the notice says so instead.
    void show_restricted_feature_notice(const QString &feature);
    void show_common_feature_notice(const QString &label);

    // The programs of an audited engine, when they exist.
    static std::optional<QString> engine_binary_path(const EngineAudit &engine, const QString &name);

private:
    Translate translator() const;
    void on_audit_finished(QThread *worker);
    void on_hardware_audit_finished(QThread *worker);
    void take_encoders_from_audit();
    bool notice_allowed();
    void on_rechecked(const QString &engine_key, const RecheckedVerdicts &verdicts);
    void on_recheck_failed(const QString &engine_key, const QString &message);
    void on_recheck_finished(QThread *worker);
    void schedule_background_recheck();
    void poll_background_recheck();
    // A refused control whose gate waits for a test: the test is made again.
    bool recheck_for_feature(bool unconfirmed);

    // First of the members: it ends after everything that may still ask it.
    std::unique_ptr<EngineHost> owned_host_;
    EngineHost &host_;
    HostServices &services_;
    QString application_root_;
    std::optional<QString> ffmpeg_path_;
    std::optional<QString> ffprobe_path_;
    QString missing_reason_;  // why no standard engine was found (source text), empty when found
    DualAuditPtr audit_;      // null: no audit result yet
    QString audit_error_;
    bool audit_pending_ = true;
    bool hardware_audit_pending_ = false;
    QSet<QString> available_encoders_;
    QPointer<QThread> audit_worker_;
    QPointer<QThread> hardware_audit_worker_;
    QPointer<QThread> recheck_worker_;
    std::function<void()> after_recheck_;
    bool recheck_announced_ = false;  // the status line says a check runs
    // What waits for the start-up audit, and whether the status line says so.
    std::function<void()> after_audit_;
    bool audit_wait_announced_ = false;
    // Some of the project's restricted features wait for a test made again:
    // the warning about them is decided when a check ends.  The warning
    // itself asks for one check per project, so that a machine too busy for
    // that one too does not check over and over.
    bool restricted_warning_deferred_ = false;
    bool restricted_warning_rechecked_ = false;
    QTimer *background_recheck_timer_ = nullptr;
    double background_recheck_since_ = 0.0;  // host seconds
    int background_recheck_poll_ms_ = BACKGROUND_RECHECK_POLL_MS;
    QList<std::pair<QString, QString>> warning_signature_;
    double notice_last_at_ = 0.0;
    DualAuditCall audit_call_;
    Runner hardware_runner_;
    Runner recheck_runner_;
    std::function<bool()> machine_quiet_;
    std::function<void(int icon, const PlanMessage &)> message_box_;
};

}  // namespace velmora::engines
