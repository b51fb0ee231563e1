#include "ios/ios_station.h"

#include <cmath>
#include <cstring>

#include "exec/config_reader.h"
#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "ios/ios_names.h"
#include "ios/ios_values.h"
#include "ndb/finders.h"
#include "ndb/records.h"

namespace {

constexpr double kInHgToHpa = kIosInHgToHpa;
constexpr double kInHgToPa = kIosInHgToPa;
constexpr double kKgToLb = kIosKgToLb;
double Round(double v) { return IosRound(v); }
double SignedRound(double v) { return IosSignedRound(v); }

uint8_t On(const IosControl& c) { return c.IsOn() ? 1 : 0; }

// A step pad counter button's command.
bool IsStepCommand(int32_t command) {
  for (int k = 0; k < 3; ++k)
    if (command == kIosStepMinus[k] || command == kIosStepPlus[k]) return true;
  return false;
}

// The block is packed: its masses are written by name, never through a pointer.
void SetMass(CIOSOutput& o, int i, double v) {
  if (i == 0)
    o.massValue1 = v;
  else if (i == 1)
    o.massValue2 = v;
  else
    o.massValue3 = v;
}

// The per-step look of the guidance button: the hotspot's state and second
// value, and its tooltip.
struct GuidanceLook {
  int32_t state, second;
  const char* tooltip;
};
constexpr const char* kTipStart = "Start the engines";
constexpr const char* kTipRestore = "Restore the start situation";
constexpr const char* kTipRunway = "Choose the departure runway";
constexpr const char* kTipTakeoff = "Brakes off: take off";
constexpr const char* kTipRolling = "Take-off roll";
constexpr const char* kTipFly = "Flying: choose the reference runway";

constexpr const char* kRunwayListTitle = "Runways of %s";
constexpr const char* kBoxCaption = "Instructor station";
constexpr const char* kBindingsFull = "The hotspot %s is not bound: the station binds at most %d hotspots.";
constexpr const char* kProgramNotStarted = "The program %s could not be started: %s";
constexpr const char* kProgramNotRaised =
    "The program runs already. This desktop does not let the trainer bring its window forward: switch to it "
    "there.";
constexpr const char* kNoTakeoffSpeeds =
    "The FMC has no take-off speeds: the aircraft will not rotate by itself. Enter V1, VR and V2 on the "
    "TAKEOFF REF page, or rotate by hand.";
constexpr const char* kChooseRunway = "Choose a runway in the list first.";
constexpr const char* kRestartQuestion = "The aircraft is flying. Restore the start situation?";

}  // namespace

int32_t IosPageArgument(const char* hotspot) {
  if (!hotspot || std::strlen(hotspot) < 6) return 0;
  const char* p = hotspot + 5;
  while (*p == ' ' || *p == '\t') ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  int64_t v = 0;
  while (*p >= '0' && *p <= '9' && v < 100000000) v = v * 10 + (*p++ - '0');
  return static_cast<int32_t>(negative ? -v : v);
}

IosStation::IosStation(CIOSOutput& output) : out(output) { std::memset(&out, 0, sizeof out); }

IosStation::~IosStation() = default;

void IosStation::LoadSettings(ConfigReader& options, const IosFolders& folders) {
  IosReadSettings(options, folders, &settings);
  requestFrames = 1;
  stationFlag882 = settings.traineeLevers ? 1 : 0;
  panelCommandFlag = settings.traineeLevers ? 0 : 1;
  IosReadFailureSettings(options, &failures);
  failures.LoadFiles(folders.data);
  optionPages.folder = folders.data;
  optionPages.Load(options);
  optionValues.Load(options);
  PublishOutput();
}

void IosStation::LoadFieldDefinitions(ConfigReader& c) {
  IosLoadFieldDefinitions(c, &fields);
  // Ground switches A-D by their definitions 258-261, E by its own.
  for (int i = 0; i < 4; ++i) settings.groundSwitchFitted[i] = IosFieldUsable(fields[kIosFieldGroundA + i]);
  settings.groundSwitchFitted[4] = IosFieldUsable(fields[kIosFieldGroundE]);
  optionPages.OverrideCountA(fields[kIosFieldOptionPageA]);
}

void IosStation::Init(IosPanelPort& port) {
  panels = &port;
  aeroCommandBFlag = 0;
  restoreRequestFrames = saveRequestFrames = 0;
  guidanceShownMode = -1;
  currentPage = -1;
  restoreControl.enabled = 0;
  repositionFrames = 0;
  aeroCommandAFlag = 0;
  bindingFullWarned = false;
  // The fields the pages check and commit.
  pageNames.clear();
  for (const char* f :
       {kIosMassField1, kIosMassField2, kIosMassField3, kIosLayerAltitudeField, kIosLayerDirectionField,
        kIosLayerSpeedField, kIosSurfaceDirectionField, kIosSurfaceSpeedField, kIosIsaField, kIosInHgField,
        kIosHpaField, kIosHpaEntryField, kIosPaField, kIosFurtherValueField})
    pageNames[f] = 0;
  for (const char* f : kIosEntryFields) pageNames[f] = 0;
  lastFieldTexts.clear();
  pressureText.clear();
  for (std::string& t : lastEntryTexts) t.clear();
  activeField.clear();
  editField.clear();
  entryValid = 1;
  lessonControlF.SetState(0);
  lessonPauseTooltipShown = -1;
  SetUpBindings();
  ApplyItemGroups();
  // Panels opened from now on are placed for the desktop as it is.
  if (!port.DesktopSize(&desktopSeen[0], &desktopSeen[1])) desktopSeen[0] = desktopSeen[1] = 0;
}

void IosStation::ApplyItemGroups() {
  if (!panels) return;
  for (const IosItemGroup& group : settings.itemGroups) {
    for (const IosItemGroup::Entry& e : group.entries) {
      if (e.flag) continue;
      if (group.label.empty() || group.label == kIosEveryPanel)
        panels->HotspotCommand(e.name.c_str(), kIosHotspotDisable, 0, 0);
      else
        panels->HotspotEnable(group.label.c_str(), e.name.c_str(), false);
      // A bound control is disabled too, or its first mirror would enable
      // the hotspot again.
      for (int32_t i = 0; i < bindingCount; ++i)
        if (bindings[i] && bindings[i]->control && TextEqualNoCase(bindings[i]->name, e.name.c_str()))
          bindings[i]->control->enabled = 0;
    }
  }
  if (settings.exitMode == 1) {
    panels->SetHotspotState(kIosToolbarPanel, kIosExitHotspot, 3, 4);
  } else if (settings.exitMode == 2) {
    if (settings.snapshotDirSelect == 0)
      panels->SetHotspotState(kIosToolbarPanel, kIosExitHotspot, 5, 6);
    else if (settings.snapshotDirSelect == 1)
      panels->SetHotspotState(kIosToolbarPanel, kIosExitHotspot, 0, 1);
  }
  if (settings.guidanceStartMode != 0) panels->SetHotspotState(kIosToolbarPanel, kIosGuidanceHotspot, 1, 8);
}

void IosStation::Terminate() {
  if (panels) panels->EndProgram();
  failures.Page(kFailRelease);
  for (auto& b : bindings) b.reset();
  bindingCount = 0;
}

void IosStation::Frame(IosPanelPort& port, double dt) {
  panels = &port;
  frameDt = dt;
  AutoHideNavigator();
  FrameStep();
  UpdateBindings();
  PublishOutput();
}

// ---------------------------------------------------------------- bindings

