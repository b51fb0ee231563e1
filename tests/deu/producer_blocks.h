/*
 * Holds one instance of each input block the unit's frames read. Construction runs Reset, which
 * zeroes every block before writing the flight's values; All lists each block with its slot and
 * size, and Publish walks that list to put raw pointers into ModuleDataTable. Because the table
 * then points straight into this object, later writes to a member, or another Reset, show without
 * publishing again, but the object has to outlive the frames that read it.
 */
#pragma once
// Every block the display electronics unit reads from other modules, owned
// here and published into the module-data table, with a plain flight as the
// starting point: units 1 and 2 configured, the navigation display in map
// mode at 40 NM with the stations, waypoints, airports and the tuned
// stations' bearings shown, speed limits on the tape. A test or a
// fuzz entry overwrites any block's bytes and runs the unit's frames.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csaptmc_output.h"
#include "blocks/autoflight/csswc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwdu_output.h"
#include "blocks/io/cshwecp_output.h"
#include "blocks/io/cshwflp_output.h"
#include "blocks/io/cshwmcp_output.h"
#include "blocks/io/cshwnav_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnvadf_output.h"
#include "blocks/sim/csnvgps_output.h"
#include "blocks/sim/csnviru_output.h"
#include "blocks/sim/csnvlrra_output.h"
#include "blocks/sim/csnvmkr_output.h"
#include "blocks/sim/csnvvhf_output.h"
#include "blocks/sim/cswrd_output.h"
#include "deu/cseideu.h"
#include "deu/deu_constants.h"
#include "exec/cxeq.h"
#include "exec/module_data_table.h"

// One producer block: its name, slot and bytes.
struct ProducerBlock {
  const char* name;
  int slot;
  void* bytes;
  size_t size;
};

class ProducerBlocks {
 public:
  // Member initialisers run before this body, so ios and fmc are already allocated when Reset
  // writes through them.
  ProducerBlocks() { Reset(); }

  // Back to the plain flight.
  void Reset() {
    Clear(ios.get());
    for (int i = 0; i < 4; ++i) {
      NamedItemRecord& r = ios->itemTable[i];
      r.number = i;
      // Clear left the record zeroed and one byte is held back, so a name too long for the field
      // is cut but still ends in a zero.
      std::strncpy(r.name, kDeuFailureItems[i], sizeof r.name - 1);
    }
    ios->itemCount = 4;
    Clear(fmc.get());
    Clear(&env);
    Clear(&flap);
    Clear(&mcp);
    Clear(&ecp);
    Clear(&tmc);
    Clear(&mkr);
    for (int s = 0; s < 2; ++s) {
      Clear(&iru[s]);
      Clear(&adc[s]);
      Clear(&vhf[s]);
      Clear(&adf[s]);
      Clear(&gps[s]);
      Clear(&lrra[s]);
      Clear(&swc[s]);
      Clear(&fcc[s]);
      Clear(&wrd[s]);
      Clear(&nav[s]);
      Clear(&du[s]);
      du[s].channel.configured = du[s].channel.enabled = 1;
      du[s].channel.width = du[s].channel.height = 360;
      du[s].channel.SetLevel(1.0);
      adc[s].calibratedAirspeed = 250.0;
      adc[s].baroAltitude = 10000.0;
      adc[s].machNumber = 0.6;
      lrra[s].radioAltitude = 2500.0;
      // The true values lie 2 degrees above the magnetic ones for heading and track alike (90 and
      // 92, 91 and 93), so the four agree on one variation.
      iru[s].magneticHeading = 90.0f;
      iru[s].trueHeading = 92.0f;
      iru[s].magneticTrack = 91.0f;
      iru[s].trueTrack = 93.0f;
      iru[s].latitude = 47.0f;
      iru[s].longitude = 8.0f;
      iru[s].groundSpeed = 280.0f;
    }
    for (int s = 0; s < 2; ++s) {
      CSSWCOutput& w = swc[s];
      w.maxSpeed = 340.0f;
      w.minManeuverSpeed = 170.0f;
      w.shakerSpeed = 130.0f;
      w.valid = 1;
      CSNVVHFOutput& v = vhf[s];
      // Four bytes take the terminating zero along with the three letters. The receiver and the
      // FMC's tuned station below carry the same ident and frequency, so change them together.
      std::memcpy(v.ident, "ZUE", 4);
      v.frequency = 110.05f;
      v.valid = 1;
      v.bearing = 200.0f;
      v.dmeDistance = 12.0f;
      v.navStatus = 5;
      FmcStationRecord& t = fmc->tunedNav[s];
      std::memcpy(t.ident, "ZUE", 4);
      t.frequency = 110.05f;
      std::memcpy(t.classText, "VD", 3);
      t.latitude = 47.2f;
      t.longitude = 8.2f;
    }
    ecp.modeMap = 1;
    ecp.pos = 1;
    ecp.operating = 1;
    ecp.statusA = ecp.statusB = 3;
    ecp.statusC = 3;
    // The range is one flag in an array, and Clear has put the others at 0. To pick another, zero
    // this entry too, or two flags stand at once.
    ecp.range[3] = 1;
    ecp.sta = ecp.wpt = ecp.arpt = 1;
  }

