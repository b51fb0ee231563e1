// The lesson print-out and the resources list as lines of text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/editor/lesson_print.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_test_files.h"

namespace {

using LessonPrintTest = LessonTest;

// Keeps just the text, so a whole print-out can be compared with a list of strings in one check.
// Style and endsPage are lost here, so tests read those from the lines themselves.
std::vector<std::string> Texts(const std::vector<LessonPrintLine>& lines) {
  std::vector<std::string> out;
  for (const LessonPrintLine& l : lines) out.push_back(l.text);
  return out;
}

// The new event is in no list yet: the caller has to link it into a lesson, as a segment's event
// or as one of a test question's jumps, or free it.
QLPE_Event* Jump(const char* file) {
  QLPE_Event* jump = QLPE_EventAlloc(kKindJump);
  TextCopy(QLPE_Part(jump)->jump.fname, file);
  return jump;
}

// Each case allocates an event of its kind, gives it the same number, score and description, and
// lets fill write the fields of that kind. The print-out must then be three common lines followed
// by the lines of the case.
TEST_F(LessonPrintTest, EventsPrintTheirKindsLines) {
  struct Case {
    int kind;
    void (*fill)(QLPE_EventUnion* u);
    std::vector<std::string> lines;  // after the three common lines
  } const cases[] = {
      {kKindText,
       [](QLPE_EventUnion* u) {
         // The text mixes both line endings. "\r\n" must split the text without leaving a stray
         // character, the closing "\n" must not add an empty line, and $Speed$ is printed as
         // stored, not replaced by a value.
         TextCopy(u->text.text, "Speed $Speed$\r\nknots\n");
         u->text.display = 1;
         u->text.okButton = 1;
         u->text.x = 1, u->text.y = 2, u->text.dx = 3, u->text.dy = 4;
       },
       {"   Text string:", "   Speed $Speed$", "   knots", "   Screen message", "   OK button",
        "   X=1 Y=2 DX=3 DY=4"}},
      {kKindText,
       [](QLPE_EventUnion* u) { u->text.display = 0; },
       {"   Text string:", "   Lesson Plan message"}},
      {kKindGraphics,
       [](QLPE_EventUnion* u) {
         TextCopy(u->graphics.file, "a.bmp");
         // An effect other than none prints its speed behind the name, here "Fade in. Speed 7",
         // while effect 0 prints a bare "None".
         u->graphics.showEffect = 1, u->graphics.showSpeed = 7, u->graphics.hideEffect = 0;
       },
       {"   Image filename: a.bmp", "   There is not a frame", "   Display effects: Fade in. Speed 7",
        "   Remove effects: None", "   X=0 Y=0 DX=0 DY=0"}},
      {kKindRunExe,
       [](QLPE_EventUnion* u) {
         TextCopy(u->exe.program, "calc");
         TextCopy(u->exe.commandLine, "-x");
         u->exe.option = 2;
       },
       {"   EXE filename: calc", "   Command line: -x", "   Option: End the lesson immediately"}},
      // Stored bytes beyond the name tables print "?".
      {kKindRunExe,
       [](QLPE_EventUnion* u) { u->exe.option = 9; },
       {"   EXE filename: ", "   Command line: ", "   Option: ?"}},
      {kKindPointer, [](QLPE_EventUnion* u) { u->pointer.style = 200; }, {"   Style=?", "   X=0 Y=0"}},
      {kKindPause,
       [](QLPE_EventUnion* u) {
         u->pause.milliseconds = 5;
         // The number still prints when the unit has no name, so 5 with unit 3 gives "Pause=5
         // (?)".
         u->pause.timeUnit = 3;
       },
       {"   Pause=5 (?)", "   Don't prompt the user at the end"}},
      {kKindIcons,
       [](QLPE_EventUnion* u) { u->raw[2] = 1; },
       {"   Freeze=enable", "   Accel=enable", "   Flight Controls=disable", "   Ground Reset=enable",
        "   Resets/Freezes=enable"}},
      {kKindReturn, [](QLPE_EventUnion*) {}, {}},
  };
  for (const Case& c : cases) {
    QLPE_Event* e = QLPE_EventAlloc(c.kind);
    // The number and the score reappear in the common lines, as "[4]" behind the kind's name and
    // as "Score: 10".
    e->eventNumber = 4;
    e->score = 10;
    TextCopy(e->description, "desc");
    c.fill(QLPE_Part(e));
    // The name comes from QLPE_KindName, so this test fixes how the heading is built but not how a
    // kind is spelled.
    std::vector<std::string> expected = {"   " + std::string(QLPE_KindName(c.kind)) + "[4]",
                                         "   Description: desc", "   Score: 10"};
    // For kKindReturn nothing is added, which checks that such an event prints the three common
    // lines and no more.
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    const auto lines = LessonEventPrintLines(e);
    EXPECT_EQ(Texts(lines), expected) << c.kind;
    EXPECT_EQ(lines[0].style, LessonPrintStyle::kEvent);
    QLPE_EventFree(e);
  }
}

TEST_F(LessonPrintTest, EachSegmentEndsAPageAndAHelpComesFirstWithItsContent) {
  QLPE_Lesson lesson;
  NewLesson(&lesson, "p.lpn");
  QLPE_Segment* s1 = LessonPtr(lesson.firstSegment);
  QLPE_Event* help = QLPE_EventAlloc(kKindHelp);
  // The Help event holds a Return as its child and an End Lesson follows it in the segment. The
  // expected numbers 1, 2 and 3 show that a child is counted and printed before the event after
  // its parent.
  QLPE_SegmentAppendEvent(s1, help);
  QLPE_EventAppendChild(s1, help, QLPE_EventAlloc(kKindReturn));
  QLPE_SegmentAppendEvent(s1, QLPE_EventAlloc(kKindEndLesson));
  QLPE_Segment* s2 = QLPE_SegmentAlloc();
  // With 1 as the last argument the new segment goes behind the given one: the print-out lists s1,
  // s2 and s3 in that order.
  QLPE_SegmentInsert(s1, s2, 1);
  TextCopy(s2->label, "TWO");
  QLPE_Segment* s3 = QLPE_SegmentAlloc();
  QLPE_SegmentInsert(s2, s3, 1);
  // The insert calls are given segments and not the lesson, so the test itself points lastSegment
  // at the new end of the list.
  lesson.lastSegment = LessonRef(s3);
  const auto lines = LessonPrintLines(&lesson);
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{
                              "            " + Path("p.lpn"), "  Segment 1[] - ", "    Help[1] - (1)",
                              "   Return[2]", "   Description: ", "   Score: 0", "   End Lesson[3]",
                              "   Description: ", "   Score: 0", "  Segment 2[TWO] - ", "  Segment 3[] - "}));
  std::vector<size_t> pageEnds;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].endsPage) pageEnds.push_back(i);
  EXPECT_EQ(pageEnds, (std::vector<size_t>{8, 9, 10}));
  EXPECT_EQ(lines[0].style, LessonPrintStyle::kTitle);
  EXPECT_EQ(lines[1].style, LessonPrintStyle::kSegment);
  // The document (and a PDF file made of it) is named without blanks or folder.
  EXPECT_EQ(LessonPrintDocumentName(&lesson), "p");
  // The suffix is added as it stands, so its own blank stays in the name.
  EXPECT_EQ(LessonPrintDocumentName(&lesson, " resources"), "p resources");
  QLPE_LessonFree(&lesson);
}

