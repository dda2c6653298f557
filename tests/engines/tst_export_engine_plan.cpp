// The export engine plan: the filters an export needs, the profile and
// encoder rows that may be offered, one engine and encoder per queue item,
// the explanations of a failed plan, and the planned executables.
#include "engine_audit_fixtures.h"
#include "engine_fixtures.h"
#include "engines/capability_audit.h"
#include "engines/export_engine_plan.h"

#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using namespace velmora::engines;
using namespace velmora::testing;

namespace {

// The name is the id in upper case, so a clip "v" shows up as "V [v]" in explanation texts. The
// default range 0 to 1000 ms coincides with the first item that items() makes.
LayerState clip(const QString &id, ClipKind kind, std::int64_t start = 0, std::int64_t end = 1000) {
    LayerState s;
    s.layer_id = id;
    s.name = id.toUpper();
    s.kind = kind;
    s.start_ms = start;
    s.end_ms = end;
    return s;
}

// The context keeps the bare audit pointer, so the caller's audit must outlive it. A null audit
// together with pending set stands for an audit that has not reported yet. The file check is
// stubbed to accept any non-empty path, which lets specs use roots such as /opt/std without real
// executables there.
PlanContext context_for(const DualFFmpegAudit *audit, bool pending = false) {
    PlanContext context;
    context.audit = audit;
    context.audit_pending = pending;
    context.file_exists = [](const QString &path) { return !path.isEmpty(); };
    return context;
}

// Derives both parts from the same audit: the encoders that passed, and whether the two engines
// are one system build. A test that edits its audit by hand must call this after the edit, or the
// availability still reflects the old results.
EncoderAvailability availability_of(const DualFFmpegAudit &audit) {
    return EncoderAvailability{encoders_from_engine_audit(audit), shares_one_system_build(audit)};
}

const PlanProfile &profile(const QString &key) { return plan_profile(key); }
// The key must be one the plan knows, because the lookup result is dereferenced without a check.
PlanEncoderChoice choice(const QString &key) { return *plan_encoder_choice(key); }

// Items lie back to back, with ids and file names counted from 1: items(3) gives q1 at 0 to 1000,
// q2 at 1000 to 2000 and q3 at 2000 to 3000, written to out_1.mp4, out_2.mp4 and out_3.mp4.
std::vector<PlanItem> items(int count, std::int64_t length = 1000) {
    std::vector<PlanItem> out;
    for (int i = 0; i < count; ++i)
        out.push_back({QStringLiteral("q%1").arg(i + 1), i * length, (i + 1) * length, QStringLiteral("out_%1.mp4").arg(i + 1)});
    return out;
}

}  // namespace

