/*
 * Sets up the ground the lesson tests stand on and makes the lessons, events and old-format bytes
 * they use. The fixture points the shared engine state at a temporary folder and compares the
 * count of live lesson blocks before and after a test, so whatever a test allocates has to be
 * released before the base destructor runs. AddFilledEvent allocates an event, fills its part
 * according to its kind and hands it to a segment. OldLessonFile goes the other way and lays out
 * raw bytes, patching offsets in with PutI32 once the position of the next record is known.
 */
#include "lesson/lesson_test_files.h"

#include <cstring>
#include <filesystem>

#include "exec/fixed_text.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_snapshots.h"

LessonTest::LessonTest() {
  QLPE_Engine = LessonEngine{};
  std::filesystem::create_directories(dir_ / "scratch");
  QLPE_Engine.scratchFolder = Path("scratch");
  QLPE_Engine.lessonFolder = dir_.Str();
  QLPE_Engine.recentFile = Path("settings/recent-lessons.cfg");
  QLPE_Engine.triggerDefinitions = 4;
  QLPE_Engine.lessonOpen = true;
  // Counted last, so blocks alive before the test belong to the baseline and are not charged to
  // it.
  blocksBefore_ = LessonLiveBlocks();
}

// Runs after the destructors of derived fixtures, which can therefore still free their lessons
// before the count is compared.
LessonTest::~LessonTest() {
  EXPECT_EQ(LessonLiveBlocks(), blocksBefore_) << "lesson blocks left behind";
  // The engine is shared by the tests of the process; without this reset the next user would see
  // this test's folders.
  QLPE_Engine = LessonEngine{};
}

// Returns void because ASSERT_EQ needs it. A failed assertion leaves this method only, and the
// caller runs on. The caller frees the lesson, or the block count in the destructor fails.
void LessonTest::NewLesson(QLPE_Lesson* lesson, const std::string& name) {
  ASSERT_EQ(QLPE_LessonNew(lesson), 1);
  // Makes the parent folder but not the lesson file: "les/a/lesson.lpn" gives the folder les/a.
  std::filesystem::create_directories((dir_ / name).parent_path());
  TextCopy(lesson->fileName, Path(name));
}

std::string LessonTest::Bytes(QLPE_Lesson* lesson) {
  std::string bytes;
  // EXPECT rather than ASSERT, since the method returns a value; after a failure the caller gets
  // whatever the writer left in the string.
  EXPECT_EQ(LessonWriteBytes(lesson, &bytes), 1);
  return bytes;
}

