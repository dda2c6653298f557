/*
 * Runs one ffmpeg child per worker thread to make waveform peaks, a thumbnail or a paused still. A
 * waveform run asks the persistent cache first; on a miss it streams PCM from the child through
 * the peak reader, aligns the peaks to the material clock, offers them to the cache and emits
 * them. The frame workers build their own commands and share run_frame_worker, which prepares the
 * output file, runs the child and judges the result. cancel comes from another thread and reaches
 * the child through a pointer guarded by a mutex; a cancelled run ends without a signal.
 */
#include "media/asset_workers.h"
#include "media/worker_process_handle.h"

#include "core/numeric.h"
#include "media/media_values.h"
#include "runtime/cache_housekeeping.h"
#include "runtime/safe_fs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <exception>

namespace velmora::media {

namespace {

// Tied to SAMPLE_RATE and POINTS_PER_SECOND: 4000 samples a second over 40 points is 100 samples
// of two bytes. Changing one of the three alone makes the peaks drift against the clock.
constexpr int PEAK_BLOCK_BYTES = 200;  // 100 samples of 16-bit PCM at 4000 Hz: 25 ms
constexpr double FRAME_TIMEOUT_SECONDS = 120.0;

// One peak per 25 ms, to the nearest: 1000 ms gives 40, 1010 ms gives 40.4 and so 40, 1020 ms
// gives 40.8 and so 41.
std::int64_t peaks_for_ms(std::int64_t ms) {
    return round_half_even_int(double(ms) * WaveformWorker::POINTS_PER_SECOND / 1000.0);
}

QString seconds_text(double seconds) { return QString::number(std::max(0.0, seconds), 'f', 3); }

QString error_message(const std::exception &error) { return QString::fromUtf8(error.what()); }

// Creates the output's folder; false ends the run without a result.
bool make_output_folder(const QString &output_path) {
    // mkpath also succeeds when the folder is already there.
    return QDir().mkpath(QFileInfo(output_path).absolutePath());
}

// ffmpeg opens its output following links; the file it writes is made here
// first, exclusively and never through a link, so that a link planted at
// the output path cannot redirect the write.  A file already there (one
// made by default_thumbnail_output_path) is reused unless it is a link.
bool prepare_output_file(const QString &output_path) {
    if (is_link_or_reparse_point(output_path)) return false;
    if (is_real_regular_file(output_path)) return true;
    // The file starts empty; both frame commands pass -y, so ffmpeg overwrites it instead of
    // refusing.
    return create_file_exclusive(output_path, QByteArray());
}

inline constexpr const char *OUTPUT_REFUSED_TEXT = "output path is not a regular file: ";

// A JPEG is BT.601 full range by definition, and that is how every image
// reader decodes it; FFmpeg's conversion into it keeps the source's matrix
// unless told otherwise, so a BT.709 frame would show shifted colours (bars'
// cyan as 14,211,184 for 0,189,187).  The frame is read with the matrix and
// range its source is tagged with ("auto": an untagged source is read as
// BT.601 limited range, as FFmpeg, the preview and the export read it) and
// converted to the JPEG's own.
const QString JPEG_COLOUR_CONVERSION =
    QStringLiteral(":in_color_matrix=auto:in_range=auto:out_color_matrix=bt601:out_range=pc,format=yuvj420p");

// Deinterlacing must come before the scaling, which would otherwise blend lines of the two fields.
// The colour text begins with a colon because it continues the scale filter's own options, so the
// scale argument must already carry at least one option; its ",format=" part then adds a separate
// filter.
QString video_filters(const QString &mode, const QString &scale) {
    QStringList filters;
    if (const auto deinterlace = deinterlace_filter(mode)) filters << *deinterlace;
    filters << scale + JPEG_COLOUR_CONVERSION;
    return filters.join(u',');
}

QString thumbnail_folder() {
    try {
        const QString root = session_cache_root(std::nullopt, true);
        const QString folder = QDir(root).filePath(QStringLiteral("thumbnails"));
        // The folder is looked at again after it is made, so a link standing in its place is not
        // accepted as the thumbnail folder.
        if (make_directories(folder, 0700) && is_real_directory(folder)) return folder;
    } catch (const std::exception &) {
    }
    // A function-local static is initialised once even when several threads arrive together, so
    // they share one fallback folder for the life of the process. The session folder is still
    // tried first on each call.
    static const QString fallback = make_private_temp_dir(QStringLiteral("velmora_thumbs_"));
    return fallback;
}

}  // namespace

Json WaveformPeaks::to_json() const {
    Json list = Json::array();
    // char may be signed: without the cast a full-scale peak, byte 0xFF, would be listed as -1
    // instead of 255.
    for (const char byte : peaks) list.push_back(int(static_cast<unsigned char>(byte)));
    return Json{{"peaks", list}, {"points_per_second", points_per_second}, {"duration_ms", duration_ms}};
}

// Both extremes start at 0, so silence, or a block of fewer than two bytes, gives 0; an odd byte
// at the end is ignored. They are held as int, so negating a lowest sample of -32768 does not
// overflow. A loudest sample of 16384 gives 16384 * 255 / 32767 = 127.5 and a little, hence 128.
int waveform_block_peak(const char *data, qsizetype size) {
    int highest = 0;
    int lowest = 0;
    for (qsizetype i = 0; i + 1 < size; i += 2) {
        const auto sample = std::int16_t(std::uint16_t(static_cast<unsigned char>(data[i])) |
                                         (std::uint16_t(static_cast<unsigned char>(data[i + 1])) << 8));
        highest = std::max<int>(highest, sample);
        lowest = std::min<int>(lowest, sample);
    }
    const int magnitude = std::max(highest, -lowest);
    return int(std::clamp<std::int64_t>(round_half_even_int(double(magnitude) * 255.0 / 32767.0), 0, 255));
}

// Chunks may break anywhere, even inside a sample. A first chunk of 450 bytes yields two peaks and
// leaves 50 bytes in partial_; a next chunk of 150 bytes completes the third block and leaves
// nothing.
void WaveformPeakReader::feed(const char *data, qsizetype size) {
    qsizetype offset = 0;
    if (!partial_.isEmpty()) {
        const qsizetype wanted = std::min<qsizetype>(PEAK_BLOCK_BYTES - partial_.size(), size);
        partial_.append(data, wanted);
        offset = wanted;
        // Still short of a block, which means the whole chunk has been taken into partial_ and
        // nothing of it is left to read.
        if (partial_.size() < PEAK_BLOCK_BYTES) return;
        if (!full()) peaks_.append(char(waveform_block_peak(partial_.constData(), PEAK_BLOCK_BYTES)));
        partial_.clear();
    }
    // Whole blocks are measured in the caller's buffer without a copy. Unless the reader fills up,
    // fewer than 200 bytes remain afterwards, which keeps partial_ shorter than a block between
    // calls.
    while (size - offset >= PEAK_BLOCK_BYTES && !full()) {
        peaks_.append(char(waveform_block_peak(data + offset, PEAK_BLOCK_BYTES)));
        offset += PEAK_BLOCK_BYTES;
    }
    if (full()) return;  // the rest lies past the limit
    partial_.append(data + offset, size - offset);
}

// Call it once the stream has ended: the short block counts as a full 25 ms point. Clearing
// partial_ makes a second call add nothing.
void WaveformPeakReader::finish() {
    if (!partial_.isEmpty() && !full()) peaks_.append(char(waveform_block_peak(partial_.constData(), partial_.size())));
    partial_.clear();
}

// Works on its own copy of the peaks. Audio starting at 500 ms gets 20 zero peaks in front; audio
// starting at -500 ms loses its first 20. A duration of 10000 ms then makes the result exactly 400
// peaks long, by zeros or by cutting, while a duration of 0 means unknown and leaves the length
// alone.
QByteArray align_waveform_peaks(QByteArray peaks, std::int64_t audio_start_ms, std::int64_t source_duration_ms) {
    // The clamp bounds the zeros that can be allocated and keeps the negation below within range.
    const std::int64_t start = std::clamp<std::int64_t>(audio_start_ms, -WAVEFORM_MAX_DURATION_MS, WAVEFORM_MAX_DURATION_MS);
    if (start > 0) {
        peaks.prepend(QByteArray(qsizetype(peaks_for_ms(start)), '\0'));
    } else if (start < 0) {
        // Audio lying wholly before the clock's zero loses all its peaks, so the count to remove
        // is capped at what is there.
        peaks.remove(0, qsizetype(std::min<std::int64_t>(peaks.size(), peaks_for_ms(-start))));
    }
    if (source_duration_ms > 0) {
        const qsizetype expected = qsizetype(peaks_for_ms(std::min(source_duration_ms, WAVEFORM_MAX_DURATION_MS)));
        if (peaks.size() < expected) {
            peaks.append(QByteArray(expected - peaks.size(), '\0'));
        } else {
            peaks.truncate(expected);
        }
    }
    return peaks;
}

// ---------------------------------------------------------------- waveform

namespace {

// The path a default waveform token names: links resolved, so that a source
// reached through a link and directly shares its cached peaks; a path that
// does not exist (yet) is made absolute and clean.
QString resolved_input_path(const QString &path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

// A negative ordinal becomes 0 and a negative duration becomes 0, which stands for unknown. The
// default token is the resolved path, "::" and the ordinal, as in "/clips/a.mov::0"; it repeats
// the clamp so that ordinals -1 and 0 name the same cache entry.
WaveformWorker::WaveformWorker(const QString &ffmpeg_path_, const QString &input_path_, int audio_ordinal_,
                               const QString &token_, std::int64_t source_duration_ms_, std::int64_t audio_start_ms_,
                               std::shared_ptr<WaveformCacheStore> persistent_cache_, QObject *parent)
    : QThread(parent),
      ffmpeg_path(ffmpeg_path_),
      input_path(input_path_),
      audio_ordinal(std::max(0, audio_ordinal_)),
      token(token_.isEmpty() ? resolved_input_path(input_path_) + QStringLiteral("::") +
                                   QString::number(std::max(0, audio_ordinal_))
                             : token_),
      source_duration_ms(std::max<std::int64_t>(0, source_duration_ms_)),
      audio_start_ms(audio_start_ms_),
      persistent_cache(std::move(persistent_cache_)) {
    // The signal is emitted on the worker thread, so the payload type must be known to Qt's queued
    // connections.
    qRegisterMetaType<WaveformPeaks>();
}

// The flag is raised before the child is looked up: if run has not published its child yet, its
// loop still sees the request. The pointer is copied under the lock and used outside it, and the
// shared ownership keeps the child alive if run lets go of it meanwhile.
void WaveformWorker::cancel() {
    requestInterruption();
    std::shared_ptr<ChildProcess> child;
    {
        std::lock_guard<std::mutex> guard(_process_lock);
        child = _process;
    }
    if (child && !child->poll()) child->terminate();
}

void WaveformWorker::run() {
    if (persistent_cache && !token.isEmpty() && !isInterruptionRequested()) {
        std::optional<WaveformPeaks> cached;
        try {
            cached = persistent_cache->load(token);
        } catch (const std::exception &) {
            // A cache that cannot be read counts as a miss, and the source is decoded as usual.
            cached.reset();
        }
        if (!isInterruptionRequested() && cached && !cached->peaks.isEmpty()) {
            persistent_cache_hit = true;
            // The run is stamped before the signal goes out, here and on the other reporting
            // paths, so a slot already finds it marked as completed.
            _mark_worker_run_completed(this);
            Q_EMIT succeeded(token, *cached);
            return;
        }
    }

    // Asks for headerless mono 16-bit little-endian PCM at SAMPLE_RATE, the layout the peak reader
    // assumes. "0:a:" counts audio streams only, so audio_ordinal is not the stream's index in the
    // file.
    const QStringList command{ffmpeg_path,
                              QStringLiteral("-hide_banner"),
                              QStringLiteral("-loglevel"),
                              QStringLiteral("error"),
                              QStringLiteral("-nostdin"),
                              QStringLiteral("-threads"),
                              QStringLiteral("1"),
                              QStringLiteral("-i"),
                              ffprobe_input_argument(input_path),
                              QStringLiteral("-map"),
                              QStringLiteral("0:a:") + QString::number(audio_ordinal),
                              QStringLiteral("-vn"),
                              QStringLiteral("-ac"),
                              QStringLiteral("1"),
                              QStringLiteral("-ar"),
                              QString::number(SAMPLE_RATE),
                              QStringLiteral("-f"),
                              QStringLiteral("s16le"),
                              QStringLiteral("pipe:1")};
    bool cancelled = false;
    // Remembers that the pipe was closed on purpose, so that the error exit this can cause in
    // ffmpeg is not reported as a failure.
    bool bounded = false;
    std::optional<QString> failure;
    // Peaks before the material clock's zero are dropped by the alignment,
    // so they do not count against the limit.
    const std::int64_t early_ms = std::clamp<std::int64_t>(-audio_start_ms, 0, WAVEFORM_MAX_DURATION_MS);
    // With audio_start_ms at -2000 the limit grows by 80 peaks, the same 80 that
    // align_waveform_peaks later removes from the front. The consumer below holds a reference to
    // this reader, so it must outlive the collecting.
    WaveformPeakReader reader(WAVEFORM_MAX_PEAKS + qsizetype(peaks_for_ms(early_ms)));
    std::shared_ptr<ChildProcess> child;
    try {
        ChildProcess::Options options;
        options.capture_limit_bytes = 1024 * 1024;  // standard error kept: at most 1 MiB
        // The PCM streams through the reader: however fast ffmpeg decodes, no
        // byte of it is dropped and none is held beyond one partial block.
        options.stdout_consumer = [&reader](const char *data, qsizetype size) { reader.feed(data, size); };
        child = ChildProcess::start(command, options);
        {
            // From here on cancel and child_processes can reach the child.
            std::lock_guard<std::mutex> guard(_process_lock);
            _process = child;
        }
        bool ended = false;
        while (!ended) {
            // Tested on each turn, before collecting more, so a cancel that came before the child
            // was published still ends the loop.
            if (isInterruptionRequested()) {
                cancelled = true;
                break;
            }
            ended = child->collect(20);
            if (reader.full() && !bounded) {
                // Enough peaks: the decoder is told to stop by its closed pipe.
                bounded = true;
                child->close_stdout();
            }
        }
        // cancel may have terminated the child, which ends the loop like a normal end of output.
        // Without this second look the killed child's exit code would be taken for a decoding
        // failure.
        if (isInterruptionRequested()) cancelled = true;
        if (!cancelled) {
            reader.finish();
            // The output has ended but the process may still be closing down; a timeout here is
            // caught below and becomes the failure text.
            if (!child->wait(15.0)) throw ProcessTimeoutError(command, 15.0);
            const int code = child->poll().value_or(-1);
            if (code != 0 && !bounded) {
                const QString text = QString::fromUtf8(child->stderr_bytes().left(1024 * 1024)).trimmed();
                failure = text.isEmpty() ? QString::fromUtf8(WAVEFORM_FAILED_TEXT) : text;
            }
        }
    } catch (const std::exception &error) {
        failure = error_message(error);
    }
    if (child) {
        // Reached after success, failure, cancellation and exceptions alike, so no started child
        // outlives the run. The member is cleared under the lock because cancel may be reading it.
        stop_process(child, 5.0);
        std::lock_guard<std::mutex> guard(_process_lock);
        if (_process == child) _process.reset();
    }
    if (cancelled || isInterruptionRequested()) return;

    _mark_worker_run_completed(this);
    if (failure) {
        Q_EMIT failed(token, *failure);
        return;
    }
    WaveformPeaks payload;
    payload.peaks = align_waveform_peaks(reader.take_peaks(), audio_start_ms, source_duration_ms);
    // With no stated duration each peak stands for 25 ms: 400 peaks give 10000 ms.
    payload.duration_ms = source_duration_ms > 0 ? source_duration_ms : std::int64_t(payload.peaks.size()) * 25;
    if (persistent_cache && !token.isEmpty()) {
        // Saving is best effort. The flags record whether it was tried and whether the cache
        // accepted it, and the peaks are emitted either way.
        persistent_cache_write_attempted = true;
        bool queued = false;
        try {
            queued = persistent_cache->enqueue(token, payload);
        } catch (const std::exception &) {
            queued = false;
        }
        persistent_cache_write_queued = queued;
    }
    Q_EMIT succeeded(token, payload);
}

// ---------------------------------------------------------- frame workers

QString default_thumbnail_output_path(const QString &input_path, double seek_seconds, const QString &token) {
    const QString folder = thumbnail_folder();
    if (folder.isEmpty()) return {};
    // The hash only picks where the numbering starts. Exclusive creation settles collisions: a
    // taken name moves on to the next number, so two workers asking for the same frame get
    // different files. After 64 refused names the result is empty.
    std::size_t number = qHashMulti(0, input_path, seconds_text(seek_seconds), token,
                                    QCoreApplication::applicationPid());
    for (int attempt = 0; attempt < 64; ++attempt, ++number) {
        const QString path = QDir(folder).filePath(QStringLiteral("novue_editor_thumb_") + QString::number(number) +
                                                   INTERNAL_IMAGE_CACHE_SUFFIX);
        if (create_file_exclusive(path, QByteArray())) return path;
    }
    return {};
}

// Same order as in WaveformWorker::cancel: flag first, then a copy of the child taken under the
// lock and terminated outside it. Removing the output is left to run_frame_worker.
void FrameWorkerBase::cancel() {
    requestInterruption();
    std::shared_ptr<ChildProcess> child;
    {
        std::lock_guard<std::mutex> guard(_capture_process_lock);
        child = _capture_process;
    }
    if (child && !child->poll()) child->terminate();
}

namespace {

// The common body of the two frame workers.
void run_frame_worker(FrameWorkerBase *worker, const QStringList &command, const QString &token,
                      const QString &output_path, const char *fallback_text, bool require_content,
                      bool remove_on_failure) {
    if (!make_output_folder(output_path)) return;
    std::optional<QString> failure;
    // Refused before ffmpeg starts, and whatever stands at the path is left in place.
    if (!prepare_output_file(output_path)) {
        _mark_worker_run_completed(worker);
        Q_EMIT worker->failed(token, QString::fromUtf8(OUTPUT_REFUSED_TEXT) + output_path);
        return;
    }
    try {
        const CompletedProcess done = run_capture_interruptibly(worker, command, FRAME_TIMEOUT_SECONDS, true);
        // The request may arrive just as the child finishes, so even a complete picture is removed
        // and not announced.
        if (worker->isInterruptionRequested()) {
            safe_unlink(output_path, 2);
            return;
        }
        const QFileInfo output(output_path);
        // prepare_output_file has already made the file, so isFile holds even when ffmpeg wrote no
        // frame, as for a seek past the end. require_content therefore asks for bytes as well.
        if (done.exit_code != 0 || !output.isFile() || (require_content && output.size() <= 0)) {
            const QString text = done.stderr_text.trimmed();
            failure = text.isEmpty() ? QString::fromUtf8(fallback_text) : text;
        }
    } catch (const InterruptedError &) {
        safe_unlink(output_path, 2);
        return;
    } catch (const std::exception &error) {
        // An error raised while the worker is being cancelled counts as the cancellation, not as a
        // failure to show.
        if (worker->isInterruptionRequested()) {
            safe_unlink(output_path, 2);
            return;
        }
        failure = error_message(error);
    }
    // Removed before the signal, so whoever receives it no longer finds a partial picture.
    if (failure && remove_on_failure) safe_unlink(output_path, 2);
    _mark_worker_run_completed(worker);
    if (failure) {
        Q_EMIT worker->failed(token, *failure);
    } else {
        Q_EMIT worker->succeeded(token, output_path);
    }
}

}  // namespace

// Without an output path the file is created here, on the constructing thread, before the run
// starts. output_path is declared ahead of seek_seconds and so initialised first, which is why it
// clamps the parameter itself instead of reading the member.
ThumbnailWorker::ThumbnailWorker(const QString &ffmpeg_path_, const QString &input_path_, double seek_seconds_,
                                 const QString &token_, const std::optional<QString> &output_path_,
                                 const QString &deinterlace_mode_, QObject *parent)
    : FrameWorkerBase(parent),
      ffmpeg_path(ffmpeg_path_),
      input_path(input_path_),
      token(token_),
      output_path(output_path_ && !output_path_->isEmpty()
                      ? *output_path_
                      : default_thumbnail_output_path(input_path_, std::max(0.0, seek_seconds_), token_)),
      seek_seconds(std::max(0.0, seek_seconds_)),
      deinterlace_mode(deinterlace_mode_.toLower()) {}

// -ss stands before -i, so ffmpeg seeks in the input instead of decoding from its start. The
// picture is fitted inside 1280x720 with its shape kept: 1080x1920 becomes 405x720. The format is
// named because the cache suffix does not tell it, and -update 1 makes the path a plain file name,
// not a numbering pattern.
QStringList ThumbnailWorker::command() const {
    return {ffmpeg_path,
            QStringLiteral("-y"),
            QStringLiteral("-nostdin"),
            QStringLiteral("-hide_banner"),
            QStringLiteral("-loglevel"),
            QStringLiteral("error"),
            QStringLiteral("-threads"),
            QStringLiteral("1"),
            QStringLiteral("-ss"),
            seconds_text(seek_seconds),
            QStringLiteral("-i"),
            ffprobe_input_argument(input_path),
            QStringLiteral("-frames:v"),
            QStringLiteral("1"),
            QStringLiteral("-vf"),
            video_filters(deinterlace_mode, QStringLiteral("scale=1280:720:force_original_aspect_ratio=decrease")),
            QStringLiteral("-c:v"),
            QStringLiteral("mjpeg"),
            QStringLiteral("-q:v"),
            QStringLiteral("2"),
            QStringLiteral("-f"),
            QStringLiteral("image2"),
            QStringLiteral("-update"),
            QStringLiteral("1"),
            output_path};
}

void ThumbnailWorker::run() {
    // The constructor could not make a default file; it has no signal to say so with, so the
    // failure is reported here.
    if (output_path.isEmpty()) {
        _mark_worker_run_completed(this);
        Q_EMIT failed(token, QString::fromUtf8(THUMBNAIL_FAILED_TEXT));
        return;
    }
    run_frame_worker(this, command(), token, output_path, THUMBNAIL_FAILED_TEXT, false, false);
}

// Sizes below 2 are raised to 2, which leaves the yuvj420p picture at least one chroma sample each
// way.
PausedStillWorker::PausedStillWorker(const QString &ffmpeg_path_, const QString &input_path_, double seek_seconds_,
                                     const QString &token_, const QString &output_path_, int width_, int height_,
                                     const QString &deinterlace_mode_, QObject *parent)
    : FrameWorkerBase(parent),
      ffmpeg_path(ffmpeg_path_),
      input_path(input_path_),
      seek_seconds(std::max(0.0, seek_seconds_)),
      token(token_),
      output_path(output_path_),
      width(std::max(2, width_)),
      height(std::max(2, height_)),
      deinterlace_mode(deinterlace_mode_.toLower()) {}

// Scales to exactly width by height without keeping the shape, so the caller must pass a size in
// the source's proportions. The first video stream is mapped by hand, and sound, subtitles and
// data are left out.
QStringList PausedStillWorker::command() const {
    return {ffmpeg_path,
            QStringLiteral("-y"),
            QStringLiteral("-nostdin"),
            QStringLiteral("-hide_banner"),
            QStringLiteral("-loglevel"),
            QStringLiteral("error"),
            QStringLiteral("-threads"),
            QStringLiteral("1"),
            QStringLiteral("-ss"),
            seconds_text(seek_seconds),
            QStringLiteral("-i"),
            ffprobe_input_argument(input_path),
            QStringLiteral("-map"),
            QStringLiteral("0:v:0"),
            QStringLiteral("-an"),
            QStringLiteral("-sn"),
            QStringLiteral("-dn"),
            QStringLiteral("-frames:v"),
            QStringLiteral("1"),
            QStringLiteral("-vf"),
            video_filters(deinterlace_mode, QStringLiteral("scale=%1:%2:flags=lanczos").arg(width).arg(height)),
            QStringLiteral("-c:v"),
            QStringLiteral("mjpeg"),
            QStringLiteral("-q:v"),
            QStringLiteral("2"),
            QStringLiteral("-f"),
            QStringLiteral("image2"),
            QStringLiteral("-update"),
            QStringLiteral("1"),
            output_path};
}

void PausedStillWorker::run() {
    // Unlike a thumbnail, a still must have content, and a failed one leaves no file behind.
    run_frame_worker(this, command(), token, output_path, PAUSED_STILL_FAILED_TEXT, true, true);
}

}  // namespace velmora::media

namespace velmora::media {

std::vector<WorkerProcessHandle> WaveformWorker::child_processes() const {
    // The mutex is not mutable, hence the cast. The lock keeps run from replacing the pointer
    // while the handles are made.
    std::lock_guard<std::mutex> guard(const_cast<WaveformWorker *>(this)->_process_lock);
    return worker_process_handles(_process);
}

std::vector<WorkerProcessHandle> FrameWorkerBase::child_processes() const {
    std::lock_guard<std::mutex> guard(const_cast<FrameWorkerBase *>(this)->_capture_process_lock);
    return worker_process_handles(_capture_process);
}

}  // namespace velmora::media
