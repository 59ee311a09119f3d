#include "platform/core/LargeAllocations.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace LargeAllocations {

void MapSeparately() {
#if defined(__GLIBC__)
  // A fixed threshold also stops glibc's own adjustment of it. Memory
  // checkers keep their own heap and refuse it; nothing is lost then.
  mallopt(M_MMAP_THRESHOLD, kThresholdBytes);
#endif
}

void ReturnFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace LargeAllocations
