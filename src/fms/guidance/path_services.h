#pragma once
// The FMC's route images and lateral offset learn a leg's turn airspeed and
// the offset position of a fix here. The object is bound to one FMC and
// holds that FMC's turn-services link while it lives.
#include "fms/guidance/cfmseq.h"
#include "fms/guidance_reads.h"

class CSFMFMC;

class FmcPathServices : public FmcGuidanceServices {
 public:
  explicit FmcPathServices(CSFMFMC& fmc);
  ~FmcPathServices() override;
  FmcPathServices(const FmcPathServices&) = delete;
  FmcPathServices& operator=(const FmcPathServices&) = delete;

  float LegTrueAirspeed(const FlightPlanLeg& leg) const override;
  void OffsetFix(const FlightPlanLeg& leg, float offset, float courseIn, float courseOut, float lat,
                 float lon, float* outLat, float* outLon) const override;

 private:
  CSFMFMC& fmc_;
  // Path construction's airspeed rule over the FMC's present inputs.
  mutable CFMSEQ seq_;
};

// The fix (lat, lon) moved onto the path offset by `offset` NM (right
// positive; -999 none) between the course into it and the course out of
// it: sideways on a straight continuation, along the bisector at a turn so
// that it lies `offset` from both offset lines. The leg's end point when the
// offset is below 0.1 NM or a course or the position is missing.
void OffsetFixPosition(const FlightPlanLeg& leg, float offset, float courseIn, float courseOut, float lat,
                       float lon, float* outLat, float* outLon);
