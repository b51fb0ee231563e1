// The stored parts of the 43 event kinds: raw kinds as the first N bytes of
// their part, the others field by field, with their version gates and the
// adjustments a load makes (positions shifted, fonts scaled, run-time fields
// cleared, file names made absolute).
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

// Minus one marks an absent field because zero is a real place: the file name of a Bitmap, Audio
// or Video part starts at offset 0.
constexpr int kNone = -1;

// A raw kind: stored size by version, a file name, texts, positions, a font
// and a run-time field, each by its place in the part (kNone: none).
struct RawKind {
  // The lookup key. FindRaw returns the first row with this kind, so a kind needs one row here and
  // no case of its own in the two switches below.
  int kind;
  // Bytes a write stores, and a read too unless RawSize names a smaller size for an older file.
  // Each offset in the row has to lie inside this size: the Bitmap run-time field at 272 takes
  // four bytes and ends exactly at 276.
  size_t size;
  // The length is implied, 255 bytes, so the field must not appear in texts as well; ToAbsolute
  // terminates it on read.
  int file;         // text[255] made relative on write, absolute on read
  // Rows left out of an initializer become {0, 0} and not {kNone, 0}. An unused row is therefore
  // recognised by its zero length, and the read loop tests both numbers.
  int texts[3][2];  // offset, length of further text fields
  // Each is the offset of a four-byte integer, moved by the engine's load offset for its axis. No
  // alignment is promised: a Pointer part has them at 1 and 5.
  int posX, posY;
  // Offset of a whole QLPE_LogFont, rescaled on read by the engine's DPI ratios.
  int font;
  // Offset of four bytes that mean something only while a lesson runs. They are written as they
  // stand and zeroed on read.
  int runtime;
  const char* writeMessage;
  const char* readMessage;
};

