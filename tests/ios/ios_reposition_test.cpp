// Repositioning from the instructor station without windows: the airport
// and navaid lookups on the bundled navigation database, the airport, navaid
// and reference-airport editors on the position page, the runway list over
// the pages, the position preset, and the step dial's press test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "build_paths.h"
#include "exec/config_file.h"
#include "exec/whole_file.h"
#include "fake_panels.h"
#include "field_file_text.h"
#include "ios/ios_names.h"
#include "ios/ios_station.h"
#include "ios/point_in_polygon.h"
#include "ndb/finders.h"
#include "ndb/loader.h"
#include "ndb/records.h"
#include "support/temp_dir.h"

namespace {

const std::string kPage2 = IosStation::PageName(2);
// The block is packed: its doubles are read by value.
double D(double v) { return v; }
const char* const* kEntry = kIosEntryFields;

class Reposition : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(NDBload(TARVEN_DATA "/ndb"), 1);
    panels = FakePanels{};
    panels.exists = {kIosMainPagePanel, kPage2, kIosIdentPanel, kIosRunwayPanel, kIosPresetPanel};
    panels.AddEdits(kIosIdentPanel, {kEntry[0], kEntry[1], kEntry[2], kEntry[3]});
    panels.AddEdits(kIosPresetPanel, {kIosPresetField});
    block = std::make_unique<CIOSOutput>();
    station = std::make_unique<IosStation>(*block);
    ConfigFile file("options.dat");
    file.Parse("[INSTRUCTOR]\n");
    station->LoadSettings(file, {dir.Str(), TARVEN_DATA "/ndb", dir.Str()});
    ConfigFile definitions(kIosFieldFile);
    definitions.Parse(fielddefs::FieldFileText(fielddefs::BundledFields()));
    station->LoadFieldDefinitions(definitions);
    station->Init(panels);
    station->in.engineFlag = 1;
    station->in.envStateFlag = 1;
    station->in.adcAltitude = 3000.4;
    station->in.aeroAirspeed = 180.6;
    station->in.aeroHeading = 45;
  }
  void TearDown() override { NDBload(nullptr); }
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) station->Frame(panels, 0.1);
  }
  void Click(const char* hotspot) {
    ASSERT_TRUE(station->OnHotspotPressed(hotspot)) << hotspot;
    station->OnHotspotReleased(hotspot);
  }
  // The page set open on the position page.
  void OpenPositionPage() {
    Click(kIosPagesHotspot);
    Frame();
    Click(IosStation::PageButton(2).c_str());
    Frame(2);
    ASSERT_TRUE(panels.shown.count(kPage2));
  }
  void TypeAndEnter(const char* panel, const char* field, const std::string& text) {
    panels.Type(panel, field, text);
    panels.Enter(panel, field);
    Frame();
  }
  static double Lat(const char* airport) { return NDBfindAirport(airport, nullptr)->latitude; }
  static double Lon(const char* airport) { return NDBfindAirport(airport, nullptr)->longitude; }

  TempDir dir;
  FakePanels panels;
  std::unique_ptr<CIOSOutput> block;
  std::unique_ptr<IosStation> station;
};

