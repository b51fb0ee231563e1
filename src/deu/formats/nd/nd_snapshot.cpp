// The navigation display's snapshot record: its flags, a few values and its
// two timers. The input record, text set, shapes and channel are not saved;
// the next frame renews them. The font set-up is not saved either: a restore
// never marks fonts as set up that this program has not set up.
#include "deu/formats/nd/nd_format.h"
#include "snap/snap_transfer.h"

int CDEUFMT_ND::Snap() {
  auto flag = [](uint8_t* p) { SNAPtransfer(p, SNAP_FLAGS, 1); };
  auto dbl = [](double* p) { SNAPtransfer(p, SNAP_DOUBLE, 8); };
  if (SnapVersion > 7) {
    flag(&spareFlags[3]);
    flag(&monochrome);
  }
  flag(&spareFlags[0]);
  flag(&spareFlags[1]);
  flag(&previousRefFlag);
  flag(&localizerBlinkOn);
  flag(&refChanged);
  flag(&spareFlags[2]);
  flag(&mapBlinkOn);
  if (SnapVersion < 2) SNAPtransfer(nullptr, SNAP_FLAGS, 1);
  dbl(&compassRadius);
  dbl(&unitsPerNm);
  dbl(&spareDoubles[4]);
  dbl(&lastRange);
  dbl(&spareDoubles[0]);
  dbl(&centre.x);
  dbl(&centre.y);
  dbl(&mapUpHeading);
  dbl(&mapUpTrack);
  dbl(&spareDoubles[1]);
  dbl(&spareDoubles[2]);
  dbl(&spareDoubles[3]);
  if (SnapVersion > 7) monoTimer.Snap();
  refChangeTimer.Snap();
  return 1;
}
