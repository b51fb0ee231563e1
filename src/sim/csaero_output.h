#pragma once
// Contract of the block that the aerodynamic model CSAERO publishes (slot 5), as far
// as its readers use it today; the module fills in the rest when it is built.
// Fields keep their offsets; reserved bytes stay zero.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct CSAEROOutput {
  double speedA;  // kt, the FMC's fallback of the air-data speed A
  uint8_t reserved8[8];
  double value16;
  double value24;
  double speedB;  // kt, the FMC's fallback of the air-data speed B
  double value40;
  uint8_t reserved48[48];
  double value96;
  uint8_t reserved104[16];
  double value120;
  uint8_t reserved128[8];
  double value136;
  double value144;
  double value152;
};
#pragma pack(pop)
static_assert(offsetof(CSAEROOutput, speedA) == 0);
static_assert(offsetof(CSAEROOutput, value16) == 16);
static_assert(offsetof(CSAEROOutput, value24) == 24);
static_assert(offsetof(CSAEROOutput, speedB) == 32);
static_assert(offsetof(CSAEROOutput, value40) == 40);
static_assert(offsetof(CSAEROOutput, value96) == 96);
static_assert(offsetof(CSAEROOutput, value120) == 120);
static_assert(offsetof(CSAEROOutput, value136) == 136);
static_assert(offsetof(CSAEROOutput, value144) == 144);
static_assert(offsetof(CSAEROOutput, value152) == 152);
