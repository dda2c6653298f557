// The engine controller on a fake host: the audit lifecycle (pending,
// ready, failed, during shutdown), the lazy hardware encoder test, the
// project warning once per set of features, the throttled notices and the
// missing-engine warning.  The audits are records built in code.

#include "engines/engine_audit_fixtures.h"
#include "engines/engine_controller.h"
#include "engines/engine_fixtures.h"

#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::engines;
using namespace velmora::testing;

namespace {

class FakeEngineHost : public EngineHost {
public:
    bool shutting = false;
    double clock = 100.0;
    std::vector<LayerState> clips;  // all visual and enabled
    QStringList encoder_infos;
    QStringList log;
    QStringList statuses;
    QStringList started_workers;
    int finished_workers = 0;
    QList<std::tuple<MessageIcon, PlanMessage, bool>> boxes;

    bool shutting_down() const override { return shutting; }
    double now() const override { return clock; }
    QString translate(const QString &text) const override { return text; }
    QString translate_format(const QString &template_text, const QStringList &values) const override {
        QString out = template_text;
        for (int i = 0; i < values.size(); ++i) out.replace(QStringLiteral("{%1}").arg(i), values[i]);
        return out;
    }
    void mark_worker_started(QThread *, const QString &category, const QString &detail) override {
        started_workers << (detail.isEmpty() ? category : category + u' ' + detail);
    }
    void record_worker_finished(QThread *) override { ++finished_workers; }
    void append_log(const QString &event) override { log << event; }
    std::vector<GatedClip> gated_clips() const override {
        std::vector<GatedClip> out;
        for (const LayerState &state : clips) out.push_back({&state, state.enabled});
        return out;
    }
    void show_encoder_info(const QString &text) override { encoder_infos << text; }
    void show_status(const QString &text, int) override { statuses << text; }
    void show_message(MessageIcon icon, const PlanMessage &message, bool wait) override {
        boxes.append({icon, message, wait});
    }
    // The preview's proxy queue: each request's reason with whether the
    // hardware test was pending then, and each start likewise.
    const EngineController *engines = nullptr;
    QList<std::pair<QString, bool>> proxy_requests;
    QList<bool> proxy_starts;
    void queue_preview_proxies(const QString &reason) override {
        proxy_requests.append({reason, engines && engines->hardware_audit_pending()});
    }
    void start_next_preview_proxy() override { proxy_starts.append(engines && engines->hardware_audit_pending()); }
};

DualAuditCall returning(const DualFFmpegAudit &audit) {
    return [audit](const QString &, const CancelEvent *) { return audit; };
}

// Lazy encoder tests: raise for the encoders in `raising`, fail for those in
// `failing`, pass (with a small output file) for the rest.
Runner fake_encoder_runner(const QStringList &raising = {}, const QStringList &failing = {}) {
    return [raising, failing](const QString &exe, const QStringList &args, double, const QString &) {
        for (const QString &name : raising)
            if (args.contains(name)) throw std::runtime_error(("driver crashed: " + name).toStdString());
        ToolResult result;
        result.executable = exe;
        result.arguments = args;
        result.returncode = 0;
        for (const QString &name : failing)
            if (args.contains(name)) {
                result.returncode = 1;
                result.stderr_text = "Cannot load the driver";
                return result;
            }
        write_bytes(args.last(), QByteArray(256, 'x'));
        return result;
    };
}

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

class TestEngineController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pending_audit_then_no_engines() {
        FakeEngineHost host;
        EngineController engines(host, QStringLiteral("/app"));
        QSemaphore gate;
        engines.set_audit_call([&gate](const QString &, const CancelEvent *cancel) {
            while (!gate.tryAcquire(1, 10) && !cancel->is_set()) {
            }
            return make_audit(missing_engine(), missing_engine());
        });
        host.engines = &engines;
        QSignalSpy features(&engines, &EngineController::features_changed);
        QVERIFY(engines.audit_pending());
        engines.detect_encoders();
        QVERIFY(engines.audit_worker());
        QCOMPARE(host.encoder_infos, QStringList{QStringLiteral("LGPL／GPL FFmpegの機能を実機確認中…")});
        QCOMPARE(features.size(), 1);
        QCOMPARE(host.started_workers, QStringList{QStringLiteral("ffmpeg-engine-audit")});
        // A second request while one runs starts nothing.
        engines.detect_encoders();
        QCOMPARE(host.started_workers.size(), 1);
        QCOMPARE(engines.select_export_engine({}, QStringLiteral("auto")).error,
                 QStringLiteral("FFmpegの機能を実機確認中です。完了後にもう一度書き出してください。"));

