/*
 * Makes the small media files that tests work on and reads pictures back from files, all by
 * running the ffmpeg program found on the PATH. The generators build an argument list with the
 * output file last and pass it to run_ffmpeg, which copies a repeated command's result from a
 * cache in the build folder where it can and runs the program where it cannot. The readers start
 * ffmpeg themselves and take the decoded frames from its standard output. make_numbered_video and
 * read_frame_numbers share one picture layout, so a change to one needs the same change in the
 * other.
 */
#include "support/test_support.h"

#include "support/test_time.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>

namespace velmora::testing {

QString find_program(const QString &name) { return QStandardPaths::findExecutable(name); }

namespace {

bool run_ffmpeg_now(const QString &ffmpeg, const QStringList &arguments, QString *error) {
    QProcess process;
    // With -nostdin ffmpeg cannot ask before it overwrites, so -y gives the answer in advance. The
    // log level leaves only errors on stderr, which becomes the message below.
    process.start(ffmpeg, QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                                      QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-y")} +
                              arguments);
    if (!process.waitForFinished(scaled_ms(120000))) {
        process.kill();
        // Waits for the killed process to be gone, so that it no longer writes when the caller
        // removes its partial output.
        process.waitForFinished();
        if (error) *error = QStringLiteral("ffmpeg timed out");
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // The exit is named too: a crash or a quiet failure leaves stderr empty.
        if (error)
            *error = QStringLiteral("ffmpeg %1 with %2: %3")
                         .arg(process.exitStatus() == QProcess::NormalExit ? QStringLiteral("exited") : QStringLiteral("crashed"))
                         .arg(process.exitCode())
                         .arg(QString::fromUtf8(process.readAllStandardError()));
        return false;
    }
    return true;
}

// Where a run that only generates media (every input a lavfi source, the
// output file last) keeps its result for every later run of the same
// command in this build: the suite asks for the same few clips hundreds of
// times.  Empty for any other command, or without a build folder.
QString generated_media_cache_path(const QString &ffmpeg, const QStringList &arguments) {
    const QString folder = build_dir();
    // The last argument is taken as the output, so at least one more must stand before it to make
    // a command.
    if (folder.isEmpty() || arguments.size() < 2) return {};
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        // Each input needs `-f lavfi` right before its -i: `-f lavfi -i testsrc2` passes, while
        // `-i clip.mp4` rules the cache out, because a file's content can change under the same
        // path and the key would not show it.
        if (arguments[i] != QLatin1String("-i")) continue;
        if (i == 0 || arguments[i - 1] != QLatin1String("lavfi") || i < 2 || arguments[i - 2] != QLatin1String("-f"))
            return {};
    }
    const QFileInfo output(arguments.last());
    const QString suffix = output.suffix();
    // Output to a pipe (`-`) leaves no file to keep, a `%` may be a pattern that stands for many
    // files, and without a suffix ffmpeg could not tell the container of the cached file.
    if (suffix.isEmpty() || arguments.last().startsWith(u'-') || arguments.last().contains(u'%')) return {};
    const QFileInfo program(ffmpeg);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Path, size and modification time stand for the program itself: after ffmpeg is replaced, the
    // keys differ and the media are made anew.
    hash.addData(ffmpeg.toUtf8() + '\n' + QByteArray::number(program.size()) + '\n' +
                 QByteArray::number(program.lastModified().toMSecsSinceEpoch()) + '\n');
    // The output path stays out of the key, so tests that write the same clip to different places
    // share one cached file. The zero byte after each argument keeps `ab`, `c` apart from `a`,
    // `bc`.
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) hash.addData(arguments[i].toUtf8() + '\0');
    // The suffix is not part of the hash, so it goes into the name: the same command ending in
    // a.mp4 and in b.mov gets two cached files.
    return QDir(folder).filePath(QStringLiteral("test-media/") + QString::fromLatin1(hash.result().toHex().left(32)) +
                                 u'.' + suffix);
}

}  // namespace

