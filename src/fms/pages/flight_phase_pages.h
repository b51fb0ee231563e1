#pragma once
// The climb, cruise and descent pages form one ring: NEXT PAGE and PREV PAGE
// step round it on the keyboard layout that pages this way.
#include "fms/csfmfmc.h"
#include "fms/page_constants.h"
#include "fms/page_context.h"

inline void StepFlightPhasePages(const PageContext& c, int nextPage, int prevPage) {
  if (c.fmc.options.pageModeA != 0) return;
  const int f = c.cdu.block.functionNumber;
  if (f == kFunctionNextPage) c.cdu.ShowPage(nextPage);
  if (f == kFunctionPrevPage) c.cdu.ShowPage(prevPage);
}
