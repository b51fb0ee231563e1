#pragma once
// The panels of a layout that close each other when the layout is shown: a
// panel that opens over a shown sibling closes it, unless it allows overlap.
// The layout editor tells of them before it saves. Plain C++, no window.
#include <cstdint>
#include <string>
#include <vector>

struct YRDA_CFGSET;

struct LayoutClosing {
  std::string layout;  // the layout's name
  std::string opened;  // the panel that opens over ...
  std::string closed;  // ... this one, shown before it
};

// Every closing of every layout of the set, in the order the panel host
// opens the placements, with the fractions taken as it takes them on a
// screen of screenWidth x screenHeight.
std::vector<LayoutClosing> LayoutClosings(const YRDA_CFGSET& set, int32_t screenWidth, int32_t screenHeight);

// The question before a save that keeps them: which panels close which,
// and what each answer does.
std::string LayoutClosingsQuestion(const std::vector<LayoutClosing>& closings);
