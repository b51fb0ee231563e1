// The layout editor window's commands and its close request.
#include "windows/clayout/clayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "blocks/windows/cyrd_output.h"
#include "exec/app_settings.h"
#include "exec/config_file.h"
#include "exec/fixed_text.h"
#include "exec/main_window.h"
#include "exec/shell_settings.h"
#include "exec/text_format.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/panel_windows.h"
#include "windows/clayout/clayout_shared.h"
#include "windows/clayout/layout_thumbnail.h"
#include "windows/cyrd/cyrd.h"
#include "windows/yrda/core/panel_record.h"

// Carries out the commands that menus, tool bars and Step's posted keys and clicks deliver by id,
// and answers the window's request to close. OnCommand changes the shared edit state or hands over
// to a dialog method, then refreshes the enabled commands and the title. Closing is only agreed
// here: OnCloseRequest sets m_closeView, and the next Step removes the window. BackupToOpen
// chooses the file both for the command that restores it and for that command's enabled state.
extern ConfigFile OptionsDat;

using namespace clayout_shared;

namespace {

namespace fs = std::filesystem;

}  // namespace

// Saving is settled before the restore question, and Cancel at either one keeps the editor open
// with nothing raised. A Yes to the second raises the restore pulse, which the next PostStep
// publishes after the window has gone.
bool CLAYOUT::OnCloseRequest() {
  if (QuerySave() == IDCANCEL) return false;
  const int answer =
      Ask(std::string(kClayoutMsgRestore) + kClayoutMsgRestoreWhat, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return false;
  if (answer == IDYES) edit.Raise(kPulseSnapRestore);
  m_closeView = true;
  return true;
}

std::string CLAYOUT::BackupToOpen() const {
  // The error code form of exists does not throw; a check that fails counts as no file.
  std::error_code ec;
  if (!m_backupName.empty() && fs::exists(m_backupName, ec)) return m_backupName;
  // Else the copy the last save kept of the file it replaced.
  if (edit.untitled || !edit.set.path[0]) return {};
  // The ending is added to the full name, so a.cfg gives a.cfg.bak.
  const std::string saved = std::string(TextView(edit.set.path)) + ".bak";
  return fs::exists(saved, ec) ? saved : std::string();
}

void CLAYOUT::OnCommand(int id) {
  if (!m_view) return;
  // Each command except New, Open and Exit needs an editable configuration. It is tested here as
  // well as in EnableCommands, because posted commands arrive after the frame that asked for them.
  const bool editable = edit.editable;
  switch (id) {
    case kCmdNew:
      NewConfiguration();
      break;
    case kCmdOpen:
      OpenConfiguration();
      break;
    case kCmdSave:
      if (!editable) break;
      if (edit.untitled || TextEqualNoCase(FileTitle(edit.set.path), kClayoutUntitled)) {
        SaveAs();
      } else if (edit.modified) {
        Write();
      }
      break;
    case kCmdSaveAs:
      if (editable) SaveAs();
      break;
    case kCmdBackup: {
      if (!editable || edit.untitled) break;
      const std::string backup = LayoutBackupName(edit.set.path);
      std::error_code ec;
      if (backup.empty()) break;
      // The copy is made from the file on disk, so unsaved edits are not in it. Only a copy that
      // succeeded becomes the one BackupToOpen prefers.
      fs::copy_file(edit.set.path, backup, fs::copy_options::overwrite_existing, ec);
      if (!ec) m_backupName = backup;
      break;
    }
    case kCmdOpenBackup: {
      if (!editable) break;
      const std::string backup = BackupToOpen();
      if (backup.empty() || Ask(kClayoutMsgSure, MB_YESNO | MB_ICONINFORMATION) != IDYES) break;
      // The path gets a string of its own, so it does not depend on edit.set while
      // LoadConfiguration refills that set.
      const std::string path(TextView(edit.set.path));
      std::error_code ec;
      fs::copy_file(backup, path, fs::copy_options::overwrite_existing, ec);
      if (!ec && edit.LoadConfiguration(path)) RefreshLayouts();
      break;
    }
    case kCmdExit:
      m_view->Close();
      break;
    case kCmdUndo:
      if (editable) edit.Undo();
      break;
    case kCmdRedo:
      if (editable) edit.Redo();
      break;
    case kCmdCopyLayout:
      if (editable) edit.CopyLayout();
      break;
    case kCmdPasteLayout:
      if (editable && edit.PasteLayout()) RefreshLayouts();
      break;
    case kCmdCopyPanel:
    case kCmdCopyPanel2: {
      if (!editable) break;
      const YRDA_CFGENTRY* e = edit.FindPlacement(edit.selected);
      if (!e) {
        PlatformMessageBox(m_view->Handle(), kClayoutMsgNoSelectedPanel, kLayoutCaption,
                           MB_OK | MB_ICONERROR);
        break;
      }
      LayoutPanelRecord r{};
      TextCopy(r.name, edit.selected);
      r.x = e->placement[0].pixels;
      r.y = e->placement[1].pixels;
      r.width = e->placement[2].pixels;
      r.height = e->placement[3].pixels;
      PlatformClipboardPut(kPlatformLayoutMime, LayoutTransferFromRecord(r));
      break;
    }
    case kCmdLayoutProperties:
      if (editable && !DialogOpen()) EditLayoutProperties();
      break;
    case kCmdPanelProperties:
      // Only modal dialogs block this one: FollowHost posts it while the panel dialog is open, to
      // move the dialog to another panel.
      if (editable && m_modal == 0) EditPanelProperties();
      break;
    case kCmdLayoutManager:
      if (editable && !DialogOpen()) RunLayoutManager();
      break;
    case kCmdInsertFromFile:
      if (editable && !DialogOpen()) InsertFromFile();
      break;
    case kCmdLayoutOffset:
      if (editable && !DialogOpen()) OffsetLayout();
      break;
    case kCmdPanelMenu:
      if (editable && !DialogOpen()) PanelMenu();
      break;
    case kCmdLayoutMenu:
      if (editable && !DialogOpen()) LayoutMenu();
      break;
    case kCmdSetDefault:
      // Only the name in the set changes; the file gets it at the next save, hence the modified
      // mark.
      if (editable && edit.Current()) {
        TextCopy(edit.set.defaultName, edit.Current()->name);
        edit.modified = true;
      }
      break;
    case kCmdDeletePanel:
      if (editable) edit.DeleteSelectedPanel();
      break;
    case kCmdDeleteLayout:
      if (!editable || !edit.Current()) break;
      if (Ask(TextFormat(kClayoutMsgDeleteLayout, edit.set.currentName), MB_YESNO | MB_ICONINFORMATION) !=
          IDYES)
        break;
      edit.DeleteLayout();
      RefreshLayouts();
      break;
    case kCmdThumbnails:
      if (!editable) break;
      m_thumbnailsShown = !m_thumbnailsShown;
      m_view->ShowThumbnails(m_thumbnailsShown);
      break;
    case kCmdDefaultLayout:
      if (editable) {
        // The distance from the start of the array is the layout's index, so the third one gives
        // 2. A default name that matches no layout falls back to the first.
        if (YRDA_CFG* d = YRDAcfgFind(edit.set.defaultName, &edit.set)) {
          edit.SelectLayout(static_cast<int32_t>(d - edit.set.configs));
        } else {
          edit.SelectLayout(0);
        }
        RefreshLayouts();
      }
      break;
    case kCmdNewLayout:
      if (editable && edit.NewLayout()) RefreshLayouts();
      break;
    case kCmdNextRun:
      if (editable) SetNextRunConfiguration();
      break;
    default:
      break;
  }
  EnableCommands();
  UpdateTitle();
}
