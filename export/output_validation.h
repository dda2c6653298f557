#pragma once
// Checks an export output before the user ever sees it, and the staging file
// that makes the final step atomic.
//
// Every ffmpeg run of an export writes a hidden staging file beside the
// destination; the file is probed (container, codecs, pixel format, frame
// rate, start and length of every stream), decoded in full by the worker and
// only then moved over the destination in one atomic replace.  Each check
// fails closed: a value that cannot be read counts as a mismatch.  The checks
// return (valid, message) and never throw to their callers.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace velmora {

// An exact positive or zero rational, always in lowest terms with den > 0.
struct ExactRational {
    std::int64_t num = 0;
    std::int64_t den = 1;
    double value() const { return static_cast<double>(num) / static_cast<double>(den); }
    bool operator==(const ExactRational &) const = default;
};

// "30000/1001", "60/2", "25", "29.97" read exactly; none when the text does
// not read or has a zero denominator.
std::optional<ExactRational> read_exact_rational(const QString &text);

// The expectations the batch runner passes with a job; empty ones are skipped.
struct OutputExpectations {
    QStringList container;    // muxer names ("mp4", "mov", "matroska"/"mkv")
    QStringList video_codec;  // acceptable ffprobe codec names
    QStringList audio_codec;  // acceptable audio codec names; non-empty demands audio
    QStringList pix_fmt;      // one pixel format
    QString frame_rate;       // "30000/1001", "25", "29.97" or empty
    std::optional<std::pair<std::int64_t, std::int64_t>> output_dimensions;  // start-up time-out only
};

// Distinct values, trimmed and lower-cased, empty ones dropped, sorted.
QStringList normalized_profile_expectation(const QStringList &value);

// None for an empty or blank text; otherwise the rate (decimals replaced by
// the closest rational with a denominator of at most 1,000,000).  Throws
// RuntimeError with the translated message for a bad or non-positive rate.
std::optional<ExactRational> parse_expected_frame_rate(const QString &value);
// max(1/10000, rate / 100000) fps.
double frame_rate_tolerance(const ExactRational &rate);
// "30000/1001 (29.970030 fps)".
QString format_frame_rate(const ExactRational &rate);

// What a probe reads of one audio or video stream: its timing for the
// length checks, and the parameters that must match for chunks to be joined
// by stream copy (the chunk concat signature).  Texts are normalised
// (trimmed, lower case, "-" for what is missing or does not apply).
struct ProbedStream {
    std::int64_t index = 0;
    QString type;  // "video" or "audio"
    QString codec;
    QString profile = QStringLiteral("-");
    QString level = QStringLiteral("-");
    QString codec_tag = QStringLiteral("-");
    QString r_frame_rate;  // normalised ("30/1") or "-"
    QString avg_frame_rate;
    std::optional<std::int64_t> nb_frames;  // video only, above 0
    QString pix_fmt = QStringLiteral("-");
    QString time_base = QStringLiteral("-");
    std::optional<std::int64_t> start_ms;
    std::optional<std::int64_t> duration_ms;
    QString field_order = QStringLiteral("-");
    QString bits_per_raw_sample = QStringLiteral("-");
    QString bits_per_sample = QStringLiteral("-");
    QString color_range = QStringLiteral("-");
    QString color_space = QStringLiteral("-");
    QString color_transfer = QStringLiteral("-");
    QString color_primaries = QStringLiteral("-");
    QString chroma_location = QStringLiteral("-");
    std::int64_t width = 0;
    std::int64_t height = 0;
    QString sample_fmt = QStringLiteral("-");
    QString sample_rate = QStringLiteral("-");
    QString channel_layout = QStringLiteral("-");
    std::int64_t channels = 0;
    std::int64_t extradata_size = 0;
    QString extradata_policy = QStringLiteral("exact");
    QString extradata_digest = QStringLiteral("-");
};
struct ProbedOutput {
    QStringList containers;
    QString major_brand = QStringLiteral("-");
    std::optional<std::int64_t> format_start_ms;
    std::optional<std::int64_t> format_duration_ms;
    std::vector<ProbedStream> streams;  // audio and video, by stream index
};
// The chunk concat signature is the full probe record.
using ChunkConcatSignature = ProbedOutput;

