/*
 * Finds the FFmpeg and ffprobe pair of the lgpl and gpl engines, reads the hash lists that
 * describe them, answers capability questions from finished audit records, and picks the engine
 * for an export. Discovery yields EnginePaths, load_expected_hash_manifest yields the expected
 * digests and sha256_file the actual ones. EngineAudit holds the test results of one engine, and
 * DualFFmpegAudit merges two of them into one capability map. Discovery and selection refuse by
 * throwing, while manifest loading collects its complaints in an issue list that decides validity.
 */
#include "engines/ffmpeg_engines.h"

#include "core/numeric.h"
#include "core/resource_utils.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velmora::engines {

// These sets decide which engine answers for a component. capabilities() asks the lgpl engine
// about the common filters and the gpl engine about the GPL-only ones, and makes one "filter_" or
// "encoder_" key per name, so a new name here also becomes a new key.
const std::set<QString> COMMON_RENDER_FILTERS{"colorchannelmixer", "gblur", "lutyuv", "setparams"};
const std::set<QString> GPL_ONLY_FILTERS{"perspective"};
const std::set<QString> GPL_ONLY_ENCODERS{"libx264", "libx265"};
const std::set<QString> HARDWARE_ENCODERS{"h264_amf",  "h264_mf",    "h264_nvenc", "h264_qsv",
                                          "hevc_amf", "hevc_nvenc", "hevc_qsv"};
const std::set<QString> SOFTWARE_LGPL_ENCODERS{"libopenh264"};
const std::set<QString> EXPORT_PROFILE_ENCODERS{"ffv1", "prores_ks"};
// Built from the four sets above, so it has to stay below them: namespace-scope objects in one
// source file are initialised from top to bottom, and an earlier place would read sets that are
// not constructed yet.
const std::set<QString> AUDITED_ENCODERS = [] {
    std::set<QString> all;
    for (const auto *group : {&GPL_ONLY_ENCODERS, &HARDWARE_ENCODERS, &SOFTWARE_LGPL_ENCODERS, &EXPORT_PROFILE_ENCODERS})
        all.insert(group->begin(), group->end());
    return all;
}();

namespace {

const QRegularExpression &hex64() {
    static const QRegularExpression re(QStringLiteral("^[0-9a-fA-F]{64}$"));
    return re;
}

// Digits of both cases match, whatever the name suggests, so callers lower-case the text
// themselves before they compare digests.
bool is_lower_hex64(const QString &text) { return hex64().match(text).hasMatch(); }

QString env_text(const char *name) { return qEnvironmentVariable(name); }

// Lines split the way a text's own line breaks split it (\n, \r\n, \r and
// the other Unicode separators); no empty last line for a final break.
QStringList split_lines(const QString &text) {
    // Empty lines between breaks are kept, which lets parse_text_manifest report true row numbers:
    // "a\r\n\r\nb\n" gives "a", "" and "b".
    QStringList lines;
    QString current;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        const bool brk = u == '\n' || u == '\r' || u == 0x0b || u == 0x0c || u == 0x1c || u == 0x1d ||
                         u == 0x1e || u == 0x85 || u == 0x2028 || u == 0x2029;
        if (!brk) {
            current += c;
            continue;
        }
        // A carriage return followed by a line feed is one break. Without the extra step each
        // Windows line end would add an empty line.
        if (u == '\r' && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
        lines << current;
        current.clear();
    }
    if (!current.isEmpty()) lines << current;
    return lines;
}

// Rounds to three decimals for the JSON records, with ties going to the even digit: 0.0625 becomes
// 62.5, then 62, and is written as 0.062.
double round3(double value) { return round_half_even(value * 1000.0) / 1000.0; }

// ---------------------------------------------------------------------------
// Looking at a path without following a link.

enum class EntryKind { Missing, Regular, Folder, Link, Other };

QString system_error_text(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// Raises IoError when the entry exists but cannot be inspected.
EntryKind entry_kind(const QString &path) {
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    // The link test has to come before exists(), which looks at the target: a link whose target is
    // gone would otherwise be reported as Missing instead of Link.
    if (info.isSymLink() || info.isJunction()) return EntryKind::Link;
    if (!info.exists()) return EntryKind::Missing;
    if (info.isDir()) return EntryKind::Folder;
    if (info.isFile()) return EntryKind::Regular;
    return EntryKind::Other;
#else
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        // errno is copied at once, because building the message strings makes further library
        // calls that may change it.
        const int code = errno;
        // ENOTDIR means that a parent in the path is not a folder, so the entry cannot exist
        // either. Other errors, such as a denied permission, leave the question open and are
        // thrown.
        if (code == ENOENT || code == ENOTDIR) return EntryKind::Missing;
        throw IoError(QStringLiteral("could not inspect development FFmpeg path: ") + path + QStringLiteral(": ") +
                      system_error_text(code));
    }
    if (S_ISLNK(st.st_mode)) return EntryKind::Link;
    if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
    if (S_ISREG(st.st_mode)) return EntryKind::Regular;
    return EntryKind::Other;
#endif
}

// A regular file reached without a link; inspection failures count as no.
bool regular_file_no_follow(const QString &path) {
    try {
        return entry_kind(path) == EntryKind::Regular;
    } catch (const IoError &) {
        return false;
    }
}

// Fails the other way round from regular_file_no_follow: an entry that cannot be inspected counts
// as present. system_road_open relies on this, as an unreadable engine folder then still blocks
// the fall-back to a system engine.
bool entry_exists_no_follow(const QString &path) {
    try {
        return entry_kind(path) != EntryKind::Missing;
    } catch (const IoError &) {
        return true;
    }
}

QString join(const QString &folder, const QString &name) { return QDir(folder).filePath(name); }

QString resolved_root(const QString &app_root) {
    const QString base = app_root.isEmpty() ? application_root() : app_root;
    // canonicalFilePath() is empty for a path that does not exist. The absolute path is used then,
    // so callers can still build the expected locations below it and report them as missing.
    const QString canonical = QFileInfo(base).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(base).absolutePath()) : canonical;
}

bool switch_on(const char *name) {
    // An unset variable reads as empty text and so counts as off, as does a word outside this
    // list. Case and outer spaces do not matter: " Yes " is on.
    const QString value = env_text(name).trimmed().toLower();
    return value == QLatin1String("1") || value == QLatin1String("on") || value == QLatin1String("yes") ||
           value == QLatin1String("true");
}

// Compares the texts of the paths and resolves no links, so callers pass paths that are already
// canonical. On Windows case is ignored.
bool same_clean_path(const QString &a, const QString &b) {
#ifdef Q_OS_WIN
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
#else
    return QDir::cleanPath(a) == QDir::cleanPath(b);
#endif
}

// Reads a small file strictly as UTF-8 (a leading byte-order mark skipped).
// Raises IoError with the reason.
QString read_utf8_file(const QString &path, qint64 limit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw IoError(file.errorString());
    if (file.size() > limit)
        throw IoError(QStringLiteral("file is larger than %1 bytes").arg(limit));
    // One byte more than the limit is asked for, because the file may have grown since size() was
    // read. With a limit of 10, getting 11 bytes proves that it is too large, while 10 are
    // accepted.
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) throw IoError(file.errorString());
    if (bytes.size() > limit) throw IoError(QStringLiteral("file is larger than %1 bytes").arg(limit));
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    // Stateless makes a multi-byte sequence cut off at the end of the file an error instead of a
    // state kept for a next chunk. The mark at the start was removed by hand above, so
    // ConvertInitialBom leaves a second one in the text as a character.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                        QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) throw IoError(QStringLiteral("the file is not valid UTF-8"));
    return text;
}

