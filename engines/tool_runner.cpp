/*
 * Runs an engine executable as a child process with a time limit, directly or through a broker
 * process, and reads version lines and component tables from the text it prints. Both roads
 * resolve the executable, test for cancellation, spawn, then poll until exit, cancellation or
 * deadline; a process still running is ended before its output is read into a ToolResult. A run
 * that cannot start is reported as a result with return code -1, or as cancelled when cancellation
 * was requested meanwhile. The broker road exchanges files in a temporary folder that has to exist
 * until the results are read.
 */
#include "engines/tool_runner.h"

#include "core/clock.h"
#include "core/json.h"
#include "engines/engine_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace velmora::engines {

namespace {

// `started` has to be an earlier reading of monotonic_seconds: 2.0 read at 2.25 gives 250.
double elapsed_ms_since(double started) { return (monotonic_seconds() - started) * 1000.0; }

// One poll step: on the event when there is one, so that setting it ends
// the wait at once.
void poll_wait(const CancelEvent *cancel_event) {
    // The event waits in milliseconds, the plain sleep in seconds. Without an event, a cancel
    // callback is asked again only after the full interval.
    if (cancel_event)
        cancel_event->wait(TOOL_POLL_INTERVAL * 1000.0);
    else
        std::this_thread::sleep_for(std::chrono::duration<double>(TOOL_POLL_INTERVAL));
}

// canonicalFilePath is empty for a path that does not exist; the cleaned absolute path then stands
// in, so that a failure can still name the executable.
QString resolved_executable(const QString &executable) {
    const QFileInfo info(executable);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// Closes the descriptor on every way out, early failures included; a negative value means there is
// nothing to close. It must not be copied, or both copies would close the same descriptor.
struct FdCloser {
    int fd = -1;
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
};

// Ends a process that overran or was cancelled: a polite request, then the
// kill signal to its whole group so that its own children end too.
std::optional<int> end_process(pid_t pid) {
    signal_engine_process(pid, SIGTERM, false);
    if (const auto code = wait_engine_exit(pid, TERMINATE_GRACE)) return code;
    signal_engine_process(pid, SIGKILL, true);
    // Still empty when the exit is not seen within the second grace period, so callers supply a
    // code of their own. The whole call can wait up to twice TERMINATE_GRACE.
    return wait_engine_exit(pid, TERMINATE_GRACE);
}

}  // namespace

ToolResult _cancelled_tool_result(const QString &executable, const QStringList &arguments) {
    ToolResult result;
    result.executable = executable;
    result.arguments = arguments;
    result.returncode = -1;
    result.stderr_text = AUDIT_CANCELLED_TEXT;
    result.cancelled = true;
    result.duration_ms = 0.0;
    return result;
}

// Keeps whatever the audit has gathered so far. It may be called repeatedly: status and duration
// are refreshed, but the warning is added only once.
EngineAudit &_mark_audit_cancelled(EngineAudit &audit, double started_seconds) {
    audit.cancelled = true;
    audit.available = false;
    audit.status = QStringLiteral("cancelled");
    audit.duration_ms = elapsed_ms_since(started_seconds);
    for (const auto &issue : audit.issues)
        if (issue.code == QLatin1String("audit_cancelled")) return audit;
    audit.issues.push_back({QStringLiteral("warning"), QStringLiteral("audit_cancelled"),
                            QStringLiteral("FFmpeg engine audit was cancelled")});
    return audit;
}

double _bounded_timeout(double value, double maximum) {
    // Without this test NaN would end as the minimum, because std::max keeps its first argument
    // when the comparison is false. Infinity needs no such case and gives `maximum`; zero and
    // negative values are raised to MIN_TOOL_TIMEOUT.
    if (std::isnan(value)) return maximum;
    return std::min(maximum, std::max(MIN_TOOL_TIMEOUT, value));
}

// Text that is not a number, empty text included, gives `maximum`; \" 5 \" is trimmed and bounded
// as 5.
double _bounded_timeout(const QString &value, double maximum) {
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    return ok ? _bounded_timeout(number, maximum) : maximum;
}

double _encoder_smoke_timeout(const QString &name, double requested) {
    const QString encoder = name.trimmed().toLower();
    double cap = _MAX_SMOKE_TIMEOUT;
    // Tested before the hardware set so that this encoder gets its own cap even if the set holds
    // it too.
    if (encoder == QLatin1String("h264_mf"))
        cap = _MAX_MEDIA_FOUNDATION_SMOKE_TIMEOUT;
    else if (HARDWARE_ENCODERS.count(encoder))
        cap = _MAX_HARDWARE_SMOKE_TIMEOUT;
    return _bounded_timeout(requested, cap);
}

ToolResult run_tool(const QString &executable, const QStringList &arguments, double timeout, const QString &cwd,
                    const CancelEvent *cancel_event, const CancelRequested &cancel_requested, qint64 capture_limit) {
    const QString program = resolved_executable(executable);
    // _MAX_QUERY_TIMEOUT is a ceiling for every caller: a larger request is cut to it silently.
    const double bounded = _bounded_timeout(timeout, _MAX_QUERY_TIMEOUT);
    const double started = monotonic_seconds();
    if (_is_cancelled(cancel_event, cancel_requested)) return _cancelled_tool_result(program, arguments);

    ToolResult result;
    result.executable = program;
    result.arguments = arguments;
    // Cancellation is asked again here, so that a start that fails while the user cancels is
    // reported as cancelled and not as an engine fault.
    const auto failed = [&](const QString &description) {
        if (_is_cancelled(cancel_event, cancel_requested)) return _cancelled_tool_result(program, arguments);
        result.returncode = -1;
        result.stderr_text = description;
        result.duration_ms = elapsed_ms_since(started);
        return result;
    };

    QString error;
    // Output goes to files instead of pipes: the loop below only polls for the exit, and an engine
    // filling an undrained pipe would block until the deadline.
    FdCloser out{anonymous_capture_file(&error)};
    if (out.fd < 0) return failed(error);
    FdCloser err{anonymous_capture_file(&error)};
    if (err.fd < 0) return failed(error);

    const QString engine_folder = QFileInfo(program).absolutePath();
    EngineSpawn spawn;
    spawn.executable = program;
    spawn.arguments = arguments;
    spawn.working_folder = cwd.isEmpty() ? engine_folder : resolved_executable(cwd);
    spawn.environment = _isolated_child_environment(engine_folder);
    spawn.stdout_fd = out.fd;
    spawn.stderr_fd = err.fd;
    const pid_t pid = spawn_engine_process(spawn, &error);
    if (pid < 0) return failed(error);
    // The deadline counts from here, so preparing and spawning do not use up the engine's time.
    // duration_ms counts from `started` and can therefore exceed the timeout.
    const double process_started = monotonic_seconds();

    std::optional<int> code;
    for (;;) {
        // The exit is tested first: an engine that has finished by the time cancellation is
        // noticed keeps its real code, and neither flag is set.
        code = poll_engine_exit(pid);
        if (code) break;
        if (_is_cancelled(cancel_event, cancel_requested)) {
            result.cancelled = true;
            break;
        }
        // Reached only when not cancelled, so at most one of the two flags is ever set.
        if (monotonic_seconds() - process_started >= bounded) {
            result.timed_out = true;
            break;
        }
        poll_wait(cancel_event);
    }
    // The code is empty only after cancellation or time-out. The flag stays set even if the
    // process then exits with 0, so succeeded() is still false.
    if (!code) code = end_process(pid);

    // If no exit was seen even after the kill signal, -9 stands for it, the negated number of
    // SIGKILL.
    result.returncode = code.value_or(-9);
    result.stdout_text = read_capture_tail(out.fd, capture_limit);
    result.stderr_text = read_capture_tail(err.fd, capture_limit);
    result.duration_ms = elapsed_ms_since(started);
    return result;
}

ToolResult run_tool_brokered(const QString &executable, const QStringList &arguments, double timeout,
                             const QString &cwd, const CancelEvent *cancel_event,
                             const CancelRequested &cancel_requested) {
#ifdef Q_OS_WIN
    // The broker request has no field for a working folder.
    Q_UNUSED(cwd);
    return _run_tool_through_broker(_broker_launch_command(), executable, arguments, timeout, cancel_event,
                                    cancel_requested);
#else
    // Process creation here cannot block on a scanner, and there are no job
    // objects to tie the engine to a broker: the engine runs directly.
    return run_tool(executable, arguments, timeout, cwd, cancel_event, cancel_requested);
#endif
}

// The broker is this same program started with an internal switch; _run_tool_through_broker
// appends the request path as the last argument. An empty list means that no broker can be
// started.
QStringList _broker_launch_command() {
    QString self;
    // applicationFilePath needs an application object; without one, the kernel's link to the
    // running executable is used where the platform has it.
    if (QCoreApplication::instance()) self = QCoreApplication::applicationFilePath();
#ifndef Q_OS_WIN
    if (self.isEmpty()) self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
#endif
    if (self.isEmpty()) return {};
    const QFileInfo info(resolved_executable(self));
    if (!info.isFile() || info.isSymLink()) return {};
    return {info.absoluteFilePath(), QStringLiteral("--internal-ffmpeg-audit-broker")};
}

namespace {

// A file that is missing or is itself a link gives empty text, so a broker that ended before
// writing its output simply yields none.
QString read_file_tail(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    FdCloser closer{fd};
    return read_capture_tail(fd, _MAX_CAPTURE_BYTES);
}

// Every problem gives an empty object, so the lookups in the caller find nothing and its fallbacks
// apply.
Json read_response(const QString &path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink()) return Json::object();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Json::object();
    try {
        // At most 1 MiB is read; an object cut off there does not parse and counts as no response.
        Json parsed = json_parse(file.read(1024 * 1024).toStdString());
        return parsed.is_object() ? parsed : Json::object();
    } catch (...) {
        return Json::object();
    }
}

}  // namespace

