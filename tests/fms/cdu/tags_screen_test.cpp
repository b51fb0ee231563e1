// Tags, page selection, the screen difference and the command stream.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "cdu_fixture.h"

namespace {

// Drives the CDU engine through tag writes, drawing calls and screen commands, then checks the
// character and attribute planes and the records in the command stream. SetTag stores a value and
// queues its number. ProcessTagChanges takes that queue, formats the fields bound to the tags and
// sends the cells that differ from what was sent before. Pages and the page list go into the
// folder before the engine is loaded from it. Drawing calls count rows and columns from 1, while
// page fields, span records and RowText count from 0.
const char* kTwoFields = R"(
version 1.3
rows 14
columns 24
screen
|         TITLE          |
end
field 20 row 2 column 1 width 6
  variant 2 kind 3 colour 3
  variant 3 kind 3 colour 5 small highlight
field 21 row 4 column 0 width 8
  variant 2 kind 3
field 20 row 6 column 10 width 4
  variant 2 kind 3 colour 1
)";

// An engine of the given type on one page, shown and with its first frame sent.
Engine ShownEngine(CduFolder& folder, int type, int rows = 14, int columns = 24,
                   const char* page = kTwoFields) {
  // Selecting a page starts a blanking countdown of 5 frames. Setting it to 0 and running one
  // frame leaves the page as already sent, so later streams hold only what a test changes itself.
  folder.AddPage("A", page);
  folder.AddList(ListSource(type, {"A"}, rows, columns));
  Engine c = LoadedEngine(folder);
  c->SelectPage(0);
  c->blankCountdown = 0;
  c->ProcessTagChanges();
  return c;
}

// The size passed on includes the terminating null, so "ABC" is stored as 4 bytes.
void SetText(SMcdu& c, int tag, uint8_t variant, const char* text) {
  c.SetTag(tag, variant, text, static_cast<int>(std::strlen(text)) + 1);
}

TEST(CduTags, SameValueQueuesNothing) {
  CduFolder folder;
  Engine c = ShownEngine(folder, 2);
  SetText(*c, 20, 2, "ABC");
  // The unary plus hands the macro a plain promoted value instead of a reference to the member,
  // and makes a uint8_t print as a number.
  EXPECT_EQ(+c->changeCount, 1);
  SetText(*c, 20, 2, "ABC");
  // Neither a null pointer with size 0 nor a real pointer with size 0 counts as a change, even
  // though "X" differs from the stored text.
  c->SetTag(20, 2, nullptr, 0);
  c->SetTag(20, 2, "X", 0);
  EXPECT_EQ(+c->changeCount, 1);
  SetText(*c, 20, 3, "ABC");  // a new variant is a change
  EXPECT_EQ(+c->changeCount, 2);
  const uint8_t page = 0;
  c->SetTag(1, 2, &page, 1);
  c->SetTag(1, 2, &page, 1);  // command tags queue every time
  EXPECT_EQ(+c->changeCount, 4);
  // Valid tags run from 1 to kCduTagCount - 1. Both numbers just outside that range are ignored,
  // so the count stays at 4 and the list entry after the last queued one is still 0.
  c->SetTag(0, 2, "A", 1);
  c->SetTag(kCduTagCount, 2, "A", 1);
  EXPECT_EQ(+c->changeCount, 4);
  EXPECT_EQ(+c->changeList[4], 0);
  c->ClearTagChanges();
  EXPECT_EQ(+c->changeCount, 0);
}

