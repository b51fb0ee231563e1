#pragma once
// A main panel with a test CDU panel "CDUL" (a 200 x 150 background, line
// select keys, a toggle, an auto-repeat key and a lamp element) and two
// small siblings, as the panel reader leaves them. Hotspot actions and
// element states are carried out by a stand-in that fills their rectangle
// records, so their looks show in the pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmap_sets_support.h"
#include "exec/fixed_text.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_ops.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/panel_sort.h"
#include "windows/yrda/core/record_arrays.h"
#include "windows/yrda/draw/panel_draw.h"
#include "windows/yrda/window/event_queue.h"
#include "yrda_fixture.h"

constexpr uint32_t kCduBackground = 0x203040;  // its palette's only colour

// What the stand-in for hotspot actions saw.
struct ActionCall {
  std::string hotspot;
  int32_t index;
};
inline std::vector<ActionCall>& ActionCalls() {
  static std::vector<ActionCall> calls;
  return calls;
}

// Action i of a hotspot fills rectangle record i of the panel when it has
// one; the index is stored as the current one.
inline int32_t StandInRunAction(YRDA_HOTSPOT* h, YRDA_PANEL* panel, int32_t index) {
  ActionCalls().push_back({h->name, index});
  h->actionIndex = static_cast<uint8_t>(index);
  if (auto* r = static_cast<YRDA_RECT*>(YRDAactionObject(*h, index, kYrdaActRect)))
    YRDAfillRectRecord(panel, panel->window, r);
  return 1;
}
inline int32_t StandInElementState(YRDA_ELEMENT* e, YRDA_PANEL* panel, int32_t state) {
  e->state = static_cast<uint8_t>(state);
  if (auto* r = static_cast<YRDA_RECT*>(YRDAactionObject(*e, state, kYrdaActRect)))
    YRDAfillRectRecord(panel, panel->window, r);
  return 1;
}

class PanelScreenTest : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    ActionCalls().clear();
    YRDApanelOps().hotspotRunAction = StandInRunAction;
    YRDApanelOps().elementRunState = StandInElementState;
    YRDAstate().closeBoxesOff = 1;
    top = NewTop();
    AddChildren(top, {"CDUL", "LEFT", "RIGHT"});
    YRDAsortPanels();
    cdu = YRDAfindPanel(top, "CDUL");
    MakeCdu(cdu);
    MakeSmall(left = YRDAfindPanel(top, "LEFT"), 0x800000);
    MakeSmall(right = YRDAfindPanel(top, "RIGHT"), 0x008000);
    top->window = MainWindow();
    YRDAstate().parentWindow = top->window;
    top->shown = 1;
  }
  void TearDown() override {
    YrdaTest::TearDown();
    ActionCalls().clear();
  }
  virtual void* MainWindow() = 0;

  // Rectangle record i: fill colour code.
  static void Rect(YRDA_PANEL* p, int i, YRDA_LTRB r, uint8_t colour) {
    p->rects[i].current = p->rects[i].design = r;
    p->rects[i].colour1 = p->rects[i].colour2 = colour;
  }
  static void Hotspot(YRDA_PANEL* p, int i, const char* name, YRDA_LTRB r) {
    YRDA_HOTSPOT& h = p->hotspots[i];
    TextCopy(h.name, name);
    h.rectCurrent = h.rectDesign = r;
  }
  void MakeCdu(YRDA_PANEL* p) {
    p->bitmapSets = YRDAbmpSetArrayAlloc(1);
    p->bitmapSetCount = 1;
    BmpSpec spec;
    spec.width = 200;
    spec.height = 150;
    spec.palette = {kCduBackground};
    spec.pixel = [](int32_t, int32_t) { return 0u; };
    pictures.MakeSet(&p->bitmapSets[0], {spec});
    p->backgroundKind = kYrdaBackBitmap;
    p->background = &p->bitmapSets[0];
    p->windowType = kYrdaWindowChildCoords;
    p->rects = YRDArectArrayAlloc(3);
    p->rectCount = 3;
    Rect(p, 0, {20, 30, 40, 40}, 0);    // black: a key's normal look
    Rect(p, 1, {20, 30, 40, 40}, 9);    // white: pressed
    Rect(p, 2, {150, 10, 170, 20}, 5);  // a lamp
    p->hotspots = YRDAhotspotArrayAlloc(4);
    p->hotspotCount = 4;
    Hotspot(p, 0, "LSK01L", {20, 30, 40, 40});
    p->hotspots[0].actions[0] = kYrdaActRect;
    p->hotspots[0].actionObjects[0] = &p->rects[0];
    p->hotspots[0].actions[1] = kYrdaActRect;
    p->hotspots[0].actionObjects[1] = &p->rects[1];
    Hotspot(p, 1, "LSK02L", {20, 50, 40, 60});
    Hotspot(p, 2, "POWER", {100, 100, 130, 120});
    p->hotspots[2].kind = 'T';
    Hotspot(p, 3, "SLEW", {60, 100, 80, 120});
    p->hotspots[3].repeat = 2;
    p->hotspots[1].keys[0].key = 'A';
    p->hotspots[1].keyCount = 1;
    p->elements = YRDAelementArrayAlloc(1);
    p->elementCount = 1;
    TextCopy(p->elements[0].name, "MSG");
    p->elements[0].actions[0] = kYrdaActNothing;
    p->elements[0].actions[1] = kYrdaActRect;
    p->elements[0].actionObjects[1] = &p->rects[2];
    p->elements[0].state = 1;
  }
  static void MakeSmall(YRDA_PANEL* p, uint32_t rgb) {
    (void)rgb;
    p->rects = YRDArectArrayAlloc(1);
    p->rectCount = 1;
    Rect(p, 0, {0, 0, 100, 100}, 2);
    p->backgroundKind = kYrdaBackRect;
    p->background = &p->rects[0];
    p->windowType = kYrdaWindowChildCoords;
  }
  int32_t IndexOf(const char* hotspot) const {
    for (int32_t i = 0; i < cdu->hotspotCount; ++i)
      if (TextEqualNoCase(TextView(cdu->hotspots[i].name), hotspot)) return i;
    return -1;
  }
  // Events as plain values (the queue's records are packed).
  struct Event {
    std::string panelName;
    int32_t kind, hotspot, actionIndex, x, y;
  };
  static std::vector<Event> TakeEvents() {
    std::vector<Event> events;
    while (const YRDA_EVENT* e = YRDAnextEvent())
      events.push_back({e->panelName, e->kind, e->hotspot, e->actionIndex, e->x, e->y});
    return events;
  }

  Pictures pictures;
  YRDA_PANEL* top = nullptr;
  YRDA_PANEL* cdu = nullptr;
  YRDA_PANEL* left = nullptr;
  YRDA_PANEL* right = nullptr;
};
