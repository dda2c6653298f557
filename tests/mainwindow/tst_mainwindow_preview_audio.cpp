// The preview's sound in the real window: a file with sound opened from the
// start page and played with Space says once that its sound plays alone,
// and stopping forgets the sync state, so the next run says it again.
// Under ./test.sh the window plays through its PulseAudio null sink.
#include "i18n/localization.h"
#include "mainwindow/app.h"
#include "playback/layer_runtime.h"
#include "playback/preview_controller.h"
#include "support/test_support.h"
#include "support/imports_idle.h"
#include "timeline/timeline_widget.h"
#include "shown_window.h"
#include "window_fixture.h"

#include <QStatusBar>
#include <QtTest>

using namespace velmora;

namespace {

void press_on_timeline(MainWindow &w, Qt::Key key) {
    auto *widget = qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
    widget->setFocus();
    QTest::keyClick(widget, key);
}

}  // namespace

class TestMainWindowPreviewAudio : public QObject {
    Q_OBJECT
    test::WindowHome home_;
    QTemporaryDir dir_;
    QString bursts_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(home_.valid());
        if (velmora::testing::find_program(QStringLiteral("ffmpeg")).isEmpty()) return;
        bursts_ = dir_.filePath(QStringLiteral("bursts.mp4"));
        QString error;
        QVERIFY2(velmora::testing::make_tone_burst_media(bursts_, 6.0, {300, 1250, 1900, 3100, 3600, 4850}, 100, 0,
                                                          1000, true, &error),
                 qPrintable(error));
    }
    void init() { test::WindowHome::clear_settings(); }

    void one_clip_with_sound_says_once_per_run_that_it_plays_alone() {
        if (bursts_.isEmpty()) QSKIP("ffmpeg is not installed");
        MainWindow w;
        QVERIFY(testing::show_window(w));
        QVERIFY(testing::open_media(w, QStringList{bursts_}, 1));

        const QString waiting = velmora::tr(QStringLiteral("プレビュー音声同期：待機中（有効音声1本）"));
        QStringList messages;
        connect(w.statusBar(), &QStatusBar::messageChanged, this, [&](const QString &text) { messages << text; });
        press_on_timeline(w, Qt::Key_Space);
        QVERIFY(w._preview->playing());
        QTRY_VERIFY_WITH_TIMEOUT(messages.contains(waiting), 10000);
        // Further ticks of the same run keep quiet.
        QVERIFY(QTest::qWaitFor([&] { return w.project_model()->project_position_ms() >= 800 || !w._preview->playing(); }, 10000));
        QCOMPARE(messages.count(waiting), 1);
        QCOMPARE(w._preview->audio_master_id(), std::optional<QString>(w.layers.keys().first()));
        press_on_timeline(w, Qt::Key_Space);
        QVERIFY(!w._preview->playing());
        QVERIFY(w._preview->audio_sync_status_token().isEmpty());
        QVERIFY(w._preview->active_audio_ids().size() <= 1);
        // The next run says it again (the bar reports only a new text: the
        // first message is let go, as its time-out would).
        w.statusBar()->clearMessage();
        press_on_timeline(w, Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(waiting), 2, 10000);
        press_on_timeline(w, Qt::Key_Space);

        testing::close_window(w);
    }

    // A new sync mode starts over: holds released, detached players gone,
    // the status said anew.
    void a_sync_mode_change_starts_audio_sync_over() {
        MainWindow w;
        auto held = std::make_shared<LayerRuntime>();
        held->state.layer_id = QStringLiteral("held");
        held->audio_sync_hold = true;
        auto detached = std::make_shared<LayerRuntime>();
        detached->state.layer_id = QStringLiteral("detached");
        detached->detached_audio_player = new QMediaPlayer(&w);
        detached->detached_audio_offset_ms = 40;
        const QPointer<QMediaPlayer> player = detached->detached_audio_player;
        w.layers.insert(held->state.layer_id, held);
        w.layers.insert(detached->state.layer_id, detached);
        w._preview->fill_audio_sync_sets_for_test(QStringLiteral("held"), QStringLiteral("detached"));
        w._preview->show_preview_audio_sync_status(QStringLiteral("high:auto:2:2"), QString());
        w._preview->reset_audio_sync(true);
        QVERIFY(!held->audio_sync_hold);
        QVERIFY(w._preview->audio_sync_pending_ids().isEmpty());
        QVERIFY(w._preview->detached_audio_ids().isEmpty());
        QVERIFY(w._preview->audio_sync_group_ids().isEmpty());
        QVERIFY(!detached->detached_audio_player);
        QCOMPARE(detached->detached_audio_offset_ms, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!player, 5000);
        // The same token shows again after the reset.
        QStringList messages;
        connect(w.statusBar(), &QStatusBar::messageChanged, this, [&](const QString &text) { messages << text; });
        w._preview->show_preview_audio_sync_status(QStringLiteral("high:auto:2:2"), QStringLiteral("プレビュー音声同期：オフ"));
        QCOMPARE(messages.size(), 1);
        w._preview->show_preview_audio_sync_status(QStringLiteral("high:auto:2:2"), QStringLiteral("プレビュー音声同期：オフ"));
        QCOMPARE(messages.size(), 1);
        w.layers.clear();
    }
};

QTEST_MAIN(TestMainWindowPreviewAudio)
#include "tst_mainwindow_preview_audio.moc"
