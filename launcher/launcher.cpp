/*
 * Runs the editor as a supervised child process and keeps the logs of each session. The entry
 * point answers helper switches first, then settles the session id and log folder and becomes
 * either the supervisor or the GUI child, depending on a marker in the environment. The supervisor
 * starts the child with that marker, logs heartbeats until it ends, runs a cache clean-up helper
 * and passes the exit code on. The processes share the session id and log folder through
 * environment variables, which therefore must be set before a child is spawned.
 */
#include "launcher/launcher.h"

#include "canvas/shader_tools.h"

#include "core/errors.h"
#include "core/resource_utils.h"
#include "core/version_info.h"
#include "engines/audit_broker.h"
#include "launcher/child_process.h"
#include "launcher/native_fault_log.h"
#include "i18n/localization.h"
#include "services/file_association.h"
#include "runtime/cache_housekeeping.h"
#include "runtime/safe_fs.h"
#include "runtime/unhandled_exception.h"

#include <QCoreApplication>
#include <QFile>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <gnu/libc-version.h>
#include <sys/utsname.h>
#include <system_error>
#include <unistd.h>

namespace velmora::launcher {
namespace {

QString to_q(const std::string &text) { return QString::fromLocal8Bit(text.c_str()); }

// localtime_r fills the caller's own structure, so threads that format times do not overwrite each
// other's result.
std::tm local_tm(Clock::time_point when) {
    const std::time_t seconds = Clock::to_time_t(when);
    std::tm parts {};
    ::localtime_r(&seconds, &parts);
    return parts;
}

// The part below one second, 0..999999. The second modulo keeps it in range for times before the
// epoch: -1 becomes 999999.
qint64 microseconds_of(Clock::time_point when) {
    const auto since = std::chrono::duration_cast<std::chrono::microseconds>(when.time_since_epoch()).count();
    return ((since % 1000000) + 1000000) % 1000000;
}

// The buffer must hold the result and its closing null. The two formats used here give 15 and 19
// characters for a four-digit year; a result that did not fit would come back from strftime as
// length 0, and so as empty text.
QString format_tm(const std::tm &parts, const char *format) {
    char buffer[64];
    const size_t n = std::strftime(buffer, sizeof buffer, format, &parts);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(n));
}

void write_stderr(const QString &text) {
    const QByteArray bytes = text.toUtf8();
    if (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr) > 0) std::fflush(stderr);
}

// Asks only whether the descriptor is open. Writing to a closed number could otherwise fail or,
// once the number is reused, land in some other file.
bool stderr_usable() { return ::fcntl(STDERR_FILENO, F_GETFD) != -1; }

// Must be called inside a catch block: elsewhere there is no current exception to describe.
QString describe_current_failure() { return describe_exception(std::current_exception()); }

// ---- helper mode bodies --------------------------------------------------

int cache_cleanup_main(const std::string &session_id) {
    // The result has to leave this helper process as an exit code, so exceptions are turned into
    // one as well.
    try {
        const SessionCacheCleanupResult result = cleanup_session_cache(QString::fromUtf8(session_id.c_str()));
        // A lock held by a running session defers quietly; one that could
        // not be checked at all is worth a line in the supervisor's log.
        if (!result.lock_failure.isEmpty() && stderr_usable()) {
            write_stderr(QStringLiteral("session cache clean-up deferred: %1\n").arg(result.lock_failure));
        }
        // The supervisor reads this code back through cleanup_result_word.
        return cleanup_status_exit_code(result.status);
    } catch (const Error &) {
        return EXIT_BAD_HELPER_ARGUMENTS;
    } catch (const std::exception &) {
        return EXIT_BAD_HELPER_ARGUMENTS;
    }
}

}  // namespace

// ---- helper modes --------------------------------------------------------

std::optional<int> dispatch_helper_switch(const std::vector<std::string> &arguments) {
    // `has` finds a switch at any position, while `well_formed` wants exactly the switch and one
    // value. A misplaced or incomplete helper call is thus refused with an exit code instead of
    // falling through and opening the editor: the clean-up switch alone has size 1 and is refused.
    const auto has = [&](const std::string &name) {
        return std::find(arguments.begin(), arguments.end(), name) != arguments.end();
    };
    const auto well_formed = [&](const std::string &name) { return arguments.size() == 2 && arguments[0] == name; };
    // This switch is refused wherever it stands and whatever comes with it.
    if (has(STABILITY_CHECK_SWITCH)) return EXIT_BAD_HELPER_ARGUMENTS;
    if (has(CACHE_CLEANUP_SWITCH)) {
        if (!well_formed(CACHE_CLEANUP_SWITCH)) return EXIT_BAD_HELPER_ARGUMENTS;
        return cache_cleanup_main(arguments[1]);
    }
    if (has(AUDIT_BROKER_SWITCH)) {
        if (!well_formed(AUDIT_BROKER_SWITCH)) return EXIT_BAD_HELPER_ARGUMENTS;
        return audit_broker_main({arguments[1]});
    }
    // No helper switch was given: the caller goes on with a normal start.
    return std::nullopt;
}