// Reading, decoding and parsing failures all leave as ValueError with the caller's prefix, so the
// callers need not tell an unreadable file from malformed JSON.
Json read_json_metadata(const QString &path, const QString &invalid_prefix) {
    try {
        return json_parse(read_utf8_file(path, MAX_MANIFEST_BYTES).toStdString());
    } catch (const Error &e) {
        throw ValueError(invalid_prefix + e.message());
    } catch (const std::exception &e) {
        throw ValueError(invalid_prefix + QString::fromUtf8(e.what()));
    }
}

// The JSON value as the text a manifest entry means by it.
QString json_text(const Json &value) {
    // A string is returned without its JSON quotes and null as empty text, which the callers treat
    // as a missing entry. Other values are given in their JSON form, so a stray number as a digest
    // later fails the hex check instead of raising a type error.
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_null()) return {};
    return QString::fromStdString(json_dump(value, -1));
}

// The first of the members that holds a non-empty value, as text.
QString first_member_text(const Json &object, std::initializer_list<const char *> names) {
    // The order of the names is the order of preference, and an empty or null member does not end
    // the search: with "path" set to "" and "name" set to "ffmpeg", the answer is "ffmpeg".
    for (const char *name : names) {
        auto it = object.find(name);
        if (it == object.end()) continue;
        const QString text = json_text(*it);
        if (!text.isEmpty()) return text;
    }
    return {};
}

bool is_json_number_equal(const Json &value, int expected) {
    // Booleans are turned away explicitly, so true cannot stand for 1. The comparison is made on
    // doubles, so a schema written as 2.0 equals 2.
    if (value.is_boolean() || !value.is_number()) return false;
    return value.get<double>() == double(expected);
}

}  // namespace

// ---------------------------------------------------------------------------
// Kinds and errors.

QString engine_kind_text(EngineKind kind) {
    return kind == EngineKind::LGPL ? QStringLiteral("lgpl") : QStringLiteral("gpl");
}

// Case and outer spaces are ignored, so " GPL " is accepted. There is no default kind: other text
// throws, and the message quotes it as it was given.
EngineKind _engine_kind(const QString &text) {
    const QString value = text.trimmed().toLower();
    if (value == QLatin1String("lgpl")) return EngineKind::LGPL;
    if (value == QLatin1String("gpl")) return EngineKind::GPL;
    throw ValueError(QStringLiteral("unknown FFmpeg engine kind: ") + text);
}

EngineUnavailableError::EngineUnavailableError(const QString &message, EngineKind kind, const QStringList &missing)
    : RuntimeError(message), required_kind(kind) {
    // Passing the names through a set removes repeats and sorts them, so the message order does
    // not depend on how the caller collected them.
    std::set<QString> distinct(missing.begin(), missing.end());
    for (const auto &name : distinct) missing_capabilities << name;
}

// ---------------------------------------------------------------------------
// Cancellation.

void CancelEvent::set() {
    {
        // The flag changes under the mutex although it is atomic. Otherwise it could be set
        // between a waiter's check of the flag and its going to sleep, and that waiter would miss
        // the notification. The notification follows after the lock is released, so a woken thread
        // need not queue for it.
        std::lock_guard lock(_mutex);
        _flag.store(true);
    }
    _condition.notify_all();
}

void CancelEvent::clear() {
    std::lock_guard lock(_mutex);
    _flag.store(false);
}

bool CancelEvent::wait(double timeout_ms) const {
    std::unique_lock lock(_mutex);
    // A negative timeout is raised to 0, which turns the call into a plain check of the flag. The
    // result is true if the flag is set and false if the time ran out; the predicate also absorbs
    // spurious wake-ups.
    const auto span = std::chrono::duration<double, std::milli>(std::max(0.0, timeout_ms));
    return _condition.wait_for(lock, span, [this] { return _flag.load(); });
}

