// Lessons in memory: creation, numbering, copies and freeing.
#include <gtest/gtest.h>

#include <filesystem>

#include "exec/fixed_text.h"
#include "lesson/lesson_snapshots.h"
#include "lesson/lesson_test_files.h"

namespace {

using LessonModelTest = LessonTest;

// A new lesson is already usable: first, last and current all name the same single segment, so
// code that appends to the current segment needs no empty-lesson case.
TEST_F(LessonModelTest, ANewLessonHasOneSegmentNumberedOne) {
  QLPE_Lesson lesson;
  ASSERT_EQ(QLPE_LessonNew(&lesson), 1);
  const QLPE_Segment* s = LessonPtr(lesson.firstSegment);
  ASSERT_NE(s, nullptr);
  // The unary plus yields a temporary value, so the macro binds its reference to that copy and not
  // to the record's own field. The same form is used for record fields throughout these tests.
  EXPECT_EQ(+(LessonPtr(lesson.currentSegment)), s);
  EXPECT_EQ(+(LessonPtr(lesson.lastSegment)), s);
  EXPECT_EQ(+(s->number), 1);
  EXPECT_EQ(+(s->nextEventNumber), 1);
  EXPECT_EQ(+(lesson.version), 132);
  EXPECT_EQ(+(lesson.paramCount), 0);
  // The parameter block is allocated at its full room of 100 entries while paramCount is still 0,
  // so the block's size says nothing about how many parameters are in use.
  EXPECT_EQ(+(LessonBlockSize(LessonPtr(lesson.params))), 100 * sizeof(QLPE_LessonParam));
  QLPE_LessonFree(&lesson);
}

// Only the number after the last dot changes, and it counts as a whole number, not as a decimal
// fraction: "2.9" goes to "2.10". A nonzero second argument steps down, so "3.1" becomes "3.0".
TEST_F(LessonModelTest, NumberedNamesStepTheirLastNumber) {
  struct Case {
    const char* text;
    int down;
    const char* result;
  } const cases[] = {{"2.9", 0, "2.10"}, {"7", 0, "8"}, {"3.1", 1, "3.0"}, {"1.2.3", 0, "1.2.4"}};
  for (const Case& c : cases) EXPECT_STREQ(QLPE_NextNumberedName(c.text, c.down), c.result) << c.text;
}

// The rows build on one another, because the segment's counter carries over. Asking for 0 takes
// the counter. Asking for 1 when 1 is taken gives 2, and asking for 9, past the counter, gives 3.
TEST_F(LessonModelTest, InsertedEventsTakeFreeNumbers) {
  QLPE_Lesson lesson;
  NewLesson(&lesson);
  QLPE_Segment* s = LessonPtr(lesson.firstSegment);
  struct Case {
    int32_t asked;
    int32_t given;
    int32_t nextAfter;
  } const cases[] = {{0, 1, 2}, {1, 2, 3}, {9, 3, 4}, {0, 4, 5}};
  for (const Case& c : cases) {
    QLPE_Event* e = QLPE_EventAlloc(kKindText);
    e->eventNumber = c.asked;
    QLPE_SegmentAppendEvent(s, e);
    EXPECT_EQ(+(e->eventNumber), +(c.given)) << c.asked;
    EXPECT_EQ(+(s->nextEventNumber), +(c.nextAfter));
  }
  // A free number below the counter is kept and leaves the counter alone.
  QLPE_Event* first = LessonPtr(s->firstEvent);
  QLPE_Event* e = QLPE_EventAlloc(kKindText);
  // The number is overwritten directly, without going through the segment, so the counter stays at
  // 5 while 1 is no longer held by an event.
  first->eventNumber = 7;  // frees 1
  e->eventNumber = 1;
  QLPE_SegmentAppendEvent(s, e);
  EXPECT_EQ(+(e->eventNumber), 1);
  EXPECT_EQ(+(s->nextEventNumber), 5);
  // The outline follows the event's place, not its number: this is the fifth event at the top
  // level, although it carries number 1.
  EXPECT_STREQ(e->outline, "5");
  QLPE_LessonFree(&lesson);
}

// These events are never appended to a segment, so no lesson owns them and the test has to free
// each one itself at the end.
TEST_F(LessonModelTest, NewEventsTakeTheirKindsDefaults) {
  QLPE_Event* hotspot = QLPE_EventAlloc(kKindHotspot);
  const QLPE_HotspotPart& h = QLPE_Part(hotspot)->hotspot;
  EXPECT_EQ(+(h.pointCount), 4);
  EXPECT_EQ(+(LessonPtr(h.points)[2].x), 60);
  EXPECT_EQ(+(h.commentX), 25);
  EXPECT_EQ(+(h.commentValue), 1);
  EXPECT_STREQ(hotspot->kindName, "Hotspot");
  QLPE_Event* keys = QLPE_EventAlloc(kKindKeySequence);
  EXPECT_EQ(+(QLPE_Part(keys)->keys.speed), 3);
  EXPECT_EQ(+(QLPE_Part(keys)->keys.highlightInflateWidth), 5);
  QLPE_Event* display = QLPE_EventAlloc(kKindRichTextDisplay);
  EXPECT_EQ(+(QLPE_Part(display)->richDisplay.eventNumber), -1);
  QLPE_Event* graphics = QLPE_EventAlloc(kKindGraphics);
  EXPECT_EQ(+(QLPE_Part(graphics)->graphics.showEffect), 1);
  EXPECT_EQ(+(QLPE_Part(graphics)->graphics.hideSpeed), 10);
  QLPE_Event* trigger = QLPE_EventAlloc(kKindTrigger);
  EXPECT_EQ(+(LessonBlockSize(LessonPtr(QLPE_Part(trigger)->trigger.components))),
            12 * sizeof(QLPE_TrigComp));
  for (QLPE_Event* e : {hotspot, keys, display, graphics, trigger}) QLPE_EventFree(e);
}

TEST_F(LessonModelTest, CopiesAreDeepAndSnapshotsTakeNewNumbers) {
  QLPE_Lesson lesson;
  NewLesson(&lesson);
  QLPE_Segment* s = LessonPtr(lesson.firstSegment);
  // One filled event of each kind goes in, so the copy has to handle every kind's own part. The
  // Help event after the loop adds a parent with a child.
  for (int kind = 1; kind <= kLessonKindCount; ++kind) AddFilledEvent(s, kind, dir_.Str());
  QLPE_Event* help = QLPE_EventAlloc(kKindHelp);
  QLPE_SegmentAppendEvent(s, help);
  QLPE_EventAppendChild(s, help, QLPE_EventAlloc(kKindText));
  QLPE_Segment* copy = QLPE_SegmentAlloc();
  // The counter is read before the copy, since copying a snapshot event uses up a number: the copy
  // takes this value and the engine moves on by one.
  const int32_t counter = QLPE_Engine.snapshotCounter;
  ASSERT_EQ(QLPE_SegmentCopy(copy, s), 1);
  // The copy's snapshot is a new file with the same bytes.
  const QLPE_Event* snap = LessonPtr(copy->firstEvent);
  while (snap->kind != kKindSnapShot) snap = LessonPtr(snap->next);
  EXPECT_EQ(+(QLPE_Part(snap)->snap.snapshot), counter);
  EXPECT_EQ(+(QLPE_Engine.snapshotCounter), counter + 1);
  // The expected name puts two zeros before the counter, so a one-digit counter gives a
  // three-digit extension.
  EXPECT_EQ(dir_.Read("scratch/snap.00" + std::to_string(counter)), "snapshot bytes");
  // Written out, the copy and the source are the same bytes but for the snapshot.
  QLPE_Lesson other;
  NewLesson(&other);
  // The segment that came with the new lesson is freed first, because the next line overwrites all
  // three references to it. From then on this lesson owns the copy.
  QLPE_SegmentFree(LessonPtr(other.firstSegment));
  other.firstSegment = other.lastSegment = other.currentSegment = LessonRef(copy);
  EXPECT_EQ(Bytes(&other), Bytes(&lesson));
  // Freeing the source leaves the copy whole.
  QLPE_LessonFree(&lesson);
  // The last event is the Text child of the Help event. Going up to its parent and down again
  // reads both links inside the copy, which would fail if either still led into the freed source.
  EXPECT_EQ(+(LessonPtr(LessonPtr(LessonPtr(copy->lastEvent)->parent)->firstChild)->kind), kKindText);
  QLPE_LessonFree(&other);
}

// The two hotspots own different things beforehand: the source has a jump and no graphics, the
// destination graphics and no jump. One copy thus shows both a gained and a dropped owned event.
TEST_F(LessonModelTest, CopyingAHotspotMendsItsOwnedEvents) {
  QLPE_Event* source = QLPE_EventAlloc(kKindHotspot);
  QLPE_Part(source)->hotspot.jump = LessonRef(QLPE_EventAlloc(kKindJump));
  QLPE_Event* dest = QLPE_EventAlloc(kKindHotspot);
  QLPE_Part(dest)->hotspot.graphics = LessonRef(QLPE_EventAlloc(kKindGraphics));
  ASSERT_EQ(QLPE_EventCopy(dest, source), 1);
  EXPECT_NE(LessonPtr(QLPE_Part(dest)->hotspot.jump), nullptr);
  // The jump must be a separate event, because both hotspots are freed below and a shared one
  // would be freed twice.
  EXPECT_NE(LessonPtr(QLPE_Part(dest)->hotspot.jump), LessonPtr(QLPE_Part(source)->hotspot.jump));
  EXPECT_EQ(+(LessonPtr(QLPE_Part(dest)->hotspot.graphics)), nullptr);
  QLPE_EventFree(source);
  QLPE_EventFree(dest);
}

// The tree is top with children a and b, and below a the chain deep and then a Menu event.
// Deleting a must take that chain along and leave b as first child.
TEST_F(LessonModelTest, DeletingAFirstChildPromotesItsSibling) {
  QLPE_Lesson lesson;
  NewLesson(&lesson);
  QLPE_Segment* s = LessonPtr(lesson.firstSegment);
  QLPE_Event* top = QLPE_EventAlloc(kKindHelp);
  QLPE_SegmentAppendEvent(s, top);
  QLPE_Event* a = QLPE_EventAlloc(kKindHelp);
  QLPE_Event* b = QLPE_EventAlloc(kKindText);
  QLPE_EventAppendChild(s, top, a);
  QLPE_EventAppendChild(s, top, b);
  QLPE_Event* deep = QLPE_EventAlloc(kKindHelp);
  QLPE_EventAppendChild(s, a, deep);
  QLPE_EventAppendChild(s, deep, QLPE_EventAlloc(kKindMenu));
  EXPECT_STREQ(b->outline, "1.2");
  QLPE_EventDelete(a);  // with its two levels below
  // With a gone, b has to take over both roles: the parent's firstChild names it, and its own
  // previous link is cleared so that nothing leads back to freed memory.
  EXPECT_EQ(+(LessonPtr(top->firstChild)), b);
  EXPECT_EQ(+(LessonPtr(b->parent)), top);
  EXPECT_EQ(+(LessonPtr(b->previous)), nullptr);
  QLPE_LessonFree(&lesson);
}

TEST_F(LessonModelTest, KeystrokesLinkAsTheirKindsSay) {
  QLPE_Keystroke* key = QLPE_KeystrokeAlloc(0);
  EXPECT_EQ(+(key->snapshot), -1);
  EXPECT_EQ(+(key->panelIndex), -1);
  EXPECT_EQ(+(key->byte277), 255);
  QLPE_Keystroke* snap = QLPE_KeystrokeAlloc(1);
  QLPE_Keystroke* branch = QLPE_KeystrokeAlloc(2);
  QLPE_Keystroke* branch2 = QLPE_KeystrokeAlloc(2);
  // The kind of the left keystroke picks the link. Kind 0 joins through next, kind 1 takes a
  // branch through right, and a branch joined to a branch goes through next with its level one
  // higher.
  QLPE_KeystrokeLink(key, snap);
  EXPECT_EQ(+(LessonPtr(key->next)), snap);
  QLPE_KeystrokeLink(snap, branch);
  EXPECT_EQ(+(LessonPtr(snap->right)), branch);
  EXPECT_EQ(+(branch->branchLevel), 1);
  QLPE_KeystrokeLink(branch, branch2);
  EXPECT_EQ(+(LessonPtr(branch->next)), branch2);
  EXPECT_EQ(+(branch2->branchLevel), 2);
  // Only first is set and current stays null, so the copy has to find its own current keystroke.
  // It is expected at the last one reached, the second branch.
  QLPE_KeySequence keys{};
  keys.first = LessonRef(key);
  QLPE_KeySequence copy{};
  ASSERT_EQ(QLPE_KeySequenceCopy(&copy, &keys), 1);
  // The path follows the links made above: key, next to snap, right to the first branch. The
  // copied branch's next must then lead to the level 2 branch.
  const QLPE_Keystroke* c = LessonPtr(LessonPtr(LessonPtr(copy.first)->next)->right);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(+(LessonPtr(c->next)->branchLevel), 2);
  EXPECT_EQ(+(LessonPtr(copy.current)), +(LessonPtr(c->next)));
  QLPE_KeySequenceFree(&keys);
  QLPE_KeySequenceFree(&copy);
}

}  // namespace
