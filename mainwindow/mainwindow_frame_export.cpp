// The still of the playhead on the main window: the controller
// (export/frame_export.h) works over the export road; this file gives it
// its host over the live window.
#include "mainwindow/app.h"

#include "export/frame_export.h"

#include <QFileInfo>
#include <QStatusBar>

namespace velmora {

namespace {

// Answers the still export's questions from the live window: each getter reads the window or its
// project model at the call, so no project value is cached here. The export command fetches a
// controller that is built with this host on first use and then kept. Without an export road there
// is no controller and the command does nothing.
class WindowFrameExportHost final : public FrameExportHost {
public:
    explicit WindowFrameExportHost(MainWindow &window) : w(window) {}

    QString standard_ffmpeg_path() const override { return w._engines->ffmpeg_path().value_or(QString()); }
    bool has_clips() const override { return !w.layers.isEmpty(); }
    std::int64_t position_ms() const override { return w.project_model()->project_position_ms(); }
    std::int64_t duration_ms() const override { return w.project_model()->stored_state().project_duration_ms; }
    std::int64_t fps_num() const override { return w.project_model()->stored_state().sequence_fps_num; }
    std::int64_t fps_den() const override { return w.project_model()->stored_state().sequence_fps_den; }
    // The folder of the input file, so "/a/b.mp4" gives "/a"; a missing or empty input path gives
    // an empty string.
    QString reference_folder() const override {
        return w.input_path && !w.input_path->isEmpty() ? QFileInfo(*w.input_path).absolutePath() : QString();
    }
    void remember_output_directory(const QString &folder) override { w._remember_output_directory(folder); }
    QWidget *dialog_parent() override { return &w; }

private:
    MainWindow &w;
};

}  // namespace

FrameExportController *MainWindow::frame_export() {
    // A null result is not final: a later call tries again once the road is set.
    if (!_frame_export && _export_road) {
        _frame_export_host = std::make_shared<WindowFrameExportHost>(*this);
        _frame_export = new FrameExportController(*_frame_export_host, *_host_services, *_export_road, this);
    }
    return _frame_export;
}

void MainWindow::export_current_frame() {
    if (FrameExportController *controller = frame_export()) controller->export_current_frame();
}

}  // namespace velmora
