/*
 * Keeps the default menu style, appends answered questions to a text record, and lays out,
 * hit-tests and paints a menu window into a pixel buffer. Drawing and pointer tests both go
 * through LessonMenuVisibleSelections, so a click lands on the rectangle that was painted for the
 * same view and font measure. Editing the layout runs in a fixed order: hover picks a target and
 * frame, begin stores the press point, move writes the new geometry into the menu, end clears the
 * state. The style template lives in QLPE_Engine and is shared by all callers, while view and drag
 * state belong to the caller. Rectangles include both corners, so widths and heights are right -
 * left + 1 and bottom - top + 1.
 */
#include "lesson/lesson_menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "exec/fixed_text.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_messages.h"
#include "lesson/lesson_paths.h"

namespace {

// Menu colours hold red in the lowest byte, as Pixel unpacks them, so this value is a blue: red
// 0x10, green 0x10, blue 0xFF.
constexpr int32_t kDefaultTextColour = 0x00FF1010;
constexpr int32_t kLightGrey = 0x00C0C0C0;

// Views the engine's raw template bytes as a menu part, so a write through the returned reference
// changes the shared template at once.
QLPE_MenuPart& Template() { return *reinterpret_cast<QLPE_MenuPart*>(QLPE_Engine.menuTemplate); }

void StockFont(QLPE_LogFont* f) {
  *f = QLPE_LogFont{};
  f->height = 16;
  f->weight = 700;
  TextCopy(f->faceName, "System");
}

}  // namespace

void LessonMenuTemplateReset() {
  // Fields not set below rely on this zeroing, among them the fill types, the scroll flag and the
  // link to the first selection.
  std::memset(QLPE_Engine.menuTemplate, 0, sizeof QLPE_Engine.menuTemplate);
  QLPE_MenuPart& m = Template();
  m.border.type = 2, m.border.thickness = 3;
  m.headingBorder.type = 1, m.headingBorder.thickness = 2;
  StockFont(&m.headingFont);
  StockFont(&m.selectionFont);
  m.headingAlignment = m.selectionAlignment = 1;
  m.headingTextColour = m.selectionTextColour = kDefaultTextColour;
  m.selectionBorder.type = 1, m.selectionBorder.thickness = 2;
  m.spacing = 5;
  m.highlightIndent = 1;
  m.highlightBack = kLightGrey;
  m.highlightText = 0x001010FF;
}

// The copy is bytewise and brings along the confirmed menu's list link, window and heading text.
// These are cleared afterwards so that the template does not point into that menu's selections.
void LessonMenuTemplateTake(const QLPE_MenuPart& menu) {
  std::memcpy(QLPE_Engine.menuTemplate, &menu, kMenuTemplateSize);
  Template().first = {};
  Template().window = 0;
  std::memset(Template().text, 0, sizeof Template().text);
}

// Walks the linked list from its head, so the cost grows with the index. Index 0 is the first
// selection; a negative index or one past the end gives null.
QLPE_MenuSelection* QLPE_MenuSelectionAt(const QLPE_MenuPart& menu, int32_t index) {
  if (index < 0) return nullptr;
  QLPE_MenuSelection* s = LessonPtr(menu.first);
  for (int32_t i = 0; s && i < index; ++i) s = LessonPtr(s->next);
  return s;
}

// Nothing caches the count; each call walks the whole list, and an empty list gives 0.
int32_t QLPE_MenuSelectionCount(const QLPE_MenuPart& menu) {
  int32_t n = 0;
  for (const QLPE_MenuSelection* s = LessonPtr(menu.first); s; s = LessonPtr(s->next)) ++n;
  return n;
}

// --- Test Record

namespace {

// The header's trainee: the launch file's name, else the login name.
std::string TraineeName() {
  // An environment variable that is set but empty counts as missing, so the search goes on to the
  // next one. With no name found the header line is left blank.
  if (!QLPE_Engine.traineeName.empty()) return QLPE_Engine.traineeName;
  for (const char* var : {"USER", "LOGNAME"})
    if (const char* v = std::getenv(var); v && *v) return v;
  return {};
}

std::string LocalDateText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32] = "";
  // The buffer starts as an empty string, so a failed conversion to local time yields an empty
  // date.
  if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// Appends one answered question; the run creates its record file empty, so
