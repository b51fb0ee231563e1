#pragma once
// Sorting the panel tree by name after loading.

// Sorts the top panel and everything under it by name (child panels,
// hotspots, elements, edit fields, list boxes, draw regions and draw
// objects), rebuilds the top panel's group index and sets every child's
// parent to the panel that holds it. A hotspot's child-panel action keeps
// opening the child its file numbered, wherever the sort moves that child.
void YRDAsortPanels();
