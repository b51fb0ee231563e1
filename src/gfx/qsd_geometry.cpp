// Compass rose, map placement, great circles, turn arcs, rotation and clipping.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gfx/qsd_state.h"
#include "lib/great_circle.h"

namespace {

// Brings an angle into [0, 360). fmod keeps the sign of its first argument, so -30 stays -30 and
// then becomes 330. NaN passes through unchanged.
double Into360(double a) {
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360.0;
  // A tiny negative angle plus 360 can round to exactly 360, which would break the range, so it
  // becomes 0.
  return a >= 360.0 ? 0.0 : a;
}

// Label texts of the rose. Form A: the tens as a plain number ("3", "12");
// form B: two digits ("03", "12"); style 1 writes the cardinal points.
void RoseLabel(int style, int tens, char out[4]) {
  static const char* const kCardinal[4] = {"N", "E", "S", "W"};
  const bool formB = style == 2 || style == 4;
  // The cardinal points are nine tens apart: tens 0, 9, 18 and 27 give indices 0 to 3.
  if (style == 1 && tens % 9 == 0 && tens >= 0 && tens < 36) {
    std::snprintf(out, 4, "%s", kCardinal[tens / 9]);
  } else if ((style == 5 || style == 6) && tens == 0) {
    std::snprintf(out, 4, "36");
  } else {
    std::snprintf(out, 4, formB ? "%02d" : "%d", tens);
  }
  out[2] = '\0';  // labels are at most two characters
}
}  // namespace

// Zero suppresses the rose's labels; its ticks are still drawn.
void QSDsetTextMode(int value) { g_qsd.compassLabels = value; }

// Walks the visible arc from left to right in steps of 5 degrees, alternating major and minor
// ticks, with tens holding the number of the next major tick. Heading 47 with span 60 starts at
// 17: tens 1, remainder 7, so the first mark is the minor one at 15, just outside the arc. It is
// skipped, and the next is the major tick 20.
void QSDcompassRose(const QSD_ROSE* rose, double heading) {
  // A heading that is not a number (a failed computation) shows no scale.
  if (!rose || !std::isfinite(heading)) return;
  QSDpenColor(rose->pen);
  heading = Into360(heading);
  const double half = std::clamp(rose->span, 0, 360) / 2.0;
  const double start = Into360(heading - half);
  // Rounding in the division could still give 36 just below 360, hence the upper limit.
  int tens = std::min(static_cast<int>(start / 10), 35);  // start lies in [0, 360)
  double rem = start - 10.0 * tens;
  bool major = true;
  auto nextTens = [&] { tens = tens + 1 > 35 ? 0 : tens + 1; };
  // The remainder is cut to the distance back to the last 5-degree mark. That mark lies outside
  // the arc, so the first pass of the loop only steps over it; past a ten, tens must already name
  // the following one.
  if (rem > 5) {
    rem -= 5;
    major = false;
  } else if (rem > 0) {
    nextTens();
  }
  const int style = rose->style;
  const bool inset = style >= 4 && style <= 7;
  // On this scale 0 is left, 90 the top and 180 right. The bearing under the top is the heading.
  for (double t = 90 - half; t <= 90 + half; t += 5) {
    const double s = t - rem;
    // A skipped mark must still flip the tick kind and advance tens, or the later labels would be
    // wrong.
    if (s < 90 - half || s > 90 + half) {
      major = !major;
      if (major) nextTens();
      continue;
    }
    const double dx = std::cos(s * kDegToRad);
    const double dy = std::sin(s * kDegToRad);
    // Positive offsets along (dx, dy) point to the centre, so inset styles start their minor ticks
    // half a major tick further in.
    const double r = (!major && inset) ? rose->radius - rose->majorTick / 2 : rose->radius;
    const double ox = rose->cx - r * dx;
    const double oy = rose->cy - r * dy;
    double ix;
    double iy;
    if (major) {
      ix = ox + rose->majorTick * dx;
      iy = oy + rose->majorTick * dy;
      major = false;
      const bool due = tens == 0 || style == 2 || style == 6 || tens % QSD_ROSE_LABEL_INTERVAL == 0;
      if (due) {
        // The spacing is shared by the text functions, so the value changed for style 4 is put
        // back after the label.
        const double spacing = g_qsd.textSpacing;
        if (style == 4) g_qsd.textSpacing = 1.0;
        const double h = QSDtextHeight(rose->textSize);
        double lx;
        double ly;
        if (style == 2) {
          lx = ox + 1.4 * rose->majorTick * dx;
          ly = oy + 1.4 * rose->majorTick * dy;
        } else if (style == 4) {
          lx = ix - (h + 5) * dx;
          ly = iy - (h + 5) * dy;
        } else if (style == 5 || style == 6) {
          lx = ox - (h + 10) * dx;
          ly = oy - (h + 10) * dy;
        } else {
          lx = ox + rose->majorTick * dx;
          ly = oy + rose->majorTick * dy;
        }
        char text[4];
        RoseLabel(style, tens, text);
        const double w = QSDtextWidth(rose->textSize);
        // Half the label's length: two characters of width 10 with spacing 0.2 give 11, a single
        // one gives 5. The text is moved back by this along the tangent, which centres it on the
        // tick.
        const double halfWidth = text[1] ? w * (1 + g_qsd.textSpacing / 2) : w / 2;
        lx += halfWidth * -dy;
        ly += halfWidth * dx;
        double angle = 90 - t + std::fmod(heading, 5.0);
        if (std::fmod(heading, 10.0) == 5.0) angle += 5;
        if (g_qsd.compassLabels) QSDtext(lx, ly, rose->textSize, angle, text);
        g_qsd.textSpacing = spacing;
      }
      nextTens();
    } else {
      ix = ox + rose->minorTick * dx;
      iy = oy + rose->minorTick * dy;
      major = true;
    }
    QSDline(ox, oy, ix, iy);
  }
}

