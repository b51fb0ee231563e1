// The bundled sample database, loaded from its text files.
#include <gtest/gtest.h>

#include <string>

#include "ndb/finders.h"
#include "ndb/identity.h"
#include "ndb/loader.h"
#include "ndb/magvar.h"
#include "ndb_fixture.h"
#include "support/message_capture.h"

namespace {

class SampleDb : public NdbTest {
 protected:
  void SetUp() override {
    NdbTest::SetUp();
    ASSERT_EQ(NDBload(TARVEN_SAMPLE_NDB), 1);
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  }
  template <class T>
  std::string IdentOf(Ref32<T> ref) {
    const auto* r = reinterpret_cast<const NdbRecord*>(db.Get(ref));
    return r ? std::string(TextView(r->ident)) : "";
  }
  MessageCapture messages;
};

TEST_F(SampleDb, AirportsRunwaysIlsAndGates) {
  NdbAirport* a = NDBfindAirport("LSXA", "LS");
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(+a->latitude, 47.4647, 1e-4);
  EXPECT_EQ(+a->elevation, 1416.0f);
  char name[kNdbNameSize];
  ASSERT_GT(NDBairportName("LSXA", "LS", name, sizeof name), 0);
  EXPECT_STREQ(name, "ALPENTAL INTL");

  NdbRunway* rw = NDBfindRunway("RW14", "LSXA", "LS");
  ASSERT_NE(rw, nullptr);
  EXPECT_EQ(+rw->course, 140.0f);
  EXPECT_EQ(+rw->length, 10800.0f);
  EXPECT_EQ(+rw->value4, -1);
  EXPECT_EQ(+rw->value7, 50.0f);
  EXPECT_EQ(db.Get(rw->airport), a);
  EXPECT_EQ(+a->runwayCount, 4u);
  EXPECT_EQ(+a->gateCount, 3u);

  NdbIls* ils = NDBfindIls("IXAA", "LSXA", "LS");
  ASSERT_NE(ils, nullptr);
  EXPECT_NEAR(+ils->frequency, 110.5f, 1e-4);
  EXPECT_EQ(+ils->course, 140.0f);
  EXPECT_STREQ(ils->runway, "RW14");
  EXPECT_EQ(+ils->glideSlope, 3.0f);
  EXPECT_EQ(+ils->value, kNdbNoValue);
  EXPECT_EQ(db.Get(ils->airport), a);
}

TEST_F(SampleDb, NavaidsWaypointsAndNames) {
  NdbVhf* v = NDBfindVhf("XAV", "LS");
  ASSERT_NE(v, nullptr);
  EXPECT_NEAR(+v->frequency, 114.85f, 1e-4);
  char name[kNdbNameSize];
  ASSERT_GT(NDBvhfName("XMD", "LS", name, sizeof name), 0);
  EXPECT_STREQ(name, "MITTELDORF");
  NdbAdf* adf = NDBfindAdf("XC", "LS");
  ASSERT_NE(adf, nullptr);
  EXPECT_EQ(+adf->frequency, 338.5f);
  ASSERT_GT(NDBadfName("XA", "LS", name, sizeof name), 0);
  EXPECT_STREQ(name, "ALPENTAL LOCATOR");

  NdbWaypoint* fa = NDBfindWaypoint("FA14", "LS");
  ASSERT_NE(fa, nullptr);
  EXPECT_EQ(+fa->terminal, 'T');
  EXPECT_EQ(NDBfindWaypoint("ARVOS", "LS")->terminal, 0);
  const NdbAirport* a = NDBfindAirport("LSXA", "LS");
  ASSERT_EQ(+a->terminalCount, 3u);
  std::string terminals;
  for (uint32_t i = 0; i < a->terminalCount; ++i) terminals += IdentOf(db.Get(a->terminals, 3)[i]) + " ";
  EXPECT_EQ(terminals, "FA14 IA14 DA32 ");  // file order
}

TEST_F(SampleDb, AirwayFixesAreResolvedInOrder) {
  NdbAirway* awy = NDBfindAirway("UL1");
  ASSERT_NE(awy, nullptr);
  ASSERT_EQ(+awy->fixCount, 5u);
  const char* kinds = db.Get(awy->fixKinds, 5);
  const Ref32<NdbRecord>* fixes = db.Get(awy->fixes, 5);
  std::string seen;
  for (int i = 0; i < 5; ++i) seen += std::string(1, kinds[i]) + IdentOf(fixes[i]) + " ";
  EXPECT_EQ(seen, "DXBV EARVOS DXMD EBELMA DXAV ");
  EXPECT_EQ(db.Get(fixes[4]), reinterpret_cast<NdbRecord*>(NDBfindVhf("XAV", "LS")));
}

TEST_F(SampleDb, ProceduresTransitionsAndLegs) {
  const NdbAirport* a = NDBfindAirport("LSXA", "LS");
  NdbProcedure* sid = NDBfindProcedure("ARVO1A", 1, a);
  ASSERT_NE(sid, nullptr);
  EXPECT_EQ(+sid->transitionCount, 2u);
  NdbTransition* rw32 = NDBfindTransition("RW32", sid);
  ASSERT_NE(rw32, nullptr);
  ASSERT_EQ(+rw32->legCount, 2u);
  const NdbProcLeg* legs = db.Get(rw32->legs, 2);
  EXPECT_EQ(+legs[0].fixKind, 'G');
  EXPECT_EQ(db.Get(legs[0].fix), reinterpret_cast<NdbRecord*>(NDBfindRunway("RW32", "LSXA", "LS")));
  EXPECT_EQ(+legs[0].pathCode, 20);
  EXPECT_EQ(IdentOf(legs[1].fix), "DA32");
  EXPECT_EQ(IdentOf(legs[1].navaid), "XAV");
  EXPECT_EQ(+legs[1].altitudeDescriptor, '+');
  EXPECT_EQ(+legs[1].altitude1, 4000.0f);
  EXPECT_EQ(db.Get(legs[1].transition), rw32);
  EXPECT_EQ(db.Get(rw32->procedure), sid);
  EXPECT_EQ(+legs[1].approachValue, kNdbNoValue);

  NdbProcedure* star = NDBfindProcedure("BELM1B", 2, a);
  ASSERT_NE(star, nullptr);
  EXPECT_NE(NDBfindTransition("BELMA", star), nullptr);

  NdbProcedure* app = NDBfindProcedure("I14", 3, a);
  ASSERT_NE(app, nullptr);
  NdbTransition* fin = NDBfindTransition("I14", app);
  ASSERT_NE(fin, nullptr);
  ASSERT_EQ(+fin->legCount, 6u);
  const NdbProcLeg* f = db.Get(fin->legs, 6);
  EXPECT_TRUE(f[0].navaid.IsNull());  // an ILS as navaid is only looked up for vendor U
  EXPECT_EQ(+f[1].approachValue, 3.0f);
  // The locator at the marker: fix and navaid both the ADF station.
  EXPECT_EQ(db.Get(f[2].navaid), reinterpret_cast<NdbRecord*>(NDBfindAdf("XA", "LS")));
  EXPECT_EQ(+f[4].legLetter, 'M');
  EXPECT_EQ(+f[5].pathCode, 7);
  EXPECT_EQ(+f[5].turn, 'R');
  NdbTransition* xav = NDBfindTransition("XAV", app);
  ASSERT_NE(xav, nullptr);
  EXPECT_EQ(db.Get(xav->legs, 2)[1].approachValue, kNdbNoValue);  // -1 in the file
  EXPECT_NE(NDBfindProcedure("I24", 3, NDBfindAirport("LSXC", "LS")), nullptr);
}

TEST_F(SampleDb, HoldsRoutesAndMarkers) {
  NdbHold* hold = NDBfindHoldForFix(NDBfindVhf("XAV", "LS"));
  ASSERT_NE(hold, nullptr);
  EXPECT_EQ(+hold->course, 320.0f);
  EXPECT_EQ(+hold->legType, 'T');
  EXPECT_EQ(+hold->legLength, -1.0f);
  EXPECT_EQ(+hold->turn, 'R');

  NdbCompanyRoute* route = NDBfindCompanyRoute("XCXA01");
  ASSERT_NE(route, nullptr);
  EXPECT_EQ(db.Get(route->origin), NDBfindAirport("LSXC", "LS"));
  EXPECT_EQ(db.Get(route->destination), NDBfindAirport("LSXA", "LS"));
  ASSERT_EQ(+route->elementCount, 4u);
  const NdbRouteElement* e = db.Get(route->elements, 4);
  EXPECT_EQ(+e[1].kind, 'a');
  EXPECT_STREQ(e[1].text1, "UN2");
  EXPECT_STREQ(e[1].text2, "XAV");
  EXPECT_EQ(+route->routeFloat, -10000.0f);

  ASSERT_EQ(+db.markerGroupCount, 3u);
  const NdbMarkerGroup& g = db.Get(db.markerGroups, 3)[0];
  EXPECT_EQ(db.Get(g.airport), NDBfindAirport("LSXA", "LS"));
  ASSERT_EQ(+g.markerCount, 4u);
  const NdbMarker& om = db.Get(g.markers, 4)[0];
  EXPECT_STREQ(om.name, "OM14");
  EXPECT_EQ(+om.type, 'O');
  EXPECT_EQ(db.Get(om.runway), NDBfindRunway("RW14", "LSXA", "LS"));
}

TEST_F(SampleDb, IdentityAndVariation) {
  EXPECT_STREQ(db.ident, "TVSAMPLE2612");
  EXPECT_STREQ(db.cycle1Date, "26NOV23DEC26");
  EXPECT_STREQ(db.cycle2Date, "24DEC20JAN27");
  EXPECT_EQ(+db.activeCycle, 1);
  EXPECT_EQ(+db.vendor, 'J');
  // The world grid holds the 2025.0 declination of the World Magnetic Model
  // (48N 8E: 3.31 E; 30S 100E: 8.53 W), to the file's hundredths.
  EXPECT_NEAR(NDBmagVar(48.0f, 8.0f), 3.31f, 0.01);
  EXPECT_NEAR(NDBmagVar(-30.0f, 100.0f), -8.53f, 0.01);
  const float between = NDBmagVar(47.0f, 9.0f);
  EXPECT_NEAR(
      between,
      (NDBmagVar(46.0f, 8.0f) + NDBmagVar(46.0f, 10.0f) + NDBmagVar(48.0f, 8.0f) + NDBmagVar(48.0f, 10.0f)) /
          4,
      1e-4);
  EXPECT_EQ(NDBrecordMagVar(NDBfindVhf("XAV", "LS"), 'D'), 2.5f);
}

}  // namespace
