#pragma once
// The process's CPU share of the whole machine and its resident memory,
// sampled on demand (no thread of its own).

#include "runtime/diagnostic_clock.h"

#include <cstdint>
#include <functional>

namespace velmora {

struct ProcessSample {
    double cpu_percent = 0.0;  // 100 = every processor busy; capped at 999
    double rss_mb = 0.0;       // resident bytes / 1048576
    double wall_time = 0.0;    // monotonic seconds when taken
};

// Resident memory of this process in bytes; 0 when it cannot be measured.
std::int64_t current_rss_bytes();

// User and system CPU time of all threads of this process, in seconds.
double process_cpu_seconds();

// Number of processors of the machine, at least 1.
int processor_count();

class ProcessPerformanceSampler {
public:
    static constexpr double MIN_WALL_DELTA_SECONDS = 0.000001;
    static constexpr double MAX_CPU_PERCENT = 999.0;

    // Where a sample's readings come from; the defaults read the real process.
    struct Sources {
        MonotonicClock monotonic = monotonic_seconds;
        std::function<double()> cpu_seconds = process_cpu_seconds;
        std::function<std::int64_t()> rss_bytes = current_rss_bytes;
        int processors = 0;  // 0 or less: ask the platform
    };

    // Takes the first reference point.
    ProcessPerformanceSampler();
    explicit ProcessPerformanceSampler(Sources sources);

    // Share and memory for the time since the previous sample (or construction).
    ProcessSample sample();

    int processors() const { return _processors; }

private:
    Sources _sources;
    int _processors = 1;
    double _previous_wall = 0.0;
    double _previous_cpu = 0.0;
};

}  // namespace velmora
