/*
 * Runs the panel library as one module of the frame loop. ReadInputs gathers the settings at
 * startup and, on each call, the wishes of the lesson player, the layout editor, the snapshot
 * module and the station into requests and lesson; Init needs the folder and file names it takes.
 * Frame then takes one mouse entry, and Step carries out the requests, tests the mouse against the
 * panels and has Deliver hand out the queued events. Publish copies the outcome to output and to
 * the lesson engine's report. Shutdown undoes Init, and the free functions reach the one host
 * through g_host.
 */
#include "windows/cyrd/cyrd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "blocks/ios/cios_output.h"
#include "blocks/lesson/lesson_player_block.h"
#include "blocks/snap/csnap_output.h"
#include "exec/app_settings.h"
#include "exec/config_file.h"
#include "exec/confined_path.h"
#include "exec/fixed_text.h"
#include "exec/main_window.h"
#include "exec/module_data_table.h"
#include "exec/shell_settings.h"
#include "exec/text_format.h"
#include "lesson/keystroke_filter.h"
#include "lesson/keystroke_playback.h"
#include "lesson/keystroke_recorder.h"
#include "lesson/lesson_panel_requests.h"
#include "platform/message_box.h"
#include "platform/panel_windows.h"
#include "snap/snap_file.h"
#include "windows/yrda/config/config_apply.h"
#include "windows/yrda/config/config_file.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/messages.h"
#include "windows/yrda/core/panel_free.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/panel_sort.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/files/panel_file.h"
#include "windows/yrda/files/panel_file_messages.h"
#include "windows/yrda/files/panel_paths.h"
#include "windows/yrda/hotspots/hit_test.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"
#include "windows/yrda/layout/panel_place.h"
#include "windows/yrda/layout/panel_view.h"
#include "windows/yrda/layout/shown_panels.h"
#include "windows/yrda/layout/shown_snapshot.h"
#include "windows/yrda/window/event_queue.h"
#include "windows/yrda/window/lesson_services.h"
#include "windows/yrda/window/mouse_queue.h"
#include "windows/yrda/window/navigator.h"
#include "windows/yrda/window/panel_window.h"
#include "windows/yrda/window/window_rect.h"
#include "windows/yrda/window/window_state.h"

namespace {

// Set by the constructor and cleared by the destructor. It is null while no host exists, which the
// free functions below check before use.
CYRD* g_host = nullptr;

// The destination must have kCyrdTextSize characters. Longer text is cut and still terminated, and
// a null source gives an empty string.
void Copy(char* dest, const char* src) { std::snprintf(dest, kCyrdTextSize, "%s", src ? src : ""); }

bool IsLessonPanel(const char* name) {
  for (const char* p : kCyrdLessonPanels)
    if (TextEqualNoCase(name, p)) return true;
  return false;
}

// Tells Deliver which panels still get their events while a running lesson holds the cockpit: the
// lesson's own panels and a fixed list of others.
bool LockFree(const char* name) {
  if (IsLessonPanel(name)) return true;
  for (const char* p : kCyrdLockFreePanels)
    if (TextEqualNoCase(name, p)) return true;
  return false;
}

// A hotspot run of the keystroke recording.
struct KeyRun {
  // Equal events in succession are gathered into one run; a count of 0 means that no run is open.
  std::string panel, hotspot;
  int32_t kind = 0;
  int32_t count = 0;
};

}  // namespace

CYRD::CYRD(const char* name, XEQPreFrameCallback callback, int rateType, int phase)
    : CXEQ(name, callback, rateType, phase), CSnapParticipant(name) {
  g_host = this;
}

CYRD::~CYRD() {
  YRDAcfgFree(&layouts);
  // The test keeps an older host, destroyed late, from unregistering a newer one that has taken
  // its place.
  if (g_host == this) g_host = nullptr;
}

CYRD* CYRD::Instance() { return g_host; }

// Init alone can answer 0, when the panel file does not load. Kinds not handled here count as
// done.
int CYRD::Run(int kind, double) {
  switch (kind) {
    case XEQ_TERMINATE:
      return Shutdown();
    case XEQ_INITIALIZE:
      return Init();
    case XEQ_RUN:
      return Frame();
    default:
      return 1;
  }
}

void CYRDreadInputs() {
  if (g_host) g_host->ReadInputs();
}

