#pragma once
// Turn geometry on the spherical earth of great_circle.h: radius from bank
// angle and speed, arc lengths, the end point of a turn and the turn that
// joins a course through another point. Degrees, nm, kt.

// Course changes below this (deg) make no turn.
constexpr double kAvmMinTurn = 5.0;

// Radius (nm) of a turn at bank (deg) and speed (kt); -1 when either is 0.
float AVMturnRadius(float bank, float speed);
float AVMarcLength(float angle, float radius);
// 0 for an angle of 0.
float AVMarcRadius(float angle, float arc);
// Length of the shorter turn from course 1 to course 2.
float AVMturnArcLength(float course1, float course2, float radius);
// Length of the turn from course 1 to course 2 in direction 'L', 'R' or 'E'
// (either, the shorter); moves the position to the end of the turn when both
// pointers are given.
float AVMturnArc(float course1, float course2, float radius, char direction, float* lat, float* lon);
// Moves the position along a turn of the given arc length and radius.
void AVMturnMove(float course, float arc, float radius, char direction, float* lat, float* lon);
// A turn that starts at point 1 on course 1 and ends tangent to the line
// through point 2 on course 2: its radius and the tangent point.
bool AVMlegTransition(float lat1, float lon1, float course1, float lat2, float lon2, float course2,
                      float* radius, float* lat, float* lon);
// Bank angle (deg) for a course change (deg).
float AVMbankForCourseChange(float change);