TEST_F(Reposition, TheLookupsFindAirportsNavaidsAndWaypoints) {
  struct Case {
    const char* typed;
    const char* upper;
    int airport, navaid;
    char airportKind, vhfKind, adfKind;
  };
  const Case cases[] = {
      {"lsxb", "LSXB", 1, 0, 'A', 0, 0},
      {"XMD\r\n", "XMD", 0, 1, 0, 'D', 0},
      {"xa", "XA", 0, 1, 0, 0, 'B'},
      // A waypoint is accepted by both, and fills neither record.
      {"arvos", "ARVOS", 1, 1, 0, 0, 0},
      {"QQQQ", "QQQQ", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string ident = c.typed;
    NdbAirport airport{};
    EXPECT_EQ(station->LookupAirport(ident, &airport), c.airport);
    EXPECT_EQ(station->entryValid, c.airport);
    EXPECT_EQ(ident, c.upper);
    EXPECT_EQ(airport.kind, c.airportKind);
    ident = c.typed;
    NdbVhf vhf{};
    NdbAdf adf{};
    EXPECT_EQ(station->LookupNavaid(ident, &vhf, &adf), c.navaid);
    EXPECT_EQ(vhf.kind, c.vhfKind);
    EXPECT_EQ(adf.kind, c.adfKind);
  }
}

TEST_F(Reposition, TheAirportEditorMovesTheAircraftToTheAirportNextFrame) {
  OpenPositionPage();
  Click(kIosAirportEditorHotspot);
  ASSERT_TRUE(panels.shown.count(kIosIdentPanel));
  EXPECT_EQ(station->currentPage, 30);
  EXPECT_TRUE(panels.Find(kIosIdentPanel, kEntry[1])->shown);
  EXPECT_FALSE(panels.Find(kIosIdentPanel, kEntry[0])->shown);
  TypeAndEnter(kIosIdentPanel, kEntry[1], "lsxb");
  EXPECT_FALSE(panels.shown.count(kIosIdentPanel));
  EXPECT_EQ(station->currentPage, kIosPageSetOpen);
  EXPECT_EQ(block->reposition, 1);
  EXPECT_EQ(D(block->repositionLatitude), Lat("LSXB"));
  EXPECT_EQ(D(block->repositionLongitude), Lon("LSXB"));
  EXPECT_EQ(D(block->repositionAltitude), 1850.0);
  EXPECT_EQ(D(block->repositionHeading), -999.0);
  EXPECT_EQ(D(block->repositionSpeed), 0.0);
  EXPECT_STREQ(station->repositionIdent, "LSXB");
  EXPECT_TRUE(panels.boxes.empty());
}

TEST_F(Reposition, AnAirportEditorEntryWithoutAnAirportIsRefusedAndTheEditorStaysOpen) {
  // Unknown, and known only as a waypoint: neither has a place to go to.
  for (const char* typed : {"QQQQ", "ARVOS"}) {
    SCOPED_TRACE(typed);
    SetUp();
    OpenPositionPage();
    Click(kIosAirportEditorHotspot);
    panels.boxes.clear();
    TypeAndEnter(kIosIdentPanel, kEntry[1], typed);
    EXPECT_EQ(panels.boxes.size(), 1u);
    EXPECT_TRUE(panels.shown.count(kIosIdentPanel));
    EXPECT_EQ(station->currentPage, 30);
    EXPECT_EQ(block->reposition, 0);
    EXPECT_EQ(D(block->repositionLatitude), kIosNoPosition);
    // Cancel closes it and gives the pages back.
    station->KeyboardKey(kIosKeyCancel);
    EXPECT_FALSE(panels.shown.count(kIosIdentPanel));
    EXPECT_EQ(station->currentPage, kIosPageSetOpen);
    TearDown();
  }
}

TEST_F(Reposition, TheNavaidEditorChecksEveryEntryBeforeItMovesTheAircraft) {
  const NdbVhf* xmd = NDBfindVhf("XMD", nullptr);
  const NdbAdf* xa = NDBfindAdf("XA", nullptr);
  struct Case {
    const char *ident, *altitude, *speed, *heading;
    bool taken;
    double latitude, longitude;
    size_t boxes;
  };
  const Case cases[] = {
      {"xmd", "5000", "250", "90", true, xmd->latitude, xmd->longitude, 0},
      {"XA", "12000", "300", "270", true, xa->latitude, xa->longitude, 0},
      // A waypoint: no message, the aircraft keeps its place, the rest is set.
      {"ARVOS", "8000", "220", "180", true, kIosNoPosition, kIosNoPosition, 0},
      // Refused: an unknown navaid, an altitude, speed or heading out of limits.
      {"NOPE", "5000", "250", "90", false, 0, 0, 1},
      {"XMD", "50000", "250", "90", false, 0, 0, 1},
      {"XMD", "5000", "999", "90", false, 0, 0, 1},
      {"XMD", "5000", "250", "400", false, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ident) + " " + c.altitude + " " + c.speed + " " + c.heading);
    SetUp();
    OpenPositionPage();
    Click(kIosNavaidEditorHotspot);
    ASSERT_TRUE(panels.shown.count(kIosIdentPanel));
    // It opens with the aircraft's altitude, speed and heading.
    EXPECT_EQ(panels.Text(kIosIdentPanel, kEntry[1]), "3000");
    EXPECT_EQ(panels.Text(kIosIdentPanel, kEntry[2]), "181");
    EXPECT_EQ(panels.Text(kIosIdentPanel, kEntry[3]), "45");
    panels.Type(kIosIdentPanel, kEntry[0], c.ident);
    panels.Type(kIosIdentPanel, kEntry[1], c.altitude);
    panels.Type(kIosIdentPanel, kEntry[2], c.speed);
    panels.Type(kIosIdentPanel, kEntry[3], c.heading);
    panels.boxes.clear();
    station->KeyboardKey(kIosKeyEnter);
    Frame();
    EXPECT_EQ(panels.boxes.size(), c.boxes);
    EXPECT_EQ(block->reposition, c.taken ? 1 : 0);
    EXPECT_EQ(panels.shown.count(kIosIdentPanel), c.taken ? 0u : 1u);
    if (c.taken) {
      EXPECT_EQ(D(block->repositionLatitude), c.latitude);
      EXPECT_EQ(D(block->repositionLongitude), c.longitude);
      EXPECT_EQ(D(block->repositionAltitude), std::stod(c.altitude));
      EXPECT_EQ(D(block->repositionSpeed), std::stod(c.speed));
      EXPECT_EQ(D(block->repositionHeading), std::stod(c.heading));
      EXPECT_TRUE(station->freezeControl.IsOn());
    } else {
      EXPECT_EQ(D(block->repositionLatitude), kIosNoPosition);
      EXPECT_EQ(D(block->repositionAltitude), kIosNoAltitude);
      EXPECT_FALSE(station->freezeControl.IsOn());
    }
    TearDown();
  }
}

