# layer_include_root(FOLDER OUT): the include directory for one top-level folder: a folder of the
# build tree that holds a link to FOLDER and nothing else. A target sees the folders of its own
# roots and of the targets it links, so an include across the layering does not compile.
function(layer_include_root folder out)
  set(root "${CMAKE_BINARY_DIR}/layers/${folder}")
  if(NOT IS_SYMLINK "${root}/${folder}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  set(${out} "${root}" PARENT_SCOPE)
endfunction()

# layer_include(TARGET SCOPE FOLDER...): the include roots of these folders on a target.
function(layer_include target scope)
  foreach(folder ${ARGN})
    layer_include_root(${folder} root)
    target_include_directories(${target} ${scope} "${root}")
  endforeach()
endfunction()

# layer_library(NAME DIR [EXCLUDE regex] [DEPS ...]): a static library of every source below DIR,
# seeing its own top-level folder and those of DEPS.
function(layer_library name dir)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  add_library(${name} STATIC ${sources})
  file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${dir}")
  string(REGEX REPLACE "/.*" "" folder "${relative}")
  layer_include(${name} PUBLIC ${folder})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  precompiled_headers(${name})
endfunction()
# The helper's former name, for branches that still call it.
macro(redlight_library)
  layer_library(${ARGV})
endmacro()

# redlight_tests(NAME DIR [DIR ...] DEPS ...): one GoogleTest binary of every test source below
# the given folders.
function(redlight_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(sources "")
  foreach(dir ${ARG_UNPARSED_ARGUMENTS})
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${dir_sources})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE test_support ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # What links the SDL backend compiles with SDL's flags.
  if("engine_sdl" IN_LIST ARG_DEPS OR "redlight_player" IN_LIST ARG_DEPS)
    precompiled_headers(${name} TESTS SDL)
  else()
    precompiled_headers(${name} TESTS)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
