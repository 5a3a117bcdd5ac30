#pragma once

#include <initializer_list>
#include <string>

namespace zipai::sdl {

// A shared library opened when it is first needed instead of when the program starts, so that what the
// first frame does not use (the mixer with its codecs, the speech synthesiser) is not loaded before it.
// Found under the first of its names that loads; kept open for the rest of the run.
class LateLibrary {
  public:
    // `names` in order of preference: the versioned name a run-time package installs, then the plain
    // one of a development package.
    explicit LateLibrary(std::initializer_list<const char*> names);
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // Why it is not loaded, or which function it lacks.
    const std::string& why() const { return why_; }

    // Points `function` at the library's function `name`; false (and why()) when it has none.
    template <class Function>
    bool find(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(address(name));
        return function != nullptr;
    }

  private:
    void* address(const char* name);

    void* handle_ = nullptr;
    std::string name_;
    std::string why_;
};

}  // namespace zipai::sdl
