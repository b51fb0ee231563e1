// The bundled EFIS control panel as the trainer loads it: every hotspot and
// element the on-screen panel uses, the pictures, and the on-screen panel
// showing its block's positions on it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bundled_panel.h"
#include "ecp_panel.h"
#include "exec/fixed_text.h"
#include "io/cio_ecp.h"
#include "io/cspecp.h"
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

// Checks the EFIS control panel from three sides: the loaded panel against the description its
// file is written from and against name lists kept here, its pictures as decoded bitmaps, and the
// states its elements take from the switch block. In the last, the test writes the block's bytes
// in cioECP_L, cSPECP_L.Update() turns them into element states, and State() reads those back from
// the loaded panel. Init() has to succeed on that panel before the first Update().
extern CIO_ECP cioECP_L;
extern CSPECP cSPECP_L;

namespace {

using bundled::kPanelFolder;
using bundled::ReadFile;
namespace ecp = panelart::ecp;

// Written out here rather than taken from the description, so one the
// description loses is missed.
const std::vector<std::string> kHotspots = {"Mins_Radio",
                                            "Mins_Baro",
                                            "Baro_IN",
                                            "Baro_HPA",
                                            "LeftRadioSwVor1",
                                            "LeftRadioSwOff",
                                            "LeftRadioSwAdf1",
                                            "RightRadioSwVor1",
                                            "RightRadioSwOff",
                                            "RightRadioSwAdf1",
                                            "App_Mode_Selected",
                                            "VOR_Mode_Selected",
                                            "Map_Mode_Selected",
                                            "Plan_Mode_Selected",
                                            "MODE_DEC",
                                            "MODE_INC",
                                            "Range5Miles",
                                            "Range10Miles",
                                            "Range20Miles",
                                            "Range40Miles",
                                            "Range80Miles",
                                            "Range160Miles",
                                            "Range320Miles",
                                            "Range640Miles",
                                            "Range_Dec",
                                            "Range_Inc",
                                            "MinsDelta_Inc",
                                            "MinsDelta_Dec",
                                            "BaroDelta_Inc",
                                            "BaroDelta_Dec",
                                            "MinsRst",
                                            "BaroStd",
                                            "ModeCtr",
                                            "RangeTfc",
                                            "Mtrs",
                                            kEcpFpvHotspot,
                                            "Wxr",
                                            "Sta",
                                            "Wpt",
                                            "Arpt",
                                            "Data",
                                            "Pos",
                                            "Terr"};
const std::vector<std::string> kElements = {"Mins",  "Baro",         "LeftRadioSw", "MODE",
                                            "Range", "RightRadioSw", "ADF1_inop",   "ADF2_inop"};

class BundledEcpPanel : public bundled::PanelTest {
 protected:
  // The base class stores the pointer, not a copy, so the name has to outlive the fixture.
  BundledEcpPanel() : PanelTest(ecp::kPanelName) {}
};

TEST_F(BundledEcpPanel, LoadsWithoutAMessageWithEveryHotspotAndElement) {
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
  // The whole text is compared, so a hand edit of the panel file fails even where the loaded panel
  // would look the same. A file that cannot be read comes back empty and fails here too.
  EXPECT_EQ(ReadFile(kPanelFolder + "/" + ecp::kPanelFile), panelart::PanelFileText(ecp::Record()))
      << "write data/panels/ecpl.yrd again: panelart --panel-file ECPL";
  EXPECT_EQ(panel->design.right - panel->design.left, ecp::kPanelWidth);
  EXPECT_EQ(panel->design.bottom - panel->design.top, ecp::kPanelHeight);
  // The loop finds each listed name and the equal count rules out a hotspot the list does not
  // know, so adding one to the panel means adding it to kHotspots as well.
  EXPECT_EQ(panel->hotspotCount, static_cast<int32_t>(kHotspots.size()));
  for (const std::string& name : kHotspots)
    EXPECT_NE(YRDAfindHotspot(top, ecp::kPanelName, name.c_str()), nullptr) << name;
  EXPECT_EQ(panel->elementCount, static_cast<int32_t>(kElements.size()));
  for (const std::string& name : kElements)
    EXPECT_NE(YRDAfindElement(top, ecp::kPanelName, name.c_str()), nullptr) << name;
}

TEST(BundledEcpPictures, Are8BitPaletteBitmapsOfTheirSizes) {
  const struct {
    const char* file;
    int width, height;
  } pictures[] = {{ecp::kBackgroundBitmap, ecp::kPanelWidth, ecp::kPanelHeight},
                  {ecp::kPressedBitmap, ecp::kPanelWidth, ecp::kPanelHeight},
                  {ecp::kPartsBitmap, ecp::kPartsWidth, ecp::kPartsHeight}};
  for (const auto& p : pictures) {
    std::ifstream in(kPanelFolder + "/" + p.file, std::ios::binary);
    ASSERT_TRUE(in) << p.file;
    // The extra parentheses round the first iterator keep this from being read as a function
    // declaration. The file is opened as binary because text mode may change line-end bytes inside
    // the picture.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    YRDA_BITMAP picture{};
    ASSERT_EQ(YRDAbmpDecode(bytes.data(), bytes.size(), nullptr, &picture), YrdaBmpResult::kOk) << p.file;
    EXPECT_EQ(picture.bitCount, 8) << p.file;
    EXPECT_EQ(picture.width, p.width) << p.file;
    EXPECT_EQ(picture.height, p.height) << p.file;
    YRDAfree(picture.data);
  }
}

TEST_F(BundledEcpPanel, TheOnScreenPanelShowsItsBlock) {
  CioEcpFields& b = cioECP_L;
  const CioEcpFields saved = b;
  ASSERT_EQ(cSPECP_L.Init(), 1);
  b = CioEcpFields{};
  b.minimumsBaro = 1;
  b.baroHpa = 1;
  b.leftAdf = 1;
  b.rightVor = 1;
  b.pln = 1;
  b.range[6] = 1;
  b.adf2Inop = 1;
  ASSERT_EQ(cSPECP_L.Update(), 1);
  // A selector's state is the place of its set byte: range[6] gives 6 and pln gives 3. The two
  // radio selectors get different bytes, so one that read the other's would show: leftAdf gives 1,
  // rightVor gives 2. ADF1_inop stays 0 because only adf2Inop is set.
  const std::vector<std::pair<const char*, int32_t>> expected = {
      {"Mins", 1}, {"Baro", 1},  {"LeftRadioSw", 1}, {"RightRadioSw", 2},
      {"MODE", 3}, {"Range", 6}, {"ADF1_inop", 0},   {"ADF2_inop", 1}};
  for (const auto& [element, state] : expected) EXPECT_EQ(State(element), state) << element;
  // The first set byte of a selector wins.
  b.app = 1;
  // range[6] and pln are still set from the first round, so both selectors now have two set bytes:
  // 3 must win over 6, and app, state 0, over pln, state 3.
  b.range[3] = 1;
  // leftAdf was the left selector's only set byte, so after this it has no position at all, and
  // Update() must still return 1.
  b.leftAdf = 0;
  ASSERT_EQ(cSPECP_L.Update(), 1);
  EXPECT_EQ(State("MODE"), 0);
  EXPECT_EQ(State("Range"), 3);
  EXPECT_EQ(State("LeftRadioSw"), 1) << "no position set: the element keeps its state";
  // The block is a global that outlives the test, so it gets its former fields back.
  b = saved;
}

}  // namespace
