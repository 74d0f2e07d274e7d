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

# A compile-only tree (QX_COMPILE_ONLY: the libc++ check, built once from scratch) has no later
# change to rebuild for, so its headers also hold the platform and core headers that most of the
# game's sources include: the check then parses and instantiates them once instead of in each source.
set(QX_PCH_PROJECT_HEADERS
    core/async/Future.h core/async/TriggerFuture.h core/log/Error.h core/sdk/VonoSdkKey.h
    core/value/ClassName.h core/value/Either.h core/value/Value.h
    platform/CallbackShape.h platform/Connection.h platform/EventDispatcher.h platform/InstalledSlot.h
    platform/InstanceResets.h platform/Lifetime.h platform/Loop.h platform/Object.h platform/Signal.h
    platform/display/BitmapData.h platform/display/MovieClip.h platform/display/PictureCache.h
    platform/display/TextField.h platform/text/FontRegistry.h platform/text/TextEngine.h
    platform/text/TextFormat.h platform/tween/Ease.h platform/tween/Tween.h)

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
    set(headers ${QX_PCH_STD_HEADERS})
    if(QX_COMPILE_ONLY)
      target_include_directories(${owner} PRIVATE ${PROJECT_SOURCE_DIR}/src)
      foreach(header ${QX_PCH_PROJECT_HEADERS})
        list(APPEND headers "${PROJECT_SOURCE_DIR}/src/${header}")
      endforeach()
    endif()
    if(kind STREQUAL "TEST")
      # Made with the flags of the test code that uses it.
      qx_test_code(${owner})
      target_link_libraries(${owner} PRIVATE GTest::gtest)
      target_precompile_headers(${owner} PRIVATE ${headers} <gtest/gtest.h>)
    else()
      target_precompile_headers(${owner} PRIVATE ${headers})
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
