# Precompiled headers (REDLIGHT_PCH, on in the release and asan presets): the standard and
# third-party headers most sources include are compiled once per build tree and kind of target,
# in a donor target every target of that kind reuses. The dev preset builds without them, so an
# include a file forgot still fails there.
# The release preset leaves the tests out (REDLIGHT_PCH_TESTS): GCC 12 loses the system-header
# mark of library code that comes from a precompiled header, and at -O2 its false -Warray-bounds
# on std::string's inlined copies (suppressed in system headers) then shows in test sources. If it
# ever shows in a library source, build that file with SKIP_PRECOMPILE_HEADERS.

# In nearly every source. nlohmann/json.hpp is left out: a quarter of the sources include it, and
# a header that large costs the others more to load than it saves those.
set(pch_headers
  <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <map> <memory> <optional> <span>
  <string> <string_view> <unordered_map> <utility> <vector> <fmt/format.h>)
set(pch_test_headers <filesystem> <sstream> <gtest/gtest.h>)

# precompiled_headers(TARGET [TESTS] [SDL]): TARGET compiles with the precompiled headers, those of the
# tests with TESTS. GCC takes a precompiled header only where the macros it was built with are the
# same (-Winvalid-pch reports a mismatch), so the donor links what defines them for the target:
# fmt (FMT_SHARED), GoogleTest (TESTS) and SDL's flags (SDL: for what links engine_sdl).
function(precompiled_headers target)
  cmake_parse_arguments(ARG "TESTS;SDL" "" "" ${ARGN})
  if(NOT REDLIGHT_PCH OR (ARG_TESTS AND NOT REDLIGHT_PCH_TESTS))
    return()
  endif()
  set(donor pch_donor)
  set(headers ${pch_headers})
  set(links fmt::fmt)
  if(ARG_TESTS)
    string(APPEND donor _tests)
    list(APPEND headers ${pch_test_headers})
    list(APPEND links GTest::gtest)
  endif()
  if(ARG_SDL)
    string(APPEND donor _sdl)
    list(APPEND links PkgConfig::SDL_DEPS)
  endif()
  if(NOT TARGET ${donor})
    # A donor needs a source of its own for CMake to build the header.
    file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/precompiled/${donor}.cpp" CONTENT "// Compiles ${donor}'s precompiled header.\n")
    add_library(${donor} OBJECT "${CMAKE_BINARY_DIR}/precompiled/${donor}.cpp")
    target_link_libraries(${donor} PRIVATE ${links})
    target_precompile_headers(${donor} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()
