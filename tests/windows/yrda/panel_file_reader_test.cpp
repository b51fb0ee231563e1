// Reading panel files: the tree, the records and every message.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bmp_builder.h"
#include "panel_file_fixture.h"
#include "panel_tree_print.h"
#include "support/pipe_watch.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/core/panel_sort.h"

namespace {

const std::string kMain = PanelFile(
    "@BMAP_000:@HOTS_001:@RECT_001:@ELEM_000:@YRDA_002:@OBJN_000:@FONT_000:@TEXT_000:@DRAWREGION_001",
    "//Panel Info\n"
    "@PANEL_NAME=Main panel\n"
    "//Background\n"
    "@BGND:@RECT_000\n\n"
    "@RECT_000:DKGRAY,BLACK,0,0,640,480\n"
    "@YRDA_000:nav.yrd,{NAV1/Left radio},20,300\n"
    "@YRDA_001:cdu.yrd,{CDUL},400,0,200,300\n"
    "@HOTS_000:{OPEN}:N,20,20,40,20,@YRDA_000:20:300,@N,@N\n"
    "@DRAWREGION_000:{SCREEN}:10,10,100,50\n");

// The hotspot record packs many cases into one: a backslash at the end of a line continues the
// record on the next, 'B in the key list stands for its character code 66, and TG001R05N gives a
// toggle of group 1 with repeat 5. A name in braces belongs to the action it follows, so {on}
// labels the first action and the later ones have none.
const std::string kNav =
    PanelFile("@BMAP_000:@HOTS_001:@RECT_002:@ELEM_001:@YRDA_000:@SLDR_001:@OBJN_000:@FONT_000:@TEXT_000",
              "@BGND:@RECT_000\n"
              "@RECT_000:GRAY,GRAY,0,0,160,80\n"
              "@RECT_001:GREEN,GREEN,0,0,8,8\n"
              "@HOTS_000:{SW}{nav.sw}{65,'B,-40}:TG001R05N,10,20,30,40,{Switch},@RECT_001{on},@HR,@D,\\\n"
              "\t@RECT_001,@HC,@D\n"
              "@ELEM_000:{LAMP}{nav.lamp}:I1RN,5,6,@RECT_001{off},@D{on}\n"
              "@SLDR_000:{KNOB},HN,10,10,100,0,50,@RECT_001,@RECT_001,2,3\n");

// The background is 240x360 while the main file places this child at 200x300. The expected tree
// shows the record's size for the panel, and the region at its own unscaled numbers: 20,20,200,140
// becomes 20,20,220,160.
const std::string kCdu = PanelFile("@RECT_001:@DRAWREGION_001",
                                   "@RECT_000:BLACK,BLACK,0,0,240,360\n"
                                   "@DRAWREGION_000:{SCREEN}:20,20,200,140\n");

// Compares the whole loaded tree as one printed text, so a change in how a field is read or
// printed shows up here. The three files must exist before Load, because the children are read
// while the main file is.
TEST_F(PanelFileTest, AMainFileWithTwoChildFilesLoadsIntoTheExpectedTree) {
  Write("main.yrd", kMain);
  Write("nav.yrd", kNav);
  Write("cdu.yrd", kCdu);
  YRDA_PANEL* top = Load("main.yrd");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(YRDAstate().topPanel, top);
  // Sorting changes the order of the children: CDUL is printed before NAV1 although NAV1 has the
  // lower record number. After this call a child has to be found by name, not by its record
  // number.
  YRDAsortPanels();
  EXPECT_EQ(
      YrdaPrintTree(top),
      "panel main file main.yrd stem main rect 0,0,640,480 background rectangle 0 window 9\n"
      "  records: 0 bitmap sets, 1 rectangles, 0 fonts, 0 texts, 0 edits, 0 lists, 0 knobs, 0 objects, "
      "0 draw objects\n"
      "  hotspot OPEN rect 20,20,60,40\n"
      "    action 0 child NAV1 at 20,300\n"
      "    action 1 nothing\n"
      "    action 2 nothing\n"
      "  region SCREEN rect 10,10,110,60\n"
      "  panel CDUL file cdu.yrd stem cdu rect 400,0,600,300 background rectangle 0 window 9\n"
      "    records: 0 bitmap sets, 1 rectangles, 0 fonts, 0 texts, 0 edits, 0 lists, 0 knobs, 0 objects, "
      "0 draw objects\n"
      "    region SCREEN rect 20,20,220,160\n"
      "  panel NAV1 file nav.yrd stem nav description \"Left radio\" rect 20,300,180,380 background "
      "rectangle 0 window 9\n"
      "    records: 0 bitmap sets, 2 rectangles, 0 fonts, 0 texts, 0 edits, 0 lists, 0 knobs, 0 objects, "
      "0 draw objects\n"
      "    hotspot SW rect 10,20,40,60 toggle group 1 repeat 5 variable nav.sw tooltip \"Switch\" keys "
      "65,66,-40\n"
      "      action 0 rectangle 1 \"on\"\n"
      "      action 1 hotspot rectangle\n"
      "      action 2 erase\n"
      "      action 3 rectangle 1\n"
      "      action 4 hotspot ellipse\n"
      "      action 5 erase\n"
      "    element LAMP at 5,6 size 0x0 state 1 variable nav.lamp\n"
      "      action 0 rectangle 1 \"off\"\n"
      "      action 1 erase \"on\"\n"
      "    slider KNOB H at 10,10 length 100 values 0..50 track rectangle 1 thumb rectangle 1 offset 2,3\n");
  // The children hang under the main panel with their numbers and names.
  const YRDA_PANEL* nav = Child(top, "NAV1");
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(nav->parent, top);
  EXPECT_STREQ(nav->parentName, "main");
  EXPECT_EQ(nav->childNumber, 1);
  EXPECT_STREQ(top->panelNameText, "Main panel");
  // A clean load reports nothing, so a new message for valid input fails here even if the tree is
  // right.
  EXPECT_TRUE(messages.Texts().empty());
}

// The two bitmap sets are counted but have no records of their own. The count line alone creates
// their slots, which is why the actions can point at bitmapSets[0] and bitmapSets[1].
TEST_F(PanelFileTest, ThePartsExampleHotspotGivesAToggleItsRectangleAndItsActions) {
  Write("p.yrd", PanelFile("@BMAP_002:@HOTS_001:@RECT_001",
                           "@RECT_000:RED,RED,0,0,100,100\n"
                           "@HOTS_000:{SW}:TN,10,20,30,40,@BMAP_000:10:20,@BMAP_001:10:20,@D\n"));
  YRDA_PANEL* p = Load("p.yrd");
  ASSERT_NE(p, nullptr);
  const YRDA_HOTSPOT& h = p->hotspots[0];
  EXPECT_STREQ(h.name, "SW");
  EXPECT_EQ(h.kind, 'T');
  EXPECT_EQ(h.rectDesign.left, 10);
  EXPECT_EQ(h.rectDesign.top, 20);
  // Edges come from position plus size: 10 + 30 = 40 across and 20 + 40 = 60 down.
  EXPECT_EQ(h.rectDesign.right, 40);
  EXPECT_EQ(h.rectDesign.bottom, 60);
  EXPECT_EQ(h.rectCurrent.right, 40);
  EXPECT_EQ(h.actionCount, 3);
  // One letter is kept per action, B for a bitmap set and D for @D. The array is compared by
  // length, 3, so the test does not depend on a terminating zero.
  EXPECT_EQ(std::string(h.actions, 3), "BBD");
  EXPECT_EQ(h.actionObjects[0], &p->bitmapSets[0]);
  EXPECT_EQ(h.actionObjects[1], &p->bitmapSets[1]);
  EXPECT_EQ(h.bitmapPosDesign.x, 10);
  EXPECT_EQ(h.bitmapPosDesign.y, 20);
  // No highlight part: the defaults.
  EXPECT_EQ(h.highlightStyle, 0);
  // Without a highlight part the box takes the hotspot's own width, 30.
  EXPECT_EQ(h.highlightBoxDesign.width, 30);
  EXPECT_EQ(h.highlightColour, 8);
  EXPECT_EQ(h.highlightPenWidth, 1);
  // -1 marks that no size was given. A child action written with a size replaces it, as in the
  // test of child actions below.
  EXPECT_EQ(h.openSizeDesign.width, -1);
}

// Every message of the reader from a table of bad files. Each case writes its
// files, loads "main.yrd" and expects these messages and a panel or none.
struct BadFile {
  // Shown by SCOPED_TRACE when the case fails, as the table has no other label.
  const char* what;
  // File name to content. An empty map writes nothing, which is how the case of a missing main
  // file is made.
  std::map<std::string, std::string> files;
  std::vector<std::string> messages;  // "@" stands for the test folder
  // Kept apart from the messages because a bad record can be reported while the panel still loads;
  // a bad header, count line or background gives no panel.
  bool loads;
};

const std::string kRectBackground = "@RECT_000:RED,RED,0,0,10,10\n";

TEST_F(PanelFileTest, EveryMessageOfTheReaderComesFromABadFile) {
  // The first group of cases ends the load, and so does the last one, where 10001 is one above the
  // limit of 10000. The cases between them keep the panel. @BMAP5_000 is the sixth member because
  // members count from 0. A font that stops after its face lacks both sizes and gives two
  // messages, while one with a width gives just the second.
  const std::vector<BadFile> cases = {
      {"no file", {}, {"YRDA: Unable to open @/main.yrd"}, false},
      {"header with a blank after it",
       {{"main.yrd", "@VKTYRDAv1.0 \n@YRDA:@RECT_001\n" + kRectBackground}},
       {"YRDA: invalid header format"},
       false},
      {"no count line",
       {{"main.yrd", "@VKTYRDAv1.0\n// nothing\n"}},
       {"YRDA: Could not find @YRDA record"},
       false},
      {"count line of another kind",
       {{"main.yrd", "@VKTYRDAv1.0\n@RECT_001\n" + kRectBackground}},
       {"YRDA: Could not find @YRDA record"},
       false},
      {"no background",
       {{"main.yrd", PanelFile("@HOTS_001", "@HOTS_000:{A}:N,1,1,1,1\n")}},
       {"YRDAload: Can't assign a background to the YRDA panel"},
       false},
      {"background bitmap set without sets",
       {{"main.yrd", PanelFile("@RECT_001", "@BGND:@BMAP_001\n" + kRectBackground)}},
       {"YRDAload: attempt to use NULL pointer for bitmaps"},
       false},
      {"background rectangle without rectangles",
       {{"main.yrd", PanelFile("@BMAP_001", "@BGND:@RECT_002\n")}},
       {"YRDAload: attempt to use NULL pointer for rectangles"},
       false},
      {"sixth member of a bitmap set",
       {{"main.yrd", PanelFile("@BMAP_001:@RECT_001", kRectBackground + "@BMAP5_000:x.bmp\n")}},
       {"YRDA: the maximum number of bitmaps in the set is 5"},
       true},
      {"text highlight without its text",
       {{"main.yrd",
         PanelFile("@HOTS_001:@RECT_001", kRectBackground + "@HOTS_000:{A}:N,1,1,5,5,@D,@HSTYLE:10,@N\n")}},
       {"YRDAfileLoadHotspot(): The text has to be specified for the text highlight"},
       true},
      {"slider with equal start and end",
       {{"main.yrd", PanelFile("@RECT_001:@SLDR_001", kRectBackground + "@SLDR_000:HN,1,1,50,3,3,@N,@N\n")}},
       {"YRDA: Slider start and end values are the same"},
       true},
      {"slider of length 0",
       {{"main.yrd", PanelFile("@RECT_001:@SLDR_001", kRectBackground + "@SLDR_000:HN,1,1,0,0,10,@N,@N\n")}},
       {"YRDA: Slider start and end values are the same"},
       true},
      {"font without width",
       {{"main.yrd", PanelFile("@RECT_001:@FONT_001", kRectBackground + "@FONT_000:Arial\n")}},
       {"YRDA: Font must have a width specified", "YRDA: Font must have a height specified"},
       true},
      {"font without height",
       {{"main.yrd", PanelFile("@RECT_001:@FONT_001", kRectBackground + "@FONT_000:Arial,8\n")}},
       {"YRDA: Font must have a height specified"},
       true},
      {"missing child file",
       {{"main.yrd", PanelFile("@RECT_001:@YRDA_001", kRectBackground + "@YRDA_000:gone.yrd,{GONE}\n")}},
       {"YRDA: Unable to open @/gone.yrd"},
       true},
      {"count above the limit",
       {{"main.yrd", PanelFile("@RECT_001:@HOTS_10001", kRectBackground)}},
       {"YRDA: main.yrd line 2: the count of hotspots is 10001; at most 10000 can be read"},
       false},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [name, text] : c.files) Write(name, text);
    // Cleared after the files are written and before the load, so the comparison sees the messages
    // of this case alone.
    messages.Clear();
    YRDA_PANEL* p = Load("main.yrd");
    std::vector<std::string> expected;
    // Taken by value because the placeholder is replaced in the copy; the table itself is const.
    for (std::string m : c.messages) {
      const size_t at = m.find('@');
      // Just an @ directly followed by a slash is the test folder. The check is needed because a
      // message such as "Could not find @YRDA record" contains a real @ that must stay.
      if (at != std::string::npos && m.compare(at, 2, "@/") == 0) m.replace(at, 1, dir.Str());
      expected.push_back(m);
    }
    EXPECT_EQ(messages.Texts(), expected);
    EXPECT_EQ(p != nullptr, c.loads);
    // Removing the main file keeps the cases independent of their order: one that writes no
    // main.yrd cannot load the file of the case before it.
    std::filesystem::remove(dir / "main.yrd");
  }
}

