// The storage maintenance road without a window: the byte and usage texts,
// the choice of log roots, the worker on real folders and the summary of a
// clean-up.
#include "runtime/cache_housekeeping.h"
#include "support/fake_host_services.h"
#include "runtime/safe_fs.h"
#include "runtime/waveform_cache.h"
#include "services/storage_maintenance_controller.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

namespace {

// Runs the storage maintenance controller and its worker without showing a dialog. The fake host
// supplies the roots, answers message boxes from a field and records their text, which the tests
// then compare. Formatting and the choice of roots are checked as plain functions, the summary by
// calling the controller's result handlers directly, and the rest with real threads on temporary
// folders. Those threads hand over their outcome through result_ready, so a test has to wait for
// the thread before it looks at the result.
struct FakeStorageHost : StorageMaintenanceHost {
    StorageMaintenanceRoots roots;
    // Makes the query for the roots throw, which ends a run before a worker exists.
    bool roots_fail = false;
    bool session_lease = true;
    bool log_lease = true;
    velmora::testing::FakeHostServices services;
    // The answer to a message that offers Apply. Close declines the offer, so a measuring run is
    // not followed by a clean-up.
    int usage_answer = QMessageBox::Close;
    QStringList messages;  // "title|text"

    StorageMaintenanceRoots storage_maintenance_roots() override {
        if (roots_fail) throw std::runtime_error("no sessions root");
        return roots;
    }
    bool session_cache_lease_held() override { return session_lease; }
    bool log_lease_held() override { return log_lease; }
    void worker_started(QThread *, const QString &, const QString &) override {}
    void worker_finished(QThread *) override {}
    std::optional<int> answer_message(int, const QString &title, const QString &text, int buttons) override {
        messages << title + u'|' + text;
        // The usage message is recognised by its Apply button; other messages are simply
        // acknowledged.
        return (buttons & QMessageBox::Apply) ? usage_answer : int(QMessageBox::Ok);
    }
    QWidget *dialog_parent() override { return nullptr; }
};

// Builds three complete measurements of one file each, with sizes in the order waveforms, session
// cache, session logs.
StorageUsage usage_of(qint64 a, qint64 b, qint64 c) {
    return {UsageSnapshot{1, 0, a, 0, true}, UsageSnapshot{1, 0, b, 0, true}, UsageSnapshot{1, 0, c, 0, true}};
}

// The parent folders are made first because QFile does not create them when opening. A size of 0
// still leaves an empty file.
void write_file(const QString &path, qsizetype size) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(size, 'x'));
}

}  // namespace

