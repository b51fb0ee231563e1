/*
 * Shows the menu, the test question and the student report, and hands the trainee's pick to the
 * player. LessonChoiceWindowsInstall keeps the host and the player and fills in the player's
 * hooks, so it has to run before a window opens. One menu, one question and one report can be up
 * at a time; each lives in file-level state that its window callbacks read. Menu input goes from
 * the pixel window through LessonMenuPointer to SetChoice, and the question's OK reaches it
 * through LessonTestQuestionAnswer. While no lesson is running the same windows serve an editor's
 * test, whose end is told by EndTest.
 */
#include "lesson/lesson_choice_window.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "exec/dialog_file.h"
#include "exec/file_write.h"
#include "exec/fixed_text.h"
#include "exec/whole_file.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_menu.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_paths.h"
#include "lesson/lesson_picture.h"
#include "lesson/lesson_text_window.h"
#include "platform/dialog.h"
#include "platform/picture_decode.h"
#include "platform/pixel_window.h"
#include "platform/window_geometry.h"

void (*LessonChoiceTestEnded)() = nullptr;

namespace {

// Limit for reading the report file, both to show it and to copy it: 33,554,432 bytes.
constexpr size_t kReportMaxBytes = size_t{32} << 20;

void* g_host = nullptr;
LessonPlayer* g_player = nullptr;

// Without a player this is false too, so the windows then behave as an editor's test.
bool Playing() { return g_player && g_player->Running(); }
void EndTest() {
  if (!Playing() && LessonChoiceTestEnded) LessonChoiceTestEnded();
}
// Both windows store -1 when they start, so an old pick is not taken for a new one. A menu then
// stores its hit, where zero or more is a pick; a question stores 1-5, or 0 for no answer.
void SetChoice(int32_t v) {
  if (g_player) g_player->menuChoice = v;
}

// The face name may fill its array without a terminator, hence strnlen. The height loses its sign:
// -16 and 16 give the same font.
PlatformTextFont FontOf(const QLPE_LogFont& f) {
  PlatformTextFont font;
  font.family.assign(f.faceName, strnlen(f.faceName, sizeof f.faceName));
  font.height = f.height < 0 ? -f.height : f.height;
  font.weight = f.weight;
  font.italic = f.italic != 0, font.underline = f.underline != 0, font.strikeOut = f.strikeOut != 0;
  return font;
}

// A measure of zero or less is not taken over; the defaults of LessonMenuFontMetrics stay in its
// place.
LessonMenuFontMetrics Measure(const QLPE_LogFont& f) {
  const PlatformTextMetrics m = PlatformMeasureTextFont(FontOf(f));
  LessonMenuFontMetrics out;
  if (m.charHeight > 0) out.charHeight = m.charHeight;
  if (m.averageCharWidth > 0) out.averageCharWidth = m.averageCharWidth;
  return out;
}

// --- the shown menu

struct ShownMenu {
  // Borrowed, not owned: LessonMenuForget has to be called when the event is freed, as Menu reads
  // through this pointer.
  QLPE_Event* event = nullptr;
  void* window = nullptr;
  LessonMenuView view;
  LessonMenuImage picture;
  // Compared when a window is taken over, to keep a picture that is already loaded.
  std::string pictureName;
  bool reacts = false;  // the player waits for this menu's pick
  LessonMenuAutoRepeat repeat;
};
ShownMenu g_menu;

// Null when no menu is shown or its event has no part, so callers test the result before using it.
QLPE_MenuPart* Menu() {
  QLPE_EventUnion* part = g_menu.event ? QLPE_Part(g_menu.event) : nullptr;
  return part ? &part->menu : nullptr;
}

// The enabled arrow button at a client point: 0 up, 1 down, -1 none.
int ArrowAt(const QLPE_MenuPart& m, int32_t x, int32_t y) {
  const LessonMenuArrows arrows = LessonMenuArrowButtons(m, g_menu.view);
  if (!arrows.shown) return -1;
  if (arrows.up.Holds(x, y) && arrows.upEnabled) return 0;
  if (arrows.down.Holds(x, y) && arrows.downEnabled) return 1;
  return -1;
}

// Also called when no button is held; the repaint is asked for only if an arrow was drawn pressed.
void StopRepeat() {
  g_menu.repeat.Stop();
  if (g_menu.window) PlatformPixelWindowTimer(g_menu.window, 0);
  if (g_menu.view.pressedArrow >= 0 && g_menu.window) PlatformPixelWindowRepaint(g_menu.window);
  g_menu.view.pressedArrow = -1;
}

// Timer hook while an arrow is held. It ends the repeat by itself when the menu is gone, when a
// played menu has its pick, or when scrolling has reached an end.
void RepeatTick() {
  QLPE_MenuPart* m = Menu();
  if (!m || !g_menu.window || (Playing() && !g_menu.reacts)) {
    StopRepeat();
    return;
  }
  // Not every tick scrolls: the repeat decides, and false leaves the button held until a later
  // tick.
  if (!g_menu.repeat.Tick()) return;
  const int direction = g_menu.repeat.direction;
  if (!LessonMenuScroll(*m, &g_menu.view, direction)) {
    StopRepeat();
    return;
  }
  // At either end the held button has nothing more to do.
  const LessonMenuArrows arrows = LessonMenuArrowButtons(*m, g_menu.view);
  if (!(direction == 0 ? arrows.upEnabled : arrows.downEnabled)) StopRepeat();
  PlatformPixelWindowRepaint(g_menu.window);
}

const QLPE_Lesson* g_lessonForText = nullptr;

void Paint(int32_t width, int32_t height, std::vector<uint32_t>* pixels) {
  if (QLPE_MenuPart* m = Menu())
    LessonMenuPaintPixels(m, &g_menu.view, &g_menu.picture, width, height, pixels);
}

// Position and size must both agree, since a window taken over is neither moved nor resized.
bool SameRect(const QLPE_MenuPart& a, const QLPE_MenuPart& b) {
  return a.x == b.x && a.y == b.y && a.dx == b.dx && a.dy == b.dy;
}

// --- the question window

struct Question {
  // Set before the dialog runs, because QuestionProc reads the texts through it; it also decides
  // whether a question counts as shown.
  QLPE_Event* event = nullptr;
  // Filled in by QuestionProc on its init message.
  PlatformDialog* dialog = nullptr;
};
Question g_question;

}  // namespace

