#pragma once
// Lesson index files ("VKT_IDXv1.0"): groups of items, each a display text,
// a type and a lesson file name. One index is loaded at a time.
#include <cstdint>

#include "exec/ref32.h"

constexpr const char* kLessonIndexMagic = "VKT_IDXv1.0";
constexpr const char* kLessonIndexGroupTag = "@INDX";
constexpr const char* kLessonIndexSeparators = " \t";
constexpr int kLessonIndexPieceLength = 119;  // longer lines are read in pieces
constexpr int kLessonIndexMaxGroups = 32767;

#pragma pack(push, 1)
struct QLPE_IndexText {
  char text[1];  // text length + 1 bytes
};
struct QLPE_IndexFile {
  char name[255];
};
struct QLPE_LessonIndexEntry {
  int16_t itemCount;
  int16_t textLength;
  Ref32<Ref32<QLPE_IndexText>> texts;  // itemCount links
  Ref32<uint8_t> types;                // itemCount bytes
  Ref32<Ref32<QLPE_IndexFile>> files;  // itemCount links
};
#pragma pack(pop)
static_assert(sizeof(QLPE_LessonIndexEntry) == 16);

// The loaded index: entries 0 to N (entry 0's item count), or null.
extern QLPE_LessonIndexEntry* QLPE_LessonIndex;

// 1 when the whole file was read; 0 after a message (the table keeps what
// was read so far).
uint8_t QLPE_LessonIndexLoad(const char* path);
void QLPE_LessonIndexFree();

// An item's text and file name (empty when there is none).
const char* QLPE_LessonIndexText(int group, int item);
const char* QLPE_LessonIndexFile(int group, int item);
