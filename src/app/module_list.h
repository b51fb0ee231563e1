/*
 * Keeps the module table as a macro that takes two other macros, so whoever expands it decides
 * what a row turns into. Here it is expanded once, into the constexpr array kModuleList, whose
 * entries stand in table order. On the way a row's reads pass through Now and Last into ModuleRead
 * values, which ModuleReads gathers into a fixed array inside the row's ModuleDeclaration. The
 * class, object, I/O block and constructor arguments are dropped in this expansion, and the block
 * type survives only as text, so the array needs none of the module classes to be defined.
 * TARVEN_MODULE_LIST and TARVEN_UNPAREN stay defined for includers, while the two declaring macros
 * are undefined after use.
 */
#pragma once
// The program's modules, one row each, in their one order: the executive's
// run order, the order of the snapshot directory and, reversed, the order of
// destruction. A row declares everything the rest of the program relies on:
//
//   MODULE(class, object, on, name, slot, block, registers, reads, arguments...)
//     class, object  the static object registration.cpp builds
//     on             (&block) when it is built on a cockpit panel's I/O block,
//                    which is then its first constructor argument; else ()
//     name           its registration name: "CLASS@instance", or a bare
//                    panel or link name
//     slot, block    the ModuleDataTable slot it publishes and the block's
//                    type (its contract header's), or kNoSlot and NoBlock
//     registers      kExec (a module of the executive), kPart (a snapshot
//                    participant), kPanel (a panel client)
//     reads          the slots its pre-frame callback copies: Now(slot) for a
//                    block published earlier in the frame, Last(slot) for one
//                    published later, which it therefore sees a frame old
//     arguments      its constructor's further arguments, after the name
//   PLANNED(name, slot, block, registers)
//     a row whose class is not built yet: it holds its place in the order
//     and its slot stays null.
//
// registration.cpp builds the objects and ModuleDataTable from this list and
// checks each row's class against its block type and registers;
// tests/app/registration_test.cpp checks the registries, the slots and that
// every read is what it says; tests/app/program_test.cpp that each module
// reads exactly the slots its row declares.
#include <cstdint>
#include <initializer_list>

#include "exec/module_data_table.h"

// No published block.
constexpr int kNoSlot = -1;
// Fills the block column of rows that publish nothing, so that every row has the same shape for
// the macros. In the table it goes together with kNoSlot: a row has both or neither. In
// kModuleList it shows up as the text "NoBlock", not as a null pointer.
struct NoBlock {};

// What a row's object registers with; combined with |.
enum ModuleRegisters : unsigned {
  // Each value is a single bit, so a further kind of registration would take 8, not 5. Combining
  // values with | gives a plain unsigned number and no longer a ModuleRegisters, which is why
  // ModuleDeclaration stores the result as unsigned. A row's total tells its combination: kExec |
  // kPart is 3 and kExec | kPanel is 5.
  kExec = 1,
  // This flag does not follow from the others. CSNAP and CSLFI publish a block and run in the
  // executive without it, while the CIO rows carry it alone, with no slot and no place in the
  // executive. Those CIO rows stand above the rows that take their addresses: objects are built in
  // table order and destroyed in reverse, so an I/O block exists before its users and outlives
  // them.
  kPart = 2,
  // In the table this flag comes only together with kExec, so a panel client is also a module of
  // the executive. CIOS is the one row with all three flags, which makes 1 + 2 + 4 = 7.
  kPanel = 4,
};

// One slot a module reads, and whether its producer runs before it in the
// frame (this frame's block) or after it (last frame's).
struct ModuleRead {
  // A plain int, so that it can hold kNoSlot as well as a slot number. The default marks an entry
  // nobody has filled, and -1 cannot be taken for a position in the table. The unused tail of
  // ModuleReads::slots consists of such entries.
  int slot = kNoSlot;
  // Written by hand through Now or Last, not worked out from the table. It therefore depends on
  // where the two rows stand: moving a row past one of its producers or readers means changing the
  // matching Now to Last, or the reverse, in the row that reads. CSHWFLP, for example, reads
  // Now(kSlotCSAERO) because CSAERO runs above it, and CSAERO reads Last(kSlotCSHWFLP) for the
  // same reason.
  bool lastFrame = false;
};
// Right only when the producer's row stands above the reader's. CSENV uses Now(kSlotCSAERO), since
// CSAERO is the row just before it and has already published when CSENV copies its inputs. The
// cast turns the slot into the plain int that ModuleRead keeps, and constexpr lets the call stand
// inside the initialiser of kModuleList.
constexpr ModuleRead Now(ModuleDataSlot slot) { return {static_cast<int>(slot), false}; }
// Right only when the producer's row stands below the reader's. Two modules that read each other
// need one of these, because they cannot both run first: CSAERO takes Last(kSlotCSENV) while CSENV
// takes Now(kSlotCSAERO). The same holds between two objects of one class, as where cSSWC1 takes
// Last(kSlotCSSWC2). Swapping such a pair of rows turns both kinds round.
constexpr ModuleRead Last(ModuleDataSlot slot) { return {static_cast<int>(slot), true}; }

