// The program-wide objects the modules link against, which the application's
// registration file defines in the program.
#include "exec/config_file.h"
#include "exec/module_data_table.h"

ConfigFile UserCfg("user.cfg");
ConfigFile OptionsDat("options.dat");
std::array<const void*, kModuleDataSlots> ModuleDataTable{};
