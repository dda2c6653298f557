#pragma once
// Starting one helper program (ffmpeg, ffprobe) as a child of the editor,
// from an argument vector and never through a shell.
//
// A child started here ends with the editor: on Linux it asks the kernel for
// SIGKILL when its parent goes away, so killing the editor (even with
// SIGKILL, when nothing of the editor's own clean-up runs) never leaves an
// ffmpeg rendering on into a file nobody will commit.  The request belongs
// to the thread that started the child, so a child must be ended or waited
// for before that thread finishes, as every worker here does.

#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>

namespace velmora {

struct ChildSpawn {
    QString program;        // a path, or a bare name looked up on the search path
    QStringList arguments;  // without the program
    int stdin_fd = -1;      // -1: the null device
    int stdout_fd = -1;
    int stderr_fd = -1;
    // The leader of a process group of its own, so that stopping, resuming
    // and killing reach the helpers it starts in turn.
    bool own_process_group = true;
    // Default signal dispositions and an empty signal mask, whatever the
    // editor itself ignores or blocks.
    bool reset_signals = true;
    bool die_with_parent = true;
    // The folder the program starts in; empty: the editor's.  A folder that
    // cannot be entered is a failure to start.
    QString working_folder;
    // The program's whole environment ("NAME=value"); none: the editor's.
    std::optional<QStringList> environment;
};

// Starts the child; its pid, or -1 with errno's value of the failure in
// *error (a program that cannot be found or run included).  Returns once the
// child runs the program (or has failed to), without copying or
// write-protecting this process's memory: the other threads, the window's
// among them, go on undisturbed.
pid_t spawn_child(const ChildSpawn &spawn, int *error);

// Whether this platform ends children with their parent (Linux).
bool children_die_with_parent();

}  // namespace velmora
