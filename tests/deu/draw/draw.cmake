# Tests of the display drawing utilities. Drawing is checked through the
# recording graphics driver, and the review sheet against its reference
# picture through the raster driver.
tarven_add_tests(deu_draw
  ${CMAKE_CURRENT_LIST_DIR}/display_sheet_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numeric_utilities_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/placed_shapes_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/polar_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/readouts_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symbols_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/gfx/recording_driver.cpp
  DEPS deu_draw display_sheet gfx platform Qt6::Widgets)
target_include_directories(deu_draw_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/gfx)
add_dependencies(deu_draw_tests qsdrec_gdi qsdrec_gl qsdgdi)