// The argument of YRDAfailAllocationsAfter is how many allocations still succeed before they fail,
// and -1 turns the failures off. With 1 the panel record is created and the array named by the
// count line fails; with 0 the panel record itself fails.
TEST_F(PanelFileTest, EveryAllocationFailureGivesItsMessageAndKeepsNothing) {
  const struct {
    const char* count;
    const char* message;
  } cases[] = {
      {"@YRDA_002", "YRDA: unable to allocate memory for 2 yrda"},
      {"@HOTS_002", "YRDA: unable to allocate memory for 2 hotspots"},
      {"@BMAP_002", "YRDA: unable to allocate memory for 2 bitmaps"},
      {"@RECT_002", "YRDA: unable to allocate memory for 2 rectangles"},
      {"@ELEM_002", "YRDA: unable to allocate memory for 2 elements"},
      {"@SLDR_002", "YRDA: unable to allocate memory for 2 sliders"},
      {"@EDIT_002", "YRDA: unable to allocate memory for 2 edit controls"},
      {"@LIST_002", "YRDA: unable to allocate memory for 2 edit controls"},
      {"@KNOB_002", "YRDA: unable to allocate memory for 2 knobs"},
      {"@OBJN_002", "YRDA: unable to allocate memory for 2 objects"},
      {"@FONT_002", "YRDA: unable to allocate memory for 2 fonts"},
      {"@TEXT_002", "YRDA: unable to allocate memory for 2 text lines"},
      {"@DRAWREGION_002", "YRDA: unable to allocate memory for 2 draw regions"},
      {"@DRAWOBJECT_002", "YRDA: unable to allocate memory for 2 draw objects"},
  };
  // The first load of a program starts the library up, which allocates too.
  Write("warm.yrd", PanelFile("@RECT_001", kRectBackground));
  // Must come before the loop. If the library started up inside a case, its own allocations would
  // use up the one that is allowed, and the failure would hit something other than the array under
  // test.
  ASSERT_NE(Load("warm.yrd"), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // The panel record comes first; the array of the case next.
    Write("main.yrd", PanelFile(c.count, ""));
    messages.Clear();
    YRDAfailAllocationsAfter(1);
    EXPECT_EQ(Load("main.yrd"), nullptr);
    // Switched off before the checks, so a failing check cannot leave failures on for the rest of
    // the test.
    YRDAfailAllocationsAfter(-1);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
  }
  Write("main.yrd", PanelFile("@RECT_001", kRectBackground));
  messages.Clear();
  // No allocation succeeds now, so the message speaks of the panel itself instead of a count of
  // parts.
  YRDAfailAllocationsAfter(0);
  EXPECT_EQ(Load("main.yrd"), nullptr);
  YRDAfailAllocationsAfter(-1);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"YRDA: unable to allocate memory for the yrda"});
}