// an empty file gets the header as a new one would. picked is null when the
// trainee chose no answer.
uint8_t AppendRecord(const std::string& file, int32_t number, const char* question, const char* picked,
                     const char* right, bool correct, const char* lessonName) {
  // An empty name or a file that cannot be opened returns 0 without the write-error message, which
  // is kept for failures after the file is open.
  if (file.empty()) return 0;
  FILE* f = QLPE_OpenFile(file.c_str(), "ab");
  if (!f) return 0;
  // The position right after opening in append mode depends on the C library, so the seek makes
  // ftell report the file's size.
  std::fseek(f, 0, SEEK_END);
  bool ok = true;
  if (std::ftell(f) <= 0) {
    if (std::fprintf(f, "Lesson: %s\r\nDate: %s\r\nTrainee: %s\r\n\r\n", lessonName ? lessonName : "",
                     LocalDateText().c_str(), TraineeName().c_str()) < 0) {
      std::fclose(f);
      QLPE_MessageBox(kMsgTestRecordWrite);
      return 0;
    }
  }
  // The chain stops at the first failed write. Null texts are replaced because passing null for %s
  // is undefined.
  ok = std::fprintf(f, "%d.\r\nQuestion:\r\n\t%s\r\n", number, question ? question : "") >= 0 &&
       std::fprintf(f, "Answer Picked:\r\n\t%s\r\n", picked ? picked : kTestRecordNoAnswer) >= 0 &&
       std::fprintf(f, "Correct Answer:\r\n\t%s\r\n", right ? right : "") >= 0 &&
       std::fputs(correct ? "Correct\r\n\r\n" : "Incorrect\r\n\r\n", f) >= 0;
  // Buffered output may fail only when flushed, for example on a full disk, so success is decided
  // here. The flush stands first in the expression so that it runs even after an earlier write
  // failed.
  ok = std::fflush(f) == 0 && ok;
  std::fclose(f);
  if (!ok) {
    QLPE_MessageBox(kMsgTestRecordWrite);
    return 0;
  }
  return 1;
}

}  // namespace

uint8_t QLPE_MenuEvRecord(const std::string& file, int32_t number, const char* question,
                          const QLPE_MenuSelection* picked, const QLPE_MenuSelection* correct,
                          const char* lessonName, bool* correctPick) {
  // Without a pick or a correct selection nothing is written and the result is 0.
  if (!picked || !correct) return 0;
  // Compares list nodes, not texts: two selections with the same wording are still different
  // answers.
  const bool right = picked == correct;
  if (!AppendRecord(file, number, question, picked->text, correct->text, right, lessonName)) return 0;
  // The flag is set only after the record was written and is not cleared for a wrong pick, so the
  // caller must initialise it to false.
  if (right && correctPick) *correctPick = true;
  return 1;
}

uint8_t QLPE_TestEvRecord(const std::string& file, int32_t number, const QLPE_TestQuestionPart& test,
                          int32_t picked, const char* lessonName, bool* correctPick) {
  // Answer numbers are 1-based, so answer 3 is answers[2]. A right answer outside 1 to 5 is
  // recorded as an empty text.
  const char* right = test.right >= 1 && test.right <= 5 ? test.answers[test.right - 1] : "";
  // The range check keeps a question with right 0 and picked 0 from counting as correct.
  const bool correct = picked >= 1 && picked <= 5 && picked == test.right;
  const char* pickedText = picked >= 1 && picked <= 5 ? test.answers[picked - 1] : nullptr;
  if (!AppendRecord(file, number, test.question, pickedText, right, correct, lessonName)) return 0;
  if (correct && correctPick) *correctPick = true;
  return 1;
}

// --- layout

void LessonMenuMeasureText(const char* text, const LessonMenuFontMetrics& m, int32_t* width,
                           int32_t* height) {
  int32_t lines = 0, widest = 0, chars = 0;
  for (const char* p = text ? text : "";; ++p) {
    if (*p == '\r') continue;
    if (*p == '\n' || *p == '\0') {
      // Text after the last line feed counts as a line only if it has characters. With 7 x 16
      // metrics "ab\ncde" measures 21 x 32, "ab\n" is one line of 14 x 16, and an empty text is 0
      // x 0.
      if (*p == '\n' || chars > 0) ++lines;
      widest = std::max(widest, chars * m.averageCharWidth);
      chars = 0;
      if (*p == '\0') break;
      continue;
    }
    ++chars;
  }
  *width = widest;
  *height = lines * m.charHeight;
}

namespace {

// Adds the border on both sides plus a fixed margin of 20 across and 10 down. "Yes" in a 7 x 16
// font with a 2 pixel border gives 21 + 4 + 20 = 45 by 16 + 4 + 10 = 30.
void MeasureSelection(const QLPE_MenuPart& menu, const QLPE_MenuSelection& s,
                      const LessonMenuMeasure& measure, int32_t* width, int32_t* height) {
  LessonMenuMeasureText(s.text, measure(menu.selectionFont), width, height);
  if (menu.selectionBorder.type != 0) {
    *width += 2 * menu.selectionBorder.thickness;
    *height += 2 * menu.selectionBorder.thickness;
  }
  *width += 20;
  *height += 10;
}

// Border types whose thickness is taken off the area that gets filled. Types 3 and 4 shade the
// pixels beneath them and are not inset.
bool Inset(uint8_t type) { return type == 1 || type == 2 || type == 5; }

}  // namespace

