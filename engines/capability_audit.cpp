/*
 * Decides whether an ffmpeg/ffprobe pair may be used and which filters and encoders work, and
 * returns that as an EngineAudit. audit_dual_engines settles which hashes to expect and calls
 * audit_engine, which checks presence and hashes, takes the build's identity from release evidence
 * or live queries, runs or adopts smoke tests and settles the status. Problems gather as issues,
 * and one of severity error makes the engine unavailable. A test that ran out of time is kept
 * apart from a failed one so that recheck_unfinished_tests can repeat it.
 */
#include "engines/capability_audit.h"

#include "core/clock.h"
#include "core/resource_utils.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>

namespace velmora::engines {

const QStringList _LGPL_FORBIDDEN_CONFIGURE_OPTIONS{QStringLiteral("--enable-gpl"), QStringLiteral("--enable-libx264"),
                                                    QStringLiteral("--enable-libx265"),
                                                    QStringLiteral("--enable-nonfree")};
const QStringList _SHARED_DLL_PREFIXES{QStringLiteral("avcodec-"),  QStringLiteral("avdevice-"),
                                       QStringLiteral("avfilter-"), QStringLiteral("avformat-"),
                                       QStringLiteral("avutil-"),   QStringLiteral("swresample-"),
                                       QStringLiteral("swscale-")};
// Codes that cast doubt on the files themselves, as opposed to what the build can do. When hashes
// are expected, one of these at severity error stops audit_engine before it launches anything, and
// audit_dual_engines refuses to mark the manifest as verified. A new issue code about file
// identity has to be added here to have that effect.
const std::set<QString> _INTEGRITY_ISSUE_CODES{"hash_failed",         "hash_mismatch",         "binary_changed",
                                               "mixed_engine_pair",   "unmanifested_binary",   "invalid_expected_hash",
                                               "manifest_binary_missing"};
// Filters that release evidence vouches for as a group. _load_static_audit_evidence writes these
// names into the filter table it builds, so in a fast start a filter counts as listed because it
// stands here, without ffmpeg being asked.
const QStringList _RELEASE_VERIFIED_GENERAL_FILTERS{
    "acrossfade", "adelay",   "afade",     "aformat",  "alimiter",          "amix",     "anull",  "anullsrc", "apad",
    "asetpts",    "atempo",   "atrim",     "bwdif",    "chromakey",         "color",    "colorchannelmixer",
    "concat",     "crop",     "despill",   "drawtext", "dynaudnorm",        "fade",     "fps",    "format",   "gblur",
    "geq",        "hflip",    "loop",      "lutyuv",   "null",              "overlay",  "pad",    "rotate",   "scale",
    "setparams",  "setpts",   "setsar",    "settb",    "split",             "thumbnail", "tpad",  "trim",     "vflip",
    "volume",     "xfade"};

namespace {

// The position is the link to the queries in audit_engine: result i is stored under key i. Both
// lists must keep the same order and length, or one query's output would be parsed as another's.
// The key also forms the issue code, so a failed filter query becomes "filters_failed".
const QString QUERY_KEYS[] = {QStringLiteral("ffmpeg_version"), QStringLiteral("ffprobe_version"),
                              QStringLiteral("buildconf"),      QStringLiteral("license"),
                              QStringLiteral("filters"),        QStringLiteral("encoders")};

// The test encoders run first in a live audit, in this order.
const QStringList PRIORITY_ENCODERS{QStringLiteral("libopenh264"), QStringLiteral("h264_mf"),
                                    QStringLiteral("libx264"), QStringLiteral("libx265")};
// Filters that get a verdict entry even when no test runs for them, so that a lookup finds
// "queued" or "not listed" instead of nothing.
const QStringList PREFILLED_FILTERS{QStringLiteral("colorchannelmixer"), QStringLiteral("gblur"),
                                    QStringLiteral("lutyuv"), QStringLiteral("perspective"),
                                    QStringLiteral("setparams")};

double elapsed_ms(double started) { return (monotonic_seconds() - started) * 1000.0; }

QString kind_text(const EnginePaths &paths) { return engine_kind_text(paths.kind); }

// stat follows links, so a link to a regular file passes, while a folder, a dangling link and an
// empty path do not.
bool is_regular_file(const QString &path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QString utc_now() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

// Linux accepts at most 15 characters plus the terminator and rejects a longer name outright,
// hence the cut. "velmora-ffmpeg-smoke" and "velmora-ffmpeg-query" both end up as
// "velmora-ffmpeg-".
void name_thread(const char *name) { pthread_setname_np(pthread_self(), QByteArray(name).left(15).constData()); }

// Runs every task on `threads` threads; each task returns its own result.
template <typename Result>
std::vector<Result> run_pool(const std::vector<std::function<Result()>> &tasks, int threads, const char *name,
                             const std::function<Result(const QString &)> &on_failure) {
    // The vector gets its full size before a thread starts and is not resized afterwards. Each
    // task writes only the slot with its own index, so the results need no lock and come back in
    // task order, whichever task finishes first.
    std::vector<Result> results(tasks.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        name_thread(name);
        // The atomic counter hands out each index once. Tasks are therefore started in list order,
        // which is what gives the front of a smoke order its priority when time is short.
        for (size_t i = next++; i < tasks.size(); i = next++) {
            try {
                results[i] = tasks[i]();
            } catch (const std::exception &e) {
                // An exception that left a std::thread function would end the whole process, so it
                // is turned into an ordinary result by the caller's on_failure.
                results[i] = on_failure(QString::fromUtf8(e.what()));
            } catch (...) {
                results[i] = on_failure(QStringLiteral("unknown error"));
            }
        }
    };
    std::vector<std::thread> pool;
    // No more threads are made than there are tasks: two tasks with a limit of four give two
    // threads. An empty list gives a count of 1 here, but the loop condition then starts none.
    const int count = std::max(1, std::min<int>(threads, int(tasks.size())));
    for (int i = 0; i < count && !tasks.empty(); ++i) pool.emplace_back(work);
    // The threads use tasks, results and next by reference, so they must all have ended before
    // this function returns and those locals go away.
    for (auto &thread : pool) thread.join();
    return results;
}

CapabilityTest verdict(bool listed, bool tested, bool available, const QString &detail, double duration_ms = 0.0) {
    return CapabilityTest{listed, tested, available, detail, duration_ms};
}

// The failed verdict of a run: one that ran out of time says so, for it
// tells nothing about the component.
CapabilityTest failed_run(const QString &detail, const ToolResult &result, double started) {
    CapabilityTest test = verdict(true, true, false, detail, elapsed_ms(started));
    // A cancelled run is not counted as timed out. Otherwise the test would be listed as
    // unfinished and repeated, although it was stopped on request and not by its time limit.
    test.timed_out = result.timed_out && !result.cancelled;
    return test;
}

bool has_integrity_issue(const EngineAudit &audit) {
    // Severity counts as well as the code: the same code recorded as a warning does not block the
    // engine.
    for (const auto &issue : audit.issues)
        if (issue.severity == QLatin1String("error") && _INTEGRITY_ISSUE_CODES.count(issue.code)) return true;
    return false;
}

bool has_error(const EngineAudit &audit) {
    for (const auto &issue : audit.issues)
        if (issue.severity == QLatin1String("error")) return true;
    return false;
}

QString sha256_text(const QString &text) {
    // Empty text gives an empty string and not the SHA-256 of zero bytes, so a missing build
    // configuration stays recognisable as missing.
    if (text.isEmpty()) return {};
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Size and modification time of a file, taken before and after hashing to notice a write in
// between. The -1 defaults differ from the values of a normal file.
struct FileStamp {
    qint64 size = -1;
    qint64 mtime_ns = -1;
    bool operator==(const FileStamp &) const = default;
};

FileStamp stamp_of(const QString &path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) throw IoError(QString::fromLocal8Bit(std::strerror(errno)));
    // Seconds and nanoseconds are joined into one number, so two writes within the same second can
    // still be told apart: 2 s and 5 ns become 2000000005.
    return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// A run that fails or passes without the output file.
bool output_ok(const ToolResult &result, const QString &path) {
    // A zero exit code is not enough: the output must also exist as a file of at least 128 bytes.
    // An encoder that exits normally but leaves a 40-byte header behind therefore fails its test.
    return result.succeeded() && QFileInfo(path).isFile() && QFileInfo(path).size() >= 128;
}

// Reads an evidence file strictly as UTF-8; nothing when it cannot be read.
std::optional<QString> read_evidence_text(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // At most 4 MiB are read, which bounds memory use; text beyond that point is not seen by the
    // evidence checks.
    QByteArray bytes = file.read(4 * 1024 * 1024);
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    // Stateless decoding treats the buffer as the whole text, so a character cut off at the end
    // counts as an error. A stateful decoder would hold the partial bytes back and wait for more
    // input.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

}  // namespace

void _add_issue(EngineAudit &audit, const QString &severity, const QString &code, const QString &message) {
    audit.issues.push_back({severity, code, message});
}

OrderedMap<QString> _normalized_expected_hashes(const OrderedMap<QString> &hashes) {
    OrderedMap<QString> out;
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    // Keys are reduced to the lower-case file name and digests are trimmed and lower-cased, so
    // "bin\FFmpeg.EXE" is found as "ffmpeg.exe". Either slash counts as a separator on every
    // platform. Entries with the same file name in different folders fall onto one key.
    for (const auto &[name, digest] : hashes) out.insert(name.split(separators).last().toLower(), digest.trimmed().toLower());
    return out;
}

QString _expected_hash_for(const ExpectedHashes &hashes, const QString &file_name) {
    // An empty result means that there is no expected hash. audit_engine asks only when it was
    // given a hash list, so for a list that exists but is empty, each binary is reported as
    // unmanifested.
    if (!hashes || hashes->empty()) return {};
    return hashes->value(file_name.toLower());
}

// ---------------------------------------------------------------------------
// Smoke tests.

CapabilityTest _basic_engine_smoke(const EnginePaths &paths, const Runner &runner, double timeout) {
    const double started = monotonic_seconds();
    // The temporary folder is removed with its contents when this object goes out of scope, on
    // each return path. The Xs are replaced by a random part, which keeps tests that run at the
    // same time apart.
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("velmora_") + kind_text(paths) + QStringLiteral("_basic_XXXXXX")));
    if (!folder.isValid())
        return verdict(true, true, false, QStringLiteral("basic smoke setup failed: ") + folder.errorString(),
                       elapsed_ms(started));
    const QString output = folder.filePath(QStringLiteral("basic.nut"));
    // At 5 frames a second, 0.2 s of input is exactly one frame. Uncompressed 64x64 yuv420p takes
    // 64 * 64 * 1.5 = 6144 bytes, well above the minimum that output_ok asks for. Rawvideo needs
    // no external codec library, so this run tests the program itself and not an optional
    // component.
    const ToolResult result =
        _run(runner, paths.ffmpeg,
             {"-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
              "color=c=black:s=64x64:r=5:d=0.2", "-frames:v", "1", "-c:v", "rawvideo", "-pix_fmt", "yuv420p", output},
             timeout, paths.root);
    if (output_ok(result, output))
        return verdict(true, true, true, QStringLiteral("generated a one-frame rawvideo NUT file"), elapsed_ms(started));
    return failed_run(QStringLiteral("basic encode failed: ") + result.diagnostic(), result, started);
}

// Passes one black frame through the filter into the null muxer, so the exit code alone decides
// and no file or folder is needed. A filter that is not listed gets its verdict without a process
// being started.
CapabilityTest _filter_smoke(const EnginePaths &paths, const QString &name, bool listed, const Runner &runner,
                             double timeout) {
    if (!listed) return verdict(false, false, false, QStringLiteral("not listed"));
    // Filters with an entry run with these arguments; one without an entry runs under its bare
    // name, so "hflip" becomes "-vf hflip". Several pool threads can arrive here at once, which is
    // fine because C++ initialises a local static once and the map is only read afterwards.
    static const std::map<QString, QString> graphs{
        {"lutyuv", "lutyuv=y='val':u='val':v='val'"},
        {"colorchannelmixer", "format=rgba,colorchannelmixer=rr=1.010000:gg=0.990000:bb=1.000000:aa=1.000000"},
        {"gblur", "format=rgba,gblur=sigma=1.500000:steps=2:planes=15"},
        {"setparams", "setparams=range=limited:color_primaries=bt709:color_trc=bt709:colorspace=bt709"},
        {"perspective", "perspective"}};
    const auto graph = graphs.find(name);
    const QString filter_graph = graph == graphs.end() ? name : graph->second;
    const double started = monotonic_seconds();
    const ToolResult result = _run(runner, paths.ffmpeg,
                                   {"-hide_banner", "-loglevel", "error", "-nostdin", "-f", "lavfi", "-i",
                                    "color=c=black:s=64x64:r=5:d=0.2", "-frames:v", "1", "-vf", filter_graph, "-f",
                                    "null", "-"},
                                   timeout, paths.root);
    if (result.succeeded()) return verdict(true, true, true, QStringLiteral("smoke passed"), elapsed_ms(started));
    return failed_run(result.diagnostic(), result, started);
}

QStringList _encoder_smoke_arguments(const QString &name, const QString &output) {
    // The test source gives 12 * 0.25 = 3 frames, the same number that -frames:v asks for. A
    // silent stereo track is encoded beside it, so the test covers muxing of both streams as well
    // as the video encoder.
    QStringList args{"-hide_banner", "-loglevel", "error", "-nostdin", "-y",
                     "-f", "lavfi", "-i", "testsrc2=s=128x72:r=12:d=0.25",
                     "-f", "lavfi", "-i", "anullsrc=r=48000:cl=stereo:d=0.25",
                     "-map", "0:v:0", "-map", "1:a:0", "-shortest", "-frames:v", "3",
                     "-c:v", name};
    if (name == QLatin1String("h264_mf"))
        args << "-scenario" << "archive" << "-rate_control" << "quality" << "-quality" << "55";
    else if (name == QLatin1String("libopenh264"))
        args << "-profile:v" << "high" << "-rc_mode" << "quality" << "-b:v" << "300k";
    else if (name == QLatin1String("libx265"))
        args << "-preset" << "ultrafast" << "-crf" << "28" << "-tag:v" << "hvc1";
    else if (name == QLatin1String("libx264"))
        args << "-preset" << "ultrafast" << "-crf" << "28";
    else if (name == QLatin1String("prores_ks"))
        args << "-profile:v" << "2" << "-vendor" << "apl0";
    else if (name == QLatin1String("ffv1"))
        args << "-level" << "3" << "-coder" << "1" << "-context" << "1" << "-slicecrc" << "1";
    // These two encoders are tested in 10-bit 4:2:2 and with lossless sound, PCM or FLAC, while
    // the others are tested in 8-bit 4:2:0 with AAC. The test thus exercises the pixel format
    // chosen here, not each format the encoder may support.
    const bool ten_bit = name == QLatin1String("prores_ks") || name == QLatin1String("ffv1");
    args << "-pix_fmt" << (ten_bit ? "yuv422p10le" : "yuv420p");
    args << "-threads" << "1";
    if (name == QLatin1String("prores_ks"))
        args << "-c:a" << "pcm_s24le";
    else if (name == QLatin1String("ffv1"))
        args << "-c:a" << "flac";
    else
        args << "-c:a" << "aac" << "-b:a" << "64k";
    // The flag applies to the MP4 outputs only. The .mov and .mkv names that _encoder_smoke picks
    // for prores_ks and ffv1 do not match and go without it.
    if (output.endsWith(QLatin1String(".mp4"))) args << "-movflags" << "+faststart";
    // ffmpeg applies options to the output that follows them, so the path has to stay the last
    // argument.
    args << output;
    return args;
}

// Encodes a short clip and, for selected encoders, reads it back completely. Encode and decode are
// two processes that are each given the full timeout, so one call can take about twice that value.
// A decode that runs out of time marks the whole test as unfinished, even though its encode
// succeeded.
CapabilityTest _encoder_smoke(const EnginePaths &paths, const QString &name, bool listed, const Runner &runner,
                              double timeout, std::optional<bool> full_decode) {
    if (!listed) return verdict(false, false, false, QStringLiteral("not listed"));
    const double started = monotonic_seconds();
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("velmora_") + kind_text(paths) + QLatin1Char('_') + name +
                                               QStringLiteral("_XXXXXX")));
    if (!folder.isValid())
        return verdict(true, true, false, QStringLiteral("encoder smoke setup failed: ") + folder.errorString(),
                       elapsed_ms(started));
    // The container follows the codecs: MP4 for H.264 and H.265 with AAC, MOV for ProRes with PCM,
    // and Matroska for FFV1 with FLAC. ffmpeg picks the muxer from this suffix.
    QString suffix = QStringLiteral(".mp4");
    if (name == QLatin1String("prores_ks")) suffix = QStringLiteral(".mov");
    if (name == QLatin1String("ffv1")) suffix = QStringLiteral(".mkv");
    const QString output = folder.filePath(name + suffix);
    const ToolResult encode = _run(runner, paths.ffmpeg, _encoder_smoke_arguments(name, output), timeout, paths.root);
    if (!output_ok(encode, output))
        return failed_run(QStringLiteral("encode failed: ") + encode.diagnostic(), encode, started);
    static const std::set<QString> decoded{"libopenh264", "libx264", "libx265", "prores_ks", "ffv1", "h264_mf"};
    // An explicit full_decode from the caller wins in both directions; without one, the set
    // decides. h264_nvenc, for example, is not in the set and passes on a successful encode alone.
    const bool decode = full_decode.value_or(decoded.count(name) > 0);
    if (!decode) return verdict(true, true, true, QStringLiteral("short A/V encode passed"), elapsed_ms(started));
    // -xerror makes ffmpeg stop with an error code at the first decoding problem. Without it a
    // damaged stream could be reported on stderr and still end with exit code 0.
    const ToolResult check = _run(runner, paths.ffmpeg,
                                  {"-hide_banner", "-loglevel", "error", "-nostdin", "-xerror", "-i", output, "-map",
                                   "0", "-f", "null", "-"},
                                  timeout, paths.root);
    if (check.succeeded())
        return verdict(true, true, true, QStringLiteral("A/V encode and full decode passed"), elapsed_ms(started));
    return failed_run(QStringLiteral("decode failed: ") + check.diagnostic(), check, started);
}

