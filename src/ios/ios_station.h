#pragma once
// The instructor station's logic, without windows: its page controls and
// hotspot bindings, the commands a press runs, the start-up guidance, the
// runway list and the publish step that writes CIOS::Output. The module
// (cios.h) feeds it the frame's inputs and a panel port over the panel
// library; the tests feed it a recording port.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "blocks/ios/cios_output.h"
#include "ios/field_definitions.h"
#include "ios/ios_control.h"
#include "ios/ios_failures.h"
#include "ios/ios_names.h"
#include "ios/ios_option_pages.h"
#include "ios/ios_option_values.h"
#include "ios/ios_options.h"
#include "ios/ios_settings.h"
#include "ios/step_pad.h"

struct NdbAirport;
struct NdbVhf;
struct NdbAdf;
class ConfigReader;

// The step dial's picture: rings about the centre (x and y radii) and the
// pointers' polygons about it, in the region's pixels.
struct IosDialPicture {
  IosPoint2 centre{0, 0};
  IosPoint2 radii[3] = {};
  int32_t rings = 2;
  std::array<IosPoint2, 5> pointers[3] = {};
  int32_t pointerCount = 1;
};

// The panel operations the station uses, on the panels of the panel library.
class IosPanelPort : public IosHotspotSink {
 public:
  virtual bool PanelShown(const char* panel) = 0;
  // Opens the panel at its own size centred in the area; false when there is none.
  virtual bool OpenCentred(const char* panel, int left, int top, int width, int height) = 0;
  // Opens the panel with its top-left corner at x, y (screen pixels) and the size.
  virtual bool OpenAt(const char* panel, int x, int y, int width, int height) = 0;
  // The mouse cursor on the screen; false when it is not known.
  virtual bool CursorPosition(int32_t*, int32_t*) { return false; }
  // The trainer is the application in front (or none is and its window shows).
  virtual bool StationInFront() { return true; }
  // The desktop's size in pixels; false when it is not known.
  virtual bool DesktopSize(int*, int*) { return false; }
  virtual void Close(const char* panel) = 0;
  virtual void SetModal(const char* panel, bool modal) = 0;
  // A hotspot's rectangle on the screen (left, top, right, bottom); false when there is none.
  virtual bool HotspotScreenRect(const char* panel, const char* hotspot, int rect[4]) = 0;
  virtual bool CursorOver(const char* panel) = 0;
  // Sets the hotspot's state; second, unless -1, is remembered with it.
  virtual void SetHotspotState(const char* panel, const char* hotspot, int32_t state, int32_t second) = 0;
  virtual void SetHotspotTooltip(const char* panel, const char* hotspot, const char* text) = 0;
  virtual void HotspotEnable(const char* panel, const char* hotspot, bool enable) = 0;
  virtual void SetText(const char* panel, const char* line, const char* text) = 0;
  virtual void ListClear(const char* panel, const char* list) = 0;
  virtual void ListAdd(const char* panel, const char* list, const char* text) = 0;
  virtual void ListSelect(const char* panel, const char* list, const char* text) = 0;
  // The selected line's text; false when none is selected.
  virtual bool ListSelection(const char* panel, const char* list, std::string* text) = 0;
  // True once per double click in the list.
  virtual bool TakeDoubleClick(const char* panel, const char* list) = 0;
  virtual bool NavigatorShown() = 0;
  virtual void ShowNavigator(bool shown) = 0;
  // The navigator's window is visible; the cursor lies inside it.
  virtual bool NavigatorWindowVisible() { return false; }
  virtual bool CursorOverNavigator() { return false; }
  // The external program: started by its path (no shell, no arguments),
  // whether it still runs, and its window brought forward (false when the
  // desktop offers no way); ended at the station's end.
  virtual bool StartProgram(const std::string&) { return false; }
  // True once when the last start failed after it was asked for, with why.
  virtual bool ProgramStartFailed(std::string*) { return false; }
  virtual bool ProgramRunning() { return false; }
  // A snapshot file chosen in the system's file dialog, kept in folder; the
  // dialog opens once the frame has ended and the answer (the chosen path,
  // empty when cancelled) is taken in a later frame.
  virtual void AskSnapshotFile(bool, const std::string&, const std::string&) {}
  virtual bool TakeSnapshotFileAnswer(std::string*) { return false; }
  virtual bool RaiseProgram() { return false; }
  virtual void EndProgram() {}
  // The library's one tooltip window: made or destroyed, whether it exists;
  // a panel's hotspot tooltips registered with it; the main panel's children.
  virtual void TooltipWindow(bool) {}
  virtual bool TooltipWindowExists() { return false; }
  virtual void AddPanelTooltips(const char*) {}
  virtual std::vector<std::string> RootPanels() { return {}; }
  // The step pop-ups: the window a shown panel is drawn in (null when it is
  // not shown) with the panel's origin in it and its scales; a draw
  // region's design rectangle (left, top, width, height); the panel's window
  // brought to the top; the dial's view made on the panel's window, moved
  // with it, begun (false when it cannot be drawn) and drawn and finished.
  virtual void* PanelPlacement(const char*, int* x, int* y, double* sx, double* sy) {
    *x = *y = 0, *sx = *sy = 1.0;
    return nullptr;
  }
  virtual bool DrawRegionRect(const char*, const char*, int[4]) { return false; }
  virtual void RaisePanel(const char*) {}
  virtual void CreateDialView(const char*, int, int) {}
  virtual void MoveDialView(const char*, void*, int, int, double, double) {}
  virtual bool BeginDialView(const char*) { return false; }
  virtual void DrawDial(const IosDialPicture&) {}
  // Whether a file of that name is in the folder.
  virtual bool FileExists(const std::string& folder, const std::string& name) = 0;
  // A box over the station's window; the answer (kIosAnswer...).
  virtual int MessageBox(const char* text, const char* caption, unsigned style) = 0;

