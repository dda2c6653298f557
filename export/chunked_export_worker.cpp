/*
 * Runs a long export as a series of chunk renders followed by one join. Each chunk is rendered
 * with a limited set of retries, checked as a file and, when ffprobe is set, probed and compared
 * with the first chunk. If the chunks carry audio sidecars, the probed frame counts are used to
 * rewrite the video concat list before the join reads it. The joined file stays in staging until
 * its duration, profile and decode checks pass, and is then committed. A failure at any step is
 * thrown, and run() turns it into a single fail() call.
 */
#include "export/chunked_export_worker.h"

#include "core/atomic_write.h"
#include "core/errors.h"
#include "core/numeric.h"
#include "i18n/localization.h"
#include "media/media_values.h"
#include "media/stability.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>

namespace velmora {

namespace {

// Chunk rendering fills progress from 0 to 94, the join gets the next 5, and 100 is emitted after
// the commit.
constexpr double CHUNK_RENDER_SHARE = 94.0;
// Used for the probe of each chunk and again for the duration and profile checks of the joined
// file.
constexpr double CHUNK_PROBE_TIMEOUT_SECONDS = 60.0;
// Limits the diagnostics shown in the log signal before a retry. The failure events and messages
// carry the full text.
constexpr int CHUNK_DIAGNOSTIC_TAIL = 5000;
const QString CHUNK_RENDER_LABEL = QStringLiteral("長時間安定モード: 分割レンダリング");
// The path names are kept untranslated. Event lines record them as they are, while messages for
// the user pass them through tr() at the moment of use, so they follow the current language.
const QString CHUNK_PRIMARY_PATH = QStringLiteral("分割レンダリング");
const QString CHUNK_FALLBACK_PATH = QStringLiteral("ソフトウェアデコード");

QString chunked_fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

// The first matching cast decides the name, so a type derived from another one in this list has to
// be tested before its base. Anything not matched is reported as "Error".
QString chunked_error_kind(const std::exception &error) {
    if (dynamic_cast<const media::ProcessStartError *>(&error)) return QStringLiteral("ProcessStartError");
    if (dynamic_cast<const TimeoutError *>(&error)) return QStringLiteral("TimeoutError");
    if (dynamic_cast<const IoError *>(&error)) return QStringLiteral("IoError");
    if (dynamic_cast<const RuntimeError *>(&error)) return QStringLiteral("RuntimeError");
    return QStringLiteral("Error");
}

// The base class receives the join command, because that is the one producing the real output. The
// chunk commands stay in stages_ and are handed to run_command one at a time. A total below 1 ms
// is raised to 1.
ExportWorkerOptions chunked_base_options(const ChunkedExportWorkerOptions &options) {
    ExportWorkerOptions base;
    base.command = options.final_command;
    base.output_path = options.output_path;
    base.total_duration_ms = std::max<std::int64_t>(1, options.total_duration_ms);
    base.ffprobe_path = options.ffprobe_path;
    base.expected_duration_ms = options.expected_duration_ms;
    base.diagnostic_log_path = options.diagnostic_log_path;
    base.expectations = options.expectations;
    base.clock = options.clock;
    return base;
}

// Thrown inside the run to end it with a message (after the chunk's own
// files were removed where the failure concerns that chunk).
struct ChunkedRunFailure {
    // The text for the user. When a failure has an event line, the stop helper has written it
    // before throwing, so it is not carried here.
    QString message;
};

}  // namespace

// The planned duration fills two roles: the time base for the join's progress and the target that
// the duration checks measure against. The log path, clock and memory retry delay are not set here
// and keep their defaults unless the caller changes them.
ChunkedExportWorkerOptions chunked_export_worker_options(const ChunkedExportPlan &plan, const QString &output_path,
                                                         const QString &ffprobe_path,
                                                         const OutputExpectations &expectations) {
    ChunkedExportWorkerOptions options;
    options.stages = plan.stages;
    options.final_command = plan.final_command;
    options.output_path = output_path;
    options.total_duration_ms = plan.planned_duration_ms;
    options.expected_duration_ms = plan.planned_duration_ms;
    options.ffprobe_path = ffprobe_path;
    options.expectations = expectations;
    return options;
}

// The base class is initialised before the members, so chunked_base_options reads the options
// before stages is moved out of them. plan_final_command_ keeps the join command as planned, for
// inspection by the sidecar check; the join itself runs bound_command().
ChunkedExportWorker::ChunkedExportWorker(ChunkedExportWorkerOptions options, QObject *parent)
    : ExportWorker(chunked_base_options(options), parent),
      stages_(std::move(options.stages)),
      plan_final_command_(options.final_command),
      memory_retry_delay_seconds_(options.memory_retry_delay_seconds) {
    AttemptStyle style;
    style.label_only_log = true;
    style.max_diagnostic_lines = 800;
    style.dropped_diagnostic_lines = 200;
    set_attempt_style(style);
}

// ---- Static helpers ---------------------------------------------------------------------

bool ChunkedExportWorker::has_command_option(const QStringList &command, const QString &option, const QString &value) {
    // Looks for an exact pair of neighbours: "-c:v copy" matches, "-codec:v copy" does not.
    // Stopping one short of the end keeps command[i + 1] in range, also for an empty command.
    for (qsizetype i = 0; i + 1 < command.size(); ++i)
        if (command[i] == option && command[i + 1] == value) return true;
    return false;
}

// Returns the list file of each concat input in command order. For "-f concat -safe 0 -i /v.txt -f
// concat -safe 0 -i /a.txt -f mp4 out.mp4" the result is /v.txt, /a.txt; the last -f is ignored
// because its value is not concat. The order matters, since the sidecar check takes the first
// entry as the video list. Finding no input is an error, not an empty result.
QStringList ChunkedExportWorker::concat_demuxer_inputs(const QStringList &command) {
    QStringList paths;
    for (qsizetype i = 0; i + 1 < command.size(); ++i) {
        if (command[i] != QLatin1String("-f") || command[i + 1] != QLatin1String("concat")) continue;
        for (qsizetype j = i + 2; j < command.size(); ++j) {
            // Another -f starts the options of the next input or output, so an -i after it does
            // not belong to this concat input.
            if (command[j] == QLatin1String("-f")) break;
            if (command[j] != QLatin1String("-i")) continue;
            if (j + 1 >= command.size()) throw RuntimeError(QStringLiteral("concat demuxerの-iに入力パスがありません"));
            paths << command[j + 1].trimmed();
            break;
        }
    }
    if (paths.isEmpty()) throw RuntimeError(QStringLiteral("concat demuxerの入力リストを特定できません"));
    // A relative path would depend on the working directory of whichever process opens it. The
    // list is opened both by this worker and by the join command, so they must agree on the file.
    for (const QString &path : paths)
        if (!QFileInfo(path).isAbsolute()) throw RuntimeError(QStringLiteral("concat demuxerの入力リストが絶対パスではありません"));
    return paths;
}

// Recognises an encoder that ran out of memory from its message text. The message is lowered
// first, so the phrases have to be written in lower case. Code -12 is the negated ENOMEM value.
bool ChunkedExportWorker::is_memory_error(const QString &message) {
    const QString lower = message.toLower();
    return lower.contains(QLatin1String("cannot allocate memory")) ||
           lower.contains(QLatin1String("error allocating the output packet")) ||
           lower.contains(QLatin1String("error submitting video frame to the encoder")) ||
           lower.contains(QLatin1String("return code -12"));
}

// Gives the frame count used to compute a chunk's length in the concat list. It insists on exactly
// one video stream, because with several there would be no single count to use, and throws instead
// of guessing.
std::int64_t ChunkedExportWorker::signature_video_nb_frames(const ChunkConcatSignature &signature) {
    std::vector<const ProbedStream *> video;
    for (const ProbedStream &stream : signature.streams)
        if (stream.type == QLatin1String("video")) video.push_back(&stream);
    if (video.size() != 1) throw RuntimeError(tr_format(QStringLiteral("映像ストリーム数が1ではありません: {0}"), qint64(video.size())));
    // The count is optional in the probe result, so a missing value is refused in the same way as
    // zero.
    if (!video.front()->nb_frames || *video.front()->nb_frames <= 0)
        throw RuntimeError(QStringLiteral("ffprobeから有効な映像nb_framesを取得できません"));
    return *video.front()->nb_frames;
}

// The result of the removal is ignored, so a file that was never created is no problem. An empty
// path means that the stage has no such file.
void ChunkedExportWorker::remove_stage_outputs(const QString &output, const QString &sidecar) {
    if (!output.isEmpty()) QFile::remove(output);
    if (!sidecar.isEmpty()) QFile::remove(sidecar);
}

// Rewrites the video concat list so that each entry carries a duration computed from its frame
// count, and returns those durations in microseconds with the total number of frames. All checks
// and calculations come before the write, so a refusal leaves the existing list as it was.
std::pair<std::vector<std::int64_t>, std::int64_t> ChunkedExportWorker::write_video_frame_duration_concat(
    const QString &list_path, const std::vector<ExportChunkStage> &stages, const std::vector<std::int64_t> &frame_counts,
    const ExactRational &frame_rate) {
    // Counts and stages are paired by index in the loop below, so a shorter count vector would be
    // read past its end.
    if (frame_counts.size() != stages.size())
        throw RuntimeError(tr_format(QStringLiteral("映像フレーム数の検査結果がチャンク数と一致しません: {0}/{1}"),
                                     qint64(frame_counts.size()), qint64(stages.size())));
    if (frame_rate.num <= 0 || frame_rate.den <= 0)
        throw RuntimeError(QStringLiteral("映像フレーム数から長さを求めるフレームレートが不正です"));
    if (!QFileInfo(list_path).isFile()) throw RuntimeError(QStringLiteral("映像concatリストを確認できません"));
    QStringList paths;
    for (const ExportChunkStage &stage : stages) {
        if (stage.output_path.isEmpty()) throw RuntimeError(QStringLiteral("チャンク出力パスが設定されていません"));
        paths << stage.output_path;
    }
    QFile list(list_path);
    if (!list.open(QIODevice::ReadOnly))
        throw RuntimeError(tr_format(QStringLiteral("映像concatリストを読み込めません: {0}"), list.errorString()));
    const QByteArray raw = list.readAll();
    list.close();
    // An explicit decoder is used because it reports malformed UTF-8, which a plain conversion
    // would hide behind replacement characters.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString current = decoder.decode(raw);
    if (decoder.hasError()) throw RuntimeError(tr_format(QStringLiteral("映像concatリストを読み込めません: {0}"), QStringLiteral("UTF-8")));
    // The list on disk must name these chunks in this order. Otherwise the new durations would be
    // attached to a different sequence from the one that was probed.
    if (current != chunk_concat_list_text(paths))
        throw RuntimeError(QStringLiteral("映像concatリストが検査済みチャンクの並びと一致しないため書き換えません"));

    std::vector<std::int64_t> durations;
    // Rounding is applied to the running total, and each duration is the step between two totals,
    // so errors do not add up. At 30000/1001 fps with three chunks of 100 frames the totals are
    // 3336667, 6673333 and 10010000, giving durations 3336667, 3336666 and 3336667. Rounding each
    // chunk by itself would end 1 microsecond too long.
    std::int64_t cumulative_frames = 0, previous_us = 0;
    QString content;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        if (frame_counts[i] <= 0) throw RuntimeError(QStringLiteral("映像フレーム数が不正です"));
        cumulative_frames += frame_counts[i];
        // Exact: frames x 1e6 x den / num, rounded half to even.
        const __int128 numerator = __int128(cumulative_frames) * 1000000 * frame_rate.den;
        // The division is done in whole numbers with the product held in 128 bits, so a long
        // export cannot overflow 64 bits at this step and no floating-point error enters.
        const __int128 q = numerator / frame_rate.num;
        const __int128 twice_rest = 2 * (numerator - q * frame_rate.num);
        std::int64_t cumulative_us = std::int64_t(q);
        // Comparing twice the remainder with the divisor finds ties without fractions. At 128 fps,
        // 1 frame is 7812.5 and stays at the even 7812, while 3 frames are 23437.5 and go up to
        // 23438.
        if (twice_rest > frame_rate.num || (twice_rest == frame_rate.num && (q % 2) != 0)) ++cumulative_us;
        const std::int64_t duration = cumulative_us - previous_us;
        // At a very high rate a short chunk could round to no time at all, and such an entry is
        // refused.
        if (duration <= 0) throw RuntimeError(QStringLiteral("映像フレーム数から算出したチャンク長が不正です"));
        previous_us = cumulative_us;
        durations.push_back(duration);
        content += QStringLiteral("file '") + ffconcat_path(stages[i].output_path) + QStringLiteral("'\n");
        // The fraction is padded to six digits. Without that, 5000040 microseconds would be
        // written as 5.40 instead of 5.000040.
        content += QStringLiteral("duration %1.%2\n").arg(duration / 1000000).arg(duration % 1000000, 6, 10, QLatin1Char('0'));
    }
    // A fresh file beside the list, flushed to disk, then one atomic replace.
    QString error;
    // The write can fail by returning false or by throwing. Both end in the same error below,
    // which names the list path when there is no other message.
    bool written = false;
    try {
        written = atomic_write_file(list_path, content.toUtf8());
    } catch (const Error &e) {
        error = e.message();
    }
    if (!written)
        throw RuntimeError(tr_format(QStringLiteral("映像concatリストを更新できません: {0}"), error.isEmpty() ? list_path : error));
    return {durations, cumulative_frames};
}

