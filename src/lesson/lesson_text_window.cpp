/*
 * Shows Text events, short notes and an edit preview through the platform's text windows. The
 * player reaches the event and note functions through hooks that the install call sets, and that
 * call also stores the host window the others open over. An event's stored part becomes a window
 * specification with parameters filled in, picture read and size settled, which then opens a new
 * window or updates an earlier event's. Open windows are tracked in a map by event, notes in a
 * list and the preview in a single handle; each has its own way of closing.
 */
#include "lesson/lesson_text_window.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_paths.h"
#include "lesson/lesson_picture.h"
#include "platform/text_window.h"

namespace {

constexpr int32_t kNoteMargin = 40;  // px from the host's client corner

void* g_host = nullptr;
// Holds the window each event owns at present. An entry may outlive its window's closing by the
// trainee until WindowOf next looks at it.
std::map<const QLPE_Event*, void*>& Windows() {
  static std::map<const QLPE_Event*, void*> windows;
  return windows;
}

// Names must match exactly, case included, and the first match wins. Null means no lesson, no
// parameters or no such name.
const char* ParamValue(const QLPE_Lesson* lesson, std::string_view name) {
  const QLPE_LessonParam* params = lesson ? LessonPtr(lesson->params) : nullptr;
  if (!params) return nullptr;
  const int32_t stored = lesson->paramCount;  // packed: copied before use
  // Keeps a stored count that is negative or too large from driving the loop outside the parameter
  // table.
  const int32_t count = std::clamp(stored, 0, kLessonMaxParams);
  for (int32_t i = 0; i < count; ++i) {
    const QLPE_LessonParam& p = params[i];
    if (std::string_view(p.name, strnlen(p.name, sizeof p.name)) == name)
      return p.value;  // terminated by the reader
  }
  return nullptr;
}

// Looking up a window also tidies up: one that is no longer shown is closed and its entry erased.
// Iterators into the map may therefore be invalid after this call.
void* WindowOf(const QLPE_Event* e) {
  auto it = Windows().find(e);
  if (it == Windows().end()) return nullptr;
  if (!PlatformTextWindowShown(it->second)) {
    // Closed by the trainee (OK or Esc).
    PlatformTextWindowClose(it->second);
    Windows().erase(it);
    return nullptr;
  }
  return it->second;
}

// Compares the stored sizes, not the measured ones, so two events sized to their text match when
// both store the same zeros.
bool SamePlace(const QLPE_TextPart& a, const QLPE_TextPart& b) {
  return a.x == b.x && a.y == b.y && a.dx == b.dx && a.dy == b.dy && a.display == b.display;
}

// The window's contents and place for a Text part; false after a message
// when there is no text or the picture cannot be read.
bool TextSpec(const QLPE_TextPart* t, const QLPE_Lesson* lesson, PlatformTextWindowSpec* out) {
  const size_t length = strnlen(t->text, sizeof t->text);
  if (length == 0) {
    QLPE_MessageBox(kMsgNoText);
    return false;
  }
  PlatformTextWindowSpec spec;
  spec.host = g_host;
  spec.filled = t->display == 1;
  spec.okButton = t->okButton != 0;
  spec.text = LessonExpandParameters(t->text, lesson);
  spec.font = LessonTextFont(t->font);
  spec.textColour = LessonColour(t->textColour);
  spec.backColour = LessonColour(t->backColour);
  spec.alignment = t->alignment;
  const std::string picture(t->backBitmap, strnlen(t->backBitmap, sizeof t->backBitmap));
  if (!picture.empty()) {
    if (!LessonReadPicture(picture, &spec.picture)) {
      QLPE_MessageBoxF(kMsgCantLoad, picture.c_str());
      return false;
    }
  }
  int32_t dx = t->dx, dy = t->dy;
  // A zero in either direction replaces both: a stored 300 by 0 takes its width from the text as
  // well.
  if (dx == 0 || dy == 0) {
    const PlatformTextMetrics m = PlatformMeasureTextFont(spec.font);
    // Measured line by line: an average character width cuts proportional text.
    const LessonTextSize size = LessonTextWindowSize(
        spec.text.c_str(), m.charHeight, m.averageCharWidth, spec.okButton, m.okButtonHeight,
        [&](const std::string& line) { return PlatformTextLineWidth(spec.font, line); });
    dx = size.width, dy = size.height;
  }
  spec.client = {t->x, t->y, t->x + dx, t->y + dy};
  *out = std::move(spec);
  return true;
}

bool ShowText(QLPE_Event* event, const QLPE_TextPart* t, const QLPE_Lesson* lesson) {
  // An event whose window is still up is not shown a second time, and the caller gets false.
  if (WindowOf(event)) return false;
  PlatformTextWindowSpec spec;
  // Built before any earlier window is touched, so a text or picture that fails leaves that window
  // as it was.
  if (!TextSpec(t, lesson, &spec)) return false;

  // A Text event placed as the one before it takes over that one's window.
  for (QLPE_Event* e = LessonPtr(event->previous); e; e = LessonPtr(e->previous)) {
    if (e->kind != kKindText) continue;
    const QLPE_EventUnion* part = QLPE_Part(e);
    void* window = WindowOf(e);
    if (!part || !window || !SamePlace(part->text, *t)) continue;
    // Ownership moves from the earlier event to this one. Closing the earlier event later finds no
    // entry and so leaves the shared window standing.
    Windows().erase(e);
    if (!PlatformTextWindowUpdate(window, spec)) break;
    Windows()[event] = window;
    return true;
  }
  void* window = PlatformTextWindowOpen(spec);
  if (!window) {
    QLPE_MessageBox(kMsgCantCreateText);
    return false;
  }
  Windows()[event] = window;
  return true;
}

// Does nothing for an event without an entry, such as one whose window a later event took over.
void CloseText(QLPE_Event* event) {
  auto it = Windows().find(event);
  if (it == Windows().end()) return;
  PlatformTextWindowClose(it->second);
  Windows().erase(it);
}

bool TextShown(const QLPE_Event* event) { return WindowOf(event) != nullptr; }

std::vector<void*>& Notes() {
  static std::vector<void*> notes;
  return notes;
}

// A note in the system's font, white on dark blue, near the host's top-left corner.
void* ShowNote(const char* text, bool okButton) {
  PlatformTextWindowSpec spec;
  spec.host = g_host;
  spec.okButton = okButton;
  spec.text = text ? text : "";
  spec.textColour = {255, 255, 255};
  spec.backColour = {0, 0, 128};
  const PlatformTextMetrics m = PlatformMeasureTextFont(spec.font);
  const LessonTextSize size =
      LessonTextWindowSize(spec.text.c_str(), m.charHeight, m.averageCharWidth, okButton, m.okButtonHeight,
                           [&](const std::string& line) { return PlatformTextLineWidth(spec.font, line); });
  spec.client = {kNoteMargin, kNoteMargin, kNoteMargin + size.width, kNoteMargin + size.height};
  void* window = PlatformTextWindowOpen(spec);
  if (window) Notes().push_back(window);
  return window;
}

// Only a handle still in the list is closed, so a null or an already closed note is ignored.
void CloseNote(void* note) {
  auto& notes = Notes();
  auto it = std::find(notes.begin(), notes.end(), note);
  if (it == notes.end()) return;
  PlatformTextWindowClose(note);
  notes.erase(it);
}

}  // namespace

