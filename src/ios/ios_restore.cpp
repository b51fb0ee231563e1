// After a restored snapshot: the panel host has shown the panels the file
// lists and closed the others, but a form of the station is more than its
// panel (the modal list, the page in use, the field in use). None of that
// comes back from a file: every form closes and leaves the modal list, and
// every binding shows its look again over the panels as they now are.
#include <iterator>
#include <string>
#include <vector>

#include "ios/ios_station.h"

namespace {

// The station's forms besides the page set; each may be on the modal list.
constexpr const char* kForms[] = {kIosNumberPanel, kIosIdentPanel,      kIosSnapFilePanel,   kIosSlotPanel,
                                  kIosPresetPanel, kIosRunwayPanel,     kIosFailEditorPanel, kIosOptionPanel,
                                  kIosValuePanel,  kIosCursorPopupPanel};

}  // namespace

void IosStation::AfterRestore() {
  // A restored snapshot starts frozen.
  freezeControl.SetState(1);
  // An engine start still pulsing would start the restored engines again.
  engineCommandFrames = 0;
  if (!panels) return;
  // The held lesson's state is back, frozen: the instructor hears why.
  if (lessonHoldReleaseFrames > 0) {
    lessonHoldReleaseFrames = 0;
    panels->MessageBox(lessonFreezeLocked ? kIosHoldReleasedLockedNote : kIosHoldReleasedNote, kIosBoxCaption,
                       kIosBoxInformation);
  }
  std::vector<std::string> forms{kIosMainPagePanel};
  for (int n = 0; n < kIosNumberedPages; ++n) forms.push_back(PageName(n));
  forms.insert(forms.end(), std::begin(kForms), std::end(kForms));
  for (const std::string& f : forms) {
    panels->SetModal(f.c_str(), false);
    if (Shown(f.c_str())) panels->Close(f.c_str());
  }
  pageValuesAtOpen.kept = false;
  CloseAllPages();
  panelEntries.clear();
  editField.clear();
  activeField.clear();
  currentPage = -1;
  for (int32_t i = 0; i < bindingCount; ++i) {
    if (!bindings[i]) continue;
    IosBinding& b = *bindings[i];
    b.lastLamp = 0xFF;
    b.lastDisplay = b.lastFlash = IosBinding::kResend;
    b.lastVisible = IosBinding::kNoVisibleState;
  }
}
