// Probes per second through probe_video against bare ffprobe runs of the
// same command line, on 50 tiny generated files.
#include "bench/bench.h"
#include "media/media.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using namespace velmora;

// Measures what probe_video costs on top of the ffprobe process it is compared with. One short
// clip is encoded with ffmpeg and copied until there are enough files, then each file is probed
// once through the library and once through a bare QProcess. The two running totals become rates,
// times per file and a ratio. The encode and the copies finish before any clock starts, so they
// are in neither figure.
constexpr int PROBE_FILE_COUNT = 50;

// Fills `files` with the paths in numeric order, the encoded original first. A false return may
// leave the list partly filled, so the caller has to give up on it rather than probe what is
// there.
bool make_probe_files(const QString &folder, QStringList *files, QTextStream &out) {
    const QString ffmpeg = media::find_binary(QStringLiteral("ffmpeg")).value_or(QString());
    if (ffmpeg.isEmpty()) {
        out << "ffmpeg not found\n";
        return false;
    }
    const QString first = QDir(folder).filePath(QStringLiteral("clip_00.mp4"));
    const QStringList command{ffmpeg,
                              QStringLiteral("-hide_banner"),
                              QStringLiteral("-loglevel"),
                              QStringLiteral("error"),
                              QStringLiteral("-nostdin"),
                              QStringLiteral("-y"),
                              QStringLiteral("-f"),
                              QStringLiteral("lavfi"),
                              QStringLiteral("-i"),
                              QStringLiteral("testsrc2=size=160x90:rate=25:duration=0.5"),
                              QStringLiteral("-f"),
                              QStringLiteral("lavfi"),
                              QStringLiteral("-i"),
                              QStringLiteral("sine=frequency=440:sample_rate=48000:duration=0.5"),
                              QStringLiteral("-c:v"),
                              QStringLiteral("libx264"),
                              QStringLiteral("-preset"),
                              QStringLiteral("ultrafast"),
                              QStringLiteral("-pix_fmt"),
                              QStringLiteral("yuv420p"),
                              QStringLiteral("-c:a"),
                              QStringLiteral("aac"),
                              first};
    const media::CompletedProcess made = media::run_capture_interruptibly(nullptr, command, 120);
    if (made.exit_code != 0) {
        out << "ffmpeg failed: " << made.stderr_text << "\n";
        return false;
    }
    *files << first;
    // Starts at 1 because clip_00 is the encoded source itself; the copies run from clip_01 to
    // clip_49. Only one encode is needed, and every file has identical content, so differences
    // between files come from the machine and not from the media.
    for (int i = 1; i < PROBE_FILE_COUNT; ++i) {
        const QString copy = QDir(folder).filePath(QStringLiteral("clip_%1.mp4").arg(i, 2, 10, QChar(u'0')));
        if (!QFile::copy(first, copy)) return false;
        *files << copy;
    }
    return true;
}

void run_probe_benchmark(QTextStream &out) {
    const QString ffprobe = media::find_binary(QStringLiteral("ffprobe")).value_or(QString());
    if (ffprobe.isEmpty()) {
        out << "ffprobe not found\n";
        return;
    }
    // Owns the clips on disk: they are deleted when this goes out of scope, so it must outlive the
    // measuring loop.
    QTemporaryDir folder;
    QStringList files;
    if (!folder.isValid() || !make_probe_files(folder.path(), &files, out)) return;

    // Probes and bare runs alternate file by file, so that a change in the
    // machine's load touches both figures alike.
    int failures = 0;
    double probe_ms = 0;
    double bare_ms = 0;
    for (const QString &file : files) {
        probe_ms += bench::time_ms([&] {
            // Caught inside the timed call, so a failed probe still adds its time, is counted, and
            // lets the remaining files run.
            try {
                media::probe_video(ffprobe, file);
            } catch (const std::exception &) {
                ++failures;
            }
        });
        bare_ms += bench::time_ms([&] {
            // Building the command is timed too, and -1 waits without a time limit. The output is
            // read and dropped, so this side carries no parsing cost.
            const QStringList command = media::probe_command(ffprobe, file);
            QProcess process;
            process.start(command.front(), command.mid(1));
            process.waitForFinished(-1);
            process.readAllStandardOutput();
        });
    }
    // A double, so the divisions below keep their fractions. With 50 files and 2500 ms in total,
    // the report gives 50 * 1000 / 2500 = 20 probes/s and 50 ms/probe.
    const double n = files.size();
    out << "files: " << files.size() << ", probe failures: " << failures << "\n";
    out << "probe_video: " << QString::number(probe_ms, 'f', 1) << " ms, "
        << QString::number(n * 1000.0 / probe_ms, 'f', 2) << " probes/s, "
        << QString::number(probe_ms / n, 'f', 2) << " ms/probe\n";
    out << "bare ffprobe: " << QString::number(bare_ms, 'f', 1) << " ms, "
        << QString::number(n * 1000.0 / bare_ms, 'f', 2) << " runs/s, "
        << QString::number(bare_ms / n, 'f', 2) << " ms/run\n";
    // 2500 ms against 2000 ms prints 1.250, that is, a quarter more time than the bare runs.
    out << "overhead ratio (probe_video / bare): " << QString::number(probe_ms / bare_ms, 'f', 3) << "\n";
}

const velmora::bench::Registrar probe_bench{QStringLiteral("probe"),
                                            QStringLiteral("probe_video on 50 tiny files against bare ffprobe runs"),
                                            run_probe_benchmark};

}  // namespace
