/*
 * Gives tests a main window whose state they can read directly. Create has the shape of a window
 * factory, and the window it makes is found again through the static last pointer. Repaint calls
 * the owner's OnPaint at once with a fresh canvas and keeps that canvas, so each entry in paints
 * is one complete painting.
 */
#pragma once
// A main window without a screen: paints into a recording canvas on request.
#include <string>
#include <vector>

#include "platform/main_window.h"

class RecordingCanvas : public PlatformCanvas {
 public:
  void SetPen(const PlatformColour*, int) override {}
  // A null brush is recorded as a default colour, and the value stays in force for later
  // rectangles.
  void SetBrush(const PlatformColour* c) override { brush = c ? *c : PlatformColour{}; }
  // Stores the brush with the rectangle, since a later SetBrush would otherwise change what the
  // record says.
  void Rectangle(const PlatformRect& r) override { rects.push_back({r, brush}); }
  void Line(int, int, int, int) override {}
  void Ellipse(const PlatformRect&) override {}
  void Text(int x, int y, const char* text, const PlatformFont&, PlatformColour,
            const PlatformRect*) override {
    texts.push_back({x, y, text});
  }
  bool Image(int, int, const std::vector<unsigned char>& bytes) override {
    images.emplace_back(bytes.begin(), bytes.end());
    return false;
  }
  struct TextAt {
    int x, y;
    std::string text;
  };
  struct RectFill {
    PlatformRect r;
    PlatformColour fill;
  };
  std::vector<TextAt> texts;
  std::vector<RectFill> rects;
  std::vector<std::string> images;
  PlatformColour brush{};
};

class FakeMainWindow : public PlatformMainWindow {
 public:
  FakeMainWindow(const PlatformWindowOptions& o, PlatformMainWindowEvents* e)
      : options(o), events(e), title(o.title) {
    last = this;
  }
  ~FakeMainWindow() override {
    // Only the newest window clears the pointer, so destroying an older one does not hide its
    // successor.
    if (last == this) last = nullptr;
  }
  void* Handle() override { return exists ? this : nullptr; }
  void SetTitle(const std::string& t) override { title = t; }
  std::string Title() const override { return title; }
  void Repaint() override {
    RecordingCanvas c;
    events->OnPaint(c);
    paints.push_back(std::move(c));
  }
  void StartTimer(int ms) override { timerMs = ms; }
  void StopTimer() override { timerMs = 0; }
  PlatformRect ClientRect() const override { return {0, 0, 1024, 768}; }
  void CursorPos(int* x, int* y) const override {
    *x = 12;
    *y = 34;
  }
  void SetOverlayText(const std::string& t) override { overlay = t; }
  void Destroy() override {
    if (!exists) return;
    // Cleared before OnDestroy, so a handler that calls Destroy again returns at once and the
    // event is sent a single time.
    exists = false;
    events->OnDestroy();
  }
  bool Exists() const override { return exists; }

  static std::unique_ptr<PlatformMainWindow> Create(const PlatformWindowOptions& o,
                                                    PlatformMainWindowEvents* e) {
    if (failCreate) return nullptr;
    return std::make_unique<FakeMainWindow>(o, e);
  }

  PlatformWindowOptions options;
  PlatformMainWindowEvents* events;
  std::string title;
  std::string overlay;
  std::vector<RecordingCanvas> paints;
  // Zero means that no timer is running.
  int timerMs = 0;
  bool exists = true;
  static inline FakeMainWindow* last = nullptr;
  // Static, so it stays set for later tests until someone lowers it.
  static inline bool failCreate = false;
};
