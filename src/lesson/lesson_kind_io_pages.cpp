// The stored parts of the kinds a trainee reads and answers: Test Question, Menu, Rich Text,
// Hotspot and Dim Panels.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/keystroke_filter.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_file_io.h"
#include "lesson/lesson_kind_parts.h"
#include "lesson/lesson_messages.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_paths.h"
#include "lesson/lesson_snapshots.h"

namespace lesson_kind_io {

// --- Test Question

uint8_t WriteTest(LessonWriter& w, QLPE_EventUnion* u) {
  // The jumps are whole events stored after the fixed fields, so the part ends with a table of
  // five offsets followed by the jump events themselves, in table order.
  const QLPE_TestQuestionPart& t = u->test;
  w.Text(t.question, sizeof t.question);
  for (const auto& answer : t.answers) w.Text(answer, sizeof answer);
  w.Byte(t.right);
  w.I32(t.x), w.I32(t.y), w.I32(t.dx), w.I32(t.dy);
  // The table is reserved as zeros because a jump's position is known only once everything before
  // it is written. A missing jump keeps its 0. With only jumps 0 and 2 set, the slots at offsets +
  // 0 and offsets + 8 are patched.
  const size_t offsets = w.Pos();
  for (int i = 0; i < 5; ++i) w.I32(0);
  for (int i = 0; i < 5; ++i) {
    QLPE_Event* jump = LessonPtr(t.jumps[i]);
    if (!jump) continue;
    w.Patch(offsets + 4 * static_cast<size_t>(i), static_cast<int32_t>(w.Pos()));
    size_t start = 0;
    if (!QLPE_EventWrite(w, jump, &start)) return FailWrite("Test jump"), 0;
  }
  return 1;
}

uint8_t ReadTest(LessonReader& r, QLPE_EventUnion* u) {
  QLPE_TestQuestionPart& t = u->test;
  // Cleared before the first read that can fail, so an early return leaves no stale references in
  // the part.
  for (auto& jump : t.jumps) jump = {};
  if (!ReadText(r, t.question, sizeof t.question, "Test question string")) return 0;
  for (auto& answer : t.answers) {
    if (!ReadText(r, answer, sizeof answer, "Test answer string")) return 0;
  }
  // Read as one block of 20 bytes, matching the five I32 slots that WriteTest reserves.
  int32_t offsets[5];
  if (!r.Byte(&t.right) || !r.I32(&t.x) || !r.I32(&t.y) || !r.I32(&t.dx) || !r.I32(&t.dy) ||
      !r.Read(offsets, sizeof offsets))
    return FailRead("Test right answer"), 0;
  for (int i = 0; i < 5; ++i) {
    if (!ReadOwned(r, offsets[i], kKindJump, &t.jumps[i], "Test jump")) return 0;
  }
  ShiftXY(u->raw, offsetof(QLPE_TestQuestionPart, x), offsetof(QLPE_TestQuestionPart, y));
  return 1;
}

// --- Menu

uint8_t WriteMenu(LessonWriter& w, QLPE_EventUnion* u) {
  // The part's start is kept because the offset of the first selection lies inside the settings
  // block and is patched in later.
  const size_t start = w.Pos();
  // The changes for storage are made in a copy, so the event in memory keeps its absolute paths
  // and its selection chain.
  QLPE_MenuPart copy = u->menu;
  uint8_t* p = reinterpret_cast<uint8_t*>(&copy);
  ToRelative(p, offsetof(QLPE_MenuPart, file));
  ToRelative(p, offsetof(QLPE_MenuPart, bullet));
  // A reference from memory means nothing in a file; the field stays 0 unless the patch below
  // fills in a file offset.
  copy.first = {};
  w.Put(&copy, kMenuSettingsSize);
  w.I32(u->menu.isTest);
  w.I32(u->menu.correct);
  w.Text(u->menu.text, sizeof u->menu.text);
  const QLPE_MenuSelection* s = LessonPtr(u->menu.first);
  int count = 0;
  for (const QLPE_MenuSelection* c = s; c; c = LessonPtr(c->next)) ++count;
  if (count > kMaxChainLength) {
    QLPE_MessageBoxF(kMsgBeyondFormat, "more menu selections than a menu holds");
    return 0;
  }
  // The first selection is written next, so its offset is the current position. An empty menu
  // stores 0, which ReadMenu takes as no selections.
  w.Patch(start + offsetof(QLPE_MenuPart, first), s ? static_cast<int32_t>(w.Pos()) : 0);
  for (; s; s = LessonPtr(s->next)) {
    w.Text(s->text, sizeof s->text);
    QLPE_Event* jump = LessonPtr(s->jump);
    // The jump event starts after this field and the next-selection field, 4 bytes each: with this
    // field at 200, the event is at 208.
    w.I32(jump ? static_cast<int32_t>(w.Pos() + 8) : 0);
    const size_t nextField = w.Pos();
    w.I32(0);
    if (jump) {
      size_t at = 0;
      if (!QLPE_EventWrite(w, jump, &at)) return FailWrite("jump pointer for the menu event"), 0;
    }
    // Patched only now because the size of the jump event is not known earlier. The last selection
    // keeps 0, which ends the loop in ReadMenu.
    if (LessonPtr(s->next)) w.Patch(nextField, static_cast<int32_t>(w.Pos()));
  }
  return 1;
}

// Selections are found by following stored offsets from one to the next, each with a Seek, so the
// position in which ReadOwned leaves the reader does not matter to the loop.
uint8_t ReadMenu(LessonReader& r, QLPE_EventUnion* u) {
  QLPE_MenuPart& m = u->menu;
  if (!r.Read(&m, kMenuSettingsSize)) return FailRead("Menu structure"), 0;
  // The field holds a file offset at this point. It is taken out and cleared at once, so a failed
  // read does not leave an offset where a reference is expected.
  int32_t first = static_cast<int32_t>(m.first.value);
  m.first = {};
  if (Version() >= 113 && (!r.I32(&m.isTest) || !r.I32(&m.correct))) return FailRead("Menu structure"), 0;
  std::memset(m.text, 0, sizeof m.text);
  if (!ReadText(r, m.text, sizeof m.text, "text string for the menu event")) return 0;
  QLPE_MenuSelection* last = nullptr;
  int count = 0;
  while (first != 0) {
    // The limit also ends the loop if stored offsets lead back to an earlier selection.
    if (++count > kMaxChainLength) {
      QLPE_MessageBoxF(kMsgBeyondFormat, "more menu selections than a menu holds");
      return 0;
    }
    const char* why = nullptr;
    // The offset comes from the file, so it has to pass this check before the reader seeks to it.
    if (!r.Visit(first, 4, &why)) {
      LessonReportOffset(why, "a menu selection");
      return 0;
    }
    r.Seek(static_cast<size_t>(first));
    QLPE_MenuSelection* s = QLPE_MenuSelectionAlloc();
    if (!s) return 0;
    // A new selection joins the chain before its contents are read; if a later read fails, it can
    // still be reached from the menu.
    if (last) {
      QLPE_MenuSelectionLink(&m, last, s, 1);
    } else {
      m.first = LessonRef(s);
    }
    last = s;
    std::memset(s->text, 0, sizeof s->text);
    int32_t jump = 0, next = 0;
    if (!ReadText(r, s->text, sizeof s->text, "text string for the menu event")) return 0;
    if (!r.I32(&jump) || !r.I32(&next)) return FailRead("next item pointer for the menu event"), 0;
    if (!ReadOwned(r, jump, kKindJump, &s->jump, "jump pointer for the menu event")) return 0;
    first = next;
  }
  uint8_t* p = u->raw;
  // These fields were filled as raw bytes and may lack a closing zero. They are terminated before
  // the font and path adjustments below work on them.
  TerminateField(m.file);
  TerminateField(m.bullet);
  TerminateField(m.selectionFont.faceName);
  TerminateField(m.headingFont.faceName);
  ShiftXY(p, offsetof(QLPE_MenuPart, x), offsetof(QLPE_MenuPart, y));
  ScaleFontAt(p, offsetof(QLPE_MenuPart, selectionFont));
  ScaleFontAt(p, offsetof(QLPE_MenuPart, headingFont));
  ToAbsolute(p, offsetof(QLPE_MenuPart, file));
  ToAbsolute(p, offsetof(QLPE_MenuPart, bullet));
  // Cleared whatever the raw read left there, since a window from the run that saved the file does
  // not exist in this one.
  m.window = 0;
  return 1;
}

// --- Rich Text

uint8_t WriteRich(LessonWriter& w, QLPE_EventUnion* u) {
  // Blocks come first and the settings last. The sign of a block's length tells the reader whether
  // another follows: blocks of 12 and 7 characters are stored with lengths -12 and 7.
  const QLPE_RichTextBlock* b = LessonPtr(u->rich.first);
  int count = 0;
  for (const QLPE_RichTextBlock* c = b; c; c = LessonPtr(c->next)) ++count;
  if (count > kMaxChainLength) {
    QLPE_MessageBoxF(kMsgBeyondFormat, "more Rich Text blocks than a page holds");
    return 0;
  }
  // ReadRich expects at least one block, so an empty page is stored as a last block of length 0
  // with four zero margins, 20 bytes in all.
  if (!b) {
    const int32_t empty[5] = {};
    w.Put(empty, sizeof empty);
  }
  for (; b; b = LessonPtr(b->next)) {
    const char* text = LessonPtr(b->text);
    const int32_t length = text ? b->length : 0;
    const bool more = LessonPtr(b->next) != nullptr;
    // It also could not be marked as having a successor: minus 0 is 0, which the reader takes for
    // the last block.
    if (more && length == 0) continue;  // an empty block inside the chain carries nothing
    w.I32(more ? -length : length);
    w.I32(b->left), w.I32(b->right), w.I32(b->top), w.I32(b->bottom);
    if (length > 0) w.Put(text, static_cast<size_t>(length));
  }
  QLPE_RichTextPart copy = u->rich;
  ToRelative(reinterpret_cast<uint8_t*>(&copy), offsetof(QLPE_RichTextPart, file));
  w.Put(&copy.mode, kRichTextSettingsSize);
  return 1;
}

// Divides every "\fs" size of rich text by the ratio, rounded.
std::string ScaleRichFontSizes(const std::string& text, double ratio) {
  // Everything but a size is copied unchanged. With a ratio of 1.5, "\fs24" becomes "\fs16".
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    // A digit must follow, so that longer control words such as "\fswiss" are left alone.
    if (text.compare(i, 3, "\\fs") == 0 && i + 3 < text.size() && text[i + 3] >= '0' && text[i + 3] <= '9') {
      size_t j = i + 3;
      long size = 0;
      // No further digit is taken once the size reaches 100000, which keeps it below 1000000 and
      // clear of overflow.
      while (j < text.size() && text[j] >= '0' && text[j] <= '9' && size < 100000)
        size = size * 10 + (text[j++] - '0');
      out += "\\fs" + std::to_string(static_cast<long>(std::lround(static_cast<double>(size) / ratio)));
      i = j;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// Reads blocks until one has a length of zero or more, then the settings. The empty page of
// WriteRich therefore comes back as one block without text.
uint8_t ReadRich(LessonReader& r, QLPE_EventUnion* u) {
  QLPE_RichTextPart& rich = u->rich;
  rich.first = {};
  QLPE_RichTextBlock* last = nullptr;
  for (int count = 1;; ++count) {
    if (count > kMaxChainLength) {
      QLPE_MessageBoxF(kMsgBeyondFormat, "more Rich Text blocks than a page holds");
      return 0;
    }
    int32_t length = 0;
    if (!r.I32(&length)) return Fail("Error reading a text length for the Rich Text event"), 0;
    QLPE_RichTextBlock* b = QLPE_RichTextBlockAlloc();
    if (!b) return 0;
    if (last) {
      last->next = LessonRef(b);
    } else {
      rich.first = LessonRef(b);
    }
    last = b;
    // Margins are stored from version 115 on; reading them from an older file would consume the
    // text instead.
    if (Version() >= 115 && (!r.I32(&b->left) || !r.I32(&b->right) || !r.I32(&b->top) || !r.I32(&b->bottom)))
      return Fail("Error reading a left margin for the Rich Text event"), 0;
    // Widened before the sign is changed, because the smallest int32_t has no positive counterpart
    // in 32 bits.
    const int64_t n = length < 0 ? -static_cast<int64_t>(length) : length;
    // Checked before the string is built, so the copy cannot run past the end of the data or
    // allocate for a length the file does not hold.
    if (static_cast<uint64_t>(n) > r.Left()) {
      QLPE_MessageBoxF(kMsgBeyondFormat, "a Rich Text length");
      return 0;
    }
    std::string text(reinterpret_cast<const char*>(r.At()), static_cast<size_t>(n));
    r.Skip(static_cast<size_t>(n));
    if (QLPE_Engine.dpiRatioX != 1.0 && !text.empty()) text = ScaleRichFontSizes(text, QLPE_Engine.dpiRatioX);
    // The length is taken from the text after scaling, which can differ from the stored one:
    // "\fs12" at a ratio of 1.5 becomes "\fs8", one character shorter.
    if (!QLPE_RichTextBlockSetText(b, text.data(), static_cast<int32_t>(text.size())))
      return Fail("Error reading a text string for the Rich Text event"), 0;
    if (length >= 0) break;
  }
  if (!r.Read(&rich.mode, kRichTextSettingsSize)) return Fail("Error reading the Text event structure"), 0;
  uint8_t* p = u->raw;
  TerminateField(rich.font.faceName);
  ShiftXY(p, offsetof(QLPE_RichTextPart, x), offsetof(QLPE_RichTextPart, y));
  ScaleFontAt(p, offsetof(QLPE_RichTextPart, font));
  std::memset(rich.windows, 0, sizeof rich.windows);
  ToAbsolute(p, offsetof(QLPE_RichTextPart, file));
  return 1;
}

// --- Hotspot

uint8_t WriteHotspot(LessonWriter& w, QLPE_EventUnion* u) {
  const QLPE_HotspotPart& h = u->hotspot;
  const QLPE_HotspotPoint* points = LessonPtr(h.points);
  // Without a points array the count is written as 0, whatever pointCount says, so the count and
  // the stored points agree.
  const int32_t count = points ? h.pointCount : 0;
  if (count < 0 || count > kHotspotMaxPoints) {
    QLPE_MessageBoxF(kMsgBeyondFormat, "a number of the Hotspot points");
    return 0;
  }
  w.I32(h.type);
  w.I32(count);
  if (count > 0) w.Put(points, sizeof(QLPE_HotspotPoint) * static_cast<size_t>(count));
  w.I32(h.highlightType), w.I32(h.highlightColour), w.I32(h.highlightWidth);
  w.Text(h.comment, sizeof h.comment);
  w.I32(h.commentX), w.I32(h.commentY), w.I32(h.commentValue);
  w.I32(h.maintain);
  // Each owned event directly follows its own offset field, so the graphics offset comes after the
  // whole jump event. ReadHotspot depends on this order.
  if (!WriteOwned(w, h.jump, "Hotspot jump")) return 0;
  return WriteOwned(w, h.graphics, "Hotspot graphics");
}

// The event must arrive with its points array already allocated with room for kHotspotMaxPoints
// entries; this method fills the array and does not create it.
uint8_t ReadHotspot(LessonReader& r, QLPE_EventUnion* u) {
  QLPE_HotspotPart& h = u->hotspot;
  h.jump = h.graphics = {};
  QLPE_HotspotPoint* points = LessonPtr(h.points);
  int32_t count = 0;
  if (!r.I32(&h.type) || !r.I32(&count)) return FailRead("number of the Hotspot points"), 0;
  if (count < 0 || count > kHotspotMaxPoints) {
    h.pointCount = 0;
    QLPE_MessageBoxF(kMsgBeyondFormat, "a number of the Hotspot points");
    return 0;
  }
  // The whole array is cleared, not just the part in use, so entries past the count hold zeros.
  std::memset(points, 0, sizeof(QLPE_HotspotPoint) * kHotspotMaxPoints);
  h.pointCount = count;
  if (!r.Read(points, sizeof(QLPE_HotspotPoint) * static_cast<size_t>(count)))
    return FailRead("Hotspot points"), 0;
  if (!r.I32(&h.highlightType) || !r.I32(&h.highlightColour) || !r.I32(&h.highlightWidth))
    return FailRead("Hotspot highlight type"), 0;
  if (!ReadText(r, h.comment, sizeof h.comment, "Hotspot highlighted text")) return 0;
  // Files before version 122 do not store these three values, and the next field follows the
  // comment directly.
  if (Version() >= 122 && (!r.I32(&h.commentX) || !r.I32(&h.commentY) || !r.I32(&h.commentValue)))
    return FailRead("rollover comment's coordinates"), 0;
  int32_t offset = 0;
  if (!r.I32(&h.maintain) || !r.I32(&offset)) return FailRead("Hotspot jump"), 0;
  if (!ReadOwned(r, offset, kKindJump, &h.jump, "Hotspot jump")) return 0;
  // This offset stands after the jump event, so the read relies on ReadOwned leaving the reader
  // just past the event it has read.
  if (!r.I32(&offset)) return FailRead("Hotspot graphics"), 0;
  return ReadOwned(r, offset, kKindGraphics, &h.graphics, "Hotspot graphics") ? 1 : 0;
}

// --- Dim panels

// Dim panels events name at most as many panels as the player shows.
constexpr int32_t kMaxDimPanels = 500;

uint8_t WriteDim(LessonWriter& w, QLPE_EventUnion* u) {
  const QLPE_DimPanelsPart& d = u->dim;
  const QLPE_PanelName* names = LessonPtr(d.names);
  // A missing name array counts as no panels, so the loop below does not touch it.
  const int32_t count = names ? d.count : 0;
  if (count < 0 || count > kMaxDimPanels) {
    QLPE_MessageBoxF(kMsgBeyondFormat, "a number of dimmed panels");
    return 0;
  }
  w.Byte(d.allPanels);
  w.I32(d.percent);
  w.I32(count);
  for (int32_t i = 0; i < count; ++i) w.Text(names[i].name, sizeof names[i].name);
  return 1;
}

uint8_t ReadDim(LessonReader& r, QLPE_EventUnion* u) {
  QLPE_DimPanelsPart& d = u->dim;
  d.names = {};
  int32_t count = 0;
  if (!r.Byte(&d.allPanels)) return FailRead("Dimpanels bAllPanels"), 0;
  if (!r.I32(&d.percent)) return FailRead("Dimpanels iDimPercent"), 0;
  if (!r.I32(&count)) return FailRead("Dimpanels iNumberOfDimPanels"), 0;
  // The count stays 0 until the array exists, so a failure before that does not leave a count
  // without names.
  d.count = 0;
  // Each name needs at least 4 bytes, so a count the remaining data cannot hold is refused before
  // memory is allocated: 300 names need 1200 bytes and fail with 1000 left.
  if (count < 0 || count > kMaxDimPanels || static_cast<size_t>(count) * 4 > r.Left()) {
    QLPE_MessageBoxF(kMsgBeyondFormat, "a number of dimmed panels");
    return 0;
  }
  if (count == 0) return 1;
  auto* names = LessonNew<QLPE_PanelName>(static_cast<size_t>(count));
  if (!names) return Fail("Error allocationg memory for the Dimpanels lpDimPanels"), 0;
  d.names = LessonRef(names);
  d.count = count;
  for (int32_t i = 0; i < count; ++i) {
    if (!ReadText(r, names[i].name, sizeof names[i].name, "Dimpanels szPanelName")) return 0;
  }
  return 1;
}

}  // namespace lesson_kind_io
