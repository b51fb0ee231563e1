#pragma once
// PfdAttitude: the primary flight display's attitude indicator, the sphere in
// its rounded window with the symbols and cues over it and the approach
// deviations around it, drawn from the format's input record and sphere
// configuration through its text set.
#include "gfx/qsd_types.h"

class CDEUFMT_PFD;
struct AttitudeSphereConfig;

class PfdAttitude {
 public:
  explicit PfdAttitude(CDEUFMT_PFD& format) : pfd(format) {}
  int Draw();
  // The sky and ground, horizon line (its two ends written to horizon) and
  // pitch ladder of an attitude about a centre.
  int DrawSphere(const QSD_POINT& centre, const AttitudeSphereConfig& config, double pitch, double roll,
                 QSD_POINT horizon[2]);
  // The symbols over the sphere, each on its own.
  int DrawBankScale();
  int DrawPitchLimit();
  int DrawFlightDirector();
  int DrawFlightPathVector();
  int DrawTcasPitchCues();

 private:
  int DrawAttitudeSphere();
  int DrawAircraftSymbol();
  int DrawFdVBar();
  int DrawFdCrossbars();
  int DrawFdFlag();
  int DrawFpvFlag();
  int DrawAttitudeFlag();
  int DrawComparisonFlags();
  CDEUFMT_PFD& pfd;
};
