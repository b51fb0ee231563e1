#include "lib/great_circle.h"

#include <cmath>

namespace {

double Colatitude(double lat) { return (90.0 - lat) * kDegToRad; }

// Arc in radians between two points by the spherical law of cosines.
double ArcRadians(double lat1, double lon1, double lat2, double lon2) {
  const double a = Colatitude(lat1);
  const double b = Colatitude(lat2);
  const double dl = AVMwrapLongitude(lon1 - lon2) * kDegToRad;
  const double cm = std::cos(a - b);
  const double cp = std::cos(a + b);
  const double cosD = 0.5 * (cm - cp) * std::cos(dl) + 0.5 * (cm + cp);
  if (cosD > 1.0) return 0.0;
  if (cosD < -1.0) return kPi;
  return std::acos(cosD);
}

// Angle at a vertex whose colatitude is p, towards a point of colatitude q at arc D.
double VertexAngle(double p, double q, double D) {
  const double den = std::sin(p) * std::sin(D);
  const double c = den == 0.0 ? 0.0 : (std::cos(q) - std::cos(p) * std::cos(D)) / den;
  return std::acos(AVMclampCosine(c)) * kRadToDeg;
}

double Fold180(double v) {
  v = std::fabs(v);
  return v > 180.0 ? 360.0 - v : v;
}

// The plane law of sines over the triangle of both points and the crossing.
bool IntersectCore(double D, double c12, double c21, double course1, double course2, double* d1, double* d2) {
  course1 = AVMnormCourse(course1);
  course2 = AVMnormCourse(course2);
  if (std::sin((c12 - course1) * kDegToRad) * std::sin((c21 - course2) * kDegToRad) < 0.0) return false;
  const double a1 = Fold180(c12 - course1);
  const double a2 = Fold180(AVMnormCourse(c21 + 180.0) - course2);
  if (a1 + a2 > 180.0) return false;
  const double s3 = std::sin((180.0 - (a1 + a2)) * kDegToRad);
  double r1 = 0.0;
  double r2 = D;
  if (s3 >= kAvmParallelSine) {
    r1 = std::fabs(D * std::sin(a2 * kDegToRad) / s3);
    r2 = std::fabs(D * std::sin(a1 * kDegToRad) / s3);
  }
  if (d1) *d1 = r1;
  if (d2) *d2 = r2;
  return true;
}

// Moves a position. At a pole the longitude formula has no
// meaning: leaving a pole, the course counts from the position's meridian
// (south along it from the north pole, north along it from the south pole);
// arriving at one, the longitude is kept.
void Move(double course, double distance, double* lat, double* lon) {
  if (distance == 0.0) return;
  course = AVMnormCourse(course);
  const double side = course <= 180.0 ? 1.0 : -1.0;
  const double D = distance / kNmPerRadian;
  const double a = Colatitude(*lat);
  const double c = std::cos(D) * std::cos(a) + std::sin(D) * std::sin(a) * std::cos(course * kDegToRad);
  const double b2 = c > 1.0 ? 0.0 : (c < -1.0 ? kPi : std::acos(c));
  const double startLon = *lon;
  *lat = 90.0 - b2 * kRadToDeg;
  const double sa = std::sin(a);
  if (std::fabs(sa) < kAvmPoleSine) {
    const double fromMeridian = a < kPi / 2.0 ? 180.0 - course : course;
    *lon = AVMwrapLongitude(startLon + fromMeridian);
    return;
  }
  const double den = sa * std::sin(b2);
  if (std::fabs(den) < kAvmPoleSine) return;
  const double cdl = (std::cos(D) - std::cos(a) * std::cos(b2)) / den;
  const double dl = cdl > 1.0 ? 0.0 : (cdl < -1.0 ? kPi : std::acos(cdl));
  *lon = AVMwrapLongitude(startLon + side * dl * kRadToDeg);
}

bool CrossTrack(double lat1, double lon1, double lat2, double lon2, float course, float* distance,
                bool check) {
  const double c = AVMnormCourse(course);
  const double b = AVMgcBearing(lat2, lon2, lat1, lon1);
  const double d = AVMgcDistance(lat2, lon2, lat1, lon1);
  const double delta = AVMwrapLongitude(b - c);
  if (check && std::fabs(delta) > 90.0) return false;
  if (distance) *distance = static_cast<float>(std::sin(delta * kDegToRad) * d);
  return true;
}

}  // namespace

double AVMwrapLongitude(double value) {
  if (value >= 180.0 || value < -180.0) value -= 360.0 * std::floor((value + 180.0) / 360.0);
  return value >= 180.0 ? value - 360.0 : value;
}

