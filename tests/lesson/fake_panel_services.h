/*
 * Answers the lesson engine's panel calls from maps that a test fills in, and logs what the engine
 * feeds, draws or reports. Install points one static pointer at the object and gives the engine
 * lambdas that capture nothing, so they reach the maps through that pointer and one object at a
 * time can be installed. Install also replaces the playback, recorder and clock globals, so a test
 * sets its own engine state after it.
 */
#pragma once
// A stand-in for the panel library as the lesson engine sees it: named
// hotspots at screen rectangles, panels with a view origin and scale, and a
// log of the presses and releases fed in.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/keystroke_filter.h"
#include "lesson/keystroke_playback.h"
#include "lesson/keystroke_recorder.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"

struct FakePanels {
  struct View {
    int32_t x = 0, y = 0;
    float sx = 1, sy = 1;
  };
  std::map<std::string, LessonRect> hotspots;  // "PANEL/HOTSPOT"
  std::map<std::string, LessonRect> panels;
  std::map<std::string, View> views;
  std::vector<std::string> fed;  // "press x,y" / "release x,y"
  std::vector<std::string> messages;
  int highlights = 0, erases = 0;
  int64_t nowMs = 0;

  static FakePanels*& Current() {
    static FakePanels* p = nullptr;
    return p;
  }
  // A fixed non-null value that means "found" and that a test can compare; it points at no object
  // and must not be dereferenced.
  static void* Window() { return reinterpret_cast<void*>(0x10); }

  void Install() {
    Current() = this;
    LessonPanelServices s;
    s.injectMouse = [](uint8_t action, uint8_t, int16_t x, int16_t y) {
      // Action 1 is logged as a press and any other value as a release.
      Current()->fed.push_back(std::string(action == 1 ? "press " : "release ") + std::to_string(x) + "," +
                               std::to_string(y));
      return int32_t{1};
    };
    s.getHotspotScreenRect = [](const char* panel, const char* hotspot, LessonRect* out) -> void* {
      auto it = Current()->hotspots.find(std::string(panel) + "/" + hotspot);
      if (it == Current()->hotspots.end()) return nullptr;
      *out = it->second;
      return Window();
    };
    s.getPanelRect = [](const char* panel, LessonRect* out) -> void* {
      auto it = Current()->panels.find(panel);
      if (it == Current()->panels.end()) return nullptr;
      *out = it->second;
      return Window();
    };
    s.getPanelOrigin = [](const char* panel, int32_t* x, int32_t* y, float* sx, float* sy) -> int32_t {
      auto it = Current()->views.find(panel);
      if (it == Current()->views.end()) return 0;
      *x = it->second.x, *y = it->second.y, *sx = it->second.sx, *sy = it->second.sy;
      return 1;
    };
    s.drawHighlight = [](void*, LessonRect, int32_t, int32_t, int32_t) {
      ++Current()->highlights;
      return true;
    };
    s.eraseHighlight = [] { ++Current()->erases; };
    s.message = [](const char* text) { Current()->messages.push_back(text); };
    QLPE_KeyseqEvReset();
    QLPE_Keyseq.services = s;
    QLPE_KeyseqPlay = LessonKeyseqPlayback();
    QLPE_KeyseqRec = LessonKeyseqRecorder();
    QLPE_KeyseqClock = LessonKeyseqClock();
    // The clock reads nowMs at each call, so a test moves time by changing the field.
    QLPE_KeyseqClock.now = [] { return Current()->nowMs; };
  }
  void Uninstall() {
    // The reset comes first, while the services and Current() still stand, so that a service
    // called from it still finds its object.
    QLPE_KeyseqEvReset();
    QLPE_Keyseq.services = LessonPanelServices();
    QLPE_KeyseqClock = LessonKeyseqClock();
    QLPE_KeyseqRec = LessonKeyseqRecorder();
    Current() = nullptr;
  }
};

// A panel keystroke (action 4 selected, 5 released, 2 panel closed).
inline QLPE_Keystroke* PanelKey(const char* panel, const char* hotspot, uint8_t action = 4,
                                int16_t repeat = 1) {
  // The keystroke belongs to no sequence yet: the caller links it into one or releases it.
  QLPE_Keystroke* k = QLPE_KeystrokeAlloc(0);
  TextCopy(k->panelName, panel);
  TextCopy(k->hotspotName, hotspot);
  k->byte277 = action;
  k->value278 = repeat;
  return k;
}
