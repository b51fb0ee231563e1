/*
 * Keeps in plain public containers what the real panels would hold, so a test runs without any
 * window. Calls from the station land in logs, maps and flags that the test reads back, and the
 * test sets flags, list lines and edit fields that the station reads through the port. There is
 * one list for all panels, because the list calls ignore the names they are given. The Take
 * methods hand out an event once and clear it, so a test sets it again for each event. A panel
 * must be in exists before OpenCentred or PanelSize succeeds, and its fields must be added with
 * AddEdits before they can be typed into.
 */
#pragma once
// The station's panels as a test sees them: what it did to hotspots, which
// panels are open, the runway list's lines and selection, and its boxes.
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ios/ios_station.h"

// All state is held by value, so assigning FakePanels{} puts each member back to its default.
// Pointers from Find or Window do not survive that.
class FakePanels : public IosPanelPort {
 public:
  void HotspotCommand(const char* hotspot, int32_t command, int32_t a, int32_t b) override {
    // The numbers follow the name in call order: command 2 with 0 and 1 on FREEZE is logged as
    // "FREEZE 2 0 1".
    log.push_back(std::string(hotspot) + " " + std::to_string(command) + " " + std::to_string(a) + " " +
                  std::to_string(b));
  }
  void HotspotHide(const char* hotspot, bool hide) override {
    // Hiding leaves the enabled flag as it was; only showing writes it.
    log.push_back(std::string(hotspot) + (hide ? " hide" : " show"));
    // As the library does: a hotspot shown again answers again.
    if (!hide) enabled[hotspot] = true;
  }
  bool PanelShown(const char* panel) override { return shown.count(panel) != 0; }
  bool OpenCentred(const char* panel, int left, int top, int width, int height) override {
    if (!exists.count(panel)) return false;
    const auto s = Size(panel);
    // The integer division drops half pixels: a 100 by 100 panel in a 1001 by 600 area at 0,0
    // opens at 450,250. A panel larger than the area gets a position left of or above it.
    return OpenAt(panel, left + (width - s.first) / 2, top + (height - s.second) / 2, s.first, s.second);
  }
  // Does not look in exists, unlike OpenCentred. Opening a panel again replaces its rectangle but
  // adds another line to opened.
  bool OpenAt(const char* panel, int x, int y, int w, int h) override {
    opened.push_back(std::string(panel) + " " + std::to_string(x) + "," + std::to_string(y));
    shown.insert(panel);
    rects[panel] = {x, y, x + w, y + h};
    return true;
  }
  void Close(const char* panel) override {
    shown.erase(panel);
    // Asking count first keeps operator[] from adding an empty entry for a panel without fields.
    // The texts of the fields outlive the closing; only the focus goes.
    if (edits.count(panel))
      for (auto& f : edits[panel]) f.second.focus = false;
  }
  void SetModal(const char* panel, bool modal) override {
    if (modal)
      modals.insert(panel);
    else
      modals.erase(panel);
  }
  bool HotspotScreenRect(const char*, const char*, int rect[4]) override {
    // The same 48 by 38 rectangle for any hotspot, so a position worked out from it is a fixed
    // number in a test.
    rect[0] = 1198, rect[1] = 436, rect[2] = 1246, rect[3] = 474;
    return true;
  }
  bool CursorOver(const char*) override { return cursorOver; }
  bool CursorPosition(int32_t* x, int32_t* y) override {
    *x = cursorX;
    *y = cursorY;
    return true;
  }
  void SetHotspotState(const char* panel, const char* hotspot, int32_t state, int32_t second) override {
    // Written as "panel.hotspot state/second", for example a state of 1 with -1 ends in " 1/-1".
    states.push_back(std::string(panel) + "." + hotspot + " " + std::to_string(state) + "/" +
                     std::to_string(second));
  }
  void SetHotspotTooltip(const char*, const char* hotspot, const char* text) override {
    // Keyed by the hotspot alone, as enabled is, so hotspots of the same name on two panels share
    // one entry.
    tooltips[hotspot] = text;
  }
  void HotspotEnable(const char*, const char* hotspot, bool enable) override { enabled[hotspot] = enable; }
  // Each text under its line's name and under "panel.line"; how often a line was set.
  void SetText(const char* panel, const char* line, const char* text) override {
    // The bare key holds the last text set on any panel with a line of that name; the "panel.line"
    // key below keeps the panels apart.
    texts[line] = text;
    texts[std::string(panel) + "." + line] = text;
    // Counts each call, also when the text is the same as before, so a test can notice needless
    // writes.
    ++textWrites[line];
  }
  void ListClear(const char*, const char*) override {
    // Looks, selection and top are all indexes into lines, so they must go with it, or they would
    // apply to whatever lines are added next.
    lines.clear();
    looks.clear();
    selected = -1;
    listTop = 0;
  }
  void ListAdd(const char*, const char*, const char* text) override { lines.push_back(text); }
  void ListSelect(const char*, const char*, const char* text) override {
    // The first of several equal lines wins, and a text not in the list leaves the selection
    // alone. selectionChanged is not set here; a test raises it itself.
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == text) {
        selected = static_cast<int>(i);
        return;
      }
  }
  bool ListSelection(const char*, const char*, std::string* text) override {
    // The range is checked here because ListSetCurrent and the tests store selected unchecked. On
    // false the caller's text is untouched.
    if (selected < 0 || selected >= static_cast<int>(lines.size())) return false;
    *text = lines[selected];
    return true;
  }
  bool TakeDoubleClick(const char*, const char*) override {
    // Read and cleared in one call: a second call before the test sets the flag again gets false.
    const bool was = doubleClick;
    doubleClick = false;
    return was;
  }
  void ListSetLook(const char*, const char*, int32_t index, const IosListLook& look) override {
    looks[index] = look;
  }
  int32_t ListCurrent(const char*, const char*) override { return selected; }
  void ListSetCurrent(const char*, const char*, int32_t index) override { selected = index; }
  // As a list scrolls: to a line it holds.
  int32_t ListTop(const char*, const char*) override { return lines.empty() ? -1 : listTop; }
  void ListSetTop(const char*, const char*, int32_t index) override {
    // An index outside the list is ignored, so the old top stays. For an empty list ListTop
    // answers -1 whatever is stored.
    if (index >= 0 && index < static_cast<int32_t>(lines.size())) listTop = index;
  }
  bool TakeSelectionChange(const char*, const char*) override {
    const bool was = selectionChanged;
    selectionChanged = false;
    return was;
  }
  void ListEnable(const char*, const char*, bool on) override { listEnabled = on; }
  bool NavigatorShown() override { return navigator; }
  void ShowNavigator(bool on) override { navigator = on; }
  bool NavigatorWindowVisible() override { return navigator; }
  bool CursorOverNavigator() override { return cursorOverNavigator; }
  // The start itself always succeeds; a test makes it fail afterwards by filling startFailure,
  // which ProgramStartFailed reports.
  bool StartProgram(const std::string& path) override {
    started.push_back(path);
    programRunning = true;
    return true;
  }
  bool ProgramRunning() override { return programRunning; }
  void TooltipWindow(bool create) override {
    tooltipLog.push_back(create ? "create" : "destroy");
    tooltipWindow = create;
  }
  bool TooltipWindowExists() override { return tooltipWindow; }
  // Goes into the same log as the window's "create" and "destroy", so a test can check the order
  // of the two kinds of call.
  void AddPanelTooltips(const char* panel) override { tooltipLog.push_back(panel); }
  std::vector<std::string> RootPanels() override { return rootPanels; }
  bool RaiseProgram() override {
    // Counted before the answer, so refused attempts count too.
    ++raised;
    return raiseAllowed;
  }
  // The snapshot file dialog: the questions asked, and the answer a test gives.
  void AskSnapshotFile(bool save, const std::string& folder, const std::string&) override {
    fileQuestions.emplace_back(save, folder);
  }
  bool TakeSnapshotFileAnswer(std::string* path) override {
    // An optional rather than an empty string, so that an empty path is still an answer and
    // differs from none given yet.
    if (!fileAnswer) return false;
    *path = *fileAnswer;
    fileAnswer.reset();
    return true;
  }
  std::vector<std::pair<bool, std::string>> fileQuestions;
  std::optional<std::string> fileAnswer;
  // A start that fails is told a frame later, once.
  bool ProgramStartFailed(std::string* why) override {
    // An empty text means no failure. Clearing it below is what makes the failure reported just
    // once.
    if (startFailure.empty()) return false;
    *why = startFailure;
    startFailure.clear();
    programRunning = false;
    return true;
  }
  // The step pop-ups: each shown panel has a window of its own at scale 1.
  void* PanelPlacement(const char* panel, int* x, int* y, double* sx, double* sy) override {
    *x = *y = 0, *sx = *sy = 1.0;
    // A hidden panel gives null, though position and scale have been written by then.
    return shown.count(panel) ? Window(panel) : nullptr;
  }
  // The address of the map entry serves as the window handle. std::map does not move its entries,
  // so a panel keeps the same handle while others are added.
  void* Window(const std::string& panel) { return &windows[panel]; }
  bool DrawRegionRect(const char*, const char* region, int rect[4]) override {
    // Looked up by region name alone, with the panel ignored; rect is left untouched when the
    // region is not there.
    auto it = regions.find(region);
    if (it == regions.end()) return false;
    for (int i = 0; i < 4; ++i) rect[i] = it->second[i];
    return true;
  }
  void RaisePanel(const char* panel) override { log.push_back(std::string(panel) + " raised"); }
  void CreateDialView(const char* panel, int w, int h) override {
    log.push_back(std::string("view ") + panel + " " + std::to_string(w) + "x" + std::to_string(h));
  }
  bool BeginDialView(const char*) override { return viewDrawable; }
  void DrawDial(const IosDialPicture& picture) override { dials.push_back(picture); }
  bool FileExists(const std::string& folder, const std::string& name) override {
    // An exact match on "folder/name": a folder passed with a trailing slash gives two slashes and
    // finds nothing unless files holds it that way.
    return files.count(folder + "/" + name) != 0;
  }
  int MessageBox(const char* text, const char*, unsigned) override {
    // Returns at once instead of waiting for a click, so answer must be set before the action that
    // asks.
    boxes.push_back(text);
    return answer;
  }

  bool PanelExists(const char* panel) override { return exists.count(panel) != 0; }
  bool PanelSize(const char* panel, int* w, int* h) override {
    if (!exists.count(panel)) return false;
    *w = Size(panel).first, *h = Size(panel).second;
    return true;
  }
  bool PanelScreenRect(const char* panel, int rect[4]) override {
    if (!shown.count(panel)) return false;
    // A panel that a test put into shown directly has no stored rectangle, and operator[] then
    // gives four zeros.
    for (int i = 0; i < 4; ++i) rect[i] = rects[panel][i];
    return true;
  }
  void ClearTexts(const char* panel) override { texts.clear(), (void)panel; }
  void FocusPanel(const char* panel) override {
    // Keyboard focus is in one place at a time, so fields on all panels lose it.
    Unfocus();
    focusedPanel = panel;
  }
  std::vector<std::string> EditFields(const char* panel) override {
    std::vector<std::string> names;
    if (edits.count(panel))
      for (auto& f : edits[panel]) names.push_back(f.first);
    return names;
  }
  std::string EditText(const char* panel, const char* field, size_t max) override {
    Field* f = Find(panel, field);
    // An unknown field reads as empty, the same as a field with no text.
    return f ? f->text.substr(0, max) : "";
  }
  void SetEditText(const char* panel, const char* field, const char* text) override {
    if (Field* f = Find(panel, field)) f->text = text;
  }
  bool EditFocused(const char* panel, const char* field) override {
    Field* f = Find(panel, field);
    return f && f->focus;
  }
  void ClearEditFocus(const char* panel, const char* field) override {
    if (Field* f = Find(panel, field)) f->focus = false;
  }
  void FocusEdit(const char* panel, const char* field, bool select) override {
    Field* f = Find(panel, field);
    // Leaves before Unfocus, so naming an unknown field does not take the focus from the one that
    // has it.
    if (!f) return;
    Unfocus();
    f->focus = true;
    // Only one selection exists, kept as "panel.field"; Keys reads it to decide between replacing
    // and adding. Focusing without select drops it.
    selectedField = select ? std::string(panel) + "." + field : std::string();
  }
  bool TakeEditEnter(const char* panel, const char* field) override {
    Field* f = Find(panel, field);
    if (!f || !f->enter) return false;
    f->enter = false;
    return true;
  }
  void ShowEdit(const char* panel, const char* field, bool on) override {
    if (Field* f = Find(panel, field)) f->shown = on;
  }
  void EnableEdit(const char* panel, const char* field, bool on) override {
    if (Field* f = Find(panel, field)) f->enabled = on;
  }
  void SendEditKey(const char* panel, const char* field, int32_t code) override {
    Field* f = Find(panel, field);
    if (!f) return;
    // Focuses without a selection, so a character is added at the end even if the text was
    // selected before.
    FocusEdit(panel, field, false);
    keys.push_back(code);
    // With the text "25", code 8 leaves "2", and code 53, the digit 5, then makes it "25" again.
    // Codes outside 0 to 0xFFFF are only recorded in keys.
    if (code == 8) {
      if (!f->text.empty()) f->text.pop_back();
    } else if (code >= 0 && code < 0x10000) {
      f->text += static_cast<char>(code);
    }
  }
  void UndoEdit(const char* panel, const char* field) override {
    // Goes back to the text before the last Type, since only Type fills undo. Calling it twice
    // gives the same text.
    if (Field* f = Find(panel, field)) f->text = f->undo;
  }

  // What the instructor does in the fields.
  void AddEdits(const std::string& panel, const std::vector<std::string>& names) {
    // Adds to the fields already there. A growing vector moves its entries, so a pointer from an
    // earlier Find may no longer hold.
    for (const std::string& n : names) edits[panel].push_back({n, Field{}});
  }
  // Replaces the whole text, selected or not. The field must have been added before, as the result
  // of Find is used unchecked.
  void Type(const char* panel, const char* field, const std::string& text) {
    FocusEdit(panel, field, false);
    Field* f = Find(panel, field);
    f->undo = f->text;
    f->text = text;
  }
  // Keys typed into the field that has the focus, as a real field takes
  // them: they replace a selected text, else they are added to it.
  void Keys(const char* panel, const char* field, const std::string& text) {
    Field* f = Find(panel, field);
    if (!f || !f->focus) return;
    const std::string name = std::string(panel) + "." + field;
    // Only the first keys replace: with "120" selected, "5" gives "5" and a following "0" gives
    // "50".
    if (selectedField == name) {
      f->text.clear();
      selectedField.clear();
    }
    f->text += text;
  }
  // Stays pending until TakeEditEnter takes it. The field must exist.
  void Enter(const char* panel, const char* field) { Find(panel, field)->enter = true; }
  std::string Text(const char* panel, const char* field) { return EditText(panel, field, 100); }
  void Unfocus() {
    for (auto& p : edits)
      for (auto& f : p.second) f.second.focus = false;
  }

  struct Field {
    std::string text, undo;
    bool focus = false, enter = false, shown = true, enabled = true;
  };
  Field* Find(const char* panel, const char* field) {
    if (!panel || !field) return nullptr;
    // Uses find rather than operator[], so asking about an unknown panel does not create it.
    auto p = edits.find(panel);
    if (p == edits.end()) return nullptr;
    for (auto& f : p->second)
      if (f.first == field) return &f.second;
    return nullptr;
  }
  std::pair<int, int> Size(const std::string& panel) {
    auto it = sizes.find(panel);
    return it == sizes.end() ? std::pair<int, int>{100, 100} : it->second;
  }

  // A vector of pairs keeps the order in which fields were added, which is the order EditFields
  // returns.
  std::map<std::string, std::vector<std::pair<std::string, Field>>> edits;
  std::map<std::string, std::pair<int, int>> sizes;
  // Left, top, right, bottom; not width and height.
  std::map<std::string, std::array<int, 4>> rects;
  std::vector<int32_t> keys;
  std::string focusedPanel, selectedField;
  std::vector<std::string> log, opened, states, boxes;
  std::set<std::string> shown, modals, exists, files;
  std::map<std::string, std::string> tooltips, texts;
  std::map<std::string, int> textWrites;
  std::map<std::string, bool> enabled;
  std::vector<std::string> lines;
  std::map<int32_t, IosListLook> looks;
  bool selectionChanged = false, listEnabled = true;
  // Index into lines, or -1 for no selection.
  int selected = -1;
  int32_t listTop = 0;  // the first line shown
  int32_t cursorX = 0, cursorY = 0;
  bool doubleClick = false, navigator = false, cursorOver = false, cursorOverNavigator = false;
  int answer = kIosAnswerOk;
  std::vector<std::string> started;
  bool programRunning = false;
  bool tooltipWindow = false;
  std::vector<std::string> tooltipLog, rootPanels;
  int raised = 0;
  bool raiseAllowed = true;
  std::string startFailure;
  std::map<std::string, int> windows;
  std::map<std::string, std::array<int, 4>> regions;
  std::vector<IosDialPicture> dials;
  bool viewDrawable = true;
};
