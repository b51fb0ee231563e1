/*
 * Builds receiver and pointer names; side 1 appends L, side 2 R, others nothing.
 */
#include "deu/nd/nd_labels.h"

std::string NDreceiverLabel(bool ils, int side) {
  return std::string(ils ? "ILS" : "VOR") + (side == 1 ? " L" : side == 2 ? " R" : "");
}

std::string NDpointerLabel(bool adf, int side) {
  return std::string(adf ? "ADF" : "VOR") + (side == 1 ? " L" : side == 2 ? " R" : "");
}
