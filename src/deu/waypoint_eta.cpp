#include "deu/waypoint_eta.h"

#include "deu/deu_markers.h"

void DEUwaypointEta(int32_t seconds, CDWDOUBLE* eta) {
  eta->ssm = DEUstatusD(seconds);
  if (eta->ssm != SSM_NO) return;
  // The minutes already hold the seconds as their fraction.
  eta->value = (seconds / 3600) * 100.0 + (seconds % 3600) / 60.0;
}
