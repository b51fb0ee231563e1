#pragma once

// The climb, cruise and descent pages edit a working copy of their values while the
// guidance flies the active one: EXEC takes the working copy, erase goes back
// to the active one.
#include <cstdint>

#include "fms/csfmfmc.h"
#include "fms/page_constants.h"
#include "fms/page_context.h"
#include "fms/pages/page_routes.h"

template <class Values>
void ExecWorkingCopy(Values& working, Values& active) {
  if constexpr (requires { working.cruiseAltitudeState; })
    if (working.cruiseAltitudeState == 1) working.cruiseAltitudeState = 2;
  // EXEC leaves the one-engine side mode of the climb and cruise pages.
  if constexpr (requires { working.sideMode; }) working.sideMode = 0;
  working.modified = 0;
  working.editedRoute = 0;
  active = working;
}

template <class Values>
void EraseWorkingCopy(Values& working, const Values& active) {
  working = active;
  working.modified = 0;
  working.editedRoute = 0;
}

// An edit of the working copy: its modification bits; the route shown is
// changed, and the copy's edits belong to it.
template <class Values>
void NoteWorkingEdit(const PageContext& c, Values& working, uint32_t bits) {
  working.modified |= bits;
  if (FlightPlan* plan = ShownRoute(c)) {
    plan->changeWord3 = kChanged;
    working.editedRoute = static_cast<uint8_t>(c.state.routeIndex);
  }
}

// Every frame the active copy follows the working copy, but only while the
// active route is unchanged and the working copy holds no edit of the other
// route.
template <class Values>
void FollowWorkingCopy(const CSFMFMC& fmc, const Values& working, Values& active) {
  const int route = ActiveUnchangedRoute(fmc);
  if (route != 0 && (working.editedRoute == 0 || working.editedRoute == route)) active = working;
}
