#pragma once
// The table through which modules read each other's published output blocks.
// Every slot is fixed when the program is built; a slot whose module does not
// exist in this build is null, and its readers treat that as absent input.
#include <array>
#include <cstddef>

constexpr size_t kModuleDataSlots = 47;

enum ModuleDataSlot : size_t {
  kSlotCDR = 0,
  kSlotCIOS = 1,
  kSlotCSNAP = 2,
  kSlotCNDB = 3,
  kSlotCSLFI = 4,
  kSlotCSAERO = 5,
  kSlotCSENV = 6,
  kSlotCSENG = 7,
  kSlotCSNVPITOT_LEFT = 8,
  kSlotCSNVPITOT_RIGHT = 9,
  kSlotCSNVIRU1 = 10,
  kSlotCSNVIRU2 = 11,
  kSlotCSNVADC1 = 12,
  kSlotCSNVADC2 = 13,
  kSlotCSNVVHF1 = 14,
  kSlotCSNVVHF2 = 15,
  kSlotCSNVDME1 = 16,
  kSlotCSNVDME2 = 17,
  kSlotCSNVADF1 = 18,
  kSlotCSNVADF2 = 19,
  kSlotCSNVGPS1 = 20,
  kSlotCSNVGPS2 = 21,
  kSlotCSNVMKR = 22,
  kSlotCSNVLRRA1 = 23,
  kSlotCSNVLRRA2 = 24,
  kSlotCSSWC1 = 25,
  kSlotCSSWC2 = 26,
  kSlotCSFMFMC = 27,
  kSlotCSAPFCC1 = 28,
  kSlotCSAPFCC2 = 29,
  kSlotCSAPTMC = 30,
  kSlotCSWRD1 = 31,
  kSlotCSWRD2 = 32,
  kSlotCSHWADF_PELNOR = 33,
  kSlotCSHWFLP = 34,
  kSlotCSHWGEAR = 35,
  kSlotCSHWTHR = 36,
  kSlotCSHWSBK = 37,
  kSlotCSHWWRP_VUSK = 38,
  kSlotCSHWMCP = 39,
  kSlotCSHWECP = 40,
  kSlotCSHWCDU = 41,
  kSlotCSHWNAV1 = 42,
  kSlotCSHWNAV2 = 43,
  kSlotCSHWDUCO = 44,
  kSlotCSHWDUCI = 45,
  kSlotCSEIDEU = 46,
};

// Defined once by the program's registration file (statically initialised,
// never written at run time) and once by the test support, whose harness
// points slots at test-owned blocks.
extern std::array<const void*, kModuleDataSlots> ModuleDataTable;

// The block type published in a slot. The producer's contract header (one per
// module, beside the module) defines the packed block and specialises this
// for each of its slots:
//   template <> struct ModuleSlot<kSlotCSNAP> { using Output = CSNAPOutput; };
// A slot without a specialisation has no reader: reading it does not compile.
template <ModuleDataSlot Slot>
struct ModuleSlot;

template <ModuleDataSlot Slot>
using ModuleOutput = typename ModuleSlot<Slot>::Output;

// When set, told of every read of a slot through ModuleData (a check of the
// reads the module list declares); null in the program.
using ModuleDataReadObserver = void (*)(ModuleDataSlot slot);
extern ModuleDataReadObserver ModuleDataReadHook;

// The block published in a slot, or null while the slot is empty (a module
// this build does not have). Readers name its fields; never byte offsets.
template <ModuleDataSlot Slot>
const ModuleOutput<Slot>* ModuleData() {
  if (ModuleDataReadHook) [[unlikely]]
    ModuleDataReadHook(Slot);
  return static_cast<const ModuleOutput<Slot>*>(ModuleDataTable[Slot]);
}

// A block as the registration table stores it, checked against its slot's type.
template <ModuleDataSlot Slot>
constexpr const void* PublishedBlock(const ModuleOutput<Slot>* block) {
  return block;
}
