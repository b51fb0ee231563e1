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

# tarven_add_tests(<label> <sources...> [DEPS <libs...>] [NO_GLOBALS])
# One GoogleTest executable per subsystem folder, labelled with the folder name.
# NO_GLOBALS: the executable brings the registration file's objects itself.
function(tarven_add_tests label)
  cmake_parse_arguments(ARG "NO_GLOBALS" "" "DEPS" ${ARGN})
  set(target ${label}_tests)
  add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} tarven_test_support)
  if(NOT ARG_NO_GLOBALS)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:tarven_test_globals>)
  endif()
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE TARVEN_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${target}
    PROPERTIES LABELS ${label}
    DISCOVERY_TIMEOUT 60)
endfunction()

# tarven_add_fuzzer(<name> <source> CORPUS <dir> DEPS <libs...>)
# The source defines LLVMFuzzerTestOneInput. With clang a libFuzzer binary
# <name>_fuzzer is built; with any compiler <name>_replay runs every file of
# the corpus through the same entry, as a CTest test with the given label.
function(tarven_add_fuzzer name source)
  cmake_parse_arguments(ARG "" "CORPUS;LABEL" "DEPS" ${ARGN})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(${name}_fuzzer ${source})
    target_compile_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
    target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name}_fuzzer PRIVATE ${ARG_DEPS})
  endif()
  add_executable(${name}_replay ${source} ${PROJECT_SOURCE_DIR}/tests/support/fuzz_replay_main.cpp)
  target_link_libraries(${name}_replay PRIVATE ${ARG_DEPS})
  add_test(NAME ${name}_corpus COMMAND ${name}_replay ${ARG_CORPUS})
  set_tests_properties(${name}_corpus PROPERTIES LABELS ${ARG_LABEL})
endfunction()
