# The few shapes of target that the project is made of.

find_package(PkgConfig REQUIRED)

# The installation folder: the executable and everything it loads.
set(GAME_DIR ${PROJECT_BINARY_DIR}/game)
set(CONTENT_DIR ${PROJECT_SOURCE_DIR}/content)
file(MAKE_DIRECTORY ${GAME_DIR}/Saves)
add_custom_target(content ALL)
add_custom_target(installation)
add_dependencies(installation content)

# Every source at or below the current folder but main.cpp.
function(brevanor_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(brevanor_add_subfolders)
  file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory(${folder})
  endforeach()
endfunction()

# brevanor_library(<name> <libraries>...): the current folder of src/.
function(brevanor_library name)
  brevanor_sources(sources)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# brevanor_tool(<name> <libraries>...): the current folder of tools/, as the library tools_<name> and, when it has a
# main.cpp, the program build_<name>.
function(brevanor_tool name)
  brevanor_library(tools_${name} ${ARGN})
  target_include_directories(tools_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    add_executable(build_${name} main.cpp)
    target_link_libraries(build_${name} PRIVATE tools_${name})
  endif()
endfunction()

# brevanor_content(<name> COMMAND <program> <arguments>... [DEPENDS <files>...]): one step of the content build, as the
# target content_<name>. It runs in the installation folder, and again only when the program or a file has changed.
function(brevanor_content name)
  cmake_parse_arguments(PARSE_ARGV 1 step "" "" "COMMAND;DEPENDS")
  list(GET step_COMMAND 0 program)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${step_COMMAND}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${program} ${step_DEPENDS}
    WORKING_DIRECTORY ${GAME_DIR}
    COMMENT "Building content: ${name}"
    VERBATIM)
  add_custom_target(content_${name} DEPENDS ${stamp})
  add_dependencies(content content_${name})
endfunction()

# brevanor_tests(<name> <libraries>...): the current folder of tests/, as the program <name>_tests, labelled <name>.
# The folder may set test_properties first.
function(brevanor_tests name)
  brevanor_sources(sources)
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE test_support ${ARGN} GTest::gtest_main)
  gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES LABELS ${name} ${test_properties})
endfunction()

# brevanor_bench(<name> <libraries>...): bench/<name>_bench.cpp.
function(brevanor_bench name)
  add_executable(${name}_bench ${name}_bench.cpp)
  target_include_directories(${name}_bench PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_bench PRIVATE ${ARGN} benchmark::benchmark_main)
  add_dependencies(benchmarks ${name}_bench)
endfunction()

# brevanor_fuzzer(<name> <libraries>...): fuzz/<name>_fuzzer.cpp.
function(brevanor_fuzzer name)
  add_executable(${name}_fuzzer ${name}_fuzzer.cpp)
  target_link_libraries(${name}_fuzzer PRIVATE fuzz_driver ${ARGN})
  target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${name}_fuzzer)
endfunction()
