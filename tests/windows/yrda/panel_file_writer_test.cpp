// Writing panel files: what is written reads back the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "panel_file_fixture.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_sort.h"

namespace {

const std::string kChild = PanelFile("@HOTS_001:@RECT_001",
                                     "@RECT_000:GRAY,GRAY,0,0,80,60\n"
                                     "@HOTS_000:{PUSH}:N,1,1,10,10,@D,@HR,@N\n");

// Every record kind, with values the writer has to take care of.
const std::string kEveryKind = PanelFile(
    "@HOTS_003:@RECT_003:@ELEM_001:@YRDA_002:@SLDR_002:@OBJN_001:@FONT_002:@TEXT_002:@EDIT_001:@LIST_001:"
    "@KNOB_002:@DRAWOBJECT_001:@DRAWREGION_001",
    "@PANEL_NAME=Round trip\n"
    "@PANEL_DESCRIPTION=Every record kind\n"
    "@PANEL_AUTHOR=Tests\n"
    "@PANEL_PROJECT=Tarven\n"
    "@PANEL_GRAPHICS=2\n"
    "@OVERLAP_ENABLE=1\n"
    "@LAYOUT_ENABLE=0\n"
    "@BGND:@RECT_001\n"
    "@COLR_000:1,2,3\n"
    "@COLR_005:200,100,50\n"
    "@FONT_000:Arial,7,12,BOLD,1,1\n"
    "@FONT_001:{Courier New},6,-10,NORMAL,0,0\n"
    "@TEXT_000:{T1}:\"A\\<B\\; x\\ty\",5,6,@FONT_001,COLR_005,1,2,30,40\n"
    "@TEXT_001:{T2}:\"\",7,8,@N,WHITE,0,0,0,0\n"
    "@RECT_000:RED,GREEN,1,2,3,4\n"
    "@RECT_001:DKGRAY,BLACK,0,0,300,200\n"
    "@RECT_002:COLR_000,WHITE,10,10,5,5\n"
    "@YRDA_000:child.yrd,{WEST/Left side},10,20,100,50\n"
    "@YRDA_001:child.yrd,{EAST},150,20\n"
    "@HOTS_000:{SW}{var.sw}{65,-40}:TG002I1R03H2N,NOSCALE,10,20,30,40,{Tip},@RECT_000{a},@HR,@D,@RECT_002,"
    "@HC{b},@N\n"
    "@HOTS_001:{OPEN}:SN,1,2,3,4,@YRDA_001:5:6:70:80{go},@D,@N,@YRDA_000:1:1,@N,@N,@HSTYLE:10,'Look',@OBJ_"
    "000,"
    "1,2,3,4,5,6,RED,3,0.25,0.5,0.75\n"
    "@HOTS_002:{S11}:N,0,0,8,8,@D,@D,@D,@HSTYLE:11,@N,2,3\n"
    "@ELEM_000:{EL}{var.el}:I12RN,3,4,@RECT_000{x},@D{y},@RECT_001,@N,@D,@RECT_002\n"
    "@SLDR_000:{SL},VN,5,6,70,-1.25,3.1,@RECT_000,@RECT_002,2,3\n"
    "@SLDR_001:{SD},HN,1,1,10,0,100,@D,@N,0,0\n"
    "@OBJ_000:3,1.5,2.25,3,4,-5,6.125\n"
    "@EDIT_000:{ED}:1,2,50,10,RIGHT,@FONT_000,1,0\n"
    "@LIST_000:{LI}:1,2,30,40,1,0,@FONT_000,BLUE, ,@FONT_001,RED, , ,GREEN\n"
    "@KNOB_000:{KT}{var.k}:50,60,20,T,0,270,0,100,50\n"
    "@KNOB_001:{KS}:50,60,20,s,3,0,90,180\n"
    "@DRAWREGION_000:{SCREEN}:1,2,3,4\n"
    "@DRAWOBJECT_000:{PIC}:pictures/pic.bmp\n");

// Gives a record's position in an array by comparing addresses, not contents. Two loads of the
// same panel put their records at different addresses, so only positions can be compared between
// dumps. A null record, a null array and a record from another array all give -1.
template <class T>
int Index(const void* record, const T* array, int count) {
  // The array test comes first in the condition, so a null array ends the loop at once whatever
  // the count says.
  for (int i = 0; array && i < count; ++i) {
    if (record == &array[i]) return i;
  }
  return -1;
}

// Design rectangles print as four edges, while the panel file gives x, y, width and height. An
// expected text therefore needs the sums: 10,20,30,40 in the file reads 10,20,40,60 in the dump.
std::ostream& operator<<(std::ostream& o, const YRDA_LTRB& r) {
  return o << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom;
}
std::ostream& operator<<(std::ostream& o, const YRDA_XYWH& r) {
  return o << r.x << ',' << r.y << ',' << r.width << ',' << r.height;
}

// Every design value of a panel and of the panels below it, and how its
// records refer to each other, as text. The top panel's name is its file's.
void Dump(std::ostream& o, const YRDA_PANEL& p, bool top) {
  // Skipped for the top panel because a round trip loads it from one file name and writes it to
  // another, which would make equal panels differ. Children keep their file name, so it is
  // compared for them.
  if (!top) o << "panel " << p.name << '|' << p.description << '|' << p.fileName << '|';
  // The background prints as its kind followed by its index among the rectangles, or -1 when it is
  // not one of them. The int casts make sure small fields come out as digits and not as
  // characters.
  o << p.design << '|' << p.backgroundKind << Index(p.background, p.rects, p.rectCount) << '|' << p.windowType
    << '|' << int(p.overlap) << int(p.layoutFlag) << '|' << p.panelNameText << '|' << p.descriptionText << '|'
    << p.author << '|' << p.project << '|' << p.graphics << '\n';
  for (uint32_t c : p.userColours) o << c << ' ';
  o << '\n';
  for (int i = 0; i < p.fontCount; ++i) {
    const YRDA_FONT& f = p.fonts[i];
    o << "font " << f.face << '|' << f.widthDesign << '|' << f.heightDesign << '|' << f.weight << f.italic
      << f.underline << '\n';
  }
  for (int i = 0; i < p.textCount; ++i) {
    // The font is a pointer into this panel's own font array, so it prints as an index. A text
    // without a font prints -1.
    const YRDA_TEXT& t = p.texts[i];
    o << "text " << t.name << '|' << t.text << '|' << t.posDesign.x << ',' << t.posDesign.y << '|'
      << Index(t.font, p.fonts, p.fontCount) << '|' << t.colour << '|' << t.clip << '|' << t.clipDesign
      << '\n';
  }
  for (int i = 0; i < p.rectCount; ++i) {
    o << "rect " << p.rects[i].design << '|' << int(p.rects[i].colour1) << ',' << int(p.rects[i].colour2)
      << '\n';
  }
  for (int i = 0; i < p.hotspotCount; ++i) {
    // Every field goes out in a fixed order because the round trip test searches for literal
    // pieces of this line. A field added in the middle has to be added to those strings too.
    const YRDA_HOTSPOT& h = p.hotspots[i];
    o << "hotspot " << h.name << '|' << h.variableName << '|' << h.rectDesign << '|' << int(h.kind) << '|'
      << int(h.group) << '|' << int(h.actionIndex) << '|' << h.repeat << '|' << h.highlightMode << '|'
      << int(h.noScale) << '|' << h.tooltip << '|' << h.actionCount << '|' << h.bitmapPosDesign.x << ','
      << h.bitmapPosDesign.y << '|' << h.openSizeDesign.width << ',' << h.openSizeDesign.height << '|'
      << h.highlightStyle << '|' << h.highlightText << '|'
      << Index(h.highlightObject, p.objects, p.objectCount) << '|' << h.highlightBoxDesign << '|'
      << h.highlightOriginDesign.x << ',' << h.highlightOriginDesign.y << '|' << int(h.highlightColour) << '|'
      << h.highlightPenWidth << '|' << h.highlightValues[0] << ',' << h.highlightValues[1] << ','
      << h.highlightValues[2] << '|' << h.style11States[0] << ',' << h.style11States[1] << "| keys";
    for (int k = 0; k < h.keyCount; ++k) o << ' ' << h.keys[k].key;
    o << '\n';
    for (int a = 0; a < h.actionCount; ++a) {
      // What an action points at depends on its kind, so the pointer is looked up in both the
      // rectangles and the children. At most one lookup succeeds: rectangle 2 prints 2-1, child 1
      // prints -11, and an action with no such object prints -1-1.
      const void* object = h.actionObjects[a];
      o << "  " << h.actions[a] << Index(object, p.rects, p.rectCount)
        << Index(object, p.children, p.childCount) << '|' << h.actionNames[a] << '\n';
    }
  }
  for (int i = 0; i < p.elementCount; ++i) {
    const YRDA_ELEMENT& e = p.elements[i];
    o << "element " << e.name << '|' << e.variableName << '|' << int(e.state) << int(e.rFlag) << '|'
      << e.posDesign.x << ',' << e.posDesign.y << '\n';
    // Elements have no action count here: the list ends at the first zero action or when the array
    // is full. The bound is tested before the entry is read, so a full list is not read past its
    // end.
    for (int a = 0; a < kYrdaElementActions && e.actions[a]; ++a) {
      o << "  " << e.actions[a] << Index(e.actionObjects[a], p.rects, p.rectCount) << '|' << e.actionNames[a]
        << '\n';
    }
  }
  for (int i = 0; i < p.sliderCount; ++i) {
    const YRDA_SLIDER& s = p.sliders[i];
    o << "slider " << s.name << '|' << s.orientation << '|' << s.posDesign.x << ',' << s.posDesign.y << '|'
      << s.trackDesign << '|' << s.startValue << ',' << s.endValue << '|' << s.trackKind
      << Index(s.track, p.rects, p.rectCount) << '|' << s.thumbKind << Index(s.thumb, p.rects, p.rectCount)
      << '|' << s.thumbOffsetDesign.x << ',' << s.thumbOffsetDesign.y << '\n';
  }
  for (int i = 0; i < p.objectCount; ++i) {
    o << "object";
    // The number of points is not printed, but a lost or added point still changes the line
    // because each point is written out.
    for (int k = 0; k < p.objects[i].count; ++k)
      o << ' ' << p.objects[i].points[k].x << ',' << p.objects[i].points[k].y;
    o << '\n';
  }
  for (int i = 0; i < p.editCount; ++i) {
    const YRDA_EDIT& e = p.edits[i];
    o << "edit " << e.name << '|' << e.rectDesign << '|' << e.alignment << '|'
      << Index(e.font, p.fonts, p.fontCount) << '|' << e.visible << e.enable << '\n';
  }
  for (int i = 0; i < p.listCount; ++i) {
    const YRDA_LIST& l = p.lists[i];
    o << "list " << l.name << '|' << l.rectDesign << '|' << l.visible << l.enable << '|'
      << Index(l.normalFont, p.fonts, p.fontCount) << l.normalColour << '|'
      << Index(l.selectedFont, p.fonts, p.fontCount) << l.selectedColour << '|'
      << Index(l.thirdFont, p.fonts, p.fontCount) << l.thirdColour << '\n';
  }
  for (int i = 0; i < p.knobCount; ++i) {
    const YRDA_KNOB& k = p.knobs[i];
    // Both sets of knob fields are printed whatever the type: the angle and value range that a T
    // knob gives in the file, and the list of angles that an s knob gives. A value that strays
    // into the other set on the way through the file therefore shows up as a difference.
    o << "knob " << k.name << '|' << k.variableName << '|' << k.centreDesign.x << ',' << k.centreDesign.y
      << ',' << k.radiusDesign << '|' << k.type << '|' << k.startAngleDesign << ',' << k.endAngleDesign << ','
      << k.startValueDesign << ',' << k.endValueDesign << ',' << k.initialDesign << '|' << k.angleCount;
    for (int a = 0; a < k.angleCount; ++a) o << ' ' << k.angles[a];
    o << '\n';
  }
  for (int i = 0; i < p.drawRegionCount; ++i)
    o << "region " << p.drawRegions[i].name << '|' << p.drawRegions[i].design << '\n';
  for (int i = 0; i < p.drawObjectCount; ++i)
    o << "object " << p.drawObjects[i].name << '|' << p.drawObjects[i].file << '\n';
  // Children follow in array order, so two trees give the same text only if their children also
  // stand in the same order.
  for (int i = 0; i < p.childCount; ++i) Dump(o, p.children[i], false);
}

// Starts the recursion with the top panel marked as such. A null panel gives an empty string.
std::string Dump(const YRDA_PANEL* p) {
  std::ostringstream o;
  if (p) Dump(o, *p, true);
  return o.str();
}

// Both dumps are kept as text, so the comparison does not need the first tree once the second file
// has been loaded. A failed ASSERT in RoundTrip returns from that helper only; the test is marked
// as failed, but its caller runs on with whatever strings were filled.
class PanelWriterTest : public PanelFileTest {
 protected:
  // Loads name, writes it as out and loads that: the two dumps.
  void RoundTrip(const std::string& name, const std::string& out, std::string* before, std::string* after) {
    YRDA_PANEL* p = Load(name);
    ASSERT_NE(p, nullptr);
    *before = Dump(p);
    // YRDAsave answers 1 for success and 0 for failure, so the result is compared with 1 before
    // the file is read.
    ASSERT_EQ(YRDAsave(PathOf(out).c_str(), p), 1);
    YRDA_PANEL* q = Load(out);
    ASSERT_NE(q, nullptr);
    *after = Dump(q);
  }
};

TEST_F(PanelWriterTest, WriteThenReadGivesEqualDesignValues) {
  // The main panel names child.yrd in both of its child records, so that file has to exist before
  // the load. The one file yields two children, WEST and EAST.
  Write("child.yrd", kChild);
  Write("every.yrd", kEveryKind);
  std::string before, after;
  RoundTrip("every.yrd", "out.yrd", &before, &after);
  // The dumps are compared as a whole, so any field printed by Dump is covered without a check of
  // its own.
  EXPECT_EQ(after, before);
  // Spot checks that the dump holds what the mends keep.
  EXPECT_NE(before.find("hotspot SW|var.sw|10,20,40,60|84|2|1|3|2|1|Tip|6"), std::string::npos);
  // The file gives the keys as 65 and -40. The minus sign is stored as the top bit over the value
  // 40, which reads as -2147483648 + 40 = -2147483608 in a signed number.
  EXPECT_NE(before.find(" keys 65 -2147483608"), std::string::npos);
  // The source text has a comma after the name SL where the other slider checks expect a colon, so
  // this also shows that the comma form is understood.
  EXPECT_NE(before.find("slider SL|V|5,6|70|-1.25,3.1|"), std::string::npos);
  EXPECT_NE(before.find("object 1.5,2.25 3,4 -5,6.125"), std::string::npos);
  // The child record says 10,20,100,50, and its edges are 10, 20, 10 + 100 and 20 + 50. The text
  // in braces is split at the slash into name and description.
  EXPECT_NE(before.find("panel WEST|Left side|child.yrd|10,20,110,70|"), std::string::npos);
  // The alignment word RIGHT is held as the number 2.
  EXPECT_NE(before.find("edit ED|1,2,50,10|2|"), std::string::npos);
  // Writing what was read back changes nothing more.
  const std::string first = dir.Read("out.yrd");
  // The state's top panel is now the tree read from out.yrd, so this is a second generation of the
  // file.
  ASSERT_EQ(YRDAsave(PathOf("again.yrd").c_str(), YRDAstate().topPanel), 1);
  // The first write may change the form of the text, such as dropping braces or breaking long
  // lines. From then on the output has to be stable to the byte.
  EXPECT_EQ(dir.Read("again.yrd"), first);
}

// Equal dumps would not notice a change in the file's syntax, so this test looks at the written
// text itself.
TEST_F(PanelWriterTest, TheWriterKeepsTheFormsOfThePanelFile) {
  Write("child.yrd", kChild);
  Write("every.yrd", kEveryKind);
  YRDA_PANEL* p = Load("every.yrd");
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(YRDAsave(PathOf("out.yrd").c_str(), p), 1);
  const std::string text = dir.Read("out.yrd");
  // Several pieces differ from the source on purpose. The font name loses its braces, the slider
  // gets a colon after its name, unnamed element actions gain empty braces, and the list ends in a
  // comma. Long records break after a backslash, hotspots going on with a tab and elements with
  // spaces. The first child action of OPEN goes in as 5:6:70:80 and comes out as 1:1, the figures
  // of the later child action.
  const std::vector<std::string> expected = {
      "@VKTYRDAv1.0\n@YRDA:@BMAP_000:@HOTS_003:@RECT_003:@ELEM_001:@YRDA_002:@SLDR_002:@OBJN_001:@FONT_002:"
      "@TEXT_002:@EDIT_001:@LIST_001:@KNOB_002:@DRAWOBJECT_001:@DRAWREGION_001\n\n//Panel Info\n",
      "@OVERLAP_ENABLE=1\n@LAYOUT_ENABLE=0\n//Background\n@BGND:@RECT_001\n\n//Colors\n",
      "@COLR_005:200,100,50\n",
      "@FONT_001:Courier New,6,-10,NORMAL,0,0\n",
      "@TEXT_000:{T1}:\"A\\<B\\; x\\ty\",5,6,@FONT_001,COLR_005,1,2,30,40\n",
      "@RECT_002:COLR_000,WHITE,10,10,5,5\n",
      "@YRDA_000:child.yrd,{WEST/Left side},10,20,100,50\n",
      "@HOTS_000:{SW}{var.sw}{65,-40}:TG002I1R03H2N,NOSCALE,10,20,30,40,{Tip},@RECT_000{a},@HR,@D,\\\n"
      "\t@RECT_002,@HC{b},@N\n",
      "@HOTS_001:{OPEN}:SN,1,2,3,4,@YRDA_001:1:1{go},@D,@N,\\\n\t@YRDA_000:1:1,@N,@N,\\\n"
      "\t@HSTYLE:10,'Look',@OBJ_000,1,2,3,4,5,6,RED,3,0.25,0.5,0.75\n",
      "@HOTS_002:{S11}:N,0,0,8,8,@D,@D,@D,\\\n\t@HSTYLE:11,@N,2,3\n",
      "@ELEM_000:{EL}{var.el}:I12RN,3,4,@RECT_000{x},@D{y},@RECT_001{},@N{},@D{},\\\n          @RECT_002{}\n",
      "@SLDR_001:{SD}:HN,1,1,10,0,100,@D,@N,0,0\n",
      "@OBJ_000:3,1.5,2.25,3,4,-5,6.125\n",
      "@EDIT_000:{ED}:1,2,50,10,RIGHT,@FONT_000,1,0\n",
      "@LIST_000:{LI}:1,2,30,40,1,0,@FONT_000,BLUE, ,@FONT_001,RED, , ,GREEN,\n",
      "@KNOB_001:{KS}:50,60,20,s,3,0,90,180\n",
      "@DRAWOBJECT_000:{PIC}:pictures/pic.bmp\n",
      "@DRAWREGION_000:{SCREEN}:1,2,3,4\n",
  };
  // Each piece is searched for on its own, so the order of the pieces is not checked. EXPECT lets
  // one run report every missing piece, each with the whole file for comparison.
  for (const std::string& e : expected) EXPECT_NE(text.find(e), std::string::npos) << e << "\nin\n" << text;
}

TEST_F(PanelWriterTest, TheBackupIsTheWholePathWithBakAndAnUnwritablePathIsReported) {
  // The folder name contains a dot, which is what makes the backup name worth testing: cutting the
  // path at its first dot would give a.bak instead of a name beside the panel.
  Write("a.b/panel.yrd", "old contents\n");
  Write("p.yrd", PanelFile("@RECT_001", "@RECT_000:RED,RED,0,0,10,10\n"));
  YRDA_PANEL* p = Load("p.yrd");
  ASSERT_NE(p, nullptr);
  const std::string path = PathOf("a.b/panel.yrd");
  ASSERT_EQ(YRDAsave(path.c_str(), p), 1);
  // The suffix is added to the full path and the former contents move there, so panel.yrd becomes
  // panel.yrd.bak in the same folder.
  EXPECT_EQ(dir.Read("a.b/panel.yrd.bak"), "old contents\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "a.bak"));
  // rfind with start position 0 can match only at the beginning, so this tests that the file
  // starts with the signature line.
  EXPECT_EQ(dir.Read("a.b/panel.yrd").rfind("@VKTYRDAv1.0\n", 0), 0u);

  // Messages from the load and the first save are dropped, so the list below holds the failed
  // save's message alone.
  messages.Clear();
  // The folders do not exist and the writer is expected not to create them, so opening the file
  // fails.
  const std::string nowhere = PathOf("no/such/folder/p.yrd");
  EXPECT_EQ(YRDAsave(nowhere.c_str(), p), 0);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"Unable to open " + nowhere + ".\nThe file is probably read only."});
}