bool _is_cancelled(const CancelEvent *cancel_event, const CancelRequested &cancel_requested) {
    // The event is asked first, so a set event answers without running the callback. With neither
    // of them given, the work counts as not cancelled.
    if (cancel_event && cancel_event->is_set()) return true;
    if (cancel_requested) {
        try {
            return cancel_requested();
        } catch (...) {
            return true;  // a test that cannot answer must not let work run on
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Records.

bool EnginePaths::pair_present() const {
    return regular_file_no_follow(ffmpeg) && regular_file_no_follow(ffprobe);
}

QString ToolResult::diagnostic() const {
    // Error output is preferred, and standard output is used when there is none.
    const QString &source = stderr_text.isEmpty() ? stdout_text : stderr_text;
    QStringList lines;
    for (const QString &line : split_lines(source)) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty()) lines << trimmed;
    }
    QString summary;
    if (lines.isEmpty()) {
        summary = QStringLiteral("no diagnostic output");
    } else {
        // Keeps the last three non-blank lines, where a command usually states its final error,
        // and cuts the joined text at 500 characters. With four lines a to d, exit code 1 and a
        // timeout, the result is "exit=1; timeout; b | c | d". The lower bound of 0 covers output
        // of fewer than three lines.
        summary = lines.mid(std::max<qsizetype>(0, lines.size() - 3)).join(QStringLiteral(" | ")).left(500);
    }
    QString text = QStringLiteral("exit=%1;").arg(returncode);
    // Cancellation takes precedence, so a run that carries both marks is described as cancelled.
    if (cancelled)
        text += QStringLiteral(" cancelled;");
    else if (timed_out)
        text += QStringLiteral(" timeout;");
    return text + QLatin1Char(' ') + summary;
}

Json HashManifest::to_dict() const {
    Json out = Json::object();
    out["kind"] = engine_kind_text(kind).toStdString();
    // A manifest that was not found has no path and is written with an empty string, so the key is
    // present in both cases.
    out["path"] = path ? path->toStdString() : std::string();
    out["found"] = found;
    out["valid"] = valid;
    Json h = Json::object();
    for (const auto &[name, digest] : hashes) h[name.toStdString()] = digest.toStdString();
    out["hashes"] = h;
    Json list = Json::array();
    for (const auto &issue : issues) list.push_back(issue.toStdString());
    out["issues"] = list;
    return out;
}

Json AuditIssue::to_dict() const {
    Json out = Json::object();
    out["severity"] = severity.toStdString();
    out["code"] = code.toStdString();
    out["message"] = message.toStdString();
    return out;
}

Json CapabilityTest::to_dict() const {
    Json out = Json::object();
    out["listed"] = listed;
    out["tested"] = tested;
    out["available"] = available;
    out["detail"] = detail.toStdString();
    out["duration_ms"] = round3(duration_ms);
    // Written only when true, so a reader of the record has to take a missing key as false.
    if (timed_out) out["timed_out"] = true;
    return out;
}

QStringList EngineAudit::errors() const {
    QStringList out;
    // Severities are matched by their exact text. An issue with another severity appears neither
    // here nor in warnings(), though to_dict() still writes it.
    for (const auto &issue : issues)
        if (issue.severity == QLatin1String("error")) out << issue.message;
    return out;
}

QStringList EngineAudit::warnings() const {
    QStringList out;
    for (const auto &issue : issues)
        if (issue.severity == QLatin1String("warning")) out << issue.message;
    return out;
}

namespace {

// The name is trimmed and lower-cased before the lookup, so the test maps must use lower-case
// keys. A component without a test record is unavailable in both readings; PassedOrUnfinished adds
// those that timed out, not those that failed.
bool verdict_counts(const std::map<QString, CapabilityTest> &tests, const QString &name, VerdictReading reading) {
    const auto it = tests.find(name.trimmed().toLower());
    if (it == tests.end()) return false;
    return it->second.available || (reading == VerdictReading::PassedOrUnfinished && it->second.timed_out);
}

}  // namespace

bool EngineAudit::may_be_available() const {
    if (available) return true;
    // Being possibly available needs the timeout of the basic run as the reason for the failure. A
    // missing installation, a cancelled audit or a single issue of severity "error" rules the
    // engine out, since another run of the basic test would not lift these.
    return installed && !cancelled && basic_smoke.timed_out && errors().isEmpty();
}

bool EngineAudit::filter_available(const QString &name, VerdictReading reading) const {
    // The engine as a whole is judged before the component. In the strict reading a passed filter
    // test counts for nothing while its engine is not available; in the other reading
    // may_be_available() takes over that role.
    if (reading == VerdictReading::Passed ? !available : !may_be_available()) return false;
    return verdict_counts(filter_tests, name, reading);
}

bool EngineAudit::encoder_available(const QString &name, VerdictReading reading) const {
    if (reading == VerdictReading::Passed ? !available : !may_be_available()) return false;
    return verdict_counts(encoder_tests, name, reading);
}

bool EngineAudit::has_unfinished_tests() const {
    // An engine that is ruled out reports no unfinished tests, even if some of its component tests
    // timed out, so a caller does not wait for results that could not make it available.
    if (!may_be_available()) return false;
    if (basic_smoke.timed_out) return true;
    for (const auto *tests : {&filter_tests, &encoder_tests})
        for (const auto &[name, test] : *tests)
            if (test.timed_out) return true;
    return false;
}

Json EngineAudit::to_dict(bool include_buildconf) const {
    Json out = Json::object();
    out["kind"] = engine_kind_text(kind).toStdString();
    if (paths) {
        Json p = Json::object();
        p["root"] = paths->root.toStdString();
        p["ffmpeg"] = paths->ffmpeg.toStdString();
        p["ffprobe"] = paths->ffprobe.toStdString();
        p["source"] = paths->source.toStdString();
        out["paths"] = p;
    } else {
        // The key stays present with null when no engine was found, which tells that case apart
        // from a pair with empty paths.
        out["paths"] = nullptr;
    }
    out["present"] = present;
    out["installed"] = installed;
    out["available"] = available;
    out["cancelled"] = cancelled;
    out["status"] = status.toStdString();
    out["audited_at_utc"] = audited_at_utc.toStdString();
    out["duration_ms"] = round3(duration_ms);
    Json digests = Json::object();
    for (const auto &[name, digest] : binary_sha256) digests[name.toStdString()] = digest.toStdString();
    out["binary_sha256"] = digests;
    Json sizes = Json::object();
    for (const auto &[name, size] : binary_sizes) sizes[name.toStdString()] = size;
    out["binary_sizes"] = sizes;
    out["hash_manifest_path"] = hash_manifest_path.toStdString();
    out["hash_manifest_verified"] = hash_manifest_verified;
    out["static_evidence_used"] = static_evidence_used;
    out["ffmpeg_version_line"] = ffmpeg_version_line.toStdString();
    out["ffprobe_version_line"] = ffprobe_version_line.toStdString();
    out["version"] = version.toStdString();
    out["buildconf_sha256"] = buildconf_sha256.toStdString();
    out["license_mode"] = license_mode.toStdString();
    auto names = [](const std::set<QString> &set) {
        Json list = Json::array();
        for (const auto &name : set) list.push_back(name.toStdString());
        return list;
    };
    out["listed_filters"] = names(listed_filters);
    out["listed_encoders"] = names(listed_encoders);
    auto tests = [](const std::map<QString, CapabilityTest> &map) {
        Json obj = Json::object();
        for (const auto &[name, test] : map) obj[name.toStdString()] = test.to_dict();
        return obj;
    };
    out["filter_tests"] = tests(filter_tests);
    out["encoder_tests"] = tests(encoder_tests);
    out["basic_smoke"] = basic_smoke.to_dict();
    Json list = Json::array();
    for (const auto &issue : issues) list.push_back(issue.to_dict());
    out["issues"] = list;
    // The two long texts are written on request, while buildconf_sha256 above is part of the
    // record either way.
    if (include_buildconf) {
        out["buildconf"] = buildconf.toStdString();
        out["license_text"] = license_text.toStdString();
    }
    return out;
}

std::shared_ptr<EngineAudit> DualFFmpegAudit::engine(EngineKind kind) const {
    return kind == EngineKind::LGPL ? lgpl : gpl;
}

std::shared_ptr<EngineAudit> DualFFmpegAudit::engine(const QString &kind) const { return engine(_engine_kind(kind)); }

// Both engine records must be set, also for an engine that is not installed: this method, the next
// one and capabilities() dereference lgpl and gpl without a test.
bool DualFFmpegAudit::cancelled() const { return lgpl->cancelled || gpl->cancelled; }

bool DualFFmpegAudit::has_unfinished_tests() const { return lgpl->has_unfinished_tests() || gpl->has_unfinished_tests(); }

// Filled in two layers, and the order matters: first the engine and component keys, then the
// feature keys, which are read back from the map. A feature line moved above the component it
// rests on would look up a key that is not there yet.
CapabilityMap DualFFmpegAudit::capabilities(VerdictReading reading) const {
    CapabilityMap map;
    const EngineAudit &std_engine = *lgpl;
    const EngineAudit &ext_engine = *gpl;
    const auto engine_up = [reading](const EngineAudit &engine) {
        // Read hopefully, an engine whose basic run is unfinished is up when
        // any component of it may be.
        return reading == VerdictReading::Passed ? engine.available
                                                 : engine.available || engine.has_unfinished_tests();
    };
    // The availability keys follow the reading, but gpl_extension_installed is a plain fact and is
    // the same in both.
    map.insert(QStringLiteral("lgpl_engine_available"), engine_up(std_engine));
    map.insert(QStringLiteral("gpl_extension_installed"), ext_engine.installed);
    map.insert(QStringLiteral("gpl_engine_available"), engine_up(ext_engine));
    for (const auto &name : COMMON_RENDER_FILTERS)
        map.insert(QStringLiteral("filter_") + name, std_engine.filter_available(name, reading));
    for (const auto &name : GPL_ONLY_FILTERS)
        map.insert(QStringLiteral("filter_") + name, ext_engine.filter_available(name, reading));
    for (const auto &name : GPL_ONLY_ENCODERS)
        map.insert(QStringLiteral("encoder_") + name, ext_engine.encoder_available(name, reading));
    for (const auto *group : {&HARDWARE_ENCODERS, &SOFTWARE_LGPL_ENCODERS, &EXPORT_PROFILE_ENCODERS})
        for (const auto &name : *group)
            map.insert(QStringLiteral("encoder_") + name, std_engine.encoder_available(name, reading));
    auto key = [&map](const char *name) { return map.value(QString::fromLatin1(name)); };
    map.insert(QStringLiteral("color_adjust"), key("filter_lutyuv"));
    map.insert(QStringLiteral("temperature_tint"), key("filter_colorchannelmixer"));
    map.insert(QStringLiteral("background_blur"), key("filter_gblur"));
    // A shadow needs two filters. If gblur passed and colorchannelmixer ran out of time on an
    // available engine, this is false in the strict reading and true in the one that counts
    // unfinished tests.
    map.insert(QStringLiteral("drop_shadow"), key("filter_colorchannelmixer") && key("filter_gblur"));
    map.insert(QStringLiteral("perspective"), key("filter_perspective"));
    map.insert(QStringLiteral("cpu_h264"), key("encoder_libx264"));
    map.insert(QStringLiteral("cpu_hevc"), key("encoder_libx265"));
    map.insert(QStringLiteral("high_quality_mov"), key("encoder_prores_ks"));
    map.insert(QStringLiteral("lossless_master_mkv"), key("encoder_ffv1"));
    // Hardware encoders can be asked for by their bare name as well, so "h264_qsv" repeats the
    // value of "encoder_h264_qsv".
    for (const auto &name : HARDWARE_ENCODERS) map.insert(name, map.value(QStringLiteral("encoder_") + name));
    return map;
}

Json DualFFmpegAudit::to_dict(bool include_buildconf) const {
    Json out = Json::object();
    out["audited_at_utc"] = audited_at_utc.toStdString();
    Json caps = Json::object();
    for (const auto &[name, value] : capabilities()) caps[name.toStdString()] = value;
    out["capabilities"] = caps;
    out["lgpl"] = lgpl->to_dict(include_buildconf);
    out["gpl"] = gpl->to_dict(include_buildconf);
    return out;
}

// Empty when there is no engine or the engine has no paths, so a caller can test the text instead
// of walking the pointers.
QString EngineSelection::ffmpeg_path() const {
    return engine && engine->paths ? engine->paths->ffmpeg : QString();
}

QString EngineSelection::ffprobe_path() const {
    return engine && engine->paths ? engine->paths->ffprobe : QString();
}

// ---------------------------------------------------------------------------
// Export engine selection.

EngineSelection select_export_engine(const DualFFmpegAudit &audit, const QStringList &required_filters,
                                     const std::optional<QString> &requested_encoder) {
    // Trimming, lower-casing and the set reduce the request to distinct sorted names: "
    // Perspective", "gblur" and "gblur" become "gblur" and "perspective". The selection returned
    // at the end carries this form.
    std::set<QString> filter_set;
    for (const QString &name : required_filters) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty()) filter_set.insert(trimmed.toLower());
    }
    QStringList filters;
    for (const auto &name : filter_set) filters << name;
    const QString encoder = requested_encoder ? requested_encoder->trimmed().toLower() : QString();

    QStringList gpl_features;
    for (const auto &name : filters)
        if (GPL_ONLY_FILTERS.count(name)) gpl_features << name;
    // One engine runs the whole export, so a single GPL-only filter or encoder moves all of it to
    // the gpl engine. For gblur with perspective, gblur is then run there too.
    const bool needs_gpl = !gpl_features.isEmpty() || GPL_ONLY_ENCODERS.count(encoder) > 0;
    const EngineKind kind = needs_gpl ? EngineKind::GPL : EngineKind::LGPL;
    const std::shared_ptr<EngineAudit> engine = audit.engine(kind);

    // There is no fall-back to the other engine. A gpl engine that is not available ends the call
    // with the names that called for it, so the caller can tell the user what the extension is
    // needed for.
    if (!engine || !engine->available || !engine->paths) {
        if (kind == EngineKind::GPL) {
            QStringList missing = gpl_features;
            if (GPL_ONLY_ENCODERS.count(encoder)) missing << encoder;
            throw EngineUnavailableError(
                QStringLiteral("GPL FFmpeg extension is not available; export was not started"), kind, missing);
        }
        throw EngineUnavailableError(QStringLiteral("LGPL FFmpeg engine is not available; export was not started"),
                                     kind, {});
    }

    // Filters and encoder are checked to the end before anything is thrown, so the error names
    // everything that is missing at once. The set keeps a filter that fails both checks from being
    // named twice.
    std::set<QString> missing;
    for (const auto &name : filters) {
        if (!engine->listed_filters.count(name)) missing.insert(name);
        // A filter from the audited sets must be listed and must have passed its test on the
        // chosen engine, so gblur on the gpl engine depends on that engine's own result. For other
        // filters being listed is enough.
        const bool audited = GPL_ONLY_FILTERS.count(name) || COMMON_RENDER_FILTERS.count(name);
        if (audited && !engine->filter_available(name)) missing.insert(name);
    }
    // An empty name means that no encoder was asked for, and "copy" passes streams through without
    // encoding, so neither is looked up.
    if (!encoder.isEmpty() && encoder != QLatin1String("copy")) {
        // For an audited encoder the listing does not count: a build may list a hardware encoder
        // that the machine cannot run. An encoder outside the set has no test, and its listing has
        // to do.
        if (AUDITED_ENCODERS.count(encoder)) {
            if (!engine->encoder_available(encoder)) missing.insert(encoder);
        } else if (!engine->listed_encoders.count(encoder)) {
            missing.insert(encoder);
        }
    }
    if (!missing.empty()) {
        QStringList names;
        for (const auto &name : missing) names << name;
        throw EngineUnavailableError(
            QStringLiteral("required FFmpeg capabilities are unavailable; export was not started: ") +
                names.join(QStringLiteral(", ")),
            kind, names);
    }
    return EngineSelection{kind, engine, needs_gpl ? REASON_GPL : REASON_LGPL, filters, encoder};
}

