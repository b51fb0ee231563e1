#pragma once
// The loaded navigation database as seen by a module that keeps references to
// its records (the snapshot links, later the flight plan): a record's 32-bit
// reference, the record a reference designates, and the identity of the
// database in use. Nothing here exposes how the database is stored.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exec/ref32.h"

// The reference of the database byte at p; 0 when p is null or lies outside
// the loaded database.
uint32_t NDBrecordRef(const void* p);
// The bytes at a reference when size bytes from there lie inside the loaded
// database and the reference is a multiple of align; else null.
void* NDBresolveBytes(uint32_t ref, size_t size, size_t align);

// count elements of T at a reference, wholly inside the database, or null.
template <class T>
T* NDBresolve(Ref32<T> ref, size_t count = 1) {
  if (count == 0 || count > SIZE_MAX / sizeof(T)) return nullptr;
  return static_cast<T*>(NDBresolveBytes(ref.value, count * sizeof(T), alignof(T)));
}

// The record of type T at p when the whole record lies inside the database;
// null otherwise (a pointer into memory the database does not hold).
template <class T>
const T* NDBrecordAt(const void* p) {
  return NDBresolve(Ref32<T>{NDBrecordRef(p)});
}

// The identity of the loaded database ("@NDB_IDENT" of its config.ndb; empty
// when none was read) and the directory it was loaded from.
std::string_view NDBidentity();
std::string_view NDBdirectory();
