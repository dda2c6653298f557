// Saving the composed picture at the playhead (see frame_export.h).
#include "export/frame_export.h"

#include "core/errors.h"
#include "export/export_road_controller.h"
#include "export/output_validation.h"
#include "i18n/localization.h"
#include "media/media_values.h"
#include "media/stability.h"
#include "runtime/cache_housekeeping.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QUuid>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace velmora {

namespace {

// Fixed names are enough here, because the still's temporary folder is new and has a random name,
// so two stills never share these files.
const QString FRAME_SOURCE_NAME = QStringLiteral("frame_source.mp4");
const QString FRAME_FILTER_NAME = QStringLiteral("frame_filter.txt");
constexpr int FRAME_PROCESS_TEXT_LIMIT = 4000;

// The ending alone decides, in any case, so "A.JPEG" counts as JPEG. Callers pass the destination,
// not the staging path.
bool frame_destination_is_jpeg(const QString &path) {
    const QString lower = path.toLower();
    return lower.endsWith(QStringLiteral(".jpg")) || lower.endsWith(QStringLiteral(".jpeg"));
}

// The combo's text put back with its signals blocked: a restore is no
// change of the user's settings.
void frame_set_combo_text(QComboBox *combo, const QString &text) {
    // The combos are null when there is no settings dialog, so saving and restoring them then does
    // nothing.
    if (!combo) return;
    const QSignalBlocker block(combo);
    const int index = combo->findText(text);
    // A listed text is selected by index. A text the user typed is in no list and goes back
    // through the edit field. A fixed combo that lacks the text keeps its present choice.
    if (index >= 0)
        combo->setCurrentIndex(index);
    else if (combo->isEditable())
        combo->setEditText(text);
}

}  // namespace

// Works in integers, so no floating-point error can tip a tie. For 30000/1001 the dividend is
// 1001000, giving 33 with remainder 11000; twice that is below 30000, so the result is 33. For
// 24/1 it is 41 with remainder 16, and 32 exceeds 24, so the result is 42. An exact half goes up
// only from an odd quotient: 400/3 gives 7.5 and becomes 8, while 16/1 gives 62.5 and stays 62.
std::int64_t frame_export_frame_length_ms(std::int64_t fps_num, std::int64_t fps_den) {
    // Raising both parts to at least 1 keeps a zero or negative rate from dividing by zero below.
    const std::int64_t num = std::max<std::int64_t>(1, fps_num);
    const std::int64_t den = std::max<std::int64_t>(1, fps_den);
    // 1000 / (num / den), rounded with halves to even.
    const std::int64_t dividend = 1000 * den;
    std::int64_t quotient = dividend / num;
    const std::int64_t twice_remainder = 2 * (dividend % num);
    if (twice_remainder > num || (twice_remainder == num && quotient % 2 != 0)) ++quotient;
    // Rates of 2000 frames a second and above round to 0, which would make an empty frame.
    return std::max<std::int64_t>(1, quotient);
}

MsInterval frame_export_range(std::int64_t position_ms, std::int64_t duration_ms, std::int64_t fps_num,
                              std::int64_t fps_den) {
    // The 250 ms floor decides at usual rates: at 24 fps three frames are 126 ms, so the span is
    // 250. At 10 fps three frames take 300 ms and win.
    const std::int64_t span = std::max<std::int64_t>(250, 3 * frame_export_frame_length_ms(fps_num, fps_den));
    // The playhead may stand exactly at the end, where no frame starts, so the last usable start
    // is one millisecond before it.
    std::int64_t start = std::clamp<std::int64_t>(position_ms, 0, std::max<std::int64_t>(0, duration_ms - 1));
    std::int64_t end = std::min(duration_ms, start + span);
    // With a positive duration the clamp above already leaves the end after the start. This branch
    // serves an empty sequence, which yields 0 to 1 rather than an empty or reversed range.
    if (end <= start) {
        start = std::max<std::int64_t>(0, duration_ms - span);
        end = std::max(start + 1, duration_ms);
    }
    // The compositor refuses a range shorter than one frame: at the very
    // end the range reaches back over the last frame, which is then the one
    // saved.
    const std::int64_t frame = frame_export_frame_length_ms(fps_num, fps_den);
    // For a 10000 ms sequence at 24 fps and a playhead at 9990, only 10 ms remain, less than the
    // 42 ms frame, so the start moves back to 9958. The start never goes below 0, so a sequence
    // shorter than one frame is taken whole.
    if (end - start < frame && end > 0) start = std::max<std::int64_t>(0, end - frame);
    return {start, end};
}

