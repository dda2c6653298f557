// The whole job of a new user on the real program, driven only through the
// window's actions and QTest input: open two generated clips, move one on the
// timeline and trim the other with the mouse, undo and redo from the
// keyboard, play one second, set the in and out marks, queue the range and
// export it to MP4.  The result is checked with ffprobe, and the screenshot
// and the exported file are kept in the build tree as
// artefacts/end-to-end.png and artefacts/end-to-end.mp4.
//
// Keyboard shortcuts need an active window: under ./test.sh the window runs on
// the Xvfb display named by VELMORA_TEST_DISPLAY (and plays through the
// script's PulseAudio null sink when there is one); without a display the
// test is skipped.
#include "core/sequence_timecode.h"
#include "mainwindow/app.h"
#include "support/test_support.h"
#include "support/imports_idle.h"
#include "timeline/timeline_widget.h"
#include "window_fixture.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTimer>

using namespace velmora;

namespace {

constexpr qint64 FRAME_MS = 40;  // the generated clips run at 25 fps
constexpr qint64 CLIP_MS = 2000;
constexpr int SECOND_FIRST_NUMBER = 100;  // the number drawn on the second clip's first frame

QAction *menu_entry(MainWindow &w, const QString &menu, const QString &text) {
    for (QAction *top : w.menuBar()->actions()) {
        if (!top->menu() || top->menu()->title() != menu) continue;
        for (QAction *action : top->menu()->actions())
            if (action->text() == text) return action;
    }
    return nullptr;
}

// The clips of the window by start time: (layer id, start, end).
struct Span {
    QString id;
    qint64 start_ms = 0;
    qint64 end_ms = 0;
};

QList<Span> spans(const MainWindow &w) {
    QList<Span> out;
    w.layers.for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
        out << Span{id, runtime->state.start_ms, runtime->state.end_ms};
    });
    std::sort(out.begin(), out.end(), [](const Span &a, const Span &b) { return a.start_ms < b.start_ms; });
    return out;
}

Span span_of(const MainWindow &w, const QString &id) {
    for (const Span &s : spans(w))
        if (s.id == id) return s;
    return {};
}

// The timeline widget shows every clip where the project has it: an undo
// that restores the project but not the drawn clips leaves the user editing
// what is no longer there.
bool timeline_matches_project(const MainWindow &w, const timeline::TimelineWidget &widget) {
    QList<Span> drawn;
    for (const timeline::TrackPtr &track : widget.timeline_tracks)
        for (const timeline::ClipPtr &clip : track->clips)
            if (clip) drawn << Span{clip->layer_id, qint64(clip->start_ms), qint64(clip->end_ms)};
    std::sort(drawn.begin(), drawn.end(), [](const Span &a, const Span &b) { return a.start_ms < b.start_ms; });
    const QList<Span> held = spans(w);
    if (drawn.size() != held.size()) return false;
    for (int i = 0; i < held.size(); ++i)
        if (drawn[i].id != held[i].id || drawn[i].start_ms != held[i].start_ms || drawn[i].end_ms != held[i].end_ms)
            return false;
    return true;
}

// Where a clip is drawn on the timeline widget: its row and rectangle.
std::optional<QRectF> clip_rect(timeline::TimelineWidget &widget, const QString &id) {
    for (int row = 0; row < int(widget.timeline_tracks.size()); ++row)
        for (const timeline::ClipPtr &clip : widget.timeline_tracks[std::size_t(row)]->clips)
            if (clip && clip->layer_id == id) return widget._clip_rect(row, *clip);
    return std::nullopt;
}

// A left-button drag in small steps, as a hand moves.
void drag(QWidget *target, QPoint from, QPoint to) {
    QTest::mouseMove(target, from);
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, from);
    constexpr int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = from + (to - from) * i / steps;
        QTest::mouseMove(target, at);
    }
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, to);
}

struct Probe {
    double duration_s = -1.0;
    QStringList stream_types;
    QList<double> start_times;  // by stream
    QString raw;
    QString format_name;
    QString error;
};

