#pragma once
// The worker that makes (or finds already made) the small H.264 proxy of one
// video source that the preview plays instead of the source: the first video
// stream scaled down, every audio stream as stereo AAC, over the whole
// length.  Each attempt writes a partial file beside the output; only a file
// that ffprobe reads as video is moved over the output, in one atomic
// replace, so a player never opens a half-written proxy.  Attempts fall back
// from the preferred encoder with hardware decoding to software paths.
//
// The running ffmpeg child can be suspended (stop signal to its process
// group), continued, and cancelled at any time; all three are called on the
// GUI thread and reach the child through one handle under one lock.

#include "core/worker_shutdown.h"
#include "media/stability.h"

#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace velmora::media {

inline constexpr const char *PROXY_CORRUPT_NOT_REMOVED_TEXT = "破損したプレビュープロキシを削除できません。";
inline constexpr const char *PROXY_VALIDATION_FAILED_TEXT = "生成したプロキシの検証に失敗しました。";
inline constexpr const char *PROXY_COMMIT_FAILED_TEXT =
    "完成したプロキシをキャッシュへ確定できませんでした。ファイルが使用中の可能性があります。";
inline constexpr const char *PROXY_FAILED_TEXT = "プレビュープロキシの生成に失敗しました。";
inline constexpr const char *PROXY_CANCELLED_TEXT = "キャンセルされました。";
inline constexpr const char *PROXY_UNSUPPORTED_ENCODER_TEXT = "Unsupported LGPL proxy encoder: ";
inline constexpr const char *PROXY_FOLDER_FAILED_TEXT = "プロキシの保存先フォルダーを作成できません: ";
// When "1", no attempt decodes in hardware.
inline constexpr const char *PROXY_SOFTWARE_DECODE_ENV = "NOVUE_PROXY_SOFTWARE_DECODE";

// Partial files older than this are left-overs of an earlier run.
inline constexpr double PROXY_STALE_PART_SECONDS = 900.0;
// Diagnostic lines an encode keeps, and how many go when that is exceeded.
inline constexpr int PROXY_MAX_DIAGNOSTIC_LINES = 300;
inline constexpr int PROXY_DIAGNOSTIC_DROP_LINES = 50;

// The encoder arguments of a proxy for one encoder name and group-of-pictures
// size, ending with "-g" G "-bf" "0"; none for a name outside the table.
// "libx264" is this platform's own row: it is used only when the caller asks
// for it, since none of the other encoders exists in the system's ffmpeg.
std::optional<QStringList> proxy_encoder_options(const QString &encoder, int gop);

// One encode attempt: the encoder and whether the input is decoded in hardware.
struct ProxyAttempt {
    QString encoder;
    bool hardware_decode = false;
    bool operator==(const ProxyAttempt &) const = default;
};

class PreviewProxyWorker : public QThread, public RunCompletionStamp, public StoppableWorker {
    Q_OBJECT
public:
    PreviewProxyWorker(const QString &ffmpeg_path, const QString &input_path, const QString &token,
                       const QString &output_path, std::int64_t duration_ms, int max_width = 640, int max_height = 360,
                       double fps = 20.0, const QString &preferred_encoder = QStringLiteral("h264_mf"),
                       const QString &deinterlace_mode = QStringLiteral("off"),
                       const std::optional<QString> &ffprobe_path = std::nullopt, QObject *parent = nullptr);
    ~PreviewProxyWorker() override;

    // GUI thread.  Suspends the running child: true once suspended.  With no
    // child, an ended one or one already suspended nothing changes and the
    // current flag is returned; false when the signal fails.
    bool pause();
    // GUI thread.  Continues a suspended child: true when not suspended or
    // continued; false (flag cleared) when the child is gone or has ended,
    // false (flag kept) when the signal fails.
    bool resume();
    // GUI thread.  Asks the run to stop; a running child is continued first
    // when suspended, then terminated.  The run ends with `cancelled`.
    void cancel();
    bool is_suspended() const { return _suspended.load(); }
    void cancel_for_shutdown() override { cancel(); }
    std::vector<WorkerProcessHandle> child_processes() const override;
    bool child_suspended() const override { return _suspended.load(); }
    void resume_child() override { resume(); }

    // The attempts of a run, in order, without repeats.
    QList<ProxyAttempt> attempts() const;
    // The group-of-pictures size: the frame rate rounded (halves to even), at least 1.
    int gop() const;
    // The "-vf" value of an encode.
    QString video_filters() const;
    // The complete ffmpeg command of one attempt; none for an encoder outside the table.
    std::optional<QStringList> command(const ProxyAttempt &attempt, const QString &partial_path) const;
    // The partial file of attempt n (from 1) beside the output.
    QString partial_path(int attempt_number) const;

    const QString ffmpeg_path;
    const QString input_path;
    const QString token;
    const QString output_path;
    const std::int64_t duration_ms;
    const int max_width;
    const int max_height;
    const double fps;
    const QString preferred_encoder;
    const QString deinterlace_mode;
    const QString ffprobe_path;

    // The running child or none; read and written only under the lock.
    std::mutex _process_lock;
    std::shared_ptr<ChildProcess> _process;
    std::atomic<bool> _suspended{false};

Q_SIGNALS:
    void progress(const QString &token, int percent);
    void succeeded(const QString &token, const QString &proxy_path);
    void failed(const QString &token, const QString &message);
    void cancelled(const QString &token);

protected:
    void run() override;

private:
    struct EncodeResult {
        bool ok = false;
        QString text;
    };
    EncodeResult _run_once(const ProxyAttempt &attempt, const QString &partial);
    std::pair<bool, QString> _validate_proxy_file(const QString &path) const;
    std::shared_ptr<ChildProcess> _current_process();
    void _finish_failed(const QString &text);
    // True once cancel was called, before or during the run (QThread's own
    // request is reset by start, so a cancel before it would be lost).
    bool _interrupted() const { return cancel_requested_.load() || isInterruptionRequested(); }

    std::atomic<bool> cancel_requested_{false};
};

}  // namespace velmora::media
