/*
 * Supplies the do-nothing object that unfilled slots share.
 */
#include "fms/guidance_object.h"

FmcGuidanceObject& NoGuidanceObject() {
  // Built on first call, so static initialisers can use it.
  static NullGuidanceObject none;
  return none;
}