// The first part runs only while the startup flag is set; the rest runs at each call. The order of
// the sources matters, since a later one overwrites the request fields of an earlier one.
void CYRD::ReadInputs() {
  if (XEQStartupFlag) {
    screenWidth = ShellOptions.screenWidth;
    screenHeight = ShellOptions.screenHeight;
    // Each side is filled on its own: a configured 0 x 900 keeps 900 and takes only the width from
    // the platform, or 1024 if that has none either.
    if (screenWidth <= 0 || screenHeight <= 0) {
      const PlatformRect d = PlatformPanels().ClientRect(nullptr);
      if (screenWidth <= 0) screenWidth = d.Width() > 0 ? d.Width() : 1024;
      if (screenHeight <= 0) screenHeight = d.Height() > 0 ? d.Height() : 768;
    }
    char option = 1;
    UserCfg.GetByteDef(kScreenSection, "DISPLAY_CONFIG_ON_STARTUP", &option, 1);
    showDefaultLayout = static_cast<uint8_t>(option);
    OptionsDat.GetInt(kDefaultsSection, "ITEM_HEIGHT", &itemHeight);
    OptionsDat.GetInt("YRDA", "WPD_WINDOW_BASED_PANNING", &windowPanning);
    panelFolder = UserPaths.panels;
    panelFile = UserPaths.panelFile;
    layoutFile = UserPaths.panelSetFile;
    lessonFolder = UserPaths.lessons;
  }
  instance = nullptr;
  mainWindow = XEQMainWindow;
  if (AppSettings) {
    mainRect = {AppSettings->client.left, AppSettings->client.top, AppSettings->client.right,
                AppSettings->client.bottom};
  }
  // The lesson player's requests of this frame (it runs first), then the
  // layout editor's, taken while it is open and once after.
  if (const LessonPlayerBlock* b = LessonBlock()) CYRDtakeLessonBlock(*b, &requests, &lesson);
  // The lesson's part above does not write editMode and editorActive, so the one extra pass after
  // the editor closes is what switches them off. While the editor is open its values win over the
  // lesson's.
  if (const CLAYOUTOutput* e = editorBlock; e && (e->active || editorWasActive)) {
    CYRD_REQUESTS& r = requests;
    r.editorActive = e->active;
    r.editMode = e->active;
    r.floating = e->active;
    r.keepAspect = e->keepAspect;
    r.showEditorLayout = e->layoutPulse;
    // Texts are copied only with their pulse; between pulses the last name stays readable for
    // Step.
    if (e->layoutPulse) Copy(r.layoutName, e->layoutName);
    r.readLayoutFile = e->configurationPulse;
    if (e->configurationPulse) Copy(r.layoutFilePath, e->configurationPath);
    r.placePanel = e->placementPulse;
    r.hidePanel = e->deletePulse;
    r.closeAll = e->clearPulse;
    r.editorSaved = e->savedPulse;
    if (e->savedPulse) Copy(r.savedSetPath, e->configurationPath);
    if (e->placementPulse || e->deletePulse) Copy(r.panelName, e->panelName);
    r.x = e->x;
    r.y = e->y;
    r.width = e->width;
    r.height = e->height;
    r.viewX = e->viewX;
    r.viewY = e->viewY;
    r.xFactor = e->scaleX;
    r.yFactor = e->scaleY;
    editorWasActive = e->active;
  }
  if (const CSNAPOutput* snap = ModuleData<kSlotCSNAP>()) {
    snapRestored = snap->restored;
    snapKeepPanels = snap->keepPanels;
  }
  // The station runs after the host: last frame's switch and request.
  if (const CIOSOutput* station = ModuleData<kSlotCIOS>()) {
    filterSuspended = station->lessonHoldSwitch;
    navigatorRequest = station->navigatorRequest;
  }
}

// Settings must reach the library before the panel file is loaded, and the layouts are read only
// after the panels exist. No layout is applied here: defaultLayoutPending leaves that to the first
// Frame.
int CYRD::Init() {
  YRDASettings.SetFolder(panelFolder.c_str());
  if (itemHeight > 0) YRDASettings.SetItemHeight(itemHeight);
  YRDASettings.SetScreenSize(screenWidth, screenHeight);
  YRDASettings.SetFlags(windowPanning);
  YRDA_STATE& s = YRDAstate();
  s.drawingMode = 2;
  s.clientCoordinates = 1;
  s.closeBoxesOff = 1;
  defaultLayoutPending = 1;
  YRDAstartup();
  YRDAinstallWindowProc();
  YRDAinstallPlacementOps();
  // The lesson engine reaches the panels through the library's services.
  const YRDA_LESSON_SERVICES services = YRDAlessonServices();
  QLPE_Keyseq.services.injectMouse = services.injectMouse;
  // The adapter turns the library's rectangle into the lesson engine's type. Without a window it
  // returns null and leaves the caller's rectangle untouched.
  QLPE_Keyseq.services.getHotspotScreenRect = [](const char* panel, const char* hotspot, LessonRect* out) {
    YRDA_LTRB r{};
    void* window = YRDAgetHotspotScreenRect(panel, hotspot, &r);
    if (window && out) *out = {r.left, r.top, r.right, r.bottom};
    return window;
  };
  QLPE_Keyseq.services.getPanelRect = [](const char* panel, LessonRect* out) {
    YRDA_LTRB r{};
    void* window = YRDAgetPanelRect(panel, &r);
    if (window && out) *out = {r.left, r.top, r.right, r.bottom};
    return window;
  };
  QLPE_Keyseq.services.getPanelOrigin = services.getPanelOrigin;
  QLPE_Keyseq.services.panelNameByIndex = services.panelNameByIndex;
  QLPE_Keyseq.services.hotspotNameByIndex = services.hotspotNameByIndex;
  // A panel that is not shown has no record to take a window from, so the answer is null.
  QLPE_Keyseq.services.shownPanelWindow = [](const char* panel) -> void* {
    const YRDA_PANEL* p = YRDAfindShown(panel);
    return p ? p->window : nullptr;
  };
  QLPE_Keyseq.services.queuePress = &YRDAmouseQueuePress;
  QLPE_PanelHost.nextShownPanel = services.nextShownPanel;
  QLPE_PanelHost.panelShown = services.panelShown;

  // Without a panel file there is nothing to host: the user is told, through the main window when
  // there is one, and the rest of the setup is skipped.
  if (!YRDAload(panelFile.c_str(), nullptr)) {
    if (XEQMainWindow) {
      XEQMessageBox(kCyrdMsgLoadFailed, kCyrdCaption, MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL);
    } else {
      PlatformMessageBox(nullptr, kCyrdMsgLoadFailed, kCyrdCaption,
                         MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL);
    }
    std::fflush(nullptr);
    return 0;
  }
  YRDAsortPanels();
  YRDAinit(instance, mainWindow, &mainRect);

  // A file named by the configuration bar goes before the user's own panel-set file.
  const char* name = s.configBar.file[0] ? s.configBar.file : layoutFile.c_str();
  if (name[0]) {
    const std::string path = YRDApanelPath(name);
    if (path.empty()) {
      YRDAmessagef(kYrdaMsgNotRead, name, kYrdaNotInPanelFolder);
    } else {
      YRDAcfgLoad(path.c_str(), &s.configLoad, 0);
      // This copies the structure, not the layouts: both sets now point to the same array.
      // RereadOwnSet compares the two pointers so that the array is freed once.
      s.configSet = s.configLoad;
    }
  }
  // The library keeps pointers into this object, so it sees the values ReadInputs refreshes
  // without further copying. The host must therefore live as long as the library reads them.
  s.cursorMode = &lesson.cursorMode;
  s.seqRunning = &lesson.sequenceRunning;
  YRDAsetNavigatorStyle(kYrdaNavListOnly);
  s.seqTraineeTurn = &lesson.traineeTurn;

  // Snapshots carry the shown panels and the layout name.
  SnapHooks hooks = SNAPhooks();
  hooks.captureShownPanels = YRDAsnapCapture;
  SNAPsetHooks(hooks);

  std::memset(&layouts, 0, sizeof layouts);
  // One flat buffer of fixed slots, kCyrdTextSize characters for each name; Publish fills it.
  layoutNames.assign(kCyrdLayoutBufferSize, '\0');
  output.layoutNames = 1;
  output.layoutCount = 0;
  // A count of 0 is also the sign for Step to build the panel table.
  output.panelCount = 0;
  output.panelTable = 0;
  panelTable.clear();
  tablePanels.clear();
  return 1;
}

