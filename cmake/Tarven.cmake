# Helpers shared by every subsystem folder.

# tarven_add_library(<name> <sources...> [DEPS <libs...>])
# One static library per subsystem folder; include paths are rooted at src/.
function(tarven_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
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
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:tarven_test_globals>)
  endif()
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE TARVEN_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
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
    target_link_libraries(${name}_fuzzer PRIVATE ${ARG_DEPS})
    set_target_properties(${name}_fuzzer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz/${name}_fuzzer.corpus "${ARG_CORPUS}\n")
    if(NOT TARGET fuzzers)
      add_custom_target(fuzzers)
    endif()
    add_dependencies(fuzzers ${name}_fuzzer)
  endif()
  add_executable(${name}_replay ${source} ${PROJECT_SOURCE_DIR}/tests/support/fuzz_replay_main.cpp)
  target_link_libraries(${name}_replay PRIVATE ${ARG_DEPS})
  add_test(NAME ${name}_corpus COMMAND ${name}_replay ${ARG_CORPUS})
  set_tests_properties(${name}_corpus PROPERTIES LABELS ${ARG_LABEL})
  tarven_test_environment(${name}_corpus)
endfunction()
