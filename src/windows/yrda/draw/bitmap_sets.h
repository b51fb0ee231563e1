#pragma once
// Small operations on bitmap sets: choosing a member, the member nearest to a
// size, and the member lists of the editing form.
#include <cstdint>

#include "windows/yrda/draw/bitmap_records.h"

// Makes member i current (its picture and source rectangle), unless it is
// already; a member index outside the set is ignored.
void YRDAbmpSelectMember(YRDA_BITMAPSET* set, int32_t i);
// The first member whose size (its source rectangle's when that has a width
// and a height, else its stored width and height) is nearest to (w, h), with
// the distance written out; -1 for a set without members.
int32_t YRDAbmpNearestMember(const YRDA_BITMAPSET* set, double w, double h, double* distance);
// Copy the member lists between a set and an editing-form descriptor, and
// those of their masks when both have one. An empty member name is written to
// the descriptor as the first non-empty name from that member to the fourth.
int32_t YRDAbmpSetToDescriptor(const YRDA_BITMAPSET* set, YRDA_ACTIONDESC* descriptor);
int32_t YRDAbmpSetFromDescriptor(YRDA_BITMAPSET* set, const YRDA_ACTIONDESC* descriptor);