Probe ffprobe(const QString &path) {
    Probe out;
    QProcess process;
    process.start(testing::find_program(QStringLiteral("ffprobe")),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                   QStringLiteral("format=duration,format_name:stream=codec_type,start_time"), QStringLiteral("-of"),
                   QStringLiteral("json"), path});
    if (!process.waitForFinished(velmora::testing::scaled_ms(60000)) || process.exitCode() != 0) {
        out.error = QString::fromUtf8(process.readAllStandardError());
        return out;
    }
    const QByteArray text = process.readAllStandardOutput();
    out.raw = QString::fromUtf8(text);
    const QJsonObject root = QJsonDocument::fromJson(text).object();
    out.duration_s = root.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble();
    out.format_name = root.value(QStringLiteral("format")).toObject().value(QStringLiteral("format_name")).toString();
    for (const QJsonValue &stream : root.value(QStringLiteral("streams")).toArray()) {
        out.stream_types << stream.toObject().value(QStringLiteral("codec_type")).toString();
        out.start_times << stream.toObject().value(QStringLiteral("start_time")).toString().toDouble();
    }
    return out;
}

}  // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

private:
    test::WindowHome home_;
    QTemporaryDir media_;
    QString first_;
    QString second_;

private Q_SLOTS:
    void initTestCase() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QSKIP("the end-to-end road needs the Xvfb display of ./test.sh (VELMORA_TEST_DISPLAY): "
                  "keyboard shortcuts act only in an active window");
        QVERIFY(home_.valid());
        test::WindowHome::clear_settings();
        QVERIFY(media_.isValid());
        first_ = media_.filePath(QStringLiteral("first.mp4"));
        second_ = media_.filePath(QStringLiteral("second.mp4"));
        QString error;
        // Both clips draw their frame numbers: 0.. in the first, 100.. in the
        // second, so the export can be read back frame by frame.
        const int frames = int(CLIP_MS / FRAME_MS);
        QVERIFY2(testing::make_numbered_video(first_, frames, QStringLiteral("25"), true, &error), qPrintable(error));
        QVERIFY2(testing::make_numbered_video(second_, frames, QStringLiteral("25"), true, &error, SECOND_FIRST_NUMBER),
                 qPrintable(error));
    }

    void open_edit_preview_and_export() {
        MainWindow w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.resize(1480, 920);
        w.move(0, 0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY2_WITH_TIMEOUT(w._startup_trace.contains(QStringLiteral("_show_performance_status")),
                                  "the start-up calls did not run", testing::scaled_ms(5000));
        w.activateWindow();
        QVERIFY2(QTest::qWaitForWindowActive(&w, testing::scaled_ms(3000)), "the window could not be activated");
        QVERIFY2(w._engines->ffprobe_path() && w._engines->ffmpeg_path(), "the program found no ffmpeg/ffprobe");

        // The message boxes of the road are answered as a user would: go on
        // where asked, close the result.  Every box is recorded.
        QStringList boxes;
        w.export_road()->set_message_answer([&boxes](int, const QString &title, const QString &text, int buttons) {
            boxes << title + u'|' + text;
            if (buttons & QMessageBox::Yes) return int(QMessageBox::Yes);
            if (buttons & QMessageBox::Close) return int(QMessageBox::Close);
            return int(QMessageBox::Ok);
        });
        w._engines->set_message_box([&boxes](int, const engines::PlanMessage &message) {
            boxes << message.title + u'|' + message.text + u'|' + message.detailed;
        });

        // ---- Open the two clips from the start screen.
        QStringList asked;
        w._media_file_dialog = [&] {
            asked << QStringLiteral("media");
            return QStringList{first_, second_};
        };
        QVERIFY(w.layout_view->empty_load_video_button && w.layout_view->empty_load_video_button->isVisible());
        QTest::mouseClick(w.layout_view->empty_load_video_button, Qt::LeftButton);
        QCOMPARE(asked.size(), 1);
        QTRY_VERIFY2_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 2,
                                  "the two dropped clips were not imported", testing::scaled_ms(30000));
        QList<Span> clips = spans(w);
        QCOMPARE(clips.size(), 2);
        QCOMPARE(clips[0].start_ms, 0);
        QCOMPARE(clips[1].start_ms, clips[0].end_ms);
        QVERIFY(std::abs(clips[0].end_ms - CLIP_MS) <= FRAME_MS);
        const Span a0 = clips[0];
        const Span b0 = clips[1];

        auto *widget = qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
        QVERIFY(widget);
        QVERIFY(widget->isVisible());
        // The timeline shows both clips and the sequence's duration at once.
        QCOMPARE(widget->duration_ms, w._project_state().project_duration_ms);
        QVERIFY(clip_rect(*widget, a0.id) && clip_rect(*widget, b0.id));
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();

        // ---- Move the second clip half a second later with the mouse.
        std::optional<QRectF> rect_b = clip_rect(*widget, b0.id);
        QVERIFY(rect_b);
        const double px_per_ms = (widget->_x_for_ms(1000.0) - widget->_x_for_ms(0.0)) / 1000.0;
        QVERIFY2(px_per_ms * FRAME_MS >= 2.0, qPrintable(QString::number(px_per_ms)));
        const QPoint b_centre = rect_b->center().toPoint();
        drag(widget, b_centre, b_centre + QPoint(int(std::lround(500.0 * px_per_ms)), 0));
        const Span b1 = span_of(w, b0.id);
        QVERIFY2(std::abs(b1.start_ms - (b0.start_ms + 500)) <= FRAME_MS, qPrintable(QString::number(b1.start_ms)));
        QCOMPARE(b1.end_ms - b1.start_ms, b0.end_ms - b0.start_ms);
        QCOMPARE(span_of(w, a0.id).end_ms, a0.end_ms);
        QVERIFY(w.undo_action->isEnabled());

        // ---- Trim the first clip's end 400 ms earlier by its edge.
        std::optional<QRectF> rect_a = clip_rect(*widget, a0.id);
        QVERIFY(rect_a);
        const QPoint a_end(int(std::floor(rect_a->right())), int(rect_a->center().y()));
        drag(widget, a_end, a_end - QPoint(int(std::lround(400.0 * px_per_ms)), 0));
        const Span a1 = span_of(w, a0.id);
        QCOMPARE(a1.start_ms, a0.start_ms);
        QVERIFY2(std::abs(a1.end_ms - (a0.end_ms - 400)) <= FRAME_MS, qPrintable(QString::number(a1.end_ms)));
        QCOMPARE(span_of(w, b0.id).start_ms, b1.start_ms);

        // ---- Undo both edits and redo them from the keyboard.  Each step
        // is restored on a later turn of the event loop.
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(span_of(w, a0.id).end_ms, a0.end_ms, testing::scaled_ms(5000));
        QCOMPARE(span_of(w, b0.id).start_ms, b1.start_ms);
        QVERIFY(timeline_matches_project(w, *widget));
        QTRY_VERIFY2_WITH_TIMEOUT(w.undo_action->isEnabled(), "undo stayed off", testing::scaled_ms(5000));
        QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(span_of(w, b0.id).start_ms, b0.start_ms, testing::scaled_ms(5000));
        QCOMPARE(span_of(w, a0.id).end_ms, a0.end_ms);
        QVERIFY(timeline_matches_project(w, *widget));
        QTRY_VERIFY2_WITH_TIMEOUT(w.redo_action->isEnabled(), "redo stayed off", testing::scaled_ms(5000));
        QCOMPARE(w.layers.size(), 2);  // opening the second clip is a step of its own
        QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE_WITH_TIMEOUT(span_of(w, b0.id).start_ms, b1.start_ms, testing::scaled_ms(5000));
        QCOMPARE(span_of(w, a0.id).end_ms, a0.end_ms);
        QVERIFY(timeline_matches_project(w, *widget));
        QTRY_VERIFY2_WITH_TIMEOUT(w.redo_action->isEnabled(), "redo stayed off", testing::scaled_ms(5000));
        QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE_WITH_TIMEOUT(span_of(w, a0.id).end_ms, a1.end_ms, testing::scaled_ms(5000));
        QVERIFY(timeline_matches_project(w, *widget));
        QTRY_VERIFY2_WITH_TIMEOUT(w.undo_action->isEnabled(), "undo stayed off", testing::scaled_ms(5000));
        QVERIFY(!w.redo_action->isEnabled());
        QCOMPARE(w._project_state().project_duration_ms, b1.end_ms);

        // ---- Play one second from the start with the space bar.
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Home);
        QCOMPARE(w.project_model()->project_position_ms(), 0);
        QTest::keyClick(widget, Qt::Key_Space);
        QVERIFY(w._preview->playing());
        QTRY_VERIFY2_WITH_TIMEOUT(w.project_model()->project_position_ms() >= 1000, "playback did not reach 1 s",
                                  testing::scaled_ms(10000));
        QTest::keyClick(widget, Qt::Key_Space);
        QVERIFY(!w._preview->playing());
        const qint64 paused_at = w.project_model()->project_position_ms();
        QVERIFY2(paused_at >= 1000 && paused_at < w._project_state().project_duration_ms, qPrintable(QString::number(paused_at)));

        // ---- Marks: in where playback stopped, out at the end.
        QTest::keyClick(widget, Qt::Key_I);
        QVERIFY(w.export_road()->in_ms().has_value());
        QVERIFY(std::abs(*w.export_road()->in_ms() - paused_at) <= FRAME_MS);
        QTest::keyClick(widget, Qt::Key_End);
        QCOMPARE(w.project_model()->project_position_ms(), w._project_state().project_duration_ms);
        QTest::keyClick(widget, Qt::Key_O);
        QVERIFY(w.export_road()->out_ms().has_value());
        const qint64 in_mark = *w.export_road()->in_ms();
        const qint64 out_mark = *w.export_road()->out_ms();
        QVERIFY(std::abs(out_mark - w._project_state().project_duration_ms) <= FRAME_MS);

        // ---- Queue the range from the queue menu.
        QAction *queue_add = menu_entry(w, QStringLiteral("キュー"), QStringLiteral("選択範囲をキューに追加"));
        QVERIFY(queue_add);
        queue_add->trigger();
        QCOMPARE(w._project_state().export_queue.size(), 1);
        QCOMPARE(w._project_state().export_queue.first().start_ms, in_mark);
        QCOMPARE(w._project_state().export_queue.first().end_ms, out_mark);
        const QString filename = w._project_state().export_queue.first().filename;
        QVERIFY2(filename.endsWith(QStringLiteral(".mp4")), qPrintable(filename));

        // The picture of the edited project, before the export dialogs.
        const QString artefacts = QDir(testing::build_dir()).filePath(QStringLiteral("artefacts"));
        QVERIFY(QDir().mkpath(artefacts));
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        const QImage picture = w.screen()->grabWindow(w.winId()).toImage();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QDir(artefacts).filePath(QStringLiteral("end-to-end.png"))));

        // The program tests its FFmpeg engines in the background after the
        // start (the settings show "checking"); export waits for the result
        // as a user would.
        QTRY_VERIFY2_WITH_TIMEOUT(!w._engines->audit_pending(), "the engine audit did not end", testing::scaled_ms(120000));
        QVERIFY2(w._engines->audit(), qPrintable(w._engines->audit_error()));

        // ---- Export the queue from the export settings dialog.  The dialog
        // is modal: a timer types the output folder and presses its queue
        // button once it shows.  A watchdog closes any dialog left open, so a
        // fault ends the test instead of hanging it.
        QTemporaryDir out_dir;
        QVERIFY(out_dir.isValid());
        bool pressed = false;
        QTimer driver;
        driver.setInterval(20);
        QStringList unexpected;
        connect(&driver, &QTimer::timeout, this, [&] {
            // A message box that bypasses the window's answerer is a fault
            // of its own: recorded and closed.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                unexpected << box->windowTitle() + u'|' + box->text();
                box->reject();
                return;
            }
            auto *panel = w.export_road()->settings_dialog();
            if (pressed || !panel || !panel->isVisible()) return;
            pressed = true;
            panel->output_dir_edit->setFocus();
            panel->output_dir_edit->selectAll();
            QTest::keyClicks(panel->output_dir_edit, out_dir.path());
            QTest::mouseClick(panel->export_dialog_queue_button, Qt::LeftButton);
        });
        driver.start();
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, this, [] {
            qWarning() << "watchdog: closing" << QApplication::activeModalWidget();
            while (QWidget *modal = QApplication::activeModalWidget()) {
                if (auto *dialog = qobject_cast<QDialog *>(modal)) dialog->reject();
                else modal->close();
                QCoreApplication::processEvents();
            }
        });
        watchdog.start(testing::scaled_ms(150000));
        QAction *queue_export = menu_entry(w, QStringLiteral("書き出し"), QStringLiteral("キューの書き出し設定…"));
        QVERIFY(queue_export);
        queue_export->trigger();
        QVERIFY2(pressed, "the export settings dialog did not show");
        const QString output = QDir(out_dir.path()).filePath(filename);
        QTRY_VERIFY2_WITH_TIMEOUT(!w.export_road()->runner()->dialog() && !w.export_road()->runner()->worker() && QFileInfo::exists(output),
                                  qPrintable(QStringLiteral("the queue export did not end\n") + (boxes + unexpected).join(u'\n')),
                                  testing::scaled_ms(120000));
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'\n')));
        driver.stop();
        watchdog.stop();
        QVERIFY2(boxes.contains(QStringLiteral("出力キュー完了|1/1件を書き出しました。\n\n") + out_dir.path()),
                 qPrintable(boxes.join(u'\n')));
        QCOMPARE(w._project_state().export_queue.first().status, EXPORT_STATUS_DONE);

        // ---- The output: MP4 with video and audio, as long as the range.
        const Probe probe = ffprobe(output);
        QVERIFY2(probe.error.isEmpty(), qPrintable(probe.error));
        QVERIFY2(probe.format_name.contains(QStringLiteral("mp4")), qPrintable(probe.format_name));
        QVERIFY2(probe.stream_types.contains(QStringLiteral("video")), qPrintable(probe.stream_types.join(u',')));
        QVERIFY2(probe.stream_types.contains(QStringLiteral("audio")), qPrintable(probe.stream_types.join(u',')));
        const double expected_s = double(out_mark - in_mark) / 1000.0;
        QVERIFY2(std::fabs(probe.duration_s - expected_s) <= double(FRAME_MS) / 1000.0,
                 qPrintable(QStringLiteral("%1 s, expected %2 s\n%3").arg(probe.duration_s).arg(expected_s).arg(probe.raw)));
        // Both streams start together at zero: the encoder delay must not
        // shift the picture against the sound.
        for (double start : probe.start_times) QVERIFY2(std::fabs(start) < 0.001, qPrintable(probe.raw));
        // Every frame of the range is there, each where the timeline has it:
        // the second clip's first frame is shown at its start, and its last
        // frame ends the file.
        QString error;
        const QList<int> numbers = testing::read_frame_numbers(output, &error);
        QVERIFY2(!numbers.isEmpty(), qPrintable(error));
        const auto frame = [&](qint64 ms) {
            const ProjectState &project = w._project_state();
            return int(sequence_timecode::frame_index_from_ms(ms, project.sequence_fps_num, project.sequence_fps_den));
        };
        QCOMPARE(numbers.size(), frame(out_mark) - frame(in_mark));
        const int second_starts = frame(span_of(w, b0.id).start_ms) - frame(in_mark);
        QVERIFY(second_starts > 0 && second_starts < numbers.size());
        QCOMPARE(numbers[second_starts], SECOND_FIRST_NUMBER);
        QCOMPARE(numbers.last(), SECOND_FIRST_NUMBER + int(frame(out_mark) - frame(span_of(w, b0.id).start_ms)) - 1);
        const QString kept = QDir(artefacts).filePath(QStringLiteral("end-to-end.mp4"));
        QFile::remove(kept);
        QVERIFY(QFile::copy(output, kept));

        // ---- Closing asks about the unsaved project; the user discards it.
        int asked_unsaved = 0;
        w.document()->unsaved_changes_answer = [&asked_unsaved](const MainWindow::UnsavedChangesQuestion &) {
            ++asked_unsaved;
            return MainWindow::UnsavedChangesAnswer::Discard;
        };
        w.close();
        QCOMPARE(asked_unsaved, 1);
        QTRY_VERIFY2_WITH_TIMEOUT(!w.isVisible(), "the window did not close", testing::scaled_ms(20000));
    }
};

int main(int argc, char **argv) {
    velmora::testing::use_test_display();
    QApplication app(argc, argv);
    TestEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_end_to_end.moc"
