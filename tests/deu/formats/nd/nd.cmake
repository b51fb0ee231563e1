# Tests of the navigation display: its frame, steps and snapshot record
# through the recording graphics driver, and its reference pictures through
# the raster driver.
tarven_add_tests(deu_nd
  ${CMAKE_CURRENT_LIST_DIR}/nd_drawing_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_format_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_map_symbols_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_symbols_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_texts_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_weather_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/gfx/recording_driver.cpp
  DEPS deu snap gfx platform Qt6::Widgets)
target_include_directories(deu_nd_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/gfx ${CMAKE_CURRENT_SOURCE_DIR})
add_dependencies(deu_nd_tests qsdrec_gdi qsdrec_gl qsdgdi)
target_sources(deu_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/nd_pictures_test.cpp)
target_sources(deu_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/nd_sweep_test.cpp)
target_sources(deu_nd_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/nd_route_test.cpp)
target_sources(deu_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/nd_plan_reference_test.cpp)
target_sources(deu_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/nd_route_pictures_test.cpp)
