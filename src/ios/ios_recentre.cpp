// The station's open panels placed again after the desktop's size changed:
// the page set in the middle of the instructor area with its page below the
// main page, and the pop-ups centred.
#include "ios/ios_station.h"

#include "ios/ios_names.h"

void IosStation::RecentrePanels() {
  if (!panels || !panels->StationInFront()) return;
  int width = 0, height = 0;
  if (!panels->DesktopSize(&width, &height)) return;
  // Remembered only once acted on: a change seen while another program is
  // in front is taken when the station comes back.
  if (width == desktopSeen[0] && height == desktopSeen[1]) return;
  desktopSeen[0] = width, desktopSeen[1] = height;
  const IosSettings& s = settings;
  const auto across = [&](int w) { return s.areaLeft + (s.areaWidth - w) / 2; };
  if (Shown(kIosMainPagePanel)) {
    int mainW = 0, mainH = 0;
    panels->PanelSize(kIosMainPagePanel, &mainW, &mainH);
    int pageH = -1;
    for (int n = 0; n < kIosNumberedPages && pageH < 0; ++n) {
      int w = 0, h = 0;
      if (Shown(PageName(n).c_str()) && panels->PanelSize(PageName(n).c_str(), &w, &h)) pageH = h;
    }
    const int top = s.areaTop + (s.areaHeight - (pageH >= 0 ? mainH + pageH : mainH)) / 2;
    panels->OpenAt(kIosMainPagePanel, across(mainW), top, mainW, mainH);
    const int below = top + mainH;
    for (int n = 0; n < kIosNumberedPages; ++n) {
      int w = 0, h = 0;
      if (Shown(PageName(n).c_str()) && panels->PanelSize(PageName(n).c_str(), &w, &h))
        panels->OpenAt(PageName(n).c_str(), across(w), below, w, h);
    }
    int w = 0, h = 0;
    if (Shown(kIosOptionPanel) && panels->PanelSize(kIosOptionPanel, &w, &h))
      panels->OpenAt(kIosOptionPanel, across(w), below, w, h);
    else
      panels->SetModal(kIosOptionPanel, false);
  } else {
    panels->SetModal(kIosMainPagePanel, false);
  }
  // A pop-up keeps its modal state: moving it must not free what lies under it.
  for (const char* popup : {kIosIdentPanel, kIosNumberPanel, kIosValuePanel, kIosRunwayPanel}) {
    if (Shown(popup))
      panels->OpenCentred(popup, s.areaLeft, s.areaTop, s.areaWidth, s.areaHeight);
    else
      panels->SetModal(popup, false);
  }
}
