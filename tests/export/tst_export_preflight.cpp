// Preflight findings: output folder and free space, clip and keyframe values,
// job names and paths, duplicates, and the dialog's detail text.
#include "export/export_preflight.h"

#include "export/export_checks.h"
#include "i18n/localization.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <cerrno>

using namespace velmora;

namespace {
struct PreflightFixture {
    QTemporaryDir dir;
    LayerState clip;
    PreflightContext context;

    PreflightFixture() {
        clip.layer_id = QStringLiteral("L1");
        clip.name = QStringLiteral("clip1");
        clip.kind = ClipKind::Color;
        clip.start_ms = 0;
        clip.end_ms = 10000;
        clip.width = 100;
        clip.height = 100;
        context.ffmpeg_path = QStringLiteral("/usr/bin/ffmpeg");
        context.ffprobe_path = QStringLiteral("/usr/bin/ffprobe");
        context.ffmpeg_exists = context.ffprobe_exists = true;
        context.clip_count = 1;
        context.project_duration_ms = 10000;
        context.canvas_width = 1920;
        context.canvas_height = 1080;
        context.clips = {PreflightClip{&clip}};
        context.clips[0].source_size = {1920, 1080};
        context.output_folder = dir.path();
        context.jobs = {ExportQueueItem{QStringLiteral("j1"), 0, 5000, QStringLiteral("a.mp4")}};
        context.naming = {&export_profile(STANDARD_MP4), QString(), QStringLiteral("seq")};
        context.free_space = [](const QString &) { return FreeSpace{std::int64_t(100) * 1073741824, {}}; };
    }
    QList<PreflightIssue> run() const { return collect_export_preflight_issues(context); }
};

QStringList summaries(const QList<PreflightIssue> &issues) {
    QStringList texts;
    for (const PreflightIssue &issue : issues) texts.append(issue.severity + u' ' + issue.summary);
    return texts;
}
}  // namespace

