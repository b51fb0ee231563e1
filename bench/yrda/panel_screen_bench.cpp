// Panels on screen: the hit test of a press over a panel of 200 hotspots, and
// the paint of a 400 x 600 panel with 70 hotspots and 10 elements into its
// window's image.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "platform/surface.h"
#include "windows/yrda/bmp_builder.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/core/panel_free.h"
#include "windows/yrda/core/panel_ops.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/record_arrays.h"
#include "windows/yrda/draw/panel_draw.h"
#include "windows/yrda/files/bmp_decode.h"
#include "windows/yrda/hotspots/hit_test.h"
#include "windows/yrda/window/event_queue.h"
#include "windows/yrda/window/window_state.h"

namespace {

// One window whose image lives in memory.
class MemoryWindows : public PlatformPanelWindows {
 public:
  // Installs itself as the platform's panel windows and keeps the one it replaced for the
  // destructor to put back. A Tree must be declared after this object, so that its panels are
  // freed while these windows are still installed.
  MemoryWindows() : m_previous(PlatformSetPanels(this)) {}
  ~MemoryWindows() override { PlatformSetPanels(m_previous); }
  bool RegisterWindowClass(const char*) override { return true; }
  // The object's own address serves as the window handle, so any other handle counts as no window.
  bool IsWindow(void* w) override { return w == this; }
  bool IsVisible(void* w) override { return w == this; }
  bool ClientRectOnScreen(void*, PlatformRect*) override { return false; }
  void* UserData(void*) override { return nullptr; }
  bool Destroy(void*) override { return false; }
  PlatformSurface* WindowSurface(void* w) override { return w == this ? &surface : nullptr; }
  void RepaintNow(void*, const PlatformRect&, bool) override {}
  void* CreateFont(const PlatformFontRequest&) override { return nullptr; }
  // Deletes the image, so it must come from new; the surface member must never be passed here.
  void ReleaseImage(void* image) override { delete static_cast<PlatformSurface*>(image); }
  void ReleaseFont(void*) override {}
  PlatformMemorySurface surface{400, 600};

