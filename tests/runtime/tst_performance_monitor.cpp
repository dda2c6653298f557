// Process CPU share and resident memory.
#include "runtime/performance_monitor.h"

#include <QTest>

using namespace velmora;

// Checks how CPU share and resident memory are derived, first on injected clocks and then on the
// running process. The sampler takes its clocks, memory reader and processor count as arguments,
// so a test moves plain local variables and compares the next sample with exact figures. Each
// sample becomes the baseline of the following one.
class TestPerformanceMonitor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void share_of_the_machine_data() {
        QTest::addColumn<double>("wall_delta");
        QTest::addColumn<double>("cpu_delta");
        QTest::addColumn<int>("processors");
        QTest::addColumn<double>("expected");
        // 1 CPU second over 2 wall seconds is half of one processor; spread over 4 that is 12.5
        // percent.
        QTest::newRow("one of four busy half the time") << 2.0 << 1.0 << 4 << 12.5;
        QTest::newRow("all busy") << 1.0 << 8.0 << 8 << 100.0;
        QTest::newRow("same instant caps at 999") << 0.0 << 1.0 << 1 << 999.0;
        QTest::newRow("within a microsecond caps at 999") << 0.0000005 << 0.001 << 64 << 999.0;
        QTest::newRow("clock going back floors the wall delta") << -5.0 << 0.0 << 1 << 0.0;
        QTest::newRow("cpu time going back reads 0") << 1.0 << -1.0 << 2 << 0.0;
    }
    void share_of_the_machine() {
        QFETCH(double, wall_delta);
        QFETCH(double, cpu_delta);
        QFETCH(int, processors);
        QFETCH(double, expected);
        double wall = 100.0, cpu = 10.0;
        // The lambdas capture by reference, and construction takes the baseline of 100 and 10, so
        // only the deltas added afterwards count.
        ProcessPerformanceSampler sampler({[&wall] { return wall; }, [&cpu] { return cpu; },
                                           [] { return std::int64_t(3 * 1048576); }, processors});
        wall += wall_delta;
        cpu += cpu_delta;
        const ProcessSample sample = sampler.sample();
        QCOMPARE(sample.cpu_percent, expected);
        QCOMPARE(sample.rss_mb, 3.0);
        QCOMPARE(sample.wall_time, wall);
    }

    void each_sample_measures_since_the_previous_one() {
        double wall = 0.0, cpu = 0.0;
        ProcessPerformanceSampler sampler({[&wall] { return wall; }, [&cpu] { return cpu; },
                                           [] { return std::int64_t(0); }, 2});
        wall = 1.0;
        cpu = 2.0;
        QCOMPARE(sampler.sample().cpu_percent, 100.0);
        wall = 3.0;
        cpu = 2.5;
        // 0.5 CPU seconds over 2 wall seconds on 2 processors; measured from construction it would
        // be about 41.7.
        QCOMPARE(sampler.sample().cpu_percent, 12.5);
    }

    void real_process() {
#ifdef Q_OS_LINUX
        QVERIFY(current_rss_bytes() > 0);
#endif
        QVERIFY(processor_count() >= 1);
        ProcessPerformanceSampler sampler;
        QVERIFY(sampler.processors() >= 1);
        const double start = process_cpu_seconds();
        volatile double sink = 0;
        // The volatile sink keeps the loop from being optimised away, and the iteration bound ends
        // it even if the CPU clock never advances.
        for (int i = 0; i < 100000000 && process_cpu_seconds() < start + 0.02; ++i) sink = sink + i;
        QVERIFY(process_cpu_seconds() > start);
        const ProcessSample sample = sampler.sample();
        QVERIFY(sample.cpu_percent > 0.0);
        QVERIFY(sample.cpu_percent <= 999.0);
#ifdef Q_OS_LINUX
        QVERIFY(sample.rss_mb > 0.0);
#endif
    }
};

QTEST_GUILESS_MAIN(TestPerformanceMonitor)
#include "tst_performance_monitor.moc"
