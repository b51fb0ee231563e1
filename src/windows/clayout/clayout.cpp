// CLAYOUT: the layout editor's module, its window's commands and its
// exchange with the panel host.
#include "windows/clayout/clayout.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "exec/app_settings.h"
#include "exec/config_file.h"
#include "exec/fixed_text.h"
#include "exec/main_window.h"
#include "exec/shell_settings.h"
#include "exec/text_format.h"
#include "platform/message_box.h"
#include "platform/panel_windows.h"
#include "windows/clayout/layout_thumbnail.h"
#include "windows/cyrd/cyrd.h"
#include "windows/cyrd/cyrd_output.h"
#include "windows/yrda/core/panel_record.h"

extern ConfigFile OptionsDat;

namespace {

namespace fs = std::filesystem;

CLAYOUT* g_layout = nullptr;

constexpr int kF11 = 10;  // index of F11 among the function-key latches

std::string FileTitle(const std::string& path) {
  std::string title = fs::path(path).filename().string();
  if (title.size() > 100) title.resize(100);
  if (title.find('.') == std::string::npos) title += ".cfg";
  return title;
}

int Ask(const std::string& text, unsigned style) {
  return PlatformMessageBox(XEQMainWindow, text.c_str(), kLayoutCaption, style);
}

const std::vector<PlatformLayoutCommand>& Commands() {
  static const std::vector<PlatformLayoutCommand> commands = {
      {kCmdNew, "&File", "&New", "Creates a new configuration file", false, kIconNew},
      {kCmdOpen, "&File", "&Open", "Opens an existing configuration file", false, kIconOpen},
      {kCmdBackup, "&File", "Backup", ""},
      {kCmdOpenBackup, "&File", "Open - Backup File", ""},
      {kCmdSave, "&File", "&Save", "Saves the configuration file", false, kIconSave},
      {kCmdSaveAs, "&File", "Save &As", "Saves the configuration file as", false, kIconSave},
      {0, "&File", "-", ""},
      {kCmdExit, "&File", "E&xit", ""},
      {0, "", "-", "-"},
      {kCmdUndo, "&Edit", "Undo", "Undo", false, kIconUndo},
      {kCmdRedo, "&Edit", "Redo", "Redo", false, kIconRedo},
      {0, "&Edit", "-", "-"},
      {kCmdCopyLayout, "&Edit", "Copy Layout", ""},
      {kCmdPasteLayout, "&Edit", "Paste Layout", ""},
      {kCmdCopyPanel, "&Edit", "Copy Panel", ""},
      {kCmdLayoutProperties, "&Edit", "&Layout...", ""},
      {kCmdSetDefault, "&Edit", "&Set As Default", ""},
      {kCmdDeletePanel, "&Edit", "&Delete Panel", "Delete the active panel", false, kIconDelete},
      {kCmdDeleteLayout, "&Edit", "Delete &Layout", "Delete the current layout", false, kIconDelete},
      {0, "", "-", "-"},
      {kCmdThumbnails, "", "Thumbnails", "Show/Hide the thumbnails", false, kIconList},
      {kCmdDefaultLayout, "&View", "Default Layout", ""},
      {kCmdNewLayout, "&Insert", "&New Layout", "Insert a new layout", true, kIconAdd},
      {kCmdLayoutProperties, "", "Layout properties", "Layout properties", true, kIconProperties},
      {kCmdNextRun, "Program", "Next Run > This Config", ""},
  };
  return commands;
}

}  // namespace

CLAYOUT::CLAYOUT(const char* name, XEQPreFrameCallback callback, int rateType, int phase)
    : CXEQ(name, callback, rateType, phase) {
  g_layout = this;
}

CLAYOUT::~CLAYOUT() {
  if (g_layout == this) g_layout = nullptr;
}

CLAYOUT* CLAYOUT::Instance() { return g_layout; }

void CLAYOUTreadOptions() {
  if (g_layout) g_layout->ReadOptions();
}