TEST(CduTags, DataTagFormatsItsFieldsAndSendsOneSpanEach) {
  CduFolder folder;
  Engine c = ShownEngine(folder, 2);
  const uint8_t sequence = c->block.sequence;
  SetText(*c, 20, 2, "ABC");
  c->ProcessTagChanges();
  // The cast makes the expected value wrap from 255 to 0 as the byte counter does.
  EXPECT_EQ(+c->block.sequence, static_cast<uint8_t>(sequence + 1));
  EXPECT_EQ(+c->block.processed, 1);
  EXPECT_EQ(RowText(*c, 2), " ABC");
  EXPECT_EQ(RowText(*c, 6), "          ABC");
  EXPECT_EQ(RowText(*c, 4), "");
  const auto records = StreamRecords(c->block);
  ASSERT_EQ(records.size(), 2u);
  // A cell just before a change is sent with it; every cell of the field has
  // the field's attribute.
  const std::vector<uint8_t> span = {6, 0, 2, 0, 7, 0, 'A', 'B', 'C', 0, 0, 0, 0, 19, 19, 19, 19, 19, 19};
  EXPECT_EQ(records[0], span);
  // Field 20 also stands at row 6, column 10, width 4. With the cell before it the span runs from
  // 9 up to but not including 14: 5 characters, then 5 attributes. Byte 5 + 5 + 1 is therefore the
  // attribute of column 10, the field's first cell.
  EXPECT_EQ(records[1][2], 6);
  EXPECT_EQ(records[1][3], 9);
  EXPECT_EQ(records[1][4], 14);
  EXPECT_EQ(records[1][5 + 5 + 1], 1 + 16);  // the second field's own colour
  // The stream ends with a 0 byte that streamLength counts, so a frame with no records has length
  // 1.
  EXPECT_EQ(+c->block.stream[c->block.streamLength - 1], 0);

  // Variant 3: small and highlighted characters.
  SetText(*c, 20, 3, "ABC");
  c->ProcessTagChanges();
  // An attribute is the colour plus 16 for large characters and 64 for highlight. Small
  // highlighted text in colour 5 gives 5 + 64, where the large text above gave 3 + 16.
  EXPECT_EQ(+c->attributes[2 * kCduPlaneColumns + 1], 5 + 64);
  // A variant above 5 leaves the fields as they are.
  SetText(*c, 20, 6, "XYZ");
  c->ProcessTagChanges();
  EXPECT_EQ(RowText(*c, 2), " ABC");
  EXPECT_EQ(+c->block.streamLength, 1);
}

TEST(CduTags, UnchangedFrameSendsNothing) {
  CduFolder folder;
  Engine c = ShownEngine(folder, 2);
  const uint8_t sequence = c->block.sequence;
  c->ProcessTagChanges();
  c->ProcessTagChanges();
  // The sequence number moves only when a frame has something to send, so two idle frames leave it
  // alone.
  EXPECT_EQ(+c->block.sequence, sequence);
  EXPECT_EQ(+c->block.streamLength, 1);
  EXPECT_EQ(+c->block.stream[0], 0);
}

TEST(CduTags, PageSelectionCopiesTheScreenAndPostsP) {
  CduFolder folder;
  Engine c = ShownEngine(folder, 2);
  SetText(*c, 21, 2, "VALUE");
  c->ProcessTagChanges();
  // This text belongs to no field or tag, so copying the page's screen must wipe it. Row 10 here
  // is row 9 for RowText.
  c->WriteText("JUNK", 1, 10, 2, true, false);
  const uint8_t page = 0;
  c->SetTag(1, 2, &page, 1);
  c->ProcessTagChanges();
  EXPECT_EQ(+c->block.keyEvent, 'P');
  EXPECT_STREQ(c->block.pageName, "A");
  EXPECT_EQ(RowText(*c, 9), "");
  EXPECT_EQ(RowText(*c, 4), "VALUE");  // fields formatted again from their tags
  EXPECT_EQ(RowText(*c, 0), "         TITLE");
  // The quiet form selects the page as well but posts 'N' in place of 'P'.
  c->SelectPageQuiet(0);
  EXPECT_EQ(+c->block.keyEvent, 'N');
}

