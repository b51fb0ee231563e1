// wiring ROOT: lists every module input field with its writer state and
// every published block field with its reader state; fails (exit 1) when a
// field has neither and is not in its table.
#include <cstdio>

#include "input_check.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wiring SOURCE_ROOT\n");
    return 2;
  }
  const wiring::CheckReport in = wiring::Check(argv[1], wiring::ProgramRecords(), wiring::NoSourceTable());
  const wiring::CheckReport out =
      wiring::CheckReaders(argv[1], "src", wiring::ProgramBlocks(), wiring::NoReaderTable());
  std::fputs(wiring::Describe(in).c_str(), stdout);
  std::fputs(wiring::Describe(out).c_str(), stdout);
  return in.Passed() && out.Passed() ? 0 : 1;
}
