// Writes the instructor station's item catalogue and item list from the
// trainer's table of failure items.
//   itemfiles <data folder>           writes both files into the folder
//   itemfiles --catalogue | --list    prints one of them
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "blocks/ios/failure_items.h"
#include "exec/file_write.h"
#include "ios/item_files.h"
#include "item_files_text.h"

namespace {

int Usage() {
  std::fputs("usage: itemfiles <data folder> | itemfiles --catalogue | itemfiles --list\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Usage();
  if (const char* fault = FailureTableFault(kFailureItems)) {
    std::fprintf(stderr, "itemfiles: the table of failure items is unusable: %s\n", fault);
    return 1;
  }
  const std::string catalogue = itemfiles::CatalogueText(kFailureItems);
  const std::string list = itemfiles::ListText(kFailureItems);
  if (std::strcmp(argv[1], "--catalogue") == 0) {
    std::fputs(catalogue.c_str(), stdout);
    return 0;
  }
  if (std::strcmp(argv[1], "--list") == 0) {
    std::fputs(list.c_str(), stdout);
    return 0;
  }
  if (argv[1][0] == '-') return Usage();
  const std::string folder = argv[1];
  for (const auto& [name, text] :
       {std::pair{kItemCatalogueFile, &catalogue}, std::pair{kItemListFile, &list}}) {
    const std::string path = folder + "/" + name;
    const FileWriteResult result = WriteFileReplacing(path, *text);
    if (result != FileWriteResult::kOk) {
      std::fprintf(stderr, "itemfiles: %s not written: %s\n", path.c_str(), FileWriteProblem(result));
      return 1;
    }
  }
  return 0;
}
