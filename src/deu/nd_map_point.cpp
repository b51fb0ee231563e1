// Where a geographic point lies on the navigation display's map. The map
// mode places everything about the present position; the plan mode about
// its plan reference point, the point the plan map is centred on, so the
// route, the symbols and the aircraft all stand in one frame.
#include "deu/nd_constants.h"
#include "deu/nd_format.h"
#include "gfx/qsd.h"

bool CDEUFMT_ND::MapReferenceValid() const {
  const NDInputs& in = inputs;
  if (in.mode == kNdModePlan) return in.planRefLat.IsNO() && in.planRefLon.IsNO();
  return in.presentLat.IsNO() && in.presentLon.IsNO();
}

QSD_POINT CDEUFMT_ND::MapPoint(double lat, double lon) const { return MapPoint(lat, lon, mapUpHeading); }

QSD_POINT CDEUFMT_ND::MapPoint(double lat, double lon, double rotation) const {
  const NDInputs& in = inputs;
  const bool plan = in.mode == kNdModePlan;
  const double refLat = plan ? in.planRefLat.value : in.presentLat.value;
  const double refLon = plan ? in.planRefLon.value : in.presentLon.value;
  QSD_POINT p{centre.x, centre.y};
  // A range that is not positive never comes from the panel; nothing moves off the centre then.
  if (in.rangeNm.value <= 0) return p;
  QSDmapPoint(refLat, refLon, lat, lon, &p.x, &p.y, compassRadius, centre.x, centre.y,
              static_cast<double>(in.rangeNm.value), rotation);
  return p;
}
