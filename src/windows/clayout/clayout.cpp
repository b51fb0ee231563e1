// CLAYOUT: the layout editor's module, its frame, its window's opening and
// its exchange with the panel host; its files, dialogs and commands have
// files of their own.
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

// Runs the layout editor inside the frame loop. ReadOptions gathers the frame's inputs from the
// options file, the keyboard and the panel host's output block. Run then calls Step, which opens
// or closes the window and turns host changes and keys into edits or posted commands, and
// PostStep, which copies the results into the output block. The edit object is the shared state:
// the window's handlers change it between frames and PostStep publishes it. Init lends the host
// pointers to the configuration set and the output block, and Shutdown takes them back before the
// set is freed.
extern ConfigFile OptionsDat;

using namespace clayout_shared;

namespace {

namespace fs = std::filesystem;

// Set by the constructor and cleared by the destructor; null outside that span, so users of
// Instance() must test it.
CLAYOUT* g_layout = nullptr;

constexpr int kF11 = 10;  // index of F11 among the function-key latches

// Built on the first call and kept, so the reference stays valid. Rows with id 0 are separators,
// which EnableCommands skips. An id may stand in more than one row, as kCmdLayoutManager does, and
// then runs the same command from each.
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

// Clears the pointer only if it is still this object's, so a module constructed later keeps its
// own registration.
CLAYOUT::~CLAYOUT() {
  if (g_layout == this) g_layout = nullptr;
}

CLAYOUT* CLAYOUT::Instance() { return g_layout; }

// Does nothing while no module exists, so the callback may run before construction or after
// destruction.
void CLAYOUTreadOptions() {
  if (g_layout) g_layout->ReadOptions();
}

// While the module is disabled neither Step nor PostStep runs, so the output block keeps its last
// contents. PostStep follows Step even when Step returns early, which is how pulses raised just
// before the window closed still get published.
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

// Options are read only while XEQStartupFlag is set; the rest runs at each call and refreshes the
// inputs that Step and FollowHost compare with the edited set.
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
    // A missing or empty desktop rectangle falls back to 1024 by 768, the base the thumbnail
    // options are expressed against, so the size calculation never receives a zero screen.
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
  // The modifiers are read before the enabled test because Shift+F11 must work on a disabled
  // module. Once it has set enabled, the module stays on, since the RUN option is not read again
  // after start-up.
  const unsigned modifiers = PlatformTakeKeyModifiers();
  shift = (modifiers & kPlatformShift) != 0;
  ctrl = (modifiers & kPlatformCtrl) != 0;
  if (shift && f11) enabled = true;
  if (!enabled) return;
  const CYRD_OUTPUT* host = CYRDoutput();
  // Without a host block the host fields keep the values of the last frame that had one.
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
  // Zeroing by bytes requires CLAYOUTOutput to stay plain data. The scales are then set to 1, the
  // neutral factor, because zero would not be a usable scale.
  std::memset(&output, 0, sizeof output);
  output.scaleX = output.scaleY = 1.0;
  if (CYRD* host = CYRD::Instance()) {
    // The host holds these addresses, not copies, so this object must outlive their use or
    // withdraw them, as Shutdown does.
    host->requests.editorConfig = &edit.set;
    host->editorBlock = &output;
  }
  return 1;
}

void CLAYOUT::Shutdown() {
  if (CYRD* host = CYRD::Instance()) {
    // Each pointer is withdrawn only if it is still ours; one that something else has put there
    // since is left alone.
    if (host->requests.editorConfig == &edit.set) host->requests.editorConfig = nullptr;
    if (host->editorBlock == &output) host->editorBlock = nullptr;
  }
  // The handlers installed by OpenEditor capture this object, so they are removed before the
  // window goes. They exist only when a window does.
  if (m_view) {
    PlatformSetLayoutDropTarget(XEQMainWindow, nullptr);
    PlatformSetLayoutRightClick(XEQMainWindow, nullptr);
  }
  m_panelView.reset();
  m_view.reset();
  YRDAcfgFree(&edit.set);
}