// `error` may be null and is written only on failure. The output path must be the last argument,
// since the cache replaces that one with its own.
bool run_ffmpeg(const QStringList &arguments, QString *error) {
    const QString ffmpeg = find_program(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        if (error) *error = QStringLiteral("ffmpeg is not installed");
        return false;
    }
    const QString cached = generated_media_cache_path(ffmpeg, arguments);
    if (cached.isEmpty()) return run_ffmpeg_now(ffmpeg, arguments, error);
    const QString output = arguments.last();
    if (!QFileInfo::exists(cached)) {
        // Made under a name of its own and renamed into place, so that a
        // test run beside this one never copies a half-written file.
        QDir().mkpath(QFileInfo(cached).path());
        // The process id keeps two processes that make the same clip out of each other's file. The
        // suffix is repeated at the end, as in `x.mp4.123.partial.mp4`, because ffmpeg picks the
        // container by it.
        const QString partial = cached + QStringLiteral(".%1.partial.").arg(QCoreApplication::applicationPid()) +
                                QFileInfo(cached).suffix();
        QStringList made = arguments;
        made.last() = partial;
        if (!run_ffmpeg_now(ffmpeg, made, error)) {
            QFile::remove(partial);
            return false;
        }
        // QFile::rename does not overwrite. If another process has put the same clip in place
        // meanwhile, this one is dropped and the copy below takes the other.
        if (!QFile::rename(partial, cached)) QFile::remove(partial);
    }
    // A copy of its own: tests change, cut and remove their media.
    QFile::remove(output);
    // QFile::copy refuses an existing target, hence the removal before it; this matches the -y of
    // a direct run.
    if (QFile::copy(cached, output)) {
        // A copy takes over the permissions of the cached file, so they are set here to let the
        // test write to its own.
        QFile(output).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                     QFileDevice::ReadOther);
        return true;
    }
    // The cache is only a shortcut: when no copy could be made, the command runs as it was given.
    return run_ffmpeg_now(ffmpeg, arguments, error);
}

bool make_test_video(const QString &path, double seconds, const QString &fps, int audio_streams, QString *error) {
    const QString duration = QString::number(seconds);
    QStringList args{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("testsrc2=size=160x90:rate=%1:duration=%2").arg(fps, duration)};
    // Each sound stream gets its own pitch, 440, 550 and 660 Hz for three, which tells them apart
    // by ear or by analysis.
    for (int i = 0; i < audio_streams; ++i) {
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2").arg(440 + 110 * i).arg(duration);
    }
    // Without maps ffmpeg would keep just one sound stream. The picture is input 0, so sound i
    // comes from input i + 1.
    args << QStringLiteral("-map") << QStringLiteral("0:v");
    for (int i = 0; i < audio_streams; ++i) args << QStringLiteral("-map") << QStringLiteral("%1:a").arg(i + 1);
    args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset") << QStringLiteral("ultrafast")
         << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
    if (audio_streams > 0) args << QStringLiteral("-c:a") << QStringLiteral("aac");
    args << path;
    return run_ffmpeg(args, error);
}

// Makes a file that states its full length but lacks the end of its data. This rests on
// +faststart, which puts the MP4 index at the front: at its usual place behind the media data the
// cut would remove it, and the file would not open. `kept_fraction` must therefore be large enough
// to leave the index whole.
bool make_cut_short_video(const QString &path, double stated_seconds, double kept_fraction, QString *error) {
    const QString whole = path + QStringLiteral(".whole.mp4");
    const QString duration = QString::number(stated_seconds);
    if (!run_ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("testsrc2=size=160x90:rate=25:duration=%1").arg(duration), QStringLiteral("-f"),
                     QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(duration), QStringLiteral("-c:v"),
                     QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"), QStringLiteral("-g"),
                     QStringLiteral("25"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"),
                     QStringLiteral("aac"), QStringLiteral("-movflags"), QStringLiteral("+faststart"), whole},
                    error))
        return false;
    QFile source(whole);
    QFile cut(path);
    if (!source.open(QIODevice::ReadOnly) || !cut.open(QIODevice::WriteOnly)) {
        if (error) *error = QStringLiteral("cannot cut ") + path;
        return false;
    }
    // The fraction counts bytes, not time: 0.5 of a 200000 byte file keeps the first 100000, and
    // the last whole frame need not lie at half the stated length.
    cut.write(source.read(qint64(double(source.size()) * kept_fraction)));
    cut.close();
    source.close();
    QFile::remove(whole);
    return true;
}

