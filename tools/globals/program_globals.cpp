// The program-wide objects that the registration file defines in the program,
// here for the tools and test programs that do not link it.
#include "exec/config_file.h"
#include "exec/module_data_table.h"

ConfigFile UserCfg("user.cfg");
ConfigFile OptionsDat("options.dat");
std::array<const void*, kModuleDataSlots> ModuleDataTable{};
