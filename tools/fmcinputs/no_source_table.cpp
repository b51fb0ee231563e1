// The one table of input fields that have no writer in the program, each
// with its reason (docs/fmc-fields.md). When a field gains a writer its row
// goes: the check fails on a row whose field is written.
#include "input_check.h"

namespace fmcinputs {

const std::vector<NoSource>& NoSourceTable() {
  static const std::vector<NoSource> table = {
      // --- no source in this cockpit ---
      {"predictions", "timeReset", "no page or input resets the FMC clock; the head leg keeps its time"},
      {"predictions", "windPropagationMode",
       "no option or page chooses the propagation mode; the cruise wind spreads over the cruise legs"},
      {"predictions", "transitionAltitudeA",
       "one transition altitude, the performance pages'; the source selector stays on the second"},
      {"sequencing", "halfRunwayOption", "no option key sets it: a runway start leg spans the whole runway"},
      {"display unit", "reference1", "the FMC publishes no such value (0)"},
      {"display unit", "reference2", "the FMC publishes no such value (0)"},
  };
  return table;
}

}  // namespace fmcinputs
