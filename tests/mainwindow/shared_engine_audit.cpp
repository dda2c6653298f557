// The window tests build hundreds of windows over the same installed engines.
// Each window's start-up audit started some forty ffmpeg processes (queries,
// then smoke tests of every filter and encoder of both engines), which was
// most of the CPU a window test spent, and most windows were closed before
// their audit ended.  Here the audit runs once per process for real, with
// the shipped limits, on a thread of its own that outlives the window that
// asked first; every window's worker waits for it (or for its own cancel)
// and takes a copy, so that what one window learns later (the hardware
// encoder tests) stays its own.  A cancelled audit is handed to the windows
// that waited for it but never kept: the next window audits again.  One with
// tests that ran out of time is kept for this process, as a start of the
// program on a busy machine finds it: each window makes those tests again
// with its longer bound, which costs a few process starts where a new audit
// (which may run out of time again) costs forty.
// The tests of the audit itself set their own call on their windows.
//
// A complete audit is also written to the build folder, keyed by the engines it
// found (their paths, sizes and times), so that the window tests' other
// processes of the same build take it instead of auditing again: the audit
// is some forty process starts of ffmpeg, and every window test executable
// waited for its own.
//
// The hardware encoder tests that follow each audit fail on a machine
// without the vendors' drivers; a failure is kept and answered again to the
// next window that runs the same command (the output file's temporary
// folder aside).  A run that succeeds is never kept: its verdict also reads
// the file it wrote.
#include "engines/audit_workers.h"
#include "engines/tool_runner.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWaitCondition>

#include <map>
#include <memory>
#include <thread>

