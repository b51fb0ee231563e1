#pragma once
// The Panel dialog's linked size: with "Maintain aspect ratio" a typed DX
// sets DY (and a typed DY sets DX) in the proportions of the panel's first
// default size.
#include <cstdint>

// other := typed × toFirst ÷ fromFirst, held to 32 bits; false, other left
// alone, when fromFirst is 0 (a default size without that side).
bool QLPE_PanelDlgLinkedSize(int32_t typed, int32_t fromFirst, int32_t toFirst, int32_t* other);