int audit_broker_main(const std::vector<std::string> &arguments) {
    // dispatch_helper_switch always passes one argument; the test is for other callers.
    if (arguments.size() != 1) return EXIT_BAD_HELPER_ARGUMENTS;
    try {
        QStringList list;
        for (const std::string &argument : arguments) list << QString::fromLocal8Bit(argument.c_str());
        return engines::audit_broker_main(list);
    } catch (...) {
        return EXIT_BROKER_FAILURE;
    }
}

// ---- session id and folders ----------------------------------------------

QString launcher_session_id(Clock::time_point now, qint64 pid) {
    // The id is made of the local date and time, six digits of microseconds and the pid: 678
    // microseconds and pid 4321 end it with "_000678_4321". Two launches within one second
    // therefore still get different ids.
    const std::tm parts = local_tm(now);
    return format_tm(parts, "%Y%m%d_%H%M%S") + QStringLiteral("_%1_%2")
                                                     .arg(microseconds_of(now), 6, 10, QLatin1Char('0'))
                                                     .arg(pid);
}

// An unusable value from the environment is replaced, not repaired. For the GUI child the
// supervisor's id has to pass this check unchanged, because run_launcher recognises the child by
// comparing its marker with the id chosen here.
QString choose_session_id(const QString &environment_value, Clock::time_point now, qint64 pid) {
    const QString trimmed = environment_value.trimmed();
    return is_valid_session_id(trimmed) ? trimmed : launcher_session_id(now, pid);
}

QString iso_local_time(Clock::time_point when, bool milliseconds) {
    QString text = format_tm(local_tm(when), "%Y-%m-%dT%H:%M:%S");
    // Integer division cuts the microseconds instead of rounding them: 999999 gives ".999", so the
    // fraction never spills over into the next second.
    if (milliseconds) text += QStringLiteral(".%1").arg(microseconds_of(when) / 1000, 3, 10, QLatin1Char('0'));
    return text;
}

QString application_folder() { return user_data_root(); }

// The candidates are tried from the most to the least specific: the folder asked for, the
// session's folder below the application folder, a shared chain in the temporary folder and at
// last a newly made private folder. A candidate that cannot be created is passed over without a
// message, so the folder in use may differ from the one requested.
QString choose_session_log_directory(const QString &environment_value, const QString &application_folder,
                                     const QString &session_id) {
    const QString requested = environment_value.trimmed();
    if (!requested.isEmpty()) {
        const QString folder = lexical_path(requested);
        if (make_directories(folder, 0700)) return folder;
    }
    const QString nested = lexical_path(application_folder + QStringLiteral("/logs/sessions/") + session_id);
    if (make_directories(nested, 0700)) return nested;
    const QString shared =
        ensure_private_temp_chain({QStringLiteral("Velmora"), QStringLiteral("logs"), QStringLiteral("sessions"), session_id});
    if (!shared.isEmpty()) return shared;
    const QString fresh = make_private_temp_dir(QStringLiteral("Velmora_") + session_id + u'_');
    if (!fresh.isEmpty()) return fresh;
    // Nowhere to write: the log writes below fail quietly.
    return system_temp_folder() + QStringLiteral("/Velmora_") + session_id;
}

// Builds names only; no folder or file is created. The pointer file lies in the application folder
// and carries no session id, so it has the same path in each session and can be found without
// knowing one.
SessionPaths session_paths(const QString &application_folder, const QString &session_id, const QString &log_directory) {
    SessionPaths paths;
    paths.application_folder = application_folder;
    paths.session_id = session_id;
    paths.log_directory = log_directory;
    paths.startup_error_log = log_directory + QStringLiteral("/startup_error_") + session_id + QStringLiteral(".log");
    paths.native_crash_log = log_directory + QStringLiteral("/native_crash_") + session_id + QStringLiteral(".log");
    paths.media_backend_log = log_directory + QStringLiteral("/media_backend_") + session_id + QStringLiteral(".log");
    paths.supervisor_log = log_directory + QStringLiteral("/supervisor.log");
    paths.last_session_pointer = application_folder + u'/' + LAST_SESSION_POINTER_NAME;
    return paths;
}

// ---- log texts -----------------------------------------------------------