// ---------------------------------------------------------------------------
// Discovery.

QString application_root() {
    // The qualified name is needed: an unqualified call would find this very function and recurse
    // without end.
    const QString base = velmora::application_root();
    const QString canonical = QFileInfo(base).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(base) : canonical;
}

std::pair<QString, QString> _binary_names() {
#ifdef Q_OS_WIN
    return {QStringLiteral("ffmpeg.exe"), QStringLiteral("ffprobe.exe")};
#else
    return {QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")};
#endif
}

// Puts the paths together without checking that the files are there; callers do that with
// pair_present(). With /opt/app as root on Linux, the lgpl program is
// /opt/app/program/ffmpeg-lgpl/ffmpeg.
EnginePaths expected_engine_paths(EngineKind kind, const QString &app_root) {
    const QString root = join(join(resolved_root(app_root), QStringLiteral("program")),
                              QStringLiteral("ffmpeg-") + engine_kind_text(kind));
    const auto [ffmpeg, ffprobe] = _binary_names();
    return EnginePaths{kind, root, join(root, ffmpeg), join(root, ffprobe), SOURCE_BUNDLED, std::nullopt};
}

namespace {

// The absolute search-path folders in order.  Empty and relative entries
// would make the lookup depend on the current folder, so they are passed
// over.
QStringList absolute_search_path_folders() {
#ifdef Q_OS_WIN
    const QChar separator = QLatin1Char(';');
#else
    const QChar separator = QLatin1Char(':');
#endif
    QStringList folders;
    // With ':' as the separator, "/usr/bin::bin:/opt/ff" leaves "/usr/bin" and "/opt/ff": the
    // empty entry and the relative "bin" are dropped and the order is kept.
    for (const QString &folder : env_text("PATH").split(separator)) {
        if (!folder.isEmpty() && QDir::isAbsolutePath(folder)) folders << folder;
    }
    return folders;
}

// The pair in one search-path folder: both names executable files there,
// and, with links resolved, regular files in one folder.
std::optional<std::pair<QString, QString>> pair_in_folder(const QString &folder) {
    const auto [ffmpeg_name, ffprobe_name] = _binary_names();
    const QFileInfo ffmpeg_entry(join(folder, ffmpeg_name));
    const QFileInfo ffprobe_entry(join(folder, ffprobe_name));
    // At this stage links are allowed, since isFile() and isExecutable() look at the target.
    // Search-path folders often hold links to programs installed elsewhere.
    if (!ffmpeg_entry.isFile() || !ffmpeg_entry.isExecutable()) return std::nullopt;
    if (!ffprobe_entry.isFile() || !ffprobe_entry.isExecutable()) return std::nullopt;
    const QString ffmpeg = ffmpeg_entry.canonicalFilePath();
    const QString ffprobe = ffprobe_entry.canonicalFilePath();
    if (ffmpeg.isEmpty() || ffprobe.isEmpty()) return std::nullopt;
    // Two links side by side may lead to different installations. Comparing the resolved folders
    // refuses such a mixed pair, whose versions might not match.
    if (!same_clean_path(QFileInfo(ffmpeg).absolutePath(), QFileInfo(ffprobe).absolutePath())) return std::nullopt;
    // The file checks are repeated on the resolved paths, because these are what the caller
    // receives and starts.
    if (!regular_file_no_follow(ffmpeg) || !regular_file_no_follow(ffprobe)) return std::nullopt;
    if (!QFileInfo(ffmpeg).isExecutable() || !QFileInfo(ffprobe).isExecutable()) return std::nullopt;
    return std::make_pair(ffmpeg, ffprobe);
}

// The fall-back used where no engine is shipped with the program: only
// systems other than Windows, only the standard engine, and only when the
// program folder holds no standard engine folder at all (a partial shipped
// engine stays a missing engine rather than being replaced silently).
bool system_road_open(EngineKind kind, const QString &root) {
#ifdef Q_OS_WIN
    Q_UNUSED(kind);
    Q_UNUSED(root);
    return false;
#else
    if (kind != EngineKind::LGPL) return false;
    const EnginePaths shipped = expected_engine_paths(EngineKind::LGPL, root);
    // What counts is whether the folder exists, not whether its pair is complete. An empty
    // ffmpeg-lgpl folder is enough to close this way.
    return !entry_exists_no_follow(shipped.root);
#endif
}

}  // namespace

// The first search-path folder that holds both programs: a lone ffmpeg
// earlier on the path (a wrapper, a partial install) never hides a complete
// pair later on it, and the two never come from different folders.
std::optional<EnginePaths> _search_path_pair(EngineKind kind, const QString &source) {
    for (const QString &folder : absolute_search_path_folders()) {
        if (const auto pair = pair_in_folder(folder)) {
            // The root is the folder of the resolved programs, which can differ from the
            // search-path folder when the entries there are links.
            return EnginePaths{kind, QFileInfo(pair->first).absolutePath(), pair->first, pair->second, source,
                               std::nullopt};
        }
    }
    return std::nullopt;
}

// Tries the sources in a fixed order. A packaged run knows the bundled pair and then the system's.
// A run from source tries the configured cache, the bundled pair, the search path if it is
// switched on, and last the system. An empty result means that nothing was found; a configured
// cache that is unusable throws instead.
std::optional<EnginePaths> resolve_engine_paths(EngineKind kind, const QString &app_root, std::optional<bool> frozen,
                                                bool allow_source_path) {
    const bool packaged = frozen.value_or(running_packaged());
    const QString root = resolved_root(app_root);
    const EnginePaths bundled = expected_engine_paths(kind, root);

    if (packaged) {
        if (bundled.pair_present()) return bundled;
        if (system_road_open(kind, root)) return _search_path_pair(kind, SOURCE_SYSTEM);
        return std::nullopt;
    }
    if (kind == EngineKind::LGPL) {
        const QString configured = env_text(DEV_FFMPEG_LGPL_ROOT_ENV).trimmed();
        // A configured folder is final. If it fails a check the error goes to the caller, and no
        // other source is tried, so a mistyped setting shows up instead of quietly running a
        // different engine.
        if (!configured.isEmpty()) return _fixed_dev_engine_paths(kind, configured, root);
    }
    if (bundled.pair_present()) return bundled;
    // This uses the same search as the system fall-back but under other conditions: it also works
    // on Windows and beside an incomplete bundled folder, where system_road_open answers no. The
    // source mark records which of the two ways found the pair.
    if (kind == EngineKind::LGPL && allow_source_path && switch_on(DEV_ALLOW_FFMPEG_PATH_ENV)) {
        if (auto pair = _search_path_pair(kind, SOURCE_PATH)) return pair;
    }
    if (system_road_open(kind, root)) return _search_path_pair(kind, SOURCE_SYSTEM);
    return std::nullopt;
}

QString engine_missing_reason(EngineKind kind, const QString &app_root, std::optional<bool> frozen,
                              bool allow_source_path) {
    // Runs the same search as the real lookup, so the reason cannot disagree with it, and answers
    // empty text when an engine is found. A thrown error already explains itself and is passed on
    // as it is.
    try {
        if (resolve_engine_paths(kind, app_root, frozen, allow_source_path)) return {};
    } catch (const Error &error) {
        return error.message();
    }
    const QString root = resolved_root(app_root);
    // The texts go from the widest case to the narrowest: no pair on an open search path, then a
    // folder that exists but is incomplete, then no folder at all.
    if (system_road_open(kind, root)) {
        return QStringLiteral("検索パス（PATH）上に ffmpeg と ffprobe の両方を含むフォルダがありません。");
    }
    if (entry_exists_no_follow(expected_engine_paths(kind, root).root)) {
        return QStringLiteral("program フォルダの FFmpeg に ffmpeg と ffprobe の両方がそろっていません。");
    }
    return QStringLiteral("program フォルダに配置してください。");
}

// A packaged run with its own engine needs a manifest. A run from source does not, and neither
// does an engine provided by the system.
bool hash_manifest_required(const EnginePaths &paths, bool frozen) { return frozen && !paths.system_provided(); }

QString _validated_absolute_local_path(const QString &path, const QString &label) {
    static const QRegularExpression unc(QStringLiteral("^[\\\\/]{2}"));
    // Checked on the text before the file system is touched, so a network path is refused without
    // contacting the server. The pattern takes both slashes in any mix.
    if (unc.match(path).hasMatch()) throw ValueError(label + QStringLiteral(" must not be a UNC path"));
    if (!QDir::isAbsolutePath(path)) throw ValueError(label + QStringLiteral(" must be an absolute path"));
    const QString absolute = QDir::cleanPath(path);
    if (!QFileInfo::exists(absolute)) throw ValueError(label + QStringLiteral(" does not exist: ") + absolute);

    // From the top of the path down to the path itself.
    QStringList components;
    // Climbs until the parent equals the path or a root is reached: /a/b yields "/", "/a" and
    // "/a/b". Both stop conditions are needed to end the loop on drive roots as well as on "/".
    for (QString current = absolute;;) {
        components.prepend(current);
        const QString parent = QFileInfo(current).path();
        if (parent == current || parent.isEmpty() || QDir(current).isRoot()) break;
        current = parent;
    }
    for (const QString &component : components) {
        // Every level is examined, because entry_kind() looks at the last component and the system
        // follows links in the folders above it. A link halfway up would go unnoticed if the full
        // path alone were checked.
        if (entry_kind(component) == EntryKind::Link)
            throw ValueError(label + QStringLiteral(" contains a reparse point: ") + component);
    }
    const QString resolved = QFileInfo(absolute).canonicalFilePath();
    if (resolved.isEmpty()) throw ValueError(label + QStringLiteral(" does not exist: ") + absolute);
    // Repeated on the resolved path, since a path with a local look can still resolve to a network
    // location.
    if (unc.match(resolved).hasMatch()) throw ValueError(label + QStringLiteral(" resolved to a UNC path"));
    return resolved;
}

// Accepts a single layout: Velmora/DevCache/ffmpeg-lgpl, then a folder named by 64 hex digits,
// then program/ffmpeg-lgpl, all below LOCALAPPDATA. The path is taken apart from its end upwards,
// then the metadata, the folder's entries, the pair and the evidence are checked in turn. Each
// failure throws, so a returned value has passed all of them.
EnginePaths _fixed_dev_engine_paths(EngineKind kind, const QString &configured_root, const QString &app_root) {
    if (kind != EngineKind::LGPL) throw ValueError(QStringLiteral("the fixed source-development cache is LGPL-only"));
    const QString label = QString::fromLatin1(DEV_FFMPEG_LGPL_ROOT_ENV);
    const QString root = _validated_absolute_local_path(configured_root, label);
    const QFileInfo root_info(root);
    const QString program = root_info.path();
    if (!root_info.isDir() || root_info.fileName().toLower() != QLatin1String("ffmpeg-lgpl") ||
        QFileInfo(program).fileName().toLower() != QLatin1String("program"))
        throw ValueError(label + QStringLiteral(" does not identify a fixed cache engine directory"));
    const QString content = QFileInfo(program).path();
    const QString content_id = QFileInfo(content).fileName().toLower();
    if (!is_lower_hex64(content_id)) throw ValueError(label + QStringLiteral(" is not a content-addressed cache path"));

    const QString local = env_text(LOCAL_APP_DATA_ENV).trimmed();
    if (local.isEmpty())
        throw ValueError(QStringLiteral("LOCALAPPDATA is required for the fixed development FFmpeg cache"));
    const QString local_root = _validated_absolute_local_path(local, QString::fromLatin1(LOCAL_APP_DATA_ENV));
    const QString cache_parent = join(local_root, QStringLiteral("Velmora/DevCache/ffmpeg-lgpl"));
    // Both sides come from _validated_absolute_local_path and are therefore resolved, which is
    // what makes comparing them as text meaningful.
    if (!same_clean_path(QFileInfo(content).path(), cache_parent))
        throw ValueError(label + QStringLiteral(" is outside Velmora's LOCALAPPDATA cache"));

    const QString metadata_path = join(content, QString::fromLatin1(DEV_CACHE_METADATA_NAME));
    if (entry_kind(metadata_path) != EntryKind::Regular)
        throw ValueError(QStringLiteral("fixed development FFmpeg cache metadata is missing or redirected"));
    const Json metadata =
        read_json_metadata(metadata_path, QStringLiteral("fixed development FFmpeg cache metadata is invalid: "));
    // The order of the terms matters: the value must be known to be an object, and each member to
    // be present, before it is indexed. The recorded engine_sha256 has to repeat the name of the
    // content folder, so metadata copied from another cache entry is refused.
    const bool identity_ok = metadata.is_object() && metadata.contains("schema") &&
                             is_json_number_equal(metadata["schema"], 2) && metadata.contains("engine_sha256") &&
                             metadata["engine_sha256"].is_string() &&
                             json_qstring(metadata["engine_sha256"]).toLower() == content_id &&
                             metadata.contains("files") && metadata["files"].is_object();
    if (!identity_ok) throw ValueError(QStringLiteral("fixed development FFmpeg cache metadata identity is invalid"));

    // Hidden and System are included so that hidden files and links without a target appear in the
    // list too; the link check below can only refuse what it sees.
    const QStringList entries =
        QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : entries) {
        if (entry_kind(join(root, name)) == EntryKind::Link)
            throw ValueError(QStringLiteral("fixed development FFmpeg cache contains a reparse point: ") + name);
#ifdef Q_OS_WIN
        // Windows records the origin of a downloaded file in this alternate stream, so its
        // presence shows that the file came from outside through a browser or a similar program.
        if (QFile::exists(join(root, name) + QStringLiteral(":Zone.Identifier")))
            throw ValueError(QStringLiteral("fixed development FFmpeg cache contains Mark-of-the-Web: ") + name);
#endif
    }
    const auto [ffmpeg_name, ffprobe_name] = _binary_names();
    EnginePaths pair{EngineKind::LGPL, root, join(root, ffmpeg_name), join(root, ffprobe_name), SOURCE_DEV_FIXED,
                     std::nullopt};
    if (!pair.pair_present())
        throw ValueError(QStringLiteral("fixed development FFmpeg cache does not contain a complete engine pair"));
    // Comes last and may throw as well, so a pair from the cache is not returned without evidence
    // that matches the source tree.
    pair.evidence_root = _fixed_dev_evidence_root(content, app_root);
    return pair;
}

