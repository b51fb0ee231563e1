// The cockpit panel clients' names headers: each is the text the picture
// tool writes from the panels' descriptions, and every name in it, and every
// hotspot row a client binds, is a record of the client's panels as the
// panel library loads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_paths.h"
#include "bundled_panel.h"
#include "exec/fixed_text.h"
#include "io/cspadf.h"
#include "io/cspnav.h"
#include "io/cspwrp_vusk.h"
#include "panel_names.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"

extern CSPADF cSPADF_L;
extern CSPNAV cSPNAVL;
extern CSPNAV cSPNAVR;
extern CSPWRP_VUSK cSPWRP_VUSK;

namespace {

using bundled::ReadFile;

const std::string kHeaderFolder = TARVEN_SOURCE_ROOT "/src/io/panel_names/";

// The names a header's constants give, panels apart.
struct HeaderNames {
  std::vector<std::string> panels, names;
};

HeaderNames NamesOfHeader(const std::string& text) {
  HeaderNames out;
  const std::string lead = "constexpr const char* k";
  for (size_t at = text.find(lead); at != std::string::npos; at = text.find(lead, at + 1)) {
    const size_t open = text.find('"', at), close = text.find('"', open + 1);
    const std::string constant = text.substr(at + lead.size() - 1, text.find(' ', at + lead.size()) - at - 1);
    const std::string name = text.substr(open + 1, close - open - 1);
    (constant.rfind("kPanel_", 0) == 0 ? out.panels : out.names).push_back(name);
  }
  return out;
}

TEST(CockpitPanelNames, HeadersAreWhatThePictureToolWrites) {
  for (const panelart::PanelNamesHeader& h : panelart::NamesHeaders()) {
    const std::string text = ReadFile(kHeaderFolder + h.file);
    EXPECT_EQ(text, panelart::NamesHeaderText(h))
        << "write src/io/panel_names/" << h.file << " again: panelart --names " << h.file;
    // A constant per panel (the CDU's layouts share one) and names besides.
    std::vector<std::string> panels;
    for (const panelart::DescribedPanel& p : h.panels)
      if (panels.empty() || panels.back() != p.name) panels.push_back(p.name);
    const HeaderNames names = NamesOfHeader(text);
    EXPECT_EQ(names.panels, panels) << h.file;
    EXPECT_FALSE(names.names.empty()) << h.file;
  }
}

TEST(CockpitPanelNames, PanelFilesAreWhatThePictureToolWrites) {
  for (const panelart::CockpitPanel& p : panelart::CockpitPanels()) {
    const panelart::PanelRecord record = p.record(0);
    EXPECT_EQ(ReadFile(TARVEN_SOURCE_ROOT "/data/panels/" + record.file), panelart::PanelFileText(record))
        << "write data/panels/" << record.file << " again: panelart --panel-file " << p.name;
  }
}

TEST(CockpitPanelNames, ConstantsAndRecordsReadAsTheHeaderWritesThem) {
  const struct {
    const char* name;
    const char* constant;
  } constants[] = {{"N1_Sw", "kN1_Sw"}, {"1", "k1"}, {"P_M", "kP_M"}, {"A/B c", "kA_B_c"}, {"", "k"}};
  for (const auto& c : constants) EXPECT_EQ(panelart::NameConstant(c.name), c.constant) << c.name;

  const panelart::PanelFileNames names = panelart::NamesInPanelFile(
      "@YRDA:@BMAP_001:@HOTS_002:@ELEM_001\n"
      "@HOTS_000:{Knob_Inc}:N,1,2,3,4,@N,@N,@N\n"
      "@HOTS_001:{Broken:N,1,2,3,4\n"
      "@ELEM_000:{Lamp}:N,1,2,@D,@BMAP_000\n"
      "@SLDR_000:{Lever},V,1,2,3,0,100,@D,@BMAP_000,0,0\n"
      "@DRAWREGION_000:{Screen}:1,2,3,4\n"
      "@TEXT_000:{Line}:1,2\n"
      "@HOTS_002:{Last}:N,1,2,3,4,@N,@N,@N");
  EXPECT_EQ(names.hotspots, (std::vector<std::string>{"Knob_Inc", "Last"}));
  EXPECT_EQ(names.elements, std::vector<std::string>{"Lamp"});
  EXPECT_EQ(names.sliders, std::vector<std::string>{"Lever"});
  EXPECT_EQ(names.drawRegions, std::vector<std::string>{"Screen"});
}

class BundledCockpitPanels : public bundled::PanelTest {
 protected:
  BundledCockpitPanels() : PanelTest("MCP") {}

