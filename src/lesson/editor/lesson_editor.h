#pragma once
// The lesson plan editor without its window: the editor's lesson and flags,
// the selected tree item every command works on, the tree commands, the
// clipboard, the file commands with their save question, and the test runs.
// What needs a person (questions, file names, the event dialogs) comes
// through LessonEditorUi, so every command runs headless in tests.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lesson/editor/lesson_tree.h"
#include "lesson/lesson_records.h"

// Answers of the save question.
enum class LessonSaveAnswer { kYes, kNo, kCancel };

struct LessonEditorUi {
  // "The current lesson was modified. Save?" with Yes, No and Cancel.
  std::function<LessonSaveAnswer()> askSave;
  // "Are you sure?" before a delete; true for Yes.
  std::function<bool()> askSure;
  // A lesson file to open or save as; empty when cancelled.
  std::function<std::string(bool save)> chooseFile;
  // The event's insert dialog on its own copy of the event; true when the
  // author confirmed (the copy is then written into the event).
  std::function<bool(QLPE_Event* event)> editEvent;
  // The Rich Text event a new Rich Text Display shows, picked among those at
  // or before the position; null when cancelled. Without it the nearest.
  std::function<QLPE_Event*(QLPE_Event* position)> selectRichText;
  // The segment label dialog; true on OK.
  std::function<bool(QLPE_Segment* segment)> editSegment;
  // The Lesson Properties dialog (changes go straight into the lesson).
  std::function<void(QLPE_Lesson* lesson)> editProperties;
  // The Lesson Parameters dialog on a copy; true on OK.
  std::function<bool(QLPE_Lesson* lesson)> editParameters;
  // Ask the player to switch the navigation database (empty: the one the
  // program started with).
  std::function<void(const std::string& folder)> setDatabase;
  // "Do you want to reload the original database?"; true for Yes.
  std::function<bool()> askReloadDatabase;
  // True while the program is about to exit at a lesson's request.
  std::function<bool()> programExiting;
  // Hides (false) or shows the editor window around test runs.
  std::function<void(bool show)> showEditor;
};

// Where a test run starts: the player takes the lesson (it owns it from then
// on) and starts at the segment and event numbers; false when it cannot.
struct LessonTestStart {
  QLPE_Lesson* lesson = nullptr;
  int32_t segmentNumber = 0;
  int32_t eventNumber = -1;
  bool wholeLesson = false;  // a whole-lesson test (the background segment goes first)
  bool segmentTest = false;
};

class LessonEditor {
 public:
  LessonEditor();
  ~LessonEditor();
  LessonEditor(const LessonEditor&) = delete;
  LessonEditor& operator=(const LessonEditor&) = delete;

  LessonEditorUi ui;
  // Tests or plays a lesson: the player's side (a stub in tests).
  std::function<bool(const LessonTestStart& start)> startRun;
  // True while a lesson runs in the player; editing commands then do nothing.
  std::function<bool()> lessonRunning;

  QLPE_Lesson lesson{};
  // The engine's flags, which the lesson file commands read too.
  bool& lessonOpen;
  bool& modified;
  LessonItem selected;

  bool Running() const { return lessonRunning && lessonRunning(); }

  // File commands; false when the command stopped (cancelled or failed).
  bool New();
  bool Open();
  bool OpenRecent(int n);
  bool Save();
  bool SaveAs();
  // The save question before the editor closes: true when it may close.
  // Then, when a lesson switched the navigation database, the question
  // whether to go back to the one the program started with.
  bool Close();

  // Tree commands on the selected item.
  bool InsertSegment(bool after, QLPE_Segment* given = nullptr);
  bool DeleteSegment();
  bool InsertEvent(int kind, QLPE_Event* given = nullptr);
  bool DeleteEvent();
  bool EditItem();
  bool CutCopy(bool cut);
  bool Paste();
  // The drag of the item from onto the item to: a copy pasted after the target.
  bool DragCopy(LessonItem from, LessonItem to);
  bool EditParameters();

  // Test runs.
  bool TestLesson();
  bool TestSegment(int mode);  // 1 the segment, 0 its help
  bool TestLessonFrom();

  // The item of a tree node's handle (0 the root) and back; an item that no
  // longer exists is the root.
  uint32_t ItemHandle(LessonItem item) const;
  LessonItem ItemOfHandle(uint32_t handle) const;
  // The segment holding the event, or null.
  QLPE_Segment* SegmentOf(const QLPE_Event* event) const;

  bool ClipboardHasSegment() const { return clipSegment_ != nullptr; }
  size_t ClipboardEvents() const { return clipEvents_.size(); }
  void ClearClipboard();

  // The temporary lesson file of the tests, in the current lesson folder.
  std::string TestFilePath() const;

 private:
  bool SaveQuestion();
  bool TakeLoaded(QLPE_Lesson* loaded, const std::string& path);
  bool SaveTo(const std::string& path);
  bool PrepareTest(QLPE_Lesson* loaded);
  bool Abandon(QLPE_Lesson* loaded);
  bool SelectedSegment(QLPE_Segment** segment);
  void FixLinksAfterDelete(QLPE_Segment* segment);

  QLPE_Segment* clipSegment_ = nullptr;
  std::vector<QLPE_Event*> clipEvents_;
};

// The editor's texts.
constexpr const char* kMsgEditorSaveQuestion = "The current lesson was modified. Save?";
constexpr const char* kMsgEditorSure = "Are you sure?";
constexpr const char* kMsgReloadDatabase = "Do you want to reload the original database?";
constexpr const char* kMsgNoLessonOpened = "There is no Lesson Plan file opened";
constexpr const char* kMsgNoItem = "No item was selected";
constexpr const char* kMsgNoSegment = "No segment was detected";
constexpr const char* kMsgCantCreateSegment = "Can't create a segment";
constexpr const char* kMsgCantInsertSegment = "Can't insert a segment";
constexpr const char* kMsgNotASegment = "The selected item is not a segment";
constexpr const char* kMsgHelpExists = "Help already exists for this segment";
constexpr const char* kMsgNoRichText = "Error: no Rich Text event was found in the segment";
constexpr const char* kMsgEventNotFound = "Error: The selected event wasn't found";
constexpr const char* kMsgCantCreateEvent = "Can't create an event";
constexpr const char* kMsgCantInsertEvent = "Can't insert an event";
constexpr const char* kMsgNotAnEvent = "The segment is not an event";
constexpr const char* kMsgStoreEvents = "Not enough memory to store the cut events sequence";
constexpr const char* kMsgStoreSegment = "Not enough memory to store the cut segment";
constexpr const char* kMsgPasteEvent = "Not enough memory to paste event";
constexpr const char* kMsgPasteSegment = "Not enough memory to paste segment";
constexpr const char* kMsgTestRunning = "The test mode is set already.\nTerminate it and try again.";
constexpr const char* kMsgTestSave = "Error testing the segment help";
// The temporary file of the test runs; "$" keeps it apart from lesson names.
constexpr const char* kLessonTestFileName = "$test$.lpn";
