/*
 * Keeps the recent projects list in the caller's QSettings, with the newest entry first. Reading
 * and writing both run through filtered_recent_project_paths, so a list edited elsewhere or saved
 * with stale entries is put in order on the next pass. Adding and removing are read, change and
 * store steps that compare entries by identity while keeping the path as it was spelled. Whether a
 * file still exists is not checked here.
 */
#include "services/recent_projects.h"

#include "core/version_info.h"
#include "services/preferences.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace velmora {

std::optional<QString> normalized_recent_project_path(const QString &value) {
    const QString text = value.trimmed();
    if (text.isEmpty()) return std::nullopt;
    const QString expanded = expand_user_path(text);
    // A relative path is taken from the current working folder, and dot segments are resolved as
    // text only: "a/../b.velprj" in /work gives /work/b.velprj.
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(expanded));
    if (absolute.isEmpty() || QDir::isRelativePath(absolute)) return std::nullopt;
    if (!absolute.toLower().endsWith(PROJECT_EXTENSION)) return std::nullopt;
    if (QFileInfo(absolute).fileName().size() <= PROJECT_EXTENSION.size() - 1) return std::nullopt;
    return QDir::toNativeSeparators(absolute);
}

QString recent_project_identity(const QString &path) {
    QString identity = QDir::cleanPath(path);
#ifdef Q_OS_WIN
    identity = identity.toLower().replace(u'/', u'\\');
#endif
    return identity;
}

QStringList filtered_recent_project_paths(const QStringList &paths) {
    QStringList kept;
    QSet<QString> seen;
    for (const QString &entry : paths) {
        const auto path = normalized_recent_project_path(entry);
        if (!path) continue;
        const QString identity = recent_project_identity(*path);
        // The first spelling wins, which keeps the most recent entry and its place in the order.
        if (seen.contains(identity)) continue;
        seen.insert(identity);
        kept.append(*path);
        // Only accepted entries count towards the limit, so invalid or repeated ones do not push
        // out valid ones further down.
        if (kept.size() >= RECENT_PROJECTS_LIMIT) break;
    }
    return kept;
}

QStringList recent_project_paths(QSettings &settings) {
    const QVariant stored = settings.value(RECENT_PROJECTS_SETTINGS_KEY);
    if (!stored.isValid()) return {};
    QStringList entries;
    // A list of one item can come back from an INI store as plain text, so that form is accepted
    // too.
    if (stored.typeId() == QMetaType::QString) entries.append(stored.toString());
    else entries = stored.toStringList();
    return filtered_recent_project_paths(entries);
}

void store_recent_project_paths(QSettings &settings, const QStringList &paths) {
    settings.setValue(RECENT_PROJECTS_SETTINGS_KEY, filtered_recent_project_paths(paths));
}

bool remember_recent_project(QSettings &settings, const QString &value) {
    const auto path = normalized_recent_project_path(value);
    if (!path) return false;
    const QString identity = recent_project_identity(*path);
    // The new path goes first and its older entry is left out below, so reopening a project moves
    // it up. With eight other projects stored the list briefly holds nine, and storing drops the
    // oldest.
    QStringList paths{*path};
    for (const QString &stored : recent_project_paths(settings))
        if (recent_project_identity(stored) != identity) paths.append(stored);
    store_recent_project_paths(settings, paths);
    return true;
}

void remove_recent_project(QSettings &settings, const QString &value) {
    const auto path = normalized_recent_project_path(value);
    // A value that cannot be normalised is still compared, as its cleaned raw text, so removal
    // does not require a valid project path.
    const QString identity = recent_project_identity(path ? *path : value);
    QStringList paths;
    for (const QString &stored : recent_project_paths(settings))
        if (recent_project_identity(stored) != identity) paths.append(stored);
    store_recent_project_paths(settings, paths);
}

void clear_recent_projects(QSettings &settings) { settings.remove(RECENT_PROJECTS_SETTINGS_KEY); }

QString recent_project_display_name(const QString &path) {
    const QFileInfo info(path);
    // The parent folder's own name tells apart projects with the same file name. It is empty when
    // the parent is a root, and then the separator is left out as well.
    const QString folder = QFileInfo(info.path()).fileName();
    if (folder.isEmpty()) return info.fileName();
    return info.fileName() + QStringLiteral(" \u2014 ") + folder;
}

}  // namespace velmora