QString frame_export_proposed_name(std::int64_t position_ms) {
    QString stamp = media::format_ms(double(position_ms));
    // Windows allows no colon in a file name. The dot goes too, because if the user deletes ".png"
    // in the dialog, frame_export_destination would take the milliseconds for an extension and cut
    // them off.
    stamp.replace(QLatin1Char(':'), QLatin1Char('-')).replace(QLatin1Char('.'), QLatin1Char('-'));
    return QStringLiteral("Velmora_frame_") + stamp + QStringLiteral(".png");
}

QString frame_export_filters() {
    return velmora::tr(QStringLiteral("PNG画像")) + QStringLiteral(" (*.png);;") + velmora::tr(QStringLiteral("JPEG画像")) +
           QStringLiteral(" (*.jpg *.jpeg)");
}

QString frame_export_destination(const QString &chosen, const QString &selected_filter) {
    const QFileInfo info(chosen);
    const QString name = info.fileName();
    // A dot in first place starts a hidden file's name, not an extension, so ".shot" becomes
    // ".shot.png". Otherwise the text after the last dot is the extension: "shot.tiff" with the
    // JPEG filter becomes "shot.jpg", and "shot.v2" with the PNG filter becomes "shot.png".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 ? name.mid(dot).toLower() : QString();
    // A known extension wins over the filter: "a.png" stays a PNG even when the JPEG filter was
    // selected.
    if (extension == QStringLiteral(".png") || extension == QStringLiteral(".jpg") || extension == QStringLiteral(".jpeg"))
        return chosen;
    const QString wanted = selected_filter.contains(QStringLiteral("JPEG")) ? QStringLiteral(".jpg") : QStringLiteral(".png");
    const QString stem = dot > 0 ? name.left(dot) : name;
    // The folder is cut from the chosen text itself, so its separators stay as they were given.
    const QString folder = chosen.left(chosen.size() - name.size());
    return folder + stem + wanted;
}

QStringList frame_extract_command(const QString &ffmpeg_path, const QString &render_path, const QString &staging_path,
                                  const QString &destination) {
    // The log level limits ffmpeg's error output to real errors, since that text may be shown to
    // the user. The -y option lets ffmpeg overwrite a staging file without asking, as a question
    // would hold up the run.
    QStringList command{ffmpeg_path, QStringLiteral("-y"), QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                        QStringLiteral("error"), QStringLiteral("-i"), render_path, QStringLiteral("-map"),
                        QStringLiteral("0:v:0"), QStringLiteral("-frames:v"), QStringLiteral("1")};
    // On ffmpeg's JPEG quality scale a lower number means less compression. PNG is lossless and
    // needs no such setting.
    if (frame_destination_is_jpeg(destination)) command << QStringLiteral("-q:v") << QStringLiteral("2");
    command << staging_path;
    return command;
}

QString frame_export_process_error(const QString &stderr_text, const QString &stdout_text, const QString &fallback) {
    // Error output holding nothing but white space counts as empty, so it can't hide a useful
    // message on standard output.
    const QString &text = !stderr_text.trimmed().isEmpty() ? stderr_text : stdout_text;
    if (text.trimmed().isEmpty()) return fallback;
    // The end is kept because ffmpeg usually names the cause of a failure in its last lines.
    return text.right(FRAME_PROCESS_TEXT_LIMIT);
}

// ---- The controller ------------------------------------------------------------------

FrameExportController::FrameExportController(FrameExportHost &host, HostServices &services, ExportRoadController &road,
                                             QObject *parent)
    : QObject(parent), host_(host), services_(services), road_(&road) {}

