/*
 * Brings the compiled colour-adjust shaders up to date, or checks that they exist when packaged. A
 * development run collects the pending sources, then tries one shader tool after another until a
 * single tool has compiled them all; each result is written to a temporary file and renamed over
 * the old one. The revision file in the resource folder ties runs together: it is written after
 * full success and read at the next start to decide whether everything must be compiled again.
 * Failed runs add to a shared list of diagnostics that ends up in the exception.
 */
#include "canvas/shader_tools.h"

#include "core/errors.h"
#include "core/resource_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace velmora::canvas {
namespace {

// A missing or unreadable file gives an empty string, which differs from any non-empty
// SHADER_REVISION and so leads to a recompile. Trimming removes the newline that write_revision()
// adds.
QString read_revision(const QString &root) {
    QFile file(QDir(root).filePath(SHADER_REVISION_FILE));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

void write_revision(const QString &root) {
    QSaveFile file(QDir(root).filePath(SHADER_REVISION_FILE));
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write((SHADER_REVISION + u'\n').toUtf8());
    file.commit();  // a failure to write is ignored: the next start compiles again
}

// Whether source is newer than compiled, in nanoseconds.
bool source_is_newer(const QString &source, const QString &compiled) {
    std::error_code error;
    const auto source_time = std::filesystem::last_write_time(QFile::encodeName(source).toStdString(), error);
    // Without a readable source time there is no ground for recompiling. An unreadable time on the
    // compiled file counts as out of date instead. Equal times are not newer.
    if (error) return false;
    const auto compiled_time = std::filesystem::last_write_time(QFile::encodeName(compiled).toStdString(), error);
    if (error) return true;
    return source_time > compiled_time;
}

// Used for diagnostics alone. Arguments are joined without quoting, so "100 es,120,150" appears as
// two words; the process itself gets the argument list.
QString command_line(const QString &program, const QStringList &arguments) {
    return (QStringList{program} + arguments).join(u' ');
}

// One tool run; true on success, else a diagnostic is appended.
bool run_tool(const QString &tool, const QStringList &arguments, const QString &root, const QString &temporary,
              int timeout_ms, QStringList &diagnostics) {
    QProcess process;
    process.setWorkingDirectory(root);
    process.start(tool, arguments);
    const QString line = command_line(tool, arguments);
    // Starting and finishing each get the full timeout, so one run can take close to twice
    // timeout_ms before it is given up.
    if (!process.waitForStarted(timeout_ms)) {
        diagnostics << line + u'\n' + process.errorString();
        return false;
    }
    if (!process.waitForFinished(timeout_ms)) {
        process.kill();
        // Gives the killed process up to a second to end, so that it no longer holds the temporary
        // file when that is removed.
        process.waitForFinished(1000);
        diagnostics << line + u'\n' + QStringLiteral("timed out after %1 ms").arg(timeout_ms);
        QFile::remove(temporary);
        return false;
    }
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const QString err = QString::fromUtf8(process.readAllStandardError());
    const QFileInfo produced(temporary);
    // An exit code of 0 is not enough: the tool must also have left a non-empty file, or an empty
    // result could replace a working shader.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 && produced.isFile() &&
        produced.size() > 0) {
        return true;
    }
    diagnostics << line + u'\n' + out + u'\n' + err;
    QFile::remove(temporary);
    return false;
}

// On POSIX systems rename replaces an existing target in one step, so a reader finds either the
// old shader or the complete new one. Both paths must be on the same file system, which holds
// because the caller just appends ".tmp" to the target's name.
bool replace_file(const QString &from, const QString &to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

}  // namespace

QString canvas_resource_root() {
    if (running_packaged()) return QDir(application_root()).filePath(QStringLiteral("quick"));
    return QDir::cleanPath(QStringLiteral(VELMORA_CANVAS_RESOURCE_DIR));
}

QList<std::pair<QString, QString>> color_adjust_shader_pairs() {
    return {{QStringLiteral("ColorAdjust.vert"), QStringLiteral("ColorAdjust.vert.qsb")},
            {QStringLiteral("ColorAdjust.frag"), QStringLiteral("ColorAdjust.frag.qsb")}};
}

// Leaves the tool list empty and the timeout at its default, so the tools are discovered when
// something has to be compiled.
ShaderStepOptions default_shader_step_options(bool force) {
    ShaderStepOptions options;
    options.resource_root = canvas_resource_root();
    options.packaged = running_packaged();
    options.force = force;
    return options;
}

// The order of the result is the order in which tools are tried. Duplicates are found by comparing
// path strings, so one tool reached through two different paths is listed twice.
QStringList shader_tool_candidates(const QString &executable_path) {
    QStringList candidates;
    auto add = [&](const QString &path) {
        if (!path.isEmpty() && !candidates.contains(path)) candidates << path;
    };
    for (const QString &name : {SHADER_TOOL_WRAPPER_NAME, SHADER_TOOL_WRAPPER_NAME + QStringLiteral(".exe"),
                                SHADER_TOOL_NAME, SHADER_TOOL_NAME + QStringLiteral(".exe")}) {
        // findExecutable() returns an empty string when it finds nothing, which add() drops.
        add(QStandardPaths::findExecutable(name));
    }
    if (!executable_path.isEmpty()) {
        const QDir folder = QFileInfo(executable_path).absoluteDir();
        QStringList folders{folder.absolutePath(), folder.filePath(QStringLiteral("Scripts"))};
        QDir parent = folder;
        if (parent.cdUp()) folders << parent.filePath(QStringLiteral("Scripts"));
        for (const QString &dir : folders) {
            for (const QString &name : {SHADER_TOOL_WRAPPER_NAME + QStringLiteral(".exe"), SHADER_TOOL_WRAPPER_NAME,
                                        SHADER_TOOL_NAME + QStringLiteral(".exe"), SHADER_TOOL_NAME}) {
                const QString path = QDir(dir).filePath(name);
                if (QFileInfo(path).isFile()) add(path);
            }
        }
    }
    // Qt installs its tools outside the search path (Debian: /usr/lib/qt6/bin).
    for (const QLibraryInfo::LibraryPath where : {QLibraryInfo::BinariesPath, QLibraryInfo::LibraryExecutablesPath}) {
        const QString path = QDir(QLibraryInfo::path(where)).filePath(SHADER_TOOL_NAME);
        if (QFileInfo(path).isFile()) add(path);
    }
    return candidates;
}

void ensure_color_adjust_shaders(bool force) { ensure_color_adjust_shaders(default_shader_step_options(force)); }

// Throws in two cases: a compiled file is missing from a package, or no tool could compile all
// pending shaders.
void ensure_color_adjust_shaders(const ShaderStepOptions &options) {
    const QDir root(options.resource_root);
    const auto pairs = color_adjust_shader_pairs();
    if (options.packaged) {
        QStringList missing;
        for (const auto &[source, compiled] : pairs) {
            if (!QFileInfo(root.filePath(compiled)).isFile()) missing << compiled;
        }
        if (!missing.isEmpty()) throw RuntimeError(QString(SHADER_MISSING_IN_PACKAGE_MESSAGE).replace(QStringLiteral("{0}"), missing.join(QStringLiteral(", "))));
        return;
    }
    // A different revision makes every shader with a source pending, however new its compiled file
    // is.
    const bool revision_differs = read_revision(options.resource_root) != SHADER_REVISION;
    QList<std::pair<QString, QString>> pending;
    for (const auto &[source, compiled] : pairs) {
        const QString source_path = root.filePath(source);
        const QString compiled_path = root.filePath(compiled);
        // Without a source there is nothing to compile, so the pair is passed over whatever the
        // state of its compiled file.
        if (!QFileInfo(source_path).isFile()) continue;
        if (options.force || revision_differs || !QFileInfo(compiled_path).isFile() ||
            source_is_newer(source_path, compiled_path)) {
            pending.append({source_path, compiled_path});
        }
    }
    if (pending.isEmpty()) return;

    const QStringList candidates =
        options.tool_candidates.isEmpty() ? shader_tool_candidates(executable_path()) : options.tool_candidates;
    QStringList diagnostics;
    // A tool has to manage the whole pending list. If it compiles the vertex shader and fails on
    // the fragment shader, the next tool starts again with the vertex shader.
    for (const QString &tool : candidates) {
        bool all_compiled = true;
        for (const auto &[source, compiled] : pending) {
            const QString temporary = compiled + QStringLiteral(".tmp");
            // The first attempt names its GLSL, HLSL and MSL targets; the second, made if the
            // first fails, passes no target options and leaves the choice to the tool.
            const QList<QStringList> attempts{
                {QStringLiteral("--glsl"), QStringLiteral("100 es,120,150"), QStringLiteral("--hlsl"),
                 QStringLiteral("50"), QStringLiteral("--msl"), QStringLiteral("12"), QStringLiteral("-o"), temporary,
                 source},
                {QStringLiteral("-o"), temporary, source}};
            bool compiled_ok = false;
            for (const QStringList &arguments : attempts) {
                if (run_tool(tool, arguments, options.resource_root, temporary, options.timeout_ms, diagnostics) &&
                    replace_file(temporary, compiled)) {
                    compiled_ok = true;
                    break;
                }
            }
            if (!compiled_ok) {
                all_compiled = false;
                break;
            }
        }
        if (all_compiled) {
            // Written after the last pending shader is in place. Had it been written earlier, a
            // run that failed halfway would look complete at the next start.
            write_revision(options.resource_root);
            return;
        }
    }
    // Keeps the tail of the list: with 6 diagnostics it starts at index 2, with 3 it is clamped to
    // 0 and takes them all. With no tool found the list is empty and the message ends after the
    // hint.
    const QStringList last = diagnostics.mid(std::max<qsizetype>(0, diagnostics.size() - 4));
    throw RuntimeError(SHADER_COMPILE_FAILED_MESSAGE + u'\n' + SHADER_COMPILE_HINT_MESSAGE + QStringLiteral("\n\n") +
                       last.join(QStringLiteral("\n---\n")));
}

int shader_tools_main(const QStringList &arguments, const std::function<void(const QString &)> &print_out,
                      const std::function<void(const QString &)> &print_error) {
    try {
        ensure_color_adjust_shaders(arguments.contains(QStringLiteral("--force")));
        print_out(QStringLiteral("Shader compilation completed."));
        // Exceptions outside the Error family are not turned into an exit code; they leave the
        // function.
        return 0;
    } catch (const Error &error) {
        print_error(error.message());
        return 1;
    }
}

}  // namespace velmora::canvas
