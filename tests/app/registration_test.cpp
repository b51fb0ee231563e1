// The program's static objects as the registration file builds them from the
// module list.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/module_list.h"
#include "autoflight/csapfcc.h"
#include "autoflight/csaptmc.h"
#include "autoflight/csswc.h"
#include "deu/cseideu.h"
#include "dr/cdr.h"
#include "exec/config_file.h"
#include "exec/cxeq.h"
#include "exec/module_data_table.h"
#include "exec/snap_participant.h"
#include "fms/csfmfmc.h"
#include "fms/guidance/guidance_set.h"
#include "io/cio_adf_pelnor.h"
#include "io/cio_cdu.h"
#include "io/cio_du.h"
#include "io/cio_ecp.h"
#include "io/cio_levers.h"
#include "io/cio_mcp.h"
#include "io/cio_nav.h"
#include "io/cio_thr.h"
#include "io/cio_wrp_vusk.h"
#include "io/clinkcdu.h"
#include "io/clinkfgcp.h"
#include "io/cshwadf_pelnor.h"
#include "io/cshwcdu.h"
#include "io/cshwdu.h"
#include "io/cshwecp.h"
#include "io/cshwlevers.h"
#include "io/cshwmcp.h"
#include "io/cshwnav.h"
#include "io/cshwthr.h"
#include "io/cshwwrp_vusk.h"
#include "io/cspadf.h"
#include "io/cspcdu.h"
#include "io/cspdu.h"
#include "io/cspecp.h"
#include "io/csplevers.h"
#include "io/cspmcp.h"
#include "io/cspnav.h"
#include "io/cspthr.h"
#include "io/cspwrp_vusk.h"
#include "ios/cios.h"
#include "lesson/clpn.h"
#include "ndb/cndb.h"
#include "sim/csaero.h"
#include "sim/cseng.h"
#include "sim/csenv.h"
#include "sim/cslfi.h"
#include "sim/csnvadc.h"
#include "sim/csnvadf.h"
#include "sim/csnvdme.h"
#include "sim/csnvgps.h"
#include "sim/csnviru.h"
#include "sim/csnvlrra.h"
#include "sim/csnvmkr.h"
#include "sim/csnvpitot.h"
#include "sim/csnvvhf.h"
#include "sim/cswrd.h"
#include "snap/csnap.h"
#include "windows/clayout/clayout.h"
#include "windows/cyrd/cyrd.h"
#include "windows/cyrd/cyrdcont.h"

// The module objects of the registration file.
#define TARVEN_EXTERN(cls, object, ...) extern cls object;
// Stays defined after the externs, because the slot test further down expands the list with it a
// second time. It turns the entries the list hands to its second macro into nothing.
#define TARVEN_SKIP(...)
TARVEN_MODULE_LIST(TARVEN_EXTERN, TARVEN_SKIP)
#undef TARVEN_EXTERN

namespace {

// A row counts when it is built and its mask shares at least one bit with the one asked for. Names
// come out in list order, so the tests that compare whole vectors also fail on a wrong order.
std::vector<std::string> BuiltRows(unsigned registers) {
  std::vector<std::string> names;
  for (const ModuleDeclaration& row : kModuleList)
    if (row.built && (row.registers & registers)) names.push_back(row.name);
  return names;
}

// Every read of the list that is not what it says: a slot that no row
// publishes, a "this frame's" block whose producer runs later or a "last
// frame's" one whose producer runs earlier, a slot read twice by one row.
std::vector<std::string> ReadFaults(std::span<const ModuleDeclaration> list) {
  std::vector<std::string> faults;
  for (size_t reader = 0; reader < list.size(); ++reader) {
    std::set<int> seen;
    for (const ModuleRead& read : list[reader].reads) {
      const std::string what = std::string(list[reader].name) + " reads slot " + std::to_string(read.slot);
      // A repeated slot is reported but still goes through the order checks below, so one read can
      // add two faults.
      if (!seen.insert(read.slot).second) faults.push_back(what + " twice");
      // The list size stands for "no producer found". The search has no early exit, so if two rows
      // had the same slot the later one would count.
      size_t producer = list.size();
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i].slot == read.slot) producer = i;
      // Both order comparisons below are strict: a module that reads its own slot has producer
      // equal to reader and gets no fault, whichever frame the read names.
      if (producer == list.size()) {
        faults.push_back(what + ", which no module publishes");
      } else if (!read.lastFrame && producer > reader) {
        faults.push_back(what + " as this frame's, but " + list[producer].name + " runs after it");
      } else if (read.lastFrame && producer < reader) {
        faults.push_back(what + " as last frame's, but " + list[producer].name + " runs before it");
      }
    }
  }
  return faults;
}

