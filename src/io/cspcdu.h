#pragma once
// CSPCDU: the on-screen CDU. A press on a key hotspot of its panel puts the
// key's code into the CDU block; every frame it applies the block's display
// records to its screen image, draws that image into a graphics view over the
// panel's "CDU" draw region and shows the five annunciator lamps.
#include <cstdint>

#include "io/cdu_key_codes.h"
#include "io/cdu_screen_image.h"
#include "io/panel_client.h"
#include "io/panel_names/cdu_names.h"

class CIO_CDU;

// The panel's names (docs/cdu-panel.md).
constexpr const char* kCduPanelName = cdu_names::kPanel_CDUL;
constexpr const char* kCduDrawRegion = cdu_names::kCDU;
constexpr const char* kCduLampExecName = cdu_names::kEXEC;
constexpr const char* kCduLampCallName = cdu_names::kCALL;
constexpr const char* kCduLampThirdName = cdu_names::kFAIL;
constexpr const char* kCduLampMsgName = cdu_names::kMSG;
constexpr const char* kCduLampOffsetName = cdu_names::kOFFSET;

// The screen rectangle (design units) of a panel without a "CDU" region.
constexpr float kCduDefaultScreenX = 37;
constexpr float kCduDefaultScreenY = 26;
constexpr int32_t kCduDefaultScreenWidth = 219;
constexpr int32_t kCduDefaultScreenHeight = 169;

// Divides both character sizes: 24 large characters then fill about four
// fifths of the screen width, and a large character about nine tenths of a
// row's height.
constexpr double kCduTextScale = 9.0;

// Frames CLR must stay pressed before its held code is written.
constexpr int32_t kCduClrHoldFrames = 10;

// Pens of the 16 colour codes of an attribute byte, and the colours the CDU
// gives its pens (docs/cdu-panel.md).
extern const uint8_t kCduColourPens[16];
struct CduPenColour {
  int32_t pen, red, green, blue;
};
extern const CduPenColour kCduPens[15];

class CSPCDU : public PanelClient {
 public:
  CSPCDU(CIO_CDU* block, const char* panelName, int rateType, int phase);

  int Run(int kind, double dt) override;
  int Init() override;
  int Frame(double dt = 0.0) override;
  void DecodeStream();
  // Draws the screen image into the view; 1.
  int Draw(void* window, int32_t x, int32_t y, float xFactor, float yFactor);

  int32_t OnClose() override;
  bool OnHotspotDown(const char* hotspotName) override;
  bool OnHotspotUp(const char* hotspotName) override;
  // Shows the lamps; 1.
  int32_t Update() override;

  CduScreenImage screen;  // its graphics view is named after the panel
  int32_t clrHoldCount = 0;
  float screenX = 0, screenY = 0;  // design units of the panel
  int32_t screenWidth = 0, screenHeight = 0;
  double rowHeight = 0, cellWidth = 0;
  double normalSize = 0, largeSize = 0;
  double largeScaleX = 1, largeOriginX = 0;  // large characters' narrowing and left edge in the cell
  int32_t columns = kCduScreenColumns;
  CIO_CDU* block;

 private:
  // Makes the view for the factors the panel is drawn at.
  void MakeView(double xFactor, double yFactor);
  // Keys pressed since the model last published: the first waits in the
  // block, the rest here, so keys tapped within one frame are all taken.
  void TakeKey(CduKeyCode code);
  void NextQueuedKey();
  static constexpr int kKeyQueueSize = 16;
  bool m_keyWaiting = false;  // the block's code was pressed in this frame
  bool m_clrHeld = false;     // CLR is down (its repeats do not restart the hold)
  CduKeyCode m_keyQueue[kKeyQueueSize] = {};
  int m_keysQueued = 0;
  double m_viewXFactor = 0, m_viewYFactor = 0;  // factors the view was made for
};
