// The map lists: the FMC's route image records become map legs, every list
// holds its drawn legs first with their count, the rest empty up to 130.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>

#include "blocks/fms/fmc_output.h"
#include "deu/common/deu_map_lists.h"

namespace {

// Builds a zeroed FMC block, converts it into map inputs and checks the lists that result. Record
// fills route image entries and raises the image's count; DEUcopyMapLegLists turns the images into
// leg lists, and DEUcopyMapDatabase turns tuned stations, waypoints, airports, runways and navaids
// into map symbols. Both write into out, which a test may pass through several copies. The
// comments count images and lists from 1, the indexes from 0.
class DeuMapLists : public ::testing::Test {
 protected:
  void SetUp() override {
    fmc = std::make_unique<FmcOutputBlock>();
    std::memset(fmc.get(), 0, sizeof(FmcOutputBlock));
    out = std::make_unique<DeuMapInputs>();
  }
  // Record i of an image: at (10 + i, 20 + i), or with no position at all.
  FmcMapRouteEntry& Record(int image, int i, bool positioned = true) {
    FmcMapRouteEntry& e = fmc->routeImages[image][i];
    e.point1Lat = positioned ? 10.0f + i : -999.0f;
    e.point1Lon = positioned ? 20.0f + i : -999.0f;
    e.fixLat = e.fixLon = -999.0f;
    e.predictedTime = -1.0f;
    std::snprintf(e.fixIdent, sizeof e.fixIdent, "F%03d", i);
    // The count only grows, so entries can be filled in any order: index 3 makes it 4, and index 1
    // written afterwards leaves it at 4.
    if (fmc->routeImageCounts[image] < i + 1) fmc->routeImageCounts[image] = static_cast<int16_t>(i + 1);
    return e;
  }
  std::unique_ptr<FmcOutputBlock> fmc;
  std::unique_ptr<DeuMapInputs> out;
};

TEST_F(DeuMapLists, ARecordIsConvertedFieldByField) {
  FmcMapRouteEntry& e = Record(0, 0);
  e.point2Lat = 11.5f;
  e.course1 = 45.0f;
  e.turnRadius = 2.5f;
  e.turnLetter = 'l';
  e.pathCode = 5;
  e.pathCode2 = 9;
  e.legFlags = 4;
  e.fixSymbol = 4;
  e.altitude1 = 5000.0f;
  e.altitudeType = 9;
  e.predictedTime = 3.0f * 3600.0f + 25.0f * 60.0f + 30.0f;
  NDMapLeg leg;
  DEUconvertMapLeg(&e, 1, &leg);
  EXPECT_EQ(+leg.position1Lat, 10.0);
  EXPECT_EQ(+leg.position2Lat, 11.5);
  EXPECT_EQ(+leg.legCourse, 45.0);
  EXPECT_EQ(+leg.turnRadius, 2.5);
  EXPECT_EQ(+leg.turnDirection, -1);
  EXPECT_EQ(+leg.legKind, 10);
  EXPECT_EQ(+leg.secondKind, 8);
  EXPECT_EQ(+leg.flag, 1);
  EXPECT_EQ(+leg.fixType, 0);
  EXPECT_STREQ(leg.fixIdent, "F000");
  EXPECT_EQ(+leg.fixAltitude, 5000.0);
  EXPECT_EQ(+leg.altitudeKind, 0);
  // The time comes out as hours times 100 plus minutes: 12330 seconds are 3 h 25 min 30 s, so 300
  // + 25.5 = 325.5.
  EXPECT_DOUBLE_EQ(+leg.fixTime, 325.5);
  EXPECT_EQ(+leg.holdDrawValue, 0.0);
  // Both values are markers, not seconds, and pass through unchanged instead of being split into
  // hours and minutes.
  for (float none : {-1.0f, -2.0f}) {
    e.predictedTime = none;
    DEUconvertMapLeg(&e, 0, &leg);
    EXPECT_EQ(+leg.fixTime, none);
    EXPECT_EQ(+leg.holdDrawValue, -2.0);
  }
  // Without a record each field checked gets the empty marker of its own kind, although leg still
  // holds values from the earlier calls.
  DEUconvertMapLeg(nullptr, 1, &leg);
  EXPECT_EQ(+leg.position1Lat, -888.0);
  EXPECT_EQ(+leg.turnRadius, -2.0);
  EXPECT_EQ(+leg.fixAltitude, -20000.0);
  EXPECT_EQ(+leg.fixTime, -2.0);
}

// The last leg kept is index 129, at latitude 10 + 129 = 139. A list without records still has its
// legs filled with the empty marker -888.
TEST_F(DeuMapLists, TheListsCopyTheImagesAndStopAtTheirEnd) {
  for (int i = 0; i < kFmcMapRouteEntries; ++i) Record(0, i);
  fmc->routeImageCounts[0] = 400;  // beyond the image: the image's end holds
  DEUcopyMapLegLists(fmc.get(), out.get());
  EXPECT_EQ(+out->mapLegLists[0].count, 130);
  EXPECT_EQ(+out->mapLegLists[0].legs[129].position1Lat, 139.0);
  EXPECT_EQ(+out->mapLegLists[1].count, 0);
  EXPECT_EQ(+out->mapLegLists[1].legs[0].position1Lat, -888.0);
}

// Entry 1 has neither a point nor a fix and drops out; entry 2 stays because its fix alone has a
// position. The rest close up: entry 3, at latitude 10 + 3 = 13, moves to index 2, and index 3 is
// empty.
TEST_F(DeuMapLists, LegsThatAreNotDrawnAreSqueezedOutOfEveryList) {
  // Image 1 empty: list 2 takes image 3 (route mode not 3); image 4 is list 3.
  for (int image : {2, 3}) {
    Record(image, 0);
    Record(image, 1, false);
    FmcMapRouteEntry& fixOnly = Record(image, 2, false);
    fixOnly.fixLat = 30.0f;
    fixOnly.fixLon = 40.0f;
    Record(image, 3);
  }
  DEUcopyMapLegLists(fmc.get(), out.get());
  for (int list : {1, 2}) {
    SCOPED_TRACE(list);
    const NDMapLegList& l = out->mapLegLists[list];
    ASSERT_EQ(+l.count, 3);
    EXPECT_EQ(+l.legs[0].position1Lat, 10.0);
    EXPECT_EQ(+l.legs[1].fixLat, 30.0);
    EXPECT_EQ(+l.legs[2].position1Lat, 13.0);
    for (int i = 0; i < l.count; ++i) EXPECT_TRUE(DEUmapLegCounts(l.legs[i]));
    EXPECT_EQ(+l.legs[3].position1Lat, -888.0);
  }
  EXPECT_EQ(+out->mapLegLists[3].count, 0);
}

// Image 1 holds a leg here, so image 2 does not feed list 2. With routeImageFlags[0] at 3 alone it
// appears in neither list; it reaches list 4 once routeImageFlags[1] is 1.
TEST_F(DeuMapLists, WithAnActiveRouteTheSecondRouteGoesToListFourOnlyOnTheAlternateDisplay) {
  Record(0, 0);
  Record(1, 0);
  fmc->routeImageFlags[0] = 3;  // image 2
  DEUcopyMapLegLists(fmc.get(), out.get());
  EXPECT_EQ(+out->mapLegLists[1].count, 0);
  EXPECT_EQ(+out->mapLegLists[3].count, 0);
  fmc->routeImageFlags[1] = 1;
  DEUcopyMapLegLists(fmc.get(), out.get());
  EXPECT_EQ(+out->mapLegLists[1].count, 0);
  EXPECT_EQ(+out->mapLegLists[3].count, 1);
  EXPECT_EQ(+out->mapLegLists[3].legs[0].position1Lat, 10.0);
}

// The two stations differ only in their class text, so "IL" is what empties the second one, not
// its frequency of 113.9. An emptied navaid has kind 0 and markers in its words.
TEST_F(DeuMapLists, ATunedIlsLeavesTheNavaidEmptyAndAVorIsShown) {
  FmcStationRecord& vor = fmc->tunedNav[0];
  std::strcpy(vor.ident, "ABC");
  vor.latitude = 47.0f;
  vor.longitude = 8.0f;
  vor.frequency = 113.9f;
  std::strcpy(vor.classText, "VD");
  fmc->tunedNav[1] = vor;
  std::strcpy(fmc->tunedNav[1].classText, "IL");
  const DeuTunedSource tuned[2] = {{120.0, 15.0, 300.0}, {}};
  DEUcopyMapDatabase(fmc.get(), tuned, out.get());
  const DeuTunedNavaid& a = out->tunedNavaids[0];
  EXPECT_EQ(+a.kind, 1);
  EXPECT_EQ(+a.kindStatus, SSM_NO);
  EXPECT_STREQ(a.ident, "ABC");
  EXPECT_EQ(+a.lat.ssm, SSM_NO);
  EXPECT_EQ(+a.bearing.value, 120.0);
  EXPECT_EQ(+a.course.value, 300.0);
  const DeuTunedNavaid& b = out->tunedNavaids[1];
  EXPECT_EQ(+b.kind, 0);
  EXPECT_EQ(+b.kindStatus, SSM_NCD);
  EXPECT_EQ(+b.lat.value, -888.0);
  EXPECT_EQ(+b.lat.ssm, SSM_NCD);
  EXPECT_EQ(+b.frequency.value, -1.0);
}

// Unlike the legs, these entries are not squeezed together: the airport at index 1 stays there
// with index 0 unused. Active runway 2 lands at index 14, 12 places further on.
TEST_F(DeuMapLists, DatabaseEntriesWithAPositionAreCopiedWithTheirListsKind) {
  fmc->nearbyWaypoints[0] = {46.5f, 7.5f, "WPT01"};
  fmc->nearbyAirports[1] = {47.4f, 8.5f, "LSZH"};
  fmc->activeRunways[2].latitude = 47.45f;
  fmc->activeRunways[2].longitude = 8.55f;
  std::strcpy(fmc->activeRunways[2].runwayName, "RW16");
  const DeuTunedSource none[2] = {};
  DEUcopyMapDatabase(fmc.get(), none, out.get());
  EXPECT_EQ(+out->nearbyWaypoints[0].kind, 5);
  EXPECT_STREQ(out->nearbyWaypoints[0].ident, "WPT01");
  EXPECT_EQ(+out->nearbyWaypoints[1].kind, 0);
  EXPECT_EQ(+out->nearbyWaypoints[1].lat, -888.0);
  EXPECT_EQ(+out->nearbyAirports[1].kind, 6);
  EXPECT_EQ(+out->nearbyAirports[1].reference1, -2.0);
  EXPECT_EQ(+out->runways[14].kind, 2);
  EXPECT_STREQ(out->runways[14].ident, "RW16");
}

// All the stations share the class text "VD", so the symbol can only come from the code. Code 0
// takes the same symbol 7 as codes 4 and 3.
TEST_F(DeuMapLists, NearbyStationsTakeTheMapsStationSymbolByTheirClass) {
  // The FMC's class codes: 4 VOR with DME, 2 VOR and TACAN, 1 TACAN, 3 DME, 0 any other.
  const struct {
    uint8_t code;
    int16_t kind;
  } cases[] = {{4, 7}, {2, 8}, {1, 9}, {3, 7}, {0, 7}};
  for (size_t i = 0; i < std::size(cases); ++i)
    fmc->nearbyNavaids[i] = {cases[i].code, 47.0f + 0.1f * static_cast<float>(i), 8.0f, "STA", "VD"};
  const DeuTunedSource none[2] = {};
  DEUcopyMapDatabase(fmc.get(), none, out.get());
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(out->nearbyStations[i].kind, cases[i].kind) << i;
  EXPECT_EQ(out->nearbyStations[std::size(cases)].kind, 0);  // no position, no station
}

}  // namespace
