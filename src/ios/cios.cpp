/*
 * Connects the instructor station's logic, held in the station member, to the rest of the program.
 * ReadInputs copies settings, key states and other modules' output blocks into station.in; Run
 * then passes initialisation, each frame and termination to the station. The station acts on the
 * screen through g_panels, which turns its port calls into panel library, dial and platform calls.
 * Free functions reach the station through g_instance and do nothing while there is none. Dialog
 * answers, double clicks and edit events are kept as marks that the station collects by asking.
 */
#include "ios/cios.h"

#include <cstring>
#include <filesystem>
#include <memory>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwflp_output.h"
#include "blocks/io/cshwgear_output.h"
#include "blocks/lesson/lesson_player_block.h"
#include "blocks/ndb/cndb_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/snap/csnap_output.h"
#include "blocks/windows/clayout_output.h"
#include "exec/app_settings.h"
#include "exec/config_file.h"
#include "exec/fixed_text.h"
#include "exec/main_window.h"
#include "exec/module_data_table.h"
#include "exec/shell_settings.h"
#include "gfx/qsd.h"
#include "ndb/store.h"
#include "platform/child_process.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/panel_windows.h"
#include "platform/surface.h"
#include "snap/snap_file.h"
#include "windows/cyrd/cyrd.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/draw/bitmap_table.h"
#include "windows/yrda/draw/draw_objects.h"
#include "windows/yrda/draw/draw_regions.h"
#include "windows/yrda/draw/text_lines.h"
#include "windows/yrda/hotspots/hotspot_actions.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"
#include "windows/yrda/layout/panel_open.h"
#include "windows/yrda/layout/panel_place.h"
#include "windows/yrda/window/edit_fields.h"
#include "windows/yrda/window/list_boxes.h"
#include "windows/yrda/window/list_draw.h"
#include "windows/yrda/window/tooltips.h"

extern ConfigFile OptionsDat;

namespace {

// Set by the constructor and cleared by the destructor. It does not own the station.
CIOS* g_instance = nullptr;
constexpr const char* kSnapshotFilter = "Snapshots";

// The station's panels in the panel library.
class LibraryPanels final : public IosPanelPort {
  // Remembers the last request made through TooltipWindow; TooltipWindowExists answers from this
  // flag without asking the library.
  bool tooltipWindow = false;