TEST_F(PanelFileTest, ASecondLoadReplacesAndReleasesTheFirstTreeAndAFailedOneKeepsIt) {
  Write("main.yrd", kMain);
  Write("nav.yrd", kNav);
  Write("cdu.yrd", kCdu);
  Write("other.yrd", PanelFile("@RECT_001", kRectBackground));
  YRDA_PANEL* first = Load("main.yrd");
  // The address is kept for comparison. After the second load succeeds it points to released
  // memory and must not be read.
  ASSERT_NE(first, nullptr);
  // A failed load leaves the tree that is there.
  EXPECT_EQ(Load("missing.yrd"), nullptr);
  EXPECT_EQ(YRDAstate().topPanel, first);
  // The configuration read for the first tree points into it.
  YRDA_STATE& s = YRDAstate();
  // Allocated with YRDAalloc because the library releases this array itself when the tree is
  // replaced.
  s.configLoad.configs = static_cast<YRDA_CFG*>(YRDAalloc(sizeof(YRDA_CFG)));
  s.configLoad.count = s.configLoad.capacity = 1;
  // Both lists now name the same array. Replacing the tree has to empty both of them while
  // releasing the array once; a second release would be a double free.
  s.configSet = s.configLoad;
  // The sanitizer's leak check sees the first tree released.
  YRDA_PANEL* second = Load("other.yrd");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(s.topPanel, second);
  // Replacing the tree must not leave input switched off.
  EXPECT_EQ(s.inputDisabled, 0);
  EXPECT_EQ(s.configSet.configs, nullptr);
  EXPECT_EQ(s.configLoad.configs, nullptr);
}

