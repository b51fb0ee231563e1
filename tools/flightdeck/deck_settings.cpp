/*
 * Works the deck's controls as a crew would: it reads the present setting from a module's output,
 * puts the difference into the panel inputs as knob detents, and runs frames so the modules take
 * it. The inputs are globals shared with the rest of the program, and a change has no effect until
 * frames run. Placing the aircraft goes through the instructor station instead.
 */
#include "deck_settings.h"

#include <algorithm>
#include <cmath>

#include "blocks/io/cshwmcp_output.h"
#include "blocks/io/cshwnav_output.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "io/cio_mcp.h"
#include "io/cio_nav.h"
#include "io/cshwmcp.h"
#include "io/cshwnav.h"
#include "ios/cios.h"

extern CIO_MCP cioMCP;
extern CIO_NAV cioNAV1;
extern CIO_NAV cioNAV2;

namespace flight {

namespace {

// Frames a request is held for every module to take it.
constexpr int kRequestFrames = 2;

}  // namespace

bool TuneNav(FlightDeck& deck, int side, double mhz) {
  // Whole hundredths make the comparisons exact, and rounding keeps 110.30 at 11030 should the
  // product fall just short.
  const auto hundredths = static_cast<int32_t>(std::lround(mhz * 100));
  if (hundredths < kNavLowest || hundredths > kNavHighest || hundredths % kNavInnerStep != 0) return false;
  CIO_NAV& panel = side == 0 ? cioNAV1 : cioNAV2;
  const CSHWNAVOutput* out = side == 0 ? ModuleData<kSlotCSHWNAV1>() : ModuleData<kSlotCSHWNAV2>();
  if (!out) return false;
  const auto standby = static_cast<int32_t>(std::lround(out->standbyFrequency * 100));
  // The two knobs turn separately, with no carry between them: from 109.50 to 110.30 the outer
  // goes up 1 and the inner by -20 / kNavInnerStep.
  panel.outerCount = hundredths / 100 - standby / 100;
  panel.innerCount = (hundredths % 100 - standby % 100) / kNavInnerStep;
  deck.Frames(kRequestFrames);
  // The turns need their frames first, or the old standby frequency would be transferred.
  panel.transferButton = 1;
  deck.Frames(kRequestFrames);
  panel.transferButton = 0;
  deck.Frames(kRequestFrames);
  // Reads the active frequency back, so false can also mean that the transfer did not happen.
  return std::lround(out->frequency * 100) == hundredths;
}

void SetCourses(FlightDeck& deck, int degrees) {
  const CSHWMCPOutput* mcp = ModuleData<kSlotCSHWMCP>();
  if (!mcp) return;
  // This is the plain difference, not the short way round: from 350 to 10 it turns -340 detents,
  // where TurnCourse would turn 20.
  cioMCP.courseLCount = KnobCountPlus(cioMCP.courseLCount, degrees - mcp->captainCourse);
  cioMCP.courseRCount = KnobCountPlus(cioMCP.courseRCount, degrees - mcp->firstOfficerCourse);
  deck.Frames(kRequestFrames);
}

int TurnCourse(FlightDeck& deck, int side, int degrees, int most) {
  const CSHWMCPOutput* mcp = ModuleData<kSlotCSHWMCP>();
  if (!mcp) return 0;
  const int now = side == 0 ? mcp->captainCourse : mcp->firstOfficerCourse;
  // Brings the difference into -180 to 179. From 350 to 10: -340 + 540 = 200, less 180 is 20. An
  // exact half turn comes out as -180.
  const int left = ((degrees - now) % 360 + 540) % 360 - 180;
  const int turn = std::clamp(left, -most, most);
  // The panel's fields are packed: no reference to them.
  if (side == 0)
    cioMCP.courseLCount = KnobCountPlus(cioMCP.courseLCount, turn);
  else
    cioMCP.courseRCount = KnobCountPlus(cioMCP.courseRCount, turn);
  deck.Frames(kRequestFrames);
  // With 20 to go and at most 8 allowed, 12 are left. Zero means the turn is complete, but also
  // that there was no panel output to read.
  return left - turn;
}

void SetHeading(FlightDeck& deck, int degrees) {
  const CSHWMCPOutput* mcp = ModuleData<kSlotCSHWMCP>();
  if (!mcp) return;
  int turn = (degrees - mcp->selectedHeading) % 360;
  if (turn > 180) turn -= 360;
  if (turn < -180) turn += 360;
  deck.TurnHeading(turn);
  deck.Frames(kRequestFrames);
}

std::string PlaceAircraft(FlightDeck& deck, double latitude, double longitude, double altitude,
                          double heading, double airspeed) {
  CIOS* station = CIOS::Instance();
  if (!station) return "no instructor station to place the aircraft through";
  station->station.RequestReposition(latitude, longitude, altitude, heading, airspeed);
  // An empty result says that the frames ran; the position reached is not read back.
  if (!deck.Frames(kRequestFrames + 1)) return "a frame of the reposition failed";
  return {};
}

}  // namespace flight
