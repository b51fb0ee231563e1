#pragma once
// The set-up the display-unit benchmarks share: the raster driver with a view
// of a display unit's draw region, and the navigation display drawn into it.
#include <benchmark/benchmark.h>

#include <string>

#include "deu/formats/nd/nd_format.h"
#include "gfx/qsd.h"
#include "raster_bench.h"

// A display word with a normal status.
inline CDWDOUBLE Word(double value) {
  CDWDOUBLE w;
  w.value = value;
  w.ssm = SSM_NO;
  return w;
}

// The raster driver with a `size` x `size` view named `view`; false, with the
// benchmark skipped, when there is no display or no driver.
inline bool OpenRasterView(benchmark::State& state, const char* view, int size) {
  if (!LoadRasterDriver(state)) return false;
  QSDcreateView(nullptr, view, 0, 0, size, size);
  return true;
}

// The navigation display set to draw into the 360 x 360 view `view`.
inline void ShowNdOn(CDEUFMT_ND& nd, const char* view) {
  nd.Dispatch(1, 0.1);
  nd.channel.SetName(view);
  nd.channel.configured = nd.channel.enabled = 1;
  nd.channel.width = nd.channel.height = 360;
  nd.channel.SetLevel(1.0);
}

// One navigation display frame: the update pass with no view, then the draw
// on display unit 2.
inline void RunNdFrame(CDEUFMT_ND& nd) {
  const std::string name = nd.channel.name;
  nd.channel.name[0] = '\0';
  nd.Dispatch(2, 0.1);
  nd.channel.SetName(name.c_str());
  nd.Dispatch(2, 0.0);
}
