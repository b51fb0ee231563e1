// Every static object of the program, in the one order that matters: it is the
// executive's run order, the order of the snapshot directory and, reversed,
// the order of destruction. C++ fixes construction order only within one
// translation unit, so all of them live here. The modules and their published
// blocks come from the module list (module_list.h); a module joins the program
// by turning its planned row into a MODULE row.
#include <array>
#include <string_view>
#include <type_traits>

#include "app/module_list.h"
#include "autoflight/csapfcc.h"
#include "autoflight/csaptmc.h"
#include "autoflight/csswc.h"
#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csaptmc_output.h"
#include "blocks/autoflight/csswc_output.h"
#include "blocks/deu/cseideu_output.h"
#include "blocks/dr/cdr_output.h"
#include "blocks/io/cshwadf_pelnor_output.h"
#include "blocks/io/cshwecp_output.h"
#include "blocks/io/cshwflp_output.h"
#include "blocks/io/cshwgear_output.h"
#include "blocks/io/cshwmcp_output.h"
#include "blocks/io/cshwnav_output.h"
#include "blocks/io/cshwsbk_output.h"
#include "blocks/io/cshwthr_output.h"
#include "blocks/io/cshwwrp_vusk_output.h"
#include "blocks/ios/cios_output.h"
#include "deu/cseideu.h"
#include "dr/cdr.h"
#include "exec/config_file.h"
#include "exec/cxeq.h"
#include "exec/cxeq_app.h"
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
#include "ios/ios_names.h"
#include "lesson/clpn.h"
#include "lesson/keystroke_window_mouse.h"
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

// The executive, before every module.
CXEQ XEQExec;

// The configuration files.
ConfigFile UserCfg("user.cfg");
ConfigFile OptionsDat("options.dat");

// The application object.
CXEQApp XEQApp;

// The modules, in the list's order. An object built on a panel's I/O block
// takes the block first.
#define TARVEN_ON_BLOCK(...) __VA_ARGS__ __VA_OPT__(, )
#define TARVEN_BUILD(cls, object, on, name, slot, block, registers, reads, ...) \
  cls object(TARVEN_ON_BLOCK on name __VA_OPT__(, ) __VA_ARGS__);
#define TARVEN_SKIP(...)
TARVEN_MODULE_LIST(TARVEN_BUILD, TARVEN_SKIP)
#undef TARVEN_BUILD

// The instructor's lesson controls stay in reach while a lesson demonstrates
// a keystroke sequence: the toolbar with the lesson rows and the freezes
// under its QUICK button.
[[maybe_unused]] const bool LessonControlPanelsNamed =
    (QLPE_SetQueuedPanels(kIosToolbarPanel, kIosQuickPanel), true);

namespace {

// A row's class registers where the row says, and publishes the block type
// the row names, which is the type its slot's contract header gives.
template <class Module, class Block, int Slot, unsigned Registers>
constexpr bool RowMatchesItsClass() {
  static_assert(std::is_base_of_v<CXEQ, Module> == ((Registers & kExec) != 0), "executive registration");
  static_assert(std::is_base_of_v<CSnapParticipant, Module> == ((Registers & kPart) != 0),
                "snapshot participant");
  static_assert(std::is_base_of_v<CYRDCONT, Module> == ((Registers & kPanel) != 0), "panel client");
  if constexpr (Slot == kNoSlot) {
    static_assert(std::is_same_v<Block, NoBlock>, "a row without a slot names no block");
  } else {
    static_assert(std::is_same_v<decltype(Module::output), Block>, "the block the class publishes");
    static_assert(std::is_same_v<ModuleOutput<static_cast<ModuleDataSlot>(Slot)>, Block>,
                  "the block the slot's contract header gives");
  }
  return true;
}
template <class Block, int Slot>
constexpr bool PlannedRowMatchesItsContract() {
  if constexpr (Slot != kNoSlot && !std::is_same_v<Block, NoBlock>) {
    static_assert(std::is_same_v<ModuleOutput<static_cast<ModuleDataSlot>(Slot)>, Block>,
                  "the block the slot's contract header gives");
  }
  return true;
}
#define TARVEN_CHECK(cls, object, on, name, slot, block, registers, ...) \
  static_assert(RowMatchesItsClass<cls, block, slot, registers>());
#define TARVEN_CHECK_PLANNED(name, slot, block, registers) \
  static_assert(PlannedRowMatchesItsContract<block, slot>());
TARVEN_MODULE_LIST(TARVEN_CHECK, TARVEN_CHECK_PLANNED)
#undef TARVEN_CHECK
#undef TARVEN_CHECK_PLANNED

// The on-screen panels find their panels under the names they register with.
static_assert(std::string_view(kCduPanelName) == "CDUL");
static_assert(std::string_view(kMcpPanelName) == "MCP");
static_assert(std::string_view(kNav1PanelName) == "NAVL");
static_assert(std::string_view(kAdfPanelName) == "ADF_L");
static_assert(std::string_view(kNav2PanelName) == "NAVR");
static_assert(std::string_view(kEcpPanelName) == "ECPL");
static_assert(std::string_view(kFlapPanelName) == "SMFLP" && std::string_view(kGearPanelName) == "SMGEAR" &&
              std::string_view(kSpeedBrakePanelName) == "SMSBK");
static_assert(std::string_view(kThrottlePanelName) == "SMTHR");
static_assert(std::string_view(kDuPanelNames[0]) == "DU_CO" && std::string_view(kDuPanelNames[1]) == "DU_CI");

using Table = std::array<const void*, kModuleDataSlots>;

template <int Slot, class Module>
constexpr void Publish(Table& table, Module& module) {
  if constexpr (Slot != kNoSlot)
    table[Slot] = PublishedBlock<static_cast<ModuleDataSlot>(Slot)>(&module.output);
}

constexpr Table BuildModuleDataTable() {
  Table table{};
#define TARVEN_PUBLISH(cls, object, on, name, slot, ...) Publish<slot>(table, object);
  TARVEN_MODULE_LIST(TARVEN_PUBLISH, TARVEN_SKIP)
#undef TARVEN_PUBLISH
  return table;
}

}  // namespace

// Published output blocks, by slot, fixed when the program is built; the slot
// of a planned module stays null.
constinit Table ModuleDataTable = BuildModuleDataTable();