class TestStorageMaintenanceController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bytes_are_formatted_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0") << qint64(0) << "0 B";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1536") << qint64(1536) << "1.5 KB";
        // The unit is chosen before rounding: 1048575 / 1024 is 1023.999, which is below 1024 and
        // so stays in KB, then rounds to 1024.0.
        QTest::newRow("1048575") << qint64(1048575) << "1024.0 KB";
        QTest::newRow("1048576") << qint64(1048576) << "1.0 MB";
        QTest::newRow("negative") << qint64(-5) << "0 B";
        QTest::newRow("5 GiB") << qint64(5) * 1024 * 1024 * 1024 << "5.0 GB";
        // TB is the largest unit, so the number grows instead of the unit.
        QTest::newRow("past TB stays TB") << qint64(2048) * 1024 * 1024 * 1024 * 1024 << "2048.0 TB";
    }
    void bytes_are_formatted() {
        QFETCH(qint64, bytes);
        QFETCH(QString, shown);
        QCOMPARE(format_storage_bytes(bytes), shown);
    }

    void usage_lines_mark_what_was_not_seen() {
        StorageUsage usage = usage_of(1536, 0, 10);
        // An incomplete measurement keeps its numbers and gains the remark. One that is absent
        // altogether, like the logs below, gets the same remark with zero bytes and zero files.
        usage.session_cache->complete = false;
        usage.session_logs.reset();
        QCOMPARE(storage_snapshot_lines(usage),
                 (QStringList{QStringLiteral("波形キャッシュ：1.5 KB（1ファイル）"),
                              QStringLiteral("一時キャッシュ：0 B（1ファイル）（一部を確認できませんでした）"),
                              QStringLiteral("セッションログ：0 B（0ファイル）（一部を確認できませんでした）")}));
        // Even with no usage at all the three lines remain.
        QCOMPARE(storage_snapshot_lines(std::nullopt).size(), 3);
        QVERIFY(storage_snapshot_lines(std::nullopt)[0].endsWith(QStringLiteral("（一部を確認できませんでした）")));
    }

    void log_roots_are_pruned_only_in_the_launchers_places_data() {
        QTest::addColumn<QString>("log_directory");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("id");
        const QString app = QStringLiteral("/home/u/.local/share/Velmora");
        const QString temp = system_temp_folder() + QStringLiteral("/Velmora/logs/sessions");
        QTest::newRow("application folder") << app + "/logs/sessions/run1" << app + "/logs/sessions" << "run1";
        QTest::newRow("temporary folder") << temp + "/run1" << temp << "run1";
        // The parent folder becomes the root only when the last segment is this run's id, "run1"
        // in every row. With any other name the log directory itself is the root, so neighbouring
        // logs stay out of reach.
        QTest::newRow("another run's name") << app + "/logs/sessions/run2" << app + "/logs/sessions/run2" << "";
        // The name matches here but the place does not, and both are required.
        QTest::newRow("elsewhere") << "/var/tmp/mylogs/run1" << "/var/tmp/mylogs/run1" << "";
        QTest::newRow("no launcher") << app + "/logs" << app + "/logs" << "";
        // The path is cleaned before it is compared, so "x/.." does not hide a known place.
        QTest::newRow("dot steps") << app + "/logs/x/../sessions/run1" << app + "/logs/sessions" << "run1";
    }
    void log_roots_are_pruned_only_in_the_launchers_places() {
        QFETCH(QString, log_directory);
        QFETCH(QString, root);
        QFETCH(QString, id);
        const StorageMaintenanceRoots roots = storage_maintenance_roots(
            QStringLiteral("/s"), log_directory, QStringLiteral("/home/u/.local/share/Velmora"), QStringLiteral("run1"));
        QCOMPARE(roots.sessions_root, QStringLiteral("/s"));
        QCOMPARE(roots.log_root.value_or(QString()), root);
        QCOMPARE(roots.log_session_id, id);
    }

    void the_summary_of_a_clean_up() {
        auto owned = std::make_unique<FakeStorageHost>();
        // Taken before the pointer is moved: the host stays at the same address on the heap, now
        // owned by the controller, so this reference is valid only as long as the controller
        // lives.
        FakeStorageHost &host = *owned;
        StorageMaintenanceController controller(std::move(owned), host.services, nullptr);
        StorageMaintenanceResult result;
        // Freed space is the difference of the totals, not a sum over the parts that shrank: 2048
        // + 1024 before, 1024 after, so 2048 bytes or 2.0 KB. The grown logs count against the
        // result.
        result.before = usage_of(2048, 1024, 0);
        result.after = usage_of(0, 0, 1024);
        result.waveform_report = result.session_report = result.log_report = CleanupReport{};
        controller.on_storage_maintenance_result(STORAGE_MODE_CLEANUP, result);
        QCOMPARE(host.messages, QStringList{QStringLiteral(
                                    "ストレージ整理|2.0 KBの不要データを整理しました。\n\n必要になったキャッシュは自動で作り直されます。")});
        QCOMPARE(host.services.status_texts(), QStringList{QStringLiteral("ストレージの整理が完了しました。")});

        // Grown meanwhile: nothing freed; a report with skipped entries adds the note.
        host.messages.clear();
        // The total rises from 3072 to 5120 bytes, and the negative difference is shown as 0 B.
        result.after = usage_of(4096, 1024, 0);
        result.after->session_logs.reset();
        // The last two fields count unfinished items; one that is not zero is enough to add the
        // note.
        result.session_report = CleanupReport{0, 0, 0, 0, 1, 1};
        controller.on_storage_maintenance_result(STORAGE_MODE_CLEANUP, result);
        QCOMPARE(host.messages.value(0),
                 QStringLiteral("ストレージ整理|0 Bの不要データを整理しました。\n\n削除できなかった項目があります。"
                                "使用中の項目は次回以降に整理できます。\n\n必要になったキャッシュは自動で作り直されます。"));

        // During a shutdown nothing is shown.
        host.messages.clear();
        host.services.shutting_down = true;
        controller.on_storage_maintenance_result(STORAGE_MODE_CLEANUP, result);
        controller.on_storage_maintenance_result(STORAGE_MODE_SNAPSHOT, result);
        controller.on_storage_maintenance_failed(STORAGE_MODE_SNAPSHOT, QStringLiteral("boom /secret/path"));
        QVERIFY(host.messages.isEmpty());
        host.services.shutting_down = false;
        // The same failure is now reported, but with a fixed text: the exact comparison below
        // shows that neither the error nor its path reaches the user.
        controller.on_storage_maintenance_failed(STORAGE_MODE_SNAPSHOT, QStringLiteral("boom /secret/path"));
        QCOMPARE(host.messages, QStringList{QStringLiteral(
                                    "ストレージ整理|ストレージの確認または整理を完了できませんでした。素材やプロジェクトには影響ありません。")});
        // Roots that cannot be determined start nothing.
        host.messages.clear();
        host.roots_fail = true;
        // The host's exception has to be caught inside this call and turned into a message, with
        // no worker left behind.
        controller.start_storage_maintenance_worker(STORAGE_MODE_SNAPSHOT);
        QCOMPARE(host.messages, QStringList{QStringLiteral("ストレージ整理|ストレージ情報を確認できませんでした。")});
        QVERIFY(!controller.worker());
    }

    // The controller's own cache is the one its runs measure, and closing
    // the controller ends a run before it reports and shuts the cache.
    void runs_measure_the_controllers_cache_and_close_ends_both() {
        QTemporaryDir dir;
        // Resolves links in the temporary path, so the roots are handed over in their real form.
        const QString base = QDir(dir.path()).canonicalPath();
        auto owned = std::make_unique<FakeStorageHost>();
        FakeStorageHost &host = *owned;
        host.roots = {base + QStringLiteral("/sessions"), std::nullopt, QString()};
        auto cache = std::make_shared<PersistentWaveformCache>(PersistentWaveformCache::Options{base + QStringLiteral("/wave")});
        QVERIFY(cache->enqueue(QStringLiteral("a"), {QByteArray(400, 'p'), 40, 10000}));
        // The entry has to be on disk before a run can measure it; a successful flush marks that
        // point.
        QVERIFY(cache->flush(10.0));
        StorageMaintenanceController controller(std::move(owned), host.services, cache);
        QCOMPARE(controller.persistent_waveform_cache(), cache);

        controller.open_storage_maintenance();
        QVERIFY(controller.worker());
        QCOMPARE(controller.worker()->waveform_cache, cache);
        // Waits with the event loop running, since the worker's result reaches the controller as a
        // queued call in this thread. A plain wait on the worker would block that delivery.
        QVERIFY(QTest::qWaitFor([&] { return !controller.worker(); }, 20000));
        QCOMPARE(host.messages.size(), 1);
        // The file is larger than the 400 bytes of peaks put into it, so a change to the stored
        // form changes this number, here and in the clean-up test.
        QVERIFY2(host.messages[0].contains(QStringLiteral("波形キャッシュ：521 B（1ファイル）")), qPrintable(host.messages[0]));

        // A run held at its start until cancelled (at most 20 s).
        std::atomic<bool> entered{false};
        // The hook runs in the worker's thread, which is why the flag is atomic. It is captured by
        // reference and must outlive the run.
        controller.worker_before_run = [&] {
            entered = true;
            // Bounds the hold, so a cancellation that never arrives cannot hang the test for good.
            QDeadlineTimer limit(20000);
            while (!QThread::currentThread()->isInterruptionRequested() && !limit.hasExpired()) QThread::msleep(5);
        };
        controller.open_storage_maintenance();
        // Closing before the hook is entered could stop the run earlier, and the case of a run
        // already under way would not be tested.
        QVERIFY(QTest::qWaitFor([&] { return entered.load(); }, 10000));
        // Closing may delete the worker; the guarded pointer then becomes null, which the check
        // after closing accepts.
        QPointer<StorageMaintenanceWorker> worker = controller.worker();
        QSignalSpy results(worker.data(), &StorageMaintenanceWorker::result_ready);
        QElapsedTimer timer;
        timer.start();
        controller.close(15000);
        // The hook alone would hold the run for 20 s, so finishing within 15 s shows that closing
        // interrupted it and did not just wait out its limit.
        QVERIFY(timer.elapsed() < 15000);
        QVERIFY(!worker || worker->isFinished());
        // Lets the event loop run for a moment, so a late result still queued would be delivered
        // and noticed by the two counts below.
        QTest::qWait(50);
        QCOMPARE(results.size(), 0);
        QCOMPARE(host.messages.size(), 1);
        // The closed cache takes no more writes; what it holds stays readable.
        QVERIFY(!cache->enqueue(QStringLiteral("b"), {QByteArray(4, 'x'), 40, 100}));
        QVERIFY(cache->load(QStringLiteral("a")).has_value());
    }

    // Both roots get an ended session "old1" and a current one, each with a 100-byte file and an
    // owner marker. The two clean-ups use the same folders in turn, so the one without leases must
    // come first: it has to leave everything for the second to remove.
    void a_clean_up_run_on_real_folders() {
        QTemporaryDir dir;
        const QString base = QDir(dir.path()).canonicalPath();
        const QString sessions = base + QStringLiteral("/sessions");
        const QString logs = base + QStringLiteral("/logs");
        // The sessions root's own session is this process's; the logs' is "current".
        for (const QString &root : {sessions, logs}) {
            const QString own = root == sessions ? current_session_id() : QStringLiteral("current");
            for (const QString &id : {QStringLiteral("old1"), own}) {
                write_file(root + u'/' + id + QStringLiteral("/f.bin"), 100);
                write_file(root + u'/' + id + u'/' + SESSION_OWNER_FILE, 0);
                QFile marker(root + u'/' + id + u'/' + SESSION_OWNER_FILE);
                marker.open(QIODevice::WriteOnly);
                // The marker holds the id that is also the folder's name, followed by a newline.
                marker.write((id + u'\n').toUtf8());
                marker.close();
                // The temporary is destroyed at the end of the statement, so the lease is taken
                // and given up at once and none is held during the runs.
                SessionActivityLease(root + u'/' + id, id);
            }
        }
        auto cache = std::make_shared<PersistentWaveformCache>(PersistentWaveformCache::Options{base + QStringLiteral("/wave")});
        QVERIFY(cache->enqueue(QStringLiteral("a"), {QByteArray(400, 'p'), 40, 10000}));
        QVERIFY(cache->flush(10.0));

        // Runs one clean-up to its end and returns its result. QSignalSpy records directly in the
        // emitting thread, so no event loop is needed, but the spy may only be read after wait().
        const auto run = [&](bool session_lease, bool log_lease) {
            StorageMaintenanceWorker worker(STORAGE_MODE_CLEANUP, cache, sessions, logs, QStringLiteral("current"),
                                            session_lease, log_lease);
            QSignalSpy spy(&worker, &StorageMaintenanceWorker::result_ready);
            worker.start();
            worker.wait();
            // The result is the signal's second argument. Without exactly one signal an empty
            // result comes back, and the first check after the call fails before its optionals are
            // dereferenced.
            return spy.size() == 1 ? spy[0][1].value<StorageMaintenanceResult>() : StorageMaintenanceResult{};
        };
        // Without the leases neither sessions nor logs are touched.
        StorageMaintenanceResult result = run(false, false);
        QVERIFY(result.before && result.after);
        // A root skipped for want of its lease reports one in each of the last two fields, which
        // makes 2 per root and the 4 unfinished items below.
        QCOMPARE(*result.session_report, (CleanupReport{0, 0, 0, 0, 1, 1}));
        QCOMPARE(*result.log_report, (CleanupReport{0, 0, 0, 0, 1, 1}));
        QCOMPARE(result.waveform_report->removed_files, 1);
        QCOMPARE(result.before->waveforms->total_bytes, 521);
        QCOMPARE(result.after->waveforms->total_bytes, 0);
        QVERIFY(QFileInfo::exists(sessions + QStringLiteral("/old1/f.bin")));
        QVERIFY(QFileInfo::exists(logs + QStringLiteral("/old1/f.bin")));
        // The waveform cache needs no lease, so its 521 bytes are all that this run frees.
        QCOMPARE(storage_freed_bytes(result), 521);
        QCOMPARE(storage_unfinished_items(result), 4);

        // With them, an ended session's cache goes; its log stays among the ten newest.
        result = run(true, true);
        // The whole folder goes, not only the files in it.
        QVERIFY(!QFileInfo::exists(sessions + QStringLiteral("/old1")));
        // Holding the lease does not expose the running session: its own folder is recognised by
        // id and kept.
        QVERIFY(QFileInfo::exists(sessions + u'/' + current_session_id() + QStringLiteral("/f.bin")));
        QVERIFY(QFileInfo::exists(logs + QStringLiteral("/old1/f.bin")));
        QCOMPARE(storage_unfinished_items(result), 0);
        // These are "old1" and "current", both within the number of logs that is kept.
        QCOMPARE(result.log_report->kept_directories, 2);

        // A measuring run measures only; a cancelled one says nothing.
        StorageMaintenanceWorker snapshot(STORAGE_MODE_SNAPSHOT, cache, sessions, std::nullopt, QString());
        QSignalSpy done(&snapshot, &StorageMaintenanceWorker::result_ready);
        snapshot.start();
        snapshot.wait();
        QCOMPARE(done.size(), 1);
        const StorageMaintenanceResult measured = done[0][1].value<StorageMaintenanceResult>();
        QVERIFY(!measured.waveform_report && !measured.after);
        // Without a log root the logs still get a measurement, equal to a default one, rather than
        // none.
        QCOMPARE(*measured.before->session_logs, UsageSnapshot{});
        StorageMaintenanceWorker cancelled(STORAGE_MODE_CLEANUP, cache, sessions, logs, QStringLiteral("current"));
        QSignalSpy silent(&cancelled, &StorageMaintenanceWorker::result_ready);
        // Cancelled before it starts. An interruption request on a QThread that is not running
        // does not carry over to a later start, so cancel() has to leave a mark that the run
        // itself still sees.
        cancelled.cancel();
        cancelled.start();
        cancelled.wait();
        QCOMPARE(silent.size(), 0);
    }
};

// A core application is enough because the fake host answers the message boxes; creating a real
// widget under it would abort the program.
QTEST_GUILESS_MAIN(TestStorageMaintenanceController)
#include "tst_storage_maintenance_controller.moc"
