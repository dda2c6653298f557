#pragma once
// The media probe: one ffprobe run per source whose JSON answer becomes a
// VideoInfo, synchronously or on a worker thread with a bounded wait and one
// longer retry for files that are slow to read.
//
// All positions are on the source's own clock: position 0 is the absolute
// time timeline_origin_ms, so a file whose streams all begin at the same
// non-zero time begins at 0 with no stream delayed.

#include "core/json.h"
#include "core/model.h"
#include "engines/ffmpeg_engines.h"
#include "media/media_values.h"
#include "media/stability.h"

#include <QString>
#include <QStringList>
#include <QThread>

#include <cstdint>
#include <optional>

namespace velmora::media {

// The entry list of every media probe.  The video stream's pixel format and
// colour tags tell the export how the source's colours are coded.
inline constexpr const char *_VIDEO_PROBE_SHOW_ENTRIES =
    "format=start_time,duration:format_tags=timecode:"
    "stream=index,codec_type,codec_name,codec_tag_string,width,height,r_frame_rate,channels,sample_rate,"
    "start_time,duration,duration_ts,time_base,pix_fmt,color_space,color_range:stream_tags=language,title,timecode,DURATION:"
    "stream_side_data=side_data_type,timecode,rotation";

// Texts the probe fails with (shown to the user after translation).
inline constexpr const char *PROBE_FAILED_TEXT = "ffprobeの実行に失敗しました。";
inline constexpr const char *PROBE_UNREADABLE_TEXT = "素材情報を読み取れませんでした。";
inline constexpr const char *PROBE_NO_VIDEO_TEXT = "映像ストリームが見つかりません。";
inline constexpr const char *PROBE_NO_AUDIO_TEXT = "音声ストリームが見つかりません。";
inline constexpr const char *PROBE_NO_DURATION_TEXT =
    "素材の長さを取得できませんでした。ファイルをパソコンに保存してから、正常に再生できることを確認し、もう一度追加してください。";
inline constexpr const char *PROBE_WAITING_TEXT =
    "素材の読み込みに時間がかかっています。\nオンラインの素材はダウンロードに時間がかかる場合があります。";
inline constexpr const char *PROBE_RETRY_TIMEOUT_TEXT =
    "素材の読み込みが時間内に完了しませんでした。オンラインの素材は「オフラインで使用可能」にするか、パソコンにコピーしてから、もう一度追加してください。";
// A path that exists but is not a regular file (a FIFO, a device, a folder)
// is never handed to ffprobe: reading it could block or never end.
inline constexpr const char *PROBE_NOT_REGULAR_TEXT = "通常のファイルではないため、素材として読み込めません。";

inline constexpr double PROBE_FIRST_TIMEOUT_SECONDS = 30.0;
inline constexpr double PROBE_RETRY_TIMEOUT_SECONDS = 120.0;

enum class ProbeKind { Video, Audio };

// The full ffprobe command of a probe (program first).
QStringList probe_command(const QString &ffprobe_path, const QString &input_path);

// What stat(2) says of a path, modification time in nanoseconds (the form
// the media identities and the probe cache compare).
struct FileStat {
    bool regular = false;
    std::int64_t size = 0;
    std::int64_t mtime_ns = 0;
};
// None when the path cannot be examined (missing, no permission).
std::optional<FileStat> stat_file(const QString &path);

// Refuses, with PROBE_NOT_REGULAR_TEXT as a RuntimeError, a path that exists
// but is not a regular file.  A missing path is left to ffprobe's own error.
void ensure_probe_input_is_regular(const QString &input_path);

// Number readers of ffprobe values (also used by the export's output checks).
std::optional<std::int64_t> _probe_seconds_to_ms(const Json &value);
std::optional<std::int64_t> _probe_duration_tag_to_ms(const Json &value);
std::optional<std::int64_t> _probe_stream_duration_ms(const Json &stream, const QString &time_base);

// Builds the record from a parsed payload; throws RuntimeError with one of
// the texts above.
VideoInfo _media_info_from_probe_payload(const Json &payload, ProbeKind kind);

// Synchronous probes: no retry, no waiting notice.  Raise ProcessStartError,
// ProcessTimeoutError, RuntimeError (non-zero exit, unusable payload) or
// JsonParseError.  One ffprobe run each: the record comes back with its
// content end pending (check_content_end reads it).
VideoInfo probe_video(const QString &ffprobe_path, const QString &input_path, double timeout = 30.0);
VideoInfo probe_audio(const QString &ffprobe_path, const QString &input_path, double timeout = 30.0);

// A file whose header states a length it does not hold (a download or copy
// cut short) must not pass as whole: its last second before the stated end
// is read packet by packet, and the largest packet end is where its content
// stops.  None when that cannot be read.
std::optional<std::int64_t> probe_content_end_ms(QThread *owner, const QString &ffprobe_path, const QString &input_path,
                                                 std::int64_t stated_ms, double timeout);
// The largest pts + duration of ffprobe's "pts_time,duration_time" lines, in
// milliseconds (halves to even); none without a readable line.
std::optional<std::int64_t> packet_end_ms_from_csv(const QByteArray &csv);
// More than half a second short of the stated length.
bool source_ends_early(std::int64_t stated_ms, std::int64_t content_end_ms);
// The content end to record for a source probed at stated_ms: where its
// packets end when it ends early, else 0 (whole, or its end unreadable).
// Throws InterruptedError when the owner was interrupted.
std::int64_t read_early_content_end_ms(QThread *owner, const QString &ffprobe_path, const QString &input_path,
                                       std::int64_t stated_ms, double timeout = PROBE_FIRST_TIMEOUT_SECONDS);
// Reads where a probed record's packets end and records it: the record is
// no longer pending afterwards.
void check_content_end(QThread *owner, const QString &ffprobe_path, const QString &input_path, VideoInfo &info,
                       double timeout = PROBE_FIRST_TIMEOUT_SECONDS);

// Runs the probe the way the workers do: the first wait, then (after
// on_waiting) the longer retry on a time-out only.  Throws InterruptedError
// when the owner was interrupted, RuntimeError with the retry time-out text
// when both waits expired, and the errors of the single run otherwise.
VideoInfo _run_probe_with_retry(QThread *owner, const QString &ffprobe_path, const QString &input_path,
                                ProbeKind kind, double first_timeout, double retry_timeout,
                                const std::function<void(const QString &)> &on_waiting);

// The program folder: the folder of the resolved executable when packaged,
// the resolved source tree otherwise (the folder the engine discovery looks
// in).
QString app_root();

// Engine discovery as find_binary calls it (standard kind, program folder,
// packaged flag, search-path fall-back); replaceable for tests.
using EngineResolver = std::function<std::optional<engines::EnginePaths>(
    engines::EngineKind kind, const QString &app_root, bool frozen, bool allow_source_path)>;
std::optional<engines::EnginePaths> default_engine_resolver(engines::EngineKind kind, const QString &app_root,
                                                            bool frozen, bool allow_source_path);

// The standard engine's "ffmpeg" or "ffprobe" as an existing regular file,
// or none (any other name, no engine, or a discovery failure).  Never the
// extended engine.
std::optional<QString> find_binary(const QString &name, const EngineResolver &resolver = default_engine_resolver);

// Base of the two probe workers: the inputs and the two waits (adjustable
// before start, for tests).
class ProbeWorkerBase : public QThread, public RunCompletionStamp {
    Q_OBJECT
public:
    ProbeWorkerBase(const QString &ffprobe_path, const QString &input_path, QObject *parent = nullptr);

