/*
 * Draws altitude over distance for the vertical path into a graphics view kept for each window
 * that shows the panel. Frame asks for the window and its placement, DrawView picks or makes that
 * window's view and skips the work when nothing calls for a redraw, and DrawProfile plots the path
 * table and then the aircraft. The hotspot handler only changes the two ranges and the offset,
 * which DrawProfile reads at its next drawing. Init has to read the draw region before a view is
 * made, because the view takes its size from it.
 */
#include "io/cspoffset.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "blocks/sim/csenv_output.h"
#include "exec/fixed_text.h"
#include "exec/module_data_table.h"
#include "fms/guidance/vertical_profile.h"
#include "gfx/qsd.h"
#include "windows/yrda/core/geometry.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/draw/draw_regions.h"
#include "windows/yrda/layout/panel_place.h"

namespace {

struct ProfilePen {
  int32_t pen, red, green, blue;
};
// The panel's pens, shared with the clock panel.
constexpr ProfilePen kProfilePens[] = {{9, 0, 255, 255},   {7, 151, 41, 43}, {10, 0, 128, 0},
                                       {14, 237, 219, 20}, {3, 1, 96, 247},  {6, 105, 44, 0},
                                       {11, 3, 178, 247},  {5, 171, 42, 93}, {8, 80, 80, 80}};

}  // namespace

// Plot y grows downwards, so an altitude lies at baseY - ys * altitude. With a = 30000, f = -10000
// and d = 150, xs is 2, ys is 0.0075 and baseY is 40 + 300 - 75 = 265, which puts the top at y 40
// and the floor at 340.
ProfileScale ProfileScaleFor(double a, double f, double d) {
  ProfileScale s;
  // The altitude range can cap the top below the floor; the negative difference is replaced by the
  // least span as well.
  const double height = a - f > kProfileLeastSpan ? a - f : kProfileLeastSpan;
  const double width = d > kProfileLeastSpan ? d : kProfileLeastSpan;
  s.xs = kProfilePlot / width;
  s.ys = kProfilePlot / height;
  s.baseY = kProfileMargin + kProfilePlot + f * s.ys;
  return s;
}

CSPOFFSET::CSPOFFSET(void* ownerBlock, const char* name, int rateType, int phase)
    : PanelClient(name, rateType, phase), block(ownerBlock) {}

int CSPOFFSET::Frame(double) {
  int32_t x = 0, y = 0, onScreen = 0;
  float xFactor = 1, yFactor = 1;
  void* window = YRDAgetPanelPlacement(panelName, &x, &y, &xFactor, &yFactor, &onScreen);
  if (window && (opened || onScreen)) DrawView(window, x, y, xFactor, yFactor);
  return Update();
}

int CSPOFFSET::Init() {
  OnClose();
  currentView = 0;
  YRDA_LTRB region{};
  if (YRDAdrawRegionGetRect(panelName, kProfileDrawRegion, &region)) {
    regionLeft = static_cast<float>(region.left);
    regionTop = static_cast<float>(region.top);
    regionWidth = region.right - region.left;
    regionHeight = region.bottom - region.top;
  } else {
    regionLeft = regionTop = 0;
    regionWidth = regionHeight = 0;
  }
  distanceRange = kProfileDistanceRangeWhole;
  altitudeRange = kProfileAltitudeRangeWhole;
  offset = 0;
  return 1;
}

bool CSPOFFSET::OnHotspotDown(const char* name) {
  if (!name) return true;
  // Both scales wrap: past the finest step they return to the whole profile.
  if (TextEqualNoCase(name, "Alt_Zoom_Out")) {
    // From 1000 the steps run 6000, 11000 and so on to 36000, then the whole profile; one more
    // wraps to 1000.
    altitudeRange += 5000;
    if (altitudeRange >= kProfileAltitudeRangeWhole) {
      altitudeRange = 1000;
    } else if (altitudeRange >= 40000) {
      altitudeRange = kProfileAltitudeRangeWhole;
    }
  } else if (TextEqualNoCase(name, "Alt_Zoom_In")) {
    // From the whole profile the first step lands on 40000, then goes down by 5000 to 5000. The
    // next one reaches 0 and returns to the whole.
    altitudeRange -= 5000;
    if (altitudeRange > 40000) {
      altitudeRange = 40000;
    } else if (altitudeRange <= 0) {
      altitudeRange = kProfileAltitudeRangeWhole;
    }
  } else if (TextEqualNoCase(name, "Dist_Zoom_Out")) {
    // Steps through 20, 40, 60 and 80; 100 already counts as the whole, and the step after it
    // wraps to 20.
    distanceRange += 20;
    if (distanceRange >= kProfileDistanceRangeWhole) {
      distanceRange = 20;
    } else if (distanceRange >= 100) {
      distanceRange = kProfileDistanceRangeWhole;
    }
  } else if (TextEqualNoCase(name, "Dist_Zoom_In")) {
    // The whole drops to 100, then by 5 down to 5, and from there back to the whole.
    distanceRange -= 5;
    if (distanceRange >= 100) {
      distanceRange = 100;
    } else if (distanceRange <= 0) {
      distanceRange = kProfileDistanceRangeWhole;
    }
  } else if (TextEqualNoCase(name, "Plus_Offset")) {
    // Clamped rather than wrapped: 2400 goes to 2500, and stepping back from there gives 2300,
    // 2100 and so on to 100, then 0.
    offset = offset + 200 > kProfileOffsetMax ? kProfileOffsetMax : offset + 200;
  } else if (TextEqualNoCase(name, "Minus_Offset")) {
    offset = offset - 200 < 0 ? 0 : offset - 200;
  }
  return true;
}

