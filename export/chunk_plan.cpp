/*
 * Turns one export job into a list of chunk encodes plus the ffmpeg command that joins them. The
 * job's range is first cut by estimates; each piece is then built through the compositor callback,
 * measured, and cut again if its real command is too long or opens too many inputs. Both passes
 * put the left half before the right, so the stages stay in timeline order, and the concat lists,
 * totals and manifest rely on that. The lists and the manifest are written to the temp folder
 * during planning, before the chunks exist. ffmpeg commands are assembled here, not started.
 */
#include "export/chunk_plan.h"

#include "core/errors.h"
#include "i18n/localization.h"
#include "media/media_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// Pads to five digits, so 7 becomes "00007". A longer number is kept whole rather than cut, so
// names stay unique.
QString chunkplan_serial(std::int64_t serial) { return QStringLiteral("%1").arg(serial, 5, 10, QLatin1Char('0')); }

// Replaces any earlier content. The flush is checked as well, because QFile buffers writes and a
// full disk may show up only when the buffer is emptied. The file is opened without text
// translation, so callers supply their own line ends.
void chunkplan_write_file(const QString &path, const QByteArray &content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size() || !file.flush())
        throw RuntimeError(tr_format(QStringLiteral("書き出し計画ファイルを書き込めません: {0}"), path));
}

// Builds the stages of the whole plan; one per job.
class ChunkPlanBody {
public:
    // Keeps references only: the context, the request and the compositor must outlive this object.
    ChunkPlanBody(ExportPlanningContext &context, const ChunkPlanRequest &request, const ChunkCompositor &compositor)
        : context_(context), request_(request), compositor_(compositor) {}

    ChunkedExportPlan run();

private:
    std::vector<MsInterval> constraint_ranges(std::int64_t start, std::int64_t end, std::int64_t depth) const;
    std::vector<ExportChunkStage> build_range(std::int64_t start, std::int64_t end, std::int64_t depth);
    void session_log(const QString &line) const {
        if (request_.session_log) request_.session_log(line);
    }

    ExportPlanningContext &context_;
    const ChunkPlanRequest &request_;
    const ChunkCompositor &compositor_;
    // This flag and the two limits below are placeholders until run() sets them from the profile,
    // the request and the context; both splitting passes read them, so they must be set before the
    // first range is cut.
    bool sidecars_ = false;
    std::int64_t chunk_length_ = EXPORT_CHUNK_LENGTH_MS;
    std::int64_t segment_target_ = EXPORT_CHUNK_SEGMENT_TARGET;
    // Raised before use, so the first file is number 1. It is never reset during a plan, which
    // keeps names unique across ranges and recursion.
    std::int64_t serial_ = 0;
};

// First pass, on estimates alone: nothing is built here. Returns adjoining ranges that together
// cover start to end in order. With a 60000 ms limit and midpoints accepted as they are, 150000 ms
// is cut into two of 75000, and each of those into two of 37500, giving four ranges.
std::vector<MsInterval> ChunkPlanBody::constraint_ranges(std::int64_t start, std::int64_t end, std::int64_t depth) const {
    const std::int64_t duration = std::max<std::int64_t>(1, end - start);
    const std::int64_t segments = context_.estimated_segment_count_for_range(start, end);
    const std::int64_t inputs = context_.estimated_input_instances_for_range(start, end);
    const bool duration_split = duration > chunk_length_;
    const bool segment_split = segments > segment_target_;
    const bool input_split = inputs > EXPORT_RUNTIME_INPUT_FANOUT_CAP;
    // At the depth limit a range is accepted even though it still breaks a bound; the second pass
    // measures the real command and may cut it further.
    if (!(duration_split || segment_split || input_split) || depth >= EXPORT_ADAPTIVE_SPLIT_DEPTH_LIMIT) return {{start, end}};
    // The midpoint is only a wish. The context may answer with another point or with none.
    const std::optional<std::int64_t> point = context_.adaptive_split_point(start, end, (start + end) / 2);
    // A point on or outside the edges would give an empty half and another half no smaller than
    // the range, so the recursion would make no progress.
    if (!point || *point <= start || *point >= end) return {{start, end}};
    // When inputs are the only reason, a cut must lower the count in both halves. If 20 sources
    // overlap the whole range, each half still has 20 and the cut gains nothing. Cuts for duration
    // or segments skip this test.
    if (input_split && !duration_split && !segment_split) {
        const std::int64_t larger = std::max(context_.estimated_input_instances_for_range(start, *point),
                                             context_.estimated_input_instances_for_range(*point, end));
        if (larger >= inputs) return {{start, end}};
    }
    std::vector<MsInterval> ranges = constraint_ranges(start, *point, depth + 1);
    const std::vector<MsInterval> right = constraint_ranges(*point, end, depth + 1);
    ranges.insert(ranges.end(), right.begin(), right.end());
    return ranges;
}

