// The Help menu's storage usage and clean-up on a real window: the
// measuring run and its dialog, a second request while one runs, clean-up
// through the real message boxes, and clean-up without this run's lease.
#include "mainwindow/app.h"
#include "runtime/cache_housekeeping.h"
#include "runtime/safe_fs.h"
#include "runtime/waveform_cache.h"
#include "services/storage_maintenance_controller.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QElapsedTimer>
#include <QStatusBar>
#include <QTimer>

using namespace velmora;

namespace {

struct Box {
    QString title;
    QString text;
    int buttons = 0;
};

std::unique_ptr<MainWindow> make_storage_window() {
    auto w = std::make_unique<MainWindow>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    return w;
}

QAction *storage_entry(MainWindow &w) {
    for (QAction *menu_action : w.menuBar()->actions()) {
        if (!menu_action->menu() || menu_action->menu()->title() != QStringLiteral("ヘルプ")) continue;
        for (QAction *action : menu_action->menu()->actions())
            if (action->text() == QStringLiteral("ストレージ使用量と整理…")) return action;
    }
    return nullptr;
}

// Answers the window's boxes: the usage dialog with `usage_answer`, every
// other box with Ok; each box is recorded.
void answer_boxes(MainWindow &w, QList<Box> &boxes, int usage_answer) {
    w.export_road()->set_message_answer([&boxes, usage_answer](int, const QString &title, const QString &text, int buttons) {
        boxes.append({title, text, buttons});
        return (buttons & QMessageBox::Apply) ? usage_answer : int(QMessageBox::Ok);
    });
}

// A waveform record and a folder nested past the measured depth.
void fill_waveform_cache(MainWindow &w) {
    PersistentWaveformCache &cache = *w._storage_maintenance->persistent_waveform_cache();
    QVERIFY(cache.enqueue(QStringLiteral("/media/a.wav::0"), {QByteArray(400, '\x10'), 40, 10000}));
    QVERIFY(cache.flush(10.0));
    QVERIFY(QDir().mkpath(cache.root() + QStringLiteral("/a/b/c")));
}

// An ended session of another run in the sessions root, with its marker and
// the lock file its lease left.
QString make_ended_session(const QString &id) {
    const QString folder = path_parent(session_cache_root(std::nullopt, false)) + u'/' + id;
    QDir().mkpath(folder + QStringLiteral("/quick_canvas"));
    QFile marker(folder + u'/' + SESSION_OWNER_FILE);
    marker.open(QIODevice::WriteOnly);
    marker.write((id + u'\n').toUtf8());
    marker.close();
    QFile data(folder + QStringLiteral("/quick_canvas/frame.velcache"));
    data.open(QIODevice::WriteOnly);
    data.write(QByteArray(1000, 'x'));
    data.close();
    SessionActivityLease lease(folder, id);
    return lease.held() ? folder : QString();
}

}  // namespace

class TestMainWindowStorage : public QObject {
    Q_OBJECT
    std::unique_ptr<test::WindowHome> home;

private Q_SLOTS:
    void init() {
        home = std::make_unique<test::WindowHome>();
        test::WindowHome::clear_settings();
    }
    void cleanup() { home.reset(); }

