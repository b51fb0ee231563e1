// CLAYOUT: the layout editor's module, its window's commands and its
// exchange with the panel host.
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
#include "windows/clayout/layout_thumbnail.h"
#include "windows/cyrd/cyrd.h"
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
      {kCmdPanelProperties, "&Edit", "&Panel...", ""},
      {kCmdLayoutProperties, "&Edit", "&Layout...", ""},
      {kCmdSetDefault, "&Edit", "&Set As Default", ""},
      {kCmdDeletePanel, "&Edit", "&Delete Panel", "Delete the active panel", false, kIconDelete},
      {kCmdDeleteLayout, "&Edit", "Delete &Layout", "Delete the current layout", false, kIconDelete},
      {kCmdLayoutManager, "&Edit", "Layout Manager...", ""},
      {0, "", "-", "-"},
      {kCmdThumbnails, "", "Thumbnails", "Show/Hide the thumbnails", false, kIconList},
      {kCmdDefaultLayout, "&View", "Default Layout", ""},
      {kCmdNewLayout, "&Insert", "&New Layout", "Insert a new layout", true, kIconAdd},
      {kCmdInsertFromFile, "&Insert", "Layout &From File...", "Insert a new layout from file", true,
       kIconOpen},
      {kCmdLayoutOffset, "&Insert", "Layout Offset...", ""},
      {0, "", "-", "-", true},
      {kCmdLayoutManager, "", "Layout Manager", "Layout Manager", true, kIconList},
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
  rightClick = host->rightReleased != 0;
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
  if (m_view) {
    PlatformSetLayoutDropTarget(XEQMainWindow, nullptr);
    PlatformSetLayoutRightClick(XEQMainWindow, nullptr);
  }
  m_panelView.reset();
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
  // While a modal dialog is open the working set may be another file's.
  if (m_modal > 0) return;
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
    case LayoutKeyCommand::kPanelProperties:
      m_view->PostCommand(kCmdPanelProperties);
      break;
    default:
      break;
  }
  if (!edit.pulses[kPulsePlacement] && !m_panelView) {
    const bool panel = !edit.selected.empty();
    if (doubleClick) m_view->PostCommand(panel ? kCmdPanelProperties : kCmdLayoutProperties);
    if (rightClick) m_view->PostCommand(panel ? kCmdPanelMenu : kCmdLayoutMenu);
  }
  if (edit.pulses[kPulseLayout] || edit.pulses[kPulseClear]) RefreshLayouts();
  UpdateTitle();
}

void CLAYOUT::FollowHost() {
  if (edit.pulses[kPulsePlacement]) return;
  if (m_panelView && !hostSelected.empty() && !TextEqualNoCase(hostSelected, edit.selected) &&
      edit.FindPlacement(hostSelected)) {
    // Another panel chosen: the dialog follows it; the one it left is shown as it was.
    edit.selected = hostSelected;
    if (const YRDA_CFGENTRY* left = edit.FindPlacement(std::string(TextView(m_panelCopy.panelName))))
      edit.PublishEntry(*left);
    m_view->PostCommand(kCmdPanelProperties);
    return;
  }
  if (!m_panelView) edit.selected = hostSelected;
  if (edit.pulses[kPulseLayout] || hostSelected.empty()) return;
  YRDA_CFGENTRY* e = edit.FindPlacement(hostSelected);
  if (!e || hostWidth < 0 || hostHeight < 0) return;
  if (m_panelView && TextEqualNoCase(TextView(e->panelName), TextView(m_panelCopy.panelName))) {
    // The dialog's copy takes what the mouse did, unless the field is being typed in.
    YRDA_CFGVALUE* v = m_panelCopy.isVirtual ? m_panelCopy.window : m_panelCopy.placement;
    const int32_t host[4] = {hostX, hostY, hostWidth, hostHeight};
    for (int i = 0; i < 4; ++i) {
      if (v[i].pixels == host[i]) continue;
      v[i].pixels = host[i];
      m_panelView->SetField(kPanelX + i, host[i]);
    }
    if (m_panelCopy.viewX != hostViewX || m_panelCopy.viewY != hostViewY) {
      m_panelCopy.viewX = hostViewX;
      m_panelCopy.viewY = hostViewY;
      m_panelView->SetField(kPanelViewX, hostViewX);
      m_panelView->SetField(kPanelViewY, hostViewY);
    }
    return;
  }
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
  } else if (!m_panelView) {
    TextCopy(output.panelName, edit.selected);
    output.x = hostX;
    output.y = hostY;
    output.width = hostWidth;
    output.height = hostHeight;
  }
  output.keepAspect = m_panelView && m_keepAspect ? 1 : 0;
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
  // The background between the panels is no panel: its right click asks for the layout menu.
  PlatformSetLayoutRightClick(XEQMainWindow, [this] {
    if (m_view && edit.editable && !DialogOpen()) m_view->PostCommand(kCmdLayoutMenu);
  });
  m_view->SetTitle(kLayoutCaption);
  EnableCommands();
  return true;
}