// ---------------------------------------------------------------------------
// Release evidence.

OrderedMap<QString> _load_static_audit_evidence(const EnginePaths &paths) {
    // Evidence describes a particular shipped build, so it is considered only for the bundled
    // engine and the fixed development engine. An empty map is the answer for each refusal below,
    // and audit_engine then asks the executables instead.
    if (paths.source != SOURCE_BUNDLED && paths.source != SOURCE_DEV_FIXED) return {};
    QString folder;
    if (paths.evidence_root) {
        folder = *paths.evidence_root;
    } else {
        // Takes the folder two levels above the engine: a root of /opt/app/engines/lgpl leads to
        // /opt/app and then to /opt/app/licenses/FFmpeg-LGPL. A trailing slash on the root would
        // use up one of the two steps and yield the wrong folder.
        const QString app_root = QFileInfo(QFileInfo(paths.root).path()).path();
        folder = QDir(app_root).filePath(paths.kind == EngineKind::LGPL ? QStringLiteral("licenses/FFmpeg-LGPL")
                                                                        : QStringLiteral("licenses/FFmpeg-GPL"));
    }
    const auto version = read_evidence_text(QDir(folder).filePath(QStringLiteral("version.txt")));
    const auto configure = read_evidence_text(QDir(folder).filePath(QStringLiteral("configure.txt")));
    const auto build_info = read_evidence_text(QDir(folder).filePath(QStringLiteral("FFMPEG_BUILD_INFO.txt")));
    // All three files are needed. One that is missing, unreadable or not valid UTF-8 makes the
    // whole evidence unusable.
    if (!version || !configure || !build_info) return {};
    for (const QString *text : {&*version, &*configure, &*build_info}) {
        const QString lower = text->toLower();
        // Marks evidence that was never filled in. The words are searched for anywhere in the
        // three files, in any letter case, so an ordinary sentence containing "template" also
        // turns the evidence down.
        if (lower.contains(QLatin1String("release-blocker")) || lower.contains(QLatin1String("template"))) return {};
    }
    const QString joined = (*version + QLatin1Char('\n') + *configure + QLatin1Char('\n') + *build_info).toLower();
    // The profile named in the evidence must be the one this build of the program expects, so
    // evidence from an older set of tests is refused when the constant changes. The text was
    // lower-cased but the constant is not, so the constant must itself be lower case to match.
    if (!joined.contains(QStringLiteral("common filter smoke profile: ") + COMMON_FILTER_SMOKE_PROFILE)) return {};
    // Unlike the common filter profile, these two attestations are optional. Without them the
    // evidence still holds, but the encoders they cover are not marked as available from it.
    const bool export_attested = joined.contains(QStringLiteral("export profile smoke profile: ") + EXPORT_PROFILE_SMOKE_PROFILE);
    const bool gpl_attested = joined.contains(QStringLiteral("gpl cpu encoder smoke profile: ") + GPL_CPU_ENCODER_SMOKE_PROFILE);

    QStringList ffmpeg_lines;
    QStringList ffprobe_lines;
    for (const QString &line : version->split(QLatin1Char('\n'))) {
        QString clean = line;
        // The files may have Windows line ends. Splitting at the line feed leaves a carriage
        // return on each line, which would otherwise remain in the version line shown for the
        // engine.
        if (clean.endsWith(QLatin1Char('\r'))) clean.chop(1);
        if (clean.toLower().startsWith(QLatin1String("ffmpeg version "))) ffmpeg_lines << clean;
        if (clean.toLower().startsWith(QLatin1String("ffprobe version "))) ffprobe_lines << clean;
    }
    // Both tools must have a version line of their own, because audit_engine later compares the
    // two versions with each other.
    if (ffmpeg_lines.isEmpty() || ffprobe_lines.isEmpty()) return {};
    const QString configure_lower = configure->toLower();
    if (!configure_lower.contains(QLatin1String("configuration:"))) return {};

    std::set<QString> filters(_RELEASE_VERIFIED_GENERAL_FILTERS.begin(), _RELEASE_VERIFIED_GENERAL_FILTERS.end());
    std::set<QString> encoders;
    // The encoders are inferred from the configure switches, since no encoder list is read here.
    // With --enable-amf in the text, h264_amf and hevc_amf count as listed. That says that the
    // build contains them, not that this machine can run them.
    if (configure_lower.contains(QLatin1String("--enable-libopenh264"))) encoders.insert("libopenh264");
    if (configure_lower.contains(QLatin1String("--enable-amf"))) encoders.insert({"h264_amf", "hevc_amf"});
    if (configure_lower.contains(QLatin1String("--enable-ffnvcodec")) || configure_lower.contains(QLatin1String("--enable-cuda")))
        encoders.insert({"h264_nvenc", "hevc_nvenc"});
    if (configure_lower.contains(QLatin1String("--enable-libvpl")) || configure_lower.contains(QLatin1String("--enable-libmfx")))
        encoders.insert({"h264_qsv", "hevc_qsv"});
#ifdef Q_OS_WIN
    if (paths.kind == EngineKind::GPL) filters.insert("perspective");
    encoders.insert("h264_mf");
    if (configure_lower.contains(QLatin1String("--enable-libx264"))) encoders.insert("libx264");
    if (configure_lower.contains(QLatin1String("--enable-libx265"))) encoders.insert("libx265");
#endif
    if (export_attested) encoders.insert({"prores_ks", "ffv1"});

    // Builds text in the column layout of ffmpeg's own -filters and -encoders output, for example
    // " V..... libx264 release-verified". audit_engine can then send evidence and live output
    // through the same parse_component_names.
    QString filter_table = QStringLiteral("Filters:\n");
    for (const auto &name : filters) filter_table += QStringLiteral(" ... ") + name + QStringLiteral(" V->V release-verified\n");
    QString encoder_table = QStringLiteral("Encoders:\n");
    for (const auto &name : encoders) encoder_table += QStringLiteral(" V..... ") + name + QStringLiteral(" release-verified\n");

    OrderedMap<QString> evidence;
    evidence.insert(QStringLiteral("ffmpeg_version"), ffmpeg_lines.join(QLatin1Char('\n')));
    evidence.insert(QStringLiteral("ffprobe_version"), ffprobe_lines.join(QLatin1Char('\n')));
    evidence.insert(QStringLiteral("buildconf"), *configure);
    // This text follows from the engine kind and not from a file. The GPL check in audit_engine
    // reads the configure text instead, so a wrong kind does not get through on this entry alone.
    evidence.insert(QStringLiteral("license"), paths.kind == EngineKind::LGPL
                                                   ? QStringLiteral("GNU Lesser General Public License")
                                                   : QStringLiteral("GNU General Public License"));
    evidence.insert(QStringLiteral("filters"), filter_table);
    evidence.insert(QStringLiteral("encoders"), encoder_table);
    // The map holds strings, so the flags are stored as "1" or "0". audit_engine compares with
    // exactly "1" when it decides which encoders to accept without a test.
    evidence.insert(QStringLiteral("export_profiles_attested"), export_attested ? QStringLiteral("1") : QStringLiteral("0"));
    evidence.insert(QStringLiteral("gpl_cpu_attested"), gpl_attested ? QStringLiteral("1") : QStringLiteral("0"));
    return evidence;
}

