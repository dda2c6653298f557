#pragma once
// The FFmpeg engines the editor drives: their records, where each engine is
// found, the hash manifests its files are checked against, and the choice of
// exactly one engine for an export job.
//
// Two builds may be there: the standard engine ("lgpl"), which every
// installation has, and the optional extension engine ("gpl"), the only one
// that offers the CPU H.264/HEVC encoders and the perspective filter.  This
// module only finds, verifies and describes engines; it never installs one.
// Nothing here depends on the GUI, so the slow audit can run in a worker.

#include "core/errors.h"
#include "core/json.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace velmora::engines {

// ---------------------------------------------------------------------------
// Capability name sets (component names in lower case).

// Filters the editor's own rendering needs; both engines must pass them.
extern const std::set<QString> COMMON_RENDER_FILTERS;
// Filters only the GPL engine may offer.
extern const std::set<QString> GPL_ONLY_FILTERS;
// The CPU H.264 and HEVC encoders (GPL engine only).
extern const std::set<QString> GPL_ONLY_ENCODERS;
// Machine-dependent encoders (AMD, Media Foundation, NVIDIA, Intel).
extern const std::set<QString> HARDWARE_ENCODERS;
// The software H.264 encoder of the standard engine.
extern const std::set<QString> SOFTWARE_LGPL_ENCODERS;
// Encoders of the lossless MKV master and the high-quality MOV profiles.
extern const std::set<QString> EXPORT_PROFILE_ENCODERS;
// Union of the four encoder sets: encoders usable only after a passed test.
extern const std::set<QString> AUDITED_ENCODERS;

// Environment switches, honoured only in a run from a source tree.
inline constexpr const char *DEV_FFMPEG_LGPL_ROOT_ENV = "VELMORA_DEV_FFMPEG_LGPL_ROOT";
inline constexpr const char *DEV_ALLOW_FFMPEG_PATH_ENV = "VELMORA_DEV_ALLOW_FFMPEG_PATH";
inline constexpr const char *LOCAL_APP_DATA_ENV = "LOCALAPPDATA";
// Metadata files of the fixed development engine cache.
inline constexpr const char *DEV_CACHE_METADATA_NAME = ".velmora-dev-cache.json";
inline constexpr const char *DEV_EVIDENCE_METADATA_NAME = ".velmora-dev-evidence.json";

// Where an engine pair came from (EnginePaths::source).
inline const QString SOURCE_BUNDLED = QStringLiteral("bundled");      // program folder
inline const QString SOURCE_DEV_FIXED = QStringLiteral("dev-fixed");  // development cache
inline const QString SOURCE_PATH = QStringLiteral("source-path");     // search path, development opt-in
// The system's own ffmpeg/ffprobe (package manager), used as the standard
// engine where no engine folder is shipped beside the program.
inline const QString SOURCE_SYSTEM = QStringLiteral("system");

// Largest hash manifest read; a real one lists a few dozen files.
inline constexpr qint64 MAX_MANIFEST_BYTES = 1024 * 1024;
// Default block size of sha256_file; blocks are never smaller than 4096.
inline constexpr qint64 SHA256_DEFAULT_CHUNK = 1048576;

// ---------------------------------------------------------------------------
// Small ordered map: keeps insertion order (the order diagnostics print in).

