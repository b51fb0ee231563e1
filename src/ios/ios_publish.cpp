// The station's published block, written every frame.
#include "ios/ios_station.h"

#include <cmath>
#include <cstring>

#include "exec/config_reader.h"
#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "ios/ios_names.h"
#include "ios/ios_page_fields.h"
#include "ios/ios_values.h"
#include "ndb/finders.h"
#include "ndb/records.h"

namespace {

constexpr double kInHgToHpa = kIosInHgToHpa;
constexpr double kInHgToPa = kIosInHgToPa;
constexpr double kKgToLb = kIosKgToLb;
double Round(double v) { return IosRound(v); }
double SignedRound(double v) { return IosSignedRound(v); }
uint8_t On(const IosControl& c) { return c.IsOn() ? 1 : 0; }

}  // namespace

using ios_pages::SetMass;

// ---------------------------------------------------------------- publish

void IosStation::PublishOutput() {
  CIOSOutput& o = out;
  // The first call seeds the block from the settings and starts the set pulses, so the simulation
  // takes the configured weather and masses before the station begins to follow it.
  if (firstFrame) {
    firstFrame = false;
    weatherSetFrames = requestFrames;
    o.weatherSetPulse = 1;
    o.pressureInHg = settings.pressureInHg;
    // The hPa and Pa values are both derived from the inHg setting and rounded, so the block
    // starts with three views of one pressure.
    o.pressureHpa = Round(settings.pressureInHg * kInHgToHpa);
    o.pressurePa = Round(settings.pressureInHg * kInHgToPa);
    o.weatherInt = settings.weatherInt;
    std::memcpy(o.weatherTableA, settings.weatherTableA, sizeof o.weatherTableA);
    std::memcpy(o.weatherTableB, settings.weatherTableB, sizeof o.weatherTableB);
    std::memcpy(o.weatherTableC, settings.weatherTableC, sizeof o.weatherTableC);
    for (int i = 0; i < 3; ++i) {
      // The block carries pounds, so settings given in kilograms are converted and rounded first.
      ios_pages::SetMass(
          o, i, settings.massUnitOption ? SignedRound(settings.mass[i] * kKgToLb) : settings.mass[i]);
      // A mass the settings do not give is left to the aircraft's own.
      MassSetFrames(i) = settings.massGiven[i] ? requestFrames : 0;
    }
  }
  // The request counters in this method work alike: the output is up while the counter is above
  // zero, and the counter drops by one per call. A counter of 3 gives three frames of output.
  o.engineCommand = engineCommandFrames > 0 || engineCommandControl.IsOn() ? 1 : 0;
  if (engineCommandFrames > 0) --engineCommandFrames;
  // Set here and not cleared again in this method, so it outlasts the control.
  if (guidanceControl.IsOn() && pageMode == 3) o.pageModeLatch = 1;
  o.aeroCommandB = aeroCommandBFlag;
  o.aeroCommandA = aeroCommandAFlag;
  o.autoflightCommand = On(autoflightCommandControl);
  o.fastTime = On(fastTimeControl);
  o.simSwitch560 = On(quickAllControl);
  o.simSwitch559 = On(quickSwitchC);
  o.simSwitch555 = On(quickSwitchA);
  o.simSwitch557 = On(quickSwitchB);
  o.restoreSwitch = On(restoreControl);
  o.fmcRepositionTrigger = On(repositionControl);
  // The modules' reset acts when the ground reset's sequence says so, never
  // on the press itself; a press by another binding lasts one frame.
  o.simSwitch876 = moduleReset;
  if (simSwitch876Control.kind != kIosPulse) simSwitch876Control.SetState(0);
  // Either of the two controls raises the command.
  o.iruCommand = On(iruCommandControl) | On(iruPageControl);
  o.stationSwitch832 = On(auxPulseControl);
  PublishLessonControls();
  o.lessonPulse = lessonPulseFrames > 0 ? 1 : 0;
  if (lessonPulseFrames > 0) --lessonPulseFrames;
  o.stationFlag882 = stationFlag882;
  o.panelCommand = panelCommandFlag;
  o.stationFlag881 = stationFlag881;
  o.stationSwitch563516 = groundSwitch[4].IsOn() ? 1 : 0;
  o.massUnitFlag = settings.massUnitOption ? 1 : 0;
  // Masses, third to first: a set request holds the value; else it follows
  // the environment's.
  struct Mass {
    int index;
    int32_t* counter;
    uint8_t* pulse;
    double live;
  };
  const Mass masses[3] = {{2, &mass3SetFrames, &o.massValue3Set, in.envMass3},
                          {1, &mass2SetFrames, &o.massValue2Set, in.envMass2},
                          {0, &mass1SetFrames, &o.massValue1Set, in.envMass1}};
  for (const Mass& m : masses) {
    // While the counter runs, the value is left as the request stored it. Following the
    // environment at once would overwrite it before it could be taken.
    if (*m.counter > 0) {
      --*m.counter;
      *m.pulse = 1;
    } else {
      *m.pulse = 0;
      // The live mass is converted as well, so the block does not change units when a request
      // ends.
      SetMass(o, m.index, settings.massUnitOption ? m.live * kKgToLb : m.live);
    }
  }
  o.weatherSetPulse = weatherSetFrames > 0 ? 1 : 0;
  if (weatherSetFrames > 0) --weatherSetFrames;
  o.stationPulse563572 = furtherValueFrames > 0 ? 1 : 0;
  if (furtherValueFrames > 0) --furtherValueFrames;
  // Must come before the repositionFrames block, which then raises the request in this same call
  // with the values copied here.
  if (o.fmcRepositionTrigger == 1) {
    repositionFrames = 1;
    o.repositionAltitude = in.fmcReposition[4];
    o.repositionHeading = in.fmcReposition[2];
    o.repositionLatitude = in.fmcReposition[0];
    o.repositionLongitude = in.fmcReposition[1];
    o.repositionSpeed = in.fmcReposition[5];
    // This has to follow the mass loop: with the counter at zero the loop would have put the live
    // mass over it. The counter set next makes the loop hold this value from the next call on.
    o.massValue3 = in.fmcReposition[6];
    mass3SetFrames = requestFrames;
    freezeControl.enabled = 1;
  }
  if (repositionFrames > 0) {
    o.reposition = 1;
    --repositionFrames;
  } else {
    o.reposition = 0;
    // Without a request the fields hold the "no value" constants, so an old position cannot be
    // read as a new one.
    o.repositionAltitude = kIosNoAltitude;
    o.repositionHeading = o.repositionLatitude = o.repositionLongitude = o.repositionSpeed = kIosNoPosition;
  }
  if (restoreRequestFrames > 0) {
    --restoreRequestFrames;
    o.snapRestoreRequest = 1;
    // A restore drops the ident kept for repositioning and disables the restore control while the
    // request is up.
    repositionIdent[0] = '\0';
    restoreControl.enabled = 0;
  } else {
    o.snapRestoreRequest = 0;
  }
  o.snapSaveRequest = saveRequestFrames > 0 ? 1 : 0;
  if (saveRequestFrames > 0) --saveRequestFrames;
  o.navigatorRequest = navigatorRequestFrames > 0 ? 1 : 0;
  if (navigatorRequestFrames > 0) --navigatorRequestFrames;
  o.stationFlag368 = stationBytes[0];
  o.namedItemFlag1 = stationBytes[1];
  o.namedItemFlag2 = stationBytes[2];
  o.stationFlag366 = stationBytes[3];
  // Failure items changed on an open page reach the simulation when it closes.
  if (settings.immediateMode || FindShownPage().empty()) {
    // The counter is touched just inside this branch, so a pulse asked for while a page is open
    // waits at its full length until the page closes.
    o.stationPulse1423 = itemPulseFrames > 0 ? 1 : 0;
    if (itemPulseFrames > 0) --itemPulseFrames;
    failures.Publish(o);
  } else {
    o.stationPulse1423 = 0;
  }
  optionPages.Publish(o);
  optionValues.Publish(o);
  const std::string runway = std::string(TextView(in.fmcRunwayText));
  // A runway text from the FMC goes to both idents. Without one, the nearest airport fills the
  // reference airport, but only while that is still empty, so an airport already set is kept.
  if (!runway.empty()) {
    TextCopy(o.refRunwayIdent, runway);
    TextCopy(o.posRunwayIdent, runway);
  } else if (!o.refAirportIdent[0] && in.nearestAirport) {
    TextCopy(o.refAirportIdent, std::string(TextView(in.nearestAirport->ident)));
  }
  // The simulation stands still while the instructor edits values or picks a
  // snapshot file, and while a lesson waits paused.
  if (settings.immediateMode)
    o.freeze = On(freezeControl);
  else
    o.freeze =
        Shown(kIosMainPagePanel) || Shown(kIosSnapFilePanel) || in.lessonFreezeState ? 1 : On(freezeControl);
  if (exitRequestFrames > 0) {
    // Mode 1 raises the first request, mode 2 raises both, and another mode raises neither while
    // the counter still runs down.
    o.exitRequest = settings.exitMode == 1 || settings.exitMode == 2 ? 1 : 0;
    o.exitRequestMode2 = settings.exitMode == 2 ? 1 : 0;
    --exitRequestFrames;
  } else {
    o.exitRequest = o.exitRequestMode2 = 0;
  }
  o.displayUnitSwitch = tooltipControl.GetState() != 0 ? 1 : 0;
}
