#pragma once
// Great-circle distance and movement on the 60-NM-per-degree sphere used by
// the whole system (law of cosines; one radian is 3437.747 NM). Kept here
// until the support library's geometry exists; then the finders call that.

// Distance in NM between two positions (deg).
float NdbGcDistance(double lat1, double lon1, double lat2, double lon2);

// Moves a position (deg) along a true course (deg) by a distance (NM).
void NdbGcMove(float course, float distance, double& latitude, double& longitude);
void NdbGcMoveF(float course, float distance, float& latitude, float& longitude);
