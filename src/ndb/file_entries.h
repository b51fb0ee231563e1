#pragma once
// Entries of the binary database files that sit beside the record images.
// Texts are zero-padded; numbers little-endian.
#include <cstdint>

#include "ndb/file_format.h"

#pragma pack(push, 1)

// A reference to a VHF navaid, ADF station, waypoint or airport.
struct NdbFixEntry {
  char ident[6];
  char region[4];
  int32_t index;  // -1: search by identifier and region code
  char kind;
};
static_assert(sizeof(NdbFixEntry) == kNdbFixEntrySize);

// One airport group of the gate, runway, ILS and procedure files.
struct NdbGroupHeader {
  char ident[6];
  char region[4];
  int32_t index;
  uint32_t count;
};
static_assert(sizeof(NdbGroupHeader) == kNdbGroupHeaderSize);

struct NdbLegEntry {
  char fixIdent[8];
  char fixRegion[4];
  int32_t fixIndex;
  char fixKind;
  char navIdent[8];
  char navRegion[4];
  int32_t navIndex;
  uint8_t leg[36];  // the leg image from offset 10 to 45
};
static_assert(sizeof(NdbLegEntry) == kNdbLegEntrySize);
constexpr size_t kNdbLegEntryImageOffset = 10;

struct NdbRouteEntry {
  char name[11];
  char originIdent[8];
  char originRegion[4];
  int32_t originIndex;
  char destIdent[8];
  char destRegion[4];
  int32_t destIndex;
  int16_t value;
  uint16_t elementCount;
};
static_assert(sizeof(NdbRouteEntry) == kNdbRouteEntrySize);

#pragma pack(pop)