void* LessonChoiceHost() { return g_host; }

LessonMenuFontMetrics LessonMenuMeasureFont(const QLPE_LogFont& font) { return Measure(font); }

// The image is reset first, so a failed load leaves it empty. A null name is tried as an empty
// one.
bool LessonMenuLoadPicture(const char* name, LessonMenuImage* out) {
  *out = LessonMenuImage();
  PlatformPicture picture;
  if (!LessonDecodePicture(name ? name : "", &picture)) return false;
  out->width = picture.width, out->height = picture.height;
  out->pixels.resize(picture.pixels.size());
  // Drops the top byte, so 0xFF102030 becomes 0x102030.
  for (size_t i = 0; i < picture.pixels.size(); ++i) out->pixels[i] = picture.pixels[i] & 0xFFFFFF;
  return true;
}

void LessonMenuPaintPixels(QLPE_MenuPart* m, LessonMenuView* view, const LessonMenuImage* picture,
                           int32_t width, int32_t height, std::vector<uint32_t>* pixels) {
  LessonMenuImage image;
  image.width = width, image.height = height;
  // The window's buffer is swapped in and swapped back after drawing, which spares two copies;
  // until then *pixels does not hold the picture.
  image.pixels.swap(*pixels);
  // Recorded at each paint, so later arrow and hit tests work with the size last drawn.
  view->clientWidth = width, view->clientHeight = height;
  LessonMenuPaint paint;
  paint.picture = picture;
  paint.measure = &Measure;
  paint.text = [](LessonMenuImage* img, const char* text, const LessonMenuRect& r, const QLPE_LogFont& font,
                  int32_t colour, int32_t alignment) {
    // The colour is split from its low byte up: 0x00C08040 gives 0x40, 0x80, 0xC0.
    const auto c = static_cast<uint32_t>(colour);
    const PlatformColour pc{static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
                            static_cast<uint8_t>((c >> 16) & 0xFF)};
    const std::string expanded = LessonExpandParameters(text, g_lessonForText);
    // The menu's rectangles include their right and bottom pixels, the platform's do not: 10 to 19
    // becomes 10 to 20, ten pixels wide.
    PlatformDrawTextOnPixels(&img->pixels, img->width, img->height, expanded.c_str(),
                             {r.left, r.top, r.right + 1, r.bottom + 1}, FontOf(font), pc, alignment);
  };
  LessonMenuDraw(&image, m, *view, paint);
  pixels->swap(image.pixels);
}

