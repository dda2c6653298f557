/*
 * Runs one FFmpeg command described by a request.json in a temp folder and leaves stdout.bin,
 * stderr.bin and response.json beside it. audit_broker_main drives the steps in a fixed order: the
 * request's location is checked first, then its content and executable, then the engine is started
 * and polled until it exits or overruns. The order matters because refusals after the first step
 * are written into the request's folder, so that folder must already have been accepted. The
 * checks report by throwing BrokerRefusal, which the main function turns into an exit code and,
 * where possible, a response.
 */
#include "engines/audit_broker.h"

#include "core/json.h"
#include "core/resource_utils.h"
#include "engines/engine_process.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace velmora::engines {

namespace {

QString errno_text(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// Works on the text alone: relative paths are taken from the current directory and "." and ".."
// are folded, but links are not resolved. resolves_to_itself relies on this, since it compares
// such a path with its canonical form.
QString absolute_lexical(const QString &path) { return QDir::cleanPath(QDir::current().absoluteFilePath(path)); }

// Compares spelling, not the files behind it, so two links to one file differ. On Windows case and
// the kind of slash are ignored; elsewhere "/tmp/A" and "/tmp/a" are different paths.
bool same_path(const QString &a, const QString &b) {
#ifdef Q_OS_WIN
    return QDir::cleanPath(a).replace('\\', '/').compare(QDir::cleanPath(b).replace('\\', '/'), Qt::CaseInsensitive) == 0;
#else
    return QDir::cleanPath(a) == QDir::cleanPath(b);
#endif
}

QString system_temp_root() {
    // The temp folder may itself be reached through a link, so its canonical form is preferred. A
    // request has to be named through that form too, because its parent folder is compared with
    // this result as text. The lexical form is used only when the path cannot be resolved.
    const QString temp = QDir::tempPath();
    const QString canonical = QFileInfo(temp).canonicalFilePath();
    return canonical.isEmpty() ? absolute_lexical(temp) : canonical;
}

// lstat of an entry; raises the system's error when it cannot be read.
struct stat entry_status(const QString &path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) throw BrokerRefusal(errno_text(errno) + QStringLiteral(": '") + path + QLatin1Char('\''));
    return st;
}

// A dangling link counts as present because lstat looks at the entry itself. Any failure of lstat,
// not just a missing name, answers false.
bool entry_present(const QString &path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Refuses a link (the entry must exist).
void require_plain_path(const QString &path, const QString &label) {
    if (S_ISLNK(entry_status(path).st_mode)) throw BrokerRefusal(label + QStringLiteral(" must not be a symlink or reparse point"));
}

bool is_regular_entry(const QString &path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Canonicalising follows links in every component, so this also notices a linked parent folder,
// which require_plain_path on the last component does not see. A path that does not exist gives an
// empty canonical form and answers false.
bool resolves_to_itself(const QString &path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty() && same_path(canonical, path);
}

// A QString can hold a NUL, but a C path or argument ends at the first one, so the text checked
// here and the text the system receives would differ.
bool has_zero_character(const QString &text) { return text.contains(QChar(0)); }

// Reads a small file without following a link; raises the system's error.
QByteArray read_small_file(const QString &path, qint64 limit, const QString &too_big) {
    // O_NOFOLLOW makes the open fail when the last component is a link, even if it became one
    // after an earlier check. O_NONBLOCK keeps the open from hanging on a FIFO that has no writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw BrokerRefusal(errno_text(errno) + QStringLiteral(": '") + path + QLatin1Char('\''));
    QByteArray bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved before close, which may overwrite errno.
            const int code = errno;
            ::close(fd);
            throw BrokerRefusal(errno_text(code));
        }
        if (n == 0) break;
        bytes.append(buffer, n);
        // Counts the bytes really read rather than a size taken earlier, so a file that grows
        // meanwhile is still stopped. Exactly limit bytes pass, and the buffer exceeds the limit
        // by at most one 8192-byte chunk.
        if (bytes.size() > limit) {
            ::close(fd);
            throw BrokerRefusal(too_big);
        }
    }
    ::close(fd);
    return bytes;
}

// Accepts lower-case digits only; callers lower-case the text first.
bool is_hex64(const QString &text) {
    static const QRegularExpression re(QStringLiteral("^[0-9a-f]{64}$"));
    return re.match(text).hasMatch();
}

// Creates the file only when nothing of that name exists; never through a link.
int create_exclusive(const QString &path) {
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// Writes the response once; answers whether it was written.
bool write_response(const QString &path, int returncode, bool timed_out, const std::optional<QString> &error) {
    Json response = Json::object();
    response["returncode"] = returncode;
    response["timed_out"] = timed_out;
    if (error) response["error"] = error->toStdString();
    const std::string text = json_dump(response, -1);
    // The exclusive create means an existing response is never overwritten: a second call for the
    // same path returns false and the first file stays as it is.
    const int fd = create_exclusive(path);
    if (fd < 0) return false;
    size_t written = 0;
    while (written < text.size()) {
        // write may take fewer bytes than offered, so the loop goes on from the count already
        // written. An error ends it early and the length comparison below then answers false.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += size_t(n);
    }
    ::close(fd);
    return written == text.size();
}

}  // namespace

BrokerContext default_broker_context() {
    BrokerContext context;
    // Made absolute here because _validate_executable builds its candidate paths from this root
    // and compares them with an absolute path.
    context.application_root = absolute_lexical(velmora::application_root());
    context.packaged = running_packaged();
    return context;
}

// Accepts only <temp root>/<BROKER_FOLDER_PREFIX + something>/request.json and returns it as an
// absolute path. The name is checked before the file system is touched; every failure throws
// BrokerRefusal, and nothing is written here.
QString _validate_request_location(const QString &argument, const BrokerContext &context) {
    Q_UNUSED(context);
    if (argument.isEmpty() || has_zero_character(argument)) throw BrokerRefusal("invalid broker request path");
    const QString request = absolute_lexical(argument);
    const QString temp_root = system_temp_root();
    const QFileInfo request_info(request);
    if (request_info.fileName() != QLatin1String("request.json"))
        throw BrokerRefusal("broker request must be named request.json");
    const QString folder = request_info.path();
    const QString folder_name = QFileInfo(folder).fileName();
    // The prefix alone is not enough; at least one more character must follow it.
    if (!folder_name.startsWith(BROKER_FOLDER_PREFIX) || folder_name.size() <= BROKER_FOLDER_PREFIX.size())
        throw BrokerRefusal("broker request directory has an invalid name");
    // The folder must sit directly in the temp root, so a correctly named folder one level deeper
    // is refused.
    if (!same_path(QFileInfo(folder).path(), temp_root))
        throw BrokerRefusal("broker request directory is outside the system temp root");
    // isDir and isFile follow links, so a link to a proper folder or file passes here; the two
    // calls after this one refuse it.
    if (!QFileInfo(folder).isDir() || !request_info.isFile())
        throw BrokerRefusal("broker request path is not a regular file");
    require_plain_path(folder, QStringLiteral("broker request directory"));
    require_plain_path(request, QStringLiteral("broker request"));
    const struct stat request_status = entry_status(request);
    if (!S_ISREG(request_status.st_mode)) throw BrokerRefusal("broker request is not a regular file");
    // Only the user who runs the broker may have written the request, and
    // nobody else may add entries to its folder.
    const struct stat folder_status = entry_status(folder);
    if (folder_status.st_uid != ::geteuid() || request_status.st_uid != ::geteuid())
        throw BrokerRefusal("broker request is not owned by the current user");
    // Only the write bits of group and others count: 0755 passes, while 0775 leaves 0020 after the
    // mask and is refused.
    if ((folder_status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        throw BrokerRefusal("broker request directory is not private");
    if (request_status.st_size > BROKER_MAX_REQUEST_BYTES) throw BrokerRefusal("broker request exceeds the size limit");
    // The plain-path checks above looked at the folder and the file only; this one covers the
    // components above them as well.
    if (!resolves_to_itself(request)) throw BrokerRefusal("broker request resolves through an indirect path");
    return request;
}

// Expects a path already accepted by _validate_request_location. Reads and checks the whole
// request before returning, and creates no file: the output slots are only required to be free.
BrokerRequest _read_validated_request(const QString &request_path, const BrokerContext &context) {
    const QByteArray bytes =
        read_small_file(request_path, BROKER_MAX_REQUEST_BYTES, QStringLiteral("broker request exceeds the size limit"));
    Json data;
    try {
        // Thrown inside the try so that it is reported as invalid JSON like any other parse error.
        if (bytes.startsWith("\xEF\xBB\xBF")) throw ValueError("a byte-order mark is not allowed");
        data = json_parse(std::string_view(bytes.constData(), size_t(bytes.size())));
    } catch (const std::exception &e) {
        throw BrokerRefusal(QStringLiteral("invalid broker request JSON: ") + QString::fromUtf8(e.what()));
    }
    if (!data.is_object()) throw BrokerRefusal("broker request must be a JSON object");
    // Unknown keys are refused rather than ignored, so a misspelled "timeout" cannot silently run
    // with the default.
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string &key = it.key();
        if (key != "schema" && key != "executable" && key != "arguments" && key != "timeout")
            throw BrokerRefusal("broker request contains unsupported fields");
    }
    const auto schema = data.find("schema");
    if (schema == data.end() || schema->is_boolean() || !schema->is_number() ||
        schema->get<double>() != double(BROKER_REQUEST_SCHEMA))
        throw BrokerRefusal("unsupported broker request schema");

    BrokerRequest request;
    request.request_path = request_path;
    request.work_root = QFileInfo(request_path).path();
    const auto executable = data.find("executable");
    if (executable == data.end() || !executable->is_string())
        throw BrokerRefusal("invalid FFmpeg executable path");
    request.executable = _validate_executable(json_qstring(*executable), context);

    const auto arguments = data.find("arguments");
    if (arguments == data.end() || !arguments->is_array() || arguments->size() > size_t(BROKER_MAX_ARGUMENT_COUNT))
        throw BrokerRefusal("invalid broker argument list");
    qint64 total_bytes = 0;
    // Types are checked in a pass of their own, so a non-string late in the list is reported ahead
    // of an overlong argument before it, and the string access below cannot meet another type.
    for (const Json &item : *arguments) {
        if (!item.is_string()) throw BrokerRefusal("broker arguments must be strings");
    }
    for (const Json &item : *arguments) {
        const std::string &raw = item.get_ref<const std::string &>();
        const QString text = QString::fromStdString(raw);
        // The two limits use different units: length is counted in code points, the total in UTF-8
        // bytes. One "あ" adds 1 to the length and 3 to the total.
        if (has_zero_character(text) || text.toUcs4().size() > BROKER_MAX_ARGUMENT_LENGTH)
            throw BrokerRefusal("invalid broker argument");
        total_bytes += qint64(raw.size());
        request.arguments << text;
    }
    if (total_bytes > BROKER_MAX_ARGUMENT_BYTES) throw BrokerRefusal("broker arguments exceed the size limit");

    double timeout = BROKER_DEFAULT_TIMEOUT;
    if (const auto value = data.find("timeout"); value != data.end()) {
        if (value->is_boolean() || !value->is_number() || std::isnan(value->get<double>()))
            throw BrokerRefusal("invalid broker timeout");
        timeout = value->get<double>();
    }
    // Out-of-range values are clamped, not refused: 0.1 becomes 0.25 and 100 becomes 30. NaN had
    // to be refused above because it does not order against the bounds.
    request.timeout = std::min(30.0, std::max(0.25, timeout));

    const QDir work(request.work_root);
    request.stdout_path = work.filePath(QStringLiteral("stdout.bin"));
    request.stderr_path = work.filePath(QStringLiteral("stderr.bin"));
    request.response_path = work.filePath(QStringLiteral("response.json"));
    // Links count as occupied slots too. If response.json is the one that exists, the refusal
    // cannot be written either, and the caller learns of it from the exit code alone.
    for (const QString &path : {request.stdout_path, request.stderr_path, request.response_path})
        if (entry_present(path))
            throw BrokerRefusal(QStringLiteral("broker output slot already exists: ") + QFileInfo(path).fileName());
    return request;
}

// The request can only select one of the known engine locations, not introduce a new one. The path
// must equal a candidate under the application root or pass the development cache checks; the
// return value is the path to launch.
QString _validate_executable(const QString &executable, const BrokerContext &context) {
    if (executable.isEmpty() || has_zero_character(executable)) throw BrokerRefusal("invalid FFmpeg executable path");
    const QString path = absolute_lexical(executable);
    const QString root = context.application_root;
    require_plain_path(root, QStringLiteral("application root"));

    static const QStringList candidates{
        QStringLiteral("program/ffmpeg-lgpl/ffmpeg.exe"), QStringLiteral("program/ffmpeg-lgpl/ffmpeg"),
        QStringLiteral("program/ffmpeg-gpl/ffmpeg.exe"), QStringLiteral("program/ffmpeg-gpl/ffmpeg")};
    QString matched;
    for (const QString &relative : candidates) {
        // The candidate built from the root is kept, not the requested spelling, so the later
        // checks and the launch use the same text.
        const QString candidate = QDir::cleanPath(QDir(root).filePath(relative));
        if (same_path(candidate, path)) {
            matched = candidate;
            break;
        }
    }
    if (matched.isEmpty()) {
        // An empty result means the cache does not apply to this path and leads to the general
        // refusal below. A cache that applies but fails a check throws its own, more specific
        // message.
        if (const auto accepted = _validate_development_cache_executable(path, context)) return *accepted;
        throw BrokerRefusal("executable is outside Velmora's trusted FFmpeg engines");
    }
    const QString engine_folder = QFileInfo(matched).path();
    const QString program_folder = QFileInfo(engine_folder).path();
    // Presence is tested first so that a missing level gets a named message instead of the
    // system's error text from require_plain_path.
    if (!entry_present(program_folder)) throw BrokerRefusal("program directory does not exist");
    if (!entry_present(engine_folder)) throw BrokerRefusal("FFmpeg engine directory does not exist");
    if (!entry_present(matched)) throw BrokerRefusal("FFmpeg executable does not exist");
    require_plain_path(program_folder, QStringLiteral("program directory"));
    require_plain_path(engine_folder, QStringLiteral("FFmpeg engine directory"));
    require_plain_path(matched, QStringLiteral("FFmpeg executable"));
    if (!is_regular_entry(matched)) throw BrokerRefusal("FFmpeg executable is not a regular file");
    if (!resolves_to_itself(matched)) throw BrokerRefusal("FFmpeg executable resolves through an indirect path");
    return matched;
}

// Returns nothing when the cache does not apply: a packaged run, an unset variable, or an
// executable outside the configured folder. Past that point every failed check throws. The
// expected layout is <LOCALAPPDATA>/Velmora/DevCache/ffmpeg-lgpl/<64 hex
// digits>/program/ffmpeg-lgpl/ffmpeg, checked from the innermost folder outwards.
std::optional<QString> _validate_development_cache_executable(const QString &executable,
                                                              const BrokerContext &context) {
    if (context.packaged) return std::nullopt;
    const QString configured = qEnvironmentVariable("VELMORA_DEV_FFMPEG_LGPL_ROOT").trimmed();
    const QString local = qEnvironmentVariable("LOCALAPPDATA").trimmed();
    if (configured.isEmpty() || local.isEmpty()) return std::nullopt;
    // Two leading slashes or backslashes mark a network share, which can count as absolute and so
    // needs its own test.
    static const QRegularExpression unc(QStringLiteral("^[\\\\/]{2}"));
    if (!QDir::isAbsolutePath(configured) || unc.match(configured).hasMatch())
        throw BrokerRefusal("development FFmpeg cache root must be an absolute local path");
    if (!QDir::isAbsolutePath(local) || unc.match(local).hasMatch())
        throw BrokerRefusal("LOCALAPPDATA must be an absolute local path");
    const QString path = absolute_lexical(executable);
    const QString engine_folder = QFileInfo(path).path();
    if (!same_path(engine_folder, absolute_lexical(configured))) return std::nullopt;

    const QString program_folder = QFileInfo(engine_folder).path();
    if (QFileInfo(engine_folder).fileName().toLower() != QLatin1String("ffmpeg-lgpl") ||
        QFileInfo(program_folder).fileName().toLower() != QLatin1String("program"))
        throw BrokerRefusal("development FFmpeg cache has an invalid engine layout");
    const QString content = QFileInfo(program_folder).path();
    // This folder name is the identity of the cache: it must equal both engine_sha256 in the
    // metadata and the digest computed from the "files" table.
    const QString content_id = QFileInfo(content).fileName().toLower();
    if (!is_hex64(content_id)) throw BrokerRefusal("development FFmpeg cache is not content-addressed");
    const QString local_root = absolute_lexical(local);
    const QString cache_parent = QDir(local_root).filePath(QStringLiteral("Velmora/DevCache/ffmpeg-lgpl"));
    if (!same_path(QFileInfo(content).path(), cache_parent))
        throw BrokerRefusal("development FFmpeg cache is outside LOCALAPPDATA");
    // Each level from LOCALAPPDATA down to the executable is examined separately, because lstat
    // reports a link only when it is the last component.
    for (const QString &entry :
         {local_root, QDir(local_root).filePath(QStringLiteral("Velmora")),
          QDir(local_root).filePath(QStringLiteral("Velmora/DevCache")), cache_parent, content, program_folder,
          engine_folder, path}) {
        if (!entry_present(entry)) throw BrokerRefusal("development FFmpeg cache path does not exist");
        require_plain_path(entry, QStringLiteral("development FFmpeg cache path"));
    }
    const QString name = QFileInfo(path).fileName().toLower();
    if (name != QLatin1String("ffmpeg.exe") && name != QLatin1String("ffmpeg"))
        throw BrokerRefusal("development cache broker may launch only ffmpeg");

    const QString metadata_path = QDir(content).filePath(QStringLiteral(".velmora-dev-cache.json"));
    if (!entry_present(metadata_path)) throw BrokerRefusal("development FFmpeg cache metadata is missing");
    require_plain_path(metadata_path, QStringLiteral("development FFmpeg cache metadata"));
    if (!is_regular_entry(metadata_path)) throw BrokerRefusal("development FFmpeg cache metadata is missing");
    const QByteArray bytes = read_small_file(metadata_path, BROKER_MAX_REQUEST_BYTES,
                                             QStringLiteral("development FFmpeg cache metadata exceeds the size limit"));
    Json metadata;
    try {
        metadata = json_parse(std::string_view(bytes.constData(), size_t(bytes.size())));
    } catch (const std::exception &e) {
        throw BrokerRefusal(QStringLiteral("development FFmpeg cache metadata is invalid: ") + QString::fromUtf8(e.what()));
    }
    // The order of the conditions matters: each key is known to exist before it is indexed, since
    // indexing a non-const JSON object with an unknown key would add it.
    const bool shaped = metadata.is_object() && metadata.contains("files") && metadata["files"].is_object() &&
                        metadata.contains("schema") && !metadata["schema"].is_boolean() &&
                        metadata["schema"].is_number() && metadata["schema"].get<double>() == 2.0 &&
                        metadata.contains("engine_sha256") && metadata["engine_sha256"].is_string() &&
                        json_qstring(metadata["engine_sha256"]).toLower() == content_id;
    if (!shaped) throw BrokerRefusal("development FFmpeg cache identity is invalid");
    const Json &files = metadata["files"];

    // Content digest of "files": entries in the order of their lower-cased
    // names, each "name NUL digest LF".
    std::vector<std::pair<QString, QString>> entries;
    for (auto it = files.begin(); it != files.end(); ++it) {
        // A value that is not a string becomes empty text and fails the digest test on the next
        // line.
        const QString digest = it->is_string() ? json_qstring(*it).toLower() : QString();
        if (!is_hex64(digest)) throw BrokerRefusal("development FFmpeg cache metadata contains an invalid hash");
        entries.emplace_back(QString::fromStdString(it.key()), digest);
    }
    // The sort key is the name as written, before backslashes are replaced. Changing the key or
    // the order changes the digest, and existing cache folders would no longer match their names.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto &a, const auto &b) { return a.first.toLower() < b.first.toLower(); });
    QCryptographicHash content_hash(QCryptographicHash::Sha256);
    for (const auto &[entry_name, digest] : entries) {
        content_hash.addData(QString(entry_name).replace(QLatin1Char('\\'), QLatin1Char('/')).toUtf8());
        // The length is given explicitly because "\0" taken as a C string would be empty and add
        // nothing.
        content_hash.addData(QByteArrayView("\0", 1));
        content_hash.addData(digest.toLatin1());
        content_hash.addData(QByteArrayView("\n", 1));
    }
    if (QString::fromLatin1(content_hash.result().toHex()) != content_id)
        throw BrokerRefusal("development FFmpeg cache identity is invalid");

    QStringList artifact_names;
    QString executable_digest;
    for (const auto &[entry_name, digest] : entries) {
        const QString normalised = QString(entry_name).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!normalised.startsWith(QLatin1String("program/ffmpeg-lgpl/"), Qt::CaseInsensitive))
            throw BrokerRefusal("development FFmpeg cache metadata has an invalid artifact path");
        // "program/ffmpeg-lgpl/ffmpeg.exe" leaves "ffmpeg.exe". A remainder with another slash is
        // refused, because the folder listing below covers one level only.
        const QString rest = normalised.mid(QStringLiteral("program/ffmpeg-lgpl/").size());
        if (rest.isEmpty() || rest.contains(QLatin1Char('/')))
            throw BrokerRefusal("development FFmpeg cache metadata has a nested artifact");
        if (artifact_names.contains(rest.toLower()))
            throw BrokerRefusal("development FFmpeg cache metadata has case-colliding artifacts");
        artifact_names << rest.toLower();
        // Stays empty if the metadata does not list the executable; the comparison of the two name
        // sets then refuses, as the file itself is in the folder.
        if (rest.toLower() == name) executable_digest = digest;
    }
    QStringList present;
    // Hidden and system entries are listed as well, so an unlisted file of that kind also makes
    // the sets differ.
    for (const QString &entry :
         QDir(engine_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString entry_path = QDir(engine_folder).filePath(entry);
        require_plain_path(entry_path, QStringLiteral("development FFmpeg artifact"));
        if (!is_regular_entry(entry_path))
            throw BrokerRefusal("development FFmpeg cache contains a non-regular artifact");
        present << entry.toLower();
    }
    // Both lists are lower-case and sorted, so equality means the same names on both sides: one
    // extra or one missing file is enough to refuse.
    present.sort();
    artifact_names.sort();
    if (present != artifact_names) throw BrokerRefusal("development FFmpeg cache artifact set does not match metadata");

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw BrokerRefusal(file.errorString());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    while (!file.atEnd()) {
        const QByteArray block = file.read(1024 * 1024);
        // An empty block alone does not tell a failure from the end of the file, so the error
        // state decides; without it a failing read could keep the loop going.
        if (block.isEmpty() && file.error() != QFileDevice::NoError) throw BrokerRefusal(file.errorString());
        hash.addData(block);
    }
    if (QString::fromLatin1(hash.result().toHex()) != executable_digest)
        throw BrokerRefusal("development FFmpeg executable hash does not match metadata");
    return path;
}

// The exit code tells how the broker fared, not the engine: an engine that failed or timed out
// still gives BROKER_EXIT_OK, with the details in response.json. BROKER_EXIT_REFUSED means nothing
// was started, and BROKER_EXIT_FAILURE covers errors after the request was accepted.
int audit_broker_main(const QStringList &arguments, const BrokerContext &context) {
    if (arguments.size() != 1) return BROKER_EXIT_USAGE;
    QString request_path;
    try {
        request_path = _validate_request_location(arguments.first(), context);
    } catch (const std::exception &) {
        return BROKER_EXIT_REFUSED;  // a refused location gets nothing written into it
    }
    // Built here because request.response_path is not available when reading the request throws.
    const QString response_path = QDir(QFileInfo(request_path).path()).filePath(QStringLiteral("response.json"));

    BrokerRequest request;
    try {
        request = _read_validated_request(request_path, context);
    } catch (const Error &e) {
        write_response(response_path, -1, false, e.message());
        return BROKER_EXIT_REFUSED;
    } catch (const std::exception &e) {
        write_response(response_path, -1, false, QString::fromUtf8(e.what()));
        return BROKER_EXIT_REFUSED;
    }

    int out_fd = -1;
    int err_fd = -1;
    // Resetting both to -1 makes a repeated call harmless. The handler below may run after the
    // descriptors were closed, and closing the old numbers again could hit an unrelated file.
    const auto close_outputs = [&] {
        if (out_fd >= 0) ::close(out_fd);
        if (err_fd >= 0) ::close(err_fd);
        out_fd = err_fd = -1;
    };
    try {
        // Validation saw these slots free, but the exclusive create is what settles it at the
        // moment of use.
        out_fd = create_exclusive(request.stdout_path);
        if (out_fd < 0) throw IoError(errno_text(errno) + QStringLiteral(": stdout.bin"));
        err_fd = create_exclusive(request.stderr_path);
        if (err_fd < 0) throw IoError(errno_text(errno) + QStringLiteral(": stderr.bin"));

        const QString engine_folder = QFileInfo(request.executable).path();
        EngineSpawn spawn;
        spawn.executable = request.executable;
        spawn.arguments = request.arguments;
        spawn.working_folder = engine_folder;
        spawn.environment = _isolated_child_environment(engine_folder);
        spawn.stdout_fd = out_fd;
        spawn.stderr_fd = err_fd;
        spawn.die_with_parent = true;
        QString error;
        const pid_t pid = spawn_engine_process(spawn, &error);
        if (pid < 0) throw IoError(error);
        close_outputs();

        // A steady clock, so that a change of the system time neither shortens nor extends the
        // timeout.
        const auto started = std::chrono::steady_clock::now();
        bool timed_out = false;
        std::optional<int> code;
        for (;;) {
            // Polled before the time is compared, so an engine that has ended by the deadline is
            // reported with its own code and not as timed out. With a timeout of 0.25 and steps of
            // 50 ms, the limit is noticed at about the sixth poll.
            code = poll_engine_exit(pid);
            if (code) break;
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            if (elapsed >= request.timeout) {
                // No polite request: an engine that overran is ended at once.
                timed_out = true;
                signal_engine_process(pid, SIGKILL, true);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Reached without a code only after the kill above; the exit takes a moment to become
        // visible. If it still does not show, one more kill and one last poll follow.
        if (!code) code = wait_engine_exit(pid, 0.5);
        if (!code) {
            signal_engine_process(pid, SIGKILL, true);
            code = poll_engine_exit(pid);
        }
        // Without an exit code the response carries -9, the negated number of SIGKILL.
        if (!write_response(request.response_path, code.value_or(-9), timed_out, std::nullopt))
            throw IoError(QStringLiteral("could not write the broker response"));
        return BROKER_EXIT_OK;
    } catch (const std::exception &e) {
        close_outputs();
        // The result is ignored: if a response file already exists, this write does nothing and
        // only the exit code reports the failure.
        write_response(request.response_path, -1, false, QString::fromUtf8(e.what()));
        return BROKER_EXIT_FAILURE;
    }
}

}  // namespace velmora::engines
