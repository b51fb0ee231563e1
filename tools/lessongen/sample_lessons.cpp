#include "sample_lessons.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>

#include "exec/fixed_text.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_rich_text.h"
#include "lesson/lesson_rtf.h"

namespace {

struct Step {
  const char* description;
  const char* text;
};

// The lesson heap gave no block: the lesson is dropped.
template <class T>
T* Made(T* block) {
  if (!block) throw std::bad_alloc();
  return block;
}

// A lesson being built, freed however the building ends.
struct Building {
  Building() = default;
  Building(const Building&) = delete;
  Building& operator=(const Building&) = delete;
  ~Building() { QLPE_LessonFree(&lesson); }
  QLPE_Lesson lesson{};
};

QLPE_Event* Add(QLPE_Segment* segment, int kind, const char* description) {
  QLPE_Event* e = Made(QLPE_EventAlloc(kind));
  TextCopy(e->description, description);
  QLPE_SegmentAppendEvent(segment, e);
  return e;
}

QLPE_Event* AddText(QLPE_Segment* segment, const char* description, const char* text) {
  QLPE_Event* e = Add(segment, kKindText, description);
  QLPE_TextPart& t = QLPE_Part(e)->text;
  TextCopy(t.text, text);
  t.display = 1;  // a framed window over the cockpit, sized to the text
  t.okButton = 1;
  t.x = 440, t.y = 770, t.dx = 0, t.dy = 0;  // over the weather-radar panels
  t.font.height = -16;
  t.font.weight = 400;
  TextCopy(t.font.faceName, "Sans");
  t.textColour = 0x00FFFFFF;  // white on dark blue
  t.backColour = 0x00602010;
  t.alignment = 0;
  return e;
}

QLPE_Segment* NewSegment(QLPE_Lesson* lesson, const char* label, const char* description) {
  QLPE_Segment* last = LessonPtr(lesson->lastSegment);
  QLPE_Segment* s = last;
  if (LessonPtr(last->firstEvent) || last->label[0]) {
    s = Made(QLPE_SegmentAlloc());
    QLPE_SegmentInsert(last, s, 1);
    lesson->lastSegment = LessonRef(s);
  }
  TextCopy(s->label, label);
  TextCopy(s->description, description);
  return s;
}

// Shows a panel where the cockpit layout (data/panels/panelset.cfg) has it.
void AddPanel(QLPE_Segment* segment, const char* description, const char* panel, int32_t x, int32_t y,
              int32_t dx, int32_t dy) {
  QLPE_PanelPart& p = QLPE_Part(Add(segment, kKindPanel, description))->panel;
  TextCopy(p.name, panel);
  p.x = x, p.y = y, p.dx = dx, p.dy = dy;
  p.viewX = p.viewY = -1;
  p.scaleX = p.scaleY = 1.0;
}

QLPE_Event* NewJump(const char* fname, const char* label) {
  QLPE_Event* jump = Made(QLPE_EventAlloc(kKindJump));
  QLPE_JumpPart& j = QLPE_Part(jump)->jump;
  TextCopy(j.fname, fname);
  TextCopy(j.label, label);
  j.isReturn = 0;
  return jump;
}

// Component indexes of the values in data/lpe_trig.cfg.
constexpr int32_t kSampleAirspeed = 0;
constexpr int32_t kSampleFlapLever = 3;
constexpr int32_t kSampleTriggerValues = 20;

// A Trigger or Monitor testing one value (expression "A").
QLPE_Event* AddCondition(QLPE_Segment* segment, int kind, const char* description, int32_t index,
                         uint8_t relation, const char* value) {
  QLPE_Event* e = Add(segment, kind, description);
  QLPE_TriggerPart& t = QLPE_Part(e)->trigger;
  QLPE_TrigComp& c = LessonPtr(t.components)[0];
  c.index = index;
  TextCopy(c.value, value);
  c.relation = relation;  // 0 equal, 1 greater, 2 less
  c.set = 1;
  t.count = 1;
  TextCopy(t.expression, "A");
  return e;
}

PlatformRichRun Run(const char* text, int32_t halfPoints, bool bold, uint32_t colour) {
  PlatformRichRun run;
  run.text = text, run.font = "Sans", run.halfPoints = halfPoints, run.bold = bold, run.colour = colour;
  return run;
}

// A page: a centred heading in dark blue, then left-aligned lines.
std::string RichPage(const char* heading, std::initializer_list<const char*> lines) {
  PlatformRichText page(1);
  page[0].alignment = 1;
  page[0].runs.push_back(Run(heading, 32, true, 0x00802010));
  for (const char* line : lines) {
    PlatformRichParagraph p;
    p.runs.push_back(Run(line, 22, false, 0));
    page.push_back(p);
  }
  return LessonRtfWrite(page);
}

// A two-page Rich Text event beside the text windows, on a light colour in a frame.
QLPE_Event* AddRichText(QLPE_Segment* segment, const char* description,
                        std::initializer_list<std::string> pages) {
  QLPE_Event* e = Add(segment, kKindRichText, description);
  QLPE_RichTextPart& r = QLPE_Part(e)->rich;
  r.mode = 1, r.noFrame = 0;
  r.backColour = 0x00F0F8FF;
  r.x = 40, r.y = 560, r.dx = 380, r.dy = 200;
  int32_t index = 0;
  for (const std::string& text : pages) {
    if (index > 0 && LessonRichInsertPage(&r, index - 1) < 0) throw std::bad_alloc();
    QLPE_RichTextBlock* page = Made(LessonRichPageAt(r, index++));
    if (!QLPE_RichTextBlockSetText(page, text.data(), static_cast<int32_t>(text.size())))
      throw std::bad_alloc();
    page->left = page->right = 12, page->top = page->bottom = 10;
  }
  return e;
}

bool Write(QLPE_Lesson* lesson, const char* name, std::vector<SampleLesson>* out) {
  TextCopy(lesson->fileName, name);
  std::string bytes;
  const bool ok = LessonWriteBytes(lesson, &bytes) == 1;
  if (ok) out->push_back({name, std::move(bytes)});
  QLPE_LessonFree(lesson);
  return ok;
}

bool FirstFlight(std::vector<SampleLesson>* out) {
  Building building;
  QLPE_Lesson& lesson = building.lesson;
  if (!QLPE_LessonNew(&lesson)) return false;
  TextCopy(lesson.title, "First flight LSXA-LSXB");
  lesson.dontReloadDatabase = 1;

  QLPE_Segment* s = NewSegment(&lesson, "PREFLIGHT", "Preflight on the CDU");
  // The trainee works the whole cockpit during this lesson.
  QLPE_Event* free = Add(s, kKindFlightAction, "Free play");
  QLPE_Part(free)->raw[5] = 1;
  AddPanel(s, "The left CDU", "CDUL", 460, 184, 360, 560);
  const Step cdu[] = {
      {"Position",
       "INIT REF opens POS INIT.\nEnter LSXA on 2L as reference airport,\nthen the present position "
       "N4727.2E00833.8 on 4R (SET IRS POS)."},
      {"Route", "On RTE (6R) enter the company route XAXB01 on 2L,\nthen ACTIVATE (6R) and EXEC."},
      {"Departure and arrival",
       "DEP ARR: LSXA departures (1L), runway 32 (2R), EXEC;\nthen LSXB arrivals (2R), TENO1B (1L) and ILS34 "
       "(1R), EXEC."},
      {"Performance", "INIT REF, PERF INIT:\n97.3 on 3L, 5.4 on 4L, 80 on 5L, FL120 on 1R, EXEC."},
      {"Route discontinuity", "LEGS: close the discontinuity after ARVOS\nwith TABIR on 4L, EXEC."},
      {"Take-off speeds",
       "TAKEOFF REF: INIT REF, INDEX (6L), PERF (3L), TAKEOFF (6R).\nThe outside air temperature 15 (deg C) "
       "on "
       "1L,\nthen V1 140 on 1R, VR 145 on 2R, V2 150 on 3R."},
  };
  for (const Step& step : cdu) {
    AddText(s, step.description, step.text);
    // The units take about eight minutes to align from the position just
    // entered; the autothrottle arms only once they navigate, so the lesson
    // aligns them at once (the station's IRU ALIGN) and says so.
    if (std::strcmp(step.description, "Position") == 0) {
      QLPE_Event* align = Add(s, kKindFlightAction, "Align the inertial units");
      QLPE_Part(align)->raw[4] = 1;  // the alignment, once
      QLPE_Part(align)->raw[5] = 1;  // the cockpit stays the trainee's
      AddText(s, "Alignment",
              "The inertial units would take about eight minutes to align:\nthe lesson has aligned them now, "
              "as IRU ALIGN on the\ninstructor station does. The autothrottle arms only once they navigate.");
    }
  }

  s = NewSegment(&lesson, "MCP", "The mode control panel");
  AddPanel(s, "The mode control panel", "MCP", 20, 20, 1240, 140);
  // The frames and the callout stay up while the trainee reads the text below
  // them: the segment (and with it all three) ends with the text's OK. The
  // panel stands at (20, 20) at its design size: a frame is its button's
  // rectangle and 4 pixels round it.
  struct Frame {
    const char* description;
    int32_t x, y, dx, dy;
  } const frames[] = {{"VNAV", 20 + 404 - 4, 20 + 98 - 4, 48 + 8, 30 + 8},
                      {"LNAV", 20 + 640 - 4, 20 + 98 - 4, 46 + 8, 30 + 8}};
  for (const Frame& f : frames) {
    QLPE_HighlightPart& h = QLPE_Part(Add(s, kKindHighlightedArea, f.description))->highlight;
    h.colour = 0x0000FF, h.x = f.x, h.y = f.y, h.dx = f.dx, h.dy = f.dy;
  }
  // A callout fades in under the speed window, and fades out when removed:
  // its arrow (56 pixels from its left) points up between N1 and SPEED, under
  // the IAS/MACH window.
  QLPE_GraphicsPart& g = QLPE_Part(Add(s, kKindGraphics, "The V2 callout"))->graphics;
  TextCopy(g.file, "\\mcp-callout.bmp");  // beside the lesson
  g.x = 20 + 279 - 56, g.y = 165;
  g.transparent = 1, g.transparentColour = 0x00FF00FF, g.tolerance = 16;
  g.showEffect = 1, g.showSpeed = 24;
  g.hideEffect = 2, g.hideSpeed = 24;
  g.wait = 1;  // the text comes once the callout is in
  AddText(
      s, "Guidance",
      "F/D switches ON, A/T ARM, flaps 5,\nthe IAS/MACH knob to V2 (150), MCP altitude 12000,\nthen LNAV and "
      "VNAV (framed in red).");

  s = NewSegment(&lesson, "TAKEOFF", "The take-off");
  // Flaps below 5 during the take-off: the FLAPS segment, then back here.
  QLPE_Event* flaps = AddCondition(s, kKindMonitor, "Take-off flaps", kSampleFlapLever, 2, "5");
  QLPE_Event* toFlaps = NewJump("", "FLAPS");
  QLPE_Part(toFlaps)->jump.isReturn = 1;
  QLPE_Part(flaps)->trigger.jump = LessonRef(toFlaps);
  AddText(
      s, "Engines and runway",
      "On the instructor station's toolbar: the guidance button starts the engines;\nagain, and take RW32 "
      "from the runway list.");
  AddText(s, "TO/GA",
          "Click TO/GA: the autothrottle sets the take-off thrust.\nAbove 400 ft engage CMD A and raise the "
          "gear.");
  AddCondition(s, kKindTrigger, "Indicated airspeed above 100 kt", kSampleAirspeed, 1, "100");
  AddText(s, "Rotate",
          "100 knots. At VR 145 the aircraft rotates by itself to the take-off attitude\nand climbs away on "
          "the flight director's pitch.");
  QLPE_PausePart& pause = QLPE_Part(Add(s, kKindPause, "Watch the climb-out"))->pause;
  pause.milliseconds = 30000;
  pause.isPrompt = 1;

  s = NewSegment(&lesson, "DEBRIEF", "To the quiz");
  QLPE_Event* summary = AddRichText(s, "Flight summary",
                                    {RichPage("Debrief", {"Departure: LSXA runway 32, flaps 5, V2 150 kt.",
                                                          "Climb: LNAV and VNAV, CMD A above 400 ft.",
                                                          "Arrival: TENO1B to the ILS 34 at LSXB."}),
                                     RichPage("Next: the quiz", {"Three questions about this flight.",
                                                                 "Each right answer adds to your score."})});
  AddText(s, "Well done", "The quiz asks three questions about the flight.");
  QLPE_RichTextDisplayPart& next = QLPE_Part(Add(s, kKindRichTextDisplay, "The quiz page"))->richDisplay;
  next.eventNumber = summary->eventNumber;
  next.page = 1;
  AddText(s, "Ready", "Ready for the quiz?");
  QLPE_Event* jump = Add(s, kKindJump, "The quiz");
  QLPE_JumpPart& j = QLPE_Part(jump)->jump;
  TextCopy(j.fname, "./quiz.lpn");
  TextCopy(j.label, "QUIZ");
  j.isReturn = 0;
  Add(s, kKindEndLesson, "End of the first flight");

  // Reached only by the take-off's flaps monitor, which returns.
  s = NewSegment(&lesson, "FLAPS", "Flaps for the take-off");
  AddText(s, "Flaps", "The flaps are not set for the take-off:\nset the flap lever to 5.");
  AddCondition(s, kKindTrigger, "Flap lever at 5 or more", kSampleFlapLever, 1, "4");
  Add(s, kKindReturn, "Back to the take-off");
  return Write(&lesson, "first-flight.lpn", out);
}

bool Quiz(std::vector<SampleLesson>* out) {
  Building building;
  QLPE_Lesson& lesson = building.lesson;
  if (!QLPE_LessonNew(&lesson)) return false;
  TextCopy(lesson.title, "First flight quiz");
  lesson.dontReloadDatabase = 1;
  QLPE_Segment* s = NewSegment(&lesson, "QUIZ", "Three questions");
  struct Question {
    const char* question;
    const char* answers[3];
    uint8_t right;  // 1 for the first answer; 0 would mean no answer is right
  } const questions[] = {
      {"Which company route flies LSXA to LSXB?", {"XAXB01", "TENO1B", "ARVO1A"}, 1},
      {"Which runway does the departure ARVO1A leave from?", {"Runway 34", "Runway 32", "Runway 14"}, 2},
      {"When does VNAV start the descent?", {"At once", "At the top of descent", "Over LSXB"}, 2},
  };
  for (const Question& q : questions) {
    QLPE_Event* e = Add(s, kKindTestQuestion, "Question");
    QLPE_TestQuestionPart& t = QLPE_Part(e)->test;
    TextCopy(t.question, q.question);
    for (int i = 0; i < 3; ++i) TextCopy(t.answers[i], q.answers[i]);
    t.right = q.right;
    t.x = 60, t.y = 60;  // at the question window's own size, which holds its OK button
    e->score = 10;
  }
  QLPE_Part(Add(s, kKindStudentReport, "Test results"))->raw[0] = 0;
  Add(s, kKindEndLesson, "End of the quiz");
  return Write(&lesson, "quiz.lpn", out);
}

// Every kind at least once, each with the settings of its kind part.
bool EveryKind(std::vector<SampleLesson>* out) {
  Building building;
  QLPE_Lesson& lesson = building.lesson;
  if (!QLPE_LessonNew(&lesson)) return false;
  TextCopy(lesson.title, "Every event kind");
  lesson.dontReloadDatabase = 1;
  QLPE_LessonParam* params = LessonPtr(lesson.params);
  TextCopy(params[0].name, "ALT"), TextCopy(params[0].description, "cleared altitude"),
      TextCopy(params[0].value, "12000");
  TextCopy(params[1].name, "TRAINEE"), params[1].type = 1;
  lesson.paramCount = 2;
  QLPE_Segment* s = NewSegment(&lesson, "KINDS", "One event of every kind");
  QLPE_Event* help = Add(s, kKindHelp, "Segment help");
  QLPE_Event* helpText = Made(QLPE_EventAlloc(kKindText));
  TextCopy(QLPE_Part(helpText)->text.text, "Each event below is of another kind.");
  QLPE_EventAppendChild(s, help, helpText);
  // The kinds that wait for the instructor, end or leave the segment have
  // segments of their own after this one.
  for (int kind = 1; kind <= kLessonKindCount; ++kind) {
    if (kind == kKindHelp || kind == kKindReturn || kind == kKindEndLesson || kind == kKindProgramExit ||
        kind == kKindWinKeys || kind == kKindLogFile)
      continue;
    QLPE_Event* e = Add(s, kind, QLPE_KindName(kind));
    QLPE_EventUnion* u = QLPE_Part(e);
    switch (kind) {
      case kKindText:
        TextCopy(u->text.text, "Cleared to $ALT$ ft.");
        break;
      case kKindPause:
        u->pause.milliseconds = 2000;
        break;
      case kKindWindowsMessage:
        u->message.id = 0x0111;
        break;
      case kKindPointer:
        u->pointer.x = 300, u->pointer.y = 200;
        break;
      case kKindGraphics:
        TextCopy(u->graphics.file, "\\mcp-callout.bmp");  // beside the lesson
        u->graphics.x = 40, u->graphics.y = 420;
        break;
      case kKindAnimation:
        TextCopy(u->animation.file, "\\blink.gif");  // beside the lesson, from tools/mediagen
        u->animation.x = 300, u->animation.y = 260, u->animation.loop = 1, u->animation.frameTime = 400;
        break;
      case kKindFlightAction:
        u->raw[0] = 1;
        break;
      case kKindIcons:
        u->raw[1] = 1;
        break;
      case kKindJump:
        // There and back: the called segment ends with the Return event.
        TextCopy(u->jump.label, "CALLED");
        u->jump.isReturn = 1;
        break;
      case kKindBitmap:
        // Drawn whole: a picture without the callout's see-through key.
        TextCopy(u->bitmap.file, "\\mcp-note.bmp");  // beside the lesson
        u->bitmap.x = 40, u->bitmap.y = 300;
        break;
      case kKindAudio:
        TextCopy(u->audio.file, "\\chime.wav");  // from tools/mediagen
        break;
      case kKindVideo:
        TextCopy(u->video.file, "\\bars.avi");  // from tools/mediagen
        u->video.x = 700, u->video.y = 300, u->video.wait = 1;
        break;
      case kKindTrigger:
        TextCopy(u->trigger.expression, "1");  // holds at once
        break;
      case kKindKeySequence: {
        QLPE_Keystroke* k = Made(QLPE_KeystrokeAlloc(0));
        TextCopy(k->text, "EXEC"), TextCopy(k->panelName, "CDUL"), TextCopy(k->hotspotName, "ExecuteK");
        u->keys.first = u->keys.current = LessonRef(k);
        break;
      }
      case kKindMonitor:
        TextCopy(u->trigger.expression, "0");  // never holds
        u->trigger.jump = LessonRef(NewJump("", "KINDS"));
        break;
      case kKindTestQuestion:
        TextCopy(u->test.question, "Is this the every-kind lesson?");
        TextCopy(u->test.answers[0], "Yes"), TextCopy(u->test.answers[1], "No");
        u->test.right = 1;
        break;
      case kKindTerminate:
        u->terminate.eventNumber = 1;
        break;
      case kKindMenu: {
        TextCopy(u->menu.text, "Where next?");
        // Placed and sized here: the sizes the player works out count average
        // characters, which cut a heading in a proportional font, and put the
        // window in the trainer's top-left corner.
        QLPE_MenuPart& m = u->menu;
        m.headingX = m.headingY = m.border.thickness + 5;
        m.headingDx = 200, m.headingDy = 36;
        m.areaX = m.headingX, m.areaY = 5, m.areaDx = 200;
        m.x = 440, m.y = 200;
        m.dx = m.headingX + m.areaX + m.areaDx + m.border.thickness + 10;
        m.dy = 160;
        QLPE_MenuSelection* a = Made(QLPE_MenuSelectionAlloc());
        TextCopy(a->text, "The quiz");
        a->jump = LessonRef(NewJump("./quiz.lpn", "QUIZ"));
        QLPE_MenuSelection* b = Made(QLPE_MenuSelectionAlloc());
        TextCopy(b->text, "Stay here");
        u->menu.first = LessonRef(a);
        QLPE_MenuSelectionLink(&u->menu, a, b, 1);
        break;
      }
      case kKindCustom:
        TextCopy(reinterpret_cast<char*>(u->raw), 255, "sample");
        break;
      case kKindRichText:
        if (!QLPE_RichTextBlockSetText(LessonPtr(u->rich.first), "{\\rtf1\\fs24 A page of rich text.}", 33))
          throw std::bad_alloc();
        break;
      case kKindRichTextDisplay:
        u->richDisplay.eventNumber = e->eventNumber - 1;
        break;
      case kKindCmiReport:
        TextCopy(reinterpret_cast<char*>(u->raw), 255, "score");
        break;
      case kKindTimer:
        u->timer.seconds = 60;
        break;
      case kKindWpdPanning:
        TextCopy(u->wpd.panel, "OVERHEAD"), u->wpd.speed = 2;
        break;
      case kKindLayout:
        TextCopy(u->layout.layout, "TAKEOFF");
        break;
      case kKindPanel:
        TextCopy(u->panel.name, "MCP"), u->panel.scaleX = u->panel.scaleY = 1.0;
        break;
      case kKindHotspot:
        TextCopy(u->hotspot.comment, "Click here");
        break;
      case kKindSetValue:
        TextCopy(u->lmsSet.name, "ALT"), TextCopy(u->lmsSet.value, "14000");
        break;
      case kKindLmsSetValue:
        TextCopy(u->lmsSet.name, "cmi.core.score.raw"), TextCopy(u->lmsSet.value, "100");
        break;
      case kKindLmsGetValue:
        TextCopy(u->lmsGet.name, "cmi.core.student_name"), TextCopy(u->lmsGet.param, "TRAINEE");
        break;
      case kKindParamValue:
        TextCopy(u->lmsGet.name, "ALT");
        break;
      case kKindDimPanels:
        u->dim.allPanels = 1, u->dim.percent = 50;
        break;
      default:
        break;
    }
  }
  s = NewSegment(&lesson, "WAITS", "Kinds that hold until the instructor's Next segment");
  AddText(s, "Waits", "The next two events hold the lesson:\nthe instructor's Next segment ends it.");
  QLPE_WinKeystroke* key = Made(QLPE_WinKeystrokeAlloc());
  key->values[0] = 0x70;
  TextCopy(key->text, "F1");
  QLPE_WinKeySequenceAppend(&QLPE_Part(Add(s, kKindWinKeys, QLPE_KindName(kKindWinKeys)))->winKeys, key);
  Add(s, kKindLogFile, QLPE_KindName(kKindLogFile));
  s = NewSegment(&lesson, "END", "The end");
  Add(s, kKindEndLesson, QLPE_KindName(kKindEndLesson));
  // Reached only by the jump of the first segment, which comes back.
  s = NewSegment(&lesson, "CALLED", "Reached only by the jump, which returns");
  AddText(s, "Called", "The jump's segment; the lesson goes on after the jump.");
  Add(s, kKindReturn, QLPE_KindName(kKindReturn));
  // Never reached but by the instructor's Next segment from the called one.
  s = NewSegment(&lesson, "EXIT", "Ends the program");
  QLPE_PausePart& ask = QLPE_Part(Add(s, kKindPause, "Resume ends the program"))->pause;
  ask.isPrompt = 1;
  Add(s, kKindProgramExit, QLPE_KindName(kKindProgramExit));
  return Write(&lesson, "every-kind.lpn", out);
}

// The highlight styles panel over the cockpit, one sample button per style,
// with a text that says how each shows.
bool Highlights(std::vector<SampleLesson>* out) {
  Building building;
  QLPE_Lesson& lesson = building.lesson;
  if (!QLPE_LessonNew(&lesson)) return false;
  TextCopy(lesson.title, "Highlight styles");
  lesson.dontReloadDatabase = 1;
  QLPE_Segment* s = NewSegment(&lesson, "STYLES", "Every highlight style over the cockpit");
  AddPanel(s, "The highlight styles", "HILITE", 340, 200, 600, 424);
  AddText(s, "How highlights show",
          "A lesson's panels can mark their controls with highlights.\nMove the mouse over the panel above: "
          "each button shows its style,\nwhich is written under it. Styles 2 and 16 draw nothing of their "
          "own;\nstyle 11 lights its button. Rest on a button for its tooltip.");
  Add(s, kKindEndLesson, "End of the lesson");
  return Write(&lesson, "highlights.lpn", out);
}

}  // namespace

bool BuildSampleLessons(std::vector<SampleLesson>* lessons) {
  QLPE_Engine.lessonOpen = true;
  QLPE_Engine.host = LessonHost{};
  // The values of data/lpe_trig.cfg, in its order: room for their components.
  QLPE_Engine.triggerDefinitions = kSampleTriggerValues;
  TextCopy(QLPE_Engine.aircraftId1, "B737-800");
  try {
    return FirstFlight(lessons) && Quiz(lessons) && EveryKind(lessons) && Highlights(lessons);
  } catch (const std::bad_alloc&) {
    return false;
  }
}
