/*
 * Deletes and renames files through one retry loop. The public functions encode their paths once,
 * wrap the system call in a lambda returning 0 or errno, and leave pauses and the choice of
 * retryable errors to _retry_with_backoff.
 */
#include "core/file_retry.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>

namespace velmora {
namespace {
std::string encode_path(const QString &text) { return QFile::encodeName(text).toStdString(); }
}  // namespace

void sleep_seconds(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool is_transient_file_error(int error_number) {
    return error_number == EACCES || error_number == EPERM || error_number == EBUSY || error_number == ETXTBSY;
}

bool _retry_with_backoff(const FileOperation &op, int attempts, double initial_delay, double cap,
                         const Sleeper &sleeper, int *last_error) {
    const int tries = std::max(1, attempts);
    double delay = std::max(0.0, initial_delay);
    for (int attempt = 0; attempt < tries; ++attempt) {
        int error = 0;
        try {
            error = op();
        } catch (...) {
            // EIO is not among the transient errors, so an operation that throws is not tried
            // again.
            error = EIO;
        }
        if (last_error) *last_error = error;
        if (error == 0) return true;
        if (!is_transient_file_error(error)) return false;
        // No pause follows the last try, since nothing comes after it.
        if (attempt + 1 < tries) {
            if (sleeper) sleeper(delay);
            // From 0.05 the pauses run 0.05, 0.085, 0.1445 and so on up to the cap; the 0.01 floor
            // lets a zero delay grow.
            delay = std::min(cap, std::max(0.01, delay * 1.7));
        }
    }
    return false;
}

bool safe_unlink(const QString &path, int attempts, double initial_delay, const Sleeper &sleeper) {
    const std::string native = encode_path(path);
    return _retry_with_backoff(
        [&]() -> int {
            // ENOENT counts as success, so a file that vanishes between tries ends the loop well.
            if (::unlink(native.c_str()) == 0 || errno == ENOENT) return 0;
            return errno;
        },
        attempts, initial_delay, 0.5, sleeper);
}

bool replace_with_retry(const QString &source, const QString &destination, int attempts, double initial_delay,
                        const Sleeper &sleeper) {
    const std::string from = encode_path(source);
    const std::string to = encode_path(destination);
    // A rename across file systems fails with EXDEV, which is not transient, so it returns false
    // at once.
    return _retry_with_backoff([&]() -> int { return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno; },
                               attempts, initial_delay, 0.75, sleeper);
}

}  // namespace velmora
