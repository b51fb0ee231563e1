# The attitude-dial format: frame, layout, input block, attitude indicator
# with its radio-altitude and ILS scales, heading display and annunciations;
# and the dial set, which no display unit is given.
target_sources(deu PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/att_dial_annunciations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/att_dial_approach.cpp
  ${CMAKE_CURRENT_LIST_DIR}/att_dial_attitude.cpp
  ${CMAKE_CURRENT_LIST_DIR}/att_dial_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/att_dial_heading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/att_dial_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/att_dial_side.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dial_set_format.cpp)
target_link_libraries(deu PUBLIC deu_draw)
