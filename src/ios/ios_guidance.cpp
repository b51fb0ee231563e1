// The start-up guidance button and the ground switches it enables.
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
// Without the FMC's VR the take-off rotates at the speed the aircraft's
// weight gives and climbs away on the take-off's pitch, all by itself.
constexpr const char* kNoTakeoffSpeeds =
    "The FMC has no take-off speeds: the aircraft rotates by itself at the rotation speed its weight "
    "gives and climbs away. To take off on the FMC's speeds, enter V1, VR and V2 on the TAKEOFF REF page "
    "(INIT REF, then INDEX on 6L and TAKEOFF on 4L) before the roll.";

}  // namespace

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
    // Rolling without take-off speeds: the instructor hears at what speed it rotates.
    if (in.envStateFlag && in.fmcRotationSpeed < 1 && panels)
      panels->MessageBox(kNoTakeoffSpeeds, kIosBoxCaption, kIosBoxWarning);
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
      if (entering) {
        GuidanceLook(2, 10, kTipRunway);
        // The take of the runway that started the flight is spent: back on
        // the ground after a landing it would pass on to the take-off step.
        runwayListResult = 0;
      }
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
