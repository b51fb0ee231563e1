/*
 * Turns a lesson into styled text lines for printing and lists the files its events name.
 * LessonPrintLines walks the segments in order and appends each event's heading, description and
 * score, followed by the lines KindLines picks for its kind; Out collects them in a vector owned
 * by the caller. LessonResources makes a similar walk but gathers file names by tab: 0 for images
 * and text files, 1 for audio, 2 for jump targets. Links between records are resolved through
 * LessonPtr, and the lesson is only read.
 */
#include "lesson/editor/lesson_print.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "exec/fixed_text.h"
#include "lesson/editor/lesson_tree.h"
#include "lesson/lesson_expression.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"

namespace {

// The attribute makes the compiler check the arguments against the format string; it stands on a
// separate declaration because GCC does not accept it in this position on a definition.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  // Longer output is cut at 1399 characters plus the terminator instead of running past the
  // buffer.
  char buffer[1400];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// Taking the array by reference keeps its size in the type; a plain pointer would not compile
// here.
template <size_t N>
std::string Field(const char (&text)[N]) {
  return std::string(TextView(text));
}

// A name of a table indexed by a stored byte: "?" when out of range.
template <size_t N>
const char* Name(const char* const (&table)[N], int index) {
  // An index equal to the table size is already outside: kPauseUnits has three entries, so 2 gives
  // "msec" and 3 gives "?".
  return index >= 0 && index < static_cast<int>(N) ? table[index] : "?";
}

// The position in the table is the stored style value, 0 for North up to 8 for Custom, so entries
// must not be reordered. The same holds for the two tables below.
const char* const kPointerStyles[] = {"North",     "South",     "East",      "West",  "Norteast",
                                      "Northwest", "Southeast", "Southwest", "Custom"};
const char* const kPauseUnits[] = {"sec", "min", "msec"};
const char* const kExeOptions[] = {"Wait for EXE to return, then continue the lesson", "Continue immediately",
                                   "End the lesson immediately",
                                   "Terminate the program before execution of EXE"};

// Holds only a pointer to the vector, which must outlive it.
struct Out {
  std::vector<LessonPrintLine>* lines;
  void Add(const std::string& text, LessonPrintStyle style = LessonPrintStyle::kPlain) {
    lines->push_back({style, text, false});
  }
  void Place(int32_t x, int32_t y, int32_t dx, int32_t dy) {
    Add(Format("   X=%d Y=%d DX=%d DY=%d", x, y, dx, dy));
  }
  // A text as printed lines: carriage returns dropped, no empty last line.
  void Text(const char* text, size_t size) {
    // strnlen keeps the read inside the field when the text fills it without a terminator.
    std::string t(text, strnlen(text, size));
    std::string line;
    // Runs one step past the last character so that a final line without a newline is flushed too.
    // "a\r\nb" gives two lines, "a\n" only one, while an empty line in the middle is kept.
    for (size_t i = 0; i <= t.size(); ++i) {
      if (i == t.size() || t[i] == '\n') {
        if (i < t.size() || !line.empty()) Add("   " + line);
        line.clear();
      } else if (t[i] != '\r') {
        line += t[i];
      }
    }
  }
  // Takes the event that carries the jump: the printed event itself, or the one a monitor or a
  // test answer refers to.
  void Jump(const QLPE_Event* jump) {
    const QLPE_EventUnion* u = QLPE_Part(jump);
    if (!u) return;
    Add("   Jump filename: " + Field(u->jump.fname));
    Add("   Jump segment: " + Field(u->jump.label));
    Add(u->jump.isReturn ? "   Return after jump" : "   Don't return after jump");
  }
  void Components(const QLPE_TriggerPart& t) {
    Add(Format("   Number of components: %d", static_cast<int>(t.count)));
    const QLPE_TrigComp* comps = LessonPtr(t.components);
    // The count is stored apart from the block, so the loop is also held to the whole records that
    // fit in the block. With a count of 10 and room for 4, four are printed, though the line above
    // still says 10.
    for (int i = 0; comps && i < t.count && i < static_cast<int>(LessonBlockSize(comps) / sizeof *comps);
         ++i) {
      const QLPE_TrigComp& c = comps[i];
      // Indexed by the stored relation: 0 is equal, 1 greater, 2 less; another value prints as
      // "?".
      const char* relations[] = {" = ", " > ", " < "};
      std::string text =
          QLPE_TrigCompLetters(i) + " " + Field(c.name) + Name(relations, c.relation) + Field(c.value);
      Add("   " + text);
    }
  }
  // 1 is a fade in and 2 a fade out; another value prints "None", and the speed is then left out.
  void Effect(const char* head, int32_t effect, int32_t speed) {
    if (effect == 1) {
      Add(Format("%sFade in. Speed %d", head, speed));
    } else if (effect == 2) {
      Add(Format("%sFade out. Speed %d", head, speed));
    } else {
      Add(std::string(head) + "None");
    }
  }
};

// The kind decides which member of the union is valid, so each case may read only its own part.
// Kinds without a case, such as Help, Menu or Hotspot, add nothing here.
void KindLines(Out& o, const QLPE_Event* event) {
  const QLPE_EventUnion* u = QLPE_Part(event);
  if (!u) return;
  switch (event->kind) {
    case kKindText: {
      const QLPE_TextPart& t = u->text;
      o.Add("   Text string:");
      o.Text(t.text, sizeof t.text);
      // Position and button apply to a screen message only; with display 0 neither is printed.
      if (t.display != 0) {
        o.Add("   Screen message");
        o.Add(t.okButton ? "   OK button" : "   No OK button");
        o.Place(t.x, t.y, t.dx, t.dy);
      } else {
        o.Add("   Lesson Plan message");
      }
      break;
    }
    case kKindBitmap:
      o.Add("   Bitmap filename: " + Field(u->bitmap.file));
      o.Add(u->bitmap.frame ? "   There is a frame" : "   There is not a frame");
      o.Place(u->bitmap.x, u->bitmap.y, u->bitmap.dx, u->bitmap.dy);
      break;
    case kKindAudio:
      o.Add("   Audio filename: " + Field(u->audio.file));
      o.Add(u->audio.wait ? "   Wait for audio to finish" : "   Don't wait for audio to finish");
      break;
    case kKindVideo:
      o.Add("   Video filename: " + Field(u->video.file));
      o.Add(u->video.wait ? "   Wait for audio to finish" : "   Don't wait for audio to finish");
      o.Place(u->video.x, u->video.y, u->video.dx, u->video.dy);
      break;
    case kKindSnapShot:
      o.Add(Format("   Snap index=%d", static_cast<int>(u->snap.snapshot)));
      break;
    case kKindPause:
      // The stored number goes out as it is, with the unit name beside it; nothing is converted
      // here.
      o.Add(Format("   Pause=%d (%s)", static_cast<int>(u->pause.milliseconds),
                   Name(kPauseUnits, u->pause.timeUnit)));
      o.Add(u->pause.isPrompt ? "   Prompt the user at the end" : "   Don't prompt the user at the end");
      break;
    case kKindWindowsMessage:
      o.Add(Format("   Message=%d, wParam=%ld lParam=%s", static_cast<int>(u->message.id),
                   static_cast<long>(u->message.wParam), Field(u->message.lParam).c_str()));
      break;
    case kKindHighlightedArea:
      o.Add(Format("   Width=%d", u->highlight.lineWidth));
      o.Place(u->highlight.x, u->highlight.y, u->highlight.dx, u->highlight.dy);
      break;
    case kKindPointer:
      o.Add(Format("   Style=%s", Name(kPointerStyles, u->pointer.style)));
      o.Add(Format("   X=%d Y=%d", static_cast<int>(u->pointer.x), static_cast<int>(u->pointer.y)));
      break;
    case kKindFlightAction: {
      // Read as raw bytes: the first three are switches, where nonzero means On, and the next two
      // are printed as numbers.
      const uint8_t* f = u->raw;
      o.Add(f[0] ? "   Freeze=On" : "   Freeze=Off");
      o.Add(f[1] ? "   Accel x10=On" : "   Accel x10=Off");
      o.Add(f[2] ? "   Takeoff=On" : "   Takeoff=Off");
      o.Add(Format("   Ground Reset=%d", f[3]));
      o.Add(Format("   IRS Align=%d", f[4]));
      break;
    }
    case kKindRunExe:
      o.Add("   EXE filename: " + Field(u->exe.program));
      o.Add("   Command line: " + Field(u->exe.commandLine));
      o.Add(Format("   Option: %s", Name(kExeOptions, u->exe.option)));
      break;
    case kKindIcons: {
      const char* names[] = {"Freeze", "Accel", "Flight Controls", "Ground Reset", "Resets/Freezes"};
      // A nonzero byte disables the icon, so 0 prints "enable".
      for (int i = 0; i < 5; ++i) o.Add(Format("   %s=%s", names[i], u->raw[i] ? "disable" : "enable"));
      break;
    }
    case kKindJump:
      o.Jump(event);
      break;
    case kKindTrigger:
      o.Add("   Trigger expression: " + Field(u->trigger.expression));
      o.Components(u->trigger);
      break;
    case kKindKeySequence: {
      o.Add(Format("   Keystroke speed=%d", u->keys.speed));
      if (u->keys.interactive) {
        o.Add(Format("   Interactive sequence, number of attempts=%d", static_cast<int>(u->keys.attempts)));
      } else {
        o.Add("   Noninteractive sequence");
      }
      o.Add("   Keystrokes:");
      for (const QLPE_Keystroke* k = LessonPtr(u->keys.first); k; k = LessonPtr(k->next))
        o.Add("   " + Field(k->text));
      break;
    }
    case kKindMonitor:
      // A monitor keeps its expression and components in the same part as a trigger, and adds an
      // optional jump with its maintain flag.
      o.Add("   Monitor expression: " + Field(u->trigger.expression));
      o.Components(u->trigger);
      if (const QLPE_Event* jump = LessonPtr(u->trigger.jump)) {
        o.Jump(jump);
        o.Add(u->trigger.isMaintain ? "   Maintain the monitor after jump"
                                    : "   Don't maintain the monitor after jump");
      } else {
        o.Add("   No jump");
      }
      break;
    case kKindTestQuestion: {
      const QLPE_TestQuestionPart& t = u->test;
      o.Add("   Test question:");
      o.Text(t.question, sizeof t.question);
      // All five answers are printed, empty ones included. Labels count from 1, so index 0 is
      // answer 1; the right answer below goes out as stored, without an added 1.
      for (int i = 0; i < 5; ++i) {
        o.Add(Format("   Test answer %d:", i + 1));
        o.Text(t.answers[i], sizeof t.answers[i]);
        if (const QLPE_Event* jump = LessonPtr(t.jumps[i])) {
          o.Jump(jump);
        } else {
          o.Add("   No jump");
        }
      }
      o.Add(Format("   The right answer is %d", t.right));
      o.Place(t.x, t.y, t.dx, t.dy);
      break;
    }
    case kKindTerminate:
      o.Add(Format("   Terminate/Remove event #%d", static_cast<int>(u->terminate.eventNumber)));
      break;
    case kKindGraphics: {
      const QLPE_GraphicsPart& g = u->graphics;
      o.Add("   Image filename: " + Field(g.file));
      o.Add(g.frame ? "   There is a frame" : "   There is not a frame");
      if (g.wait) o.Add("   Wait for graphics to finish");
      if (g.transparent) {
        // Red is the lowest byte, then green, then blue: 0x00FF8010 prints as 16,128,255.
        const uint32_t c = static_cast<uint32_t>(g.transparentColour);
        o.Add(Format("   Image is transparent. Transparent color (R,G,B) = %u,%u,%u ", c & 0xFF,
                     (c >> 8) & 0xFF, (c >> 16) & 0xFF));
      }
      o.Effect("   Display effects: ", g.showEffect, g.showSpeed);
      o.Effect("   Remove effects: ", g.hideEffect, g.hideSpeed);
      o.Place(g.x, g.y, g.dx, g.dy);
      break;
    }
    default:
      break;
  }
}

}  // namespace