// At most one mouse entry is taken per frame. In a frame without one, position, button and window
// keep their last values, and only mouseAction, cleared at the end, says that nothing happened.
int CYRD::Frame() {
  YRDA_MOUSEEVENT entry{};
  void* window = nullptr;
  wheelNotches = 0;
  if (YRDAmouseTake(&entry, &window)) {
    // A wheel entry's button is its notches; the button of the presses stays.
    if (entry.action == kYrdaActionWheel) {
      // The notches are signed: a button byte of 255 means -1. Step casts back to the unsigned
      // byte for the hit test.
      wheelNotches = static_cast<int8_t>(entry.button);
    } else {
      mouseButton = entry.button;
    }
    mouseAction = entry.action;
    mouseX = entry.x;
    mouseY = entry.y;
    mouseWindow = window;
  }
  YRDA_STATE& s = YRDAstate();
  // Runs once, in the first frame after Init. Without a default name the first layout is taken,
  // and the flag drops even when the user's option keeps any layout from being shown.
  if (defaultLayoutPending) {
    const char* name = YRDAcfgDefaultName(&s.configSet);
    if ((!name || !name[0]) && s.configSet.configs && s.configSet.count > 0)
      name = s.configSet.configs[0].name;
    if (showDefaultLayout && name && name[0]) YRDAcfgApply(name, &s.configSet);
    defaultLayoutPending = 0;
  }
  if (snapRestored) {
    // The restored list must be taken over before the panels are shown from it.
    YRDAsnapTakeRestored(SNAPglobals());
    if (!snapKeepPanels) YRDArestoreShownPanels();
    // The restored panels may cover an open navigator.
    YRDAshowNavigator(2);
  }
  Step();
  Publish();
  // Cleared only after Publish, which still reports the action; otherwise the next frame would
  // handle the same press again.
  mouseAction = 0;
  return 1;
}

// Most fields are assigned on each call, so a request ends as soon as the block drops it. Names
// and geometry are copied only with a request that uses them and otherwise keep their last values,
// which Step relies on while a panel floats.
void CYRDtakeLessonBlock(const LessonPlayerBlock& b, CYRD_REQUESTS* r, CYRD_LESSON* l) {
  l->lessonRunning = b.running;
  l->cockpitFreed = b.freePlay;
  // The keystroke sequence: played, waited for, or recorded.
  l->sequenceRunning = QLPE_Keyseq.playing;
  l->traineeTurn = b.awaitingKeystrokes;
  l->cursorMode = static_cast<uint8_t>(QLPE_KeyseqPlay.cursorMode);
  r->inputFilter = b.awaitingKeystrokes;
  l->filterPanelInput = [](int32_t action, int32_t x, int32_t y) -> int32_t {
    return QLPE_FilterPanelInput(action, x, y);
  };
  l->recording = QLPE_KeyseqRec.recording;
  l->recordKeys = QLPE_KeyseqEvRecordPanel;
  r->panLock = b.panningDisabled;
  r->readLayoutFile = b.layoutRequest;
  r->showLayout = b.loadLayout;
  if (b.layoutRequest || b.loadLayout) {
    Copy(r->layoutFilePath, b.layoutFile);
    Copy(r->layoutName, b.layoutName);
  }
  r->placePanel = b.showPanel;
  r->hidePanel = b.hidePanel;
  r->destroyPanel = b.panelRequest;
  r->closeAll = b.hidePanels;
  r->captureArrangement = b.panelDialogA;
  r->restoreArrangement = b.panelDialogB;
  if (b.showPanel || b.hidePanel || b.panelRequest) {
    Copy(r->panelName, b.panelName);
    // The block is packed: each value is copied by name.
    r->x = b.panelX, r->y = b.panelY, r->width = b.panelDx, r->height = b.panelDy;
    r->viewX = b.panelViewX, r->viewY = b.panelViewY;
    r->xFactor = b.panelScaleX, r->yFactor = b.panelScaleY;
    r->typeFlag = b.panelOverlap;
  }
  // The editor's placement: the panel floats for the author to move and size.
  r->floating = b.panelTest;
  r->keepAspect = b.panelKeepAspect;
  r->placedByLayout = 0;
}

