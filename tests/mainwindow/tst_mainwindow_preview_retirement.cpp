// An undo and a redo that rebuild every clip while the preview plays: the
// old players are destroyed before their runtimes are dropped (none is
// left to its Qt parent), the restore succeeds, and the rebuilt clips play
// again afterwards.
#include "mainwindow/app.h"
#include "history/history_controller.h"
#include "history/project_snapshot.h"
#include "playback/layer_runtime.h"
#include "playback/preview_controller.h"
#include "shell/menu_bar.h"
#include "timeline/timeline_widget.h"
#include "support/test_support.h"
#include "support/imports_idle.h"
#include "shown_window.h"
#include "window_fixture.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

using namespace velmora;

namespace {

QList<QPointer<QMediaPlayer>> clip_players(const MainWindow &w) {
    QList<QPointer<QMediaPlayer>> players;
    w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime->player) players << runtime->player;
    });
    return players;
}

}  // namespace

class TestMainWindowPreviewRetirement : public QObject {
    Q_OBJECT
    test::WindowHome home_;
    QTemporaryDir dir_;
    QString clip_a_;
    QString clip_b_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(home_.valid());
        // Every step is a full snapshot: an undo rebuilds all clips.
        qputenv("NOVUE_DISABLE_DIFF_UNDO", "1");
        if (velmora::testing::find_program(QStringLiteral("ffmpeg")).isEmpty()) return;
        clip_a_ = dir_.filePath(QStringLiteral("a.mp4"));
        clip_b_ = dir_.filePath(QStringLiteral("b.mp4"));
        QString error;
        QVERIFY2(velmora::testing::make_test_video(clip_a_, 3.0, QStringLiteral("25"), 0, &error), qPrintable(error));
        QVERIFY2(velmora::testing::make_test_video(clip_b_, 3.0, QStringLiteral("25"), 0, &error), qPrintable(error));
    }
    void init() { test::WindowHome::clear_settings(); }

    void undo_and_redo_while_playing_retire_every_player() {
        if (clip_a_.isEmpty()) QSKIP("ffmpeg is not installed");
        MainWindow w;
        QVERIFY(testing::show_window(w));
        QVERIFY(!w._history->differential_undo_enabled());
        QVERIFY(testing::open_media(w, QStringList{clip_a_, clip_b_}, 2));

        // An edit recorded as a full snapshot: both clips move 200 ms later.
        const SnapshotPtr before = make_snapshot(w._editable_snapshot());
        test::load_change(w, [](ProjectState &state) {
            for (auto &[id, clip] : state.layers) {
                clip.start_ms += 200;
                clip.end_ms += 200;
            }
        });
        w._recalculate_project_duration();
        w._commit_history_from_snapshots(QStringLiteral("編集"), before);
        QCOMPARE(w._history->undo_stack().size() >= 1, true);

        const auto timeline_key = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            auto *widget = qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
            widget->setFocus();
            QTest::keyClick(widget, key, modifiers);
        };
        const auto play_until_players = [&] {
            // The full restore's busy dialog took the activation with it.
            w.activateWindow();
            QTest::qWaitForWindowActive(&w, 3000);
            timeline_key(Qt::Key_Home);
            timeline_key(Qt::Key_Space);
            QTRY_VERIFY_WITH_TIMEOUT(w._preview->playing() && !clip_players(w).isEmpty(), 20000);
        };
        for (const bool redo : {false, true}) {
            play_until_players();
            const QList<QPointer<QMediaPlayer>> old_players = clip_players(w);
            QList<std::weak_ptr<LayerRuntime>> old_runtimes;
            w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) { old_runtimes << runtime; });
            QSignalSpy finished(w._history.data(), &EditHistoryController::history_restore_finished);
            // The user presses Ctrl+Z, then Ctrl+Shift+Z, while it plays.
            if (redo) w.redo_action->trigger();
            else w.undo_action->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
            QVERIFY(finished.first().at(0).toBool());
            QVERIFY(!w._preview->playing());
            for (const auto &player : old_players) QVERIFY(!player);
            for (const auto &runtime : old_runtimes) QVERIFY(runtime.expired());
            QVERIFY(!w._preview->bulk_retirement_running());
            QCOMPARE(w.layers.size(), 2);
            QCOMPARE(w._preview->preview_live_player_count(), int(clip_players(w).size()));
            // The window's own player and the rebuilt clips' players only.
            QCOMPARE(w.findChildren<QMediaPlayer *>().size(), 1 + clip_players(w).size());
        }
        // The editor keeps working: the rebuilt clips play.
        play_until_players();
        const qint64 started = w.project_model()->project_position_ms();
        QTRY_VERIFY_WITH_TIMEOUT(w.project_model()->project_position_ms() > started + 200, 20000);
        // Other windows of a parallel run may have taken the activation the
        // keys need.
        w.activateWindow();
        QTest::qWaitForWindowActive(&w, 3000);
        timeline_key(Qt::Key_Space);
        QVERIFY(!w._preview->playing());

        testing::close_window(w);
    }
};

int main(int argc, char **argv) {
    const QByteArray display = qgetenv("VELMORA_TEST_DISPLAY");
    if (!display.isEmpty()) {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QSG_RHI_BACKEND", "opengl");
    }
    QApplication app(argc, argv);
    TestMainWindowPreviewRetirement test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainwindow_preview_retirement.moc"
