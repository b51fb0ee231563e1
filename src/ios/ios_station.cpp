/*
 * Turns button presses into commands and, once a frame, turns keys, switches and simulator inputs
 * into page changes and published requests. Settings must be loaded before Init, which builds the
 * bindings and then disables what the configuration excludes. A press goes through its binding to
 * Command; Frame then runs the step, mirrors the controls to the panels and publishes the block.
 * The pages share currentPage, which decides who gets the keys, and snapshot requests share one
 * folder and file name.
 */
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

// A step pad counter button's command.
bool IsStepCommand(int32_t command) {
  // Each of the three pairs has a minus and a plus command.
  for (int k = 0; k < 3; ++k)
    if (command == kIosStepMinus[k] || command == kIosStepPlus[k]) return true;
  return false;
}

constexpr const char* kProgramNotStarted = "The program %s could not be started: %s";
constexpr const char* kProgramNotRaised =
    "The program runs already. This desktop does not let the trainer bring its window forward: switch to it "
    "there.";

}  // namespace

// Reads the number that follows the first five characters of a hotspot's name: "ABCDE12" gives 12
// and "ABCDE -3" gives -3. A null or shorter name, or one without digits there, gives 0; text
// after the digits is ignored.
int32_t IosPageArgument(const char* hotspot) {
  if (!hotspot || std::strlen(hotspot) < 6) return 0;
  const char* p = hotspot + 5;
  while (*p == ' ' || *p == '\t') ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  // Digits are taken only while the value is below 100,000,000, so the largest result is
  // 999,999,999 and the conversion to 32 bits cannot overflow.
  int64_t v = 0;
  while (*p >= '0' && *p <= '9' && v < 100000000) v = v * 10 + (*p++ - '0');
  return static_cast<int32_t>(negative ? -v : v);
}

// The block belongs to the caller; the station keeps a reference and clears the whole of it,
// reserved bytes included, before anything is published.
IosStation::IosStation(CIOSOutput& output) : out(output) { std::memset(&out, 0, sizeof out); }

IosStation::~IosStation() = default;

// The settings are read first because the lever flags below depend on them, and the option pages
// get their folder before they load. Publishing at the end puts the configured values into the
// block before the first frame.
void IosStation::LoadSettings(ConfigReader& config, const IosFolders& folders) {
  IosReadSettings(config, folders, &settings);
  requestFrames = 1;
  // The two flags are kept opposite: 1 and 0 when the trainee works the levers, 0 and 1 when they
  // follow the aircraft. The lever pop-up changes them as a pair too.
  stationFlag882 = settings.traineeLevers ? 1 : 0;
  panelCommandFlag = settings.traineeLevers ? 0 : 1;
  IosReadFailureSettings(config, &failures);
  failures.LoadFiles(folders.data);
  optionPages.folder = folders.data;
  optionPages.Load(config);
  optionValues.Load(config);
  PublishOutput();
}

// The loop relies on the definitions of A to D having consecutive indices from kIosFieldGroundA.
void IosStation::LoadFieldDefinitions(ConfigReader& c) {
  IosLoadFieldDefinitions(c, &fields);
  // Ground switches A-D by their definitions 258-261, E by its own.
  for (int i = 0; i < 4; ++i) settings.groundSwitchFitted[i] = IosFieldUsable(fields[kIosFieldGroundA + i]);
  settings.groundSwitchFitted[4] = IosFieldUsable(fields[kIosFieldGroundE]);
  optionPages.OverrideCountA(fields[kIosFieldOptionPageA]);
}

// Puts the state of a run back to its start, so a second Init does not inherit open pages, pending
// requests or field texts. The settings are left alone.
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
  // A field in this map starts at 0, not yet accepted. CanLeaveField commits such a field before
  // another button may act.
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
  // The order matters: ApplyItemGroups searches the bindings for controls to disable and would
  // find none if it ran first.
  SetUpBindings();
  ApplyItemGroups();
  // Panels opened from now on are placed for the desktop as it is.
  if (!port.DesktopSize(&desktopSeen[0], &desktopSeen[1])) desktopSeen[0] = desktopSeen[1] = 0;
}