// Second pass: builds the real command for one range, measures it, and returns either a single
// stage or the stages of its two halves. The estimates of the first pass cannot show the command
// length, which is known only after the build.
std::vector<ExportChunkStage> ChunkPlanBody::build_range(std::int64_t start, std::int64_t end, std::int64_t depth) {
    const QDir folder(request_.temp_dir);
    // The number is taken before the decision to split, so a split range uses one up. If range 1
    // is cut, its halves start at 2, and no stage refers to the files of 1. Gaps in the chunk
    // names are therefore normal.
    const QString serial = chunkplan_serial(++serial_);
    const QString chunk_path = folder.filePath(QStringLiteral("chunk_") + serial + QStringLiteral(".velchunk"));
    const QString sidecar_path =
        sidecars_ ? folder.filePath(QStringLiteral("chunk_") + serial + QStringLiteral("_audio.velaudio")) : QString();
    const QString script_path = folder.filePath(QStringLiteral("filter_") + serial + QStringLiteral(".txt"));
    const auto n = [](std::int64_t value) { return QString::number(value); };

    // The decode policy has to be chosen before the build, so it works from an estimate; the
    // measured count is checked against the threshold afterwards.
    const std::int64_t estimated = context_.estimated_input_instances_for_range(start, end);
    HardwareDecodeDecision decode =
        export_hardware_decode_policy(request_.requested_hw_decode, request_.encoder, context_.uses_deinterlace(), estimated);
    SegmentCompositorOptions options;
    options.hardware_decode = decode.use;
    options.filter_script_path = script_path;
    // Loudness and faststart belong to the joined file. The final command applies them once, so
    // the normalizer does not start afresh at each chunk border.
    options.normalize_audio = false;
    options.faststart = false;
    options.qsv_stable_mode = request_.encoder == QLatin1String("h264_qsv");
    // Chunk timestamps are left unshifted; the final command decides how negative times are
    // handled.
    options.avoid_negative_ts = QStringLiteral("disabled");
    options.audio_sidecar_path = sidecar_path;
    ChunkCompositorBuild primary = compositor_(chunk_path, {start, end}, options);
    // The estimate was low and the real command opens too many inputs for hardware decoding. The
    // rebuild replaces the whole result, so arguments and statistics describe the same command.
    // With decode.use now false, no fallback is built below.
    if (decode.use && primary.statistics.input_count > EXPORT_HW_DECODE_INPUT_THRESHOLD) {
        decode = {false, QStringLiteral("actual-input-fanout")};
        options.hardware_decode = false;
        primary = compositor_(chunk_path, {start, end}, options);
    }
    // Stays empty when the primary command already decodes in software. Otherwise it holds the
    // same range and the same output paths with software decoding, so either command can fill this
    // stage.
    QStringList fallback;
    if (decode.use) {
        SegmentCompositorOptions software = options;
        software.hardware_decode = false;
        const ChunkCompositorBuild built = compositor_(chunk_path, {start, end}, software);
        if (built.encoder != request_.encoder)
            throw RuntimeError(velmora::tr(QStringLiteral("長時間安定モードの退避エンコーダーが途中で変化しました。")));
        fallback = built.arguments;
    }
    // The final command copies the video stream without encoding it, so the chunks must all come
    // from the one requested encoder. A change of encoder ends the planning instead of giving
    // chunks that may not join.
    if (primary.encoder != request_.encoder)
        throw RuntimeError(velmora::tr(QStringLiteral("長時間安定モードのエンコーダーが途中で変化しました。")));
    // Either command may end up being run, so the longer one counts. With 21000 characters for the
    // primary and 21400 for the fallback, 21400 is tested.
    const std::int64_t longest = std::max(export_command_line_length(primary.arguments),
                                          fallback.isEmpty() ? std::int64_t(0) : export_command_line_length(fallback));
    const SegmentCompositorStatistics &measured = primary.statistics;
    const std::int64_t inputs = measured.input_count;
    // Command length matters only under the Windows rules; the input cap applies on any system.
    const bool argv_split = request_.windows_argv_rules && longest >= WINDOWS_EXPORT_ARGV_TARGET;
    const bool fanout_split = inputs > EXPORT_RUNTIME_INPUT_FANOUT_CAP;
    // A range with a single input cannot lose inputs by being cut, so it goes straight to the
    // limit checks below.
    if ((argv_split || fanout_split) && depth < EXPORT_ADAPTIVE_SPLIT_DEPTH_LIMIT && inputs > 1) {
        const std::optional<std::int64_t> point = context_.adaptive_split_point(start, end);
        if (point && *point > start && *point < end) {
            // Estimates are compared with estimates here, not with the measured count, so that a
            // difference between the two methods cannot pass for a gain. A whole of 40 with halves
            // of 25 and 22 is cut; halves of 40 and 18 are not, since the larger one would be as
            // heavy as before.
            const std::int64_t whole = context_.estimated_input_instances_for_range(start, end);
            const std::int64_t larger = std::max(context_.estimated_input_instances_for_range(start, *point),
                                                 context_.estimated_input_instances_for_range(*point, end));
            if (larger < whole) {
                const QString reason = argv_split && fanout_split ? QStringLiteral("argv+fanout")
                                       : argv_split             ? QStringLiteral("argv")
                                                                : QStringLiteral("fanout");
                session_log(QStringLiteral("Adaptive chunk split: range_ms=") + n(start) + u'-' + n(end) +
                            QStringLiteral(" split_ms=") + n(*point) + QStringLiteral(" depth=") + n(depth) +
                            QStringLiteral(" argv_chars=") + n(longest) + QStringLiteral(" inputs=") + n(inputs) +
                            QStringLiteral(" reason=") + reason);
                if (request_.performance_log)
                    request_.performance_log(QStringLiteral("export-adaptive-chunk-split start=") + n(start) +
                                             QStringLiteral(" end=") + n(end) + QStringLiteral(" split=") + n(*point) +
                                             QStringLiteral(" depth=") + n(depth) + QStringLiteral(" argv=") + n(longest) +
                                             QStringLiteral(" inputs=") + n(inputs) + QStringLiteral(" reason=") + reason);
                // The command just built is dropped and each half builds its own. Left before
                // right keeps the timeline order that the concat lists need.
                std::vector<ExportChunkStage> stages = build_range(start, *point, depth + 1);
                std::vector<ExportChunkStage> right = build_range(*point, end, depth + 1);
                stages.insert(stages.end(), std::make_move_iterator(right.begin()), std::make_move_iterator(right.end()));
                return stages;
            }
        }
    }
    const QString decode_mode = decode.use ? QStringLiteral("hardware") : QStringLiteral("software");
    // Reached only when no useful cut was found or the depth limit was hit. At the hard limit the
    // job is refused during planning, before any chunk is encoded.
    if (request_.windows_argv_rules && longest >= WINDOWS_EXPORT_ARGV_HARD_LIMIT)
        throw RuntimeError(tr_format(
            QStringLiteral("適応分割後も書き出しコマンドがWindowsの安全上限に近づいています。\n\n範囲: {0} ～ {1}\nコマンド長: {2}文字 / "
                           "入力数: {3}\nこの範囲はこれ以上安全に分割できません。重なっている素材数を減らすか、書き出し範囲を分けてください。"),
            media::format_ms(double(start)), media::format_ms(double(end)), QLocale(QLocale::English).toString(qlonglong(longest)), inputs));
    // Between the target and the hard limit the command is kept and only logged. Too many inputs
    // likewise never fail a job; they are logged just below.
    if (request_.windows_argv_rules && longest >= WINDOWS_EXPORT_ARGV_TARGET)
        session_log(QStringLiteral("Adaptive chunk target retained below hard limit: range_ms=") + n(start) + u'-' + n(end) +
                    QStringLiteral(" argv_chars=") + n(longest) + QStringLiteral(" inputs=") + n(inputs));
    if (inputs > EXPORT_RUNTIME_INPUT_FANOUT_CAP)
        session_log(QStringLiteral("Runtime input fanout retained after safe split search: range_ms=") + n(start) + u'-' +
                    n(end) + QStringLiteral(" inputs=") + n(inputs) + QStringLiteral(" cap=") +
                    n(EXPORT_RUNTIME_INPUT_FANOUT_CAP) + QStringLiteral(" decode=") + decode_mode);
    session_log(QStringLiteral("Chunk plan stage: range_ms=") + n(start) + u'-' + n(end) + QStringLiteral(" inputs=") +
                n(inputs) + QStringLiteral(" decode=") + decode_mode + QStringLiteral(" decode_reason=") + decode.reason +
                QStringLiteral(" encoder=") + primary.encoder + QStringLiteral(" avoid_negative_ts=disabled"));
    ExportChunkStage stage;
    stage.command = primary.arguments;
    stage.fallback_command = fallback;
    stage.output_path = chunk_path;
    stage.audio_sidecar_path = sidecar_path;
    stage.range = {start, end};
    // The output length comes from the context and is stored apart from the range, as it need not
    // equal end minus start. The planned total is summed from it.
    stage.duration_ms = context_.expected_output_duration_ms(start, end);
    stage.label = media::format_ms(double(start)) + QStringLiteral(" ～ ") + media::format_ms(double(end));
    stage.filter_script = script_path;
    stage.filter_bytes = measured.filter_graph_bytes;
    stage.segments = measured.composition_segments;
    stage.inputs = inputs;
    // The longer of the primary and fallback commands, not necessarily the length of
    // stage.command.
    stage.argv_chars = longest;
    stage.hardware_decode = decode.use;
    stage.decode_mode = decode_mode;
    stage.decode_reason = decode.reason;
    stage.collapsed_boundaries = measured.collapsed_boundaries;
    stage.transition_durations_ms =
        QList<std::int64_t>(measured.transition_durations_ms.begin(), measured.transition_durations_ms.end());
    return {stage};
}

