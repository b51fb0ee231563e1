/*
 * Fills the navigation display's symbol set: shapes for waypoints, stations, airports, aircraft
 * positions and traffic, along with the label offsets, fonts and text tables that go with them.
 * One build step does it all and draws nothing; the results stay in the object's members.
 * Composite symbols are made by appending finished parts, so a part has to be complete before it
 * is used.
 */
#include "deu/formats/nd/nd_shapes.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr double kSymbolScale = 1.5;  // the map symbols' base values are drawn this much larger

}  // namespace

// Each shape is cleared before it is filled, so building again replaces the contents instead of
// adding to them.
void NdSymbols::Build() {
  const double k = kSymbolScale;
  // Map symbols first, with their tables.
  waypointShape.Clear().Line({{0, -7 * k},
                              {2 * k, -2 * k},
                              {7 * k, 0},
                              {2 * k, 2 * k},
                              {0, 7 * k},
                              {-2 * k, 2 * k},
                              {-7 * k, 0},
                              {-2 * k, -2 * k},
                              {0, -7 * k}});
  // The first point is repeated at the end to close the outline, as no closing argument is passed
  // here. The scale makes 7 into 10.5.
  triangleShape.Clear().Line({{-7 * k, 7 * k}, {0, -7 * k}, {7 * k, 7 * k}, {-7 * k, 7 * k}});
  circleShape.Clear().Ellipse({0, 0}, {4 * k, 4 * k});
  waypointLabelOffset = {10, 10};
  waypointLabelFont = 1;
  // These constants go in as they are, without the factor k that the neighbouring points carry.
  const double d = kNdStationD, e = kNdStationE, f = kNdStationF, g = kNdStationG, p = kNdStationP,
               q = kNdStationQ, r = kNdStationR, s = kNdStationS, t = kNdStationT;
  stationShape1.Clear().Line({{-7 * k, 0}, {d, e}, {f, e}, {7 * k, 0}, {f, g}, {d, g}, {-7 * k, 0}});
  stationShape2.Clear().Line({{-7 * k, 0},
                              {-15, p},
                              {q, r},
                              {d, e},
                              {f, e},
                              {s, r},
                              {15, p},
                              {7 * k, 0},
                              {f, g},
                              {f, t},
                              {d, t},
                              {d, g},
                              {-7 * k, 0}});
  // Shape 2 leaves out three of the six sides of shape 1; adding them here shows the full hexagon
  // inside the outline. Shape 2 must be built first, since its contents are appended.
  stationShape3.Clear()
      .Append(stationShape2)
      .Line({{-7 * k, 0}, {d, e}})
      .Line({{f, e}, {7 * k, 0}})
      .Line({{d, g}, {f, g}});
  navaidLabelOffset = {16, 6};
  navaidLabelFont = 1;
  airportShape.Clear().Ellipse({0, 0}, {9, 9});
  airportIdentOffset = {14, 12};
  runwayIdentOffset = {14, 23};
  airportLabelFont = 1;
  runwayShape.Clear().Ellipse({0, 0}, {12, 12}).Line({{0, -3}, {0, -10}});
  fmcAirportShape.Clear().Ellipse({0, 0}, {9, 9});
  fmcAirportIdentOffset = {12, 12};
  fmcAirportTagOffset = {-3, -5};
  fmcAirportIdentFont = 1;
  fmcAirportTagFont = 0;  // never set: the tag prints in slot 0
  positionLabelFont = 1;
  profilePointRadii = {6, 6};
  profilePointFont = 1;
  radialLabelDistance = 20;
  radialGap = 20;
  fixLabelFont = 1;
  // Two x, y pairs with the same values as kNdRouteDataFirst and kNdRouteDataSecond. The copy
  // takes its length from this array, so routeDataLayout must hold at least four values.
  const double layout[] = {10, 25, 10, 40};
  std::copy(std::begin(layout), std::end(layout), routeDataLayout);

  positionStarShape.Clear()
      .Pen(15)
      .Line({{0, 0}, {0, -10}})
      .Line({{0, 0}, {10, -3}})
      .Line({{0, 0}, {6, 8}})
      .Line({{0, 0}, {-10, -3}})
      .Line({{0, 0}, {-6, 8}});
  positionRingShape.Clear()
      .Pen(15)
      .Ellipse({0, 0}, {6, 6})
      .Line({{6, 0}, {9, 0}})
      .Line({{12, -6}, {9, 0}, {12, 6}})
      .Line({{-6, 0}, {-9, 0}})
      .Line({{-12, -6}, {-9, 0}, {-12, 6}});

  // Traffic symbols: each kind plain, with a downward and with an upward arrow on its right.
  ShapeBuilder down, up;
  // The arrows stand at x = 12, clear of the bodies, which reach 6 to the right.
  down.Line({{12, -6}, {12, 6}}).Line({{10, 4}, {12, 6}, {14, 4}});
  up.Line({{12, -6}, {12, 6}}).Line({{10, -4}, {12, -6}, {14, -4}});
  // The body goes in first and brings the pen, so the arrow appended after it takes the same
  // colour. A downBody replaces the body in the downward variant alone.
  const auto kind = [&](ShapeBuilder* arrowDown, ShapeBuilder* arrowUp, ShapeBuilder* plain,
                        const ShapeBuilder& body, const ShapeBuilder* downBody) {
    plain->Clear().Append(body);
    arrowDown->Clear().Append(downBody ? *downBody : body).Append(down);
    arrowUp->Clear().Append(body).Append(up);
  };
  ShapeBuilder ra, ta, proximate, other, otherOutline;
  ra.Pen(4).Fill({{-6, -6}, {6, -6}, {6, 6}, {-6, 6}});
  ta.Pen(14).FilledEllipse({0, 0}, {6, 6});
  proximate.Pen(15).Fill({{0, -6}, {6, 0}, {0, 6}, {-6, 0}});
  other.Pen(15).Fill({{0, -6}, {6, 0}, {0, 6}, {-6, 0}, {0, -6}});
  otherOutline.Pen(15).Line({{0, -6}, {6, 0}, {0, 6}, {-6, 0}, {0, -6}});
  kind(&raShapeArrowDown, &raShapeArrowUp, &raShape, ra, nullptr);
  kind(&taShapeArrowDown, &taShapeArrowUp, &taShape, ta, nullptr);
  kind(&proximateShapeArrowDown, &proximateShapeArrowUp, &proximateShape, proximate, nullptr);
  // Here the downward variant gets the outline, while the plain and upward ones stay filled.
  kind(&otherShapeArrowDown, &otherShapeArrowUp, &otherShape, other, &otherOutline);
  const double table[] = {2, 2, 1, 473, 237, 2, 452, 217, 2, 411, 257, 2, 411, 277, 2};
  std::copy(std::begin(table), std::end(table), trafficTextTable);
  // Both arrows span y from 0 to 13, so they fit the same anchor: this one has its tip at the
  // anchor, the next one at the far end.
  upArrowShape.Clear().Line({{0, 0}, {0, 13}}).Line({{-4, 5}, {0, 0}, {4, 5}});
  downArrowShape.Clear().Line({{0, 0}, {0, 13}}).Line({{-4, 8}, {0, 13}, {4, 8}});
  trafficMarkPoints[0] = {544, 257};
  trafficMarkPoints[1] = {544, 277};
}
