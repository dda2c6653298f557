// MainWindow glue of the FFmpeg engines: the host adapter of the
// EngineController (engines/engine_controller.h), which owns the engine
// paths, the audits and their workers, the encoders found, the project
// warning and the notices; and the refresh of what the engines gate: the
// inspector's engine-backed controls and notes (engines/gated_controls.h)
// and the export profile and encoder rows (the export road's,
// export/export_road_choices.cpp).  The rules live in engines/
// (feature_gating.h, export_engine_plan.h).
#include "mainwindow/app.h"

#include "core/errors.h"
#include "engines/gated_controls.h"
#include "engines/tool_runner.h"
#include "i18n/localization.h"
#include "i18n/localized_qt.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMetaObject>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTimer>

namespace velmora {

namespace {

engines::Translate translator() {
    return [](const QString &text) { return velmora::tr(text); };
}

}  // namespace

// ---------------------------------------------------------------------------
// The controller's host.

class WindowEngineHost : public engines::EngineHost {
public:
    explicit WindowEngineHost(MainWindow &window) : w(window) {}

    QString translate(const QString &text) const override { return velmora::tr(text); }
    QString translate_format(const QString &template_text, const QStringList &values) const override {
        return tr_format_values(template_text, values);
    }
    void mark_worker_started(QThread *worker, const QString &category, const QString &detail) override {
        w._mark_worker_started(worker, category, detail);
    }
    void record_worker_finished(QThread *worker) override {
        w._record_worker_finished(worker, QStringLiteral("finished"));
    }
    void append_log(const QString &event) override { w._append_performance_log(event); }
    std::vector<engines::GatedClip> gated_clips() const override {
        // The project's clips, every one: a media clip whose source has no
        // runtime yet is still exported with its features.  Read as stored:
        // the gates are asked several times an edit and need no playhead.
        std::vector<engines::GatedClip> clips;
        const ProjectState &state = w.project_model()->stored_state();
        for (const auto &[id, clip] : state.layers)
            clips.push_back({&clip, clip.visual_enabled_for(state.tracks.find(clip.track_id))});
        return clips;
    }
    void show_encoder_info(const QString &text) override {
        engines::set_named_raw_text(&w, "encoder_info_label", text);
    }
    void show_message(engines::MessageIcon icon, const engines::PlanMessage &message, bool wait) override {
        if (!wait) {
            auto *box = new ::QMessageBox(::QMessageBox::Icon(int(icon)), message.title, message.text,
                                          ::QMessageBox::Ok, &w);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
            return;
        }
        // The texts are translated already: Qt's own box shows them as they are.
        ::QMessageBox box(::QMessageBox::Icon(int(icon)), message.title, message.text, ::QMessageBox::Ok, &w);
        if (!message.informative.isEmpty()) box.setInformativeText(message.informative);
        if (!message.detailed.isEmpty()) box.setDetailedText(message.detailed);
        box.exec();
    }
    void queue_preview_proxies(const QString &reason) override {
        if (w._preview) w._preview->queue_all_preview_proxies(reason);
    }
    void start_next_preview_proxy() override {
        if (w._preview) w._preview->start_next_preview_proxy();
    }

    MainWindow &w;
};

void MainWindow::_create_engines() {
    _engines = std::make_unique<engines::EngineController>(std::make_unique<WindowEngineHost>(*this), *_host_services,
                                                         _application_root);
    // The gated controls, the export rows and the inspector's controls follow
    // the engines' announcements.
    connect(_engines.get(), &engines::EngineController::features_changed, this, [this] { _apply_feature_gates(); });
    _export_road->follow_engines(*_engines);
    _inspector->follow_engines(*_engines);
}

// ---------------------------------------------------------------------------
// Gated controls.

// The window's gated controls (the inspector page, the export panel) and the
// canvas's corner handles; the export rows and the inspector's controls
// follow the engines themselves.
void MainWindow::_apply_feature_gates() {
    const engines::FeatureGates gates = _engines->feature_gates();
    engines::apply_feature_gates(this, gates, translator());
    if (canvas_view && canvas_view->metaObject()->indexOfMethod("set_perspective_editing_available(bool)") >= 0)
        QMetaObject::invokeMethod(canvas_view, "set_perspective_editing_available", Q_ARG(bool, gates.perspective.available));
}

// ---------------------------------------------------------------------------
// Export profiles and encoder choices: the rows of the export settings
// dialog are the export road's (export/export_road_choices.cpp).

void MainWindow::_on_export_profile_changed() { _export_road->on_profile_changed(); }

}  // namespace velmora
