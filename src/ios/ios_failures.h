#pragma once
// The instructor's failure page: the station's working table of named
// failure items (published every frame as the block's NamedItemTable), the
// grouped failure list with its pictures and colours, activate, deactivate,
// deactivate all, the condition editor that arms an item, the per-frame
// arming check and the flashing toolbar element.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "blocks/ios/cios_output.h"
#include "ios/failure_record.h"
#include "ios/ios_control.h"
#include "ios/named_item_loader.h"
#include "lib/control_tables.h"

class IosStation;
class ConfigReader;
class IosFailures;

// The settings of the failure items (section [INSTRUCTOR] of "options.dat"):
// whether the item files are read, what a double click does on an armed
// item, and whether the toolbar's lamp flashes while an item is active.
constexpr const char* kIosKeyFailureItems = "FAILURE_ITEMS";
constexpr const char* kIosKeyArmedDoubleClick = "ARMED_DOUBLE_CLICK";
constexpr const char* kIosKeyFailureFlash = "FAILURE_FLASH";
void IosReadFailureSettings(ConfigReader& options, IosFailures* failures);

// The failure page's modes.
enum IosFailureMode : int32_t {
  kFailOpen = 0,
  kFailFill = 1,
  kFailActivate = 2,
  kFailDeactivate = 3,
  kFailDeactivateAll = 4,
  kFailEditor = 5,
  kFailEditorAccept = 6,
  kFailEditorCancel = 7,
  kFailSelectionChanged = 8,
  kFailDoubleClick = 9,
  kFailRelease = 10,
};

// The commands of the page's buttons: activate, deactivate, deactivate all
// and the condition editor (modes 2 to 5).
constexpr int32_t kIosCmdFailActivate = 36;
constexpr int32_t kIosCmdFailDeactivate = 37;
constexpr int32_t kIosCmdFailClear = 38;
constexpr int32_t kIosCmdFailEditor = 39;
// currentPage while the condition editor is open, and its accept and cancel
// commands; numbers the station's own table leaves free (47-71 are the step
// pad's).
constexpr int32_t kIosFailEditorPage = 39;
constexpr int32_t kIosCmdFailEditorAccept = 51;
constexpr int32_t kIosCmdFailEditorCancel = 52;
// The toolbar's failure button: opens the page set on the failure page.
constexpr int32_t kIosCmdFailPage = 53;
// Feet to metres for an altitude condition in metres.
constexpr double kIosFeetToMetres = 0.3048037064;

// The pictures of the list's lines.
enum IosFailurePicture : int32_t {
  kPictureInactive,
  kPictureActive,
  kPictureArmed,
  kPictureGroupClosed,
  kPictureGroupOpen,
  kFailurePictures
};

// What the panel library draws for one line of the failure list.
struct IosListLook {
  int32_t kind = 0;        // 1: an item, red while active
  int32_t indent = 0;      // an item's line is indented
  int32_t alertLevel = 0;  // headings: 1 red (an item active), 2 amber (one armed)
  int32_t picture = -1;    // IosFailurePicture, -1 none
};

class IosFailures {
 public:
  explicit IosFailures(IosStation& station);

  // Installs a load into the working table (the settings' wish decides
  // whether the files are read at all); false when nothing was installed.
  bool Install(const NamedItemLoad& load);
  // Reads the two item files of the folder and installs them.
  bool LoadFiles(const std::string& folder);
  // Copies the working table over the block's.
  void Publish(CIOSOutput& out) const;

  int32_t Page(int32_t mode);
  void UpdatePage();
  void UpdateArming();
  // The item a line of the list shows, or -1 (with an error box).
  int32_t LineToItem(int32_t line);
  // The nearest listed, open heading at or before the record, or -1.
  int32_t FindOpenGroupAbove(int32_t item) const;
  // The number the loader entered under that exact name, or kIosNoNamedItem.
  int32_t FindItemNumber(const std::string& name) const;
  void BindControls();

  // The working table and its records in use.
  std::unique_ptr<NamedItemRecord[]> items;
  int32_t count = 0;
  int32_t listMode = 1;
  std::map<std::string, int32_t> nameMap;
  uint8_t itemsWanted = 0;
  int32_t selection = -1;  // the list's line
  int32_t firstVisible = -1;
  // A snapshot brought the items back: the next frame fills a shown list
  // again from where it is scrolled.
  bool restored = false;
  NamedItemRecord editBuffer{};
  IosListLook lineLooks[kIosNamedItems];
  int32_t armedDoubleClick = 1;
  uint8_t flashOption = 0;
  bool picturesLoaded = false;
  CFLASHER flasher;
  bool flasherMade = false;
  int32_t elementState = -1;
  bool pageShown = false;  // the page was shown in the last frame  // the toolbar lamp's state last set

  IosControl activateItemControl, deactivateItemControl, clearItemsControl, itemConditionsControl;
  IosControl speedCondControl, speedAboveControl, speedBelowControl, altCondControl, altAboveControl,
      altBelowControl, altRawUnitControl, altMetricControl, timeCondControl, timeAtLeastControl,
      timeMinutesControl, timeSecondsControl;

 private:
  bool Listed(int32_t i, bool* open) const;
  void Commit();
  void ShowEditor();
  void PollEditor();
  bool EditorShown() const;
  // A condition's typed threshold: a number within its limits (the speed's
  // and the altitude's settings), else a box and false.
  bool ThresholdTaken(int k, const FailureCondition& c, const std::string& text) const;
  void Box(const char* text, unsigned style) const;
  IosStation& s;
};