const char* ProfileKindLabel(int32_t kind) {
  switch (kind) {
    case 1:
      return "SPD LIM";
    case 2:
      return "DECEL";
    case 3:
      return "CASM";
    case 4:
      return "T/C";
    case 5:
      return "T/D";
    case 6:
      return "E/D";
    case 14:
      return "FIX";
    case 15:
      return "INT LVL";
    case 17:
      return "DES";
    default:
      return "PT";
  }
}

void CSPOFFSET::DrawView(void* window, int32_t x, int32_t y, float xFactor, float yFactor) {
  int entry = -1;
  for (int i = 0; i < kProfileViews && entry < 0; ++i)
    if (views[i].window == window) entry = i;
  for (int i = 0; i < kProfileViews && entry < 0; ++i) {
    if (views[i].window) continue;
    // Views are kept by name: each window's gets its own, the first the
    // panel's name.
    View& v = views[i];
    if (i == 0) {
      TextCopy(v.name, panelName);
    } else {
      // At most 11 characters of the panel's name are kept; with '#', two figures and the
      // terminator that fills the 15 of View::name.
      char base[12] = {};
      TextCopy(base, panelName);
      static_assert(kProfileViews <= 100, "a view's number takes two figures");
      std::snprintf(v.name, sizeof v.name, "%s#%u", base, static_cast<unsigned>(i) % 100u);
    }
    v.window = window;
    entry = currentView = i;
    QSDcreateView(window, v.name, kProfileNewViewX, kProfileNewViewY, regionWidth, regionHeight);
    for (const ProfilePen& p : kProfilePens) QSDcreatePen(p.pen, p.red, p.green, p.blue);
    // currentView already names the new entry, so the stored placement is voided; otherwise the
    // test below could skip the view's first drawing.
    placedX = placedY = INT32_MIN;
  }
  // entry is still -1 when other windows hold all the view slots. The factors are divisors further
  // down.
  if (entry < 0 || xFactor == 0 || yFactor == 0) return;
  // While active is unset, a change of the path or the aircraft alone does not redraw; a repaint,
  // another window or a new placement does.
  if (!active && !YRDAstate().repaint && currentView == entry && x == placedX && y == placedY) return;
  placedX = x;
  placedY = y;
  currentView = entry;
  // The view is made current before it is moved: moving acts on the current
  // view, which may be another window's.
  if (!QSDsetView(views[entry].name, 1, 1)) return;
  // Dividing by the factor brings the placement back to unscaled units, in which the region is
  // added: x 300 at factor 1.5 with regionLeft 20 gives 220.
  QSDmoveView(x / xFactor + regionLeft, y / yFactor + regionTop);
  QSDunusedSetting(0);
  QSDpenColor(0);
  QSDclearView();
  const QSD_RECT all{0, 0, 1000, 1000};
  QSDrectFill(&all);
  QSDsetOrigin(0, 0);
  QSDsetTextScale(1, 1);
  QSDpenColor(7);
  DrawProfile();
  QSDdrawView();
}

