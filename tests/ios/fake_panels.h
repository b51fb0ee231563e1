#pragma once
// The station's panels as a test sees them: what it did to hotspots, which
// panels are open, the runway list's lines and selection, and its boxes.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ios/ios_station.h"

class FakePanels : public IosPanelPort {
 public:
  void HotspotCommand(const char* hotspot, int32_t command, int32_t a, int32_t b) override {
    log.push_back(std::string(hotspot) + " " + std::to_string(command) + " " + std::to_string(a) + " " +
                  std::to_string(b));
  }
  void HotspotHide(const char* hotspot, bool hide) override {
    log.push_back(std::string(hotspot) + (hide ? " hide" : " show"));
  }
  bool PanelShown(const char* panel) override { return shown.count(panel) != 0; }
  bool OpenCentred(const char* panel, int, int, int, int) override {
    if (!exists.count(panel)) return false;
    shown.insert(panel);
    return true;
  }
  bool OpenAt(const char* panel, int x, int y, int, int) override {
    opened.push_back(std::string(panel) + " " + std::to_string(x) + "," + std::to_string(y));
    shown.insert(panel);
    return true;
  }
  void Close(const char* panel) override { shown.erase(panel); }
  void SetModal(const char* panel, bool modal) override {
    if (modal)
      modals.insert(panel);
    else
      modals.erase(panel);
  }
  bool HotspotScreenRect(const char*, const char*, int rect[4]) override {
    rect[0] = 1198, rect[1] = 436, rect[2] = 1246, rect[3] = 474;
    return true;
  }
  bool CursorOver(const char*) override { return cursorOver; }
  void SetHotspotState(const char* panel, const char* hotspot, int32_t state, int32_t second) override {
    states.push_back(std::string(panel) + "." + hotspot + " " + std::to_string(state) + "/" + std::to_string(second));
  }
  void SetHotspotTooltip(const char*, const char* hotspot, const char* text) override { tooltips[hotspot] = text; }
  void HotspotEnable(const char*, const char* hotspot, bool enable) override { enabled[hotspot] = enable; }
  void SetText(const char*, const char* line, const char* text) override { texts[line] = text; }
  void ListClear(const char*, const char*) override {
    lines.clear();
    selected = -1;
  }
  void ListAdd(const char*, const char*, const char* text) override { lines.push_back(text); }
  void ListSelect(const char*, const char*, const char* text) override {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == text) {
        selected = static_cast<int>(i);
        return;
      }
  }
  bool ListSelection(const char*, const char*, std::string* text) override {
    if (selected < 0 || selected >= static_cast<int>(lines.size())) return false;
    *text = lines[selected];
    return true;
  }
  bool TakeDoubleClick(const char*, const char*) override {
    const bool was = doubleClick;
    doubleClick = false;
    return was;
  }
  bool NavigatorShown() override { return navigator; }
  void ShowNavigator(bool on) override { navigator = on; }
  int MessageBox(const char* text, const char*, unsigned) override {
    boxes.push_back(text);
    return answer;
  }

  std::vector<std::string> log, opened, states, boxes;
  std::set<std::string> shown, modals, exists;
  std::map<std::string, std::string> tooltips, texts;
  std::map<std::string, bool> enabled;
  std::vector<std::string> lines;
  int selected = -1;
  bool doubleClick = false, navigator = false, cursorOver = false;
  int answer = kIosAnswerOk;
};
