#pragma once
// The Panel, Layout and WPD Panning dialogs preview their events on the
// running cockpit: they raise requests here, and the player's step turns them
// into the pulses of its block that the panel host acts on. The panel host
// reports back what the dialogs show: its panel list, the layout names of a
// panel-set file it read, and the geometry of a panel the author places.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/lesson_records.h"

struct LessonPlayerBlock;

constexpr int kPanelDefaultSizes = 5;

// One panel the panel host knows (the player's panel list, sorted by name).
struct LessonPanelEntry {
  std::string name, title;
  int32_t widths[kPanelDefaultSizes] = {}, heights[kPanelDefaultSizes] = {};
  int32_t sizeCount = 0;
  bool isVirtual = false;
};

// Written by the panel host after its frame; read by the player's next step.
struct LessonPanelHostReport {
  // Filled the first time the host has panels, then kept.
  std::vector<LessonPanelEntry> panels;
  // Latched when the host has read a panel-set file: its layout names.
  bool layoutNamesReady = false;
  std::vector<std::string> layoutNames;
  // The panel being placed by the author, while the host shows it so.
  std::string placedName;
  int32_t x = 0, y = 0, dx = 0, dy = 0, viewX = 0, viewY = 0;
  double scaleX = 0, scaleY = 0;
  bool placementEnded = false;  // latched: the placed panel's window is gone
  // The shown child panels from index start on: the index found, -1 none.
  int32_t (*nextShownPanel)(int32_t start, char* name, size_t size) = nullptr;
  // The named panel is up on the cockpit, however it was placed.
  bool (*panelShown)(const char* name) = nullptr;
};
extern LessonPanelHostReport QLPE_PanelHost;

// Module-wide requests of the open dialog; each is consumed by the next step.
struct LessonPanelRequests {
  // Panel dialog (the Layout dialog raises dialogOpened and panelChanged too).
  uint8_t dialogOpened = 0;  // capture the shown panels
  uint8_t panelChanged = 0;  // restore them
  uint8_t display = 0;
  uint8_t removal = 0;
  bool placementActive = false, editMode = false;
  bool placementSeen = false;  // the host has shown the panel for placing
  // The Panel dialog's working copy: kept after the dialog closes, so the
  // step after its Cancel still removes the panel it showed.
  QLPE_PanelPart panel{};
  void (*updatePosition)() = nullptr;  // the open dialog shows the placement
  // Layout dialog.
  bool layoutDialogOpen = false;
  QLPE_LayoutPart layout{};  // the Layout dialog's working copy
  uint8_t layoutFileRequest = 0, layoutNameRequest = 0;
  char layoutFile[255] = {};
  int32_t layoutWait = 0;  // steps the request has waited for the names
  void (*fillLayoutNames)(const std::vector<std::string>& names) = nullptr;
  // WPD Panning dialog: the author pans the panel by hand; a test plays.
  QLPE_WpdPanningPart* panning = nullptr;
  bool panningEdit = false;
  QLPE_WpdPanningPart* panningPlayed = nullptr;
  void (*panningEnded)() = nullptr;
};
extern LessonPanelRequests QLPE_PanelReq;

// Steps a layout-file request waits for the host's names before it is dropped
// (the host shows its own message for a file it cannot read).
constexpr int32_t kLayoutRequestWait = 20;

// The player's step for the open dialogs: requests into pulses, the placed
// panel's geometry into the working copy, layout names into the dialog, the
// panning test and the panning by hand.
void QLPE_PanelRequestsStep(LessonPlayerBlock* block);

// The entry of the player's list named so (letter case ignored); null none.
const LessonPanelEntry* QLPE_PanelListFind(std::string_view name);

// The Panel event's start: raises the display request.
uint8_t QLPE_PanelEvStart(QLPE_Event* event);
// The WPD Panning event's start for a test, and its stop: ended when the
// view was reached (the dialog's panningEnded hears of it), else stopped.
uint8_t QLPE_PanningEvStart(QLPE_WpdPanningPart* part);
void QLPE_PanningEvStop(bool ended);
// Starts placing the Panel dialog's panel on the cockpit.
void QLPE_PanelDlgPlacementOn();
// The Layout dialog's file: remembered and asked of the host.
void QLPE_LayoutDlgRequestFile(const char* file);