  // The pages: whether a panel exists, its own size, where it is on the
  // screen (left, top, right, bottom; false when not shown).
  virtual bool PanelExists(const char* panel) = 0;
  virtual bool PanelSize(const char* panel, int* width, int* height) = 0;
  virtual bool PanelScreenRect(const char* panel, int rect[4]) = 0;
  // Every text line of the panel empty.
  virtual void ClearTexts(const char* panel) = 0;
  // Gives the keyboard focus to the panel's window and activates it.
  virtual void FocusPanel(const char* panel) = 0;
  // Edit fields: the panel's, in its order; a field's text (at most max
  // characters) and the library's focus and Enter flags.
  virtual std::vector<std::string> EditFields(const char* panel) = 0;
  virtual std::string EditText(const char* panel, const char* field, size_t max) = 0;
  virtual void SetEditText(const char* panel, const char* field, const char* text) = 0;
  virtual bool EditFocused(const char* panel, const char* field) = 0;
  virtual void ClearEditFocus(const char* panel, const char* field) = 0;
  // The focus, and with select the whole text selected.
  virtual void FocusEdit(const char* panel, const char* field, bool select) = 0;
  // True once per Enter typed in the field.
  virtual bool TakeEditEnter(const char* panel, const char* field) = 0;
  virtual void ShowEdit(const char* panel, const char* field, bool shown) = 0;
  virtual void EnableEdit(const char* panel, const char* field, bool enabled) = 0;
  // A character (below 0x10000) or a key (0x10000 and up: its low 16 bits).
  virtual void SendEditKey(const char* panel, const char* field, int32_t code) = 0;
  virtual void UndoEdit(const char* panel, const char* field) = 0;

  // The failure list (ios_failures.h): a line's look and picture, the
  // current line, the first line shown, the selection-change latch, the
  // list's enabling and focus; the pictures from the panel's draw objects.
  virtual void ListSetLook(const char*, const char*, int32_t, const IosListLook&) {}
  virtual int32_t ListCurrent(const char*, const char*) { return -1; }
  virtual void ListSetCurrent(const char*, const char*, int32_t) {}
  virtual int32_t ListTop(const char*, const char*) { return -1; }
  virtual void ListSetTop(const char*, const char*, int32_t) {}
  virtual bool TakeSelectionChange(const char*, const char*) { return false; }
  virtual void ListEnable(const char*, const char*, bool) {}
  virtual void FocusList(const char*, const char*) {}
  virtual bool LoadPictures(const char*, const char* const*, int32_t) { return false; }
  virtual void ReleasePictures() {}

 protected:
  ~IosPanelPort() = default;
};

// What the station's input stage copies every frame from the other modules.
struct IosInputs {
  uint8_t keyEsc = 0;
  uint8_t keyF1 = 0;             // starts or raises the external program
  uint8_t layoutEditorOpen = 0;  // F1 then belongs to the layout editor
  char layoutName[260] = {};     // the panel layout shown
  uint8_t keyBindingALatch = 0, keyBindingBLatch = 0;
  uint8_t panelKeyPending = 0;
  int32_t panelKeyCode = 0;  // 13 Enter, 27 Escape
  uint8_t engineFlag = 0;    // the engines run
  uint8_t envStateFlag = 0;  // on the ground
  uint8_t fccFlag = 0;       // an autopilot is engaged
  uint8_t flapGearFlag = 0;
  uint8_t fmcStartSnapFlag = 0;
  uint8_t fmcRepositionValid = 0;
  uint8_t snapRestoreDone = 0;
  uint8_t snapRestoreRefused = 0;  // with snapRestoreDone: the file was refused, nothing changed
  double envMass1 = 0, envMass2 = 0, envMass3 = 0;  // gross, zero-fuel, fuel; times the scale
  // The lowest and highest of each mass the environment takes, in the same
  // order, times the scale.
  double envMassLimits[3][2] = {};
  // The live values the first option-value page shows, times the scale.
  double optionEnvValues[kIosValueRows] = {};
  double adcAltitude = 0;
  double aeroAirspeed = 0, aeroMach = 0, aeroHeading = 0;
  double fmcReposition[8] = {};  // latitude, longitude, heading, -, altitude, speed, mass, -
  char fmcText1[10] = {}, fmcRunwayText[10] = {}, fmcText3[10] = {};
  int32_t fmcRotationSpeed = 0;  // kt; below 1 while the FMC has no take-off speeds
  const NdbAirport* nearestAirport = nullptr;
  int32_t ndbState = 0;
  // The last mouse entry the panel host took: the point in its window's
  // client pixels, 1 press or 2 release (0 none or a move), 0 left or 1
  // right button, the window; the panel set's design screen size.
  int32_t panelEventX = 0, panelEventY = 0, panelEventKind = 0, panelEventButton = 0;
  void* panelEventWindow = nullptr;
  int32_t designScreenWidth = 0, designScreenHeight = 0;
  // The lesson player's published state (IosReadLessonBlock): a lesson is
  // loaded; it waits paused; its segment starts with help; it may repeat
  // audio (flag 3), go to the next segment (4), restart the segment (7).
  uint8_t lessonLoaded = 0, lessonFreezeState = 0, lessonHelpStep = 0;
  uint8_t lessonFlag3 = 0, lessonFlag4 = 0, lessonFlag7 = 0;
  // A lesson locks or frees the toolbar's freeze (A) and fast-time (B)
  // buttons in the frame lessonHotspotLock is set.
  uint8_t lessonHotspotLock = 0, lessonHotspotLockA = 0, lessonHotspotLockB = 0;
  // A lesson's flight action, in its frame: the freeze, fast time, reset and
  // IRU alignment it asks for, and the take-off.
  uint8_t lessonOverride = 0;
  uint8_t lessonOverrideValues[5] = {};
};

