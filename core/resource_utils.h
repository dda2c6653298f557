#pragma once
// Where the program's folders are.  Nothing here creates or tests a folder.

#include <QString>

namespace velmora {

// True for a packaged release build (a build setting, never guessed).
constexpr bool running_packaged() { return VELMORA_PACKAGED; }

// The folder of the executable when packaged; otherwise the source tree that
// holds the program's own files (resources, assets).
QString application_root();
// The folder of the shipped data files; the same folders as application_root.
QString bundled_root();
// bundled_root()/assets/<name>; the file need not exist.
QString asset_path(const QString &file_name);
// The platform's per-user data folder: $XDG_DATA_HOME when set and not
// empty, else ~/.local/share.
QString platform_data_root();
// The per-user data root: $XDG_DATA_HOME (when set and not empty) or
// ~/.local/share, followed by "Velmora" ("VelmoraStabilityPreview" in a
// private build).
QString user_data_root();
// Absolute path of the running executable (from /proc/self/exe), or empty.
QString executable_path();

}  // namespace velmora