std::optional<FrameExportController::SaveChoice> FrameExportController::ask_save_file(const QString &initial_path) {
    // An installed answer replaces the dialog completely, and its result is returned unchecked;
    // export_current_frame tests for an empty path itself.
    if (save_file_answer_) return save_file_answer_(FRAME_EXPORT_TITLE, initial_path, frame_export_filters());
    QString selected;
    const QString path = QFileDialog::getSaveFileName(host_.dialog_parent(), velmora::tr(FRAME_EXPORT_TITLE), initial_path,
                                                      frame_export_filters(), &selected);
    // Qt reports a cancelled dialog as an empty path, which becomes "no choice" here.
    if (path.isEmpty()) return std::nullopt;
    return SaveChoice{path, selected};
}

// Settles everything the still needs before any engine work: media present, destination chosen,
// folder made, range computed. Then it hands over to compose_still. Leaving early here changes no
// plan and no settings field.
void FrameExportController::export_current_frame() {
    if (!road_) return;
    ExportRoadController &road = *road_;
    ExportBatchRunner &runner = *road.runner();
    const QString ffmpeg = host_.standard_ffmpeg_path();
    if (ffmpeg.isEmpty() || !services_.has_sequence() || !host_.has_clips()) {
        road.message(QMessageBox::Information, FRAME_EXPORT_TITLE, velmora::tr(FRAME_EXPORT_NO_MEDIA_TEXT), QMessageBox::Ok);
        return;
    }

    // The proposal: the export folder typed in the settings, else the
    // reference video's folder, else home.
    const std::int64_t position = host_.position_ms();
    QString folder = road.output_folder_text().trimmed();
    if (folder.isEmpty()) folder = host_.reference_folder();
    if (folder.isEmpty()) folder = QDir::homePath();
    const std::optional<SaveChoice> choice =
        ask_save_file(QDir(folder).filePath(frame_export_proposed_name(position)));
    if (!choice || choice->path.isEmpty()) return;
    // The extension is settled first, because the later steps derive the staging path, the JPEG
    // quality and the queue item's name from this final destination.
    const QString destination = QFileInfo(frame_export_destination(choice->path, choice->selected_filter)).absoluteFilePath();
    const QString destination_folder = QFileInfo(destination).absolutePath();
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(destination_folder.toStdString()), made);
    // A folder that already exists is no error for create_directories. The second test covers a
    // path that still isn't a folder without an error code; the message then shows the path
    // itself.
    if (made || !QFileInfo(destination_folder).isDir()) {
        const QString reason = made ? QString::fromStdString(made.message()) : destination_folder;
        road.message(QMessageBox::Critical, FRAME_EXPORT_FAILED_TITLE, reason, QMessageBox::Ok);
        return;
    }
    // Remembered before composing, so the folder is kept even when the still fails later.
    host_.remember_output_directory(destination_folder);

    const MsInterval range = frame_export_range(position, host_.duration_ms(), host_.fps_num(), host_.fps_den());
    compose_still(range, destination, EngineCheck::MayWait);
}

