# The engine formats: the gauge primitives both use, engine format 1 (dials,
# tanks, secondary rows) and engine format 2 (engine and systems pages).
target_sources(deu PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/engine_gauges.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_format1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_format1_dials.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_format1_tanks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_format1_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_format2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_format2_engine_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_format2_systems_page.cpp)