// The slot is a template argument so that the check is dropped at compile time for kNoSlot; a
// module type without an output member can then still be passed. Otherwise the table must hold the
// address of that very member, not of a copy.
template <int Slot, class Module>
void ExpectPublished(const Module& module, const char* name) {
  if constexpr (Slot != kNoSlot) {
    EXPECT_EQ(ModuleDataTable[Slot], &module.output) << name;
  }
}

TEST(Registration, TheExecutiveRunsTheListsModulesInItsOrderEveryFrame) {
  std::vector<std::string> registered;
  for (const XEQModRec* r = CXEQ::FirstRecord(); r; r = r->next) {
    registered.push_back(r->name);
    EXPECT_EQ(r->period, 1) << r->name;
    EXPECT_EQ(r->frameMask, 0xFFF) << r->name;
  }
  EXPECT_EQ(registered, BuiltRows(kExec));
  EXPECT_EQ(static_cast<int>(registered.size()), CXEQ::ModuleCount());
}

TEST(Registration, TheSnapshotDirectoryFollowsTheListsParticipants) {
  // The list joins class and instance with an @ in one name, so the record's two fields are put
  // together in that form before the comparison.
  std::vector<std::string> names;
  for (const SnapParticipantRec* r = SnapParticipantList; r; r = r->next)
    names.push_back(r->className + "@" + r->instanceName);
  EXPECT_EQ(names, BuiltRows(kPart));
}

TEST(Registration, ThePanelClientsAreTheListsPanelRows) {
  // Only the number is compared; a wrong client in place of a right one would not show here.
  EXPECT_EQ(CYRDCONT::ClientCount(), static_cast<int32_t>(BuiltRows(kPanel).size()));
}

TEST(Registration, EachSlotHoldsItsModulesBlockInListOrderAndAPlannedSlotStaysNull) {
  EXPECT_EQ(ModuleDataTable.size(), 47u);
  // The first slot must be greater than the kNoSlot marker, and each later one strictly greater
  // than the one before, so two rows cannot share a slot.
  int previous = kNoSlot;
  std::set<int> built;
  for (const ModuleDeclaration& row : kModuleList) {
    if (row.slot == kNoSlot) continue;
    EXPECT_GT(row.slot, previous) << row.name << ": slots follow the registration order";
    previous = row.slot;
    EXPECT_EQ(ModuleDataTable[row.slot] != nullptr, row.built) << row.name;
    if (row.built) built.insert(row.slot);
  }
#define TARVEN_CHECK_BLOCK(cls, object, on, name, slot, ...) ExpectPublished<slot>(object, name);
  TARVEN_MODULE_LIST(TARVEN_CHECK_BLOCK, TARVEN_SKIP)
#undef TARVEN_CHECK_BLOCK
  size_t filled = 0;
  // Finds an entry filled without a built row behind it: the built slots were checked for non-null
  // above, so an extra block makes this count larger than the set.
  for (const void* block : ModuleDataTable) filled += block != nullptr;
  EXPECT_EQ(filled, built.size());
}

TEST(Registration, EveryReadIsOfThisFramesBlockFromAnEarlierModuleOrKnowinglyLastFrames) {
  EXPECT_EQ(ReadFaults(kModuleList), std::vector<std::string>{});
}