// The navigation library's great circle, so the map agrees with the
// computer's distances and courses.
double QSDgcDistanceCourse(double lat1, double lon1, double lat2, double lon2, double* initialCourse,
                           double* finalCourse) {
  double first = 0;
  double last = 0;
  // A course the caller does not want is passed on as null. Returned courses are narrowed to float
  // precision, the distance is not.
  const double distance =
      AVMgcCoursesD(lat1, lon1, lat2, lon2, initialCourse ? &first : nullptr, finalCourse ? &last : nullptr);
  if (initialCourse) *initialCourse = static_cast<float>(first);
  if (finalCourse) *finalCourse = static_cast<float>(last);
  return distance;
}

double QSDgcDistance(double lat1, double lon1, double lat2, double lon2) {
  return QSDgcDistanceCourse(lat1, lon1, lat2, lon2, nullptr, nullptr);
}

// Places a point by its distance and course from the reference point. With radius 200 and range 40
// a mile is 5 units, so a point 10 miles due east, map up 0, lands 50 units right of the centre.
// The range must not be zero.
void QSDmapPoint(double refLat, double refLon, double lat, double lon, double* x, double* y, double radius,
                 double cx, double cy, double range, double mapUp) {
  const double scale = radius / range;
  double course = 0;
  const double dist = QSDgcDistanceCourse(refLat, refLon, lat, lon, &course, nullptr);
  double theta;
  // At a pole the course does not tell directions apart, so the difference in longitude is used.
  if (refLat == 90)
    theta = lon - refLon + 180 + 90;
  else if (refLat == -90)
    theta = refLon - lon + 90;
  else
    theta = 90 - course + mapUp;
  if (x) *x = cx + std::cos(theta * kDegToRad) * dist * scale;
  if (y) *y = cy - std::sin(theta * kDegToRad) * dist * scale;
}

// Finds the arc that leaves start on the given course and ends at end. Returns 0 with the outputs
// untouched when the two points coincide; the radius must not be zero.
int QSDlegTurnArc(const QSD_POINT* start, const QSD_POINT* end, double radius, double course, char direction,
                  QSD_POINT* centre, double angles[2], double mapUp) {
  const double c = Into360(course - mapUp);
  const double dx = end->x - start->x;
  const double dy = start->y - end->y;
  if (dx == 0 && dy == 0) return 0;
  // Half the chord over the radius is the sine of half the swept angle. A chord longer than the
  // diameter is held at a half circle.
  const double q = std::sqrt(dx * dx + dy * dy) / (2 * radius);
  const double h = q > 1 ? 1.570796327 : q < -1 ? -1.570796327 : std::asin(q);
  const double theta = 2 * h / kDegToRad;
  const double beta = Into360(std::atan2(dx, dy) / kDegToRad);
  const bool right = direction == 'R';
  const double a = Into360(right ? c + 90 : c - 90);
  centre->x = start->x + std::sin(a * kDegToRad) * radius;
  centre->y = start->y - std::cos(a * kDegToRad) * radius;
  const double bs = right ? c - 90 : c + 90;
  // The side of the line from start to centre on which the end lies decides which way theta is
  // applied. Course 0, right, radius 5, from (0, 0) to (5, -5): a 90, beta 45, delta 45, so the
  // end's bearing from the centre is -90 + 90 = 0.
  double delta = a - beta;
  if (delta < -180) delta += 360;
  if (delta > 180) delta -= 360;
  const double be = delta <= 0 ? bs - theta : bs + theta;
  // Turns a bearing, clockwise from the top, into an arc angle, counter-clockwise from the right:
  // 0 becomes 90 and 270 becomes 180.
  auto layer = [](double bearing) { return Into360(90 - Into360(bearing)); };
  // Angles run counter-clockwise, so a right turn is listed from its end back to its start.
  angles[0] = layer(right ? be : bs);
  angles[1] = layer(right ? bs : be);
  return 1;
}

