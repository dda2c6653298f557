// The window's side of the services every controller shares: each answer
// reads the window's state when asked, so the object can be built before
// anything else of the window.
#include "mainwindow/app.h"

#include "i18n/localization.h"

namespace velmora {

namespace {

class WindowHostServices final : public HostServices {
public:
    explicit WindowHostServices(MainWindow &window) : w(window) {}

    void show_status(const QString &text, int timeout_ms) override { w.statusBar()->showMessage(text, timeout_ms); }
    void show_status(const QString &source_template, const QStringList &arguments, int timeout_ms) override {
        w.statusBar()->showMessage(tr_format_values(source_template, arguments), timeout_ms);
    }
    double now() const override { return w._now(); }
    void record_metric(const QString &category, double started_at, const QString &detail,
                       double threshold_ms) override {
        w._record_operation_metric(category, started_at, detail, threshold_ms);
    }
    void append_performance_log(const QString &line) override { w._append_performance_log(line); }
    bool has_sequence() const override { return w.video_info.has_value(); }
    bool shutdown_in_progress() const override { return w._shutting_down(); }

private:
    MainWindow &w;
};

}  // namespace

std::unique_ptr<HostServices> MainWindow::_make_host_services(MainWindow &window) {
    return std::make_unique<WindowHostServices>(window);
}

}  // namespace velmora