// Qt Test runs each private slot as a test and feeds a slot from the table of the same name ending
// in _data. The class has no fields; every slot builds its own clips, specs and audit, so the
// slots do not depend on their order.
class TestExportEnginePlan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The setting column is a small command that required_filters() turns into clip fields. The
    // expected lists are in alphabetical order, and the comparison is order-sensitive, so a new
    // row must keep to that order.
    void required_filters_data() {
        QTest::addColumn<ClipKind>("kind");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("expected");
        // What a visible image, text or shape clip needs with no effect that counts; a video clip
        // needs tpad on top.
        const QStringList base{"colorchannelmixer", "setparams"};
        QTest::newRow("plain video") << ClipKind::Video << "" << QStringList{"colorchannelmixer", "setparams", "tpad"};
        QTest::newRow("brightness 0.001") << ClipKind::Video << "brightness=0.001"
                                          << QStringList{"colorchannelmixer", "lutyuv", "setparams", "tpad"};
        // Together with the row above, this pins the point where a brightness change starts to
        // count: 0.001 brings in lutyuv, while 0.0004 is treated as no change.
        QTest::newRow("brightness 0.0004") << ClipKind::Video << "brightness=0.0004" << QStringList{"colorchannelmixer", "setparams", "tpad"};
        // For text clips neither a strong colour change nor, in the next row, a shadow blur of 5
        // adds a filter, so these effects place no demand on the engine.
        QTest::newRow("text colour change") << ClipKind::Text << "brightness=0.5" << base;
        QTest::newRow("text shadow blur 5") << ClipKind::Text << "shadow=5" << base;
        QTest::newRow("image shadow blur 0.02") << ClipKind::Image << "shadow=0.02" << QStringList{"colorchannelmixer", "gblur", "setparams"};
        // The shadow blur has a lower limit as well: 0.02 needs gblur, but at 0.01 the shadow is
        // on and still adds nothing.
        QTest::newRow("image shadow blur 0.01") << ClipKind::Image << "shadow=0.01" << base;
        QTest::newRow("image background blur") << ClipKind::Image << "blur" << QStringList{"colorchannelmixer", "gblur", "setparams"};
        QTest::newRow("shape perspective") << ClipKind::Shape << "perspective" << QStringList{"colorchannelmixer", "perspective", "setparams"};
        // A clip that does not take part contributes nothing at all, not even the base filters, so
        // the list is empty rather than equal to base.
        QTest::newRow("hidden clip") << ClipKind::Video << "hidden" << QStringList{};
        QTest::newRow("outside the range") << ClipKind::Video << "late" << QStringList{};
    }
    void required_filters() {
        QFETCH(ClipKind, kind);
        QFETCH(QString, setting);
        QFETCH(QStringList, expected);
        LayerState s = clip("c", kind);
        // section('=', 1) takes the text after the equals sign, so "brightness=0.0004" sets
        // 0.0004.
        if (setting.startsWith("brightness=")) s.color_brightness = setting.section('=', 1).toDouble();
        if (setting.startsWith("shadow=")) {
            s.drop_shadow_enabled = true;
            s.drop_shadow_blur = setting.section('=', 1).toDouble();
        } else {
            // Switched off explicitly, so that the rows without a shadow do not depend on the
            // default of LayerState.
            s.drop_shadow_enabled = false;
        }
        if (setting == "blur") s.background_blur_enabled = true;
        if (setting == "perspective") s.perspective_enabled = true;
        // The clip moves to 5000 to 6000 ms, clear of the 0 to 2000 range that is asked about
        // below.
        if (setting == "late") s.start_ms = 5000, s.end_ms = 6000;
        // The entry points at the local clip and carries its visibility as the second value, so s
        // must stay alive for both calls below.
        const std::vector<GatedClip> clips{{&s, setting != "hidden"}};
        QCOMPARE(export_required_filters(clips, {{0, 2000}}), expected);
        if (setting == "late") QVERIFY2(!export_required_filters(clips, {}).isEmpty(), "no items means the whole timeline");
    }

    void profile_rows() {
        // The checks below address rows by position, so index 0 is the standard MP4, 2 the
        // lossless master and 3 and 4 the two CPU profiles. Reordering this list changes what they
        // test.
        const QStringList keys{"standard_mp4", "high_quality_mov", "lossless_master_mkv", "cpu_h264_mp4_gpl", "cpu_hevc_mp4_gpl"};
        // With ffv1 as the one encoder, just the lossless master can run; the other profiles have
        // nothing to encode with.
        const EncoderAvailability only_ffv1{{"ffv1"}, false};
        ChoiceRowsState state = profile_rows_state(keys, "high_quality_mov", "", only_ffv1, false);
        QCOMPARE(state.rows.size(), size_t(5));
        QVERIFY2(!state.rows[0].enabled && !state.rows[0].hidden, "the standard MP4 row is never hidden");
        QVERIFY(state.rows[1].hidden);
        QVERIFY(state.rows[2].enabled && !state.rows[2].hidden);
        // The fallback goes to the standard MP4 row even though that row is disabled here and the
        // lossless row is enabled: it returns to the standard profile and does not search for one
        // that can run.
        QCOMPARE(state.select_key.value_or("-"), QStringLiteral("standard_mp4"));
        QVERIFY2(!profile_rows_state(keys, "high_quality_mov", "", only_ffv1, true).select_key,
                 "no fallback while the audit is pending");
        // A project's request keeps its unavailable row selected and visible.
        state = profile_rows_state(keys, "cpu_h264_mp4_gpl", "cpu_h264_mp4_gpl", only_ffv1, false);
        QVERIFY(!state.select_key);
        QVERIFY(!state.rows[3].hidden && !state.rows[3].enabled);
        // The other CPU profile is just as unavailable, but no project asked for it, so it stays
        // hidden. The request protects its own row alone.
        QVERIFY(state.rows[4].hidden);
    }

    void encoder_rows() {
        // The keys come from the plan's own list of choices, so a choice added there is passed
        // through these checks without an edit here.
        const QStringList keys = [] {
            QStringList k;
            for (const auto &c : plan_encoder_choices()) k << c.key;
            return k;
        }();
        const EncoderAvailability mf_only{{"h264_mf"}, false};
        // The current choice h264_nvenc did not pass, so the selection moves to the automatic
        // choice, which can run through h264_mf.
        ChoiceRowsState state = encoder_rows_state(profile("standard_mp4"), keys, "h264_nvenc", "", mf_only);
        QCOMPARE(state.select_key.value_or("-"), QStringLiteral("auto_h264"));
        // Captures state by reference, so after a reassignment it looks in the newest rows. A key
        // that is not found gives a default ChoiceRow instead of a failure.
        const auto row = [&](const QString &key) {
            for (const auto &r : state.rows)
                if (r.key == key) return r;
            return ChoiceRow{};
        };
        QVERIFY(row("auto_h264").enabled);
        QVERIFY(row("h264_mf").enabled);
        QVERIFY2(!row("h264_nvenc").enabled && !row("h264_nvenc").hidden, "unavailable standard rows stay visible, disabled");
        QVERIFY2(row("libx264").hidden && row("prores_lt").hidden, "rows outside the profile are hidden");

        // auto_h264 is no choice of the MOV profile, so the fallback differs by profile: here it
        // is prores_lt, which prores_ks makes possible.
        state = encoder_rows_state(profile("high_quality_mov"), keys, "auto_h264", "", EncoderAvailability{{"prores_ks"}, false});
        QCOMPARE(state.select_key.value_or("-"), QStringLiteral("prores_lt"));
        state = encoder_rows_state(profile("standard_mp4"), keys, "自動（推奨）", "", mf_only);
        QVERIFY2(!state.select_key, "a label resolves to its choice, which can run");
        // With no encoder at all the fallback is still the automatic choice. The selection does
        // not stay on h264_qsv, since no project saved it, unlike the libx264 case below.
        state = encoder_rows_state(profile("standard_mp4"), keys, "h264_qsv", "", EncoderAvailability{});
        QCOMPARE(state.select_key.value_or("-"), QStringLiteral("auto_h264"));
        // A saved choice that cannot run here stays selected.
        state = encoder_rows_state(profile("cpu_h264_mp4_gpl"), keys, "libx264", "libx264", EncoderAvailability{});
        QVERIFY(!state.select_key);
        QVERIFY(!row("libx264").hidden && !row("libx264").enabled);
    }

    // The plain success path: a clip without extension features is planned on the standard engine,
    // and the automatic choice is resolved to a concrete encoder while the plan keeps the original
    // choice key beside it.
    void plans_standard_mp4_with_media_foundation() {
        EngineSpec lgpl = healthy_lgpl();
        // The assignment replaces the fixture's passed encoders, so h264_mf is the one result the
        // automatic choice can reach; the listed encoders are merely extended.
        lgpl.passed_encoders = {"h264_mf"};
        lgpl.listed_encoders << "h264_mf";
        const DualFFmpegAudit audit = make_audit(lgpl, missing_engine());
        LayerState v = clip("v", ClipKind::Video);
        const PlanOutcome outcome = configure_export_engine_plan(context_for(&audit), {{&v, true}}, items(2),
                                                                 profile("standard_mp4"), choice("auto_h264"),
                                                                 availability_of(audit));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        QCOMPARE(outcome.plan.size(), size_t(2));
        const PlannedItem &first = outcome.plan.at("q1");
        QCOMPARE(first.encoder, QStringLiteral("h264_mf"));
        QCOMPARE(first.selection.kind, EngineKind::LGPL);
        QCOMPARE(first.choice_key, QStringLiteral("auto_h264"));
        QCOMPARE(first.profile_key, QStringLiteral("standard_mp4"));
        QVERIFY2(first.selection.engine == audit.lgpl, "the plan refers to the shared engine audit");
    }

    // The encoder column is what the automatic choice must find on the extension engine.
    // libopenh264 goes before libx264 when both passed, and libx265 cannot serve because H.264 is
    // wanted; the empty string stands for a refusal.
    void perspective_plans_the_extension_data() {
        QTest::addColumn<QStringList>("gpl_passed");
        QTest::addColumn<QString>("encoder");
        QTest::newRow("priority encoder on the extension") << QStringList{"libx264", "libx265", "libopenh264"} << "libopenh264";
        QTest::newRow("libx264 otherwise") << QStringList{"libx264", "libx265"} << "libx264";
        QTest::newRow("neither") << QStringList{"libx265"} << "";
    }
    void perspective_plans_the_extension() {
        QFETCH(QStringList, gpl_passed);
        QFETCH(QString, encoder);
        EngineSpec gpl = healthy_gpl();
        gpl.passed_encoders = gpl_passed;
        // Listed for all rows, so the rows differ just in which encoders passed.
        gpl.listed_encoders << "libopenh264";
        const DualFFmpegAudit audit = make_audit(healthy_lgpl(), gpl);
        LayerState v = clip("v", ClipKind::Video);
        // Perspective forces the extension engine, and the encoder must then come from that same
        // engine. In the last row the export is refused rather than moved to the healthy standard
        // engine.
        v.perspective_enabled = true;
        const EngineChoice picked = select_export_engine_for_items(context_for(&audit), {{&v, true}}, {{0, 1000}}, "auto");
        QCOMPARE(picked.encoder, encoder);
        // The use of the restricted feature is reported even when no encoder is found, so a failed
        // choice can still say which clip asked for the extension.
        QCOMPARE(int(picked.uses.size()), 1);
        if (encoder.isEmpty()) {
            QCOMPARE(picked.error, QStringLiteral("選択されたFFmpegエンジンで実機利用できるH.264エンコーダーがありません。"));
            QVERIFY(!picked.selection);
        } else {
            QVERIFY(picked.error.isEmpty());
            QCOMPARE(picked.selection->kind, EngineKind::GPL);
        }
    }

    // When both engines are the same system build, libx264 may serve the automatic H.264 choice on
    // a clip that needs no extension feature. The second half separates the builds and expects the
    // refusal to return.
    void one_system_build_offers_libx264_for_automatic_h264() {
        EngineSpec standard = healthy_lgpl();
        standard.root = "/usr/bin";
        standard.source = SOURCE_SYSTEM;
        // Replaces the fixture's list, so libx264 is the only H.264 encoder that passed on the
        // standard side and the plan below cannot succeed through another one.
        standard.passed_encoders = {"libx264", "ffv1"};
        EngineSpec extension = healthy_gpl();
        extension.root = "/usr/bin";
        extension.source = SOURCE_SYSTEM;
        const DualFFmpegAudit audit = make_audit(standard, extension);
        QVERIFY(shares_one_system_build(audit));
        const EncoderAvailability availability = availability_of(audit);
        QVERIFY(profile_is_available(profile("standard_mp4"), availability));
        LayerState v = clip("v", ClipKind::Video);
        const PlanOutcome outcome = configure_export_engine_plan(context_for(&audit), {{&v, true}}, items(1),
                                                                 profile("standard_mp4"), choice("auto_h264"), availability);
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        QCOMPARE(outcome.plan.at("q1").encoder, QStringLiteral("libx264"));
        QCOMPARE(outcome.plan.at("q1").selection.ffmpeg_path(), QStringLiteral("/usr/bin/ffmpeg"));

        // Two separate builds keep the standard engine's own H.264 rule.
        EngineSpec separate = standard;
        // The standard engine still has libx264 among its passed encoders; just its root and
        // source change. That is enough to end the sharing, and libx264 then no longer counts for
        // the standard profile.
        separate.root = "/opt/std";
        separate.source = SOURCE_BUNDLED;
        const DualFFmpegAudit apart = make_audit(separate, extension);
        QVERIFY(!profile_is_available(profile("standard_mp4"), availability_of(apart)));
        const EngineChoice refused = select_export_engine_for_items(context_for(&apart), {{&v, true}}, {}, "auto");
        QCOMPARE(refused.error, QStringLiteral("選択されたFFmpegエンジンで実機利用できるH.264エンコーダーがありません。"));
    }

    // While the audit is pending there is no engine to ask, and the same situation leads to three
    // different boxes, depending on the clip's features and on whether the encoder choice is
    // automatic or fixed.
    void pending_audit_explains_itself() {
        LayerState v = clip("v", ClipKind::Video);
        // The automatic choice reaches the engine selection, which waits.
        PlanOutcome outcome = configure_export_engine_plan(context_for(nullptr, true), {{&v, true}}, items(2),
                                                           profile("standard_mp4"), choice("auto_h264"), EncoderAvailability{});
        QVERIFY(!outcome.ok);
        QVERIFY(outcome.plan.empty());
        QCOMPARE(outcome.message->title, QStringLiteral("書き出しエンジンを使用できません"));
        QCOMPARE(outcome.message->text, QStringLiteral("書き出しに使用できるFFmpegエンジンがありません。"));
        // The details hold one line per item, headed by its output name. Both items appear, so
        // planning goes on after the first failure to collect the reasons.
        QCOMPARE(outcome.message->detailed,
                 QStringLiteral("out_1.mp4: FFmpegの機能を実機確認中です。完了後にもう一度書き出してください。\n"
                                "out_2.mp4: FFmpegの機能を実機確認中です。完了後にもう一度書き出してください。"));
        // A clip with a GPL-only feature turns it into the extension box.
        v.perspective_enabled = true;
        outcome = configure_export_engine_plan(context_for(nullptr, true), {{&v, true}}, items(1), profile("standard_mp4"),
                                               choice("auto_h264"), EncoderAvailability{});
        QCOMPARE(outcome.message->title, QStringLiteral("GPL版機能拡張が必要です"));
        QCOMPARE(outcome.message->informative,
                 QStringLiteral("使用中の機能:\n• 4点変形\n\nインストーラーから機能拡張を追加するか、書き出しをキャンセルしてください。"));
        // The use is named by clip as well: "V" is the upper-case name that clip() gives and "v"
        // the layer id.
        QVERIFY(outcome.message->detailed.endsWith("\n• 4点変形: V [v]"));
        // A fixed choice fails at the request, before any engine is asked.
        outcome = configure_export_engine_plan(context_for(nullptr, true), {{&v, true}}, items(1), profile("standard_mp4"),
                                               choice("h264_nvenc"), EncoderAvailability{});
        QCOMPARE(outcome.message->title, QStringLiteral("書き出しエンジン"));
        QCOMPARE(outcome.message->text, QStringLiteral("選択したエンコーダー h264_nvenc は実処理試験に合格していません。"));
    }

    // Here the audit is complete and the extension is simply absent. libx264 therefore has not
    // passed, and the text for the box combines the profile's need for the extension with the
    // encoder's own refusal as the detail.
    void gpl_profile_without_extension() {
        const DualFFmpegAudit audit = make_audit(healthy_lgpl(), missing_engine());
        LayerState v = clip("v", ClipKind::Video);
        const PlanOutcome outcome =
            configure_export_engine_plan(context_for(&audit), {{&v, true}}, items(1), profile("cpu_h264_mp4_gpl"),
                                         choice("libx264"), availability_of(audit));
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.message->title, QStringLiteral("GPL版機能拡張が必要です"));
        QVERIFY2(outcome.message->text.startsWith("CPU H.264 MP4（GPL）による書き出しには、検証済みGPL版機能拡張が必要です。"),
                 qPrintable(outcome.message->text));
        QVERIFY(outcome.message->text.endsWith("詳細: 選択したエンコーダー libx264 は実処理試験に合格していません。"));
        // A choice that is no candidate of the profile is refused by name.
        try {
            requested_export_encoder_key(profile("high_quality_mov"), choice("ffv1"), availability_of(audit), {});
            // Reached when the call returns normally, so a missing exception fails the test
            // instead of passing unnoticed.
            QFAIL("a choice outside the profile must be refused");
        } catch (const RuntimeError &e) {
            // The message names the choice by its label, not by the key "ffv1".
            QCOMPARE(e.message(), QStringLiteral("MOVではエンコーダー「FFV1（可逆）」を使用できません。"));
        }
    }

    // A plan that fails for want of a tested component says, with its box,
    // why that test did not pass: it could not finish in time, or it failed
    // and how.
    void failed_plan_says_why_its_tests_did_not_pass_data() {
        // The setup reads engine:component:outcome. "system:libx264:timeout" means one shared
        // system build whose libx264 test ran out of time; "basic" as the component stands for the
        // engine's basic run.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("profile_key");
        QTest::addColumn<QString>("choice_key");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("why");
        // The 4.0 seconds come from the 4000.0 ms in the verdict that the test body writes, so the
        // two must change together.
        const QString out_of_time = QStringLiteral("の確認は時間内に終わりませんでした（4.0秒で打ち切り）。重い処理が終わってから、もう一度お試しください。");
        const QString missing = QStringLiteral("required FFmpeg capabilities are unavailable; export was not started: ");
        QTest::newRow("one system build, libx264 out of time")
            << "system:libx264:timeout" << "standard_mp4" << "auto_h264" << missing + "libx264" << "libx264" + out_of_time;
        QTest::newRow("one system build, libx264 failed")
            << "system:libx264:failed" << "standard_mp4" << "auto_h264" << missing + "libx264"
            << QStringLiteral("libx264の確認に失敗しました: encode failed: exit=1; Unknown encoder");
        // The error speaks of H.264 encoders in general and names none, so the reason is what
        // tells the user that libopenh264 was the one cut off.
        QTest::newRow("OpenH264 out of time") << "standard:libopenh264:timeout" << "standard_mp4" << "auto_h264"
                                              << QStringLiteral("選択されたFFmpegエンジンで実機利用できるH.264エンコーダーがありません。")
                                              << "libopenh264" + out_of_time;
        QTest::newRow("blur filter out of time") << "standard:gblur:timeout" << "standard_mp4" << "auto_h264"
                                                 << missing + "gblur" << "gblur" + out_of_time;
        QTest::newRow("standard engine's basic run out of time")
            << "standard:basic:timeout" << "standard_mp4" << "auto_h264"
            << QStringLiteral("LGPL FFmpeg engine is not available; export was not started")
            << "FFmpegの基本動作" + out_of_time;
        // A fixed choice fails at the request check, hence an error about the chosen encoder
        // rather than about missing capabilities.
        QTest::newRow("chosen HEVC encoder out of time") << "system:libx265:timeout" << "cpu_hevc_mp4_gpl" << "libx265"
                                                         << QStringLiteral("選択したエンコーダー libx265 は実処理試験に合格していません。")
                                                         << "libx265" + out_of_time;
    }
    void failed_plan_says_why_its_tests_did_not_pass() {
        QFETCH(QString, setup);
        QFETCH(QString, profile_key);
        QFETCH(QString, choice_key);
        QFETCH(QString, error);
        QFETCH(QString, why);
        const QStringList parts = setup.split(':');
        EngineSpec standard = healthy_lgpl();
        EngineSpec extension = missing_engine();
        if (parts[0] == "system") {
            standard.root = "/usr/bin";
            standard.source = SOURCE_SYSTEM;
            standard.listed_encoders << "libx264";
            standard.passed_encoders = {"libx264", "ffv1"};
            extension = healthy_gpl();
            extension.root = "/usr/bin";
            extension.source = SOURCE_SYSTEM;
        }
        DualFFmpegAudit audit = make_audit(standard, extension);
        // A reference into the audit, so the edits below change what the plan sees. For the shared
        // build the verdict goes to the extension's record, although the clip uses no extension
        // feature.
        EngineAudit &engine = parts[0] == "system" ? *audit.gpl : *audit.lgpl;
        // Both verdicts are tests that ran and did not pass. The last flag marks running out of
        // time; left at its default, the diagnostic text becomes the reason.
        const CapabilityTest verdict = parts[2] == "timeout"
                                           ? CapabilityTest{true, true, false, "exit=-9; timeout; x", 4000.0, true}
                                           : CapabilityTest{true, true, false, "encode failed: exit=1; Unknown encoder", 9.0};
        if (parts[1] == "basic") {
            engine.basic_smoke = verdict;
            // The verdict is written after make_audit() has finished, so the availability flag has
            // to be cleared by hand to match the failed basic run.
            engine.available = false;
        } else if (COMMON.contains(parts[1])) {
            engine.filter_tests[parts[1]] = verdict;
        } else {
            engine.encoder_tests[parts[1]] = verdict;
        }
        LayerState v = clip("v", ClipKind::Video);
        // Blur is on in all rows so that gblur is required; it becomes the cause of the failure
        // just in the row where its own test is cut off.
        v.background_blur_enabled = true;
        // The availability is derived here, after the verdict was written, so it already lacks the
        // encoder that failed.
        const PlanOutcome outcome = configure_export_engine_plan(context_for(&audit), {{&v, true}}, items(1),
                                                                 profile(profile_key), choice(choice_key), availability_of(audit));
        QVERIFY(!outcome.ok);
        QVERIFY(outcome.message);
        QVERIFY2(outcome.error == error, qPrintable(outcome.error));
        QVERIFY2(outcome.message->informative.endsWith(why), qPrintable(outcome.message->informative));
        // The per-item details are checked for the automatic choice alone, because the fixed
        // choice is refused before any item is planned.
        if (choice_key == "auto_h264")
            QCOMPARE(outcome.message->detailed, "out_1.mp4: " + error + "\n" + why);
    }

    // The plain clip spans all three items; the bent one needs the missing extension and lies
    // exactly on the second item, so the first item could be planned by itself.
    void batch_is_planned_completely_or_not_at_all() {
        EngineSpec lgpl = healthy_lgpl();
        const DualFFmpegAudit audit = make_audit(lgpl, missing_engine());
        LayerState plain = clip("plain", ClipKind::Video, 0, 3000);
        LayerState bent = clip("bent", ClipKind::Image, 1000, 2000);
        bent.perspective_enabled = true;  // only the second item's range
        const std::vector<GatedClip> clips{{&plain, true}, {&bent, true}};
        const PlanOutcome outcome = configure_export_engine_plan(context_for(&audit), clips, items(3), profile("standard_mp4"),
                                                                 choice("auto_h264"), availability_of(audit));
        QVERIFY(!outcome.ok);
        QVERIFY2(outcome.plan.empty(), "one failed item empties the whole plan");
        QCOMPARE(outcome.error, QStringLiteral("GPL FFmpeg extension is not available; export was not started"));
        // The details start with out_2.mp4, so the first item had no failure. The bent clip starts
        // at 1000, where that item ends, and a shared edge is no overlap.
        QVERIFY(outcome.message->detailed.startsWith("out_2.mp4: GPL FFmpeg extension is not available"));
    }

    // An engine that passed its tests is still not usable without its files, so existence is
    // checked when the engine is selected and again when the planned executable is used.
    void missing_executables_and_kind_labels() {
        QTemporaryDir dir;
        EngineSpec lgpl = healthy_lgpl();
        lgpl.root = dir.path();
        DualFFmpegAudit audit = make_audit(lgpl, missing_engine());
        LayerState v = clip("v", ClipKind::Video);
        PlanContext context = context_for(&audit);
        // Without the stub the selection looks at the real file system, where the temporary folder
        // is still empty.
        context.file_exists = {};
        const EngineChoice none = select_export_engine_for_items(context, {{&v, true}}, {}, "auto");
        QCOMPARE(none.error, QStringLiteral("選択されたFFmpegエンジンの実行ファイルを確認できません。"));
        // One byte is enough: the files are looked for here and never run.
        write_bytes(dir.filePath("ffmpeg"), "x");
        write_bytes(dir.filePath("ffprobe"), "x");
        const EngineChoice found = select_export_engine_for_items(context, {{&v, true}}, {}, "auto");
        QVERIFY2(found.selection, qPrintable(found.error));
        QCOMPARE(active_export_binary(*found.selection, "ffprobe"), dir.filePath("ffprobe"));
        // Removed after the selection succeeded, so the refusal below must come from a new check
        // at the time of use.
        QFile::remove(dir.filePath("ffmpeg"));
        try {
            active_export_binary(*found.selection, "ffmpeg");
            QFAIL("a vanished planned executable must be refused");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.message(), QStringLiteral("選択済みのLGPL版 ffmpeg.exe が見つかりません。書き出しを中止しました。"
                                                 "FFmpeg構成を修復してから再実行してください。"));
        }
        // This selection has a kind but no engine behind it: the label needs the kind alone, while
        // there is no path to give. A null selection is labelled LGPL.
        EngineSelection gpl_selection;
        gpl_selection.kind = EngineKind::GPL;
        QCOMPARE(selection_kind_label(&gpl_selection), QStringLiteral("GPL"));
        QCOMPARE(selection_kind_label(nullptr), QStringLiteral("LGPL"));
        QVERIFY(!selection_binary(gpl_selection, "ffmpeg"));
    }

    // A usable name keeps its stem and takes the profile's extension. An unusable one is dropped
    // as a whole, not repaired, and replaced by the position padded to two digits: 3 gives
    // output_03, 12 gives output_12.
    void output_names_follow_the_profile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("queue_name");
        QTest::newRow("extension changes, stem kept") << "holiday.mp4" << 1 << "holiday.mov";
        // Just the last suffix is exchanged, so "clip.part.mp4" keeps ".part".
        QTest::newRow("path stripped") << "/tmp/x/clip.part.mp4" << 2 << "clip.part.mov";
        QTest::newRow("empty") << "  " << 3 << "output_03.mov";
        QTest::newRow("forbidden character") << "a:b.mp4" << 4 << "output_04.mov";
        // Windows reserves device names such as CON even when an extension follows, so "con.mp4"
        // cannot keep its stem.
        QTest::newRow("reserved device") << "con.mp4" << 5 << "output_05.mov";
        QTest::newRow("trailing dot") << "movie." << 12 << "output_12.mov";
    }
    void output_names_follow_the_profile() {
        QFETCH(QString, name);
        QFETCH(int, position);
        QFETCH(QString, queue_name);
        QCOMPARE(plan_queue_filename(name, position, profile("high_quality_mov")), queue_name);
        // The last argument is a fallback stem: "holiday.mp4" keeps its own, while the empty name
        // in the next check becomes "video_edited" with the profile's extension.
        QCOMPARE(plan_output_filename("holiday.mp4", profile("high_quality_mov"), "video_edited"), QStringLiteral("holiday.mov"));
        QCOMPARE(plan_output_filename("", profile("lossless_master_mkv"), "video_edited"), QStringLiteral("video_edited.mkv"));
    }
};

// The guiless main creates a QCoreApplication, so the test needs no display. The moc include after
// it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestExportEnginePlan)
#include "tst_export_engine_plan.moc"
