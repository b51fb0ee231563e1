// Writes the instructor station's field file from the trainer's table of
// field definitions.
//   fielddefs <data folder>   writes the file into the folder
//   fielddefs --print         prints it
#include <cstdio>
#include <cstring>
#include <string>

#include "exec/file_write.h"
#include "field_file_text.h"
#include "ios/field_definitions.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: fielddefs <data folder> | fielddefs --print\n", stderr);
    return 2;
  }
  const std::string text = fielddefs::FieldFileText(fielddefs::BundledFields());
  if (std::strcmp(argv[1], "--print") == 0) {
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  if (argv[1][0] == '-') {
    std::fputs("usage: fielddefs <data folder> | fielddefs --print\n", stderr);
    return 2;
  }
  const std::string path = std::string(argv[1]) + "/" + kIosFieldFile;
  const FileWriteResult result = WriteFileReplacing(path, text);
  if (result != FileWriteResult::kOk) {
    std::fprintf(stderr, "fielddefs: %s not written: %s\n", path.c_str(), FileWriteProblem(result));
    return 1;
  }
  return 0;
}
