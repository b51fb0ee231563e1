// The stored parts of the 43 event kinds: written and read back byte for
// byte, and the older layouts the version gates read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "exec/fixed_text.h"
#include "lesson/keystroke_filter.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_snapshots.h"
#include "lesson/lesson_test_files.h"
#include "support/temp_dir.h"

namespace {

using LessonKindsTest = LessonTest;

// The segment is followed without a check, so the lesson must have one. The event itself may be
// null, which is why callers assert on it first.
const QLPE_Event* FirstEvent(const QLPE_Lesson& lesson) {
  return LessonPtr(LessonPtr(lesson.firstSegment)->firstEvent);
}

TEST_F(LessonKindsTest, EveryKindComesBackByteForByte) {
  // Kinds are numbered from 1 up to and including kLessonKindCount. Each gets a lesson of its own,
  // so a failure names one kind.
  for (int kind = 1; kind <= kLessonKindCount; ++kind) {
    QLPE_Lesson lesson;
    NewLesson(&lesson);
    AddFilledEvent(LessonPtr(lesson.firstSegment), kind, Path("les/a"));
    // Cleared here so that the check for an empty list covers only the writing and reading of this
    // kind.
    messages_.Clear();
    const std::string bytes = Bytes(&lesson);
    QLPE_Lesson back;
    ASSERT_EQ(LessonReadBytes(bytes, lesson.fileName, &back), 1)
        << kind << ::testing::PrintToString(messages_.Texts());
    EXPECT_TRUE(messages_.Texts().empty()) << kind << ::testing::PrintToString(messages_.Texts());
    const QLPE_Event* e = FirstEvent(back);
    ASSERT_NE(e, nullptr) << kind;
    EXPECT_EQ(+(e->kind), kind);
    EXPECT_STREQ(e->kindName, QLPE_KindName(kind));
    // Writing the lesson that was read and comparing it with the first bytes also catches a field
    // that the reader drops, without naming every field of every kind.
    EXPECT_EQ(Bytes(&back), bytes) << "kind " << kind;
    // Both lessons are freed in each round, since the fixture checks for lesson blocks left
    // behind.
    QLPE_LessonFree(&back);
    QLPE_LessonFree(&lesson);
  }
}

TEST_F(LessonKindsTest, FileNamesAreSavedRelativeWithNothingOfTheFolderBehindThem) {
  // The relative name once went over the absolute one in place, and the
  // absolute path's tail stayed behind its terminator in the file.
  constexpr size_t kPastHeaderFileName = 653 + 255;
  for (int kind = 1; kind <= kLessonKindCount; ++kind) {
    QLPE_Lesson lesson;
    NewLesson(&lesson);
    AddFilledEvent(LessonPtr(lesson.firstSegment), kind, Path("les/a"));
    const std::string bytes = Bytes(&lesson);
    // The search starts at byte 653 + 255 = 908, so the lesson's own name in the header does not
    // count. A hit further on would be an absolute path, or the tail of one behind a shorter
    // relative name.
    EXPECT_EQ(bytes.find("/les/a/", kPastHeaderFileName), std::string::npos) << "kind " << kind;
    QLPE_LessonFree(&lesson);
  }
}

TEST_F(LessonKindsTest, OwnedRecordsComeBackWithTheirLinks) {
  QLPE_Lesson lesson;
  NewLesson(&lesson);
  QLPE_Segment* s = LessonPtr(lesson.firstSegment);
  // The order of this list matters. The checks below step through the events with e->next and read
  // the union member of the expected kind, so a kind added or moved here needs the same change
  // there.
  for (int kind : {kKindMenu, kKindRichText, kKindMonitor, kKindHotspot, kKindKeySequence, kKindJump,
                   kKindTestQuestion, kKindSnapShot, kKindText, kKindWinKeys})
    AddFilledEvent(s, kind, Path("les/a"));
  const std::string bytes = Bytes(&lesson);
  // The Monitor's jump follows its offset field at once; the Menu's second
  // selection has no jump and its next offset right after its own fields.
  QLPE_Lesson back;
  ASSERT_EQ(LessonReadBytes(bytes, lesson.fileName, &back), 1);
  const QLPE_Event* e = FirstEvent(back);
  const QLPE_MenuPart& menu = QLPE_Part(e)->menu;
  const QLPE_MenuSelection* sel = LessonPtr(menu.first);
  ASSERT_NE(sel, nullptr);
  EXPECT_STREQ(LessonPtr(sel->jump)->kindName, "Jump");
  EXPECT_STREQ(QLPE_Part(LessonPtr(sel->jump))->jump.label, "QUIZ");
  const QLPE_MenuSelection* second = LessonPtr(sel->next);
  ASSERT_NE(second, nullptr);
  // A selection without a jump must come back with a null link, and the links after it must still
  // be right: previous leads to the first selection and next to a third, which ends the list.
  EXPECT_EQ(+(LessonPtr(second->jump)), nullptr);
  EXPECT_EQ(+(LessonPtr(second->previous)), sel);
  ASSERT_NE(LessonPtr(second->next), nullptr);
  EXPECT_EQ(+(LessonPtr(LessonPtr(second->next)->next)), nullptr);
  // The name was stored relative to the lesson's folder; reading it makes it absolute again.
  EXPECT_STREQ(menu.file, Path("les/a/pic/menu.bmp").c_str());
  EXPECT_EQ(+(menu.isTest), 1);
  EXPECT_EQ(+(menu.correct), 2);

  e = LessonPtr(e->next);
  const QLPE_RichTextBlock* block = LessonPtr(QLPE_Part(e)->rich.first);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(+(block->length), 19);
  EXPECT_EQ(+(block->bottom), 4);
  ASSERT_NE(LessonPtr(block->next), nullptr);
  EXPECT_EQ(std::string(LessonPtr(LessonPtr(block->next)->text)), "{\\rtf1 Second page}");

  e = LessonPtr(e->next);
  const QLPE_TriggerPart& monitor = QLPE_Part(e)->trigger;
  EXPECT_EQ(+(monitor.count), 2);
  // Index 1 is the last of the two components, so the array must have come back whole and not just
  // its first entry.
  EXPECT_STREQ(LessonPtr(monitor.components)[1].name, "AP ENGAGED");
  EXPECT_EQ(+(monitor.isCheckOnce), 1);
  ASSERT_NE(LessonPtr(monitor.jump), nullptr);
  EXPECT_STREQ(QLPE_Part(LessonPtr(monitor.jump))->jump.label, "RECOVER");

  e = LessonPtr(e->next);
  const QLPE_HotspotPart& hotspot = QLPE_Part(e)->hotspot;
  // The count is asserted before index 199 is used. The last of the 200 points, (199, 801), shows
  // that the array was read to its end.
  ASSERT_EQ(+(hotspot.pointCount), 200);
  EXPECT_EQ(+(LessonPtr(hotspot.points)[199].x), 199);
  EXPECT_EQ(+(LessonPtr(hotspot.points)[199].y), 801);
  EXPECT_EQ(+(LessonPtr(hotspot.graphics)->kind), kKindGraphics);

  e = LessonPtr(e->next);
  const QLPE_KeySequence& keys = QLPE_Part(e)->keys;
  const QLPE_Keystroke* k = LessonPtr(keys.first);
  ASSERT_NE(k, nullptr);
  // Second key of the main list and the one with a branch: right leads to the branch's own
  // keystroke, whose parent points back here, while next carries on the main list with "after".
  const QLPE_Keystroke* branch = LessonPtr(k->next);
  ASSERT_NE(branch, nullptr);
  EXPECT_EQ(+(branch->kind), 1);
  ASSERT_NE(LessonPtr(branch->right), nullptr);
  EXPECT_STREQ(LessonPtr(branch->right)->text, "branch");
  EXPECT_EQ(+(LessonPtr(LessonPtr(branch->right)->parent)), branch);
  EXPECT_STREQ(LessonPtr(branch->next)->text, "after");
  // The current key must be the very keystroke in the list, not a copy of it, so the pointers are
  // compared and not the texts.
  EXPECT_EQ(+(LessonPtr(keys.current)), +(LessonPtr(branch->next)));

  e = LessonPtr(e->next);
  const QLPE_JumpPart& jump = QLPE_Part(e)->jump;
  EXPECT_STREQ(jump.fname, Path("les/a/quiz.lpn").c_str());
  ASSERT_EQ(+(jump.lmsSetCount), 2);
  EXPECT_STREQ(LessonPtr(jump.lmsSet)[0].value, "SCORE");
  // An empty value in the second entry must stay empty and not pick up the text of the entry
  // before it.
  EXPECT_STREQ(LessonPtr(jump.lmsSet)[1].value, "");
  EXPECT_STREQ(LessonPtr(jump.lmsGet)[0].param, "NAME");

  e = LessonPtr(e->next);
  const QLPE_TestQuestionPart& test = QLPE_Part(e)->test;
  EXPECT_STREQ(test.answers[1], "");
  // An answer without a jump keeps its slot: slot 0 stays null and the jump to REVIEW is still
  // found in slot 2.
  EXPECT_EQ(+(LessonPtr(test.jumps[0])), nullptr);
  EXPECT_STREQ(QLPE_Part(LessonPtr(test.jumps[2]))->jump.label, "REVIEW");

  // An opened lesson unpacks its snapshot under a fresh number.
  e = LessonPtr(e->next);
  // The counter already stands one past the number just given out, so the snapshot read last has
  // the counter's value minus 1.
  const int32_t number = QLPE_Part(e)->snap.snapshot;
  EXPECT_EQ(number, +(QLPE_Engine.snapshotCounter - 1));
  // The file extension is the number padded to three digits, so 7 gives snap.007 and 12 gives
  // snap.012. The padding here is right for numbers below 100 only.
  EXPECT_EQ(dir_.Read("scratch/snap." + std::string(number < 10 ? "00" : "0") + std::to_string(number)),
            "snapshot bytes");
  QLPE_LessonFree(&back);
  QLPE_LessonFree(&lesson);
}

// Files of older versions: their parts are shorter and the missing fields
// take their defaults.
TEST_F(LessonKindsTest, OlderVersionsReadTheirShorterParts) {
  // Stored graphics part of version 116, field by field with nothing between the fields: 255 + 4 +
  // 2 + 16 + 1 + 12 + 8 = 298 bytes. Leaving one field out would shift all those after it.
  const std::string graphics116 = std::string(255, '\0') + I32(9) + std::string(2, '\0') + I32(1) + I32(2) +
                                  I32(3) + I32(4) + std::string(1, '\0') + I32(0) + I32(1) + I32(0) +
                                  I32(10) + I32(10);  // no tolerance, no move fields
  // One row is a version, a kind, the raw bytes of the part and a check. The checks capture
  // nothing, so they convert to plain function pointers, and an ASSERT in one leaves only that
  // check and not the loop.
  struct Case {
    int version;
    int kind;
    std::string part;
    void (*check)(const QLPE_EventUnion&);
  } const cases[] = {
      {127, kKindPause, I32(2000) + std::string("\x01\x01", 2),
       [](const QLPE_EventUnion& u) {
         EXPECT_EQ(+(u.pause.milliseconds), 2000);
         EXPECT_EQ(+(u.pause.isPrompt), 1);
         // The stored part is 4 + 2 = 6 bytes, the time and two flags. The event id and the wait
         // flag lie beyond it and must read as 0.
         EXPECT_EQ(+(u.pause.eventId), 0);
         EXPECT_EQ(+(u.pause.waitForEvent), 0);
       }},
      {111, kKindIcons, std::string("\x01\x01\x01\x01\x01", 5),
       [](const QLPE_EventUnion& u) {
         EXPECT_EQ(+(u.raw[4]), 1);
         // Five flags were stored, all 1. Index 4 is the last of them, and the two behind it take
         // their default of 0.
         EXPECT_EQ(+(u.raw[5]), 0);
         EXPECT_EQ(+(u.raw[6]), 0);
       }},
      {116, kKindGraphics, graphics116,
       [](const QLPE_EventUnion& u) {
         EXPECT_EQ(+(u.graphics.window), 0);
         EXPECT_EQ(+(u.graphics.tolerance), 0);
         EXPECT_EQ(+(u.graphics.move), 0);
         EXPECT_EQ(+(u.graphics.showSpeed), 10);
       }},
      {114, kKindRichText, I32(-2) + "ab" + I32(1) + "c" + std::string(614, '\0'),
       [](const QLPE_EventUnion& u) {
         // The sign of a stored length tells whether another block follows. Here -2 gives a block
         // of 2 characters, "ab", with a next one, and 1 gives the last block, "c".
         const QLPE_RichTextBlock* a = LessonPtr(u.rich.first);
         ASSERT_NE(a, nullptr);
         EXPECT_EQ(+(a->length), 2);
         EXPECT_EQ(+(a->left), 0);
         ASSERT_NE(LessonPtr(a->next), nullptr);
         EXPECT_EQ(+(LessonPtr(a->next)->length), 1);
       }},
      {106, kKindText, std::string("Hello") + std::string(1019, '\0') + std::string(347, '\0'),
       [](const QLPE_EventUnion& u) { EXPECT_STREQ(u.text.text, "Hello"); }},
      {125, kKindJump,
       std::string(255, '\0') + "START" + std::string(250, '\0') + std::string(1, 1) + I32(1) + I32(0) +
           I32(7),
       [](const QLPE_EventUnion& u) {
         // The label field starts behind 255 bytes of empty file name and is 5 + 250 = 255 bytes
         // long itself. The bytes end with the event id 7, so there is no LMS count to read and it
         // must be 0.
         EXPECT_STREQ(u.jump.label, "START");
         EXPECT_EQ(+(u.jump.restoreScreen), 1);
         EXPECT_EQ(+(u.jump.eventId), 7);
         EXPECT_EQ(+(u.jump.lmsSetCount), 0);
       }},
  };
  for (const Case& c : cases) {
    QLPE_Lesson back;
    messages_.Clear();
    ASSERT_EQ(LessonReadBytes(OldLessonFile(c.version, c.kind, c.part), Path("old.lpn").c_str(), &back), 1)
        << c.version << " " << c.kind << ::testing::PrintToString(messages_.Texts());
    const QLPE_Event* e = FirstEvent(back);
    ASSERT_NE(e, nullptr);
    // The check follows pointers into the lesson's blocks, so it has to run before the lesson is
    // freed.
    c.check(*QLPE_Part(e));
    QLPE_LessonFree(&back);
  }
}

}  // namespace

