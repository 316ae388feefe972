/*
 * Trims the heap under glibc; with other C libraries it does nothing.
 */
#include "platform/core/LargeBlocks.h"

#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vel {

void HandFreedMemoryBack() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace vel