// The second argument of LessonResources picks the group: 0 for bitmaps, 1 for audio files, 2 for
// lesson plans. Names come back in the order of the events and are not merged when they repeat.
TEST_F(LessonPrintTest, ResourcesListEveryNamedFileOncePerEvent) {
  QLPE_Lesson lesson;
  NewLesson(&lesson, "r.lpn");
  QLPE_Segment* s = LessonPtr(lesson.firstSegment);
  QLPE_Event* test = QLPE_EventAlloc(kKindTestQuestion);
  // Slots 0 and 3 are filled and the ones between stay empty, so the search must not stop at the
  // first empty jump. Both name a.lpn, which is therefore listed twice.
  QLPE_Part(test)->test.jumps[0] = LessonRef(Jump("a.lpn"));
  QLPE_Part(test)->test.jumps[3] = LessonRef(Jump("a.lpn"));
  QLPE_SegmentAppendEvent(s, test);
  QLPE_Event* audio = QLPE_EventAlloc(kKindAudio);
  TextCopy(QLPE_Part(audio)->audio.file, "s.wav");
  QLPE_SegmentAppendEvent(s, audio);
  QLPE_Event* text = QLPE_EventAlloc(kKindText);
  // A background picture of a Text event counts as a bitmap file too, although the event is not a
  // bitmap event.
  TextCopy(QLPE_Part(text)->text.backBitmap, "b.bmp");
  QLPE_SegmentAppendEvent(s, text);
  QLPE_SegmentAppendEvent(s, Jump("c.lpn"));
  EXPECT_EQ(LessonResources(&lesson, 0), (std::vector<std::string>{"b.bmp"}));
  EXPECT_EQ(LessonResources(&lesson, 1), (std::vector<std::string>{"s.wav"}));
  EXPECT_EQ(LessonResources(&lesson, 2), (std::vector<std::string>{"a.lpn", "a.lpn", "c.lpn"}));
  // Each group prints a heading, its names and an empty line, and the last group also ends with
  // that empty line.
  EXPECT_EQ(Texts(LessonResourcesPrintLines(&lesson)),
            (std::vector<std::string>{"            " + Path("r.lpn") + " - Resources", "     Bitmap Files",
                                      "b.bmp", "", "     Audio Files", "s.wav", "", "     Lesson Plan Files",
                                      "a.lpn", "a.lpn", "c.lpn", ""}));
  QLPE_LessonFree(&lesson);
}

}  // namespace