double AVMnormCourse(double value) {
  if (value >= 360.0 || value < 0.0) value -= 360.0 * std::floor(value / 360.0);
  return value >= 360.0 ? value - 360.0 : value;
}

float AVMgcDistance(double lat1, double lon1, double lat2, double lon2) {
  return static_cast<float>(ArcRadians(lat1, lon1, lat2, lon2) * kNmPerRadian);
}

float AVMslantRange(double lat1, double lon1, float altitude1, double lat2, double lon2, float altitude2) {
  const double h = std::fabs(static_cast<double>(altitude1) - altitude2) / kFeetPerNm;
  const double d = AVMgcDistance(lat1, lon1, lat2, lon2);
  return static_cast<float>(std::sqrt(h * h + d * d));
}

float AVMgcBearing(double lat1, double lon1, double lat2, double lon2) {
  if (lat1 == -90.0) return 0.0f;
  if (lat1 == 90.0) return 180.0f;
  if (lat2 == -90.0) return 180.0f;
  if (lat2 == 90.0) return 0.0f;
  const double dl = AVMwrapLongitude(lon2 - lon1);
  const double D = ArcRadians(lat1, lon1, lat2, lon2);
  const double a = Colatitude(lat1);
  const double b = Colatitude(lat2);
  const double den = 0.5 * (std::cos(a - D) - std::cos(a + D));
  const double c = den == 0.0 ? 0.0 : (std::cos(b) - 0.5 * (std::cos(a - D) + std::cos(a + D))) / den;
  double B = std::acos(AVMclampCosine(c)) * kRadToDeg;
  if (dl < 0.0) B = 360.0 - B;
  return static_cast<float>(AVMnormCourse(B));
}

float AVMgcCourses(double lat1, double lon1, double lat2, double lon2, float* course1, float* course2) {
  const double D = ArcRadians(lat1, lon1, lat2, lon2);
  double c1, c2;
  if (lat1 == 90.0) {
    c1 = 180.0, c2 = 180.0;
  } else if (lat1 == -90.0) {
    c1 = 0.0, c2 = 0.0;
  } else if (lat2 == 90.0) {
    c1 = 0.0, c2 = 180.0;
  } else if (lat2 == -90.0) {
    c1 = 180.0, c2 = 0.0;
  } else {
    AVMgcCoursesD(lat1, lon1, lat2, lon2, &c1, &c2);
  }
  if (course1) *course1 = static_cast<float>(c1);
  if (course2) *course2 = static_cast<float>(c2);
  return static_cast<float>(D * kNmPerRadian);
}

float AVMgcCoursesD(double lat1, double lon1, double lat2, double lon2, double* course1, double* course2) {
  const double D = ArcRadians(lat1, lon1, lat2, lon2);
  const double a = Colatitude(lat1);
  const double b = Colatitude(lat2);
  const bool west = AVMwrapLongitude(lon2 - lon1) < 0.0;
  // Each course only when asked for: the map places every point by its first.
  if (course1) {
    const double a1 = VertexAngle(a, b, D);
    *course1 = AVMnormCourse(west ? 360.0 - a1 : a1);
  }
  if (course2) {
    const double a2 = VertexAngle(b, a, D);
    *course2 = AVMnormCourse(west ? 180.0 + a2 : 180.0 - a2);
  }
  return static_cast<float>(D * kNmPerRadian);
}

void AVMgcMove(float course, float distance, double* lat, double* lon) { Move(course, distance, lat, lon); }

// Float positions, double arithmetic: single-precision arccosines of
// cosines near 1 put turn end points of a few nm off by a few percent.
void AVMgcMoveF(float course, float distance, float* lat, float* lon) {
  double la = *lat, lo = *lon;
  Move(course, distance, &la, &lo);
  *lat = static_cast<float>(la);
  *lon = static_cast<float>(lo);
}

void AVMintegratePosition(double heading, double speed, double* lat, double* lon, double north, double east,
                          double dt) {
  const double v = speed * kKnotsToFeetPerSecond;
  const double vn = north * kKnotsToFeetPerSecond;
  const double ve = east * kKnotsToFeetPerSecond;
  const double h = heading * kDegToRad;
  double la = *lat + (std::cos(h) * v * dt + vn * dt) * kAvmDegreesPerFoot;
  double lo = *lon;
  if (la > 90.0 || la < -90.0) {
    la = la > 90.0 ? 180.0 - la : -180.0 - la;
    if (la > 90.0 || la < -90.0) la = 90.0;
  } else {
    const double cl = std::cos(la * kDegToRad);
    if (cl > kAvmMinCosLatitude) lo += (std::sin(h) * v * dt + ve * dt) * kAvmDegreesPerFoot / cl;
  }
  if (lo > 180.0) {
    lo -= 360.0;
  } else if (lo < -180.0) {
    lo += 360.0;
  }
  if (lo > 180.0 || lo < -180.0) lo = 180.0;
  *lat = la;
  *lon = lo;
}

