#pragma once
// What the instructor does for the sample flight, on the instructor station's
// toolbar as a user's clicks arrive: the start-up guidance starts the
// engines, offers the runway list, and the runway taken releases the brakes.
#include <string>

namespace flight {

class FlightDeck;

// Frames the engines may take from the start request to idle.
constexpr int kEngineStartLimitFrames = 1200;
// Frames a step of the guidance may take to show.
constexpr int kGuidanceStepLimitFrames = 50;
// The sample flight's departure runway, as the runway list shows it.
constexpr const char* kDepartureRunway = "RW32";

// A click on a hotspot of a panel of the running trainer, through the panel
// library's mouse queue as the window system hands it over: the press in one
// frame, the release in the next. False when the panel or hotspot is not on
// the screen.
bool ClickHotspot(FlightDeck& deck, const char* panel, const char* hotspot);
// Queues only the press (down) or the release of a shown hotspot, for a
// test that watches the frames in between itself.
bool QueueHotspotButton(const char* panel, const char* hotspot, bool down);

// Presses the guidance button: the engines start; waits for them to run at
// idle, presses it again for the runway list, picks runway 32 and takes it;
// waits for the brakes to come off. Empty, or what went wrong.
std::string StartEnginesAndReleaseBrakes(FlightDeck& deck);

}  // namespace flight
