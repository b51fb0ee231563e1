# The primary flight display format: frame, palette and fonts, speed tape
# with its limits and marks, vertical speed, heading scale and the flight
# mode annunciator.
target_sources(deu PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/pfd_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pfd_speed_tape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pfd_speed_references.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pfd_vertical_speed.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pfd_heading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pfd_annunciator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pfd_altitude_tape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pfd_aoa_dial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pfd_approach.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pfd_attitude.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pfd_guidance_cues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pfd_radio_altitude.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pfd_speed_reference_block.cpp)
target_link_libraries(deu PUBLIC deu_draw)