QString last_session_pointer_text(const SessionPaths &paths, const QString &started) {
    const QString dir = paths.log_directory;
    // A list of pairs and not a map, so that the lines keep this order.
    const std::vector<std::pair<QString, QString>> lines{
        {QStringLiteral("session_id"), paths.session_id},
        {QStringLiteral("started"), started},
        {QStringLiteral("session"), dir},
        {QStringLiteral("startup"), paths.startup_error_log},
        {QStringLiteral("native_crash"), paths.native_crash_log},
        {QStringLiteral("media_backend"), paths.media_backend_log},
        {QStringLiteral("supervisor"), paths.supervisor_log},
        {QStringLiteral("performance"), dir + QStringLiteral("/performance.log")},
        {QStringLiteral("export"), dir + QStringLiteral("/export.log")},
        {QStringLiteral("shutdown"), dir + QStringLiteral("/shutdown.log")},
    };
    QString text;
    // Line breaks inside a value are escaped, because a folder name may contain one and would
    // otherwise start a line of its own in the file.
    for (const auto &[name, value] : lines) text += name + u'=' + escape_line_breaks(value) + u'\n';
    return text;
}

// Falls back to the temporary folder when the application folder cannot be made or written.
// Returns the path that was written, or an empty string when both attempts fail; the launcher's
// own calls ignore the result and carry on.
QString write_last_session_pointer(const SessionPaths &paths, Clock::time_point started) {
    const QByteArray bytes = last_session_pointer_text(paths, iso_local_time(started)).toUtf8();
    if (make_directories(paths.application_folder, 0700) && write_file_replace(paths.last_session_pointer, bytes)) {
        return paths.last_session_pointer;
    }
    const QString fallback = system_temp_folder() + u'/' + TEMP_LAST_SESSION_POINTER_NAME;
    return write_file_replace(fallback, bytes) ? fallback : QString();
}

// The timeout code is tested before the general cases, so a slow shutdown has its own word and is
// not reported as a plain error. Negative codes come from wait_for_exit and mean a signal: -11
// gives "native-crash", while an ordinary exit with 1 gives "error".
QString child_outcome(qint64 code) {
    if (code == 0) return QStringLiteral("clean");
    if (code == SHUTDOWN_TIMEOUT_EXIT_CODE) return QStringLiteral("shutdown-timeout");
    if (code < 0 || code >= 0xC0000000LL) return QStringLiteral("native-crash");
    return QStringLiteral("error");
}

// A code without a word of its own keeps its number in the text. A helper killed by signal 9
// arrives as -9 and reads "helper-error--9".
QString cleanup_result_word(int helper_exit_code) {
    switch (helper_exit_code) {
    case 0: return QStringLiteral("deleted");
    case 3: return QStringLiteral("missing");
    case 75: return QStringLiteral("deferred");
    case 76: return QStringLiteral("rejected");
    default: return QStringLiteral("helper-error-%1").arg(helper_exit_code);
    }
}

QString quote_log_value(const QString &value, bool message) {
    QString text = value;
    // With `message` set, line breaks become a backslash and a letter before the loop, which then
    // escapes that backslash too. A newline in a message thus shows two backslashes before the n,
    // and without the flag just one.
    if (message) {
        text.replace(u'\r', QStringLiteral("\\r"));
        text.replace(u'\n', QStringLiteral("\\n"));
    }
    QString out = QStringLiteral("'");
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // The tests look at the input and not at the output, so backslashes added here are not
        // escaped a second time. Control characters and the Unicode line and paragraph separators
        // are written as hexadecimal, with two digits up to 0xff and four above: 0x1b gives \x1b
        // and 0x2028 gives \x2028. Either way the value stays on one log line.
        if (c == u'\\') out += QStringLiteral("\\\\");
        else if (c == u'\'') out += QStringLiteral("\\'");
        else if (c == u'\n') out += QStringLiteral("\\n");
        else if (c == u'\r') out += QStringLiteral("\\r");
        else if (c == u'\t') out += QStringLiteral("\\t");
        else if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c == 0x2028 || c == 0x2029)
            out += QStringLiteral("\\x%1").arg(static_cast<int>(c), c > 0xff ? 4 : 2, 16, QLatin1Char('0'));
        else out += ch;
    }
    return out + u'\'';
}

QString supervisor_log_line(Clock::time_point when, const QString &event, const LogFields &fields) {
    QString line = iso_local_time(when, true) + QStringLiteral(" event=") + event;
    // Values are joined as they come, so a caller must quote text that may hold spaces or line
    // breaks, or the fields can no longer be told apart.
    for (const auto &[name, value] : fields) line += u' ' + name + u'=' + value;
    return line;
}

void append_supervisor_log(const SessionPaths &paths, const QString &event, const LogFields &fields) {
    const QString line = supervisor_log_line(Clock::now(), event, fields) + u'\n';
    // The result is ignored: a supervisor log that cannot be written does not stop the
    // supervision.
    append_file_nofollow(paths.supervisor_log, line.toUtf8(), true);
}

void append_media_backend_marker(const SessionPaths &paths, const QString &marker) {
    QString text = marker;
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    // Trailing white space is gone by now, so the marker ends with exactly one line break whether
    // or not the caller supplied one.
    append_file_nofollow(paths.media_backend_log, (text + u'\n').toUtf8());
}

