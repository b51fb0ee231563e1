/*
 * Keeps one lesson open for editing and carries out the commands on it: file handling, tree edits,
 * clipboard and test runs. The tree commands act on the current selection; inserts and deletes
 * relink the chain, renumber, move the selection and set the modified flag, which SaveQuestion
 * reads before the lesson is replaced or closed. Dialogs and other outside actions go through the
 * callbacks in ui, which are checked for presence before use. A test run never plays the edited
 * tree itself: the lesson is saved to a test file, loaded back as a separate tree and handed to
 * startRun.
 */
#include "lesson/editor/lesson_editor.h"

#include <strings.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/lesson_database.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/recent_lessons.h"
#include "platform/message_box.h"

namespace {

// Kinds without parameters open no dialog.
bool KindHasDialog(int kind) {
  return kind != kKindReturn && kind != kKindEndLesson && kind != kKindHelp && kind != kKindProgramExit &&
         kind != kKindLogFile;
}

// Follows the next links on one level only and does not go down to children. A null start gives
// null, which is how lastEvent becomes empty when a segment loses its last event.
QLPE_Event* LastSibling(QLPE_Event* e) {
  while (e && LessonPtr(e->next)) e = LessonPtr(e->next);
  return e;
}

// The event is only compared by address and never read, so a pointer taken from an old link can be
// checked here.
bool InTree(QLPE_Event* first, const QLPE_Event* event) {
  bool found = false;
  LessonWalkEvents(first, [&](QLPE_Event* e) { found |= e == event; });
  return found;
}

// The first played event of a segment: its first event, or the one after a
// first Help event.
QLPE_Event* FirstPlayed(QLPE_Segment* segment) {
  // Null when the segment is empty or holds nothing after its Help event, so callers have to
  // handle a segment with nothing to play.
  QLPE_Event* first = LessonPtr(segment->firstEvent);
  if (first && first->kind == kKindHelp) return LessonPtr(first->next);
  return first;
}

// Numbers a pasted or new event and every event below it in the segment.
void NumberTree(QLPE_Segment* segment, QLPE_Event* event) {
  // The event is numbered on its own and the walk starts at its first child, so siblings of the
  // event are not touched here.
  QLPE_SegmentNumberEvent(segment, event);
  if (QLPE_Event* child = LessonPtr(event->firstChild))
    LessonWalkEvents(child, [&](QLPE_Event* e) { QLPE_SegmentNumberEvent(segment, e); });
}

LessonSaveAnswer DefaultAskSave() {
  switch (PlatformMessageBox(nullptr, kMsgEditorSaveQuestion, kLessonQuestionCaption,
                             MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES:
      return LessonSaveAnswer::kYes;
    case IDNO:
      return LessonSaveAnswer::kNo;
    default:
      return LessonSaveAnswer::kCancel;
  }
}

}  // namespace

// Both flags are cleared at once, so an editor starts with no lesson open whatever the engine
// held. The engine then keeps the address of the lesson member, so the editor must stay at one
// place in memory while it is registered.
LessonEditor::LessonEditor() : lessonOpen(QLPE_Engine.lessonOpen), modified(QLPE_Engine.modified) {
  lessonOpen = modified = false;
  QLPE_Engine.editorLesson = &lesson;
}

LessonEditor::~LessonEditor() {
  ClearClipboard();
  if (lessonOpen) QLPE_LessonFree(&lesson);
  // The engine's pointer is cleared only if it still names this lesson, so the registration of
  // another editor is left alone.
  if (QLPE_Engine.editorLesson == &lesson) QLPE_Engine.editorLesson = nullptr;
}

// The clipboard owns its copies, which are separate from the lesson tree. Both forms are dropped
// together, so storing an event after a segment never leaves the two side by side for Paste to
// choose between.
void LessonEditor::ClearClipboard() {
  for (QLPE_Event* e : clipEvents_) LessonEventFreeTree(e);
  clipEvents_.clear();
  QLPE_SegmentFree(clipSegment_);
  clipSegment_ = nullptr;
}

// Tries the current folder, then the folder of the lesson's file, then the scratch folder. With no
// current folder, "/work/unit1/a" gives "/work/unit1", while a bare file name has no parent path
// and falls through to the scratch folder. The answer changes with currentFolder, so that value
// must be the same when the file is written and when it is removed.
std::string LessonEditor::TestFilePath() const {
  std::string folder = QLPE_Engine.currentFolder;
  if (folder.empty()) folder = std::filesystem::path(lesson.fileName).parent_path().string();
  if (folder.empty()) folder = QLPE_Engine.scratchFolder;
  return (std::filesystem::path(folder) / kLessonTestFileName).string();
}

// An event item also carries its segment, so the event is tested first. The root has neither and
// gives 0.
uint32_t LessonEditor::ItemHandle(LessonItem item) const {
  if (item.event) return LessonHandle(item.event);
  if (item.segment) return LessonHandle(item.segment);
  return 0;
}

// The handle is searched for in the living tree and not turned into a pointer, so one that matches
// nothing gives the empty item. That is also the result for the root's handle 0.
LessonItem LessonEditor::ItemOfHandle(uint32_t handle) const {
  if (!lessonOpen || handle == 0) return {};
  for (QLPE_Segment* s = LessonPtr(lesson.firstSegment); s; s = LessonPtr(s->next)) {
    if (LessonHandle(s) == handle) return {s, nullptr};
    QLPE_Event* found = nullptr;
    // The walk is not stopped at a match, so the test on found keeps the first one.
    LessonWalkEvents(LessonPtr(s->firstEvent), [&](QLPE_Event* e) {
      if (!found && LessonHandle(e) == handle) found = e;
    });
    if (found) return {s, found};
  }
  return {};
}

// Searches segment by segment, children included; null means that the event is not in the open
// lesson.
QLPE_Segment* LessonEditor::SegmentOf(const QLPE_Event* event) const {
  for (QLPE_Segment* s = LessonPtr(lesson.firstSegment); s; s = LessonPtr(s->next))
    if (InTree(LessonPtr(s->firstEvent), event)) return s;
  return nullptr;
}

// --- files

bool LessonEditor::SaveQuestion() {
  // True means the caller may go on and discard the lesson. Answering Yes gives true only if the
  // save succeeds, so a cancelled file choice or a failed write also stops the New, Open or Close
  // that asked.
  if (!modified || !lessonOpen) return true;
  switch (ui.askSave ? ui.askSave() : DefaultAskSave()) {
    case LessonSaveAnswer::kYes:
      return Save();
    case LessonSaveAnswer::kNo:
      return true;
    case LessonSaveAnswer::kCancel:
      break;
  }
  return false;
}

// Takes over the contents of loaded by a plain struct copy and then empties the source, so that
// one owner is left to free them. The lesson member keeps its address, so the engine's pointer to
// it stays valid. The clipboard is not cleared, which lets events and segments be copied from one
// lesson to the next.
bool LessonEditor::TakeLoaded(QLPE_Lesson* loaded, const std::string& path) {
  if (lessonOpen) QLPE_LessonFree(&lesson);
  lesson = *loaded;
  *loaded = QLPE_Lesson{};
  lessonOpen = true;
  modified = false;
  // The old selection points into the tree that was just freed.
  selected = {};
  if (!path.empty()) QLPE_RecentFileAdd(path.c_str());
  return true;
}

bool LessonEditor::New() {
  if (Running() || !SaveQuestion()) return false;
  QLPE_Lesson fresh{};
  // The new lesson is built in a local first, so a failure here leaves the open lesson as it was.
  if (!QLPE_LessonNew(&fresh)) return false;
  TextCopy(fresh.databasePath, QLPE_Engine.databaseFolder);
  TakeLoaded(&fresh, "");
  TextCopy(lesson.fileName, kLessonUntitledName);
  QLPE_Engine.currentFolder = QLPE_Engine.scratchFolder;
  if (QLPE_Engine.snapshotCounter == 0) QLPE_Engine.snapshotCounter = 1;
  QLPE_Engine.loadOffsetX = QLPE_Engine.loadOffsetY = 0;
  if (ui.editProperties) ui.editProperties(&lesson);
  // Read after the properties dialog, so a path or a reload setting changed there already counts.
  if (!lesson.dontReloadDatabase && ui.setDatabase) ui.setDatabase(lesson.databasePath);
  return true;
}

bool LessonEditor::Open() {
  if (Running() || !SaveQuestion()) return false;
  const std::string path = ui.chooseFile ? ui.chooseFile(false) : std::string();
  if (path.empty()) return false;
  QLPE_Lesson loaded{};
  // Loading into a local keeps the open lesson when the file cannot be read; it is freed only in
  // TakeLoaded.
  if (!QLPE_LessonLoad(path.c_str(), &loaded, 0)) return false;
  return TakeLoaded(&loaded, path);
}

bool LessonEditor::OpenRecent(int n) {
  if (Running()) return false;
  std::string path;
  if (!QLPE_RecentFileGet(n, &path) || path.empty()) return false;
  // Choosing the lesson that is already open ends here, before the save question, so its unsaved
  // changes are not put at risk. The comparison ignores case.
  if (lessonOpen && strcasecmp(path.c_str(), lesson.fileName) == 0) return false;
  if (!SaveQuestion()) return false;
  if (QLPE_Engine.currentFolder.empty()) QLPE_Engine.currentFolder = QLPE_Engine.lessonFolder;
  QLPE_Lesson loaded{};
  if (!QLPE_LessonLoad(path.c_str(), &loaded, 0)) return false;
  return TakeLoaded(&loaded, path);
}

bool LessonEditor::SaveTo(const std::string& path) {
  if (!lessonOpen) {
    QLPE_MessageBox(kMsgNoLessonOpened);
    return false;
  }
  // The save takes its target from lesson.fileName, so the new name has to be set beforehand. The
  // old one is put back on failure; otherwise the next Save would go to the path that just failed.
  char old[sizeof lesson.fileName];
  std::memcpy(old, lesson.fileName, sizeof old);
  TextCopy(lesson.fileName, path);
  if (!QLPE_LessonSave(&lesson)) {
    std::memcpy(lesson.fileName, old, sizeof old);
    return false;
  }
  modified = false;
  QLPE_RecentFileAdd(lesson.fileName);
  return true;
}

bool LessonEditor::Save() {
  if (!lessonOpen) {
    QLPE_MessageBox(kMsgNoLessonOpened);
    return false;
  }
  // A lesson that has no name yet, or still has the untitled one, must be given a file first.
  if (!lesson.fileName[0] || std::strcmp(lesson.fileName, kLessonUntitledName) == 0) return SaveAs();
  return SaveTo(lesson.fileName);
}

bool LessonEditor::SaveAs() {
  if (!lessonOpen) {
    QLPE_MessageBox(kMsgNoLessonOpened);
    return false;
  }
  const std::string path = ui.chooseFile ? ui.chooseFile(true) : std::string();
  // An empty path stands for a cancelled choice or a missing file dialog; nothing is changed.
  if (path.empty()) return false;
  return SaveTo(path);
}

bool LessonEditor::Close() {
  if (!SaveQuestion()) return false;
  // The question comes after the save question, which may keep the editor open.
  const LessonEngine& e = QLPE_Engine;
  // Without a known first database there is nothing to go back to, so no question is asked. Folder
  // names that differ only in case count as the same.
  const bool switched =
      e.firstDatabaseKnown && strcasecmp(e.databaseFolder.c_str(), e.firstDatabaseFolder.c_str()) != 0;
  if (switched && !(ui.programExiting && ui.programExiting())) {
    const bool yes = ui.askReloadDatabase
                         ? ui.askReloadDatabase()
                         : PlatformMessageBox(nullptr, kMsgReloadDatabase, kLessonQuestionCaption,
                                              MB_YESNO | MB_SYSTEMMODAL) == IDYES;
    if (yes) ui.setDatabase ? ui.setDatabase("") : (void)QLPE_SetDatabasePath("");
  }
  ClearClipboard();
  if (lessonOpen) QLPE_LessonFree(&lesson);
  lesson = QLPE_Lesson{};
  lessonOpen = false;
  modified = false;
  selected = {};
  return true;
}

// --- tree commands

bool LessonEditor::SelectedSegment(QLPE_Segment** segment) {
  *segment = nullptr;
  // An event item yields the segment that holds it. The root passes the first test but has no
  // segment, so it gets the second message.
  if (!lessonOpen) {
    QLPE_MessageBox(kMsgNoItem);
    return false;
  }
  if (!selected.segment) {
    QLPE_MessageBox(kMsgNoSegment);
    return false;
  }
  *segment = selected.segment;
  return true;
}

// Takes ownership of given: it is either linked into the lesson or freed, so the caller must not
// use it after a false result.
bool LessonEditor::InsertSegment(bool after, QLPE_Segment* given) {
  if (Running() || !lessonOpen) {
    QLPE_SegmentFree(given);
    if (!lessonOpen) QLPE_MessageBox(kMsgNoItem);
    return false;
  }
  QLPE_Segment* s = given ? given : QLPE_SegmentAlloc();
  if (!s) {
    QLPE_MessageBox(kMsgCantCreateSegment);
    return false;
  }
  s->previous = s->next = {};
  if (selected.segment) {
    QLPE_SegmentInsert(selected.segment, s, after ? 1 : 0);
    // The ends of the list are found from the new neighbours: a segment inserted before the first
    // one has no previous and becomes firstSegment, and one inserted after the last becomes
    // lastSegment.
    if (!LessonPtr(s->previous)) lesson.firstSegment = LessonRef(s);
    if (!LessonPtr(s->next)) lesson.lastSegment = LessonRef(s);
  } else if (LessonPtr(lesson.firstSegment)) {
    // The root is selected although segments exist, so there is no neighbour to insert beside.
    // Only an empty lesson accepts a segment without a selected one.
    QLPE_SegmentFree(s);
    QLPE_MessageBox(kMsgCantInsertSegment);
    return false;
  } else {
    lesson.firstSegment = lesson.lastSegment = lesson.currentSegment = LessonRef(s);
  }
  LessonRenumberSegments(&lesson);
  selected = {s, nullptr};
  modified = true;
  return true;
}

bool LessonEditor::DeleteSegment() {
  if (Running()) return false;
  if (!lessonOpen) {
    QLPE_MessageBox(kMsgNoItem);
    return false;
  }
  if (!selected.IsSegment()) {
    QLPE_MessageBox(kMsgNotASegment);
    return false;
  }
  // The neighbours are read, and the lesson's links moved off the segment, while it still exists.
  // Of segments 1, 2 and 3, deleting 2 makes 3 current if 2 was current, and deleting 3 falls back
  // to 2.
  QLPE_Segment* s = selected.segment;
  QLPE_Segment* previous = LessonPtr(s->previous);
  QLPE_Segment* next = LessonPtr(s->next);
  if (LessonPtr(lesson.firstSegment) == s) lesson.firstSegment = LessonRef(next);
  if (LessonPtr(lesson.lastSegment) == s) lesson.lastSegment = LessonRef(previous);
  if (LessonPtr(lesson.currentSegment) == s) lesson.currentSegment = LessonRef(next ? next : previous);
  QLPE_SegmentDelete(s);
  LessonRenumberSegments(&lesson);
  // When the only segment goes, both neighbours are null and the selection becomes the root.
  selected = {next ? next : previous, nullptr};
  modified = true;
  return true;
}

bool LessonEditor::InsertEvent(int kind, QLPE_Event* given) {
  auto drop = [&] {
    LessonEventFreeTree(given);
    return false;
  };
  if (Running()) {
    LessonEventFreeTree(given);
    return true;
  }
  QLPE_Segment* segment = nullptr;
  if (!SelectedSegment(&segment)) return drop();
  lesson.currentSegment = LessonRef(segment);
  QLPE_Event* first = LessonPtr(segment->firstEvent);
  LessonItem at = selected;
  // A segment has at most one Help event at its head. Dropping the event from the insert position
  // sends a new Help to the last branch below, which puts it in front of the chain whatever was
  // selected.
  if (kind == kKindHelp) {
    if (first && first->kind == kKindHelp) {
      QLPE_MessageBox(kMsgHelpExists);
      return drop();
    }
    at = {segment, nullptr};
  }
  if (kind == kKindRichTextDisplay && !given) {
    // The Rich Text event shown is the nearest one before the selected event.
    const QLPE_Event* rich = nullptr;
    // The search starts at the selected event itself and goes back along its own level. With a
    // segment selected there is no event to start from, so the insert is refused.
    for (const QLPE_Event* e = at.event; e && !rich; e = LessonPtr(e->previous))
      if (e->kind == kKindRichText) rich = e;
    if (!rich) {
      QLPE_MessageBox(kMsgNoRichText);
      return false;
    }
  }
  QLPE_Event* e = given ? given : QLPE_EventAlloc(kind);
  if (!e) {
    QLPE_MessageBox(kMsgCantCreateEvent);
    return false;
  }
  if (!given) {
    if (kind == kKindRichTextDisplay) {
      const QLPE_Event* chosen = ui.selectRichText ? ui.selectRichText(at.event) : nullptr;
      // Without a chooser the nearest Rich Text event is taken, the same one the check above
      // found.
      for (const QLPE_Event* p = at.event; p && !ui.selectRichText && !chosen; p = LessonPtr(p->previous))
        if (p->kind == kKindRichText) chosen = p;
      if (!chosen) {
        QLPE_EventFree(e);
        return false;
      }
      QLPE_Part(e)->richDisplay.eventNumber = chosen->eventNumber;
      // Its dialog finds the Rich Text event along the chain from here.
      e->previous = LessonRef(at.event);
    }
    // The dialog runs before the event is linked in, so cancelling only has to free the new event
    // and leaves the segment's chain as it was.
    if (KindHasDialog(kind) && ui.editEvent && !ui.editEvent(e)) {
      QLPE_EventFree(e);
      return false;
    }
  }
  // Clears the borrowed previous link set for the dialog, so that the branches below start from an
  // unlinked event.
  e->previous = e->next = e->parent = {};
  NumberTree(segment, e);
  if (at.IsEvent()) {
    QLPE_Event* sel = at.event;
    // With the Help event selected, the new event goes below it as its first child. The parent
    // link is kept on the first child, so the old first child gives its link up and gets the new
    // event as its previous.
    if (sel->kind == kKindHelp) {
      QLPE_Event* oldFirst = LessonPtr(sel->firstChild);
      e->next = LessonRef(oldFirst);
      e->parent = LessonRef(sel);
      if (oldFirst) {
        oldFirst->parent = {};
        oldFirst->previous = LessonRef(e);
      }
      sel->firstChild = LessonRef(e);
    } else {
      QLPE_EventInsert(sel, e, 1);
    }
  } else if (first && first->kind == kKindHelp) {
    // The segment is selected and begins with Help: the new event goes right behind it, so Help
    // stays first. Help, A becomes Help, new, A.
    QLPE_EventInsert(first, e, 1);
  } else {
    e->next = LessonRef(first);
    if (first) first->previous = LessonRef(e);
    segment->firstEvent = LessonRef(e);
  }
  // Worked out afresh from the top level, since the event may have landed at the end, in the
  // middle or below Help.
  segment->lastEvent = LessonRef(LastSibling(LessonPtr(segment->firstEvent)));
  QLPE_SegmentNumberEvents(segment);
  selected = {segment, e};
  modified = true;
  return true;
}

void LessonEditor::FixLinksAfterDelete(QLPE_Segment* segment) {
  segment->lastEvent = LessonRef(LastSibling(LessonPtr(segment->firstEvent)));
  // A current event that is no longer in the segment is replaced by the first one, or by nothing
  // in an empty segment.
  if (!InTree(LessonPtr(segment->firstEvent), LessonPtr(segment->currentEvent)))
    segment->currentEvent = segment->firstEvent;
}

bool LessonEditor::DeleteEvent() {
  if (Running()) return false;
  QLPE_Segment* segment = nullptr;
  if (!SelectedSegment(&segment)) return false;
  if (!selected.event) {
    QLPE_MessageBox(kMsgNotAnEvent);
    return false;
  }
  QLPE_Event* e = selected.event;
  // Guards against a selection whose event does not belong to the selected segment; the relinking
  // below relies on it.
  if (!InTree(LessonPtr(segment->firstEvent), e)) {
    QLPE_MessageBox(kMsgEventNotFound);
    return false;
  }
  QLPE_Event* previous = LessonPtr(e->previous);
  QLPE_Event* next = LessonPtr(e->next);
  QLPE_Event* parent = LessonEventParent(e);
  // Read the current link before the block is released: its handle may come back.
  const QLPE_Event* current = LessonPtr(segment->currentEvent);
  // The children go with their event, so a current event anywhere below it counts as gone too.
  const bool currentGone = current == e || InTree(LessonPtr(e->firstChild), current);
  // With neither a previous event nor a parent, the event is the head of the segment's chain, so
  // the segment must point to the next one before the delete.
  if (!previous && !parent) segment->firstEvent = LessonRef(next);
  if (currentGone) segment->currentEvent = {};
  QLPE_EventDelete(e);
  FixLinksAfterDelete(segment);
  QLPE_SegmentNumberEvents(segment);
  // The selection goes to the previous event, else the next, else the parent. Of A, B, C, deleting
  // B selects A and deleting A selects B. With none of them left the event part is null, which
  // selects the segment.
  if (previous) {
    selected = {segment, previous};
  } else if (next) {
    selected = {segment, next};
  } else {
    selected = {segment, parent};
  }
  modified = true;
  return true;
}

bool LessonEditor::EditItem() {
  if (Running() || !lessonOpen) return false;
  if (selected.IsRoot()) {
    // The dialog result is judged by comparing before and after. The struct copy holds the old
    // paths, but the parameters lie outside the struct and need a copy of their own. Without
    // parameters that copy is empty.
    const QLPE_Lesson before = lesson;
    const QLPE_LessonParam* params = LessonPtr(lesson.params);
    const std::vector<QLPE_LessonParam> paramsBefore(params, params ? params + lesson.paramCount : params);
    if (ui.editProperties) ui.editProperties(&lesson);
    if (std::strcmp(before.databasePath, lesson.databasePath) != 0 && !lesson.dontReloadDatabase &&
        ui.setDatabase)
      ui.setDatabase(lesson.databasePath);
    // Only a real difference sets the flag, so opening the properties and leaving them alone does
    // not bring up the save question later.
    if (std::memcmp(before.databasePath, lesson.databasePath, sizeof lesson.databasePath) != 0 ||
        std::memcmp(before.backgroundPath, lesson.backgroundPath, sizeof lesson.backgroundPath) != 0 ||
        before.dontReloadDatabase != lesson.dontReloadDatabase || before.paramCount != lesson.paramCount ||
        (params && !paramsBefore.empty() &&
         std::memcmp(paramsBefore.data(), params, paramsBefore.size() * sizeof *params) != 0))
      modified = true;
    return true;
  }
  lesson.currentSegment = LessonRef(selected.segment);
  if (selected.IsSegment()) {
    if (ui.editSegment && ui.editSegment(selected.segment)) {
      modified = true;
      return true;
    }
    return false;
  }
  // Checked before the dialog gets the event, so that it never edits one outside the selected
  // segment.
  if (!InTree(LessonPtr(selected.segment->firstEvent), selected.event)) {
    QLPE_MessageBox(kMsgEventNotFound);
    return false;
  }
  if (!KindHasDialog(selected.event->kind) || !ui.editEvent || !ui.editEvent(selected.event)) return false;
  modified = true;
  return true;
}

bool LessonEditor::EditParameters() {
  if (Running() || !lessonOpen) return false;
  if (!ui.editParameters || !ui.editParameters(&lesson)) return false;
  modified = true;
  return true;
}

// --- clipboard

bool LessonEditor::CutCopy(bool cut) {
  // The root cannot be copied. The copy is made before the old clipboard is cleared, so a failed
  // copy leaves the earlier contents ready to paste.
  if (!lessonOpen || !selected.segment) return false;
  if (selected.IsEvent()) {
    QLPE_Event* copy = LessonEventCopyTree(selected.event);
    if (!copy) {
      QLPE_MessageBox(kMsgStoreEvents);
      return false;
    }
    ClearClipboard();
    clipEvents_.push_back(copy);
    if (cut) DeleteEvent();
    return true;
  }
  QLPE_Segment* copy = QLPE_SegmentAlloc();
  if (!copy || !QLPE_SegmentCopy(copy, selected.segment)) {
    QLPE_SegmentFree(copy);
    QLPE_MessageBox(kMsgStoreSegment);
    return false;
  }
  // The stored segment belongs to no list, so it must not carry links into the lesson.
  copy->previous = copy->next = {};
  ClearClipboard();
  clipSegment_ = copy;
  if (cut) DeleteSegment();
  return true;
}

bool LessonEditor::Paste() {
  // What is inserted is a fresh copy of the stored item, so the same clipboard can be pasted
  // again. InsertSegment owns the copy from its call on, which is why it is not freed here when
  // that fails.
  if (clipSegment_) {
    QLPE_Segment* s = QLPE_SegmentAlloc();
    if (!s || !QLPE_SegmentCopy(s, clipSegment_)) {
      QLPE_SegmentFree(s);
      QLPE_MessageBox(kMsgPasteSegment);
      return false;
    }
    return InsertSegment(true, s);
  }
  if (clipEvents_.empty()) return false;
  // InsertEvent selects what it inserted, so each event lands behind the one before it and the
  // stored order is kept. If one fails, those already pasted stay.
  for (const QLPE_Event* stored : clipEvents_) {
    QLPE_Event* e = LessonEventCopyTree(stored);
    if (!e) {
      QLPE_MessageBox(kMsgPasteEvent);
      return false;
    }
    if (!InsertEvent(kKindText, e)) return false;
  }
  return true;
}

bool LessonEditor::DragCopy(LessonItem from, LessonItem to) {
  // Works through the clipboard, so a drag replaces what was stored there. A segment dropped on an
  // event goes after the segment holding that event, because Paste looks only at the segment part.
  if (!from.segment || !to.segment || from == to) return false;
  selected = from;
  if (!CutCopy(false)) return false;
  selected = to;
  return Paste();
}

// --- test runs

bool LessonEditor::Abandon(QLPE_Lesson* loaded) {
  // The common way out of a test that cannot start: frees the loaded tree, removes the test file
  // and brings the editor back. It returns false so that callers can return its result directly.
  // The error code form of remove keeps a file that cannot be deleted from raising an exception.
  QLPE_LessonFree(loaded);
  std::error_code ec;
  std::filesystem::remove(TestFilePath(), ec);
  if (ui.showEditor) ui.showEditor(true);
  return false;
}

bool LessonEditor::PrepareTest(QLPE_Lesson* loaded) {
  if (Running()) {
    QLPE_MessageBox(kMsgTestRunning);
    return false;
  }
  if (!lessonOpen) {
    QLPE_MessageBox(kMsgNoLessonOpened);
    return false;
  }
  if (ui.showEditor) ui.showEditor(false);
  const bool wasModified = modified;
  const std::string folder = QLPE_Engine.currentFolder;
  // A shallow copy, made only to carry another file name: it shares its segments and events with
  // the edited lesson and must not be freed.
  QLPE_Lesson copy = lesson;
  const std::string path = TestFilePath();
  TextCopy(copy.fileName, path);
  const uint8_t saved = QLPE_LessonSave(&copy);
  // The test save must not count as saving the lesson, so the modified flag and the current folder
  // are put back after both the save and the load. The folder also has to be back before Abandon,
  // which works out the test file's path again.
  modified = wasModified;
  QLPE_Engine.currentFolder = folder;
  if (!saved) {
    QLPE_MessageBox(kMsgTestSave);
    if (ui.showEditor) ui.showEditor(true);
    return false;
  }
  const uint8_t loadedOk = QLPE_LessonLoad(path.c_str(), loaded, 0);
  modified = wasModified;
  QLPE_Engine.currentFolder = folder;
  if (!loadedOk) return Abandon(loaded);
  return true;
}

bool LessonEditor::TestLesson() {
  QLPE_Lesson loaded{};
  if (!PrepareTest(&loaded)) return false;
  // Done before firstSegment is read, since a prepended segment changes where the run begins.
  QLPE_LessonPrependLinkedSegment(&loaded);
  QLPE_Segment* s = LessonPtr(loaded.firstSegment);
  if (!s) return Abandon(&loaded);
  QLPE_Event* e = FirstPlayed(s);
  // An empty first segment does not stop a whole lesson test; the start then carries -1 as its
  // event number.
  LessonTestStart start{&loaded, s->number, e ? e->eventNumber : -1, true, false};
  // The run is given the address of a local, so startRun has to take the contents over before it
  // returns true. On false they still belong to this function and are freed.
  if (!startRun || !startRun(start)) return Abandon(&loaded);
  return true;
}

bool LessonEditor::TestSegment(int mode) {
  if (Running()) {
    QLPE_MessageBox(kMsgTestRunning);
    return false;
  }
  if (!lessonOpen) {
    QLPE_MessageBox(kMsgNoItem);
    return false;
  }
  if (!selected.segment) {
    QLPE_MessageBox(kMsgNoSegment);
    return false;
  }
  // The selection points into the edited tree, while the run uses the loaded one, so the segment
  // is carried across by its number.
  const int32_t number = selected.segment->number;
  QLPE_Lesson loaded{};
  if (!PrepareTest(&loaded)) return false;
  QLPE_Segment* s = QLPE_SegmentFindByNumber(&loaded, number);
  if (!s) return Abandon(&loaded);
  QLPE_Event* first = LessonPtr(s->firstEvent);
  QLPE_Event* e = nullptr;
  if (mode == 0) {
    // Mode 0 tests the Help event and needs one at the head of the segment. Other modes start at
    // the first event behind it.
    if (!first || first->kind != kKindHelp) return Abandon(&loaded);
    e = first;
  } else {
    e = FirstPlayed(s);
  }
  if (!e) return Abandon(&loaded);
  LessonTestStart start{&loaded, s->number, e->eventNumber, false, true};
  if (!startRun || !startRun(start)) return Abandon(&loaded);
  return true;
}

bool LessonEditor::TestLessonFrom() {
  if (Running()) {
    QLPE_MessageBox(kMsgTestRunning);
    return false;
  }
  if (!lessonOpen) {
    QLPE_MessageBox(kMsgNoItem);
    return false;
  }
  if (selected.IsRoot()) return TestLesson();
  const int32_t number = selected.segment->number;
  // The 0 is a filler for a selected segment; isEvent decides below whether the number is used.
  const int32_t eventNumber = selected.event ? selected.event->eventNumber : 0;
  const bool isEvent = selected.IsEvent();
  QLPE_Lesson loaded{};
  if (!PrepareTest(&loaded)) return false;
  QLPE_Segment* s = QLPE_SegmentFindByNumber(&loaded, number);
  if (!s) return Abandon(&loaded);
  // A selected event is looked up by number in the loaded segment, and a selected segment starts
  // at its first played event. Unlike a test of the whole lesson, a segment with nothing to play
  // ends the test here.
  QLPE_Event* e = isEvent ? QLPE_EventFindByNumber(s, eventNumber) : FirstPlayed(s);
  if (!e) return Abandon(&loaded);
  LessonTestStart start{&loaded, s->number, e->eventNumber, true, false};
  if (!startRun || !startRun(start)) return Abandon(&loaded);
  return true;
}