// A list of reads with its storage inside the object, so that it can be part of a constexpr array.
// Keeping the std::initializer_list itself would not do: it only refers to a temporary array,
// which is gone once the row has been built. The constructor therefore copies the entries, and
// begin and end let a range-based for loop go over the ones in use.
struct ModuleReads {
  // The most reads one row may declare. The longest row, CSEIDEU, has 30, which leaves room for
  // two more, and the next longest, CSFMFMC, has 25. Raising the number makes every entry of
  // kModuleList larger, because each one carries the full array whether its row reads 30 slots or
  // none.
  static constexpr int kMax = 32;
  // Entries from count onward keep their defaults, kNoSlot and false. For CSNAP, which reads only
  // CIOS, slots[0] holds that read and the other 31 are unfilled. Code that walks the whole array
  // instead of stopping at end() would meet -1 as a slot number.
  ModuleRead slots[kMax] = {};
  // Serves as the next free index while the constructor runs and as the length afterwards, so it
  // lies between 0 and kMax. A row whose reads are () leaves it at 0, which makes begin() equal to
  // end() and a loop over the reads do nothing.
  int count = 0;
  // Also handles ModuleReads{} with nothing between the braces. Declaring this constructor leaves
  // the class without a default one, so empty braces arrive here as an empty list and give a count
  // of 0. Rows with () and the planned rows both rely on that. An added default constructor would
  // take over the empty case and would have to leave the same state.
  constexpr ModuleReads(std::initializer_list<ModuleRead> reads) {
    // Copies in the order written and merges no duplicates. For CSENV it stores CIOS at 0, CSAERO
    // at 1 and CSENG, marked lastFrame, at 2, and ends with count at 3. A 33rd read would write to
    // slots[32], outside the array, which the language forbids while a constant is being
    // evaluated. The limit is thus enforced because kModuleList is constexpr; a ModuleReads built
    // at run time gets no such check.
    for (const ModuleRead& r : reads) slots[count++] = r;  // past kMax does not compile
  }
  // Points into this object, so the pointer is good only as long as the object is. For entries of
  // kModuleList that is the whole run of the program; for a local copy of a declaration it ends
  // with the copy.
  constexpr const ModuleRead* begin() const { return slots; }
  // Stops after the filled entries, not after kMax. For CNDB, with three reads, this is slots + 3.
  // A completely full list gives slots + 32, one past the array, which is still a valid end to
  // compare with.
  constexpr const ModuleRead* end() const { return slots + count; }
};

// An aggregate that the two declaring macros below fill by position. The order of the fields must
// therefore match the order of the values in both macros, and a new field has to be added to both
// at the same place. It holds only values and pointers to string literals, so it owns nothing, can
// be copied freely and can be a compile-time constant.
struct ModuleDeclaration {
  // Names the object, not just its class, so rows that share a class stay apart: "CSNVIRU@cSIRU1"
  // and "CSNVIRU@cSIRU2". Close spellings can be different modules. "CDUL" is the panel client and
  // "CDU_L" the link, both built on cioCDU_L. Compare the characters and not the pointers, as
  // equal literals need not share an address.
  const char* name;
  // Compare with kNoSlot before using this as an index, because rows without a block hold -1 here.
  // It cannot be worked out from the object's name: cSIRU1 publishes in kSlotCSNVIRU1 and
  // cSHWCDU_L in kSlotCSHWCDU. Objects of one class each have their own slot, as cSNVADC1 and
  // cSNVADC2 do.
  int slot;
  // Made by the preprocessor from the row's spelling, so it is exactly the text in the table, and
  // renaming the type there changes it too. It does not identify a row, since both CSWRD rows give
  // "CSWRDOutput". Nor can it be built from the class name in every case: CSFMFMC publishes an
  // "FmcOutputBlock".
  const char* block;  // the block type's name
  // Test single flags with &, because most rows combine several. A comparison such as registers ==
  // kExec would find CSNAP, whose value is 1, but miss CSAERO, whose value is 3, though both run
  // in the executive.
  unsigned registers;
  // Lists slots of ModuleDataTable only. The I/O block that a panel or hardware module is built on
  // reaches it through its constructor and does not appear here, so CSPCDU has an empty list
  // although it is handed cioCDU_L. The reads stay in the order the row gives them.
  ModuleReads reads;
  // Set by the macro that expands the row, not by anything in the row itself. Use this field to
  // recognise a planned row, not an empty reads list: CSLFI declares no reads and is built all the
  // same.
  bool built;  // false for a planned row
};

