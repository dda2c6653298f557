#pragma once
// The list of recently used project files, kept in the per-user store, most
// recent first.  Entries are absolute ".velprj" paths; two spellings of one
// file (a ".." segment, another letter case on Windows) are one entry.

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace velmora {

inline const QString RECENT_PROJECTS_SETTINGS_KEY = QStringLiteral("v14/projects/recent");
constexpr int RECENT_PROJECTS_LIMIT = 8;
constexpr int RECENT_PROJECTS_START_LIMIT = 5;

// The absolute, dot-free path of a project file, or nothing for an empty
// text or a path whose last suffix is not ".velprj" (any letter case).
// Links are not resolved, so a listed path stays as the user chose it.
std::optional<QString> normalized_recent_project_path(const QString &value);

// The text two paths are compared by: Windows ignores letter case and
// slash direction, other systems compare the path as it is.
QString recent_project_identity(const QString &path);

// Normalised, de-duplicated by identity, cut to RECENT_PROJECTS_LIMIT.
QStringList filtered_recent_project_paths(const QStringList &paths);

// The stored list (a single stored text counts as a list of one), filtered.
QStringList recent_project_paths(QSettings &settings);
void store_recent_project_paths(QSettings &settings, const QStringList &paths);
// Puts the project in front; false for an invalid path (nothing stored).
bool remember_recent_project(QSettings &settings, const QString &value);
void remove_recent_project(QSettings &settings, const QString &value);
void clear_recent_projects(QSettings &settings);

// "clip.velprj — Folder", or the file name alone for a file at a root.
QString recent_project_display_name(const QString &path);

}  // namespace velmora