 public:
  void HotspotCommand(const char* hotspot, int32_t command, int32_t a, int32_t b) override {
    YRDAhotspotCommand(nullptr, hotspot, command, a, b);
  }
  void HotspotHide(const char* hotspot, bool hide) override {
    YRDAhotspotHide(nullptr, hotspot, hide ? 1 : 0);
  }
  bool PanelShown(const char* panel) override { return YRDAfindShown(panel) != nullptr; }
  void TooltipWindow(bool create) override {
    if (create)
      YRDAtooltipCreate(XEQMainWindow);
    else
      YRDAtooltipDestroy();
    tooltipWindow = create;
  }
  bool TooltipWindowExists() override { return tooltipWindow; }
  void AddPanelTooltips(const char* panel) override { YRDAtooltipAddPanel(panel, nullptr); }
  // Lists the direct children of the top panel only, not their own children. A child with an empty
  // name is listed by its file stem.
  std::vector<std::string> RootPanels() override {
    std::vector<std::string> names;
    const YRDA_PANEL* top = YRDAstate().topPanel;
    for (int32_t i = 0; top && top->children && i < top->childCount; ++i) {
      const YRDA_PANEL& c = top->children[i];
      names.emplace_back(c.name[0] ? TextView(c.name) : TextView(c.fileStem));
    }
    return names;
  }
  // Centres the panel at its design size, so the area passed in affects only the position. The
  // panel must already be known to the library, since its size is read from its record before it
  // is opened.
  bool OpenCentred(const char* panel, int left, int top, int width, int height) override {
    YRDA_PANEL* p = Find(panel);
    if (!p) return false;
    const int w = p->design.right - p->design.left;
    const int h = p->design.bottom - p->design.top;
    const IosPoint at = IosCentre(left, top, width, height, w, h);
    return OpenAt(panel, at.x, at.y, w, h);
  }
  bool OpenAt(const char* panel, int x, int y, int width, int height) override {
    return YRDAplacePanel(panel, x, y, width, height, -1, -1, 0.0, 0.0, 0) != nullptr;
  }
  void Close(const char* panel) override {
    if (YRDA_PANEL* p = YRDAfindShown(panel)) YRDAclose(p, 0);
  }
  void SetModal(const char* panel, bool modal) override { YRDAsetModal(panel, modal ? 1 : 0); }
  // Gives left, top, right and bottom on the screen. The hotspot's rectangle is relative to its
  // panel, so the panel's placed corner is added: a panel at 100 with a hotspot from 20 to 60
  // gives 120 to 160. On false, rect is left untouched.
  bool HotspotScreenRect(const char* panel, const char* hotspot, int rect[4]) override {
    YRDA_PANEL* p = Find(panel);
    const YRDA_HOTSPOT* h = p ? YRDAhotspotIn(p, hotspot) : nullptr;
    if (!h) return false;
    rect[0] = p->placed.left + h->rectCurrent.left;
    rect[1] = p->placed.top + h->rectCurrent.top;
    rect[2] = p->placed.left + h->rectCurrent.right;
    rect[3] = p->placed.top + h->rectCurrent.bottom;
    return true;
  }
  void* PanelPlacement(const char* panel, int* x, int* y, double* sx, double* sy) override {
    // The library writes float scales and 32-bit positions, so locals take them before they are
    // widened for the caller. They start at position 0 and scale 1.
    float fx = 1.0f, fy = 1.0f;
    int32_t px = 0, py = 0;
    void* window = YRDAgetPanelPlacement(panel, &px, &py, &fx, &fy, nullptr);
    *x = px, *y = py, *sx = fx, *sy = fy;
    return window;
  }
  // Gives left, top, width and height in design units, unlike HotspotScreenRect, which gives right
  // and bottom on the screen. A region from 10 to 50 comes back as 10 and 40.
  bool DrawRegionRect(const char* panel, const char* region, int rect[4]) override {
    const YRDA_PANEL* p = Find(panel);
    for (int32_t i = 0; p && p->drawRegions && i < p->drawRegionCount; ++i) {
      const YRDA_DRAWREGION& r = p->drawRegions[i];
      if (!TextEqualNoCase(r.name, region)) continue;
      rect[0] = r.design.left, rect[1] = r.design.top;
      rect[2] = r.design.right - r.design.left, rect[3] = r.design.bottom - r.design.top;
      return true;
    }
    return false;
  }
  void RaisePanel(const char* panel) override {
    if (const YRDA_PANEL* p = YRDAfindShown(panel); p && p->window) PlatformPanels().RaiseWindow(p->window);
  }
  // The view is registered under the panel's name, and MoveDialView and BeginDialView find it
  // again by that name. The pen numbers defined here are the ones DrawDial selects, so change both
  // together.
  void CreateDialView(const char* panel, int width, int height) override {
    const YRDA_PANEL* p = YRDAfindShown(panel);
    QSDcreateView(p ? p->window : nullptr, panel, 0, 0, width, height);
    // Its pens: the face, the rings and the pointers.
    QSDcreatePen(0, 24, 24, 24);
    QSDcreatePen(15, 222, 222, 222);
    QSDcreatePen(14, 237, 219, 20);
  }
  void MoveDialView(const char* panel, void* window, int x, int y, double sx, double sy) override {
    QSDmodifyView(panel, window, x, y, sx, sy);
  }
  bool BeginDialView(const char* panel) override { return QSDsetView(panel, -998, -998) != 0; }
  // Takes no view name, so BeginDialView must have selected the view first. Pen 0 is selected
  // before the clear, then rings and pointers are drawn over it, and QSDdrawView ends the picture.
  void DrawDial(const IosDialPicture& d) override {
    const QSD_POINT centre{d.centre.x, d.centre.y};
    QSDpenColor(0);
    QSDclearView();
    QSDpenColor(15);
    // The cap of 3 guards the fixed arrays of the picture, whatever count it carries; the pointer
    // loop has the same cap.
    for (int k = 0; k < d.rings && k < 3; ++k) {
      const QSD_POINT radii{d.radii[k].x, d.radii[k].y};
      QSDcircle(&centre, &radii);
    }
    QSDpenColor(14);
    for (int k = 0; k < d.pointerCount && k < 3; ++k) {
      QSD_POINT points[5];
      for (int i = 0; i < 5; ++i) points[i] = {d.pointers[k][i].x, d.pointers[k][i].y};
      QSDpolyFillAt(&centre, points, 5);
    }
    QSDdrawView();
  }
  // The process object is made on first use and reused for later starts until EndProgram drops it.
  // A start that fails afterwards is learned through ProgramStartFailed.
  bool StartProgram(const std::string& path) override {
    if (!program) program = std::make_unique<PlatformChildProcess>();
    // Never waited for inside the frame.
    return program->Launch(path);
  }
  bool ProgramStartFailed(std::string* why) override { return program && program->StartFailed(why); }
  // Puts the question and leaves the answer for later: the callback stores the path and raises
  // fileAnswered, and the station collects it with TakeSnapshotFileAnswer. The callback keeps a
  // pointer to this object, which must therefore outlive the dialog; g_panels does, being a
  // global.
  void AskSnapshotFile(bool save, const std::string& folder, const std::string& title) override {
    PlatformFileQuestion q;
    q.title = title;
    q.folder = folder;
    q.filters = {{kSnapshotFilter, "*.snp"}};
    q.defaultExtension = "snp";
    q.save = save;
    q.confined = true;
    q.outsideText = kIosSnapOutsideFolder;
    // Places the dialog by the station's own screen area. Without a station the question keeps its
    // default area.
    if (g_instance) {
      const IosSettings& s = g_instance->station.settings;
      q.areaLeft = s.areaLeft, q.areaTop = s.areaTop, q.areaWidth = s.areaWidth, q.areaHeight = s.areaHeight;
    }
    PlatformChooseFileLater(XEQMainWindow, q, [this](const std::string& path) {
      fileAnswer = path;
      fileAnswered = true;
    });
  }
  bool TakeSnapshotFileAnswer(std::string* path) override {
    if (!fileAnswered) return false;
    // Lowering the mark hands each answer out once. An answer that arrives before the last one is
    // taken replaces it.
    fileAnswered = false;
    *path = fileAnswer;
    return true;
  }
  bool ProgramRunning() override { return program && program->Running(); }
  bool RaiseProgram() override { return program && program->Raise(); }
  void EndProgram() override {
    // The program is ended before its object is dropped; after that ProgramRunning and
    // RaiseProgram answer false until the next StartProgram.
    if (program) program->Terminate();
    program.reset();
  }
  bool FileExists(const std::string& folder, const std::string& name) override {
    std::error_code e;
    // The overload with an error code does not throw on a file system error, so an unreadable path
    // simply counts as not there.
    return std::filesystem::is_regular_file(std::filesystem::path(folder) / name, e);
  }
  bool CursorOver(const char* panel) override {
    const YRDA_PANEL* p = YRDAfindShown(panel);
    if (!p || !AppSettings) return false;
    const int x = AppSettings->cursorX, y = AppSettings->cursorY;
    // The right and bottom edges lie outside: a panel placed from 0 to 100 covers 0 to 99, so
    // panels that touch never both claim the cursor.
    return x >= p->placed.left && x < p->placed.right && y >= p->placed.top && y < p->placed.bottom;
  }
  void SetHotspotState(const char* panel, const char* hotspot, int32_t state, int32_t) override {
    // The hotspot is looked up first, so a state for one that the loaded panels do not have is
    // dropped without sending a command.
    if (YRDAfindHotspot(YRDAstate().topPanel, panel, hotspot))
      YRDAhotspotCommand(panel, hotspot, kYrdaCmdSetState, state, 0);
  }
  void SetHotspotTooltip(const char* panel, const char* hotspot, const char* text) override {
    YRDAhotspotSetTooltip(panel, hotspot, text);
  }
  void HotspotEnable(const char* panel, const char* hotspot, bool enable) override {
    if (enable)
      YRDAhotspotEnable(YRDAstate().topPanel, panel, hotspot);
    else
      YRDAhotspotDisable(YRDAstate().topPanel, panel, hotspot);
  }
  void SetText(const char* panel, const char* line, const char* text) override {
    YRDAtextSetText(YRDAstate().topPanel, panel, line, text);
  }
  void ListClear(const char* panel, const char* list) override {
    // itemLines mirrors the failure list alone. ListClear and ListAdd must change it in step with
    // the library's list, because ListSetCurrent turns an index into a text through it.
    if (TextEqualNoCase(list, kIosFailureList)) itemLines.clear();
    YRDAlistClear(panel, list);
  }
  void ListAdd(const char* panel, const char* list, const char* text) override {
    if (TextEqualNoCase(list, kIosFailureList)) itemLines.emplace_back(text);
    YRDAlistAddString(panel, list, text);
  }
  void ListSelect(const char* panel, const char* list, const char* text) override {
    YRDAlistSelectString(panel, list, text);
  }
  bool ListSelection(const char* panel, const char* list, std::string* text) override {
    char line[256] = {};
    // The line is read into 256 bytes. With no selection the caller's string is left as it was.
    if (!YRDAlistGetSelText(panel, list, line, sizeof line)) return false;
    *text = line;
    return true;
  }
  bool TakeDoubleClick(const char* panel, const char* list) override {
    if (!YRDAlistGetDblClk(panel, list)) return false;
    // The library keeps the mark until it is cleared, so clearing it here reports one double click
    // once. TakeSelectionChange and TakeEditEnter work the same way.
    YRDAlistSetDblClk(panel, list, 0);
    return true;
  }
  bool NavigatorShown() override { return YRDAstate().navigator.shown != 0; }
  void ShowNavigator(bool shown) override { YRDAstate().navigator.shown = shown ? 1 : 0; }
  // Asks the platform about the real window, while NavigatorShown reads only the library's flag;
  // the two can differ.
  bool NavigatorWindowVisible() override {
    void* w = YRDAstate().navigator.window;
    return w && PlatformPanels().IsVisible(w);
  }
  bool CursorPosition(int32_t* x, int32_t* y) override {
    PlatformPanels().CursorPos(x, y);
    return true;
  }
  bool StationInFront() override { return PlatformPanels().ProgramInFront(XEQMainWindow); }
  bool DesktopSize(int* width, int* height) override {
    int32_t w = 0, h = 0;
    if (!PlatformPanels().DesktopSize(&w, &h)) return false;
    *width = w, *height = h;
    return true;
  }
  bool CursorOverNavigator() override {
    void* w = YRDAstate().navigator.window;
    PlatformRect r{};
    if (!w || !PlatformPanels().ClientRectOnScreen(w, &r)) return false;
    int32_t x = 0, y = 0;
    PlatformPanels().CursorPos(&x, &y);
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  }
  int MessageBox(const char* text, const char* caption, unsigned style) override {
    // Owned by the program's window, so it shows centred over it; a box that
    // only tells never stops the frames.
    return PlatformMessageBox(XEQMainWindow, text, caption, style);
  }