// Runs once directly, and perhaps a second time through after_check with EngineCheck::Done. Each
// pass repeats the shutdown and source checks and saves the engine plan afresh, since time may
// have passed in between.
void FrameExportController::compose_still(const MsInterval &range, const QString &destination, EngineCheck check) {
    if (!road_ || services_.shutdown_in_progress()) return;
    ExportRoadController &road = *road_;
    ExportBatchRunner &runner = *road.runner();
    // Changed or missing sources refuse the still before the plan is touched.
    try {
        road.assert_sources_ready({range});
    } catch (const Error &error) {
        road.message(QMessageBox::Warning, FRAME_EXPORT_REFUSED_TITLE, error.message(), QMessageBox::Ok);
        services_.show_status(velmora::tr(FRAME_EXPORT_SOURCES_STATUS), FRAME_EXPORT_STATUS_MS);
        return;
    }

    const ExportQueueItem item{QStringLiteral("frame-") + QUuid::createUuid().toString(QUuid::Id128).left(10), range.first,
                               range.second, QFileInfo(destination).fileName()};
    // The snapshot must come before set_active_plan, and each way out below puts it back.
    const ExportEnginePlan saved_plan = runner.engine_plan();
    // The render is always a standard MP4 with the automatic H.264 choice,
    // whatever the export settings ask for.
    runner.set_active_plan(STANDARD_MP4, QStringLiteral("auto_h264"), QString());
    std::function<void()> after_check;
    if (check == EngineCheck::MayWait) {
        const QPointer<FrameExportController> self(this);
        // The range and the destination are captured by value, because the references passed in
        // may be gone when the check ends. The guarded pointer turns the call into nothing if the
        // controller was destroyed meanwhile. With EngineCheck::Done the function stays empty, so
        // the second pass can't ask for another wait.
        after_check = [self, range, destination] {
            if (self) self->compose_still(range, destination, EngineCheck::Done);
        };
    }
    // On false nothing is composed in this pass. The borrowed plan goes back at once, so it isn't
    // left in place while a repeated test may still be running.
    if (!runner.configure_engine_plan({item}, true, after_check)) {
        runner.restore_engine_plan(saved_plan);
        return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    services_.show_status(velmora::tr(FRAME_EXPORT_COMPOSING_STATUS), 0);
    // Both paths are declared outside the try block so that the clean-up below can reach them
    // after a failure. The temporary folder is filled in by render_and_commit as soon as it has
    // one.
    const QString staging = transactional_export_path(destination);
    QString temp_dir;
    try {
        runner.activate_engine_for_item(item);
        render_and_commit(range, destination, staging, temp_dir);
        services_.show_status(velmora::tr(FRAME_EXPORT_SAVED_STATUS) + QFileInfo(destination).fileName(), FRAME_EXPORT_STATUS_MS);
    } catch (const std::exception &error) {
        // The project's own errors carry their text as a QString; other standard exceptions only
        // offer what(), read here as UTF-8.
        const auto *known = dynamic_cast<const Error *>(&error);
        const QString text = known ? known->message() : QString::fromUtf8(error.what());
        road.message(QMessageBox::Critical, FRAME_EXPORT_FAILED_TITLE, text, QMessageBox::Ok);
        services_.show_status(velmora::tr(FRAME_EXPORT_FAILED_STATUS), FRAME_EXPORT_STATUS_MS);
    }
    // From here on the steps run after success and after a reported failure alike. A failed
    // extraction or commit can leave a staging file beside the user's pictures, so it is removed.
    if (QFileInfo::exists(staging)) QFile::remove(staging);
    // A rejected request is only logged and doesn't turn a saved still into a failure; the folder
    // is already registered with the session clean-up.
    if (!temp_dir.isEmpty() && !schedule_frame_temp_cleanup(temp_dir))
        services_.append_performance_log(QStringLiteral("frame-temp-cleanup-deferred reason=enqueue-rejected"));
    // The plan goes back only now, because render_and_commit still asks the runner for its active
    // ffmpeg when it extracts the picture.
    runner.restore_engine_plan(saved_plan);
    QApplication::restoreOverrideCursor();
}

// Makes a temporary folder, builds the compositor command under borrowed settings, renders the
// clip, extracts one picture and commits it. Any failure leaves by exception, and compose_still
// removes the staging file and the folder.
void FrameExportController::render_and_commit(const MsInterval &range, const QString &destination,
                                              const QString &staging, QString &temp_dir) {
    ExportRoadController &road = *road_;
    ExportBatchRunner &runner = *road.runner();

    // A fresh folder in the session cache, owned by the session clean-up
    // from the moment it exists.
    const QString root = session_cache_subdir(QStringLiteral("frame_exports"));
    const QString name = QStringLiteral("velmora_frame_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    if (root.isEmpty() || !QDir(root).mkpath(name)) throw RuntimeError(velmora::tr(FRAME_EXPORT_TEMP_TEXT));
    const QString folder = QDir(root).filePath(name);
    // An unregistered folder would have no owner, so it is deleted here. The exception comes
    // before temp_dir is set, so the caller doesn't schedule a folder that is already gone.
    if (!register_frame_temp_cleanup_path(folder)) {
        QDir(folder).removeRecursively();
        throw RuntimeError(velmora::tr(FRAME_EXPORT_TEMP_TEXT));
    }
    temp_dir = folder;
    const QString render = QDir(folder).filePath(FRAME_SOURCE_NAME);

    // Composed at the sequence's size and rate whatever the export settings
    // say; the fields are put back without a change signal, also when
    // composing fails.
    ExportSettingsDialog *dialog = road.settings_dialog();
    QComboBox *resolution = dialog ? static_cast<QComboBox *>(dialog->resolution_combo.data()) : nullptr;
    QComboBox *fps = dialog ? static_cast<QComboBox *>(dialog->fps_combo.data()) : nullptr;
    // Both texts are read before either field is changed, so that they can be put back exactly.
    const QString resolution_text = resolution ? resolution->currentText() : QString();
    const QString fps_text = fps ? fps->currentText() : QString();
    frame_set_combo_text(resolution, SEQUENCE_RESOLUTION_LABEL);
    frame_set_combo_text(fps, QStringLiteral("シーケンス"));
    QStringList render_command;
    try {
        SegmentCompositorRequest request = runner.segment_compositor_request();
        // A batch cancelled earlier leaves its cancel flag set until the next
        // batch is prepared; that flag is no business of this still, which
        // only the shutdown stops while text images are prepared.
        HostServices *services = &services_;
        // Called back while the command is being built. It handles pending events for up to 5 ms
        // and then throws if a shutdown has begun; the exception passes through the catch block
        // below, which restores the fields.
        request.keep_responsive = [services] {
            QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 5);
            if (services->shutdown_in_progress()) throw RuntimeError(EXPORT_CANCELLED_TEXT);
        };
        SegmentCompositorOptions options;
        options.hardware_decode = false;
        // Placed in the still's own folder, so the script disappears with it.
        options.filter_script_path = QDir(folder).filePath(FRAME_FILTER_NAME);
        // Loudness has no effect on a picture, and moving the MP4 index to the front only helps
        // playback during download. Both would cost time for a file that is read once from disk.
        options.normalize_audio = false;
        options.faststart = false;
        render_command = velmora::build_export_command(request, render, {range}, options).arguments;
    } catch (...) {
        // The catch takes any exception type, restores the fields and passes the same exception
        // on.
        frame_set_combo_text(resolution, resolution_text);
        frame_set_combo_text(fps, fps_text);
        throw;
    }
    // The fields are needed only while the command is built, so they are back before ffmpeg
    // starts, which may take minutes.
    frame_set_combo_text(resolution, resolution_text);
    frame_set_combo_text(fps, fps_text);

    // Both ffmpeg runs go through here, so that a timeout is reported with its own text like the
    // other failures of a still.
    const auto run = [](const QStringList &command, double timeout) {
        try {
            return media::run_capture_interruptibly(nullptr, command, timeout);
        } catch (const media::ProcessTimeoutError &error) {
            throw RuntimeError(error.message());
        }
    };
    const media::CompletedProcess rendered = run(render_command, FRAME_EXPORT_RENDER_TIMEOUT_S);
    // An exit code of 0 isn't enough; the clip must also exist, or the extraction would fail with
    // a less helpful message.
    if (rendered.exit_code != 0 || !QFileInfo(render).isFile())
        throw RuntimeError(frame_export_process_error(rendered.stderr_text, rendered.stdout_text,
                                                      velmora::tr(FRAME_EXPORT_RENDER_FAILED_TEXT)));

    const media::CompletedProcess extracted =
        run(frame_extract_command(runner.active_ffmpeg_path(), render, staging, destination), FRAME_EXPORT_EXTRACT_TIMEOUT_S);
    const QFileInfo staged(staging);
    // The staging file is loaded as an image because ffmpeg can end with code 0 and still leave no
    // usable picture. These tests must precede the commit, which replaces the destination.
    if (extracted.exit_code != 0 || !staged.isFile() || staged.size() <= 0 || QImage(staging).isNull())
        throw RuntimeError(frame_export_process_error(extracted.stderr_text, extracted.stdout_text,
                                                      velmora::tr(FRAME_EXPORT_IMAGE_FAILED_TEXT)));
    const auto [committed, message] = commit_export_output(staging, destination);
    if (!committed) throw RuntimeError(message);
}

}  // namespace velmora
