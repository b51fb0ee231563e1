#pragma once
// CDEUFMT_MAPDIAL: the heading/map dial (format code 7). Beside its two round
// instruments it draws a heading scale with the map, course and deviation
// displays, traffic and weather returns in four modes (map, approach, VOR,
// plan), centred or expanded, in a 300 x 300 design space and a 583 x 550
// map space. Its input block is written by the unit every frame.
#include <cstdint>
#include <memory>

#include "deu/common/deu_format.h"
#include "deu/formats/map_dial/map_dial_block.h"
#include "deu/formats/map_dial/map_dial_layout.h"
#include "deu/formats/map_dial/map_dial_map_inputs.h"
#include "deu/map/map_projection.h"

struct MapDialSymbolPool;

class CDEUFMT_MAPDIAL : public CDEUFMT {
 public:
  int Initialise(double dt) override { return InitLayout(dt); }
  int Update(double dt) override;
  int Draw() override;
  int Terminate() override { return 1; }
  // Takes the block the unit mapped this frame.
  void Prepare(const DeuPreparedRecords& records) override;

  int InitLayout(double dt);
  void PostDraw() {}

  // Design-space and map-space elements, each drawn in the space its mode gives it.
  void DrawAircraftSymbol();
  void DrawAircraftOutline();
  void DrawHeadingReadout();
  void DrawCentredMapRose();
  void DrawCentredRose();
  void DrawExpandedRose();
  void DrawHeadingPointer();
  void DrawTrackMarker();
  void DrawSelectedHeadingBug();
  void DrawTrackLine();
  void DrawTrendVector();
  void DrawAltitudeArc();
  void DrawRangeMarks();
  void DrawPlanLabels();
  void DrawPlanRings();
  void DrawMapFlag();
  void DrawCoursePointer();
  void DrawCourseDeviation();
  void DrawLocalizerDeviation();
  void DrawToFrom();
  void DrawGlideslope();
  void DrawPathDeviation();
  void DrawBearingPointers();
  void DrawNavReceiverTexts();
  void DrawGroundSpeed();
  void DrawTrueAirspeed();
  void DrawWind();
  void DrawTimeAndDistance();
  void DrawMapOptionLabels();
  void DrawPlanLabel();
  void DrawLayerAnnunciations();
  void DrawRadarAnnunciations();
  void DrawFmcMessage();
  void DrawMapAnnunciationA();
  void DrawMapAnnunciationB();
  void DrawNavAnnunciation();
  void DrawTraffic();
  void DrawWeather();
  void DrawPlanPosition();

  // The map layers (modes 0 and 3), each placed through Projection(): the
  // symbol lists (built, drawn and emptied in one frame), routes with their
  // holds and course reversals, course lines, fixes, sensor positions and
  // station lines, point markers and route data, then the map annunciations.
  void DrawMapSymbols();
  void BuildFixSymbols();
  void BuildNavaidSymbols();
  void BuildRunwaySymbols();
  void BuildAirportSymbols();
  void DrawFixSymbols();
  void DrawNavaidSymbols();
  void DrawAirportSymbols();
  void DrawRoutes();
  void DrawCourseLines();
  void DrawFixes();
  void DrawStationRadials();
  void DrawPointMarkers();
  void DrawRouteData();
  // The map's reference, centre, radius, range, rotations and clip square.
  MapProjection Projection() const;

  // Every text of the format goes out through this (a test reads them here):
  // at (x, y) with the origin there, size, turned by angle.
  virtual void DrawText(double x, double y, double size, double angle, const char* text);

  // Sizes.
  double designWidth = 0.0, designHeight = 0.0, mapSpaceWidth = 0.0, mapSpaceHeight = 0.0;
  // Derived state.
  uint8_t warningOn = 0;
  double warningTimer = 0.0;
  uint8_t readoutBoxOn = 0;
  double readoutBoxTimer = 0.0;
  double mapScale = 0.0;  // map units per NM
  uint8_t vertDevPointerOn = 0;
  double vertDevPointerTimer = 0.0;
  uint8_t latDevPointerOn = 0;
  double latDevPointerTimer = 0.0;
  double mapRadius = 0.0;
  double displayUpAngle = 0.0;
  double mapRotation = 0.0;
  uint8_t symbolBlinkOn = 1;
  double symbolBlinkTimer = 0.0;

  // The pixel size of the view being drawn.
  double viewWidth = 0.0, viewHeight = 0.0;
  MapDialLayout layout;
  MapDialBlock inputs;
  MapDialMapInputs mapInputs;
  // The symbol lists' nodes: a bounded pool, taken when first drawn; without
  // one no symbol is drawn.
  std::shared_ptr<MapDialSymbolPool> symbolPool;

 private:
  void UpdateSide();
  void UpdateGeometry();
  void DrawMode();
  void ToMapSpace();
  void StartClip(const QSD_RECT& r);
  void StartPlanClip();
  void DrawShape(const MapDialShape& s, double x, double y, double angle = 0.0) const;
  // The design-space offset of the heading/map dial's elements.
  double Ox() const { return layout.dialPairOffset.x; }
  double Oy() const { return layout.dialPairOffset.y; }
  bool Centred() const { return inputs.centredFormat != 0; }
  // The orientation reference (heading in heading-up, else track).
  const CDWDOUBLE& Reference() const { return inputs.headingUp ? inputs.heading : inputs.track; }
  bool OrientationValid() const;
  // The range, when it can divide.
  bool RangeUsable() const { return inputs.mapRange > 0; }
  void Printf(double x, double y, double size, const char* format, ...);
  void DrawDeviation(const CDWDOUBLE& deviation, int pen, bool dots);
  double CourseTurn(bool* drawable) const;
  const char* RangeText(double nm) const;
};