void QLPE_MenuEvAutoLayout(QLPE_MenuPart* m, const LessonMenuMeasure& measure, int32_t captionHeight) {
  const bool heading = m->text[0] != '\0';
  // Zero means not yet set. If either heading size is zero both are computed again, so a single
  // preset size is not kept.
  if (heading && (m->headingDx == 0 || m->headingDy == 0)) {
    int32_t w = 0, h = 0;
    LessonMenuMeasureText(m->text, measure(m->headingFont), &w, &h);
    m->headingDx = w + 2 * m->headingBorder.thickness + 10;
    m->headingDy = h + 2 * m->headingBorder.thickness + 10;
  }
  if (heading && (m->headingX == 0 || m->headingY == 0)) m->headingX = m->headingY = m->border.thickness + 5;
  // A window that already has both sizes keeps its position and selection area; from here on those
  // are overwritten.
  if (m->dx != 0 && m->dy != 0) return;
  m->x = 0;
  m->y = captionHeight;
  // The area's offsets are relative to the heading: areaX counts from its left edge and areaY from
  // its bottom edge.
  m->areaX = m->headingX;
  m->areaY = 5;
  int32_t total = 0, widest = 0, count = 0;
  for (QLPE_MenuSelection* s = LessonPtr(m->first); s; s = LessonPtr(s->next)) {
    int32_t w = 0, h = 0;
    MeasureSelection(*m, *s, measure, &w, &h);
    s->value = h;
    // Spacing lies between selections, not after the last: three of height 30 with spacing 5 make
    // 100.
    total += h + (count > 0 ? m->spacing : 0);
    widest = std::max(widest, w);
    ++count;
  }
  // A scrolling menu with more than five selections gets half the list's height, since the rest is
  // reached with the arrows. Eight of height 30 with spacing 5 make 275, halved to 137.
  if (m->scroll && count > 5) total /= 2;
  const int32_t headingDx = m->headingDx;  // packed: copied before use
  m->areaDx = std::max(widest, headingDx);
  m->dx = m->areaDx + 2 * m->border.thickness + 20;
  // Without a heading and with headingY 0, a list of height 100 and a border of 3 give 100 + 5 + 6
  // + 20 = 131.
  m->dy = total + m->headingY + m->headingDy + m->areaY + 2 * m->border.thickness + 20;
}

// The menu is passed as const, yet its selections are updated: the list nodes are reached through
// LessonPtr and receive their measured height.
std::vector<LessonMenuVisible> LessonMenuVisibleSelections(const QLPE_MenuPart& m, const LessonMenuView& view,
                                                           const LessonMenuMeasure& measure) {
  std::vector<LessonMenuVisible> out;
  const int32_t left = m.headingX + m.areaX;
  const int32_t right = left + m.areaDx - 1;
  int32_t top = m.headingY + m.headingDy + m.areaY;
  const int32_t bottom = view.clientHeight - m.border.thickness - 10 - (m.scroll ? kMenuArrowHeight : 0);
  // Which fit is decided at the full pitch; they are drawn a pixel closer.
  int32_t fitTop = top;
  int32_t index = view.scroll;
  for (QLPE_MenuSelection* s = QLPE_MenuSelectionAt(m, view.scroll); s && fitTop < bottom;
       s = LessonPtr(s->next), ++index) {
    int32_t w = 0, h = 0;
    MeasureSelection(m, *s, measure, &w, &h);
    // Stops at the first selection that does not fit instead of trying later, smaller ones, so the
    // visible indexes are always consecutive.
    if (fitTop + h > bottom) break;
    s->value = h;
    out.push_back({index, {left, top, right, top + h - 1}});
    // With height 30, spacing 5 and a start at 5, the fit positions are 5, 40, 75 and the drawn
    // tops 5, 39, 73.
    fitTop += h + m.spacing;
    top += h + m.spacing - 1;
  }
  return out;
}

int32_t QLPE_MenuEvHitSelection(const QLPE_MenuPart& menu, const LessonMenuView& view,
                                const LessonMenuMeasure& measure, int32_t x, int32_t y) {
  // The result is the index in the whole list, not the place on the screen, so it stays valid with
  // a scrolled view. A point in the gap between two selections gives -1.
  for (const LessonMenuVisible& v : LessonMenuVisibleSelections(menu, view, measure))
    if (v.rect.Holds(x, y)) return v.index;
  return -1;
}

