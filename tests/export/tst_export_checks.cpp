// Pre-export checks: source readiness and the safety validation, their
// messages, limits and order; source sizes and pending probe names.
#include "core/errors.h"
#include "export/export_checks.h"
#include "i18n/localization.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>

using namespace velmora;

namespace {

// Checks the texts, limits and order of the export checks by breaking one or more inputs of an
// otherwise sound project. A test builds a Project, edits its context or clips, then either reads
// the findings list directly or runs a validation that throws and compares the thrown text. Slots
// with a matching _data slot run once per row. Expected texts are full Japanese strings, so the
// interface language has to be Japanese whenever a comparison runs; the one test that changes it
// switches back first.
const QString SAFETY_HEAD = QStringLiteral("書き出し前の安全検査で問題を検出しました。\n\n");

// A sequence of 10 s on a 1920x1080 canvas whose clips the checks read.
struct Project {
    // A deque, because the context stores pointers to these clips: push_back on a deque leaves
    // existing elements in place, where a growing vector would move them and leave the pointers
    // dangling. A copied Project would still point at the first one's clips.
    std::deque<LayerState> clips;
    ExportCheckContext context;

    // The starting values pass the checks, so a test sees only the findings it provokes. The
    // reference video flag has to be set, since without it validation stops before it reaches any
    // limit.
    Project() {
        context.has_reference_video = true;
        context.canvas_width = 1920;
        context.canvas_height = 1080;
        context.project_duration_ms = 10000;
    }
    LayerState &add(ClipKind kind, const QString &name = QStringLiteral("clip")) {
        clips.push_back(LayerState{});
        LayerState &c = clips.back();
        // Taken after the push, so ids count from 1: the first clip is "id1", the name expected
        // for the unnamed clip.
        c.layer_id = QStringLiteral("id%1").arg(clips.size());
        c.name = name;
        c.kind = kind;
        c.width = 640;
        c.height = 360;
        c.end_ms = 1000;
        context.clips.push_back({&c, std::nullopt, {1920, 1080}});
        return c;
    }
    // The check entry of the clip added last; needs at least one add() before it.
    ExportCheckClip &entry() { return context.clips.back(); }
};

// Turns a thrown RuntimeError into its message. An empty result means that nothing was thrown,
// which is how passing rows are written; exceptions of unrelated types are not caught and fail the
// test.
QString failure(const std::function<void()> &call) {
    try {
        call();
    } catch (const RuntimeError &e) {
        return e.message();
    }
    return {};
}

}  // namespace

class TestExportChecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void canvas_limits_data() {
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::addColumn<QString>("message");  // empty: passes
        // 8192×4272 is 34,996,224 pixels and passes, while one more row gives 35,004,416 and
        // fails, so the pixel limit lies between the two. Both heights are within the side limit.
        QTest::newRow("largest pixel count") << qint64(8192) << qint64(4272) << "";
        QTest::newRow("one row too many") << qint64(8192) << qint64(4273)
                                          << SAFETY_HEAD + "キャンバスの総画素数が大きすぎます: 8192×4273";
        // Breaking both limits gives two findings on separate lines, the side limit first; the
        // first does not hide the second.
        QTest::newRow("both limits") << qint64(8200) << qint64(8192)
                                     << SAFETY_HEAD + "キャンバスサイズが安全範囲外です: 8200×8192\n"
                                                      "キャンバスの総画素数が大きすぎます: 8200×8192";
        // Only 16,200 pixels, so the side limit alone reports here. With the rows below and above,
        // a side may run from 16 to 8192, both included.
        QTest::newRow("too narrow") << qint64(15) << qint64(1080) << SAFETY_HEAD + "キャンバスサイズが安全範囲外です: 15×1080";
        QTest::newRow("smallest") << qint64(16) << qint64(16) << "";
        QTest::newRow("too wide") << qint64(8193) << qint64(100) << SAFETY_HEAD + "キャンバスサイズが安全範囲外です: 8193×100";
    }
    void canvas_limits() {
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        QFETCH(QString, message);
        Project p;
        p.context.canvas_width = width;
        p.context.canvas_height = height;
        // The range 0 to 1000 ms fits the 10 s sequence and adds no finding of its own.
        QCOMPARE(failure([&] { validate_export_project(p.context, {{0, 1000}}); }), message);
    }

    void ranges_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<bool>("valid");
        // An end equal to the sequence length is still valid; 10001 is the first end that fails.
        // Start must be at least 0 and strictly below end.
        QTest::newRow("whole sequence") << qint64(0) << qint64(10000) << true;
        QTest::newRow("negative start") << qint64(-1) << qint64(1000) << false;
        QTest::newRow("empty") << qint64(500) << qint64(500) << false;
        QTest::newRow("reversed") << qint64(900) << qint64(500) << false;
        QTest::newRow("past the end") << qint64(0) << qint64(10001) << false;
    }
    void ranges() {
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(bool, valid);
        Project p;
        const QStringList findings = export_safety_findings(p.context, {{start, end}});
        if (valid) {
            QCOMPARE(findings, QStringList{});
        } else {
            // QCOMPARE leaves the slot on a mismatch, so findings[0] below is not read from an
            // empty list.
            QCOMPARE(findings.size(), 1);
            QVERIFY2(findings[0].startsWith("残す区間が不正です: ") && findings[0].contains(" ～ "), qPrintable(findings[0]));
        }
        // Picks out the "reversed" row to pin the time format exactly: 900 ms is written as
        // 00:00:00.900.
        if (start == 900) QCOMPARE(findings[0], QStringLiteral("残す区間が不正です: 00:00:00.900 ～ 00:00:00.500"));
    }

    // The setup column is a key that clip_findings turns into edits of one clip. A key with no
    // branch there leaves the clip at its defaults, which gives no findings.
    void clip_findings_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("findings");
        QTest::newRow("sound") << "sound" << QStringList{};
        QTest::newRow("source range past the source")
            << "source_past" << QStringList{"clip: 素材の使用範囲が現在の素材尺を超えています （素材 5000 ms / 使用 1000～6000 ms）。"};
        QTest::newRow("source range fits") << "source_fits" << QStringList{};
        QTest::newRow("span follows clip length") << "follows_length" << QStringList{};
        // An in point equal to the source length already fails, and the message prints the out
        // point as stored, 0, rather than a computed end.
        QTest::newRow("in point past the source")
            << "in_past" << QStringList{"clip: 素材の使用範囲が現在の素材尺を超えています （素材 5000 ms / 使用 5000～0 ms）。"};
        // The range 0 to 4000 ms would fit the 6000 ms stored in the clip, but the probed 3000 ms
        // takes precedence.
        QTest::newRow("probed duration is shorter")
            << "probed_shorter" << QStringList{"clip: 素材の使用範囲が現在の素材尺を超えています （素材 3000 ms / 使用 0～4000 ms）。"};
        QTest::newRow("crop leaves too little") << "crop" << QStringList{"clip: クロップ後の表示範囲が小さすぎます。"};
        QTest::newRow("position not a number") << "nan_position" << QStringList{"clip / 現在値: 位置またはサイズが数値ではありません。"};
        QTest::newRow("size too small") << "small" << QStringList{"clip / 現在値: 素材全体サイズ 2×1 が安全範囲外です。"};
        // The current size of 640×360 passes, so the finding comes from the keyframe's own values
        // and is labelled with its time, 1500 ms.
        QTest::newRow("keyframe too large")
            << "keyframe_large" << QStringList{"clip / キーフレーム 00:00:01.500: 素材全体サイズ 16385×360 が安全範囲外です。"};
        QTest::newRow("rotation") << "rotation"
                                  << QStringList{"clip / 現在値: 回転角度が不正です。", "clip / キーフレーム 00:00:00.000: 回転角度が不正です。"};
        QTest::newRow("opacity") << "opacity" << QStringList{"clip / 現在値: 不透明度が0～100%の範囲外です。"};
        QTest::newRow("unnamed clip uses its id") << "unnamed" << QStringList{"id1 / 現在値: 不透明度が0～100%の範囲外です。"};
        QTest::newRow("checks in order")
            << "everything"
            << QStringList{"clip: 素材の使用範囲が現在の素材尺を超えています （素材 5000 ms / 使用 1000～6000 ms）。",
                           "clip: クロップ後の表示範囲が小さすぎます。", "clip / 現在値: 素材全体サイズ 1×1 が安全範囲外です。",
                           "clip / 現在値: 回転角度が不正です。", "clip / 現在値: 不透明度が0～100%の範囲外です。"};
    }
    void clip_findings() {
        QFETCH(QString, setup);
        QFETCH(QStringList, findings);
        Project p;
        // Only the "sound" row uses an audio clip, to show that picture values are ignored for it.
        LayerState &c = p.add(setup == "sound" ? ClipKind::Audio : ClipKind::Video, setup == "unnamed" ? QString() : QStringLiteral("clip"));
        if (setup == "sound") c.width = std::nan(""), c.opacity = 7;  // no picture: not checked
        // The branches are separate ifs, not an else chain, so "everything" collects the edits of
        // several rows on one clip.
        if (setup == "source_past" || setup == "everything") c.source_duration_ms = 5000, c.source_in_ms = 1000, c.source_out_ms = 6000;
        if (setup == "source_fits") c.source_duration_ms = 5000, c.source_in_ms = 1000, c.source_out_ms = 5000;
        if (setup == "follows_length") c.source_duration_ms = 5000, c.source_in_ms = 1000, c.source_out_ms = 0;
        if (setup == "in_past") c.source_duration_ms = 5000, c.source_in_ms = 5000, c.source_out_ms = 0;
        if (setup == "probed_shorter") {
            c.source_duration_ms = 6000, c.source_out_ms = 4000;
            // The optional has to hold a value before its duration can be set through the arrow.
            p.entry().probed = VideoInfo{};
            p.entry().probed->duration_ms = 3000;
        }
        // 1000 + 919 takes 1919 of the 1920 source columns given in add(), leaving one.
        if (setup == "crop" || setup == "everything") c.crop_left = 1000, c.crop_right = 919;
        if (setup == "nan_position") c.x = std::nan(""), c.width = 1;  // no size check where the place is not a number
        if (setup == "small") c.width = 2, c.height = 1.4;
        if (setup == "everything") c.width = 1, c.height = 1, c.rotation = 200000, c.opacity = -0.1;
        if (setup == "keyframe_large") {
            KeyframeState k;
            k.time_ms = 1500;
            k.width = 16385;
            k.height = 360;
            c.keyframes = {k};
        }
        if (setup == "rotation") {
            c.rotation = std::numeric_limits<double>::infinity();
            KeyframeState k;
            k.width = 100;
            k.rotation = -100001;
            c.keyframes = {k};
        }
        if (setup == "opacity" || setup == "unnamed") c.opacity = 1.01;
        QCOMPARE(export_safety_findings(p.context, {{0, 1000}}), findings);
    }

    // Each of the 14 clips gives one finding, c0 to c13. The heading and the blank line after it
    // make two lines, then twelve findings follow, so the last one listed is c11.
    void at_most_twelve_findings_listed() {
        Project p;
        for (int i = 0; i < 14; ++i) p.add(ClipKind::Image, QStringLiteral("c%1").arg(i)).opacity = 2.0;
        const QString message = failure([&] { validate_export_project(p.context, {{0, 1000}}); });
        const QStringList lines = message.split('\n');
        QCOMPARE(lines.size(), 2 + 12);
        QCOMPARE(lines.last(), QStringLiteral("c11 / 現在値: 不透明度が0～100%の範囲外です。"));
    }

    // Placeholder-like text inside a name must survive when the message is filled in, instead of
    // being replaced by another argument. The empty range list adds no finding either.
    void braces_in_a_clip_name_stay() {
        Project p;
        p.add(ClipKind::Image, "title {2} {1}").rotation = 1e9;
        QCOMPARE(export_safety_findings(p.context, {}), QStringList{"title {2} {1} / 現在値: 回転角度が不正です。"});
    }

    void message_shown_in_the_interface_language() {
        if (!QFileInfo(QDir(translation_root()).filePath("velmora_en.qm")).isFile()) QSKIP("the catalogues are not built");
        LocalizationSources load;
        load.preference = QStringLiteral("en");
        // With no system languages given, the result depends on the preference and not on the
        // machine running the test.
        load.system_ui_languages = QStringList{};
        bootstrap_localization(QCoreApplication::instance(), load);
        Project p;
        p.context.canvas_width = 15;
        KeyframeState k;
        k.time_ms = 2500;
        k.opacity = 2.0;
        p.add(ClipKind::Video, "clip").keyframes = {k};
        const QString message = failure([&] { validate_export_project(p.context, {{0, 1000}}); });
        // Japanese is restored before the comparison, because a failing QCOMPARE returns at once
        // and would leave later slots comparing Japanese texts against English ones.
        load.preference = QStringLiteral("ja");
        bootstrap_localization(QCoreApplication::instance(), load);
        QCOMPARE(message, QStringLiteral("The safety check before export found problems.\n\n"
                                         "Canvas size is outside the safe range: 15×1080\n"
                                         "clip / keyframe 00:00:02.500: Opacity is outside 0–100%."));
    }

    // A canvas width of 1 would break the size limit, yet neither message mentions it: a missing
    // reference video and unfinished probes each stop validation before the safety findings are
    // gathered.
    void blocked_before_any_limit() {
        Project p;
        p.context.canvas_width = 1;
        p.context.has_reference_video = false;
        QCOMPARE(failure([&] { validate_export_project(p.context, {}); }), QStringLiteral("動画情報がありません。"));
        p.context.has_reference_video = true;
        // Four names are pending but the message lists the first three, with no sign of the
        // fourth.
        p.context.pending_probe_names = {"a.mp4", "b.mov", "c.wav", "d.mp4"};
        QCOMPARE(failure([&] { validate_export_project(p.context, {}); }),
                 QStringLiteral("素材情報を確認しているため、まだ正確に書き出せません。\n\n確認中: a.mp4、b.mov、c.wav\n"
                                "解析が完了してから、もう一度書き出してください。"));
    }

    void sources_ready_data() {
        QTest::addColumn<int>("changed");
        QTest::addColumn<int>("missing");
        QTest::addColumn<QString>("head");
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("tail");
        QTest::newRow("changed") << 1 << 0 << "素材の内容が変更されたため、最新情報を確認しています。" << 1
                                 << "解析が完了してから、もう一度書き出してください。";
        // Changed sources win over missing ones: the 3 missing paths go unreported, and 12 of the
        // 15 changed paths are listed.
        QTest::newRow("many changed") << 15 << 3 << "素材の内容が変更されたため、最新情報を確認しています。" << 12
                                      << "解析が完了してから、もう一度書き出してください。";
        QTest::newRow("missing") << 0 << 13 << "読み込めない素材があるため、書き出しを開始しませんでした。" << 12
                                 << "素材を再リンクしてから、もう一度書き出してください。";
        QTest::newRow("ready runs the safety validation") << 0 << 0 << "書き出し前の安全検査で問題を検出しました。" << 1
                                                          << "キャンバスサイズが安全範囲外です: 15×1080";
    }
    void sources_ready() {
        QFETCH(int, changed);
        QFETCH(int, missing);
        QFETCH(QString, head);
        QFETCH(int, listed);
        QFETCH(QString, tail);
        Project p;
        // Breaks the safety limit in every row, so a message about sources shows that readiness is
        // tested first.
        p.context.canvas_width = 15;
        SourceReadiness sources;
        for (int i = 0; i < changed; ++i) sources.changed_paths << QStringLiteral("/media/changed_%1.mp4").arg(i);
        for (int i = 0; i < missing; ++i) sources.missing_paths << QStringLiteral("/media/missing_%1.mp4").arg(i);
        // Blank lines separate heading, list and advice. The safety message has only two such
        // parts, and value() gives an empty string for an index past the end.
        const QStringList parts = failure([&] { assert_export_sources_ready(sources, p.context, {{0, 1000}}); }).split("\n\n");
        QCOMPARE(parts.value(0), head);
        QCOMPARE(parts.value(1).split('\n').size(), listed);
        if (changed || missing) {
            QCOMPARE(parts.value(2), tail);
            QCOMPARE(parts.value(1).split('\n').first(), QString(changed ? "/media/changed_0.mp4" : "/media/missing_0.mp4"));
        } else {
            QCOMPARE(parts.value(1), tail);
        }
    }

    void pending_probe_names() {
        Project p;
        // Returns the clip's address, which stays valid through later add() calls because clips is
        // a deque.
        const auto with_path = [&](ClipKind kind, const QString &path) {
            LayerState &c = p.add(kind);
            c.path = path;
            return &c;
        };
        const std::vector<const LayerState *> clips{with_path(ClipKind::Video, "/a/take.mp4"), with_path(ClipKind::Audio, "/a/voice.wav"),
                                                    with_path(ClipKind::Base, "/b/take.mp4"), with_path(ClipKind::Image, "/a/still.png"),
                                                    with_path(ClipKind::Video, "/a/idle.mp4"), with_path(ClipKind::Audio, "/a/take.mp4")};
        QStringList asked;
        // The callback answers whether a path is still pending for a kind. Base clips are asked
        // about as "video" and images not at all. /b/take.mp4 is pending too, but its file name is
        // already listed, so names are merged by file name, not by path. /a/take.mp4 is asked
        // about twice, once per kind.
        const auto names = pending_restore_probe_source_names(clips, [&](const QString &path, const QString &kind) {
            asked << kind + ":" + path;
            return !path.endsWith("idle.mp4") && !(kind == "audio" && path == "/a/take.mp4");
        });
        QCOMPARE(names, (QStringList{"take.mp4", "voice.wav"}));
        QCOMPARE(asked, (QStringList{"video:/a/take.mp4", "audio:/a/voice.wav", "video:/b/take.mp4", "video:/a/idle.mp4",
                                     "audio:/a/take.mp4"}));
    }

    void source_sizes() {
        QTemporaryDir dir;
        const QString png = dir.filePath("still.png");
        QVERIFY(QImage(33, 17, QImage::Format_RGB32).save(png));
        VideoInfo reference;
        reference.width = 1280;
        reference.height = 720;
        LayerState clip;
        clip.width = 100.5;
        clip.height = 0.2;
        clip.kind = ClipKind::Color;
        QCOMPARE(source_dimensions(clip, {}, 1920, 1080, reference), std::make_pair(std::int64_t(1920), std::int64_t(1080)));
        clip.kind = ClipKind::Shape;
        // A shape takes its size from the clip as whole numbers: 100.5 becomes 100, and 0.2 is
        // raised to the minimum of 1.
        QCOMPARE(source_dimensions(clip, {}, 1920, 1080, reference), std::make_pair(std::int64_t(100), std::int64_t(1)));
        clip.kind = ClipKind::Image;
        clip.path = png;
        // An image's size is read from its file, not from the clip's 100.5×0.2.
        QCOMPARE(source_dimensions(clip, {}, 1920, 1080, reference), std::make_pair(std::int64_t(33), std::int64_t(17)));
        VideoInfo probed;
        probed.width = 640;
        probed.height = 480;
        clip.kind = ClipKind::Video;
        QCOMPARE(source_dimensions(clip, probed, 1920, 1080, reference), std::make_pair(std::int64_t(640), std::int64_t(480)));
        // Without a probe result a video falls back to the size of the reference video.
        QCOMPARE(source_dimensions(clip, {}, 1920, 1080, reference), std::make_pair(std::int64_t(1280), std::int64_t(720)));
        clip.kind = ClipKind::Image;
        clip.path = dir.filePath("gone.png");
        // An unreadable image gives 1×1 rather than an error or a zero size, and does not borrow
        // the canvas or clip size.
        QCOMPARE(source_dimensions(clip, {}, 1920, 1080, std::nullopt), std::make_pair(std::int64_t(1), std::int64_t(1)));
    }
};

// Creates a QCoreApplication without a GUI, which the language test passes to
// bootstrap_localization. The .moc include after it is needed because the Q_OBJECT class is
// defined in a source file.
QTEST_GUILESS_MAIN(TestExportChecks)
#include "tst_export_checks.moc"
