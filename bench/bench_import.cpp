// Importing 200 generated short clips the way the import queue does it:
// one probe worker per file, one file at a time, the identity taken before
// and checked after each probe, the clip created from the result, and the
// first clip's thumbnail and waveform made by their workers; against bare
// ffprobe runs over the same files in the same run.
#include "bench/bench.h"
#include "media/asset_workers.h"
#include "media/media.h"
#include "media/media_import.h"
#include "media/source_identity.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using namespace velmora;

constexpr int IMPORT_FILE_COUNT = 200;

// Encodes one half-second clip with ffmpeg, then copies it under the remaining names, so the cost
// of encoding is paid once. The paths are appended to files in name order. On false the list may
// be partly filled, and the caller gives up without using it.
bool make_files(const QString &ffmpeg, const QString &folder, QStringList *files, QTextStream &out) {
    const QString first = QDir(folder).filePath(QStringLiteral("clip_000.mp4"));
    const QStringList command{ffmpeg, "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
                              "-f", "lavfi", "-i", "testsrc2=size=160x90:rate=25:duration=0.5",
                              "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=0.5",
                              "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", first};
    const media::CompletedProcess made = media::run_capture_interruptibly(nullptr, command, 120);
    if (made.exit_code != 0) {
        out << "ffmpeg failed: " << made.stderr_text << "\n";
        return false;
    }
    *files << first;
    // Starts at 1 because clip_000.mp4 is the encoded original; the last copy is clip_199.mp4.
    for (int i = 1; i < IMPORT_FILE_COUNT; ++i) {
        const QString copy = QDir(folder).filePath(QStringLiteral("clip_%1.mp4").arg(i, 3, 10, QChar(u'0')));
        if (!QFile::copy(first, copy)) return false;
        *files << copy;
    }
    return true;
}

// Runs one worker to its end on a local event loop.
void run_worker(QThread *worker) {
    QEventLoop loop;
    // Connected before start() so that the end of a very short run is not missed. The signal comes
    // from the worker's thread and is queued to this one, so quit() runs inside exec() even when
    // the worker ends before exec() is entered.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
}

void run_import_benchmark(QTextStream &out) {
    const QString ffprobe = media::find_binary(QStringLiteral("ffprobe")).value_or(QString());
    const QString ffmpeg = media::find_binary(QStringLiteral("ffmpeg")).value_or(QString());
    if (ffprobe.isEmpty() || ffmpeg.isEmpty()) {
        out << "ffmpeg or ffprobe not found\n";
        return;
    }
    QTemporaryDir folder;
    QStringList files;
    if (!folder.isValid() || !make_files(ffmpeg, folder.path(), &files, out)) return;

    media::MediaIdentityCache identities;
    QList<LayerState> clips;
    int failures = 0;
    // Negative means that no clip has been made yet; it is printed as -1.0 if every probe fails.
    double first_clip_ms = -1.0;
    QElapsedTimer timer;
    // Started after the files are generated, so encoding and copying stay out of import_ms.
    timer.start();
    std::int64_t cursor = 0;
    for (const QString &path : files) {
        const media::MediaIdentity before = identities.fresh(path);
        media::MediaProbeWorker worker(ffprobe, path, QStringLiteral("video"), QStringLiteral("token"));
        std::optional<VideoInfo> info;
        // The direct connection stores the result in the emitting thread at the moment of the
        // signal. Because info is read only after run_worker() has seen the thread finish, the
        // write and the read do not overlap.
        QObject::connect(&worker, &media::MediaProbeWorker::succeeded, &worker,
                         [&info](const QString &, const QString &, const VideoInfo &result) { info = result; },
                         Qt::DirectConnection);
        run_worker(&worker);
        // A file that gave no result, or whose identity changed during the probe, is counted and
        // skipped. The cursor stays put, so a failure leaves no gap between the clips.
        if (!info || identities.fresh(path) != before) {
            ++failures;
            continue;
        }
        LayerState clip = media::first_sequence_clip(QString::number(clips.size()), path, *info, 160, 90);
        clip.start_ms = cursor;
        // Clips are laid end to end: with probed durations of 500 ms they span 0 to 500, 500 to
        // 1000 and so on. The minimum of 1 keeps a clip with zero duration from being empty.
        clip.end_ms = cursor + std::max<std::int64_t>(1, info->duration_ms);
        cursor = clip.end_ms;
        clips << clip;
        if (first_clip_ms < 0) first_clip_ms = double(timer.nsecsElapsed()) / 1e6;
    }
    QTemporaryDir thumbs;
    // first() needs a non-empty list, which is not given when every probe failed.
    if (!clips.isEmpty()) {
        media::ThumbnailWorker thumbnail(ffmpeg, *clips.first().path, 0.0, QStringLiteral("t"),
                                         QDir(thumbs.path()).filePath(QStringLiteral("first.jpg")));
        run_worker(&thumbnail);
        media::WaveformWorker waveform(ffmpeg, *clips.first().path, 0, QStringLiteral("w"), 500);
        run_worker(&waveform);
    }
    const double import_ms = double(timer.nsecsElapsed()) / 1e6;

    double bare_ms = 0.0;
    for (const QString &file : files) {
        // Each run is timed from building the command to the exit of the process, one file after
        // another as in the import loop.
        bare_ms += bench::time_ms([&] {
            const QStringList command = media::probe_command(ffprobe, file);
            QProcess process;
            process.start(command.front(), command.mid(1));
            process.waitForFinished(-1);
            process.readAllStandardOutput();
        });
    }
    out << "files=" << files.size() << "\n";
    out << "import_ms=" << QString::number(import_ms, 'f', 1) << "\n";
    out << "first_clip_ms=" << QString::number(first_clip_ms, 'f', 1) << "\n";
    out << "bare_ffprobe_ms=" << QString::number(bare_ms, 'f', 1) << "\n";
    // Above 1 the import took longer than the bare probes: 6000 ms against 4000 ms gives 1.500.
    // The guard avoids dividing by zero.
    out << "ratio=" << QString::number(bare_ms > 0 ? import_ms / bare_ms : 0.0, 'f', 3) << "\n";
    if (failures) out << "failures=" << failures << "\n";
}

const velmora::bench::Registrar import_bench{
    QStringLiteral("import"),
    QStringLiteral("importing 200 generated clips (probe, clip, first thumbnail and waveform) against bare ffprobe"),
    run_import_benchmark};

}  // namespace