// Decides whether the join takes video and audio from two separate concat lists. There are three
// outcomes: no stage has a sidecar and the route is not taken, the route is taken with its video
// list, or it is taken with an error. In the last case the caller stops instead of falling back to
// the ordinary join.
Mp4SidecarRoute ChunkedExportWorker::mp4_sidecar_video_concat_path() const {
    std::size_t with_sidecar = 0;
    for (const ExportChunkStage &stage : stages_)
        if (!stage.audio_sidecar_path.isEmpty()) ++with_sidecar;
    if (with_sidecar == 0) return {};
    const auto refuse = [](const QString &error) { return Mp4SidecarRoute{true, QString(), error}; };
    // Sidecars are all or nothing. A chunk without one would leave a hole in the audio list while
    // its video was still joined.
    if (with_sidecar != stages_.size()) return refuse(QStringLiteral("MP4音声sidecarの設定が一部のチャンクにしかありません"));
    if (!normalized_profile_expectation(options().expectations.container).contains(QStringLiteral("mp4")))
        return refuse(QStringLiteral("MP4音声sidecar方式の出力コンテナがMP4ではありません"));
    if (!normalized_profile_expectation(options().expectations.audio_codec).contains(QStringLiteral("aac")))
        return refuse(QStringLiteral("MP4音声sidecar方式の最終音声がAACではありません"));
    // The codec options are checked in the planned command as well as in the expectations above,
    // because it is the command that determines what the join does.
    if (!has_command_option(plan_final_command_, QStringLiteral("-c:v"), QStringLiteral("copy")))
        return refuse(QStringLiteral("MP4音声sidecar方式の最終映像がstream-copyではありません"));
    if (!has_command_option(plan_final_command_, QStringLiteral("-c:a"), QStringLiteral("aac")))
        return refuse(QStringLiteral("MP4音声sidecar方式の最終音声コマンドがAACではありません"));
    QStringList inputs;
    try {
        inputs = concat_demuxer_inputs(plan_final_command_);
    } catch (const Error &error) {
        return refuse(error.message());
    }
    // The two inputs are told apart by position alone: the first is the video list that gets
    // rewritten, the second is the audio list. Changing their order in the plan would put video
    // durations on the audio list.
    if (inputs.size() != 2) return refuse(tr_format(QStringLiteral("MP4音声sidecar方式のconcat入力数が2ではありません: {0}"), qint64(inputs.size())));
    // With one shared list, rewriting the video durations would also change what the audio input
    // reads.
    if (inputs[0] == inputs[1]) return refuse(QStringLiteral("MP4の映像と音声が同じconcatリストを参照しています"));
    return {true, inputs[0], QString()};
}