struct LessonPlayerBlock;
// The input stage's copy of the lesson player's block; a null block (no
// player) is no lesson.
void IosReadLessonBlock(const LessonPlayerBlock* block, IosInputs* in);

// Answers of the station's boxes.
constexpr int kIosAnswerOk = 1;
constexpr int kIosAnswerYes = 6;
// The caption of the station's boxes.
constexpr const char* kIosBoxCaption = "Instructor station";
constexpr unsigned kIosBoxError = 0x10;
constexpr unsigned kIosBoxWarning = 0x30;
constexpr unsigned kIosBoxYesNo = 0x04;
constexpr unsigned kIosBoxInformation = 0x40;
// Told once the lesson has put back the state it was held in: a restored
// state starts frozen. The second while the lesson keeps FREEZE locked.
constexpr const char* kIosHoldReleasedNote =
    "HOLD released: the lesson goes on where it was held, with the aircraft put back as it was "
    "then.\nThe simulation stays frozen (FREEZE is lit): press FREEZE to fly on.";
constexpr const char* kIosHoldReleasedLockedNote =
    "HOLD released: the lesson goes on where it was held, with the aircraft put back as it was "
    "then.\nThe simulation stays frozen (FREEZE is lit), and the lesson keeps FREEZE locked: it "
    "flies on once the lesson frees FREEZE or ends.";
// Frames after the release of HOLD within which the lesson's restore comes.
constexpr int32_t kIosHoldRestoreFrames = 30;

// The airspeeds of the start-up guidance, kt: above the first the take-off
// roll has begun, below the second the aircraft is taken as stopped again.
constexpr double kIosGuidanceRollSpeed = 40.0;
constexpr double kIosGuidanceStopSpeed = 20.0;
// Frames the engine start request is held by the guidance.
constexpr int32_t kIosEngineStartFrames = 70;
// Frames a snapshot request is held.
constexpr int32_t kIosSnapshotRequestFrames = 2;
// Frames the ground reset waits for each restore of the preset snapshot; a
// restore that has not taken by then was refused, and the reset with it.
constexpr int32_t kIosPresetRestoreWait = 10;
// The ground reset without a preset snapshot to restore: the file, then why
// there is none.
constexpr const char* kIosGroundResetNoSnapshot =
    "GROUND RESET needs the preset snapshot %s, and there is none: %s\nNothing has changed: the trainer is "
    "as it was before.";
constexpr const char* kIosNoPresetNeverSaved =
    "START_SNAPSHOT_FRAME is 0, so the trainer saves none. A snapshot saved under that name in the "
    "snapshot folder is the one the reset restores.";
constexpr const char* kIosNoPresetYet = "it is saved at frame %d of the run, which has not come yet.";
constexpr const char* kIosNoPresetRemoved = "it could not be saved there, or it has been removed since.";
// Told once the ground reset (or the position preset) has restored the
// preset snapshot: a restored state starts frozen. The second while a lesson
// keeps FREEZE locked.
constexpr const char* kIosGroundResetNote =
    "GROUND RESET: the trainer is back where and as the preset snapshot was taken.\nThe simulation stays "
    "frozen (FREEZE is lit): press FREEZE to fly on.";
constexpr const char* kIosPresetNote =
    "POSITION PRESET: the aircraft stands at %s, with the rest of the trainer as the preset snapshot "
    "holds it.\nThe simulation stays frozen (FREEZE is lit): press FREEZE to fly on.";
constexpr const char* kIosFreezeLockedTail =
    "\nThe lesson keeps FREEZE locked: it flies on once the lesson frees FREEZE or ends.";
// The reset has acted but the snapshot could not be put back after it.
constexpr const char* kIosGroundResetHalfDone =
    "GROUND RESET has acted: the modules were reset (the FMC is back at its start, without a route), but "
    "the preset snapshot %s could not be restored after the reset. Press GROUND RESET again.";
