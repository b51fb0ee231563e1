/*
 * Turns hotspot events into writes to I/O block fields by way of the bound rows. Run sends the
 * frame kinds to Init and Frame, which both fetch the top panel before Show can use it. The
 * hotspot calls look up their row with Find, and the row's action decides which events it answers.
 */
#include "io/panel_client.h"

#include <cstring>

#include "exec/fixed_text.h"
#include "io/cio_mcp.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/hotspots/hotspot_actions.h"

// A one-byte field reads as 0 to 255, never negative.
int32_t BlockField::Get() const {
  if (bytes_ == 1) return *at_;
  int32_t v = 0;
  std::memcpy(&v, at_, sizeof v);
  return v;
}

// A one-byte field keeps the low eight bits only, so 256 is stored as 0.
void BlockField::Set(int32_t value) const {
  if (bytes_ == 1) {
    *at_ = static_cast<uint8_t>(value);
    return;
  }
  std::memcpy(at_, &value, sizeof value);
}

PanelClient::PanelClient(const char* name, int rateType, int phase)
    : CXEQ(name, nullptr, rateType, phase), CYRDCONT(name) {
  TextCopy(panelName, name);
}

int PanelClient::Run(int kind, double dt) {
  if (kind == XEQ_INITIALIZE) return Init();
  if (kind == XEQ_RUN) return Frame(dt);
  return 1;
}

// Init also resets the opening state, so the last position is back at -1, -1.
int PanelClient::Init() {
  OnClose();
  panel = YRDAstate().topPanel;
  return 1;
}

int PanelClient::Frame(double) {
  panel = YRDAstate().topPanel;
  return Update();
}

int32_t PanelClient::OnOpen(int32_t x, int32_t y) {
  opened = active = 1;
  lastX = x;
  lastY = y;
  return 0;
}

int32_t PanelClient::OnClose() {
  opened = active = 0;
  lastX = lastY = -1;
  return 0;
}

// The first matching row wins, so a second row for the same hotspot would never be reached.
const HotspotRow* PanelClient::Find(const char* name) const {
  if (!name) return nullptr;
  for (const HotspotRow& r : rows_)
    if (TextEqualNoCase(name, r.hotspot)) return &r;
  return nullptr;
}

bool PanelClient::OnHotspotDown(const char* name) {
  const HotspotRow* r = Find(name);
  if (!r) return false;
  switch (r->action) {
    case HotspotAction::kHold:
      r->field.Set(1);
      break;
    case HotspotAction::kSet:
      r->field.Set(r->value);
      break;
    case HotspotAction::kStep:
      r->field.Set(KnobCountPlus(r->field.Get(), r->value));
      break;
  }
  return true;
}

// Set and step rows act on the press alone; their release returns false and leaves the field as it
// is.
bool PanelClient::OnHotspotUp(const char* name) {
  const HotspotRow* r = Find(name);
  if (!r || r->action != HotspotAction::kHold) return false;
  r->field.Set(0);
  return true;
}

// The notches carry their own sign and the row's value is not used: on a half whose press counts
// -1, a wheel turn of +2 still passes +2.
bool PanelClient::OnHotspotTurn(const char* name, int32_t notches) {
  const HotspotRow* r = Find(name);
  if (!r || r->action != HotspotAction::kStep) return false;
  r->field.Set(KnobCountPlus(r->field.Get(), notches));
  return true;
}

void PanelClient::Show(const char* element, int32_t state) const {
  YRDAelementSetState(panel, panelName, element, state);
}