// With NAME set to Bob, "cost $5 to $NAME$" first tries "5 to " as a name, copies "$5 to "
// unchanged and resumes at the second dollar sign, giving "cost $5 to Bob". Inserted values are
// not searched for further references.
std::string LessonExpandParameters(const char* text, const QLPE_Lesson* lesson) {
  const std::string_view in(text ? text : "");
  std::string out;
  size_t i = 0;
  while (i < in.size()) {
    if (in[i] != '$') {
      out += in[i++];
      continue;
    }
    const size_t close = in.find('$', i + 1);
    if (close == std::string_view::npos) {
      out.append(in.substr(i));
      break;
    }
    if (const char* value = ParamValue(lesson, in.substr(i + 1, close - i - 1))) {
      out += value;
      i = close + 1;
    } else {
      // Not a parameter: the closing sign may open the next reference.
      out.append(in.substr(i, close - i));
      i = close;
    }
  }
  return out;
}

// For "Hi\n\nBye" with height 16, average width 8 and no measuring function, there are 3 lines and
// the widest is 24, so the size is 44 by 68. An OK button 25 high makes the height 48 + 25 + 30 =
// 103.
LessonTextSize LessonTextWindowSize(const char* text, int32_t charHeight, int32_t averageCharWidth,
                                    bool okButton, int32_t okButtonHeight,
                                    const std::function<int32_t(const std::string&)>& lineWidth) {
  int32_t lines = 0, widest = 0;
  std::string line;
  for (const char* p = text ? text : "";; ++p) {
    if (*p == '\r') continue;
    if (*p == '\n' || *p == '\0') {
      // An empty line counts only when a line feed ends it, so "Hi\n" is one line.
      if (*p == '\n' || !line.empty()) ++lines;
      if (!line.empty()) {
        const int32_t width =
            lineWidth ? lineWidth(line) : static_cast<int32_t>(line.size()) * averageCharWidth;
        widest = std::max(widest, width);
      }
      line.clear();
      if (*p == '\0') break;
      continue;
    }
    line += *p;
  }
  LessonTextSize size;
  size.width = widest + 20;
  size.height = okButton ? lines * charHeight + okButtonHeight + 30 : lines * charHeight + 20;
  return size;
}