// The request goes out as request.json, whose path is the broker's last argument; the answer is
// read from stdout.bin, stderr.bin and response.json in the same folder.
ToolResult _run_tool_through_broker(const QStringList &broker_command, const QString &executable,
                                    const QStringList &arguments, double timeout, const CancelEvent *cancel_event,
                                    const CancelRequested &cancel_requested) {
    const QString program = resolved_executable(executable);
    const double started = monotonic_seconds();
    if (_is_cancelled(cancel_event, cancel_requested)) return _cancelled_tool_result(program, arguments);
    const double bounded = _bounded_timeout(timeout, _MAX_QUERY_TIMEOUT);

    ToolResult result;
    result.executable = program;
    result.arguments = arguments;
    if (broker_command.isEmpty()) {
        result.returncode = -1;
        result.stderr_text = QStringLiteral("FFmpeg audit broker is not packaged");
        result.duration_ms = elapsed_ms_since(started);
        return result;
    }

    // A private folder with an unpredictable name: nobody else can place
    // or swap a request or an output in it.
    const QString temp_root = QFileInfo(QDir::tempPath()).canonicalFilePath();
    // mkdtemp overwrites the six X characters in place, so it needs this writable buffer, which
    // afterwards holds the real folder name.
    QByteArray pattern = QFile::encodeName(QDir(temp_root).filePath(BROKER_WORK_PREFIX + QStringLiteral("XXXXXX")));
    if (!::mkdtemp(pattern.data())) {
        if (_is_cancelled(cancel_event, cancel_requested)) return _cancelled_tool_result(program, arguments);
        result.returncode = -1;
        result.stderr_text = QStringLiteral("FFmpeg audit broker failed: ") + QString::fromLocal8Bit(std::strerror(errno));
        result.duration_ms = elapsed_ms_since(started);
        return result;
    }
    const QString work = QFile::decodeName(pattern);
    // Declared as soon as the folder exists, so that each later return removes it with its
    // contents; everything needed from it has to be read before returning.
    struct FolderRemover {
        QString path;
        ~FolderRemover() { QDir(path).removeRecursively(); }
    } remover{work};

    const auto failure = [&](const QString &description) {
        if (_is_cancelled(cancel_event, cancel_requested)) return _cancelled_tool_result(program, arguments);
        ToolResult failed = result;
        failed.returncode = -1;
        failed.stderr_text = QStringLiteral("FFmpeg audit broker failed: ") + description;
        failed.duration_ms = elapsed_ms_since(started);
        return failed;
    };

    Json request = Json::object();
    request["schema"] = 1;
    request["executable"] = program.toStdString();
    Json list = Json::array();
    for (const QString &argument : arguments) list.push_back(argument.toStdString());
    request["arguments"] = list;
    // The bounded value is sent, so the broker is given the same limit that the deadline below
    // builds on.
    request["timeout"] = bounded;
    const QString request_path = QDir(work).filePath(QStringLiteral("request.json"));
    {
        // The inner scope closes the file, and so flushes it, before the broker starts; otherwise
        // the broker could read an incomplete request.
        QFile file(request_path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return failure(file.errorString());
        const QByteArray bytes = QByteArray::fromStdString(json_dump(request, -1));
        if (file.write(bytes) != bytes.size()) return failure(file.errorString());
    }

    EngineSpawn spawn;
    spawn.executable = broker_command.first();
    spawn.arguments = broker_command.mid(1);
    spawn.arguments << request_path;
    spawn.working_folder = QFileInfo(spawn.executable).absolutePath();
    // The broker is the program itself and gets the full environment, whereas run_tool gives an
    // engine the isolated one.
    spawn.environment = QProcessEnvironment::systemEnvironment().toStringList();
    QString error;
    const pid_t pid = spawn_engine_process(spawn, &error);
    if (pid < 0) return failure(error);
    const double broker_started = monotonic_seconds();

    std::optional<int> code;
    bool cancelled = false;
    bool overran = false;
    for (;;) {
        code = poll_engine_exit(pid);
        if (code) break;
        if (_is_cancelled(cancel_event, cancel_requested)) {
            cancelled = true;
            break;
        }
        // The allowance lets the broker stop an overrunning engine and write its response before
        // it is ended itself: with a timeout of 10 it gets 10 seconds plus BROKER_ALLOWANCE.
        if (monotonic_seconds() - broker_started >= bounded + BROKER_ALLOWANCE) {
            overran = true;
            break;
        }
        poll_wait(cancel_event);
    }
    if (!code) code = end_process(pid);

    // Read only now that the broker has exited or been ended; after a cancellation or overrun,
    // whatever was written so far is still kept.
    const QString out = read_file_tail(QDir(work).filePath(QStringLiteral("stdout.bin")));
    const QString err = read_file_tail(QDir(work).filePath(QStringLiteral("stderr.bin")));
    const Json response = read_response(QDir(work).filePath(QStringLiteral("response.json")));
    result.stdout_text = out;
    result.duration_ms = elapsed_ms_since(started);
    // Cancellation outranks the response: its return code and time-out flag are ignored.
    if (cancelled) {
        result.returncode = -1;
        result.stderr_text = err.isEmpty() ? QStringLiteral("FFmpeg broker cancelled") : err;
        result.cancelled = true;
        return result;
    }
    // The return code in the response comes first; the broker's own exit code counts only when
    // there is no integer there, and -1 when that is unknown too.
    const auto rc = response.find("returncode");
    if (rc != response.end() && rc->is_number_integer())
        result.returncode = rc->get<int>();
    else
        result.returncode = code.value_or(-1);
    const auto timed = response.find("timed_out");
    // The type is tested before get<bool>(), which would throw on another type. Either side may
    // report the time-out: this loop or the broker.
    result.timed_out = overran || (timed != response.end() && timed->is_boolean() && timed->get<bool>());
    QString response_error;
    if (const auto it = response.find("error"); it != response.end() && it->is_string())
        response_error = json_qstring(*it);
    // The response's error text is used only when the captured error output is empty.
    result.stderr_text = err.isEmpty() ? response_error : err;
    return result;
}

// `runner` has to hold a target: calling an empty std::function throws std::bad_function_call.
ToolResult _run(const Runner &runner, const QString &executable, const QStringList &arguments, double timeout,
                const QString &cwd) {
    return runner(executable, arguments, timeout, cwd);
}

std::pair<QString, QString> parse_version_line(const QString &output, const QString &binary_name) {
    const QString name = binary_name.trimmed();
    const QRegularExpression pattern(QStringLiteral("^\\s*") + QRegularExpression::escape(name) +
                                         QStringLiteral("\\s+version\\s+(\\S+)"),
                                     QRegularExpression::CaseInsensitiveOption);
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        QString clean = line;
        if (clean.endsWith(QLatin1Char('\r'))) clean.chop(1);
        const auto match = pattern.match(clean);
        if (match.hasMatch()) return {clean.trimmed(), match.captured(1)};
    }
    return {};
}

