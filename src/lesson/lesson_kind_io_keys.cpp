// The stored parts of the keystroke kinds: Keystroke Sequence and Windows Keystrokes.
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

// --- Keystroke Sequence

uint8_t WriteKeys(LessonWriter& w, QLPE_EventUnion* u) {
  // All links are stored as positions in the writer, so they are worked out from where each record
  // starts.
  const size_t header = w.Pos();
  QLPE_KeySequence copy = u->keys;
  // The current keystroke matters only at run time; its four bytes are still written as zero, and
  // ReadKeys skips them.
  copy.current = {};
  const QLPE_Keystroke* first = LessonPtr(u->keys.first);
  copy.first.value = first ? static_cast<uint32_t>(header + sizeof copy) : 0;
  w.Put(&copy, sizeof copy);
  // A keystroke whose right branch is being written. Its start is kept because its next link can
  // be patched only once the whole branch is out.
  struct Pending {
    const QLPE_Keystroke* k;
    size_t start;
  };
  std::vector<Pending> stack;
  const QLPE_Keystroke* k = first;
  // Depth first: a keystroke, then its right branch, then its next. If A has right B and next C,
  // the order is A, B, C; A's right link is patched before B is written and its next link after B.
  // An explicit stack replaces recursion, and only right branches add to it, so a long next chain
  // costs no depth.
  while (k || !stack.empty()) {
    // The end of a branch: go back to the keystroke it hangs on and carry on with that one's next.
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
    // Memory links mean nothing in a file. Right and next are patched in later; parent and
    // previous stay zero, because the reader rebuilds them.
    record.right = record.parent = record.next = record.previous = {};
    const bool snap = k->kind == 1 && k->snapshot >= 0;
    // For a keystroke with a snapshot the number is replaced by the place of the embedded data,
    // directly behind the record.
    if (snap) record.snapshot = static_cast<int32_t>(start + sizeof record);
    w.Put(&record, sizeof record);
    if (snap && !QLPE_SnapFileEmbed(&w.bytes, k->snapshot)) {
      FailWrite("keystroke structure");
      return 0;
    }
    if (const QLPE_Keystroke* right = LessonPtr(k->right)) {
      // The reader applies the same limit, so a deeper tree is refused at save time instead of
      // producing a file that will not load.
      if (stack.size() >= kLessonMaxDepth) {
        QLPE_MessageBoxF(kMsgTooDeep, "keystrokes", kLessonMaxDepth);
        return 0;
      }
      // Taken after any snapshot has been embedded, so the link points past it to the next record.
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
  // Two bytes are asked for because kind and source are the only fields in front of the first
  // version gate.
  if (!r.Visit(offset, 2, &why)) {
    LessonReportOffset(why, "a keystroke");
    return nullptr;
  }
  r.Seek(static_cast<size_t>(offset));
  QLPE_Keystroke s{};
  bool ok = r.Byte(&s.kind) && r.Byte(&s.source);
  if (ok && v >= 111) ok = r.Read(s.delay, 8);
  // Versions 111 to 115 do store a delay. It has to be read to keep the place, but is then
  // dropped.
  if (v < 116) std::memset(s.delay, 0, 8);
  ok = ok && r.Read(s.text, 255) && r.I32(&s.branchLevel) && r.I32(&s.snapshot);
  if (ok && v >= 110) {
    ok = r.Read(&s.panelIndex, 125);
  } else if (ok) {
    uint8_t old[92];
    ok = r.Read(old, sizeof old);
    // With a source other than 0 the older 92 bytes are the beginning of today's 125. With source
    // 0 they are laid out differently and are copied field by field: the two names take 17 bytes
    // each, at 9 and 26.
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
  // Four stored links, of which the first (right) and third (next) are handed back. The other two
  // are read only to move past them.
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
  // The block read at panelIndex starts at byte 273 of the keystroke, and for source 1 its bytes
  // 20 to 35 hold two x, y pairs. Both move with the load offset.
  if (s.source == 1) {
    uint8_t* p = reinterpret_cast<uint8_t*>(&s);
    ShiftXY(p, 293, 297);
    ShiftXY(p, 301, 305);
  }
  // In the file this field is an offset, in memory a snapshot number. The cursor goes there and
  // back, so the record's own place is kept; any negative offset becomes -1.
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
  // Allocated only after everything has been read and checked, so no failure above has anything to
  // free. The links in s were never filled, so the copy starts unlinked.
  QLPE_Keystroke* k = QLPE_KeystrokeAlloc(s.kind);
  if (!k) return nullptr;
  *k = s;
  return k;
}

uint8_t ReadKeys(LessonReader& r, QLPE_EventUnion* u) {
  const int v = Version();
  QLPE_KeySequence& h = u->keys;
  int32_t firstOffset = 0;
  // From version 129 on the header takes 1 + 4 + 1 + 1 + 1 + 4 + 4 + 4 + 12 = 32 bytes; each gate
  // below leaves out what an older file lacks.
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
  // Attached at once: if a later keystroke fails, those already read can still be reached from the
  // sequence.
  h.first = h.current = LessonRef(cur);
  struct Pending {
    QLPE_Keystroke* k;
    int32_t next;
  };
  std::vector<Pending> stack;
  for (;;) {
    // A right branch is read before the next chain, with the pending next offset put on the stack.
    // Only the first keystroke of a branch gets a parent; those after it are reached through
    // previous.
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
    // Climbs until some owner still has a next. Setting cur back to that owner matters: with A,
    // right B and next C, C must be linked behind A and not behind B.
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

// --- Windows Keystrokes

uint8_t WriteWinKeys(LessonWriter& w, QLPE_EventUnion* u) {
  QLPE_WinKeySequence copy = u->winKeys;
  const QLPE_WinKeystroke* k = LessonPtr(u->winKeys.first);
  // Records lie one after another, so each link is simply the position after the structure being
  // written, and the last one is 0.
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
  // Saved before the three references are cleared, as the first one holds a file offset here and
  // not a usable link.
  int64_t offset = static_cast<int32_t>(h.first.value);
  h.first = h.current = h.last = {};
  while (offset != 0) {
    const char* why = nullptr;
    // Asks for the complete record, so the read below does not test its result again.
    if (!r.Visit(offset, sizeof(QLPE_WinKeystroke), &why)) {
      LessonReportOffset(why, "a Windows keystroke");
      return 0;
    }
    r.Seek(static_cast<size_t>(offset));
    QLPE_WinKeystroke* k = QLPE_WinKeystrokeAlloc();
    if (!k) return 0;
    r.Read(k, sizeof *k);
    // The stored next offset is taken out before the append links the keystroke into the list.
    // Appending one at a time also leaves a valid shorter list if a later record fails.
    offset = static_cast<int32_t>(k->next.value);
    TerminateField(k->text);
    QLPE_WinKeySequenceAppend(&h, k);
  }
  return 1;
}

}  // namespace lesson_kind_io
