// The alerts of the flight-control computers: the autopilot disconnect
// light, the airspeed alert, the altitude alert and the approach deviation
// alerts, both computers stepped by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoflight/fcc_constants.h"
#include "fcc_mode_fixture.h"

namespace {

using I = FccInputBlock;

// A fresh pair of computers for each case of a table.
class Rig : public FccModeTest {
 public:
  Rig() { SetUp(); }
  ~Rig() override { TearDown(); }
  void TestBody() override {}

  // Altitude and vertical speed held for n frames; computer 1's light and
  // pulse frame by frame.
  struct Trace {
    std::vector<int> light, pulse, leaving;
  };
  Trace Fly(double altitude, double vs, int n) {
    Trace t;
    Set(&I::altitude, altitude);
    Set(&I::pressureAltitude, altitude);
    Set(&I::verticalSpeed, vs);
    for (int k = 0; k < n; ++k) {
      Frames(1);
      t.light.push_back(a.output.altitudeAlertA);
      t.pulse.push_back(a.output.altitudeAlertPulse);
      t.leaving.push_back(a.output.altitudeAlertB);
    }
    return t;
  }
  static int Lit(const std::vector<int>& v) {
    int n = 0;
    for (int x : v) n += x;
    return n;
  }
  // Lengths of the runs of equal values, the first run left out (it may
  // have begun before the trace).
  static std::vector<int> Runs(const std::vector<int>& v) {
    std::vector<int> runs;
    int len = 0;
    for (size_t k = 1; k < v.size(); ++k) {
      ++len;
      if (v[k] != v[k - 1]) {
        runs.push_back(len);
        len = 0;
      }
    }
    if (!runs.empty()) runs.erase(runs.begin());
    return runs;
  }