int CLAYOUT::Run(int kind, double) {
  switch (kind) {
    case XEQ_INITIALIZE:
      return Init();
    case XEQ_RUN:
      if (!enabled) return 1;
      Step();
      PostStep();
      return 1;
    case XEQ_TERMINATE:
      Shutdown();
      return 1;
    default:
      return 1;
  }
}

void CLAYOUT::ReadOptions() {
  if (XEQStartupFlag) {
    int run = 0, tw = kLayoutThumbWidthPer1024, th = kLayoutThumbHeightPer768;
    OptionsDat.GetIntDef(kClayoutSection, kClayoutRunKey, &run, 0);
    OptionsDat.GetIntDef(kClayoutSection, kClayoutThumbWidthKey, &tw, kLayoutThumbWidthPer1024);
    OptionsDat.GetIntDef(kClayoutSection, kClayoutThumbHeightKey, &th, kLayoutThumbHeightPer768);
    int bar = 0;
    OptionsDat.GetIntDef(kClayoutSection, kClayoutRebarKey, &bar, 0);
    enabled = run != 0;
    rebar = bar != 0;
    int32_t sw = 0, sh = 0;
    if (AppSettings) {
      sw = AppSettings->desktop.right - AppSettings->desktop.left;
      sh = AppSettings->desktop.bottom - AppSettings->desktop.top;
    }
    if (sw <= 0 || sh <= 0) {
      sw = 1024;
      sh = 768;
    }
    thumbWidth = LayoutThumbnailWidth(tw, sw);
    thumbHeight = LayoutThumbnailHeight(th, sh);
    // Placements are converted against the screen the panel host lays out.
    edit.screenWidth = ShellOptions.screenWidth > 0 ? ShellOptions.screenWidth : sw;
    edit.screenHeight = ShellOptions.screenHeight > 0 ? ShellOptions.screenHeight : sh;
    configFolder = UserPaths.panels;
    panelFile = UserPaths.panelFile;
  }
  f11 = AppSettings && AppSettings->fKeys[kF11];
  const unsigned modifiers = PlatformTakeKeyModifiers();
  shift = (modifiers & kPlatformShift) != 0;
  ctrl = (modifiers & kPlatformCtrl) != 0;
  if (shift && f11) enabled = true;
  if (!enabled) return;
  const CYRD_OUTPUT* host = CYRDoutput();
  if (!host) return;
  hostSelected = std::string(TextView(host->floatingName));
  hostX = host->floatX;
  hostY = host->floatY;
  hostWidth = host->floatWidth;
  hostHeight = host->floatHeight;
  hostViewX = host->floatViewX;
  hostViewY = host->floatViewY;
  hostScaleX = host->floatXFactor;
  hostScaleY = host->floatYFactor;
  keyDown = host->keyDown != 0;
  keyCode = host->keyCode;
  doubleClick = host->doubleClick != 0;
}

int CLAYOUT::Init() {
  std::memset(&output, 0, sizeof output);
  output.scaleX = output.scaleY = 1.0;
  if (CYRD* host = CYRD::Instance()) {
    host->requests.editorConfig = &edit.set;
    host->editorBlock = &output;
  }
  return 1;
}

void CLAYOUT::Shutdown() {
  if (CYRD* host = CYRD::Instance()) {
    if (host->requests.editorConfig == &edit.set) host->requests.editorConfig = nullptr;
    if (host->editorBlock == &output) host->editorBlock = nullptr;
  }
  if (m_view) PlatformSetLayoutDropTarget(XEQMainWindow, nullptr);
  m_view.reset();
  YRDAcfgFree(&edit.set);
}