// Ends the floating state by placing the panel again as an ordinary one at the place and size it
// has now. A panel without a window rectangle is left alone, or it would be opened again.
void CYRD::PutBackFloating(const char* name) {
  int32_t x = 0, y = 0, w = 0, h = 0, vx = 0, vy = 0;
  double fx = 0, fy = 0;
  if (YRDAgetPanelWindowRect(name, &x, &y, &w, &h, &vx, &vy, &fx, &fy) == 0 && w >= 0 && h >= 0)
    YRDAplacePanel(name, x, y, w, h, vx, vy, fx, fy, 0);
}

void CYRD::ReadLayoutFile() {
  // A path from a lesson is taken in the panel folder or the lesson folder
  // and nowhere else.
  std::filesystem::path file(requests.layoutFilePath);
  // The folder test below needs the full path, so a relative name is joined first: "sets/a.cfg" is
  // looked for under the panel folder.
  if (file.is_relative()) file = std::filesystem::path(panelFolder) / file;
  if (!PathInsideFolder(file.string(), panelFolder) && !PathInsideFolder(file.string(), lessonFolder)) {
    YRDAmessage(kCyrdMsgLayoutOutside, requests.layoutFilePath);
    return;
  }
  // Only a file read whole counts as read; a refused one leaves the layouts
  // read before.
  if (YRDAcfgLoad(file.string().c_str(), &layouts, 0) == 0) output.layoutFileRead = 1;
}

// Brings the layouts in use up to date after the editor has saved them. The new file is read into
// a set of its own, and the old one is given up only when that has succeeded.
void CYRD::RereadOwnSet(const char* saved) {
  YRDA_STATE& s = YRDAstate();
  std::error_code ec;
  // Compares the files themselves, not the spelling of their paths, so two ways of writing one
  // path match. An error, such as a missing file, counts as different.
  if (!saved[0] || !s.configSet.path[0] || !std::filesystem::equivalent(saved, s.configSet.path, ec)) return;
  YRDA_CFGSET fresh{};
  fresh.current = -1;
  // A file that cannot be read whole (said by the reader) leaves the layouts as they were.
  if (YRDAcfgLoad(s.configSet.path, &fresh, 0) != 0) {
    YRDAcfgFree(&fresh);
    return;
  }
  // The name of the current layout is carried over before the old set is freed, and its index is
  // looked up anew because the saved file may have another order. If the layout is gone the index
  // stays -1.
  TextCopy(fresh.currentName, TextView(s.configSet.currentName));
  if (const YRDA_CFG* c = YRDAcfgFind(fresh.currentName, &fresh))
    fresh.current = static_cast<int32_t>(c - fresh.configs);
  // The two sets usually share one array. The first is freed separately only when its pointer
  // differs, or the same memory would be freed twice.
  if (s.configSet.configs != s.configLoad.configs) YRDAcfgFree(&s.configSet);
  YRDAcfgFree(&s.configLoad);
  s.configLoad = fresh;
  s.configSet = fresh;
  // Must follow the exchange, so that the navigator is listed from the new layouts and not from
  // the freed ones.
  YRDAnavigatorRelist();
}

// The locals start from the last report, so a value the library does not fill in keeps what was
// reported before.
void CYRD::ReportFloating(const char* name) {
  // The block is packed: its fields are filled from aligned copies.
  int32_t x = output.floatX, y = output.floatY, w = output.floatWidth, h = output.floatHeight;
  int32_t vx = output.floatViewX, vy = output.floatViewY;
  double fx = output.floatXFactor, fy = output.floatYFactor;
  YRDAgetPanelWindowRect(name, &x, &y, &w, &h, &vx, &vy, &fx, &fy);
  output.floatX = x;
  output.floatY = y;
  output.floatWidth = w;
  output.floatHeight = h;
  output.floatViewX = vx;
  output.floatViewY = vy;
  output.floatXFactor = fx;
  output.floatYFactor = fy;
}

