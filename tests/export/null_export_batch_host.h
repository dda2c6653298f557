#pragma once
// A batch host that answers every hook the window must give with the quiet
// answer (nothing running, nothing to show), so that each test's fake states
// only what it watches.  The services the runner is built with ride along.

#include "export/export_batch_runner.h"
#include "support/fake_host_services.h"

namespace velmora::testing {

class NullExportBatchHost : public velmora::ExportBatchHost {
public:
    FakeHostServices services;

    void recalculate_project_duration() override {}
    std::int64_t project_generation() const override { return 0; }
    QString standard_ffmpeg_path() const override { return {}; }
    QString standard_ffprobe_path() const override { return {}; }
    void show_engine_message(int icon, const engines::PlanMessage &message) override {}
    QString restricted_use_detail(const QList<ExportQueueItem> &items) const override { return {}; }
    QString engine_audit_error() const override { return {}; }
    bool recheck_engines_then(std::function<void()> retry) override { return false; }
    QList<PreflightIssue> preflight_leading_issues() override { return {}; }
    void settle_stand_in_sources() override {}
    void settle_content_ends() override {}
    QStringList pending_restore_probe_names() const override { return {}; }
    void commit_pending_inspector_edits() override {}
    bool stop_preview_proxy_work(int wait_ms) override { return true; }
    void mark_worker_started(QThread *worker, const QString &category, const QString &detail) override {}
    void record_worker_finished(QThread *worker, const QString &result) override {}
    void suspend_preview_for_export() override {}
    void resume_preview_after_export() override {}
    bool open_with_desktop(const QUrl &url) override { return false; }
    QWidget *dialog_parent() override { return nullptr; }
    void validate_timeline_state() override {}
};

}  // namespace velmora::testing