void CLAYOUT::Step() {
  if (m_closeView) CloseEditor();
  if (f11) {
    if (m_view) {
      m_view->ShowNormal();
    } else if (OpenEditor()) {
      output.active = 1;
      edit.Raise(kPulseSnapSave);
    }
  }
  if (!m_view) return;
  if (!edit.editable) {
    m_view->SetStatus(0, "Not Editable");
    return;
  }
  FollowHost();
  if (!edit.selected.empty()) {
    m_view->SetStatus(0, edit.selected);
  } else if (edit.set.count > 0) {
    m_view->SetStatus(0, "Ready");
  }
  const bool firstDown = keyDown && (!m_wasKeyDown || keyCode != m_lastKey);
  m_wasKeyDown = keyDown;
  m_lastKey = keyCode;
  const LayoutKeyCommand command = edit.HandleKeys(keyDown, firstDown, keyCode, shift, ctrl);
  // Commands that open boxes or files run after the frame.
  switch (command) {
    case LayoutKeyCommand::kCopy:
      m_view->PostCommand(kCmdCopyLayout);
      break;
    case LayoutKeyCommand::kNew:
      m_view->PostCommand(kCmdNew);
      break;
    case LayoutKeyCommand::kOpen:
      m_view->PostCommand(kCmdOpen);
      break;
    case LayoutKeyCommand::kSave:
      m_view->PostCommand(kCmdSave);
      break;
    case LayoutKeyCommand::kPaste:
      m_view->PostCommand(kCmdPasteLayout);
      break;
    case LayoutKeyCommand::kRedo:
      m_view->PostCommand(kCmdRedo);
      break;
    case LayoutKeyCommand::kUndo:
      m_view->PostCommand(kCmdUndo);
      break;
    default:
      break;
  }
  if (doubleClick && edit.selected.empty()) m_view->PostCommand(kCmdLayoutProperties);
  if (edit.pulses[kPulseLayout] || edit.pulses[kPulseClear]) RefreshLayouts();
  UpdateTitle();
}

void CLAYOUT::FollowHost() {
  if (edit.pulses[kPulsePlacement]) return;
  edit.selected = hostSelected;
  if (edit.pulses[kPulseLayout] || hostSelected.empty()) return;
  YRDA_CFGENTRY* e = edit.FindPlacement(hostSelected);
  if (!e || hostWidth < 0 || hostHeight < 0) return;
  const YRDA_CFGVALUE* v = e->isVirtual ? e->window : e->placement;
  if (v[0].pixels != hostX || v[1].pixels != hostY || v[2].pixels != hostWidth || v[3].pixels != hostHeight) {
    // The user moved or sized the panel with the mouse.
    edit.CheckpointUndo();
    LayoutPanelRecord r{};
    TextCopy(r.name, hostSelected);
    r.x = hostX;
    r.y = hostY;
    r.width = hostWidth;
    r.height = hostHeight;
    edit.SyncEntry(*e, &r);
    edit.modified = true;
  }
  if (e->isVirtual) {
    const bool scaleDiffers =
        e->viewScaleX != static_cast<float>(hostScaleX) && e->viewScaleY != static_cast<float>(hostScaleY);
    const bool viewDiffers = e->viewX != hostViewX || e->viewY != hostViewY;
    if (scaleDiffers || viewDiffers) {
      edit.CheckpointUndo();
      if (scaleDiffers) {
        e->viewScaleX = static_cast<float>(hostScaleX);
        e->viewScaleY = static_cast<float>(hostScaleY);
      }
      if (viewDiffers) {
        e->viewX = hostViewX;
        e->viewY = hostViewY;
      }
      edit.modified = true;
    }
  }
}

void CLAYOUT::PostStep() {
  edit.PostFrame();
  const uint8_t* b = edit.pulseBytes;
  output.layoutPulse = b[kPulseLayout];
  output.configurationPulse = b[kPulseConfiguration];
  output.placementPulse = b[kPulsePlacement];
  output.deletePulse = b[kPulseDelete];
  output.clearPulse = b[kPulseClear];
  output.snapshotSave = b[kPulseSnapSave];
  output.snapshotRestore = b[kPulseSnapRestore];
  TextCopy(output.layoutName, edit.layoutName);
  TextCopy(output.configurationPath, edit.configPath);
  output.panelSelected = edit.selected.empty() ? 0 : 1;
  if (output.placementPulse || output.deletePulse) {
    TextCopy(output.panelName, edit.panelName);
    output.x = edit.x;
    output.y = edit.y;
    output.width = edit.width;
    output.height = edit.height;
    output.viewX = edit.viewX;
    output.viewY = edit.viewY;
    output.scaleX = edit.scaleX;
    output.scaleY = edit.scaleY;
  } else {
    TextCopy(output.panelName, edit.selected);
    output.x = hostX;
    output.y = hostY;
    output.width = hostWidth;
    output.height = hostHeight;
  }
  output.active = m_view && !m_closeView ? 1 : 0;
  output.configurationOpen = output.active && edit.editable ? 1 : 0;
}

