/*
 * Replaces the platform's window layer with one that keeps everything in maps and lists, so panel
 * code can run without a screen. Constructing the fake installs it as the current layer, and
 * destroying it puts the former one back. Library calls change its tables of rectangles,
 * visibility and user data or are recorded for the test to read; painting goes into surfaces in
 * memory. Messages reach the library through the stored procedure, sent on creation, on an update
 * of an invalid window and, if switched on, on a repaint.
 */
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
  // Owns the face name, which request.face points into once CreateFont has finished.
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
    // Holds an empty rectangle when clipped is false, so check that flag first.
    PlatformRect clip;
    const FakeFont* font;
  };
  FakeSurface(int32_t w, int32_t h, void* window = nullptr) : PlatformMemorySurface(w, h), m_window(window) {}
  void* Window() const override { return m_window; }
  void Touched(const PlatformRect& r) override { touched.push_back(r); }
  // The width comes from the longest line and the height from the number of lines: "AB\r\nC" is
  // two lines, the longest of 2 characters, and measures 16 x 20.
  PlatformRect MeasureText(void* font, const char* text, int32_t x, int32_t y) override {
    measuredFonts.push_back(static_cast<const FakeFont*>(font));
    int32_t lines = 1, longest = 0, current = 0;
    const std::string t = text ? text : "";
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i] == '\r' || t[i] == '\n') {
        // Skips the second half of a CR LF pair, which would otherwise count as another line.
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        ++lines;
        current = 0;
      } else if (++current > longest) {
        longest = current;
      }
    }
    // Empty or null text has no size at all, not the height of one line.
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

// The offset keeps the handle for 0 from being null, and the step of 16 keeps handles distinct.
inline void* FakeWindow(int n) { return reinterpret_cast<void*>(static_cast<uintptr_t>(0x10000 + 16 * n)); }

class FakePanelWindows : public PlatformPanelWindows {
 public:
  // Fakes that overlap in time must be destroyed in reverse order, since each restores the layer
  // it found.
  FakePanelWindows() : m_previous(PlatformSetPanels(this)) {}
  ~FakePanelWindows() override { PlatformSetPanels(m_previous); }
  // A copy would restore the former layer a second time when destroyed.
  FakePanelWindows(const FakePanelWindows&) = delete;
  FakePanelWindows& operator=(const FakePanelWindows&) = delete;