// A count of 1 allows number 0 alone, so @HOTS_001 and @HOTS_-1 both fall outside the array. They
// stand before the valid record to show that an ignored record neither takes the slot nor stops
// the reading.
TEST_F(PanelFileTest, ACountLineBoundsEachKindAndNegativeNumbersAreIgnored) {
  Write("p.yrd",
        PanelFile("@BMAP_002:@HOTS_001:@RECT_001", kRectBackground + "@HOTS_001:{SECOND}:N,1,1,1,1\n"
                                                                     "@HOTS_-1:{NEGATIVE}:N,1,1,1,1\n"
                                                                     "@HOTS_000:{FIRST}:N,1,1,1,1\n"));
  YRDA_PANEL* p = Load("p.yrd");
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->hotspotCount, 1);
  EXPECT_STREQ(p->hotspots[0].name, "FIRST");
  // The count comes from the count line, not from the records found: there is no @BMAP record in
  // the body.
  EXPECT_EQ(p->bitmapSetCount, 2);
  EXPECT_EQ(p->editCount, 0);
  // A kind missing from the count line gets no array at all, so code that walks it has to go by
  // the count, which is 0.
  EXPECT_EQ(p->edits, nullptr);
}

// The larger rectangle 1 is written first in the file. The choice goes by number and not by file
// order or size, so rectangle 0 is still the background.
TEST_F(PanelFileTest, WithoutABackgroundRecordTheFirstRectangleIsTheBackground) {
  Write("p.yrd", PanelFile("@RECT_002", "@RECT_001:RED,RED,0,0,500,500\n@RECT_000:RED,RED,5,5,60,40\n"));
  YRDA_PANEL* p = Load("p.yrd");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->backgroundKind, 'R');
  EXPECT_EQ(p->background, &p->rects[0]);
  // The rectangle 5,5,60,40 ends at 5 + 60 = 65 and 5 + 40 = 45. The view width checked below is
  // 66, one more than the right edge.
  EXPECT_EQ(p->design.right, 65);
  EXPECT_EQ(p->design.bottom, 45);
  EXPECT_EQ(p->viewSize.width, 66);
  EXPECT_EQ(p->backgroundRect.colour1, 5);
  EXPECT_EQ(p->windowType, 9);
  EXPECT_EQ(p->xScale, 1.0);
}

