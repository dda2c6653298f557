#pragma once
// The colour shader step: makes sure, before the main window is built, that
// the compiled colour-adjust shaders the Qt Quick scene loads are present.
//
// The build compiles them into the canvas resource folder, so a start never
// needs Qt's shader tool.  A packaged build only checks that the compiled
// files exist and never compiles; a development build recompiles pending
// shaders (missing, older than their source, or made for another revision)
// with the shader tool, writing each through a temporary file that is
// renamed into place only when complete.

#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::canvas {

inline const QString SHADER_REVISION = QStringLiteral(VELMORA_SHADER_REVISION);
inline const QString SHADER_REVISION_FILE = QStringLiteral(".color_adjust_shader_revision");
inline const QString SHADER_MISSING_IN_PACKAGE_MESSAGE = QStringLiteral("EXEにシェーダーが含まれていません: {0}");
inline const QString SHADER_COMPILE_FAILED_MESSAGE =
    QStringLiteral("クロマキープレビュー用シェーダーをコンパイルできませんでした。");
inline const QString SHADER_COMPILE_HINT_MESSAGE =
    QStringLiteral("Qtランタイムを再インストールし、シェーダーツール（qsb）が利用できることを確認してください。");
// The name of Qt's shader tool and of its versioned wrapper.
inline const QString SHADER_TOOL_NAME = QStringLiteral("qsb");
inline const QString SHADER_TOOL_WRAPPER_NAME = QStringLiteral("qsb6");

// The folder of the canvas's own files: the scene, the shader sources and
// the compiled shaders.  Packaged: "quick" beside the executable; otherwise
// the canvas resource folder of the build tree.
QString canvas_resource_root();

// The (source, compiled) file names, vertex stage first.
QList<std::pair<QString, QString>> color_adjust_shader_pairs();

struct ShaderStepOptions {
    QString resource_root;          // default: canvas_resource_root()
    bool packaged = false;          // default: the build setting
    bool force = false;             // compile even when up to date
    // Tool candidates; empty: discovered with shader_tool_candidates().
    QStringList tool_candidates;
    int timeout_ms = 90000;         // per tool run
};
ShaderStepOptions default_shader_step_options(bool force = false);

// The shader tools to try, duplicates dropped: on the search path the
// wrapper, "qsb" (and their ".exe" forms); then in the executable's folder,
// its "Scripts" subfolder and its parent's "Scripts" subfolder each existing
// wrapper or "qsb"; last the tool in Qt's own binaries folder.
QStringList shader_tool_candidates(const QString &executable_path);

// Returns when the compiled shaders are usable; throws RuntimeError with
// the missing names (packaged) or the compile failure with the last four
// diagnostics (development).
void ensure_color_adjust_shaders(bool force = false);
void ensure_color_adjust_shaders(const ShaderStepOptions &options);

// The development command: "--force" compiles even when up to date; prints
// "Shader compilation completed." and returns 0, or prints the error and
// returns 1.
int shader_tools_main(const QStringList &arguments, const std::function<void(const QString &)> &print_out,
                      const std::function<void(const QString &)> &print_error);

}  // namespace velmora::canvas
