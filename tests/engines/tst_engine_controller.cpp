// The engine controller on a fake host: the audit lifecycle (pending,
// ready, failed, during shutdown), the lazy hardware encoder test, the
// project warning once per set of features, the throttled notices and the
// missing-engine warning.  The audits are records built in code.

#include "engines/engine_audit_fixtures.h"
#include "support/fake_host_services.h"
#include "engines/engine_controller.h"
#include "engines/engine_fixtures.h"

#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::engines;
using namespace velmora::testing;

namespace {

// Stands in for the window: the const methods answer from plain members, and the callbacks append
// what they were given to lists. A test can then compare a whole list, which catches an extra or
// repeated call as well as a missing one.
class FakeEngineHost : public EngineHost {
public:
    // Time for the controller comes from this number, which moves when a test assigns it.
    // Throttles and deadlines can therefore be checked at exact distances without sleeping; timers
    // of the event loop still run in real time.
    double clock = 100.0;
    FakeHostServices services;

    FakeEngineHost() {
        // The lambda holds this host's address, so a copied or moved host would keep reading the
        // clock of the old object. The tests build the host in place and leave it there.
        services.clock = [this] { return clock; };
    }
    // gated_clips() hands out pointers to these elements, so adding a clip may invalidate pointers
    // obtained earlier.
    std::vector<LayerState> clips;  // all visual and enabled
    QStringList encoder_infos;
    QStringList log;
    QStringList started_workers;
    int finished_workers = 0;
    // Icon, message and whether the caller asked to wait, in the order the boxes were requested.
    QList<std::tuple<MessageIcon, PlanMessage, bool>> boxes;

    QString translate(const QString &text) const override { return text; }
    // Fills the numbered places one after the other: "{0} of {1}" with the values 3 and 5 becomes
    // "3 of 5". A place without a value stays as it is, and a value that itself contains "{1}"
    // would be filled by the next round.
    QString translate_format(const QString &template_text, const QStringList &values) const override {
        QString out = template_text;
        for (int i = 0; i < values.size(); ++i) out.replace(QStringLiteral("{%1}").arg(i), values[i]);
        return out;
    }
    // An empty detail adds no trailing space, so a test can compare the entry with the bare
    // category, as it does for "ffmpeg-engine-audit".
    void mark_worker_started(QThread *, const QString &category, const QString &detail) override {
        started_workers << (detail.isEmpty() ? category : category + u' ' + detail);
    }
    void record_worker_finished(QThread *) override { ++finished_workers; }
    void append_log(const QString &event) override { log << event; }
    // Disabled clips are passed on with their flag and not filtered out here, because the project
    // warning has to count them too.
    std::vector<GatedClip> gated_clips() const override {
        std::vector<GatedClip> out;
        for (const LayerState &state : clips) out.push_back({&state, state.enabled});
        return out;
    }
    void show_encoder_info(const QString &text) override { encoder_infos << text; }
    // Returns at once even when wait is true: no nested event loop runs, so a warning cannot block
    // a test.
    void show_message(MessageIcon icon, const PlanMessage &message, bool wait) override {
        boxes.append({icon, message, wait});
    }
    // The preview's proxy queue: each request's reason with whether the
    // hardware test was pending then, and each start likewise.
    const EngineController *engines = nullptr;
    // The flag is also false while engines is null, so it says something about the hardware test
    // just in tests that assign host.engines first.
    QList<std::pair<QString, bool>> proxy_requests;
    QList<bool> proxy_starts;
    void queue_preview_proxies(const QString &reason) override {
        proxy_requests.append({reason, engines && engines->hardware_audit_pending()});
    }
    void start_next_preview_proxy() override { proxy_starts.append(engines && engines->hardware_audit_pending()); }
};

// Keeps its own copy of the audit and ignores the cancel event, so the call finishes immediately
// with the same result however often it is made.
DualAuditCall returning(const DualFFmpegAudit &audit) {
    return [audit](const QString &, const CancelEvent *) { return audit; };
}

// Lazy encoder tests: raise for the encoders in `raising`, fail for those in
// `failing`, pass (with a small output file) for the rest.
Runner fake_encoder_runner(const QStringList &raising = {}, const QStringList &failing = {}) {
    // A name matches when it is a whole argument, not a part of one. The raising list is looked
    // through first, so a name in both lists throws.
    return [raising, failing](const QString &exe, const QStringList &args, double, const QString &) {
        for (const QString &name : raising)
            if (args.contains(name)) throw std::runtime_error(("driver crashed: " + name).toStdString());
        ToolResult result;
        result.executable = exe;
        result.arguments = args;
        result.returncode = 0;
        for (const QString &name : failing)
            if (args.contains(name)) {
                // Returns before the file is written: a failed encode leaves no output behind, as
                // well as a nonzero exit code.
                result.returncode = 1;
                result.stderr_text = "Cannot load the driver";
                return result;
            }
        // Takes the last argument as the output path, so this runner suits command lines that end
        // with a file.
        write_bytes(args.last(), QByteArray(256, 'x'));
        return result;
    };
}

const CapabilityTest UNFINISHED{true, true, false, "exit=-9; timeout; no diagnostic output", 4000.0, true};

// One system build in both engine slots, as where the distribution's ffmpeg
// is the only one: H.264 comes from its libx264 alone.  The tests named
// ran out of time at the start.
DualFFmpegAudit system_build_audit(const QString &root, const QStringList &unfinished_filters,
                                   const QStringList &unfinished_encoders) {
    // Both slots start from one specification, because they describe the same program. The
    // unfinished results are put in afterwards, filters into the standard slot and encoders into
    // the extension slot, so a caller that wants an unfinished extension filter has to set it
    // itself.
    EngineSpec standard;
    standard.root = root;
    standard.source = SOURCE_SYSTEM;
    // tpad is added to the listed filters but not to the passed ones, so the build names a filter
    // that has no passed test.
    standard.listed_filters = COMMON + QStringList{"tpad"};
    standard.passed_filters = COMMON;
    standard.listed_encoders = {"libx264", "libx265", "ffv1", "aac"};
    standard.passed_encoders = {"libx264", "libx265", "ffv1"};
    // The copy is taken once all shared fields are set. Adding perspective to it afterwards leaves
    // the standard specification without that filter, which keeps it a feature of the extension.
    EngineSpec extension = standard;
    extension.listed_filters << "perspective";
    extension.passed_filters << "perspective";
    DualFFmpegAudit audit = make_audit(standard, extension);
    // Replaces the results that make_audit() filled in, so this has to come after it. The names
    // stay in the listed sets: the build has them, but their tests have no verdict.
    for (const QString &name : unfinished_filters) audit.lgpl->filter_tests[name] = UNFINISHED;
    for (const QString &name : unfinished_encoders) audit.gpl->encoder_tests[name] = UNFINISHED;
    return audit;
}

// The data tables carry this as an int and the tests cast it back, so a new value needs a row in
// each table that should cover it.
enum class Recheck { Passes, Fails, TimesOut };

// The runner of the tests made again: each run passes (writing its output),
// fails as an encoder the build lacks, or runs out of time; the time-outs
// asked for are kept.
Runner recheck_runner(Recheck outcome, QList<double> *timeouts) {
    // The time-outs are written through a bare pointer with no lock, so a test must keep the list
    // alive while a check runs and read it once the check has ended.
    return [outcome, timeouts](const QString &exe, const QStringList &args, double timeout, const QString &) {
        timeouts->append(timeout);
        ToolResult result;
        result.executable = exe;
        result.arguments = args;
        result.returncode = 0;
        // Fails the runs that name libx264 and no others. With Fails, a run for gblur goes on to
        // the last branch and passes, which lets a test show that one failure does not take other
        // features with it.
        if (outcome == Recheck::Fails && args.contains("libx264")) {
            result.returncode = 1;
            result.stderr_text = "Unknown encoder 'libx264'";
        } else if (outcome == Recheck::TimesOut) {
            result.returncode = -9;
            result.timed_out = true;
        } else if (args.last() != "-" && !args.contains("-xerror")) {
            write_bytes(args.last(), QByteArray(256, 'x'));
        }
        return result;
    };
}

// The name is the id in capitals, so a warning that lists the clip "v1" shows it as "V1 [v1]" and
// a test can tell the two apart.
LayerState perspective_clip(const QString &id, bool enabled = true) {
    LayerState state;
    state.layer_id = id;
    state.name = id.toUpper();
    state.kind = ClipKind::Video;
    state.start_ms = 0;
    state.end_ms = 2000;
    state.perspective_enabled = true;
    state.enabled = enabled;
    return state;
}

}  // namespace

