/*
 * Makes a small proxy of one video by running ffmpeg on the worker's own thread, or reuses the
 * output when it already validates. run() walks the list from attempts(): command() builds the
 * arguments, _run_once() turns the child's output into progress and diagnostics, and the partial
 * file has to validate before it replaces the output. pause(), resume() and cancel() act on the
 * same child from another thread, through the handle that _run_once() publishes under
 * _process_lock. The run is stamped as completed before succeeded, failed or cancelled is emitted.
 */
#include "media/preview_proxy_worker.h"
#include "media/worker_process_handle.h"

#include "core/errors.h"
#include "core/numeric.h"
#include "media/media.h"
#include "media/media_values.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <deque>

namespace velmora::media {

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// The text with a blank and the reason appended when there is one.
QString with_reason(const char *text, const QString &reason) {
    return reason.isEmpty() ? s(text) : s(text) + u' ' + reason;
}

// Progress and statistics lines of "-progress pipe:1"; anything else that
// ffmpeg prints is kept as a diagnostic.
bool is_progress_line(const QString &line) {
    // The prefixes include the equals sign so that a diagnostic merely beginning with such a word
    // is kept; "stream_" stays open because ffmpeg puts stream numbers after it, as in
    // "stream_0_0_q=".
    static const QStringList prefixes{
        QStringLiteral("frame="),      QStringLiteral("fps="),      QStringLiteral("stream_"),
        QStringLiteral("bitrate="),    QStringLiteral("total_size="), QStringLiteral("out_time="),
        QStringLiteral("speed="),      QStringLiteral("progress="), QStringLiteral("dup_frames="),
        QStringLiteral("drop_frames=")};
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const QString &p) { return line.startsWith(p); });
}

// A job key as part of a file name: path separators and other characters a
// name must not carry become "_", so a key can never point elsewhere.
QString file_name_safe(const QString &text) {
    // Replaces one character by one, so the length stays: "a/b.c" becomes "a_b_c". Different keys
    // can end up alike; partial_path() adds a random part as well.
    QString out = text;
    for (QChar &c : out)
        if (!(c.isLetterOrNumber() || c == u'-' || c == u'_')) c = u'_';
    return out;
}

}  // namespace

std::optional<QStringList> proxy_encoder_options(const QString &encoder, int gop) {
    QStringList options;
    if (encoder == QStringLiteral("h264_nvenc")) {
        options = {"-c:v", "h264_nvenc", "-preset", "p1", "-rc", "vbr", "-cq", "32", "-b:v", "0"};
    } else if (encoder == QStringLiteral("h264_qsv")) {
        options = {"-c:v", "h264_qsv", "-preset", "veryfast", "-global_quality", "32"};
    } else if (encoder == QStringLiteral("h264_amf")) {
        options = {"-c:v", "h264_amf", "-quality", "speed", "-rc", "cqp", "-qp_i", "32", "-qp_p", "32"};
    } else if (encoder == QStringLiteral("h264_mf")) {
        options = {"-c:v", "h264_mf", "-scenario", "archive", "-rate_control", "quality", "-quality", "35"};
    } else if (encoder == QStringLiteral("libopenh264")) {
        options = {"-c:v", "libopenh264", "-profile:v", "main", "-rc_mode", "quality", "-b:v", "900k"};
    } else if (encoder == QStringLiteral("libx264")) {
        options = {"-c:v", "libx264", "-preset", "veryfast", "-crf", "30"};
    } else {
        return std::nullopt;
    }
    // Shared by all rows. A size of 0 or less becomes 1, and without B-frames the frames are
    // decoded in the order they are shown.
    options << QStringLiteral("-g") << QString::number(std::max(1, gop)) << QStringLiteral("-bf") << QStringLiteral("0");
    return options;
}

