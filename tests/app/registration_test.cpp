// The program's static objects as the registration file builds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exec/config_file.h"
#include "exec/cxeq.h"
#include "exec/module_data_table.h"
#include "exec/snap_participant.h"
#include "fms/csfmfmc.h"
#include "io/cio_cdu.h"
#include "io/cshwcdu.h"
#include "io/cshwmcp.h"
#include "io/cspmcp.h"
#include "io/clinkcdu.h"
#include "io/clinkfgcp.h"
#include "lib/cslfi.h"
#include "ndb/cndb.h"
#include "sim/csaero.h"
#include "sim/cseng.h"
#include "sim/csenv.h"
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

// The module objects of the registration file.
extern CSNAP cSNAP;
extern CNDB cNDB;
extern CSLFI cSLFI;
extern CSAERO cSAERO;
extern CSENV cSENV;
extern CSENG cSENG;
extern CSNVPITOT cSNVPITOT_LEFT;
extern CSNVPITOT cSNVPITOT_RIGHT;
extern CSNVADC cSNVADC1;
extern CSNVADC cSNVADC2;
extern CSFMFMC cSFMFMC1;
extern CSNVIRU cSIRU1, cSIRU2;
extern CSNVVHF cSNVVHF1, cSNVVHF2;
extern CSNVDME cSNVDME1, cSNVDME2;
extern CSNVADF cSADF1, cSADF2;
extern CSNVGPS cSGPS1, cSGPS2;
extern CSNVMKR cSNVMKR1;
extern CSNVLRRA cSLRRA1, cSLRRA2;
extern CSWRD cSWRD1, cSWRD2;
extern CIO_CDU cioCDU_L;
extern CSHWCDU cSHWCDU_L;
extern CLINKCDU cLINKCDU_L;
extern CIO_MCP cioMCP;
extern CSHWMCP cSHWMCP;
extern CSPMCP cSPMCP;
extern CLINKFGCP cLINKFGCP;

