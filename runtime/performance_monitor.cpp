/*
 * Measures how busy the process keeps the machine and how much memory it holds, by asking Windows
 * or POSIX directly. The free functions return absolute readings, with 0 standing for a failed
 * measurement. The sampler turns two successive CPU and clock readings into a percentage, so each
 * call to sample() closes one interval and opens the next. Callers sharing one sampler would
 * shorten each other's intervals.
 */
#include "runtime/performance_monitor.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#ifdef Q_OS_WIN
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
#endif

namespace velmora {

namespace {

#ifdef Q_OS_WIN
using GetMemoryInfoFn = BOOL(WINAPI *)(HANDLE, PPROCESS_MEMORY_COUNTERS, DWORD);

// psapi first; kernel32 carries the same call under a K32 prefix.
GetMemoryInfoFn memory_info_function() {
    // The library is not freed, because the returned pointer leads into it and is kept for the
    // life of the process.
    if (HMODULE psapi = LoadLibraryW(L"psapi.dll")) {
        if (auto fn = reinterpret_cast<GetMemoryInfoFn>(GetProcAddress(psapi, "GetProcessMemoryInfo"))) return fn;
    }
    if (HMODULE kernel = GetModuleHandleW(L"kernel32.dll")) {
        return reinterpret_cast<GetMemoryInfoFn>(GetProcAddress(kernel, "K32GetProcessMemoryInfo"));
    }
    return nullptr;
}

std::int64_t windows_working_set() {
    static const GetMemoryInfoFn fn = memory_info_function();
    if (!fn) return 0;
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    if (!fn(GetCurrentProcess(), reinterpret_cast<PPROCESS_MEMORY_COUNTERS>(&counters), sizeof(counters))) return 0;
    return static_cast<std::int64_t>(counters.WorkingSetSize);
}
#else
std::int64_t statm_resident_bytes() {
    std::FILE *file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    unsigned long long size = 0, resident = 0;
    const int fields = std::fscanf(file, "%llu %llu", &size, &resident);
    std::fclose(file);
    if (fields < 2) return 0;
    // statm counts pages, not bytes: 2560 resident pages of 4096 bytes give 10485760.
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) return 0;
    return static_cast<std::int64_t>(resident) * page;
}

std::int64_t peak_resident_bytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
#ifdef Q_OS_MACOS
    return static_cast<std::int64_t>(usage.ru_maxrss);  // bytes there
#else
    return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;  // KiB elsewhere
#endif
}
#endif

}  // namespace

std::int64_t current_rss_bytes() {
#ifdef Q_OS_WIN
    return windows_working_set();
#else
    // Where /proc is missing, as on macOS, the peak stands in. It is a high-water mark, so it does
    // not fall when memory is released.
    if (const std::int64_t bytes = statm_resident_bytes(); bytes > 0) return bytes;
    const std::int64_t peak = peak_resident_bytes();
    return peak > 0 ? peak : 0;
#endif
}

double process_cpu_seconds() {
#ifdef Q_OS_WIN
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0.0;
    // Joins the two 32-bit halves; the high half must be widened before the shift. High 1 and low
    // 0 give 4294967296 ticks, about 429.5 s.
    const auto ticks = [](const FILETIME &t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 1e7;  // 100 ns units
#else
    timespec ts{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) == 0) return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    const auto seconds = [](const timeval &tv) { return static_cast<double>(tv.tv_sec) + tv.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
#endif
}

int processor_count() {
    // The library may answer 0 when the count is unknown; sample() divides by this number.
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? static_cast<int>(count) : 1;
}

ProcessPerformanceSampler::ProcessPerformanceSampler() : ProcessPerformanceSampler(Sources{}) {}

ProcessPerformanceSampler::ProcessPerformanceSampler(Sources sources) : _sources(std::move(sources)) {
    // A caller can pass empty functions in Sources, and calling one would throw, so the gaps are
    // filled before the first readings below.
    if (!_sources.monotonic) _sources.monotonic = monotonic_seconds;
    if (!_sources.cpu_seconds) _sources.cpu_seconds = process_cpu_seconds;
    if (!_sources.rss_bytes) _sources.rss_bytes = current_rss_bytes;
    _processors = _sources.processors > 0 ? _sources.processors : processor_count();
    _previous_wall = _sources.monotonic();
    _previous_cpu = _sources.cpu_seconds();
}

ProcessSample ProcessPerformanceSampler::sample() {
    const double now = _sources.monotonic();
    const double cpu = _sources.cpu_seconds();
    // The floor prevents a division by zero when two samples fall on the same clock reading.
    const double wall_delta = std::max(MIN_WALL_DELTA_SECONDS, now - _previous_wall);
    const double cpu_delta = std::max(0.0, cpu - _previous_cpu);
    _previous_wall = now;
    _previous_cpu = cpu;
    // With 4 processors, 2 s of CPU time over 1 s of wall time gives 2 / 1 * 100 / 4 = 50 percent.
    const double share = std::min(MAX_CPU_PERCENT, cpu_delta / wall_delta * 100.0 / _processors);
    return ProcessSample{share, static_cast<double>(_sources.rss_bytes()) / 1048576.0, now};
}

}  // namespace velmora
