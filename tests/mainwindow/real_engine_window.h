#pragma once
// A main window whose two engines are the installed ffmpeg and ffprobe, and
// the small helpers the export tests drive it with: dropping media, waiting
// for the import to settle, probing and measuring outputs.
#include "engines/engine_audit_fixtures.h"
#include "mainwindow/app.h"
#include "support/test_support.h"
#include "support/imports_idle.h"
#include "window_fixture.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <optional>

namespace velmora::testing::real_engine {

inline bool drop_on(MainWindow &w, const QStringList &paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths) urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    w.dropEvent(&event);
    return event.isAccepted();
}

// Whether ffmpeg and ffprobe are installed: the export tests skip without.
inline bool engines_installed() {
    return !find_program(QStringLiteral("ffmpeg")).isEmpty() && !find_program(QStringLiteral("ffprobe")).isEmpty();
}

// The folders of an export test: a private home whose settings start empty,
// one folder for the media the test generates and one for the exports.
struct ExportFolders {
    test::WindowHome home;
    QTemporaryDir media;
    QTemporaryDir out;
    ExportFolders() { test::WindowHome::clear_settings(); }
};

// Drops `paths` on the window as a user drops files, then waits until the
// imports are idle with `clips` clips on the timeline.
inline bool import_dropped(MainWindow &w, const QStringList &paths, int clips, int timeout_ms = 30000) {
    if (!drop_on(w, paths)) return false;
    return QTest::qWaitFor([&] { return imports_idle(*w.media_import) && w.layers.size() == clips; }, timeout_ms);
}

// An engine folder whose programs are the installed ones.
inline bool link_engine(const QString &folder) {
    QDir().mkpath(folder);
    return QFile::link(find_program(QStringLiteral("ffmpeg")), QDir(folder).filePath(QStringLiteral("ffmpeg"))) &&
           QFile::link(find_program(QStringLiteral("ffprobe")), QDir(folder).filePath(QStringLiteral("ffprobe")));
}

inline QJsonObject probe_json(const QString &path) {
    QProcess probe;
    probe.start(find_program(QStringLiteral("ffprobe")),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_format"), QStringLiteral("-show_streams"),
                 QStringLiteral("-of"), QStringLiteral("json"), path});
    if (!probe.waitForFinished(velmora::testing::scaled_ms(30000)) || probe.exitCode() != 0) return {};
    return QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
}

// Decodes every frame of every stream; true when ffmpeg reports nothing.
inline bool decodes_cleanly(const QString &path) {
    QProcess decode;
    decode.start(find_program(QStringLiteral("ffmpeg")), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"),
                                                          QStringLiteral("-i"), path, QStringLiteral("-f"), QStringLiteral("null"),
                                                          QStringLiteral("-")});
    return decode.waitForFinished(velmora::testing::scaled_ms(60000)) && decode.exitCode() == 0 && decode.readAllStandardError().trimmed().isEmpty();
}

