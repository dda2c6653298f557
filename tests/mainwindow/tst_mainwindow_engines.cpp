// The main window's engine glue: the engine controller's states as the
// window shows them (the encoder summary, the gated inspector controls and
// their notes), the project warning from the window's clips, the export
// choice rows and the export engine plan.  The controller's own rules are
// tested in tests/engines/tst_engine_controller.cpp.  The audits are records
// built in code (no engine process).
#include "engines/engine_audit_fixtures.h"
#include "engines/engine_fixtures.h"
#include "mainwindow/app.h"
#include "mainwindow/window_fixture.h"
#include "runtime/buffered_log.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSemaphore>
#include <QSlider>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Builds real MainWindow objects and swaps the outside world of their engine controller for
// functions: the audit call returns a hand-made record or throws, encoder runners write files or
// fail, and the message box is recorded. These functions are set on a new window before its event
// loop first runs, since the audit starts from there. A test then waits with the QTRY macros until
// the audit, the hardware test or a repeated check has arrived, and compares widget texts,
// tooltips, hidden rows and export plans. The windows share one temporary home, whose environment
// variables must be set before the first window exists.
const QString DRAG_HINT = QStringLiteral("左右へドラッグして数値を変更します。Shift=微調整、Ctrl=大きく変更。右側の数値欄では従来どおり直接入力できます。");

// The widgets the inspector and the export panel give the window, under
// their member names.
struct Panels {
    // All pointers refer to widgets or actions that live in the window passed to build_panels, so
    // a Panels value is usable only while that window exists.
    QLabel *encoder_info = nullptr;
    QComboBox *profiles = nullptr;
    QComboBox *encoders = nullptr;
    QLineEdit *output_name = nullptr;
    QLabel *profile_note = nullptr;
    QSlider *brightness = nullptr;
    QCheckBox *blur = nullptr;
    QCheckBox *perspective = nullptr;
    QDoubleSpinBox *corner = nullptr;
    QLabel *scrub = nullptr;
    QLabel *color_note = nullptr;
    QLabel *perspective_note = nullptr;
    QWidget *perspective_section = nullptr;
    QAction *reset_action = nullptr;
};

