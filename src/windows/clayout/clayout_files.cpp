// The layout editor's configuration files: write, save, new, open, insert from a file and
// the next run's configuration.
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
#include "windows/clayout/layout_closings.h"
#include "windows/clayout/layout_thumbnail.h"
#include "windows/cyrd/cyrd.h"
#include "windows/yrda/core/panel_record.h"

extern ConfigFile OptionsDat;

using namespace clayout_shared;

namespace {

namespace fs = std::filesystem;

}  // namespace

// Returns true only when the file has been written. The modified and untitled flags are cleared in
// that case alone, so a refused question or a failed write leaves the edits marked as unsaved.
bool CLAYOUT::Write() {
  // Panels that close each other would be lost from the cockpit without a word.
  const std::vector<LayoutClosing> closings = LayoutClosings(edit.set, edit.screenWidth, edit.screenHeight);
  if (!closings.empty() && Ask(LayoutClosingsQuestion(closings), MB_YESNO | MB_ICONWARNING) != IDYES)
    return false;
  // The path goes to the writer in a local buffer and is taken into the set only on kOk, so a
  // failed write leaves edit.set.path as it was.
  char path[kYrdaPathSize] = {};
  TextCopy(path, edit.set.path);
  // Gives the writer a panel's full size, which is the first size in its catalogue entry. A panel
  // that is not in the catalogue, or has no sizes there, gives false and leaves w and h untouched.
  const LayoutFullSize full = [this](const char* name, int32_t* w, int32_t* h) {
    const LayoutCatalogEntry* e = edit.CatalogueEntry(name);
    if (!e || e->sizeCount <= 0) return false;
    *w = e->widths[0];
    *h = e->heights[0];
    return true;
  };
  switch (LayoutWriteConfiguration(path, configFolder.c_str(), edit.set, full)) {
    case LayoutWriteResult::kOk:
      TextCopy(edit.set.path, path);
      edit.configPath = path;
      edit.modified = false;
      edit.untitled = false;
      UpdateTitle();
      if (!closings.empty()) ShowAsSaved();
      edit.Raise(kPulseSaved);
      return true;
    case LayoutWriteResult::kReadOnly:
      // SaveAs calls Write again with the chosen path, so the question about closing panels can
      // come a second time. The inner call has then set the flags and title, and only its result
      // is passed on.
      if (Ask(TextFormat(kClayoutMsgReadOnly, path), MB_OKCANCEL | MB_ICONWARNING) == IDOK) return SaveAs();
      return false;
    case LayoutWriteResult::kWriteFailed:
      Ask(TextFormat(kClayoutMsgWriteFailed, path), MB_OK | MB_ICONERROR);
      return false;
    default:
      return false;
  }
}

void CLAYOUT::ShowAsSaved() {
  // Shown afresh, the layout shows only the panels that stay open, as the
  // cockpit will.
  const YRDA_CFG* current = edit.Current();
  if (!current) return;
  // The selected panel may be one of those that close, so the selection goes before the layout is
  // shown again. PostFrame holds the layout pulse back until the clear pulse raised here has run
  // out.
  edit.selected.clear();
  edit.Raise(kPulseClear);
  edit.RaiseLayout(std::string(TextView(current->name)));
}

// Returns IDOK when there is nothing to save, otherwise the user's answer. Callers stop on
// IDCANCEL alone, which is also what a failed or abandoned save gives.
int CLAYOUT::QuerySave() {
  if (!edit.editable || !edit.modified) return IDOK;
  const int answer =
      Ask(TextFormat(kClayoutMsgSaveChanges, edit.set.path), MB_YESNOCANCEL | MB_ICONINFORMATION);
  if (answer == IDYES) {
    const bool untitled = edit.untitled || TextEqualNoCase(FileTitle(edit.set.path), kClayoutUntitled);
    // A save that did not happen is no answer to go on with.
    if (!(untitled ? SaveAs() : Write())) return IDCANCEL;
  } else if (answer == IDNO) {
    edit.modified = false;
  }
  return answer;
}

// Callers take an empty result as no file chosen and leave the configuration alone.
std::string CLAYOUT::AskFile(const char* caption, bool save) const {
  PlatformFileQuestion q;
  q.title = caption;
  q.folder = configFolder;
  q.filters = {{kClayoutFileFilter, "*.cfg"}};
  q.defaultExtension = "cfg";
  q.save = save;
  // The panel sets the trainer reads lie in its panel folder only.
  q.confined = true;
  q.outsideText = kClayoutMsgOutsideFolder;
  return PlatformChooseFile(m_view ? m_view->Handle() : nullptr, q);
}

// Write takes its target from edit.set.path, so the chosen path is put there first and the former
// one is restored when the write fails.
bool CLAYOUT::SaveAs() {
  const std::string chosen = AskFile("Save As", true);
  if (chosen.empty()) return false;
  // Read before Write, which clears the untitled flag when it succeeds.
  const bool wasUntitled = edit.untitled;
  const std::string before(TextView(edit.set.path));
  TextCopy(edit.set.path, chosen);
  if (!Write()) {
    TextCopy(edit.set.path, before);
    return false;
  }
  if (wasUntitled) {
    // With an error_code, remove reports a failure instead of throwing, so a temporary that can't
    // be deleted does not upset a save that is already done.
    std::error_code ec;
    const fs::path temporary = fs::path(configFolder) / kClayoutUntitled;
    fs::remove(temporary, ec);
    fs::remove(temporary.string() + ".bak", ec);
  }
  return true;
}