void IosStation::ApplyItemGroups() {
  if (!panels) return;
  for (const IosItemGroup& group : settings.itemGroups) {
    for (const IosItemGroup::Entry& e : group.entries) {
      // Only a flag of 0 has an effect; other entries leave the hotspot as it is and never enable
      // it.
      if (e.flag) continue;
      // Without a panel label the hotspot is addressed by name alone, otherwise on the named
      // panel. The bound control is matched by name in both cases, so disabling a bound hotspot
      // for one panel disables its control altogether.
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
  // Any other exit mode, and mode 2 with a folder choice other than 0 or 1, leaves the button's
  // states untouched.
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

// The port is tested because the station may end without having been initialised. With the
// bindings gone and their count at 0, a late press or release finds nothing and is reported as not
// handled.
void IosStation::Terminate() {
  if (panels) panels->EndProgram();
  failures.Page(kFailRelease);
  for (auto& b : bindings) b.reset();
  bindingCount = 0;
}

// The order carries the data: the step changes the controls, UpdateBindings brings them to the
// hotspots, and PublishOutput hands the result on in the same frame. The port and the time step
// are stored first because the routines below read them from the members.
void IosStation::Frame(IosPanelPort& port, double dt) {
  panels = &port;
  frameDt = dt;
  AutoHideNavigator();
  FrameStep();
  UpdateBindings();
  PublishOutput();
}

// ---------------------------------------------------------------- commands

bool IosStation::OnHotspotPressed(const char* hotspot) {
  if (!hotspot) return false;
  // The position preset's buttons go straight to it.
  if (TextEqualNoCase(hotspot, kIosPresetOkHotspot)) return PositionPreset(1), true;
  // These two buttons return before the field check, so a page field that cannot be committed does
  // not block them.
  if (TextEqualNoCase(hotspot, kIosPresetCancelHotspot)) return PositionPreset(2), true;
  // The search stops at the first binding with this name, compared without regard to case.
  IosBinding* b = nullptr;
  for (int32_t i = 0; i < bindingCount && !b; ++i)
    if (bindings[i] && TextEqualNoCase(bindings[i]->name, hotspot)) b = bindings[i].get();
  if (!b) return false;
  // The check comes before Press, so a refused field leaves the button's control unchanged and the
  // press counts as not handled.
  if (!CanLeaveField(hotspot)) return false;
  const int32_t command = b->Press(requestFrames);
  // The key's number is part of the hotspot's name, and Command receives only the command, so the
  // number is stored before the call.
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

// A release is not held up by the field check: the control must come back up even if a field was
// refused meanwhile. Apart from the step commands, a release only goes to the binding.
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
  // Page fields remember whether they were accepted, so an accepted one is not committed again.
  // Any other field is committed only while pageMode is not 0; if the commit fails, the instructor
  // stays where he is.
  const auto flag = pageNames.find(activeField);
  if (flag != pageNames.end()) return flag->second != 0 || CommitField(nullptr, nullptr) != 0;
  if (pageMode != 0) return CommitField(nullptr, nullptr) != 0;
  return true;
}

void IosStation::Command(int32_t command) {
  // These twelve commands open the editor of a value field. A command added here also needs a
  // field with that editorType in the list below, because the search result is used without a
  // test.
  if ((command >= 17 && command <= 19) || (command >= 23 && command <= 29) || command == 45 ||
      command == 46) {
    const IosValueField* field = nullptr;
    for (const char* f : {kIosMassField1, kIosMassField2, kIosMassField3, kIosLayerAltitudeField,
                          kIosLayerDirectionField, kIosLayerSpeedField, kIosSurfaceDirectionField,
                          kIosSurfaceSpeedField, kIosIsaField, kIosInHgField, kIosHpaEntryField, kIosPaField})
      if (ValueField(f)->editorType == command) field = ValueField(f);
    // The current page takes the command's own number.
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
    // Called as a command the button steps at once, the second argument being 1. From a press it
    // is 0, and the step follows at the release.
    StepPad(command, 1, 0, nullptr, nullptr);
    return;
  }
  switch (command) {
    case kIosCmdPageSet:
      currentPage = kIosCmdPageSet;
      // PageSet takes 0 to open, 2 to accept and 3 to cancel.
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
      // The exit button's meaning depends on what it displays: 0 opens the exit page, 1 signals
      // the lesson and 3 requests the exit.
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
          // For another display value the configuration decides: with exitMode 1 or 2 the program
          // is asked to exit, with exitMode 0 the lesson gets the pulse.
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
      // These editors have neither title nor unit text, unlike the value fields above.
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
      // The command is shifted to the failure page's own code, so these four commands and the
      // kFail codes must keep the same order.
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
      // The page set must be open before its page button can be used. The button is then pressed
      // as the instructor would do it, so the check of the field being left applies here too.
      if (!Shown(kIosMainPagePanel)) Command(kIosCmdPageSet);
      OnHotspotPressed(PageButton(5).c_str());
      break;
    default:
      break;  // the pages of these commands are not part of this station
  }
}

// Hiding takes effect at once, while showing is only requested through a frame counter. The quick
// panel watches that counter and closes when it runs.
void IosStation::ToggleNavigator() {
  if (panels && panels->NavigatorShown()) {
    panels->ShowNavigator(false);
    return;
  }
  navigatorRequestFrames = requestFrames;
}

// ---------------------------------------------------------------- frame step

void IosStation::UpdateTooltips() {
  // The displayed value follows the switch even where the tooltips are not fitted or no panels
  // exist.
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
      // Panels whose name begins with this prefix are left out, compared without regard to case.
      // The length test comes first so that a shorter name is not compared.
      if (name.size() >= n && TextEqualNoCase(name.substr(0, n).c_str(), kIosOwnTooltipsPrefix)) continue;
      panels->AddPanelTooltips(name.c_str());
    }
    tooltipsShown = true;
    return;
  }
  // Switching off destroys the window with the tools of every panel, which is simpler than
  // removing them singly. The toolbar has lost its tools with it, so its flag is cleared and they
  // are added again below.
  if (tooltipsShown) {
    panels->TooltipWindow(false);
    toolbarTooltipsAdded = false;
  }
  tooltipsShown = false;
  if (!panels->TooltipWindowExists()) panels->TooltipWindow(true);
  // The toolbar keeps its tooltips while the switch is off. They are added once, as soon as it is
  // shown.
  if (Shown(kIosToolbarPanel) && !toolbarTooltipsAdded) {
    panels->AddPanelTooltips(kIosToolbarPanel);
    toolbarTooltipsAdded = true;
  }
}

void IosStation::AutoHideNavigator() {
  const IosOptionEntry& f = fields[kIosFieldNavigator];
  // The definition's second flag turns the function on and its second number is the delay in
  // seconds.
  if (!panels || !f.secondFlag) return;
  if (!panels->NavigatorShown() || !panels->NavigatorWindowVisible()) {
    navigatorHideTimer = 0;
    return;
  }
  // The cursor over the navigator restarts the wait. With a delay of 10 s and frames of 0.02 s it
  // closes after about 500 frames without the cursor.
  navigatorHideTimer = panels->CursorOverNavigator() ? 0 : navigatorHideTimer + frameDt;
  if (navigatorHideTimer >= f.secondNumber) {
    panels->ShowNavigator(false);
    // Cleared so that closing the pages does not bring back a navigator that timed out.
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
      // The name seen is updated only when the pages are reopened, so a layout change while the
      // toolbar is hidden is kept until it shows.
      const bool layoutChanged = !TextEqualNoCase(std::string_view(in.layoutName), layoutNameSeen);
      if (pageSetFirstOpen || groundResetReopen || layoutChanged) {
        PageSet(0);
        pageSetFirstOpen = false;
        groundResetReopen = false;
        layoutNameSeen = in.layoutName;
      }
    }
    if (in.panelEventKind == kIosPanelPress && in.panelEventButton == kIosRightButton)
      panels->ShowNavigator(true);
  }
  // The tables' function keys write their option lists.
  if (settings.keyBindingA.prefix && in.keyBindingALatch) optionPages.WriteList(0);
  if (settings.keyBindingB.prefix && in.keyBindingBLatch) optionPages.WriteList(1);
  UpdateTooltips();
  UpdateGuidance();
  UpdateLessonControls();
  UpdateQuickPanel();
  // A refused file changed nothing: the pages the instructor had stay.
  if (in.snapRestoreDone && !in.snapRestoreRefused) AfterRestore();
  GroundResetStep();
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
  // Both enables are derived anew in each frame, so a value brought by a snapshot lasts only until
  // this point.
  repositionControl.enabled = in.fmcRepositionValid ? 1 : 0;
  envLockedControl.enabled = in.envStateFlag ? 0 : 1;
  UpdateMassLimits();
  GroundSwitchesABC();
  if (std::string chosen; panels && fileDialogOpen && panels->TakeSnapshotFileAnswer(&chosen))
    SnapshotFileChosen(chosen);
  // The snapshot file page's keys.
  if (currentPage == kIosCmdSnapshotPage && panels && !fileDialogOpen) {
    // The panel's key and the Escape latch are alternatives, so one key press that shows in both
    // is acted on once.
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
      // The fields of the page now shown are searched for the focus; without a shown page none has
      // it and Escape accepts the page set.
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
      // Notes that the station hid the navigator, so that only then is it shown again after the
      // pages close.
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
    // The counter stops one past the setting, so the request is made once. With a setting of 5 it
    // counts 1 to 5, requests at 5, reaches 6 in the next frame and no longer enters.
    ++frameCounter;
    if (frameCounter == static_cast<uint32_t>(settings.startSnapFrame))
      RequestSnapshot(kIosPresetSnapshot, &saveRequestFrames);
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
  // Last in the step, because the page code above may have made the pages modal, and in immediate
  // mode the rest of the desktop must stay usable.
  if (settings.immediateMode) SetPagesModal(false);
}

// A is the common switch of B and C. A press on A is passed to both, a press on B or C acts on its
// own flag, and at the end A is derived from the two when all are fitted.
void IosStation::GroundSwitchesABC() {
  const IosOptionEntry& defA = fields[kIosFieldGroundA];
  const IosOptionEntry& defB = fields[kIosFieldGroundA + 1];
  const IosOptionEntry& defC = fields[kIosFieldGroundA + 2];
  uint8_t& flagA = stationBytes[0];
  // A press toggles; the flag drops by itself once the aircraft moves.
  const auto follow = [&](IosControl& c, uint8_t& flag) {
    // With any airspeed the flag falls in the same frame. If A is pressed at 80 kt, B and C are
    // set to 1, dropped again by their own turn below, and A ends at 0.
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
      // A cannot stay on when one of its parts is switched off.
      if (!flag) flagA = 0;
    } else {
      follow(c, flag);
    }
    ShowElement(PageName(0), kIosGroundLamps[k], c.displayValue);
  }
  // Example: B is 1 and C is pressed on, so A becomes 1 without having been pressed.
  if (defA.enabled && defA.secondFlag && defB.enabled && defC.enabled)
    flagA = stationBytes[1] && stationBytes[2] ? 1 : 0;
}

