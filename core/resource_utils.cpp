/*
 * Builds the paths of the program's own files and of the user's data from build settings,
 * environment variables and the running executable, falling back step by step when a source gives
 * nothing.
 */
#include "core/resource_utils.h"

#include "core/version_info.h"

#include <QDir>
#include <QFileInfo>

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace velmora {
namespace {

QString home_folder() {
    const char *home = std::getenv("HOME");
    if (home && *home) return QString::fromLocal8Bit(home);
    // Reached when HOME is unset or empty: the password entry of the real user id is tried, then
    // the root folder.
    if (const passwd *pw = getpwuid(getuid()); pw && pw->pw_dir) return QString::fromLocal8Bit(pw->pw_dir);
    return QDir::rootPath();
}

}  // namespace

QString executable_path() {
    char buffer[PATH_MAX + 1];
    const ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0) return {};
    // readlink writes no terminator; the buffer's extra byte leaves room for one even after
    // PATH_MAX bytes.
    buffer[n] = '\0';
    return QString::fromLocal8Bit(buffer);
}

QString application_root() {
    if (running_packaged()) {
        const QString exe = executable_path();
        // With no readable link, control drops through to the source folder.
        if (!exe.isEmpty()) return QFileInfo(exe).absolutePath();
    }
    return QDir::cleanPath(QStringLiteral(VELMORA_SOURCE_DIR));
}

QString bundled_root() { return application_root(); }

QString asset_path(const QString &file_name) {
    return QDir(bundled_root()).filePath(QStringLiteral("assets/") + file_name);
}

QString platform_data_root() {
    const char *xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return QString::fromLocal8Bit(xdg);
    return QDir(home_folder()).filePath(QStringLiteral(".local/share"));
}

QString user_data_root() {
    const QString name = PRIVATE_BUILD ? QStringLiteral("VelmoraStabilityPreview") : QStringLiteral("Velmora");
    return QDir(platform_data_root()).filePath(name);
}

}  // namespace velmora
