// The page-authoring toolkit: field markers and named kinds in the source,
// its messages, check, dump back to source, screen, and the bundled screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "build_paths.h"
#include "cdu_fixture.h"
#include "fms/cdu/cdu_kinds.h"
#include "fms/cdu/cdu_texts.h"
#include "page_check.h"
#include "page_compile.h"
#include "page_dump.h"
#include "page_screen.h"
#include "page_screens.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"

namespace {

// Uses EXPECT because a function that returns a value cannot use the ASSERT macros; on failure the
// caller goes on with whatever text was read.
std::string FileText(const std::string& path) {
  std::string text;
  EXPECT_TRUE(ReadTextFile(path, text)) << path;
  return text;
}

// An example of the format document: the code block marked with the word.
std::string DocumentBlock(const std::string& word) {
  // The newline in the search text keeps "page" from matching a block whose word only begins that
  // way. The block runs to the next fence, and the first block with the word is taken.
  const std::string doc = FileText(std::string(TARVEN_DOCS) + "/formats/cdu-pages.md");
  const std::string open = "```" + word + "\n";
  const size_t at = doc.find(open);
  EXPECT_NE(at, std::string::npos) << open;
  if (at == std::string::npos) return "";
  const size_t end = doc.find("```", at + open.size());
  return doc.substr(at + open.size(), end - at - open.size());
}
std::string DocumentExample() { return DocumentBlock("page"); }

// A marker's brackets count as part of the field: [101 nnn] fills columns 0 to 8, and after six
// blanks the second marker starts at column 15, also 9 wide. The field statements come in the
// other order on purpose, since tags follow the screen.
TEST(CduPageToolkit, MarkersPlaceFieldsWhereTheScreenShowsThem) {
  const PageSource marked = ParsedPage(
      "screen\n"
      "|  TITLE                 |\n"
      "|[101 nnn]      [102    ]|\n"
      "end\n"
      "field 102\n"
      "  variant 1 kind altitude justify right select right\n"
      "field 101\n"
      "  variant 0 kind integer mask \"nnn\"\n");
  const PageSource explicitly = ParsedPage(
      "screen\n"
      "|  TITLE                 |\n"
      "end\n"
      "field 101 row 1 column 0 width 9\n"
      "  variant 0 kind 5 mask \"nnn\"\n"
      "field 102 row 1 column 15 width 9\n"
      "  variant 1 kind 11 justify right select right\n");
  // Equal bytes also show that the kind names and numbers agree: integer is 5 and altitude is 11.
  EXPECT_EQ(WritePage(marked), WritePage(explicitly));
  ASSERT_EQ(marked.tags.size(), 2u);
  EXPECT_EQ(marked.fieldSources[0].line, 3);
  EXPECT_TRUE(marked.fieldSources[0].marker);
  EXPECT_EQ(marked.fieldSources[1].variants[1], 6);

  // Two markers of one tag are described in screen order.
  const PageSource twice =
      ParsedPage("screen\n|[7 ]  [7 ]|\nend\nfield 7\n variant 0 kind text\nfield 7\n variant 0 kind date\n");
  // Each field statement takes the next marker of its tag still undescribed: the first gets text
  // (3), the second date (26). The second marker starts at column 6, after four characters and two
  // blanks.
  ASSERT_EQ(twice.tags.size(), 2u);
  EXPECT_EQ(+twice.tags[0].formatKind[0], 3);
  // Tag numbers are decimal, leading zeros or not.
  const PageSource zeros = ParsedPage("screen\n|[0101 ]|\nend\nfield 0101\n variant 0 kind text\n");
  ASSERT_EQ(zeros.tags.size(), 1u);
  // Read as octal, 0101 would be 65.
  EXPECT_EQ(zeros.tags[0].tag, 101);
  EXPECT_EQ(+twice.tags[1].formatKind[0], 26);
  EXPECT_EQ(+twice.tags[1].column, 6);
}

// Each source breaks one rule, and the message must begin with the line where the author has to
// look. For a marker that nobody describes this is the marker's line, and the text then points to
// the field statement that was probably meant for it.
TEST(CduPageToolkit, SourceErrorsSayWhatIsWrongAndWhere) {
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"key 1 kind integer min abc\n", "line 1: min needs a number, not abc"},
      {"key 1 kind integer bounds 3\n", "line 1: unknown key option bounds"},
      {"key 13 kind integer\n", "line 1: line key must be 1-12, not 13"},
      {"key 1 kind altitud\n", "line 1: unknown entry kind altitud"},
      {"field 5 row 1 column 0 width 3\n variant 0 kind integr\n", "line 2: unknown kind integr"},
      {"field 5 row 1 column 0 width 3\n variant 0 kind text colour red\n",
       "line 2: colour needs a number 0-15, not red"},
      {"field 5 row 1 column 0 width 3\n variant 0 kind text mask\n", "line 2: mask needs a text"},
      {"screen\n|[101 nnn]|\nend\n", "line 2: marker [101] has no field statement"},
      // A marker left undescribed says which statement the author took for its own.
      {"screen\n|[101 nnn]|\nend\nfield 101 row 1 column 0 width 5\n variant 0 kind text\n",
       "line 2: marker [101] has no field statement: field 101 on line 4 places another field by row and "
       "column; write field 101 alone to describe the marker"},
      {"screen\n|[7 ]  [7 ]|\nend\nfield 7\n variant 0 kind text\n",
       "line 2: marker [7] at column 6 has no field statement: field 7 on line 4 describes the marker at "
       "row 0 column 0; each marker needs its own field statement, in screen order"},
      {"screen\n|[7 ]|\nend\nfield 7\n variant 0 kind text\nfield 7\n",
       "line 6: field 7: no marker [7] on the screen is left to describe (every marker [7] has its field "
       "statement, the last on line 4)"},
      {"field 101\n variant 0 kind text\nscreen\n|[101]|\nend\n",
       "line 1: field 101: no marker [101] on the screen is left to describe (the screen block comes "
       "before its field statements)"},
      // Attribute rows are whole rows: two characters a cell.
      {"attributes\n|0101|\nend\n",
       "line 2: an attributes row has two hex digits or '..' for each of the 24 columns (48 characters), "
       "not 4"},
      {"columns 3\nattributes\n|01..0|\nend\n",
       "line 3: an attributes row has two hex digits or '..' for each of the 3 columns (6 characters), not "
       "5"},
      {"screen\n|[101 nnn|\nend\n", "line 2: field marker [ without ]"},
      {"screen\n|[101]|\nend\nfield 102\n",
       "line 4: field 102: no marker [102] on the screen is left to describe"},
      {"screen\n|[9999]|\nend\n", "line 2: a field marker's tag is 0-2047"},
      {"variant 0 kind text\n", "line 1: variant before any field"},
      {"screen\n|A|\n", "line 1: screen without end"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.source);
    PageSource page;
    std::string error;
    EXPECT_FALSE(ParsePage(k.source, page, error));
    // Only the beginning is compared, so a message may go on after the expected text.
    EXPECT_EQ(error.substr(0, std::string(k.error).size()), k.error) << error;
  }
}

