/*
 * Keeps the linked list of pages of a Rich Text record and shows one page at a time in platform
 * windows. Display windows are tracked by event and edit windows by window handle; both kinds get
 * their content and placement from SpecOf, which reads the record, its picture file and the page
 * text. LessonRichTextWindowsInstall must run first, since it sets the host that each spec uses
 * and hooks the show, close and tick calls. In an edit window, mouse drags write back into the
 * caller's record, which is then turned into a new spec.
 */
#include "lesson/lesson_rich_text.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_overlay.h"
#include "lesson/lesson_paths.h"
#include "lesson/lesson_rtf.h"
#include "lesson/lesson_text_window.h"
#include "platform/rich_text_window.h"
#include "platform/text_window.h"

int32_t QLPE_RichTextCurrentPage = 0;
void (*QLPE_RichTextOkPressed)(QLPE_Event* event) = nullptr;

namespace {

// 32 * 1,048,576 = 33,554,432 bytes, the limit handed to LessonReadFile for a picture.
constexpr size_t kPictureMaxBytes = size_t{32} << 20;

void* g_host = nullptr;
void (*g_previousTick)() = nullptr;

// Open display windows by the address of their event. The OK callback holds the same address, so a
// window has to be closed before its event is freed.
std::map<const QLPE_Event*, void*>& Windows() {
  static std::map<const QLPE_Event*, void*> windows;
  return windows;
}

// Looking a window up also tidies the map: an entry whose window is no longer shown is closed and
// erased, so callers get either a shown window or null.
void* WindowOf(const QLPE_Event* e) {
  auto it = Windows().find(e);
  if (it == Windows().end()) return nullptr;
  if (!PlatformRichWindowShown(it->second)) {
    PlatformRichWindowClose(it->second);
    Windows().erase(it);
    return nullptr;
  }
  return it->second;
}

// The page as the window shows it: parameters filled in, then read as RTF; a
// page that is no RTF shows as plain text rather than not at all.
PlatformRichText PageText(const QLPE_RichTextBlock* page, const QLPE_Lesson* lesson) {
  // Parameters are filled in before the RTF is read, so their values are parsed together with the
  // text around them.
  const std::string expanded = LessonExpandParameters(LessonRichPageText(page).c_str(), lesson);
  PlatformRichText text;
  if (!LessonRtfRead(expanded, &text)) {
    // Starts again from one empty paragraph, dropping whatever the failed read left in text.
    text.assign(1, PlatformRichParagraph{});
    PlatformRichRun run;
    run.text = expanded;
    text[0].runs.push_back(run);
  }
  return text;
}

// The window's spec for a record and page; dx, dy (and in an edit window y)
// may be written back as placement decides. False after a message.
bool SpecOf(QLPE_RichTextPart* r, int32_t index, bool editing, const QLPE_Lesson* lesson,
            PlatformRichWindowSpec* spec) {
  spec->host = g_host;
  const QLPE_RichTextBlock* page = LessonRichPageAt(*r, index);
  // An index outside the list falls back to the first page; only a record with no page, or a page
  // without text, fails.
  if (!page) page = LessonRichPageAt(*r, 0);
  if (!page || LessonRichPageText(page).empty()) {
    QLPE_MessageBox(kMsgNoText);
    return false;
  }
  // The path fills a fixed array and may lack a terminator, so its length is bounded by the array.
  const std::string file(r->file, strnlen(r->file, sizeof r->file));
  if (!file.empty()) {
    std::string bytes;
    // A failed read isn't reported here; it leaves the picture empty for the test that follows.
    if (LessonReadFile(file, &bytes, kPictureMaxBytes) == WholeFileResult::kOk)
      spec->picture.assign(bytes.begin(), bytes.end());
    if (!PlatformIsPicture(spec->picture)) {
      QLPE_MessageBoxF(kMsgCantLoad, file.c_str());
      // Clears the path in the working record, so the next attempt to open the edit window isn't
      // stopped by the same picture.
      if (editing) std::memset(r->file, 0, sizeof r->file);
      return false;
    }
  }
  // One missing side resets both: 300 by 0 becomes 100 by 100. The new size is stored in the
  // record, also when only displaying. An edit window at 0,0 is moved down by the caption height.
  if (r->dx == 0 || r->dy == 0) {
    if (editing && r->x == 0 && r->y == 0) r->y = QLPE_Engine.host.captionHeight;
    r->dx = r->dy = kRichDefaultSize;
  }
  const int32_t x = r->x, y = r->y, dx = r->dx, dy = r->dy;
  // Right and bottom are exclusive here: x 10 with dx 100 gives 10 to 110.
  spec->client = {x, y, x + dx, y + dy};
  spec->type = r->mode;
  // Only mode 1 can have a frame, and the OK button depends on the frame.
  spec->frame = r->mode == 1 && r->noFrame == 0;
  spec->okButton = spec->frame && r->okButton != 0;
  spec->background = static_cast<uint32_t>(r->backColour);
  spec->text = PageText(page, lesson);
  spec->left = page->left, spec->top = page->top, spec->right = page->right, spec->bottom = page->bottom;
  return true;
}

// --- edit windows

struct EditWindow {
  // Belongs to the caller and is written during drags, so it must outlive the edit window.
  QLPE_RichTextPart* work = nullptr;
  int32_t page = 0;
  const QLPE_Lesson* lesson = nullptr;
  void (*moved)(void*) = nullptr;
  void (*closed)(void*) = nullptr;
  void* context = nullptr;
  void* window = nullptr;
  // The part of the window grabbed by the last press; kZoneNone means no drag is going on.
  int zone = kZoneNone;
  int32_t lastX = 0, lastY = 0;
};
// The entries are held by pointer because the mouse callback keeps the raw address of its
// EditWindow, which must not change when the map does.
std::map<void*, std::unique_ptr<EditWindow>>& EditWindows() {
  static std::map<void*, std::unique_ptr<EditWindow>> windows;
  return windows;
}

PlatformRichWindowSpec EditSpec(EditWindow* w, bool* ok);

void EditMouse(EditWindow* w, PlatformOverlayMouse what, int32_t px, int32_t py) {
  QLPE_RichTextPart& r = *w->work;
  // This rectangle has inclusive edges, unlike the spec's: x 10 with dx 100 gives 10 to 109, and
  // writing it back gives 109 - 10 + 1 = 100.
  LessonAreaRect rect{r.x, r.y, r.x + r.dx - 1, r.y + r.dy - 1};
  switch (what) {
    case PlatformOverlayMouse::kPress:
      w->zone = LessonAreaHit(rect, px, py);
      w->lastX = px, w->lastY = py;
      return;
    case PlatformOverlayMouse::kRelease:
      w->zone = kZoneNone;
      return;
    case PlatformOverlayMouse::kDoubleClick: {
      // Copied first, because closing the window erases the map entry that owns w.
      void (*closed)(void*) = w->closed;
      void* context = w->context;
      LessonRichTextEditClose(w->window);
      if (closed) closed(context);
      return;
    }
    case PlatformOverlayMouse::kMove:
      break;
  }
  if (w->zone == kZoneNone || !LessonAreaDrag(w->zone, &rect, &w->lastX, &w->lastY, px, py)) return;
  r.x = rect.left, r.y = rect.top, r.dx = rect.right - rect.left + 1, r.dy = rect.bottom - rect.top + 1;
  bool ok = false;
  const PlatformRichWindowSpec spec = EditSpec(w, &ok);
  // If no spec can be built, the window keeps its old look, but the record already has the new
  // rectangle and moved is still called.
  if (ok) PlatformRichWindowUpdate(w->window, spec);
  if (w->moved) w->moved(w->context);
}

PlatformRichWindowSpec EditSpec(EditWindow* w, bool* ok) {
  PlatformRichWindowSpec spec;
  *ok = SpecOf(w->work, w->page, true, w->lesson, &spec);
  // Pressing OK in an edit window has no handler.
  spec.ok = nullptr;
  spec.mouse = [w](PlatformOverlayMouse what, int32_t x, int32_t y) { EditMouse(w, what, x, y); };
  return spec;
}

// Runs the tick that was installed before, then raises the rich text windows, so they end up above
// whatever that tick raised.
void Tick() {
  if (g_previousTick) g_previousTick();
  if (!Windows().empty() || !EditWindows().empty()) PlatformRichWindowRaiseAll();
}

bool Show(QLPE_Event* event, int32_t page, bool replace, const QLPE_Lesson* lesson) {
  return LessonRichTextShow(event, page, replace, lesson);
}

}  // namespace

