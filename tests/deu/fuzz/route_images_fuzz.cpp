// Fuzz entry of the navigation display's route: any bytes as the FMC's route
// images (their counts and flags first), copied into the map leg lists as
// the input stage does and drawn in the map and plan modes at a range and
// about a present position the input chooses.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "blocks/fms/fmc_output.h"
#include "deu/common/deu_map_lists.h"
#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "fuzz_support.h"

namespace {

CDWDOUBLE Word(double value) {
  CDWDOUBLE w;
  w.value = value;
  w.ssm = SSM_NO;
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDriver();
  FuzzBytes in(data, size);
  const auto mode = in.Take<uint8_t>();
  const auto range = in.Take<uint8_t>();
  const auto lat = in.Take<float>(), lon = in.Take<float>(), heading = in.Take<float>();
  auto fmc = std::make_unique<FmcOutputBlock>();
  in.Into(fmc->routeImageCounts, sizeof fmc->routeImageCounts);
  in.Into(fmc->routeImageFlags, sizeof fmc->routeImageFlags);
  in.Into(fmc->routeImages, sizeof fmc->routeImages);
  auto maps = std::make_unique<DeuMapInputs>();
  DEUcopyMapLegLists(fmc.get(), maps.get());

  auto nd = std::make_unique<CDEUFMT_ND>();
  nd->Dispatch(1, 0.1);
  nd->channel.SetName("ND");
  nd->channel.configured = nd->channel.enabled = 1;
  nd->channel.width = nd->channel.height = kFuzzViewSize;
  nd->channel.SetLevel(1.0);
  NDInputs& r = nd->inputs;
  r.displayPowered = 1;
  r.mode = mode % 2 ? kNdModePlan : kNdModeMap;
  r.centred = mode / 2 % 2;
  r.trackUp = 1;
  static const int32_t kRanges[] = {5, 10, 20, 40, 80, 160, 320, 640};
  r.rangeNm.value = kRanges[range % 8];
  r.rangeNm.ssm = SSM_NO;
  r.headingReference = r.magneticHeading = r.trueHeading = Word(heading);
  r.trackReference = r.magneticTrack = r.trueTrack = Word(heading);
  r.groundSpeed = Word(250.0);
  r.presentLat = r.planRefLat = Word(lat);
  r.presentLon = r.planRefLon = Word(lon);
  r.showRouteData = r.showStations = r.showWaypoints = r.showAirports = 1;
  r.mapLists = maps.get();
  for (int frame = 0; frame < 2; ++frame) {
    nd->channel.name[0] = '\0';
    nd->Dispatch(2, 0.1);
    nd->channel.SetName("ND");
    nd->Dispatch(2, 0.0);
  }
  FuzzDriverClear();
  return 0;
}
