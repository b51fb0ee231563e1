# Tests of the engine formats: the gauges' numbers as tables, both formats
# drawn through the recording driver (texts read back through a sink), and
# the reference pictures through the raster driver.
tarven_add_tests(deu_engine
  ${CMAKE_CURRENT_LIST_DIR}/engine_gauges_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_format_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_pictures_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scripted_pictures.cpp
  ${PROJECT_SOURCE_DIR}/tests/gfx/recording_driver.cpp
  DEPS deu deupicture_rig snap gfx platform tarven_pixel_support Qt6::Widgets)
target_include_directories(deu_engine_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/gfx ${CMAKE_CURRENT_SOURCE_DIR})
add_dependencies(deu_engine_tests qsdrec_gdi qsdrec_gl qsdgdi)