// The order decides what wins within one frame: files are read before layouts are shown, panels
// are closed before one is placed, and the mouse is handled after all requests. Deliver comes
// last, so events queued by the steps above go out in the same frame.
void CYRD::Step() {
  YRDA_STATE& s = YRDAstate();
  YRDA_WINDOWSTATE& ws = YRDAwindowState();
  CYRD_REQUESTS& r = requests;
  s.panLock = r.panLock;
  // Captured before any request below can change what is shown; the matching restore comes after
  // them.
  if (r.captureArrangement) YRDAcaptureShownPanels(s.topPanel);
  output.layoutFileRead = 0;
  output.doubleClick = 0;
  // Read first, so that a request to read a file and show one of its layouts works in a single
  // frame.
  if (r.readLayoutFile) ReadLayoutFile();
  if (r.editorSaved) RereadOwnSet(r.savedSetPath);
  bool layoutShown = false;
  if (r.showLayout) {
    YRDAcfgApply(r.layoutName, &layouts);
    ws.selectedPanel = nullptr;
    output.floatingName[0] = 0;
    // Noted for the deselection branch below, which must not put the former floating panel back
    // over the new layout.
    layoutShown = true;
  }
  if (r.showEditorLayout && r.editorConfig) {
    YRDAcfgApply(r.layoutName, r.editorConfig);
    ws.selectedPanel = nullptr;
    output.floatingName[0] = 0;
    layoutShown = true;
  }
  output.floatingGone = 0;
  if (r.hidePanel) {
    YRDAcloseByName(r.panelName, 0);
    ws.selectedPanel = nullptr;
    output.floatingName[0] = 0;
  }
  // Unlike hiding, this passes 1 to the library and leaves the selection and the floating name as
  // they are.
  if (r.destroyPanel) YRDAcloseByName(r.panelName, 1);
  if (r.closeAll) {
    YRDAcloseAll(nullptr);
    ws.selectedPanel = nullptr;
    output.floatingName[0] = 0;
  }
  if (r.placePanel) {
    if (!r.floating) {
      YRDAplacePanel(r.panelName, r.x, r.y, r.width, r.height, r.viewX, r.viewY, r.xFactor, r.yFactor,
                     r.typeFlag);
    } else {
      YRDAplaceFloating(r.panelName, r.x, r.y, r.width, r.height, r.viewX, r.viewY, r.xFactor, r.yFactor,
                        r.typeFlag, r.placedByLayout);
    }
  }
  if (r.floating) {
    // The panel selected in edit mode goes before the one named in the request.
    const char* name = output.floatingName[0] ? output.floatingName : r.panelName;
    ReportFloating(name);
    // Both sizes negative is the sign that the panel has no window any more; the name is dropped
    // so that the next frame does not ask for it again.
    if (output.floatWidth < 0 && output.floatHeight < 0) {
      output.floatingGone = 1;
      output.floatingName[0] = 0;
    }
    if (YRDA_PANEL* p = YRDAfindPanel(s.topPanel, name)) p->keepAspect = r.keepAspect;
  }
  YRDAsetEditMode(r.editMode);
  YRDA_PANEL* selected = YRDAgetSelectedPanel();
  // The selection has moved to another panel. The former one is fixed where it stands, then the
  // new one is made floating at its present rectangle, so neither changes place.
  if (r.editMode && selected && !TextEqualNoCase(selected->name, output.floatingName)) {
    if (output.floatingName[0]) PutBackFloating(output.floatingName);
    Copy(output.floatingName, selected->name);
    int32_t x = 0, y = 0, w = 0, h = 0, vx = 0, vy = 0;
    double fx = 0, fy = 0;
    YRDAgetPanelWindowRect(output.floatingName, &x, &y, &w, &h, &vx, &vy, &fx, &fy);
    YRDAplaceFloating(output.floatingName, x, y, w, h, vx, vy, fx, fy, 0, r.placedByLayout);
    // The editor compares this frame's report with the panel's placement: a
    // report of the panel floating before would read as a move.
    ReportFloating(output.floatingName);
  } else if (!selected && output.floatingName[0]) {
    // Put back only when the user merely deselected. After a new layout, a hide, a close or a
    // restored snapshot, placing the panel again would undo what was just done.
    if (!layoutShown && !r.hidePanel && !r.closeAll && !snapRestored) PutBackFloating(output.floatingName);
    output.floatingName[0] = 0;
  }
  // Built once, in the first frame with panels. Both arrays get their full size beforehand because
  // PanelTableEntry drops whatever does not fit.
  if (output.panelCount == 0 && s.topPanel) {
    const int32_t n = CountPanels(s.topPanel);
    if (n > 0) {
      panelTable.assign(static_cast<size_t>(n), CYRD_PANELENTRY{});
      tablePanels.assign(static_cast<size_t>(n), nullptr);
      FillPanelTable(s.topPanel);
      SortPanelTable();
    }
  }
  // These flags are copied and cleared at once, so each is reported for one frame only.
  output.doubleClick = ws.doubleClick;
  ws.doubleClick = 0;
  output.keyDown = ws.keyDown;
  output.keyCode = ws.keyDown ? ws.lastKey : 0;
  ws.keyDown = 0;
  output.rightReleased = ws.rightReleased;
  ws.rightReleased = 0;
  if (r.restoreArrangement) YRDArestoreShownPanels();
  // The navigator never starts collapsed. The mouse queue's request opens it
  // unless a panel floats or the layout editor is at work; the instructor's
  // while no panel floats.
  s.navigator.expandedRequest = 1;
  if (ws.navigatorRequest) {
    if (!r.floating && !r.editorActive) YRDAshowNavigator(0);
    ws.navigatorRequest = 0;
  }
  if (navigatorRequest && !r.floating) YRDAshowNavigator(0);

  // The lesson's scroll of a virtual panel toward a recorded view: once, by
  // the step, within the panel's content.
  if (void* target = QLPE_Keyseq.scrollTarget) {
    if (YRDA_PANEL* p = YRDApanelFromWindow(target, nullptr)) {
      s.panning.forced = 1;
      // The forced flag is up only around this one call, so the step does not affect ordinary
      // panning at the edges.
      s.panning.forcedStep = {QLPE_Keyseq.scrollStep[0], QLPE_Keyseq.scrollStep[1]};
      YRDAedgePan(p);
      s.panning.forced = 0;
    }
    // Cleared even when no panel belongs to the window, so a stale target is not tried again in
    // later frames.
    QLPE_Keyseq.scrollTarget = nullptr;
  }
  // Asked before the frame update, but applied after it: a refusal stops the hit test, while the
  // panels are still updated.
  const bool refused = InputCheck();
  YRDAframeUpdate(mouseAction, s.topPanel);
  if (!refused) {
    // The hit test gets one byte for both uses: the button of a press, or the notches of the
    // wheel, where -1 travels as 255.
    const auto button = static_cast<uint8_t>(mouseAction == kYrdaActionWheel ? wheelNotches : mouseButton);
    YRDAhitTest(mouseAction, button, mouseX, mouseY, s.topPanel, mouseWindow);
    if (r.inputFilter && mouseAction == kYrdaActionRelease && lesson.filterPanelInput)
      lesson.filterPanelInput(3, 0, 0);
  }
  if (lesson.sequenceRunning && !r.inputFilter) YRDAsetRepeatState(0);
  Deliver();
}

