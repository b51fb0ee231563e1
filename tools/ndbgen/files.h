#pragma once
// Writes a generated store as a database directory in both forms: <dir>/text
// and <dir>/binary, each with its config.ndb and magnetic-variation file.
#include <string>

#include "ndb/store.h"

// False with the failing path in *error.
bool NdbGenWriteFiles(const NdbStore& store, const std::string& dir, std::string* error);
