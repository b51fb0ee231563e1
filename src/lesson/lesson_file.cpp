/*
 * Converts a lesson between its linked records in memory and the bytes of a lesson file, where
 * each link is stored as an offset from the start of the file. Saving writes records in sequence
 * and patches a link once the position of its target is known; loading follows the offsets and
 * rebuilds the links. A load goes into a staged lesson that replaces the caller's only on success.
 * The engine's current folder and file version steer path resolution and record layout, so both
 * are set before the records that depend on them are read.
 */
#include "lesson/lesson_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "exec/file_write.h"
#include "exec/fixed_text.h"
#include "lesson/lesson_database.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_file_io.h"
#include "lesson/lesson_messages.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_paths.h"
#include "lesson/lesson_snapshots.h"
#include "lesson/recent_lessons.h"

namespace {

// A lesson file longer than this is refused before it is read.
constexpr size_t kMaxLessonFileBytes = size_t{256} << 20;

// Places of the link fields within their records, for patching a record already written.
constexpr size_t kSegNext = offsetof(QLPE_Segment, next);
constexpr size_t kSegFirst = offsetof(QLPE_Segment, firstEvent);
constexpr size_t kEvChild = offsetof(QLPE_Event, firstChild);
constexpr size_t kEvNext = offsetof(QLPE_Event, next);

bool IsTempLesson(const char* fileName) {
  const std::string name = fileName;
  return !QLPE_Engine.scratchFolder.empty() && name == QLPE_Engine.scratchFolder + "/" + kLessonTempName;
}

// Writes the segment and its event tree depth first: an event, then its children, then its next
// sibling. For A with child B, followed by C, the order is A, B, C. An explicit stack replaces
// recursion and holds the events whose children are being written.
uint8_t WriteSegment(LessonWriter& w, const QLPE_Segment* segment) {
  const size_t s = w.Pos();
  QLPE_Segment record = *segment;
  // The links are addresses of this run and mean nothing in a file; they are cleared in a copy, so
  // the segment in memory keeps its own.
  record.previous = record.next = {};
  record.currentEvent = record.firstEvent = record.lastEvent = {};
  w.Put(&record, sizeof record);
  const QLPE_Event* first = LessonPtr(segment->firstEvent);
  w.Patch(s + kSegFirst, first ? static_cast<int32_t>(w.Pos()) : 0);
  struct Pending {
    const QLPE_Event* event;
    size_t start;
  };
  std::vector<Pending> stack;
  QLPE_Event* e = LessonPtr(segment->firstEvent);
  while (e || !stack.empty()) {
    if (!e) {
      const Pending p = stack.back();
      stack.pop_back();
      const QLPE_Event* next = LessonPtr(p.event->next);
      // QLPE_EventWrite set this link to the position right behind the event, which is where its
      // first child went. Only now, with all the children written, is the sibling's position
      // known.
      w.Patch(p.start + kEvNext, next ? static_cast<int32_t>(w.Pos()) : 0);
      e = LessonPtr(p.event->next);
      continue;
    }
    size_t start = 0;
    if (!QLPE_EventWrite(w, e, &start)) return 0;
    if (QLPE_Event* child = LessonPtr(e->firstChild)) {
      // ReadSegment applies the same limit, so a tree nested deeper than a load accepts is never
      // written.
      if (stack.size() >= kLessonMaxDepth) {
        QLPE_MessageBoxF(kMsgTooDeep, "events", kLessonMaxDepth);
        return 0;
      }
      w.Patch(start + kEvChild, static_cast<int32_t>(w.Pos()));
      stack.push_back({e, start});
      e = child;
    } else {
      w.Patch(start + kEvChild, 0);
      e = LessonPtr(e->next);
    }
  }
  return 1;
}

// Reads the common record at offset into a new event; the stored child and
// next offsets come back apart.
QLPE_Event* ReadEventAt(LessonReader& r, int64_t offset, int32_t* child, int32_t* next) {
  // Files before version 102 hold a shorter record; the fields it lacks stay zero.
  const size_t size = QLPE_Engine.fileVersion < 102 ? kEventRecordOldSize : sizeof(QLPE_Event);
  const char* why = nullptr;
  // The loops in ReadSegment and ReadLesson end only at an offset of 0, so a chain that leads back
  // to itself has to be refused here.
  if (!r.Visit(offset, size, &why)) {
    LessonReportOffset(why, "an event");
    return nullptr;
  }
  r.Seek(static_cast<size_t>(offset));
  // The kind is the record's first byte. It is checked before the event is allocated for it.
  const uint8_t kind = *r.At();
  if (kind < 1 || kind > kLessonKindCount) {
    QLPE_MessageBoxF(kMsgBadKind, kind);
    return nullptr;
  }
  QLPE_Event stored{};
  if (!r.Read(&stored, size)) {
    QLPE_MessageBox(kMsgReadEvent);
    return nullptr;
  }
  QLPE_Event* e = QLPE_EventAlloc(kind);
  if (!e) return nullptr;
  // Fields are copied one by one because the stored record also holds file offsets in its link
  // fields, and copying it whole would overwrite the links of the new event with them.
  std::memcpy(e->outline, stored.outline, sizeof e->outline);
  std::memcpy(e->kindName, stored.kindName, sizeof e->kindName);
  std::memcpy(e->description, stored.description, sizeof e->description);
  // Text from a file may fill its field without a terminating zero.
  TerminateField(e->outline);
  TerminateField(e->kindName);
  TerminateField(e->description);
  e->score = stored.score;
  e->eventNumber = stored.eventNumber;
  e->paused = stored.paused;
  e->startTime = stored.startTime;
  std::memcpy(e->reserved, stored.reserved, sizeof e->reserved);
  if (child) *child = static_cast<int32_t>(stored.firstChild.value);
  if (next) *next = static_cast<int32_t>(stored.next.value);
  // The kind's own part lies directly behind the common record, where the reader now stands.
  if (!QLPE_KindPartRead(r, e)) {
    QLPE_EventFree(e);
    return nullptr;
  }
  return e;
}

// Fills a segment the caller allocated. On failure the events read so far stay linked to it, and
// the caller frees them with the segment. On success its next field holds the file offset of the
// next segment, not a link, until ReadLesson resolves it.
uint8_t ReadSegment(LessonReader& r, int64_t offset, QLPE_Segment* segment) {
  const char* why = nullptr;
  if (!r.Visit(offset, sizeof(QLPE_Segment), &why)) {
    LessonReportOffset(why, "a segment");
    return 0;
  }
  r.Seek(static_cast<size_t>(offset));
  QLPE_Segment stored{};
  if (!r.Read(&stored, sizeof stored)) {
    QLPE_MessageBox(kMsgReadSegment);
    return 0;
  }
  segment->nextEventNumber = stored.nextEventNumber;
  segment->number = stored.number;
  std::memcpy(segment->description, stored.description, sizeof stored.description);
  std::memcpy(segment->label, stored.label, sizeof stored.label);
  TerminateField(segment->description);
  TerminateField(segment->label);
  segment->next = {};
  const int32_t firstOffset = static_cast<int32_t>(stored.firstEvent.value);
  segment->previous = {};  // the caller links it
  segment->firstEvent = segment->lastEvent = segment->currentEvent = {};
  // the stored next offset travels in the record's next field until linked
  segment->next.value = stored.next.value;
  if (firstOffset == 0) return 1;
  const uint32_t storedNext = stored.next.value;
  // Emptied while the events are read: if one fails, the caller frees a segment whose next is null
  // instead of a raw file offset.
  segment->next = {};
  int32_t child = 0, next = 0;
  QLPE_Event* cur = ReadEventAt(r, firstOffset, &child, &next);
  if (!cur) return 0;
  segment->firstEvent = segment->lastEvent = LessonRef(cur);
  struct Pending {
    QLPE_Event* event;
    int32_t next;
  };
  std::vector<Pending> stack;
  for (;;) {
    // Children come before siblings, as in WriteSegment; the offset of the sibling waits on the
    // stack together with its event.
    if (child != 0) {
      if (stack.size() >= kLessonMaxDepth) {
        QLPE_MessageBoxF(kMsgTooDeep, "events", kLessonMaxDepth);
        return 0;
      }
      stack.push_back({cur, next});
      int32_t c = 0, n = 0;
      QLPE_Event* e = ReadEventAt(r, child, &c, &n);
      if (!e) return 0;
      cur->firstChild = LessonRef(e);
      e->parent = LessonRef(cur);
      cur = e, child = c, next = n;
      continue;
    }
    int32_t nextOffset = next;
    // Climbs until some event has a sibling left. For A with child B, followed by C, B has neither
    // child nor sibling, so A is popped with the offset of C and C is linked behind A.
    while (nextOffset == 0 && !stack.empty()) {
      cur = stack.back().event;
      nextOffset = stack.back().next;
      stack.pop_back();
    }
    if (nextOffset == 0) break;
    int32_t c = 0, n = 0;
    QLPE_Event* e = ReadEventAt(r, nextOffset, &c, &n);
    if (!e) return 0;
    cur->next = LessonRef(e);
    e->previous = LessonRef(cur);
    segment->lastEvent = LessonRef(e);
    cur = e, child = c, next = n;
  }
  segment->next.value = storedNext;
  return 1;
}

// Needs the caller's array with room for kLessonMaxParams entries; the count from the file is held
// to that before anything is stored.
uint8_t ReadParams(LessonReader& r, QLPE_Lesson* lesson) {
  QLPE_LessonParam* params = LessonPtr(lesson->params);
  int32_t count = 0;
  lesson->paramCount = 0;
  if (!r.I32(&count)) {
    QLPE_MessageBox(kMsgReadParamCount);
    return 0;
  }
  if (count < 0 || count > kLessonMaxParams) {
    QLPE_MessageBoxF(kMsgBeyondFormat, "a parameter count");
    return 0;
  }
  for (int32_t i = 0; i < count; ++i) {
    QLPE_LessonParam p{};
    bool tooLong = false;
    const struct {
      char* field;
      const char* message;
    } texts[] = {
        {p.name, kMsgReadParamName}, {p.description, kMsgReadParamDesc}, {p.value, kMsgReadParamValue}};
    for (const auto& t : texts) {
      // tooLong tells a text that exceeds the format from one that could not be read, and picks
      // the message.
      if (!r.Text(t.field, kLessonTextLength, &tooLong)) {
        if (tooLong) {
          QLPE_MessageBoxF(kMsgBeyondFormat, "a parameter text");
        } else {
          QLPE_MessageBox(t.message);
        }
        return 0;
      }
    }
    if (!r.I32(&p.type)) {
      QLPE_MessageBox(kMsgReadParamType);
      return 0;
    }
    // Each parameter is stored and counted only when complete, so a failure midway leaves the
    // earlier ones usable.
    params[i] = p;
    lesson->paramCount = i + 1;
  }
  return 1;
}

// Works out what the reader must add for a lesson recorded with another window position or dpi. It
// needs the file version, the header and the host's values, and runs before any event is read.
void SetLoadAdjustments(QLPE_Lesson* lesson) {
  LessonEngine& e = QLPE_Engine;
  const LessonHost& h = e.host;
  const int v = e.fileVersion;
  const int32_t cx = h.clientX, cy = h.clientY;
  e.loadOffsetX = e.loadOffsetY = 0;
  // A windowX of -10000 is what QLPE_LessonSave stores for a window beyond the screen, so there is
  // no position to adjust by and the host's own origin is used.
  if (v < 108 || lesson->windowX == -10000 || cx > h.screenWidth) {
    e.loadOffsetX = -cx, e.loadOffsetY = -cy;
  } else if (v < 124) {
    e.loadOffsetX = (lesson->windowX == -10000 || cx > h.screenWidth) ? -cx : -lesson->windowX;
    // A version 120 lesson saved with its window at 200, 100 gets the offsets -200 and -100. From
    // version 124 on the offsets stay 0 unless the case above applies.
    e.loadOffsetY = (lesson->windowY == -10000 || cy > h.screenHeight) ? -cy : -lesson->windowY;
    lesson->windowX = cx, lesson->windowY = cy;
    lesson->screenWidth = h.screenWidth, lesson->screenHeight = h.screenHeight;
  }
  // A host or file without a dpi keeps sizes as stored: a factor of 0 divides by zero.
  e.dpiRatioX = lesson->dpiX > 0 && h.dpiX > 0 ? static_cast<double>(h.dpiX) / lesson->dpiX : 1.0;
  // A lesson stored at 96 dpi gets a ratio of 1.5 on a 144 dpi host.
  e.dpiRatioY = lesson->dpiY > 0 && h.dpiY > 0 ? static_cast<double>(h.dpiY) / lesson->dpiY : 1.0;
}

// Reads the whole lesson into a fresh record; 1 also for a truncated lesson.
uint8_t ReadLesson(LessonReader& r, const char* path, QLPE_Lesson* lesson) {
  LessonEngine& e = QLPE_Engine;
  *lesson = QLPE_Lesson{};
  char magic[kLessonMagicSize];
  if (!r.Read(magic, sizeof magic)) {
    QLPE_MessageBox(kMsgReadHeader);
    return 0;
  }
  if (std::memcmp(magic, kLessonMagic, kLessonMagicSize) != 0) {
    // The oldest layout: no header, the lesson block from the start.
    r.Seek(0);
    std::memcpy(lesson->magic, kLessonMagic, kLessonMagicSize);
    // This layout stores no database, so the lesson takes the one in use.
    TextCopy(lesson->databasePath, e.databaseFolder);
    if (!r.Read(&lesson->currentSegment, kLessonBlockSize)) {
      QLPE_MessageBox(kMsgReadStructure);
      return 0;
    }
    // Version 0 selects the oldest branch in every later version test, including the short event
    // record.
    e.fileVersion = 0;
    lesson->dpiX = e.host.dpiX, lesson->dpiY = e.host.dpiY;
  } else {
    std::memcpy(lesson->magic, magic, sizeof magic);
    // The header is read straight into the structure, so the order and sizes of its members are
    // the file format.
    if (!r.Read(&lesson->version, offsetof(QLPE_Lesson, databasePath) - kLessonMagicSize)) {
      QLPE_MessageBox(kMsgReadHeader);
      return 0;
    }
    if (lesson->version > e.version) {
      QLPE_MessageBoxF(kMsgIncompatible, lesson->version, e.version);
      return 0;
    }
    // Set before any record is read, since ReadEventAt and SetLoadAdjustments go by it.
    e.fileVersion = lesson->version;
    const int v = e.fileVersion;
    bool ok = true;
    // Later versions added fields between the header and the lesson block, so they must be read in
    // exactly this order; once one fails, ok skips the rest.
    if (v >= 109) {
      ok = r.Read(lesson->databasePath, sizeof lesson->databasePath);
      TerminateField(lesson->databasePath);
      // Files hold the path relative to the lesson's folder, which LessonReadBytes has put in
      // currentFolder.
      TextCopy(lesson->databasePath, QLPE_PathToAbsolute(e.currentFolder.c_str(), lesson->databasePath));
    }
    if (ok && v >= 114) {
      ok = r.Read(lesson->backgroundPath, sizeof lesson->backgroundPath);
      TerminateField(lesson->backgroundPath);
      if (lesson->backgroundPath[0])
        TextCopy(lesson->backgroundPath,
                 QLPE_PathToAbsolute(e.currentFolder.c_str(), lesson->backgroundPath));
    }
    if (ok && v >= 127) {
      ok = r.I32(&lesson->dpiX) && r.I32(&lesson->dpiY);
    } else {
      lesson->dpiX = e.host.dpiX, lesson->dpiY = e.host.dpiY;
    }
    if (ok && v >= 132) ok = r.Read(lesson->reservedText1, 32);
    // The lesson block, up to the score.
    if (!ok || !r.Read(&lesson->currentSegment, offsetof(QLPE_Lesson, paramCount) - kLessonHeaderSize)) {
      QLPE_MessageBox(kMsgReadStructure);
      return 0;
    }
  }
  TerminateField(lesson->title);
  TerminateField(lesson->aircraft);
  TerminateField(lesson->reservedText1);
  TerminateField(lesson->reservedText2);
  TerminateField(lesson->fileName);
  TerminateField(lesson->indexName);
  for (auto& name : lesson->pointerNames) TerminateField(name);
  r.SetFloor(r.Pos());
  const int64_t firstOffset = static_cast<int32_t>(lesson->firstSegment.value);
  // The links just read are file offsets; they are cleared before anything can follow or free them
  // as pointers.
  lesson->currentSegment = lesson->firstSegment = lesson->lastSegment = {};
  lesson->paramCount = 0;
  lesson->params = {};
  SetLoadAdjustments(lesson);
  auto* params = LessonNew<QLPE_LessonParam>(kLessonMaxParams);
  if (!params) {
    QLPE_MessageBox(kMsgNoMemorySegment);
    return 0;
  }
  lesson->params = LessonRef(params);
  // Segments are found by offset and not by where the reader stands, so a broken parameter list
  // does not stop them from loading.
  if (e.fileVersion >= 125) ReadParams(r, lesson);  // the load goes on after a failure
  std::memset(lesson->fileName, 0, sizeof lesson->fileName);
  // The path it was loaded from replaces the stored name, so a moved or renamed lesson is saved
  // where it now is.
  TextCopy(lesson->fileName, path);
  if (firstOffset == 0) return 1;
  QLPE_Segment* first = QLPE_SegmentAlloc();
  if (!first) return 0;
  // Without its first segment the load fails; when a later one fails, the segments before it are
  // kept and the result is 1.
  if (!ReadSegment(r, firstOffset, first)) {
    QLPE_SegmentFree(first);
    QLPE_LessonFree(lesson);
    return 0;
  }
  lesson->firstSegment = lesson->lastSegment = lesson->currentSegment = LessonRef(first);
  QLPE_Segment* last = first;
  while (last->next.value != 0) {
    const int64_t offset = static_cast<int32_t>(last->next.value);
    // The offset is taken out before the next segment is allocated, so the chain ends in null if
    // that segment cannot be read.
    last->next = {};
    QLPE_Segment* s = QLPE_SegmentAlloc();
    if (!s) return 1;
    if (!ReadSegment(r, offset, s)) {
      QLPE_SegmentFree(s);
      // The number named is that of the segment that failed, one past the last one kept.
      QLPE_MessageBoxF(kMsgTruncated, last->number + 1);
      return 1;
    }
    last->next = LessonRef(s);
    s->previous = LessonRef(last);
    lesson->lastSegment = LessonRef(s);
    last = s;
  }
  return 1;
}

}  // namespace

