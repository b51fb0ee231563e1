// fmcinputs ROOT: lists every input field of the FMC's computing objects and
// the display unit's FMC block with its writer state; fails (exit 1) when a
// field has no writer and is not in the no-source table.
#include <cstdio>

#include "input_check.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fmcinputs SOURCE_ROOT\n");
    return 2;
  }
  const fmcinputs::CheckReport r =
      fmcinputs::Check(argv[1], fmcinputs::ProgramRecords(), fmcinputs::NoSourceTable());
  std::fputs(fmcinputs::Describe(r).c_str(), stdout);
  return r.Passed() ? 0 : 1;
}
