#pragma once
// Deleting and replacing files that another process may hold for a moment
// (a virus scanner, an indexer, a player).  Transient failures are retried
// with a growing pause; nothing here raises.

#include <QString>
#include <functional>

namespace velmora {

using Sleeper = std::function<void(double seconds)>;
void sleep_seconds(double seconds);

// One try of a file operation: 0 on success, otherwise the errno value.
using FileOperation = std::function<int()>;

// True for failures that mean "the file is held right now, try again":
// permission and busy failures.
bool is_transient_file_error(int error_number);

// Runs op up to max(1, attempts) times with a growing pause between tries
// (first max(0, initial_delay), then min(cap, max(0.01, delay * 1.7))).
// Transient failures are retried, any other failure ends at once.  The
// final errno is stored in *last_error when given.
bool _retry_with_backoff(const FileOperation &op, int attempts, double initial_delay, double cap,
                         const Sleeper &sleeper, int *last_error = nullptr);

// Deletes one file; a missing file counts as deleted.  Never raises.
bool safe_unlink(const QString &path, int attempts = 8, double initial_delay = 0.05,
                 const Sleeper &sleeper = sleep_seconds);

// Moves source over destination in one atomic replace.  On failure the
// source stays where it is.  Never raises.
bool replace_with_retry(const QString &source, const QString &destination, int attempts = 10,
                        double initial_delay = 0.05, const Sleeper &sleeper = sleep_seconds);

}  // namespace velmora