  // Both computers on the localizer and glideslope at 1400 ft radio, with
  // one or both autopilots in command.
  void OnApproach(bool both) {
    Set(&I::ilsFrequency, 109.5);
    Set<uint8_t>(&I::locValid, 1);
    Set(&I::locCourse, 90.0);
    Set(&I::locDeviation, 3.0);
    Set(&I::ilsDistance, 10.0);
    Set(&I::locBearingOffset, 0.0);
    Set<uint8_t>(&I::gsValid, 1);
    Set(&I::gsDeviation, 1.5);
    Set(&I::radioAltitude, 1400.0);
    Press(&I::appPress);
    a.in.cmdOwnPress = 1;
    b.in.cmdOwnPress = both ? 1 : 0;
    Frames(1);
    ASSERT_TRUE(a.output.apEngaged);
    ASSERT_EQ(+b.output.apEngaged, both ? 1 : 0);
    Set(&I::locDeviation, 0.05);
    Set(&I::gsDeviation, 0.1);
    Frames(1400);  // past the self-test, and 135 s on the localizer: stable
    ASSERT_TRUE(a.modes.locMode.engaged && a.modes.glideslopeMode.engaged);
    ASSERT_TRUE(a.approachArmed);
    ASSERT_EQ(+a.dualApproach, both ? 1 : 0);
    ASSERT_EQ(+a.output.approachAlertB, 0);
    ASSERT_EQ(+a.output.approachAlertD, 0);
  }
};

// Into the band between 900 and 300 ft from the selected altitude: a steady
// light and one pulse of a second; inside 300 ft nothing. Too slow a climb
// towards it, or flaps at 25, give no alert.
TEST(FccAlerts, TheAltitudeAlertSoundsEnteringTheBandAndNotInsideTheWindow) {
  struct Case {
    const char* name;
    double start, vs, flap;
    bool alert;
  };
  const Case cases[] = {
      {"climbing at 1000 ft/min", 9050.0, 1000.0, 0.0, true},
      {"descending at 1000 ft/min", 10950.0, -1000.0, 0.0, true},
      {"climbing at 20 ft/min", 9050.0, 20.0, 0.0, false},
      {"descending at 20 ft/min", 10950.0, -20.0, 0.0, false},
      {"flaps 25", 9050.0, 1000.0, 25.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    r.Set(&I::flapHandle, c.flap);
    r.Fly(c.start, c.vs, 1);
    r.SelectAltitude(10000.0);
    const double dir = c.vs > 0.0 ? 1.0 : -1.0;
    Rig::Trace before = r.Fly(c.start, c.vs, 3);
    EXPECT_EQ(Rig::Lit(before.light), 0) << "beyond 900 ft";
    Rig::Trace band = r.Fly(c.start + dir * 100.0, c.vs, 30);  // 850 ft to go
    if (c.alert) {
      EXPECT_EQ(Rig::Lit(band.light), 30) << "steady";
      EXPECT_GE(Rig::Lit(band.pulse), 9);
      EXPECT_LE(Rig::Lit(band.pulse), 11) << "one pulse of a second";
      EXPECT_EQ(band.pulse.front(), 1);
      EXPECT_EQ(Rig::Lit(band.leaving), 0);
    } else {
      EXPECT_EQ(Rig::Lit(band.light) + Rig::Lit(band.pulse), 0);
    }
    Rig::Trace window = r.Fly(10000.0 - dir * 250.0, c.vs, 10);
    EXPECT_EQ(Rig::Lit(window.light) + Rig::Lit(window.leaving), 0) << "inside the window";
    Rig::Trace level = r.Fly(10000.0, 0.0, 10);
    EXPECT_EQ(Rig::Lit(level.light), 0);
  }
}

// Drifting off the selected altitude past 300 ft flashes the light at half
// a second with one pulse, also with both computers stepping; beyond 900 ft
// the alert ends.
TEST(FccAlerts, LeavingTheSelectedAltitudeFlashesTheLightAtHalfASecond) {
  for (double dir : {-1.0, 1.0}) {
    SCOPED_TRACE(dir);
    Rig r;
    r.Fly(10000.0, 0.0, 1);
    r.SelectAltitude(10000.0);
    r.Fly(10000.0 + dir * 200.0, dir * 500.0, 5);
    Rig::Trace off = r.Fly(10000.0 + dir * 350.0, dir * 500.0, 40);
    EXPECT_EQ(Rig::Lit(off.leaving), 40);
    EXPECT_GE(Rig::Lit(off.pulse), 9);
    EXPECT_LE(Rig::Lit(off.pulse), 11);
    const std::vector<int> runs = Rig::Runs(off.light);
    ASSERT_GE(runs.size(), 4u);
    for (int run : runs) EXPECT_NEAR(run, 5, 1) << "flash and gap of half a second";
    Rig::Trace far = r.Fly(10000.0 + dir * 950.0, dir * 500.0, 5);
    EXPECT_EQ(Rig::Lit(far.light) + Rig::Lit(far.leaving), 0);
  }
}

// Dropping out of command in the air lights the disconnect light and
// flashes the warning until the wheels are on the ground or the aircraft is
// moved; a new engagement puts the light out.
TEST(FccAlerts, TheDisconnectWarningLatchesInTheAirAndClearsOnTheGroundOrAMove) {
  for (uint8_t I::*clear : {&I::onGround2, &I::iosReposition}) {
    Rig r;
    r.a.in.cmdOwnPress = 1;
    r.Frames(1);
    ASSERT_TRUE(r.a.output.apEngaged);
    EXPECT_EQ(+r.a.output.apDisconnectLight, 0);
    r.Press(&I::apDisengageBar);
    r.Set<uint8_t>(&I::apDisengageBar, 0);
    ASSERT_FALSE(r.a.output.apEngaged);
    std::vector<int> flash;
    for (int k = 0; k < 60; ++k) {
      r.Frames(1);
      EXPECT_EQ(+r.a.output.apDisconnectLight, 1);
      EXPECT_EQ(+r.b.output.apDisconnectLight, 0) << "computer 2 was never in command";
      EXPECT_EQ(r.a.output.apWarning, r.a.output.apDisconnectFlash);
      flash.push_back(r.a.output.apDisconnectFlash);
    }
    const std::vector<int> runs = Rig::Runs(flash);
    ASSERT_GE(runs.size(), 6u);
    for (int run : runs) EXPECT_NEAR(run, 3.3, 1.0);

    r.a.in.cmdOwnPress = 1;
    r.Frames(1);
    ASSERT_TRUE(r.a.output.apEngaged);
    EXPECT_EQ(+r.a.output.apDisconnectLight, 0);
    r.Press(&I::apDisengageBar);
    r.Set<uint8_t>(&I::apDisengageBar, 0);
    r.Frames(1);
    EXPECT_EQ(+r.a.output.apDisconnectLight, 1);
    r.Set<uint8_t>(clear, 1);
    r.Frames(1);
    r.Set<uint8_t>(clear, 0);
    r.Frames(5);
    EXPECT_EQ(+r.a.output.apDisconnectLight, 0);
    EXPECT_EQ(+r.a.output.apWarning, 0);
  }
}

// In command, a pitch mode that drops leaves wheel steering: the reversion
// light flashes with the option, until a pitch mode engages again.
TEST(FccAlerts, ADropToWheelSteeringFlashesTheReversionLightWithTheOption) {
  for (bool option : {false, true}) {
    SCOPED_TRACE(option);
    Rig r;
    for (CSAPFCC* f : {&r.a, &r.b}) f->in.tunables.cwsReversionLightOption = option;
    r.SelectAltitude(10000.0);
    r.a.in.cmdOwnPress = 1;
    r.Frames(1);
    r.Press(&I::altHoldPress);
    ASSERT_EQ(r.Pitch(), kPitchAltHold);
    r.Press(&I::altHoldPress);  // off again: far from the selected altitude
    ASSERT_EQ(r.Pitch(), kPitchCws);
    std::vector<int> flash;
    for (int k = 0; k < 20; ++k) {
      r.Frames(1);
      flash.push_back(r.a.output.cwsReversionFlash);
    }
    EXPECT_EQ(Rig::Lit(flash) > 0, option);
    if (option) {
      EXPECT_GE(Rig::Runs(flash).size(), 2u) << "flashing";
    }
    r.Press(&I::altHoldPress);
    ASSERT_EQ(r.Pitch(), kPitchAltHold);
    r.Frames(5);
    EXPECT_EQ(+r.a.output.cwsReversionFlash, 0);
    EXPECT_EQ(+r.a.cwsPitchWarnLatch, 0);
  }
}

// With flaps out and the thrust computer holding a speed, the airspeed
// alert: fast and not slowing, or slow and not speeding up.
TEST(FccAlerts, TheAirspeedAlertWantsTheOptionFlapsAndTheThrustComputersSpeed) {
  struct Case {
    const char* name;
    double delta, trend;
    bool option, flapsOut, tmcSpeed, alert;
  };
  const Case cases[] = {
      {"fast", 11.0, 0.0, true, true, true, true},
      {"fast and slowing", 11.0, -0.5, true, true, true, false},
      {"slow", -6.0, 0.0, true, true, true, true},
      {"slow and recovering", -6.0, 0.5, true, true, true, false},
      {"near the target", 8.0, 0.0, true, true, true, false},
      {"without the option", 11.0, 0.0, false, true, true, false},
      {"flaps up", 11.0, 0.0, true, false, true, false},
      {"thrust computer not in speed", 11.0, 0.0, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    for (CSAPFCC* f : {&r.a, &r.b}) f->in.tunables.speedAlertOption = c.option;
    r.Set<uint8_t>(&I::flapsUp, c.flapsOut ? 0 : 1);
    r.Set<uint8_t>(&I::tmcSpeedActive, c.tmcSpeed);
    r.Set(&I::mcpSpeed, 200.0);
    r.Press(&I::speedKnobMoved);
    ASSERT_EQ(+r.a.output.targetSpeedInt, 200);
    r.Set(&I::cas, 200.0 + c.delta);
    r.Set(&I::normalAccel, c.trend);
    r.Frames(1);
    EXPECT_EQ(+r.a.output.speedAlert, c.alert ? 1 : 0);
  }
}

// The monitor tests its lights for 3 s when the approach becomes active;
// with one autopilot an excessive deviation alerts at once once the
// localizer has been stable.
TEST(FccAlerts, OneAutopilotAlertsAnExcessiveDeviationAtOnce) {
  struct Case {
    const char* name;
    double loc, gs;
    bool locAlert, gsAlert;
  };
  const Case cases[] = {
      {"localizer", 0.6, 0.1, true, false},
      {"glideslope", 0.05, 1.2, false, true},
      {"within the hysteresis", 0.4, 0.9, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    r.Set(&I::ilsFrequency, 109.5);
    r.Set<uint8_t>(&I::locValid, 1);
    r.Set(&I::locCourse, 90.0);
    r.Set(&I::locDeviation, 3.0);
    r.Set(&I::ilsDistance, 10.0);
    r.Set(&I::locBearingOffset, 0.0);
    r.Set<uint8_t>(&I::gsValid, 1);
    r.Set(&I::gsDeviation, 1.5);
    r.Set(&I::radioAltitude, 1400.0);
    r.Press(&I::appPress);
    r.a.in.cmdOwnPress = 1;
    r.Frames(1);
    ASSERT_FALSE(r.b.output.apEngaged);
    r.Set(&I::locDeviation, 0.05);
    r.Set(&I::gsDeviation, 0.1);
    std::vector<int> test;
    for (int k = 0; k < 40; ++k) {
      r.Frames(1);
      test.push_back(r.a.output.approachAlertB && r.a.output.approachAlertD);
    }
    EXPECT_NEAR(Rig::Lit(test), 30, 2) << "self-test of 3 s";
    EXPECT_EQ(test.back(), 0);
    r.Frames(1400);  // the localizer counts as stable after 135 s in the mode
    r.Set(&I::locDeviation, c.loc);
    r.Set(&I::gsDeviation, c.gs);
    r.Frames(1);
    EXPECT_EQ(+r.a.output.approachAlertB, c.locAlert ? 1 : 0);
    EXPECT_EQ(+r.a.output.approachAlertD, c.gsAlert ? 1 : 0);
    std::vector<int> flash;
    for (int k = 0; k < 20; ++k) {
      r.Frames(1);
      flash.push_back(c.locAlert ? r.a.output.approachAlertA : r.a.output.approachAlertC);
    }
    if (c.locAlert || c.gsAlert) {
      EXPECT_GT(Rig::Lit(flash), 0) << "the flashing part";
    }
  }
}

// Both autopilots: each computer confirms the deviation it sees itself with
// the other's steady flag, 1 s and then 7 s; the alert then shows on both.
TEST(FccAlerts, ADualApproachAlertsAnExcessiveDeviationAfterConfirmation) {
  for (bool glideslope : {false, true}) {
    SCOPED_TRACE(glideslope ? "glideslope" : "localizer");
    Rig r;
    r.OnApproach(true);
    if (glideslope)
      r.Set(&I::gsDeviation, 1.2);
    else
      r.Set(&I::locDeviation, 0.6);
    int first = -1;
    for (int k = 0; k < 150 && first < 0; ++k) {
      r.Frames(1);
      const bool alert = glideslope ? r.a.output.approachAlertD && r.b.output.approachAlertD
                                    : r.a.output.approachAlertB && r.b.output.approachAlertB;
      if (alert) first = k + 1;
    }
    ASSERT_GT(first, 0) << "never alerted";
    EXPECT_GE(first, 70);
    EXPECT_LE(first, 90);
    r.Set(&I::locDeviation, 0.05);
    r.Set(&I::gsDeviation, 0.1);
    r.Frames(2);
    EXPECT_EQ(r.a.output.approachAlertB + r.a.output.approachAlertD, 0);
  }
}

}  // namespace