// Shows that the cached licence evidence equals the one in the source tree. The source files are
// hashed, the digest over that list names the snapshot folder, and both the snapshot's metadata
// and its files are compared with the list. After an edit to a source file the digest names
// another folder, and the call throws until a snapshot for it exists.
QString _fixed_dev_evidence_root(const QString &content_folder, const QString &app_root) {
    const QString prefix = QStringLiteral("licenses/FFmpeg-LGPL");
    const QString source = _validated_absolute_local_path(join(resolved_root(app_root), prefix),
                                                          QStringLiteral("source LGPL evidence root"));
    const OrderedMap<QString> source_map = _development_tree_hashes(source, prefix);
    const QString digest = _development_content_digest(source_map);

    const QString snapshot = join(join(content_folder, QStringLiteral("evidence")), digest);
    const QString cached =
        _validated_absolute_local_path(join(snapshot, prefix), QStringLiteral("cached LGPL evidence root"));
    const QString metadata_path = join(snapshot, QString::fromLatin1(DEV_EVIDENCE_METADATA_NAME));
    if (entry_kind(metadata_path) != EntryKind::Regular)
        throw ValueError(QStringLiteral("fixed development FFmpeg evidence metadata is missing or redirected"));
    const Json metadata =
        read_json_metadata(metadata_path, QStringLiteral("fixed development FFmpeg evidence metadata is invalid: "));

    // The expected metadata is built anew from the source hashes and compared as a whole, so the
    // schema, the digest and the file list have to agree together.
    Json files = Json::object();
    for (const auto &[name, value] : source_map) files[name.toStdString()] = value.toStdString();
    Json expected = Json::object();
    expected["schema"] = 1;
    expected["evidence_sha256"] = digest.toStdString();
    expected["files"] = files;
    if (!json_equal(metadata, expected))
        throw ValueError(QStringLiteral("fixed development FFmpeg evidence metadata does not match the source"));
    // The metadata only claims what the snapshot holds, so the cached files are hashed as well.
    // Using the same prefix for both trees gives equal files equal keys.
    if (!(_development_tree_hashes(cached, prefix) == source_map))
        throw ValueError(QStringLiteral("fixed development FFmpeg evidence snapshot is not byte-identical to the source"));
    return cached;
}