// True means that this frame's mouse entry must not reach the panels. Without a press, release or
// wheel entry, it also checks the automatic repeats of a held button against the lesson's filter.
bool CYRD::InputCheck() {
  bool refused = lesson.inputCapture == 1;
  // The wheel counts as a press: a locked panel or a lesson that takes or
  // filters the input refuses it.
  if (mouseAction == kYrdaActionWheel)
    return refused || requests.panelLock || (requests.inputFilter && !filterSuspended);
  const bool pressOrRelease = mouseAction == kYrdaActionPress || mouseAction == kYrdaActionRelease;
  // The filter takes screen coordinates while the entry is relative to its window: x 30 in a
  // client area starting at 200 becomes 230.
  int32_t sx = mouseX, sy = mouseY;
  PlatformRect client{};
  if (mouseWindow && PlatformPanels().ClientRectOnScreen(mouseWindow, &client)) {
    sx += client.left;
    sy += client.top;
  }
  bool lessonPanel = false;
  for (const char* name : kCyrdLessonPanels) {
    const YRDA_PANEL* p = YRDAfindShown(name);
    if (p && p->window && p->window == mouseWindow) lessonPanel = true;
  }
  if (pressOrRelease && lessonPanel) {
    // The lesson's own panels stay usable under a panel lock or captured input. The filter below
    // still applies to them.
    refused = false;
  } else if (pressOrRelease && requests.panelLock) {
    refused = true;
  }
  if (!requests.inputFilter || refused || filterSuspended) return refused;
  if (pressOrRelease) {
    // While the filter is at work, button 1 is refused without asking it.
    if (mouseButton == 1) return true;
    if (lesson.filterPanelInput && lesson.filterPanelInput(mouseAction, sx, sy) == 0) return true;
    return false;
  }
  YRDA_WINDOWSTATE& ws = YRDAwindowState();
  if (ws.repeatState == 2 && lesson.filterPanelInput) {
    int32_t accepted = 0;
    // Each repeat due is offered to the filter singly, and the first refusal ends the count. With
    // 3 due and the second refused, accepted is 1.
    for (; accepted < ws.repeatCount; ++accepted)
      if (lesson.filterPanelInput(kYrdaActionPress, sx, sy) == 0) break;
    if (accepted < ws.repeatCount) {
      YRDA_PANEL* top = YRDAstate().topPanel;
      const auto button = static_cast<uint8_t>(mouseButton);
      // Ends the held button with a release, then passes on just the presses the filter took.
      // Returning true keeps the ordinary hit test from running as well.
      YRDAhitTest(kYrdaActionRelease, button, mouseX, mouseY, top, mouseWindow);
      for (int32_t i = 0; i < accepted; ++i)
        YRDAhitTest(kYrdaActionPress, button, mouseX, mouseY, top, mouseWindow);
      return true;
    }
  }
  return false;
}

