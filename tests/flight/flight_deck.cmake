# The sample flight's deck: the whole program driven through its panels'
# I/O blocks, shared by the flight test, the trace tool and the benchmark.
# The trace tool is always built, so the deck is too, whatever of the tests
# and benchmarks is on. The program's objects (app_registration) go into
# each executable.
add_library(flight_deck STATIC ${CMAKE_CURRENT_LIST_DIR}/flight_deck.cpp)
target_include_directories(flight_deck PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(flight_deck PUBLIC exec lib gfx ndb sim autoflight deu fms guidance io snap_module cyrd
  cdupages_core platform)
