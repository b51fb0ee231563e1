#pragma once
// Writes a loaded store back as a database directory, in the text or the
// binary form of the files. The names and marker files are always text (they
// have no binary form); config.ndb and the variation file are not written.
#include <string>

#include "ndb/store.h"

enum class NdbFileForm { kText, kBinary };

// Writes the 17 record files of store into directory (which must exist).
// False, with the failing file in *error, when a file cannot be written.
bool NdbWriteDatabase(const NdbStore& store, const std::string& directory, NdbFileForm form,
                      std::string* error);
