#pragma once
// Fixtures shared by the tests: private temporary folders and small media
// generated on the spot with ffmpeg's lavfi sources (no media is committed).

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace velmora::testing {

// Absolute path of a program on the search path, or empty.
QString find_program(const QString &name);

// Runs ffmpeg with "-hide_banner -loglevel error -y" and the given arguments.
// Returns true when it exited 0; on failure the standard error is put in *error.
bool run_ffmpeg(const QStringList &arguments, QString *error = nullptr);

// Writes a small test clip with lavfi sources: `seconds` long, a 160x90 test
// pattern at `fps` and, when audio_streams > 0, that many sine-wave streams.
bool make_test_video(const QString &path, double seconds = 1.0, const QString &fps = QStringLiteral("25"),
                     int audio_streams = 1, QString *error = nullptr);

// Folder of the build tree (set by CTest), for tests that run built programs.
QString build_dir();

}  // namespace velmora::testing
