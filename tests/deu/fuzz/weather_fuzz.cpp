// Fuzz entry of the navigation display's weather: any bytes as the radar's
// four return lists (counts, distances and bearings), drawn in each mode at
// a range the input chooses.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "deu/nd_rules.h"
#include "fuzz_support.h"

// Turns one fuzz input into a navigation display record and dispatches it. The leading bytes
// choose mode, range and heading, and what follows fills the four radar lists. The channel is set
// up before the record is filled, and two frames then run on that same record, each dispatching
// once with an empty channel name and once as "ND".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDriver();
  FuzzBytes in(data, size);
  const auto mode = in.Take<uint8_t>();
  const auto range = in.Take<uint8_t>();
  const auto heading = in.Take<double>();
  auto nd = std::make_unique<CDEUFMT_ND>();
  nd->Dispatch(1, 0.1);
  nd->channel.SetName("ND");
  nd->channel.configured = nd->channel.enabled = 1;
  nd->channel.width = nd->channel.height = kFuzzViewSize;
  nd->channel.SetLevel(1.0);
  NDInputs& r = nd->inputs;
  r.displayPowered = 1;
  // One byte carries several choices: 29 gives mode 1 (29 % 4), centred (7 % 2), track up (3 % 2)
  // and radar text 1 (1 % 3).
  r.mode = mode % 4;
  r.centred = mode / 4 % 2;
  r.trackUp = mode / 8 % 2;
  r.headingUp = !r.trackUp;
  static const int32_t kRanges[] = {5, 10, 20, 40, 80, 160, 320, 640};
  r.rangeNm.value = kRanges[range % 8];
  r.rangeNm.ssm = SSM_NO;
  CDWDOUBLE h;
  h.value = heading;
  h.ssm = SSM_NO;
  r.headingReference = r.magneticHeading = r.trueHeading = h;
  r.trackReference = r.magneticTrack = r.trueTrack = h;
  r.ecpByte53 = 1;
  std::snprintf(r.radarModeText, sizeof r.radarModeText, "%s", kNdRadarModeTexts[mode / 16 % 3]);
  r.radarModeStatus = SSM_NO;
  for (NDRadarList& list : r.radarPolygons) {
    // Taken unbounded: the count may be negative or exceed the arrays' slots.
    list.count = in.Take<int32_t>();
    in.Into(list.distance, sizeof list.distance);
    in.Into(list.bearing, sizeof list.bearing);
  }
  for (int frame = 0; frame < 2; ++frame) {
    nd->channel.name[0] = '\0';
    nd->Dispatch(2, 0.1);
    nd->channel.SetName("ND");
    nd->Dispatch(2, 0.0);
  }
  FuzzDriverClear();
  return 0;
}