// Saves and restores share the folder and the file name; the counter passed in decides which is
// asked for. A second request made before the first is taken replaces its name.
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
  // A panel set may lack this pop-up; the levers then stay with whoever has them.
  if (!panels || !panels->PanelExists(kIosCursorPopupPanel)) return;
  // Outside immediate mode the open pages have priority and the pop-up waits.
  if (!settings.immediateMode && Shown(kIosMainPagePanel)) return;
  if (Shown(kIosCursorPopupPanel)) {
    // While the lever flag stays set this is called in each frame, so an open pop-up is not opened
    // again, only its buttons are looked at.
    ClosePopupOnControls();
    return;
  }
  int32_t x = 0, y = 0;
  // Without a cursor position nothing opens; the next frame with the flag set tries again.
  if (!panels->CursorPosition(&x, &y)) return;
  // Beside the cursor, kept inside the station's screen.
  constexpr int32_t kMargin = 5, kBottomMargin = 25;
  const int32_t w = kIosCursorPopupWidth, h = kIosCursorPopupHeight;
  const int32_t right = settings.areaLeft + settings.areaWidth;
  const int32_t bottom = settings.areaTop + settings.areaHeight;
  // Example for an area from 0 to 1280 and a pop-up 200 wide: a cursor at 1200 would end at 1400,
  // so the left edge becomes 1280 - 205 = 1075. Near the bottom the larger margin applies in the
  // same way.
  const int32_t left = x + w > right ? right - (w + kMargin) : x;
  const int32_t top = y + h > bottom ? bottom - (h + kBottomMargin) : y - kMargin;
  panels->OpenAt(kIosCursorPopupPanel, left, top, w, h);
}

