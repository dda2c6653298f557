#pragma once
// The process entry.  One executable serves four roles, decided anew at each
// start: an internal helper mode (chosen by a helper switch), the supervisor
// (the process the user starts), the GUI child the supervisor runs, and a
// utility run of that child.  The supervisor creates no Qt object; it keeps
// the session's logs, watches the GUI child, has its session cache removed
// and exits with the child's code.

#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::launcher {

using GuiEntry = int (*)(int argc, char **argv);
using Clock = std::chrono::system_clock;

constexpr int EXIT_BAD_HELPER_ARGUMENTS = 64;
constexpr int EXIT_BROKER_FAILURE = 70;
constexpr int HEARTBEAT_INTERVAL_MS = 10000;
constexpr int CLEANUP_HELPER_TIMEOUT_MS = 1250;

inline const std::string STABILITY_CHECK_SWITCH = "--internal-stability-check";
inline const std::string CACHE_CLEANUP_SWITCH = "--internal-cache-cleanup";
inline const std::string AUDIT_BROKER_SWITCH = "--internal-ffmpeg-audit-broker";
inline const QString SELF_TEST_SWITCH = QStringLiteral("--launcher-self-test");
inline const QString REGISTER_ASSOCIATION_SWITCH = QStringLiteral("--register-file-association");
inline const QString UNREGISTER_ASSOCIATION_SWITCH = QStringLiteral("--unregister-file-association");

inline const char *const LAUNCHER_CHILD_ENV = "VELMORA_LAUNCHER_CHILD";
inline const char *const SESSION_LOG_DIR_ENV = "VELMORA_SESSION_LOG_DIR";
inline const char *const STDERR_REDIRECTED_ENV = "VELMORA_STDERR_REDIRECTED";

inline const QString LAST_SESSION_POINTER_NAME = QStringLiteral("last_session_logs.txt");
inline const QString TEMP_LAST_SESSION_POINTER_NAME = QStringLiteral("velmora_last_session_logs.txt");
// The Qt the program was built against is the one it must run on.
// A build setting that defaults to the Qt the program was built against.
inline const QString EXPECTED_QT_VERSION = QStringLiteral(VELMORA_REQUIRED_QT_VERSION);

// ---- helper modes --------------------------------------------------------

// Runs a helper mode when a helper switch stands among the arguments (those
// after the program name) and returns its exit code; nothing otherwise.
std::optional<int> dispatch_helper_switch(const std::vector<std::string> &arguments);
// The audit broker mode: 64 unless exactly one request path is given, else
// the broker's own exit code (0, 65 or 70).
int audit_broker_main(const std::vector<std::string> &arguments);

// ---- session id and folders ----------------------------------------------

// Local date (8 digits) "_" time (6 digits) "_" microseconds (6 digits) "_" pid.
QString launcher_session_id(Clock::time_point now, qint64 pid);
// The trimmed environment value when it is a valid session id, else a new
// launcher-form id.
QString choose_session_id(const QString &environment_value, Clock::time_point now, qint64 pid);

// Local time "YYYY-MM-DDTHH:MM:SS", with milliseconds when asked.
QString iso_local_time(Clock::time_point when, bool milliseconds = false);

struct SessionPaths {
    QString application_folder;  // per-user folder that holds the last-session pointer
    QString session_id;
    QString log_directory;
    QString startup_error_log;
    QString native_crash_log;
    QString media_backend_log;
    QString supervisor_log;
    QString last_session_pointer;
};

// The per-user application folder: user_data_root().
QString application_folder();
// The session log directory: VELMORA_SESSION_LOG_DIR (trimmed, made
// absolute) when it can be created, else <application folder>/logs/sessions/
// <id>, else the private chain <temp>/Velmora/logs/sessions/<id>, else a fresh
// private folder "Velmora_<id>_XXXXXX" in the temporary folder.
QString choose_session_log_directory(const QString &environment_value, const QString &application_folder,
                                     const QString &session_id);
SessionPaths session_paths(const QString &application_folder, const QString &session_id, const QString &log_directory);

// ---- log texts -----------------------------------------------------------

QString last_session_pointer_text(const SessionPaths &paths, const QString &started);
// Writes the pointer into the application folder, else
// "velmora_last_session_logs.txt" in the temporary folder; silent on failure.
// Returns the file written or empty.
QString write_last_session_pointer(const SessionPaths &paths, Clock::time_point started);

// The outcome word of the GUI child's exit code.
QString child_outcome(qint64 code);
// The result word of the clean-up helper's exit code.
QString cleanup_result_word(int helper_exit_code);
// The value in single quotes, backslashes doubled, control characters as
// escapes; for messages CR and LF are first written as "\r" and "\n".
QString quote_log_value(const QString &value, bool message = false);
using LogFields = std::vector<std::pair<QString, QString>>;
QString supervisor_log_line(Clock::time_point when, const QString &event, const LogFields &fields);
// Appends one synced line to supervisor.log; never fails.
void append_supervisor_log(const SessionPaths &paths, const QString &event, const LogFields &fields);
// Appends one marker line to the media backend log; never fails.
void append_media_backend_marker(const SessionPaths &paths, const QString &marker);

QString runtime_diagnostics_block();
QString launch_header(Clock::time_point when, const SessionPaths &paths, bool with_session_directory);
QString runtime_summary_line(const QString &session_id);
// Replaces the startup error log with the stage title and details (falling
// back to the temporary folder, then stderr); never fails.
void write_startup_error_log(const SessionPaths &paths, const QString &title, const QString &details);

// ---- roles ---------------------------------------------------------------

struct SupervisorOptions {
    // The GUI child: this executable again with the same argument vector.
    std::string program = "/proc/self/exe";
    std::vector<std::string> arguments;
    int heartbeat_interval_ms = HEARTBEAT_INTERVAL_MS;
    // The clean-up helper; its arguments default to
    // {argv[0], "--internal-cache-cleanup", session id}.
    std::string cleanup_program = "/proc/self/exe";
    std::vector<std::string> cleanup_arguments;
    int cleanup_timeout_ms = CLEANUP_HELPER_TIMEOUT_MS;
};

// Runs the supervisor steps and returns the process exit code: the child's
// code (128 + signal for a child killed by a signal), or 1 when the cache
// root cannot be prepared or the child cannot be started or waited for.
int run_supervisor(const SessionPaths &paths, const SupervisorOptions &options);
// Runs the GUI child steps and returns its exit code.  prepare_canvas runs
// before the GUI entry (default: the colour shader step); a failure there
// is a start-up failure with exit code 1.
int run_gui_child(const SessionPaths &paths, int argc, char **argv, GuiEntry gui_entry,
                  const std::function<void()> &prepare_canvas = {});
// The whole process entry.
int run_launcher(int argc, char **argv, GuiEntry gui_entry);

}  // namespace velmora::launcher