  bool PanelExists(const char* panel) override { return Find(panel) != nullptr; }
  // Gives the design size, which does not depend on where or at what scale the panel is shown;
  // PanelScreenRect gives the placed rectangle and needs a shown panel.
  bool PanelSize(const char* panel, int* width, int* height) override {
    const YRDA_PANEL* p = Find(panel);
    if (!p) return false;
    *width = p->design.right - p->design.left;
    *height = p->design.bottom - p->design.top;
    return true;
  }
  bool PanelScreenRect(const char* panel, int rect[4]) override {
    const YRDA_PANEL* p = YRDAfindShown(panel);
    if (!p) return false;
    rect[0] = p->placed.left, rect[1] = p->placed.top, rect[2] = p->placed.right, rect[3] = p->placed.bottom;
    return true;
  }
  void ClearTexts(const char* panel) override {
    YRDA_PANEL* p = Find(panel);
    // The name goes through a std::string because a view has no promised ending zero and the
    // library call takes a C string.
    for (int32_t i = 0; p && p->texts && i < p->textCount; ++i)
      YRDAtextSetText(YRDAstate().topPanel, panel, std::string(TextView(p->texts[i].name)).c_str(), "");
  }
  void FocusPanel(const char* panel) override {
    const YRDA_PANEL* p = YRDAfindShown(panel);
    if (!p || !p->window) return;
    PlatformPanels().RaiseWindow(p->window);
    PlatformPanels().SetFocus(p->window);
  }
  std::vector<std::string> EditFields(const char* panel) override {
    std::vector<std::string> names;
    const YRDA_PANEL* p = Find(panel);
    for (int32_t i = 0; p && p->edits && i < p->editCount; ++i)
      names.emplace_back(TextView(p->edits[i].name));
    return names;
  }
  std::string EditText(const char* panel, const char* field, size_t max) override {
    const YRDA_EDIT* e = YRDAfindEdit(panel, field);
    if (!e) return {};
    std::string text(TextView(e->text));
    // The library's copy is the starting value; a field that has a window is then asked for what
    // it holds now. The result is cut to max bytes, and an unknown field gives an empty text.
    if (e->window) PlatformPanels().EditText(e->window, &text);
    return text.substr(0, max);
  }
  void SetEditText(const char* panel, const char* field, const char* text) override {
    YRDAeditSetText(panel, field, text);
  }
  bool EditFocused(const char* panel, const char* field) override {
    return YRDAeditHasFocus(panel, field) != 0;
  }
  void ClearEditFocus(const char* panel, const char* field) override {
    // Clears only the mark in the library's record; no window is told to give up the keyboard.
    if (YRDA_EDIT* e = YRDAfindEdit(panel, field)) e->focus = 0;
  }
  void FocusEdit(const char* panel, const char* field, bool select) override {
    YRDAeditSetFocus(panel, field);
    if (select)
      if (void* w = YRDAeditGetWindow(panel, field)) PlatformPanels().EditSelectAll(w);
  }
  bool TakeEditEnter(const char* panel, const char* field) override {
    if (!YRDAeditGetEnter(panel, field)) return false;
    YRDAeditSetEnter(panel, field, 0);
    return true;
  }
  void ShowEdit(const char* panel, const char* field, bool shown) override {
    const YRDA_EDIT* e = YRDAfindEdit(panel, field);
    // Calls the library only when the state really changes, so the station can repeat the same
    // request each frame. EnableEdit does the same.
    if (e && (e->visible != 0) != shown) YRDAeditShow(panel, field, shown ? 1 : 0);
  }
  void EnableEdit(const char* panel, const char* field, bool enabled) override {
    const YRDA_EDIT* e = YRDAfindEdit(panel, field);
    if (e && (e->enable != 0) != enabled) YRDAeditEnable(panel, field, enabled ? 1 : 0);
  }
  void SendEditKey(const char* panel, const char* field, int32_t code) override {
    YRDAeditSendKey(panel, field, code);
  }
  void UndoEdit(const char* panel, const char* field) override {
    if (void* w = YRDAeditGetWindow(panel, field)) PlatformPanels().EditUndo(w);
  }

