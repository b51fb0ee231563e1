/*
 * Feeds FONTTABLE texts to a COBJLIB and checks the result code, the entries kept, the sizes set
 * and the text written back. Two stores are in play: the library's list of entries, and the shared
 * font registry behind the QSD calls, to which each entry points by font index. A table read
 * registers its fonts first and then lists them, so tests check both sides. The registry must be
 * set up before a table is read, and it outlives a cleared library, so indexes go on counting
 * within a test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "build_paths.h"
#include "gfx/font.h"
#include "gfx/markup_tag.h"
#include "gfx/object_library.h"
#include "gfx/qsd.h"
#include "markup_test_support.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

namespace {

// This folder has no trailing slash and the next one has, so file names are joined to them
// differently below.
const std::string kFonts = TARVEN_FIXTURES "/gfx/fonts";
const std::string kTables = TARVEN_FIXTURES "/gfx/font_tables/";

// Binary mode passes the bytes on unchanged. A file that does not open gives an empty text, not an
// error.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Reads a FONTTABLE element from text as the library reader does: its start
// tag first, then the table reader.
int ReadTable(COBJLIB& lib, const std::string& text) {
  MemoryFile f(text);
  char buffer[TAG_TEXT_SIZE];
  CTAG tag;
  // Both returns of -100 come before the table reader is called, so that value means the text did
  // not begin with a FONTTABLE start tag.
  if (TAGread(f.get(), buffer, sizeof buffer) == -1) return -100;
  TAGparse(buffer, &tag);
  if (!tag.IsStart() || std::string(tag.GetName()) != "FONTTABLE") return -100;
  // The start tag is already consumed; the reader goes on from that position in the same stream.
  return lib.ReadFontTable(f.get());
}

// Returns width, height and space in that order. They start at 0 because QSDgetFontSize leaves its
// outputs alone for an index or size out of range.
std::vector<double> Sizes(int index, int size) {
  double w = 0, h = 0, s = 0;
  QSDgetFontSize(index, size, &w, &h, &s);
  return {w, h, s};
}

}  // namespace

// Gives each test a registry holding just the Standard Font at index 0, so the first font a table
// loads gets index 1. The fonts belong to the registry and are freed in TearDown, not by the
// library.
class FontTable : public ::testing::Test {
 protected:
  void SetUp() override {
    QSDinitState();
    QSDbuildStandardFont();
    lib.SetFolder(kFonts.c_str());
  }
  void TearDown() override { QSDfreeFonts(); }
  COBJLIB lib;
};

// The entry count shows how far a read got: entries added before an error stay in the library, as
// with end_inside, which fails but keeps 1.
TEST_F(FontTable, EachReaderResultFromACraftedTable) {
  struct Case {
    const char* file;
    int result;
    int entries;
  };
  const Case cases[] = {
      {"two_fonts.fonttable", FONT_DONE, 2},
      {"font_without_filename.fonttable", FONT_MISSING, 0},
      {"font_with_name.fonttable", FONT_UNEXPECTED, 0},
      {"fontsize_with_color.fonttable", FONT_UNEXPECTED, 1},
      {"fontsize_without_space.fonttable", FONT_DONE, 1},
      {"outside_the_folder.fonttable", FONT_BAD_VALUE, 0},
      {"absolute_path.fonttable", FONT_BAD_VALUE, 0},
      {"fonttable_in_fonttable.fonttable", FONT_NESTED, 0},
      {"other_element.fonttable", FONT_NOT_ALLOWED, 0},
      {"end_inside.fonttable", FONT_END_OF_FILE, 1},
      {"missing_file.fonttable", FONT_DONE, 1},
  };
  for (const Case& c : cases) {
    // A fresh library for each row keeps the counts apart. The registry is not reset between rows,
    // so font indexes climb and are not compared here.
    COBJLIB table;
    table.SetFolder(kFonts.c_str());
    EXPECT_EQ(ReadTable(table, ReadText(kTables + c.file)), c.result) << c.file;
    EXPECT_EQ(table.GetFontCount(), c.entries) << c.file;
  }
}

TEST_F(FontTable, ReadingLoadsEachFontAndSetsItsSizes) {
  ASSERT_EQ(ReadTable(lib, ReadText(kTables + "two_fonts.fonttable")), FONT_DONE);
  const FONTENTRY first = lib.GetFirstFont();
  EXPECT_STREQ(first.identifier, "F1");
  EXPECT_STREQ(first.fileName, "valid_small.fnt");
  EXPECT_STREQ(first.fontName, "Demo");
  EXPECT_EQ(first.fontIndex, 1);
  EXPECT_EQ(Sizes(1, 0), (std::vector<double>{8, 12, 2}));
  EXPECT_EQ(Sizes(1, 4), (std::vector<double>{20, 30, 5}));
  // Iteration passes the current entry back in to get the next one; there is no separate position
  // to keep.
  const FONTENTRY second = lib.GetNextFont(first);
  EXPECT_STREQ(second.fontName, "Crafted");
  EXPECT_EQ(second.fontIndex, 2);
  EXPECT_EQ(Sizes(2, 0), (std::vector<double>{6, 9, 1}));
  EXPECT_EQ(Sizes(2, 1), (std::vector<double>{12, 18, 4}));  // a new font's
  EXPECT_EQ(lib.GetNextFont(second).fontIndex, 0);           // after the last: all zero
  EXPECT_STREQ(lib.GetNextFont(second).identifier, "");

  COBJLIB codes;
  codes.SetFolder(kFonts.c_str());
  // The two fonts read above hold indexes 1 and 2, so the font of this second library is number 3,
  // although it is the first entry there.
  ASSERT_EQ(ReadTable(codes, ReadText(kTables + "size_codes.fonttable")), FONT_DONE);
  // Each size has its own width in the fixture, from 1 for XS to 5 for XL, so a code mapped to the
  // wrong slot shows up.
  for (int size = 0; size < FONT_SIZES; ++size)
    EXPECT_EQ(Sizes(3, size)[0], size + 1.0) << FONT_SIZE_CODES[size];
}

TEST_F(FontTable, SizesWithoutAFontGoToTheStandardFontAndIncompleteOnesChangeNothing) {
  // With no FONT open yet, the size lands on font 0, changing the shared Standard Font for whoever
  // draws with it next.
  ASSERT_EQ(ReadTable(lib, ReadText(kTables + "fontsize_before_font.fonttable")), FONT_DONE);
  EXPECT_EQ(Sizes(0, 4), (std::vector<double>{30, 45, 5}));
  // Font 1 keeps the 12 x 18 with space 4 of a new font, so a FONTSIZE lacking one value is
  // dropped whole.
  ASSERT_EQ(ReadTable(lib, ReadText(kTables + "fontsize_without_space.fonttable")), FONT_DONE);
  EXPECT_EQ(Sizes(1, 0), (std::vector<double>{12, 18, 4}));
}

TEST_F(FontTable, AFontThatCannotBeReadAddsNoEntryAndTakesNoSizes) {
  ASSERT_EQ(ReadTable(lib, ReadText(kTables + "missing_file.fonttable")), FONT_DONE);
  EXPECT_EQ(lib.GetFontCount(), 1);
  EXPECT_STREQ(lib.GetFirstFont().identifier, "F2");
  // The unreadable font used up no registry index, so F2 gets 1 and index 2 stays empty.
  EXPECT_EQ(lib.GetFirstFont().fontIndex, 1);
  // Sizes inside a FONT that failed must not fall through to font 0 the way sizes before the first
  // FONT do.
  EXPECT_EQ(Sizes(0, 0), (std::vector<double>{8, 12, 2}));  // the Standard Font untouched
  EXPECT_EQ(QSDgetFont(2), nullptr);
}

// A font named in the table is read only from the library's folder: a link
// in that folder to a font elsewhere is refused like a missing file.
TEST_F(FontTable, AFontLinkedFromOutsideTheFolderIsNotRead) {
  std::string folder = (fs::temp_directory_path() / "tarven_table_XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer, and
  // folder holds the real name afterwards.
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  fs::copy_file(kFonts + "/valid_small.fnt", folder + "/inside.fnt");
  // The target is made absolute because a relative link is resolved from the folder that holds the
  // link, not from the working directory.
  fs::create_symlink(fs::absolute(kFonts + "/valid_small.fnt"), folder + "/outside.fnt");
  fs::create_symlink("inside.fnt", folder + "/alias.fnt");
  lib.SetFolder(folder.c_str());
  ASSERT_EQ(ReadTable(lib,
                      "<FONTTABLE>\n<FONT FILENAME=\"outside.fnt\" ID=\"F1\">\n</FONT>\n"
                      "<FONT FILENAME=\"alias.fnt\" ID=\"F2\">\n</FONT>\n</FONTTABLE>\n"),
            FONT_DONE);
  ASSERT_EQ(lib.GetFontCount(), 1);
  EXPECT_STREQ(lib.GetFirstFont().identifier, "F2");  // a link within the folder is fine
  // Links are removed without being followed, so the fixture behind outside.fnt survives.
  fs::remove_all(folder);
}

TEST_F(FontTable, AFullRegistryAddsNoEntryAndTouchesNoFont) {
  // Index 0 is taken by the Standard Font, so 1 up to the limit less one fills every slot. The
  // registry owns these fonts from here on.
  for (int i = 1; i < QSD_FONT_LIMIT; ++i) ASSERT_EQ(QSDregisterFont(new CFONT), i);
  ASSERT_EQ(ReadTable(lib, ReadText(kTables + "two_fonts.fonttable")), FONT_DONE);
  EXPECT_EQ(lib.GetFontCount(), 0);
  // The table's sizes, such as 8 x 12 for its first font, must not reach any font that was already
  // there.
  for (int i = 1; i < QSD_FONT_LIMIT; ++i) EXPECT_EQ(Sizes(i, 0), (std::vector<double>{12, 18, 4})) << i;
}

TEST_F(FontTable, ASecondLibraryResolvesItsOwnIdentifiers) {
  ASSERT_EQ(ReadTable(lib, ReadText(kTables + "two_fonts.fonttable")), FONT_DONE);
  EXPECT_EQ(lib.FindFont("F1"), 1);
  // The next library file read into it: the load starts from a clear library.
  lib.Clear();
  EXPECT_EQ(lib.GetFontCount(), 0);
  ASSERT_EQ(
      ReadTable(lib, "<FONTTABLE>\n<FONT FILENAME=\"arc_angles.fnt\" ID=\"F1\">\n</FONT>\n</FONTTABLE>\n"),
      FONT_DONE);
  // Clear drops the entries but unregisters nothing: indexes 1 and 2 are still in use, so the same
  // identifier now leads to font 3.
  EXPECT_EQ(lib.FindFont("F1"), 3);
  EXPECT_EQ(lib.GetVersion(), 1);
  EXPECT_EQ(lib.GetRelease(), 0);
}

TEST_F(FontTable, WritingNumbersTheEntriesAndListsEverySize) {
  COBJLIB empty;
  // Without entries nothing is written, not even an empty element, and that counts as success.
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(empty.WriteFontTable(f), FONT_DONE); }), "");

  ASSERT_EQ(ReadTable(lib, ReadText(kTables + "two_fonts.fonttable")), FONT_DONE);
  FONTENTRY standard{};
  standard.fontIndex = 0;
  std::snprintf(standard.fileName, sizeof standard.fileName, "standard.fnt");
  // AddFont returns the font index, not a position in the list. It makes the identifier from that
  // index and takes the name from the registered font; both were blank in the entry passed in.
  EXPECT_EQ(lib.AddFont(standard), 0);
  // GetFont looks up by font index too: the entry with index 0 is the third in the list.
  EXPECT_STREQ(lib.GetFont(0).identifier, "F0");
  EXPECT_STREQ(lib.GetFont(0).fontName, "Standard Font");
  const std::string text = Written([&](FILE* f) { EXPECT_EQ(lib.WriteFontTable(f), FONT_DONE); });
  // Identifiers follow list order from 1, and all five sizes come from the registry, including
  // those the table never set. For the second font the table gave XS alone, so the other four show
  // the values of a new font.
  EXPECT_EQ(text,
            "<FONTTABLE>\n"
            "<FONT FILENAME=\"valid_small.fnt\" ID=\"F1\">\n"
            "<FONTSIZE SIZE=\"XS\" WIDTH=\"8\" HEIGHT=\"12\" SPACE=\"2\"/>\n"
            "<FONTSIZE SIZE=\"S\" WIDTH=\"10\" HEIGHT=\"15\" SPACE=\"2.5\"/>\n"
            "<FONTSIZE SIZE=\"M\" WIDTH=\"12\" HEIGHT=\"18\" SPACE=\"3\"/>\n"
            "<FONTSIZE SIZE=\"L\" WIDTH=\"16\" HEIGHT=\"24\" SPACE=\"4\"/>\n"
            "<FONTSIZE SIZE=\"XL\" WIDTH=\"20\" HEIGHT=\"30\" SPACE=\"5\"/>\n"
            "</FONT>\n"
            "<FONT FILENAME=\"xml_mixed_case.fnt\" ID=\"F2\">\n"
            "<FONTSIZE SIZE=\"XS\" WIDTH=\"6\" HEIGHT=\"9\" SPACE=\"1\"/>\n"
            "<FONTSIZE SIZE=\"S\" WIDTH=\"12\" HEIGHT=\"18\" SPACE=\"4\"/>\n"
            "<FONTSIZE SIZE=\"M\" WIDTH=\"12\" HEIGHT=\"18\" SPACE=\"4\"/>\n"
            "<FONTSIZE SIZE=\"L\" WIDTH=\"12\" HEIGHT=\"18\" SPACE=\"4\"/>\n"
            "<FONTSIZE SIZE=\"XL\" WIDTH=\"12\" HEIGHT=\"18\" SPACE=\"4\"/>\n"
            "</FONT>\n"
            "<FONT FILENAME=\"standard.fnt\" ID=\"F3\">\n"
            "<FONTSIZE SIZE=\"XS\" WIDTH=\"8\" HEIGHT=\"12\" SPACE=\"2\"/>\n"
            "<FONTSIZE SIZE=\"S\" WIDTH=\"10\" HEIGHT=\"15\" SPACE=\"2\"/>\n"
            "<FONTSIZE SIZE=\"M\" WIDTH=\"12\" HEIGHT=\"18\" SPACE=\"3\"/>\n"
            "<FONTSIZE SIZE=\"L\" WIDTH=\"18\" HEIGHT=\"27\" SPACE=\"4\"/>\n"
            "<FONTSIZE SIZE=\"XL\" WIDTH=\"24\" HEIGHT=\"36\" SPACE=\"4\"/>\n"
            "</FONT>\n"
            "</FONTTABLE>\n");
  // Writing renumbers the library's own entries, not just the text, so an identifier fetched
  // before a write may no longer resolve.
  EXPECT_STREQ(lib.GetFont(0).identifier, "F3");
}

TEST_F(FontTable, LongFileNamesRoundTrip) {
  // A FONT file whose name takes all 255 characters an entry holds.
  const std::string name = std::string(251, 'n') + ".fnt";
  std::string templ = (fs::temp_directory_path() / "tarven_table_XXXXXX").string();
  ASSERT_NE(::mkdtemp(templ.data()), nullptr);
  fs::copy_file(kFonts + "/valid_small.fnt", templ + "/" + name);
  lib.SetFolder(templ.c_str());
  // With 16 characters before the name and 10 after it, the tag is 281 characters long, and the
  // reader has to take it whole.
  ASSERT_EQ(
      ReadTable(lib, "<FONTTABLE>\n<FONT FILENAME=\"" + name + "\" ID=\"F1\">\n</FONT>\n</FONTTABLE>\n"),
      FONT_DONE);
  const std::string text = Written([&](FILE* f) { lib.WriteFontTable(f); });
  COBJLIB back;
  back.SetFolder(templ.c_str());
  ASSERT_EQ(ReadTable(back, text), FONT_DONE);
  EXPECT_EQ(std::string(back.GetFirstFont().fileName), name);
  // The name comes from inside the font file, so it shows that the long path was really opened.
  EXPECT_STREQ(back.GetFirstFont().fontName, "Demo");
  fs::remove_all(templ);
}

TEST_F(FontTable, EntriesAndLookups) {
  // An empty library answers with index -1, while stepping past the last entry gives index 0,
  // which is also the Standard Font's. A loop must therefore look at the identifier as well.
  EXPECT_EQ(lib.GetFirstFont().fontIndex, -1);
  EXPECT_EQ(lib.GetFont(0).fontIndex, -1);
  EXPECT_THAT(lib.GetFontNames(), IsEmpty());
  FONTENTRY entry{};
  // Three kinds of bad index are refused: past the registry, inside it but empty, and negative.
  entry.fontIndex = 40;
  EXPECT_EQ(lib.AddFont(entry), -1);
  entry.fontIndex = 5;  // no font registered there
  EXPECT_EQ(lib.AddFont(entry), -1);
  entry.fontIndex = -1;
  EXPECT_EQ(lib.AddFont(entry), -1);
  EXPECT_EQ(lib.GetFontCount(), 0);

  ASSERT_EQ(ReadTable(lib, ReadText(kTables + "two_fonts.fonttable")), FONT_DONE);
  EXPECT_EQ(lib.FindFontByName("Demo"), 1);
  EXPECT_EQ(lib.FindFontByName("F1"), -1);
  EXPECT_EQ(lib.FindFont("F1"), 1);
  // FindFont accepts an identifier or a font name and respects case; FindFontByName accepts the
  // name alone.
  EXPECT_EQ(lib.FindFont("Crafted"), 2);
  EXPECT_EQ(lib.FindFont("demo"), -1);
  EXPECT_EQ(lib.FindFont(nullptr), -1);
  // The old content shows that an unknown index empties the buffer instead of leaving it as it
  // was.
  char id[15] = "junk";
  EXPECT_STREQ(lib.GetFontId(id, sizeof id, 2), "F2");
  EXPECT_STREQ(lib.GetFontId(id, sizeof id, 9), "");
  EXPECT_EQ(lib.GetFontId(nullptr, 0, 2), nullptr);
  EXPECT_THAT(lib.GetFontNames(), ElementsAre("Demo", "Crafted"));

  // Entries are the same entry by font index: the first of that index goes.
  FONTENTRY probe{};
  probe.fontIndex = 1;
  lib.RemoveFont(probe);
  EXPECT_EQ(lib.GetFontCount(), 1);
  EXPECT_NE(QSDgetFont(1), nullptr);  // still registered
  EXPECT_EQ(lib.FindFontByName("Demo"), -1);
  // Removing an entry that is already gone changes nothing.
  lib.RemoveFont(probe);
  EXPECT_EQ(lib.GetFontCount(), 1);
}

TEST_F(FontTable, FontNamesAreCutToThirtyOneCharacters) {
  auto* font = new CFONT;
  font->SetName(std::string(40, 'x').c_str());
  FONTENTRY entry{};
  // From here the registry owns the font, so the test does not delete it.
  entry.fontIndex = QSDregisterFont(font);
  ASSERT_EQ(lib.AddFont(entry), 1);
  // The font itself may hold a longer name; the cut happens when the entry takes it over.
  EXPECT_THAT(lib.GetFontNames(), ElementsAre(std::string(31, 'x')));
  lib.SetColorCount(7);
  lib.Clear();
  // Clear empties the font entries but leaves the colour count alone.
  EXPECT_EQ(lib.GetColorCount(), 7);
}