  // Points the slots the unit reads at these blocks.
  void Publish() {
    for (const ProducerBlock& b : All()) ModuleDataTable[b.slot] = b.bytes;
  }

  // Every block the unit reads.
  std::vector<ProducerBlock> All() {
    // A new block needs a member, a Clear in Reset and an entry here; without the entry Publish
    // never fills its slot.
    std::vector<ProducerBlock> list = {
        Block("ios", kSlotCIOS, ios.get()),       Block("env", kSlotCSENV, &env),
        Block("iru1", kSlotCSNVIRU1, &iru[0]),    Block("iru2", kSlotCSNVIRU2, &iru[1]),
        Block("adc1", kSlotCSNVADC1, &adc[0]),    Block("adc2", kSlotCSNVADC2, &adc[1]),
        Block("vhf1", kSlotCSNVVHF1, &vhf[0]),    Block("vhf2", kSlotCSNVVHF2, &vhf[1]),
        Block("adf1", kSlotCSNVADF1, &adf[0]),    Block("adf2", kSlotCSNVADF2, &adf[1]),
        Block("gps1", kSlotCSNVGPS1, &gps[0]),    Block("gps2", kSlotCSNVGPS2, &gps[1]),
        Block("mkr", kSlotCSNVMKR, &mkr),         Block("lrra1", kSlotCSNVLRRA1, &lrra[0]),
        Block("lrra2", kSlotCSNVLRRA2, &lrra[1]), Block("swc1", kSlotCSSWC1, &swc[0]),
        Block("swc2", kSlotCSSWC2, &swc[1]),      Block("fmc", kSlotCSFMFMC, fmc.get()),
        Block("fcc1", kSlotCSAPFCC1, &fcc[0]),    Block("fcc2", kSlotCSAPFCC2, &fcc[1]),
        Block("tmc", kSlotCSAPTMC, &tmc),         Block("wrd1", kSlotCSWRD1, &wrd[0]),
        Block("wrd2", kSlotCSWRD2, &wrd[1]),      Block("flap", kSlotCSHWFLP, &flap),
        Block("mcp", kSlotCSHWMCP, &mcp),         Block("ecp", kSlotCSHWECP, &ecp),
        Block("nav1", kSlotCSHWNAV1, &nav[0]),    Block("nav2", kSlotCSHWNAV2, &nav[1]),
        Block("du1", kSlotCSHWDUCO, &du[0]),      Block("du2", kSlotCSHWDUCI, &du[1]),
    };
    return list;
  }

  std::unique_ptr<CIOSOutput> ios = std::make_unique<CIOSOutput>();
  std::unique_ptr<FmcOutputBlock> fmc = std::make_unique<FmcOutputBlock>();
  CSENVOutput env{};
  CSNVIRUOutput iru[2]{};
  CSNVADCOutput adc[2]{};
  CSNVVHFOutput vhf[2]{};
  CSNVADFOutput adf[2]{};
  CSNVGPSOutput gps[2]{};
  CSNVMKROutput mkr{};
  CSNVLRRAOutput lrra[2]{};
  CSSWCOutput swc[2]{};
  CSAPFCCOutput fcc[2]{};
  CSAPTMCOutput tmc{};
  CSWRDOutput wrd[2]{};
  CSHWFLPOutput flap{};
  CSHWMCPOutput mcp{};
  CSHWECPOutput ecp{};
  CSHWNAVOutput nav[2]{};
  CSHWDUOutput du[2]{};

 private:
  template <class T>
  static void Clear(T* block) {
    // Zeroes all of T, including any defaults its type sets, so T has to be plain data. An array
    // passed by name would have only its first element cleared, hence the calls per index.
    std::memset(static_cast<void*>(block), 0, sizeof(T));
  }
  template <class T>
  static ProducerBlock Block(const char* name, int slot, T* block) {
    // The size follows from the pointer's type, so it keeps up with the block's layout; ios.get()
    // and fmc.get() give the size of the block, not of its unique_ptr.
    return {name, slot, block, sizeof(T)};
  }
};
