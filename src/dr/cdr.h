#pragma once
// The discrepancy-report module: the DR key (F4) opens the report form over
// the running simulation; a snapshot of that moment is stored with the report
// in the project's shared DR file. The form also browses, edits, deletes and
// undeletes the stored reports and extracts their snapshots.
#include <cstdint>
#include <string>

#include "blocks/dr/cdr_output.h"
#include "dr/dr_store.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "platform/dialog.h"

constexpr int kDrTextField = 255;
constexpr int kDrKey = 4;  // F4
constexpr char kDrSubsystemSeparator = '|';
constexpr size_t kDrSubsystemListMax = 248;
constexpr const char* kDrFormTemplate = "ABOUTBOX";
constexpr const char* kDrFileExtension = ".dr";

// The form's controls.
enum DrFormItem : int {
  kDrItemOk = 1,  // the dialog's own commands
  kDrItemEscape = 2,
  kDrItemCurrentRecord = 103,
  kDrItemText1 = 106,
  kDrItemAuthor = 107,
  kDrItemTestGuide = 108,
  kDrItemNumRecords = 114,
  kDrItemText2 = 115,
  kDrItemDocumentRef = 116,
  kDrItemProject = 117,
  kDrItemCreationDate = 119,
  kDrItemLastUpdate = 123,
  kDrItemVersion = 124,
  kDrItemPriorityGroup = 126,
  kDrItemDelete = 300,
  kDrItemGetSnap = 301,
  kDrItemPriorityNone = 500,  // to 503: none, high, medium, low
  kDrItemCancel = 555,
  kDrItemSubsystem = 779,
  kDrItemFirst = 15118,
  kDrItemNext = 15119,
  kDrItemPrevious = 15120,
  kDrItemLast = 15123,
  kDrItemDeletedMark = 18563,
  kDrItemFormTimer = 100,
};

class CDR : public CXEQ, public CSnapParticipant {
 public:
  explicit CDR(const char* name = "CDR@cDR");
  ~CDR() override;

  // 1 initialise: reads the module's settings; 2: opens the form when the DR
  // key was pressed. Returns 1.
  int Run(int kind, double dt) override;
  // Files of version 2 on hold nothing of it.
  int Snap() override;

  // Queues the form after the frame when the open request is set.
  void OpenEntryForm();
  // The form's dialog procedure.
  static intptr_t EntryFormProc(PlatformDialog* dialog, unsigned message, intptr_t wParam, intptr_t lParam);

  struct Inputs {
    char drFolder[kDrTextField];
    char snapFolder[kDrTextField];
    char project[kDrTextField];
    char subsystems[kDrTextField];
    uint8_t defaultSubsystem;  // 1-based, 0 none
    int32_t projectNumber;
    uint8_t openRequest;
    void* parent;
  } in{};
  CDROutput output{};

  // The settings read at initialisation.
  struct Settings {
    bool drOption = false;
    std::string subsystems;
    uint8_t defaultSubsystem = 0;
  } settings;

  // The store and the form's state while it is shown.
  DrStore store;
  PlatformDialog* form = nullptr;
  bool formDirty = false;
  bool formDisplaying = false;
  bool formBusy = false;
  int priorityId = kDrItemPriorityNone;
  int8_t defaultSubsystemIndex = -1;
  std::string tempSnapshot;  // path in the DR folder
  int lastError = 0;

  // The DR file's path: the DR folder, the stem of the project name, ".dr".
  std::string DrFilePath() const;

  // The form's steps (the dialog is the one shown).
  void InitForm(PlatformDialog* d);
  bool FillSubsystemList(PlatformDialog* d);
  // A form on a file nothing can be written to: its fields read-only, its
  // title saying why.
  void ShowReadOnly(PlatformDialog* d);
  // Whether the form holds typed text that is not stored.
  bool UnstoredText(PlatformDialog* d) const;
  void UpdateFormControls(PlatformDialog* d);
  void ShowRecord(PlatformDialog* d);
  DrRecord GatherForm(PlatformDialog* d) const;
  void Command(PlatformDialog* d, int id);
  void Changed(int id);
  void Close(PlatformDialog* d, intptr_t result);
  void DeleteTempSnapshot();
  void ReportError(PlatformDialog* d);
};

void CDRreadInputs();
// The form's template, as the form registers it.
PlatformDialogTemplate DrFormTemplate();