// One file holds a record of nearly every kind, with the optional, blank and lower-case forms
// mixed in. The records refer to each other by number, for example texts, edits and the list to
// font 0, so a change to one record can affect checks further down.
TEST_F(PanelFileTest, RecordsReadAsTheFormatSays) {
  Write(
      "p.yrd",
      PanelFile(
          "@RECT_001:@OBJN_001:@FONT_001:@TEXT_002:@EDIT_002:@KNOB_002:@LIST_001:@DRAWREGION_001:@DRAWOBJECT_"
          "001:@HOTS_002",
          kRectBackground + "@OVERLAP_ENABLE=0\n"
                            "@LAYOUT_ENABLE=0\n"
                            "@BORDER_STYLE=3\n"
                            "@COLR_003:10,20,30\n"
                            "@COLR_016:1,2,3\n"
                            "@FONT_000:{Arial},7,-12,bold,1,0\n"
                            "@TEXT_000:{T1}:\"A\\<B\",5,6,@font_000,COLR_003,0,0,50,20\n"
                            "@TEXT_001:{T2}:Line\\r\\nTwo\\;x\\n,1,2,@N,WHITE,3,3,3,3\n"
                            "@EDIT_000:{E1}:10,10,100,20,@FONT_000,1,0\n"
                            "@EDIT_001:{E2}:10,10,100,20,CENTER,@FONT_000,1,0\n"
                            "@OBJ_000:3,1.5,2.5,3,4\n"
                            "@KNOB_000:{K}{k.var}:50,60,20,T,0,270,0,100,50\n"
                            "@KNOB_001:{S}:50,60,20,S,3,0,90,180\n"
                            "@LIST_000:{L}:1,2,30,40,1,1,@FONT_000,BLUE,@BMAP_000, ,RED, ,@font_000,GREEN\n"
                            "@DRAWREGION_000:SCREEN:1,2,3,4\n"
                            "@DRAWOBJECT_000:{PIC}:\n"
                            "@HOTS_000:{H}:N,0,0,10,10,@HSTYLE:11,@OBJ_000,4, \n"
                            "@HOTS_001:{G}:H2N,0,0,10,10,@D,@HSTYLE:5,@N,1, ,3,4,5,6,RED,2,0.5\n"));
  YRDA_PANEL* p = Load("p.yrd");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->overlap, 1);  // its presence sets it
  // Written with the same =0 as the overlap line, yet it ends as 0 where overlap ends as 1; the
  // two settings are read by different rules.
  EXPECT_EQ(p->layoutFlag, 0);
  EXPECT_EQ(p->windowType, 3);
  // Red goes in the lowest byte, then green, then blue, so 10,20,30 gives 10 + 5120 + 1966080 =
  // 1971210. This is the byte order of a Windows COLORREF.
  EXPECT_EQ(p->userColours[3], 10u | 20u << 8 | 30u << 16);
  const YRDA_FONT& f = p->fonts[0];
  EXPECT_STREQ(f.face, "Arial");
  EXPECT_EQ(f.widthDesign, 7);
  // The negative height is kept with its sign; Windows fonts use a negative height for the
  // character height and a positive one for the cell height.
  EXPECT_EQ(f.heightDesign, -12);
  // The word bold is turned into the numeric weight 700, the Windows value for bold.
  EXPECT_EQ(f.weight, 700);
  EXPECT_EQ(f.italic, 1);
  // A comma would end the field, so the file writes it as a backslash and a less-than sign. The
  // surrounding quotes are dropped.
  EXPECT_STREQ(p->texts[0].text, "A,B");
  // The record says @font_000 in lower case, so references are matched without regard to case.
  EXPECT_EQ(p->texts[0].font, &p->fonts[0]);
  // User colour 3 is stored as 63, which is 60 above its number and so stays apart from named
  // colours such as RED, stored as 5.
  EXPECT_EQ(p->texts[0].colour, 63);
  EXPECT_EQ(p->texts[0].clip, 1);
  EXPECT_EQ(p->texts[0].clipDesign.right, 50);
  // The escaped pair for carriage return and line feed becomes the two control characters, and a
  // backslash with a semicolon becomes a colon. The lone \n at the end stays as a backslash and a
  // letter.
  EXPECT_STREQ(p->texts[1].text, "Line\r\nTwo:x\\n");
  EXPECT_EQ(p->texts[1].font, nullptr);
  // @N means no font: the pointer is null and the index is -1, since 0 would name the first font.
  EXPECT_EQ(p->texts[1].fontIndex, -1);
  EXPECT_EQ(p->texts[1].clip, 0);  // a single point
  // The second edit has the word CENTER before its font and the first has nothing there. The other
  // fields must read the same in both, which shows that the optional word does not shift those
  // after it. The alignments 0 and 1 happen to equal the loop index.
  for (int i = 0; i < 2; ++i) {
    const YRDA_EDIT& e = p->edits[i];
    EXPECT_EQ(e.alignment, i);
    EXPECT_EQ(e.rectDesign.width, 100);
    EXPECT_EQ(e.font, &p->fonts[0]);
    EXPECT_EQ(e.visible, 1);
    EXPECT_EQ(e.enable, 0);
  }
  // The record announces 3 points but holds numbers for two, 1.5,2.5 and 3,4. The count is lowered
  // to the complete pairs, so a drawing does not use a point that was never given.
  ASSERT_EQ(p->objects[0].count, 2);  // the third pair is incomplete
  EXPECT_DOUBLE_EQ(p->objects[0].points[1].y, 4.0);
  EXPECT_EQ(p->knobs[0].type, 'T');
  EXPECT_STREQ(p->knobs[0].variableName, "k.var");
  // A T knob lists its angles 0 to 270, then its values 0 to 100, then the initial value 50.
  EXPECT_EQ(p->knobs[0].endAngleDesign, 270);
  EXPECT_EQ(p->knobs[0].initialCurrent, 50);
  // An S knob gives a count first and then that many angles, here 3 and then 0, 90 and 180. The
  // fields after the type letter therefore depend on that letter.
  EXPECT_EQ(p->knobs[1].angleCount, 3);
  EXPECT_EQ(p->knobs[1].angles[2], 180);
  // The record has three groups of font and colour, with a field in front of the second and third:
  // @BMAP_000 and then a blank. A blank still takes up its place, so the selected font is null
  // while RED after it is read as the selected colour.
  const YRDA_LIST& l = p->lists[0];
  EXPECT_EQ(l.normalFont, &p->fonts[0]);
  EXPECT_EQ(l.normalColour, 2);
  EXPECT_EQ(l.selectedFont, nullptr);
  EXPECT_EQ(l.selectedColour, 5);
  EXPECT_EQ(l.thirdFont, &p->fonts[0]);
  EXPECT_EQ(l.thirdColour, 3);
  EXPECT_EQ(l.createFontIndex, 0);
  EXPECT_STREQ(p->drawRegions[0].name, "DRAWREGION000");  // a name without braces is dropped
  EXPECT_EQ(p->drawRegions[0].design.right, 4);
  EXPECT_STREQ(p->drawObjects[0].name, "PIC");
  // This hotspot's highlight gives the object and two states but no box, so the box is 10 wide
  // like the hotspot.
  const YRDA_HOTSPOT& h11 = p->hotspots[0];
  EXPECT_EQ(h11.highlightObject, &p->objects[0]);
  EXPECT_EQ(h11.style11States[1], 4);   // normal, given first
  EXPECT_EQ(h11.style11States[0], -1);  // highlighted: blank
  EXPECT_EQ(h11.highlightBoxDesign.width, 10);
  EXPECT_EQ(h11.highlightColour, 0);
  const YRDA_HOTSPOT& h5 = p->hotspots[1];
  // The digit in H2N sets the highlight mode.
  EXPECT_EQ(h5.highlightMode, 2);
  EXPECT_EQ(h5.highlightBoxDesign.x, 1);
  EXPECT_EQ(h5.highlightBoxDesign.y, 0);  // blank: the hotspot's own
  // The fields after the blank keep their places: 3,4 is the size, 5,6 the origin, then RED, pen
  // width 2 and the value 0.5.
  EXPECT_EQ(h5.highlightBoxDesign.width, 3);
  EXPECT_EQ(h5.highlightOriginDesign.y, 6);
  EXPECT_EQ(h5.highlightColour, 5);
  EXPECT_EQ(h5.highlightPenWidth, 2);
  EXPECT_FLOAT_EQ(h5.highlightValues[0], 0.5f);
  // The record ends after one value, so the second one keeps its default of 1.
  EXPECT_FLOAT_EQ(h5.highlightValues[1], 1.0f);
}

