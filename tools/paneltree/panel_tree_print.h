#pragma once
// A loaded panel tree as text: each panel with its hotspots (rectangles and
// actions), elements, sliders and draw regions, children indented below it.
#include <string>

struct YRDA_PANEL;

std::string YrdaPrintTree(const YRDA_PANEL* top);
