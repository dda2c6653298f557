#pragma once
// Bootstraps the translation layer against the small catalogues compiled for
// the tests (tests/i18n/fixtures): "full" holds English and French
// catalogues and a patterns.json, "en_only" the English catalogue alone,
// "qt" stand-ins for Qt's own catalogues.

#include "i18n/localization.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>

namespace velmora::testing {

inline QString i18n_fixture(const QString &set) {
    // CTest names the build tree; a test started by hand lies in <build>/tests.
    const QString build = build_dir().isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/..")
                                                : build_dir();
    return QDir::cleanPath(QDir(build).filePath(QStringLiteral("tests/i18n/fixtures/") + set));
}

inline Json boot_fixture(const QString &preference, const QString &set = QStringLiteral("full"),
                         const QStringList &system = {QStringLiteral("en-US")}) {
    LocalizationSources sources;
    sources.preference = preference;
    sources.root = i18n_fixture(set);
    sources.system_ui_languages = system;
    sources.qt_translations_dir = i18n_fixture(QStringLiteral("qt"));
    return bootstrap_localization(QCoreApplication::instance(), sources);
}

}  // namespace velmora::testing
