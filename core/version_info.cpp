/*
 * Checks the public version text and writes the release's version file from the constants in the
 * header. The version is split at its points and passes through successive checks, each raising
 * ValueError, before its parts become numbers. The result is also kept as a constant computed at
 * start-up.
 */
#include "core/version_info.h"

#include "core/errors.h"

#include <QStringList>

namespace velmora {

QList<int> public_version_components(const QString &version) {
    const QStringList parts = version.split(u'.');
    // Empty parts survive the split, so "1..2" has three parts here and fails the next check
    // instead.
    if (parts.size() != 3 && parts.size() != 4) {
        throw ValueError("public version must contain three or four numeric components");
    }
    for (const QString &part : parts) {
        if (part.isEmpty()) throw ValueError("public version components must contain ASCII digits only");
        for (QChar c : part) {
            if (c < u'0' || c > u'9') throw ValueError("public version components must contain ASCII digits only");
        }
    }
    for (const QString &part : parts) {
        // A single "0" is a valid part; "01" is not.
        if (part.size() > 1 && part.startsWith(u'0')) {
            throw ValueError("public version components must not contain leading zeroes");
        }
    }
    QList<int> numbers;
    for (const QString &part : parts) {
        bool ok = false;
        const int n = part.toInt(&ok);
        // Digits alone can still fail: "2147483648" does not fit an int.
        if (!ok) throw ValueError("public version components must contain ASCII digits only");
        numbers.append(n);
    }
    return numbers;
}

// Validated when the program starts, so a malformed version stops it at once.
const QList<int> PUBLIC_VERSION_COMPONENTS = public_version_components(PUBLIC_VERSION);

QString version_file_text() {
    QString text;
    text += APP_DISPLAY_NAME + u'\n';
    text += QStringLiteral("PUBLIC_VERSION=") + PUBLIC_VERSION + u'\n';
    text += QStringLiteral("BUILD_ID=") + BUILD_ID + u'\n';
    text += QStringLiteral("APP_VERSION=") + APP_VERSION + u'\n';
    text += QStringLiteral("UPDATE_SERIAL=") + QString::number(UPDATE_SERIAL) + u'\n';
    text += QStringLiteral("PROJECT_EXTENSION=") + PROJECT_EXTENSION + u'\n';
    text += QStringLiteral("PROJECT_FORMAT_VERSION=") + QString::number(PROJECT_FORMAT_VERSION) + u'\n';
    return text;
}

}  // namespace velmora
