/*
 * Allocates and frees the record arrays of a panel together with the blocks that single records
 * own. Allocation is all or nothing: when a nested block cannot be had, those already obtained are
 * given back and the caller gets null. Freeing goes the other way, nested blocks first and the
 * array after them. The panel's pointer and count are then cleared together, so loops over the
 * array find nothing.
 */
#include "windows/yrda/core/record_arrays.h"

#include "platform/panel_windows.h"
#include "windows/yrda/core/memory.h"

namespace {

template <class T>
T* AllocArray(int32_t count) {
  // An empty array and a failed allocation both come back as null; a caller that must tell them
  // apart has to look at its count.
  if (count <= 0) return nullptr;
  // Multiplied in 64 bits because YRDAalloc takes a 32-bit size. With panels of 14160 bytes,
  // 151658 records still fit, while 151659 would need 2147491440 bytes and are refused.
  const int64_t bytes = static_cast<int64_t>(count) * static_cast<int64_t>(sizeof(T));
  if (bytes > INT32_MAX) return nullptr;
  return static_cast<T*>(YRDAalloc(static_cast<int32_t>(bytes)));
}

YRDA_ACTIONNAME* AllocActionNames() { return AllocArray<YRDA_ACTIONNAME>(kYrdaActionNameBlock); }

template <class T>
void FreeArray(T*& array, int32_t& count) {
  YRDAfree(array);
  array = nullptr;
  count = 0;
}

}  // namespace

YRDA_HOTSPOT* YRDAhotspotArrayAlloc(int32_t count) {
  YRDA_HOTSPOT* array = AllocArray<YRDA_HOTSPOT>(count);
  if (!array) return nullptr;
  for (int32_t i = 0; i < count; ++i) {
    array[i].actionNames = AllocActionNames();
    array[i].keys = AllocArray<YRDA_KEY>(kYrdaHotspotKeys);
    if (!array[i].actionNames || !array[i].keys) {
      // Record i is included because one of its two blocks may have been obtained before the other
      // failed.
      for (int32_t j = 0; j <= i; ++j) {
        YRDAfree(array[j].actionNames);
        YRDAfree(array[j].keys);
      }
      YRDAfree(array);
      return nullptr;
    }
  }
  return array;
}

YRDA_ELEMENT* YRDAelementArrayAlloc(int32_t count) {
  YRDA_ELEMENT* array = AllocArray<YRDA_ELEMENT>(count);
  if (!array) return nullptr;
  for (int32_t i = 0; i < count; ++i) {
    array[i].actionNames = AllocActionNames();
    if (!array[i].actionNames) {
      // Stops before record i: its single block is the one that failed.
      for (int32_t j = 0; j < i; ++j) YRDAfree(array[j].actionNames);
      YRDAfree(array);
      return nullptr;
    }
  }
  return array;
}

// These arrays come without nested blocks. A mask set, font handle or point list that a record
// holds later is released by the matching free function below.
YRDA_BITMAPSET* YRDAbmpSetArrayAlloc(int32_t count) { return AllocArray<YRDA_BITMAPSET>(count); }
YRDA_RECT* YRDArectArrayAlloc(int32_t count) { return AllocArray<YRDA_RECT>(count); }
YRDA_SLIDER* YRDAsliderAlloc(int32_t count) { return AllocArray<YRDA_SLIDER>(count); }
YRDA_KNOB* YRDAknobArrayAlloc(int32_t count) { return AllocArray<YRDA_KNOB>(count); }
YRDA_TEXT* YRDAtextArrayAlloc(int32_t count) { return AllocArray<YRDA_TEXT>(count); }
YRDA_EDIT* YRDAeditArrayAlloc(int32_t count) { return AllocArray<YRDA_EDIT>(count); }
YRDA_LIST* YRDAlistArrayAlloc(int32_t count) { return AllocArray<YRDA_LIST>(count); }
YRDA_FONT* YRDAfontArrayAlloc(int32_t count) { return AllocArray<YRDA_FONT>(count); }
YRDA_OBJECT* YRDAobjectArrayAlloc(int32_t count) { return AllocArray<YRDA_OBJECT>(count); }
YRDA_DRAWREGION* YRDAdrawRegionArrayAlloc(int32_t count) { return AllocArray<YRDA_DRAWREGION>(count); }
YRDA_DRAWOBJECT* YRDAdrawObjectArrayAlloc(int32_t count) { return AllocArray<YRDA_DRAWOBJECT>(count); }
YRDA_PANEL* YRDApanelArrayAlloc(int32_t count) { return AllocArray<YRDA_PANEL>(count); }

