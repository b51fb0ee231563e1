/*
 * Builds the shared performance tables once at start-up and frees them at the end. While the
 * startup flag is set, the pre-frame callback goes through the static instance pointer to pick the
 * source arrays from the options; the initialise pass then turns each source into a table in
 * PerformanceModelGlobals. That order matters, because a source still null is skipped silently and
 * its table stays absent. The flag for the alternative engine data steers both the choice of
 * sources and the slots they go to, so it must not change in between. Ordinary run passes do
 * nothing.
 */
#include "sim/cslfi.h"

#include <cstdio>

#include "exec/config_file.h"
#include "exec/main_window.h"
#include "lib/performance_data.h"
#include "lib/performance_model.h"
#include "platform/message_box.h"

CSLFI* CSLFI::s_instance = nullptr;

namespace {

void ReportUnbuilt(const char* table) {
  char text[96];
  std::snprintf(text, sizeof text, "Unable to build the %s table", table);
  XEQMessageBox(text, kCSLFIcaption, MB_OK | MB_ICONINFORMATION);
}

template <class Table, class Build>
void Build1(Table*& slot, const LFIarray* source, const char* name, Build build) {
  // A missing source is no error and gives no message; only a failed build is reported, and
  // start-up goes on after it.
  if (!source) return;
  // The slot is overwritten, not freed, so a second build has to follow Terminate.
  slot = build(source);
  if (!slot) ReportUnbuilt(name);
}

template <class Table, class Free>
void Free1(Table*& slot, Free free) {
  // The null check and the reset let Terminate run twice, or after a build that left some tables
  // out.
  if (!slot) return;
  free(slot);
  slot = nullptr;
}

}  // namespace

CSLFI::CSLFI(const char* name) : CXEQ(name, &CSLFI::SelectTables, XEQ_RATE_EVERY_FRAME, 0) {
  s_instance = this;
}

CSLFI::~CSLFI() {
  if (s_instance == this) s_instance = nullptr;
}

void CSLFI::SelectTables() {
  if (!XEQStartupFlag || !s_instance) return;
  s_instance->Choose();
}

void CSLFI::Choose() {
  alternativeSet = 0;
  OptionsDat.GetIntDef(kPerformanceSection, kEngineDataSetKey, &alternativeSet, 0);
  speedSource = kSpeedSource;
  liftSource = kLiftSource;
  altitudeSource = kAltitudeSource;
  if (alternativeSet) {
    idleSource = kIdleCorrectedSource;
    engineSource = kEngineCorrectedSource;
    secondEngineSource = kEngineCorrectedInverseSource;
  } else {
    idleSource = kIdleSource;
    engineSource = kEngineSource;
    // Set to null explicitly so that a repeated choice does not keep the array of the alternative
    // set.
    secondEngineSource = nullptr;
  }
  const int variant = ReadAirframeVariant(OptionsDat);
  // Every variant other than 700 gets the 800 thrust data.
  thrustSource = variant == 700 ? kThrust700Source : kThrust800Source;
  leverSource = kLeverSource;
}

int CSLFI::Run(int kind, double /*dt*/) {
  if (kind == XEQ_TERMINATE) return Terminate();
  if (kind == XEQ_INITIALIZE) return Init();
  return 1;
}

int CSLFI::Init() {
  PerformanceModelRecord& g = PerformanceModelGlobals;
  Build1(g.speedTable, speedSource, "speed", LFIinit);
  Build1(g.liftTable, liftSource, "lift", LFIinit);
  Build1(g.idleTable, idleSource, "idle N1", LFIinit);
  // The alternative idle table holds corrected N1 by Mach: it is read that way.
  g.correctedIdle = alternativeSet != 0 ? 1 : 0;
  Build1(g.altitudeTable, altitudeSource, "altitude", LFIinit);
  if (engineSource) {
    // The alternative set fills two tables, with the inverse array going to corrected N1 and the
    // engine array to corrected fuel flow. The other set fills only the plain fuel flow table, so
    // readers find one group or the other.
    if (alternativeSet) {
      if (secondEngineSource) {
        Build1(g.correctedN1Table, secondEngineSource, "corrected N1", LFIinit);
        Build1(g.correctedFuelFlowTable, engineSource, "corrected fuel flow", LFIinit);
      }
    } else {
      Build1(g.fuelFlowTable, engineSource, "fuel flow", LFIinit);
    }
  }
  Build1(g.thrustTable, thrustSource, "thrust", LFIinit4D);
  Build1(g.leverTable, leverSource, "thrust lever", LFIinit);
  return 1;
}

int CSLFI::Terminate() {
  PerformanceModelRecord& g = PerformanceModelGlobals;
  // Holds the addresses of the global pointers so that Free1 can null them. Both engine groups are
  // listed, since the unbuilt one is skipped; a newly added table must be listed too. The thrust
  // table is of another type and has its own free function.
  for (LFItable** slot : {&g.leverTable, &g.altitudeTable, &g.idleTable, &g.speedTable, &g.fuelFlowTable,
                          &g.correctedN1Table, &g.correctedFuelFlowTable, &g.liftTable})
    Free1(*slot, LFIfree);
  Free1(g.thrustTable, LFIfree4D);
  return 1;
}
