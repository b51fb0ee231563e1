#pragma once
// Plane geometry shared by the display formats that draw about a compass
// centre: a point at a bearing and distance, and the arc of a turn that joins
// two points flown on two courses.
#include "gfx/qsd_types.h"

// The point at `angle` degrees clockwise from up the screen and `distance`
// (scaled by `scale` design units per unit) from (cx, cy). A distance or scale
// that is not positive gives the centre itself.
void NDpolarPoint(double angle, double distance, double scale, double cx, double cy, QSD_POINT* out);

// The arc of a turn to side 'L'/'l' or 'R'/'r' from (x1, y1) flown on course1
// to (x2, y2) flown on course2, on a display whose up direction is `reference`
// (degrees). Writes the arc's start and end directions (degrees counter-
// clockwise from +x, the arc running counter-clockwise from angles[0] to
// angles[1]) and, when the courses differ, its centre and radius. Returns true
// for an arc of at least one unit of radius; false for any other side, for
// courses that are the same direction (0 and 360 included) and for a smaller
// arc.
bool NDsideOffset(double x1, double y1, double x2, double y2, double course1, double course2,
                  double reference, char side, double angles[2], QSD_POINT* centre, double* radius);