// The limits protect later arithmetic: a duration of at least 1 keeps the percentage in
// _run_once() from dividing by zero, and a rate from 5 to 30 bounds gop() likewise. A non-finite
// rate becomes 20 first, since NaN fails both comparisons of a clamp and would pass through. An
// ffprobe path that is absent or empty is looked up, and stays empty when nothing is found.
PreviewProxyWorker::PreviewProxyWorker(const QString &ffmpeg_path, const QString &input_path, const QString &token,
                                       const QString &output_path, std::int64_t duration_ms, int max_width,
                                       int max_height, double fps, const QString &preferred_encoder,
                                       const QString &deinterlace_mode, const std::optional<QString> &ffprobe_path,
                                       QObject *parent)
    : QThread(parent),
      ffmpeg_path(ffmpeg_path),
      input_path(input_path),
      token(token),
      output_path(output_path),
      duration_ms(std::max<std::int64_t>(1, duration_ms)),
      max_width(std::max(160, max_width)),
      max_height(std::max(90, max_height)),
      fps(std::clamp(std::isfinite(fps) ? fps : 20.0, 5.0, 30.0)),
      preferred_encoder(preferred_encoder),
      deinterlace_mode(deinterlace_mode.toLower()),
      ffprobe_path(ffprobe_path && !ffprobe_path->isEmpty() ? *ffprobe_path
                                                            : find_binary(QStringLiteral("ffprobe")).value_or(QString())) {}

PreviewProxyWorker::~PreviewProxyWorker() {
    // The owner waits for the thread before releasing the worker; a child
    // that somehow outlives the run is still never left behind.
    if (auto child = _current_process()) {
        // Continued without asking _suspended, so the termination that follows can take effect
        // whatever the flag says.
        _set_process_suspended(child, false);
        stop_process(child, 2.0);
    }
}

// Returns a copy of the shared pointer, so the lock is held only for the copy and the child object
// stays alive for the caller even when _run_once() clears the handle meanwhile.
std::shared_ptr<ChildProcess> PreviewProxyWorker::_current_process() {
    std::lock_guard<std::mutex> guard(_process_lock);
    return _process;
}

bool PreviewProxyWorker::pause() {
    const auto child = _current_process();
    if (!child || child->poll().has_value() || _suspended.load()) return _suspended.load();
    if (!_set_process_suspended(child, true)) return false;
    // Set only after the stop signal went through, so a failed attempt is not shown as a
    // suspension.
    _suspended = true;
    return true;
}

bool PreviewProxyWorker::resume() {
    if (!_suspended.load()) return true;
    const auto child = _current_process();
    if (!child || child->poll().has_value()) {
        _suspended = false;
        return false;
    }
    if (!_set_process_suspended(child, false)) return false;
    _suspended = false;
    return true;
}

void PreviewProxyWorker::cancel() {
    // Both flags are raised before the child is touched. When the child then ends, run() finds
    // _interrupted() true and reports the cancel instead of trying the next encoder.
    cancel_requested_ = true;
    requestInterruption();
    const auto child = _current_process();
    // With no child to stop the flags are enough: run() checks them before each attempt and
    // _run_once() before each read.
    if (!child || child->poll().has_value()) return;
    // A stopped child cannot act on the termination: continue it first.
    if (_suspended.load()) {
        _set_process_suspended(child, false);
        _suspended = false;
    }
    child->terminate();
}

QList<ProxyAttempt> PreviewProxyWorker::attempts() const {
    // A mode that needs a deinterlacing filter rules out hardware decoding as well. With "h264_mf"
    // preferred and hardware allowed, the four candidates shrink to three: h264_mf with hardware
    // decoding, h264_mf without it, then libopenh264.
    const bool hardware_allowed = qEnvironmentVariable(PROXY_SOFTWARE_DECODE_ENV) != QStringLiteral("1") &&
                                  !deinterlace_filter(deinterlace_mode).has_value();
    QList<ProxyAttempt> candidates;
    if (hardware_allowed) candidates.append({preferred_encoder, true});
    candidates.append({preferred_encoder, false});
    candidates.append({QStringLiteral("h264_mf"), false});
    candidates.append({QStringLiteral("libopenh264"), false});
    QList<ProxyAttempt> result;
    for (const ProxyAttempt &attempt : candidates)
        if (!result.contains(attempt)) result.append(attempt);
    return result;
}

// Sets keyframes at most about one second apart, so a seek has little to decode: 20 fps gives 20,
// and 12.5 gives 12.
int PreviewProxyWorker::gop() const { return std::max(1, int(round_half_even(fps))); }