namespace {

// Every registration of the program in construction order; a build holds the
// ones whose classes exist, in this order.
const std::vector<std::string> kRegistrationOrder = {
    "CLPN@cLPN",
    "CYRD@cYRD",
    "CLAYOUT@cLAYOUT",
    "CDR@cDR",
    "CIOS@cIOS",
    "CSNAP@cSNAP",
    "CNDB@cNDB",
    "CSLFI@cSLFI",
    "CSAERO@cSAERO",
    "CSENV@cSENV",
    "CSENG@cSENG",
    "CSNVPITOT@cSNVPITOT_LEFT",
    "CSNVPITOT@cSNVPITOT_RIGHT",
    "CSNVIRU@cSIRU1",
    "CSNVIRU@cSIRU2",
    "CSNVADC@cSNVADC1",
    "CSNVADC@cSNVADC2",
    "CSNVVHF@cSNVVHF1",
    "CSNVVHF@cSNVVHF2",
    "CSNVDME@cSNVDME1",
    "CSNVDME@cSNVDME2",
    "CSNVADF@cSADF1",
    "CSNVADF@cSADF2",
    "CSNVGPS@cSGPS1",
    "CSNVGPS@cSGPS2",
    "CSNVMKR@cSNVMKR1",
    "CSNVLRRA@cSLRRA1",
    "CSNVLRRA@cSLRRA2",
    "CSSWC@cSSWC1",
    "CSSWC@cSSWC2",
    "CSFMFMC@cSFMFMC1",
    "CSAPFCC@cSAPFCC1",
    "CSAPFCC@cSAPFCC2",
    "CSAPTMC@cSAPTMC",
    "CSWRD@cSWRD1",
    "CSWRD@cSWRD2",
    "CSHWADF_PELNOR@cSHWADFL_PELNOR",
    "CSHWFLP@cSHWFLP",
    "CSHWGEAR@cSHWGEAR",
    "CSHWTHR@cSHWTHR",
    "CSHWSBK@cSHWSBK",
    "CSHWWRP_VUSK@cSHWWRP_VUSK",
    "CSHWMCP@cSHWMCP",
    "CSHWECP@cSHWECP_L",
    "CSHWCDU@cSHWCDU_L",
    "CSHWNAV@cSHWNAV1",
    "CSHWNAV@cSHWNAV2",
    "CSHWDU@cSHWDUCO",
    "CSHWDU@cSHWDUCI",
    "ADF_L",
    "CDUL",
    "ECPL",
    "MCP",
    "NAVL",
    "NAVR",
    "SMFLP",
    "SMGEAR",
    "SMSBK",
    "SMTHR",
    "DU_CAPT",
    "DU_FO",
    "CDU_L",
    "FGCP",
    "WRP_VUSK",
    "CSEIDEU@cSDEU1",
};

TEST(Registration, ModulesRegisterInTheProgramsOrder) {
  std::vector<std::string> registered;
  for (const XEQModRec* r = CXEQ::FirstRecord(); r; r = r->next) registered.push_back(r->name);
  size_t next = 0;
  for (const std::string& name : registered) {
    while (next < kRegistrationOrder.size() && kRegistrationOrder[next] != name) ++next;
    ASSERT_LT(next, kRegistrationOrder.size()) << name << " is out of order or unknown";
    ++next;
  }
  EXPECT_EQ(static_cast<int>(registered.size()), CXEQ::ModuleCount());
  for (const XEQModRec* r = CXEQ::FirstRecord(); r; r = r->next) {
    EXPECT_EQ(r->period, 1) << r->name;
    EXPECT_EQ(r->frameMask, 0xFFF) << r->name;
  }
}

TEST(Registration, ThePanelHostRegistersAtItsRowBeforeTheSnapshotModule) {
  ASSERT_GE(CXEQ::ModuleCount(), 2);
  EXPECT_STREQ(CXEQ::GetModuleName(1), "CYRD@cYRD");
  EXPECT_STREQ(CXEQ::GetModuleName(2), "CSNAP@cSNAP");
}

TEST(Registration, TheCduLinkServesTheLeftCdusBlock) {
  EXPECT_EQ(CXEQ::FindModule("CDU_L"), &cLINKCDU_L);
  EXPECT_EQ(cLINKCDU_L.block, &cioCDU_L);
  EXPECT_EQ(CLINKCDU::Instance(), &cLINKCDU_L);
}

TEST(Registration, TheModeControlPanelsModelAndScreenPanelServeItsBlock) {
  EXPECT_EQ(cSHWMCP.block, &cioMCP);
  EXPECT_EQ(cSPMCP.block, &cioMCP);
  EXPECT_EQ(CSHWMCP::Instance(), &cSHWMCP);
  EXPECT_EQ(CXEQ::FindModule(kMcpPanelName), &cSPMCP);
  EXPECT_EQ(CXEQ::FindModule("FGCP"), &cLINKFGCP);
  EXPECT_EQ(cLINKFGCP.block, &cioMCP);
  EXPECT_EQ(CLINKFGCP::Instance(), &cLINKFGCP);
}

TEST(Registration, ConfigurationFilesExistBeforeAnyModule) {
  // Constructed with their names; loading is the shell's job.
  EXPECT_EQ(UserCfg.GetPath(), nullptr);
  EXPECT_EQ(OptionsDat.GetPath(), nullptr);
  EXPECT_EQ(OptionsDat.Sections().size(), 0u);
}

TEST(Registration, ModuleDataTableHasOneSlotPerPublishingModule) {
  EXPECT_EQ(sizeof(ModuleDataTable) / sizeof(ModuleDataTable[0]), 47u);
  EXPECT_EQ(kSlotCSFMFMC, 27u);
  EXPECT_EQ(kSlotCSEIDEU, 46u);
}

TEST(Registration, EveryBuiltModulesBlockIsInItsOwnSlotAndOnlyThere) {
  EXPECT_EQ(ModuleData<kSlotCSNAP>(), &cSNAP.output);
  EXPECT_EQ(ModuleData<kSlotCNDB>(), &cNDB.output);
  EXPECT_EQ(ModuleData<kSlotCSLFI>(), &cSLFI.output);
  EXPECT_EQ(ModuleData<kSlotCSAERO>(), &cSAERO.output);
  EXPECT_EQ(ModuleData<kSlotCSENV>(), &cSENV.output);
  EXPECT_EQ(ModuleData<kSlotCSENG>(), &cSENG.output);
  EXPECT_EQ(ModuleData<kSlotCSNVPITOT_LEFT>(), &cSNVPITOT_LEFT.output);
  EXPECT_EQ(ModuleData<kSlotCSNVPITOT_RIGHT>(), &cSNVPITOT_RIGHT.output);
  EXPECT_EQ(ModuleData<kSlotCSNVADC1>(), &cSNVADC1.output);
  EXPECT_EQ(ModuleData<kSlotCSNVADC2>(), &cSNVADC2.output);
  EXPECT_EQ(ModuleData<kSlotCSFMFMC>(), &cSFMFMC1.output);
  EXPECT_EQ(ModuleData<kSlotCSNVIRU1>(), &cSIRU1.output);
  EXPECT_EQ(ModuleData<kSlotCSNVIRU2>(), &cSIRU2.output);
  EXPECT_EQ(ModuleData<kSlotCSNVVHF1>(), &cSNVVHF1.output);
  EXPECT_EQ(ModuleData<kSlotCSNVVHF2>(), &cSNVVHF2.output);
  EXPECT_EQ(ModuleData<kSlotCSNVDME1>(), &cSNVDME1.output);
  EXPECT_EQ(ModuleData<kSlotCSNVDME2>(), &cSNVDME2.output);
  EXPECT_EQ(ModuleData<kSlotCSNVADF1>(), &cSADF1.output);
  EXPECT_EQ(ModuleData<kSlotCSNVADF2>(), &cSADF2.output);
  EXPECT_EQ(ModuleData<kSlotCSNVGPS1>(), &cSGPS1.output);
  EXPECT_EQ(ModuleData<kSlotCSNVGPS2>(), &cSGPS2.output);
  EXPECT_EQ(ModuleData<kSlotCSNVMKR>(), &cSNVMKR1.output);
  EXPECT_EQ(ModuleData<kSlotCSNVLRRA1>(), &cSLRRA1.output);
  EXPECT_EQ(ModuleData<kSlotCSNVLRRA2>(), &cSLRRA2.output);
  EXPECT_EQ(ModuleData<kSlotCSWRD1>(), &cSWRD1.output);
  EXPECT_EQ(ModuleData<kSlotCSWRD2>(), &cSWRD2.output);
  EXPECT_EQ(ModuleData<kSlotCSHWCDU>(), &cSHWCDU_L.output);
  EXPECT_EQ(ModuleData<kSlotCSHWMCP>(), &cSHWMCP.output);
  size_t filled = 0;
  for (const void* block : ModuleDataTable) filled += block != nullptr;
  EXPECT_EQ(filled, 28u) << "a block without a check here";
}

TEST(Registration, ThePanelBlocksAreSnapshotParticipantsAfterTheWeatherRadarsAndBeforeTheirModels) {
  std::vector<std::string> names;
  for (const SnapParticipantRec* r = SnapParticipantList; r; r = r->next)
    names.push_back(r->className + "@" + r->instanceName);
  const auto at = [&names](const std::string& name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  ASSERT_LT(at("CIO_CDU@cioCDU_L"), static_cast<long>(names.size()));
  EXPECT_EQ(at("CIO_CDU@cioCDU_L"), at("CSWRD@cSWRD2") + 1);
  EXPECT_EQ(at("CIO_MCP@cioMCP"), at("CIO_CDU@cioCDU_L") + 1);
  EXPECT_EQ(at("CSHWMCP@cSHWMCP"), at("CIO_MCP@cioMCP") + 1);
  EXPECT_EQ(at("CSHWCDU@cSHWCDU_L"), at("CSHWMCP@cSHWMCP") + 1);
  EXPECT_EQ(cSHWCDU_L.block, &cioCDU_L);
  // Not with the executive: a block has no frame step.
  EXPECT_EQ(CXEQ::FindModule("CIO_CDU@cioCDU_L"), nullptr);
  EXPECT_EQ(CXEQ::FindModule("CIO_MCP@cioMCP"), nullptr);
  EXPECT_EQ(CXEQ::FindModule("CSHWCDU@cSHWCDU_L"), &cSHWCDU_L);
}

}  // namespace