// The navaid editor opens with the aircraft's values as whole numbers, also
// when a model gives one that is no number or out of every range.
TEST_F(Reposition, TheNavaidEditorOpensWithAnyValuesTheModelsGive) {
  struct Case {
    double altitude, speed, heading;
    const char *altitudeText, *speedText, *headingText;
  };
  const Case cases[] = {
      {std::nan(""), 1e300, -1e300, "0", "2147483647", "-2147483648"},
      {HUGE_VAL, -HUGE_VAL, 359.5, "0", "0", "360"},
  };
  for (const Case& c : cases) {
    SetUp();
    station->in.adcAltitude = c.altitude;
    station->in.aeroAirspeed = c.speed;
    station->in.aeroHeading = c.heading;
    OpenPositionPage();
    Click(kIosNavaidEditorHotspot);
    ASSERT_TRUE(panels.shown.count(kIosIdentPanel));
    EXPECT_EQ(panels.Text(kIosIdentPanel, kEntry[1]), c.altitudeText);
    EXPECT_EQ(panels.Text(kIosIdentPanel, kEntry[2]), c.speedText);
    EXPECT_EQ(panels.Text(kIosIdentPanel, kEntry[3]), c.headingText);
    TearDown();
  }
}

// While the navaid editor is open, its fields follow the aircraft frame by
// frame; nothing moves while the instructor types in one, and a field the
// instructor changed keeps the typed text.
TEST_F(Reposition, TheNavaidEditorFieldsFollowTheAircraftUntilTheInstructorChangesThem) {
  station->in.ndbState = 2;
  station->in.nearestAirport = NDBfindAirport("LSXB", nullptr);
  OpenPositionPage();
  Click(kIosNavaidEditorHotspot);
  ASSERT_TRUE(panels.shown.count(kIosIdentPanel));
  EXPECT_EQ(panels.Text(kIosIdentPanel, kEntry[0]), "LSXB");
  EXPECT_EQ(panels.Text(kIosIdentPanel, kEntry[1]), "3000");
  station->in.nearestAirport = NDBfindAirport("LSXC", nullptr);
  station->in.adcAltitude = 3500.2;
  station->in.aeroAirspeed = 200.4;
  station->in.aeroHeading = 50.6;
  Frame();
  EXPECT_EQ(panels.Text(kIosIdentPanel, kEntry[0]), "LSXC");
  EXPECT_EQ(panels.Text(kIosIdentPanel, kEntry[1]), "3500");
  EXPECT_EQ(panels.Text(kIosIdentPanel, kEntry[2]), "200");
  EXPECT_EQ(panels.Text(kIosIdentPanel, kEntry[3]), "51");

  // Typing the speed: no field moves while it has the focus.
  panels.Type(kIosIdentPanel, kEntry[2], "250");
  station->in.adcAltitude = 4000;
  Frame();
  EXPECT_EQ(panels.Text(kIosIdentPanel, kEntry[1]), "3500");
  EXPECT_EQ(panels.Text(kIosIdentPanel, kEntry[2]), "250");

  // Focus elsewhere: the others follow again, the typed speed stays.
  panels.Unfocus();
  station->in.aeroAirspeed = 210;
  station->in.aeroHeading = 90;
  Frame();
  EXPECT_EQ(panels.Text(kIosIdentPanel, kEntry[1]), "4000");
  EXPECT_EQ(panels.Text(kIosIdentPanel, kEntry[2]), "250");
  EXPECT_EQ(panels.Text(kIosIdentPanel, kEntry[3]), "90");
  EXPECT_EQ(panels.boxes.size(), 0u);

  // Accepted: the identifier the station showed keeps the position, the
  // followed altitude and heading and the typed speed are taken.
  station->in.adcAltitude = 4200;
  Frame();
  station->KeyboardKey(kIosKeyEnter);
  Frame();
  EXPECT_EQ(panels.boxes.size(), 0u);
  EXPECT_EQ(panels.shown.count(kIosIdentPanel), 0u);
  EXPECT_EQ(block->reposition, 1);
  EXPECT_EQ(D(block->repositionLatitude), kIosNoPosition);
  EXPECT_EQ(D(block->repositionAltitude), 4200.0);
  EXPECT_EQ(D(block->repositionSpeed), 250.0);
  EXPECT_EQ(D(block->repositionHeading), 90.0);
}