// Adding a row changes both directions at once, as WriteRaw and ReadRaw take everything they know
// about a kind from it. If a stored part grows, raise the size here and keep the former one in
// RawSize, or older files will be read too far.
const RawKind kRawKinds[] = {
    {kKindBitmap,
     276,
     0,
     {{kNone, 0}},
     256,
     260,
     kNone,
     272,
     "Error writing the Bitmap event structure",
     "Error reading the Bitmap event structure"},
    {kKindAudio,
     256,
     0,
     {{kNone, 0}},
     kNone,
     kNone,
     kNone,
     kNone,
     "Error writing the Audio event structure",
     "Error reading the Audio event structure"},
    {kKindVideo,
     277,
     0,
     {{kNone, 0}},
     260,
     264,
     kNone,
     255,
     "Error writing the Video event structure",
     "Error reading the Video event structure"},
    {kKindWindowsMessage,
     518,
     kNone,
     {{8, 510}},
     kNone,
     kNone,
     kNone,
     kNone,
     "Error writing the Windows Message event structure",
     "Error reading the Windows Message event structure"},
    {kKindHighlightedArea,
     26,
     kNone,
     {{kNone, 0}},
     5,
     9,
     kNone,
     22,
     "Error writing the Highlighted Area event structure",
     "Error reading the Highlighted Area event structure"},
    {kKindPointer,
     22,
     kNone,
     {{kNone, 0}},
     1,
     5,
     kNone,
     18,
     "Error writing the Pointer event structure",
     "Error reading the Pointer event structure"},
    {kKindFlightAction,
     6,
     kNone,
     {{kNone, 0}},
     kNone,
     kNone,
     kNone,
     kNone,
     "Error writing the Flight Action event structure",
     "Error reading the Flight Action event structure"},
    {kKindRunExe,
     511,
     0,
     {{255, 255}},
     kNone,
     kNone,
     kNone,
     kNone,
     "Error writing the Exe event structure",
     "Error reading the Run EXE event structure"},
    {kKindIcons,
     7,
     kNone,
     {{kNone, 0}},
     kNone,
     kNone,
     kNone,
     kNone,
     "Error writing the Disable/Enable event structure",
     "Error reading the Disable/Enable event structure"},
    {kKindTerminate,
     5,
     kNone,
     {{kNone, 0}},
     kNone,
     kNone,
     kNone,
     kNone,
     "Error writing the Remove/Terminate event structure",
     "Error reading the Remove/Terminate event structure"},
    {kKindLessonMenu,
     255,
     0,
     {{kNone, 0}},
     kNone,
     kNone,
     kNone,
     kNone,
     "Error writing the Lesson Menu event structure",
     "Error reading the Lesson Menu event structure"},
    {kKindCustom,
     510,
     kNone,
     {{0, 255}, {255, 255}},
     kNone,
     kNone,
     kNone,
     kNone,
     "Error writing the Custom event structure",
     "Error reading the Custom event structure"},
    {kKindRichTextDisplay,
     271,
     kNone,
     {{kNone, 0}},
     kNone,
     kNone,
     kNone,
     12,
     "Error writing the Rich Text Display event structure",
     "Error reading the Rich Text Display event structure"},
    {kKindCmiReport,
     511,
     kNone,
     {{0, 255}},
     kNone,
     kNone,
     kNone,
     kNone,
     "Error writing the Report event structure",
     "Error reading the Report event structure"},
    {kKindStudentReport,
     263,
     kNone,
     {{kNone, 0}},
     kNone,
     kNone,
     kNone,
     kNone,
     "Error writing the Student Report event structure",
     "Error reading the Student Report event structure"},
    {kKindTimer,
     150,
     kNone,
     {{kNone, 0}},
     12,
     16,
     32,
     kNone,
     "Error writing the Timer event structure",
     "Error reading the Timer event structure"},
    {kKindWpdPanning,
     91,
     kNone,
     {{0, 50}},
     kNone,
     kNone,
     kNone,
     kNone,
     "Error writing the WPD Panning event structure",
     "Error reading the WPD Panning event structure"},
    {kKindLayout,
     610,
     0,
     {{255, 255}},
     kNone,
     kNone,
     kNone,
     kNone,
     "Error writing the Layout event structure",
     "Error reading the Layout event structure"},
    {kKindPanel,
     311,
     kNone,
     {{0, 255}},
     kNone,
     kNone,
     kNone,
     kNone,
     "Error writing the Panel event structure",
     "Error reading the Panel event structure"},
    {kKindAnimation,
     294,
     0,
     {{kNone, 0}},
     261,
     265,
     kNone,
     255,
     "Error writing the Animation event structure",
     "Error reading the Animation event structure"},
    {kKindSetValue,
     355,
     kNone,
     {{0, 100}, {100, 255}},
     kNone,
     kNone,
     kNone,
     kNone,
     "Error writing the SetValue event structure",
     "Error reading the SetValue event structure"},
    {kKindParamValue,
     100,
     kNone,
     {{0, 100}},
     kNone,
     kNone,
     kNone,
     kNone,
     "Error writing the DisplayParameterValue event structure",
     "Error reading the DisplayParameterValue event structure"},
};

// A linear search. Null is the normal answer for kinds stored field by field and sends the caller
// on to its switch.
const RawKind* FindRaw(int kind) {
  for (const RawKind& k : kRawKinds) {
    if (k.kind == kind) return &k;
  }
  return nullptr;
}

// The stored size of a raw kind in a file of version v.
size_t RawSize(const RawKind& k, int v) {
  // Only reads ask for this; writes use the full size of the row. An Icons part, for example,
  // takes 5 bytes in version 111, 6 in version 113 and 7 from version 114. Bytes beyond a shorter
  // size are not touched by the read itself.
  switch (k.kind) {
    case kKindHighlightedArea:
      return v >= 124 ? 26 : 22;
    case kKindPointer:
      return v >= 124 ? 22 : 18;
    case kKindIcons:
      return v >= 114 ? 7 : (v >= 112 ? 6 : 5);
    case kKindPanel:
      return v >= 121 ? 311 : 307;
    default:
      return k.size;
  }
}

// The version gates of all readers go through this engine value, so it must be set from the file
// before the first part is read.
int Version() { return QLPE_Engine.fileVersion; }
// Points into the engine's own string and is valid only until that string changes, so use it at
// once and do not keep it.
const char* Folder() { return QLPE_Engine.currentFolder.c_str(); }