// A pick is made on release; a press only starts an arrow's repeat or ends an editor's test. After
// the pick a played menu ignores the pointer until QLPE_MenuEvShow sets reacts again.
void LessonMenuPointer(int what, int32_t x, int32_t y) {
  QLPE_MenuPart* m = Menu();
  if (!m || !g_menu.window) return;
  if (Playing() && !g_menu.reacts) return;
  const int32_t hit = QLPE_MenuEvHitSelection(*m, g_menu.view, &Measure, x, y);
  // Repaints only when the highlight changes, not on each move.
  if (hit != g_menu.view.highlighted) {
    g_menu.view.highlighted = hit;
    PlatformPixelWindowRepaint(g_menu.window);
  }
  if (what == 1 && !Playing()) {
    // In an editor's test any press ends the test.
    QLPE_MenuEvClose();
    // Comes after the close, so the callback finds no menu shown.
    EndTest();
    return;
  }
  if (what == 1) {
    if (const int arrow = ArrowAt(*m, x, y); arrow >= 0 && !g_menu.repeat.running) {
      g_menu.view.pressedArrow = arrow;
      g_menu.repeat.Start(arrow);
      PlatformPixelWindowTimer(g_menu.window, kMenuRepeatTickMs);
      PlatformPixelWindowRepaint(g_menu.window);
    }
    return;
  }
  if (what != 2) return;
  StopRepeat();
  // A miss is stored as well, as a negative value.
  SetChoice(hit);
  if (hit >= 0) {
    if (Playing()) {
      // The window stays open after the pick, which lets the next menu take it over if its
      // rectangle is the same.
      g_menu.reacts = false;
    } else {
      QLPE_MenuEvClose();
      EndTest();
    }
    return;
  }
  // Releasing over an arrow scrolls one step by itself, so a short click moves the menu even if no
  // tick has scrolled it.
  const int direction = ArrowAt(*m, x, y);
  if (direction >= 0 && LessonMenuScroll(*m, &g_menu.view, direction))
    PlatformPixelWindowRepaint(g_menu.window);
}

bool QLPE_MenuEvShow(QLPE_Event* event) {
  QLPE_EventUnion* part = event ? QLPE_Part(event) : nullptr;
  if (!part) return false;
  QLPE_MenuPart& m = part->menu;
  // A menu already on screen is not restarted; the caller gets false without a message.
  if (g_menu.event == event && g_menu.window && PlatformPixelWindowShown(g_menu.window)) return false;
  const std::string picture(m.file, strnlen(m.file, sizeof m.file));
  if (m.fillType == 1 && picture.empty()) {
    QLPE_MessageBox(kMsgNoBitmapDefined);
    return false;
  }
  const QLPE_MenuPart* shown = Menu();
  // Taking over keeps the window open between two menus of a running lesson. A menu with DX or DY
  // 0 is excluded, because its size has to go through QLPE_MenuEvAutoLayout first.
  const bool takeOver = Playing() && shown && g_menu.window && PlatformPixelWindowShown(g_menu.window) &&
                        SameRect(*shown, m) && m.dx != 0 && m.dy != 0;
  if (!takeOver) QLPE_MenuEvClose();
  // Closing has dropped the old picture, so only a takeover with the same name, ignoring case, can
  // skip the load.
  if (m.fillType == 1 && (!takeOver || strcasecmp(g_menu.pictureName.c_str(), picture.c_str()) != 0)) {
    if (!LessonMenuLoadPicture(picture.c_str(), &g_menu.picture)) {
      QLPE_MessageBoxF(kMsgCantLoad, picture.c_str());
      return false;
    }
    g_menu.pictureName = picture;
  }
  if (QLPE_MenuSelectionCount(m) == 0) {
    QLPE_MessageBox(kMsgNoSelections);
    return false;
  }
  g_menu.event = event;
  // A window taken over still carries the last menu's scroll and highlight, so both start afresh.
  g_menu.view.scroll = 0;
  g_menu.view.highlighted = -1;
  g_menu.reacts = true;
  SetChoice(-1);
  if (takeOver) {
    PlatformPixelWindowRepaint(g_menu.window);
    return true;
  }
  // Runs before the size is read, as it receives the part itself and may change it.
  QLPE_MenuEvAutoLayout(&m, &Measure, 0);
  g_menu.view.clientWidth = m.dx, g_menu.view.clientHeight = m.dy;
  PlatformPixelWindowHooks hooks;
  hooks.paint = &Paint;
  hooks.move = [](int32_t x, int32_t y) { LessonMenuPointer(0, x, y); };
  hooks.press = [](int32_t x, int32_t y) { LessonMenuPointer(1, x, y); };
  hooks.release = [](int32_t x, int32_t y) { LessonMenuPointer(2, x, y); };
  hooks.tick = &RepeatTick;
  g_menu.window = PlatformPixelWindowOpen(g_host, {m.x, m.y, m.x + m.dx, m.y + m.dy}, hooks);
  if (!g_menu.window) {
    // Without this the event would count as shown although it has no window.
    g_menu.event = nullptr;
    QLPE_MessageBox(kMsgCantCreateText);
    return false;
  }
  return true;
}