int32_t QLPE_MenuEvHitEdge(const LessonMenuRect& r, int32_t x, int32_t y, int32_t t) {
  if (!r.Holds(x, y)) return 0;
  // The strict comparisons complement the near tests below: a point t pixels from a side is near
  // it, not along it. For a rectangle 0 to 99 with t = 3, point (98, 50) is the right edge, (98,
  // 2) the top-right corner and (50, 50) the inside.
  const bool alongY = r.top + t < y && y < r.bottom - t;
  const bool alongX = r.left + t < x && x < r.right - t;
  const bool nearLeft = std::abs(r.left - x) <= t, nearRight = std::abs(r.right - x) <= t;
  const bool nearTop = std::abs(r.top - y) <= t, nearBottom = std::abs(r.bottom - y) <= t;
  if (nearRight && alongY) return 3;
  if (nearLeft && alongY) return 2;
  if (nearTop && alongX) return 4;
  if (nearBottom && alongX) return 5;
  if (nearTop && nearRight) return 7;
  if (nearTop && nearLeft) return 6;
  if (nearBottom && nearRight) return 9;
  if (nearBottom && nearLeft) return 8;
  return 1;
}

LessonMenuArrows LessonMenuArrowButtons(const QLPE_MenuPart& m, const LessonMenuView& view) {
  LessonMenuArrows a;
  if (!m.scroll) return a;
  a.shown = true;
  const int32_t left = m.headingX + m.areaX;
  // Places both buttons above the window's lower edge, aligned with the selections. With left 10
  // the up button covers x 10 to 44 and the down button 47 to 81.
  const int32_t y = view.clientHeight - kMenuArrowHeight - m.headingBorder.thickness - 5;
  a.up = {left, y, left + kMenuArrowWidth - 1, y + kMenuArrowHeight - 1};
  const int32_t x2 = left + kMenuArrowWidth + 2;
  a.down = {x2, y, x2 + kMenuArrowWidth - 1, y + kMenuArrowHeight - 1};
  a.upEnabled = view.scroll > 0;
  a.downEnabled = view.scroll + 1 != QLPE_MenuSelectionCount(m);
  return a;
}

// Keeps scroll within 0 to count - 1, so the last selection can be brought to the top of the area.
// Any direction other than 0 scrolls down.
bool LessonMenuScroll(const QLPE_MenuPart& m, LessonMenuView* view, int direction) {
  const int32_t count = QLPE_MenuSelectionCount(m);
  if (direction == 0) {
    if (view->scroll <= 0) return false;
    --view->scroll;
    return true;
  }
  if (view->scroll + 1 >= count) return false;
  ++view->scroll;
  return true;
}

void LessonMenuLayoutHover(const QLPE_MenuPart& m, const LessonMenuView& view,
                           const LessonMenuMeasure& measure, int32_t x, int32_t y, LessonMenuDrag* drag) {
  // A running drag keeps its target even when the pointer leaves the frame; choosing again here
  // would drop it midway.
  if (drag->dragging) return;
  drag->target = drag->mode = 0;
  const QLPE_MenuSelection* first = QLPE_MenuSelectionAt(m, view.scroll);
  if (!first) return;
  const LessonMenuRect heading{m.headingX, m.headingY, m.headingX + m.headingDx - 1,
                               m.headingY + m.headingDy - 1};
  // The heading is tested first and wins where it overlaps the selection area.
  if (const int mode = QLPE_MenuEvHitEdge(heading, x, y); mode != 0) {
    drag->target = 1, drag->mode = mode, drag->frame = heading;
    return;
  }
  int32_t w = 0, h = 0;
  MeasureSelection(m, *first, measure, &w, &h);
  const int32_t left = m.headingX + m.areaX, top = m.headingY + m.headingDy + m.areaY;
  const LessonMenuRect area{left, top, left + m.areaDx - 1, top + h - 1};
  // The area has no height of its own, since that follows from the selections, so top, bottom and
  // corner modes leave the target at 0.
  if (const int mode = QLPE_MenuEvHitEdge(area, x, y); mode >= 1 && mode <= 3)
    drag->target = 2, drag->mode = mode, drag->frame = area;
}

// Relies on the last hover for target, mode and frame; the press point becomes the base for the
// first move's distance.
bool LessonMenuDragBegin(LessonMenuDrag* drag, int32_t x, int32_t y) {
  if (drag->target == 0) return false;
  drag->dragging = true;
  drag->lastX = x, drag->lastY = y;
  return true;
}

