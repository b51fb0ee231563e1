// The in-place entry options no page sets yet: the free entry area, the
// slash toggle, labelled entries, entry options 1-4, the signs of type 13 and
// the blink of a rejected entry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cdu_fixture.h"

namespace {

constexpr int kNextPage = 27, kFunction17 = 76, kFunction19 = 78, kType13Accept = 22;

int32_t EntryInt(const SMcdu& c) {
  int32_t v;
  std::memcpy(&v, c.block.entryText, 4);
  return v;
}

float EntryFloat(const SMcdu& c) {
  float v;
  std::memcpy(&v, c.block.entryText, 4);
  return v;
}

std::string Drawn(SMcdu& c) {
  char text[64];
  c.ApplyEntryMask(text);
  return text;
}

// A page of one field (tag 30, row 3, column 2, width 8) whose variant 0 is the
// given one, on a CDU of the given type, shown.
class CduEntryOptions : public ::testing::Test {
 protected:
  Engine Start(int type, const std::string& variant) {
    folder.AddPage("A", "field 30 row 3 column 2 width 8\n  variant 0 " + variant + "\n");
    folder.AddList(ListSource(type, {"A"}));
    Engine c = LoadedEngine(folder);
    c->frameTime = 0.1f;
    c->Update();
    return c;
  }
  CduFolder folder;
};

TEST_F(CduEntryOptions, FreeEntryAreaTakesTheScratchpadAndItsKind) {
  Engine c = Start(14, "kind 3");
  EXPECT_EQ(c->scratchShown, 0);
  c->StartFreeEntry(7, 5, 2, 6, kCduJustifyRight, "nn.nn");
  ASSERT_EQ(c->scratchShown, 1);
  EXPECT_EQ(c->scratchRow, 5);
  EXPECT_EQ(c->scratchColumn, 2);
  EXPECT_EQ(c->entryLength, 6);
  Type(*c, "1250");
  EXPECT_EQ(Drawn(*c), " 12.50");  // through the free mask, right-justified
  EXPECT_EQ(RowText(*c, 5, 2, 6), " 12.50");
  Press(*c, kFunction19);
  EXPECT_EQ(c->block.keyEvent, 'S');
  EXPECT_EQ(c->block.validation, 7);
  EXPECT_FLOAT_EQ(EntryFloat(*c), 12.5f);

  // A text the free kind refuses is 'N'; kind 0 closes the area.
  c->StartFreeEntry(26, 5, 2, 9, 0, "");
  Press(*c, kKeyClr);
  Press(*c, kKeyClr);
  Press(*c, kKeyClr);
  Press(*c, kKeyClr);
  Type(*c, "991");
  Press(*c, kFunction19);
  EXPECT_EQ(c->block.keyEvent, 'N');
  c->StartFreeEntry(0, 0, 0, 0, 0, "");
  EXPECT_EQ(c->scratchShown, 0);
  EXPECT_STREQ(c->scratchText, "");
}

TEST_F(CduEntryOptions, SlashToggleGivesTheSignOfAnInteger) {
  Engine c = Start(17, "kind 5 mask \"nnn\" entry 1 2 8");
  c->SetSlashToggle(true, KeyCode('L'), KeyCode('R'), 0, 1);
  EXPECT_TRUE(c->GetSlashToggle());
  const int32_t below = -250;
  c->SetTag(30, 0, &below, 4);
  c->Update();
  // The field shows the toggle's letter and the magnitude; the sign sets it.
  EXPECT_EQ(c->GetToggleState(), 1);
  EXPECT_EQ(Drawn(*c), "L   ");
  Press(*c, kFunction17);  // steps the toggle
  EXPECT_EQ(c->GetToggleState(), 2);
  Press(*c, KeyCode('L'));  // the first key's letter while on the second
  EXPECT_EQ(c->GetToggleState(), 1);
  Type(*c, "120");
  EXPECT_EQ(Drawn(*c), "L120");
  Press(*c, kNextPage);
  EXPECT_EQ(c->block.keyEvent, 'S');
  EXPECT_EQ(EntryInt(*c), -120);

  c->SetSlashToggle(false, 0, 0, 0, 1);
  EXPECT_FALSE(c->GetSlashToggle());
}

TEST_F(CduEntryOptions, LabelledEntryJoinsTheLabel) {
  Engine c = Start(17, "kind 7 mask \"nn.n\" entry 1 2 8");
  c->SetLabelledEntry(true, "FL", -1, 1);
  const float value = 12.5f;
  c->SetTag(30, 0, &value, 4);
  c->Update();
  EXPECT_EQ(RowText(*c, 3, 2, 8), "FL 12.5");
  Type(*c, "35");
  EXPECT_EQ(Drawn(*c), "FL  3.5");
  // Any other reference puts the label after the value.
  c->SetLabelledEntry(true, "KG", 0, 2);
  c->FormatPageFields();
  EXPECT_EQ(RowText(*c, 3, 2, 8), "12.5  KG");
}

TEST_F(CduEntryOptions, ShortcutKeysAndDigitOnlyTexts) {
  Engine c = Start(17, "kind 3 entry 1 2 8");
  // Options 1 and 2: N, Y and S are whole entries.
  Press(*c, KeyCode('N'));
  EXPECT_EQ(c->block.keyEvent, 'N');  // nothing: the letter is typed
  Press(*c, kKeyClr);
  c->SetEntryOption1(true);
  Press(*c, KeyCode('Y'));
  EXPECT_EQ(c->block.keyEvent, 'S');
  EXPECT_STREQ(c->block.entryText, "Y");
  Press(*c, KeyCode('N'));
  EXPECT_STREQ(c->block.entryText, "N");
  c->SetEntryOption2(true);
  Press(*c, KeyCode('S'));
  EXPECT_EQ(c->block.keyEvent, 'S');
  EXPECT_STREQ(c->block.entryText, "S");
  // Option 3: a text of digits only.
  c->SetEntryOption1(false);
  c->SetEntryOption2(false);
  c->SetEntryOption3(true);
  Type(*c, "A7B0");
  EXPECT_STREQ(c->scratchText, "70");
}

TEST_F(CduEntryOptions, Option4FillsBlanksAndDropsTheLengthRule) {
  Engine c = Start(17, "kind 7 mask \"nn.n\" entry 1 2 8");
  char text[16] = "  1 5";
  c->TrimEntryText(text);
  EXPECT_STREQ(text, "1 5");
  c->SetEntryOption4(true);
  std::strcpy(text, "  1 5");
  c->TrimEntryText(text);
  EXPECT_STREQ(text, "105");

  CduLineKeyRecord key{};
  key.entryKind = 7;
  std::strcpy(key.mask, "nn.n");
  key.minimum = key.maximum = key.step = kCduNoValue;
  uint8_t value[kCduValueRecordSize];
  EXPECT_EQ(c->ValidateEntry(&key, "1.5", value), 7);  // shorter than the mask
  c->SetEntryOption4(false);
  EXPECT_EQ(c->ValidateEntry(&key, "1.5", value), 0);
}

TEST_F(CduEntryOptions, Type13SignsAndTheirClear) {
  Engine c = Start(13, "kind 5 mask \"nnn\" entry 1 2 8");
  c->SetSignToggle(3);
  const int32_t none = kCduNoValue;
  c->SetTag(30, 0, &none, 4);
  c->Update();
  ASSERT_EQ(c->scratchShown, 1);
  Type(*c, "1");  // no sign yet: only the sign keys (7 and 9) pass
  EXPECT_STREQ(c->scratchText, "");
  Type(*c, "7");  // minus
  EXPECT_EQ(+c->signToggle[0], -1);
  Type(*c, "25");
  EXPECT_EQ(Drawn(*c), "-25");
  Press(*c, kType13Accept);
  EXPECT_EQ(c->block.keyEvent, 'S');
  EXPECT_EQ(EntryInt(*c), -25);

  // CLR on an empty scratchpad with a sign set clears the signs and shows
  // the entry error; the next CLR goes to the page.
  Press(*c, kKeyClr);
  Press(*c, kKeyClr);
  EXPECT_STREQ(c->scratchText, "");
  c->entryError = 0;
  Press(*c, kKeyClr);
  EXPECT_EQ(+c->signToggle[0], 0);
  EXPECT_EQ(+c->signToggle[1], 0);
  EXPECT_EQ(c->entryError, 1);
  Press(*c, kKeyClr);
  EXPECT_EQ(c->block.keyEvent, 'F');
  EXPECT_EQ(c->block.functionNumber, 10);
}

TEST_F(CduEntryOptions, RejectedEntryBlinksUntilTyping) {
  Engine c = Start(17, "kind 21 entry 1 2 6");
  const float none = kCduNoTime;
  const uint8_t data[8] = {};
  c->SetTag(30, 0, data, sizeof data);
  c->SetTag(30, 0, &none, 4);
  c->Update();
  Type(*c, "99");  // 99 hours
  Press(*c, kNextPage);
  EXPECT_EQ(c->block.keyEvent, 'N');
  ASSERT_EQ(c->entryError, 1);
  const std::string shown = RowText(*c, 3, 2, 6);
  EXPECT_NE(shown, "");
  // The dark phase shows nothing; the lit one the entry again.
  for (int i = 0; i < 6 && c->entryError == 1; ++i) c->Update();
  ASSERT_EQ(c->entryError, 2);
  EXPECT_EQ(RowText(*c, 3, 2, 6), "");
  for (int i = 0; i < 6 && c->entryError == 2; ++i) c->Update();
  EXPECT_EQ(c->entryError, 1);
  EXPECT_EQ(RowText(*c, 3, 2, 6), shown);
  // With blink suppression the dark phase still shows the entry.
  c->SetBlinkSuppress(true);
  for (int i = 0; i < 6 && c->entryError == 1; ++i) c->Update();
  EXPECT_EQ(RowText(*c, 3, 2, 6), shown);
  // Typing starts a new entry and ends the error.
  Type(*c, "1");
  EXPECT_EQ(c->entryError, 0);
  EXPECT_STREQ(c->scratchText, "1");
}

}  // namespace