// A page written back as source compiles to the bytes it came from.
void ExpectRoundTrip(const PageSource& page) {
  // The path is page, bytes, page read from the bytes, source text, page parsed again, bytes.
  // Bytes are compared because the source line numbers kept in a PageSource differ between the two
  // texts.
  const std::vector<uint8_t> bytes = WritePage(page);
  PageSource read;
  MessageCapture boxes;
  // A failed ASSERT leaves only this helper, so a caller's loop goes on to its next page; the
  // caller's SCOPED_TRACE tells which page failed.
  ASSERT_TRUE(ReadPageSource(bytes, read));
  std::string source, error;
  ASSERT_TRUE(WritePageSource(read, source, error)) << error;
  PageSource again;
  ASSERT_TRUE(ParsePage(source, again, error)) << error << "\n" << source;
  EXPECT_EQ(WritePage(again), bytes) << source;
}

TEST(CduPageToolkit, DumpWritesSourceThatCompilesToTheSameBytes) {
  {
    SCOPED_TRACE("the document's example");
    ExpectRoundTrip(ParsedPage(DocumentExample()));
  }
  // Every bundled page, boxes in its screen and texts included.
  size_t pages = 0;
  for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(TARVEN_CDU_SOURCE)) {
    // The folder also holds the page list and the screen files, which are no page sources.
    if (e.path().extension() != ".page") continue;
    SCOPED_TRACE(e.path().filename().string());
    ExpectRoundTrip(ParsedPage(FileText(e.path().string())));
    ++pages;
  }
  // Without this check the loop would pass on a folder that holds no pages at all.
  EXPECT_GT(pages, 0u);
  // Every version, fields out of screen order, raw bytes, small digits and
  // boxes, small and large.
  const char* const odd =
      "rows 14\ncolumns 24\ncolour 5\n"
      "screen\n|12 TITLE  [40 ]  abc□□ |\n|□               |\nend\n"
      "attributes\n|0101....................................05......|\n"
      "|01..............................................|\nend\n"
      "field 30 row 3 column 2 width 8\n"
      "  variant 0 kind 40 justify 7 attributes 200 flags 255 colour 1 mask \"nn.n\" text \"A B\"\n"
      "  variant 5 kind none small\n"
      "field 40\n  variant 2 kind wind select left highlight\n"
      "field 20 row 1 column 0 width 2\n  variant 0 kind text justify centre\n"
      "key 2 kind 99 delete-code 7 mask \"aaa/nn\" min 0 max 1e300 step 0.1\n"
      "key 12 kind none\n";
  // The source has no in-field entry, and its masks and texts stay within the 9 and 23 characters
  // of version 1.0, so the same page can be written in each version.
  for (int version = 0; version < 4; ++version) {
    SCOPED_TRACE(version);
    PageSource page = ParsedPage(odd);
    page.version = version;
    if (version == 0) page.columns = 24;
    ExpectRoundTrip(page);
  }
}

