// The station's bindings: each hotspot of the bundled pages to its control.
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

constexpr const char* kBindingsFull = "The hotspot %s is not bound: the station binds at most %d hotspots.";

}  // namespace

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