 private:
  PlatformPanelWindows* m_previous;
};

// Stands in for the hotspot drawing hook: records the chosen action and fills its rectangle. An
// action without a rectangle object draws nothing but still returns 1.
int32_t FillLook(YRDA_HOTSPOT* h, YRDA_PANEL* panel, int32_t index) {
  h->actionIndex = static_cast<uint8_t>(index);
  if (auto* r = static_cast<YRDA_RECT*>(YRDAactionObject(*h, index, kYrdaActRect)))
    YRDAfillRectRecord(panel, panel->window, r);
  return 1;
}
// The same for elements, except that the state is not stored in the element.
int32_t FillState(YRDA_ELEMENT* e, YRDA_PANEL* panel, int32_t state) {
  if (auto* r = static_cast<YRDA_RECT*>(YRDAactionObject(*e, state, kYrdaActRect)))
    YRDAfillRectRecord(panel, panel->window, r);
  return 1;
}

// A top panel and one child panel of the given hotspots (a grid of 20 x 10
// pixel keys, each with its own look) and elements, shown in the window.
struct Tree {
  // Builds the records by hand instead of loading a panel file. The array allocators supply the
  // storage and the destructor releases it.
  Tree(MemoryWindows& windows, int32_t hotspots, int32_t elements) {
    top = YRDApanelArrayAlloc(1);
    top->parent = nullptr;
    YRDAsetTopPanel(top, true);
    YRDAchildArrayAlloc(top, 1);
    panel = &top->children[0];
    TextCopy(panel->name, "CDUL");
    panel->parent = top;
    panel->xScale = panel->yScale = 1.0;
    panel->shown = 1;
    panel->window = &windows;
    panel->windowType = kYrdaWindowChildCoords;
    panel->placed = {0, 0, 400, 600};
    BmpSpec spec;
    spec.width = 400;
    spec.height = 600;
    for (int i = 0; i < 64; ++i) spec.palette.push_back(static_cast<uint32_t>(i * 0x030405));
    // Blocks of 16 pixels form diagonal bands: the pixel at 40, 100 gets index 2 + 6 = 8. The
    // remainder keeps the index within the 64 palette entries.
    spec.pixel = [](int32_t x, int32_t y) { return static_cast<uint32_t>((x / 16 + y / 16) % 64); };
    std::string bytes = MakeBmp(spec);
    panel->bitmapSets = YRDAbmpSetArrayAlloc(1);
    panel->bitmapSetCount = 1;
    YRDA_BITMAPSET& set = panel->bitmapSets[0];
    YRDAbmpDecode(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(), nullptr, &set.current);
    // The decoded pixels are remembered here because the destructor frees them separately from the
    // panel.
    picture = set.current.data;
    // Member and current picture share the same pixels, so they must be freed only once.
    set.members[0] = set.current;
    set.memberCount = 1;
    set.sizeCurrent = set.sizeDesign = {400, 600};
    panel->backgroundKind = kYrdaBackBitmap;
    panel->background = &set;
    // One rectangle for each hotspot, followed by one for each element, so element i uses
    // rects[hotspots + i].
    panel->rectCount = hotspots + elements;
    panel->rects = YRDArectArrayAlloc(panel->rectCount);
    panel->hotspotCount = hotspots;
    panel->hotspots = YRDAhotspotArrayAlloc(hotspots);
    for (int32_t i = 0; i < hotspots; ++i) {
      YRDA_HOTSPOT& h = panel->hotspots[i];
      // Ten keys to a row, 38 apart across and 25 down. Key 199 is in column 9 of row 19, at 352,
      // 485, so 200 keys end at y = 495 and stay inside the panel.
      const int32_t x = 10 + (i % 10) * 38, y = 10 + (i / 10) * 25;
      h.rectCurrent = h.rectDesign = {x, y, x + 20, y + 10};
      panel->rects[i].current = h.rectCurrent;
      // Stays below 60 and so within the palette.
      panel->rects[i].colour2 = static_cast<uint8_t>(i % 60);
      // Both actions lead to the same rectangle, so either one has something to draw.
      h.actions[0] = h.actions[1] = kYrdaActRect;
      h.actionObjects[0] = h.actionObjects[1] = &panel->rects[i];
    }
    panel->elementCount = elements;
    panel->elements = YRDAelementArrayAlloc(elements);
    for (int32_t i = 0; i < elements; ++i) {
      YRDA_RECT& r = panel->rects[hotspots + i];
      // Elements stand in one row from y = 560 to 590, below the hotspots. Ten of them reach x =
      // 382, inside the width of 400.
      r.current = {10 + i * 38, 560, 40 + i * 38, 590};
      r.colour2 = 5;
      panel->elements[i].actions[0] = kYrdaActRect;
      panel->elements[i].actionObjects[0] = &r;
    }
    // These hooks are shared by the whole library, so the destructor resets them for the next
    // benchmark.
    YRDApanelOps().hotspotRunAction = FillLook;
    YRDApanelOps().elementRunState = FillState;
  }
  ~Tree() {
    YRDApanelOps() = {};
    // Frees the tree from the top panel down, after the hooks are reset; the picture follows, once
    // no panel refers to it.
    YRDAfreePanel(top);
    YRDAfree(picture);
    YRDAstate().inputDisabled = 0;
  }
  YRDA_PANEL* top;
  YRDA_PANEL* panel;
  uint8_t* picture;
};

// Measures the longest walk over the grid by pressing its last key.
void BM_HitTest200Hotspots(benchmark::State& state) {
  MemoryWindows windows;
  Tree tree(windows, 200, 0);
  YRDAstate().closeBoxesOff = 1;
  // The walk itself: the key's look is the hotspot actions' own cost.
  YRDApanelOps().hotspotRunAction = nullptr;
  // The last key of the grid: the walk passes every other one.
  const YRDA_LTRB& last = tree.panel->hotspots[199].rectCurrent;
  // Five pixels inside the key's corner, at 357, 490, so the hit is clear of the edges.
  const int16_t x = static_cast<int16_t>(last.left + 5), y = static_cast<int16_t>(last.top + 5);
  // A press and its release: two hit tests an iteration.
  for (auto _ : state) {
    benchmark::DoNotOptimize(YRDAhitTest(kYrdaActionPress, 0, x, y, tree.top, &windows));
    benchmark::DoNotOptimize(YRDAhitTest(kYrdaActionRelease, 0, x, y, tree.top, &windows));
    // Drops the events of this press and release, so the queue does not fill up over many
    // iterations.
    YRDAclearEvents();
  }
  // Counts both hit tests, so the reported rate is per test and not per pair.
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_HitTest200Hotspots);

// Times the whole paint of background, hotspots and elements, with the fill hooks set by Tree
// doing the drawing.
void BM_Paint400x600Panel(benchmark::State& state) {
  MemoryWindows windows;
  Tree tree(windows, 70, 10);
  // Drawing mode is library-wide state, so it is switched on only for the loop and put back to 0
  // afterwards.
  YRDAstate().drawingMode = 1;
  for (auto _ : state) YRDApaintPanel(tree.panel);
  YRDAstate().drawingMode = 0;
}
BENCHMARK(BM_Paint400x600Panel)->Unit(benchmark::kMillisecond);

}  // namespace