  // A window the library created, shown at rect (screen pixels).
  void Create(void* w, PlatformRect rect = {}, void* userData = nullptr) {
    // Membership here is what allows Destroy to succeed; windows added through Place alone are
    // refused.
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
  // Having a rectangle is what makes a handle a window, so placed and created windows both count.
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
      // The attempt is kept so that a test can tell whether the library tried to destroy a window
      // that is not its own.
      refused.push_back(w);
      return false;
    }
    created.erase(w);
    rects.erase(w);
    visible.erase(w);
    data.erase(w);
    // The window's surface is not removed, so what was drawn can still be examined afterwards.
    destroyed.push_back(w);
    return true;
  }
  PlatformSurface* WindowSurface(void* w) override {
    auto it = rects.find(w);
    if (it == rects.end()) return nullptr;
    // The surface is made at the first request and then reused, so drawing builds up between
    // calls.
    std::unique_ptr<FakeSurface>& s = surfaces[w];
    // A window the library moved gets an image of its new size.
    const bool resized =
        s && (s->Pixels().width != it->second.Width() || s->Pixels().height != it->second.Height());
    // A resized window gets a blank surface, and pointers to the former one become invalid. A
    // window that was merely placed keeps its first surface whatever its size.
    if (!s || (resized && created.count(w)))
      s = std::make_unique<FakeSurface>(it->second.Width(), it->second.Height(), w);
    return s.get();
  }
  void RepaintNow(void* w, const PlatformRect& rect, bool erase) override {
    // Recorded before the hook and the procedure run, so both can already see this repaint in the
    // list.
    repaints.push_back({w, rect, erase});
    if (onRepaint) onRepaint();
    // The procedure gets the address of the caller's rectangle, which is good for the length of
    // this call.
    if (proc && paintOnRepaint) proc(w, PANEL_MSG_PAINT, 0, reinterpret_cast<intptr_t>(&rect));
  }
  bool paintOnRepaint = false;
  void* CreateFont(const PlatformFontRequest& request) override {
    // Each font is allocated on its own, so its address stays the same when the list grows.
    made.push_back(std::make_unique<FakeFont>(FakeFont{request.face ? request.face : "", request}));
    // Points the request at the font's own copy of the name, since the caller's text may not
    // outlive the call.
    made.back()->request.face = made.back()->face.c_str();
    return made.back().get();
  }
  // Images are not deleted unless a test asks: tests compare their addresses.
  void ReleaseImage(void* image) override {
    // With deleteImages set the image must be a PlatformSurface from new, and its address is not
    // recorded.
    if (image && deleteImages) {
      delete static_cast<PlatformSurface*>(image);
    } else if (image) {
      images.push_back(image);
    }
  }
  bool deleteImages = false;
  void ReleaseFont(void* font) override {
    // Noted but not freed: the font remains in made, where tests can still read its request.
    if (font) fonts.push_back(font);
  }

  // The window half: windows are numbers; the main window sits at the
  // screen's origin, so client and screen pixels agree.
  void SetWindowProcedure(PlatformPanelProc p) override { proc = p; }
  void* CreatePanelWindow(const PlatformPanelWindowSpec& spec) override {
    if (!createSucceeds) return nullptr;
    // Windows count from 1000 and controls from 5000 with one shared counter, so the first window
    // is FakeWindow(1000) and a control made next is FakeWindow(5001).
    void* w = FakeWindow(1000 + nextWindow++);
    specs[w] = spec;
    // Starts at 10 x 10 whatever the specification asks for; the size changes when MoveWindow is
    // called.
    Create(w, {0, 0, 10, 10}, spec.userData);
    // Create marks the window visible, which is undone here so that it stays hidden until
    // ShowWindow.
    visible.erase(w);
    // Sent last, so the procedure can already ask for the window's rectangle and user data.
    if (proc) proc(w, PANEL_MSG_CREATE, 0, 0);
    return w;
  }
  void* CreateControl(void* parent, PlatformControlKind kind, const PlatformRect& rect, int32_t,
                      int32_t) override {
    void* w = FakeWindow(5000 + nextWindow++);
    controls.push_back({parent, kind});
    Create(w, rect, nullptr);
    visible.erase(w);
    return w;
  }
  void MoveWindow(void* w, const PlatformRect& rect) override {
    // An unknown handle is ignored; storing its rectangle would turn it into a window.
    if (rects.count(w)) rects[w] = rect;
  }
  void ShowWindow(void* w, bool show) override {
    if (!rects.count(w)) return;
    if (show) {
      visible.insert(w);
    } else {
      visible.erase(w);
    }
  }
  void RaiseWindow(void* w) override { raised.push_back(w); }
  // Records the request and nothing more: no message is sent and no field's focus flag changes.
  void SetFocus(void* w) override { focused.push_back(w); }
  void SetEditText(void* w, const char* text) override { editTexts[w] = text ? text : ""; }
  bool EditText(void* w, std::string* text) override {
    auto it = editTexts.find(w);
    // A control whose text was never set gives false, not an empty text.
    if (it == editTexts.end() || !text) return false;
    *text = it->second;
    return true;
  }
  std::vector<void*> focused;
  std::map<void*, std::string> editTexts;
  void Invalidate(void* w, const PlatformRect*, bool) override {
    // Marks the whole window, whichever part was named; painting waits for UpdateWindow.
    if (rects.count(w)) invalid.insert(w);
  }
  void UpdateWindow(void* w) override {
    // The mark is removed before the procedure is checked, so one invalidation leads to at most
    // one paint, and it is used up even when no procedure is set.
    if (!invalid.erase(w) || !proc) return;
    const PlatformRect r = ClientRect(w);
    proc(w, PANEL_MSG_PAINT, 0, reinterpret_cast<intptr_t>(&r));
  }
  PlatformRect ClientRect(void* w) override {
    auto it = rects.find(w);
    // Client coordinates start at 0, 0: a window at {10, 20, 110, 70} gives {0, 0, 100, 50}.
    return it == rects.end() ? PlatformRect{} : PlatformRect{0, 0, it->second.Width(), it->second.Height()};
  }
  void ShowScrollBars(void* w, bool show) override { bars[w] = show; }
  bool HasWheelMouse() override { return wheelMouse; }
  void CursorPos(int32_t* x, int32_t* y) override {
    if (x) *x = cursor.left;
    if (y) *y = cursor.top;
  }
  void* WindowUnderCursor(int32_t* x, int32_t* y) override {
    if (x) *x = cursor.left;
    if (y) *y = cursor.top;
    // Not worked out from the cursor position and the rectangles, so a test sets both itself.
    return underCursor;
  }

  struct Control {
    void* parent;
    PlatformControlKind kind;
  };
  PlatformPanelProc proc = nullptr;
  int nextWindow = 0;
  bool createSucceeds = true;
  bool wheelMouse = true;
  void* underCursor = nullptr;
  // Just left and top are read, as the cursor's x and y.
  PlatformRect cursor{};
  std::map<void*, PlatformPanelWindowSpec> specs;
  std::vector<Control> controls;
  std::vector<void*> raised;
  std::set<void*> invalid;
  std::map<void*, bool> bars;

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
  // Handles that Destroy turned down, in the order they were tried.
  std::vector<void*> refused;
  std::vector<void*> images;
  std::vector<void*> fonts;

 private:
  PlatformPanelWindows* m_previous;
};
