# The navigation display format, embedded in the unit: its frame and
# geometry, symbol shapes, compass, course and deviation indications, track
# box and receiver blocks, and its snapshot record.
target_sources(deu PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/nd_compass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_course.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_labels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_pointers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_range_marks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_shapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_snapshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_source_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_symbol_lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_track_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_traffic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_weather.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nd_wx_picture.cpp)
target_link_libraries(deu PUBLIC deu_draw)
# The map step and the route drawing.
target_sources(deu PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/nd_map_step.cpp)