TEST(CduPageToolkit, DumpDescribesMasksAndTexts) {
  PageSource page;
  MessageCapture boxes;
  // The page goes through its bytes first, so the description shows what a page file holds and
  // nothing that only the parsed source knows.
  ASSERT_TRUE(ReadPageSource(WritePage(ParsedPage(DocumentExample())), page));
  const std::string text = DescribePage(page);
  EXPECT_NE(text.find("|       PERF INIT     1/2|"), std::string::npos) << text;
  EXPECT_NE(text.find("field 101 row 2 column 0 width 11"), std::string::npos) << text;
  EXPECT_NE(text.find("variant 1 kind real colour 3 small select left mask \"nnn.n\""), std::string::npos)
      << text;
  EXPECT_NE(text.find("key 7 kind altitude delete min -1000 max 45000"), std::string::npos) << text;
  // Limits print as short as they read back exactly.
  EXPECT_NE(text.find("key 1 kind real mask \"nnn.n\" min 40 max 400 step 0.1\n"), std::string::npos) << text;
  std::string source, error;
  ASSERT_TRUE(WritePageSource(page, source, error)) << error;
  // The same rule holds for the written source: with 17 digits the step would read
  // 0.10000000000000001, which gives the same value but is no text an author would write.
  EXPECT_NE(source.find("key 1 kind real mask \"nnn.n\" min 40 max 400 step 0.1\n"), std::string::npos)
      << source;

  // A box is written only where the source reads one back: not in a mask.
  page.tags[0].mask[0][0] = cdu::kBoxText;
  // The writer has to refuse here, because source that does not compile back to the same page
  // would break the round trip tested above.
  EXPECT_FALSE(WritePageSource(page, source, error));
  EXPECT_EQ(error, "field 101: its mask cannot be written as source");
}

