// The instructor station on the running trainer, used through its panels as
// the instructor uses them: the position preset, the pages holding the
// simulation while they are open, a snapshot through the file dialog, and
// F1 starting the external program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnviru_output.h"
#include "build_paths.h"
#include "deck_settings.h"
#include "exec/module_data_table.h"
#include "exec/shell_settings.h"
#include "exec/text_format.h"
#include "flight_deck.h"
#include "instructor.h"
#include "ios/cios.h"
#include "ios/ios_names.h"
#include "ios/ios_station.h"
#include "ios/ios_values.h"
#include "ndb/finders.h"
#include "ndb/records.h"
#include "platform/dialog.h"
#include "platform/main_window.h"
#include "sim/csnviru.h"
#include "snap/snap_file.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/draw/text_lines.h"
#include "windows/yrda/window/edit_fields.h"

namespace {

using flight::FlightDeck;

// Types into a field of a shown panel as the instructor does: a click, the
// text over what it holds.
bool TypeInto(FlightDeck& deck, const char* panel, const char* field, const char* text) {
  auto* edit = static_cast<QWidget*>(YRDAeditGetWindow(panel, field));
  if (!edit) return false;
  QApplication::setActiveWindow(edit->window());
  QTest::mouseClick(edit, Qt::LeftButton);
  edit->setFocus(Qt::MouseFocusReason);
  if (!deck.Frames(2)) return false;
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
  return deck.Frames(2);
}

bool OpenPage(FlightDeck& deck, int page) {
  if (!YRDAfindShown(kIosMainPagePanel)) {
    if (!flight::ClickHotspot(deck, kIosToolbarPanel, kIosPagesHotspot) || !deck.Frames(2)) return false;
  }
  return flight::ClickHotspot(deck, kIosMainPagePanel, IosStation::PageButton(page).c_str()) &&
         deck.Frames(3);
}

// What the preset snapshot holds of a situation: the route, the
// autopilots' modes and the engines.
struct Situation {
  size_t legs;
  int fdOn;
  int engines;
};
Situation Now() {
  return {flight::ActiveRouteImage().size(), ModuleData<kSlotCSAPFCC1>()->fdOn,
          ModuleData<kSlotCSENG>()->engineRunning};
}
bool operator==(const Situation& a, const Situation& b) {
  return a.legs == b.legs && a.fdOn == b.fdOn && a.engines == b.engines;
}
std::ostream& operator<<(std::ostream& o, const Situation& s) {
  return o << s.legs << " legs, FD " << s.fdOn << ", engines " << s.engines;
}

bool GroundReset(FlightDeck& deck) {
  return OpenPage(deck, 2) &&
         flight::ClickHotspot(deck, IosStation::PageName(2).c_str(), kIosGroundResetHotspot) &&
         deck.Frames(12);
}

bool PresetAt(FlightDeck& deck, const char* airport) {
  if (!OpenPage(deck, 2) ||
      !flight::ClickHotspot(deck, IosStation::PageName(2).c_str(), kIosPositionPresetHotspot) ||
      !deck.Frames(2))
    return false;
  if (!YRDAfindShown(kIosPresetPanel) || !TypeInto(deck, kIosPresetPanel, kIosPresetField, airport))
    return false;
  return flight::ClickHotspot(deck, kIosPresetPanel, kIosPresetOkHotspot) && deck.Frames(12);
}

// Within 3 km of its reference point: on the airport.
::testing::AssertionResult AtAirport(const char* ident) {
  const NdbAirport* a = NDBfindAirport(ident, nullptr);
  const CSENVOutput* env = ModuleData<kSlotCSENV>();
  if (a && std::fabs(env->latitude - a->latitude) < 0.03 && std::fabs(env->longitude - a->longitude) < 0.03)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "at " << env->latitude << " " << env->longitude << ", not at " << ident;
}

// GROUND RESET through the station's page, on the ground and in the air,
// with a preset snapshot in the station's folder and without one. Without,
// nothing acts and one box says why: the route stays, the pages stay open
// and the aircraft flies on. With it, the trainer goes back to the snapshot,
// frozen, and a note says so.
TEST(InstructorStation, TheGroundResetActsOnlyWithAPresetSnapshotAndSaysWhatItDid) {
  FlightDeck deck{TARVEN_BUILD_ROOT};
  ASSERT_TRUE(deck.Start()) << deck.Error();
  ASSERT_TRUE(deck.AwaitCdu()) << deck.CduScreen();
  const Situation preset = Now();
  const char* startAirport = "LSXA";
  // A folder of this test's own inside the snapshots: empty, and no preset
  // saved there in this run.
  IosStation& station = CIOS::Instance()->station;
  const std::filesystem::path folder =
      (std::filesystem::absolute(UserPaths.snapshots) / ("ground-reset-" + std::to_string(::getpid())))
          .lexically_normal();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  station.settings.snapshotFolder = folder.string();
  station.settings.startSnapFrame = 0;
  const std::string file = (folder / kIosPresetSnapshot).string();
  // The situation at the start, kept aside here: the one in the snapshots
  // folder is rewritten by every run.
  const std::string kept = "start-kept.snp";
  ASSERT_EQ(SNAPsaveFile(kept.c_str(), folder.string().c_str()), 0);
  const std::string missing = "Instructor station: GROUND RESET needs the preset snapshot " + file +
                              ", and there is none: START_SNAPSHOT_FRAME is 0, so the trainer saves none. A "
                              "snapshot saved under that name in the snapshot folder is the one the reset "
                              "restores.\nNothing has changed: the trainer is as it was before.";
  const std::string done = std::string("Instructor station: ") + kIosGroundResetNote;
  const CSENVOutput* env = ModuleData<kSlotCSENV>();
  const CIOSOutput* ios = ModuleData<kSlotCIOS>();
  ASSERT_EQ(flight::KeySamplePreflight(deck), "");
  const size_t legs = flight::ActiveRouteImage().size();
  ASSERT_GT(legs, 0u);

  const struct {
    const char* name;
    bool file, air;
  } cases[] = {{"on the ground, no file", false, false},
               {"in the air, no file", false, true},
               {"in the air, with the file", true, true},
               {"on the ground, with the file", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.file && !std::filesystem::exists(file)) std::filesystem::copy_file(folder / kept, file);
    if (c.air) {
      ASSERT_EQ(flight::PlaceAircraft(deck, 47.45, 8.55, 10000.0, 320.0, 250.0), "");
      ASSERT_TRUE(deck.Frames(5));
    }
    const size_t boxesBefore = deck.Messages().size();
    const double latitude = env->latitude;
    ASSERT_TRUE(GroundReset(deck));
    const std::vector<std::string> boxes(deck.Messages().begin() + static_cast<long>(boxesBefore),
                                         deck.Messages().end());
    EXPECT_EQ(boxes, std::vector<std::string>{c.file ? done : missing});
    if (c.file) {
      EXPECT_EQ(Now(), preset) << "the route and the modes of the snapshot";
      EXPECT_TRUE(AtAirport(startAirport));
      EXPECT_EQ(env->onGround, 1);
      EXPECT_EQ(ios->freeze, 1);
      EXPECT_EQ(YRDAfindShown(kIosMainPagePanel), nullptr) << "the pages close";
      CIOS::Instance()->station.freezeControl.SetState(0);
      ASSERT_TRUE(deck.Frames(2));
    } else {
      EXPECT_EQ(flight::ActiveRouteImage().size(), legs) << "the route stays";
      EXPECT_EQ(deck.CduRow(0).find("MENU"), std::string::npos) << deck.CduScreen();
      EXPECT_NE(YRDAfindShown(kIosMainPagePanel), nullptr) << "the pages stay open";
      EXPECT_EQ(env->onGround, c.air ? 0 : 1);
      ASSERT_TRUE(flight::ClickHotspot(deck, kIosMainPagePanel, kIosPagesCancelHotspot));
      ASSERT_TRUE(deck.Frames(10));
      if (c.air) {
        EXPECT_GT(std::fabs(env->latitude - latitude), 1e-4) << "it flies on";
      }
    }
  }
  std::filesystem::remove_all(folder);
  CIOS::Instance()->station.freezeControl.SetState(0);
}

// The position preset through the station's panels: the preset snapshot
// restored first, the move to the airport once it has taken. Whether the
// ground reset comes first or after, the preset leaves the aircraft at its
// airport in the preset snapshot's situation; the ground reset brings back
// the snapshot whole, where it was taken.
TEST(InstructorStation, ThePositionPresetRestoresThePresetSnapshotThenMovesToTheAirport) {
  FlightDeck deck{TARVEN_BUILD_ROOT};
  ASSERT_TRUE(deck.Start()) << deck.Error();
  ASSERT_TRUE(deck.AwaitCdu()) << deck.CduScreen();
  // The preset snapshot is saved early in every run.
  const std::filesystem::path presetSnapshot =
      std::filesystem::path(UserPaths.snapshots) / kIosPresetSnapshot;
  ASSERT_TRUE(std::filesystem::is_regular_file(presetSnapshot)) << presetSnapshot;
  const Situation preset = Now();
  const char* startAirport = "LSXA";
  ASSERT_TRUE(AtAirport(startAirport));
  // The trainee's work since: a route and the flight directors (the route
  // once: the sample preflight is keyed from the start airport).
  const auto work = [&](bool route) {
    if (route) {
      ASSERT_EQ(flight::KeySamplePreflight(deck), "");
    }
    ASSERT_TRUE(flight::ClickHotspot(deck, kIosToolbarPanel, kIosIruHotspot));
    deck.FlightDirectors(true);
    ASSERT_TRUE(flight::ClickHotspot(deck, kIosToolbarPanel, kIosGuidanceHotspot));
    ASSERT_TRUE(deck.FramesUntil([] { return ModuleData<kSlotCSENG>()->engineRunning != 0; }, 600));
    ASSERT_FALSE(Now() == preset) << Now();
  };

  // GROUND RESET, then PRESET.
  ASSERT_NO_FATAL_FAILURE(work(true));
  ASSERT_TRUE(GroundReset(deck));
  EXPECT_EQ(Now(), preset);
  EXPECT_TRUE(AtAirport(startAirport));
  ASSERT_TRUE(PresetAt(deck, "lsxb"));
  EXPECT_EQ(YRDAfindShown(kIosPresetPanel), nullptr);
  EXPECT_TRUE(AtAirport("LSXB"));
  EXPECT_EQ(Now(), preset);
  // It holds: later frames keep the aircraft there.
  ASSERT_TRUE(deck.Frames(20));
  EXPECT_TRUE(AtAirport("LSXB"));

  // PRESET, then GROUND RESET.
  ASSERT_NO_FATAL_FAILURE(work(false));
  ASSERT_TRUE(PresetAt(deck, "LSXB"));
  EXPECT_TRUE(AtAirport("LSXB"));
  EXPECT_EQ(Now(), preset);
  ASSERT_TRUE(GroundReset(deck));
  EXPECT_EQ(Now(), preset);
  EXPECT_TRUE(AtAirport(startAirport));
  // Each says where the aircraft is and that it stands frozen.
  const std::string reset = std::string("Instructor station: ") + kIosGroundResetNote;
  const std::string moved = "Instructor station: " + TextFormat(kIosPresetNote, "LSXB");
  EXPECT_EQ(deck.Messages(), (std::vector<std::string>{reset, moved, moved, reset}));
  // A restored snapshot starts frozen; the station outlives this deck.
  CIOS::Instance()->station.freezeControl.SetState(0);
}

// Page 1's two pulses from the bundled field file: the auxiliary switch is
// on for one frame, and the alignment button aligns the units.
TEST(InstructorStation, PageOnesPulsesReachTheBlockAndTheInertialUnits) {
  FlightDeck deck{TARVEN_BUILD_ROOT};
  ASSERT_TRUE(deck.Start()) << deck.Error();
  ASSERT_TRUE(deck.AwaitCdu()) << deck.CduScreen();
  ASSERT_TRUE(OpenPage(deck, 1));
  const std::string page = IosStation::PageName(1);
  const CIOSOutput* ios = ModuleData<kSlotCIOS>();
  ASSERT_TRUE(flight::QueueHotspotButton(page.c_str(), kIosAuxPulseHotspot, true));
  int on = 0;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(deck.Frame());
    if (i == 0) {
      ASSERT_TRUE(flight::QueueHotspotButton(page.c_str(), kIosAuxPulseHotspot, false));
    }
    on += ios->stationSwitch832;
  }
  EXPECT_EQ(on, 1);
  const int before = ModuleData<kSlotCSNVIRU1>()->alignState;
  ASSERT_NE(before, CSNVIRU::kNavigating);
  ASSERT_TRUE(flight::ClickHotspot(deck, page.c_str(), kIosIruPageHotspot));
  ASSERT_TRUE(flight::ClickHotspot(deck, kIosMainPagePanel, kIosPagesAcceptHotspot));
  const auto aligned = [] { return ModuleData<kSlotCSNVIRU1>()->alignState == CSNVIRU::kNavigating; };
  EXPECT_TRUE(deck.FramesUntil(aligned, 50));
}

