// Storage maintenance on the main window: the Help menu's storage usage and
// clean-up, whose controller (services/storage_maintenance_controller.h) this
// file answers, and the controller's persistent waveform cache as the
// waveform workers see it.
#include "mainwindow/app.h"

#include "core/resource_utils.h"
#include "runtime/cache_housekeeping.h"
#include "runtime/safe_fs.h"
#include "runtime/waveform_cache.h"
#include "services/storage_maintenance_controller.h"

#include <QStatusBar>

namespace velmora {

namespace {

// The cache as the waveform workers see it.
class WindowWaveformCacheStore : public media::WaveformCacheStore {
public:
    explicit WindowWaveformCacheStore(std::shared_ptr<PersistentWaveformCache> cache) : cache_(std::move(cache)) {}

    std::optional<media::WaveformPeaks> load(const QString &token) override {
        const std::optional<WaveformPayload> payload = cache_->load(token);
        if (!payload) return std::nullopt;
        media::WaveformPeaks peaks;
        peaks.peaks = payload->peaks;
        peaks.points_per_second = int(payload->points_per_second);
        peaks.duration_ms = payload->duration_ms;
        return peaks;
    }
    bool enqueue(const QString &token, const media::WaveformPeaks &payload) override {
        return cache_->enqueue(token, WaveformPayload{payload.peaks, payload.points_per_second, payload.duration_ms});
    }

private:
    std::shared_ptr<PersistentWaveformCache> cache_;
};

class WindowStorageMaintenanceHost : public StorageMaintenanceHost {
public:
    explicit WindowStorageMaintenanceHost(MainWindow &window) : w(window) {}

    StorageMaintenanceRoots storage_maintenance_roots() override {
        // The sessions root as the session cache names it, without creating
        // this session's folder; the launcher keeps its log folders under
        // the per-user application folder.
        const QString sessions_root = path_parent(session_cache_root(std::nullopt, false));
        return velmora::storage_maintenance_roots(sessions_root, w._log_directory, user_data_root(), current_session_id());
    }
    bool session_cache_lease_held() override {
        return w._session_activity_lease && w._session_activity_lease->held();
    }
    bool log_lease_held() override { return w._log_activity_lease && w._log_activity_lease->held(); }
    void worker_started(QThread *worker, const QString &category, const QString &detail) override {
        w._mark_worker_started(worker, category, detail);
    }
    void worker_finished(QThread *worker) override { w._record_worker_finished(worker, QStringLiteral("finished")); }
    std::optional<int> answer_message(int icon, const QString &title, const QString &text, int buttons) override {
        // The export road holds the tests' answer of the window's boxes.
        if (!w._export_road || !w._export_road->message_answer()) return std::nullopt;
        return w._export_road->message_answer()(icon, title, text, buttons);
    }
    QWidget *dialog_parent() override { return &w; }

private:
    MainWindow &w;
};

}  // namespace

void MainWindow::_create_storage_maintenance() {
    _storage_maintenance =
        new StorageMaintenanceController(std::make_unique<WindowStorageMaintenanceHost>(*this), *_host_services,
                                         std::make_shared<PersistentWaveformCache>(), this);
}

std::shared_ptr<media::WaveformCacheStore> MainWindow::_waveform_cache_store() const {
    if (!_storage_maintenance || !_storage_maintenance->persistent_waveform_cache()) return nullptr;
    return std::make_shared<WindowWaveformCacheStore>(_storage_maintenance->persistent_waveform_cache());
}

void MainWindow::_close_storage_maintenance() {
    if (_storage_maintenance) _storage_maintenance->close(5000);
}

void MainWindow::_open_storage_maintenance() { _storage_maintenance->open_storage_maintenance(); }

}  // namespace velmora
