// Picture and sound in step while the preview plays: a generated clip that
// flashes white on the frames where its 1 kHz sound beeps plays beside an
// audio-only clip carrying the same beeps at 2 kHz, 100 ms later in its
// file, so the preview runs it through a detached audio player.  The sound
// is recorded from the monitor of the default sink, the flashes are seen
// where the clip's player hands its frames to the canvas, both on the
// program's monotonic clock.  Per beep, offset = 1 kHz onset - flash
// arrival; drift = offset - median(offset).  The same file on a bare
// QMediaPlayer in the same run is the anchor: what Qt's player does alone.
//
// Runs under an X server and a PulseAudio server with a null sink (as the
// test script starts them); without a display or an audio device it says
// why it skipped.
#include "bench/bench.h"
#include "tests/support/imports_idle.h"
#include "core/clock.h"
#include "mainwindow/app.h"
#include "playback/layer_runtime.h"
#include "playback/preview_controller.h"
#include "runtime/diagnostics_monitor.h"
#include "runtime/perceived_metrics.h"
#include "shell/main_layout.h"
#include "media/media_import_queue.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace {

using namespace velmora;

constexpr int AVSYNC_CLIP_SECONDS = 60;
// Long enough for some fifty beeps each; both runs together stay near 80 s.
constexpr int AVSYNC_WINDOW_PLAY_MS = 40000;
constexpr int AVSYNC_BARE_PLAY_MS = 30000;
constexpr int AVSYNC_FPS = 25;
constexpr int AVSYNC_FRAME_MS = 1000 / AVSYNC_FPS;
constexpr int AVSYNC_BURST_MS = 3 * AVSYNC_FRAME_MS;  // three white frames
constexpr int AVSYNC_PAIR_DELAY_MS = 100;              // the audio-only clip's lag in its file
constexpr int AVSYNC_SAMPLE_RATE = 48000;
constexpr int AVSYNC_BLOCK = AVSYNC_SAMPLE_RATE / 200;  // 5 ms: 1 and 2 kHz fall on whole bins
constexpr double AVSYNC_SKIP_SECONDS = 2.0;             // the start settles first
constexpr double AVSYNC_GOAL_P95_MS = 45.0;
constexpr double AVSYNC_GOAL_MAX_MS = 80.0;

// Burst starts in clip milliseconds: about one a second, at irregular
// instants from a fixed generator, so that only one shift lines the two
// clips' waveforms up.  Each start falls on a frame boundary: the flash
// then begins exactly with its beep and the frame grid adds no spread.
QList<int> avsync_burst_starts() {
    QList<int> starts;
    std::uint32_t state = 0x2545F491u;
    int at = 1000;
    while (at + AVSYNC_BURST_MS + AVSYNC_PAIR_DELAY_MS < AVSYNC_CLIP_SECONDS * 1000 - 500) {
        starts << at;
        state = state * 1664525u + 1013904223u;
        at += 760 + AVSYNC_FRAME_MS * int((state >> 16) % 13);  // 760 … 1240 ms
    }
    return starts;
}

// "between(t,a,b)+…" over the bursts, shifted by delay_ms; slack_ms moves
// both ends a little earlier so that a frame stamped exactly on a start is
// inside and the frame after the burst is not.
QString avsync_windows(const QList<int> &starts, int delay_ms, double slack_ms) {
    QStringList windows;
    for (const int start : starts) {
        const double from = (start + delay_ms - slack_ms) / 1000.0;
        windows << QStringLiteral("between(t,%1,%2)").arg(from, 0, 'f', 4).arg(from + AVSYNC_BURST_MS / 1000.0, 0, 'f', 4);
    }
    return windows.join(u'+');
}

bool avsync_run_ffmpeg(const QString &ffmpeg, const QStringList &args, QString *error) {
    QProcess process;
    process.start(ffmpeg, QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                                      QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-y")} +
                              args);
    const bool done = process.waitForFinished(300000);
    if (!done || process.exitCode() != 0) {
        if (!done) process.kill();
        *error = QString::fromUtf8(process.readAllStandardError()).simplified();
        if (error->isEmpty()) *error = QStringLiteral("ffmpeg-failed");
        return false;
    }
    return true;
}

