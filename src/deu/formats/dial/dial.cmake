# The round-dial instruments the dial formats share: airspeed indicator,
# vertical speed indicator, altimeter and bearing dial.
target_sources(deu PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dial_common.cpp
  ${CMAKE_CURRENT_LIST_DIR}/airspeed_dial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vertical_speed_dial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/altimeter_dial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bearing_dial.cpp)
