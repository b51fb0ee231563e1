/*
 * Keeps a lesson as a doubly linked list of segments, each owning a tree of events joined by next,
 * previous and firstChild. Only the first event of a child list carries the parent link, and the
 * code that links or copies events keeps to that. CollectTree flattens a tree without recursion,
 * and both freeing and numbering work on the flat list. An appended event is numbered first and
 * linked second, and the segment's lastEvent then names the newest event, which may be a child.
 */
#include "lesson/lesson_model.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/lesson_choice_window.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_messages.h"
#include "lesson/lesson_model_trees.h"
#include "lesson/lesson_snapshots.h"

namespace lesson_model_trees {

// The index is the kind number, so the order must follow the kind constants. Slot 0 is the empty
// name that QLPE_KindName gives for numbers out of range.
const char* const kKindNames[kLessonKindCount + 1] = {
    "",
    "Text",
    "Bitmap",
    "Audio",
    "Video",
    "Snap Shot",
    "Pause",
    "Windows Message",
    "Highlighted Area",
    "Pointer",
    "Flight Action",
    "Run EXE",
    "Disable/Enable Icons",
    "Jump",
    "Return",
    "Trigger",
    "Keystroke Sequence",
    "Monitor",
    "Test Question",
    "Terminate/Remove",
    "End Lesson",
    "Help",
    "Menu",
    "Windows Keystrokes",
    "Program Exit",
    "Lesson Menu",
    "Custom Event",
    "Rich Text Event",
    "Rich Text Display Event",
    "CMI Report Event",
    "Log File",
    "Student Report",
    "Timer",
    "WPD Panning",
    "Graphics",
    "Layout",
    "Panel",
    "Hotspot",
    "Animation",
    "SetValue",
    "LMS Set Value",
    "LMS Get Value",
    "Parameter value",
    "Dim panels",
};

// Every event of the sub-tree below first (first and its siblings included),
// children after their parent.
void CollectTree(QLPE_Event* first, std::vector<QLPE_Event*>* out) {
  std::vector<QLPE_Event*> stack;
  if (first) stack.push_back(first);
  while (!stack.empty()) {
    QLPE_Event* e = stack.back();
    stack.pop_back();
    out->push_back(e);
    // The sibling is pushed before the child so that the child is popped first. With A holding B
    // and C, and D after A, the result is A, B, C, D.
    if (QLPE_Event* next = LessonPtr(e->next)) stack.push_back(next);
    if (QLPE_Event* child = LessonPtr(e->firstChild)) stack.push_back(child);
  }
}

void FreeTree(QLPE_Event* first) {
  // All events are collected before the first is freed, as the links lie inside them; the reverse
  // order then frees children before their parents.
  std::vector<QLPE_Event*> events;
  CollectTree(first, &events);
  for (auto it = events.rbegin(); it != events.rend(); ++it) QLPE_EventFree(*it);
}

// Deep copy of an optional owned event (a Jump or Graphics) into *dst.
uint8_t CopyOwnedEvent(Ref32<QLPE_Event>* dst, Ref32<QLPE_Event> src, int kind) {
  const QLPE_Event* from = LessonPtr(src);
  QLPE_Event* to = LessonPtr(*dst);
  // An empty source empties the destination too, freeing what it held. Otherwise an event already
  // in *dst is reused, and kind matters only when a new one has to be allocated.
  if (!from) {
    QLPE_EventFree(to);
    *dst = {};
    return 1;
  }
  if (!to) {
    to = QLPE_EventAlloc(kind);
    if (!to) return 0;
    *dst = LessonRef(to);
  }
  // If this copy fails, *dst still holds the event, so the owner's own freeing releases it.
  return QLPE_EventCopy(to, from);
}

void FreeOwnedEvent(Ref32<QLPE_Event>* ref) {
  QLPE_EventFree(LessonPtr(*ref));
  *ref = {};
}

}  // namespace lesson_model_trees

using namespace lesson_model_trees;

const char* QLPE_KindName(int kind) {
  return kind >= 1 && kind <= kLessonKindCount ? kKindNames[kind] : kKindNames[0];
}

