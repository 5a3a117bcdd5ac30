/*
 * Checks that LateLibrary tries its names in order, hands out typed function pointers, and
 * explains in why() what could not be found.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "hosts/sdl/late_library.h"

namespace zipai::sdl {
namespace {

TEST(LateLibrary, FindsTheFirstNameThatLoadsAndSaysWhatIsMissing) {
    LateLibrary missing({"libzipai-no-such-library.so.0"});
    EXPECT_FALSE(missing.loaded());
    EXPECT_FALSE(missing.why().empty());
    int (*function)() = nullptr;
    // Asking a library that did not load is allowed and simply returns false.
    EXPECT_FALSE(missing.find(function, "SDL_GetTicks"));

    // SDL itself is loaded already, under its run-time name.
    LateLibrary sdl({"libzipai-no-such-library.so.0", "libSDL2-2.0.so.0"});
    // The first name fails, so this holds only if the second is tried.
    ASSERT_TRUE(sdl.loaded()) << sdl.why();
    decltype(&SDL_GetTicks) ticks = nullptr;
    EXPECT_TRUE(sdl.find(ticks, "SDL_GetTicks"));
    EXPECT_EQ(ticks, &SDL_GetTicks) << "the very function the program links";
    EXPECT_FALSE(sdl.find(function, "zipai_no_such_function"));
    EXPECT_NE(sdl.why().find("zipai_no_such_function"), std::string::npos) << sdl.why();
}

}  // namespace
}  // namespace zipai::sdl
