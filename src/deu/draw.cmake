# Drawing utilities of the display formats: text sets and engine,
# rolling-digit readouts, numeric utilities and symbol routines.
tarven_add_library(deu_draw
  ${CMAKE_CURRENT_LIST_DIR}/numeric_utilities.cpp
  ${CMAKE_CURRENT_LIST_DIR}/readouts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symbols.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_set.cpp
  DEPS gfx lib)