TEST(InstructorStation, TheWeatherPageHoldsTheSimulationUntilItCloses) {
  FlightDeck deck{TARVEN_BUILD_ROOT};
  ASSERT_TRUE(deck.Start()) << deck.Error();
  ASSERT_EQ(flight::PlaceAircraft(deck, 47.45, 8.55, 10000.0, 320.0, 250.0), "");
  const CSENVOutput* env = ModuleData<kSlotCSENV>();
  const auto moved = [&](int frames) {
    const double lat = env->latitude, lon = env->longitude;
    if (!deck.Frames(frames)) return -1.0;
    return std::hypot(env->latitude - lat, env->longitude - lon);
  };
  ASSERT_GT(moved(10), 1e-4);
  ASSERT_TRUE(OpenPage(deck, 4));
  EXPECT_EQ(+ModuleData<kSlotCIOS>()->freeze, 1);
  EXPECT_EQ(moved(20), 0.0);
  ASSERT_TRUE(flight::ClickHotspot(deck, kIosMainPagePanel, kIosPagesCancelHotspot));
  ASSERT_TRUE(deck.Frames(2));
  EXPECT_EQ(YRDAfindShown(kIosMainPagePanel), nullptr);
  EXPECT_EQ(+ModuleData<kSlotCIOS>()->freeze, 0);
  EXPECT_GT(moved(10), 1e-4);
}

