// Every static object of the program, in the one order that matters: it is the
// executive's run order, the order of the snapshot directory and, reversed,
// the order of destruction. C++ fixes construction order only within one
// translation unit, so all of them live here.
//
// A module joins this file at its row when its class is built, and its output
// block then takes its slot in ModuleDataTable, checked against the type its
// contract header gives the slot.
#include "exec/config_file.h"
#include "exec/cxeq.h"
#include "exec/cxeq_app.h"
#include "exec/module_data_table.h"
#include "fms/csfmfmc.h"
#include "io/cio_cdu.h"
#include "io/cio_mcp.h"
#include "io/cshwcdu.h"
#include "io/cshwmcp.h"
#include "io/cspcdu.h"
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
#include "windows/cyrd/cyrd.h"

// Row 1: the executive, before every module.
CXEQ XEQExec;

// Rows 2-3: the configuration files.
ConfigFile UserCfg("user.cfg");
ConfigFile OptionsDat("options.dat");

// Row 4: the application object.
CXEQApp XEQApp;

// Row 6: the panel host, before every panel client.
CYRD cYRD("CYRD@cYRD", CYRDreadInputs, 1, 0);

// Row 10: the snapshot module.
CSNAP cSNAP;

// Row 11: the navigation database module.
CNDB cNDB;

// Row 12: the shared performance tables.
CSLFI cSLFI;

// Row 13: the aerodynamics.
CSAERO cSAERO;

// Row 14: the environment.
CSENV cSENV;

// Row 15: the engines.
CSENG cSENG;

// Rows 16-17: the pitot-static systems.
CSNVPITOT cSNVPITOT_LEFT("CSNVPITOT@cSNVPITOT_LEFT", 1);
CSNVPITOT cSNVPITOT_RIGHT("CSNVPITOT@cSNVPITOT_RIGHT", 2);

// Rows 18-19: the inertial reference units.
CSNVIRU cSIRU1("CSNVIRU@cSIRU1", 0);
CSNVIRU cSIRU2("CSNVIRU@cSIRU2", 1);

// Rows 20-21: the air-data computers.
CSNVADC cSNVADC1("CSNVADC@cSNVADC1", 1);
CSNVADC cSNVADC2("CSNVADC@cSNVADC2", 2);

// Rows 22-32: the radio navigation sensors and radio altimeters.
CSNVVHF cSNVVHF1("CSNVVHF@cSNVVHF1", 0);
CSNVVHF cSNVVHF2("CSNVVHF@cSNVVHF2", 1);
CSNVDME cSNVDME1("CSNVDME@cSNVDME1", 0);
CSNVDME cSNVDME2("CSNVDME@cSNVDME2", 1);
CSNVADF cSADF1("CSNVADF@cSADF1", 0);
CSNVADF cSADF2("CSNVADF@cSADF2", 1);
CSNVGPS cSGPS1("CSNVGPS@cSGPS1", 0);
CSNVGPS cSGPS2("CSNVGPS@cSGPS2", 1);
CSNVMKR cSNVMKR1("CSNVMKR@cSNVMKR1");
CSNVLRRA cSLRRA1("CSNVLRRA@cSLRRA1", 0);
CSNVLRRA cSLRRA2("CSNVLRRA@cSLRRA2", 1);

// Row 35: the flight management computer.
CSFMFMC cSFMFMC1;

// Rows 39-40: the weather radars.
CSWRD cSWRD1("CSWRD@cSWRD1", 0);
CSWRD cSWRD2("CSWRD@cSWRD2", 1);

// Row 42: the left CDU's I/O block.
CIO_CDU cioCDU_L("CIO_CDU@cioCDU_L");

// Row 46: the mode control panel's I/O block.
CIO_MCP cioMCP("CIO_MCP@cioMCP");

// Row 60: the mode control panel's model.
CSHWMCP cSHWMCP(&cioMCP, "CSHWMCP@cSHWMCP", CSHWMCPreadInputs, XEQ_RATE_EVERY_FRAME, 0);

// Row 62: the left CDU's panel model.
CSHWCDU cSHWCDU_L(&cioCDU_L, "CSHWCDU@cSHWCDU_L", CSHWCDUreadInputs, XEQ_RATE_EVERY_FRAME, 0);

// Row 68: the left on-screen CDU.
CSPCDU cSPCDU_L(&cioCDU_L, kCduPanelName, XEQ_RATE_EVERY_FRAME, 0);

// Row 70: the on-screen mode control panel.
CSPMCP cSPMCP(&cioMCP, kMcpPanelName, XEQ_RATE_EVERY_FRAME, 0);

// Row 79: the link to a real left CDU, after the model and the on-screen CDU.
CLINKCDU cLINKCDU_L(&cioCDU_L, "CDU_L", CLINKCDUreadOptions, XEQ_RATE_EVERY_FRAME, 0);

