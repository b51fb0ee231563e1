# Drawing utilities of the display formats: text sets and engine,
# rolling-digit readouts, numeric utilities and symbol routines.
tarven_add_library(deu_draw
  ${CMAKE_CURRENT_LIST_DIR}/numeric_utilities.cpp
  ${CMAKE_CURRENT_LIST_DIR}/placed_shapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/polar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/readouts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shape_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symbols.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_set.cpp
  DEPS gfx lib)
# Outside text (identifiers, names from data) goes into a formatted text
# through "%s": a format that is not a literal and has no arguments is an
# error in every file that draws with these utilities.
target_compile_options(deu_draw PUBLIC -Werror=format-security)