// Under each mass field of the weight page, the limits the environment
// publishes for that mass, in the page's mass unit.
TEST(InstructorStation, TheWeightPageShowsTheEnvironmentsMassLimits) {
  FlightDeck deck{TARVEN_BUILD_ROOT};
  ASSERT_TRUE(deck.Start()) << deck.Error();
  ASSERT_TRUE(deck.AwaitCdu()) << deck.CduScreen();
  // The page set opens on the weight page.
  ASSERT_TRUE(flight::ClickHotspot(deck, kIosToolbarPanel, kIosPagesHotspot) && deck.Frames(3));
  ASSERT_NE(YRDAfindShown(IosStation::PageName(0).c_str()), nullptr);
  const CSENVOutput* env = ModuleData<kSlotCSENV>();
  const IosSettings& settings = CIOS::Instance()->station.settings;
  const double limits[3][2] = {{env->minGrossWeight, env->maxGrossWeight},
                               {env->minZeroFuelWeight, env->maxZeroFuelWeight},
                               {env->minFuelQuantity, env->maxFuelQuantity}};
  ASSERT_GT(limits[2][1], 0.0);
  const auto print = [&](double lb) {
    return IosPrintInt(settings.formats.mass, static_cast<int64_t>(std::trunc(lb * settings.envScale)));
  };
  for (int k = 0; k < 3; ++k) {
    const std::string expected =
        TextFormat(kIosRangeFormat, print(limits[k][0]).c_str(), print(limits[k][1]).c_str());
    for (int page : {0, 3}) {
      const char* shown = YRDAtextGetText(nullptr, IosStation::PageName(page).c_str(), kIosMassLimitLines[k]);
      ASSERT_NE(shown, nullptr) << page << " " << k;
      EXPECT_EQ(std::string(shown), expected) << page << " " << k;
    }
  }
  EXPECT_TRUE(deck.Messages().empty()) << deck.Messages().front();
}

