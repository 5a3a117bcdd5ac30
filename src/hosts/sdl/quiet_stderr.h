#pragma once

#include <string>

#include "platform/services.h"

namespace zipai::sdl {

// While one lives, what libraries write to the standard error goes nowhere (sound device probing prints
// its failures there); the game's own messages are held and printed when it ends. May live on another
// thread than the one that logs.
class QuietStderr {
  public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

// The desktop's log: "zipai: MESSAGE" lines on the standard error, held while it is quiet.
class HostLog : public Log {
  public:
    void warn(const std::string& message) override;
};

}  // namespace zipai::sdl