// Both blocks are obtained before the panel is touched, so on failure, or for a count of 0 or
// less, it stays unchanged and the result is 0. The panel must hold no children beforehand, as its
// old pointers are overwritten without being freed.
int32_t YRDAchildArrayAlloc(YRDA_PANEL* panel, int32_t count) {
  if (!panel) return 0;
  YRDA_PANEL* children = YRDApanelArrayAlloc(count);
  int32_t* group = AllocArray<int32_t>(count);
  if (!children || !group) {
    YRDAfree(children);
    YRDAfree(group);
    return 0;
  }
  panel->children = children;
  panel->childCount = count;
  panel->groupIndex = group;
  // The index has room for count entries but none is filled yet; YRDAsortPanels fills the top
  // panel's.
  panel->groupCount = 0;
  return 1;
}

void YRDAhotspotArrayFree(YRDA_PANEL* panel) {
  if (!panel) return;
  for (int32_t i = 0; panel->hotspots && i < panel->hotspotCount; ++i) {
    YRDAfree(panel->hotspots[i].actionNames);
    YRDAfree(panel->hotspots[i].keys);
  }
  FreeArray(panel->hotspots, panel->hotspotCount);
}

void YRDAelementArrayFree(YRDA_PANEL* panel) {
  if (!panel) return;
  for (int32_t i = 0; panel->elements && i < panel->elementCount; ++i)
    YRDAfree(panel->elements[i].actionNames);
  FreeArray(panel->elements, panel->elementCount);
}

// Releases what the set holds but not the set record, so it serves array entries and the
// replacement set embedded in a panel alike.
void YRDAbmpSetRelease(YRDA_BITMAPSET* set) {
  if (!set) return;
  PlatformPanels().ReleaseImage(set->screenBitmap);
  set->screenBitmap = nullptr;
  YRDAfree(set->resampled.data);
  set->resampled.data = nullptr;
  set->resampledValid = 0;
  // The mask set is a set of its own, allocated alone.
  YRDA_BITMAPSET* mask = set->maskSet;
  // Detached first, so the set never points at a freed mask. A set that names itself as its mask
  // is not freed, because its record belongs to the array or panel around it.
  set->maskSet = nullptr;
  if (mask && mask != set) {
    YRDAbmpSetRelease(mask);
    YRDAfree(mask);
  }
}

void YRDAbmpSetArrayFree(YRDA_PANEL* panel) {
  if (!panel) return;
  for (int32_t i = 0; panel->bitmapSets && i < panel->bitmapSetCount; ++i)
    YRDAbmpSetRelease(&panel->bitmapSets[i]);
  FreeArray(panel->bitmapSets, panel->bitmapSetCount);
}

void YRDArectArrayFree(YRDA_PANEL* panel) {
  if (panel) FreeArray(panel->rects, panel->rectCount);
}
void YRDAsliderFree(YRDA_PANEL* panel) {
  if (panel) FreeArray(panel->sliders, panel->sliderCount);
}
void YRDAknobArrayFree(YRDA_PANEL* panel) {
  if (panel) FreeArray(panel->knobs, panel->knobCount);
}
void YRDAtextArrayFree(YRDA_PANEL* panel) {
  if (panel) FreeArray(panel->texts, panel->textCount);
}
// The control windows' handles are in these records, so FreeContents destroys the windows before
// it frees the edit and list arrays.
void YRDAeditArrayFree(YRDA_PANEL* panel) {
  if (panel) FreeArray(panel->edits, panel->editCount);
}
void YRDAlistArrayFree(YRDA_PANEL* panel) {
  if (panel) FreeArray(panel->lists, panel->listCount);
}
void YRDAdrawRegionArrayFree(YRDA_PANEL* panel) {
  if (panel) FreeArray(panel->drawRegions, panel->drawRegionCount);
}
void YRDAdrawObjectArrayFree(YRDA_PANEL* panel) {
  if (panel) FreeArray(panel->drawObjects, panel->drawObjectCount);
}

// Font handles belong to the platform layer and must go back to it while the records that hold
// them still exist.
void YRDAfontArrayFree(YRDA_PANEL* panel) {
  if (!panel) return;
  for (int32_t i = 0; panel->fonts && i < panel->fontCount; ++i) {
    PlatformPanels().ReleaseFont(panel->fonts[i].handle);
    panel->fonts[i].handle = nullptr;
  }
  FreeArray(panel->fonts, panel->fontCount);
}

void YRDAobjectArrayFree(YRDA_PANEL* panel) {
  if (!panel) return;
  // The point list is a block of its own, reachable only through its object, so it goes before the
  // array.
  for (int32_t i = 0; panel->objects && i < panel->objectCount; ++i) YRDAfree(panel->objects[i].points);
  FreeArray(panel->objects, panel->objectCount);
}
