// The instructor's weather page on the running trainer: a wind typed into
// the page's fields as the instructor types it, accepted, reaches the
// environment and shows on the navigation display's wind readout once the
// aircraft flies fast enough for the inertial units to measure it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <string>

#include "blocks/ios/cios_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnviru_output.h"
#include "build_paths.h"
#include "deck_settings.h"
#include "deu/cseideu.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "instructor.h"
#include "ios/ios_names.h"
#include "ios/ios_station.h"
#include "sim/csnviru.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/window/edit_fields.h"

extern CSEIDEU cSDEU1;

namespace {

using flight::FlightDeck;

// LSXA, 10,000 ft, 250 kt: the inertial units give a wind above 100 kt.
constexpr double kLat = 47.45, kLon = 8.55;

// Clicks into a page field, types the text over what it holds and presses
// Enter, as the instructor does; false when the field is not there.
bool TypeInto(FlightDeck& deck, const std::string& page, const char* field, const char* text) {
  auto* edit = static_cast<QWidget*>(YRDAeditGetWindow(page.c_str(), field));
  if (!edit) return false;
  // The program's window in front, as the instructor's click brings it.
  QApplication::setActiveWindow(edit->window());
  QTest::mouseClick(edit, Qt::LeftButton);
  edit->setFocus(Qt::MouseFocusReason);
  if (!edit->hasFocus()) return false;
  if (!deck.Frames(2)) return false;
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
  if (!deck.Frames(2)) return false;
  QTest::keyClick(edit, Qt::Key_Return);
  return deck.Frames(2);
}

TEST(InstructorPages, AWindTypedOnTheWeatherPageShowsOnTheNavigationDisplay) {
  FlightDeck deck{TARVEN_BUILD_ROOT};
  ASSERT_TRUE(deck.Start()) << deck.Error();
  ASSERT_TRUE(deck.AwaitCdu()) << deck.CduScreen();
  ASSERT_TRUE(flight::ClickHotspot(deck, kIosToolbarPanel, kIosIruHotspot));
  const auto aligned = [] { return ModuleData<kSlotCSNVIRU1>()->alignState == CSNVIRU::kNavigating; };
  ASSERT_TRUE(deck.FramesUntil(aligned, 50));

  ASSERT_TRUE(flight::ClickHotspot(deck, kIosToolbarPanel, kIosPagesHotspot));
  ASSERT_TRUE(deck.Frames(2));
  ASSERT_TRUE(flight::ClickHotspot(deck, kIosMainPagePanel, IosStation::PageButton(4).c_str()));
  ASSERT_TRUE(deck.Frames(3));
  const std::string weather = IosStation::PageName(4);
  struct Entry {
    const char* field;
    const char* text;
  };
  // The same wind at the surface and aloft, so it blows at any height.
  const Entry entries[] = {{kIosSurfaceDirectionField, "270"},
                           {kIosSurfaceSpeedField, "40"},
                           {kIosLayerAltitudeField, "20000"},
                           {kIosLayerDirectionField, "270"},
                           {kIosLayerSpeedField, "40"}};
  for (const Entry& e : entries) {
    ASSERT_TRUE(TypeInto(deck, weather, e.field, e.text)) << e.field;
    // Each is taken as it is committed, the pages still open.
    ASSERT_NE(YRDAfindShown(kIosMainPagePanel), nullptr) << e.field;
  }
  EXPECT_EQ(+ModuleData<kSlotCIOS>()->weatherTableB[1], 270);
  ASSERT_TRUE(flight::ClickHotspot(deck, kIosMainPagePanel, kIosPagesAcceptHotspot));
  ASSERT_TRUE(deck.Frames(2));
  const CIOSOutput* ios = ModuleData<kSlotCIOS>();
  EXPECT_EQ(+ios->weatherTableB[0], 270);
  EXPECT_EQ(+ios->weatherTableC[0], 40);
  EXPECT_EQ(+ios->weatherTableC[1], 40);
  EXPECT_TRUE(deck.Messages().empty()) << deck.Messages().front();

  ASSERT_EQ(flight::PlaceAircraft(deck, kLat, kLon, 10000.0, 320.0, 250.0), "");
  const auto shown = [] {
    const NDInputs& nd = cSDEU1.ndInputs;
    return nd.windShown && nd.windSpeed.IsNO() && nd.windDirection.IsNO();
  };
  ASSERT_TRUE(deck.FramesUntil(shown, 100));
  const NDInputs& nd = cSDEU1.ndInputs;
  EXPECT_NEAR(nd.windSpeed.value, 40.0, 1.0);
  // The readout gives the direction the wind blows from, 270 true here.
  const double direction = std::fmod(nd.windDirection.value + 360.0, 360.0);
  EXPECT_NEAR(direction, 270.0, 1.0) << ModuleData<kSlotCSENV>()->windDirection;
}

}  // namespace
