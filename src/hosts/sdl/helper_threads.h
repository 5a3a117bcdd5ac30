#pragma once

namespace zipai::sdl {

// Threads that help the first frame along (decoding its pictures, opening the font, faulting in the
// window's memory) are of no help on the main thread's own core: Linux starts a new thread beside the
// thread that started it, and the two then take turns on that core for milliseconds, until the load is
// balanced, while others stand idle. A helper leaves its starter's core as its first step.

// The core the calling thread runs on; -1 where that is not known.
int currentCore();
// Moves the calling thread off `core` (one of the cores it may run on), unless that is the only one.
void leaveCore(int core);

}  // namespace zipai::sdl
