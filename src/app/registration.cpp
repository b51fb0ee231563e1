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
#include "lib/cslfi.h"
#include "ndb/cndb.h"
#include "sim/csaero.h"
#include "sim/cseng.h"
#include "sim/csenv.h"
#include "sim/csnvadc.h"
#include "sim/csnvpitot.h"
#include "snap/csnap.h"

// Row 1: the executive, before every module.
CXEQ XEQExec;

// Rows 2-3: the configuration files.
ConfigFile UserCfg("user.cfg");
ConfigFile OptionsDat("options.dat");

// Row 4: the application object.
CXEQApp XEQApp;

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

// Rows 20-21: the air-data computers.
CSNVADC cSNVADC1("CSNVADC@cSNVADC1", 1);
CSNVADC cSNVADC2("CSNVADC@cSNVADC2", 2);

// Row 35: the flight management computer.
CSFMFMC cSFMFMC1;

// Published output blocks, by slot. A null slot belongs to a module that this
// build does not have yet.
const void* ModuleDataTable[kModuleDataSlots] = {
    nullptr,                                      // 0  CDR
    nullptr,                                      // 1  CIOS
    PublishedBlock<kSlotCSNAP>(&cSNAP.output),    // 2  CSNAP
    PublishedBlock<kSlotCNDB>(&cNDB.output),      // 3  CNDB
    PublishedBlock<kSlotCSLFI>(&cSLFI.output),    // 4  CSLFI
    PublishedBlock<kSlotCSAERO>(&cSAERO.output),  // 5  CSAERO
    PublishedBlock<kSlotCSENV>(&cSENV.output),    // 6  CSENV
    PublishedBlock<kSlotCSENG>(&cSENG.output),    // 7  CSENG
    // 8, 9: CSNVPITOT left and right
    PublishedBlock<kSlotCSNVPITOT_LEFT>(&cSNVPITOT_LEFT.output),
    PublishedBlock<kSlotCSNVPITOT_RIGHT>(&cSNVPITOT_RIGHT.output),
    nullptr,                                          // 10 CSNVIRU 1
    nullptr,                                          // 11 CSNVIRU 2
    PublishedBlock<kSlotCSNVADC1>(&cSNVADC1.output),  // 12 CSNVADC 1
    PublishedBlock<kSlotCSNVADC2>(&cSNVADC2.output),  // 13 CSNVADC 2
    nullptr,                                          // 14 CSNVVHF 1
    nullptr,                                          // 15 CSNVVHF 2
    nullptr,                                          // 16 CSNVDME 1
    nullptr,                                          // 17 CSNVDME 2
    nullptr,                                          // 18 CSNVADF 1
    nullptr,                                          // 19 CSNVADF 2
    nullptr,                                          // 20 CSNVGPS 1
    nullptr,                                          // 21 CSNVGPS 2
    nullptr,                                          // 22 CSNVMKR
    nullptr,                                          // 23 CSNVLRRA 1
    nullptr,                                          // 24 CSNVLRRA 2
    nullptr,                                          // 25 CSSWC 1
    nullptr,                                          // 26 CSSWC 2
    PublishedBlock<kSlotCSFMFMC>(&cSFMFMC1.output),   // 27 CSFMFMC
    nullptr,                                          // 28 CSAPFCC 1
    nullptr,                                          // 29 CSAPFCC 2
    nullptr,                                          // 30 CSAPTMC
    nullptr,                                          // 31 CSWRD 1
    nullptr,                                          // 32 CSWRD 2
    nullptr,                                          // 33 CSHWADF_PELNOR
    nullptr,                                          // 34 CSHWFLP
    nullptr,                                          // 35 CSHWGEAR
    nullptr,                                          // 36 CSHWTHR
    nullptr,                                          // 37 CSHWSBK
    nullptr,                                          // 38 CSHWWRP_VUSK
    nullptr,                                          // 39 CSHWMCP
    nullptr,                                          // 40 CSHWECP
    nullptr,                                          // 41 CSHWCDU
    nullptr,                                          // 42 CSHWNAV 1
    nullptr,                                          // 43 CSHWNAV 2
    nullptr,                                          // 44 CSHWDU captain
    nullptr,                                          // 45 CSHWDU second
    nullptr,                                          // 46 CSEIDEU
};
