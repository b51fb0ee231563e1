// The snapshot pages: the file page leads to a restore or a save, the slot
// page offers up to five fixed snapshot files. Neither takes the snapshot:
// both write the request (folder, file name, frames) the snapshot module
// carries out.
#include <filesystem>
#include <system_error>

#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "ios/ios_station.h"

namespace {

constexpr const char* kRestoreTitle = "Restore a snapshot";
constexpr const char* kSaveTitle = "Save a snapshot";
constexpr const char* kSnapCaption = "Snapshots";

}  // namespace

// The page's commands count only while it is open; the open command alone gets past a hidden page.
// So a key or a late call after closing has no effect.
void IosStation::SnapshotFilePage(int32_t mode) {
  if (!panels) return;
  const bool shown = Shown(kIosSnapFilePanel);
  if (!shown && mode != kIosCmdSnapshotPage) return;
  switch (mode) {
    case kIosCmdSnapshotPage:
      // Focus and modality are set only when the panel did open; otherwise the page would hold the
      // input without being visible.
      if (OpenInArea(kIosSnapFilePanel)) {
        panels->FocusPanel(kIosSnapFilePanel);
        SetPanelModal(kIosSnapFilePanel, true);
      }
      break;
    case kIosCmdSnapRestore:
    case kIosCmdSnapSave:
      if (settings.snapshotSlotCount != 0) {
        SnapshotSlotPage(mode);
      } else if (!fileDialogOpen) {
        // Without slots the instructor names the file, in the snapshot folder.
        fileDialogOpen = true;
        // The answer arrives in a later frame, when FrameStep polls for it, so the direction
        // chosen now has to be remembered until SnapshotFileChosen uses it.
        fileDialogSave = mode == kIosCmdSnapSave;
        panels->AskSnapshotFile(fileDialogSave, settings.snapshotFolder,
                                fileDialogSave ? kSaveTitle : kRestoreTitle);
      }
      break;
    case kIosCmdSnapClose:
      SetPanelModal(kIosSnapFilePanel, false);
      panels->Close(kIosSnapFilePanel);
      // Only a station still on this page changes its current page: back to the page set if that
      // is open beneath, else to -1, no page.
      if (currentPage == kIosCmdSnapshotPage) currentPage = Shown(kIosMainPagePanel) ? kIosPageSetOpen : -1;
      break;
    default:
      break;
  }
}

void IosStation::SnapshotFileChosen(const std::string& path) {
  fileDialogOpen = false;
  // An empty path means that no file was chosen. The page stays open and gets the focus back.
  if (path.empty()) {
    if (Shown(kIosSnapFilePanel)) panels->FocusPanel(kIosSnapFilePanel);
    return;
  }
  namespace fs = std::filesystem;
  // Both folders are brought to canonical form before the comparison, so that "snap" and
  // "snap/../snap" count as the same place. The weak form also accepts a path whose last parts do
  // not exist.
  std::error_code e;
  const fs::path chosen(path);
  const fs::path folder = fs::weakly_canonical(chosen.parent_path(), e);
  // The request carries the configured folder and a bare file name, so a file from another folder
  // could not be expressed and is turned down with a message. The page stays open for another try.
  if (e || folder != fs::weakly_canonical(settings.snapshotFolder, e) || chosen.filename().empty()) {
    // The setting may be a relative path; the message shows the full one.
    const fs::path shown = fs::absolute(settings.snapshotFolder, e).lexically_normal();
    panels->MessageBox(TextFormat(kIosSnapOutsideFolder, shown.string().c_str()).c_str(), kSnapCaption,
                       kIosBoxWarning);
    return;
  }
  std::string name = chosen.filename().string();
  // Only a saved name is completed, and only if it has no dot: "approach" gets the extension,
  // "ils.27" stays as typed. A restore takes the chosen name exactly.
  if (fileDialogSave && name.find('.') == std::string::npos) name += kIosSnapshotExtension;
  TextCopy(out.snapFolder, settings.snapshotFolder);
  TextCopy(out.snapFileName, name);
  (fileDialogSave ? saveRequestFrames : restoreRequestFrames) = kIosSnapshotRequestFrames;
  SnapshotFilePage(kIosCmdSnapClose);
}

// Handles three steps in one routine: restore or save opens the slots, a slot writes the request,
// and files or close puts the panel away. The return value is 1 in each case.
int32_t IosStation::SnapshotSlotPage(int32_t code) {
  if (!panels) return 1;
  const int32_t count = settings.snapshotSlotCount;
  const auto slotFile = [](int32_t k) { return TextFormat(kIosSlotFileFormat, k); };
  if (code == kIosCmdSnapRestore || code == kIosCmdSnapSave) {
    const bool restore = code == kIosCmdSnapRestore;
    // The file page gives way to the slots, and the current page with it.
    SetPanelModal(kIosSnapFilePanel, false);
    panels->Close(kIosSnapFilePanel);
    if (Shown(kIosSlotPanel)) return 1;
    // Remembered for the slot button, whose command says which slot but not whether to save or
    // restore.
    slotMode = restore ? 1 : 0;
    if (count > 1) {
      for (int32_t k = 0; k < kIosSnapshotSlots; ++k) {
        // The index runs from 0 and the files from 1, so k = 0 tests slot1.snp. With three slots
        // configured, k = 3 and 4 are hidden; when restoring, a slot without a file is visible but
        // disabled.
        const bool offered =
            k < count && (!restore || panels->FileExists(settings.snapshotFolder, slotFile(k + 1)));
        // Shown first: showing a hotspot again enables it.
        panels->HotspotHide(kIosSlotHotspots[k], k >= count);
        panels->HotspotEnable(kIosSlotPanel, kIosSlotHotspots[k], offered);
        snapshotSlotControls[k].enabled = offered ? 1 : 0;  // the mirror keeps it so
      }
      panels->SetText(kIosSlotPanel, kIosSlotTitleLine, restore ? kRestoreTitle : kSaveTitle);
      if (OpenInArea(kIosSlotPanel)) SetPanelModal(kIosSlotPanel, true);
    } else if (!restore || panels->FileExists(settings.snapshotFolder, slotFile(1))) {
      // With a single slot there is nothing to choose: the call acts as if its button had been
      // pressed, using the slotMode set above. A restore without that file makes no request.
      SnapshotSlotPage(kIosCmdSlot1);
    }
    return 1;
  }
  if (code >= kIosCmdSlot1 && code < kIosCmdSlot1 + kIosSnapshotSlots) {
    (slotMode == 1 ? restoreRequestFrames : saveRequestFrames) = requestFrames;
    TextCopy(out.snapFolder, settings.snapshotFolder);
    TextCopy(out.snapFileName, slotFile(code - kIosCmdSlot1 + 1));
    // A chosen slot goes on into the closing branch below, so the panel is put away in one place.
    code = kIosCmdSlotClose;
  }
  if (code == kIosCmdSlotFiles || code == kIosCmdSlotClose) {
    if (Shown(kIosSlotPanel)) {
      SetPanelModal(kIosSlotPanel, false);
      panels->Close(kIosSlotPanel);
    }
    // currentPage still names the snapshot page while the slots are shown. Going back to the files
    // needs that page again; closing gives it up as the file page's own close does.
    if (code == kIosCmdSlotFiles) {
      SnapshotFilePage(kIosCmdSnapshotPage);
    } else if (currentPage == kIosCmdSnapshotPage) {
      currentPage = Shown(kIosMainPagePanel) ? kIosPageSetOpen : -1;
    }
  }
  return 1;
}