bool LessonMenuDragMove(QLPE_MenuPart* m, LessonMenuDrag* drag, int32_t x, int32_t y) {
  if (!drag->dragging || (x == drag->lastX && y == drag->lastY)) return false;
  // With a heading border of 2 this is 9, so in a frame from x 10 to 60 the left edge may go no
  // further than 51 and the right edge no lower than 19. The same distance limits the selection
  // area.
  const int32_t least = 2 * m->headingBorder.thickness + 5;
  LessonMenuRect r = drag->frame;
  const int32_t dx = x - drag->lastX, dy = y - drag->lastY;
  const bool left = x <= r.right - least, right = x >= r.left + least;
  const bool top = y <= r.bottom - least, bottom = y >= r.top + least;
  bool changed = true;
  switch (drag->mode) {
    case 1:
      // Moving shifts the frame by the pointer's distance, whereas the edge modes put the edge at
      // the pointer itself.
      r.left += dx, r.right += dx, r.top += dy, r.bottom += dy;
      break;
    case 2:
      changed = left;
      if (left) r.left = x;
      break;
    case 3:
      changed = right;
      if (right) r.right = x;
      break;
    case 4:
      changed = top;
      if (top) r.top = y;
      break;
    case 5:
      changed = bottom;
      if (bottom) r.bottom = y;
      break;
    case 6:  // top-left
      // Each axis of a corner is checked on its own, so one edge can still follow when the other
      // has reached its limit.
      changed = left || top;
      if (left) r.left = x;
      if (top) r.top = y;
      break;
    case 7:  // top-right
      changed = right || top;
      if (right) r.right = x;
      if (top) r.top = y;
      break;
    case 8:  // bottom-left
      changed = left || bottom;
      if (left) r.left = x;
      if (bottom) r.bottom = y;
      break;
    case 9:  // bottom-right
      changed = right || bottom;
      if (right) r.right = x;
      if (bottom) r.bottom = y;
      break;
    default:
      changed = false;
  }
  if (!changed) return false;
  drag->frame = r;
  // The next move is measured from here; without this update the distance already covered would be
  // added again.
  drag->lastX = x, drag->lastY = y;
  if (drag->target == 1) {
    // The selection area is stored relative to the heading, so moving the heading or its bottom
    // edge carries the selections along.
    m->headingX = r.left, m->headingY = r.top;
    m->headingDx = r.right - r.left + 1, m->headingDy = r.bottom - r.top + 1;
  } else {
    const int32_t headingBottom = m->headingY + m->headingDy;
    // Turns window coordinates back into offsets: a frame at x 28 with the heading at 8 stores
    // areaX 20.
    m->areaX = r.left - m->headingX;
    m->areaY = r.top - headingBottom;
    m->areaDx = r.right - r.left + 1;
  }
  return true;
}

// Clears the target too, so another hover must find one before a new drag can begin.
void LessonMenuDragEnd(LessonMenuDrag* drag) { *drag = LessonMenuDrag(); }

int LessonMenuDragCursor(int mode) {
  static const int kCursors[10] = {0, 1, 2, 2, 3, 3, 4, 5, 5, 4};
  return mode >= 0 && mode <= 9 ? kCursors[mode] : 0;
}

bool LessonMenuAutoRepeat::Tick() {
  if (!running) return false;
  if (++ticks <= 5) return false;
  if (ticks == 6) {
    repeats = 0;
    return false;
  }
  // Tick 7 makes the count 1 and does nothing, tick 8 makes it 2 and scrolls, then ticks 10, 12
  // and so on.
  return ++repeats % 2 == 0;
}

// --- drawing

