/*
 * Wraps two glibc malloc calls, one arena for all threads and trimming free pages; elsewhere both
 * do nothing.
 */
#include "platform/Heap.h"

#include <cstdlib>  // defines __GLIBC__ under glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform {

void UseOneHeapForAllThreads() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

void ReturnFreeHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace Platform
