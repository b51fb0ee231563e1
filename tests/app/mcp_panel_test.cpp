// The bundled mode control panel as the trainer loads it: every hotspot and
// element the on-screen panel uses, where the pictures draw them, the
// pictures themselves, and the on-screen panel showing its block on it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bundled_panel.h"
#include "exec/fixed_text.h"
#include "io/cio_mcp.h"
#include "io/cspmcp.h"
#include "mcp_panel.h"
#include "support/message_capture.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/core/panel_free.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/panel_sort.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/draw/bitmap_table.h"
#include "windows/yrda/files/bmp_decode.h"
#include "windows/yrda/files/panel_file.h"
#include "windows/yrda/hotspots/hotspot_actions.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"

// Loads the bundled mode control panel and checks it from three sides: its hotspots, elements and
// rectangles against the description, its picture files for format and size, and the on-screen
// panel's output. For the last, the test fills the global block cioMCP, calls cSPMCP and reads
// back element states and hotspot enables. The block is shared global state, so the test keeps a
// copy and puts it back. The name lists are independent of the description, so a name lost from
// both panel file and description is still noticed.
extern CIO_MCP cioMCP;
extern CSPMCP cSPMCP;

namespace {

using bundled::kPanelFolder;
using bundled::ReadFile;
namespace mcp = panelart::mcp;

// Every hotspot and element of the panel by name, written out here rather
// than taken from the description, so one the description loses is missed.
const std::vector<std::string> kHotspots = {"N1_Sw",
                                            "Speed_Sw",
                                            "Change_Over_Sw",
                                            "Speed_Intv_Sw",
                                            "Alt_Intv_Sw",
                                            "LNav_Sw",
                                            "VNav_Sw",
                                            "Lvl_Chg_Sw",
                                            "Hdg_Sel_Sw",
                                            "VS_Sw",
                                            "Alt_Hld_Sw",
                                            "Vor_Loc_Sw",
                                            "App_Sw",
                                            "Cmd_Engage_Sw_A",
                                            "Cmd_Engage_Sw_B",
                                            "Cws_Engage_Sw_A",
                                            "Cws_Engage_Sw_B",
                                            "LeftFDOn",
                                            "LeftFDOff",
                                            "RightFDOn",
                                            "RightFDOff",
                                            "AT_Arm_Sw_Arm",
                                            "AT_Arm_Sw_Off",
                                            "AP_Disengage_Sw",
                                            "SpdKnobDelta_Inc",
                                            "SpdKnobDelta_Dec",
                                            "HeadingKnobDelta_Inc",
                                            "HeadingKnobDelta_Dec",
                                            "AltKnobDelta_Inc",
                                            "AltKnobDelta_Dec",
                                            "VSKnobDelta_UP",
                                            "VSKnobDelta_DN",
                                            "LeftCourseKnobDelta_Incr",
                                            "LeftCourseKnobDelta_Dec",
                                            "RightCourseKnobDelta_Inc",
                                            "RightCourseKnobDelta_Dec",
                                            "Bank_Angle10",
                                            "Bank_Angle15",
                                            "Bank_Angle20",
                                            "Bank_Angle25",
                                            "Bank_Angle30",
                                            "BANK_KNOB_INC",
                                            "BANK_KNOB_DEC"};
// Some names, such as AT_Arm_Sw_Off and AP_Disengage_Sw, are in both lists. Hotspots and elements
// are counted and looked up separately, so each list needs its own entry.
const std::vector<std::string> kElements = {
    "CRS_100",       "CRS_10",          "CRS_1",       "HDG_100",       "HDG_10",        "HDG_1",
    "ALT_10000",     "ALT_1000",        "ALT_100",     "ALT_10",        "ALT_1",         "VS_10000",
    "VS_1000",       "VS_100",          "VS_10",       "VS_1",          "RCRS_100",      "RCRS_10",
    "RCRS_1",        "IAS_1000",        "IAS_100",     "IAS_10",        "IAS_1",         "N1_Light",
    "Speed_Light",   "Lvl_Chg_Light",   "VNav_Light",  "Hdg_Sel_Light", "LNav_Light",    "Vor_Loc_Light",
    "App_Light",     "Alt_Hld_Light",   "VS_Light",    "Cmd_Light_A",   "Cmd_Light_B",   "LeftFD_Light",
    "RightFD_Light", "AT_Arm_Light",    "Cws_Light_A", "Cws_Light_B",   "AT_Arm_Sw_Off", "LeftFDSw",
    "RightFDSw",     "AP_Disengage_Sw", "BANK_KNOB",   "SPD_INTV_BTN",  "ALT_INTV_BTN",  "CWSA_CVR",
    "CWSB_CVR"};

class BundledMcpPanel : public bundled::PanelTest {
 protected:
  BundledMcpPanel() : PanelTest(mcp::kPanelName) {}
};

TEST_F(BundledMcpPanel, LoadsWithoutAMessageWithEveryHotspotAndElementWhereThePicturesDrawThem) {
  // Loading has already happened when the test body starts, so messages raised by it would be in
  // the capture now.
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
  // The panel file is generated; a change to the description fails here until the file is written
  // again.
  EXPECT_EQ(ReadFile(kPanelFolder + "/" + mcp::kPanelFile), panelart::PanelFileText(mcp::Record()))
      << "write data/panels/mcp.yrd again: panelart --panel-file MCP";
  EXPECT_EQ(panel->design.right - panel->design.left, mcp::kPanelWidth);
  EXPECT_EQ(panel->design.bottom - panel->design.top, mcp::kPanelHeight);
  // The count and the lookups work together: the lookups find a missing name, and the count shows
  // a hotspot that the list does not have.
  EXPECT_EQ(panel->hotspotCount, static_cast<int32_t>(kHotspots.size()));
  for (const std::string& name : kHotspots)
    EXPECT_NE(YRDAfindHotspot(top, mcp::kPanelName, name.c_str()), nullptr) << name;
  EXPECT_EQ(panel->elementCount, static_cast<int32_t>(kElements.size()));
  for (const std::string& name : kElements)
    EXPECT_NE(YRDAfindElement(top, mcp::kPanelName, name.c_str()), nullptr) << name;
  // A button is pressed where it is drawn, and shows its pressed picture there.
  for (const mcp::Button& b : mcp::Buttons()) {
    const YRDA_HOTSPOT* h = YRDAfindHotspot(top, mcp::kPanelName, b.name.c_str());
    ASSERT_NE(h, nullptr) << b.name;
    const YRDA_LTRB& r = h->rectDesign;
    // The description stores a corner with width and height, the hotspot two corners: a button at
    // x 10 with width 30 must run from 10 to 40.
    EXPECT_EQ((std::vector<int32_t>{r.left, r.top, r.right, r.bottom}),
              (std::vector<int32_t>{b.rect.x, b.rect.y, b.rect.x + b.rect.w, b.rect.y + b.rect.h}))
        << b.name;
    // For these buttons the second action object is the bitmap set with the pressed picture; it is
    // stored untyped, hence the cast.
    const auto* pressed = static_cast<const YRDA_BITMAPSET*>(h->actionObjects[1]);
    ASSERT_NE(pressed, nullptr) << b.name;
    EXPECT_EQ(TextView(pressed->memberNames[0]), mcp::kPressedBitmap) << b.name;
    // The pressed picture is as large as the whole panel, so the source position in it equals the
    // button's position on the panel. An offset would show the wrong part when the button is
    // pressed.
    EXPECT_EQ(pressed->sourceDesign.x, b.rect.x) << b.name;
    EXPECT_EQ(pressed->sourceDesign.y, b.rect.y) << b.name;
  }
  // Window digits start blank.
  EXPECT_EQ(State("ALT_1"), kMcpDigitBlank);
}

// The hit test takes no point on a hotspot's edge: a knob's two halves
// overlap, so that every point across the knob, its middle included, turns
// it by a click or the wheel.
TEST_F(BundledMcpPanel, EveryPointAcrossAKnobTurnsIt) {
  // Strict on all four sides, like the hit test: with edges at 10 and 20, x = 11 is inside and x =
  // 10 is not. Two halves that merely touched would leave a dead line between them.
  auto inside = [](const YRDA_HOTSPOT* h, int32_t x, int32_t y) {
    const YRDA_LTRB& r = h->rectDesign;
    return r.left < x && x < r.right && r.top < y && y < r.bottom;
  };
  for (const mcp::Knob& k : mcp::Knobs()) {
    const YRDA_HOTSPOT* up = YRDAfindHotspot(top, mcp::kPanelName, k.up.c_str());
    const YRDA_HOTSPOT* down = YRDAfindHotspot(top, mcp::kPanelName, k.down.c_str());
    ASSERT_TRUE(up && down) << k.up;
    // Stays two pixels inside the radius at either end, clear of the outer edges. A radius of 20
    // gives offsets from -18 to 18, with the middle at 0.
    for (int32_t d = -k.radius + 2; d <= k.radius - 2; ++d) {
      // Wheels are walked from top to bottom and other knobs from left to right, the direction in
      // which their two halves lie.
      const int32_t x = k.wheel ? k.cx : k.cx + d, y = k.wheel ? k.cy + d : k.cy;
      // One half is enough, and in the overlap both may match; only a point in neither half is an
      // error.
      EXPECT_TRUE(inside(up, x, y) || inside(down, x, y)) << k.up << " at " << x << "," << y;
    }
  }
}

// The pressed and lit pictures must have the background's size, since parts of them are shown at
// the same coordinates; the parts picture has a size of its own.
TEST(BundledMcpPictures, Are8BitPaletteBitmapsOfTheirSizes) {
  const struct {
    const char* file;
    int width, height;
  } pictures[] = {{mcp::kBackgroundBitmap, mcp::kPanelWidth, mcp::kPanelHeight},
                  {mcp::kPressedBitmap, mcp::kPanelWidth, mcp::kPanelHeight},
                  {mcp::kLitBitmap, mcp::kPanelWidth, mcp::kPanelHeight},
                  {mcp::kPartsBitmap, mcp::kPartsWidth, mcp::kPartsHeight}};
  for (const auto& p : pictures) {
    std::ifstream in(kPanelFolder + "/" + p.file, std::ios::binary);
    ASSERT_TRUE(in) << p.file;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    YRDA_BITMAP picture{};
    ASSERT_EQ(YRDAbmpDecode(bytes.data(), bytes.size(), nullptr, &picture), YrdaBmpResult::kOk) << p.file;
    EXPECT_EQ(picture.bitCount, 8) << p.file;
    EXPECT_EQ(picture.width, p.width) << p.file;
    EXPECT_EQ(picture.height, p.height) << p.file;
    // Reached only after a successful decode; the pixel data belongs to the caller then and has to
    // be freed for each picture.
    YRDAfree(picture.data);
  }
}

// The on-screen panel on the bundled panel: window texts as digit states,
// lamps, switches, the bank selector and the options.
TEST_F(BundledMcpPanel, TheOnScreenPanelShowsItsBlock) {
  // A reference, not a copy: writes to b go straight into the global block that the on-screen
  // panel reads.
  CioMcpFields& b = cioMCP;
  const CioMcpFields saved = b;
  // Everything starts from zero, so lamps, switches and options not set below count as off or not
  // fitted, whatever the block held before.
  b = CioMcpFields{};
  // Copies the characters without the terminating zero, because the windows are fixed-width fields
  // and not C strings.
  auto text = [](char* field, const char* t) { std::memcpy(field, t, std::strlen(t)); };
  // With Mach shown, this text is expected as a blank, the decimal point, 7 and 8, that is .78;
  // the last 0 does not appear.
  text(b.speedWindow, " 780");
  b.machShown = 1;
  // The first character is a sign code and not a digit: here it gives the sign for a descent,
  // followed by a blank and 800.
  text(b.vsWindow, "1 800");
  text(b.altitudeWindow, "   50");
  // A leading zero is a digit and shows as 0, unlike the leading spaces in the altitude, which
  // show as blanks.
  text(b.headingWindow, "045");
  text(b.courseLWindow, "   ");
  text(b.courseRWindow, "359");
  b.hdgSelLamp = 1;
  b.vnavLamp = 2;  // no lamp state: the element keeps its state
  // Both lamps are lit in the block but the second button is covered, so only Cws_Light_A may come
  // on, and CWSB_CVR shows the cover.
  b.cwsLamp[0] = b.cwsLamp[1] = 1;
  b.cwsCovered[1] = 1;
  b.fdLeftSwitch = 1;
  // Index 1 is expected as knob state 3, while index 4, used further down, is state 0: the states
  // run against the order of the block.
  b.bank[1] = 1;
  b.spdIntvFitted = 1;
  ASSERT_EQ(cSPMCP.Update(), 1);
  const std::vector<std::pair<const char*, int32_t>> expected = {{"IAS_1000", kMcpDigitBlank},
                                                                 {"IAS_100", kMcpDecimalPointState},
                                                                 {"IAS_10", 7},
                                                                 {"IAS_1", 8},
                                                                 {"VS_10000", kMcpSignDownState},
                                                                 {"VS_1000", kMcpDigitBlank},
                                                                 {"VS_100", 8},
                                                                 {"VS_1", 0},
                                                                 {"ALT_10000", kMcpDigitBlank},
                                                                 {"ALT_10", 5},
                                                                 {"ALT_1", 0},
                                                                 {"HDG_100", 0},
                                                                 {"HDG_10", 4},
                                                                 {"CRS_1", kMcpDigitBlank},
                                                                 {"RCRS_100", 3},
                                                                 {"Hdg_Sel_Light", 1},
                                                                 {"VNav_Light", 0},
                                                                 {"Cws_Light_A", 1},
                                                                 {"Cws_Light_B", 0},
                                                                 {"LeftFDSw", 1},
                                                                 {"RightFDSw", 0},
                                                                 {"BANK_KNOB", 3},
                                                                 {"SPD_INTV_BTN", 1},
                                                                 {"ALT_INTV_BTN", 0},
                                                                 {"CWSB_CVR", 1}};
  // Each pair is checked with a non-fatal expectation that prints the element's name, so one run
  // lists all the wrong elements.
  for (const auto& [element, state] : expected) EXPECT_EQ(State(element), state) << element;

  // The sign of a climb; without a position set the selector stands at 30.
  b.vsWindow[0] = kMcpVsSignUp;
  // Clears the only position that was set, so the next update finds none and has to fall back.
  b.bank[1] = 0;
  ASSERT_EQ(cSPMCP.Update(), 1);
  EXPECT_EQ(State("VS_10000"), kMcpSignUpState);
  EXPECT_EQ(State("BANK_KNOB"), 0);
  // The fallback is written back into the block, not just drawn on the knob. The unary plus
  // promotes the value to int, so a failure prints a number.
  EXPECT_EQ(+b.bank[4], 1);

  // Buttons the options leave out take no presses.
  ASSERT_EQ(cSPMCP.Init(), 1);
  // The two options are swapped compared with the first update, so the result cannot be left over
  // from the earlier settings.
  b.spdIntvFitted = 0;
  b.altIntvFitted = 1;
  ASSERT_EQ(cSPMCP.Frame(), 1);
  EXPECT_EQ(YRDAhotspotIsEnabled(top, mcp::kPanelName, "Speed_Intv_Sw"), 0);
  EXPECT_EQ(YRDAhotspotIsEnabled(top, mcp::kPanelName, "Alt_Intv_Sw"), 1);
  // The second button's cover is still set from above, so it takes no presses, while the uncovered
  // first one does.
  EXPECT_EQ(YRDAhotspotIsEnabled(top, mcp::kPanelName, "Cws_Engage_Sw_B"), 0);
  EXPECT_EQ(YRDAhotspotIsEnabled(top, mcp::kPanelName, "Cws_Engage_Sw_A"), 1);
  // Puts back the block as it was before the test, so that later users of the global do not see
  // these values.
  b = saved;
}

}  // namespace