// Child 2 is the one slot of three with a file, and it is used by two actions. The actions between
// and after them must keep their order, and their letters come out as I, D, I, H.
TEST_F(PanelFileTest, AChildActionKeepsTheActionsAfterIt) {
  Write("c.yrd", PanelFile("@RECT_001", kRectBackground));
  Write("p.yrd", PanelFile("@HOTS_001:@RECT_001:@YRDA_003",
                           kRectBackground +
                               "@YRDA_002:c.yrd\n"
                               "@HOTS_000:{A}:N,0,0,5,5,@YRDA_002:5:5,@D,@YRDA_002:7:8:90:40{open},@HR\n"));
  YRDA_PANEL* p = Load("p.yrd");
  ASSERT_NE(p, nullptr);
  const YRDA_HOTSPOT& h = p->hotspots[0];
  EXPECT_EQ(std::string(h.actions, 4), "IDIH");
  // The children are still in record order because nothing has sorted them, so index 2 is
  // @YRDA_002.
  EXPECT_EQ(h.actionObjects[0], &p->children[2]);
  // A hotspot has a single position, so the second child action, 7:8, replaces the 5:5 of the
  // first. The size 90:40 comes from the same action.
  EXPECT_EQ(h.bitmapPosDesign.x, 7);
  EXPECT_EQ(h.bitmapPosDesign.y, 8);
  EXPECT_EQ(h.openSizeDesign.width, 90);
  EXPECT_EQ(h.openSizeDesign.height, 40);
  EXPECT_STREQ(h.actionNames[2], "open");
}

// The same file is used for four children, which is allowed because they stand beside each other
// and not inside one another. THREE has no size, so the file's own 60x40 is added to its position:
// 20 + 60 = 80 and 10 + 40 = 50. ONE shows that a size of 0,0 counts as none given.
TEST_F(PanelFileTest, AChildIsPlacedByItsRecordAndKeepsItsOwnSizeWhereNoneIsGiven) {
  Write("c.yrd", PanelFile("@RECT_001", "@RECT_000:RED,RED,0,0,60,40\n"));
  Write("p.yrd", PanelFile("@RECT_001:@YRDA_004",
                           "@RECT_000:RED,RED,0,0,400,400\n"
                           "@YRDA_000:c.yrd,{ONE},0,0,0,0\n"
                           "@YRDA_001:c.yrd,{TWO},20,10,100,50\n"
                           "@YRDA_002:c.yrd,{THREE},20,10\n"
                           "@YRDA_003:c.yrd\n"));
  YRDA_PANEL* p = Load("p.yrd");
  ASSERT_NE(p, nullptr);
  const struct {
    const char* name;
    YRDA_LTRB rect;
  } cases[] = {{"ONE", {0, 0, 60, 40}},
               {"TWO", {20, 10, 120, 60}},
               {"THREE", {20, 10, 80, 50}},
               {"c", {0, 0, 60, 40}}};
  // The last case is found as "c": a child without a name in braces is called after its file.
  for (const auto& c : cases) {
    const YRDA_PANEL* child = Child(p, c.name);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->design.left, c.rect.left) << c.name;
    EXPECT_EQ(child->design.top, c.rect.top) << c.name;
    EXPECT_EQ(child->design.right, c.rect.right) << c.name;
    EXPECT_EQ(child->design.bottom, c.rect.bottom) << c.name;
    EXPECT_EQ(child->placed.right, c.rect.right) << c.name;
  }
}

// The cut is made at the first dot, so panel.v2.yrd becomes panel and not panel.v2. The second
// file has no dot and 21 characters, of which 16 are kept.
TEST_F(PanelFileTest, TheStemIsTheNameBeforeItsFirstDotOrItsFirstSixteenCharacters) {
  Write("panel.v2.yrd", PanelFile("@RECT_001", kRectBackground));
  Write("averyveryverylongname", PanelFile("@RECT_001", kRectBackground));
  ASSERT_NE(Load("panel.v2.yrd"), nullptr);
  EXPECT_STREQ(YRDAstate().topPanel->fileStem, "panel");
  EXPECT_STREQ(YRDAstate().topPanel->name, "panel");
  ASSERT_NE(Load("averyveryverylongname"), nullptr);
  EXPECT_STREQ(YRDAstate().topPanel->fileStem, "averyveryverylon");
}

TEST_F(PanelFileTest, NamesOutsideThePanelFolderAreRefusedWithTheirFileAndLine) {
  Write("p.yrd", PanelFile("@RECT_001:@YRDA_003:@BMAP_001:@DRAWOBJECT_001",
                           kRectBackground + "@YRDA_000:../outside.yrd,{OUT}\n"
                                             "@YRDA_001:/etc/panel.yrd,{ABS}\n"
                                             "@YRDA_002:sub\\..\\..\\up.yrd,{UP}\n"
                                             "@BMAP_000:..\\pictures\\x.bmp\n"
                                             "@DRAWOBJECT_000:{D}:/tmp/x.bmp\n"));
  YRDA_PANEL* p = Load("p.yrd");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{
                                  "YRDA: p.yrd line 5: ../outside.yrd is not a file of the panel folder",
                                  "YRDA: p.yrd line 6: /etc/panel.yrd is not a file of the panel folder",
                                  "YRDA: p.yrd line 7: sub\\..\\..\\up.yrd is not a file of the panel folder",
                                  "YRDA: p.yrd line 8: ..\\pictures\\x.bmp is not a file of the panel folder",
                                  "YRDA: p.yrd line 9: /tmp/x.bmp is not a file of the panel folder",
                              }));
  // The refused children keep their names and nothing else.
  const YRDA_PANEL* out = Child(p, "OUT");
  // A refused child still exists as a slot with a name and a parent, so hotspots that refer to it
  // by number have something to point at. Its arrays are empty.
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->hotspots, nullptr);
  EXPECT_EQ(out->rectCount, 0);
  EXPECT_EQ(out->parent, p);
  EXPECT_EQ(p->bitmapSets[0].memberCount, 0);
  EXPECT_STREQ(p->drawObjects[0].file, "");
}