// These sources all parse; the mistakes show only when fields, masks, keys and the CDU type are
// looked at together.
TEST(CduPageToolkit, CheckFindsWhatTheCompilerLetsThrough) {
  const struct {
    const char* source;
    const char* finding;  // "line: text", empty for none
  } cases[] = {
      {"field 20 row 2 column 0 width 6\n variant 0 kind text\n"
       "field 21 row 2 column 5 width 3\n variant 0 kind text\n",
       "3: field 21 overlaps field 20 on row 2"},
      {"field 20 row 0 column 0 width 6\n variant 0 kind text select left\n",
       "2: field 20 variant 0: select on row 0, which no line key reads (rows 1-12)"},
      {"field 20 row 13 column 0 width 6\n variant 1 kind text select right\n",
       "2: field 20 variant 1: select on row 13"},
      {"field 20 row 2 column 0 width 6\n variant 0 kind date mask \"nn\"\n",
       "2: field 20 variant 0: a date field shows no mask"},
      {"field 20 row 2 column 0 width 6\n variant 0 kind integer mask \"AB\"\n",
       "2: field 20 variant 0: mask \"AB\" has no digit places"},
      {"field 20 row 2 column 0 width 3\n variant 0 kind integer mask \"nnnn\"\n",
       "2: field 20 variant 0: mask \"nnnn\" is wider than the field"},
      {"field 20 row 2 column 0 width 6\n variant 0 kind 27\n",
       "2: field 20 variant 0: kind 27 is no format kind (0-26)"},
      {"key 4 kind 40\n", "1: key 4: kind 40 is no entry kind (0-26)"},
      {"key 4 kind integer min 10 max 5\n", "1: key 4: max below min"},
      {"screen\n|[5   ]|\nend\nfield 5\n variant 0 kind text\n", "2: field 5 is on a command tag"},
      {"field 20 row 2 column 0 width 6\n", "1: field 20 has no variant"},
      {"field 20 row 2 column 0 width 6\n variant 0 kind integer mask \"nnn\" select left\n", ""},
      {"field 20 row 2 column 0 width 6\n variant 1 kind text entry 1 0 6\n",
       "2: warning: field 20 variant 1: in-field entry on CDU type 2, which ignores it (only types 17, 12, "
       "14 and 13 type into fields)"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.source);
    // Type 2 is passed because the last case needs a CDU type that does not type into fields.
    const std::vector<Finding> found = CheckPage("A.page", ParsedPage(k.source), 2);
    if (!k.finding[0]) {
      // The streamed message is evaluated only on failure, so found[0] is not touched when the
      // list is empty.
      EXPECT_TRUE(found.empty()) << FindingText(found[0]);
      continue;
    }
    ASSERT_FALSE(found.empty());
    const std::string text = FindingText(found[0]);
    // rfind with position 0 can match only at the start, so this tests that the finding begins
    // with the file name, the line and the expected text.
    EXPECT_EQ(text.rfind(std::string("A.page:") + k.finding, 0), 0u) << text;
  }

  // An in-field type uses the entry place; without a type nothing is said.
  const PageSource inField =
      ParsedPage("field 20 row 2 column 0 width 6\n variant 1 kind text entry 1 0 6\n");
  EXPECT_TRUE(CheckPage("A.page", inField, 17).empty());
  // Without a CDU type the check cannot know whether the entry place is used, so it stays silent.
  EXPECT_TRUE(CheckPage("A.page", inField).empty());

  PageListSource list;
  std::string error;
  // The parser accepts names that no page has, since it looks only at the form of the list;
  // CheckList compares them with the pages listed.
  ASSERT_TRUE(ParsePageList("start NOSUCH\npage 0 A\nlink A from GHOST key 1\n", list, error)) << error;
  const std::vector<Finding> found = CheckList("pages.lst", list);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(FindingText(found[0]), "pages.lst:1: start page NOSUCH is not listed");
  EXPECT_EQ(FindingText(found[1]), "pages.lst:3: link from GHOST, a page not listed");
}