TEST_F(PanelWriterTest, ABackgroundRectangleOutsideTheRectanglesIsWrittenBeforeThemAndNothingIsLost) {
  // A created panel has a rectangle background but no rectangle records. Its background lives in
  // the panel's own backgroundRect, outside the array that the file's @RECT records come from.
  YRDA_PANEL* p = YRDAcreatePanel();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(YRDAstate().topPanel, p);
  EXPECT_EQ(p->backgroundKind, 'R');
  EXPECT_EQ(p->rectCount, 0);
  // An editor gives the new panel a background and one rectangle of its own.
  p->backgroundRect = {{0, 0, 200, 100}, {0, 0, 200, 100}, 41, 0};
  p->rects = YRDArectArrayAlloc(1);
  p->rectCount = 1;
  // Edges 5,5,15,25 have to be written as 5,5,10,20, and colours 5 and 8 as RED and YELLOW.
  p->rects[0] = {{5, 5, 15, 25}, {5, 5, 15, 25}, 5, 8};
  ASSERT_EQ(YRDAsave(PathOf("new.yrd").c_str(), p), 1);
  const std::string text = dir.Read("new.yrd");
  // The header counts the background as well: one array rectangle plus one background makes 002.
  EXPECT_NE(text.find("@RECT_002:"), std::string::npos);
  EXPECT_NE(text.find("@BGND:@RECT_000\n"), std::string::npos);
  // The background takes index 0 and moves the panel's own rectangle from 0 to 1. Any reference to
  // a rectangle has to move by the same step, or it would name its neighbour.
  EXPECT_NE(text.find("@RECT_000:DKBLUE,BLACK,0,0,200,100\n@RECT_001:RED,YELLOW,5,5,10,20\n"),
            std::string::npos);
  YRDA_PANEL* q = Load("new.yrd");
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(q->rectCount, 2);
  // After loading, the background is an ordinary entry of the array, so a panel that started with
  // one rectangle now has two.
  EXPECT_EQ(q->background, &q->rects[0]);
  // The panel's size comes from its background rectangle, which is 200 wide.
  EXPECT_EQ(q->design.right, 200);
  EXPECT_EQ(q->rects[1].design.bottom, 25);
}