// Order matters: limits first, then both splitting passes, then totals and lists, then the
// manifest, and last the final command, which needs the list paths and the planned duration.
ChunkedExportPlan ChunkPlanBody::run() {
    const ExportProfile &profile = *request_.profile;
    sidecars_ = export_profile_uses_audio_sidecars(profile);
    const ExportQueueItem &item = request_.item;
    const std::int64_t segment_estimate = context_.estimated_segment_count(item.start_ms, item.end_ms);
    const std::int64_t input_estimate = context_.estimated_input_instances_for_range(item.start_ms, item.end_ms);
    segment_target_ = context_.chunk_segment_target(item.start_ms, item.end_ms);
    // A zero or negative request becomes 1 ms, so the limit is always positive.
    chunk_length_ = std::max<std::int64_t>(1, request_.chunk_length_ms);
    // Too many segments shorten the chunks. With 250 segments, a target of 100 and 600000 ms, the
    // rounded-up division gives 3 chunks of 200000 ms. The shortest-length constant bounds only
    // this derived value; a smaller requested length still wins through the outer minimum.
    if (segment_estimate > segment_target_) {
        const std::int64_t desired = std::max<std::int64_t>(2, (segment_estimate + segment_target_ - 1) / segment_target_);
        const std::int64_t duration = std::max<std::int64_t>(1, item.duration_ms());
        chunk_length_ = std::min(chunk_length_, std::max(EXPORT_SHORTEST_CHUNK_LENGTH_MS, (duration + desired - 1) / desired));
    }

    ChunkedExportPlan plan;
    plan.encoder = request_.encoder;
    // Depth starts again at 0 for each range, so the second pass has its full allowance of cuts
    // whatever the first pass used.
    for (const MsInterval &range : constraint_ranges(item.start_ms, item.end_ms, 0)) {
        std::vector<ExportChunkStage> stages = build_range(range.first, range.second, 0);
        plan.stages.insert(plan.stages.end(), std::make_move_iterator(stages.begin()), std::make_move_iterator(stages.end()));
    }
    QStringList chunk_files, sidecar_files;
    plan.planned_duration_ms = 0;
    for (const ExportChunkStage &stage : plan.stages) {
        plan.chunk_ranges.push_back(stage.range);
        chunk_files << stage.output_path;
        if (!stage.audio_sidecar_path.isEmpty()) sidecar_files << stage.audio_sidecar_path;
        plan.filter_bytes += stage.filter_bytes;
        plan.segments += stage.segments;
        plan.inputs += stage.inputs;
        plan.collapsed_boundaries += stage.collapsed_boundaries;
        plan.transition_durations_ms += stage.transition_durations_ms;
        // Each stage counts for at least 1 ms, so an empty duration cannot make the total zero or
        // negative. With sidecars this sum becomes the length limit of the final file.
        plan.planned_duration_ms += std::max<std::int64_t>(1, stage.duration_ms);
    }
    const QDir folder(request_.temp_dir);
    const QString video_list = folder.filePath(EXPORT_CHUNK_CONCAT_LIST);
    const QString audio_list = folder.filePath(EXPORT_CHUNK_AUDIO_CONCAT_LIST);
    chunkplan_write_file(video_list, chunk_concat_list_text(chunk_files).toUtf8());
    // The two lists are read side by side as separate inputs, so a missing sidecar would shift all
    // later audio against the video. The counts must match before the second list is written.
    if (sidecars_) {
        if (sidecar_files.size() != chunk_files.size())
            throw RuntimeError(velmora::tr(QStringLiteral("MP4音声sidecarの計画数が映像チャンク数と一致しません。")));
        chunkplan_write_file(audio_list, chunk_concat_list_text(sidecar_files).toUtf8());
    }
    const bool normalize = request_.normalize_audio;
    // The policy text describes the audio options assembled further down and must be changed
    // together with them. The timestamp mode is more than a description: it is passed to ffmpeg as
    // it stands.
    if (sidecars_) {
        plan.final_audio_policy = QStringLiteral("exact-flac-sidecars+aac-reencode-sample-pts-reset") +
                                  (normalize ? QStringLiteral("+dynaudnorm") : QString());
        plan.final_timestamp_mode = QStringLiteral("disabled");
    } else {
        plan.final_audio_policy =
            normalize ? profile.audio_encoder + QStringLiteral("-reencode+dynaudnorm") : QStringLiteral("stream-copy");
        plan.final_timestamp_mode = QStringLiteral("make_zero");
    }

    // The manifest, for people reading a failed job's folder or error log.
    const auto n = [](std::int64_t value) { return QString::number(value); };
    QStringList lines{QStringLiteral("Velmora Quill-34 chunked export plan"),
                      QStringLiteral("Output: ") + request_.output_path,
                      QStringLiteral("Profile: ") + profile.key,
                      QStringLiteral("Muxer: ") + profile.muxer,
                      QStringLiteral("Encoder: ") + request_.encoder,
                      QStringLiteral("Audio encoder: ") + profile.audio_encoder,
                      sidecars_ ? QStringLiteral("Chunk audio sidecar: FLAC 48kHz exact-sample")
                                : QStringLiteral("Chunk audio sidecar: none"),
                      QStringLiteral("Pixel format: ") + (request_.pixel_format.isEmpty() ? profile.pixel_format : request_.pixel_format),
                      QStringLiteral("Expected frame rate: ") + n(request_.fps_num) + u'/' + n(request_.fps_den),
                      QStringLiteral("Chunk timestamp mode: avoid_negative_ts=disabled"),
                      QStringLiteral("Final audio policy: ") + plan.final_audio_policy,
                      QStringLiteral("Final timestamp mode: avoid_negative_ts=") + plan.final_timestamp_mode,
                      QStringLiteral("Final planned duration: ") + n(plan.planned_duration_ms) + QStringLiteral("ms"),
                      QStringLiteral("Requested hardware decode: ") +
                          (request_.requested_hw_decode ? QStringLiteral("True") : QStringLiteral("False")),
                      QStringLiteral("Runtime input fanout cap: ") + n(EXPORT_RUNTIME_INPUT_FANOUT_CAP),
                      QStringLiteral("Hardware decode input threshold: ") + n(EXPORT_HW_DECODE_INPUT_THRESHOLD),
                      QStringLiteral("Chunks: ") + n(std::int64_t(plan.stages.size())),
                      QStringLiteral("Estimated composition segments: ") + n(segment_estimate),
                      QStringLiteral("Estimated media input instances: ") + n(input_estimate),
                      QStringLiteral("Target composition segments per chunk: ") + n(segment_target_),
                      QStringLiteral("Windows argv target/hard limit: ") + n(WINDOWS_EXPORT_ARGV_TARGET) + u'/' +
                          n(WINDOWS_EXPORT_ARGV_HARD_LIMIT),
                      QString()};
    // Numbers are positions in the plan, starting at 001. They differ from the serials in the file
    // names once a range has been cut in the second pass.
    for (std::size_t i = 0; i < plan.stages.size(); ++i) {
        const ExportChunkStage &s = plan.stages[i];
        lines << QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')) + QStringLiteral(": ") + s.label +
                     QStringLiteral(" / duration=") + n(s.duration_ms) + QStringLiteral("ms / segments=") + n(s.segments) +
                     QStringLiteral(" / inputs=") + n(s.inputs) + QStringLiteral(" / decode=") + s.decode_mode + u'(' +
                     s.decode_reason + QStringLiteral(") / filter=") + n(s.filter_bytes) + QStringLiteral("bytes / argv=") +
                     n(s.argv_chars) + QStringLiteral("chars");
    }
#ifdef Q_OS_WIN
    const QString line_end = QStringLiteral("\r\n");
#else
    const QString line_end = QStringLiteral("\n");
#endif
    chunkplan_write_file(folder.filePath(EXPORT_CHUNK_MANIFEST), (lines.join(line_end) + line_end).toUtf8());

    // Only joining by stream copy is implemented. The check comes after the manifest is written,
    // so a refused job still leaves its plan in the folder.
    if (profile.final_concat != QLatin1String("stream_copy"))
        throw RuntimeError(velmora::tr(QStringLiteral("書き出し形式の最終結合方式を安全に実行できません。")) +
                           QStringLiteral("\n\nProfile: ") + profile.key + QStringLiteral(" / final_concat: ") +
                           profile.final_concat);

    // The lists hold absolute paths, which the concat demuxer rejects unless its safe mode is off.
    // The genpts flag fills in missing presentation times, and nostdin keeps ffmpeg from waiting
    // on the console.
    QStringList command{request_.ffmpeg_path, QStringLiteral("-y"), QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                        QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-fflags"), QStringLiteral("+genpts"),
                        QStringLiteral("-f"), QStringLiteral("concat"), QStringLiteral("-safe"), QStringLiteral("0"),
                        QStringLiteral("-i"), video_list};
    // Input 0 is the video list and input 1 the sidecar list. The chunks' own audio is left out by
    // the explicit maps. Without sidecars both streams come from input 0.
    if (sidecars_)
        command << QStringLiteral("-fflags") << QStringLiteral("+genpts") << QStringLiteral("-f") << QStringLiteral("concat")
                << QStringLiteral("-safe") << QStringLiteral("0") << QStringLiteral("-i") << audio_list
                << QStringLiteral("-map") << QStringLiteral("0:v:0") << QStringLiteral("-map") << QStringLiteral("1:a:0");
    else
        command << QStringLiteral("-map") << QStringLiteral("0:v:0") << QStringLiteral("-map") << QStringLiteral("0:a:0");
    command << QStringLiteral("-map_metadata") << QStringLiteral("-1") << QStringLiteral("-c:v") << QStringLiteral("copy");
    QString bitrate = request_.audio_bitrate;
    // Turns "192 kbps" into the "192k" that ffmpeg reads; a text without that ending passes
    // through unchanged.
    bitrate.replace(QStringLiteral(" kbps"), QStringLiteral("k"));
    // Sidecar audio is always encoded again, even without normalization. Each sample's time is
    // rebuilt from its running number, so sample 48000 at 48 kHz falls at exactly 1 s and file
    // borders leave no gaps. This runs ahead of the normalizer, which then sees continuous times.
    if (sidecars_) {
        command << QStringLiteral("-af")
                << QStringLiteral("asetpts=N/SR/TB") + (normalize ? QStringLiteral(",dynaudnorm") : QString())
                << QStringLiteral("-c:a") << profile.audio_encoder << profile.audio_options << QStringLiteral("-b:a") << bitrate;
    } else if (normalize) {
        command << QStringLiteral("-af") << QStringLiteral("dynaudnorm") << QStringLiteral("-c:a") << profile.audio_encoder
                << profile.audio_options;
        if (profile.audio_encoder == QLatin1String("aac")) command << QStringLiteral("-b:a") << bitrate;
    } else {
        command << QStringLiteral("-c:a") << QStringLiteral("copy");
    }
    // Zero makes the muxer wait for a packet of each stream however far apart their times are, so
    // quickly copied video is not written far ahead of audio still passing through the filter.
    if (normalize && profile.muxer == QLatin1String("matroska"))
        command << QStringLiteral("-max_interleave_delta") << QStringLiteral("0");
    // Copied video packets can arrive before the audio encoder has delivered its first output; the
    // larger queue holds them until the muxer can start.
    command << QStringLiteral("-avoid_negative_ts") << plan.final_timestamp_mode << QStringLiteral("-max_muxing_queue_size")
            << QStringLiteral("4096");
    // The chunks' own AAC streams (never mapped here) start one encoder
    // priming before zero, and the concat demuxer passes that packet on, so
    // ffmpeg would move the whole video list input later by it to start it at
    // zero: the copied video would then begin ~21 ms after the sidecar audio,
    // and a constant-rate decode repeats its first frame.  Both lists already
    // start at zero (the chunk checks saw to it; the audio timestamps are
    // rebuilt from the samples), so they are taken as they are.
    if (sidecars_) command << QStringLiteral("-copyts");
    // Ends the output at the sum of the planned stage lengths, in seconds: 90500 ms becomes
    // "90.500000". Fixed notation avoids an exponent for long jobs.
    if (sidecars_) command << QStringLiteral("-t") << QString::number(double(plan.planned_duration_ms) / 1000.0, 'f', 6);
    // Both the request and the profile must agree, since not every container takes this flag.
    if (request_.faststart && profile.faststart_allowed) command << QStringLiteral("-movflags") << QStringLiteral("+faststart");
    // Progress goes to standard output as key and value lines for the caller to read. The muxer is
    // named outright, so the file's extension does not choose it. The output path comes last
    // because the options before it apply to it.
    command << QStringLiteral("-progress") << QStringLiteral("pipe:1") << QStringLiteral("-nostats") << QStringLiteral("-f")
            << profile.muxer << request_.output_path;
    plan.final_command = command;
    return plan;
}

}  // namespace