// A folder whose page sources are empty, unreadable or meant for another
// CDU type: check says so file by file (warnings apart), compile stops.
TEST(CduPageToolkit, CheckAndCompileReadTheFolderAsTheListSaysIt) {
  // Page A has only comments and settings, B gives a warning, C is a folder with a page's name,
  // and D has no source at all.
  TempDir dir("cdupages");
  dir.Write("pages.lst", "type 2\nstart A\npage 0 A\npage 1 B\npage 2 C\npage 3 D\n");
  dir.Write("A.page", "# to be written\nversion 1.3\ncolour 2\n");
  dir.Write("B.page", "field 20 row 2 column 0 width 6\n variant 1 kind text entry 1 0 6\n");
  std::filesystem::create_directory(dir / "C.page");
  const std::vector<Finding> found = CheckFolder(dir.Path());
  std::vector<std::string> texts;
  for (const Finding& f : found) texts.push_back(FindingText(f));
  const std::string a = (dir / "A.page").string(), b = (dir / "B.page").string(),
                    c = (dir / "C.page").string();
  // Findings come in list order. D does not appear: a listed page without a source is allowed.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       a + ": the page source is empty: it has no screen, field or key",
                       b + ":2: warning: field 20 variant 1: in-field entry on CDU type 2, which ignores it "
                           "(only types 17, 12, 14 and 13 type into fields)",
                       c + ": cannot read the page source: it is a folder",
                   }));
  ASSERT_EQ(found.size(), 3u);
  EXPECT_TRUE(found[1].warning);
  EXPECT_FALSE(found[0].warning || found[2].warning);

  TempDir out("cdupages-out");
  std::string report, error;
  // Compiling stops at the first error and returns that text alone, while the check above reported
  // all three findings.
  EXPECT_FALSE(CompileFolder(dir.Path(), out.Path(), kCduDefaultListFile, report, error));
  EXPECT_EQ(error, a + ": the page source is empty: it has no screen, field or key");
  dir.Write("A.page", "screen\n|A|\nend\n");
  // With A mended the compiler gets past B, whose warning does not stop it, and fails at C.
  EXPECT_FALSE(CompileFolder(dir.Path(), out.Path(), kCduDefaultListFile, report, error));
  EXPECT_EQ(error, "cannot read " + c + ": it is a folder");
  std::filesystem::remove(dir / "C.page");
  EXPECT_TRUE(CompileFolder(dir.Path(), out.Path(), kCduDefaultListFile, report, error)) << error;
  // A and B are written; C, whose folder was just removed, and D count as the two without a page
  // source.
  EXPECT_EQ(report, "4 pages listed, 2 page files written, 2 without a page source");
}

// A bundled page source with one line replaced.
std::string BundledWith(const std::string& page, const std::string& line, const std::string& replacement) {
  std::string text = FileText(std::string(TARVEN_CDU_SOURCE) + "/" + page + ".page");
  // The newline in the search makes the match run to the end of its line, so "key 6 kind none"
  // cannot match a longer statement. It is not replaced, so the line numbers stay the same.
  const size_t at = text.find(line + "\n");
  EXPECT_NE(at, std::string::npos) << page << ": " << line;
  if (at != std::string::npos) text.replace(at, line.size(), replacement);
  return text;
}

