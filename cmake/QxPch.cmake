# Precompiled headers, each compiled once per build tree by a target of its own and reused by
# the others: the standard library headers most sources include, and for the tests GoogleTest
# as well. GCC takes a precompiled header only where every macro it was made with is defined
# alike, so the owners define nothing beyond the build's flags; all our targets build
# position-independent code (Qt asks it), so the owners do too. No Qt and none of our headers:
# the game code must not see Qt, and a change to one of ours would rebuild every source.
# QX_PCH=OFF builds without them, which shows a missing include that they would hide.
option(QX_PCH "Precompile the widely used standard library and GoogleTest headers" ON)

set(QX_PCH_STD_HEADERS
    <algorithm> <array> <cmath> <cstddef> <cstdint> <functional> <limits> <map> <memory>
    <optional> <string> <string_view> <tuple> <typeindex> <unordered_map> <utility> <variant>
    <vector>)

# qx_precompile(<target> LIBRARY|TEST): <target> compiles on the standard library headers, or
# on those and GoogleTest.
function(qx_precompile target kind)
  if(NOT QX_PCH)
    return()
  endif()
  string(TOLOWER "qx_pch_${kind}" owner)
  if(NOT TARGET ${owner})
    set(source "${PROJECT_BINARY_DIR}/${owner}.cpp")
    if(NOT EXISTS "${source}")
      file(WRITE "${source}" "")
    endif()
    add_library(${owner} OBJECT "${source}")
    set_target_properties(${owner} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    if(kind STREQUAL "TEST")
      # Made with the flags of the test code that uses it.
      qx_test_code(${owner})
      target_link_libraries(${owner} PRIVATE GTest::gtest)
      target_precompile_headers(${owner} PRIVATE ${QX_PCH_STD_HEADERS} <gtest/gtest.h>)
    else()
      target_precompile_headers(${owner} PRIVATE ${QX_PCH_STD_HEADERS})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
  # A source that sets a mode of the standard library (#define _GLIBCXX_DEBUG, _GNU_SOURCE...)
  # before its includes must see them first: it compiles without the header.
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    if(source MATCHES "\\.cpp$")
      file(STRINGS "${source}" mode REGEX "^[ \t]*#[ \t]*define[ \t]+_[A-Z]" LIMIT_COUNT 1)
      if(mode)
        set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endif()
  endforeach()
endfunction()
