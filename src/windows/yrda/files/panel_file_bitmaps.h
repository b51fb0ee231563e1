#pragma once
// The bitmap sets a panel file is written with: each distinct set once,
// numbered in the order the writer meets them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "windows/yrda/draw/bitmap_records.h"

struct YRDA_PANEL;

class YrdaBitmapList {
 public:
  // The sets of the panel: the background first, then those of hotspot and
  // element actions, slider tracks and thumbs, list boxes, then every other
  // set of the panel's array, so that none is lost.
  explicit YrdaBitmapList(const YRDA_PANEL& panel);

  // The entry number of a set, or -1 for a set that is not listed.
  int32_t Number(const void* set) const;
  const std::vector<const YRDA_BITMAPSET*>& Entries() const { return m_entries; }

  // A member as its record writes it after "@BMAPm_nnn:": file, width and
  // height (0 when the picture's own), source rectangle, then the mask file.
  static std::string Member(const YRDA_BITMAPSET& set, int32_t m);

 private:
  void Add(const YRDA_BITMAPSET* set);

  std::vector<const YRDA_BITMAPSET*> m_entries;
  std::map<std::string, int32_t> m_byContent;  // sets that write the same are one entry
  std::map<const void*, int32_t> m_bySet;
};
