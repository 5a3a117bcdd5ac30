# Precompiled headers: the standard and third-party headers that nearly every file includes are parsed
# once a build instead of once a file. Our own headers stay out, so a header of ours that forgets an
# include still fails to compile.
#
# zipai_precompile_headers() is called once, after every target is defined, and applies them to every
# target of the tree that uses the JSON library: whoever adds a library, a program or a test folder gets
# them without a line of CMake. -DZIPAI_PCH=OFF builds without them.
#
# A precompiled header only serves a file compiled with the same macros and options where they reach
# the system headers: SDL's pkg-config flags define _DEFAULT_SOURCE, GoogleTest's define
# GTEST_HAS_PTHREAD. So the targets are grouped by the imported libraries they reach that bring such flags,
# and each group shares one header, compiled by a small target that links those same libraries. A
# group with GoogleTest has its headers in its precompiled header too.

set(ZIPAI_PCH_COMMON
    <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
    <functional> <map> <memory> <optional> <set> <sstream> <string> <string_view> <unordered_map>
    <utility> <vector> <nlohmann/json.hpp>)
set(ZIPAI_PCH_GTEST <gmock/gmock.h> <gtest/gtest.h>)

# Every target defined in DIR and the folders below it.
function(_zipai_targets_below dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _zipai_targets_below("${sub}" below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The imported libraries whose compile flags reach TARGET's files: through what it links, and from there
# through what each library passes on to its users (a link-only dependency passes on nothing).
function(_zipai_flag_libraries target out)
  get_target_property(queue ${target} LINK_LIBRARIES)
  if(NOT queue)
    set(queue "")
  endif()
  set(seen "")
  set(found "")
  while(queue)
    list(POP_FRONT queue lib)
    if(lib MATCHES "^\\$<" OR lib IN_LIST seen)
      continue()
    endif()
    if(NOT TARGET "${lib}")
      if(lib MATCHES "::")
        # An imported library defined where this cannot see it (not GLOBAL): its flags are unknown.
        set(${out} "unknown" PARENT_SCOPE)
        return()
      endif()
      continue()  # a plain library name, which brings no compile flags
    endif()
    list(APPEND seen "${lib}")
    get_target_property(aliased "${lib}" ALIASED_TARGET)
    if(aliased)
      list(APPEND queue "${aliased}")
      continue()
    endif()
    get_target_property(imported "${lib}" IMPORTED)
    if(imported)
      get_target_property(defs "${lib}" INTERFACE_COMPILE_DEFINITIONS)
      get_target_property(opts "${lib}" INTERFACE_COMPILE_OPTIONS)
      if(defs OR opts)
        list(APPEND found "${lib}")
      endif()
    endif()
    get_target_property(passed "${lib}" INTERFACE_LINK_LIBRARIES)
    if(passed)
      list(APPEND queue ${passed})
    endif()
  endwhile()
  list(SORT found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(zipai_precompile_headers)
  # Clang only: GCC 12 reports false -Warray-bounds and -Wstringop-overflow inside libstdc++'s std::string
  # once it comes from a precompiled header (the same files compile clean from the header's text).
  if(NOT ZIPAI_PCH OR EMSCRIPTEN OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  _zipai_targets_below("${CMAKE_SOURCE_DIR}" targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(own OR reused)
      continue()
    endif()
    _zipai_flag_libraries(${target} libs)
    if(NOT "nlohmann_json::nlohmann_json" IN_LIST libs)
      continue()  # a small tool without the JSON library (little to gain), or flags unknown
    endif()
    string(MD5 key "${libs}")
    string(SUBSTRING "${key}" 0 8 key)
    set(owner zipai_pch_${key})
    if(NOT TARGET ${owner})
      set(source "${CMAKE_BINARY_DIR}/${owner}.cpp")
      file(WRITE "${source}" "// Compiles the precompiled header its group of targets shares.\n")
      add_library(${owner} STATIC "${source}")
      target_link_libraries(${owner} PRIVATE ${libs})
      set(headers ${ZIPAI_PCH_COMMON})
      if("GTest::gtest" IN_LIST libs)
        list(APPEND headers ${ZIPAI_PCH_GTEST})
      endif()
      target_precompile_headers(${owner} PRIVATE ${headers})
    endif()
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${owner})
  endforeach()
endfunction()
