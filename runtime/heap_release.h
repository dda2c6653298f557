#pragma once
// The process heap and the system.  Decoders, the canvas and the image
// caches allocate and free large buffers on many threads; the C library
// keeps what they free in its heaps for reuse, so after a stretch of
// editing the process held far more memory than its objects used, and
// closing the project returned none of it.  Both calls do nothing where the
// C library offers no such control.

#include <cstdint>

namespace velmora {

// Buffers of this size and above get pages of their own, given back to the
// system when freed, instead of holes in a heap that only grows.
inline constexpr int HEAP_OWN_PAGES_THRESHOLD_BYTES = 256 * 1024;

// Sets the allocation policy above; call once, early in the GUI process.
// Whether the policy could be set.
bool configure_heap_for_media_buffers();

// Gives the free memory of every heap back to the system (the deep
// clean-up after project-wide changes).  The resident bytes it released,
// 0 when nothing went or the platform cannot tell.
std::int64_t release_free_heap_memory();

}  // namespace velmora