// Collects names only between the wanted heading and the next known heading. The row \"..C scale
// V->V\" in the filter table gives \"scale\". Names keep their case, and duplicates merge in the
// set.
std::set<QString> parse_component_names(const QString &output, const QString &table_name) {
    const QString table = table_name.trimmed().toLower();
    if (table != QLatin1String("filters") && table != QLatin1String("encoders"))
        throw ValueError(QStringLiteral("unsupported FFmpeg table: ") + table_name);
    const bool filters = table == QLatin1String("filters");
    const QString heading = filters ? QStringLiteral("Filters:") : QStringLiteral("Encoders:");
    static const QStringList headings{QStringLiteral("Filters:"), QStringLiteral("Formats:"),
                                      QStringLiteral("Decoders:"), QStringLiteral("Encoders:"),
                                      QStringLiteral("Supported file protocols:")};
    static const QRegularExpression filter_flags(QStringLiteral("^[.TSC]{3}$"));
    static const QRegularExpression encoder_flags(QStringLiteral("^[.VASFXBD]{6}$"));
    // The first character must be a letter or digit, which drops legend rows such as \"T.. =
    // Timeline support\", whose second field is \"=\".
    static const QRegularExpression component(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_.+-]*$"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));

    std::set<QString> names;
    bool inside = false;
    for (const QString &raw : output.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) continue;
        if (line == heading) {
            inside = true;
            continue;
        }
        if (headings.contains(line)) {
            inside = false;
            continue;
        }
        if (!inside) continue;
        const QStringList fields = line.split(blanks, Qt::SkipEmptyParts);
        if (filters) {
            // A filter row also needs its input and output column, recognised by \"->\"; encoder
            // rows have no such column, so two fields are enough there.
            if (fields.size() < 3 || !filter_flags.match(fields[0]).hasMatch() ||
                !component.match(fields[1]).hasMatch() || !fields[2].contains(QLatin1String("->")))
                continue;
        } else if (fields.size() < 2 || !encoder_flags.match(fields[0]).hasMatch() ||
                   !component.match(fields[1]).hasMatch()) {
            continue;
        }
        names.insert(fields[1]);
    }
    return names;
}

// Standard output comes first; an empty stream is left out, so no stray line break appears at
// either end.
QString _combined_output(const ToolResult &result) {
    QStringList parts;
    if (!result.stdout_text.isEmpty()) parts << result.stdout_text;
    if (!result.stderr_text.isEmpty()) parts << result.stderr_text;
    return parts.join(QLatin1Char('\n'));
}

}  // namespace velmora::engines