// With TARVEN_IOS_SCREENSHOTS naming a folder, the screen as the instructor sees it.
void Screenshot(const char* name) {
  if (const char* folder = std::getenv("TARVEN_IOS_SCREENSHOTS")) {
    QCoreApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString(folder) + "/" + name + ".png");
  }
}

// Page 3's further value reaches the block with its pulse when Enter takes
// it; page 1's EXIT PROGRAM asks first: BACK goes on, END asks the program
// to end.
TEST(InstructorStation, TheFurtherValueIsPublishedAndTheExitPageAsksBeforeTheEnd) {
  FlightDeck deck{TARVEN_BUILD_ROOT};
  ASSERT_TRUE(deck.Start()) << deck.Error();
  ASSERT_TRUE(deck.AwaitCdu()) << deck.CduScreen();
  const CIOSOutput* ios = ModuleData<kSlotCIOS>();
  const std::string page3 = IosStation::PageName(3);
  ASSERT_TRUE(OpenPage(deck, 3));
  ASSERT_TRUE(TypeInto(deck, page3.c_str(), kIosFurtherValueField, "12.5"));
  auto* edit = static_cast<QWidget*>(YRDAeditGetWindow(page3.c_str(), kIosFurtherValueField));
  ASSERT_NE(edit, nullptr);
  QTest::keyClick(edit, Qt::Key_Return);
  int pulses = 0;
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(deck.Frame());
    pulses += ios->stationPulse563572;
  }
  EXPECT_EQ(pulses, 1);
  EXPECT_DOUBLE_EQ(+ios->furtherFieldValue, 12.5);
  // The field keeps what was taken.
  char shown[32] = {};
  YRDAeditGetText(page3.c_str(), kIosFurtherValueField, sizeof shown, shown);
  EXPECT_STREQ(shown, "12.5");
  Screenshot("page3_further_value");

  const std::string page1 = IosStation::PageName(1);
  ASSERT_TRUE(OpenPage(deck, 1));
  for (const char* answer : {kIosExitBackHotspot, kIosExitEndHotspot}) {
    ASSERT_TRUE(flight::ClickHotspot(deck, page1.c_str(), kIosExitPageHotspot));
    ASSERT_TRUE(deck.Frames(3));
    ASSERT_NE(YRDAfindShown(kIosExitPagePanel), nullptr) << answer;
    if (answer == kIosExitBackHotspot) Screenshot("exit_page");
    EXPECT_EQ(+ios->exitRequest, 0);
    // The program's end is the executive's, on the block's request.
    ASSERT_TRUE(flight::QueueHotspotButton(kIosExitPagePanel, answer, true));
    int requests = 0;
    for (int i = 0; i < 5; ++i) {
      ASSERT_TRUE(deck.Frame());
      if (i == 0) flight::QueueHotspotButton(kIosExitPagePanel, answer, false);
      requests += ios->exitRequest;
    }
    EXPECT_EQ(requests, answer == kIosExitEndHotspot ? 1 : 0) << answer;
    EXPECT_EQ(YRDAfindShown(kIosExitPagePanel), nullptr) << answer;
  }
}

