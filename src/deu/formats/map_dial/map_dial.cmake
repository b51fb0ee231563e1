# The heading/map dial format: frame and layout table, compass and heading
# marks, course and deviation displays, readouts and annunciations, and its
# traffic, weather and plan-position layers, and its map layers (symbols,
# routes, course lines, fixes, point markers and route data).
target_sources(deu PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/map_dial_compass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_dial_course.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_dial_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_dial_layers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_dial_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_dial_map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_dial_readouts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_dial_symbols.cpp)