int32_t IosStation::Bind(const char* hotspot, int32_t kind, IosControl* control, int32_t value) {
  if (!hotspot) return 0;
  if (bindingCount >= kIosMaxBindings) {
    if (!bindingFullWarned) {
      bindingFullWarned = true;
      if (panels)
        panels->MessageBox(TextFormat(kBindingsFull, hotspot, kIosMaxBindings).c_str(), nullptr,
                           kIosBoxWarning);
    }
    return 0;
  }
  for (int32_t i = 0; i < bindingCount; ++i)
    if (bindings[i] && TextEqualNoCase(bindings[i]->name, hotspot)) return 1;
  bindings[bindingCount++] = std::make_unique<IosBinding>(hotspot, kind, control, value);
  return 1;
}

void IosStation::BindOption(const char* hotspot, int32_t kind, IosControl* control, int32_t value,
                            IosOption option) {
  if (!option.present) {
    if (panels) {
      panels->HotspotHide(hotspot, true);
      panels->HotspotCommand(hotspot, kIosHotspotDisable, 0, 0);
    }
    if (control) control->visible = control->enabled = 0;
    return;
  }
  Bind(hotspot, kind, control, value);
  if (control) {
    control->visible = 1;
    control->enabled = option.enabled ? 1 : 0;
  }
}

void IosStation::SetUpBindings() {
  for (auto& b : bindings) b.reset();
  bindingCount = 0;
  Bind(kIosTogaHotspot, kIosPulse, &autoflightCommandControl, 0);
  Bind(kIosGuidanceHotspot, kIosPulseCommand, &guidanceControl, -1);
  BindOption(kIosEnginesHotspot, kIosPulse, &engineCommandControl, 0, settings.engineButton);
  Bind(kIosFastTimeHotspot, kIosLampToggle, &fastTimeControl, -1);
  // The exit control: its picture says what a press asks for. In exit
  // modes other than 1 and 2 a press is the instructor's lesson stop.
  Bind(kIosExitHotspot, kIosPulseCommand, &lessonLoadedControl, kIosCmdExit);
  if (settings.exitMode == 1) {
    lessonLoadedControl.displayValue = 3;
  } else if (settings.exitMode == 2) {
    lessonLoadedControl.displayValue = settings.snapshotDirSelect ? 0 : 5;
  }
  Bind(kIosIruHotspot, kIosPulse, &iruCommandControl, 0);
  Bind(kIosNavigatorHotspot, kIosCommandButton, nullptr, kIosCmdNavigator);
  Bind(kIosRunwayTakeHotspot, kIosCommandButton, nullptr, kIosCmdRunwayTake);
  Bind(kIosRunwayCancelHotspot, kIosCommandButton, nullptr, kIosCmdRunwayCancel);
  // The quick panel's switches, and the freeze also on the toolbar.
  Bind(kIosQuickAllHotspot, kIosLampToggle, &quickAllControl, -1);
  Bind(kIosQuickAltitudeHotspot, kIosLampToggle, &quickSwitchC, -1);
  Bind(kIosQuickPositionHotspot, kIosLampToggle, &quickSwitchA, -1);
  Bind(kIosQuickFuelHotspot, kIosLampToggle, &quickSwitchB, -1);
  Bind(kIosQuickFreezeHotspot, kIosLampToggle, &freezeControl, -1);
  Bind(kIosTooltipsHotspot, kIosSwitchCommand, &tooltipControl, -1);
  Bind(kIosFreezeHotspot, kIosLampToggle, &freezeControl, -1);
  Bind(kIosQuickHotspot, kIosPulse, &quickPanelControl, 0);
  Bind(kIosCursorPopupTraineeHotspot, kIosPulse, &popupCloseControlA, 0);
  Bind(kIosCursorPopupCloseHotspot, kIosPulse, &popupCloseControlB, 0);
  // The page set: its opener on the toolbar, the page selectors, accept and
  // cancel, the pop-up entry switch, the editor buttons and the keyboard.
  Bind(kIosPagesHotspot, kIosCommand, nullptr, kIosCmdPageSet);
  for (int i = 0; i < kIosPages; ++i) Bind(PageButton(i).c_str(), kIosPulse, &pageSelector[i], 0);
  Bind(kIosPagesAcceptHotspot, kIosCommand, nullptr, kIosCmdPagesAccept);
  Bind(kIosPagesCancelHotspot, kIosCommand, nullptr, kIosCmdPagesCancel);
  Bind(kIosPopupEntryHotspot, kIosLampToggle, &popupEntryControl, -1);
  // Page 1's option pairs and ground switches.
  Bind(kIosLeverTraineeHotspot, kIosPulse, &leverTraineeControl, 0);
  Bind(kIosLeverAutoHotspot, kIosPulse, &leverAutoControl, 0);
  const IosOptionEntry& pairB = fields[kIosFieldSecondPair];
  BindOption(kIosOptionBOnHotspot, kIosPulse, &optionBOnControl, 0, {pairB.enabled, pairB.secondFlag});
  BindOption(kIosOptionBOffHotspot, kIosPulse, &optionBOffControl, 0, {pairB.enabled, pairB.secondFlag});
  const char* const groundABC[3] = {kIosGroundAHotspot, kIosGroundBHotspot, kIosGroundCHotspot};
  for (int i = 0; i < 3; ++i) {
    const IosOptionEntry& def = fields[kIosFieldGroundA + i];
    BindOption(groundABC[i], kIosPulseCommand, &groundSwitch[i], 0, {def.enabled, def.secondFlag});
  }
  // Ground switches A-D start on when their definition's value says so.
  for (int i = 0; i < 4; ++i) stationBytes[i] = IosStartsOn(fields[kIosFieldGroundA + i]) ? 1 : 0;
  const IosOptionEntry& groundD = fields[kIosFieldGroundD];
  BindOption(kIosGroundDHotspot, kIosPulseCommand, &groundSwitch[3], 0,
             {groundD.enabled, groundD.secondFlag});
  const IosOptionEntry& groundE = fields[kIosFieldGroundE];
  BindOption(kIosGroundEHotspot, kIosSwitchCommand, &groundSwitch[4], 0,
             {groundE.enabled, groundE.secondFlag});
  // Page 1's pulses. The alignment button has its own control, as two pulse
  // bindings on one control would end each other's pulse; the toolbar's
  // button stays usable whatever this one's option says.
  const IosOptionEntry& aux = fields[kIosFieldAuxPulse];
  BindOption(kIosAuxPulseHotspot, kIosPulse, &auxPulseControl, 0, {aux.enabled, aux.secondFlag});
  const IosOptionEntry& iru = fields[kIosFieldIruPage];
  if (iru.enabled && iru.secondFlag) {
    Bind(kIosIruPageHotspot, kIosPulse, &iruPageControl, 0);
  } else if (panels) {
    panels->HotspotHide(kIosIruPageHotspot, iru.enabled == 0);
    panels->HotspotCommand(kIosIruPageHotspot, kIosHotspotDisable, 0, 0);
  }
  for (const char* f :
       {kIosMassField1, kIosMassField2, kIosMassField3, kIosLayerAltitudeField, kIosLayerDirectionField,
        kIosLayerSpeedField, kIosSurfaceDirectionField, kIosSurfaceSpeedField, kIosIsaField, kIosInHgField})
    Bind((std::string(f) + kIosEditorSuffix).c_str(), kIosCommand, nullptr, ValueField(f)->editorType);
  for (int k = 0; k < kIosKeyboardKeys; ++k)
    Bind(TextFormat(kIosKeyHotspotFormat, k).c_str(), kIosCommand, nullptr, kIosCmdKeyboard);
  // Page 2: the repositions.
  Bind(kIosAirportEditorHotspot, kIosCommand, nullptr, kIosCmdAirportEditor);
  Bind(kIosNavaidEditorHotspot, kIosCommand, nullptr, kIosCmdNavaidEditor);
  Bind(kIosRunwayListHotspot, kIosCommand, nullptr, kIosCmdRunwayList);
  Bind(kIosRefAirportHotspot, kIosCommand, nullptr, kIosCmdRefAirportEditor);
  Bind(kIosPositionPresetHotspot, kIosCommand, nullptr, kIosCmdPositionPreset);
  // The ground reset is a pulse; with the second snapshot folder selected
  // the button opens the position preset.
  if (settings.snapshotDirSelect != 0)
    Bind(kIosGroundResetHotspot, kIosCommandButton, &simSwitch876Control, kIosCmdPositionPreset);
  else
    Bind(kIosGroundResetHotspot, kIosPulse, &simSwitch876Control, 0);
  Bind(kIosWaypointRestoreHotspot, kIosPulse, &restoreControl, 0);
  Bind(kIosFmcRepositionHotspot, kIosPulse, &repositionControl, 0);
  // The snapshot pages.
  Bind(kIosSnapshotHotspot, kIosCommand, nullptr, kIosCmdSnapshotPage);
  // The program, and the lesson-player controls beside it.
  Bind(kIosProgramHotspot, kIosPulseCommand, &programControl, kIosCmdProgram);
  Bind(kIosLessonPauseHotspot, kIosPulseCommand, &lessonFreezeControl, -1);
  Bind(kIosLessonRestartHotspot, kIosPulse, &lessonControlC, 0);
  Bind(kIosLessonNextHotspot, kIosPulse, &lessonControlB, 0);
  Bind(kIosLessonHoldHotspot, kIosSwitchCommand, &lessonHoldControl, -1);
  Bind(kIosLessonAudioHotspot, kIosPulse, &lessonControlD, 0);
  // The exit page, and page 1's button that opens it where the exit mode
  // has an exit.
  Bind(kIosExitEndHotspot, kIosCommand, nullptr, kIosCmdExitPageEnd);
  Bind(kIosExitBackHotspot, kIosCommand, nullptr, kIosCmdExitPageBack);
  BindOption(kIosExitPageHotspot, kIosPulse, &exitPageControl, 0,
             {static_cast<uint8_t>(settings.exitMode == 1 || settings.exitMode == 2), 1});
  Bind(kIosSnapRestoreHotspot, kIosCommand, nullptr, kIosCmdSnapRestore);
  Bind(kIosSnapSaveHotspot, kIosCommand, nullptr, kIosCmdSnapSave);
  Bind(kIosSnapCloseHotspot, kIosCommand, nullptr, kIosCmdSnapClose);
  // Without slots the snapshots go through the file dialog: no slot button.
  if (settings.snapshotSlotCount > 0) {
    Bind(kIosSlotFilesHotspot, kIosCommand, nullptr, kIosCmdSlotFiles);
    for (int k = 0; k < kIosSnapshotSlots; ++k) {
      Bind(kIosSlotHotspots[k], kIosCommand, &snapshotSlotControls[k], kIosCmdSlot1 + k);
      snapshotSlotControls[k].visible = k < settings.snapshotSlotCount ? 1 : 0;
      snapshotSlotControls[k].enabled = 1;
    }
  }
  Bind(kIosSlotCloseHotspot, kIosCommand, nullptr, kIosCmdSlotClose);
  // The step pad's buttons, the same on the step dial.
  Bind(kIosStepCloseHotspot, kIosCommandButton, nullptr, kIosStepClose);
  for (int k = 0; k < 3; ++k) {
    Bind(kIosStepMinusHotspots[k], kIosCommandButton, nullptr, kIosStepMinus[k]);
    Bind(kIosStepPlusHotspots[k], kIosCommandButton, nullptr, kIosStepPlus[k]);
  }
  failures.BindControls();
  optionPages.Bind();
  optionValues.Bind();
}