// The page file and the handler's plan of its keys: an entry kind the
// handler does not read, and DELETE that one side expects and the other
// drops, are mistakes check reports at the key.
TEST(CduPageToolkit, CheckHoldsEachPageFileAgainstWhatItsHandlerDoesWithTheKeys) {
  // Each case changes one key statement of a bundled page so that the page and its plan disagree:
  // delete dropped, delete added, or another entry kind. If a bundled page changes the quoted
  // line, its case has to change too.
  const struct {
    const char* page;
    const char* line;
    const char* replacement;
    const char* finding;  // after "<file>:<line>: "
  } cases[] = {
      {"LEGS", "key 12 kind any-of delete", "key 12 kind any-of",
       "key 12 (6R): the LEGS page answers DELETE here, but the key has no `delete`: DELETE would disappear "
       "without a word"},
      {"LEGS", "key 7 kind speed-altitude delete", "key 7 kind altitude delete",
       "key 7 (1R): the LEGS page reads entries of kind speed-altitude here, but the key's kind is altitude"},
      {"LEGS", "key 1 kind any-of delete", "key 1 kind none delete",
       "key 1 (1L): the LEGS page reads entries of kind any-of here, but the key's kind is none"},
      {"RTE", "key 9 kind none delete", "key 9 kind text delete",
       "key 9 (3R): kind text, but the RTE page takes no entry here (kind none)"},
      {"DEP-ARR", "key 6 kind none", "key 6 kind none delete",
       "key 6 (6L): `delete`, but the DEP-ARR page does not answer DELETE here: it would disappear without a "
       "word"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.line);
    const std::string source = BundledWith(k.page, k.line, k.replacement);
    const PageSource page = ParsedPage(source);
    // The plan is looked up by the real page name; "P.page" serves only as the file name in the
    // finding.
    const std::vector<Finding> found = CheckPage("P.page", page, 2, PageKeyPlanOf(k.page));
    ASSERT_EQ(found.size(), 1u);
    // The text from position 4 begins with the key number, and stoi stops at the blank: "key 12
    // kind any-of delete" gives 12, so its source line is keyLines[11].
    const int line = page.keyLines[std::stoi(std::string(k.line).substr(4)) - 1];
    EXPECT_EQ(FindingText(found[0]), "P.page:" + std::to_string(line) + ": " + k.finding);
    EXPECT_FALSE(found[0].warning);
    // A page without a handler has no plan to hold it against.
    EXPECT_TRUE(CheckPage("P.page", page, 2).empty());
  }

  // The folder check finds the plan by the page's name in the list.
  TempDir dir("cdupages-keys");
  // The folder check is given no plan, so the page has to be listed under its real name for the
  // plan to be found.
  dir.Write("pages.lst", "type 2\nstart LEGS\npage 0 LEGS\n");
  dir.Write("LEGS.page", BundledWith("LEGS", "key 12 kind any-of delete", "key 12 kind any-of"));
  const std::vector<Finding> found = CheckFolder(dir.Path());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(FindingText(found[0]).find("key 12 (6R): the LEGS page answers DELETE here"), std::string::npos)
      << FindingText(found[0]);

  // Every plan is of a page the bundled list names and has a source for,
  // so the check of the bundled pages holds each of them.
  PageListSource list;
  std::string error;
  ASSERT_TRUE(ParsePageList(FileText(std::string(TARVEN_CDU_SOURCE) + "/pages.lst"), list, error)) << error;
  // A plan whose page is renamed in the list or loses its source would never be applied, and no
  // other check would notice.
  for (const PageKeyPlan* plan : page_keys::kAll) {
    const std::string name(plan->page);
    bool listed = false;
    for (const PageListEntry& p : list.pages) listed |= p.name == name;
    EXPECT_TRUE(listed) << name;
    EXPECT_TRUE(std::filesystem::exists(std::string(TARVEN_CDU_SOURCE) + "/" + name + ".page")) << name;
  }
}

TEST(CduPageToolkit, BundledPagesAndTheExamplesPassTheCheck) {
  // Every finding fails the test, warnings included, and each one is printed.
  for (const Finding& f : CheckFolder(TARVEN_CDU_SOURCE)) ADD_FAILURE() << FindingText(f);
  for (const Finding& f : CheckPage("example", ParsedPage(DocumentExample())))
    ADD_FAILURE() << FindingText(f);
  // The page-list example names the engine's own messages first.
  PageListSource list;
  std::string error;
  ASSERT_TRUE(ParsePageList(DocumentBlock("lst"), list, error)) << error;
  for (const Finding& f : CheckList("pages.lst", list)) ADD_FAILURE() << FindingText(f);
  ASSERT_GE(list.messages.size(), 2u);
  // Positions in list.messages follow the order of the list and are not message ids: the DELETE
  // text at index 0 here is loaded under id 10 in the bundled list.
  EXPECT_EQ(list.messages[0].text, "DELETE");
  EXPECT_EQ(list.messages[1].text, "INVALID ENTRY");
  // A quoted name loses its quotes, a comment after a name is no part of it.
  EXPECT_EQ(list.name, "EXAMPLE CDU");
  PageListSource named;
  ASSERT_TRUE(ParsePageList("name TARVEN  FMC CDU  # the left one\npage 0 A\n", named, error)) << error;
  // The two blanks inside the name stay, while those before the comment go with it.
  EXPECT_EQ(named.name, "TARVEN  FMC CDU");
}

