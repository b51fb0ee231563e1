#pragma once
// Puts the program's one navigation database back into the state of a fresh
// program: the store is destroyed and made anew in place, so every field
// (records, indexes, nearby sets, directories, identity, flags) starts over,
// fields added later included. Header only: the tests that use it link the
// navigation database already.
#include <new>

#include "ndb/store.h"

inline void ResetNdbDatabase() {
  NdbDatabase.~NdbStore();
  new (&NdbDatabase) NdbStore();
}
