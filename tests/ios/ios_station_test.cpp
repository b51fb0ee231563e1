// The instructor station without windows: its bindings and the commands a
// press runs, the option rule, the publish step's first-frame seeding and
// pulses, the start-up guidance and the runway list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "exec/config_file.h"
#include "fake_panels.h"
#include "field_file_text.h"
#include "ios/field_definitions.h"
#include "ios/ios_names.h"
#include "ios/ios_station.h"
#include "ndb/records.h"
#include "support/temp_dir.h"

namespace {

// A station on its own block, initialised and bound, with the settings the
// test gives.
class Station : public ::testing::Test {
 protected:
  void Start(const std::string& options = "") {
    block = std::make_unique<CIOSOutput>();
    station = std::make_unique<IosStation>(*block);
    ConfigFile file("options.dat");
    file.Parse(options);
    station->LoadSettings(file, {dir.Str(), dir.Str(), ""});
    station->Init(panels);
  }
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) station->Frame(panels, 0.1);
  }
  // A press and its release on a hotspot, as the panel host hands them over.
  void Click(const char* hotspot) {
    ASSERT_TRUE(station->OnHotspotPressed(hotspot)) << hotspot;
    station->OnHotspotReleased(hotspot);
  }
  void WriteRunways(const std::string& text) { dir.Write("runway.ndb", text); }

  TempDir dir;
  FakePanels panels;
  std::unique_ptr<CIOSOutput> block;
  std::unique_ptr<IosStation> station;
};

// The slot page's buttons are bound only when there are slots, the first
// SNAPSHOT_SLOTS of them shown; without slots the file dialog serves.
TEST_F(Station, SlotButtonsAreBoundByTheSlotCount) {
  const char* const slotButtons[] = {kIosSlotHotspots[0], kIosSlotHotspots[2], kIosSlotHotspots[4],
                                     kIosSlotFilesHotspot};
  for (int count : {0, 3, 5}) {
    SCOPED_TRACE(count);
    Start("[INSTRUCTOR]\nSNAPSHOT_SLOTS = " + std::to_string(count) + "\n");
    for (const char* hotspot : slotButtons) {
      EXPECT_EQ(station->OnHotspotPressed(hotspot), count > 0) << hotspot;
      station->OnHotspotReleased(hotspot);
    }
    for (int k = 0; count > 0 && k < kIosSnapshotSlots; ++k)
      EXPECT_EQ(+station->snapshotSlotControls[k].visible, k < count ? 1 : 0) << k;
  }
  // The mirror hides slots 4 and 5 on the panel.
  panels.log.clear();
  Start("[INSTRUCTOR]\nSNAPSHOT_SLOTS = 3\n");
  Frame();
  const auto logged = [&](const std::string& line) {
    return std::find(panels.log.begin(), panels.log.end(), line) != panels.log.end();
  };
  EXPECT_TRUE(logged(std::string(kIosSlotHotspots[3]) + " hide"));
  EXPECT_TRUE(logged(std::string(kIosSlotHotspots[4]) + " hide"));
  EXPECT_FALSE(logged(std::string(kIosSlotHotspots[2]) + " hide"));
}

// Ground switches A-D start as their definitions' values say; a definition
// without a value, or one switched off, starts off.
TEST_F(Station, GroundSwitchesStartFromTheirDefinitionsValues) {
  const std::string fields =
      "[FIELD 258]\nENABLED = 1\nUSABLE = 1\nVALUE = 1\n"
      "[FIELD 259]\nENABLED = 1\nUSABLE = 1\n"
      "[FIELD 260]\nENABLED = 0\nUSABLE = 0\nVALUE = 1\n"
      "[FIELD 261]\nENABLED = 1\nUSABLE = 1\nVALUE = 2\n";
  block = std::make_unique<CIOSOutput>();
  station = std::make_unique<IosStation>(*block);
  ConfigFile options("options.dat");
  station->LoadSettings(options, {dir.Str(), dir.Str(), ""});
  ConfigFile definitions(kIosFieldFile);
  definitions.Parse(fields);
  station->LoadFieldDefinitions(definitions);
  station->Init(panels);
  Frame();
  EXPECT_EQ(+block->stationFlag368, 1);
  EXPECT_EQ(+block->namedItemFlag1, 0);
  EXPECT_EQ(+block->namedItemFlag2, 0);
  EXPECT_EQ(+block->stationFlag366, 1);
  EXPECT_EQ(+station->groundSwitch[0].displayValue, 1);
  // A press turns switch A off, as a press does from any start.
  Click(kIosGroundAHotspot);
  Frame(2);
  EXPECT_EQ(+block->stationFlag368, 0);
}

