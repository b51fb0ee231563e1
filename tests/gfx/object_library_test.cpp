/*
 * Builds primitives, objects, groups and libraries in memory or from small markup texts, and
 * checks their geometry, hit tests, stacking order, result codes and save round trips. For
 * drawing, a primitive is drawn into a RecordingDriver and the logged call texts are compared with
 * hand-computed numbers. For files, a text goes through a temporary file or a memory stream into a
 * COBJLIB, whose result code and contents are then examined. The QSD calls work on global state,
 * so order counts: the driver is loaded before colours, styles or drawing are used, the standard
 * font is built before font sizes are set, and a test that builds fonts frees them at its end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "build_paths.h"
#include "gfx/font.h"
#include "gfx/object_library.h"
#include "gfx/qsd.h"
#include "markup_test_support.h"
#include "recording_driver.h"

using ::testing::ElementsAre;

namespace fs = std::filesystem;

namespace {

// The names are fixed and the directory is shared, so each test that writes a file picks names of
// its own and removes the files at its end. A file left behind by an aborted run does no harm,
// because WriteText truncates it.
std::string TempPath(const char* name) { return (fs::temp_directory_path() / name).string(); }

void WriteText(const std::string& path, const std::string& text) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and a Load
  // on the next line sees the whole text. Binary mode keeps the line ends as given.
  std::ofstream(path, std::ios::binary) << text;
}

// Without this line a library file is refused with OLB_NOT_XML, as the first damaged case shows,
// so the texts meant to reach a later check start with it.
const char* kProlog = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";

// The body must bring its own newlines. The closing tag is added even when the body leaves
// elements open, so a damaged body is followed by a stray library end; the expected code is that
// of the error met before it.
std::string Library(const std::string& body) {
  return std::string(kProlog) + "<OBJECT_LIBRARY NAME=\"L\" VER=\"1\" REL=\"0\">\n" + body +
         "</OBJECT_LIBRARY>\n";
}

}  // namespace

// GoogleTest constructs the fixture anew for each test, so the recorder starts without calls from
// an earlier test.
class ObjectDrawing : public ::testing::Test {
 protected:
  void SetUp() override { rec.LoadWithView(); }
  RecordingDriver rec;
};

// The order of the steps shows in the numbers: a point is moved by (1, 1), scaled by 2, then
// placed at the draw position. For (5, 0) that is 10 + 2 * (5 + 1) = 22 and 20 + 2 * (0 + 1) = 22.
// Scaling before moving would give 21 and 21.
TEST_F(ObjectDrawing, ALineTakesTheDrawThenTheOwnTransform) {
  CLINE line;
  line.SetStart({0, 0});
  line.SetEnd({5, 0});
  line.Translate(1, 1);
  line.Scale(2);
  line.Draw(10, 20);
  const auto plain = rec.Calls();
  // Spells out angle 0 and both scales 1, which must equal the defaults of the short call. The
  // comparison also relies on Calls() giving the calls of this draw alone, without those of the
  // first.
  line.Draw(10, 20, 0, 1, 1);
  EXPECT_EQ(rec.Calls(), plain);
  // (0,0) and (5,0) become (12,22) and (22,22).
  ASSERT_FALSE(plain.empty());
  EXPECT_THAT(plain.back(), ::testing::HasSubstr("12 22"));
  EXPECT_THAT(plain.back(), ::testing::HasSubstr("22 22"));
}

// Rotation adds up and is folded into 0 up to but not including 360, so -90 becomes 270. A sweep
// is not folded: 360 turned into 0 would make a full circle vanish, and the sign tells the
// direction.
TEST(ObjectPrimitives, AnglesStayInOneTurnAndAFullArcStaysFull) {
  CLINE line;
  line.Rotate(720);
  EXPECT_EQ(line.GetOwnAngle(), 0.0);
  line.Rotate(-90);
  EXPECT_EQ(line.GetOwnAngle(), 270.0);
  CARC arc;
  arc.SetStartAngle(-90);
  EXPECT_EQ(arc.GetStartAngle(), 270.0);
  arc.SetSweepAngle(360);
  EXPECT_EQ(arc.GetSweepAngle(), 360.0);
  arc.SetSweepAngle(-45);
  EXPECT_EQ(arc.GetSweepAngle(), -45.0);
}

TEST(ObjectPrimitives, ExtentsAndLineHits) {
  CLINE v;
  v.SetStart({0, 0});
  v.SetEnd({0, 10});
  // The line's own test has some slack, with a limit of 2 that itself misses: 1 beside the line
  // hits and 2 does not, and past the end at y = 10 a point at 11.9 hits and 12 does not. The
  // diagonal below is hit from (5, 6), about 0.7 away, and missed from (5, 9), about 2.8 away.
  EXPECT_TRUE(v.HitTest(1, 5));
  EXPECT_FALSE(v.HitTest(2, 5));
  EXPECT_TRUE(v.HitTest(0, 11.9));
  EXPECT_FALSE(v.HitTest(0, 12));
  CLINE d;
  d.SetStart({0, 0});
  d.SetEnd({10, 10});
  EXPECT_TRUE(d.HitTest(5, 6));
  EXPECT_FALSE(d.HitTest(5, 9));
  CPOLYGON p;
  // Without vertices the extent is not zeroed, minX is 99999. Code that uses the box must rule out
  // a polygon with no vertices first.
  const PRIMEXTENT empty = p.GetExtent();
  EXPECT_EQ(empty.minX, 99999.0);
  p.AddVertex({1, 5});
  p.AddVertex({3, -2});
  const PRIMEXTENT e = p.GetExtent();
  EXPECT_EQ(e.minX, 1);
  EXPECT_EQ(e.minY, -2);
  EXPECT_EQ(e.maxX, 3);
  EXPECT_EQ(e.maxY, 5);
}

// Both rectangles contain (15, 15); the small one wins because its centre is exactly there, while
// the centre of the big one, (50, 50), is about 49 away. At (50, 50) just the big one is a
// candidate. Edges count as inside, so (100, 100) still hits and 101 misses.
TEST(ObjectGroups, HitTestPicksTheNearestCentreAndGroupsRefuseThemselves) {
  COBJECT o;
  auto* big = new CRECTANGLE;
  big->SetCorner1({0, 0});
  big->SetCorner2({100, 100});
  auto* small = new CRECTANGLE;
  small->SetCorner1({10, 10});
  small->SetCorner2({20, 20});
  o.AddPrimitive(big);
  o.AddPrimitive(small);
  EXPECT_EQ(o.HitTest(15, 15), small);
  EXPECT_EQ(o.HitTest(50, 50), big);
  EXPECT_EQ(o.HitTest(100, 100), big);
  EXPECT_EQ(o.HitTest(101, 50), nullptr);

  CGROUP top;
  CGROUP* inner = top.AddGroup("inner");
  // Membership must stay a tree. If a group could hold itself or a group above it, a walk down
  // through the members would not end.
  EXPECT_FALSE(inner->AddMember(&top));
  EXPECT_FALSE(top.AddMember(&top));
  inner->AddObject("o");
  // A group copied into its own sub-group ends, with one copy.
  inner->Assign(top);
  EXPECT_EQ(inner->GetGroupCount(), 1);
  EXPECT_EQ(inner->GetObjectCount(), 1);
}

TEST(ObjectLibraryTables, PaletteAndDefaultStyles) {
  RecordingDriver rec;
  rec.LoadWithView();
  COBJLIB lib;
  lib.SetDefaultColors();
  EXPECT_EQ(lib.GetColorTableCount(), 25);
  EXPECT_STREQ(lib.GetFirstColor().name, "Black");
  EXPECT_STREQ(lib.GetFirstColor().identifier, "C1");
  // A failed lookup gives -1, so two failures would compare equal; the next check rules that out.
  // FindColor takes a name or an identifier, FindColorByName a name alone, which is why it refuses
  // "C25".
  EXPECT_EQ(lib.FindColor("Amber"), lib.FindColor("C25"));
  EXPECT_NE(lib.FindColor("Amber"), -1);
  EXPECT_EQ(lib.FindColorByName("C25"), -1);
  lib.SetDefaultVectors();
  EXPECT_EQ(lib.FindVector("V2"), lib.FindVectorByName("Dash"));
  EXPECT_EQ(lib.GetVectorTableCount(), 4);
}

TEST(ObjectLibraryTables, UnreadableAndDamagedTableFilesChangeNothing) {
  RecordingDriver rec;
  rec.LoadWithView();
  COBJLIB lib;
  lib.SetDefaultColors();
  EXPECT_EQ(lib.LoadColorTable("/nonexistent/colours.clr"), OLB_UNREADABLE);
  EXPECT_EQ(lib.LoadVectorTable("/nonexistent/styles.vct"), OLB_UNREADABLE);
  const std::string path = TempPath("h78_bad.clr");
  // The first colour is valid and the second has a red of 256, one above the highest component.
  // The count staying at 25 shows that a table is taken over whole or not at all: the good first
  // row is not kept either.
  WriteText(path, std::string(kProlog) +
                      "<COLORTABLE>\n<COLOR ID=\"A\" NAME=\"A\" RED=\"1\" GREEN=\"2\" BLUE=\"3\"/>\n"
                      "<COLOR ID=\"B\" NAME=\"B\" RED=\"256\" GREEN=\"2\" BLUE=\"3\"/>\n</COLORTABLE>\n");
  EXPECT_EQ(lib.LoadColorTable(path.c_str()), OLB_BAD_COMPONENT);
  EXPECT_EQ(lib.GetColorTableCount(), 25);
  std::remove(path.c_str());
}

TEST(ObjectLibraryFile, SavedAndLoadedIsTheSameObjectByObject) {
  RecordingDriver rec;
  rec.LoadWithView();
  // The text below uses font 0, so the standard font has to exist before the library is saved and
  // loaded.
  QSDbuildStandardFont();
  COBJLIB lib;
  lib.SetName("Symbols");
  lib.SetDefaultColors();
  lib.SetDefaultVectors();
  COBJECT* o = lib.AddGroup("Nav")->AddObject("VOR");
  auto* r = new CRECTANGLE;
  // Corners set the wrong way round must read back in place.
  r->SetCorner1({10, 10});
  r->SetCorner2({4, 6});
  r->SetColor(lib.FindColor("Green"));
  r->SetVector(lib.FindVector("Dash"));
  o->AddPrimitive(r);
  auto* t = new CTEXT;
  t->Set({1, 2}, 0, lib.FindColor("White"), 1, 0, TEXT_BOTTOM, TEXT_RIGHT, false, "VOR A");
  o->AddPrimitive(t);
  auto* a = new CARC;
  a->SetRadius({5, 5});
  a->SetSweepAngle(360);
  a->SetFilled(true);
  o->AddPrimitive(a);
  const std::string path = TempPath("h78_lib.olb");
  ASSERT_EQ(lib.Save(path.c_str()), OLB_DONE);
  COBJLIB back;
  // The second Load is part of the failure message and runs only if the first one did not return
  // OLB_DONE; it fetches the code again to show it as text.
  ASSERT_EQ(back.Load(path.c_str()), OLB_DONE) << ObjLibResultText(back.Load(path.c_str()));
  EXPECT_STREQ(back.GetName(), "Symbols");
  ASSERT_NE(back.GetGroup("Nav"), nullptr);
  const COBJECT* vor = back.GetGroup("Nav")->FindObject("VOR");
  ASSERT_NE(vor, nullptr);
  ASSERT_EQ(vor->GetCount(), 3);
  // The casts are unchecked and rest on the order in which the primitives were added: rectangle,
  // text, arc. A change to the order above or to the order of writing must be followed here.
  auto* r2 = static_cast<CRECTANGLE*>(vor->GetFirst());
  // The corners went in as (10, 10) and (4, 6); they come back with the smaller coordinates first,
  // so X1 is 4, Y1 is 6 and X2 is 10.
  EXPECT_EQ(r2->GetX1(), 4);
  EXPECT_EQ(r2->GetY1(), 6);
  EXPECT_EQ(r2->GetX2(), 10);
  // Colour and style are handles into a library's own tables, so they are compared with a lookup
  // in the loaded library, not with the handles used when saving.
  EXPECT_EQ(r2->GetColor(), back.FindColor("Green"));
  EXPECT_EQ(r2->GetVector(), back.FindVector("Dash"));
  auto* t2 = static_cast<CTEXT*>(vor->GetNext(r2));
  EXPECT_STREQ(t2->GetString(), "VOR A");
  EXPECT_EQ(t2->GetHorizAlign(), TEXT_RIGHT);
  EXPECT_EQ(t2->GetVertAlign(), TEXT_BOTTOM);
  EXPECT_EQ(t2->GetFont(), 0);
  auto* a2 = static_cast<CARC*>(vor->GetLast());
  EXPECT_EQ(a2->GetSweepAngle(), 360.0);
  std::remove(path.c_str());
  QSDfreeFonts();
}

TEST(ObjectLibraryFile, DamagedFilesGiveTheirCodeAndChangeNothing) {
  RecordingDriver rec;
  rec.LoadWithView();
  struct Case {
    std::string text;
    int result;
  };
  // One text per code, each broken in a single place so that no other error comes first. The empty
  // substr stands for an empty file; the third case lacks nothing but a known version, the fourth
  // lacks REL. An arc with a start but no sweep is missing an attribute, whereas a polygon of one
  // vertex or a text without a position is incomplete.
  const Case cases[] = {
      {"<OBJECT_LIBRARY NAME=\"L\" VER=\"1\" REL=\"0\">\n", OLB_NOT_XML},
      {Library("").substr(0, 0), OLB_END_OF_FILE},
      {std::string(kProlog) + "<OBJECT_LIBRARY NAME=\"L\" VER=\"2\" REL=\"0\">\n", OLB_TOO_NEW},
      {std::string(kProlog) + "<OBJECT_LIBRARY NAME=\"L\" VER=\"1\">\n", OLB_MISSING},
      {Library("<GROUP>\n</GROUP>\n"), OLB_MISSING},
      {Library("<OBJECT NAME=\"a\" X=\"1\">\n</OBJECT>\n"), OLB_UNEXPECTED},
      {Library("<OBJECT NAME=\"a\">\n<OBJECT NAME=\"b\">\n"), OLB_NESTED},
      {Library("<GROUP NAME=\"g\">\n<LINE>\n"), OLB_NOT_ALLOWED},
      {Library("<OBJECT NAME=\"a\">\n<LINE PENALPHA=\"1.5\">\n"), OLB_BAD_ALPHA},
      {Library("<OBJECT NAME=\"a\">\n<LINE PENWIDTH=\"-1\">\n"), OLB_BAD_VALUE},
      {Library("<OBJECT NAME=\"a\">\n<ARC STARTANGLE=\"1\">\n"), OLB_MISSING},
      {Library("<OBJECT NAME=\"a\">\n<POLYGON>\n<VERTEX X=\"1\" Y=\"1\"/>\n</POLYGON>\n"), OLB_INCOMPLETE},
      {Library("<OBJECT NAME=\"a\">\n<TEXT SIZE=\"M\">\n<STRING>ab</STRING>\n</TEXT>\n"), OLB_INCOMPLETE},
      {Library("<FOO/>\n"), OLB_NOT_TOP_LEVEL},
  };
  const std::string path = TempPath("h78_damaged.olb");
  for (const Case& c : cases) {
    COBJLIB lib;
    lib.SetName("Kept");
    lib.AddObject("kept");
    WriteText(path, c.text);
    EXPECT_EQ(lib.Load(path.c_str()), c.result) << c.text;
    // The files call the library "L", and several have a valid header before the error. The old
    // name and object must survive, so a load may not change the library before the whole file has
    // been accepted.
    EXPECT_STREQ(lib.GetName(), "Kept");
    EXPECT_NE(lib.GetObject("kept"), nullptr) << c.text;
  }
  std::remove(path.c_str());
}

// Groups nested n deep, an object in the innermost.
std::string NestedGroups(int n) {
  // For n = 2 this gives g0 around g1 around the object. The closing tags carry no names, so the
  // second loop needs no reverse order.
  std::string body;
  for (int i = 0; i < n; ++i) body += "<GROUP NAME=\"g" + std::to_string(i) + "\">\n";
  body += "<OBJECT NAME=\"inner\">\n</OBJECT>\n";
  for (int i = 0; i < n; ++i) body += "</GROUP>\n";
  return Library(body);
}

TEST(ObjectLibraryFile, GroupsNestUpToTheLimitAndDeeperFilesAreRefused) {
  const std::string path = TempPath("i91_nested.olb");
  // The limit is tested from both sides: OBJ_GROUP_DEPTH_MAX levels load and one more is refused.
  // 700 levels check that a file far beyond the limit also ends with a code.
  const struct {
    int depth;
    int result;
  } cases[] = {{1, OLB_DONE},
               {OBJ_GROUP_DEPTH_MAX, OLB_DONE},
               {OBJ_GROUP_DEPTH_MAX + 1, OLB_NESTED},
               {700, OLB_NESTED}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    WriteText(path, NestedGroups(c.depth));
    COBJLIB lib;
    lib.AddObject("kept");
    ASSERT_EQ(lib.Load(path.c_str()), c.result);
    if (c.result != OLB_DONE) {
      EXPECT_NE(lib.GetObject("kept"), nullptr);
      continue;
    }
    const CGROUP* g = lib.GetFirstGroup();
    // GetFirstGroup has already reached level one, so the walk takes depth - 1 further steps, none
    // at depth 1. It stops early on null, which the assertion after it reports.
    for (int i = 1; i < c.depth && g; ++i) g = g->GetFirstGroup();
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g->FindObject("inner"), nullptr);
    // The deepest library this system reads it also writes and reads back.
    ASSERT_EQ(lib.Save(path.c_str()), OLB_DONE);
    COBJLIB again;
    EXPECT_EQ(again.Load(path.c_str()), OLB_DONE);
  }
  std::remove(path.c_str());
}

TEST(ObjectLibraryFile, TextsReadEitherAlignmentKey) {
  RecordingDriver rec;
  rec.LoadWithView();
  const std::string path = TempPath("h78_align.olb");
  // Here the horizontal alignment is given as LAT_ALIGN. The line break right after the STRING tag
  // is not part of the text, while the spaces between the words are kept. Size "XL" reads as 4.
  WriteText(path,
            Library("<OBJECT NAME=\"a\">\n<TEXT SIZE=\"XL\" LAT_ALIGN=\"RIGHT\">\n<VERTEX X=\"0\" Y=\"0\"/>\n"
                    "<STRING>\nAB CD EF</STRING>\n</TEXT>\n</OBJECT>\n"));
  COBJLIB lib;
  ASSERT_EQ(lib.Load(path.c_str()), OLB_DONE);
  auto* t = static_cast<CTEXT*>(lib.GetObject("a")->GetFirst());
  EXPECT_EQ(t->GetHorizAlign(), TEXT_RIGHT);
  EXPECT_EQ(t->GetSize(), 4);
  EXPECT_STREQ(t->GetString(), "AB CD EF");
  std::remove(path.c_str());
}

TEST(ObjectLibraryFile, TheSampleLibraryLoads) {
  RecordingDriver rec;
  rec.LoadWithView();
  COBJLIB lib;
  // The names below must exist in the shipped sample, so renaming one of these symbols there means
  // changing this list too.
  ASSERT_EQ(lib.Load(TARVEN_DATA "/symbols/symbols.olb"), OLB_DONE);
  for (const char* name : {"Aircraft", "VOR", "Waypoint", "Airport", "Runway"})
    EXPECT_NE(lib.GetObject(name), nullptr) << name;
}

TEST(ObjectLibraryFile, EveryPrimitiveReadsAsWritten) {
  RecordingDriver rec;
  rec.LoadWithView();
  QSDbuildStandardFont();
  COBJLIB lib;
  ASSERT_EQ(lib.Load(TARVEN_FIXTURES "/gfx/object_libraries/every_primitive.olb"), OLB_DONE);
  // The expected values live in the fixture file, so the two must be edited together. The seven
  // primitives are taken in file order: line, rectangle, two polygons, ellipse, arc, text. The
  // casts depend on that order.
  const COBJECT* o = lib.GetGroup("Outer")->FindGroup("Inner")->FindObject("Shapes");
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->GetCount(), 7);
  auto* line = static_cast<CLINE*>(o->GetFirst());
  EXPECT_EQ(line->GetStart().x, 1);
  EXPECT_EQ(line->GetStart().y, 2);
  EXPECT_FALSE(line->IsRotatable());
  EXPECT_EQ(line->GetPenWidth(), 2);
  EXPECT_EQ(line->GetVector(), lib.FindVector("Dash Dot"));
  EXPECT_EQ(line->GetColor(), lib.FindColor("C1"));
  auto* rect = static_cast<CRECTANGLE*>(o->GetNext(line));
  EXPECT_TRUE(rect->IsFilled());
  EXPECT_EQ(rect->GetX1(), 6);
  EXPECT_EQ(rect->GetX2(), 10);
  EXPECT_EQ(rect->GetY2(), 12);
  auto* polygon = static_cast<CPOLYGON*>(o->GetNext(rect));
  EXPECT_TRUE(polygon->IsClosed());
  auto* filled = static_cast<CPOLYGON*>(o->GetNext(polygon));
  EXPECT_TRUE(filled->IsClosed());
  auto* ellipse = o->GetNext(filled);
  EXPECT_FALSE(ellipse->IsFilled());
  auto* arc = static_cast<CARC*>(o->GetNext(ellipse));
  EXPECT_EQ(arc->GetStartAngle(), 270);
  EXPECT_EQ(arc->GetSweepAngle(), 360);
  auto* text = static_cast<CTEXT*>(o->GetLast());
  // The double space must survive reading; a reader that collapses blanks would fail here.
  EXPECT_STREQ(text->GetString(), "two  words");
  EXPECT_NEAR(text->GetAngle(), 10, 1e-9);
  EXPECT_EQ(text->GetHorizAlign(), TEXT_HCENTRE);
  EXPECT_EQ(text->GetFont(), 0);
  ASSERT_NE(lib.GetObject("Empty"), nullptr);
  QSDfreeFonts();
}

TEST(ObjectLibraryFile, TheFormatPageShowsTheSample) {
  auto read = [](const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string page = read(TARVEN_DOCS "/formats/object-libraries.md");
  const std::string fence = "```xml\n";
  const size_t from = page.find(fence);
  ASSERT_NE(from, std::string::npos);
  const size_t to = page.find("```", from + fence.size());
  // Takes what lies between the first xml fence and the next fence and compares it byte for byte
  // with the sample. Any edit of the sample has to be repeated on the page, line ends included.
  EXPECT_EQ(page.substr(from + fence.size(), to - from - fence.size()),
            read(TARVEN_DATA "/symbols/symbols.olb"));
}

namespace {

// The numbers of the drawing calls (poly, polyFill, arc) a draw logged, each
// call's name first as a number-free tag.
std::vector<std::string> Shapes(const std::vector<std::string>& calls) {
  // rfind with position 0 is a prefix test. "poly" also lets polyFill through; calls with other
  // names, such as those that set drawing state, are dropped.
  std::vector<std::string> out;
  for (const std::string& c : calls)
    if (c.rfind("poly", 0) == 0 || c.rfind("arc", 0) == 0) out.push_back(c);
  return out;
}

// Every number of a call text, in order.
std::vector<double> Numbers(const std::string& text) {
  std::vector<double> v;
  const char* p = text.c_str();
  while (*p) {
    char* end = nullptr;
    // A number may start only at the beginning of the text or after a blank or an opening bracket,
    // so digits inside a word are skipped. "arc(100 100, 10 10, 45, 90)" gives 100, 100, 10, 10,
    // 45, 90.
    if ((*p == '-' || (*p >= '0' && *p <= '9')) && (p == text.c_str() || p[-1] == ' ' || p[-1] == '(')) {
      v.push_back(std::strtod(p, &end));
      p = end;
    } else {
      ++p;
    }
  }
  return v;
}

// The numbers follow the order of the logged text. For an arc these are centre, radii and the two
// end angles, not start and sweep: a start of 10 with a sweep of 90 is logged as 10, 100.
struct Outline {
  const char* call;             // the call's name
  std::vector<double> numbers;  // its numbers, hand-computed
};

// Like the other makers below, returns a new primitive that the caller owns. The unequal sides, 8
// by 4, make a swapped x and y show up in the results.
CPRIMITIVE* Line() {
  auto* l = new CLINE;
  l->SetStart({0, 0});
  l->SetEnd({8, 4});
  return l;
}

CPRIMITIVE* Rect(bool filled) {
  auto* r = new CRECTANGLE;
  r->SetCorner1({0, 0});
  r->SetCorner2({8, 4});
  r->SetFilled(filled);
  return r;
}

CPRIMITIVE* Triangle() {
  auto* p = new CPOLYGON;
  p->AddVertex({0, 0});
  p->AddVertex({8, 0});
  p->AddVertex({0, 4});
  // Closing adds the edge from (0, 4) back to (0, 0), which is why three vertices are expected to
  // give three poly calls.
  p->SetClosed(true);
  p->SetVector(-1);
  return p;
}

CPRIMITIVE* Arc() {
  auto* a = new CARC;
  a->SetCentre({8, 0});
  a->SetRadius({4, 2});
  a->SetStartAngle(10);
  a->SetSweepAngle(90);
  return a;
}

}  // namespace

TEST_F(ObjectDrawing, EachPrimitiveAtScaleOneTwoAndAHalfAndTurned) {
  // make is a plain function pointer, so the lambdas in the table must capture nothing. As an
  // example of the expected numbers, (8, 4) turned by 90 is (4, -8); scaled by 2.5 it is (10, -20)
  // and lands on (110, 80).
  struct Case {
    const char* what;
    CPRIMITIVE* (*make)();
    double angle, scale;
    std::vector<Outline> expected;
  };
  // Drawn at (100, 100). A turn of 90 takes (x, y) to (y, -x).
  const Case cases[] = {
      {"line", Line, 0, 1, {{"poly", {2, 0, 100, 100, 108, 104}}}},
      {"line", Line, 0, 2.5, {{"poly", {2, 0, 100, 100, 120, 110}}}},
      {"line", Line, 90, 1, {{"poly", {2, 0, 100, 100, 104, 92}}}},
      {"rectangle",
       [] { return Rect(false); },
       0,
       2.5,
       {{"poly", {2, 0, 100, 100, 120, 100}},
        {"poly", {2, 0, 120, 100, 120, 110}},
        {"poly", {2, 0, 120, 110, 100, 110}},
        {"poly", {2, 0, 100, 110, 100, 100}}}},
      {"rectangle",
       [] { return Rect(false); },
       90,
       1,
       {{"poly", {2, 0, 100, 100, 100, 92}},
        {"poly", {2, 0, 100, 92, 104, 92}},
        {"poly", {2, 0, 104, 92, 104, 100}},
        {"poly", {2, 0, 104, 100, 100, 100}}}},
      {"filled rectangle",
       [] { return Rect(true); },
       0,
       1,
       {{"polyFill", {4, 100, 100, 108, 100, 108, 104, 100, 104}}}},
      {"filled rectangle",
       [] { return Rect(true); },
       90,
       2.5,
       {{"polyFill", {4, 100, 100, 100, 80, 110, 80, 110, 100}}}},
      {"triangle",
       Triangle,
       0,
       2.5,
       {{"poly", {2, 0, 100, 100, 120, 100}},
        {"poly", {2, 0, 120, 100, 100, 110}},
        {"poly", {2, 0, 100, 110, 100, 100}}}},
      {"triangle",
       Triangle,
       90,
       1,
       {{"poly", {2, 0, 100, 100, 100, 92}},
        {"poly", {2, 0, 100, 92, 104, 100}},
        {"poly", {2, 0, 104, 100, 100, 100}}}},
      // The centre turns; the radii scale and never turn; the angles turn.
      {"arc", Arc, 0, 2.5, {{"arc", {120, 100, 10, 5, 10, 100}}}},
      {"arc", Arc, 90, 1, {{"arc", {100, 92, 4, 2, 100, 190}}}},
  };
  for (const Case& c : cases) {
    // The primitive is deleted through its base pointer, so CPRIMITIVE must keep a virtual
    // destructor.
    std::unique_ptr<CPRIMITIVE> p(c.make());
    p->Draw(100, 100, c.angle, c.scale);
    const auto shapes = Shapes(rec.Calls());
    // The sizes are asserted before the loops because both lists are indexed together; a missing
    // call would otherwise read past the end. The numbers themselves may be off by up to 1.
    ASSERT_EQ(shapes.size(), c.expected.size()) << c.what << " " << c.angle << " " << c.scale;
    for (size_t i = 0; i < shapes.size(); ++i) {
      EXPECT_EQ(shapes[i].substr(0, shapes[i].find('(')), c.expected[i].call) << c.what;
      const auto got = Numbers(shapes[i]);
      ASSERT_EQ(got.size(), c.expected[i].numbers.size()) << c.what << ": " << shapes[i];
      for (size_t k = 0; k < got.size(); ++k)
        EXPECT_NEAR(got[k], c.expected[i].numbers[k], 1.0)
            << c.what << " " << c.angle << " " << c.scale << ": " << shapes[i];
    }
  }
}

TEST(ObjectLibraryTables, TableElementsGiveTheirCodes) {
  RecordingDriver rec;
  rec.LoadWithView();
  struct Case {
    const char* element;
    const char* entry;
    int result;
  };
  // Some codes are less obvious. A red of -1 counts as a missing value, while 256 is a bad
  // component. An empty stipple is missing, one with a digit other than 0 and 1 is a bad value. A
  // stray closing COLOR is refused in a colour table but passed over in a style table.
  const Case cases[] = {
      {"COLORTABLE", "<COLOR ID=\"A\" NAME=\"A\" RED=\"1\" GREEN=\"2\" BLUE=\"3\"/>", OLB_DONE},
      {"COLORTABLE", "<COLOR ID=\"A\" RED=\"1\" GREEN=\"2\" BLUE=\"3\"/>", OLB_MISSING},
      {"COLORTABLE", "<COLOR ID=\"A\" NAME=\"A\" RED=\"1\" GREEN=\"2\" BLUE=\"3\" NOTE=\"x\"/>",
       OLB_UNEXPECTED},
      {"COLORTABLE", "<COLOR ID=\"A\" NAME=\"A\" RED=\"256\" GREEN=\"2\" BLUE=\"3\"/>", OLB_BAD_COMPONENT},
      {"COLORTABLE", "<COLOR ID=\"A\" NAME=\"A\" RED=\"-1\" GREEN=\"2\" BLUE=\"3\"/>", OLB_MISSING},
      {"COLORTABLE", "<COLOR ID=\"A\" NAME=\"A\" RED=\"1\" GREEN=\"2\" BLUE=\"3\" ALPHA=\"1.01\"/>",
       OLB_BAD_ALPHA},
      {"COLORTABLE", "</COLOR>", OLB_NOT_ALLOWED},
      {"COLORTABLE", "<COLORTABLE>", OLB_NESTED},
      {"VECTORTABLE", "<VECTOR ID=\"A\" NAME=\"A\" STIPPLE=\"10\"/>", OLB_DONE},
      {"VECTORTABLE", "<VECTOR ID=\"A\" NAME=\"A\"/>", OLB_MISSING},
      {"VECTORTABLE", "<VECTOR ID=\"A\" NAME=\"A\" STIPPLE=\"10\" X=\"1\"/>", OLB_UNEXPECTED},
      {"VECTORTABLE", "<VECTOR ID=\"A\" NAME=\"A\" WIDTH=\"10\"/>", OLB_UNEXPECTED},
      {"VECTORTABLE", "<VECTOR ID=\"A\" NAME=\"A\" STIPPLE=\"\"/>", OLB_MISSING},
      {"VECTORTABLE", "<VECTOR ID=\"A\" NAME=\"A\" STIPPLE=\"12\"/>", OLB_BAD_VALUE},
      {"VECTORTABLE", "</COLOR>", OLB_DONE},
  };
  for (const Case& c : cases) {
    COBJLIB lib;
    const std::string text =
        std::string(kProlog) + "<" + c.element + ">\n" + c.entry + "\n</" + c.element + ">\n";
    // The stream is closed when f goes out of scope, so the loaders must read from it and leave it
    // open.
    MemoryFile f(text);
    const int r = std::string(c.element) == "COLORTABLE" ? lib.LoadColorTableFrom(f.get())
                                                         : lib.LoadVectorTableFrom(f.get());
    EXPECT_EQ(r, c.result) << c.entry;
    // A new library has both tables empty, so one sum serves both kinds. It is 1 after a good
    // entry and 0 after an error; the stray closing tag returns OLB_DONE without adding an entry,
    // hence the look at the second character.
    EXPECT_EQ(lib.GetColorTableCount() + lib.GetVectorTableCount(),
              r == OLB_DONE && c.entry[1] != '/' ? 1 : 0)
        << c.entry;
  }
}

TEST(ObjectLibraryTables, StipplesReachTheDriverAsSteps) {
  RecordingDriver rec;
  rec.LoadWithView();
  COBJLIB lib;
  VECTORENTRY e{};
  std::snprintf(e.name, sizeof e.name, "Dash");
  std::snprintf(e.identifier, sizeof e.identifier, "X");
  std::snprintf(e.stipple, sizeof e.stipple, "1111100000");
  const int handle = lib.AddVector(e);
  const QSD_LINESTYLE* pattern = QSDgetLineStyle(handle);
  ASSERT_NE(pattern, nullptr);
  // The driver's pattern starts with its length, followed by one step per character of the
  // stipple: 10, then five times 1 and five times 0. That makes 11 values to compare.
  EXPECT_EQ(std::vector<int>(pattern, pattern + 11), (std::vector<int>{10, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
  lib.SetDefaultVectors();
  // In the palette test V2 is Dash; here, where a Dash was added beforehand, V2 is Solid.
  // Identifiers of the default styles thus depend on what the table already held, and the name is
  // the steadier key.
  EXPECT_STREQ(lib.GetVector(lib.FindVectorByName("Solid")).identifier, "V2");
  EXPECT_STREQ(lib.GetFirstVector().identifier, "V1");
}

TEST(ObjectPrimitives, TextExtentsFollowAlignmentAndFont) {
  QSDinitState();
  QSDbuildStandardFont();
  // Characters of size 2 in font 0 become 12 wide and 18 high with a gap of 3. Across, the gap
  // after the last character counts: 2 * (12 + 3) = 30, so x runs from 10 to 40. Centred on (10,
  // 20) the box is -5 to 25 by 11 to 29. Downwards the last gap is left out: 18 + 3 + 18 = 39.
  QSDsetFontSize(0, 2, 12, 18, 3);
  CTEXT t;
  t.Set({10, 20}, -1, -1, 2, 0, TEXT_TOP, TEXT_LEFT, false, "AB");
  PRIMEXTENT e = t.GetExtent();
  EXPECT_EQ(std::vector<double>({e.minX, e.minY, e.maxX, e.maxY}), (std::vector<double>{10, 20, 40, 38}));
  t.SetHorizAlign(TEXT_HCENTRE);
  t.SetVertAlign(TEXT_VCENTRE);
  e = t.GetExtent();
  EXPECT_EQ(std::vector<double>({e.minX, e.minY, e.maxX, e.maxY}), (std::vector<double>{-5, 11, 25, 29}));
  CTEXT v;
  v.Set({0, 0}, -1, -1, 2, 0, TEXT_TOP, TEXT_LEFT, true, "AB");
  e = v.GetExtent();
  EXPECT_EQ(std::vector<double>({e.minX, e.minY, e.maxX, e.maxY}), (std::vector<double>{0, 0, 12, 39}));
  // An empty text has an all-zero extent that ignores its position, so such a box says nothing
  // about where the text is.
  v.SetString("");
  v.SetPosition({50, 50});
  e = v.GetExtent();
  EXPECT_EQ(std::vector<double>({e.minX, e.minY, e.maxX, e.maxY}), (std::vector<double>{0, 0, 0, 0}));
  QSDfreeFonts();
}

TEST(ObjectGroups, HitsAtInsideAndJustOutsideEachPrimitive) {
  COBJECT o;
  auto* line = new CLINE;
  line->SetStart({0, 0});
  line->SetEnd({10, 0});
  auto* ellipse = new CELLIPSE;
  ellipse->SetCentre({50, 50});
  ellipse->SetRadius({5, 3});
  auto* polygon = new CPOLYGON;
  polygon->AddVertex({100, 100});
  polygon->AddVertex({110, 104});
  o.AddPrimitive(line);
  o.AddPrimitive(ellipse);
  o.AddPrimitive(polygon);
  struct Case {
    double x, y;
    CPRIMITIVE* expected;
  };
  // An object tests the extents of its primitives exactly, without the slack of a line's own
  // HitTest: 10.01 already misses the line. For the ellipse the box is 45 to 55 by 47 to 53, so
  // its corner (45, 47) hits although it lies outside the curve.
  const Case cases[] = {
      {10, 0, line},       {5, 0, line},        {10.01, 0, nullptr},
      {45, 47, ellipse},   {50, 50, ellipse},   {55.01, 50, nullptr},
      {110, 104, polygon}, {105, 102, polygon}, {105, 104.01, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(o.HitTest(c.x, c.y), c.expected) << c.x << " " << c.y;
  COBJECT empty;
  EXPECT_EQ(empty.HitTest(0, 0), nullptr);
}

TEST(ObjectGroups, OrderShapesAndNames) {
  COBJECT o;
  CPRIMITIVE* a = new CLINE;
  CPRIMITIVE* b = new CELLIPSE;
  CPRIMITIVE* c = new CTEXT;
  o.AddPrimitive(a);
  o.AddPrimitive(b);
  o.AddPrimitive(c);
  o.AddPrimitive(a);  // held once
  EXPECT_EQ(o.GetCount(), 3);
  // First is the back and last is the front. The first two calls leave a, b, c as it is;
  // BringForward(b) gives a, c, b; SendToBack(b) gives b, a, c; removing a leaves b, c.
  o.BringToFront(c);
  o.SendToBack(a);
  EXPECT_EQ(o.GetFirst(), a);
  o.BringForward(b);
  EXPECT_EQ(o.GetLast(), b);
  o.SendToBack(b);
  EXPECT_EQ(o.GetFirst(), b);
  EXPECT_EQ(o.GetNext(b), a);
  EXPECT_EQ(o.GetPrev(b), nullptr);
  o.RemovePrimitive(a);
  EXPECT_EQ(o.GetNext(b), c);

  // Shape list: pen 5, a line, a closed polygon of three, an ellipse, then an
  // opcode the conversion does not know.
  const QSD_SHAPE shape[] = {5, 0, 10, 0, 5, 0, 30, 0,  0, 0, 1, 1, 53, 0,  3,
                             0, 0, 0,  1, 0, 0, 1,  60, 0, 2, 2, 1, 1,  99, 0};
  // The object still holds b and c at this point, yet ends up with three primitives, so the
  // conversion replaces the contents. The unknown opcode 99 ends it, and the shapes read before
  // that are kept.
  o.FromShape(shape);
  ASSERT_EQ(o.GetCount(), 3);
  EXPECT_EQ(o.GetFirst()->GetType(), PRIM_LINE);
  auto* polygon = static_cast<CPOLYGON*>(o.GetNext(o.GetFirst()));
  EXPECT_EQ(polygon->GetVertexCount(), 3);
  EXPECT_TRUE(polygon->IsClosed());
  EXPECT_EQ(polygon->GetColor(), 5);
  EXPECT_EQ(o.GetLast()->GetType(), PRIM_ELLIPSE);

  COBJECT copy;
  copy.Assign(o);
  EXPECT_EQ(copy.GetCount(), 3);
  // The copy has primitives of its own; sharing the pointers would tie the two objects together.
  EXPECT_NE(copy.GetFirst(), o.GetFirst());

  CGROUP g;
  g.SetName(std::string(70, 'n').c_str());
  EXPECT_EQ(std::string(g.GetName()).size(), 64u);
  g.SetKind(4);
  EXPECT_EQ(g.GetKind(), OBJKIND_GROUP);
}

// The driver gets the lower angle first, so a negative sweep swaps the ends: 90 - 45 = 45 becomes
// the start and 90 the end. The text is matched exactly, which ties this test to the recorder's
// number format.
TEST_F(ObjectDrawing, AnArcOfNegativeSweepCoversOnlyItsSweep) {
  CARC arc;
  arc.SetCentre({0, 0});
  arc.SetRadius({10, 10});
  arc.SetStartAngle(90);
  arc.SetSweepAngle(-45);
  arc.Draw(100, 100);
  // Counter-clockwise from 45 to 90 degrees: the 45 degrees the sweep names,
  // not the 315 from 90 round to 45.
  EXPECT_THAT(Shapes(rec.Calls()), ElementsAre("arc(100 100, 10 10, 45, 90)"));
}

TEST(ObjectLibraryFile, ALoadedLibrarySavesAsItWasSaved) {
  RecordingDriver rec;
  rec.LoadWithView();
  QSDbuildStandardFont();
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string first = TempPath("h78_first.olb");
  const std::string second = TempPath("h78_second.olb");
  for (const char* source :
       {TARVEN_DATA "/symbols/symbols.olb", TARVEN_FIXTURES "/gfx/object_libraries/every_primitive.olb"}) {
    COBJLIB lib;
    ASSERT_EQ(lib.Load(source), OLB_DONE) << source;
    ASSERT_EQ(lib.Save(first.c_str()), OLB_DONE);
    COBJLIB back;
    ASSERT_EQ(back.Load(first.c_str()), OLB_DONE) << source;
    ASSERT_EQ(back.Save(second.c_str()), OLB_DONE);
    // Compares the first save with the second, not with the source, whose layout and spelling may
    // differ from what Save writes.
    EXPECT_EQ(read(first), read(second)) << source;
    // Two empty or unreadable files would also compare equal; finding an object shows that
    // something was written.
    EXPECT_NE(read(first).find("<OBJECT NAME="), std::string::npos);
  }
  std::remove(first.c_str());
  std::remove(second.c_str());
  QSDfreeFonts();
}
