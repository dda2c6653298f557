#include "runtime/heap_release.h"

#include "runtime/performance_monitor.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmora {

bool configure_heap_for_media_buffers() {
#if defined(__GLIBC__)
    // A fixed threshold also stops the library from raising it after each
    // large free, which is what sent frame-sized buffers into the heaps.
    return mallopt(M_MMAP_THRESHOLD, HEAP_OWN_PAGES_THRESHOLD_BYTES) == 1;
#else
    return false;
#endif
}

std::int64_t release_free_heap_memory() {
#if defined(__GLIBC__)
    const std::int64_t before = std::int64_t(current_rss_bytes());
    malloc_trim(0);
    const std::int64_t after = std::int64_t(current_rss_bytes());
    return before > after ? before - after : 0;
#else
    return 0;
#endif
}

}  // namespace velmora
