#pragma once
// What display units 1 and 2 show in the running trainer, checked against
// the blocks the modules publish: the primary flight display's speed,
// altitude and heading against the air data computer and inertial unit it
// draws from, its flight mode annunciations against the modes the
// flight-control and thrust-management computers publish, the navigation
// display's route against the FMC's active route image, and a picture of
// both units against a committed reference. Usable at any stage of the
// flight.
#include <QImage>
#include <ctime>
#include <string>
#include <vector>

namespace flight {

// The disagreements, one line each; empty when the displays agree.
std::vector<std::string> PfdReadoutDisagreements();
std::vector<std::string> FmaDisagreements();
std::vector<std::string> NdRouteDisagreements();
// The thrust mode the primary flight display's annunciator shows; empty
// without a primary flight display.
std::string FmaThrustShown();
// The navigation display's path deviation scale and its FMC MESSAGE flag
// against the FMC's published deviation and message flag.
std::vector<std::string> NdFmcDisagreements();
// Whether the navigation display of unit 2 shows FMC MESSAGE: 1 or 0, -1
// without a navigation display.
int NdFmcMessageShown();
// The path deviation the navigation display's scale shows, ft above the
// path; false while the scale is blank or without a navigation display.
bool NdPathDeviation(double* feet);
// Whether the primary flight display's altitude tape is on the QFE reference
// (height above the landing altitude, green QFE mark): 1 or 0, -1 without a
// primary flight display.
int PfdAltitudeOnQfe();

// Display units 1 and 2 side by side as their panels show them; null when
// a unit's panel is not shown.
QImage DisplayUnitsPicture();

// The checks above as test expectations, the picture compared with
// tests/fixtures/flight/du_<stage>.png. A missing or different reference has
// the picture written to picture-diffs/ in the test's working folder.
void ExpectDisplaysAgree(const std::string& stage);

// A clock for the FMC (FmcSetLocalTimeSource) at noon on a fixed day, so the
// times of arrival a reference picture shows are the same in every run.
inline void NoonClock(std::tm* t) {
  *t = std::tm{};
  t->tm_year = 126, t->tm_mon = 11, t->tm_mday = 15, t->tm_hour = 12;
}

}  // namespace flight