// Enter typed in any of its fields accepts the navaid editor, as it does
// the airport editor; a refused entry keeps it open.
TEST_F(Reposition, EnterInANavaidEditorFieldAccepts) {
  const NdbVhf* xmd = NDBfindVhf("XMD", nullptr);
  for (const char* heading : {"90", "400"}) {
    SCOPED_TRACE(heading);
    SetUp();
    OpenPositionPage();
    Click(kIosNavaidEditorHotspot);
    panels.Type(kIosIdentPanel, kEntry[0], "XMD");
    TypeAndEnter(kIosIdentPanel, kEntry[3], heading);
    const bool taken = std::string(heading) == "90";
    EXPECT_EQ(panels.shown.count(kIosIdentPanel), taken ? 0u : 1u);
    EXPECT_EQ(D(block->repositionLatitude), taken ? xmd->latitude : kIosNoPosition);
    TearDown();
  }
}

TEST_F(Reposition, TheReferenceAirportListsItsRunwaysAndTheTakeSetsTheReferenceRunway) {
  OpenPositionPage();
  Click(kIosRefAirportHotspot);
  EXPECT_EQ(station->currentPage, 35);
  TypeAndEnter(kIosIdentPanel, kEntry[1], "lsxb");
  EXPECT_FALSE(panels.shown.count(kIosIdentPanel));
  ASSERT_TRUE(panels.shown.count(kIosRunwayPanel));
  EXPECT_EQ(panels.texts[kIosRunwayList], "Runways of LSXB");
  ASSERT_EQ(panels.lines, (std::vector<std::string>{"RW16", "RW34"}));
  panels.selected = 1;
  Click(kIosRunwayTakeHotspot);
  Frame();
  EXPECT_FALSE(panels.shown.count(kIosRunwayPanel));
  EXPECT_STREQ(block->refAirportIdent, "LSXB");
  EXPECT_STREQ(block->refRunwayIdent, "RW34");
  EXPECT_STREQ(block->posRunwayIdent, "RW34");
  const double elevation = block->refRunwayElevation;
  EXPECT_EQ(elevation, 1850.0);
  EXPECT_EQ(block->reposition, 0);
  EXPECT_EQ(station->currentPage, kIosPageSetOpen);
}