namespace {

// Swaps red and blue between the menu's colour order and the image's 0x00RRGGBB: 0x00FF1010
// becomes 0x001010FF.
uint32_t Pixel(int32_t colourRef) {
  const auto c = static_cast<uint32_t>(colourRef);
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

constexpr uint32_t kBlack = 0x000000, kGrey = 0xC0C0C0, kDarkGrey = 0x808080, kWhite = 0xFFFFFF;

// Dropping points outside the image lets picture tiles run past its right and lower edges.
void Put(LessonMenuImage* img, int32_t x, int32_t y, uint32_t p) {
  if (x < 0 || y < 0 || x >= img->width || y >= img->height) return;
  img->pixels[static_cast<size_t>(y) * img->width + x] = p;
}

// Inclusive corners.
void Fill(LessonMenuImage* img, LessonMenuRect r, uint32_t p) {
  // Clamping to the image keeps the index in range; a rectangle wholly outside ends up with
  // crossed corners and draws nothing.
  r.left = std::max(r.left, 0), r.top = std::max(r.top, 0);
  r.right = std::min(r.right, img->width - 1), r.bottom = std::min(r.bottom, img->height - 1);
  for (int32_t y = r.top; y <= r.bottom; ++y)
    for (int32_t x = r.left; x <= r.right; ++x) img->pixels[static_cast<size_t>(y) * img->width + x] = p;
}

// A line of one pixel, straight across or down, both ends drawn.
void Line(LessonMenuImage* img, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t p) {
  if (x2 < x1 || y2 < y1) return;
  Fill(img, {x1, y1, x2, y2}, p);
}

// How one ring is drawn, by pairs of sides. For each pair the shade flag decides whether its
// amount or its colour is used; the other value is ignored.
struct Pens {
  bool shadeBottomRight, shadeTopLeft;  // shaded instead of a pen
  uint32_t bottomRight, topLeft;
  double bottomRightAmount, topLeftAmount;
};

void Ring(LessonMenuImage* img, const LessonMenuRect& r, int32_t i, const Pens& p) {
  // The ring lies i pixels inside the rectangle. The bottom and right lines run the full length,
  // the left and top ones stop a pixel short, so the top-right and bottom-left corners take the
  // bottom-right look.
  const LessonMenuRect bottom{r.left + i, r.bottom - i, r.right - i, r.bottom - i};
  const LessonMenuRect right{r.right - i, r.top + i, r.right - i, r.bottom - i};
  const LessonMenuRect left{r.left + i, r.top + i, r.left + i, r.bottom - i - 1};
  const LessonMenuRect top{r.left + i, r.top + i, r.right - i - 1, r.top + i};
  for (const LessonMenuRect* line : {&bottom, &right}) {
    if (p.shadeBottomRight) {
      QLPE_ShadeRect(img, *line, p.bottomRightAmount);
    } else {
      Line(img, line->left, line->top, line->right, line->bottom, p.bottomRight);
    }
  }
  for (const LessonMenuRect* line : {&left, &top}) {
    if (p.shadeTopLeft) {
      QLPE_ShadeRect(img, *line, p.topLeftAmount);
    } else {
      Line(img, line->left, line->top, line->right, line->bottom, p.topLeft);
    }
  }
}

}  // namespace

void QLPE_RgbToHsv(double r, double g, double b, double* h, double* s, double* v) {
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  *v = mx;
  *s = mx > 0 ? (mx - mn) / mx : 0;
  // Greys have no hue, marked by -1; returning here also keeps the division by d below from
  // dividing by zero.
  if (*s == 0) {
    *h = -1;
    return;
  }
  const double d = mx - mn;
  double hue;
  if (r == mx) {
    hue = (g - b) / d;
  } else if (g == mx) {
    hue = 2 + (b - r) / d;
  } else {
    hue = 4 + (r - g) / d;
  }
  hue *= 60;
  // With red largest and blue above green the hue comes out negative: (1, 0, 0.5) gives -30, which
  // becomes 330.
  if (hue < 0) hue += 360;
  *h = hue;
}

// Reverses QLPE_RgbToHsv, including its -1 hue for greys. For hue 330 with s and v at 1 the sector
// is 5 and f is 0.5, which gives (1, 0, 0.5) again.
void QLPE_HsvToRgb(double h, double s, double v, double* r, double* g, double* b) {
  if (s == 0 || h < 0) {
    *r = *g = *b = v;
    return;
  }
  // A hue of 360 is the same as 0; wrapping it keeps the sector within 0 to 5, where default
  // handles 5.
  if (h >= 360) h = 0;
  h /= 60;
  const int sector = static_cast<int>(std::floor(h));
  const double f = h - sector;
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0:
      *r = v, *g = t, *b = p;
      break;
    case 1:
      *r = q, *g = v, *b = p;
      break;
    case 2:
      *r = p, *g = v, *b = t;
      break;
    case 3:
      *r = p, *g = q, *b = v;
      break;
    case 4:
      *r = t, *g = p, *b = v;
      break;
    default:
      *r = v, *g = p, *b = q;
      break;
  }
}

void QLPE_ShadeRect(LessonMenuImage* img, const LessonMenuRect& rect, double amount) {
  const int32_t l = std::max(rect.left, 0), t = std::max(rect.top, 0);
  const int32_t r = std::min(rect.right, img->width - 1), b = std::min(rect.bottom, img->height - 1);
  bool havePrevious = false;
  uint32_t previous = 0, result = 0;
  for (int32_t y = t; y <= b; ++y) {
    for (int32_t x = l; x <= r; ++x) {
      uint32_t& px = img->pixels[static_cast<size_t>(y) * img->width + x];
      // Runs of equal pixels are converted once. The comparison uses the colour from before
      // shading, saved because px is overwritten below.
      if (!havePrevious || px != previous) {
        previous = px;
        havePrevious = true;
        double h, s, v, cr, cg, cb;
        QLPE_RgbToHsv(((px >> 16) & 0xFF) / 255.0, ((px >> 8) & 0xFF) / 255.0, (px & 0xFF) / 255.0, &h, &s,
                      &v);
        // Only the brightness moves, so hue and saturation stay. Grey 0xC0 with -0.2 goes from 192
        // to 141, and white with a positive amount stays white.
        v = std::clamp(v + amount, 0.0, 1.0);
        QLPE_HsvToRgb(h, s, v, &cr, &cg, &cb);
        auto byte = [](double c) {
          return static_cast<uint32_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
        };
        result = (byte(cr) << 16) | (byte(cg) << 8) | byte(cb);
      }
      px = result;
    }
  }
}