// ---- The run ------------------------------------------------------------------------------

void ChunkedExportWorker::run() {
    // Keeps exceptions from leaving the worker's run. A ChunkedRunFailure has had its event line
    // dealt with, so an empty one is passed on. Other exceptions come from places that wrote none,
    // so a line with the error kind is built here.
    try {
        run_chunks();
    } catch (const ChunkedRunFailure &failure) {
        fail(QString(), failure.message);
    } catch (const std::exception &error) {
        const QString text = QString::fromUtf8(error.what());
        fail(QStringLiteral("Chunked export exception: ") + chunked_error_kind(error) + QStringLiteral(": ") + text, text);
    }
}

// The order of the steps matters. Settings are checked before any rendering, frame counts are
// gathered while the chunks are probed, the list is rewritten from them before the join, and the
// output is checked before the commit.
void ChunkedExportWorker::run_chunks() {
    const auto n = [](std::int64_t value) { return QString::number(value); };
    // Throws every time, and the code after each call relies on that: the probe result, for
    // example, is dereferenced right after the test that stops when it is missing. An empty event
    // line skips the event but still ends the run.
    const auto stop = [this](const QString &event_line, const QString &message) {
        if (!event_line.isEmpty()) write_event(event_line);
        throw ChunkedRunFailure{message};
    };
    const auto cancelled_stop = [&](const QString &event_line) { stop(event_line, EXPORT_CANCELLED_TEXT); };
    const auto tail = [](const QString &text) { return media::text_tail(text, CHUNK_DIAGNOSTIC_TAIL); };

    // If the join command could not be pointed at the staging file, running it would write
    // straight to the destination. The run ends here before any chunk is rendered.
    if (!output_commands_bound())
        stop(QStringLiteral("Chunked export result: success=0 reason=transactional_output_binding_failed"),
             velmora::tr(QStringLiteral("書き出しコマンドの保存先を安全な一時ファイルへ切り替えられませんでした。")));
    Q_EMIT phase(QStringLiteral("映像と音声を処理しています"));
    std::int64_t total_stage_time = 0;
    // Each stage counts for at least 1 ms, the same lower limit as in the chunk loop. The two sums
    // have to agree, or progress would not end at 94 after the last chunk.
    for (const ExportChunkStage &stage : stages_) total_stage_time += std::max<std::int64_t>(1, stage.duration_ms);
    total_stage_time = std::max<std::int64_t>(1, total_stage_time);
    std::int64_t cumulative = 0;
    double total_elapsed = 0.0;
    std::optional<ChunkConcatSignature> reference;
    std::vector<std::int64_t> measured_durations;
    std::vector<std::int64_t> frame_counts;
    // Clears the sum of an earlier run. It stays empty when no chunk is probed, and is passed in
    // that state to the final duration check.
    chunk_actual_duration_total_ms_.reset();

    // The MP4 sidecar route.
    const Mp4SidecarRoute route = mp4_sidecar_video_concat_path();
    // Filled when the sidecar route is taken. The block below stops the run if no rate can be
    // found, so from there on a taken route has a rate.
    std::optional<ExactRational> route_rate;
    if (route.taken) {
        const QString mp4_failure = QStringLiteral("MP4の検査済み映像長をconcatリストに設定できません。\n\n{0}");
        // A sidecar setup that does not fit together is reported before any chunk is rendered, not
        // after the long part of the work.
        if (!route.error.isEmpty() || route.video_list.isEmpty()) {
            const QString message = tr_format(mp4_failure, route.error.isEmpty() ? velmora::tr(QStringLiteral("映像concatリストが不明です。"))
                                                                              : velmora::tr(route.error));
            stop(QStringLiteral("MP4 video concat duration configuration: success=0 detail=") + message, message);
        }
        QString rate_error;
        try {
            // A rate that cannot be parsed throws and keeps the parser's message. A rate that was
            // not set gives no value and no message, and gets its own text below.
            route_rate = parse_expected_frame_rate(options().expectations.frame_rate);
        } catch (const Error &error) {
            rate_error = error.message();
        }
        if (!route_rate) {
            const QString message =
                tr_format(mp4_failure, rate_error.isEmpty() ? velmora::tr(QStringLiteral("予定フレームレートが設定されていません。")) : rate_error);
            stop(QStringLiteral("MP4 video concat duration configuration: success=0 detail=") + message, message);
        }
        write_event(QStringLiteral("MP4 video concat duration configuration: success=1 list=") + route.video_list +
                    QStringLiteral(" frame_rate=") + n(route_rate->num) + u'/' + n(route_rate->den));
    }

    // Whether every chunk must be probed.
    const OutputExpectations &expect = options().expectations;
    // Any one expected property makes the probe mandatory, since none of them can be confirmed
    // without ffprobe.
    const bool probe_required = !normalized_profile_expectation(expect.container).isEmpty() ||
                                !normalized_profile_expectation(expect.video_codec).isEmpty() ||
                                !normalized_profile_expectation(expect.audio_codec).isEmpty() ||
                                !normalized_profile_expectation(expect.pix_fmt).isEmpty() ||
                                !expect.frame_rate.trimmed().isEmpty();
    const QString ffprobe = options().ffprobe_path;
    // Ends the run before rendering starts. If nothing is expected and ffprobe is not set, the run
    // goes on, and the chunks are checked for existence and size alone.
    if (probe_required && ffprobe.isEmpty()) {
        const QString message = velmora::tr(
            QStringLiteral("チャンクの互換性を確認するffprobeが設定されていないため、安全な最終結合を開始できません。"));
        stop(QStringLiteral("Chunk compatibility validation: success=0 detail=") + message, message);
    }
    if (ffprobe.isEmpty())
        write_event(QStringLiteral("Chunk compatibility validation skipped: ffprobe unavailable and no profile requested"));
    // Chunks need an audio stream only when an audio codec is expected, so an export without audio
    // is not rejected for lacking one.
    const bool require_audio = !normalized_profile_expectation(expect.audio_codec).isEmpty();

    const int count = int(stages_.size());
    for (int position = 0; position < count; ++position) {
        const ExportChunkStage &stage = stages_[std::size_t(position)];
        const int i = position + 1;
        const QString of = n(i) + u'/' + n(count);
        // A failure of this chunk takes its files with it.
        const auto chunk_stop = [&](const QString &event_line, const QString &message) {
            // The files of this chunk alone are removed; those of earlier chunks stay where they
            // are. Removal comes before stop because stop does not return.
            remove_stage_outputs(stage.output_path, stage.audio_sidecar_path);
            stop(event_line, message);
        };
        // This chunk has not started yet and has no files to remove, so the plain stop is used
        // here.
        if (is_cancelled()) cancelled_stop(QStringLiteral("Chunked export result: cancelled"));
        const std::int64_t duration = std::max<std::int64_t>(1, stage.duration_ms);
        // Each chunk gets a slice of the 94 percent in proportion to its length. With stages of 60
        // s and 20 s, the first covers 0 to 70.5, and the second starts at 70.5 and spans 23.5.
        const double window_start = CHUNK_RENDER_SHARE * double(cumulative) / double(total_stage_time);
        const double window_span = CHUNK_RENDER_SHARE * double(duration) / double(total_stage_time);
        const QString label = stage.label.isEmpty() ? tr_format(QStringLiteral("チャンク {0}/{1}"), i, count) : stage.label;
        write_event(QStringLiteral("Chunk: index=") + of + QStringLiteral(" label=") + label + QStringLiteral(" duration_ms=") +
                    n(duration) + QStringLiteral(" inputs=") + n(stage.inputs) + QStringLiteral(" decode=") +
                    (stage.decode_mode.isEmpty() ? QStringLiteral("unknown") : stage.decode_mode) +
                    QStringLiteral(" decode_reason=") + (stage.decode_reason.isEmpty() ? QStringLiteral("unknown") : stage.decode_reason) +
                    QStringLiteral(" avoid_negative_ts=") +
                    (stage.avoid_negative_ts.isEmpty() ? QStringLiteral("legacy") : stage.avoid_negative_ts));
        Q_EMIT log(QStringLiteral("\n[") + of + QStringLiteral("] ") + label + QStringLiteral("  ") + media::format_ms(double(duration)));

        AttemptResult result = run_command(stage.command, CHUNK_RENDER_LABEL, window_start, window_span, duration);
        // Adds the active time of every attempt, failed ones included, so the average speed
        // reported at the end also reflects the retries.
        total_elapsed += result.active_seconds;
        QStringList active_command = stage.command;
        QString path_name = CHUNK_PRIMARY_PATH;
        // Cancellation is tested before the return code. Otherwise a process ended by the cancel
        // could look like a failed decode and be started again.
        if (is_cancelled()) chunk_stop(QStringLiteral("Chunked export result: cancelled"), EXPORT_CANCELLED_TEXT);
        // A chunk that fails is run again with its fallback command, if it has one; a stall counts
        // as a failure here too. EXPORT_PROCESS_UNSTOPPABLE_RETURN_CODE is kept out of this and
        // the memory retry below, and goes straight to the failure report.
        if (result.code != 0 && result.code != EXPORT_PROCESS_UNSTOPPABLE_RETURN_CODE && !stage.fallback_command.isEmpty()) {
            write_event(QStringLiteral("Fallback: chunk=") + n(i) + QStringLiteral(" hardware_decode -> software_decode; reason=return_code_") +
                        n(result.code));
            Q_EMIT log(velmora::tr(QStringLiteral("ハードウェアデコードを外し、同じチャンクを再試行します。")));
            if (!result.diagnostics.isEmpty()) Q_EMIT log(tail(result.diagnostics));
            // Leftovers of the failed attempt must go first, or a partial file could later satisfy
            // the check that the output exists and is not empty.
            remove_stage_outputs(stage.output_path, stage.audio_sidecar_path);
            result = run_command(stage.fallback_command, QStringLiteral("ソフトウェアデコード再試行"), window_start, window_span, duration);
            total_elapsed += result.active_seconds;
            active_command = stage.fallback_command;
            path_name = CHUNK_FALLBACK_PATH;
        }
        // Remembers that the one extra attempt was used, which rules out the memory retry below. A
        // chunk is therefore run at most three times: first attempt, fallback, and one retry for a
        // stall or for memory.
        bool stall_retried = false;
        if (result.code == EXPORT_PROCESS_STALL_RETURN_CODE && !is_cancelled()) {
            stall_retried = true;
            write_event(QStringLiteral("Retry: chunk=") + n(i) + QStringLiteral(" path=") + path_name +
                        QStringLiteral(" reason=progress_stall attempt=1/1"));
            Q_EMIT log(tr_format(QStringLiteral("{0}の進捗停止を検出しました。チャンク {1} を1回だけ再試行します。"), velmora::tr(path_name), i));
            Q_EMIT log(tail(result.diagnostics));
            remove_stage_outputs(stage.output_path, stage.audio_sidecar_path);
            // Repeats the command that stalled, which is the fallback if that one was already in
            // use.
            result = run_command(active_command, tr_format(QStringLiteral("{0}（進捗停止後の再試行 1/1）"), velmora::tr(path_name)),
                                 window_start, window_span, duration);
            total_elapsed += result.active_seconds;
            if (result.code == EXPORT_PROCESS_STALL_RETURN_CODE) {
                // The code is still non-zero here, so the chunk fails further down. The added
                // sentence makes that message say that the retry stalled as well.
                result.diagnostics = (result.diagnostics + u'\n' +
                                      tr_format(QStringLiteral("FFmpegの進捗停止が1回の再試行後も続いたため、チャンク {0}/{1} を中止しました。"), i, count))
                                         .trimmed();
                write_event(QStringLiteral("Retry exhausted: chunk=") + n(i) + QStringLiteral(" path=") + path_name +
                            QStringLiteral(" reason=progress_stall attempts=1 detail=") + result.diagnostics);
            }
        }
        if (is_cancelled()) chunk_stop(QStringLiteral("Chunked export result: cancelled during retry chunk=") + n(i), EXPORT_CANCELLED_TEXT);
        // Tries the chunk once more when its diagnostics point to a failed memory allocation.
        if (result.code != 0 && result.code != EXPORT_PROCESS_UNSTOPPABLE_RETURN_CODE && !stall_retried &&
            is_memory_error(result.diagnostics)) {
            write_event(QStringLiteral("Fallback: chunk=") + n(i) + QStringLiteral(" restart_encoder_session; reason=memory_allocation_failure"));
            Q_EMIT log(velmora::tr(QStringLiteral("エンコーダーのメモリ確保失敗を検出しました。チャンクだけを再起動します。")));
            Q_EMIT log(tail(result.diagnostics));
            remove_stage_outputs(stage.output_path, stage.audio_sidecar_path);
            // Waits in steps of 50 ms so that a cancel ends the wait early. A delay of zero skips
            // it.
            for (double waited = 0.0; waited < memory_retry_delay_seconds_ && !is_cancelled(); waited += 0.05) QThread::msleep(50);
            // At this point this is the command that ran last: a stage with a fallback has already
            // switched to it, because a failed first attempt leads there.
            const QStringList &retry = stage.fallback_command.isEmpty() ? stage.command : stage.fallback_command;
            result = run_command(retry, QStringLiteral("QSVセッション再起動後の再試行"), window_start, window_span, duration);
            total_elapsed += result.active_seconds;
            if (is_cancelled()) chunk_stop(QStringLiteral("Chunked export result: cancelled"), EXPORT_CANCELLED_TEXT);
        }
        // Catches what the retries did not solve, along with the codes that were never retried. If
        // there are no diagnostics, the message gives the return code instead.
        if (result.code != 0) {
            chunk_stop(QStringLiteral("Chunked export result: success=0 chunk=") + n(i) + QStringLiteral(" return_code=") +
                           n(result.code) + QStringLiteral(" detail=") + result.diagnostics,
                       tr_format(QStringLiteral("長時間安定モードのチャンク {0}/{1} で失敗しました。\n\n{2}"), i, count,
                                 result.diagnostics.isEmpty()
                                     ? tr_format(QStringLiteral("FFmpegが終了コード{0}で終了しました。"), result.code)
                                     : result.diagnostics));
        }
        // An exit code of 0 does not prove that anything was written, so the chunk must exist as a
        // regular file with content. The event line is empty because the message alone goes to
        // fail().
        const QFileInfo chunk_file(stage.output_path);
        if (!chunk_file.isFile() || chunk_file.size() <= 0)
            chunk_stop(QString(), tr_format(QStringLiteral("チャンク {0}/{1} の出力ファイルを確認できません。"), i, count));
        if (!stage.audio_sidecar_path.isEmpty()) {
            const QFileInfo sidecar(stage.audio_sidecar_path);
            if (!sidecar.isFile() || sidecar.size() <= 0)
                chunk_stop(QString(), tr_format(QStringLiteral("チャンク {0}/{1} の音声sidecarを確認できません。"), i, count));
        }

        if (!ffprobe.isEmpty()) {
            // The probe gives either a signature or a message explaining why there is none. The
            // checks below all work on this one signature, so the chunk is probed once.
            const auto [signature, probe_message] = probe_output_streams(ffprobe, stage.output_path, CHUNK_PROBE_TIMEOUT_SECONDS);
            write_event(QStringLiteral("Chunk compatibility probe: index=") + of + QStringLiteral(" success=") +
                        n(signature ? 1 : 0) + QStringLiteral(" detail=") +
                        (signature ? chunk_concat_signature_summary(*signature) : probe_message));
            if (!signature)
                chunk_stop(QString(), tr_format(QStringLiteral("チャンク {0}/{1} の互換性を確認できませんでした。\n\n{2}"), i, count, probe_message));
            const auto [rate_ok, rate_message] = validate_signature_frame_rate(*signature, expect.frame_rate);
            write_event(QStringLiteral("Chunk frame-rate validation: index=") + of + QStringLiteral(" success=") + n(rate_ok ? 1 : 0) +
                        QStringLiteral(" detail=") + (rate_message.isEmpty() ? QStringLiteral("frame-rate check skipped") : rate_message));
            if (!rate_ok)
                chunk_stop(QString(), tr_format(QStringLiteral("チャンク {0}/{1} のフレームレートが予定と一致しません。\n映像の速度または音声同期が崩れる可能性があるため、最終結合は開始しません。\n\n{2}"),
                                                i, count, rate_message));
            // The sidecar route needs an expected container of mp4, which makes the probe
            // mandatory. This block therefore runs for every chunk, and frame_counts ends with one
            // entry per stage in stage order, as the list rewrite requires.
            if (route.taken) {
                std::optional<std::int64_t> frames;
                QString frame_error;
                try {
                    frames = signature_video_nb_frames(*signature);
                } catch (const Error &error) {
                    frame_error = error.message();
                }
                write_event(QStringLiteral("Chunk video frame-count validation: index=") + of + QStringLiteral(" success=") +
                            n(frames ? 1 : 0) + QStringLiteral(" nb_frames=") + (frames ? n(*frames) : QStringLiteral("unknown")) +
                            QStringLiteral(" detail=") + (frame_error.isEmpty() ? QStringLiteral("match") : frame_error));
                if (!frames)
                    chunk_stop(QString(), tr_format(QStringLiteral("チャンク {0}/{1} の映像フレーム数を確認できません。\nコンテナ音声の長さで映像の結合位置がずれる可能性があるため、最終結合は開始しません。\n\n{2}"),
                                                    i, count, velmora::tr(frame_error)));
                frame_counts.push_back(*frames);
            }
            // Compares the chunk with its own planned length, so a render that was cut short is
            // found here and not after the join.
            const TimingCheck timing =
                validate_media_timing(*signature, duration, stage_duration_tolerance_ms(*signature), true, require_audio);
            write_event(QStringLiteral("Chunk timing validation: index=") + of + QStringLiteral(" success=") +
                        n(timing.valid ? 1 : 0) + QStringLiteral(" detail=") + timing.message);
            // A valid result without a container duration is refused as well, because that value
            // goes into the total checked after the loop.
            if (!timing.valid || !timing.container_duration_ms)
                chunk_stop(QString(), tr_format(QStringLiteral("チャンク {0}/{1} の長さまたは開始位置が予定と一致しません。\n破損の可能性があるため、最終結合は開始しません。\n\n{2}"),
                                                i, count, timing.message));
            measured_durations.push_back(*timing.container_duration_ms);
            // The first chunk becomes the reference after passing its own checks. Every later
            // chunk is compared with it and not with its direct neighbour.
            if (!reference) {
                reference = *signature;
                write_event(QStringLiteral("Chunk compatibility baseline: index=") + n(i) + QStringLiteral(" detail=") +
                            chunk_concat_signature_summary(*signature));
            } else {
                const auto [compatible, differences] = compare_chunk_concat_signatures(*reference, *signature);
                write_event(QStringLiteral("Chunk compatibility comparison: index=") + of + QStringLiteral(" success=") +
                            n(compatible ? 1 : 0) + QStringLiteral(" detail=") + (compatible ? QStringLiteral("match") : differences));
                if (!compatible)
                    chunk_stop(QString(), tr_format(QStringLiteral("チャンク {0}/{1} の映像・音声形式が先頭チャンクと一致しません。\n破損の可能性があるため、最終結合は開始しません。\n\n{2}"),
                                                    i, count, differences));
            }
        }
        // Counted once the chunk has passed its checks, so the next chunk's window starts where
        // this one ended.
        cumulative += duration;
        // For stages of 60 s and 20 s this emits 70 and then 94, since 70.5 rounds to the even
        // number.
        Q_EMIT progress(int(std::clamp(round_half_even(CHUNK_RENDER_SHARE * double(cumulative) / double(total_stage_time)), 0.0, 94.0)));
    }

    // Nothing was measured if ffprobe is not set, and then the total is not checked.
    if (!measured_durations.empty()) {
        std::int64_t sum = 0;
        for (const std::int64_t value : measured_durations) sum += value;
        chunk_actual_duration_total_ms_ = sum;
        const std::int64_t tolerance = final_duration_tolerance_ms(reference.value_or(ChunkConcatSignature{}), int(measured_durations.size()));
        // Each chunk may be off by a little and still pass its own check, but the deviations can
        // add up. The sum is therefore held against the planned length of the whole export before
        // the join.
        const bool ok = std::llabs(sum - expected_duration_ms()) <= tolerance;
        write_event(QStringLiteral("Chunk duration total validation: success=") + n(ok ? 1 : 0) + QStringLiteral(" planned_ms=") +
                    n(expected_duration_ms()) + QStringLiteral(" actual_ms=") + n(sum) + QStringLiteral(" tolerance_ms=") + n(tolerance));
        if (!ok)
            stop(QString(), tr_format(QStringLiteral("検査済みチャンクの合計時間が書き出し予定時間と一致しません。\n予定: {0} / チャンク合計: {1} / 許容: ±{2}ms\n不完全な動画になる可能性があるため、最終結合は開始しません。"),
                                      media::format_ms(double(expected_duration_ms())), media::format_ms(double(sum)), tolerance));
    }
    if (is_cancelled()) cancelled_stop(QStringLiteral("Chunked export result: cancelled"));

    if (route.taken) {
        const QString mp4_write_failure = QStringLiteral("MP4の検査済み映像長をconcatリストに設定できません。\n音声コンテナの長さによる映像PTSのずれを避けるため、最終結合は開始しません。\n\n{0}");
        // This has to happen after the last chunk was counted and before the join opens the list.
        // A failure ends the run, because joining with the old list would place the video by
        // container length.
        try {
            if (!route_rate) throw RuntimeError(velmora::tr(QStringLiteral("MP4映像concatの予定フレームレートが不明です。")));
            const auto [durations, total_frames] =
                write_video_frame_duration_concat(route.video_list, stages_, frame_counts, *route_rate);
            QStringList micro;
            std::int64_t total_us = 0;
            for (const std::int64_t value : durations) {
                micro << n(value);
                // The durations are steps between rounded totals, so their sum is the rounded
                // length of all frames together.
                total_us += value;
            }
            write_event(QStringLiteral("MP4 video concat duration write: success=1 chunks=") + n(count) + QStringLiteral(" frames=") +
                        n(total_frames) + QStringLiteral(" durations_usec=") + micro.join(u',') + QStringLiteral(" total_usec=") + n(total_us));
        } catch (const Error &error) {
            const QString message = tr_format(mp4_write_failure, velmora::tr(error.message()));
            stop(QStringLiteral("MP4 video concat duration write: success=0 detail=") + message, message);
        }
    }

    // The join, into the staging file only.
    remove_partial_output();
    write_event(QStringLiteral("Final concatenation started"));
    Q_EMIT log(QStringLiteral("\n") + velmora::tr(QStringLiteral("分割ファイルを最終出力へ結合しています。")));
    const std::int64_t join_base = std::max<std::int64_t>(1, options().total_duration_ms);
    // Runs the command whose output points to the staging file, with progress from 94 to 99. A
    // failed join therefore leaves the destination alone.
    AttemptResult joined = run_command(bound_command(), QStringLiteral("最終結合（映像は再エンコードしません）"), 94.0, 5.0, join_base);
    total_elapsed += joined.active_seconds;
    // A stall is the one join failure that gets another attempt; any other code ends the run
    // below. The staging file is removed again first so the second attempt starts from nothing.
    if (joined.code == EXPORT_PROCESS_STALL_RETURN_CODE && !is_cancelled()) {
        write_event(QStringLiteral("Retry: phase=final_concat reason=progress_stall attempt=1/1"));
        Q_EMIT log(velmora::tr(QStringLiteral("最終結合の進捗停止を検出したため、1回だけ再試行します。")));
        remove_partial_output();
        joined = run_command(bound_command(), QStringLiteral("最終結合（進捗停止後の再試行 1/1）"), 94.0, 5.0, join_base);
        total_elapsed += joined.active_seconds;
        if (joined.code == EXPORT_PROCESS_STALL_RETURN_CODE) {
            joined.diagnostics =
                (joined.diagnostics + u'\n' + velmora::tr(QStringLiteral("最終結合の進捗停止が1回の再試行後も続いたため、処理を中止しました。"))).trimmed();
            write_event(QStringLiteral("Retry exhausted: phase=final_concat reason=progress_stall attempts=1 detail=") + joined.diagnostics);
        }
    }
    // Tested before the return code, so a join ended by the user is reported as cancelled and not
    // as failed.
    if (is_cancelled()) cancelled_stop(QStringLiteral("Chunked export result: cancelled"));
    if (joined.code != 0)
        stop(QStringLiteral("Chunked export result: success=0 final_concat_return_code=") + n(joined.code) + QStringLiteral(" detail=") +
                 joined.diagnostics,
             joined.diagnostics.isEmpty() ? tr_format(QStringLiteral("最終結合が終了コード{0}で終了しました。"), joined.code)
                                          : joined.diagnostics);

    Q_EMIT phase(QStringLiteral("出力ファイルを検証しています"));
    // Passes on the number of chunks and their measured total, which is empty when no chunk was
    // probed.
    const auto [duration_ok, duration_message] =
        validate_output_duration(CHUNK_PROBE_TIMEOUT_SECONDS, count, chunk_actual_duration_total_ms_);
    write_event(QStringLiteral("Validation result: success=") + n(duration_ok ? 1 : 0) + QStringLiteral(" detail=") +
                (duration_message.isEmpty() ? QStringLiteral("duration check skipped") : duration_message));
    if (!duration_message.isEmpty()) Q_EMIT log(duration_message);
    if (!duration_ok) stop(QString(), duration_message);
    // The two checks based on probing come before the full decode, so a file with a wrong length
    // or profile is rejected without decoding it all.
    const auto [profile_ok, profile_message] = validate_output_profile(CHUNK_PROBE_TIMEOUT_SECONDS);
    write_event(QStringLiteral("Profile validation result: success=") + n(profile_ok ? 1 : 0) + QStringLiteral(" detail=") +
                (profile_message.isEmpty() ? QStringLiteral("profile check skipped") : profile_message));
    if (!profile_message.isEmpty()) Q_EMIT log(profile_message);
    if (!profile_ok) stop(QString(), profile_message);
    const DecodeCheck decode = validate_output_decode(expected_duration_ms());
    write_event(QStringLiteral("Full decode validation result: success=") + n(decode.valid ? 1 : 0) + QStringLiteral(" elapsed=") +
                chunked_fixed(decode.seconds, 3) + QStringLiteral("s detail=") + decode.message);
    // An interrupted decode may also be marked invalid, so the cancel is tested first and the file
    // is not reported as damaged.
    if (is_cancelled()) cancelled_stop(QStringLiteral("Chunked export result: cancelled during full decode validation"));
    if (!decode.valid) stop(QString(), decode.message);
    Q_EMIT log(decode.message);

    // Three results are possible: no value when the run was cancelled before the commit, a pair
    // with false and a reason, or a pair with true. Until this call the result exists in the
    // staging file.
    const auto commit = commit_unless_cancelled();
    if (!commit) cancelled_stop(QStringLiteral("Chunked export result: cancelled before commit"));
    const auto &[committed, commit_message] = *commit;
    write_event(QStringLiteral("Transactional output commit: success=") + n(committed ? 1 : 0) + QStringLiteral(" destination=") +
                final_output_path() + QStringLiteral(" detail=") + (commit_message.isEmpty() ? QStringLiteral("committed") : commit_message));
    if (!committed) stop(QString(), commit_message);

    // Seconds of media per second of active processing: 600000 ms finished in 150 s gives 4.00x.
    // If no time was measured, the speed is 0 instead of a division by zero.
    const double speed = total_elapsed > 0.0 ? double(expected_duration_ms()) / 1000.0 / total_elapsed : 0.0;
    Q_EMIT log(QStringLiteral("書き出し時間: %1秒 / 平均速度: %2x").arg(chunked_fixed(total_elapsed, 1), chunked_fixed(speed, 2)));
    write_event(QStringLiteral("Chunked export result: success=1 output=") + final_output_path() + QStringLiteral(" elapsed=") +
                chunked_fixed(total_elapsed, 3) + QStringLiteral("s validation_elapsed=") + chunked_fixed(decode.seconds, 3) +
                QStringLiteral("s speed=") + chunked_fixed(speed, 3) + u'x');
    // Reached after a successful commit and nowhere else, so a value of 100 means the file is at
    // its destination.
    Q_EMIT progress(100);
    media::_mark_worker_run_completed(this);
    Q_EMIT completed(true, final_output_path());
}

}  // namespace velmora
