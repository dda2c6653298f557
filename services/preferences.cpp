/*
 * Turns loosely typed stored settings into flags and usable folders, and picks the folder that
 * exports go to. A path is expanded first and then checked on disk, and both storing and reading
 * the export folder pass through that same check. When nothing usable is stored, the choice falls
 * through to the default folder, which may be created on the way.
 */
#include "services/preferences.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace velmora {

bool setting_bool(const QVariant &value, bool default_value) {
    if (!value.isValid() || value.isNull()) return default_value;
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    const QString text = value.toString().trimmed().toLower();
    // Unknown words count as true: " Off " is false, while "2" and "maybe" are true.
    return !(text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("no") ||
             text == QLatin1String("off") || text == QLatin1String("false"));
}

QString expand_user_path(const QString &value) {
    const QString text = value.trimmed();
    if (text == QLatin1String("~")) return QDir::homePath();
    // Only the "~" is dropped and its separator stays, so with the home folder /home/a, "~/Clips"
    // gives /home/a/Clips. A form such as "~bob/x" is returned unchanged.
    if (text.startsWith(QLatin1String("~/")) || text.startsWith(QLatin1String("~\\")))
        return QDir::homePath() + text.mid(1);
    return text;
}

std::optional<QString> existing_directory(const QString &value) {
    if (value.trimmed().isEmpty()) return std::nullopt;
    const QString path = expand_user_path(value);
    if (QFileInfo(path).isDir()) return path;
    return std::nullopt;
}

QString default_output_directory(const std::optional<QString> &movies_location) {
    const QString home = QDir::homePath();
    QString movies = movies_location ? *movies_location : QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (movies.isEmpty()) movies = QDir(home).filePath(QStringLiteral("Videos"));
    // mkpath() also succeeds for a folder that is already there, so this covers both the existing
    // and the newly created case.
    if (QDir().mkpath(movies) && QFileInfo(movies).isDir()) return movies;
    const QString videos = QDir(home).filePath(QStringLiteral("Videos"));
    if (QDir().mkpath(videos) && QFileInfo(videos).isDir()) return videos;
    return home;
}

QString remembered_output_directory(QSettings &settings, const std::optional<QString> &movies_location) {
    const QVariant stored = settings.value(LAST_OUTPUT_DIR_SETTINGS_KEY);
    if (stored.isValid()) {
        if (const auto folder = existing_directory(stored.toString())) return *folder;
        // The default is returned but not stored, so the key stays empty until a folder is
        // remembered again.
        settings.remove(LAST_OUTPUT_DIR_SETTINGS_KEY);
    }
    return default_output_directory(movies_location);
}

void remember_output_directory(QSettings &settings, const QString &value) {
    // The expanded path is stored, so a later read no longer depends on "~".
    if (const auto folder = existing_directory(value)) settings.setValue(LAST_OUTPUT_DIR_SETTINGS_KEY, *folder);
}

}  // namespace velmora
