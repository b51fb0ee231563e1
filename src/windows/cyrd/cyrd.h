#pragma once
// CYRD: the executive module that runs the panel library. At start-up it
// reads the main panel file and the panel-set configuration; every frame it
// carries out the panel and layout requests, takes one mouse entry, lets the
// lesson engine refuse it, runs the library's frame and hit test, and hands
// the frame's panel events to the panel clients.
#include <cstdint>
#include <string>
#include <vector>

#include "blocks/windows/clayout_output.h"
#include "blocks/windows/cyrd_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "windows/cyrd/cyrdcont.h"
#include "windows/yrda/config/config_set.h"
#include "windows/yrda/core/geometry.h"

// The panel and layout requests of a frame, copied from the lesson player
// and the layout editor.
struct CYRD_REQUESTS {
  uint8_t panLock, panelLock, inputFilter;
  uint8_t captureArrangement, restoreArrangement;
  uint8_t readLayoutFile, showLayout, showEditorLayout;
  char layoutName[kCyrdTextSize];
  char layoutFilePath[kCyrdTextSize];
  char panelName[kCyrdTextSize];
  uint8_t placePanel, hidePanel, destroyPanel, closeAll;
  int32_t x, y, width, height, viewX, viewY;
  double xFactor, yFactor;
  uint8_t floating, typeFlag, placedByLayout;
  uint8_t keepAspect;  // a floating panel resized by hand keeps its proportions
  uint8_t editMode;
  uint8_t editorActive;
  YRDA_CFGSET* editorConfig;  // the layout editor's configuration, or null
  uint8_t editorSaved;        // the editor wrote its set to savedSetPath
  char savedSetPath[kCyrdTextSize];
};

// The lesson engine as the host sees it: its flags, copied every frame, and
// the calls it takes. A call left null is left out.
struct CYRD_LESSON {
  uint8_t inputCapture;     // 1: presses are the lesson's
  uint8_t recording;        // keystrokes are recorded
  uint8_t lessonRunning;    // a lesson runs
  uint8_t cockpitFreed;     // the lesson lets the trainee use every panel
  uint8_t sequenceRunning;  // a keystroke sequence plays
  uint8_t traineeTurn;      // it waits for the trainee's keystrokes: the panels take the mouse
  uint8_t cursorMode;       // over panels: 1 the lesson's cursor, 2 the arrow, 0 no override
  YRDA_LTRB panRect;
  uint8_t panRequest;
  // 0 refuses the press (1) or release (2) at the screen point; action 3
  // reports a release done.
  int32_t (*filterPanelInput)(int32_t action, int32_t x, int32_t y);
  // One run of equal hotspot events.
  void (*recordKeys)(const char* panel, const char* hotspot, int32_t kind, int32_t count);
};

struct LessonPlayerBlock;
// The lesson player's panel requests and flags of a frame, copied from its block.
void CYRDtakeLessonBlock(const LessonPlayerBlock& b, CYRD_REQUESTS* r, CYRD_LESSON* l);

class CYRD : public CXEQ, public CSnapParticipant {
 public:
  CYRD(const char* name, XEQPreFrameCallback callback, int rateType, int phase);
  ~CYRD() override;

  int Run(int kind, double dt) override;
  int Snap() override { return 1; }

  int Init();
  int Frame();
  int Shutdown();
  void ReadInputs();

  static CYRD* Instance();

  // Inputs.
  int32_t mouseButton = 0;
  int8_t wheelNotches = 0;  // of a wheel entry, + away from the user
  int16_t mouseX = 0, mouseY = 0;
  uint8_t mouseAction = 0;
  void* mouseWindow = nullptr;
  uint8_t defaultLayoutPending = 0;
  YRDA_CFGSET layouts{};
  std::string panelFolder, panelFile, layoutFile, lessonFolder;
  int32_t screenWidth = 0, screenHeight = 0;
  uint8_t showDefaultLayout = 1;
  int32_t itemHeight = 0;
  int32_t windowPanning = 0;
  void* instance = nullptr;
  void* mainWindow = nullptr;
  YRDA_LTRB mainRect{};
  CYRD_REQUESTS requests{};
  // The layout editor's block, given by the editor when it starts; null without one.
  const CLAYOUTOutput* editorBlock = nullptr;
  uint8_t editorWasActive = 0;
  CYRD_LESSON lesson{};
  uint8_t snapRestored = 0, snapKeepPanels = 0;
  uint8_t filterSuspended = 0, navigatorRequest = 0;

  CYRD_OUTPUT output{};
  const YRDA_EVENT* currentEvent = nullptr;
  std::vector<char> layoutNames;  // kCyrdLayoutBufferSize once started
  std::vector<CYRD_PANELENTRY> panelTable;
  std::vector<YRDA_PANEL*> tablePanels;

 private:
  void Step();
  bool InputCheck();
  void Deliver();
  void Publish();
  void ReportToLesson();
  void ReadLayoutFile();
  // The library's own set read again when the editor saved the file it came from.
  void RereadOwnSet(const char* saved);
  void PutBackFloating(const char* name);
  // The floating panel's window rectangle, view and scale into the block.
  void ReportFloating(const char* name);
  int32_t CountPanels(const YRDA_PANEL* panel) const;
  void FillPanelTable(YRDA_PANEL* panel);
  void PanelTableEntry(YRDA_PANEL* panel);
  void SortPanelTable();

  CYRDCONT m_clients;  // owner of the client list
};

// The pre-frame callback.
void CYRDreadInputs();

// The two panels that drive a lesson, usable whatever the lesson locks: the
// instructor station's toolbar (HOLD, NEXT, FREEZE ...) and its quick panel.
constexpr const char* kCyrdLessonPanels[2] = {"IOSBAR", "IOSQUICK"};
// Panels a locked lesson still delivers events of.
constexpr const char* kCyrdLockFreePanels[5] = {"TITTLB", "TIBTLB", "TIFLCT", "TIRSFZ", "TIREPS"};

constexpr const char* kCyrdMsgLoadFailed = "YRDAload failed";
constexpr const char* kCyrdCaption = "Panel Host";
constexpr const char* kCyrdMsgLayoutOutside =
    "The layout file %s is outside the panel and lesson folders and is not read.";
