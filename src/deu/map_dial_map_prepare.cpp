// The heading/map dial's map-layer inputs, taken once a frame from its
// prepared record (which holds the navigation display's map fields) and the
// unit's second map lists.
#include "deu/cseideu.h"

void CSEIDEU::PrepareMapDialMap() {
  const MapDialInputs& m = mapDialInputs;
  MapDialMapInputs& out = mapDialMap;
  out.lists = mapInputs[1].get();
  for (int i = 0; i < kMapDialReferenceFixes; ++i) out.fixes[i] = m.fixRecords[i];
  for (int i = 0; i < kMapDialNamedMarkers; ++i) out.namedMarkers[i] = m.profilePoints[i];
  out.markedPoints = m.profileMarks;
  out.numberedPoints = m.profileLevels;
  out.transitionAltitude = m.transitionAltitude;
  out.positionA = m.inertialPosition;
  out.positionB = m.gpsPosition;
  out.courseLines = options.flag[36];
  out.routeData = m.showRouteData;
  out.positions = m.showPosition;
}