// In flight the guidance button offers the same choice without the pages:
// its press opens the editor, Enter takes the airport and then the runway.
TEST_F(Reposition, TheGuidanceButtonInFlightOpensTheReferenceAirportEditor) {
  station->in.envStateFlag = 0;
  Frame();
  ASSERT_EQ(station->pageMode, 6);
  Click(kIosGuidanceHotspot);
  Frame(2);
  ASSERT_TRUE(panels.shown.count(kIosIdentPanel));
  EXPECT_FALSE(panels.shown.count(kIosMainPagePanel));
  EXPECT_EQ(station->currentPage, 35);
  TypeAndEnter(kIosIdentPanel, kEntry[1], "lsxb");
  EXPECT_FALSE(panels.shown.count(kIosIdentPanel));
  ASSERT_TRUE(panels.shown.count(kIosRunwayPanel));
  ASSERT_EQ(panels.lines, (std::vector<std::string>{"RW16", "RW34"}));
  panels.selected = 0;
  station->in.panelKeyPending = 1;
  station->in.panelKeyCode = 13;
  Frame();
  station->in.panelKeyPending = 0;
  Frame();
  EXPECT_FALSE(panels.shown.count(kIosRunwayPanel));
  EXPECT_STREQ(block->refAirportIdent, "LSXB");
  EXPECT_STREQ(block->refRunwayIdent, "RW16");
  EXPECT_EQ(block->reposition, 0);
  EXPECT_EQ(station->pageMode, 6);
  // Escape closes the editor unchanged.
  Click(kIosGuidanceHotspot);
  Frame(2);
  ASSERT_TRUE(panels.shown.count(kIosIdentPanel));
  station->in.keyEsc = 1;
  Frame();
  station->in.keyEsc = 0;
  EXPECT_FALSE(panels.shown.count(kIosIdentPanel));
  EXPECT_STREQ(block->refRunwayIdent, "RW16");
}

TEST_F(Reposition, TheRunwayButtonPutsTheAircraftOnTheRunwayOfTheLastAirport) {
  OpenPositionPage();
  Click(kIosAirportEditorHotspot);
  TypeAndEnter(kIosIdentPanel, kEntry[1], "LSXB");
  Frame();
  Click(kIosRunwayListHotspot);
  ASSERT_TRUE(panels.shown.count(kIosRunwayPanel));
  ASSERT_EQ(panels.lines.size(), 2u);
  // A double click on RW34 takes it.
  panels.selected = 1;
  panels.doubleClick = true;
  Frame();
  EXPECT_FALSE(panels.shown.count(kIosRunwayPanel));
  EXPECT_EQ(block->reposition, 1);
  EXPECT_NEAR(D(block->repositionLatitude), 47 + (2 + 18.09 / 60) / 60, 1e-5);
  EXPECT_NEAR(D(block->repositionLongitude), 7 + (57 + 19.39 / 60) / 60, 1e-5);
  EXPECT_EQ(D(block->repositionHeading), 340.0);
  EXPECT_EQ(D(block->repositionAltitude), 1850.0);
  EXPECT_EQ(D(block->repositionSpeed), 0.0);
  EXPECT_STREQ(station->chosenRunwayPreset, "RW34");
}

