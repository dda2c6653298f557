// What the audit lets the editor offer: capability answers, the encoders that
// passed, the encoder summary, the gated effect controls, clips that need the
// extension engine, and the notice throttle.
#include "engine_audit_fixtures.h"
#include "engines/audit_workers.h"
#include "engines/feature_gating.h"

#include <QTest>

#include <cmath>

using namespace velmora;
using namespace velmora::engines;
using namespace velmora::testing;

namespace {

// Marks every text as translated, so that tests see which pieces were.
QString mark(const QString &text) { return QStringLiteral("<") + text + QStringLiteral(">"); }

// The upper-case name lets a test tell a clip's name from its id: "v1" is reported with the name
// "V1".
LayerState gating_clip(const QString &id, ClipKind kind, std::int64_t start = 0, std::int64_t end = 1000) {
    LayerState s;
    s.layer_id = id;
    s.name = id.toUpper();
    s.kind = kind;
    s.start_ms = start;
    s.end_ms = end;
    return s;
}

}  // namespace

// The slots share no fields and build their own audits. Tables carry the rows where one check is
// repeated with different input, and mark() makes visible which parts of a text went through
// translation.
class TestFeatureGating : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A null audit answers no to everything, so the editor offers nothing before there are
    // results. The later parts take one filter away and follow which features fall with it.
    void capability_answers() {
        QVERIFY(!ffmpeg_feature_available(nullptr, "color_adjust"));
        QVERIFY(!restricted_feature_available(nullptr, "perspective"));
        QVERIFY(engine_capabilities(nullptr).empty());

        const DualFFmpegAudit healthy = make_audit(healthy_lgpl(), healthy_gpl());
        for (const QString feature : {"color_adjust", "temperature_tint", "background_blur", "drop_shadow", "perspective"})
            QVERIFY2(ffmpeg_feature_available(&healthy, feature), qPrintable(feature));
        QVERIFY(restricted_feature_available(&healthy, "perspective"));
        QVERIFY2(!restricted_feature_available(&healthy, "color_adjust"), "only GPL filter features are restricted");
        // An unknown feature name is answered with no rather than with an error.
        QVERIFY(!ffmpeg_feature_available(&healthy, "unknown"));

        EngineSpec blurless = healthy_lgpl();
        // The filter moves from passed to failed; both lists are changed so that the spec does not
        // contradict itself.
        blurless.passed_filters.removeAll("gblur");
        blurless.failed_filters << "gblur";
        const DualFFmpegAudit no_blur = make_audit(blurless, missing_engine());
        QVERIFY(ffmpeg_feature_available(&no_blur, "color_adjust"));
        QVERIFY(!ffmpeg_feature_available(&no_blur, "background_blur"));
        QVERIFY2(!ffmpeg_feature_available(&no_blur, "drop_shadow"), "the shadow needs the blur too");
        QVERIFY(!restricted_feature_available(&no_blur, "perspective"));
    }

    void encoders_that_passed() {
        EngineSpec lgpl = healthy_lgpl();
        lgpl.passed_encoders << "h264_nvenc" << "hevc_nvenc" << "libx264";
        EngineSpec gpl = healthy_gpl();
        // This encoder passes on the extension engine alone, so it must be absent from the result
        // below. hevc_nvenc is absent too, although it passed on the standard engine.
        gpl.passed_encoders << "h264_qsv";
        const DualFFmpegAudit audit = make_audit(lgpl, gpl);
        // Hardware and export encoders follow the standard engine, the CPU
        // H.264/HEVC encoders the extension engine; HEVC hardware never counts.
        QCOMPARE(encoders_from_engine_audit(audit),
                 (QStringList{"h264_nvenc", "libopenh264", "libx264", "libx265", "prores_ks", "ffv1"}));
        QVERIFY(encoders_from_engine_audit(make_audit(missing_engine(), missing_engine())).isEmpty());
    }

    // The recheck state travels through the table as an int and is cast back in encoder_summary().
    // Angle brackets in the expected texts come from mark(): the encoder names have none, so they
    // are not translated.
    void encoder_summary_data() {
        QTest::addColumn<QStringList>("encoders");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<int>("recheck");
        QTest::addColumn<QString>("expected");
        const int none = int(RecheckState::None);
        QTest::newRow("none") << QStringList{} << false << false << none << "<利用可能なH.264エンコーダーなし>";
        QTest::newRow("none, hardware pending") << QStringList{} << true << false << none
                                                << "<利用可能なH.264エンコーダーなし><（ハードウェアを逐次確認中）>";
        // The input order is deliberately mixed: the summary follows its own fixed order, so NVENC
        // comes first although it was passed last.
        QTest::newRow("fixed order") << QStringList{"ffv1", "libx264", "h264_mf", "h264_nvenc"} << false << false << none
                                     << "NVENC / Media Foundation / libx264 (GPL) / FFV1";
        // Two remarks can follow the names, the shared build before the pending hardware, and each
        // is translated as a piece of its own.
        QTest::newRow("one system build") << QStringList{"libx264", "libx265", "prores_ks", "ffv1"} << true << true << none
                                          << "libx264 (GPL) / libx265 (GPL) / ProRes / FFV1"
                                             "<（システムのFFmpegが標準版と機能拡張を兼用）><（ハードウェアを逐次確認中）>";
        // Tests that ran out of time are no missing encoder: the summary says
        // they wait for their check, or are being checked.
        QTest::newRow("tests waiting to be made again") << QStringList{"ffv1"} << false << false << int(RecheckState::Waiting)
                                                        << "FFV1<（時間内に終わらなかった確認は後でやり直します）>";
        QTest::newRow("tests being made again") << QStringList{} << false << false << int(RecheckState::Running)
                                                << "<利用可能なH.264エンコーダーなし><（時間内に終わらなかった確認をやり直し中）>";
    }
    void encoder_summary() {
        QFETCH(QStringList, encoders);
        QFETCH(bool, pending);
        QFETCH(bool, shared);
        QFETCH(int, recheck);
        QFETCH(QString, expected);
        QCOMPARE(encoder_summary_text(encoders, pending, shared, mark, RecheckState(recheck)), expected);
    }

    // The audit column names a case for gates(): "none" passes a null audit, "empty" an audit in
    // which both engines are missing. Pending and failed differ just in the flag, and the flag
    // decides whether the user reads "being checked" or "missing".
    void gates_data() {
        QTest::addColumn<QString>("audit");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("saved_perspective");
        QTest::addColumn<bool>("common_available");
        QTest::addColumn<bool>("perspective_available");
        QTest::addColumn<QString>("common_text");
        QTest::addColumn<bool>("section_visible");
        QTest::newRow("pending") << "none" << true << false << false << false << COMMON_FEATURE_PENDING_NOTE << false;
        QTest::newRow("failed audit") << "none" << false << false << false << false << COMMON_FEATURE_MISSING_NOTE << false;
        QTest::newRow("no engines") << "empty" << false << false << false << false << COMMON_FEATURE_MISSING_NOTE << false;
        // A project that already has perspective values keeps the section visible without the
        // extension, so the values are not hidden from the user. The control itself and its reset
        // stay unavailable.
        QTest::newRow("standard only, saved perspective") << "lgpl" << false << true << true << false << COLOR_AVAILABLE_TOOLTIP
                                                          << true;
        QTest::newRow("both engines") << "both" << false << false << true << true << COLOR_AVAILABLE_TOOLTIP << true;
    }
    void gates() {
        QFETCH(QString, audit);
        QFETCH(bool, pending);
        QFETCH(bool, saved_perspective);
        QFETCH(bool, common_available);
        QFETCH(bool, perspective_available);
        QFETCH(QString, common_text);
        QFETCH(bool, section_visible);
        // Stays empty for "none", which turns into the null pointer passed to feature_gates().
        std::optional<DualFFmpegAudit> record;
        if (audit == "empty") record = make_audit(missing_engine(), missing_engine());
        if (audit == "lgpl") record = make_audit(healthy_lgpl(), missing_engine());
        if (audit == "both") record = make_audit(healthy_lgpl(), healthy_gpl());
        const FeatureGates g = feature_gates(record ? &*record : nullptr, pending, saved_perspective);
        for (const FeatureGate *gate : {&g.color, &g.blur, &g.shadow}) {
            QCOMPARE(gate->available, common_available);
            // An available feature has an empty note; the text for that case is in the tooltip
            // instead.
            QCOMPARE(gate->note, common_available ? QString() : common_text);
            // The leading sign is added outside the translation, and an empty note gets no sign,
            // so an available control shows no stray "※".
            QCOMPARE(gate_note_text(*gate, mark), common_available ? QString() : "※ <" + common_text + ">");
        }
        QCOMPARE(g.color.tooltip, common_text);
        QCOMPARE(g.blur.tooltip, common_available ? BLUR_AVAILABLE_TOOLTIP : common_text);
        QCOMPARE(g.perspective.available, perspective_available);
        // The perspective gate gives the extension note even in the pending row, where the common
        // features say that they are being checked.
        QCOMPARE(g.perspective.tooltip, perspective_available ? QString() : GPL_FEATURE_NOTE);
        // With an empty translator the note is used as it stands.
        QCOMPARE(gate_note_text(g.perspective, {}), perspective_available ? QString() : "※ " + GPL_FEATURE_NOTE);
        QCOMPARE(g.perspective_section_visible, section_visible);
        QCOMPARE(g.perspective_reset_enabled, perspective_available);
    }

    // A feature whose test ran out of time is being checked, not missing;
    // one that also needs a failed filter is missing.
    void unfinished_tests_gate_as_being_checked_data() {
        QTest::addColumn<QStringList>("unfinished");  // "lgpl:<filter>", "gpl:<filter>", "lgpl:basic"
        QTest::addColumn<QStringList>("failed");      // standard engine filters that failed
        QTest::addColumn<QString>("expected");        // color, blur, shadow, perspective: A available, C checked, M missing
        QTest::newRow("blur unfinished") << QStringList{"lgpl:gblur"} << QStringList{} << "ACCA";
        QTest::newRow("colour unfinished") << QStringList{"lgpl:lutyuv"} << QStringList{} << "CAAA";
        // The shadow needs both the blur and the mixer. One failed and one unfinished filter make
        // it missing, since finishing the open test could not bring it back; colour needs the
        // mixer without the blur and is still being checked.
        QTest::newRow("shadow: blur failed, mixer unfinished") << QStringList{"lgpl:colorchannelmixer"}
                                                               << QStringList{"gblur"} << "CMMA";
        QTest::newRow("standard engine's basic run unfinished") << QStringList{"lgpl:basic"} << QStringList{} << "CCCA";
        QTest::newRow("perspective unfinished") << QStringList{"gpl:perspective"} << QStringList{} << "AAAC";
    }
    void unfinished_tests_gate_as_being_checked() {
        QFETCH(QStringList, unfinished);
        QFETCH(QStringList, failed);
        QFETCH(QString, expected);
        EngineSpec lgpl = healthy_lgpl();
        for (const QString &name : failed) {
            lgpl.passed_filters.removeAll(name);
            lgpl.failed_filters << name;
        }
        DualFFmpegAudit audit = make_audit(lgpl, healthy_gpl());
        // The last flag marks a test that ran out of time. Without it the same result would count
        // as a plain failure, and the gates would say missing.
        const CapabilityTest timed_out{true, true, false, "exit=-9; timeout; no diagnostic output", 4000.0, true};
        for (const QString &entry : unfinished) {
            // "lgpl:gblur" splits into the engine and the test. The reference points into the
            // audit, so the results are changed in place after make_audit() built them.
            EngineAudit &engine = *audit.engine(entry.section(':', 0, 0));
            const QString name = entry.section(':', 1);
            if (name == "basic") {
                engine.basic_smoke = timed_out;
                // Cleared by hand, because the basic result is overwritten after the engine's
                // availability was set.
                engine.available = false;
            } else {
                engine.filter_tests[name] = timed_out;
            }
        }
        QVERIFY(audit.has_unfinished_tests());
        const FeatureGates g = feature_gates(&audit, false, false);
        // The order must match the four letters of the expected string and the notes below:
        // colour, blur, shadow, perspective.
        const FeatureGate *gates[] = {&g.color, &g.blur, &g.shadow, &g.perspective};
        const QString missing_notes[] = {COMMON_FEATURE_MISSING_NOTE, COMMON_FEATURE_MISSING_NOTE,
                                         COMMON_FEATURE_MISSING_NOTE, GPL_FEATURE_NOTE};
        for (int i = 0; i < 4; ++i) {
            const QChar want = expected.at(i);
            QCOMPARE(gates[i]->available, want == 'A');
            QCOMPARE(gates[i]->unconfirmed, want == 'C');
            if (want == 'C') QCOMPARE(gates[i]->note, COMMON_FEATURE_PENDING_NOTE);
            if (want == 'C') QCOMPARE(gates[i]->tooltip, COMMON_FEATURE_PENDING_NOTE);
            if (want == 'M') QCOMPARE(gates[i]->note, missing_notes[i]);
        }
        // Until the check, the capability itself is off.
        QCOMPARE(ffmpeg_feature_available(&audit, "background_blur"), expected.at(1) == 'A');
    }

    // There is a text just for a test that ran and did not pass. A passed test gives an empty
    // string, and so does one that never ran, such as an encoder the build does not list.
    void check_failure_texts_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<CapabilityTest>("test");
        QTest::addColumn<QString>("expected");
        QTest::newRow("passed") << "gblur" << CapabilityTest{true, true, true, "smoke passed", 12.0} << "";
        QTest::newRow("never ran") << "h264_nvenc" << CapabilityTest{false, false, false, "not listed", 0.0} << "";
        QTest::newRow("failed") << "libx264"
                                << CapabilityTest{true, true, false, "encode failed: exit=1; Unknown encoder", 30.0}
                                << "<failed>libx264|encode failed: exit=1; Unknown encoder";
        // The time is stored in milliseconds and shown in seconds with one decimal, so 8042.0
        // becomes 8.0. The diagnostic text is left out in this case.
        QTest::newRow("ran out of time") << "FFmpegの基本動作"
                                         << CapabilityTest{true, true, false, "exit=-9; timeout; x", 8042.0, true}
                                         << "<out of time>FFmpegの基本動作|8.0";
    }
    void check_failure_texts() {
        QFETCH(QString, label);
        QFETCH(CapabilityTest, test);
        QFETCH(QString, expected);
        // The template is translated; the label and the values are not.
        const Translate marked_template = [](const QString &text) {
            const QString which = text == CHECK_FAILED_TEXT      ? QStringLiteral("<failed>")
                                  : text == CHECK_TIMED_OUT_TEXT ? QStringLiteral("<out of time>")
                                                                 : QStringLiteral("<?>");
            return which + QStringLiteral("{0}|{1}");
        };
        QCOMPARE(check_failure_text(label, test, marked_template), expected);
    }

    // The corner rows pin the tolerance around a corner's default: a deviation of 0.0006 counts as
    // saved, one of 0.0004 does not.
    void saved_perspective_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("saved");
        QTest::newRow("defaults") << "" << 0.0 << false;
        QTest::newRow("switched on") << "enabled" << 1.0 << true;
        QTest::newRow("corner moved") << "tr_x" << 1.0006 << true;
        QTest::newRow("corner within tolerance") << "bl_y" << 0.9996 << false;
        // Comparisons with NaN are false, so a plain "deviation greater than tolerance" would miss
        // this value; the row requires it to count as saved.
        QTest::newRow("corner not a number") << "tl_x" << std::nan("") << true;
    }
    void saved_perspective() {
        QFETCH(QString, field);
        QFETCH(double, value);
        QFETCH(bool, saved);
        LayerState s = gating_clip("a", ClipKind::Video);
        if (field == "enabled") s.perspective_enabled = true;
        if (field == "tr_x") s.perspective_tr_x = value;
        if (field == "bl_y") s.perspective_bl_y = value;
        if (field == "tl_x") s.perspective_tl_x = value;
        QCOMPARE(state_has_saved_perspective(&s), saved);
        QVERIFY(!state_has_saved_perspective(nullptr));
    }

    // Uses are counted more strictly than saved values: a clip counts when perspective is switched
    // on, and moved corners alone are not enough, though state_has_saved_perspective() accepts
    // them.
    void restricted_uses() {
        LayerState video = gating_clip("v1", ClipKind::Video, 0, 1000);
        video.perspective_enabled = true;
        LayerState text = gating_clip("t1", ClipKind::Text, 0, 1000);
        text.perspective_enabled = true;  // text clips never count
        LayerState hidden = gating_clip("i1", ClipKind::Image, 2000, 3000);
        hidden.perspective_enabled = true;
        LayerState corners = gating_clip("s1", ClipKind::Shape, 0, 1000);
        corners.perspective_tl_x = 0.2;  // corner values alone do not count
        const std::vector<GatedClip> clips{{&video, true}, {&text, true}, {&hidden, false}, {&corners, true}};

        const auto ids = [](const std::vector<RestrictedFeatureUse> &uses) {
            QStringList out;
            for (const auto &use : uses) out << use.layer_id;
            return out;
        };
        QCOMPARE(ids(restricted_feature_uses(clips, {})), QStringList{"v1"});
        // The third argument lets hidden clips in, so i1 joins v1. Text and corner-only clips stay
        // out even then.
        QCOMPARE(ids(restricted_feature_uses(clips, {}, true)), (QStringList{"v1", "i1"}));
        // The range 1500 to 2500 overlaps i1 at 2000 to 3000, but v1 has ended at 1000.
        QCOMPARE(ids(restricted_feature_uses(clips, {{1500, 2500}}, true)), QStringList{"i1"});
        // The range touches the end of v1 at 1000 and the start of i1 at 2000. Touching is not
        // overlapping, so the result is empty.
        QCOMPARE(ids(restricted_feature_uses(clips, {{1000, 2000}}, true)), QStringList{});
        const auto uses = restricted_feature_uses(clips, {}, true);
        QCOMPARE(uses.front(), (RestrictedFeatureUse{"perspective", "4点変形", "v1", "V1", {}}));

        // The start of the first range is raised from -50 to 0. The others vanish: 300 to 300 is
        // empty, 500 to 400 runs backwards, and -10 to -1 lies wholly before zero.
        QCOMPARE(export_ranges({{-50, 100}, {300, 300}, {500, 400}, {-10, -1}}), (std::vector<TimeRange>{{0, 100}}));
    }

    void use_detail_and_warning_texts() {
        // The uses are given with z9 before a1 and with one unnamed clip, to test the order and
        // the replacement name.
        std::vector<RestrictedFeatureUse> uses{{"perspective", "4点変形", "z9", "", {}},
                                               {"perspective", "4点変形", "a1", "Title", {"角度", "補間"}}};
        // The lines keep the order of the input. Feature, settings and the replacement for a
        // missing name are translated, but the user's own title is not.
        QCOMPARE(restricted_use_detail(uses, mark),
                 QStringLiteral("• <4点変形>: <名称なし> [z9]\n• <4点変形> (<角度>, <補間>): Title [a1]"));
        // The signature is ordered by layer id, unlike the detail text, so the same set of uses
        // gives the same signature in whatever order it was found.
        const QList<std::pair<QString, QString>> expected{{"a1", "perspective"}, {"z9", "perspective"}};
        QCOMPARE(restricted_warning_signature(uses), expected);
        // Two clips use the feature, yet it is listed once, because this text is about features
        // and not about clips.
        QCOMPARE(restricted_warning_informative_text(uses, {}),
                 QStringLiteral("・4点変形\n\n設定値は変更せず保持しています。完成動画を正しく書き出すには、インストーラーからGPL版機能拡張を追加してください。"));
    }

    void notice_throttle() {
        NoticeThrottle throttle;
        // A known starting point, 50 s before the first notice, so that the first call is certain
        // to be outside the throttle.
        throttle.set_last_at(50.0);
        QVERIFY(throttle.allow(100.0));
        QVERIFY2(!throttle.allow(100.3), "a second notice 0.3 s later is dropped");
        // The dropped notice at 100.3 must not restart the wait. Counted from there the gap would
        // be 0.3 s and this one would be dropped too; counted from 100.0 it is 0.6 s.
        QVERIFY2(throttle.allow(100.6), "a third notice 0.6 s after the first shows");
        QCOMPARE(throttle.last_at(), 100.6);
        // The wait now runs from 100.6, the last notice shown, so 0.4 s later is still too early.
        QVERIFY(!throttle.allow(101.0));
    }
};

// No display is needed, as the main creates a QCoreApplication. The moc include must follow,
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestFeatureGating)
#include "tst_feature_gating.moc"
