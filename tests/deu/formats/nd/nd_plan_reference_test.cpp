// Where the navigation display's map stands, from the FMC's published
// block: the plan map on the side's map centre (the waypoint the legs page
// centres while the EFIS selector is in plan), the aircraft on the FMC position.
#include <gtest/gtest.h>

#include "deu_fixture.h"

namespace {

using NdMapReference = DeuTest;

TEST_F(NdMapReference, ThePlanMapStandsOnTheMapCentreAndTheAircraftOnTheFmcPosition) {
  Start();
  struct Case {
    double centreLat, centreLon;  // the stepped waypoint
    float fmcLat, fmcLon;         // the aircraft
  };
  for (const Case& k : {Case{47.5, 8.75, 47.25f, 8.5f}, Case{46.25, 7.5, 47.25f, 8.5f}}) {
    fmc->mapCentreLat[0] = k.centreLat;
    fmc->mapCentreLon[0] = k.centreLon;
    fmc->fmcLat = k.fmcLat;
    fmc->fmcLon = k.fmcLon;
    Frames(1);
    const NDInputs& nd = unit->ndInputs;
    EXPECT_EQ(+nd.planRefLat.value, k.centreLat);
    EXPECT_EQ(+nd.planRefLon.value, k.centreLon);
    EXPECT_EQ(+nd.planRefLat.ssm, SSM_NO);
    EXPECT_EQ(+nd.presentLat.value, k.fmcLat);
    EXPECT_EQ(+nd.presentLon.value, k.fmcLon);
  }
  // No FMC position: the present position is failed, the map shows its flag.
  fmc->fmcLat = fmc->fmcLon = -999.0f;
  Frames(1);
  EXPECT_EQ(+unit->ndInputs.presentLat.ssm, SSM_FW);
}

}  // namespace