void CSPOFFSET::DrawProfile() {
  const QSD_RECT frame{0, 0, 740, 640};
  QSDpenColor(7);
  QSDrectFill(&frame);
  QSDpenColor(15);
  QSDrectangle(&frame);

  const ProfilePoint* table = path ? path->profile : nullptr;
  // The table ends at its first entry of kind 0, or when full. Without a path n stays 0, and just
  // the frame and the aircraft are drawn.
  int n = 0;
  while (table && n < kProfileTableEntries && table[n].kind != 0) ++n;
  const auto* csenv = ModuleData<kSlotCSENV>();
  const double aircraftAltitude = csenv ? csenv->altitude : 0.0;

  double a = 0, d = 0;
  if (n > 0) {
    const ProfilePoint& first = table[0];
    const ProfilePoint& saved = path->spare;
    a = first.altitude;
    d = first.distanceToEnd + 30.0;
    // When the table does not begin with a T/D, the saved point sets top and span if it differs
    // from the first entry in any byte. Otherwise a first point at 30000 ft and 120 nm gives a top
    // of 32000 and a span of 150.
    if (first.kind != 5) {
      if (saved.kind != 0 && std::memcmp(&saved, &first, sizeof first) != 0) {
        a = saved.altitude;
        d = saved.distanceToEnd;
      } else {
        a = first.altitude + kProfileAltitudePad;
        d = first.distanceToEnd + 30.0;
      }
    }
  }
  // Up to and including the end point (kind 6), dr becomes the longest route distance of the
  // entries; the end point's altitude becomes the floor.
  double f = kProfileFloorNone, dr = 0;
  for (int i = 0; i < n; ++i) {
    if (route) dr = std::max(dr, route->DistanceFromStart(table[i].leg));
    if (table[i].kind == 6) {
      f = table[i].altitude;
      break;
    }
  }
  // The aircraft raises the top first and the range caps it afterwards, so the range can only
  // narrow the picture: a top of 32000 stays at range 36000 and becomes 11000 at range 11000.
  a = std::min(std::max(a, aircraftAltitude), static_cast<double>(altitudeRange));
  d = std::min(std::max(d, dr), static_cast<double>(distanceRange));
  const ProfileScale s = ProfileScaleFor(a, f, d);
  const double right = kProfileMargin + kProfilePlot;

  for (int i = 0; i < n; ++i) {
    const ProfilePoint& p = table[i];
    QSDpenColor(15);
    // The path's end lies on the plot's right edge and distance grows to the left: with xs 2 and
    // no offset, a point 50 nm from the end is at x 340 - 100 = 240.
    const QSD_POINT b{offset + right - s.xs * p.distanceToEnd, s.baseY - s.ys * p.altitude};
    // The stroke runs back from the point to the distance of the entry before it. With that entry
    // at 100 nm, this one at 40 and a gradient of 300 ft/nm, run is 60 and the stroke starts 18000
    // ft higher. No gradient gives a level stroke.
    const double run = i == 0 ? p.distanceToEnd : table[i - 1].distanceToEnd - p.distanceToEnd;
    const double g = p.gradient == kProfileNoGradient ? 0.0 : p.gradient;
    const double rise = g * run;
    const QSD_POINT stroke[2] = {
        {offset + right - s.xs * (p.distanceToEnd + run), s.baseY - s.ys * (p.altitude + rise)}, b};
    QSDpoly(stroke, 2, 0);
    QSDpenColor(2);
    const QSD_POINT radii{4, 4};
    QSDcircle(&b, &radii);

    const char* label = ProfileKindLabel(p.kind);
    double shiftX = 0, shiftY = 0;
    if (p.kind == 14) {
      const char* fix = route ? route->FixName(p.leg) : nullptr;
      // Without a route, or with a null or empty name, the label stays "FIX".
      if (fix && *fix) label = fix;
      shiftX = -40;
      shiftY = 15;
    } else if (p.kind == 15) {
      shiftY = -15;
    }
    char text[64];
    if (p.speed > kProfileKnotsAbove) {
      std::snprintf(text, sizeof text, "%s %3.0f/%5.0f", label, p.speed, p.altitude);
    } else {
      std::snprintf(text, sizeof text, "%s %0.3f/%5.0f", label, p.speed, p.altitude);
    }
    QSDpenColor(0);
    QSDtext(b.x + kProfileTextOffset + shiftX, b.y - kProfileTextOffset + shiftY, kProfileTextSize, 0, text);
    if (p.kind == 6) break;
  }

  double activeDistance = 0;
  if (route && route->ActiveLegDistance(&activeDistance)) {
    // The plot runs by distance to the end of the path; the active leg's is
    // the route's length up to the end point less the distance flown.
    const double toGo = std::max(0.0, dr - activeDistance);
    // toGo is held at 0 once the active leg lies beyond the end point, which keeps the aircraft at
    // the right edge instead of past it.
    const QSD_POINT c{offset + right - s.xs * toGo, s.baseY - s.ys * aircraftAltitude};
    QSDpenColor(4);
    const QSD_POINT radii{4, 4};
    QSDcircle(&c, &radii);
    // The cross is centred on the circle because kProfileTextOffset is half of kProfileCrossSize;
    // changing one alone shifts it.
    const double x0 = c.x - kProfileTextOffset, y0 = c.y - kProfileTextOffset;
    const QSD_POINT one[2] = {{x0, y0}, {x0 + kProfileCrossSize, y0 + kProfileCrossSize}};
    const QSD_POINT two[2] = {{x0 + kProfileCrossSize, y0}, {x0, y0 + kProfileCrossSize}};
    QSDpoly(one, 2, 0);
    QSDpoly(two, 2, 0);
  }
}