QString PreviewProxyWorker::video_filters() const {
    QStringList filters;
    // Deinterlacing comes before scaling, which would otherwise blend the lines of the two fields.
    if (const auto deinterlace = deinterlace_filter(deinterlace_mode)) filters << *deinterlace;
    // min() against the input size prevents enlarging: in a 640 by 360 box a 1920x1080 source
    // becomes 640x360, while 320x240 stays as it is. The quotes keep the comma inside min() from
    // being read as the end of the filter. Even sides are needed for the yuv420p output.
    filters << QStringLiteral("scale=w='min(%1,iw)':h='min(%2,ih)':force_original_aspect_ratio=decrease:"
                              "force_divisible_by=2")
                   .arg(max_width)
                   .arg(max_height);
    filters << QStringLiteral("fps=") + QString::number(fps, 'f', 6);
    return filters.join(u',');
}

std::optional<QStringList> PreviewProxyWorker::command(const ProxyAttempt &attempt, const QString &partial) const {
    const auto encoder_options = proxy_encoder_options(attempt.encoder, gop());
    if (!encoder_options) return std::nullopt;
    QStringList args{ffmpeg_path, "-y", "-hide_banner", "-loglevel", "error", "-nostdin", "-fflags", "+genpts"};
    // ffmpeg applies an option to the next file named, so this one has to stand before "-i".
    if (attempt.hardware_decode) args << QStringLiteral("-hwaccel") << QStringLiteral("auto");
    // The "file:" form keeps a source name that looks like an option or a
    // protocol from being read as one.
    args << QStringLiteral("-i") << ffprobe_input_argument(input_path) << "-map" << "0:v:0" << "-map" << "0:a?"
         << "-vf" << video_filters();
    args << *encoder_options;
    // "-progress pipe:1" writes the key=value lines that _run_once() parses, and "-nostats" turns
    // off the usual statistics line. "+faststart" moves the index to the front of the finished
    // file, so a player need not read the end first.
    args << QStringList{"-pix_fmt", "yuv420p", "-c:a",   "aac",       "-b:a",        "96k",        "-ac",
                        "2",        "-fps_mode", "cfr", "-movflags", "+faststart", "-avoid_negative_ts", "make_zero",
                        "-progress", "pipe:1",  "-nostats"};
    args << partial;
    return args;
}

// For "clip.mp4", process 4711, token "abcdef1234" and attempt 2 the name is like
// ".clip.4711.abcdef12.2.1f0c9a7e.part.mp4". The original suffix stays last because ffmpeg chooses
// the container by it, and the shared folder lets the later replace stay within one file system.
QString PreviewProxyWorker::partial_path(int attempt_number) const {
    const QFileInfo output(output_path);
    const QString suffix = output.suffix().isEmpty() ? QString() : u'.' + output.suffix();
    const QString stem = output.fileName().left(output.fileName().size() - suffix.size());
    const QString random = QUuid::createUuid().toString(QUuid::Id128).left(8);
    const QString name = u'.' + stem + u'.' + QString::number(QCoreApplication::applicationPid()) + u'.' +
                         file_name_safe(token.left(8)) + u'.' + QString::number(attempt_number) + u'.' + random +
                         QStringLiteral(".part") + suffix;
    return output.absoluteDir().filePath(name);
}

std::pair<bool, QString> PreviewProxyWorker::_validate_proxy_file(const QString &path) const {
    return validate_media_file(path, ffprobe_path, 5.0, 1024);
}

// A cancel takes precedence over the error: the text is dropped, since a failure seen after a
// cancel is often just its result.
void PreviewProxyWorker::_finish_failed(const QString &text) {
    _mark_worker_run_completed(this);
    if (_interrupted()) {
        Q_EMIT cancelled(token);
    } else {
        Q_EMIT failed(token, text);
    }
}