// With `first_number` 0, frame 5 (binary 101) has columns 0 and 2 bright at 235 and the others
// dark at 16. The 64 pixels hold eight columns, so numbers run from 0 to 255 and frame 256 looks
// like frame 0.
bool make_numbered_video(const QString &path, int frames, const QString &fps, bool with_audio, QString *error,
                         int first_number) {
    // Column c (8 pixels wide) shows bit c of the frame's number.
    QStringList args{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("color=c=black:s=64x36:r=%1,format=yuv420p,"
                                    "geq=lum='if(mod(floor((N+%2)/pow(2,floor(X/8))),2),235,16)':cb=128:cr=128")
                         .arg(fps)
                         .arg(first_number)};
    if (with_audio)
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("sine=frequency=440:sample_rate=48000");
    args << QStringLiteral("-frames:v") << QString::number(frames) << QStringLiteral("-map") << QStringLiteral("0:v");
    // The sine source has no end of its own; -shortest stops the sound with the last picture
    // frame.
    if (with_audio) args << QStringLiteral("-map") << QStringLiteral("1:a") << QStringLiteral("-shortest");
    // A -qp of 0 makes libx264 code losslessly, so the bright and dark columns come back as drawn.
    args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset") << QStringLiteral("ultrafast")
         << QStringLiteral("-qp") << QStringLiteral("0") << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
    if (with_audio) args << QStringLiteral("-c:a") << QStringLiteral("aac");
    args << path;
    return run_ffmpeg(args, error);
}

// The picture is coded losslessly and tagged as BT.709 in limited range. Without the tags a
// decoder may assume another matrix, BT.601 being a common guess for small pictures, and show
// shifted colours.
bool make_bt709_bars_video(const QString &path, double seconds, QString *error) {
    return run_ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                       QStringLiteral("smptehdbars=size=320x180:rate=30:duration=%1").arg(seconds), QStringLiteral("-c:v"),
                       QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"), QStringLiteral("-qp"),
                       QStringLiteral("0"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                       QStringLiteral("-colorspace"), QStringLiteral("bt709"), QStringLiteral("-color_primaries"),
                       QStringLiteral("bt709"), QStringLiteral("-color_trc"), QStringLiteral("bt709"),
                       QStringLiteral("-color_range"), QStringLiteral("tv"), path},
                      error);
}

QList<std::pair<QString, QPointF>> bars_sample_points() {
    // Fractions of the picture's width and height, so they hold at any size: in a 320x180 picture
    // yellow is sampled near x = 91, y = 45. A height of 0.25 stays inside the upper band, where
    // the coloured bars are.
    return {{QStringLiteral("yellow"), {0.284, 0.25}},  {QStringLiteral("cyan"), {0.372, 0.25}},
            {QStringLiteral("green"), {0.478, 0.25}},   {QStringLiteral("magenta"), {0.584, 0.25}},
            {QStringLiteral("red"), {0.690, 0.25}},     {QStringLiteral("blue"), {0.797, 0.25}}};
}

