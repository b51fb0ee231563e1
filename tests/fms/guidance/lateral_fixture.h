#pragma once
// Lateral guidance and the lateral path over a route built by path
// construction: A, 40 NM north to B, a 90-degree right turn, 40 NM east to
// C and on to D, with an airplane placed anywhere at 250 kt.
#include "fms/guidance/cfmlnav.h"
#include "fms/guidance/cfmpath.h"
#include "fms/guidance/steering_constants.h"
#include "path_fixture.h"

class LateralTest : public PathTest {
 protected:
  void SetUp() override {
    PathTest::SetUp();
    FlightPlan* p = Plan(0);
    p->status = 1;
    a = At("AAA", 47.0f, 8.0f);
    b = AtFrom("BBB", a, 0.0f, 40.0f);
    c = AtFrom("CCC", b, 90.0f, 40.0f);
    d = AtFrom("DDD", c, 90.0f, 40.0f);
    Head(p, a);
    toB = Direct(p, b);
    toC = Direct(p, c);
    toD = Direct(p, d);
    for (FlightPlanLeg* l : {toB, toC, toD}) Speed(l, 250.0f);
    seq.in.latitude = a->latitude;
    seq.in.longitude = a->longitude;
    seq.BuildRoute(p);
    p->routeChange = 0;
    path.Init(1, mgr.get());
    lnav.Init(1, mgr.get(), &path);
    for (int k = 0; k < 3; ++k) lnav.in.routes[k] = Plan(k);
    lnav.in.heightAboveGround = 5000.0f;
    lnav.in.altitude = 5000.0f;
    lnav.in.frameTime = 0.1f;
    lnav.in.bankLimit = 25.0f;
    lnav.in.armedLateralMode = kLnavModeCode;
    Fly(From(a, 0.0f, 10.0f), 0.0f);
  }
  // The airplane at p on a track (heading the same, no wind), 250 kt.
  void Fly(path_math::Point p, float track) {
    lnav.in.latitude = p.lat;
    lnav.in.longitude = p.lon;
    lnav.in.trueTrack = lnav.in.trueHeading = track;
    lnav.in.groundSpeed = lnav.in.trueAirspeed = 250.0f;
  }
  // LNAV engaged on the leg to B with the airplane at p on the track.
  void EngageAt(path_math::Point p, float track) {
    Fly(p, track);
    lnav.Update();
    ASSERT_TRUE(path.engaged);
    lnav.in.armedLateralMode = 0;
    lnav.in.engagedLateralMode = kLnavModeCode;
  }

  const NdbRecord *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
  FlightPlanLeg *toB = nullptr, *toC = nullptr, *toD = nullptr;
  CFMPATH path;
  CFMLNAV lnav;
};
