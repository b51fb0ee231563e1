# Tests of the attitude-dial format: its frame and update, its instruments'
# geometry through the recording driver, the block the unit fills, and the
# scripted reference pictures through the raster driver.
tarven_add_tests(deu_att_dial
  ${CMAKE_CURRENT_LIST_DIR}/att_dial_format_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/att_dial_instruments_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/att_dial_pictures_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scripted_pictures.cpp
  ${PROJECT_SOURCE_DIR}/tests/gfx/recording_driver.cpp
  DEPS deu deupicture_rig snap gfx platform tarven_pixel_support Qt6::Widgets)
target_include_directories(deu_att_dial_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/gfx ${CMAKE_CURRENT_SOURCE_DIR})
add_dependencies(deu_att_dial_tests qsdrec_gdi qsdrec_gl qsdgdi)