QString runtime_diagnostics_block() {
    utsname system {};
    QString platform = QStringLiteral("unknown");
    // When uname fails the platform stays "unknown" and the rest of the block is still written.
    if (::uname(&system) == 0) {
        platform = QStringLiteral("%1 %2 %3 (%4)")
                       .arg(QString::fromLocal8Bit(system.sysname), QString::fromLocal8Bit(system.release),
                            QString::fromLocal8Bit(system.machine), QSysInfo::prettyProductName());
    }
    QString lines;
    // The library version is asked for at run time, while the compiler's version is a literal
    // fixed at the build, so the two may come from different systems.
    lines += QStringLiteral("C++ runtime: GNU C library %1, built with %2\n")
                 .arg(QString::fromLatin1(gnu_get_libc_version()), QStringLiteral("GCC " __VERSION__));
    lines += QStringLiteral("Executable: ") + escape_line_breaks(executable_path()) + u'\n';
    lines += QStringLiteral("Architecture: %1-bit\n").arg(QT_POINTER_SIZE * 8);
    // qVersion names the Qt library loaded now. Showing it beside the expected version records a
    // mismatch even in a run that run_gui_child then refuses.
    lines += QStringLiteral("Qt: %1 (validated=%2)\n").arg(QString::fromLatin1(qVersion()), EXPECTED_QT_VERSION);
    lines += QStringLiteral("Platform: ") + escape_line_breaks(platform) + u'\n';
    return lines;
}

QString launch_header(Clock::time_point when, const SessionPaths &paths, bool with_session_directory) {
    // Tells an unset variable from one that is set but empty: the first shows the given
    // placeholder, the second shows empty quotes.
    const auto reported = [](const char *name, const QString &unset) {
        const QByteArray value = qgetenv(name);
        return quote_log_value(qEnvironmentVariableIsSet(name) ? QString::fromLocal8Bit(value) : unset);
    };
    QString text = QStringLiteral("===== launch ") + iso_local_time(when) + QStringLiteral(" =====\n");
    text += runtime_diagnostics_block();
    text += QStringLiteral("PID: %1\n").arg(::getpid());
    text += QStringLiteral("Launch mode: ") + reported("NOVUE_LAUNCH_MODE", QStringLiteral("<direct>")) + u'\n';
    text += QStringLiteral("Qt FFmpeg decode devices: ") +
            reported("QT_FFMPEG_DECODING_HW_DEVICE_TYPES", QStringLiteral("<Qt default>")) + u'\n';
    text += QStringLiteral("Qt Quick backend: ") + reported("QSG_RHI_BACKEND", QStringLiteral("<Qt default>")) + u'\n';
    if (with_session_directory) {
        text += QStringLiteral("Session log directory: ") + escape_line_breaks(paths.log_directory) + u'\n';
    }
    return text;
}

QString runtime_summary_line(const QString &session_id) {
    return QStringLiteral("Velmora runtime | libc=%1 bits=%2 qt=%3 validated=%4 session=%5\n")
        .arg(QString::fromLatin1(gnu_get_libc_version()))
        .arg(QT_POINTER_SIZE * 8)
        .arg(QString::fromLatin1(qVersion()), EXPECTED_QT_VERSION, session_id);
}

void write_startup_error_log(const SessionPaths &paths, const QString &title, const QString &details) {
    QString block = runtime_diagnostics_block();
    // Drops the block's last line break, so that the two breaks added below leave exactly one
    // blank line before the details.
    block.chop(1);
    const QString text = QStringLiteral("Time: ") + iso_local_time(Clock::now()) + u'\n' + QStringLiteral("Stage: ") +
                         title + u'\n' + block + QStringLiteral("\n\n") + details + u'\n';
    const QByteArray bytes = text.toUtf8();
    // The text goes to the first place that takes it: the session's log, then a file in the
    // temporary folder whose name carries the session id, then standard error if that is open.
    // Each success returns, so the report is not written twice by this function.
    if (write_file_replace(paths.startup_error_log, bytes)) return;
    const QString fallback =
        system_temp_folder() + QStringLiteral("/velmora_startup_error_") + paths.session_id + QStringLiteral(".log");
    if (write_file_replace(fallback, bytes)) return;
    if (stderr_usable()) write_stderr(text);
}

// ---- supervisor ----------------------------------------------------------