// Empties the event queue. Each event gets the mouse position, is added to the recording if one
// runs, and goes to the panel contents unless the lesson locks its panel.
void CYRD::Deliver() {
  currentEvent = nullptr;
  output.currentEvent = 0;
  KeyRun run;
  // Nothing is recorded in the frame of a restored snapshot.
  const bool recording = lesson.recording && !snapRestored && lesson.recordKeys;
  auto flush = [&] {
    if (run.count > 0) lesson.recordKeys(run.panel.c_str(), run.hotspot.c_str(), run.kind, run.count);
    run = KeyRun{};
  };
  while (const YRDA_EVENT* taken = YRDAnextEvent()) {
    // The queue hands out a const event, but the position is written into it in place.
    auto* e = const_cast<YRDA_EVENT*>(taken);
    // A turned event keeps its notches in x.
    if (e->kind != kYrdaEventTurned) e->x = mouseX;
    e->y = mouseY;
    // Set before delivery, so that receivers can reach the event through CYRDcurrentEvent while
    // they handle it.
    currentEvent = e;
    output.currentEvent = 1;
    if (recording && (e->kind == kYrdaEventPressed || e->kind == kYrdaEventReleased)) {
      YRDA_PANEL* p = YRDAeventPanel();
      // The index is checked against the panel's hotspots; an event outside them is recorded with
      // an empty name.
      const char* hotspot =
          p && e->hotspot >= 0 && e->hotspot < p->hotspotCount ? p->hotspots[e->hotspot].name : "";
      const std::string panel(TextView(e->panelName));
      // Three presses of one hotspot in a row become one call with count 3. A change of kind,
      // panel or hotspot closes the run, so press, release, press gives three calls.
      if (run.count > 0 && run.kind == e->kind && TextEqualNoCase(run.panel, panel) &&
          TextEqualNoCase(run.hotspot, std::string_view(hotspot))) {
        ++run.count;
      } else {
        flush();
        run = KeyRun{panel, hotspot, e->kind, 1};
      }
    }
    const bool locked =
        lesson.lessonRunning && !lesson.cockpitFreed && !YRDAmodalActive() && !lesson.sequenceRunning;
    // The event is dropped for the panel contents only; it has already been recorded above.
    if (locked && !LockFree(e->panelName)) continue;
    CYRDCONT::DeliverEvent(e);
  }
  // Writes out the last run, which no different event has closed. Runs therefore do not extend
  // over frames.
  if (recording) flush();
  currentEvent = nullptr;
  output.currentEvent = 0;
}

void CYRD::Publish() {
  output.mouseX = mouseX;
  output.mouseY = mouseY;
  output.mouseWindow = mouseWindow ? 1 : 0;
  output.mouseAction = mouseAction;
  output.mouseButton = mouseButton;
  // Only as many names as the buffer has slots are copied, name i starting at i * kCyrdTextSize.
  // With no layouts read, the earlier count stands.
  if (!layoutNames.empty() && layouts.configs && layouts.count > 0) {
    const int32_t n = std::min(layouts.count, kCyrdLayoutNames);
    for (int32_t i = 0; i < n; ++i)
      Copy(&layoutNames[static_cast<size_t>(i) * kCyrdTextSize], layouts.configs[i].name);
    output.layoutCount = n;
  }
  ReportToLesson();
}

// ReportToLesson copies the width and height arrays as whole blocks, which needs equal lengths on
// both sides.
static_assert(kPanelDefaultSizes == kCyrdSizes);

// What the lesson editor's panel dialogs show: the panel list (once), the
// layout names of a file just read, the geometry of the panel being placed.
void CYRD::ReportToLesson() {
  LessonPanelHostReport& h = QLPE_PanelHost;
  // An empty list is the sign that the report is still to be made; Shutdown resets it, so a new
  // start fills it again.
  if (h.panels.empty() && output.panelTable && output.panelCount > 0) {
    for (size_t i = 0; i < panelTable.size(); ++i) {
      const CYRD_PANELENTRY& e = panelTable[i];
      LessonPanelEntry entry;
      entry.name = TextView(e.name);
      entry.title = TextView(e.description);
      // The entry is packed: its numbers are copied bytewise.
      const int32_t count = e.sizeCount;
      entry.sizeCount = std::clamp(count, 0, kPanelDefaultSizes);
      std::memcpy(entry.widths, e.widths, sizeof entry.widths);
      std::memcpy(entry.heights, e.heights, sizeof entry.heights);
      entry.isVirtual = tablePanels[i] && tablePanels[i]->isVirtual;
      h.panels.push_back(std::move(entry));
    }
  }
  // The list is rebuilt from scratch and holds all layouts, not just those that fit the slots of
  // the name buffer.
  if (output.layoutFileRead) {
    h.layoutNames.clear();
    for (int32_t i = 0; layouts.configs && i < layouts.count; ++i)
      h.layoutNames.emplace_back(TextView(layouts.configs[i].name));
    h.layoutNamesReady = true;
  }
  const CYRD_REQUESTS& r = requests;
  if (r.floating && !r.editorActive) {
    h.placedName = TextView(r.panelName);
    h.x = output.floatX, h.y = output.floatY, h.dx = output.floatWidth, h.dy = output.floatHeight;
    h.viewX = output.floatViewX, h.viewY = output.floatViewY;
    h.scaleX = output.floatXFactor, h.scaleY = output.floatYFactor;
    // Raised and then left up while the request to float lasts; only the branch below takes it
    // down.
    if (output.floatingGone) h.placementEnded = true;
  } else {
    h.placedName.clear();
    h.placementEnded = false;
  }
}

// Counts the panels below this one, not itself: two children, one of them with three of its own,
// give 5. FillPanelTable walks the same tree, so the number matches its entries.
int32_t CYRD::CountPanels(const YRDA_PANEL* panel) const {
  int32_t n = panel->childCount;
  for (int32_t i = 0; i < panel->childCount; ++i)
    if (panel->children[i].childCount > 0) n += CountPanels(&panel->children[i]);
  return n;
}

// A parent is entered before its children, which is the order SortPanelTable keeps for equal
// names.
void CYRD::FillPanelTable(YRDA_PANEL* panel) {
  for (int32_t i = 0; i < panel->childCount; ++i) {
    PanelTableEntry(&panel->children[i]);
    if (panel->children[i].childCount > 0) FillPanelTable(&panel->children[i]);
  }
}

