# Tests of the round-dial instruments: their scale laws, drums, bands and
# pointers as values, their drawing through the recording driver, and their
# reference pictures through the raster driver.
tarven_add_tests(deu_dial
  ${CMAKE_CURRENT_LIST_DIR}/dial_laws_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dial_marks_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dial_drawing_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dial_pictures_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/gfx/recording_driver.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scripted_pictures.cpp
  DEPS deu deupicture_rig snap gfx platform tarven_pixel_support Qt6::Widgets)
target_include_directories(deu_dial_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/gfx ${CMAKE_CURRENT_SOURCE_DIR})
add_dependencies(deu_dial_tests qsdrec_gdi qsdrec_gl qsdgdi)