// The test slots share no state: each builds its own host and then its controller, so the
// controller is destroyed before the host it was given. A slot whose name ends in _data supplies
// the rows for the slot named without that ending, which then runs once for each row.
class TestEngineController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pending_audit_then_no_engines() {
        FakeEngineHost host;
        EngineController engines(host, host.services, QStringLiteral("/app"));
        QSemaphore gate;
        // Holds the audit open until the test releases the gate, so the pending state can be
        // looked at without a race. The wait is cut into tries of 10 ms so that a cancel also ends
        // it; a plain acquire() would hang if the test failed before the release.
        engines.set_audit_call([&gate](const QString &, const CancelEvent *cancel) {
            while (!gate.tryAcquire(1, 10) && !cancel->is_set()) {
            }
            return make_audit(missing_engine(), missing_engine());
        });
        host.engines = &engines;
        // Set up before the audit starts, since a spy does not see signals sent before it existed.
        QSignalSpy features(&engines, &EngineController::features_changed);
        QVERIFY(engines.audit_pending());
        engines.detect_encoders();
        QVERIFY(engines.audit_worker());
        QCOMPARE(host.encoder_infos, QStringList{QStringLiteral("LGPL／GPL FFmpegの機能を実機確認中…")});
        // One change is announced at the start already, before there is any result, so that
        // controls can show the features as being checked.
        QCOMPARE(features.size(), 1);
        QCOMPARE(host.started_workers, QStringList{QStringLiteral("ffmpeg-engine-audit")});
        // A second request while one runs starts nothing.
        engines.detect_encoders();
        QCOMPARE(host.started_workers.size(), 1);
        QCOMPARE(engines.select_export_engine({}, QStringLiteral("auto")).error,
                 QStringLiteral("FFmpegの機能を実機確認中です。完了後にもう一度書き出してください。"));

