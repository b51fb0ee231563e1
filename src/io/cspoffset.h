#pragma once
// CSPOFFSET: the vertical profile panel, altitude over distance. It draws
// the FMC's vertical path (its points, a slope stroke and a label at each,
// and the aircraft's cross) into the draw region "drawregion" of its panel,
// one graphics view per window the panel is shown in. Its hotspots zoom the
// altitude and distance scales and shift the picture sideways; the scale
// puts the profile's top altitude, floor and distance span into the
// 300 x 300 plot. No panel of the bundled set binds it: an owner that does
// sets `path` and `route`.
#include <cstdint>

#include "exec/ref32.h"
#include "io/panel_client.h"

struct FlightPlanLeg;
struct ProfilePoint;
class VerticalProfile;

// The plot: 300 x 300 units right of and below 40-unit margins.
constexpr double kProfilePlot = 300.0;
constexpr double kProfileMargin = 40.0;
constexpr int32_t kProfileAltitudeRangeWhole = 100000;  // ft: the whole profile
constexpr int32_t kProfileDistanceRangeWhole = 10000;   // nm
constexpr int32_t kProfileOffsetMax = 2500;
// A span below this is taken as this, so a profile whose top meets its floor
// (or whose distance is 0) still has a finite scale.
constexpr double kProfileLeastSpan = 1.0;

// The drawing's settled values (docs/profile-panel.md).
constexpr double kProfileAltitudePad = 2000.0;  // ft above the first point without a saved point
constexpr double kProfileNoGradient = -1.0;     // the table's gradient no-value
constexpr double kProfileKnotsAbove = 5.0;      // a speed above this is knots, else Mach
constexpr double kProfileTextOffset = 6.0;      // label and cross offset from the point
constexpr double kProfileCrossSize = 12.0;
constexpr double kProfileFloorNone = -10000.0;  // ft, floor without an end point
constexpr double kProfileTextSize = 0.0528;
constexpr int kProfileViews = 15;
constexpr int kProfileTableEntries = 100;
constexpr const char* kProfileDrawRegion = "drawregion";
// Where a window's view is made before the first drawing moves it.
constexpr int32_t kProfileNewViewX = 10, kProfileNewViewY = 120;

struct ProfileScale {
  double xs = 0, ys = 0;  // plot units a nm, a foot
  double baseY = 0;       // plot y of altitude 0
};
// The scales for a top altitude a, floor f and distance span d.
ProfileScale ProfileScaleFor(double a, double f, double d);

// Where the points of the path lie along the active route, as the FMC's plan
// manager says.
class ProfileRoute {
 public:
  virtual ~ProfileRoute() = default;
  // nm along the route from its first leg to the leg.
  virtual double DistanceFromStart(Ref32<FlightPlanLeg> leg) const = 0;
  // nm from the first leg to the active leg; false without an active leg.
  virtual bool ActiveLegDistance(double* nm) const = 0;
  // The identifier of the leg's fix; null when the leg has none.
  virtual const char* FixName(Ref32<FlightPlanLeg> leg) const = 0;
};

// The label of a point's kind, without its fix (kind 14).
const char* ProfileKindLabel(int32_t kind);

class CSPOFFSET : public PanelClient {
 public:
  CSPOFFSET(void* block, const char* panelName, int rateType, int phase);

  int Init() override;
  // Draws into the view of the window the panel is shown in, then Update.
  int Frame(double dt = 0.0) override;
  bool OnHotspotDown(const char* hotspotName) override;
  bool OnHotspotUp(const char*) override { return true; }
  int32_t Update() override { return 1; }

  // Draws into the window's view at the panel's placement (x, y) and factors.
  void DrawView(void* window, int32_t x, int32_t y, float xFactor, float yFactor);
  // The frame, the path and the aircraft, in the current view.
  void DrawProfile();

  struct View {
    char name[15] = {};
    void* window = nullptr;
  };

  int32_t distanceRange = kProfileDistanceRangeWhole;  // nm
  int32_t altitudeRange = kProfileAltitudeRangeWhole;  // ft
  int32_t offset = 0;
  View views[kProfileViews];
  int32_t placedX = INT32_MIN, placedY = INT32_MIN;  // the placement drawn last
  float regionLeft = 0, regionTop = 0;
  int32_t regionWidth = 0, regionHeight = 0;
  int currentView = 0;
  void* block;
  // The FMC's vertical path table and saved point, and the route they lie
  // on; null: nothing of the path is drawn.
  const VerticalProfile* path = nullptr;
  const ProfileRoute* route = nullptr;
};