bool AVMcrossTrack(double lat1, double lon1, double lat2, double lon2, float course, float* distance) {
  return CrossTrack(lat1, lon1, lat2, lon2, course, distance, true);
}

bool AVMcrossTrackUnchecked(double lat1, double lon1, double lat2, double lon2, float course,
                            float* distance) {
  return CrossTrack(lat1, lon1, lat2, lon2, course, distance, false);
}

bool AVMcourseIntersect(double lat1, double lon1, float course1, double lat2, double lon2, float course2,
                        float* distance1, float* distance2) {
  float c12, c21;
  const double D = AVMgcCourses(lat1, lon1, lat2, lon2, &c12, &c21);
  double d1, d2;
  if (!IntersectCore(D, c12, c21, course1, course2, &d1, &d2)) return false;
  if (distance1) *distance1 = static_cast<float>(d1);
  if (distance2) *distance2 = static_cast<float>(d2);
  return true;
}

bool AVMcourseIntersectD(double lat1, double lon1, double course1, double lat2, double lon2, double course2,
                         double* distance1, double* distance2) {
  double c12, c21;
  const double D = AVMgcCoursesD(lat1, lon1, lat2, lon2, &c12, &c21);
  return IntersectCore(D, c12, c21, course1, course2, distance1, distance2);
}

bool AVMabeamPoint(double lat1, double lon1, float course, double lat2, double lon2, float* along,
                   float* courseToFoot, float* perpendicular) {
  const double c = AVMnormCourse(course);
  double poleLat = lat1, poleLon = lon1;
  AVMgcMove(static_cast<float>(AVMnormCourse(c - 90.0)), static_cast<float>(kAvmQuarterCircle), &poleLat,
            &poleLon);
  float cA, cB;
  double e = AVMgcCourses(lat2, lon2, poleLat, poleLon, &cA, &cB) - kAvmQuarterCircle;
  if (e < 0.0) {
    e = -e;
    cA = static_cast<float>(AVMnormCourse(cA + 180.0));
  }
  float footLat = static_cast<float>(lat2), footLon = static_cast<float>(lon2);
  AVMgcMoveF(cA, static_cast<float>(e), &footLat, &footLon);
  if (std::fabs(AVMwrapLongitude(AVMgcBearing(lat1, lon1, footLat, footLon) - c)) > kAvmAbeamTolerance)
    return false;
  if (along) *along = AVMgcDistance(lat1, lon1, footLat, footLon);
  if (courseToFoot) *courseToFoot = cA;
  if (perpendicular) *perpendicular = static_cast<float>(e);
  return true;
}

bool AVMcourseCircleIntersect(double lat1, double lon1, float course, double centreLat, double centreLon,
                              float radius, float* distance1, float* distance2, float* radial1,
                              float* radial2) {
  const double c = AVMnormCourse(course);
  const double r = std::fabs(static_cast<double>(radius));
  *distance1 = static_cast<float>(kAvmNoDistance);
  *distance2 = static_cast<float>(kAvmNoDistance);
  const double d = AVMgcDistance(lat1, lon1, centreLat, centreLon);
  const double beta = AVMgcBearing(lat1, lon1, centreLat, centreLon);
  const double A = beta == c ? 0.0001 : AVMwrapLongitude(beta - c);
  const double sA = std::sin(A * kDegToRad);
  if (sA == 0.0) return false;
  if (std::fabs(A) > 90.0) {
    if (r < d) return false;
  } else if (r < std::fabs(d * sA)) {
    return false;
  }
  double s = d * sA / r;
  s = s > 1.0 ? 1.0 : (s < -1.0 ? -1.0 : s);
  const double B = AVMwrapLongitude(std::asin(s) * kRadToDeg);
  const double C = AVMwrapLongitude(180.0 - (A + B));
  *distance1 = static_cast<float>(std::fabs(r * std::sin(C * kDegToRad) / sA));
  if (radial1) *radial1 = static_cast<float>(AVMnormCourse(beta - 180.0 + C));
  if (std::fabs(A) < std::fabs(B) && std::fabs(B) < 90.0) {
    const double B2 = AVMwrapLongitude(180.0 - B);
    const double C2 = AVMwrapLongitude(180.0 - (A + B2));
    *distance2 = static_cast<float>(std::fabs(r * std::sin(C2 * kDegToRad) / sA));
    if (radial2) *radial2 = static_cast<float>(AVMnormCourse(beta - 180.0 + C2));
  }
  return true;
}