TEST_F(Reposition, ThePositionPresetRemembersTheAirportAndRestoresItsSnapshot) {
  station->settings.defaultLatitude = static_cast<float>(Lat("LSXC"));
  station->settings.defaultLongitude = static_cast<float>(Lon("LSXC"));
  OpenPositionPage();
  // First open, no file: the file is made, and the airport at the default
  // position is offered.
  Click(kIosPositionPresetHotspot);
  std::string made;
  ASSERT_EQ(ReadWholeFile(dir.Str() + "/" + kIosPresetFile, &made), WholeFileResult::kOk);
  EXPECT_EQ(made, "[POSITION]\nAIRPORT=\n");
  ASSERT_TRUE(panels.shown.count(kIosPresetPanel));
  EXPECT_EQ(station->currentPage, kIosCmdPositionPreset);
  EXPECT_EQ(panels.Text(kIosPresetPanel, kIosPresetField), "LSXC");
  // Refused: a waypoint has no airport to go to; the panel stays.
  panels.Type(kIosPresetPanel, kIosPresetField, "arvos");
  Click(kIosPresetOkHotspot);
  EXPECT_EQ(panels.boxes.size(), 1u);
  EXPECT_TRUE(panels.shown.count(kIosPresetPanel));
  Frame();
  EXPECT_EQ(block->reposition, 0);
  EXPECT_EQ(block->snapRestoreRequest, 0);
  // Taken without a preset snapshot in the folder yet: stored upper-case,
  // the aircraft moved, nothing restored.
  panels.Type(kIosPresetPanel, kIosPresetField, "lsxb");
  Click(kIosPresetOkHotspot);
  EXPECT_FALSE(panels.shown.count(kIosPresetPanel));
  EXPECT_EQ(station->currentPage, -1);
  std::string text;
  ASSERT_EQ(ReadWholeFile(dir.Str() + "/" + kIosPresetFile, &text), WholeFileResult::kOk);
  EXPECT_NE(text.find("AIRPORT=LSXB"), std::string::npos) << text;
  Frame();
  EXPECT_EQ(block->reposition, 1);
  EXPECT_EQ(D(block->repositionLatitude), Lat("LSXB"));
  EXPECT_EQ(D(block->repositionLongitude), Lon("LSXB"));
  EXPECT_EQ(D(block->repositionAltitude), D(NDBfindAirport("LSXB", nullptr)->elevation));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(block->snapRestoreRequest, 0);
    Frame();
  }
  // Offered again on the next open.
  station->Command(kIosCmdPositionPreset);
  EXPECT_EQ(panels.Text(kIosPresetPanel, kIosPresetField), "LSXB");
  Click(kIosPresetCancelHotspot);
  EXPECT_FALSE(panels.shown.count(kIosPresetPanel));
}

// With the preset snapshot saved, the preset goes through the ground reset
// (restore, reset, restore) and moves the aircraft once the second restore is
// seen: moved with it, the restore would put the aircraft back where the
// snapshot was taken. A refused restore takes the move with it.
TEST_F(Reposition, ThePositionPresetMovesOnlyOnceItsSnapshotIsRestored) {
  std::ofstream(dir.Str() + "/" + kIosPresetSnapshot) << "snapshot";
  for (const bool restored : {true, false}) {
    SCOPED_TRACE(restored ? "restored" : "refused");
    Frame(3);
    OpenPositionPage();
    Click(kIosPositionPresetHotspot);
    panels.Type(kIosPresetPanel, kIosPresetField, "lsxb");
    Click(kIosPresetOkHotspot);
    panels.boxes.clear();
    std::vector<int> restore, reposition, reset;
    for (int i = 0; i < kIosPresetRestoreWait + 8; ++i) {
      station->in.snapRestoreDone = (i == 1 || i == 4) && (restored || i == 1) ? 1 : 0;
      station->in.snapRestoreRefused = restored ? 0 : 1;
      Frame();
      restore.push_back(block->snapRestoreRequest);
      reposition.push_back(block->reposition);
      reset.push_back(block->simSwitch876);
    }
    std::vector<int> requested(restore.size(), 0), moved(restore.size(), 0), switched(restore.size(), 0);
    requested[0] = requested[1] = 1;
    if (restored) {
      requested[3] = requested[4] = 1;
      switched[1] = 1;
      std::fill(moved.begin() + 4, moved.begin() + 4 + station->requestFrames, 1);
    }
    EXPECT_EQ(restore, requested);
    EXPECT_EQ(reset, switched);
    EXPECT_EQ(reposition, moved);
    EXPECT_STREQ(block->snapFileName, kIosPresetSnapshot);
    EXPECT_FALSE(panels.shown.count(kIosPresetPanel));
    EXPECT_EQ(panels.shown.count(kIosMainPagePanel), restored ? 0u : 1u) << "a refused file keeps the pages";
    if (restored) {
      ASSERT_EQ(panels.boxes.size(), 1u);
      EXPECT_NE(panels.boxes[0].find("POSITION PRESET: the aircraft stands at LSXB"), std::string::npos)
          << panels.boxes[0];
      EXPECT_EQ(D(block->repositionLatitude), kIosNoPosition);
      station->in.snapRestoreDone = 1;
      Frame();
      EXPECT_EQ(block->reposition, 0) << "one move per preset";
    } else {
      EXPECT_TRUE(panels.boxes.empty()) << "the snapshot module's box tells why";
      Click(kIosPagesCancelHotspot);
      Frame();
    }
    station->in.snapRestoreDone = 0;
    station->in.snapRestoreRefused = 0;
  }
}

