/*
 * Makes the display lines for a lesson, its segments and its events, and provides the tree work
 * around them: outline numbers, searches by number, renumbering, and copying or freeing an event
 * with its sub-events. Siblings are linked by previous and next and children hang from firstChild;
 * the links are stored as references that LessonPtr turns into pointers. No state is kept between
 * calls, so results depend only on the tree passed in. Copying goes through the segment copy
 * routine, while freeing gathers the events before it releases them.
 */
#include "lesson/editor/lesson_tree.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  // Longer lines are cut to 1199 characters and the closing null.
  char buffer[1200];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// The records' text arrays may be filled to the last byte without a null, so the length is bounded
// by the array size.
std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }
template <size_t N>
std::string Field(const char (&text)[N]) {
  return Field(text, N);
}

// The Terminate/Remove event's target: itself or a previous sibling with the
// number its kind part holds.
const QLPE_Event* TerminateTarget(const QLPE_Event* event) {
  const QLPE_EventUnion* u = QLPE_Part(event);
  if (!u) return nullptr;
  for (const QLPE_Event* e = event; e; e = LessonPtr(e->previous))
    if (e->eventNumber == u->terminate.eventNumber) return e;
  return nullptr;
}

}  // namespace

std::string LessonRootText(const QLPE_Lesson* lesson) {
  const std::string name = Field(lesson->fileName);
  const std::string database = Field(lesson->databasePath);
  if (database.empty()) return Format("Lesson [%s],{current database}", name.c_str());
  return Format("Lesson [%s],{database: %s}", name.c_str(), database.c_str());
}

std::string LessonSegmentText(const QLPE_Segment* segment) {
  return Format("Segment %d[%s] - %s", static_cast<int>(segment->number), Field(segment->label).c_str(),
                Field(segment->description).c_str());
}

std::string LessonEventText(const QLPE_Event* event) {
  const std::string kind = QLPE_KindName(event->kind);
  const std::string description = Field(event->description);
  const int number = event->eventNumber;
  const QLPE_EventUnion* u = QLPE_Part(event);
  if (u && event->kind == kKindRichTextDisplay) {
    // Pages are stored from 0 and shown from 1: a stored 2 reads "page 3".
    return Format("%s[%d]:page %d of event %d - %s", kind.c_str(), number, u->richDisplay.page + 1,
                  static_cast<int>(u->richDisplay.eventNumber), description.c_str());
  }
  if (u && event->kind == kKindMenu && u->menu.isTest)
    return Format("%s/Test[%d] - %s", kind.c_str(), number, description.c_str());
  if (event->kind == kKindTerminate) {
    // Without a target among the event and its previous siblings, the plain form at the end is
    // used.
    if (const QLPE_Event* target = TerminateTarget(event)) {
      return Format("%s{%s: %s}[%d] - %s", kind.c_str(), QLPE_KindName(target->kind),
                    Field(target->description).c_str(), number, description.c_str());
    }
  }
  return Format("%s[%d] - %s", kind.c_str(), number, description.c_str());
}

// Writes outline names in depth-first order: the first event is "1" and its first child "1.1".
// After the last child the name is taken back to "1", so the next top event gets the name that
// follows "1", not the one that follows "1.1".
void QLPE_SegmentNumberEvents(QLPE_Segment* segment) {
  struct Level {
    QLPE_Event* event;
    std::string outline;
  };
  std::vector<Level> stack;
  QLPE_Event* e = LessonPtr(segment->firstEvent);
  std::string outline = "1";
  while (e) {
    TextCopy(e->outline, outline);
    QLPE_Event* child = LessonPtr(e->firstChild);
    // With kLessonMaxDepth levels open, deeper children are not entered and keep the outline they
    // had.
    if (child && static_cast<int>(stack.size()) < kLessonMaxDepth) {
      stack.push_back({e, outline});
      outline += ".1";
      e = child;
      continue;
    }
    QLPE_Event* next = LessonPtr(e->next);
    // Climbs until an ancestor has a next sibling, taking back that ancestor's outline on the way;
    // several levels may close at once.
    while (!next && !stack.empty()) {
      next = LessonPtr(stack.back().event->next);
      outline = stack.back().outline;
      stack.pop_back();
    }
    if (next) outline = QLPE_NextNumberedName(outline.c_str(), 0);
    e = next;
  }
}

uint8_t QLPE_SegmentHasEventNumber(const QLPE_Segment* segment, int32_t number) {
  // Zero counts as present in every segment, even an empty one.
  if (number == 0) return 1;
  bool found = false;
  LessonWalkEvents(LessonPtr(segment->firstEvent), [&](QLPE_Event* e) { found |= e->eventNumber == number; });
  return found ? 1 : 0;
}

