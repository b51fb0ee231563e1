/*
 * Works the instructor station through queued mouse messages, running frames after each so that
 * the program handles it. The start-up sequence alternates clicks with waits on published blocks
 * or on a panel appearing, and the first step that fails ends it with a text saying which.
 */
#include "instructor.h"

#include "blocks/ios/cios_output.h"
#include "blocks/sim/cseng_output.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "ios/ios_names.h"
#include "platform/panel_windows.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"
#include "windows/yrda/window/list_boxes.h"
#include "windows/yrda/window/mouse_queue.h"

namespace flight {

// Aims at the middle of the hotspot's current rectangle: edges at 10 and 30 give 20. A panel that
// is not shown or has no window gives false and queues nothing.
bool QueueHotspotButton(const char* panel, const char* hotspot, bool down) {
  YRDA_PANEL* p = YRDAfindShown(panel);
  const YRDA_HOTSPOT* h = p ? YRDAhotspotIn(p, hotspot) : nullptr;
  if (!h || !p->window) return false;
  const intptr_t point = PlatformPanelPoint((h->rectCurrent.left + h->rectCurrent.right) / 2,
                                            (h->rectCurrent.top + h->rectCurrent.bottom) / 2);
  return YRDAmouseQueue(p->window, down ? PANEL_MSG_LBUTTON_DOWN : PANEL_MSG_LBUTTON_UP, 0, point) == 1;
}

bool ClickHotspot(FlightDeck& deck, const char* panel, const char* hotspot) {
  if (!QueueHotspotButton(panel, hotspot, true) || !deck.Frame()) return false;
  // The result is not looked at: a press may already have taken the panel off the screen, and the
  // click still counts.
  QueueHotspotButton(panel, hotspot, false);
  return deck.Frame();
}

std::string StartEnginesAndReleaseBrakes(FlightDeck& deck) {
  const CIOSOutput* ios = ModuleData<kSlotCIOS>();
  if (!ios) return "the trainer has no instructor station";
  if (!ClickHotspot(deck, kIosToolbarPanel, kIosGuidanceHotspot))
    return "the guidance button is not on the screen";
  const auto idle = [] {
    const CSENGOutput* eng = ModuleData<kSlotCSENG>();
    return eng && eng->runningAtIdle != 0;
  };
  if (!deck.FramesUntil(idle, kEngineStartLimitFrames)) return "the engines did not reach idle";
  // The guidance goes on to the runway step once the engines run.
  if (!deck.Frames(2) || !ClickHotspot(deck, kIosToolbarPanel, kIosGuidanceHotspot))
    return "the guidance button is not on the screen";
  const auto listed = [] { return YRDAfindShown(kIosRunwayPanel) != nullptr; };
  if (!deck.FramesUntil(listed, kGuidanceStepLimitFrames)) return "the runway list did not open";
  // The entry has to be selected before the take button is clicked; a negative result means the
  // list has no such runway.
  if (YRDAlistSelectString(kIosRunwayPanel, kIosRunwayList, kDepartureRunway) < 0)
    return std::string("the runway list does not offer ") + kDepartureRunway;
  if (!ClickHotspot(deck, kIosRunwayPanel, kIosRunwayTakeHotspot)) return "the runway list's take button";
  const auto released = [ios] { return ios->aeroCommandA != 0; };
  if (!deck.FramesUntil(released, kGuidanceStepLimitFrames)) return "the brakes were not released";
  return {};
}

}  // namespace flight
