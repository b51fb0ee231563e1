// drfile prepare FILE: renames a discrepancy-report file for sending.
// drfile release FILE: clears the in-use mark of every record, for records a
// station that ended abnormally left marked.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "dr/dr_store.h"

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "prepare") != 0 && std::strcmp(argv[1], "release") != 0)) {
    std::fprintf(stderr, "usage: drfile prepare|release FILE\n");
    return 2;
  }
  DrStore store;
  store.SetPath(argv[2]);
  // An existing file only: the tool never creates one.
  struct stat st {};
  if (stat(argv[2], &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fprintf(stderr, "drfile: %s cannot be opened\n", argv[2]);
    return 1;
  }
  const bool ok = std::strcmp(argv[1], "prepare") == 0 ? store.Prepare() : store.ReleaseAllRecords();
  return ok ? 0 : 1;
}
