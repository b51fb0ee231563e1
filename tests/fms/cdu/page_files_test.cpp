// Loading the page list and page files, and the errors of a failed load.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>

#include "build_paths.h"
#include "cdu_fixture.h"
#include "support/message_capture.h"

namespace {

// Shared source for the tests below, which count on its order: field 20 becomes tags[0], field 21
// becomes tags[1], keys 1 and 12 become lineKeys[0] and lineKeys[11]. Field 20 has an in-field
// entry place, so the text parses only as version 1.3.
const char* kPage = R"(
version 1.3
rows 14
columns 24
colour 2
screen
|       TITLE line       |
|small                   |
end
field 20 row 2 column 1 width 6
  variant 2 kind 3 colour 3 justify right select left entry 7 3 4
  variant 3 kind 2 text "abc" small highlight mask "nn.n"
field 21 row 4 column 0 width 24
  variant 2 kind 3
key 1 kind 5 delete mask "nnn" min 100 max 400 step 10
key 12 kind 3
)";

// Gives an empty string when the file cannot be opened; the bundled-list test takes that as a page
// without a source.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compiles the bundled list, and each page that has a source, into a temporary folder and loads
// the result. The fixed numbers below (66 pages, start page 41) follow pages.lst and have to
// change with it.
TEST(CduPageFiles, BundledPageListStartsOnItsMenu) {
  PageListSource list;
  std::string error;
  ASSERT_TRUE(ParsePageList(ReadText(std::string(TARVEN_CDU_SOURCE) + "/pages.lst"), list, error)) << error;
  ASSERT_EQ(list.pages.size(), 66u);
  CduFolder folder;
  // One flag per list entry, by list index. WritePageList needs them because a listed page whose
  // file is absent fails the load, as the "missing page" case below shows.
  std::vector<bool> present(list.pages.size(), false);
  for (size_t i = 0; i < list.pages.size(); ++i) {
    const std::string text = ReadText(std::string(TARVEN_CDU_SOURCE) + "/" + list.pages[i].name + ".page");
    if (text.empty()) continue;
    folder.AddPage(list.pages[i].name, text);
    present[i] = true;
  }
  EXPECT_TRUE(present[41] && present[45]);
  folder.AddBytes("cdu.gcl", WritePageList(list, present));

  MessageCapture boxes;
  Engine c = LoadedEngine(folder, "cdu.gcl");
  EXPECT_TRUE(boxes.Texts().empty());
  // Unary plus passes the field by value and promotes a char-sized one to int, so a failure prints
  // a number and not a character.
  EXPECT_EQ(+c->pageCount, 66);
  EXPECT_EQ(+c->startPage, 41);
  EXPECT_STREQ(c->pages[41].name, "MENU");
  EXPECT_EQ(+c->pages[45].pageId, 45);
  EXPECT_STREQ(c->messages[10].text, "DELETE");
  ASSERT_GE(+c->messageCount, 50);  // every number up to 59 is posted somewhere
  // Message ids index the array directly and the count starts at id 10: with 50 messages the loop
  // covers ids 10 to 59.
  for (int id = 10; id < 10 + c->messageCount; ++id) {
    const std::string text = c->messages[id].text;
    EXPECT_FALSE(text.empty()) << id;
    EXPECT_LE(text.size(), 24u) << id;
    for (char ch : text) EXPECT_FALSE(ch >= 'a' && ch <= 'z') << text;
    EXPECT_EQ(+c->messages[id].colour, c->messageColour);
  }
  // The start-up page links back to the menu; links from pages without a page
  // file yet stay unresolved.
  ASSERT_GE(+c->pages[41].linkCount, 1);
  // After loading, the first byte of a link's pageName holds the id of the page the link comes
  // from, no longer a letter. The cast keeps ids above 127 from turning negative where char is
  // signed.
  EXPECT_EQ(static_cast<uint8_t>(c->pages[41].links[0].pageName[0]), 45);
  EXPECT_EQ(static_cast<uint8_t>(c->pages[47].links[0].pageName[0]), 48);
  ASSERT_GE(+c->pages[41].linkCount, 2);
  EXPECT_EQ(static_cast<uint8_t>(c->pages[41].links[1].pageName[0]), kCduNoPage);  // from page 12
  EXPECT_EQ(+c->pages[64].functionNumber, 10);

  c->SelectPage(c->startPage);
  c->ProcessTagChanges();
  // MENU is centred: (24 - 4) / 2 = 10 blanks come before it.
  EXPECT_EQ(RowText(*c, 0), "          MENU");
}