namespace {

// Gives the supervisor's log lines the same leading fields in the same order. Before a child
// exists its field is left out instead of being shown with a made-up number.
LogFields ids(const QString &parent, const std::optional<pid_t> child, const QString &session) {
    LogFields fields{{QStringLiteral("parent_pid"), parent}};
    if (child) fields.emplace_back(QStringLiteral("child_pid"), QString::number(*child));
    fields.emplace_back(QStringLiteral("session"), session);
    return fields;
}

QString run_cleanup_helper(const SessionPaths &paths, const SupervisorOptions &options) {
    const auto started = std::chrono::steady_clock::now();
    QString result;
    std::vector<std::string> arguments = options.cleanup_arguments;
    // Without arguments from the caller, the helper gets the three entries that
    // dispatch_helper_switch expects: a program name as argv[0], the switch and the session id. It
    // sees the last two as its whole argument list.
    if (arguments.empty()) {
        arguments = {options.arguments.empty() ? std::string("velmora") : options.arguments.front(),
                     CACHE_CLEANUP_SWITCH, paths.session_id.toStdString()};
    }
    // The helper's output and errors both go to the media backend log. If that cannot be opened
    // the descriptor is -1, which spawn_process takes as inherited, so the clean-up runs all the
    // same.
    const int log_fd = open_append_nofollow(paths.media_backend_log);
    std::string error;
    const pid_t pid = spawn_process(options.cleanup_program, arguments, environment_with({}), log_fd, log_fd, &error);
    // The started helper has its own copies; keeping this one open would only leak a descriptor.
    if (log_fd >= 0) ::close(log_fd);
    if (pid < 0) {
        result = QStringLiteral("launch-error");
    } else if (const std::optional<int> code = wait_for_exit(pid, options.cleanup_timeout_ms)) {
        result = cleanup_result_word(*code);
    } else {
        ::kill(pid, SIGKILL);
        // The killed helper still has to be reaped, or it would stay behind as a zombie while the
        // supervisor lives. A failure here is ignored, since the outcome is a timeout either way.
        try {
            wait_for_exit(pid, 5000);
        } catch (const std::exception &) {
        }
        result = QStringLiteral("timeout-deferred");
    }
    // Measured on the steady clock, so a change of the system time does not distort it. After a
    // timeout it includes the wait for the killed helper.
    const double elapsed_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    append_media_backend_marker(paths, QStringLiteral("===== supervisor cache cleanup ") + iso_local_time(Clock::now()) +
                                           QStringLiteral(" session=") + paths.session_id + QStringLiteral(" result=") +
                                           result + QStringLiteral(" duration_ms=") +
                                           QString::number(elapsed_ms, 'f', 2) + QStringLiteral(" ====="));
    return result;
}

}  // namespace

namespace {

// Shared by the supervisor and its detached clean-up thread. `done` is read and written only under
// `lock`, and both sides hold the object through a shared pointer, so it lives until the later of
// them lets go.
struct AbandonedCleanup {
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;
};

}  // namespace