// Runs ffprobe on the file: (success, record, message).  At least one video
// stream is required; the message names what could not be read.
std::pair<std::optional<ProbedOutput>, QString> probe_output_streams(const QString &ffprobe_path,
                                                                     const QString &media_path,
                                                                     double timeout_seconds = 30.0);
// The record read from ffprobe's JSON; throws RuntimeError naming the gap.
ProbedOutput probed_output_from_json(const QString &json_text);

// One line: container, brand, start, duration and every stream's
// parameters (extradata digest cut to 12 characters).
QString chunk_concat_signature_summary(const ChunkConcatSignature &signature);
// (compatible, every difference as "・" lines); frame counts, starts and
// lengths are not compared.
std::pair<bool, QString> compare_chunk_concat_signatures(const ChunkConcatSignature &reference,
                                                         const ChunkConcatSignature &candidate);
// The bytes of ffprobe's "-show_data" hex dump; RuntimeError for a bad dump.
QByteArray decode_ffprobe_extradata(const QString &text);
// (policy, bytes): a FLAC STREAMINFO block loses the parts that differ from
// chunk to chunk (frame size extremes, sample count, MD5); all else is exact.
std::pair<QString, QByteArray> canonical_chunk_extradata(const QString &codec, const QByteArray &data);
// Every video stream's avg_frame_rate against the expected rate: (valid,
// message); an empty expectation is valid with an empty message.
std::pair<bool, QString> validate_signature_frame_rate(const ChunkConcatSignature &signature,
                                                       const QString &expected_frame_rate);

// 1000 / the first positive video r_frame_rate; none when unreadable.
std::optional<double> video_frame_duration_ms(const ProbedOutput &probed);
// 3 frames (50 ms each when unknown), rounded up, 100..250 ms.
std::int64_t stage_duration_tolerance_ms(const ProbedOutput &probed);
// frame x max(1, stages) + 100, rounded up, 500..2000 ms.
std::int64_t final_duration_tolerance_ms(const ProbedOutput &probed, int stage_count = 1);

struct TimingCheck {
    bool valid = false;
    QString message;
    std::optional<std::int64_t> container_duration_ms;
};
TimingCheck validate_media_timing(const ProbedOutput &probed, std::int64_t expected_duration_ms,
                                  std::int64_t tolerance_ms, bool require_video = true, bool require_audio = false);

// The ffprobe profile check of container, suffix, codecs, pixel format and
// frame rate.  Without any expectation it passes without running ffprobe.
std::pair<bool, QString> validate_export_profile_expectations(const QString &ffprobe_path, const QString &output_path,
                                                              const OutputExpectations &expectations,
                                                              double timeout_seconds = 30.0);
// The same check over ffprobe's JSON, for callers that already ran it.
std::pair<bool, QString> profile_check_from_json(const QString &json_text, const QString &output_path,
                                                 const OutputExpectations &expectations);

// ffmpeg decoding every video and audio stream of the file into the null muxer.
QStringList full_decode_validation_command(const QString &ffmpeg_path, const QString &media_path);

// "." + stem + ".velmora-" + 32 hex digits + ".partial" + suffix, beside the destination.
QString transactional_export_path(const QString &destination);
// The last argument naming the destination (compared as absolute paths)
// replaced by the staging path; (list, bound).  Unbound when none names it.
std::pair<QStringList, bool> bind_export_command_output(const QStringList &command, const QString &destination,
                                                        const QString &staging_path);
// Moves a non-empty regular staging file over the destination atomically:
// (committed, message).  A failure leaves the destination as it was.
std::pair<bool, QString> commit_export_output(const QString &staging_path, const QString &destination);

// Deletes staging files that a killed program left directly in the folder
// (hidden, "*.velmora-<32 hex>.partial*", regular files only, never through
// a link) last modified more than older_than_seconds ago; a destination is
// never touched.  Returns the number removed.
int remove_abandoned_export_staging(const QString &folder, double older_than_seconds);

// "hh:mm:ss.mmm" (hours take more digits when needed).
QString format_duration_hms(std::int64_t ms);

}  // namespace velmora