class TestExportPreflight : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clean_project_has_no_findings() {
        PreflightFixture f;
        QCOMPARE(summaries(f.run()), QStringList());
    }

    // Preflight and the export's own safety check judge a clip's source span
    // by one rule: a batch preflight lets through is never refused by the
    // job's check, and the other way round.
    void source_span_rule_matches_the_safety_check_data() {
        QTest::addColumn<qint64>("in");
        QTest::addColumn<qint64>("out");
        QTest::addColumn<bool>("valid");
        QTest::newRow("inside") << qint64(1000) << qint64(4000) << true;
        QTest::newRow("to the end") << qint64(0) << qint64(5000) << true;
        QTest::newRow("past the end") << qint64(1000) << qint64(6000) << false;
        QTest::newRow("out not set follows the clip") << qint64(1000) << qint64(0) << true;
        QTest::newRow("out equal to in follows the clip") << qint64(2000) << qint64(2000) << true;
        QTest::newRow("in at the end") << qint64(5000) << qint64(0) << false;
        QTest::newRow("negative in") << qint64(-1) << qint64(3000) << false;
    }
    void source_span_rule_matches_the_safety_check() {
        QFETCH(qint64, in);
        QFETCH(qint64, out);
        QFETCH(bool, valid);
        PreflightFixture f;
        f.clip.kind = ClipKind::Video;
        f.clip.path = f.dir.filePath(QStringLiteral("clip.mp4"));
        QFile source(*f.clip.path);
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.close();
        f.clip.source_duration_ms = 5000;
        f.clip.source_in_ms = in;
        f.clip.source_out_ms = out;
        f.clip.end_ms = 4000;
        f.context.clips[0].canonical_path = *f.clip.path;
        f.context.clips[0].effective_source_duration_ms = 5000;
        f.context.clips[0].timeline_capacity_ms = 4000;
        const QString found = summaries(f.run()).join(u'\n');
        QVERIFY2(found.contains(QStringLiteral("素材の使用範囲が不正です。")) != valid, qPrintable(found));

        ExportCheckContext check;
        check.has_reference_video = true;
        check.clips = {ExportCheckClip{&f.clip}};
        check.clips[0].source_size = {1920, 1080};
        check.canvas_width = 1920;
        check.canvas_height = 1080;
        check.project_duration_ms = 10000;
        QCOMPARE(export_safety_findings(check, {{0, 4000}}).isEmpty(), valid);
    }

    // A clip that uses more of its source than the source holds (a file cut
    // short since it was imported) is refused in the interface language.
    void truncated_source_refusal_reads_in_the_interface_language() {
        PreflightFixture f;
        f.clip.kind = ClipKind::Video;
        f.clip.path = f.dir.filePath(QStringLiteral("clip.mp4"));
        QFile source(*f.clip.path);
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.close();
        f.clip.source_duration_ms = 5000;
        f.clip.source_in_ms = 1000;
        f.clip.source_out_ms = 5000;
        f.clip.end_ms = 4000;
        f.context.clips[0].canonical_path = *f.clip.path;
        f.context.clips[0].effective_source_duration_ms = 3000;
        f.context.clips[0].timeline_capacity_ms = 4000;
        const QList<PreflightIssue> issues = f.run();
        QCOMPARE(issues.size(), 1);
        QVERIFY(issues[0].is_error());

        LocalizationSources english;
        english.preference = QStringLiteral("en");
        english.system_ui_languages = QStringList{};
        bootstrap_localization(QCoreApplication::instance(), english);
        const QString text = preflight_detail_text(issues);
        LocalizationSources japanese;
        japanese.preference = QStringLiteral("ja");
        japanese.system_ui_languages = QStringList{};
        bootstrap_localization(QCoreApplication::instance(), japanese);
        QCOMPARE(text, QStringLiteral("[Error] Source range: clip1: The used range of the media is invalid.\n"
                                      "    Media length 3000 ms / used 1000–5000 ms"));
    }

    void low_free_space_warning() {
        PreflightFixture f;
        f.context.free_space = [](const QString &) { return FreeSpace{std::int64_t(300) * 1048576, {}}; };
        const auto issues = f.run();
        QCOMPARE(issues.size(), 1);
        QCOMPARE(issues[0].summary, QStringLiteral("保存先の空き容量が512MB未満です。"));
        QCOMPARE(issues[0].detail, QStringLiteral("空き容量: 300 MB"));
        QVERIFY(!issues[0].is_error());
    }

    void unreadable_free_space_and_unwritable_folder() {
        PreflightFixture f;
        f.context.free_space = [](const QString &) { return FreeSpace{std::nullopt, QStringLiteral("Input/output error")}; };
        QCOMPARE(f.run().value(0).summary, QStringLiteral("保存先の空き容量を取得できませんでした。"));
        f.context.writable = [](const QString &) { return false; };
        QCOMPARE(f.run().value(0).summary, QStringLiteral("保存先フォルダへ書き込めません。"));
        QFile file(f.dir.filePath(QStringLiteral("plain")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        f.context.output_folder = file.fileName();
        QCOMPARE(f.run().value(0).summary, QStringLiteral("保存先がフォルダではありません。"));
    }

    // Real paths the file system refuses to look through: the folder
    // checks report them as such, with the system's own words, instead of
    // calling the folder missing.
    void folder_that_cannot_be_checked_data() {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("detail");
        QTest::newRow("through a file") << "through a file" << "保存先を確認できません。" << QString::fromLocal8Bit(std::strerror(ENOTDIR));
        QTest::newRow("link loop") << "link loop" << "保存先を確認できません。" << QString::fromLocal8Bit(std::strerror(ELOOP));
        QTest::newRow("missing") << "missing" << "保存先フォルダへ書き込めません。" << "";
        QTest::newRow("file") << "file" << "保存先がフォルダではありません。" << "";
    }
    void folder_that_cannot_be_checked() {
        QFETCH(QString, shape);
        QFETCH(QString, summary);
        QFETCH(QString, detail);
        PreflightFixture f;
        const QString plain = f.dir.filePath(QStringLiteral("plain"));
        QFile file(plain);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QFile::link(f.dir.filePath(QStringLiteral("loop")), f.dir.filePath(QStringLiteral("loop"))));
        if (shape == QLatin1String("through a file")) f.context.output_folder = plain + QStringLiteral("/out");
        else if (shape == QLatin1String("link loop")) f.context.output_folder = f.dir.filePath(QStringLiteral("loop"));
        else if (shape == QLatin1String("missing")) f.context.output_folder = f.dir.filePath(QStringLiteral("none"));
        else f.context.output_folder = plain;
        const QList<PreflightIssue> issues = f.run();
        QCOMPARE(issues.value(0).category, QStringLiteral("保存先"));
        QCOMPARE(issues.value(0).summary, summary);
        QVERIFY(issues.value(0).is_error());
        QCOMPARE(issues.value(0).detail, detail.isEmpty() ? f.context.output_folder : detail);
    }

    void real_statvfs_reads_space() {
        QTemporaryDir dir;
        const FreeSpace space = read_free_space(dir.path());
        QVERIFY(space.bytes && *space.bytes > 0);
        QVERIFY(!read_free_space(dir.filePath(QStringLiteral("missing/deeper"))).bytes);
        QVERIFY(folder_is_writable(dir.path()));
    }

    void keyframe_values() {
        PreflightFixture f;
        KeyframeState keyframe;
        keyframe.time_ms = 2000;
        keyframe.opacity = 1.2;
        f.clip.keyframes = {keyframe, keyframe};
        KeyframeState outside;
        outside.time_ms = 12000;
        f.clip.keyframes.append(outside);
        f.clip.audio_keyframes = {AudioKeyframeState{500, 5.0}};
        const auto issues = f.run();
        QCOMPARE(summaries(issues), (QStringList{
                                        "error clip1: キーフレームの不透明度が範囲外です。",
                                        "warning clip1: 同じ時刻のキーフレームが重複しています。",
                                        "error clip1: キーフレームの不透明度が範囲外です。",
                                        "error clip1: クリップ範囲外のキーフレームがあります。",
                                        "error clip1: 音量キーフレームが範囲外です。",
                                    }));
        QCOMPARE(issues[0].detail, QStringLiteral("120.0%"));
        QCOMPARE(issues[3].detail, QStringLiteral("キーフレーム 00:00:12.000 / クリップ 00:00:00.000 ～ 00:00:10.000"));
    }

    void case_variant_duplicates_and_corrections() {
        PreflightFixture f;
        f.context.jobs = {ExportQueueItem{QStringLiteral("j1"), 0, 5000, QStringLiteral("a.mp4")},
                          ExportQueueItem{QStringLiteral("j2"), 0, 5000, QStringLiteral("A.MP4")}};
        const auto issues = f.run();
        QCOMPARE(summaries(issues), (QStringList{"warning ジョブ2: 出力ファイル名を自動補正します。",
                                                 "warning 出力ファイル名が重複しています。連番を付けて自動調整します。"}));
        QCOMPARE(issues[0].detail, QStringLiteral("A.MP4 → A.mp4"));
        QCOMPARE(issues[1].detail, QStringLiteral("a.mp4: ジョブ 1, 2"));
    }

    void long_path_warning_at_240_characters_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("warned");
        QTest::newRow("240") << 240 << true;
        QTest::newRow("239") << 239 << false;
    }
    void long_path_warning_at_240_characters() {
        QFETCH(int, length);
        QFETCH(bool, warned);
        PreflightFixture f;
        const QString folder = QDir::toNativeSeparators(f.dir.path()) + QDir::separator();
        const int stem = length - int(folder.size()) - 4;
        QVERIFY(stem > 0);
        f.context.jobs[0].filename = QString(stem, u'n') + QStringLiteral(".mp4");
        const bool found = summaries(f.run()).contains(QStringLiteral("warning ジョブ1: 出力パスが長いため、Windowsで失敗する可能性があります。"));
        QCOMPARE(found, warned);
    }

    void jobs_out_of_range_and_output_onto_a_source() {
        PreflightFixture f;
        const QString source = f.dir.filePath(QStringLiteral("src.mp4"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        f.clip.kind = ClipKind::Video;
        f.clip.path = source;
        f.context.jobs = {ExportQueueItem{QStringLiteral("j1"), 0, 20000, QStringLiteral("x.mp4")},
                          ExportQueueItem{QStringLiteral("j2"), 0, 5000, QStringLiteral("src.mp4")}};
        f.context.range_has_content = [](std::int64_t, std::int64_t) { return false; };
        QCOMPARE(summaries(f.run()), (QStringList{"error ジョブ1: 書き出し範囲が不正です。",
                                                  "error ジョブ2: 元素材と同じ場所・名前には書き出せません。",
                                                  "warning ジョブ2: 対象範囲に有効な映像・音声がありません。"}));
    }

    void space_estimate_decides_error_or_warning() {
        PreflightFixture f;
        f.context.free_space = [](const QString &) { return FreeSpace{1000000000, {}}; };
        f.context.estimate = [](const QList<ExportQueueItem> &, std::int64_t) {
            const auto [minimum, recommended] = preflight_space_bounds(900000000.0, 0.0, false);
            return PreflightContext::SpaceEstimate{minimum, recommended, QStringLiteral("detail")};
        };
        QCOMPARE(summaries(f.run()), QStringList{"warning 書き出し中の安全余裕を含む空き容量が少ない可能性があります。"});
        f.context.estimate = [](const QList<ExportQueueItem> &, std::int64_t) {
            const auto [minimum, recommended] = preflight_space_bounds(900000000.0, 0.0, true);
            return PreflightContext::SpaceEstimate{minimum, recommended, QStringLiteral("detail")};
        };
        QCOMPARE(summaries(f.run()), QStringList{"error 推定出力と一時ファイルを保存できる空き容量がありません。"});
    }

    void four_point_corners_data() {
        QTest::addColumn<bool>("quad_valid");
        QTest::addColumn<double>("top_left_x");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("crossed corners") << false << 0.0
                                         << QStringList{"error clip1: 四隅が交差する、または面積が小さすぎます。"};
        QTest::newRow("a corner outside the box") << true << -0.1 << QStringList{"error clip1: 4点変形の座標が範囲外です。"};
        QTest::newRow("crossed and outside: one finding") << false << -0.1
                                                          << QStringList{"error clip1: 四隅が交差する、または面積が小さすぎます。"};
        QTest::newRow("a usable quad") << true << 0.0 << QStringList{};
    }
    void four_point_corners() {
        QFETCH(bool, quad_valid);
        QFETCH(double, top_left_x);
        QFETCH(QStringList, expected);
        PreflightFixture f;
        f.clip.perspective_enabled = true;
        f.clip.perspective_tl_x = top_left_x;
        f.context.clips[0].perspective_quad_valid = quad_valid;
        QCOMPARE(summaries(f.run()), expected);
        f.clip.perspective_enabled = false;  // corners of a switched-off effect are never checked
        QCOMPARE(summaries(f.run()), QStringList());
    }

    void leading_findings_from_the_window() {
        QVERIFY(!changed_sources_issue({}));
        const auto changed = changed_sources_issue({QStringLiteral("/m/a.mp4"), QStringLiteral("/m/b.mp4")});
        QVERIFY(changed);
        QCOMPARE(*changed, (PreflightIssue{"error", "素材", "変更された素材を読み込み直しています。完了後にもう一度書き出してください。",
                                           "/m/a.mp4\n/m/b.mp4"}));
        // The leading findings come before every other one.
        PreflightFixture f;
        f.context.leading = {*changed};
        f.context.jobs.clear();
        QCOMPARE(summaries(f.run()), (QStringList{"error 変更された素材を読み込み直しています。完了後にもう一度書き出してください。",
                                                  "error 出力キューが空です。"}));

        const PreflightIssue engine = engine_plan_issue(QStringLiteral("• 4点変形: clip1 [L1]"), QStringLiteral("  audit failed \n"));
        QCOMPARE(engine.category, QStringLiteral("FFmpegエンジン"));
        QCOMPARE(engine.summary, QStringLiteral("必要なLGPL／GPL書き出しエンジンを選択できません。"));
        QCOMPARE(engine.detail, QStringLiteral("• 4点変形: clip1 [L1]\naudit failed"));
        QCOMPARE(engine_plan_issue({}, QStringLiteral("audit failed")).detail, QStringLiteral("audit failed"));
        QVERIFY(engine_plan_issue({}, {}).is_error());
    }

    void space_estimate_detail_data() {
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<double>("sidecar_bytes");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("recommended");
        QTest::addColumn<QString>("detail");
        // One hour of 1080p30 H.264 with 160 kbps audio: 5097093120 bytes (4.7 GiB).
        QTest::newRow("single command") << false << 0.0 << 5097093120.0 * 1.02 << 5097093120.0 * 1.15
                                        << "形式: MP4 / 推定出力: 4.7 GB / 推奨空き: 5.5 GB / 現在の空き: 10.0 GB";
        QTest::newRow("chunked with an audio sidecar")
            << true << 1073741824.0 << 5097093120.0 * 2.0 + 1073741824.0 << 5097093120.0 * 2.15 + 1073741824.0
            << "形式: MP4 / 推定出力: 4.7 GB / 音声一時領域: 1.0 GB / 推奨空き: 11.2 GB / 現在の空き: 10.0 GB";
    }
    void space_estimate_detail() {
        QFETCH(bool, chunked);
        QFETCH(double, sidecar_bytes);
        QFETCH(double, minimum);
        QFETCH(double, recommended);
        QFETCH(QString, detail);
        SpaceEstimateInput input;
        input.encoder_choice_key = QStringLiteral("auto_h264");
        input.width = 1920;
        input.height = 1080;
        input.fps = 30.0;
        input.audio_kbps = 160;
        // Two halves of the hour: the estimate is the sum over the jobs.
        input.jobs = {{1800000, false}, {1800000, chunked}};
        input.sidecar_bytes = sidecar_bytes;
        const PreflightContext::SpaceEstimate estimate = preflight_space_estimate(input, std::int64_t(10) * 1073741824);
        QCOMPARE(estimate.minimum_bytes, minimum);
        QCOMPARE(estimate.recommended_bytes, recommended);
        QCOMPARE(estimate.detail, detail);
    }

    void audio_bitrate_word_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<qint64>("kbps");
        QTest::newRow("item") << "160 kbps" << qint64(160);
        QTest::newRow("blanks around") << " 320 kbps " << qint64(320);
        QTest::newRow("not a number") << "kbps" << qint64(192);
        QTest::newRow("empty") << "" << qint64(192);
    }
    void audio_bitrate_word() {
        QFETCH(QString, item);
        QFETCH(qint64, kbps);
        QCOMPARE(audio_kbps_of(item), kbps);
    }

    void dialog_for_errors_and_warnings_data() {
        QTest::addColumn<int>("errors");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<bool>("blocking");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("default_button");
        QTest::addColumn<QString>("text");
        QTest::newRow("errors only") << 2 << 0 << true << int(QMessageBox::Ok) << int(QMessageBox::Ok)
                                     << "書き出しを開始できない問題が 2件見つかりました。\n"
                                        "問題を修正してから、もう一度書き出してください。詳細は下のボタンから確認できます。";
        QTest::newRow("errors and warnings: only OK, both counts")
            << 1 << 3 << true << int(QMessageBox::Ok) << int(QMessageBox::Ok)
            << "書き出しを開始できない問題が 1件見つかりました。\n問題を修正してから、もう一度書き出してください。\n"
               "注意事項も 3件あります。詳細は下のボタンから確認できます。";
        QTest::newRow("warnings only: No is the default")
            << 0 << 2 << false << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No)
            << "書き出し前の注意事項が 2件あります。\n内容を確認したうえで、そのまま書き出しますか？";
    }
    void dialog_for_errors_and_warnings() {
        QFETCH(int, errors);
        QFETCH(int, warnings);
        QFETCH(bool, blocking);
        QFETCH(int, buttons);
        QFETCH(int, default_button);
        QFETCH(QString, text);
        QList<PreflightIssue> issues;
        for (int i = 0; i < warnings; ++i) issues.append({"warning", "出力キュー", QStringLiteral("w%1").arg(i), ""});
        for (int i = 0; i < errors; ++i) issues.append({"error", "保存先", QStringLiteral("e%1").arg(i), ""});
        const std::optional<PreflightDialog> dialog = preflight_dialog(issues);
        QVERIFY(dialog);
        QCOMPARE(dialog->blocking, blocking);
        QCOMPARE(dialog->icon, int(blocking ? QMessageBox::Critical : QMessageBox::Warning));
        QCOMPARE(dialog->buttons, buttons);
        QCOMPARE(dialog->default_button, default_button);
        QCOMPARE(dialog->text, text);
        QCOMPARE(dialog->details, preflight_detail_text(issues));
    }
    void no_findings_no_dialog() { QVERIFY(!preflight_dialog({})); }

    void detail_text_marks_and_indents() {
        const QList<PreflightIssue> issues{{"error", "保存先", "保存先フォルダへ書き込めません。", "/out"},
                                           {"warning", "出力キュー", "ジョブ1: x", ""}};
        QCOMPARE(preflight_detail_text(issues),
                 QStringLiteral("[エラー] 保存先: 保存先フォルダへ書き込めません。\n    /out\n\n[注意] 出力キュー: ジョブ1: x"));
    }
};

QTEST_GUILESS_MAIN(TestExportPreflight)
#include "tst_export_preflight.moc"