// The returned function refers to the planning context, which must outlive it. Each call builds
// one range; the statistics are filled in through the pointer, while the arguments and the encoder
// actually chosen are copied from the result. build_range compares that encoder with the requested
// one.
ChunkCompositor planning_compositor(ExportPlanningContext &planning) {
    return [&planning](const QString &output, const MsInterval &range, const SegmentCompositorOptions &options) {
        ChunkCompositorBuild build;
        const SegmentCompositorResult result =
            build_export_command(planning.request(), output, {range}, options, &build.statistics);
        build.arguments = result.arguments;
        build.encoder = result.video_encoder;
        return build;
    };
}

// Makes a path fit between single quotes in a concat list. It is made absolute because the demuxer
// resolves relative entries against the list's own folder.
QString ffconcat_path(const QString &path) {
    QString resolved = QFileInfo(path).absoluteFilePath();
    // Slashes must be turned before quotes are escaped, since the escape itself contains a
    // backslash. On Windows, C:\a\it's.mkv becomes C:/a/it'\''s.mkv: close the quote, add an
    // escaped one, open it again.
    resolved.replace(u'\\', u'/');
    resolved.replace(QStringLiteral("'"), QStringLiteral("'\\''"));
    return resolved;
}

// One entry per line in the order given, which is the order of playback. An empty list gives an
// empty text.
QString chunk_concat_list_text(const QStringList &paths) {
    QString text;
    for (const QString &path : paths) text += QStringLiteral("file '") + ffconcat_path(path) + QStringLiteral("'\n");
    return text;
}

ChunkedExportPlan build_chunked_export_plan(ExportPlanningContext &context, const ChunkPlanRequest &request,
                                            const ChunkCompositor &compositor) {
    // run() dereferences the profile without a check of its own, so a null one has to stop here.
    if (!request.profile) throw RuntimeError(QStringLiteral("no export profile"));
    // Must exist before planning starts and stays alive until run() has returned or thrown, so the
    // estimates of both passes are made while it is in place.
    const ScopedPlanningIndex index(context, request.item.start_ms, request.item.end_ms);
    return ChunkPlanBody(context, request, compositor).run();
}

}  // namespace velmora
