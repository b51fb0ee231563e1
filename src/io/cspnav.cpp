#include "io/cspnav.h"

#include "exec/fixed_text.h"
#include "io/cio_mcp.h"
#include "io/cio_nav.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/hotspots/hotspot_actions.h"

namespace {

constexpr int32_t kDigitBlank = 10;

constexpr const char* kActiveDigits[kNavWindowChars] = {"ACTIVE_0", "ACTIVE_1", "ACTIVE_2", "ACTIVE_3",
                                                        "ACTIVE_4"};
constexpr const char* kStandbyDigits[kNavWindowChars] = {"STBY_0", "STBY_1", "STBY_2", "STBY_3", "STBY_4"};

bool Is(const char* name, const char* hotspot) { return TextEqualNoCase(name, hotspot); }

int32_t DigitState(char c) { return c >= '0' && c <= '9' ? c - '0' : kDigitBlank; }

}  // namespace

CSPNAV::CSPNAV(CIO_NAV* navBlock, const char* name, int rateType, int phase)
    : CXEQ(name, nullptr, rateType, phase), CYRDCONT(name), block(navBlock) {
  TextCopy(panelName, name);
}

int CSPNAV::Run(int kind, double) {
  if (kind == XEQ_INITIALIZE) return Init();
  if (kind == XEQ_RUN) return Update();
  return 1;
}

int CSPNAV::Init() {
  OnClose();
  panel = YRDAstate().topPanel;
  return 1;
}

int32_t CSPNAV::OnOpen(int32_t x, int32_t y) {
  opened = active = 1;
  lastX = x;
  lastY = y;
  return 0;
}

int32_t CSPNAV::OnClose() {
  opened = active = 0;
  lastX = lastY = -1;
  return 0;
}

bool CSPNAV::Turn(const char* name, int32_t steps) {
  CIO_NAV& b = *block;
  if (Is(name, "TuneInnerDelta_Inc")) {
    b.innerCount = KnobCountPlus(b.innerCount, steps);
  } else if (Is(name, "TuneInnerDelta_Dec")) {
    b.innerCount = KnobCountPlus(b.innerCount, -int64_t{steps});
  } else if (Is(name, "TuneOuterDelta_Inc")) {
    b.outerCount = KnobCountPlus(b.outerCount, steps);
  } else if (Is(name, "TuneOuterDelta_Dec")) {
    b.outerCount = KnobCountPlus(b.outerCount, -int64_t{steps});
  } else {
    return false;
  }
  return true;
}

bool CSPNAV::OnHotspotDown(const char* name) {
  if (!block || !name) return false;
  if (Is(name, "Test")) {
    block->testButton = 1;
    return true;
  }
  if (Is(name, "Tfr")) {
    block->transferButton = 1;
    return true;
  }
  return Turn(name, 1);
}

bool CSPNAV::OnHotspotUp(const char* name) {
  if (!block || !name) return false;
  if (Is(name, "Test")) {
    block->testButton = 0;
    return true;
  }
  if (Is(name, "Tfr")) {
    block->transferButton = 0;
    return true;
  }
  return false;
}

bool CSPNAV::OnHotspotTurn(const char* name, int32_t steps) {
  // The wheel turns the knob whichever half it is over: up adds.
  if (!block || !name) return false;
  if (Is(name, "TuneInnerDelta_Inc") || Is(name, "TuneInnerDelta_Dec")) return Turn("TuneInnerDelta_Inc", steps);
  if (Is(name, "TuneOuterDelta_Inc") || Is(name, "TuneOuterDelta_Dec")) return Turn("TuneOuterDelta_Inc", steps);
  return false;
}

int32_t CSPNAV::Update() {
  panel = YRDAstate().topPanel;
  if (!panel || !block) return 1;
  const CIO_NAV& b = *block;
  struct Side {
    const char* const* digits;
    const char* text;
    const char* point;
    uint8_t lit;
  };
  const Side sides[2] = {{kActiveDigits, b.activeWindow, "LEFT_DECIMAL", b.activePoint},
                         {kStandbyDigits, b.standbyWindow, "RIGHT_DECIMAL", b.standbyPoint}};
  for (const Side& s : sides) {
    for (int i = 0; i < 3; ++i) YRDAelementSetState(panel, panelName, s.digits[i], DigitState(s.text[i]));
    YRDAelementSetState(panel, panelName, s.point, s.lit ? 1 : 0);
    for (int i = 3; i < kNavWindowChars; ++i)
      YRDAelementSetState(panel, panelName, s.digits[i], DigitState(s.text[i]));
  }
  return 1;
}
