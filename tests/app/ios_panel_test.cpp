// The instructor station's bundled panels as the trainer loads them: their
// files are the ones the picture tool writes, every name the station binds
// or fills is on them, and the cockpit layout shows the toolbar beside the
// cockpit without covering the CDU, the MCP or the display units.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bundled_panel.h"
#include "exec/fixed_text.h"
#include "ios/ios_names.h"
#include "ios/ios_station.h"
#include "ios_panels.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/draw/bitmap_table.h"
#include "windows/yrda/files/bmp_decode.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"
#include "windows/yrda/window/list_boxes.h"

namespace {

using bundled::kPanelFolder;
using bundled::ReadFile;

// Holds the instructor station's panels to three sources: the picture tool's descriptions, which
// give each panel's file, size and buttons; the station's own name tables, whose names must be
// found on their panels; and the first layout of panelset.cfg. The fixture names the toolbar
// panel, but its tests look panels up by name from `top`, since the whole set is loaded at once.
// The picture and layout tests read their files directly and load no panels.
class BundledIosPanels : public bundled::PanelTest {
 protected:
  BundledIosPanels() : PanelTest(kIosToolbarPanel) {}
};

TEST_F(BundledIosPanels, AreTheFilesThePictureToolWritesAndLoadWithoutAMessage) {
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
  for (const panelart::ios::Panel& p : panelart::ios::Panels()) {
    EXPECT_EQ(ReadFile(kPanelFolder + "/" + p.file), panelart::PanelFileText(panelart::ios::Record(p)))
        << "write data/panels/" << p.file << " again: panelart --panel-file " << p.name;
    const YRDA_PANEL* loaded = YRDAfindPanel(top, p.name);
    ASSERT_NE(loaded, nullptr) << p.name;
    EXPECT_EQ(loaded->design.right - loaded->design.left, p.width) << p.name;
    EXPECT_EQ(loaded->design.bottom - loaded->design.top, p.height) << p.name;
    // The pop-ups open over the cockpit's panels without closing them.
    if (std::string(p.name) != kIosToolbarPanel) {
      EXPECT_EQ(loaded->overlap, 1) << p.name;
    }
    // Each button with its tooltip and a look for each of its states.
    for (const panelart::ios::Button& b : p.buttons) {
      const YRDA_HOTSPOT* h = YRDAfindHotspot(top, p.name, b.name.c_str());
      ASSERT_NE(h, nullptr) << b.name;
      EXPECT_STREQ(h->tooltip, b.tooltip) << b.name;
      // A hotspot holds three actions for each state, so a button with two states must have
      // exactly 6; one state without its look would make the count differ.
      EXPECT_EQ(h->actionCount, static_cast<int32_t>(3 * b.states.size())) << b.name;
    }
  }
}

TEST_F(BundledIosPanels, HoldEveryNameTheStationBinds) {
  for (const IosPanelName& n : kIosBoundHotspots) {
    const YRDA_HOTSPOT* h = YRDAfindHotspot(top, n.panel, n.name);
    ASSERT_NE(h, nullptr) << n.panel << " " << n.name;
    // Each look the station may show is there: the guidance button's steps
    // and flashes up to 12, the exit's up to 5, a lamp's two.
    if (std::string(n.name) == kIosGuidanceHotspot) {
      // Steps 0 to 12 are 13 states of three actions each, 39 in all. A minimum is enough here, as
      // the test above compares exact counts for the described buttons.
      EXPECT_GE(h->actionCount, 3 * 13) << n.name;
    }
    if (std::string(n.name) == kIosExitHotspot) {
      EXPECT_GE(h->actionCount, 3 * 6) << n.name;
    }
    if (std::string(n.name) == kIosFreezeHotspot) {
      EXPECT_GE(h->actionCount, 3 * 2) << n.name;
    }
  }
  // The option page's rows: a hotspot and a text line of the same name each.
  const YRDA_PANEL* options = YRDAfindPanel(top, kIosOptionPanel);
  ASSERT_NE(options, nullptr);
  // Row names are built with the station's own format, counted from 0, so panel and station must
  // agree on the numbering as well as the name.
  for (size_t r = 0; r < kIosOptionEntries; ++r) {
    char row[16];
    std::snprintf(row, sizeof row, kIosOptionRowFormat, static_cast<int>(r));
    EXPECT_NE(YRDAfindHotspot(top, kIosOptionPanel, row), nullptr) << row;
    bool found = false;
    for (int32_t i = 0; i < options->textCount; ++i)
      found = found || TextEqualNoCase(options->texts[i].name, row);
    EXPECT_TRUE(found) << row;
  }
  for (const IosPanelName& n : kIosListBoxes)
    EXPECT_NE(YRDAfindList(top, n.panel, n.name), nullptr) << n.name;
  for (const IosPanelName& n : kIosDrawRegions) {
    const YRDA_PANEL* p = YRDAfindPanel(top, n.panel);
    ASSERT_NE(p, nullptr) << n.panel;
    bool found = false;
    for (int32_t i = 0; i < p->drawRegionCount; ++i)
      found = found || TextEqualNoCase(p->drawRegions[i].name, n.name);
    EXPECT_TRUE(found) << n.panel << " " << n.name;
  }
  for (const IosPanelName& n : kIosTextLines) {
    const YRDA_PANEL* p = YRDAfindPanel(top, n.panel);
    ASSERT_NE(p, nullptr) << n.panel;
    bool found = false;
    for (int32_t i = 0; i < p->textCount; ++i) found = found || TextEqualNoCase(p->texts[i].name, n.name);
    EXPECT_TRUE(found) << n.panel << " " << n.name;
  }
}

TEST_F(BundledIosPanels, HoldThePagesFieldsEditorButtonsAndKeyboard) {
  // False both for a missing field and for a missing panel: the loop condition tests the pointer
  // before it reads the count.
  const auto edit = [&](const std::string& panelName, const char* field) {
    const YRDA_PANEL* p = YRDAfindPanel(top, panelName.c_str());
    for (int32_t i = 0; p && i < p->editCount; ++i)
      if (TextEqualNoCase(p->edits[i].name, field)) return true;
    return false;
  };
  struct Page {
    int number;
    std::vector<const char*> fields;
  };
  const Page pages[] = {
      {0, {kIosMassField1, kIosMassField2, kIosMassField3}},
      {4,
       {kIosSurfaceDirectionField, kIosSurfaceSpeedField, kIosLayerAltitudeField, kIosLayerDirectionField,
        kIosLayerSpeedField, kIosIsaField, kIosInHgField, kIosHpaField, kIosPaField}},
  };
  for (const Page& page : pages) {
    const std::string name = IosStation::PageName(page.number);
    EXPECT_NE(YRDAfindHotspot(top, kIosMainPagePanel, IosStation::PageButton(page.number).c_str()), nullptr);
    for (const char* f : page.fields) {
      EXPECT_TRUE(edit(name, f)) << name << " " << f;
      const IosValueField* v = IosStation::ValueField(f);
      ASSERT_NE(v, nullptr) << f;
      const std::string button = std::string(f) + kIosEditorSuffix;
      // The check works both ways: a field marked editorButton needs a hotspot named after it plus
      // the suffix, and a field without the mark must not have one.
      EXPECT_EQ(YRDAfindHotspot(top, name.c_str(), button.c_str()) != nullptr, v->editorButton) << button;
    }
  }
  EXPECT_TRUE(edit(IosStation::PageName(3), kIosFurtherValueField));
  for (const char* f : kIosEntryFields) EXPECT_TRUE(edit(kIosNumberPanel, f)) << f;
  for (int k = 0; k < kIosKeyboardKeys; ++k) {
    char key[16];
    std::snprintf(key, sizeof key, kIosKeyHotspotFormat, k);
    EXPECT_NE(YRDAfindHotspot(top, kIosNumberPanel, key), nullptr) << key;
  }
}

TEST(BundledIosPictures, Are8BitPaletteBitmaps) {
  for (const panelart::ios::Panel& p : panelart::ios::Panels()) {
    for (const char* file : {p.background, p.parts}) {
      std::ifstream in(kPanelFolder + "/" + file, std::ios::binary);
      ASSERT_TRUE(in) << file;
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      YRDA_BITMAP picture{};
      ASSERT_EQ(YRDAbmpDecode(bytes.data(), bytes.size(), nullptr, &picture), YrdaBmpResult::kOk) << file;
      EXPECT_EQ(picture.bitCount, 8) << file;
      YRDAfree(picture.data);
    }
  }
}

TEST(BundledCockpitLayout, ShowsTheToolbarBesideTheCduMcpAndDisplayUnits) {
  // An unreadable file gives an empty string, so no placement is found and the missing toolbar is
  // reported further down.
  std::istringstream set(ReadFile(kPanelFolder + "/panelset.cfg"));
  struct Placed {
    std::string name;
    int x, y, w, h;
  };
  std::vector<Placed> placed;
  // The placements of the first layout, "Cockpit"; the set holds others after it.
  for (std::string line; std::getline(set, line);) {
    // rfind with position 0 is a starts-with test. The next layout's header ends the reading, so
    // its placements cannot mix with the first layout's.
    if (line.rfind("@CONFIG001", 0) == 0) break;
    if (line.rfind("@YRDA0", 0) != 0) continue;
    Placed p;
    // After the colon come a name and four numbers parted by commas; with spaces instead, >> can
    // split them, so CDUL,0,0,400,600 reads as CDUL at (0, 0), 400 wide and 600 high. A field that
    // is not a number fails the test with its line.
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream fields(line.substr(line.find(':') + 1));
    ASSERT_TRUE(fields >> p.name >> p.x >> p.y >> p.w >> p.h) << line;
    placed.push_back(p);
  }
  const Placed* bar = nullptr;
  // `placed` no longer grows from here, so a pointer into it stays valid.
  for (const Placed& p : placed)
    if (p.name == kIosToolbarPanel) bar = &p;
  ASSERT_NE(bar, nullptr);
  const panelart::ios::Panel* design = panelart::ios::Find(kIosToolbarPanel);
  EXPECT_EQ(bar->w, design->width);
  EXPECT_EQ(bar->h, design->height);
  // The right and bottom edges may touch the limit: a bar at x 1080 that is 200 wide ends at
  // exactly 1280 and still fits.
  EXPECT_TRUE(bar->x >= 0 && bar->y >= 0 && bar->x + bar->w <= 1280 && bar->y + bar->h <= 1024);
  for (const Placed& p : placed) {
    if (p.name != "CDUL" && p.name != "MCP" && p.name != "DU_CO" && p.name != "DU_CI") continue;
    // Two rectangles overlap when each starts before the other ends, on both axes. The comparisons
    // are strict, so touching edges are allowed: a bar from x 0 to 200 beside a panel starting at
    // 200 does not cover it.
    EXPECT_FALSE(bar->x < p.x + p.w && p.x < bar->x + bar->w && bar->y < p.y + p.h && p.y < bar->y + bar->h)
        << "the toolbar covers " << p.name;
  }
}

}  // namespace