void IosStation::UpdateBindings() {
  if (!panels) return;
  for (int32_t i = 0; i < bindingCount; ++i)
    if (bindings[i]) bindings[i]->Update(*panels);
}

// ---------------------------------------------------------------- commands

bool IosStation::OnHotspotPressed(const char* hotspot) {
  if (!hotspot) return false;
  // The position preset's buttons go straight to it.
  if (TextEqualNoCase(hotspot, kIosPresetOkHotspot)) return PositionPreset(1), true;
  if (TextEqualNoCase(hotspot, kIosPresetCancelHotspot)) return PositionPreset(2), true;
  IosBinding* b = nullptr;
  for (int32_t i = 0; i < bindingCount && !b; ++i)
    if (bindings[i] && TextEqualNoCase(bindings[i]->name, hotspot)) b = bindings[i].get();
  if (!b) return false;
  if (!CanLeaveField(hotspot)) return false;
  const int32_t command = b->Press(requestFrames);
  if (command == kIosCmdKeyboard) pageArgument = IosPageArgument(hotspot);
  // A step button's press resets its counter, its release steps it.
  if (command == kIosStepClose) {
    StepPad(kIosStepClose, 1, 0, nullptr, nullptr);
    StepDial(kIosStepClose, 1, 0, nullptr, nullptr);
  } else if (IsStepCommand(command)) {
    StepPad(command, 0, 0, nullptr, nullptr);
  } else if (command > 0) {
    Command(command);
  }
  return true;
}

bool IosStation::OnHotspotReleased(const char* hotspot) {
  if (!hotspot) return false;
  for (int32_t i = 0; i < bindingCount; ++i) {
    if (bindings[i] && TextEqualNoCase(bindings[i]->name, hotspot)) {
      const int32_t command = bindings[i]->Release(requestFrames);
      if (command == kIosStepClose || IsStepCommand(command)) StepPad(command, 1, 0, nullptr, nullptr);
      return true;
    }
  }
  return false;
}

bool IosStation::CanLeaveField(const char* hotspot) {
  // Cancelling the pages never needs the field they hold.
  if (TextEqualNoCase(hotspot, kIosPagesCancelHotspot)) return true;
  const auto flag = pageNames.find(activeField);
  if (flag != pageNames.end()) return flag->second != 0 || CommitField(nullptr, nullptr) != 0;
  if (pageMode != 0) return CommitField(nullptr, nullptr) != 0;
  return true;
}