        gate.release();
        QTRY_VERIFY(!engines.audit_worker());
        QVERIFY(!engines.audit_pending());
        QCOMPARE(host.finished_workers, 1);
        QTRY_VERIFY(!engines.hardware_audit_pending());
        QVERIFY(!engines.hardware_audit_worker());
        QCOMPARE(host.encoder_infos.mid(1), (QStringList{QStringLiteral("利用可能なH.264エンコーダーなし（ハードウェアを逐次確認中）"),
                                                         QStringLiteral("利用可能なH.264エンコーダーなし")}));
        QVERIFY(engines.available_encoders().isEmpty());
        QVERIFY(!engines.restricted_feature_available(QStringLiteral("perspective")));
        QVERIFY(host.boxes.isEmpty());
        // The proxies were asked for while the hardware test was pending;
        // its skipping lets the queue start once.
        QCOMPARE(host.proxy_requests, (QList<std::pair<QString, bool>>{{QStringLiteral("engine-audit"), true}}));
        QTRY_COMPARE(host.proxy_starts, QList<bool>{false});
    }

    // The standard engine's programs come from the audit when they exist;
    // the lazy test adds the hardware encoders that pass and logs the others.
    void ready_audit_and_hardware_test() {
        QTemporaryDir dir;
        make_fake_engine(dir.filePath("lgpl"));
        EngineSpec lgpl = healthy_lgpl();
        lgpl.root = dir.filePath("lgpl");
        lgpl.listed_encoders << "h264_qsv" << "h264_amf";
        FakeEngineHost host;
        EngineController engines(host, QStringLiteral("/app"));
        host.engines = &engines;
        engines.set_ffmpeg_path(QStringLiteral("/old/ffmpeg"));
        engines.set_audit_call(returning(make_audit(lgpl, healthy_gpl())));
        engines.set_hardware_encoder_runner(fake_encoder_runner({QStringLiteral("h264_qsv")}, {QStringLiteral("h264_amf")}));
        engines.detect_encoders();
        QTRY_VERIFY(engines.audit());
        QCOMPARE(*engines.ffmpeg_path(), dir.filePath("lgpl/ffmpeg"));
        QCOMPARE(*engines.ffprobe_path(), dir.filePath("lgpl/ffprobe"));
        QVERIFY(engines.hardware_audit_pending());
        QVERIFY(engines.restricted_feature_available(QStringLiteral("perspective")));
        QVERIFY(engines.ffmpeg_feature_available(QStringLiteral("color_adjust")));
        QCOMPARE(host.encoder_infos.last(),
                 QStringLiteral("OpenH264 / libx264 (GPL) / libx265 (GPL) / ProRes / FFV1（ハードウェアを逐次確認中）"));
        QCOMPARE(host.proxy_requests, (QList<std::pair<QString, bool>>{{QStringLiteral("engine-audit"), true}}));
        QVERIFY(host.proxy_starts.isEmpty());

        QTRY_VERIFY_WITH_TIMEOUT(!engines.hardware_audit_pending(), 5000);
        QVERIFY(host.started_workers.contains(QStringLiteral("hardware-encoder-audit mode=single-sequential")));
        QVERIFY(engines.available_encoders().contains("h264_nvenc"));
        QVERIFY(!engines.available_encoders().contains("h264_qsv"));
        QVERIFY(!engines.available_encoders().contains("h264_amf"));
        QCOMPARE(host.encoder_infos.last(), QStringLiteral("NVENC / OpenH264 / libx264 (GPL) / libx265 (GPL) / ProRes / FFV1"));
        const QString log = host.log.join(u'\n');
        QVERIFY2(log.contains("encoder-audit-failed engine=lgpl encoder=h264_qsv error=driver crashed: h264_qsv"),
                 qPrintable(log));
        QVERIFY2(log.contains("encoder-audit-unavailable engine=lgpl encoder=h264_amf detail=encode failed: exit=1;"),
                 qPrintable(log));
        QVERIFY(engines.encoder_availability().available_encoders.contains(QStringLiteral("h264_nvenc")));
        // The final encoder set lets the proxy queue start, once.
        QTRY_COMPARE(host.proxy_starts, QList<bool>{false});
        QCOMPARE(host.proxy_requests.size(), 1);
    }

    void extension_only_gets_no_hardware_test() {
        FakeEngineHost host;
        EngineController engines(host, QStringLiteral("/app"));
        engines.set_audit_call(returning(make_audit(missing_engine(), healthy_gpl())));
        engines.set_hardware_encoder_runner([](const QString &, const QStringList &, double, const QString &) -> ToolResult {
            throw std::runtime_error("no hardware test may run");
        });
        engines.detect_encoders();
        QTRY_VERIFY(engines.audit());
        QTRY_VERIFY(!engines.hardware_audit_pending());
        QVERIFY(!engines.hardware_audit_worker());
        QVERIFY(host.log.isEmpty());
    }