namespace velmora::testing {
namespace {

using engines::CapabilityTest;
using engines::DualFFmpegAudit;
using engines::EngineAudit;

// What decides which engines an audit finds: the application folder and the
// environment the engine search reads.
QString audit_key(const QString &app_root) {
    QString key = app_root;
    for (const char *name : {"PATH", "VELMORA_DEV_FFMPEG_LGPL_ROOT", "LOCALAPPDATA"})
        key += QLatin1Char('\n') + qEnvironmentVariable(name);
    return key;
}

// ---- The audit kept in the build folder ----------------------------------

QString text_of(const Json &value, const char *key) { return json_qstring(value.value(key, Json())); }

CapabilityTest test_from(const Json &value) {
    CapabilityTest test;
    test.listed = value.value("listed", false);
    test.tested = value.value("tested", false);
    test.available = value.value("available", false);
    test.detail = text_of(value, "detail");
    test.duration_ms = value.value("duration_ms", 0.0);
    test.timed_out = value.value("timed_out", false);
    return test;
}

std::map<QString, CapabilityTest> tests_from(const Json &value) {
    std::map<QString, CapabilityTest> tests;
    if (value.is_object())
        for (const auto &[name, test] : value.items()) tests.emplace(QString::fromStdString(name), test_from(test));
    return tests;
}

std::set<QString> names_from(const Json &value) {
    std::set<QString> names;
    if (value.is_array())
        for (const Json &name : value) names.insert(json_qstring(name));
    return names;
}

// Everything `EngineAudit::to_dict(true)` writes, and the evidence folder,
// which it leaves out.
Json engine_record(const EngineAudit &engine) {
    Json out = engine.to_dict(true);
    if (engine.paths && engine.paths->evidence_root) out["paths"]["evidence_root"] = engine.paths->evidence_root->toStdString();
    return out;
}

void engine_from(const Json &value, EngineAudit &engine) {
    engine.kind = engines::_engine_kind(text_of(value, "kind"));
    if (const Json paths = value.value("paths", Json()); paths.is_object()) {
        engines::EnginePaths found;
        found.kind = engine.kind;
        found.root = text_of(paths, "root");
        found.ffmpeg = text_of(paths, "ffmpeg");
        found.ffprobe = text_of(paths, "ffprobe");
        found.source = text_of(paths, "source");
        if (paths.contains("evidence_root")) found.evidence_root = text_of(paths, "evidence_root");
        engine.paths = found;
    }
    engine.present = value.value("present", false);
    engine.installed = value.value("installed", false);
    engine.available = value.value("available", false);
    engine.cancelled = value.value("cancelled", false);
    engine.status = text_of(value, "status");
    engine.audited_at_utc = text_of(value, "audited_at_utc");
    engine.duration_ms = value.value("duration_ms", 0.0);
    const Json digests = value.value("binary_sha256", Json::object());
    for (const auto &[name, digest] : digests.items())
        engine.binary_sha256.insert(QString::fromStdString(name), json_qstring(digest));
    const Json sizes = value.value("binary_sizes", Json::object());
    for (const auto &[name, size] : sizes.items()) engine.binary_sizes.insert(QString::fromStdString(name), size.get<qint64>());
    engine.hash_manifest_path = text_of(value, "hash_manifest_path");
    engine.hash_manifest_verified = value.value("hash_manifest_verified", false);
    engine.static_evidence_used = value.value("static_evidence_used", false);
    engine.ffmpeg_version_line = text_of(value, "ffmpeg_version_line");
    engine.ffprobe_version_line = text_of(value, "ffprobe_version_line");
    engine.version = text_of(value, "version");
    engine.buildconf = text_of(value, "buildconf");
    engine.buildconf_sha256 = text_of(value, "buildconf_sha256");
    engine.license_text = text_of(value, "license_text");
    engine.license_mode = text_of(value, "license_mode");
    engine.listed_filters = names_from(value.value("listed_filters", Json()));
    engine.listed_encoders = names_from(value.value("listed_encoders", Json()));
    engine.filter_tests = tests_from(value.value("filter_tests", Json()));
    engine.encoder_tests = tests_from(value.value("encoder_tests", Json()));
    engine.basic_smoke = test_from(value.value("basic_smoke", Json::object()));
    const Json issues = value.value("issues", Json::array());
    for (const Json &issue : issues)
        engine.issues.push_back({text_of(issue, "severity"), text_of(issue, "code"), text_of(issue, "message")});
}

// The file of the audit of `key` in this build, named by the key and by the
// identity of every ffmpeg and ffprobe on the search path: another
// installation is audited anew.  Empty without a build folder.
QString kept_audit_path(const QString &key) {
    const QString folder = velmora::testing::build_dir();
    if (folder.isEmpty()) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(key.toUtf8());
    for (const char *name : {"ffmpeg", "ffprobe"}) {
        const QFileInfo program(QStandardPaths::findExecutable(QString::fromLatin1(name)));
        hash.addData('\n' + program.canonicalFilePath().toUtf8() + '\n' + QByteArray::number(program.size()) + '\n' +
                     QByteArray::number(program.lastModified().toMSecsSinceEpoch()));
    }
    return QDir(folder).filePath(QStringLiteral("test-media/engine-audit-") +
                                 QString::fromLatin1(hash.result().toHex().left(32)) + QStringLiteral(".json"));
}

std::optional<DualFFmpegAudit> read_kept_audit(const QString &path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    try {
        const Json record = json_parse(std::string_view(file.readAll().toStdString()));
        DualFFmpegAudit audit;
        audit.audited_at_utc = text_of(record, "audited_at_utc");
        engine_from(record.at("lgpl"), *audit.lgpl);
        engine_from(record.at("gpl"), *audit.gpl);
        // An engine whose files have gone since (another build folder's
        // engines, a package removed) is audited again.
        for (const auto &engine : {audit.lgpl, audit.gpl})
            if (engine->paths && engine->present && !engine->paths->pair_present()) return std::nullopt;
        return audit;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void keep_audit(const QString &path, const DualFFmpegAudit &audit) {
    if (path.isEmpty()) return;
    QDir().mkpath(QFileInfo(path).path());
    Json record = Json::object();
    record["audited_at_utc"] = audit.audited_at_utc.toStdString();
    record["lgpl"] = engine_record(*audit.lgpl);
    record["gpl"] = engine_record(*audit.gpl);
    QSaveFile file(path);  // written whole or not at all: other test processes read it
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QByteArray::fromStdString(json_dump(record)));
    if (!file.commit()) return;
    // Kept only if it reads back as the audit it was made from.
    const std::optional<DualFFmpegAudit> read = read_kept_audit(path);
    if (!read || !json_equal(engine_record(*read->lgpl), record["lgpl"]) ||
        !json_equal(engine_record(*read->gpl), record["gpl"])) {
        qWarning("the engine audit kept in %s does not read back as written; removed", qPrintable(path));
        QFile::remove(path);
    }
}

DualFFmpegAudit copy_of(const DualFFmpegAudit &audit) {
    DualFFmpegAudit copy;
    *copy.lgpl = *audit.lgpl;
    *copy.gpl = *audit.gpl;
    copy.audited_at_utc = audit.audited_at_utc;
    return copy;
}

// Written for the other processes only when every test ended in its time:
// one that ran out of time on a busy machine is not a verdict to hand on.
bool complete(const DualFFmpegAudit &audit) {
    return !audit.cancelled() && !audit.has_unfinished_tests() && audit.lgpl->available &&
           (audit.gpl->available || !audit.gpl->present);
}

// One audit of one key: running, or ended with `result`.
struct SharedAudit {
    bool running = false;
    bool kept = false;
    std::uint64_t round = 0;  // counts the audits that ended
    DualFFmpegAudit result;
};

struct SharedAudits {
    QMutex mutex;
    QWaitCondition ended;
    std::map<QString, SharedAudit> audits;
    // The thread of the audit running, and its cancel: the application's
    // end cancels and joins it.
    std::unique_ptr<std::thread> thread;
    engines::CancelEvent cancel;
};

SharedAudits &shared() {
    static SharedAudits all;
    return all;
}

void stop_shared_audit() {
    SharedAudits &all = shared();
    all.cancel.set();
    std::unique_ptr<std::thread> thread;
    {
        QMutexLocker lock(&all.mutex);
        thread = std::move(all.thread);
    }
    if (thread && thread->joinable()) thread->join();
    all.cancel.clear();
}

DualFFmpegAudit shared_startup_audit(const QString &app_root, const engines::CancelEvent *cancel_event) {
    SharedAudits &all = shared();
    const QString key = audit_key(app_root);
    QMutexLocker lock(&all.mutex);
    SharedAudit &audit = all.audits[key];
    if (!audit.kept && !audit.running) {
        if (std::optional<DualFFmpegAudit> kept = read_kept_audit(kept_audit_path(key))) {
            audit.result = std::move(*kept);
            audit.kept = true;
        }
    }
    if (audit.kept) return copy_of(audit.result);
    if (!audit.running) {
        // The thread of an earlier key that ended is joined before the next starts.
        if (all.thread && all.thread->joinable()) {
            std::unique_ptr<std::thread> done = std::move(all.thread);
            lock.unlock();
            done->join();
            lock.relock();
        }
        if (!audit.running && !audit.kept) {
            audit.running = true;
            static const bool stopped_at_the_end = [] {
                qAddPostRoutine(stop_shared_audit);
                return true;
            }();
            Q_UNUSED(stopped_at_the_end);
            all.thread = std::make_unique<std::thread>([&all, &audit, app_root] {
                DualFFmpegAudit result = engines::run_startup_audit(app_root, &all.cancel);
                QMutexLocker done(&all.mutex);
                audit.kept = !result.cancelled();
                if (complete(result)) keep_audit(kept_audit_path(audit_key(app_root)), result);
                audit.result = std::move(result);
                audit.running = false;
                ++audit.round;
                all.ended.wakeAll();
            });
        }
        if (audit.kept) return copy_of(audit.result);
    }
    const std::uint64_t round = audit.round;
    while (audit.round == round) {
        if (cancel_event && cancel_event->is_set()) {
            DualFFmpegAudit cancelled;
            cancelled.lgpl->cancelled = true;
            cancelled.gpl->cancelled = true;
            return cancelled;
        }
        all.ended.wait(&all.mutex, 50);
    }
    return copy_of(audit.result);
}

engines::ToolResult shared_hardware_encoder_run(const QString &executable, const QStringList &arguments,
                                               double timeout, const QString &cwd) {
    static QMutex mutex;
    static std::map<QString, engines::ToolResult> failures;
    const QString temporary = QDir::tempPath() + QLatin1Char('/');
    QString key = executable;
    for (const QString &argument : arguments)
        key += QLatin1Char('\n') + (argument.startsWith(temporary) ? QFileInfo(argument).fileName() : argument);
    {
        QMutexLocker lock(&mutex);
        if (const auto found = failures.find(key); found != failures.end()) return found->second;
    }
    engines::ToolResult result = engines::run_tool_brokered(executable, arguments, timeout, cwd);
    if (result.returncode != 0 && !result.timed_out && !result.cancelled) {
        QMutexLocker lock(&mutex);
        failures.try_emplace(key, result);
    }
    return result;
}

const bool installed = [] {
    engines::set_default_audit_call(shared_startup_audit);
    engines::set_default_hardware_encoder_runner(shared_hardware_encoder_run);
    return true;
}();

}  // namespace
}  // namespace velmora::testing
