// The published blocks, each with its producer's files: what the producer
// reads of its own block is no reader.
#include "input_check.h"

namespace wiring {

// Pairs each block's header with the paths of the files that produce it. The paths are beginnings,
// not full names: src/deu/ takes in a whole folder and src/autoflight/fcc_ a family of files. A
// path may stand in several rows: src/io/cshwlevers belongs to the cshwflp, cshwgear and cshwsbk
// blocks, so a file under it is a producer of all three.
const std::vector<BlockRecord>& ProgramBlocks() {
  // Rows are in the order of their header paths. A new block needs a row here, and a producer's
  // file whose name begins differently needs that beginning added, or its use of its own block
  // would count as a reader.
  static const std::vector<BlockRecord> blocks = {
      {"src/blocks/autoflight/csapfcc_output.h", {"src/autoflight/csapfcc", "src/autoflight/fcc_"}},
      {"src/blocks/autoflight/csaptmc_output.h", {"src/autoflight/csaptmc", "src/autoflight/tmc_"}},
      {"src/blocks/autoflight/csswc_output.h", {"src/autoflight/csswc", "src/autoflight/swc_"}},
      {"src/blocks/deu/cseideu_output.h", {"src/deu/"}},
      {"src/blocks/dr/cdr_output.h", {"src/dr/"}},
      {"src/blocks/fms/fmc_output.h", {"src/fms/"}},
      {"src/blocks/io/cshwadf_pelnor_output.h", {"src/io/cshwadf_pelnor"}},
      {"src/blocks/io/cshwcdu_output.h", {"src/io/cshwcdu"}},
      {"src/blocks/io/cshwdu_output.h", {"src/io/cshwdu"}},
      {"src/blocks/io/cshwecp_output.h", {"src/io/cshwecp"}},
      {"src/blocks/io/cshwflp_output.h", {"src/io/cshwflp", "src/io/cshwlevers"}},
      {"src/blocks/io/cshwgear_output.h", {"src/io/cshwgear", "src/io/cshwlevers"}},
      {"src/blocks/io/cshwmcp_output.h", {"src/io/cshwmcp"}},
      {"src/blocks/io/cshwnav_output.h", {"src/io/cshwnav"}},
      {"src/blocks/io/cshwsbk_output.h", {"src/io/cshwsbk", "src/io/cshwlevers"}},
      {"src/blocks/io/cshwthr_output.h", {"src/io/cshwthr"}},
      {"src/blocks/io/cshwwrp_vusk_output.h", {"src/io/cshwwrp_vusk"}},
      {"src/blocks/ios/cios_output.h", {"src/ios/"}},
      {"src/blocks/ndb/cndb_output.h", {"src/ndb/"}},
      {"src/blocks/sim/csaero_output.h", {"src/sim/csaero", "src/sim/aero_", "src/sim/aircraft_"}},
      {"src/blocks/sim/cseng_output.h", {"src/sim/cseng"}},
      {"src/blocks/sim/csenv_output.h", {"src/sim/csenv", "src/sim/env_"}},
      {"src/blocks/sim/cslfi_output.h", {"src/sim/cslfi"}},
      {"src/blocks/sim/csnvadc_output.h", {"src/sim/csnvadc", "src/sim/adc_", "src/sim/air_data_"}},
      {"src/blocks/sim/csnvadf_output.h", {"src/sim/csnvadf"}},
      {"src/blocks/sim/csnvdme_output.h", {"src/sim/csnvdme"}},
      {"src/blocks/sim/csnvgps_output.h", {"src/sim/csnvgps"}},
      {"src/blocks/sim/csnviru_output.h", {"src/sim/csnviru"}},
      {"src/blocks/sim/csnvlrra_output.h", {"src/sim/csnvlrra"}},
      {"src/blocks/sim/csnvmkr_output.h", {"src/sim/csnvmkr"}},
      {"src/blocks/sim/csnvpitot_output.h", {"src/sim/csnvpitot"}},
      {"src/blocks/sim/csnvvhf_output.h", {"src/sim/csnvvhf", "src/sim/vhf_"}},
      {"src/blocks/sim/cswrd_output.h", {"src/sim/cswrd"}},
      {"src/blocks/snap/csnap_output.h", {"src/snap/"}},
  };
  // The table is static, so the reference stays valid for the rest of the program.
  return blocks;
}

}  // namespace wiring