// Opening a named pipe for reading normally blocks until something opens it for writing, so the
// reader has to find out the kind of file before it opens it. Otherwise one pipe in the folder
// would hang the load.
TEST_F(PanelFileTest, PipesAndFoldersNamedAsPanelFilesBitmapsOrDrawObjectsAreRefusedByName) {
  PipeWatch pipes({PathOf("pipe.yrd"), PathOf("pipe.bmp"), PathOf("drawpipe.bmp")});
  ASSERT_TRUE(pipes.AllMade());
  std::filesystem::create_directory(PathOf("folder.yrd"));
  std::filesystem::create_directory(PathOf("folder.bmp"));
  // The second bitmap set is written as "folder", without an extension. The message names
  // folder.bmp, so the reader adds the ending before it looks for the file.
  Write("p.yrd", PanelFile("@RECT_001:@YRDA_002:@BMAP_002:@DRAWOBJECT_001",
                           kRectBackground + "@YRDA_000:pipe.yrd,{PIPE}\n"
                                             "@YRDA_001:folder.yrd,{FOLDER}\n"
                                             "@BMAP_000:pipe.bmp\n"
                                             "@BMAP_001:folder\n"
                                             "@DRAWOBJECT_000:{D}:drawpipe.bmp\n"));
  YRDA_PANEL* p = Load("p.yrd");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(
      messages.Texts(),
      (std::vector<std::string>{
          "YRDA: Unable to open " + PathOf("pipe.yrd") + ": it is not a regular file",
          "YRDA: Unable to open " + PathOf("folder.yrd") + ": it is a folder",
          "YRDA_LoadBitmap(): Unable to open the file " + PathOf("pipe.bmp") + ": it is not a regular file.",
          "YRDA_LoadBitmap(): Unable to open the file " + PathOf("folder.bmp") + ": it is a folder.",
          "YRDA_LoadBitmap(): Unable to open the file " + PathOf("drawpipe.bmp") +
              ": it is not a regular file.",
      }));
  EXPECT_EQ(Child(p, "PIPE")->rectCount, 0);
  EXPECT_EQ(p->bitmapSets[0].memberCount, 0);
  EXPECT_EQ(p->drawObjects[0].sizeDesign.width, 0);

  // The main panel file itself.
  messages.Clear();
  EXPECT_EQ(Load("pipe.yrd"), nullptr);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"YRDA: Unable to open " + PathOf("pipe.yrd") +
                                                       ": it is not a regular file"});
  // Checked last, after the loads through child, bitmap and draw object records and the load of a
  // pipe as the main file.
  EXPECT_EQ(pipes.ReadersFound(), 0) << "a reader waited on a pipe";
}

// The names in the records look harmless as text; it is the links behind them that lead outside.
// The check therefore has to follow links and compare where they end.
TEST_F(PanelFileTest, ASymbolicLinkInThePanelFolderLeadingOutOfItIsRefused) {
  // A valid two-colour chequered picture. Both outside files can be read, so a refusal can come
  // from their place alone and not from bad content.
  BmpSpec picture;
  picture.palette = {0x000000, 0xffffff};
  picture.pixel = [](int32_t x, int32_t y) { return uint32_t((x + y) & 1); };
  TempDir outside("yrda-outside");
  outside.Write("o.yrd", PanelFile("@RECT_001", kRectBackground));
  outside.Write("pics/x.bmp", MakeBmp(picture));
  Write("real.yrd", PanelFile("@RECT_001", kRectBackground));
  Write("sub/y.bmp", MakeBmp(picture));
  namespace fs = std::filesystem;
  fs::create_symlink(outside / "o.yrd", PathOf("link.yrd"));
  fs::create_directory_symlink(outside / "pics", PathOf("pics"));
  // This link and the next have relative targets, which are resolved from the folder that holds
  // the link, so they stay inside the panel folder.
  fs::create_symlink("real.yrd", PathOf("alias.yrd"));
  fs::create_directory_symlink("sub", PathOf("inside"));
  Write("p.yrd", PanelFile("@RECT_001:@YRDA_002:@BMAP_002:@DRAWOBJECT_001",
                           kRectBackground + "@YRDA_000:link.yrd,{OUT}\n"
                                             "@YRDA_001:alias.yrd,{IN}\n"
                                             "@BMAP_000:pics\\x.bmp\n"
                                             "@BMAP_001:inside\\y.bmp\n"
                                             "@DRAWOBJECT_000:{D}:pics/x.bmp\n"));
  YRDA_PANEL* p = Load("p.yrd");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{
                                  "YRDA: p.yrd line 5: link.yrd is not a file of the panel folder",
                                  "YRDA: p.yrd line 7: pics\\x.bmp is not a file of the panel folder",
                                  "YRDA: p.yrd line 9: pics/x.bmp is not a file of the panel folder",
                              }));
  EXPECT_EQ(Child(p, "OUT")->rectCount, 0);
  EXPECT_EQ(Child(p, "IN")->rectCount, 1) << "a link that stays inside is read";
  EXPECT_EQ(p->bitmapSets[0].memberCount, 0);
  EXPECT_EQ(p->bitmapSets[1].memberCount, 1);
  EXPECT_EQ(p->drawObjects[0].sizeDesign.width, 0);

  messages.Clear();
  // The main file is held to the same rule. No record names it, so the message has no file and
  // line in front.
  EXPECT_EQ(Load("link.yrd"), nullptr);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"YRDA: Unable to open link.yrd: it is not a file of the panel folder"});
}

// The first file names itself as ./self.yrd, so comparing the names as written would miss it. In
// the second case a.yrd reads b.yrd, which names a.yrd again; the message points to b.yrd because
// that is where the refused record stands.
TEST_F(PanelFileTest, ChildFilesThatContainThemselvesAreRefused) {
  Write("self.yrd", PanelFile("@RECT_001:@YRDA_001", kRectBackground + "@YRDA_000:./self.yrd,{AGAIN}\n"));
  Write("a.yrd", PanelFile("@RECT_001:@YRDA_001", kRectBackground + "@YRDA_000:b.yrd,{B}\n"));
  Write("b.yrd", PanelFile("@RECT_001:@YRDA_001", kRectBackground + "@YRDA_000:a.yrd,{A}\n"));
  ASSERT_NE(Load("self.yrd"), nullptr);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{
                "YRDA: self.yrd line 5: the child panel file ./self.yrd is already being read above it"});
  messages.Clear();
  YRDA_PANEL* a = Load("a.yrd");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{
                "YRDA: b.yrd line 5: the child panel file a.yrd is already being read above it"});
  // B is read; its child A is the empty slot.
  const YRDA_PANEL* b = Child(a, "B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->rectCount, 1);
  EXPECT_EQ(b->children[0].rectCount, 0);
}