// May be called with no menu open. The repeat is stopped first, while the window handle it needs
// is still there.
void QLPE_MenuEvClose() {
  StopRepeat();
  if (g_menu.window) PlatformPixelWindowClose(g_menu.window);
  g_menu.window = nullptr;
  g_menu.event = nullptr;
  g_menu.picture = LessonMenuImage();
  g_menu.pictureName.clear();
  g_menu.reacts = false;
}

void LessonMenuForget(const QLPE_Event* event) {
  if (event && event == g_menu.event) QLPE_MenuEvClose();
  if (event && event == g_question.event) g_question.event = nullptr;
}

const QLPE_Event* LessonMenuShownEvent() { return g_menu.event; }
void* LessonMenuWindow() { return g_menu.window; }

// --- the question window

namespace {

// Returns 1 for the messages it handles and 0 for others. Command 1 is OK and 2 the close box.
intptr_t QuestionProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  if (message == PLATFORM_DLG_INIT) {
    g_question.dialog = d;
    const QLPE_EventUnion* part = g_question.event ? QLPE_Part(g_question.event) : nullptr;
    if (!part) return 1;
    const QLPE_TestQuestionPart& t = part->test;
    // X and Y count from the host's client corner and are turned into screen pixels; 0, 0 leaves
    // the dialog where the platform put it.
    if (t.x != 0 || t.y != 0) {
      int32_t x = t.x, y = t.y;
      PlatformClientToScreen(g_host, &x, &y);
      d->Move(x, y);
    }
    d->SetItemText(kTestQuestionEdit, std::string(TextView(t.question)).c_str());
    for (int i = 0; i < 5; ++i)
      d->SetItemText(kTestAnswerEdits[i], std::string(TextView(t.answers[i])).c_str());
    // The trainee reads the texts; Enter in any of them answers with OK.
    d->SetItemReadOnly(kTestQuestionEdit, true);
    for (int id : kTestAnswerEdits) d->SetItemReadOnly(id, true);
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  if (w == 1) {
    // The first checked button wins: the third gives 3, and none leaves 0.
    int32_t answer = 0;
    for (int i = 0; i < 5 && answer == 0; ++i)
      if (d->IsChecked(kTestAnswerRadios[i])) answer = i + 1;
    LessonTestQuestionAnswer(answer);
    return 1;
  }
  // The close box ends an editor's test; a played lesson waits for OK.
  if (w == 2 && !Playing()) {
    LessonTestQuestionClose();
    EndTest();
  }
  return 1;
}

// Also gives the position window its size, so both windows agree.
PlatformDialogTemplate QuestionTemplate(const QLPE_TestQuestionPart& test) {
  PlatformDialogTemplate t = BuiltInDialog("test-question");
  // A smaller size than the question's own would hide its OK button.
  // Copies: the packed record's fields may lie off their alignment.
  const int32_t dx = test.dx, dy = test.dy;
  if (dx > 0 && dy > 0) t.width = std::max(t.width, dx), t.height = std::max(t.height, dy);
  return t;
}

}  // namespace