// clang-format off
#define TARVEN_MODULE_LIST(MODULE, PLANNED)                                                                  \
  MODULE(CLPN, cLPN, (), "CLPN@cLPN", kNoSlot, NoBlock, kExec | kPart,                                       \
         (Last(kSlotCIOS)),                                                                                  \
         CLPNreadInputs, XEQ_RATE_EVERY_FRAME, 0)                                                            \
  MODULE(CYRD, cYRD, (), "CYRD@cYRD", kNoSlot, NoBlock, kExec | kPart,                                       \
         (Last(kSlotCIOS), Last(kSlotCSNAP)),                                                                \
         CYRDreadInputs, XEQ_RATE_EVERY_FRAME, 0)                                                            \
  MODULE(CLAYOUT, cLAYOUT, (), "CLAYOUT@cLAYOUT", kNoSlot, NoBlock, kExec,                                   \
         (),                                                                                                 \
         CLAYOUTreadOptions, XEQ_RATE_EVERY_FRAME, 0)                                                        \
  MODULE(CDR, cDR, (), "CDR@cDR", kSlotCDR, CDROutput, kExec | kPart,                                       \
         ())                                                                                                 \
  MODULE(CIOS, cIOS, (), "CIOS@cIOS", kSlotCIOS, CIOSOutput, kExec | kPart | kPanel,                        \
         (Last(kSlotCSNAP), Last(kSlotCNDB), Last(kSlotCSAERO), Last(kSlotCSENV), Last(kSlotCSENG),          \
          Last(kSlotCSNVADC1), Last(kSlotCSFMFMC), Last(kSlotCSAPFCC1), Last(kSlotCSAPFCC2),                 \
          Last(kSlotCSHWFLP), Last(kSlotCSHWGEAR)),                                                          \
         CIOSreadInputs, XEQ_RATE_EVERY_FRAME, 0)                                                            \
  MODULE(CSNAP, cSNAP, (), "CSNAP@cSNAP", kSlotCSNAP, CSNAPOutput, kExec,                                    \
         (Now(kSlotCIOS)))                                                                                   \
  MODULE(CNDB, cNDB, (), "CNDB@cNDB", kSlotCNDB, CNDBOutput, kExec | kPart,                                  \
         (Now(kSlotCIOS), Now(kSlotCSNAP), Last(kSlotCSENV)))                                                \
  MODULE(CSLFI, cSLFI, (), "CSLFI@cSLFI", kSlotCSLFI, CSLFIOutput, kExec,                                    \
         ())                                                                                                 \
  MODULE(CSAERO, cSAERO, (), "CSAERO@cSAERO", kSlotCSAERO, CSAEROOutput, kExec | kPart,                      \
         (Now(kSlotCIOS), Last(kSlotCSENV), Last(kSlotCSENG), Last(kSlotCSFMFMC), Last(kSlotCSAPFCC1),       \
          Last(kSlotCSAPFCC2), Last(kSlotCSHWFLP), Last(kSlotCSHWGEAR), Last(kSlotCSHWSBK)))                 \
  MODULE(CSENV, cSENV, (), "CSENV@cSENV", kSlotCSENV, CSENVOutput, kExec | kPart,                            \
         (Now(kSlotCIOS), Now(kSlotCSAERO), Last(kSlotCSENG)))                                               \
  MODULE(CSENG, cSENG, (), "CSENG@cSENG", kSlotCSENG, CSENGOutput, kExec | kPart,                            \
         (Now(kSlotCIOS), Now(kSlotCSAERO), Now(kSlotCSENV), Last(kSlotCSHWTHR)))                            \
  MODULE(CSNVPITOT, cSNVPITOT_LEFT, (), "CSNVPITOT@cSNVPITOT_LEFT", kSlotCSNVPITOT_LEFT, CSNVPITOTOutput,    \
         kExec | kPart,                                                                                      \
         (Now(kSlotCSENV)),                                                                                  \
         1)                                                                                                  \
  MODULE(CSNVPITOT, cSNVPITOT_RIGHT, (), "CSNVPITOT@cSNVPITOT_RIGHT", kSlotCSNVPITOT_RIGHT,                  \
         CSNVPITOTOutput, kExec | kPart,                                                                     \
         (Now(kSlotCSENV)),                                                                                  \
         2)                                                                                                  \
  MODULE(CSNVIRU, cSIRU1, (), "CSNVIRU@cSIRU1", kSlotCSNVIRU1, CSNVIRUOutput, kExec | kPart,                 \
         (Now(kSlotCIOS), Now(kSlotCSAERO), Now(kSlotCSENV), Last(kSlotCSFMFMC)),                            \
         0)                                                                                                  \
  MODULE(CSNVIRU, cSIRU2, (), "CSNVIRU@cSIRU2", kSlotCSNVIRU2, CSNVIRUOutput, kExec | kPart,                 \
         (Now(kSlotCIOS), Now(kSlotCSAERO), Now(kSlotCSENV), Last(kSlotCSFMFMC)),                            \
         1)                                                                                                  \
  MODULE(CSNVADC, cSNVADC1, (), "CSNVADC@cSNVADC1", kSlotCSNVADC1, CSNVADCOutput, kExec | kPart,             \
         (Now(kSlotCIOS), Now(kSlotCSAERO), Now(kSlotCSENV), Now(kSlotCSNVPITOT_LEFT),                       \
          Now(kSlotCSNVPITOT_RIGHT), Last(kSlotCSHWECP)),                                                    \
         1)                                                                                                  \
  MODULE(CSNVADC, cSNVADC2, (), "CSNVADC@cSNVADC2", kSlotCSNVADC2, CSNVADCOutput, kExec | kPart,             \
         (Now(kSlotCIOS), Now(kSlotCSAERO), Now(kSlotCSENV), Now(kSlotCSNVPITOT_LEFT),                       \
          Now(kSlotCSNVPITOT_RIGHT)),                                                                        \
         2)                                                                                                  \
  MODULE(CSNVVHF, cSNVVHF1, (), "CSNVVHF@cSNVVHF1", kSlotCSNVVHF1, CSNVVHFOutput, kExec | kPart,             \
         (Now(kSlotCIOS), Now(kSlotCSNAP), Now(kSlotCSENV), Last(kSlotCSHWMCP), Last(kSlotCSHWNAV1)),        \
         0)                                                                                                  \
  MODULE(CSNVVHF, cSNVVHF2, (), "CSNVVHF@cSNVVHF2", kSlotCSNVVHF2, CSNVVHFOutput, kExec | kPart,             \
         (Now(kSlotCIOS), Now(kSlotCSNAP), Now(kSlotCSENV), Last(kSlotCSHWMCP), Last(kSlotCSHWNAV2)),        \
         1)                                                                                                  \
  MODULE(CSNVDME, cSNVDME1, (), "CSNVDME@cSNVDME1", kSlotCSNVDME1, CSNVDMEOutput, kExec | kPart,             \
         (Now(kSlotCIOS), Now(kSlotCSAERO), Now(kSlotCSENV), Last(kSlotCSHWNAV1)),                           \
         0)                                                                                                  \
  MODULE(CSNVDME, cSNVDME2, (), "CSNVDME@cSNVDME2", kSlotCSNVDME2, CSNVDMEOutput, kExec | kPart,             \
         (Now(kSlotCIOS), Now(kSlotCSAERO), Now(kSlotCSENV), Last(kSlotCSHWNAV2)),                           \
         1)                                                                                                  \
  MODULE(CSNVADF, cSADF1, (), "CSNVADF@cSADF1", kSlotCSNVADF1, CSNVADFOutput, kExec | kPart,                 \
         (Now(kSlotCIOS), Now(kSlotCSAERO), Now(kSlotCSENV), Last(kSlotCSHWADF_PELNOR)),                     \
         0)                                                                                                  \
  MODULE(CSNVADF, cSADF2, (), "CSNVADF@cSADF2", kSlotCSNVADF2, CSNVADFOutput, kExec | kPart,                 \
         (Now(kSlotCIOS), Now(kSlotCSAERO), Now(kSlotCSENV), Last(kSlotCSHWADF_PELNOR)),                     \
         1)                                                                                                  \
  MODULE(CSNVGPS, cSGPS1, (), "CSNVGPS@cSGPS1", kSlotCSNVGPS1, CSNVGPSOutput, kExec | kPart,                 \
         (Now(kSlotCSAERO), Now(kSlotCSENV)),                                                                \
         0)                                                                                                  \
  MODULE(CSNVGPS, cSGPS2, (), "CSNVGPS@cSGPS2", kSlotCSNVGPS2, CSNVGPSOutput, kExec | kPart,                 \
         (Now(kSlotCSAERO), Now(kSlotCSENV)),                                                                \
         1)                                                                                                  \
  MODULE(CSNVMKR, cSNVMKR1, (), "CSNVMKR@cSNVMKR1", kSlotCSNVMKR, CSNVMKROutput, kExec | kPart,              \
         (Now(kSlotCIOS), Now(kSlotCSENV)))                                                                  \
  MODULE(CSNVLRRA, cSLRRA1, (), "CSNVLRRA@cSLRRA1", kSlotCSNVLRRA1, CSNVLRRAOutput, kExec | kPart,           \
         (Now(kSlotCIOS), Now(kSlotCSAERO), Now(kSlotCSENV)),                                                \
         0)                                                                                                  \
  MODULE(CSNVLRRA, cSLRRA2, (), "CSNVLRRA@cSLRRA2", kSlotCSNVLRRA2, CSNVLRRAOutput, kExec | kPart,           \
         (Now(kSlotCIOS), Now(kSlotCSAERO), Now(kSlotCSENV)),                                                \
         1)                                                                                                  \
  MODULE(CSSWC, cSSWC1, (), "CSSWC@cSSWC1", kSlotCSSWC1, CSSWCOutput, kExec | kPart,                         \
         (Now(kSlotCIOS), Now(kSlotCSAERO), Now(kSlotCSENV), Now(kSlotCSENG), Now(kSlotCSNVIRU1),            \
          Now(kSlotCSNVADC1), Now(kSlotCSNVLRRA1), Last(kSlotCSSWC2), Last(kSlotCSFMFMC), Last(kSlotCSHWFLP), \
          Last(kSlotCSHWGEAR), Last(kSlotCSHWTHR), Last(kSlotCSHWSBK)),                                      \
         0)                                                                                                  \
  MODULE(CSSWC, cSSWC2, (), "CSSWC@cSSWC2", kSlotCSSWC2, CSSWCOutput, kExec | kPart,                         \
         (Now(kSlotCIOS), Now(kSlotCSAERO), Now(kSlotCSENV), Now(kSlotCSENG), Now(kSlotCSNVIRU2),            \
          Now(kSlotCSNVADC2), Now(kSlotCSNVLRRA2), Last(kSlotCSFMFMC), Last(kSlotCSHWFLP),                   \
          Last(kSlotCSHWGEAR), Last(kSlotCSHWTHR), Last(kSlotCSHWSBK)),                                       \
         1)                                                                                                  \
  MODULE(CSFMFMC, cSFMFMC1, (), "CSFMFMC@cSFMFMC1", kSlotCSFMFMC, FmcOutputBlock, kExec | kPart,             \
         (Now(kSlotCIOS), Now(kSlotCSNAP), Now(kSlotCNDB), Now(kSlotCSAERO), Now(kSlotCSENV),                \
          Now(kSlotCSENG), Now(kSlotCSNVIRU1), Now(kSlotCSNVIRU2), Now(kSlotCSNVADC1), Now(kSlotCSNVADC2),   \
          Now(kSlotCSNVVHF1), Now(kSlotCSNVVHF2), Now(kSlotCSNVGPS1), Now(kSlotCSNVGPS2), Now(kSlotCSSWC1),   \
          Last(kSlotCSAPFCC1), Last(kSlotCSAPFCC2), Last(kSlotCSAPTMC), Last(kSlotCSHWFLP),                   \
          Last(kSlotCSHWGEAR), Last(kSlotCSHWMCP), Last(kSlotCSHWECP), Last(kSlotCSHWCDU),                   \
          Last(kSlotCSHWNAV1), Last(kSlotCSHWNAV2)),                                                         \
         BuildFmcGuidance)                                                                                   \
  MODULE(CSAPFCC, cSAPFCC1, (), "CSAPFCC@cSAPFCC1", kSlotCSAPFCC1, CSAPFCCOutput, kExec | kPart,             \
         (Now(kSlotCIOS), Now(kSlotCSAERO), Now(kSlotCSENV), Now(kSlotCSENG), Now(kSlotCSNVIRU1),            \
          Now(kSlotCSNVIRU2), Now(kSlotCSNVADC1), Now(kSlotCSNVVHF1), Now(kSlotCSNVLRRA1), Now(kSlotCSSWC1),  \
          Now(kSlotCSSWC2), Now(kSlotCSFMFMC),                                                               \
          Last(kSlotCSAPTMC), Last(kSlotCSHWFLP), Last(kSlotCSHWGEAR), Last(kSlotCSHWTHR),                   \
          Last(kSlotCSHWMCP)),                                                                               \
         0)                                                                                                  \
  MODULE(CSAPFCC, cSAPFCC2, (), "CSAPFCC@cSAPFCC2", kSlotCSAPFCC2, CSAPFCCOutput, kExec | kPart,             \
         (Now(kSlotCIOS), Now(kSlotCSAERO), Now(kSlotCSENV), Now(kSlotCSENG), Now(kSlotCSNVIRU1),            \
          Now(kSlotCSNVIRU2), Now(kSlotCSNVADC2), Now(kSlotCSNVVHF2), Now(kSlotCSNVLRRA2), Now(kSlotCSSWC1),  \
          Now(kSlotCSSWC2), Now(kSlotCSFMFMC),                                                               \
          Last(kSlotCSAPTMC), Last(kSlotCSHWFLP), Last(kSlotCSHWGEAR), Last(kSlotCSHWTHR),                   \
          Last(kSlotCSHWMCP)),                                                                               \
         1)                                                                                                  \
  MODULE(CSAPTMC, cSAPTMC, (), "CSAPTMC@cSAPTMC", kSlotCSAPTMC, CSAPTMCOutput, kExec | kPart,             \
         (Now(kSlotCIOS), Now(kSlotCSENV), Now(kSlotCSENG), Now(kSlotCSNVIRU1),                             \
          Now(kSlotCSNVIRU2), Now(kSlotCSNVADC1), Now(kSlotCSNVLRRA1), Now(kSlotCSNVLRRA2), Now(kSlotCSSWC1), \
          Now(kSlotCSFMFMC), Now(kSlotCSAPFCC1), Now(kSlotCSAPFCC2), Last(kSlotCSHWFLP), Last(kSlotCSHWTHR),  \
          Last(kSlotCSHWMCP)))                                                                              \
  MODULE(CSWRD, cSWRD1, (), "CSWRD@cSWRD1", kSlotCSWRD1, CSWRDOutput, kExec | kPart,                         \
         (Now(kSlotCSENV), Now(kSlotCSNVADC1), Now(kSlotCSNVIRU1), Last(kSlotCSHWWRP_VUSK),                  \
          Last(kSlotCSEIDEU)),                                                                               \
         0)                                                                                                  \
  MODULE(CSWRD, cSWRD2, (), "CSWRD@cSWRD2", kSlotCSWRD2, CSWRDOutput, kExec | kPart,                         \
         (Now(kSlotCSENV), Now(kSlotCSNVADC1), Now(kSlotCSNVIRU1), Last(kSlotCSHWWRP_VUSK),                  \
          Last(kSlotCSEIDEU)),                                                                               \
         1)                                                                                                  \
  MODULE(CIO_ADF_PELNOR, cioADFL_PELNOR, (), "CIO_ADF_PELNOR@cioADFL_PELNOR", kNoSlot, NoBlock, kPart,       \
         ())                                                                                                 \
  MODULE(CIO_CDU, cioCDU_L, (), "CIO_CDU@cioCDU_L", kNoSlot, NoBlock, kPart,                                 \
         ())                                                                                                 \
  MODULE(CIO_ECP, cioECP_L, (), "CIO_ECP@cioECP_L", kNoSlot, NoBlock, kPart,                                 \
         ())                                                                                                 \
  MODULE(CIO_FLP, cioFLP, (), "CIO_FLP@cioFLP", kNoSlot, NoBlock, kPart,                                       \
         ())                                                                                                   \
  MODULE(CIO_GEAR, cioGEAR, (), "CIO_GEAR@cioGEAR", kNoSlot, NoBlock, kPart,                                   \
         ())                                                                                                   \
  MODULE(CIO_MCP, cioMCP, (), "CIO_MCP@cioMCP", kNoSlot, NoBlock, kPart,                                     \
         ())                                                                                                 \
  MODULE(CIO_NAV, cioNAV1, (), "CIO_NAV@cioNAV1", kNoSlot, NoBlock, kPart,                                   \
         ())                                                                                                     \
  MODULE(CIO_NAV, cioNAV2, (), "CIO_NAV@cioNAV2", kNoSlot, NoBlock, kPart,                                   \
         ())                                                                                                     \
  MODULE(CIO_SBK, cioSBK, (), "CIO_SBK@cioSBK", kNoSlot, NoBlock, kPart,                                       \
         ())                                                                                                   \
  MODULE(CIO_THR, cioTHR, (), "CIO_THR@cioTHR", kNoSlot, NoBlock, kPart,                                       \
         ())                                                                                                   \
  MODULE(CIO_WRP_VUSK, cioWRP_VUSK, (), "CIO_WRP_VUSK@cioWRP_VUSK", kNoSlot, NoBlock, kPart,                 \
         ())                                                                                                 \
  MODULE(CIO_DU, cioDUCO, (), "CIO_DU@cioDUCO", kNoSlot, NoBlock, kPart,                                     \
         ())                                                                                                 \
  MODULE(CIO_DU, cioDUCI, (), "CIO_DU@cioDUCI", kNoSlot, NoBlock, kPart,                                     \
         ())                                                                                                 \
  MODULE(CSHWADF_PELNOR, cSHWADFL_PELNOR, (&cioADFL_PELNOR), "CSHWADF_PELNOR@cSHWADFL_PELNOR",               \
         kSlotCSHWADF_PELNOR, CSHWADF_PELNOROutput, kExec | kPart,                                           \
         (),                                                                                                 \
         CSHWADF_PELNORreadInputs, XEQ_RATE_EVERY_FRAME, 0)                                                  \
  MODULE(CSHWFLP, cSHWFLP, (&cioFLP), "CSHWFLP@cSHWFLP", kSlotCSHWFLP, CSHWFLPOutput, kExec | kPart,           \
         (Now(kSlotCIOS), Now(kSlotCSAERO), Now(kSlotCSENV), Now(kSlotCSNVADC1), Now(kSlotCSFMFMC),            \
          Now(kSlotCSAPFCC1), Now(kSlotCSAPFCC2)),                                                             \
         CSHWFLPreadInputs, XEQ_RATE_EVERY_FRAME, 0)                                                           \
  MODULE(CSHWGEAR, cSHWGEAR, (&cioGEAR), "CSHWGEAR@cSHWGEAR", kSlotCSHWGEAR, CSHWGEAROutput, kExec | kPart,    \
         (Now(kSlotCIOS), Now(kSlotCSENV), Now(kSlotCSFMFMC), Now(kSlotCSAPFCC1), Now(kSlotCSAPFCC2),          \
          Now(kSlotCSHWFLP)),                                                                                  \
         CSHWGEARreadInputs, XEQ_RATE_EVERY_FRAME, 0)                                                          \
  MODULE(CSHWTHR, cSHWTHR, (&cioTHR), "CSHWTHR@cSHWTHR", kSlotCSHWTHR, CSHWTHROutput, kExec | kPart,           \
         (Now(kSlotCIOS), Now(kSlotCSAPTMC)),                                                                  \
         CSHWTHRreadInputs, XEQ_RATE_EVERY_FRAME, 0)                                                           \
  MODULE(CSHWSBK, cSHWSBK, (&cioSBK), "CSHWSBK@cSHWSBK", kSlotCSHWSBK, CSHWSBKOutput, kExec | kPart,           \
         (Now(kSlotCIOS), Now(kSlotCSENV), Now(kSlotCSFMFMC), Now(kSlotCSHWFLP)),                              \
         CSHWSBKreadInputs, XEQ_RATE_EVERY_FRAME, 0)                                                           \
  MODULE(CSHWWRP_VUSK, cSHWWRP_VUSK, (&cioWRP_VUSK), "CSHWWRP_VUSK@cSHWWRP_VUSK", kSlotCSHWWRP_VUSK,         \
         CSHWWRP_VUSKOutput, kExec | kPart, (),                                                              \
         CSHWWRP_VUSKreadInputs, XEQ_RATE_EVERY_FRAME, 0)                                                    \
  MODULE(CSHWMCP, cSHWMCP, (&cioMCP), "CSHWMCP@cSHWMCP", kSlotCSHWMCP, CSHWMCPOutput, kExec | kPart,          \
         (Now(kSlotCSAPTMC), Now(kSlotCSAPFCC1), Now(kSlotCSAPFCC2), Now(kSlotCSNVADC1)),                    \
         CSHWMCPreadInputs, XEQ_RATE_EVERY_FRAME, 0)                                                         \
  MODULE(CSHWECP, cSHWECP_L, (&cioECP_L), "CSHWECP@cSHWECP_L", kSlotCSHWECP, CSHWECPOutput, kExec | kPart,   \
         (Now(kSlotCIOS)),                                                                                   \
         CSHWECPreadInputs, XEQ_RATE_EVERY_FRAME, 0)                                                         \
  MODULE(CSHWCDU, cSHWCDU_L, (&cioCDU_L), "CSHWCDU@cSHWCDU_L", kSlotCSHWCDU, CSHWCDUOutput, kExec | kPart,   \
         (Now(kSlotCIOS)),                                                                                   \
         CSHWCDUreadInputs, XEQ_RATE_EVERY_FRAME, 0)                                                         \
  MODULE(CSHWNAV, cSHWNAV1, (&cioNAV1), "CSHWNAV@cSHWNAV1", kSlotCSHWNAV1, CSHWNAVOutput, kExec | kPart,     \
         (),                                                                                                     \
         CSHWNAVreadInputs1, XEQ_RATE_EVERY_FRAME, 0)                                                        \
  MODULE(CSHWNAV, cSHWNAV2, (&cioNAV2), "CSHWNAV@cSHWNAV2", kSlotCSHWNAV2, CSHWNAVOutput, kExec | kPart,     \
         (),                                                                                                     \
         CSHWNAVreadInputs2, XEQ_RATE_EVERY_FRAME, 0)                                                        \
  MODULE(CSHWDU, cSHWDUCO, (&cioDUCO), "CSHWDU@cSHWDUCO", kSlotCSHWDUCO, CSHWDUOutput, kExec | kPart,        \
         (Now(kSlotCIOS)),                                                                                   \
         CSHWDUreadInputsCO, XEQ_RATE_EVERY_FRAME, 0)                                                        \
  MODULE(CSHWDU, cSHWDUCI, (&cioDUCI), "CSHWDU@cSHWDUCI", kSlotCSHWDUCI, CSHWDUOutput, kExec | kPart,        \
         (Now(kSlotCIOS)),                                                                                   \
         CSHWDUreadInputsCI, XEQ_RATE_EVERY_FRAME, 0)                                                        \
  MODULE(CSPADF, cSPADF_L, (&cioADFL_PELNOR), "ADF_L", kNoSlot, NoBlock, kExec | kPanel,                     \
         (),                                                                                                 \
         XEQ_RATE_EVERY_FRAME, 0)                                                                            \
  MODULE(CSPCDU, cSPCDU_L, (&cioCDU_L), "CDUL", kNoSlot, NoBlock, kExec | kPanel,                            \
         (),                                                                                                 \
         XEQ_RATE_EVERY_FRAME, 0)                                                                            \
  MODULE(CSPECP, cSPECP_L, (&cioECP_L), "ECPL", kNoSlot, NoBlock, kExec | kPanel,                            \
         (),                                                                                                 \
         XEQ_RATE_EVERY_FRAME, 0)                                                                            \
  MODULE(CSPMCP, cSPMCP, (&cioMCP), "MCP", kNoSlot, NoBlock, kExec | kPanel,                                \
         (),                                                                                                 \
         XEQ_RATE_EVERY_FRAME, 0)                                                                            \
  MODULE(CSPNAV, cSPNAVL, (&cioNAV1), "NAVL", kNoSlot, NoBlock, kExec | kPanel,                              \
         (),                                                                                                     \
         XEQ_RATE_EVERY_FRAME, 0)                                                                                \
  MODULE(CSPNAV, cSPNAVR, (&cioNAV2), "NAVR", kNoSlot, NoBlock, kExec | kPanel,                              \
         (),                                                                                                     \
         XEQ_RATE_EVERY_FRAME, 0)                                                                                \
  MODULE(CSPFLP, cSPFLP, (&cioFLP), "SMFLP", kNoSlot, NoBlock, kExec | kPanel,                                 \
         (),                                                                                                   \
         XEQ_RATE_EVERY_FRAME, 0)                                                                              \
  MODULE(CSPGEAR, cSPGEAR, (&cioGEAR), "SMGEAR", kNoSlot, NoBlock, kExec | kPanel,                             \
         (),                                                                                                   \
         XEQ_RATE_EVERY_FRAME, 0)                                                                              \
  MODULE(CSPSBK, cSPSBK, (&cioSBK), "SMSBK", kNoSlot, NoBlock, kExec | kPanel,                                 \
         (),                                                                                                   \
         XEQ_RATE_EVERY_FRAME, 0)                                                                              \
  MODULE(CSPTHR, cSPTHR, (&cioTHR), "SMTHR", kNoSlot, NoBlock, kExec | kPanel,                                 \
         (),                                                                                                   \
         XEQ_RATE_EVERY_FRAME, 0)                                                                              \
  MODULE(CSPDU, cSPDUCO, (&cioDUCO), "DU_CO", kNoSlot, NoBlock, kExec | kPanel,                              \
         (),                                                                                                 \
         XEQ_RATE_EVERY_FRAME, 0)                                                                            \
  MODULE(CSPDU, cSPDUCI, (&cioDUCI), "DU_CI", kNoSlot, NoBlock, kExec | kPanel,                              \
         (),                                                                                                 \
         XEQ_RATE_EVERY_FRAME, 0)                                                                            \
  MODULE(CLINKCDU, cLINKCDU_L, (&cioCDU_L), "CDU_L", kNoSlot, NoBlock, kExec,                                \
         (),                                                                                                 \
         CLINKCDUreadOptions, XEQ_RATE_EVERY_FRAME, 0)                                                       \
  MODULE(CLINKFGCP, cLINKFGCP, (&cioMCP), "FGCP", kNoSlot, NoBlock, kExec,                                  \
         (),                                                                                                 \
         CLINKFGCPreadOptions, XEQ_RATE_EVERY_FRAME, 0)                                                      \
  MODULE(CSPWRP_VUSK, cSPWRP_VUSK, (&cioWRP_VUSK), "WRP_VUSK", kNoSlot, NoBlock, kExec | kPanel,             \
         (),                                                                                                 \
         XEQ_RATE_EVERY_FRAME, 0)                                                                            \
  MODULE(CSEIDEU, cSDEU1, (), "CSEIDEU@cSDEU1", kSlotCSEIDEU, CSEIDEUOutput, kExec | kPart,                  \
         (Now(kSlotCIOS), Now(kSlotCSENV), Now(kSlotCSNVIRU1), Now(kSlotCSNVIRU2), Now(kSlotCSNVADC1),       \
          Now(kSlotCSNVADC2), Now(kSlotCSNVVHF1), Now(kSlotCSNVVHF2), Now(kSlotCSNVADF1), Now(kSlotCSNVADF2), \
          Now(kSlotCSNVGPS1), Now(kSlotCSNVGPS2), Now(kSlotCSNVMKR), Now(kSlotCSNVLRRA1),                     \
          Now(kSlotCSNVLRRA2), Now(kSlotCSSWC1), Now(kSlotCSSWC2), Now(kSlotCSFMFMC), Now(kSlotCSAPFCC1),    \
          Now(kSlotCSAPFCC2), Now(kSlotCSAPTMC), Now(kSlotCSWRD1), Now(kSlotCSWRD2), Now(kSlotCSHWFLP),      \
          Now(kSlotCSHWMCP), Now(kSlotCSHWECP), Now(kSlotCSHWNAV1), Now(kSlotCSHWNAV2), Now(kSlotCSHWDUCO),  \
          Now(kSlotCSHWDUCI)),                                                                               \
         CSEIDEUreadInputs, XEQ_RATE_EVERY_FRAME, 0)
