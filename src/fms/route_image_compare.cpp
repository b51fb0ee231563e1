// The comparison of two route images: runs of the second image that repeat
// the first are marked so that the display draws them once.
#include <algorithm>

#include "fms/csfmfmc.h"

namespace {

constexpr uint8_t kPathRepeatStart = 5;
constexpr uint8_t kMissingCode = 99;  // the code of an entry past the end of an image

struct RunEntry {
  float lat, lon;  // deg
  uint8_t code;
  const FmcMapRouteEntry* entry;  // null past the end
};

RunEntry At(const FmcMapRouteEntry* image, int count, int i) {
  if (i < count) return {image[i].fixLat, image[i].fixLon, image[i].pathCode2, &image[i]};
  return {kFplNone999, kFplNone999, kMissingCode, nullptr};
}

}  // namespace

bool CSFMFMC::SamePathPoint(const FmcMapRouteEntry& a, const FmcMapRouteEntry& b) {
  return a.point1Lat == b.point1Lat && a.point1Lon == b.point1Lon;
}

int CSFMFMC::CompareRouteImages(const FmcMapRouteEntry* first, int count1, FmcMapRouteEntry* second,
                                int count2) {
  count1 = std::clamp(count1, 0, kFmcMapRouteEntries);
  count2 = std::clamp(count2, 0, kFmcMapRouteEntries);
  if (!first || !second || count1 == 0 || count2 == 0) return count1;
  for (int i = 0; i < count1; ++i) {
    for (int j = 0; j < count2; ++j) {
      bool match = true;
      for (int m = 0; m < 3 && match; ++m) {
        const RunEntry a = At(first, count1, i + m), b = At(second, count2, j + m);
        match = a.lat == b.lat && a.lon == b.lon && a.code == b.code;
        if (match && (a.code == kPathHoldCode || a.code == 7) && a.entry && b.entry)
          match = SamePathPoint(*a.entry, *b.entry);
      }
      const bool hasNext = j + 1 < count2;
      if (!match || second[j].legFlags != 0 || (hasNext && second[j + 1].legFlags != 0)) continue;
      if (second[j].pathCode == kPathUnconnected || j == 0) second[j].pathCode = kPathRepeatStart;
      if (hasNext) second[j + 1].pathCode = kPathUnconnected;
    }
  }
  return count1;
}
