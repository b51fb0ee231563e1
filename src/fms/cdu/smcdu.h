#pragma once
// The page engine of one control display unit: page definitions, tag table,
// screen planes and the command stream of its output block. An ordinary
// class: its snapshot record (cdu_snapshot.h) is the byte-laid-out form of
// its run-time state. Its fields are public for its owner, the FMC, which
// sets the frame time, the queue and message flags and the options, and for
// the page handlers, which read the scratchpad and the output block.
#include <cstdint>
#include <memory>

#include "fms/cdu/cdu_kinds.h"
#include "fms/cdu/cdu_records.h"
#include "fms/cdu/cdu_types.h"

class CduFieldFormatter;
struct CduSnapRecord;

class SMcdu {
 public:
  // Every member starts from a defined value, so an engine that is a member of
  // another object is unloaded and owns nothing until its first Load.
  SMcdu() = default;
  SMcdu(const SMcdu&) = delete;  // owns its page records and tables
  SMcdu& operator=(const SMcdu&) = delete;

  // --- definitions ---
  uint8_t loaded = {};
  float frameTime = {};                    // s
  std::unique_ptr<CduPageRecord[]> pages;  // one per page of the list, by page id
  int16_t pageCount = {};
  uint8_t startPage = {};
  uint8_t currentPage = {};
  char pageListName[256] = {};
  uint8_t cduType = {};
  uint8_t screenRows = {};
  uint8_t screenColumns = {};
  uint8_t messageColour = {};  // default colour of messages
  uint8_t header = {};         // read from the page list, used by nothing
  uint8_t scratchAttributes[24] = {};
  // --- scratchpad state ---
  uint8_t spare1 = {};
  uint8_t messageBlocksEntry = {};
  uint8_t entryOverMessage = {};
  uint8_t insertPosition = {};  // 1-based, 0 = none
  uint8_t scratchRow = {};
  uint8_t scratchColumn = {};
  uint8_t scratchWidth = {};
  uint8_t scratchEnd = {};
  uint8_t scratchShown = {};
  uint8_t inField = {};
  int32_t blinkSuppress = {};
  CduTagRecord* activeField = nullptr;  // field entered in place, null when none
  int32_t activeVariant = {};
  int32_t activeVariantCopy = {};
  int32_t entryError = {};  // 0 none, 1 and 2 the blink phases
  int32_t acceptedPending = {};
  uint8_t shownMessage = {};  // 0 = none
  uint8_t entryLength = {};   // most characters in the scratchpad
  // --- free entry area ---
  int32_t freeEntryKind = {};
  uint8_t freeEntryValue = {};  // its justification code (0 = left)
  char freeEntryMask[25] = {};
  // --- in-field entry ---
  int32_t latitudeDigits = -1;  // digit-count selectors, -1 = none
  int32_t longitudeDigits = -1;
  int32_t pulseLatch = {};
  int32_t labelledEntry = {};
  char labelText[25] = {};
  int32_t labelReference = {};
  int32_t labelGap = {};
  int32_t valuesPresent = {};
  char valueTexts[2][25] = {};
  int32_t cursorPhase = {};
  int32_t values[2] = {};
  int32_t hemisphere[2] = {};  // latitude and longitude toggles
  int32_t signToggle[2] = {};
  int32_t entrySubKind = {};  // time sub-kind of the field being drawn
  uint8_t entryOption[4] = {};
  // --- screen planes ---
  char characters[kCduPlaneCells] = {};
  uint8_t attributes[kCduPlaneCells] = {};
  char previousCharacters[kCduPlaneCells] = {};
  uint8_t previousAttributes[kCduPlaneCells] = {};
  // --- blanking ---
  int32_t blankCountdown = {};
  int32_t blankStart = 5;
  int32_t blankEnabled = {};
  // --- options ---
  uint8_t formatOption[2] = {};  // set by the FMC, read by the field formatter
  uint8_t execIndicator = {};    // type 18
  uint8_t formatOption2[2] = {};
  int32_t toggleState[3] = {1, 1, 0};
  uint8_t slashKeys[2] = {};
  int32_t slashReference = {};
  uint8_t lamps = {};
  // --- messages ---
  int16_t messageCount = {};
  std::unique_ptr<CduMessageRecord[]> messages;  // messageCount + 10 entries
  float messageTimer = {};                       // s, type 18
  int32_t messageFlags[255] = {};                // by message id
  int32_t queueFlags[3] = {};
  int32_t forcedColour = {};
  int32_t monochrome = {};
  int32_t noHighlight = {};
  uint8_t scratchDisplay = 1;
  float minSpeed = {};          // kt
  float maxSpeed = 400;         // kt
  float minAltitude = -2000;    // ft
  float maxAltitude = 45000;    // ft
  char monthTexts[13][4] = {};  // by month 1-12
  // --- tags ---
  std::unique_ptr<uint8_t[]> tagTable;    // kCduTagCount entries of 25 bytes
  std::unique_ptr<int32_t[]> changeList;  // zero-terminated tag numbers
  int32_t changeCount = {};
  uint16_t tagCount = {};
  uint8_t startPending = {};
  uint8_t spare2 = {};
  char scratchText[25] = {};
  uint8_t copiedValue = {};
  int32_t transitionAltitude = 18000;  // ft
  CduMessageQueue queues[5] = {};
  int32_t writeIndex = 1;  // next stream position; 1 = empty
  // --- our own ---
  char displayFolder[256] = {};  // where the page list and page files are
  uint8_t tagOverflow = {};      // the change list ran full since the last frame
  uint8_t pendingCount = {};     // stream records 7, 8, 9 waiting for room
  uint8_t pendingRecords[16][3] = {};
  float blinkTimer = {};       // s, entry-error blink
  float cursorTimer = {};      // s, type 14 cursor
  uint8_t slashToggleOn = {};  // a slash-toggle entry runs on the active field
  uint8_t slashBlanks = {};    // blanks between the toggle character and the value
  uint8_t signOption = {};     // 0-3
  int32_t toggleNumber = {};   // shown by an empty two-state choice
  char heldText[25] = {};      // text set aside while an entry error is retyped
  int32_t heldError = {};
  CduOutputBlock block = {};