OrderedMap<QString> _development_tree_hashes(const QString &folder, const QString &prefix) {
    // Collect every entry first, then check them in the order of their
    // lower-cased relative paths; links are never entered.
    std::vector<std::pair<QString, QString>> found;  // relative, absolute
    // An explicit stack replaces recursion. Only entries of kind Folder are pushed, so a link to a
    // folder is recorded in the list but its target is not read.
    std::vector<QString> pending{folder};
    while (!pending.empty()) {
        const QString current = pending.back();
        pending.pop_back();
        const QStringList names =
            QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &name : names) {
            const QString absolute = join(current, name);
            const QString relative = QDir(folder).relativeFilePath(absolute);
            found.emplace_back(relative, absolute);
            if (entry_kind(absolute) == EntryKind::Folder) pending.push_back(absolute);
        }
    }
    // Fixes which entry is reported first when several are at fault, as the order in which folders
    // are listed and taken from the stack would otherwise decide it.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto &a, const auto &b) { return a.first.toLower() < b.first.toLower(); });
    OrderedMap<QString> out;
    for (const auto &[relative, absolute] : found) {
        const EntryKind kind = entry_kind(absolute);
        if (kind == EntryKind::Link)
            throw ValueError(QStringLiteral("development FFmpeg evidence contains a reparse point: ") + absolute);
        // Folders leave no entry in the result, so an empty folder does not change the content
        // digest.
        if (kind == EntryKind::Folder) continue;
        if (kind != EntryKind::Regular)
            throw ValueError(QStringLiteral("development FFmpeg evidence contains a non-regular file: ") + absolute);
        QString digest;
        try {
            digest = sha256_file(absolute);
        } catch (const IoError &e) {
            throw IoError(QStringLiteral("could not hash development FFmpeg evidence: ") + absolute +
                          QStringLiteral(": ") + e.message());
        }
        // Keys use forward slashes on every system and start with the prefix, as in
        // "licenses/FFmpeg-LGPL/checksums.txt", so the digest does not depend on where the tree
        // lies.
        out.insert(prefix + QLatin1Char('/') + QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/')), digest);
    }
    return out;
}

