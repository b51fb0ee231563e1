#pragma once
// Panel windows for tests: handles are numbers, never followed. A window is
// one the library "created" only when the test says so.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/panel_windows.h"

inline void* FakeWindow(int n) { return reinterpret_cast<void*>(static_cast<uintptr_t>(0x10000 + 16 * n)); }

class FakePanelWindows : public PlatformPanelWindows {
 public:
  FakePanelWindows() : m_previous(PlatformSetPanels(this)) {}
  ~FakePanelWindows() override { PlatformSetPanels(m_previous); }
  FakePanelWindows(const FakePanelWindows&) = delete;
  FakePanelWindows& operator=(const FakePanelWindows&) = delete;

  // A window the library created, shown at rect (screen pixels).
  void Create(void* w, PlatformRect rect = {}, void* userData = nullptr) {
    created.insert(w);
    Place(w, rect);
    data[w] = userData;
  }
  // A window of someone else (the main window).
  void Place(void* w, PlatformRect rect) {
    rects[w] = rect;
    visible.insert(w);
  }

  bool RegisterWindowClass(const char* className) override {
    registered.push_back(className ? className : "");
    return registerSucceeds;
  }
  bool IsWindow(void* w) override { return rects.count(w) > 0; }
  bool IsVisible(void* w) override { return IsWindow(w) && visible.count(w) > 0; }
  bool ClientRectOnScreen(void* w, PlatformRect* rect) override {
    auto it = rects.find(w);
    if (it == rects.end() || !rect) return false;
    *rect = it->second;
    return true;
  }
  void* UserData(void* w) override {
    auto it = data.find(w);
    return it == data.end() ? nullptr : it->second;
  }
  bool Destroy(void* w) override {
    if (!created.count(w)) {
      refused.push_back(w);
      return false;
    }
    created.erase(w);
    rects.erase(w);
    visible.erase(w);
    data.erase(w);
    destroyed.push_back(w);
    return true;
  }
  void ReleaseImage(void* image) override {
    if (image) images.push_back(image);
  }
  void ReleaseFont(void* font) override {
    if (font) fonts.push_back(font);
  }

  bool registerSucceeds = true;
  std::vector<std::string> registered;
  std::set<void*> created;
  std::map<void*, PlatformRect> rects;
  std::set<void*> visible;
  std::map<void*, void*> data;
  std::vector<void*> destroyed;
  std::vector<void*> refused;
  std::vector<void*> images;
  std::vector<void*> fonts;

 private:
  PlatformPanelWindows* m_previous;
};
