#include "platform/font_faces.h"

#include <strings.h>

namespace {

struct FaceMapping {
  const char* name;  // as panel files write it
  const char* face;  // installed by scripts/setup
};

constexpr const char* kSans = "Liberation Sans";

// Faces panel files name that Linux lacks; the metric-compatible face where
// one exists, so texts keep their widths.
constexpr FaceMapping kFaces[] = {
    {"Arial", kSans},
    {"Helvetica", kSans},
    {"MS Sans Serif", kSans},
    {"Microsoft Sans Serif", kSans},
    {"MS Shell Dlg", kSans},
    {"MS Shell Dlg 2", kSans},
    {"System", kSans},
    {"Tahoma", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Lucida Console", "DejaVu Sans Mono"},
    {"Consolas", "DejaVu Sans Mono"},
    {"Terminal", "DejaVu Sans Mono"},
    {"Fixedsys", "DejaVu Sans Mono"},
};

}  // namespace

const char* PlatformFontFace(const char* name) {
  if (!name || !*name) return kSans;
  for (const FaceMapping& m : kFaces) {
    if (strcasecmp(name, m.name) == 0) return m.face;
  }
  return name;
}