void CYRD::PanelTableEntry(YRDA_PANEL* p) {
  const auto index = static_cast<size_t>(output.panelCount);
  // The arrays do not grow here; a panel beyond the counted size is left out.
  if (index >= panelTable.size()) return;
  CYRD_PANELENTRY& e = panelTable[index];
  e = {};
  Copy(e.name, p->name);
  Copy(e.description, p->description);
  e.layoutEnable = p->layoutFlag;
  e.group = p->childCount > 0 && p->parent ? 1 : 0;
  tablePanels[index] = p;
  // Keeps the sizes distinct and in the order found: 100x50, 200x100, 100x50 gives two entries.
  // Once kCyrdSizes are stored, further ones are dropped.
  auto add = [&e](int32_t w, int32_t h) {
    for (int32_t i = 0; i < e.sizeCount; ++i)
      if (e.widths[i] == w && e.heights[i] == h) return;
    if (e.sizeCount == kCyrdSizes) return;
    e.widths[e.sizeCount] = w;
    e.heights[e.sizeCount++] = h;
  };
  if (const YRDA_BITMAPSET* set = YRDAbackgroundBitmapSet(*p)) {
    for (int32_t i = 0; i < set->memberCount && i < kYrdaBitmapMembers; ++i) {
      int32_t w = set->memberWidths[i], h = set->memberHeights[i];
      // A width or height of 0 in the set means that none was given, and the picture's own is
      // used. Each side is decided on its own.
      if (w == 0) w = set->members[i].width;
      if (h == 0) h = set->members[i].height;
      add(w, h);
    }
  } else if (const YRDA_RECT* r = YRDAbackgroundRectangle(*p)) {
    add(r->design.right - r->design.left, r->design.bottom - r->design.top);
  }
  // Raised last, since until then it is this entry's index.
  ++output.panelCount;
}

// Sorts a list of positions instead of the entries, so that the entries and the panel pointers can
// be rearranged alike and index i means the same panel in both. The comparison is by bytes, so
// capitals come before small letters.
void CYRD::SortPanelTable() {
  std::vector<size_t> order(static_cast<size_t>(output.panelCount));
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
    return std::strcmp(panelTable[a].name, panelTable[b].name) < 0;
  });
  std::vector<CYRD_PANELENTRY> entries;
  std::vector<YRDA_PANEL*> panels;
  for (size_t i : order) {
    entries.push_back(panelTable[i]);
    panels.push_back(tablePanels[i]);
  }
  // References start at 1, leaving 0 for no panel; CYRDtablePanel takes the 1 off again.
  for (size_t i = 0; i < entries.size(); ++i) entries[i].panel = static_cast<uint32_t>(i + 1);
  panelTable = std::move(entries);
  tablePanels = std::move(panels);
  output.panelTable = 1;
}

// The lesson engine's services go first, because they look into panels that are freed further
// down.
int CYRD::Shutdown() {
  QLPE_Keyseq.services.injectMouse = nullptr;
  QLPE_Keyseq.services.getHotspotScreenRect = nullptr;
  QLPE_Keyseq.services.getPanelRect = nullptr;
  QLPE_Keyseq.services.getPanelOrigin = nullptr;
  QLPE_Keyseq.services.panelNameByIndex = nullptr;
  QLPE_Keyseq.services.hotspotNameByIndex = nullptr;
  QLPE_Keyseq.services.shownPanelWindow = nullptr;
  QLPE_Keyseq.services.queuePress = nullptr;
  QLPE_PanelHost = LessonPanelHostReport{};
  YRDA_STATE& s = YRDAstate();
  if (s.topPanel) YRDAfreePanel(s.topPanel);
  // The null pointer and the zero panel count together keep Step from using freed panels or
  // building a table from them.
  s.topPanel = nullptr;
  layoutNames.clear();
  output.layoutNames = 0;
  YRDAcfgFree(&layouts);
  panelTable.clear();
  tablePanels.clear();
  output.panelTable = 0;
  output.panelCount = 0;
  SnapHooks hooks = SNAPhooks();
  // The hook is taken away only if it is still the one Init set; a later one from elsewhere stays.
  if (hooks.captureShownPanels == YRDAsnapCapture) {
    hooks.captureShownPanels = nullptr;
    SNAPsetHooks(hooks);
  }
  return 1;
}

const CYRD_OUTPUT* CYRDoutput() { return g_host ? &g_host->output : nullptr; }
// Not null only while Deliver is handling an event.
const YRDA_EVENT* CYRDcurrentEvent() { return g_host ? g_host->currentEvent : nullptr; }
void* CYRDmouseWindow() { return g_host ? g_host->mouseWindow : nullptr; }
const char* CYRDlayoutNames() {
  return g_host && !g_host->layoutNames.empty() ? g_host->layoutNames.data() : nullptr;
}
// The pointer is valid only until the table is sorted or cleared, so callers should fetch it anew
// instead of keeping it.
const CYRD_PANELENTRY* CYRDpanelTable() {
  return g_host && !g_host->panelTable.empty() ? g_host->panelTable.data() : nullptr;
}
YRDA_PANEL* CYRDtablePanel(uint32_t reference) {
  // Valid references run from 1 to the table's size; 0, or a number beyond the end, gives null.
  if (!g_host || reference == 0 || reference > g_host->tablePanels.size()) return nullptr;
  return g_host->tablePanels[reference - 1];
}