void LessonReportOffset(const char* why, const char* what) {
  QLPE_MessageBoxF(std::strcmp(why, "cycle") == 0 ? kMsgCycle : kMsgBadOffset, what);
}

uint8_t QLPE_EventWrite(LessonWriter& w, QLPE_Event* event, size_t* start) {
  *start = w.Pos();
  // Addresses in memory are cleared in the copy, so none reaches the file. The offset in start
  // lets the caller patch the record's links later.
  QLPE_Event record = *event;
  record.parent = record.firstChild = record.previous = record.next = {};
  record.kindPart = {};
  record.mediaObject = 0;
  w.Put(&record, sizeof record);
  if (!QLPE_KindPartWrite(w, event)) return 0;
  // Right for an event without children, whose sibling follows directly; WriteSegment patches it
  // again for one with children.
  w.Patch(*start + kEvNext, LessonPtr(event->next) ? static_cast<int32_t>(w.Pos()) : 0);
  return 1;
}

QLPE_Event* QLPE_EventRead(LessonReader& r, int64_t offset) {
  // The child and next offsets are dropped, so the event comes back alone and unlinked. The
  // engine's fileVersion must already match the file.
  return ReadEventAt(r, offset, nullptr, nullptr);
}

// Builds the whole file in memory and fills out only on success. It also changes the lesson, which
// gets the current version, magic and dpi, and moves the engine's current folder to the lesson's.
uint8_t LessonWriteBytes(QLPE_Lesson* lesson, std::string* out) {
  LessonEngine& e = QLPE_Engine;
  e.currentFolder = LessonFolderOf(lesson->fileName);
  std::memcpy(lesson->magic, kLessonMagic, kLessonMagicSize);
  lesson->version = e.version;
  lesson->dpiX = e.host.dpiX, lesson->dpiY = e.host.dpiY;
  if (lesson->paramCount < 0 || lesson->paramCount > kLessonMaxParams) {
    QLPE_MessageBoxF(kMsgBeyondFormat, "a parameter count");
    return 0;
  }
  LessonWriter w;
  // Paths become relative in this copy alone, so the lesson in memory keeps its absolute ones.
  QLPE_Lesson header = *lesson;
  if (header.databasePath[0])
    TextCopy(header.databasePath, QLPE_PathToRelative(e.currentFolder.c_str(), lesson->databasePath));
  if (header.backgroundPath[0])
    TextCopy(header.backgroundPath, QLPE_PathToRelative(e.currentFolder.c_str(), lesson->backgroundPath));
  header.currentSegment = header.firstSegment = header.lastSegment = {};
  w.Put(&header, offsetof(QLPE_Lesson, paramCount));
  const QLPE_LessonParam* params = LessonPtr(lesson->params);
  // A lesson without a parameter array is written with a count of 0, whatever its paramCount says.
  const int32_t count = params ? lesson->paramCount : 0;
  w.I32(count);
  for (int32_t i = 0; i < count; ++i) {
    w.Text(params[i].name, sizeof params[i].name);
    w.Text(params[i].description, sizeof params[i].description);
    w.Text(params[i].value, sizeof params[i].value);
    w.I32(params[i].type);
  }
  const QLPE_Segment* first = LessonPtr(lesson->firstSegment);
  // The header starts at position 0, so a field's offset in the structure is its offset in the
  // file. The first segment begins behind the parameters, whose length is known only now.
  w.Patch(offsetof(QLPE_Lesson, firstSegment), first ? static_cast<int32_t>(w.Pos()) : 0);
  for (const QLPE_Segment* s = first; s; s = LessonPtr(s->next)) {
    const size_t start = w.Pos();
    if (!WriteSegment(w, s)) return 0;
    // Patched after the segment's events are written, because the next segment starts where they
    // end.
    w.Patch(start + kSegNext, LessonPtr(s->next) ? static_cast<int32_t>(w.Pos()) : 0);
  }
  *out = std::move(w.bytes);
  return 1;
}