bool CLAYOUT::OpenEditor() {
  // The editor's buffers are made before its window: without them it stays closed.
  try {
    edit.copyBuffer.entries.reserve(kYrdaCfgEntryCapacity);
    edit.undoBuffer.entries.reserve(kYrdaCfgEntryCapacity);
    edit.redoBuffer.entries.reserve(kYrdaCfgEntryCapacity);
  } catch (const std::bad_alloc&) {
    PlatformMessageBox(XEQMainWindow, kClayoutMsgNoEditor, kLayoutCaption, MB_OK | MB_ICONERROR);
    return false;
  }
  int32_t sw = edit.screenWidth, sh = edit.screenHeight;
  if (AppSettings) {
    sw = std::max(1, AppSettings->desktop.right - AppSettings->desktop.left);
    sh = std::max(1, AppSettings->desktop.bottom - AppSettings->desktop.top);
  }
  m_view = PlatformCreateLayoutEditor(XEQMainWindow, this, Commands(), static_cast<int>(0.6640625 * sw),
                                      static_cast<int>(0.10416666666666667 * sh),
                                      static_cast<int>(0.3369140625 * sw),
                                      static_cast<int>(0.10416666666666667 * sh), thumbWidth, thumbHeight);
  if (!m_view) return false;
  // Every opening starts with no configuration.
  YRDAcfgFree(&edit.set);
  edit.set = YRDA_CFGSET{};
  edit.set.current = -1;
  edit.editable = edit.untitled = edit.modified = false;
  edit.selected.clear();
  m_thumbnailsShown = false;
  m_closeView = false;
  ReadCatalogue();
  FillThumbnails();
  std::vector<std::string> names;
  const CYRD_OUTPUT* host = CYRDoutput();
  if (const char* list = CYRDlayoutNames(); list && host) {
    for (int32_t i = 0; i < host->layoutCount; ++i) {
      const char* slot = list + static_cast<size_t>(i) * kCyrdTextSize;
      names.emplace_back(slot, strnlen(slot, kCyrdTextSize));
    }
  }
  m_view->SetLayouts(names, names.empty() ? -1 : 0);
  m_view->SetResizable(false);
  m_view->ShowMainToolBar(!rebar);
  PlatformSetLayoutDropTarget(XEQMainWindow,
                              [this](int x, int y, const std::string& bytes) { DropPanel(x, y, bytes); });
  m_view->SetTitle(kLayoutCaption);
  EnableCommands();
  return true;
}

void CLAYOUT::CloseEditor() {
  PlatformSetLayoutDropTarget(XEQMainWindow, nullptr);
  m_view.reset();
  m_closeView = false;
  edit.editable = edit.untitled = false;
  edit.selected.clear();
}

void CLAYOUT::ReadCatalogue() {
  edit.catalogue.clear();
  const CYRD_OUTPUT* host = CYRDoutput();
  const CYRD_PANELENTRY* table = CYRDpanelTable();
  if (!host || !table) return;
  for (int32_t i = 0; i < host->panelCount; ++i) {
    const CYRD_PANELENTRY& t = table[i];
    LayoutCatalogEntry e;
    e.name = std::string(TextView(t.name));
    e.description = std::string(TextView(t.description));
    const int32_t sizes = t.sizeCount;  // the table is packed
    e.sizeCount = std::clamp(sizes, 0, kLayoutSizes);
    for (int32_t k = 0; k < e.sizeCount; ++k) {
      e.widths[k] = t.widths[k];
      e.heights[k] = t.heights[k];
    }
    e.listed = t.layoutEnable != 0 && t.group == 0;
    e.panel = CYRDtablePanel(t.panel);
    e.isVirtual = e.panel && e.panel->isVirtual;
    edit.catalogue.push_back(std::move(e));
  }
}

