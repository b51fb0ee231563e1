// The exit page: the instructor's question before the program ends.
#include "ios/ios_station.h"

#include "ios/ios_names.h"

void IosStation::OpenExitPage() {
  // Asking again while the page is shown changes nothing.
  if (!panels || Shown(kIosExitPagePanel)) return;
  if (OpenInArea(kIosExitPagePanel)) panels->SetModal(kIosExitPagePanel, true);
}

void IosStation::ExitPageAction(int32_t mode) {
  if (mode == 0) {
    lessonPulseFrames = 1;
    return;
  }
  if (mode != 1 && mode != 2) return;
  if (panels && Shown(kIosExitPagePanel)) {
    panels->SetModal(kIosExitPagePanel, false);
    panels->Close(kIosExitPagePanel);
  }
  // Mode 2 ends after closing the page; mode 1 also requests the exit, even when no page was
  // shown.
  if (mode == 1) exitRequestFrames = 1;
}
