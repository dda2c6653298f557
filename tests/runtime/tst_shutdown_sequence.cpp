// The close request of the shutdown sequence against a fake window: the
// first request and the retries, the unsaved-changes answers, the refusal
// while a restore owns the project, and the deadline thread on an injected
// clock.
#include "runtime/shutdown_sequence.h"

#include <QTest>

#include <atomic>
#include <memory>

using namespace velmora;

namespace {

struct FakeShutdownHost : ShutdownHost {
    QStringList events;
    bool busy = false;
    bool dirty = false;
    CloseAnswer answer = CloseAnswer::Cancel;
    bool save_succeeds = true;
    int running_workers = 0;
    std::atomic<int> hard_exits{0};

    bool restore_busy() const override { return busy; }
    bool manual_save_dirty() const override { return dirty; }
    CloseAnswer ask_unsaved_changes() override {
        events << QStringLiteral("ask");
        return answer;
    }
    bool save_project() override {
        events << QStringLiteral("save");
        if (save_succeeds) dirty = false;
        return save_succeeds;
    }
    void discard_unsaved_work() override {
        events << QStringLiteral("discard-unsaved");
        dirty = false;
    }
    void save_ui_layout() override { events << QStringLiteral("layout"); }
    void log_session_end_request() override { events << QStringLiteral("log-end"); }
    void show_status(const QString &source_template, const QStringList &arguments, int timeout_ms) override {
        QString text = source_template;
        for (int i = 0; i < arguments.size(); ++i) text.replace(QStringLiteral("{%1}").arg(i), arguments[i]);
        events << QStringLiteral("status %1 (%2)").arg(text).arg(timeout_ms);
    }
    void repaint_status() override { events << QStringLiteral("repaint"); }
    int wait_for_document_workers(int wait_ms) override {
        events << QStringLiteral("wait %1").arg(wait_ms);
        return running_workers;
    }
    void schedule_close_retry(int delay_ms) override { events << QStringLiteral("retry %1").arg(delay_ms); }
    void discard_current_autosave() override { events << QStringLiteral("discard-autosave"); }
    void finish_session_diagnostics() override { events << QStringLiteral("finish-diagnostics"); }
    void hard_exit() override { hard_exits.fetch_add(1); }
};

struct Fixture {
    FakeShutdownHost host;
    std::shared_ptr<std::atomic<double>> now = std::make_shared<std::atomic<double>>(100.0);
    std::unique_ptr<ShutdownSequence> shutdown =
        std::make_unique<ShutdownSequence>(host, [clock = now] { return clock->load(); });
};

const QString PROGRESS = QStringLiteral("status ") + SHUTDOWN_PROGRESS_TEXT + QStringLiteral(" (0)");

}  // namespace