// The assignment drops old references without freeing them, so a lesson in use must go through
// QLPE_LessonFree first. On failure the lesson is left with no segment and no parameters.
uint8_t QLPE_LessonNew(QLPE_Lesson* lesson) {
  *lesson = QLPE_Lesson{};
  std::memcpy(lesson->magic, kLessonMagic, kLessonMagicSize);
  lesson->version = QLPE_Engine.version;
  TextCopy(lesson->aircraft, QLPE_Engine.aircraftId1);
  QLPE_Segment* segment = QLPE_SegmentAlloc();
  if (!segment) return 0;
  segment->number = 1;
  lesson->currentSegment = lesson->firstSegment = lesson->lastSegment = LessonRef(segment);
  auto* params = LessonNew<QLPE_LessonParam>(kLessonMaxParams);
  if (!params) {
    // The segment has no events yet, so releasing its block is enough.
    QLPE_Release(segment);
    lesson->currentSegment = lesson->firstSegment = lesson->lastSegment = {};
    QLPE_MessageBox(kMsgNoMemorySegment);
    return 0;
  }
  lesson->params = LessonRef(params);
  return 1;
}

void QLPE_LessonFree(QLPE_Lesson* lesson) {
  QLPE_Segment* s = LessonPtr(lesson->firstSegment);
  while (s) {
    // The link is read before the segment that holds it is freed.
    QLPE_Segment* next = LessonPtr(s->next);
    QLPE_SegmentFree(s);
    s = next;
  }
  lesson->firstSegment = lesson->lastSegment = lesson->currentSegment = {};
  QLPE_Release(LessonPtr(lesson->params));
  lesson->params = {};
  lesson->paramCount = 0;
}

QLPE_Segment* QLPE_SegmentAlloc() {
  auto* s = LessonNew<QLPE_Segment>();
  if (!s) {
    QLPE_MessageBox(kMsgNoMemorySegment);
    return nullptr;
  }
  // Numbers start at 1 because QLPE_SegmentNumberEvent treats 0 as not yet numbered.
  s->nextEventNumber = 1;
  return s;
}

// Only the inserted segment gets a number, one above or below its neighbour; the others keep
// theirs. The lesson's first, last and current references are not touched here, so the caller has
// to keep them in step.
void QLPE_SegmentInsert(QLPE_Segment* existing, QLPE_Segment* segment, uint8_t after) {
  if (!existing || !segment) return;
  if (after) {
    QLPE_Segment* next = LessonPtr(existing->next);
    segment->previous = LessonRef(existing);
    segment->next = existing->next;
    if (next) next->previous = LessonRef(segment);
    existing->next = LessonRef(segment);
    segment->number = existing->number + 1;
  } else {
    QLPE_Segment* previous = LessonPtr(existing->previous);
    segment->next = LessonRef(existing);
    segment->previous = existing->previous;
    if (previous) previous->next = LessonRef(segment);
    existing->previous = LessonRef(segment);
    segment->number = existing->number - 1;
  }
}

void QLPE_SegmentDelete(QLPE_Segment* segment) {
  if (!segment) return;
  QLPE_Segment* previous = LessonPtr(segment->previous);
  QLPE_Segment* next = LessonPtr(segment->next);
  if (previous) previous->next = segment->next;
  if (next) next->previous = segment->previous;
  QLPE_SegmentFree(segment);
}

void QLPE_SegmentFree(QLPE_Segment* segment) {
  if (!segment) return;
  FreeTree(LessonPtr(segment->firstEvent));
  QLPE_Release(segment);
}

