// Converts a navigation database directory between its text and binary forms:
//   ndbconv [--text] <source directory> <target directory>
// The source is loaded as the trainer loads it; the target gets every record
// file (binary unless --text; the names and marker files stay text) and a copy
// of config.ndb and the magnetic-variation file.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "exec/main_window.h"
#include "ndb/file_format.h"
#include "ndb/loader.h"
#include "ndb/store.h"
#include "ndb/writer.h"
#include "platform/message_box.h"

namespace {

int messages = 0;

int PrintMessage(void*, const char* text, const char* caption, unsigned style) {
  std::fprintf(stderr, "ndbconv: %s: %s\n", caption, text);
  ++messages;
  return PlatformDefaultAnswer(style);
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  NdbFileForm form = NdbFileForm::kBinary;
  if (arg < argc && std::strcmp(argv[arg], "--text") == 0) {
    form = NdbFileForm::kText;
    ++arg;
  }
  if (argc - arg != 2) {
    std::fprintf(stderr, "usage: ndbconv [--text] <source directory> <target directory>\n");
    return 2;
  }
  const std::filesystem::path source = argv[arg], target = argv[arg + 1];
  // The loader reports through message boxes; here they go to stderr.
  static int window;
  XEQMainWindow = &window;
  PlatformSetMessageBoxSink(PrintMessage);

  if (!NDBload(source.string().c_str()) || messages) {
    std::fprintf(stderr, "ndbconv: %s did not load cleanly\n", source.string().c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(target, ec);
  std::string failed;
  if (!NdbWriteDatabase(NdbDatabase, target.string(), form, &failed)) {
    std::fprintf(stderr, "ndbconv: cannot write %s\n", failed.c_str());
    return 1;
  }
  for (const char* file : {kNdbFileConfig, kNdbFileMagVar}) {
    if (!std::filesystem::exists(source / file)) continue;
    std::filesystem::copy_file(source / file, target / file,
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      std::fprintf(stderr, "ndbconv: cannot copy %s\n", file);
      return 1;
    }
  }
  return 0;
}
