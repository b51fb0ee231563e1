#pragma once
// The VHF navaid that carries an ILS's DME: the one with the ILS's
// identifier and region, or none.
#include "exec/fixed_text.h"
#include "ndb/finders.h"

inline NdbVhf* NavaidOfIls(const NdbIls* ils) {
  if (!ils) return nullptr;
  // The region field may fill its three bytes without a terminator.
  char ident[sizeof ils->ident + 1];
  char region[sizeof ils->region + 1];
  TextCopy(ident, sizeof ident, TextView(ils->ident));
  TextCopy(region, sizeof region, TextView(ils->region));
  return NDBfindVhf(ident, region);
}