void PreviewProxyWorker::run() {
    // Declared before the cleanup object that refers to it: locals are destroyed in reverse order,
    // so the list still exists when that destructor walks it.
    QStringList partials;
    // Every partial file of this run goes on every way out; one a player
    // still holds is left for the stale clean-up of a later run.
    struct PartialCleanup {
        QStringList &paths;
        ~PartialCleanup() {
            for (const QString &path : paths) safe_unlink(path, 8);
        }
    } cleanup{partials};

    const QFileInfo output(output_path);
    const QString folder = output.absolutePath();
    if (!QDir().mkpath(folder)) {
        _finish_failed(s(PROXY_FOLDER_FAILED_TEXT) + folder);
        return;
    }
    cleanup_stale_proxy_parts(folder, PROXY_STALE_PART_SECONDS);

    if (output.exists()) {
        // The check is not given the size, rate or encoder asked for. A valid file at this path is
        // reused as it is, so different settings need different output paths.
        const auto [valid, reason] = _validate_proxy_file(output_path);
        if (valid) {
            Q_EMIT progress(token, 100);
            _mark_worker_run_completed(this);
            Q_EMIT succeeded(token, output_path);
            return;
        }
        safe_unlink(output_path, 4, 0.08);
        // Asks the file system afresh, since the QFileInfo above may still hold what it read
        // before the removal.
        if (QFileInfo::exists(output_path)) {
            _finish_failed(with_reason(PROXY_CORRUPT_NOT_REMOVED_TEXT, reason));
            return;
        }
    }

    // Each attempt overwrites this, so when all of them fail the message comes from the last one.
    QString text;
    const QList<ProxyAttempt> planned = attempts();
    for (int n = 1; n <= planned.size(); ++n) {
        const ProxyAttempt &attempt = planned[n - 1];
        if (_interrupted()) {
            _mark_worker_run_completed(this);
            Q_EMIT cancelled(token);
            return;
        }
        // Only the preferred encoder can be missing from the table, and it comes first in the
        // list, so an unknown name ends the run before anything is encoded.
        if (!proxy_encoder_options(attempt.encoder, gop())) {
            _finish_failed(s(PROXY_UNSUPPORTED_ENCODER_TEXT) + attempt.encoder);
            return;
        }
        const QString partial = partial_path(n);
        // Listed before the child starts, so the cleanup covers the file even when _run_once()
        // throws.
        partials << partial;
        safe_unlink(partial, 2);
        EncodeResult result;
        try {
            result = _run_once(attempt, partial);
        } catch (const std::exception &error) {
            // A child that cannot start ends the run at once.
            _finish_failed(QString::fromUtf8(error.what()));
            return;
        }
        // Checked before the result is looked at: a cancel that arrives just as the encode
        // finishes still prevents the commit, and a terminated child is not taken for a failed
        // encoder.
        if (_interrupted()) {
            _mark_worker_run_completed(this);
            Q_EMIT cancelled(token);
            return;
        }
        text = result.text;
        if (result.ok) {
            const auto [valid, reason] = _validate_proxy_file(partial);
            if (!valid) {
                text = with_reason(PROXY_VALIDATION_FAILED_TEXT, reason);
            } else if (!replace_with_retry(partial, output_path, 10)) {
                text = s(PROXY_COMMIT_FAILED_TEXT);
            } else {
                Q_EMIT progress(token, 100);
                _mark_worker_run_completed(this);
                Q_EMIT succeeded(token, output_path);
                return;
            }
        }
        // Reached after a failed encode, a file that did not validate or a refused replace.
        // Removing the partial now keeps the leftovers of several attempts from filling the disk
        // together.
        safe_unlink(partial, 8);
    }
    _finish_failed(text.isEmpty() ? s(PROXY_FAILED_TEXT) : text);
}

