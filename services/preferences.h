#pragma once
// The user's remembered choices that outlive one run: stored flags and the
// remembered export folder.  (The still display time lives with the
// sequence settings.)
//
// Everything here reads and writes a QSettings handle the caller passes in,
// so the window uses its one per-user store and the tests a scratch file.

#include <QSettings>
#include <QString>
#include <QVariant>
#include <optional>

namespace velmora {

inline const QString LAST_OUTPUT_DIR_SETTINGS_KEY = QStringLiteral("v14/export/last_output_dir");

// A stored flag: no value gives `default_value`, a bool is itself, any other
// value read as trimmed lower-case text is false exactly for "", "0", "no",
// "off" and "false".
bool setting_bool(const QVariant &value, bool default_value = false);

// The trimmed text with a leading "~" expanded to the home folder.
QString expand_user_path(const QString &value);

// The expanded folder when the text names an existing directory.
std::optional<QString> existing_directory(const QString &value);

// The platform's movies folder (else "Videos" in the home folder), created
// when missing; falls back to "Videos" in the home folder, then the home
// folder itself.  `movies_location` replaces the platform's answer in tests.
QString default_output_directory(const std::optional<QString> &movies_location = std::nullopt);

// The stored export folder while it still exists; a vanished folder is
// forgotten and the default folder returned.
QString remembered_output_directory(QSettings &settings, const std::optional<QString> &movies_location = std::nullopt);
// Stores the folder when it exists; anything else is ignored.
void remember_output_directory(QSettings &settings, const QString &value);

}  // namespace velmora