int run_supervisor(const SessionPaths &paths, const SupervisorOptions &options) {
    const QString parent = QString::number(::getpid());
    // Written before anything that can fail, so the pointer already leads to this session's logs
    // when the set-up below goes wrong.
    write_last_session_pointer(paths, Clock::now());
    try {
        configure_session_cache_root();
    } catch (const std::exception &) {
        write_startup_error_log(paths, QStringLiteral("Session cache setup"), describe_current_failure());
        return 1;
    }

    // Copied after the cache root is configured, so changes made to the environment there reach
    // the child. The child marker holds the session id and not just a flag, because run_launcher
    // compares the two. The last entry tells the child that its standard error already goes to the
    // log.
    const std::vector<std::string> environment = environment_with({
        std::string(LAUNCHER_CHILD_ENV) + '=' + paths.session_id.toStdString(),
        std::string(SESSION_ID_ENV) + '=' + paths.session_id.toStdString(),
        std::string(SESSION_LOG_DIR_ENV) + '=' + QFile::encodeName(paths.log_directory).toStdString(),
        std::string(STDERR_REDIRECTED_ENV) + "=1",
    });
    // `started` says whether the child was running. If it was, the caller has already logged a
    // wait_exception line, so no launch_exception line is added. The startup error log and the
    // exit code 1 are the same in both cases.
    const auto launch_failed = [&](const QString &description, bool started) {
        if (!started) {
            LogFields fields = ids(parent, std::nullopt, paths.session_id);
            fields.emplace_back(QStringLiteral("details"), quote_log_value(description.trimmed()));
            append_supervisor_log(paths, QStringLiteral("launch_exception"), fields);
        }
        write_startup_error_log(paths, QStringLiteral("GUI child process launch"), description);
        if (stderr_usable()) write_stderr(description + u'\n');
        return 1;
    };

    // Opened before the child is started, because it becomes the child's standard error. Unlike
    // the other log writes, a failure here ends the launch.
    const int log_fd = open_append_nofollow(paths.media_backend_log);
    if (log_fd < 0) {
        return launch_failed(QStringLiteral("OSError: cannot open the media backend log ") + paths.media_backend_log,
                             false);
    }
    std::string error;
    // Standard output is inherited (-1), so what the utility switches print still reaches the
    // terminal; only standard error is sent to the log.
    const pid_t child = spawn_process(options.program, options.arguments, environment, -1, log_fd, &error);
    ::close(log_fd);
    if (child < 0) return launch_failed(QStringLiteral("OSError: ") + to_q(error), false);
    append_supervisor_log(paths, QStringLiteral("start"), ids(parent, child, paths.session_id));

    // Runs killed before their clean-up (the whole program killed, the
    // machine switched off) left their export work folders and staging
    // files beside the user's files: they are removed now, on a thread of
    // their own so that a stalled file system never delays the editor.  It
    // starts once the child has its environment: the clean-up may set the
    // sessions root variable again.
    const auto abandoned = std::make_shared<AbandonedCleanup>();
    // Their log folders stay for diagnosis, but the activity locks their
    // windows held on them go: a killed run could not remove its own.
    const QString log_sessions_root =
        path_name(paths.log_directory) == paths.session_id ? path_parent(paths.log_directory) : QString();
    // The thread is detached and may outlive this function, so it captures copies and the shared
    // pointer and no references to locals. The own session id is passed on to both clean-ups, as
    // this session is still running.
    std::thread([abandoned, own = paths.session_id, log_sessions_root] {
        cleanup_abandoned_sessions(own);
        // The root is empty when the log folder is not named after the session, as with a folder
        // chosen by the user. Its parent may then hold unrelated things, so the step is left out.
        if (!log_sessions_root.isEmpty()) remove_released_activity_locks(log_sessions_root, own);
        const std::lock_guard<std::mutex> guard(abandoned->lock);
        abandoned->done = true;
        abandoned->changed.notify_all();
    }).detach();

    int code = 0;
    try {
        // There is no overall time limit: each wait that ends without a code gives one heartbeat
        // line, and the loop goes on until the child ends or waiting fails.
        for (int heartbeat = 1;; ++heartbeat) {
            if (const std::optional<int> done = wait_for_exit(child, options.heartbeat_interval_ms)) {
                code = *done;
                break;
            }
            LogFields fields = ids(parent, child, paths.session_id);
            fields.emplace_back(QStringLiteral("heartbeat"), QString::number(heartbeat));
            // Whole seconds at the normal interval; a shorter one shows its fraction.
            const qint64 elapsed_ms = static_cast<qint64>(heartbeat) * options.heartbeat_interval_ms;
            fields.emplace_back(QStringLiteral("elapsed_s"), elapsed_ms % 1000 == 0
                                                                 ? QString::number(elapsed_ms / 1000)
                                                                 : QString::number(elapsed_ms / 1000.0, 'f', 3));
            append_supervisor_log(paths, QStringLiteral("alive"), fields);
        }
    } catch (const std::exception &failure) {
        LogFields fields{{QStringLiteral("phase"), QStringLiteral("wait_loop")}};
        for (auto &field : ids(parent, child, paths.session_id)) fields.push_back(field);
        fields.emplace_back(QStringLiteral("type"), QStringLiteral("OSError"));
        fields.emplace_back(QStringLiteral("message"), quote_log_value(QString::fromLocal8Bit(failure.what()), true));
        append_supervisor_log(paths, QStringLiteral("wait_exception"), fields);
        // Passes true because the child had been started; the failure itself is already in the
        // supervisor log.
        return launch_failed(describe_current_failure(), true);
    }

    // The same 32 bits read without a sign, for the two unsigned fields. A child killed by signal
    // 11 gives raw -11, uint32 4294967285 and hex 0xFFFFFFF5; an exit with 1 gives hex 0x00000001.
    const quint32 unsigned_code = static_cast<quint32>(code);
    LogFields returned = ids(parent, child, paths.session_id);
    returned.emplace_back(QStringLiteral("raw"), QString::number(code));
    returned.emplace_back(QStringLiteral("uint32"), QString::number(unsigned_code));
    returned.emplace_back(QStringLiteral("hex"),
                          QStringLiteral("0x") + QString::number(unsigned_code, 16).toUpper().rightJustified(8, u'0'));
    append_supervisor_log(paths, QStringLiteral("return"), returned);
    // The return is also marked in the media backend log, where it follows what the child wrote to
    // its standard error.
    append_media_backend_marker(paths, QStringLiteral("===== supervisor child return ") + iso_local_time(Clock::now()) +
                                           QStringLiteral(" code=%1 outcome=").arg(code) + child_outcome(code) +
                                           QStringLiteral(" ====="));

    // The clean-up starts only after the child has been reaped, so the GUI process no longer uses
    // the session's cache. A cleanup_end line follows in each case, with an exception turned into
    // a result word.
    append_supervisor_log(paths, QStringLiteral("cleanup_start"), ids(parent, child, paths.session_id));
    QString result;
    try {
        result = run_cleanup_helper(paths, options);
    } catch (const std::exception &failure) {
        const QString description = describe_current_failure();
        // The type is the description's text before the first ": "; without that separator
        // section() returns the whole description.
        const QString type = description.section(QStringLiteral(": "), 0, 0);
        LogFields fields = ids(parent, child, paths.session_id);
        fields.emplace_back(QStringLiteral("type"), type);
        fields.emplace_back(QStringLiteral("message"), quote_log_value(QString::fromLocal8Bit(failure.what()), true));
        append_supervisor_log(paths, QStringLiteral("cleanup_exception"), fields);
        result = QStringLiteral("exception-") + type;
    }
    LogFields ended = ids(parent, child, paths.session_id);
    ended.emplace_back(QStringLiteral("result"), result);
    append_supervisor_log(paths, QStringLiteral("cleanup_end"), ended);

    // The start's clean-up of ended runs gets the helper's bound to finish.
    {
        std::unique_lock<std::mutex> guard(abandoned->lock);
        // The condition is checked before sleeping, so a thread that finished long ago costs no
        // wait and its notification cannot be missed. When the time runs out the supervisor
        // returns anyway and leaves the work unfinished.
        abandoned->changed.wait_for(guard, std::chrono::milliseconds(options.cleanup_timeout_ms),
                                    [&] { return abandoned->done; });
    }

    // A POSIX exit status holds 0..255: a child killed by a signal is passed
    // on as 128 + the signal, so a crash never looks like a clean exit.
    return code < 0 ? 128 + (-code) : code;
}

