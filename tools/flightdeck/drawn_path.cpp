#include "drawn_path.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "flight_deck.h"

namespace flight {

namespace {
constexpr double kRad = std::numbers::pi / 180.0;
// The entry that is a turn of its own (the route image's turn code).
constexpr uint8_t kTurnCode = 2;
}  // namespace

std::pair<double, double> Plane::At(double lat, double lon) const {
  return {std::remainder(lon - lon0, 360.0) * 60.0 * std::cos(lat0 * kRad), (lat - lat0) * 60.0};
}

std::pair<double, double> Plane::LatLon(double x, double y) const {
  return {lat0 + y / 60.0, lon0 + x / 60.0 / std::cos(lat0 * kRad)};
}

std::vector<PathPiece> DrawnPath(std::span<const FmcMapRouteEntry> image, const Plane& plane) {
  std::vector<PathPiece> pieces;
  const auto straight = [](uint8_t code) { return code == 0 || code == 3; };
  for (size_t i = 0; i < image.size(); ++i) {
    const FmcMapRouteEntry& e = image[i];
    // The entries are packed: their fields are copied, never referenced.
    const float f[7] = {e.point1Lat, e.point1Lon,  e.point2Lat, e.point2Lon,
                        e.course1,   e.turnRadius, e.course2};
    if (f[0] == -999.0f || f[2] == -999.0f) continue;
    const std::string fix = FieldText(e.fixIdent, sizeof e.fixIdent);
    if (e.pathCode == kTurnCode) {
      // A turn of its own: from its first point on its first course, round
      // its centre on the letter's side, to its second point.
      if (!(f[5] > 0) || f[4] <= -888.0f || (e.turnLetter != 'L' && e.turnLetter != 'R')) continue;
      const double side = e.turnLetter == 'R' ? 1.0 : -1.0;
      const auto [ax, ay] = plane.At(f[0], f[1]);
      const auto [bx, by] = plane.At(f[2], f[3]);
      const double c = f[4] * kRad;
      const double cx = ax + side * std::cos(c) * f[5], cy = ay - side * std::sin(c) * f[5];
      const double from = std::atan2(ay - cy, ax - cx);
      double sweep = std::remainder(std::atan2(by - cy, bx - cx) - from, 2 * std::numbers::pi);
      // Right turns run clockwise (a negative sweep).
      if (side > 0 && sweep > 0) sweep -= 2 * std::numbers::pi;
      if (side < 0 && sweep < 0) sweep += 2 * std::numbers::pi;
      pieces.push_back({true, ax, ay, bx, by, cx, cy, f[5], from, sweep, fix});
      continue;
    }
    if (!straight(e.pathCode)) continue;
    const auto [sx, sy] = plane.At(f[0], f[1]);
    const auto [ex, ey] = plane.At(f[2], f[3]);
    pieces.push_back({false, sx, sy, ex, ey, 0, 0, 0, 0, 0, fix});
    if (i == 0 || !straight(image[i - 1].pathCode) || (e.turnLetter != 'L' && e.turnLetter != 'R') ||
        !(f[5] > 0))
      continue;
    const FmcMapRouteEntry& prior = image[i - 1];
    const float q[3] = {prior.point2Lat, prior.point2Lon, prior.course2};
    if (q[0] == -999.0f || q[2] <= -888.0f || f[4] <= -888.0f) continue;
    const double side = e.turnLetter == 'R' ? 1.0 : -1.0;
    double turn = std::remainder(f[4] - q[2], 360.0) * side;  // degrees turned, 0 to 360
    if (turn < 0) turn += 360.0;
    if (turn < 1.0) continue;
    const auto [qx, qy] = plane.At(q[0], q[1]);
    const double chord = std::hypot(sx - qx, sy - qy);
    const double r = chord / 2.0 / std::sin(turn / 2.0 * kRad);
    // The centre lies square to the exit course on the turn's side.
    const double c = q[2] * kRad;
    const double cx = qx + side * std::cos(c) * r, cy = qy - side * std::sin(c) * r;
    // Right turns run clockwise.
    pieces.push_back(
        {true, qx, qy, sx, sy, cx, cy, r, std::atan2(qy - cy, qx - cx), -side * turn * kRad, fix});
  }
  return pieces;
}

double DistanceFrom(double x, double y, const PathPiece& p) {
  if (p.arc) {
    const double a = std::atan2(y - p.cy, x - p.cx);
    double along = std::remainder(a - p.from, 2 * std::numbers::pi);
    if (p.sweep > 0 && along < 0) along += 2 * std::numbers::pi;
    if (p.sweep < 0 && along > 0) along -= 2 * std::numbers::pi;
    if (std::fabs(along) <= std::fabs(p.sweep)) return std::fabs(std::hypot(x - p.cx, y - p.cy) - p.r);
    return std::min(std::hypot(x - p.ax, y - p.ay), std::hypot(x - p.bx, y - p.by));
  }
  const double dx = p.bx - p.ax, dy = p.by - p.ay, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((x - p.ax) * dx + (y - p.ay) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(x - (p.ax + t * dx), y - (p.ay + t * dy));
}

void HeldRoute::Take(std::span<const FmcMapRouteEntry> image) {
  if (image.empty()) return;
  // The image starts at the fix last passed: what lies before it was left
  // behind and stays as it was.
  const FmcMapRouteEntry& first = image.front();
  const auto same = [&](const FmcMapRouteEntry& e) {
    return e.pathCode == first.pathCode && std::memcmp(e.fixIdent, first.fixIdent, sizeof e.fixIdent) == 0;
  };
  const auto at = std::find_if(entries_.begin() + static_cast<std::ptrdiff_t>(passed_), entries_.end(), same);
  if (at != entries_.end()) {
    passed_ = static_cast<size_t>(at - entries_.begin());
    // The leg just passed stays in the image as the point it is flown from,
    // or as the rest of its line still flown (its intercept heading to its
    // turn point), never with the turn that joined it: it is kept as it was
    // drawn while it lay ahead.
    const float drawn = at->point1Lat;  // the entries are packed
    if (drawn != -999.0f) ++passed_, image = image.subspan(1);
  }
  entries_.resize(passed_);
  entries_.insert(entries_.end(), image.begin(), image.end());
}

}  // namespace flight