void Fail(const char* message) { QLPE_MessageBox(message); }
// Takes the bare field name; the sentence around it is added here.
void FailWrite(const char* field) { QLPE_MessageBoxF("Error writing the %s", field); }
void FailRead(const char* field) { QLPE_MessageBoxF("Error reading the %s", field); }

// File name fields: the stored form in a copy of the part, the absolute form on read.
void ToRelative(uint8_t* part, int offset) {
  // The part is changed in place. Callers pass a copy, so the event in memory keeps its absolute
  // name after a save.
  char* field = reinterpret_cast<char*>(part + offset);
  // An empty name means no file and has to stay empty rather than be turned into a path.
  if (!field[0]) return;
  // Held in a string of its own because the field it was made from is cleared next.
  const std::string stored = QLPE_PathToRelative(Folder(), field);
  // Nothing of the absolute path may stay behind the shorter name.
  std::memset(field, 0, kLessonTextLength);
  // The field is already all zero here, so the bytes after the shorter name are stored as zeros.
  TextCopy(field, kLessonTextLength, stored);
}
void ToAbsolute(uint8_t* part, int offset) {
  char* field = reinterpret_cast<char*>(part + offset);
  // The 255 bytes may come from the file without an end mark, and both the test below and the path
  // call read up to one.
  field[kLessonTextLength - 1] = '\0';
  if (field[0]) TextCopy(field, kLessonTextLength, std::string(QLPE_PathToAbsolute(Folder(), field)));
}

// Offsets such as 5 or 261 are not aligned for an integer, hence the copy out and back. The sum is
// formed in 64 bits so that a large stored position plus the offset cannot overflow a signed
// 32-bit addition.
void ShiftAt(uint8_t* part, int offset, int32_t by) {
  int32_t v;
  std::memcpy(&v, part + offset, 4);
  v = static_cast<int32_t>(static_cast<int64_t>(v) + by);
  std::memcpy(part + offset, &v, 4);
}
void ShiftXY(uint8_t* part, int x, int y) {
  // Each axis is tested on its own, and kNone must be caught here because ShiftAt would take -1 as
  // a place before the part.
  if (x != kNone) ShiftAt(part, x, QLPE_Engine.loadOffsetX);
  if (y != kNone) ShiftAt(part, y, QLPE_Engine.loadOffsetY);
}
void ScaleFontAt(uint8_t* part, int offset) {
  QLPE_LogFont font;
  // The font is worked on in a local, since its place in the part need not be aligned. Its face
  // name is cut at the last byte in case the file filled the whole field.
  std::memcpy(&font, part + offset, sizeof font);
  QLPE_ScaleFontSize(&font, QLPE_Engine.dpiRatioX, QLPE_Engine.dpiRatioY);
  font.faceName[sizeof font.faceName - 1] = '\0';
  std::memcpy(part + offset, &font, sizeof font);
}
void ClearAt(uint8_t* part, int offset) { std::memset(part + offset, 0, 4); }

// A length-prefixed text, read with the bound of its field.
bool ReadText(LessonReader& r, char* field, size_t size, const char* what) {
  // Tells the two failures apart: a text longer than its field is reported as beyond the format,
  // anything else as a read error. Either way the message has been shown when false comes back.
  bool tooLong = false;
  if (r.Text(field, size, &tooLong)) return true;
  if (tooLong) {
    QLPE_MessageBoxF(kMsgBeyondFormat, what);
  } else {
    FailRead(what);
  }
  return false;
}

// An owned event at a stored offset: it must be of the kind its owner expects.
bool ReadOwned(LessonReader& r, int32_t offset, int kind, Ref32<QLPE_Event>* out, const char* what) {
  // Zero is how WriteOwned stores "no event". That is a success, and the owner's reference stays
  // as it was.
  if (offset == 0) return true;
  QLPE_Event* e = QLPE_EventRead(r, offset);
  if (!e) {
    FailRead(what);
    return false;
  }
  // Owners use the part as the kind they expect, so an event of another kind is freed here and
  // never reaches them. On success the new event belongs to the reference.
  if (e->kind != kind) {
    QLPE_EventFree(e);
    QLPE_MessageBoxF(kMsgBeyondFormat, what);
    return false;
  }
  *out = LessonRef(e);
  return true;
}

