// Where a latitude and longitude stand on the navigation display's map: about
// the present position, or on the plan map about its reference point (the
// point the plan map is centred on), so the route, the symbols and the
// aircraft all stand in one frame.
#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "gfx/qsd.h"

bool CDEUFMT_ND::MapReferenceValid() const {
  if (inputs.rangeNm.value <= 0 || compassRadius <= 0.0) return false;
  if (inputs.mode == kNdModePlan) return inputs.planRefLat.IsNO() && inputs.planRefLon.IsNO();
  return inputs.presentLat.IsNO() && inputs.presentLon.IsNO();
}

QSD_POINT CDEUFMT_ND::MapPoint(double lat, double lon) const { return MapPoint(lat, lon, mapUpHeading); }

QSD_POINT CDEUFMT_ND::MapPoint(double lat, double lon, double rotation) const {
  const bool plan = inputs.mode == kNdModePlan;
  const double refLat = plan ? inputs.planRefLat.value : inputs.presentLat.value;
  const double refLon = plan ? inputs.planRefLon.value : inputs.presentLon.value;
  QSD_POINT p{centre.x, centre.y};
  // A range that is not positive never comes from the panel; nothing moves off the centre then.
  if (inputs.rangeNm.value <= 0) return p;
  QSDmapPoint(refLat, refLon, lat, lon, &p.x, &p.y, compassRadius, centre.x, centre.y,
              static_cast<double>(inputs.rangeNm.value), rotation);
  return p;
}