// The leading spaces are part of the text, and the resources title built on it carries them too.
std::string LessonPrintTitle(const QLPE_Lesson* lesson) { return "            " + Field(lesson->fileName); }

std::string LessonPrintDocumentName(const QLPE_Lesson* lesson, const std::string& suffix) {
  // stem() drops the directory and the last extension only: "intro.v2.abc" with suffix "-1"
  // becomes "intro.v2-1". A lesson without a file name falls back to "Lesson".
  const std::string stem = std::filesystem::path(Field(lesson->fileName)).stem().string();
  return (stem.empty() ? std::string("Lesson") : stem) + suffix;
}

// Heading, description and score are printed for every kind; what follows depends on KindLines.
std::vector<LessonPrintLine> LessonEventPrintLines(const QLPE_Event* event) {
  std::vector<LessonPrintLine> lines;
  Out o{&lines};
  o.Add(Format("   %s[%d]", QLPE_KindName(event->kind), static_cast<int>(event->eventNumber)),
        LessonPrintStyle::kEvent);
  o.Add("   Description: " + Field(event->description));
  o.Add(Format("   Score: %d", static_cast<int>(event->score)));
  KindLines(o, event);
  return lines;
}

std::vector<LessonPrintLine> LessonPrintLines(const QLPE_Lesson* lesson) {
  std::vector<LessonPrintLine> lines;
  Out o{&lines};
  o.Add(LessonPrintTitle(lesson), LessonPrintStyle::kTitle);
  // Follows next only and does not descend into children, so the children of a Help event have to
  // be passed in separately.
  auto events = [&](const QLPE_Event* first) {
    for (const QLPE_Event* e = first; e; e = LessonPtr(e->next)) {
      const auto more = LessonEventPrintLines(e);
      lines.insert(lines.end(), more.begin(), more.end());
    }
  };
  for (const QLPE_Segment* s = LessonPtr(lesson->firstSegment); s; s = LessonPtr(s->next)) {
    o.Add(Format("  Segment %d[%s] - %s", static_cast<int>(s->number), Field(s->label).c_str(),
                 Field(s->description).c_str()),
          LessonPrintStyle::kSegment);
    const QLPE_Event* first = LessonPtr(s->firstEvent);
    // A Help event at the head of a segment prints as a heading with its outline instead of as an
    // ordinary event. Its children come next, then the events after it; starting at next keeps the
    // Help event from being printed a second time.
    if (first && first->kind == kKindHelp) {
      o.Add(Format("    %s[%d] - (%s)", QLPE_KindName(first->kind), static_cast<int>(first->eventNumber),
                   Field(first->outline).c_str()),
            LessonPrintStyle::kSegment);
      events(LessonPtr(first->firstChild));
      events(LessonPtr(first->next));
    } else {
      events(first);
    }
    // The vector cannot be empty here, since the segment heading was added above; a segment
    // without events therefore ends its page too. The title shares the page of the first segment.
    lines.back().endsPage = true;
  }
  return lines;
}