void CLAYOUT::CloseEditor() {
  PlatformSetLayoutDropTarget(XEQMainWindow, nullptr);
  PlatformSetLayoutRightClick(XEQMainWindow, nullptr);
  m_panelView.reset();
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
  m_view->EnableCommand(kCmdPanelProperties, editable && !edit.selected.empty());
  m_view->EnableCommand(kCmdLayoutManager, haveLayout);
  m_view->EnableCommand(kCmdInsertFromFile, room);
  m_view->EnableCommand(kCmdLayoutOffset, room && edit.Current());
  m_view->EnableLayouts(editable);
  if (!DialogOpen()) return;
  // A dialog works on the set: nothing else changes it meanwhile.
  for (const PlatformLayoutCommand& c : Commands()) {
    if (c.id != 0 && c.id != kCmdExit) m_view->EnableCommand(c.id, false);
  }
  m_view->EnableLayouts(false);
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

std::string CLAYOUT::AskFile(const char* caption, bool save) const {
  PlatformFileQuestion q;
  q.title = caption;
  q.folder = configFolder;
  q.filters = {{kClayoutFileFilter, "*.cfg"}};
  q.defaultExtension = "cfg";
  q.save = save;
  // The panel sets the trainer reads lie in its panel folder only.
  q.confined = true;
  return PlatformChooseFile(m_view ? m_view->Handle() : nullptr, q);
}

bool CLAYOUT::SaveAs() {
  const std::string chosen = AskFile("Save As", true);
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

void CLAYOUT::DropPanel(int x, int y, const std::string& bytes) {
  LayoutPanelRecord r{};
  // Only a block of the editor's own form is taken.
  if (!edit.editable || DialogOpen() || !LayoutRecordFromTransfer(bytes.data(), bytes.size(), &r)) return;
  r.x = x;
  r.y = y;
  edit.CheckpointUndo();
  if (!edit.AddPanel(r)) edit.ClearUndo();
}

void CLAYOUT::OnThumbnailActivated(int index) {
  // A dialog may hold another file's layouts in the working set.
  if (!edit.editable || DialogOpen()) return;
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
  if (!edit.editable || DialogOpen()) return;
  edit.SelectLayout(index);
}

void CLAYOUT::EditLayoutProperties() {
  const int32_t index = edit.CurrentIndex();
  if (index < 0) return;
  const YRDA_CFG& c = edit.set.configs[index];
  PlatformLayoutProperties p;
  p.name = std::string(TextView(c.name));
  p.scaled = c.scaleToScreen != 0;
  p.isVirtual = c.navigation != 0;
  p.isDefault = TextEqualNoCase(TextView(edit.set.defaultName), TextView(c.name));
  edit.CheckpointUndo();
  ++m_modal;
  const bool ok =
      PlatformEditLayoutProperties(m_view->Handle(), &p, [this, index](const PlatformLayoutProperties& q) {
        return edit.SetLayoutProperties(index, q.name, q.scaled, q.isVirtual, q.isDefault);
      });
  --m_modal;
  if (!ok) {
    edit.ClearUndo();
    return;
  }
  RefreshLayouts();
}

void CLAYOUT::RunLayoutManager() {
  if (edit.set.count <= 0) return;
  YRDA_CFGSET copy{};
  if (!LayoutCopySet(copy, edit.set)) {
    YRDAcfgFree(&copy);
    return;
  }
  PlatformLayoutManagerForm form;
  form.caption = "Layout Manager";
  for (int32_t i = 0; i < copy.count; ++i) form.names.emplace_back(TextView(copy.configs[i].name));
  form.chosen = edit.FindLayout(std::string(TextView(copy.defaultName)));
  form.designWidth = copy.designWidth;
  form.designHeight = copy.designHeight;
  auto name = [&copy](int i) {
    return i >= 0 && i < copy.count ? std::string(TextView(copy.configs[i].name)) : std::string();
  };
  form.onChoose = [&](int i) {
    if (i < 0 || i >= copy.count) return;
    TextCopy(copy.defaultName, copy.configs[i].name);
    edit.RaiseLayout(name(i));
  };
  form.onPreview = [&](int i) {
    if (i >= 0 && i < copy.count) edit.RaiseLayout(name(i));
  };
  form.onMove = [&](int from, int to) { LayoutMoveIn(copy, from, to); };
  form.onDesignSize = [&](int w, int h) {
    if (w > 0) copy.designWidth = w;
    if (h > 0) copy.designHeight = h;
  };
  // The host makes every layout it shows current: the previews change it.
  const std::string before(TextView(edit.set.currentName));
  ++m_modal;
  EnableCommands();
  const bool ok = PlatformRunLayoutManager(XEQMainWindow, form);
  --m_modal;
  if (ok) edit.TakeManagedSet(copy);
  YRDAcfgFree(&copy);
  // OK shows the default layout, Cancel the one shown before.
  int32_t shown = ok ? edit.FindLayout(std::string(TextView(edit.set.defaultName))) : -1;
  if (shown < 0) shown = edit.FindLayout(before);
  edit.SelectLayout(std::max(shown, 0));
  RefreshLayouts();
}

void CLAYOUT::InsertFromFile() {
  const std::string path = AskFile(kClayoutInsertOpenCaption, false);
  if (path.empty()) return;
  YRDA_CFGSET other{};
  other.current = -1;
  if (YRDAcfgLoad(path.c_str(), &other, 0) != 0 || other.count <= 0 || !other.configs) {
    YRDAcfgFree(&other);
    return;
  }
  // The host shows the set the editor holds: the other file's, while its layouts are looked at.
  const std::string workingPath = edit.configPath;
  std::swap(edit.set, other);
  edit.configPath = path;
  edit.Raise(kPulseConfiguration);
  PlatformLayoutManagerForm form;
  std::string title = fs::path(path).filename().string();
  if (title.size() > static_cast<size_t>(kClayoutInsertTitleMax)) title.resize(kClayoutInsertTitleMax);
  form.caption = TextFormat(kClayoutInsertCaption, title.c_str());
  form.insertForm = true;
  for (int32_t i = 0; i < edit.set.count; ++i) form.names.emplace_back(TextView(edit.set.configs[i].name));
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
  std::swap(edit.set, other);
  edit.configPath = workingPath;
  if (ok) {
    const YRDA_CFG& layout = other.configs[chosen];
    bool insert = true, overwrite = false;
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
  YRDAcfgFree(&other);
  // The host shows the working set again.
  edit.Raise(kPulseConfiguration);
  if (edit.Current()) edit.RaiseLayout(std::string(TextView(edit.set.currentName)));
  RefreshLayouts();
}

void CLAYOUT::OffsetLayout() {
  if (!edit.Current()) return;
  int dx = 0, dy = 0;
  ++m_modal;
  const bool ok = PlatformAskOffset(m_panelView ? m_panelView->Handle() : XEQMainWindow, &dx, &dy);
  --m_modal;
  // The new layout stays in the list so it can be chosen; the current one stays current.
  if (ok && edit.OffsetLayout(dx, dy) >= 0) RefreshLayouts();
}

bool CLAYOUT::PercentSize(const std::string& panel, int percent, int32_t* w, int32_t* h) const {
  const LayoutCatalogEntry* cat = edit.CatalogueEntry(panel);
  if (percent <= 0 || percent == 100 || !cat || cat->sizeCount <= 0) return false;
  const double factor = percent / 100.0;
  *w = static_cast<int32_t>(std::floor(cat->widths[0] * factor + 0.5));
  *h = static_cast<int32_t>(std::floor(cat->heights[0] * factor + 0.5));
  return *w > 0 && *h > 0;
}

void CLAYOUT::PercentOfSelected() {
  YRDA_CFGENTRY* e = edit.FindPlacement(edit.selected);
  if (!e) return;
  std::string text = kClayoutPercentStart;
  ++m_modal;
  const bool ok = PlatformAskPercent(XEQMainWindow, &text);
  --m_modal;
  e = edit.FindPlacement(edit.selected);  // the table may have changed meanwhile
  if (!ok || !e) return;
  edit.CheckpointUndo();
  if (!edit.ApplyPercent(*e, std::atoi(text.c_str()))) edit.ClearUndo();
}

void CLAYOUT::PanelMenu() {
  const LayoutCatalogEntry* cat = edit.CatalogueEntry(edit.selected);
  if (!cat || !edit.FindPlacement(edit.selected)) return;
  std::vector<PlatformMenuItem> items;
  int ticked = 0;
  for (int32_t k = 0; k < cat->sizeCount; ++k) {
    PlatformMenuItem item;
    item.id = kCmdFirstSize + k;
    item.text = TextFormat(kClayoutSizeText, cat->widths[k], cat->heights[k]);
    item.checked = cat->widths[k] == hostWidth && cat->heights[k] == hostHeight;
    if (item.checked) ticked = item.id;
    items.push_back(item);
  }
  items.push_back({kCmdDouble, "2X"});
  items.push_back({kCmdHalf, "Half"});
  items.push_back({kCmdPercent, kClayoutPercentText});
  items.push_back({0, "-"});
  items.push_back({kCmdDeletePanel, "&Delete"});
  items.push_back({0, "-"});
  items.push_back({kCmdPanelProperties, "&Properties"});
  ++m_modal;
  const int id = PlatformPopupMenu(XEQMainWindow, items);
  --m_modal;
  const YRDA_CFGENTRY* e = edit.FindPlacement(edit.selected);
  if (!e) return;
  const YRDA_CFGVALUE* v = e->isVirtual ? e->window : e->placement;
  switch (id) {
    case kCmdPanelProperties:
    case kCmdDeletePanel:
      OnCommand(id);
      return;
    case kCmdPercent:
      PercentOfSelected();
      return;
    case kCmdDouble:
      edit.ResizeEntry(edit.selected, v[2].pixels * 2, v[3].pixels * 2);
      return;
    case kCmdHalf:
      edit.ResizeEntry(edit.selected, v[2].pixels / 2, v[3].pixels / 2);
      return;
    default:
      if (id >= kCmdFirstSize && id < kCmdFirstSize + cat->sizeCount && id != ticked) {
        const int k = id - kCmdFirstSize;
        edit.ResizeEntry(edit.selected, cat->widths[k], cat->heights[k]);
      }
      return;
  }
}

void CLAYOUT::LayoutMenu() {
  const bool paste = !edit.copyBuffer.Empty() && edit.set.count < edit.set.capacity;
  const std::vector<PlatformMenuItem> items = {{kCmdSetDefault, "&Set As Default"},
                                               {0, "-"},
                                               {kCmdCopyLayout, "&Copy"},
                                               {kCmdPasteLayout, "Paste", false, paste},
                                               {0, "-"},
                                               {kCmdDeleteLayout, "&Delete"},
                                               {0, "-"},
                                               {kCmdLayoutProperties, "&Properties"}};
  ++m_modal;
  const int id = PlatformPopupMenu(XEQMainWindow, items);
  --m_modal;
  if (id != 0) OnCommand(id);
}

void CLAYOUT::EditPanelProperties() {
  const YRDA_CFGENTRY* e = edit.FindPlacement(edit.selected);
  const LayoutCatalogEntry* cat = edit.CatalogueEntry(edit.selected);
  int rect[4] = {};
  const bool reopen = m_panelView != nullptr;
  if (reopen) {
    PlatformWindowRect(m_panelView->Handle(), rect);
    m_panelView.reset();
  }
  if (!e || !cat) {
    PlatformSetLayoutDropTarget(XEQMainWindow,
                                [this](int x, int y, const std::string& b) { DropPanel(x, y, b); });
    return;
  }
  m_panelCopy = *e;
  if (cat->isVirtual) m_panelCopy.isVirtual = 1;
  m_keepAspect = true;
  edit.CheckpointUndo();
  PlatformPanelPropertiesForm form;
  form.name = std::string(TextView(e->panelName));
  for (int32_t k = 0; k < cat->sizeCount; ++k)
    form.sizes.push_back(TextFormat(kClayoutSizeText, cat->widths[k], cat->heights[k]));
  const YRDA_CFGVALUE* v = m_panelCopy.isVirtual ? m_panelCopy.window : m_panelCopy.placement;
  for (int i = 0; i < 4; ++i) form.values[kPanelX + i] = v[i].pixels;
  form.values[kPanelViewX] = m_panelCopy.viewX;
  form.values[kPanelViewY] = m_panelCopy.viewY;
  form.virtualPanel = m_panelCopy.isVirtual != 0;
  form.fullScale = m_panelCopy.viewScaleX == 1.0f && m_panelCopy.viewScaleY == 1.0f;
  m_panelView = PlatformOpenPanelProperties(XEQMainWindow, form, this, reopen ? rect : nullptr);
  if (!m_panelView) {
    edit.ClearUndo();
    return;
  }
  m_panelView->SelectSize(TextFormat(kClayoutSizeText, v[2].pixels, v[3].pixels));
  PlatformSetLayoutDropTarget(XEQMainWindow, nullptr);
  EnableCommands();
}

void CLAYOUT::StorePanelSize(int32_t w, int32_t h) {
  YRDA_CFGVALUE* v = m_panelCopy.isVirtual ? m_panelCopy.window : m_panelCopy.placement;
  v[2].pixels = w;
  v[3].pixels = h;
  if (!m_panelView) return;
  m_panelView->SetField(kPanelWidth, w);
  m_panelView->SetField(kPanelHeight, h);
  m_panelView->SelectSize(TextFormat(kClayoutSizeText, w, h));
}

void CLAYOUT::OnPanelField(int field, int value, bool typed) {
  if (!m_panelView) return;
  YRDA_CFGVALUE* v = m_panelCopy.isVirtual ? m_panelCopy.window : m_panelCopy.placement;
  const LayoutCatalogEntry* cat = edit.CatalogueEntry(std::string(TextView(m_panelCopy.panelName)));
  const int32_t fullW = cat && cat->sizeCount > 0 ? cat->widths[0] : 0;
  const int32_t fullH = cat && cat->sizeCount > 0 ? cat->heights[0] : 0;
  switch (field) {
    case kPanelX:
    case kPanelY:
      v[field - kPanelX].pixels = value;
      break;
    case kPanelWidth:
      if (value <= 0) return;  // on the way to a number: the panel keeps a size
      StorePanelSize(value, typed && m_keepAspect ? LayoutAspectSide(value, fullW, fullH) : v[3].pixels);
      break;
    case kPanelHeight:
      if (value <= 0) return;
      StorePanelSize(typed && m_keepAspect ? LayoutAspectSide(value, fullH, fullW) : v[2].pixels, value);
      break;
    case kPanelViewX:
      m_panelCopy.viewX = value;
      break;
    case kPanelViewY:
      m_panelCopy.viewY = value;
      break;
    default:
      return;
  }
  edit.PublishEntry(m_panelCopy);
}

void CLAYOUT::OnPanelSize(const std::string& text) {
  if (!m_panelView) return;
  int32_t w = 0, h = 0;
  if (TextEqualNoCase(std::string_view(text).substr(0, 7), "Percent")) {
    std::string typed = kClayoutPercentStart;
    ++m_modal;
    const bool ok = PlatformAskPercent(m_panelView->Handle(), &typed);
    --m_modal;
    if (!m_panelView || !ok ||
        !PercentSize(std::string(TextView(m_panelCopy.panelName)), std::atoi(typed.c_str()), &w, &h))
      return;
  } else {
    const size_t x = text.find('X');
    if (x == std::string::npos) return;
    w = std::atoi(text.substr(0, x).c_str());
    h = std::atoi(text.substr(x + 1).c_str());
    if (w <= 0 || h <= 0) return;
  }
  StorePanelSize(w, h);
  edit.PublishEntry(m_panelCopy);
}

void CLAYOUT::OnPanelKeepAspect(bool keep) { m_keepAspect = keep; }

void CLAYOUT::OnPanelVirtual(bool on) {
  m_panelCopy.isVirtual = on ? 1 : 0;
  if (m_panelView) m_panelView->SetVirtual(on);
}

void CLAYOUT::OnPanelScale(bool full) {
  if (!m_panelView) return;
  LayoutSetViewScale(m_panelCopy, full);
  m_panelView->SetField(kPanelViewX, m_panelCopy.viewX);
  m_panelView->SetField(kPanelViewY, m_panelCopy.viewY);
  edit.PublishEntry(m_panelCopy);
}

void CLAYOUT::OnPanelClosed(bool ok) {
  if (ok) {
    edit.TakePlacement(m_panelCopy);
  } else {
    // The panel goes back to where it was.
    edit.ClearUndo();
    if (const YRDA_CFGENTRY* e = edit.FindPlacement(std::string(TextView(m_panelCopy.panelName))))
      edit.PublishEntry(*e);
  }
  m_panelView.reset();
  m_keepAspect = false;
  if (m_view)
    PlatformSetLayoutDropTarget(XEQMainWindow,
                                [this](int x, int y, const std::string& b) { DropPanel(x, y, b); });
  EnableCommands();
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
      if (editable && !DialogOpen()) EditLayoutProperties();
      break;
    case kCmdPanelProperties:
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
