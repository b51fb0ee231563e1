#pragma once
// What the stored parts' readers and writers of the event kinds share: the file's version and
// folder, the failure messages, the load adjustments, texts and owned events.
#include <cstddef>
#include <cstdint>

#include "lesson/lesson_file_io.h"
#include "lesson/lesson_model.h"

namespace lesson_kind_io {

// Menus and rich texts hold at most this many selections or blocks: each
// takes far more memory than the few bytes that store it.
constexpr int kMaxChainLength = 1000;

int Version();
const char* Folder();

void Fail(const char* message);
void FailWrite(const char* field);
void FailRead(const char* field);

// File name fields: the stored form in a copy of the part, the absolute form on read.
void ToRelative(uint8_t* part, int offset);
void ToAbsolute(uint8_t* part, int offset);
void ShiftXY(uint8_t* part, int x, int y);
void ScaleFontAt(uint8_t* part, int offset);

// A length-prefixed text, read with the bound of its field.
bool ReadText(LessonReader& r, char* field, size_t size, const char* what);
// An owned event at a stored offset: it must be of the kind its owner expects.
bool ReadOwned(LessonReader& r, int32_t offset, int kind, Ref32<QLPE_Event>* out, const char* what);
// Writes the offset field of an owned event and the event right after it.
uint8_t WriteOwned(LessonWriter& w, const Ref32<QLPE_Event>& ref, const char* what);
// An embedded snapshot, read past; its number once extracted to a file of its own (0 when
// extraction is off).
bool ExtractSnapshot(LessonReader& r, int32_t* number);

// Each kind group's part, by event: 1 when done, 0 when it failed (with its message shown).
void WriteLmsSet(LessonWriter& w, const QLPE_LmsSetValue& v);
void WriteLmsGet(LessonWriter& w, const QLPE_LmsGetValue& v);
bool ReadLmsSet(LessonReader& r, QLPE_LmsSetValue* v);
bool ReadLmsGet(LessonReader& r, QLPE_LmsGetValue* v);
uint8_t WriteJump(LessonWriter& w, QLPE_EventUnion* u);
uint8_t ReadJump(LessonReader& r, QLPE_EventUnion* u);
uint8_t WriteTrigger(LessonWriter& w, QLPE_EventUnion* u);
uint8_t ReadTrigger(LessonReader& r, QLPE_EventUnion* u);
uint8_t WriteMonitor(LessonWriter& w, QLPE_EventUnion* u);
uint8_t ReadMonitor(LessonReader& r, QLPE_EventUnion* u);
uint8_t WriteKeys(LessonWriter& w, QLPE_EventUnion* u);
uint8_t ReadKeys(LessonReader& r, QLPE_EventUnion* u);
uint8_t WriteWinKeys(LessonWriter& w, QLPE_EventUnion* u);
uint8_t ReadWinKeys(LessonReader& r, QLPE_EventUnion* u);
uint8_t WriteTest(LessonWriter& w, QLPE_EventUnion* u);
uint8_t ReadTest(LessonReader& r, QLPE_EventUnion* u);
uint8_t WriteMenu(LessonWriter& w, QLPE_EventUnion* u);
uint8_t ReadMenu(LessonReader& r, QLPE_EventUnion* u);
uint8_t WriteRich(LessonWriter& w, QLPE_EventUnion* u);
uint8_t ReadRich(LessonReader& r, QLPE_EventUnion* u);
uint8_t WriteHotspot(LessonWriter& w, QLPE_EventUnion* u);
uint8_t ReadHotspot(LessonReader& r, QLPE_EventUnion* u);
uint8_t WriteDim(LessonWriter& w, QLPE_EventUnion* u);
uint8_t ReadDim(LessonReader& r, QLPE_EventUnion* u);

}  // namespace lesson_kind_io