TEST_F(PanelWriterTest, ATreeSortedAfterLoadingIsWrittenWithItsReferencesIntact) {
  Write("child.yrd", kChild);
  Write("every.yrd", kEveryKind);
  YRDA_PANEL* p = Load("every.yrd");
  ASSERT_NE(p, nullptr);
  // Sorting changes the positions of the children, while hotspot actions refer to them by pointer.
  // Those pointers have to follow the moved records before anything is written.
  YRDAsortPanels();
  // The children sort EAST before WEST: the hotspot's child actions follow them.
  ASSERT_EQ(YRDAsave(PathOf("sorted.yrd").c_str(), p), 1);
  YRDA_PANEL* q = Load("sorted.yrd");
  ASSERT_NE(q, nullptr);
  // The loaded tree is sorted too, so that the position check on the first child does not depend
  // on the order in the file.
  YRDAsortPanels();
  const YRDA_HOTSPOT* open = nullptr;
  for (int i = 0; i < q->hotspotCount; ++i) {
    // The hotspot is found by name because its index need not survive the sorting.
    if (std::string(q->hotspots[i].name) == "OPEN") open = &q->hotspots[i];
  }
  ASSERT_NE(open, nullptr);
  // OPEN lists its actions as @YRDA_001, @D, @N, @YRDA_000, so slots 0 and 3 hold panels, which
  // makes the cast valid. Before sorting, index 1 was EAST; a reference that kept the old index
  // would now reach WEST.
  EXPECT_STREQ(static_cast<const YRDA_PANEL*>(open->actionObjects[0])->name, "EAST");
  EXPECT_STREQ(static_cast<const YRDA_PANEL*>(open->actionObjects[3])->name, "WEST");
  EXPECT_STREQ(q->children[0].name, "EAST");
}

}  // namespace