bool QLPE_TestEvStart(QLPE_Event* event) {
  QLPE_EventUnion* part = event ? QLPE_Part(event) : nullptr;
  if (!part) return false;
  if (g_question.event == event && g_question.dialog) return false;
  // Right answer 0 means none is set; it is refused before an open question is closed.
  if (part->test.right == 0) {
    QLPE_MessageBox(kMsgNoAnswerDefined);
    return false;
  }
  LessonTestQuestionClose();
  // Must precede PlatformRunDialog, whose init message reads this event.
  g_question.event = event;
  SetChoice(-1);
  const intptr_t handle = PlatformRunDialog(QuestionTemplate(part->test), g_host, &QuestionProc, 0, false);
  if (!handle) {
    g_question = Question();
    QLPE_MessageBox(kMsgCantCreateText);
    return false;
  }
  return true;
}

// Does nothing once the question is closed, so a second OK cannot change the choice.
void LessonTestQuestionAnswer(int32_t answer) {
  if (!g_question.event) return;
  SetChoice(answer);
  LessonTestQuestionClose();
  EndTest();
}

void LessonTestQuestionClose() {
  PlatformDialog* d = g_question.dialog;
  // Cleared before End, so code that End may call finds no question open.
  g_question = Question();
  if (d) d->End(0);
}

bool LessonTestQuestionShown() { return g_question.event != nullptr; }

namespace {
void* g_position = nullptr;
}  // namespace

// Replaces a position window that is already open. The window's callback keeps the test pointer,
// so the record must outlive the window.
bool LessonTestPositionOpen(QLPE_TestQuestionPart* test, std::function<void()> changed) {
  LessonTestPositionClose();
  if (!test) return false;
  PlatformTextWindowSpec spec;
  spec.host = g_host;
  spec.caption = kTestPositionCaption;
  spec.alignment = 0;
  spec.textColour = {0, 0, 0};
  spec.backColour = {212, 208, 200};
  spec.text = "Question:\n" + std::string(TextView(test->question)) + "\n";
  static const char* const kLetters[5] = {"A: ", "B: ", "C: ", "D: ", "E: "};
  for (int i = 0; i < 5; ++i)
    spec.text += "\n" + std::string(kLetters[i]) + std::string(TextView(test->answers[i]));
  // The placing window is as large as the question it places.
  const PlatformDialogTemplate question = QuestionTemplate(*test);
  spec.client = {test->x, test->y, test->x + question.width, test->y + question.height};
  spec.placed = [test, changed = std::move(changed)](const PlatformRect& r) {
    // A report of an unchanged place is dropped, so changed is called only for a real difference.
    if (r.left == test->x && r.top == test->y && r.Width() == test->dx && r.Height() == test->dy) return;
    test->x = r.left, test->y = r.top, test->dx = r.Width(), test->dy = r.Height();
    if (changed) changed();
  };
  g_position = PlatformTextWindowOpen(spec);
  if (!g_position) {
    QLPE_MessageBox(kMsgCantCreateText);
    return false;
  }
  return true;
}

void LessonTestPositionClose() {
  if (g_position) PlatformTextWindowClose(g_position);
  g_position = nullptr;
}

void* LessonTestPositionWindow() { return g_position; }

// --- the Student Report's window