int32_t LessonRichPageCount(const QLPE_RichTextPart& rich) {
  int32_t count = 0;
  for (const QLPE_RichTextBlock* b = LessonPtr(rich.first); b; b = LessonPtr(b->next)) ++count;
  return count;
}

QLPE_RichTextBlock* LessonRichPageAt(const QLPE_RichTextPart& rich, int32_t index) {
  if (index < 0) return nullptr;
  QLPE_RichTextBlock* b = LessonPtr(rich.first);
  for (; b && index > 0; --index) b = LessonPtr(b->next);
  return b;
}

std::string LessonRichPageText(const QLPE_RichTextBlock* page) {
  const char* text = page ? LessonPtr(page->text) : nullptr;
  if (!text || page->length <= 0) return {};
  // A stored terminator is no part of the text.
  return std::string(text, strnlen(text, static_cast<size_t>(page->length)));
}

int32_t LessonRichInsertPage(QLPE_RichTextPart* rich, int32_t index) {
  QLPE_RichTextBlock* at = LessonRichPageAt(*rich, index);
  QLPE_RichTextBlock* page = QLPE_RichTextBlockAlloc();
  if (!page) return -1;
  // A negative index lands here too, as LessonRichPageAt returns null for it. With two pages,
  // index 7 appends and returns 2.
  if (!at) {
    // An empty list (or an index past it) gets the page at its end.
    QLPE_RichTextBlock* last = LessonPtr(rich->first);
    while (last && last->next) last = LessonPtr(last->next);
    if (last) {
      last->next = LessonRef(page);
    } else {
      rich->first = LessonRef(page);
    }
    return LessonRichPageCount(*rich) - 1;
  }
  // The new page takes over the old successor before it is linked in: A, B with index 0 becomes A,
  // new, B and returns 1.
  page->next = at->next;
  at->next = LessonRef(page);
  return index + 1;
}

