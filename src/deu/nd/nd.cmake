# The navigation display format, embedded in the unit: its frame and
# geometry, symbol shapes, compass, course and deviation indications, track
# box and receiver blocks, and its snapshot record.
target_sources(deu PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/nd_labels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_shapes.cpp)
target_link_libraries(deu PUBLIC deu_draw)