// Looks the widget up by object name and type, so a control the window already owns is reused with
// its rows and connections. The type matters: a widget of the same name but another class is not
// found, and a second one would be created beside it.
template <typename T>
T *make(MainWindow &w, const char *name) {
    // The export settings dialog builds the export controls itself; the
    // other panels are stand-ins made here.
    if (auto *existing = w.findChild<T *>(QString::fromLatin1(name))) return existing;
    // The window is the parent and deletes the widget. The object name set next is what lets a
    // later lookup by name find it.
    auto *widget = new T(&w);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Tests that read widgets call this before they wait for the audit, so that the controls exist
// when the window applies the audit's states to them.
Panels build_panels(MainWindow &w) {
    Panels p;
    p.encoder_info = make<QLabel>(w, "encoder_info_label");
    p.profiles = make<QComboBox>(w, "export_profile_combo");
    // Rows are added only to an empty combo. If the dialog has filled it already, a second set
    // would leave two rows for a key, and findData would report just the first.
    if (p.profiles->count() == 0)
        for (const auto &profile : engines::plan_profiles()) p.profiles->addItem(profile.ui_label(), profile.key);
    p.encoders = make<QComboBox>(w, "encoder_combo");
    if (p.encoders->count() == 0)
        for (const auto &choice : engines::plan_encoder_choices()) p.encoders->addItem(choice.label, choice.key);
    p.output_name = make<QLineEdit>(w, "output_name_edit");
    p.profile_note = make<QLabel>(w, "export_profile_note");
    p.brightness = make<QSlider>(w, "color_brightness_slider");
    p.blur = make<QCheckBox>(w, "background_blur_checkbox");
    p.perspective = make<QCheckBox>(w, "perspective_checkbox");
    p.corner = make<QDoubleSpinBox>(w, "perspective_spin_tl_x");
    // A tooltip of its own is needed here because gating replaces it with the licence note and
    // puts it back later: the tests expect the GPL note without the extension and this text again
    // with it.
    p.corner->setToolTip(QStringLiteral("左上 X"));
    p.scrub = make<QLabel>(w, "perspective_scrub_label_tl_x");
    // Set for the same reason as the corner's tooltip: with the extension present the label must
    // show this hint unchanged.
    p.scrub->setToolTip(DRAG_HINT);
    p.color_note = make<QLabel>(w, "color_adjustment_license_note");
    p.perspective_note = make<QLabel>(w, "perspective_license_note");
    p.perspective_section = make<QWidget>(w, "perspective_section");
    // The Effects menu's entry, made with the menus.
    p.reset_action = w.menus->perspective_reset_action;
    return p;
}

// Reads the hidden flag from the popup's list view, because hiding a row there leaves it in the
// combo's model, where findData still finds it. The key must be one of the combo's rows.
bool row_hidden(QComboBox *combo, const QString &key) {
    const int row = combo->findData(key);
    return qobject_cast<QListView *>(combo->view())->isRowHidden(row);
}

// Relies on the standard item model that a QComboBox has by default. An unknown key gives row -1,
// for which item() returns null, so the key must exist.
bool row_enabled(QComboBox *combo, const QString &key) {
    return qobject_cast<QStandardItemModel *>(combo->model())->item(combo->findData(key))->isEnabled();
}

// Puts one clip into the project, replacing a clip with the same id. The name is the id in
// capitals, so "v1" appears in messages as "V1 [v1]". The default range of 0 to 2000 ms covers
// both export items used below, 0 to 1000 and 1000 to 2000.
void add_engine_clip(MainWindow &w, const QString &id, ClipKind kind, bool perspective, std::int64_t start = 0,
                     std::int64_t end = 2000) {
    LayerState clip;
    clip.layer_id = id;
    clip.name = id.toUpper();
    clip.kind = kind;
    clip.start_ms = start;
    clip.end_ms = end;
    clip.perspective_enabled = perspective;
    test::load_change(w, [&](ProjectState &state) { state.layers.insert_or_assign(id, clip); });
}

// The record is captured by value, so callers can pass a temporary. The cancel event can be
// ignored because the call returns at once.
engines::DualAuditCall returning(const engines::DualFFmpegAudit &audit) {
    return [audit](const QString &, const engines::CancelEvent *) { return audit; };
}

// A runner for the lazy encoder tests: writes a small output file and
// passes, or raises for the encoders named.
engines::Runner fake_encoder_runner(const QStringList &raising = {}, const QStringList &failing = {}) {
    return [raising, failing](const QString &exe, const QStringList &args, double, const QString &) {
        // Raising is tested before failing, so a name in both lists raises. The match is on a
        // whole argument: "h264_qsv" must stand alone in the list, and being part of a longer
        // argument is not enough.
        for (const QString &name : raising)
            if (args.contains(name)) throw std::runtime_error(("driver crashed: " + name).toStdString());
        engines::ToolResult result;
        result.executable = exe;
        result.arguments = args;
        result.returncode = 0;
        for (const QString &name : failing)
            if (args.contains(name)) {
                // Returns before the write below, so a failed encoder leaves no output file
                // behind.
                result.returncode = 1;
                result.stderr_text = "Cannot load the driver";
                return result;
            }
        // The last argument is taken as the output path. Encoders in neither list end here, which
        // is how h264_nvenc passes in the hardware test.
        write_bytes(args.last(), QByteArray(256, 'x'));
        return result;
    };
}

// One system build in both slots, as where the distribution's ffmpeg is
// the only one: H.264 comes from its libx264 alone.  Its gblur and libx264
// tests ran out of time at the start.
engines::DualFFmpegAudit system_build_with_unfinished_tests(const QString &root) {
    // Both specs get the same root and the system source, which is what makes the two slots
    // describe one build.
    EngineSpec standard = healthy_lgpl();
    standard.root = root;
    standard.source = engines::SOURCE_SYSTEM;
    standard.listed_encoders = {"libx264", "libx265", "ffv1", "aac"};
    standard.passed_encoders = {"libx264", "libx265", "ffv1"};
    EngineSpec extension = healthy_gpl();
    extension.root = root;
    extension.source = engines::SOURCE_SYSTEM;
    engines::DualFFmpegAudit audit = make_audit(standard, extension);
    // One unfinished record is used twice, for a filter in the standard slot and an encoder in the
    // extension slot. An export that needs libx264 therefore has to wait, and the blur control has
    // a state of its own to show meanwhile.
    const engines::CapabilityTest unfinished{true, true, false, "exit=-9; timeout; no diagnostic output", 4000.0, true};
    audit.lgpl->filter_tests["gblur"] = unfinished;
    audit.gpl->encoder_tests["libx264"] = unfinished;
    return audit;
}

// The runner of the tests made again: each passes (writing its output), or
// libx264 fails as in a build without it.  The time-outs asked for are kept.
engines::Runner recheck_runner(bool passes, QList<double> *timeouts) {
    // Timeouts are noted before the outcome is decided, so failing calls are counted as well.
    return [passes, timeouts](const QString &exe, const QStringList &args, double timeout, const QString &) {
        *timeouts << timeout;
        engines::ToolResult result;
        result.executable = exe;
        result.arguments = args;
        result.returncode = 0;
        // Only calls that name libx264 can fail. The gblur check passes in both modes, which is
        // why the blur control ends up available even in the row where the encoder check fails.
        if (!passes && args.contains("libx264")) {
            result.returncode = 1;
            result.stderr_text = "Unknown encoder 'libx264'";
        } else if (args.last() != "-" && !args.contains("-xerror")) {
            // A file is written only where the last argument can be an output path. A "-" names no
            // file, and calls with "-xerror" are left without a write too, so their last argument
            // is not overwritten.
            write_bytes(args.last(), QByteArray(256, 'x'));
        }
        return result;
    };
}

// Records what the controller would have shown as message boxes, so that no modal dialog stops a
// test. The callback keeps this object's address, so the object must stay in place after attach().
struct Messages {
    QList<std::pair<int, engines::PlanMessage>> seen;
    void attach(MainWindow &w) {
        w._engines->set_message_box([this](int icon, const engines::PlanMessage &m) { seen.append({icon, m}); });
    }
};

}  // namespace