// The flashing 720p clip with its 1 kHz beeps, and the audio-only clip with
// the same beeps at 2 kHz, AVSYNC_PAIR_DELAY_MS later.  The tone recipe is
// the tests' burst media: a sine silenced outside the burst windows.
bool avsync_generate(const QString &ffmpeg, const QString &video, const QString &audio, QString *error) {
    const QList<int> starts = avsync_burst_starts();
    const QString seconds = QString::number(AVSYNC_CLIP_SECONDS);
    const QString flash = avsync_windows(starts, 0, AVSYNC_FRAME_MS / 4.0);
    const QString beeps = avsync_windows(starts, 0, 0.0);
    const QString later = avsync_windows(starts, AVSYNC_PAIR_DELAY_MS, 0.0);
    const QStringList picture{
        QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("color=c=black:s=1280x720:r=%1:d=%2").arg(AVSYNC_FPS).arg(seconds),
        QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("sine=frequency=1000:sample_rate=48000:duration=%1").arg(seconds),
        QStringLiteral("-vf"), QStringLiteral("drawbox=color=white:t=fill:enable='%1'").arg(flash),
        QStringLiteral("-af"), QStringLiteral("volume=0:enable='not(%1)'").arg(beeps),
        QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-map"), QStringLiteral("1:a"),
        QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
        QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"), QStringLiteral("aac"), video};
    const QStringList sound{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                            QStringLiteral("sine=frequency=2000:sample_rate=48000:duration=%1").arg(seconds),
                            QStringLiteral("-af"), QStringLiteral("volume=0:enable='not(%1)'").arg(later),
                            QStringLiteral("-c:a"), QStringLiteral("aac"), audio};
    return avsync_run_ffmpeg(ffmpeg, picture, error) && avsync_run_ffmpeg(ffmpeg, sound, error);
}

// ---- Sound: the sink's monitor ----------------------------------------------

// Amplitude of one frequency over one block (Goertzel), scaled so that a
// sine of amplitude a on a whole bin reads a.
double avsync_goertzel(const qint16 *samples, int count, double frequency) {
    const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / AVSYNC_SAMPLE_RATE);
    double previous = 0.0, before = 0.0;
    for (int i = 0; i < count; ++i) {
        const double current = samples[i] / 32768.0 + coefficient * previous - before;
        before = previous;
        previous = current;
    }
    const double power = previous * previous + before * before - coefficient * previous * before;
    return 2.0 * std::sqrt(std::max(0.0, power)) / count;
}

// One tone's onsets: a block over the threshold after at least 200 ms of
// blocks under the release level.
struct AvsyncOnsetDetector {
    bool on = false;
    double quiet_since = -1.0;
    QList<double> onsets;

    void feed(double amplitude, double at) {
        constexpr double ON = 0.03, OFF = 0.01;  // the beeps are generated at 0.125
        if (on) {
            if (amplitude < OFF) {
                on = false;
                quiet_since = at;
            }
            return;
        }
        if (amplitude < OFF && quiet_since < 0) quiet_since = at;
        if (amplitude >= ON && quiet_since >= 0 && at - quiet_since >= 0.2) {
            on = true;
            onsets << at;
        }
    }
};

