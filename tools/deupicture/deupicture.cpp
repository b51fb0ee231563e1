// deupicture SCRIPT FOLDER: runs the display electronics unit with the
// scripted block fields and writes the pictures of display units 1 and 2 as
// FOLDER/du1.png and FOLDER/du2.png.
#include <QApplication>
#include <cstdio>
#include <string>

#include "build_paths.h"
#include "deu_picture_rig.h"
#include "exec/whole_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: deupicture SCRIPT FOLDER\nfields: %s\n", DeuScriptFields().c_str());
    return 2;
  }
  QApplication app(argc, argv);
  std::string script;
  if (ReadWholeFile(argv[1], &script) != WholeFileResult::kOk) {
    std::fprintf(stderr, "deupicture: cannot read %s\n", argv[1]);
    return 1;
  }
  DeuPictureRig rig(TARVEN_DRIVER_FOLDER);
  if (!rig.Ok()) {
    std::fprintf(stderr, "deupicture: the raster graphics driver did not load from %s\n",
                 TARVEN_DRIVER_FOLDER);
    return 1;
  }
  std::string error;
  if (!DeuRunScript(rig, script, &error)) {
    std::fprintf(stderr, "deupicture: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  for (int u = 1; u <= 2; ++u) {
    const std::string path = std::string(argv[2]) + "/du" + std::to_string(u) + ".png";
    if (!rig.Picture(u).save(QString::fromStdString(path))) {
      std::fprintf(stderr, "deupicture: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
