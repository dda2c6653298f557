// Clips copied in one running program and pasted in another: this test
// starts its own executable again in a child mode, whose (hidden) window
// copies two text clips (3-5 s and 4-9 s) to the system clipboard and keeps
// serving it; the window of this process pastes them at 20 s, where they land at
// 20-22 s and 21-26 s as one undo step.  The X clipboard needs the X
// server of ./test.sh (VELMORA_TEST_DISPLAY); without it the test skips.
#include "mainwindow/app.h"
#include "support/test_support.h"
#include "support/history_fixtures.h"
#include "timeline/clip_clipboard.h"
#include "timeline/track_editing.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Names the folder through which the child reports and is let go.
constexpr char CHILD_VARIABLE[] = "VELMORA_TEST_CLIPBOARD_CHILD_DIR";
const QString READY_FILE = QStringLiteral("copied");
const QString DONE_FILE = QStringLiteral("pasted");

LayerState text_clip(const QString &id, const QString &track, std::int64_t start, std::int64_t end, const QString &text) {
    LayerState clip = make_clip(id, ClipKind::Text, track, 1, start, end);
    clip.text_style.text = text;
    clip.name = text;
    return clip;
}

// A window with a sequence; `clips` says whether it holds the two text
// clips the child copies.
std::unique_ptr<MainWindow> make_clipboard_window(bool clips) {
    test::WindowHome::clear_settings();
    auto window = std::make_unique<MainWindow>();
    VideoInfo info;
    info.width = 1280;
    info.height = 720;
    info.fps = 30.0;
    info.duration_ms = 30000;
    window->video_info = info;
    ProjectState state;
    add_track(state, make_track(QStringLiteral("t0"), 0, QStringLiteral("Video")));
    add_clip(state, make_clip(QStringLiteral("v1"), ClipKind::Video, QStringLiteral("t0"), 0, 0, 30000,
                              QStringLiteral("/nonexistent/velmora-test/a.mp4")));
    if (clips) {
        add_track(state, make_track(QStringLiteral("t1"), 1, QStringLiteral("Captions")));
        add_track(state, make_track(QStringLiteral("t2"), 2, QStringLiteral("Titles")));
        add_clip(state, text_clip(QStringLiteral("a"), QStringLiteral("t1"), 3000, 5000, QStringLiteral("from another window")));
        add_clip(state, text_clip(QStringLiteral("b"), QStringLiteral("t2"), 4000, 9000, QStringLiteral("second clip")));
    }
    timeline::sync_track_z_indices(state);
    recalculate_project_duration(state);
    window->_apply_project_state(state, {});
    window->_recalculate_project_duration();
    window->_reset_history();
    return window;
}

// The child: copies the clips, says so once its event loop answers promptly,
// and serves the clipboard until the parent has pasted (or gives up after a
// generous while).  The parent's first read must find the child answering:
// a request that outlasts the X clipboard's time-out leaves its late reply
// queued, and Qt then takes it for the answer to the next request.  So the
// window stays hidden (no scene to set up in the loop), and "copied" is
// written only after a run of timer ticks that each came on time.
int run_child(const QString &folder) {
    test::WindowHome home;
    std::unique_ptr<MainWindow> window = make_clipboard_window(true);
    window->select_layers({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a"));
    window->copy_selected_clips();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(timeline::CLIPS_MIME_TYPE)) return 3;
    constexpr int TICK_MS = 20;
    constexpr int PROMPT_TICK_MS = 100;
    constexpr int PROMPT_TICKS_BEFORE_READY = 10;
    const QDeadlineTimer deadline = scaled_deadline(60000);
    QElapsedTimer since_tick;
    since_tick.start();
    int prompt_ticks = 0;
    bool told = false;
    int failure = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        prompt_ticks = since_tick.restart() <= PROMPT_TICK_MS ? prompt_ticks + 1 : 0;
        if (!told && prompt_ticks >= PROMPT_TICKS_BEFORE_READY) {
            QFile ready(QDir(folder).filePath(READY_FILE));
            if (!ready.open(QIODevice::WriteOnly)) failure = 4;
            told = true;
        }
        if (failure || QFile::exists(QDir(folder).filePath(DONE_FILE)) || deadline.hasExpired())
            QCoreApplication::quit();
    });
    poll.start(TICK_MS);
    QCoreApplication::exec();
    if (failure) return failure;
    return deadline.hasExpired() ? 5 : 0;
}

}  // namespace

class TestMainWindowClipboardProcesses : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clips_pasted_from_another_process() {
        if (qEnvironmentVariableIsEmpty("VELMORA_TEST_DISPLAY"))
            QSKIP("pasting between two processes needs the X server of ./test.sh (VELMORA_TEST_DISPLAY)");
        test::WindowHome home;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(CHILD_VARIABLE), folder.path());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tst_mainwindow_clipboard_processes")});
        QVERIFY2(child.waitForStarted(scaled_ms(10000)), qPrintable(child.errorString()));
        struct LetGo {
            QProcess &child;
            QString done;
            ~LetGo() {
                QFile file(done);
                file.open(QIODevice::WriteOnly);
                file.close();
                if (!child.waitForFinished(scaled_ms(20000))) child.kill();
            }
        } let_go{child, QDir(folder.path()).filePath(DONE_FILE)};
        QVERIFY2(try_until([&] { return QFile::exists(QDir(folder.path()).filePath(READY_FILE)) ||
                                        child.state() == QProcess::NotRunning; },
                           60000),
                 "the child never copied");
        QVERIFY2(child.state() == QProcess::Running, qPrintable(QStringLiteral("child ended with %1").arg(child.exitCode())));

        std::unique_ptr<MainWindow> window = make_clipboard_window(false);
        MainWindow &w = *window;
        w.show();
        // This process does not own the clipboard: the payload comes from the child.
        QVERIFY(!QGuiApplication::clipboard()->ownsClipboard());
        QTRY_VERIFY(w.menus->paste_clips_action->isEnabled());
        w._set_project_position(20000);
        w.paste_clips_at_playhead();
        QList<const LayerState *> pasted;
        for (const auto &[id, runtime] : w.layers)
            if (runtime->state.kind == ClipKind::Text) pasted.append(&runtime->state);
        QCOMPARE(pasted.size(), 2);
        std::sort(pasted.begin(), pasted.end(), [](const LayerState *a, const LayerState *b) { return a->start_ms < b->start_ms; });
        QCOMPARE(pasted[0]->start_ms, 20000);
        QCOMPARE(pasted[0]->end_ms, 22000);
        QCOMPARE(pasted[0]->text_style.text, QStringLiteral("from another window"));
        QCOMPARE(pasted[1]->start_ms, 21000);
        QCOMPARE(pasted[1]->end_ms, 26000);
        QCOMPARE(pasted[1]->text_style.text, QStringLiteral("second clip"));
        QCOMPARE(w._history->undo_stack().size(), 1);
        const QStringList broken = test::window_invariants(w);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
    }
};

int main(int argc, char **argv) {
    velmora::testing::use_test_display();
    QApplication app(argc, argv);
    const QString child_folder = qEnvironmentVariable(CHILD_VARIABLE);
    if (!child_folder.isEmpty()) return run_child(child_folder);
    TestMainWindowClipboardProcesses test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_clipboard_processes.moc"
