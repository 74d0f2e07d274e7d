# qx_library(<name> DEPS <libs...>): one static library from every .cpp under src/<dir>,
# excluding sub-folders that are libraries of their own (listed in EXCLUDE).
function(qx_library name)
  cmake_parse_arguments(QX "" "DIR" "DEPS;EXCLUDE" ${ARGN})
  if(NOT QX_DIR)
    set(QX_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${QX_DIR}/*.cpp")
  foreach(ex ${QX_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${QX_DIR}/${ex}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${QX_DEPS})
endfunction()

# qx_test_code(<target>): the target is test code. In optimised builds it compiles without
# optimisation: optimising test bodies is most of their compile time and buys nothing, while the
# game code they test keeps the build's flags.
function(qx_test_code target)
  if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release|MinSizeRel)$")
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# qx_tests(<name> [DIR <dir>] DEPS <libs...>): one GoogleTest executable from every .cpp in this
# folder tree (or in <dir>, relative to it).
function(qx_tests name)
  cmake_parse_arguments(QX "" "DIR" "DEPS" ${ARGN})
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")
  if(QX_DIR)
    set(dir "${CMAKE_CURRENT_SOURCE_DIR}/${QX_DIR}")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${QX_DEPS} qx_test_support GTest::gmock GTest::gtest)
  target_compile_definitions(${name} PRIVATE QX_ASSETS_DIR="${QX_ASSETS_DIR}")
  qx_test_code(${name})
  qx_precompile(${name} TEST)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