// A page the list names without a page file is not built: a handler's
// request, a function key bound to it and a link to it leave the page shown
// and say KEY NOT ACTIVE, instead of blanking the screen.
TEST(CduScreen, APageWithoutAPageFileIsNotShownAndTheKeySaysSo) {
  CduFolder folder;
  folder.AddPage("A", kTwoFields);
  PageListSource list;
  std::string error;
  ASSERT_TRUE(ParsePageList(R"(name TEST
type 2
message-colour 4
rows 14
columns 24
start A
page 0 A
page 1 B function 10
link B from A key 1
message 10 1 "DELETE"
message 11 1 "INVALID ENTRY"
message 12 1 "ENTRY OUT OF RANGE"
message 13 1 "KEY NOT ACTIVE"
)",
                            list, error))
      << error;
  // The flags follow the order of the pages in the list: A has a page file, B has none.
  folder.AddBytes("list.gcl", WritePageList(list, {true, false}));
  Engine c = LoadedEngine(folder);
  c->Update();  // the start page
  ASSERT_EQ(RowText(*c, 0), "         TITLE");
  const uint8_t other = 1;
  struct Case {
    const char* what;
    std::function<void()> act;
  } cases[] = {
      {"a handler's request",
       [&] {
         c->SetTag(1, 2, &other, 1);
         c->Update();
       }},
      {"a function key", [&] { Press(*c, 12 + 10); }},
      {"a link", [&] { Press(*c, 1); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    k.act();
    EXPECT_EQ(+c->currentPage, 0);
    EXPECT_NE(c->block.keyEvent, 'P');
    EXPECT_EQ(RowText(*c, 0), "         TITLE");
    EXPECT_TRUE(c->IsMessageQueued(kCduMsgKeyNotActive));
    EXPECT_EQ(RowText(*c, 13), "KEY NOT ACTIVE");
    // Clearing the message makes the next case raise it anew; a leftover one would let that case
    // pass without doing so.
    c->ClearFmcMessage(kCduMsgKeyNotActive);
  }
}

// A span starts one cell before its first change and ends just past its last. Columns 1 and 4 are
// cells 0 and 3, so the second span starts at 2 and the two stay apart. With columns 1 and 3 the
// second would start at 1, where the first ends, so they become one span from 0 to 3.
TEST(CduScreen, RunsJoinOverOneUnchangedCell) {
  CduFolder folder;
  Engine c = ShownEngine(folder, 2);
  struct Case {
    std::vector<int> columns;  // 1-based cells to change on row 10
    std::vector<std::pair<int, int>> spans;
  };
  const Case cases[] = {
      {{1, 3}, {{0, 3}}},
      {{1, 4}, {{0, 1}, {2, 4}}},
      {{24}, {{22, 24}}},
      {{22, 24}, {{20, 24}}},
  };
  for (const Case& k : cases) {
    // Row 9 is emptied and that state sent before the next case. Otherwise the X in column 1 left
    // by the first case would equal the one written by the second and give no span.
    c->ScreenCommand(3, nullptr, nullptr, 9, 0, 0);
    c->ProcessTagChanges();
    for (int col : k.columns) c->WriteText("X", col, 10, 2, true, false);
    c->ProcessTagChanges();
    const auto records = StreamRecords(c->block);
    ASSERT_EQ(records.size(), k.spans.size());
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i][2], 9);
      EXPECT_EQ(records[i][3], k.spans[i].first);
      EXPECT_EQ(records[i][4], k.spans[i].second);
    }
  }
}

TEST(CduScreen, BlankingAndLampRecords) {
  CduFolder folder;
  Engine c = ShownEngine(folder, 2);
  c->SelectPage(0);
  // The countdown of 5 covers five frames: record 7 opens the first, and record 8 closes the
  // fifth.
  EXPECT_EQ(+c->blankCountdown, 5);
  c->ProcessTagChanges();
  EXPECT_EQ(StreamRecords(c->block).front(), (std::vector<uint8_t>{7, 0}));
  for (int i = 0; i < 3; ++i) c->ProcessTagChanges();
  c->ProcessTagChanges();
  EXPECT_EQ(StreamRecords(c->block).back(), (std::vector<uint8_t>{8, 0}));

  // A screen command puts its record in the stream at once, so it can be read back without running
  // a frame.
  c->ScreenCommand(9, nullptr, nullptr, 0x11, 0, 0);
  EXPECT_EQ(StreamRecords(c->block).back(), (std::vector<uint8_t>{9, 0, 0x11}));
  // Tag 10 ends a blanking interval.
  const uint8_t data[4] = {0, 0, 0, 1};
  c->SetTag(10, 0, data, 4);
  c->ProcessTagChanges();
  EXPECT_EQ(StreamRecords(c->block).back(), (std::vector<uint8_t>{8, 0}));
}