// Page 1's auxiliary pulse and its second alignment button follow their
// definitions: a usable one pulses for one frame, a disabled or absent one
// never; the toolbar's alignment button works whatever page 1's says.
TEST_F(Station, PageOnePulsesFollowTheirDefinitions) {
  struct Case {
    const char* flags;
    bool pulses, hidden;
  } cases[] = {{"ENABLED = 1\nUSABLE = 1\n", true, false},
               {"ENABLED = 1\nUSABLE = 0\n", false, false},
               {"ENABLED = 0\nUSABLE = 1\n", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    panels = FakePanels();
    block = std::make_unique<CIOSOutput>();
    station = std::make_unique<IosStation>(*block);
    ConfigFile options("options.dat");
    station->LoadSettings(options, {dir.Str(), dir.Str(), ""});
    ConfigFile definitions(kIosFieldFile);
    definitions.Parse(std::string("[FIELD 276]\n") + c.flags + "[FIELD 277]\n" + c.flags);
    station->LoadFieldDefinitions(definitions);
    station->Init(panels);
    Frame();
    struct Button {
      const char* hotspot;
      uint8_t CIOSOutput::*field;
    } buttons[] = {{kIosAuxPulseHotspot, &CIOSOutput::stationSwitch832},
                   {kIosIruPageHotspot, &CIOSOutput::iruCommand}};
    for (const Button& b : buttons) {
      SCOPED_TRACE(b.hotspot);
      const auto logged = [&](const std::string& line) {
        return std::find(panels.log.begin(), panels.log.end(), line) != panels.log.end();
      };
      EXPECT_EQ(logged(std::string(b.hotspot) + " hide"), c.hidden);
      // The panel reports presses of an enabled hotspot only: the last
      // enable or disable the station sent decides.
      bool enabled = true;
      for (const std::string& line : panels.log) {
        if (line == std::string(b.hotspot) + " " + std::to_string(kIosHotspotDisable) + " 0 0")
          enabled = false;
        if (line.rfind(std::string(b.hotspot) + " " + std::to_string(kIosHotspotEnable) + " ", 0) == 0)
          enabled = true;
      }
      EXPECT_EQ(enabled, c.pulses);
      if (enabled && station->OnHotspotPressed(b.hotspot)) station->OnHotspotReleased(b.hotspot);
      Frame();
      EXPECT_EQ(+((*block).*b.field), c.pulses ? 1 : 0);
      Frame();
      EXPECT_EQ(+((*block).*b.field), 0);
    }
    Click(kIosIruHotspot);
    Frame();
    EXPECT_EQ(+block->iruCommand, 1);
  }
}

// A lever pressed while the levers follow the aircraft opens the pop-up
// beside the cursor, inside the station's screen; TRAINEE hands the levers
// to the trainee, CLOSE only closes; nothing opens over the pages.
TEST_F(Station, ALeverPressOpensThePopupBesideTheCursor) {
  Start("[INSTRUCTOR]\nTRAINEE_LEVERS = 0\n");
  panels.exists.insert(kIosCursorPopupPanel);
  IosStation& s = *station;
  struct Case {
    int32_t x, y;
    const char* placed;
  } cases[] = {
      {100, 200, "IOSLEVERS 100,195"},
      {1000, 200, "IOSLEVERS 925,195"},   // would leave on the right: 5 px inside
      {100, 900, "IOSLEVERS 100,799"},    // near the bottom: 25 px above it
      {1279, 1023, "IOSLEVERS 925,799"},  // the corner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placed);
    panels.opened.clear();
    panels.cursorX = c.x;
    panels.cursorY = c.y;
    s.in.flapGearFlag = 1;
    Frame(3);  // held: opened once
    s.in.flapGearFlag = 0;
    Frame();
    ASSERT_EQ(panels.opened, std::vector<std::string>{c.placed});
    ASSERT_TRUE(panels.PanelShown(kIosCursorPopupPanel));
    Click(kIosCursorPopupCloseHotspot);
    Frame(2);  // the pulse is on from the next frame
    EXPECT_FALSE(panels.PanelShown(kIosCursorPopupPanel));
    EXPECT_EQ(+block->panelCommand, 1);  // the levers still follow the aircraft
    EXPECT_EQ(+block->stationFlag882, 0);
  }

  s.in.flapGearFlag = 1;
  Frame();
  Click(kIosCursorPopupTraineeHotspot);
  Frame(2);  // the lever still held
  EXPECT_FALSE(panels.PanelShown(kIosCursorPopupPanel));
  EXPECT_EQ(+block->panelCommand, 0);
  EXPECT_EQ(+block->stationFlag882, 1);
  s.in.flapGearFlag = 0;

  // Not over the open pages.
  panels.opened.clear();
  panels.shown.insert(kIosMainPagePanel);
  s.in.flapGearFlag = 1;
  Frame();
  s.in.flapGearFlag = 0;
  EXPECT_FALSE(panels.PanelShown(kIosCursorPopupPanel));
}

TEST_F(Station, APressYieldsTheCommandOfItsHotspot) {
  Start();
  struct Case {
    const char* hotspot;
    int32_t kind;
    int32_t value;
  };
  const Case cases[] = {
      {kIosGuidanceHotspot, kIosPulseCommand, -1},
      {kIosTogaHotspot, kIosPulse, 0},
      {kIosFastTimeHotspot, kIosLampToggle, -1},
      {kIosExitHotspot, kIosPulseCommand, kIosCmdExit},
      {kIosIruHotspot, kIosPulse, 0},
      {kIosNavigatorHotspot, kIosCommandButton, kIosCmdNavigator},
      {kIosRunwayTakeHotspot, kIosCommandButton, kIosCmdRunwayTake},
      {kIosRunwayCancelHotspot, kIosCommandButton, kIosCmdRunwayCancel},
      {kIosFreezeHotspot, kIosLampToggle, -1},
      {kIosQuickFreezeHotspot, kIosLampToggle, -1},
      {kIosQuickHotspot, kIosPulse, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotspot);
    const IosBinding* found = nullptr;
    for (int32_t i = 0; i < station->BindingCount(); ++i)
      if (std::string(station->Binding(i)->name) == c.hotspot) found = station->Binding(i);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->kind, c.kind);
    EXPECT_EQ(found->value, c.value);
  }
  // Names are matched without regard to case; unknown names are not taken.
  EXPECT_TRUE(station->OnHotspotPressed("panels"));
  EXPECT_FALSE(station->OnHotspotPressed("NOSUCH"));
  EXPECT_FALSE(station->OnHotspotReleased("NOSUCH"));
  // The freeze on the toolbar and on the quick panel is one control.
  Click(kIosFreezeHotspot);
  EXPECT_TRUE(station->freezeControl.IsOn());
  Click(kIosQuickFreezeHotspot);
  EXPECT_FALSE(station->freezeControl.IsOn());
}

