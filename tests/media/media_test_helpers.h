#pragma once
// Small fixtures shared by the media tests: files and fake programs written
// on the spot, and the ffprobe of the test machine.

#include "media/media_import.h"
#include "support/test_support.h"

#include <QFile>
#include <QTest>

namespace velmora::testing {

inline void write_file(const QString &path, const QByteArray &data) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(data), data.size());
}

// A shell script standing in for a program (a fake ffprobe), executable.
inline void write_script(const QString &path, const QByteArray &body) {
    write_file(path, "#!/bin/sh\n" + body + "\n");
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

// The path quoted for a shell script.
inline QByteArray shell_quoted(const QString &path) { return "'" + QFile::encodeName(path) + "'"; }

// The ffprobe on the search path; fails the calling test when missing.
inline void require_ffprobe(QString *ffprobe) {
    *ffprobe = find_program(QStringLiteral("ffprobe"));
    QVERIFY2(!ffprobe->isEmpty(), "ffprobe is needed");
}

}  // namespace velmora::testing

// Import modes are columns of several tests' data tables; declared once
// here, as the tests of the folder are compiled together.
Q_DECLARE_METATYPE(velmora::media::ImportMode)