// The lowest byte is red: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is dropped.
PlatformColour LessonColour(int32_t value) {
  // 0x00BBGGRR
  const auto v = static_cast<uint32_t>(value);
  return {static_cast<uint8_t>(v & 0xff), static_cast<uint8_t>((v >> 8) & 0xff),
          static_cast<uint8_t>((v >> 16) & 0xff)};
}

PlatformTextFont LessonTextFont(const QLPE_LogFont& f) {
  PlatformTextFont font;
  font.family.assign(f.faceName, strnlen(f.faceName, sizeof f.faceName));
  // A negative height is the character height; a positive one the cell's.
  font.height = f.height < 0 ? -f.height : f.height;
  font.weight = f.weight;
  font.italic = f.italic != 0;
  font.underline = f.underline != 0;
  font.strikeOut = f.strikeOut != 0;
  return font;
}

// Windows opened later use this host; those already open are not moved to it.
void LessonTextWindowsInstall(LessonWindows* windows, void* host) {
  g_host = host;
  windows->showText = &ShowText;
  windows->closeText = &CloseText;
  windows->textShown = &TextShown;
  windows->showNote = &ShowNote;
  windows->closeNote = &CloseNote;
}

// Both containers are emptied after closing, so no stale handle can be closed again. The preview
// is not among them and has its own close function.
void LessonTextWindowsCloseAll() {
  for (auto& [event, window] : Windows()) PlatformTextWindowClose(window);
  Windows().clear();
  for (void* note : Notes()) PlatformTextWindowClose(note);
  Notes().clear();
}

void* LessonTextWindowOf(const QLPE_Event* event) { return WindowOf(event); }

namespace {
void* g_preview = nullptr;
}  // namespace

bool LessonTextPreviewOpen(const QLPE_TextPart& text, const QLPE_Lesson* lesson,
                           std::function<void(const PlatformRect&)> placed, bool* badPicture) {
  // There is one preview handle, so the previous preview has to go before a new one is stored.
  LessonTextPreviewClose();
  PlatformTextWindowSpec spec;
  if (!TextSpec(&text, lesson, &spec)) {
    // TextSpec fails either for empty text or for an unreadable picture, so text being present
    // means the picture was at fault. The flag is written on this path alone; the caller must set
    // its starting value.
    if (badPicture) *badPicture = text.text[0] != '\0';
    return false;
  }
  spec.caption = kTextPreviewCaption;
  // Cleared after the size was settled, so a measured preview keeps the room the event's button
  // will need.
  spec.okButton = false;
  spec.placed = std::move(placed);
  // A release in the preview closes it.
  spec.released = [] { LessonTextPreviewClose(); };
  g_preview = PlatformTextWindowOpen(spec);
  if (!g_preview) {
    QLPE_MessageBox(kMsgCantCreateText);
    return false;
  }
  return true;
}

// Harmless without a preview. Clearing the handle keeps a later call from closing the same window
// twice.
void LessonTextPreviewClose() {
  if (g_preview) PlatformTextWindowClose(g_preview);
  g_preview = nullptr;
}

// The handle can remain set after the window stops being shown, hence the second test.
bool LessonTextPreviewShown() { return g_preview && PlatformTextWindowShown(g_preview); }

void* LessonTextPreviewWindow() { return g_preview; }
