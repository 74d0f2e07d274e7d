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

# qx_test_code(<target>): the target is test code. In optimised builds (the sanitized tree's
# -O1 too) it compiles without optimisation: optimising test bodies is most of their compile
# time and buys nothing, while the game code they test keeps the build's flags.
function(qx_test_code target)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
  if(" ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}} " MATCHES " -O[1-3sz] ")
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# qx_tests(<name> [DIR <dir>] [COST <n>] [EACH_ALONE] DEPS <libs...>): one GoogleTest executable
# from every .cpp in this folder tree (or in <dir>, relative to it). Tests of a higher COST start
# first in a parallel run, so the longest do not end it alone. With QX_TESTS_PER_PROCESS above 0
# the program's tests run in parts of about that many tests, one process each (GoogleTest's
# sharding), except for an EACH_ALONE program, whose tests keep a process each.
function(qx_tests name)
  cmake_parse_arguments(QX "EACH_ALONE" "DIR;COST" "DEPS" ${ARGN})
  if(NOT QX_COST)
    set(QX_COST 0)
  endif()
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")
  if(QX_DIR)
    set(dir "${CMAKE_CURRENT_SOURCE_DIR}/${QX_DIR}")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${QX_DEPS} qx_test_support GTest::gmock GTest::gtest)
  # Test programs are not position-independent executables: the loader then relocates nothing
  # in them, which halves the start of each test's process under the sanitizers.
  target_link_options(${name} PRIVATE -no-pie)
  qx_path_definition(${name} QX_ASSETS_DIR "${QX_ASSETS_DIR}")
  qx_test_code(${name})
  qx_precompile(${name} TEST)
  if(QX_UNITY_BATCH GREATER 0)
    # Batched sources share one translation unit: names at file scope must differ between the
    # files of a folder. Sources that include Qt (its keyword macros) or set a mode of the
    # standard library compile alone.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QX_UNITY_BATCH})
    foreach(source ${sources})
      file(STRINGS "${source}" alone REGEX "^[ \t]*#[ \t]*(include[ \t]*<Q|define[ \t]+_[A-Z])" LIMIT_COUNT 1)
      if(alone)
        set_source_files_properties("${source}" TARGET_DIRECTORY ${name} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
  if(QX_TESTS_PER_PROCESS GREATER 0 AND NOT QX_EACH_ALONE)
    qx_test_parts(${name} "${sources}" ${QX_COST})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" COST ${QX_COST})
  endif()
endfunction()

# qx_test_parts(<name> <sources> <cost>): the program's tests in parts named <name>.part<i>, as
# many as its sources declare tests over QX_TESTS_PER_PROCESS (rounded up). Under the sanitizers
# a process's start and its leak check at exit take about two seconds, many times a unit test's
# own time.
function(qx_test_parts name sources cost)
  set(count 0)
  foreach(source ${sources})
    file(STRINGS "${source}" declared REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
    list(LENGTH declared n)
    math(EXPR count "${count} + ${n}")
  endforeach()
  math(EXPR parts "(${count} + ${QX_TESTS_PER_PROCESS} - 1) / ${QX_TESTS_PER_PROCESS}")
  if(parts LESS 1)
    set(parts 1)
  endif()
  math(EXPR last "${parts} - 1")
  foreach(part RANGE ${last})
    add_test(NAME ${name}.part${part} COMMAND ${name})
    set_tests_properties(${name}.part${part} PROPERTIES COST ${cost} ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${parts};GTEST_SHARD_INDEX=${part}")
  endforeach()
endfunction()

# qx_path_definition(<target> <NAME> <path>): defines NAME as the quoted path only in the
# target's sources that name it (headers must not), so the rest compile with the same command
# line in every checkout and build tree, and the compiler cache shares them.
function(qx_path_definition target name value)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(source ${sources})
    if(source MATCHES "\\.cpp$")
      if(NOT IS_ABSOLUTE "${source}")
        set(source "${dir}/${source}")
      endif()
      file(STRINGS "${source}" uses REGEX "${name}" LIMIT_COUNT 1)
      if(uses)
        set_property(SOURCE "${source}" TARGET_DIRECTORY ${target} APPEND PROPERTY
                     COMPILE_DEFINITIONS "${name}=\"${value}\"")
      endif()
    endif()
  endforeach()
endfunction()

# qx_runs(<target> <programs...>): target runs or loads the programs at run time, so they are
# built first; not in a compile-only tree (QX_COMPILE_ONLY), which links nothing.
function(qx_runs target)
  if(NOT QX_COMPILE_ONLY)
    add_dependencies(${target} ${ARGN})
  endif()
endfunction()

# qx_unity_by_folder(<target> <batch> <sources...>): the target's sources compile in batches of
# about <batch>, one translation unit a batch, each batch from one folder: names at file scope
# must differ between the files of a folder. The batches of a folder are of even size.
function(qx_unity_by_folder target batch)
  set(keys)
  foreach(source ${ARGN})
    get_filename_component(folder "${source}" DIRECTORY)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
      list(APPEND keys ${key})
    endif()
    math(EXPR count_${key} "${count_${key}} + 1")
  endforeach()
  foreach(source ${ARGN})
    get_filename_component(folder "${source}" DIRECTORY)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED index_${key})
      set(index_${key} 0)
    endif()
    math(EXPR batches "(${count_${key}} + ${batch} - 1) / ${batch}")
    math(EXPR group "${index_${key}} * ${batches} / ${count_${key}}")
    math(EXPR index_${key} "${index_${key}} + 1")
    file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}" "${folder}")
    string(MAKE_C_IDENTIFIER "${name}_${group}" group)
    set_property(SOURCE "${source}" TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP "${group}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
