// The panels' records: every described panel is sound, its file names what
// the record names and its parts lie in the bundled pictures, and a faulty
// record is caught before a file or a picture is written from it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bundled_panel.h"
#include "panel_data.h"
#include "panel_list.h"
#include "panel_names.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/files/bmp_decode.h"

namespace {

using panelart::Action;
using panelart::PanelRecord;
using panelart::PictureSize;

// The size of a picture in the build's panel folder; none when it does not
// decode.
std::optional<PictureSize> BundledPicture(const std::string& file) {
  // The string is not const because the decoder is handed a mutable uint8_t pointer into its
  // storage, and reinterpret_cast cannot drop a const.
  std::string bytes = bundled::ReadFile(bundled::kPanelFolder + "/" + file);
  YRDA_BITMAP picture{};
  if (YRDAbmpDecode(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(), nullptr, &picture) !=
      YrdaBmpResult::kOk)
    return std::nullopt;
  // Only the width and height are kept, so the decoded pixels go back to the library here.
  YRDAfree(picture.data);
  return PictureSize{file, picture.width, picture.height};
}

TEST(DescribedPanels, AreSoundAndTheirFilesNameWhatTheRecordsName) {
  for (const std::string& name : panelart::DescribedPanelNames()) {
    // All three layouts, 0 to 2, are asked of each panel, so a description must give a sound
    // record for each of them.
    for (int layout = 0; layout < 3; ++layout) {
      const std::optional<PanelRecord> record = panelart::DescribePanel(name, layout);
      // Ends the test on an empty optional, because the lines below read through it.
      ASSERT_TRUE(record) << name;
      EXPECT_EQ(record->name, name);
      EXPECT_EQ(panelart::RecordFaults(*record), std::vector<std::string>{}) << name << " layout " << layout;
      // A round trip: the record is written out as panel file text and its names are read back,
      // then compared kind by kind with the record's own. A name lost, changed or moved on the way
      // shows as a difference, since the lists compare in order.
      const panelart::PanelFileNames inFile = panelart::NamesInPanelFile(panelart::PanelFileText(*record));
      const panelart::PanelFileNames inRecord = panelart::NamesInRecord(*record);
      EXPECT_EQ(inFile.hotspots, inRecord.hotspots) << name;
      EXPECT_EQ(inFile.elements, inRecord.elements) << name;
      EXPECT_EQ(inFile.sliders, inRecord.sliders) << name;
      EXPECT_EQ(inFile.drawRegions, inRecord.drawRegions) << name;
    }
  }
  EXPECT_FALSE(panelart::DescribePanel("NOSUCH", 0));
}

TEST(DescribedPanels, CutEveryPartOutOfTheBundledPictures) {
  for (const std::string& name : panelart::DescribedPanelNames()) {
    // Reading the optional unchecked relies on every listed name having a record, which the test
    // above asserts.
    const PanelRecord record = *panelart::DescribePanel(name, 0);
    std::vector<PictureSize> pictures;
    for (const panelart::Bitmap& b : record.bitmaps) {
      const std::optional<PictureSize> size = BundledPicture(b.picture);
      ASSERT_TRUE(size) << name << ": " << b.picture;
      // One entry goes in per bitmap set, so a picture that several sets cut from is decoded and
      // listed again for each.
      pictures.push_back(*size);
    }
    EXPECT_EQ(panelart::PictureFaults(record, pictures), std::vector<std::string>{}) << name;
  }
}

// A small panel with a record of each kind that refers to another.
PanelRecord Fixture() {
  // The cases below count on these exact numbers and on the order of the calls: bitmap sets are
  // numbered as they are added, fix.bmp 0, fix_down.bmp 1 and fix_lit.bmp 2, and hotspots
  // likewise, Key 0 and the knob's halves 1 and 2.
  PanelRecord p{"FIX", "fix.yrd", "// A test panel.\n", "Fixture", "Every kind", 100, 50};
  panelart::AddWhole(p, "fix.bmp");
  panelart::AddKey(p, "Key", {1, 2, 10, 10}, "fix_down.bmp", "Press it");
  // The knob spans x 20 to 40 and is split into halves 11 wide, 20 to 31 and 29 to 40, which
  // overlap by 2. It adds no bitmap set.
  panelart::AddKnob(p, "Knob_Dec", "Knob_Inc", {20, 2, 20, 20});
  // The lit look is cut from the lamp's own place on the panel, so the cut is again 50,2,10,5.
  panelart::AddLamp(p, "Lamp", {50, 2, 10, 5}, "fix_lit.bmp");
  // The 1 is the thumb's bitmap set, the same one the key shows when pressed.
  p.sliders.push_back({"Lever", 70, 2, 40, 0, 100, 1, -5, -3});
  p.fonts.push_back({"Arial", 7, -14});
  p.texts.push_back({"Title", 2, 30, 0});
  p.edits.push_back({"Entry", {2, 36, 40, 12}, 0, true});
  p.lists.push_back({"Items", {50, 30, 40, 18}, 0});
  p.drawRegions.push_back({"Screen", {0, 0, 10, 10}});
  return p;
}

TEST(PanelRecordFaults, NameEachLookSetFontAndNameThatDoesNotHold) {
  // The unspoiled fixture must have no faults, or the single fault expected of each case could
  // come from somewhere else.
  ASSERT_EQ(panelart::RecordFaults(Fixture()), std::vector<std::string>{});
  const struct {
    const char* what;
    std::function<void(PanelRecord&)> spoil;
    std::string fault;
  } cases[] = {
      {"a look past the sets", [](PanelRecord& p) { p.hotspots[0].actions[1].bitmap = 9; },
       "FIX: hotspot Key shows bitmap set 9 of 3"},
      {"a look of no kind", [](PanelRecord& p) { p.elements[0].actions[0].bitmap = -3; },
       "FIX: element Lamp shows bitmap set -3 of 3"},
      {"a thumb past the sets", [](PanelRecord& p) { p.sliders[0].thumb = 3; },
       "FIX: slider Lever has bitmap set 3 of 3 as its thumb"},
      {"no background", [](PanelRecord& p) { p.bitmaps[0].whole = false; },
       "FIX: no whole picture as its background"},
      {"a text in a missing font", [](PanelRecord& p) { p.texts[0].font = 1; },
       "FIX: text Title is in font 1 of 1"},
      {"a list in a missing font",
       [](PanelRecord& p) {
         // Title and Entry use font 0 as well. Left in place they could report faults of their
         // own, and the case allows exactly one.
         p.fonts.clear();
         p.texts.clear();
         p.edits.clear();
       },
       "FIX: list box Items is in font 0 of 0"},
      // The library finds records by name with letter case ignored.
      {"a name twice", [](PanelRecord& p) { p.hotspots[2].name = "knob_dec"; },
       "FIX: hotspot knob_dec is named twice"},
      {"a nameless record", [](PanelRecord& p) { p.drawRegions[0].name.clear(); },
       "FIX: draw region 0 has no name"},
      {"a nameless panel", [](PanelRecord& p) { p.name.clear(); }, "the panel has no name"},
  };
  for (const auto& c : cases) {
    // Each case spoils a fresh panel, so faults do not pile up from one case to the next.
    PanelRecord p = Fixture();
    c.spoil(p);
    const std::vector<std::string> faults = panelart::RecordFaults(p);
    // Stops before faults[0] is read from an empty list, and prints the whole list when there are
    // too many.
    ASSERT_EQ(faults.size(), 1u) << c.what << ": " << testing::PrintToString(faults);
    EXPECT_EQ(faults[0], c.fault) << c.what;
  }
  // A name may be a hotspot's and an element's both (a switch's half and its look).
  PanelRecord shared = Fixture();
  // Key is already hotspot 0, so this passes only if repeated names are looked for within a kind
  // and not across kinds.
  shared.elements[0].name = "Key";
  EXPECT_EQ(panelart::RecordFaults(shared), std::vector<std::string>{});
}

TEST(PanelRecordFaults, NameEachPartThePicturesDoNotHold) {
  // fix_lit.bmp is just large enough for the lamp's cut: 50 + 10 = 60 across and 2 + 5 = 7 down. A
  // cut may therefore end exactly on the picture's edge, while moving x to 51 makes it reach 61
  // and fail.
  const std::vector<PictureSize> drawn = {
      {"fix.bmp", 100, 50}, {"fix_down.bmp", 100, 50}, {"fix_lit.bmp", 60, 7}};
  ASSERT_EQ(panelart::PictureFaults(Fixture(), drawn), std::vector<std::string>{});
  const struct {
    const char* what;
    std::function<void(PanelRecord&)> spoil;
    std::string fault;
  } cases[] = {
      {"a picture not drawn", [](PanelRecord& p) { p.bitmaps[1].picture = "fix_up.bmp"; },
       "FIX: bitmap set 1 is of fix_up.bmp, which is not drawn"},
      {"a cut across the right edge", [](PanelRecord& p) { p.bitmaps[2].cut.x = 51; },
       "FIX: bitmap set 2 cuts 51,2,10,5 out of fix_lit.bmp of 60 x 7"},
      {"a cut above the top", [](PanelRecord& p) { p.bitmaps[1].cut.y = -1; },
       "FIX: bitmap set 1 cuts 1,-1,10,10 out of fix_down.bmp of 100 x 50"},
      {"an empty cut", [](PanelRecord& p) { p.bitmaps[1].cut.w = 0; },
       "FIX: bitmap set 1 cuts 1,2,0,10 out of fix_down.bmp of 100 x 50"},
      {"a background of another size", [](PanelRecord& p) { p.height = 60; },
       "FIX: bitmap set 0 is fix.bmp of 100 x 50, not the panel's 100 x 60"},
  };
  for (const auto& c : cases) {
    PanelRecord p = Fixture();
    c.spoil(p);
    // Comparing the whole list also fails a case that reports a second fault.
    EXPECT_EQ(panelart::PictureFaults(p, drawn), std::vector<std::string>{c.fault}) << c.what;
  }
}

TEST(PanelRecordText, WritesEachKindInItsSectionAndCountsIt) {
  PanelRecord p = Fixture();
  p.popup = true;
  // The fixture has no draw object, so one is added to fill that section. It names its picture
  // directly, and the bitmap count in the header stays at 3.
  p.drawObjects.push_back({"Pic", "pic.bmp"});
  // The text is compared to the last character, blank lines included. A whole picture is written
  // by file name alone, while a cut adds its size and then its rectangle: the lamp's 50,2,10,5
  // becomes 10,5,50,2,10,5. References are written as three-digit numbers, so set 2 reads
  // @BMAP_002.
  EXPECT_EQ(panelart::PanelFileText(p),
            "@VKTYRDAv1.0\n"
            "// A test panel.\n"
            "@YRDA:@BMAP_003:@HOTS_003:@ELEM_001:@SLDR_001:@FONT_001:@TEXT_001:@EDIT_001:@LIST_001:"
            "@DRAWOBJECT_001:@DRAWREGION_001\n\n"
            "//Panel Info\n@PANEL_NAME=Fixture\n@PANEL_DESCRIPTION=Every kind\n"
            "@OVERLAP_ENABLE=1\n@LAYOUT_ENABLE=0\n"
            "//Background\n@BGND:@BMAP_000\n\n"
            "//Fonts\n@FONT_000:{Arial},7,-14,BOLD,0,0\n\n"
            "//Text\n@TEXT_000:{Title}:\"\",2,30,@FONT_000,WHITE\n\n"
            "//Bitmaps\n@BMAP_000:fix.bmp\n@BMAP_001:fix_down.bmp,10,10,1,2,10,10\n"
            "@BMAP_002:fix_lit.bmp,10,5,50,2,10,5\n"
            "\n//Hotspots\n"
            "@HOTS_000:{Key}:N,1,2,10,10,{Press it},@D,@BMAP_001,@N\n"
            "@HOTS_001:{Knob_Dec}:N,20,2,11,20,@N,@N,@N\n"
            "@HOTS_002:{Knob_Inc}:N,29,2,11,20,@N,@N,@N\n"
            "\n//Elements\n@ELEM_000:{Lamp}:N,50,2,@D{off},@BMAP_002{lit}\n"
            "\n//Sliders\n@SLDR_000:{Lever},V,70,2,40,0,100,@D,@BMAP_001,-5,-3\n"
            "\n//Edit Fields\n@EDIT_000:{Entry}:2,36,40,12,RIGHT,@FONT_000,1,1\n"
            "\n//List Boxes\n@LIST_000:{Items}:50,30,40,18,1,1,@FONT_000,BLACK, ,@FONT_000,WHITE, "
            ",@FONT_000,BLACK, \n"
            "\n//Draw Objects\n@DRAWOBJECT_000:{Pic}:pic.bmp\n"
            "\n//Draw Regions\n@DRAWREGION_000:{Screen}:0,0,10,10\n");
}

}  // namespace