template <typename V>
class OrderedMap {
public:
    using Entry = std::pair<QString, V>;
    bool contains(const QString &key) const { return _find(key) != nullptr; }
    const V *find(const QString &key) const { return _find(key); }
    V value(const QString &key, const V &fallback = V()) const {
        const V *v = _find(key);
        return v ? *v : fallback;
    }
    // Replaces an existing value in place, else appends.
    void insert(const QString &key, const V &value) {
        for (auto &e : _entries)
            if (e.first == key) {
                e.second = value;
                return;
            }
        _entries.emplace_back(key, value);
    }
    QStringList keys() const {
        QStringList out;
        for (const auto &e : _entries) out << e.first;
        return out;
    }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    bool operator==(const OrderedMap &other) const = default;

private:
    const V *_find(const QString &key) const {
        for (const auto &e : _entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    std::vector<Entry> _entries;
};

// ---------------------------------------------------------------------------
// Engine kinds.

enum class EngineKind { LGPL, GPL };

QString engine_kind_text(EngineKind kind);  // "lgpl" or "gpl"
// Trims and lower-cases; anything but "lgpl"/"gpl" raises ValueError.
EngineKind _engine_kind(const QString &text);

// ---------------------------------------------------------------------------
// Errors.

// Raised by select_export_engine; the message is shown to the user.
class EngineUnavailableError : public RuntimeError {
public:
    EngineUnavailableError(const QString &message, EngineKind required_kind, const QStringList &missing);
    EngineKind required_kind;
    // Sorted, distinct filter and encoder names that were missing.
    QStringList missing_capabilities;
};

// Stops cooperative work without a child process (hashing) on cancel.
class AuditCancelledError : public RuntimeError { using RuntimeError::RuntimeError; };

// ---------------------------------------------------------------------------
// Cancellation shared by hashing, the runners and the audit.

// A flag the controlling thread sets; workers test it or wait on it.
class CancelEvent {
public:
    void set();
    void clear();
    bool is_set() const { return _flag.load(); }
    // Waits up to timeout_ms for the flag; answers whether it is set.
    bool wait(double timeout_ms) const;

private:
    std::atomic<bool> _flag{false};
    mutable std::mutex _mutex;
    mutable std::condition_variable _condition;
};

using CancelRequested = std::function<bool()>;

// True when the event is set, else the callback's answer; a callback that
// throws counts as a request to cancel.  Without either input: false.
bool _is_cancelled(const CancelEvent *cancel_event, const CancelRequested &cancel_requested);

// ---------------------------------------------------------------------------
// Records.

// One engine pair as found on disk.
struct EnginePaths {
    EngineKind kind = EngineKind::LGPL;
    QString root;
    QString ffmpeg;
    QString ffprobe;
    QString source = SOURCE_BUNDLED;  // see the SOURCE_* constants
    std::optional<QString> evidence_root;

    // Both executables exist as regular files (a link does not count).
    bool pair_present() const;
    // The pair is the system's own installation: the package manager vouches
    // for its files, so it carries no hash manifest and no release evidence.
    bool system_provided() const { return source == SOURCE_SYSTEM; }
    bool operator==(const EnginePaths &) const = default;
};

// The outcome of one bounded run of an engine executable.
// (stdout/stderr are macros in C, hence the _text suffix.)
struct ToolResult {
    QString executable;
    QStringList arguments;
    int returncode = -1;
    QString stdout_text;
    QString stderr_text;
    bool timed_out = false;
    bool cancelled = false;
    double duration_ms = 0.0;

    bool succeeded() const { return returncode == 0 && !timed_out && !cancelled; }
    // "exit=<code>;[ cancelled;| timeout;] <last three output lines>"
    QString diagnostic() const;
};

// Runs one engine executable with arguments, a time-out in seconds and a
// working folder (empty: the executable's folder).
using Runner = std::function<ToolResult(const QString &executable, const QStringList &arguments,
                                        double timeout, const QString &cwd)>;

// The expected digests of one engine's files.
struct HashManifest {
    EngineKind kind = EngineKind::LGPL;
    std::optional<QString> path;
    bool found = false;
    bool valid = false;
    OrderedMap<QString> hashes;  // lower-case file name -> lower-case digest
    QStringList issues;

    Json to_dict() const;
};

struct AuditIssue {
    QString severity;  // "error" or "warning"
    QString code;
    QString message;

    Json to_dict() const;
    bool operator==(const AuditIssue &) const = default;
};

// Verdict on one filter, encoder or the basic engine run.
struct CapabilityTest {
    bool listed = false;
    bool tested = false;
    bool available = false;
    QString detail;
    double duration_ms = 0.0;
    // The test ran out of time (or out of the audit's budget): the component
    // is not known to work, nor known to fail.  It stays unavailable until
    // the test is made again with a longer bound.
    bool timed_out = false;

    // `timed_out` appears only when set.
    Json to_dict() const;
};

// Which verdicts count when asking what an engine offers.
enum class VerdictReading {
    Passed,              // only tests that passed
    PassedOrUnfinished,  // also tests that ran out of time: what may be offered once they are made again
};

// Everything known about one engine after its audit.
struct EngineAudit {
    EngineKind kind = EngineKind::LGPL;
    std::optional<EnginePaths> paths;
    bool present = false;
    bool installed = false;
    bool available = false;
    bool cancelled = false;
    QString status = QStringLiteral("not_installed");
    QString audited_at_utc;
    double duration_ms = 0.0;
    OrderedMap<QString> binary_sha256;
    OrderedMap<qint64> binary_sizes;
    QString hash_manifest_path;
    bool hash_manifest_verified = false;
    bool static_evidence_used = false;
    QString ffmpeg_version_line;
    QString ffprobe_version_line;
    QString version;
    QString buildconf;
    QString buildconf_sha256;
    QString license_text;
    QString license_mode = QStringLiteral("unknown");
    std::set<QString> listed_filters;
    std::set<QString> listed_encoders;
    std::map<QString, CapabilityTest> filter_tests;
    std::map<QString, CapabilityTest> encoder_tests;
    CapabilityTest basic_smoke{false, false, false, QStringLiteral("not run"), 0.0};
    std::vector<AuditIssue> issues;

    EngineAudit() = default;
    explicit EngineAudit(EngineKind k) : kind(k) {}

    QStringList errors() const;
    QStringList warnings() const;
    bool filter_available(const QString &name, VerdictReading reading = VerdictReading::Passed) const;
    bool encoder_available(const QString &name, VerdictReading reading = VerdictReading::Passed) const;
    // Some test ran out of time on an engine that nothing else rules out:
    // making those tests again may make the engine or a component available.
    bool has_unfinished_tests() const;
    Json to_dict(bool include_buildconf = false) const;

private:
    // Available, or would be once its unfinished tests pass.
    bool may_be_available() const;
};

// Engine capability map: 36 boolean keys in a fixed order.
using CapabilityMap = OrderedMap<bool>;

// The audit of both engines.  The engine audits are shared objects: an
// EngineSelection refers to the same audit, so lazy encoder verdicts stored
// later are seen by every selection at once.
struct DualFFmpegAudit {
    std::shared_ptr<EngineAudit> lgpl = std::make_shared<EngineAudit>(EngineKind::LGPL);
    std::shared_ptr<EngineAudit> gpl = std::make_shared<EngineAudit>(EngineKind::GPL);
    QString audited_at_utc;

    std::shared_ptr<EngineAudit> engine(EngineKind kind) const;
    std::shared_ptr<EngineAudit> engine(const QString &kind) const;
    bool cancelled() const;
    CapabilityMap capabilities(VerdictReading reading = VerdictReading::Passed) const;
    bool has_unfinished_tests() const;
    Json to_dict(bool include_buildconf = false) const;
};

// The one engine chosen for one export job.
struct EngineSelection {
    EngineKind kind = EngineKind::LGPL;
    std::shared_ptr<EngineAudit> engine;
    QString reason;
    QStringList required_filters;
    QString requested_encoder;

    QString ffmpeg_path() const;
    QString ffprobe_path() const;
};

inline const QString REASON_GPL = QStringLiteral("GPL-only filter or CPU encoder requested");
inline const QString REASON_LGPL = QStringLiteral("standard LGPL export");

// Picks exactly one engine for a whole export job, or raises
// EngineUnavailableError.  Reads the audit, changes nothing.
EngineSelection select_export_engine(const DualFFmpegAudit &audit, const QStringList &required_filters = {},
                                     const std::optional<QString> &requested_encoder = std::nullopt);

// ---------------------------------------------------------------------------
// Discovery.

// The program folder (packaged) or the source tree, links resolved.
QString application_root();
// The platform's executable names: "ffmpeg"/"ffprobe" (".exe" on Windows).
std::pair<QString, QString> _binary_names();
// The program-folder pair of a kind ("program/ffmpeg-<kind>"), built
// whether or not its files exist.
EnginePaths expected_engine_paths(EngineKind kind, const QString &app_root = {});

// The pair to audit for a kind, or nullopt.  `frozen` overrides whether the
// run counts as packaged (default: the build setting).  Raises ValueError or
// IoError only when the fixed development engine cache is configured but not
// valid.  Roads, in order:
//  - packaged: the program-folder pair, when complete; nothing else;
//  - source tree, standard kind, VELMORA_DEV_FFMPEG_LGPL_ROOT set: the
//    development cache or an error;
//  - source tree: the program-folder pair when complete, else (standard kind,
//    allow_source_path, VELMORA_DEV_ALLOW_FFMPEG_PATH on) the search path;
//  - either run, standard kind, no "program/ffmpeg-lgpl" folder shipped at
//    all (systems other than Windows): the system's ffmpeg and ffprobe on the
//    search path, source SOURCE_SYSTEM.  allow_source_path governs only the
//    development opt-in, not this road.
std::optional<EnginePaths> resolve_engine_paths(EngineKind kind, const QString &app_root = {},
                                                std::optional<bool> frozen = std::nullopt,
                                                bool allow_source_path = true);

// Why resolve_engine_paths finds no engine of `kind` with the same
// arguments, as a source text for the user (translated when shown); empty
// when it finds one.  A configuration it refuses gives the refusal's text.
QString engine_missing_reason(EngineKind kind, const QString &app_root = {}, std::optional<bool> frozen = std::nullopt,
                              bool allow_source_path = true);

// The system road alone: the first PATH folder (absolute entries only) that
// holds both ffmpeg and ffprobe, canonical, regular executable files in one
// folder; a folder with only one of them is passed over.
std::optional<EnginePaths> _search_path_pair(EngineKind kind, const QString &source);

// Whether the audit must see a hash manifest for this pair: a packaged run
// needs one for every engine it ships, never for the system's own tools.
bool hash_manifest_required(const EnginePaths &paths, bool frozen);

// Refuses UNC, relative, missing and link-bearing paths; answers the
// resolved path.  Messages start with `label`.
QString _validated_absolute_local_path(const QString &path, const QString &label);

// The fixed development engine cache pair (standard kind only).
EnginePaths _fixed_dev_engine_paths(EngineKind kind, const QString &configured_root, const QString &app_root);
// The verified evidence snapshot folder for a cache content folder.
QString _fixed_dev_evidence_root(const QString &content_folder, const QString &app_root);
// name -> digest of every file below `folder`, keyed "<prefix>/<relative>".
OrderedMap<QString> _development_tree_hashes(const QString &folder, const QString &prefix);
// SHA-256 over the entries in the order of their lower-cased names.
QString _development_content_digest(const OrderedMap<QString> &entries);

// ---------------------------------------------------------------------------
// Hash manifests and hashing.

// Candidate manifest files of a kind, relative to the application root.
QStringList manifest_candidates(EngineKind kind);
// Never raises: every problem becomes an issue of the result.
HashManifest load_expected_hash_manifest(EngineKind kind, const QString &app_root = {});

// Lower-case hexadecimal SHA-256 of a regular file, read in blocks (at least
// 4096 bytes).  Never follows a link.  Raises IoError when the file cannot be
// opened or read, AuditCancelledError("hashing cancelled") when cancellation
// is requested before a block.
QString sha256_file(const QString &path, qint64 chunk_size = SHA256_DEFAULT_CHUNK,
                    const CancelEvent *cancel_event = nullptr, const CancelRequested &cancel_requested = {});

}  // namespace velmora::engines