class TestMainWindowEngines : public QObject {
    Q_OBJECT

private:
    // Holds the data, configuration and logs of all windows in this class, and is deleted with its
    // contents when the test object is destroyed.
    QTemporaryDir home_;
    QString log_dir_;

private Q_SLOTS:
    // Qt Test runs this slot before the others. The variables have to be in place before a window
    // is built, or the window would work with the user's own data and configuration folders.
    void initTestCase() {
        QVERIFY(home_.isValid());
        qputenv("XDG_DATA_HOME", home_.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
        log_dir_ = home_.filePath("session-logs");
        qputenv("VELMORA_SESSION_LOG_DIR", log_dir_.toUtf8());
    }

    // Holds the audit at a gate to look at the pending state, then lets it return two missing
    // engines and follows the window through the end of the audit and the end of the hardware
    // stage.
    void pending_audit_then_no_engines() {
        // Declared before the window so that it is destroyed after it: the audit function keeps a
        // reference to the semaphore while the window lives.
        QSemaphore gate;
        MainWindow w;
        w._engines->set_audit_call([&gate](const QString &, const engines::CancelEvent *cancel) {
            // Waits in steps of at most 10 ms and looks at the cancel event between them. If a
            // check fails before the gate is released, the audit can still be cancelled and does
            // not block the window's destruction.
            while (!gate.tryAcquire(1, 10) && !cancel->is_set()) {
            }
            return make_audit(missing_engine(), missing_engine());
        });
        Messages messages;
        messages.attach(w);
        const Panels p = build_panels(w);
        QTRY_VERIFY(w._engines->audit_worker());
        QCOMPARE(p.encoder_info->text(), QStringLiteral("LGPL／GPL FFmpegの機能を実機確認中…"));
        QVERIFY(w._engines->audit_pending());
        QCOMPARE(p.brightness->toolTip(), engines::COMMON_FEATURE_PENDING_NOTE);
        // Perspective depends on the GPL extension and shows the licence note even while the audit
        // runs. Brightness is a common feature and shows the pending note instead.
        QCOMPARE(p.perspective->toolTip(), engines::GPL_FEATURE_NOTE);
        QCOMPARE(p.color_note->text(), "※ " + engines::COMMON_FEATURE_PENDING_NOTE);
        QVERIFY(!p.perspective_section->isVisibleTo(&w));
        // Asking for an engine too early gives an error text to show the user, not a guess at an
        // engine.
        const engines::EngineChoice waiting = w._engines->select_export_engine({}, "auto");
        QCOMPARE(waiting.error, QStringLiteral("FFmpegの機能を実機確認中です。完了後にもう一度書き出してください。"));

        gate.release();
        QTRY_VERIFY(!w._engines->audit_worker());
        QVERIFY(!w._engines->audit_pending());
        // Read straight after the wait above succeeds, with no event processing in between, so the
        // summary still carries the hardware suffix. Waiting here for another event could already
        // have removed it.
        QCOMPARE(p.encoder_info->text(), QStringLiteral("利用可能なH.264エンコーダーなし（ハードウェアを逐次確認中）"));
        // No engine: no hardware test, and the summary loses its suffix.
        QTRY_VERIFY(!w._engines->hardware_audit_pending());
        QVERIFY(!w._engines->hardware_audit_worker());
        QCOMPARE(p.encoder_info->text(), QStringLiteral("利用可能なH.264エンコーダーなし"));
        QCOMPARE(p.brightness->toolTip(), engines::COMMON_FEATURE_MISSING_NOTE);
        QCOMPARE(p.blur->toolTip(), engines::COMMON_FEATURE_MISSING_NOTE);
        QCOMPARE(p.perspective->toolTip(), engines::GPL_FEATURE_NOTE);
        QCOMPARE(p.corner->toolTip(), engines::GPL_FEATURE_NOTE);
        QVERIFY(!p.scrub->isEnabled());
        // Shown by the gating itself; its section may still be collapsed.
        QVERIFY(!p.perspective_note->isHidden());
        QVERIFY(messages.seen.isEmpty());
    }

    // Goes through two stages: the audit's result opens the controls at once, and the hardware
    // encoders follow from a later test that changes the summary again.
    void ready_audit_gates_and_hardware_test() {
        MainWindow w;
        EngineSpec lgpl = healthy_lgpl();
        // Together with h264_nvenc these give the hardware test its three outcomes: NVENC passes,
        // QSV throws and AMF exits with 1.
        lgpl.listed_encoders << "h264_qsv" << "h264_amf";
        w._engines->set_audit_call(returning(make_audit(lgpl, healthy_gpl())));
        w._engines->set_hardware_encoder_runner(fake_encoder_runner({QStringLiteral("h264_qsv")}, {QStringLiteral("h264_amf")}));
        const Panels p = build_panels(w);
        QTRY_VERIFY(w._engines->audit());
        QVERIFY(w._engines->hardware_audit_pending());
        // No hardware encoder is named yet although some are listed, because being listed does not
        // count until the encoder has passed its own test.
        QCOMPARE(p.encoder_info->text(),
                 QStringLiteral("OpenH264 / libx264 (GPL) / libx265 (GPL) / ProRes / FFV1（ハードウェアを逐次確認中）"));
        QCOMPARE(p.brightness->toolTip(), engines::COLOR_AVAILABLE_TOOLTIP);
        QCOMPARE(p.blur->toolTip(), engines::BLUR_AVAILABLE_TOOLTIP);
        QCOMPARE(p.perspective->toolTip(), QString());
        QCOMPARE(p.corner->toolTip(), QStringLiteral("左上 X"));
        QCOMPARE(p.scrub->toolTip(), DRAG_HINT);
        QVERIFY(p.scrub->isEnabled());
        QVERIFY(!p.color_note->isVisibleTo(&w));
        QCOMPARE(p.color_note->text(), QString());
        QVERIFY(p.perspective_section->isVisibleTo(&w));
        QVERIFY(p.reset_action->isEnabled());
        QVERIFY(w._engines->restricted_feature_available("perspective"));

        // The lazy test: NVENC passes on the standard engine; QSV raises
        // and is only logged.
        QTRY_VERIFY_WITH_TIMEOUT(!w._engines->hardware_audit_pending(), 5000);
        QVERIFY(w._engines->available_encoders().contains("h264_nvenc"));
        // The hardware result is also written back into the audit record, so later choices made
        // from the record see the encoder as available.
        QVERIFY(w._engines->audit()->lgpl->encoder_available("h264_nvenc"));
        QVERIFY2(!w._engines->available_encoders().contains("h264_qsv"), "a raising test leaves the encoder unavailable");
        QCOMPARE(p.encoder_info->text(),
                 QStringLiteral("NVENC / OpenH264 / libx264 (GPL) / libx265 (GPL) / ProRes / FFV1"));
        // Log lines may still be waiting in the buffered writer. Closing it first brings them into
        // the file before the file is read.
        if (auto *writer = w._diagnostics->log_writer()) writer->close(2.0);
        QFile log(log_dir_ + "/performance.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        // A thrown error and a failed encode are logged under different event names, and both
        // checks look for the line anywhere in the file. The last 600 characters are printed if it
        // is not there.
        QVERIFY2(text.contains("encoder-audit-failed engine=lgpl encoder=h264_qsv error=driver crashed: h264_qsv"),
                 qPrintable(text.right(600)));
        QVERIFY2(text.contains("encoder-audit-unavailable engine=lgpl encoder=h264_amf detail=encode failed: exit=1;"),
                 qPrintable(text.right(600)));
        QVERIFY(!w._engines->available_encoders().contains("h264_amf"));
    }

    // An exception from the audit call ends the pending state without an audit record. Its message
    // is kept as the audit error and comes back both in the summary and as the reason when an
    // engine is asked for.
    void failed_audit() {
        MainWindow w;
        w._engines->set_audit_call([](const QString &, const engines::CancelEvent *) -> engines::DualFFmpegAudit {
            throw RuntimeError("manifest unreadable");
        });
        const Panels p = build_panels(w);
        // Waits for the pending state to end and not for audit(), which stays empty after a
        // failure and would let the wait run out.
        QTRY_VERIFY(!w._engines->audit_pending());
        QVERIFY(!w._engines->audit());
        QCOMPARE(w._engines->audit_error(), QStringLiteral("manifest unreadable"));
        QCOMPARE(p.encoder_info->text(), QStringLiteral("FFmpeg機能監査に失敗: manifest unreadable"));
        QCOMPARE(w._engines->select_export_engine({}, "auto").error, QStringLiteral("manifest unreadable"));
        QVERIFY(!w._engines->ffmpeg_feature_available("color_adjust"));
    }

    void project_warning_once_per_set_of_clips() {
        MainWindow w;
        Messages messages;
        messages.attach(w);
        // The clip is added before the audit result arrives, so the first warning comes from the
        // window itself without a call from the test.
        add_engine_clip(w, "v1", ClipKind::Video, true);
        w._engines->set_audit_call(returning(make_audit(healthy_lgpl(), missing_engine())));
        QTRY_COMPARE(messages.seen.size(), 1);
        // Both names refer to an element inside the list. They are used only before the next
        // message is appended, since that can move the list's storage.
        const auto &[icon, box] = messages.seen.first();
        QCOMPARE(icon, int(QMessageBox::Warning));
        QCOMPARE(box.title, QStringLiteral("追加機能が必要なプロジェクト"));
        QCOMPARE(box.text, QStringLiteral("このプロジェクトでは、標準版に含まれない機能が使用されています。"));
        QVERIFY(box.informative.startsWith(QStringLiteral("・4点変形\n\n")));
        QCOMPARE(box.detailed, QStringLiteral("• 4点変形: V1 [v1]"));

        // The same clips give the same signature, so a repeated call adds no message and the count
        // stays at 1.
        w._engines->warn_if_project_uses_unavailable_restricted_features();
        QCOMPARE(messages.seen.size(), 1);
        // A disabled clip counts too, and changes the set.
        add_engine_clip(w, "v2", ClipKind::Image, true);
        test::load_clip_change(w, QStringLiteral("v2"), [](LayerState &clip) { clip.enabled = false; });
        w._engines->warn_if_project_uses_unavailable_restricted_features();
        QCOMPARE(messages.seen.size(), 2);
        // A committed load resets the signature: the warning shows again.
        w._engines->reset_restricted_warning();
        w._engines->warn_if_project_uses_unavailable_restricted_features();
        QCOMPARE(messages.seen.size(), 3);
        // Corners alone keep the section but warn about nothing.
        MainWindow other;
        Messages quiet;
        quiet.attach(other);
        const Panels p = build_panels(other);
        add_engine_clip(other, "c", ClipKind::Video, false);
        // Moves a corner while the effect stays off. The section remains visible for such a clip,
        // but the reset action is disabled because the extension is missing.
        test::load_clip_change(other, QStringLiteral("c"), [](LayerState &clip) { clip.perspective_br_x = 0.8; });
        other._engines->set_audit_call(returning(make_audit(healthy_lgpl(), missing_engine())));
        QTRY_VERIFY(other._engines->audit());
        other._engines->warn_if_project_uses_unavailable_restricted_features();
        QVERIFY(quiet.seen.isEmpty());
        QVERIFY(p.perspective_section->isVisibleTo(&other));
        QVERIFY(!p.reset_action->isEnabled());
    }

    // Switches from an MP4 profile to a MOV profile and follows the change into the output name,
    // the queued file names, the note and the encoder list.
    void profile_change_renames_outputs() {
        MainWindow w;
        w._engines->set_audit_call(returning(make_audit(healthy_lgpl(), missing_engine())));
        const Panels p = build_panels(w);
        QTRY_VERIFY(w._engines->audit());
        p.output_name->setText("holiday.mp4");
        test::load_change(w, [](ProjectState &state) {
            // The two items show both ways of renaming. "first.mp4" keeps its stem and becomes
            // "first.mov". "a|b.mp4" contains a character not accepted in a file name, so the
            // second item takes the output name's stem and its position: "holiday_02.mov".
            state.export_queue = {ExportQueueItem{"a", 0, 1000, "first.mp4"}, ExportQueueItem{"b", 1000, 2000, "a|b.mp4"}};
        });
        p.profiles->setCurrentIndex(p.profiles->findData("high_quality_mov"));
        // Called directly so that the result does not depend on the combo's signal being
        // connected.
        w._on_export_profile_changed();
        QCOMPARE(p.output_name->text(), QStringLiteral("holiday.mov"));
        QCOMPARE(p.output_name->placeholderText(), QStringLiteral("例：video_edited.mov"));
        QCOMPARE(w._project_state().export_queue[0].filename, QStringLiteral("first.mov"));
        QCOMPARE(w._project_state().export_queue[1].filename, QStringLiteral("holiday_02.mov"));
        QCOMPARE(p.profile_note->text(), QStringLiteral("ProRes 422＋24-bit PCM。編集受け渡し用の大容量形式です。"));
        // The encoder choice has to follow the profile: H.264 does not fit this one, so its row is
        // hidden and a ProRes choice is selected.
        QCOMPARE(p.encoders->currentData().toString(), QStringLiteral("prores_lt"));
        QVERIFY(row_hidden(p.encoders, "auto_h264"));
        // The GPL profiles cannot run here and are hidden.
        QVERIFY(row_hidden(p.profiles, "cpu_h264_mp4_gpl"));
        QVERIFY(row_enabled(p.profiles, "lossless_master_mkv"));
    }

    // The output name takes the new profile's extension; a name typed as a
    // folder keeps that folder's name as its stem.
    void profile_change_normalises_the_output_name_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("extension") << "holiday.mp4" << "holiday.mov";
        QTest::newRow("trailing separator") << "clips/" << "clips.mov";
        QTest::newRow("trailing backslash") << "takes\\" << "takes.mov";
        // Only the last part of a path is kept, so the folders "a/b" are dropped and "final" gets
        // the new extension.
        QTest::newRow("path") << "a/b/final.mkv" << "final.mov";
        // Nothing is left as a stem after the separator is removed, so the default name is used.
        QTest::newRow("only a separator") << "/" << "video_edited.mov";
    }
    void profile_change_normalises_the_output_name() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        MainWindow w;
        w._engines->set_audit_call(returning(make_audit(healthy_lgpl(), missing_engine())));
        const Panels p = build_panels(w);
        QTRY_VERIFY(w._engines->audit());
        p.output_name->setText(typed);
        p.profiles->setCurrentIndex(p.profiles->findData("high_quality_mov"));
        w._on_export_profile_changed();
        QCOMPARE(p.output_name->text(), shown);
    }