void IosStation::Command(int32_t command) {
  if ((command >= 17 && command <= 19) || (command >= 23 && command <= 29) || command == 45 ||
      command == 46) {
    const IosValueField* field = nullptr;
    for (const char* f : {kIosMassField1, kIosMassField2, kIosMassField3, kIosLayerAltitudeField,
                          kIosLayerDirectionField, kIosLayerSpeedField, kIosSurfaceDirectionField,
                          kIosSurfaceSpeedField, kIosIsaField, kIosInHgField, kIosHpaEntryField, kIosPaField})
      if (ValueField(f)->editorType == command) field = ValueField(f);
    currentPage = command;
    editField = activeField = field->name;
    OpenEditor(command, EditorTitle(command), EditorUnit(command));
    return;
  }
  if (command == kIosStepClose) {
    StepPad(kIosStepClose, 1, 0, nullptr, nullptr);
    StepDial(kIosStepClose, 1, 0, nullptr, nullptr);
    return;
  }
  if (IsStepCommand(command)) {
    StepPad(command, 1, 0, nullptr, nullptr);
    return;
  }
  switch (command) {
    case kIosCmdPageSet:
      currentPage = kIosCmdPageSet;
      PageSet(0);
      break;
    case kIosCmdPagesAccept:
    case kIosCmdPagesAcceptB:
      PageSet(2);
      break;
    case kIosCmdPagesCancel:
      PageSet(3);
      break;
    case kIosCmdKeyboard:
      KeyboardKey(pageArgument);
      break;
    case kIosCmdExitPageEnd:
      ExitPageAction(1);
      break;
    case kIosCmdExitPageBack:
      ExitPageAction(2);
      break;
    case kIosCmdExit:
      switch (lessonLoadedControl.displayValue) {
        case 0:
          ExitPageAction(0);
          break;
        case 1:
          lessonPulseFrames = requestFrames;
          break;
        case 3:
          exitRequestFrames = requestFrames;
          break;
        default:
          if (settings.exitMode == 1 || settings.exitMode == 2)
            exitRequestFrames = requestFrames;
          else
            lessonPulseFrames = requestFrames;
      }
      break;
    case kIosCmdNavigator:
      ToggleNavigator();
      break;
    case kIosCmdAirportEditor:
    case kIosCmdNavaidEditor:
    case kIosCmdRefAirportEditor:
      currentPage = command;
      OpenEditor(command, {}, {});
      break;
    case kIosCmdPositionPreset:
      PositionPreset(0);
      break;
    case kIosCmdProgram:
      StartOrRaiseProgram();
      break;
    case kIosCmdSnapshotPage:
      currentPage = kIosCmdSnapshotPage;
      SnapshotFilePage(2);
      break;
    case kIosCmdSnapRestore:
    case kIosCmdSnapSave:
    case kIosCmdSnapClose:
      SnapshotFilePage(command);
      break;
    case kIosCmdSlot1:
    case kIosCmdSlot1 + 1:
    case kIosCmdSlot1 + 2:
    case kIosCmdSlot1 + 3:
    case kIosCmdSlot1 + 4:
    case kIosCmdSlotFiles:
    case kIosCmdSlotClose:
      SnapshotSlotPage(command);
      break;
    case kIosCmdRunwayList:
      currentPage = kIosCmdRunwayList;
      RunwayList(0);
      break;
    case kIosCmdRunwayTake:
      RunwayList(2);
      break;
    case kIosCmdRunwayCancel:
      RunwayList(3);
      break;
    case kIosCmdFailActivate:
    case kIosCmdFailDeactivate:
    case kIosCmdFailClear:
    case kIosCmdFailEditor:
      failures.Page(command - kIosCmdFailActivate + kFailActivate);
      break;
    case kIosCmdFailEditorAccept:
      failures.Page(kFailEditorAccept);
      break;
    case kIosCmdFailEditorCancel:
      failures.Page(kFailEditorCancel);
      break;
    case kIosOptionPageA:
      optionPages.PageA(1);
      break;
    case kIosOptionPageB:
      optionPages.PageB(1);
      break;
    case kIosValuePage[0]:
    case kIosValuePage[1]:
      optionValues.Page(command == kIosValuePage[0] ? 0 : 1, IosOptionValuePages::kOpen);
      break;
    case kIosCmdFailPage:
      if (!Shown(kIosMainPagePanel)) Command(kIosCmdPageSet);
      OnHotspotPressed(PageButton(5).c_str());
      break;
    default:
      break;  // the pages of these commands are not part of this station
  }
}

void IosStation::ToggleNavigator() {
  if (panels && panels->NavigatorShown()) {
    panels->ShowNavigator(false);
    return;
  }
  navigatorRequestFrames = requestFrames;
}

// ---------------------------------------------------------------- runway list

void IosStation::RequestReposition(double latitude, double longitude, double altitude, double heading,
                                   double speed) {
  repositionFrames = requestFrames;
  out.repositionLatitude = latitude;
  out.repositionLongitude = longitude;
  out.repositionAltitude = altitude;
  out.repositionHeading = heading;
  out.repositionSpeed = speed;
}

void IosStation::TakeRunwayPreset(const RunwayPreset& p, bool reference) {
  if (reference) {
    TextCopy(out.refAirportIdent, p.airport);
    TextCopy(out.refRunwayIdent, p.name);
    TextCopy(out.posRunwayIdent, p.name);
    out.refRunwayElevation = out.posRunwayElevation = p.elevation;
    out.refRunwayLatitude = out.posRunwayLatitude = p.latitude;
    out.refRunwayLongitude = out.posRunwayLongitude = p.longitude;
    return;
  }
  repositionFrames = requestFrames;
  out.repositionAltitude = p.elevation;
  out.repositionHeading = p.heading;
  // A preset line without a position moves the aircraft nowhere: -200 would
  // wrap to a longitude on the other side of the world.
  const bool placed = p.latitude != kIosNoPresetPosition && p.longitude != kIosNoPresetPosition;
  out.repositionLatitude = placed ? p.latitude : kIosNoPosition;
  out.repositionLongitude = placed ? p.longitude : kIosNoPosition;
  out.repositionSpeed = 0.0;
  TextCopy(chosenRunwayPreset, p.name);
}

int32_t IosStation::RunwayList(int32_t mode) {
  if (!panels) return runwayListResult;
  if (mode == 0) {
    if (!in.envStateFlag && pageMode > 3) {
      if (panels->MessageBox(kRestartQuestion, kBoxCaption, kIosBoxWarning | kIosBoxYesNo) == kIosAnswerYes) {
        TextCopy(out.snapFolder, settings.snapshotFolder);
        TextCopy(out.snapFileName, kIosStartSnapshot);
        restoreRequestFrames = requestFrames;
        // Left open, the pages would hold the restored start frozen.
        CloseAllPages();
      }
      return runwayListResult;
    }
    if (Shown(kIosRunwayPanel)) return runwayListResult;
    panels->ListClear(kIosRunwayPanel, kIosRunwayList);
    if (!panels->OpenCentred(kIosRunwayPanel, settings.areaLeft, settings.areaTop, settings.areaWidth,
                             settings.areaHeight)) {
      runwayListResult = 0;
      return runwayListResult;
    }
    panels->SetModal(kIosRunwayPanel, true);
    if (Shown(kIosMainPagePanel)) SetPagesModal(false);
    std::string key;
    if (in.ndbState == 2 && in.nearestAirport) {
      key = std::string(TextView(in.nearestAirport->ident));
    } else if (repositionIdent[0]) {
      key = repositionIdent[0] == '@' ? repositionIdent + 1 : repositionIdent;
    } else if (in.nearestAirport) {
      key = std::string(TextView(in.nearestAirport->ident));
    }
    panels->SetText(kIosRunwayPanel, kIosRunwayList, TextFormat(kRunwayListTitle, key.c_str()).c_str());
    if (!key.empty()) {
      TextCopy(repositionIdent, "@" + key);
      if (LoadRunwayPresets(key) > 0) panels->ListSelect(kIosRunwayPanel, kIosRunwayList, chosenRunwayPreset);
    }
    panels->HotspotEnable(kIosRunwayPanel, kIosRunwayTakeHotspot, runwayPresetCount > 0);
    runwayListResult = 0;
    return runwayListResult;
  }
  if (mode == 2) {
    if (!Shown(kIosRunwayPanel)) return runwayListResult;
    std::string line;
    // Nothing chosen: the list stays for the instructor to choose.
    if (!panels->ListSelection(kIosRunwayPanel, kIosRunwayList, &line) || line.empty()) {
      panels->MessageBox(kChooseRunway, kBoxCaption, kIosBoxWarning);
      return runwayListResult;
    }
    for (int32_t i = 0; i < runwayPresetCount; ++i) {
      if (!TextEqualNoCase(std::string(TextView(runwayPresets[i].name)), line)) continue;
      TakeRunwayPreset(runwayPresets[i], currentPage == 35);
      if (currentPage != 35 && settings.snapshotDirSelect == 0 && pageMode == 2) pageMode = 3;
      break;
    }
    runwayListResult = 1;
    panels->SetModal(kIosRunwayPanel, false);
    panels->Close(kIosRunwayPanel);
    if (Shown(kIosMainPagePanel)) SetPagesModal(true);
    return runwayListResult;
  }
  if (mode == 3) {
    if (Shown(kIosRunwayPanel)) {
      panels->SetModal(kIosRunwayPanel, false);
      panels->Close(kIosRunwayPanel);
      if (Shown(kIosMainPagePanel)) SetPagesModal(true);
    }
    runwayListResult = 2;
  }
  return runwayListResult;
}

// ---------------------------------------------------------------- frame step