  // The failure list: each line's record lives here, with the pictures.
  void ListSetLook(const char* panel, const char* list, int32_t index, const IosListLook& look) override {
    // The bound is the size of lineItems; a line beyond it keeps its plain look.
    if (index < 0 || index >= kIosNamedItems) return;
    // The library is handed the address of this record. It belongs to the object rather than to
    // this call, so it stays valid afterwards.
    YRDA_LISTITEM& item = lineItems[index];
    item.kind = look.kind;
    item.indent = look.indent;
    item.alertLevel = look.alertLevel;
    // The icon is borrowed from pictures, and a number out of range means no icon. Set the looks
    // again after pictures are loaded or released, since the old pointer does not follow.
    item.icon = look.picture >= 0 && look.picture < kFailurePictures ? pictures[look.picture].get() : nullptr;
    YRDAlistSetItemData(panel, list, index, &item);
  }
  int32_t ListCurrent(const char* panel, const char* list) override { return YRDAlistGetCurSel(panel, list); }
  void ListSetCurrent(const char* panel, const char* list, int32_t index) override {
    // Lines are selected by text: the failure list's texts are kept as added.
    if (index >= 0 && index < static_cast<int32_t>(itemLines.size()))
      YRDAlistSelectString(panel, list, itemLines[static_cast<size_t>(index)].c_str());
  }
  int32_t ListTop(const char* panel, const char* list) override { return YRDAlistGetTopIndex(panel, list); }
  void ListSetTop(const char* panel, const char* list, int32_t index) override {
    YRDAlistSetTopIndex(panel, list, index);
  }
  bool TakeSelectionChange(const char* panel, const char* list) override {
    if (!YRDAlistGetSelChange(panel, list)) return false;
    YRDAlistSetSelChange(panel, list, 0);
    return true;
  }
  void ListEnable(const char* panel, const char* list, bool enable) override {
    YRDAlistEnable(panel, list, enable ? 1 : 0);
  }
  // One picture that cannot be found or loaded makes the answer false but does not stop the rest.
  // Its slot keeps what it held before, and names past kFailurePictures are ignored.
  bool LoadPictures(const char* panel, const char* const* names, int32_t count) override {
    bool all = true;
    for (int32_t i = 0; i < count && i < kFailurePictures; ++i) {
      char path[512] = {};
      YRDA_BITMAP b{};
      if (!YRDAdrawObjectGetPath(panel, names[i], path, sizeof path) || !YRDA_LoadBitmap(path, &b)) {
        all = false;
        continue;
      }
      // PictureOf copies the pixels into a surface of its own, so the loaded data can be freed
      // straight after.
      pictures[i] = PictureOf(b);
      YRDAfree(b.data);
    }
    return all;
  }
  void ReleasePictures() override {
    for (auto& p : pictures) p.reset();
  }

