# The browser build, configured by scripts/web_build.sh with emcmake: the game, its content readers and
# the web host. No tests, tools or benchmarks, and no SQLite: preferences live in the browser's storage.
set(ZIPAI_WEB_DEPS "" CACHE PATH "Prefix with SDL2, SDL2_ttf, SDL2_image and SDL2_mixer for emscripten")
if(NOT EXISTS "${ZIPAI_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "zipai: ZIPAI_WEB_DEPS must name the prefix scripts/web_deps.sh prints")
endif()
set(ZIPAI_BUILD_TESTS OFF CACHE BOOL "" FORCE)

# The optimisation of the code, also given at the link for wasm-opt and the minified loader script.
# -Oz: the page is 10 % lighter gzipped than at -O2, and a running puzzle costs no more CPU (bench_web.sh).
set(ZIPAI_WEB_OPT "-Oz" CACHE STRING "Optimisation level of the web build (-Oz, -Os, -O2)")
set(CMAKE_C_FLAGS_RELEASE "${ZIPAI_WEB_OPT} -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "${ZIPAI_WEB_OPT} -DNDEBUG")
add_link_options($<$<CONFIG:Release>:${ZIPAI_WEB_OPT}>)

# The toolchain's C++ library has coroutines only in <experimental/coroutine> (platform/coroutine.h);
# its clang warns at every coroutine that a later clang drops that header. This one does not.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Content errors are exceptions the game catches and reports: the page must catch them too. WebAssembly's
# own exceptions (every current browser has them), not emscripten's JavaScript ones: with those, each call
# that may throw goes out to a JavaScript wrapper and back, which was a tenth of the start's time.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# nlohmann's headers alone: the whole of /usr/include would put this machine's C library in front of
# emscripten's.
find_path(ZIPAI_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT ZIPAI_NLOHMANN_INCLUDE)
  message(FATAL_ERROR "zipai: nlohmann/json.hpp not found (apt-get install nlohmann-json3-dev)")
endif()
set(zipai_web_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${zipai_web_include}")
file(CREATE_LINK "${ZIPAI_NLOHMANN_INCLUDE}/nlohmann" "${zipai_web_include}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${zipai_web_include}")

# SDL2 and its companions as scripts/web_deps.sh built them; static libraries, users before what they use.
add_library(zipai_web_deps INTERFACE)
target_include_directories(zipai_web_deps SYSTEM INTERFACE "${ZIPAI_WEB_DEPS}/include/SDL2" "${ZIPAI_WEB_DEPS}/include")
foreach(lib SDL2_ttf SDL2_image SDL2_mixer freetype png16 z SDL2)
  target_link_libraries(zipai_web_deps INTERFACE "${ZIPAI_WEB_DEPS}/lib/lib${lib}.a")
endforeach()

# SDL draws with WebGL 1's core calls alone. Emscripten would otherwise switch on every extension the
# browser offers when the context is made, one call each, before the page can draw its first frame.
add_link_options(-sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0)