void CLAYOUT::Step() {
  // A close agreed by OnCloseRequest is carried out here, at the start of a frame, and not inside
  // the window's own handler. It comes before the F11 test, so F11 in the same frame opens a fresh
  // editor.
  if (m_closeView) CloseEditor();
  if (f11) {
    // F11 with the editor already open only brings the window back. The snapshot is requested just
    // for a successful opening, so it holds the state from before any edit.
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
  // The selection is brought up to date first, because the status text, the key handling and the
  // click commands below all act on edit.selected.
  FollowHost();
  if (!edit.selected.empty()) {
    m_view->SetStatus(0, edit.selected);
  } else if (edit.set.count > 0) {
    m_view->SetStatus(0, "Ready");
  }
  // A key counts as newly pressed when it goes down or when the code changes while one is held.
  // Holding 65 for two frames and then going straight to 66 gives true, false, true.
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
  // Clicks are ignored while a placement is being requested or the panel dialog is open; otherwise
  // the selection decides whether the panel's or the layout's command is posted.
  if (!edit.pulses[kPulsePlacement] && !m_panelView) {
    const bool panel = !edit.selected.empty();
    if (doubleClick) m_view->PostCommand(panel ? kCmdPanelProperties : kCmdLayoutProperties);
    if (rightClick) m_view->PostCommand(panel ? kCmdPanelMenu : kCmdLayoutMenu);
  }
  // The pulses are tested here, before PostStep calls PostFrame, so the list of layouts is
  // refilled in the frame that raised them.
  if (edit.pulses[kPulseLayout] || edit.pulses[kPulseClear]) RefreshLayouts();
  UpdateTitle();
}

// Brings the host's selection and mouse changes into the edited set. An open panel dialog receives
// them in its copy instead, so the set itself stays unchanged until the dialog's values are taken
// over.
void CLAYOUT::FollowHost() {
  // The host values were read before this frame's request, so while a placement is pending they
  // must not be taken for a move by the user.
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
  // With the dialog open the selection stays on its panel, even when the host reports none or one
  // that the current layout does not hold.
  if (!m_panelView) edit.selected = hostSelected;
  // After a layout change the host's numbers may still belong to the previous layout, and
  // comparing them would write them into the new one.
  if (edit.pulses[kPulseLayout] || hostSelected.empty()) return;
  YRDA_CFGENTRY* e = edit.FindPlacement(hostSelected);
  if (!e || hostWidth < 0 || hostHeight < 0) return;
  if (m_panelView && TextEqualNoCase(TextView(e->panelName), TextView(m_panelCopy.panelName))) {
    // The dialog's copy takes what the mouse did, unless the field is being typed in.
    YRDA_CFGVALUE* v = m_panelCopy.isVirtual ? m_panelCopy.window : m_panelCopy.placement;
    const int32_t host[4] = {hostX, hostY, hostWidth, hostHeight};
    for (int i = 0; i < 4; ++i) {
      // Unchanged values are skipped, so only fields the mouse really changed are rewritten.
      // kPanelX + i relies on the four field ids following each other in the same order.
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
  // One difference is enough: stored 100,100,200,150 against a host report of 120,100,200,150
  // sends all four values to SyncEntry. The checkpoint must come first, or undo would hold the
  // moved position.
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
  // The view's origin and scale are followed only for a virtual panel. Here too the checkpoint is
  // taken before the first write.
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
  // PostFrame has to run before the copy, because the pulses published below are read from
  // pulseBytes after it.
  edit.PostFrame();
  const uint8_t* b = edit.pulseBytes;
  output.layoutPulse = b[kPulseLayout];
  output.configurationPulse = b[kPulseConfiguration];
  output.placementPulse = b[kPulsePlacement];
  output.deletePulse = b[kPulseDelete];
  output.clearPulse = b[kPulseClear];
  output.snapshotSave = b[kPulseSnapSave];
  output.snapshotRestore = b[kPulseSnapRestore];
  output.savedPulse = b[kPulseSaved];
  TextCopy(output.layoutName, edit.layoutName);
  TextCopy(output.configurationPath, edit.configPath);
  output.panelSelected = edit.selected.empty() ? 0 : 1;
  // A placement or delete request carries the edit's own name and geometry. Without one the block
  // repeats the host's selected panel, and while the panel dialog is open neither branch runs, so
  // the last values stay.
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
  // The editor is reported inactive as soon as closing is agreed, although the window lives until
  // the next Step. The line below depends on this value.
  output.active = m_view && !m_closeView ? 1 : 0;
  output.configurationOpen = output.active && edit.editable ? 1 : 0;
}

// Returns false, with no window, when memory or the window cannot be had. Step then requests no
// snapshot, and a later F11 tries again.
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
  // The four numbers scale with the desktop and are cut to whole pixels: on 1024 by 768 they come
  // to 680, 80, 345 and 80.
  m_view = PlatformCreateLayoutEditor(XEQMainWindow, this, Commands(), static_cast<int>(0.6640625 * sw),
                                      static_cast<int>(0.10416666666666667 * sh),
                                      static_cast<int>(0.3369140625 * sw),
                                      static_cast<int>(0.10416666666666667 * sh), thumbWidth, thumbHeight);
  if (!m_view) return false;
  // Every opening starts with no configuration.
  YRDAcfgFree(&edit.set);
  edit.set = YRDA_CFGSET{};
  // An index of -1 stands for no current layout; zero would name the first one.
  edit.set.current = -1;
  edit.editable = edit.untitled = edit.modified = false;
  edit.selected.clear();
  m_thumbnailsShown = false;
  m_closeView = false;
  // The catalogue must be read first, because the thumbnails are drawn from its entries.
  ReadCatalogue();
  FillThumbnails();
  std::vector<std::string> names;
  const CYRD_OUTPUT* host = CYRDoutput();
  // Before a file is opened the list shows the host's layouts. Names lie in fixed slots, so slot 2
  // starts at 2 * kCyrdTextSize, and strnlen stops at the slot's end when a name fills it without
  // a terminator.
  if (const char* list = CYRDlayoutNames(); list && host) {
    for (int32_t i = 0; i < host->layoutCount; ++i) {
      const char* slot = list + static_cast<size_t>(i) * kCyrdTextSize;
      names.emplace_back(slot, strnlen(slot, kCyrdTextSize));
    }
  }
  m_view->SetLayouts(names, names.empty() ? -1 : 0);
  m_view->SetResizable(false);
  m_view->ShowMainToolBar(!rebar);
  // This handler and the next capture this object, so CloseEditor and Shutdown must both remove
  // them.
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

// The configuration set is not freed here, since the host may still point to it; the next
// OpenEditor or Shutdown frees it. Pulses are left alone too, so a restore asked for on closing is
// still published.
void CLAYOUT::CloseEditor() {
  PlatformSetLayoutDropTarget(XEQMainWindow, nullptr);
  PlatformSetLayoutRightClick(XEQMainWindow, nullptr);
  m_panelView.reset();
  m_view.reset();
  m_closeView = false;
  edit.editable = edit.untitled = false;
  edit.selected.clear();
}

// Clearing comes first, so a missing host or table leaves an empty catalogue and not entries from
// an earlier opening.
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
    // std::clamp takes references, which cannot bind to a packed field, hence the local copy. The
    // limit keeps the loop inside widths and heights: a negative count becomes 0 and a larger one
    // kLayoutSizes.
    e.sizeCount = std::clamp(sizes, 0, kLayoutSizes);
    for (int32_t k = 0; k < e.sizeCount; ++k) {
      e.widths[k] = t.widths[k];
      e.heights[k] = t.heights[k];
    }
    // Entries that are not listed still join the catalogue; FillThumbnails only leaves them out of
    // the pictures.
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
    // The block describes the panel in the form Copy Panel puts on the clipboard. Its position
    // stays zero, and its size is the first one in the catalogue, or 0 by 0 when there is none.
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

// Unlike the host's list shown at opening, these names come from the edited set, so layouts that
// were added or deleted appear before any save.
void CLAYOUT::RefreshLayouts() {
  if (!m_view) return;
  std::vector<std::string> names;
  for (int32_t i = 0; edit.set.configs && i < edit.set.count; ++i)
    names.emplace_back(TextView(edit.set.configs[i].name));
  m_view->SetLayouts(names, edit.CurrentIndex());
}

// A set titled abc reads "Layout Editor - [abc *]" while it has unsaved changes and loses the star
// once modified is cleared.
void CLAYOUT::UpdateTitle() {
  if (!m_view || !edit.editable) return;
  const std::string title = FileTitle(edit.set.path);
  m_view->SetTitle(TextFormat(edit.modified ? kClayoutTitleModified : kClayoutTitle, title.c_str()));
}

// Works every state out afresh from the edit data, so it can be called after any change; the timer
// repeats it to catch changes made by keys or the mouse.
void CLAYOUT::EnableCommands() {
  if (!m_view) return;
  const bool editable = edit.editable;
  const bool haveLayout = editable && edit.set.count > 0;
  // Commands that add a layout need a free place: with a capacity of 10, a count of 9 leaves room
  // and 10 does not.
  const bool room = editable && edit.set.count < edit.set.capacity;
  m_view->EnableCommand(kCmdNew, true);
  m_view->EnableCommand(kCmdOpen, true);
  m_view->EnableCommand(kCmdSave, editable && edit.modified);
  m_view->EnableCommand(kCmdSaveAs, editable);
  m_view->EnableCommand(kCmdBackup, editable && !edit.untitled);
  m_view->EnableCommand(kCmdOpenBackup, editable && !BackupToOpen().empty());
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
  // Going to the default makes sense only if one is named and it is not already the current
  // layout.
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
  // This pass must come last, because it overrides the states set above. Exit alone keeps its
  // state while a dialog is open.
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
  // The panel's text gives its top left corner, its bottom right corner and its size: 200 by 80 at
  // 100,50 reads " 100,50 300,130 (200,80)".
  m_view->SetStatus(2, edit.selected.empty()
                           ? std::string()
                           : TextFormat(" %d,%d %d,%d (%d,%d)", hostX, hostY, hostX + hostWidth,
                                        hostY + hostHeight, hostWidth, hostHeight));
  EnableCommands();
  UpdateTitle();
}