    void a_second_request_is_refused_and_the_usage_is_shown() {
        auto w = make_storage_window();
        QList<Box> boxes;
        answer_boxes(*w, boxes, QMessageBox::Close);
        fill_waveform_cache(*w);
        QAction *entry = storage_entry(*w);
        QVERIFY(entry);
        // The window's own start-up line may reach the status bar at any
        // turn on a busy machine: the test reads every message shown.
        QStringList statuses;
        QObject::connect(w->statusBar(), &QStatusBar::messageChanged, w.get(),
                         [&statuses](const QString &text) { statuses << text; });
        entry->trigger();
        QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("ストレージ使用量を確認しています…"));
        entry->trigger();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("ストレージ整理"));
        QCOMPARE(boxes[0].text, QStringLiteral("ストレージの確認または整理を実行しています。"));

        QVERIFY(QTest::qWaitFor([&] { return boxes.size() == 2; }, 20000));
        const Box usage = boxes[1];
        QCOMPARE(usage.title, QStringLiteral("ストレージ使用量と整理"));
        QVERIFY(usage.buttons & QMessageBox::Apply);
        const QStringList lines = usage.text.split(u'\n');
        QCOMPARE(lines.value(0), QStringLiteral("Velmoraが使用している一時データの容量です。"));
        // The nested folder lies past the measured depth: the line says so.
        QCOMPARE(lines.value(1), QStringLiteral("波形キャッシュ：521 B（1ファイル）（一部を確認できませんでした）"));
        QVERIFY2(lines.value(2).startsWith(QStringLiteral("一時キャッシュ：")), qPrintable(lines.value(2)));
        QVERIFY2(lines.value(3).startsWith(QStringLiteral("セッションログ：")), qPrintable(lines.value(3)));
        QVERIFY(!lines.value(3).contains(QStringLiteral("一部")));
        QVERIFY(usage.text.endsWith(QStringLiteral("素材、プロジェクト、書き出したファイルは削除しません。")));
        QVERIFY2(statuses.contains(QStringLiteral("ストレージ使用量を確認しました。")), qPrintable(statuses.join(u'\n')));
        // Closing the dialog cleans nothing, and the slot is free again.
        QVERIFY(QTest::qWaitFor([&] { return !w->_storage_maintenance->worker(); }, 10000));
        QTest::qWait(50);
        QCOMPARE(boxes.size(), 2);
        QVERIFY(QFileInfo::exists(w->_storage_maintenance->persistent_waveform_cache()->path_for(QStringLiteral("/media/a.wav::0"))));
    }

    void clean_up_through_the_real_dialogs() {
        auto w = make_storage_window();
        fill_waveform_cache(*w);
        const QString ended = make_ended_session(QStringLiteral("ended_run_1"));
        QVERIFY(!ended.isEmpty());
        const QString own = session_cache_root(std::nullopt, false);
        QVERIFY(QFileInfo::exists(own));
        // Log folders beside this run's own one (outside the launcher's
        // places) are never pruned.
        const QString other_log = path_parent(w->_log_directory) + QStringLiteral("/other_run");
        QVERIFY(QDir().mkpath(other_log));

        // Answers the real boxes as a user would: the clean-up button of the
        // usage dialog, then OK of the summary.
        QStringList seen;
        QTimer clicker;
        clicker.setInterval(20);
        connect(&clicker, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            seen << (box->text() + u'\n' + box->informativeText()).trimmed();
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == QStringLiteral("不要データを整理")) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            }
            QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
        });
        clicker.start();
        storage_entry(*w)->trigger();
        QVERIFY(QTest::qWaitFor([&] { return seen.size() >= 2; }, 30000));
        clicker.stop();
        QVERIFY(seen[0].startsWith(QStringLiteral("Velmoraが使用している一時データの容量です。")));
        const QString summary = seen[1];
        QVERIFY2(summary.contains(QStringLiteral("の不要データを整理しました。")), qPrintable(summary));
        QVERIFY2(!summary.contains(QStringLiteral("削除できなかった項目があります。")), qPrintable(summary));
        QVERIFY(summary.endsWith(QStringLiteral("必要になったキャッシュは自動で作り直されます。")));
        QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("ストレージの整理が完了しました。"));
        QVERIFY(!QFileInfo::exists(w->_storage_maintenance->persistent_waveform_cache()->path_for(QStringLiteral("/media/a.wav::0"))));
        QVERIFY(!QFileInfo::exists(ended));
        QVERIFY(QFileInfo::exists(own));
        QVERIFY(QFileInfo::exists(other_log));
        QVERIFY(QTest::qWaitFor([&] { return !w->_storage_maintenance->worker(); }, 10000));
        // The waveform cache keeps working after being emptied.
        QVERIFY(w->_storage_maintenance->persistent_waveform_cache()->enqueue(QStringLiteral("again"), {QByteArray(4, 'x'), 40, 100}));
        QVERIFY(w->_storage_maintenance->persistent_waveform_cache()->flush(10.0));
        QVERIFY(w->_storage_maintenance->persistent_waveform_cache()->load(QStringLiteral("again")).has_value());
    }

    void clean_up_without_this_runs_lease_touches_no_session() {
        auto w = make_storage_window();
        QList<Box> boxes;
        answer_boxes(*w, boxes, QMessageBox::Apply);
        const QString ended = make_ended_session(QStringLiteral("ended_run_2"));
        QVERIFY(!ended.isEmpty());
        w->_session_activity_lease->close();
        storage_entry(*w)->trigger();
        QVERIFY(QTest::qWaitFor([&] { return boxes.size() == 2; }, 30000));
        QCOMPARE(boxes[1].title, QStringLiteral("ストレージ整理"));
        QVERIFY2(boxes[1].text.contains(
                     QStringLiteral("\n\n削除できなかった項目があります。使用中の項目は次回以降に整理できます。\n\n")),
                 qPrintable(boxes[1].text));
        QVERIFY(QFileInfo::exists(ended + QStringLiteral("/quick_canvas/frame.velcache")));
    }

    void closing_the_window_cancels_a_run() {
        auto w = make_storage_window();
        QList<Box> boxes;
        answer_boxes(*w, boxes, QMessageBox::Close);
        std::atomic<bool> entered{false};
        // The run waits at its start until it is cancelled (at most 20 s).
        w->_storage_maintenance->worker_before_run = [&] {
            entered = true;
            QDeadlineTimer limit(20000);
            while (!QThread::currentThread()->isInterruptionRequested() && !limit.hasExpired()) QThread::msleep(5);
        };
        storage_entry(*w)->trigger();
        QVERIFY(QTest::qWaitFor([&] { return entered.load(); }, 10000));
        StorageMaintenanceWorker *worker = w->_storage_maintenance->worker();
        QVERIFY(worker);
        QSignalSpy results(worker, &StorageMaintenanceWorker::result_ready);
        QSignalSpy failures(worker, &StorageMaintenanceWorker::failed);
        QElapsedTimer timer;
        timer.start();
        w.reset();  // the run is cancelled and waited for
        QVERIFY(timer.elapsed() < 15000);
        QTest::qWait(50);
        QCOMPARE(results.size(), 0);
        QCOMPARE(failures.size(), 0);
        QVERIFY(boxes.isEmpty());
    }
};

QTEST_MAIN(TestMainWindowStorage)
#include "tst_mainwindow_storage.moc"