    const QString &ffprobe_path() const { return ffprobe_path_; }
    const QString &input_path() const { return input_path_; }
    void set_waits(double first_timeout_seconds, double retry_timeout_seconds);

Q_SIGNALS:
    void waiting(const QString &notice);

protected:
    // Runs the probe; on success returns the record, on failure emits the
    // subclass's failure; returns none when the run ends silently.
    std::optional<VideoInfo> _run_probe(ProbeKind kind, const std::function<void(const QString &)> &emit_failed);

private:
    QString ffprobe_path_;
    QString input_path_;
    std::atomic<double> first_timeout_{PROBE_FIRST_TIMEOUT_SECONDS};
    std::atomic<double> retry_timeout_{PROBE_RETRY_TIMEOUT_SECONDS};
};

// The reference probe that founds a sequence (always the video kind).
class ProbeWorker : public ProbeWorkerBase {
    Q_OBJECT
public:
    ProbeWorker(const QString &ffprobe_path, const QString &input_path, QObject *parent = nullptr);

Q_SIGNALS:
    void succeeded(const velmora::VideoInfo &info);
    void failed(const QString &message);

protected:
    void run() override;
};

// Reads where a probed source's packets end, after its probe and off the
// import road.  `checked` carries the content end to record (0 when the
// source holds its stated length or its end cannot be read); an interrupted
// worker emits nothing.  The token comes back unchanged.
class ContentEndWorker : public QThread, public RunCompletionStamp {
    Q_OBJECT
public:
    ContentEndWorker(const QString &ffprobe_path, const QString &input_path, std::int64_t stated_ms,
                     const QString &token, QObject *parent = nullptr);

    const QString &token() const { return token_; }
    void set_timeout(double seconds) { timeout_.store(seconds); }

Q_SIGNALS:
    void checked(const QString &token, qint64 content_end_ms);

protected:
    void run() override;

private:
    QString ffprobe_path_;
    QString input_path_;
    std::int64_t stated_ms_ = 0;
    QString token_;
    std::atomic<double> timeout_{PROBE_FIRST_TIMEOUT_SECONDS};
};

// The probe of imported, relinked and restored sources.  The token comes
// back unchanged so the caller can drop answers to superseded requests.
class MediaProbeWorker : public ProbeWorkerBase {
    Q_OBJECT
public:
    MediaProbeWorker(const QString &ffprobe_path, const QString &input_path, const QString &kind,
                     const QString &token, QObject *parent = nullptr);

    const QString &kind() const { return kind_; }
    const QString &token() const { return token_; }

Q_SIGNALS:
    void succeeded(const QString &token, const QString &kind, const velmora::VideoInfo &info);
    void failed(const QString &token, const QString &kind, const QString &message);

protected:
    void run() override;

private:
    QString kind_;
    QString token_;
};

}  // namespace velmora::media
