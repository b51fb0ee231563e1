#pragma once
// The editor's lesson tree as data: the texts of the root, segment and event
// items, event and outline numbers, and lookups by number. The window shows
// what these give; every change rewrites the texts from the lesson.
#include <cstdint>
#include <string>

#include "lesson/lesson_records.h"

// An item of the tree: the root (no segment), a segment, or an event of it.
struct LessonItem {
  QLPE_Segment* segment = nullptr;
  QLPE_Event* event = nullptr;
  bool IsRoot() const { return !segment; }
  bool IsSegment() const { return segment && !event; }
  bool IsEvent() const { return segment && event; }
  bool operator==(const LessonItem&) const = default;
};

std::string LessonRootText(const QLPE_Lesson* lesson);
std::string LessonSegmentText(const QLPE_Segment* segment);
std::string LessonEventText(const QLPE_Event* event);

// Outline numbers "1", "2", "2.1", ... of every event of the segment.
void QLPE_SegmentNumberEvents(QLPE_Segment* segment);
// True when an event of the segment's tree has the number; 0 counts as used.
uint8_t QLPE_SegmentHasEventNumber(const QLPE_Segment* segment, int32_t number);
int QLPE_SegmentCount(const QLPE_Lesson* lesson);
QLPE_Segment* QLPE_SegmentFindByNumber(const QLPE_Lesson* lesson, int32_t number);
QLPE_Event* QLPE_EventFindByNumber(const QLPE_Segment* segment, int32_t number);
// Numbers the segments 1..n in chain order and fixes the lesson's first and
// last links.
void LessonRenumberSegments(QLPE_Lesson* lesson);

// The event whose child the event is, or null for a top-level event (only the
// first child of a level carries the parent link).
QLPE_Event* LessonEventParent(const QLPE_Event* event);
// A loose deep copy of the event with its whole sub-tree; null after a message.
QLPE_Event* LessonEventCopyTree(const QLPE_Event* event);
// Frees a loose event (no next sibling) with its sub-tree.
void LessonEventFreeTree(QLPE_Event* event);
// Calls f on every event of the tree below first, first child before next
// sibling, at most kLessonMaxDepth levels deep.
template <class F>
void LessonWalkEvents(QLPE_Event* first, F f);

// The number between the first "[" and the next "]" (0 without "[").
int32_t QLPE_NumberInBrackets(const char* text);

#include "lesson/editor/lesson_tree_walk.h"
