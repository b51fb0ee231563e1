#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "gfx/font.h"
#include "gfx/object_library.h"
#include "gfx/qsd.h"
#include "markup_test_support.h"
#include "recording_driver.h"

using ::testing::ElementsAre;

namespace fs = std::filesystem;

namespace {

std::string TempPath(const char* name) { return (fs::temp_directory_path() / name).string(); }

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

const char* kProlog = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";

std::string Library(const std::string& body) {
  return std::string(kProlog) + "<OBJECT_LIBRARY NAME=\"L\" VER=\"1\" REL=\"0\">\n" + body + "</OBJECT_LIBRARY>\n";
}

}  // namespace

class ObjectDrawing : public ::testing::Test {
 protected:
  void SetUp() override { rec.LoadWithView(); }
  RecordingDriver rec;
};

TEST_F(ObjectDrawing, ALineTakesTheDrawThenTheOwnTransform) {
  CLINE line;
  line.SetStart({0, 0});
  line.SetEnd({5, 0});
  line.Translate(1, 1);
  line.Scale(2);
  line.Draw(10, 20);
  const auto plain = rec.Calls();
  line.Draw(10, 20, 0, 1, 1);
  EXPECT_EQ(rec.Calls(), plain);
  // (0,0) and (5,0) become (12,22) and (22,22).
  ASSERT_FALSE(plain.empty());
  EXPECT_THAT(plain.back(), ::testing::HasSubstr("12 22"));
  EXPECT_THAT(plain.back(), ::testing::HasSubstr("22 22"));
}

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
  ASSERT_EQ(back.Load(path.c_str()), OLB_DONE) << ObjLibResultText(back.Load(path.c_str()));
  EXPECT_STREQ(back.GetName(), "Symbols");
  ASSERT_NE(back.GetGroup("Nav"), nullptr);
  const COBJECT* vor = back.GetGroup("Nav")->FindObject("VOR");
  ASSERT_NE(vor, nullptr);
  ASSERT_EQ(vor->GetCount(), 3);
  auto* r2 = static_cast<CRECTANGLE*>(vor->GetFirst());
  EXPECT_EQ(r2->GetX1(), 4);
  EXPECT_EQ(r2->GetY1(), 6);
  EXPECT_EQ(r2->GetX2(), 10);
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
    EXPECT_STREQ(lib.GetName(), "Kept");
    EXPECT_NE(lib.GetObject("kept"), nullptr) << c.text;
  }
  std::remove(path.c_str());
}

TEST(ObjectLibraryFile, TextsReadEitherAlignmentKey) {
  RecordingDriver rec;
  rec.LoadWithView();
  const std::string path = TempPath("h78_align.olb");
  WriteText(path, Library("<OBJECT NAME=\"a\">\n<TEXT SIZE=\"XL\" LAT_ALIGN=\"RIGHT\">\n<VERTEX X=\"0\" Y=\"0\"/>\n"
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
  EXPECT_EQ(page.substr(from + fence.size(), to - from - fence.size()), read(TARVEN_DATA "/symbols/symbols.olb"));
}
