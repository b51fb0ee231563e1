// The layout of YRDA_PANEL, field by field: grouping or commenting its fields
// must not move one. Offsets and sizes of a 64-bit build (bytes).
#include <cstddef>
#include <cstdint>

#include "windows/yrda/core/panel_record.h"

// Checks offset and size together, because padding can hide a grown field. If layoutFlag (offset
// 420) became four bytes wide, request would still start at 424 and only the size check would
// fail.
#define YRDA_PANEL_AT(field, offset, size)                \
  static_assert(offsetof(YRDA_PANEL, field) == (offset)); \
  static_assert(sizeof(YRDA_PANEL::field) == (size))

#if UINTPTR_MAX == 0xffffffffffffffffu
// fileName ends at 13896 + 260 = 14156 and keepAspect takes the next byte; the record is then
// rounded up to a multiple of 8, giving 14160.
static_assert(sizeof(YRDA_PANEL) == 14160);
YRDA_PANEL_AT(name, 0, 50);
YRDA_PANEL_AT(fileStem, 50, 50);
YRDA_PANEL_AT(description, 100, 256);
YRDA_PANEL_AT(xScale, 360, 8);
YRDA_PANEL_AT(yScale, 368, 8);
YRDA_PANEL_AT(parent, 376, 8);
YRDA_PANEL_AT(parentName, 384, 8);
YRDA_PANEL_AT(childNumber, 392, 2);
YRDA_PANEL_AT(isVirtual, 394, 1);
YRDA_PANEL_AT(shown, 395, 1);
YRDA_PANEL_AT(windowOpen, 396, 1);
YRDA_PANEL_AT(overlap, 397, 1);
// overlap ends at 398, and the four-byte alignment of windowType leaves two bytes of padding
// before 400.
YRDA_PANEL_AT(windowType, 400, 4);
YRDA_PANEL_AT(window, 408, 8);
YRDA_PANEL_AT(floating, 416, 4);
YRDA_PANEL_AT(layoutFlag, 420, 1);
YRDA_PANEL_AT(request, 424, 8);
YRDA_PANEL_AT(requestDesign, 432, 8);
YRDA_PANEL_AT(placed, 440, 16);
YRDA_PANEL_AT(design, 456, 16);
YRDA_PANEL_AT(windowRect, 472, 16);
YRDA_PANEL_AT(lastScreen, 488, 16);
YRDA_PANEL_AT(view, 504, 8);
YRDA_PANEL_AT(viewSize, 512, 8);
YRDA_PANEL_AT(panStep, 520, 8);
YRDA_PANEL_AT(scrollBars, 528, 1);
YRDA_PANEL_AT(panDwell, 532, 4);
YRDA_PANEL_AT(updateRegionOnly, 536, 1);
YRDA_PANEL_AT(zoomCentre, 540, 8);
YRDA_PANEL_AT(zoomHalfRequest, 548, 1);
YRDA_PANEL_AT(zoomFullRequest, 549, 1);
YRDA_PANEL_AT(halfSize, 550, 1);
YRDA_PANEL_AT(placedByLayout, 551, 1);
YRDA_PANEL_AT(backgroundKind, 552, 1);
YRDA_PANEL_AT(background, 560, 8);
YRDA_PANEL_AT(replacementKind, 568, 1);
// Two whole bitmap sets are embedded here: 576 + 6392 = 6968, and 6968 + 6392 = 13360. A
// YRDA_BITMAPSET that grows by 8 bytes therefore moves backgroundRect and what follows by 16.
YRDA_PANEL_AT(replacementSet, 576, 6392);
YRDA_PANEL_AT(backgroundSet, 6968, 6392);
YRDA_PANEL_AT(backgroundRect, 13360, 36);
// This count follows the 36-byte rectangle directly and its pointer needs no padding. From
// sliderCount on, a count before a pointer is followed by four bytes of padding.
YRDA_PANEL_AT(hotspotCount, 13396, 4);
YRDA_PANEL_AT(hotspots, 13400, 8);
YRDA_PANEL_AT(sliderCount, 13408, 4);
YRDA_PANEL_AT(sliders, 13416, 8);
YRDA_PANEL_AT(bitmapSetCount, 13424, 4);
YRDA_PANEL_AT(bitmapSets, 13432, 8);
YRDA_PANEL_AT(rectCount, 13440, 4);
YRDA_PANEL_AT(rects, 13448, 8);
YRDA_PANEL_AT(elementCount, 13456, 4);
YRDA_PANEL_AT(elements, 13464, 8);
YRDA_PANEL_AT(objectCount, 13472, 4);
YRDA_PANEL_AT(objects, 13480, 8);
YRDA_PANEL_AT(fontCount, 13488, 4);
YRDA_PANEL_AT(fonts, 13496, 8);
YRDA_PANEL_AT(textCount, 13504, 4);
YRDA_PANEL_AT(texts, 13512, 8);
YRDA_PANEL_AT(editCount, 13520, 4);
YRDA_PANEL_AT(edits, 13528, 8);
YRDA_PANEL_AT(listCount, 13536, 4);
YRDA_PANEL_AT(lists, 13544, 8);
YRDA_PANEL_AT(drawRegionCount, 13552, 4);
YRDA_PANEL_AT(drawRegions, 13560, 8);
YRDA_PANEL_AT(drawObjectCount, 13568, 4);
YRDA_PANEL_AT(drawObjects, 13576, 8);
YRDA_PANEL_AT(childCount, 13584, 4);
YRDA_PANEL_AT(children, 13592, 8);
YRDA_PANEL_AT(groupIndex, 13600, 8);
YRDA_PANEL_AT(groupCount, 13608, 4);
// Shares eight bytes with groupCount, so knobs follows at 13616 without padding.
YRDA_PANEL_AT(knobCount, 13612, 4);
YRDA_PANEL_AT(knobs, 13616, 8);
YRDA_PANEL_AT(userColours, 13624, 64);
// Four texts of 50 bytes run on without gaps: 13688 + 200 = 13888, already aligned for graphics.
YRDA_PANEL_AT(panelNameText, 13688, 50);
YRDA_PANEL_AT(author, 13738, 50);
YRDA_PANEL_AT(project, 13788, 50);
YRDA_PANEL_AT(descriptionText, 13838, 50);
YRDA_PANEL_AT(graphics, 13888, 4);
YRDA_PANEL_AT(dimLevel, 13892, 4);
YRDA_PANEL_AT(fileName, 13896, 260);
#endif

#undef YRDA_PANEL_AT