PreviewProxyWorker::EncodeResult PreviewProxyWorker::_run_once(const ProxyAttempt &attempt, const QString &partial) {
    const auto args = command(attempt, partial);
    if (!args) throw ValueError(s(PROXY_UNSUPPORTED_ENCODER_TEXT) + attempt.encoder);

    ChildProcess::Options options;
    // Errors and progress share one pipe, which handle_line() sorts out again. There is no second
    // pipe that could fill up unread and block ffmpeg.
    options.stderr_to_stdout = true;
    const auto child = ChildProcess::start(*args, options);
    {
        std::lock_guard<std::mutex> guard(_process_lock);
        _process = child;
    }
    // On every way out: a child still running is stopped, otherwise its pipe
    // is closed; the shared handle is cleared if it still holds this child.
    struct ChildScope {
        PreviewProxyWorker *worker;
        std::shared_ptr<ChildProcess> child;
        ~ChildScope() {
            if (!child->poll().has_value()) {
                stop_process(child, 2.0);
            } else {
                child->close_stdout();
            }
            // Taken only after the child has been dealt with, so stopping it does not hold up the
            // GUI thread at this lock.
            std::lock_guard<std::mutex> guard(worker->_process_lock);
            if (worker->_process == child) worker->_process.reset();
        }
    } scope{this, child};

    // Empty until the first report, so 0 percent is sent too; after that a repeated value is
    // skipped.
    std::optional<int> last_percent;
    std::deque<QString> diagnostics;
    QStringDecoder decoder(QStringDecoder::Utf8);  // undecodable bytes become U+FFFD
    // Bytes of a line that has not ended yet. Lines are cut before they are decoded, so a UTF-8
    // character split between two reads is whole again by then.
    QByteArray pending;
    const auto handle_line = [&](const QByteArray &raw) {
        const QString line = QString(decoder.decode(raw)).trimmed();
        if (line.isEmpty()) return;
        const qsizetype eq = line.indexOf(u'=');
        const QString key = eq < 0 ? line : line.left(eq);
        if (key == QStringLiteral("out_time_ms") || key == QStringLiteral("out_time_us")) {
            // Both keys carry microseconds.
            bool ok = false;
            const qlonglong micros = line.mid(eq + 1).trimmed().toLongLong(&ok);
            // ffmpeg can print "N/A" here while no time is known.
            if (!ok) return;
            // With a duration of 120000 ms, 30000000 microseconds are 30000 ms, which gives 25
            // percent. The clamp covers negative times and output longer than the stated duration.
            const double processed_ms = double(micros) / 1000.0;
            const int percent =
                int(std::clamp<double>(round_half_even(processed_ms * 100.0 / double(duration_ms)), 0.0, 100.0));
            if (last_percent != percent) {
                last_percent = percent;
                Q_EMIT progress(token, percent);
            }
            return;
        }
        if (is_progress_line(line)) return;
        diagnostics.push_back(line);
        // The 301st line pushes out the oldest 50 and leaves 251. The newest are kept, as they
        // tell how the encode ended.
        if (int(diagnostics.size()) > PROXY_MAX_DIAGNOSTIC_LINES)
            diagnostics.erase(diagnostics.begin(), diagnostics.begin() + PROXY_DIAGNOSTIC_DROP_LINES);
    };
    const auto drain = [&](bool final) {
        qsizetype start = 0;
        // A carriage return ends a line too; the empty piece that "\r\n" leaves is ignored by
        // handle_line(). An unfinished tail waits in pending for more bytes, unless this is the
        // final call.
        for (qsizetype i = 0; i < pending.size(); ++i) {
            if (pending[i] != '\n' && pending[i] != '\r') continue;
            handle_line(pending.mid(start, i - start));
            start = i + 1;
        }
        pending.remove(0, start);
        if (final && !pending.isEmpty()) {
            handle_line(pending);
            pending.clear();
        }
    };

    bool interrupted = false;
    for (;;) {
        if (_interrupted()) {
            // cancel() already terminates the child, but an interruption requested directly on the
            // thread reaches it only here.
            stop_process(child, 2.0);
            interrupted = true;
            break;
        }
        // A suspended child writes nothing; the read simply waits.
        const bool ended = child->collect(50);
        pending += child->take_stdout();
        drain(false);
        if (ended) break;
    }
    if (interrupted) return {false, s(PROXY_CANCELLED_TEXT)};
    // The exit code is needed below. Output that arrived since the last round is then taken, and a
    // last line without a line end is handled as well.
    child->wait(-1);
    pending += child->take_stdout();
    drain(true);
    // A child ended by a signal reads as a negative code, never 0.
    const int code = child->poll().value_or(-1);
    const QFileInfo written(partial);
    QStringList lines(diagnostics.begin(), diagnostics.end());
    // Exit code 0 alone does not count; the partial must also exist and hold data. The diagnostics
    // are returned either way.
    return {code == 0 && written.isFile() && written.size() > 0, lines.join(u'\n').trimmed()};
}

}  // namespace velmora::media

namespace velmora::media {

// The cast is there because _current_process() locks a mutex that is not mutable and so cannot be
// const; the handle itself is only read.
std::vector<WorkerProcessHandle> PreviewProxyWorker::child_processes() const {
    return worker_process_handles(const_cast<PreviewProxyWorker *>(this)->_current_process());
}

}  // namespace velmora::media
