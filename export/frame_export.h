#pragma once
// Saving the composed picture at the playhead as a PNG or JPEG file.
//
// The still is not grabbed from the preview: a short clip from the playhead
// is rendered with the same compositor, engine plan and source checks as a
// video export, and its first frame is taken into a staging file beside the
// destination, which replaces the destination only once it loads as an
// image.  So the image is the first frame a video export of that moment
// would hold, and whatever would refuse that export refuses the still.
//
// The whole operation runs on the GUI thread under a wait cursor.  It
// borrows the export road's settings fields and engine plan and always
// gives both back as it found them, without a change signal, so that a
// later batch sees the user's own settings.

#include "export/export_timing.h"
#include "core/host_services.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace velmora {

class ExportRoadController;

inline const QString FRAME_EXPORT_TITLE = QStringLiteral("現在フレームを保存");
inline const QString FRAME_EXPORT_FAILED_TITLE = QStringLiteral("現在フレームの保存に失敗");
inline const QString FRAME_EXPORT_REFUSED_TITLE = QStringLiteral("現在フレームを保存できません");
inline const QString FRAME_EXPORT_NO_MEDIA_TEXT = QStringLiteral("先に素材を読み込んでください。");
inline const QString FRAME_EXPORT_SOURCES_STATUS = QStringLiteral("素材の確認が完了するまで現在フレームを保存できません。");
inline const QString FRAME_EXPORT_COMPOSING_STATUS = QStringLiteral("現在フレームを合成しています…");
inline const QString FRAME_EXPORT_SAVED_STATUS = QStringLiteral("現在フレームを保存しました: ");
inline const QString FRAME_EXPORT_FAILED_STATUS = QStringLiteral("現在フレームの保存に失敗しました。");
inline const QString FRAME_EXPORT_FILTERS = QStringLiteral("PNG画像 (*.png);;JPEG画像 (*.jpg *.jpeg)");
// The save dialog's file type filters in the user's language: the type names
// translated, the patterns kept (the JPEG filter's name keeps "JPEG").
QString frame_export_filters();
inline const QString FRAME_EXPORT_TEMP_TEXT = QStringLiteral("一時フォルダを作成できませんでした。");
inline const QString FRAME_EXPORT_RENDER_FAILED_TEXT = QStringLiteral("FFmpegが画像用フレームを生成できませんでした。");
inline const QString FRAME_EXPORT_IMAGE_FAILED_TEXT = QStringLiteral("画像ファイルを保存できませんでした。");
inline constexpr int FRAME_EXPORT_STATUS_MS = 6000;
inline constexpr double FRAME_EXPORT_RENDER_TIMEOUT_S = 300.0;
inline constexpr double FRAME_EXPORT_EXTRACT_TIMEOUT_S = 120.0;

// ---- Plain rules ---------------------------------------------------------------------

// One frame of the sequence in whole milliseconds (halves to even), at least 1.
std::int64_t frame_export_frame_length_ms(std::int64_t fps_num, std::int64_t fps_den);
// The range rendered for the playhead: at least 250 ms and three frames,
// starting at the playhead clamped into the sequence, and never shorter than
// one frame: at the very end it covers the last frame.
MsInterval frame_export_range(std::int64_t position_ms, std::int64_t duration_ms, std::int64_t fps_num,
                              std::int64_t fps_den);
// "Velmora_frame_" + the playhead as "HH-MM-SS-mmm" + ".png".
QString frame_export_proposed_name(std::int64_t position_ms);
// The chosen path with an image extension: ".png", ".jpg" and ".jpeg"
// (any case) are kept; anything else is replaced (or added) by ".jpg" when
// the JPEG filter was selected, else ".png".
QString frame_export_destination(const QString &chosen, const QString &selected_filter);
// ffmpeg taking the first video frame of `render_path` into `staging_path`;
// quality 2 for a JPEG destination.
QStringList frame_extract_command(const QString &ffmpeg_path, const QString &render_path, const QString &staging_path,
                                  const QString &destination);
// The last 4000 characters of the error output, else of the standard
// output, else the fallback text.
QString frame_export_process_error(const QString &stderr_text, const QString &stdout_text, const QString &fallback);

// ---- The controller ------------------------------------------------------------------

class FrameExportHost {
public:
    virtual ~FrameExportHost() = default;
    // The standard engine's ffmpeg; empty when none was found.
    virtual QString standard_ffmpeg_path() const = 0;
    virtual bool has_clips() const = 0;
    virtual std::int64_t position_ms() const = 0;
    virtual std::int64_t duration_ms() const = 0;
    virtual std::int64_t fps_num() const = 0;
    virtual std::int64_t fps_den() const = 0;
    // The folder of the sequence's reference video; empty without one.
    virtual QString reference_folder() const = 0;
    virtual void remember_output_directory(const QString &folder) = 0;
    virtual QWidget *dialog_parent() = 0;
};

class FrameExportController : public QObject {
    Q_OBJECT

public:
    // The chosen path and the selected filter; none when cancelled.
    struct SaveChoice {
        QString path;
        QString selected_filter;
    };
    // Test seam: answers the save-file dialog (title, initial path, filters).
    using SaveFileAnswer = std::function<std::optional<SaveChoice>(const QString &title, const QString &path,
                                                                   const QString &filters)>;

    FrameExportController(FrameExportHost &host, HostServices &services, ExportRoadController &road,
                          QObject *parent = nullptr);

    void export_current_frame();

    void set_save_file_answer(SaveFileAnswer answer) { save_file_answer_ = std::move(answer); }

private:
    std::optional<SaveChoice> ask_save_file(const QString &initial_path);
    // Whether composing may wait for tests of the engines that ran out of
    // time to be made again.
    enum class EngineCheck { MayWait, Done };
    // Plans the engine, composes the range and commits the still.  When the
    // plan waits for a test made again, composing goes on once it ended.
    void compose_still(const MsInterval &range, const QString &destination, EngineCheck check);
    // Renders the range and commits its first frame; throws Error with the text shown.
    void render_and_commit(const MsInterval &range, const QString &destination, const QString &staging,
                           QString &temp_dir);

    FrameExportHost &host_;
    HostServices &services_;
    QPointer<ExportRoadController> road_;
    SaveFileAnswer save_file_answer_;
};

}  // namespace velmora