    // A project saved with a GPL profile keeps that profile when the extension is missing, so the
    // user sees what was chosen. The refusal comes when an export is planned.
    void saved_gpl_profile_stays_and_explains() {
        MainWindow w;
        Messages messages;
        messages.attach(w);
        w._engines->set_audit_call(returning(make_audit(healthy_lgpl(), missing_engine())));
        const Panels p = build_panels(w);
        // Recorded before the audit arrives. Without a requested choice the same row is hidden
        // under the same audit, as the profile change test shows.
        w.export_road()->set_requested_choices("cpu_h264_mp4_gpl", "libx264");
        p.profiles->setCurrentIndex(p.profiles->findData("cpu_h264_mp4_gpl"));
        p.encoders->setCurrentIndex(p.encoders->findData("libx264"));
        QTRY_VERIFY(w._engines->audit());
        QCOMPARE(p.profiles->currentData().toString(), QStringLiteral("cpu_h264_mp4_gpl"));
        QVERIFY(!row_hidden(p.profiles, "cpu_h264_mp4_gpl"));
        QCOMPARE(p.encoders->currentData().toString(), QStringLiteral("libx264"));
        QVERIFY(!w.export_road()->runner()->configure_engine_plan({ExportQueueItem{"a", 0, 1000, "a.mp4"}}, true));
        QCOMPARE(messages.seen.size(), 1);
        QCOMPARE(messages.seen.first().first, int(QMessageBox::Critical));
        QCOMPARE(messages.seen.first().second.title, QStringLiteral("GPL版機能拡張が必要です"));
        QVERIFY(messages.seen.first().second.text.startsWith(QStringLiteral("CPU H.264 MP4（GPL）による書き出しには")));
        // A refused plan leaves no engines behind, so nothing from it can be activated later.
        QVERIFY(w.export_road()->runner()->engine_plan().engines.empty());
    }

