#pragma once
// Fixtures shared by the tests: private temporary folders and small media
// generated on the spot with ffmpeg's lavfi sources (no media is committed).

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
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

// Writes a `stated_seconds` long clip (160x90 at 25 fps with a key frame
// every second, a sine-wave sound) whose index sits before its media, then
// cuts the file after `kept_fraction` of its bytes: the header still states
// the whole length, the file holds only its beginning.
bool make_cut_short_video(const QString &path, double stated_seconds, double kept_fraction, QString *error = nullptr);

// Writes a clip whose picture carries its own frame number: `frames` frames of
// 64x36 at `fps` (a number or a ratio such as "30000/1001"), frame k showing
// the eight bits of first_number + k (below 256) as eight 8-pixel-wide
// columns, black for 0 and white for 1, coded losslessly so that the number
// survives scaling and re-encoding; with a sine-wave sound stream when
// `with_audio`.
bool make_numbered_video(const QString &path, int frames, const QString &fps, bool with_audio = true,
                         QString *error = nullptr, int first_number = 0);

// Writes a clip of HD colour bars, 320x180 at 30 fps, coded losslessly and
// tagged BT.709 limited range, `seconds` long: its pixels are exactly what
// the bars generator drew in BT.709.
bool make_bt709_bars_video(const QString &path, double seconds = 2.0, QString *error = nullptr);

// Points, as fractions of the picture, in the middle of the bars' 75 %
// yellow, cyan, green, magenta, red and blue, with their names.
QList<std::pair<QString, QPointF>> bars_sample_points();

// The frame at `seconds` of a file as ffmpeg decodes it to RGB (a null image
// when it cannot): the reference every picture of the program is held to.
QImage decode_rgb_frame(const QString &path, double seconds = 0.0);

// The mean colour of the square of side 2 * radius + 1 around a point.
QColor mean_colour(const QImage &image, QPoint centre, int radius = 2);

// The largest difference of one channel between two colours, in levels.
int colour_difference(const QColor &first, const QColor &second);

// Writes a clip whose sound is silent but for `burst_ms` long beeps of
// `frequency_hz` starting at each of `burst_starts_ms` plus `delay_ms`,
// `seconds` long; with a black 160x90 picture at 25 fps when `with_video`.
bool make_tone_burst_media(const QString &path, double seconds, const QList<int> &burst_starts_ms, int burst_ms,
                           int delay_ms = 0, int frequency_hz = 1000, bool with_video = true,
                           QString *error = nullptr);

// The frame numbers drawn by make_numbered_video, read back from every
// decoded frame of a file whose picture fills the frame; -1 for a frame
// whose columns are neither clearly black nor clearly white.  Empty when the
// file cannot be decoded.
QList<int> read_frame_numbers(const QString &path, QString *error = nullptr);

// Folder of the build tree (set by CTest), for tests that run built programs.
QString build_dir();

// Points Qt at the X server of ./test.sh when VELMORA_TEST_DISPLAY names one,
// for tests that need a real screen; otherwise the platform stays as set.
// Called before the application object is made.
void use_test_display();

}  // namespace velmora::testing