// A value's limits as the range box and the lines under the mass fields
// give them: the lowest and the highest, each printed.
constexpr const char* kIosRangeFormat = "from %s to %s";
// The start snapshot's file, in the snapshot folder.
constexpr const char* kIosStartSnapshot = "start.snp";
// What a snapshot file name typed without an extension is given.
constexpr const char* kIosSnapshotExtension = ".snp";
// The box of a snapshot file chosen outside the snapshot folder (%s: the folder).
constexpr const char* kIosSnapOutsideFolder = "Snapshots are kept in %s: choose a file there.";
// The snapshot the FMC's waypoint alert saves and RESTORE brings back; its
// own file, so a flight never overwrites the start snapshot.
constexpr const char* kIosWaypointSnapshot = "waypoint.snp";
// The panel host's mouse event: a press, and the right button.
constexpr int32_t kIosPanelPress = 1;
constexpr int32_t kIosRightButton = 1;
// The quick panel: its size, and how long it stays open with the mouse away, s.
constexpr int32_t kIosQuickPanelWidth = 80;
constexpr int32_t kIosQuickPanelHeight = 106;
constexpr double kIosQuickPanelCloseSeconds = 5.0;
// The most hotspot bindings.
constexpr int32_t kIosMaxBindings = 255;
// The station's command numbers that this station carries out.
constexpr int32_t kIosCmdExit = 1;
constexpr int32_t kIosCmdPageSet = 3;
constexpr int32_t kIosCmdNavigator = 5;
constexpr int32_t kIosCmdExitPageEnd = 9;
constexpr int32_t kIosCmdExitPageBack = 10;
constexpr int32_t kIosCmdPagesAccept = 11;
constexpr int32_t kIosCmdPagesCancel = 12;
constexpr int32_t kIosCmdPagesAcceptB = 13;
constexpr int32_t kIosCmdRunwayList = 32;
constexpr int32_t kIosCmdRunwayTake = 33;
constexpr int32_t kIosCmdRunwayCancel = 34;
constexpr int32_t kIosCmdAirportEditor = 30;
constexpr int32_t kIosCmdNavaidEditor = 31;
constexpr int32_t kIosCmdRefAirportEditor = 35;
constexpr int32_t kIosCmdPositionPreset = 79;
constexpr int32_t kIosCmdSnapshotPage = 2;
constexpr int32_t kIosCmdProgram = 4;
constexpr int32_t kIosCmdSnapRestore = 6;
constexpr int32_t kIosCmdSnapSave = 7;
constexpr int32_t kIosCmdSnapClose = 8;
constexpr int32_t kIosCmdSlot1 = 72;  // to 76: slots 1-5
constexpr int32_t kIosCmdSlotFiles = 77;
constexpr int32_t kIosCmdSlotClose = 78;
// The step pop-ups' operations besides their buttons' commands
// (kIosStepClose, kIosStepMinus, kIosStepPlus).
constexpr int32_t kIosStepOpen = 0;
constexpr int32_t kIosStepFrame = 1;
// The position preset: its file in the snapshot folder, the file's section
// and key, and the snapshot it restores from the second snapshot folder.
constexpr const char* kIosPresetFile = "position.ini";
constexpr const char* kIosPresetSection = "POSITION";
constexpr const char* kIosPresetKey = "AIRPORT";
constexpr const char* kIosPresetSnapshot = "preset.snp";
constexpr size_t kIosPresetIdent = 6;

// Where a panel of w x h goes centred in the area (left, top, width,
// height): its top-left corner, the halves cut toward zero.
struct IosPoint {
  int x, y;
};
inline IosPoint IosCentre(int left, int top, int width, int height, int w, int h) {
  return {left + (width - w) / 2, top + (height - h) / 2};
}

// The page argument of a press: the number from the hotspot name's sixth
// character on (blanks, a sign, digits); 0 when there is none.
int32_t IosPageArgument(const char* hotspot);
// The command that carries its page argument in the hotspot name.
constexpr int32_t kIosCmdKeyboard = 15;

// The value editors: their types are the commands that open them and the
// value of currentPage while they are open.
enum IosEditorMode : int32_t {
  kIosEditorOpen = 0,
  kIosEditorPoll = 1,
  kIosEditorAccept = 2,
  kIosEditorCancel = 3,
  kIosEditorClose = 5
};
constexpr int32_t kIosPageSetOpen = 3;  // currentPage with the page set open and no editor
// The key value of a position: a character, or a key (0x10000 and up) in the
// panel library's key codes; -1 for Enter, Cancel and positions outside 0-45.
int32_t IosKeyValue(int32_t position);
// Mass field 3 is left empty when the pages open with less fuel than this.
constexpr double kIosFuelShownFrom = 0.0;

// One value field of the pages: its name, the editor type that edits it
// (its editor button is the name with kIosEditorSuffix, when it has one) and
// the limit it is checked against (kIosLimits: none).
struct IosValueField {
  const char* name;
  int32_t editorType;
  bool editorButton;
  int32_t limit;
};