    // Follows a plan from creation through activation to clearing, and removes the program in
    // between to check that its path is tested against the disk again.
    void plan_activation_and_vanished_executable() {
        QTemporaryDir dir;
        // Real files are needed here, because the planned ffmpeg path is checked on disk and not
        // just taken from the audit record.
        make_fake_engine(dir.filePath("lgpl"));
        EngineSpec lgpl = healthy_lgpl();
        lgpl.root = dir.filePath("lgpl");
        MainWindow w;
        w._engines->set_audit_call(returning(make_audit(lgpl, missing_engine())));
        QTRY_VERIFY(w._engines->audit());
        QCOMPARE(*w._engines->ffprobe_path(), dir.filePath("lgpl/ffprobe"));
        add_engine_clip(w, "v", ClipKind::Video, false);
        const QList<ExportQueueItem> items{ExportQueueItem{"a", 0, 1000, "a.mp4"}, ExportQueueItem{"b", 1000, 2000, "b.mp4"}};
        QVERIFY(w.export_road()->runner()->configure_engine_plan(items, true));
        // The plan's maps are keyed by the queue item's id, so "a" and "b" can be looked up
        // separately.
        QCOMPARE(w.export_road()->runner()->engine_plan().encoders.at("a"), QStringLiteral("libopenh264"));
        QCOMPARE(w.export_road()->runner()->engine_plan().profiles.at("b"), QStringLiteral("standard_mp4"));
        QCOMPARE(w._engines->required_filters(engines::export_ranges({{0, 1000}, {1000, 2000}})), (QStringList{"colorchannelmixer", "setparams", "tpad"}));

        w.export_road()->runner()->activate_engine_for_item(items[0]);
        // Activation sets the concrete encoder for the run, while the user's choice stays at the
        // automatic entry: "auto_h264" here resolves to libopenh264.
        QCOMPARE(w.export_road()->runner()->active_encoder_override(), QStringLiteral("libopenh264"));
        QCOMPARE(w.export_road()->current_plan_encoder_choice().key, QStringLiteral("auto_h264"));
        QCOMPARE(w.export_road()->runner()->active_ffmpeg_path(), dir.filePath("lgpl/ffmpeg"));
        // Removed after activation, so the next request for the path has to notice it. It throws
        // and does not fall back to another engine.
        QFile::remove(dir.filePath("lgpl/ffmpeg"));
        try {
            w.export_road()->runner()->active_ffmpeg_path();
            QFAIL("a vanished planned ffmpeg must be refused");
        } catch (const RuntimeError &e) {
            QVERIFY(e.message().startsWith(QStringLiteral("選択済みのLGPL版 ffmpeg.exe が見つかりません。")));
        }
        // The diagnostic variant returns a description with the expected path where the normal one
        // throws, so a report can still be written.
        QVERIFY(w.export_road()->runner()->diagnostic_ffmpeg_path().startsWith("<missing planned LGPL binary: " + dir.filePath("lgpl/ffmpeg") + "; "));

        w.export_road()->runner()->clear_engine_plan();
        try {
            w.export_road()->runner()->activate_engine_for_item(items[1]);
            QFAIL("an item without a plan must be refused");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.message(), QStringLiteral("書き出しエンジンの事前選択が失われました。"));
        }
        // With no plan active the runner returns the controller's general ffmpeg path, or an empty
        // string if there is none.
        QCOMPARE(w.export_road()->runner()->active_ffmpeg_path(), w._engines->ffmpeg_path().value_or(QString()));
    }

    // On a loaded machine a start-up test ran out of time: the window shows
    // its feature as being checked, not missing; an export planned meanwhile
    // waits for the check (made with the longest bound) instead of being
    // refused, and goes through once it passed; a check that fails for real
    // is explained as such.  There the audit itself takes tens of seconds:
    // an export asked for before it is in waits for it, then for the check.
    void export_waits_for_tests_that_ran_out_of_time_data() {
        QTest::addColumn<bool>("passes");
        QTest::addColumn<bool>("audit_running");
        QTest::newRow("the check passes") << true << false;
        QTest::newRow("the check fails") << false << false;
        QTest::newRow("asked for while the audit runs") << true << true;
    }
    void export_waits_for_tests_that_ran_out_of_time() {
        QFETCH(bool, passes);
        QFETCH(bool, audit_running);
        QTemporaryDir dir;
        const QString root = dir.filePath("system");
        make_fake_engine(root);
        const engines::DualFFmpegAudit audit = system_build_with_unfinished_tests(root);
        // One permit lets the audit return at once; with none it waits until the test has asked
        // for the export.
        QSemaphore gate(audit_running ? 0 : 1);

        MainWindow w;
        // Reports the machine as busy, so the repeated checks do not start by themselves. This
        // keeps the waiting suffix in place until the export request starts them.
        w._engines->set_machine_quiet([] { return false; });
        w._engines->set_audit_call([&gate, audit](const QString &, const engines::CancelEvent *cancel) {
            while (!gate.tryAcquire(1, 10) && !cancel->is_set()) {
            }
            return audit;
        });
        w._engines->set_hardware_encoder_runner(fake_encoder_runner());
        QList<double> timeouts;
        w._engines->set_recheck_runner(recheck_runner(passes, &timeouts));
        Messages messages;
        messages.attach(w);
        const Panels p = build_panels(w);
        if (audit_running) {
            QTRY_VERIFY(w._engines->audit_worker());
        } else {
            QTRY_VERIFY(w._engines->audit());
            QVERIFY2(p.encoder_info->text().contains(engines::RECHECK_WAITING_SUFFIX), qPrintable(p.encoder_info->text()));
            // Only blur depends on the unfinished gblur test. Brightness is already available, so
            // one unfinished test does not hold back the other controls.
            QCOMPARE(p.blur->toolTip(), engines::COMMON_FEATURE_PENDING_NOTE);
            QCOMPARE(p.brightness->toolTip(), engines::COLOR_AVAILABLE_TOOLTIP);
        }

        add_engine_clip(w, "v", ClipKind::Video, false);
        ExportBatchRunner *runner = w.export_road()->runner();
        const QList<ExportQueueItem> items{ExportQueueItem{"a", 0, 1000, "a.mp4"}};
        // Both are set by the callback, which runs from the event loop after configure_engine_plan
        // has returned false.
        int resumed = 0;
        bool planned = false;
        // False here means that no plan exists yet. The callback runs once the check is done and
        // plans again without a callback, so that second answer is final: a plan, or a message
        // explaining the refusal.
        QVERIFY(!runner->configure_engine_plan(items, true, [&] {
            ++resumed;
            planned = runner->configure_engine_plan(items, true);
        }));
        QVERIFY2(messages.seen.isEmpty(), "neither a running audit nor a test that ran out of time refuses");
        if (audit_running) {
            QCOMPARE(w.statusBar()->currentMessage(), engines::AUDIT_WAIT_EXPORT_STATUS_TEXT);
            gate.release();
        } else {
            QCOMPARE(w.statusBar()->currentMessage(), engines::RECHECK_EXPORT_STATUS_TEXT);
            QVERIFY2(p.encoder_info->text().contains(engines::RECHECK_RUNNING_SUFFIX), qPrintable(p.encoder_info->text()));
        }
        QTRY_COMPARE_WITH_TIMEOUT(resumed, 1, 10000);
        QCOMPARE(w.statusBar()->currentMessage(), engines::RECHECK_DONE_STATUS_TEXT);
        QVERIFY(!timeouts.isEmpty());
        for (double timeout : timeouts) QCOMPARE(timeout, engines::RECHECK_SMOKE_TIMEOUT);
        QVERIFY(!p.encoder_info->text().contains(engines::RECHECK_RUNNING_SUFFIX));
        QCOMPARE(p.blur->toolTip(), engines::BLUR_AVAILABLE_TOOLTIP);
        QCOMPARE(planned, passes);
        if (passes) {
            QVERIFY(messages.seen.isEmpty());
            QCOMPARE(runner->engine_plan().encoders.at("a"), QStringLiteral("libx264"));
            // Compares the start only, because a suffix may follow while hardware tests are still
            // open.
            QVERIFY2(p.encoder_info->text().startsWith(QStringLiteral("libx264 (GPL) / libx265 (GPL) / FFV1")),
                     qPrintable(p.encoder_info->text()));
        } else {
            // The list was empty after the first request, so this one message comes from the
            // planning done in the callback.
            QCOMPARE(messages.seen.size(), 1);
            QCOMPARE(messages.seen.first().second.title, QStringLiteral("書き出しエンジンを使用できません"));
            // The reason is put together from the runner's result: exit code 1 and its error text.
            QCOMPARE(messages.seen.first().second.informative,
                     QStringLiteral("libx264の確認に失敗しました: encode failed: exit=1; Unknown encoder 'libx264'"));
            // Only libx264 is off: the extension's other encoder stays.
            QVERIFY(p.encoder_info->text().contains(QStringLiteral("libx265 (GPL)")));
            QVERIFY(!p.encoder_info->text().contains(QStringLiteral("libx264")));
        }
    }

    // Calls the dependency check directly with no ffmpeg path set. It reports at once, without
    // waiting for an audit.
    void missing_engines_are_reported() {
        MainWindow w;
        Messages messages;
        messages.attach(w);
        w._engines->set_audit_call(returning(make_audit(missing_engine(), missing_engine())));
        w._engines->set_ffmpeg_path(std::nullopt);
        w._engines->check_dependencies();
        QCOMPARE(messages.seen.size(), 1);
        QCOMPARE(messages.seen.first().second.title, QStringLiteral("FFmpegが見つかりません"));
        // The reason names the roads that were tried; the list names the
        // missing program as this platform spells it.
        QVERIFY(messages.seen.first().second.text.endsWith(QStringLiteral("\n\n") + engines::_binary_names().first));
    }
};

// Creates the application object and runs the slots. The moc file has to be included after the
// class because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(TestMainWindowEngines)
#include "tst_mainwindow_engines.moc"