void IosStation::UpdateTooltips() {
  tooltipControl.displayValue = tooltipControl.IsOn() ? 1 : 0;
  if (!panels || !IosFieldOn(fields[kIosFieldTooltips])) return;
  // Page 3's lamp shows the switch.
  ShowElement(PageName(3), kIosTooltipsLamp, tooltipControl.GetState());
  if (tooltipControl.IsOn()) {
    if (!panels->TooltipWindowExists()) panels->TooltipWindow(true);
    // Adding a tool that exists only moves it: panels opened since are taken.
    panels->AddPanelTooltips(kIosToolbarPanel);
    for (const std::string& name : panels->RootPanels()) {
      const size_t n = std::strlen(kIosOwnTooltipsPrefix);
      if (name.size() >= n && TextEqualNoCase(name.substr(0, n).c_str(), kIosOwnTooltipsPrefix)) continue;
      panels->AddPanelTooltips(name.c_str());
    }
    tooltipsShown = true;
    return;
  }
  if (tooltipsShown) {
    panels->TooltipWindow(false);
    toolbarTooltipsAdded = false;
  }
  tooltipsShown = false;
  if (!panels->TooltipWindowExists()) panels->TooltipWindow(true);
  if (Shown(kIosToolbarPanel) && !toolbarTooltipsAdded) {
    panels->AddPanelTooltips(kIosToolbarPanel);
    toolbarTooltipsAdded = true;
  }
}

void IosStation::AutoHideNavigator() {
  const IosOptionEntry& f = fields[kIosFieldNavigator];
  if (!panels || !f.secondFlag) return;
  if (!panels->NavigatorShown() || !panels->NavigatorWindowVisible()) {
    navigatorHideTimer = 0;
    return;
  }
  navigatorHideTimer = panels->CursorOverNavigator() ? 0 : navigatorHideTimer + frameDt;
  if (navigatorHideTimer >= f.secondNumber) {
    panels->ShowNavigator(false);
    navigatorHiddenByStation = false;
    navigatorHideTimer = 0;
  }
}

void IosStation::FrameStep() {
  RecentrePanels();
  if (settings.immediateMode && panels) {
    // The pages stay open in immediate mode: opened on the first frame the
    // toolbar shows, after a ground reset and when the layout changes.
    if (Shown(kIosToolbarPanel)) {
      const bool layoutChanged = !TextEqualNoCase(std::string_view(in.layoutName), layoutNameSeen);
      if (pageSetFirstOpen || simSwitch876Control.IsOn() || layoutChanged) {
        PageSet(0);
        pageSetFirstOpen = false;
        layoutNameSeen = in.layoutName;
      }
    }
    if (in.panelEventKind == kIosPanelPress && in.panelEventButton == kIosRightButton)
      panels->ShowNavigator(true);
  }
  // The tables' function keys write their option lists.
  if (settings.keyBindingA.prefix && in.keyBindingALatch) optionPages.WriteList(0, optionPages.folder);
  if (settings.keyBindingB.prefix && in.keyBindingBLatch) optionPages.WriteList(1, optionPages.folder);
  UpdateTooltips();
  UpdateGuidance();
  UpdateLessonControls();
  UpdateQuickPanel();
  if (in.snapRestoreDone) AfterRestore();
  // The FMC's waypoint alert keeps the situation before the waypoint; RESTORE
  // brings it back once.
  if (in.fmcStartSnapFlag) {
    RequestSnapshot(kIosWaypointSnapshot, &saveRequestFrames);
    restoreControl.enabled = 1;
  }
  if (restoreControl.IsOn()) {
    RequestSnapshot(kIosWaypointSnapshot, &restoreRequestFrames);
    CloseAllPages();
    restoreControl.enabled = 0;
  }
  repositionControl.enabled = in.fmcRepositionValid ? 1 : 0;
  envLockedControl.enabled = in.envStateFlag ? 0 : 1;
  UpdateMassLimits();
  GroundSwitchesABC();
  if (std::string chosen; panels && fileDialogOpen && panels->TakeSnapshotFileAnswer(&chosen))
    SnapshotFileChosen(chosen);
  // The snapshot file page's keys.
  if (currentPage == kIosCmdSnapshotPage && panels && !fileDialogOpen) {
    if (in.panelKeyPending) {
      if (in.panelKeyCode == 13) SnapshotFilePage(kIosCmdSnapSave);
      if (in.panelKeyCode == 27) SnapshotFilePage(kIosCmdSnapClose);
    } else if (in.keyEsc) {
      SnapshotFilePage(kIosCmdSnapClose);
    }
  }
  // The page set's keys: Enter or Escape of the panel window accepts it; the
  // Escape latch too, unless a page field has the focus (its edit is undone).
  if (currentPage == kIosPageSetOpen && panels) {
    if (in.panelKeyPending) {
      if (in.panelKeyCode == 13 || in.panelKeyCode == 27) PageSet(2);
    } else if (in.keyEsc) {
      bool focused = false;
      if (const std::string page = FindShownPage(); !page.empty())
        for (const std::string& f : panels->EditFields(page.c_str()))
          focused = focused || panels->EditFocused(page.c_str(), f.c_str());
      if (!focused) PageSet(2);
    }
  }
  if (Shown(kIosMainPagePanel)) {
    // The runway list over the pages.
    if ((currentPage == kIosCmdRunwayList || currentPage == kIosCmdRefAirportEditor) &&
        Shown(kIosRunwayPanel))
      RunwayListKeys();
    // The pages take the navigator's place while they are open.
    if (!settings.immediateMode && panels->NavigatorShown() && panels->NavigatorWindowVisible()) {
      panels->ShowNavigator(false);
      navigatorHiddenByStation = true;
    }
    PollPageSet();
    RefreshLiveFields();
  } else if (navigatorHiddenByStation && panels) {
    panels->ShowNavigator(true);
    navigatorHiddenByStation = false;
  }
  // The option pages open over the page set too: they are polled either way.
  optionPages.PageA(2);
  optionPages.PageB(2);
  // The preset snapshot: saved once, early in the run, and restored by the
  // ground reset (the position preset's and the button's).
  if (settings.startSnapFrame > 0 && frameCounter <= static_cast<uint32_t>(settings.startSnapFrame)) {
    ++frameCounter;
    if (frameCounter == static_cast<uint32_t>(settings.startSnapFrame))
      RequestSnapshot(kIosPresetSnapshot, &saveRequestFrames);
  }
  if (simSwitch876Control.IsOn()) {
    RequestSnapshot(kIosPresetSnapshot, &restoreRequestFrames);
    CloseAllPages();
  }
  if (exitPageControl.IsOn()) OpenExitPage();
  UpdateProgramControl();
  failures.UpdatePage();
  failures.UpdateArming();
  // A lever pressed while the levers follow the aircraft asks who works them.
  if (in.flapGearFlag) {
    TogglePopupNearCursor();
  } else if (Shown(kIosCursorPopupPanel)) {
    ClosePopupOnControls();
  }
  if (settings.immediateMode) SetPagesModal(false);
}

void IosStation::GroundSwitchesABC() {
  const IosOptionEntry& defA = fields[kIosFieldGroundA];
  const IosOptionEntry& defB = fields[kIosFieldGroundA + 1];
  const IosOptionEntry& defC = fields[kIosFieldGroundA + 2];
  uint8_t& flagA = stationBytes[0];
  // A press toggles; the flag drops by itself once the aircraft moves.
  const auto follow = [&](IosControl& c, uint8_t& flag) {
    if (flag && in.aeroAirspeed > 0.0) flag = 0;
    c.displayValue = flag;
  };
  if (defA.enabled && defA.secondFlag) {
    if (groundSwitch[0].IsOn()) {
      flagA = flagA ? 0 : 1;
      groundSwitch[0].displayValue = flagA;
      if (defB.enabled) stationBytes[1] = flagA;
      if (defC.enabled) stationBytes[2] = flagA;
    } else {
      follow(groundSwitch[0], flagA);
    }
  }
  const IosOptionEntry* defs[2] = {&defB, &defC};
  for (int k = 0; k < 2; ++k) {
    if (!defs[k]->enabled || !defs[k]->secondFlag) continue;
    IosControl& c = groundSwitch[k + 1];
    uint8_t& flag = stationBytes[k + 1];
    if (c.IsOn()) {
      flag = flag ? 0 : 1;
      c.displayValue = flag;
      if (!flag) flagA = 0;
    } else {
      follow(c, flag);
    }
    ShowElement(PageName(0), kIosGroundLamps[k], c.displayValue);
  }
  if (defA.enabled && defA.secondFlag && defB.enabled && defC.enabled)
    flagA = stationBytes[1] && stationBytes[2] ? 1 : 0;
}