class IosStation {
 public:
  // The block the station publishes; zeroed here.
  explicit IosStation(CIOSOutput& output);
  ~IosStation();
  IosStation(const IosStation&) = delete;
  IosStation& operator=(const IosStation&) = delete;

  // Start-up: the settings, then the publish step (the first frame's seeding).
  void LoadSettings(ConfigReader& config, const IosFolders& folders);
  // Start-up: the field definitions (the field file's sections).
  void LoadFieldDefinitions(ConfigReader& fields);
  // Initialisation: resets and binds the hotspots.
  void Init(IosPanelPort& panels);
  // One frame after the input stage: the frame step, the binding update and
  // the publish step.
  void Frame(IosPanelPort& panels, double dt);
  void Terminate();

  // Presses and releases from the panel host; true when a binding of that name exists.
  bool OnHotspotPressed(const char* hotspot);
  bool OnHotspotReleased(const char* hotspot);
  void Command(int32_t command);

  // The pieces of a frame, in their order.
  // The navigator hides itself once the cursor stayed away from it for the
  // delay of its field definition.
  void AutoHideNavigator();
  void FrameStep();
  void UpdateBindings();
  void PublishOutput();
  void UpdateGuidance();
  void GuidanceReferenceRunway();
  // The exit page: mode 0 the lesson pulse for one frame; 1 closes the page
  // and asks to end the program; 2 only closes it.
  void ExitPageAction(int32_t mode);
  void OpenExitPage();
  // After the desktop's size changed, with the station in front: the open
  // page set and pop-ups placed again in the instructor area.
  void RecentrePanels();
  void RunwayListKeys();
  void UpdateQuickPanel();
  // Tooltips: the toolbar's always, every panel's while tooltipControl is on.
  void UpdateTooltips();
  // The runway list: mode 0 open, 2 take, 3 cancel; the list's result
  // (0 open or nothing taken, 1 taken, 2 cancelled).
  int32_t RunwayList(int32_t mode);
  void ToggleNavigator();
  // Moves the aircraft for the request's frames: position (deg; kIosNoPosition
  // keeps it), altitude (ft; kIosNoAltitude keeps it), heading (deg) and
  // airspeed (kt; kIosNoPosition keeps them).
  void RequestReposition(double latitude, double longitude, double altitude, double heading, double speed);

  // The page set: mode 0 open, 2 accept (0 when the active field is
  // refused), 3 cancel.
  int32_t PageSet(int32_t mode);
  int32_t PollPageSet();
  // The field check: 1 accepted, 0 refused. Null panel: the shown page;
  // null or empty name: the active field.
  int32_t CommitField(const char* panel, const char* field);
  bool CheckFieldChange();
  int32_t CheckIntRange(int32_t value, double minimum, double maximum, const char* label);
  int32_t CheckRealRange(double value, double minimum, double maximum, const char* label);
  int32_t OpenEditor(int32_t type, const std::string& title, const std::string& unit);
  int32_t MassEditor(int32_t mode, const std::string& title = {}, const std::string& unit = {});
  int32_t WeatherEditor(int32_t mode, const std::string& title = {}, const std::string& unit = {});
  int32_t KeyboardKey(int32_t position);

