/*
 * Finds the calling thread's core and clears a given core from that thread's affinity mask on
 * Linux; elsewhere the core is -1 and leaving does nothing.
 */
#include "hosts/sdl/helper_threads.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace zipai::sdl {

int currentCore() {
#ifdef __linux__
    return sched_getcpu();
#else
    return -1;
#endif
}

void leaveCore(int core) {
#ifdef __linux__
    cpu_set_t cores;
    if (core < 0 || core >= CPU_SETSIZE || sched_getaffinity(0, sizeof cores, &cores) != 0) return;
    CPU_CLR(core, &cores);
    if (CPU_COUNT(&cores) > 0) sched_setaffinity(0, sizeof cores, &cores);
#else
    (void)core;
#endif
}

}  // namespace zipai::sdl
