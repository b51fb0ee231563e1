/*
 * Finds sliders by panel and slider name and hands new values to YRDAsliderDraw, which draws and
 * stores them. Setting a value searches under the caller's root, while showing and hiding work
 * under the library's top panel and touch only the hidden flag that the next draw reads.
 */
#include "windows/yrda/draw/sliders.h"

#include "exec/fixed_text.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/draw/slider_draw.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"

int32_t YRDAfindSliderIndex(YRDA_PANEL* root, const char* panelName, const char* sliderName) {
  YRDA_PANEL* p = root ? YRDAfindPanel(root, panelName) : nullptr;
  if (!p || !sliderName) return -1;
  for (int32_t i = 0; i < p->sliderCount; ++i)
    if (TextEqualNoCase(TextView(p->sliders[i].name), sliderName)) return i;
  return -1;
}

int32_t YRDAsliderSetValueAt(YRDA_PANEL* root, const char* panelName, int32_t index, float value,
                             uint8_t force) {
  YRDA_PANEL* p = root ? YRDAfindPanel(root, panelName) : nullptr;
  if (!p || index < 0 || index >= p->sliderCount) return 0;
  YRDA_SLIDER& s = p->sliders[index];
  // The draw stores the value, so the same value in the next call is skipped. A change of the
  // hidden flag does not count as a change here: after YRDAsliderShow an unchanged value needs
  // force or a repaint to appear.
  if (force || s.value != value || YRDAstate().repaint) YRDAsliderDraw(&s, p, value, 1);
  return 1;
}

int32_t YRDAsliderSetValue(YRDA_PANEL* root, const char* panelName, const char* sliderName, float value,
                           uint8_t force) {
  const int32_t i = YRDAfindSliderIndex(root, panelName, sliderName);
  return i < 0 ? 0 : YRDAsliderSetValueAt(root, panelName, i, value, force);
}

int32_t YRDAsliderShow(const char* panelName, const char* sliderName, uint8_t show) {
  YRDA_SLIDER* s = YRDAfindSlider(YRDAstate().topPanel, panelName, sliderName);
  if (!s) return 0;
  s->hidden = show ? 0 : 1;
  return 1;
}

int32_t YRDAsliderIsShown(const char* panelName, const char* sliderName) {
  const YRDA_SLIDER* s = YRDAfindSlider(YRDAstate().topPanel, panelName, sliderName);
  return s && !s->hidden && s->trackKind != 'N' ? 1 : 0;
}