// Four frames pass without a span while the page is blanked. The text set meanwhile is not lost,
// because the difference is still there in the fifth frame, which sends the spans first and record
// 8 after them.
TEST(CduScreen, Type18SendsSpansOnlyWhenBlankingEnds) {
  CduFolder folder;
  Engine c = ShownEngine(folder, 18);
  c->SelectPage(0);
  SetText(*c, 21, 2, "HELD");
  for (int i = 0; i < 4; ++i) {
    c->ProcessTagChanges();
    for (const auto& r : StreamRecords(c->block)) EXPECT_NE(r[0], kCduRecordSpan);
  }
  c->ProcessTagChanges();
  const auto records = StreamRecords(c->block);
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records.front()[0], kCduRecordSpan);
  EXPECT_EQ(records.back(), (std::vector<uint8_t>{8, 0}));
}

// Nine cells change in each of 20 rows, two unchanged cells apart, so no runs join. A row takes
// one span of 7 bytes and eight of 9, or 79 bytes, and the whole screen about 1580.
TEST(CduScreen, FullScreenChangeIsSentOverSeveralFrames) {
  CduFolder folder;
  Engine c = ShownEngine(folder, 2, 20, 25);
  // A changed cell in every third column of every row: more than one stream holds.
  for (int r = 1; r <= 20; ++r)
    for (int col = 1; col <= 25; col += 3) c->WriteText("#", col, r, 2, true, false);
  // This copy plays the receiving display. It starts from what was already sent and is changed
  // only by the spans, so a cell dropped between frames shows up in the final comparison.
  char screen[kCduPlaneCells];
  std::memcpy(screen, c->previousCharacters, sizeof screen);
  int frames = 0;
  do {
    c->ProcessTagChanges();
    ASSERT_LE(+c->block.streamLength, kCduStreamSize);
    // Characters start at byte 5 of a span and number end minus start. The attributes behind them
    // are not replayed.
    for (const auto& r : StreamRecords(c->block))
      if (r[0] == kCduRecordSpan) std::memcpy(&screen[r[2] * kCduPlaneColumns + r[3]], &r[5], r[4] - r[3]);
    ++frames;
  } while (c->block.streamLength > 1 && frames < 10);
  EXPECT_EQ(frames, 3);  // two frames of spans, then an empty one
  EXPECT_EQ(std::memcmp(screen, c->characters, sizeof screen), 0);
}

TEST(CduScreen, RecordsWithoutRoomFollowNextFrame) {
  CduFolder folder;
  Engine c = ShownEngine(folder, 2, 20, 25);
  for (int r = 1; r <= 20; ++r)
    for (int col = 1; col <= 25; col += 3) c->WriteText("#", col, r, 2, true, false);
  c->ProcessTagChanges();              // the stream is now nearly full and reset
  c->writeIndex = kCduStreamSize - 1;  // as if a frame had filled it
  c->ScreenCommand(9, nullptr, nullptr, 4, 0, 0);
  c->ScreenCommand(7, nullptr, nullptr, 0, 0, 0);
  // An unmoved index shows that neither record was written, not even in part. Once there is room
  // they come out in the order they were given, ahead of the remaining spans.
  EXPECT_EQ(+c->writeIndex, kCduStreamSize - 1);
  c->writeIndex = 1;
  c->ProcessTagChanges();
  const auto records = StreamRecords(c->block);
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records[0], (std::vector<uint8_t>{9, 0, 4}));
  EXPECT_EQ(records[1], (std::vector<uint8_t>{7, 0}));
}

TEST(CduScreen, FullChangeListReformatsThePage) {
  CduFolder folder;
  Engine c = ShownEngine(folder, 2);
  // These 1947 tags crowd the list before tag 20 is set. Its field must show the new text whether
  // or not it got an entry of its own, which works because fields are formatted from the stored
  // tag values.
  for (int tag = 100; tag < 2047; ++tag) SetText(*c, tag, 2, "FILL");
  SetText(*c, 20, 2, "LAST");
  EXPECT_LT(+c->changeCount, kCduTagCount);
  const uint8_t page = 0;
  c->SetTag(1, 2, &page, 1);  // commands keep their room
  EXPECT_EQ(+c->changeList[c->changeCount - 1], 1);
  c->ProcessTagChanges();
  EXPECT_EQ(RowText(*c, 2), " LAST");
}

