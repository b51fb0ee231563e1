#pragma once
// What the lesson model's files share: freeing an event tree and the events a part owns.
#include <cstdint>

#include "lesson/lesson_model.h"

namespace lesson_model_trees {

// Frees the sub-tree below first (first and its siblings included), children first.
void FreeTree(QLPE_Event* first);
// Deep copy of an optional owned event (a Jump or Graphics) into *dst.
uint8_t CopyOwnedEvent(Ref32<QLPE_Event>* dst, Ref32<QLPE_Event> src, int kind);
void FreeOwnedEvent(Ref32<QLPE_Event>* ref);

}  // namespace lesson_model_trees