// One source is written in all four binary versions and loaded as pages 0 to 3, so v is both the
// version index and the page id. Page 3, version 1.3, is the reference the others are compared
// with.
TEST(CduPageFiles, EveryVersionReadsTheSamePage) {
  CduFolder folder;
  const PageSource source = ParsedPage(kPage);
  for (int v = 0; v < 4; ++v) {
    PageSource p = source;
    // The version is changed after parsing because ParsePage would refuse the in-field entry of
    // field 20 in a source that says version 1.2.
    p.version = v;
    folder.AddPage("P" + std::to_string(v), p);
  }
  folder.AddList(ListSource(2, {"P0", "P1", "P2", "P3"}));
  Engine c = LoadedEngine(folder);
  for (int v = 0; v < 4; ++v) {
    SCOPED_TRACE(v);
    const CduPageRecord& p = c->pages[v];
    EXPECT_EQ(+p.pageId, v);
    // The planes hold kCduPlaneColumns cells a row, whatever the page's width, so 14 rows take 14
    // times that many.
    EXPECT_EQ(std::memcmp(p.characters, c->pages[3].characters, 14 * kCduPlaneColumns), 0);
    EXPECT_EQ(std::memcmp(p.attributes, c->pages[3].attributes, 14 * kCduPlaneColumns), 0);
    // A version 1.0 page loads with 0 rows and 0 columns; the later versions bring their own size.
    EXPECT_EQ(+p.rows, v == 0 ? 0 : 14);
    EXPECT_EQ(+p.columns, v == 0 ? 0 : 24);
    ASSERT_EQ(+p.tagCount, 2);
    const CduTagRecord& t = p.tags[0];
    EXPECT_EQ(+t.tag, 20);
    EXPECT_EQ(+t.width, 6);
    // Arrays in a tag record are indexed by variant number: index 2 is the source's variant 2,
    // index 3 its variant 3.
    EXPECT_EQ(+t.justification[2], kCduJustifyRight);
    EXPECT_EQ(+t.flags[2], 1);
    EXPECT_STREQ(t.staticText[3], "abc");
    EXPECT_STREQ(t.mask[3], "nn.n");
    EXPECT_EQ(+t.flags[3], 8);
    // Only version 1.3 carries the in-field entry place.
    EXPECT_EQ(+t.entryColumn[2], v == 3 ? 3 : 0);
    EXPECT_EQ(+t.entryWidth[2], v == 3 ? 4 : 0);
    EXPECT_EQ(+p.lineKeys[0].entryKind, 5);
    // The bare word delete in the source is stored as code 100.
    EXPECT_EQ(+p.lineKeys[0].deleteCode, 100);
    EXPECT_STREQ(p.lineKeys[0].mask, "nnn");
    EXPECT_EQ(+p.lineKeys[0].maximum, 400.0);
    EXPECT_EQ(+p.lineKeys[11].minimum, kCduNoValue);
  }
  // Lower-case source letters are small capitals; others large, in the page colour.
  EXPECT_EQ(+c->pages[3].characters[kCduPlaneColumns + 0], 'S');
  // Colour 2 alone means a small character; a large one has kCduLarge added. Index 7 below is the
  // T of TITLE, after seven blanks in row 0.
  EXPECT_EQ(+c->pages[3].attributes[kCduPlaneColumns + 0], 2);
  EXPECT_EQ(+c->pages[3].attributes[7], 2 + kCduLarge);
}