TEST(Registration, TheReadCheckFindsAReadOutOfOrder) {
  // CSNAP is slot 2, CNDB slot 3 and CDR slot 0. A is row 0 and publishes 2, B is row 1 and
  // publishes 3. A's read of 3 finds producer 1 after reader 0, a fault; its read of its own slot
  // 2 gives none.
  constexpr ModuleDeclaration list[] = {
      {"A@a", kSlotCSNAP, "", kExec, {Now(kSlotCNDB), Last(kSlotCSNAP)}, true},
      {"B@b", kSlotCNDB, "", kExec, {Last(kSlotCSNAP), Now(kSlotCDR), Now(kSlotCSNAP)}, true},
  };
  // B's second read of slot 2 is in the right order, since A runs first, so it is faulted only as
  // a repeat: Now and Last of one slot count as the same slot.
  EXPECT_EQ(ReadFaults(list), (std::vector<std::string>{
                                  "A@a reads slot 3 as this frame's, but B@b runs after it",
                                  "B@b reads slot 2 as last frame's, but A@a runs before it",
                                  "B@b reads slot 0, which no module publishes",
                                  "B@b reads slot 2 twice",
                              }));
}

TEST(Registration, TheCduObjectsShareTheLeftCdusBlock) {
  EXPECT_EQ(CXEQ::FindModule("CDU_L"), &cLINKCDU_L);
  // Addresses are compared, so a second block with equal contents would fail.
  EXPECT_EQ(cLINKCDU_L.block, &cioCDU_L);
  EXPECT_EQ(CLINKCDU::Instance(), &cLINKCDU_L);
  EXPECT_EQ(cSHWCDU_L.block, &cioCDU_L);
  // Not with the executive: a block has no frame step.
  EXPECT_EQ(CXEQ::FindModule("CIO_CDU@cioCDU_L"), nullptr);
}

TEST(Registration, TheModeControlPanelsObjectsShareItsBlock) {
  EXPECT_EQ(cSHWMCP.block, &cioMCP);
  EXPECT_EQ(cSPMCP.block, &cioMCP);
  EXPECT_EQ(cLINKFGCP.block, &cioMCP);
  EXPECT_EQ(CSHWMCP::Instance(), &cSHWMCP);
  EXPECT_EQ(CLINKFGCP::Instance(), &cLINKFGCP);
  EXPECT_EQ(CXEQ::FindModule("CIO_MCP@cioMCP"), nullptr);
}

TEST(Registration, ConfigurationFilesExistBeforeAnyModule) {
  // Constructed with their names; loading is the shell's job.
  EXPECT_EQ(UserCfg.GetPath(), nullptr);
  // These objects are program-wide, so the checks count on nothing in this process having loaded
  // the files earlier.
  EXPECT_EQ(OptionsDat.GetPath(), nullptr);
  EXPECT_EQ(OptionsDat.Sections().size(), 0u);
}

// The guidance objects the program's FMC built for itself.
const FmcGuidanceObjectSet& FmcObjects() {
  const auto* set = dynamic_cast<const FmcGuidanceObjectSet*>(cSFMFMC1.OwnedGuidance());
  // Covers both a null pointer and guidance of another type, since the cast gives null for each. A
  // gtest ASSERT cannot be used in a function that returns a value; the exception fails the
  // calling test instead.
  if (!set) throw std::logic_error("the program's FMC has no guidance objects");
  return *set;
}

TEST(Registration, TheFmcsRouteImagesReadPathConstructionsTurns) {
  EXPECT_EQ(cSFMFMC1.guidance.services, &FmcObjects().pathServices);
}

TEST(Registration, TheFmcsPerformanceSlotHoldsThePerformanceObject) {
  // The FMC reaches its performance object through two pointers, and both must lead to the one in
  // its own set.
  EXPECT_EQ(cSFMFMC1.guidanceObjects.performance, &FmcObjects().performance);
  EXPECT_EQ(cSFMFMC1.performance, &FmcObjects().performance);
  // Predictions climb on the program's performance object.
  EXPECT_EQ(FmcObjects().predictions.predictions.Performance(), &FmcObjects().performance.Object());
}

}  // namespace
