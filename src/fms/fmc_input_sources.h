#pragma once
// The instructor station's block as the FMC's input stage reads it. Its
// producer's contract header takes its place when it is built; the names here
// are its, the offsets those of the block.
#include <cstddef>
#include <cstdint>

constexpr int32_t kFmcNamedItems = 1000;
constexpr int32_t kFmcNoNamedItem = 999;

#pragma pack(push, 1)
struct FmcNamedItemRecord {
  int32_t number;  // the record's position in the table
  int32_t state;   // 1 active
  uint8_t itemData[191];
  char name[100];  // case-insensitive key
  uint8_t rest[263];
};
static_assert(sizeof(FmcNamedItemRecord) == 562);
static_assert(offsetof(FmcNamedItemRecord, name) == 199);

struct FmcIosBlock {
  uint8_t reserved0[141];
  uint8_t autoflightCommand;
  uint8_t reserved142[148];
  int32_t weatherInt;  // the temperature deviation the FMC converts with
  uint8_t reserved294[262];
  uint8_t freeze;
  uint8_t reserved557[277];
  uint8_t reposition;
  uint8_t reserved835[41];
  uint8_t simSwitch876;  // the FMC holds itself reset while set
  uint8_t reserved877[535];
  uint8_t aeroCommandB;
  uint8_t reserved1413[11];
  FmcNamedItemRecord itemTable[kFmcNamedItems];
  int32_t itemCount;
};
static_assert(offsetof(FmcIosBlock, autoflightCommand) == 141);
static_assert(offsetof(FmcIosBlock, weatherInt) == 290);
static_assert(offsetof(FmcIosBlock, freeze) == 556);
static_assert(offsetof(FmcIosBlock, reposition) == 834);
static_assert(offsetof(FmcIosBlock, simSwitch876) == 876);
static_assert(offsetof(FmcIosBlock, aeroCommandB) == 1412);
static_assert(offsetof(FmcIosBlock, itemTable) == 1424);
static_assert(offsetof(FmcIosBlock, itemCount) == 563424);

#pragma pack(pop)

// The number of the first valid item of that name (ASCII letters compared
// without case), or kFmcNoNamedItem.
int32_t FmcFindNamedItem(const FmcIosBlock* ios, const char* name);
// True when item n is valid and its state is 1.
bool FmcNamedItemActive(const FmcIosBlock* ios, int32_t n);
