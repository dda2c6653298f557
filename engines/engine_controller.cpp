/*
 * Runs the engine checks on worker threads and turns their verdicts into what the editor may
 * offer. The audit comes first and its result becomes the shared audit, from which the encoder set
 * is derived; a hardware encoder test follows, and smoke tests that ran out of time are made again
 * by a recheck. The later workers get copies of the engine audits, and this object's slots write
 * their verdicts back into the shared audit. One action, such as an export, can be parked until
 * the audit or the recheck has ended. Once shutdown has begun, results are dropped, but finished
 * workers are still recorded and deleted.
 */
#include "engines/engine_controller.h"

#include "core/errors.h"

#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <utility>

namespace velmora::engines {

namespace {

// Quiet: the last minute's load average lies below the processor count.
bool machine_is_quiet() {
#ifdef Q_OS_WIN
    // With no load average to ask, the machine counts as quiet, so a background recheck starts at
    // the first poll of its timer.
    return true;
#else
    double load = 0.0;
    // A load that cannot be read counts as quiet; otherwise the recheck would be held back until
    // its latest start time.
    if (::getloadavg(&load, 1) != 1) return true;
    // hardware_concurrency may answer 0, hence the floor of 1. With 8 threads a load of 7.5 is
    // quiet and a load of 8.0 is not.
    return load < double(std::max(1u, std::thread::hardware_concurrency()));
#endif
}

}  // namespace

EngineController::EngineController(EngineHost &host, HostServices &services, QString application_root, QObject *parent)
    : QObject(parent), host_(host), services_(services), application_root_(std::move(application_root)) {}

EngineController::EngineController(std::unique_ptr<EngineHost> host, HostServices &services, QString application_root,
                                   QObject *parent)
    : EngineController(*host, services, std::move(application_root), parent) {
    // The pointer is moved only here, after the delegated constructor has used *host. Moving it
    // leaves the host object at the same address.
    owned_host_ = std::move(host);
}

// Destroying a QThread that still runs ends the program, so the workers are cancelled and waited
// for before anything else is torn down.
EngineController::~EngineController() { stop_workers(); }

// The returned function captures this controller, so it must not be kept longer than the
// controller lives.
Translate EngineController::translator() const {
    return [this](const QString &text) { return host_.translate(text); };
}

// ------------------------------------------------------ the standard engine

void EngineController::resolve_standard_engine(bool packaged) {
    // Cleared first, so that a success after an earlier failure leaves no old reason behind.
    missing_reason_.clear();
    // An Error and an empty result end the same way: the paths keep their former values and the
    // reason is worked out below. Both paths are set together, from the same engine.
    try {
        if (const auto engine = resolve_engine_paths(EngineKind::LGPL, application_root_, packaged, !packaged)) {
            ffmpeg_path_ = engine->ffmpeg;
            ffprobe_path_ = engine->ffprobe;
            return;
        }
    } catch (const Error &) {
    }
    // Kept for the missing-engine warning: the user is told why no road
    // gave an engine, not only that none was found.
    missing_reason_ = engine_missing_reason(EngineKind::LGPL, application_root_, packaged, !packaged);
}

// The missing-engine warning says why no road gave an engine, not only that
// none was found.  The window calls it while it is built, so the box is
// opened without waiting for it.
void EngineController::check_dependencies() {
    // A path that was never set and one that is empty both count as missing. Nothing is shown
    // while both programs are known.
    if (ffmpeg_path_ && !ffmpeg_path_->isEmpty() && ffprobe_path_ && !ffprobe_path_->isEmpty()) return;
    const auto [ffmpeg_name, ffprobe_name] = _binary_names();
    // Only the absent programs are named. If just ffprobe is missing, the text is the reason, a
    // blank line and that one file name.
    QStringList missing;
    if (!ffmpeg_path_ || ffmpeg_path_->isEmpty()) missing << ffmpeg_name;
    if (!ffprobe_path_ || ffprobe_path_->isEmpty()) missing << ffprobe_name;
    const QString reason =
        missing_reason_.isEmpty() ? QStringLiteral("program フォルダに配置してください。") : missing_reason_;
    const PlanMessage message{host_.translate(QStringLiteral("FFmpegが見つかりません")),
                              host_.translate(reason) + QStringLiteral("\n\n") + missing.join(QLatin1Char('\n')),
                              {},
                              {}};
    show_message(MessageIcon::Warning, message, false);
}

void EngineController::show_message(MessageIcon icon, const PlanMessage &message, bool wait) {
    // A message_box_ that is set takes the message in place of the host; it is not told about
    // `wait`.
    if (message_box_) {
        message_box_(int(icon), message);
        return;
    }
    host_.show_message(icon, message, wait);
}

// Any name other than "ffprobe" selects the ffmpeg path. The answer is empty when the engine has
// no paths, the path is empty or no file is there, so a caller can keep the path it already had.
std::optional<QString> EngineController::engine_binary_path(const EngineAudit &engine, const QString &name) {
    if (!engine.paths) return std::nullopt;
    const QString path = name == QLatin1String("ffprobe") ? engine.paths->ffprobe : engine.paths->ffmpeg;
    if (path.isEmpty() || !QFileInfo(path).isFile()) return std::nullopt;
    return path;
}

// --------------------------------------------------------------- the audits

void EngineController::detect_encoders() {
    const QPointer<QThread> running = audit_worker_;
    // One audit runs at a time: a call made while the worker is running is ignored, not queued.
    if (services_.shutdown_in_progress() || (running && running->isRunning())) return;
    // The pending state is set before features_changed goes out, so listeners that ask for the
    // gates already see an audit under way. The former audit_ stays until the new run succeeds or
    // fails.
    audit_pending_ = true;
    audit_error_.clear();
    available_encoders_.clear();
    host_.show_encoder_info(host_.translate(QStringLiteral("LGPL／GPL FFmpegの機能を実機確認中…")));
    Q_EMIT features_changed();

    auto *worker = new DualFFmpegAuditWorker(application_root_, audit_call_, this);
    audit_worker_ = worker;
    host_.mark_worker_started(worker, QStringLiteral("ffmpeg-engine-audit"), {});
    connect(worker, &DualFFmpegAuditWorker::succeeded, this, &EngineController::on_audit_succeeded);
    connect(worker, &DualFFmpegAuditWorker::failed, this, &EngineController::on_audit_failed);
    // The lambda carries the worker it belongs to, because audit_worker_ may point to another one
    // by the time the slot runs. The connections are made before start(), so no signal of a short
    // run is lost.
    connect(worker, &QThread::finished, this, [this, worker] { on_audit_finished(worker); });
    worker->start();
}

// Needs a non-null audit_; callers check or set it first. The set is rebuilt from the whole audit,
// so an encoder whose verdict has changed also drops out.
void EngineController::take_encoders_from_audit() {
    const QStringList encoders = encoders_from_engine_audit(*audit_);
    available_encoders_ = QSet<QString>(encoders.begin(), encoders.end());
}

void EngineController::on_audit_succeeded(const DualAuditPtr &audit) {
    if (services_.shutdown_in_progress() || !audit) return;
    // From here on this object is the shared audit: hardware and recheck verdicts are written into
    // it later.
    audit_ = audit;
    audit_pending_ = false;
    audit_error_.clear();
    // The standard engine's programs serve every media task, whether or not
    // the engine passed its audit.
    if (const auto path = engine_binary_path(*audit->lgpl, QStringLiteral("ffmpeg"))) ffmpeg_path_ = *path;
    if (const auto path = engine_binary_path(*audit->lgpl, QStringLiteral("ffprobe"))) ffprobe_path_ = *path;
    take_encoders_from_audit();
    // Set before the summary is refreshed, so that it already shows the hardware test as
    // outstanding although the worker starts only later.
    hardware_audit_pending_ = true;
    update_encoder_audit_ui();
    Q_EMIT features_changed();
    schedule_background_recheck();
    host_.queue_preview_proxies(QStringLiteral("engine-audit"));
    // Both calls run from the event loop after this slot has returned. The feature warning is due
    // at once, the hardware test 350 ms later.
    QTimer::singleShot(350, this, [this] { start_lazy_hardware_encoder_audit(); });
    QTimer::singleShot(0, this, [this] { warn_if_project_uses_unavailable_restricted_features(); });
}

void EngineController::on_audit_failed(const QString &message) {
    if (services_.shutdown_in_progress()) return;
    // Without an audit the feature questions are answered from a null pointer, and the encoder set
    // is emptied to match.
    audit_.reset();
    audit_pending_ = false;
    audit_error_ = message.isEmpty() ? host_.translate(QStringLiteral("FFmpeg能力監査に失敗しました。")) : message;
    available_encoders_.clear();
    host_.show_encoder_info(
        host_.translate_format(QStringLiteral("FFmpeg機能監査に失敗: {0}"), {host_.translate(audit_error_)}));
    Q_EMIT features_changed();
}

void EngineController::on_audit_finished(QThread *worker) {
    host_.record_worker_finished(worker);
    // Must be cleared before recheck_then is asked below. If the audit ended without a result it
    // is still pending, and a worker still set here would park the action again with nothing left
    // to release it.
    if (audit_worker_ == worker) audit_worker_ = nullptr;
    worker->deleteLater();
    // Taken out of the member before use, so the slot is free for a new action. After a failed
    // audit there is nothing to recheck, and the action simply goes on.
    std::function<void()> action = std::exchange(after_audit_, {});
    const bool announced = std::exchange(audit_wait_announced_, false);
    if (!action || services_.shutdown_in_progress()) return;
    // Tests that ran out of time during the audit would refuse what waited:
    // they are made again first.  Else it goes on after this slot (an
    // export opens its own dialogs).
    if (recheck_then(action)) return;
    // The empty text replaces the waiting status, and only when recheck_then had announced one.
    if (announced) services_.show_status(QString(), 0);
    QTimer::singleShot(0, this, std::move(action));
}

void EngineController::start_lazy_hardware_encoder_audit() {
    if (services_.shutdown_in_progress()) {
        hardware_audit_pending_ = false;
        return;
    }
    // A hardware test already under way is left to finish; its own finished slot settles the
    // pending flag.
    if (hardware_audit_worker_) return;
    std::vector<std::pair<QString, EngineAudit>> engines_to_test;
    if (audit_) {
        // The worker gets copies, so the shared audit can change on this thread while the tests
        // run.
        if (audit_->lgpl->available) engines_to_test.emplace_back(QStringLiteral("lgpl"), *audit_->lgpl);
        if (audit_->gpl->available) engines_to_test.emplace_back(QStringLiteral("gpl"), *audit_->gpl);
    }
    // The standard engine is added first, so the front entry is "lgpl" exactly when that engine is
    // available. With only the extension engine available the list is {gpl} and the test is
    // skipped.
    if (engines_to_test.empty() || engines_to_test.front().first != QLatin1String("lgpl")) {
        hardware_audit_pending_ = false;
        update_encoder_audit_ui();
        // The proxy queue waited for the hardware test, which is skipped.
        QTimer::singleShot(0, this, [this] { host_.start_next_preview_proxy(); });
        return;
    }
    auto *worker = new HardwareEncoderAuditWorker(engines_to_test, hardware_runner_, this);
    hardware_audit_worker_ = worker;
    host_.mark_worker_started(worker, QStringLiteral("hardware-encoder-audit"), QStringLiteral("mode=single-sequential"));
    connect(worker, &HardwareEncoderAuditWorker::result_ready, this, &EngineController::on_hardware_encoder_result);
    connect(worker, &HardwareEncoderAuditWorker::failed, this, &EngineController::on_hardware_encoder_failed);
    connect(worker, &QThread::finished, this, [this, worker] { on_hardware_audit_finished(worker); });
    worker->start();
}

void EngineController::on_hardware_encoder_result(const QString &engine_key, const QString &encoder,
                                                  const CapabilityTest &result) {
    if (services_.shutdown_in_progress() || !audit_) return;
    // The key is trimmed and lower-cased, so " H264_NVENC " is stored as "h264_nvenc" and replaces
    // an earlier verdict of that name. An engine key that raises an Error drops the result.
    try {
        // The verdict was computed on a copy: it is stored in the shared
        // audit, where every selection of that engine sees it.
        audit_->engine(engine_key)->encoder_tests[encoder.trimmed().toLower()] = result;
    } catch (const Error &) {
        return;
    }
    // A hardware encoder without its driver fails fast; the user sees only
    // that it stays off, the log keeps the reason.
    if (result.tested && !result.available)
        host_.append_log(QStringLiteral("encoder-audit-unavailable engine=") + engine_key + QStringLiteral(" encoder=") +
                         encoder + QStringLiteral(" detail=") + result.detail);
    // Done for each result, so encoders appear as they pass and not only when the whole run has
    // ended.
    take_encoders_from_audit();
    update_encoder_audit_ui();
}

void EngineController::on_hardware_encoder_failed(const QString &engine_key, const QString &encoder,
                                                  const QString &message) {
    if (services_.shutdown_in_progress()) return;
    // A failure is only logged, with "-" for an empty engine key and "hardware" for an empty
    // encoder. The pending flag is left to the finished slot.
    host_.append_log(QStringLiteral("encoder-audit-failed engine=") +
                     (engine_key.isEmpty() ? QStringLiteral("-") : engine_key) + QStringLiteral(" encoder=") +
                     (encoder.isEmpty() ? QStringLiteral("hardware") : encoder) + QStringLiteral(" error=") + message);
}

void EngineController::on_hardware_audit_finished(QThread *worker) {
    host_.record_worker_finished(worker);
    if (hardware_audit_worker_ == worker) hardware_audit_worker_ = nullptr;
    // Cleared even during shutdown and after a failure, so nothing goes on waiting for a test that
    // has ended.
    hardware_audit_pending_ = false;
    if (!services_.shutdown_in_progress()) {
        // The audit can be gone by now: a newer audit that failed while this worker ran has reset
        // it.
        if (audit_) take_encoders_from_audit();
        update_encoder_audit_ui();
        // The encoder set is final: the proxy queue may start.
        QTimer::singleShot(0, this, [this] { host_.start_next_preview_proxy(); });
    }
    worker->deleteLater();
}

void EngineController::stop_workers() {
    // Stopped first, so that no poll can start another recheck.
    if (background_recheck_timer_) background_recheck_timer_->stop();
    const std::vector<QThread *> workers{audit_worker_.data(), hardware_audit_worker_.data(), recheck_worker_.data()};
    // All workers are told to cancel before the first wait, so they wind down side by side and the
    // delay is about that of the slowest one, not the sum. Each cast matches only its own worker
    // class.
    for (QThread *thread : workers) {
        if (!thread) continue;
        if (auto *audit = qobject_cast<DualFFmpegAuditWorker *>(thread)) audit->cancel();
        if (auto *hardware = qobject_cast<HardwareEncoderAuditWorker *>(thread)) hardware->cancel();
        if (auto *recheck = qobject_cast<CapabilityRecheckWorker *>(thread)) recheck->cancel();
    }
    // Cancelled runs end within a poll step plus the kill graces.
    for (QThread *thread : workers)
        if (thread) thread->wait();
}

void EngineController::update_encoder_audit_ui() {
    const QStringList encoders(available_encoders_.begin(), available_encoders_.end());
    const bool shared = audit_ && shares_one_system_build(*audit_);
    // Running is tested first, because the unfinished tests stay in the audit until their verdicts
    // arrive and would otherwise still read as Waiting.
    const RecheckState recheck = recheck_worker_    ? RecheckState::Running
                                 : recheck_pending() ? RecheckState::Waiting
                                                     : RecheckState::None;
    host_.show_encoder_info(encoder_summary_text(encoders, hardware_audit_pending_, shared, translator(), recheck));
    Q_EMIT export_choices_changed();
}

// ------------------------------------------------- tests that ran out of time

bool EngineController::recheck_pending() const { return audit_ && audit_->has_unfinished_tests(); }

void EngineController::start_recheck() {
    // The timer, the notices, the warning and a waiting export may all call this; while a recheck
    // runs, or with nothing unfinished, the call does nothing.
    if (services_.shutdown_in_progress() || recheck_worker_ || !recheck_pending()) return;
    if (background_recheck_timer_) background_recheck_timer_->stop();
    std::vector<std::pair<QString, EngineAudit>> engines_to_check;
    if (audit_->lgpl->has_unfinished_tests()) engines_to_check.emplace_back(QStringLiteral("lgpl"), *audit_->lgpl);
    if (audit_->gpl->has_unfinished_tests()) engines_to_check.emplace_back(QStringLiteral("gpl"), *audit_->gpl);
    auto *worker = new CapabilityRecheckWorker(engines_to_check, recheck_runner_, this);
    recheck_worker_ = worker;
    host_.mark_worker_started(worker, QStringLiteral("ffmpeg-capability-recheck"), {});
    connect(worker, &CapabilityRecheckWorker::rechecked, this, &EngineController::on_rechecked);
    connect(worker, &CapabilityRecheckWorker::failed, this, &EngineController::on_recheck_failed);
    connect(worker, &QThread::finished, this, [this, worker] { on_recheck_finished(worker); });
    worker->start();
    // Refreshed after recheck_worker_ is set, so the summary changes from Waiting to Running.
    update_encoder_audit_ui();
}

// True means that the action was taken over and will run later; false means that the caller must
// go on by itself. Each waiting place holds one action, so a later one replaces an earlier one.
bool EngineController::recheck_then(std::function<void()> action) {
    if (services_.shutdown_in_progress()) return false;
    // The audit worker is forgotten only after its result has been taken.
    if (audit_pending_ && audit_worker_) {
        after_audit_ = std::move(action);
        services_.show_status(host_.translate(AUDIT_WAIT_EXPORT_STATUS_TEXT), 0);
        audit_wait_announced_ = true;
        return true;
    }
    if (!recheck_worker_ && !recheck_pending()) return false;
    // Stored before the start. If a recheck already runs, start_recheck does nothing and the
    // action waits for that run.
    after_recheck_ = std::move(action);
    start_recheck();
    services_.show_status(host_.translate(RECHECK_EXPORT_STATUS_TEXT), 0);
    recheck_announced_ = true;
    return true;
}

void EngineController::on_rechecked(const QString &engine_key, const RecheckedVerdicts &verdicts) {
    // Empty verdicts come from a check that was cancelled or had nothing to answer; they leave the
    // audit as it is.
    if (services_.shutdown_in_progress() || !audit_ || verdicts.empty()) return;
    std::shared_ptr<EngineAudit> engine;
    try {
        engine = audit_->engine(engine_key);
    } catch (const Error &) {
        return;
    }
    // Read before the verdicts are applied, since applying them can change the engine's
    // availability.
    const bool was_available = engine->available;
    // The verdicts were made on a copy: they go into the shared audit, where
    // every selection of that engine sees them.
    apply_rechecked_verdicts(*engine, verdicts);
    QStringList results;
    // A pass is reported first, then a time-out, and anything else as failed; a line may read
    // "basic=passed gblur=timeout".
    const auto note = [&results](const QString &name, const CapabilityTest &test) {
        results << name + QLatin1Char('=') +
                       (test.available ? QStringLiteral("passed") : test.timed_out ? QStringLiteral("timeout") : QStringLiteral("failed"));
    };
    if (verdicts.basic_smoke) note(QStringLiteral("basic"), *verdicts.basic_smoke);
    for (const auto &[name, test] : verdicts.filter_tests) note(name, test);
    for (const auto &[name, test] : verdicts.encoder_tests) note(name, test);
    host_.append_log(QStringLiteral("engine-recheck engine=") + engine_key + QLatin1Char(' ') + results.join(u' ') +
                     QStringLiteral(" status=") + engine->status);
    take_encoders_from_audit();
    // A standard engine that has only now passed its basic run gets its
    // hardware test, which was skipped for it.
    if (engine_key == QLatin1String("lgpl") && !was_available && engine->available && !hardware_audit_worker_) {
        // Set before the summary below is refreshed; the test itself starts after this slot.
        hardware_audit_pending_ = true;
        QTimer::singleShot(0, this, [this] { start_lazy_hardware_encoder_audit(); });
    }
    update_encoder_audit_ui();
    Q_EMIT features_changed();
}

void EngineController::on_recheck_failed(const QString &engine_key, const QString &message) {
    if (services_.shutdown_in_progress()) return;
    // The tests stay unfinished in the audit. A parked action is not lost, since the finished slot
    // releases it whatever the outcome.
    host_.append_log(QStringLiteral("engine-recheck-failed engine=") + engine_key + QStringLiteral(" error=") + message);
}

void EngineController::on_recheck_finished(QThread *worker) {
    host_.record_worker_finished(worker);
    // Forgotten before the refresh, so that the summary no longer says Running.
    if (recheck_worker_ == worker) recheck_worker_ = nullptr;
    worker->deleteLater();
    if (services_.shutdown_in_progress()) return;
    update_encoder_audit_ui();
    if (recheck_announced_) {
        recheck_announced_ = false;
        services_.show_status(host_.translate(RECHECK_DONE_STATUS_TEXT), NOTICE_DURATION_MS);
    }
    // The warning held back for this recheck is looked at again and posted ahead of the parked
    // action. Tests that timed out once more cannot make it loop, because the warning starts a
    // recheck only once.
    if (std::exchange(restricted_warning_deferred_, false))
        QTimer::singleShot(0, this, [this] { warn_if_project_uses_unavailable_restricted_features(); });
    // What waited for the check goes on after this slot: an export opens
    // its own dialogs.
    if (std::function<void()> action = std::exchange(after_recheck_, {}))
        QTimer::singleShot(0, this, std::move(action));
}

void EngineController::schedule_background_recheck() {
    if (!recheck_pending()) return;
    // The timer is made on first need and reused; a later audit only restarts it.
    if (!background_recheck_timer_) {
        background_recheck_timer_ = new QTimer(this);
        connect(background_recheck_timer_, &QTimer::timeout, this, &EngineController::poll_background_recheck);
    }
    // The longest wait is counted from here, so each new audit result starts it afresh.
    background_recheck_since_ = services_.now();
    background_recheck_timer_->start(background_recheck_poll_ms_);
}

void EngineController::poll_background_recheck() {
    if (services_.shutdown_in_progress() || recheck_worker_ || !recheck_pending()) {
        background_recheck_timer_->stop();
        return;
    }
    const bool quiet = machine_quiet_ ? machine_quiet_() : machine_is_quiet();
    // On a busy machine the recheck starts anyway once the wait reaches the limit. start_recheck
    // then stops this timer.
    if (quiet || services_.now() - background_recheck_since_ >= BACKGROUND_RECHECK_LATEST_SECONDS) start_recheck();
}

bool EngineController::recheck_for_feature(bool unconfirmed) {
    // False lets the caller show its ordinary notice; true means that the request was answered by
    // a recheck.
    if (!unconfirmed || (!recheck_worker_ && !recheck_pending())) return false;
    start_recheck();
    // The throttle limits only the status text, not the recheck. The closing message is announced
    // only if this one was shown.
    if (notice_allowed()) {
        services_.show_status(host_.translate(RECHECK_FEATURE_STATUS_TEXT), 0);
        recheck_announced_ = true;
    }
    return true;
}

// ------------------------------------------------------ what the engines allow

bool EngineController::restricted_feature_available(const QString &feature) const {
    // The engines:: prefix is needed: without it the name would find this member and hide the free
    // function. The audit pointer is null until an audit has succeeded.
    return engines::restricted_feature_available(audit_.get(), feature);
}

bool EngineController::ffmpeg_feature_available(const QString &feature) const {
    return engines::ffmpeg_feature_available(audit_.get(), feature);
}

bool EngineController::project_has_saved_perspective() const {
    for (const GatedClip &clip : host_.gated_clips())
        if (state_has_saved_perspective(clip.state)) return true;
    return false;
}

FeatureGates EngineController::feature_gates() const {
    return engines::feature_gates(audit_.get(), audit_pending_, project_has_saved_perspective());
}

EncoderAvailability EngineController::encoder_availability() const {
    EncoderAvailability availability;
    availability.available_encoders = QStringList(available_encoders_.begin(), available_encoders_.end());
    availability.shared_system_build = audit_ && shares_one_system_build(*audit_);
    return availability;
}

std::vector<RestrictedFeatureUse> EngineController::restricted_feature_uses(
    const std::optional<std::vector<TimeRange>> &ranges, bool include_inactive) const {
    // No ranges and an empty list are passed on alike, as an empty list.
    return engines::restricted_feature_uses(host_.gated_clips(), ranges.value_or(std::vector<TimeRange>()),
                                            include_inactive);
}

QString EngineController::restricted_use_detail(const std::vector<RestrictedFeatureUse> &uses) const {
    return engines::restricted_use_detail(uses, translator());
}

QStringList EngineController::required_filters(const std::optional<std::vector<TimeRange>> &ranges) const {
    return export_required_filters(host_.gated_clips(), ranges.value_or(std::vector<TimeRange>()));
}

PlanContext EngineController::plan_context() const {
    // The context receives a plain pointer to the audit and a translator bound to this controller,
    // so use it at once and do not keep it across a new audit.
    return PlanContext{audit_.get(), audit_pending_, audit_error_, translator(), {}};
}

EngineChoice EngineController::select_export_engine(const std::vector<TimeRange> &ranges,
                                                    const QString &requested_encoder) const {
    return select_export_engine_for_items(plan_context(), host_.gated_clips(), ranges, requested_encoder);
}

// ---------------------------------------------------- warnings and notices

void EngineController::warn_if_project_uses_unavailable_restricted_features() {
    // Until the audit has ended, a feature that seems unavailable may just not have been tested
    // yet.
    if (services_.shutdown_in_progress() || audit_pending_) return;
    Q_EMIT features_changed();
    std::vector<RestrictedFeatureUse> missing;
    bool unconfirmed = false;
    for (const RestrictedFeatureUse &use : restricted_feature_uses(std::nullopt, true)) {
        if (restricted_feature_available(use.feature)) continue;
        // A feature whose test ran out of time on a busy machine is not
        // known to be missing: the test is made again, and the warning
        // waits for its verdict.  One that cannot be checked again counts
        // as missing.
        if (engines::restricted_feature_unconfirmed(audit_.get(), use.feature) && (recheck_worker_ || recheck_pending())) {
            unconfirmed = true;
            continue;
        }
        missing.push_back(use);
    }
    if (unconfirmed) {
        // on_recheck_finished clears this flag and calls this method again, now with the new
        // verdicts.
        restricted_warning_deferred_ = true;
        // The exchange returns the former value, so only the first pass starts a recheck from
        // here; later passes wait for one started elsewhere. Features already known to be missing
        // are still reported below.
        if (!std::exchange(restricted_warning_rechecked_, true)) start_recheck();
    }
    const auto signature = engines::restricted_warning_signature(missing);
    if (missing.empty() || signature == warning_signature_) return;
    // Stored before the box is shown, so a call arriving while it is open finds the same signature
    // and opens no second box.
    warning_signature_ = signature;
    show_message(MessageIcon::Warning,
                 {host_.translate(RESTRICTED_WARNING_TITLE), host_.translate(RESTRICTED_WARNING_TEXT),
                  restricted_warning_informative_text(missing, translator()), restricted_use_detail(missing)});
}

bool EngineController::notice_allowed() {
    // The throttle is rebuilt on each call from the stored time, which all notices share, so one
    // notice can hold back another kind. A refused call leaves that time alone and does not
    // lengthen the pause.
    NoticeThrottle throttle;
    throttle.set_last_at(notice_last_at_);
    if (!throttle.allow(services_.now())) return false;
    notice_last_at_ = throttle.last_at();
    return true;
}

void EngineController::show_restricted_feature_notice(const QString &feature) {
    // Asked before notice_allowed, because recheck_for_feature uses the throttle itself when it
    // takes over. When it returns false it has not touched the throttle, so one request spends at
    // most one permission.
    if (feature == QLatin1String("perspective") && recheck_for_feature(feature_gates().perspective.unconfirmed)) return;
    if (!notice_allowed()) return;
    // A feature without a label is shown under its own name.
    const QString label = GPL_FILTER_LABELS.value(feature, feature);
    services_.show_status(host_.translate_format(RESTRICTED_NOTICE_TEMPLATE, {host_.translate(label)}),
                      NOTICE_DURATION_MS);
}

void EngineController::show_common_feature_notice(const QString &label) {
    // The notice names a feature by its label only: any common feature that
    // waits for a test makes the test run again.
    const FeatureGates gates = feature_gates();
    if (recheck_for_feature(gates.color.unconfirmed || gates.blur.unconfirmed || gates.shadow.unconfirmed)) return;
    if (!notice_allowed()) return;
    services_.show_status(host_.translate_format(COMMON_NOTICE_TEMPLATE, {host_.translate(label)}),
                      NOTICE_DURATION_MS);
}

}  // namespace velmora::engines