int QLPE_SegmentCount(const QLPE_Lesson* lesson) {
  int n = 0;
  for (const QLPE_Segment* s = LessonPtr(lesson->firstSegment); s; s = LessonPtr(s->next)) ++n;
  return n;
}

QLPE_Segment* QLPE_SegmentFindByNumber(const QLPE_Lesson* lesson, int32_t number) {
  for (QLPE_Segment* s = LessonPtr(lesson->firstSegment); s; s = LessonPtr(s->next))
    if (s->number == number) return s;
  return nullptr;
}

QLPE_Event* QLPE_EventFindByNumber(const QLPE_Segment* segment, int32_t number) {
  QLPE_Event* found = nullptr;
  LessonWalkEvents(LessonPtr(segment->firstEvent), [&](QLPE_Event* e) {
    // The walk is not stopped at a match, so the test on found keeps the first event when numbers
    // repeat.
    if (!found && e->eventNumber == number) found = e;
  });
  return found;
}

// Goes back over the previous links to the true head before counting, so firstSegment may point
// into the middle of the list on entry. Both end links are set again, to null for an empty lesson,
// and the numbers run from 1 without gaps.
void LessonRenumberSegments(QLPE_Lesson* lesson) {
  QLPE_Segment* s = LessonPtr(lesson->firstSegment);
  while (s && LessonPtr(s->previous)) s = LessonPtr(s->previous);
  lesson->firstSegment = LessonRef(s);
  int32_t n = 1;
  QLPE_Segment* last = nullptr;
  for (; s; s = LessonPtr(s->next)) {
    s->number = n++;
    last = s;
  }
  lesson->lastSegment = LessonRef(last);
}

// The parent link is read from the first sibling, so the walk goes back to it before looking up.
QLPE_Event* LessonEventParent(const QLPE_Event* event) {
  const QLPE_Event* e = event;
  while (e && LessonPtr(e->previous)) e = LessonPtr(e->previous);
  return e ? LessonPtr(e->parent) : nullptr;
}

// Returns a detached tree that the caller owns and has to link in, or null when memory or the copy
// fails.
QLPE_Event* LessonEventCopyTree(const QLPE_Event* event) {
  // Copied as the only event of a scratch segment, whose copy routine walks
  // the whole tree.
  QLPE_Segment source{};
  QLPE_Event top = *event;
  // Cuts the copied head loose from its surroundings, so the segment copy takes this event and its
  // sub-events but not its siblings.
  top.previous = top.next = top.parent = {};
  QLPE_Event* topBlock = static_cast<QLPE_Event*>(QLPE_Alloc(sizeof(QLPE_Event)));
  if (!topBlock) return nullptr;
  *topBlock = top;
  source.firstEvent = source.lastEvent = LessonRef(topBlock);
  QLPE_Segment* copy = QLPE_SegmentAlloc();
  const uint8_t ok = copy ? QLPE_SegmentCopy(copy, &source) : 0;
  // Only the block itself is released: its links to children and kind part are those of the
  // original event.
  QLPE_Release(topBlock);
  if (!ok) {
    QLPE_SegmentFree(copy);
    return nullptr;
  }
  QLPE_Event* result = LessonPtr(copy->firstEvent);
  // The segment must let go of the new events before it is freed, or they would go with it.
  copy->firstEvent = copy->lastEvent = copy->currentEvent = {};
  QLPE_SegmentFree(copy);
  if (result) result->previous = result->next = result->parent = {};
  return result;
}

// Collects the events before freeing them, since the walk needs links stored inside them. Clearing
// next keeps the following siblings out of it, so a caller that still needs the next sibling must
// read it beforehand.
void LessonEventFreeTree(QLPE_Event* event) {
  if (!event) return;
  std::vector<QLPE_Event*> all;
  event->next = {};
  LessonWalkEvents(event, [&](QLPE_Event* e) { all.push_back(e); });
  for (QLPE_Event* e : all) QLPE_EventFree(e);
}

// Reads the number after the first bracket: "Menu[12] - Start" gives 12. Without a bracket, or
// with no digits after it as in "Segment 3[Intro]", the result is 0.
int32_t QLPE_NumberInBrackets(const char* text) {
  const char* open = std::strchr(text, '[');
  return open ? static_cast<int32_t>(std::strtol(open + 1, nullptr, 10)) : 0;
}