void CLAYOUT::FillThumbnails() {
  std::vector<PlatformLayoutThumb> thumbs;
  for (const LayoutCatalogEntry& e : edit.catalogue) {
    if (!e.listed || !e.panel) continue;
    PlatformLayoutThumb t;
    t.pixels = LayoutRenderThumbnail(*e.panel, thumbWidth, thumbHeight);
    if (t.pixels.empty()) continue;  // a panel without a picture has no thumbnail
    t.width = thumbWidth;
    t.height = thumbHeight;
    t.name = e.name;
    t.tip = e.description.empty() ? e.name : e.description;
    LayoutPanelRecord r{};
    TextCopy(r.name, e.name);
    TextCopy(r.description, e.description);
    r.width = e.sizeCount > 0 ? e.widths[0] : 0;
    r.height = e.sizeCount > 0 ? e.heights[0] : 0;
    t.block = LayoutTransferFromRecord(r);
    thumbs.push_back(std::move(t));
  }
  m_view->SetThumbnails(thumbs);
}

void CLAYOUT::RefreshLayouts() {
  if (!m_view) return;
  std::vector<std::string> names;
  for (int32_t i = 0; edit.set.configs && i < edit.set.count; ++i)
    names.emplace_back(TextView(edit.set.configs[i].name));
  m_view->SetLayouts(names, edit.CurrentIndex());
}

void CLAYOUT::UpdateTitle() {
  if (!m_view || !edit.editable) return;
  const std::string title = FileTitle(edit.set.path);
  m_view->SetTitle(TextFormat(edit.modified ? kClayoutTitleModified : kClayoutTitle, title.c_str()));
}

void CLAYOUT::EnableCommands() {
  if (!m_view) return;
  const bool editable = edit.editable;
  const bool haveLayout = editable && edit.set.count > 0;
  const bool room = editable && edit.set.count < edit.set.capacity;
  m_view->EnableCommand(kCmdNew, true);
  m_view->EnableCommand(kCmdOpen, true);
  m_view->EnableCommand(kCmdSave, editable && edit.modified);
  m_view->EnableCommand(kCmdSaveAs, editable);
  m_view->EnableCommand(kCmdBackup, editable && !edit.untitled);
  std::error_code ec;
  m_view->EnableCommand(kCmdOpenBackup, editable && !m_backupName.empty() && fs::exists(m_backupName, ec));
  m_view->EnableCommand(kCmdUndo, editable && !edit.undoBuffer.Empty());
  m_view->EnableCommand(kCmdRedo, editable && !edit.redoBuffer.Empty());
  m_view->EnableCommand(kCmdCopyLayout, haveLayout);
  m_view->EnableCommand(kCmdPasteLayout, room && !edit.copyBuffer.Empty());
  m_view->EnableCommand(kCmdCopyPanel, editable && !edit.selected.empty());
  m_view->EnableCommand(kCmdLayoutProperties, haveLayout);
  m_view->EnableCommand(kCmdSetDefault, haveLayout);
  m_view->EnableCommand(kCmdDeletePanel, editable && !edit.selected.empty());
  m_view->EnableCommand(kCmdDeleteLayout, haveLayout);
  m_view->EnableCommand(kCmdThumbnails, editable);
  m_view->EnableCommand(kCmdDefaultLayout,
                        haveLayout && edit.set.defaultName[0] &&
                            !TextEqualNoCase(TextView(edit.set.defaultName), TextView(edit.set.currentName)));
  m_view->EnableCommand(kCmdNewLayout, room);
  m_view->EnableCommand(kCmdNextRun, editable && !edit.untitled);
  m_view->EnableLayouts(editable);
}

void CLAYOUT::OnTimer() {
  if (!m_view) return;
  int cx = 0, cy = 0;
  PlatformCursorInWindow(XEQMainWindow, &cx, &cy);
  m_view->SetStatus(1, TextFormat(" %d,%d", cx, cy));
  m_view->SetStatus(2, edit.selected.empty()
                           ? std::string()
                           : TextFormat(" %d,%d %d,%d (%d,%d)", hostX, hostY, hostX + hostWidth,
                                        hostY + hostHeight, hostWidth, hostHeight));
  EnableCommands();
  UpdateTitle();
}

