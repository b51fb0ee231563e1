// Vertical guidance, its vertical-speed laws and the descent path segments
// in snapshots: record sizes and round trips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "fms/guidance/cfmvnav.h"
#include "fms/guidance/cfmvspd.h"
#include "fms/guidance/vertical_profile.h"
#include "snap/snap_transfer.h"
#include "support/message_capture.h"

namespace {

// Saves guidance objects into a byte image and restores that image into a second object, then
// compares the two. The same Snap method runs in both directions, inside a callback given to the
// save or restore call, so a field has to pass through it to survive. Save reports a failed save
// without ending the test, and the image is still returned. Restores that must succeed are
// asserted before their fields are compared.
template <class Fn>
std::vector<uint8_t> Save(Fn fn) {
  std::vector<uint8_t> image;
  EXPECT_TRUE(SNAPsaveToMemory(fn, &image));
  return image;
}

TEST(VerticalSnapshot, TheLawsAndASegmentRoundTrip) {
  CFMVSPD laws;
  laws.pathIntegrator = -1200, laws.pathTarget = 8000, laws.previousDeviation = 35.5,
  laws.rateLawOutput = -900.25;
  const std::vector<uint8_t> image = Save([&] { laws.Snap(); });
  // Pins the record size, so a field added to Snap or changed in width fails here even if its
  // value still round-trips.
  EXPECT_EQ(image.size(), 24u);
  CFMVSPD back;
  ASSERT_TRUE(SNAPrestoreFromMemory(image, [&] { back.Snap(); }));
  EXPECT_EQ(back.pathIntegrator, -1200);
  EXPECT_EQ(back.pathTarget, 8000);
  EXPECT_EQ(back.previousDeviation, 35.5);
  EXPECT_EQ(back.rateLawOutput, -900.25);

  DescentPathSegment s;
  s.Clear();
  s.altitudeA = 11000, s.angleA = 3, s.altitudeB = 5000, s.angleB = 2.5, s.groundSpeed = 400,
  s.distanceB = 12;
  s.Build();
  s.captured = 1;
  const std::vector<uint8_t> seg = Save([&] { s.Snap(); });
  EXPECT_EQ(seg.size(), 113u);
  DescentPathSegment t;
  // The comparison below covers the whole object, including whatever Snap might not carry, so both
  // segments start from the same cleared state. Build is not called on t, so the values it derived
  // for s have to arrive through Snap.
  t.Clear();
  ASSERT_TRUE(SNAPrestoreFromMemory(seg, [&] { t.Snap(); }));
  EXPECT_EQ(std::memcmp(&s, &t, sizeof s), 0);
}

TEST(VerticalSnapshot, VerticalGuidanceRoundTrips) {
  CFMVNAV v;
  v.Init(1, nullptr, nullptr, nullptr);
  v.flightPhase = 7, v.descentType = 5, v.targetAltitude = 11000, v.targetSpeed = 0.78f;
  v.cruiseAltitude = 37000, v.cruiseAltitudeSaved = 37000, v.pathDeviation = -120;
  v.outputLatch = 0.3f, v.overspeedTimer = 1.5f, v.entryIndex = 4, v.dragRequired = 1;
  std::strcpy(v.constraintWaypointName, "ABCDE");
  v.pitchLawState.filter1 = 12.5, v.pitchLawState.correction = -300;
  v.snapFloats[3] = 4.5f;
  const std::vector<uint8_t> image = Save([&] { v.Snap(); });
  CFMVNAV back;
  back.Init(1, nullptr, nullptr, nullptr);
  ASSERT_TRUE(SNAPrestoreFromMemory(image, [&] { back.Snap(); }));
  EXPECT_EQ(back.flightPhase, 7);
  EXPECT_EQ(back.descentType, 5);
  EXPECT_EQ(back.targetAltitude, 11000);
  EXPECT_EQ(back.targetSpeed, 0.78f);
  EXPECT_EQ(back.cruiseAltitudeSaved, 37000);
  EXPECT_EQ(back.pathDeviation, -120);
  EXPECT_EQ(back.outputLatch, 0.3f);
  EXPECT_EQ(back.overspeedTimer, 1.5f);
  EXPECT_EQ(back.entryIndex, 4);
  EXPECT_EQ(back.dragRequired, 1u);
  EXPECT_STREQ(back.constraintWaypointName, "ABCDE");
  EXPECT_EQ(back.pitchLawState.filter1, 12.5);
  EXPECT_EQ(back.pitchLawState.correction, -300);
  // The test never assigns this gain; it checks that a restore leaves the expected 3.4 in place.
  EXPECT_EQ(back.pitchLawState.gain1, 3.4);
  EXPECT_EQ(back.snapFloats[3], 4.5f);
}

TEST(VerticalSnapshot, ARecordWithANonFiniteValueLeavesTheObjectAsItWas) {
  MessageCapture boxes;
  CFMVNAV v;
  v.Init(1, nullptr, nullptr, nullptr);
  v.targetAltitude = std::nanf("");
  v.flightPhase = 7;
  // Saving a NaN succeeds; the refusal comes on restore.
  const std::vector<uint8_t> image = Save([&] { v.Snap(); });
  CFMVNAV back;
  back.Init(1, nullptr, nullptr, nullptr);
  back.targetAltitude = 9000;
  SNAPrestoreFromMemory(image, [&] { back.Snap(); });
  EXPECT_EQ(back.targetAltitude, 9000);
  // The record holds a finite 7 here, yet the phase stays at the 1 set by Init: one bad value
  // rejects the whole record, not just its own field.
  EXPECT_EQ(back.flightPhase, 1);

  CFMVSPD laws;
  laws.rateLawOutput = std::numeric_limits<double>::infinity();
  const std::vector<uint8_t> lawImage = Save([&] { laws.Snap(); });
  CFMVSPD lawsBack;
  lawsBack.rateLawOutput = -700;
  SNAPrestoreFromMemory(lawImage, [&] { lawsBack.Snap(); });
  EXPECT_EQ(lawsBack.rateLawOutput, -700);
}

}  // namespace