class TestShutdownSequence : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A clean close: the layout is saved and the shutdown marked before the
    // wait; the autosave and the diagnostics end once, on the request that
    // finds no worker.
    void first_request_closes_a_clean_window() {
        Fixture f;
        QCOMPARE(f.shutdown->phase(), QStringLiteral("idle"));
        QCOMPARE(f.shutdown->player_step(), QStringLiteral("-"));
        QVERIFY(f.shutdown->request_close(2000));
        QCOMPARE(f.host.events, (QStringList{QStringLiteral("layout"), QStringLiteral("log-end"), PROGRESS,
                                             QStringLiteral("repaint"), QStringLiteral("wait 2000"),
                                             QStringLiteral("discard-autosave"),
                                             QStringLiteral("finish-diagnostics")}));
        QVERIFY(f.shutdown->in_progress());
        QVERIFY(f.shutdown->ready());
        QCOMPARE(f.shutdown->started_at(), 100.0);

        // A repeated close (Qt may send another) neither asks nor ends the
        // session twice, and does not wait.
        f.host.events.clear();
        f.host.dirty = true;
        *f.now = 130.0;
        QVERIFY(f.shutdown->request_close(2000));
        QCOMPARE(f.host.events, (QStringList{PROGRESS, QStringLiteral("repaint"), QStringLiteral("wait 0")}));
        QCOMPARE(f.shutdown->started_at(), 100.0);
    }

    // A worker still running keeps the window open and schedules a retry;
    // the retries only look, say how long the shutdown has taken, and the
    // one that finds no worker closes.
    void running_worker_keeps_window_until_a_retry_finds_none() {
        Fixture f;
        f.host.running_workers = 2;
        QVERIFY(!f.shutdown->request_close(2000));
        QVERIFY(f.shutdown->in_progress());
        QVERIFY(!f.shutdown->ready());
        QVERIFY(f.host.events.contains(QStringLiteral("wait 2000")));
        QCOMPARE(f.host.events.mid(f.host.events.size() - 2),
                 (QStringList{QStringLiteral("status バックグラウンド処理を安全に終了しています… 2件 / 0.0秒 (0)"),
                              QStringLiteral("retry 100")}));

        f.host.events.clear();
        f.host.running_workers = 1;
        *f.now = 101.54;
        QVERIFY(!f.shutdown->request_close(2000));
        QCOMPARE(f.host.events, (QStringList{PROGRESS, QStringLiteral("repaint"), QStringLiteral("wait 0"),
                                             QStringLiteral("status バックグラウンド処理を安全に終了しています… 1件 / 1.5秒 (0)"),
                                             QStringLiteral("retry 100")}));

        f.host.events.clear();
        f.host.running_workers = 0;
        QVERIFY(f.shutdown->request_close(2000));
        QCOMPARE(f.host.events, (QStringList{PROGRESS, QStringLiteral("repaint"), QStringLiteral("wait 0"),
                                             QStringLiteral("discard-autosave"),
                                             QStringLiteral("finish-diagnostics")}));
        QVERIFY(f.shutdown->ready());
    }

    // While a restore owns the project the first close is refused without a
    // question and without starting the shutdown; once it is over, a close
    // goes through.
    void first_request_is_refused_while_a_restore_is_busy() {
        Fixture f;
        f.host.busy = true;
        f.host.dirty = true;
        QVERIFY(!f.shutdown->request_close(2000));
        QCOMPARE(f.host.events,
                 QStringList{QStringLiteral("status ") + SHUTDOWN_RESTORE_BUSY_TEXT + QStringLiteral(" (3500)")});
        QVERIFY(!f.shutdown->in_progress());
        QVERIFY(!f.shutdown->ready());

        f.host.busy = false;
        f.host.answer = CloseAnswer::Discard;
        QVERIFY(f.shutdown->request_close(2000));
        QVERIFY(f.shutdown->in_progress());
    }

    void unsaved_changes_answer_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("save_succeeds");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QStringList>("before_layout");
        QTest::newRow("cancel") << int(CloseAnswer::Cancel) << true << false << QStringList{QStringLiteral("ask")};
        QTest::newRow("save") << int(CloseAnswer::Save) << true << true
                              << QStringList{QStringLiteral("ask"), QStringLiteral("save")};
        QTest::newRow("save refused or failed") << int(CloseAnswer::Save) << false << false
                                                << QStringList{QStringLiteral("ask"), QStringLiteral("save")};
        QTest::newRow("discard") << int(CloseAnswer::Discard) << true << true
                                 << QStringList{QStringLiteral("ask"), QStringLiteral("discard-unsaved")};
    }

    // Unsaved work is settled before anything of the shutdown happens; a
    // cancelled or failed save leaves the window as it was, not shutting
    // down, so that a later close asks again.
    void unsaved_changes_answer() {
        QFETCH(int, answer);
        QFETCH(bool, save_succeeds);
        QFETCH(bool, closes);
        QFETCH(QStringList, before_layout);
        Fixture f;
        f.host.dirty = true;
        f.host.answer = CloseAnswer(answer);
        f.host.save_succeeds = save_succeeds;
        QCOMPARE(f.shutdown->request_close(2000), closes);
        QCOMPARE(f.host.events.mid(0, before_layout.size()), before_layout);
        QCOMPARE(f.shutdown->in_progress(), closes);
        if (closes) {
            QCOMPARE(f.host.events.value(before_layout.size()), QStringLiteral("layout"));
        } else {
            QCOMPARE(f.host.events, before_layout);
            f.host.events.clear();
            f.shutdown->request_close(2000);
            QCOMPARE(f.host.events.value(0), QStringLiteral("ask"));
        }
    }

    // A close that completes cancels the deadline thread: it is joined, and
    // a clock that later passes the deadline ends nothing.
    void completed_close_cancels_the_deadline() {
        Fixture f;
        f.shutdown->set_hard_deadline_seconds(18.0);
        f.shutdown->arm_hard_exit_deadline(0.005);
        QVERIFY(f.shutdown->hard_exit_armed());
        *f.now = 117.0;
        QVERIFY(f.shutdown->request_close(2000));
        QVERIFY(!f.shutdown->hard_exit_armed());
        *f.now = 500.0;
        QTest::qWait(50);  // a deadline thread still running would have fired by now
        f.shutdown.reset();
        QCOMPARE(f.host.hard_exits.load(), 0);
    }

    // A shutdown that outlives its deadline (on the injected clock) ends
    // the process through the host, once.
    void deadline_passed_ends_the_process_once() {
        Fixture f;
        f.shutdown->set_hard_deadline_seconds(18.0);
        f.shutdown->arm_hard_exit_deadline(0.005);
        f.host.running_workers = 1;
        QVERIFY(!f.shutdown->request_close(2000));
        QCOMPARE(f.host.hard_exits.load(), 0);
        *f.now = 118.0;
        QTRY_COMPARE_WITH_TIMEOUT(f.host.hard_exits.load(), 1, 10000);
        f.shutdown->cancel_hard_exit_deadline();
        QCOMPARE(f.host.hard_exits.load(), 1);
    }

    // The watchdog reads the phase and the player step from its own thread.
    void phase_and_step_are_shared_with_other_threads() {
        Fixture f;
        f.shutdown->set_phase(QStringLiteral("workers"));
        f.shutdown->set_player_step(QStringLiteral("quiesce 3"));
        QString phase, step;
        std::thread reader([&] {
            phase = f.shutdown->phase();
            step = f.shutdown->player_step();
        });
        reader.join();
        QCOMPARE(phase, QStringLiteral("workers"));
        QCOMPARE(step, QStringLiteral("quiesce 3"));
    }
};

QTEST_GUILESS_MAIN(TestShutdownSequence)
#include "tst_shutdown_sequence.moc"