std::string I32(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

int32_t I32At(const std::string& bytes, size_t offset) {
  int32_t v = 0;
  // A number that would run past the end reads as 0 instead of failing: in 10 bytes, offset 6 is
  // the last one read. memcpy also allows odd offsets.
  if (offset + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

// Overwrites in place and does not lengthen the string, so offset + 4 must lie within it.
void PutI32(std::string* bytes, size_t offset, int32_t v) { std::memcpy(&(*bytes)[offset], &v, 4); }

namespace {

// The jump is in no segment. The caller stores its reference in the part it belongs to, such as a
// menu selection or a hotspot.
QLPE_Event* NewJump(const char* label) {
  QLPE_Event* jump = QLPE_EventAlloc(kKindJump);
  TextCopy(QLPE_Part(jump)->jump.label, label);
  return jump;
}

}  // namespace

QLPE_Event* AddFilledEvent(QLPE_Segment* segment, int kind, const std::string& folder) {
  QLPE_Event* e = QLPE_EventAlloc(kind);
  QLPE_EventUnion* u = QLPE_Part(e);
  e->score = kind * 10;
  std::snprintf(e->description, sizeof e->description, "event of kind %d", kind);
  // The limit of 255 is passed by hand because a bare pointer no longer carries the size of its
  // array.
  auto file = [&](char* field, const char* name) { TextCopy(field, 255, folder + "/" + name); };
  switch (kind) {
    case kKindText:
      TextCopy(u->text.text, "Set the MCP altitude to $ALT$ and press ALT HOLD.");
      u->text.x = 120, u->text.y = 80, u->text.dx = 400, u->text.dy = 120;
      u->text.font.height = -16;
      TextCopy(u->text.font.faceName, "Sans");
      file(u->text.backBitmap, "pic/back.bmp");
      break;
    case kKindBitmap:
      file(u->bitmap.file, "pic/cdu.bmp");
      u->bitmap.frame = 1, u->bitmap.x = 5, u->bitmap.y = 6, u->bitmap.dx = 70, u->bitmap.dy = 80;
      break;
    case kKindAudio:
      file(u->audio.file, "sound/brief.wav"), u->audio.wait = 1;
      break;
    case kKindVideo:
      file(u->video.file, "video/takeoff.avi"), u->video.x = 3, u->video.controls = 1;
      break;
    case kKindSnapShot: {
      QLPE_SnapCounterStart();
      // The file and the part use the same number: with the counter at 5, file 5 is written, the
      // part stores 5 and the counter goes to 6.
      const int32_t n = QLPE_Engine.snapshotCounter++;
      std::FILE* f = std::fopen(QLPE_SnapFileName(n).c_str(), "wb");
      std::fputs("snapshot bytes", f);
      std::fclose(f);
      u->snap.snapshot = n;
      u->snap.simulationOnly = 1;
      break;
    }
    case kKindPause:
      u->pause.milliseconds = 3000, u->pause.timeUnit = 0, u->pause.isPrompt = 1;
      u->pause.waitForEvent = 1, u->pause.eventId = 2, u->pause.waitSinceStarted = 1;
      break;
    case kKindWindowsMessage:
      u->message.id = 0x111, u->message.wParam = 7, TextCopy(u->message.lParam, "x");
      break;
    case kKindHighlightedArea:
      u->highlight.colour = 0xFF, u->highlight.x = 10, u->highlight.dy = 9;
      break;
    case kKindPointer:
      u->pointer.style = 2, u->pointer.x = 300, u->pointer.y = 200;
      break;
    case kKindFlightAction:
      u->raw[0] = 1, u->raw[4] = 1;
      break;
    case kKindRunExe:
      file(u->exe.program, "tools/run"), TextCopy(u->exe.commandLine, "-x"), u->exe.option = 1;
      break;
    case kKindIcons:
      u->raw[0] = 1, u->raw[6] = 1;
      break;
    case kKindJump: {
      QLPE_JumpPart& j = u->jump;
      file(j.fname, "quiz.lpn");
      TextCopy(j.label, "START");
      j.restoreScreen = 1, j.eventId = 3;
      // The part keeps a reference and a separate count, so the count set below must match the
      // number of elements allocated here.
      auto* set = LessonNew<QLPE_LmsSetValue>(2);
      TextCopy(set[0].name, "cmi.score"), TextCopy(set[0].value, "SCORE");
      TextCopy(set[1].name, "cmi.status");  // an empty value
      j.lmsSet = LessonRef(set), j.lmsSetCount = 2;
      auto* get = LessonNew<QLPE_LmsGetValue>(1);
      TextCopy(get[0].name, "cmi.name"), TextCopy(get[0].param, "NAME");
      j.lmsGet = LessonRef(get), j.lmsGetCount = 1;
      break;
    }
    case kKindTrigger:
    case kKindMonitor: {
      QLPE_TriggerPart& t = u->trigger;
      // The component array comes with the event, unlike the jump's lists above, so it is filled
      // in place. In the expression, A means the first component and B the second.
      auto* comps = LessonPtr(t.components);
      t.count = 2;
      comps[0].index = 1, TextCopy(comps[0].value, "10000"), comps[0].tolerance = 50, comps[0].relation = 2;
      TextCopy(comps[0].name, "ALTITUDE");
      comps[1].index = 4, TextCopy(comps[1].value, "1"), TextCopy(comps[1].name, "AP ENGAGED");
      TextCopy(t.expression, "A & B");
      // Both kinds share the trigger part, but the flags and the nested jump are filled for a
      // Monitor alone.
      if (kind == kKindMonitor) {
        t.isMaintain = 1, t.isCheckOnce = 1;
        t.jump = LessonRef(NewJump("RECOVER"));
      }
      break;
    }
    case kKindKeySequence: {
      QLPE_KeySequence& k = u->keys;
      k.interactive = 1, k.attempts = 3;
      QLPE_Keystroke* a = QLPE_KeystrokeAlloc(0);
      TextCopy(a->text, "EXEC"), TextCopy(a->panelName, "CDU"), TextCopy(a->hotspotName, "EXEC");
      QLPE_Keystroke* b = QLPE_KeystrokeAlloc(1);  // a branch snapshot without file
      QLPE_Keystroke* c = QLPE_KeystrokeAlloc(2);
      TextCopy(c->text, "branch");
      QLPE_Keystroke* d = QLPE_KeystrokeAlloc(0);
      TextCopy(d->text, "after");
      k.first = LessonRef(a);
      // Links a to b, then b to c and to d, so b has two successors and the order of the calls is
      // the order of the branches.
      QLPE_KeystrokeLink(a, b);
      QLPE_KeystrokeLink(b, c);
      QLPE_KeystrokeLink(b, d);
      // Differs from first, so a test can tell when the two references are mixed up.
      k.current = LessonRef(d);
      break;
    }
    case kKindTestQuestion: {
      QLPE_TestQuestionPart& t = u->test;
      TextCopy(t.question, "What does VNAV PTH mean?");
      TextCopy(t.answers[0], "Path descent");
      TextCopy(t.answers[1], "");  // an empty answer
      TextCopy(t.answers[2], "Speed climb");
      t.right = 0, t.x = 40, t.y = 50;
      // Slots 0 and 1 stay without a jump, so a copy has to keep the position and not merely the
      // jumps present.
      t.jumps[2] = LessonRef(NewJump("REVIEW"));
      break;
    }
    case kKindTerminate:
      u->terminate.eventNumber = 1, u->terminate.segmentHelp = 0;
      break;
    case kKindMenu: {
      QLPE_MenuPart& m = u->menu;
      file(m.file, "pic/menu.bmp");
      file(m.bullet, "pic/bullet.bmp");
      m.x = 100, m.y = 120, m.spacing = 4, m.isTest = 1, m.correct = 2;
      TextCopy(m.text, "Where next?");
      QLPE_MenuSelection* last = nullptr;
      for (const char* label : {"QUIZ", "", "END"}) {
        QLPE_MenuSelection* s = QLPE_MenuSelectionAlloc();
        std::snprintf(s->text, sizeof s->text, "Go to %s", label[0] ? label : "nowhere");
        // The empty label gives "Go to nowhere" without a jump, a selection in the middle of the
        // chain that leads to no place.
        if (label[0]) s->jump = LessonRef(NewJump(label));
        // The first selection has no predecessor and becomes the head; the later ones are linked
        // behind the one before.
        if (last) {
          QLPE_MenuSelectionLink(&m, last, s, 1);
        } else {
          m.first = LessonRef(s);
        }
        last = s;
      }
      break;
    }
    case kKindWinKeys: {
      for (int i = 0; i < 2; ++i) {
        QLPE_WinKeystroke* k = QLPE_WinKeystrokeAlloc();
        k->values[0] = 65 + i;
        TextCopy(k->text, i ? "B" : "A");
        QLPE_WinKeySequenceAppend(&u->winKeys, k);
      }
      break;
    }
    case kKindLessonMenu:
      file(reinterpret_cast<char*>(u->raw), "menu.lpn");
      break;
    case kKindCustom:
      TextCopy(reinterpret_cast<char*>(u->raw), 255, "custom");
      break;
    case kKindRichText: {
      // The first text block comes with the event; the second is allocated here and chained on by
      // hand.
      QLPE_RichTextBlock* a = LessonPtr(u->rich.first);
      QLPE_RichTextBlockSetText(a, "{\\rtf1\\fs24 First}", 19);
      a->left = 1, a->right = 2, a->top = 3, a->bottom = 4;
      QLPE_RichTextBlock* b = QLPE_RichTextBlockAlloc();
      QLPE_RichTextBlockSetText(b, "{\\rtf1 Second page}", 19);
      a->next = LessonRef(b);
      u->rich.x = 20, u->rich.y = 30;
      file(u->rich.file, "rich/page.rtf");
      break;
    }
    case kKindRichTextDisplay:
      u->richDisplay.page = 1, u->richDisplay.eventNumber = 4;
      break;
    case kKindCmiReport:
      TextCopy(reinterpret_cast<char*>(u->raw), 255, "report line");
      break;
    case kKindStudentReport:
      u->raw[0] = 1;
      break;
    case kKindTimer:
      u->timer.seconds = 90, u->timer.x = 11, u->timer.y = 12;
      break;
    case kKindWpdPanning:
      TextCopy(u->wpd.panel, "OVERHEAD"), u->wpd.speed = 3, u->wpd.x = 100;
      break;
    case kKindGraphics:
      file(u->graphics.file, "pic/arrow.gif");
      u->graphics.x = 7, u->graphics.tolerance = 5, u->graphics.move = 1, u->graphics.moveLoop = 1;
      break;
    case kKindLayout:
      file(u->layout.file, "layout.cfg"), TextCopy(u->layout.layout, "TAKEOFF");
      break;
    case kKindPanel:
      TextCopy(u->panel.name, "MCP"), u->panel.scaleX = 0.5, u->panel.scaleY = 0.5;
      break;
    case kKindHotspot: {
      QLPE_HotspotPart& h = u->hotspot;
      h.type = 1;
      h.pointCount = kHotspotMaxPoints;
      QLPE_HotspotPoint* p = LessonPtr(h.points);
      // Gives each point its own pair, point 3 being (3, 997), and fills the array to its limit so
      // that a lost or swapped point shows.
      for (int i = 0; i < kHotspotMaxPoints; ++i) p[i] = {i, 1000 - i};
      TextCopy(h.comment, "Press here");
      h.jump = LessonRef(NewJump("HOT"));
      // This graphics event hangs from the hotspot and is not appended to the segment.
      QLPE_Event* g = QLPE_EventAlloc(kKindGraphics);
      file(QLPE_Part(g)->graphics.file, "pic/ring.gif");
      h.graphics = LessonRef(g);
      break;
    }
    case kKindAnimation:
      file(u->animation.file, "pic/anim.gif"), u->animation.loop = 1;
      break;
    case kKindSetValue:
      TextCopy(u->lmsSet.name, "ALT"), TextCopy(u->lmsSet.value, "10000");
      break;
    case kKindLmsSetValue:
      TextCopy(u->lmsSet.name, "cmi.core"), TextCopy(u->lmsSet.value, "");
      break;
    case kKindLmsGetValue:
      TextCopy(u->lmsGet.name, "cmi.id"), TextCopy(u->lmsGet.param, "ID");
      break;
    case kKindParamValue:
      TextCopy(u->lmsGet.name, "ALT");
      break;
    case kKindDimPanels: {
      auto* names = LessonNew<QLPE_PanelName>(2);
      TextCopy(names[0].name, "MCP"), TextCopy(names[1].name, "EFIS");
      u->dim.names = LessonRef(names), u->dim.count = 2, u->dim.percent = 40;
      break;
    }
    // A kind without a case is still appended, with its score and description alone.
    default:
      break;
  }
  QLPE_SegmentAppendEvent(segment, e);
  return e;
}

std::string OldLessonFile(int version, int kind, const std::string& part) {
  std::string f = "VKTLPEv1.0";
  f += static_cast<char>(version);
  f += std::string(80, '\0');  // title to the reserved bytes
  // Later versions carry more ahead of the block. It starts at byte 91 for version 102, 346 for
  // 109, 601 for 114, 609 for 127 and 641 for 132.
  if (version >= 109) f += std::string(255, '\0');
  if (version >= 114) f += std::string(255, '\0');
  if (version >= 127) f += I32(96) + I32(96);
  if (version >= 132) f += std::string(32, '\0');
  const size_t block = f.size();
  f += std::string(2821, '\0');
  if (version >= 125) f += I32(0);
  // Stores where the segment begins. It has to follow the extra number of version 125, or the
  // offset would be four bytes short; version 102 gives 91 + 2821 = 2912.
  PutI32(&f, block + 4, static_cast<int32_t>(f.size()));
  const size_t segment = f.size();
  std::string seg(538, '\0');
  PutI32(&seg, 0, 2), PutI32(&seg, 4, 1);
  f += seg;
  // Without an event the offset at byte 530 of the segment stays zero.
  if (kind == 0) return f;
  // The event comes right behind the segment's 538 bytes, at 3450 for version 102.
  PutI32(&f, segment + 530, static_cast<int32_t>(f.size()));
  std::string event(version < 102 ? 548 : 1049, '\0');
  event[0] = static_cast<char>(kind);
  PutI32(&event, 515, 1);
  // The part is appended as given, so the caller must lay it out as that version stores it.
  f += event + part;
  return f;
}

// The same seed gives the same bytes, and a shorter result is the beginning of a longer one. Up to
// 5000 bytes are all letters, so the seed matters only beyond that.
std::string CabinetTestBytes(size_t n, uint32_t seed) {
  std::string s(n, '\0');
  uint32_t x = seed;
  for (size_t i = 0; i < n; ++i) {
    // Unsigned arithmetic wraps at 32 bits by definition. The sequence advances under the letters
    // too, so a noise byte depends on its position and the seed.
    x = x * 1103515245u + 12345u;
    // Half text that compresses, half bytes that do not.
    s[i] = (i / 5000) % 2 ? static_cast<char>(x >> 24) : static_cast<char>('a' + i % 23);
  }
  return s;
}
