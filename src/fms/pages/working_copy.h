#pragma once

// The climb, cruise and descent pages edit a working copy of their values while the
// guidance flies the active one: EXEC takes the working copy, erase goes back
// to the active one.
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