// Writes the offset field of an owned event and the event right after it.
uint8_t WriteOwned(LessonWriter& w, const Ref32<QLPE_Event>& ref, const char* what) {
  QLPE_Event* e = LessonPtr(ref);
  // The offset field is four bytes long and the event follows it directly: with the writer at 200,
  // the field holds 204.
  w.I32(e ? static_cast<int32_t>(w.Pos() + 4) : 0);
  if (!e) return 1;
  size_t start = 0;
  if (!QLPE_EventWrite(w, e, &start)) {
    FailWrite(what);
    return 0;
  }
  return 1;
}

// --- Text

uint8_t WriteText(LessonWriter& w, QLPE_EventUnion* u) {
  // Length-prefixed, unlike the rest of the part, which goes out as one block of 347 bytes
  // starting at display. The block comes from a copy whose background bitmap name has been made
  // relative.
  w.Text(u->text.text, sizeof u->text.text);
  QLPE_TextPart copy = u->text;
  ToRelative(reinterpret_cast<uint8_t*>(&copy), offsetof(QLPE_TextPart, backBitmap));
  w.Put(&copy.display, 347);
  return 1;
}

uint8_t ReadTextPart(LessonReader& r, QLPE_EventUnion* u) {
  const int v = Version();
  QLPE_TextPart& t = u->text;
  bool ok;
  // The older fixed forms fill only part of the field, so it is cleared to leave no earlier text
  // behind them.
  std::memset(t.text, 0, sizeof t.text);
  if (v >= 107) {
    if (!ReadText(r, t.text, sizeof t.text, "Text event structure")) return 0;
    ok = true;
  } else {
    // Version 106 stores exactly 1024 bytes of text and earlier ones 2999, both without a length
    // in front.
    ok = r.Read(t.text, v == 106 ? 1024 : 2999);
  }
  // Files before version 103 end the block after 90 bytes. The && keeps a failed text read from
  // being followed by a read at the wrong place.
  ok = ok && r.Read(&t.display, v >= 103 ? 347 : 90);
  if (!ok) {
    Fail("Error reading the Text event structure");
    return 0;
  }
  TerminateField(t.text);
  uint8_t* p = u->raw;
  ShiftXY(p, offsetof(QLPE_TextPart, x), offsetof(QLPE_TextPart, y));
  ScaleFontAt(p, offsetof(QLPE_TextPart, font));
  // A window value saved by an earlier run refers to nothing now.
  t.window = 0;
  ToAbsolute(p, offsetof(QLPE_TextPart, backBitmap));
  return 1;
}

// --- Snap Shot

uint8_t WriteSnap(LessonWriter& w, QLPE_EventUnion* u) {
  // Snapshot numbers start at 1; zero or less means the event has none.
  const bool has = u->snap.snapshot >= 1;
  // ReadSnap looks only at the sign: -1 says that nothing follows simulationOnly, any other value
  // that an embedded snapshot does.
  w.I32(has ? static_cast<int32_t>(w.Pos() + 4) : -1);
  w.I32(u->snap.simulationOnly);
  if (has && !QLPE_SnapFileEmbed(&w.bytes, u->snap.snapshot)) {
    Fail("Error writing the Snap event structure");
    return 0;
  }
  return 1;
}

// Shared by Snap Shot events and branch keystrokes, and it stays as set until
// LessonSetSnapshotExtraction is called again.
bool g_extractSnapshots = true;

// Expects the cursor on a four-byte length and leaves it behind the snapshot bytes. With
// extraction switched off the bytes are still passed over, so the following fields line up, and
// the number becomes 0.
bool ExtractSnapshot(LessonReader& r, int32_t* number) {
  int32_t length = 0;
  if (!r.I32(&length)) {
    Fail(kMsgSnapReadLength);
    return false;
  }
  // The length is checked against what is left before the bytes are handed on. The sign is tested
  // first because a negative value would turn into a huge size_t.
  if (length < 0 || static_cast<size_t>(length) > r.Left()) {
    QLPE_MessageBoxF(kMsgBeyondFormat, "a snapshot length");
    return false;
  }
  *number = g_extractSnapshots ? QLPE_SnapFileExtract(r.At(), length) : 0;
  r.Skip(static_cast<size_t>(length));
  return true;
}

