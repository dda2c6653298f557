// The test harness itself: the time factor every deadline of the tests is
// scaled by, the condition waits of Qt Test that follow it, and the entry
// table through which one executable runs each test file of its folder.
#include "support/test_registry.h"
#include "support/test_time.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>

#include <limits>

using namespace velmora::testing;

namespace {

// Arguments one fake entry last received, and which entry it was.
QByteArrayList g_received;
QByteArray g_ran;

int fake_entry(const char *name, int argc, char **argv) {
    g_ran = name;
    g_received.clear();
    for (int i = 0; i < argc; ++i) g_received << QByteArray(argv[i]);
    return 7;
}
int fake_one(int argc, char **argv) { return fake_entry("one", argc, argv); }
int fake_two(int argc, char **argv) { return fake_entry("two", argc, argv); }

const bool g_registered = register_test_entry("/src/tests/fake/tst_fake_one.cpp", &fake_one) &&
                          register_test_entry("tst_fake_two.cpp", &fake_two);

// Runs the entry table on a command line, as the executable's main does.
int run(QByteArrayList arguments) {
    std::vector<char *> argv;
    for (QByteArray &argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return run_registered_test(int(arguments.size()), argv.data());
}

}  // namespace

class TestHarness : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        g_ran.clear();
        g_received.clear();
        qunsetenv(TEST_OBJECT_VARIABLE);
    }
    void cleanupTestCase() { qunsetenv(TEST_OBJECT_VARIABLE); }

    void time_scale_text_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("scale");
        QTest::newRow("unset") << QByteArray() << DEFAULT_TIME_SCALE;
        QTest::newRow("whole") << QByteArray("2") << 2.0;
        QTest::newRow("fraction") << QByteArray("0.5") << 0.5;
        QTest::newRow("spaces") << QByteArray(" 3 ") << 3.0;
        QTest::newRow("zero") << QByteArray("0") << DEFAULT_TIME_SCALE;
        QTest::newRow("negative") << QByteArray("-2") << DEFAULT_TIME_SCALE;
        QTest::newRow("word") << QByteArray("slow") << DEFAULT_TIME_SCALE;
        QTest::newRow("infinite") << QByteArray("inf") << DEFAULT_TIME_SCALE;
        QTest::newRow("not a number") << QByteArray("nan") << DEFAULT_TIME_SCALE;
    }
    void time_scale_text() {
        QFETCH(QByteArray, text);
        QFETCH(double, scale);
        QCOMPARE(parse_time_scale(text), scale);
    }

    void load_lengthens_the_default_factor_data() {
        QTest::addColumn<double>("load");
        QTest::addColumn<int>("cpus");
        QTest::addColumn<double>("factor");
        QTest::newRow("idle") << 0.2 << 8 << 1.0;
        QTest::newRow("busy, not oversubscribed") << 8.0 << 8 << 1.0;
        QTest::newRow("twice oversubscribed") << 4.0 << 2 << 2.0;
        QTest::newRow("capped") << 80.0 << 2 << MAX_LOAD_TIME_FACTOR;
        QTest::newRow("no processor count") << 5.0 << 0 << 1.0;
        QTest::newRow("no load figure") << std::numeric_limits<double>::quiet_NaN() << 4 << 1.0;
    }
    void load_lengthens_the_default_factor() {
        QFETCH(double, load);
        QFETCH(int, cpus);
        QFETCH(double, factor);
        QCOMPARE(load_time_factor(load, cpus), factor);
    }

    // CTest runs this test with a factor of 10 (tests/CMakeLists.txt).
    void waits_scale_by_the_factor() {
        QCOMPARE(time_scale(), 10.0);
        QCOMPARE(scaled_ms(0), 0);
        QCOMPARE(scaled_ms(-1), -1);
        QCOMPARE(scaled_ms(1), 10);
        QCOMPARE(scaled_ms(250), 2500);
        QCOMPARE(scaled_ms(300000000), std::numeric_limits<int>::max());
        // A bound stays below the time of the fault it tells apart.
        QCOMPARE(scaled_ms_below(100, 20000), 1000);
        QCOMPARE(scaled_ms_below(2000, 9000), 8999);
        QCOMPARE(scaled_ms_below(2000, 1000), 2000);
    }

    // The condition waits of Qt Test give up only after the scaled time;
    // they end as soon as the condition holds.
    void condition_waits_last_the_scaled_time() {
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!QTest::qWaitFor([] { return false; }, 20));
        QVERIFY2(timer.elapsed() >= 200, qPrintable(QString::number(timer.elapsed())));

        bool never = false;
        timer.restart();
        QTRY_IMPL(never, 20)
        QVERIFY2(timer.elapsed() >= 200, qPrintable(QString::number(timer.elapsed())));

        timer.restart();
        QVERIFY(!try_until([] { return false; }, 20));
        QVERIFY2(timer.elapsed() >= 200, qPrintable(QString::number(timer.elapsed())));

        bool set = false;
        QTimer::singleShot(0, [&] { set = true; });
        QVERIFY(try_until([&] { return set; }, 1000000));
        set = false;
        QTimer::singleShot(0, [&] { set = true; });
        QTRY_VERIFY_WITH_TIMEOUT(set, 1000000);
    }

    void an_entry_named_first_runs_without_its_name() {
        QCOMPARE(run({"tests_fake", "tst_fake_one", "-functions"}), 7);
        QCOMPARE(g_ran, QByteArray("one"));
        QCOMPARE(g_received, (QByteArrayList{"tests_fake", "-functions"}));
        // Processes the test starts from its executable reach the same test.
        QCOMPARE(qgetenv(TEST_OBJECT_VARIABLE), QByteArray("tst_fake_one"));
    }

    void without_a_name_the_inherited_test_runs_with_every_argument() {
        qputenv(TEST_OBJECT_VARIABLE, "tst_fake_two");
        QCOMPARE(run({"tests_fake", "kill_child_helper"}), 7);
        QCOMPARE(g_ran, QByteArray("two"));
        QCOMPARE(g_received, (QByteArrayList{"tests_fake", "kill_child_helper"}));
        // A name on the command line wins over the inherited one.
        QCOMPARE(run({"tests_fake", "tst_fake_one"}), 7);
        QCOMPARE(g_ran, QByteArray("one"));
        QCOMPARE(g_received, QByteArrayList{"tests_fake"});
    }

    void an_unknown_test_runs_nothing() {
        QCOMPARE(run({"tests_fake", "tst_missing"}), 2);
        QCOMPARE(run({"tests_fake"}), 2);
        qputenv(TEST_OBJECT_VARIABLE, "tst_missing");
        QCOMPARE(run({"tests_fake", "-functions"}), 2);
        QVERIFY(g_ran.isEmpty());
    }

    // The real executable: a helper process it starts with only Qt Test
    // arguments runs the test that started it.
    void a_started_copy_runs_the_same_test() {
        QVERIFY(g_registered);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(TEST_OBJECT_VARIABLE), QStringLiteral("tst_test_harness"));
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-functions")});
        QVERIFY(process.waitForFinished(scaled_ms(30000)));
        QCOMPARE(process.exitCode(), 0);
        const QByteArray out = process.readAllStandardOutput();
        QVERIFY2(out.contains("a_started_copy_runs_the_same_test()"), out.constData());

        environment.remove(QString::fromLatin1(TEST_OBJECT_VARIABLE));
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tst_nothing_here")});
        QVERIFY(process.waitForFinished(scaled_ms(30000)));
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(process.readAllStandardError().contains("tst_test_harness"));
    }
};

QTEST_GUILESS_MAIN(TestHarness)
#include "tst_test_harness.moc"
