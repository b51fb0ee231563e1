#pragma once
// Great-circle navigation on a spherical earth with 60 nm to the degree of
// arc. Latitudes and longitudes in degrees (north and east positive),
// courses in degrees true (0 ... 360), distances in nm, altitudes in ft,
// speeds in kt. Plain functions without state.
#include "lib/cosine_clamp.h"
#include "lib/physical_constants.h"

constexpr double kAvmQuarterCircle = 90.0 * kNmPerDegree;  // nm
constexpr double kAvmMissing = -999.0;                     // missing input or result
constexpr double kAvmNoDistance = -1.0;                    // missing radius or distance

// Position update: one foot in degrees of arc.
constexpr double kAvmDegreesPerFoot = 1.0 / (kFeetPerNm * kNmPerDegree);
// Below this cosine of latitude the position update leaves the longitude.
constexpr double kAvmMinCosLatitude = 1e-9;
// Below this sine the two courses of a course intersection count as parallel.
constexpr double kAvmParallelSine = 1e-6;
// Bearing tolerance (deg) that tells a foot ahead of the course's start point
// from one behind it.
constexpr double kAvmAbeamTolerance = 5.0;
// Below this sine of colatitude a point counts as a pole when moving it.
constexpr double kAvmPoleSine = 1e-8;

// Longitude or direction difference into -180 ... 180 (180 becomes -180).
double AVMwrapLongitude(double value);
// Course into 0 ... 360 (360 becomes 0).
double AVMnormCourse(double value);

float AVMgcDistance(double lat1, double lon1, double lat2, double lon2);
float AVMslantRange(double lat1, double lon1, float altitude1, double lat2, double lon2, float altitude2);
// Initial course from point 1 to point 2.
float AVMgcBearing(double lat1, double lon1, double lat2, double lon2);
// Distance; course at point 1 and arrival course at point 2 (either may be null).
float AVMgcCourses(double lat1, double lon1, double lat2, double lon2, float* course1, float* course2);
// As AVMgcCourses without the pole cases, with double courses.
float AVMgcCoursesD(double lat1, double lon1, double lat2, double lon2, double* course1, double* course2);
// Moves the position along course by distance. From a pole the course is
// taken relative to the position's own meridian; at a pole the longitude is kept.
void AVMgcMove(float course, float distance, double* lat, double* lon);
void AVMgcMoveF(float course, float distance, float* lat, float* lon);
// Advances a position by heading and speed plus north and east velocity
// components (kt) over dt seconds.
void AVMintegratePosition(double heading, double speed, double* lat, double* lon, double north, double east,
                          double dt);
// Cross-track distance of point 1 from the course through point 2; positive
// when point 1 lies clockwise of the course. False (output untouched) when
// point 1 lies more than 90 degrees off the course.
bool AVMcrossTrack(double lat1, double lon1, double lat2, double lon2, float course, float* distance);
bool AVMcrossTrackUnchecked(double lat1, double lon1, double lat2, double lon2, float course,
                            float* distance);
// Where course 1 from point 1 meets course 2 from point 2; the distances from
// either point (either may be null). False when they do not meet ahead.
bool AVMcourseIntersect(double lat1, double lon1, float course1, double lat2, double lon2, float course2,
                        float* distance1, float* distance2);
bool AVMcourseIntersectD(double lat1, double lon1, double course1, double lat2, double lon2, double course2,
                         double* distance1, double* distance2);
// Foot of the perpendicular from point 2 onto the course line through point
// 1: distance along the course, course from point 2 to the foot,
// perpendicular distance (each may be null). False when the foot lies behind.
bool AVMabeamPoint(double lat1, double lon1, float course, double lat2, double lon2, float* along,
                   float* courseToFoot, float* perpendicular);
// Where the course from point 1 meets the circle of radius around the centre:
// distances (required) and radials from the centre (may be null). Unused
// outputs stay -1.
bool AVMcourseCircleIntersect(double lat1, double lon1, float course, double centreLat, double centreLon,
                              float radius, float* distance1, float* distance2, float* radial1,
                              float* radial2);
// Where the great circle through two points crosses a meridian (lat -999,
// lon given: fills lat) or a parallel (lat given, lon -999: fills lon).
bool AVMgcSolve(float lat1, float lon1, float lat2, float lon2, float* lat, float* lon);
// Angle between course a and the reciprocal of course b, 0 ... 180; -999 for
// a course outside 0 ... 360 or a missing one.
float AVMreciprocalDiff(float a, float b);
float AVMangleDiff(float a, float b);