// Takes the point where the turn begins and replaces it with the point where it ends. From (0, 0),
// inbound 0, outbound 90, right, radius 5: centre (5, 0), point (5, -5), angles 90 to 180.
int QSDcourseTurnArc(QSD_POINT* point, double inbound, double outbound, double radius, char direction,
                     QSD_POINT* centre, double angles[2], double mapUp) {
  auto half = [](double v) {
    if (v > 180) v -= 360;
    if (v <= -180) v += 360;
    return v;
  };
  const double a = half(inbound - mapUp);
  const double b = half(outbound - mapUp);
  const bool right = direction == 'R';
  // The turn measured in its own direction: right from 170 to -170 gives -340, which wraps to 20.
  double d = right ? b - a : a - b;
  if (std::fabs(d) > 180) d = Into360(d);
  // Turns this small get no arc, and point, centre and angles stay as they were.
  if (std::fabs(d) <= 5) return 0;
  d = Into360(d);
  const double A = (90 - (inbound - mapUp)) * kDegToRad;
  const double B = (90 - (outbound - mapUp)) * kDegToRad;
  const double sign = right ? 1.0 : -1.0;
  centre->x = point->x + sign * radius * std::sin(A);
  centre->y = point->y + sign * radius * std::cos(A);
  // The centre must be worked out first, since this overwrites the point it is derived from.
  point->x = centre->x - sign * radius * std::sin(B);
  point->y = centre->y - sign * radius * std::cos(B);
  angles[0] = right ? 180 - b : -a;
  // May exceed 360, so that the difference of the two angles remains the swept angle.
  angles[1] = angles[0] + d;
  return 1;
}

void QSDrotatePoint(QSD_POINT* point, double angle) {
  if (point) QSDrotatePair(&point->x, &point->y, angle);
}

// A null array or a count of zero or less does nothing.
void QSDrotatePoints(QSD_POINT* points, int n, double angle) {
  for (int i = 0; points && i < n; ++i) QSDrotatePair(&points[i].x, &points[i].y, angle);
}

bool QSDclipLine(QSD_RECT* s) {
  // The part of the segment inside 0 <= x <= W, 0 <= y <= H (edges included),
  // found by cutting the segment's parameter range edge by edge. A segment
  // that does not reach the view is not visible and is left as it was.
  const double W = QSDviewDesignWidth();
  const double H = QSDviewDesignHeight();
  if (!std::isfinite(s->x0) || !std::isfinite(s->y0) || !std::isfinite(s->x1) || !std::isfinite(s->y1))
    return false;
  const double dx = s->x1 - s->x0;
  const double dy = s->y1 - s->y0;
  double t0 = 0.0;
  double t1 = 1.0;
  // One edge: p is the rate of leaving through it, q the room left before it.
  auto cut = [&](double p, double q) {
    // A segment parallel to the edge never crosses it, so it is kept or rejected by its side
    // alone.
    if (p == 0) return q >= 0;
    const double t = q / p;
    // Entering moves the start forward, leaving moves the end back. From (-10, 5) to (10, 5) the
    // left edge gives t = -10 / -20 = 0.5, so the segment starts at x = 0.
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!cut(-dx, s->x0) || !cut(dx, W - s->x0) || !cut(-dy, s->y0) || !cut(dy, H - s->y0)) return false;
  // Both new ends are computed from the original, which writing the first would otherwise spoil.
  const QSD_RECT in = *s;
  auto at = [&](double t, double& x, double& y) {
    // The ends keep their exact values where they are not moved, and land
    // exactly on the edge they are moved to.
    if (t == 0.0) {
      x = in.x0, y = in.y0;
    } else if (t == 1.0) {
      x = in.x1, y = in.y1;
    } else {
      x = std::clamp(in.x0 + t * dx, 0.0, W);
      y = std::clamp(in.y0 + t * dy, 0.0, H);
    }
  };
  at(t0, s->x0, s->y0);
  at(t1, s->x1, s->y1);
  return true;
}