  // A record of any kind of the named panel.
  bool Holds(const std::string& panelName, const std::string& name) {
    const char* p = panelName.c_str();
    if (YRDAfindHotspot(top, p, name.c_str()) || YRDAfindElement(top, p, name.c_str()) ||
        YRDAfindSlider(top, p, name.c_str()))
      return true;
    const YRDA_PANEL* loaded = YRDAfindPanel(top, p);
    for (int32_t i = 0; loaded && i < loaded->drawRegionCount; ++i)
      if (TextEqualNoCase(loaded->drawRegions[i].name, name)) return true;
    return false;
  }
};

TEST_F(BundledCockpitPanels, HoldEveryNameTheClientsBind) {
  for (const panelart::PanelNamesHeader& h : panelart::NamesHeaders()) {
    const HeaderNames names = NamesOfHeader(ReadFile(kHeaderFolder + h.file));
    for (const std::string& panelName : names.panels)
      EXPECT_NE(YRDAfindPanel(top, panelName.c_str()), nullptr) << panelName;
    for (const std::string& name : names.names) {
      // The bundled CDU is the data set's keyboard layout; another layout's
      // keys are on the panel file its description writes for that layout.
      bool held = false;
      for (const panelart::DescribedPanel& p : h.panels) {
        if (p.layout == 0) {
          held = held || Holds(p.name, name);
        } else {
          const panelart::PanelFileNames other =
              panelart::NamesInPanelFile(panelart::DescribedPanelFileText(p));
          for (const std::string& hotspot : other.hotspots) held = held || hotspot == name;
        }
      }
      EXPECT_TRUE(held) << h.file << ": " << name;
    }
  }
  // The clients that bind their hotspots as rows.
  const struct {
    const PanelClient& client;
    const char* panel;
  } clients[] = {{cSPADF_L, kAdfPanelName},
                 {cSPNAVL, kNav1PanelName},
                 {cSPNAVR, kNav2PanelName},
                 {cSPWRP_VUSK, kWrpPanelName}};
  for (const auto& c : clients) {
    EXPECT_FALSE(c.client.BoundRows().empty()) << c.panel;
    for (const HotspotRow& row : c.client.BoundRows())
      EXPECT_NE(YRDAfindHotspot(top, c.panel, row.hotspot), nullptr) << c.panel << " " << row.hotspot;
  }
}

// The lesson panel of highlight styles loads whole (a comma in a tooltip
// would end the record early) with one always-shown sample per style.
TEST_F(BundledCockpitPanels, HighlightStylesPanelShowsEveryStyleAlways) {
  for (int style = 1; style <= 16; ++style) {
    const std::string name = "Style" + std::to_string(style);
    const YRDA_HOTSPOT* h = YRDAfindHotspot(top, "HILITE", name.c_str());
    ASSERT_NE(h, nullptr) << name;
    EXPECT_EQ(h->highlightStyle, style) << name;
    EXPECT_EQ(h->highlightMode, 1) << name;
    EXPECT_NE(h->tooltip[0], '\0') << name;
  }
  const YRDA_HOTSPOT* text = YRDAfindHotspot(top, "HILITE", "Style10");
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->highlightText, "CLICK");
  EXPECT_TRUE(messages.Texts().empty()) << ::testing::PrintToString(messages.Texts());
}

}  // namespace
