# What the unit, the map component and the formats share: the format
# protocol and channel, the no-value markers, the map lists and the
# navigation display's input record.
target_sources(deu PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/deu_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/deu_map_lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/deu_markers.cpp)
