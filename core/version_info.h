#pragma once
// The release's identity and the project format version.  Every other part
// of the program reads these values from here and never repeats them.

#include <QList>
#include <QString>

namespace velmora {

inline const QString PRODUCT_NAME = QStringLiteral("Velmora");
inline const QString PUBLIC_VERSION = QStringLiteral("1.0.1");
inline const QString BUILD_ID = QStringLiteral("quill50-rc2");
// Private (stability preview) builds are told apart by their build id.
inline const bool PRIVATE_BUILD = BUILD_ID.startsWith(QStringLiteral("stability-"));
inline const QString SETTINGS_ORGANIZATION = QStringLiteral("Velmora");
inline const QString SETTINGS_APPLICATION =
    PRIVATE_BUILD ? QStringLiteral("VelmoraStabilityPreview") : QStringLiteral("Velmora");
constexpr int UPDATE_SERIAL = 58;
inline const QString PROJECT_EXTENSION = QStringLiteral(".velprj");
constexpr int PROJECT_FORMAT_VERSION = 25;
constexpr int SHUTDOWN_TIMEOUT_EXIT_CODE = 124;

// The numbers of a public version text "1.0.1" (three or four parts, ASCII
// digits, no leading zeroes).  Throws ValueError with the reason otherwise.
QList<int> public_version_components(const QString &version = PUBLIC_VERSION);

extern const QList<int> PUBLIC_VERSION_COMPONENTS;
inline const QString WINDOWS_ARCHIVE_FILENAME = PRODUCT_NAME + u'-' + PUBLIC_VERSION + QStringLiteral("-Windows-x64.zip");
inline const QString SOURCE_ARCHIVE_FILENAME =
    PRODUCT_NAME + u'-' + PUBLIC_VERSION + QStringLiteral("-open-source-sources.zip");
inline const QString RELEASE_PAGE_URL =
    QStringLiteral("https://") + QStringLiteral(VELMORA_RELEASE_HOST) + QStringLiteral("/releases/") + PUBLIC_VERSION + u'/';
inline const QString APP_DISPLAY_NAME = PRODUCT_NAME + u' ' + PUBLIC_VERSION;
inline const QString APP_NAME = PRIVATE_BUILD ? APP_DISPLAY_NAME + QStringLiteral("（安定性確認版）") : APP_DISPLAY_NAME;
inline const QString APP_VERSION = PUBLIC_VERSION;

// Text of the release's version file, one "KEY=value" line each.
QString version_file_text();

}  // namespace velmora
