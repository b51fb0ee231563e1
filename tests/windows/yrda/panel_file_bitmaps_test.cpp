// Bitmap sets in panel files: their members, the background they give, and
// how the writer lists them.
#include <gtest/gtest.h>

#include <string>

#include "bmp_builder.h"
#include "panel_file_fixture.h"
#include "windows/yrda/core/library_state.h"

namespace {

// Puts four pictures in the test's folder: sheet and mask at 40 x 20, back at 200 x 120 in a
// subfolder, and big at 64 x 8. The differing sizes let a test tell from a width or height which
// picture a value came from.
class PanelBitmapTest : public PanelFileTest {
 protected:
  void SetUp() override {
    PanelFileTest::SetUp();
    BmpSpec sheet;
    sheet.width = 40;
    sheet.height = 20;
    sheet.palette = {0x000000, 0xFFFFFF};
    Write("sheet.bmp", MakeBmp(sheet));
    BmpSpec back = sheet;
    back.width = 200;
    back.height = 120;
    Write("pictures/back.bmp", MakeBmp(back));
    BmpSpec mask = sheet;
    Write("mask.bmp", MakeBmp(mask));
    BmpSpec big = sheet;
    big.width = 64;
    big.height = 8;
    Write("big.bmp", MakeBmp(big));
  }
};

TEST_F(PanelBitmapTest, MembersFillTheirSetAndTheBackgroundSetGivesThePanelItsSize) {
  // The count line gives how many records of a kind there are, so @BMAP_003 announces sets 000 to
  // 002. The digit in @BMAP4_000 picks member 4 of set 0; without a digit the record fills member
  // 0. After the file name come width, height, source x and y, source width and height, then the
  // mask.
  Write("p.yrd", PanelFile("@BMAP_003:@ELEM_001:@DRAWOBJECT_001",
                           "@BGND:@BMAP_002\n"
                           "@BMAP_000:sheet,0,0,0,0,20,20,mask\n"
                           "@BMAP4_000:sheet.bmp,30,10,20,0,20,20\n"
                           "@BMAP_001:big\n"
                           "@BMAP_002:pictures\\back\n"
                           "@ELEM_000:{E}:N,1,1,@BMAP_000,@BMAP_001\n"
                           "@DRAWOBJECT_000:{D}:big.bmp\n"));
  YRDA_PANEL* p = Load("p.yrd");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(messages.Texts().empty());
  const YRDA_BITMAPSET& s = p->bitmapSets[0];
  // Only members 0 and 4 are given, yet the count is 5: it reaches to the highest member in use,
  // so code that walks the members meets empty ones between.
  EXPECT_EQ(s.memberCount, 5);
  EXPECT_STREQ(s.memberNames[0], "sheet");
  EXPECT_STREQ(s.memberNames[4], "sheet.bmp");
  EXPECT_EQ(s.members[0].width, 40);
  EXPECT_EQ(s.memberWidths[0], 40);  // the picture's own
  EXPECT_EQ(s.memberWidths[4], 30);  // the record's
  EXPECT_EQ(s.memberHeights[4], 10);
  EXPECT_EQ(s.memberSources[4][0], 20);
  EXPECT_EQ(s.sizeDesign.width, 40);
  EXPECT_EQ(s.sourceDesign.width, 20);
  EXPECT_EQ(s.currentMember, 0);
  // The current picture has the same data pointer as member 0, not a copy, so the data must not be
  // freed through both.
  EXPECT_EQ(s.current.data, s.members[0].data);
  ASSERT_NE(s.maskSet, nullptr);
  EXPECT_STREQ(s.maskSet->memberNames[0], "mask");
  // Member 4 names no mask, but the mask set still takes over its width of 30, which keeps both
  // sets alike member by member.
  EXPECT_EQ(s.maskSet->memberWidths[4], 30);
  // The background: set 2, 200 by 120; its copy names its members by title.
  EXPECT_EQ(p->backgroundKind, 'B');
  EXPECT_EQ(p->background, &p->bitmapSets[2]);
  EXPECT_EQ(p->design.right, 200);
  EXPECT_EQ(p->design.bottom, 120);
  EXPECT_STREQ(p->backgroundSet.memberNames[0], "back.bmp");
  // An element is as large as its largest set.
  EXPECT_EQ(p->elements[0].sizeDesign.width, 64);
  // Width and height are taken apart: 64 comes from big (64 x 8) and 20 from sheet (40 x 20), so
  // the result matches neither picture.
  EXPECT_EQ(p->elements[0].sizeDesign.height, 20);
  EXPECT_EQ(p->drawObjects[0].sizeDesign.width, 64);
  EXPECT_EQ(p->drawObjects[0].sizeDesign.height, 8);
}

TEST_F(PanelBitmapTest, SetsOfOneSheetStayApartWhenWrittenAndReadBack) {
  // Two looks cut from one sheet, and a set no record uses.
  Write("p.yrd",
        PanelFile("@BMAP_004:@HOTS_001:@SLDR_001",
                  "@BGND:@BMAP_003\n"
                  "@BMAP_000:sheet,0,0,0,0,20,20,mask\n"
                  "@BMAP_001:sheet,0,0,20,0,20,20\n"
                  "@BMAP_002:big,100,16\n"
                  "@BMAP_003:pictures/back\n"
                  "@HOTS_000:{K}:TN,5,5,20,20,@BMAP_000:5:5{off},@BMAP_001:5:5,@D,@BMAP_001:5:5{on}\n"
                  "@SLDR_000:{S},HN,1,1,50,0,10,@BMAP_000,@BMAP_001,0,0\n"));
  YRDA_PANEL* p = Load("p.yrd");
  ASSERT_NE(p, nullptr);
  // Writing puts the background's set first and renumbers the rest: old set 3 becomes 0, 0 becomes
  // 1, 1 becomes 2 and 2 becomes 3. Every reference to a set has to follow, or a hotspot would
  // show another look after reading back.
  ASSERT_EQ(YRDAsave(PathOf("out.yrd").c_str(), p), 1);
  const std::string text = dir.Read("out.yrd");
  EXPECT_NE(text.find("@YRDA:@BMAP_004:"), std::string::npos) << text;
  EXPECT_NE(text.find("@BGND:@BMAP_000\n"), std::string::npos);
  // Sizes go out as the record gave them: 0 stays 0 and is not replaced by the sheet's 40 x 20,
  // while fields missing from the big record are filled with zeros.
  EXPECT_NE(text.find("@BMAP_000:pictures/back,0,0,0,0,0,0\n"
                      "@BMAP_001:sheet,0,0,0,0,20,20,mask\n"
                      "@BMAP_002:sheet,0,0,20,0,20,20\n"
                      "@BMAP_003:big,100,16,0,0,0,0\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("@BMAP_001:5:5{off},@BMAP_002:5:5,@D,\\\n\t@BMAP_002:5:5{on}"), std::string::npos)
      << text;

  YRDA_PANEL* q = Load("out.yrd");
  ASSERT_NE(q, nullptr);
  const YRDA_HOTSPOT& h = q->hotspots[0];
  EXPECT_EQ(h.actionObjects[0], &q->bitmapSets[1]);
  EXPECT_EQ(h.actionObjects[1], &q->bitmapSets[2]);
  EXPECT_STREQ(h.actionNames[0], "off");
  // The @D item takes a place in the list too, so the fourth item's name is at index 3.
  EXPECT_STREQ(h.actionNames[3], "on");
  EXPECT_EQ(q->sliders[0].track, &q->bitmapSets[1]);
  EXPECT_EQ(q->sliders[0].thumb, &q->bitmapSets[2]);
  // Sets 1 and 2 share a file name; the source x of 20 is what tells this one apart, so sets must
  // not be merged by name alone.
  EXPECT_EQ(q->bitmapSets[2].memberSources[0][0], 20);
  EXPECT_EQ(q->bitmapSets[3].memberWidths[0], 100);
  EXPECT_EQ(q->background, &q->bitmapSets[0]);
  EXPECT_EQ(q->design.right, 200);
}

TEST_F(PanelBitmapTest, ALetterCaseOfTheSameFileIsTheSameChild) {
  Write("self.yrd", PanelFile("@BMAP_001:@YRDA_001", "@BMAP_000:sheet\n@YRDA_000:SELF.YRD,{AGAIN}\n"));
  ASSERT_NE(Load("self.yrd"), nullptr);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{
                "YRDA: self.yrd line 5: the child panel file SELF.YRD is already being read above it"});
}

}  // namespace
