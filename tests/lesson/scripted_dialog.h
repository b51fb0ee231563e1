#pragma once
// A dialog without a screen for the editor's dialog tests: item texts, check
// marks, lists and shown state in maps, and a runner that plays what the
// author does in each modal dialog opened, in order. Modeless windows (a Stop
// window) stay open to be pressed until they end.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "platform/dialog.h"
#include "platform/effect_window.h"

class ScriptedDialog : public PlatformDialog {
 public:
  void End(intptr_t r) override {
    ended = true;
    shown = false;
    result = r;
  }
  void SetItemText(int id, const char* text) override { texts[id] = text ? text : ""; }
  PlatformRect Rect() const override { return {}; }
  void Move(int, int) override {}
  std::string ItemText(int id) const override {
    auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
  }
  void EnableItem(int id, bool on) override { enabled[id] = on; }
  void ShowItem(int id, bool on) override { visible[id] = on; }
  void CheckItem(int id, bool on) override { checked[id] = on; }
  bool IsChecked(int id) const override {
    auto it = checked.find(id);
    return it != checked.end() && it->second;
  }
  // A combo box selects the first line added to it, and says so unless the
  // dialog's own procedure is adding it.
  void AddListText(int id, const char* text) override {
    lists[id].push_back(text);
    if (combos.count(id) && lists[id].size() == 1) {
      texts[id] = text;
      if (depth == 0) Call(PLATFORM_DLG_CHANGE, id);
    }
  }
  void ClearList(int id) override { lists[id].clear(); }
  int SelectedListItem(int id) const override {
    auto it = selection.find(id);
    return it == selection.end() ? -1 : it->second;
  }
  // A combo box shows the line it selects.
  void SelectListItem(int id, int index) override {
    if (index < 0)
      selection.erase(id);
    else
      selection[id] = index;
    if (!combos.count(id)) return;
    const std::vector<std::string>& l = lists[id];
    texts[id] = index >= 0 && index < static_cast<int>(l.size()) ? l[static_cast<size_t>(index)] : "";
  }
  int FindListText(int id, const char* text) const override {
    auto it = lists.find(id);
    for (size_t i = 0; it != lists.end() && i < it->second.size(); ++i)
      if (TextEqualNoCase(it->second[i], text)) return static_cast<int>(i);
    return -1;
  }
  std::vector<int> SelectedListItems(int id) const override {
    auto it = selected.find(id);
    return it == selected.end() ? std::vector<int>{} : it->second;
  }
  void SetShown(bool on, bool) override { shown = on; }
  bool Shown() const override { return shown; }
  void SetRichText(int id, const PlatformRichText& text) override { rich[id] = text; }
  PlatformRichText RichText(int id) const override {
    auto it = rich.find(id);
    return it == rich.end() ? PlatformRichText{} : it->second;
  }
  void SetRichAlignment(int id, int alignment) override { aligned[id] = alignment; }
  void SetItemColour(int id, uint32_t colour) override { colours[id] = colour; }
  void SetSpinRange(int id, int low, int high) override { spinRanges[id] = {low, high}; }
  // A picture box keeps a copy of what it shows; picking waits for PickAt.
  void SetItemPicture(int id, const PlatformArgbImage* picture) override {
    pictures[id] = picture ? std::optional<PlatformArgbImage>(*picture) : std::nullopt;
  }
  void PickItemColour(int id) override { picking = id; }

  // What the author does: press a button, type into a field, tick a box,
  // choose a line of a list.
  void Press(int id) { Call(PLATFORM_DLG_COMMAND, id); }
  void Type(int id, const std::string& text) {
    texts[id] = text;
    Call(PLATFORM_DLG_CHANGE, id);
  }
  void Check(int id, bool on) {
    checked[id] = on;
    Press(id);
  }
  void Select(int id, int row) {
    selection[id] = row;
    Call(PLATFORM_DLG_CHANGE, id);
  }
  // The author clicks the picture box being picked on, where it shows colour.
  void PickAt(uint32_t colour) {
    const int id = picking;
    picking = 0;
    if (id != 0) Call(PLATFORM_DLG_PICKED, id, static_cast<intptr_t>(colour));
  }
  void Call(unsigned message, int id, intptr_t lParam = 0) {
    ++depth;
    proc(this, message, id, lParam);
    --depth;
  }

  std::map<int, std::string> texts;
  std::map<int, PlatformRichText> rich;
  std::map<int, int> aligned;
  std::map<int, bool> checked, enabled, visible;  // visible: as ShowItem last said
  std::map<int, std::vector<std::string>> lists;
  std::map<int, int> selection;
  std::map<int, std::vector<int>> selected;
  std::map<int, uint32_t> colours;
  std::map<int, std::pair<int, int>> spinRanges;
  std::map<int, std::optional<PlatformArgbImage>> pictures;
  int picking = 0;  // the picture box a colour is being picked on
  std::set<int> combos;
  bool shown = true, ended = false;
  intptr_t result = 0;
  PlatformDialogProc proc = nullptr;
  int depth = 0;  // calls of proc under way
};

// What the author does in each modal dialog opened, in order.
inline std::vector<std::function<void(ScriptedDialog&)>> g_script;
inline std::vector<std::string> g_captions;
inline std::vector<std::unique_ptr<ScriptedDialog>> g_modeless;

inline intptr_t ScriptedRunner(const PlatformDialogTemplate& t, void*, PlatformDialogProc proc, intptr_t init,
                               bool modal) {
  g_captions.push_back(t.caption);
  // One number names one item: two would read and write each other's text.
  std::map<int, int> uses;
  for (const PlatformDialogItem& item : t.items) {
    if (item.id == 0) continue;
    EXPECT_EQ(++uses[item.id], 1) << t.caption << ": item " << item.id << " twice";
  }
  auto d = std::make_unique<ScriptedDialog>();
  d->proc = proc;
  for (const PlatformDialogItem& item : t.items)
    if (item.kind == PlatformDialogItem::COMBO) d->combos.insert(item.id);
  d->Call(PLATFORM_DLG_INIT, 0, init);
  if (!modal) {
    g_modeless.push_back(std::move(d));
    return reinterpret_cast<intptr_t>(g_modeless.back().get());
  }
  if (g_script.empty()) return 0;
  auto step = g_script.front();
  g_script.erase(g_script.begin());
  step(*d);
  return d->ended ? d->result : 0;
}

// The first modeless window still open (the Stop window), or null.
inline ScriptedDialog* StopWindow() {
  for (auto& d : g_modeless)
    if (!d->ended) return d.get();
  return nullptr;
}

// Puts the scripted runner in place for a test's life and forgets the
// script, captions and modeless windows after it.
class ScriptedDialogs {
 public:
  ScriptedDialogs() { previous_ = PlatformSetDialogRunner(&ScriptedRunner); }
  ~ScriptedDialogs() {
    PlatformSetDialogRunner(previous_);
    g_script.clear();
    g_captions.clear();
    g_modeless.clear();
  }
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

 private:
  PlatformDialogRunner previous_ = nullptr;
};
