# The attitude-dial format: frame, layout, input block, attitude indicator
# with its radio-altitude and ILS scales, heading display and annunciations.
target_sources(deu PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/att_dial_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/att_dial_side.cpp)
target_link_libraries(deu PUBLIC deu_draw)
