/*
 * Clears its channel's view to pen 0 and draws no instrument in it. Initialise must run before
 * Draw, which returns early while the design size is zero.
 */
#include "deu/formats/att_dial/dial_set_format.h"

#include "deu/formats/att_dial/att_dial_constants.h"
#include "deu/formats/att_dial/att_dial_format.h"
#include "gfx/qsd.h"

int CDEUFMT_DIALSET::Initialise(double) {
  designWidth = designHeight = kAttDialDesignSize;
  return 1;
}

int CDEUFMT_DIALSET::Draw() {
  if (channel.name[0] == '\0' || !QSDsetView(channel.name, -998.0, -998.0)) return 1;
  const int width = QSDviewWidth(), height = QSDviewHeight();
  // Written as !(x > 0.0), the test also rejects a NaN design size before the divisions.
  if (width <= 0 || height <= 0 || !(designWidth > 0.0) || !(designHeight > 0.0)) return 1;
  QSDsetWindowScale(width / designWidth, height / designHeight);
  QSDsetTextScale(1.0, 1.0);
  CDEUFMT_ATTDIAL::SetPalette();
  QSDpenColor(0);
  QSDclearView();
  QSDsetOrigin(0.0, 0.0);
  QSDdrawView();
  return 1;
}