TEST(CduPageFiles, LinksStartPageAndEmptyPages) {
  CduFolder folder;
  folder.AddPage("A", kPage);
  folder.AddPage("B", kPage);
  folder.AddList(
      "name L\ntype 2\nrows 14\ncolumns 24\nstart NOSUCH\n"
      "page 0 A\npage 1 EMPTY\npage 2 B function 3 when 30 2\n"
      "link B from A key 7 when 40 1\nlink A from B key 6\nlink A from GHOST key 1\n",
      "list.gcl");
  // The compiler writes every name; blank the second to make an empty page.
  std::string bytes = ReadText((folder.Path() / "list.gcl").string());
  const size_t at = bytes.find("EMPTY");
  ASSERT_NE(at, std::string::npos);
  // Zeros over the five letters empty the name without changing the file's length, so the records
  // after it keep their places.
  std::memset(bytes.data() + at, 0, 5);
  folder.AddBytes("list.gcl", std::vector<uint8_t>(bytes.begin(), bytes.end()));

  Engine c = LoadedEngine(folder);
  // The list names a start page that does not exist, and the engine falls back to page 0.
  EXPECT_EQ(+c->startPage, 0);
  // The nameless entry loads no page file, so its id reads 0 although it stands at index 1.
  EXPECT_EQ(+c->pages[1].pageId, 0);
  EXPECT_EQ(+c->pages[1].tagCount, 0);
  // A link is kept with the page it leads to: "link B from A" is in B's record, with A's id 0 as
  // its source.
  ASSERT_EQ(+c->pages[2].linkCount, 1);
  EXPECT_EQ(+c->pages[2].links[0].pageName[0], 0);
  EXPECT_EQ(+c->pages[2].links[0].lineKey, 7);
  EXPECT_EQ(+c->pages[2].links[0].conditionTag, 40);
  EXPECT_EQ(+c->pages[2].functionNumber, 3);
  EXPECT_EQ(+c->pages[2].conditionTag, 30);
  ASSERT_EQ(+c->pages[0].linkCount, 2);
  EXPECT_EQ(+c->pages[0].links[0].pageName[0], 2);
  // A name no page has is marked unresolved, never a page id.
  EXPECT_EQ(static_cast<uint8_t>(c->pages[0].links[1].pageName[0]), kCduNoPage);
  EXPECT_EQ(+c->messages[9].text[0], 0);
}

// The texts are the message boxes expected, in the order they appear. The function pointer takes
// the captureless lambdas of the table.
struct LoadErrorCase {
  const char* name;
  void (*prepare)(CduFolder&);
  std::vector<std::string> texts;  // "{}" stands for the folder
};

// A valid list of the single page A, without the page file. The cases below patch its bytes:
// columns at 346, page count at 348 and 349, the page's 17-byte name at 367 and its link count at
// 384.
std::vector<uint8_t> GoodList() {
  PageListSource list;
  std::string error;
  ParsePageList(ListSource(2, {"A"}), list, error);
  return WritePageList(list, {true});
}