namespace {

void AddName(std::vector<std::string>* out, const char* name, size_t size) {
  // Empty names are skipped, so an event with no file set leaves no blank entry in the list.
  if (size && name[0]) out->emplace_back(name, strnlen(name, size));
}

void AddJump(std::vector<std::string>* out, const QLPE_Event* jump) {
  if (const QLPE_EventUnion* u = QLPE_Part(jump)) AddName(out, u->jump.fname, sizeof u->jump.fname);
}

// One event can add several names: a menu gives its file and bullet under tab 0, and one jump
// target per selection under tab 2. Kinds that name no file for the tab add nothing.
void ResourcesOf(std::vector<std::string>* out, const QLPE_Event* e, int tab) {
  const QLPE_EventUnion* u = QLPE_Part(e);
  if (!u) return;
  switch (tab) {
    case 0:
      if (e->kind == kKindBitmap) AddName(out, u->bitmap.file, sizeof u->bitmap.file);
      if (e->kind == kKindGraphics) AddName(out, u->graphics.file, sizeof u->graphics.file);
      if (e->kind == kKindAnimation) AddName(out, u->animation.file, sizeof u->animation.file);
      if (e->kind == kKindText) AddName(out, u->text.backBitmap, sizeof u->text.backBitmap);
      if (e->kind == kKindRichText) AddName(out, u->rich.file, sizeof u->rich.file);
      if (e->kind == kKindMenu) {
        AddName(out, u->menu.file, sizeof u->menu.file);
        AddName(out, u->menu.bullet, sizeof u->menu.bullet);
      }
      if (e->kind == kKindHotspot) {
        // A hotspot's picture is held in a separate event, so its file name is read from that
        // event's graphics part.
        if (const QLPE_EventUnion* g = QLPE_Part(LessonPtr(u->hotspot.graphics)))
          AddName(out, g->graphics.file, sizeof g->graphics.file);
      }
      break;
    case 1:
      if (e->kind == kKindAudio) AddName(out, u->audio.file, sizeof u->audio.file);
      break;
    case 2:
      if (e->kind == kKindJump) AddName(out, u->jump.fname, sizeof u->jump.fname);
      if (e->kind == kKindHotspot) AddJump(out, LessonPtr(u->hotspot.jump));
      // Each answer can have its own jump, so a question can add up to five names.
      if (e->kind == kKindTestQuestion)
        for (const auto& jump : u->test.jumps) AddJump(out, LessonPtr(jump));
      if (e->kind == kKindMonitor) AddJump(out, LessonPtr(u->trigger.jump));
      if (e->kind == kKindMenu)
        for (const QLPE_MenuSelection* m = LessonPtr(u->menu.first); m; m = LessonPtr(m->next))
          AddJump(out, LessonPtr(m->jump));
      break;
    default:
      break;
  }
}

}  // namespace