 private:
  // An 8-bit palette picture as pixels (rows bottom-up, padded to 4 bytes).
  static std::unique_ptr<PlatformSurface> PictureOf(const YRDA_BITMAP& b) {
    if (!b.data || b.bitCount != 8 || b.width == 0 || b.height == 0) return nullptr;
    auto surface = std::make_unique<PlatformMemorySurface>(b.width, b.height);
    const PlatformPixels px = surface->Pixels();
    // The picture as the library keeps it: information header, its colours, rows.
    if (b.colourCount <= 0 || b.colourCount > 256) return nullptr;
    // The rows start after a 40-byte header and 4 bytes for each colour: with 256 colours that is
    // 40 + 1024 = 1064.
    const int32_t header = 40 + 4 * b.colourCount;
    // Rounds the row length up to a multiple of 4: a width of 5 takes 8 bytes, and a width of 8
    // stays 8.
    const int32_t stride = (b.width + 3) & ~3;
    for (int32_t y = 0; y < b.height; ++y) {
      // Flips the picture: surface row 0 comes from the last stored row, b.height - 1.
      const uint8_t* row = b.data + header + static_cast<size_t>(b.height - 1 - y) * stride;
      for (int32_t x = 0; x < b.width; ++x) {
        const uint8_t* c = b.palette[row[x]];
        // Alpha is forced to full and the palette's first byte goes highest: the entry 1, 2, 3
        // becomes 0xff010203. The stride of the surface counts pixels here, not bytes.
        px.bits[static_cast<size_t>(y) * px.stride + x] = 0xff000000u | (c[0] << 16) | (c[1] << 8) | c[2];
      }
    }
    return surface;
  }
  // Made on the first start, once the application runs.
  std::unique_ptr<PlatformChildProcess> program;
  // The snapshot file dialog's answer, once it has closed.
  std::string fileAnswer;
  bool fileAnswered = false;
  YRDA_LISTITEM lineItems[kIosNamedItems] = {};
  std::vector<std::string> itemLines;
  std::unique_ptr<PlatformSurface> pictures[kFailurePictures];