// Types 1 and 2 use fixed colours, 3 and 4 get a similar raised or indented look by shading what
// is already painted, and 5 is one flat colour. Any other type draws nothing.
void QLPE_MenuEvDrawBorder(LessonMenuImage* img, const QLPE_MenuBorder& border, const LessonMenuRect& r) {
  const int32_t t = border.thickness;
  const Pens outerRaised{false, false, kBlack, kGrey, 0, 0};
  const Pens outerIndent{false, false, kGrey, kBlack, 0, 0};
  switch (border.type) {
    case 1:
      if (t > 0) Ring(img, r, 0, outerRaised);
      for (int32_t i = 1; i < t; ++i) Ring(img, r, i, {false, false, kDarkGrey, kWhite, 0, 0});
      break;
    case 2:
      // The indented look has its odd ring innermost: at thickness 3, rings 0 and 1 are white and
      // dark grey, ring 2 is grey and black. At thickness 1 just that last ring is drawn.
      for (int32_t i = 0; i <= t - 2; ++i) Ring(img, r, i, {false, false, kWhite, kDarkGrey, 0, 0});
      if (t > 0) Ring(img, r, t - 1, outerIndent);
      break;
    case 3:
      if (t > 0) Ring(img, r, 0, outerRaised);
      for (int32_t i = 1; i < t; ++i) Ring(img, r, i, {true, true, 0, 0, -0.2, 0.1});
      break;
    case 4:
      for (int32_t i = 0; i <= t - 2; ++i) Ring(img, r, i, {true, true, 0, 0, 0.1, -0.2});
      if (t > 0) Ring(img, r, t - 1, outerIndent);
      break;
    case 5: {
      const uint32_t p = Pixel(border.colour);
      // Filled bands, each as wide as the thickness.
      Fill(img, {r.left, r.top, r.right - 1, r.top + t - 1}, p);
      Fill(img, {r.right - t, r.top, r.right - 1, r.bottom - 1}, p);
      Fill(img, {r.left, r.bottom - t, r.right - 1, r.bottom - 1}, p);
      Fill(img, {r.left, r.top, r.left + t - 1, r.bottom - 1}, p);
      break;
    }
    default:
      break;
  }
}

namespace {

// Type 2 paints a colour, 3 darkens and 4 lightens what is already there, so the background must
// be drawn first. Other types leave the pixels as they are.
void AreaFill(LessonMenuImage* img, uint8_t type, int32_t colour, const LessonMenuRect& r) {
  if (type == 2) Fill(img, r, Pixel(colour));
  if (type == 3) QLPE_ShadeRect(img, r, -0.2);
  if (type == 4) QLPE_ShadeRect(img, r, 0.1);
}

void Text(const LessonMenuPaint& paint, LessonMenuImage* img, const char* text, LessonMenuRect r,
          const QLPE_LogFont& font, int32_t colour, int32_t alignment) {
  if (!paint.text) return;
  r.left += 5, r.top += 3, r.right -= 5, r.bottom -= 5;
  paint.text(img, text, r, font, colour, alignment);
}

void DrawSelection(LessonMenuImage* img, const QLPE_MenuPart& m, const QLPE_MenuSelection& s,
                   const LessonMenuRect& r, bool highlighted, const LessonMenuPaint& paint) {
  QLPE_MenuBorder border = m.selectionBorder;
  int32_t fill = m.selectionFillColour, text = m.selectionTextColour;
  if (highlighted) {
    if (m.highlightIndent) {
      // Exchanges raised and indented looks, 1 with 2 and 3 with 4; types 0 and 5 map to
      // themselves. The change is made on a copy, so the menu keeps its own border.
      static constexpr uint8_t kSwap[] = {0, 2, 1, 4, 3, 5};
      if (border.type <= 5) border.type = kSwap[border.type];
    }
    // The highlight background applies only to a solid fill; with other fill types the text colour
    // still changes.
    if (m.selectionFillType == 2) fill = m.highlightBack;
    text = m.highlightText;
  }
  QLPE_MenuEvDrawBorder(img, border, r);
  LessonMenuRect inner = r;
  if (Inset(border.type)) {
    const int32_t t = border.thickness;
    inner = {r.left + t, r.top + t, r.right - t, r.bottom - t};
  }
  AreaFill(img, m.selectionFillType, fill, inner);
  Text(paint, img, s.text, inner, m.selectionFont, text, m.selectionAlignment);
}

void DrawArrow(LessonMenuImage* img, const LessonMenuRect& r, bool up, bool enabled, bool pressed) {
  Fill(img, r, kGrey);
  QLPE_MenuEvDrawBorder(img, {0, 2, static_cast<uint8_t>(pressed ? 2 : 1)}, r);
  const uint32_t p = enabled ? kBlack : kDarkGrey;
  const int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  // Six rows, 1, 3, 5 and so on up to 11 pixels wide, form the triangle. The up arrow starts with
  // its tip at cy - 3 and grows downwards, the down arrow starts at cy + 3 and grows upwards.
  for (int32_t i = 0; i < 6; ++i) {
    const int32_t y = up ? cy - 3 + i : cy + 3 - i;
    Line(img, cx - i, y, cx + i, y, p);
  }
}

}  // namespace