// ---------------------------------------------------------------------------
// What one engine audit and a later check share.

namespace {

using MonotonicClock = std::function<double()>;

MonotonicClock clock_of(const AuditOptions &options) {
    // The clock can be replaced through the options and drives the deadline and the duration of
    // the whole audit. The durations of single tests do not follow it: elapsed_ms reads the
    // monotonic clock directly.
    return options.clock ? options.clock : MonotonicClock(monotonic_seconds);
}

double deadline_of(const AuditOptions &options) {
    // NaN stands for no choice and gives 20 s. It has to be caught first, because comparisons with
    // NaN are false and clamp would hand it straight on. Other values are forced into 5 to 60 s,
    // so 2 becomes 5 and 90 becomes 60.
    return std::isnan(options.audit_deadline) ? 20.0 : std::clamp(options.audit_deadline, 5.0, 60.0);
}

// The runner the options give, or the direct runner with their cancellation.
Runner runner_of(const AuditOptions &options) {
    if (options.runner) return options.runner;
    // The lambda keeps copies of the pointer and of the callback, not a reference to the options,
    // and may therefore outlive them. The event behind the pointer must still exist for as long as
    // the runner is used.
    const CancelEvent *cancel_event = options.cancel_event;
    const CancelRequested cancel_requested = options.cancel_requested;
    return [cancel_event, cancel_requested](const QString &exe, const QStringList &args, double timeout,
                                            const QString &cwd) {
        return run_tool(exe, args, timeout, cwd, cancel_event, cancel_requested);
    };
}

// Every process of one audit runs through this: nothing starts once
// cancelled or once the budget is spent, and each run is shortened to the
// budget left (never below 0.25 s).
Runner deadline_budget_runner(const Runner &real_runner, const AuditOptions &options, double started) {
    const MonotonicClock now = clock_of(options);
    const double deadline = deadline_of(options);
    const CancelEvent *cancel_event = options.cancel_event;
    const CancelRequested cancel_requested = options.cancel_requested;
    return [=](const QString &exe, const QStringList &args, double timeout, const QString &cwd) {
        if (_is_cancelled(cancel_event, cancel_requested)) return _cancelled_tool_result(exe, args);
        // The budget counts from the moment passed in as started and is shared by all runs,
        // whichever thread they are on. In a 20 s audit that spent 6 s hashing, 14 s are left for
        // queries and smoke tests together.
        const double remaining = deadline - (now() - started);
        if (remaining <= 0.0) {
            // No process was started, yet the result is marked as timed out. failed_run carries
            // that mark into the verdict, so the component counts as unfinished and can be tested
            // again instead of being written off as broken.
            ToolResult spent;
            spent.executable = exe;
            spent.arguments = args;
            spent.returncode = -1;
            spent.stderr_text = DEADLINE_EXHAUSTED_TEXT;
            spent.timed_out = true;
            return spent;
        }
        // With 20 s allowed, 19.9 s gone and a 4 s timeout, 0.1 s remains; it is raised to 0.25 s
        // and then wins over the 4 s. A last run may thus end slightly after the deadline, which
        // keeps it from getting a timeout too small to start in.
        return real_runner(exe, args, std::min(timeout, std::max(MIN_TOOL_TIMEOUT, remaining)), cwd);
    };
}

// Tells which of the three test functions an entry needs and, later, which part of the audit its
// verdict goes into. The basic run has no component, so its name stays empty.
enum class SmokeKind { Basic, Filter, Encoder };
using SmokeOrder = std::vector<std::pair<SmokeKind, QString>>;

// Runs the tests on four threads; the verdicts come back in `order`.
std::vector<CapabilityTest> run_smoke_tests(const EnginePaths &paths, const SmokeOrder &order, const Runner &runner,
                                            double smoke_timeout) {
    // The tasks refer to paths and runner by reference, which holds because run_pool joins its
    // threads before it returns. Each task is told that its component is listed, so the caller
    // must put only listed ones into the order.
    std::vector<std::function<CapabilityTest()>> tasks;
    for (const auto &[kind, name] : order) {
        if (kind == SmokeKind::Basic)
            tasks.push_back([&] { return _basic_engine_smoke(paths, runner, smoke_timeout); });
        else if (kind == SmokeKind::Filter)
            tasks.push_back([&, name = name] { return _filter_smoke(paths, name, true, runner, smoke_timeout); });
        else
            tasks.push_back([&, name = name] {
                // The time limit is worked out for each encoder from its name, while filters and
                // the basic run use the given limit unchanged.
                return _encoder_smoke(paths, name, true, runner, _encoder_smoke_timeout(name, smoke_timeout));
            });
    }
    return run_pool<CapabilityTest>(tasks, 4, "velmora-ffmpeg-smoke", [](const QString &error) {
        return verdict(true, true, false, QStringLiteral("smoke worker failed: ") + error);
    });
}

// Must contain each code that record_smoke_findings can add. A code left out would survive the
// clearing step, and a recheck would then leave a stale finding beside the new one.
const std::set<QString> SMOKE_FINDING_CODES{"basic_smoke_failed", "common_filter_smoke_failed",
                                            "gpl_filter_smoke_failed", "gpl_encoder_smoke_failed",
                                            "smoke_timed_out"};

// The findings of the smoke verdicts, in place of earlier ones.  Only the
// basic run decides whether the engine may be used at all: a component that
// failed its test is unavailable by its own verdict and takes nothing else
// with it, and a test that ran out of time is a warning, made again later.
void record_smoke_findings(EngineAudit &audit) {
    // Clearing first makes the function repeatable: after a recheck the issues describe the
    // current verdicts. Findings from hashing, licence and manifest checks have other codes and
    // stay.
    std::erase_if(audit.issues, [](const AuditIssue &issue) { return SMOKE_FINDING_CODES.count(issue.code) > 0; });
    // Remembers what has been named as unfinished, so the closing pass over all tests does not
    // warn a second time about a filter or encoder already handled.
    std::set<QString> reported;
    const auto unfinished = [&](const QString &what) {
        reported.insert(what);
        _add_issue(audit, "warning", "smoke_timed_out",
                   QStringLiteral("smoke test did not finish within its time limit: ") + what);
    };
    if (!audit.basic_smoke.available) {
        if (audit.basic_smoke.timed_out)
            unfinished(QStringLiteral("basic engine run"));
        else
            _add_issue(audit, "error", "basic_smoke_failed", audit.basic_smoke.detail);
    }
    const auto component = [&](const std::map<QString, CapabilityTest> &tests, const QString &name, const char *code,
                               const QString &message) {
        // A component without a verdict is treated like a failed one and gets the warning. Only a
        // verdict that exists and says timed out takes the other path.
        const auto it = tests.find(name);
        if (it != tests.end() && it->second.available) return;
        if (it != tests.end() && it->second.timed_out)
            unfinished(name);
        else
            _add_issue(audit, "warning", code, message + name);
    };
    for (const auto &name : COMMON_RENDER_FILTERS)
        component(audit.filter_tests, name, "common_filter_smoke_failed",
                  QStringLiteral("Velmora common filter failed its smoke test: "));
    // These components are expected from the GPL engine only, so their absence from the standard
    // engine is no finding.
    if (audit.kind == EngineKind::GPL) {
        component(audit.filter_tests, QStringLiteral("perspective"), "gpl_filter_smoke_failed",
                  QStringLiteral("GPL filter failed its smoke test: "));
        for (const QString &name : {QStringLiteral("libx264"), QStringLiteral("libx265")})
            component(audit.encoder_tests, name, "gpl_encoder_smoke_failed",
                      QStringLiteral("GPL encoder failed its smoke test: "));
    }
    // Every other unfinished test is named too: it is made again as well.
    for (const auto *tests : {&audit.filter_tests, &audit.encoder_tests})
        for (const auto &[name, test] : *tests)
            if (test.timed_out && !reported.count(name)) unfinished(name);
}

// Available when installed, free of errors and its basic run passed.  An
// engine held back only by a basic run that ran out of time is
// "unconfirmed", not "invalid": nothing is known against it.
void settle_status(EngineAudit &audit) {
    // Reads the issues, so it has to run after the last one that matters was added; callers that
    // add errors later call it again. An engine that is not installed keeps the status it already
    // has, such as "incomplete".
    audit.available = audit.installed && !has_error(audit) && audit.basic_smoke.available;
    if (audit.available)
        audit.status = QStringLiteral("available");
    else if (audit.installed)
        audit.status = !has_error(audit) && audit.basic_smoke.timed_out ? QStringLiteral("unconfirmed")
                                                                        : QStringLiteral("invalid");
}

}  // namespace