// Names come in lesson order and repeats are kept: a bitmap shown by two events is listed twice.
std::vector<std::string> LessonResources(const QLPE_Lesson* lesson, int tab) {
  std::vector<std::string> out;
  for (const QLPE_Segment* s = LessonPtr(lesson->firstSegment); s; s = LessonPtr(s->next)) {
    const QLPE_Event* first = LessonPtr(s->firstEvent);
    // Children of a leading Help event hang from firstChild, and the next chain alone would miss
    // them. The loop below starts at the Help event itself, for which ResourcesOf adds nothing, so
    // no name is doubled by it.
    if (first && first->kind == kKindHelp)
      for (const QLPE_Event* e = LessonPtr(first->firstChild); e; e = LessonPtr(e->next))
        ResourcesOf(&out, e, tab);
    for (const QLPE_Event* e = first; e; e = LessonPtr(e->next)) ResourcesOf(&out, e, tab);
  }
  return out;
}

std::string LessonResourcesTitle(const QLPE_Lesson* lesson) {
  return LessonPrintTitle(lesson) + " - Resources";
}

std::vector<LessonPrintLine> LessonResourcesPrintLines(const QLPE_Lesson* lesson) {
  std::vector<LessonPrintLine> lines;
  lines.push_back({LessonPrintStyle::kTitle, LessonResourcesTitle(lesson), false});
  // The order must match the tab numbers in ResourcesOf, because the index serves both.
  const char* headings[] = {"     Bitmap Files", "     Audio Files", "     Lesson Plan Files"};
  for (int tab = 0; tab < 3; ++tab) {
    lines.push_back({LessonPrintStyle::kPlain, headings[tab], false});
    for (const std::string& name : LessonResources(lesson, tab))
      lines.push_back({LessonPrintStyle::kPlain, name, false});
    // The blank line closes each group, so a tab without files still prints its heading and this
    // line.
    lines.push_back({LessonPrintStyle::kPlain, "", false});
  }
  return lines;
}