TEST_F(Reposition, TheDefaultPositionAsTheOptionsGiveItNamesItsAirport) {
  // DEFAULT_LAT/DEFAULT_LON of the bundled options: LSXA's position in decimals.
  EXPECT_EQ(station->AirportAtPosition(static_cast<float>(47.4647), static_cast<float>(8.5492)), "LSXA");
  EXPECT_EQ(station->AirportAtPosition(static_cast<float>(47.4648), static_cast<float>(8.5492)), "");
}

TEST_F(Reposition, TheSimulationStandsStillWhileThePagesAreOpen) {
  Frame();
  EXPECT_EQ(block->freeze, 0);
  OpenPositionPage();
  EXPECT_EQ(block->freeze, 1);
  Click(kIosPagesCancelHotspot);
  Frame();
  EXPECT_FALSE(panels.shown.count(kIosMainPagePanel));
  EXPECT_EQ(block->freeze, 0);
  // In immediate mode the pages stay open and hold nothing.
  station->settings.immediateMode = 1;
  OpenPositionPage();
  EXPECT_EQ(block->freeze, 0);
}

TEST_F(Reposition, TheGroundResetRestoresThePresetSnapshotSavedEarlyInTheRun) {
  station->settings.startSnapFrame = 3;
  // Saved once, in the third frame, for the two frames of a request.
  std::vector<int> saves;
  for (int i = 0; i < 8; ++i) {
    Frame();
    saves.push_back(block->snapSaveRequest);
  }
  EXPECT_EQ(saves, (std::vector<int>{0, 0, 1, 1, 0, 0, 0, 0}));
  EXPECT_STREQ(block->snapFileName, kIosPresetSnapshot);

  // The button: the preset snapshot restored; once it has taken, the
  // modules' reset for one frame and the snapshot restored again, the pages
  // closed and a note that the simulation stays frozen. Nothing acts on a
  // file that is missing or refused.
  const std::string file = dir.Str() + "/" + kIosPresetSnapshot;
  constexpr int kTaken = 1, kRefused = 2;
  const struct Case {
    const char* name;
    bool file;
    int first, second;  // what the snapshot module answers to each restore
    std::vector<int> reset, restore;
    bool pagesOpen;
    const char* box;
  } cases[] = {
      {"no file",
       false,
       0,
       0,
       {0, 0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0, 0},
       true,
       "GROUND RESET needs the preset snapshot "},
      {"refused", true, kRefused, 0, {0, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0}, true, nullptr},
      {"taken",
       true,
       kTaken,
       kTaken,
       {0, 0, 1, 0, 0, 0, 0},
       {0, 1, 1, 0, 1, 1, 0},
       false,
       "GROUND RESET: the trainer is back where and as the preset snapshot was taken.\nThe simulation "
       "stays frozen (FREEZE is lit): press FREEZE to fly on."},
      {"refused after the reset",
       true,
       kTaken,
       kRefused,
       {0, 0, 1, 0, 0, 0, 0},
       {0, 1, 1, 0, 1, 1, 0},
       false,
       "GROUND RESET has acted: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(file.c_str());
    if (c.file) std::ofstream(file) << "snapshot";
    OpenPositionPage();
    panels.boxes.clear();
    Click(kIosGroundResetHotspot);
    std::vector<int> reset, restore;
    for (int i = 0; i < 7; ++i) {
      const int answer = i == 2 ? c.first : i == 5 ? c.second : 0;
      station->in.snapRestoreDone = answer != 0;
      station->in.snapRestoreRefused = answer == kRefused;
      Frame();
      reset.push_back(block->simSwitch876);
      restore.push_back(block->snapRestoreRequest);
    }
    station->in.snapRestoreDone = station->in.snapRestoreRefused = 0;
    EXPECT_EQ(reset, c.reset);
    EXPECT_EQ(restore, c.restore);
    if (c.file) {
      EXPECT_STREQ(block->snapFileName, kIosPresetSnapshot);
    }
    EXPECT_EQ(panels.shown.count(kIosMainPagePanel), c.pagesOpen ? 1u : 0u);
    if (!c.box) {
      EXPECT_TRUE(panels.boxes.empty());
    } else {
      ASSERT_EQ(panels.boxes.size(), 1u);
      EXPECT_EQ(panels.boxes[0].rfind(c.box, 0), 0u) << panels.boxes[0];
    }
    if (c.pagesOpen) {
      Click(kIosPagesCancelHotspot);
      Frame();
    }
  }
}

TEST_F(Reposition, TheWaypointSnapshotIsKeptAndRestoredOnceAndTheWaypointRepositionFollowsTheFmc) {
  Frame();
  // RESTORE is usable only once the FMC's alert kept a situation.
  EXPECT_EQ(station->restoreControl.enabled, 0);
  station->in.fmcStartSnapFlag = 1;
  Frame();
  station->in.fmcStartSnapFlag = 0;
  EXPECT_EQ(block->snapSaveRequest, 1);
  EXPECT_STREQ(block->snapFileName, kIosWaypointSnapshot);
  EXPECT_EQ(station->restoreControl.enabled, 1);
  Frame(2);
  Click(kIosWaypointRestoreHotspot);
  Frame();
  EXPECT_EQ(block->restoreSwitch, 1);
  Frame();
  EXPECT_EQ(block->snapRestoreRequest, 1);
  EXPECT_STREQ(block->snapFileName, kIosWaypointSnapshot);
  EXPECT_EQ(station->restoreControl.enabled, 0);
  // The reposition follows the FMC's active waypoint while it has one.
  EXPECT_EQ(station->repositionControl.enabled, 0);
  station->in.fmcRepositionValid = 1;
  const double wpt[8] = {47.1, 8.2, 90.0, 0.0, 12000.0, 250.0, 150000.0, 0.0};
  std::copy(std::begin(wpt), std::end(wpt), station->in.fmcReposition);
  Frame();
  EXPECT_EQ(station->repositionControl.enabled, 1);
  Click(kIosFmcRepositionHotspot);
  Frame();
  EXPECT_EQ(block->fmcRepositionTrigger, 1);
  EXPECT_EQ(block->reposition, 1);
  EXPECT_EQ(D(block->repositionLatitude), 47.1);
  EXPECT_EQ(D(block->repositionAltitude), 12000.0);
}

TEST(IosRunwayPresetLine, TheExampleLineGivesItsRunway) {
  const std::vector<RunwayPreset> p = IosRunwayPresets("@KSEA,16L,N47274800,W122183000,x,163,432\n", "KSEA");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_STREQ(p[0].name, "16L");
  const float values[4] = {p[0].latitude, p[0].longitude, p[0].heading, p[0].elevation};
  EXPECT_NEAR(values[0], 47.463333, 1e-5);
  EXPECT_NEAR(values[1], -122.308333, 1e-5);
  EXPECT_EQ(values[2], 163.0f);
  EXPECT_EQ(values[3], 432.0f);
}

TEST(IosPointInPolygon, APointIsInsideWhenNoEdgeHasItOnTheOtherSide) {
  const IosPoint2 square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  struct Case {
    IosPoint2 point, origin;
    double sx, sy;
    bool inside;
  };
  const Case cases[] = {
      {{5, 5}, {0, 0}, 1, 1, true},
      {{5, 0}, {0, 0}, 1, 1, true},    // on an edge
      {{10, 10}, {0, 0}, 1, 1, true},  // on a corner
      {{15, 5}, {0, 0}, 1, 1, false},
      {{5, -1}, {0, 0}, 1, 1, false},
      // On the line through the first two points, outside the polygon.
      {{20, 0}, {0, 0}, 1, 1, false},
      {{-7, 0}, {0, 0}, 1, 1, false},
      // Drawn about an origin at twice the size.
      {{119, 119}, {50, 50}, 2, 2, true},
      {{121, 110}, {50, 50}, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
    EXPECT_EQ(IosPointInPolygon(c.point, square, c.origin, 4, c.sx, c.sy), c.inside);
  }
}

}  // namespace
