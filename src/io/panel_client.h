#pragma once
// PanelClient: what every on-screen panel client shares. It is a module (its
// Run takes the frame kinds) and a client of its named panel: it keeps the
// panel's opening state, finds the panel library's top panel, and turns
// hotspot presses, releases and wheel turns into changes of its I/O block's
// fields through a table of hotspot rows. A client with behaviour a row
// cannot say overrides the hotspot calls and falls back on the table.
#include <cstdint>
#include <vector>

#include "exec/cxeq.h"
#include "windows/cyrd/cyrdcont.h"

struct YRDA_PANEL;

// A field of a packed I/O block: its bytes and their count (1 or 4). Fields
// are read and written by copying their bytes, never through a typed pointer,
// since a packed field need not be aligned.
class BlockField {
 public:
  static BlockField Byte(uint8_t* at) { return BlockField(at, 1); }
  // A 32-bit integer field, given as &block.field (a packed member's address
  // passed on without dereferencing).
  static BlockField Word(void* at) { return BlockField(static_cast<unsigned char*>(at), 4); }

  int32_t Get() const;
  void Set(int32_t value) const;

 private:
  BlockField(unsigned char* at, uint8_t bytes) : at_(at), bytes_(bytes) {}
  unsigned char* at_;
  uint8_t bytes_;
};

// What a hotspot does to its field: the cockpit panels' kinds. A client
// with kinds of its own (the instructor station's pulses, toggles and
// commands) overrides the hotspot calls and uses Find for its rows.
enum class HotspotAction : uint8_t {
  kHold,  // a push button: 1 while pressed, 0 on release
  kSet,   // a switch position: a press sets the row's value
  kStep,  // a knob half: a press adds the row's value (+1 or -1) to a count,
          // the wheel over either half adds its notches (up adds)
};

struct HotspotRow {
  const char* hotspot;  // letter case ignored
  HotspotAction action;
  BlockField field;
  int32_t value = 0;  // kSet: the position; kStep: the press's direction
};

class PanelClient : public CXEQ, public CYRDCONT {
 public:
  PanelClient(const char* panelName, int rateType, int phase);

  // Kind 1 Init, kind 2 Frame; others 1.
  int Run(int kind, double dt) override;
  // Closed, and the panel library's top panel taken; 1.
  virtual int Init();
  // One frame: the top panel taken anew, then Update.
  virtual int Frame(double dt);

  int32_t OnOpen(int32_t x, int32_t y) override;
  int32_t OnClose() override;
  // Through the hotspot rows; false for a hotspot no row names.
  bool OnHotspotDown(const char* hotspotName) override;
  bool OnHotspotUp(const char* hotspotName) override;
  bool OnHotspotTurn(const char* hotspotName, int32_t notches) override;

  // An element of this panel (under the top panel) set to a picture state.
  void Show(const char* element, int32_t state) const;

  // The hotspot rows the client binds.
  const std::vector<HotspotRow>& BoundRows() const { return rows_; }

  uint8_t opened = 0, active = 0;
  int32_t lastX = -1, lastY = -1;
  YRDA_PANEL* panel = nullptr;  // the panel library's top panel
  char panelName[50] = {};

 protected:
  // The client's rows, given once its block is known.
  void Bind(std::vector<HotspotRow> rows) { rows_ = std::move(rows); }
  const HotspotRow* Find(const char* hotspotName) const;

 private:
  std::vector<HotspotRow> rows_;
};
