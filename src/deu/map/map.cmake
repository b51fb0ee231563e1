# The map component shared by the map formats: the projection of latitudes
# and longitudes onto a format's map with its clip, and the layers drawn
# through it (routes with holds and course reversals, navaid lines and fix
# radials, symbols).
target_sources(deu PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/map_labels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_navaid_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_projection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_route.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_symbol_nodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_symbols.cpp)
