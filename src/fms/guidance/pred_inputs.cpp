// What the predictions read of the FMC each frame: the aircraft's state, the
// clock, the performance initialisation entries and the speeds the climb,
// cruise and descent fly.
#include "fms/csfmfmc.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/cfmpred.h"
#include "fms/guidance/legcalc_constants.h"

namespace {
float Speed(int32_t kt) { return kt == -999 ? -999.0f : static_cast<float>(kt); }

void TakePageSet(const PageSpeedSet* page, bool withPairs, PredSpeedSet* active, PredSpeedSet* current) {
  if (!page) return;
  for (bool fromActive : {true, false}) {
    const CduPageSpeedSet s = page->SpeedSet(fromActive);
    PredSpeedSet& to = fromActive ? *active : *current;
    if (s.cas == -999.0f && s.mach == -999.0f) continue;
    to.cas = s.cas, to.mach = s.mach;
    if (!withPairs) continue;
    to.limitSpeed = s.limitSpeed, to.limitAltitude = s.limitAltitude;
    to.restrictionSpeed = s.restrictionSpeed, to.restrictionAltitude = s.restrictionAltitude;
  }
}
}  // namespace

void CFMPRED::ReadInputs(const CSFMFMC& f) {
  PredInputs& i = in;
  const FmcInputs& fi = f.in;
  const CduPerfInitEntries init = f.pageManager.services.PerfInit();
  i.costIndex = init.costIndex;
  i.grossWeightEntry = init.grossWeight;
  i.fuelEntry = init.fuel;
  i.zeroFuelWeightEntry = init.zeroFuelWeight;
  i.cruiseAltitudeEntry = init.cruiseAltitude;
  i.cruiseWindDirection = init.cruiseWind[0], i.cruiseWindSpeed = init.cruiseWind[1];
  i.reserves = init.reserves;
  i.engineFuelFlow = fi.totalFuelFlow;
  const CduApproachSpeeds approach = f.pageManager.services.ApproachSpeeds();
  for (int k = 0; k < 3; ++k)
    i.approachSpeeds[k] = approach.speeds[k], i.approachSelect[k] = approach.selected[k];
  i.approachAdditive = approach.additive;
  i.transitionAltitudeB = static_cast<int32_t>(f.pageValues.transitionAltitude);
  i.transitionSourceSelect = 0;

  i.trueAirspeed = fi.trueAirspeed;
  i.totalAirTemp = fi.totalAirTemperature;
  i.onGround = f.onGround;
  i.latitude = f.output.fmcLat, i.longitude = f.output.fmcLon;
  i.flightPhase = static_cast<uint8_t>(f.flightPhase);
  i.frameTime = static_cast<float>(f.frameTime);
  i.aircraftAltitude = f.latched.envAltitude;
  i.airDataAltitude = fi.adcAltitude;
  i.calibratedAirspeed = f.latched.aero[0];
  i.verticalSpeed = fi.verticalSpeed;
  i.groundSpeed = fi.groundSpeed;
  i.isaDeviation = fi.envIsaDeviation;
  i.clockSeconds = f.clock.secondsOfDay;
  i.optionLevel = f.options.programLevel;
  i.cruiseAltitudeSaved = f.verticalGuidance->CruiseAltitudeSaved();
  // The step climb: the cruise page's step altitude, planned while the
  // aircraft holds its cruise level.
  i.stepToAltitude = f.pageManager.services.ActiveStepAltitude();
  i.cruiseRelation = f.verticalGuidance->VerticalDirection();
  messageCdu = f.servedCdu ? f.servedCdu : const_cast<SMcdu*>(&f.leftCdu);
  messageCdus = FmcMessageCdus{const_cast<SMcdu*>(&f.leftCdu),
                               f.options.dualCdu ? const_cast<SMcdu*>(&f.rightCdu) : nullptr, messageCdu};

  // Until the climb, cruise and descent pages keep speed entries of their
  // own, each page's set is what it shows first: the econ speeds, with the
  // standard speed limit below its altitude.
  PredPageSets sets;
  if (perf_) {
    rotationSpeed = Speed(perf_->takeoffVr);
    i.econClimbCas = perf_->econClimbCas, i.econClimbMach = perf_->econClimbMach;
    sets.climb.cas = Speed(perf_->econClimbCas), sets.climb.mach = perf_->econClimbMach;
    sets.cruise.cas = Speed(perf_->econCruiseCas), sets.cruise.mach = perf_->econCruiseMach;
    sets.descent.cas = Speed(perf_->econDescentCas), sets.descent.mach = perf_->econDescentMach;
  }
  sets.climb.limitSpeed = sets.descent.limitSpeed = kPredPageLimitSpeed;
  sets.climb.limitAltitude = sets.descent.limitAltitude = kPredPageLimitAltitude;
  i.activeSets = i.currentSets = sets;
  // The climb, cruise and descent pages' own sets once they have a target
  // speed: the active set for the active route, the working set for the
  // others. The descent page's two restrictions are its speed limit and its
  // restriction.
  const CduPageServices& pages = f.pageManager.services;
  TakePageSet(pages.climbSpeeds, true, &i.activeSets.climb, &i.currentSets.climb);
  TakePageSet(pages.cruiseSpeeds, false, &i.activeSets.cruise, &i.currentSets.cruise);
  TakePageSet(pages.descent, true, &i.activeSets.descent, &i.currentSets.descent);
  // The target leg's speed limits of the climb, cruise and descent.
  const CduSpeedLimits limits = pages.Limits();
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 4; ++k) i.speedLimits[r][k] = limits.rows[r][k];
  // The descent forecast winds.
  const CduForecastWinds forecast = pages.Forecast();
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) i.descentForecast[r][k] = forecast.rows[r][k];
  i.legsPagePlan = static_cast<uint8_t>(f.pageManager.leftState.routeIndex);
  // A new cruise level entered in the descent and executed: reached.
  i.cruiseLevelReached = pages.CruiseAltitudeState() == 2 ? 1 : 0;
  i.pathDescentOption = f.options.optionFlagA;
}