void IosStation::RequestSnapshot(const char* file, int32_t* counter) {
  TextCopy(out.snapFolder, settings.snapshotFolder);
  TextCopy(out.snapFileName, file);
  *counter = kIosSnapshotRequestFrames;
}

// TRAINEE hands the levers to the trainee and closes; CLOSE only closes.
void IosStation::ClosePopupOnControls() {
  if (popupCloseControlA.IsOn()) {
    panelCommandFlag = 0;
    stationFlag882 = 1;
    panels->Close(kIosCursorPopupPanel);
  } else if (popupCloseControlB.IsOn()) {
    panels->Close(kIosCursorPopupPanel);
  }
}

void IosStation::TogglePopupNearCursor() {
  if (!panels || !panels->PanelExists(kIosCursorPopupPanel)) return;
  if (!settings.immediateMode && Shown(kIosMainPagePanel)) return;
  if (Shown(kIosCursorPopupPanel)) {
    ClosePopupOnControls();
    return;
  }
  int32_t x = 0, y = 0;
  if (!panels->CursorPosition(&x, &y)) return;
  // Beside the cursor, kept inside the station's screen.
  constexpr int32_t kMargin = 5, kBottomMargin = 25;
  const int32_t w = kIosCursorPopupWidth, h = kIosCursorPopupHeight;
  const int32_t right = settings.areaLeft + settings.areaWidth;
  const int32_t bottom = settings.areaTop + settings.areaHeight;
  const int32_t left = x + w > right ? right - (w + kMargin) : x;
  const int32_t top = y + h > bottom ? bottom - (h + kBottomMargin) : y - kMargin;
  panels->OpenAt(kIosCursorPopupPanel, left, top, w, h);
}

void IosStation::UpdateProgramControl() {
  // At the lesson's help step the button is the lesson's.
  if (LessonHoldsProgram()) return;
  programControl.displayValue = 0;
  programControl.enabled = settings.programFound;
  if (in.keyF1 && !in.layoutEditorOpen) StartOrRaiseProgram();
  if (std::string why; panels && panels->ProgramStartFailed(&why))
    panels->MessageBox(TextFormat(kProgramNotStarted, settings.programPath.c_str(), why.c_str()).c_str(),
                       kBoxCaption, kIosBoxWarning);
}

void IosStation::StartOrRaiseProgram() {
  if (!panels || !settings.programFound || LessonHoldsProgram()) return;
  // A program that still runs is never ended here, with or without a
  // window: it is brought forward where the desktop allows, and no second
  // copy starts. Only once it has exited is it started again.
  if (panels->ProgramRunning()) {
    if (!panels->RaiseProgram() && !programRaiseRefusedShown) {
      programRaiseRefusedShown = true;
      panels->MessageBox(kProgramNotRaised, kBoxCaption, kIosBoxWarning);
    }
    return;
  }
  // The path tested at start-up is the path started.
  panels->StartProgram(settings.programPath);
}

void IosStation::GuidanceLook(int32_t state, int32_t second, const char* tooltip) {
  if (!panels) return;
  panels->SetHotspotState(kIosToolbarPanel, kIosGuidanceHotspot, state, second);
  panels->SetHotspotTooltip(kIosToolbarPanel, kIosGuidanceHotspot, tooltip);
}

void IosStation::GroundSwitches() {
  const bool still = in.aeroAirspeed == 0.0;
  const int32_t mode = settings.guidanceStartMode;
  const auto disableFirstFour = [&] {
    for (int i = 0; i < 4; ++i) {
      groundSwitch[i].enabled = 0;
      stationBytes[i] = 0;
    }
  };
  if (in.envStateFlag && still) {
    const bool allowed = mode == 2   ? pageMode == 1
                         : mode == 1 ? (pageMode == 0 || pageMode == 1)
                                     : pageMode == 0;
    if (allowed) {
      for (int i = 0; i < 5; ++i)
        if (settings.groundSwitchFitted[i]) groundSwitch[i].enabled = 1;
    } else {
      disableFirstFour();
    }
  } else if (in.aeroAirspeed > 0.0) {
    disableFirstFour();
    groundSwitch[4].enabled = 0;
  } else if ((mode == 2 && pageMode == 0) || (mode == 1 && pageMode == 2)) {
    disableFirstFour();
  }
}

