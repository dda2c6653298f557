#include "support/test_support.h"

#include "support/test_time.h"

#include <QProcess>
#include <QStandardPaths>

namespace velmora::testing {

QString find_program(const QString &name) { return QStandardPaths::findExecutable(name); }

bool run_ffmpeg(const QStringList &arguments, QString *error) {
    const QString ffmpeg = find_program(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        if (error) *error = QStringLiteral("ffmpeg is not installed");
        return false;
    }
    QProcess process;
    process.start(ffmpeg, QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                                      QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-y")} +
                              arguments);
    if (!process.waitForFinished(scaled_ms(120000))) {
        process.kill();
        process.waitForFinished();
        if (error) *error = QStringLiteral("ffmpeg timed out");
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (error) *error = QString::fromUtf8(process.readAllStandardError());
        return false;
    }
    return true;
}

bool make_test_video(const QString &path, double seconds, const QString &fps, int audio_streams, QString *error) {
    const QString duration = QString::number(seconds);
    QStringList args{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("testsrc2=size=160x90:rate=%1:duration=%2").arg(fps, duration)};
    for (int i = 0; i < audio_streams; ++i) {
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2").arg(440 + 110 * i).arg(duration);
    }
    args << QStringLiteral("-map") << QStringLiteral("0:v");
    for (int i = 0; i < audio_streams; ++i) args << QStringLiteral("-map") << QStringLiteral("%1:a").arg(i + 1);
    args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset") << QStringLiteral("ultrafast")
         << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
    if (audio_streams > 0) args << QStringLiteral("-c:a") << QStringLiteral("aac");
    args << path;
    return run_ffmpeg(args, error);
}

QString build_dir() { return qEnvironmentVariable("VELMORA_TEST_BINARY_DIR"); }

}  // namespace velmora::testing
