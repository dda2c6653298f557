// Cost of the calls the GUI thread makes into the diagnostics primitives.
#include "bench/bench.h"

#include "runtime/buffered_log.h"
#include "runtime/perceived_metrics.h"
#include "runtime/performance_monitor.h"

#include <QTemporaryDir>

using namespace velmora;

namespace {

bench::Registrar log_append{
    "buffered-log-append", "BufferedLineWriter::append from the calling thread (queue never full)",
    [](QTextStream &out) {
        // Declared before the writer, so it is destroyed after it and the log's directory outlives
        // the writer.
        QTemporaryDir dir;
        constexpr int LINES = 100000;
        // One slot more than the lines appended: even if nothing is drained during the loop, the
        // queue has room for all of them.
        BufferedLineWriter writer(dir.filePath("performance.log"), LINES + 1);
        int accepted = 0;
        const double ms = bench::time_ms([&] {
            // The time includes formatting each line with arg(), not just handing it over.
            for (int i = 0; i < LINES; ++i)
                accepted += writer.append(QStringLiteral("[2026-01-01 00:00:00] op duration=1.00ms i=%1\n").arg(i));
        });
        // Timed apart from the loop, so the wait for the drain is not charged to the appending
        // thread.
        const double close_ms = bench::time_ms([&] { writer.close(30.0); });
        // Milliseconds times 1000 over the line count: 250 ms for 100000 lines prints 2.5 us/line.
        out << "append: " << LINES << " lines in " << ms << " ms (" << ms * 1000.0 / LINES << " us/line), "
            << accepted << " accepted; close (drain) " << close_ms << " ms\n";
    }};

bench::Registrar metrics_record{
    "metrics-record", "PerceivedPerformanceMetrics record_operation and summaries",
    [](QTextStream &out) {
        PerceivedPerformanceMetrics metrics;
        constexpr int SAMPLES = 100000;
        const double record_ms = bench::time_ms([&] {
            // Odd i goes to timeline-drag, even i to inspector-edit. As 40 is even, the first gets
            // the values 1, 3 to 39 and the second 0, 2 to 38; i=41 records 1 for timeline-drag.
            for (int i = 0; i < SAMPLES; ++i)
                metrics.record_operation(i % 2 ? QStringLiteral("timeline-drag") : QStringLiteral("inspector-edit"),
                                         i % 40, QStringLiteral("i=1"), 20.0);
        });
        QString summary;
        // Runs once, after all samples are recorded and before the drain.
        const double window_ms = bench::time_ms([&] { summary = metrics.take_window_summary(); });
        const double drain_ms = bench::time_ms([&] { metrics.drain_events(80); });
        out << "record_operation: " << record_ms * 1000.0 / SAMPLES << " us/sample; window summary over "
            << SAMPLES << " samples " << window_ms << " ms; drain 80 " << drain_ms << " ms\n";
    }};

bench::Registrar process_sample{
    "process-sample", "ProcessPerformanceSampler::sample (two clocks and one memory query)",
    [](QTextStream &out) {
        ProcessPerformanceSampler sampler;
        constexpr int SAMPLES = 2000;
        // Outlives the timed lambda so the final reading can be printed.
        ProcessSample last;
        const double ms = bench::time_ms([&] {
            for (int i = 0; i < SAMPLES; ++i) last = sampler.sample();
        });
        out << "sample: " << ms * 1000.0 / SAMPLES << " us each; last rss " << last.rss_mb << " MiB, cpu "
            << last.cpu_percent << " %\n";
    }};

}  // namespace