// ---- GUI child -----------------------------------------------------------

namespace {

void write_media_backend_header(const SessionPaths &paths) {
    const QString header = launch_header(Clock::now(), paths, true);
    // The supervisor sets this variable when it has pointed the child's standard error at the log.
    // The header then goes through stderr and lands in the same file; without the variable it is
    // appended to the file directly and stderr stays as it is.
    if (qgetenv(STDERR_REDIRECTED_ENV) == "1") {
        // The redirection was announced but the descriptor is closed, so the log is opened again
        // and put in its place before the first write.
        if (!stderr_usable()) {
            const int fd = open_append_nofollow(paths.media_backend_log);
            if (fd >= 0) {
                ::dup2(fd, STDERR_FILENO);
                ::close(fd);
                // Line buffering hands each finished line to the file, so little is lost if the
                // process dies.
                std::setvbuf(stderr, nullptr, _IOLBF, 0);
            }
        }
        write_stderr(header);
        return;
    }
    append_file_nofollow(paths.media_backend_log, header.toUtf8());
}

std::optional<int> answer_utility_switches(int argc, char **argv) {
    bool self_test = false;
    bool register_association = false;
    bool unregister_association = false;
    // All arguments are read before any is acted on, so their order does not matter: the self-test
    // wins over the association switches. The argument is trimmed and lowered but the switch
    // constants are not, so these must be lower case to match.
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]).trimmed().toLower();
        self_test = self_test || argument == SELF_TEST_SWITCH;
        register_association = register_association || argument == REGISTER_ASSOCIATION_SWITCH;
        unregister_association = unregister_association || argument == UNREGISTER_ASSOCIATION_SWITCH;
    }
    if (self_test) return 0;
    if (!register_association && !unregister_association) return std::nullopt;
    // The association's message is translated: the translation layer needs
    // an application object, made here before any window exists.  With both
    // switches only the registration runs.
    int app_argc = argc;
    // QCoreApplication keeps a reference to the argument count, so `app_argc` has to outlive it.
    // Locals are destroyed in reverse order, which is why the count is declared first. An
    // application object that already exists is used instead of making a second.
    std::optional<QCoreApplication> app;
    if (!QCoreApplication::instance()) app.emplace(app_argc, argv);
    bootstrap_localization(QCoreApplication::instance());
    const AssociationResult result =
        register_association ? register_project_file_association() : unregister_project_file_association();
    // Success is reported on standard output with exit code 0, failure on standard error with exit
    // code 1.
    if (result.first) {
        const QByteArray bytes = (result.second + u'\n').toUtf8();
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
        std::fflush(stdout);
        return 0;
    }
    write_stderr(PRODUCT_NAME + QStringLiteral(": ") + result.second + u'\n');
    return 1;
}

// The Qt Quick scene loads compiled colour-adjust shaders; a missing one
// fails the start-up here, before any window exists.
void prepare_canvas_runtime() { canvas::ensure_color_adjust_shaders(); }

// std::terminate can also be reached without an exception, and then the pointer passed on is null.
// The process must not return from here, so it aborts after the report.
[[noreturn]] void terminate_with_report() {
    report_unhandled_exception(describe_exception(std::current_exception()));
    std::abort();
}

}  // namespace

