// Key codes through tag 9: typing, DEL and CLR, line and function keys, the
// message queues and the lamps, on the CDU types of the page list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cdu_fixture.h"

namespace {

constexpr int kDel = kKeyDel, kClr = kKeyClr, kPlusMinus = kKeyPlusMinus;

std::string Scratch(const SMcdu& c) { return c.scratchText; }

std::string ScratchRow(const SMcdu& c) {
  std::string row = RowText(c, c.scratchRow, 0, 24);
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

int32_t EntryInt(const SMcdu& c, int at) {
  int32_t v;
  std::memcpy(&v, c.block.entryText + at, 4);
  return v;
}

const char* const kMessages =
    "message 12 1 \"ENTRY OUT OF RANGE\"\nmessage 13 1 \"KEY NOT ACTIVE\"\nmessage 14 1 \"NOT IN DATA "
    "BASE\"\n"
    "message 15 0 \"ALERT A\"\nmessage 16 0 \"ALERT B\"\nmessage 17 0 \"ALERT C\"\nmessage 18 0 \"ALERT D\"\n"
    "message 19 0 \"ALERT E\"\nmessage 20 0 \"ALERT F\"\nmessage 21 3 \"LAST ROW\"\nmessage 22 2 "
    "\"ADVISORY\"\n";

// Page A's line keys: 1 altitude, 2 a 100-400 step 10 integer, 3 no entry,
// 4 accepts DELETE, 7 a text; a field on row 6 copies from the left.
const char* const kPageA =
    "version 1.3\nrows 14\ncolumns 24\n"
    "field 40 row 6 column 1 width 6\n  variant 0 kind 5 select left\n"
    "key 1 kind 11 min -1000 max 45000\n"
    "key 2 kind 5 mask \"nnn\" min 100 max 400 step 10\n"
    "key 4 kind 3 delete\n"
    "key 7 kind 1\n";

class CduKeys : public ::testing::Test {
 protected:
  Engine Start(int type, const std::string& extraList = "") {
    folder.AddPage("A", kPageA);
    folder.AddPage("B", "version 1.3\nrows 14\ncolumns 24\n");
    folder.AddList(ListSource(type, {"A", "B"}) + kMessages + extraList);
    Engine c = LoadedEngine(folder);
    c->frameTime = 0.1f;
    c->Update();  // shows the start page
    return c;
  }
  CduFolder folder;
};

TEST_F(CduKeys, LineKeyEntriesAcrossTypes) {
  struct Case {
    const char* name;
    int type;
    const char* typed;
    int lineKey;
    char letter;
    int validation;
    int value;          // int at 0 of the entry record, when accepted
    const char* shown;  // scratchpad row afterwards
  };
  const Case cases[] = {
      {"flight level on an altitude key", 2, "350", 1, 'S', 11, 35000, "350"},
      {"on the step", 2, "250", 2, 'S', 5, 250, "250"},
      {"off the step", 2, "255", 2, 'N', 99, 0, "INVALID ENTRY"},
      {"off the step, range message", 10, "255", 2, 'N', 99, 0, "ENTRY OUT OF RANGE"},
      {"below the minimum", 2, "099", 2, 'N', 99, 0, "INVALID ENTRY"},
      {"not a number", 2, "1A0", 2, 'N', 0, 0, "INVALID ENTRY"},
      {"too short for the mask", 2, "25", 2, 'N', 0, 0, "INVALID ENTRY"},
      {"key without entry", 2, "5", 3, 'L', 0, 0, "5"},
      {"key without entry, type 16", 16, "5", 3, 'N', 0, 0, "KEY NOT ACTIVE"},
      {"type 18 flight level", 18, "FL350", 1, 'S', 11, 35000, "[FL350"},
      {"type 18 feet below its minimum", 18, "350", 1, 'N', 0, 0, "[INVALID ENTRY"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Engine c = Start(k.type);
    Type(*c, k.typed);
    Press(*c, k.lineKey);
    EXPECT_EQ(c->block.keyEvent, k.letter);
    EXPECT_EQ(c->block.lineKey, k.lineKey);
    EXPECT_EQ(+c->block.lineKeyCode, k.lineKey - 1);
    if (k.letter != 'L') {
      EXPECT_EQ(c->block.validation, k.validation);
    }
    if (k.letter == 'S') {
      EXPECT_EQ(EntryInt(*c, 0), k.value);
    }
    const bool validated = k.lineKey != 3;  // key 3 takes no entry
    EXPECT_STREQ(c->block.entryRaw, validated ? k.typed : "");
    std::string row = ScratchRow(*c);
    if (k.type == 18) row = row.substr(0, row.find_last_not_of("] ") + 1);
    EXPECT_EQ(row, k.shown);
  }
}

TEST_F(CduKeys, TypingAndTheEntryLength) {
  Engine c = Start(2);
  Type(*c, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(Scratch(*c), "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(ScratchRow(*c), "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(+c->block.scratchpadLength, 24);

  Engine narrow = Start(16);
  Type(*narrow, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(Scratch(*narrow),
            "ABCDEFGHIJKLMNOPQRSTU"
            "V");
}

TEST_F(CduKeys, PlusMinusFlipsATrailingSign) {
  Engine c = Start(2);
  Type(*c, "5-");
  EXPECT_EQ(Scratch(*c), "5-");
  Press(*c, kPlusMinus);
  EXPECT_EQ(Scratch(*c), "5+");
  Press(*c, kPlusMinus);
  EXPECT_EQ(Scratch(*c), "5-");
  // Types without the flip type another sign.
  Engine t10 = Start(10);
  Type(*t10, "5--");
  EXPECT_EQ(Scratch(*t10), "5--");
}

TEST_F(CduKeys, DeleteAndLineKeys) {
  Engine c = Start(2);
  Press(*c, kDel);
  EXPECT_EQ(ScratchRow(*c), "DELETE");
  EXPECT_EQ(c->shownMessage, 10);
  Press(*c, 4);  // accepts DELETE
  EXPECT_EQ(c->block.keyEvent, 'D');
  EXPECT_EQ(c->block.lineKey, 4);

  // A key that does not take DELETE withdraws it.
  Press(*c, 2);
  EXPECT_EQ(c->block.keyEvent, 'N');
  EXPECT_FALSE(c->IsMessageQueued(10));
  EXPECT_EQ(ScratchRow(*c), "");

  // Types 10, 16 and 11 answer with "KEY NOT ACTIVE" instead.
  Engine t11 = Start(11);
  Press(*t11, kDel);
  Press(*t11, 2);
  EXPECT_EQ(t11->block.keyEvent, 'N');
  EXPECT_EQ(ScratchRow(*t11), "KEY NOT ACTIVE");
}

TEST_F(CduKeys, ClearRemovesTheNewestMessageThenCharacters) {
  Engine c = Start(2);
  Type(*c, "12");
  c->PostFmcMessage(14);
  c->Update();
  EXPECT_EQ(ScratchRow(*c), "NOT IN DATA BASE");
  Press(*c, kClr);
  EXPECT_FALSE(c->IsMessageQueued(14));
  EXPECT_EQ(ScratchRow(*c), "12");
  Press(*c, kClr);
  EXPECT_EQ(ScratchRow(*c), "1");
  Press(*c, kClr);
  Press(*c, kClr);  // nothing left: nothing happens on type 2
  EXPECT_EQ(ScratchRow(*c), "");
  EXPECT_FALSE(c->IsMessageQueued(10));

  // On type 10 a CLR on an empty scratchpad is DEL.
  Engine t10 = Start(10);
  Press(*t10, kClr);
  EXPECT_EQ(ScratchRow(*t10), "DELETE");
}

TEST_F(CduKeys, TypingOverAMessageAndClearingBringsItBack) {
  Engine c = Start(2);
  c->PostFmcMessage(14);
  c->Update();
  Type(*c, "7");
  EXPECT_EQ(ScratchRow(*c), "7");
  EXPECT_TRUE(c->IsMessageQueued(14));
  Press(*c, kClr);
  EXPECT_EQ(ScratchRow(*c), "NOT IN DATA BASE");
}

// A message posted while the text stands over an older one is not hidden
// under the text: a refused entry shows its messages although the trainee
// typed over an alert (the alert first, as its queue comes first).
TEST_F(CduKeys, AMessagePostedOverTypedTextIsShown) {
  Engine c = Start(2);
  c->PostFmcMessage(15);  // an alert
  c->Update();
  Type(*c, "AB");
  ASSERT_EQ(ScratchRow(*c), "AB");
  Press(*c, 1);  // an altitude key refuses letters
  EXPECT_TRUE(c->IsMessageQueued(11));
  EXPECT_EQ(ScratchRow(*c), "ALERT A");
  EXPECT_EQ(Scratch(*c), "AB");
  // CLR takes the messages off one by one, then the text shows again.
  Press(*c, kClr);
  EXPECT_EQ(ScratchRow(*c), "INVALID ENTRY");
  Press(*c, kClr);
  EXPECT_EQ(ScratchRow(*c), "AB");
  // Alone, the response shows at once.
  Type(*c, "C");
  Press(*c, 1);
  EXPECT_EQ(ScratchRow(*c), "INVALID ENTRY");
}

TEST_F(CduKeys, QueuesHoldFiveAndRefuseIdsOutsideTheTable) {
  Engine c = Start(2);
  for (int id = 15; id <= 20; ++id) c->PostFmcMessage(id);
  EXPECT_EQ(c->queues[0].count, 5);
  EXPECT_TRUE(c->IsMessageQueued(19));
  EXPECT_FALSE(c->IsMessageQueued(20));  // the sixth is dropped
  EXPECT_EQ(ScratchRow(*c), "ALERT E");  // the newest is shown

  c->PostFmcMessage(19);  // already queued: nothing changes
  EXPECT_EQ(c->queues[0].count, 5);
  c->ClearFmcMessage(17);
  EXPECT_EQ(c->queues[0].count, 4);
  EXPECT_EQ(c->queues[0].ids[2], 18);

  // Own texts may repeat an id.
  c->EditMessages(1, 14, "FIRST");
  c->EditMessages(1, 14, "SECOND");
  EXPECT_EQ(c->queues[1].count, 2);
  EXPECT_STREQ(c->queues[1].texts[1], "SECOND");

  // The table holds ids 10 to 22: 9 and 23, one past its end, are refused.
  const int before[5] = {c->queues[0].count, c->queues[1].count, c->queues[2].count, c->queues[3].count,
                         c->queues[4].count};
  c->PostFmcMessage(9);
  c->PostFmcMessage(23);
  for (int q = 0; q < 5; ++q) EXPECT_EQ(c->queues[q].count, before[q]);
  EXPECT_FALSE(c->IsMessageQueued(23));

  c->EditMessages(3, 0, nullptr);
  for (const CduMessageQueue& q : c->queues) EXPECT_EQ(q.count, 0);
  EXPECT_EQ(ScratchRow(*c), "");
}

TEST_F(CduKeys, QueueFlagsOnKeys) {
  Engine c = Start(2);
  c->queueFlags[2] = 1 | 2;  // typing empties queue 2 and clears the text
  Type(*c, "12");
  c->PostFmcMessage(22);
  c->Update();
  EXPECT_EQ(ScratchRow(*c), "ADVISORY");
  Type(*c, "3");
  EXPECT_EQ(c->queues[2].count, 0);
  EXPECT_EQ(ScratchRow(*c), "3");

  c->queueFlags[1] = 4;  // a line or function key empties queue 1
  c->PostFmcMessage(14);
  c->Update();
  Press(*c, 15);  // function key 3
  EXPECT_EQ(c->queues[1].count, 0);
  EXPECT_EQ(c->block.keyEvent, 'F');
  EXPECT_EQ(c->block.functionNumber, 3);
}

TEST_F(CduKeys, KeyCodesOutsideTheTableAreIgnored) {
  Engine c = Start(2);
  c->queueFlags[1] = 1 | 4;
  c->PostFmcMessage(14);
  c->Update();
  for (int code : {72, 73, 74, 105, 127, 200, 255}) {
    SCOPED_TRACE(code);
    Press(*c, code);
    EXPECT_EQ(c->block.keyEvent, 'N');
    EXPECT_EQ(c->block.functionNumber, 0);
    EXPECT_EQ(c->queues[1].count, 1);
    EXPECT_EQ(Scratch(*c), "");
  }
  Press(*c, 75);  // function 16
  EXPECT_EQ(c->block.keyEvent, 'F');
  EXPECT_EQ(c->block.functionNumber, 16);
}

TEST_F(CduKeys, LampsFollowTheShownMessage) {
  Engine c = Start(2);
  c->queueFlags[0] = 32;
  c->Update();
  c->PostFmcMessage(15);
  c->Update();
  EXPECT_EQ(c->lamps, 1);
  const auto records = StreamRecords(c->block);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front(), (std::vector<uint8_t>{9, 0, 1}));

  c->SetLamps(16, true);  // EXEC
  c->Update();
  EXPECT_EQ(StreamRecords(c->block).front(), (std::vector<uint8_t>{9, 0, 17}));
  c->SetLamps(16, true);  // no change, no record
  c->Update();
  EXPECT_TRUE(StreamRecords(c->block).empty());

  Press(*c, kClr);  // the message goes, its lamp with it
  EXPECT_EQ(c->lamps, 16);
  EXPECT_EQ(StreamRecords(c->block).front(), (std::vector<uint8_t>{9, 0, 16}));

  c->SendLamps();
  c->Update();
  EXPECT_EQ(StreamRecords(c->block).front(), (std::vector<uint8_t>{9, 0, 16}));

  // Type 18 has no lamps.
  Engine t18 = Start(18);
  t18->queueFlags[0] = 32;
  t18->PostFmcMessage(15);
  t18->SetLamps(16, true);
  t18->Update();
  EXPECT_EQ(t18->lamps, 0);
  for (const auto& r : StreamRecords(t18->block)) EXPECT_NE(r.front(), 9);
}

TEST_F(CduKeys, Type18MessageLineAndTimeOut) {
  Engine c = Start(18);
  c->execIndicator = 1;  // read when the last row is drawn
  c->PostFmcMessage(21);
  c->Update();
  EXPECT_STREQ(c->block.messageText, "LAST ROW");
  EXPECT_EQ(+c->block.messageId, 21);
  EXPECT_EQ(RowText(*c, 13, 0, 24), "LAST ROW            EXEC");

  c->PostFmcMessage(14);
  c->Update();
  EXPECT_EQ(ScratchRow(*c), "[NOT IN DATA BASE      ]");
  for (int i = 0; i < 12; ++i) c->Update();  // one second and a little
  EXPECT_FALSE(c->IsMessageQueued(14));
}

TEST_F(CduKeys, FunctionKeysAndLinksSelectPages) {
  folder.AddPage("A", kPageA);
  folder.AddPage("B", "version 1.3\nrows 14\ncolumns 24\n");
  folder.AddPage("C", "version 1.3\nrows 14\ncolumns 24\n");
  folder.AddList(
      "name T\ntype 2\nmessage-colour 4\nrows 14\ncolumns 24\nstart A\n"
      "page 0 A\npage 1 B function 5\npage 2 C function 5 when 50 1\n"
      "link C from A key 8 when 51 2\nlink B from A key 9\n"
      "message 10 1 \"DELETE\"\nmessage 11 1 \"INVALID ENTRY\"\n");
  Engine c = LoadedEngine(folder);
  c->Update();
  EXPECT_EQ(c->currentPage, 0);

  Press(*c, 17);  // function 5: C's condition does not hold
  EXPECT_EQ(c->currentPage, 1);
  EXPECT_EQ(c->block.keyEvent, 'P');
  c->SetTag(50, 1, nullptr, 0);
  Press(*c, 17);  // both match: the later page stays
  EXPECT_EQ(c->currentPage, 2);

  c->ShowPage(0);
  c->Update();
  Press(*c, 8);  // link condition off: an ordinary line key
  EXPECT_EQ(c->currentPage, 0);
  EXPECT_EQ(c->block.keyEvent, 'L');
  Press(*c, 9);
  EXPECT_EQ(c->currentPage, 1);
  EXPECT_STREQ(c->block.pageName, "B");
}

TEST_F(CduKeys, EmptyLineKeyCopiesTheFieldItsSideSelects) {
  Engine c = Start(2);
  const int32_t value = 250;
  c->SetTag(40, 0, &value, 4);
  c->Update();
  Press(*c, 9);  // right key of the row: the field is selected from the left
  EXPECT_EQ(Scratch(*c), "");
  Press(*c, 3);
  EXPECT_EQ(c->block.keyEvent, 'L');
  EXPECT_EQ(Scratch(*c), "250");
  EXPECT_EQ(c->copiedValue, 1);
  Type(*c, "0");
  EXPECT_EQ(c->copiedValue, 0);
}

TEST_F(CduKeys, ScratchpadTagsFromPageHandlers) {
  Engine c = Start(2);
  c->SetScratchpad("N47W122");
  c->Update();
  EXPECT_EQ(ScratchRow(*c), "N47W122");
  c->ClearScratchpad();
  c->Update();
  EXPECT_EQ(ScratchRow(*c), "");
  EXPECT_EQ(+c->block.scratchpadLength, 0);
}

}  // namespace

namespace {

// Types that edit values in place: the scratchpad moves onto the field whose
// variant is an entry field.
class CduInField : public ::testing::Test {
 protected:
  Engine Start(int type, const char* variant) {
    folder.AddPage(
        "A", std::string("version 1.3\nrows 14\ncolumns 24\nfield 30 row 3 column 2 width 12\n  variant 0 ") +
                 variant + "\n");
    folder.AddList(ListSource(type, {"A"}));
    Engine c = LoadedEngine(folder);
    c->frameTime = 0.1f;
    c->Update();
    return c;
  }
  CduFolder folder;
};

TEST_F(CduInField, Type17IntegerAcceptedOnNextPage) {
  Engine c = Start(17, "kind 5 entry 1 2 4");
  // The start page's entry field takes the scratchpad at once.
  EXPECT_EQ(c->scratchShown, 1);
  const int32_t value = kCduNoValue;
  c->SetTag(30, 0, &value, 4);
  c->Update();
  ASSERT_EQ(c->scratchShown, 1);
  EXPECT_EQ(c->scratchRow, 3);
  EXPECT_EQ(c->scratchColumn, 2);
  Type(*c, "12345");  // four cells
  EXPECT_EQ(Scratch(*c), "1234");
  EXPECT_STREQ(c->block.entryText, "1234");
  EXPECT_EQ(RowText(*c, 3, 2, 4), "1234");
  Press(*c, 27);
  EXPECT_EQ(c->block.keyEvent, 'S');
  EXPECT_EQ(EntryInt(*c, 0), 1234);
  EXPECT_EQ(c->block.validation, 5);

  Press(*c, kClr);
  Press(*c, kClr);
  Press(*c, kClr);
  Press(*c, kClr);
  EXPECT_EQ(Scratch(*c), "");
  Press(*c, kClr);  // empty: the key goes to the page
  EXPECT_EQ(c->block.keyEvent, 'F');
  EXPECT_EQ(c->block.functionNumber, 16);

  // Showing a page ends the entry.
  c->ShowPage(0);
  EXPECT_EQ(c->scratchShown, 0);
}

TEST_F(CduInField, Type14LatitudeFromTheHemisphereKeyAndDigits) {
  Engine c = Start(14, "kind 8 entry 1 0 10");
  const uint8_t data[12] = {};
  c->SetTag(30, 0, data, sizeof data);
  c->Update();
  ASSERT_EQ(c->scratchShown, 1);
  char drawn[64];
  c->ApplyEntryMask(drawn);
  EXPECT_STREQ(drawn, "_________");
  Press(*c, 29);  // 2: north
  EXPECT_EQ(+c->hemisphere[0], 1);
  EXPECT_EQ(Scratch(*c), "");
  Type(*c, "4730509");  // six digits at most
  EXPECT_EQ(Scratch(*c), "473050");
  EXPECT_EQ(RowText(*c, 3, 0, 10), "47'30.50|N");
  Press(*c, 78);  // function 19 accepts
  EXPECT_EQ(c->block.keyEvent, 'S');
  float lat;
  std::memcpy(&lat, c->block.entryText, 4);
  EXPECT_NEAR(lat, 47.508333, 1e-4);
}

TEST_F(CduInField, Type14ChoiceKeysStandForLetters) {
  Engine c = Start(14, "kind 3 entry 1 2 1");
  ASSERT_EQ(c->scratchShown, 1);
  c->SetSignToggle(1);
  Press(*c, 28);  // 1: not a choice, ends the key
  EXPECT_EQ(Scratch(*c), "");
  Press(*c, 36);  // 9 stands for R
  EXPECT_EQ(Scratch(*c), "R");
  Press(*c, kClr);
  c->SetSignToggle(2);
  Press(*c, 31);  // 4 stands for W
  EXPECT_EQ(Scratch(*c), "W");
}

}  // namespace
