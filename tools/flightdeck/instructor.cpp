#include "instructor.h"

#include <cstring>

#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "ios/cios_output.h"
#include "sim/cseng_output.h"

namespace flight {

namespace {

// The station's block while the program has none: quiet weather at standard
// pressure, no reposition pending, no failure items.
CIOSOutput& DeckBlock() {
  static CIOSOutput* block = [] {
    auto* b = new CIOSOutput;
    std::memset(b, 0, sizeof *b);
    b->pressureInHg = 29.92;
    b->pressureHpa = 1013.0;
    b->pressurePa = 101321.0;
    b->repositionAltitude = kIosNoAltitude;
    b->repositionHeading = kIosNoPosition;
    b->repositionLatitude = kIosNoPosition;
    b->repositionLongitude = kIosNoPosition;
    b->repositionSpeed = kIosNoPosition;
    return b;
  }();
  return *block;
}

}  // namespace

std::string StartEnginesAndReleaseBrakes(FlightDeck& deck) {
  if (ModuleDataTable[kSlotCIOS] == nullptr) ModuleDataTable[kSlotCIOS] = &DeckBlock();
  if (ModuleDataTable[kSlotCIOS] != &DeckBlock()) return "the instructor station's block is not the deck's";
  CIOSOutput& ios = DeckBlock();
  ios.engineCommand = 1;
  const auto idle = [] {
    const CSENGOutput* eng = ModuleData<kSlotCSENG>();
    return eng && eng->runningAtIdle != 0;
  };
  const bool started = deck.FramesUntil(idle, kEngineStartLimitFrames);
  ios.engineCommand = 0;
  if (!started) return "the engines did not reach idle";
  ios.aeroCommandA = 1;
  if (!deck.Frame()) return "the frame after the brake release failed";
  return {};
}

}  // namespace flight
