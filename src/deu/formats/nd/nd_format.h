#pragma once
// CDEUFMT_ND: the navigation display. It derives the compass geometry from
// the selected mode, range and centring and draws one of four modes (map,
// approach, VOR, plan), each centred or expanded, as a fixed sequence of
// steps into the view of the display unit being drawn, in a 550 x 550 design
// space. Its input record is written by the unit's preparation every frame.
#include <cstdint>

#include "deu/common/deu_format.h"
#include "deu/common/nd_inputs.h"
#include "deu/draw/text_set.h"
#include "deu/formats/nd/nd_shapes.h"
#include "deu/formats/nd/nd_wx_picture.h"
#include "deu/map/map_labels.h"
#include "deu/map/map_projection.h"
#include "deu/map/map_symbol_nodes.h"
#include "gfx/qsd_types.h"
#include "lib/control_tables.h"

class CDEUFMT_ND : public CDEUFMT, public CDEUTEXT, public MapLabels {
 public:
  int Initialise(double dt) override { return Reset(dt); }
  int Update(double dt) override;
  int Draw() override { return DrawFrame(); }
  int Terminate() override { return 1; }
  bool TakesTrailer() const override { return true; }
  // Takes the record the unit prepared this frame.
  void Prepare(const DeuPreparedRecords& records) override;

  int Reset(double dt);
  int DrawFrame();
  void EndFrame() {}
  bool DrawMode();
  // The snapshot record: state values and the two timers.
  int Snap();

  // Drawing steps.
  void DrawCoursePointer();
  void DrawCourseDeviation();
  void DrawLocalizerDeviation();
  void DrawGlideslope();
  void DrawMapCompassRose();
  void DrawCompassRose();
  void DrawCompassArc();
  void DrawTrackBox();
  void DrawGroundSpeed();
  void DrawHeadingPointer();
  void DrawAltitudeRangeArc();
  // The altitude range arc's circle, when the arc is drawn this frame.
  bool AltitudeArc(QSD_POINT* centreOut, double* radius) const;
  // Whether a text box crosses the altitude range arc drawn this frame.
  bool CrossesAltitudeArc(double left, double top, double right, double bottom) const;
  void DrawNavSourceData();
  void DrawBearingData1();
  // Radar imagery of the map mode.
  void DrawSweepPicture();
  void DrawSweepMarks();
  void DrawWeather();
  // Texts and data blocks.
  void DrawMapOptionTexts();
  void DrawSideText();
  void DrawBearingData2();
  void DrawTrafficTexts();
  void DrawTrueAirspeed();
  void DrawVerticalDeviation();
  void DrawWaypointData();
  void DrawRadarTexts();
  void DrawFmcMessage();
  void DrawNavModeMismatch();
  void DrawSpare();
  // Clipping of the steps drawn inside the compass: the map area, the plan
  // rings' ellipse (MapRegion); stopped after the clipped steps.
  void StartMapClip();
  void StartPlanClip();
  void StopClip();
  // Sweep-picture upkeep: cleared on a range change, swept while the
  // position, heading and altitude are valid.
  int UpdateRadarPicture();
  void DrawRangeMarks();
  void DrawPlanRings();
  void DrawTrackLine();
  void DrawTrendVector();
  void DrawSelectedHeading();
  void DrawToFromIndicator();
  void DrawArcAircraftSymbol();
  void DrawRoseAircraftSymbol();
  void DrawBearingPointers();
  void DrawWind();
  void DrawTraffic();
  void DrawPlanAircraft();

  // The map step: the map's layers through the display's projection, with
  // the route data and profile points of its own.
  void DrawMap();
  void DrawRouteData();
  void DrawProfilePoints();
  void DrawRoutes();

  // The map's projection as the compass reads now: about the present
  // position (in plan mode the plan reference point), turned by mapUpHeading,
  // clipped to the compass square. MapPoint places through it, unless a
  // rotation is given; MapReferenceValid says whether it is usable.
  MapProjection Projection() const;
  bool MapReferenceValid() const;
  QSD_POINT MapPoint(double lat, double lon) const;
  QSD_POINT MapPoint(double lat, double lon, double rotation) const;

  // Map symbol lists: filled by the collectors, drawn and freed by the map's
  // symbol layer.
  void AddWaypoint(NDMapSymbolInput in);
  void AddNavaid(NDMapSymbolInput in);
  void AddAirport(NDMapAirportInput in);
  void CollectWaypoints();
  void CollectNavaids();
  void CollectRunways();
  void CollectAirports();
  void DrawWaypoints();
  void DrawNavaids();
  void DrawAirports();
  // Lines through geographic points: course lines through the tuned
  // stations, the fix page's fixes with rings and radials, the sensors'
  // positions with bearing lines from the stations.
  void DrawNavaidRadials();
  void DrawFixData();
  void DrawPositionData();

  // Every text of the display is drawn through this, in a font slot of the
  // display's text set; a test reads the texts here.
  // (PrintLabel formats into it.)
  void DrawLabel(double x, double y, int slot, double angle, int pens, int flags, const char* text) override;

  // The rotation that turns a symbol pointing up into the selected course
  // on the compass as it reads now.
  double CourseAngle() const;
  // The reference the compass shows at the top and whether it is usable.
  bool ReferenceUsable() const;
  double ReferenceHeading() const;
  // The rotation that keeps marks and labels on the track line while the
  // display is heading-up.
  double DriftRotation() const;

  uint8_t setupDone = 0;
  CTIMER monoTimer;
  uint8_t monochrome = 0;
  CTIMER refChangeTimer;
  uint8_t previousRefFlag = 0;
  uint8_t refChanged = 0;
  QSD_POINT designExtent{};
  uint8_t localizerBlinkOn = 0, mapBlinkOn = 0;
  double unitsPerNm = 0.0;
  double compassRadius = 0.0;
  double mapUpTrack = 0.0, mapUpHeading = 0.0;
  QSD_POINT sectorRadii{}, planRadii{};
  QSD_RECT clipRect{};
  QSD_POINT centre{};
  NdSymbols symbols;
  double lastRange = 0.0;
  CWXPICTURE wxPicture;
  NDInputs inputs{};
  uint8_t firstAltitudeDrawn = 0;
  // Heads of the map symbol lists; null outside the map step.
  CMAPSYMBOL* waypointList = nullptr;
  CMAPNAVAID* navaidList = nullptr;
  CMAPAIRPORT* airportList = nullptr;
  ~CDEUFMT_ND() override;
  // Deletes any list still present and clears the heads.
  void FreeMapLists();

 private:
  // The compass scale shared by the three compass steps: ticks from the
  // first to the last offset, every 5 degrees, in the look of one step.
  void DrawCompassScale(int firstOffset, int lastOffset, int kind);
  // The reference the compass reads and its status, held in 0..360.
  const CDWDOUBLE& CompassReference() const;
  void DrawFlag(const ShapeBuilder& box, double x, double y, int slot, const char* text, int flags = 0xa);
  void DrawTickShape(double length, double angle);
  void CreatePens();
  // One list of radar returns as a filled polygon.
  void DrawReturns(int list, int pen);
  void DrawRangeLabel(QSD_POINT at, double angle, const char* text);
  // A traffic without bearing as a line of text in its row, with its arrow.
  void DrawTrafficLine(const NDTrafficRecord& r, int row, int pen);
  // Spare saved values of the snapshot record.
  uint8_t spareFlags[4] = {};
  double spareDoubles[5] = {};
};