void CLAYOUT::NewConfiguration() {
  if (QuerySave() == IDCANCEL) return;
  const std::string path = (fs::path(configFolder) / kClayoutUntitled).string();
  if (!edit.NewConfiguration(path)) return;
  m_backupName.clear();
  Write();
  // Write clears the untitled flag on success, but the set still has only its temporary name.
  // Setting the flag again makes QuerySave go through SaveAs and keeps SetNextRunConfiguration
  // from recording that name.
  edit.untitled = true;
  if (!m_thumbnailsShown) {
    m_view->SetResizable(true);
    m_view->ShowThumbnails(true);
    m_thumbnailsShown = true;
  }
  RefreshLayouts();
  m_view->SetStatus(0, "Ready");
}

void CLAYOUT::OpenConfiguration() {
  // The question comes before the file dialog and the load, because LoadConfiguration frees the
  // old set before it reads the new file.
  if (QuerySave() == IDCANCEL) return;
  const std::string chosen = AskFile("Open", false);
  if (chosen.empty()) return;
  m_view->SetStatus(0, "Opening File");
  if (!edit.LoadConfiguration(chosen)) return;
  m_backupName.clear();
  if (!m_thumbnailsShown) {
    m_view->SetResizable(true);
    m_view->ShowThumbnails(true);
    m_thumbnailsShown = true;
  }
  RefreshLayouts();
  m_view->SetStatus(0, "Ready");
}

void CLAYOUT::InsertFromFile() {
  const std::string path = AskFile(kClayoutInsertOpenCaption, false);
  if (path.empty()) return;
  YRDA_CFGSET other{};
  other.current = -1;
  // A file without layouts is turned away here, so the code below can rely on at least one name in
  // the form. The set is freed on this path too, as the load may have filled part of it.
  if (YRDAcfgLoad(path.c_str(), &other, 0) != 0 || other.count <= 0 || !other.configs) {
    YRDAcfgFree(&other);
    return;
  }
  // The host shows the set the editor holds: the other file's, while its layouts are looked at.
  const std::string workingPath = edit.configPath;
  // From here to the second swap, edit.set is the other file's set and the working set waits in
  // other. Nothing between the two may leave the function, or the editor would go on with the
  // wrong set.
  std::swap(edit.set, other);
  edit.configPath = path;
  edit.Raise(kPulseConfiguration);
  PlatformLayoutManagerForm form;
  std::string title = fs::path(path).filename().string();
  if (title.size() > static_cast<size_t>(kClayoutInsertTitleMax)) title.resize(kClayoutInsertTitleMax);
  form.caption = TextFormat(kClayoutInsertCaption, title.c_str());
  form.insertForm = true;
  for (int32_t i = 0; i < edit.set.count; ++i) form.names.emplace_back(TextView(edit.set.configs[i].name));
  // FindLayout gives -1 when the file names no default or one it does not hold; the form then
  // starts at layout 0.
  form.chosen = std::max(0, edit.FindLayout(std::string(TextView(edit.set.defaultName))));
  int chosen = form.chosen;
  edit.RaiseLayout(form.names[static_cast<size_t>(chosen)]);
  form.onChoose = [&](int i) {
    if (i < 0 || i >= static_cast<int>(form.names.size())) return;
    chosen = i;
    edit.RaiseLayout(form.names[static_cast<size_t>(i)]);
  };
  ++m_modal;
  EnableCommands();
  const bool ok = PlatformRunLayoutManager(XEQMainWindow, form);
  // Swapped back before the insert, so the clash test and InsertLayout work on the user's set,
  // while other again holds the file's layouts.
  std::swap(edit.set, other);
  edit.configPath = workingPath;
  if (ok) {
    const YRDA_CFG& layout = other.configs[chosen];
    bool insert = true, overwrite = false;
    // A layout of the same name needs an answer: overwrite replaces it, new adds the layout under
    // a name with a suffix, and any other answer inserts nothing.
    if (edit.FindLayout(std::string(TextView(layout.name))) >= 0) {
      switch (PlatformAskOverwrite(XEQMainWindow, kLayoutMsgClash)) {
        case PlatformOverwriteAnswer::kOverwrite:
          overwrite = true;
          break;
        case PlatformOverwriteAnswer::kNew:
          break;
        default:
          insert = false;
          break;
      }
    }
    if (insert) edit.InsertLayout(layout, overwrite);
  }
  --m_modal;
  // Freed only after InsertLayout, which copies the entries out of this set.
  YRDAcfgFree(&other);
  // The host shows the working set again.
  edit.Raise(kPulseConfiguration);
  if (edit.Current()) edit.RaiseLayout(std::string(TextView(edit.set.currentName)));
  RefreshLayouts();
}

void CLAYOUT::SetNextRunConfiguration() {
  const char* options = OptionsDat.GetPath();
  // An untitled set has only a temporary file, so it is not recorded for the next run.
  if (!options || edit.untitled) return;
  // The value is the bare file name without its folder. FileTitle adds the extension where there
  // is no dot, so "night" is stored as "night.cfg".
  const std::string value = FileTitle(edit.set.path);
  switch (LayoutSetProfileValue(options, kUserFilesSection, "FILE_YRDACFG", value)) {
    case LayoutProfileResult::kOk:
      return;
    case LayoutProfileResult::kReadOnly:
      // Someone made the file read-only on purpose; it is not changed behind them.
      Ask(TextFormat(kClayoutMsgOptionsReadOnly, options), MB_OK | MB_ICONINFORMATION);
      return;
    default:
      Ask(TextFormat(kClayoutMsgWriteFailed, options), MB_OK | MB_ICONERROR);
      return;
  }
}