  // The rules of this engine's CDU type.
  const CduTypeTraits& Traits() const { return CduTraits(cduType); }
  bool Is(CduType t) const { return cduType == static_cast<uint8_t>(t); }

  // --- page files ---
  bool Load(const char* fileName);
  bool LoadPageList(const char* fileName);
  bool LoadPageFile(const char* pageName, CduPageRecord* page);
  // Reads one page file image: magic, then the body of its version.
  bool ReadPageFile(const uint8_t* data, size_t size, CduPageRecord* page);
  void Free();
  // The folder the files are looked up in (the display folder setting).
  void SetDisplayFolder(const char* folder);

  // --- tags, screen and stream ---
  void SetTag(int tag, uint8_t type, const void* data, int length);
  void ShowPage(int pageId);
  void ClearTagChanges();
  void ProcessTagChanges();
  void ApplyTag(int tag);
  void FormatPageFields();
  void SelectPage(int pageId);
  void SelectPageQuiet(int pageId);
  void ScreenCommand(int op, const char* chars, const uint8_t* attrs, int row, int first, int end);
  void EmitScreenDiff();
  void WriteText(const char* text, int column, int row, int colour, bool large, bool highlight);
  void ClearText(int column, int row, int count);
  void WriteAttributes(int count, int column, int row, int colour, bool large, bool highlight);
  void FillAttributes(uint8_t* attrs, int style, int colour, int count) const;
  const uint8_t* TagEntry(int tag) const;

  // --- frame step and keys ---
  void Update();
  void HandleKey(int code);
  void HandleKeyIfAny(int code);
  void HandleLetterKey(int n);
  void HandleDigitKey(int n);
  void HandleFunctionKey(int f);
  void HandleLineKey(int k);

  // --- scratchpad ---
  void ScratchpadCommand(int command, const char* text);
  void ClearScratchpad();
  void SetScratchpad(const char* text);
  void DrawScratchpad();
  void DrawMessageLine();
  void ResetScratchpadAttributes();
  bool CheckEntryComplete(char character);
  void FormatEntryMask(const char* mask, CduFormatKind kind, char* output) const;
  // FormatEntryMask over any text: the characters of source from the right.
  void LayIntoMask(const char* source, const char* mask, CduFormatKind kind, char* output) const;
  void TrimEntryText(char* text) const;
  void StartFieldEntry(CduTagRecord* field, int variant);
  void SetEntryError(int state);
  void SetEntryValues(int first, int second, const char* firstText, const char* secondText);
  void AcceptFieldEntry();
  void AcceptFreeEntry();
  void AcceptEntryOnKey();
  void DrawFieldEntry();
  void CopyFieldToScratchpad(const CduTagRecord& field, int variant);

  // --- in-field options ---
  void StartFreeEntry(int kind, int row, int column, int width, int value, const char* mask);
  void SetEntryOption1(bool on);
  void SetEntryOption2(bool on);
  void SetEntryOption3(bool on);
  void SetEntryOption4(bool on);
  void SetBlinkSuppress(bool on);
  void SetSlashToggle(bool on, uint8_t firstKey, uint8_t secondKey, int reference, int state);
  void SetSignToggle(int option);
  void SetLabelledEntry(bool on, const char* label, int reference, int gap);
  void SetToggleText(int state, int number);
  bool GetSlashToggle() const;
  int GetToggleState() const;
  int FrontMessageQueue0() const;
  int FrontMessageQueue2() const;