TEST_F(PanelFileTest, ChildFilesNestAtMostTheirDepthAndAChildRecordCountsOnce) {
  // Level n names level n + 1, one file each, deeper than the limit.
  for (int level = 0; level <= kYrdaChildDepthMax + 1; ++level) {
    Write("l" + std::to_string(level) + ".yrd",
          PanelFile("@RECT_001:@YRDA_001", kRectBackground + "@YRDA_000:l" + std::to_string(level + 1) +
                                               ".yrd,{L" + std::to_string(level + 1) + "}\n"));
  }
  ASSERT_NE(Load("l0.yrd"), nullptr);
  const std::string last = "l" + std::to_string(kYrdaChildDepthMax) + ".yrd";
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"YRDA: " + last +
                                     " line 5: the child panel file l17.yrd would be more than "
                                     "16 levels below the main panel"});
  messages.Clear();
  Write("leaf.yrd", PanelFile("@RECT_001", kRectBackground));
  Write("twice.yrd", PanelFile("@RECT_001:@YRDA_001", kRectBackground + "@YRDA_000:leaf.yrd,{X}\n"
                                                                        "@YRDA_000:leaf.yrd,{Y}\n"));
  YRDA_PANEL* p = Load("twice.yrd");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{
                "YRDA: twice.yrd line 6: child panel 0 is given twice; this record is ignored"});
  // The first record for a number wins. Reading the second into the same slot would overwrite a
  // child that is already loaded.
  EXPECT_STREQ(p->children[0].name, "X");
}

// LEVER is complete, CUT stops after its length, and the third slider has the same start and end,
// 7. The refused ones stay in the array because their count is fixed by the count line.
TEST_F(PanelFileTest, ASliderIsReadyToDrawAndARefusedOneShowsNothing) {
  Write("p.yrd", PanelFile("@RECT_002:@SLDR_003",
                           kRectBackground + "@RECT_001:RED,RED,0,0,4,4\n"
                                             "@SLDR_000:{LEVER},VN,5,6,100,-1.5,2.5,@D,@RECT_001,3,4\n"
                                             "@SLDR_001:{CUT},HN,5,6,100\n"
                                             "@SLDR_002:HN,1,1,50,7,7,@RECT_001,@RECT_001,0,0\n"));
  YRDA_PANEL* p = Load("p.yrd");
  ASSERT_NE(p, nullptr);
  const YRDA_SLIDER& s = p->sliders[0];
  EXPECT_EQ(s.orientation, 'V');
  EXPECT_FLOAT_EQ(s.startValue, -1.5f);
  // The slider begins at its start value, -1.5, and not at 0, although 0 lies within its range.
  EXPECT_FLOAT_EQ(s.value, -1.5f);
  EXPECT_EQ(s.lastPosition, -1);
  EXPECT_EQ(s.trackKind, 'D');
  EXPECT_EQ(s.thumbKind, 'R');
  EXPECT_EQ(s.thumb, &p->rects[1]);
  EXPECT_EQ(s.thumbOffsetCurrent.y, 4);
  // A slider cut before its values, and one with equal values: refused, each
  // with a value range a drawing can divide by.
  EXPECT_EQ(messages.Texts().size(), 2u);
  for (int i = 1; i < 3; ++i) {
    const YRDA_SLIDER& r = p->sliders[i];
    // N for both track and thumb means that there is nothing to draw, even though the third record
    // names rectangles for them.
    EXPECT_EQ(r.trackKind, 'N');
    EXPECT_EQ(r.thumbKind, 'N');
    EXPECT_NE(r.startValue, r.endValue);
    EXPECT_EQ(r.lastPosition, -1);
  }
  EXPECT_STREQ(p->sliders[1].name, "CUT");
  // Without a name in braces the slider gets one built from its number; CUT keeps its name
  // although its record was refused.
  EXPECT_STREQ(p->sliders[2].name, "SR002");
}

// The child has a bar of its own and is read before the main file's bar record. Options 2 and
// panels.cfg show that the main file's bar is the one kept; the child's would give 1 and
// child.cfg.
TEST_F(PanelFileTest, TheConfigurationBarOfTheMainFileIsKept) {
  Write("c.yrd", PanelFile("@RECT_001", kRectBackground + "@CFGBAR:O1:child.cfg,800,600,10,20,30,40\n"));
  Write("p.yrd", PanelFile("@RECT_001:@YRDA_001", kRectBackground +
                                                      "@YRDA_000:c.yrd\n"
                                                      "@CFGBAR:O2S4C0:panels.cfg,1000,500,100,50,200,25\n"));
  ASSERT_NE(Load("p.yrd"), nullptr);
  const YRDA_CFGBAR& bar = YRDAstate().configBar;
  EXPECT_STREQ(bar.file, "panels.cfg");
  EXPECT_EQ(bar.options, 2);
  EXPECT_EQ(bar.edge, 4);
  EXPECT_EQ(bar.fractions, 0);
  // The four numbers are stored as fractions of the base size 1000 by 500: 100/1000 = 0.1, 50/500
  // = 0.1, 200/1000 = 0.2 and 25/500 = 0.05. Horizontal and vertical values are divided by
  // different bases.
  EXPECT_FLOAT_EQ(bar.values[0], 0.1f);
  EXPECT_FLOAT_EQ(bar.values[1], 0.1f);
  EXPECT_FLOAT_EQ(bar.values[2], 0.2f);
  EXPECT_FLOAT_EQ(bar.values[3], 0.05f);
}

}  // namespace