  // Searches from the library's top panel whether or not the panel is shown; methods that need a
  // placed panel or its window use YRDAfindShown instead.
  static YRDA_PANEL* Find(const char* panel) { return YRDAfindPanel(YRDAstate().topPanel, panel); }
};

// One object serves the station for the whole run. It carries state between frames, such as the
// started program, the dialog's answer and the list's records.
LibraryPanels g_panels;

}  // namespace

// The station built last becomes the one that the free functions reach.
CIOS::CIOS(const char* name, XEQPreFrameCallback callback, int rateType, int phase)
    : CXEQ(name, callback, rateType, phase), CYRDCONT(nullptr), CSnapParticipant(name) {
  g_instance = this;
}

CIOS::~CIOS() {
  // Clears the pointer only if it still names this station, so destroying an older one does not
  // cut off a newer one.
  if (g_instance == this) g_instance = nullptr;
}

CIOS* CIOS::Instance() { return g_instance; }

// A separate entry from Run: Run does not read the inputs itself, so this has to be called before
// a frame that should see fresh values.
void CIOSreadInputs() {
  if (g_instance) g_instance->ReadInputs();
}

// Returns 1 for each kind, including those it does not handle.
int CIOS::Run(int kind, double dt) {
  switch (kind) {
    case XEQ_TERMINATE:
      station.Terminate();
      break;
    case XEQ_INITIALIZE:
      station.Init(g_panels);
      break;
    case XEQ_RUN:
      station.Frame(g_panels, dt);
      break;
    default:
      break;
  }
  return 1;
}