uint8_t ReadSnap(LessonReader& r, QLPE_EventUnion* u) {
  int32_t marker = 0;
  // simulationOnly is present from version 118 on. Reading it in an older file would swallow the
  // first four bytes of what follows.
  if (!r.I32(&marker) || (Version() >= 118 && !r.I32(&u->snap.simulationOnly))) {
    Fail("Error reading the Snap event structure");
    return 0;
  }
  // The number an event had before means nothing for this file, so "none" is set before the marker
  // is judged.
  u->snap.snapshot = 0;
  if (marker < 0) return 1;
  return ExtractSnapshot(r, &u->snap.snapshot) ? 1 : 0;
}

// --- Pause

uint8_t ReadPause(LessonReader& r, QLPE_EventUnion* u) {
  // Files before version 128 hold only the first 6 of these 12 bytes.
  if (!r.Read(&u->pause, Version() >= 128 ? 12 : 6)) {
    FailRead("Pause pause");
    return 0;
  }
  return 1;
}

// --- Graphics

uint8_t ReadGraphics(LessonReader& r, QLPE_EventUnion* u) {
  const int v = Version();
  // The part grew twice at its end: 298 bytes, 302 from version 117, 322 from version 123.
  const size_t size = v >= 123 ? 322 : (v >= 117 ? 302 : 298);
  // The comma form shows the message and then yields 0 as the result; the other readers use it
  // too.
  if (!r.Read(&u->graphics, size)) return FailRead("Graphics filename"), 0;
  uint8_t* p = u->raw;
  ShiftXY(p, offsetof(QLPE_GraphicsPart, x), offsetof(QLPE_GraphicsPart, y));
  u->graphics.window = 0;
  ToAbsolute(p, 0);
  return 1;
}

uint8_t WriteGraphics(LessonWriter& w, QLPE_EventUnion* u) {
  // Only the copy gets the relative name, which sits at offset 0 of the part.
  QLPE_GraphicsPart copy = u->graphics;
  ToRelative(reinterpret_cast<uint8_t*>(&copy), 0);
  w.Put(&copy, sizeof copy);
  return 1;
}

uint8_t WriteRaw(LessonWriter& w, const RawKind& k, QLPE_EventUnion* u) {
  QLPE_EventUnion copy;
  // Just the first k.size bytes of the local union are filled, and just those are written.
  std::memcpy(copy.raw, u->raw, k.size);
  if (k.file != kNone) ToRelative(copy.raw, k.file);
  w.Put(copy.raw, k.size);
  return 1;
}

uint8_t ReadRaw(LessonReader& r, const RawKind& k, QLPE_EventUnion* u) {
  // Everything after this works on fixed offsets, so a short read has to stop here.
  if (!r.Read(u->raw, RawSize(k, Version()))) {
    Fail(k.readMessage);
    return 0;
  }
  uint8_t* p = u->raw;
  for (const auto& t : k.texts) {
    // Ends each text at the last byte of its field. The length test skips the zero-filled rows,
    // whose offset 0 would otherwise look like a real field.
    if (t[0] != kNone && t[1] > 0) TerminateAt(p, static_cast<size_t>(t[0]), static_cast<size_t>(t[1]));
  }
  if (k.kind == kKindWpdPanning) TerminateAt(p, 0, 50);
  ShiftXY(p, k.posX, k.posY);
  if (k.font != kNone) ScaleFontAt(p, k.font);
  if (k.runtime != kNone) ClearAt(p, k.runtime);
  if (k.file != kNone) ToAbsolute(p, k.file);
  return 1;
}

}  // namespace lesson_kind_io

using namespace lesson_kind_io;

// Applies to later reads only; parts already loaded keep their snapshot numbers.
void LessonSetSnapshotExtraction(bool on) { g_extractSnapshots = on; }