// Later steps paint over or shade earlier ones, so the order matters. An empty paint.text skips
// the texts, but paint.measure must be set whenever there are selections to lay out, as calling an
// empty std::function throws.
void LessonMenuDraw(LessonMenuImage* img, QLPE_MenuPart* menu, const LessonMenuView& view,
                    const LessonMenuPaint& paint) {
  QLPE_MenuPart& m = *menu;
  const int32_t w = img->width, h = img->height;
  // Background.
  LessonMenuRect inner{0, 0, w - 1, h - 1};
  if (Inset(m.border.type)) {
    const int32_t t = m.border.thickness;
    inner = {t, t, w - 1 - t, h - 1 - t};
  }
  // Writes the default colour into the caller's menu, where it remains after drawing.
  if (m.fillType == 0) m.fillColour = kLightGrey;
  if (m.fillType == 0 || m.fillType == 2) {
    Fill(img, inner, Pixel(m.fillColour));
  } else if (m.fillType == 1 && paint.picture && paint.picture->width > 0 && paint.picture->height > 0) {
    // Tiles start inside the border but may run over it on the right and at the bottom; the window
    // border is painted afterwards.
    const LessonMenuImage& pic = *paint.picture;
    for (int32_t y = inner.top; y <= inner.bottom; y += pic.height)
      for (int32_t x = inner.left; x <= inner.right; x += pic.width)
        for (int32_t py = 0; py < pic.height; ++py)
          for (int32_t px = 0; px < pic.width; ++px) Put(img, x + px, y + py, pic.At(px, py));
  } else if (m.fillType == 5 && paint.background && paint.background->width == w &&
             paint.background->height == h) {
    img->pixels = paint.background->pixels;
  }
  // Window border.
  QLPE_MenuEvDrawBorder(img, m.border, {0, 0, w - 1, h - 1});
  // Heading.
  const LessonMenuRect heading{m.headingX, m.headingY, m.headingX + m.headingDx - 1,
                               m.headingY + m.headingDy - 1};
  if (m.headingDx > 0 && m.headingDy > 0) {
    // The heading is filled before its border is drawn, so that a shading border works on the
    // filled colour.
    LessonMenuRect fill = heading;
    if (Inset(m.headingBorder.type))
      fill.left += m.headingBorder.thickness, fill.top += m.headingBorder.thickness;
    AreaFill(img, m.headingFillType, m.headingFillColour, fill);
    QLPE_MenuEvDrawBorder(img, m.headingBorder, heading);
    LessonMenuRect text = heading;
    if (m.headingBorder.type != 0)
      text.left += m.headingBorder.thickness, text.top += m.headingBorder.thickness;
    Text(paint, img, m.text, text, m.headingFont, m.headingTextColour, m.headingAlignment);
  }
  // Selections, then the highlighted one over its normal drawing.
  const std::vector<LessonMenuVisible> visible = LessonMenuVisibleSelections(m, view, paint.measure);
  for (const LessonMenuVisible& v : visible)
    DrawSelection(img, m, *QLPE_MenuSelectionAt(m, v.index), v.rect, false, paint);
  // With spacing 0 neighbouring selections share one pixel row. Drawing the highlighted one last
  // keeps its border whole.
  for (const LessonMenuVisible& v : visible)
    if (v.index == view.highlighted)
      DrawSelection(img, m, *QLPE_MenuSelectionAt(m, v.index), v.rect, true, paint);
  const LessonMenuArrows arrows = LessonMenuArrowButtons(m, view);
  if (arrows.shown) {
    DrawArrow(img, arrows.up, true, arrows.upEnabled, view.pressedArrow == 0 && arrows.upEnabled);
    DrawArrow(img, arrows.down, false, arrows.downEnabled, view.pressedArrow == 1 && arrows.downEnabled);
  }
}
