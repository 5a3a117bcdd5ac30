#pragma once

#include <cstddef>
#include <thread>

namespace zipai::sdl {

// Fresh memory faulted in on a thread of its own before it is first written. The first write to each
// page costs a fault in the kernel, a few microseconds a page: about 2 ms for the pixels of a phone-shaped
// window, which the first frame would otherwise pay before it is shown. The memory must stay mapped, and
// nothing may use it, until `wait` has returned.
class WarmPages {
  public:
    WarmPages() = default;
    ~WarmPages() { wait(); }
    WarmPages(const WarmPages&) = delete;
    WarmPages& operator=(const WarmPages&) = delete;

    void start(void* memory, std::size_t bytes);
    // Returns once the pages are in (at once when nothing was started).
    void wait();

  private:
    std::thread thread_;
};

}  // namespace zipai::sdl
