#pragma once
// The attitude-dial format's layout: instrument centres and the positions
// that follow them. The centres of the side instruments are fixed; the
// update places the attitude indicator, the heading display, the course
// source label and the mode annunciations by the chosen layout.
#include "gfx/qsd_types.h"

// A rectangle on the design space.
struct AttDialRect {
  double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};

struct AttDialLayout {
  // Fixed centres of the side instruments.
  QSD_POINT airspeedCentre{}, bearingCentre{}, altimeterCentre{}, verticalSpeedCentre{};
  // Set by the update from the layout.
  QSD_POINT attitudeCentre{}, headingCentre{}, courseLabel{}, modeAnchor{};
  QSD_POINT localizerScaleCentre{}, glideslopeScaleCentre{}, radioAltitudeCentre{};
  AttDialRect attitudeClipLeft{}, attitudeClipRight{}, headingClip{};
};
