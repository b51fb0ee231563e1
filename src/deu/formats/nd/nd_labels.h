#pragma once
// The receiver and pointer labels as the unit's preparation writes them into
// the display's record, for the display to tell which receiver a block shows.
#include <string>

// The course receiver's label: the ILS or the VOR text with the suffix of side 1 or 2.
std::string NDreceiverLabel(bool ils, int side);
// A bearing pointer's label: the ADF or the VOR text with the suffix of side 1 or 2.
std::string NDpointerLabel(bool adf, int side);