QString _development_content_digest(const OrderedMap<QString> &entries) {
    std::vector<std::pair<QString, QString>> sorted(entries.begin(), entries.end());
    // Sorted again here so that the digest does not depend on the order in which the caller filled
    // the map.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto &a, const auto &b) { return a.first.toLower() < b.first.toLower(); });
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const auto &[name, digest] : sorted) {
        hash.addData(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).toUtf8());
        // A zero byte ends the name and a line feed ends the record, so no two different lists run
        // together into the same bytes. The length is given because the literal would otherwise be
        // read as an empty string. Changing this layout changes the names of the evidence folders
        // looked for.
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(digest.toLower().toLatin1());
        hash.addData(QByteArrayView("\n", 1));
    }
    return QString::fromLatin1(hash.result().toHex());
}

// ---------------------------------------------------------------------------
// Hash manifests.

QStringList manifest_candidates(EngineKind kind) {
    if (kind == EngineKind::LGPL)
        return {QStringLiteral("licenses/FFmpeg-LGPL/checksums.txt"), QStringLiteral("program/ffmpeg-lgpl/manifest.json")};
    return {QStringLiteral("program/ffmpeg-gpl/INSTALL_MANIFEST.json"), QStringLiteral("program/ffmpeg-gpl/manifest.json"),
            QStringLiteral("licenses/FFmpeg-GPL/checksums.txt")};
}

namespace {

// Collects hashes and complaints for both manifest formats. Parsing goes on after a bad entry, so
// one pass gathers the problems, and one complaint is enough to make the manifest invalid in the
// end.
struct ManifestParse {
    OrderedMap<QString> hashes;
    QStringList issues;

    // Keeps engine artifacts only, by the last component of the name.
    void add(const QString &raw_name, const QString &raw_digest) {
        static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
        // Both slashes separate, whatever the system, since a manifest may have been written
        // elsewhere: "bin\FFmpeg.exe" and "bin/ffmpeg.exe" both become "ffmpeg.exe".
        const QString name = raw_name.split(separators).last().toLower();
        const auto [ffmpeg, ffprobe] = _binary_names();
        // Entries for other files, such as licence texts, are dropped without a complaint, so
        // their digests are not validated either.
        if (name != ffmpeg && name != ffprobe && !name.endsWith(QLatin1String(".dll"))) return;
        const QString digest = raw_digest.trimmed().toLower();
        if (!is_lower_hex64(digest)) {
            issues << QStringLiteral("invalid SHA-256 for ") + name;
            return;
        }
        // The first digest for a name is kept. A repeat with the same value is harmless, and one
        // with a different value is reported, because nothing tells which of the two is right.
        if (const QString *existing = hashes.find(name)) {
            if (*existing != digest) issues << QStringLiteral("conflicting SHA-256 entries for ") + name;
            return;
        }
        hashes.insert(name, digest);
    }
};

void parse_text_manifest(const QString &text, ManifestParse &out) {
    // Two row forms are understood: a digest followed by the name, with an optional asterisk
    // before it, as sha256sum writes it, and "SHA256 (name) = digest", as BSD tools write it.
    static const QRegularExpression digest_row(QStringLiteral("^([0-9a-fA-F]{64})\\s+\\*?(.+)$"));
    static const QRegularExpression tagged_row(QStringLiteral("^SHA256\\s*\\((.*)\\)\\s*=\\s*([0-9a-fA-F]{64})\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QStringList lines = split_lines(text);
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';'))) continue;
        if (const auto m = digest_row.match(line); m.hasMatch() && !m.captured(2).trimmed().isEmpty()) {
            out.add(m.captured(2).trimmed(), m.captured(1));
            continue;
        }
        if (const auto m = tagged_row.match(line); m.hasMatch()) {
            out.add(m.captured(1), m.captured(2));
            continue;
        }
        const QString lower = line.toLower();
        // A row in neither form is reported only if it mentions an engine file, so headings and
        // remarks do not spoil the manifest. The number starts at 1 and counts blank lines, as an
        // editor does.
        if (lower.contains(QLatin1String("ffmpeg.exe")) || lower.contains(QLatin1String("ffprobe.exe")) ||
            lower.contains(QLatin1String(".dll")))
            out.issues << QStringLiteral("unrecognized checksum row %1").arg(i + 1);
    }
}

// Answers the parsed top value (null when it was malformed).
Json parse_json_manifest(const QString &text, ManifestParse &out) {
    Json top;
    try {
        top = json_parse(text.toStdString());
    } catch (const std::exception &e) {
        out.issues << QStringLiteral("invalid JSON manifest: ") + QString::fromUtf8(e.what());
        return Json();
    }
    Json collection;
    // Within an object "files" wins over "artifacts". With neither, an empty collection is used,
    // and the loader then reports the required hashes as missing. A top value that is not an
    // object is taken as the collection itself.
    if (top.is_object()) {
        if (top.contains("files"))
            collection = top["files"];
        else if (top.contains("artifacts"))
            collection = top["artifacts"];
        else
            collection = Json::object();
    } else {
        collection = top;
    }
    if (collection.is_object()) {
        for (auto it = collection.begin(); it != collection.end(); ++it) {
            const Json &value = it.value();
            // A file name may map to an object with a "sha256" member or directly to the digest. A
            // missing digest stays empty, and add() reports it if the name is an engine file.
            QString digest;
            if (value.is_object()) {
                auto member = value.find("sha256");
                digest = member == value.end() ? QString() : json_text(*member);
            } else {
                digest = json_text(value);
            }
            out.add(QString::fromStdString(it.key()), digest);
        }
    } else if (collection.is_array()) {
        for (std::size_t index = 0; index < collection.size(); ++index) {
            const Json &item = collection[index];
            if (!item.is_object()) {
                // This index starts at 0, unlike the row numbers of the text format.
                out.issues << QStringLiteral("invalid files entry %1").arg(index);
                continue;
            }
            out.add(first_member_text(item, {"path", "name"}), first_member_text(item, {"sha256", "hash"}));
        }
    } else {
        out.issues << QStringLiteral("manifest files collection is missing");
    }
    return top;
}

