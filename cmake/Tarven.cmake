# Helpers shared by every subsystem folder.

# tarven_optimise_program_code(<target>)
# The sanitizer tree's Debug build optimises the program's own code a little
# (-O1, the sanitizers as they are): the closed-loop flight tests spend their
# time there and fly three times as fast; the tests' code stays at -O0,
# quick to build.
function(tarven_optimise_program_code target)
  if(TARVEN_SANITIZE)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O1>)
  endif()
endfunction()

# tarven_add_library(<name> <sources...> [DEPS <libs...>])
# One static library per subsystem folder; include paths are rooted at src/.
function(tarven_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  tarven_optimise_program_code(${name})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# The sanitizer options of every test, so that a test run by ctest directly
# (or by an IDE through ctest) behaves as under scripts/test: leaks reported
# except the suppressed ones of system libraries, undefined behaviour fatal.
# Prepended, so options set in the environment still win. The software
# OpenGL renderer draws on the calling thread: its worker threads, still
# running at exit, make the leak checker's stop-the-world crash.
set(TARVEN_TEST_ENVIRONMENT
  "ASAN_OPTIONS=string_prepend:detect_leaks=1:abort_on_error=0:"
  "LSAN_OPTIONS=string_prepend:suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0:"
  "UBSAN_OPTIONS=string_prepend:print_stacktrace=1:halt_on_error=1:"
  "LP_NUM_THREADS=set:0")

# tarven_test_environment(<tests...>)
function(tarven_test_environment)
  if(TARVEN_SANITIZE)
    set_tests_properties(${ARGN} PROPERTIES ENVIRONMENT_MODIFICATION "${TARVEN_TEST_ENVIRONMENT}")
  endif()
endfunction()

# tarven_link_compile_commands()
# Links compile_commands.json at the source root for editors: to a Debug
# tree's (the one developers work in), or to any tree's while no link leads
# to an existing file.
function(tarven_link_compile_commands)
  set(link ${PROJECT_SOURCE_DIR}/compile_commands.json)
  if(NOT CMAKE_EXPORT_COMPILE_COMMANDS OR PROJECT_SOURCE_DIR STREQUAL PROJECT_BINARY_DIR)
    return()
  endif()
  if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR NOT EXISTS ${link})
    file(CREATE_LINK ${PROJECT_BINARY_DIR}/compile_commands.json ${link} SYMBOLIC RESULT ignored)
  endif()
endfunction()

# tarven_test_program(<target>)
# A test program links at a fixed address: each of the thousands of test
# processes then starts without relocating its hundred megabytes, in half
# the time.
function(tarven_test_program target)
  target_link_options(${target} PRIVATE -no-pie)
endfunction()

# tarven_add_tests(<label> <sources...> [DEPS <libs...>] [NO_GLOBALS | OUTSIDE_PROGRAM])
# One GoogleTest executable per subsystem folder, labelled with the folder name.
# NO_GLOBALS: the executable brings the registration file's objects itself.
# OUTSIDE_PROGRAM: a tool that links none of the program's libraries (the
# test helpers bring the executive, whose shell needs the program's objects).
function(tarven_add_tests label)
  cmake_parse_arguments(ARG "NO_GLOBALS;OUTSIDE_PROGRAM" "" "DEPS" ${ARGN})
  set(target ${label}_tests)
  add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  if(NOT ARG_OUTSIDE_PROGRAM)
    target_link_libraries(${target} PRIVATE tarven_test_support)
  endif()
  if(NOT ARG_NO_GLOBALS AND NOT ARG_OUTSIDE_PROGRAM)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:tarven_program_globals>)
  endif()
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  tarven_test_program(${target})
  gtest_discover_tests(${target}
    PROPERTIES LABELS ${label}
    DISCOVERY_TIMEOUT 60)
  # Discovered tests exist only when ctest reads the discovery's file, and a
  # list cannot pass through its PROPERTIES: a file read after it sets them.
  if(TARVEN_SANITIZE)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
    file(WRITE ${file} "if(${target}_TESTS)\n  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT_MODIFICATION \"${TARVEN_TEST_ENVIRONMENT}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
  endif()
endfunction()

# tarven_discovered_tests_set(<target> <name> <regex> <property> <value>...)
# Sets the properties on the discovered tests of <target> whose names match
# <regex>; <name> names the file that does it.
function(tarven_discovered_tests_set target name regex)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_${name}.cmake)
  string(REPLACE ";" " " properties "${ARGN}")
  file(WRITE ${file} "foreach(t IN LISTS ${target}_TESTS)\n  if(t MATCHES \"${regex}\")\n    set_tests_properties(\${t} PROPERTIES ${properties})\n  endif()\nendforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# tarven_serial_tests(<target> <regex>)
# The discovered tests of <target> whose names match <regex> run while no
# other test runs: each test process shows its windows on the one shared
# virtual display, where another test's window would take a keystroke or
# the window activation these tests need.
function(tarven_serial_tests target regex)
  tarven_discovered_tests_set(${target} serial "${regex}" RUN_SERIAL TRUE)
endfunction()

# tarven_add_fuzzer(<name> <source> CORPUS <dir> DEPS <libs...>)
# The source defines LLVMFuzzerTestOneInput. With clang a libFuzzer binary
# <name>_fuzzer is built into <build>/fuzz/ (target "fuzzers" builds them all),
# beside <name>_fuzzer.corpus naming its committed corpus for scripts/fuzz;
# with any compiler <name>_replay runs every file of the corpus through the
# same entry, as a CTest test with the given label.
function(tarven_add_fuzzer name source)
  cmake_parse_arguments(ARG "" "CORPUS;LABEL" "DEPS" ${ARGN})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(${name}_fuzzer ${source})
    target_compile_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
    target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name}_fuzzer PRIVATE ${ARG_DEPS} tarven_program_globals)
    set_target_properties(${name}_fuzzer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz/${name}_fuzzer.corpus "${ARG_CORPUS}\n")
    if(NOT TARGET fuzzers)
      add_custom_target(fuzzers)
    endif()
    add_dependencies(fuzzers ${name}_fuzzer)
  endif()
  add_executable(${name}_replay ${source} ${PROJECT_SOURCE_DIR}/tests/support/fuzz_replay_main.cpp)
  tarven_test_program(${name}_replay)
  target_link_libraries(${name}_replay PRIVATE ${ARG_DEPS} tarven_program_globals)
  add_test(NAME ${name}_corpus COMMAND ${name}_replay ${ARG_CORPUS})
  set_tests_properties(${name}_corpus PROPERTIES LABELS ${ARG_LABEL})
  tarven_test_environment(${name}_corpus)
endfunction()