const LoadErrorCase kLoadErrors[] = {
    {"no list",
     [](CduFolder&) {},
     {"Error #0002 in SMcdu, file does not exist[{}/list.gcl]",
      "Error #0001 in SMcdu, Could not load Cdu page file"}},
    {"bad list magic",
     [](CduFolder& f) {
       f.AddBytes("list.gcl", {'G', 'C', 'L', 'v', '1', '.', '0'});
     },
     {"Error #0002 in SMcdu, Could not load the cdu GCL list file[{}/list.gcl]",
      "Error #0001 in SMcdu, Could not load Cdu page file"}},
    {"no pages",
     [](CduFolder& f) {
       std::vector<uint8_t> b = GoodList();
       b[348] = 0;
       b[349] = 0;
       f.AddBytes("list.gcl", b);
     },
     {"Error #0001 in SMcdu, Could not load Cdu page file"}},
    {"missing page",
     [](CduFolder& f) { f.AddBytes("list.gcl", GoodList()); },
     {"The Selected file does not exist (remove it from the list)",
      "Error: in SMcdu, Could not load cdu page A", "Error #0001 in SMcdu, Could not load Cdu page file"}},
    {"not a page file",
     [](CduFolder& f) {
       f.AddBytes("list.gcl", GoodList());
       f.AddBytes("A", {'G', 'C', 'P', 'v', '2', '.', '0', 0});
     },
     {"The Selected file is not a CDU display file", "Error: in SMcdu, Could not load cdu page A",
      "Error #0001 in SMcdu, Could not load Cdu page file"}},
    {"page file cut short",
     [](CduFolder& f) {
       f.AddBytes("list.gcl", GoodList());
       std::vector<uint8_t> page = WritePage(ParsedPage(kPage));
       // Ten bytes are less than one 52-byte line key record, so the cut falls inside the last
       // key.
       page.resize(page.size() - 10);
       f.AddBytes("A", page);
     },
     {"The Selected file is not a CDU display file", "Error: in SMcdu, Could not load cdu page A",
      "Error #0001 in SMcdu, Could not load Cdu page file"}},
    {"page cells off the screen",
     [](CduFolder& f) {
       f.AddBytes("list.gcl", GoodList());
       std::vector<uint8_t> page = WritePage(ParsedPage(kPage));
       // Byte 8 follows the eight bytes of the file's mark and holds the row count, raised here
       // from 14 to 21.
       page[8] = 21;  // rows
       f.AddBytes("A", page);
     },
     {"The Selected file is not a CDU display file", "Error: in SMcdu, Could not load cdu page A",
      "Error #0001 in SMcdu, Could not load Cdu page file"}},
    {"eleven links",
     [](CduFolder& f) {
       f.AddPage("A", kPage);
       std::vector<uint8_t> b = GoodList();
       b[367 + 17] = 11;
       f.AddBytes("list.gcl", b);
     },
     {"Error #0002 in SMcdu, Could not load the cdu GCL list file[{}/list.gcl]",
      "Error #0001 in SMcdu, Could not load Cdu page file"}},
    {"list screen larger than the planes",
     [](CduFolder& f) {
       std::vector<uint8_t> b = GoodList();
       b[346] = 26;
       f.AddBytes("list.gcl", b);
     },
     {"Error #0002 in SMcdu, Could not load the cdu GCL list file[{}/list.gcl]",
      "Error #0001 in SMcdu, Could not load Cdu page file"}},
    {"page name leaving the folder",
     [](CduFolder& f) {
       std::vector<uint8_t> b = GoodList();
       // ParsePageList refuses such a name, so it has to be patched into the bytes. The four
       // characters and their end overwrite the name A.
       std::memcpy(&b[367], "../A\0", 5);
       f.AddBytes("list.gcl", b);
       f.AddPage("A", kPage);
     },
     {"The Selected file does not exist (remove it from the list)",
      "Error: in SMcdu, Could not load cdu page ../A", "Error #0001 in SMcdu, Could not load Cdu page file"}},
    // Files that are there but cannot be taken are named, with why; nothing
    // waits on a pipe.
    {"a pipe in place of a page",
     [](CduFolder& f) {
       f.AddBytes("list.gcl", GoodList());
       // Opening a pipe that nobody writes to would block, so an engine that just opened the file
       // would hang the test here.
       ASSERT_EQ(mkfifo((f.Path() / "A").c_str(), 0600), 0);
     },
     {"The CDU display file {}/A is not read: it is not a regular file",
      "Error: in SMcdu, Could not load cdu page A", "Error #0001 in SMcdu, Could not load Cdu page file"}},
    {"a page that is a link out of the display folder",
     [](CduFolder& f) {
       f.AddBytes("list.gcl", GoodList());
       // The target is an existing file, so the refusal comes from where it lies and not from a
       // dangling link.
       std::filesystem::create_symlink("/bin/sh", f.Path() / "A");
     },
     {"The CDU display file {}/A is not read: it lies outside the display folder",
      "Error: in SMcdu, Could not load cdu page A", "Error #0001 in SMcdu, Could not load Cdu page file"}},
    {"a folder in place of the list",
     [](CduFolder& f) { std::filesystem::create_directories(f.Path() / "list.gcl"); },
     {"Error #0002 in SMcdu, the cdu GCL list file[{}/list.gcl] is not read: it is a folder",
      "Error #0001 in SMcdu, Could not load Cdu page file"}},
};

TEST(CduPageFiles, LoadErrorsShowTheirTexts) {
  for (const LoadErrorCase& e : kLoadErrors) {
    SCOPED_TRACE(e.name);
    CduFolder folder;
    e.prepare(folder);
    MessageCapture boxes;
    Engine c = NewEngine(folder);
    EXPECT_FALSE(c->Load("list.gcl"));
    EXPECT_EQ(+c->loaded, 0);
    std::vector<std::string> expected;
    for (std::string t : e.texts) {
      const size_t at = t.find("{}");
      if (at != std::string::npos) t.replace(at, 2, folder.Path().string());
      expected.push_back(t);
    }
    // Whole vectors are compared, so an extra box, a lost one or a changed order fails as well.
    EXPECT_EQ(boxes.Texts(), expected);
    for (const CapturedMessage& m : boxes.Messages()) EXPECT_TRUE(m.hadOwner);
  }
}

