#pragma once
// The binary record files of the named kinds, shared by their readers and
// the names readers: a names file with the binary tag is read as the binary
// record file of its kind.
#include "ndb/loader_io.h"

int NdbReadAirportImages(NdbFile& f);
int NdbReadVhfImages(NdbFile& f);
int NdbReadAdfImages(NdbFile& f);
