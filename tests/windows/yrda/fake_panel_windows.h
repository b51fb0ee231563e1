#pragma once
// Panel windows for tests: handles are numbers, never followed. A window is
// one the library "created" only when the test says so.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/panel_windows.h"
#include "platform/surface.h"

// A font of the fake: what was asked for.
struct FakeFont {
  std::string face;
  PlatformFontRequest request;
};

// A surface in memory whose text is measured as 8 x 10 pixels a character and
// a line, and recorded instead of drawn.
class FakeSurface : public PlatformMemorySurface {
 public:
  struct DrawnText {
    std::string text;
    PlatformRect box;
    PlatformColour colour;
    bool clipped;
    PlatformRect clip;
    const FakeFont* font;
  };
  FakeSurface(int32_t w, int32_t h, void* window = nullptr) : PlatformMemorySurface(w, h), m_window(window) {}
  void* Window() const override { return m_window; }
  void Touched(const PlatformRect& r) override { touched.push_back(r); }
  PlatformRect MeasureText(void* font, const char* text, int32_t x, int32_t y) override {
    measuredFonts.push_back(static_cast<const FakeFont*>(font));
    int32_t lines = 1, longest = 0, current = 0;
    const std::string t = text ? text : "";
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i] == '\r' || t[i] == '\n') {
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        ++lines;
        current = 0;
      } else if (++current > longest) {
        longest = current;
      }
    }
    if (t.empty()) return {x, y, x, y};
    return {x, y, x + 8 * longest, y + 10 * lines};
  }
  void DrawText(void* font, const char* text, const PlatformRect& box, PlatformColour colour,
                const PlatformRect* clip) override {
    texts.push_back({text ? text : "", box, colour, clip != nullptr, clip ? *clip : PlatformRect{},
                     static_cast<const FakeFont*>(font)});
  }
  std::vector<PlatformRect> touched;
  std::vector<DrawnText> texts;
  std::vector<const FakeFont*> measuredFonts;

 private:
  void* m_window;
};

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
  PlatformSurface* WindowSurface(void* w) override {
    auto it = rects.find(w);
    if (it == rects.end()) return nullptr;
    std::unique_ptr<FakeSurface>& s = surfaces[w];
    if (!s) s = std::make_unique<FakeSurface>(it->second.Width(), it->second.Height(), w);
    return s.get();
  }
  void RepaintNow(void* w, const PlatformRect& rect, bool erase) override {
    repaints.push_back({w, rect, erase});
    if (onRepaint) onRepaint();
  }
  void* CreateFont(const PlatformFontRequest& request) override {
    made.push_back(std::make_unique<FakeFont>(FakeFont{request.face ? request.face : "", request}));
    made.back()->request.face = made.back()->face.c_str();
    return made.back().get();
  }
  // Images are not deleted: tests compare their addresses.
  void ReleaseImage(void* image) override {
    if (image) images.push_back(image);
  }
  void ReleaseFont(void* font) override {
    if (font) fonts.push_back(font);
  }

  struct Repaint {
    void* window;
    PlatformRect rect;
    bool erase;
  };
  std::map<void*, std::unique_ptr<FakeSurface>> surfaces;
  std::vector<Repaint> repaints;
  std::function<void()> onRepaint;
  std::vector<std::unique_ptr<FakeFont>> made;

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