// The old events of dst are freed first, so dst and src must be different segments. On failure 0
// is returned with the events copied so far linked into dst, where QLPE_SegmentFree can release
// them.
uint8_t QLPE_SegmentCopy(QLPE_Segment* dst, const QLPE_Segment* src) {
  FreeTree(LessonPtr(dst->firstEvent));
  dst->previous = dst->next = {};
  dst->currentEvent = dst->firstEvent = dst->lastEvent = {};
  dst->nextEventNumber = src->nextEventNumber;
  dst->number = src->number;
  std::memcpy(dst->description, src->description, sizeof dst->description);
  std::memcpy(dst->label, src->label, sizeof dst->label);
  // A source event whose children are being copied, with its copy; the stack of these replaces
  // recursion.
  struct Pair {
    const QLPE_Event* source;
    QLPE_Event* copy;
  };
  std::vector<Pair> stack;
  const QLPE_Event* source = LessonPtr(src->firstEvent);
  QLPE_Event* cursor = nullptr;
  bool asChild = false;
  while (source || !stack.empty()) {
    // A child list has ended: go back to the parent's copy and carry on with the parent's next
    // sibling.
    if (!source) {
      const Pair pair = stack.back();
      stack.pop_back();
      cursor = pair.copy;
      asChild = false;
      source = LessonPtr(pair.source->next);
      continue;
    }
    QLPE_Event* copy = QLPE_EventAlloc(source->kind);
    if (!copy) {
      QLPE_MessageBox(kMsgCopySegmentMemory);
      return 0;
    }
    if (!QLPE_EventCopy(copy, source)) {
      QLPE_EventFree(copy);
      return 0;
    }
    if (!cursor) {
      dst->firstEvent = LessonRef(copy);
    } else if (asChild) {
      cursor->firstChild = LessonRef(copy);
      // Only a first child gets here; its later siblings are linked by previous alone.
      copy->parent = LessonRef(cursor);
    } else {
      cursor->next = LessonRef(copy);
      copy->previous = LessonRef(cursor);
    }
    dst->lastEvent = dst->currentEvent = LessonRef(copy);
    cursor = copy;
    if (const QLPE_Event* child = LessonPtr(source->firstChild)) {
      stack.push_back({source, copy});
      source = child;
      asChild = true;
    } else {
      source = LessonPtr(source->next);
      asChild = false;
    }
  }
  return 1;
}

void QLPE_SegmentNumberEvent(QLPE_Segment* segment, QLPE_Event* event) {
  bool used = false;
  std::vector<QLPE_Event*> events;
  CollectTree(LessonPtr(segment->firstEvent), &events);
  for (const QLPE_Event* e : events) {
    // The event itself is skipped, so one already in the tree does not count as its own duplicate.
    if (e != event && e->eventNumber == event->eventNumber) used = true;
  }
  // Keeping every number below nextEventNumber makes the next one free. With a next number of 5,
  // an unused 3 stays, while 7 becomes 5 and the next number 6.
  if (event->eventNumber == 0 || used || event->eventNumber >= segment->nextEventNumber) {
    event->eventNumber = segment->nextEventNumber++;
  }
}

void QLPE_SegmentAppendEvent(QLPE_Segment* segment, QLPE_Event* event) {
  QLPE_SegmentNumberEvent(segment, event);
  // The walk starts at firstEvent because lastEvent may be a child event, not the last one at the
  // top level.
  QLPE_Event* last = LessonPtr(segment->firstEvent);
  while (last && LessonPtr(last->next)) last = LessonPtr(last->next);
  if (!last) {
    segment->firstEvent = LessonRef(event);
    std::snprintf(event->outline, sizeof event->outline, "1");
  } else {
    QLPE_EventInsert(last, event, 1);
  }
  segment->lastEvent = segment->currentEvent = LessonRef(event);
}

void QLPE_EventAppendChild(QLPE_Segment* segment, QLPE_Event* parent, QLPE_Event* child) {
  QLPE_SegmentNumberEvent(segment, child);
  QLPE_Event* last = LessonPtr(parent->firstChild);
  while (last && LessonPtr(last->next)) last = LessonPtr(last->next);
  if (!last) {
    parent->firstChild = LessonRef(child);
    child->parent = LessonRef(parent);
    // The first child of "2.3" becomes "2.3.1"; for later ones QLPE_EventInsert counts on from the
    // last sibling, giving "2.3.2".
    TextCopy(child->outline, std::string(TextView(parent->outline)) + ".1");
  } else {
    QLPE_EventInsert(last, child, 1);
  }
  segment->lastEvent = segment->currentEvent = LessonRef(child);
}
