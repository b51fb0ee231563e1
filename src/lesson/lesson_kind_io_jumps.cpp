// The stored parts of the kinds that jump or carry values: LMS values, Jump, Trigger and Monitor.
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

// --- LMS values

void WriteLmsSet(LessonWriter& w, const QLPE_LmsSetValue& v) {
  // Name before value is the stored order, for a single LMSSetValue event as well as for each
  // entry of a Jump's list. ReadLmsSet must match it.
  w.Text(v.name, sizeof v.name);
  w.Text(v.value, sizeof v.value);
}
void WriteLmsGet(LessonWriter& w, const QLPE_LmsGetValue& v) {
  // Two length-prefixed texts, the same shape as the set entries, which lets ReadLmsList handle
  // both types.
  w.Text(v.name, sizeof v.name);
  w.Text(v.param, sizeof v.param);
}
bool ReadLmsSet(LessonReader& r, QLPE_LmsSetValue* v) {
  // The && stops at the first failed text, as the cursor is no longer at a known field after it.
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
  // Kept local until it has passed the checks, so a bad count never reaches the caller.
  int32_t n = 0;
  if (!r.I32(&n)) return FailRead(countField), false;
  // Each entry needs at least 8 bytes: 50 entries cannot fit when fewer than 400 bytes are left.
  // The test comes before the allocation, so a damaged count cannot ask for a large block.
  if (n < 0 || n > kMaxLmsEntries || static_cast<size_t>(n) * 8 > r.Left()) {
    QLPE_MessageBoxF(kMsgBeyondFormat, "an LMS value count");
    return false;
  }
  // An empty list stays a null reference with count 0, with no block allocated.
  if (n == 0) return true;
  T* entries = LessonNew<T>(static_cast<size_t>(n));
  if (!entries) return FailRead(listField), false;
  *list = LessonRef(entries);
  *count = n;
  // The list and its count were handed over just above, so a failure in the middle leaves the
  // block reachable for its owner instead of leaking it.
  for (int32_t i = 0; i < n; ++i)
    if (!readOne(r, &entries[i])) return false;
  return true;
}

uint8_t WriteJump(LessonWriter& w, QLPE_EventUnion* u) {
  const QLPE_JumpPart& j = u->jump;
  char fname[255];
  // The relative name is built in a local buffer and the event keeps its absolute one. An empty
  // name skips the path call and is stored empty.
  TextCopy(fname, j.fname[0] ? QLPE_PathToRelative(Folder(), j.fname) : "");
  w.Text(fname, sizeof fname);
  w.Text(j.label, sizeof j.label);
  w.Byte(j.isReturn);
  w.I32(j.restoreScreen);
  w.I32(j.restoreSnapshot);
  w.I32(j.eventId);
  const QLPE_LmsSetValue* set = LessonPtr(j.lmsSet);
  const QLPE_LmsGetValue* get = LessonPtr(j.lmsGet);
  // A null list counts as empty whatever its count field says.
  const int32_t nSet = set ? j.lmsSetCount : 0, nGet = get ? j.lmsGetCount : 0;
  // Same limit as ReadLmsList, so a Jump that could not be loaded again is refused now rather than
  // saved.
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
  // From version 126 both names are length-prefixed; before that each is a fixed block of 255
  // bytes, which may lack an end mark and is terminated below.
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
  // Two fields that came with version 121 and stay untouched when older files are read; eventId
  // follows from version 125.
  if (v >= 121 && (!r.I32(&j.restoreScreen) || !r.I32(&j.restoreSnapshot)))
    return FailRead("Jump bRestoreScreenOnReturn"), 0;
  if (v >= 125 && !r.I32(&j.eventId)) return FailRead("Jump iEventId"), 0;
  // Files before version 126 have no lists, so both must end up empty on that path too.
  j.lmsSet = {}, j.lmsGet = {};
  j.lmsSetCount = j.lmsGetCount = 0;
  if (v >= 126) {
    Ref32<QLPE_LmsSetValue> set{};
    Ref32<QLPE_LmsGetValue> get{};
    int32_t setCount = 0, getCount = 0;
    // A list read in part stays with the event, which frees it.
    const bool setRead =
        ReadLmsList(r, "Jump iNumberOfLmssetvalue", "Jump lpLmssetvalue", ReadLmsSet, &set, &setCount);
    // Stored before setRead is looked at; returning first would lose the only reference to a list
    // read in part.
    j.lmsSet = set;
    j.lmsSetCount = setCount;
    if (!setRead) return 0;
    const bool getRead =
        ReadLmsList(r, "Jump iNumberOfLmsgetvalue", "Jump lpLmsgetvalue", ReadLmsGet, &get, &getCount);
    j.lmsGet = get;
    j.lmsGetCount = getCount;
    if (!getRead) return 0;
  }
  // Done last, once the whole part has been read.
  if (j.fname[0]) ToAbsolute(u->raw, offsetof(QLPE_JumpPart, fname));
  return 1;
}