  // Reposition lookups (ios_reposition.cpp): 1 found, 0 not; entryValid
  // takes the result. The identifier is trimmed of its line end and
  // upper-cased in place. An airport found only as a waypoint (with
  // waypoints accepted) gives 1 and leaves the record as it was.
  int32_t LookupAirport(std::string& ident, NdbAirport* record);
  // A VHF navaid fills vhf, else an ADF station adf; else the waypoint rule.
  int32_t LookupNavaid(std::string& ident, NdbVhf* vhf, NdbAdf* adf);
  // The runway presets of an airport into the table and the runway list;
  // their count (0 also when the file cannot be read, with a box).
  int32_t LoadRunwayPresets(const std::string& ident);
  // The identifier editors (types 30, 31 and 35) and the position preset
  // (mode 0 open, 1 OK, 2 close).
  int32_t AirportRepositionEditor(int32_t mode);
  int32_t NavaidRepositionEditor(int32_t mode);
  // The navaid editor's fields the instructor has not changed follow the
  // aircraft, once per frame while it is open.
  void RefreshNavaidFields();
  // The text the navaid editor's field i shows of the aircraft's state.
  std::string NavaidFieldText(int i) const;
  int32_t RefAirportEditor(int32_t mode);
  int32_t PositionPreset(int32_t mode);
  // The preset's move: now, or once the ground reset has restored the preset
  // snapshot.
  void PresetMoveNow();
  // The ground reset (ios_ground_reset.cpp): the preset snapshot restored,
  // the modules' reset switch for one frame, the snapshot restored again (the
  // reset would otherwise clear what it holds). Nothing acts before the file
  // has been restored once, so a refused file changes nothing.
  void StartGroundReset(bool presetMoveAfter);
  void GroundResetStep();
  // The snapshot pages (ios_snapshot_pages.cpp): the file page by mode
  // (2 open, 6 restore, 7 save, 8 close) and the slot page by code (6
  // restore, 7 save, 72-76 a slot, 77 back to the file page, 78 close).
  void SnapshotFilePage(int32_t mode);
  // The file dialog's answer: the chosen file's path, empty when cancelled.
  void SnapshotFileChosen(const std::string& path);
  // The external program's control each frame, and command 4 (or F1): starts
  // the configured program, or brings a running one forward.
  void UpdateProgramControl();
  // The lesson-player controls each frame (ios_lesson_controls.cpp): which
  // are usable and how their lamps look follows the player's state.
  void UpdateLessonControls();
  // The publish step's lesson commands and the lesson's flight action.
  void PublishLessonControls();
  // A loaded lesson at its help step has the program's button, when the
  // setting gives it the button.
  bool LessonHoldsProgram() const {
    return in.lessonLoaded && settings.lessonHelpHoldsProgram && in.lessonHelpStep;
  }
  // The cursor pop-up: opened beside the mouse while a lever is pressed,
  // closed by its two controls.
  void TogglePopupNearCursor();
  void ClosePopupOnControls();
  void StartOrRaiseProgram();
  int32_t SnapshotSlotPage(int32_t code);
  // The step pad and the step dial (ios_step_popups.cpp): op kIosStepOpen
  // opens one with the counters (kept by the caller while it is open) next
  // to the anchor panel; kIosStepFrame is its frame (while shown: dragging,
  // and the dial's pointers, picture and steps); kIosStepClose closes it;
  // the pad's counter commands step (step 1) or reset (0) a counter. Mode:
  // the pad's counters (1: the first, 2: two, else three); type: the dial's
  // pointers (1-3). Nothing without the pop-up's panel.
  void StepPad(int32_t op, int32_t step, int32_t mode, const StepCounters* counters, const char* anchor);
  void StepDial(int32_t op, int32_t step, int32_t type, const StepCounters* counters, const char* anchor);
  // The identifier of the database airport exactly at the position; empty when none.
  std::string AirportAtPosition(double latitude, double longitude);
  void RefreshLiveFields();
  // A restored snapshot: frozen, no form of the station open or modal
  // (ios_restore.cpp).
  void AfterRestore();
  // The mass the one typed (0 gross, 1 zero-fuel, 2 fuel) derives, written
  // on the weight pages (ios_masses.cpp).
  void DeriveMasses(const std::string& page, int typed);
  // The page set's values as it opened, given back by CANCEL
  // (ios_page_undo.cpp).
  void KeepPageValues();
  void TakeBackPageValues();
  // The first of the pages 0-5 shown; empty when none.
  std::string FindShownPage();
  void SetPanelModal(const std::string& panel, bool modal);
  void SetPagesModal(bool modal);
  // Opens a pop-up centred over the station's page area; false when it
  // does not open.
  bool OpenInArea(const char* panel);
  void CloseAllPages();
  void FocusField(const std::string& panel, const std::string& field);
  void InitPanelFields(const std::string& panel);
  // A page's optional controls as the field definitions say; 0 for no page.
  int32_t SetUpPageControls(const std::string& panel);
  // Bound buttons named by a generic field definition's label take its text,
  // and are disabled (not usable) or hidden (not enabled). With a hotspot,
  // only that one, its text on line (its own name's line when null).
  void ApplyFieldDefinitions(const std::string& panel, const char* hotspot, const char* line);
  const IosOptionEntry& Field(int32_t n) const { return fields[n]; }
  std::string GetActiveFieldText(const std::string& panel);
  static std::string PageName(int n);
  static std::string PageButton(int n);
  static const IosValueField* ValueField(const std::string& name);
  // The number editor's title and unit lines for an editor type.
  std::string EditorTitle(int32_t type) const;
  std::string EditorUnit(int32_t type) const;

  // Binding registration; 1 when added or already there, 0 when the table is full.
  int32_t Bind(const char* hotspot, int32_t kind, IosControl* control, int32_t value);
  // An optional feature's binding: absent, its hotspot is hidden and
  // disabled and nothing is bound; present but not enabled, it is bound and
  // disabled.
  void BindOption(const char* hotspot, int32_t kind, IosControl* control, int32_t value, IosOption option);
  void SetUpBindings();
  // Disables the hotspots the item groups name, and gives the exit and
  // guidance buttons their first looks.
  void ApplyItemGroups();
  const IosBinding* Binding(int32_t i) const {
    return i >= 0 && i < bindingCount ? bindings[i].get() : nullptr;
  }
  int32_t BindingCount() const { return bindingCount; }

  CIOSOutput& out;
  IosSettings settings;
  IosInputs in;
  IosPanelPort* panels = nullptr;
  int32_t requestFrames = 1;
  int32_t pageArgument = 0;

