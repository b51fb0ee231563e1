#include "deu/common/deu_format.h"

#include "gfx/qsd.h"
#include "snap/snap_transfer.h"

namespace {

// Units 1-6 per code; code 2 on unit 4 is never produced and routes nothing.
constexpr bool kAllowed[kDeuFormatCodes][kDeuUnits] = {
    {false, false, false, false, false, false},  // 0
    {true, true, true, true, true, true},        // 1
    {true, true, true, false, true, true},       // 2
    {true, true, false, false, true, true},      // 3 primary flight display
    {false, true, false, true, true, false},     // 4 navigation display
    {true, true, false, false, true, true},      // 5 attitude dials
    {true, true, false, false, true, true},      // 6 dial set
    {false, true, false, false, true, false},    // 7 map dials
    {false, true, true, true, true, false},      // 8 engine format 1
    {false, true, false, true, true, false},     // 9 engine format 2
    {false, true, true, true, true, false},      // 10 blank format
};

constexpr double kBlankDesignSize = 300.0;

}  // namespace

bool DEUcodeAllowed(int code, int unit) {
  if (code < 0 || code >= kDeuFormatCodes || unit < 1 || unit > kDeuUnits) return false;
  return kAllowed[code][unit - 1];
}

int CDEUFMT::Dispatch(int kind, double dt) {
  switch (kind) {
    case 0:
      return Terminate() ? 1 : 0;
    case 1:
      return Initialise(dt) ? 1 : 0;
    case 2: {
      const int updated = Update(dt) ? 1 : 0;
      const int drawn = Draw() ? 1 : 0;
      return updated & drawn;
    }
    default:
      return 1;
  }
}

int CDEUFMT_BLANK::Initialise(double) {
  designWidth = designHeight = kBlankDesignSize;
  return 1;
}

int CDEUFMT_BLANK::Update(double) { return 1; }

int CDEUFMT_BLANK::Terminate() { return 1; }

int CDEUFMT_BLANK::Draw() {
  // The redraw hook always agrees, so a drawable channel is cleared every time.
  if (!channel.enabled || channel.name[0] == '\0' || channel.width <= 0 || channel.height <= 0) return 1;
  if (!(designWidth > 0.0) || !(designHeight > 0.0)) return 1;
  QSDsetTextScale(1.0, 1.0);
  if (!QSDsetView(channel.name, -1000.0, -1000.0)) return 1;
  QSDsetWindowScale(channel.width / designWidth, channel.height / designHeight);
  QSDpenColor(0);
  QSDclearView();
  QSDsetOrigin(0.0, 0.0);
  QSDdrawView();
  return 1;
}

int CDEUFMT_BLANK::Snap() {
  SNAPtransfer(&designHeight, SNAP_DOUBLE, 8);
  SNAPtransfer(&designWidth, SNAP_DOUBLE, 8);
  return 1;
}
