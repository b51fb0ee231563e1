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
#include "lesson/lesson_messages.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_paths.h"
#include "lesson/lesson_snapshots.h"

namespace {

constexpr int kNone = -1;
// Menus and rich texts hold at most this many selections or blocks: each
// takes far more memory than the few bytes that store it.
constexpr int kMaxChainLength = 1000;

// A raw kind: stored size by version, a file name, texts, positions, a font
// and a run-time field, each by its place in the part (kNone: none).
struct RawKind {
  int kind;
  size_t size;
  int file;         // text[255] made relative on write, absolute on read
  int texts[3][2];  // offset, length of further text fields
  int posX, posY;
  int font;
  int runtime;
  const char* writeMessage;
  const char* readMessage;
};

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

const RawKind* FindRaw(int kind) {
  for (const RawKind& k : kRawKinds) {
    if (k.kind == kind) return &k;
  }
  return nullptr;
}

// The stored size of a raw kind in a file of version v.
size_t RawSize(const RawKind& k, int v) {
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

int Version() { return QLPE_Engine.fileVersion; }
const char* Folder() { return QLPE_Engine.currentFolder.c_str(); }

void Fail(const char* message) { QLPE_MessageBox(message); }
void FailWrite(const char* field) { QLPE_MessageBoxF("Error writing the %s", field); }
void FailRead(const char* field) { QLPE_MessageBoxF("Error reading the %s", field); }

// File name fields: the stored form in a copy of the part, the absolute form on read.
void ToRelative(uint8_t* part, int offset) {
  char* field = reinterpret_cast<char*>(part + offset);
  if (!field[0]) return;
  const std::string stored = QLPE_PathToRelative(Folder(), field);
  // Nothing of the absolute path may stay behind the shorter name.
  std::memset(field, 0, kLessonTextLength);
  TextCopy(field, kLessonTextLength, stored);
}
void ToAbsolute(uint8_t* part, int offset) {
  char* field = reinterpret_cast<char*>(part + offset);
  field[kLessonTextLength - 1] = '\0';
  if (field[0]) TextCopy(field, kLessonTextLength, std::string(QLPE_PathToAbsolute(Folder(), field)));
}

void ShiftAt(uint8_t* part, int offset, int32_t by) {
  int32_t v;
  std::memcpy(&v, part + offset, 4);
  v = static_cast<int32_t>(static_cast<int64_t>(v) + by);
  std::memcpy(part + offset, &v, 4);
}
void ShiftXY(uint8_t* part, int x, int y) {
  if (x != kNone) ShiftAt(part, x, QLPE_Engine.loadOffsetX);
  if (y != kNone) ShiftAt(part, y, QLPE_Engine.loadOffsetY);
}
void ScaleFontAt(uint8_t* part, int offset) {
  QLPE_LogFont font;
  std::memcpy(&font, part + offset, sizeof font);
  QLPE_ScaleFontSize(&font, QLPE_Engine.dpiRatioX, QLPE_Engine.dpiRatioY);
  font.faceName[sizeof font.faceName - 1] = '\0';
  std::memcpy(part + offset, &font, sizeof font);
}
void ClearAt(uint8_t* part, int offset) { std::memset(part + offset, 0, 4); }

// A length-prefixed text, read with the bound of its field.
bool ReadText(LessonReader& r, char* field, size_t size, const char* what) {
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
  if (offset == 0) return true;
  QLPE_Event* e = QLPE_EventRead(r, offset);
  if (!e) {
    FailRead(what);
    return false;
  }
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
  std::memset(t.text, 0, sizeof t.text);
  if (v >= 107) {
    if (!ReadText(r, t.text, sizeof t.text, "Text event structure")) return 0;
    ok = true;
  } else {
    ok = r.Read(t.text, v == 106 ? 1024 : 2999);
  }
  ok = ok && r.Read(&t.display, v >= 103 ? 347 : 90);
  if (!ok) {
    Fail("Error reading the Text event structure");
    return 0;
  }
  TerminateField(t.text);
  uint8_t* p = u->raw;
  ShiftXY(p, offsetof(QLPE_TextPart, x), offsetof(QLPE_TextPart, y));
  ScaleFontAt(p, offsetof(QLPE_TextPart, font));
  t.window = 0;
  ToAbsolute(p, offsetof(QLPE_TextPart, backBitmap));
  return 1;
}

// --- Snap Shot

uint8_t WriteSnap(LessonWriter& w, QLPE_EventUnion* u) {
  const bool has = u->snap.snapshot >= 1;
  w.I32(has ? static_cast<int32_t>(w.Pos() + 4) : -1);
  w.I32(u->snap.simulationOnly);
  if (has && !QLPE_SnapFileEmbed(&w.bytes, u->snap.snapshot)) {
    Fail("Error writing the Snap event structure");
    return 0;
  }
  return 1;
}

bool g_extractSnapshots = true;

bool ExtractSnapshot(LessonReader& r, int32_t* number) {
  int32_t length = 0;
  if (!r.I32(&length)) {
    Fail(kMsgSnapReadLength);
    return false;
  }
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
  if (!r.I32(&marker) || (Version() >= 118 && !r.I32(&u->snap.simulationOnly))) {
    Fail("Error reading the Snap event structure");
    return 0;
  }
  u->snap.snapshot = 0;
  if (marker < 0) return 1;
  return ExtractSnapshot(r, &u->snap.snapshot) ? 1 : 0;
}

// --- Pause

uint8_t ReadPause(LessonReader& r, QLPE_EventUnion* u) {
  if (!r.Read(&u->pause, Version() >= 128 ? 12 : 6)) {
    FailRead("Pause pause");
    return 0;
  }
  return 1;
}

// --- LMS values

void WriteLmsSet(LessonWriter& w, const QLPE_LmsSetValue& v) {
  w.Text(v.name, sizeof v.name);
  w.Text(v.value, sizeof v.value);
}
void WriteLmsGet(LessonWriter& w, const QLPE_LmsGetValue& v) {
  w.Text(v.name, sizeof v.name);
  w.Text(v.param, sizeof v.param);
}
bool ReadLmsSet(LessonReader& r, QLPE_LmsSetValue* v) {
  return ReadText(r, v->name, sizeof v->name, "LMSSetValue parameter name") &&
         ReadText(r, v->value, sizeof v->value, "LMSSetValue parameter value");
}
bool ReadLmsGet(LessonReader& r, QLPE_LmsGetValue* v) {
  return ReadText(r, v->name, sizeof v->name, "LMSGetValue parameter name") &&
         ReadText(r, v->param, sizeof v->param, "LMSGetValue lesson parameter name");
}

// --- Jump

// LMS lists of a Jump hold at most this many entries each.
constexpr int32_t kMaxLmsEntries = 1000;

// One of a Jump's LMS lists: its count, then its entries.
template <class T>
bool ReadLmsList(LessonReader& r, const char* countField, const char* listField,
                 bool (*readOne)(LessonReader&, T*), Ref32<T>* list, int32_t* count) {
  int32_t n = 0;
  if (!r.I32(&n)) return FailRead(countField), false;
  if (n < 0 || n > kMaxLmsEntries || static_cast<size_t>(n) * 8 > r.Left()) {
    QLPE_MessageBoxF(kMsgBeyondFormat, "an LMS value count");
    return false;
  }
  if (n == 0) return true;
  T* entries = LessonNew<T>(static_cast<size_t>(n));
  if (!entries) return FailRead(listField), false;
  *list = LessonRef(entries);
  *count = n;
  for (int32_t i = 0; i < n; ++i)
    if (!readOne(r, &entries[i])) return false;
  return true;
}

uint8_t WriteJump(LessonWriter& w, QLPE_EventUnion* u) {
  const QLPE_JumpPart& j = u->jump;
  char fname[255];
  TextCopy(fname, j.fname[0] ? QLPE_PathToRelative(Folder(), j.fname) : "");
  w.Text(fname, sizeof fname);
  w.Text(j.label, sizeof j.label);
  w.Byte(j.isReturn);
  w.I32(j.restoreScreen);
  w.I32(j.restoreSnapshot);
  w.I32(j.eventId);
  const QLPE_LmsSetValue* set = LessonPtr(j.lmsSet);
  const QLPE_LmsGetValue* get = LessonPtr(j.lmsGet);
  const int32_t nSet = set ? j.lmsSetCount : 0, nGet = get ? j.lmsGetCount : 0;
  if (nSet < 0 || nSet > kMaxLmsEntries || nGet < 0 || nGet > kMaxLmsEntries) {
    QLPE_MessageBoxF(kMsgBeyondFormat, "an LMS value count");
    Fail("Error writing the Jump event structure");
    return 0;
  }
  w.I32(nSet);
  for (int32_t i = 0; i < nSet; ++i) WriteLmsSet(w, set[i]);
  w.I32(nGet);
  for (int32_t i = 0; i < nGet; ++i) WriteLmsGet(w, get[i]);
  return 1;
}

uint8_t ReadJump(LessonReader& r, QLPE_EventUnion* u) {
  const int v = Version();
  QLPE_JumpPart& j = u->jump;
  if (v >= 126) {
    if (!ReadText(r, j.fname, sizeof j.fname, "Jump fname") ||
        !ReadText(r, j.label, sizeof j.label, "Jump label"))
      return 0;
  } else if (!r.Read(j.fname, 255) || !r.Read(j.label, 255)) {
    FailRead("Jump fname");
    return 0;
  }
  TerminateField(j.fname);
  TerminateField(j.label);
  if (!r.Byte(&j.isReturn)) return FailRead("Jump is_return"), 0;
  if (v >= 121 && (!r.I32(&j.restoreScreen) || !r.I32(&j.restoreSnapshot)))
    return FailRead("Jump bRestoreScreenOnReturn"), 0;
  if (v >= 125 && !r.I32(&j.eventId)) return FailRead("Jump iEventId"), 0;
  j.lmsSet = {}, j.lmsGet = {};
  j.lmsSetCount = j.lmsGetCount = 0;
  if (v >= 126) {
    Ref32<QLPE_LmsSetValue> set{};
    Ref32<QLPE_LmsGetValue> get{};
    int32_t setCount = 0, getCount = 0;
    // A list read in part stays with the event, which frees it.
    const bool setRead =
        ReadLmsList(r, "Jump iNumberOfLmssetvalue", "Jump lpLmssetvalue", ReadLmsSet, &set, &setCount);
    j.lmsSet = set;
    j.lmsSetCount = setCount;
    if (!setRead) return 0;
    const bool getRead =
        ReadLmsList(r, "Jump iNumberOfLmsgetvalue", "Jump lpLmsgetvalue", ReadLmsGet, &get, &getCount);
    j.lmsGet = get;
    j.lmsGetCount = getCount;
    if (!getRead) return 0;
  }
  if (j.fname[0]) ToAbsolute(u->raw, offsetof(QLPE_JumpPart, fname));
  return 1;
}

// --- Trigger and Monitor

uint8_t WriteTrigger(LessonWriter& w, QLPE_EventUnion* u) {
  const QLPE_TriggerPart& t = u->trigger;
  const QLPE_TrigComp* comps = LessonPtr(t.components);
  const int32_t room = comps ? static_cast<int32_t>(LessonBlockSize(comps) / sizeof(QLPE_TrigComp)) : 0;
  if (t.count < 0 || t.count > room) {
    QLPE_MessageBoxF(kMsgBeyondFormat, "a number of the Trigger components");
    return 0;
  }
  w.I32(t.count);
  for (int32_t i = 0; i < t.count; ++i) {
    const QLPE_TrigComp& c = comps[i];
    w.I32(c.index);
    w.Text(c.value, sizeof c.value);
    w.Put(&c.tolerance, 8);
    w.Byte(c.relation);
    w.Byte(c.set);
    w.Text(c.name, sizeof c.name);
  }
  w.Text(t.expression, sizeof t.expression);
  return 1;
}

uint8_t ReadTrigger(LessonReader& r, QLPE_EventUnion* u) {
  const int v = Version();
  QLPE_TriggerPart& t = u->trigger;
  QLPE_TrigComp* comps = LessonPtr(t.components);
  const int32_t room = comps ? static_cast<int32_t>(LessonBlockSize(comps) / sizeof(QLPE_TrigComp)) : 0;
  if (!r.I32(&t.count)) return FailRead("number of the Trigger components"), 0;
  if (t.count < 0 || t.count > room) {
    const int32_t count = t.count;
    t.count = 0;
    QLPE_MessageBoxF(kMsgBeyondFormat, count < 0
                                           ? "a negative number of Trigger components"
                                           : "more Trigger components than the trigger configuration holds");
    return 0;
  }
  for (int32_t i = 0; i < t.count; ++i) {
    QLPE_TrigComp& c = comps[i];
    std::memset(&c, 0, sizeof c);
    bool ok = r.I32(&c.index);
    if (ok && v >= 125) {
      ok = ReadText(r, c.value, sizeof c.value, "Trigger component value");
    } else if (ok) {
      ok = r.Read(c.value, 255);
      TerminateField(c.value);
    }
    ok = ok && r.Read(&c.tolerance, 8) && r.Byte(&c.relation) && r.Byte(&c.set);
    if (ok && v >= 125) ok = ReadText(r, c.name, sizeof c.name, "Trigger component name");
    if (!ok) {
      t.count = i;
      Fail("Error reading the Trigger components");
      return 0;
    }
  }
  std::memset(t.expression, 0, sizeof t.expression);
  if (!ReadText(r, t.expression, sizeof t.expression, "Trigger string")) return 0;
  return 1;
}

uint8_t WriteMonitor(LessonWriter& w, QLPE_EventUnion* u) {
  if (!WriteTrigger(w, u)) return 0;
  w.Byte(u->trigger.isMaintain);
  w.Byte(u->trigger.isCheckOnce);
  return WriteOwned(w, u->trigger.jump, "Monitor jump");
}

uint8_t ReadMonitor(LessonReader& r, QLPE_EventUnion* u) {
  u->trigger.jump = {};
  if (!ReadTrigger(r, u)) return 0;
  if (!r.Byte(&u->trigger.isMaintain)) return FailRead("Monitor is_maintain parameter"), 0;
  if (Version() >= 130 && !r.Byte(&u->trigger.isCheckOnce))
    return FailRead("Monitor is_check_once parameter"), 0;
  int32_t offset = 0;
  if (!r.I32(&offset)) return FailRead("Monitor jump"), 0;
  const size_t after = r.Pos();
  if (!ReadOwned(r, offset, kKindJump, &u->trigger.jump, "Monitor jump")) return 0;
  if (Version() < 120) r.Seek(after);
  return 1;
}

// --- Keystroke Sequence

uint8_t WriteKeys(LessonWriter& w, QLPE_EventUnion* u) {
  const size_t header = w.Pos();
  QLPE_KeySequence copy = u->keys;
  copy.current = {};
  const QLPE_Keystroke* first = LessonPtr(u->keys.first);
  copy.first.value = first ? static_cast<uint32_t>(header + sizeof copy) : 0;
  w.Put(&copy, sizeof copy);
  struct Pending {
    const QLPE_Keystroke* k;
    size_t start;
  };
  std::vector<Pending> stack;
  const QLPE_Keystroke* k = first;
  while (k || !stack.empty()) {
    if (!k) {
      const Pending p = stack.back();
      stack.pop_back();
      const QLPE_Keystroke* next = LessonPtr(p.k->next);
      w.Patch(p.start + offsetof(QLPE_Keystroke, next), next ? static_cast<int32_t>(w.Pos()) : 0);
      k = next;
      continue;
    }
    const size_t start = w.Pos();
    QLPE_Keystroke record = *k;
    record.right = record.parent = record.next = record.previous = {};
    const bool snap = k->kind == 1 && k->snapshot >= 0;
    if (snap) record.snapshot = static_cast<int32_t>(start + sizeof record);
    w.Put(&record, sizeof record);
    if (snap && !QLPE_SnapFileEmbed(&w.bytes, k->snapshot)) {
      FailWrite("keystroke structure");
      return 0;
    }
    if (const QLPE_Keystroke* right = LessonPtr(k->right)) {
      if (stack.size() >= kLessonMaxDepth) {
        QLPE_MessageBoxF(kMsgTooDeep, "keystrokes", kLessonMaxDepth);
        return 0;
      }
      w.Patch(start + offsetof(QLPE_Keystroke, right), static_cast<int32_t>(w.Pos()));
      stack.push_back({k, start});
      k = right;
    } else {
      const QLPE_Keystroke* next = LessonPtr(k->next);
      w.Patch(start + offsetof(QLPE_Keystroke, next), next ? static_cast<int32_t>(w.Pos()) : 0);
      k = next;
    }
  }
  return 1;
}

// One stored keystroke with the gates of older files; its stored right and
// next offsets come back apart.
QLPE_Keystroke* ReadKeystroke(LessonReader& r, int64_t offset, int32_t* right, int32_t* next) {
  const int v = Version();
  const char* why = nullptr;
  if (!r.Visit(offset, 2, &why)) {
    LessonReportOffset(why, "a keystroke");
    return nullptr;
  }
  r.Seek(static_cast<size_t>(offset));
  QLPE_Keystroke s{};
  bool ok = r.Byte(&s.kind) && r.Byte(&s.source);
  if (ok && v >= 111) ok = r.Read(s.delay, 8);
  if (v < 116) std::memset(s.delay, 0, 8);
  ok = ok && r.Read(s.text, 255) && r.I32(&s.branchLevel) && r.I32(&s.snapshot);
  if (ok && v >= 110) {
    ok = r.Read(&s.panelIndex, 125);
  } else if (ok) {
    uint8_t old[92];
    ok = r.Read(old, sizeof old);
    if (ok && s.source != 0) {
      std::memcpy(&s.panelIndex, old, sizeof old);
    } else if (ok) {
      std::memcpy(&s.panelIndex, old, 2);
      std::memcpy(&s.hotspotIndex, old + 2, 2);
      s.byte277 = old[4];
      std::memcpy(&s.value278, old + 5, 2);
      std::memcpy(&s.value280, old + 7, 2);
      std::memcpy(s.panelName, old + 9, 17);
      std::memcpy(s.hotspotName, old + 26, 17);
    }
  }
  int32_t links[4] = {};
  ok = ok && r.Read(links, sizeof links);
  if (ok && v >= 131) ok = r.Read(&s.firstFrame, 16);
  if (!ok) {
    Fail("Error reading the keystroke structure");
    return nullptr;
  }
  TerminateField(s.text);
  TerminateField(s.panelName);
  TerminateField(s.hotspotName);
  if (v < 104 && s.kind == 0 && s.source == 0) {
    // These files name a keystroke's panel and hotspot by their indices only.
    const LessonPanelServices& sv = QLPE_Keyseq.services;
    const char* panel = sv.panelNameByIndex ? sv.panelNameByIndex(s.panelIndex) : nullptr;
    TextCopy(s.panelName, panel ? panel : "");
    const char* hotspot =
        sv.hotspotNameByIndex ? sv.hotspotNameByIndex(s.panelIndex, s.hotspotIndex) : nullptr;
    TextCopy(s.hotspotName, hotspot ? hotspot : "");
  }
  *right = links[0];
  *next = links[2];
  if (s.source == 1) {
    uint8_t* p = reinterpret_cast<uint8_t*>(&s);
    ShiftXY(p, 293, 297);
    ShiftXY(p, 301, 305);
  }
  if (s.kind == 1 && s.snapshot >= 0) {
    const size_t back = r.Pos();
    const char* whySnap = nullptr;
    if (!r.Visit(s.snapshot, 4, &whySnap)) {
      LessonReportOffset(whySnap, "a branch snapshot");
      Fail("Error reading the Branch Snap event structure");
      return nullptr;
    }
    r.Seek(static_cast<size_t>(s.snapshot));
    int32_t number = -1;
    if (!ExtractSnapshot(r, &number)) {
      Fail("Error reading the Branch Snap event structure");
      return nullptr;
    }
    s.snapshot = number;
    r.Seek(back);
  } else if (s.kind == 1) {
    s.snapshot = -1;
  }
  QLPE_Keystroke* k = QLPE_KeystrokeAlloc(s.kind);
  if (!k) return nullptr;
  *k = s;
  return k;
}

uint8_t ReadKeys(LessonReader& r, QLPE_EventUnion* u) {
  const int v = Version();
  QLPE_KeySequence& h = u->keys;
  int32_t firstOffset = 0;
  bool ok = r.Byte(&h.speed) && r.I32(&h.value1) && r.Byte(&h.interactive);
  if (ok && v >= 110) ok = r.Byte(&h.flag6);
  if (ok && v >= 111) ok = r.Byte(&h.realtime);
  ok = ok && r.I32(&h.attempts) && r.I32(&firstOffset) && r.Skip(4);
  if (ok && v >= 129)
    ok = r.I32(&h.highlightWidth) && r.I32(&h.highlightInflateWidth) && r.I32(&h.highlightColour);
  h.first = h.current = {};
  if (!ok) {
    Fail("Error reading the key sequence structure");
    return 0;
  }
  if (firstOffset == 0) return 1;
  int32_t right = 0, next = 0;
  QLPE_Keystroke* cur = ReadKeystroke(r, firstOffset, &right, &next);
  if (!cur) return 0;
  h.first = h.current = LessonRef(cur);
  struct Pending {
    QLPE_Keystroke* k;
    int32_t next;
  };
  std::vector<Pending> stack;
  for (;;) {
    if (right != 0) {
      if (stack.size() >= kLessonMaxDepth) {
        QLPE_MessageBoxF(kMsgTooDeep, "keystrokes", kLessonMaxDepth);
        return 0;
      }
      stack.push_back({cur, next});
      int32_t rr = 0, nn = 0;
      QLPE_Keystroke* k = ReadKeystroke(r, right, &rr, &nn);
      if (!k) return 0;
      cur->right = LessonRef(k);
      k->parent = LessonRef(cur);
      h.current = LessonRef(k);
      cur = k, right = rr, next = nn;
      continue;
    }
    int32_t nextOffset = next;
    while (nextOffset == 0 && !stack.empty()) {
      cur = stack.back().k;
      nextOffset = stack.back().next;
      stack.pop_back();
    }
    if (nextOffset == 0) break;
    int32_t rr = 0, nn = 0;
    QLPE_Keystroke* k = ReadKeystroke(r, nextOffset, &rr, &nn);
    if (!k) return 0;
    cur->next = LessonRef(k);
    k->previous = LessonRef(cur);
    h.current = LessonRef(k);
    cur = k, right = rr, next = nn;
  }
  return 1;
}

// --- Test Question

uint8_t WriteTest(LessonWriter& w, QLPE_EventUnion* u) {
  const QLPE_TestQuestionPart& t = u->test;
  w.Text(t.question, sizeof t.question);
  for (const auto& answer : t.answers) w.Text(answer, sizeof answer);
  w.Byte(t.right);
  w.I32(t.x), w.I32(t.y), w.I32(t.dx), w.I32(t.dy);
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
  for (auto& jump : t.jumps) jump = {};
  if (!ReadText(r, t.question, sizeof t.question, "Test question string")) return 0;
  for (auto& answer : t.answers) {
    if (!ReadText(r, answer, sizeof answer, "Test answer string")) return 0;
  }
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
  const size_t start = w.Pos();
  QLPE_MenuPart copy = u->menu;
  uint8_t* p = reinterpret_cast<uint8_t*>(&copy);
  ToRelative(p, offsetof(QLPE_MenuPart, file));
  ToRelative(p, offsetof(QLPE_MenuPart, bullet));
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
  w.Patch(start + offsetof(QLPE_MenuPart, first), s ? static_cast<int32_t>(w.Pos()) : 0);
  for (; s; s = LessonPtr(s->next)) {
    w.Text(s->text, sizeof s->text);
    QLPE_Event* jump = LessonPtr(s->jump);
    w.I32(jump ? static_cast<int32_t>(w.Pos() + 8) : 0);
    const size_t nextField = w.Pos();
    w.I32(0);
    if (jump) {
      size_t at = 0;
      if (!QLPE_EventWrite(w, jump, &at)) return FailWrite("jump pointer for the menu event"), 0;
    }
    if (LessonPtr(s->next)) w.Patch(nextField, static_cast<int32_t>(w.Pos()));
  }
  return 1;
}

uint8_t ReadMenu(LessonReader& r, QLPE_EventUnion* u) {
  QLPE_MenuPart& m = u->menu;
  if (!r.Read(&m, kMenuSettingsSize)) return FailRead("Menu structure"), 0;
  int32_t first = static_cast<int32_t>(m.first.value);
  m.first = {};
  if (Version() >= 113 && (!r.I32(&m.isTest) || !r.I32(&m.correct))) return FailRead("Menu structure"), 0;
  std::memset(m.text, 0, sizeof m.text);
  if (!ReadText(r, m.text, sizeof m.text, "text string for the menu event")) return 0;
  QLPE_MenuSelection* last = nullptr;
  int count = 0;
  while (first != 0) {
    if (++count > kMaxChainLength) {
      QLPE_MessageBoxF(kMsgBeyondFormat, "more menu selections than a menu holds");
      return 0;
    }
    const char* why = nullptr;
    if (!r.Visit(first, 4, &why)) {
      LessonReportOffset(why, "a menu selection");
      return 0;
    }
    r.Seek(static_cast<size_t>(first));
    QLPE_MenuSelection* s = QLPE_MenuSelectionAlloc();
    if (!s) return 0;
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
  TerminateField(m.file);
  TerminateField(m.bullet);
  TerminateField(m.selectionFont.faceName);
  TerminateField(m.headingFont.faceName);
  ShiftXY(p, offsetof(QLPE_MenuPart, x), offsetof(QLPE_MenuPart, y));
  ScaleFontAt(p, offsetof(QLPE_MenuPart, selectionFont));
  ScaleFontAt(p, offsetof(QLPE_MenuPart, headingFont));
  ToAbsolute(p, offsetof(QLPE_MenuPart, file));
  ToAbsolute(p, offsetof(QLPE_MenuPart, bullet));
  m.window = 0;
  return 1;
}

// --- Windows Keystrokes

uint8_t WriteWinKeys(LessonWriter& w, QLPE_EventUnion* u) {
  QLPE_WinKeySequence copy = u->winKeys;
  const QLPE_WinKeystroke* k = LessonPtr(u->winKeys.first);
  copy.first.value = k ? static_cast<uint32_t>(w.Pos() + sizeof copy) : 0;
  copy.current = copy.last = {};
  w.Put(&copy, sizeof copy);
  for (; k; k = LessonPtr(k->next)) {
    QLPE_WinKeystroke record = *k;
    record.previous = {};
    record.next.value = LessonPtr(k->next) ? static_cast<uint32_t>(w.Pos() + sizeof record) : 0;
    w.Put(&record, sizeof record);
  }
  return 1;
}

uint8_t ReadWinKeys(LessonReader& r, QLPE_EventUnion* u) {
  QLPE_WinKeySequence& h = u->winKeys;
  if (!r.Read(&h, sizeof h)) return FailRead("Windows key sequence structure"), 0;
  int64_t offset = static_cast<int32_t>(h.first.value);
  h.first = h.current = h.last = {};
  while (offset != 0) {
    const char* why = nullptr;
    if (!r.Visit(offset, sizeof(QLPE_WinKeystroke), &why)) {
      LessonReportOffset(why, "a Windows keystroke");
      return 0;
    }
    r.Seek(static_cast<size_t>(offset));
    QLPE_WinKeystroke* k = QLPE_WinKeystrokeAlloc();
    if (!k) return 0;
    r.Read(k, sizeof *k);
    offset = static_cast<int32_t>(k->next.value);
    TerminateField(k->text);
    QLPE_WinKeySequenceAppend(&h, k);
  }
  return 1;
}

// --- Rich Text

uint8_t WriteRich(LessonWriter& w, QLPE_EventUnion* u) {
  const QLPE_RichTextBlock* b = LessonPtr(u->rich.first);
  int count = 0;
  for (const QLPE_RichTextBlock* c = b; c; c = LessonPtr(c->next)) ++count;
  if (count > kMaxChainLength) {
    QLPE_MessageBoxF(kMsgBeyondFormat, "more Rich Text blocks than a page holds");
    return 0;
  }
  if (!b) {
    const int32_t empty[5] = {};
    w.Put(empty, sizeof empty);
  }
  for (; b; b = LessonPtr(b->next)) {
    const char* text = LessonPtr(b->text);
    const int32_t length = text ? b->length : 0;
    const bool more = LessonPtr(b->next) != nullptr;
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
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, 3, "\\fs") == 0 && i + 3 < text.size() && text[i + 3] >= '0' && text[i + 3] <= '9') {
      size_t j = i + 3;
      long size = 0;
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
    if (Version() >= 115 && (!r.I32(&b->left) || !r.I32(&b->right) || !r.I32(&b->top) || !r.I32(&b->bottom)))
      return Fail("Error reading a left margin for the Rich Text event"), 0;
    const int64_t n = length < 0 ? -static_cast<int64_t>(length) : length;
    if (static_cast<uint64_t>(n) > r.Left()) {
      QLPE_MessageBoxF(kMsgBeyondFormat, "a Rich Text length");
      return 0;
    }
    std::string text(reinterpret_cast<const char*>(r.At()), static_cast<size_t>(n));
    r.Skip(static_cast<size_t>(n));
    if (QLPE_Engine.dpiRatioX != 1.0 && !text.empty()) text = ScaleRichFontSizes(text, QLPE_Engine.dpiRatioX);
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

// --- Graphics

uint8_t ReadGraphics(LessonReader& r, QLPE_EventUnion* u) {
  const int v = Version();
  const size_t size = v >= 123 ? 322 : (v >= 117 ? 302 : 298);
  if (!r.Read(&u->graphics, size)) return FailRead("Graphics filename"), 0;
  uint8_t* p = u->raw;
  ShiftXY(p, offsetof(QLPE_GraphicsPart, x), offsetof(QLPE_GraphicsPart, y));
  u->graphics.window = 0;
  ToAbsolute(p, 0);
  return 1;
}

uint8_t WriteGraphics(LessonWriter& w, QLPE_EventUnion* u) {
  QLPE_GraphicsPart copy = u->graphics;
  ToRelative(reinterpret_cast<uint8_t*>(&copy), 0);
  w.Put(&copy, sizeof copy);
  return 1;
}

// --- Hotspot

uint8_t WriteHotspot(LessonWriter& w, QLPE_EventUnion* u) {
  const QLPE_HotspotPart& h = u->hotspot;
  const QLPE_HotspotPoint* points = LessonPtr(h.points);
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
  if (!WriteOwned(w, h.jump, "Hotspot jump")) return 0;
  return WriteOwned(w, h.graphics, "Hotspot graphics");
}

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
  std::memset(points, 0, sizeof(QLPE_HotspotPoint) * kHotspotMaxPoints);
  h.pointCount = count;
  if (!r.Read(points, sizeof(QLPE_HotspotPoint) * static_cast<size_t>(count)))
    return FailRead("Hotspot points"), 0;
  if (!r.I32(&h.highlightType) || !r.I32(&h.highlightColour) || !r.I32(&h.highlightWidth))
    return FailRead("Hotspot highlight type"), 0;
  if (!ReadText(r, h.comment, sizeof h.comment, "Hotspot highlighted text")) return 0;
  if (Version() >= 122 && (!r.I32(&h.commentX) || !r.I32(&h.commentY) || !r.I32(&h.commentValue)))
    return FailRead("rollover comment's coordinates"), 0;
  int32_t offset = 0;
  if (!r.I32(&h.maintain) || !r.I32(&offset)) return FailRead("Hotspot jump"), 0;
  if (!ReadOwned(r, offset, kKindJump, &h.jump, "Hotspot jump")) return 0;
  if (!r.I32(&offset)) return FailRead("Hotspot graphics"), 0;
  return ReadOwned(r, offset, kKindGraphics, &h.graphics, "Hotspot graphics") ? 1 : 0;
}

// --- Dim panels

// Dim panels events name at most as many panels as the player shows.
constexpr int32_t kMaxDimPanels = 500;

uint8_t WriteDim(LessonWriter& w, QLPE_EventUnion* u) {
  const QLPE_DimPanelsPart& d = u->dim;
  const QLPE_PanelName* names = LessonPtr(d.names);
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
  d.count = 0;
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

uint8_t WriteRaw(LessonWriter& w, const RawKind& k, QLPE_EventUnion* u) {
  QLPE_EventUnion copy;
  std::memcpy(copy.raw, u->raw, k.size);
  if (k.file != kNone) ToRelative(copy.raw, k.file);
  w.Put(copy.raw, k.size);
  return 1;
}

uint8_t ReadRaw(LessonReader& r, const RawKind& k, QLPE_EventUnion* u) {
  if (!r.Read(u->raw, RawSize(k, Version()))) {
    Fail(k.readMessage);
    return 0;
  }
  uint8_t* p = u->raw;
  for (const auto& t : k.texts) {
    if (t[0] != kNone && t[1] > 0) TerminateAt(p, static_cast<size_t>(t[0]), static_cast<size_t>(t[1]));
  }
  if (k.kind == kKindWpdPanning) TerminateAt(p, 0, 50);
  ShiftXY(p, k.posX, k.posY);
  if (k.font != kNone) ScaleFontAt(p, k.font);
  if (k.runtime != kNone) ClearAt(p, k.runtime);
  if (k.file != kNone) ToAbsolute(p, k.file);
  return 1;
}

}  // namespace

void LessonSetSnapshotExtraction(bool on) { g_extractSnapshots = on; }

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
      QLPE_RichTextFree(&u->rich);
      return ReadRich(r, u);
    case kKindGraphics:
      return ReadGraphics(r, u);
    case kKindHotspot:
      return ReadHotspot(r, u);
    case kKindLmsSetValue:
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