class CduScreenCommand : public ::testing::Test {
 protected:
  // The folder gets sources, not compiled files, since that is what the screen command reads.
  // OTHER is listed without a source for the test of unknown pages, and message 11 is the text
  // shown for a refused entry.
  void SetUp() override {
    const std::string list =
        "type 2\nstart EXAMPLE\npage 0 EXAMPLE\npage 1 OTHER\nmessage 10 1 \"DELETE\"\n"
        "message 11 1 \"INVALID ENTRY\"\n";
    folder.AddBytes("pages.lst", std::vector<uint8_t>(list.begin(), list.end()));
    const std::string page = DocumentExample();
    folder.AddBytes("EXAMPLE.page", std::vector<uint8_t>(page.begin(), page.end()));
  }
  // Runs the command as its arguments would, with the folder put in front. Parsing comes first and
  // rendering only if it succeeds, so the error is that of the step that failed. An empty string
  // means failure.
  std::string Render(std::vector<std::string> args, std::string* error = nullptr) {
    args.insert(args.begin(), folder.Path().string());
    ScreenRequest request;
    std::string out, e;
    if (!ParseScreenArguments(args, request, e) || !RenderScreen(request, out, e)) {
      if (error) *error = e;
      return "";
    }
    return out;
  }
  // Row r of the rendered screen, between its bars.
  static std::string Row(const std::string& screen, int r) {
    // The first line names the page, so row 0 begins after the first newline and each further row
    // is one newline on. Adding 2 skips the newline and the left bar; the 24 columns follow.
    size_t at = screen.find('\n');
    for (int i = 0; i < r; ++i) at = screen.find('\n', at + 1);
    return screen.substr(at + 2, 24);
  }
  CduFolder folder;
  MessageCapture boxes;
};

TEST_F(CduScreenCommand, TagsSetTheirValuesByKind) {
  // The number before the colon is the variant, and what follows is the value. A tag may have no
  // value, as 106=0 shows.
  const std::string s =
      Render({"--tag", "101=1:412.5", "--tag", "102=1:35000", "--tag", "104=0:i0=42", "--tag", "106=0"});
  EXPECT_EQ(s.substr(0, s.find('\n')), "page 0 EXAMPLE");
  // Both values fill one row of 24: 412.5 at the left edge, 14 blanks, and FL350 at the right,
  // which is 35000 in hundreds.
  EXPECT_EQ(Row(s, 2), "412.5              FL350");
  EXPECT_EQ(Row(s, 4).substr(14), "        42");
  EXPECT_EQ(Row(s, 12), "<INDEX         ACTIVATE>");
}

TEST_F(CduScreenCommand, KeyScriptTypesAndPressesKeys) {
  const std::string s = Render({"--keys", "250.0 1L"});
  // Key 1 of the example page has the mask nnn.n, so 250.0 fits and the key event carries the
  // entry.
  EXPECT_NE(s.find("key event S, entry \"250.0\", result 7"), std::string::npos) << s;
  const std::string refused = Render({"--keys", "250 1L"});
  // 250 has no decimal place, does not fit the mask and is refused; message 11 then stands in the
  // last row, filled up to 24 columns.
  EXPECT_EQ(Row(refused, 13), "INVALID ENTRY           ");
  EXPECT_NE(refused.find("key event N"), std::string::npos);
}