inline QString read_text(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A window whose two engines are the installed programs, passing the
// libx264 profile, with every message box answered and recorded.
struct RealEngineWindow {
    QTemporaryDir engines;
    MainWindow w;
    QStringList messages;

    // `realtime` makes the GPL engine's ffmpeg read its first input at its
    // own pace, so that a job lasts as long as its media and can be paused
    // and cancelled while it renders.
    bool setup(bool realtime = false) {
        if (!link_engine(engines.filePath(QStringLiteral("lgpl"))) || !link_engine(engines.filePath(QStringLiteral("gpl"))))
            return false;
        if (realtime) {
            const QString wrapper = QDir(engines.filePath(QStringLiteral("gpl"))).filePath(QStringLiteral("ffmpeg"));
            QFile::remove(wrapper);
            QFile script(wrapper);
            if (!script.open(QIODevice::WriteOnly)) return false;
            script.write("#!/bin/sh\nexec \"" + QFile::encodeName(find_program(QStringLiteral("ffmpeg"))) + "\" -re \"$@\"\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        EngineSpec lgpl;
        lgpl.listed_filters = COMMON + QStringList{"tpad", "overlay"};
        lgpl.passed_filters = COMMON;
        lgpl.listed_encoders = {"ffv1", "prores_ks", "aac"};
        lgpl.passed_encoders = {"ffv1", "prores_ks"};
        lgpl.root = engines.filePath(QStringLiteral("lgpl"));
        EngineSpec gpl = healthy_gpl();
        gpl.passed_encoders = {"libx264"};
        gpl.root = engines.filePath(QStringLiteral("gpl"));
        const engines::DualFFmpegAudit audit = make_audit(lgpl, gpl);
        w._engines->set_audit_call([audit](const QString &, const engines::CancelEvent *) { return audit; });
        if (!QTest::qWaitFor([&] { return bool(w._engines->audit()); }, velmora::testing::scaled_ms(10000))) return false;
        w._engines->set_ffmpeg_path(find_program(QStringLiteral("ffmpeg")));
        w._engines->set_ffprobe_path(find_program(QStringLiteral("ffprobe")));
        w.export_road()->set_message_answer([this](int, const QString &title, const QString &text, int buttons) {
            messages << title + u'|' + text;
            return (buttons & QMessageBox::Yes) ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        });
        w._engines->set_message_box([this](int, const engines::PlanMessage &message) { messages << QStringLiteral("engine|") + message.text; });
        return true;
    }
};

// Picks the libx264 profile and names the output in the export settings
// dialog; the caller adds its own settings and presses a start button.
inline ExportSettingsDialog &choose_h264_output(MainWindow &w, const QString &folder, const QString &name) {
    ExportSettingsDialog &dialog = *w.export_road()->settings_dialog();
    dialog.export_profile_combo->setCurrentIndex(dialog.export_profile_combo->findData(CPU_H264_MP4_GPL));
    dialog.encoder_combo->setCurrentIndex(dialog.encoder_combo->findData(QStringLiteral("libx264")));
    dialog.output_dir_edit->setText(folder);
    dialog.output_name_edit->setText(name);
    return dialog;
}

// Runs `start` (a press that starts an export batch; false when it could
// not) and waits until the batch has ended (or was refused, its message
// answered): the runner and its worker are gone.  The progress dialog runs
// its own modal loop, which a batch started from a queued call (the
// settings dialog's range button) nests inside this wait; a timer, which
// fires in any loop, presses its close button once it shows the end (an
// error stays on show until then).  True when that happened within the
// scaled deadline.
template <typename Start>
bool run_export_batch(RealEngineWindow &r, Start start, int deadline_ms = 90000) {
    MainWindow &w = r.w;
    // The session log is the process's: count the batches already in it.
    const auto finished = [&] {
        return read_text(w.export_road()->runner()->export_log_path()).count(QStringLiteral("Export batch finished:"));
    };
    const qsizetype finished_before = finished();
    const qsizetype messages_before = r.messages.size();
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &w, [&w] {
        if (auto *progress = qobject_cast<ExportDialog *>(w.export_road()->runner()->dialog());
            progress && progress->is_finished() && progress->isVisible())
            progress->close_button()->click();
    });
    closer.start(50);
    if (!start()) return false;
    return QTest::qWaitFor(
        [&] {
            auto *runner = w.export_road()->runner();
            // A refusal is answered at once and ends the wait.
            return !runner->dialog() && !runner->worker() && (finished() > finished_before || r.messages.size() > messages_before);
        },
        deadline_ms);
}

// Sets the libx264 profile and the output, then presses the full export
// button; true once the job has ended (or was refused) and its dialog is gone.
inline bool export_whole_sequence(RealEngineWindow &r, const QString &folder, const QString &name) {
    ExportSettingsDialog &dialog = choose_h264_output(r.w, folder, name);
    return run_export_batch(r, [&] {
        dialog.export_dialog_full_button->setEnabled(true);
        dialog.export_dialog_full_button->click();
        return true;
    });
}

// The mean level of the file's first audio stream in dB, as ffmpeg's
// volumedetect measures it; none when there is no sound to measure.
inline std::optional<double> mean_volume_db(const QString &path) {
    QProcess detect;
    detect.start(find_program(QStringLiteral("ffmpeg")),
                 {QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-i"), path, QStringLiteral("-map"),
                  QStringLiteral("0:a:0"), QStringLiteral("-af"), QStringLiteral("volumedetect"), QStringLiteral("-f"),
                  QStringLiteral("null"), QStringLiteral("-")});
    if (!detect.waitForFinished(velmora::testing::scaled_ms(60000)) || detect.exitCode() != 0) return std::nullopt;
    const auto match = QRegularExpression(QStringLiteral("mean_volume: (-?[0-9.]+|-inf) dB"))
                           .match(QString::fromUtf8(detect.readAllStandardError()));
    if (!match.hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::optional<double>(-1000.0);
}

}  // namespace velmora::testing::real_engine