// clang-format on

#define TARVEN_UNPAREN(...) __VA_ARGS__
// The reads come wrapped in parentheses so that their commas do not split them into several macro
// arguments. Placing TARVEN_UNPAREN in front turns that wrapping into a macro call, which leaves
// the bare list, or nothing for (). The CNDB row becomes a ModuleDeclaration of "CNDB@cNDB",
// kSlotCNDB, "CNDBOutput", kExec | kPart, its three reads and true. The trailing ... takes the
// constructor arguments, however many there are, and they are not used. The final comma separates
// the entries, and the array's initialiser permits it after the last one.
#define TARVEN_DECLARE_MODULE(cls, object, on, name, slot, block, registers, reads, ...) \
  ModuleDeclaration{name, slot, #block, registers, ModuleReads{TARVEN_UNPAREN reads}, true},
// Takes only the four columns a planned row has, and supplies an empty reads list and false for
// the rest. Such a row still takes an entry in kModuleList, so its neighbours keep their order.
// When its class is built, the MODULE row should stand in the same place, because the Now and Last
// of rows that read its slot depend on the position. Both declaring macros must stay defined until
// kModuleList has been expanded, since the table calls them by the names passed to it, which is
// why the #undef lines follow the array.
#define TARVEN_DECLARE_PLANNED(name, slot, block, registers) \
  ModuleDeclaration{name, slot, #block, registers, ModuleReads{}, false},

// The list as data, for the checks.
inline constexpr ModuleDeclaration kModuleList[] = {
    TARVEN_MODULE_LIST(TARVEN_DECLARE_MODULE, TARVEN_DECLARE_PLANNED)};

#undef TARVEN_DECLARE_MODULE
#undef TARVEN_DECLARE_PLANNED