// Links the installer's record to the signed manifest kept beside the licences: the record names
// the digest of that file, and the file on disk has to match it. Problems go to the issue list and
// make the whole manifest invalid. A malformed record arrives as null and ends in the first
// complaint.
void check_installed_signed_manifest(const Json &top, const QString &root, ManifestParse &out) {
    QString expected;
    if (top.is_object()) {
        auto it = top.find("signed_manifest_sha256");
        if (it != top.end() && it->is_string()) expected = json_qstring(*it).trimmed().toLower();
    }
    if (!is_lower_hex64(expected)) {
        out.issues << QStringLiteral("installed GPL manifest has no valid signed_manifest_sha256");
        return;
    }
    const QString signed_path = join(root, QStringLiteral("licenses/FFmpeg-GPL/installed-signed-manifest.json"));
    if (!regular_file_no_follow(signed_path)) {
        out.issues << QStringLiteral("installed signed GPL manifest is missing");
        return;
    }
    try {
        if (sha256_file(signed_path) != expected)
            out.issues << QStringLiteral("installed signed GPL manifest hash does not match");
    } catch (const Error &e) {
        out.issues << QStringLiteral("could not hash installed signed GPL manifest: ") + e.message();
    }
}

}  // namespace

HashManifest load_expected_hash_manifest(EngineKind kind, const QString &app_root) {
    const QString root = resolved_root(app_root);
    HashManifest manifest;
    manifest.kind = kind;

    QString chosen;
    QString chosen_relative;
    bool redirected = false;
    for (const QString &relative : manifest_candidates(kind)) {
        const QString candidate = join(root, relative);
        EntryKind entry = EntryKind::Missing;
        try {
            entry = entry_kind(candidate);
        } catch (const IoError &) {
            entry = EntryKind::Other;
        }
        // A manifest reached through a link could be swapped for another
        // file; it is taken as found but unreadable, never passed over.
        if (entry == EntryKind::Link) redirected = true;
        if (entry == EntryKind::Regular || entry == EntryKind::Link) {
            // The search ends at the first manifest present, even if it later proves unreadable or
            // invalid. A broken preferred manifest is thus reported instead of being covered up by
            // a lower one.
            chosen = candidate;
            chosen_relative = relative;
            break;
        }
    }
    if (chosen.isEmpty()) {
        manifest.issues << QStringLiteral("hash manifest is missing");
        return manifest;
    }
    manifest.path = chosen;
    manifest.found = true;

    QString text;
    try {
        // Thrown inside the try block so that a link takes the same way as a read error: found
        // stays true, valid stays false and the reason lands in the issues.
        if (redirected) throw IoError(QStringLiteral("the manifest is a symbolic link"));
        text = read_utf8_file(chosen, MAX_MANIFEST_BYTES);
    } catch (const Error &e) {
        manifest.issues << QStringLiteral("could not read hash manifest: ") + e.message();
        return manifest;
    }

    ManifestParse parsed;
    if (chosen.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) {
        const Json top = parse_json_manifest(text, parsed);
        if (kind == EngineKind::GPL && QFileInfo(chosen_relative).fileName() == QLatin1String("INSTALL_MANIFEST.json"))
            check_installed_signed_manifest(top, root, parsed);
    } else {
        parse_text_manifest(text, parsed);
    }
    const auto [ffmpeg, ffprobe] = _binary_names();
    // Both programs need a hash. Libraries are optional here, and the ones that are listed are
    // handed on in the same map.
    for (const QString &name : {ffmpeg, ffprobe})
        if (!parsed.hashes.contains(name)) parsed.issues << QStringLiteral("required hash is missing: ") + name;
    if (parsed.hashes.empty()) parsed.issues << QStringLiteral("hash manifest contains no engine binaries");

    // The hashes are handed over even when there are issues, so a caller has to look at valid
    // before relying on them.
    manifest.hashes = parsed.hashes;
    manifest.issues = parsed.issues;
    manifest.valid = manifest.issues.isEmpty();
    return manifest;
}

// ---------------------------------------------------------------------------
// Hashing.

QString sha256_file(const QString &path, qint64 chunk_size, const CancelEvent *cancel_event,
                    const CancelRequested &cancel_requested) {
    // Small, zero or negative sizes are raised to 4096, so the buffer can never be empty; a read
    // into an empty buffer would return 0 and look like the end of the file.
    const qint64 block = std::max<qint64>(4096, chunk_size);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray buffer(block, Qt::Uninitialized);
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    if (info.isSymLink() || info.isJunction())
        throw IoError(QStringLiteral("refusing to follow a link: ") + path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw IoError(file.errorString() + QStringLiteral(": ") + path);
    for (;;) {
        // Asked before each block, so a cancelled hash of a large file stops after at most one
        // more read. It leaves by an exception, and no partial digest is returned.
        if (_is_cancelled(cancel_event, cancel_requested)) throw AuditCancelledError("hashing cancelled");
        const qint64 n = file.read(buffer.data(), block);
        if (n < 0) throw IoError(file.errorString() + QStringLiteral(": ") + path);
        if (n == 0) break;
        hash.addData(QByteArrayView(buffer.constData(), n));
    }
#else
    // O_NOFOLLOW refuses a link as the last component; O_NONBLOCK keeps a
    // named pipe from blocking the open before it is refused below.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        if (code == ELOOP) throw IoError(QStringLiteral("refusing to follow a symbolic link: ") + path);
        throw IoError(system_error_text(code) + QStringLiteral(": ") + path);
    }
    // Set up directly after the open succeeded, so the descriptor is closed on every way out,
    // including the exceptions for cancellation and read errors.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // The open descriptor is examined and not the path, so the file tested is the same one that is
    // read, even if the path is replaced in between.
    if (::fstat(fd, &st) != 0) throw IoError(system_error_text(errno) + QStringLiteral(": ") + path);
    if (!S_ISREG(st.st_mode)) throw IoError(QStringLiteral("not a regular file: ") + path);
    for (;;) {
        if (_is_cancelled(cancel_event, cancel_requested)) throw AuditCancelledError("hashing cancelled");
        const ssize_t n = ::read(fd, buffer.data(), std::size_t(block));
        if (n < 0) {
            // A signal interrupted the read before data arrived. Going round the loop again also
            // passes the cancellation check.
            if (errno == EINTR) continue;
            throw IoError(system_error_text(errno) + QStringLiteral(": ") + path);
        }
        if (n == 0) break;
        hash.addData(QByteArrayView(buffer.constData(), n));
    }
#endif
    // toHex() writes lower-case digits, so a digest from a manifest has to be lower-cased before
    // it is compared with this one.
    return QString::fromLatin1(hash.result().toHex());
}

}  // namespace velmora::engines