namespace {

using LessonOldKeysTest = LessonTest;

// An old key sequence: a shorter header and keystrokes with the older
// 92-byte block for the panel and hotspot. From version 104 the block names
// them; before, the panel library names them by their indices.
TEST_F(LessonOldKeysTest, OldKeystrokesTakeTheirNamesFromTheBlockOrFromTheirIndices) {
  // The rows cover a name taken from the block, a name asked from the panel library by index, and
  // no library to ask. In the last case the names stay empty, but the indices 4 and 9 are still
  // kept.
  struct Case {
    int version;
    bool services;
    const char *panel, *hotspot;
  } const cases[] = {
      {109, true, "CDU", "EXEC"},
      {103, true, "PANEL4", "KEY4.9"},
      {103, false, "", ""},
  };
  for (const Case& c : cases) {
    LessonPanelServices& sv = QLPE_Keyseq.services;
    // The services are global, so they are copied whole here and put back right after the read.
    // That comes before the first ASSERT, so a failed one cannot leave the fakes installed for the
    // next row.
    const LessonPanelServices kept = sv;
    if (c.services) {
      sv.panelNameByIndex = [](int32_t i) {
        // Static because the function returns a pointer into the string, which must outlive the
        // call. The next call overwrites the text.
        static std::string name;
        name = "PANEL" + std::to_string(i);
        return name.c_str();
      };
      sv.hotspotNameByIndex = [](int32_t panel, int32_t hotspot) {
        static std::string name;
        name = "KEY" + std::to_string(panel) + "." + std::to_string(hotspot);
        return name.c_str();
      };
    }
    std::string header =
        std::string(1, 3) + I32(0) + std::string(1, 1) + I32(2) + I32(0) + I32(0);  // 18 bytes
    // The names stand in the block in every row. For version 103 the expected names are PANEL4 or
    // an empty one, never CDU, which shows that the reader passes over the block's names there.
    std::string old(92, '\0');
    old[0] = 4, old[2] = 9;  // panel and hotspot index
    std::memcpy(&old[9], "CDU", 3);
    std::memcpy(&old[26], "EXEC", 4);
    std::string key = std::string(1, 0) + std::string(1, 0) + std::string("EXEC") + std::string(251, '\0') +
                      I32(0) + I32(-1) + old + I32(0) + I32(0) + I32(0) + I32(0);
    std::string file = OldLessonFile(c.version, kKindKeySequence, header + key);
    // The part is the last thing in the file, so counting back the lengths of header and key from
    // the end finds its start.
    const size_t partStart = file.size() - header.size() - key.size();
    // The link is an offset from the start of the file, so it can be filled in only once the file
    // is built. It sits at byte 10 of the header, behind 1 + 4 + 1 + 4 bytes, and points 18 bytes
    // past the part's start.
    PutI32(&file, partStart + 10, static_cast<int32_t>(partStart + header.size()));  // the first keystroke
    QLPE_Lesson back;
    const int read = LessonReadBytes(file, Path("old.lpn").c_str(), &back);
    sv = kept;
    ASSERT_EQ(read, 1) << c.version << ::testing::PrintToString(messages_.Texts());
    const QLPE_Event* e = LessonPtr(LessonPtr(back.firstSegment)->firstEvent);
    const QLPE_KeySequence& keys = QLPE_Part(e)->keys;
    EXPECT_EQ(+keys.attempts, 2);
    const QLPE_Keystroke* k = LessonPtr(keys.first);
    ASSERT_NE(k, nullptr);
    EXPECT_STREQ(k->text, "EXEC");
    EXPECT_EQ(+k->panelIndex, 4);
    EXPECT_EQ(+k->hotspotIndex, 9);
    EXPECT_STREQ(k->panelName, c.panel) << c.version;
    EXPECT_STREQ(k->hotspotName, c.hotspot) << c.version;
    EXPECT_EQ(LessonPtr(k->next), nullptr);
    QLPE_LessonFree(&back);
  }
}

}  // namespace