int run_gui_child(const SessionPaths &paths, int argc, char **argv, GuiEntry gui_entry,
                  const std::function<void()> &prepare_canvas) {
    write_last_session_pointer(paths, Clock::now());
    write_media_backend_header(paths);
    // Utility switches are answered before the crash log, the Qt version check and the canvas
    // preparation, so they work without any of these. The pointer and the log header are already
    // written by then.
    if (const std::optional<int> code = answer_utility_switches(argc, argv)) return *code;

    const int crash_fd = open_append_nofollow(paths.native_crash_log);
    if (crash_fd >= 0) {
        // The header goes in before the handler is enabled, so that a fault report always follows
        // the launch it belongs to. The descriptor then stays open for the whole run, because the
        // handler has been given it.
        const QByteArray header = launch_header(Clock::now(), paths, false).toUtf8();
        if (::write(crash_fd, header.constData(), static_cast<size_t>(header.size())) < 0) {
            // The crash log is a diagnostic aid; the GUI runs without it.
        }
        enable_native_fault_handler(crash_fd);
    }
    write_stderr(runtime_summary_line(paths.session_id));

    // Captures a copy of the paths, since the reporter is stored and may be called when this
    // function's arguments are out of reach.
    set_unhandled_exception_reporter([paths](const QString &description) {
        write_startup_error_log(paths, QStringLiteral("Unhandled GUI exception"), description);
        if (stderr_usable()) write_stderr(description + u'\n');
    });
    // Installed after the reporter, which the terminate handler relies on to get its description
    // into the log.
    std::set_terminate(terminate_with_report);

    int result = 1;
    try {
        if (QT_POINTER_SIZE * 8 != 64) throw RuntimeError("Velmora requires a 64-bit runtime");
        const QString found = QString::fromLatin1(qVersion());
        // The versions are compared as whole strings, so even a different patch release is
        // refused.
        if (found != EXPECTED_QT_VERSION) {
            throw RuntimeError(QStringLiteral("Velmora requires Qt %1, but Qt %2 is in use").arg(EXPECTED_QT_VERSION, found));
        }
        // A preparation passed by the caller replaces the built-in one. Both run inside the try
        // block and before the GUI entry, so a failure is logged as a startup error and no window
        // opens.
        if (prepare_canvas) prepare_canvas();
        else prepare_canvas_runtime();
        const int code = gui_entry(argc, argv);
        // Written for any returned code, zero or not: it records that the GUI entry came back
        // normally. After an exception or a crash the line is absent.
        if (crash_fd >= 0) {
            const QByteArray marker = (QStringLiteral("===== clean Qt return ") + iso_local_time(Clock::now()) +
                                       QStringLiteral(" code=%1 =====\n").arg(code))
                                          .toUtf8();
            if (::write(crash_fd, marker.constData(), static_cast<size_t>(marker.size())) < 0) {
                // Ignored like every other log write of the launcher.
            }
        }
        // A non-zero return throws nothing, so it is logged here to leave a trace in the startup
        // error log.
        if (code != 0) {
            write_startup_error_log(paths, QStringLiteral("GUI event loop returned a non-zero code"),
                                    QStringLiteral("Qt event loop exit code: %1\nSession logs: %2")
                                        .arg(code)
                                        .arg(paths.log_directory));
        }
        result = code;
    } catch (...) {
        const QString description = describe_current_failure();
        write_startup_error_log(paths, QStringLiteral("GUI startup"), description);
        if (stderr_usable()) write_stderr(description + u'\n');
        result = 1;
    }
    // The handler is switched off before its descriptor is closed; a later fault would otherwise
    // write to a closed number or to another file that has taken it over.
    if (crash_fd >= 0) {
        disable_native_fault_handler();
        ::fsync(crash_fd);
        ::close(crash_fd);
    }
    return result;
}

// ---- entry ---------------------------------------------------------------

int run_launcher(int argc, char **argv, GuiEntry gui_entry) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    // Helpers are answered before any session id, folder or log exists, so a helper process does
    // not create a session of its own.
    if (const std::optional<int> code = dispatch_helper_switch(arguments)) return *code;

    // Set in this process before the supervisor copies its environment, so the GUI child inherits
    // it.
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    // The GStreamer media backend is unreliable here; the user's choice wins.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");

    const QString app_folder = application_folder();
    const QString session_id = choose_session_id(qEnvironmentVariable(SESSION_ID_ENV), Clock::now(), ::getpid());
    // The marker counts only when it equals the session id. An unset marker is empty and never
    // equals an id, and one left over from a different session does not match either, so both
    // cases lead to the supervisor.
    const bool gui_child = qgetenv(LAUNCHER_CHILD_ENV) == session_id.toUtf8();
    // Removed at once, so that programs started from the editor do not inherit it and take
    // themselves for this session's child.
    if (gui_child) qunsetenv(LAUNCHER_CHILD_ENV);
    const QString log_directory =
        choose_session_log_directory(qEnvironmentVariable(SESSION_LOG_DIR_ENV), app_folder, session_id);
    const SessionPaths paths = session_paths(app_folder, session_id, log_directory);
    // The folder really chosen may be a fallback, so the variable is set to it for code and
    // processes that read it later.
    qputenv(SESSION_LOG_DIR_ENV, QFile::encodeName(log_directory));

    if (gui_child) return run_gui_child(paths, argc, argv, gui_entry);
    SupervisorOptions options;
    // Includes argv[0], since spawn_process takes the complete vector; the child thus sees the
    // same command line as this process.
    options.arguments.assign(argv, argv + argc);
    return run_supervisor(paths, options);
}

}  // namespace velmora::launcher
