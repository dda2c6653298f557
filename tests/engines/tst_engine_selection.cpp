// Engine records, the capability map and the choice of one engine per export.
#include "engine_audit_fixtures.h"
#include "engines/ffmpeg_engines.h"

#include <QTest>

using namespace velmora;
using namespace velmora::engines;
using namespace velmora::testing;

namespace {

// These texts are compared whole with the exception message, so a wording change in the engine
// code must be repeated here. CAPS_MISSING ends in a colon and a space because the rows append the
// missing names, joined by a comma and a space.
const QString GPL_MISSING = QStringLiteral("GPL FFmpeg extension is not available; export was not started");
const QString LGPL_MISSING = QStringLiteral("LGPL FFmpeg engine is not available; export was not started");
const QString CAPS_MISSING = QStringLiteral("required FFmpeg capabilities are unavailable; export was not started: ");

}  // namespace

// Each private slot is a test case that Qt Test finds through the meta-object. A slot ending in
// _data runs first and fills a table, then the slot without that suffix runs once per row and
// reads the columns by name with QFETCH, so column names and types must match in both.
class TestEngineSelection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void selection_data() {
        QTest::addColumn<int>("lgpl_case");
        QTest::addColumn<int>("gpl_case");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QString>("encoder");  // "<none>" for absent
        QTest::addColumn<QString>("kind");     // chosen or required kind
        QTest::addColumn<QString>("error");    // empty: selection expected
        // The meaning depends on the error column. With an empty error it holds the
        // required_filters expected in the selection, otherwise the missing_capabilities expected
        // in the exception.
        QTest::addColumn<QStringList>("missing_or_filters");
        // Engine cases: 0 healthy, 1 missing, 2 available without paths,
        // 3 healthy but with failed tests (gblur, perspective, libx265, nvenc).
        const QString none = QStringLiteral("<none>");
        // Names are trimmed, lowercased, stripped of blanks and merged: " GBLUR " and "gblur"
        // become one entry, and the two blank strings vanish.
        QTest::newRow("normalised filters") << 0 << 1 << QStringList{" GBLUR ", "gblur", "", "  "} << none << "lgpl"
                                            << "" << QStringList{"gblur"};
        QTest::newRow("nothing needs the standard engine") << 0 << 1 << QStringList{} << none << "lgpl" << ""
                                                           << QStringList{};
        // Unlike the rows with none, this passes a real string of two spaces. It trims to nothing
        // and must count as no encoder, not as an unknown one.
        QTest::newRow("empty encoder") << 0 << 1 << QStringList{} << "  " << "lgpl" << "" << QStringList{};
        // Only the name that forces the GPL engine is reported. gblur is requested too but stays
        // out of the missing list.
        QTest::newRow("perspective without GPL") << 0 << 1 << QStringList{"perspective", "gblur"} << none << "gpl"
                                                 << GPL_MISSING << QStringList{"perspective"};
        // Filters and encoder end up in one list, normalised and sorted, so libx265 comes before
        // perspective.
        QTest::newRow("GPL encoder and filter without GPL")
            << 0 << 1 << QStringList{"Perspective"} << " LIBX265 " << "gpl" << GPL_MISSING
            << QStringList{"libx265", "perspective"};
        // An engine marked available but without paths cannot be started, so it gets the same
        // refusal as a missing one.
        QTest::newRow("GPL without paths") << 0 << 2 << QStringList{} << "libx264" << "gpl" << GPL_MISSING
                                           << QStringList{"libx264"};
        QTest::newRow("libx265 selects GPL") << 0 << 0 << QStringList{} << "libx265" << "gpl" << "" << QStringList{};
        // The standard engine is missing here, yet selection succeeds: once a GPL filter decides
        // the kind, tpad and aac are looked up on the GPL engine too.
        QTest::newRow("perspective selects GPL") << 1 << 0 << QStringList{"perspective", "tpad"} << "aac" << "gpl" << ""
                                                 << QStringList{"perspective", "tpad"};
        // The missing list is empty although gblur was requested. A missing standard engine is
        // reported by its message alone, while a missing GPL engine also names the capabilities
        // that need it.
        QTest::newRow("standard missing") << 1 << 0 << QStringList{"gblur"} << none << "lgpl" << LGPL_MISSING
                                          << QStringList{};
        QTest::newRow("standard without paths") << 2 << 0 << QStringList{} << none << "lgpl" << LGPL_MISSING
                                                << QStringList{};
        // In FFmpeg "copy" passes the stream through without encoding, so there is no encoder
        // whose listing or test could be demanded.
        QTest::newRow("stream copy needs no test") << 0 << 1 << QStringList{} << "COPY" << "lgpl" << ""
                                                   << QStringList{};
        // For an encoder in the audited set, being listed is not enough; it needs a passed test.
        // Compare the aac row below, where the listing alone suffices.
        QTest::newRow("listed audited encoder without test") << 0 << 1 << QStringList{} << "h264_nvenc" << "lgpl"
                                                             << CAPS_MISSING + "h264_nvenc" << QStringList{"h264_nvenc"};
        QTest::newRow("audited encoder failed") << 3 << 1 << QStringList{} << "h264_nvenc" << "lgpl"
                                                << CAPS_MISSING + "h264_nvenc" << QStringList{"h264_nvenc"};
        QTest::newRow("listed plain encoder") << 0 << 1 << QStringList{} << "aac" << "lgpl" << "" << QStringList{};
        QTest::newRow("unlisted plain encoder") << 0 << 1 << QStringList{} << "libmp3lame" << "lgpl"
                                                << CAPS_MISSING + "libmp3lame" << QStringList{"libmp3lame"};
        // tpad is accepted in the same request, so the error names just the filter that failed and
        // not the whole request.
        QTest::newRow("common filter failed its smoke") << 3 << 1 << QStringList{"gblur", "tpad"} << none << "lgpl"
                                                        << CAPS_MISSING + "gblur" << QStringList{"gblur"};
        // The unlisted encoder is sorted in among the unlisted and failed filters, and the message
        // joins the names in that same order. tpad is usable and therefore absent.
        QTest::newRow("unlisted filters sorted") << 3 << 1 << QStringList{"zscale", "gblur", "tpad"} << "libfoo"
                                                 << "lgpl" << CAPS_MISSING + "gblur, libfoo, zscale"
                                                 << QStringList{"gblur", "libfoo", "zscale"};
        // The GPL engine itself is usable here, so the refusal is about capabilities and not about
        // a missing extension.
        QTest::newRow("GPL filter failed") << 0 << 3 << QStringList{"perspective"} << none << "gpl"
                                           << CAPS_MISSING + "perspective" << QStringList{"perspective"};
        QTest::newRow("GPL encoder failed") << 0 << 3 << QStringList{} << "libx265" << "gpl"
                                            << CAPS_MISSING + "libx265" << QStringList{"libx265"};
        // The standard engine is healthy in this row, which shows that it is not used as a
        // substitute when the GPL engine is absent.
        QTest::newRow("GPL job never falls back to standard")
            << 0 << 1 << QStringList{} << "libx264" << "gpl" << GPL_MISSING << QStringList{"libx264"};
        QTest::newRow("standard job never moves to GPL")
            << 1 << 0 << QStringList{"gblur"} << "aac" << "lgpl" << LGPL_MISSING << QStringList{};
        // perspective forces the GPL engine, so h264_nvenc is judged by that engine's own test
        // results. perspective passes there, which leaves the encoder as the one missing name.
        QTest::newRow("hardware encoder on GPL engine is the GPL's own")
            << 0 << 0 << QStringList{"perspective"} << "h264_nvenc" << "gpl" << CAPS_MISSING + "h264_nvenc"
            << QStringList{"h264_nvenc"};
    }

    void selection() {
        QFETCH(int, lgpl_case);
        QFETCH(int, gpl_case);
        QFETCH(QStringList, filters);
        QFETCH(QString, encoder);
        QFETCH(QString, kind);
        QFETCH(QString, error);
        QFETCH(QStringList, missing_or_filters);

        // Builds an engine from a case number of the table. Case 1 drops the healthy spec
        // altogether. Case 3 moves gblur, perspective and libx265 from passed to failed, and adds
        // h264_nvenc as listed and failed. Case 0 falls through unchanged.
        auto spec = [](int which, bool gpl) {
            EngineSpec s = gpl ? healthy_gpl() : healthy_lgpl();
            if (which == 1) return missing_engine();
            if (which == 2) s.has_paths = false;
            if (which == 3) {
                s.passed_filters.removeAll("gblur");
                s.passed_filters.removeAll("perspective");
                s.failed_filters << "gblur" << "perspective";
                s.passed_encoders.removeAll("libx265");
                s.failed_encoders << "libx265" << "h264_nvenc";
                s.listed_encoders << "h264_nvenc";
            }
            return s;
        };
        const DualFFmpegAudit audit = make_audit(spec(lgpl_case, false), spec(gpl_case, true));
        // The marker keeps "no encoder given" (nullopt) apart from a blank encoder string, which
        // stays an engaged optional and has to be normalised by the selection.
        const std::optional<QString> requested =
            encoder == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(encoder);
        if (error.isEmpty()) {
            const EngineSelection selection = select_export_engine(audit, filters, requested);
            QCOMPARE(engine_kind_text(selection.kind), kind);
            QCOMPARE(selection.required_filters, missing_or_filters);
            // The selection stores the encoder normalised, so " LIBX265 " would become "libx265".
            // Without a request it holds an empty string.
            QCOMPARE(selection.requested_encoder, requested ? requested->trimmed().toLower() : QString());
            QCOMPARE(selection.reason, kind == "gpl" ? REASON_GPL : REASON_LGPL);
            // Compares pointers, not contents: the selection must hold the very engine object that
            // the audit owns.
            QCOMPARE(selection.engine.get(), audit.engine(selection.kind).get());
            QCOMPARE(selection.ffmpeg_path(), audit.engine(selection.kind)->paths->ffmpeg);
        } else {
            try {
                select_export_engine(audit, filters, requested);
                // Reached only when the call returned without throwing. Other exception types are
                // not caught below, so a refusal has to arrive as EngineUnavailableError.
                QFAIL("selection should have been refused");
            } catch (const EngineUnavailableError &e) {
                QCOMPARE(e.message(), error);
                QCOMPARE(engine_kind_text(e.required_kind), kind);
                QCOMPARE(e.missing_capabilities, missing_or_filters);
            }
        }
    }

    // Selection holds a shared engine, not a snapshot. The same query is false before the verdict
    // is stored and true afterwards, without selecting again.
    void selection_shares_the_engine_audit() {
        DualFFmpegAudit audit = make_audit(healthy_lgpl(), missing_engine());
        const EngineSelection selection = select_export_engine(audit, {"gblur"}, std::nullopt);
        QVERIFY(!selection.engine->encoder_available("h264_nvenc"));
        // A lazy encoder verdict stored later is seen through the selection.
        audit.lgpl->encoder_tests["h264_nvenc"] = CapabilityTest{true, true, true, "smoke passed", 2.0};
        QVERIFY(selection.engine->encoder_available(" H264_NVENC "));
        // The capability map reflects the engines' state at the time of the call, so the new
        // verdict shows up here as well.
        QVERIFY(audit.capabilities().value("h264_nvenc"));
        QCOMPARE(selection.ffprobe_path(), QStringLiteral("/opt/velmora/program/ffmpeg-lgpl/ffprobe"));
        // A default-constructed selection must answer with an empty path instead of failing.
        EngineSelection empty;
        QCOMPARE(empty.ffmpeg_path(), QString());
    }

    void error_merges_duplicate_names() {
        // The constructor sorts and merges the names itself, so b, a, b is stored as a, b whatever
        // order the caller used.
        const EngineUnavailableError e("x", EngineKind::GPL, {"b", "a", "b"});
        QCOMPARE(e.missing_capabilities, (QStringList{"a", "b"}));
    }

    // The comparison covers order as well as names, and the order is not alphabetical, so a new
    // key must be inserted here at its exact position. A default audit is enough because each key
    // is present even when its value is false.
    void capability_map_keys_in_order() {
        const QStringList expected{
            "lgpl_engine_available", "gpl_extension_installed", "gpl_engine_available",
            "filter_colorchannelmixer", "filter_gblur", "filter_lutyuv", "filter_setparams", "filter_perspective",
            "encoder_libx264", "encoder_libx265", "encoder_h264_amf", "encoder_h264_mf", "encoder_h264_nvenc",
            "encoder_h264_qsv", "encoder_hevc_amf", "encoder_hevc_nvenc", "encoder_hevc_qsv", "encoder_libopenh264",
            "encoder_ffv1", "encoder_prores_ks", "color_adjust", "temperature_tint", "background_blur",
            "drop_shadow", "perspective", "cpu_h264", "cpu_hevc", "high_quality_mov", "lossless_master_mkv",
            "h264_amf", "h264_mf", "h264_nvenc", "h264_qsv", "hevc_amf", "hevc_nvenc", "hevc_qsv"};
        // Checks the list above: 3 engine keys, 5 filters, 12 encoders, 5 effects, 4 software
        // formats and 7 hardware encoders. The same total is expected again in dictionary_forms.
        QCOMPARE(expected.size(), 36);
        DualFFmpegAudit audit;
        QCOMPARE(audit.capabilities().keys(), expected);
        QCOMPARE(AUDITED_ENCODERS.size(), std::size_t(12));
    }

    void capability_map_unavailable_engines() {
        // Both engines unavailable, the GPL one installed and with passing
        // test entries: only gpl_extension_installed may be true.
        EngineSpec gpl = healthy_gpl();
        // Only the available flag is cleared; the installed flag and the passing entries stay, so
        // the two flags are seen to be independent.
        gpl.available = false;
        DualFFmpegAudit audit = make_audit(missing_engine(), gpl);
        // Passing entries are planted on the missing standard engine to prove that a passed test
        // counts for nothing while its engine is unavailable.
        for (const auto &name : HARDWARE_ENCODERS) audit.lgpl->encoder_tests[name] = CapabilityTest{true, true, true, "smoke passed", 0.0};
        for (const auto &[key, value] : audit.capabilities())
            QCOMPARE(value, key == QLatin1String("gpl_extension_installed"));
        // Clearing this flag must turn off the last true key, which leaves the whole map false.
        audit.gpl->installed = false;
        for (const auto &[key, value] : audit.capabilities()) QVERIFY2(!value, qPrintable(key));
    }

    void capability_map_values() {
        EngineSpec lgpl = healthy_lgpl();
        lgpl.passed_filters = {"gblur", "lutyuv"};  // colorchannelmixer not passed
        EngineSpec gpl = healthy_gpl();
        // The GPL engine gets a passing h264_nvenc on purpose, so that the false hardware keys
        // below cannot be explained by a missing pass.
        gpl.passed_encoders << "h264_nvenc" << "ffv1";
        gpl.passed_filters = {"perspective"};
        const CapabilityMap caps = make_audit(lgpl, gpl).capabilities();
        QVERIFY(caps.value("lgpl_engine_available"));
        QVERIFY(caps.value("gpl_engine_available"));
        QVERIFY(caps.value("color_adjust"));
        QVERIFY(caps.value("background_blur"));
        QVERIFY(!caps.value("temperature_tint"));
        // gblur has passed, as background_blur shows, but one missing filter is enough to switch
        // off an effect that needs two.
        QVERIFY(!caps.value("drop_shadow"));  // needs colorchannelmixer and gblur
        QVERIFY(caps.value("perspective"));
        QVERIFY(caps.value("cpu_h264"));
        QVERIFY(caps.value("cpu_hevc"));
        QVERIFY(caps.value("lossless_master_mkv"));
        QVERIFY(caps.value("high_quality_mov"));
        QVERIFY(caps.value("encoder_libopenh264"));
        // Hardware keys describe the standard engine only.
        QVERIFY(!caps.value("h264_nvenc"));
        QVERIFY(!caps.value("encoder_h264_nvenc"));
        // The GPL engine's gblur is not the standard engine's.
        EngineSpec only_gpl_gblur = healthy_lgpl();
        // With the standard engine's passes emptied and a healthy GPL engine beside it,
        // filter_gblur must still be false.
        only_gpl_gblur.passed_filters.clear();
        QVERIFY(!make_audit(only_gpl_gblur, healthy_gpl()).capabilities().value("filter_gblur"));
    }

    // Filter availability needs both a passing entry and an available engine. The entry is set
    // first and the engine flag afterwards, so each condition is seen on its own.
    void availability_needs_engine_and_entry() {
        EngineAudit audit(EngineKind::LGPL);
        audit.listed_filters = {"gblur"};
        audit.filter_tests["gblur"] = CapabilityTest{true, true, true, "smoke passed", 0.0};
        QVERIFY(!audit.filter_available("gblur"));  // engine not available
        audit.available = true;
        QVERIFY(audit.filter_available("  GBlur "));
        // The same rule refuses the listed but untested h264_nvenc in selection_data.
        audit.listed_encoders = {"h264_qsv"};
        QVERIFY(!audit.encoder_available("h264_qsv"));  // listed but never tested
    }

    void diagnostic_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::addColumn<bool>("timed_out");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("expected");
        // Lines are trimmed and blank ones skipped before the last three are taken. Of one, two,
        // three and four, the first is dropped, and the carriage return after three goes with the
        // trimming.
        QTest::newRow("last three output lines") << 1 << "one\n  two \n\nthree\r\nfour\n" << "" << false << false
                                                 << "exit=1; two | three | four";
        // Error output replaces standard output; the two are not joined, so "out" does not appear.
        QTest::newRow("error preferred") << 2 << "out" << "bad thing\n" << false << false << "exit=2; bad thing";
        QTest::newRow("nothing") << 0 << "" << "" << false << false << "exit=0; no diagnostic output";
        QTest::newRow("blank only") << 0 << "  \n \n" << "" << false << false << "exit=0; no diagnostic output";
        QTest::newRow("timeout") << -9 << "" << "slow" << true << false << "exit=-9; timeout; slow";
        // Both flags are set, but only the word cancelled is printed and timeout is left out.
        QTest::newRow("cancelled wins") << -1 << "" << "FFmpeg audit cancelled" << true << true
                                        << "exit=-1; cancelled; FFmpeg audit cancelled";
        // The limit applies to the output text, not to the prefix: 600 characters become 500, and
        // "exit=1; " comes on top.
        QTest::newRow("cut to 500") << 1 << "" << QString(600, 'x') << false << false
                                    << "exit=1; " + QString(500, 'x');
    }

    void diagnostic() {
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(bool, timed_out);
        QFETCH(bool, cancelled);
        QFETCH(QString, expected);
        // The fields are filled by position. timed_out and cancelled are neighbouring bools, so
        // swapping them would still compile and only the expected texts would reveal it.
        ToolResult r{"/x/ffmpeg", {"-version"}, code, out, err, timed_out, cancelled, 0.0};
        QCOMPARE(r.diagnostic(), expected);
        // Exit code zero alone is not success; a timeout or a cancellation must rule it out too.
        QCOMPARE(r.succeeded(), code == 0 && !timed_out && !cancelled);
    }

    // Text is trimmed, including a trailing newline, and compared without case. Unknown or empty
    // text throws and does not fall back to a default kind.
    void engine_kind_texts() {
        QCOMPARE(_engine_kind(" LGPL "), EngineKind::LGPL);
        QCOMPARE(_engine_kind("gpl\n"), EngineKind::GPL);
        QVERIFY_THROWS_EXCEPTION(ValueError, _engine_kind("nonfree"));
        QVERIFY_THROWS_EXCEPTION(ValueError, _engine_kind(""));
        DualFFmpegAudit audit;
        // The text and enum overloads both return the audit's own engine objects, hence the
        // pointer comparison.
        QCOMPARE(audit.engine(" Gpl").get(), audit.gpl.get());
        QCOMPARE(audit.engine(EngineKind::LGPL).get(), audit.lgpl.get());
        QVERIFY_THROWS_EXCEPTION(ValueError, audit.engine("both"));
    }

    void dictionary_forms() {
        EngineAudit audit(EngineKind::GPL);
        // More decimals than the output keeps: 12.34567 must come out as 12.346, rounded to three
        // places.
        audit.duration_ms = 12.34567;
        // Given out of order so that the sorted array in the dictionary is a real check.
        audit.listed_filters = {"tpad", "gblur"};
        // An issue's first field decides whether errors() or warnings() returns it, and its third
        // field is the text returned.
        audit.issues.push_back({"error", "hash_mismatch", "ffmpeg differs"});
        audit.issues.push_back({"warning", "smoke_not_run", "skipped"});
        audit.buildconf = "--enable-gpl";
        const Json d = audit.to_dict();
        QStringList keys;
        // Collects the keys in iteration order. The expected list is not alphabetical, so Json has
        // to preserve insertion order.
        for (auto it = d.begin(); it != d.end(); ++it) keys << QString::fromStdString(it.key());
        QCOMPARE(keys, (QStringList{"kind", "paths", "present", "installed", "available", "cancelled", "status",
                                    "audited_at_utc", "duration_ms", "binary_sha256", "binary_sizes",
                                    "hash_manifest_path", "hash_manifest_verified", "static_evidence_used",
                                    "ffmpeg_version_line", "ffprobe_version_line", "version", "buildconf_sha256",
                                    "license_mode", "listed_filters", "listed_encoders", "filter_tests",
                                    "encoder_tests", "basic_smoke", "issues"}));
        QVERIFY(d["kind"] == Json("gpl"));
        QVERIFY(d["paths"].is_null());
        QCOMPARE(d["duration_ms"].get<double>(), 12.346);
        QVERIFY(d["listed_filters"] == Json::array({"gblur", "tpad"}));
        QVERIFY(d["basic_smoke"]["detail"] == Json("not run"));
        QVERIFY(d["status"] == Json("not_installed"));
        QVERIFY(d["license_mode"] == Json("unknown"));
        QCOMPARE(audit.errors(), QStringList{"ffmpeg differs"});
        QCOMPARE(audit.warnings(), QStringList{"skipped"});
        // The short form carries only buildconf_sha256. Passing true adds the full buildconf text
        // and puts license_text last.
        const Json full = audit.to_dict(true);
        QVERIFY(full["buildconf"] == Json("--enable-gpl"));
        QCOMPARE(std::prev(full.end()).key(), std::string("license_text"));

        DualFFmpegAudit dual;
        // One cancelled engine is enough to make the whole dual audit count as cancelled.
        dual.gpl->cancelled = true;
        QVERIFY(dual.cancelled());
        const Json dd = dual.to_dict();
        QCOMPARE(dd.begin().key(), std::string("audited_at_utc"));
        QCOMPARE(dd["capabilities"].size(), std::size_t(36));
        // The nested engine dictionaries use the short form, without the full build configuration.
        QVERIFY(!dd["lgpl"].contains("buildconf"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_GUILESS_MAIN(TestEngineSelection)
#include "tst_engine_selection.moc"