// Table kinds are tried first, the rest go through the switch. The result is 1 or 0. A new kind
// needs the same layout here and in QLPE_KindPartRead, because nothing in the stored part
// describes its own fields.
uint8_t QLPE_KindPartWrite(LessonWriter& w, QLPE_Event* event) {
  QLPE_EventUnion* u = QLPE_Part(event);
  if (!u) {
    QLPE_MessageBox(kMsgWriteEvent);
    return 0;
  }
  if (const RawKind* raw = FindRaw(event->kind)) return WriteRaw(w, *raw, u);
  switch (event->kind) {
    case kKindText:
      return WriteText(w, u);
    case kKindSnapShot:
      return WriteSnap(w, u);
    case kKindPause:
      w.Put(&u->pause, sizeof u->pause);
      return 1;
    case kKindJump:
      if (!WriteJump(w, u)) return Fail("Error writing the Jump event structure"), 0;
      return 1;
    case kKindTrigger:
      return WriteTrigger(w, u);
    case kKindKeySequence:
      return WriteKeys(w, u);
    case kKindMonitor:
      return WriteMonitor(w, u);
    case kKindTestQuestion:
      return WriteTest(w, u);
    case kKindMenu:
      return WriteMenu(w, u);
    case kKindWinKeys:
      return WriteWinKeys(w, u);
    case kKindRichText:
      return WriteRich(w, u);
    case kKindGraphics:
      return WriteGraphics(w, u);
    case kKindHotspot:
      return WriteHotspot(w, u);
    case kKindLmsSetValue:
      WriteLmsSet(w, u->lmsSet);
      return 1;
    case kKindLmsGetValue:
      WriteLmsGet(w, u->lmsGet);
      return 1;
    case kKindDimPanels:
      return WriteDim(w, u);
    // These kinds have nothing to store beyond the kind itself, so writing no bytes is a success.
    // The reader has the same list and consumes none.
    case kKindReturn:
    case kKindEndLesson:
    case kKindHelp:
    case kKindProgramExit:
    case kKindLogFile:
      return 1;
    default:
      // Without a known layout no bytes can be written that a reader could step over, so the write
      // stops.
      QLPE_MessageBoxF(kMsgBadKind, event->kind);
      return 0;
  }
}

// Expects the event with its kind already set and the cursor at the start of the part. On 0 the
// event may be partly filled.
uint8_t QLPE_KindPartRead(LessonReader& r, QLPE_Event* event) {
  QLPE_EventUnion* u = QLPE_Part(event);
  if (!u) return 0;
  if (const RawKind* raw = FindRaw(event->kind)) return ReadRaw(r, *raw, u);
  switch (event->kind) {
    case kKindText:
      return ReadTextPart(r, u);
    case kKindSnapShot:
      return ReadSnap(r, u);
    case kKindPause:
      return ReadPause(r, u);
    case kKindJump:
      return ReadJump(r, u);
    case kKindTrigger:
      return ReadTrigger(r, u);
    case kKindKeySequence:
      return ReadKeys(r, u);
    case kKindMonitor:
      return ReadMonitor(r, u);
    case kKindTestQuestion:
      return ReadTest(r, u);
    case kKindMenu:
      return ReadMenu(r, u);
    case kKindWinKeys:
      return ReadWinKeys(r, u);
    case kKindRichText:
      // Lets go of what the rich text part already holds before ReadRich fills it again.
      QLPE_RichTextFree(&u->rich);
      return ReadRich(r, u);
    case kKindGraphics:
      return ReadGraphics(r, u);
    case kKindHotspot:
      return ReadHotspot(r, u);
    case kKindLmsSetValue:
      // ReadLmsSet also serves the lists of a Jump, so it returns a bool and the message naming
      // this event is added here.
      if (!ReadLmsSet(r, &u->lmsSet)) return Fail("Error reading the LMSSetValue event structure"), 0;
      return 1;
    case kKindLmsGetValue:
      if (!ReadLmsGet(r, &u->lmsGet)) return Fail("Error reading the LMSGetValue event structure"), 0;
      return 1;
    case kKindDimPanels:
      return ReadDim(r, u);
    case kKindReturn:
    case kKindEndLesson:
    case kKindHelp:
    case kKindProgramExit:
    case kKindLogFile:
      return 1;
    default:
      QLPE_MessageBoxF(kMsgBadKind, event->kind);
      return 0;
  }
}