  // Controls by role.
  IosControl guidanceControl, autoflightCommandControl, engineCommandControl, fastTimeControl, freezeControl,
      iruCommandControl, lessonLoadedControl, quickPanelControl, quickSwitchA, quickSwitchB, quickSwitchC,
      quickAllControl, restoreControl, repositionControl, envLockedControl, simSwitch876Control,
      tooltipControl, programControl, popupCloseControlA, popupCloseControlB, auxPulseControl, iruPageControl,
      exitPageControl;
  // The lesson-player controls: PAUSE (and resume), HOLD, NEXT (B), RESTART
  // (C), repeat AUDIO (D); F is the resume pulse. E is usable and locked
  // like the others but has no button: no command of the player answers it
  // and its byte of the block stays reserved, so a button would do nothing.
  IosControl lessonFreezeControl, lessonHoldControl, lessonControlB, lessonControlC, lessonControlD,
      lessonControlE, lessonControlF;
  int32_t lessonPauseTooltipShown = -1;
  // HOLD was on last frame; frames left to await the lesson's restore of the
  // held state after the release; the lesson locks FREEZE.
  bool lessonHoldWasOn = false, lessonFreezeLocked = false;
  int32_t lessonHoldReleaseFrames = 0;
  // The desktop refused to bring the program's window forward: said once.
  bool programRaiseRefusedShown = false;
  IosControl groundSwitch[5];  // A-E
  // The slot page's buttons: the first SNAPSHOT_SLOTS shown.
  IosControl snapshotSlotControls[kIosSnapshotSlots];
  // The option pairs of page 1: each pair's on and off buttons.
  IosControl leverTraineeControl, leverAutoControl, optionBOnControl, optionBOffControl;
  // Published as stationFlag882 (the trainee works the levers), panelCommand
  // (they follow the aircraft) and stationFlag881.
  uint8_t stationFlag882 = 1, panelCommandFlag = 0, stationFlag881 = 0;
  IosFieldDefinitionTable fields{};

  // Request counters, frames left.
  int32_t weatherSetFrames = 0, engineCommandFrames = 0, lessonPulseFrames = 0, mass1SetFrames = 0,
          mass2SetFrames = 0, mass3SetFrames = 0, repositionFrames = 0, restoreRequestFrames = 0,
          saveRequestFrames = 0, navigatorRequestFrames = 0, itemPulseFrames = 0, exitRequestFrames = 0,
          furtherValueFrames = 0;
  bool firstFrame = true;
  // Frames since the start, up to the preset snapshot's frame and one.
  uint32_t frameCounter = 0;
  // Immediate mode: the pages open on the first frame and when the layout changes.
  bool pageSetFirstOpen = true;
  std::string layoutNameSeen;
  // The mass limits' texts last shown (gross, zero-fuel, fuel).
  std::string massLimitTexts[3];

  // The start-up guidance.
  int32_t pageMode = 0;
  int32_t guidanceShownMode = -1;
  int32_t currentPage = -1;
  uint8_t guidanceRestored = 0, repositionPending = 0;
  // The position preset's airport, moved to once the preset snapshot is
  // restored (the restore would otherwise put the aircraft back where the
  // snapshot was taken).
  struct PresetMove {
    double latitude = 0, longitude = 0, elevation = 0;
    std::string airport;
  } presetMove;
  bool presetMoveAfterReset = false;
  // The ground reset under way (kGroundReset* of ios_ground_reset.cpp),
  // the frames left in its stage, the press seen last frame, the modules'
  // reset switch of this frame and the page set to open again after it.
  int32_t groundResetStage = 0;
  int32_t groundResetWait = 0;
  bool groundResetWasOn = false;
  uint8_t moduleReset = 0;
  bool groundResetReopen = false;
  uint8_t aeroCommandAFlag = 0, aeroCommandBFlag = 0;
  int32_t runwayListResult = 0;
  uint8_t stationBytes[4] =
      {};  // published as stationFlag368, namedItemFlag1, namedItemFlag2, stationFlag366

  // The runway presets of the airport last loaded.
  std::array<RunwayPreset, kIosRunwayPresets> runwayPresets{};
  int32_t runwayPresetCount = 0;
  char chosenRunwayPreset[10] = {};
  char repositionIdent[20] = {};
  // The navaid editor's identifier the station last showed: a different one
  // on accept moves the aircraft.
  std::string navaidIdentSeen;
  // Accepts identifiers that only a waypoint has.
  uint8_t acceptWaypoints = 1;
  // 1 while the slot page serves a restore, 0 a save.
  int32_t slotMode = 0;
  // A snapshot file dialog is open; it serves a save (else a restore).
  bool fileDialogOpen = false, fileDialogSave = false;

  // The step pop-ups: their logic, whether the pop-up is being dragged and
  // where it was taken (its corner less the press point).
  IosStepPad stepPad;
  IosStepDial stepDial;
  std::string stepPadAnchor, stepDialAnchor;
  bool stepPadDragging = false, stepDialDragging = false;
  IosPoint stepPadGrab{0, 0}, stepDialGrab{0, 0};

  // The quick panel.
  double quickOutsideTime = 0;
  bool quickFlashing = false, quickNavigatorHidden = false, quickFirstRun = true;
  bool quickWasOn[4] = {};
  // The tooltips.
  bool tooltipsShown = false, toolbarTooltipsAdded = false;

  double frameDt = 0;
  // The navigator: how long the cursor has been away from it, and whether
  // the pages hid it (they give it back when they close).
  double navigatorHideTimer = 0;
  bool navigatorHiddenByStation = false;