// Starting gives no result at once, so a failure is asked for in each frame and reported here.
// While the lesson holds the button, neither F1 nor the state of the button is handled.
void IosStation::UpdateProgramControl() {
  // At the lesson's help step the button is the lesson's.
  if (LessonHoldsProgram()) return;
  programControl.displayValue = 0;
  // Follows the test made at start-up; a program that appears later does not enable the button.
  programControl.enabled = settings.programFound;
  if (in.keyF1 && !in.layoutEditorOpen) StartOrRaiseProgram();
  if (std::string why; panels && panels->ProgramStartFailed(&why))
    panels->MessageBox(TextFormat(kProgramNotStarted, settings.programPath.c_str(), why.c_str()).c_str(),
                       kIosBoxCaption, kIosBoxWarning);
}

void IosStation::StartOrRaiseProgram() {
  // Tested again because the command and the F1 key reach this routine without looking at the
  // button's enabled state.
  if (!panels || !settings.programFound || LessonHoldsProgram()) return;
  // A program that still runs is never ended here, with or without a
  // window: it is brought forward where the desktop allows, and no second
  // copy starts. Only once it has exited is it started again.
  if (panels->ProgramRunning()) {
    // The refusal is explained once only; later presses still try to raise the window but show no
    // box.
    if (!panels->RaiseProgram() && !programRaiseRefusedShown) {
      programRaiseRefusedShown = true;
      panels->MessageBox(kProgramNotRaised, kIosBoxCaption, kIosBoxWarning);
    }
    return;
  }
  // The path tested at start-up is the path started.
  panels->StartProgram(settings.programPath);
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
      // The time adds up only over frames with the cursor outside; one frame over the panel starts
      // it again.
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
    // Hidden so that the two do not overlap, and noted so that it comes back when the quick panel
    // has closed with a switch on, or when the last switch goes off.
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
  // The states are taken once, before the code below sets any switch, so the comparisons refer to
  // what the instructor did.
  for (int i = 0; i < 4; ++i) now[i] = four[i]->IsOn();
  // The first pass has no earlier state, so each switch is made to look changed. With All off this
  // also runs the next block, which puts the other switches to 0 at the start.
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
    // The flag makes flashing start once and not in each frame with a switch on.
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
      // All is on only while the other four are, the freeze included, so switching off one of them
      // takes All off as well.
      const bool all =
          quickSwitchA.IsOn() && freezeControl.IsOn() && quickSwitchB.IsOn() && quickSwitchC.IsOn();
      quickAllControl.SetState(all ? 1 : 0);
    } else if (quickNavigatorHidden) {
      panels->ShowNavigator(true);
      quickNavigatorHidden = false;
    }
  } else if (quickFlashing) {
    // No switch is on any more: panel, navigator and flashing are put back once, until a switch
    // goes on again.
    if (Shown(kIosQuickPanel)) panels->Close(kIosQuickPanel);
    if (quickNavigatorHidden) {
      panels->ShowNavigator(true);
      quickNavigatorHidden = false;
    }
    panels->HotspotCommand(kIosQuickHotspot, kIosHotspotFlashStop, 0, 0);
    quickFlashing = false;
  }
  // Read again, not copied from now, so that a state set by the code above is not taken for a
  // press in the next frame. If B is switched off while all are on, All goes to 0 here and is
  // stored as 0; the others therefore stay on instead of being cleared.
  for (int i = 0; i < 4; ++i) quickWasOn[i] = four[i]->IsOn();
}