// Frames with the event loop let in between, as the program's timer runs them.
bool FramesWithEvents(FlightDeck& deck, int count) {
  for (int i = 0; i < count; ++i) {
    QCoreApplication::processEvents();
    if (!deck.Frame()) return false;
  }
  return true;
}

// The file dialog as the instructor answers it: the file named by the test.
std::string g_chosenFile;
int g_questions = 0;
std::string ChooseScripted(void*, const PlatformFileQuestion& q) {
  ++g_questions;
  return q.confined ? g_chosenFile : std::string();
}

TEST(InstructorStation, WithoutSlotsASnapshotIsSavedAndRestoredThroughTheFileDialog) {
  FlightDeck deck{TARVEN_BUILD_ROOT};
  ASSERT_TRUE(deck.Start()) << deck.Error();
  CIOS::Instance()->station.settings.snapshotSlotCount = 0;
  const PlatformFileChooser before = PlatformSetFileChooser(&ChooseScripted);
  const std::string folder = UserPaths.snapshots;
  const std::filesystem::path file = std::filesystem::path(folder) / "dialog_round_trip.snp";
  std::filesystem::remove(file);
  ASSERT_EQ(flight::PlaceAircraft(deck, 47.45, 8.55, 10000.0, 320.0, 250.0), "");
  const CSENVOutput* env = ModuleData<kSlotCSENV>();
  // The button opens the dialog once the frame has ended; named without its
  // extension, the file gets one.
  const auto choose = [&](const char* button, const std::string& path) {
    g_chosenFile = path;
    g_questions = 0;
    return OpenPage(deck, 2) &&
           flight::ClickHotspot(deck, IosStation::PageName(2).c_str(), kIosSnapshotHotspot) &&
           deck.Frames(2) && flight::ClickHotspot(deck, kIosSnapFilePanel, button) &&
           FramesWithEvents(deck, 6) && g_questions == 1;
  };
  ASSERT_TRUE(choose(kIosSnapSaveHotspot, (std::filesystem::path(folder) / "dialog_round_trip").string()));
  EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
  const double savedLat = env->latitude;
  EXPECT_EQ(YRDAfindShown(kIosSnapFilePanel), nullptr);
  ASSERT_TRUE(flight::ClickHotspot(deck, kIosMainPagePanel, kIosPagesCancelHotspot));
  ASSERT_EQ(flight::PlaceAircraft(deck, 47.0, 8.0, 10000.0, 320.0, 250.0), "");
  ASSERT_GT(std::fabs(env->latitude - savedLat), 0.1);
  ASSERT_TRUE(choose(kIosSnapRestoreHotspot, file.string()));
  EXPECT_NEAR(env->latitude, savedLat, 0.01);
  PlatformSetFileChooser(before);
  std::filesystem::remove(file);
  EXPECT_TRUE(deck.Messages().empty()) << deck.Messages().front();
}