// A function key is named by its legend in the layout that is keyed: the
// same name presses another key, or types letters, in another layout.
TEST(CduKeyScript, FunctionKeysAreNamedByTheLegendsOfTheLayout) {
  // A word that is no legend of the layout is typed letter by letter, with codes counting up from
  // 40 for A: CLB in layout 0 gives C 42, L 51 and B 41. In layout 1 the same word is a key, with
  // code 15.
  struct Case {
    const char* script;
    int layoutOption;
    std::vector<int> codes;
  } const cases[] = {
      {"HOLD", 0, {20}},
      {"HOLD", 1, {21}},
      {"HOLD", 2, {21}},
      {"FMC-COMM ATC DEP-ARR", 0, {21, 16, 15}},
      {"DEP-ARR MENU", 2, {20, 18}},
      {"N1-LIMIT FIX", 0, {25, 18}},
      {"N1-LIMIT FIX", 1, {24, 25}},
      {"CLB", 0, {42, 51, 41}},              // no such key: typed
      {"INIT-REF 6L EXEC", 7, {13, 6, 23}},  // an unknown option is layout 0
  };
  for (const Case& c : cases) {
    // A fresh vector for each case, so codes from an earlier script cannot mix with these.
    std::vector<int> codes;
    std::string error;
    ASSERT_TRUE(KeyScriptCodes(c.script, c.layoutOption, codes, error)) << c.script << ": " << error;
    EXPECT_EQ(codes, c.codes) << c.script << " in layout " << c.layoutOption;
  }
  // Without a layout, the legends of layout 1.
  std::vector<int> codes;
  std::string error;
  ASSERT_TRUE(KeyScriptCodes("HOLD CLB", codes, error)) << error;
  EXPECT_EQ(codes, (std::vector<int>{21, 15}));
}

TEST_F(CduScreenCommand, UnknownPagesAndBadArgumentsAreReported) {
  std::string error;
  EXPECT_EQ(Render({"--page", "NOSUCH"}, &error), "");
  EXPECT_EQ(error, "unknown page NOSUCH: the page list names no such page");
  EXPECT_EQ(Render({"--tag", "101"}, &error), "");
  EXPECT_EQ(error, "--tag <tag>=<variant>[:<value>], not 101");
  EXPECT_EQ(Render({"--tag", "300=0:5"}, &error), "");
  EXPECT_NE(error.find("no field of the page shows tag 300"), std::string::npos);
  // A can be typed and * cannot; the message names the character and the whole word it stands in.
  EXPECT_EQ(Render({"--keys", "A*"}, &error), "");
  EXPECT_EQ(error, "--keys: no key types '*' (in A*)");
  // The page is in the list, so the message differs from that for NOSUCH: it is the source file
  // that is not there.
  EXPECT_EQ(Render({"--page", "OTHER"}, &error), "");  // listed, without a page source
  EXPECT_EQ(error, "unknown page OTHER: there is no page source OTHER.page");
}

// The screen files beside the bundled pages are what the engine shows.
TEST(CduPageToolkit, BundledScreenFilesMatchTheEngine) {
  std::vector<std::string> report;
  MessageCapture boxes;
  EXPECT_TRUE(CheckScreenFiles(TARVEN_CDU_SOURCE, false, report));
  // Each report line becomes a failure of its own, so one run shows every screen file that
  // differs.
  for (const std::string& line : report) ADD_FAILURE() << line;
}

TEST(CduPageToolkit, DocumentNamesEveryKind) {
  const std::string doc = FileText(std::string(TARVEN_DOCS) + "/formats/cdu-pages.md");
  // The name is searched as a whole table cell, with bars and code marks, so a mention in the
  // running text does not count as documentation.
  for (std::string_view name : kCduFormatKindNames)
    EXPECT_NE(doc.find("| `" + std::string(name) + "` |"), std::string::npos) << name;
  // Entry kinds are a separate list of names and need their own rows, though a name found in both
  // lists is satisfied by a single row.
  for (std::string_view name : kCduEntryKindNames)
    EXPECT_NE(doc.find("| `" + std::string(name) + "` |"), std::string::npos) << name;
}

}  // namespace