        gate.release();
        // The worker's end arrives through the event loop, which the QTRY macros keep running
        // while they wait. A plain QVERIFY here would look too early.
        QTRY_VERIFY(!engines.audit_worker());
        QVERIFY(!engines.audit_pending());
        QCOMPARE(host.finished_workers, 1);
        // With both engines missing there is nothing to test, so the pending state ends without a
        // hardware worker ever being seen.
        QTRY_VERIFY(!engines.hardware_audit_pending());
        QVERIFY(!engines.hardware_audit_worker());
        // mid(1) leaves out the text compared above. Of the other two, the first still carries the
        // note about the hardware test and the second drops it once that test is skipped.
        QCOMPARE(host.encoder_infos.mid(1), (QStringList{QStringLiteral("利用可能なH.264エンコーダーなし（ハードウェアを逐次確認中）"),
                                                         QStringLiteral("利用可能なH.264エンコーダーなし")}));
        QVERIFY(engines.available_encoders().isEmpty());
        QVERIFY(!engines.restricted_feature_available(QStringLiteral("perspective")));
        QVERIFY(host.boxes.isEmpty());
        // The proxies were asked for while the hardware test was pending;
        // its skipping lets the queue start once.
        QCOMPARE(host.proxy_requests, (QList<std::pair<QString, bool>>{{QStringLiteral("engine-audit"), true}}));
        // The single false means that the pending state was already cleared when the queue was
        // started; true would mean the queue started before the encoder set was final.
        QTRY_COMPARE(host.proxy_starts, QList<bool>{false});
    }

    // The standard engine's programs come from the audit when they exist;
    // the lazy test adds the hardware encoders that pass and logs the others.
    void ready_audit_and_hardware_test() {
        QTemporaryDir dir;
        // The audit's programs are used when they exist, so the directory has to hold real files;
        // otherwise the path comparisons below would not hold.
        make_fake_engine(dir.filePath("lgpl"));
        EngineSpec lgpl = healthy_lgpl();
        lgpl.root = dir.filePath("lgpl");
        // Listed but not among the passed encoders: this makes the two candidates for the lazy
        // test, one to raise and one to fail.
        lgpl.listed_encoders << "h264_qsv" << "h264_amf";
        FakeEngineHost host;
        EngineController engines(host, host.services, QStringLiteral("/app"));
        host.engines = &engines;
        // A path from before the audit, set so that the comparison below shows it being replaced
        // and not merely filled in.
        engines.set_ffmpeg_path(QStringLiteral("/old/ffmpeg"));
        engines.set_audit_call(returning(make_audit(lgpl, healthy_gpl())));
        engines.set_hardware_encoder_runner(fake_encoder_runner({QStringLiteral("h264_qsv")}, {QStringLiteral("h264_amf")}));
        engines.detect_encoders();
        QTRY_VERIFY(engines.audit());
        QCOMPARE(*engines.ffmpeg_path(), dir.filePath("lgpl/ffmpeg"));
        QCOMPARE(*engines.ffprobe_path(), dir.filePath("lgpl/ffprobe"));
        // The audit's result is in but the hardware test is not: the features of the engines can
        // be used already, while the encoder text still says that hardware is being checked.
        QVERIFY(engines.hardware_audit_pending());
        QVERIFY(engines.restricted_feature_available(QStringLiteral("perspective")));
        QVERIFY(engines.ffmpeg_feature_available(QStringLiteral("color_adjust")));
        QCOMPARE(host.encoder_infos.last(),
                 QStringLiteral("OpenH264 / libx264 (GPL) / libx265 (GPL) / ProRes / FFV1（ハードウェアを逐次確認中）"));
        QCOMPARE(host.proxy_requests, (QList<std::pair<QString, bool>>{{QStringLiteral("engine-audit"), true}}));
        QVERIFY(host.proxy_starts.isEmpty());

        QTRY_VERIFY_WITH_TIMEOUT(!engines.hardware_audit_pending(), 5000);
        // A single worker entry covers all hardware encoders. They are tried one after the other,
        // so a crash of one must not keep the next from its turn, as the passing h264_nvenc shows.
        QVERIFY(host.started_workers.contains(QStringLiteral("hardware-encoder-audit mode=single-sequential")));
        QVERIFY(engines.available_encoders().contains("h264_nvenc"));
        QVERIFY(!engines.available_encoders().contains("h264_qsv"));
        QVERIFY(!engines.available_encoders().contains("h264_amf"));
        QCOMPARE(host.encoder_infos.last(), QStringLiteral("NVENC / OpenH264 / libx264 (GPL) / libx265 (GPL) / ProRes / FFV1"));
        // Joined into one text so that parts of entries can be searched for, and so that a failed
        // check can print the whole log.
        const QString log = host.log.join(u'\n');
        QVERIFY2(log.contains("encoder-audit-failed engine=lgpl encoder=h264_qsv error=driver crashed: h264_qsv"),
                 qPrintable(log));
        QVERIFY2(log.contains("encoder-audit-unavailable engine=lgpl encoder=h264_amf detail=encode failed: exit=1;"),
                 qPrintable(log));
        QVERIFY(engines.encoder_availability().available_encoders.contains(QStringLiteral("h264_nvenc")));
        // The final encoder set lets the proxy queue start, once.
        QTRY_COMPARE(host.proxy_starts, QList<bool>{false});
        // Still the one request from the audit: the end of the hardware test starts the queue but
        // does not ask for the proxies again.
        QCOMPARE(host.proxy_requests.size(), 1);
    }

    void extension_only_gets_no_hardware_test() {
        FakeEngineHost host;
        EngineController engines(host, host.services, QStringLiteral("/app"));
        engines.set_audit_call(returning(make_audit(missing_engine(), healthy_gpl())));
        // Throwing alone would not fail the test, because a crashed encoder test is caught and
        // logged, as the test above expects. The empty log checked at the end is what shows that
        // this runner was not called.
        engines.set_hardware_encoder_runner([](const QString &, const QStringList &, double, const QString &) -> ToolResult {
            throw std::runtime_error("no hardware test may run");
        });
        engines.detect_encoders();
        QTRY_VERIFY(engines.audit());
        QTRY_VERIFY(!engines.hardware_audit_pending());
        QVERIFY(!engines.hardware_audit_worker());
        QVERIFY(host.log.isEmpty());
    }

    // A test that ran out of time at the start keeps its feature "being
    // checked": the export that needs it makes it again (with the longest
    // smoke bound), tells the user meanwhile and goes on afterwards; a real
    // failure then is reported as one, a second time-out says so.
    void unfinished_tests_are_made_again_when_needed_data() {
        QTest::addColumn<int>("outcome");
        QTest::newRow("passes") << int(Recheck::Passes);
        QTest::newRow("fails") << int(Recheck::Fails);
        QTest::newRow("runs out of time again") << int(Recheck::TimesOut);
    }
    void unfinished_tests_are_made_again_when_needed() {
        QFETCH(int, outcome);
        QTemporaryDir dir;
        make_fake_engine(dir.filePath("system"));
        FakeEngineHost host;
        EngineController engines(host, host.services, QStringLiteral("/app"));
        host.engines = &engines;
        engines.set_machine_quiet([] { return false; });  // no check in the background
        engines.set_hardware_encoder_runner(fake_encoder_runner());
        QList<double> timeouts;
        engines.set_recheck_runner(recheck_runner(Recheck(outcome), &timeouts));
        // Hands the result over directly, without a worker, so the state can be checked on the
        // next line with no waiting.
        engines.on_audit_succeeded(std::make_shared<DualFFmpegAudit>(
            system_build_audit(dir.filePath("system"), {"gblur"}, {"libx264"})));

        // Meanwhile: being checked, not missing.
        QVERIFY(engines.recheck_pending());
        QVERIFY2(host.encoder_infos.last().endsWith(RECHECK_WAITING_SUFFIX), qPrintable(host.encoder_infos.last()));
        FeatureGates gates = engines.feature_gates();
        // Two flags tell the cases apart: unavailable with unconfirmed means that the test has no
        // verdict yet, while unavailable alone means that the feature is missing.
        QVERIFY(!gates.blur.available && gates.blur.unconfirmed);
        QCOMPARE(gates.blur.note, COMMON_FEATURE_PENDING_NOTE);
        QVERIFY(gates.color.available && gates.perspective.available);
        // libx265 passed on the extension: it stays, the extension stands.
        QVERIFY(engines.audit()->gpl->available);
        QVERIFY(engines.available_encoders().contains("libx265"));
        // Before the check the choice is refused even though libx265 is there: "auto" without
        // further needs asks for libx264. The error names the encoder, and the details say that
        // its test was cut off.
        const EngineChoice before = engines.select_export_engine({}, QStringLiteral("auto"));
        QCOMPARE(before.error,
                 QStringLiteral("required FFmpeg capabilities are unavailable; export was not started: libx264"));
        QCOMPARE(before.check_details.size(), 1);
        QVERIFY2(before.check_details.first().startsWith(QStringLiteral("libx264の確認は時間内に終わりませんでした（4.0秒で打ち切り）")),
                 qPrintable(before.check_details.first()));

        int resumed = 0;
        // A true result means that the callback was taken and will run later; a false one, as in
        // the failing row below, means that there is nothing to wait for and the callback is not
        // kept.
        QVERIFY(engines.recheck_then([&resumed] { ++resumed; }));
        QCOMPARE(host.services.status_texts().last(), RECHECK_EXPORT_STATUS_TEXT);
        QVERIFY(host.started_workers.contains(QStringLiteral("ffmpeg-capability-recheck")));
        QVERIFY(engines.recheck_worker());
        QVERIFY2(host.encoder_infos.last().endsWith(RECHECK_RUNNING_SUFFIX), qPrintable(host.encoder_infos.last()));
        // The callback has to run whatever the outcome: a failure or a second time-out also lets
        // the export go on, to be accepted or refused with up-to-date results.
        QTRY_COMPARE_WITH_TIMEOUT(resumed, 1, 10000);
        QVERIFY(!engines.recheck_worker());
        QCOMPARE(host.services.status_texts().last(), RECHECK_DONE_STATUS_TEXT);
        QVERIFY(!timeouts.isEmpty());
        for (double timeout : timeouts) QCOMPARE(timeout, RECHECK_SMOKE_TIMEOUT);

        const EngineChoice after = engines.select_export_engine({}, QStringLiteral("auto"));
        // The gates are a copy taken at the time of the call, so they have to be fetched again to
        // show what the check changed.
        gates = engines.feature_gates();
        const QString log = host.log.join(u'\n');
        if (Recheck(outcome) == Recheck::Passes) {
            QVERIFY2(after.error.isEmpty(), qPrintable(after.error));
            QCOMPARE(after.encoder, QStringLiteral("libx264"));
            // The only libx264 in use is the one in the extension slot, so the export has to pick
            // that engine although both slots hold the same build.
            QCOMPARE(after.selection->kind, EngineKind::GPL);
            QVERIFY(gates.blur.available);
            QVERIFY(!engines.recheck_pending());
            QVERIFY(engines.available_encoders().contains("libx264"));
            QVERIFY(!host.encoder_infos.last().contains(RECHECK_RUNNING_SUFFIX));
            QVERIFY(!host.encoder_infos.last().contains(RECHECK_WAITING_SUFFIX));
            QVERIFY2(log.contains("engine-recheck engine=gpl libx264=passed status=available"), qPrintable(log));
            QVERIFY2(log.contains("engine-recheck engine=lgpl gblur=passed status=available"), qPrintable(log));
        } else if (Recheck(outcome) == Recheck::Fails) {
            // The error stays the same, as libx264 is still not available. What changes is the
            // detail, from a test that was cut off to one that failed with FFmpeg's own message.
            QCOMPARE(after.error, before.error);
            QCOMPARE(after.check_details,
                     QStringList{QStringLiteral("libx264の確認に失敗しました: encode failed: exit=1; Unknown encoder 'libx264'")});
            // Only libx264 is off: the extension and its HEVC encoder stay.
            QVERIFY(engines.audit()->gpl->available);
            QVERIFY(engines.available_encoders().contains("libx265"));
            QVERIFY(!gates.blur.unconfirmed);
            // The runner fails libx264 alone, so the gblur test made in the same check passes and
            // blur becomes available here too.
            QVERIFY(gates.blur.available);
            QVERIFY(!engines.recheck_pending());
            QVERIFY2(!engines.recheck_then([] {}), "a settled failure is not checked again");
            QVERIFY2(log.contains("engine-recheck engine=gpl libx264=failed status=available"), qPrintable(log));
        } else {
            QCOMPARE(after.error, before.error);
            // Compares the text up to the number of seconds, since the second cut-off need not
            // show the 4.0 seconds of the first.
            QVERIFY2(after.check_details.first().startsWith(QStringLiteral("libx264の確認は時間内に終わりませんでした")),
                     qPrintable(after.check_details.join(" | ")));
            QVERIFY(gates.blur.unconfirmed);
            // Still no verdict: the next need checks again.
            QVERIFY(engines.recheck_pending());
            QVERIFY2(log.contains("engine-recheck engine=gpl libx264=timeout status=available"), qPrintable(log));
        }
    }

    // The start-up audit takes tens of seconds on a loaded machine: what
    // needs the engines meanwhile waits for it, saying so, then for the
    // check of the tests it left unfinished, and runs once.  A failed audit
    // lets it run too, to be refused with the audit's error.
    void what_needs_the_engines_waits_for_the_running_audit_data() {
        QTest::addColumn<QStringList>("unfinished");
        QTest::addColumn<bool>("audit_fails");
        QTest::newRow("every test finished") << QStringList{} << false;
        QTest::newRow("a test ran out of time") << QStringList{"libx264"} << false;
        QTest::newRow("the audit fails") << QStringList{} << true;
    }
    void what_needs_the_engines_waits_for_the_running_audit() {
        QFETCH(QStringList, unfinished);
        QFETCH(bool, audit_fails);
        QTemporaryDir dir;
        make_fake_engine(dir.filePath("system"));
        FakeEngineHost host;
        EngineController engines(host, host.services, QStringLiteral("/app"));
        host.engines = &engines;
        engines.set_machine_quiet([] { return false; });
        engines.set_hardware_encoder_runner(fake_encoder_runner());
        QList<double> timeouts;
        engines.set_recheck_runner(recheck_runner(Recheck::Passes, &timeouts));
        const DualFFmpegAudit audit = system_build_audit(dir.filePath("system"), {}, unfinished);
        QSemaphore gate;
        // The gate comes before the throw, so a failing audit also ends after the test has asked
        // to wait. The audit is captured by value and the gate by reference, as the test releases
        // it from outside.
        engines.set_audit_call([&gate, audit, audit_fails](const QString &, const CancelEvent *cancel) {
            while (!gate.tryAcquire(1, 10) && !cancel->is_set()) {
            }
            if (audit_fails) throw std::runtime_error("audit crashed");
            return audit;
        });
        engines.detect_encoders();

        int resumed = 0;
        // Starts with a text of its own because an empty error means success: without it, a
        // callback that did not run could pass for a successful plan.
        QString plan_error = QStringLiteral("not planned");
        // Plans inside the callback and not after it, which shows that the engines are ready at
        // the moment the waiting work goes on.
        QVERIFY(engines.recheck_then([&] {
            ++resumed;
            plan_error = engines.select_export_engine({}, QStringLiteral("auto")).error;
        }));
        QCOMPARE(host.services.status_texts().last(), AUDIT_WAIT_EXPORT_STATUS_TEXT);
        gate.release();
        QTRY_COMPARE_WITH_TIMEOUT(resumed, 1, 10000);
        // Waits for both workers to be gone before counting again, so that a second run of the
        // callback at the end of either one would be noticed.
        QTRY_VERIFY(!engines.recheck_worker() && !engines.audit_worker());
        QCOMPARE(resumed, 1);
        QVERIFY(host.boxes.isEmpty());
        if (audit_fails) {
            QCOMPARE(plan_error, QStringLiteral("audit crashed"));
            // No time-outs recorded means that no test was made again: a failed audit leaves
            // nothing to check, and its error goes straight to the plan.
            QVERIFY(timeouts.isEmpty());
        } else if (unfinished.isEmpty()) {
            QVERIFY2(plan_error.isEmpty(), qPrintable(plan_error));
            QVERIFY2(timeouts.isEmpty(), "a complete audit is not checked again");
            QVERIFY(!host.started_workers.contains(QStringLiteral("ffmpeg-capability-recheck")));
            // The waiting message does not outlive the wait.
            QCOMPARE(host.services.status_texts().last(), QString());
        } else {
            QVERIFY2(plan_error.isEmpty(), qPrintable(plan_error));
            QVERIFY(!timeouts.isEmpty());
            // Starts at the waiting text, since earlier messages do not matter here. From there
            // the list must match exactly: the wait for the audit, the check, then its end, with
            // no empty text in between.
            QCOMPARE(host.services.status_texts().mid(host.services.status_texts().indexOf(AUDIT_WAIT_EXPORT_STATUS_TEXT)),
                     (QStringList{AUDIT_WAIT_EXPORT_STATUS_TEXT, RECHECK_EXPORT_STATUS_TEXT, RECHECK_DONE_STATUS_TEXT}));
        }
    }

    // A refused edit of a feature that waits for its test makes the test
    // again and says so, instead of saying the feature is missing.
    void refused_control_makes_its_test_again() {
        QTemporaryDir dir;
        make_fake_engine(dir.filePath("system"));
        FakeEngineHost host;
        EngineController engines(host, host.services, QStringLiteral("/app"));
        engines.set_machine_quiet([] { return false; });
        engines.set_hardware_encoder_runner(fake_encoder_runner());
        QList<double> timeouts;
        engines.set_recheck_runner(recheck_runner(Recheck::Passes, &timeouts));
        engines.on_audit_succeeded(std::make_shared<DualFFmpegAudit>(system_build_audit(dir.filePath("system"), {"gblur"}, {})));
        // Set up after the audit was handed over, so that what it counts comes from the check and
        // not from the audit itself.
        QSignalSpy features(&engines, &EngineController::features_changed);
        engines.show_common_feature_notice(QStringLiteral("背景ぼかし"));
        QCOMPARE(host.services.status_texts(), QStringList{RECHECK_FEATURE_STATUS_TEXT});
        QVERIFY(engines.recheck_worker());
        QTRY_VERIFY_WITH_TIMEOUT(engines.feature_gates().blur.available, 10000);
        QVERIFY(!features.isEmpty());
        QTRY_COMPARE(host.services.status_texts().last(), RECHECK_DONE_STATUS_TEXT);
        // Settled: a refusal says what it always said, and starts nothing.
        host.clock += 10.0;
        // The clock was moved on by 10 seconds because notices share a throttle of half a second.
        // Without that step this one could be dropped, and the comparison would see the earlier
        // text.
        engines.show_common_feature_notice(QStringLiteral("背景ぼかし"));
        QCOMPARE(host.services.status_texts().last(),
                 QStringLiteral("背景ぼかしに必要な標準LGPL版FFmpeg機能を確認できません。既存値は保持されています。"));
        QVERIFY(!engines.recheck_worker());
    }

    // Without a need, the check runs in the background once the machine is
    // quiet, or a minute on at the latest.
    void background_check_waits_for_a_quiet_machine_data() {
        QTest::addColumn<bool>("quiet");
        QTest::newRow("quiet machine") << true;
        QTest::newRow("busy machine, a minute on") << false;
    }
    void background_check_waits_for_a_quiet_machine() {
        QFETCH(bool, quiet);
        QTemporaryDir dir;
        make_fake_engine(dir.filePath("system"));
        FakeEngineHost host;
        EngineController engines(host, host.services, QStringLiteral("/app"));
        engines.set_hardware_encoder_runner(fake_encoder_runner());
        QList<double> timeouts;
        engines.set_recheck_runner(recheck_runner(Recheck::Passes, &timeouts));
        // Polls every 10 ms of real time to keep the test short. The latest start is measured on
        // the host's clock, so it is not affected by this.
        engines.set_background_recheck_poll_ms(10);
        int polls = 0;
        // Set before the audit is handed over, so that the check in the background asks this
        // function and not the real machine. The count shows that it keeps asking.
        engines.set_machine_quiet([&polls, quiet] {
            ++polls;
            return quiet;
        });
        engines.on_audit_succeeded(
            std::make_shared<DualFFmpegAudit>(system_build_audit(dir.filePath("system"), {}, {"libx264"})));
        if (!quiet) {
            // Three polls without a start show that a busy machine really puts the check off;
            // looking right after the audit would prove nothing.
            QTRY_VERIFY(polls >= 3);
            QVERIFY(!host.started_workers.contains(QStringLiteral("ffmpeg-capability-recheck")));
            // Moves the clock by exactly the limit, so reaching it has to be enough. The machine
            // still reports itself busy, which leaves the deadline as the one reason for the check
            // to start.
            host.clock += BACKGROUND_RECHECK_LATEST_SECONDS;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!engines.recheck_pending(), 10000);
        QVERIFY(host.started_workers.contains(QStringLiteral("ffmpeg-capability-recheck")));
        QVERIFY(engines.available_encoders().contains("libx264"));
        // A check nobody waited for tells the status line nothing.
        QVERIFY(!host.services.status_texts().contains(RECHECK_DONE_STATUS_TEXT));
    }

    void failed_audit_data() {
        QTest::addColumn<QString>("thrown");
        QTest::addColumn<QString>("error");
        QTest::newRow("message") << "manifest unreadable" << "manifest unreadable";
        // An exception without a message would leave the user with an empty reason, so a general
        // text takes its place.
        QTest::newRow("no message") << "" << "FFmpeg能力監査に失敗しました。";
    }
    void failed_audit() {
        QFETCH(QString, thrown);
        QFETCH(QString, error);
        FakeEngineHost host;
        EngineController engines(host, host.services, QStringLiteral("/app"));
        // Filled in beforehand so that the empty list checked below shows the failure clearing it.
        engines.set_available_encoders({QStringLiteral("libx264")});
        engines.on_audit_failed(thrown);
        QVERIFY(!engines.audit_pending());
        QVERIFY(!engines.audit());
        QCOMPARE(engines.audit_error(), error);
        QVERIFY(engines.available_encoders().isEmpty());
        QCOMPARE(host.encoder_infos, QStringList{QStringLiteral("FFmpeg機能監査に失敗: ") + error});
        QCOMPARE(engines.select_export_engine({}, QStringLiteral("auto")).error, error);
        QVERIFY(!engines.ffmpeg_feature_available(QStringLiteral("color_adjust")));
        // No encoder set: the proxies are not asked for.
        QVERIFY(host.proxy_requests.isEmpty());
    }

    // Nothing starts or changes once the shutdown runs.
    void shutdown_ignores_audits() {
        FakeEngineHost host;
        // Set before the controller exists, so each call below already meets the shutdown.
        host.services.shutting_down = true;
        EngineController engines(host, host.services, QStringLiteral("/app"));
        engines.detect_encoders();
        QVERIFY(!engines.audit_worker());
        engines.on_audit_succeeded(std::make_shared<DualFFmpegAudit>(make_audit(healthy_lgpl(), healthy_gpl())));
        engines.on_audit_failed(QStringLiteral("x"));
        QVERIFY(!engines.audit());
        // Still pending, because neither the result nor the failure was accepted: both calls
        // return without settling the audit or storing an error.
        QVERIFY(engines.audit_pending());
        QVERIFY(engines.audit_error().isEmpty());
        engines.start_lazy_hardware_encoder_audit();
        QVERIFY(!engines.hardware_audit_worker());
        QVERIFY(host.encoder_infos.isEmpty());
        // Gives calls that might have been queued the chance to run. Without it the empty lists
        // below would also be seen when a proxy request was merely late.
        QCoreApplication::processEvents();
        QVERIFY(host.proxy_requests.isEmpty());
        QVERIFY(host.proxy_starts.isEmpty());
    }

    void project_warning_once_per_set_of_features() {
        FakeEngineHost host;
        host.clips.push_back(perspective_clip(QStringLiteral("v1")));
        EngineController engines(host, host.services, QStringLiteral("/app"));
        engines.set_hardware_encoder_runner(fake_encoder_runner());
        // Still pending: no warning.
        engines.warn_if_project_uses_unavailable_restricted_features();
        QVERIFY(host.boxes.isEmpty());
        engines.on_audit_succeeded(std::make_shared<DualFFmpegAudit>(make_audit(healthy_lgpl(), missing_engine())));
        // The warning follows the audit through the event loop, so the list may still be empty
        // when on_audit_succeeded() returns.
        QTRY_COMPARE(host.boxes.size(), 1);
        // These names refer to the first entry inside host.boxes, so they have to be read before a
        // later warning appends to the list.
        const auto &[icon, box, wait] = host.boxes.first();
        QCOMPARE(icon, MessageIcon::Warning);
        QVERIFY(wait);
        QCOMPARE(box.title, RESTRICTED_WARNING_TITLE);
        QCOMPARE(box.text, RESTRICTED_WARNING_TEXT);
        QVERIFY(box.informative.startsWith(QStringLiteral("・4点変形\n\n")));
        QCOMPARE(box.detailed, QStringLiteral("• 4点変形: V1 [v1]"));

        // The same clip with the same feature gives the same signature, so asking again adds no
        // box.
        engines.warn_if_project_uses_unavailable_restricted_features();
        QCOMPARE(host.boxes.size(), 1);
        // A disabled clip counts too, and changes the set.
        host.clips.push_back(perspective_clip(QStringLiteral("v2"), false));
        // The feature is still perspective alone and v2 is the one thing new, yet a second box is
        // due: the signature covers the clips as well as the features.
        engines.warn_if_project_uses_unavailable_restricted_features();
        QCOMPARE(host.boxes.size(), 2);
        // A committed load resets the signature: the warning shows again,
        // through the stand-in when one is set.
        engines.reset_restricted_warning();
        QList<int> seam_icons;
        // While this is set the box goes here and not to the host, which is why host.boxes stays
        // at two below. The icon arrives as a plain int.
        engines.set_message_box([&seam_icons](int icon, const PlanMessage &) { seam_icons << icon; });
        engines.warn_if_project_uses_unavailable_restricted_features();
        QCOMPARE(host.boxes.size(), 2);
        QCOMPARE(seam_icons, QList<int>{int(MessageIcon::Warning)});
        QVERIFY(engines.project_has_saved_perspective());
    }

    // A project's restricted feature whose test ran out of time at the start
    // is not reported missing: its test is made again (once for the
    // warning), and only a failure brings the warning.
    void project_warning_waits_for_an_unfinished_test_data() {
        QTest::addColumn<int>("outcome");
        QTest::newRow("passes") << int(Recheck::Passes);
        QTest::newRow("fails") << int(Recheck::Fails);
        QTest::newRow("runs out of time again") << int(Recheck::TimesOut);
    }
    void project_warning_waits_for_an_unfinished_test() {
        QFETCH(int, outcome);
        QTemporaryDir dir;
        make_fake_engine(dir.filePath("system"));
        FakeEngineHost host;
        host.clips.push_back(perspective_clip(QStringLiteral("v1")));
        EngineController engines(host, host.services, QStringLiteral("/app"));
        host.engines = &engines;
        engines.set_machine_quiet([] { return false; });  // no check in the background
        engines.set_hardware_encoder_runner(fake_encoder_runner());
        int rechecks = 0;
        // The shared recheck runner fails libx264, whereas here the perspective filter has to
        // fail, so this test brings its own. It counts its runs to show later that no further one
        // was made.
        engines.set_recheck_runner([outcome, &rechecks](const QString &exe, const QStringList &args, double, const QString &) {
            ++rechecks;
            ToolResult result;
            result.executable = exe;
            result.arguments = args;
            result.returncode = 0;
            if (Recheck(outcome) == Recheck::Fails) {
                result.returncode = 1;
                result.stderr_text = "No such filter: 'perspective'";
            } else if (Recheck(outcome) == Recheck::TimesOut) {
                result.returncode = -9;
                result.timed_out = true;
            }
            return result;
        });
        DualFFmpegAudit audit = system_build_audit(dir.filePath("system"), {}, {});
        // Set by hand because system_build_audit() marks filters in the standard slot and
        // perspective belongs to the extension. It is the one test left unfinished here.
        audit.gpl->filter_tests["perspective"] = UNFINISHED;
        engines.on_audit_succeeded(std::make_shared<DualFFmpegAudit>(audit));
        engines.warn_if_project_uses_unavailable_restricted_features();
        QVERIFY(host.boxes.isEmpty());
        QVERIFY(engines.recheck_worker());
        QTRY_VERIFY_WITH_TIMEOUT(!engines.recheck_worker(), 10000);
        QCoreApplication::processEvents();  // the warning decided after the check
        // A second time-out gives no warning either: without a verdict the feature cannot be
        // called missing.
        const bool warned = Recheck(outcome) == Recheck::Fails;
        QCOMPARE(host.boxes.size(), warned ? 1 : 0);
        if (warned) QVERIFY(std::get<1>(host.boxes.first()).informative.startsWith(QStringLiteral("・4点変形\n\n")));
        // Asked again, the warning starts no further check of its own.
        const int made = rechecks;
        // In the time-out row the test is still undecided, but the warning has used its one check,
        // so asking again must not start another. Otherwise each call could bring a new round on a
        // slow machine.
        engines.warn_if_project_uses_unavailable_restricted_features();
        QCoreApplication::processEvents();
        QVERIFY(!engines.recheck_worker());
        QCOMPARE(rechecks, made);
        QCOMPARE(host.boxes.size(), warned ? 1 : 0);
    }

    // Restricted (even steps) and common (odd steps) notices share one
    // throttle of half a second.
    void notices_are_throttled_data() {
        const QString restricted = QStringLiteral("4点変形の新規変更にはGPL版機能拡張が必要です。既存値は保持されています。");
        const QString common = QStringLiteral("背景ぼかしに必要な標準LGPL版FFmpeg機能を確認できません。既存値は保持されています。");
        QTest::addColumn<QList<double>>("times");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("one") << QList<double>{500.0} << QStringList{restricted};
        QTest::newRow("0.3 s apart") << QList<double>{500.0, 500.3} << QStringList{restricted};
        // A distance of exactly 0.5 seconds is enough. Both numbers are exact in binary, so the
        // comparison at the limit does not depend on rounding.
        QTest::newRow("0.5 s apart") << QList<double>{500.0, 500.5} << QStringList{restricted, common};
        // The notice at 500.3 is dropped. The one at 500.6 is 0.6 seconds after the last one
        // shown, so it appears; counted from the dropped one it would be 0.3 seconds and be
        // dropped as well.
        QTest::newRow("a refused notice does not restart the wait")
            << QList<double>{500.0, 500.3, 500.6} << QStringList{restricted, restricted};
    }
    void notices_are_throttled() {
        QFETCH(QList<double>, times);
        QFETCH(QStringList, shown);
        FakeEngineHost host;
        EngineController engines(host, host.services, QStringLiteral("/app"));
        for (qsizetype i = 0; i < times.size(); ++i) {
            // Even positions show the restricted notice and odd ones the common notice, so each
            // neighbouring pair in the rows crosses from one kind to the other and would slip
            // through if each kind had its own throttle.
            host.clock = times[i];
            if (i % 2 == 0)
                engines.show_restricted_feature_notice(QStringLiteral("perspective"));
            else
                engines.show_common_feature_notice(QStringLiteral("背景ぼかし"));
        }
        QCOMPARE(host.services.status_texts(), shown);
    }

    void missing_engine_warning() {
        FakeEngineHost host;
        EngineController engines(host, host.services, QStringLiteral("/app"));
        engines.set_ffmpeg_path(QStringLiteral("/x/ffmpeg"));
        engines.set_ffprobe_path(QStringLiteral("/x/ffprobe"));
        engines.check_dependencies();
        QVERIFY(host.boxes.isEmpty());
        // An empty path counts as missing, and one missing program is enough for the warning even
        // though ffmpeg is still set.
        engines.set_ffprobe_path(QString());
        engines.check_dependencies();
        QCOMPARE(host.boxes.size(), 1);
        const auto &[icon, box, wait] = host.boxes.first();
        QCOMPARE(icon, MessageIcon::Warning);
        QVERIFY2(!wait, "the warning is opened without waiting: the window is still being built");
        QCOMPARE(box.title, QStringLiteral("FFmpegが見つかりません"));
        QCOMPARE(box.text, QStringLiteral("program フォルダに配置してください。\n\n") + _binary_names().second);
    }

    // No engine on any road: the reason names the roads that were tried.
    void unresolved_engine_keeps_its_reason() {
        QTemporaryDir dir;
        const QByteArray saved_path = qgetenv("PATH");
        // Points PATH at a directory that was not created, so that an FFmpeg installed on the test
        // machine is not found. The empty temporary directory passed as the program's folder rules
        // out a bundled one.
        qputenv("PATH", dir.filePath("no-tools").toUtf8());
        FakeEngineHost host;
        EngineController engines(host, host.services, dir.path());
        engines.resolve_standard_engine(false);
        // PATH belongs to the whole process, so it is put back before the first check: a failing
        // QVERIFY returns from the function at once and would leave the later tests with the wrong
        // value.
        qputenv("PATH", saved_path);
        QVERIFY(!engines.ffmpeg_path() && !engines.ffprobe_path());
        QVERIFY(!engines.missing_reason().isEmpty());
        engines.check_dependencies();
        QCOMPARE(host.boxes.size(), 1);
        QVERIFY(std::get<1>(host.boxes.first()).text.startsWith(engines.missing_reason() + QStringLiteral("\n\n")));
    }
};

QTEST_MAIN(TestEngineController)
#include "tst_engine_controller.moc"
