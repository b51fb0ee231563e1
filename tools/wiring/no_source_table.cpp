// The one table of input fields that have no writer in the program, each
// with its reason, grouped by module (docs/fmc-fields.md). When a field gains
// a writer its row goes: the check fails on a row whose field is written.
#include "input_check.h"

namespace wiring {

const std::vector<NoSource>& NoSourceTable() {
  static const std::vector<NoSource> table = {
      // --- no source in this cockpit ---
      {"predictions", "timeReset", "no page or input resets the FMC clock; the head leg keeps its time"},
      {"predictions", "windPropagationMode",
       "no option or page chooses the propagation mode; the cruise wind spreads over the cruise legs"},
      {"predictions", "transitionAltitudeA",
       "one transition altitude, the performance pages'; the source selector stays on the second"},
      {"sequencing", "halfRunwayOption", "no option key sets it: a runway start leg spans the whole runway"},
      {"route update", "redrawRequest",
       "no page asks for a redraw: the displays are refreshed when the FMC fails or is powered"},
      {"route update", "fixSetSelector", "no page or input selects the second set of fix points"},
      {"display unit", "reference1", "the FMC publishes no such value (0)"},
      {"display unit", "reference2", "the FMC publishes no such value (0)"},
      {"display unit", "qfe", "no panel selects QFE: the altimeters stay on the barometric reference"},

      // --- the modules' pre-frame records: no source in this cockpit ---
      {"stall warning", "reset", "no reset line reaches the computers: only power resets them"},
      {"stall warning", "warningInhibit", "no panel has a stall-warning inhibit switch"},
      {"stall warning", "testSwitch", "no panel has a stall-warning test switch"},
      {"display unit area", "displaySelector",
       "no display-select panel: each unit keeps the formats it starts with"},
      {"display unit area", "sourceSwitch",
       "no source-select switches (general, EFIS panel, VHF, air data, FMC): each side uses its own"},
      {"display unit area", "engineDiscrete", "no engine discrete reaches the display units"},
      {"display unit area", "noSource",
       "the values no unit of this cockpit supplies: cleared at start, their pictures show no data"},
      {"display unit area", "speedRefSelector",
       "no speed-reference selector: the reference speeds come from the FMC"},
      {"display unit area", "trueHeadingInput", "no true-heading switch; start-up clears it"},
      {"gear lever hardware", "lampCondition", "no gear-position sensor model feeds the lamps' conditions"},
      {"gear lever hardware", "lampPowerA", "no electrical model: the lamp buses are not fed"},
      {"gear lever hardware", "lampPowerB", "no electrical model: the lamp buses are not fed"},
      {"gear lever hardware", "lampTest", "no lamp-test switch on any panel"},
      {"gear lever hardware", "value", "no module publishes a gear lever value for the hardware"},
  };
  return table;
}

}  // namespace wiring