// With version 0 the page loads with 0 rows. A difference taken over the page's own size would
// find nothing, so the single record for the title on row 0 shows that the list's size is used.
TEST(CduScreen, DifferenceUsesThePageListScreen) {
  CduFolder folder;
  PageSource page = ParsedPage(kTwoFields);
  page.version = 0;  // no geometry of its own
  folder.AddPage("A", page);
  folder.AddList(ListSource(2, {"A"}));
  Engine c = LoadedEngine(folder);
  EXPECT_EQ(+c->pages[0].rows, 0);
  c->SelectPage(0);
  c->blankCountdown = 0;
  c->ProcessTagChanges();
  const auto records = StreamRecords(c->block);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0][2], 0);
}

TEST(CduScreen, HandlerDrawingIsClippedToTheScreen) {
  CduFolder folder;
  Engine c = ShownEngine(folder, 2);
  // Row 0 is moved to the first row, and four of the eight letters are kept.
  c->WriteText("ABCDEFGH", 22, 0, 3, false, true);
  EXPECT_EQ(RowText(*c, 0, 21), "ABCD");
  EXPECT_EQ(+c->attributes[21], 3 + 64);
  // A start beyond the screen is pulled back to its last cell, row 14 and column 24, which is
  // index 13 and 23 in the plane.
  c->WriteText("Z", 99, 99, 3, true, false);
  EXPECT_EQ(+c->characters[13 * kCduPlaneColumns + 23], 'Z');
  c->ClearText(22, 1, 50);
  EXPECT_EQ(RowText(*c, 0, 21), "");
  // With noHighlight set the 64 is left out although highlight is asked for, giving 7 + 16.
  c->noHighlight = 1;
  c->WriteAttributes(3, 1, 3, 7, true, true);
  EXPECT_EQ(+c->attributes[2 * kCduPlaneColumns], 7 + 16);
  uint8_t attrs[2];
  struct Style {
    int style;
    uint8_t plain, forced, mono;
  };
  c->noHighlight = 0;
  // Styles 7 and 8 ignore the colour passed in and use 3. A forced colour replaces the colour with
  // 4, and monochrome drops it to 0, while both keep the 16 and 64: style 3 goes from 5 + 80 to 4
  // + 80 and to 80. Each flag is cleared again so that it is tested alone.
  for (Style s : {Style{2, 5, 4, 0}, Style{3, 5 + 80, 4 + 80, 80}, Style{4, 5 + 64, 4 + 64, 64},
                  Style{7, 19, 20, 16}, Style{8, 3, 4, 0}, Style{0, 5 + 16, 4 + 16, 16}}) {
    c->FillAttributes(attrs, s.style, 5, 2);
    EXPECT_EQ(attrs[1], s.plain) << s.style;
    c->forcedColour = 1;
    c->FillAttributes(attrs, s.style, 5, 2);
    EXPECT_EQ(attrs[1], s.forced) << s.style;
    c->forcedColour = 0;
    c->monochrome = 1;
    c->FillAttributes(attrs, s.style, 5, 2);
    EXPECT_EQ(attrs[1], s.mono) << s.style;
    c->monochrome = 0;
  }
}

// The FMC's start-up addresses the right engine whether or not it was loaded.
TEST(CduScreen, AnEngineThatIsNotLoadedIgnoresEveryCall) {
  CduFolder folder;
  Engine c = NewEngine(folder);
  // The starting index is taken from the engine itself, so the later check needs no fixed value to
  // prove that no call wrote a record.
  const int32_t streamStart = c->writeIndex;
  c->SetLamps(16, true);
  c->SendLamps();
  c->WriteText("ABC", 1, 1, 2, true, false);
  c->WriteAttributes(3, 1, 1, 2, true, false);
  c->ClearText(1, 1, 3);
  c->ShowPage(3);
  c->SetTag(100, 2, "X", 1);
  c->SetScratchpad("KSEA");
  c->ClearScratchpad();
  c->PostFmcMessage(11);
  c->ClearMessage10();
  EXPECT_EQ(+c->lamps, 0);
  EXPECT_EQ(+c->writeIndex, streamStart);
  EXPECT_TRUE(StreamRecords(c->block).empty());
  for (int i = 0; i < kCduPlaneCells; ++i) {
    ASSERT_EQ(c->characters[i], 0) << i;
    ASSERT_EQ(c->attributes[i], 0) << i;
  }
}

}  // namespace
