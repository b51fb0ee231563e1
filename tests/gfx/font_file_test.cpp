/*
 * Checks how a CFONT is read from and written to FONT files, and how the global font registry
 * takes loaded files. Fixture files drive the reader's result codes and stored values, while fonts
 * built in code go through Save and Load and are compared field by field. Describe turns each
 * primitive into a line of text, which ExpectSameFont compares for every character code. Load
 * leaves the sizes alone, so the round-trip tests set them on the second font themselves. Tests
 * that use the registry build the standard font first and free all fonts at the end, which keeps
 * the indices predictable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "build_paths.h"
#include "gfx/font.h"
#include "gfx/markup_tag.h"
#include "gfx/qsd.h"
#include "markup_test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string kFonts = TARVEN_FIXTURES "/gfx/fonts/";

// Binary mode keeps line endings as they are, so comparisons are byte for byte. A file that cannot
// be opened gives an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A folder of its own under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  // mkdtemp overwrites the six X in templ's own buffer, so templ holds the real folder name once
  // the call has succeeded.
  TempFolder() {
    std::string templ = (fs::temp_directory_path() / "tarven_font_XXXXXX").string();
    m_path = ::mkdtemp(templ.data()) ? templ : std::string();
  }
  // The error_code overload reports a failed removal through ec instead of throwing, which a
  // destructor must not do.
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  std::string operator/(const std::string& name) const { return m_path + "/" + name; }
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

// The primitives of one character, one line of text each with every field.
std::vector<std::string> Describe(const CFONT& font, int code) {
  std::vector<std::string> out;
  const auto& list = font.Character(code);
  for (auto pos = list.GetHeadPosition(); pos;) {
    const CFONTPRIMITIVE* p = list.GetNext(pos);
    std::ostringstream s;
    // Seventeen significant digits tell any two different doubles apart, so equal text means equal
    // values. Negative zero prints as -0 and so differs from 0, which a plain == would miss.
    s.precision(17);
    // typeid gives the dynamic class, whereas GetType is a label that SetType can change, so both
    // are recorded.
    s << typeid(*p).name() << " type " << p->GetType() << " width " << p->GetPenWidth() << " alpha "
      << p->GetPenAlpha() << " filled " << p->IsFilled();
    if (const auto* l = dynamic_cast<const CFONTLINE*>(p))
      s << " " << l->GetStart().x << "," << l->GetStart().y << " " << l->GetEnd().x << "," << l->GetEnd().y;
    if (const auto* r = dynamic_cast<const CFONTRECTANGLE*>(p))
      s << " " << r->GetX1() << "," << r->GetY1() << " " << r->GetX2() << "," << r->GetY2();
    if (const auto* g = dynamic_cast<const CFONTPOLYGON*>(p)) {
      s << " closed " << g->IsClosed();
      for (auto v = g->Vertices().GetHeadPosition(); v;) {
        const QSD_POINT q = g->Vertices().GetNext(v);
        s << " " << q.x << "," << q.y;
      }
    }
    if (const auto* e = dynamic_cast<const CFONTELLIPSE*>(p))
      s << " " << e->GetCentre().x << "," << e->GetCentre().y << " " << e->GetRadius().x << ","
        << e->GetRadius().y;
    if (const auto* a = dynamic_cast<const CFONTARC*>(p))
      s << " " << a->GetCentre().x << "," << a->GetCentre().y << " " << a->GetRadius().x << ","
        << a->GetRadius().y << " " << a->GetStartAngle() << " " << a->GetSweepAngle();
    out.push_back(s.str());
  }
  return out;
}

// Every field of two fonts, sizes included.
void ExpectSameFont(const CFONT& a, const CFONT& b) {
  EXPECT_STREQ(a.GetName(), b.GetName());
  EXPECT_EQ(a.GetDesignWidth(), b.GetDesignWidth());
  EXPECT_EQ(a.GetDesignHeight(), b.GetDesignHeight());
  EXPECT_EQ(a.GetDesignSpace(), b.GetDesignSpace());
  for (int size = 0; size < FONT_SIZES; ++size) {
    EXPECT_EQ(a.GetSizeWidth(size), b.GetSizeWidth(size));
    EXPECT_EQ(a.GetSizeHeight(size), b.GetSizeHeight(size));
    EXPECT_EQ(a.GetSizeSpace(size), b.GetSizeSpace(size));
  }
  // Describe keeps list order, so the same primitives in another order count as a difference. The
  // code is printed when a character fails.
  for (int code = 0; code < FONT_CODES; ++code) EXPECT_EQ(Describe(a, code), Describe(b, code)) << code;
}

// A font with every kind of primitive and awkward values.
void FillEveryKind(CFONT* font) {
  // Quotes, angle brackets and the ampersand have to be escaped in an attribute and restored on
  // reading.
  font->SetName("Every \"kind\" <of> & primitive");
  // 17/3 and 0.1 have no exact short decimal form, so a writer that rounds too early changes them.
  font->SetMetrics(10.25, 17.0 / 3.0, 0.1);
  auto* line = new CFONTLINE;
  line->SetStart({-1.0 / 3.0, 2e-7});
  line->SetEnd({1e15, -0.0});
  line->SetPenWidth(0.75);
  line->SetPenAlpha(0.3);
  // Codes 1 and 255 are the ends of the accepted range: the crafted files with character values 0
  // and 256 are refused.
  font->AddPrimitive(line, 1);
  // Each pass adds an outlined or a filled version of the four shapes that can be filled, so every
  // character used here gets two primitives and their order matters too.
  for (bool filled : {false, true}) {
    auto* r = new CFONTRECTANGLE;
    r->SetCorner({-2.5, -3});
    r->SetOppositeCorner({4, 5.125});
    r->SetFilled(filled);
    font->AddPrimitive(r, 'R');
    auto* g = new CFONTPOLYGON;
    for (int i = 0; i < 5; ++i) g->AddVertex({std::cos(i * 1.3), std::sin(i * 1.3)});
    g->SetClosed(true);
    g->SetFilled(filled);
    font->AddPrimitive(g, 200);
    auto* e = new CFONTELLIPSE;
    e->SetCentre({0.5, -0.5});
    e->SetRadius({6, 9});
    e->SetFilled(filled);
    font->AddPrimitive(e, 'O');
    auto* a = new CFONTARC;
    a->SetCentre({1, 2});
    a->SetRadius({3, 4});
    a->SetStartAngle(123.456);
    // The outlined arc keeps a whole turn, which must not come back as 0, and the filled one a
    // negative sweep, which must keep its sign.
    a->SetSweepAngle(filled ? -45.5 : 360.0);
    a->SetFilled(filled);
    font->AddPrimitive(a, 255);
  }
  // This polygon is never closed, so character 200 holds both closed and open polygons.
  auto* open = new CFONTPOLYGON;
  open->AddVertex({0, 0});
  open->AddVertex({1, 1});
  font->AddPrimitive(open, 200);
}

}  // namespace

TEST(FontFile, EachReaderResultFromACraftedFile) {
  struct Case {
    const char* file;
    int result;
  };
  const Case cases[] = {
      {"valid_small.fnt", FONT_DONE},
      {"xml_mixed_case.fnt", FONT_DONE},
      {"extras_at_font_level.fnt", FONT_DONE},
      {"not_xml.fnt", FONT_NOT_XML},
      {"empty.fnt", FONT_END_OF_FILE},
      {"doctype_only.fnt", FONT_END_OF_FILE},
      {"font_without_space.fnt", FONT_MISSING_METRICS},
      {"font_zero_width.fnt", FONT_BAD_VALUE},
      {"character_value_0.fnt", FONT_BAD_VALUE},
      {"character_value_256.fnt", FONT_BAD_VALUE},
      {"character_named_code.fnt", FONT_UNEXPECTED},
      {"character_two_attributes.fnt", FONT_MISSING},
      {"arc_without_sweep.fnt", FONT_MISSING},
      {"alpha_above_one.fnt", FONT_BAD_ALPHA},
      {"width_negative.fnt", FONT_BAD_VALUE},
      {"vertex_only_x.fnt", FONT_UNEXPECTED},
      {"vertex_lower_case.fnt", FONT_UNEXPECTED},
      {"vertex_x_and_x2.fnt", FONT_MISSING},
      {"line_three_vertices.fnt", FONT_NOT_ALLOWED},
      {"line_one_vertex.fnt", FONT_INCOMPLETE},
      {"polygon_one_vertex.fnt", FONT_INCOMPLETE},
      {"polygon_closed_maybe.fnt", FONT_BAD_VALUE},
      {"ellipse_two_radii.fnt", FONT_NOT_ALLOWED},
      {"rectangle_without_size.fnt", FONT_INCOMPLETE},
      {"rectangle_size_without_height.fnt", FONT_MISSING},
      {"character_in_character.fnt", FONT_NESTED},
      {"font_in_character.fnt", FONT_NESTED},
      {"line_in_line.fnt", FONT_NESTED},
      {"unknown_in_character.fnt", FONT_NOT_ALLOWED},
      {"close_mismatch.fnt", FONT_NOT_ALLOWED},
      {"indented_in_character.fnt", FONT_NOT_ALLOWED},
      {"end_inside_character.fnt", FONT_END_OF_FILE},
      {"no_such_file.fnt", FONT_FILE_UNREADABLE},
      {"", FONT_FILE_UNREADABLE},  // the fixtures' folder itself
  };
  // Each case gets a new font, so no result depends on what an earlier file left behind.
  for (const Case& c : cases) {
    CFONT font;
    EXPECT_EQ(font.Load((kFonts + c.file).c_str()), c.result) << c.file;
  }
}

TEST(FontFile, AFailedLoadLeavesTheFontAsItWas) {
  CFONT font;
  ASSERT_EQ(font.Load((kFonts + "valid_small.fnt").c_str()), FONT_DONE);
  // Size 3 gets a width of 1 by hand, a mark that shows below whether any load, failed or good,
  // touches the sizes.
  font.SetSize(3, 1, 2, 3);
  // These fail at different stages: one file cannot be opened at all, the others are opened and
  // then refused for their content. The font must look the same after each.
  for (const char* bad :
       {"no_such_file.fnt", "font_without_space.fnt", "polygon_one_vertex.fnt", "not_xml.fnt"}) {
    EXPECT_NE(font.Load((kFonts + bad).c_str()), FONT_DONE) << bad;
    EXPECT_STREQ(font.GetName(), "Demo") << bad;
    EXPECT_EQ(font.Character('A').GetCount(), 2) << bad;
    EXPECT_EQ(font.GetSizeWidth(3), 1.0) << bad;
  }
  // A good load replaces the characters, name and design box, never the sizes.
  ASSERT_EQ(font.Load((kFonts + "arc_angles.fnt").c_str()), FONT_DONE);
  EXPECT_STREQ(font.GetName(), "Crafted");
  EXPECT_TRUE(font.Character('C').IsEmpty());
  EXPECT_EQ(font.GetSizeWidth(3), 1.0);
}

TEST(FontFile, ValuesTheReaderTakesAndDefaults) {
  struct Case {
    const char* file;
    int code;
    std::vector<std::string> primitives;
  };
  // The text of typeid names depends on the compiler, so the expected lines are built from the
  // same call that Describe uses.
  const std::string line = typeid(CFONTLINE).name();
  const std::string rect = typeid(CFONTRECTANGLE).name();
  const std::string poly = typeid(CFONTPOLYGON).name();
  const std::string ellipse = typeid(CFONTELLIPSE).name();
  const std::string arc = typeid(CFONTARC).name();
  // The expected lines follow Describe's format exactly, so a change to its wording or field order
  // has to be made here too. The rectangle, for example, must come back with its smaller corner
  // first, 6,10 before 10,16.
  const Case cases[] = {
      {"width_zero.fnt", 'A', {line + " type 1 width 1 alpha 1 filled 0 1,2 1,2"}},
      {"vertex_xpos_ypos.fnt", 'A', {line + " type 1 width 1 alpha 1 filled 0 5,7 1,2"}},
      {"ellipse_closed_as_filled.fnt", 'A', {ellipse + " type 4 width 1 alpha 1 filled 0 1,2 3,4"}},
      {"rectangle_negative_width.fnt", 'A', {rect + " type 2 width 1 alpha 1 filled 0 6,10 10,16"}},
      {"arc_angles.fnt", 'A', {arc + " type 5 width 1 alpha 1 filled 1 1,2 3,4 270 90"}},
      {"character_twice.fnt",
       'A',
       {line + " type 1 width 1 alpha 1 filled 0 0,0 1,1",
        poly + " type 3 width 1 alpha 1 filled 0 closed 1 1,2 1,2"}},
      {"valid_small.fnt", 'O', {ellipse + " type 4 width 2 alpha 0.5 filled 0 0,0 6,9"}},
  };
  for (const Case& c : cases) {
    CFONT font;
    ASSERT_EQ(font.Load((kFonts + c.file).c_str()), FONT_DONE) << c.file;
    EXPECT_EQ(Describe(font, c.code), c.primitives) << c.file;
  }
  CFONT font;
  ASSERT_EQ(font.Load((kFonts + "escaped_name.fnt").c_str()), FONT_DONE);
  EXPECT_STREQ(font.GetName(), "\"Quoted\" <A&B>");
}

TEST(FontFile, SaveThenLoadIsIdenticalFieldByField) {
  TempFolder folder;
  CFONT font;
  FillEveryKind(&font);
  ASSERT_EQ(font.Save((folder / "every.fnt").c_str()), FONT_DONE);
  CFONT back;
  // Load does not set sizes, so ExpectSameFont compares these values with the ones font was
  // constructed with.
  for (int size = 0; size < FONT_SIZES; ++size) back.SetSize(size, 12, 18, 4);  // a new font's sizes
  ASSERT_EQ(back.Load((folder / "every.fnt").c_str()), FONT_DONE);
  ExpectSameFont(font, back);
  // The file holds no temporary file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(FontFile, TheWriterWritesTheLayoutTheReaderTakes) {
  // The small example of the format page is exactly what the writer writes.
  CFONT font;
  ASSERT_EQ(font.Load((kFonts + "valid_small.fnt").c_str()), FONT_DONE);
  TempFolder folder;
  ASSERT_EQ(font.Save((folder / "again.fnt").c_str()), FONT_DONE);
  EXPECT_EQ(ReadText(folder / "again.fnt"), ReadText(kFonts + "valid_small.fnt"));
  // With an identifier the FONT tag carries it after the name.
  const std::string text = Written([&](FILE* f) { font.WriteFont(f, "F3"); });
  // Only the first line is compared, which is the opening FONT tag.
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "<FONT NAME=\"Demo\" ID=\"F3\" WIDTH=\"12\" HEIGHT=\"18\" SPACE=\"4\">");
  // A null file and a code of 0 give the same result, and code 0 writes nothing. Character 66 has
  // no primitives in this font, which counts as success with empty output.
  EXPECT_EQ(font.WriteCharacter(nullptr, 65), FONT_NO_FILE);
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(font.WriteCharacter(f, 0), FONT_NO_FILE); }), "");
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(font.WriteCharacter(f, 66), FONT_DONE); }), "");
}

TEST(FontFile, TheFormatPageShowsTheSmallExample) {
  const std::string page = ReadText(TARVEN_DOCS "/formats/font-files.md");
  // The first xml block of the page is the one compared, so the example has to stay ahead of any
  // other. The fence includes its line break, so the excerpt starts at the example's first
  // character and keeps its last line break.
  const std::string fence = "```xml\n";
  const size_t from = page.find(fence);
  ASSERT_NE(from, std::string::npos);
  const size_t to = page.find("```", from + fence.size());
  EXPECT_EQ(page.substr(from + fence.size(), to - from - fence.size()), ReadText(kFonts + "valid_small.fnt"));
}

TEST(FontFile, SaveRefusesAFileItCannotWrite) {
  CFONT font;
  FillEveryKind(&font);
  EXPECT_EQ(font.Save("/nonexistent-folder/x.fnt"), FONT_NO_FILE);
  EXPECT_EQ(font.Save(nullptr), FONT_NO_FILE);
  TempFolder folder;
  EXPECT_EQ(font.Save(folder.path().c_str()), FONT_NO_FILE);  // a folder
  // The refused save must leave the folder in place rather than replace it with a file.
  EXPECT_TRUE(fs::is_directory(folder.path()));
}

TEST(FontFile, TheStandardFontRoundTrips) {
  TempFolder folder;
  QSDinitState();  // the glyph choices of a fresh driver load
  QSDbuildStandardFont();
  const CFONT* standard = QSDgetFont(0);
  ASSERT_NE(standard, nullptr);
  ASSERT_EQ(standard->Save((folder / "standard.fnt").c_str()), FONT_DONE);
  CFONT back;
  // The standard font has sizes of its own, and since Load does not bring them along they are
  // copied before the comparison.
  for (int size = 0; size < FONT_SIZES; ++size)
    back.SetSize(size, standard->GetSizeWidth(size), standard->GetSizeHeight(size),
                 standard->GetSizeSpace(size));
  ASSERT_EQ(back.Load((folder / "standard.fnt").c_str()), FONT_DONE);
  ExpectSameFont(*standard, back);
  // The bundled sample is that file.
  EXPECT_EQ(ReadText(folder / "standard.fnt"), ReadText(TARVEN_DATA "/fonts/standard.fnt"));
  QSDfreeFonts();
}

// The standard font takes index 0 and the first loaded file 1. The two failed loads return -1 and
// use up no index, so the next good load gets 2, even though it is the same file again.
TEST(FontFile, LoadingAFontRegistersOnlyAFileReadWhole) {
  QSDbuildStandardFont();
  EXPECT_EQ(QSDloadFont((kFonts + "valid_small.fnt").c_str()), 1);
  EXPECT_STREQ(QSDgetFont(1)->GetName(), "Demo");
  EXPECT_EQ(QSDloadFont((kFonts + "no_such_file.fnt").c_str()), -1);
  EXPECT_EQ(QSDloadFont((kFonts + "line_one_vertex.fnt").c_str()), -1);
  EXPECT_EQ(QSDgetFont(2), nullptr);
  EXPECT_EQ(QSDloadFont((kFonts + "valid_small.fnt").c_str()), 2);
  QSDfreeFonts();
}