bool AVMgcSolve(float lat1f, float lon1f, float lat2f, float lon2f, float* lat, float* lon) {
  double lat1 = lat1f, lon1 = lon1f, lat2 = lat2f, lon2 = lon2f;
  // West to east. Only the wrapped difference decides: across the date line
  // the raw difference exceeds 180 although the points may already be in order.
  if (AVMwrapLongitude(lon2 - lon1) < 0.0) {
    double t = lat1;
    lat1 = lat2, lat2 = t;
    t = lon1;
    lon1 = lon2, lon2 = t;
  }
  const bool latitudeMode = *lat == kAvmMissing && *lon != kAvmMissing;
  const bool longitudeMode = *lat != kAvmMissing && *lon == kAvmMissing;
  if (!latitudeMode && !longitudeMode) return false;
  const double D = ArcRadians(lat1, lon1, lat2, lon2);

  const double p1[3] = {std::cos(lat1 * kDegToRad) * std::cos(lon1 * kDegToRad),
                        std::cos(lat1 * kDegToRad) * std::sin(lon1 * kDegToRad), std::sin(lat1 * kDegToRad)};
  const double p2[3] = {std::cos(lat2 * kDegToRad) * std::cos(lon2 * kDegToRad),
                        std::cos(lat2 * kDegToRad) * std::sin(lon2 * kDegToRad), std::sin(lat2 * kDegToRad)};
  const double n[3] = {p1[1] * p2[2] - p1[2] * p2[1], p1[2] * p2[0] - p1[0] * p2[2],
                       p1[0] * p2[1] - p1[1] * p2[0]};

  if (latitudeMode) {
    // The circle's plane (normal n = p1 x p2) holds the crossing p:
    // n . p = 0 gives tan(lat) nz = -(nx cos + ny sin). It holds for every
    // meridian, also those beyond either point, where the triangle at the
    // pole no longer has the crossing as a vertex.
    const double l = *lon * kDegToRad;
    const double along = -(n[0] * std::cos(l) + n[1] * std::sin(l));
    const double nz = n[2] < 0.0 ? -n[2] : n[2];
    const double sign = n[2] < 0.0 ? -1.0 : 1.0;
    // No plane (coincident or opposite points), or a circle along this very meridian.
    if (std::hypot(along, nz) < kAvmPoleSine) return false;
    *lat = static_cast<float>(std::atan2(sign * along, nz) * kRadToDeg);
    return true;
  }

  // The longitude by the law-of-sines triangle at the pole lands off the
  // circle once the points are far apart; the circle's plane gives both
  // longitudes at which it reaches the latitude: with n . p = 0,
  // nx cos(lat) cos(lon) + ny cos(lat) sin(lon) = -nz sin(lat).
  const double t = *lat * kDegToRad;
  const double A = n[0] * std::cos(t), B = n[1] * std::cos(t), C = -n[2] * std::sin(t);
  const double m = std::sqrt(A * A + B * B);
  if (m < kAvmPoleSine || std::fabs(C) > m) return false;
  const double base = std::atan2(B, A) * kRadToDeg;
  const double spread = std::acos(C / m) * kRadToDeg;
  // The crossing on the arc between the points (the nearer to point 1 when
  // both are on it); with none on it, the one of the smaller detour.
  constexpr double kOnArc = 1e-6;  // rad of detour
  double best = 0.0, bestTo = 0.0, bestDetour = 0.0;
  for (int i = 0; i < 2; ++i) {
    const double lonX = AVMwrapLongitude(base + (i == 0 ? -spread : spread));
    const double toX = ArcRadians(lat1, lon1, *lat, lonX);
    const double detour = toX + ArcRadians(*lat, lonX, lat2, lon2) - D;
    const bool better =
        i == 0 || (detour < kOnArc && bestDetour < kOnArc ? toX < bestTo : detour < bestDetour);
    if (better) best = lonX, bestTo = toX, bestDetour = detour;
  }
  *lon = static_cast<float>(best);
  return true;
}

float AVMreciprocalDiff(float a, float b) {
  if (a == kAvmMissing || b == kAvmMissing || a < 0.0f || a > 360.0f || b < 0.0f || b > 360.0f)
    return static_cast<float>(kAvmMissing);
  double d = static_cast<double>(a) - (static_cast<double>(b) + 180.0);
  for (int i = 0; i < 2; ++i)
    if (d <= -180.0) d += 360.0;
  for (int i = 0; i < 2; ++i)
    if (d > 180.0) d -= 180.0;
  return static_cast<float>(std::fabs(d));
}

float AVMangleDiff(float a, float b) {
  return static_cast<float>(AVMwrapLongitude(static_cast<double>(a) - b));
}
