#include "hosts/sdl/warm_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "hosts/sdl/helper_threads.h"

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif

namespace zipai::sdl {

namespace {

void faultIn(unsigned char* memory, std::size_t bytes, int starter) {
    leaveCore(starter);
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(memory) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(memory) + bytes;
    // The kernel makes the pages writable without writing them; an older one gets each page written
    // with what it holds.
    if (::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0) return;
    for (std::uintptr_t at = reinterpret_cast<std::uintptr_t>(memory); at < end;
         at = (at & ~(page - 1)) + page) {
        volatile unsigned char* byte = reinterpret_cast<unsigned char*>(at);
        *byte = *byte;
    }
}

}  // namespace

void WarmPages::start(void* memory, std::size_t bytes) {
    wait();
    if (!memory || bytes == 0) return;
    thread_ = std::thread(faultIn, static_cast<unsigned char*>(memory), bytes, currentCore());
}

void WarmPages::wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace zipai::sdl
