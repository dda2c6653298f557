// A project saved, closed and opened again must export what it exported
// before: the same sound at the same level.  And a source that holds less
// than its header states must never make an export look complete.
#include "history/restore_sources.h"
#include "mainwindow/app.h"
#include "real_engine_window.h"
#include "support/test_support.h"
#include "window_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QStatusBar>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::testing;
using namespace velmora::testing::real_engine;

class TestMainWindowExportReopen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Export, save, open the project in a second window and export again:
    // the second export's sound is the first one's.
    void reopened_project_exports_its_sound() {
        if (!engines_installed()) QSKIP("ffmpeg and ffprobe are needed");
        const ExportFolders folders;
        const QTemporaryDir &media = folders.media, &out = folders.out;
        const QString source = media.filePath(QStringLiteral("tone.mp4"));
        QString error;
        QVERIFY2(make_test_video(source, 2.0, QStringLiteral("25"), 1, &error), qPrintable(error));
        const QString project = media.filePath(QStringLiteral("tone.velprj"));
        std::optional<double> before;
        {
            RealEngineWindow first;
            QVERIFY(first.setup());
            QVERIFY(import_dropped(first.w, {source}, 1));
            QVERIFY2(export_whole_sequence(first, out.path(), QStringLiteral("before.mp4")), qPrintable(first.messages.join(u'\n')));
            before = mean_volume_db(out.filePath(QStringLiteral("before.mp4")));
            QVERIFY(before);
            QVERIFY2(*before > -40.0, qPrintable(QString::number(*before)));
            first.w.document()->set_project_path(project);
            QVERIFY(first.w.document()->save_project(false, true));
        }
        RealEngineWindow second;
        QVERIFY(second.setup());
        QVERIFY(second.w._project_load()->load_from_path(project, false));
        // The restore probe gives the clip its probed record.
        QTRY_VERIFY_WITH_TIMEOUT(second.w.layers.size() == 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*second.w.media_import) && second.w._pending_restore_probe_source_names().isEmpty(), 30000);
        const std::shared_ptr<LayerRuntime> runtime = second.w.layers.at(second.w.layers.keys().first());
        QVERIFY(runtime->video_info && !runtime->video_info->stand_in);
        QCOMPARE(runtime->video_info->audio_streams.size(), 1);
        // A restore whose probe was lost leaves the clip with the stand-in
        // record made from its saved fields, which knows no sound stream; the
        // export must probe the source rather than render silence from it.
        runtime->video_info = placeholder_media_info(runtime->state);
        QVERIFY(runtime->video_info->audio_streams.isEmpty());
        QVERIFY(export_whole_sequence(second, out.path(), QStringLiteral("after.mp4")));
        QVERIFY2(!second.messages.join(u'\n').contains(QStringLiteral("書き出し前検査")), qPrintable(second.messages.join(u'\n')));
        QVERIFY(runtime->video_info && !runtime->video_info->stand_in);
        const std::optional<double> after = mean_volume_db(out.filePath(QStringLiteral("after.mp4")));
        QVERIFY2(after, qPrintable(QStringLiteral("the reopened project's export has no sound: ") +
                                   QString::fromUtf8(QJsonDocument(probe_json(out.filePath(QStringLiteral("after.mp4")))).toJson()) +
                                   read_text(second.w.export_road()->runner()->export_log_path()).right(3000)));
        QVERIFY2(std::abs(*after - *before) < 1.0, qPrintable(QStringLiteral("%1 against %2").arg(*after).arg(*before)));
    }
    // A source whose header states ten seconds but which holds about one:
    // the import names it, and the export refuses it in its checks instead
    // of padding the missing part and calling the job complete.
    void a_source_cut_short_is_reported_and_never_exported_as_complete() {
        if (!engines_installed()) QSKIP("ffmpeg and ffprobe are needed");
        const ExportFolders folders;
        const QTemporaryDir &media = folders.media, &out = folders.out;
        const QString source = media.filePath(QStringLiteral("cut.mp4"));
        QString error;
        QVERIFY2(make_cut_short_video(source, 10.0, 0.1, &error), qPrintable(error));
        RealEngineWindow r;
        QVERIFY(r.setup());
        QStringList statuses;
        QObject::connect(r.w.statusBar(), &QStatusBar::messageChanged, &r.w, [&statuses](const QString &text) { statuses << text; });
        QVERIFY(import_dropped(r.w, {source}, 1));
        // The import waits for the header alone; where the file really ends
        // is read afterwards and told in the status bar once known.
        const QString report = QStringLiteral("素材が記録上の長さより前で終わっています：cut.mp4（記録 ");
        const auto reported = [&] {
            return std::count_if(statuses.begin(), statuses.end(), [&](const QString &text) { return text.startsWith(report); });
        };
        QTRY_VERIFY2_WITH_TIMEOUT(reported() == 1, qPrintable(statuses.join(u'\n')), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!r.w.media_import->content_end_check_busy(), 30000);
        const std::shared_ptr<LayerRuntime> runtime = r.w.layers.at(r.w.layers.keys().first());
        QVERIFY(runtime->video_info && !runtime->video_info->content_end_pending);
        QVERIFY2(runtime->video_info->content_end_ms > 0 && runtime->video_info->content_end_ms < 5000,
                 qPrintable(QString::number(runtime->video_info->content_end_ms)));
        QVERIFY(export_whole_sequence(r, out.path(), QStringLiteral("cut_export.mp4")));
        QVERIFY2(r.messages.join(u'\n').contains(QStringLiteral("書き出し前検査")), qPrintable(r.messages.join(u'\n')));
        QVERIFY(!QFileInfo::exists(out.filePath(QStringLiteral("cut_export.mp4"))));
        QVERIFY(!read_text(r.w.export_road()->runner()->export_log_path()).contains(QStringLiteral("Export item completed")));
        // The checks name the clip's range against what the file holds.
        const QString details = preflight_detail_text(r.w.export_road()->runner()->collect_preflight_issues(out.path(), {}));
        QVERIFY2(details.contains(QStringLiteral("cut.mp4: 素材の使用範囲が不正です。")) && details.contains(QStringLiteral("使用 0 ～ 10000 ms")),
                 qPrintable(details));
        QCOMPARE(reported(), 1);
    }
    // An export started before the file's end was read reads it in its
    // checks and refuses the clip with the same finding.
    void an_export_reads_an_unread_source_end_and_refuses_a_source_cut_short() {
        if (!engines_installed()) QSKIP("ffmpeg and ffprobe are needed");
        const ExportFolders folders;
        const QTemporaryDir &media = folders.media, &out = folders.out;
        const QString source = media.filePath(QStringLiteral("cut.mp4"));
        QString error;
        QVERIFY2(make_cut_short_video(source, 10.0, 0.1, &error), qPrintable(error));
        RealEngineWindow r;
        QVERIFY(r.setup());
        QVERIFY(import_dropped(r.w, {source}, 1));
        // The clip's record as it is before its end is read.
        const std::shared_ptr<LayerRuntime> runtime = r.w.layers.at(r.w.layers.keys().first());
        QVERIFY(runtime->video_info);
        runtime->video_info->content_end_ms = 0;
        runtime->video_info->content_end_pending = true;
        QVERIFY(export_whole_sequence(r, out.path(), QStringLiteral("cut_export.mp4")));
        QVERIFY2(r.messages.join(u'\n').contains(QStringLiteral("書き出し前検査")), qPrintable(r.messages.join(u'\n')));
        QVERIFY(!QFileInfo::exists(out.filePath(QStringLiteral("cut_export.mp4"))));
        QVERIFY(runtime->video_info && !runtime->video_info->content_end_pending);
        QVERIFY2(runtime->video_info->content_end_ms > 0 && runtime->video_info->content_end_ms < 5000,
                 qPrintable(QString::number(runtime->video_info->content_end_ms)));
        const QString details = preflight_detail_text(r.w.export_road()->runner()->collect_preflight_issues(out.path(), {}));
        QVERIFY2(details.contains(QStringLiteral("cut.mp4: 素材の使用範囲が不正です。")) && details.contains(QStringLiteral("使用 0 ～ 10000 ms")),
                 qPrintable(details));
    }
};

QTEST_MAIN(TestMainWindowExportReopen)
#include "tst_mainwindow_export_reopen.moc"
