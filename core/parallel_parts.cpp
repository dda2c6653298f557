/*
 * Splits a list of items into consecutive runs and works through them on several threads, with the
 * calling thread taking the first run itself.
 */
#include "core/parallel_parts.h"

#include <QThread>

#include <algorithm>
#include <system_error>
#include <thread>

namespace velmora {

namespace {

constexpr std::size_t MOST_PARTS = 8;

// The first item of part `part` among `parts` for `count` items.
std::size_t part_begin(std::size_t count, std::size_t parts, std::size_t part) { return count * part / parts; }

}  // namespace

std::size_t parts_for(std::size_t count, std::size_t min_items) {
    const std::size_t threads = std::clamp<std::size_t>(std::size_t(QThread::idealThreadCount()), 1, MOST_PARTS);
    // The whole-number division keeps shared parts at min_items or more: 1000 items with a minimum
    // of 300 give at most 3 parts.
    return std::max<std::size_t>(1, std::min(threads, count / std::max<std::size_t>(1, min_items)));
}

void run_in_parts(std::size_t count, std::size_t parts,
                  const std::function<void(std::size_t part, std::size_t begin, std::size_t end)> &run) {
    parts = std::max<std::size_t>(1, parts);
    // Each part writes only its own slot, so no lock is needed.
    std::vector<std::exception_ptr> errors(parts);
    const auto run_part = [&](std::size_t part) {
        try {
            run(part, part_begin(count, parts, part), part_begin(count, parts, part + 1));
        } catch (...) {
            errors[part] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    // Room is made first so that the vector need not grow while started threads are unjoined.
    threads.reserve(parts - 1);
    for (std::size_t part = 1; part < parts; ++part) {
        // A thread the system refuses to start leaves its part to this one.
        try {
            threads.emplace_back(run_part, part);
        } catch (const std::system_error &) {
            run_part(part);
        }
    }
    run_part(0);
    // Joining comes before any rethrow, because the threads refer to this function's locals.
    for (std::thread &thread : threads) thread.join();
    for (const std::exception_ptr &error : errors)
        if (error) std::rethrow_exception(error);
}

}  // namespace velmora