// ---------------------------------------------------------------------------
// One engine.

EngineAudit audit_engine(const EnginePaths &paths, const ExpectedHashes &expected_sha256, const AuditOptions &options) {
    const MonotonicClock now = clock_of(options);
    // Taken before hashing, and the same moment is handed to the budget runner, so time spent
    // reading large binaries reduces what is left for processes.
    const double started = now();
    EngineAudit audit(paths.kind);
    audit.paths = paths;
    audit.audited_at_utc = utc_now();
    const CancelEvent *cancel_event = options.cancel_event;
    const CancelRequested &cancel_requested = options.cancel_requested;
    const auto cancelled = [&] { return _is_cancelled(cancel_event, cancel_requested); };
    if (cancelled()) return _mark_audit_cancelled(audit, started);

    const double query_timeout = _bounded_timeout(options.timeout, _MAX_QUERY_TIMEOUT);
    const double smoke_timeout = _bounded_timeout(options.smoke_timeout, _MAX_SMOKE_TIMEOUT);
    const double deadline = deadline_of(options);
    const bool is_lgpl = paths.kind == EngineKind::LGPL;
    const auto finish = [&]() -> EngineAudit & {
        audit.duration_ms = (now() - started) * 1000.0;
        return audit;
    };

    // Presence.
    const bool ffmpeg_present = is_regular_file(paths.ffmpeg);
    const bool ffprobe_present = is_regular_file(paths.ffprobe);
    // Present is deliberately wider than installed: one of the two tools, or merely the folder, is
    // enough. A folder without both tools is thus reported as "incomplete" and not as
    // "not_installed".
    audit.present = ffmpeg_present || ffprobe_present || QFileInfo(paths.root).isDir();
    audit.installed = ffmpeg_present && ffprobe_present;
    if (!audit.installed) {
        audit.status = audit.present ? QStringLiteral("incomplete") : QStringLiteral("not_installed");
        // A missing standard engine is an error. A GPL engine that is absent altogether is merely
        // "not_installed", with no issue, and becomes an error only when part of it is there.
        if (is_lgpl)
            _add_issue(audit, "error", "lgpl_engine_missing", "LGPL FFmpeg engine pair is not installed");
        else if (audit.present)
            _add_issue(audit, "error", "gpl_engine_incomplete", "GPL FFmpeg extension is only partially installed");
        return finish();
    }
    // Links are resolved before the folders are compared. If ffmpeg in one folder is a link to
    // another installation while ffprobe is a real file beside it, the pair is recognised as
    // mixed.
    if (QFileInfo(QFileInfo(paths.ffmpeg).canonicalFilePath()).path() !=
        QFileInfo(QFileInfo(paths.ffprobe).canonicalFilePath()).path())
        _add_issue(audit, "error", "mixed_engine_pair", "ffmpeg and ffprobe are not in the same engine directory");

    // Artifacts: the two executables, then the engine folder's DLLs.
    ExpectedHashes expected;
    if (expected_sha256) expected = _normalized_expected_hashes(*expected_sha256);
    QStringList artifacts{paths.ffmpeg, paths.ffprobe};
    QStringList dlls;
    // Hidden and system files are included on purpose: a DLL with such an attribute can still be
    // loaded, so it has to be hashed and compared as well.
    for (const QFileInfo &entry : QDir(paths.root).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (entry.fileName().endsWith(QLatin1String(".dll"), Qt::CaseInsensitive) && is_regular_file(entry.filePath()))
            dlls << entry.filePath();
    std::sort(dlls.begin(), dlls.end(), [](const QString &a, const QString &b) {
        return QFileInfo(a).fileName().toLower() < QFileInfo(b).fileName().toLower();
    });
    artifacts << dlls;
    QStringList artifact_names;
    static const QRegularExpression hex64(QStringLiteral("^[0-9a-f]{64}$"));
    for (const QString &path : artifacts) {
        if (cancelled()) return _mark_audit_cancelled(audit, started);
        const QString name = QFileInfo(path).fileName();
        artifact_names << name.toLower();
        try {
            // The digest counts only if size and modification time are the same before and after
            // reading. If they differ, the hash may mix old and new content, so it is not stored
            // and an error is recorded instead.
            const FileStamp before = stamp_of(path);
            const QString digest = sha256_file(path, SHA256_DEFAULT_CHUNK, cancel_event, cancel_requested);
            const FileStamp after = stamp_of(path);
            if (!(before == after)) {
                _add_issue(audit, "error", "binary_changed", name + QStringLiteral(" changed while it was being hashed"));
                continue;
            }
            audit.binary_sha256.insert(name, digest);
            audit.binary_sizes.insert(name, after.size);
            // The order of the checks gives the most exact reason: no entry for this name, then an
            // entry that is not 64 lower-case hex digits, then a well-formed digest that differs.
            // Without an expected list the digest is only recorded.
            if (expected) {
                const QString want = _expected_hash_for(expected, name);
                if (want.isEmpty())
                    _add_issue(audit, "error", "unmanifested_binary",
                               QStringLiteral("binary is absent from the expected hash manifest: ") + name);
                else if (!hex64.match(want).hasMatch())
                    _add_issue(audit, "error", "invalid_expected_hash", QStringLiteral("invalid expected SHA-256 for ") + name);
                else if (want != digest)
                    _add_issue(audit, "error", "hash_mismatch", QStringLiteral("SHA-256 mismatch for ") + name);
            }
        } catch (const AuditCancelledError &) {
            // A cancelled hash ends the audit at once. Other errors are kept as an issue for this
            // file, and the loop goes on so that one audit reports all files with problems.
            return _mark_audit_cancelled(audit, started);
        } catch (const Error &e) {
            _add_issue(audit, "error", "hash_failed", QStringLiteral("could not hash ") + name + QStringLiteral(": ") + e.message());
        }
    }
    if (expected) {
        // The reverse of the loop above: it finds names in the manifest that have no file in the
        // engine folder. If the manifest names avcodec-61.dll and the file was deleted, this is
        // what reports it. Sorting keeps the order of the messages stable.
        QStringList manifest_names = expected->keys();
        std::sort(manifest_names.begin(), manifest_names.end());
        for (const QString &name : manifest_names)
            if (!artifact_names.contains(name))
                _add_issue(audit, "error", "manifest_binary_missing", QStringLiteral("manifested binary is missing: ") + name);
    }
    if (cancelled()) return _mark_audit_cancelled(audit, started);
    // This check stands before the first process start, so files that failed their comparison are
    // not executed. It applies only when hashes were expected; without them the audit goes on, and
    // an error recorded so far still makes the engine unavailable at the end.
    if (expected && has_integrity_issue(audit)) {
        audit.basic_smoke = verdict(false, false, false, QStringLiteral("engine integrity validation failed before executable launch"));
        audit.available = false;
        audit.status = QStringLiteral("invalid");
        return finish();
    }

    // The runner of every process of this audit: bounded by the deadline.
    const Runner budget = deadline_budget_runner(runner_of(options), options, started);

    // Identity: release evidence or six live queries.
    OrderedMap<QString> outputs;
    OrderedMap<QString> evidence;
    // Evidence may replace live queries only after the files matched the expected hashes, because
    // its text speaks about those exact files and not about whatever happens to be installed.
    if (options.startup_fast && expected && !has_integrity_issue(audit)) evidence = _load_static_audit_evidence(paths);
    if (!evidence.empty()) {
        audit.static_evidence_used = true;
        outputs = evidence;
    } else {
        // Keep this list in step with QUERY_KEYS, which names the results by position. The first
        // two entries give the versions that are compared below.
        const std::vector<std::pair<QString, QStringList>> queries{
            {paths.ffmpeg, {"-version"}},  {paths.ffprobe, {"-version"}},
            {paths.ffmpeg, {"-buildconf"}}, {paths.ffmpeg, {"-L"}},
            {paths.ffmpeg, {"-hide_banner", "-filters"}}, {paths.ffmpeg, {"-hide_banner", "-encoders"}}};
        std::vector<std::function<ToolResult()>> tasks;
        for (const auto &[exe, args] : queries)
            tasks.push_back([&, exe = exe, args = args] { return _run(budget, exe, args, query_timeout, paths.root); });
        // Six tasks on six threads run side by side, so this step takes about as long as its
        // slowest query and not the sum of all.
        const auto results = run_pool<ToolResult>(tasks, 6, "velmora-ffmpeg-query", [](const QString &error) {
            ToolResult failed;
            failed.returncode = -1;
            failed.stderr_text = QStringLiteral("query worker failed: ") + error;
            return failed;
        });
        for (size_t i = 0; i < results.size(); ++i) {
            outputs.insert(QUERY_KEYS[i], _combined_output(results[i]));
            // A failed query is an error, which makes the engine unavailable. Its output is stored
            // all the same, and the parsing below then works with whatever text there is.
            if (!results[i].succeeded())
                _add_issue(audit, "error", QUERY_KEYS[i] + QStringLiteral("_failed"),
                           QUERY_KEYS[i] + QStringLiteral(" failed: ") + results[i].diagnostic());
        }
    }
    if (cancelled()) return _mark_audit_cancelled(audit, started);

    const auto [ffmpeg_line, ffmpeg_token] = parse_version_line(outputs.value("ffmpeg_version"), QStringLiteral("ffmpeg"));
    const auto [ffprobe_line, ffprobe_token] = parse_version_line(outputs.value("ffprobe_version"), QStringLiteral("ffprobe"));
    audit.ffmpeg_version_line = ffmpeg_line;
    audit.ffprobe_version_line = ffprobe_line;
    audit.version = ffmpeg_token;
    // Two tools that each report a version can still come from different builds, so their tokens
    // must be equal. If either token is empty, only the parsing problem is reported, not a
    // mismatch as well.
    if (ffmpeg_token.isEmpty() || ffprobe_token.isEmpty())
        _add_issue(audit, "error", "version_unrecognized", "FFmpeg/ffprobe version identity could not be parsed");
    else if (ffmpeg_token != ffprobe_token)
        _add_issue(audit, "error", "version_mismatch", "ffmpeg and ffprobe versions do not match");
    audit.buildconf = outputs.value("buildconf");
    audit.license_text = outputs.value("license");
    audit.buildconf_sha256 = sha256_text(audit.buildconf);
    audit.listed_filters = parse_component_names(outputs.value("filters"), QStringLiteral("filters"));
    audit.listed_encoders = parse_component_names(outputs.value("encoders"), QStringLiteral("encoders"));

    const QString config = audit.buildconf.toLower();
    // The strongest restriction wins, so the order matters: a build with both --enable-gpl and
    // --enable-nonfree is "nonfree". The licence text is consulted only when neither switch is
    // present.
    if (config.contains(QLatin1String("--enable-nonfree")))
        audit.license_mode = QStringLiteral("nonfree");
    else if (config.contains(QLatin1String("--enable-gpl")))
        audit.license_mode = QStringLiteral("gpl");
    else if (audit.license_text.toLower().contains(QLatin1String("lesser general public license")))
        audit.license_mode = QStringLiteral("lgpl");
    else
        audit.license_mode = QStringLiteral("unknown");

    if (audit.buildconf.trimmed().isEmpty())
        _add_issue(audit, "error", "buildconf_missing", "FFmpeg build configuration is empty");
    // A common filter that is not listed at all is an error and blocks the engine, while one that
    // is listed but fails its smoke test causes only a warning later.
    QStringList missing_common;
    for (const auto &name : COMMON_RENDER_FILTERS)
        if (!audit.listed_filters.count(name)) missing_common << name;
    if (!missing_common.isEmpty())
        _add_issue(audit, "error", "common_filters_missing",
                   QStringLiteral("FFmpeg engine is missing Velmora common filters: ") + missing_common.join(", "));
#ifdef Q_OS_WIN
    // Applies to shared builds only, since a static build carries these libraries inside its
    // executables. The comparison is by prefix because the file name goes on with a version
    // number: "avcodec-61.dll" satisfies "avcodec-".
    if (config.contains(QLatin1String("--enable-shared"))) {
        for (const QString &prefix : _SHARED_DLL_PREFIXES) {
            bool found = false;
            for (const QString &dll : dlls) found = found || QFileInfo(dll).fileName().toLower().startsWith(prefix);
            if (!found)
                _add_issue(audit, "error", "shared_dll_missing",
                           QStringLiteral("shared FFmpeg DLL is missing: ") + prefix + QStringLiteral("*.dll"));
        }
    }
#endif
    if (is_lgpl) {
        // The system's own build is whatever its distribution made it; the
        // licence identity of the shipped standard build does not apply.
        if (!paths.system_provided()) {
            QStringList forbidden = _LGPL_FORBIDDEN_CONFIGURE_OPTIONS;
            forbidden.sort();
            for (const QString &option : forbidden)
                if (config.contains(option))
                    _add_issue(audit, "error", "lgpl_forbidden_option",
                               QStringLiteral("LGPL engine contains forbidden configure option: ") + option);
            // The component lists are checked in addition to the configure switches, so a GPL-only
            // filter is noticed even when no forbidden switch appears in the build configuration.
            QStringList gpl_filters;
            for (const auto &name : GPL_ONLY_FILTERS)
                if (audit.listed_filters.count(name)) gpl_filters << name;
            if (!gpl_filters.isEmpty())
                _add_issue(audit, "error", "lgpl_gpl_filters",
                           QStringLiteral("LGPL engine exposes GPL-only filters: ") + gpl_filters.join(", "));
            QStringList gpl_encoders;
            for (const auto &name : GPL_ONLY_ENCODERS)
                if (audit.listed_encoders.count(name)) gpl_encoders << name;
            if (!gpl_encoders.isEmpty())
                _add_issue(audit, "error", "lgpl_gpl_encoders",
                           QStringLiteral("LGPL engine exposes GPL-only encoders: ") + gpl_encoders.join(", "));
            if (audit.license_mode != QLatin1String("lgpl"))
                _add_issue(audit, "error", "lgpl_license_unverified", "standard engine did not identify as an LGPL build");
        }
    } else {
        // The engine must be built as GPL and must not be nonfree; --enable-gpl together with
        // --enable-nonfree is therefore refused too.
        if (!config.contains(QLatin1String("--enable-gpl")) || config.contains(QLatin1String("--enable-nonfree")))
            _add_issue(audit, "error", "gpl_license_unverified", "GPL extension must enable GPL and must not enable nonfree");
        QStringList missing_filters;
        for (const auto &name : GPL_ONLY_FILTERS)
            if (!audit.listed_filters.count(name)) missing_filters << name;
        if (!missing_filters.isEmpty())
            _add_issue(audit, "error", "gpl_filters_missing",
                       QStringLiteral("GPL extension is missing filters: ") + missing_filters.join(", "));
        QStringList missing_encoders;
        for (const auto &name : GPL_ONLY_ENCODERS)
            if (!audit.listed_encoders.count(name)) missing_encoders << name;
        if (!missing_encoders.isEmpty())
            _add_issue(audit, "error", "gpl_encoders_missing",
                       QStringLiteral("GPL extension is missing encoders: ") + missing_encoders.join(", "));
    }

    // Smoke tests.
    const auto prefill = [&](const QString &detail_listed, const QString &detail_unlisted) {
        // Creates entries with tested and available both false, so a component is unusable until a
        // test or an attestation replaces its entry. Hardware encoders that stay untested in a
        // fast start keep "queued" until their lazy test.
        for (const QString &name : PREFILLED_FILTERS) {
            const bool listed = audit.listed_filters.count(name) > 0;
            audit.filter_tests[name] = verdict(listed, false, false, listed ? detail_listed : detail_unlisted);
        }
        for (const auto &name : AUDITED_ENCODERS) {
            const bool listed = audit.listed_encoders.count(name) > 0;
            audit.encoder_tests[name] = verdict(listed, false, false, listed ? detail_listed : detail_unlisted);
        }
    };
    if (options.run_smoke) {
        prefill(QStringLiteral("queued"), QStringLiteral("not listed"));
        if (!evidence.empty()) {
            // Here available is true while tested is false: the verdict rests on the release
            // evidence and no process was started on this machine.
            audit.basic_smoke = verdict(true, false, true, QStringLiteral("exact-hash release/installer smoke attestation"));
            const bool export_attested = evidence.value("export_profiles_attested") == QLatin1String("1");
            const bool gpl_attested = evidence.value("gpl_cpu_attested") == QLatin1String("1");
            QStringList attested;
            // Which encoders are accepted depends on both the engine kind and the attestation.
            // Each is available only if it is also listed, so an attested libx264 that is missing
            // from the encoder table remains unavailable.
            if (is_lgpl && export_attested) attested << "libopenh264";
            if (!is_lgpl && gpl_attested) attested << "libx264" << "libx265";
            if (export_attested) attested << "prores_ks" << "ffv1";
            for (const QString &name : attested) {
                const bool listed = audit.listed_encoders.count(name) > 0;
                audit.encoder_tests[name] = verdict(listed, false, listed, QStringLiteral("exact-hash release/installer encoder attestation"));
            }
            for (const auto &name : COMMON_RENDER_FILTERS) {
                const bool listed = audit.listed_filters.count(name) > 0;
                audit.filter_tests[name] = verdict(listed, false, listed, QStringLiteral("exact-hash release/installer common-filter attestation"));
            }
            if (!is_lgpl) {
                const bool listed = audit.listed_filters.count("perspective") > 0;
                audit.filter_tests["perspective"] = verdict(listed, false, listed, QStringLiteral("exact-hash installer filter attestation"));
            }
        } else {
            // The basic run goes first and the most important encoders before the rest, because
            // tasks start in this order and share one budget. When the time runs out, the entries
            // at the end are the ones left unfinished. Only listed components are added, as
            // run_smoke_tests requires.
            SmokeOrder order{{SmokeKind::Basic, {}}};
            for (const auto &name : COMMON_RENDER_FILTERS)
                if (audit.listed_filters.count(name)) order.emplace_back(SmokeKind::Filter, name);
            if (!is_lgpl)
                for (const auto &name : GPL_ONLY_FILTERS)
                    if (audit.listed_filters.count(name)) order.emplace_back(SmokeKind::Filter, name);
            for (const QString &name : PRIORITY_ENCODERS)
                if (audit.listed_encoders.count(name)) order.emplace_back(SmokeKind::Encoder, name);
            for (const auto &name : AUDITED_ENCODERS)
                if (!PRIORITY_ENCODERS.contains(name) && audit.listed_encoders.count(name))
                    order.emplace_back(SmokeKind::Encoder, name);
            const auto results = run_smoke_tests(paths, order, budget, smoke_timeout);
            for (size_t i = 0; i < order.size(); ++i) {
                // Results have the same index as the order, so the verdict is filed by the kind
                // and name of its own entry and replaces the one set by prefill.
                const auto &[kind, name] = order[i];
                if (kind == SmokeKind::Basic)
                    audit.basic_smoke = results[i];
                else if (kind == SmokeKind::Filter)
                    audit.filter_tests[name] = results[i];
                else
                    audit.encoder_tests[name] = results[i];
            }
        }
        // Checked before the findings are written, because tests that ended through cancellation
        // would otherwise appear as failures of their components.
        if (cancelled()) return _mark_audit_cancelled(audit, started);
        record_smoke_findings(audit);
    } else {
        // Without smoke tests the basic run is not available, so settle_status cannot mark the
        // engine as available. As no timeout is recorded either, an installed engine ends as
        // "invalid".
        audit.basic_smoke = verdict(true, false, false, QStringLiteral("smoke tests were not requested"));
        prefill(QStringLiteral("not tested"), QStringLiteral("not tested"));
        _add_issue(audit, "warning", "smoke_not_run", "capabilities remain disabled until bounded smoke tests complete");
    }

    settle_status(audit);
    finish();
    // The budget limits when processes may start, not when the last one has ended, so the total
    // can exceed it. The status is already settled at this point, and this finding is only a
    // warning.
    if (audit.duration_ms > deadline * 1000.0)
        _add_issue(audit, "warning", "audit_deadline_cleanup_overrun",
                   QStringLiteral("audit exceeded its %1s start budget while bounded processes were cleaned up")
                       .arg(deadline, 0, 'f', 1));
    return audit;
}

// ---------------------------------------------------------------------------
// Both engines.

std::vector<std::pair<QString, QString>> _manifest_failure_messages(const QString &label, const HashManifest &manifest) {
    // Returns an empty list only for a manifest that was found and is valid. The callers rely on
    // this and take a non-empty list as the reason to block, so an invalid manifest that names no
    // issue still gets a general message.
    if (!manifest.found) return {{QStringLiteral("hash_manifest_missing"), label + QStringLiteral(" hash manifest is missing")}};
    if (manifest.valid) return {};
    std::vector<std::pair<QString, QString>> out;
    for (const QString &issue : manifest.issues)
        out.emplace_back(QStringLiteral("hash_manifest_invalid"), label + QStringLiteral(" hash manifest: ") + issue);
    if (out.empty())
        out.emplace_back(QStringLiteral("hash_manifest_invalid"), label + QStringLiteral(" hash manifest: manifest is invalid"));
    return out;
}

EngineAudit _manifest_blocked_audit(const EnginePaths &paths, const std::vector<std::pair<QString, QString>> &issues,
                                    const QString &manifest_path) {
    // Builds the result for an engine that is refused before audit_engine is called: nothing is
    // hashed and nothing is launched. Only the presence of the files is looked up, so the caller
    // can still tell a refused engine from one that is not there.
    EngineAudit audit(paths.kind);
    audit.paths = paths;
    audit.audited_at_utc = utc_now();
    const bool ffmpeg_present = is_regular_file(paths.ffmpeg);
    const bool ffprobe_present = is_regular_file(paths.ffprobe);
    audit.present = ffmpeg_present || ffprobe_present || QFileInfo(paths.root).isDir();
    audit.installed = ffmpeg_present && ffprobe_present;
    audit.available = false;
    audit.status = audit.installed ? QStringLiteral("invalid")
                                   : ((ffmpeg_present || ffprobe_present) ? QStringLiteral("incomplete")
                                                                          : QStringLiteral("not_installed"));
    audit.hash_manifest_path = manifest_path;
    audit.hash_manifest_verified = false;
    audit.basic_smoke = verdict(true, false, false, QStringLiteral("manifest validation failed before executable launch"));
    for (const auto &[code, message] : issues) _add_issue(audit, "error", code, message);
    return audit;
}

namespace {

// The GPL slot is served by the system build only when that build is a GPL
// build and no extension engine folder is shipped.
bool system_build_serves_extension(const EngineAudit &standard, const EnginePaths &expected_gpl) {
    // The licence mode comes from the finished audit of the standard engine, so that audit has to
    // be complete first. If the GPL folder exists, even broken, the system build does not step in
    // and the folder's own problems are reported.
    return standard.paths && standard.paths->system_provided() && standard.installed &&
           standard.license_mode == QLatin1String("gpl") && !QFileInfo::exists(expected_gpl.root);
}

}  // namespace

DualFFmpegAudit audit_dual_engines(const DualAuditOptions &options) {
    const QString app_root = options.app_root.isEmpty() ? application_root() : options.app_root;
    const bool frozen = options.frozen.value_or(running_packaged());
    // Packaged runs require a hash manifest unless the options say otherwise; a run from a source
    // tree does not.
    const bool require_manifest = options.require_hash_manifest.value_or(frozen);
    DualFFmpegAudit result;

    // LGPL must come first: the GPL pass reads the finished standard audit to decide whether one
    // system build can fill both places.
    for (const EngineKind kind : {EngineKind::LGPL, EngineKind::GPL}) {
        const QString kind_name = engine_kind_text(kind);
        const QString label_kind = kind == EngineKind::LGPL ? QStringLiteral("LGPL") : QStringLiteral("GPL");
        const EnginePaths expected_paths = expected_engine_paths(kind, app_root);
        std::optional<EnginePaths> located;
        try {
            // An engine root that cannot be accepted blocks only its own engine. The error becomes
            // an audit result and the loop continues, so the other engine is still examined.
            located = resolve_engine_paths(kind, app_root, frozen, options.allow_source_path);
        } catch (const ValueError &e) {
            *result.engine(kind) = _manifest_blocked_audit(expected_paths, {{QStringLiteral("development_engine_root_invalid"), e.message()}});
            continue;
        } catch (const IoError &e) {
            *result.engine(kind) = _manifest_blocked_audit(expected_paths, {{QStringLiteral("development_engine_root_invalid"), e.message()}});
            continue;
        }
        if (!located && kind == EngineKind::GPL && system_build_serves_extension(*result.lgpl, expected_paths)) {
            // The paths are copied and only the kind is changed, so the same executables are
            // audited again, this time against the GPL requirements.
            located = *result.lgpl->paths;
            located->kind = EngineKind::GPL;
        }
        // When no engine was found, the expected location is audited anyway. That audit finds no
        // files there and reports the engine as missing in the usual form.
        const EnginePaths paths = located.value_or(expected_paths);

        ExpectedHashes trusted;
        // The key is looked up as engine_kind_text gives it and then in upper case, and the first
        // hit wins. Hashes from the caller take precedence over a bundled manifest.
        for (const QString &key : {kind_name, kind_name.toUpper()}) {
            if (const auto it = options.expected_hashes.find(key); it != options.expected_hashes.end()) {
                trusted = it->second;
                break;
            }
        }
        const bool caller_hashes = trusted.has_value();
        std::optional<HashManifest> manifest;
        QString dev_label;

        // The development engine lies in a cache outside the source tree, so two manifests
        // describe it. Both must be valid and name the same hashes, and hashes from the caller
        // must agree with them too. Otherwise a cache filled for another engine build could pass
        // on its own manifest.
        if (paths.source == SOURCE_DEV_FIXED && kind == EngineKind::LGPL) {
            const HashManifest source_manifest = load_expected_hash_manifest(kind, app_root);
            if (!paths.evidence_root) {
                *result.lgpl = _manifest_blocked_audit(paths, {{QStringLiteral("hash_manifest_missing"),
                                                                QStringLiteral("cached LGPL evidence root is unavailable")}});
                continue;
            }
            // Goes from the evidence folder back to the root of the cache:
            // /cache/licenses/FFmpeg-LGPL becomes /cache, where the manifest loader expects to
            // start.
            const QString cache_root = QDir::cleanPath(QDir(*paths.evidence_root).filePath(QStringLiteral("../..")));
            const HashManifest cached = load_expected_hash_manifest(kind, cache_root);
            dev_label = QStringLiteral("source=") + source_manifest.path.value_or(QString()) + QStringLiteral("; cache=") +
                        cached.path.value_or(QString());
            auto issues = _manifest_failure_messages(QStringLiteral("source LGPL"), source_manifest);
            for (const auto &issue : _manifest_failure_messages(QStringLiteral("cached LGPL"), cached)) issues.push_back(issue);
            // The hashes are compared only when neither manifest has a problem of its own, so a
            // missing file is not reported as a mismatch too. Both sides are normalised first, so
            // differences in letter case or folder prefix do not matter.
            if (issues.empty() && !(_normalized_expected_hashes(source_manifest.hashes) == _normalized_expected_hashes(cached.hashes)))
                issues.emplace_back(QStringLiteral("development_manifest_mismatch"),
                                    QStringLiteral("source and cached LGPL manifests do not describe the same artifact hashes"));
            if (issues.empty() && caller_hashes &&
                !(_normalized_expected_hashes(*trusted) == _normalized_expected_hashes(source_manifest.hashes)))
                issues.emplace_back(QStringLiteral("development_manifest_mismatch"),
                                    QStringLiteral("caller-provided hashes do not match the source/cache LGPL manifests"));
            if (!issues.empty()) {
                *result.lgpl = _manifest_blocked_audit(paths, issues, dev_label);
                continue;
            }
            manifest = cached;
            if (!caller_hashes) trusted = source_manifest.hashes;
        } else if (paths.source == SOURCE_BUNDLED && !caller_hashes) {
            manifest = load_expected_hash_manifest(kind, app_root);
            if (manifest->valid) {
                // An invalid manifest supplies no hashes. If one is required and both tools are
                // present, the engine is blocked here without being started; otherwise it is
                // audited without expected hashes, and the manifest's problems are added to the
                // result further down.
                trusted = manifest->hashes;
            } else if (require_manifest && is_regular_file(paths.ffmpeg) && is_regular_file(paths.ffprobe)) {
                *result.engine(kind) = _manifest_blocked_audit(
                    paths, _manifest_failure_messages(label_kind + QStringLiteral(" engine"), *manifest),
                    manifest->path.value_or(QString()));
                continue;
            }
        }

        EngineAudit audit = audit_engine(paths, trusted, options.audit);
        // A cancelled audit is stored as it stands. Manifest findings and a newly settled status
        // would hide that it was stopped.
        if (audit.cancelled) {
            *result.engine(kind) = audit;
            continue;
        }
        if (audit.installed) {
            const bool integrity_ok = !has_integrity_issue(audit);
            // The system's own tools carry no manifest; their package manager
            // vouches for them.
            const bool required = require_manifest && !paths.system_provided();
            // A missing manifest is an error where one is required and otherwise a warning, so a
            // development engine remains usable without one. The issues of a manifest that exists
            // but is invalid are errors in either case.
            const QString severity = required ? QStringLiteral("error") : QStringLiteral("warning");
            // The branches go from the most specific source of hashes to none at all. The source
            // named here must be the one whose hashes were passed to audit_engine, because the
            // verified flag speaks about that comparison.
            if (!dev_label.isEmpty()) {
                audit.hash_manifest_path = dev_label;
                audit.hash_manifest_verified = integrity_ok;
            } else if (caller_hashes) {
                audit.hash_manifest_path = QStringLiteral("caller-provided");
                audit.hash_manifest_verified = integrity_ok;
            } else if (manifest) {
                audit.hash_manifest_path = manifest->path.value_or(QString());
                audit.hash_manifest_verified = manifest->valid && integrity_ok;
                if (!manifest->found)
                    _add_issue(audit, severity, "hash_manifest_missing", label_kind + QStringLiteral(" engine hash manifest is missing"));
                else if (!manifest->valid)
                    for (const QString &issue : manifest->issues) _add_issue(audit, "error", "hash_manifest_invalid", issue);
            } else {
                _add_issue(audit, severity, "hash_manifest_unavailable",
                           label_kind + QStringLiteral(" development engine has no trusted hash manifest"));
            }
            // audit_engine settled the status before the manifest findings above were added, so an
            // error among them takes effect only through this second call.
            settle_status(audit);
        }
        *result.engine(kind) = audit;
    }
    result.audited_at_utc = utc_now();
    return result;
}

bool shares_one_system_build(const DualFFmpegAudit &audit) {
    const EngineAudit &standard = *audit.lgpl;
    const EngineAudit &extension = *audit.gpl;
    // Both slots must be usable, come from the system and point to the same ffmpeg path. The paths
    // are compared as text, without resolving links.
    return standard.available && extension.available && standard.paths && extension.paths &&
           standard.paths->system_provided() && extension.paths->system_provided() &&
           standard.paths->ffmpeg == extension.paths->ffmpeg;
}

// ---------------------------------------------------------------------------
// Tests made again after they ran out of time.

bool RecheckedVerdicts::empty() const { return !basic_smoke && filter_tests.empty() && encoder_tests.empty(); }

RecheckedVerdicts recheck_unfinished_tests(EngineAudit &engine, const AuditOptions &options) {
    RecheckedVerdicts verdicts;
    if (!engine.paths || !engine.has_unfinished_tests()) return verdicts;
    const auto cancelled = [&] { return _is_cancelled(options.cancel_event, options.cancel_requested); };
    if (cancelled()) return verdicts;
    // Collects exactly the tests whose verdict says timed out; passed and failed ones are left
    // alone. The entries come from the maps, so they run in name order after the basic run.
    SmokeOrder order;
    if (engine.basic_smoke.timed_out) order.emplace_back(SmokeKind::Basic, QString());
    for (const auto &[name, test] : engine.filter_tests)
        if (test.timed_out) order.emplace_back(SmokeKind::Filter, name);
    for (const auto &[name, test] : engine.encoder_tests)
        if (test.timed_out) order.emplace_back(SmokeKind::Encoder, name);
    // The budget starts afresh at this moment. The time used up by the first audit, which may be
    // why these tests never ran, does not count here.
    const Runner budget = deadline_budget_runner(runner_of(options), options, clock_of(options)());
    const auto results =
        run_smoke_tests(*engine.paths, order, budget, _bounded_timeout(options.smoke_timeout, _MAX_SMOKE_TIMEOUT));
    // A cancelled check says nothing about the engine: nothing is kept.
    if (cancelled()) return {};
    for (size_t i = 0; i < order.size(); ++i) {
        const auto &[kind, name] = order[i];
        if (kind == SmokeKind::Basic)
            verdicts.basic_smoke = results[i];
        else if (kind == SmokeKind::Filter)
            verdicts.filter_tests[name] = results[i];
        else
            verdicts.encoder_tests[name] = results[i];
    }
    // The verdicts go into the audit passed in and are also returned. A caller that worked on a
    // copy, as the recheck worker does, can pass the returned set on to whoever holds the
    // original.
    apply_rechecked_verdicts(engine, verdicts);
    return verdicts;
}

void apply_rechecked_verdicts(EngineAudit &engine, const RecheckedVerdicts &verdicts) {
    // Only a verdict that is still unfinished is replaced: one stored
    // meanwhile (a lazy hardware test) is newer.
    if (verdicts.basic_smoke && engine.basic_smoke.timed_out) engine.basic_smoke = *verdicts.basic_smoke;
    const auto store = [](std::map<QString, CapabilityTest> &tests, const std::map<QString, CapabilityTest> &newer) {
        for (const auto &[name, test] : newer) {
            const auto it = tests.find(name);
            // Names without an entry are skipped, so a recheck cannot add components that the
            // audit did not know.
            if (it != tests.end() && it->second.timed_out) it->second = test;
        }
    };
    store(engine.filter_tests, verdicts.filter_tests);
    store(engine.encoder_tests, verdicts.encoder_tests);
    // The order is fixed: the findings are rebuilt from the new verdicts first, and the status is
    // then derived from them. A basic run that now passes can turn "unconfirmed" into "available",
    // and one that now fails becomes an error and gives "invalid".
    record_smoke_findings(engine);
    settle_status(engine);
}

// ---------------------------------------------------------------------------
// Lazy encoder test.

CapabilityTest audit_encoder_capability(EngineAudit &engine, const QString &encoder, double smoke_timeout,
                                        const Runner &runner, const CancelEvent *cancel_event,
                                        const CancelRequested &cancel_requested) {
    // The name is brought into the form used as key, so " H264_NVENC " is looked up and stored as
    // "h264_nvenc".
    const QString name = encoder.trimmed().toLower();
    CapabilityTest test;
    if (_is_cancelled(cancel_event, cancel_requested)) {
        test = verdict(false, false, false, QStringLiteral("encoder audit cancelled"));
    } else if (!AUDITED_ENCODERS.count(name)) {
        // Only encoders from the fixed list are run, so a name from elsewhere does not reach an
        // ffmpeg command line.
        test = verdict(false, false, false, QStringLiteral("encoder is outside the audited allowlist"));
    } else if (!engine.paths || !engine.available) {
        test = verdict(engine.listed_encoders.count(name) > 0, false, false, QStringLiteral("engine is unavailable"));
    } else {
        const double timeout = _encoder_smoke_timeout(name, smoke_timeout);
        const QString folder = engine.paths->root;
        // The timeout and folder that the test passes in are ignored in favour of the values fixed
        // here. Cancellation is checked before each process, so a stop between encode and decode
        // prevents the second start. The references to the arguments hold because the runner is
        // not used after this call.
        const Runner guarded = [&, timeout, folder](const QString &exe, const QStringList &args, double, const QString &) {
            if (_is_cancelled(cancel_event, cancel_requested)) return _cancelled_tool_result(exe, args);
            if (runner) return runner(exe, args, timeout, folder);
            // Without a runner from the caller, the test goes through the broker and not through
            // the direct runner that the full audit uses. No shared budget applies here; each
            // process has only its own time limit.
            return run_tool_brokered(exe, args, timeout, folder, cancel_event, cancel_requested);
        };
        test = _encoder_smoke(*engine.paths, name, engine.listed_encoders.count(name) > 0, guarded, timeout);
    }
    engine.encoder_tests[name] = test;
    return test;
}

}  // namespace velmora::engines