TEST(IosCentre, PlacesAPanelInTheMiddleOfTheArea) {
  struct Case {
    int left, top, width, height, w, h;
    int x, y;
  };
  const Case cases[] = {
      {0, 0, 1024, 768, 300, 201, 362, 283},
      {100, 50, 1280, 1024, 240, 260, 620, 432},
      // Larger than the area: the halves are cut toward zero.
      {0, 0, 200, 100, 301, 201, -50, -50},
  };
  for (const Case& c : cases) {
    const IosPoint p = IosCentre(c.left, c.top, c.width, c.height, c.w, c.h);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}

TEST(IosPageArgument, IsTheNumberFromTheSixthCharacter) {
  struct Case {
    const char* name;
    int32_t argument;
  };
  const Case cases[] = {{"KEY_012", 12},  {"KEY_0", 0},    {"KEY_", 0}, {"KEY_0 -7x", -7},
                        {"KEY_0+45", 45}, {"KEY_0abc", 0}, {nullptr, 0}};
  for (const Case& c : cases) EXPECT_EQ(IosPageArgument(c.name), c.argument) << (c.name ? c.name : "null");
}

TEST_F(Station, SwitchesReachTheBlockInTheFrameAfterTheirPress) {
  Start();
  Frame();
  struct Case {
    const char* hotspot;
    uint8_t CIOSOutput::*field;
    bool held;  // a toggle stays on; a pulse lasts one frame
  };
  const Case cases[] = {
      {kIosTogaHotspot, &CIOSOutput::autoflightCommand, false},
      {kIosIruHotspot, &CIOSOutput::iruCommand, false},
      {kIosFastTimeHotspot, &CIOSOutput::fastTime, true},
      {kIosFreezeHotspot, &CIOSOutput::freeze, true},
      {kIosQuickPositionHotspot, &CIOSOutput::simSwitch555, true},
      {kIosQuickFuelHotspot, &CIOSOutput::simSwitch557, true},
      {kIosQuickAltitudeHotspot, &CIOSOutput::simSwitch559, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotspot);
    EXPECT_EQ(block.get()->*c.field, 0);
    Click(c.hotspot);
    Frame();
    EXPECT_EQ(block.get()->*c.field, 1);
    Frame();
    EXPECT_EQ(block.get()->*c.field, c.held ? 1 : 0);
    if (c.held) {
      Click(c.hotspot);
      Frame();
      EXPECT_EQ(block.get()->*c.field, 0);
    }
  }
}

// A reposition asked of the station is published for its frames, then the
// block says again that none is pending.
TEST_F(Station, ARepositionRequestIsPublishedThenWithdrawn) {
  Start();
  Frame();
  station->RequestReposition(47.5, 8.5, 4500.0, 340.0, 160.0);
  Frame();
  EXPECT_EQ(+block->reposition, 1);
  EXPECT_EQ(+block->repositionLatitude, 47.5);
  EXPECT_EQ(+block->repositionLongitude, 8.5);
  EXPECT_EQ(+block->repositionAltitude, 4500.0);
  EXPECT_EQ(+block->repositionHeading, 340.0);
  EXPECT_EQ(+block->repositionSpeed, 160.0);
  Frame(2);
  EXPECT_EQ(+block->reposition, 0);
  EXPECT_EQ(+block->repositionAltitude, kIosNoAltitude);
  EXPECT_EQ(+block->repositionLatitude, kIosNoPosition);
  EXPECT_EQ(+block->repositionSpeed, kIosNoPosition);
}

TEST_F(Station, TheFirstFrameSeedsTheWeatherPressureAndMasses) {
  Start(
      "[INITIAL]\nINITIAL_ZERO_FUEL_WEIGHT = 60000.0\nINITIAL_FUEL = 20000.0\n"
      "[DEFAULTS]\nDEFAULT_ISA_DEVIATION = 5\nDEFAULT_WIND_DIRECTION = 270\nDEFAULT_WIND_SPEED = 12\n");
  // The start-up pass published the seeding already.
  EXPECT_EQ(+block->pressureInHg, 29.92);
  EXPECT_EQ(+block->pressureHpa, 1013.0);
  EXPECT_EQ(+block->pressurePa, 101321.0);
  EXPECT_EQ(+block->weatherInt, 5);
  EXPECT_EQ(+block->weatherTableB[0], 270);
  EXPECT_EQ(+block->weatherTableC[0], 12);
  EXPECT_EQ(+block->weatherSetPulse, 1);
  EXPECT_EQ(+block->repositionAltitude, kIosNoAltitude);
  EXPECT_EQ(+block->repositionLatitude, kIosNoPosition);
  // And asks the aircraft to take the masses.
  EXPECT_EQ(+block->massValue1, 80000.0);
  EXPECT_EQ(+block->massValue2, 60000.0);
  EXPECT_EQ(+block->massValue3, 20000.0);
  EXPECT_EQ(+block->massValue1Set, 1);
  EXPECT_EQ(+block->massValue2Set, 1);
  EXPECT_EQ(+block->massValue3Set, 1);
  // From the first frame on the masses follow the aircraft's.
  station->in.envMass1 = 90000;
  station->in.envMass2 = 70000;
  station->in.envMass3 = 20000;
  Frame();
  EXPECT_EQ(+block->weatherSetPulse, 0);
  EXPECT_EQ(+block->massValue1Set, 0);
  EXPECT_EQ(+block->massValue1, 90000.0);
  EXPECT_EQ(+block->massValue2, 70000.0);
  EXPECT_EQ(+block->massValue3, 20000.0);
  EXPECT_EQ(+block->pressureHpa, 1013.0);
  EXPECT_EQ(+block->weatherTableB[0], 270);
}

TEST_F(Station, MassesNotConfiguredAreLeftToTheAircraft) {
  Start();
  // Without a configured fuel the tanks must not be set to 0.
  EXPECT_EQ(+block->massValue3Set, 0);
  EXPECT_EQ(+block->massValue1Set, 0);
}

TEST_F(Station, KilogramMassesArePublishedInPoundsRoundedHalfAwayFromZero) {
  Start("[INSTRUCTOR]\nMASS_UNIT_KG = 1\n[INITIAL]\nINITIAL_ZERO_FUEL_WEIGHT = 1000\nINITIAL_FUEL = 10\n");
  EXPECT_EQ(+block->massUnitFlag, 1);
  EXPECT_NEAR(station->settings.mass[1], 453.514739, 1e-9);
  // 453.514739 kg x 2.205 = 1000.0 lb; 4.53514739 x 2.205 = 10.0
  EXPECT_EQ(+block->massValue2, 1000.0);
  EXPECT_EQ(+block->massValue3, 10.0);
}

TEST_F(Station, AnOptionAbsentIsHiddenAndUnboundAndPresentButOffIsDisabled) {
  struct Case {
    const char* options;
    bool bound;
    uint8_t visible, enabled;
  };
  const Case cases[] = {
      {"", false, 0, 0},
      {"[INSTRUCTOR]\nENGINE_BUTTON = 1\nENGINE_BUTTON_ENABLED = 0\n", true, 1, 0},
      {"[INSTRUCTOR]\nENGINE_BUTTON = 1\n", true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    panels.log.clear();
    Start(c.options);
    EXPECT_EQ(station->OnHotspotPressed(kIosEnginesHotspot), c.bound);
    EXPECT_EQ(station->engineCommandControl.visible, c.visible);
    EXPECT_EQ(station->engineCommandControl.enabled, c.enabled);
    const bool hidden = std::find(panels.log.begin(), panels.log.end(),
                                  std::string(kIosEnginesHotspot) + " hide") != panels.log.end();
    EXPECT_EQ(hidden, !c.bound);
  }
}

TEST_F(Station, TheExitControlAsksToExitOnlyInTheExitModesThatHaveOne) {
  struct Case {
    int mode;
    uint8_t enabled;
    uint8_t exit, exit2, lesson;
  };
  // In the other modes the control stays pressable: it is the lesson stop.
  const Case cases[] = {{1, 1, 1, 0, 0}, {2, 1, 1, 1, 0}, {0, 1, 0, 0, 1}, {3, 1, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Start("[INSTRUCTOR]\nEXIT_MODE = " + std::to_string(c.mode) + "\n");
    EXPECT_EQ(station->lessonLoadedControl.enabled, c.enabled);
    Frame();
    station->Command(kIosCmdExit);
    Frame();
    EXPECT_EQ(+block->exitRequest, c.exit);
    EXPECT_EQ(+block->exitRequestMode2, c.exit2);
    EXPECT_EQ(+block->lessonPulse, c.lesson);
    Frame();
    EXPECT_EQ(+block->exitRequest, 0);
    EXPECT_EQ(+block->lessonPulse, 0);
  }
}

// Page 1's EXIT PROGRAM opens the exit page where the exit mode has an exit:
// BACK only closes it, END closes it and asks to end the program.
TEST_F(Station, TheExitPageEndsTheProgramOnlyOnItsEndButton) {
  for (const int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    panels = FakePanels{};
    panels.exists = {kIosExitPagePanel};
    Start("[INSTRUCTOR]\nEXIT_MODE = " + std::to_string(mode) + "\n");
    Frame();
    if (mode == 0) {
      EXPECT_FALSE(station->OnHotspotPressed(kIosExitPageHotspot));
      EXPECT_NE(std::find(panels.log.begin(), panels.log.end(), std::string(kIosExitPageHotspot) + " hide"),
                panels.log.end());
      continue;
    }
    for (const char* answer : {kIosExitBackHotspot, kIosExitEndHotspot}) {
      Click(kIosExitPageHotspot);
      Frame(2);
      ASSERT_TRUE(panels.shown.count(kIosExitPagePanel));
      EXPECT_TRUE(panels.modals.count(kIosExitPagePanel));
      EXPECT_EQ(+block->exitRequest, 0);
      Click(answer);
      Frame();
      EXPECT_FALSE(panels.shown.count(kIosExitPagePanel));
      EXPECT_FALSE(panels.modals.count(kIosExitPagePanel));
      const bool end = answer == kIosExitEndHotspot;
      EXPECT_EQ(+block->exitRequest, end ? 1 : 0);
      EXPECT_EQ(+block->exitRequestMode2, end && mode == 2 ? 1 : 0);
      Frame();
      EXPECT_EQ(+block->exitRequest, 0);
    }
  }
}

TEST_F(Station, TheNavigatorButtonRaisesTheRequestOrHidesTheNavigator) {
  Start();
  Click(kIosNavigatorHotspot);
  Frame();
  EXPECT_EQ(+block->navigatorRequest, 1);
  Frame();
  EXPECT_EQ(+block->navigatorRequest, 0);
  panels.navigator = true;
  Click(kIosNavigatorHotspot);
  Frame();
  EXPECT_EQ(+block->navigatorRequest, 0);
  EXPECT_FALSE(panels.navigator);
}

TEST_F(Station, TheBindingTableHoldsTwoHundredFiftyFiveAndWarnsOnce) {
  Start();
  const int32_t before = station->BindingCount();
  for (int32_t i = before; i < kIosMaxBindings; ++i)
    EXPECT_EQ(station->Bind(("H" + std::to_string(i)).c_str(), kIosPulse, nullptr, 0), 1);
  EXPECT_EQ(station->Bind("H0", kIosPulse, nullptr, 0), 0);
  EXPECT_EQ(station->Bind("ONEMORE", kIosPulse, nullptr, 0), 0);
  EXPECT_EQ(panels.boxes.size(), 1u);
  // A name bound already is not bound again.
  Start();
  EXPECT_EQ(station->Bind(kIosTogaHotspot, kIosCommand, nullptr, 9), 1);
  EXPECT_EQ(station->BindingCount(), before);
}

TEST_F(Station, TheQuickPanelOpensBelowItsButtonAndItsMasterSwitchWorksAllFour) {
  Start();
  Frame();
  Click(kIosQuickHotspot);
  Frame(2);
  // Its top-left corner at the button's bottom-left corner.
  ASSERT_EQ(panels.opened, (std::vector<std::string>{std::string(kIosQuickPanel) + " 1198,474"}));
  ASSERT_TRUE(panels.shown.count(kIosQuickPanel));
  // ALL turns the four on and closes the panel; the toolbar's button flashes.
  Click(kIosQuickAllHotspot);
  Frame(2);
  EXPECT_FALSE(panels.shown.count(kIosQuickPanel));
  EXPECT_TRUE(station->quickSwitchA.IsOn() && station->quickSwitchB.IsOn() && station->quickSwitchC.IsOn() &&
              station->freezeControl.IsOn());
  EXPECT_EQ(+block->freeze, 1);
  EXPECT_EQ(+block->simSwitch560, 1);
  EXPECT_NE(std::find(panels.log.begin(), panels.log.end(), std::string(kIosQuickHotspot) + " 2 0 1"),
            panels.log.end());
  // ALL off turns the four off, the freeze too, and the flashing stops.
  Click(kIosQuickAllHotspot);
  Frame(2);
  EXPECT_FALSE(station->quickSwitchA.IsOn() || station->quickSwitchB.IsOn() || station->quickSwitchC.IsOn() ||
               station->freezeControl.IsOn());
  EXPECT_EQ(+block->freeze, 0);
  EXPECT_EQ(panels.log.back().rfind(std::string(kIosQuickHotspot) + " 3", 0), 0u) << panels.log.back();
}

TEST_F(Station, TheQuickPanelClosesAfterFiveSecondsWithTheMouseAway) {
  Start();
  Frame();
  Click(kIosQuickHotspot);
  Frame(2);
  ASSERT_TRUE(panels.shown.count(kIosQuickPanel));
  panels.cursorOver = true;
  Frame(100);
  EXPECT_TRUE(panels.shown.count(kIosQuickPanel));
  panels.cursorOver = false;
  Frame(50);
  EXPECT_TRUE(panels.shown.count(kIosQuickPanel));
  Frame(1);
  EXPECT_FALSE(panels.shown.count(kIosQuickPanel));
}

TEST_F(Station, ItemGroupsDisableTheirHotspotsAndTheMirrorKeepsThemDisabled) {
  Start(
      "[ITEM_GROUP_1]\nLABEL = IOSBAR\nCOUNT = 2\n[IOSBAR_1]\nNAME = FREEZE\nFLAG = 0\n[IOSBAR_2]\nNAME = "
      "IRU\n"
      "[ITEM_GROUP_2]\nLABEL = *\nCOUNT = 1\n[*_1]\nNAME = QUICK_ALL\nFLAG = 0\n"
      "[ITEM_GROUP_3]\nLABEL = EMPTY\n");
  ASSERT_EQ(station->settings.itemGroups.size(), 2u);
  EXPECT_FALSE(panels.enabled[kIosFreezeHotspot]);
  EXPECT_EQ(panels.enabled.count(kIosIruHotspot), 0u);  // its flag is 1
  EXPECT_NE(std::find(panels.log.begin(), panels.log.end(), std::string(kIosQuickAllHotspot) + " 0 0 0"),
            panels.log.end());
  // The first mirror shows the hotspot and then disables it again.
  panels.log.clear();
  Frame();
  std::vector<std::string> freeze;
  for (const std::string& l : panels.log)
    if (l.rfind(std::string(kIosFreezeHotspot) + " ", 0) == 0) freeze.push_back(l);
  ASSERT_FALSE(freeze.empty());
  EXPECT_EQ(freeze.back(), std::string(kIosFreezeHotspot) + " 0 0 0");
  EXPECT_EQ(station->freezeControl.enabled, 0);
  EXPECT_EQ(station->iruCommandControl.enabled, 1);
  // The exit button's first look in exit mode 1.
  EXPECT_NE(std::find(panels.states.begin(), panels.states.end(), "IOSBAR.EXIT 3/4"), panels.states.end());
}

TEST_F(Station, TheRestartQuestionInTheAirRestoresTheStartSnapshotFrozen) {
  Start();
  station->pageMode = 6;
  station->in.engineFlag = 1;
  Frame();
  panels.answer = kIosAnswerYes;
  station->Command(kIosCmdRunwayList);
  ASSERT_EQ(panels.boxes.size(), 1u);
  EXPECT_FALSE(panels.shown.count(kIosRunwayPanel));
  Frame();
  EXPECT_EQ(+block->snapRestoreRequest, 1);
  EXPECT_STREQ(block->snapFileName, kIosStartSnapshot);
  EXPECT_EQ(std::string(block->snapFolder), dir.Str());
  Frame();
  EXPECT_EQ(+block->snapRestoreRequest, 0);
  EXPECT_EQ(+block->freeze, 0);
  station->in.snapRestoreDone = 1;
  Frame();
  EXPECT_EQ(+block->freeze, 1);
  // No: nothing is restored.
  panels.answer = 7;
  station->Command(kIosCmdRunwayList);
  Frame();
  EXPECT_EQ(+block->snapRestoreRequest, 0);
}

// The position page's RUNWAY asked in the air: Yes restores the start and
// closes the pages, so the simulation is not held frozen under them; No
// leaves them open.
TEST_F(Station, TheRestartQuestionFromThePositionPageClosesThePagesOnYes) {
  const std::string page2 = IosStation::PageName(2);
  panels.exists = {kIosMainPagePanel, page2, kIosRunwayPanel};
  panels.sizes[kIosMainPagePanel] = {600, 60};
  panels.sizes[page2] = {600, 120};
  Start();
  station->pageMode = 6;
  station->in.engineFlag = 1;
  Frame();
  for (const int answer : {7, kIosAnswerYes}) {
    panels.answer = answer;
    Click(kIosPagesHotspot);
    Frame();
    Click(IosStation::PageButton(2).c_str());
    Frame(2);
    ASSERT_TRUE(panels.shown.count(page2));
    Click(kIosRunwayListHotspot);
    Frame();
    EXPECT_FALSE(panels.shown.count(kIosRunwayPanel));
    EXPECT_EQ(panels.shown.count(kIosMainPagePanel) != 0, answer != kIosAnswerYes) << answer;
    EXPECT_EQ(panels.shown.count(page2) != 0, answer != kIosAnswerYes) << answer;
    EXPECT_EQ(+block->snapRestoreRequest, answer == kIosAnswerYes ? 1 : 0) << answer;
    if (answer != kIosAnswerYes) {
      station->PageSet(3);
      Frame();
    }
  }
  EXPECT_EQ(station->currentPage, -1);
}

// The guidance from the engine start to the take-off roll, as the aircraft's
// published state moves it on.
class Guidance : public Station {
 protected:
  void SetUp() override {
    WriteRunways(
        "@LSXA,RW14,N47283522,E008320909,10800,140,1416,X\n"
        "@LSXA,RW32,N47271061,E008334513,10800,320,1416,X\n");
    panels.exists = {kIosRunwayPanel};
    Start();
    station->in.envStateFlag = 1;
    station->in.ndbState = 2;
    airport = NdbAirport{};
    std::strcpy(airport.ident, "LSXA");
    station->in.nearestAirport = &airport;
    Frame();
  }
  NdbAirport airport{};
};

TEST_F(Guidance, TheInstructorIsToldWhatTheTakeOffLacks) {
  station->in.engineFlag = 1;
  Frame();
  ASSERT_EQ(station->pageMode, 2);
  Click(kIosGuidanceHotspot);
  Frame(2);
  ASSERT_TRUE(panels.shown.count(kIosRunwayPanel));
  // TAKE with nothing chosen: the list stays for the choice.
  panels.selected = -1;
  Click(kIosRunwayTakeHotspot);
  Frame();
  EXPECT_TRUE(panels.shown.count(kIosRunwayPanel));
  ASSERT_EQ(panels.boxes.size(), 1u);
  EXPECT_NE(panels.boxes[0].find("Choose a runway"), std::string::npos);
  panels.ListSelect(kIosRunwayPanel, kIosRunwayList, "RW32");
  Click(kIosRunwayTakeHotspot);
  Frame(3);
  EXPECT_EQ(station->pageMode, 3);
  EXPECT_EQ(panels.boxes.size(), 1u);
  // Rolling while the FMC has no take-off speeds: said as the roll begins.
  station->in.aeroAirspeed = kIosGuidanceRollSpeed + 1;
  Frame();
  EXPECT_EQ(station->pageMode, 4);
  ASSERT_EQ(panels.boxes.size(), 2u);
  EXPECT_NE(panels.boxes[1].find("no take-off speeds"), std::string::npos);
}

TEST_F(Guidance, AnAircraftMovedIntoTheAirInTheTakeOffStepKeepsTheStartSnapshot) {
  station->in.engineFlag = 1;
  station->in.fmcRotationSpeed = 140;
  Frame();
  Click(kIosGuidanceHotspot);
  Frame(2);
  panels.ListSelect(kIosRunwayPanel, kIosRunwayList, "RW32");
  Click(kIosRunwayTakeHotspot);
  Frame(5);
  ASSERT_EQ(station->pageMode, 3);
  station->in.envStateFlag = 0;
  station->in.aeroAirspeed = 250;
  Frame();
  EXPECT_EQ(station->pageMode, 4);
  EXPECT_EQ(+block->snapSaveRequest, 0);
  EXPECT_TRUE(panels.boxes.empty());
}

TEST_F(Guidance, StartsTheEnginesThenOffersTheRunwaysAndReleasesTheBrakes) {
  EXPECT_EQ(station->pageMode, 0);
  EXPECT_EQ(panels.states.back(), "IOSBAR.GUIDANCE 0/7");
  Click(kIosGuidanceHotspot);
  Frame(2);
  // The start request is held while the engines spool up.
  int frames = 0;
  while (block->engineCommand) {
    ++frames;
    Frame();
  }
  EXPECT_EQ(frames, kIosEngineStartFrames);
  station->in.engineFlag = 1;
  Frame();
  EXPECT_EQ(station->pageMode, 2);
  EXPECT_EQ(panels.states.back(), "IOSBAR.GUIDANCE 2/10");
  // The next press opens the runway list of the nearest airport.
  Click(kIosGuidanceHotspot);
  Frame(2);
  ASSERT_TRUE(panels.shown.count(kIosRunwayPanel));
  EXPECT_EQ(panels.lines, (std::vector<std::string>{"RW14", "RW32"}));
  EXPECT_EQ(panels.texts[kIosRunwayList], "Runways of LSXA");
  EXPECT_EQ(+block->aeroCommandA, 0);
  panels.ListSelect(kIosRunwayPanel, kIosRunwayList, "RW32");
  Click(kIosRunwayTakeHotspot);
  Frame();
  EXPECT_FALSE(panels.shown.count(kIosRunwayPanel));
  // The aircraft is put on the runway's threshold, lined up, standing.
  EXPECT_EQ(+block->reposition, 1);
  EXPECT_NEAR(+block->repositionLatitude, 47 + (27 + 10.61 / 60) / 60, 1e-5);
  EXPECT_NEAR(+block->repositionLongitude, 8 + (33 + 45.13 / 60) / 60, 1e-5);
  EXPECT_EQ(+block->repositionHeading, 320.0);
  EXPECT_EQ(+block->repositionAltitude, 1416.0);
  EXPECT_EQ(+block->repositionSpeed, 0.0);
  EXPECT_EQ(station->pageMode, 3);
  Frame();
  EXPECT_EQ(+block->reposition, 0);
  EXPECT_EQ(+block->repositionLatitude, kIosNoPosition);
  EXPECT_EQ(+block->aeroCommandA, 1);
  EXPECT_EQ(panels.states.back(), "IOSBAR.GUIDANCE 2/100");
  // Rolling faster than the first speed: the start snapshot, then the take-off step.
  station->in.aeroAirspeed = kIosGuidanceRollSpeed + 1;
  Frame();
  EXPECT_EQ(station->pageMode, 4);
  EXPECT_EQ(+block->snapSaveRequest, 1);
  EXPECT_STREQ(block->snapFileName, kIosStartSnapshot);
  EXPECT_EQ(+block->aeroCommandB, 1);
  EXPECT_EQ(+block->aeroCommandA, 0);
  Frame();
  EXPECT_EQ(+block->snapSaveRequest, 1);
  Frame();
  EXPECT_EQ(+block->snapSaveRequest, 0);
  // Slowing on the ground goes back to the brakes-off step without a new snapshot.
  station->in.aeroAirspeed = kIosGuidanceStopSpeed - 1;
  Frame();
  EXPECT_EQ(station->pageMode, 3);
  station->in.aeroAirspeed = kIosGuidanceRollSpeed + 1;
  Frame();
  EXPECT_EQ(station->pageMode, 4);
  // Airborne with an autopilot engaged: flying.
  station->in.envStateFlag = 0;
  station->in.fccFlag = 1;
  Frame();
  EXPECT_EQ(station->pageMode, 6);
  EXPECT_EQ(panels.states.back(), "IOSBAR.GUIDANCE 6/11");
}

// Stopped after a flight the runway step waits for a new choice: the take
// of the runway the flight started from is spent.
TEST_F(Guidance, AfterTheLandingTheRunwayStepWaitsForANewRunway) {
  station->in.engineFlag = 1;
  Frame();
  ASSERT_EQ(station->pageMode, 2);
  Click(kIosGuidanceHotspot);
  Frame(2);
  panels.ListSelect(kIosRunwayPanel, kIosRunwayList, "RW32");
  Click(kIosRunwayTakeHotspot);
  Frame(3);
  ASSERT_EQ(station->pageMode, 3);
  station->in.aeroAirspeed = kIosGuidanceRollSpeed + 1;
  Frame();
  ASSERT_EQ(station->pageMode, 4);
  station->in.envStateFlag = 0;
  station->in.fccFlag = 1;
  station->in.aeroAirspeed = 250;
  Frame();
  ASSERT_EQ(station->pageMode, 6);
  station->in.envStateFlag = 1;
  station->in.aeroAirspeed = kIosGuidanceStopSpeed - 1;
  Frame(3);
  EXPECT_EQ(station->pageMode, 2);
  EXPECT_EQ(station->guidanceControl.displayValue, 2);
}

TEST_F(Guidance, StoppedEnginesBringTheStartStepBack) {
  station->in.engineFlag = 1;
  Frame();
  EXPECT_EQ(station->pageMode, 2);
  station->in.engineFlag = 0;
  Frame();
  EXPECT_EQ(station->pageMode, 0);
}

TEST_F(Guidance, TheRunwayListClosesOnCancelAndOnATakeWithoutAMatch) {
  station->in.engineFlag = 1;
  Frame();
  station->Command(kIosCmdRunwayList);
  ASSERT_TRUE(panels.shown.count(kIosRunwayPanel));
  EXPECT_EQ(station->RunwayList(3), 2);
  EXPECT_FALSE(panels.shown.count(kIosRunwayPanel));
  Frame();
  EXPECT_EQ(station->pageMode, 2);
  // A selection no preset has closes the list and changes nothing else.
  station->Command(kIosCmdRunwayList);
  panels.lines.push_back("RW99");
  panels.selected = 2;
  EXPECT_EQ(station->RunwayList(2), 1);
  EXPECT_FALSE(panels.shown.count(kIosRunwayPanel));
  Frame();
  EXPECT_EQ(+block->reposition, 0);
  // A take without a match still counts as taken: the brakes come off.
  Frame();
  EXPECT_EQ(station->pageMode, 3);
}

TEST_F(Guidance, ADoubleClickTakesThePresetOfTheSelectedLine) {
  station->in.engineFlag = 1;
  Frame();
  station->Command(kIosCmdRunwayList);
  panels.selected = 0;
  panels.doubleClick = true;
  Frame();
  EXPECT_FALSE(panels.shown.count(kIosRunwayPanel));
  EXPECT_EQ(station->pageMode, 3);
  EXPECT_STREQ(station->chosenRunwayPreset, "RW14");
  EXPECT_EQ(+block->reposition, 1);
  EXPECT_EQ(+block->repositionHeading, 140.0);
}

TEST_F(Guidance, APresetWithoutAPositionMovesTheAircraftNowhere) {
  WriteRunways("@LSXA,RW32,N4727,E008334513,10800,320,1416\n");
  station->in.engineFlag = 1;
  Frame();
  station->Command(kIosCmdRunwayList);
  panels.selected = 0;
  ASSERT_EQ(station->RunwayList(2), 1);
  Frame();
  EXPECT_EQ(+block->reposition, 1);
  EXPECT_EQ(+block->repositionLatitude, kIosNoPosition);
  EXPECT_EQ(+block->repositionLongitude, kIosNoPosition);
  EXPECT_EQ(+block->repositionHeading, 320.0);
}

// A missing preset file, and one whose name leads by a symbolic link out of
// the preset folder: each is told with its reason, and no runway is offered.
TEST_F(Guidance, APresetFileThatCannotBeTakenIsReportedAndTheListStaysEmpty) {
  const struct {
    bool outside;
    const char* reason;
  } cases[] = {{false, "runway.ndb"}, {true, "outside its folder"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    TempDir elsewhere("elsewhere");
    std::remove((dir / "runway.ndb").c_str());
    if (c.outside) {
      const auto target = elsewhere.Write("runway.ndb", "@LSXA,RW32,N47271061,E008334513,10800,320,1416,X\n");
      std::filesystem::create_symlink(target, dir / "runway.ndb");
    }
    panels.boxes.clear();
    station->in.engineFlag = 1;
    Frame();
    station->Command(kIosCmdRunwayList);
    ASSERT_EQ(panels.boxes.size(), 1u);
    EXPECT_NE(panels.boxes[0].find(c.reason), std::string::npos) << panels.boxes[0];
    EXPECT_TRUE(panels.lines.empty());
    EXPECT_FALSE(panels.enabled[kIosRunwayTakeHotspot]);
    station->Command(kIosCmdRunwayCancel);
    Frame();
  }
}

TEST_F(Station, TheProgramButtonStartsTheConfiguredProgramOnceAndBringsItForward) {
  dir.Write("tool", "#!/bin/sh\n");
  const std::string tool = dir.Str() + "/tool";
  struct Case {
    std::string setting;
    bool found;
  };
  const Case cases[] = {
      {"", false}, {"PROGRAM = " + dir.Str() + "/absent\n", false}, {"PROGRAM = " + tool + "\n", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    panels = FakePanels{};
    Start("[INSTRUCTOR]\n" + c.setting);
    Frame();
    EXPECT_EQ(station->programControl.enabled, c.found ? 1 : 0);
    station->Command(kIosCmdProgram);
    station->in.keyF1 = 1;
    Frame();
    station->in.keyF1 = 0;
    if (!c.found) {
      EXPECT_TRUE(panels.started.empty());
      continue;
    }
    // Started once, by the path tested; while it runs, a press or F1 only
    // brings it forward.
    EXPECT_EQ(panels.started, std::vector<std::string>{tool});
    EXPECT_EQ(panels.raised, 1);
    Click(kIosProgramHotspot);
    EXPECT_EQ(panels.started.size(), 1u);
    EXPECT_EQ(panels.raised, 2);
    // Once it has exited, F1 starts it again, unless the layout editor has F1.
    panels.programRunning = false;
    station->in.keyF1 = 1;
    station->in.layoutEditorOpen = 1;
    Frame();
    EXPECT_EQ(panels.started.size(), 1u);
    station->in.layoutEditorOpen = 0;
    Frame();
    EXPECT_EQ(panels.started.size(), 2u);
  }
}

// Where the desktop keeps the running program's window where it is, the
// instructor is told once; a start that fails comes back as a box.
TEST_F(Station, AProgramThatCannotComeForwardOrCannotStartIsReported) {
  dir.Write("tool", "#!/bin/sh\n");
  Start("[INSTRUCTOR]\nPROGRAM = " + dir.Str() + "/tool\n");
  panels.raiseAllowed = false;
  Frame();
  for (int press = 0; press < 3; ++press) {
    Click(kIosProgramHotspot);
    Frame();
  }
  EXPECT_EQ(panels.started.size(), 1u);
  EXPECT_EQ(panels.raised, 2);
  ASSERT_EQ(panels.boxes.size(), 1u);
  EXPECT_NE(panels.boxes[0].find("does not let the trainer bring its window forward"), std::string::npos);
  panels.startFailure = "permission denied";
  Frame(2);
  ASSERT_EQ(panels.boxes.size(), 2u);
  EXPECT_NE(panels.boxes[1].find("could not be started: permission denied"), std::string::npos);
  // Not running any more: the next press starts it again.
  Click(kIosProgramHotspot);
  EXPECT_EQ(panels.started.size(), 2u);
}

// The toolbar's tooltips always; every panel's (but those that register
// their own) while the page 1 switch is on; none without the definition.
TEST_F(Station, TheTooltipSwitchAddsEveryPanelsTooltipsToTheToolbars) {
  for (const bool defined : {true, false}) {
    SCOPED_TRACE(defined);
    panels = FakePanels();
    panels.shown.insert(kIosToolbarPanel);
    panels.rootPanels = {"CDUL", "DU_CO", "IOSBAR", "MCP"};
    Start();
    std::string text = fielddefs::FieldFileText(fielddefs::BundledFields());
    if (!defined) text.replace(text.find("[FIELD 281]\nENABLED = 1"), 23, "[FIELD 281]\nENABLED = 0");
    ConfigFile definitions(kIosFieldFile);
    definitions.Parse(text);
    station->LoadFieldDefinitions(definitions);
    Frame(2);
    using Log = std::vector<std::string>;
    EXPECT_EQ(panels.tooltipLog, (defined ? Log{"create", kIosToolbarPanel} : Log{}));
    panels.tooltipLog.clear();
    Click(kIosTooltipsHotspot);
    Frame();
    EXPECT_EQ(+block->displayUnitSwitch, 1);
    EXPECT_EQ(panels.tooltipLog, (defined ? Log{kIosToolbarPanel, "CDUL", "IOSBAR", "MCP"} : Log{}));
    panels.tooltipLog.clear();
    // Page 3's lamp follows the switch, set once per change.
    const std::string lamp = IosStation::PageName(3) + "." + kIosTooltipsLamp;
    const auto lampStates = [&] {
      Log seen;
      for (const std::string& st : panels.states)
        if (st.rfind(lamp, 0) == 0) seen.push_back(st.substr(lamp.size() + 1));
      return seen;
    };
    EXPECT_EQ(lampStates(), (defined ? Log{"0/-1", "1/-1"} : Log{}));
    // Off again: the window is made anew with the toolbar's only.
    Click(kIosTooltipsHotspot);
    Frame(2);
    EXPECT_EQ(panels.tooltipLog, (defined ? Log{"destroy", "create", kIosToolbarPanel} : Log{}));
    EXPECT_EQ(lampStates(), (defined ? Log{"0/-1", "1/-1", "0/-1"} : Log{}));
  }
}

TEST_F(Station, TheNavigatorHidesAfterItsDelayAwayAndMakesWayForThePages) {
  Start();
  ConfigFile definitions(kIosFieldFile);
  definitions.Parse("[FIELD 287]\nENABLED = 1\nUSABLE = 1\nNUMBER2 = 3\n");
  station->LoadFieldDefinitions(definitions);
  panels.exists.insert(kIosMainPagePanel);
  panels.navigator = true;
  // The cursor inside it holds the time at 0; away, it hides in the frame
  // in which the frames' times reach the delay.
  panels.cursorOverNavigator = true;
  Frame(40);
  EXPECT_TRUE(panels.navigator);
  panels.cursorOverNavigator = false;
  Frame(29);
  EXPECT_TRUE(panels.navigator);
  Frame();
  EXPECT_FALSE(panels.navigator);
  // The pages hide it while they are open and give it back after.
  panels.navigator = true;
  panels.cursorOverNavigator = true;
  panels.shown.insert(kIosMainPagePanel);
  Frame();
  EXPECT_FALSE(panels.navigator);
  panels.shown.erase(kIosMainPagePanel);
  Frame();
  EXPECT_TRUE(panels.navigator);
  // Without the definition's usable flag it stays.
  ConfigFile off(kIosFieldFile);
  off.Parse("[FIELD 287]\nENABLED = 1\nUSABLE = 0\n");
  station->LoadFieldDefinitions(off);
  panels.cursorOverNavigator = false;
  Frame(100);
  EXPECT_TRUE(panels.navigator);
}

}  // namespace