TEST(CduPageFiles, FieldsOffTheScreenAreCut) {
  CduFolder folder;
  PageSource page = ParsedPage(kPage);
  // The cut falls at column 25, one past the 24-column page: 20 + 10 leaves a width of 5, and the
  // entry place at 23 keeps 25 - 23 = 2 of its 9 columns.
  page.tags[0].column = 20;
  page.tags[0].width = 10;
  page.tags[1].row = 30;
  page.tags[0].entryColumn[2] = 23;
  page.tags[0].entryWidth[2] = 9;
  folder.AddPage("A", page);
  folder.AddList(ListSource(2, {"A"}));
  Engine c = LoadedEngine(folder);
  EXPECT_EQ(+c->pages[0].tags[0].width, 5);
  EXPECT_EQ(+c->pages[0].tags[0].entryWidth[2], 2);
  EXPECT_EQ(+c->pages[0].tags[1].width, 0);
  // A field cut to nothing draws nothing.
  const char text[] = "ABCDEF";
  c->SelectPage(0);
  // Tag 21 lies on row 30, off the screen, and has width 0; setting it must neither draw nor
  // disturb field 20.
  c->SetTag(21, 2, text, sizeof text);
  c->SetTag(20, 2, text, sizeof text);
  c->ProcessTagChanges();
  // Variant 2 is right-justified, yet a text too long for the field loses its end: F goes, ABCDE
  // stays.
  EXPECT_EQ(RowText(*c, 2, 20, 5), "ABCDE");
}

// The FMC holds its engines as members and never zeroes them: an engine made
// in memory that held anything must still start unloaded and load cleanly.
TEST(CduPageFiles, EngineMadeOverOldMemoryStartsUnloaded) {
  struct Holder {
    int before;
    SMcdu engine;
  };
  CduFolder folder;
  folder.AddPage("A", kPage);
  folder.AddList(ListSource(2, {"A"}));
  alignas(Holder) static unsigned char storage[sizeof(Holder)];
  std::memset(storage, 0xA5, sizeof storage);
  // Holder() with parentheses would zero the storage first and hide a member that the constructor
  // leaves unset.
  Holder* h = new (storage) Holder;  // default-initialised, as a member is
  SMcdu& c = h->engine;
  EXPECT_EQ(+c.loaded, 0);
  EXPECT_TRUE(c.pages == nullptr);
  EXPECT_TRUE(c.tagTable == nullptr);
  EXPECT_TRUE(c.messages == nullptr);
  EXPECT_TRUE(c.activeField == nullptr);
  EXPECT_EQ(+c.pageCount, 0);
  c.Update();  // nothing while unloaded
  EXPECT_EQ(+c.block.streamLength, 0);
  c.SetDisplayFolder(folder.Path().c_str());
  MessageCapture boxes;
  EXPECT_TRUE(c.Load("list.gcl"));
  EXPECT_TRUE(boxes.Texts().empty());
  c.Free();
  // The object sits in static storage, so its destructor is called by hand; delete would hand that
  // storage to the heap.
  h->~Holder();
}

TEST(CduPageFiles, FreeReturnsToUnloaded) {
  CduFolder folder;
  folder.AddPage("A", kPage);
  folder.AddList(ListSource(2, {"A"}));
  Engine c = LoadedEngine(folder);
  EXPECT_EQ(+c->loaded, 1);
  EXPECT_EQ(+c->tagCount, kCduTagCount);
  EXPECT_EQ(+c->transitionAltitude, 18000);
  // The month texts are indexed by month number, so February is at 2.
  EXPECT_STREQ(c->monthTexts[2], "FEB");
  c->Free();
  EXPECT_EQ(+c->loaded, 0);
  EXPECT_EQ(c->pages, nullptr);
  EXPECT_EQ(c->tagTable, nullptr);
  // A second Free on an unloaded engine must do nothing harmful.
  c->Free();
}

}  // namespace