// Row 80: the link to a real mode control panel's two boards.
CLINKFGCP cLINKFGCP(&cioMCP, "FGCP", CLINKFGCPreadOptions, XEQ_RATE_EVERY_FRAME, 0);

// Published output blocks, by slot. A null slot belongs to a module that this
// build does not have yet.
const void* ModuleDataTable[kModuleDataSlots] = {
    nullptr,                                                        // 0  CDR
    nullptr,                                                        // 1  CIOS
    PublishedBlock<kSlotCSNAP>(&cSNAP.output),                      // 2  CSNAP
    PublishedBlock<kSlotCNDB>(&cNDB.output),                        // 3  CNDB
    PublishedBlock<kSlotCSLFI>(&cSLFI.output),                      // 4  CSLFI
    PublishedBlock<kSlotCSAERO>(&cSAERO.output),                    // 5  CSAERO
    PublishedBlock<kSlotCSENV>(&cSENV.output),                      // 6  CSENV
    PublishedBlock<kSlotCSENG>(&cSENG.output),                      // 7  CSENG
    PublishedBlock<kSlotCSNVPITOT_LEFT>(&cSNVPITOT_LEFT.output),    // 8  CSNVPITOT left
    PublishedBlock<kSlotCSNVPITOT_RIGHT>(&cSNVPITOT_RIGHT.output),  // 9  CSNVPITOT right
    PublishedBlock<kSlotCSNVIRU1>(&cSIRU1.output),                  // 10 CSNVIRU 1
    PublishedBlock<kSlotCSNVIRU2>(&cSIRU2.output),                  // 11 CSNVIRU 2
    PublishedBlock<kSlotCSNVADC1>(&cSNVADC1.output),                // 12 CSNVADC 1
    PublishedBlock<kSlotCSNVADC2>(&cSNVADC2.output),                // 13 CSNVADC 2
    PublishedBlock<kSlotCSNVVHF1>(&cSNVVHF1.output),                // 14 CSNVVHF 1
    PublishedBlock<kSlotCSNVVHF2>(&cSNVVHF2.output),                // 15 CSNVVHF 2
    PublishedBlock<kSlotCSNVDME1>(&cSNVDME1.output),                // 16 CSNVDME 1
    PublishedBlock<kSlotCSNVDME2>(&cSNVDME2.output),                // 17 CSNVDME 2
    PublishedBlock<kSlotCSNVADF1>(&cSADF1.output),                  // 18 CSNVADF 1
    PublishedBlock<kSlotCSNVADF2>(&cSADF2.output),                  // 19 CSNVADF 2
    PublishedBlock<kSlotCSNVGPS1>(&cSGPS1.output),                  // 20 CSNVGPS 1
    PublishedBlock<kSlotCSNVGPS2>(&cSGPS2.output),                  // 21 CSNVGPS 2
    PublishedBlock<kSlotCSNVMKR>(&cSNVMKR1.output),                 // 22 CSNVMKR
    PublishedBlock<kSlotCSNVLRRA1>(&cSLRRA1.output),                // 23 CSNVLRRA 1
    PublishedBlock<kSlotCSNVLRRA2>(&cSLRRA2.output),                // 24 CSNVLRRA 2
    nullptr,                                                        // 25 CSSWC 1
    nullptr,                                                        // 26 CSSWC 2
    PublishedBlock<kSlotCSFMFMC>(&cSFMFMC1.output),                 // 27 CSFMFMC
    nullptr,                                                        // 28 CSAPFCC 1
    nullptr,                                                        // 29 CSAPFCC 2
    nullptr,                                                        // 30 CSAPTMC
    PublishedBlock<kSlotCSWRD1>(&cSWRD1.output),                    // 31 CSWRD 1
    PublishedBlock<kSlotCSWRD2>(&cSWRD2.output),                    // 32 CSWRD 2
    nullptr,                                                        // 33 CSHWADF_PELNOR
    nullptr,                                                        // 34 CSHWFLP
    nullptr,                                                        // 35 CSHWGEAR
    nullptr,                                                        // 36 CSHWTHR
    nullptr,                                                        // 37 CSHWSBK
    nullptr,                                                        // 38 CSHWWRP_VUSK
    PublishedBlock<kSlotCSHWMCP>(&cSHWMCP.output),                  // 39 CSHWMCP
    nullptr,                                                        // 40 CSHWECP
    PublishedBlock<kSlotCSHWCDU>(&cSHWCDU_L.output),                // 41 CSHWCDU
    nullptr,                                                        // 42 CSHWNAV 1
    nullptr,                                                        // 43 CSHWNAV 2
    nullptr,                                                        // 44 CSHWDU captain
    nullptr,                                                        // 45 CSHWDU second
    nullptr,                                                        // 46 CSEIDEU
};