    void failed_audit_data() {
        QTest::addColumn<QString>("thrown");
        QTest::addColumn<QString>("error");
        QTest::newRow("message") << "manifest unreadable" << "manifest unreadable";
        QTest::newRow("no message") << "" << "FFmpeg能力監査に失敗しました。";
    }
    void failed_audit() {
        QFETCH(QString, thrown);
        QFETCH(QString, error);
        FakeEngineHost host;
        EngineController engines(host, QStringLiteral("/app"));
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
        host.shutting = true;
        EngineController engines(host, QStringLiteral("/app"));
        engines.detect_encoders();
        QVERIFY(!engines.audit_worker());
        engines.on_audit_succeeded(std::make_shared<DualFFmpegAudit>(make_audit(healthy_lgpl(), healthy_gpl())));
        engines.on_audit_failed(QStringLiteral("x"));
        QVERIFY(!engines.audit());
        QVERIFY(engines.audit_pending());
        QVERIFY(engines.audit_error().isEmpty());
        engines.start_lazy_hardware_encoder_audit();
        QVERIFY(!engines.hardware_audit_worker());
        QVERIFY(host.encoder_infos.isEmpty());
        QCoreApplication::processEvents();
        QVERIFY(host.proxy_requests.isEmpty());
        QVERIFY(host.proxy_starts.isEmpty());
    }

    void project_warning_once_per_set_of_features() {
        FakeEngineHost host;
        host.clips.push_back(perspective_clip(QStringLiteral("v1")));
        EngineController engines(host, QStringLiteral("/app"));
        engines.set_hardware_encoder_runner(fake_encoder_runner());
        // Still pending: no warning.
        engines.warn_if_project_uses_unavailable_restricted_features();
        QVERIFY(host.boxes.isEmpty());
        engines.on_audit_succeeded(std::make_shared<DualFFmpegAudit>(make_audit(healthy_lgpl(), missing_engine())));
        QTRY_COMPARE(host.boxes.size(), 1);
        const auto &[icon, box, wait] = host.boxes.first();
        QCOMPARE(icon, MessageIcon::Warning);
        QVERIFY(wait);
        QCOMPARE(box.title, RESTRICTED_WARNING_TITLE);
        QCOMPARE(box.text, RESTRICTED_WARNING_TEXT);
        QVERIFY(box.informative.startsWith(QStringLiteral("・4点変形\n\n")));
        QCOMPARE(box.detailed, QStringLiteral("• 4点変形: V1 [v1]"));

        engines.warn_if_project_uses_unavailable_restricted_features();
        QCOMPARE(host.boxes.size(), 1);
        // A disabled clip counts too, and changes the set.
        host.clips.push_back(perspective_clip(QStringLiteral("v2"), false));
        engines.warn_if_project_uses_unavailable_restricted_features();
        QCOMPARE(host.boxes.size(), 2);
        // A committed load resets the signature: the warning shows again,
        // through the stand-in when one is set.
        engines.reset_restricted_warning();
        QList<int> seam_icons;
        engines.set_message_box([&seam_icons](int icon, const PlanMessage &) { seam_icons << icon; });
        engines.warn_if_project_uses_unavailable_restricted_features();
        QCOMPARE(host.boxes.size(), 2);
        QCOMPARE(seam_icons, QList<int>{int(MessageIcon::Warning)});
        QVERIFY(engines.project_has_saved_perspective());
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
        QTest::newRow("0.5 s apart") << QList<double>{500.0, 500.5} << QStringList{restricted, common};
        QTest::newRow("a refused notice does not restart the wait")
            << QList<double>{500.0, 500.3, 500.6} << QStringList{restricted, restricted};
    }
    void notices_are_throttled() {
        QFETCH(QList<double>, times);
        QFETCH(QStringList, shown);
        FakeEngineHost host;
        EngineController engines(host, QStringLiteral("/app"));
        for (qsizetype i = 0; i < times.size(); ++i) {
            host.clock = times[i];
            if (i % 2 == 0)
                engines.show_restricted_feature_notice(QStringLiteral("perspective"));
            else
                engines.show_common_feature_notice(QStringLiteral("背景ぼかし"));
        }
        QCOMPARE(host.statuses, shown);
    }

    void missing_engine_warning() {
        FakeEngineHost host;
        EngineController engines(host, QStringLiteral("/app"));
        engines.set_ffmpeg_path(QStringLiteral("/x/ffmpeg"));
        engines.set_ffprobe_path(QStringLiteral("/x/ffprobe"));
        engines.check_dependencies();
        QVERIFY(host.boxes.isEmpty());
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
        qputenv("PATH", dir.filePath("no-tools").toUtf8());
        FakeEngineHost host;
        EngineController engines(host, dir.path());
        engines.resolve_standard_engine(false);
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
