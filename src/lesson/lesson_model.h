#pragma once
// Lessons in memory: create, link, deep-copy and free lessons, segments,
// events and what their kind parts own. Operations return null or 0 on
// failure after a message (QLPE_MessageBox).
#include <cstdint>

#include "lesson/lesson_heap.h"
#include "lesson/lesson_records.h"

// Trees deeper than this many pending levels are beyond the lesson format.
constexpr int kLessonMaxDepth = 100;

inline QLPE_EventUnion* QLPE_Part(const QLPE_Event* event) {
  return event ? LessonPtr(event->kindPart) : nullptr;
}

uint8_t QLPE_LessonNew(QLPE_Lesson* lesson);
void QLPE_LessonFree(QLPE_Lesson* lesson);

QLPE_Segment* QLPE_SegmentAlloc();
void QLPE_SegmentInsert(QLPE_Segment* existing, QLPE_Segment* segment, uint8_t after);
void QLPE_SegmentDelete(QLPE_Segment* segment);
void QLPE_SegmentFree(QLPE_Segment* segment);
uint8_t QLPE_SegmentCopy(QLPE_Segment* dst, const QLPE_Segment* src);
// Gives an event about to be inserted into the segment its number: one that
// is 0, used in the segment, or not below the segment's next number takes the
// next number, which grows by one.
void QLPE_SegmentNumberEvent(QLPE_Segment* segment, QLPE_Event* event);
// Appends a top-level event at the end of the segment, numbered as above.
void QLPE_SegmentAppendEvent(QLPE_Segment* segment, QLPE_Event* event);
// Makes child the last child of parent, numbered in the segment.
void QLPE_EventAppendChild(QLPE_Segment* segment, QLPE_Event* parent, QLPE_Event* child);

QLPE_Event* QLPE_EventAlloc(int kind);
void QLPE_EventInsert(QLPE_Event* existing, QLPE_Event* event, uint8_t after);
void QLPE_EventDelete(QLPE_Event* event);
void QLPE_EventFree(QLPE_Event* event);
uint8_t QLPE_EventCopy(QLPE_Event* dst, const QLPE_Event* src);

// The text with the number after its last point one up (or down); the result
// lives in one shared buffer that the next call overwrites.
const char* QLPE_NextNumberedName(const char* text, uint8_t down);

QLPE_Keystroke* QLPE_KeystrokeAlloc(uint8_t kind);
void QLPE_KeystrokeLink(QLPE_Keystroke* current, QLPE_Keystroke* keystroke);
void QLPE_KeystrokeCopy(QLPE_Keystroke* dst, const QLPE_Keystroke* src);
uint8_t QLPE_KeySequenceCopy(QLPE_KeySequence* dst, const QLPE_KeySequence* src);
void QLPE_KeySequenceFree(QLPE_KeySequence* keys);

QLPE_WinKeystroke* QLPE_WinKeystrokeAlloc();
void QLPE_WinKeystrokeFree(QLPE_WinKeystroke* keystroke);
void QLPE_WinKeystrokeCopy(QLPE_WinKeystroke* dst, const QLPE_WinKeystroke* src);
uint8_t QLPE_WinKeySequenceCopy(QLPE_WinKeySequence* dst, const QLPE_WinKeySequence* src);
void QLPE_WinKeySequenceFree(QLPE_WinKeySequence* keys);
// Appends a keystroke at the end of the chain.
void QLPE_WinKeySequenceAppend(QLPE_WinKeySequence* keys, QLPE_WinKeystroke* keystroke);

QLPE_MenuSelection* QLPE_MenuSelectionAlloc();
void QLPE_MenuSelectionFree(QLPE_MenuSelection* selection);
void QLPE_MenuSelectionUnlink(QLPE_MenuPart* menu, QLPE_MenuSelection* selection);
void QLPE_MenuSelectionLink(QLPE_MenuPart* menu, QLPE_MenuSelection* existing, QLPE_MenuSelection* selection,
                            uint8_t after);
uint8_t QLPE_MenuSelectionCopy(QLPE_MenuSelection* dst, const QLPE_MenuSelection* src);
void QLPE_MenuSelectionListFree(QLPE_MenuPart* menu);

QLPE_RichTextBlock* QLPE_RichTextBlockAlloc();
void QLPE_RichTextBlockFree(QLPE_RichTextBlock* block);
void QLPE_RichTextFree(QLPE_RichTextPart* rich);
uint8_t QLPE_RichTextBlockCopy(QLPE_RichTextBlock* dst, const QLPE_RichTextBlock* src);
// Replaces the block's text (length characters, not terminated in the file).
uint8_t QLPE_RichTextBlockSetText(QLPE_RichTextBlock* block, const char* text, int32_t length);
