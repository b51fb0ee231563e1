// The input records of the FMC's computing objects and of the display unit's
// FMC block, each with the files that gather it.
#include "input_check.h"

namespace fmcinputs {

// Supplies the fixed list of records whose fields need a writer, each row pairing a declaration
// with the files searched for writes. The list is built on the first call and returned by
// reference, so it stays valid until the program ends. A label is also a key: "predictions" here
// must equal the record text of its no-source rows.
const std::vector<InputRecord>& ProgramRecords() {
  // Several records are named Inputs, so the fourth string gives the enclosing class that tells
  // them apart; it is empty for PredInputs, PerfInputs and DeuFmc.
  static const std::vector<InputRecord> records = {
      {"vertical guidance",
       "src/fms/guidance/cfmvnav.h",
       "Inputs",
       "CFMVNAV",
       {"src/fms/guidance/vertical_objects.cpp"}},
      {"vertical-speed laws",
       "src/fms/guidance/cfmvspd.h",
       "Inputs",
       "CFMVSPD",
       {"src/fms/guidance/vnav_frame.cpp"}},
      {"vertical profile",
       "src/fms/guidance/vertical_profile.h",
       "Inputs",
       "VerticalProfile",
       {"src/fms/guidance/vertical_objects.cpp"}},
      {"predictions",
       "src/fms/guidance/cfmpred.h",
       "PredInputs",
       "",
       {"src/fms/guidance/pred_inputs.cpp", "src/fms/guidance/vertical_objects.cpp"}},
      {"performance",
       "src/fms/guidance/cfmperf.h",
       "PerfInputs",
       "",
       {"src/fms/guidance/fmc_performance.cpp"}},
      {"lateral guidance",
       "src/fms/guidance/cfmlnav.h",
       "Inputs",
       "CFMLNAV",
       {"src/fms/guidance/lateral_objects.cpp"}},
      {"lateral path", "src/fms/guidance/cfmpath.h", "Inputs", "CFMPATH", {"src/fms/guidance/cfmlnav.cpp"}},
      {"sequencing",
       "src/fms/guidance/cfmseq.h",
       "Inputs",
       "CFMSEQ",
       {"src/fms/guidance/cfmseq.cpp", "src/fms/guidance/seq_object.cpp"}},
      {"display unit", "src/deu/deu_inputs.h", "DeuFmc", "", {"src/deu/deu_input_stage.cpp"}},
  };
  return records;
}

}  // namespace fmcinputs