// A snapshot the station cannot take, chosen in the file dialog: one box
// that says what was wrong and that nothing changed; the aircraft stays
// where it is and the instructor's pages stay open.
TEST(InstructorStation, ASnapshotOutsideTheFolderOrCutShortGivesOneBoxAndChangesNothing) {
  FlightDeck deck{TARVEN_BUILD_ROOT};
  ASSERT_TRUE(deck.Start()) << deck.Error();
  CIOS::Instance()->station.settings.snapshotSlotCount = 0;
  const PlatformFileChooser before = PlatformSetFileChooser(&ChooseScripted);
  const std::filesystem::path folder = std::filesystem::absolute(UserPaths.snapshots).lexically_normal();
  const std::filesystem::path elsewhere = std::filesystem::temp_directory_path() / "tarven_elsewhere.snp";
  const std::filesystem::path cut = folder / "cut_short.snp";
  ASSERT_EQ(flight::PlaceAircraft(deck, 47.45, 8.55, 10000.0, 320.0, 250.0), "");
  // A whole snapshot saved here, then cut; another copy outside the folder.
  g_chosenFile = cut.string();
  ASSERT_TRUE(OpenPage(deck, 2) &&
              flight::ClickHotspot(deck, IosStation::PageName(2).c_str(), kIosSnapshotHotspot) &&
              deck.Frames(2) && flight::ClickHotspot(deck, kIosSnapFilePanel, kIosSnapSaveHotspot) &&
              FramesWithEvents(deck, 6));
  ASSERT_TRUE(std::filesystem::is_regular_file(cut));
  std::filesystem::copy_file(cut, elsewhere, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 2);
  ASSERT_TRUE(flight::ClickHotspot(deck, kIosMainPagePanel, kIosPagesCancelHotspot));
  ASSERT_EQ(flight::PlaceAircraft(deck, 47.0, 8.0, 10000.0, 320.0, 250.0), "");
  const CSENVOutput* env = ModuleData<kSlotCSENV>();
  const double latitude = env->latitude;

  const struct {
    std::filesystem::path file;
    std::string box;
  } cases[] = {
      {elsewhere, "Restore a snapshot: Snapshots are kept in " + folder.string() + ": choose a file there."},
      {cut, "Snapshot: The snapshot " + cut.string() +
                " is not restored: the file is cut short or damaged.\nNothing has changed: the trainer is as "
                "it was before."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const size_t boxesBefore = deck.Messages().size();
    g_chosenFile = c.file.string();
    g_questions = 0;
    ASSERT_TRUE(OpenPage(deck, 2) &&
                flight::ClickHotspot(deck, IosStation::PageName(2).c_str(), kIosSnapshotHotspot) &&
                deck.Frames(2) && flight::ClickHotspot(deck, kIosSnapFilePanel, kIosSnapRestoreHotspot) &&
                FramesWithEvents(deck, 8));
    EXPECT_EQ(g_questions, 1);
    const std::vector<std::string> boxes(deck.Messages().begin() + static_cast<long>(boxesBefore),
                                         deck.Messages().end());
    EXPECT_EQ(boxes, std::vector<std::string>{c.box});
    EXPECT_NEAR(env->latitude, latitude, 0.05) << "the saved one is 0.45 deg away";
    EXPECT_NE(YRDAfindShown(kIosMainPagePanel), nullptr) << "the pages stay open";
    if (YRDAfindShown(kIosSnapFilePanel)) {
      ASSERT_TRUE(flight::ClickHotspot(deck, kIosSnapFilePanel, kIosSnapCloseHotspot));
    }
    ASSERT_TRUE(flight::ClickHotspot(deck, kIosMainPagePanel, kIosPagesCancelHotspot));
    ASSERT_TRUE(deck.Frames(2));
  }
  PlatformSetFileChooser(before);
  std::filesystem::remove(cut);
  std::filesystem::remove(elsewhere);
}

TEST(InstructorStation, F1StartsTheProgramWithoutHoldingTheFrames) {
  FlightDeck deck{TARVEN_BUILD_ROOT};
  ASSERT_TRUE(deck.Start()) << deck.Error();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarven_f1_program";
  std::filesystem::create_directories(folder);
  const std::filesystem::path marker = folder / "started";
  const std::filesystem::path tool = folder / "tool";
  std::filesystem::remove(marker);
  // It reads a line first: with the trainer's input it could wait for ever.
  std::ofstream(tool) << "#!/bin/sh\nread line\necho started >> '" << marker.string() << "'\n";
  std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
  IosSettings& settings = CIOS::Instance()->station.settings;
  settings.programPath = tool.string();
  settings.programFound = 1;
  const auto started = [&] { return std::filesystem::exists(marker); };
  deck.Key(PLATFORM_KEY_F1);
  ASSERT_TRUE(deck.FramesUntil(started, 200));
  EXPECT_TRUE(deck.Messages().empty()) << deck.Messages().front();
  std::filesystem::remove_all(folder);
}

}  // namespace