// --- Trigger and Monitor

uint8_t WriteTrigger(LessonWriter& w, QLPE_EventUnion* u) {
  const QLPE_TriggerPart& t = u->trigger;
  const QLPE_TrigComp* comps = LessonPtr(t.components);
  // The capacity comes from the size of the allocated block, not from count. Without a block it is
  // 0, and only a count of 0 passes the check below.
  const int32_t room = comps ? static_cast<int32_t>(LessonBlockSize(comps) / sizeof(QLPE_TrigComp)) : 0;
  if (t.count < 0 || t.count > room) {
    QLPE_MessageBoxF(kMsgBeyondFormat, "a number of the Trigger components");
    return 0;
  }
  // Order per component: index, value, 8 bytes of tolerance, relation, set, name. The expression
  // comes once, after the last component.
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
  // The component array has to exist before the read: this function fills it but neither allocates
  // nor enlarges it.
  QLPE_TrigComp* comps = LessonPtr(t.components);
  const int32_t room = comps ? static_cast<int32_t>(LessonBlockSize(comps) / sizeof(QLPE_TrigComp)) : 0;
  if (!r.I32(&t.count)) return FailRead("number of the Trigger components"), 0;
  if (t.count < 0 || t.count > room) {
    const int32_t count = t.count;
    // The count was read straight into the part, so it is reset before leaving; otherwise later
    // loops over the components would run past the block.
    t.count = 0;
    QLPE_MessageBoxF(kMsgBeyondFormat, count < 0
                                           ? "a negative number of Trigger components"
                                           : "more Trigger components than the trigger configuration holds");
    return 0;
  }
  for (int32_t i = 0; i < t.count; ++i) {
    QLPE_TrigComp& c = comps[i];
    // Files before version 125 store no component name, and this leaves it empty for them.
    std::memset(&c, 0, sizeof c);
    bool ok = r.I32(&c.index);
    if (ok && v >= 125) {
      ok = ReadText(r, c.value, sizeof c.value, "Trigger component value");
    } else if (ok) {
      // The older form of the value is 255 bytes without a length, so its end mark has to be set
      // here.
      ok = r.Read(c.value, 255);
      TerminateField(c.value);
    }
    ok = ok && r.Read(&c.tolerance, 8) && r.Byte(&c.relation) && r.Byte(&c.set);
    if (ok && v >= 125) ok = ReadText(r, c.name, sizeof c.name, "Trigger component name");
    if (!ok) {
      // Only components read completely are counted: if the third one fails, i is 2 and the first
      // two remain usable.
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
  // A Monitor part is a Trigger part followed by two flags and the jump it owns. ReadMonitor takes
  // them back in the same order.
  if (!WriteTrigger(w, u)) return 0;
  w.Byte(u->trigger.isMaintain);
  w.Byte(u->trigger.isCheckOnce);
  return WriteOwned(w, u->trigger.jump, "Monitor jump");
}

uint8_t ReadMonitor(LessonReader& r, QLPE_EventUnion* u) {
  // Cleared before anything can fail, so an early return does not leave an old jump reference in
  // the part.
  u->trigger.jump = {};
  if (!ReadTrigger(r, u)) return 0;
  if (!r.Byte(&u->trigger.isMaintain)) return FailRead("Monitor is_maintain parameter"), 0;
  // Files before version 130 have no such byte; reading one would shift the jump offset that
  // follows.
  if (Version() >= 130 && !r.Byte(&u->trigger.isCheckOnce))
    return FailRead("Monitor is_check_once parameter"), 0;
  int32_t offset = 0;
  if (!r.I32(&offset)) return FailRead("Monitor jump"), 0;
  // The position just behind the offset field, needed below for older files.
  const size_t after = r.Pos();
  if (!ReadOwned(r, offset, kKindJump, &u->trigger.jump, "Monitor jump")) return 0;
  // Before version 120 reading continues behind the offset field, wherever the jump itself was
  // stored. From 120 on the cursor stays where reading the jump left it, in line with WriteOwned,
  // which puts the event directly after its offset.
  if (Version() < 120) r.Seek(after);
  return 1;
}

}  // namespace lesson_kind_io
