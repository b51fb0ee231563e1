// The runway list: the runways of the reference airport, and the preset taken.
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

// Takes the airport's identifier without the '@' that is stored with it.
constexpr const char* kRunwayListTitle = "Runways of %s";
constexpr const char* kChooseRunway = "Choose a runway in the list first.";
constexpr const char* kRestartQuestion = "The aircraft is flying. Restore the start situation?";

}  // namespace

// ---------------------------------------------------------------- runway list

void IosStation::RequestReposition(double latitude, double longitude, double altitude, double heading,
                                   double speed) {
  // While this is above 0 the request counts as under way: the navaid editor then keeps its target
  // and does not refresh its fields.
  repositionFrames = requestFrames;
  out.repositionLatitude = latitude;
  out.repositionLongitude = longitude;
  out.repositionAltitude = altitude;
  out.repositionHeading = heading;
  out.repositionSpeed = speed;
}

// For a reference the preset is published as both the reference and the position runway, and the
// aircraft stays put. Otherwise it becomes a reposition request with the runway's elevation as
// altitude and speed 0.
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
  // One missing coordinate drops both, so a latitude is never sent with a longitude that was not
  // given. Altitude and heading still go out.
  out.repositionLatitude = placed ? p.latitude : kIosNoPosition;
  out.repositionLongitude = placed ? p.longitude : kIosNoPosition;
  out.repositionSpeed = 0.0;
  // RunwayList preselects this name the next time it opens for a reposition.
  TextCopy(chosenRunwayPreset, p.name);
}

// Mode 0 opens the list, 2 takes the selected runway and 3 cancels. The result is 0 while
// choosing, 1 once taken and 2 when cancelled; any other mode just returns the last result.
int32_t IosStation::RunwayList(int32_t mode) {
  if (!panels) return runwayListResult;
  if (mode == 0) {
    // In this state the list does not open, whatever the answer; a yes requests the start snapshot
    // instead.
    if (!in.envStateFlag && pageMode > 3) {
      if (panels->MessageBox(kRestartQuestion, kIosBoxCaption, kIosBoxWarning | kIosBoxYesNo) ==
          kIosAnswerYes) {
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
    if (!OpenInArea(kIosRunwayPanel)) {
      runwayListResult = 0;
      return runwayListResult;
    }
    panels->SetModal(kIosRunwayPanel, true);
    if (Shown(kIosMainPagePanel)) SetPagesModal(false);
    std::string key;
    // State 2 puts the nearest airport first, then comes the identifier used last, then the
    // nearest airport in any state.
    if (in.ndbState == 2 && in.nearestAirport) {
      key = std::string(TextView(in.nearestAirport->ident));
    } else if (repositionIdent[0]) {
      key = repositionIdent[0] == '@' ? repositionIdent + 1 : repositionIdent;
    } else if (in.nearestAirport) {
      key = std::string(TextView(in.nearestAirport->ident));
    }
    panels->SetText(kIosRunwayPanel, kIosRunwayList, TextFormat(kRunwayListTitle, key.c_str()).c_str());
    if (!key.empty()) {
      // Marks the identifier as coming from this list; OfferedIdent and NavaidFieldText drop the
      // '@' again.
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
      panels->MessageBox(kChooseRunway, kIosBoxCaption, kIosBoxWarning);
      return runwayListResult;
    }
    for (int32_t i = 0; i < runwayPresetCount; ++i) {
      // Entries are matched by name without regard to case, and the first match is taken. Two
      // lines of one airport with the same runway name would both lead to the first.
      if (!TextEqualNoCase(std::string(TextView(runwayPresets[i].name)), line)) continue;
      // RefAirportEditor leaves currentPage at 35 when it opens this list, so the same take sets
      // the reference runway there and moves the aircraft elsewhere.
      TakeRunwayPreset(runwayPresets[i], currentPage == 35);
      // Only a reposition advances the page mode, and only from 2 to 3.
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
    // Set even when the list was not shown, so a cancel always ends with 2.
    runwayListResult = 2;
  }
  return runwayListResult;
}
