# Tests of the heading/map dial: its frame, compass, course displays,
# readouts and layers through the recording graphics driver, and its
# reference pictures through the raster driver.
tarven_add_tests(deu_map_dial
  ${CMAKE_CURRENT_LIST_DIR}/map_dial_format_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_dial_compass_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_dial_layers_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_dial_map_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_dial_readouts_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/gfx/recording_driver.cpp
  DEPS deu snap gfx platform Qt6::Widgets)
target_include_directories(deu_map_dial_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/gfx ${CMAKE_CURRENT_SOURCE_DIR})
add_dependencies(deu_map_dial_tests qsdrec_gdi qsdrec_gl qsdgdi)
target_sources(deu_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/map_dial_pictures_test.cpp)