QImage decode_rgb_frame(const QString &path, double seconds) {
    QProcess process;
    // -ss stands before -i, so ffmpeg seeks in the input instead of decoding everything up to that
    // time. PNG carries its own size and loses nothing on the way through the pipe.
    process.start(find_program(QStringLiteral("ffmpeg")),
                  {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                   QStringLiteral("-nostdin"), QStringLiteral("-ss"), QString::number(seconds, 'f', 3), QStringLiteral("-i"),
                   path, QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-c:v"), QStringLiteral("png"),
                   QStringLiteral("-pix_fmt"), QStringLiteral("rgb24"), QStringLiteral("-f"), QStringLiteral("image2pipe"),
                   QStringLiteral("-")});
    if (!process.waitForFinished(scaled_ms(60000)) || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // Empty output, as from a time past the end, gives a null image here, the same result as a
    // failed run.
    return QImage::fromData(process.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

QColor mean_colour(const QImage &image, QPoint centre, int radius) {
    // Averages a square of 2 * radius + 1 pixels a side. Pixels outside the image are neither
    // added nor counted, so a square over the edge still gives a true mean, and one wholly outside
    // gives an invalid colour.
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
            if (!image.valid(x, y)) continue;
            const QRgb pixel = image.pixel(x, y);
            r += qRed(pixel);
            g += qGreen(pixel);
            b += qBlue(pixel);
            ++n;
        }
    if (n == 0) return {};
    // Adding n / 2 first rounds to the nearest value: a sum of 15 over 4 pixels gives (15 + 2) / 4
    // = 4, where plain division gives 3.
    return QColor(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n));
}

int colour_difference(const QColor &first, const QColor &second) {
    // The largest difference of one channel, not a sum: (10, 20, 30) against (13, 18, 30) gives 3.
    return std::max({std::abs(first.red() - second.red()), std::abs(first.green() - second.green()),
                     std::abs(first.blue() - second.blue())});
}

bool make_tone_burst_media(const QString &path, double seconds, const QList<int> &burst_starts_ms, int burst_ms,
                           int delay_ms, int frequency_hz, bool with_video, QString *error) {
    QStringList windows;
    for (const int start : burst_starts_ms) {
        // A burst at 500 ms with a delay of 40 and a length of 100 becomes between(t,0.540,0.640).
        const double from = (start + delay_ms) / 1000.0;
        windows << QStringLiteral("between(t,%1,%2)").arg(from, 0, 'f', 3).arg(from + burst_ms / 1000.0, 0, 'f', 3);
    }
    const QString duration = QString::number(seconds);
    QStringList args;
    // The sound is input 0 when it stands alone and input 1 when the picture comes before it; the
    // -map below depends on this.
    int audio_input = 0;
    if (with_video) {
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("color=c=black:s=160x90:r=25:d=%1").arg(duration);
        audio_input = 1;
    }
    args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
         << QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2").arg(frequency_hz).arg(duration);
    // The tone runs throughout and is muted outside the windows: where `enable` is zero the volume
    // filter passes the sound unchanged. The `+` between windows acts as an "or", and the quotes
    // keep their commas from splitting the filter text. With no windows not() would have nothing
    // inside, so the sound is muted throughout.
    const QString silence = windows.isEmpty() ? QStringLiteral("volume=0")
                                              : QStringLiteral("volume=0:enable='not(%1)'").arg(windows.join(u'+'));
    if (with_video)
        args << QStringLiteral("-map") << QStringLiteral("0:v") << QStringLiteral("-c:v") << QStringLiteral("libx264")
             << QStringLiteral("-preset") << QStringLiteral("ultrafast") << QStringLiteral("-pix_fmt")
             << QStringLiteral("yuv420p");
    args << QStringLiteral("-map") << QStringLiteral("%1:a").arg(audio_input) << QStringLiteral("-af") << silence
         << QStringLiteral("-c:a") << QStringLiteral("aac") << path;
    return run_ffmpeg(args, error);
}

// Every frame is scaled to the 64x36 layout of make_numbered_video first, so a video of another
// size can be read with the same columns.
QList<int> read_frame_numbers(const QString &path, QString *error) {
    constexpr int WIDTH = 64, HEIGHT = 36;
    QProcess process;
    process.start(find_program(QStringLiteral("ffmpeg")),
                  {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                   QStringLiteral("-nostdin"), QStringLiteral("-i"), path, QStringLiteral("-vf"),
                   QStringLiteral("scale=%1:%2:flags=bilinear").arg(WIDTH).arg(HEIGHT), QStringLiteral("-f"),
                   QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("gray"), QStringLiteral("-")});
    if (!process.waitForFinished(scaled_ms(120000)) || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        if (error) *error = QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    const QByteArray raw = process.readAllStandardOutput();
    QList<int> numbers;
    // One byte a pixel makes 2304 bytes a frame; an incomplete frame at the end is left out.
    for (qsizetype offset = 0; offset + WIDTH * HEIGHT <= raw.size(); offset += WIDTH * HEIGHT) {
        int number = 0;
        for (int bit = 0; bit < 8 && number >= 0; ++bit) {
            // Reads the centre of the bit's column in the middle row, away from edges that scaling
            // blurs: bit 2 is at row 18, x = 20.
            const int value = static_cast<unsigned char>(raw.at(offset + (HEIGHT / 2) * WIDTH + bit * 8 + 4));
            if (value > 170) number |= 1 << bit;
            else if (value > 80) number = -1;
        }
        numbers << number;
    }
    return numbers;
}

// Empty when the variable is not set, which turns the media cache off.
QString build_dir() { return qEnvironmentVariable("VELMORA_TEST_BINARY_DIR"); }

// Has to run before the application object is made, since Qt chooses its platform plugin then.
// Without the variable the environment stays as it is.
void use_test_display() {
    const QByteArray display = qgetenv("VELMORA_TEST_DISPLAY");
    if (display.isEmpty()) return;
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
}

}  // namespace velmora::testing
