// Draws every object of an object library for review with the raster
// driver: one row per object, with its name, drawn at scale 1, at 2.5 and
// turned by 30 degrees, each about a small cross at its origin.
// Usage: objsheet <output.png> <library.olb> [enlargement, default 2]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "exec/fixed_text.h"

#include "gfx/font.h"
#include "gfx/object_library.h"
#include "gfx/qsd.h"
#include "sheet_picture.h"

namespace {

constexpr int kWidth = 720;  // view pixels, one drawing unit each
constexpr double kRow = 140.0;
constexpr double kMargin = 12.0;

void Cross(double x, double y) {
  QSDpenColor(2);
  QSDsetLineWidth(1);
  QSDline(x - 3, y, x + 3, y);
  QSDline(x, y - 3, x, y + 3);
}

// Top-level objects first, then those of every group, depth first.
void Collect(const CGROUP& group, std::vector<const COBJECT*>* out) {
  for (COBJECT* o = group.GetFirstObject(); o; o = group.GetNextObject(o)) out->push_back(o);
  for (CGROUP* g = group.GetFirstGroup(); g; g = group.GetNextGroup(g)) Collect(*g, out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: objsheet <output.png> <library.olb> [enlargement]\n");
    return 2;
  }
  const int enlarge = argc > 3 ? std::atoi(argv[3]) : 2;
  if (enlarge < 1 || enlarge > 16) {
    std::fprintf(stderr, "objsheet: enlargement 1-16\n");
    return 2;
  }
  // The rows are counted before the picture is made: read the library once
  // for its size (the driver is not loaded yet, so no pen is registered).
  int rows = 1;
  {
    COBJLIB probe;
    if (probe.Load(argv[2]) == OLB_DONE) {
      std::vector<const COBJECT*> objects;
      Collect(probe, &objects);
      rows = std::max<int>(1, static_cast<int>(objects.size()));
    }
  }
  const int height = static_cast<int>(rows * kRow + 2 * kMargin);
  int loaded = OLB_DONE;
  const SheetPicture picture{argv[1], kWidth, height, enlarge, kWidth, height};
  const int drawn = DrawSheet(argc, argv, "objsheet", picture, [&] {
    COBJLIB lib;
    loaded = lib.Load(argv[2]);
    if (loaded != OLB_DONE) return;
    QSDcreatePen(2, 60, 60, 90);
    std::vector<const COBJECT*> objects;
    Collect(lib, &objects);
    double y = kMargin;
    for (const COBJECT* o : objects) {
      QSDpenColor(1);
      QSDsetLineWidth(1);
      // In capitals: a font need not have its lower-case letters.
      std::string name = o->GetName();
      for (char& c : name) c = TextUpper(c);
      QSDfontText(kMargin, y, 1, 0, 0, 0, name.c_str());
      const double cy = y + kRow / 2 + 6;
      const double xs[3] = {160, 330, 560};
      for (double x : xs) Cross(x, cy);
      QSDpenColor(1);
      o->Draw(xs[0], cy);
      QSDpenColor(1);
      o->Draw(xs[1], cy, 0, 2.5);
      QSDpenColor(1);
      o->Draw(xs[2], cy, 30);
      y += kRow;
    }
  });
  if (loaded != OLB_DONE) {
    std::fprintf(stderr, "objsheet: %s: %s\n", argv[2], ObjLibResultText(loaded));
    return 1;
  }
  return drawn;
}
