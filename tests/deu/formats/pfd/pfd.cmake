# Tests of the primary flight display: its frame, timers and snapshot record,
# each instrument's geometry through the recording driver, and the scripted
# reference pictures through the raster driver.
tarven_add_tests(deu_pfd
  ${CMAKE_CURRENT_LIST_DIR}/pfd_format_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pfd_instruments_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pfd_pictures_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pfd_altitude_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pfd_attitude_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scripted_pictures.cpp
  ${PROJECT_SOURCE_DIR}/tests/gfx/recording_driver.cpp
  DEPS deu deupicture_rig snap gfx platform tarven_pixel_support Qt6::Widgets)
target_include_directories(deu_pfd_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/gfx ${CMAKE_CURRENT_SOURCE_DIR})
add_dependencies(deu_pfd_tests qsdrec_gdi qsdrec_gl qsdgdi)