namespace {

// Not null exactly while a report counts as open; ReportProc sets it on init.
PlatformDialog* g_report = nullptr;
std::string g_reportFile;
PlatformRect g_reportPlace;

intptr_t ReportProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  if (message == PLATFORM_DLG_INIT) {
    g_report = d;
    if (g_reportPlace.Width() > 0) d->Move(g_reportPlace.left, g_reportPlace.top);
    std::string text;
    // An unreadable report closes its dialog again, and the cleared pointer makes ShowReport
    // return false.
    if (LessonReadFile(g_reportFile, &text, kReportMaxBytes) != WholeFileResult::kOk) {
      g_report = nullptr;
      d->End(0);
      return 1;
    }
    d->SetItemText(11102, text.c_str());
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  if (w == 51716) {
    PlatformFileQuestion q;
    q.title = "Save Report";
    q.filters = {{"Text files(*.txt)", "*.txt"}};
    q.defaultExtension = "txt";
    const std::string path = PlatformChooseFile(g_host, q);
    // The file is read again, so the copy holds its present contents rather than the text in the
    // box.
    std::string text;
    // The copy fails aloud whether the report cannot be read or not written.
    if (!path.empty() && (LessonReadFile(g_reportFile, &text, kReportMaxBytes) != WholeFileResult::kOk ||
                          WriteFileReplacing(path, text) != FileWriteResult::kOk))
      QLPE_MessageBoxF(kMsgReportNotSaved, path.c_str());
    return 1;
  }
  if (w == 51720 || w == 2) {
    g_report = nullptr;
    d->End(0);
  }
  return 1;
}

// Refuses a second report while one is open. File and place are stored before the dialog runs,
// because ReportProc needs them on init.
bool ShowReport(const char* file) {
  if (g_report) return false;
  g_reportFile = file ? file : "";
  PlatformDialogTemplate t;
  t.caption = "Student Report";
  const PlatformRect owner = PlatformClientRect(g_host);
  g_reportPlace = LessonReportWindowRect(owner.Width(), owner.Height());
  // A report below a readable size keeps the smallest one.
  t.width = std::max(g_reportPlace.Width(), 320);
  t.height = std::max(g_reportPlace.Height(), 200);
  auto add = [&](PlatformDialogItem::Kind k, int id, const char* text, int x, int y, int w, int h) {
    PlatformDialogItem item;
    item.kind = k, item.id = id, item.text = text, item.rect = {x, y, x + w, y + h};
    t.items.push_back(item);
  };
  // The lowest 38 pixels are kept for the buttons: at height 200 the text ends at 162 and the
  // buttons run from 167 to 195.
  add(PlatformDialogItem::MULTILINE, 11102, "", 0, 0, t.width, t.height - 38);
  add(PlatformDialogItem::BUTTON, 51716, "Save Report", 8, t.height - 33, 120, 28);
  add(PlatformDialogItem::BUTTON, 51720, "Continue", t.width - 128, t.height - 33, 120, 28);
  t.items.back().isDefault = true;
  if (!PlatformRunDialog(t, g_host, &ReportProc, 0, false)) g_report = nullptr;
  return g_report != nullptr;
}

bool ReportShown() { return g_report != nullptr; }

void CloseReport() {
  PlatformDialog* d = g_report;
  g_report = nullptr;
  if (d) d->End(0);
}

}  // namespace

// An owner of 800 by 600 gives left 160, top 120, right 640, bottom 480. Negative sizes count as
// 0, and the products are formed in 64 bits so that a large size cannot overflow.
PlatformRect LessonReportWindowRect(int32_t ownerWidth, int32_t ownerHeight) {
  const int64_t w = std::max(ownerWidth, 0), h = std::max(ownerHeight, 0);
  const auto tenths = [](int64_t size, int n) { return static_cast<int32_t>(n * size / 10); };
  return {tenths(w, 2), tenths(h, 2), tenths(w, 2) + tenths(w, 6), tenths(h, 2) + tenths(h, 6)};
}

namespace {

// Any kind other than a menu is started as a test question, so only these two kinds may be passed
// in.
bool ShowChoice(QLPE_Event* event) {
  if (!event) return false;
  g_lessonForText = nullptr;
  return event->kind == kKindMenu ? QLPE_MenuEvShow(event) : QLPE_TestEvStart(event);
}

void CloseChoice() {
  QLPE_MenuEvClose();
  LessonTestQuestionClose();
}

// A played menu still counts as shown after its pick, since its window stays open.
bool ChoiceShown() {
  return (g_menu.window && PlatformPixelWindowShown(g_menu.window)) || g_question.event != nullptr;
}

}  // namespace

// Host and player are kept as plain pointers and must outlive the windows; windows must not be
// null.
void LessonChoiceWindowsInstall(LessonWindows* windows, void* host, LessonPlayer* player) {
  g_host = host;
  g_player = player;
  windows->showChoice = &ShowChoice;
  windows->closeChoice = &CloseChoice;
  windows->choiceShown = &ChoiceShown;
  windows->showReport = &ShowReport;
  windows->reportShown = &ReportShown;
  windows->closeReport = &CloseReport;
}