int32_t LessonRichDeletePage(QLPE_RichTextPart* rich, int32_t index) {
  QLPE_RichTextBlock* page = LessonRichPageAt(*rich, index);
  // Nothing is removed for a bad index or a single page; the index is only brought into range, so
  // 5 with three pages gives 2.
  if (!page || LessonRichPageCount(*rich) <= 1) return std::clamp(index, 0, LessonRichPageCount(*rich) - 1);
  if (index > 0) {
    QLPE_RichTextBlock* before = LessonRichPageAt(*rich, index - 1);
    // The page is unlinked before it is freed, since its next reference is needed for the link.
    before->next = page->next;
    QLPE_RichTextBlockFree(page);
    return index - 1;
  }
  rich->first = page->next;
  QLPE_RichTextBlockFree(page);
  return 0;
}

QLPE_Event* LessonRichTextOf(const QLPE_Event* display) {
  const QLPE_EventUnion* u = QLPE_Part(display);
  if (!u) return nullptr;
  const int32_t number = u->richDisplay.eventNumber;
  // The walk only goes backwards, so a Rich Text event placed after the display event isn't found,
  // and of several with the same number the nearest wins.
  for (QLPE_Event* e = const_cast<QLPE_Event*>(display); e; e = LessonPtr(e->previous))
    if (e->kind == kKindRichText && e->eventNumber == number) return e;
  return nullptr;
}

int32_t LessonRichDisplayPage(const QLPE_RichTextPart& rich, int32_t page) {
  return page >= 0 && page < LessonRichPageCount(rich) ? page : 0;
}