// Works in two modes. While the start-up flag is set it loads settings and field definitions and
// returns before reading any block; afterwards it refreshes station.in. A value whose block is
// absent mostly keeps what it had, while flags joined from two blocks are worked out again each
// time.
void CIOS::ReadInputs() {
  IosInputs& in = station.in;
  if (XEQStartupFlag) {
    IosFolders folders;
    folders.snapshots = UserPaths.snapshots;
    folders.navDatabase = UserPaths.navDatabase;
    folders.data = UserPaths.data;
    // The default position is put in place before LoadSettings runs, so it is already there while
    // the options are read.
    station.settings.defaultLatitude = ShellOptions.defaultLat;
    station.settings.defaultLongitude = ShellOptions.defaultLon;
    station.LoadSettings(OptionsDat, folders);
    // A missing field file leaves every optional field and control off.
    ConfigFile fields(kIosFieldFile);
    fields.Load(UserPaths.data);
    station.LoadFieldDefinitions(fields);
    return;
  }
  if (AppSettings) {
    in.keyEsc = AppSettings->escKey;
    const IosKeyBinding& a = station.settings.keyBindingA;
    const IosKeyBinding& b = station.settings.keyBindingB;
    // A binding without a prefix is off and reads as 0. The key number indexes fKeys from zero,
    // where entry 0 is F1.
    in.keyBindingALatch = a.prefix ? AppSettings->fKeys[a.key] : 0;
    in.keyBindingBLatch = b.prefix ? AppSettings->fKeys[b.key] : 0;
    in.keyF1 = AppSettings->fKeys[0];
  }
  if (const CYRD* host = CYRD::Instance()) {
    in.panelKeyPending = host->output.keyDown;
    in.panelKeyCode = host->output.keyCode;
    in.panelEventX = host->output.mouseX;
    in.panelEventY = host->output.mouseY;
    in.panelEventKind = host->output.mouseAction;
    in.panelEventButton = host->output.mouseButton;
    in.panelEventWindow = CYRDmouseWindow();
  }
  in.designScreenWidth = YRDAstate().configSet.designWidth;
  TextCopy(in.layoutName, TextView(YRDAstate().configSet.currentName));
  const CLAYOUTOutput* layout = CLAYOUTblock();
  in.layoutEditorOpen = layout && layout->active ? 1 : 0;
  in.designScreenHeight = YRDAstate().configSet.designHeight;
  if (const auto* eng = ModuleData<kSlotCSENG>()) in.engineFlag = eng->engineRunning;
  // One scale applies to the weights, their limits and the tank quantities, so they stay
  // comparable: at a scale of 0.5 a weight of 1000 and a limit of 1200 become 500 and 600.
  const double scale = station.settings.envScale;
  if (const auto* env = ModuleData<kSlotCSENV>()) {
    in.envMass1 = env->grossWeight * scale;
    in.envMass2 = env->zeroFuelWeight * scale;
    in.envMass3 = env->fuelQuantity * scale;
    // The rows follow the order of envMass1 to envMass3, and the columns are minimum, then
    // maximum.
    const double limits[3][2] = {{env->minGrossWeight, env->maxGrossWeight},
                                 {env->minZeroFuelWeight, env->maxZeroFuelWeight},
                                 {env->minFuelQuantity, env->maxFuelQuantity}};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 2; ++j) in.envMassLimits[i][j] = limits[i][j] * scale;
    for (int i = 0; i < kIosValueRows; ++i) in.optionEnvValues[i] = env->tankQuantity[i] * scale;
    in.envStateFlag = env->onGround;
  }
  if (const auto* adc = ModuleData<kSlotCSNVADC1>()) in.adcAltitude = adc->altitude;
  const auto* fcc1 = ModuleData<kSlotCSAPFCC1>();
  const auto* fcc2 = ModuleData<kSlotCSAPFCC2>();
  // Either block with its autopilot engaged sets the flag; an absent block counts as not engaged.
  in.fccFlag = (fcc1 && fcc1->apEngaged) || (fcc2 && fcc2->apEngaged) ? 1 : 0;
  if (const auto* aero = ModuleData<kSlotCSAERO>()) {
    in.aeroAirspeed = aero->calibratedAirspeed;
    in.aeroMach = aero->machNumber;
    in.aeroHeading = aero->magneticHeading;
  }
  if (const FmcOutputBlock* fmc = ModuleData<kSlotCSFMFMC>()) {
    // Only values above zero count as set, so a negative one reads as 0, here and in the next
    // line.
    in.fmcStartSnapFlag = fmc->waypointAlert > 0 ? 1 : 0;
    in.fmcRepositionValid = fmc->activeWptValid > 0 ? 1 : 0;
    // Reads eight floats in a row starting at activeWptLat, so the fields of the block must stay
    // adjacent and in this order. Item 3, for example, lies 12 bytes after the first.
    const float* values = &fmc->activeWptLat;
    for (int i = 0; i < 8; ++i) {
      float v;
      std::memcpy(&v, reinterpret_cast<const char*>(values) + 4 * i, sizeof v);
      in.fmcReposition[i] = v;
    }
    in.fmcRotationSpeed = fmc->rotationSpeed;
    TextCopy(in.fmcText1, TextView(fmc->depRunwayName));
    TextCopy(in.fmcRunwayText, TextView(fmc->arrRunwayName));
    TextCopy(in.fmcText3, TextView(fmc->arrAirportIdent));
  }
  in.nearestAirport = NdbDatabase.nearby.nearestAirport;
  if (const auto* ndb = ModuleData<kSlotCNDB>()) in.ndbState = ndb->nearbyState;
  const auto* flp = ModuleData<kSlotCSHWFLP>();
  const auto* gear = ModuleData<kSlotCSHWGEAR>();
  // Moving either the flaps or the gear hardware sets the one flag; an absent block counts as
  // untouched.
  in.flapGearFlag = (flp && flp->touched) || (gear && gear->touched) ? 1 : 0;
  if (const auto* snap = ModuleData<kSlotCSNAP>()) {
    in.snapRestoreDone = snap->restored;
    // Refused means that a restore was reported but not taken; with no restore reported the flag
    // stays 0.
    in.snapRestoreRefused = snap->restored && !SNAPlastRestoreTaken() ? 1 : 0;
  }
  IosReadLessonBlock(LessonBlock(), &in);
}

// Passes a step with its counters and anchor straight to the station; with no station the step is
// dropped. CIOSstepDial does the same for dials.
void CIOSstepPad(int32_t op, int32_t step, int32_t mode, const StepCounters* counters, const char* anchor) {
  if (g_instance) g_instance->station.StepPad(op, step, mode, counters, anchor);
}

void CIOSstepDial(int32_t op, int32_t step, int32_t type, const StepCounters* counters, const char* anchor) {
  if (g_instance) g_instance->station.StepDial(op, step, type, counters, anchor);
}

// The result is the station's own answer to the press, returned unchanged, as OnHotspotUp does for
// the release.
bool CIOS::OnHotspotDown(const char* hotspotName) { return station.OnHotspotPressed(hotspotName); }

bool CIOS::OnHotspotUp(const char* hotspotName) { return station.OnHotspotReleased(hotspotName); }
