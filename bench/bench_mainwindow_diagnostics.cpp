// Cost of the window diagnostics' plain pieces: composing a performance log
// line (GUI thread, every event) and taking a hang record's stacks (the GUI
// thread is interrupted while its stack is recorded).
#include "bench/bench.h"

#include "runtime/diagnostics_support.h"
#include "runtime/thread_stacks.h"

#include <atomic>
#include <thread>

using namespace velmora;

namespace {

// Runs on the calling thread with one timestamp and one summary built beforehand, so the timed
// part is the event text's arg() and the line itself.
bench::Registrar log_line{
    "performance-log-line", "performance_log_line with a typical event and summary",
    [](QTextStream &out) {
        constexpr int LINES = 100000;
        const QDateTime now = QDateTime::currentDateTime();
        const QString summary = QStringLiteral(
            "バージョン: Velmora 1.0.1 | プレビュー描画: Qt Quick (auto) | プロキシ: 元動画 | 先読み: 5秒 | "
            "再生処理: アクティブ窓 | QML同期: 差分通知 | タイムライン: 仮想化 | 性能計測: 2秒計測+体感計測 | "
            "書き出しデコード: ソフトウェア");
        // Printing the summed sizes gives every composed line a use, so the work cannot be
        // optimised away.
        qsizetype total = 0;
        const double ms = bench::time_ms([&] {
            for (int i = 0; i < LINES; ++i)
                total += performance_log_line(now, QStringLiteral("paste-total clips=%1 path=/x/y.mp4").arg(i), summary)
                             .size();
        });
        out << LINES << " lines in " << ms << " ms (" << ms * 1000.0 / LINES << " us/line), " << total << " chars\n";
    }};

// The calling thread plays the GUI thread: it spins while a second thread captures its stacks
// ROUNDS times, then joins and prints.
bench::Registrar hang_stacks{
    "hang-record-stacks", "capture_thread_stacks of a busy GUI thread, taken from a watchdog thread",
    [](QTextStream &out) {
        install_thread_stack_probe();
        // Read before the watchdog starts; inside its lambda the call would name the watchdog
        // itself.
        const qint64 target = current_thread_id();
        // Only this flag is read while both threads run; ms and lines are plain because they are
        // read after join().
        std::atomic<bool> done{false};
        double ms = 0.0;
        int lines = 0;
        constexpr int ROUNDS = 50;
        std::thread watchdog([&] {
            ms = bench::time_ms([&] {
                for (int i = 0; i < ROUNDS; ++i) lines += int(capture_thread_stacks(target).first().lines.size());
            });
            done = true;
        });
        // volatile makes each addition a real store.
        volatile double sink = 0.0;
        while (!done) sink = sink + 1.0;  // the "GUI thread" keeps working
        watchdog.join();
        // The line average is an integer division: 1030 lines over 50 rounds print as 20.
        out << ROUNDS << " records in " << ms << " ms (" << ms / ROUNDS << " ms/record), " << lines / ROUNDS
            << " GUI stack lines each\n";
    }};

}  // namespace