// Records the default sink's monitor with parec (mono, 16 bit, 48 kHz) and
// finds the onsets of both tones.  A sample's time is its index on the
// stream's own rate from the earliest arrival seen: every chunk arrives no
// sooner than its last sample was played, so the smallest (arrival - played
// so far) is the closest estimate of the stream's start.
class AvsyncMonitor {
public:
    bool start(QString *error) {
        const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (parec.isEmpty()) {
            *error = QStringLiteral("parec-missing");
            return false;
        }
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, &process_, [this] { read(); });
        process_.start(parec, {QStringLiteral("-d"), QStringLiteral("@DEFAULT_MONITOR@"), QStringLiteral("--raw"),
                               QStringLiteral("--format=s16le"), QStringLiteral("--rate=48000"),
                               QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=5")});
        if (!process_.waitForStarted(5000)) {
            *error = QStringLiteral("parec-failed");
            return false;
        }
        // The stream is running once its first samples came.
        if (!bench::wait_until([this] { return total_ > 0; }, 5000)) {
            *error = QStringLiteral("no-monitor-stream");
            return false;
        }
        return true;
    }
    void stop() {
        process_.kill();
        process_.waitForFinished(5000);
        finish();
    }
    // Onsets on the monotonic clock (seconds).
    QList<double> onsets(int frequency) const { return frequency == 1000 ? low_.onsets : high_.onsets; }

private:
    void read() {
        const double arrived = monotonic_seconds();
        pending_ += process_.readAllStandardOutput();
        const qint64 whole = pending_.size() / 2;
        origin_ = std::min(origin_, arrived - double(total_ + whole) / AVSYNC_SAMPLE_RATE);
        samples_.reserve(samples_.size() + whole);
        const auto *data = reinterpret_cast<const qint16 *>(pending_.constData());
        samples_.insert(samples_.end(), data, data + whole);
        pending_.remove(0, whole * 2);
        total_ += whole;
    }
    // Blocks are analysed at the end, when the origin estimate is final.
    void finish() {
        for (std::size_t at = 0; at + AVSYNC_BLOCK <= samples_.size(); at += AVSYNC_BLOCK) {
            const double time = origin_ + double(at) / AVSYNC_SAMPLE_RATE;
            low_.feed(avsync_goertzel(samples_.data() + at, AVSYNC_BLOCK, 1000.0), time);
            high_.feed(avsync_goertzel(samples_.data() + at, AVSYNC_BLOCK, 2000.0), time);
        }
    }

    QProcess process_;
    QByteArray pending_;
    std::vector<qint16> samples_;
    qint64 total_ = 0;
    double origin_ = 1e300;
    AvsyncOnsetDetector low_, high_;
};

// ---- Picture: flashes at the video sink ------------------------------------

// Mean brightness of a few pixels across the middle row, 0 … 255; -1 when
// the frame cannot be read.  Planar and semi-planar YUV give luma from their
// first plane, packed RGB the mean of three channels.
double avsync_brightness(QVideoFrame frame) {
    if (!frame.isValid() || !frame.map(QVideoFrame::ReadOnly)) return -1.0;
    const int width = frame.width(), row = frame.height() / 2;
    const uchar *line = frame.bits(0) + qsizetype(row) * frame.bytesPerLine(0);
    double sum = 0.0;
    int count = 0;
    switch (frame.pixelFormat()) {
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YUV422P:
    case QVideoFrameFormat::Format_YV12:
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
    case QVideoFrameFormat::Format_Y8:
        for (int x = width / 16; x < width; x += width / 8, ++count) sum += line[x];
        break;
    case QVideoFrameFormat::Format_ARGB8888:
    case QVideoFrameFormat::Format_ARGB8888_Premultiplied:
    case QVideoFrameFormat::Format_XRGB8888:
    case QVideoFrameFormat::Format_BGRA8888:
    case QVideoFrameFormat::Format_BGRA8888_Premultiplied:
    case QVideoFrameFormat::Format_BGRX8888:
    case QVideoFrameFormat::Format_ABGR8888:
    case QVideoFrameFormat::Format_XBGR8888:
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_RGBX8888:
        // Three colour bytes and one of alpha or padding, whose value is
        // unknown: the middle two of the four sorted are colour either way.
        for (int x = width / 16; x < width; x += width / 8, ++count) {
            std::array<uchar, 4> bytes;
            std::copy_n(line + x * 4, 4, bytes.begin());
            std::sort(bytes.begin(), bytes.end());
            sum += (bytes[1] + bytes[2]) / 2.0;
        }
        break;
    default:
        frame.unmap();
        return -1.0;
    }
    frame.unmap();
    return count ? sum / count : -1.0;
}

// Rising edges of brightness on the frames a sink receives, stamped when the
// sink gets them (from the thread that delivers them, hence the lock).
class AvsyncFlashWatch {
public:
    void watch(QVideoSink *sink) {
        if (!sink || sink == watched_) return;
        watched_ = sink;
        QObject::connect(
            sink, &QVideoSink::videoFrameChanged, sink,
            [this](const QVideoFrame &frame) {
                const double at = monotonic_seconds();
                const double level = avsync_brightness(frame);
                std::lock_guard lock(mutex_);
                if (level < 0) {
                    ++unreadable_;
                    return;
                }
                const bool bright = level > 128.0;
                if (bright && !bright_) flashes_ << at;
                bright_ = bright;
            },
            Qt::DirectConnection);
    }
    QList<double> flashes() const {
        std::lock_guard lock(mutex_);
        return flashes_;
    }
    int unreadable() const {
        std::lock_guard lock(mutex_);
        return unreadable_;
    }

private:
    QPointer<QVideoSink> watched_;
    mutable std::mutex mutex_;
    QList<double> flashes_;
    bool bright_ = false;
    int unreadable_ = 0;
};

// ---- Figures ---------------------------------------------------------------

double avsync_median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Nearest rank, as the program's own metrics take it.
double avsync_percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t rank = std::size_t(std::ceil(p * double(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

// |value - median| of each.
std::vector<double> avsync_spread(const std::vector<double> &values) {
    const double median = avsync_median(values);
    std::vector<double> spread;
    for (const double value : values) spread.push_back(std::fabs(value - median));
    return spread;
}

// The event of `events` nearest to `at` within `within` seconds.
std::optional<double> avsync_nearest(const QList<double> &events, double at, double within) {
    std::optional<double> best;
    for (const double event : events)
        if (std::fabs(event - at) <= within && (!best || std::fabs(event - at) < std::fabs(*best - at))) best = event;
    return best;
}

// Offsets in milliseconds of each 1 kHz onset from its flash, over the
// flashes after the settling time.  Beeps are at least 760 ms apart, so
// anything within 350 ms is the same beep.
// `at`, when given, receives each measured beep's flash time in seconds
// from the start of playback.
std::vector<double> avsync_offsets(const QList<double> &flashes, const QList<double> &onsets, double started,
                                   std::vector<double> *at = nullptr) {
    std::vector<double> offsets;
    for (const double flash : flashes) {
        if (flash < started + AVSYNC_SKIP_SECONDS) continue;
        if (const auto onset = avsync_nearest(onsets, flash, 0.35)) {
            offsets.push_back((*onset - flash) * 1000.0);
            if (at) at->push_back(flash - started);
        }
    }
    return offsets;
}

QString avsync_ms(double ms) { return QString::number(ms, 'f', 1); }

void avsync_close(MainWindow &w) {
    w.document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
        return MainWindow::UnsavedChangesAnswer::Discard;
    };
    w.close();
    bench::wait_until([&] { return w.isHidden(); }, 20000);
}

struct AvsyncWindowRun {
    QString failure;  // empty when it ran
    std::vector<double> drift_base;  // offsets, ms
    std::vector<double> beep_seconds;  // when each was seen, from the start of playback
    std::vector<double> pairs;       // 2 kHz - 1 kHz onsets, ms
    int hard_seeks = 0;
    int unreadable = 0;
    bool detached = false;  // a detached audio player ran
    int detached_ticks = 0, detached_muted_ticks = 0;  // polls with a detached output, and muted
};

// Generates the media with the window's ffmpeg (the engines' when they found
// one, else PATH's) and plays them in the window.
AvsyncWindowRun avsync_play_window(const QString &video, const QString &audio) {
    AvsyncWindowRun result;
    MainWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.resize(1480, 920);
    w.show();
    bench::wait_until([&] { return w.isVisible(); }, 5000);
    if (!w._engines->ffmpeg_path() || w._engines->ffmpeg_path()->isEmpty())
        w._engines->set_ffmpeg_path(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")));
    if (!w._engines->ffprobe_path() || w._engines->ffprobe_path()->isEmpty())
        w._engines->set_ffprobe_path(QStandardPaths::findExecutable(QStringLiteral("ffprobe")));
    const QString ffmpeg = w._engines->ffmpeg_path().value_or(QString());
    QString error;
    if (ffmpeg.isEmpty()) {
        result.failure = QStringLiteral("ffmpeg-missing");
    } else if (!avsync_generate(ffmpeg, video, audio, &error)) {
        result.failure = QStringLiteral("generation-failed ") + error;
    }
    if (!result.failure.isEmpty()) {
        avsync_close(w);
        return result;
    }
    // The video opened from the start page, as a user begins: its sequence
    // takes the clip's size and rate.  Then the audio clip from 0 on a track
    // of its own (a new clip goes on a new track when none is named).
    w._media_file_dialog = [video] { return QStringList{video}; };
    w.layout_view->empty_load_video_button->click();
    const bool opened = bench::wait_until(
        [&] {
            return w.layers.size() == 1 && testing::imports_idle(*w.media_import);
        },
        60000);
    const std::optional<QString> picture =
        opened ? std::optional<QString>(w.layers.keys().first()) : std::optional<QString>();
    // A file not probed yet goes through the import queue: the clip comes
    // when its probe is done.
    std::optional<QString> sound;
    if (opened) {
        sound = w.clip_creation().add_audio(audio, 0);
        if (!sound && bench::wait_until([&] { return w.layers.size() == 2; }, 60000)) {
            for (const QString &id : w.layers.keys())
                if (id != *picture) sound = id;
        }
    }
    const auto picture_runtime = picture ? w.layers.value(*picture) : nullptr;
    if (!picture_runtime || !sound || !w.layers.value(*sound)) {
        result.failure = opened ? QStringLiteral("audio-clip-not-added")
                                : QStringLiteral("video-not-opened layers=%1").arg(w.layers.size());
        avsync_close(w);
        return result;
    }
    // The offset search reads the clips' waveforms: wait for both, and for
    // the clip's first frame.
    w.media_import->request_all_layer_waveforms();
    const bool ready = bench::wait_until(
        [&] {
            return w.media_import->layer_waveform(*picture) && w.media_import->layer_waveform(*sound) &&
                   picture_runtime->player && picture_runtime->item &&
                   picture_runtime->item->video_frame_serial() > 0;
        },
        60000);
    if (!ready) {
        result.failure = QStringLiteral("clips-not-ready");
        avsync_close(w);
        return result;
    }
    // The engines' start-up audit and the hardware encoder test after it run
    // ffmpeg for some thirty seconds; on a small machine they take the cores
    // the players decode on.  The figure
    // is of playback, so play once it is over, as a user who has spent that
    // long importing does.
    // The hardware encoder test follows the audit on the next turn.
    bench::wait_until(
        [&] {
            return !w._engines->audit_pending() && !w._engines->audit_worker() &&
                   !w._engines->hardware_audit_worker() &&
                   !w._engines->hardware_audit_pending();
        },
        90000);
    AvsyncMonitor monitor;
    if (!monitor.start(&result.failure)) {
        avsync_close(w);
        return result;
    }
    AvsyncFlashWatch watch;
    watch.watch(picture_runtime->player->videoSink());
    const RollingSamples &seeks = w._diagnostics->metrics().hard_seek_drifts_ms();
    const std::size_t seeks_before = seeks.size();
    const double started = monotonic_seconds();
    w._preview->toggle_playback();
    // A player the preview replaces while playing hands its frames to a new
    // sink: follow it.
    bench::wait_until(
        [&] {
            if (picture_runtime->player) watch.watch(picture_runtime->player->videoSink());
            if (!w._preview->detached_audio_ids().isEmpty()) result.detached = true;
            if (const auto runtime = w.layers.value(*sound); runtime && runtime->detached_audio_output) {
                ++result.detached_ticks;
                if (runtime->detached_audio_output->isMuted()) ++result.detached_muted_ticks;
            }
            return !w._preview->playing() || monotonic_seconds() - started > AVSYNC_WINDOW_PLAY_MS / 1000.0;
        },
        AVSYNC_WINDOW_PLAY_MS + 5000);
    if (w._preview->playing()) w._preview->toggle_playback();
    result.hard_seeks = int(seeks.size() - seeks_before);
    bench::wait_until([] { return false; }, 300);  // the tail of the sound reaches the monitor
    monitor.stop();
    result.unreadable = watch.unreadable();

    const QList<double> low = monitor.onsets(1000);
    result.drift_base = avsync_offsets(watch.flashes(), low, started, &result.beep_seconds);
    for (const double onset : low) {
        if (onset < started + AVSYNC_SKIP_SECONDS) continue;
        if (const auto high = avsync_nearest(monitor.onsets(2000), onset, 0.35))
            result.pairs.push_back((*high - onset) * 1000.0);
    }
    avsync_close(w);
    return result;
}

// The anchor: the same file on Qt's player alone.
std::vector<double> avsync_play_bare(const QString &video, QString *failure) {
    QMediaPlayer player;
    QVideoSink sink;
    QAudioOutput output;
    player.setVideoSink(&sink);
    player.setAudioOutput(&output);
    player.setSource(QUrl::fromLocalFile(video));
    if (!bench::wait_until([&] { return player.mediaStatus() == QMediaPlayer::LoadedMedia; }, 20000)) {
        *failure = QStringLiteral("bare-not-loaded");
        return {};
    }
    AvsyncMonitor monitor;
    if (!monitor.start(failure)) return {};
    AvsyncFlashWatch watch;
    watch.watch(&sink);
    const double started = monotonic_seconds();
    player.play();
    bench::wait_until([] { return false; }, AVSYNC_BARE_PLAY_MS);
    player.stop();
    bench::wait_until([] { return false; }, 300);
    monitor.stop();
    return avsync_offsets(watch.flashes(), monitor.onsets(1000), started);
}

void run_av_sync(QTextStream &out) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QStringLiteral("offscreen") || platform == QStringLiteral("minimal")) {
        out << "skipped=no-display\n";
        return;
    }
    if (QMediaDevices::audioOutputs().isEmpty()) {
        out << "skipped=no-audio-device\n";
        return;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
        out << "skipped=parec-missing\n";
        return;
    }
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("flashes.mp4"));
    const QString audio = dir.filePath(QStringLiteral("beeps-later.m4a"));
    const AvsyncWindowRun run = avsync_play_window(video, audio);
    if (!run.failure.isEmpty()) {
        out << "skipped=" << run.failure << "\n";
        return;
    }
    if (run.unreadable) out << "unreadable_frames=" << run.unreadable << "\n";
    const std::vector<double> drift = avsync_spread(run.drift_base);
    const double p95 = avsync_percentile(drift, 0.95);
    const double max = drift.empty() ? 0.0 : *std::max_element(drift.begin(), drift.end());
    out << "beeps=" << drift.size() << "\n";
    out << "offset_ms_median=" << avsync_ms(avsync_median(run.drift_base)) << "\n";
    out << "drift_ms_p95=" << avsync_ms(p95) << "\n";
    out << "drift_ms_max=" << avsync_ms(max) << "\n";
    // Where the goal's bound is passed, beep by beep: a stall shows as one
    // late beep, a slow slide as a run of them.
    QStringList beyond;
    for (std::size_t i = 0; i < drift.size(); ++i)
        if (drift[i] > AVSYNC_GOAL_MAX_MS)
            beyond << QStringLiteral("%1s:%2").arg(run.beep_seconds[i], 0, 'f', 1).arg(avsync_ms(run.drift_base[i] -
                                                                                                 avsync_median(run.drift_base)));
    if (!beyond.isEmpty()) out << "drift_beyond_80ms=" << beyond.join(u',') << "\n";
    out.flush();

    QString bare_failure;
    const std::vector<double> bare = avsync_play_bare(video, &bare_failure);
    out << "bare_beeps=" << bare.size() << "\n";
    out << "bare_drift_ms_p95="
        << (bare_failure.isEmpty() ? avsync_ms(avsync_percentile(avsync_spread(bare), 0.95)) : bare_failure) << "\n";
    out << "pair_beeps=" << run.pairs.size() << "\n";
    // Why pairs may be few: the detached player's output is muted while it
    // is judged too far off, and a muted beep is not heard.
    out << "detached_player=" << (run.detached ? 1 : 0) << "\n";
    out << "detached_muted_share="
        << QString::number(run.detached_ticks ? double(run.detached_muted_ticks) / run.detached_ticks : 0.0, 'f', 2)
        << "\n";
    out << "pair_offset_ms_p95=" << avsync_ms(avsync_percentile(avsync_spread(run.pairs), 0.95)) << "\n";
    out << "hard_seeks=" << run.hard_seeks << "\n";
    // No beeps measured is no evidence of sync.
    const bool met = !drift.empty() && p95 <= AVSYNC_GOAL_P95_MS && max <= AVSYNC_GOAL_MAX_MS && run.hard_seeks == 0;
    out << "goal_met=" << (met ? 1 : 0) << "\n";
}

const bench::Registrar av_sync_bench(QStringLiteral("av-sync"),
                                     QStringLiteral("picture-to-sound drift of a flashing, beeping clip played at 1x "
                                                    "beside a shifted audio-only copy, against a bare player"),
                                     run_av_sync);

}  // namespace
