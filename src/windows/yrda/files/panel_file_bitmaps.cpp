/*
 * Gathers the bitmap sets a panel uses and numbers them, counting two sets as one when their
 * written text matches apart from letter case. The constructor walks the panel in a fixed order
 * and hands each set to Add, which joins the texts Member gives into a key. A new key appends an
 * entry, a known one reuses the earlier number. Number looks sets up by address, so a set merged
 * into another still finds its entry.
 */
#include "windows/yrda/files/panel_file_bitmaps.h"

#include <cstdio>

#include "exec/fixed_text.h"
#include "windows/yrda/core/panel_record.h"

namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = TextUpper(c);
  return out;
}

}  // namespace

std::string YrdaBitmapList::Member(const YRDA_BITMAPSET& set, int32_t m) {
  const std::string_view file = TextView(set.memberNames[m]);
  if (file.empty()) return std::string();
  // The record's own size is written only where it differs from the picture's.
  const int32_t width = set.memberWidths[m] != set.members[m].width ? set.memberWidths[m] : 0;
  const int32_t height = set.memberHeights[m] != set.members[m].height ? set.memberHeights[m] : 0;
  const int32_t* s = set.memberSources[m];
  char numbers[96];
  // Six 32-bit numbers of at most 11 characters, six commas and the terminator need 73 bytes, so
  // 96 hold them.
  std::snprintf(numbers, sizeof numbers, ",%d,%d,%d,%d,%d,%d", width, height, s[0], s[1], s[2], s[3]);
  std::string text = std::string(file) + numbers;
  if (set.maskSet && set.maskSet->memberNames[m][0])
    text += "," + std::string(TextView(set.maskSet->memberNames[m]));
  return text;
}

void YrdaBitmapList::Add(const YRDA_BITMAPSET* set) {
  if (!set || m_bySet.count(set)) return;
  std::string key;
  // The newline is added for an empty member too, so the same file in member 0 and in member 1
  // gives different keys.
  for (int32_t m = 0; m < kYrdaBitmapMembers; ++m) key += Upper(Member(*set, m)) + "\n";
  // The size before the insertion is the number of a new entry; emplace leaves a known key's
  // number as it was.
  const auto [it, added] = m_byContent.emplace(key, static_cast<int32_t>(m_entries.size()));
  if (added) m_entries.push_back(set);
  m_bySet[set] = it->second;
}

int32_t YrdaBitmapList::Number(const void* set) const {
  const auto it = m_bySet.find(set);
  return it == m_bySet.end() ? -1 : it->second;
}

YrdaBitmapList::YrdaBitmapList(const YRDA_PANEL& p) {
  if (p.backgroundKind == kYrdaBackBitmap) Add(p.background ? YRDAbackgroundBitmapSet(p) : &p.backgroundSet);
  for (int32_t i = 0; p.hotspots && i < p.hotspotCount; ++i) {
    for (int32_t a = 0; a < kYrdaHotspotActions; ++a) {
      Add(static_cast<const YRDA_BITMAPSET*>(YRDAactionObject(p.hotspots[i], a, kYrdaActBitmap)));
    }
  }
  for (int32_t i = 0; p.elements && i < p.elementCount; ++i) {
    for (int32_t a = 0; a < kYrdaElementActions; ++a) {
      Add(static_cast<const YRDA_BITMAPSET*>(YRDAactionObject(p.elements[i], a, kYrdaActBitmap)));
    }
  }
  for (int32_t i = 0; p.sliders && i < p.sliderCount; ++i) {
    const YRDA_SLIDER& s = p.sliders[i];
    if (s.trackKind == kYrdaActBitmap) Add(static_cast<const YRDA_BITMAPSET*>(s.track));
    if (s.thumbKind == kYrdaActBitmap) Add(static_cast<const YRDA_BITMAPSET*>(s.thumb));
  }
  for (int32_t i = 0; p.lists && i < p.listCount; ++i) {
    Add(p.lists[i].normalSet);
    Add(p.lists[i].selectedSet);
    Add(p.lists[i].thirdSet);
  }
  // Add returns at once for sets met above, so only the remaining ones can get new numbers here.
  for (int32_t i = 0; p.bitmapSets && i < p.bitmapSetCount; ++i) Add(&p.bitmapSets[i]);
}