bool CLAYOUT::Write() {
  char path[kYrdaPathSize] = {};
  TextCopy(path, edit.set.path);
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
      return true;
    case LayoutWriteResult::kReadOnly:
      if (Ask(TextFormat(kClayoutMsgReadOnly, path), MB_OKCANCEL | MB_ICONWARNING) == IDOK) return SaveAs();
      return false;
    case LayoutWriteResult::kWriteFailed:
      Ask(TextFormat(kClayoutMsgWriteFailed, path), MB_OK | MB_ICONERROR);
      return false;
    default:
      return false;
  }
}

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

bool CLAYOUT::SaveAs() {
  const std::string chosen =
      PlatformChooseFile(m_view ? m_view->Handle() : nullptr, "Save As", configFolder, true);
  if (chosen.empty()) return false;
  const bool wasUntitled = edit.untitled;
  const std::string before(TextView(edit.set.path));
  TextCopy(edit.set.path, chosen);
  if (!Write()) {
    TextCopy(edit.set.path, before);
    return false;
  }
  if (wasUntitled) {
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
  if (QuerySave() == IDCANCEL) return;
  const std::string chosen = PlatformChooseFile(m_view->Handle(), "Open", configFolder, false);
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

void CLAYOUT::DropPanel(int x, int y, const std::string& bytes) {
  LayoutPanelRecord r{};
  // Only a block of the editor's own form is taken.
  if (!edit.editable || !LayoutRecordFromTransfer(bytes.data(), bytes.size(), &r)) return;
  r.x = x;
  r.y = y;
  edit.CheckpointUndo();
  if (!edit.AddPanel(r)) edit.ClearUndo();
}

void CLAYOUT::OnThumbnailActivated(int index) {
  if (!edit.editable) return;
  int listed = 0;
  for (const LayoutCatalogEntry& e : edit.catalogue) {
    if (!e.listed || !e.panel) continue;
    if (listed++ != index) continue;
    LayoutPanelRecord r{};
    TextCopy(r.name, e.name);
    r.width = e.sizeCount > 0 ? e.widths[0] : 0;
    r.height = e.sizeCount > 0 ? e.heights[0] : 0;
    edit.CheckpointUndo();
    if (!edit.AddPanel(r)) edit.ClearUndo();
    return;
  }
}

void CLAYOUT::OnLayoutChosen(int index) {
  if (!edit.editable) return;
  edit.SelectLayout(index);
}

void CLAYOUT::RenameCurrentLayout() {
  const int32_t index = edit.CurrentIndex();
  if (index < 0) return;
  std::string name(TextView(edit.set.configs[index].name));
  while (PlatformAskText(m_view->Handle(), "Layout Properties", "Name:", &name)) {
    if (edit.RenameLayout(index, name)) {
      RefreshLayouts();
      return;
    }
  }
}

void CLAYOUT::SetNextRunConfiguration() {
  const char* options = OptionsDat.GetPath();
  if (!options || edit.untitled) return;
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

bool CLAYOUT::OnCloseRequest() {
  if (QuerySave() == IDCANCEL) return false;
  const int answer = Ask(kClayoutMsgRestore, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return false;
  if (answer == IDYES) edit.Raise(kPulseSnapRestore);
  m_closeView = true;
  return true;
}

void CLAYOUT::OnCommand(int id) {
  if (!m_view) return;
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
      fs::copy_file(edit.set.path, backup, fs::copy_options::overwrite_existing, ec);
      if (!ec) m_backupName = backup;
      break;
    }
    case kCmdOpenBackup: {
      if (!editable) break;
      const std::string backup = LayoutBackupName(edit.set.path);
      if (backup.empty() || Ask(kClayoutMsgSure, MB_YESNO | MB_ICONINFORMATION) != IDYES) break;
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
      if (editable) RenameCurrentLayout();
      break;
    case kCmdSetDefault:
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