void IosStation::UpdateGuidance() {
  const int32_t dirSelect = settings.snapshotDirSelect;
  const int32_t startMode = settings.guidanceStartMode;
  // 1. The step from the aircraft's state.
  if (!in.engineFlag || repositionPending) {
    if (startMode == 2 && !guidanceRestored) {
      pageMode = 1;
    } else if (dirSelect == 0) {
      pageMode = 0;
    } else if (dirSelect == 1) {
      pageMode = 4;
      aeroCommandAFlag = aeroCommandBFlag = 0;
      runwayListResult = 0;
    }
  } else if (pageMode == 0) {
    pageMode = startMode == 1 ? 1 : in.envStateFlag ? 2 : 6;
  } else if (pageMode == 1 && guidanceRestored) {
    if (startMode == 2)
      pageMode = 0;
    else if (startMode == 1)
      pageMode = 2;
  } else if (pageMode == 2 && aeroCommandAFlag) {
    pageMode = 3;
  } else if (pageMode == 3 && in.aeroAirspeed > kIosGuidanceRollSpeed) {
    // Only a take-off roll keeps the start: an aircraft moved into the air
    // here is not the situation to start again from.
    if (in.envStateFlag) RequestSnapshot(kIosStartSnapshot, &saveRequestFrames);
    // Rolling without take-off speeds, the aircraft never rotates by itself.
    if (in.envStateFlag && in.fmcRotationSpeed < 1 && panels)
      panels->MessageBox(kNoTakeoffSpeeds, kBoxCaption, kIosBoxWarning);
    pageMode = 4;
  } else if (pageMode == 4 && !in.envStateFlag && in.fccFlag) {
    pageMode = 6;
  } else if (pageMode == 4 && in.envStateFlag && in.aeroAirspeed < kIosGuidanceStopSpeed && dirSelect == 0) {
    pageMode = 3;
  } else if (pageMode == 6 && in.envStateFlag && in.aeroAirspeed < kIosGuidanceStopSpeed) {
    pageMode = 2;
  }
  // 2. - 4.
  repositionPending = 0;
  GroundSwitches();
  aeroCommandAFlag = aeroCommandBFlag = 0;
  guidanceControl.flashValue = 0;
  // 5. The step's work; its look on entering it.
  const bool entering = pageMode != guidanceShownMode;
  const bool pressed = guidanceControl.IsOn();
  switch (pageMode) {
    case 0:
      if (entering) GuidanceLook(0, 7, kTipStart);
      guidanceControl.displayValue = 0;
      runwayListResult = 0;
      if (pressed) engineCommandFrames = kIosEngineStartFrames;
      break;
    case 1:
      if (entering) GuidanceLook(1, 8, kTipRestore);
      if (guidanceControl.displayValue == 1 && pressed) {
        guidanceRestored = 1;
        for (int i = 0; i < 4; ++i) {
          groundSwitch[i].enabled = 0;
          stationBytes[i] = 0;
        }
        out.stationFlag563574 = 0;
        // The option switches too: the restored start begins with none on.
        options.singleA.SetState(0);
        for (IosControl& c : options.switchA) c.SetState(0);
        for (IosControl& c : options.pageSwitch) c.SetState(0);
      }
      guidanceControl.displayValue = 1;
      break;
    case 2:
      if (entering) GuidanceLook(2, 10, kTipRunway);
      guidanceRestored = 0;
      if (guidanceControl.displayValue == 2) {
        if (pressed) Command(kIosCmdRunwayList);
        if (currentPage == kIosCmdRunwayList) {
          if (runwayListResult == 1) {
            pageMode = 3;
            runwayListResult = 0;
          } else if (runwayListResult == 2) {
            runwayListResult = 0;
          }
        }
        // The reference airport's list is taken by the frame step.
        if (Shown(kIosRunwayPanel) && currentPage != kIosCmdRefAirportEditor) {
          if (in.panelKeyPending && in.panelKeyCode == 13) {
            RunwayList(2);
          } else if ((in.panelKeyPending && in.panelKeyCode == 27) || in.keyEsc) {
            RunwayList(3);
          } else if (panels->TakeDoubleClick(kIosRunwayPanel, kIosRunwayList)) {
            std::string line;
            if (panels->ListSelection(kIosRunwayPanel, kIosRunwayList, &line)) {
              for (int32_t i = 0; i < runwayPresetCount; ++i) {
                if (!TextEqualNoCase(std::string(TextView(runwayPresets[i].name)), line)) continue;
                TakeRunwayPreset(runwayPresets[i], false);
                pageMode = 3;
                break;
              }
            }
            panels->SetModal(kIosRunwayPanel, false);
            panels->Close(kIosRunwayPanel);
          }
        }
      }
      guidanceControl.enabled = 1;
      guidanceControl.displayValue = 2;
      break;
    case 3:
      if (dirSelect != 0) break;
      if (entering) GuidanceLook(2, 100, kTipTakeoff);
      guidanceControl.displayValue = 3;
      aeroCommandAFlag = 1;
      if (settings.guidanceFlash) guidanceControl.flashValue = 12;
      break;
    case 4:
      if (dirSelect != 0) {
        if (entering) GuidanceLook(0, 2, kTipRolling);
        if (dirSelect != 1) break;
        if (pressed && in.aeroAirspeed < kIosGuidanceStopSpeed) {
          const NdbRunway* r = nullptr;
          if (in.fmcText1[0] && in.nearestAirport) {
            const std::string airport(TextView(in.nearestAirport->ident));
            r = NDBfindRunway(std::string(TextView(in.fmcText1)).c_str(), airport.c_str(), nullptr);
          }
          if (r) {
            repositionFrames = requestFrames;
            out.repositionLatitude = r->latitude;
            out.repositionLongitude = r->longitude;
          } else if (!in.fmcText1[0]) {
            Command(kIosCmdRunwayList);
          }
          engineCommandFrames = kIosEngineStartFrames;
          aeroCommandAFlag = 1;
        }
        if (runwayListResult == 1)
          aeroCommandBFlag = 1;
        else
          runwayListResult = 0;
        guidanceControl.displayValue = 0;
        guidanceControl.flashValue = in.aeroAirspeed > 0.0 ? 1 : 0;
      } else {
        if (entering) GuidanceLook(3, 9, kTipRolling);
        guidanceControl.displayValue = 4;
        guidanceControl.flashValue = 5;
        aeroCommandBFlag = 1;
      }
      break;
    case 5:
    case 6:
      if (entering) {
        if (dirSelect != 0)
          GuidanceLook(3, 4, kTipFly);
        else
          GuidanceLook(6, 11, kTipFly);
      }
      guidanceControl.displayValue = dirSelect != 0 ? 3 : 6;
      guidanceControl.flashValue = 0;
      if (pressed) Command(kIosCmdRefAirportEditor);
      if (!Shown(kIosMainPagePanel) && currentPage == kIosCmdRefAirportEditor) GuidanceReferenceRunway();
      break;
    default:
      break;
  }
  if (!(pageMode == 3 && dirSelect != 0)) guidanceShownMode = pageMode;
}

// The reference airport chosen from the guidance, with no pages open: the
// editor's poll, then the keys and the double click of its runway list.
void IosStation::GuidanceReferenceRunway() {
  if (!panels) return;
  if (!Shown(kIosRunwayPanel)) {
    if (Shown(kIosIdentPanel)) RefAirportEditor(kIosEditorPoll);
    return;
  }
  RunwayListKeys();
}

// The shown runway list: Enter takes, Escape cancels, a double click takes
// the line clicked.
void IosStation::RunwayListKeys() {
  if (in.panelKeyPending && in.panelKeyCode == 13)
    RunwayList(2);
  else if ((in.panelKeyPending && in.panelKeyCode == 27) || in.keyEsc)
    RunwayList(3);
  else if (panels->TakeDoubleClick(kIosRunwayPanel, kIosRunwayList))
    RunwayList(2);
}

void IosStation::UpdateQuickPanel() {
  if (!panels) return;
  const bool shown = Shown(kIosQuickPanel);
  // 1. Closes by itself when the mouse stays away.
  if (shown) {
    if (panels->CursorOver(kIosQuickPanel)) {
      quickOutsideTime = 0;
    } else {
      quickOutsideTime += frameDt;
      if (quickOutsideTime > kIosQuickPanelCloseSeconds) {
        panels->Close(kIosQuickPanel);
        quickOutsideTime = 0;
      }
    }
  } else {
    quickOutsideTime = 0;
  }
  // 2. The toolbar's button opens or closes it.
  if (quickPanelControl.IsOn()) {
    if (Shown(kIosQuickPanel)) {
      panels->Close(kIosQuickPanel);
      return;
    }
    int r[4] = {};
    if (panels->HotspotScreenRect(kIosToolbarPanel, kIosQuickHotspot, r))
      panels->OpenAt(kIosQuickPanel, r[0], r[3], kIosQuickPanelWidth, kIosQuickPanelHeight);
    if (panels->NavigatorShown()) {
      panels->ShowNavigator(false);
      quickNavigatorHidden = true;
    }
    return;
  }
  // 3.
  if (Shown(kIosQuickPanel) && navigatorRequestFrames > 0) panels->Close(kIosQuickPanel);
  // 4. - 8.
  IosControl* four[4] = {&quickSwitchA, &quickSwitchB, &quickSwitchC, &quickAllControl};
  bool now[4];
  for (int i = 0; i < 4; ++i) now[i] = four[i]->IsOn();
  if (quickFirstRun) {
    for (int i = 0; i < 4; ++i) quickWasOn[i] = !now[i];
    quickFirstRun = false;
  }
  if (quickWasOn[3] && !now[3]) {
    quickSwitchA.SetState(0);
    freezeControl.SetState(0);
    quickSwitchB.SetState(0);
    quickSwitchC.SetState(0);
  }
  if (now[0] || now[1] || now[2] || now[3]) {
    if (!quickFlashing) {
      panels->HotspotCommand(kIosQuickHotspot, kIosHotspotFlash, 0, 1);
      quickFlashing = true;
    }
    if (Shown(kIosQuickPanel)) {
      const bool allChanged = now[3] != quickWasOn[3];
      if (allChanged) {
        quickSwitchA.SetState(1);
        freezeControl.SetState(1);
        quickSwitchB.SetState(1);
        quickSwitchC.SetState(1);
      }
      if (allChanged || now[0] != quickWasOn[0] || now[1] != quickWasOn[1] || now[2] != quickWasOn[2])
        panels->Close(kIosQuickPanel);
      const bool all =
          quickSwitchA.IsOn() && freezeControl.IsOn() && quickSwitchB.IsOn() && quickSwitchC.IsOn();
      quickAllControl.SetState(all ? 1 : 0);
    } else if (quickNavigatorHidden) {
      panels->ShowNavigator(true);
      quickNavigatorHidden = false;
    }
  } else if (quickFlashing) {
    if (Shown(kIosQuickPanel)) panels->Close(kIosQuickPanel);
    if (quickNavigatorHidden) {
      panels->ShowNavigator(true);
      quickNavigatorHidden = false;
    }
    panels->HotspotCommand(kIosQuickHotspot, kIosHotspotFlashStop, 0, 0);
    quickFlashing = false;
  }
  for (int i = 0; i < 4; ++i) quickWasOn[i] = four[i]->IsOn();
}

