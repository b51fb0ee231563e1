/*
 * Joins a fixed receiver text with a side suffix; a side other than 1 or 2 leaves the bare text.
 */
#include "deu/formats/nd/nd_labels.h"

#include "deu/formats/nd/nd_values.h"

std::string NDreceiverLabel(bool ils, int side) {
  return std::string(ils ? kNdIlsLabel : kNdVorLabel) +
         (side == 1 || side == 2 ? kNdSideSuffix[side - 1] : "");
}

std::string NDpointerLabel(bool adf, int side) {
  return std::string(adf ? kNdAdfLabel : kNdVorLabel) +
         (side == 1 || side == 2 ? kNdSideSuffix[side - 1] : "");
}