  // The pages: the field with the instructor's attention and the field an
  // editor writes back to; 0 while a refused entry is pending.
  std::string activeField, editField;
  int32_t entryValid = 1;
  // Field name to 1 while it shows the station's value, 0 once changed.
  std::map<std::string, int32_t> pageNames;
  std::map<std::string, std::string> editTexts;
  std::map<std::string, int32_t> panelEntries;
  std::string currentPageButton, currentPagePanel;
  int32_t lastTabIndex = -1;
  IosControl pageSelector[kIosPages];
  IosControl popupEntryControl;
  // The last accepted texts: per value field, and the editors' entry fields.
  std::map<std::string, std::string> lastFieldTexts;
  std::string pressureText;
  // The desktop size the open panels were last placed for.
  int desktopSeen[2] = {0, 0};
  std::string lastEntryTexts[4];
  int32_t shownMass[3] = {};
  std::string refusedField, refusedText;
  // The field ("panel.field") whose refused letters a box has told this visit.
  std::string numberRefusedField;
  // What the page set may change, as it opened; kept while it is open
  // outside immediate mode.
  struct IosPageValues {
    bool kept = false;
    int32_t tableA[6] = {}, tableB[6] = {}, tableC[6] = {};
    int32_t weatherInt = 0;
    double inHg = 0, hPa = 0, pa = 0, zeroFuel = 0, fuel = 0;
  } pageValuesAtOpen;
  bool entryFresh = false;  // the keypad's entry still holds the value it opened with
  int32_t popupApplied = -1;
  std::map<std::string, int32_t> elementStates;
  std::map<std::string, std::string> definitionTexts;
  std::string popupAppliedPage;

  // The named failure items and their page.
  IosFailures failures{*this};
  // The option tables' switches and their pages.
  IosOptionSwitches options;
  IosOptionPages optionPages{*this};
  IosOptionValuePages optionValues{*this};

  // The station's snapshot record (ios_snapshot.cpp): saves, or restores
  // when the file's record is sound; always 1.
  int Snap();

 private:
  bool Shown(const char* panel) const { return panels && panels->PanelShown(panel); }
  void TakeRunwayPreset(const RunwayPreset& p, bool reference);
  void PlaceStepPopup(const char* panel, const std::string& anchor);
  void DropStepPopup(const char* panel, IosPoint grab);
  void IdentEditorOpen(bool reference);
  // An open identifier editor's cancel, close and frame poll; focus: a
  // field taken by the mouse also takes the keyboard focus.
  int32_t IdentEditorStep(int32_t mode, int32_t (IosStation::*editor)(int32_t), bool focus = false);
  void IdentEditorClose();
  void IdentEditorCancel();
  // Closes an editor's pop-up, back on the pages when they are shown (true).
  bool CloseEditorPopup(const char* panel);
  // What the frame's keys ask of an open editor: kIosEditorAccept (Enter),
  // kIosEditorCancel (Escape), 0 for another panel key (taken, nothing
  // done), -1 for none.
  int32_t EditorKeyMode() const;
  std::string OfferedIdent() const;
  // The preset file with the identifier as its one value.
  void WritePresetFile(const std::string& folder, const std::string& ident);
  void GuidanceLook(int32_t state, int32_t second, const char* tooltip);
  void GroundSwitches();
  // Ground switches A-C: their presses and their flags.
  void GroundSwitchesABC();
  // The limits under the mass fields of the pages, when they change.
  void UpdateMassLimits();
  // Asks the snapshot module to save or restore a file of the snapshot
  // folder: the file's name and the request's counter.
  void RequestSnapshot(const char* file, int32_t* counter);
  void PageSelection();
  void FieldWalk(const std::string& page);
  void PopupEntry(const std::string& page);
  void PageOptions(const std::string& page);
  // Sets an element's state when it differs from the one last set.
  void ShowElement(const std::string& panel, const char* element, int32_t state);
  int32_t CommitValue(const std::string& page, const std::string& field, double v);
  void WriteField(const std::string& page, const char* field, const std::string& text);
  void NumberEditorClose();
  void NumberEditorCancel();
  // The keypad of the mass and weather editors: its titles, the shown
  // page's value in its one entry (false without a shown page), and the
  // page its accept writes to (without one the keypad just closes).
  // The frames left of a mass's request (0 gross, 1 zero-fuel, 2 fuel).
  int32_t& MassSetFrames(int i) { return i == 0 ? mass1SetFrames : i == 1 ? mass2SetFrames : mass3SetFrames; }
  void NumberEditorTitles(const std::string& title, const std::string& unit);
  bool NumberEntryFromPage();
  std::string NumberEditorPage();
  // The keypad's cancel and close, and the frame's Enter and Escape handed
  // to the editor; false when none of them came.
  using NumberEditorFn = int32_t (IosStation::*)(int32_t, const std::string&, const std::string&);
  bool NumberEditorKeys(int32_t mode, NumberEditorFn editor);
  bool FurtherValueChange(const std::string& page);
  bool RefuseNumber(const std::string& page, const std::string& field, const std::string& last,
                    unsigned icon = kIosBoxWarning);
  void ResetFieldState();
  bool CanLeaveField(const char* hotspot);
  double MassIn(double v) const;

  std::array<std::unique_ptr<IosBinding>, kIosMaxBindings> bindings;
  int32_t bindingCount = 0;
  bool bindingFullWarned = false;
};