uint8_t QLPE_LessonSave(QLPE_Lesson* lesson) {
  LessonEngine& e = QLPE_Engine;
  // With no lesson open only the temporary lesson in the scratch folder may be saved.
  if (!e.lessonOpen && !IsTempLesson(lesson->fileName)) {
    QLPE_MessageBoxF(kMsgNoLessonOpen, lesson->fileName);
    return 0;
  }
  TextCopy(lesson->aircraft, e.aircraftId2[0] ? e.aircraftId2 : e.aircraftId1);
  // Without a host window the position and screen size stay as they were loaded.
  if (e.host.windowExists) {
    const LessonHost& h = e.host;
    if (std::abs(h.clientX) > h.screenWidth || std::abs(h.clientY) > h.screenHeight) {
      // Marks the position as unknown; SetLoadAdjustments tests for this value.
      lesson->windowX = lesson->windowY = -10000;
    } else {
      lesson->windowX = h.clientX, lesson->windowY = h.clientY;
    }
    lesson->screenWidth = h.screenWidth, lesson->screenHeight = h.screenHeight;
  }
  // An untitled lesson is saved through Save As, which is the editor's.
  if (!lesson->fileName[0] || std::strcmp(lesson->fileName, kLessonUntitledName) == 0) return 0;
  std::string bytes;
  // The bytes are complete before the file is touched, so a lesson that cannot be written leaves
  // the old file as it was.
  if (!LessonWriteBytes(lesson, &bytes)) return 0;
  const FileWriteResult result = WriteFileReplacing(lesson->fileName, bytes);
  if (result == FileWriteResult::kNoTemporary) {
    QLPE_MessageBoxF(kMsgReadOnly, lesson->fileName);
    return 0;
  }
  if (result != FileWriteResult::kOk) {
    QLPE_MessageBoxF(kMsgSaveReplace, lesson->fileName, FileWriteProblem(result));
    return 0;
  }
  // Cleared only once the file is in place; after a failed save the lesson still counts as
  // modified.
  e.modified = false;
  return 1;
}

