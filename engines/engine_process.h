#pragma once
// Starting one engine process without a shell, in a process group of its
// own, with its standard streams on given descriptors, and waiting for it
// with a bound.  Shared by the direct tool runner and the audit broker; it
// knows nothing of engines, audits or Qt widgets.
//
// The child environment is always the isolated one of the engine folder:
// its search path names only that folder, so an engine can never pick up a
// helper program or a library from elsewhere on the machine, and
// FFMPEG_DATADIR is removed so that no preset folder outside the engine
// changes what an encode does.

#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>

namespace velmora::engines {

// The editor's environment ("NAME=value" entries) with PATH holding only the
// engine folder (on Windows also the System32 folder of SystemRoot/WINDIR)
// and FFMPEG_DATADIR removed; everything else passes unchanged.
QStringList _isolated_child_environment(const QString &engine_folder);

struct EngineSpawn {
    QString executable;       // absolute path, run as given
    QStringList arguments;    // without the program name
    QString working_folder;   // must exist
    QStringList environment;  // "NAME=value"
    int stdout_fd = -1;       // -1: the null device
    int stderr_fd = -1;       // -1: the null device
    // The child receives SIGKILL when the process that started it ends, so
    // an engine never outlives a killed editor or broker (Linux only).
    bool die_with_parent = true;
};

// Starts the process as the leader of a new process group, standard input
// from the null device.  Returns its pid, or -1 with the system's
// description of the failure in *error (a missing executable included).
pid_t spawn_engine_process(const EngineSpawn &spawn, QString *error);

// The exit code when the process has ended (minus the signal number for a
// process ended by a signal), nothing while it runs.  Reaps the process.
std::optional<int> poll_engine_exit(pid_t pid);

// Polls every 0.05 s for at most `seconds`; the exit code or nothing.
std::optional<int> wait_engine_exit(pid_t pid, double seconds);

// Sends `signal_number` to the process, or to its whole group; errors are
// ignored (the process may be gone already).
void signal_engine_process(pid_t pid, int signal_number, bool whole_group);

// An unnamed temporary file opened for reading and writing (removed when
// closed), or -1.
int anonymous_capture_file(QString *error);

// The last `limit` bytes of an open file (at least 1024), decoded as UTF-8
// with undecodable bytes replaced.
QString read_capture_tail(int fd, qint64 limit);

}  // namespace velmora::engines
