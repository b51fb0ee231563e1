// The bundled weather-radar control panel as the trainer loads it: every
// hotspot and element the on-screen panel uses, its pictures, its place in
// the cockpit layout, and the lamps showing the block.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bundled_panel.h"
#include "exec/fixed_text.h"
#include "io/cio_wrp_vusk.h"
#include "io/cspwrp_vusk.h"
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
#include "windows/yrda/hotspots/hotspot_geometry.h"
#include "wrp_panel.h"

extern CIO_WRP_VUSK cioWRP_VUSK;
extern CSPWRP_VUSK cSPWRP_VUSK;

namespace {

using bundled::kPanelFolder;
using bundled::ReadFile;
namespace wrp = panelart::wrp;

// Written out here rather than taken from the description, so one the
// description loses is missed.
const std::vector<std::string> kHotspots = {"WxtBtnL",      "WxBtnL",       "MapBtnL",      "IdntBtnL",
                                            "TfrBtnL",      "WxtBtnR",      "WxBtnR",       "MapBtnR",
                                            "IdntBtnR",     "TfrBtnR",      "TestBtn",      "GainKnbL_Inc",
                                            "GainKnbL_Dec", "GainKnbR_Inc", "GainKnbR_Dec", "TiltKnbL_Inc",
                                            "TiltKnbL_Dec", "TiltKnbR_Inc", "TiltKnbR_Dec"};
const std::vector<std::string> kElements = {"GainUncalibratedLightL", "GainUncalibratedLightR"};

// The test bodies do no loading themselves; they rely on the base class having loaded the panel of
// this name.
class BundledWrpPanel : public bundled::PanelTest {
 protected:
  BundledWrpPanel() : PanelTest(wrp::kPanelName) {}
};

TEST_F(BundledWrpPanel, LoadsWithoutAMessageWithEveryHotspotAndElement) {
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
  // The file's text must equal what the description generates, character for character, so a
  // change to either one alone fails until the file is written again.
  EXPECT_EQ(ReadFile(kPanelFolder + "/" + wrp::kPanelFile), panelart::PanelFileText(wrp::Record()))
      << "write data/panels/wrp_vusk.yrd again: panelart --panel-file WRP_VUSK";
  EXPECT_EQ(panel->design.right - panel->design.left, wrp::kPanelWidth);
  EXPECT_EQ(panel->design.bottom - panel->design.top, wrp::kPanelHeight);
  // The count catches a hotspot the panel has beyond the list, which the search by name below
  // would not notice.
  EXPECT_EQ(panel->hotspotCount, static_cast<int32_t>(kHotspots.size()));
  for (const std::string& name : kHotspots)
    EXPECT_NE(YRDAfindHotspot(top, wrp::kPanelName, name.c_str()), nullptr) << name;
  EXPECT_EQ(panel->elementCount, static_cast<int32_t>(kElements.size()));
  for (const std::string& name : kElements)
    EXPECT_NE(YRDAfindElement(top, wrp::kPanelName, name.c_str()), nullptr) << name;
}

TEST(BundledWrpPictures, Are8BitPaletteBitmapsOfThePanelsSize) {
  for (const char* file : {wrp::kBackgroundBitmap, wrp::kPressedBitmap, wrp::kLitBitmap}) {
    // Binary mode keeps the bytes as they are on platforms that translate line ends.
    std::ifstream in(kPanelFolder + "/" + file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    YRDA_BITMAP picture{};
    // A failed decode ends the test here, before the picture's fields are read.
    ASSERT_EQ(YRDAbmpDecode(bytes.data(), bytes.size(), nullptr, &picture), YrdaBmpResult::kOk) << file;
    EXPECT_EQ(picture.bitCount, 8) << file;
    EXPECT_EQ(picture.width, wrp::kPanelWidth) << file;
    EXPECT_EQ(picture.height, wrp::kPanelHeight) << file;
    // The decoded pixels are the caller's to free. The checks above are EXPECTs, so a wrong size
    // still reaches this line.
    YRDAfree(picture.data);
  }
}

TEST_F(BundledWrpPanel, TheLampsShowTheBlock) {
  CioWrpFields& b = cioWRP_VUSK;
  // The block is a program-wide object, so its fields are copied here and put back at the end for
  // the tests that follow.
  const CioWrpFields saved = b;
  ASSERT_EQ(cSPWRP_VUSK.Init(), 1);
  // Lighting one side at a time shows up swapped lamps; the last pair shows that a lit lamp goes
  // out again.
  for (const auto& [left, right] : std::vector<std::pair<uint8_t, uint8_t>>{{1, 0}, {0, 1}, {0, 0}}) {
    b.uncalibratedLamp[0] = left;
    b.uncalibratedLamp[1] = right;
    ASSERT_EQ(cSPWRP_VUSK.Update(), 1);
    EXPECT_EQ(State("GainUncalibratedLightL"), left);
    EXPECT_EQ(State("GainUncalibratedLightR"), right);
  }
  b = saved;
}

// The cockpit layout places the panel at its design size; no two panels of
// the layout overlap and all lie on the 1280 x 1024 screen.
TEST(BundledCockpitLayout, ThePanelsLieSideBySideOnTheScreen) {
  std::istringstream set(ReadFile(kPanelFolder + "/panelset.cfg"));
  struct Placed {
    std::string name;
    int x, y, w, h;
  };
  std::vector<Placed> placed;
  // The placements of the first layout, "Cockpit"; the set holds others after it.
  for (std::string line; std::getline(set, line);) {
    // A result of 0 from rfind with position 0 means the line starts with the text.
    if (line.rfind("@CONFIG001", 0) == 0) break;
    if (line.rfind("@YRDA0", 0) != 0) continue;
    Placed p;
    // With the commas turned into blanks, the stream operators below can split the fields.
    std::replace(line.begin(), line.end(), ',', ' ');
    // Parsing starts after the first colon. Without one, npos + 1 wraps to 0 and the whole line is
    // parsed.
    std::istringstream fields(line.substr(line.find(':') + 1));
    ASSERT_TRUE(fields >> p.name >> p.x >> p.y >> p.w >> p.h) << line;
    placed.push_back(p);
  }
  // The loop alone would pass if the layout did not contain this panel at all.
  bool wrpPlaced = false;
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& a = placed[i];
    // The far edges may touch the limit: x 880 with width 400 gives 1280 and passes, x 881 fails.
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= 1280 && a.y + a.h <= 1024) << a.name;
    if (a.name == wrp::kPanelName) {
      wrpPlaced = true;
      EXPECT_EQ(a.w, wrp::kPanelWidth);
      EXPECT_EQ(a.h, wrp::kPanelHeight);
    }
    // Starting at i + 1 takes each pair once and never compares a panel with itself.
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const Placed& b = placed[j];
      // Overlap needs both axes to intersect, and the strict comparisons let neighbours share an
      // edge: a panel at x 0 with width 640 and one at x 640 do not overlap, as 640 < 640 is
      // false.
      EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
          << a.name << " overlaps " << b.name;
    }
  }
  EXPECT_TRUE(wrpPlaced);
}

}  // namespace
