/*
 * Reaches a wanted altitude or speed by turning the knob through the difference from the value the
 * master computer holds, then runs three frames.
 */
#include "mcp_settings.h"

#include "blocks/autoflight/csapfcc_output.h"
#include "exec/module_data_table.h"

namespace flight {

namespace {

// Frames for a knob's value to reach the computers and come back.
constexpr int kKnobSettleFrames = 3;

// The second computer is used only when it alone is master; otherwise the first, which may be
// null.
const CSAPFCCOutput* Master() {
  const CSAPFCCOutput* a = ModuleData<kSlotCSAPFCC1>();
  const CSAPFCCOutput* b = ModuleData<kSlotCSAPFCC2>();
  return b && b->master && !(a && a->master) ? b : a;
}

}  // namespace

int SelectedAltitude() {
  const CSAPFCCOutput* m = Master();
  return m ? static_cast<int>(m->targetAltitudeInt) : 0;
}

int SelectedSpeed() {
  const CSAPFCCOutput* m = Master();
  return m ? static_cast<int>(m->targetSpeedInt) : 0;
}

void SetAltitude(FlightDeck& deck, int feet) {
  // The division drops a remainder: 5050 to 10000 ft gives 49 detents.
  const int detents = (feet - SelectedAltitude()) / 100;
  if (detents != 0) deck.TurnAltitude(detents);
  deck.Frames(kKnobSettleFrames);
}

void SetSpeed(FlightDeck& deck, int knots) {
  const int detents = knots - SelectedSpeed();
  if (detents != 0) deck.TurnSpeed(detents);
  deck.Frames(kKnobSettleFrames);
}

}  // namespace flight
