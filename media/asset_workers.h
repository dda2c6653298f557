#pragma once
// The three workers that turn a source file into the small assets the
// timeline and the paused preview show, each by running one ffmpeg child of
// the standard engine: waveform peaks, a timeline thumbnail and a paused
// still at an exact size.  Each runs once, emits at most one result and
// nothing at all after `cancel` (an interrupted thumbnail or still also
// removes its output).

#include "core/worker_shutdown.h"
#include "core/json.h"
#include "media/stability.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QThread>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace velmora::media {

inline constexpr const char *WAVEFORM_FAILED_TEXT = "音声波形を生成できませんでした。";
inline constexpr const char *THUMBNAIL_FAILED_TEXT = "サムネイルを生成できませんでした。";
inline constexpr const char *PAUSED_STILL_FAILED_TEXT = "高精細静止画を生成できませんでした。";

// The longest source a waveform is padded or filled for: a duration read
// from a crafted file cannot make the worker allocate more than 24 hours of
// peaks (about 3.5 MB).
inline constexpr std::int64_t WAVEFORM_MAX_DURATION_MS = 24LL * 3600 * 1000;

// One peak byte per 25 ms of source time on the material clock.
struct WaveformPeaks {
    QByteArray peaks;
    int points_per_second = 40;
    std::int64_t duration_ms = 0;

    Json to_json() const;  // "peaks" as a list of integers
    bool operator==(const WaveformPeaks &) const = default;
};

// The persistent waveform cache as the worker sees it; both calls are made
// on the worker thread and must be thread-safe.
class WaveformCacheStore {
public:
    virtual ~WaveformCacheStore() = default;
    virtual std::optional<WaveformPeaks> load(const QString &token) = 0;
    virtual bool enqueue(const QString &token, const WaveformPeaks &payload) = 0;
};

// The most peaks a waveform keeps (24 hours of source time).
inline constexpr qsizetype WAVEFORM_MAX_PEAKS = qsizetype(WAVEFORM_MAX_DURATION_MS * 40 / 1000);

// Peak level 0..255 of one block of little-endian signed 16-bit samples.
int waveform_block_peak(const char *data, qsizetype size);

// Turns the decoder's 16-bit PCM, as it streams in, into one peak per
// 200-byte block (25 ms at 4000 Hz), holding no more than one partial block.
// The peaks are bounded by their count, never by bytes of output: a long
// source keeps every peak up to the limit, and the reader is full there.
class WaveformPeakReader {
public:
    explicit WaveformPeakReader(qsizetype limit = WAVEFORM_MAX_PEAKS) : limit_(std::max<qsizetype>(0, limit)) {}
    void feed(const char *data, qsizetype size);
    // The partial block left at the end adds one last peak.
    void finish();
    bool full() const { return peaks_.size() >= limit_; }
    const QByteArray &peaks() const { return peaks_; }
    QByteArray take_peaks() { return std::exchange(peaks_, QByteArray()); }

private:
    QByteArray peaks_;
    QByteArray partial_;
    qsizetype limit_;
};
// The decoded peaks aligned to the material clock and fitted to the duration.
QByteArray align_waveform_peaks(QByteArray peaks, std::int64_t audio_start_ms, std::int64_t source_duration_ms);

class WaveformWorker : public QThread, public RunCompletionStamp, public StoppableWorker {
    Q_OBJECT
public:
    static constexpr int POINTS_PER_SECOND = 40;
    static constexpr int SAMPLE_RATE = 4000;

    WaveformWorker(const QString &ffmpeg_path, const QString &input_path, int audio_ordinal = 0,
                   const QString &token = QString(), std::int64_t source_duration_ms = 0,
                   std::int64_t audio_start_ms = 0, std::shared_ptr<WaveformCacheStore> persistent_cache = nullptr,
                   QObject *parent = nullptr);

    void cancel();
    void cancel_for_shutdown() override { cancel(); }
    std::vector<WorkerProcessHandle> child_processes() const override;

    const QString ffmpeg_path;
    const QString input_path;
    const int audio_ordinal;
    const QString token;
    const std::int64_t source_duration_ms;
    const std::int64_t audio_start_ms;
    const std::shared_ptr<WaveformCacheStore> persistent_cache;
    std::atomic<bool> persistent_cache_hit{false};
    std::atomic<bool> persistent_cache_write_attempted{false};
    std::atomic<bool> persistent_cache_write_queued{false};

    std::mutex _process_lock;
    std::shared_ptr<ChildProcess> _process;

Q_SIGNALS:
    void succeeded(const QString &token, const velmora::media::WaveformPeaks &payload);
    void failed(const QString &token, const QString &message);

protected:
    void run() override;
};

// A fresh, empty output file for a thumbnail: "novue_editor_thumb_" + a
// number + ".velcache", created exclusively (never through a link) in the
// session's private thumbnail folder, or in a private folder of its own
// when the session folder is unavailable.  Empty on failure.
QString default_thumbnail_output_path(const QString &input_path, double seek_seconds, const QString &token);

// Base of the two single-frame workers.
class FrameWorkerBase : public QThread, public RunCompletionStamp, public CaptureProcessHolder, public StoppableWorker {
    Q_OBJECT
public:
    using QThread::QThread;
    void cancel();
    void cancel_for_shutdown() override { cancel(); }
    std::vector<WorkerProcessHandle> child_processes() const override;

Q_SIGNALS:
    void succeeded(const QString &token, const QString &image_path);
    void failed(const QString &token, const QString &message);
};

class ThumbnailWorker : public FrameWorkerBase {
    Q_OBJECT
public:
    // Without an output path a fresh one is made (default_thumbnail_output_path).
    ThumbnailWorker(const QString &ffmpeg_path, const QString &input_path, double seek_seconds, const QString &token,
                    const std::optional<QString> &output_path = std::nullopt,
                    const QString &deinterlace_mode = QStringLiteral("off"), QObject *parent = nullptr);

    QStringList command() const;

    const QString ffmpeg_path;
    const QString input_path;
    const QString token;
    const QString output_path;
    const double seek_seconds;
    const QString deinterlace_mode;

protected:
    void run() override;
};

class PausedStillWorker : public FrameWorkerBase {
    Q_OBJECT
public:
    PausedStillWorker(const QString &ffmpeg_path, const QString &input_path, double seek_seconds, const QString &token,
                      const QString &output_path, int width, int height,
                      const QString &deinterlace_mode = QStringLiteral("off"), QObject *parent = nullptr);

    QStringList command() const;

    const QString ffmpeg_path;
    const QString input_path;
    const double seek_seconds;
    const QString token;
    const QString output_path;
    const int width;
    const int height;
    const QString deinterlace_mode;

protected:
    void run() override;
};

}  // namespace velmora::media

Q_DECLARE_METATYPE(velmora::media::WaveformPeaks)