bool LessonRichDisplayStart(QLPE_Event* display, const LessonWindows& windows, const QLPE_Lesson* lesson) {
  const QLPE_EventUnion* u = QLPE_Part(display);
  QLPE_Event* rich = LessonRichTextOf(display);
  if (!u || !rich || !QLPE_Part(rich)) {
    QLPE_MessageBox(kMsgRichNotFound);
    return true;
  }
  if (!windows.showRichText) return false;
  const int32_t page = LessonRichDisplayPage(QLPE_Part(rich)->rich, u->richDisplay.page);
  return windows.showRichText(rich, page, true, lesson);
}

void LessonRichTextWindowsInstall(LessonWindows* windows, void* host) {
  g_host = host;
  windows->showRichText = &Show;
  windows->closeRichText = &LessonRichTextClose;
  windows->richTextShown = &LessonRichTextShown;
  // The windows are raised with the others each tick.
  if (windows->tickOverlays != &Tick) {
    g_previousTick = windows->tickOverlays;
    windows->tickOverlays = &Tick;
  }
}

bool LessonRichTextShow(QLPE_Event* event, int32_t page, bool replace, const QLPE_Lesson* lesson) {
  QLPE_EventUnion* u = QLPE_Part(event);
  if (!u || event->kind != kKindRichText) return false;
  void* shown = WindowOf(event);
  // Without replace, a window that is already shown is left as it is.
  if (shown && !replace) return false;
  PlatformRichWindowSpec spec;
  if (!SpecOf(&u->rich, page, false, lesson, &spec)) return false;
  // The handler is looked up when the button is pressed, so it may be set or cleared while the
  // window is open.
  spec.ok = [event] {
    if (QLPE_RichTextOkPressed) QLPE_RichTextOkPressed(event);
  };
  if (shown && PlatformRichWindowUpdate(shown, spec)) return true;
  void* window = PlatformRichWindowOpen(spec);
  if (!window) {
    QLPE_MessageBox(kMsgCantCreateText);
    return false;
  }
  Windows()[event] = window;
  return true;
}

void LessonRichTextClose(QLPE_Event* event) {
  auto it = Windows().find(event);
  if (it == Windows().end()) return;
  PlatformRichWindowClose(it->second);
  Windows().erase(it);
}

bool LessonRichTextShown(const QLPE_Event* event) { return WindowOf(event) != nullptr; }

void* LessonRichTextWindowOf(const QLPE_Event* event) { return WindowOf(event); }

void LessonRichTextCloseAll() {
  for (auto& [event, window] : Windows()) PlatformRichWindowClose(window);
  Windows().clear();
  // The handles are collected first because LessonRichTextEditClose erases from the map being
  // walked.
  std::vector<void*> edits;
  for (auto& [window, edit] : EditWindows()) edits.push_back(window);
  for (void* window : edits) LessonRichTextEditClose(window);
}

void* LessonRichTextEditOpen(QLPE_RichTextPart* work, int32_t page, const QLPE_Lesson* lesson,
                             void (*moved)(void*), void (*closed)(void*), void* context) {
  auto edit = std::make_unique<EditWindow>();
  edit->work = work, edit->page = page, edit->lesson = lesson;
  edit->moved = moved, edit->closed = closed, edit->context = context;
  bool ok = false;
  // Building the spec may already change the record's size, position or picture path, even when no
  // window opens afterwards.
  const PlatformRichWindowSpec spec = EditSpec(edit.get(), &ok);
  if (!ok) return nullptr;
  void* window = PlatformRichWindowOpen(spec);
  if (!window) {
    QLPE_MessageBox(kMsgCantCreateText);
    return nullptr;
  }
  edit->window = window;
  EditWindows()[window] = std::move(edit);
  if (moved) moved(context);  // the placement may have moved it below the caption
  return window;
}

// Doesn't call closed; only the double click does that. An unknown or already closed handle is
// ignored. The platform window goes first, as its mouse callback points into the entry that is
// then erased.
void LessonRichTextEditClose(void* window) {
  auto it = EditWindows().find(window);
  if (it == EditWindows().end()) return;
  PlatformRichWindowClose(window);
  EditWindows().erase(it);
}