uint8_t LessonReadBytes(const std::string& bytes, const char* path, QLPE_Lesson* lesson) {
  LessonEngine& e = QLPE_Engine;
  const std::string previousFolder = e.currentFolder;
  QLPE_SnapCounterStart();
  // Must come before ReadLesson, which resolves the stored paths against this folder.
  e.currentFolder = LessonFolderOf(path);
  LessonReader r(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  QLPE_Lesson staged;
  if (!ReadLesson(r, path, &staged)) {
    QLPE_LessonFree(&staged);
    e.currentFolder = previousFolder;
    return 0;
  }
  // Reached only after a full read, so a failed load leaves the caller's lesson alone. The caller
  // must pass an empty or loaded lesson, as its contents are freed here. Ownership of the staged
  // records then passes to it by plain copy, which is why staged is not freed on this path.
  QLPE_LessonFree(lesson);
  *lesson = staged;
  return 1;
}

uint8_t QLPE_LessonLoad(const char* path, QLPE_Lesson* lesson, uint8_t addToRecent) {
  std::string bytes;
  const WholeFileResult result = LessonReadFile(path, &bytes, kMaxLessonFileBytes);
  if (result == WholeFileResult::kMissing) {
    QLPE_MessageBoxF(kMsgFileMissing, path);
    return 0;
  }
  if (result == WholeFileResult::kOutsideFolder) {
    QLPE_MessageBoxF(kMsgOutsideFolders, path);
    return 0;
  }
  if (result != WholeFileResult::kOk) {
    QLPE_MessageBoxF(kMsgUnreadable, path, WholeFileProblem(result));
    return 0;
  }
  if (!LessonReadBytes(bytes, path, lesson)) return 0;
  QLPE_Engine.modified = false;
  // Only records the request; the player makes the switch later. A lesson can opt out by its own
  // flag, and none is made while a dialog is open.
  if (!lesson->dontReloadDatabase && !QLPE_Engine.dialogOpen) QLPE_SetDatabasePath(lesson->databasePath);
  if (addToRecent) QLPE_RecentFileAdd(path);
  return 1;
}

// Loads a lesson just to look into it: its snapshots are not extracted, it is not added to the
// recent files, and the current folder, snapshot counter and modified flag are put back whether or
// not the load succeeds.
uint8_t LessonLoadForLookup(const char* path, QLPE_Lesson* lesson) {
  LessonEngine& e = QLPE_Engine;
  const std::string folder = e.currentFolder;
  const int32_t counter = e.snapshotCounter;
  const bool modified = e.modified;
  LessonSetSnapshotExtraction(false);
  const uint8_t ok = QLPE_LessonLoad(path, lesson, 0);
  LessonSetSnapshotExtraction(true);
  e.currentFolder = folder;
  e.snapshotCounter = counter;
  e.modified = modified;
  return ok;
}

uint8_t QLPE_LessonPrependLinkedSegment(QLPE_Lesson* lesson) {
  if (!lesson->backgroundPath[0]) return 1;
  QLPE_Segment* first = LessonPtr(lesson->firstSegment);
  // The label marks a segment added earlier, so a second call does not add another.
  if (first && std::strcmp(first->label, kLessonBackgroundLabel) == 0) return 1;
  LessonEngine& e = QLPE_Engine;
  const std::string folder = e.currentFolder;
  // The lesson's own database stays the one asked for, not the background's.
  const std::string request = e.databaseRequest;
  const bool pending = e.databasePending;
  QLPE_Lesson background{};
  const uint8_t loaded = QLPE_LessonLoad(lesson->backgroundPath, &background, 0);
  // The load moved the current folder to the background lesson's; it is put back before the result
  // is tested, so a failure restores it too.
  e.currentFolder = folder;
  e.databaseRequest = request;
  e.databasePending = pending;
  if (!loaded) return 0;
  QLPE_Segment* source = LessonPtr(background.firstSegment);
  uint8_t ok = 1;
  // Only the background's first segment is used. If either lesson has no segments nothing is
  // added, and that counts as success.
  if (first && source) {
    QLPE_Segment* copy = QLPE_SegmentAlloc();
    // A copy is needed because the source belongs to the background lesson, which is freed below.
    if (copy && QLPE_SegmentCopy(copy, source)) {
      copy->next = LessonRef(first);
      first->previous = LessonRef(copy);
      // The last segment stays what it was, since the lesson already had at least one.
      lesson->firstSegment = LessonRef(copy);
      TextCopy(copy->label, kLessonBackgroundLabel);
    } else {
      QLPE_SegmentFree(copy);
      ok = 0;
    }
  }
  QLPE_LessonFree(&background);
  return ok;
}
