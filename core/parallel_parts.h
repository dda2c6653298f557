#pragma once
// Long lists read on the reader thread of a large open (a project's clips)
// are worked through in parts on several threads.  Each part is a run of
// consecutive items, so the caller can put the parts' results back in the
// list's order, and report the first fault as a loop in order would.

#include <cstddef>
#include <exception>
#include <functional>
#include <vector>

namespace velmora {

// How many parts `count` items make: one per processor the process may run
// on (at most 8), each of at least `min_items`; 1 when the list is too short
// to share.
std::size_t parts_for(std::size_t count, std::size_t min_items);

// Calls `run(part, begin, end)` for each of `parts` parts of `count` items,
// every part but the first on a thread of its own, and returns once all
// have ended.  An exception a part lets out is kept per part; the first, in
// part order, is raised again here.
void run_in_parts(std::size_t count, std::size_t parts,
                  const std::function<void(std::size_t part, std::size_t begin, std::size_t end)> &run);

}  // namespace velmora
