#pragma once
// Comparing an export with an ffmpeg rendering written by hand: sources
// that carry their frame number in the picture and a sound that matches
// itself at one lag only, the decoded sound of a file, and the lag at which
// two sounds line up.
#include "support/test_support.h"

#include <QProcess>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace velmora::testing {

// A `width` x `height` video of `frames` frames at `rate` whose frames draw
// their own numbers (as make_numbered_video's, read back with
// read_frame_numbers), with a 48 kHz stereo PCM sound: a 1 kHz tone with
// seeded noise, so that the sound matches itself at one lag only.  MOV, the
// picture coded losslessly, so that frames and samples are exact.
inline bool make_numbered_video_with_noisy_tone(const QString &path, int frames, const QString &rate, int width, int height,
                                                QString *error = nullptr) {
    const int column = std::max(1, width / 8);
    return run_ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                       QStringLiteral("color=c=black:s=%1x%2:r=%3,format=yuv420p,"
                                      "geq=lum='if(mod(floor(N/pow(2,floor(X/%4))),2),235,16)':cb=128:cr=128")
                           .arg(width)
                           .arg(height)
                           .arg(rate)
                           .arg(column),
                       QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                       QStringLiteral("sine=frequency=1000:sample_rate=48000"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                       QStringLiteral("-i"), QStringLiteral("anoisesrc=r=48000:a=0.15:seed=7"), QStringLiteral("-filter_complex"),
                       QStringLiteral("[1:a]volume=2[t];[t][2:a]amix=inputs=2:normalize=0,aformat=channel_layouts=stereo[a]"),
                       QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-map"), QStringLiteral("[a]"),
                       QStringLiteral("-frames:v"), QString::number(frames), QStringLiteral("-shortest"), QStringLiteral("-c:v"),
                       QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"), QStringLiteral("-qp"),
                       QStringLiteral("0"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"),
                       QStringLiteral("pcm_s16le"), path},
                      error);
}

// The first channel of a file's first sound stream at 48 kHz; empty when
// ffmpeg fails.
inline std::vector<float> decoded_sound(const QString &path) {
    QProcess process;
    process.start(find_program(QStringLiteral("ffmpeg")),
                  {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-nostdin"),
                   QStringLiteral("-i"), path, QStringLiteral("-map"), QStringLiteral("0:a:0"), QStringLiteral("-af"),
                   QStringLiteral("pan=mono|c0=c0"), QStringLiteral("-ar"), QStringLiteral("48000"), QStringLiteral("-f"),
                   QStringLiteral("f32le"), QStringLiteral("-")});
    if (!process.waitForFinished(scaled_ms(120000)) || process.exitCode() != 0) return {};
    const QByteArray raw = process.readAllStandardOutput();
    std::vector<float> samples(std::size_t(raw.size()) / sizeof(float));
    std::memcpy(samples.data(), raw.constData(), samples.size() * sizeof(float));
    return samples;
}

// The lag (output sample minus source sample) at which the output's samples
// [from, to) best match the source, searched within +-400 samples by
// normalised cross-correlation.
inline int best_lag(const std::vector<float> &source, const std::vector<float> &output, qsizetype from, qsizetype to) {
    int best = 0;
    double best_score = -2.0;
    for (int lag = -400; lag <= 400; ++lag) {
        double product = 0.0, source_energy = 0.0, output_energy = 0.0;
        for (qsizetype n = std::max<qsizetype>(from, 0); n < to && n < qsizetype(output.size()); ++n) {
            const qsizetype m = n - lag;
            if (m < 0 || m >= qsizetype(source.size())) continue;
            product += double(output[n]) * source[m];
            source_energy += double(source[m]) * source[m];
            output_energy += double(output[n]) * output[n];
        }
        const double score = product / std::sqrt(std::max(1e-12, source_energy * output_energy));
        if (score > best_score) {
            best_score = score;
            best = lag;
        }
    }
    return best;
}

}  // namespace velmora::testing