// ---------------------------------------------------------------- publish

void IosStation::PublishOutput() {
  CIOSOutput& o = out;
  if (firstFrame) {
    firstFrame = false;
    weatherSetFrames = requestFrames;
    o.weatherSetPulse = 1;
    o.pressureInHg = settings.pressureInHg;
    o.pressureHpa = Round(settings.pressureInHg * kInHgToHpa);
    o.pressurePa = Round(settings.pressureInHg * kInHgToPa);
    o.weatherInt = settings.weatherInt;
    std::memcpy(o.weatherTableA, settings.weatherTableA, sizeof o.weatherTableA);
    std::memcpy(o.weatherTableB, settings.weatherTableB, sizeof o.weatherTableB);
    std::memcpy(o.weatherTableC, settings.weatherTableC, sizeof o.weatherTableC);
    int32_t* counters[3] = {&mass1SetFrames, &mass2SetFrames, &mass3SetFrames};
    for (int i = 0; i < 3; ++i) {
      SetMass(o, i, settings.massUnitOption ? SignedRound(settings.mass[i] * kKgToLb) : settings.mass[i]);
      // A mass the settings do not give is left to the aircraft's own.
      *counters[i] = settings.massGiven[i] ? requestFrames : 0;
    }
  }
  o.engineCommand = engineCommandFrames > 0 || engineCommandControl.IsOn() ? 1 : 0;
  if (engineCommandFrames > 0) --engineCommandFrames;
  if (guidanceControl.IsOn() && pageMode == 3) o.pageModeLatch = 1;
  o.aeroCommandB = aeroCommandBFlag;
  o.aeroCommandA = aeroCommandAFlag;
  o.autoflightCommand = On(autoflightCommandControl);
  o.fastTime = On(fastTimeControl);
  o.simSwitch560 = On(quickAllControl);
  o.simSwitch559 = On(quickSwitchC);
  o.simSwitch555 = On(quickSwitchA);
  o.simSwitch557 = On(quickSwitchB);
  o.restoreSwitch = On(restoreControl);
  o.fmcRepositionTrigger = On(repositionControl);
  o.simSwitch876 = On(simSwitch876Control);
  // The modules' reset is never held: a pulse binding ends it itself, any
  // other use of the switch lasts one frame.
  if (simSwitch876Control.kind != kIosPulse) simSwitch876Control.SetState(0);
  o.iruCommand = On(iruCommandControl) | On(iruPageControl);
  o.stationSwitch832 = On(auxPulseControl);
  PublishLessonControls();
  o.lessonPulse = lessonPulseFrames > 0 ? 1 : 0;
  if (lessonPulseFrames > 0) --lessonPulseFrames;
  o.stationFlag882 = stationFlag882;
  o.panelCommand = panelCommandFlag;
  o.stationFlag881 = stationFlag881;
  o.stationSwitch563516 = groundSwitch[4].IsOn() ? 1 : 0;
  o.massUnitFlag = settings.massUnitOption ? 1 : 0;
  // Masses, third to first: a set request holds the value; else it follows
  // the environment's.
  struct Mass {
    int index;
    int32_t* counter;
    uint8_t* pulse;
    double live;
  };
  const Mass masses[3] = {{2, &mass3SetFrames, &o.massValue3Set, in.envMass3},
                          {1, &mass2SetFrames, &o.massValue2Set, in.envMass2},
                          {0, &mass1SetFrames, &o.massValue1Set, in.envMass1}};
  for (const Mass& m : masses) {
    if (*m.counter > 0) {
      --*m.counter;
      *m.pulse = 1;
    } else {
      *m.pulse = 0;
      SetMass(o, m.index, settings.massUnitOption ? m.live * kKgToLb : m.live);
    }
  }
  o.weatherSetPulse = weatherSetFrames > 0 ? 1 : 0;
  if (weatherSetFrames > 0) --weatherSetFrames;
  o.stationPulse563572 = furtherValueFrames > 0 ? 1 : 0;
  if (furtherValueFrames > 0) --furtherValueFrames;
  if (o.fmcRepositionTrigger == 1) {
    repositionFrames = 1;
    o.repositionAltitude = in.fmcReposition[4];
    o.repositionHeading = in.fmcReposition[2];
    o.repositionLatitude = in.fmcReposition[0];
    o.repositionLongitude = in.fmcReposition[1];
    o.repositionSpeed = in.fmcReposition[5];
    o.massValue3 = in.fmcReposition[6];
    mass3SetFrames = requestFrames;
    freezeControl.enabled = 1;
  }
  if (repositionFrames > 0) {
    o.reposition = 1;
    --repositionFrames;
  } else {
    o.reposition = 0;
    o.repositionAltitude = kIosNoAltitude;
    o.repositionHeading = o.repositionLatitude = o.repositionLongitude = o.repositionSpeed = kIosNoPosition;
  }
  if (restoreRequestFrames > 0) {
    --restoreRequestFrames;
    o.snapRestoreRequest = 1;
    repositionIdent[0] = '\0';
    restoreControl.enabled = 0;
  } else {
    o.snapRestoreRequest = 0;
  }
  o.snapSaveRequest = saveRequestFrames > 0 ? 1 : 0;
  if (saveRequestFrames > 0) --saveRequestFrames;
  o.navigatorRequest = navigatorRequestFrames > 0 ? 1 : 0;
  if (navigatorRequestFrames > 0) --navigatorRequestFrames;
  o.stationFlag368 = stationBytes[0];
  o.namedItemFlag1 = stationBytes[1];
  o.namedItemFlag2 = stationBytes[2];
  o.stationFlag366 = stationBytes[3];
  // Failure items changed on an open page reach the simulation when it closes.
  if (settings.immediateMode || FindShownPage().empty()) {
    o.stationPulse1423 = itemPulseFrames > 0 ? 1 : 0;
    if (itemPulseFrames > 0) --itemPulseFrames;
    failures.Publish(o);
  } else {
    o.stationPulse1423 = 0;
  }
  optionPages.Publish(o);
  optionValues.Publish(o);
  const std::string runway = std::string(TextView(in.fmcRunwayText));
  if (!runway.empty()) {
    TextCopy(o.refRunwayIdent, runway);
    TextCopy(o.posRunwayIdent, runway);
  } else if (!o.refAirportIdent[0] && in.nearestAirport) {
    TextCopy(o.refAirportIdent, std::string(TextView(in.nearestAirport->ident)));
  }
  // The simulation stands still while the instructor edits values or picks a
  // snapshot file, and while a lesson waits paused.
  if (settings.immediateMode)
    o.freeze = On(freezeControl);
  else
    o.freeze =
        Shown(kIosMainPagePanel) || Shown(kIosSnapFilePanel) || in.lessonFreezeState ? 1 : On(freezeControl);
  if (exitRequestFrames > 0) {
    o.exitRequest = settings.exitMode == 1 || settings.exitMode == 2 ? 1 : 0;
    o.exitRequestMode2 = settings.exitMode == 2 ? 1 : 0;
    --exitRequestFrames;
  } else {
    o.exitRequest = o.exitRequestMode2 = 0;
  }
  o.displayUnitSwitch = tooltipControl.GetState() != 0 ? 1 : 0;
}