  // --- messages and lamps ---
  void EditMessages(int op, int id, const char* ownText);
  void PostFmcMessage(int id);
  void ClearFmcMessage(int id);
  void ClearMessage10();
  void SetMessageText(int id, const char* text);
  bool IsMessageQueued(int id) const;
  // Altitudes above it (ft) show as flight levels.
  void SetFlightLevelThreshold(int32_t feet) { transitionAltitude = feet; }
  void SetLamps(uint8_t mask, bool on);
  void SendLamps();

  // --- entry validation ---
  // value: the caller's value record of kCduValueRecordSize bytes.
  uint8_t ValidateEntry(const CduLineKeyRecord* record, const char* text, uint8_t* value);
  int ApplyEntryMask(char* output);

  // --- snapshot ---
  int Snap();
  // The snapshot record of the run-time state, and the state taken back from
  // one (kept within the engine's ranges); the FMC stages a restore in it.
  CduSnapRecord SnapState() const;
  void TakeSnapState(const CduSnapRecord& r);

  // --- field formatter ---
  void FormatTagField(CduPageRecord* page, int index);
  void FormatLatitude(int code, float value, char* text);
  void FormatLongitude(int code, float value, char* text);

  // --- entry parsers ---
  bool SplitSlashEntry(const char* text, char* left, char* right) const;
  bool ParseAltitudeEntry(const char* text, int* altitude) const;
  bool ParseSpeedAltitudeEntry(const char* text, float* speed, int* constraint, int* altitude,
                               int* altitude2) const;
  bool ParseSpeedAltitudePair(const char* text, int* speed, int* altitude) const;
  bool ParseSpeedOrAltitude(const char* text, int* speed, int* altitude) const;
  bool ParseSpeedMach(const char* text, int* speed, float* mach, uint8_t* flag) const;
  bool ParseCourseDistance(const char* text, int* course, float* distance) const;
  bool ParseAltitudeCourseDistance(const char* text, int* altitude, int* course, int* distance) const;
  bool ParsePlaceBearingDistance(const char* text, char* place, float* value) const;
  bool ParseTwoValues(const char* text, char* firstHead, float* firstValue, char* secondHead,
                      float* secondValue) const;
  bool ParseValueWithTail(const char* text, char* head, float* value) const;
  bool ParseSignedValue(const char* text, char* head, float* value) const;
  bool ParseDateEntry(const char* text, int* day, int* month, int* year) const;
  bool ParseLatLongEntry(const char* text, float* latitude, float* longitude) const;
  bool ParsePositionEntry(const char* text, float* latitude, float* longitude) const;
  bool ParseTimeEntry(const char* text, int* seconds) const;
  bool ParseLatitude(const char* text, float* latitude) const;
  bool ParseLongitude(const char* text, float* longitude) const;

  // --- text operations ---
  static void FillMaskCharacters(const char* mask, int width, char* output, char character);
  void ApplyJustification(char* text, uint8_t* attrs, int justification, int width) const;
  static void LowerToSmallFont(char* text, uint8_t* attrs, int width);
  static void OverlayMaskText(char* text, const char* staticText, int width);
  static void AlignOnDecimalPoint(char* text, const char* mask, int width, int flags);
  static void AlignOnSlash(char* text, const char* mask, int width);
  void ComposeLabelledText(const char* text, char* output) const;

 private:
  friend class CduFieldFormatter;
  bool ValidMessage(int id) const;
  int ShownQueue() const;
  // The kind of the entry being made: the active field variant's, else the free entry's.
  CduFormatKind EntryKind() const;
  int FreeEntryJustification() const;
  void PostKey(char letter);
  bool InFieldRules(int& code);
  bool InFieldRules17(int& code);
  bool InFieldRules14(int& code);
  bool InFieldRules13(int& code);
  void UpdateScratchpadOutput();
  bool SlashEntryOn(const CduTagRecord& f) const { return slashToggleOn && activeField == &f; }
  char SlashCharacter() const;
  bool AppendRecord(const uint8_t* record, int size);
  void AppendSmallRecord(uint8_t op, uint8_t value, int size);
  void FlushPendingRecords();
  void Terminate();
  void ApplyColourFlags(uint8_t* attrs, int count) const;
  int ChosenColour(int colour) const;
};

// Message-box caption of the engine's load errors.
constexpr const char* kCduMessageCaption = "SMcdu";
// A page list or page file that is there but cannot be taken (a folder, a
// pipe, too large, a link out of the display folder): its path and why.
constexpr const char* kCduPageListRefused = "Error #0002 in SMcdu, the cdu GCL list file[%s] is not read: %s";
constexpr const char* kCduPageFileRefused = "The CDU display file %s is not read: %s";
